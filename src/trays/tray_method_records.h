// Records through which the tray rating core and the tray sizing driver call the valve-tray
// methods (Ballast, Flexitray, Float Valve) and the Glitsch capacity sizing, and the Glitsch jet
// flood and Ballast pressure drop that the sieve, bubble-cap and detailed tray methods share.
//
// Rating: the core fills a ValveTray<R> with the tray's codes and scalars, builds the pass
// geometry (pass_geometry.h) and hands both to the method of the tray type with a TrayRating<R>
// for the results. The method reads the pass geometry's per-pass cells (vap_pass, liq_pass,
// active, col_share, flow_path, weir_len, hweir_out, clear_area_pass, dc_top_pass) and writes the
// valve-density default into its count_density cells.
//
// Sizing: the driver fills a ValveSizing<R> with the stage's scaled flows and the layout inputs
// and receives a TraySizing<R>.
//
// Per-pass arrays have four cells, passes 1 to 4 in cells 0 to 3; downcomer cells are indexed as
// in the pass geometry (the downcomer that drains pass k). Cells beyond the number of passes are
// not read and, unless a method says otherwise, not written. Members typed double carry no
// derivative in the twin.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "trays/pass_geometry.h"
#include "trays/valve_shared.h"

namespace kolm::trays {

struct FlexDepthTable;  // chart data of the Flexitray depth charts H to L (flexitray_charts.h)

// The results of one rated tray as bits (TrayRating::said), each for every pass or downcomer.
namespace rating_result {
inline constexpr std::uint32_t kFlood = 1U << 0, kDropTotal = 1U << 1, kDropDry = 1U << 2, kHead = 1U << 3,
                               kDcVelocity = 1U << 4, kDcFlood = 1U << 5, kBackup = 1U << 6, kBackupPct = 1U << 7,
                               kCapRatio = 1U << 8, kDcCapRatio = 1U << 9, kVolTray = 1U << 10, kVolDc = 1U << 11,
                               kFroth = 1U << 12;
}  // namespace rating_result

// Result cells of one rated tray (the rating core's per-pass result set).
template <class R>
struct TrayRating {
  PassArray<R> flood{};             // flooding (jet flood, capacity) of pass k, %
  PassArray<R> dp_total{};          // total tray pressure drop of pass k, mm of liquid
  PassArray<R> dp_dry{};            // dry pressure drop of pass k, mm of liquid
  PassArray<R> head{};              // liquid head of pass k (valve trays: wet drop), mm of liquid
  PassArray<R> dc_velocity{};       // downcomer velocity of downcomer k, gpm/ft2
  PassArray<R> dc_flood{};          // downcomer flood (loading) of downcomer k, %
  PassArray<R> backup{};            // downcomer backup of downcomer k, mm of liquid
  PassArray<R> backup_pct{};        // backup of downcomer k as % of the tray spacing
  PassArray<double> weir_load{};    // weir load of pass k, gpm per ft of weir
  PassArray<R> cap_ratio{};         // capacity ratio of pass k (RMISS until the method writes it)
  PassArray<double> dc_cap_ratio{}; // downcomer capacity ratio of downcomer k (RMISS until written)
  R vol_tray = 0.0;                 // liquid volume on the active areas, m3
  R vol_dc = 0.0;                   // liquid volume in the downcomers, m3
  R froth = 0.0;                    // mean clear-liquid (froth) height, m
  // The results (rating_result bits) a history line of the rating says why it left missing (a
  // chart without data); the caller clears it before each tray.
  std::uint32_t said = 0;

