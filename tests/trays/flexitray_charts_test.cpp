// Flexitray chart fits: values, extrapolation, range codes and messages; the depth charts H to L
// on a fixture table and with the compiled-in chart data.
#include "trays/flexitray_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "numeric/no_value.h"
#include "support/twin_check.h"
#include "trays/flexitray_fixture.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::formed_without_value;
using kolm::numeric::no_value_nan;
using kolm::numeric::RMISS;
using kolm::testing::TrayHistory;
using kolm::testing::Fixture;
using kolm::testing::fixture;
using kolm::testing::fixture_level;
using kolm::testing::form_b;
using namespace kolm::trays;

constexpr std::int64_t kUntouched = 777;  // CHARTCODE before a call

// A control record whose chart code is the sentinel.
kolm::channel::ENGCTL fresh_ctl() {
  kolm::channel::ENGCTL e{};
  e.CHARTCODE = kUntouched;
  e.DIAGLVL = 9;  // the charts gate on the level passed, not on this one
  return e;
}

// Chart-9 fit of class 1 and its slope, from the printed coefficients.
double chart9_class1(double x) {
  return 11.49034 - 0.6941627 * x + 0.0172698 * x * x - 0.0001203161 * x * x * x - 21.99426 / x -
         918.7849 / (x * x) + 7983.914 / (x * x * x) - 18954.66 / (x * x * x * x);
}

// Chart 9 at x for a class, with no messages.
double chart9(double x, std::int64_t cls) {
  auto ctl = fresh_ctl();
  double y = 0.0;
  FLXCH9(x, cls, y, {0, 1, 1, ctl});
  return y;
}

double chart3(double drho, double ts) {
  double c = 0.0;
  auto ctl = fresh_ctl();
  FLXCH3(drho, ts, c, {0, 1, 1, ctl});
  return c;
}

// Depth chart H-L (the compiled-in data unless a table is given): depth, ratio, crest, code.
struct Depth {
  double depth, ratio, crest;
  std::int64_t code;
};
Depth chart_hl(double gpm, double v, double weirl, double hw, const FlexDepthTable& t = flex_depth_table(),
               double mul = 1.0) {
  auto ctl = fresh_ctl();
  Depth d{0, 0, 0, 0};
  FLXCHHL(gpm, v, weirl, hw, d.ratio, d.crest, d.depth, mul, {0, 1, 1, ctl}, t);
  d.code = ctl.CHARTCODE;
  return d;
}
// One chart call: its value and the code it leaves in CHARTCODE.
struct ChartCase {
  const char* what;
  std::function<double(const ChartReport&)> call;
  std::int64_t code;
  double expected;  // NAN: not checked here
};

