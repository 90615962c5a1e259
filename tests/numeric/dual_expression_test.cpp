// Derivatives carried per statement: what an expression may and may not be used for, the forms
// of a conditional, statements that read what they overwrite, repeated operands.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "numeric/real.h"
#include "support/twin_check.h"

namespace kn = kolm::numeric;
using kn::Dual;
using kolm::testing::ActiveDirections;
using kolm::testing::same_value;

namespace {

using Product = decltype(std::declval<const Dual&>() * std::declval<const Dual&>());

template <class A, class B>
concept Multipliable = requires(A&& a, B&& b) { std::forward<A>(a) * std::forward<B>(b); };
template <class A>
concept HasSqrt = requires(A&& a) { kn::sqrt(std::forward<A>(a)); };
template <class A>
concept HasKmax = requires(A&& a) { kn::kmax(std::forward<A>(a), 1.0); };
template <class A>
concept HasValue = requires(A&& a) { kn::value(std::forward<A>(a)); };
template <class A>
concept Comparable = requires(A&& a) { std::forward<A>(a) < 1.0; };
template <class A>
concept AddsTo = requires(Dual& x, A&& a) { x += std::forward<A>(a); };

// An expression refers to the Duals it was made from, so only a temporary one may be used: one
// bound to a name (`auto y = a * b;`) converts to nothing and enters no operation, whatever
// its constness.
static_assert(!std::is_same_v<Product, Dual>, "arithmetic makes expressions");
static_assert(std::is_convertible_v<Product, Dual>);
static_assert(!std::is_convertible_v<Product&, Dual>);
static_assert(!std::is_convertible_v<const Product&, Dual>);
static_assert(!std::is_constructible_v<Dual, Product&>);
static_assert(!std::is_assignable_v<Dual&, Product&>);
static_assert(std::is_assignable_v<Dual&, Product>);
static_assert(Multipliable<Product, const Dual&> && !Multipliable<Product&, const Dual&> &&
              !Multipliable<const Product&, double> && !Multipliable<double, Product&>);
static_assert(HasSqrt<Product> && !HasSqrt<Product&>);
static_assert(HasKmax<Product> && !HasKmax<Product&>);
static_assert(HasValue<Product> && !HasValue<Product&>);
static_assert(Comparable<Product> && !Comparable<Product&>);
static_assert(AddsTo<Product> && AddsTo<double> && AddsTo<const Dual&>);
// An expression is not a value to keep: no assignment into one.
static_assert(!std::is_assignable_v<Product&, Product>);
// Named Duals keep no more than today's storage; expressions hold partials and row pointers only.
static_assert(sizeof(Dual) == (kn::g_pmax + 1) * sizeof(double));
static_assert(sizeof(Product) <= 5 * sizeof(double));


// A Dual of value v whose first derivative rows are `rows`.
Dual with_rows(double v, std::initializer_list<double> rows) {
  Dual x(v);
  int k = 0;
  for (const double r : rows) x.d[k++] = r;
  return x;
}

}  // namespace

// Every form of `cond ? e1 : e2` that engine code writes compiles, and gives the branch taken
// with its own derivative.
TEST(DualExpressions, ConditionalsChooseTheBranchWithItsDerivative) {
  const ActiveDirections scope(2);
  const Dual a = with_rows(3.0, {1.0, 0.0}), b = with_rows(5.0, {0.0, 1.0});
  for (const bool c : {true, false}) {
    SCOPED_TRACE(c);
    const Dual same = c ? a * b : a + b;                      // two expressions of one shape
    const Dual wider = c ? a * b : a * b * a;                 // different numbers of operands
    const Dual narrower = c ? a * b * a : a * b;
    const Dual constant = c ? a * b : 2.0;                    // an expression and a plain number
    const Dual constant_first = c ? 2.0 : kn::sqrt(a);
    const Dual named = c ? a : a * b;                         // a Dual and an expression
    const Dual wrapped = c ? kn::pow(a, 2.0) : Dual(1.0);     // an expression and a Dual temporary
    EXPECT_EQ(same.v, c ? 15.0 : 8.0);
    EXPECT_EQ(same.d[0], c ? 5.0 : 1.0);
    EXPECT_EQ(same.d[1], c ? 3.0 : 1.0);
    EXPECT_EQ(wider.v, c ? 15.0 : 45.0);
    EXPECT_EQ(wider.d[0], c ? 5.0 : 30.0);
    EXPECT_EQ(narrower.v, c ? 45.0 : 15.0);
    EXPECT_EQ(narrower.d[1], c ? 9.0 : 3.0);
    EXPECT_EQ(constant.v, c ? 15.0 : 2.0);
    EXPECT_EQ(constant.d[0], c ? 5.0 : 0.0);
    EXPECT_EQ(constant.d[1], c ? 3.0 : 0.0);
    EXPECT_EQ(constant_first.d[0], c ? 0.0 : 0.5 / std::sqrt(3.0));
    EXPECT_EQ(named.d[1], c ? 0.0 : 3.0);
    EXPECT_EQ(wrapped.d[0], c ? 6.0 : 0.0);
  }
}

