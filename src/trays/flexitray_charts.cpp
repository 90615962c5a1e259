// Chart fits of the Koch Flexitray bulletins.
#include "trays/flexitray_charts.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "numeric/no_value.h"
#include "trays/tray_messages.h"
#include "trays/valve_shared.h"
#include "numeric/instantiate.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::exp;
using numeric::floored;
using numeric::kmax;
using numeric::log;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;
using numeric::square;
using numeric::value;

// ---- Chart data of charts H to L ----------------------------------------------------------------
// Only the rows read from the bulletin so far; the remaining curves arrive with the chart data.
namespace {

constexpr FlexFormARow kFormA[] = {
    {1, 1, -0.127997686, 0.002224203, -0.761950419, 2.282793452},
};
constexpr FlexFormBRow kFormB[] = {
    {1, 1, 0.849450835, 0.015260997, 0.112731558, 0.044753508, 2.416229263},
    {4, 2, 1.723777818, 0.000770271, 1.03258649, 3.302908187, 20.35216709},
};
constexpr FlexThresholdRow kThresholds[] = {
    {1, {27.5, 30, 30}},      //
    {2, {17.5, 15, 10}},      //
    {3, {14, 10, -100}},      //
    {4, {12.5, 10, -100}},    //
    {5, {12.5, 10, -100}},    //
    {6, {12.5, 10, 8}},       //
    {7, {11.25, 10, 8}},      //
    {8, {12.5, 12.5, 8.25}},  //
};
constexpr FlexLimitRow kLimit[] = {
    {1, 1, -0.01798018, -0.061181354, 1.159255169, 3.241226847},
};

// Liquid-rate curves (gal/min per ft) and weir-height curves (in), curve 1 first.
constexpr std::array<double, 8> kRate = {125, 100, 75, 50, 35, 20, 10, 5};
constexpr std::array<double, 5> kWeir = {1, 1.5, 2, 2.5, 3};

}  // namespace

const FlexDepthTable& flex_depth_table() {
  static const FlexDepthTable table{kFormA, kFormB, kThresholds, kLimit};
  return table;
}

namespace {

// ---- Messages -----------------------------------------------------------------------------------
// A message: a blank first line, then lines indented by six blanks made of texts, reals (F10.4)
// and integers (I6).
struct Piece {
  enum Kind { kText, kReal, kInt } kind;
  std::string_view text;
  double real = 0.0;
  std::int64_t integer = 0;
};
Piece T(std::string_view s) { return {Piece::kText, s}; }
Piece F(double v) { return {Piece::kReal, {}, v}; }
Piece I(std::int64_t v) { return {Piece::kInt, {}, 0.0, v}; }
using Line = std::vector<Piece>;

// The line naming the place: ("TRAY-RATE" SECTION: {section}  TRAY NO.: {tray})
Line place(const ChartReport& rep) {
  return {T("(\"TRAY-RATE\" SECTION: "), I(rep.section), T("  TRAY NO.: "), I(rep.tray), T(")")};
}

// Stores the code and, above level 5, writes the message.
void report(const ChartReport& rep, std::int64_t code, const std::vector<Line>& lines) {
  rep.ctl.CHARTCODE = code;
  if (rep.level <= 5) return;
  HistoryMessage m;
  m.line();
  for (const Line& l : lines) {
    m.line().blanks(6);
    for (const Piece& p : l) {
      if (p.kind == Piece::kText) m.text(p.text);
      else if (p.kind == Piece::kReal) m.fixed(p.real, 10, 4);
      else m.integer(p.integer, 6);
    }
  }
  m.send(diag_handle(rep.ctl));
}

constexpr std::string_view kTryReduceValves = "TRY TO REDUCE THE VALVES OR COLUMN DIAMETER.";
constexpr std::string_view kTryIncreaseValves = "TRY TO INCREASE THE VALVES OR COLUMN DIAMETER.";
constexpr std::string_view kTryReduceWeir = "TRY TO REDUCE THE WEIR LENGTH OR COLUMN DIAMETER.";
constexpr std::string_view kTryIncreaseWeir = "TRY TO INCREASE THE WEIR LENGTH OR COLUMN DIAMETER.";
constexpr std::string_view kExtrapolation = "THE KOCH BULLETIN 960-1 FOR FLEXITRAY. EXTRAPOLATION IS USED.";

// Density-difference messages of the downcomer charts. A range code and its message tell where
// on the chart a value lies: a density difference without a value (formed from a missing density)
// lies nowhere, and its density's own line names it.
void density_above(const ChartReport& rep, std::int64_t code, double drho, std::string_view limit_line) {
  if (std::isnan(drho)) return;
  report(rep, code,
         {{T("THE DENSITY DIFFERENCE BETWEEN LIQUID AND VAPOR ("), F(drho), T(") IS ABOVE")},
          {T(limit_line)},
          {T(kExtrapolation)},
          place(rep)});
}
void density_below(const ChartReport& rep, std::int64_t code, double drho, std::string_view limit_line,
                   std::string_view set_line) {
  if (std::isnan(drho)) return;
  report(rep, code,
         {{T("THE DENSITY DIFFERENCE BETWEEN LIQUID AND VAPOR ("), F(drho), T(") IS BELOW")},
          {T(limit_line)},
          {T("THE KOCH BULLETIN 960-1 FOR FLEXITRAY. THE DENSITY DIFFERENCE")},
          {T(set_line)},
          place(rep)});
}

// Dry-drop messages of charts 9 and G (none for a load without a value, as above).
void dry_range(const ChartReport& rep, bool below, double x, double limit, std::string_view chart_line,
               std::string_view basis_line) {
  if (std::isnan(x)) return;
  report(rep, below ? kFlxDryBelow : kFlxDryAbove,
         {{T("CFM PER VALVE ("), F(x), T(below ? ") IS BELOW THE LOWER LIMIT (" : ") IS ABOVE THE UPPER LIMIT ("),
           F(limit), T(")")},
          {T(chart_line)},
          {T(basis_line)},
          place(rep),
          {T(below ? kTryReduceValves : kTryIncreaseValves)}});
}

}  // namespace

