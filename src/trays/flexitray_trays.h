// Koch Flexitray valve trays: flooding by method 6 and by the other methods (in practice 7),
// pressure drop and liquid depth, downcomer design velocity and backup, tray rating (FLXRT) and
// sizing (FLXSZ, declared in tray_method_records.h with FLXRT).
//
// SI units at the interfaces (kg/s, kg/m3, m2; tray geometry in mm in rating, m in sizing);
// each routine converts to the units of the bulletin charts it reads.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "trays/flexitray_charts.h"
#include "trays/tray_method_records.h"

namespace kolm::trays {

// Capacity chart value by vapour density (lb/ft3) and tray spacing (in): linear between the chart
// points, continued from the end segments.
template <class R>
void FLXTAB(const R& rhov, const R& ts, R& c);

// Flood of one pass. Outputs: liquid gal/min, weir load L (gal/min per ft), flood (%) and
// capacity ratio 1 / flood fraction. Active area m2, tray spacing and weir length mm.
template <class R>
void FLXFLOOD(std::int64_t method, const R& vmass, const R& lmass, const R& rhov, const R& rhol, const R& sf,
              const R& aact, const R& ts, const R& lw, R& gpm, R& load, R& flood, R& ratio);

// Results of the pass pressure drop besides the drops themselves.
template <class R>
struct FlexPassDrop {
  R dry = 0.0;      // dry pressure drop, mm of liquid (RMISS: no dry-drop curve for the valve class)
  R depth = 0.0;    // effective liquid depth, mm of liquid (RMISS: no depth-chart data)
  R total = 0.0;    // total pressure drop, mm of liquid
  R nvalves = 0.0;  // number of valves
  R cfm = 0.0;      // CFM per valve on an air basis
  R ratio = 0.0;    // (depth - crest) / weir height from the depth chart
  R crest = 0.0;    // weir crest, mm
  R depth_in = 0.0; // effective depth, in

  FlexPassDrop() = default;
  // Cells for FLXDP to write, each before anything reads it: a Dual's derivative rows start unset.
  struct Unwritten {};
  explicit FlexPassDrop(Unwritten)
      : dry(numeric::unset_real<R>()), depth(numeric::unset_real<R>()), total(numeric::unset_real<R>()), nvalves(numeric::unset_real<R>()),
        cfm(numeric::unset_real<R>()), ratio(numeric::unset_real<R>()), crest(numeric::unset_real<R>()), depth_in(numeric::unset_real<R>()) {}
};

// Pressure drop and liquid depth of one pass. vdens (1/m2, in/out): exactly RMISS becomes
// 139.9307. mul multiplies the depth-chart value, drymul the dry drop. Weir height and length mm.
template <class R>
void FLXDP(std::int64_t method, const R& vmass, const R& lmass, const R& rhov, const R& rhol, const R& aact,
           const R& hw, const R& lw, std::int64_t vclass, R& vdens, const R& mul, double drymul, FlexPassDrop<R>& out,
           const ChartReport& rep, const FlexDepthTable& table);

// Downcomer velocity (gal/min per ft2), design velocity, downcomer flood (% of the design
// velocity; against 85 for methods other than 6) and 100 / flood (values only). Spacing mm,
// downcomer area m2.
template <class R>
void FLXDCSZ(std::int64_t method, const R& rhov, const R& rhol, const R& ts, const R& gpm, const R& adc,
             const R& sf, R& vel, R& vdesign, R& flood, double& ratio, const ChartReport& rep);

// Downcomer backup (mm of liquid), head loss under the downcomer (mm) and backup as % of the tray
// spacing. Clearance area m2; crest, tray pressure drop, spacing and weir height mm.
template <class R>
void FLXDCB(const R& rhov, const R& rhol, const R& lmass, const R& aud, const R& crest, const R& dptray, const R& ts,
            const R& hw, R& backup, R& hud, R& pct);

// Residual of the sizing chart iteration in the side-segment half-angle theta.
// irec = (number of passes, capacity form 0/1/2, flooding method); rrec = (gal/min, vapour load
// ft3/s, tray spacing in, system factor, design fraction of flood, design downcomer velocity
// gal/min per ft2, downcomer area per pass ft2, chart value).
template <class R>
R FLXSZRES(const R& theta, const std::int64_t* irec, const R* rrec);

// Results of the sizing chart iteration.
template <class R>
struct FlexSizingIteration {
  R weirl = 0.0;   // weir length, m
  R vdc = 0.0;     // design downcomer velocity, gal/min per ft2
  R vload = 0.0;   // vapour load, ft3/s
  R adc = 0.0;     // downcomer area per pass, m2
  R aact = 0.0;    // active area (all passes), m2
  R diam = 0.0;    // column diameter, m
  R chart = 0.0;   // capacity chart value (1 for method 6)
  std::int64_t status = 0;  // -1: method 6 below 19 lb/ft3; kFlexNoSideAngle, kFlexNoColumn: no solution
};

// The statuses of a sizing chart iteration without a solution, its geometry RMISS: no side-segment
// angle (its search finds no end of its bracket or no root in it, or the angle of the least
// downcomer fraction does not settle), or a column wider than any (a diameter beyond 1e30 m).
inline constexpr std::int64_t kFlexNoSideAngle = -3;
inline constexpr std::int64_t kFlexNoColumn = -4;

// Sizing chart iteration of one stage (the volumetric flows of `in` are not read).
template <class R>
void FLXSZIT(const ValveSizing<R>& in, FlexSizingIteration<R>& out);

}  // namespace kolm::trays