  TrayRating() = default;
  // Result cells marked missing next, nothing written before that: a Dual's derivative rows start unset.
  struct Unwritten {};
  explicit TrayRating(Unwritten)
      : flood(unset_pass_cells<R>()),
        dp_total(unset_pass_cells<R>()),
        dp_dry(unset_pass_cells<R>()),
        head(unset_pass_cells<R>()),
        dc_velocity(unset_pass_cells<R>()),
        dc_flood(unset_pass_cells<R>()),
        backup(unset_pass_cells<R>()),
        backup_pct(unset_pass_cells<R>()),
        cap_ratio(unset_pass_cells<R>()),
        vol_tray(numeric::unset_real<R>()),
        vol_dc(numeric::unset_real<R>()),
        froth(numeric::unset_real<R>()) {}
};

// Every result cell that a rating method writes missing (RMISS): what a tray that cannot be rated
// reports; with cells < 4, the per-pass cells 0 .. cells-1 only (the cells of the tray's passes,
// where the others are known to be missing already). The weir load belongs to the pass geometry
// and is left alone.
template <class R>
void mark_rating_missing(TrayRating<R>& out, int cells = 4) {
  const auto mark_all = [&out, cells](auto&& missing_cell) {
    const auto mark = [cells, &missing_cell](PassArray<R>& a) {
      for (int k = 0; k < cells; ++k) missing_cell(a[static_cast<std::size_t>(k)]);
    };
    mark(out.flood);
    mark(out.dp_total);
    mark(out.dp_dry);
    mark(out.head);
    mark(out.dc_velocity);
    mark(out.dc_flood);
    mark(out.backup);
    mark(out.backup_pct);
    mark(out.cap_ratio);
    for (int k = 0; k < cells; ++k) out.dc_cap_ratio[static_cast<std::size_t>(k)] = numeric::RMISS;
    missing_cell(out.vol_tray);
    missing_cell(out.vol_dc);
    missing_cell(out.froth);
  };
  // With one direction, the common case, a missing cell is two stores.
  if constexpr (numeric::is_dual<R>) {
    if (numeric::active_directions() == 1) {
      mark_all([](R& c) {
        c.v = numeric::RMISS;
        c.d[0] = 0.0;
      });
      return;
    }
  }
  mark_all([](R& c) { c = numeric::RMISS; });
}

// The tray's hardware in the units of the valve-tray correlations, formed by the rating method at
// the first stage it rates on a tray record and read at every later stage: a rating call keeps one
// record over its stages, on hardware and a pass layout that stay as they are (a caller that
// changes either rates with a new record). Each method forms the cells it reads.
template <class R>
struct ValveUnits {
  bool formed = false;
  R ts_in = numeric::unset_real<R>();                  // tray spacing, in
  R ts_ft = numeric::unset_real<R>();                  // Float Valve: tray spacing, ft
  R caf_slope = numeric::unset_real<R>();              // Ballast: the spacing term of the Glitsch capacity
                                                       // factor's vapour-density slope (GLCAF)
  R caf_base = numeric::unset_real<R>();               // Ballast: its spacing term at zero vapour density
  PassArray<R> valves = unset_pass_cells<R>();         // number of valves of pass k (valves per m2, after the
                                                       // method's default, times the active area)
  PassArray<R> weir_ft = unset_pass_cells<R>();        // Flexitray: weir length of pass k, ft
  PassArray<R> weir_in = unset_pass_cells<R>();        // Float Valve: weir length of pass k, in
  PassArray<R> hweir_in = unset_pass_cells<R>();       // Flexitray, Float Valve: weir height of pass k, in
  PassArray<R> under_dc = unset_pass_cells<R>();       // Float Valve: edge coefficient times clearance (in) times
                                                       // weir length (in) of pass k, the divisor of the head loss
                                                       // under its downcomer
};

// The tray as the rating core hands it to a valve-tray method (besides the pass geometry).
template <class R>
struct ValveTray {
  std::int64_t method = 0;       // flooding method code (Ballast: 8 single-form jet flood; Flexitray: 6, 7)
  std::int64_t npass = 1;        // number of passes, 1 to 4
  std::int64_t valve_class = 0;  // valve class derived from the valve type
  std::int64_t thick_code = 0;   // valve thickness code (1-6; 0 thinner than the smallest gauge)
  std::int64_t deck_code = 0;    // deck thickness code (1-4)
  std::int64_t material = 0;     // valve material code (1-9)
  std::int64_t level = 0;        // diagnostic level for the chart messages
  std::int64_t section = 0;      // section number (messages)
  std::int64_t stage = 0;        // stage number (messages)
  R rhov = 0.0;                  // vapour density, kg/m3
  R rhol = 0.0;                  // liquid density, kg/m3
  R foam = 0.0;                  // system (foaming) factor
  R tspace = 0.0;                // tray spacing, mm
  R sigma = 0.0;                 // surface tension, mN/m
  R aermul = 0.0;                // aeration factor multiplier
  PassArray<R> clearance{};      // downcomer clearance of each pass, mm
  PassArray<std::int64_t> edge{};// downcomer edge type of each pass (1 sharp, 2 radius)
  double dry_mul = 1.0;          // dry-pressure-drop multiplier (the core passes 1.0)
  double lift = 0.0;             // valve lift, in
  double deck = numeric::RMISS;  // deck thickness, mm; in/out: a missing one (RMISS) gets the method's default
  const FlexDepthTable* depth_table = nullptr;  // Flexitray depth-chart data; null: the compiled-in data
  ValveUnits<R> units{};         // the hardware in the correlations' units, formed by the method
};

// Glitsch jet flood of one pass: capacity factor CAF (ft/s, times the system factor), flood % and
// capacity ratio 100/flood. Method 8 takes the jet term alone; any other method the larger of the
// jet and net-area terms. Masses kg/s, densities kg/m3, areas m2 (anet: the column area allotted
// to the pass), flow path and tray spacing mm.
template <class R>
void GLJETFL(std::int64_t method, const R& vmass, const R& lmass, const R& rhov, const R& rhol, const R& sf,
             const R& aact, const R& anet, const R& fpl, const R& ts, R& caf, R& flood, R& ratio);

// Ballast pressure drop of one pass. Codes: valve class (1 V-1, 2 V-4), valve thickness (1-6),
// deck (1-4), valve material (1-9). vdens (1/m2, in/out): 0 or RMISS becomes 139.9307. Outputs:
// number of valves, CFM per valve on an air basis, weir load (gpm/ft), dry, wet and total drop
// (mm of liquid); wetmul multiplies the wet term, drymul the dry term. Weir length and height mm.
template <class R>
void BALDP(std::int64_t vclass, std::int64_t thick_code, std::int64_t deck_code, std::int64_t material,
           const R& vmass, const R& lmass, const R& rhov, const R& rhol, const R& aact, const R& lw, const R& hw,
           R& vdens, R& nvalves, R& cfm, R& weir_load, R& dry, R& wet, R& total, const R& wetmul,
           const R& drymul);

// Rating of one tray over its passes, after the pass geometry of the same tray.
template <class R>
void BALRT(ValveTray<R>& tray, PassGeometry<R>& geo, TrayRating<R>& out, channel::ENGCTL& ctl);
template <class R>
void FLXRT(ValveTray<R>& tray, PassGeometry<R>& geo, TrayRating<R>& out, channel::ENGCTL& ctl);
template <class R>
void FLTRT(ValveTray<R>& tray, PassGeometry<R>& geo, TrayRating<R>& out, channel::ENGCTL& ctl);

// One stage as the sizing driver hands it to the valve sizing routines (SI units; flows already
// multiplied by the over-design factor).
template <class R>
struct ValveSizing {
  std::int64_t method = 0;      // flooding method code (Flexitray)
  R lmass = 0.0;                // liquid mass flow, kg/s
  R vmass = 0.0;                // vapour mass flow, kg/s
  R qliq = 0.0;                 // liquid volumetric flow, m3/s
  R qvap = 0.0;                 // vapour volumetric flow, m3/s
  R rhol = 0.0;                 // liquid density, kg/m3
  R rhov = 0.0;                 // vapour density, kg/m3
  R sigma = 0.0;                // surface tension, N/m (Float Valve)
  R foam = 0.0;                 // system factor
  R ff = 0.0;                   // design fraction of flood
  R tspace = 0.0;               // tray spacing, m
  std::int64_t npass = 1;       // number of passes
  double dcmin = 0.0;           // minimum downcomer area as a fraction of the column area
  std::int64_t dpflag = 0;      // Ballast pressure-drop flag (0: no pressure drop and backup)
  R clearance = 0.0;            // downcomer clearance, m
  R hweir = 0.0;                // weir height, m
  std::int64_t valve_type = 0;  // valve type (Ballast: 1 V-1, 2 V-4)
  std::int64_t material = 0;    // valve material code (1-9)
  double valve_thick = 0.0;     // valve thickness, m
  double deck_thick = 0.0;      // deck thickness, m
  R dpdiv = 1.0;                // divisor of the stage pressure drop
  double dmin = 0.0;            // minimum column diameter, m (Flexitray)
  std::int64_t level = 0;       // diagnostic level (Flexitray)
  std::int64_t section = 0;     // section number
  std::int64_t stage = 0;       // stage number
};

// Results of one sized stage. dia.vdc, the design downcomer velocity, is in m/s for Ballast and
// Glitsch sizing, in gpm/ft2 for Flexitray, and not written by Float Valve. dia.aact is the active
// area per pass except for Flexitray, where it is that of all passes. Flexitray writes its
// capacity factor at flood (m/s) to dia.caf0. dp and backup_frac are written by Ballast sizing
// only (when its pressure-drop flag is set); flood_ratio by Flexitray only.
template <class R>
struct TraySizing {
  ValveDiameter<R> dia{};   // diameter, downcomer, weir and active-area layout
  R dp = 0.0;               // stage tray pressure drop, Pa
  R backup_frac = 0.0;      // downcomer backup as a fraction of (tray spacing + weir height)
  double flood_ratio = 0.0; // flood fraction at the minimum diameter (Flexitray)
  std::int64_t status = 0;  // status of the diameter iteration
  std::int64_t status2 = 0; // second status cell (set 0)
};

// Every real result of a sizing missing (RMISS); the statuses are left alone.
template <class R>
void mark_sizing_missing(TraySizing<R>& out) {
  ValveDiameter<R>& d = out.dia;
  d.weirl = numeric::RMISS;
  d.vdc = numeric::RMISS;
  d.caf = numeric::RMISS;
  d.vload = numeric::RMISS;
  d.fpath = numeric::RMISS;
  d.adc = numeric::RMISS;
  d.aact = numeric::RMISS;
  d.diam = numeric::RMISS;
  out.dp = numeric::RMISS;
  out.backup_frac = numeric::RMISS;
  d.caf0 = numeric::RMISS;
  out.flood_ratio = numeric::RMISS;
}

template <class R>
void BALSZ(const ValveSizing<R>& in, TraySizing<R>& out, channel::ENGCTL& ctl);
template <class R>
void GLSZ(const ValveSizing<R>& in, TraySizing<R>& out, channel::ENGCTL& ctl);
template <class R>
void FLXSZ(const ValveSizing<R>& in, TraySizing<R>& out, channel::ENGCTL& ctl);
template <class R>
void FLTSZ(const ValveSizing<R>& in, TraySizing<R>& out, channel::ENGCTL& ctl);

}  // namespace kolm::trays