// ---- Chart 3 ------------------------------------------------------------------------------------
template <class R>
void FLXCH3(const R& drho, const R& ts, R& c3, const ChartReport& rep) {
  // (a density difference without a value compares as the marker: above the chart, where the
  // velocity is read from the spacing alone)
  if (numeric::compared(drho) >= 30.0) {
    c3 = ts <= 30.0 ? R(175.0 * ts / 24.0) : R(218.75);
    density_above(rep, kFlxChart3Above, value(drho),
                  "THE UPPER LIMIT (30.0 LB/CUFT) IN CHART 3 \"DOWNCOMER SIZING\" OF");
    return;
  }
  if (drho >= 19.0) {
    // The chart's polynomial in the density difference enters the velocity where it is read.
    if (ts <= 30.0) {
      c3 = 448.83 * ts /
           ((sqrt(24.0 / ts) * (-0.002197301 * (drho * drho * drho) + 0.1811518 * (drho * drho) -
                                5.083186 * drho + (53.91609 - 5.13)) +
             5.13) *
            12.0);
    } else {
      c3 = 448.83 * ts /
           ((0.8944271909999159 * (-0.002197301 * (drho * drho * drho) + 0.1811518 * (drho * drho) -
                                   5.083186 * drho + (53.91609 - 5.13)) +
             5.13) *
            12.0);
    }
    return;
  }
  // Below the chart the density difference is taken as 19 (the polynomial there is 2.53...).
  if (ts > 30.0) {
    c3 = 448.83 * ts / 88.7155419580286;
  } else {
    c3 = 448.83 * ts / ((sqrt(24.0 / ts) * 2.530068240999986 + 5.13) * 12.0);
  }
  density_below(rep, kFlxChart3Below, value(drho), "THE LOWER LIMIT (19.0 LB/CUFT) IN CHART 3 \"DOWNCOMER SIZING\" OF",
                "IS SET TO 19.0 LB/CUFT.");
}

