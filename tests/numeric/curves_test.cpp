// Piecewise-cubic fits and their evaluation, base and derivative forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "numeric/curves.h"
#include "support/twin_check.h"

namespace kn = kolm::numeric;
using kn::Dual;
using kolm::testing::ActiveDirections;

namespace {

std::vector<double> fit(std::int64_t method, const std::vector<double>& x, const std::vector<double>& y, bool fix = false) {
  const auto n = static_cast<std::int64_t>(x.size());
  std::vector<double> c(static_cast<std::size_t>(4 * (n > 1 ? n - 1 : 1)), -99.0);
  if (fix) {
    kn::PCFITFIX(n, y.data(), x.data(), c.data(), method);
  } else {
    kn::PCFIT(n, y.data(), x.data(), c.data(), method);
  }
  return c;
}

double eval(const std::vector<double>& x, const std::vector<double>& c, double xv, double lo = -1e30, double hi = 1e30) {
  double y;
  kn::PCEVAL(x.data(), c.data(), xv, y, static_cast<std::int64_t>(x.size()), lo, hi);
  return y;
}

// Whether p'(t) keeps one sign over the interval (the cubic has no interior extremum).
bool monotone_interval(const double* c) {
  int sign = 0;
  for (int k = 0; k <= 200; ++k) {
    const double t = k / 200.0;
    const double slope = c[1] + 2.0 * c[2] * t + 3.0 * c[3] * t * t;
    const int s = slope > 1e-12 ? 1 : (slope < -1e-12 ? -1 : 0);
    if (s != 0 && sign != 0 && s != sign) return false;
    if (s != 0) sign = s;
  }
  return true;
}

const std::vector<double> kChartX{-2.0, -1.3, -0.7, 0.0, 0.4, 1.1, 1.5, 2.4};
const std::vector<double> kChartY{0.1, 0.35, 0.3, 0.9, 1.6, 1.55, 2.3, 2.2};

}  // namespace

TEST(Curves, FitMethodsByPointCount) {
  EXPECT_EQ(fit(1, {1.0}, {2.0}), std::vector<double>(4, -99.0));  // one point: nothing written
  {
    const double x1 = 1.0, y1 = 2.0;
    std::vector<double> c(4, -99.0);
    std::int64_t changes = -1;
    kn::PCHMONO(1, &y1, &x1, c.data());
    kn::PCHSLOPE(1, &x1, &y1, c.data(), 1, changes);
    EXPECT_EQ(c, std::vector<double>(4, -99.0));
    EXPECT_EQ(changes, 0);
  }
  for (const std::int64_t method : {1, 2, 3}) {
    EXPECT_EQ(fit(method, {1.0, 3.0}, {2.0, 5.0}), (std::vector<double>{2.0, 3.0, 0.0, 0.0})) << method;
    EXPECT_EQ(fit(3, {0.0, 1.0, 4.0}, {2.0, 5.0, 1.0}), (std::vector<double>{2.0, 3.0, 0.0, 0.0, 5.0, -4.0, 0.0, 0.0}));
  }
  // Three points with the parabola method take the monotone fit (the parabola fit needs four),
  // and the repair leaves it as it is.
  const std::vector<double> x{0.0, 1.0, 4.0}, y{2.0, 5.0, 1.0};
  EXPECT_EQ(fit(1, x, y), fit(2, x, y));
  EXPECT_EQ(fit(1, x, y, true), fit(2, x, y));
}

