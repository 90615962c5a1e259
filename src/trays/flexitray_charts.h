// Chart fits of the Koch Flexitray bulletins: downcomer design velocity (charts 3 and B), dry tray
// pressure drop (charts 9 and G) and effective depth of liquid (charts H to L and chart 10).
//
// Inputs are in the charts' units: density difference lb/ft3, tray spacing in, CFM per valve on
// an air basis, liquid flow gal/min, weir length ft, weir height in. Outside its range a chart
// extrapolates (or holds the input at the limit, as each chart states), writes its range code to
// CHARTCODE of the control record (only when out of range; the last code written stays) and,
// when the diagnostic level passed in is above 5, writes its message to the history output of
// the diagnostic object of the control record.
#pragma once

#include <cstdint>
#include <span>

#include "channel/engctl.h"
#include "numeric/real.h"

namespace kolm::trays {

// Range codes written to CHARTCODE.
enum FlexChartCode : std::int64_t {
  kFlxChart3Above = -31,  // chart 3, density difference at or above 30
  kFlxChart3Below = -32,  // chart 3, density difference below 19
  kFlxDryBelow = -22,     // charts 9 and G, CFM per valve below the lower limit
  kFlxDryAbove = -23,     // charts 9 and G, CFM per valve above the upper limit
  kFlxChartBBelow = -21,  // chart B, density difference below 15.15
  kFlxChartBAbove = -20,  // chart B, density difference above 30.2
  kFlxLoadBelow = -241,   // depth charts: CFM per valve below the lower limit
  kFlxLoadAbove = -242,   // depth charts: CFM per valve above the upper limit
  kFlxClearBelow = -243,  // charts H-L: depth below the clear-liquid limit line
  kFlxClearAbove = -244,  // charts H-L: depth above the clear-liquid limit line
  kFlxRateBelow = -251,   // depth charts: liquid rate per weir length below the lower limit
  kFlxRateAbove = -252,   // depth charts: liquid rate per weir length above the upper limit
  kFlxLoadBelowRateBelow = -261,
  kFlxLoadBelowRateAbove = -262,
  kFlxLoadAboveRateBelow = -263,
  kFlxLoadAboveRateAbove = -264,
};

// Where a chart reports: the diagnostic level passed by the caller (messages above 5), the
// section and tray numbers printed in the messages, and the control record.
struct ChartReport {
  std::int64_t level;
  std::int64_t section;
  std::int64_t tray;
  channel::ENGCTL& ctl;
};

// Chart 3: downcomer design velocity (gal/min per ft2) from the density difference and the tray
// spacing (in).
template <class R>
void FLXCH3(const R& drho, const R& ts, R& c3, const ChartReport& rep);

// Chart B: downcomer design velocity (gal/min per ft2) from the density difference.
template <class R>
void FLXCHB(const R& drho, R& cb, const ChartReport& rep);

// Chart 9: dry tray pressure drop (in of water) from the CFM per valve, for valve classes 1 to 4.
// Any other class has no curve: the value is RMISS and no code is written.
template <class R>
void FLXCH9(const R& x, std::int64_t vclass, R& dry, const ChartReport& rep);

// Chart 9 at 13 valves per ft2 of tray area, without range handling: nvalves = 13 area, the CFM
// per valve x = qvap 60 sqrt(rhov / 0.0735) / nvalves from the vapour rate (ft3/s) and density
// (lb/ft3), and the dry drop (in of water) of the chart-9 fit at x, whose class-2 slope term is
// -0.5734388 itself (chart 9 reads its single-precision value). No code and no message; a class
// outside 1 to 4 has no curve and leaves the dry drop RMISS.
template <class R>
void FLXCH9P(std::int64_t vclass, const R& qvap, const R& rhov, const R& area, R& nvalves, R& x, R& dry);

// Chart G: dry tray pressure drop (in of water) from the CFM per valve, valve classes 1 to 5 (a
// class above 10 is reduced by 10); any other class takes the class-1 curve and limits.
template <class R>
void FLXCHG(const R& x, std::int64_t vclass, R& dry, const ChartReport& rep);

// ---- Charts H to L ----------------------------------------------------------------------------
// Each curve (liquid-rate curve r = 1..8 for 125, 100, 75, 50, 35, 20, 10, 5 gal/min per ft;
// weir-height curve h = 1..5 for 1, 1.5, 2, 2.5, 3 in) is a function of the CFM per valve V:
// form A y = n + m e^(aV + b) for h <= 3 below the threshold V < Vt(r, h); form B
// y = u / (1 + t e^(q V^p + s)) otherwise. Rows hold a key first.
struct FlexFormARow {
  int r, h;
  double a, b, m, n;
};
struct FlexFormBRow {
  int r, h;
  double p, q, s, t, u;
};
struct FlexThresholdRow {
  int r;
  double vt[3];  // by weir-height curve h = 1..3; -100: form A never used
};
// Clear-liquid limit line G = (GA hw + GB) V + GC hw + GD by liquid-rate bracket d (1-7) and
// weir-height bracket f (1-4).
struct FlexLimitRow {
  int d, f;
  double ga, gb, gc, gd;
};

// The chart data of charts H to L. A curve or limit-line row that the table does not hold has
// no value: a depth that needs it is missing, and the limit-line test is not made.
struct FlexDepthTable {
  std::span<const FlexFormARow> form_a;
  std::span<const FlexFormBRow> form_b;
  std::span<const FlexThresholdRow> thresholds;
  std::span<const FlexLimitRow> limit;
};

// The compiled-in chart data (holds the rows available so far).
const FlexDepthTable& flex_depth_table();

// Charts H to L: effective depth of liquid on the tray. gpm (gal/min) and v (CFM per valve):
// negative values are replaced by 0 in the caller's cells. weirl_ft weir length (ft), hw weir
// height (in), mul the depth multiplier. Outputs: ratio = max(depth - crest, 0) / hw, crest and
// depth (in). When a curve the depth needs is absent from the table, depth and ratio are RMISS
// (the crest is still computed) and the limit-line test is not made.
template <class R>
void FLXCHHL(R& gpm, R& v, const R& weirl_ft, const R& hw, R& ratio, R& crest, R& depth, const R& mul,
             const ChartReport& rep, const FlexDepthTable& table = flex_depth_table());

// Chart 10: effective depth of liquid from a polynomial in the CFM per valve and the liquid rate
// per weir height, continued along its tangent outside 6..40 CFM and 5/hw..125/hw. Outputs:
// ratio (chart value times mul), crest and depth (in).
template <class R>
void FLXCH10(const R& gpm, const R& v, const R& weirl_ft, const R& hw, R& ratio, R& crest, R& depth, const R& mul,
             const ChartReport& rep);

// Chart 10 without range handling or multiplier: the chart value phi of the polynomial at the CFM
// per cap v and the liquid rate per weir length over the weir height, and the effective depth
// (in) 0.4 (gpm / weirl_ft / 12)^0.6666666667 + hw phi. No code and no message.
template <class R>
void FLXCH10P(const R& v, const R& gpm, const R& weirl_ft, const R& hw, R& chart, R& depth);

}  // namespace kolm::trays
