#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "channel/message_format.h"

namespace {

TEST(MessageFormat, FixedPointFields) {
  struct Case { double value; int width, decimals; const char* text; };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{2.5, 10, 4, "    2.5000"}, Case{-0.12345, 10, 4, "   -0.1235"}, Case{1234567.0, 10, 4, "**********"},
                        Case{0.5, 5, 4, ".5000"}, Case{-0.5, 6, 4, "-.5000"}, Case{0.5, 4, 4, "****"},
                        Case{12.0, 12, 5, "    12.00000"}, Case{std::nan(""), 10, 4, "       NaN"},
                        Case{inf, 10, 4, "  Infinity"}, Case{-inf, 6, 2, "  -Inf"}, Case{-inf, 3, 2, "***"},
                        Case{7.25, 6, 0, "    7."}}) {
    EXPECT_EQ(kolm::channel::fixed_field(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

TEST(MessageFormat, IntegerFields) {
  EXPECT_EQ(kolm::channel::int_field(4, 3), "  4");
  EXPECT_EQ(kolm::channel::int_field(-12, 3), "-12");
  EXPECT_EQ(kolm::channel::int_field(1000, 3), "***");
  EXPECT_EQ(kolm::channel::int_field(99999999, 10), "  99999999");
}

}  // namespace
