// The operating-diagram calculator: flood points and the limits on their rays, the stops of the
// sweep, the set-up, the curves by tray type, no carry-over between calls, and the twin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "detailed_tray/diagram_fixture.h"
#include "detailed_tray/diagram_sweep.h"
#include "detailed_tray/tod_point_steps.h"
#include "support/history_capture.h"
#include "support/twin_check.h"
#include "trays/sieve_cap_flooding.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace ti = kolm::detailed_tray::tod_int;
namespace tr = kolm::detailed_tray::tod_real;
namespace to = kolm::detailed_tray::tod_out;
using kolm::numeric::Dual;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::DiagramRun;
using kolm::testing::diagram_tray_of;
using kolm::testing::TodTray;

enum Curve { kFlood = 0, kLower, kSystem, kCapacity, kEntrain, kBackup, kDrop };

// The raw sweep of a tray, with either repeat.
struct RawSweep {
  dt::DiagramSweep<double> rec;
  std::array<std::vector<double>, 16> c;
  const std::vector<double>& l(int k) const { return c[2 * k]; }
  const std::vector<double>& v(int k) const { return c[2 * k + 1]; }
};
RawSweep raw_sweep(TodTray t, dt::SweepRepeat repeat) {
  const dt::TodView<double> real(t.real.data());
  const dt::TodView<double> out(t.out.data());
  dt::tod_entry(out, t.checks.data());
  dt::TodWork<double> w;
  dt::tod_prepare(t.in.data(), real, out, w, dt::TodPointOptions{true});
  const dt::DiagramTray<double> tray = dt::diagram_tray(t.in.data(), real, w);
  RawSweep s;
  dt::DiagramCurves<double> curves;
  for (int k = 0; k < 8; ++k) {
    s.c[2 * k].assign(1001, RMISS);
    s.c[2 * k + 1].assign(1001, RMISS);
    curves.liquid[k] = s.c[2 * k].data();
    curves.vapour[k] = s.c[2 * k + 1].data();
  }
  s.rec = dt::diagram_sweep(w, tray, curves, t.ctl, repeat);
  return s;
}

// The single-point calculation of the tray at the loads (L, V): its result record. The valve
// count and density are taken as given, as the diagram takes them.
std::vector<double> rate_at(TodTray t, double l, double v) {
  t.real[tr::kLiquidMass] = l;
  t.real[tr::kVapourMass] = v;
  t.real[tr::kLoadFactor] = 1.0;
  t.in[ti::kCountSwitch] = 2;
  t.rate();
  return t.out;
}

TodTray with_method(TodTray t, std::int64_t method) {
  t.in[ti::kFloodMethod] = method;
  return t;
}

struct NamedTray {
  std::string name;
  TodTray tray;
};
std::vector<NamedTray> diagram_trays() {
  TodTray ballast1 = diagram_tray_of(3);
  ballast1.in[ti::kBallastMethod] = 1;
  // A system factor below 1 scales every flood limit.
  const auto foaming = [](TodTray t) {
    t.real[tr::kSystemFactor] = 0.85;
    return t;
  };
  return {{"sieve, method 1", with_method(diagram_tray_of(2), 1)},
          {"sieve, method 9", with_method(diagram_tray_of(2), 9)},
          {"sieve, method 11", with_method(diagram_tray_of(2), 11)},
          {"sieve, two passes", with_method(diagram_tray_of(2, 2), 1)},
          {"caps, method 8", with_method(diagram_tray_of(1), 8)},
          {"caps, method 1", with_method(diagram_tray_of(1), 1)},
          {"Ballast", diagram_tray_of(3)},
          {"Ballast, tray-engine drop", ballast1},
          {"Flexitray", diagram_tray_of(4)},
          {"float valve", diagram_tray_of(5)},
          {"sieve, method 1, foaming", foaming(with_method(diagram_tray_of(2), 1))},
          {"caps, method 8, foaming", foaming(with_method(diagram_tray_of(1), 8))},
          {"Ballast, foaming", foaming(diagram_tray_of(3))},
          {"Flexitray, foaming", foaming(diagram_tray_of(4))},
          {"float valve, foaming", foaming(diagram_tray_of(5))}};
}