TEST(FlexitrayCharts, ValuesAndRangeCodes) {
  const double p19 = -0.002197301 * 19 * 19 * 19 + 0.1811518 * 19 * 19 - 5.083186 * 19 + (53.91609 - 5.13);
  const auto ch3 = [](double drho, double ts) {
    return [=](const ChartReport& r) {
      double c = 0.0;
      FLXCH3(drho, ts, c, r);
      return c;
    };
  };
  const auto chb = [](double drho) {
    return [=](const ChartReport& r) {
      double c = 0.0;
      FLXCHB(drho, c, r);
      return c;
    };
  };
  const auto ch9 = [](double x, std::int64_t cls) {
    return [=](const ChartReport& r) {
      double c = 0.0;
      FLXCH9(x, cls, c, r);
      return c;
    };
  };
  const auto chg = [](double x, std::int64_t cls) {
    return [=](const ChartReport& r) {
      double c = 0.0;
      FLXCHG(x, cls, c, r);
      return c;
    };
  };
  const auto hl = [](double c, double v) {
    return [=](const ChartReport& r) {
      double gpm = c * 2.0, vv = v, ratio, crest, depth;
      FLXCHHL(gpm, vv, 2.0, 2.0, ratio, crest, depth, 1.0, r);
      return crest;
    };
  };
  const auto c10 = [](double c, double v) {
    return [=](const ChartReport& r) {
      double ratio, crest, depth;
      FLXCH10(c * 2.0, v, 2.0, 2.0, ratio, crest, depth, 1.0, r);
      return ratio;
    };
  };
  const auto cubic = [](double x) { return ((0.012840301 * x - 1.2165764) * x + 41.59557376) * x - 325.6020758; };
  const std::vector<ChartCase> cases = {
      {"chart 3 at 19: in range", ch3(19.0, 24.0), kUntouched, 448.83 * 24 / ((1.0 * p19 + 5.13) * 12)},
      {"chart 3 at 30: upper branch", ch3(30.0, 24.0), -31, 175.0},
      {"chart 3 at 30, spacing above 30", ch3(30.0, 36.0), -31, 218.75},
      {"chart 3 below 19: the value at 19", ch3(10.0, 24.0), -32, chart3(19.0, 24.0)},
      {"chart 3 below 19, spacing above 30", ch3(10.0, 36.0), -32, 448.83 * 36 / 88.7155419580286},
      {"chart B at 15.15", chb(15.15), kUntouched, cubic(15.15)},
      {"chart B at 30.2", chb(30.2), kUntouched, cubic(30.2)},
      {"chart B below 15.15: held", chb(10.0), -21, cubic(15.15)},
      {"chart B above 30.2: extrapolated", chb(33.0), -20, cubic(33.0)},
      {"chart 9 at its lower limit", ch9(5.0, 1), kUntouched, chart9_class1(5.0)},
      {"chart 9 at 50", ch9(50.0, 1), kUntouched, chart9_class1(50.0)},
      {"chart 9 above 50", ch9(60.0, 2), -23, NAN},
      {"chart 9 below, class 1", ch9(4.0, 1), -22, NAN},
      {"chart 9 below, class 3: flat", ch9(10.0, 3), -22, NAN},
      {"chart 9 class 5: no curve", ch9(20.0, 5), kUntouched, RMISS},
      {"chart 9 class 0: no curve", ch9(20.0, 0), kUntouched, RMISS},
      {"chart G class 2 at its breakpoint 10", chg(10.0, 2), kUntouched, 0.011666667 * 10 + 0.673333333},
      {"chart G class 4 at 14.5", chg(14.5, 4), kUntouched, 0.765},
      {"chart G class 1 at 35.2", chg(35.2, 1), kUntouched, 0.088235294 * 35.2 - 1.105882353},
      {"chart G class 13 as class 3", chg(20.0, 13), kUntouched, (0.001215659 * 20 + 0.004425538) * 20},
      {"chart G class 13 below class 3's limit", chg(11.0, 13), -22, (0.001215659 * 11 + 0.004425538) * 11},
      {"chart G class 4 above 49", chg(49.5, 4), -23, 0.096 * 49.5 - 1.93},
      {"chart G class 7: class-1 curve and limits", chg(3.0, 7), -22, 0.008333333 * 3 + 0.796666667},
      {"chart G class 0 above 50", chg(55.0, 0), -23, 0.146621622 * 55 - 3.161081081},
      {"chart G class 20 in class 1's range", chg(20.0, 20), kUntouched, 0.010280374 * 20 + 0.842990654},
      {"charts H-L c = 130, V = 30", hl(130.0, 30.0), -264, NAN},
      {"charts H-L c = 100, V = 30", hl(100.0, 30.0), -242, NAN},
      {"charts H-L c = 2, V = 3", hl(2.0, 3.0), -261, NAN},
      {"charts H-L c = 2, V = 10", hl(2.0, 10.0), -251, NAN},
      {"charts H-L c = 100, V = 5", hl(100.0, 5.0), -241, NAN},
      {"chart 10 V = 45, rate in range", c10(20.0, 45.0), -242, NAN},
      {"chart 10 V = 45, rate above", c10(300.0, 45.0), -264, NAN},
      {"chart 10 V = 3, rate below", c10(2.0, 3.0), -261, NAN},
      {"chart 10 V = 6, z = 5/hw: inside", c10(5.0, 6.0), kUntouched, NAN},
      {"chart 10 V = 40, z = 125/hw: inside", c10(125.0, 40.0), kUntouched, NAN},
  };
  for (const ChartCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto ctl = fresh_ctl();
    const double v = c.call({5, 1, 1, ctl});
    EXPECT_EQ(ctl.CHARTCODE, c.code);
    if (!std::isnan(c.expected)) {
      EXPECT_NEAR(v, c.expected, 1e-12 * std::fabs(c.expected));
    }
  }
}

