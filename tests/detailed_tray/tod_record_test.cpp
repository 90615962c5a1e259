// The TOD tray record: word numbers of both countings and the twin's view of the caller's
// derivative columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "support/twin_check.h"

namespace dt = kolm::detailed_tray;
namespace kn = kolm::numeric;

TEST(TodRecord, WordsCarryTheirElementNumbers) {
  struct Row {
    dt::TodWord w;
    std::size_t word, element;
  };
  const Row rows[] = {
      {dt::tod_int::kFloodMethod, 3, 4},      {dt::tod_int::kCountSwitch, 33, 34},
      {dt::tod_real::kValveDensity, 37, 38},  {dt::tod_real::kWeirHeight + 3, 7, 8},
      {dt::tod_real::kDeckWetExponent, 67, 68}, {dt::tod_out::kHoleCount, 86, 87},
      {dt::tod_out::kDowncomerVelocity + 5, 85, 86}, {dt::tod_out::kResidenceTime + 2, 116, 117},
      {dt::tod_check::kDcVelocityAbove100, 41, 42},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.w.word, r.word);
    EXPECT_EQ(r.w.element, r.element);
  }
}

TEST(TodRecord, TwinViewReadsAndWritesOnlyTheActiveRowsOfAColumn) {
  const std::int64_t ldg = 5;
  std::vector<double> x = {1.0, 2.0, 3.0};
  std::vector<double> g(3 * ldg, -7.0);
  g[1 * ldg + 0] = 0.5;
  g[1 * ldg + 1] = 0.25;
  const kolm::testing::ActiveDirections dirs(2);
  const dt::TodView<kn::Dual> view(x.data(), g.data(), ldg);
  const kn::Dual y = view.get(1);
  EXPECT_EQ(y.v, 2.0);
  EXPECT_EQ(y.d[0], 0.5);
  EXPECT_EQ(y.d[1], 0.25);
  view.set(2, y);
  view.set_value(0, 9.0);
  EXPECT_EQ(x[2], 2.0);
  EXPECT_EQ(g[2 * ldg + 0], 0.5);
  EXPECT_EQ(g[2 * ldg + 1], 0.25);
  EXPECT_EQ(g[2 * ldg + 2], -7.0);  // row beyond the directions untouched
  EXPECT_EQ(x[0], 9.0);
  EXPECT_EQ(g[0], 0.0);
  EXPECT_EQ(g[1], 0.0);
  EXPECT_EQ(g[2], -7.0);
}

// Columns that follow one another (leading dimension = directions) are cleared as one block: the
// words asked for and no cell of the next column; a statement goes straight into its column.
TEST(TodRecord, TwinViewOverAdjacentColumnsClearsExactlyTheWordsAskedFor) {
  const kolm::testing::ActiveDirections dirs(2);
  std::vector<double> x = {1.0, 2.0, 3.0};
  std::vector<double> g(3 * 2, -7.0);
  const dt::TodView<kn::Dual> view(x.data(), g.data(), 2);
  const double v[] = {4.0, 5.0};
  view.assign(2, v);
  EXPECT_EQ(x, (std::vector<double>{4.0, 5.0, 3.0}));
  EXPECT_EQ(g, (std::vector<double>{0.0, 0.0, 0.0, 0.0, -7.0, -7.0}));
  kn::Dual y(3.0);
  y.d[0] = 0.5;
  y.d[1] = -1.0;
  view.set(0, y * y);
  EXPECT_EQ(x[0], 9.0);
  EXPECT_EQ(g[0], 3.0);
  EXPECT_EQ(g[1], -6.0);
  view.fill(1, kn::RMISS);
  EXPECT_EQ(x, (std::vector<double>{kn::RMISS, 5.0, 3.0}));
  EXPECT_EQ(g, (std::vector<double>{0.0, 0.0, 0.0, 0.0, -7.0, -7.0}));
}

TEST(TodRecord, TwinViewWithoutDirectionsTouchesNoColumn) {
  std::vector<double> x = {1.0, 2.0};
  const kolm::testing::ActiveDirections dirs(0);
  const dt::TodView<kn::Dual> view(x.data(), nullptr, 0);
  view.fill(2, kn::RMISS);
  EXPECT_EQ(x[1], kn::RMISS);
  EXPECT_EQ(view.get(0).v, kn::RMISS);
}