// ---- flood points and the limits on their rays -------------------------------------------------

TEST(DiagramFloodPoints, CsbMethodOneIsTheClosedFormAtEveryRay) {
  TodTray t = with_method(diagram_tray_of(2), 1);
  const RawSweep s = raw_sweep(t, dt::SweepRepeat::literal);
  ASSERT_GT(s.rec.n, 10);
  const std::vector<double> out = rate_at(t, 5.0, 4.0);
  const double rhol = 800.0, rhov = 3.0;
  const double sq = std::sqrt(rhov / std::fmax(rhol - rhov, 0.05 * rhol));
  for (std::int64_t i = 1; i <= s.rec.n; ++i) {
    const double x = static_cast<double>(i) * s.rec.step;
    double c = 0.0;
    kolm::trays::CSBPARM<double>(1, rhol, rhov, 0.02, x, 0.1, 0.8, 0.6, c);
    const double v = out[to::kNetArea] * rhov * c / sq;
    EXPECT_NEAR(s.v(kFlood)[i - 1], v, 1e-12 * v) << i;
    EXPECT_NEAR(s.l(kFlood)[i - 1], x * v / std::sqrt(rhov / rhol), 1e-12 * v) << i;
    EXPECT_EQ(s.rec.x[i - 1], x);
  }
}

// Rated by the single-point calculation at each point of its curve, the tray is at the curve's
// limit: the allowed percent of flood on the flood curve (100 for the Kister and Haas flood,
// whose search is at the flood point itself), the allowed drop on the pressure-drop curve, the
// allowed backup on the backup curve; or, where the rating jumps with the vapour load (a change
// of regime), the limit lies within the jump at the point. Points whose bracket held no sign
// change may miss their limit: there are at most as many misses as such points. The first jet-
// flood point, moved to 0.95 of the minimum liquid load, and a backup point at the lower limit
// are not roots.
TEST(DiagramFloodPoints, TheSingleTrayIsAtEachLimitOnItsCurve) {
  for (const NamedTray& c : diagram_trays()) {
    SCOPED_TRACE(c.name);
    const RawSweep s = raw_sweep(c.tray, dt::SweepRepeat::literal);
    ASSERT_GT(s.rec.n, 2);
    struct Limit {
      int curve;
      std::size_t word;
      double scale, target;
    };
    const double flood = c.tray.in[ti::kFloodMethod] == 9 && c.tray.in[ti::kTrayType] == 2
                             ? 100.0
                             : c.tray.real[tr::kAllowedFlood];
    const Limit limits[] = {{kFlood, to::kFloodPercent, 1.0, flood},
                            {kDrop, to::kTotalDrop, 1000.0, c.tray.real[tr::kAllowedDrop] / 800.0 / 9.80665 * 1000.0},
                            {kBackup, to::kBackupPercent, 1.0, c.tray.real[tr::kAllowedBackup]}};
    const bool jet = c.tray.in[ti::kTrayType] == 3 ||
                     (c.tray.in[ti::kTrayType] <= 2 && c.tray.in[ti::kFloodMethod] == 8);
    for (const Limit& lim : limits) {
      // The tray engine's Ballast backup of the sweep takes the liquid gallons with its own
      // factor (264.18 x 60 in place of 15850.22804).
      const double tol = lim.curve == kBackup && c.tray.in[ti::kBallastMethod] == 1 ? 1e-4 : 1e-6;
      std::int64_t misses = 0;
      for (std::int64_t i = 1; i <= s.rec.n; ++i) {
        const double l = s.l(lim.curve)[i - 1], v = s.v(lim.curve)[i - 1];
        if (lim.curve == kFlood && jet && i == 1) continue;
        if (lim.curve == kBackup && i == s.rec.backup_stop && v == s.v(kLower)[i - 1]) continue;
        if (lim.curve != kFlood && v >= RMISS) continue;
        const auto at = [&](double vv) { return rate_at(c.tray, l, vv)[lim.word] * lim.scale - lim.target; };
        const double f = at(v);
        if (std::fabs(f) <= tol * lim.target) continue;
        // Along the ray for the flood curve, at the liquid load for the others.
        const double h = 1e-7 * v;
        const double fl = lim.curve == kFlood ? rate_at(c.tray, l * (1 - 1e-7), v * (1 - 1e-7))[lim.word] - lim.target
                                              : at(v - h);
        const double fh = lim.curve == kFlood ? rate_at(c.tray, l * (1 + 1e-7), v * (1 + 1e-7))[lim.word] - lim.target
                                              : at(v + h);
        if (fl * fh < 0.0) continue;
        ++misses;
      }
      EXPECT_LE(misses, s.rec.unbracketed[lim.curve]) << "curve " << lim.curve << ": " << misses << " of " << s.rec.n
                                                      << " points off their limit";
    }
  }
}