TEST(FlexitrayCharts, DryChartExtrapolation) {
  const auto ch9 = chart9;
  // Above 50 along the tangent at 50.
  const double slope = (chart9_class1(50.0 + 1e-4) - chart9_class1(50.0 - 1e-4)) / 2e-4;
  EXPECT_NEAR(ch9(60.0, 1), chart9_class1(50.0) + 10.0 * slope, 1e-7);
  EXPECT_NEAR(ch9(70.0, 1) - ch9(60.0, 1), ch9(60.0, 1) - ch9(50.0, 1), 1e-12);
  // Below the lower limit classes 1 and 2 fall off exponentially (equal ratios at equal steps)
  // from the value at the limit; classes 3 and 4 stay at it.
  EXPECT_NEAR(ch9(3.0, 1) / ch9(4.0, 1), ch9(4.0, 1) / ch9(5.0, 1), 1e-12);
  EXPECT_NEAR(ch9(4.999999, 2), ch9(5.0, 2), 1e-5);
  EXPECT_EQ(ch9(2.0, 3), ch9(14.0, 3));
  EXPECT_EQ(ch9(10.5, 4), ch9(11.0, 4));
}

TEST(FlexitrayCharts, FormsWithoutRangeHandling) {
  // Chart 9 at 13 valves per ft2: 13 ft3/s of vapour at 0.0735 lb/ft3 over 3 ft2 is 39 valves at
  // 20 CFM each. Chart 9's fit, but for class 2's slope term -0.5734388, read beyond the chart's
  // range as it stands.
  struct Case9 {
    const char* what;
    std::int64_t cls;
    double q, rhov, area, x, dry;
  };
  const Case9 cases9[] = {
      {"class 1", 1, 13.0, 0.0735, 3.0, 20.0, chart9_class1(20.0)},
      {"class 1 above 50: no tangent", 1, 39.0, 0.0735, 3.0, 60.0, chart9_class1(60.0)},
      {"class 2: its own slope term", 2, 13.0, 0.0735, 3.0, 20.0, chart9(20.0, 2) + (0.573438823223114 - 0.5734388) * 20.0},
      {"class 3 at four times the density", 3, 13.0, 0.294, 3.0, 40.0, chart9(40.0, 3)},
      {"class 5: no curve", 5, 13.0, 0.0735, 3.0, 20.0, RMISS},
  };
  for (const Case9& c : cases9) {
    SCOPED_TRACE(c.what);
    double n = 0.0, x = 0.0, dry = 0.0;
    FLXCH9P(c.cls, c.q, c.rhov, c.area, n, x, dry);
    EXPECT_EQ(n, 13.0 * c.area);
    EXPECT_NEAR(x, c.x, 1e-13 * c.x);
    EXPECT_NEAR(dry, c.dry, 1e-13 * std::fabs(c.dry));
  }

  // Chart 10 without range or multiplier: the polynomial at V and z = (gpm / weir length) / hw,
  // and the depth with the crest 0.4 (gpm per ft / 12)^0.6666666667.
  const auto phi10 = [](double v, double z) {
    return 0.4462273 - 0.0010553 * v - 0.0001934244 * v * v + z * (0.004882637 + 0.0001411971 * v - 5.407235e-06 * v * v) +
           z * z * (-9.110325e-05 + 2.966302e-06 * v - 3.708891e-08 * v * v);
  };
  struct Case10 {
    double v, gpm, weirl, hw;
  };
  for (const Case10& c : {Case10{20.0, 80.0, 2.0, 2.0}, Case10{50.0, 300.0, 2.0, 1.5}, Case10{3.0, 4.0, 2.0, 2.5}}) {
    SCOPED_TRACE("V = " + std::to_string(c.v));
    double chart = 0.0, depth = 0.0;
    FLXCH10P(c.v, c.gpm, c.weirl, c.hw, chart, depth);
    const double want = phi10(c.v, c.gpm / c.weirl / c.hw);
    EXPECT_NEAR(chart, want, 1e-14 * std::fabs(want));
    EXPECT_DOUBLE_EQ(depth, 0.4 * std::pow(c.gpm / c.weirl / 12.0, 0.6666666667) + c.hw * want);
  }
}

