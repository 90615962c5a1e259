// The derivative rules of the elementary operations at their special points, and the value
// and copy semantics of Dual.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "numeric/real.h"
#include "support/twin_check.h"

namespace kn = kolm::numeric;
using kn::Dual;
using kolm::testing::ActiveDirections;
using kolm::testing::same_value;

namespace {

// Checks Dual arithmetic against plain double arithmetic and against partials worked out by hand.
// The table test runs each row once on Dual operands and once on doubles: the values must agree,
// and d[0] and d[1] must hold the partials along a and b. A second test hands compound smooth
// expressions to the twin checker. The last two pin down aliasing in compound assignment, copying,
// comparison and conversion to integers. Tests that read d directly open an ActiveDirections scope
// before they build a Dual, so the direction count covers the seeded index.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One operation at one point: a seeded along direction 0, b along direction 1.
struct RuleCase {
  const char* label;
  // Takes both operands even for a unary operation, so that one table and one loop serve all rows.
  std::function<Dual(const Dual&, const Dual&)> twin;
  // The same operation on plain doubles. It supplies the expected value, which is why a row lists
  // partials but no result.
  std::function<double(double, double)> base;
  // In rows that use a alone, b is 0 and its expected partial is 0.
  double a, b;
  double da, db;  // expected partials
};

// Gives an operand whose derivative along direction k is 1 and along the others 0, so d[k] of a
// result is the partial with respect to this operand. For example, seeded(3.0, 0) multiplied by
// itself gives v = 9 and d[0] = 6. k must be below the active direction count.
Dual seeded(double v, int k) {
  Dual x(v);
  x.d[k] = 1.0;
  return x;
}

}  // namespace