// ---- stops of the sweep -----------------------------------------------------------------------

// A sieve tray whose limits never meet within X = 4: a small hole area, a wide spacing and drop
// and backup limits out of reach.
TodTray never_crossing_tray() {
  TodTray t = with_method(diagram_tray_of(2), 1);
  t.real[tr::kHoleAreaPercent] = 0.5;
  t.real[tr::kTraySpacing] = 1.2;
  t.real[tr::kAllowedBackup] = 1e4;
  t.real[tr::kAllowedDrop] = 1e7;
  return t;
}

void expect_same_sweep(const RawSweep& a, const RawSweep& b) {
  EXPECT_EQ(a.rec.n, b.rec.n);
  EXPECT_EQ(a.rec.step, b.rec.step);
  EXPECT_EQ(a.rec.flood_crossing, b.rec.flood_crossing);
  EXPECT_EQ(a.rec.backup_stop, b.rec.backup_stop);
  EXPECT_EQ(a.rec.drop_stop, b.rec.drop_stop);
  EXPECT_EQ(a.rec.system_crossing, b.rec.system_crossing);
  EXPECT_EQ(a.rec.bound, b.rec.bound);
  EXPECT_EQ(a.rec.backup_turned_back, b.rec.backup_turned_back);
  for (std::size_t i = 0; i < 1001; ++i) ASSERT_EQ(a.rec.x[i], b.rec.x[i]) << i;
  for (int k = 0; k < 16; ++k)
    for (std::size_t i = 0; i < 1001; ++i) ASSERT_EQ(a.c[k][i], b.c[k][i]) << "array " << k << " element " << i;
}

TEST(DiagramStops, ANeverCrossingTrayEndsAtTheBoundAfterFifteenGrowths) {
  const RawSweep literal = raw_sweep(never_crossing_tray(), dt::SweepRepeat::literal);
  double step = 0.002;
  for (int k = 0; k < 15; ++k) step *= 1.05;
  EXPECT_EQ(literal.rec.n, 962);
  EXPECT_EQ(literal.rec.bound, 963);
  EXPECT_EQ(literal.rec.step, step);
  EXPECT_EQ(literal.rec.sweeps, 16);
  EXPECT_LE(962 * step, 4.0);
  EXPECT_GT(963 * step, 4.0);
  const RawSweep shortcut = raw_sweep(never_crossing_tray(), dt::SweepRepeat::shortcut);
  expect_same_sweep(shortcut, literal);
  EXPECT_EQ(shortcut.rec.sweeps, 2);
}