TEST(FlexitrayCharts, MessagesAboveLevelFive) {
  TrayHistory h;
  const auto pad = TrayHistory::padded;
  auto ctl = h.engctl(9);
  double c = 0.0;
  FLXCH3(31.5, 24.0, c, {5, 3, 12, ctl});
  EXPECT_TRUE(h.lines().empty()) << "level 5 writes nothing";
  EXPECT_EQ(ctl.CHARTCODE, -31);
  FLXCH3(31.5, 24.0, c, {6, 3, 12, ctl});
  EXPECT_EQ(h.lines(), (std::vector<std::string>{
                           pad(""),
                           pad("      THE DENSITY DIFFERENCE BETWEEN LIQUID AND VAPOR (   31.5000) IS ABOVE"),
                           pad("      THE UPPER LIMIT (30.0 LB/CUFT) IN CHART 3 \"DOWNCOMER SIZING\" OF"),
                           pad("      THE KOCH BULLETIN 960-1 FOR FLEXITRAY. EXTRAPOLATION IS USED."),
                           pad("      (\"TRAY-RATE\" SECTION:      3  TRAY NO.:     12)"),
                       }));
  h.clear();
  double gpm = 260.0, v = 30.0, ratio, crest, depth;
  FLXCHHL(gpm, v, 2.0, 2.0, ratio, crest, depth, 1.0, {6, 3, 12, ctl});
  EXPECT_EQ(h.lines(), (std::vector<std::string>{
                           pad(""),
                           pad("      CFM PER VALVE (   30.0000) IS ABOVE THE UPPER LIMIT (   27.0314) "),
                           pad("      AND LIQUID FLOW RATE PER WEIR LENGTH (  130.0000 GPM/FT) IS ABOVE THE"),
                           pad("      UPPER LIMIT (  125.0000 GPM/FT) IN CHARTS H TO L \"EFFECTIVE DEPTH OF "),
                           pad("      LIQUID\" OF THE KOCH BULLETIN 960-1 FOR FLEXITRAY. EXTRAPOLATION IS USED."),
                           pad("      (\"TRAY-RATE\" SECTION:      3  TRAY NO.:     12)"),
                       }));
  h.clear();
  FLXCH10(300.0, 20.0, 2.0, 2.0, ratio, crest, depth, 1.0, {6, 3, 12, ctl});
  EXPECT_EQ(h.lines(), (std::vector<std::string>{
                           pad(""),
                           pad("      LIQUID FLOW RATE PER WEIR LENGTH (   75.0000) IS ABOVE THE UPPER LIMIT"),
                           pad("      (   62.5000 GPM/FT) IN CHART 10 \"EFFECTIVE DEPTH OF LIQUID\" OF"),
                           pad("      THE KOCH BULLETIN 960-1 FOR FLEXITRAY. THE LIQUID DEPTH IS CALCULATED"),
                           pad("      BASED ON THE UPPER LIMIT."),
                           pad("      (\"TRAY-RATE\" SECTION:      3  TRAY NO.:     12)"),
                           pad("      TRY TO INCREASE THE WEIR LENGTH OR COLUMN DIAMETER."),
                       }));
  h.clear();
  FLXCHG(3.0, 1, c, {6, 3, 12, ctl});
  EXPECT_EQ(h.lines(), (std::vector<std::string>{
                           pad(""),
                           pad("      CFM PER VALVE (    3.0000) IS BELOW THE LOWER LIMIT (    4.0000)"),
                           pad("      IN CHART G \"DRY TRAY PRESSURE DROP\" OF THE KOCH BULLETIN 960-1 FOR "),
                           pad("      FLEXITRAY. EXTRAPOLATION IS USED."),
                           pad("      (\"TRAY-RATE\" SECTION:      3  TRAY NO.:     12)"),
                           pad("      TRY TO REDUCE THE VALVES OR COLUMN DIAMETER."),
                       }));
}

