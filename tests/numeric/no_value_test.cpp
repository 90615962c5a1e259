// The tests of a value without a value: where the marker, the numbers beyond it and the NaNs fall.
#include "numeric/no_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kn = kolm::numeric;

namespace {

// Sorts doubles, Duals and integers into given and missing, and compares a fast scan over runs of
// words with the test of a single word. The tables sit on both sides of each cutoff: the marker
// 1e35, the limit 1e30 of plain numbers, zero and IMISS. The scan test then plants each special
// word at each place of short runs and demands the same verdict as the single-word test.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(NoValue, EachTestSortsTheMarkerTheNumbersBeyondItAndNaN) {
  struct Case {
    double x;
    bool given, missing, at_or_above, positive, nonnegative, nan, unplain, formed;
  };
  // The largest double under the marker. It still counts as given, so the cutoff lies exactly at
  // 1e35.
  const double below_marker = std::nextafter(1e35, 0.0);
  // Missing means NaN or at least 1e35, so -kInf and -1e36 are given. Unplain holds for NaN and
  // for magnitudes above 1e30, except the exact marker. Formed holds for no_value_nan() with
  // either sign but not for the ordinary quiet NaN; comparisons cannot separate two NaNs, so that
  // test depends on their bits.
  const Case cases[] = {
      // x                 given  missing at/abv  pos    nonneg nan    unplain formed
      {kNaN,               false, true,   false,  false, false, true,  true,   false},
      {kn::no_value_nan(), false, true,   false,  false, false, true,  true,   true},
      {-kn::no_value_nan(), false, true,  false,  false, false, true,  true,   true},
      {-kInf,              true,  false,  false,  false, false, false, true,   false},
      {-1e36,              true,  false,  false,  false, false, false, true,   false},
      {-1.0,               true,  false,  false,  false, false, false, false,  false},
      {-0.0,               true,  false,  false,  false, true,  false, false,  false},
      {0.0,                true,  false,  false,  false, true,  false, false,  false},
      {1e-300,             true,  false,  false,  true,  true,  false, false,  false},
      {1e30,               true,  false,  false,  true,  true,  false, false,  false},
      {1e31,               true,  false,  false,  true,  true,  false, true,   false},
      {below_marker,       true,  false,  false,  true,  true,  false, true,   false},
      {1e35,               false, true,   true,   false, false, false, false,  false},
      {1e36,               false, true,   true,   false, false, false, true,   false},
      {kInf,               false, true,   true,   false, false, false, true,   false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const kn::Dual d(c.x);
    // Runs each predicate on the double and on a Dual of the same value, which must be classified
    // alike.
    for (const bool dual : {false, true}) {
      SCOPED_TRACE(dual ? "Dual" : "double");
      // Both branches must return the same type, so a predicate has to give bool for double and
      // for Dual.
      const auto test = [&](auto pred) { return dual ? pred(d) : pred(c.x); };
      EXPECT_EQ(test([](const auto& x) { return kn::given(x); }), c.given);
      EXPECT_EQ(test([](const auto& x) { return kn::missing(x); }), c.missing);
      EXPECT_EQ(test([](const auto& x) { return kn::at_or_above_marker(x); }), c.at_or_above);
      EXPECT_EQ(test([](const auto& x) { return kn::positive_given(x); }), c.positive);
      EXPECT_EQ(test([](const auto& x) { return kn::nonnegative_given(x); }), c.nonnegative);
      EXPECT_EQ(test([](const auto& x) { return kn::not_a_number(x); }), c.nan);
      EXPECT_EQ(test([](const auto& x) { return kn::formed_without_value(x); }), c.formed);
    }
    EXPECT_EQ(kn::neither_plain_nor_marker(c.x), c.unplain);
  }
  // -kInf is among the arguments to show that a negative infinity does not count as missing.
  EXPECT_FALSE(kn::any_missing(1.0, -kInf, 0.0));
  // One missing argument is enough, wherever it stands: the middle here, the last place below.
  EXPECT_TRUE(kn::any_missing(1.0, kNaN, 0.0));
  EXPECT_TRUE(kn::any_missing(1.0, 2.0, 1e35));
}

TEST(NoValue, IntegersAgainstTheirMarker) {
  struct Case {
    std::int64_t i;
    bool given, positive;
  };
  // The cutoff is an order, not an equality: IMISS - 1 is given, while IMISS and IMISS + 1 are
  // both missing. Zero is given but not positive.
  const Case cases[] = {
      {-1, true, false},
      {0, true, false},
      {1, true, true},
      {kn::IMISS - 1, true, true},
      {kn::IMISS, false, false},
      {kn::IMISS + 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(kn::given(c.i), c.given);
    EXPECT_EQ(kn::missing(c.i), !c.given);
    EXPECT_EQ(kn::positive_given(c.i), c.positive);
  }
}

// The result screens' marks over runs of words find a value no host is handed exactly where the
// word-by-word test does: at every place of runs of one to six words (the odd run's last step
// overlaps the one before), among ordinary numbers and the marker itself.
TEST(NoValue, UnplainMarksFindWhatTheWordTestFinds) {
  // The first double past the plain limit, paired with 1e30 itself in the list to pin the
  // boundary.
  const double above_plain = std::nextafter(1e30, kInf);
  const double words[] = {kNaN,  kn::no_value_nan(), -kInf, -1e35, -1e31, -1e30, -0.0, 0.0, 1e-300, 1e30,
                          above_plain, std::nextafter(1e35, 0.0), 1e35, std::nextafter(1e35, kInf), kInf};
  for (const double x : words) {
    SCOPED_TRACE(x);
    for (std::size_t n = 1; n <= 6; ++n) {
      for (std::size_t at = 0; at < n; ++at) {
        double run[6];
        // The filler alternates the marker and an ordinary number, neither of which is unplain, so
        // a mark can come from x alone.
        for (std::size_t k = 0; k < n; ++k) run[k] = k % 2 == 0 ? 1e35 : -2.5;
        run[at] = x;
        // A new object for each run, so that a mark found in one run cannot carry over into the
        // next.
        kn::UnplainMarks marks;
        marks.add(run, n);
        EXPECT_EQ(marks.any(), kn::neither_plain_nor_marker(x)) << n << " words, at " << at;
      }
    }
  }
}
