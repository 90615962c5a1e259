// Not-a-knot cubic spline: reproduction of cubics, short tables, search modes, derivative twin.
#include "numeric/cubic_spline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/twin_check.h"

namespace kn = kolm::numeric;

namespace {

// Horner form of 0.5x^3 - x^2 + 2x - 1, with its derivative below; at x = 2 they give 3 and 4.
double cubic(double x) { return ((0.5 * x - 1.0) * x + 2.0) * x - 1.0; }
double cubic_slope(double x) { return (1.5 * x - 2.0) * x + 2.0; }

// Holds one spline's knots, ordinates and slopes. The slopes start at the marker -99 and mean
// nothing until at() has run.
struct Table {
  std::vector<double> x, y, s;
  // The size comes from the member x, which is declared before s and so is already filled; xs has
  // been moved from by then.
  explicit Table(std::vector<double> xs, double (*f)(double)) : x(std::move(xs)), s(x.size(), -99.0) {
    for (double v : x) y.push_back(f(v));
  }
  std::int64_t n() const { return static_cast<std::int64_t>(x.size()); }
  // Sets the spline up afresh on each call, overwriting s, and returns the value at xq.
  double at(double xq) { return kn::CSPLSET(n(), x.data(), y.data(), s.data(), xq); }
};

}  // namespace

TEST(CubicSpline, ReproducesACubicAndExtendsAlongTheEndSlopes) {
  Table t({-1.0, 0.7, 1.5, 2.0, 3.1, 4.0, 4.2}, cubic);
  for (double xq : {-1.0, -0.4, 0.7, 1.1, 1.99, 2.6, 3.9, 4.1, 4.2}) EXPECT_NEAR(t.at(xq), cubic(xq), 1e-11) << xq;
  // Reads the slopes left by the last at() call above.
  for (std::size_t i = 0; i < t.x.size(); ++i) EXPECT_NEAR(t.s[i], cubic_slope(t.x[i]), 1e-10) << i;
  // Outside the table the curve is a straight line: -4.5 + 5.5 * -2 = -15.5 here, where the cubic
  // itself would give -29.5.
  EXPECT_NEAR(t.at(-3.0), cubic(-1.0) + cubic_slope(-1.0) * -2.0, 1e-10);
  EXPECT_NEAR(t.at(6.0), cubic(4.2) + cubic_slope(4.2) * 1.8, 1e-9);
}

TEST(CubicSpline, ShortTables) {
  struct Case {
    std::vector<double> x;
    double (*f)(double);
    double xq, expected;
  };
  // The last row lies beyond the table, so it expects the end tangent, not the parabola: value 2.5
  // and slope 5 at x = 2 give 7.5 at x = 3, against 9.5 on the parabola.
  const Case cases[] = {
      {{2.0}, [](double) { return 7.0; }, -5.0, 7.0},          // one point: its ordinate everywhere
      {{2.0}, [](double) { return 7.0; }, 2.0, 7.0},
      {{1.0, 3.0}, [](double x) { return 4.0 - 0.5 * x; }, 2.5, 2.75},  // two: the straight line
      {{1.0, 3.0}, [](double x) { return 4.0 - 0.5 * x; }, 5.0, 1.5},
      {{0.0, 0.4, 2.0}, [](double x) { return 2.0 * x * x - 3.0 * x + 0.5; }, 1.3, 2.0 * 1.69 - 3.9 + 0.5},  // three: the parabola
      {{0.0, 0.4, 2.0}, [](double x) { return 2.0 * x * x - 3.0 * x + 0.5; }, 3.0, 2.5 + 5.0 * 1.0},
  };
  for (const Case& c : cases) {
    Table t(c.x, c.f);
    EXPECT_NEAR(t.at(c.xq), c.expected, 1e-12) << t.n() << " points at " << c.xq;
  }
  Table three({0.0, 0.4, 2.0}, +[](double x) { return 2.0 * x * x - 3.0 * x + 0.5; });
  // Called only to fill the slopes, which must equal the parabola's derivative 4x - 3.
  three.at(1.0);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(three.s[i], 4.0 * three.x[i] - 3.0, 1e-12);
  // No point: no spline, the missing marker, and the slopes untouched.
  double s = -99.0, x = 1.0, y = 1.0;
  EXPECT_EQ(kn::CSPLSET<double>(0, &x, &y, &s, 1.0), kn::RMISS);
  EXPECT_EQ(s, -99.0);
  EXPECT_EQ(kn::CSPLEVAL<double>(1, 0, &x, &y, &s, 1.0), kn::RMISS);
}

TEST(CubicSpline, BothSearchModesGiveTheSetUpValue) {
  // The jump of 1 past x = 1.5 keeps the data from being a single cubic, so reading the wrong
  // interval would change the result.
  Table t({0.0, 0.3, 0.35, 1.0, 1.7, 2.9, 3.0, 4.5}, +[](double x) { return x * x * x - 2.0 * x + (x > 1.5 ? 1.0 : 0.0); });
  for (double xq : {-0.5, 0.0, 0.1, 0.3, 0.33, 0.35, 0.9, 1.0, 1.6, 2.9, 2.95, 3.0, 4.0, 4.5, 5.0}) {
    // Must come before the evaluations below, since they read the slopes this call writes. The
    // comparison is exact, with no tolerance for rounding.
    const double set = t.at(xq);
    for (std::int64_t mode : {-1, 0, 1})
      EXPECT_EQ(kn::CSPLEVAL<double>(mode, t.n(), t.x.data(), t.y.data(), t.s.data(), xq), set) << xq << " mode " << mode;
  }
}

TEST(CubicSpline, GenericCheck) {
  using kolm::testing::expect_twin_matches;
  // Input layout is n abscissae, n ordinates, then the point, so n = 5 takes 11 numbers. The
  // output is the value followed by the n slopes, which puts the slopes' derivatives under test
  // too.
  const auto spline = [](std::size_t n) {
    return [n](const auto& in) {
      using R = std::decay_t<decltype(in[0])>;
      std::vector<R> x(in.begin(), in.begin() + n), y(in.begin() + n, in.begin() + 2 * n), s(n);
      const R v = kn::CSPLSET<R>(static_cast<std::int64_t>(n), x.data(), y.data(), s.data(), in[2 * n]);
      std::vector<R> out{v};
      out.insert(out.end(), s.begin(), s.end());
      return out;
    };
  };
  // The same table with the point inside, below the first knot and above the last.
  expect_twin_matches(spline(5), {{0.0, 0.5, 1.2, 2.0, 3.0, 1.0, 0.2, 0.9, 1.7, 1.1, 1.45},
                                  {0.0, 0.5, 1.2, 2.0, 3.0, 1.0, 0.2, 0.9, 1.7, 1.1, -0.6},
                                  {0.0, 0.5, 1.2, 2.0, 3.0, 1.0, 0.2, 0.9, 1.7, 1.1, 3.3}});
  expect_twin_matches(spline(3), {{0.0, 0.5, 1.2, 1.0, 0.2, 0.9, 0.8}});
  expect_twin_matches(spline(2), {{0.0, 0.5, 1.0, 0.2, 0.3}});
}
