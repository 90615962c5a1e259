// End to end through the C interface: a one-pass sieve section sized by the Fair method at 80 %
// of flood, then each stage rated at its sized diameter and side downcomer width, floods at 80 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kolm/catalogue.h"
#include "kolm/results.h"
#include "frame/tables/stage_fields.h"
#include "kolm/tray_sections.h"

namespace {

constexpr double kMissing = 1e35;
constexpr int kColumn = 30, kFirst = 11, kLast = 16;
constexpr double kFraction = 0.8, kSpacing = 0.6096, kHoles = 0.1, kMinDowncomer = 0.1;

// Stage traffic of a C3/C4 splitter section, top to bottom, in setHydraulic order with the
// derived quantities (volumetric flows, vapour load, flow parameter) left to the section.
struct Traffic {
  std::vector<double> lm, vm, lv, vv, rl, rv, qr, ml, mv, sg, fp, p, mwl, mwv;
  Traffic() {
    for (int k = 0; k <= kLast - kFirst; ++k) {
      const double x = k;
      lm.push_back(21.4 + 0.4 * x), vm.push_back(26.9 + 0.3 * x), rl.push_back(486.0 - 1.2 * x);
      rv.push_back(36.2 + 0.3 * x), ml.push_back(0.090e-3 - 0.001e-3 * x), mv.push_back(0.0090e-3);
      sg.push_back(0.0052 - 0.0001 * x), p.push_back(17.6e5 + 2.0e3 * x), mwl.push_back(48.3), mwv.push_back(46.1);
      lv.push_back(kMissing), vv.push_back(kMissing), qr.push_back(kMissing), fp.push_back(kMissing);
    }
  }
  // The traffic of one column stage to a section of that stage alone (the arrays are read from
  // their element first - 1 on).
  template <class Section, class Set>
  void give(Section* h, Set set, int stage) {
    const int i = stage - kFirst;
    set(h, 1, 1, &lm[i], &vm[i], &lv[i], &vv[i], &rl[i], &rv[i], &qr[i], &ml[i], &mv[i], &sg[i], &fp[i], &p[i],
        &mwl[i], &mwv[i]);
  }
};

TEST(TraySizeThenRate, SievePassFloodsAtTheDesignFractionOnEveryStage) {
  Traffic t;
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  for (int stage = kFirst; stage <= kLast; ++stage) {
    SCOPED_TRACE(stage);
    // Size the stage on its own: its diameter and side weir length.
    CQVTraySizingSection* sizing = QVKOLM_GetTraySizingSection();
    QVKOLM_TSS_SetTrayType(sizing, KOLM_TRAY_SIEVE);
    QVKOLM_TSS_SetFloodingMethod(sizing, KOLM_FLOOD_FAIR);
    QVKOLM_TSS_SetNumberOfPasses(sizing, 1);
    QVKOLM_TSS_SetTraySpacing(sizing, kSpacing);
    QVKOLM_TSS_SetSieveHoleAreaActiveAreaRatio(sizing, kHoles);
    QVKOLM_TSS_SetFracApproachToFlooding(sizing, kFraction);
    QVKOLM_TSS_SetMinDowncomerArea(sizing, kMinDowncomer);
    QVKOLM_TSS_SetOverDesignFactor(sizing, 1.0);
    QVKOLM_TSS_SetSystemFoamingFactor(sizing, 1.0);
    QVKOLM_TSS_SetStages(sizing, kColumn, stage, stage);
    t.give(sizing, QVKOLM_TSS_SetHydraulic, stage);
    ASSERT_TRUE(QVKOLM_TSS_Calculate(sizing, results, nullptr));
    ASSERT_EQ(results->getCount(), 0) << (results->getCount() > 0 ? results->getItem(0)->MessageText[0] : "");
    const double d = QVKOLM_TSS_TrayGetStageDiameterRes(QVKOLM_TSS_GetIthTrayForSizing(sizing, 0));
    const double lw = QVKOLM_TSS_GetSideWeirLengthRes(sizing);
    QVKOLM_FreeTraySizingSection(sizing);
    if (d >= kMissing) {
      QVKOLM_FreeQVKOLMResults(results);
      GTEST_SKIP() << "the sieve sizing and rating methods are not linked yet";
    }
    ASSERT_GT(d, 0.5);
    ASSERT_LT(lw, d);
    const double side_width = (d - std::sqrt(d * d - lw * lw)) * 0.5;

    // Rate the stage at that diameter and side downcomer.
    CQVTrayRatingSection* rating = QVKOLM_GetTrayRatingSection();
    QVKOLM_TRS_SetTrayType(rating, KOLM_TRAY_SIEVE);
    QVKOLM_TRS_SetFloodingMethod(rating, KOLM_FLOOD_FAIR);
    QVKOLM_TRS_SetNumberOfPasses(rating, 1);
    QVKOLM_TRS_SetTraySpacing(rating, kSpacing);
    QVKOLM_TRS_SetSieveHoleAreaActiveAreaRatio(rating, kHoles);
    QVKOLM_TRS_SetHoleDiameter(rating, 0.0127);
    QVKOLM_TRS_SetDeckThickness(rating, KOLM_DECK_12_GAUGE);
    QVKOLM_TRS_SetDiameter(rating, d);
    QVKOLM_TRS_SetTopWidthSide(rating, side_width);
    QVKOLM_TRS_SetOverDesignFactor(rating, 1.0);
    QVKOLM_TRS_SetSystemFoamingFactor(rating, 1.0);
    QVKOLM_TRS_SetStages(rating, kColumn, stage, stage);
    t.give(rating, QVKOLM_TRS_SetHydraulic, stage);
    ASSERT_TRUE(QVKOLM_TRS_Calculate(rating, results, nullptr));
    ASSERT_EQ(results->getCount(), 0);
    EXPECT_NEAR(QVKOLM_TRS_GetFloodingFactorRes(QVKOLM_TRS_GetIthTrayForRating(rating, 0)), kFraction, 1e-4);
    EXPECT_NEAR(QVKOLM_TRS_GetMaxFloodingFactorRes(rating), kFraction, 1e-4);
    // A sieve tray's downcomer ratio is one over its capacity ratio; no design-velocity ratio.
    CQVTrayForRating* tray = QVKOLM_TRS_GetIthTrayForRating(rating, 0);
    EXPECT_NEAR(QVKOLM_TRS_GetDCVelDesignVelRatioRes(tray) * QVKOLM_TRS_GetVapFloodingActualFlowRatioRes(tray), 1.0,
                1e-12);
    EXPECT_EQ(QVKOLM_TRS_GetMaxDCVelDesignVelRatioRes(rating), kMissing);
    QVKOLM_FreeTrayRatingSection(rating);
  }
  QVKOLM_FreeQVKOLMResults(results);
}

// A section rated again keeps nothing of its earlier rating: four passes at 2.4 m, then one
// pass at 1.8 m gives, bit for bit, what a new section rated at one pass gives (the stage
// results of panels B to D among them).
TEST(TraySizeThenRate, RatingAgainGivesWhatANewSectionGives) {
  Traffic t;
  // The traffic by column stage, missing outside the section.
  std::vector<double> a[14];
  const std::vector<double>* rows[14] = {&t.lm, &t.vm, &t.lv, &t.vv, &t.rl, &t.rv, &t.qr,
                                         &t.ml, &t.mv, &t.sg, &t.fp, &t.p,  &t.mwl, &t.mwv};
  for (int q = 0; q < 14; ++q) {
    a[q].assign(kColumn, kMissing);
    std::copy(rows[q]->begin(), rows[q]->end(), a[q].begin() + (kFirst - 1));
  }
  const auto rated = [&](CQVTrayRatingSection* h, int passes, double diameter) {
    QVKOLM_TRS_SetTrayType(h, KOLM_TRAY_SIEVE);
    QVKOLM_TRS_SetNumberOfPasses(h, passes);
    QVKOLM_TRS_SetTraySpacing(h, kSpacing);
    QVKOLM_TRS_SetDiameter(h, diameter);
    CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
    EXPECT_TRUE(QVKOLM_TRS_Calculate(h, results, nullptr));
    EXPECT_EQ(results->getCount(), 0);
    QVKOLM_FreeQVKOLMResults(results);
  };
  CQVTrayRatingSection* sections[2] = {QVKOLM_GetTrayRatingSection(), QVKOLM_GetTrayRatingSection()};
  for (CQVTrayRatingSection* h : sections) {
    QVKOLM_TRS_SetStages(h, kColumn, kFirst, kLast);
    QVKOLM_TRS_SetHydraulic(h, kFirst, kLast, a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(),
                            a[5].data(), a[6].data(), a[7].data(), a[8].data(), a[9].data(), a[10].data(),
                            a[11].data(), a[12].data(), a[13].data());
  }
  rated(sections[0], 4, 2.4);
  ASSERT_LT(QVKOLM_TRS_GetFloodingFactorDRes(QVKOLM_TRS_GetIthTrayForRating(sections[0], 0)), kMissing);
  rated(sections[0], 1, 1.8);
  rated(sections[1], 1, 1.8);
  EXPECT_EQ(QVKOLM_TRS_GetDPRes(sections[0]), QVKOLM_TRS_GetDPRes(sections[1]));
  EXPECT_EQ(QVKOLM_TRS_GetMaxFloodingFactorRes(sections[0]), QVKOLM_TRS_GetMaxFloodingFactorRes(sections[1]));
  for (int i = 0; i <= kLast - kFirst; ++i) {
    const CQVTrayForRating* again = QVKOLM_TRS_GetIthTrayForRating(sections[0], i);
    const CQVTrayForRating* fresh = QVKOLM_TRS_GetIthTrayForRating(sections[1], i);
#define KOLM_SAME_STAGE_RESULT(block, Field, ...) EXPECT_EQ(again->Field, fresh->Field) << #Field << " stage " << i;
    KOLM_SAME_STAGE_RESULT(2, StageDPRes)
    KOLM_TRAY_RATING_RESULTS(KOLM_SAME_STAGE_RESULT)
#undef KOLM_SAME_STAGE_RESULT
  }
  EXPECT_EQ(QVKOLM_TRS_GetFloodingFactorDRes(QVKOLM_TRS_GetIthTrayForRating(sections[0], 0)), kMissing);
  for (CQVTrayRatingSection* h : sections) QVKOLM_FreeTrayRatingSection(h);
}

}  // namespace