// ---- Chart B ------------------------------------------------------------------------------------
template <class R>
void FLXCHB(const R& drho, R& cb, const ChartReport& rep) {
  R x = drho;
  if (drho < 15.15) {
    x = 15.15;
  }
  cb = ((0.012840301 * x - 1.2165764) * x + 41.59557376) * x - 325.6020758;
  if (drho < 15.15) {
    density_below(rep, kFlxChartBBelow, value(drho),
                  "THE LOWER LIMIT (15.15 LB/CUFT) IN CHART B \"DOWNCOMER SIZING\" OF", "IS SET TO 15.15 LB/CUFT.");
  } else if (drho > 30.2) {
    density_above(rep, kFlxChartBAbove, value(drho),
                  "THE UPPER LIMIT (30.2 LB/CUFT) IN CHART B \"DOWNCOMER SIZING\" OF");
  }
}

// ---- Chart 9 ------------------------------------------------------------------------------------
namespace {

// Chart-9 fit of one valve class: y = a0 + b1 x + b2 x^2 + b3 x^3 + a1/x + a2/x^2 + a3/x^3 + a4/x^4.
struct Chart9Curve {
  double lower, a0, b1, b2, b3, a1, a2, a3, a4;

  // The curve at x, written to y: the powers of x enter the terms that read them.
  template <class T>
  void at(const T& x, T& y) const {
    y = a0 + b1 * x + b2 * square(x) + b3 * (square(x) * x) + a1 / x + a2 / square(x) + a3 / (square(x) * x) +
        a4 / (square(x) * x * x);
  }
  double y(double x) const {
    double r = 0.0;
    at(x, r);
    return r;
  }
  double slope(double x) const {
    return b1 + 2.0 * b2 * x + 3.0 * b3 * (x * x) - a1 / (x * x) - 2.0 * a2 / (x * x * x) - 3.0 * a3 / (x * x * x * x) -
           4.0 * a4 / (x * x * x * x * x);
  }
};

constexpr Chart9Curve kChart9[4] = {
    {5.0, 11.49034, -0.6941627, 0.0172698, -0.0001203161, -21.99426, -918.7849, 7983.914, -18954.66},
    {5.0, 10.04163, -0.573438823223114, 0.01436454, -9.737763e-05, -39.8015, -442.6338, 4672.301, -11571.32},
    {14.0, -1.188797, 0.05466076, -4.594975e-05, 1.830175e-05, 13.55182, 60.79712, -1009.808, 2781.619},
    {11.0, 2.169559, -0.1705424, 0.005034041, -3.662826e-05, 19.84995, -502.7661, 3362.297, -7291.234},
};
constexpr double kChart9Upper = 50.0;

// The chart-9 fit of the form at 13 valves per ft2: chart 9's curves but for the class-2 slope
// term, written as printed rather than as its single-precision value.
constexpr std::array<Chart9Curve, 4> kChart9P = [] {
  std::array<Chart9Curve, 4> t = std::to_array(kChart9);
  t[1].b1 = -0.5734388;
  return t;
}();

constexpr std::string_view kChart9Line = "IN CHART 9 \"DRY TRAY PRESSURE DROP\" OF THE KOCH BULLETIN 960-1 FOR";

}  // namespace

template <class R>
void FLXCH9(const R& x, std::int64_t vclass, R& dry, const ChartReport& rep) {
  if (vclass < 1 || vclass > 4) {
    // No curve for this class.
    dry = RMISS;
    return;
  }
  const Chart9Curve& c = kChart9[vclass - 1];
  if (x >= c.lower && x <= kChart9Upper) {
    c.at(x, dry);
    return;
  }
  // (a load without a value compares as the marker: the tangent, formed from it, has none either)
  if (numeric::compared(x) > kChart9Upper) {
    // Continued along the tangent at the upper limit.
    dry = c.y(kChart9Upper) + c.slope(kChart9Upper) * (x - kChart9Upper);
    dry_range(rep, false, value(x), kChart9Upper, kChart9Line,
              "FLEXITRAY. THE PRESSURE DROP IS CALCULATED BASED ON THE UPPER LIMIT.");
    return;
  }
  if (vclass <= 2) {
    // Falls off exponentially with the relative slope at the lower limit.
    const double yl = c.y(c.lower);
    dry = exp(log(yl) + (x - c.lower) * c.slope(c.lower) / yl);
  } else {
    dry = c.y(c.lower);
  }
  dry_range(rep, true, value(x), c.lower, kChart9Line,
            "FLEXITRAY. THE PRESSURE DROP IS CALCULATED BASED ON THE LOWER LIMIT.");
}