TEST(Curves, MonotoneSlopesStopAtTurnsAndCountThem) {
  const std::vector<double> x{0, 1, 2, 3, 4, 5, 6}, f{0, 1, 2, 1, 1, 0, 1};
  std::vector<double> d(7, -99.0);
  std::int64_t changes = -1;
  kn::PCHSLOPE(7, x.data(), f.data(), d.data(), 1, changes);
  EXPECT_EQ(changes, 2);  // up, down (through a flat step), up
  EXPECT_EQ(d[2], 0.0);
  EXPECT_EQ(d[3], 0.0);
  EXPECT_EQ(d[5], 0.0);
  EXPECT_EQ(d[1], 1.0);  // equal secants: their common value
  // Strided values and slopes.
  const std::vector<double> f2{0, -9, 1, -9, 2};
  std::vector<double> d2(5, -99.0);
  kn::PCHSLOPE(3, x.data(), f2.data(), d2.data(), 2, changes);
  EXPECT_EQ(d2[1], -99.0);
  EXPECT_EQ(d2[2], 1.0);
  // Monotone data give a monotone curve on every interval.
  const std::vector<double> xm{0.0, 0.2, 1.5, 1.6, 3.0, 4.5}, ym{0.0, 0.1, 0.15, 2.0, 2.05, 5.0};
  const auto c = fit(2, xm, ym);
  for (std::size_t i = 0; i + 1 < xm.size(); ++i) EXPECT_TRUE(monotone_interval(&c[4 * i])) << "interval " << i;
  for (std::size_t i = 0; i + 1 < xm.size(); ++i) EXPECT_NEAR(c[4 * i] + c[4 * i + 1] + c[4 * i + 2] + c[4 * i + 3], ym[i + 1], 1e-14);
}

TEST(Curves, HermiteIntervalWithSecantSlopesIsALine) {
  double c0, c1, c2, c3;
  const double secant = (0.3 - 0.2) / (1.3 - 0.3);
  kn::PCHTOPOLY(0.3, 1.3, 0.2, 0.3, secant, secant, c0, c1, c2, c3);
  EXPECT_EQ(c0, 0.2);
  EXPECT_EQ(c2, 0.0);
  EXPECT_EQ(c3, 0.0);
}

TEST(Curves, TurningPointRepair) {
  // Cubics with slope k (t - t1)(t - t2), or with one turning point (c3 = 0).
  struct Case {
    double t1, t2;   // t2 unused for one point
    bool one;        // one turning point
    bool straight;   // expected: a straight line
    double moved;    // expected new place of t1 (when not straight)
  };
  const std::vector<Case> cases = {
      {0.5, 3.0, false, true, 0},     {0.3, -1.0, false, true, 0},     {0.1, 3.0, false, false, -0.01},
      {0.02, 3.0, false, false, -0.005}, {0.9, -2.0, false, false, 1.01}, {0.98, -2.0, false, false, 1.005},
      {0.1, 0.0, true, false, -0.01}, {0.6, 0.0, true, true, 0},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(testing::Message() << "t1 " << cs.t1 << (cs.one ? " (one)" : ""));
    double c[4];
    if (cs.one) {
      c[0] = 1.0, c[1] = -2.0 * cs.t1, c[2] = 1.0, c[3] = 0.0;
    } else {
      c[0] = 1.0, c[1] = cs.t1 * cs.t2, c[2] = -(cs.t1 + cs.t2) / 2.0, c[3] = 1.0 / 3.0;
    }
    const double dy = 0.7;
    kn::detail::remove_turning_points(c, dy);
    EXPECT_EQ(c[0], 1.0);
    if (cs.straight) {
      EXPECT_EQ(c[1], dy);
      EXPECT_EQ(c[2], 0.0);
      EXPECT_EQ(c[3], 0.0);
      continue;
    }
    EXPECT_NEAR(c[1] + c[2] + c[3], dy, 1e-15);
    // The slope of the rebuilt cubic vanishes at the moved point, and not inside (0, 1).
    EXPECT_NEAR(c[1] + 2.0 * c[2] * cs.moved + 3.0 * c[3] * cs.moved * cs.moved, 0.0, 1e-15);
    EXPECT_TRUE(monotone_interval(c));
  }
  // Derivatives through the repair; the moved point is a constant at t = 0.1 and 0.9 and
  // -0.25 t or 1 + 0.25 (1 - t) at 0.02 and 0.98.
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R c[4] = {R(1.0), in[0], in[1], in[2]};
        kn::detail::remove_turning_points(c, 0.7);
        return std::vector<R>{c[1], c[2], c[3]};
      },
      {{0.3, -1.55, 1.0 / 3.0}, {0.06, -1.51, 1.0 / 3.0}, {-1.8, 0.45, 1.0 / 3.0}, {-1.96, 0.49, 1.0 / 3.0}, {0.25, -0.4, 0.0}});
}

