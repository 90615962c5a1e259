// Reverse-communication and Brent-type zero finders, base and derivative forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "numeric/no_value.h"
#include "numeric/zero_finders.h"
#include "support/twin_check.h"

namespace kn = kolm::numeric;
using kn::Dual;
using kolm::testing::ActiveDirections;

namespace {

template <class R>
using Block = std::array<R, kn::kRcrootCells>;

// A block with the caller's six cells set and the finder's cells marked.
template <class R>
Block<R> make_block(double lo, double hi, double ftol, double xtol, double step, double target) {
  Block<R> s;
  for (auto& c : s) c = -123.0;
  s[kn::kXlo] = lo;
  s[kn::kXhi] = hi;
  s[kn::kFtol] = ftol;
  s[kn::kXtol] = xtol;
  s[kn::kStep] = step;
  s[kn::kFtarget] = target;
  return s;
}

template <class R>
struct Search {
  std::int64_t state = 1;
  R x;
  R f;
  int calls = 0;
  std::vector<std::int64_t> states;
};

// The caller's loop of the protocol, at most 100 calls.
template <class R, class Fn>
Search<R> run(Fn fn, Block<R>& s, const R& x0) {
  Search<R> r;
  r.x = x0;
  while (r.state > 0 && r.calls < 100) {
    r.f = fn(r.x);
    kn::RCROOT(r.state, r.x, r.f, s.data());
    ++r.calls;
    r.states.push_back(r.state);
  }
  return r;
}

}  // namespace

TEST(Rcroot, EndsAtOnceOnAFinishedStateOrAResidualWithinTolerance) {
  for (const std::int64_t entry : {std::int64_t{0}, std::int64_t{-3}}) {
    auto s = make_block<double>(0, 10, 1e-8, 1e-8, 1, 0);
    const auto before = s;
    std::int64_t state = entry;
    double x = 4.0, f = 7.0;
    kn::RCROOT(state, x, f, s.data());
    EXPECT_EQ(state, 0);
    EXPECT_EQ(x, 4.0);
    EXPECT_EQ(f, 7.0);
    EXPECT_EQ(s, before);
  }
  auto s = make_block<double>(0, 10, 0.5, 1e-8, 1, 2.0);
  const auto before = s;
  std::int64_t state = 1;
  double x = 4.0, f = 2.4;  // |f - target| <= tolerance
  kn::RCROOT(state, x, f, s.data());
  EXPECT_EQ(state, 0);
  EXPECT_EQ(x, 4.0);
  EXPECT_EQ(s, before);
}

TEST(Rcroot, FirstStepGoesAgainstTheResidualAndASignChangeBisects) {
  struct Case {
    double step, x0, first;
  };
  const auto f = [](double x) { return x - 3.2; };
  for (const Case c : {Case{0.5, 5.0, 4.5}, Case{-0.5, 5.0, 5.5}, Case{0.5, 1.0, 1.5}, Case{-0.5, 1.0, 0.5}}) {
    auto s = make_block<double>(0, 10, 1e-10, 1e-12, c.step, 0);
    std::int64_t state = 1;
    double x = c.x0, fx = f(x);
    kn::RCROOT(state, x, fx, s.data());
    EXPECT_EQ(state, 2);
    EXPECT_EQ(x, c.first) << "step " << c.step << " from " << c.x0;
  }
  auto s = make_block<double>(0, 10, 1e-10, 1e-12, 1.0, 0);
  const auto r = run<double>(f, s, 5.0);
  ASSERT_GE(r.states.size(), 4u);
  EXPECT_EQ(r.states[2], 3);  // 5 -> 4 -> 3 (sign change) -> midpoint
  EXPECT_EQ(r.states.back(), 0);
  EXPECT_NEAR(r.x, 3.2, 1e-10);
}

TEST(Rcroot, HugeStepGoesToABoundRestartsAndBrackets) {
  auto s = make_block<double>(1.0, 10.0, 1e-8, 1e-8, 1e34, 0);
  const auto r = run<double>([](double x) { return x * x - 7.0; }, s, 5.0);
  EXPECT_EQ(r.state, 0);
  EXPECT_NEAR(r.x, std::sqrt(7.0), 1e-8);
  EXPECT_LT(r.calls, 40);
}

