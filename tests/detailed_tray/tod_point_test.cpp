// The single-point tray calculation: a one-pass sieve tray against values formed from the
// correlations on their own, the edge cases of the codes, no value carried between trays, the
// mended faults, and the twin (generic check, rules at non-smooth points, stack).
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_point_fixture.h"
#include "detailed_tray/tod_point_steps.h"
#include "numeric/no_value.h"
#include "support/twin_check.h"

namespace dt = kolm::detailed_tray;
namespace kn = kolm::numeric;
namespace ti = kolm::detailed_tray::tod_int;
namespace tr = kolm::detailed_tray::tod_real;
namespace to = kolm::detailed_tray::tod_out;
namespace tc = kolm::detailed_tray::tod_check;
using kn::Dual;
using kn::IMISS;
using kn::RMISS;
using kolm::testing::sieve_tray;
using kolm::testing::TodTray;
using kolm::testing::tray_of;

namespace {

constexpr double kPi = 3.141592653589793;

void expect_near_rel(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

// The weir factor of the Francis crest: the root of 485 t^1.5 = G on [1, 1.95] by bisection.
double weir_factor(double r, double g) {
  const auto res = [&](double x) {
    const double t = ((std::sqrt(1.0 - r * r / (x * x * x)) - std::sqrt(1.0 - r * r)) / r) / x;
    return 485.0 * std::pow(t, 1.5) - g;
  };
  double a = 1.0, b = 1.95;
  if (res(a) * res(b) > 0.0) {
    return 1.0136 * std::pow(r, -0.023236) - 0.20554 * std::exp(0.12827 * r) * std::pow(g, 1.1366) +
           0.22349 * std::exp(0.044403 * r * r) * std::pow(g, 1.1368);
  }
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (a + b);
    (res(a) * res(m) <= 0.0 ? b : a) = m;
  }
  return 0.5 * (a + b);
}

}  // namespace

