// The detailed tray model's zero finder: its stops, its evaluation limit, derivatives of both
// bracket ends and nested searches.
#include "detailed_tray/tod_zero_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/real.h"
#include "support/twin_check.h"

namespace {

namespace kd = kolm::detailed_tray;
namespace kn = kolm::numeric;
using kn::Dual;
using kolm::testing::ActiveDirections;

Dual seeded(double v, double d0, double d1) {
  Dual x(v);
  x.d[0] = d0;
  x.d[1] = d1;
  return x;
}

// One search on a recorded residual: the root, its two derivatives, every trial point.
struct Search {
  Dual root;
  std::vector<double> trials;
};

template <class F>
Search run(F f, const Dual& x1, const Dual& x2, double tol, double target) {
  Search s;
  s.root = kd::BRENTTOD(
      [&](const Dual& x) -> Dual {
        s.trials.push_back(x.v);
        return f(x);
      },
      x1, x2, tol, target);
  return s;
}

TEST(TodZeroFinder, StopsAndDerivativesOfTheEnds) {
  const ActiveDirections scope(2);
  // Direction 0 moves the lower end, direction 1 the upper end.
  const Dual x1 = seeded(0.0, 1.0, 0.0), x2 = seeded(4.0, 0.0, 1.0);
  struct Case {
    const char* what;
    Dual (*f)(const Dual&);
    double tol, target;
    std::size_t evaluations;
    double root, d_lower, d_upper;
  };
  const Case cases[] = {
      // Already zero at the upper end: returned after the two end evaluations, with its derivative.
      {"zero at the upper end", [](const Dual& x) -> Dual { return x * x; }, 1e-10, 16.0, 2, 4.0, 0.0, 1.0},
      // Zero at the lower end: the rotation makes it the best point and the step test returns it.
      {"zero at the lower end", [](const Dual& x) -> Dual { return x * x + 1.0; }, 1e-10, 1.0, 2, 0.0, 1.0, 0.0},
      // Equal magnitudes at the ends refuse interpolation: the bisection lands on the zero, and the
      // root is the mid-point of the ends, half of each end's derivative.
      {"bisection onto the zero", [](const Dual& x) -> Dual { return (x - 2.0) * (x - 2.0) * (x - 2.0); }, 1e-10, 0.0,
       3, 2.0, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Search s = run(c.f, x1, x2, c.tol, c.target);
    EXPECT_EQ(s.trials.size(), c.evaluations);
    EXPECT_EQ(s.root.v, c.root);
    EXPECT_EQ(s.root.d[0], c.d_lower);
    EXPECT_EQ(s.root.d[1], c.d_upper);
  }
}

TEST(TodZeroFinder, WithoutASignChangeEndsOnTheLastOfAHundredAndTwoTrials) {
  const ActiveDirections scope(2);
  // exp(x) has no zero and a negative tolerance is never met.
  const Search s = run([](const Dual& x) -> Dual { return kn::exp(x); }, seeded(0.0, 1.0, 0.0), seeded(1.0, 0.0, 1.0),
                       -1.0, 0.0);
  ASSERT_EQ(s.trials.size(), 102u);
  EXPECT_EQ(s.root.v, s.trials.back());
}

TEST(TodZeroFinder, ALowerEndWithoutDerivativeGivesTheSameIterates) {
  // The finder is the shared Brent iteration: a plain double lower end, a Dual one with zero
  // derivatives and the double routine itself visit the same points and return the same root.
  const auto f = [](const Dual& x) -> Dual { return x * x * x - 2.0 * x - 5.0; };
  std::vector<double> plain;
  const double base = kd::BRENTTOD(
      [&](double x) -> double {
        plain.push_back(x);
        return x * x * x - 2.0 * x - 5.0;
      },
      1.0, 3.0, 1e-12, 0.0);
  const ActiveDirections scope(2);
  const Search from_double = [&] {
    Search s;
    s.root = kd::BRENTTOD(
        [&](const Dual& x) -> Dual {
          s.trials.push_back(x.v);
          return f(x);
        },
        1.0, seeded(3.0, 0.0, 1.0), 1e-12, 0.0);
    return s;
  }();
  const Search from_dual = run(f, seeded(1.0, 0.0, 0.0), seeded(3.0, 0.0, 1.0), 1e-12, 0.0);
  EXPECT_EQ(from_double.trials, plain);
  EXPECT_EQ(from_dual.trials, plain);
  EXPECT_EQ(from_double.root.v, base);
  EXPECT_EQ(from_dual.root.v, base);
  EXPECT_EQ(from_dual.root.d[1], from_double.root.d[1]);
  EXPECT_NEAR(base, 2.0945514815423265, 1e-11);
}

TEST(TodZeroFinder, AStepOfTheToleranceTowardsNoSideCarriesNoDerivative) {
  // The finder's smallest step is |tol1| with the sign of the half interval xm; with xm = 0 it
  // goes up, and sign(tol1) sign(xm) = 0 leaves the iterate's derivative as it was.
  const ActiveDirections scope(1);
  Dual tol1(3e-7);
  tol1.d[0] = 5.0;
  const Dual step = kn::sign(tol1, 0.0);
  EXPECT_EQ(step.v, 3e-7);
  EXPECT_EQ(step.d[0], 0.0);
}

TEST(TodZeroFinder, TheDerivativeOfBothEndsThroughAConvergedSearch) {
  // A converged root hardly moves with the ends; the differentiated iteration agrees with the
  // differences of the search, lower end, upper end and a coefficient of the residual.
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        const R& k = in[2];
        return std::vector<R>{kd::BRENTTOD([&](const R& x) -> R { return x * x * x - k * x - 1.0; }, in[0], in[1],
                                           1e-13, 0.0)};
      },
      {{1.0, 3.0, 2.0}, {0.5, 2.5, 0.5}}, {1e-6, 1e-5, 1e-8});
}

TEST(TodZeroFinder, ANestedSearchGivesWhatTheTwoSearchesGiveApart) {
  // The outer search finds y with inner(y) = 1.5, inner(y) being the root of x^2 = y; each inner
  // search run inside the outer one gives what the same search gives on its own.
  const auto inner = [](double y) {
    return kd::BRENTTOD([&](double x) -> double { return x * x; }, 0.0, 10.0, 1e-13, y);
  };
  std::vector<double> trials, nested;
  const double y = kd::BRENTDGM(
      [&](double yy) -> double {
        trials.push_back(yy);
        nested.push_back(inner(yy));
        return nested.back();
      },
      0.0, 20.0, 1e-12, 1.5);
  EXPECT_NEAR(y, 2.25, 1e-9);
  ASSERT_GT(trials.size(), 3u);
  for (std::size_t i = 0; i < trials.size(); ++i) EXPECT_EQ(nested[i], inner(trials[i])) << "trial " << i;
}

}  // namespace
