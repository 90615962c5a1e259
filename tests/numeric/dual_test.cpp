/*
 * Checks that a product plus a square root carries the right derivative in two directions, with
 * the value exactly that of plain doubles.
 */
#include <gtest/gtest.h>

#include "numeric/real.h"

namespace kn = kolm::numeric;

TEST(Dual, ProductRuleAndValueEqualsDouble) {
  kn::set_active_directions(2);
  kn::Dual x(3.0), y(5.0);
  x.d[0] = 1.0; x.d[1] = 0.0;
  y.d[0] = 0.0; y.d[1] = 1.0;
  const kn::Dual z = x * y + kn::sqrt(x);
  EXPECT_EQ(z.v, 3.0 * 5.0 + std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(z.d[0], 5.0 + 0.5 / std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(z.d[1], 3.0);
  // The direction count outlives the test, so it is put back to 0.
  kn::set_active_directions(0);
}