// The using declarations let the lambdas call the kn functions by bare name, with the same
// spelling for Dual and for double.
TEST(ElementaryRules, ValuesAsDoubleAndPartialsAtSpecialPoints) {
  using kn::abs;
  using kn::acos;
  using kn::asin;
  using kn::cbrt;
  using kn::expm1;
  using kn::kmax;
  using kn::kmin;
  using kn::log10;
  using kn::pow;
  using kn::sign;
  using kn::sqrt;
  using kn::square;
  // Slope of asin at 0.5: 1 / sqrt(1 - 0.25), about 1.1547. The acos row expects the same number
  // negated.
  const double r075 = 1.0 / std::sqrt(0.75);
  // Where the textbook slope is infinite or undefined the expected partial is 0, as for sqrt(0),
  // x^-1 at 0, cbrt(0), asin(1) and asin(1.5). |x| takes slope 1 at both zeros. A tie in kmax or
  // kmin splits the slope 0.5 to each operand, and a NaN operand is treated like a tie; against a
  // constant, x still gets just its half. Regular points follow calculus: x^2.5 at 4 gives 2.5 *
  // 4^1.5 = 20, and x^y at (2,3) gives 3 * 2^2 = 12 along x and 8 ln 2 along y.
  const std::vector<RuleCase> cases = {
      {"sqrt(4)", [](auto& a, auto&) { return sqrt(a); }, [](double a, double) { return sqrt(a); }, 4.0, 0, 0.25, 0},
      {"sqrt(0)", [](auto& a, auto&) { return sqrt(a); }, [](double a, double) { return sqrt(a); }, 0.0, 0, 0.0, 0},
      {"sqrt(-1)", [](auto& a, auto&) { return sqrt(a); }, [](double a, double) { return sqrt(a); }, -1.0, 0, 0.0, 0},
      {"x^2.5 at 4", [](auto& a, auto&) { return pow(a, 2.5); }, [](double a, double) { return pow(a, 2.5); }, 4.0, 0, 20.0, 0},
      {"x^2.5 at 0", [](auto& a, auto&) { return pow(a, 2.5); }, [](double a, double) { return pow(a, 2.5); }, 0.0, 0, 0.0, 0},
      {"x^-1 at 0", [](auto& a, auto&) { return pow(a, -1.0); }, [](double a, double) { return pow(a, -1.0); }, 0.0, 0, 0.0, 0},
      {"x^3 at -2", [](auto& a, auto&) { return pow(a, 3.0); }, [](double a, double) { return pow(a, 3.0); }, -2.0, 0, 12.0, 0},
      {"x^y at (2,3)", [](auto& a, auto& b) { return pow(a, b); }, [](double a, double b) { return pow(a, b); }, 2.0, 3.0, 12.0,
       8.0 * std::log(2.0)},
      {"x^y at (0,2)", [](auto& a, auto& b) { return pow(a, b); }, [](double a, double b) { return pow(a, b); }, 0.0, 2.0, 0.0, 0.0},
      {"x^y at (-2,2)", [](auto& a, auto& b) { return pow(a, b); }, [](double a, double b) { return pow(a, b); }, -2.0, 2.0, -4.0,
       0.0},
      {"square(-3)", [](auto& a, auto&) { return square(a); }, [](double a, double) { return a * a; }, -3.0, 0, -6.0, 0},
      {"square(x/y)", [](auto& a, auto& b) { return square(a / b); }, [](double a, double b) { return (a / b) * (a / b); },
       0.1, 3.0, 2.0 * (0.1 / 3.0) / 3.0, -2.0 * (0.1 / 3.0) * (0.1 / 3.0) / 3.0},
      {"expm1(1e-20)", [](auto& a, auto&) { return expm1(a); }, [](double a, double) { return expm1(a); }, 1e-20, 0, 1.0, 0},
      {"expm1(-2)", [](auto& a, auto&) { return expm1(a); }, [](double a, double) { return expm1(a); }, -2.0, 0,
       std::exp(-2.0), 0},
      {"cbrt(8)", [](auto& a, auto&) { return cbrt(a); }, [](double a, double) { return cbrt(a); }, 8.0, 0, 1.0 / 12.0, 0},
      {"cbrt(0)", [](auto& a, auto&) { return cbrt(a); }, [](double a, double) { return cbrt(a); }, 0.0, 0, 0.0, 0},
      {"log10(100)", [](auto& a, auto&) { return log10(a); }, [](double a, double) { return log10(a); }, 100.0, 0,
       1.0 / (100.0 * 2.302585092994046), 0},
      {"asin(0.5)", [](auto& a, auto&) { return asin(a); }, [](double a, double) { return asin(a); }, 0.5, 0, r075, 0},
      {"asin(1)", [](auto& a, auto&) { return asin(a); }, [](double a, double) { return asin(a); }, 1.0, 0, 0.0, 0},
      {"asin(-1)", [](auto& a, auto&) { return asin(a); }, [](double a, double) { return asin(a); }, -1.0, 0, 0.0, 0},
      {"asin(1.5)", [](auto& a, auto&) { return asin(a); }, [](double a, double) { return asin(a); }, 1.5, 0, 0.0, 0},
      {"acos(0.5)", [](auto& a, auto&) { return acos(a); }, [](double a, double) { return acos(a); }, 0.5, 0, -r075, 0},
      {"acos(-1)", [](auto& a, auto&) { return acos(a); }, [](double a, double) { return acos(a); }, -1.0, 0, 0.0, 0},
      {"|0|", [](auto& a, auto&) { return abs(a); }, [](double a, double) { return abs(a); }, 0.0, 0, 1.0, 0},
      {"|-0|", [](auto& a, auto&) { return abs(a); }, [](double a, double) { return abs(a); }, -0.0, 0, 1.0, 0},
      {"|-2|", [](auto& a, auto&) { return abs(a); }, [](double a, double) { return abs(a); }, -2.0, 0, -1.0, 0},
      {"sign(3,-2)", [](auto& a, auto& b) { return sign(a, b); }, [](double a, double b) { return sign(a, b); }, 3.0, -2.0, -1.0, 0},
      {"sign(-3,2)", [](auto& a, auto& b) { return sign(a, b); }, [](double a, double b) { return sign(a, b); }, -3.0, 2.0, -1.0, 0},
      {"sign(-3,-2)", [](auto& a, auto& b) { return sign(a, b); }, [](double a, double b) { return sign(a, b); }, -3.0, -2.0, 1.0, 0},
      {"sign(0,5)", [](auto& a, auto& b) { return sign(a, b); }, [](double a, double b) { return sign(a, b); }, 0.0, 5.0, 0.0, 0},
      {"sign(3,0)", [](auto& a, auto& b) { return sign(a, b); }, [](double a, double b) { return sign(a, b); }, 3.0, 0.0, 0.0, 0},
      {"kmax(2,1)", [](auto& a, auto& b) { return kmax(a, b); }, [](double a, double b) { return kmax(a, b); }, 2.0, 1.0, 1.0, 0.0},
      {"kmax(1,2)", [](auto& a, auto& b) { return kmax(a, b); }, [](double a, double b) { return kmax(a, b); }, 1.0, 2.0, 0.0, 1.0},
      {"kmax tie", [](auto& a, auto& b) { return kmax(a, b); }, [](double a, double b) { return kmax(a, b); }, 1.5, 1.5, 0.5, 0.5},
      {"kmax(NaN,1)", [](auto& a, auto& b) { return kmax(a, b); }, [](double a, double b) { return kmax(a, b); }, kNaN, 1.0, 0.5, 0.5},
      {"kmax(1,NaN)", [](auto& a, auto& b) { return kmax(a, b); }, [](double a, double b) { return kmax(a, b); }, 1.0, kNaN, 0.5, 0.5},
      {"kmin(1,2)", [](auto& a, auto& b) { return kmin(a, b); }, [](double a, double b) { return kmin(a, b); }, 1.0, 2.0, 1.0, 0.0},
      {"kmin tie", [](auto& a, auto& b) { return kmin(a, b); }, [](double a, double b) { return kmin(a, b); }, -4.0, -4.0, 0.5, 0.5},
      {"kmin(NaN,1)", [](auto& a, auto& b) { return kmin(a, b); }, [](double a, double b) { return kmin(a, b); }, kNaN, 1.0, 0.5, 0.5},
      {"kmax(x,c) tie", [](auto& a, auto&) { return kmax(a, 2.0); }, [](double a, double) { return kmax(a, 2.0); }, 2.0, 0, 0.5, 0},
      {"kmax(x,c) below", [](auto& a, auto&) { return kmax(a, 2.0); }, [](double a, double) { return kmax(a, 2.0); }, 1.0, 0, 0.0, 0},
      {"kmin(c,x) tie", [](auto& a, auto&) { return kmin(2.0, a); }, [](double a, double) { return kmin(2.0, a); }, 2.0, 0, 0.5, 0},
      {"kmin(c,x) below", [](auto& a, auto&) { return kmin(2.0, a); }, [](double a, double) { return kmin(2.0, a); }, 1.0, 0, 1.0, 0},
      {"kmax(c,NaN)", [](auto& a, auto&) { return kmax(2.0, a); }, [](double a, double) { return kmax(2.0, a); }, kNaN, 0, 0.5, 0},
  };
  // One direction for each operand. It has to be in force before the first Dual of the loop is
  // seeded.
  const ActiveDirections scope(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // b is seeded in unary rows too, so d[1] == 0 there shows that nothing leaks in from the
    // unused operand.
    const Dual r = c.twin(seeded(c.a, 0), seeded(c.b, 1));
    // A NaN equals nothing under ==, so rows with a NaN result need same_value instead of
    // EXPECT_EQ.
    EXPECT_TRUE(same_value(r.v, c.base(c.a, c.b))) << r.v << " vs " << c.base(c.a, c.b);
    // Partials may differ by a few units in the last place, because the expected numbers are
    // formed by another sequence of operations than the rule under test.
    EXPECT_DOUBLE_EQ(r.d[0], c.da);
    EXPECT_DOUBLE_EQ(r.d[1], c.db);
  }
}

