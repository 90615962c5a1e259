/*
 * Tests the sizing and rating packed sections through their C interface, first as data holders and
 * then through a whole calculation. A section needs its stage range first, since that creates the
 * segments into which the hydraulic arrays are copied; with a packing set as well, Calculate can
 * complete the catalogue data and call the driver. A recording driver takes the engine's place, so
 * the calculation tests compare the arguments it received and trace the distinct values it wrote
 * back to fields and getters. Stages count from 1 and array elements from 0, so stage 3 is element
 * 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame/driver_stubs/recorder.h"
#include "frame/packed_section_recorder.h"
#include "frame/packing_fixture.h"
#include "kolm/packing_sections.h"
#include "kolm/results.h"

namespace {

using namespace packing_test;
namespace stubs = kolm::frame::driver_stubs;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- inputs --------------------------------------------------------------------------------

// Every range-checked and paired setter of both families through the C interface: bounds, just
// outside (value kept), NaN, and for a paired setter the partner it clears.
template <class H>
struct SetterRow {
  const char* name;
  // Returns 0 when the value is taken and 900000057 when it is out of range.
  int (*set)(H*, double);
  double (*get)(H*);
  double lo, hi;
  // True when hi itself is refused; otherwise hi is the largest value accepted.
  bool upperOpen;
  // Getter of the field that must read missing once this one is set; null for a field without a
  // partner.
  double (*partner)(H*);
};

// Runs one sequence of sets on a new handle for each row, so no value carries over from one field
// to the next. The order matters: the lower bound is stored first, and the refused value after it
// must leave that bound in place.
template <class H>
void check_setters(H* (*make)(), void (*free)(H*), const std::vector<SetterRow<H>>& rows) {
  for (const SetterRow<H>& r : rows) {
    SCOPED_TRACE(r.name);
    H* h = make();
    EXPECT_EQ(r.set(h, r.lo), 0);
    if (r.partner != nullptr) {
      EXPECT_EQ(r.partner(h), M);
    }
    // Halving a positive bound gives a value just as positive but too small, such as 5e-11 for
    // 1e-10. For a bound of zero or less halving would not go below it, so 1 is subtracted
    // instead.
    EXPECT_EQ(r.set(h, r.lo > 0 ? r.lo * 0.5 : r.lo - 1.0), 900000057);
    EXPECT_EQ(r.get(h), r.lo);
    // An open bound is tested with hi itself, a closed one with the next double above it. The + 1
    // keeps the direction upward when hi is 0.
    EXPECT_EQ(r.set(h, r.upperOpen ? r.hi : std::nextafter(r.hi, 2 * r.hi + 1)), 900000057);
    if (!r.upperOpen) {
      EXPECT_EQ(r.set(h, r.hi), 0);
    }
    // These setters accept a NaN and store it, unlike the range-checked setters of CQVPacking. The
    // read-back needs isnan because a NaN does not compare equal to itself.
    EXPECT_EQ(r.set(h, kNaN), 0);
    EXPECT_TRUE(std::isnan(r.get(h)));
    free(h);
  }
}

// Turns an entry of the shared field tables into test rows. Families decides which of the two
// interfaces get a row: KOLM_PACK_EACH hands the family token on as F, and pasting it selects the
// PSS or PRS form below. Despite its name this macro serves both families.
#define KOLM_TEST_CHECKED_PSS(Owner, Type, Field, Lo, Hi, Upper, Families, ...) \
  KOLM_PACK_EACH(Families, KOLM_TEST_ROW, Type, Field, Lo, Hi, Upper)
#define KOLM_TEST_ROW(F, Type, Field, Lo, Hi, Upper) KOLM_TEST_ROW_##F(Type, Field, Lo, Hi, Upper)
// Builds the setter and getter names from the field name and appends to a local vector, so
// rows_pss and rows_prs must be in scope wherever the tables are expanded.
#define KOLM_TEST_ROW_PSS(Type, Field, Lo, Hi, Upper) \
  rows_pss.push_back({#Field, QVKOLM_PSS_Set##Field, QVKOLM_PSS_Get##Field, Lo, Hi, KOLM_UPPER_##Upper, nullptr});
#define KOLM_TEST_ROW_PRS(Type, Field, Lo, Hi, Upper) \
  rows_prs.push_back({#Field, QVKOLM_PRS_Set##Field, QVKOLM_PRS_Get##Field, Lo, Hi, KOLM_UPPER_##Upper, nullptr});
// Paired fields share one range, from 1e-10 up to but not including 1e35. As 1e35 is the missing
// value, a paired field cannot be made missing through its setter.
#define KOLM_TEST_PAIRED(Owner, Field, Partner, Families) KOLM_PACK_EACH(Families, KOLM_TEST_PAIR, Field, Partner)
#define KOLM_TEST_PAIR(F, Field, Partner) KOLM_TEST_PAIR_##F(Field, Partner)
#define KOLM_TEST_PAIR_PSS(Field, Partner) \
  rows_pss.push_back({#Field, QVKOLM_PSS_Set##Field, QVKOLM_PSS_Get##Field, 1e-10, 1e35, true, QVKOLM_PSS_Get##Partner});
#define KOLM_TEST_PAIR_PRS(Field, Partner) \
  rows_prs.push_back({#Field, QVKOLM_PRS_Set##Field, QVKOLM_PRS_Get##Field, 1e-10, 1e35, true, QVKOLM_PRS_Get##Partner});

TEST(PackingSections, EveryRangeCheckedSetter) {
  std::vector<SetterRow<CQVPackSizingSection>> rows_pss;
  std::vector<SetterRow<CQVPackRatingSection>> rows_prs;
  // Every table expands to complete push_back statements, hence no semicolons here.
  KOLM_PACKING_CHECKED(KOLM_TEST_CHECKED_PSS)
  KOLM_PACK_SECTION_CHECKED(KOLM_TEST_CHECKED_PSS)
  KOLM_RATING_SECTION_CHECKED(KOLM_TEST_CHECKED_PSS)
  KOLM_PACK_SECTION_PAIRED(KOLM_TEST_PAIRED)
  KOLM_PACK_SIZING_PAIRED(KOLM_TEST_PAIRED)
  EXPECT_EQ(rows_pss.size(), 11u);
  // The two counts pin the size of the tables: a field added, dropped or moved to another family
  // changes them and must be entered here too.
  EXPECT_EQ(rows_prs.size(), 9u);
  check_setters(QVKOLM_GetPackSizingSection, QVKOLM_FreePackSizingSection, rows_pss);
  check_setters(QVKOLM_GetPackRatingSection, QVKOLM_FreePackRatingSection, rows_prs);
}

TEST(PackingSections, Defaults) {
  CQVPackRatingSection* r = QVKOLM_GetPackRatingSection();
  EXPECT_EQ(QVKOLM_PRS_GetJetFloodingLimit(r), 0.85);
  EXPECT_EQ(QVKOLM_PRS_GetDiameter(r), M);
  EXPECT_EQ(QVKOLM_PRS_GetDPMethod(r), kIMiss);
  EXPECT_EQ(QVKOLM_PRS_GetDPMethodRes(r), kIMiss);
  EXPECT_EQ(QVKOLM_PRS_GetFloodingMethodRes(r), kIMiss);
  EXPECT_EQ(QVKOLM_PRS_GetAvgDPperUnitHeightRes(r), M);
  EXPECT_EQ(QVKOLM_PRS_GetSectionNumber(r), 1);
  EXPECT_EQ(QVKOLM_PRS_GetNumberOfStagesInColumn(r), kIMiss);
  // The kind tells the driver what to do and arrives there as argument 6: 2 for rating, 1 for
  // sizing.
  EXPECT_EQ(r->CalculationKind, 2);
  // What the engine reads before any calculation has a defined value.
  EXPECT_EQ(r->MessageGate, 0);
  EXPECT_EQ(r->StichlmairFlag, 0);
  QVKOLM_FreePackRatingSection(r);
  CQVPackSizingSection* s = QVKOLM_GetPackSizingSection();
  EXPECT_EQ(s->CalculationKind, 1);
  // A section has no segments until its stages are set, so even index 0 gives null.
  EXPECT_EQ(QVKOLM_PSS_GetIthPackForSizing(s, 0), nullptr);
  QVKOLM_FreePackSizingSection(s);
  QVKOLM_FreePackSizingSection(nullptr);
}

TEST(PackingSections, PressureDropMethodOnlyForGenericRandomPackings) {
  struct Case {
    int type, vendor, expected;
  };
  // Only the first case, type 15 with vendor 6, stores a method. A structured type, another vendor
  // or a missing code on either side leaves it missing, and the setter still returns 0.
  for (const Case& c : {Case{15, 6, 13}, Case{504, 8, kIMiss}, Case{15, 9, kIMiss}, Case{kIMiss, 6, kIMiss},
                        Case{15, kIMiss, kIMiss}}) {
    CQVPackSizingSection s;
    // A method is stored beforehand so that the missing results prove the setter cleared it and
    // did not merely ignore the request.
    s.DPMethod = 16;
    s.PackType.code = c.type;
    s.Vendor.code = c.vendor;
    EXPECT_EQ(s.setDPMethod(KOLM_PACKDP_STICHLM), 0);
    EXPECT_EQ(s.getDPMethod(), c.expected) << c.type << "/" << c.vendor;
  }
}

TEST(PackingSections, SegmentsFollowTheStageRange) {
  CQVPackRatingSection* h = QVKOLM_GetPackRatingSection();
  ASSERT_EQ(QVKOLM_PRS_SetStages(h, 10, 3, 5), 0);
  // Segments are indexed from 0 within the section, so index 0 is stage 3 and index 2 is stage 5.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(QVKOLM_PRS_GetStageNumber(QVKOLM_PRS_GetIthPackForRating(h, i)), 3 + i);
  EXPECT_EQ(QVKOLM_PRS_GetIthPackForRating(h, 3), nullptr);
  EXPECT_EQ(QVKOLM_PRS_GetIthPackForRating(h, -1), nullptr);
  // A new range replaces the old segments: going from three stages to two leaves two, renumbered
  // from stage 1.
  ASSERT_EQ(QVKOLM_PRS_SetStages(h, 10, 1, 2), 0);
  EXPECT_EQ(h->Segments.getCount(), 2);
  EXPECT_EQ(QVKOLM_PRS_GetStageNumber(QVKOLM_PRS_GetIthPackForRating(h, 1)), 2);
  // A reversed range is refused and also wipes the range set before: the starting stage reads
  // missing, not 1.
  EXPECT_EQ(QVKOLM_PRS_SetStages(h, 10, 5, 4), 900000058);
  EXPECT_EQ(QVKOLM_PRS_GetStartingStage(h), kIMiss);
  QVKOLM_FreePackRatingSection(h);
}

// Stage traffic of a ten-stage column: array a, element e holds 100 a + e.
struct Traffic {
  // One array for each traffic argument of SetHydraulic, in argument order.
  std::vector<double> arrays[14];
  Traffic() {
    for (int a = 0; a < 14; ++a)
      for (int e = 0; e < 10; ++e) arrays[a].push_back(100.0 * (a + 1) + e);
  }
  // The pointer is good only as long as this object lives and its vectors are not resized.
  double* operator[](int a) { return arrays[a].data(); }
};

// Spreads the arrays over the fourteen pointer parameters; it works for Traffic and Column alike,
// since both index to a double pointer.
#define KOLM_TEST_TRAFFIC(t)                                                                              \
  t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13]

TEST(PackingSections, HydraulicCopiesColumnStagesIntoSegments) {
  CQVPackSizingSection* h = QVKOLM_GetPackSizingSection();
  Traffic t;
  EXPECT_FALSE(QVKOLM_PSS_SetHydraulic(h, 3, 5, KOLM_TEST_TRAFFIC(t)));  // no segments yet
  ASSERT_EQ(QVKOLM_PSS_SetStages(h, 10, 3, 5), 0);
  // An end before the start counts as an empty range here and succeeds, whereas SetStages refuses
  // it.
  EXPECT_TRUE(QVKOLM_PSS_SetHydraulic(h, 5, 4, KOLM_TEST_TRAFFIC(t)));  // nothing to copy
  EXPECT_EQ(QVKOLM_PSS_GetPressure(QVKOLM_PSS_GetIthPackForSizing(h, 0)), M);
  EXPECT_FALSE(QVKOLM_PSS_SetHydraulic(h, 0, 2, KOLM_TEST_TRAFFIC(t)));
  // Four stages do not fit a section of three.
  EXPECT_FALSE(QVKOLM_PSS_SetHydraulic(h, 3, 6, KOLM_TEST_TRAFFIC(t)));
  ASSERT_TRUE(QVKOLM_PSS_SetHydraulic(h, 3, 5, KOLM_TEST_TRAFFIC(t)));
  // The arrays in argument order; either family's reader serves any segment.
  double (*const readers[14])(CQVPackSegment*) = {
      QVKOLM_PSS_GetLiqMassFlowRate, QVKOLM_PSS_GetVapMassFlowRate, QVKOLM_PSS_GetLiqVolFlowRate,
      QVKOLM_PSS_GetVapVolFlowRate,  QVKOLM_PSS_GetLiqMassDensity,  QVKOLM_PSS_GetVapMassDensity,
      QVKOLM_PSS_GetQR,              QVKOLM_PSS_GetLiqViscosity,    QVKOLM_PRS_GetVapViscosity,
      QVKOLM_PRS_GetSurfaceTension,  QVKOLM_PRS_GetFlowParameter,   QVKOLM_PRS_GetPressure,
      QVKOLM_PRS_GetLiqMW,           QVKOLM_PRS_GetVapMW};
  for (int i = 0; i < 3; ++i) {
    CQVPackSegment* s = QVKOLM_PSS_GetIthPackForSizing(h, i);
    // Segment 0 is stage 3, element 2, so the first array gives 102 there, and the last array
    // gives 1404 in segment 2.
    for (int a = 0; a < 14; ++a) EXPECT_EQ(readers[a](s), 100.0 * (a + 1) + 2 + i) << "array " << a;
  }
  QVKOLM_FreePackSizingSection(h);
}

// ---- calculation through the recording stand-in of the packing driver ------------------------

double out(int position, int element = 0) {
  return stubs::output_value(stubs::Driver::PackedSection, position, static_cast<std::size_t>(element));
}
const stubs::ArgumentSeen& seen(int position) {
  return stubs::last_call(stubs::Driver::PackedSection).args.at(static_cast<std::size_t>(position));
}
// Counts from the last reset, which SetUp performs, so 0 means the driver was not reached in this
// test.
int calls() { return stubs::last_call(stubs::Driver::PackedSection).calls; }

// Realistic traffic on every column stage so that the input checks pass.
struct Column {
  std::vector<double> a[14];
  Column() {
    // Same order as the hydraulic arguments. Both volumetric flows, the seventh value and the flow
    // parameter are left missing; the liquid volumetric flow can be derived from mass flow and
    // density.
    const double v[14] = {2.0, 1.5, M, M, 800.0, 3.0, M, 4e-4, 1e-5, 0.02, M, 2e5, 60.0, 40.0};
    for (int k = 0; k < 14; ++k) a[k].assign(10, v[k]);
  }
  double* operator[](int k) { return a[k].data(); }
};

class PackingCalculation : public FixtureCatalogue {
 protected:
  // As a member it is in place before SetUp and until the test object is destroyed, so every
  // Calculate of the test reaches it.
  kolm::testing::RecordingPackedSectionDriver recorder_;
  void SetUp() override {
    FixtureCatalogue::SetUp();
    stubs::reset(stubs::Driver::PackedSection);
  }
  template <class H, class Fn>
  void prepare(H* h, Fn family) {
    // Gone when prepare returns, so a later Calculate depends on the segments having taken copies.
    // Each array holds one value throughout, which makes the choice of column stages irrelevant to
    // the expected numbers.
    Column c;
    family.setStages(h, 10, 3, 5);
    ASSERT_TRUE(family.setHydraulic(h, 1, 3, KOLM_TEST_TRAFFIC(c)));
    // The codes select the fixture's PALL, GENERIC, METAL row, the source of the catalogue numbers
    // expected below. A failed ASSERT here leaves prepare but not the calling test.
    ASSERT_TRUE(family.setPacking(h, 15, 6, 2, 1114, nullptr));
  }
};

// The two interfaces differ in function names and handle types; these small adapters let one
// prepare template serve both.
struct SizingFamily {
  static int setStages(CQVPackSizingSection* h, int n, int a, int b) { return QVKOLM_PSS_SetStages(h, n, a, b); }
  template <class... A>
  static bool setHydraulic(CQVPackSizingSection* h, A... a) { return QVKOLM_PSS_SetHydraulic(h, a...); }
  static bool setPacking(CQVPackSizingSection* h, int t, int v, int m, int s, CQVKOLMResult* e) {
    return QVKOLM_PSS_SetPacking(h, t, v, m, s, e);
  }
};
struct RatingFamily {
  static int setStages(CQVPackRatingSection* h, int n, int a, int b) { return QVKOLM_PRS_SetStages(h, n, a, b); }
  template <class... A>
  static bool setHydraulic(CQVPackRatingSection* h, A... a) { return QVKOLM_PRS_SetHydraulic(h, a...); }
  static bool setPacking(CQVPackRatingSection* h, int t, int v, int m, int s, CQVKOLMResult* e) {
    return QVKOLM_PRS_SetPacking(h, t, v, m, s, e);
  }
};

TEST_F(PackingCalculation, SizingReadBack) {
  CQVPackSizingSection* h = QVKOLM_GetPackSizingSection();
  prepare(h, SizingFamily{});
  QVKOLM_PSS_SetSectionPackedHeight(h, 6.0);
  QVKOLM_PSS_SetSectionNumber(h, 7);
  QVKOLM_PSS_SetDPperUnitHeight(h, 400.0);
  QVKOLM_PSS_SetDesignCapacityFactor(h, 0.07);
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  ASSERT_TRUE(QVKOLM_PSS_Calculate(h, results, nullptr));
  ASSERT_EQ(calls(), 1);
  EXPECT_EQ(results->getCount(), 0);

  // What the driver received.
  struct In {
    int pos;
    double value;
  };
  // Arguments 12, 42, 43, 47 to 49 and 68 come from the fixture row. Argument 13 is derived, 6.0
  // over three stages giving 2.0, and 28 is the default 0.62 for this generic packing. The others
  // are what the test set, defaults or missing.
  const In reals[] = {{12, 150},      {13, 2.0},   {14, 1.0},   {15, 1.0},  {28, 0.62},  {29, M},
                      {30, 0.07},     {31, M},     {32, 400.0}, {38, 6.0},  {42, 200},   {43, 0.95},
                      {44, 45.0},     {45, M},     {46, M},     {47, 1.5},  {48, 2.5},   {49, 3.5},
                      {59, M},        {67, M},     {68, 0.025}, {69, M},    {70, M},     {73, M}, {81, M}};
  for (const In& r : reals) EXPECT_EQ(seen(r.pos).reals.at(0), r.value) << "argument " << r.pos;
  // Arguments 3, 4 and 5 are the number of stages in the section, its first and its last stage.
  // Size 1114 arrives as 114.
  const In ints[] = {{1, 7}, {2, 10}, {3, 3}, {4, 3}, {5, 5}, {6, 1}, {7, kIMiss}, {8, 15}, {9, 114}, {10, 2},
                     {11, kIMiss}, {53, kIMiss}, {57, 0}, {61, 1}, {63, 1}, {82, kIMiss}, {83, 0}, {84, 0}};
  for (const In& i : ints) EXPECT_EQ(seen(i.pos).ints.at(0), i.value) << "argument " << i.pos;
  // Stages outside the section reach the driver missing; stage 3 carries the host's traffic.
  EXPECT_EQ(seen(16).reals.at(0), M);
  EXPECT_EQ(seen(16).reals.at(2), 2.0);
  EXPECT_EQ(seen(35).reals.at(2), 2e5);
  EXPECT_EQ(seen(18).reals.at(2), 2.0 / 800.0);  // derived liquid volumetric flow
  const std::vector<std::int64_t>& ctl = seen(54).ints;
  EXPECT_EQ(ctl.at(17), 2);  // CALLMODE
  // The results list travels as an address inside an integer word, so it has to stay alive during
  // the call.
  EXPECT_EQ(ctl.at(19), reinterpret_cast<std::int64_t>(results));
  EXPECT_EQ(ctl.at(22), 4);  // no diagnostic object
  EXPECT_EQ(ctl.at(4), 0);   // STICHFLAG
  EXPECT_NE(seen(60).address, nullptr);
  EXPECT_NE(seen(62).address, nullptr);

  // What came back, every result through its getter.
  EXPECT_EQ(QVKOLM_PSS_GetDPRes(h), out(40));
  EXPECT_EQ(QVKOLM_PSS_GetDiameterRes(h), out(27));
  EXPECT_EQ(QVKOLM_PSS_GetMaxLiquidVelocityRes(h), out(71));
  EXPECT_EQ(QVKOLM_PSS_GetMaxLiquidHoldupRes(h), out(50));
  EXPECT_EQ(QVKOLM_PSS_GetMaxCapacityFactorRes(h), out(41));
  EXPECT_EQ(QVKOLM_PSS_GetMaxFracCapacityRes(h), out(39));
  EXPECT_EQ(QVKOLM_PSS_GetVoidFractionRes(h), out(43));
  EXPECT_EQ(QVKOLM_PSS_GetSpecificSurfaceAreaRes(h), out(42));
  // Argument 58 carries several results at once: its elements 1 to 4 are the flooding method, the
  // pressure drop method and the two error codes.
  EXPECT_EQ(QVKOLM_PSS_GetFloodingMethodRes(h), out(58, 1));
  EXPECT_EQ(h->DPMethodRes, out(58, 2));
  EXPECT_EQ(h->FloodingErrorCode, out(58, 3));
  EXPECT_EQ(h->DPErrorCode, out(58, 4));
  EXPECT_EQ(h->DriverStatus, out(56));
  EXPECT_EQ(h->ResetFlag, out(54, 6));
  EXPECT_EQ(h->DefaultsUsed, out(54, 5));
  EXPECT_EQ(QVKOLM_PSS_GetAvgDPperUnitHeightRes(h), M);
  for (int i = 0; i < 3; ++i) {
    // Per-stage results are indexed by column stage, not by segment, so segment 0 reads element 2.
    const int e = 2 + i;
    auto* s = QVKOLM_PSS_GetIthPackForSizing(h, i);
    EXPECT_EQ(QVKOLM_PSS_GetStageDPRes(s), out(34, e));
    EXPECT_EQ(QVKOLM_PSS_GetLiqVelocityRes(s), out(72, e));
    EXPECT_EQ(QVKOLM_PSS_GetLiqHoldupRes(s), out(52, e));
    EXPECT_EQ(QVKOLM_PSS_GetHETPRes(s), out(37, e));
    EXPECT_EQ(QVKOLM_PSS_GetStageFracCapacityRes(s), out(36, e));
    EXPECT_EQ(s->getStageDiameterRes(), out(33, e));
  }
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreePackSizingSection(h);
}

TEST_F(PackingCalculation, RatingReadBackAndRetainedCells) {
  CQVPackRatingSection* h = QVKOLM_GetPackRatingSection();
  prepare(h, RatingFamily{});
  QVKOLM_PRS_SetDiameter(h, 1.5);
  QVKOLM_PRS_SetPackedHeightPerStage(h, 0.4);
  ASSERT_TRUE(QVKOLM_PRS_Calculate(h, nullptr, nullptr));
  EXPECT_EQ(seen(6).ints.at(0), 2);
  EXPECT_EQ(seen(27).reals.at(0), 1.5);
  // A height per stage given by the host goes out as it is, with no division by the stage count.
  EXPECT_EQ(seen(13).reals.at(0), 0.4);
  // The rating default for the jet flooding limit, which a sizing section sends as missing.
  EXPECT_EQ(seen(67).reals.at(0), 0.85);
  EXPECT_EQ(seen(28).reals.at(0), 0.62);
  EXPECT_EQ(QVKOLM_PRS_GetDPMethodRes(h), out(58, 2));
  EXPECT_EQ(QVKOLM_PRS_GetDiameterRes(h), out(27));
  for (int i = 0; i < 3; ++i) {
    auto* s = QVKOLM_PRS_GetIthPackForRating(h, i);
    EXPECT_EQ(s->CapacityRatioRes, out(66, 2 + i));
    EXPECT_EQ(QVKOLM_PRS_GetHETPRes(s), out(37, 2 + i));
  }
  // The section sends back what the engine left in the exchange integers; hidden catalogue
  // constants now show their values.
  EXPECT_EQ(h->ResetFlag, out(54, 6));
  EXPECT_EQ(h->C1, 1.5);

  // A second calculation starts the Wallis constants and the result positions afresh, while
  // the first left driver-written values in the bridge's cells.
  stubs::set_output_base(stubs::Driver::PackedSection, 0.5);
  ASSERT_TRUE(QVKOLM_PRS_Calculate(h, nullptr, nullptr));
  EXPECT_EQ(calls(), 2);
  for (int pos = 73; pos <= 81; ++pos) EXPECT_EQ(seen(pos).reals.at(0), M) << pos;
  for (std::int64_t idx : seen(82).ints) EXPECT_EQ(idx, kIMiss);
  // out now answers with the shifted value; taking 0.5 off gives back what the first call wrote
  // into word 6, which the section kept in ResetFlag.
  EXPECT_EQ(seen(54).ints.at(6), static_cast<std::int64_t>(out(54, 6) - 0.5));  // PKRESET sent back
  QVKOLM_FreePackRatingSection(h);
}

TEST_F(PackingCalculation, BridgeDefaults) {
  struct Case {
    int vendor, size;
    double sectionHeight;
    double fracmax, hetpin;
    std::int64_t ipsize;
  };
  // Size codes: 1114 is reduced to 114, 614 passes; vendor RASCHIG gets the full capacity.
  const Case cases[] = {{6, 1114, 6.0, 0.62, 2.0, 114}, {9, 1114, M, 1.0, M, 114}};
  for (const Case& c : cases) {
    CQVPackSizingSection* h = QVKOLM_GetPackSizingSection();
    prepare(h, SizingFamily{});
    h->Vendor.code = c.vendor;
    // Vendor and material have to change together: the fixture has a RASCHIG row for material 1
    // and a GENERIC row for material 2, and a combination without a row would not reach the
    // driver.
    h->Material.code = c.vendor == 9 ? 1 : 2;
    if (c.sectionHeight < M) QVKOLM_PSS_SetSectionPackedHeight(h, c.sectionHeight);
    ASSERT_TRUE(QVKOLM_PSS_Calculate(h, nullptr, nullptr));
    EXPECT_EQ(seen(28).reals.at(0), c.fracmax);
    EXPECT_EQ(seen(13).reals.at(0), c.hetpin);
    EXPECT_EQ(seen(9).ints.at(0), c.ipsize);
    QVKOLM_FreePackSizingSection(h);
  }
}

TEST_F(PackingCalculation, PackingTheCatalogueCannotCompleteIsReportedNotCalculated) {
  CQVPackRatingSection* h = QVKOLM_GetPackRatingSection();
  prepare(h, RatingFamily{});
  // Changed after prepare, because setting the packing with this code would already fail there.
  h->PackSize.code = 1117;  // no key-table row
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  // Calculate returns true although nothing was calculated, so a caller learns of the failure from
  // the results list alone.
  EXPECT_TRUE(QVKOLM_PRS_Calculate(h, results, nullptr));
  EXPECT_EQ(calls(), 0);
  ASSERT_EQ(results->getCount(), 1);
  EXPECT_EQ(results->getItem(0)->Code, 900000060);
  EXPECT_EQ(QVKOLM_PRS_GetDPRes(h), M);
  EXPECT_EQ(h->RealArray, nullptr);
  // Without a results list the failure is filed nowhere.
  EXPECT_TRUE(QVKOLM_PRS_Calculate(h, nullptr, nullptr));
  EXPECT_EQ(calls(), 0);
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreePackRatingSection(h);
}

TEST_F(PackingCalculation, MissingStageTrafficIsReportedBeforeTheCatalogue) {
  CQVPackSizingSection* h = QVKOLM_GetPackSizingSection();
  ASSERT_EQ(QVKOLM_PSS_SetStages(h, 10, 3, 5), 0);
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  EXPECT_TRUE(QVKOLM_PSS_Calculate(h, results, nullptr));
  EXPECT_EQ(calls(), 0);
  // No packing was set either, yet a single message is filed: the check stops at the first missing
  // value, in the section's first stage, before the catalogue is asked.
  ASSERT_EQ(results->getCount(), 1);
  EXPECT_EQ(results->getItem(0)->Code, 900000061);
  EXPECT_STREQ(results->getItem(0)->MessageText[0], "LiqMassFlowRate for stage 3 has not been specified.");
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreePackSizingSection(h);
}

}  // namespace