// The shortcut of the repeat gives the literal repeat's diagram: trays that stop in the first
// sweep, and trays that need a few or many growths of the step.
TEST(DiagramStops, TheRepeatShortcutEqualsTheLiteralRepeat) {
  std::vector<NamedTray> trays = diagram_trays();
  for (double hole : {0.5, 1.0, 2.0})
    for (double ts : {1.2, 2.0}) {
      TodTray t = never_crossing_tray();
      t.real[tr::kHoleAreaPercent] = hole;
      t.real[tr::kTraySpacing] = ts;
      trays.push_back({"sieve, hole area " + std::to_string(hole) + ", spacing " + std::to_string(ts), t});
    }
  for (const NamedTray& c : trays) {
    SCOPED_TRACE(c.name);
    const RawSweep literal = raw_sweep(c.tray, dt::SweepRepeat::literal);
    const RawSweep shortcut = raw_sweep(c.tray, dt::SweepRepeat::shortcut);
    expect_same_sweep(shortcut, literal);
    EXPECT_LE(shortcut.rec.sweeps, std::min<std::int64_t>(literal.rec.sweeps, 3));
  }
}

TEST(DiagramStops, ABackupAtTheLowerLimitEndsTheSweepAtItsPoint) {
  // A narrow downcomer clearance: the backup grows fast with the liquid load.
  TodTray t = with_method(diagram_tray_of(2), 1);
  t.real[tr::kClearance] = 0.008;
  const RawSweep free = raw_sweep(t, dt::SweepRepeat::literal);
  // The backup at the lower limit of points 4 and 5; the allowed backup between them.
  const auto backup_at_lower = [&](int i) {
    return rate_at(t, free.l(kFlood)[i - 1], free.v(kLower)[i - 1])[to::kBackupPercent];
  };
  ASSERT_LT(backup_at_lower(4), backup_at_lower(5));
  t.real[tr::kAllowedBackup] = 0.5 * (backup_at_lower(4) + backup_at_lower(5));
  const RawSweep s = raw_sweep(t, dt::SweepRepeat::literal);
  EXPECT_EQ(s.rec.n, 5);
  EXPECT_EQ(s.rec.backup_stop, 5);
  EXPECT_EQ(s.v(kBackup)[4], s.v(kLower)[4]);
  EXPECT_EQ(s.l(kBackup)[4], s.l(kFlood)[4]);
  for (int k : {kCapacity, kEntrain}) {
    EXPECT_LT(s.v(k)[3], RMISS) << k;
    EXPECT_EQ(s.l(k)[4], RMISS) << k;
    EXPECT_EQ(s.v(k)[4], RMISS) << k;
  }
  DiagramRun<double> run(t);
  EXPECT_EQ(run.run().count, 5);
}

// A bubble-cap tray stops where its backup or pressure-drop limit turns back or reaches the
// maximum liquid load; the lower limit (0) never meets the flood limit.
TEST(DiagramStops, ABubbleCapTrayStopsOnATurnBackOrAtTheMaximumLiquidLoad) {
  struct Case {
    std::int64_t method;
    double backup, drop, max_weir_load;
  };
  const Case cases[] = {{8, 50.0, 1000.0, 0.03},  {1, 50.0, 1000.0, 0.03},  {8, 50.0, 1e5, 0.03},
                        {8, 200.0, 1e4, 0.3},     {8, 1000.0, 1e4, 0.03},   {8, 1000.0, 1e4, 0.002},
                        {11, 50.0, 1000.0, 0.03}, {8, 1000.0, 1000.0, 0.005}};
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + ", backup " + std::to_string(c.backup) + ", drop " +
                 std::to_string(c.drop) + ", weir load " + std::to_string(c.max_weir_load));
    TodTray t = with_method(diagram_tray_of(1), c.method);
    t.real[tr::kAllowedBackup] = c.backup;
    t.real[tr::kAllowedDrop] = c.drop;
    t.real[tr::kMaxWeirLoad] = c.max_weir_load;
    const RawSweep s = raw_sweep(t, dt::SweepRepeat::literal);
    EXPECT_EQ(s.rec.flood_crossing, 0);
    EXPECT_EQ(s.rec.system_crossing, 0);
    ASSERT_GT(s.rec.n, 0);
    EXPECT_EQ(s.rec.n, std::max(s.rec.backup_stop, s.rec.drop_stop));
    const double lmax = c.max_weir_load * 800.0 * rate_at(t, 5.0, 4.0)[to::kWeirLength];
    for (int k : {kBackup, kDrop}) {
      const std::int64_t stop = k == kBackup ? s.rec.backup_stop : s.rec.drop_stop;
      if (stop == 0) continue;
      const std::size_t j = static_cast<std::size_t>(stop);
      const bool turned = s.v(k)[j] < RMISS && s.v(k)[j] >= s.v(k)[j - 1];
      const bool at_max = s.l(k)[j - 1] >= lmax;
      EXPECT_TRUE(turned || at_max) << "curve " << k << " stopped at " << stop;
      if (k == kBackup) {
        EXPECT_EQ(s.rec.backup_turned_back, turned && !at_max);
      }
    }
  }
}