// A statement's derivative is formed from the old values of what it overwrites, also when the
// target appears several times on the right side.
TEST(DualExpressions, StatementsReadWhatTheyOverwriteFirst) {
  const ActiveDirections scope(3);
  Dual y = with_rows(2.0, {1.0, 0.0, 0.0});
  const Dual z = with_rows(3.0, {0.0, 1.0, 0.0});
  y = y * z + y * y - z / y;  // d/dy: z + 2y + z/y^2, d/dz: y - 1/y
  EXPECT_EQ(y.v, 2.0 * 3.0 + 2.0 * 2.0 - 3.0 / 2.0);
  EXPECT_DOUBLE_EQ(y.d[0], 3.0 + 4.0 + 3.0 / 4.0);
  EXPECT_DOUBLE_EQ(y.d[1], 2.0 - 0.5);
  EXPECT_EQ(y.d[2], 0.0);
  Dual x = with_rows(1.5, {0.0, 0.0, 1.0});
  x += x * x;  // x + x^2: 1 + 2x
  EXPECT_EQ(x.v, 1.5 + 2.25);
  EXPECT_EQ(x.d[2], 4.0);
  x *= kn::exp(x - x);  // times 1, derivative unchanged
  EXPECT_EQ(x.d[2], 4.0);
  // Rules written out by hand read their operands first too.
  x.set_linear(2.0, x, -1.0, z);
  EXPECT_EQ(x.d[1], -1.0);
  EXPECT_EQ(x.d[2], 8.0);
  const Dual c = kn::chain2(1.0, 0.5, x, 0.5, x);
  EXPECT_EQ(c.d[2], 8.0);
}

// Many operands, each repeated: the partials add up per operand.
TEST(DualExpressions, RepeatedOperandsAndLongStatements) {
  const ActiveDirections scope(kn::g_pmax);
  Dual x(1.25), k(0.5);
  for (int j = 0; j < kn::g_pmax; ++j) {
    x.d[j] = 1.0 + j;
    k.d[j] = (j % 3 == 0) ? -2.0 : 0.25;
  }
  const Dual r = x * x * x - k * x + 3.0 * (x - k) * (x + k) - kn::sqrt(x * k) / (1.0 + x * x);
  const double xv = 1.25, kv = 0.5;
  EXPECT_EQ(r.v, xv * xv * xv - kv * xv + 3.0 * (xv - kv) * (xv + kv) - std::sqrt(xv * kv) / (1.0 + xv * xv));
  const double s = std::sqrt(xv * kv), den = 1.0 + xv * xv;
  const double drdx = 3.0 * xv * xv - kv + 6.0 * xv - (0.5 * kv / s * den - s * 2.0 * xv) / (den * den);
  const double drdk = -xv - 6.0 * kv - (0.5 * xv / s) / den;
  for (int j = 0; j < kn::g_pmax; ++j) EXPECT_NEAR(r.d[j], drdx * x.d[j] + drdk * k.d[j], 1e-12 * (1.0 + j)) << j;
}

// The operand kmax/kmin do not choose contributes nothing, not even a NaN in its derivative.
TEST(DualExpressions, TheOperandNotChosenContributesNothing) {
  const ActiveDirections scope(1);
  const Dual a = with_rows(2.0, {1.0});
  Dual bad(1.0);
  bad.d[0] = std::numeric_limits<double>::quiet_NaN();
  const Dual hi = kn::kmax(a * 1.0, bad * 1.0);
  const Dual lo = kn::kmin(bad + 2.0, a - 1.0);
  const Dual bound = kn::kmax(bad, 4.0);
  EXPECT_EQ(hi.d[0], 1.0);
  EXPECT_EQ(lo.d[0], 1.0);
  EXPECT_EQ(bound.v, 4.0);
  EXPECT_EQ(bound.d[0], 0.0);
}