TEST(TodPoint, OnePassSieveTrayAgainstTheCorrelationsTakenOnTheirOwn) {
  // Geometry and traffic of the fixture.
  const double D = 1.5, ts = 0.6, w = 0.2, hw = 0.05, clr = 0.038, dh = 0.0127, af = 0.10, tdeck = 0.002;
  const double rl = 800.0, rv = 3.0, sigma = 0.02, L = 5.0, V = 4.0, sf = 1.0;
  const double R = D / 2.0;
  const double theta = std::acos((R - w) / R);
  const double seg = (2.0 * theta - std::sin(2.0 * theta)) * D * D / 8.0;
  const double chord = 2.0 * R * std::sin(theta);
  const double area = kPi * D * D / 4.0;
  const double active = area - 2.0 * seg, net = area - seg;
  const double ql = L / rl, qv = V / rv;
  const double drho = std::fmax(rl - rv, 0.05 * rl);
  const double fp = L / V * std::sqrt(rv / rl);

  // Flooding by the C_SB fits on the net area.
  struct FloodRow {
    std::int64_t method;
    double a;
  };
  const double tsi = 39.37 * ts;
  const double c72 = std::log(fp / 1.3165) / -0.31952;
  const FloodRow floods[] = {
      {1, (-0.00667 * std::log(fp) + 0.0192) * std::exp((-0.434 * fp + 1.466) * ts)},
      {2, 0.0304 * ts + 0.0153 + (0.0744 * ts + 0.0117) * std::log10(1.0 / fp)},
      {10, 0.3048 * 0.024837 * std::exp(0.33586 * std::pow(fp, -0.049623) * std::pow(tsi, 0.48029)) *
               std::pow(fp, -0.63132) * std::exp(-0.0094263 * c72 * c72)},
  };
  for (const FloodRow& f : floods) {
    SCOPED_TRACE(f.method);
    TodTray t = sieve_tray();
    t.in[ti::kFloodMethod] = f.method;
    t.in[ti::kStaticHead] = 1;
    EXPECT_EQ(t.rate(), f.method);
    const double csb = std::fmax(f.a, 0.001) * (std::pow(sigma / 0.02, 0.2) * sf * std::fmin(5.0 * af + 0.5, 1.0));
    const double c = qv / net * std::sqrt(rv / (rl - rv));
    expect_near_rel(t.out[to::kFloodPercent], 100.0 * c / csb, "percent of flood");
    expect_near_rel(t.out[to::kCapacityRatio], csb / c, "capacity ratio");
  }

  TodTray t = sieve_tray();
  t.in[ti::kStaticHead] = 1;
  t.rate();
  // Areas, lengths and flow factors.
  expect_near_rel(t.out[to::kActiveArea], active, "active area");
  expect_near_rel(t.out[to::kNetArea], net, "net area");
  expect_near_rel(t.out[to::kWeirLength], chord, "weir length");
  expect_near_rel(t.out[to::kFlowPath], D - 2.0 * w, "flow path");
  expect_near_rel(t.out[to::kFFactorNet], qv / net * std::sqrt(rv), "F-factor on the net area");
  expect_near_rel(t.out[to::kFFactorActive], qv / active * std::sqrt(rv), "F-factor on the active area");
  expect_near_rel(t.out[to::kCapacityNet], qv / net * std::sqrt(rv / drho), "capacity factor on the net area");
  expect_near_rel(t.out[to::kFlowParameter], fp, "flow parameter");
  EXPECT_EQ(t.out[to::kHoleCount], std::round(active * af / (kPi * dh * dh / 4.0)));

  // Pressure drop (froth or spray regime) and backup.
  const double r = std::fmax(tdeck / dh, 0.1);
  const double c0 = 0.71974 * af + 0.21084 - 16.446 * std::pow(r, 6.1599) * std::exp(-6.5445 * std::pow(r, 2.0386)) +
                    0.58713 * std::pow(r, 0.19238);
  const double uh = V / rv / (af * active) / 0.3048;
  const double dry = 0.186 / (c0 * c0) * (rv / rl) * uh * uh * 25.4;
  const double qw = ql * 15850.22804 / (chord / 0.0254);
  const double rll = 0.062428 * rl;
  const double ua = V / rv / active / 0.3048;
  const double fa = ua * std::sqrt(0.062428 * rv);
  const double dhi = dh / 0.0254;
  const double n = 0.023114 * dhi / af;
  double hl;
  if (3.335 * std::pow(std::sqrt(rll) * qw / 100.0, n) > fa) {
    const double alpha = std::exp(-4.257 * std::pow(ua * std::sqrt(rv / drho), 0.91));
    const double hwi = hw / 0.0254;
    hl = alpha * (hwi + 11.07 * (0.0327 + 0.0286 * std::exp(-3.5 * hwi)) * std::pow(qw / alpha, 2.0 / 3.0));
  } else {
    hl = 0.29 * std::pow(af, -0.791) * std::pow(dhi, 0.833) / (1.0 + 0.0036 * std::pow(qw, -0.59) * std::pow(af, -1.79)) *
         std::pow(62.2 / rll, 0.5 * (1.0 - n));
  }
  const double residual = std::cbrt(std::pow(1000.0 * sigma, 2.0) * 0.062428 * drho / dhi) * 25.4;
  const double wet = 0.2165 / rll * residual + hl * 25.4;
  const double total = dry + wet;
  expect_near_rel(t.out[to::kDryDrop], dry / 1000.0, "dry drop");
  expect_near_rel(t.out[to::kTotalDrop], total / 1000.0 + ts * rv / rl, "total drop with the static head");
  const double froth = 0.36617 + 0.24215 / (1.0 + std::exp((378.54 - drho) / 72.439));
  const double g = ql * 15850.22804;
  const double x = g / (100.0 * (chord * clr / 0.09290304));
  const double backup = (0.03 * x * x * 25.4 + total + hl * 25.4) / froth;
  expect_near_rel(t.out[to::kBackup], backup / 1000.0, "downcomer backup");
  expect_near_rel(t.out[to::kBackupPercent], backup / ((ts + hw) * 1000.0) * 100.0, "backup percent");

  // System limit, aeration, crest.
  const double cult = 0.445 * (1.0 - 1.0 / (1.4 * std::sqrt(drho / rv) + 1.0)) * std::pow(1000.0 * sigma / drho, 0.25) -
                      1.4 * 100.0 * L / rl / 100.0 / net;
  expect_near_rel(t.out[to::kSystemLimitPercent], std::sqrt(rv / drho) * (qv / net) / cult * 100.0, "system limit");
  const double f = V / rv / active / 0.3048 * std::sqrt(0.062428 * rv);
  const double aer = 0.64652 * std::exp(-1.504 * f) + 0.15584 + (1.0 - 0.64652 - 0.15584) * std::exp(-10.948 * f);
  expect_near_rel(t.out[to::kAeration], aer, "aeration factor");
  const double wi = chord / 0.0254;
  const double fw = weir_factor(chord / D, g / std::pow(wi / 12.0, 2.5));
  EXPECT_NEAR(t.out[to::kWeirCrest], 0.012192 * fw * std::pow(g / wi, 2.0 / 3.0), 1e-7) << "weir crest";

  // Downcomer velocity and its percent of the design velocity.
  const double top = ql / seg;
  expect_near_rel(t.out[to::kDowncomerVelocity], top, "downcomer top velocity");
  const double dl = 0.062428 * rl - 0.062428 * rv;
  const double vd = std::fmin(250.0, std::fmin(41.0 * std::sqrt(dl), 7.5 * std::sqrt(ts / 0.0254 * dl))) * sf /
                    15850.22804 / 0.09290304;
  expect_near_rel(t.out[to::kDcVelocityPercent], top / vd * 100.0, "percent of the design velocity");
  expect_near_rel(t.out[to::kResidenceTime], ts / top, "residence time");
}

