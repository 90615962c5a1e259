/*
 * Drives a packed section through the C interface twice, first sizing a diameter and then rating a
 * fixed one, with the same four stages of traffic. Each run sets stages, traffic, packing and the
 * capacity factor before it calculates, then compares the results with hand formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kolm/packing_sections.h"
#include "kolm/results.h"

namespace {

constexpr double M = 1e35;

// A template because the sizing and rating handles have different types and setters. It hands the
// loads back in qr, from which the caller forms its expected values.
template <class Section, class SetHydraulic>
void traffic(Section* h, SetHydraulic set, std::vector<double>& qr) {
  const int n = 4;
  std::vector<double> lm(n, 20.0), vm(n, 26.0), lv(n, M), vv(n, M), rl(n, 485.0), rv(n, 36.5), ml(n, 9e-5),
      mv(n, 9e-6), sg(n, 0.005), fp(n, M), p(n, 17.6e5), mwl(n, 48.0), mwv(n, 46.0);
  qr = {0.20, 0.26, 0.23, 0.21};
  ASSERT_TRUE(set(h, 1, n, lm.data(), vm.data(), lv.data(), vv.data(), rl.data(), rv.data(), qr.data(), ml.data(),
                  mv.data(), sg.data(), fp.data(), p.data(), mwl.data(), mwv.data()));
}

// A packed section sized and rated through the C interface from a capacity factor at flooding:
// the diameter of the most loaded stage, the fractions of capacity at the rated diameter.
TEST(PackedSectionCInterface, SizedAndRatedFromTheCapacityFactor) {
  std::vector<double> qr;
  CQVPackSizingSection* s = QVKOLM_GetPackSizingSection();
  // Stages 3 to 6 make four, matching the array length in traffic. Success is 0 here, but true for
  // the hydraulic and packing setters.
  ASSERT_EQ(QVKOLM_PSS_SetStages(s, 10, 3, 6), 0);
  traffic(s, QVKOLM_PSS_SetHydraulic, qr);
  ASSERT_TRUE(QVKOLM_PSS_SetPacking(s, 15, 9, 2, 1114, nullptr));
  QVKOLM_PSS_SetPackedHeightPerStage(s, 0.5);
  QVKOLM_PSS_SetCapacityFactorAtFlooding(s, 0.05);
  QVKOLM_PSS_SetFracApproachToMaxCapacity(s, 0.8);
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  ASSERT_TRUE(QVKOLM_PSS_Calculate(s, results, nullptr));
  const double d = QVKOLM_PSS_GetDiameterRes(s);
  // The peak load 0.26 needs an area of 0.26 / (0.05 * 0.8) = 6.5, hence a diameter of about
  // 2.877. The eight-digit constant matters: the longer one used for the rating area would miss
  // the tolerance of EXPECT_DOUBLE_EQ.
  EXPECT_DOUBLE_EQ(d, std::sqrt(0.26 / (0.05 * 0.8 * 1.0) / 0.78539816));
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreePackSizingSection(s);

  CQVPackRatingSection* r = QVKOLM_GetPackRatingSection();
  ASSERT_EQ(QVKOLM_PRS_SetStages(r, 10, 3, 6), 0);
  traffic(r, QVKOLM_PRS_SetHydraulic, qr);
  ASSERT_TRUE(QVKOLM_PRS_SetPacking(r, 15, 9, 2, 1114, nullptr));
  QVKOLM_PRS_SetPackedHeightPerStage(r, 0.5);
  QVKOLM_PRS_SetCapacityFactorAtFlooding(r, 0.05);
  QVKOLM_PRS_SetDiameter(r, 3.0);
  results = QVKOLM_GetQVKOLMResults();
  ASSERT_TRUE(QVKOLM_PRS_Calculate(r, results, nullptr));
  const double a = 0.7853981635 * 9.0;
  for (int i = 0; i < 4; ++i) {
    CQVPackSegment* seg = QVKOLM_PRS_GetIthPackForRating(r, i);
    ASSERT_NE(seg, nullptr);
    // Index 0 is the section's first stage. With an area of about 7.069 its load of 0.20 gives
    // 0.20 / 7.069 / 0.05, about 0.566; the peak load gives about 0.736.
    EXPECT_DOUBLE_EQ(QVKOLM_PRS_GetStageFracCapacityRes(seg), qr[static_cast<std::size_t>(i)] / a / 0.05) << i;
    EXPECT_EQ(QVKOLM_PRS_GetHETPRes(seg), 0.5);
  }
  EXPECT_DOUBLE_EQ(QVKOLM_PRS_GetMaxFracCapacityRes(r), 0.26 / a / 0.05);
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreePackRatingSection(r);
}

}  // namespace