template <class R>
void FLXCH9P(std::int64_t vclass, const R& qvap, const R& rhov, const R& area, R& nvalves, R& x, R& dry) {
  nvalves = 13.0 * area;
  x = qvap * 60.0 * sqrt(rhov / 0.0735) / nvalves;
  if (vclass < 1 || vclass > 4) {
    // No curve for this class.
    dry = RMISS;
    return;
  }
  kChart9P[static_cast<std::size_t>(vclass - 1)].at(x, dry);
}

// ---- Chart G ------------------------------------------------------------------------------------
namespace {

constexpr double kChartGLower[5] = {4, 4, 12, 10, 6.92};
constexpr double kChartGUpper[5] = {50, 50, 50, 49, 50};

// Class-1 curve above 25 CFM per valve (also class 2's).
template <class R>
R chart_g_above25(const R& x) {
  if (x <= 35.2) return 0.088235294 * x - 1.105882353;
  return 0.146621622 * x - 3.161081081;
}

}  // namespace

template <class R>
void FLXCHG(const R& x, std::int64_t vclass, R& dry, const ChartReport& rep) {
  std::int64_t k = vclass > 10 ? vclass - 10 : vclass;
  if (k < 1 || k > 5) k = 1;  // no curve of its own: the class-1 curve and limits
  switch (k) {
    case 2:
      if (x <= 10.0) dry = 0.011666667 * x + 0.673333333;
      else if (x <= 15.0) dry = 0.022 * x + 0.57;
      else if (x <= 22.28) dry = 0.008241758 * x + 0.776373626;
      else if (x <= 25.0) dry = 0.051470588 * x - 0.186764706;
      else dry = chart_g_above25(x);
      break;
    case 3:
      dry = (0.001215659 * x + 0.004425538) * x;
      break;
    case 4:
      if (x <= 14.5) dry = 0.765;
      else if (x <= 17.2) dry = 0.019259259 * x + 0.485740741;
      else if (x <= 21.75) dry = 0.017802198 * x + 0.510802198;
      else if (x <= 33.5) dry = (0.002132035 * x - 0.069709834) * x + 1.405603023;
      else if (x <= 47.5) dry = 0.08335714042186737 * x - 1.329464286;
      else dry = 0.096 * x - 1.93;
      break;
    case 5:
      if (x <= 17.5) dry = 0.572;
      else if (x <= 43.0) dry = ((-1.27654e-05 * x + 0.002118216) * x - 0.055621759) * x + 0.965090822;
      else dry = 0.060714286 * x - 1.135714286;
      break;
    default:
      if (x <= 10.0) dry = 0.008333333 * x + 0.796666667;
      else if (x <= 14.3) dry = 0.025581395 * x + 0.624186047;
      else if (x <= 25.0) dry = 0.010280374 * x + 0.842990654;
      else dry = chart_g_above25(x);
      break;
  }
  const double lower = kChartGLower[k - 1], upper = kChartGUpper[k - 1];
  constexpr std::string_view kLine = "IN CHART G \"DRY TRAY PRESSURE DROP\" OF THE KOCH BULLETIN 960-1 FOR ";
  constexpr std::string_view kBasis = "FLEXITRAY. EXTRAPOLATION IS USED.";
  if (x < lower) dry_range(rep, true, value(x), lower, kLine, kBasis);
  else if (x > upper) dry_range(rep, false, value(x), upper, kLine, kBasis);
}

