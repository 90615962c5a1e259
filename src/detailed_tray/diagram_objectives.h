// Objectives of the operating-diagram sweep: one per limit and tray type.
//
// Each objective is a function of the trial value x over one record that the sweep fills, and
// returns f(x); a zero finder solves f(x) = target. It writes what the sweep reads besides f into
// its result record, and keeps nothing between calls. Units are those of the detailed tray
// correlations: flows kg/s, densities kg/m3, lengths m, areas m2, heights and drops mm of liquid
// unless a field says otherwise. Density differences are floored at 5 % of the liquid density.
//
// The flood and capacity objectives (SDO72, JETFL, KHFL, CFIT, FLXCAP, FLTFL) take the liquid
// flow as x; where they need the vapour flow of the ray, it is x / FP * sqrt(rhoV / rhoL) with
// FP the record's flow parameter. Every other objective takes the vapour flow as x.
//
// Written once over the real type R (double, or numeric::Dual for the derivative twin); codes
// and counts are integers.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/valve_correlations.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// What the flood and capacity objectives report beside f: the capacity factor and the vapour
// flow at the limit for the trial liquid flow.
template <class R>
struct FloodPoint {
  R capacity_factor = 0.0;  // m/s
  R vapour_flow = 0.0;      // kg/s
};

// The drops and the downcomer backup of a backup objective.
template <class R>
struct DropsAndBackup {
  TodDrops<R> drops;
  TodBackup<R> backup;
};

// The downcomer of a sieve or cap tray's backup objective.
template <class R>
struct Downcomer {
  R spacing = 0.0;    // tray spacing (m)
  R clearance = 0.0;  // downcomer clearance (m)
  R froth = 0.0;      // downcomer froth density (fraction)
};

namespace detail {
// The vapour flow of the ray of flow parameter fp at liquid flow x.
template <class R>
R ray_vapour(const R& x, const R& fp, const R& rhov, const R& rhol) {
  return x / fp * numeric::sqrt(rhov / rhol);
}
// The traffic of a record at vapour flow x.
template <class R>
TodTraffic<R> with_vapour(const TodTraffic<R>& t, const R& vapour) {
  TodTraffic<R> out = t;
  out.vap = vapour;
  return out;
}
// The backup inputs of a tray from its weir and downcomer.
template <class R>
TodBackupIn<R> backup_in(const R& spacing, const R& weir_height, const R& weir_length, const R& clearance, const R& froth) {
  TodBackupIn<R> in;
  in.spacing = spacing;
  in.weir_height = weir_height;
  in.weir_length = weir_length;
  in.clearance = clearance;
  in.froth = froth;
  return in;
}
}  // namespace detail

// ---- sieve and bubble-cap trays -----------------------------------------------------------

// SDO72 flood of a sieve or cap tray: f is the flow parameter of the flood point at liquid flow x.
template <class R>
struct Sdo72Record {
  std::int64_t passes = 1;
  R rhol = 0.0;
  R rhov = 0.0;
  R weir_height = 0.0;
  R diameter = 0.0;
  R weir_length = 0.0;     // all passes (the objective takes its share per pass)
  R factor = 0.0;          // system factor
  R spacing = 0.0;         // tray spacing
  R flow_parameter = 0.0;  // of the ray: the capacity factor's flow parameter
  R area = 0.0;            // area on which the flood vapour flow is taken
};
template <class R>
R DGOBJ_SDO72(const R& x, const Sdo72Record<R>& rec, FloodPoint<R>& out);

// Glitsch jet flood: f is the percent of flood at liquid flow x per pass.
template <class R>
struct JetFloodRecord {
  std::int64_t method = 8;
  std::int64_t factor = 1;   // multiplies the vapour flow of the result (the number of passes)
  R rhol = 0.0;
  R rhov = 0.0;
  R active_area = 0.0;       // per pass
  R column_area = 0.0;       // per pass
  R flow_path = 0.0;         // mm
  R spacing = 0.0;           // mm
  R flow_parameter = 0.0;
  R reference_area = 0.0;    // area of the result's capacity factor
};
template <class R>
struct JetFloodResult {
  R capacity_factor = 0.0;   // factor x vapour flow / rhoV / reference area x sqrt(rhoV / drho), m/s
};
template <class R>
R DGOBJ_JETFL(const R& x, const JetFloodRecord<R>& rec, JetFloodResult<R>& out);