// ---- set-up -------------------------------------------------------------------------------------

// The prepared work record of a tray as the diagram prepares it, and the result record.
struct Prepared {
  dt::TodWork<double> w;
  std::vector<double> out;
};
Prepared prepare(TodTray t) {
  const dt::TodView<double> real(t.real.data());
  const dt::TodView<double> out(t.out.data());
  dt::tod_entry(out, t.checks.data());
  Prepared p;
  dt::tod_prepare(t.in.data(), real, out, p.w, dt::TodPointOptions{true});
  p.out = t.out;
  return p;
}

TEST(DiagramSetUp, ValveCountAndDensityCompleteEachOtherWithoutWritingBack) {
  struct Case {
    std::int64_t type, count;
    double density;  // RMISS: missing
    double expected_density;  // per m2 of active area; 0: density x active area gives the count
    std::int64_t expected_count;
  };
  for (std::int64_t type : {3, 4, 5}) {
    SCOPED_TRACE(type);
    TodTray t = diagram_tray_of(type);
    t.real[tr::kValveDensity] = RMISS;
    t.in[ti::kValveCount] = 240;
    const Prepared a = prepare(t);
    EXPECT_DOUBLE_EQ(a.w.vdens * a.w.active, 240.0);  // 120 per m2 on 2 m2
    EXPECT_EQ(a.w.valves, 240);
    t.real[tr::kValveDensity] = 130.0;
    t.in[ti::kValveCount] = IMISS;
    const Prepared b = prepare(t);
    EXPECT_EQ(b.w.valves, std::llround(130.0 * b.w.active));
    EXPECT_EQ(b.w.vdens, 130.0);
    t.real[tr::kValveDensity] = 0.1 / b.w.active;  // 0.1 valves on the tray: at least one
    EXPECT_EQ(prepare(t).w.valves, 1);
    // The inputs stay as they were; the single-point calculation would write them back.
    t.real[tr::kValveDensity] = RMISS;
    t.in[ti::kValveCount] = 240;
    t.in[ti::kCountSwitch] = 1;
    DiagramRun<double> run(t);
    run.run();
    EXPECT_EQ(run.real[tr::kValveDensity], RMISS);
    EXPECT_EQ(run.in[ti::kValveCount], 240);
  }
}

TEST(DiagramSetUp, SieveHolesFromTheirNumberOrTheHoleArea) {
  TodTray t = diagram_tray_of(2);
  t.in[ti::kHoleCount] = 1000;
  t.real[tr::kHoleAreaPercent] = 10.0;
  const Prepared a = prepare(t);
  const double hole = 3.14159265358979 * 0.0127 * 0.0127 / 4.0;
  EXPECT_NEAR(a.w.hole_pct, 100.0 * 1000.0 * hole / a.w.active, 1e-9);
  DiagramRun<double> run(t);
  EXPECT_EQ(run.run().out[to::kHoleCount], 1000.0);
  t.in[ti::kHoleCount] = IMISS;
  DiagramRun<double> derived(t);
  EXPECT_EQ(derived.run().out[to::kHoleCount], std::llround(a.w.active * 0.1 / hole));
  TodTray ballast = diagram_tray_of(3);
  ballast.in[ti::kHoleCount] = 77;
  DiagramRun<double> other(ballast);
  EXPECT_EQ(other.run().out[to::kHoleCount], 77.0);
}