// ---- Depth charts: shared range codes and messages ----------------------------------------------
namespace {

// Which side of a range a value lies: -1 below, 0 inside, +1 above.
int side(double v, double lo, double hi) { return v < lo ? -1 : (v > hi ? 1 : 0); }

// Combined code of a load side and a rate side (both nonzero), or the code of one side.
std::int64_t depth_code(int load, int rate) {
  if (load != 0 && rate != 0) {
    if (load < 0) return rate < 0 ? kFlxLoadBelowRateBelow : kFlxLoadBelowRateAbove;
    return rate < 0 ? kFlxLoadAboveRateBelow : kFlxLoadAboveRateAbove;
  }
  if (rate != 0) return rate < 0 ? kFlxRateBelow : kFlxRateAbove;
  return load < 0 ? kFlxLoadBelow : kFlxLoadAbove;
}

// The texts that differ between charts H to L and chart 10.
struct DepthChartTexts {
  std::string_view load_name;    // "CFM PER VALVE" or "CFM PER CAP"
  std::string_view chart;        // "CHARTS H TO L" or "CHART 10"
  std::string_view load_line2;   // second line of a load message
  std::string_view basis_below;  // line(s) after the chart line of a load message
  std::string_view basis_above;
};

// Message of a load code (-241, -242): V and its limit.
void load_message(const ChartReport& rep, std::int64_t code, const DepthChartTexts& tx, double v, double limit) {
  const bool below = code == kFlxLoadBelow;
  report(rep, code,
         {{T(tx.load_name), T("("), F(v), T(below ? ") IS BELOW THE LOWER LIMIT(" : ") IS ABOVE THE UPPER LIMIT("),
           F(limit), T(")")},
          {T(tx.load_line2)},
          {T(below ? tx.basis_below : tx.basis_above)},
          place(rep),
          {T(below ? kTryReduceValves : kTryIncreaseValves)}});
}

}  // namespace

// ---- Charts H to L ------------------------------------------------------------------------------
namespace {

constexpr double kHlLoadLow = 5.97;
constexpr double kHlLoadHigh = 27.03135889;

const FlexFormARow* find_form_a(const FlexDepthTable& t, int r, int h) {
  for (const FlexFormARow& row : t.form_a)
    if (row.r == r && row.h == h) return &row;
  return nullptr;
}
const FlexFormBRow* find_form_b(const FlexDepthTable& t, int r, int h) {
  for (const FlexFormBRow& row : t.form_b)
    if (row.r == r && row.h == h) return &row;
  return nullptr;
}
const FlexThresholdRow* find_threshold(const FlexDepthTable& t, int r) {
  for (const FlexThresholdRow& row : t.thresholds)
    if (row.r == r) return &row;
  return nullptr;
}
const FlexLimitRow* find_limit(const FlexDepthTable& t, int d, int f) {
  for (const FlexLimitRow& row : t.limit)
    if (row.d == d && row.f == f) return &row;
  return nullptr;
}

// Value of curve (r, h) at V, floored at 0; false when the table lacks the curve.
template <class R>
bool curve_value(const FlexDepthTable& t, int r, int h, const R& v, R& y) {
  bool form_a = false;
  if (h <= 3) {
    const FlexThresholdRow* th = find_threshold(t, r);
    if (th == nullptr) return false;
    form_a = v < th->vt[h - 1];
  }
  if (form_a) {
    const FlexFormARow* a = find_form_a(t, r, h);
    if (a == nullptr) return false;
    const R e = a->n + a->m * exp(a->a * v + a->b);
    y = floored(e, 0.0);
    return true;
  }
  const FlexFormBRow* b = find_form_b(t, r, h);
  if (b == nullptr) return false;
  const R w = b->q * pow(v, b->p) + b->s;
  // (a load without a value compares as the marker, far along the curve)
  if (0.434294482 * numeric::compared(w) >= 35.0) {
    y = 0.0;  // the logistic term underflows
  } else {
    const R e = b->u / (1.0 + b->t * exp(w));
    y = floored(e, 0.0);
  }
  return true;
}

constexpr DepthChartTexts kHlTexts = {
    "CFM PER VALVE", "CHARTS H TO L",
    "IN CHARTS H TO L \"EFFECTIVE DEPTH OF LIQUID\" OF THE KOCH BULLETIN 960-1 ",
    "FOR FLEXITRAY. EXTRAPOLATION IS USED.", "FOR FLEXITRAY. EXTRAPOLATION IS USED."};

void hl_message(const ChartReport& rep, std::int64_t code, double v, double c, double depth, double g) {
  switch (code) {
    case kFlxLoadBelow:
      load_message(rep, code, kHlTexts, v, kHlLoadLow);
      return;
    case kFlxLoadAbove:
      load_message(rep, code, kHlTexts, v, kHlLoadHigh);
      return;
    case kFlxRateBelow:
    case kFlxRateAbove: {
      const bool below = code == kFlxRateBelow;
      report(rep, code,
             {{T("LIQUID FLOW RATE PER WEIR LENGTH ("), F(c),
               T(below ? ") IS BELOW THE LOWER LIMIT" : ") IS ABOVE THE UPPER LIMIT")},
              {T("("), F(below ? 5.0 : 125.0), T(" GPM/FT) IN CHARTS H TO L \"EFFECTIVE DEPTH OF LIQUID\" OF")},
              {T(kExtrapolation)},
              place(rep),
              {T(below ? kTryReduceWeir : kTryIncreaseWeir)}});
      return;
    }
    case kFlxClearBelow:
    case kFlxClearAbove:
      report(rep, code,
             {{T("CALCULATED CLEAR LIQUID HEIGHT ("), F(depth),
               T(code == kFlxClearBelow ? ") IS BELOW THE LOWER LIMIT" : ") IS ABOVE THE UPPER LIMIT")},
              {T("("), F(g), T(" IN) IN CHARTS H TO L \"EFFECTIVE DEPTH OF LIQUID\" OF")},
              {T(kExtrapolation)},
              place(rep)});
      return;
    default: {
      const bool vlow = code == kFlxLoadBelowRateBelow || code == kFlxLoadBelowRateAbove;
      const bool clow = code == kFlxLoadBelowRateBelow || code == kFlxLoadAboveRateBelow;
      report(rep, code,
             {{T("CFM PER VALVE ("), F(v), T(vlow ? ") IS BELOW THE LOWER LIMIT (" : ") IS ABOVE THE UPPER LIMIT ("),
               F(vlow ? kHlLoadLow : kHlLoadHigh), T(") ")},
              {T("AND LIQUID FLOW RATE PER WEIR LENGTH ("), F(c), T(clow ? " GPM/FT) IS BELOW THE" : " GPM/FT) IS ABOVE THE")},
              {T(clow ? "LOWER LIMIT (" : "UPPER LIMIT ("), F(clow ? 5.0 : 125.0),
               T(" GPM/FT) IN CHARTS H TO L \"EFFECTIVE DEPTH OF ")},
              {T("LIQUID\" OF THE KOCH BULLETIN 960-1 FOR FLEXITRAY. EXTRAPOLATION IS USED.")},
              place(rep)});
      return;
    }
  }
}

}  // namespace