// Capacity fit: f is the flow parameter of the capacity point at liquid flow x. The fit's
// multiplier (hole area) over its divisor (the area) is the hole fraction of the area.
template <class R>
struct CapacityFitRecord {
  R flow_parameter = 0.0;
  R rhov = 0.0;
  R rhol = 0.0;
  R weir_height = 0.0;  // in the fit's spacing slot
  R hole_area = 0.0;    // the fit's multiplier
  R area = 0.0;         // the fit's divisor and the capacity's area
};
template <class R>
R DGOBJ_CFIT(const R& x, const CapacityFitRecord<R>& rec, FloodPoint<R>& out);


// Ballast pressure drop: f is the total drop (mm) at vapour flow x. With method 1 the tray
// engine's Ballast drop is taken per pass (its codes, the valve density and the deck's valve type,
// areas, weir and multipliers); otherwise the detailed deck's drop.
template <class R>
struct BallastDropRecord {
  std::int64_t method = 0;         // 1: the tray engine's Ballast drop
  std::int64_t passes = 1;
  std::int64_t thickness_code = 1; // valve thickness code of the tray engine
  std::int64_t deck_code = 1;      // deck code of the tray engine
  std::int64_t material_code = 1;  // valve material code of the tray engine
  R valve_density = 0.0;           // valves per m2 (tray engine; 0 or RMISS: its default)
  TodTraffic<R> traffic;           // liquid flow and densities (the vapour flow is x)
  TodValveDeck<R> deck;            // Ballast deck; upper: the tray spacing
};
template <class R>
R DGOBJ_BALDP(const R& x, const BallastDropRecord<R>& rec, TodDrops<R>& out);

// Downcomer backup of a valve tray: the pressure-drop record and the downcomer.
template <class R, class DropRecord>
struct ValveBackupRecord {
  DropRecord drop;
  R clearance = 0.0;  // downcomer clearance (m)
  R froth = 0.0;      // downcomer froth density (fraction)
};

// Ballast backup: f is the backup in percent. Method 1: the tray engine's Ballast backup per pass
// over the tray spacing; otherwise the clear-liquid backup over spacing plus weir height.
template <class R>
using BallastBackupRecord = ValveBackupRecord<R, BallastDropRecord<R>>;
template <class R>
R DGOBJ_BALDCB(const R& x, const BallastBackupRecord<R>& rec, DropsAndBackup<R>& out);

// A valve deck under its traffic: the Flexitray and float-valve drops, and the weep points.
template <class R>
struct ValveDeckRecord {
  TodTraffic<R> traffic;  // liquid flow and densities (the vapour flow is x)
  TodValveDeck<R> deck;   // upper: the tray spacing
};
template <class R>
using ValveDeckBackupRecord = ValveBackupRecord<R, ValveDeckRecord<R>>;

// Flexitray pressure drop and backup (chart selector 7: chart 9 for valve type 4 only; chart
// warnings are not written from the sweep).
template <class R>
R DGOBJ_FLXDP(const R& x, const ValveDeckRecord<R>& rec, TodDrops<R>& out, channel::ENGCTL& ctl);
template <class R>
R DGOBJ_FLXDCB(const R& x, const ValveDeckBackupRecord<R>& rec, DropsAndBackup<R>& out, channel::ENGCTL& ctl);

// Float-valve pressure drop and backup.
template <class R>
R DGOBJ_FLTDP(const R& x, const ValveDeckRecord<R>& rec, TodDrops<R>& out);
template <class R>
R DGOBJ_FLTDCB(const R& x, const ValveDeckBackupRecord<R>& rec, DropsAndBackup<R>& out);