TEST(Curves, RepairedParabolaFitHasNoInteriorExtrema) {
  const auto c = fit(1, kChartX, kChartY, true);
  for (std::size_t i = 0; i + 1 < kChartX.size(); ++i) {
    EXPECT_TRUE(monotone_interval(&c[4 * i])) << "interval " << i;
    EXPECT_EQ(c[4 * i], kChartY[i]);
    EXPECT_NEAR(c[4 * i] + c[4 * i + 1] + c[4 * i + 2] + c[4 * i + 3], kChartY[i + 1], 1e-14);
  }
  const auto raw = fit(1, kChartX, kChartY);
  for (std::size_t i = 0; i + 1 < kChartX.size(); ++i)
    EXPECT_NEAR(raw[4 * i] + raw[4 * i + 1] + raw[4 * i + 2] + raw[4 * i + 3], kChartY[i + 1], 1e-13);
  // Coincident abscissae inside: the previous parabola serves; nothing becomes infinite.
  const auto dup = fit(1, {0, 1, 2, 3, 3, 4, 5, 6}, {0, 1, 3, 2, 2.5, 4, 4.5, 6});
  for (const double v : dup) EXPECT_TRUE(std::isfinite(v));
}

TEST(Curves, EvaluationIntervalsExtensionAndClamp) {
  // Two intervals that do not join (3 at the end of the first, 5 at the start of the second)
  // show which interval serves a knot.
  const std::vector<double> x{0.0, 1.0, 3.0}, c{1.0, 2.0, 0.0, 0.0, 5.0, 1.0, 0.0, 0.0};
  struct Case {
    double xv, lo, hi, want;
  };
  const std::vector<Case> cases = {
      {0.0, -1e30, 1e30, 1.0},   // first knot
      {1.0, -1e30, 1e30, 3.0},   // inner knot: interval on its left at t = 1
      {2.0, -1e30, 1e30, 5.5},   // inside the second interval
      {-1.0, -1e30, 1e30, -1.0}, // below: tangent of the first cubic at x(1)
      {5.0, -1e30, 1e30, 7.0},   // above: tangent of the last cubic at x(n)
      {1.0, -10.0, 2.5, 2.5},    // above the upper limit
      {-1.0, 0.0, 10.0, 0.0},    // below the lower limit
      {1.0, 4.0, 2.0, 4.0},      // lower limit above the upper: the lower wins
  };
  for (const auto& cs : cases) EXPECT_EQ(eval(x, c, cs.xv, cs.lo, cs.hi), cs.want) << "at " << cs.xv;
  // No curve with fewer than 2 points: the missing marker through the clamp.
  EXPECT_EQ(eval({1.0}, {}, 1.0, 0.0, 5.0), 5.0);
  EXPECT_EQ(eval({}, {}, 1.0, 0.0, 1e36), kn::RMISS);

  // A value on a limit keeps its derivative; beyond it the derivative is zero.
  const ActiveDirections scope(1);
  const std::vector<Dual> xd(x.begin(), x.end()), cd(c.begin(), c.end());
  for (const auto& [hi, want] : {std::pair{3.0, 2.0}, std::pair{2.9, 0.0}}) {
    Dual xv(1.0), y;
    xv.d[0] = 1.0;
    kn::PCEVAL(xd.data(), cd.data(), xv, y, 3, -1e30, hi);
    EXPECT_EQ(y.d[0], want) << "upper limit " << hi;
  }
}

TEST(Curves, TwinsOfFitAndEvaluationMatchDifferences) {
  // Inputs: the eight abscissae and the evaluation point; ordinates are constants.
  for (const std::int64_t method : {1, 2}) {
    for (const bool fix : {false, true}) {
      SCOPED_TRACE(testing::Message() << "method " << method << (fix ? " with repair" : ""));
      std::vector<std::vector<double>> points;
      for (const double xv : {-2.6, -1.0, 0.25, 1.5 - 1e-3, 2.9}) {
        auto p = kChartX;
        p.push_back(xv);
        points.push_back(p);
      }
      kolm::testing::expect_twin_matches(
          [&](const auto& in) {
            using R = std::decay_t<decltype(in[0])>;
            std::vector<R> c(28);
            if (fix) {
              kn::PCFITFIX(8, kChartY.data(), in.data(), c.data(), method);
            } else {
              kn::PCFIT(8, kChartY.data(), in.data(), c.data(), method);
            }
            R y;
            kn::PCEVAL(in.data(), c.data(), in[8], y, 8, -1e30, 1e30);
            c.push_back(y);
            return c;
          },
          points);
    }
  }
}

