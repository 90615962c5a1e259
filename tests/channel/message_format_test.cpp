/*
 * Compares the text made from real and integer numbers with tables of value, field width and
 * expected string. The two formatters part ways on overflow: a real that cannot fit becomes
 * asterisks, while an integer widens its field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "channel/message_format.h"

namespace {

TEST(MessageFormat, FixedPointFields) {
  struct Case { double value; int width, decimals; const char* text; };
  const double inf = std::numeric_limits<double>::infinity();
  // The zero before the point is given up when room is short: 0.5 with 4 decimals fits width 5 as
  // .5000, but width 4 is one too few.
  for (const Case& c : {Case{2.5, 10, 4, "    2.5000"}, Case{-0.12345, 10, 4, "   -0.1235"}, Case{1234567.0, 10, 4, "**********"},
                        Case{0.5, 5, 4, ".5000"}, Case{-0.5, 6, 4, "-.5000"}, Case{0.5, 4, 4, "****"},
                        Case{12.0, 12, 5, "    12.00000"}, Case{std::nan(""), 10, 4, "       NaN"},
                        Case{inf, 10, 4, "  Infinity"}, Case{-inf, 6, 2, "  -Inf"}, Case{-inf, 3, 2, "***"},
                        Case{7.25, 6, 0, "    7."}}) {
    EXPECT_EQ(kolm::channel::fixed_field(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

// An integer in its field, right-aligned; one wider than its field in full, after a blank (never
// asterisks), so that two fields side by side never run together.
TEST(MessageFormat, IntegerFields) {
  struct Case { std::int64_t value; int width; const char* text; };
  for (const Case& c : {Case{4, 3, "  4"}, Case{-12, 3, "-12"}, Case{1000, 3, " 1000"}, Case{99999999, 10, "  99999999"},
                        Case{99999999, 6, " 99999999"}, Case{-100000, 6, " -100000"},
                        Case{std::numeric_limits<std::int64_t>::min(), 12, " -9223372036854775808"}}) {
    EXPECT_EQ(kolm::channel::int_field(c.value, c.width), c.text) << c.value;
  }
  // 12345678 with its blank takes 9 characters instead of 6; the second field keeps its 6.
  EXPECT_EQ(kolm::channel::int_field(12345678, 6) + kolm::channel::int_field(7, 6), " 12345678     7");
}

}  // namespace