template <class R>
void FLXCHHL(R& gpm, R& v, const R& weirl_ft, const R& hw, R& ratio, R& crest, R& depth, const R& mul,
             const ChartReport& rep, const FlexDepthTable& table) {
  gpm = kmax(0.0, gpm);
  v = kmax(0.0, v);
  const R c = gpm / weirl_ft;
  // The brackets and branches read a rate or load without a value as the marker.
  const double c_read = numeric::compared(c), v_read = numeric::compared(v);

  // Brackets (0-based): rows d and d + 1 of the rate curves, columns f and f + 1 of the weir
  // heights.
  std::size_t d = 6;
  for (std::size_t k = 0; k < 7; ++k) {
    if (c_read >= kRate[k + 1]) {
      d = k;
      break;
    }
  }
  std::size_t f = 3;
  for (std::size_t k = 0; k < 4; ++k) {
    if (hw <= kWeir[k + 1]) {
      f = k;
      break;
    }
  }

  // Curve values of the rows evaluated: d and d + 1, or d to the last above 40 CFM per valve.
  const std::size_t last = v_read > 40.0 ? 7 : d + 1;
  std::array<std::array<R, 2>, 8> y{};
  std::array<std::array<bool, 2>, 8> have{};
  for (std::size_t r = d; r <= last; ++r)
    for (std::size_t i = 0; i < 2; ++i)
      have[r][i] = curve_value(table, static_cast<int>(r + 1), static_cast<int>(f + i + 1), v, y[r][i]);
  if (v_read > 40.0) {
    // A higher liquid rate never gives a smaller depth.
    for (std::size_t r = 7; r-- > d;)
      for (std::size_t i = 0; i < 2; ++i) {
        y[r][i] = kmax(y[r][i], y[r + 1][i]);
        have[r][i] = have[r][i] && have[r + 1][i];
      }
  }

  // Interpolation over the rate, then over the weir height.
  bool known = true;
  std::array<R, 2> bi{};
  for (std::size_t i = 0; i < 2; ++i) {
    if (c_read >= 5.0) {
      known = known && have[d][i] && have[d + 1][i];
      if (known) bi[i] = y[d][i] + (y[d + 1][i] - y[d][i]) * (c - kRate[d]) / (kRate[d + 1] - kRate[d]);
    } else {
      known = known && have[7][i];
      if (known) bi[i] = y[7][i] * c / 5.0;
    }
  }
  if (known) {
    const R b = bi[0] + (hw - kWeir[f]) * (bi[1] - bi[0]) / (kWeir[f + 1] - kWeir[f]);
    depth = floored(b, 0.0) * mul;
  } else {
    depth = RMISS;
  }

  // Range code: rate first, then load, then the clear-liquid limit line.
  const int rate = side(value(c), 5.0, 125.0);
  const int load = side(value(v), kHlLoadLow, kHlLoadHigh);
  std::int64_t code = 0;
  double g = 0.0;
  if (rate != 0) {
    code = depth_code(load, rate);
  } else if (load != 0) {
    code = depth_code(load, 0);
  } else if (known) {
    const FlexLimitRow* lim = find_limit(table, static_cast<int>(d + 1), static_cast<int>(f + 1));
    if (lim != nullptr) {
      const double h = value(hw), vv = value(v), dep = value(depth);
      g = (lim->ga * h + lim->gb) * vv + lim->gc * h + lim->gd;
      if (value(c) < 35.0 && dep < g) code = kFlxClearBelow;
      else if (value(c) >= 35.0 && dep > g) code = kFlxClearAbove;
    }
  }
  if (code != 0) hl_message(rep, code, value(v), value(c), value(depth), g);

  crest = 0.4 * pow(c / 12.0, 2.0 / 3.0);
  if (known) {
    ratio = floored(depth - crest, 0.0) / hw;
  } else {
    ratio = RMISS;
  }
}