TEST(TodPoint, CodesAndCountsAtTheirEdges) {
  // Tray type 4 floods by method 7, type 10 by 8 (deck rated) or 10, whatever INT 3 held.
  struct MethodRow {
    std::int64_t type, deck_rated, expected;
  };
  for (const MethodRow& m : {MethodRow{4, 0, 7}, MethodRow{10, 1, 8}, MethodRow{10, 0, 10}}) {
    TodTray t = tray_of(m.type, 1);
    t.in[ti::kDeckRated] = m.deck_rated;
    t.in[ti::kFloodMethod] = 1;
    EXPECT_EQ(t.rate(), m.expected);
    EXPECT_EQ(t.in[ti::kFloodMethod], m.expected);
  }

  // Codes read as another: cap size 5 as 1, a missing design-velocity correlation as 1, tray
  // type 10 with two passes as one pass; all bit for bit.
  struct SameRow {
    const char* what;
    TodTray a, b;
  };
  TodTray cap5 = tray_of(1, 1), cap1 = tray_of(1, 1);
  cap5.in[ti::kCapSize] = 5;
  TodTray dcv_missing = sieve_tray(), dcv1 = sieve_tray();
  dcv_missing.in[ti::kDcVelocityCorrelation] = IMISS;
  TodTray deck2 = tray_of(10, 2), deck1 = tray_of(10, 1);
  deck2.in[ti::kDeckRated] = deck1.in[ti::kDeckRated] = 1;
  std::vector<SameRow> same = {{"cap size 5", cap5, cap1}, {"missing correlation", dcv_missing, dcv1},
                               {"type 10 with 2 passes", deck2, deck1}};
  for (SameRow& s : same) {
    SCOPED_TRACE(s.what);
    s.a.rate();
    s.b.rate();
    for (std::size_t k = 0; k < s.a.out.size(); ++k) EXPECT_TRUE(kolm::testing::same_value(s.a.out[k], s.b.out[k])) << k;
    EXPECT_EQ(s.a.checks, s.b.checks);
  }

  // A valve density that gives 0.4 valves on the active area: one valve.
  TodTray few = tray_of(3, 1);
  few.in[ti::kCountSwitch] = 0;
  few.rate();
  few.real[tr::kValveDensity] = 0.4 / few.out[to::kActiveArea];
  few.rate();
  EXPECT_EQ(few.in[ti::kValveCount], 1);
  // A density without a value (a word the tray lacks) beside a given count compares as a missing
  // one: the count stands, and the drop formed from it (once the count went missing with the
  // density, and the drop with it).
  for (const double density : {RMISS, kolm::numeric::no_value_nan()}) {
    TodTray counted = tray_of(3, 1);
    counted.in[ti::kCountSwitch] = 0;
    counted.real[tr::kValveDensity] = density;
    counted.rate();
    EXPECT_EQ(counted.in[ti::kValveCount], 300);
    EXPECT_LT(counted.out[to::kTotalDrop], RMISS);
  }
  // A given count writes the density back.
  TodTray given = tray_of(3, 1);
  given.rate();
  EXPECT_DOUBLE_EQ(given.real[tr::kValveDensity], 300.0 / given.out[to::kActiveArea]);
}

TEST(TodPoint, DesignChecksOfDiameterAndTheRangeGuidelinesOfMethodNine) {
  struct DiameterRow {
    double diameter, flood;
    std::int64_t flag;
  };
  for (const DiameterRow& r : {DiameterRow{0.6, 50.0, 1}, DiameterRow{0.9, 76.0, 2}, DiameterRow{0.6, 76.0, 2},
                               DiameterRow{1.0, 90.0, IMISS}, DiameterRow{0.8, RMISS, IMISS}}) {
    dt::TodCheckValues v;
    v.diameter = r.diameter;
    v.flood_percent = r.flood;
    v.allowed_flood = 80.0;
    std::vector<std::int64_t> checks(100, IMISS);
    dt::tod_design_checks(v, checks.data());
    EXPECT_EQ(checks[tc::kSmallDiameter], r.flag) << r.diameter << " m at " << r.flood << " %";
    // Without a percent of flood the flood checks stay silent.
    const std::int64_t flood_flag = r.flood < RMISS && r.flood > 80.01 ? 1 : IMISS;
    EXPECT_EQ(checks[tc::kFloodAbove80], flood_flag);
    EXPECT_EQ(checks[tc::kFloodAboveAllowed], flood_flag);
  }
  // Every range guideline violated: flags 22 to 28, 31 and 32 fire for every tray type, 29 and 30
  // for sieve trays only; no flag of the range fires for another method.
  for (std::int64_t type : {1, 2, 3, 4, 5, 10}) {
    for (std::int64_t method : {9, 1}) {
      dt::TodCheckValues v;
      v.tray_type = type;
      v.method = method;
      v.passes = 1;
      v.layout_mode0 = true;
      v.net_vapour_velocity = 5.0;
      v.weir_load_gpm_in = 13.0;
      v.rho_v = 0.1;
      v.rho_l = 2000.0;
      v.sigma_mn = 100.0;
      v.viscosity = 0.01;
      v.tray_spacing = 1.0;
      v.hole_diameter = 0.05;
      v.hole_percent = 25.0;
      v.weir_height[0] = 0.1;
      v.flow_path = 4.0;
      std::vector<std::int64_t> checks(100, IMISS);
      dt::tod_design_checks(v, checks.data());
      for (std::size_t k = tc::kRangeVapourVelocity; k <= tc::kRangeFlowPath; ++k) {
        const bool sieve_only = k == tc::kRangeHoleDiameter || k == tc::kRangeHoleArea;
        const bool fires = method == 9 && (!sieve_only || type == 2);
        EXPECT_EQ(checks[k], fires ? 1 : IMISS) << "flag " << k << " type " << type << " method " << method;
      }
    }
  }
}

namespace {

struct Case {
  std::int64_t type, passes, layout, ballast;
};

std::vector<Case> every_tray() {
  std::vector<Case> cases;
  for (std::int64_t type : {1, 2, 3, 4, 5}) {
    for (std::int64_t passes = 1; passes <= 4; ++passes) cases.push_back({type, passes, 0, 0});
    cases.push_back({type, 1, 1, 0});
  }
  cases.push_back({3, 2, 0, 1});
  cases.push_back({3, 1, 0, 1});
  for (std::int64_t rated : {0, 1}) cases.push_back({10, 1, 0, rated});
  return cases;
}

TodTray tray_of(const Case& c) {
  TodTray t = kolm::testing::tray_of(c.type, c.passes, c.layout);
  if (c.type == 3) t.in[ti::kBallastMethod] = c.ballast;
  if (c.type == 10) t.in[ti::kDeckRated] = c.ballast;
  return t;
}

std::string name_of(const Case& c) {
  return "type " + std::to_string(c.type) + " passes " + std::to_string(c.passes) + " layout " +
         std::to_string(c.layout) + " switch " + std::to_string(c.ballast);
}

}  // namespace

