// The operating-diagram calculator: flood points and the limits on their rays, the stops of the
// sweep, the set-up, the curves by tray type, no carry-over between calls, and the twin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "detailed_tray/diagram_fixture.h"
#include "detailed_tray/diagram_sweep.h"
#include "detailed_tray/tod_point_steps.h"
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
  return {{"sieve, method 1", with_method(diagram_tray_of(2), 1)},
          {"sieve, method 9", with_method(diagram_tray_of(2), 9)},
          {"sieve, method 11", with_method(diagram_tray_of(2), 11)},
          {"sieve, two passes", with_method(diagram_tray_of(2, 2), 1)},
          {"caps, method 8", with_method(diagram_tray_of(1), 8)},
          {"caps, method 1", with_method(diagram_tray_of(1), 1)},
          {"Ballast", diagram_tray_of(3)},
          {"Ballast, tray-engine drop", ballast1},
          {"Flexitray", diagram_tray_of(4)},
          {"float valve", diagram_tray_of(5)}};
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


}  // namespace
