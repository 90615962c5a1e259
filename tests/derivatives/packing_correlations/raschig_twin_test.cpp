/*
 * Checks the KOLM_RASCH entries against their G_ twins, which take a seed array beside each
 * differentiated input and fill a derivative array beside each differentiated result. The twin
 * comparisons hand expect_entry_twin_matches one lambda per form plus the input points. Both
 * lambdas return results in one order, and the twin puts the derivatives of result i in
 * gout.col(i), so the two orders must change together. Packing constants such as kArea are passed
 * without a seed and so count as fixed. The remaining tests call the entries directly, to compare
 * the flooding point across two entries and to try chosen seeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kolm/packing_correlations.h"
#include "support/history_capture.h"
#include "support/raschig_segment.h"
#include "support/twin_check.h"

namespace {

using kolm::testing::DerivArray;
using kolm::testing::expect_entry_twin_matches;

using namespace kolm::testing::raschig;

// Mode 2 reads v[9] and computes v[12]; mode 1 reads v[12] and computes v[9]. Both modes run with
// each flag value, so all four combinations are compared.
TEST(ExportedRaschigTwin, SegmentRatingAndSizingInBothForms) {
  for (std::int64_t mode : {1, 2})
    for (std::int64_t flag : {0, 1}) {
      // Packs the pair into one number for failure messages: mode 2 with flag 1 shows as 21.
      SCOPED_TRACE(mode * 10 + flag);
      expect_entry_twin_matches(
          [mode, flag](const std::vector<double>& x) {
            // The entry overwrites v[9] or v[12] and x is const, so the call works on a copy.
            std::vector<double> v = x;
            double dp, hl, cr;
            std::int64_t c1, c2;
            KOLM_RASCHG(&kType, &mode, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                        &v[11], &v[12], &kArea, &kVoid, &kDnom, &kCs, &kCfl, &kCh, &kCp, &kCfr, &kCl, &kCv, &dp, &hl,
                        &cr, &flag, &c1, &c2);
            EXPECT_EQ(c1, c2);
            return std::vector<double>{mode == 2 ? v[12] : v[9], dp, hl};  // cr and the codes carry no derivative
          },
          [mode, flag](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
            std::vector<double> v = x;
            double dp, hl, cr;
            std::int64_t c1, c2;
            // The in/out cell of the mode: diameter (rating) or fraction (sizing) is read; the
            // other is written into its gout column.
            double* gd = mode == 2 ? gin.col(9) : gout.col(0);
            // The computed cell takes gout.col(0) because it is the first value returned below.
            // Its own seed column, gin.col(12) in mode 2 or gin.col(9) in mode 1, is never handed
            // over.
            double* gf = mode == 2 ? gout.col(0) : gin.col(12);
            G_KOLM_RASCHG(&p, &kType, &mode, &v[0], gin.col(0), gin.ldg(), &v[1], gin.col(1), gin.ldg(), &v[2],
                          gin.col(2), gin.ldg(), &v[3], gin.col(3), gin.ldg(), &v[4], gin.col(4), gin.ldg(), &v[5],
                          gin.col(5), gin.ldg(), &v[6], gin.col(6), gin.ldg(), &v[7], gin.col(7), gin.ldg(), &v[8],
                          gin.col(8), gin.ldg(), &v[9], gd, gin.ldg(), &v[10], gin.col(10), gin.ldg(), &v[11],
                          gin.col(11), gin.ldg(), &v[12], gf, gin.ldg(), &kArea, &kVoid, &kDnom, &kCs, &kCfl, &kCh,
                          &kCp, &kCfr, &kCl, &kCv, &dp, gout.col(1), gout.ldg(), &hl, gout.col(2), gout.ldg(), &cr,
                          &flag, &c1, &c2);
            EXPECT_EQ(c1, c2);
            return std::vector<double>{mode == 2 ? v[12] : v[9], dp, hl};  // cr and the codes carry no derivative
          },
          {kSegment});
    }
}

// The nine values of kPoints are the differentiated inputs. Here uf, hf and us own gout columns 0,
// 1 and 2, and the codes s1 and s2 stay out of the comparison.
TEST(ExportedRaschigTwin, FloodingAndLoadingPoints) {
  const std::int64_t flag = 0;
  expect_entry_twin_matches(
      [flag](const std::vector<double>& x) {
        double uf, hf, us;
        std::int64_t s1, s2;
        KOLM_RASCHFS(&x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &x[7], &x[8], &kVoid, &kArea, &kCfl, &kCs, &uf,
                     &hf, &us, &flag, &s1, &s2);
        return std::vector<double>{uf, hf, us};
      },
      [flag](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
        double uf, hf, us;
        std::int64_t s1, s2;
        G_KOLM_RASCHFS(&p, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(), &x[2], gin.col(2), gin.ldg(),
                       &x[3], gin.col(3), gin.ldg(), &x[4], gin.col(4), gin.ldg(), &x[5], gin.col(5), gin.ldg(), &x[6],
                       gin.col(6), gin.ldg(), &x[7], gin.col(7), gin.ldg(), &x[8], gin.col(8), gin.ldg(), &kVoid,
                       &kArea, &kCfl, &kCs, &uf, gout.col(0), gout.ldg(), &hf, gout.col(1), gout.ldg(), &us,
                       gout.col(2), gout.ldg(), &flag, &s1, &s2);
        return std::vector<double>{uf, hf, us};
      },
      {kPoints});
}

// The segment's flooding holdup and velocities equal those of the flooding-and-loading entry:
// rating at the diameter where uV = uFl gives a capacity ratio of 1.
TEST(ExportedRaschigTwin, SegmentSeesTheFloodingPointOfTheEntry) {
  // The two entries get their inputs from different vectors, kPoints here and kSegment below, so
  // the equalities hold only while both describe the same operating conditions. Change them
  // together.
  const std::vector<double>& x = kPoints;
  double uf, hf, us;
  std::int64_t s1, s2;
  const std::int64_t flag = 0, mode = 2;
  KOLM_RASCHFS(&x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &x[7], &x[8], &kVoid, &kArea, &kCfl, &kCs, &uf, &hf,
               &us, &flag, &s1, &s2);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(s2, 0);
  EXPECT_LE(us, 0.75 * uf);
  std::vector<double> v = kSegment;
  // Solves v[3] = 0.7853982 * d * d * uf for d, so that the velocity through the circular section
  // equals uf. With v[3] = 1.5707964 and uf = 2, d is 1. The rounded pi/4 matters: more digits
  // would move the velocity by about 5e-8 in relative terms, far beyond the 1e-12 tolerances
  // below.
  v[9] = std::sqrt(v[3] / (0.7853982 * uf));
  double dp, hl, cr;
  KOLM_RASCHG(&kType, &mode, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11],
              &v[12], &kArea, &kVoid, &kDnom, &kCs, &kCfl, &kCh, &kCp, &kCfr, &kCl, &kCv, &dp, &hl, &cr, &flag, &s1,
              &s2);
  EXPECT_NEAR(v[12], 1.0, 1e-12);
  EXPECT_NEAR(cr, 1.0, 1e-12);
  EXPECT_NEAR(hl, hf, 1e-12);  // uV = uFl: the flooding holdup by the blend
}

// Each entry is tried at two points that differ only in uv, with us = 2.0 and ufl = 3.0. The
// first, uv = 1.0, lies below us; the second, uv = 2.5, lies between us and ufl. Both sides of the
// loading velocity are therefore covered, away from uv = us itself.
TEST(ExportedRaschigTwin, HoldupFormsWithDerivatives) {
  // Reference values, passed without seeds and so held constant in the derivatives.
  const double rhow = 998.0, visw = 1e-3, sigref = 0.072;
  // KOLM_RASCHH2 inputs: ul, rhol, visl, uv, us, ufl.
  expect_entry_twin_matches(
      [&](const std::vector<double>& x) {
        double hl;
        KOLM_RASCHH2(&x[0], &x[1], &x[2], &rhow, &visw, &kArea, &kCh, &x[3], &x[4], &x[5], &hl);
        return std::vector<double>{hl};
      },
      [&](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
        double hl;
        G_KOLM_RASCHH2(&p, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(), &x[2], gin.col(2), gin.ldg(),
                       &rhow, &visw, &kArea, &kCh, &x[3], gin.col(3), gin.ldg(), &x[4], gin.col(4), gin.ldg(), &x[5],
                       gin.col(5), gin.ldg(), &hl, gout.col(0), gout.ldg());
        return std::vector<double>{hl};
      },
      {{0.01, 900, 2e-3, 1.0, 2.0, 3.0}, {0.01, 900, 2e-3, 2.5, 2.0, 3.0}});
  // KOLM_RASCHHA inputs: wl, wv, ul, rhol, rhov, visl, uv, us, ufl, hlfl, sigma.
  expect_entry_twin_matches(
      [&](const std::vector<double>& x) {
        // KOLM_RASCHHA receives the flooding holdup as an input, x[9], so that value is
        // differentiated like the velocities.
        double hl, ae, ue;
        KOLM_RASCHHA(&x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &kArea, &kVoid, &kCh, &x[6], &x[7], &x[8], &x[9],
                     &x[10], &sigref, &hl, &ae, &ue);
        return std::vector<double>{hl, ae, ue};
      },
      [&](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
        double hl, ae, ue;
        G_KOLM_RASCHHA(&p, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(), &x[2], gin.col(2), gin.ldg(),
                       &x[3], gin.col(3), gin.ldg(), &x[4], gin.col(4), gin.ldg(), &x[5], gin.col(5), gin.ldg(),
                       &kArea, &kVoid, &kCh, &x[6], gin.col(6), gin.ldg(), &x[7], gin.col(7), gin.ldg(), &x[8],
                       gin.col(8), gin.ldg(), &x[9], gin.col(9), gin.ldg(), &x[10], gin.col(10), gin.ldg(), &sigref,
                       &hl, gout.col(0), gout.ldg(), &ae, gout.col(1), gout.ldg(), &ue, gout.col(2), gout.ldg());
        return std::vector<double>{hl, ae, ue};
      },
      {{5.0, 2.0, 0.005, 1000.0, 1.2, 1e-3, 1.0, 2.0, 3.0, 0.3, 0.05},
       {5.0, 2.0, 0.005, 1000.0, 1.2, 1e-3, 2.5, 2.0, 3.0, 0.3, 0.05}});
}

// Rating leaves the diameter's derivative array unread and sizing the fraction's: a null array
// there is harmless.
TEST(ExportedRaschigTwin, SegmentReadsOnlyTheModesInputArray) {
  std::vector<double> v = kSegment;
  // With p and the leading dimension both 1, a derivative array is a single double, so addresses
  // of plain scalars serve as arrays.
  const std::int64_t p = 1, one = 1, flag = 0;
  // Every input that is read shares this seed of 1, or gin with the same value, so each derivative
  // is the sum of the partials over those inputs.
  const double seed = 1.0;
  double dp, hl, cr, gdp = 0, ghl = 0, gout = 0, gin = 1.0;
  std::int64_t c1, c2;
  for (std::int64_t mode : {1, 2}) {
    double* gd = mode == 2 ? &gin : nullptr;  // read in rating, unread (null) in sizing: written to gout
    double* gf = mode == 2 ? nullptr : &gin;
    G_KOLM_RASCHG(&p, &kType, &mode, &v[0], &seed, &one, &v[1], &seed, &one, &v[2], &seed, &one, &v[3], &seed, &one,
                  &v[4], &seed, &one, &v[5], &seed, &one, &v[6], &seed, &one, &v[7], &seed, &one, &v[8], &seed, &one,
                  &v[9], mode == 2 ? gd : &gout, &one, &v[10], &seed, &one, &v[11], &seed, &one, &v[12],
                  mode == 2 ? &gout : gf, &one, &kArea, &kVoid, &kDnom, &kCs, &kCfl, &kCh, &kCp, &kCfr, &kCl, &kCv,
                  &dp, &gdp, &one, &hl, &ghl, &one, &cr, &flag, &c1, &c2);
    // Only finiteness is asked here; the derivative values themselves are compared in
    // SegmentRatingAndSizingInBothForms.
    EXPECT_TRUE(std::isfinite(gout));
    // Mode 1 has just overwritten v[9], which mode 2 reads next. Without the reset, rating would
    // start from the computed diameter instead of the one in kSegment.
    v = kSegment;
  }
}

// The seed of the diameter a rating reads (of the fraction a sizing reads) handed without a value:
// every result formed from it is the marker with zero derivatives, and one line names the first.
TEST(ExportedRaschigTwin, DerivativeSeedWithoutAValueIsNamed) {
  // The seed goes to the one cell the mode reads, while the expected line names the cell it
  // computes: FFSEG for mode 2, DSEG for mode 1. A null line marks the control case, whose finite
  // seed must give ordinary results and no message.
  struct Case {
    std::int64_t mode;
    double seed;
    const char* line;  // the line's text without its padding, or none
  };
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
  const Case cases[] = {{2, kNaN, " KOLM_RASCHG: FFSEG DERIVATIVE NOT FINITE"},
                        {2, -kInf, " KOLM_RASCHG: FFSEG DERIVATIVE NOT FINITE"},
                        {1, kNaN, " KOLM_RASCHG: DSEG DERIVATIVE NOT FINITE"},
                        {2, 1.0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.seed));
    std::vector<double> v = kSegment;
    const std::int64_t p = 1, one = 1, flag = 0;
    // The other inputs get zero seeds, so a non-finite derivative can only stem from c.seed.
    const double zero = 0.0;
    // Starting the derivatives at 7.0 shows that the zeros expected later were written by the call
    // and not left over.
    double dp, hl, cr, g_dp = 7.0, g_hl = 7.0, g_out = 7.0, g_in = c.seed;
    std::int64_t c1, c2;
    // A new capture for each case, in place before the call, keeps the line count below to this
    // case alone.
    kolm::testing::HistoryCapture history;
    G_KOLM_RASCHG(&p, &kType, &c.mode, &v[0], &zero, &one, &v[1], &zero, &one, &v[2], &zero, &one, &v[3], &zero, &one,
                  &v[4], &zero, &one, &v[5], &zero, &one, &v[6], &zero, &one, &v[7], &zero, &one, &v[8], &zero, &one,
                  &v[9], c.mode == 2 ? &g_in : &g_out, &one, &v[10], &zero, &one, &v[11], &zero, &one, &v[12],
                  c.mode == 2 ? &g_out : &g_in, &one, &kArea, &kVoid, &kDnom, &kCs, &kCfl, &kCh, &kCp, &kCfr, &kCl,
                  &kCv, &dp, &g_dp, &one, &hl, &g_hl, &one, &cr, &flag, &c1, &c2);
    const double formed = c.mode == 2 ? v[12] : v[9];
    if (c.line == nullptr) {
      EXPECT_LT(formed, 1e30);
      EXPECT_LT(dp, 1e30);
      EXPECT_TRUE(history.lines().empty());
      continue;
    }
    // Exact comparison is right because the marker is an assigned constant, not a rounded result.
    // The control case above instead asks for values under 1e30, well clear of it.
    for (const double r : {formed, dp, hl}) EXPECT_EQ(r, 1e35);
    for (const double g : {g_out, g_dp, g_hl}) EXPECT_EQ(g, 0.0);
    EXPECT_EQ(c.mode == 2 ? v[9] : v[12], c.mode == 2 ? kSegment[9] : kSegment[12]);  // the one read, as given
    // Must be an ASSERT: with no captured line, reading lines()[0] below would run past the end.
    ASSERT_EQ(history.lines().size(), 1u);
    std::string text = history.lines()[0].text;
    // Strips trailing blanks only, so the leading blank in the expected texts has to match. For an
    // all-blank line the search returns npos, adding 1 wraps to 0, and the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, c.line);
  }
}

}  // namespace