// The value of a fit read once, formed from the one interval the evaluation reads, against the
// whole repaired fit and its evaluation: the same bits, values and derivative rows, for the two
// directions of the two-row type and for the general type.
TEST(Curves, FittedValueFromOneIntervalEqualsTheWholeFit) {
  using Pair = kn::BasicDual<2>;
  struct Table {
    const char* name;
    std::int64_t method;
    std::vector<double> x, y;
  };
  const std::vector<Table> tables = {
      {"chart", 1, kChartX, kChartY},
      {"four points", 0, {-1.0, 0.0, 0.5, 2.0}, {3.0, 1.0, 1.2, 0.2}},
      // Coincident abscissae inside: the parabola formed before serves.
      {"coincident", 5, {0, 1, 2, 3, 3, 4, 5, 6}, {0, 1, 3, 2, 2.5, 4, 4.5, 6}},
  };
  // Points in every interval, on knots, beyond both ends; clamp limits wide, and narrow enough
  // to hold some values.
  const double points[] = {-3.0, -2.0, -1.5, -0.7, -0.2, 0.0, 0.2, 0.45, 1.0, 1.3, 1.5, 2.0, 2.4, 3.0, 3.5, 5.5, 6.0, 9.0};
  const std::pair<double, double> limits[] = {{-1e30, 1e30}, {0.3, 1.5}};
  const ActiveDirections scope(2);
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    const auto n = static_cast<std::int64_t>(t.x.size());
    // Abscissae and the point carry directions 0 and 1 in mixes that differ from point to point.
    std::vector<Dual> xd(t.x.begin(), t.x.end());
    std::vector<Pair> xp(t.x.begin(), t.x.end());
    for (std::size_t i = 0; i < t.x.size(); ++i) {
      xd[i].d[0] = xp[i].d[0] = 0.1 * static_cast<double>(i + 1);
      xd[i].d[1] = xp[i].d[1] = i % 2 == 0 ? 1.0 : -0.5;
    }
    std::vector<double> cv(static_cast<std::size_t>(4 * (n - 1)));
    std::vector<Dual> cd(cv.size());
    kn::PCFITFIX(n, t.y.data(), t.x.data(), cv.data(), t.method);
    kn::PCFITFIX(n, t.y.data(), xd.data(), cd.data(), t.method);
    for (const double at : points) {
      for (const auto& [lo, hi] : limits) {
        SCOPED_TRACE(testing::Message() << "at " << at << ", limits " << lo << " " << hi);
        double whole = 0.0, once = 0.0;
        kn::PCEVAL(t.x.data(), cv.data(), at, whole, n, lo, hi);
        kn::fitted_curve_value(n, t.y.data(), t.x.data(), at, once, lo, hi);
        EXPECT_TRUE(kolm::testing::same_value(once, whole)) << once << " " << whole;
        Dual atd(at), whole_d, once_d;
        atd.d[0] = 1.0;
        atd.d[1] = 0.25;
        Pair atp(at), once_p;
        atp.d[0] = 1.0;
        atp.d[1] = 0.25;
        kn::PCEVAL(xd.data(), cd.data(), atd, whole_d, n, lo, hi);
        kn::fitted_curve_value(n, t.y.data(), xd.data(), atd, once_d, lo, hi);
        kn::fitted_curve_value(n, t.y.data(), xp.data(), atp, once_p, lo, hi);
        EXPECT_TRUE(kolm::testing::same_value(once_d.v, whole)) << once_d.v;
        EXPECT_TRUE(kolm::testing::same_value(once_p.v, whole)) << once_p.v;
        for (int k = 0; k < 2; ++k) {
          EXPECT_TRUE(kolm::testing::same_value(once_d.d[k], whole_d.d[k])) << k << ": " << once_d.d[k] << " " << whole_d.d[k];
          EXPECT_TRUE(kolm::testing::same_value(once_p.d[k], whole_d.d[k])) << k << ": " << once_p.d[k] << " " << whole_d.d[k];
        }
      }
    }
  }
}
