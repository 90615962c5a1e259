/*
 * Runs whole tray sizing and rating calculations through the C interface, with recording drivers
 * in place of the engine, and checks what goes in and what comes back. A fixture builds one sizing
 * and one rating section that pass the input checks; each test then spoils or sets a few inputs,
 * calls Calculate, and looks at the results list, the section fields or the last recorded driver
 * call. Stages have to be set before traffic, because the traffic is copied into the stage
 * objects. Driver arguments are identified by position, and stage arrays run over the whole
 * column, so element s - 1 belongs to column stage s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/driver_stubs/recorder.h"
#include "kolm/tray_sections.h"
#include "kolm/platform.h"
#include "numeric/real.h"
#include "support/history_capture.h"
#include "support/tray_driver_recorders.h"

namespace {

using kolm::testing::driver_stubs::Driver;
using kolm::testing::driver_stubs::last_call;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

// A column of six stages with the section on stages 2 to 4, so the section has three stage objects
// and object i stands for column stage 2 + i. Starting above 1 lets a mix-up of section index and
// column stage show in the numbers.
constexpr int kColumn = 6, kFirst = 2, kLast = 4;

// Complete stage traffic for every column stage: quantity q of column stage k is 10 q + k.
// In setHydraulic order: mL, mV, QL, QV, rhoL, rhoV, QR, viscL, viscV, sigma, FP, P, MWL, MWV.
struct Traffic {
  // First index is the quantity, second the column stage less one: a[11][2] is the pressure of
  // column stage 3, 10 * 11 + 3 = 113. No two cells hold the same number within a quantity, so a
  // value read from the wrong stage is noticed.
  std::vector<std::vector<double>> a = std::vector<std::vector<double>>(14, std::vector<double>(kColumn));
  Traffic() {
    for (int q = 0; q < 14; ++q)
      for (int k = 0; k < kColumn; ++k) a[q][k] = 10.0 * q + k + 1;
  }
  // Works for both section classes because it needs only their setHydraulic. The arrays are handed
  // over from column stage 1 on, whatever first is; the section picks its own range out of them.
  template <class Section>
  void set(Section* h, int first = kFirst, int last = kLast) {
    // A failed ASSERT leaves only this helper, so the calling test or constructor carries on after
    // it.
    ASSERT_EQ(h->setHydraulic(first, last, a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(),
                              a[5].data(), a[6].data(), a[7].data(), a[8].data(), a[9].data(), a[10].data(),
                              a[11].data(), a[12].data(), a[13].data()),
              0);
  }
};

// The recorders are the first member, so they are in place before the sections are created and go
// away only after the destructor body has freed them.
struct Fixture {
  kolm::testing::RecordingTrayDrivers recorders;  // the entries hand on to recording drivers, fresh
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  CQVTraySizingSection* sizing = QVKOLM_GetTraySizingSection();
  CQVTrayRatingSection* rating = QVKOLM_GetTrayRatingSection();
  // Leaves both sections complete enough to calculate: stages, traffic, tray type 2 and flooding
  // method 1, plus a diameter for rating. A test can then remove one input and know that the
  // resulting record comes from that input.
  Fixture() {
    Traffic t;
    // The stage objects are made here; setHydraulic refuses a range for which there are none, so
    // this precedes the traffic.
    QVKOLM_TSS_SetStages(sizing, kColumn, kFirst, kLast);
    QVKOLM_TRS_SetStages(rating, kColumn, kFirst, kLast);
    t.set(sizing);
    t.set(rating);
    QVKOLM_TSS_SetTrayType(sizing, static_cast<TrayTypeEnum>(2));
    QVKOLM_TSS_SetFloodingMethod(sizing, static_cast<TrayFloodingMethodEnum>(1));
    QVKOLM_TRS_SetTrayType(rating, static_cast<TrayTypeEnum>(2));
    QVKOLM_TRS_SetFloodingMethod(rating, static_cast<TrayFloodingMethodEnum>(1));
    QVKOLM_TRS_SetDiameter(rating, 2.0);
  }
  // The three objects are held by raw pointers from the C interface, so each goes back through its
  // matching free function, also when an ASSERT ends a test early.
  ~Fixture() {
    QVKOLM_FreeQVKOLMResults(results);
    QVKOLM_FreeTraySizingSection(sizing);
    QVKOLM_FreeTrayRatingSection(rating);
  }
  // Checks that exactly one record with one message was filed under the given code, and returns
  // its text for the caller to compare. A second record would mean that the checks went on after
  // the first failure.
  std::string only_record(int code) {
    EXPECT_EQ(results->getCount(), 1);
    const CQVKOLMResult* r = results->getItem(0);
    // The count check above does not stop the function when it fails, so an empty list still gets
    // here. The empty string then fails the caller's comparison instead of a null record being
    // read.
    if (r == nullptr) return "";
    EXPECT_EQ(r->Code, code);
    EXPECT_EQ(r->NumberOfMessages, 1);
    return r->MessageText[0];
  }
};

// ---- input checks --------------------------------------------------------------------------------

TEST(TrayChecks, StageCountsComeFirst) {
  // A pointer to member lets one loop blank each of the three counts in turn.
  struct Case {
    int CQVColumnSectionBase::*count;
    const char* line;
  };
  const Case cases[] = {
      {&CQVColumnSectionBase::NumberOfStagesInColumn, "Number of stages in column must be specified."},
      {&CQVColumnSectionBase::StartingStage, "Starting stage must be specified."},
      {&CQVColumnSectionBase::EndingStage, "Ending stage must be specified."}};
  for (const Case& c : cases) {
    Fixture f;
    // The field is written directly, not through SetStages, so the stage objects and their traffic
    // stay in place and only this one count is missing.
    f.rating->*c.count = static_cast<int>(IMISS);
    QVKOLM_TRS_SetTrayType(f.rating, static_cast<TrayTypeEnum>(IMISS));  // a later failure too
    // With a results list given, a failed check still answers true; the failure is told by the
    // record in the list.
    EXPECT_TRUE(QVKOLM_TRS_Calculate(f.rating, f.results, nullptr));
    EXPECT_EQ(f.only_record(900000061), c.line);
  }
}

// A refused stage range leaves the counts missing; the check's record says what was wrong with
// the numbers given, and an accepted range afterwards forgets it.
TEST(TrayChecks, RefusedStageRangeSaysWhatIsWrong) {
  // The code is what SetStages itself returns: 900000058 for an end before the start, 900000057
  // for a number out of range. The later record from Calculate carries 900000061 with the text
  // that belongs to the refused numbers.
  struct Case {
    int column, first, last, code;
    const char* line;
  };
  // Where two numbers are wrong the first one found is named: for 25 to 30 in a column of 20 both
  // ends lie beyond the column, and the record speaks of starting stage 25.
  const Case cases[] = {
      {20, 15, 5, 900000058, "Ending stage 5 lies before starting stage 15."},
      {0, 1, 4, 900000057, "Number of stages in column 0 is out of range."},
      {20, 0, 4, 900000057, "Starting stage 0 is out of range."},
      {20, 1, 10000, 900000057, "Ending stage 10000 is out of range."},
      {20, 25, 30, 900000057, "Starting stage 25 lies beyond the 20 stages in column."},
      {20, 15, 25, 900000057, "Ending stage 25 lies beyond the 20 stages in column."}};
  for (const Case& c : cases) {
    Fixture f;
    EXPECT_EQ(QVKOLM_TRS_SetStages(f.rating, c.column, c.first, c.last), c.code) << c.line;
    // The column count reads as missing even when 20 itself was acceptable, since the refusal
    // drops the counts together.
    EXPECT_EQ(QVKOLM_TRS_GetNumberOfStagesInColumn(f.rating), IMISS);
    EXPECT_TRUE(QVKOLM_TRS_Calculate(f.rating, f.results, nullptr));
    EXPECT_EQ(f.only_record(900000061), c.line);
  }
  // Here a refusal is followed by an accepted range. The fixture's traffic went with the old stage
  // objects, so the check gets past the counts and stops at the first quantity of the first
  // section stage, column stage 2.
  Fixture f;
  ASSERT_EQ(QVKOLM_TSS_SetStages(f.sizing, 20, 15, 5), 900000058);
  ASSERT_EQ(QVKOLM_TSS_SetStages(f.sizing, kColumn, kFirst, kLast), 0);  // fresh stages, no traffic
  EXPECT_TRUE(QVKOLM_TSS_Calculate(f.sizing, f.results, nullptr));
  EXPECT_EQ(f.only_record(900000061), "LiqMassFlowRate for stage 2 has not been specified.");
}

// The ten stage quantities in their check order; with quantity k and every later one missing on
// the second section stage, the record names quantity k and column stage 3.
TEST(TrayChecks, StageQuantitiesInOrderWithTheColumnStage) {
  // The order of this table is the order under test; the first entry has to be reported ahead of
  // all the others. The text beside each pointer is the name that appears in the record.
  const std::vector<std::pair<double CQVStage::*, const char*>> order = {
      {&CQVStage::LiqMassFlowRate, "LiqMassFlowRate"}, {&CQVStage::LiqViscosity, "LiqViscosity"},
      {&CQVStage::VapMassFlowRate, "VapMassFlowRate"}, {&CQVStage::LiqMassDensity, "LiqMassDensity"},
      {&CQVStage::VapMassDensity, "VapMassDensity"},   {&CQVStage::VapViscosity, "VapViscosity"},
      {&CQVStage::SurfaceTension, "SurfaceTension"},   {&CQVStage::Pressure, "Pressure"},
      {&CQVStage::LiqMW, "LiqMW"},                     {&CQVStage::VapMW, "VapMW"}};
  for (std::size_t k = 0; k < order.size(); ++k) {
    Fixture f;
    // Index 1 is the second stage of the section, column stage 3. The first stage stays complete,
    // so the check has to move on to this one.
    CQVTrayForSizing* tray = QVKOLM_TSS_GetIthTrayForSizing(f.sizing, 1);
    // Every later quantity is spoiled as well, so the right answer depends on the order of the
    // checks: with k = 3 the record must name LiqMassDensity although VapMassDensity and the rest
    // are missing too.
    for (std::size_t j = k; j < order.size(); ++j) tray->*order[j].first = 2e35;
    tray->LiqVolFlowRate = RMISS;  // derived quantities may be missing
    tray->QR = RMISS;
    EXPECT_TRUE(QVKOLM_TSS_Calculate(f.sizing, f.results, nullptr));
    EXPECT_EQ(f.only_record(900000061), std::string(order[k].second) + " for stage 3 has not been specified.");
  }
}

// A section on stages 4 to 6 tells three numberings apart: the gap is at section index 1, array
// element 4 and column stage 5, and the record has to use the last of these.
TEST(TrayChecks, SecondStageOfASectionStartingAtFour) {
  Fixture f;
  Traffic t;
  ASSERT_EQ(QVKOLM_TRS_SetStages(f.rating, 10, 4, 6), 0);
  t.a[7][4] = RMISS;  // LiqViscosity of column stage 5
  std::vector<std::vector<double>>& a = t.a;
  // The column now has ten stages, while the arrays were built for six. Resizing keeps the first
  // six values, the missing one included, and fills the rest with 1.0, so the arrays cover the
  // whole column.
  for (auto& v : a) v.resize(10, 1.0);
  ASSERT_EQ(f.rating->setHydraulic(4, 6, a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(),
                                   a[5].data(), a[6].data(), a[7].data(), a[8].data(), a[9].data(), a[10].data(),
                                   a[11].data(), a[12].data(), a[13].data()),
            0);
  // The call count is taken beforehand and compared afterwards, so the test rests on the
  // difference and not on the counter starting at zero.
  const int calls = last_call(Driver::TrayRating).calls;
  EXPECT_TRUE(QVKOLM_TRS_Calculate(f.rating, f.results, nullptr));
  EXPECT_EQ(f.only_record(900000061), "LiqViscosity for stage 5 has not been specified.");
  EXPECT_EQ(last_call(Driver::TrayRating).calls, calls);  // no engine call
}

// The fixture supplies stages, traffic and flooding method, so the missing tray type is the only
// thing left to complain about.
TEST(TrayChecks, TrayTypeMustBeGiven) {
  Fixture f;
  QVKOLM_TSS_SetTrayType(f.sizing, static_cast<TrayTypeEnum>(IMISS));
  EXPECT_TRUE(QVKOLM_TSS_Calculate(f.sizing, f.results, nullptr));
  EXPECT_EQ(f.only_record(900000061), "Tray type must be specified.");
}

// Without a results list a failed input check is filed nowhere: the call is not reported as a
// success (the check's code, false through the C interface) and one history line gives the
// record's text. With every input in place the calculation runs without a list (true).
TEST(TrayChecks, NullResultsAnswerFalseWhenTheCheckFails) {
  Fixture f;
  QVKOLM_TRS_SetTrayType(f.rating, static_cast<TrayTypeEnum>(IMISS));
  {
    // The capture lives in its own block, so it ends before the second one below starts and the
    // two runs are not mixed up.
    kolm::testing::HistoryCapture history;
    EXPECT_FALSE(QVKOLM_TRS_Calculate(f.rating, nullptr, nullptr));
    ASSERT_EQ(history.lines().size(), 1u);
    EXPECT_EQ(history.lines()[0].unit, KOLM_REFUSAL_UNIT);
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test:
    // the line may go on after the record's text.
    EXPECT_EQ(history.lines()[0].text.rfind(" Calculate, no results list: Tray type must be specified.", 0), 0u);
  }
  // The method returns the check's code itself; the C function turns that into false. Here the
  // same failed check is seen from both sides.
  EXPECT_EQ(f.rating->Calculate(nullptr, nullptr), 900000061);
  // Giving the tray type again completes the section, since the flooding method from the fixture
  // is still there.
  QVKOLM_TRS_SetTrayType(f.rating, KOLM_TRAY_SIEVE);
  kolm::testing::HistoryCapture history;
  EXPECT_TRUE(QVKOLM_TRS_Calculate(f.rating, nullptr, nullptr));
  EXPECT_TRUE(history.lines().empty());
}

// Flooding method against tray type (sizing) and valve type with flooding method (rating):
// the outcome and the corrections the checks leave in the section.
TEST(TrayChecks, OptionsAgainstTrayType) {
  // M marks a missing option in both tables below. Passing it through the setters is how a row
  // says that the user gave nothing.
  const int M = static_cast<int>(IMISS);
  // A code of 0 means that the calculation went through without a record. method_after is the
  // flooding method left in the section, which can differ from the one given.
  struct SizingCase {
    int tray, method, code, method_after;
  };
  // Three outcomes appear. A method that does not fit is refused and left as given (tray 2 with
  // 6); trays 3 and 5 drop the given method and go on (3 with 6 ends as missing); and tray type 7,
  // which has no rule here, passes with method 42 untouched.
  const SizingCase sizing_cases[] = {
      {4, M, 900000063, M}, {4, 6, 0, 6},         {4, 7, 0, 7},         {3, 6, 0, M},
      {5, 1, 0, M},         {1, 5, 0, 5},         {2, 9, 0, 9},         {2, 6, 900000063, 6},
      {1, 8, 900000063, 8}, {2, M, 900000063, M}, {7, 42, 0, 42}};
  for (const SizingCase& c : sizing_cases) {
    SCOPED_TRACE(testing::Message() << "sizing tray " << c.tray << " method " << c.method);
    Fixture f;
    QVKOLM_TSS_SetTrayType(f.sizing, static_cast<TrayTypeEnum>(c.tray));
    QVKOLM_TSS_SetFloodingMethod(f.sizing, static_cast<TrayFloodingMethodEnum>(c.method));
    // True holds for the refused rows as well, because a results list is given; the code column is
    // what separates the rows.
    EXPECT_TRUE(QVKOLM_TSS_Calculate(f.sizing, f.results, nullptr));
    if (c.code != 0) EXPECT_EQ(f.only_record(c.code), "Flooding method is incompatible with tray type.");
    else EXPECT_EQ(f.results->getCount(), 0);
    EXPECT_EQ(QVKOLM_TSS_GetFloodingMethod(f.sizing), c.method_after);
  }

  // Rating corrects two options, so each row also gives the valve type and flooding method
  // expected in the section afterwards. line is null where no record is expected.
  struct RatingCase {
    int tray, valve, method, code;
    const char* line;
    int valve_after, method_after;
  };
  const char* valve_line = "Valve type is incompatible with tray type.";
  const char* method_line = "Flooding method is incompatible with tray type.";
  // A missing valve type is filled in by tray type: 10 for tray 5, 3 for tray 4, 1 for tray 3,
  // while tray 1 loses the 5 it was given. The method can depend on the valve: on tray 4 with
  // method 6, valve 12 drops the method but valve 9 keeps it. Refused rows change nothing: tray 5
  // with valve 3 keeps method 1, although an accepted tray 5 row loses it.
  const RatingCase rating_cases[] = {
      {5, M, 6, 0, nullptr, 10, M},          {5, 11, 1, 0, nullptr, 11, M},
      {5, 3, 1, 900000063, valve_line, 3, 1}, {4, 12, 6, 0, nullptr, 12, M},
      {4, 12, 7, 0, nullptr, 12, 7},          {4, M, 1, 0, nullptr, 3, M},
      {4, 9, 6, 0, nullptr, 9, 6},            {4, 10, 6, 900000063, valve_line, 10, 6},
      {1, 5, 2, 0, nullptr, M, 2},            {2, M, 42, 0, nullptr, M, 42},
      {3, M, 8, 0, nullptr, 1, 8},            {3, 2, 6, 900000063, method_line, 2, 6},
      {3, 3, 1, 900000063, valve_line, 3, 1}};
  for (const RatingCase& c : rating_cases) {
    SCOPED_TRACE(testing::Message() << "rating tray " << c.tray << " valve " << c.valve << " method " << c.method);
    Fixture f;
    QVKOLM_TRS_SetTrayType(f.rating, static_cast<TrayTypeEnum>(c.tray));
    QVKOLM_TRS_SetValveType(f.rating, static_cast<ValveTypeEnum>(c.valve));
    QVKOLM_TRS_SetFloodingMethod(f.rating, static_cast<TrayFloodingMethodEnum>(c.method));
    EXPECT_TRUE(QVKOLM_TRS_Calculate(f.rating, f.results, nullptr));
    if (c.code != 0) EXPECT_EQ(f.only_record(c.code), c.line);
    else EXPECT_EQ(f.results->getCount(), 0);
    EXPECT_EQ(QVKOLM_TRS_GetValveType(f.rating), c.valve_after);
    EXPECT_EQ(QVKOLM_TRS_GetFloodingMethod(f.rating), c.method_after);
  }
}

// ---- layouts -------------------------------------------------------------------------------------

TEST(TrayLayouts, ArraySizesAndExamplePositions) {
  Fixture f;
  Traffic t;
  ASSERT_EQ(QVKOLM_TSS_SetStages(f.sizing, 10, 3, 5), 0);
  // The arrays grow from six to ten stages to match the new column; stages 3 to 5 keep their
  // original numbers.
  for (auto& v : t.a) v.resize(10, 1.0);
  t.set(f.sizing, 3, 5);
  ASSERT_TRUE(QVKOLM_TSS_Calculate(f.sizing, f.results, nullptr));
  EXPECT_EQ(f.sizing->IntArraySize, 16);
  // Fifteen cells come first and then 19 blocks of ten, one value per column stage: 205 in all.
  EXPECT_EQ(f.sizing->RealArraySize, 15 + 19 * 10);
  // Block n starts at 15 + 10 n, counted from zero, so block 1 starts at 25 and its cell for
  // column stage 3 is 25 + 3 - 1 = 27.
  EXPECT_EQ(f.sizing->BlockBase[1] + 3 - 1, 27);  // pressure of column stage 3
  // The result table is subscripted by block number less 16. Block 18 is the last one: it starts
  // at 195 and its ten cells end exactly at the array size of 205.
  EXPECT_EQ(f.sizing->ResultBlockBase[18 - 16], 15 + 18 * 10);
  // What the driver received: the section's stages only, RMISS elsewhere.
  const auto& pres = last_call(Driver::TraySizing).args[52].reals;
  ASSERT_EQ(pres.size(), 10u);
  // The caller's arrays hold numbers for all ten stages, yet only stages 3 to 5 may arrive, at
  // their column positions: element 2 is 113, and elements 0, 1 and 5 to 9 are RMISS.
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(pres[s - 1], s >= 3 && s <= 5 ? t.a[11][s - 1] : RMISS) << s;

  ASSERT_EQ(QVKOLM_TRS_SetStages(f.rating, 10, 3, 5), 0);
  t.set(f.rating, 3, 5);
  ASSERT_TRUE(QVKOLM_TRS_Calculate(f.rating, f.results, nullptr));
  EXPECT_EQ(f.rating->IntArraySize, 44);
  EXPECT_EQ(f.rating->RealArraySize, 39 + 46 * 10);
  // This single cell sits between two stage blocks: block 40 fills 438 to 447, the cell is 448,
  // and block 41 follows at 449.
  EXPECT_EQ(f.rating->IdxMaxWeirLoadingRes, 448);
  // Blocks after the single cell start one place later, at 39 + 10 n: block 45 starts at 489 and
  // ends with the array at 499.
  EXPECT_EQ(f.rating->ResultBlockBase[45 - 16], 39 + 450);
  // Blocks up to 40 start at 38 + 10 n. Moving the single cell would shift the bases on one side
  // of it, which this pair of checks would show.
  EXPECT_EQ(f.rating->ResultBlockBase[40 - 16], 38 + 400);
  EXPECT_EQ(f.results->getCount(), 0);
}

// ---- read-back through the recording drivers ------------------------------------------------------

// Every result getter returns the value the driver wrote into the argument that feeds it:
// the stand-in writes 1000 x position + element into element `element` of each output.
TEST(TrayReadBack, RatingResultsComeFromTheirOwnArguments) {
  Fixture f;
  QVKOLM_TRS_SetNumberOfPasses(f.rating, 4);
  ASSERT_TRUE(QVKOLM_TRS_Calculate(f.rating, f.results, nullptr));
  ASSERT_EQ(f.results->getCount(), 0);
  CQVTrayRatingSection* h = f.rating;
  // Section results are single values, element 0 of their argument, so the expected number is just
  // 1000 times the position: 46000 can come only from argument 46.
  EXPECT_EQ(QVKOLM_TRS_GetMaxFloodingStageRes(h), 46000);
  EXPECT_EQ(QVKOLM_TRS_GetMaxDCBTSRatioStageRes(h), 47000);
  EXPECT_EQ(QVKOLM_TRS_GetMaxDCVelRatioStageRes(h), 48000);
  EXPECT_EQ(QVKOLM_TRS_GetMaxFloodingFactorRes(h), 49000);
  EXPECT_EQ(QVKOLM_TRS_GetDPRes(h), 50000);
  EXPECT_EQ(QVKOLM_TRS_GetMaxDCBTSRatioBackupRes(h), 51000);
  EXPECT_EQ(QVKOLM_TRS_GetMaxDCBackupTraySpaceRatioRes(h), 52000);
  EXPECT_EQ(QVKOLM_TRS_GetMaxDCVelRatioVelocityRes(h), 53000);
  EXPECT_EQ(QVKOLM_TRS_GetMaxDCVelDesignVelRatioRes(h), 54000);
  EXPECT_EQ(h->MaxWeirLoadingRes, 82000);
  EXPECT_EQ(h->MaxWeirLoadingStageRes, 83000);
  EXPECT_EQ(QVKOLM_TRS_GetDiameterRes(h), RMISS);  // rating carries no diameter result

  // Pairs a getter with the position of the driver argument that must feed it.
  struct Row {
    double (*get)(CQVTrayForRating*);
    int position;
  };
  // Neighbouring rows differ by 1000, far more than the stage elements do, so a getter wired to
  // another argument fails with a number that names the wrong one.
  const Row rows[] = {
      {QVKOLM_TRS_GetFloodingFactorRes, 55},        {QVKOLM_TRS_GetStageDPRes, 56},
      {QVKOLM_TRS_GetDCbackupRes, 57},              {QVKOLM_TRS_GetDCBackupTraySpaceRatioRes, 58},
      {QVKOLM_TRS_GetDCVelocityRes, 59},            {QVKOLM_TRS_GetDCVelDesignVelRatioRes, 60},
      {QVKOLM_TRS_GetFloodingFactorBRes, 61},       {QVKOLM_TRS_GetStageDPBRes, 62},
      {QVKOLM_TRS_GetDCbackupBRes, 63},             {QVKOLM_TRS_GetDCBackupTraySpaceRatioBRes, 64},
      {QVKOLM_TRS_GetDCVelocityBRes, 65},           {QVKOLM_TRS_GetDCVelDesignVelRatioBRes, 66},
      {QVKOLM_TRS_GetFloodingFactorCRes, 67},       {QVKOLM_TRS_GetStageDPCRes, 68},
      {QVKOLM_TRS_GetDCbackupCRes, 69},             {QVKOLM_TRS_GetDCBackupTraySpaceRatioCRes, 70},
      {QVKOLM_TRS_GetDCVelocityCRes, 71},           {QVKOLM_TRS_GetDCVelDesignVelRatioCRes, 72},
      {QVKOLM_TRS_GetFloodingFactorDRes, 73},       {QVKOLM_TRS_GetStageDPDRes, 74},
      {QVKOLM_TRS_GetDCbackupDRes, 75},             {QVKOLM_TRS_GetDCBackupTraySpaceRatioDRes, 76},
      {QVKOLM_TRS_GetDCVelocityDRes, 77},           {QVKOLM_TRS_GetDCVelDesignVelRatioDRes, 78},
      {QVKOLM_TRS_GetStageDPAverageRes, 79},        {QVKOLM_TRS_GetStageDryDPRes, 80},
      {QVKOLM_TRS_GetStageLiqHeadRes, 81},          {QVKOLM_TRS_GetVapFloodingActualFlowRatioRes, 92},
      {QVKOLM_TRS_GetLiqFloodingActualFlowRatioRes, 93}, {QVKOLM_TRS_GetLiqVolumeOnTrayRes, 98},
      {QVKOLM_TRS_GetLiqVolumeInDowncomerRes, 99},  {QVKOLM_TRS_GetFrothHeightOnTrayRes, 100}};
  for (int i = 0; i <= kLast - kFirst; ++i) {
    CQVTrayForRating* tray = QVKOLM_TRS_GetIthTrayForRating(h, i);
    // The outputs are as long as the column, not the section: stage object 0 is column stage 2 and
    // reads element 1, so argument 55 gives 55001 there and 55003 for the last object.
    const int element = kFirst + i - 1;
    for (const Row& r : rows) EXPECT_EQ(r.get(tray), 1000.0 * r.position + element) << "argument " << r.position;
  }
}

TEST(TrayReadBack, SizingResultsComeFromTheirOwnArguments) {
  Fixture f;
  ASSERT_TRUE(QVKOLM_TSS_Calculate(f.sizing, f.results, nullptr));
  ASSERT_EQ(f.results->getCount(), 0);
  CQVTraySizingSection* h = f.sizing;
  EXPECT_EQ(QVKOLM_TSS_GetDiameterRes(h), 34000);
  EXPECT_EQ(QVKOLM_TSS_GetSideWeirLengthRes(h), 37000);
  EXPECT_EQ(QVKOLM_TSS_GetSideDCVelocityRes(h), 38000);
  EXPECT_EQ(QVKOLM_TSS_GetStageWithMaxDiameterRes(h), 46000);
  EXPECT_EQ(QVKOLM_TSS_GetDCAreaColumnAreaRatioRes(h), 47000);
  EXPECT_EQ(h->DPRes, RMISS);  // sizing reports no section pressure drop
  for (int i = 0; i <= kLast - kFirst; ++i) {
    CQVTrayForSizing* tray = QVKOLM_TSS_GetIthTrayForSizing(h, i);
    const int element = kFirst + i - 1;
    // The stage diameter comes from argument 49; it is kept because the total area below is worked
    // out from it.
    const double d = 49000.0 + element;
    EXPECT_EQ(QVKOLM_TSS_TrayGetStageDiameterRes(tray), d);
    EXPECT_EQ(QVKOLM_TSS_TrayGetActiveAreaRes(tray), 50000.0 + element);
    EXPECT_EQ(QVKOLM_TSS_TrayGetSideDCAreaRes(tray), 51000.0 + element);
    // The total area has no driver argument of its own; it is computed from the diameter. The
    // comparison is exact, so the factor and the grouping d * d must match the calculation to the
    // last bit.
    EXPECT_EQ(QVKOLM_TSS_TrayGetTotalAreaRes(tray), 0.7853981256484985 * (d * d));
    EXPECT_EQ(QVKOLM_TSS_TrayGetStageNumber(tray), kFirst + i);
    EXPECT_EQ(tray->StageDPRes, RMISS);
  }
  // A stage diameter of 2 m gives the single-precision quarter pi times 4.
  kolm::testing::driver_stubs::set_output_base(Driver::TraySizing, 2.0 - 49000.0 - (kFirst - 1));
  // The base is added to what the driver writes: for the first section stage, -48999 + 49000 + 1 =
  // 2.
  ASSERT_TRUE(QVKOLM_TSS_Calculate(h, f.results, nullptr));
  EXPECT_EQ(QVKOLM_TSS_TrayGetStageDiameterRes(QVKOLM_TSS_GetIthTrayForSizing(h, 0)), 2.0);
  // The factor 0.7853981256484985 times 4; with pi in double precision the result would be
  // 3.14159265 and this exact comparison would fail.
  EXPECT_EQ(QVKOLM_TSS_TrayGetTotalAreaRes(QVKOLM_TSS_GetIthTrayForSizing(h, 0)), 3.141592502593994);
  // A stage without a diameter has no area either (not the square of the missing marker).
  kolm::testing::driver_stubs::set_output_base(Driver::TraySizing, RMISS);
  ASSERT_TRUE(QVKOLM_TSS_Calculate(h, f.results, nullptr));
  // The base is set by a free function and does not belong to the fixture, so it is put back to
  // zero here. The results were copied into the stage objects by Calculate and do not change with
  // it.
  kolm::testing::driver_stubs::set_output_base(Driver::TraySizing, 0.0);
  EXPECT_EQ(QVKOLM_TSS_TrayGetStageDiameterRes(QVKOLM_TSS_GetIthTrayForSizing(h, 0)), RMISS);
  EXPECT_EQ(QVKOLM_TSS_TrayGetTotalAreaRes(QVKOLM_TSS_GetIthTrayForSizing(h, 0)), RMISS);
}

// ---- what the rating driver receives --------------------------------------------------------------

TEST(TrayBridge, RatingInputsReachTheirArguments) {
  Fixture f;
  CQVTrayRatingSection* h = f.rating;
  QVKOLM_TRS_SetSectionNumber(h, 7);
  QVKOLM_TRS_SetNumberOfPasses(h, 3);
  QVKOLM_TRS_SetTraySpacing(h, 0.5);
  QVKOLM_TRS_SetOverDesignFactor(h, 1.1);
  QVKOLM_TRS_SetSystemFoamingFactor(h, 0.9);
  QVKOLM_TRS_SetOverallSectionEfficiency(h, 0.7);
  QVKOLM_TRS_SetSieveHoleAreaActiveAreaRatio(h, 0.11);
  QVKOLM_TRS_SetHoleDiameter(h, 0.006);
  QVKOLM_TRS_SetValveDensity(h, 120.0);
  QVKOLM_TRS_SetCapSpacing(h, 0.03);
  QVKOLM_TRS_SetOfcWallDistance(h, 0.4);
  QVKOLM_TRS_SetAerationFactorMultiplier(h, 1.3);
  QVKOLM_TRS_SetJetFloodingLimit(h, 0.75);
  QVKOLM_TRS_SetFADCBackup(h, 0.45);
  // Hardware options are set as codes but reach the driver as lengths: deck thickness 4 arrives as
  // 0.00635 in argument 16 and skirt height 2 as 0.0254 in argument 29.
  QVKOLM_TRS_SetDeckThickness(h, static_cast<DeckThicknessEnum>(4));
  QVKOLM_TRS_SetSkirtHeight(h, static_cast<SkirtHeightEnum>(2));
  QVKOLM_TRS_SetValveMaterial(h, static_cast<ValveMaterialEnum>(5));
  QVKOLM_TRS_SetEdgeTypeSide(h, static_cast<EdgeTypeEnum>(1));
  QVKOLM_TRS_SetEdgeTypeCenter(h, static_cast<EdgeTypeEnum>(1));
  // Centre and off-centre get different values so that the packed array shows which of the two was
  // used.
  QVKOLM_TRS_SetEdgeTypeOffCenter(h, static_cast<EdgeTypeEnum>(2));
  QVKOLM_TRS_SetNumberOfCaps(h, 11, 12, 13, 14);
  QVKOLM_TRS_SetWeirHeight(h, 0.05, 0.06, 0.07, 0.08);
  ASSERT_TRUE(QVKOLM_TRS_Calculate(h, f.results, nullptr));
  const auto& a = last_call(Driver::TrayRating).args;
  // Not all of these are set above: the diameter 2.0 comes from the fixture, and 0.00795 and
  // 0.0762 follow from the default codes for valve lift and cap diameter.
  const std::pair<int, double> reals[] = {
      {8, 2.0},  {9, 0.5},       {16, 0.00635}, {20, 120.0}, {22, 0.00795}, {23, 0.11}, {24, 0.006},
      {25, 0.0762}, {28, 0.03},  {29, 0.0254},  {30, 1.1},   {31, 0.9},     {32, 0.7},  {45, 0.4},
      {94, 0.75}, {95, 0.45},    {96, 1.3}};
  // at(0) throws when the driver received no real value in that position, so a wrong argument type
  // fails the test instead of reading beyond an empty vector.
  for (const auto& [position, value] : reals) EXPECT_EQ(a[position].reals.at(0), value) << position;
  const std::pair<int, std::int64_t> ints[] = {{1, 7}, {2, kColumn}, {3, 3}, {4, kFirst}, {5, kLast},
                                               {6, 2}, {7, 3},       {19, 5}, {44, 1}};
  for (const auto& [position, value] : ints) EXPECT_EQ(a[position].ints.at(0), value) << position;
  // Three passes: the second edge type is the off-centre one; counts for the passes in use only.
  EXPECT_EQ(a[15].ints, (std::vector<std::int64_t>{1, 2, 1, 1}));
  // The fourth count was given as 14, but with three passes it must not reach the driver and is
  // replaced by the missing marker.
  EXPECT_EQ(a[26].ints, (std::vector<std::int64_t>{11, 12, 13, IMISS}));
  // Weir heights are treated differently from the counts: the fourth cell repeats the third value,
  // 0.07, and neither the given 0.08 nor a missing marker arrives.
  EXPECT_EQ(a[10].reals, (std::vector<double>{0.05, 0.06, 0.07, 0.07}));
  // A sieve tray takes no valve type.
  EXPECT_EQ(a[17].ints.at(0), IMISS);
}

// Four passes: side, centre and off-centre downcomer values packed into their per-pass cells.
TEST(TrayBridge, FourPassDowncomerArrays) {
  // Every downcomer value is distinct, so each cell of the packed arrays shows which setter it
  // came from.
  Fixture f;
  CQVTrayRatingSection* h = f.rating;
  QVKOLM_TRS_SetNumberOfPasses(h, 4);
  QVKOLM_TRS_SetTopWidthSide(h, 0.1);
  QVKOLM_TRS_SetTopWidthCenter(h, 0.2);
  QVKOLM_TRS_SetTopWidthOffCenter(h, 0.3);
  QVKOLM_TRS_SetBottomWidthSide(h, 0.11);
  QVKOLM_TRS_SetBottomWidthCenter(h, 0.21);
  QVKOLM_TRS_SetBottomWidthOffCenter(h, 0.31);
  QVKOLM_TRS_SetClearanceSide(h, 0.01);
  QVKOLM_TRS_SetClearanceCenter(h, 0.02);
  QVKOLM_TRS_SetClearanceOffCenter(h, 0.03);
  QVKOLM_TRS_SetStraightHeightAboveSlopeSide(h, 0.5);
  QVKOLM_TRS_SetStraightHeightAboveSlopeCenter(h, 0.6);
  QVKOLM_TRS_SetStraightHeightAboveSlopeOffCenter(h, 0.7);
  QVKOLM_TRS_SetEdgeTypeCenter(h, static_cast<EdgeTypeEnum>(2));
  QVKOLM_TRS_SetNumberOfRows(h, 1, 2, 3, 4);
  ASSERT_TRUE(QVKOLM_TRS_Calculate(h, f.results, nullptr));
  const auto& a = last_call(Driver::TrayRating).args;
  // Cells run side, centre, off-centre. For the top and bottom widths the fourth cell stays
  // missing.
  EXPECT_EQ(a[12].reals, (std::vector<double>{0.1, 0.2, 0.3, RMISS}));
  EXPECT_EQ(a[13].reals, (std::vector<double>{0.11, 0.21, 0.31, RMISS}));
  // For clearances, and for the straight heights below, the fourth cell repeats the off-centre
  // value instead of staying missing.
  EXPECT_EQ(a[11].reals, (std::vector<double>{0.01, 0.02, 0.03, 0.03}));
  EXPECT_EQ(a[14].reals, (std::vector<double>{0.5, 0.6, 0.7, 0.7}));
  // With four passes the second cell takes the centre edge type, 2 here; with three passes it
  // takes the off-centre one.
  EXPECT_EQ(a[15].ints, (std::vector<std::int64_t>{1, 2, 1, 1}));
  EXPECT_EQ(a[27].ints, (std::vector<std::int64_t>{1, 2, 3, 4}));
  // No weir height was set, so all four cells pass on the missing marker.
  EXPECT_EQ(a[10].reals, (std::vector<double>{RMISS, RMISS, RMISS, RMISS}));
}

TEST(TrayBridge, SizingInputsReachTheirArguments) {
  Fixture f;
  CQVTraySizingSection* h = f.sizing;
  QVKOLM_TSS_SetTraySpacing(h, 0.5);
  QVKOLM_TSS_SetFracApproachToFlooding(h, 0.75);
  QVKOLM_TSS_SetSystemFoamingFactor(h, 0.9);
  QVKOLM_TSS_SetMinDiameter(h, 0.4);
  QVKOLM_TSS_SetMinDowncomerArea(h, 0.08);
  QVKOLM_TSS_SetOverDesignFactor(h, 1.2);
  QVKOLM_TSS_SetCapSlotAreaActiveAreaRatio(h, 0.15);
  QVKOLM_TSS_SetSieveHoleAreaActiveAreaRatio(h, 0.1);
  QVKOLM_TSS_SetNumberOfPasses(h, 2);
  ASSERT_TRUE(QVKOLM_TSS_Calculate(h, f.results, nullptr));
  const auto& a = last_call(Driver::TraySizing).args;
  // Positions 14, 15, 16 and 18 have no setter call above and must arrive as missing, not as zero.
  const std::pair<int, double> reals[] = {{8, 0.5},    {9, 0.75},   {10, 0.9},   {11, 0.4},   {12, 0.08},
                                          {13, 1.2},   {14, RMISS}, {15, RMISS}, {16, RMISS}, {18, RMISS},
                                          {20, 0.15},  {21, 0.1},   {22, 1.0}};
  for (const auto& [position, value] : reals) EXPECT_EQ(a[position].reals.at(0), value) << position;
  const std::pair<int, std::int64_t> ints[] = {{2, kColumn}, {4, kFirst}, {5, kLast}, {6, 2},
                                               {7, 2},       {17, IMISS}, {19, IMISS}, {35, 1}};
  for (const auto& [position, value] : ints) EXPECT_EQ(a[position].ints.at(0), value) << position;
  // Stage traffic of column stage 3 (setHydraulic order: mL 0, mV 1, QL 2, QV 3, rhoL 4, rhoV 5).
  EXPECT_EQ(a[23].reals.at(2), 3.0);
  // Element 2 is column stage 3, and quantity q holds 10 q + 3 there, so 13 is quantity 1, the
  // vapour mass flow.
  EXPECT_EQ(a[24].reals.at(2), 13.0);
  EXPECT_EQ(a[27].reals.at(2), 43.0);
  EXPECT_EQ(a[28].reals.at(2), 53.0);
  // Quantities 12 and 13, the liquid and vapour molecular weights, are the last two arrays of the
  // setHydraulic order.
  EXPECT_EQ(a[57].reals.at(2), 123.0);
  EXPECT_EQ(a[58].reals.at(2), 133.0);
}

TEST(TrayBridge, ControlRecordOnTheObjectRoad) {
  Fixture f;
  CQVKOLMDiagnostic* diagnostic = QVKOLM_GetQVKOLMDiagnostic();
  // A level other than 4, which is what the driver gets without a diagnostic object, shows that
  // the number was read from this one.
  diagnostic->DiagnosticLevel = 6;
  ASSERT_TRUE(QVKOLM_TRS_Calculate(f.rating, f.results, diagnostic));
  const auto& ctl = last_call(Driver::TrayRating).args[84].ints;
  ASSERT_EQ(ctl.size(), 28u);
  EXPECT_EQ(ctl[17], 2);  // CALLMODE
  // The control record is an array of integers, so the two objects travel in it as their
  // addresses.
  EXPECT_EQ(ctl[18], reinterpret_cast<std::intptr_t>(diagnostic));
  EXPECT_EQ(ctl[19], reinterpret_cast<std::intptr_t>(f.results));
  EXPECT_EQ(ctl[1], 1);   // ITERNO
  EXPECT_EQ(ctl[22], 6);  // DIAGLVL from the object
  EXPECT_EQ(ctl[23], 1);  // NUTTOPT
  EXPECT_EQ(ctl[13], 1);  // TRUSRNI
  EXPECT_EQ(ctl[12], 0);  // no user routine on the object road
  for (int w : {24, 25, 26, 27}) EXPECT_EQ(ctl[w], 0) << "word " << w;  // nothing left over
  // The fixture does not own this object; it is freed only after the driver call and the checks
  // that compare its address.
  QVKOLM_FreeQVKOLMDiagnostic(diagnostic);

  // Sizing without either object: both address words must be zero and the level falls back to 4.
  // The record is argument 59 here, against 84 for rating.
  ASSERT_TRUE(QVKOLM_TSS_Calculate(f.sizing, nullptr, nullptr));
  const auto& sz = last_call(Driver::TraySizing).args[59].ints;
  EXPECT_EQ(sz[22], 4);  // no diagnostic object
  EXPECT_EQ(sz[21], IMISS);
  EXPECT_EQ(sz[18], 0);
  EXPECT_EQ(sz[19], 0);
}

}  // namespace
