/*
 * Checks how a column section holds its stage range, counts and work arrays, with emphasis on what
 * is left after a refusal or a failure. Section opens the protected calls, FailingStage breaks
 * object creation at a chosen point, and a throwing lambda stands in for the engine step. The
 * tests compare returned codes with the section's state afterwards, where IMISS and RMISS mark
 * values that are not set. FailingStage keeps its count in a static, so a test has to set that
 * count before each creation run.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "frame/column_section_stages.h"
#include "kolm/column_section.h"
#include "kolm/results.h"
#include "kolm/stage_objects.h"
#include "numeric/real.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

// Exposes the protected stage declaration for the tests.
struct Section : CQVColumnSectionBase {
  using CQVColumnSectionBase::RunExchange;
  using CQVColumnSectionBase::setStagesBase;
  using CQVColumnSectionBase::setStagesWith;
  using CQVColumnSectionBase::CreateStages;
};

// A stage object whose third construction fails.
struct FailingStage : CQVStage {
  static inline int made = 0;
  FailingStage() {
    // The count goes up before the test, so exactly one construction throws; later ones count on
    // from 4 and succeed until made is set back.
    if (++made == 3) throw std::bad_alloc();
  }
};

TEST(ColumnSection, NewSectionDefaults) {
  Section s;
  EXPECT_EQ(s.getIterationNumber(), 1);
  EXPECT_EQ(s.getSectionNumber(), 1);
  EXPECT_EQ(s.getOverDesignFactor(), 1.0);
  EXPECT_EQ(s.getSystemFoamingFactor(), 1.0);
  EXPECT_EQ(s.getDPRes(), RMISS);
  EXPECT_EQ(s.getDiameterRes(), RMISS);
  EXPECT_EQ(s.getNumberOfStagesInColumn(), IMISS);
  EXPECT_EQ(s.getNumberOfStagesInSection(), IMISS);
  EXPECT_EQ(s.getStartingStage(), IMISS);
  EXPECT_EQ(s.getEndingStage(), IMISS);
  EXPECT_EQ(s.getNumberOfReals(), 1);
  EXPECT_EQ(s.getNumberOfIntegers(), 1);
  EXPECT_EQ(s.UserRoutine, 0);
  EXPECT_EQ(s.UserIntegers, nullptr);
  CQVRatingSection r;
  EXPECT_EQ(r.getJetFloodingLimit(), 0.85);
  EXPECT_EQ(r.getDiameter(), RMISS);
}

// The integer rows that only the classes reach (no C forwarder): n >= 1.
TEST(ColumnSection, CountsAndIterationNumberAcceptOneAndAbove) {
  Section s;
  struct Row {
    const char* name;
    int (Section::*set)(int);
    int (Section::*get)();
  };
  const Row rows[] = {{"NumberOfReals", &Section::setNumberOfReals, &Section::getNumberOfReals},
                      {"NumberOfIntegers", &Section::setNumberOfIntegers, &Section::getNumberOfIntegers},
                      {"IterationNumber", &Section::setIterationNumber, &Section::getIterationNumber}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ((s.*r.set)(2147483647), 0);
    EXPECT_EQ((s.*r.set)(1), 0);
    // A refused value must leave the stored one alone: after 1 is accepted, 0 and -5 return the
    // code and the getter still gives 1.
    EXPECT_EQ((s.*r.set)(0), 900000057);
    EXPECT_EQ((s.*r.set)(-5), 900000057);
    EXPECT_EQ((s.*r.get)(), 1);
  }
}

TEST(ColumnSection, StageRange) {
  struct Case {
    int n, start, end, code, in_section;
  };
  // Both ends count, so 3 to 3 is one stage and 1 to 9999 is 9999. An end before the start has its
  // own code, 900000058; a stage outside 1 to n, or a column of 10000 stages, gives 900000057.
  const Case cases[] = {{10, 3, 3, 0, 1},          {10, 5, 4, 900000058, 0}, {10, 4, 11, 900000057, 0},
                        {10000, 1, 1, 900000057, 0}, {9999, 1, 9999, 0, 9999}, {10, 0, 3, 900000057, 0},
                        {10, 11, 11, 900000057, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " " << c.start << " " << c.end);
    Section s;
    // A valid range first, so that the IMISS checks below prove a reset and not merely the state
    // of a new section.
    ASSERT_EQ(s.setStagesBase(20, 2, 6), 0);
    EXPECT_EQ(s.setStagesBase(c.n, c.start, c.end), c.code);
    if (c.code == 0) {
      EXPECT_EQ(s.getNumberOfStagesInSection(), c.in_section);
      EXPECT_EQ(s.getStartingStage(), c.start);
      EXPECT_EQ(s.getEndingStage(), c.end);
      EXPECT_EQ(s.getNumberOfStagesInColumn(), c.n);
    } else {  // an earlier valid declaration is lost
      EXPECT_EQ(s.getNumberOfStagesInSection(), IMISS);
      EXPECT_EQ(s.getStartingStage(), IMISS);
      EXPECT_EQ(s.getEndingStage(), IMISS);
      EXPECT_EQ(s.getNumberOfStagesInColumn(), IMISS);
    }
  }
}

// A failure part way through creating the stage objects leaves no objects and no counts that
// claim stages which do not exist.
TEST(ColumnSection, FailedStageCreationIsUndone) {
  Section s;
  CQVKOLMDynArray list;
  FailingStage::made = 0;
  // Stages 2 to 6 need five objects; the third throws after two were built, and those two must be
  // gone from the list as well.
  EXPECT_EQ(s.setStagesWith(10, 2, 6, list, kolm::frame::section::add_stages<FailingStage>), 900000059);
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_EQ(s.getNumberOfStagesInSection(), IMISS);
  EXPECT_EQ(s.getStartingStage(), IMISS);
  // Counting on from 10, the five constructions reach 15 and never meet 3, so the same section and
  // list can be used again after the failure.
  FailingStage::made = 10;
  EXPECT_EQ(s.setStagesWith(10, 2, 6, list, kolm::frame::section::add_stages<FailingStage>), 0);
  EXPECT_EQ(list.getCount(), 5);
  // Recreating the stages of a declared range (AddTrays, AddPacksegments) fails the same way.
  FailingStage::made = 0;
  // The list holds five objects from the call before; the failure must leave neither these nor the
  // new ones, and the declared range is lost too.
  EXPECT_EQ(s.CreateStages(list, kolm::frame::section::add_stages<FailingStage>), 900000059);
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_EQ(s.getNumberOfStagesInSection(), IMISS);
  EXPECT_EQ(kolm::frame::section::delete_stages(list), 0);
}

// An exception during the engine step is reported, not swallowed.
TEST(ColumnSection, ExceptionInTheEngineStepIsFiled) {
  Section s;
  s.IntArraySize = 16;
  s.RealArraySize = 30;
  CQVKOLMResults results;
  // The return type is spelled out because a body that only throws would be deduced as void.
  const auto throwing = [](CQVColumnSectionBase&, CQVKOLMResults*, CQVKOLMDiagnostic*) -> int {
    throw std::runtime_error("engine");
  };
  EXPECT_EQ(s.RunExchange(&results, nullptr, throwing), 900000059);
  // Stops the test here if nothing was filed, since the next line reads item 0.
  ASSERT_EQ(results.getCount(), 1);
  EXPECT_EQ(results.getItem(0)->Code, 900000059);
  EXPECT_EQ(s.IntArray, nullptr);
  EXPECT_EQ(s.RealArray, nullptr);
  // With no results list to file into, the code still reaches the caller through the return value.
  EXPECT_EQ(s.RunExchange(nullptr, nullptr, throwing), 900000059);

  const auto filled = [](CQVColumnSectionBase& b, CQVKOLMResults*, CQVKOLMDiagnostic*) {
    // Indexes 15 and 29 are the last cells of the sizes 16 and 30 set above, so the fill with
    // missing markers has to reach the end of both arrays before the step runs.
    EXPECT_EQ(b.IntArray[15], IMISS);
    EXPECT_EQ(b.RealArray[29], RMISS);
    return 0;
  };
  EXPECT_EQ(s.RunExchange(&results, nullptr, filled), 0);
  // The one entry is from the earlier failure: a successful run adds none and does not clear the
  // list.
  EXPECT_EQ(results.getCount(), 1);
}

}  // namespace