// Flexitray capacity: f is the inverse flood fraction x system factor / reference area at
// liquid flow x (valve type 1: the chart formula). With the reference area set to the system
// factor over the allowed percent of flood, f = 100 where the percent of flood reaches that
// allowed percent: the jet-flood curve of the diagram.
template <class R>
struct FlexCapacityRecord {
  TodTraffic<R> traffic;        // densities
  TodFlexCapacityIn<R> in;
  R reference_area = 0.0;
  R flow_parameter = 0.0;
};
template <class R>
R DGOBJ_FLXCAP(const R& x, const FlexCapacityRecord<R>& rec, TodFlexCapacity<R>& out);

// Float-valve flood: f is the active area needed at flood over the reference area at liquid
// flow x.
template <class R>
struct FloatFloodRecord {
  R rhol = 0.0;
  R rhov = 0.0;
  R sigma = 0.0;          // mN/m
  R spacing = 0.0;        // m
  R system_factor = 1.0;
  R flow_parameter = 0.0;
  R reference_area = 0.0;
};
template <class R>
R DGOBJ_FLTFL(const R& x, const FloatFloodRecord<R>& rec, const channel::ENGCTL& ctl);

// Pressure drop of the generic deck (tray type 10): f is the total drop (mm).
template <class R>
struct GenericDropRecord {
  TodTraffic<R> traffic;  // liquid flow, densities, viscosity (the vapour flow is x)
  TodGenericDeck<R> deck;
  R dry_given = numeric::RMISS;  // dry drop (mm) of a deck whose dry drop is given
};
template <class R>
R DGOBJ_DRYDP(const R& x, const GenericDropRecord<R>& rec, TodDrops<R>& out);

// Weep point of a Ballast, Flexitray or float-valve deck: f is the vapour flow at which the
// liquid on the deck at the opening of vapour flow x starts to weep, minus x.
template <class R>
struct WeepPoint {
  R clear = 0.0;     // clear-liquid height (m)
  R lift_in = 0.0;   // effective lift (in)
  R open_pct = 0.0;  // open area (percent of the active area)
};
template <class R>
R DGOBJ_BALLIM(const R& x, const ValveDeckRecord<R>& rec, WeepPoint<R>& out);
template <class R>
R DGOBJ_FLXLIM(const R& x, const ValveDeckRecord<R>& rec, WeepPoint<R>& out);
template <class R>
R DGOBJ_FLTLIM(const R& x, const ValveDeckRecord<R>& rec, WeepPoint<R>& out);

// Kister and Haas flood of a sieve tray: f is the flow parameter of the flood point at liquid
// flow x (system factor 1).
template <class R>
struct KisterHaasRecord {
  TodTraffic<R> traffic;   // densities and surface tension (the flows come from x)
  TodSieveDeck<R> deck;    // hole fraction, hole diameter, weir length
  R net_area = 0.0;        // area of the vapour velocity and of the flood vapour flow
  R spacing = 0.0;         // tray spacing (m)
  R flow_parameter = 0.0;
};
template <class R>
R DGOBJ_KHFL(const R& x, const KisterHaasRecord<R>& rec, FloodPoint<R>& out);

// Sieve-tray pressure drop (f: total, mm) and backup (f: percent of spacing plus weir height) at
// vapour flow x.
template <class R>
struct SieveDropRecord {
  TodTraffic<R> traffic;   // liquid flow, densities, surface tension (the vapour flow is x)
  TodSieveDeck<R> deck;
};
template <class R>
struct SieveBackupRecord {
  SieveDropRecord<R> drop;
  Downcomer<R> downcomer;
};
template <class R>
R DGOBJ_SVDP(const R& x, const SieveDropRecord<R>& rec, TodDrops<R>& out);
template <class R>
R DGOBJ_SVDCB(const R& x, const SieveBackupRecord<R>& rec, DropsAndBackup<R>& out);

