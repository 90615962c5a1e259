// The packed-segment performance chart over scripted kernels (dp = k V^2 (1 + L)), and once end
// to end over the packing engine's kernels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/packing_parameters.h"
#include "catalogue/tables_in_force.h"
#include "detailed_tray/packing_chart_fixture.h"
#include "kolm/catalogue.h"
#include "packing/packed_section_fixture.h"
#include "support/catalogue_in_place.h"
#include "support/packing_revision.h"
#include "support/readable_numbers.h"
#include "support/twin_check.h"

namespace kd = kolm::detailed_tray;
namespace kn = kolm::numeric;
using kolm::testing::ChartInputs;
using kolm::testing::ChartRun;
using kolm::testing::first_unreadable;
using kolm::testing::plain_number_or_marker;
using kolm::testing::ScriptedSegment;
using kn::RMISS;

namespace {

// The vapour load at which the scripted drop over h reaches h times the grid value, in kernel units.
double closed_form(const ScriptedSegment<double>& k, double h, double dp_per_height, double liquid) {
  return std::sqrt(h * dp_per_height / (k.k * (1.0 + liquid)));
}

// The process-wide revision a test puts in force, restored after each test.
class ChartTest : public ::testing::Test {
 private:
  kolm::testing::PackingRevisionGuard revision_;
};

using PackingChart = ChartTest;

using Change = std::function<void(ChartInputs&, ScriptedSegment<double>&)>;

// A chart of the fixture's segment after `change`, over the scripted kernels k.
ChartRun<double> chart_after(const Change& change, ScriptedSegment<double>& k) {
  ChartInputs in;
  change(in, k);
  ChartRun<double> run;
  run.run(in, k.kernels());
  return run;
}

// True when the cell (i, j) of an m x n chart has computed neighbours on both sides: at the
// levels below and above, or at the liquid loads on either side.
bool between_computed(const std::vector<double>& matrix, std::int64_t m, std::int64_t n, std::int64_t i,
                      std::int64_t j) {
  const auto computed = [&](std::int64_t a, std::int64_t b) { return matrix[a + b * n] < RMISS; };
  return (j > 0 && j + 1 < m && computed(i, j - 1) && computed(i, j + 1)) ||
         (i > 0 && i + 1 < n && computed(i - 1, j) && computed(i + 1, j));
}

}  // namespace