TEST(TodPoint, NoValueCarriesFromOneTrayToTheNext) {
  const std::vector<Case> cases = every_tray();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(name_of(cases[i]));
    TodTray first = tray_of(cases[i]);
    first.rate();
    TodTray before = tray_of(cases[(i + 7) % cases.size()]);
    before.real[tr::kLiquidMass] = 11.0;
    before.real[tr::kDiameter] = 2.3;
    before.rate();
    TodTray again = tray_of(cases[i]);
    again.rate();
    for (std::size_t k = 0; k < first.out.size(); ++k)
      EXPECT_TRUE(kolm::testing::same_value(first.out[k], again.out[k])) << "output word " << k;
    EXPECT_EQ(first.checks, again.checks);
    EXPECT_EQ(first.in, again.in);
  }
}

TEST(TodPoint, RecordsThatCannotBeRatedLeaveTheirResultsMissing) {
  struct Row {
    const char* what;
    TodTray t;
    std::vector<std::size_t> missing;  // output words that stay missing
    bool rated;                        // false: every output and flag keeps its entry value
  };
  TodTray passes0 = sieve_tray(), passes5 = tray_of(3, 5), ndc0 = tray_of(2, 1, 1), ndc21 = tray_of(2, 1, 1),
          ndcmiss = tray_of(2, 1, 1), ndc1 = tray_of(2, 1, 1), flex15 = tray_of(4, 1), novalves = tray_of(5, 1),
          nocaps = tray_of(1, 1);
  passes0.in[ti::kPasses] = 0;
  ndc0.in[ti::kDowncomerCount] = 0;
  ndc21.in[ti::kDowncomerCount] = 21;
  ndcmiss.in[ti::kDowncomerCount] = IMISS;
  ndc1.in[ti::kDowncomerCount] = 1;
  flex15.in[ti::kValveCode] = 15;
  novalves.in[ti::kValveCount] = IMISS;
  nocaps.in[ti::kCapCount] = IMISS;
  const std::vector<std::size_t> drops = {to::kDryDrop, to::kTotalDrop, to::kBackup, to::kBackupPercent};
  std::vector<Row> rows = {
      {"no passes", passes0, {}, false},
      {"five passes", passes5, {}, false},
      {"no downcomers", ndc0, {}, false},
      {"21 downcomers", ndc21, {}, false},
      {"downcomers missing", ndcmiss, {}, false},
      {"one downcomer", ndc1, {to::kDowncomerArea, to::kDowncomerArea + 2, to::kSideChord, to::kWeirLength}, true},
      {"Flexitray code 15", flex15, {to::kFloodPercent, to::kDryDrop, to::kTotalDrop, to::kBackup}, true},
      {"valves missing", novalves, drops, true},
      {"caps missing", nocaps, {to::kHoleAreaPercent}, true},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::int64_t method = r.t.in[ti::kFloodMethod];
    r.t.rate();
    if (!r.rated) {
      for (std::size_t k = 0; k < r.t.out.size(); ++k) EXPECT_EQ(r.t.out[k], k == to::kHoleCount ? 99999999.0 : RMISS) << k;
      for (std::int64_t f : r.t.checks) EXPECT_EQ(f, IMISS);
      EXPECT_EQ(r.t.in[ti::kFloodMethod], r.t.in[ti::kTrayType] == 4 ? 7 : method);
      continue;
    }
    EXPECT_LT(r.t.out[to::kLiquidVolume], RMISS);
    for (std::size_t k : r.missing) EXPECT_EQ(r.t.out[k], RMISS) << "output word " << k;
  }
}

namespace {

// Real words the generic check moves: every word some tray type or layout reads with a
// derivative.
const std::vector<std::size_t> kMoved = {
    tr::kTraySpacing,   tr::kDiameter,       tr::kSystemFactor,     tr::kLoadFactor,     tr::kWeirHeight,
    tr::kClearance,     tr::kTopWidth,       tr::kTopWidth + 1,     tr::kTopWidth + 2,   tr::kHoleDiameter,
    tr::kHoleAreaPercent, tr::kDeckThickness, tr::kWetMultiplier,   tr::kLiquidDensity,  tr::kVapourDensity,
    tr::kLiquidViscosity, tr::kSurfaceTension, tr::kSystemLimitLoadPercent, tr::kLiquidMass, tr::kVapourMass,
    tr::kValveLegHeight, tr::kCapDiameter,    tr::kCapDensity,      tr::kOffCentrePosition, tr::kValveThickness,
    tr::kMultiDcWidth,  tr::kMultiDcPitch,   tr::kMultiDcAreaFactor, tr::kDeckActiveFraction, tr::kDeckWeirLength,
    tr::kDeckUnderDowncomerFraction, tr::kDeckClearLiquid,
};

std::vector<double> moved_values(const TodTray& t) {
  std::vector<double> x;
  for (std::size_t w : kMoved) x.push_back(t.real[w]);
  return x;
}

}  // namespace

TEST(TodPointTwin, ValuesAndDerivativesForEveryTrayTypePassCountAndLayout) {
  kolm::testing::TwinTolerance tol;
  tol.rel_step = 1e-7;
  tol.rtol = 1e-4;
  tol.atol = 1e-7;
  for (const Case& c : every_tray()) {
    SCOPED_TRACE(name_of(c));
    const TodTray tray = tray_of(c);
    kolm::testing::expect_twin_matches(
        [&tray](const auto& x) {
          using R = std::decay_t<decltype(x[0])>;
          if constexpr (kn::is_dual<R>) {
            return kolm::testing::tod_twin_outputs(tray, kMoved, x);
          } else {
            return kolm::testing::tod_base_outputs(tray, kMoved, x);
          }
        },
        {moved_values(tray)}, tol);
  }
}

