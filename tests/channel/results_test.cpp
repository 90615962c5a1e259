/*
 * Checks the storage behind message reporting: a growing array of pointers, the result record, the
 * results list and the diagnostic object. The list keeps its records through the array, so a
 * growth failure in the array comes back as the list's error code. A record's error level and its
 * code are tied by the code's leading digit. Lists and diagnostics from the factory functions go
 * back through the matching free functions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "kolm/results.h"
#include "numeric/real.h"

namespace {

TEST(DynArray, EmptyListHasNoItems) {
  CQVKOLMDynArray a;
  EXPECT_EQ(a.getCount(), 0);
  EXPECT_EQ(a.Capacity, 0);
  EXPECT_EQ(a.GrowthStep, 20);
  EXPECT_EQ(a.Items, nullptr);
  for (int i : {-1, 0, 1}) EXPECT_EQ(a.getItem(i), nullptr) << i;
}

TEST(DynArray, GrowsLinearlyAndKeepsOrder) {
  CQVKOLMDynArray a;
  // The array stores pointers and the test compares addresses, so the integers need no values.
  int cells[21];
  for (int i = 0; i < 21; ++i) {
    int err = -7;
    EXPECT_EQ(a.add(&cells[i], &err), i);
    EXPECT_EQ(err, 0);
    // Capacity rises by GrowthStep, not by doubling: the first item makes it 20, and the 21st
    // finds it full and makes it 40.
    EXPECT_EQ(a.Capacity, i < 20 ? 20 : 40);
  }
  EXPECT_EQ(a.getCount(), 21);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(a.getItem(i), &cells[i]);
  EXPECT_EQ(a.getItem(21), nullptr);
}

TEST(DynArray, FailedGrowthLeavesTheListUnchanged) {
  // A growth step below 1 is a request that cannot be met (a step of 0 would leave no slot).
  for (int step : {-5, 0}) {
    CQVKOLMDynArray a;
    a.GrowthStep = step;
    int item = 0, err = 0;
    // A failed add returns -1 in place of an index and puts the reason in the error cell.
    EXPECT_EQ(a.add(&item, &err), -1);
    EXPECT_EQ(err, 900000001);
    EXPECT_EQ(a.getCount(), 0);
    EXPECT_EQ(a.Items, nullptr);
  }
}

TEST(Result, ConstructorDefaults) {
  CQVKOLMResult r;
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.NumberOfMessages, 0);
  EXPECT_EQ(r.MessageIndex, 0);
  EXPECT_STREQ(r.Source, "");
  for (const auto& line : r.MessageText) EXPECT_STREQ(line, "");
  EXPECT_EQ(r.ZQErrorLevel, kolm::numeric::IMISS);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.ReservedReal[i], kolm::numeric::RMISS);
    EXPECT_EQ(r.ReservedInt[i], kolm::numeric::IMISS);
  }
}

TEST(Result, LevelFollowsLeadingDigitOfCode) {
  struct Case { int code; int level; };
  // The level is 9 minus the hundred-millions digit: 400000007 gives 9 - 4 = 5. A code below
  // 100000000, such as 99, has digit 0 and gives 9.
  for (const Case c : {Case{900000057, 0}, Case{900000001, 0}, Case{800000004, 1}, Case{600000062, 3},
                       Case{500000003, 4}, Case{400000007, 5}, Case{0, 9}, Case{99, 9}}) {
    CQVKOLMResult r;
    r.Code = c.code;
    r.ZQErrorLevel = 1;  // not consulted
    EXPECT_EQ(r.getZQErrorLevel(), c.level) << c.code;
  }
}

TEST(Result, SetLevelRewritesCodeWithoutNumber) {
  struct Case { int level; int code; };
  // The new code is the distance between 9 and the level, times 100000000, so the old number 62 is
  // lost. Level 12 lies 3 beyond 9 and gives 300000000, which reads back as level 6.
  for (const Case c : {Case{3, 600000000}, Case{12, 300000000}, Case{9, 0}, Case{0, 900000000}, Case{5, 400000000}}) {
    CQVKOLMResult r;
    r.Code = 600000062;
    r.setZQErrorLevel(c.level);
    EXPECT_EQ(r.Code, c.code) << c.level;
    EXPECT_EQ(r.ZQErrorLevel, c.level);
    EXPECT_EQ(CQVKOLMResult::FromZQErrorLevel(c.level), c.code);
  }
}

TEST(Result, AddMessageKeepsEightNonEmptyLinesAndTruncatesLongText) {
  CQVKOLMResult r;
  r.AddMessage("");
  r.AddMessage(nullptr);
  EXPECT_EQ(r.NumberOfMessages, 0);
  for (int i = 0; i < 9; ++i) r.AddMessage(("line " + std::to_string(i)).c_str());
  EXPECT_EQ(r.NumberOfMessages, 8);
  EXPECT_STREQ(r.MessageText[0], "line 0");
  EXPECT_STREQ(r.MessageText[7], "line 7");

  CQVKOLMResult longer;
  const std::string text(150, 'x');
  longer.AddMessage(text.c_str());
  // A line added this way can be longer than the 80 characters of an engine line; the cut comes at
  // 99.
  EXPECT_EQ(std::string(longer.MessageText[0]), std::string(99, 'x'));
}

TEST(Result, CopyResultKeepsDestinationTextWhereSourceTextIsEmpty) {
  CQVKOLMResult from;
  from.Code = 400000007;
  from.MessageIndex = 2;
  from.MessageFlag = 1;
  from.ReservedReal[1] = 3.5;
  from.AddMessage("first");
  CQVKOLMResult to;
  std::strcpy(to.Source, "KEEP");
  std::strcpy(to.MessageText[1], "kept line");
  // Numbers are overwritten, but an empty source string leaves the destination's text alone. The
  // message count becomes 1 while the older second line stays in place, so readers must go by the
  // count.
  CQVKOLMResult::CopyResult(&to, from);
  EXPECT_EQ(to.Code, 400000007);
  EXPECT_EQ(to.MessageIndex, 2);
  EXPECT_EQ(to.MessageFlag, 1);
  EXPECT_EQ(to.ReservedReal[1], 3.5);
  EXPECT_EQ(to.NumberOfMessages, 1);
  EXPECT_STREQ(to.Source, "KEEP");
  EXPECT_STREQ(to.MessageText[0], "first");
  EXPECT_STREQ(to.MessageText[1], "kept line");
  CQVKOLMResult::CopyResult(nullptr, from);  // ignored
}

// Results lists and dynamic arrays own storage: copying them would free it twice.
static_assert(!std::is_copy_constructible_v<CQVKOLMResults> && !std::is_copy_assignable_v<CQVKOLMResults>);
static_assert(!std::is_copy_constructible_v<CQVKOLMDynArray> && !std::is_copy_assignable_v<CQVKOLMDynArray>);

TEST(Results, AddErrorStoresOwnedCopiesInOrder) {
  CQVKOLMResults* list = QVKOLM_GetQVKOLMResults();
  EXPECT_EQ(list->getCount(), 0);
  EXPECT_EQ(list->getItem(0), nullptr);
  CQVKOLMResult r;
  // 25 records pass the first capacity of 20, so the list has to grow once with its order kept.
  // The same record is reused with a new code each time, which works because addError copies it.
  for (int i = 0; i < 25; ++i) {
    r.Code = 900000057 + i;
    EXPECT_EQ(list->addError(r), 0);
  }
  ASSERT_EQ(list->getCount(), 25);
  EXPECT_NE(list->getItem(0), &r);
  EXPECT_EQ(list->getItem(24)->Code, 900000081);
  EXPECT_EQ(list->getItem(-1), nullptr);
  EXPECT_EQ(list->getItem(25), nullptr);
  QVKOLM_FreeQVKOLMResults(list);  // the records go with it (checked by the leak sanitizer)
  QVKOLM_FreeQVKOLMResults(nullptr);
}

TEST(Results, AddErrorReportsAListThatCannotGrow) {
  CQVKOLMResults list;
  // The first record needs growth from capacity 0, so this step makes it fail at once.
  list.ResultList.GrowthStep = -1;
  EXPECT_EQ(list.addError(CQVKOLMResult{}), 900000001);
  EXPECT_EQ(list.getCount(), 0);
}

TEST(Diagnostic, FactoryGivesLevelAndUnitZero) {
  CQVKOLMDiagnostic* d = QVKOLM_GetQVKOLMDiagnostic();
  EXPECT_EQ(d->DiagnosticLevel, 0);
  EXPECT_EQ(d->HistoryUnit, 0);
  // Nothing checks the output here; with level and unit at 0 the call just has to return.
  d->PrintMessage(5, "ignored");
  QVKOLM_FreeQVKOLMDiagnostic(d);
  QVKOLM_FreeQVKOLMDiagnostic(nullptr);
}

}  // namespace