// Every cell equals the closed-form vapour load, or stays missing beyond flood; any load factor.
TEST_F(PackingChart, CellsFollowTheClosedFormAndStopAtFlood) {
  struct Case {
    std::string name;
    double factor;    // RMISS: not given
    double scale;     // chart units per kernel unit of the flows
    int even;
  };
  const std::vector<Case> cases = {
      {"no load factor, even grids", RMISS, 1.0, 1},
      {"geometric grids", RMISS, 1.0, 0},
      {"load factor 2", 2.0, 0.5, 1},
      {"load factor 0.01", 0.01, 100.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartInputs in;
    in.rin[kd::kInLoadFactor] = c.factor;
    in.iin[kd::kInEvenGrid] = c.even;
    in.rin[kd::kInLiquid] *= c.scale;
    in.rin[kd::kInVapour] *= c.scale;
    in.lLo *= c.scale;
    in.lHi *= c.scale;
    const double f = c.factor < RMISS ? c.factor : 1.0;
    ScriptedSegment<double> k;
    ChartRun<double> run;
    run.run(in, k.kernels());
    ASSERT_EQ(run.status[kd::kStatus], 0);
    int accepted = 0, beyond = 0;
    for (std::int64_t j = 0; j < in.m; ++j) {
      for (std::int64_t i = 0; i < in.n; ++i) {
        const double l = f * run.lGrid[i];
        const double v = closed_form(k, 0.5, run.dpGrid[j], l);
        const double cell = run.matrix[i + j * in.n];
        if (v <= k.flood(l)) {
          EXPECT_NEAR(cell, v / f, 1e-6 * v / f) << i << ", " << j;
          ++accepted;
        } else {
          EXPECT_EQ(cell, RMISS) << i << ", " << j;
          ++beyond;
        }
      }
    }
    EXPECT_GT(accepted, 4);
    EXPECT_GT(beyond, 0);
  }
}

TEST_F(PackingChart, Grids) {
  struct Case {
    std::string name;
    std::int64_t m, n;
    int even;
    std::vector<double> dp, l;  // empty: untouched
    bool matrix;
  };
  const std::vector<Case> cases = {
      {"even", 4, 5, 1, {100, 400, 700, 1000}, {1, 3.25, 5.5, 7.75, 10}, true},
      {"geometric", 3, 2, 0, {100, 100 * std::sqrt(10.0), 1000}, {1, 10}, true},
      {"one point each", 1, 1, 1, {100}, {1}, true},
      {"no liquid loads", 3, 0, 1, {100, 550, 1000}, {}, false},
      {"no pressure drops", 0, 2, 1, {}, {1, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartInputs in;
    in.m = c.m;
    in.n = c.n;
    in.iin[kd::kInEvenGrid] = c.even;
    ScriptedSegment<double> k;
    ChartRun<double> run;
    run.run(in, k.kernels());
    ASSERT_EQ(run.status[kd::kStatus], 0);
    for (std::size_t q = 0; q < c.dp.size(); ++q) EXPECT_NEAR(run.dpGrid[q], c.dp[q], 1e-12 * c.dp[q]);
    for (std::size_t q = 0; q < c.l.size(); ++q) EXPECT_NEAR(run.lGrid[q], c.l[q], 1e-12 * c.l[q]);
    if (c.dp.empty()) {
      EXPECT_EQ(run.dpGrid[0], -1.0);
    }
    if (c.l.empty()) {
      EXPECT_EQ(run.lGrid[0], -1.0);
    }
    EXPECT_EQ(run.matrix[0] != -1.0, c.matrix);
    EXPECT_EQ(run.limitL[0] != -1.0, c.matrix);
    // The operating point is rated with or without a chart.
    EXPECT_NEAR(run.results[kd::kResDropPerHeight], 5.0 * 16.0 * 6.0 / 0.5, 1e-9);
  }
}

TEST_F(PackingChart, StatusCodes) {
  struct Case {
    std::string name;
    Change change;
    std::int64_t status, word1, word2;
    int sizeCalls;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<Case> cases = {
      {"vapour flow missing", [](ChartInputs& in, auto&) { in.rin[kd::kInVapour] = RMISS; }, -1, 1, 0, 0},
      {"liquid flow 0", [](ChartInputs& in, auto&) { in.rin[kd::kInLiquid] = 0; }, -1, 1, 0, 0},
      {"load factor 0", [](ChartInputs& in, auto&) { in.rin[kd::kInLoadFactor] = 0; }, -1, 1, 0, 0},
      {"load factor negative", [](ChartInputs& in, auto&) { in.rin[kd::kInLoadFactor] = -1; }, -1, 1, 0, 0},
      {"vapour viscosity missing", [](ChartInputs& in, auto&) { in.rin[kd::kInMuV] = RMISS; }, -1, 0, 1, 0},
      {"equal drop ends, 3 points", [](ChartInputs& in, auto&) { in.dpHi = in.dpLo, in.m = 3; }, -2, 0, 0, 0},
      {"101 drops", [](ChartInputs& in, auto&) { in.m = 101; }, -2, 0, 0, 0},
      {"drop end missing", [](ChartInputs& in, auto&) { in.dpHi = RMISS; }, -2, 0, 0, 0},
      {"101 liquid loads", [](ChartInputs& in, auto&) { in.n = 101; }, -3, 0, 0, 0},
      {"equal liquid ends, 3 points", [](ChartInputs& in, auto&) { in.lHi = in.lLo, in.n = 3; }, -3, 0, 0, 0},
      {"equal ends, one point", [](ChartInputs& in, auto&) { in.dpHi = in.dpLo, in.m = 1; }, 0, 0, 0, 0},
      {"user method without diameter",
       [](ChartInputs& in, auto&) { in.iin[kd::kInUserDrop] = 14, in.rin[kd::kInDiameter] = RMISS; }, -4, 0, 0, 0},
      {"user method with diameter", [](ChartInputs& in, auto&) { in.iin[kd::kInUserDrop] = 14; }, -5, 0, 0, 0},
      {"sized diameter", [](ChartInputs& in, auto&) { in.rin[kd::kInDiameter] = 0; }, 0, 0, 0, 1},
      {"sized diameter 0", [](ChartInputs& in, auto& k) { in.rin[kd::kInDiameter] = 0, k.sizedDiameter = 0; }, -6, 0,
       0, 1},
      {"sized diameter not a number",
       [nan](ChartInputs& in, auto& k) { in.rin[kd::kInDiameter] = -1, k.sizedDiameter = nan; }, -6, 0, 0, 1},
      {"sized diameter missing",
       [](ChartInputs& in, auto& k) { in.rin[kd::kInDiameter] = RMISS, k.sizedDiameter = RMISS; }, -6, 0, 0, 1},
      // A packing whose model gives neither a drop nor a capacity, or a segment without height.
      {"no model", [](ChartInputs&, auto& k) { k.drop = false, k.ratio = false; }, -7, 0, 0, 0},
      {"sized, no model",
       [](ChartInputs& in, auto& k) { in.rin[kd::kInDiameter] = 0, k.drop = false, k.ratio = false; }, -7, 0, 0, 1},
      {"no drop, a capacity", [](ChartInputs&, auto& k) { k.drop = false; }, 0, 0, 0, 0},
      {"no capacity, a drop", [](ChartInputs&, auto& k) { k.ratio = false; }, 0, 0, 0, 0},
      {"height 0", [](ChartInputs& in, auto&) { in.rin[kd::kInHetp] = 0; }, -7, 0, 0, 0},
      {"height negative", [](ChartInputs& in, auto&) { in.rin[kd::kInHetp] = -0.5; }, -7, 0, 0, 0},
      {"height -inf, diameter sized to none",
       [inf](ChartInputs& in, auto& k) {
         in.rin[kd::kInHetp] = -inf, in.rin[kd::kInDiameter] = 0, k.sizedDiameter = 0;
       },
       -6, 0, 0, 1},
      // A kernel whose drop overflows gives none.
      {"drop overflows", [](ChartInputs&, auto& k) { k.k = 1e308; }, 0, 0, 0, 0},
      // A surface tension is not needed (the system limit is then missing).
      {"surface tension missing", [](ChartInputs& in, auto&) { in.rin[kd::kInSigma] = RMISS; }, 0, 0, 0, 0},
      {"surface tension +inf", [inf](ChartInputs& in, auto&) { in.rin[kd::kInSigma] = inf; }, 0, 0, 0, 0},
  };
  // Densities, viscosities and surface tensions no correlation can use are refused as missing
  // ones are; so is a vapour as dense as its liquid or denser.
  const std::pair<int, double> unusable[] = {
      {kd::kInRhoV, 800},   {kd::kInRhoV, 900},
      {kd::kInRhoL, 0},     {kd::kInRhoL, -800}, {kd::kInRhoL, nan},  {kd::kInRhoL, inf},   {kd::kInRhoV, 0},
      {kd::kInRhoV, -2},    {kd::kInRhoV, -inf}, {kd::kInMuL, 0},     {kd::kInMuL, -3e-4},  {kd::kInMuL, nan},
      {kd::kInMuV, -1e-5},  {kd::kInMuV, inf},   {kd::kInSigma, 0},   {kd::kInSigma, -0.02}, {kd::kInSigma, nan},
      {kd::kInSigma, -inf},
  };
  for (const auto& u : unusable)
    cases.push_back({"real input " + std::to_string(u.first) + " " + std::to_string(u.second),
                     [u](ChartInputs& in, auto&) { in.rin[static_cast<std::size_t>(u.first)] = u.second; }, -1, 0, 1,
                     0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSegment<double> k;
    const ChartRun<double> run = chart_after(c.change, k);
    EXPECT_EQ(run.status[kd::kStatus], c.status);
    EXPECT_EQ(run.status[kd::kStatusLoads], c.word1);
    EXPECT_EQ(run.status[kd::kStatusProperties], c.word2);
    EXPECT_EQ(k.sizeCalls, c.sizeCalls);
    EXPECT_EQ(first_unreadable(run.results.data(), run.results.size(), plain_number_or_marker), run.results.size());
    if (c.status < 0) {
      // No chart, no rating beyond the one that found the segment unrated, no flag; results from
      // position 18 on stay missing.
      EXPECT_EQ(k.rateCalls, c.status == kd::kChartNoRating ? 1 : 0);
      EXPECT_EQ(run.matrix[0], -1.0);
      for (int q = 18; q < 40; ++q) EXPECT_EQ(run.results[q], RMISS) << q;
      for (int q = 0; q < 20; ++q) EXPECT_EQ(run.flags[q], 0) << q;
    } else {
      EXPECT_EQ(first_unreadable(run.matrix.data(), run.matrix.size(), plain_number_or_marker), run.matrix.size());
      EXPECT_EQ(first_unreadable(run.limitV.data(), run.limitV.size(), plain_number_or_marker), run.limitV.size());
    }
  }
}

TEST_F(PackingChart, ResultsKnownAtAFailedSizing) {
  ChartInputs in;
  in.rin[kd::kInDiameter] = 0;
  ScriptedSegment<double> k;
  k.sizedDiameter = 0;
  ChartRun<double> run;
  run.run(in, k.kernels());
  ASSERT_EQ(run.status[kd::kStatus], kd::kChartNoDiameter);
  EXPECT_EQ(run.results[kd::kResDiameter], RMISS);
  EXPECT_EQ(run.results[kd::kResLiquid], 5.0);
  EXPECT_EQ(run.results[kd::kResVapourVolume], 2.0);
  EXPECT_EQ(run.results[kd::kResHeight], 0.5);
  EXPECT_EQ(run.results[kd::kResDrop], RMISS);
}

TEST_F(PackingChart, Flags) {
  const double ft = 0.3048;
  struct Case {
    std::string name;
    std::int64_t packType, material, vendor, dropCode;
    double bed;     // bed height in m over one stage
    int flag, value;
  };
  const std::vector<Case> cases = {
      {"random plastic above 10.01 ft", 1, 1, 999, 0, 10.01 * ft * 1.001, 1, 1},
      {"random plastic below 10.01 ft", 1, 1, 999, 0, 10.01 * ft * 0.999, 1, 0},
      {"random metal above 15.01 ft", 1, 2, 999, 0, 15.01 * ft * 1.001, 1, 2},
      {"random metal below 15.01 ft", 1, 2, 999, 0, 15.01 * ft * 0.999, 1, 0},
      {"structured plastic above 15.01 ft", 150, 1, 999, 0, 15.01 * ft * 1.001, 1, 2},
      {"structured plastic below 15.01 ft", 150, 1, 999, 0, 15.01 * ft * 0.999, 1, 0},
      {"structured metal above 20.01 ft", 150, 2, 999, 0, 20.01 * ft * 1.001, 1, 3},
      {"structured metal below 20.01 ft", 150, 2, 999, 0, 20.01 * ft * 0.999, 1, 0},
      {"drop code -1", 1, 2, 999, -1, 1, 4, 2},
      {"vendor 15, code -1", 1, 2, 15, -1, 1, 4, 3},
      {"vendor 15, code -2", 1, 2, 15, -2, 1, 4, 4},
      {"vendor 15, code -5", 1, 2, 15, -5, 1, 4, 2},
      {"code -22 is not a drop flag", 1, 2, 999, -22, 1, 4, 0},
      {"code -22", 1, 2, 999, -22, 1, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartInputs in;
    in.iin[kd::kInPackType] = c.packType;
    in.iin[kd::kInMaterial] = c.material;
    in.iin[kd::kInVendor] = c.vendor;
    in.iin[kd::kInLastStage] = in.iin[kd::kInFirstStage];
    in.rin[kd::kInHetp] = c.bed;
    ScriptedSegment<double> k;
    k.dropCode = c.dropCode;
    ChartRun<double> run;
    run.run(in, k.kernels());
    ASSERT_EQ(run.status[kd::kStatus], 0);
    EXPECT_EQ(run.flags[c.flag], c.value);
  }
}

TEST_F(PackingChart, OperatingFlagsAgainstRangesAndFlood) {
  // Operating point: 5 kg/s liquid, 4 kg/s vapour, dp/h = 5 * 16 * 6 / 0.5 = 960 Pa/m, flood at
  // 5 / 1.5: the fraction of flood is 1.2.
  struct Case {
    std::string name;
    Change change;
    std::vector<int> set;
  };
  const std::vector<Case> cases = {
      {"as given", [](auto&, auto&) {}, {0}},
      {"below flood and inside the ranges", [](auto&, auto& k) { k.cflood = 10; }, {}},
      {"drop above the range", [](ChartInputs& in, auto& k) { in.dpHi = 900, k.cflood = 10; }, {5}},
      {"drop below the range", [](ChartInputs& in, auto& k) { in.dpLo = 1000, in.dpHi = 2000, k.cflood = 10; }, {6}},
      {"liquid below the range", [](ChartInputs& in, auto& k) { in.lLo = 6, k.cflood = 10; }, {8}},
      {"flooding code", [](auto&, auto& k) { k.floodingCode = -3, k.cflood = 10; }, {3}},
      {"small liquid load", [](ChartInputs& in, auto& k) { in.rin[kd::kInLiquid] = 1e-3, k.cflood = 10; }, {2, 8}},
      {"large vapour load", [](ChartInputs& in, auto& k) { in.rin[kd::kInVapour] = 20, k.cflood = 100; }, {5, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSegment<double> k;
    const ChartRun<double> run = chart_after(c.change, k);
    ASSERT_EQ(run.status[kd::kStatus], 0);
    std::vector<int> set;
    for (int q = 0; q < 20; ++q) {
      if (q != 1 && run.flags[q] != 0) set.push_back(q);
    }
    EXPECT_EQ(set, c.set);
  }
}

// The limit line by its four abscissa cases: x from the smallest accepted liquid load, y on the
// capped system-limit line, both in chart units.
TEST_F(PackingChart, SystemLimitLine) {
  struct Case {
    std::string name;
    double lLo, lHi, k, cflood, factor;
    int midIndex;  // -1: one even run
  };
  const std::vector<Case> cases = {
      {"short line below the limit", 0.002, 0.008, 5, 5, 1, -1},
      {"below the limit across L1", 0.005, 0.05, 5, 5, 1, 10},
      {"below the limit beyond L1", 1, 10, 5, 5, 1, -1},
      {"short line at the limit", 0.002, 0.008, 0.5, 40, 1, -1},
      {"at the limit, line ends at its zero", 1000, 3000, 0.001, 1e4, 1, -1},
      {"at the limit across L1", 0.005, 0.05, 0.5, 40, 1, 10},
      {"load factor 2", 0.005, 0.05, 5, 5, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartInputs in;
    in.lLo = c.lLo;
    in.lHi = c.lHi;
    in.rin[kd::kInLoadFactor] = c.factor;
    in.rin[kd::kInLiquid] /= c.factor;
    in.rin[kd::kInVapour] /= c.factor;
    ScriptedSegment<double> k;
    k.k = c.k;
    k.cflood = c.cflood;
    ChartRun<double> run;
    run.run(in, k.kernels());
    ASSERT_EQ(run.status[kd::kStatus], 0);
    // Accepted loads, in kernel units.
    double lmin = 1e300, lmax = 0, vmax = 0;
    for (std::int64_t j = 0; j < in.m; ++j) {
      for (std::int64_t i = 0; i < in.n; ++i) {
        if (run.matrix[i + j * in.n] == RMISS) continue;
        lmin = std::fmin(lmin, c.factor * run.lGrid[i]);
        lmax = std::fmax(lmax, c.factor * run.lGrid[i]);
        vmax = std::fmax(vmax, c.factor * run.matrix[i + j * in.n]);
      }
    }
    const double rho_l = 800, rho_v = 2, drho = 798, area = 0.7853981635 * 1.5 * 1.5;
    const double s = std::sqrt(drho / rho_v);
    const double a = area * rho_v * s * 0.445 * (1 - 1 / (1.4 * s + 1)) * std::pow(20 / drho, 0.25);
    const double b = 0.14 * rho_v * s / rho_l;
    const double l1 = 9.99999999995449e-6 * a / b;
    const double top = std::fmin(c.factor * c.lHi, 2 * lmax);
    const double hi = vmax >= 0.99999 * a && top >= l1 && a - top * b < 0 ? a / b : top;
    const double mid = c.midIndex < 0 ? hi : l1;
    EXPECT_NEAR(run.limitL[0], lmin / c.factor, 1e-12 * lmin);
    EXPECT_NEAR(run.limitL[20], hi / c.factor, 1e-9 * hi);
    if (c.midIndex >= 0) {
      EXPECT_NEAR(run.limitL[c.midIndex], mid / c.factor, 1e-9 * mid);
    }
    for (int q = 0; q < 21; ++q) {
      const double x = c.factor * run.limitL[q];
      EXPECT_NEAR(run.limitV[q], std::fmin(a - b * x, 0.99999 * a) / c.factor, 1e-9 * a) << q;
    }
  }
}

TEST_F(PackingChart, FewerThanTwoAcceptedPointsLeaveNoLimitLine) {
  ChartInputs in;
  in.m = 1;
  in.n = 1;
  ScriptedSegment<double> k;
  ChartRun<double> run;
  run.run(in, k.kernels());
  ASSERT_EQ(run.status[kd::kStatus], 0);
  ASSERT_NE(run.matrix[0], RMISS);
  for (int q = 0; q < 21; ++q) {
    EXPECT_EQ(run.limitL[q], RMISS);
    EXPECT_EQ(run.limitV[q], RMISS);
  }
}

TEST_F(PackingChart, SmallestLiquidLoadByPackTypeAndMaterial) {
  struct Case {
    std::int64_t packType, material;
    double u;
  };
  const std::vector<Case> cases = {{1, 1, 1.0},   {1, 2, 0.5},   {150, 2, 0.25}, {150, 1, 0.5},
                                   {200, 2, 0.1}, {509, 1, 0.2}, {908, 3, 0.1},  {901, 2, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.packType) + "/" + std::to_string(c.material));
    ChartInputs in;
    in.iin[kd::kInPackType] = c.packType;
    in.iin[kd::kInMaterial] = c.material;
    ScriptedSegment<double> k;
    ChartRun<double> run;
    run.run(in, k.kernels());
    EXPECT_NEAR(run.results[kd::kResSmallestLiquid], 0.000679098 * 800 * 0.7853981635 * 2.25 * c.u, 1e-15);
  }
}

// The largest pressure drop per height from a rating near flood, by pressure-drop method.
TEST_F(PackingChart, LargestDropPerHeight) {
  struct Case {
    std::string name;
    std::int64_t userDrop;
    double k;
    double near;  // the load factor near flood
    bool capped;
    bool inRange;
  };
  const std::vector<Case> cases = {
      {"Eckert", 10, 2, 0.98, true, true},        {"Eckert above the cap", 10, 8, 0.98, true, true},
      {"Stichlmair", 13, 8, 0.99, false, true},   {"Robbins", 18, 8, 0.98, false, true},
      {"Wallis", 19, 8, 0.99, false, true},       {"Billet-Schultes 1999", 20, 8, 0.99, true, true},
      {"Tsai", 1, 8, 0.98, true, true},           {"GPDC-85", 16, 8, 0.98, true, true},
      {"far below the range", 10, 0.01, 0.98, true, false},
      {"far above the range", 13, 100, 0.99, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartInputs in;
    in.iin[kd::kInUserDrop] = c.userDrop;
    ScriptedSegment<double> k;
    k.k = c.k;
    k.cflood = 10;
    ChartRun<double> run;
    run.run(in, k.kernels());
    ASSERT_EQ(run.status[kd::kStatus], 0);
    ASSERT_EQ(run.status[kd::kStatusDropMethod], c.userDrop);
    const double w = 10 / 1.5 / 4;  // capacity ratio at the operating point
    const double l = c.near * w * 5, v = c.near * w * 4;
    const double p = c.k * v * v * (1 + l) / 0.5;
    const double t0 = 1.4709975 * 800;
    const double expected = !c.inRange ? t0 : (c.capped ? std::fmin(p, 3268.8832) : p);
    EXPECT_NEAR(run.results[kd::kResLargestDropPerHeight], expected, 1e-9 * expected);
  }
}

TEST_F(PackingChart, FloodingPointAndItsAbsence) {
  ChartInputs in;
  ScriptedSegment<double> k;
  k.cflood = 10;
  ChartRun<double> run;
  run.run(in, k.kernels());
  ASSERT_EQ(run.status[kd::kStatus], 0);
  // Flood at 10 / 1.5 kg/s vapour: 4 kg/s is 60 % of it.
  EXPECT_NEAR(run.results[kd::kResFloodPercent], 60.0, 1e-4);
  EXPECT_NEAR(run.results[kd::kResPercentFlood], 60.0, 1e-12);
  // The capacity factor against the system limit with 10 % of the liquid load.
  const double area = 0.7853981635 * 2.25, drho = 798;
  const double cs = 4.0 / 2.0 * std::sqrt(2.0 / drho) / area;
  const double limit = 0.445 * (1 - 1 / (1.4 * std::sqrt(drho / 2.0) + 1)) * std::pow(20 / drho, 0.25) -
                       1.4 * 10 * 5.0 / 800 / 100 / area;
  EXPECT_NEAR(run.results[kd::kResSystemLimitRatio], cs / limit, 1e-12);

  ScriptedSegment<double> none;
  none.ratio = false;
  ChartRun<double> without;
  without.run(in, none.kernels());
  ASSERT_EQ(without.status[kd::kStatus], 0);
  EXPECT_EQ(without.results[kd::kResFloodPercent], 1e37);
  EXPECT_EQ(without.results[kd::kResLargestDropPerHeight], 1.4709975 * 800);
  EXPECT_EQ(without.results[kd::kResPercentFlood], RMISS);
}

// A result formed from a value the kernel or the host did not give stays missing and sets no
// flag, where the arithmetic would have made a number of the marker: the drop per height of a
// packing without a pressure-drop model (2e35 over a height of 0.5 m, beyond every range), the
// holdup scaled by a fraction of flood the kernel did not give, and the system limit without a
// surface tension.
TEST_F(PackingChart, AResultFormedFromAMissingValueStaysMissing) {
  ScriptedSegment<double> noDrop;
  noDrop.drop = false;
  const ChartRun<double> run = chart_after([](ChartInputs& in, auto&) { in.dpLo = 10, in.dpHi = 50; }, noDrop);
  ASSERT_EQ(run.status[kd::kStatus], 0);
  EXPECT_EQ(run.results[kd::kResDrop], RMISS);
  EXPECT_EQ(run.results[kd::kResDropPerHeight], RMISS);
  EXPECT_EQ(run.results[kd::kResLargestDropPerHeight], 1.4709975 * 800);
  EXPECT_EQ(run.flags[kd::kFlagAboveDropRange], 0);
  EXPECT_EQ(run.flags[kd::kFlagBelowDropRange], 0);
  EXPECT_LT(run.results[kd::kResPercentFlood], RMISS);
  for (double cell : run.matrix) EXPECT_EQ(cell, RMISS);

  // No holdup from the kernel: at 12 kg/s of vapour, beyond the Stichlmair model's flooding point,
  // its holdup is scaled by the fraction of flood, and stays missing without one.
  for (const bool fraction : {true, false}) {
    SCOPED_TRACE(fraction ? "with a fraction of flood" : "without a fraction of flood");
    ScriptedSegment<double> k;
    const ChartRun<double> scaled = chart_after(
        [fraction](ChartInputs& in, auto& k) {
          in.rin[kd::kInVapour] = 12;
          in.rin[kd::kInC1] = 32, in.rin[kd::kInC1 + 1] = 7, in.rin[kd::kInC1 + 2] = 1;
          k.ratio = fraction, k.holdup = RMISS;
        },
        k);
    ASSERT_EQ(scaled.status[kd::kStatus], 0);
    EXPECT_EQ(scaled.results[kd::kResHoldupVolume] < RMISS, fraction);
    EXPECT_EQ(first_unreadable(scaled.results.data(), scaled.results.size(), plain_number_or_marker), scaled.results.size());
  }

  // The operating point of "large vapour load" beyond the system limit, with and without a
  // surface tension.
  const auto beyond_the_limit = [](double sigma) -> Change {
    return [sigma](ChartInputs& in, auto& k) {
      in.rin[kd::kInVapour] = 20, in.rin[kd::kInSigma] = sigma;
      k.cflood = 100;
    };
  };
  ScriptedSegment<double> k;
  const ChartRun<double> with = chart_after(beyond_the_limit(0.02), k);
  const ChartRun<double> without = chart_after(beyond_the_limit(RMISS), k);
  ASSERT_EQ(with.status[kd::kStatus], 0);
  ASSERT_EQ(without.status[kd::kStatus], 0);
  EXPECT_EQ(with.flags[kd::kFlagBeyondSystemLimit], 1);
  EXPECT_EQ(without.flags[kd::kFlagBeyondSystemLimit], 0);
  EXPECT_LT(with.results[kd::kResSystemLimitRatio], RMISS);
  EXPECT_LT(with.results[kd::kResPropertyGroup], RMISS);
  EXPECT_LT(with.limitV[0], RMISS);
  EXPECT_EQ(without.results[kd::kResSystemLimitRatio], RMISS);
  EXPECT_EQ(without.results[kd::kResPropertyGroup], RMISS);
  for (int q = 0; q < 21; ++q) EXPECT_EQ(without.limitV[q], RMISS) << q;
  // Everything else as with it.
  EXPECT_EQ(without.matrix, with.matrix);
  for (const int q : {kd::kResDrop, kd::kResPercentFlood, kd::kResHoldupVolume, kd::kResFloodPercent,
                      kd::kResDropPerHeight, kd::kResLargestDropPerHeight})
    EXPECT_EQ(without.results[q], with.results[q]) << q;
}

TEST_F(PackingChart, FloodingPointWithoutARatioAtTheLastStep) {
  // No capacity ratio above the operating vapour load: the flooding search never sees one again.
  ChartInputs in;
  ScriptedSegment<double> k;
  k.cflood = 20;
  kd::SegmentKernels<double> kernels = k.kernels();
  const auto rate = kernels.rate;
  kernels.rate = [rate](const auto& g, const kd::SegmentLoads<double>& l, const double& d, double& h,
                        std::int64_t& method, kd::SegmentRating<double>& r) {
    rate(g, l, d, h, method, r);
    if (l.vapour > 4.0 + 1e-9) r.capacityRatio = RMISS;
  };
  ChartRun<double> run;
  run.run(in, kernels);
  ASSERT_EQ(run.status[kd::kStatus], 0);
  EXPECT_EQ(run.results[kd::kResFloodPercent], 1e37);
}

TEST_F(PackingChart, HoldupAndItsDefaults) {
  struct Case {
    std::string name;
    double area, voidFraction;
    std::int64_t userDrop;
    std::int64_t word10, word11;
    bool holdup;
  };
  const std::vector<Case> cases = {
      {"area missing", RMISS, 0.95, kn::IMISS, 1, 0, false},
      {"void fraction missing", 200, RMISS, kn::IMISS, 0, 1, false},
      {"both missing", RMISS, RMISS, kn::IMISS, 1, 1, false},
      {"both given: Stichlmair holdup", 200, 0.95, kn::IMISS, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartInputs in;
    in.rin[kd::kInArea] = c.area;
    in.rin[kd::kInVoid] = c.voidFraction;
    in.rin[kd::kInC1] = 32, in.rin[kd::kInC1 + 1] = 7, in.rin[kd::kInC1 + 2] = 1;
    in.iin[kd::kInUserDrop] = c.userDrop;
    in.m = in.n = 0;
    ScriptedSegment<double> k;
    k.holdup = RMISS;
    k.cflood = 10;
    ChartRun<double> run;
    run.run(in, k.kernels());
    ASSERT_EQ(run.status[kd::kStatus], 0);
    EXPECT_EQ(run.status[kd::kStatusAreaDefaulted], c.word10);
    EXPECT_EQ(run.status[kd::kStatusVoidDefaulted], c.word11);
    EXPECT_EQ(run.results[kd::kResHoldupVolume] < RMISS, c.holdup);
  }
  // A holdup from the kernel gives the holdup volume.
  ChartInputs in;
  ScriptedSegment<double> k;
  ChartRun<double> run;
  run.run(in, k.kernels());
  EXPECT_NEAR(run.results[kd::kResHoldupVolume], 0.05 * 0.7853981635 * 2.25 * 0.5, 1e-15);
}

TEST_F(PackingChart, PackType28WithSize2228UsesTheFamilyModel) {
  ChartInputs in;
  in.iin[kd::kInPackType] = 28;
  in.iin[kd::kInSize] = 2228;
  ScriptedSegment<double> k;
  ChartRun<double> run;
  run.run(in, k.kernels());
  ASSERT_EQ(run.status[kd::kStatus], 0);
  EXPECT_EQ(run.status[kd::kStatusFloodingMethod], 10);
  EXPECT_EQ(run.status[kd::kStatusDropMethod], 11);
}

// Every chart puts the packing-database revision of its integer input 14 in force for the
// process, whether it computes or fails; the chart reads its packing at that revision, and so do
// the packing calculations that follow: a retrieval, and a packed section rated by the engine
// entry without a chart.
TEST_F(PackingChart, ItsRevisionIsPutInForceForWhatFollows) {
  namespace kc = kolm::catalogue;
  // The fixture segment's packing in the latest revision and in revision 4, differing in the
  // packing factor (fixture values).
  const auto row = [](double factor) {
    kc::PackDbRow r{1, 2, 999, 114, {}};
    std::fill(std::begin(r.v), std::end(r.v), RMISS);
    r.v[kc::kColPackingFactor] = factor;
    return r;
  };
  const kc::PackDbRow latest[] = {row(100.0)}, rev4[] = {row(250.0)};
  const kc::PackingSets sets{latest, {}, {}, {}, rev4, {}};
  const kc::CatalogueTables tables{{}, &sets};
  const kolm::testing::CatalogueTablesInPlace fixture(tables);

  struct Case {
    std::int64_t host, chart;
    double vapour;
    std::int64_t status;
    double chartFactor, afterFactor;  // the packing factor the chart's kernels get, and the one after it
  };
  const std::vector<Case> cases = {
      {0, 4, 4.0, 0, 250.0, 250.0},
      {4, 0, 4.0, 0, 100.0, 100.0},
      {4, 4, 4.0, 0, 250.0, 250.0},
      {0, 4, RMISS, -1, RMISS, 250.0},  // ends before the catalogue is read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "host " << c.host << ", chart " << c.chart << ", vapour " << c.vapour);
    const kolm::testing::PackingRevisionGuard host(c.host);
    ChartInputs in;
    in.iin[kd::kInRevision] = c.chart;
    in.rin[kd::kInVapour] = c.vapour;
    ScriptedSegment<double> k;
    kd::SegmentKernels<double> kernels = k.kernels();
    double factor = RMISS;
    kernels.rate = [&factor, rate = kernels.rate](const kd::ChartSegment<double>& g, const auto& l, const double& d,
                                                  double& h, std::int64_t& method, kd::SegmentRating<double>& r) {
      factor = g.packingFactor;
      rate(g, l, d, h, method, r);
    };
    ChartRun<double> run;
    run.run(in, kernels);
    EXPECT_EQ(run.status[kd::kStatus], c.status);
    EXPECT_EQ(factor, c.chartFactor);
    std::int64_t revision = -1;
    const std::int64_t read = 0;
    KOLM_DBVER(&read, &revision);
    EXPECT_EQ(revision, c.chart);
    double pf = RMISS, area = RMISS, voidf = RMISS, c1 = RMISS, c2 = RMISS, c3 = RMISS, nominal = RMISS, cl = RMISS,
           cv = RMISS, raschig[5], wallis[9];
    std::int64_t flag = 0, status = 0;
    kc::retrieve_packing(1, 999, 2, 114,
                         {&pf, &area, &voidf, &c1, &c2, &c3, &flag, &nominal, &raschig[0], &raschig[1], &raschig[2],
                          &raschig[3], &raschig[4], &cl, &cv, wallis, &status});
    EXPECT_EQ(pf, c.afterFactor) << "a packing retrieval after the chart";
    kolm::testing::PackedSectionCase section;
    section.iptype = 1, section.ipvend = 999, section.ipmat = 2, section.ipsize = 114;
    section.pfac = RMISS;
    section.run();
    EXPECT_EQ(section.pfac, c.afterFactor) << "a packed section rated after the chart";
  }
}

// A drop that jumps by 30 % above V = 4 skips levels: no vapour load gives them, and the cell of
// such a level lies at the jump, where the level is crossed. Every other cell is the closed form.
TEST_F(PackingChart, ACellWhoseLevelTheDropJumpsAcrossHoldsTheJump) {
  ChartInputs in;
  in.m = 10;
  in.n = 10;
  ScriptedSegment<double> k;
  k.cflood = 50;
  k.jumpAt = 4;
  k.jumpFactor = 1.3;
  ChartRun<double> run;
  run.run(in, k.kernels());
  ASSERT_EQ(run.status[kd::kStatus], 0);
  int at_jump = 0;
  for (std::int64_t j = 0; j < in.m; ++j) {
    for (std::int64_t i = 0; i < in.n; ++i) {
      SCOPED_TRACE(::testing::Message() << "liquid " << run.lGrid[i] << ", level " << run.dpGrid[j]);
      const double cell = run.matrix[i + j * in.n];
      const double low = closed_form(k, 0.5, run.dpGrid[j], run.lGrid[i]);
      const double high = low / std::sqrt(k.jumpFactor);
      if (low <= k.jumpAt || high > k.jumpAt) {
        EXPECT_NEAR(cell, low <= k.jumpAt ? low : high, 1e-6 * low);
      } else if (between_computed(run.matrix, in.m, in.n, i, j)) {
        EXPECT_NEAR(cell, k.jumpAt, 1e-6 * k.jumpAt);
        ++at_jump;
      } else {
        EXPECT_EQ(cell, RMISS);
      }
    }
  }
  EXPECT_GE(at_jump, 5);
}

// The chart of a 25-mm metal Pall segment at 17.7 bar on a 50 x 50 grid, over the packing
// engine's kernels: its pressure drop jumps along a line of the load plane, and every cell with
// computed neighbours on both sides is computed. At every cell the drop crosses its level within
// 1e-6 of the cell's vapour load.
TEST_F(PackingChart, EveryCellBetweenComputedNeighboursIsComputed) {
  ChartInputs in;
  const std::pair<int, std::int64_t> codes[] = {{kd::kInPackType, 15}, {kd::kInSize, 1114}, {kd::kInMaterial, 2},
                                                {kd::kInVendor, 9}, {kd::kInLastStage, 8}};
  for (const auto& [word, code] : codes) in.iin[word] = code;
  const std::pair<int, double> reals[] = {{kd::kInDiameter, 2.7}, {kd::kInPressure, 17.74e5}, {kd::kInLiquid, 23.2},
                                          {kd::kInVapour, 28.6},  {kd::kInRhoL, 478.7},        {kd::kInRhoV, 38.0},
                                          {kd::kInMuL, 0.085e-3}, {kd::kInMuV, 0.0093e-3},     {kd::kInSigma, 0.0047},
                                          {kd::kInArea, RMISS},   {kd::kInVoid, RMISS}};
  for (const auto& [word, value] : reals) in.rin[word] = value;
  in.dpLo = 100, in.dpHi = 800, in.m = 50;
  in.lLo = 5, in.lHi = 40, in.n = 50;
  kd::KernelCells cells;
  const kd::SegmentKernels<double> engine = kd::packing_kernels<double>(cells);
  kd::ChartSegment<double> segment;  // as the chart hands it to the kernels
  kd::SegmentKernels<double> keeping = engine;
  keeping.rate = [&](const kd::ChartSegment<double>& g, const kd::SegmentLoads<double>& l, const double& d, double& h,
                     std::int64_t& method, kd::SegmentRating<double>& r) {
    engine.rate(g, l, d, h, method, r);
    segment = g;
  };
  ChartRun<double> run;
  run.run(in, keeping);
  ASSERT_EQ(run.status[kd::kStatus], 0);
  const double rho_l = 478.7, rho_v = 38.0, drho = rho_l - rho_v;
  const auto drop = [&](double l, double v) {
    const kd::SegmentLoads<double> loads{l, v, l / rho_l, v / rho_v, l / v * std::sqrt(rho_v / rho_l),
                                         v / rho_v * std::sqrt(rho_v / drho)};
    kd::SegmentRating<double> r;
    double h = 0.5;
    std::int64_t method = run.status[kd::kStatusDropMethod];
    engine.rate(segment, loads, 2.7, h, method, r);
    return r.pressureDrop;
  };
  int computed = 0;
  for (std::int64_t j = 0; j < in.m; ++j) {
    for (std::int64_t i = 0; i < in.n; ++i) {
      SCOPED_TRACE(::testing::Message() << "liquid " << i << ", level " << j);
      const double v = run.matrix[i + j * in.n];
      if (v >= RMISS) {
        EXPECT_FALSE(between_computed(run.matrix, in.m, in.n, i, j));
        continue;
      }
      ++computed;
      const double target = 0.5 * run.dpGrid[j];
      EXPECT_LE(drop(run.lGrid[i], v * (1 - 1e-6)), target * 1.001);
      EXPECT_GE(drop(run.lGrid[i], v * (1 + 1e-6)), target * 0.999);
    }
  }
  EXPECT_GT(computed, 2400);
}

TEST_F(PackingChart, AChartAfterAnotherGivesWhatItGivesAlone) {
  ChartInputs first, second;
  second.rin[kd::kInLiquid] = 7;
  second.rin[kd::kInDiameter] = 0;
  second.n = 3;
  ScriptedSegment<double> k1, k2, k3;
  ChartRun<double> alone, before, after;
  alone.run(second, k1.kernels());
  before.run(first, k2.kernels());
  after.run(second, k3.kernels());
  EXPECT_EQ(after.status, alone.status);
  EXPECT_EQ(after.results, alone.results);
  EXPECT_EQ(after.matrix, alone.matrix);
  EXPECT_EQ(after.limitV, alone.limitV);
  EXPECT_EQ(after.flags, alone.flags);
  EXPECT_EQ(after.ctl.GPDCOPT, 1);
}

TEST_F(PackingChart, KernelCallsOfASmoothChart) {
  ChartInputs in;
  in.m = 10;
  in.n = 50;
  ScriptedSegment<double> k;
  k.cflood = 50;
  ChartRun<double> run;
  run.run(in, k.kernels());
  ASSERT_EQ(run.status[kd::kStatus], 0);
  for (double cell : run.matrix) ASSERT_NE(cell, RMISS);
  EXPECT_LE(k.rateCalls, 8 * 10 * 50 + 50 + 60);
}

// Derivatives of the chart's cells and operating results along the flows, the densities and the
// range ends, at a point away from every acceptance threshold.
TEST_F(PackingChart, TwinMatches) {
  kolm::testing::TwinTolerance tol;
  tol.rtol = 1e-5;
  kolm::testing::expect_twin_matches(
      [](const auto& x) {
        using R = std::decay_t<decltype(x[0])>;
        ChartInputs in;
        in.m = 3;
        in.n = 3;
        std::vector<R> rin(in.rin.begin(), in.rin.end());
        rin[kd::kInLiquid] = x[0];
        rin[kd::kInVapour] = x[1];
        rin[kd::kInRhoV] = x[2];
        rin[kd::kInDiameter] = x[3];
        ScriptedSegment<R> k;
        k.cflood = 10;
        ChartRun<R> run;
        run.run(in, rin, k.kernels());
        std::vector<R> out(run.matrix.begin(), run.matrix.end());
        for (const int q : {5, 10, 13, 14, 15, 17, 24, 27, 28, 29, 30}) out.push_back(run.results[q]);
        for (int q = 0; q < 21; q += 5) out.push_back(run.limitV[q]);
        return out;
      },
      {{5.0, 4.0, 2.0, 1.5}, {3.0, 2.5, 3.0, 1.2}}, tol);
}

// End to end: a 25 mm metal Pall segment rated by the packing engine's own kernels; every accepted
// cell's drop is within 0.1 % of h times its grid value.
TEST_F(PackingChart, PallSegmentOverThePackingKernels) {
  ChartInputs in;
  in.iin[kd::kInPackType] = 15;
  in.iin[kd::kInSize] = 114;
  in.iin[kd::kInMaterial] = 2;
  in.iin[kd::kInVendor] = 6;
  in.rin[kd::kInArea] = RMISS;
  in.rin[kd::kInVoid] = RMISS;
  in.rin[kd::kInLiquid] = 3;
  in.rin[kd::kInVapour] = 2;
  in.dpLo = 50;
  in.dpHi = 800;
  in.lLo = 1;
  in.lHi = 12;
  in.n = 6;
  kd::KernelCells cells;
  const kd::SegmentKernels<double> engine = kd::packing_kernels<double>(cells);
  // The segment as the chart hands it to the kernels, kept for rating the cells again.
  kd::ChartSegment<double> segment;
  kd::SegmentKernels<double> keeping = engine;
  keeping.rate = [&](const kd::ChartSegment<double>& g, const kd::SegmentLoads<double>& l, const double& d,
                     double& h, std::int64_t& method, kd::SegmentRating<double>& r) {
    engine.rate(g, l, d, h, method, r);
    segment = g;
  };
  ChartRun<double> run;
  run.run(in, keeping);
  ASSERT_EQ(run.status[kd::kStatus], 0);
  EXPECT_EQ(run.status[kd::kStatusDropMethod], 10);
  const double rho_l = 800, rho_v = 2, drho = 798;
  int accepted = 0;
  for (std::int64_t j = 0; j < in.m; ++j) {
    for (std::int64_t i = 0; i < in.n; ++i) {
      const double v = run.matrix[i + j * in.n];
      if (v == RMISS) continue;
      ++accepted;
      const double l = run.lGrid[i];
      const kd::SegmentLoads<double> loads{l, v, l / rho_l, v / rho_v, l / v * std::sqrt(rho_v / rho_l),
                                           v / rho_v * std::sqrt(rho_v / drho)};
      kd::SegmentRating<double> r;
      double h = 0.5;
      std::int64_t method = 10;
      engine.rate(segment, loads, 1.5, h, method, r);
      EXPECT_NEAR(r.pressureDrop, 0.5 * run.dpGrid[j], 1e-3 * r.pressureDrop) << i << ", " << j;
    }
  }
  EXPECT_GT(accepted, 10);
}