TEST(Rcroot, NoRootGivesTheBestPointAndTheBoundCodesDifferOnTheBound) {
  // Best point exactly on a bound: the double form widens the bound and calls it inside (-1);
  // the derivative form compares plainly (-2 at the lower, -3 at the upper bound).
  struct Case {
    double offset, best;
    std::int64_t base_code, twin_code;
  };
  for (const Case c : {Case{10.0, 0.0, -1, -2}, Case{-100.0, 5.0, -1, -3}}) {
    const auto f = [&](const auto& x) { return x + c.offset; };
    auto sd = make_block<double>(0, 5, 1e-8, 1e-8, 1.0, 0.5);
    const auto rd = run<double>(f, sd, 2.0);
    EXPECT_EQ(rd.state, c.base_code);
    EXPECT_EQ(rd.x, c.best);
    EXPECT_EQ(rd.f, c.best + c.offset);  // target + best residual
    EXPECT_EQ(sd[kn::kXbest], c.best);

    const ActiveDirections scope(1);
    auto sx = make_block<Dual>(0, 5, 1e-8, 1e-8, 1.0, 0.5);
    sx[kn::kFtarget].d[0] = 1.0;
    const auto rx = run<Dual>(f, sx, Dual(2.0));
    EXPECT_EQ(rx.state, c.twin_code);
    EXPECT_EQ(rx.x.v, c.best);
    EXPECT_EQ(rx.f.v, c.best + c.offset);
    EXPECT_EQ(rx.f.d[0], 0.0);  // F = target + (F(best) - target): the target cancels
  }
}

TEST(Rcroot, MarginsWhereBaseAndTwinDiffer) {
  // A start point just below the lower bound, within the base's slack.
  {
    auto sd = make_block<double>(0, 5, 1e-8, 1e-8, 1.0, 0);
    std::int64_t state = 1;
    double x = -1e-16, f = x - 3.0;
    kn::RCROOT(state, x, f, sd.data());
    EXPECT_EQ(state, 2);
    auto sx = make_block<Dual>(0, 5, 1e-8, 1e-8, 1.0, 0);
    std::int64_t tstate = 1;
    Dual xd(-1e-16), fd(-1e-16 - 3.0);
    kn::RCROOT(tstate, xd, fd, sx.data());
    EXPECT_EQ(tstate, -4);
  }
  // An inverse-quadratic point 1e-11 from the bracket end 0: rejected by the base (bisection),
  // accepted by the twin. The residual is x - 1e-11, the bracket (0, 1), third point 0.5.
  const auto fill = [](auto& s) {
    s[kn::kXneg] = 0.0;
    s[kn::kGneg] = -1e-11;
    s[kn::kXpos] = 1.0;
    s[kn::kGpos] = 1.0 - 1e-11;
  };
  auto sd = make_block<double>(-10, 10, 1e-20, 1e-20, 1.0, 0);
  fill(sd);
  std::int64_t state = 3;
  double x = 0.5, f = 0.5 - 1e-11;
  kn::RCROOT(state, x, f, sd.data());
  EXPECT_EQ(state, 3);
  EXPECT_EQ(x, 0.25);
  auto sx = make_block<Dual>(-10, 10, 1e-20, 1e-20, 1.0, 0);
  fill(sx);
  std::int64_t tstate = 3;
  Dual xd(0.5), fd(0.5 - 1e-11);
  kn::RCROOT(tstate, xd, fd, sx.data());
  EXPECT_EQ(tstate, 4);
  EXPECT_NEAR(xd.v, 1e-11, 1e-20);
}

// Asked to take the double form's steps, the twin tests the margins as the double form does: the
// two start points above give the double form's state and iterate.
TEST(Rcroot, TheTwinTakesTheDoubleFormsStepsWhereAsked) {
  const auto steps = kn::RcrootSteps::as_base;
  {
    auto sx = make_block<Dual>(0, 5, 1e-8, 1e-8, 1.0, 0);
    std::int64_t state = 1;
    Dual x(-1e-16), f(-1e-16 - 3.0);
    kn::RCROOT(state, x, f, sx.data(), steps);
    EXPECT_EQ(state, 2);
  }
  auto sx = make_block<Dual>(-10, 10, 1e-20, 1e-20, 1.0, 0);
  sx[kn::kXneg] = 0.0;
  sx[kn::kGneg] = -1e-11;
  sx[kn::kXpos] = 1.0;
  sx[kn::kGpos] = 1.0 - 1e-11;
  std::int64_t state = 3;
  Dual x(0.5), f(0.5 - 1e-11);
  kn::RCROOT(state, x, f, sx.data(), steps);
  EXPECT_EQ(state, 3);
  EXPECT_EQ(x.v, 0.25);
}