// The points keep clear of kinks and domain edges: y stays positive for log and sqrt, x / 2 and x
// / 3 stay inside (-1, 1), and neither x nor x + y is 0. A point on such an edge would have no
// usable slope to compare.
TEST(ElementaryRules, SmoothFunctionsMatchDifferences) {
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        const R& x = in[0];
        const R& y = in[1];
        // Each entry joins several operations, so the chain, product and quotient rules are
        // exercised together with the single functions.
        return std::vector<R>{kn::exp(x) * kn::log(y),
                              kn::sin(x) / kn::cos(y),
                              kn::tan(x) + kn::tanh(y),
                              kn::atan(x * y),
                              kn::pow(y, x),
                              x / y - 3.0 * x,
                              2.0 / (x + y) + kn::sqrt(y) * kn::cbrt(x),
                              kn::log10(y) - kn::asin(x / 2.0) + kn::acos(x / 3.0),
                              kn::expm1(x * y)};
      },
      {{0.3, 1.7}, {1.1, 0.4}, {-0.6, 2.5}});
}

// With both sides the same object, an operator that stored the new value before forming the
// derivative would read its own result. For y *= y at 3 the old operands give 1 * 3 + 3 * 1 = 6;
// reading the new value 9 would give 18.
TEST(DualSemantics, CompoundAssignmentReadsOldOperandsFirst) {
  const ActiveDirections scope(1);
  Dual y = seeded(3.0, 0);
  Dual& y_again = y;  // the same operand on both sides, seen through a reference
  y *= y_again;       // d(y^2) = 2y
  EXPECT_EQ(y.v, 9.0);
  EXPECT_EQ(y.d[0], 6.0);
  Dual z = seeded(3.0, 0);
  Dual& z_again = z;
  // The quotient rule on old operands gives (1 * 3 - 3 * 1) / 9 = 0, as the constant 1 requires.
  z /= z_again;
  EXPECT_EQ(z.v, 1.0);
  EXPECT_EQ(z.d[0], 0.0);
  Dual w = seeded(5.0, 0);
  Dual& w_again = w;
  w -= w_again;
  EXPECT_EQ(w.d[0], 0.0);
  // Assigning a Dual replaces value and derivatives together, so the zero slope left by the
  // subtraction is gone.
  w = seeded(2.0, 0);
  // Constants scale or shift without adding a direction: the value goes 2, 8, 9, 4.5 and the slope
  // 1, 4, 4, 2.
  w *= 4.0;
  w += 1.0;
  w /= 2.0;
  EXPECT_EQ(w.v, 4.5);
  EXPECT_EQ(w.d[0], 2.0);
}