TEST(FlexitrayDepthChart, BracketsOnAFixture) {
  const Fixture f = fixture();
  const FlexDepthTable t = f.table();
  const double v = 20.0;
  // c exactly on curve 4 (50 gal/min per ft), weir height on curve 2 (1.5 in).
  EXPECT_NEAR(chart_hl(100.0, v, 2.0, 1.5, t).depth, form_b(4, 2, v), 1e-12);
  // Half way between curves 6 and 7 (20 and 10) and between weir heights 1 and 1.5.
  const double b1 = 0.5 * (form_b(6, 1, v) + form_b(7, 1, v)), b2 = 0.5 * (form_b(6, 2, v) + form_b(7, 2, v));
  EXPECT_NEAR(chart_hl(30.0, v, 2.0, 1.25, t).depth, 0.5 * (b1 + b2), 1e-12);
  // Above 125 and above 3 in: the brackets extrapolate from curves 1-2 and heights 4-5.
  const double e1 = form_b(1, 4, v) + (form_b(2, 4, v) - form_b(1, 4, v)) * (150.0 - 125.0) / (100.0 - 125.0);
  const double e2 = form_b(1, 5, v) + (form_b(2, 5, v) - form_b(1, 5, v)) * (150.0 - 125.0) / (100.0 - 125.0);
  EXPECT_NEAR(chart_hl(300.0, v, 2.0, 3.5, t).depth, e1 + (3.5 - 2.5) * (e2 - e1) / 0.5, 1e-12);
  // Below 5 gal/min per ft the last curve scales with c / 5.
  EXPECT_NEAR(chart_hl(5.0, v, 2.0, 2.0, t).depth, form_b(8, 3, v) * 2.5 / 5.0, 1e-12);
  // The multiplier scales the depth; crest and ratio follow.
  const Depth d = chart_hl(100.0, v, 2.0, 1.5, t, 1.3);
  EXPECT_NEAR(d.depth, 1.3 * form_b(4, 2, v), 1e-12);
  EXPECT_DOUBLE_EQ(d.crest, 0.4 * std::pow(50.0 / 12.0, 2.0 / 3.0));
  EXPECT_DOUBLE_EQ(d.ratio, std::fmax(d.depth - d.crest, 0.0) / 1.5);
  // The limit line of bracket (6, 1): below it with c < 35 sets -243; without a row no test.
  EXPECT_EQ(chart_hl(30.0, v, 2.0, 1.25, t).code, -243);
  EXPECT_EQ(chart_hl(30.0, v, 2.0, 2.25, t).code, kUntouched);
}

TEST(FlexitrayDepthChart, RepairAboveFortyKeepsDepthRisingWithRate) {
  const Fixture f = fixture();
  const FlexDepthTable t = f.table();
  const auto sweep_rises = [&](double v) {
    double prev = -1.0;
    for (double c = 6.0; c <= 124.0; c += 2.0) {
      const double d = chart_hl(2.0 * c, v, 2.0, 2.2, t).depth;
      if (d < prev - 1e-12) return false;
      prev = d;
    }
    return true;
  };
  EXPECT_FALSE(sweep_rises(30.0)) << "the fixture's curve 5 dips below curve 6";
  EXPECT_TRUE(sweep_rises(45.0));
  // Above 40 curve 5 takes curve 6's value.
  EXPECT_NEAR(chart_hl(70.0, 45.0, 2.0, 1.0, t).depth, form_b(6, 1, 45.0), 1e-12);
}

TEST(FlexitrayDepthChart, NegativeInputsClampedAndWrittenBack) {
  const Fixture f = fixture();
  auto ctl = fresh_ctl();
  double gpm = -4.0, v = -1.0, ratio, crest, depth;
  FLXCHHL(gpm, v, 2.0, 2.0, ratio, crest, depth, 1.0, {0, 1, 1, ctl}, f.table());
  EXPECT_EQ(gpm, 0.0);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(depth, 0.0);
  EXPECT_EQ(crest, 0.0);
  EXPECT_EQ(ctl.CHARTCODE, -261);
}

