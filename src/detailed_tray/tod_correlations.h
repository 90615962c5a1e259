// Correlation library of the detailed tray model: sieve and bubble-cap pressure drops and
// downcomer backups, the Kister and Haas jet flood, the downcomer froth density, the aeration
// factor by tray family and the system limit without cap.
//
// Inputs are SI (kg/s, kg/m3, m, m2, N/m); the routines work in the customary units of the
// published charts inside and return heights and pressure drops in millimetres of clear liquid.
// Wherever a density difference enters it is floored at 5 % of the liquid density. Each routine is
// written once over the real type R and instantiated for double and numeric::Dual (its twin);
// integer codes and cap-table values carry no derivative. Nothing here checks its inputs: zero or
// missing densities, areas or lengths give infinite or meaningless results that the caller passes
// on. The single-point calculation and the diagram objectives fill the same records.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// ---- records ----------------------------------------------------------------------------------

// The vapour and liquid traffic of one tray.
template <class R>
struct TodTraffic {
  R vap = 0.0;    // vapour mass flow (kg/s)
  R liq = 0.0;    // liquid mass flow (kg/s)
  R rhov = 0.0;   // vapour density (kg/m3)
  R rhol = 0.0;   // liquid density (kg/m3)
  R sigma = 0.0;  // surface tension (N/m)
  R visc = 0.0;   // liquid viscosity (Pa s)
};

// Pressure drops and liquid heights of one tray (mm of clear liquid). A routine writes the cells
// it computes; the others keep what they held (missing unless set).
template <class R>
struct TodDrops {
  R total = numeric::RMISS;     // total tray pressure drop (mm)
  R dry = numeric::RMISS;       // dry drop (mm)
  R wet = numeric::RMISS;       // wet drop (mm)
  R clear = numeric::RMISS;     // clear-liquid height on the deck (mm)
  R gradient = numeric::RMISS;  // hydraulic gradient across the tray (mm)
  R crest = numeric::RMISS;     // weir crest (mm)
  // The search of the clear-liquid height or of the liquid gradient found no root on its interval:
  // it and what is formed from it have no value.
  bool without_root = false;
};

// A sieve deck (or an orifice deck) and its weir.
template <class R>
struct TodSieveDeck {
  R hole_fraction = 0.0;  // hole area / active area (fraction)
  R thickness = 0.0;      // deck thickness (m)
  R hole_diam = 0.0;      // hole diameter (m)
  R weir_height = 0.0;    // weir height (m)
  R weir_length = 0.0;    // weir length (m)
  R active_area = 0.0;    // active (bubbling) area (m2)
  R wet_factor = 1.0;     // multiplier on the clear-liquid height in the wet drop (-)
  R dry_factor = 1.0;     // multiplier on the dry drop (-)
};

// A bubble-cap deck and its weir.
template <class R>
struct TodCapDeck {
  std::int64_t cap_size = 1;  // cap size code: 1, 2, 3 for the 3, 4 and 6 in caps; any other read as 1
  std::int64_t skirt = 2;     // skirt code: 1 gives a 0.5 in skirt clearance, 3 gives 1.5 in, any other 1.0 in
  std::int64_t passes = 1;    // number of liquid passes
  R cap_density = 0.0;        // caps per m2 of active area (1/m2)
  R active_area = 0.0;        // active area (m2)
  R gap = 0.0;                // clear gap between neighbouring caps (m)
  R cap_diam = 0.0;           // cap diameter (m)
  R column_diam = 0.0;        // column diameter (m)
  R weir_height = 0.0;        // weir height (m)
  R weir_length = 0.0;        // total weir length over the passes (m)
  R flow_path = 0.0;          // flow-path length across the tray (m)
  R wet_factor = 1.0;         // multiplier on the wet drop (-)
  R dry_factor = 1.0;         // multiplier on the dry drop (-)
};

// What the downcomer backup of a tray needs besides its traffic and pressure drop.
template <class R>
struct TodBackupIn {
  R spacing = 0.0;      // tray spacing (m)
  R weir_height = 0.0;  // weir height (m)
  R weir_length = 0.0;  // weir length (m)
  R clearance = 0.0;    // downcomer clearance (m)
  R froth = 0.0;        // downcomer froth density (fraction of the clear-liquid density)
};

// Downcomer backup of a tray.
template <class R>
struct TodBackup {
  R backup = numeric::RMISS;   // backup (mm of froth)
  R percent = numeric::RMISS;  // backup in percent of tray spacing plus weir height (%)
};

// Jet flood of a sieve tray.
template <class R>
struct TodJetFlood {
  R percent = numeric::RMISS;  // percent of flood (%)
  R ratio = numeric::RMISS;    // capacity factor at flood / actual capacity factor (-)
  R cflood = numeric::RMISS;   // capacity factor at flood (m/s)
};

// The clear-liquid equation of a bubble-cap tray, filled by TODCAPHL and read by TODCAPRES.
template <class R>
struct TodCapResidual {
  R liq = 0.0;           // liquid mass flow (kg/s)
  R rhol = 0.0;          // liquid density (kg/m3)
  R load = 0.0;          // liquid load q (gpm per ft of weir)
  R constriction = 0.0;  // weir-constriction parameter: gpm / (weir length in ft)^2.5
  R weir_ratio = 0.0;    // weir length per pass / column diameter (-)
  R weir_height = 0.0;   // weir height (in)
  double skirt = 1.0;    // skirt clearance (in)
  R gap_ratio = 0.0;     // clear gap / cap diameter (-)
  R liquid_term = 0.0;   // A = 1.4848 (1 - exp(-0.076877 q^0.81617)) (-)
  R vapour_term = 0.0;   // B, from the F-factor on the column cross-section (-)
  R fw = 0.0;            // weir-constriction factor Fw (-)
};