TEST(DualSemantics, ConstantsCopiesAndComparisons) {
  const ActiveDirections scope(3);
  Dual x = seeded(2.0, 1);
  const Dual copy = x;
  EXPECT_EQ(copy.v, 2.0);
  EXPECT_EQ(copy.d[1], 1.0);
  x = 7.0;  // a constant assigned: zero derivatives
  // The seed sat in d[1] alone, so a leftover derivative would make this sum 1.
  EXPECT_EQ(x.d[0] + x.d[1] + x.d[2], 0.0);
  // Read after x was overwritten with 7, so this also shows that the copy shares no storage with
  // x.
  EXPECT_EQ(kn::value(copy), 2.0);
  // Comparisons look at values only.
  Dual a = seeded(1.0, 0), b(1.0);
  // a carries a derivative and b does not, yet they compare equal.
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_TRUE(a <= 1.0);
  EXPECT_TRUE(0.5 < a);
  // Truncates towards zero; rounding down would give -3.
  EXPECT_EQ(kn::to_int(Dual(-2.7)), -2);
  // A half rounds away from zero; rounding to even would give -2.
  EXPECT_EQ(kn::to_nint(Dual(-2.5)), -3);
  // A value beyond the integer range saturates. A bare cast of such a double would be undefined
  // behaviour, as it would for the NaN below, which maps to 0.
  EXPECT_EQ(kn::to_int(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(kn::to_int(kNaN), 0);
}