TEST(Rcroot, ANotANumberResidualIsNotReportedAsConverged) {
  // Both forms treat the residual as the base does: the search goes on and ends on a failure
  // code if no usable point turns up, never with code 0.
  const auto f = [](const auto& x) { return x > 2.5 ? x - x + std::numeric_limits<double>::quiet_NaN() : x - 3.0; };
  auto sd = make_block<double>(0, 5, 1e-8, 1e-8, 1.0, 0);
  const auto rd = run<double>(f, sd, 4.0);
  EXPECT_LT(rd.state, 0);
  EXPECT_EQ(rd.states.front(), 2);
  const ActiveDirections scope(1);
  auto sx = make_block<Dual>(0, 5, 1e-8, 1e-8, 1.0, 0);
  const auto rx = run<Dual>(f, sx, Dual(4.0));
  EXPECT_EQ(rx.states, rd.states);
  EXPECT_EQ(rx.x.v, rd.x);
}

TEST(Rcroot, BracketPhaseRejectsAPointOutsideTheBracketAndKeepsTheBlock) {
  auto s = make_block<double>(0, 10, 1e-10, 1e-12, 1.0, 0);
  std::int64_t state = 1;
  double x = 5.0;
  for (int i = 0; i < 3; ++i) {  // 5 -> 4 -> 3 -> bracket (3, 4)
    double f = x - 3.2;
    kn::RCROOT(state, x, f, s.data());
  }
  ASSERT_EQ(state, 3);
  const auto before = s;
  double outside = 4.5, f = outside - 3.2;
  kn::RCROOT(state, outside, f, s.data());
  EXPECT_EQ(state, -5);
  EXPECT_EQ(outside, 4.5);
  EXPECT_EQ(s, before);
}

TEST(Rcroot, ClampOnTheUpperBoundSplitsTheDerivative) {
  const ActiveDirections scope(2);
  auto s = make_block<Dual>(0, 10, 1e-8, 1e-8, 1.0, 0);
  s[kn::kXhi].d[1] = 1.0;
  std::int64_t state = 1;
  Dual x(9.0);
  x.d[0] = 1.0;
  Dual f = x - 20.0;  // rising, negative: the first trial is x + 1 = 10, on the bound
  kn::RCROOT(state, x, f, s.data());
  EXPECT_EQ(state, 2);
  EXPECT_EQ(x.v, 10.0);
  EXPECT_EQ(x.d[0], 0.5);
  EXPECT_EQ(x.d[1], 0.5);
}