// What TODCAPRES leaves of its last evaluation.
template <class R>
struct TodCapResult {
  R crest = 0.0;        // weir crest how (in)
  R liquid_term = 0.0;  // A (-)
  R vapour_term = 0.0;  // B (-)
  R fw = 0.0;           // Fw (-)
  bool without_root = false;  // the search of the gradient found no root on 0 to 1000 in: none
};

// ---- bubble-cap table -----------------------------------------------------------------------

enum class TodCapRowKey : int { slot_height, static_allowance, riser_area, slot_area, annulus_ratio };

struct TodCapRow {
  TodCapRowKey key;
  double size[3];  // cap size codes 1, 2, 3 (the 3, 4 and 6 in caps)
};

inline constexpr TodCapRow kTodCapTable[] = {
    {TodCapRowKey::slot_height, {1.0, 1.25, 1.5}},         // slot height (in)
    {TodCapRowKey::static_allowance, {0.5, 0.5, 0.5}},     // static liquid allowance (in)
    {TodCapRowKey::riser_area, {2.65, 4.8, 11.68}},        // riser area per cap (in2)
    {TodCapRowKey::slot_area, {5.0, 8.12, 14.64}},         // slot area per cap (in2)
    {TodCapRowKey::annulus_ratio, {1.26, 1.33, 1.25}},     // annulus-to-riser area ratio (-)
};

// The table value of a row for a cap size code; a code outside 1 to 3 reads as 1.
constexpr double tod_cap_value(TodCapRowKey row, std::int64_t cap_size) {
  const int column = (cap_size >= 1 && cap_size <= 3) ? static_cast<int>(cap_size) - 1 : 0;
  return kTodCapTable[static_cast<int>(row)].size[column];
}

// Skirt clearance (in) of a skirt code: 1 gives 0.5, 3 gives 1.5, any other 1.0.
constexpr double tod_skirt_clearance(std::int64_t skirt) {
  return skirt == 1 ? 0.5 : (skirt == 3 ? 1.5 : 1.0);
}

// ---- routines ---------------------------------------------------------------------------------

// Downcomer froth density (fraction) from the densities of t.
template <class R>
R TODFROTH(const TodTraffic<R>& t);

// Aeration factor of the tray liquid by tray family (1, 2, any other) from the F-factor of the
// vapour of t on area (m2); 1 at zero vapour flow.
template <class R>
R TODAERF(std::int64_t family, const TodTraffic<R>& t, const R& area);

// Ultimate capacity factor (m/s) at the system limit, without the tray engine's cap at 0.8 of the
// vapour term; percentage scales the liquid load on area (m2).
template <class R>
R SYSLIMNC(const R& percentage, const TodTraffic<R>& t, const R& area);

// Kister and Haas jet flood of a sieve tray: vapour velocity on flow_area (m2; the net area),
// hole fraction, hole diameter and weir length of deck, tray spacing (m), system factor.
template <class R>
void TODKHJF(const TodTraffic<R>& t, const TodSieveDeck<R>& deck, const R& flow_area, const R& spacing,
             const R& sysf, TodJetFlood<R>& out);

// Sieve-tray pressure drop by froth or spray regime: writes total, dry, wet and clear of out and
// returns the surface-tension residual head term.
template <class R>
R TODSVDP(const TodTraffic<R>& t, const TodSieveDeck<R>& deck, TodDrops<R>& out);

// Sieve-tray downcomer backup from the total drop and the clear-liquid height of drops.
template <class R>
void TODSVDCB(const TodTraffic<R>& t, const TodBackupIn<R>& in, const TodDrops<R>& drops, TodBackup<R>& out);

// Bubble-cap pressure drop: writes total, dry, wet, gradient and crest of out. The aeration chart
// fit is the exponential one, which writes no warning.
template <class R>
void TODCAPDP(const TodCapDeck<R>& deck, const TodTraffic<R>& t, TodDrops<R>& out, const channel::ENGCTL& engctl);

// The clear-liquid part of TODCAPDP: fills rec from deck (skirt code, passes, column diameter,
// weir length and height, gap and cap diameter) and t, solves TODCAPRES = 0 on [0, 1000] in and
// returns the liquid gradient per row of caps (in); result holds the last evaluation's record.
template <class R>
R TODCAPHL(const TodCapDeck<R>& deck, const TodTraffic<R>& t, TodCapResidual<R>& rec, TodCapResult<R>& result);

// Residual of the cap clear-liquid equation at a trial gradient per row x (in); writes result.
template <class R>
R TODCAPRES(const R& x, const TodCapResidual<R>& rec, TodCapResult<R>& result);

// Bubble-cap downcomer backup from the total drop, gradient and crest of drops and the F-factor
// on active_area (m2); returns the aerated liquid term (mm).
template <class R>
R TODCAPDCB(const TodTraffic<R>& t, const R& active_area, const TodBackupIn<R>& in, const TodDrops<R>& drops,
            TodBackup<R>& out, const channel::ENGCTL& engctl);

// exp of an argument clamped to [-80.59047825479, 80.59047825479] (larger of it and the lower end,
// then smaller of that and the upper end), as the cap equation's liquid and vapour terms take it.
template <class R>
R tod_cap_exp(const R& arg);

}  // namespace kolm::detailed_tray
