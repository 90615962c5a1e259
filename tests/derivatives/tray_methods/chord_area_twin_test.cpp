// Exported derivative entry of the area between two chords.
#include <gtest/gtest.h>

#include <vector>

#include "kolm/tray_geometry.h"
#include "support/twin_check.h"

namespace {

using kolm::testing::DerivArray;

TEST(ChordAreaTwinEntry, MatchesBaseEntryAndTouchesOnlyItsOutput) {
  kolm::testing::expect_entry_twin_matches(
      [](const std::vector<double>& x) { return std::vector<double>{KOLM_CALARE(&x[0], &x[1], &x[2])}; },
      [](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
        return std::vector<double>{G_KOLM_CALARE(&p, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(),
                                                 &x[2], gin.col(2), gin.ldg(), gout.col(0), gout.ldg())};
      },
      {{1500.0, 200.0, 310.0}, {2000.0, 1300.0, 40.0}});
}

TEST(ChordAreaTwinEntry, WholeColumnAndHalfCircle) {
  // Both offsets 0: the column area, whose derivative comes from D alone whatever the offsets'
  // derivative arrays hold; one offset at D/2: half the circle.
  const std::int64_t p = 2, ld = 2;
  const double d = 1000.0, zero = 0.0, half = 500.0;
  const double g_d[2] = {1.0, 0.0};
  const double g_h[2] = {3.0, -4.0};
  double g_f[2] = {9.0, 9.0};
  const double area = G_KOLM_CALARE(&p, &d, g_d, &ld, &zero, g_h, &ld, &zero, g_h, &ld, g_f, &ld);
  EXPECT_EQ(area, KOLM_CALARE(&d, &zero, &zero));
  EXPECT_NEAR(g_f[0], 1.570796327e-6 * d, 1e-15);
  EXPECT_EQ(g_f[1], 0.0);
  G_KOLM_CALARE(&p, &d, g_d, &ld, &half, g_h, &ld, &zero, g_h, &ld, g_f, &ld);
  EXPECT_NEAR(g_f[0], 0.7853981635e-6 * d, 1e-15);
  EXPECT_EQ(g_f[1], 0.0);
}

}  // namespace
