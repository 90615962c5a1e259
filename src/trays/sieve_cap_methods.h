// Rating and sizing of sieve and bubble-cap trays: pressure drop and downcomer backup of each
// pass, the rating of a whole tray over its one to four passes, and the diameter sizing of one
// stage for the C_SB flooding methods.
//
// Units: lengths on the tray in mm, areas in m2, mass flows in kg/s, densities in kg/m3, heads
// in mm of liquid, unless a field says otherwise. Every routine is a template over the real type
// R (double, or numeric::Dual for the derivative twin); fields typed double carry no derivative.
// No routine keeps a value from one call into the next.
#pragma once

#include <array>
#include <cstdint>

#include "channel/engctl.h"
#include "trays/flooding_methods.h"
#include "trays/pass_geometry.h"
#include "trays/tray_method_records.h"

namespace kolm::trays {

// ---------------------------------------------------------------------------------------------
// Records.

// The stage and the tray of a sieve or bubble-cap rating, beside the pass geometry that the
// rating reads per pass (liquid and vapour flows, weir heights and lengths, flow paths, mean
// widths, active, column-share and net areas; per downcomer the clearance areas and top areas).
template <class R>
struct SieveCapTray {
  std::int64_t npass = 1;   // 1 to 4
  R rhol = 0.0;             // liquid density
  R rhov = 0.0;             // vapour density
  R sigma = 0.0;            // surface tension (mN/m)
  R visl = 0.0;             // liquid viscosity (Pa s); sieve trays only
  R sysf = 1.0;             // system (foaming) factor
  R tspace = 0.0;           // tray spacing (mm)
  R diam = 0.0;             // column diameter (mm)
  R aer_factor = 1.0;       // factor on the aeration factor
  double dry_factor = 1.0;  // factor on the dry pressure drop (the rating core passes 1.0)
};

// Deck of a sieve tray.
template <class R>
struct SieveDeck {
  double thickness = 0.0;  // deck thickness (mm)
  R ahaa = 0.0;            // hole area / active area
  double dhole = 0.0;      // hole diameter (m)
};

// Caps of a bubble-cap tray. ncaps and nrows are in/out: a count given as IMISS is computed from
// the layout and written back (CAPLAYMODE decides which).
template <class R>
struct CapDeck {
  std::int64_t icap = 1;             // cap size class: 1 = 3 in, 2 = 4 in, 3 = 6 in
  std::int64_t iskirt = 2;           // skirt class: 1 = 0.5 in, 2 = 1.0 in, 3 = 1.5 in; other: 1.0 in
  PassArray<std::int64_t> ncaps{};   // caps per pass (IMISS: compute)
  PassArray<std::int64_t> nrows{};   // cap rows per pass (IMISS: compute)
  double spacing = 0.0;              // clear spacing between caps (m); exactly 1e35: a quarter of diameter
  double diameter = 0.0;             // cap diameter (m)
  std::array<R, 3> wtop{};           // top downcomer widths by kind (mm), for the pass offsets
  std::array<R, 3> wbot{};           // bottom downcomer widths by kind (mm)
};

// One pass of a sieve tray, for DPSVE.
template <class R>
struct SievePass {
  R vap = 0.0;              // vapour mass flow (kg/s)
  R liq = 0.0;              // liquid mass flow (kg/s)
  R rhov = 0.0;
  R rhol = 0.0;
  R sigma = 0.0;            // surface tension (N/m)
  R ahaa = 0.0;             // hole area / active area
  double thickness = 0.0;   // deck thickness (m)
  double dhole = 0.0;       // hole diameter (m)
  R diam = 0.0;             // column diameter (mm)
  R hweir = 0.0;            // weir height HW (mm)
  R weir_len = 0.0;         // weir length (mm)
  R active = 0.0;           // active area AA (m2)
  R aer_factor = 1.0;       // factor on the aeration factor
  double dry_factor = 1.0;  // factor on the dry drop
};

// Pressure drop of one sieve pass (mm liquid).
template <class R>
struct SieveDrop {
  R dpt = 0.0;  // total DPT = HSTL + HD + HLP
  R hd = 0.0;   // dry drop HD
  R hl = 0.0;   // clear liquid height HL
  R hlp = 0.0;  // aerated liquid head HLP
  R how = 0.0;  // weir crest HOW
};

// One downcomer of a sieve tray, for DBASVE: the vapour flow of the downcomer's own pass, the
// liquid, weir and active-area data of its partner pass, the pressure drop of the pass the
// pairing names.
template <class R>
struct SieveBackupInput {
  R vap = 0.0;         // vapour mass flow (kg/s)
  R liq = 0.0;         // liquid mass flow (kg/s)
  R rhov = 0.0;
  R rhol = 0.0;
  R visl = 0.0;        // liquid viscosity (Pa s)
  R tspace = 0.0;      // tray spacing (m)
  R hweir = 0.0;       // HW (mm)
  R flow_path = 0.0;   // liquid flow path length (mm)
  R mean_width = 0.0;  // mean flow width (mm)
  R apron = 0.0;       // flow area under the apron (m2)
  R active = 0.0;      // active area (m2)
  R dc_area = 0.0;     // downcomer area (m2)
  R dpt = 0.0;         // tray pressure drop DPT (mm)
  R hlp = 0.0;         // aerated liquid head HLP (mm)
  R how = 0.0;         // weir crest HOW (mm)
};

// One downcomer of a bubble-cap tray, for DBACAP.
template <class R>
struct CapBackupInput {
  R liq = 0.0;      // liquid mass flow (kg/s)
  R rhol = 0.0;
  R tspace = 0.0;   // tray spacing (mm)
  R hweir = 0.0;    // HW (mm)
  R apron = 0.0;    // flow area under the apron (m2)
  R dc_area = 0.0;  // downcomer area (m2)
  R dpt = 0.0;      // tray pressure drop DPT (mm)
  R hhg = 0.0;      // liquid gradient HHG (mm)
  R how = 0.0;      // weir crest HOW (mm)
};

// Backup of one downcomer.
template <class R>
struct DowncomerBackup {
  R dcb = 0.0;  // backup DCB (mm liquid)
  R dbf = 0.0;  // DCB as a percentage of the tray spacing (%)
  R vd = 0.0;   // downcomer velocity VD (gpm/ft2)
};

// The records above by reference: the rating of a whole tray hands the cells of its stage, its
// pass geometry and its results to the routines of one pass or one downcomer without copying
// them. Fields as in the record of the same name.
template <class R>
struct SieveCapTrayRef {
  std::int64_t npass;
  const R& rhol;
  const R& rhov;
  const R& sigma;
  const R& visl;
  const R& sysf;
  const R& tspace;
  const R& diam;
  const R& aer_factor;
  double dry_factor;
};
template <class R>
struct SievePassRef {
  const R& vap;
  const R& liq;
  const R& rhov;
  const R& rhol;
  const R& sigma;
  const R& ahaa;
  double thickness;
  double dhole;
  const R& diam;
  const R& hweir;
  const R& weir_len;
  const R& active;
  const R& aer_factor;
  double dry_factor;
};
template <class R>
struct SieveDropRef {
  R& dpt;
  R& hd;
  R& hl;
  R& hlp;
  R& how;
};
template <class R>
struct SieveBackupRef {
  const R& vap;
  const R& liq;
  const R& rhov;
  const R& rhol;
  const R& visl;
  const R& tspace;
  const R& hweir;
  const R& flow_path;
  const R& mean_width;
  const R& apron;
  const R& active;
  const R& dc_area;
  const R& dpt;
  const R& hlp;
  const R& how;
};
template <class R>
struct DowncomerBackupRef {
  R& dcb;
  R& dbf;
  R& vd;
};
template <class R>
struct CapPassRef {
  const R& vap;
  const R& liq;
  const R& rhov;
  const R& rhol;
  const R& diam;
  const R& hweir;
  const R& weir_len;
  const R& mean_width;
  const R& flow_path;
  const R& active;
  const R& aer_factor;
  double dry_factor;
};
template <class R>
struct CapDropRef {
  R& dpt;
  R& hd;
  R& hlp;
  R& hhg;
  R& how;
  R& slot_ratio;
};
template <class R>
struct CapBackupRef {
  const R& liq;
  const R& rhol;
  const R& tspace;
  const R& hweir;
  const R& apron;
  const R& dc_area;
  const R& dpt;
  const R& hhg;
  const R& how;
};
// The caps of a CapDeck with the downcomer widths read where they are (wtop, wbot: at least three
// cells) and the counts written back in place.
template <class R>
struct CapDeckRef {
  std::int64_t icap;
  std::int64_t iskirt;
  PassArray<std::int64_t>& ncaps;
  PassArray<std::int64_t>& nrows;
  double spacing;
  double diameter;
  const R* wtop;
  const R* wbot;
};

// The terms of a sieve tray's pressure drop and downcomer backup that its layout and deck alone
// set: formed once for a rating call and read at every stage, where only the traffic changes.
// Only the cells that sieve_layout forms are read (a twin's others keep unset derivative rows).
template <class R>
struct SieveLayout {
  PassArray<R> weir_power = unset_pass_cells<R>();     // (weir length of pass k in ft)^2.5, the divisor of the
                                                       // liquid-load group
  PassArray<R> weir_ratio = unset_pass_cells<R>();     // weir length of pass k / column diameter
  PassArray<R> mean_width = unset_pass_cells<R>();     // mean flow width of pass k (m)
  PassArray<R> friction_weir = unset_pass_cells<R>();  // 1538.8 h^1.1758 + 6.0322 h^-3.3316 (h: weir height of
                                                       // pass k in inches), the weir term of the power-law
                                                       // friction factor, where that law applies
  R orifice = numeric::unset_real<R>();                // orifice coefficient of the deck by the method's group
  bool formed = false;
};

// One pass of a bubble-cap tray, for DPCAP and CAPSLOT.
template <class R>
struct CapPass {
  R vap = 0.0;              // vapour mass flow (kg/s)
  R liq = 0.0;              // liquid mass flow (kg/s)
  R rhov = 0.0;
  R rhol = 0.0;
  R diam = 0.0;             // column diameter (mm)
  R hweir = 0.0;            // HW (mm)
  R weir_len = 0.0;         // weir length (mm)
  R mean_width = 0.0;       // mean flow width (mm), traced only
  R flow_path = 0.0;        // flow path length (mm), read by the layout (values only)
  R active = 0.0;           // active area (m2)
  R aer_factor = 1.0;       // factor on the aeration factor
  double dry_factor = 1.0;  // factor on the dry drop
};

// Pressure drop of one bubble-cap pass (mm liquid).
template <class R>
struct CapDrop {
  R dpt = 0.0;         // total DPT = HD + HLP
  R hd = 0.0;          // dry cap drop HD
  R hlp = 0.0;         // aerated liquid head HLP
  R hhg = 0.0;         // liquid gradient across the rows HHG
  R how = 0.0;         // weir crest HOW
  R slot_ratio = 0.0;  // slot area A8 / active area (-)
};

// Working record of the cap liquid-gradient equation (US units as noted).
template <class R>
struct CapSlotWork {
  R liq = 0.0;         // liquid mass flow (kg/s)
  R rhol = 0.0;        // liquid density
  R load = 0.0;        // L: gpm per ft of weir
  R q = 0.0;           // gpm / (weir length in ft)^2.5
  R weir_ratio = 0.0;  // weir length / column diameter
  R hw_in = 0.0;       // weir height (in)
  double skirt = 1.0;  // skirt height hs (in)
  double spc_ratio = 0.0;  // cap spacing / cap diameter
  R cf = 0.0;          // Cf
  R z = 0.0;           // Z
  R fw = 0.0;          // weir factor Fw
};

// Results of one residual evaluation.
template <class R>
struct CapSlotResult {
  R how = 0.0;  // weir crest (in)
  R cf = 0.0;
  R z = 0.0;
  R fw = 0.0;
};

// Inputs of one sieve or bubble-cap sizing step.
template <class R>
struct SieveCapSizingInput {
  R liq = 0.0;        // liquid mass flow (kg/s)
  R ql = 0.0;         // liquid volumetric flow (m3/s)
  R qv = 0.0;         // vapour volumetric flow (m3/s); start value of SDO72 only
  R rhol = 0.0;
  R rhov = 0.0;
  R sigma = 0.0;      // surface tension (N/m)
  R fp = 0.0;         // flow parameter
  R qr = 0.0;         // vapour load QV sqrt(rhoV/(rhoL - rhoV)) (m3/s)
  R sysf = 1.0;       // system factor
  R fracfl = 0.0;     // design fraction of flood
  R tspace = 0.0;     // tray spacing (m)
  std::int64_t npass = 1;
  double dcfrac = 0.0;  // downcomer area fraction x
  R ahaa = 0.0;       // hole area / active area
};

// Results of one sizing step (m, m2, m/s).
template <class R>
struct SieveCapSizing {
  R weir_len = 0.0;  // weir length
  R dc_vel = 0.0;    // downcomer velocity
  R adc = 0.0;       // downcomer area per pass
  R aa = 0.0;        // active area per pass
  R diam = 0.0;      // column diameter
  R csb = 0.0;       // capacity parameter C_SB (m/s)
};

// ---------------------------------------------------------------------------------------------
// Sieve trays.

// Pressure drop of one sieve pass by the flooding method's orifice-coefficient and aeration
// groups (codes 5 to 7 and 12 up take the default group of codes 1 to 4).
template <class R>
void DPSVE(std::int64_t method, const SievePass<R>& in, SieveDrop<R>& out, const channel::ENGCTL& engctl);

// Backup of one sieve-tray downcomer. The friction factor of the liquid gradient comes from the
// power law for methods 10 and 11 and weir heights above 1.5 in, else from the chart.
template <class R>
void DBASVE(std::int64_t method, const SieveBackupInput<R>& in, DowncomerBackup<R>& out,
            const channel::ENGCTL& engctl);

// Curve parameter of the friction-factor chart of DBASVE at a weir height in inches: the chart
// curves at 0.4, 0.7, 1.0 and 1.5 in (18.888888889, 29, 43.33333333, 70), linear between them,
// the lowest curve below 0.4 in.
template <class R>
R friction_chart_parameter(const R& hw_in);

// The layout terms of a sieve tray of npass passes (1 to 4; other counts: none) and column
// diameter diam (mm) rated by the flooding method, from the pass geometry's weir heights and
// lengths and mean flow widths and the deck.
template <class R>
void sieve_layout(std::int64_t method, std::int64_t npass, const R& diam, const PassGeometry<R>& g,
                  const SieveDeck<R>& deck, SieveLayout<R>& out);

// Whether DBASVE takes its friction factor from the power law at a weir height (in): methods 10
// and 11, and weirs above 1.5 in (a weir without a value compares as the marker: above).
template <class R>
bool power_law_friction(std::int64_t method, const R& hw_in) {
  return updated_csb_flooding(method) || !(hw_in <= 1.5);
}

// The weir term 1538.8 h^1.1758 + 6.0322 h^-3.3316 of the power-law friction factor at a weir
// height h (in).
template <class R>
R friction_weir_term(const R& hw_in);

// Backup of one sieve-tray downcomer, as DBASVE, with the mean flow width in m and the weir term
// of the power-law friction factor given (read only where that law applies).
template <class R>
void sieve_downcomer_backup(std::int64_t method, const SieveBackupRef<R>& in, const R& mean_width_m,
                            const R& friction_weir, const DowncomerBackupRef<R>& out, const channel::ENGCTL& engctl);

// Rating of one sieve tray, as SIEVERT, with its layout terms given.
template <class R>
void rate_sieve_tray(std::int64_t method, const SieveCapTrayRef<R>& tray, const PassGeometry<R>& g,
                     const SieveLayout<R>& layout, const SieveDeck<R>& deck, TrayRating<R>& out,
                     const channel::ENGCTL& engctl, std::int64_t nsect, std::int64_t nstage);

// Rating of one sieve tray: flooding by method (C_SB methods 1-3, 10, 11; Kister & Haas 9;
// Glitsch any other code) and pressure drop per pass, backup per downcomer, liquid volumes.
// Downcomer k takes the vapour flow of pass k, the liquid and weir data of its partner pass
// (1 pass: 1; 2: 1, 2; 3: 3, 2, 1; 4: 3, 4, 1, 2) and the pressure drop of pass (2: 2, 1; else k).
// A pass count outside 1 to 4 leaves out untouched. Writes the rating cells of out: flood, drops
// (head: the clear liquid height HL), downcomer velocity and backup, capacity ratio, volumes and
// froth height; the downcomer flood, capacity ratio of the downcomers and weir load stay as they
// came.
template <class R>
void SIEVERT(std::int64_t method, const SieveCapTray<R>& tray, const PassGeometry<R>& g, const SieveDeck<R>& deck,
             TrayRating<R>& out, const channel::ENGCTL& engctl, std::int64_t nsect, std::int64_t nstage);

// ---------------------------------------------------------------------------------------------
// Bubble-cap trays.

// Residual of the liquid gradient per row x (in) of a bubble-cap pass.
template <class R>
void CAPSLOTRES(const R& x, R& res, const CapSlotWork<R>& work, CapSlotResult<R>& result);

// The liquid gradient per row (in) of one bubble-cap pass on its own: fills work, solves
// CAPSLOTRES = 0 on [0, 1000] in and leaves the last residual's record in result. capsp (mm),
// capd (m).
template <class R>
void CAPSLOT(std::int64_t iskirt, double capsp, double capd, const CapPass<R>& in, R& grad, CapSlotWork<R>& work,
             CapSlotResult<R>& result, const channel::ENGCTL& engctl);

// Pressure drop of one bubble-cap pass. mode is CAPLAYMODE's (1 counts given, 2 caps missing,
// 3 rows missing, 4 both missing); ncaps and nrows are written back in the modes that compute
// them. capsp the clear cap spacing (mm), capd the cap diameter (m), offset the distance of the
// pass from the column wall (mm). icap 1 to 3 (other codes are read as 1).
template <class R>
void DPCAP(std::int64_t method, std::int64_t icap, std::int64_t iskirt, std::int64_t mode, std::int64_t& ncaps,
           std::int64_t& nrows, double capsp, double capd, double offset, const CapPass<R>& in, CapDrop<R>& out,
           const channel::ENGCTL& engctl);

// Backup of one bubble-cap downcomer.
template <class R>
void DBACAP(const CapBackupInput<R>& in, DowncomerBackup<R>& out, const channel::ENGCTL& engctl);

// Backup of one bubble-cap downcomer, as DBACAP.
template <class R>
void cap_downcomer_backup(const CapBackupRef<R>& in, const DowncomerBackupRef<R>& out, const channel::ENGCTL& engctl);

// Rating of one bubble-cap tray, as CAPRT. Returns whether the equation of a pass's liquid
// gradient has no root on its interval: that pass has no gradient, nor what is formed from it.
template <class R>
bool rate_cap_tray(std::int64_t method, const CapDeckRef<R>& caps, const SieveCapTrayRef<R>& tray,
                   const PassGeometry<R>& g, TrayRating<R>& out, const channel::ENGCTL& engctl);

// Rating of one bubble-cap tray: cap layout, pressure drop and flooding per pass, backup per
// downcomer with the sieve pairing, liquid volumes; ncaps and nrows of caps are written back.
// A pass count outside 1 to 4 leaves out untouched. Writes the cells of out that SIEVERT writes
// (head: the aerated liquid head HLP).
template <class R>
void CAPRT(std::int64_t method, CapDeck<R>& caps, const SieveCapTray<R>& tray, const PassGeometry<R>& g,
           TrayRating<R>& out, const channel::ENGCTL& engctl);

// ---------------------------------------------------------------------------------------------
// Sizing.

// Diameter, weir, downcomer and active areas of one stage for flooding methods 1, 2, 3, 10 and
// 11 (SDO72, a fixed-point iteration on the diameter). hweir (m) is in/out: SDO72 resets a weir
// at least as high as the tray spacing to 0.0508 m. The SDO72 iterations stop on a non-number
// and after 200 steps keep the last iterate with one history line.
template <class R>
void SIEVECAPSZ(std::int64_t method, const SieveCapSizingInput<R>& in, R& hweir, SieveCapSizing<R>& out,
                const channel::ENGCTL& engctl);

}  // namespace kolm::trays