namespace {

// d(output word)/d(real word) of the twin at the tray, one direction.
double derivative(const TodTray& t, std::size_t out_word, std::size_t in_word) {
  const kolm::testing::ActiveDirections dirs(1);
  Dual x(t.real[in_word]);
  x.d[0] = 1.0;
  const std::vector<Dual> y = kolm::testing::tod_twin_outputs(t, {in_word}, {x});
  return y[out_word].d[0];
}

}  // namespace

TEST(TodPointTwin, RulesWhereTheCalculationIsNotSmooth) {
  // Density difference exactly 5 % of the liquid density: half of each operand's derivative.
  TodTray tie = sieve_tray();
  tie.real[tr::kVapourDensity] = 760.0;
  tie.rate();
  const double qv = 4.0 / 760.0, net = tie.out[to::kNetArea];
  // capacity factor qv/net sqrt(rv/drho), with d(drho)/d(rv) = -0.5 at the tie
  const double drho = 40.0, s = std::sqrt(760.0 / drho);
  const double ds = 0.5 / s * (1.0 / drho - 760.0 * -0.5 / (drho * drho));
  EXPECT_NEAR(derivative(tie, to::kCapacityNet, tr::kVapourDensity), -qv / 760.0 / net * s + qv / net * ds, 1e-12);

  // Riser difference exactly 0: the difference's derivative, so the cap pitch does not move with
  // the cap diameter.
  TodTray caps = tray_of(1, 1);
  caps.real[tr::kCapDensity] = 50.0;
  caps.real[tr::kCapDiameter] = std::sqrt(0.6666666666666666 / 50.0);
  EXPECT_EQ(derivative(caps, to::kCapPitch, tr::kCapDiameter), 0.0);

  // Picket-fence fraction exactly 1 keeps its own derivative; above 1 it is derived from the
  // minimum weir load.
  TodTray picket = sieve_tray();
  picket.in[ti::kPicketFence] = 1;
  picket.real[tr::kMinWeirLoad] = 0.1;
  picket.real[tr::kPicketFence] = 1.0;
  EXPECT_EQ(derivative(picket, to::kBlockedFraction + 3, tr::kPicketFence), -1.0);
  picket.real[tr::kPicketFence] = 1.0000001;
  EXPECT_EQ(derivative(picket, to::kBlockedFraction + 3, tr::kPicketFence), 0.0);
  EXPECT_NE(derivative(picket, to::kBlockedFraction + 3, tr::kLiquidMass), 0.0);

  // A side downcomer of width 0: arc cosine at 1, a zero partial and no infinity.
  TodTray flat = sieve_tray();
  flat.real[tr::kTopWidth] = 0.0;
  EXPECT_EQ(derivative(flat, to::kDowncomerArea, tr::kTopWidth), 0.0);

  // Every output word that stays missing has a zero column; the valve density written back has
  // its derivative.
  for (const Case& c : every_tray()) {
    SCOPED_TRACE(name_of(c));
    const TodTray t = tray_of(c);
    const kolm::testing::ActiveDirections dirs(2);
    std::vector<Dual> x = {Dual(t.real[tr::kLiquidMass]), Dual(t.real[tr::kDiameter])};
    x[0].d[0] = 1.0;
    x[1].d[1] = 1.0;
    const std::vector<Dual> y = kolm::testing::tod_twin_outputs(t, {tr::kLiquidMass, tr::kDiameter}, x);
    for (std::size_t k = 0; k < dt::kTodOutWords; ++k) {
      if (y[k].v < RMISS && k != to::kHoleCount) continue;
      EXPECT_EQ(y[k].d[0], 0.0) << "output word " << k;
      EXPECT_EQ(y[k].d[1], 0.0) << "output word " << k;
    }
    if (c.type >= 3 && c.type <= 5) {
      EXPECT_NE(y[dt::kTodOutWords].d[1], 0.0) << "valve density";
    }
  }
}

TEST(TodPointTwin, ColumnsOfWordsNeverReadReachNoDerivative) {
  std::vector<std::size_t> unread = {17, 18, 19, 24, 26, 53, 61};
  for (std::size_t w = 68; w < 100; ++w) unread.push_back(w);
  for (const Case& c : every_tray()) {
    SCOPED_TRACE(name_of(c));
    TodTray t = tray_of(c);
    const kolm::testing::ActiveDirections dirs(1);
    const std::int64_t ldg = kn::g_pmax;
    std::vector<double> g_real(dt::kTodRealWords * ldg, 0.0), g_out(dt::kTodOutWords * ldg, 0.0);
    for (std::size_t w : unread) g_real[w * ldg] = std::nan("");
    g_real[tr::kLiquidMass * ldg] = 1.0;
    const dt::TodView<Dual> r(t.real.data(), g_real.data(), ldg), o(t.out.data(), g_out.data(), ldg);
    dt::TODPOINT<Dual>(t.in.data(), r, o, t.checks.data(), t.ctl);
    for (std::size_t k = 0; k < dt::kTodOutWords; ++k) EXPECT_FALSE(std::isnan(g_out[k * ldg])) << "output word " << k;
  }
}