TEST(FlexitrayDepthChart, CompiledInDataLacksMostCurves) {
  // Curves 5 and 6 are not in the compiled-in data: no depth, no ratio, the crest all the same;
  // the rate and load codes are still set, the limit line is not tested.
  const Depth in_range = chart_hl(60.0, 15.0, 2.0, 2.0);
  EXPECT_EQ(in_range.depth, RMISS);
  EXPECT_EQ(in_range.ratio, RMISS);
  EXPECT_DOUBLE_EQ(in_range.crest, 0.4 * std::pow(30.0 / 12.0, 2.0 / 3.0));
  EXPECT_EQ(in_range.code, kUntouched);
  EXPECT_EQ(chart_hl(60.0, 30.0, 2.0, 2.0).code, -242);
  EXPECT_EQ(chart_hl(300.0, 15.0, 2.0, 2.0).code, -252);
  // The printed rows of the compiled-in data, key first.
  const FlexDepthTable& t = flex_depth_table();
  ASSERT_EQ(t.form_a.size(), 1u);
  EXPECT_EQ(t.form_a[0].r, 1);
  EXPECT_EQ(t.form_a[0].h, 1);
  ASSERT_EQ(t.form_b.size(), 2u);
  EXPECT_EQ(t.form_b[1].r, 4);
  EXPECT_EQ(t.form_b[1].h, 2);
  ASSERT_EQ(t.thresholds.size(), 8u);
  for (std::size_t r = 0; r < 8; ++r) EXPECT_EQ(t.thresholds[r].r, static_cast<int>(r + 1));
  ASSERT_EQ(t.limit.size(), 1u);
}

// A chart read at a value without one (formed from a missing input) takes the branch the marker
// takes, above every range: chart 3 the velocity of the spacing alone, chart 9 the tangent and the
// depth charts the far end of their curves, where the logistic term has underflowed (the depth a
// load beyond the chart gives, 0). What a branch forms from the value has none. No range code or
// warning is left for a value that lies nowhere on its chart.
TEST(FlexitrayCharts, AValueWithoutOneTakesTheMarkersBranch) {
  const double none = no_value_nan();
  const Fixture f = fixture();
  const FlexDepthTable t = f.table();
  const double far_beyond = chart_hl(100.0, 1e6, 2.0, 2.0, t).depth;
  ASSERT_EQ(far_beyond, 0.0);
  struct Case {
    const char* what;
    std::function<double(const ChartReport&)> call;
    double expected;  // NAN: without a value, formed from the input's
  };
  // Each chart's value (chart 10's depth) at its inputs.
  using Report = const ChartReport&;
  const auto ch3 = [](double drho, double ts) { return [=](Report r) { double c; FLXCH3(drho, ts, c, r); return c; }; };
  const auto chb = [](double drho) { return [=](Report r) { double c; FLXCHB(drho, c, r); return c; }; };
  const auto ch9 = [](double x, std::int64_t k) { return [=](Report r) { double c; FLXCH9(x, k, c, r); return c; }; };
  const auto chg = [](double x, std::int64_t k) { return [=](Report r) { double c; FLXCHG(x, k, c, r); return c; }; };
  const auto hl = [&t](double gpm, double v) {
    return [=, &t](Report r) {
      double g = gpm, vv = v, ratio, crest, depth;
      FLXCHHL(g, vv, 2.0, 2.0, ratio, crest, depth, 1.0, r, t);
      return depth;
    };
  };
  const auto c10 = [](double gpm, double v) {
    return [=](Report r) {
      double ratio, crest, depth;
      FLXCH10(gpm, v, 2.0, 2.0, ratio, crest, depth, 1.0, r);
      return depth;
    };
  };
  const std::vector<Case> cases = {
      {"chart 3, spacing 24 in", ch3(none, 24.0), 175.0},
      {"chart 3, spacing 36 in", ch3(none, 36.0), 218.75},
      {"chart B", chb(none), NAN},
      {"chart 9, class 1", ch9(none, 1), NAN},
      {"chart 9, class 4", ch9(none, 4), NAN},
      {"chart G, class 4", chg(none, 4), NAN},
      {"charts H-L, load: the depth of a load far beyond the chart", hl(100.0, none), far_beyond},
      {"charts H-L, rate", hl(none, 20.0), NAN},
      {"chart 10, load", c10(40.0, none), NAN},
  };
  kolm::testing::TrayHistory history;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto ctl = fresh_ctl();
    ctl.DIAGOBJ = history.engctl().DIAGOBJ;
    const double v = c.call({9, 1, 1, ctl});
    EXPECT_EQ(ctl.CHARTCODE, kUntouched);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(formed_without_value(v)) << v;
    } else {
      EXPECT_EQ(v, c.expected);
    }
  }
  EXPECT_TRUE(history.lines().empty());
}

