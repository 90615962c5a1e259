// Exported derivative entries of the tray engine against their base entries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "support/twin_check.h"
#include "trays/sieve_cap_flooding.h"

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

namespace {

TEST(ExportedCapacityTwin, DerivativesOfSurfaceTensionAndFlowParameter) {
  const double sf = 0.9, ts = 0.6, ah = 0.07;
  for (std::int64_t m : {1, 2, 10}) {
    SCOPED_TRACE(m);
    kolm::testing::expect_entry_twin_matches(
        [m, sf, ts, ah](const std::vector<double>& x) {
          return std::vector<double>{KOLM_CSBFLD(&m, &x[0], &x[1], &sf, &ts, &ah)};
        },
        [m, sf, ts, ah](std::int64_t p, const std::vector<double>& x, kolm::testing::DerivArray& gin,
                        kolm::testing::DerivArray& gout) {
          return std::vector<double>{G_KOLM_CSBFLD(&p, &m, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(),
                                                   &sf, &ts, &ah, gout.col(0), gout.ldg())};
        },
        {{0.012, 0.12}, {0.035, 0.12}, {0.019, 1.5}});
  }
}

TEST(ExportedCapacityTwin, SurfaceTensionArrayUnreadFromTwoHundredthsUp) {
  const std::int64_t m = 1, p = 1, ld = 1;
  const double sigma = 0.02, fp = 0.1, sf = 1.0, ts = 0.6, ah = 0.1, seed = 1.0;
  double gf = 0.0;
  EXPECT_EQ(G_KOLM_CSBFLD(&p, &m, &sigma, nullptr, nullptr, &fp, &seed, &ld, &sf, &ts, &ah, &gf, &ld),
            KOLM_CSBFLD(&m, &sigma, &fp, &sf, &ts, &ah));
  EXPECT_LT(gf, 0.0);
}

TEST(ExportedCapacityTwin, ValuesOnlyTouchesNoDerivativeArray) {
  const std::int64_t m = 1, p = 0;
  const double sigma = 0.015, fp = 0.1, sf = 1.0, ts = 0.6, ah = 0.1;
  EXPECT_EQ(G_KOLM_CSBFLD(&p, &m, &sigma, nullptr, nullptr, &fp, nullptr, nullptr, &sf, &ts, &ah, nullptr, nullptr),
            KOLM_CSBFLD(&m, &sigma, &fp, &sf, &ts, &ah));
  // At zero surface tension the value and its derivative are 0.
  const std::int64_t one = 1;
  const double zero = 0.0, seed = 1.0;
  double gf = 5.0;
  EXPECT_EQ(G_KOLM_CSBFLD(&one, &m, &zero, &seed, &one, &fp, &seed, &one, &sf, &ts, &ah, &gf, &one), 0.0);
  EXPECT_EQ(gf, 0.0);
}

TEST(ExportedCapacityTwin, TooManyDirectionsEndsTheProcess) {
  const auto r = kolm::testing::run_in_child([] {
    const std::int64_t m = 1, p = 101;
    const double sigma = 0.015, fp = 0.1, sf = 1.0, ts = 0.6, ah = 0.1;
    G_KOLM_CSBFLD(&p, &m, &sigma, nullptr, nullptr, &fp, nullptr, nullptr, &sf, &ts, &ah, nullptr, nullptr);
  });
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, " Parameter g_p_ is greater than g_pmax_\n");
}

}  // namespace