TEST(TodPointTwin, EveryTrayRatesWithAHundredDirectionsOnAHalfMegabyteStack) {
  EXPECT_TRUE(kolm::testing::completes_on_stack(512 * 1024, [] {
    const kolm::testing::ActiveDirections dirs(kn::g_pmax);
    for (const Case& c : every_tray()) {
      TodTray t = tray_of(c);
      const std::int64_t ldg = kn::g_pmax;
      std::vector<double> g_real(dt::kTodRealWords * ldg, 1.0), g_out(dt::kTodOutWords * ldg, 0.0);
      const dt::TodView<Dual> r(t.real.data(), g_real.data(), ldg), o(t.out.data(), g_out.data(), ldg);
      dt::TODPOINT<Dual>(t.in.data(), r, o, t.checks.data(), t.ctl);
    }
  })) << "the twin ended by a signal (stack overflow?)";
}

TEST(TodPoint, TheDiagramsOperatingPointCompletesCountsWithoutWritingBack) {
  const auto rate = [](TodTray& t) {
    const dt::TodView<double> r(t.real.data()), o(t.out.data());
    return dt::tod_point_steps<double>(t.in.data(), r, o, t.checks.data(), t.ctl, dt::TodPointOptions{true});
  };
  // Valve density missing, or without a value, 240 valves: the density of the count, the
  // record's density as it was.
  for (const double density : {RMISS, kolm::numeric::no_value_nan()}) {
    TodTray ballast = tray_of(3, 1);
    ballast.real[tr::kValveDensity] = density;
    ballast.in[ti::kValveCount] = 240;
    ballast.in[ti::kCountSwitch] = IMISS;
    rate(ballast);
    EXPECT_DOUBLE_EQ(ballast.out[to::kValveDensity], 240.0 / ballast.out[to::kActiveArea]);
    EXPECT_TRUE(kolm::testing::same_value(ballast.real[tr::kValveDensity], density));
    EXPECT_LT(ballast.out[to::kTotalDrop], RMISS);
  }
  // A density and no count: the count is used, the record's count stays missing.
  TodTray counted = tray_of(5, 1);
  counted.in[ti::kValveCount] = IMISS;
  rate(counted);
  EXPECT_EQ(counted.in[ti::kValveCount], IMISS);
  EXPECT_LT(counted.out[to::kTotalDrop], RMISS);
  // A sieve tray with 1000 holes: the hole area follows from them.
  TodTray sieve = sieve_tray();
  sieve.in[ti::kHoleCount] = 1000;
  rate(sieve);
  EXPECT_EQ(sieve.out[to::kHoleCount], 1000.0);
  EXPECT_DOUBLE_EQ(sieve.out[to::kHoleAreaPercent], 100.0 * 1000.0 * (kPi * 0.0127 * 0.0127 / 4.0) / sieve.out[to::kActiveArea]);
}

// Where the fits have no value (no liquid, no vapour, neither; vapour near its liquid's density,
// where the Glitsch capacity factor turns negative), every output word is a number or missing,
// never infinite, a percent of flood is never below 0, and every derivative along the flows is a
// number: for every tray type, pass count, layout and flooding method, in TODPOINT and in the
// diagram's steps of the operating point.
TEST(TodPointTwin, NoInfinityNorNegativeFloodWhereTheFitsHaveNoValue) {
  const kolm::testing::ActiveDirections dirs(2);
  struct Traffic {
    const char* what;
    double liquid, vapour, load, rhov;
  };
  const Traffic traffic[] = {{"no liquid", 0.0, 4.0, 1.0, 3.0},
                             {"no flows (load factor 0)", 5.0, 4.0, 0.0, 3.0},
                             {"no vapour", 5.0, 0.0, 1.0, 3.0},
                             {"vapour 790 on 800", 5.0, 4.0, 1.0, 790.0},
                             {"vapour 800 on 800", 5.0, 4.0, 1.0, 800.0}};
  // The fits of the caps and sieve trays' flooding methods: C_SB in the logarithm of the flow
  // parameter (1, 2), the jet flood (8), Kister-Haas (9, sieve trays); the other trays flood by
  // their own routine whatever the method.
  const auto methods = [](std::int64_t type) {
    return type == 1 ? std::vector<std::int64_t>{1, 2, 8}
                     : type == 2 ? std::vector<std::int64_t>{1, 8, 9} : std::vector<std::int64_t>{8};
  };
  for (const Traffic& f : traffic)
    for (const std::int64_t type : {1, 2, 3, 4, 5, 10})
      for (const std::int64_t passes : {1, 4})
        for (const std::int64_t layout : {0, 1})
          for (const std::int64_t method : methods(type))
            for (const bool diagram : {false, true}) {
              if (diagram && (passes != 1 || layout != 0)) continue;  // the same steps: one layout
              SCOPED_TRACE(std::string(f.what) + ", type " + std::to_string(type) + ", passes " +
                           std::to_string(passes) + ", layout " + std::to_string(layout) + ", method " +
                           std::to_string(method) + (diagram ? ", diagram" : ""));
              TodTray t = tray_of(type, passes, layout);
              t.in[ti::kFloodMethod] = method;
              t.in[ti::kDeckRated] = 1;
              t.real[tr::kLoadFactor] = f.load;
              t.real[tr::kVapourDensity] = f.rhov;
              Dual l(f.liquid), v(f.vapour);
              l.d[0] = 1.0;  // along the liquid flow, then along the vapour flow
              v.d[1] = 1.0;
              const std::vector<std::size_t> words = {tr::kLiquidMass, tr::kVapourMass};
              std::vector<Dual> y;
              if (diagram) {
                std::vector<double> g_real(dt::kTodRealWords * kn::g_pmax, 0.0), g_out(dt::kTodOutWords * kn::g_pmax);
                for (std::size_t i = 0; i < 2; ++i) {
                  t.real[words[i]] = (i == 0 ? l : v).v;
                  for (int k = 0; k < 2; ++k) g_real[words[i] * kn::g_pmax + k] = (i == 0 ? l : v).d[k];
                }
                const dt::TodView<Dual> r(t.real.data(), g_real.data(), kn::g_pmax);
                const dt::TodView<Dual> o(t.out.data(), g_out.data(), kn::g_pmax);
                dt::tod_point_steps<Dual>(t.in.data(), r, o, t.checks.data(), t.ctl, dt::TodPointOptions{true});
                for (std::size_t w = 0; w < dt::kTodOutWords; ++w) y.push_back(o.get(w));
              } else {
                y = kolm::testing::tod_twin_outputs(t, words, {l, v});
              }
              for (std::size_t w = 0; w < dt::kTodOutWords; ++w) {
                EXPECT_TRUE(std::isfinite(y[w].v)) << "output word " << w;
                EXPECT_TRUE(std::isfinite(y[w].d[0]) && std::isfinite(y[w].d[1])) << "derivative of output word " << w;
              }
              EXPECT_GE(y[to::kFloodPercent].v, 0.0);
              EXPECT_GE(y[to::kCapacityRatio].v, 0.0);
            }
}