bool same_run(const DiagramRun<double>& a, const DiagramRun<double>& b) {
  return a.out == b.out && a.curves == b.curves && a.lines == b.lines && a.codes == b.codes && a.flags == b.flags &&
         a.point == b.point && a.count == b.count && a.method == b.method && a.in == b.in;
}

TEST(DiagramSetUp, CodesInForce) {
  // Cap size 0 is rated as 1.
  TodTray caps = with_method(diagram_tray_of(1), 8);
  caps.in[ti::kCapSize] = 1;
  DiagramRun<double> one(caps);
  caps.in[ti::kCapSize] = 0;
  DiagramRun<double> zero(caps);
  one.run();
  zero.run();
  zero.in[ti::kCapSize] = 1;
  EXPECT_TRUE(same_run(one, zero));
  // A Flexitray floods by method 7, written back; type 10 by 8 or 10.
  struct Case {
    std::int64_t type, rated, method, expected;
  };
  for (const Case& c : {Case{4, 0, 1, 7}, Case{4, 0, 7, 7}, Case{10, 1, 1, 8}, Case{10, 0, 1, 10}, Case{2, 0, 9, 9}}) {
    TodTray t = with_method(diagram_tray_of(c.type), c.method);
    t.in[ti::kDeckRated] = c.rated;
    DiagramRun<double> run(t);
    EXPECT_EQ(run.run().method, c.expected) << c.type;
    EXPECT_EQ(run.in[ti::kFloodMethod], c.expected) << c.type;
  }
}

// ---- curves by tray type -------------------------------------------------------------------------

TEST(DiagramCurves, ValveTraysHaveNoCapacityFitNorEntrainmentCurve) {
  for (std::int64_t type : {3, 4, 5}) {
    DiagramRun<double> run(diagram_tray_of(type));
    run.run();
    ASSERT_GT(run.count, 1) << type;
    for (int k : {kCapacity, kEntrain})
      for (std::size_t i = 0; i < 1001; ++i) {
        ASSERT_EQ(run.liquid(k)[i], RMISS) << type << " curve " << k << " " << i;
        ASSERT_EQ(run.vapour(k)[i], RMISS) << type << " curve " << k << " " << i;
      }
  }
  DiagramRun<double> sieve(diagram_tray_of(2));
  sieve.run();
  for (int k : {kCapacity, kEntrain}) EXPECT_LT(sieve.vapour(k)[sieve.count - 2], RMISS) << k;
}

// ---- no carry-over ---------------------------------------------------------------------------------

TEST(DiagramCalls, NothingCarriesFromOneCallIntoTheNext) {
  const TodTray a = with_method(diagram_tray_of(2), 1);
  const TodTray b = diagram_tray_of(3);
  DiagramRun<double> first(a), between(b), again(a);
  first.run();
  between.run();
  again.run();
  EXPECT_TRUE(same_run(first, again));
  EXPECT_FALSE(same_run(first, between));
}

