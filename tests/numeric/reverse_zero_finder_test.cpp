// The reverse-communication zero finder RCZEROIN: its endings, its step rules and its twin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "numeric/reverse_zero_finder.h"
#include "support/twin_check.h"

namespace kn = kolm::numeric;
using kn::Dual;

namespace {

using State = kn::ZeroFinderState<double>;
using Fn = std::function<double(double)>;

// Drives RCZEROIN from the caller's side and checks where it stops, how it steps and what it
// leaves in its state. The caller evaluates the function at x and passes the value in; the finder
// replaces x and status in place. A positive status asks for another value, 0 means converged and
// a negative one names another ending. History, bracket and slope live in the state between calls,
// so the same state must be passed throughout one search. Some tests run whole searches through
// search(), others fill the state by hand and make a single call in mid-search.
State make_state(double lo, double hi, double max_step, double target, double tol, double slope) {
  State s;
  s.XLow = lo;
  s.XHigh = hi;
  s.MaxStep = max_step;
  s.Target = target;
  s.Tolerance = tol;
  s.Slope = slope;
  return s;
}

// Record of one search. xs has one entry more than statuses, since each call adds its input x and
// the final x follows after the loop.
struct Trace {
  std::vector<double> xs;  // every x handed in, then the last x returned
  std::vector<std::int64_t> statuses;
  // Belongs to the last x handed in, which differs from the returned x when the search ends by
  // moving to a bound or to an earlier point.
  double f = 0.0;  // the last function value handed in
};

// The caller's side of the protocol: f at x, call, until the status is no longer positive.
Trace search(const Fn& fn, State& s, double x, std::int64_t limit = 50, int most = 500) {
  Trace t;
  // Status 1 begins a new search.
  std::int64_t status = 1;
  // The cap most keeps a finder that never finishes from hanging the test; the last status then
  // stays positive and the checks on it fail.
  for (int k = 0; k < most && status > 0; ++k) {
    t.f = fn(x);
    // Recorded before the call, because the call overwrites x.
    t.xs.push_back(x);
    kn::RCZEROIN(status, x, t.f, s, limit);
    t.statuses.push_back(status);
  }
  t.xs.push_back(x);
  return t;
}

}  // namespace