// ---- Twins --------------------------------------------------------------------------------------
TEST(FlexitrayChartTwins, MatchDifferences) {
  using kolm::testing::expect_twin_matches;
  auto ctl = fresh_ctl();
  const auto rep = [&ctl] { return ChartReport{0, 1, 1, ctl}; };
  expect_twin_matches(
      [&](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R c3, cb;
        FLXCH3(in[0], in[1], c3, rep());
        FLXCHB(in[0], cb, rep());
        return std::vector<R>{c3, cb};
      },
      {{22.0, 24.0}, {25.0, 33.0}, {12.0, 20.0}, {34.0, 18.0}, {31.0, 40.0}});
  for (std::int64_t cls : {1, 2, 3, 4})
    expect_twin_matches(
        [&](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          R y;
          FLXCH9(in[0], cls, y, rep());
          return std::vector<R>{y};
        },
        {{20.0}, {3.0}, {60.0}, {45.0}});
  for (std::int64_t cls : {1, 2, 3, 4, 5, 14})
    expect_twin_matches(
        [&](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          R y;
          FLXCHG(in[0], cls, y, rep());
          return std::vector<R>{y};
        },
        {{8.0}, {16.0}, {23.0}, {30.0}, {40.0}, {48.0}});
  expect_twin_matches(
      [&](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R ratio, crest, depth;
        FLXCH10(in[0], in[1], in[2], in[3], ratio, crest, depth, in[4], rep());
        return std::vector<R>{ratio, crest, depth};
      },
      {{80.0, 20.0, 2.0, 2.0, 1.1}, {5.0, 20.0, 2.0, 2.0, 1.0}, {600.0, 3.0, 2.0, 2.0, 1.0},
       {80.0, 50.0, 2.0, 1.5, 0.9}, {600.0, 50.0, 2.0, 2.0, 1.0}});
  for (std::int64_t cls : {1, 2, 3, 4})
    expect_twin_matches(
        [&](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          R n, x, dry;
          FLXCH9P(cls, in[0], in[1], in[2], n, x, dry);
          return std::vector<R>{n, x, dry};
        },
        {{13.0, 0.0735, 3.0}, {6.0, 0.2, 1.1}, {2.0, 0.05, 4.0}});
  expect_twin_matches(
      [&](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R chart, depth;
        FLXCH10P(in[0], in[1], in[2], in[3], chart, depth);
        return std::vector<R>{chart, depth};
      },
      {{20.0, 80.0, 2.0, 2.0}, {50.0, 300.0, 2.0, 1.5}, {3.0, 4.0, 2.0, 2.5}});
  const Fixture f = fixture();
  const FlexDepthTable t = f.table();
  expect_twin_matches(
      [&](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R gpm = in[0], v = in[1], ratio, crest, depth;
        FLXCHHL(gpm, v, in[2], in[3], ratio, crest, depth, in[4], rep(), t);
        return std::vector<R>{ratio, crest, depth};
      },
      {{90.0, 20.0, 2.0, 1.3, 1.0}, {130.0, 45.0, 2.0, 2.2, 1.1}, {6.0, 30.0, 2.0, 2.7, 1.0},
       {300.0, 10.0, 2.0, 3.3, 1.0}, {140.0, 60.0, 2.0, 1.8, 1.0}});
}