// Trays without a flood point, or that cannot be rated, draw no diagram, whatever ran before:
// the blocks keep what the caller left; the result record and the flags are still made.
TEST(DiagramCalls, ATrayWithoutAFloodPointDrawsNoDiagram) {
  std::vector<NamedTray> cases;
  for (std::int64_t m : {5, 6, 7, 12}) cases.push_back({"sieve, method " + std::to_string(m), with_method(diagram_tray_of(2), m)});
  cases.push_back({"caps, method 9", with_method(diagram_tray_of(1), 9)});
  TodTray five = diagram_tray_of(2, 5);
  cases.push_back({"five passes", five});
  TodTray downcomers = diagram_tray_of(2);
  downcomers.in[ti::kLayoutMode] = 1;
  downcomers.in[ti::kDowncomerCount] = 0;
  cases.push_back({"no downcomers", downcomers});
  for (const NamedTray& c : cases) {
    SCOPED_TRACE(c.name);
    DiagramRun<double> before(with_method(diagram_tray_of(2), 1));
    before.run();
    DiagramRun<double> run(c.tray);
    run.run();
    EXPECT_EQ(run.count, 1001);
    for (const auto& curve : run.curves)
      for (double x : curve) ASSERT_EQ(x, RMISS);
    EXPECT_EQ(run.out[to::kHoleCount] == -1.0, false);
    for (std::int64_t f : run.flags) EXPECT_NE(f, -1);
    EXPECT_EQ(run.point[0], 5.0);
    EXPECT_EQ(run.point[1], 4.0);
  }
  // A sieve tray without a maximum weir load still draws its C_SB diagram. A flood search whose
  // first bracket ends at a multiple of the maximum liquid load has no first flood point without
  // it: by Kister and Haas's or the 1972 method the diagram ends there, with no point of a value;
  // the jet flood's first point, compared as the marker, is above the least liquid load and takes
  // 0.95 of it, and the sweep goes on from there.
  TodTray csb = with_method(diagram_tray_of(2), 1);
  csb.real[tr::kMaxWeirLoad] = RMISS;
  DiagramRun<double> run(csb);
  EXPECT_LT(run.run().count, 1001);
  for (std::int64_t m : {9, 11}) {
    SCOPED_TRACE(m);
    TodTray t = with_method(diagram_tray_of(2), m);
    t.real[tr::kMaxWeirLoad] = RMISS;
    DiagramRun<double> none(t);
    EXPECT_EQ(none.run().count, 1);
    for (const auto& curve : none.curves)
      for (double x : curve) ASSERT_EQ(x, RMISS);
  }
  TodTray jet = with_method(diagram_tray_of(2), 8);
  jet.real[tr::kMaxWeirLoad] = RMISS;
  DiagramRun<double> without(jet);
  without.run();
  EXPECT_GT(without.count, 1);
  EXPECT_EQ(without.liquid(kFlood)[0], 0.95 * without.lines[0][0]);  // (the minimum-liquid line's load)
}

TEST(DiagramCalls, TheDiagramSwitchChangesOnlyTheEnvelopeCheck) {
  for (const NamedTray& c : diagram_trays()) {
    SCOPED_TRACE(c.name);
    TodTray off = c.tray;
    off.in[ti::kDiagramSwitch] = 0;
    DiagramRun<double> with(c.tray), without(off);
    with.run();
    without.run();
    EXPECT_EQ(with.out, without.out);
    for (std::size_t f = 0; f < with.flags.size(); ++f) {
      if (f != 21) {
        EXPECT_EQ(with.flags[f], without.flags[f]) << f;
      }
    }
    EXPECT_EQ(without.count, 1001);
    EXPECT_LT(with.count, 1001);
    EXPECT_EQ(with.method, without.method);
  }
}

// ---- the twin ----------------------------------------------------------------------------------------