TEST(Rcroot, TwinValuesAndDerivativesOfEachStep) {
  // Snapshots of the calls of base searches (marching, reversal, bounds, bisection, three-point
  // and corrected steps); each call is then checked as a function of X, F and the block.
  struct Snapshot {
    std::int64_t state;
    double x, f;
    Block<double> s;
  };
  std::vector<Snapshot> snaps;
  const auto record = [&](double lo, double hi, double step, double x0, double target, auto fn) {
    auto s = make_block<double>(lo, hi, 1e-12, 1e-13, step, target);
    std::int64_t state = 1;
    double x = x0;
    for (int i = 0; i < 14 && state > 0; ++i) {
      double f = fn(x);
      snaps.push_back({state, x, f, s});
      kn::RCROOT(state, x, f, s.data());
    }
  };
  record(0, 4, 0.25, 0.5, 3.0, [](double x) { return x * x * x + x; });
  record(0, 4, -0.3, 3.5, 0.5, [](double x) { return std::exp(-x) + 0.1 * x; });
  record(1, 10, 1e34, 5.0, 7.0, [](double x) { return x * x; });
  record(0, 2, 0.4, 1.0, 0.0, [](double x) { return std::sin(3.0 * x) - 0.2; });
  {  // a corrected two-point step (state 5) needs a strongly curved residual: a set block
    auto s = make_block<double>(-10, 10, 1e-12, 1e-13, 1.0, 0);
    s[kn::kXneg] = 0.0;
    s[kn::kGneg] = -0.05;
    s[kn::kXpos] = 1.0;
    s[kn::kGpos] = 0.52;
    s[kn::kX3] = 0.76;
    s[kn::kG3] = 0.33;
    snaps.push_back({4, 0.47, -0.82, s});
  }
  std::vector<std::int64_t> seen;
  for (const auto& sn : snaps) {
    // A point on a bound is a kink of the step (the bound test flips under a perturbation).
    if (sn.x == sn.s[kn::kXlo] || sn.x == sn.s[kn::kXhi]) continue;
    {
      std::int64_t out = sn.state;
      double x = sn.x, f = sn.f;
      auto s = sn.s;
      kn::RCROOT(out, x, f, s.data());
      seen.push_back(out);
    }
    SCOPED_TRACE("state " + std::to_string(sn.state));
    const bool marching = sn.state <= 2;
    std::vector<int> active;  // block cells carried as inputs; the marching flags stay constant
    for (int i = 0; i < kn::kRcrootCells; ++i)
      if (!(marching && (i == kn::kG3 || i == kn::kX3))) active.push_back(i);
    std::vector<double> point{sn.x, sn.f};
    for (const int i : active) point.push_back(sn.s[static_cast<std::size_t>(i)]);
    kolm::testing::expect_twin_matches(
        [&](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          Block<R> s;
          for (int i = 0; i < kn::kRcrootCells; ++i) s[static_cast<std::size_t>(i)] = sn.s[static_cast<std::size_t>(i)];
          for (std::size_t k = 0; k < active.size(); ++k) s[static_cast<std::size_t>(active[k])] = in[k + 2];
          std::int64_t state = sn.state;
          R x = in[0], f = in[1];
          kn::RCROOT(state, x, f, s.data());
          std::vector<R> out{R(static_cast<double>(state)), x, f};
          for (int i = kn::kXbest; i < kn::kRcrootCells; ++i) out.push_back(s[static_cast<std::size_t>(i)]);
          return out;
        },
        {point}, {1e-7, 1e-5, 1e-7});
  }
  for (const std::int64_t st : {2, 3, 4, 5})
    EXPECT_NE(std::find(seen.begin(), seen.end(), st), seen.end()) << "no call returned state " << st;
}

TEST(Brentz, RootOnTheUpperEndNeedsTwoEvaluations) {
  int calls = 0;
  const double root = kn::BRENTZ(
      [&](double x) {
        ++calls;
        return x * x;
      },
      0.0, 3.0, 1e-10, 9.0);
  EXPECT_EQ(root, 3.0);
  EXPECT_EQ(calls, 2);

  const ActiveDirections scope(1);
  Dual x2(3.0);
  x2.d[0] = 0.75;
  const Dual r = kn::BRENTZ([](const Dual& x) -> Dual { return x * x; }, 0.0, x2, 1e-10, Dual(9.0));
  EXPECT_EQ(r.v, 3.0);
  EXPECT_EQ(r.d[0], 0.75);
}

TEST(Brentz, WithoutASignChangeRunsTheEvaluationLimit) {
  // No zero in [0, 1] and a tolerance that can never be met: 2 + 100 evaluations.
  int calls = 0;
  double last = -1.0;
  const double root = kn::BRENTZ(
      [&](double x) {
        ++calls;
        last = x;
        return std::exp(x);
      },
      0.0, 1.0, -1.0, 0.0);
  EXPECT_EQ(calls, 102);
  EXPECT_EQ(root, last);
}