// ---- Chart 10 -----------------------------------------------------------------------------------
namespace {

// Chart-10 polynomial in the CFM per cap b and the rate per weir height z (times factor, a real or
// a plain number), with its partials.
template <class R, class F = double>
R phi(const R& b, const R& z, const F& factor = 1.0) {
  return (0.4462273 - 0.0010553 * b - 0.0001934244 * square(b) +
          z * (0.004882637 + 0.0001411971 * b - 5.407235e-06 * square(b)) +
          square(z) * (-9.110325e-05 + 2.966302e-06 * b - 3.708891e-08 * square(b))) *
         factor;
}
template <class R>
R phi_b(const R& b, const R& z) {
  return -0.0010553 - 2.0 * 0.0001934244 * b + z * (0.0001411971 - 2.0 * 5.407235e-06 * b) +
         square(z) * (2.966302e-06 - 2.0 * 3.708891e-08 * b);
}
template <class R>
R phi_z(const R& b, const R& z) {
  const R bb = square(b);
  return (0.004882637 + 0.0001411971 * b - 5.407235e-06 * bb) + 2.0 * z * (-9.110325e-05 + 2.966302e-06 * b - 3.708891e-08 * bb);
}

constexpr DepthChartTexts k10Texts = {
    "CFM PER CAP", "CHART 10", "IN CHART 10 \"EFFECTIVE DEPTH OF LIQUID\" OF THE KOCH BULLETIN 960-1 ",
    "FLEXITRAY. THE LIQUID DEPTH IS CALCULATED BASED ON THE LOWER LIMIT.",
    "FLEXITRAY. THE LIQUID DEPTH IS CALCULATED BASED ON THE UPPER LIMIT."};

void chart10_message(const ChartReport& rep, std::int64_t code, double v, double z, double zl, double zu) {
  switch (code) {
    case kFlxLoadBelow:
      load_message(rep, code, k10Texts, v, 6.0);
      return;
    case kFlxLoadAbove:
      load_message(rep, code, k10Texts, v, 40.0);
      return;
    case kFlxRateBelow:
    case kFlxRateAbove: {
      const bool below = code == kFlxRateBelow;
      report(rep, code,
             {{T("LIQUID FLOW RATE PER WEIR LENGTH ("), F(z),
               T(below ? ") IS BELOW THE LOWER LIMIT" : ") IS ABOVE THE UPPER LIMIT")},
              {T("("), F(below ? zl : zu), T(" GPM/FT) IN CHART 10 \"EFFECTIVE DEPTH OF LIQUID\" OF")},
              {T("THE KOCH BULLETIN 960-1 FOR FLEXITRAY. THE LIQUID DEPTH IS CALCULATED")},
              {T(below ? "BASED ON THE LOWER LIMIT." : "BASED ON THE UPPER LIMIT.")},
              place(rep),
              {T(below ? kTryReduceWeir : kTryIncreaseWeir)}});
      return;
    }
    default: {
      const bool vlow = code == kFlxLoadBelowRateBelow || code == kFlxLoadBelowRateAbove;
      const bool zlow = code == kFlxLoadBelowRateBelow || code == kFlxLoadAboveRateBelow;
      report(rep, code,
             {{T("CFM PER CAP ("), F(v), T(vlow ? ") IS BELOW THE LOWER LIMIT (" : ") IS ABOVE THE UPPER LIMIT ("),
               F(vlow ? 6.0 : 40.0), T(") ")},
              {T("AND LIQUID FLOW RATE PER WEIR LENGTH ("), F(z), T(zlow ? " GPM/FT) IS BELOW THE" : " GPM/FT) IS ABOVE THE")},
              {T(zlow ? "LOWER LIMIT (" : "UPPER LIMIT ("), F(zlow ? zl : zu),
               T(" GPM/FT) IN CHART 10 \"EFFECTIVE DEPTH OF ")},
              {T("LIQUID\" OF THE KOCH BULLETIN 960-1 FOR FLEXITRAY. THE LIQUID DEPTH")},
              {T("IS CALCULATED BASED ON THE CORRESPONDING LIMITS.")},
              place(rep)});
      return;
    }
  }
}

}  // namespace