// The twin on a sieve and a Ballast diagram: the result record and the raw curves' points, with
// the point count, at perturbations of the vapour density and the liquid load that keep the point
// count and the stops. The sieve backup curve is left out: it lies on the jump of the sieve drop
// between its regimes over a range of points, where the root has no derivative.
TEST(DiagramTwin, ValuesEqualTheBaseAndDerivativesTheDifferences) {
  for (const NamedTray& c : {NamedTray{"sieve", with_method(diagram_tray_of(2), 1)}, NamedTray{"Ballast", diagram_tray_of(3)}}) {
    SCOPED_TRACE(c.name);
    const auto fn = [&c](const auto& x) {
      using R = std::decay_t<decltype(x[0])>;
      DiagramRun<R> run(c.tray);
      run.real[tr::kVapourDensity] = x[0];
      if (x.size() > 1) run.real[tr::kLiquidMass] = x[1];
      if (x.size() > 2) run.real[tr::kAllowedFlood] = x[2];
      run.run();
      std::vector<R> y;
      for (std::size_t w : {std::size_t{to::kFloodPercent}, std::size_t{to::kTotalDrop}, std::size_t{to::kBackupPercent}})
        y.push_back(run.out[w]);
      y.push_back(R(static_cast<double>(run.count)));
      for (int k : {kFlood, kLower, kSystem, kDrop, kBackup})
        for (std::int64_t i = 2; (k != kBackup || run.in[ti::kTrayType] != 2) && i < run.count - 1; i += 7) {
          y.push_back(run.liquid(k)[i]);
          y.push_back(run.vapour(k)[i]);
        }
      return y;
    };
    kolm::testing::expect_twin_matches(fn, {{3.0}}, kolm::testing::TwinTolerance{1e-5, 1e-4, 1e-7});
    kolm::testing::expect_twin_matches(fn, {{3.0, 5.0}}, kolm::testing::TwinTolerance{1e-5, 1e-4, 1e-7});
  }
}

// Colwell's weep point (lower-limit option 1) at and above the liquid density, on a sieve tray and
// on a type-10 tray with an orifice deck: the twin's blocks hold the base's values, the diagram
// drawn on a weep point of 0 at the liquid density and none above it, where base and twin each
// write the one line that says so.
TEST(DiagramTwin, ColwellWeepPointAtAndAboveTheLiquidDensity) {
  TodTray orifice = diagram_tray_of(10);
  orifice.in[ti::kDeckSubCode] = 0;
  orifice.in[ti::kDeckRated] = 1;
  for (const NamedTray& c : {NamedTray{"sieve", with_method(diagram_tray_of(2), 1)}, NamedTray{"orifice deck", orifice}})
    for (double ratio : {0.5, 1.0, 1.125}) {
      SCOPED_TRACE(c.name + ", rhoV/rhoL " + std::to_string(ratio));
      TodTray t = c.tray;
      t.in[ti::kLayoutOption] = 1;
      t.real[tr::kVapourDensity] = ratio * t.real[tr::kLiquidDensity];
      const kolm::testing::HistoryCapture history;
      DiagramRun<double> base(t);
      DiagramRun<Dual> twin(t);
      base.run();
      twin.run();
      const auto not_drawn = std::count_if(history.lines().begin(), history.lines().end(),
                                           [](const auto& l) { return l.text.find("NOT DRAWN") != std::string::npos; });
      EXPECT_EQ(not_drawn, ratio > 1.0 ? 2 : 0);
      EXPECT_EQ(base.count == 1001, ratio > 1.0);
      if (ratio == 1.0) {
        for (std::int64_t i = 0; i < base.count; ++i) ASSERT_EQ(base.vapour(kLower)[i], 0.0) << i;
      }
      EXPECT_EQ(twin.count, base.count);
      EXPECT_EQ(twin.codes, base.codes);
      EXPECT_EQ(twin.flags, base.flags);
      EXPECT_EQ(twin.method, base.method);
      const auto same = [](const std::vector<Dual>& d, const std::vector<double>& b) {
        for (std::size_t i = 0; i < b.size(); ++i)
          if (!kolm::testing::same_value(d[i].v, b[i])) return false;
        return d.size() == b.size();
      };
      for (std::size_t k = 0; k < base.curves.size(); ++k) EXPECT_TRUE(same(twin.curves[k], base.curves[k])) << k;
      for (std::size_t k = 0; k < base.lines.size(); ++k) EXPECT_TRUE(same(twin.lines[k], base.lines[k])) << k;
      EXPECT_TRUE(same(twin.out, base.out));
      EXPECT_TRUE(same(twin.point, base.point));
    }
}

}  // namespace