// Bubble-cap pressure drop (f: total, mm) and backup (f: percent) at vapour flow x.
template <class R>
struct CapDropRecord {
  TodCapDeck<R> deck;
  TodTraffic<R> traffic;   // liquid flow and densities (the vapour flow is x)
};
template <class R>
struct CapBackupRecord {
  CapDropRecord<R> drop;
  Downcomer<R> downcomer;
};
template <class R>
R DGOBJ_CAPDP(const R& x, const CapDropRecord<R>& rec, TodDrops<R>& out, const channel::ENGCTL& ctl);
template <class R>
R DGOBJ_CAPDCB(const R& x, const CapBackupRecord<R>& rec, DropsAndBackup<R>& out, const channel::ENGCTL& ctl);

#define KOLM_DIAGRAM_OBJECTIVES_DECLARE(R)                                                                            \
  extern template R DGOBJ_SDO72<R>(const R&, const Sdo72Record<R>&, FloodPoint<R>&);                                  \
  extern template R DGOBJ_JETFL<R>(const R&, const JetFloodRecord<R>&, JetFloodResult<R>&);                           \
  extern template R DGOBJ_CFIT<R>(const R&, const CapacityFitRecord<R>&, FloodPoint<R>&);                             \
  extern template R DGOBJ_KHFL<R>(const R&, const KisterHaasRecord<R>&, FloodPoint<R>&);                              \
  extern template R DGOBJ_SVDP<R>(const R&, const SieveDropRecord<R>&, TodDrops<R>&);                                 \
  extern template R DGOBJ_SVDCB<R>(const R&, const SieveBackupRecord<R>&, DropsAndBackup<R>&);                        \
  extern template R DGOBJ_CAPDP<R>(const R&, const CapDropRecord<R>&, TodDrops<R>&, const channel::ENGCTL&);          \
  extern template R DGOBJ_CAPDCB<R>(const R&, const CapBackupRecord<R>&, DropsAndBackup<R>&, const channel::ENGCTL&); \
  extern template R DGOBJ_BALDP<R>(const R&, const BallastDropRecord<R>&, TodDrops<R>&);                              \
  extern template R DGOBJ_BALDCB<R>(const R&, const BallastBackupRecord<R>&, DropsAndBackup<R>&);                     \
  extern template R DGOBJ_FLXDP<R>(const R&, const ValveDeckRecord<R>&, TodDrops<R>&, channel::ENGCTL&);              \
  extern template R DGOBJ_FLXDCB<R>(const R&, const ValveDeckBackupRecord<R>&, DropsAndBackup<R>&, channel::ENGCTL&); \
  extern template R DGOBJ_FLTDP<R>(const R&, const ValveDeckRecord<R>&, TodDrops<R>&);                                \
  extern template R DGOBJ_FLTDCB<R>(const R&, const ValveDeckBackupRecord<R>&, DropsAndBackup<R>&);                   \
  extern template R DGOBJ_FLXCAP<R>(const R&, const FlexCapacityRecord<R>&, TodFlexCapacity<R>&);                     \
  extern template R DGOBJ_FLTFL<R>(const R&, const FloatFloodRecord<R>&, const channel::ENGCTL&);                     \
  extern template R DGOBJ_DRYDP<R>(const R&, const GenericDropRecord<R>&, TodDrops<R>&);                              \
  extern template R DGOBJ_BALLIM<R>(const R&, const ValveDeckRecord<R>&, WeepPoint<R>&);                              \
  extern template R DGOBJ_FLXLIM<R>(const R&, const ValveDeckRecord<R>&, WeepPoint<R>&);                              \
  extern template R DGOBJ_FLTLIM<R>(const R&, const ValveDeckRecord<R>&, WeepPoint<R>&);
KOLM_DIAGRAM_OBJECTIVES_DECLARE(double)
KOLM_DIAGRAM_OBJECTIVES_DECLARE(numeric::Dual)
#undef KOLM_DIAGRAM_OBJECTIVES_DECLARE

}  // namespace kolm::detailed_tray