// Without a system factor (1e35, or +inf) a tray has no flood: the percent of flood, its capacity
// ratio and the downcomer velocities in percent of the design velocity are missing with zero
// derivatives (never a number made from the marker), the checks on them silent; every other word,
// value and derivative, and every other check is the one at a factor of 1. So for every tray type,
// pass count and layout, in TODPOINT and in the diagram's steps of the operating point.
TEST(TodPointTwin, WithoutASystemFactorOnlyWhatTheFactorFormsIsMissing) {
  const std::vector<std::size_t> formed = {to::kSystemFactor,      to::kFloodPercent,         to::kCapacityRatio,
                                           to::kDcVelocityPercent, to::kDcVelocityPercent + 1, to::kDcVelocityPercent + 2};
  const std::vector<std::size_t> silent = {tc::kSmallDiameter, tc::kFloodAboveAllowed, tc::kFloodAbove80,
                                           tc::kDcVelocityAbove100, tc::kDcVelocityAboveAllowed};
  const kolm::testing::ActiveDirections dirs(static_cast<int>(kMoved.size()));
  // The words of the tray at system factor f: its values and derivatives along every moved word
  // (a missing factor, as the entries hand it over, without one), and its checks.
  const auto rated = [](TodTray t, double f, bool diagram, std::vector<Dual>& y) {
    t.real[tr::kSystemFactor] = f;
    std::vector<double> g_real(dt::kTodRealWords * kn::g_pmax, 0.0), g_out(dt::kTodOutWords * kn::g_pmax);
    for (std::size_t i = 0; i < kMoved.size(); ++i)
      if (t.real[kMoved[i]] < RMISS) g_real[kMoved[i] * kn::g_pmax + i] = 1.0;
    const dt::TodView<Dual> r(t.real.data(), g_real.data(), kn::g_pmax);
    const dt::TodView<Dual> o(t.out.data(), g_out.data(), kn::g_pmax);
    dt::tod_point_steps<Dual>(t.in.data(), r, o, t.checks.data(), t.ctl, dt::TodPointOptions{diagram});
    y.clear();
    for (std::size_t w = 0; w < dt::kTodOutWords; ++w) y.push_back(o.get(w));
    return t.checks;
  };
  std::vector<Case> cases = every_tray();
  for (std::int64_t passes = 1; passes <= 4; ++passes) cases.push_back({10, passes, 0, 1});
  for (const Case& c : cases)
    for (const bool diagram : {false, true})
      for (const double missing : {RMISS, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(name_of(c) + (diagram ? ", diagram" : "") + (missing == RMISS ? ", 1e35" : ", +inf"));
        TodTray t = tray_of(c);
        t.real[tr::kAllowedFlood] = 1.0;  // the flood check fires at a factor of 1
        std::vector<Dual> got, at_one;
        const std::vector<std::int64_t> got_checks = rated(t, missing, diagram, got);
        const std::vector<std::int64_t> checks_at_one = rated(t, 1.0, diagram, at_one);
        ASSERT_LT(at_one[to::kFloodPercent].v, RMISS);
        EXPECT_EQ(checks_at_one[tc::kFloodAboveAllowed], 1);
        for (std::size_t w = 0; w < dt::kTodOutWords; ++w) {
          if (std::find(formed.begin(), formed.end(), w) != formed.end()) {
            EXPECT_EQ(got[w].v, RMISS) << "output word " << w;
            for (std::size_t k = 0; k < kMoved.size(); ++k) EXPECT_EQ(got[w].d[k], 0.0) << "output word " << w;
            continue;
          }
          EXPECT_TRUE(kolm::testing::same_value(got[w].v, at_one[w].v)) << "output word " << w;
          for (std::size_t k = 0; k < kMoved.size(); ++k)
            EXPECT_TRUE(kolm::testing::same_value(got[w].d[k], at_one[w].d[k])) << "output word " << w << " along "
                                                                                 << kMoved[k];
        }
        for (std::size_t f = 0; f < dt::kTodCheckWords; ++f) {
          const bool formed_check = std::find(silent.begin(), silent.end(), f) != silent.end() &&
                                    !(f == tc::kSmallDiameter && checks_at_one[f] == 1);
          EXPECT_EQ(got_checks[f], formed_check ? IMISS : checks_at_one[f]) << "check " << f;
        }
      }
}

TEST(TodPointTwin, BackupOfExactlyAHundredPercentTakesHalfItsDerivative) {
  // The sieve tray's backup does not depend on the tray spacing: a spacing of backup - weir height
  // puts the backup at 100 % (the nearest spacings on either side bracket it).
  TodTray t = sieve_tray();
  t.rate();
  const double hw = t.real[tr::kWeirHeight];
  double ts = t.out[to::kBackup] - hw;
  const auto percent_at = [&](double s) {
    TodTray u = t;
    u.real[tr::kTraySpacing] = s;
    u.rate();
    return u.out[to::kBackupPercent];
  };
  for (int k = 0; k < 64 && percent_at(ts) != 100.0; ++k) ts = std::nextafter(ts, percent_at(ts) > 100.0 ? 1.0 : 0.0);
  ASSERT_EQ(percent_at(ts), 100.0);
  const auto volume_slope = [&](double s) {
    TodTray u = t;
    u.real[tr::kTraySpacing] = s;
    return derivative(u, to::kDowncomerVolume, tr::kLiquidMass);
  };
  const double below = volume_slope(ts * (1.0 + 1e-9));  // percent just under 100
  const double above = volume_slope(ts * (1.0 - 1e-9));  // capped
  EXPECT_NEAR(volume_slope(ts), 0.5 * (below + above), 1e-6 * std::fabs(below));
  EXPECT_GT(std::fabs(below - above), 1e-3 * std::fabs(below));
}

namespace {

TodTray swept(std::int64_t shape, double depth, double leg) {
  TodTray t = sieve_tray();
  t.in[ti::kModifiedSideWeir] = 1;
  t.in[ti::kSideWeirShape] = shape;
  t.real[tr::kSideWeirSweep] = depth;
  t.real[tr::kSideWeirLength] = leg;
  return t;
}

}  // namespace

TEST(TodPoint, ModifiedSideWeirs) {
  TodTray plain = sieve_tray();
  plain.rate();
  const double D = 1.5, R = D / 2.0, ws = 0.2;
  const auto segment = [&](double w) {
    const double th = std::acos((R - w) / R);
    return (2.0 * th - std::sin(2.0 * th)) * D * D / 8.0;
  };
  const auto chord = [&](double w) { return 2.0 * R * std::sin(std::acos((R - w) / R)); };
  const double f = chord(ws), r = 2.0 / 3.0 * ws, t = 2.0 / 3.0 * r;

  // The plain form moves the whole weir onto the chord at the sweep depth.
  TodTray moved = swept(1, 0.05, RMISS);
  moved.rate();
  EXPECT_NEAR(moved.out[to::kSweptWeirLength], chord(ws + 0.05), 1e-12);
  EXPECT_NEAR(plain.out[to::kActiveArea] - moved.out[to::kActiveArea], segment(ws + 0.05) - segment(ws), 1e-12);
  EXPECT_NEAR(moved.out[to::kTotalWeirLength], chord(ws + 0.05), 1e-12);

  // Shape 2 at depth 0 is the straight weir.
  TodTray flat = swept(2, 0.0, RMISS);
  flat.rate();
  EXPECT_NEAR(flat.out[to::kTotalWeirLength], f, 1e-12);
  EXPECT_NEAR(flat.out[to::kActiveArea], plain.out[to::kActiveArea], 1e-12);

  // Shape 3 finds the depth at which the legs have the given length.
  const double u = 0.12;
  TodTray legs = swept(3, RMISS, u);
  legs.rate();
  EXPECT_NEAR(legs.out[to::kSweptWeirLength], f - 2.0 * r + 2.0 * u + 2.0 * t, 1e-7);
  EXPECT_LT(legs.out[to::kActiveArea], plain.out[to::kActiveArea]);
  // A leg shorter than the offset of its ends gives up at the first step: the straight weir, and
  // nothing of the leg length reaches a derivative.
  TodTray short_legs = swept(3, RMISS, 0.5 * (r - t));
  short_legs.rate();
  EXPECT_NEAR(short_legs.out[to::kSweptWeirLength], f, 1e-12);
  EXPECT_EQ(derivative(short_legs, to::kSweptWeirLength, tr::kSideWeirLength), 0.0);

  // A leg without a value (a word the tray lacks, carried as no value) gives no depth: the swept
  // weir and the active area are formed from it, missing (the iteration once ran out at the depth
  // it started from and gave the straight weir's length).
  TodTray lacking = swept(3, RMISS, kolm::numeric::no_value_nan());
  lacking.rate();
  EXPECT_EQ(lacking.out[to::kSweptWeirLength], RMISS);
  EXPECT_EQ(lacking.out[to::kActiveArea], RMISS);
  EXPECT_EQ(lacking.out[to::kColumnArea], plain.out[to::kColumnArea]);

  // The twin through the iteration and the closed forms.
  kolm::testing::TwinTolerance tol;
  tol.rel_step = 1e-7;
  tol.rtol = 1e-4;
  tol.atol = 1e-7;
  std::vector<std::size_t> words = kMoved;
  words.push_back(tr::kSideWeirSweep);
  words.push_back(tr::kSideWeirLength);
  for (TodTray tray : {swept(1, 0.05, RMISS), swept(2, 0.05, RMISS), swept(3, 0.0, u)}) {
    std::vector<double> x = moved_values(tray);
    x.push_back(tray.real[tr::kSideWeirSweep]);
    x.push_back(tray.real[tr::kSideWeirLength]);
    kolm::testing::expect_twin_matches(
        [&](const auto& xs) {
          using Rt = std::decay_t<decltype(xs[0])>;
          if constexpr (kn::is_dual<Rt>) {
            return kolm::testing::tod_twin_outputs(tray, words, xs);
          } else {
            return kolm::testing::tod_base_outputs(tray, words, xs);
          }
        },
        {x}, tol);
  }
}
