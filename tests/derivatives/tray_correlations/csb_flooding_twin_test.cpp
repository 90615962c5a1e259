/*
 * Checks the derivative entry G_KOLM_CSBFLD against the base entry KOLM_CSBFLD, which supplies
 * both the expected values and, by central differences, the expected slopes. Values must agree
 * exactly, derivatives within a tolerance. Calls without directions, at zero surface tension and
 * with too many directions are covered separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "trays/sieve_cap_flooding.h"

extern "C" double G_KOLM_CSBFLD(const std::int64_t* g_p_, const std::int64_t* method, const double* sigma,
                                const double* g_sigma, const std::int64_t* ldg_sigma, const double* fp,
                                const double* g_fp, const std::int64_t* ldg_fp, const double* sysf, const double* ts,
                                const double* ahaa, double* g_f, const std::int64_t* ldg_f);

namespace {

// Fixes the same sf, ts and ah as the test below; they must stay equal, since values are compared
// exactly.
double csbfld(std::int64_t m, double sigma, double fp) {
  const double sf = 0.9, ts = 0.6, ah = 0.07;
  return KOLM_CSBFLD(&m, &sigma, &fp, &sf, &ts, &ah);
}

TEST(ExportedCapacityTwin, DerivativesOfSurfaceTensionAndFlowParameterOnly) {
  const double sf = 0.9, ts = 0.6, ah = 0.07;
  const std::int64_t ld = 7;
  for (std::int64_t m : {1, 2, 10}) {
    for (double sigma : {0.012, 0.02, 0.035}) {
      const double fp = 0.12;
      const std::int64_t p = 2;
      // Direction 1 along sigma, direction 2 along FP (and 0.5 of sigma).
      const double gs[2] = {1.0, 0.5}, gfp[2] = {0.0, 1.0};
      // The sentinel -7.0 shows which rows the call writes: two directions fill gf[0] and gf[1].
      double gf[3] = {-7.0, -7.0, -7.0};
      // Only sigma = 0.012 passes seeds; at 0.02 and 0.035 the null pointer stands for no movement
      // along sigma.
      const double v = G_KOLM_CSBFLD(&p, &m, &sigma, sigma < 0.02 ? gs : nullptr, &ld, &fp, gfp, &ld, &sf, &ts, &ah,
                                     gf, &ld);
      EXPECT_EQ(v, csbfld(m, sigma, fp));
      const double h = 1e-7;
      // Each side steps 1e-9, hence the divisor 0.02 * h = 2e-9.
      const double ds = sigma < 0.02 ? (csbfld(m, sigma + h * 0.01, fp) - csbfld(m, sigma - h * 0.01, fp)) / (0.02 * h)
                                     : 0.0;
      const double dfp = (csbfld(m, sigma, fp + h) - csbfld(m, sigma, fp - h)) / (2.0 * h);
      // The 1e-9 floor keeps the tolerance positive when ds is 0.
      EXPECT_NEAR(gf[0], ds, 1e-6 * std::fabs(ds) + 1e-9) << m << " " << sigma;
      EXPECT_NEAR(gf[1], 0.5 * ds + dfp, 1e-6 * std::fabs(0.5 * ds + dfp)) << m << " " << sigma;
      EXPECT_EQ(gf[2], -7.0);  // rows beyond g_p_ untouched
    }
  }
}

TEST(ExportedCapacityTwin, ValuesOnlyTouchesNoDerivativeArray) {
  const std::int64_t m = 1, p = 0;
  const double sigma = 0.015, fp = 0.1, sf = 1.0, ts = 0.6, ah = 0.1;
  EXPECT_EQ(G_KOLM_CSBFLD(&p, &m, &sigma, nullptr, nullptr, &fp, nullptr, nullptr, &sf, &ts, &ah, nullptr, nullptr),
            KOLM_CSBFLD(&m, &sigma, &fp, &sf, &ts, &ah));
  // At zero surface tension the value and its derivative are 0.
  const std::int64_t one = 1;
  const double zero = 0.0, seed = 1.0;
  // Starts nonzero so that the zero derivative must actually be written.
  double gf = 5.0;
  EXPECT_EQ(G_KOLM_CSBFLD(&one, &m, &zero, &seed, &one, &fp, &seed, &one, &sf, &ts, &ah, &gf, &one), 0.0);
  EXPECT_EQ(gf, 0.0);
}

TEST(ExportedCapacityTwinDeathTest, TooManyDirectionsEndsTheProcess) {
  const std::int64_t m = 1, p = 101;
  const double sigma = 0.015, fp = 0.1, sf = 1.0, ts = 0.6, ah = 0.1;
  // A crash by signal would not satisfy ExitedWithCode(1).
  EXPECT_EXIT(G_KOLM_CSBFLD(&p, &m, &sigma, nullptr, nullptr, &fp, nullptr, nullptr, &sf, &ts, &ah, nullptr, nullptr),
              ::testing::ExitedWithCode(1), "");
}

}  // namespace