// A search without a root gives no value in root_or_no_value, never a point of its bracket, and
// says so; one whose ends have one sign but that happens on a crossing between them (two roots),
// and one whose ends bracket a root, find theirs, as BRENTZ does. The probe moves only what a search
// without a root hands back.
TEST(Brentz, ASearchWithoutARootGivesNoValue) {
  const auto above = [](double x) { return std::exp(x); };           // no root in [0, 1]
  const auto two = [](double x) { return (x - 0.2) * (x - 0.7); };   // ends of one sign, roots inside
  const auto one = [](double x) { return x * x - 0.25; };            // a sign change
  struct Case {
    const char* what;
    double (*f)(double);
    bool rootless;
  };
  const Case cases[] = {{"no root", +above, true}, {"two roots", +two, false}, {"a root", +one, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool without_root = !c.rootless;
    const double r = kn::root_or_no_value([&c](double x) { return c.f(x); }, 0.0, 1.0, 1e-12, 0.0, &without_root);
    const double plain = kn::BRENTZ([&c](double x) { return c.f(x); }, 0.0, 1.0, 1e-12, 0.0);
    EXPECT_EQ(without_root, c.rootless);
    if (c.rootless) {
      EXPECT_TRUE(std::isnan(r));
      EXPECT_FALSE(kn::formed_without_value(r));  // (no payload: the caller's line says why)
    } else {
      EXPECT_EQ(r, plain);
      EXPECT_NEAR(c.f(r), 0.0, 1e-9);
    }
    kn::rootless_probe = 0x1p-20;
    const double probed = kn::BRENTZ([&c](double x) { return c.f(x); }, 0.0, 1.0, 1e-12, 0.0);
    kn::rootless_probe = 0.0;
    EXPECT_EQ(probed == plain, !c.rootless);
  }
  // A residual without a value at both ends: its own NaN, not a search without a root.
  bool without_root = true;
  const double nan = kn::no_value_nan();
  const double r = kn::root_or_no_value([nan](double) { return nan; }, 0.0, 1.0, 1e-12, 0.0, &without_root);
  EXPECT_FALSE(without_root);
  EXPECT_TRUE(kn::formed_without_value(r));
  // The twin: the base's value, no derivative.
  const ActiveDirections scope(1);
  Dual x2(1.0);
  x2.d[0] = 1.0;
  const Dual d = kn::root_or_no_value([](const Dual& x) -> Dual { return exp(x); }, 0.0, x2, 1e-12, 0.0);
  EXPECT_TRUE(std::isnan(d.v));
  EXPECT_EQ(d.d[0], 0.0);
}

TEST(Brentz, ConvergesAndDifferentiatesTheIteration) {
  int calls = 0;
  const double root = kn::BRENTZ(
      [&](double x) {
        ++calls;
        return x * x * x - 2.0 * x;
      },
      1.0, 3.0, 1e-12, 5.0);
  EXPECT_NEAR(root, 2.0945514815423265, 1e-11);
  EXPECT_LT(calls, 20);
  // Inputs: upper end, target, and a coefficient of the residual (captured, active).
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        const R& k = in[2];
        return std::vector<R>{kn::BRENTZ([&](const R& x) -> R { return x * x * x - k * x; }, 1.0, in[0], 1e-13, in[1])};
      },
      {{3.0, 5.0, 2.0}, {2.5, 1.0, 0.5}}, {1e-6, 1e-5, 1e-8});
}

// The twin renames its working points by reference (double, Dual1) or by cell (Dual); every kind of
// search (exchanges of b and c, c := a, secant, inverse quadratic and bisection steps, the
// smallest step, no sign change) must visit the points the base visits, bit for bit.
TEST(Brentz, TwinVisitsThePointsOfTheBase) {
  struct Case {
    int residual;
    double lo, hi, tol, target;
  };
  const Case cases[] = {
      {0, 1.0, 3.0, 1e-12, 5.0},   // x^3 - 2x
      {1, -1.0, 4.0, 1e-13, 3.0},  // exp(x)
      {2, -5.0, 10.0, 1e-12, 0.0}, // 40 atan(x - 0.3)
      {3, 0.1, 1.0, 1e-12, 0.2},   // sin(3x) + x/2, no sign change
  };
  const auto search = [](const Case& c, auto seeded) {
    using R = decltype(seeded);
    std::vector<double> visited;
    const R root = kn::BRENTZ(
        [&](const R& x) -> R {
          visited.push_back(kn::value(x));
          switch (c.residual) {
            case 0: return x * x * x - 2.0 * x;
            case 1: return kn::exp(x);
            case 2: return 40.0 * kn::atan(x - 0.3);
            default: return kn::sin(3.0 * x) + 0.5 * x;
          }
        },
        c.lo, R(c.hi), c.tol, c.target);
    visited.push_back(kn::value(root));
    return visited;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("residual " + std::to_string(c.residual));
    const std::vector<double> base = search(c, 0.0);
    for (const int p : {1, 3}) {
      const ActiveDirections scope(p);
      EXPECT_EQ(search(c, Dual(0.0)), base) << "Dual, " << p << " directions";
    }
    const ActiveDirections one(1);
    EXPECT_EQ(search(c, kn::Dual1(0.0)), base) << "Dual1";
  }
}

TEST(Brentz, AResidualMayRunItsOwnSearch) {
  // Outer root in y of y - cbrt-like inner root: inner solves x^3 = y, outer solves x(y) = 1.5.
  const double y = kn::BRENTZ(
      [](double yy) { return kn::BRENTZ([&](double x) { return x * x * x; }, 0.0, 10.0, 1e-13, yy); }, 0.0, 20.0, 1e-12, 1.5);
  EXPECT_NEAR(y, 3.375, 1e-9);
}