// ratio(a, b): a quotient of 0 (a numerator of 0, a divisor that is infinite) takes the
// numerator's derivative over the divisor alone, so a divisor's derivative that is infinite or not
// a number does not reach it; any other quotient takes both, as a / b does. Its values are a / b.
TEST(DualExpressions, RatioOfZeroTakesNoDerivativeOfTheDivisor) {
  const ActiveDirections scope(2);
  const double kInf = std::numeric_limits<double>::infinity();
  const Dual a = with_rows(0.0, {1.0, 0.0});
  const Dual x = with_rows(3.0, {1.0, 2.0});
  const Dual b = with_rows(2.0, {std::numeric_limits<double>::quiet_NaN(), kInf});
  const Dual unbounded = with_rows(kInf, {kInf, std::numeric_limits<double>::quiet_NaN()});
  struct Row {
    const char* what;
    Dual q;
    double v, d0, d1;
  };
  const Row rows[] = {
      {"0 / b", kn::ratio(a, b), kn::ratio(0.0, 2.0), 0.5, 0.0},
      {"(0 x) / b", kn::ratio(a * x, b * 1.0), kn::ratio(0.0 * 3.0, 2.0 * 1.0), 1.5, 0.0},
      {"x / inf", kn::ratio(x, unbounded), kn::ratio(3.0, kInf), 0.0, 0.0},
      {"x / (x + 1)", kn::ratio(x, x + 1.0), kn::ratio(3.0, 4.0), 1.0 / 16.0, 2.0 / 16.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_TRUE(same_value(r.q.v, r.v));
    EXPECT_EQ(r.q.d[0], r.d0);
    EXPECT_EQ(r.q.d[1], r.d1);
  }
  const Dual plain = x / (x + 1.0);
  EXPECT_EQ(plain.d[0], rows[3].q.d[0]);
  EXPECT_EQ(plain.d[1], rows[3].q.d[1]);
}

// With no directions only values are formed, and they are those of double.
TEST(DualExpressions, ValuesOnlyWithoutDirections) {
  const ActiveDirections scope(0);
  Dual x(0.7), y(1.9);
  x.d[0] = std::numeric_limits<double>::quiet_NaN();  // never read
  const Dual r = kn::pow(x, y) / kn::log(y) + kn::atan(x * y) - kn::kmax(x, 0.7);
  EXPECT_EQ(r.v, std::pow(0.7, 1.9) / std::log(1.9) + std::atan(0.7 * 1.9) - 0.7);
}

namespace {

// Engine code in the forms it is written in, instantiated for both real types.
template <class R>
struct Stage {
  R flow = 0.0;
  R share[2] = {R(0.0), R(0.0)};
};

template <class R>
R scaled_sum(const R& a, const R& b, double f) {
  return f * (a + b);
}

template <class R>
std::vector<R> engine_style(const std::vector<R>& in) {
  const R& x = in[0];
  const R& y = in[1];
  const R t = x * y + kn::sqrt(x) / 3.0;
  R acc = t;
  acc += x * x;
  acc -= 0.5;
  acc *= y;
  acc /= 2.0;
  const R m = kn::kmax(0.1, t - 2.0) + kn::kmin(x * 2.0, 3.0);
  const R s = scaled_sum(t, R(x - y), 0.25) + scaled_sum<R>(x, y * y, 1.0);
  Stage<R> st;
  st.flow = kn::value(x) > 1.0 ? x * y : kn::pow(y, 1.5);
  st.share[0] = st.flow / (x + y);
  st.share[1] = 1.0 - st.share[0];
  std::vector<R> out{acc, m, s, st.share[1], R(0.0) + kn::exp(-x)};
  if constexpr (kn::is_dual<R>) out.push_back(R(kn::value(x)));
  else out.push_back(x);
  R list[2] = {x / y, kn::log(y)};
  out.push_back(list[0] - list[1]);
  return out;
}

}  // namespace

// Code written against the earlier Dual in the project's style compiles unchanged and its twin
// matches (values bit for bit, derivatives against differences). The copy of x made through
// value() carries no derivative by design, so it is left out of the comparison.
TEST(DualExpressions, EngineStyleCodeKeepsCompilingAndMatches) {
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        auto out = engine_style(in);
        out.erase(out.begin() + 5);  // the value-only copy
        return out;
      },
      {{1.3, 0.7}, {0.6, 1.9}});
}