TEST(FlexitrayChartTwins, ClampAtZeroHalvesTheDerivative) {
  const Fixture f = fixture();
  const kolm::testing::ActiveDirections dirs(1);
  auto ctl = fresh_ctl();
  Dual gpm = 0.0, v = -2.0, ratio, crest, depth;
  gpm.d[0] = 1.0;
  v.d[0] = 1.0;
  FLXCHHL(gpm, v, Dual(2.0), Dual(2.0), ratio, crest, depth, Dual(1.0), {0, 1, 1, ctl}, f.table());
  EXPECT_EQ(gpm.d[0], 0.5);
  EXPECT_EQ(v.v, 0.0);
  EXPECT_EQ(v.d[0], 0.0);
  EXPECT_EQ(crest.d[0], 0.0);
}

TEST(FlexitrayChartTwins, Chart10LimitsMoveWithWeirHeight) {
  // Below z = 5/hw the expansion point 5/hw carries the weir height's derivative: the depth's
  // derivative in hw is that of the whole expression, checked against a difference.
  const double gpm = 4.0, v = 20.0, wl = 2.0, hw = 2.0;
  const auto depth_of = [&](double h) {
    auto ctl = fresh_ctl();
    double ratio, crest, depth;
    FLXCH10(gpm, v, wl, h, ratio, crest, depth, 1.0, {0, 1, 1, ctl});
    return ratio;
  };
  const kolm::testing::ActiveDirections dirs(1);
  auto ctl = fresh_ctl();
  Dual h = hw, ratio, crest, depth;
  h.d[0] = 1.0;
  FLXCH10(Dual(gpm), Dual(v), Dual(wl), h, ratio, crest, depth, Dual(1.0), {0, 1, 1, ctl});
  EXPECT_EQ(ctl.CHARTCODE, -251);
  const double fd = (depth_of(hw + 1e-6) - depth_of(hw - 1e-6)) / 2e-6;
  EXPECT_NEAR(ratio.d[0], fd, 1e-6 * std::fabs(fd));
  EXPECT_NE(ratio.d[0], 0.0);
}

}  // namespace

namespace {

// The derivative a chart passes at its switch points, along one unit direction on its input.
TEST(FlexitrayChartTwins, DerivativesAtSwitchPoints) {
  const kolm::testing::ActiveDirections dirs(1);
  auto ctl = fresh_ctl();
  const ChartReport rep{0, 1, 1, ctl};
  const auto seeded = [](double v) {
    Dual x = v;
    x.d[0] = 1.0;
    return x;
  };
  Dual y;
  // Chart G takes the lower piece at a breakpoint.
  FLXCHG(seeded(10.0), 2, y, rep);
  EXPECT_EQ(y.d[0], 0.011666667);
  FLXCHG(seeded(14.5), 4, y, rep);
  EXPECT_EQ(y.d[0], 0.0);
  // Chart 3 at a density difference of 30 and below 19: no density derivative.
  FLXCH3(seeded(30.0), Dual(24.0), y, rep);
  EXPECT_EQ(y.d[0], 0.0);
  FLXCH3(seeded(12.0), Dual(24.0), y, rep);
  EXPECT_EQ(y.d[0], 0.0);
  // Chart B at 15.15 keeps the cubic's slope; below it none.
  FLXCHB(seeded(15.15), y, rep);
  EXPECT_NEAR(y.d[0], (3 * 0.012840301) * 15.15 * 15.15 - (2 * 1.2165764) * 15.15 + 41.59557376, 1e-10);
  FLXCHB(seeded(15.0), y, rep);
  EXPECT_EQ(y.d[0], 0.0);
  // Chart 9 below the lower limit: classes 3 and 4 flat, classes 1 and 2 proportional to the value.
  FLXCH9(seeded(10.0), 4, y, rep);
  EXPECT_EQ(y.d[0], 0.0);
  FLXCH9(seeded(4.0), 1, y, rep);
  const double y5 = chart9_class1(5.0);
  const double s5 = (chart9_class1(5.0 + 1e-6) - chart9_class1(5.0 - 1e-6)) / 2e-6;
  EXPECT_NEAR(y.d[0], y.v * s5 / y5, 1e-6 * std::fabs(y.d[0]));
}

}  // namespace