// The edge cases of the finder's protocol, one search each.
TEST(Rczeroin, EndingsAndFirstSteps) {
  struct Case {
    std::string name;
    Fn f;
    State s;
    double x0;
    std::int64_t limit;
    std::vector<std::int64_t> statuses;  // empty: only the last one is checked
    std::int64_t last;
    double x_end;  // NaN: not checked
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // With a step limit of 0.01 the search from 1 cannot reach 2 in five calls, so it ends with -2.
  // The row with a root below the range passes its bounds as 10 and 0.1, so bounds in falling
  // order are covered as well. In the zero residual row 3 * 2 equals the target 6, and the first
  // call already returns 0.
  const std::vector<Case> cases = {
      {"equal bounds", [](double x) { return x - 2; }, make_state(3, 3, 0, 0, 1e-6, 0), 1, 50, {-1}, -1, 1},
      {"root beyond the upper bound", [](double x) { return x - 20; }, make_state(0.1, 10, 0, 0, 1e-6, 0), 9, 50, {},
       -4, 10},
      {"root beyond the lower bound", [](double x) { return x + 5; }, make_state(10, 0.1, 0, 0, 1e-6, 0), 2, 50, {},
       -3, 0.1},
      {"zero residual at the start", [](double x) { return 3 * x; }, make_state(0.1, 10, 0, 6, 1e-6, 0), 2, 50, {0},
       0, 2},
      {"constant above the target", [](double) { return 5.0; }, make_state(0.1, 10, 0, 0, 1e-6, 0), 1, 50,
       {2, 3, 4, 5, -7}, -7, nan},
      {"limit of 5", [](double x) { return x - 2; }, make_state(0.1, 10, 0.01, 0, 1e-6, 0), 1, 5, {2, 3, 4, 5, -2},
       -2, nan},
      {"x - 2 from 1", [](double x) { return x - 2; }, make_state(0.1, 10, 0, 0, 1e-6, 0), 1, 50, {2, 3, 0}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The finder writes to its state, so each search works on a copy of the row.
    State s = c.s;
    const Trace t = search(c.f, s, c.x0, c.limit);
    if (!c.statuses.empty()) {
      EXPECT_EQ(t.statuses, c.statuses);
    }
    EXPECT_EQ(t.statuses.back(), c.last);
    if (!std::isnan(c.x_end)) {
      EXPECT_NEAR(t.xs.back(), c.x_end, 1e-12);
    }
  }
}

TEST(Rczeroin, SecantFromAFirstStepOfOnePercent) {
  State s = make_state(0.1, 10, 0, 0, 1e-6, 0);
  const Trace t = search([](double x) { return x - 2; }, s, 1.0);
  // Three calls and the final x: 1, 1.0101, 2 and 2 again. ASSERT guards the indexing below.
  ASSERT_EQ(t.xs.size(), 4u);
  EXPECT_DOUBLE_EQ(t.xs[1], 1.0101);
  // The line through (1, -1) and (1.0101, -0.9899) has slope 1, so the secant lands on the root up
  // to rounding.
  EXPECT_NEAR(t.xs[2], 2.0, 1e-14);
  EXPECT_NEAR(s.Slope, 1.0, 1e-12);
}

TEST(Rczeroin, AStepSizeLimitsEveryMove) {
  State s = make_state(0.1, 10, 0.01, 0, 1e-6, 0);
  // At 0.01 a move, the distance of 1 takes about a hundred calls, more than the default limit of
  // 50.
  const Trace t = search([](double x) { return x - 2; }, s, 1.0, 500);
  EXPECT_EQ(t.statuses.back(), 0);
  EXPECT_NEAR(t.xs.back(), 2.0, 1e-6);
  // The 1e-12 allows for rounding in the difference of two neighbouring x.
  for (std::size_t k = 1; k < t.xs.size(); ++k) EXPECT_LE(std::fabs(t.xs[k] - t.xs[k - 1]), 0.01 + 1e-12) << k;
  // Rules out a search that got to the root in fewer, longer moves.
  EXPECT_GT(t.xs.size(), 90u);
}

TEST(Rczeroin, AStartOutsideTheBoundsRestartsAtTheBound) {
  State s = make_state(0.1, 10, 0, 0, 1e-6, 0);
  std::int64_t status = 1;
  double x = 20.0;
  kn::RCZEROIN(status, x, x - 2, s, 50);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(x, 10.0);
  // The next call starts afresh at the bound and finds the root.
  const Trace t = search([](double v) { return v - 2; }, s, x);
  EXPECT_EQ(t.statuses.back(), 0);
  EXPECT_NEAR(t.xs.back(), 2.0, 1e-6);
}

TEST(Rczeroin, TheSamePointTwiceEndsTheSearch) {
  State s = make_state(0.1, 10, 0, 0, 1e-6, 0.5);
  std::int64_t status = 1;
  double x = 1.0;
  kn::RCZEROIN(status, x, 1.0 - 2, s, 50);
  ASSERT_EQ(status, 2);
  // Undoes the finder's move, so it gets the same x and value again. Two equal points define no
  // secant, hence the ending -6.
  x = 1.0;
  kn::RCZEROIN(status, x, 1.0 - 2, s, 50);
  EXPECT_EQ(status, -6);
  // The starting slope of 0.5 is cleared as well, so the caller is not left with a slope the
  // search did not confirm.
  EXPECT_EQ(s.Slope, 0.0);
}

TEST(Rczeroin, AValueThatIsNotANumberEndsAtTheBestPoint) {
  // Captured by reference, so the count stays shared although std::function holds a copy of the
  // lambda.
  int calls = 0;
  State s = make_state(0.1, 10, 0, 0, 1e-9, 0);
  const Trace t = search(
      [&calls](double x) { return ++calls == 3 ? std::numeric_limits<double>::quiet_NaN() : x * x * x - 8; }, s, 1.0);
  EXPECT_EQ(t.statuses.back(), -2);
  EXPECT_EQ(t.statuses.size(), 3u);
  EXPECT_EQ(t.xs.back(), t.xs[1]);  // the second point was the better one
  EXPECT_EQ(s.Slope, 0.0);
}

// Each rule fires from a state set up for it: the next x is the rule's step.
TEST(Rczeroin, StepRulesFromPreparedHistories) {
  // A sixth power despite the name; its root is at 2.
  const auto cube = [](double x) { return std::pow(x, 6) - 64; };
  const auto line = [](double x) { return x - 2; };
  // Has its minimum 0.5 at x = 1 and never reaches zero, which is what the ending -5 needs.
  const auto bowl = [](double x) { return (x - 1) * (x - 1) + 0.5; };
  struct Case {
    std::string name;
    std::function<double(double)> g;
    // Oldest point first: x_old, then x_prev, then the point being handed in.
    double x_old, x_prev, x;
    std::int64_t status;
    double bracket_x;  // NaN: no bracket
    std::int64_t creeping;
    double best;  // residual of the best point so far
    double expect_x;
    std::int64_t expect_status;
  };
  const double none = std::numeric_limits<double>::quiet_NaN();
  // Rational step: t = -(xc - XOld) rc / (rc - s1 FOld / s2).
  const double rc = cube(1.8), fo = cube(1.0), rp = cube(1.5);
  const double s1 = (rp - rc) / (1.5 - 1.8), s2 = (fo - rp) / (1.0 - 1.5);
  // With these numbers s1 is about 75.4 and s2 about 20.8, which puts the step at about 1.9208,
  // between 1.8 and the root at 2.
  const double rational = 1.8 - (1.8 - 1.0) * rc / (rc - s1 * fo / s2);
  // The two bracket rows differ in their creeping count and bracket. With 5 and a bracket at 3 the
  // step goes halfway, 1.5 + 0.5 * 1.5 = 2.25; with 2 and a bracket at 2.5 it goes all the way.
  const std::vector<Case> cases = {
      {"rational step", cube, 1.0, 1.5, 1.8, 5, none, 0, -100.0, rational, 6},
      {"extremum without a root", bowl, 0.0, 2.0, 1.0001, 5, none, 0, 1.5, 1.0, -5},
      {"fractional step towards the bracket", line, 0.0, 1.0, 1.5, 5, 3.0, 5, -0.55, 2.25, 6},
      {"jump to the bracket", line, 0.0, 1.0, 1.5, 5, 2.5, 2, -0.55, 2.5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target is 0, so the values of g stored below are residuals as they stand. The bounds lie
    // far from the expected steps and do not clip them.
    State s = make_state(-10, 10, 0, 0, 1e-6, 0);
    s.XOld = c.x_old;
    s.FOld = c.g(c.x_old);
    s.XPrev = c.x_prev;
    s.FPrev = c.g(c.x_prev);
    s.creeping = c.creeping;
    s.FBest = c.best;
    s.XBest = c.x_prev;
    if (!std::isnan(c.bracket_x)) {
      s.XBracket = c.bracket_x;
      s.FBracket = c.g(c.bracket_x);
    }
    // Enters in mid-search. Status 1 would start a new search instead of using the prepared
    // history.
    std::int64_t status = c.status;
    double x = c.x;
    kn::RCZEROIN(status, x, c.g(c.x), s, 50);
    EXPECT_NEAR(x, c.expect_x, 1e-12);
    EXPECT_EQ(status, c.expect_status);
  }
}

TEST(Rczeroin, TheJumpIsMadeOnceAndForgetsTheBracket) {
  State s = make_state(-10, 10, 0, 0, 1e-6, 0);
  const auto line = [](double x) { return x - 2; };
  s.XOld = 0.0, s.FOld = line(0.0), s.XPrev = 1.0, s.FPrev = line(1.0);
  s.XBracket = 2.5, s.FBracket = line(2.5), s.creeping = 2, s.FBest = -0.55, s.XBest = 1.0;
  std::int64_t status = 5;
  double x = 1.5;
  kn::RCZEROIN(status, x, line(1.5), s, 50);
  EXPECT_EQ(s.jumped, 1);
  EXPECT_EQ(s.creeping, 0);
  // The residual -0.5 at 1.5 is smaller in size than the stored -0.55, so the best point moves
  // there.
  EXPECT_EQ(s.FBest, -0.5);
  EXPECT_EQ(s.XBest, 1.5);
}

// Searches that run through the rules: every status 0 meets the tolerance at the returned x.
TEST(Rczeroin, ConvergedSearchesMeetTheTolerance) {
  struct Case {
    std::string name;
    Fn f;
    double lo, hi, x0, max_step, target, tol, slope;
  };
  // The tolerance applies to the function value, not to x. At the kink, 1e-4 on the cube root
  // confines x to within about 1e-12 of 1.3. The falling row starts with slope -10, the true slope
  // of 10 / x at 1.
  const std::vector<Case> cases = {
      {"cubic", [](double x) { return x * x * x; }, 0.01, 100, 0.5, 0, 8, 1e-9, 0},
      {"steep exponential", [](double x) { return std::exp(8 * x); }, -5, 5, -2, 0, 1000, 1e-6, 0},
      {"root at a kink", [](double x) { return std::cbrt(x - 1.3); }, -5, 5, 3, 0, 0, 1e-4, 0},
      {"saturating", [](double x) { return std::atan(x - 4); }, 0, 40, 30, 0, 0.5, 1e-10, 0},
      {"falling with a slope", [](double x) { return 10.0 / x; }, 0.1, 100, 1, 0.5, 2, 1e-8, -10},
      {"square root", [](double x) { return std::sqrt(x); }, 0, 1e4, 1, 0, 50, 1e-8, 0},
      {"pressure drop like", [](double v) { return 300 * v * v * (1 + 0.4 * v); }, 0.01, 20, 1, 0.05, 2500, 2.5e-3,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State s = make_state(c.lo, c.hi, c.max_step, c.target, c.tol, c.slope);
    const Trace t = search(c.f, s, c.x0);
    ASSERT_EQ(t.statuses.back(), 0);
    // t.f is the raw function value, so the target is subtracted here.
    EXPECT_LE(std::fabs(t.f - c.target), c.tol);
    EXPECT_EQ(t.xs.back(), t.xs[t.xs.size() - 2]);  // the converged point is returned as it was
  }
}

TEST(Rczeroin, TwinCarriesDerivativesThroughTheIterations) {
  // The root of p x^3 + q x = target found by the finder; derivatives along p, q and the target.
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        // The state is built on R, so derivatives kept in its history survive from one call to the
        // next.
        kn::ZeroFinderState<R> s;
        s.XLow = 0.01;
        s.XHigh = 50.0;
        s.Target = in[2];
        s.Tolerance = 1e-12;
        std::int64_t status = 1;
        R x = 1.0;
        // The cap of 60 lies above the finder's limit of 50, so the finder's own ending comes
        // first.
        for (int k = 0; k < 60 && status > 0; ++k) {
          // Formed in R: f must carry the derivatives along p and q as well as those x has
          // gathered so far.
          const R f = in[0] * x * x * x + in[1] * x;
          kn::RCZEROIN(status, x, f, s, 50);
        }
        // The status is returned beside the root, so a run that ends differently on the twin type
        // shows up as a mismatch.
        return std::vector<R>{x, R(static_cast<double>(status))};
      },
      {{2.0, 1.0, 30.0}, {0.5, 3.0, 7.0}});
}
