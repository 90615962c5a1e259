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

#include "numeric/real.h"

namespace kolm::detailed_tray {

// What the flood and capacity objectives report beside f: the capacity factor and the vapour
// flow at the limit for the trial liquid flow.
template <class R>
struct FloodPoint {
  R capacity_factor = 0.0;  // m/s
  R vapour_flow = 0.0;      // kg/s
};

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
  R flow_parameter = 0.0;  // of the ray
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

// Capacity fit: f is the flow parameter of the capacity point at liquid flow x.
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

#define KOLM_DIAGRAM_OBJECTIVES_DECLARE(R)                                                   \
  extern template R DGOBJ_SDO72<R>(const R&, const Sdo72Record<R>&, FloodPoint<R>&);         \
  extern template R DGOBJ_JETFL<R>(const R&, const JetFloodRecord<R>&, JetFloodResult<R>&);  \
  extern template R DGOBJ_CFIT<R>(const R&, const CapacityFitRecord<R>&, FloodPoint<R>&);
KOLM_DIAGRAM_OBJECTIVES_DECLARE(double)
KOLM_DIAGRAM_OBJECTIVES_DECLARE(numeric::Dual)
#undef KOLM_DIAGRAM_OBJECTIVES_DECLARE

}  // namespace kolm::detailed_tray
