#include <gtest/gtest.h>

#include "kolm/column_section.h"
#include "numeric/real.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

// Exposes the protected stage declaration for the tests.
struct Section : CQVColumnSectionBase {
  using CQVColumnSectionBase::setStagesBase;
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
    EXPECT_EQ((s.*r.set)(0), 900000057);
    EXPECT_EQ((s.*r.set)(-5), 900000057);
    EXPECT_EQ((s.*r.get)(), 1);
  }
}

TEST(ColumnSection, StageRange) {
  struct Case {
    int n, start, end, code, in_section;
  };
  const Case cases[] = {{10, 3, 3, 0, 1},          {10, 5, 4, 900000058, 0}, {10, 4, 11, 900000057, 0},
                        {10000, 1, 1, 900000057, 0}, {9999, 1, 9999, 0, 9999}, {10, 0, 3, 900000057, 0},
                        {10, 11, 11, 900000057, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " " << c.start << " " << c.end);
    Section s;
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

}  // namespace