template <class R>
void FLXCH10(const R& gpm, const R& v, const R& weirl_ft, const R& hw, R& ratio, R& crest, R& depth, const R& mul,
             const ChartReport& rep) {
  // The rate per weir length (gpm/ft), gpm / weirl_ft, enters the rate per weir height and the
  // crest where it is read.
  const R z = gpm / weirl_ft / hw;
  crest = 0.4 * pow(gpm / weirl_ft / 12.0, 2.0 / 3.0);
  // The ends of the chart's range of z; their derivatives count only where z is held at one.
  const double zl = 5.0 / value(hw);
  const double zu = 125.0 / value(hw);
  const int load = v < 6.0 ? -1 : (v > 40.0 ? 1 : 0);
  const int rate = z < zl ? -1 : (z > zu ? 1 : 0);
  if (load == 0 && rate == 0) {
    // Within the chart: the polynomial times the multiplier, as one statement.
    ratio = phi(v, z, mul);
  } else {
    const R p = [&]() -> R {
      if (load == 0) {
        const R z0 = rate < 0 ? R(5.0 / hw) : R(125.0 / hw);
        return phi(v, z0) + phi_z(v, z0) * (z - z0);
      }
      const R v0 = load < 0 ? 6.0 : 40.0;
      if (rate == 0) return phi(v0, z) + phi_b(v0, z) * (v - v0);
      const R z0 = rate < 0 ? R(5.0 / hw) : R(125.0 / hw);
      return phi(v0, z0) + phi_b(v0, z0) * (v - v0) + phi_z(v0, z0) * (z - z0);
    }();
    ratio = p * mul;
  }
  depth = crest + hw * ratio;
  if (load != 0 || rate != 0) chart10_message(rep, depth_code(load, rate), value(v), value(z), zl, zu);
}

template <class R>
void FLXCH10P(const R& v, const R& gpm, const R& weirl_ft, const R& hw, R& chart, R& depth) {
  const R z = gpm / weirl_ft / hw;
  chart = phi(v, z);
  depth = 0.4 * pow(gpm / weirl_ft / 12.0, 0.6666666667) + hw * chart;
}

KOLM_INSTANTIATE_ROUTINES(FLXCH3, FLXCHB, FLXCH9, FLXCH9P, FLXCHG, FLXCHHL, FLXCH10, FLXCH10P)

}  // namespace kolm::trays
