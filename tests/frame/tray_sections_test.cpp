/*
 * Checks the sizing and rating sections as stores of data, without running a calculation:
 * defaults, what setters accept and keep, and how stage objects are made and filled. Most calls go
 * through the C interface, whose setters answer 0 or a refusal code, while SetHydraulic answers
 * true or false. Two small holders create and free a section for each test. SetStages creates the
 * stage objects, and only then can SetHydraulic copy traffic into them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "kolm/tray_sections.h"
#include "numeric/real.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

// Sections own their stage objects; a copy would delete them twice.
static_assert(!std::is_copy_constructible_v<CQVTraySizingSection> &&
              !std::is_copy_assignable_v<CQVTraySizingSection>);
static_assert(!std::is_copy_constructible_v<CQVTrayRatingSection> &&
              !std::is_copy_assignable_v<CQVTrayRatingSection>);

// Frees the section when the test scope ends, also after a failed ASSERT. Keep holders as locals:
// a copied holder would free the same section twice.
struct Sizing {
  CQVTraySizingSection* h = QVKOLM_GetTraySizingSection();
  ~Sizing() { QVKOLM_FreeTraySizingSection(h); }
};
struct Rating {
  CQVTrayRatingSection* h = QVKOLM_GetTrayRatingSection();
  ~Rating() { QVKOLM_FreeTrayRatingSection(h); }
};

// Setters for enumerated options store any number and answer 0, so a code such as 99 is not
// refused at this point.
TEST(TraySectionSetters, EnumeratedValuesAreStoredUnchecked) {
  Sizing s;
  Rating r;
  EXPECT_EQ(QVKOLM_TSS_SetTrayType(s.h, static_cast<TrayTypeEnum>(99)), 0);
  EXPECT_EQ(QVKOLM_TSS_GetTrayType(s.h), 99);
  EXPECT_EQ(QVKOLM_TRS_SetValveLift(r.h, static_cast<ValveLiftEnum>(7)), 0);
  EXPECT_EQ(QVKOLM_TRS_GetValveLift(r.h), 7);
  EXPECT_EQ(QVKOLM_TRS_SetEdgeTypeOffCenter(r.h, static_cast<EdgeTypeEnum>(2)), 0);
  EXPECT_EQ(QVKOLM_TRS_GetEdgeTypeOffCenter(r.h), 2);
  // The centre edge type still has its default of 1: setting the off-centre one must not touch it.
  EXPECT_EQ(QVKOLM_TRS_GetEdgeTypeCenter(r.h), 1);
  EXPECT_EQ(QVKOLM_TRS_SetDeckThickness(r.h, static_cast<DeckThicknessEnum>(4)), 0);
  EXPECT_EQ(QVKOLM_TRS_GetDeckThickness(r.h), 4);
}

TEST(TraySections, NewSectionDefaults) {
  Sizing s;
  EXPECT_EQ(QVKOLM_TSS_GetTrayType(s.h), IMISS);
  EXPECT_EQ(QVKOLM_TSS_GetFloodingMethod(s.h), IMISS);
  EXPECT_EQ(QVKOLM_TSS_GetNumberOfPasses(s.h), 1);
  EXPECT_EQ(QVKOLM_TSS_GetTraySpacing(s.h), 0.6096);
  EXPECT_EQ(QVKOLM_TSS_GetSieveHoleAreaActiveAreaRatio(s.h), 0.12);
  EXPECT_EQ(QVKOLM_TSS_GetNutterFittingOption(s.h), 1);
  EXPECT_EQ(QVKOLM_TSS_GetMinDowncomerArea(s.h), 0.1);
  EXPECT_EQ(QVKOLM_TSS_GetFracApproachToFlooding(s.h), 0.8);
  EXPECT_EQ(QVKOLM_TSS_GetCapSlotAreaActiveAreaRatio(s.h), 0.12);
  EXPECT_EQ(QVKOLM_TSS_GetMinDiameter(s.h), 0.3048);
  EXPECT_EQ(QVKOLM_TSS_GetSideWeirLengthRes(s.h), RMISS);
  EXPECT_EQ(QVKOLM_TSS_GetSideDCVelocityRes(s.h), RMISS);
  EXPECT_EQ(QVKOLM_TSS_GetDCAreaColumnAreaRatioRes(s.h), RMISS);
  EXPECT_EQ(QVKOLM_TSS_GetStageWithMaxDiameterRes(s.h), IMISS);
  // A new section has no stage objects, so even index 0 gives null.
  EXPECT_EQ(QVKOLM_TSS_GetIthTrayForSizing(s.h, 0), nullptr);
  // The two classes are told apart by this number: 1 for sizing, 2 for rating.
  EXPECT_EQ(s.h->CalculationKind, 1);

  Rating r;
  EXPECT_EQ(r.h->CalculationKind, 2);
  EXPECT_EQ(QVKOLM_TRS_GetJetFloodingLimit(r.h), 0.85);
  EXPECT_EQ(QVKOLM_TRS_GetDiameter(r.h), RMISS);
  EXPECT_EQ(QVKOLM_TRS_GetFADCBackup(r.h), 0.5);
  EXPECT_EQ(QVKOLM_TRS_GetResidenceTime(r.h), 4.0);
  EXPECT_EQ(QVKOLM_TRS_GetOfcWallDistance(r.h), RMISS);
  EXPECT_EQ(QVKOLM_TRS_GetTopWidthSide(r.h), RMISS);
  EXPECT_EQ(QVKOLM_TRS_GetClearanceOffCenter(r.h), RMISS);
  EXPECT_EQ(QVKOLM_TRS_GetValveDensity(r.h), 139.92);
  EXPECT_EQ(QVKOLM_TRS_GetValveMaterial(r.h), 1);
  EXPECT_EQ(QVKOLM_TRS_GetValveThickness(r.h), 3);
  EXPECT_EQ(QVKOLM_TRS_GetValveType(r.h), IMISS);
  EXPECT_EQ(QVKOLM_TRS_GetValveLift(r.h), 1);
  EXPECT_EQ(QVKOLM_TRS_GetCapSpacing(r.h), RMISS);
  EXPECT_EQ(QVKOLM_TRS_GetSkirtHeight(r.h), 2);
  EXPECT_EQ(QVKOLM_TRS_GetCapDiameter(r.h), 1);
  EXPECT_EQ(QVKOLM_TRS_GetOverallSectionEfficiency(r.h), 1.0);
  EXPECT_EQ(QVKOLM_TRS_GetAerationFactorMultiplier(r.h), 1.0);
  EXPECT_EQ(QVKOLM_TRS_GetDeckThickness(r.h), 3);
  EXPECT_EQ(QVKOLM_TRS_GetHoleDiameter(r.h), CQVTrayRatingSection::kDefaultHoleDiameter);
  // The default pitch is computed, about 0.0349, from hole diameter 0.0127 and hole area ratio
  // 0.12, so it is compared with a tolerance of a few last digits where stored defaults are
  // compared exactly.
  EXPECT_DOUBLE_EQ(QVKOLM_TRS_GetHolePitch(r.h), 0.951 * 0.0127 / std::sqrt(0.12));
  EXPECT_EQ(QVKOLM_TRS_GetMaxFloodingFactorRes(r.h), RMISS);
  EXPECT_EQ(QVKOLM_TRS_GetMaxFloodingStageRes(r.h), IMISS);
  EXPECT_EQ(QVKOLM_TRS_GetMaxDCBTSRatioStageRes(r.h), IMISS);
  EXPECT_EQ(QVKOLM_TRS_GetMaxDCVelRatioVelocityRes(r.h), RMISS);
  EXPECT_EQ(QVKOLM_TRS_GetDPRes(r.h), RMISS);
  // Text results that have not been computed are empty strings, not null, so a caller may read
  // them before any calculation.
  for (char* text : {QVKOLM_TRS_GetMaxFloodingPanelRes(r.h), QVKOLM_TRS_GetMaxDCVelRatioLocationRes(r.h),
                     QVKOLM_TRS_GetMaxDCBTSRatioLocationRes(r.h)}) {
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
  }
  double w[4];
  QVKOLM_TRS_GetWeirHeight(r.h, &w[0], &w[1], &w[2], &w[3]);
  for (double x : w) EXPECT_EQ(x, RMISS);
  int n[4];
  QVKOLM_TRS_GetNumberOfValves(r.h, &n[0], &n[1], &n[2], &n[3]);
  for (int x : n) EXPECT_EQ(x, IMISS);
}

// The pitch is worked out once for the default diameter and then stands by itself; a new hole
// diameter does not recompute it.
TEST(TraySections, HoleDiameterDoesNotMoveThePitch) {
  Rating r;
  const double pitch = QVKOLM_TRS_GetHolePitch(r.h);
  EXPECT_EQ(QVKOLM_TRS_SetHoleDiameter(r.h, 0.005), 0);
  EXPECT_EQ(QVKOLM_TRS_GetHolePitch(r.h), pitch);
}

// Counts are checked and stored one panel at a time, so a refused call can leave a mixture of new
// and old values.
TEST(TraySections, PanelCountsStoreUpToTheFirstRejectedValue) {
  Rating r;
  int n[4];
  ASSERT_EQ(QVKOLM_TRS_SetNumberOfValves(r.h, 5, 6, 7, 8), 0);
  ASSERT_EQ(QVKOLM_TRS_SetValveDensity(r.h, 200.0), 0);
  // Panel one takes 10, then 0 is refused and the call stops: panels two to four keep 6, 7 and 8.
  // The valve density also keeps its 200, because it is reset only when all four counts are
  // stored.
  EXPECT_EQ(QVKOLM_TRS_SetNumberOfValves(r.h, 10, 0, 10, 10), 900000057);
  QVKOLM_TRS_GetNumberOfValves(r.h, &n[0], &n[1], &n[2], &n[3]);
  EXPECT_EQ((std::vector<int>(n, n + 4)), (std::vector<int>{10, 6, 7, 8}));
  EXPECT_EQ(QVKOLM_TRS_GetValveDensity(r.h), 200.0);
  // 100000 is the largest valve count accepted here.
  EXPECT_EQ(QVKOLM_TRS_SetNumberOfValves(r.h, 10, 10, 10, 100000), 0);
  EXPECT_EQ(QVKOLM_TRS_GetValveDensity(r.h), 139.92);  // a complete store restores the default

  // Rows have a lower limit than valves and caps: 1000 is accepted and 1001 refused. As the
  // refused value is the first one, nothing of that second call is stored.
  EXPECT_EQ(QVKOLM_TRS_SetNumberOfRows(r.h, 1000, 1, 1, 1), 0);
  EXPECT_EQ(QVKOLM_TRS_SetNumberOfRows(r.h, 1001, 1, 1, 1), 900000057);
  QVKOLM_TRS_GetNumberOfRows(r.h, &n[0], &n[1], &n[2], &n[3]);
  EXPECT_EQ(n[0], 1000);
  EXPECT_EQ(QVKOLM_TRS_SetNumberOfCaps(r.h, 100000, 2, 3, 4), 0);
  // The bad value is last, so three nines are already stored when the call is refused and only the
  // fourth panel keeps its old 4.
  EXPECT_EQ(QVKOLM_TRS_SetNumberOfCaps(r.h, 9, 9, 9, 100001), 900000057);
  QVKOLM_TRS_GetNumberOfCaps(r.h, &n[0], &n[1], &n[2], &n[3]);
  EXPECT_EQ((std::vector<int>(n, n + 4)), (std::vector<int>{9, 9, 9, 4}));
  EXPECT_EQ(QVKOLM_TRS_GetValveDensity(r.h), 139.92);
}

// Unlike the counts, old weir heights do not survive a refusal: all four are cleared first, so
// panels from the refused one on end up missing.
TEST(TraySections, WeirHeightsAreClearedThenStoredPanelByPanel) {
  struct Case {
    double a, b, c, d;
    int code;
    double expect[4];
  };
  const double nan = std::nan("");
  // The first row stores 0.05, skips the missing 1e35 and stops at 0.2, so the valid fourth value
  // is never reached. Huge values and NaN count as not given and cause no refusal. The limits 0.01
  // and 0.1524 are themselves accepted, while 0.009 is refused.
  const Case cases[] = {
      {0.05, 1e35, 0.2, 0.05, 900000057, {0.05, RMISS, RMISS, RMISS}},
      {0.05, 1e35, 0.05, 1e40, 0, {0.05, RMISS, 0.05, RMISS}},
      {0.01, 0.1524, nan, 0.02, 0, {0.01, 0.1524, RMISS, 0.02}},
      {0.009, 0.05, 0.05, 0.05, 900000057, {RMISS, RMISS, RMISS, RMISS}},
  };
  for (const Case& c : cases) {
    Rating r;
    // Starting from 0.1 in every panel makes the clearing visible: an RMISS afterwards cannot be
    // left over from a new section.
    ASSERT_EQ(QVKOLM_TRS_SetWeirHeight(r.h, 0.1, 0.1, 0.1, 0.1), 0);
    EXPECT_EQ(QVKOLM_TRS_SetWeirHeight(r.h, c.a, c.b, c.c, c.d), c.code);
    double w[4];
    QVKOLM_TRS_GetWeirHeight(r.h, &w[0], &w[1], &w[2], &w[3]);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(w[p], c.expect[p]) << "panel " << p;
  }
}

TEST(TraySections, SetStagesReplacesTheStageObjects) {
  Rating r;
  EXPECT_EQ(QVKOLM_TRS_SetStages(r.h, 20, 5, 8), 0);
  // Index i counts from the start of the section, so stages 5 to 8 are objects 0 to 3; an index on
  // either side gives null.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(QVKOLM_TRS_GetStageNumber(QVKOLM_TRS_GetIthTrayForRating(r.h, i)), 5 + i);
  EXPECT_EQ(QVKOLM_TRS_GetIthTrayForRating(r.h, 4), nullptr);
  EXPECT_EQ(QVKOLM_TRS_GetIthTrayForRating(r.h, -1), nullptr);
  // The shorter range leaves two objects in place of four, so do not keep a stage pointer across a
  // call to SetStages.
  EXPECT_EQ(QVKOLM_TRS_SetStages(r.h, 20, 1, 2), 0);
  EXPECT_EQ(QVKOLM_TRS_GetStageNumber(QVKOLM_TRS_GetIthTrayForRating(r.h, 1)), 2);
  EXPECT_EQ(QVKOLM_TRS_GetIthTrayForRating(r.h, 2), nullptr);
  // A rejected range leaves the stage objects but not the counts.
  EXPECT_EQ(QVKOLM_TRS_SetStages(r.h, 20, 3, 2), 900000058);
  // The objects of the last accepted range, 1 to 2, are still there, while the counts read as
  // missing.
  EXPECT_NE(QVKOLM_TRS_GetIthTrayForRating(r.h, 1), nullptr);
  EXPECT_EQ(QVKOLM_TRS_GetNumberOfStagesInSection(r.h), IMISS);

  Sizing s;
  EXPECT_EQ(QVKOLM_TSS_SetStages(s.h, 20, 5, 8), 0);
  EXPECT_EQ(QVKOLM_TSS_TrayGetStageNumber(QVKOLM_TSS_GetIthTrayForSizing(s.h, 3)), 8);
  EXPECT_EQ(QVKOLM_TSS_GetIthTrayForSizing(s.h, 4), nullptr);
}

// Fourteen arrays of 10 column stages; quantity q of column stage k holds 100 q + k.
struct Traffic {
  // The step of 100 per quantity exceeds the ten stages, so each of the 140 cells has its own
  // number: quantity 11 of stage 7 is 1107.
  std::vector<std::vector<double>> a = std::vector<std::vector<double>>(14, std::vector<double>(10));
  Traffic() {
    for (int q = 0; q < 14; ++q)
      for (int k = 0; k < 10; ++k) a[q][k] = 100.0 * q + k + 1;
  }
  // Passes arrays that start at column stage 1 whatever the range, and returns the answer of the C
  // function so that refusals can be tested too.
  bool set(CQVTraySizingSection* h, int first, int last) {
    return QVKOLM_TSS_SetHydraulic(h, first, last, a[0].data(), a[1].data(), a[2].data(), a[3].data(),
                                   a[4].data(), a[5].data(), a[6].data(), a[7].data(), a[8].data(),
                                   a[9].data(), a[10].data(), a[11].data(), a[12].data(), a[13].data());
  }
};

TEST(TraySections, SetHydraulicCopiesByColumnStage) {
  Sizing s;
  Traffic t;
  ASSERT_EQ(QVKOLM_TSS_SetStages(s.h, 10, 5, 8), 0);
  EXPECT_TRUE(t.set(s.h, 5, 8));
  const CQVTrayForSizing* tray = QVKOLM_TSS_GetIthTrayForSizing(s.h, 2);  // column stage 7
  // The fields are listed in the argument order of SetHydraulic, so subscript q here matches array
  // q of the traffic.
  const double expect[14] = {tray->LiqMassFlowRate, tray->VapMassFlowRate, tray->LiqVolFlowRate,
                             tray->VapVolFlowRate,  tray->LiqMassDensity,  tray->VapMassDensity,
                             tray->QR,              tray->LiqViscosity,    tray->VapViscosity,
                             tray->SurfaceTension,  tray->FlowParameter,   tray->Pressure,
                             tray->LiqMW,           tray->VapMW};
  for (int q = 0; q < 14; ++q) EXPECT_EQ(expect[q], 100.0 * q + 7) << "quantity " << q;
  // A reversed range is accepted here, whereas SetStages refuses one with 900000058.
  EXPECT_TRUE(t.set(s.h, 8, 5));  // nothing to copy
}

// Ranges that would read stage objects that do not exist are refused and copy nothing.
TEST(TraySections, SetHydraulicRefusesRangesBeyondTheStages) {
  Traffic t;
  {
    // This section has its own scope and no stage objects at all, so even a sensible range has
    // nowhere to go.
    Sizing s;
    EXPECT_FALSE(t.set(s.h, 1, 2));  // before SetStages
  }
  Sizing s;
  ASSERT_EQ(QVKOLM_TSS_SetStages(s.h, 10, 5, 8), 0);
  EXPECT_FALSE(t.set(s.h, 0, 3));  // first below 1
  EXPECT_FALSE(t.set(s.h, 5, 9));  // five values for four stages
  // The range 5 to 9 fits stage 5, but nothing may be copied before the whole range is accepted:
  // the pressure would otherwise read 1105.
  EXPECT_EQ(QVKOLM_TSS_GetIthTrayForSizing(s.h, 0)->Pressure, RMISS);
  // The class method gives the reason as a code where the C function answers only false.
  EXPECT_EQ(s.h->setHydraulic(5, 9, t.a[0].data(), t.a[1].data(), t.a[2].data(), t.a[3].data(),
                              t.a[4].data(), t.a[5].data(), t.a[6].data(), t.a[7].data(), t.a[8].data(),
                              t.a[9].data(), t.a[10].data(), t.a[11].data(), t.a[12].data(), t.a[13].data()),
            900000057);
}

}  // namespace
