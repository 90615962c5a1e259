// Points along a capped line: the three spacing branches and the cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numeric/load_grid.h"
#include "support/twin_check.h"

namespace kn = kolm::numeric;

// Checks where LOADGRID puts points between lo, mid and hi and what y it gives them. The arguments
// run lo, mid, hi, then a, b and c of y = min(a - b x, c a), then the count and the two output
// arrays, which must hold that many entries. Equal ends yield RMISS throughout, a mid at or near
// an end yields one even run, and otherwise two even runs meet at mid. The last test sends x and y
// through the twin checker.
TEST(LoadGrid, SpacingBranches) {
  struct Case {
    std::string name;
    double lo, mid, hi;
    std::int64_t count;
    std::vector<double> x;
  };
  // In the near-end row mid is 0.0003 from hi, less than 1e-4 * 4, so mid is ignored. For two
  // runs, 5 points put three in the lower run (0, 1, 2), while 4 points put two there (0, 3).
  const std::vector<Case> cases = {
      {"all equal", 2, 2, 2, 3, {kn::RMISS, kn::RMISS, kn::RMISS}},
      {"mid at the low end", 0, 0, 4, 5, {0, 1, 2, 3, 4}},
      {"mid at the high end", 0, 4, 4, 5, {0, 1, 2, 3, 4}},
      {"mid within 1e-4 of the span", 0, 3.9997, 4, 3, {0, 2, 4}},
      {"two runs", 0, 2, 8, 5, {0, 1, 2, 5, 8}},
      {"two runs of an even count", 0, 3, 7, 4, {0, 3, 5, 7}},
      {"one point", 1, 2, 3, 1, {1}},
      {"two points", 1, 2, 3, 2, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from -1, which no row expects, so an entry left unwritten shows up.
    std::vector<double> x(c.x.size(), -1), y(c.x.size(), -1);
    kn::LOADGRID(c.lo, c.mid, c.hi, 10.0, 0.0, 2.0, c.count, x.data(), y.data());
    for (std::size_t k = 0; k < x.size(); ++k) EXPECT_DOUBLE_EQ(x[k], c.x[k]) << k;
    if (c.lo == c.hi) {
      for (double v : y) EXPECT_EQ(v, kn::RMISS);
    }
  }
}

TEST(LoadGrid, TwentyOnePointsSplitElevenAndTenEndingAtHi) {
  std::vector<double> x(21), y(21);
  kn::LOADGRID(1.0, 2.0, 7.0, 5.0, 0.5, 0.99999, 21, x.data(), y.data());
  for (int k = 0; k <= 10; ++k) EXPECT_DOUBLE_EQ(x[k], 1.0 + 0.1 * k) << k;
  for (int k = 11; k < 21; ++k) EXPECT_DOUBLE_EQ(x[k], 2.0 + 0.5 * (k - 10)) << k;
  EXPECT_EQ(x[10], 2.0);
  EXPECT_EQ(x[20], 7.0);
  // y = min(a - b x, c a): the line below the cap everywhere here.
  for (int k = 0; k < 21; ++k) EXPECT_DOUBLE_EQ(y[k], 5.0 - 0.5 * x[k]) << k;
}

TEST(LoadGrid, TheCapHoldsWhereTheLineRisesAboveIt) {
  std::vector<double> x(3), y(3);
  kn::LOADGRID(-2.0, -2.0, 2.0, 4.0, 1.0, 0.99999, 3, x.data(), y.data());
  EXPECT_DOUBLE_EQ(y[0], 0.99999 * 4.0);  // 4 + 2 capped
  EXPECT_DOUBLE_EQ(y[1], 0.99999 * 4.0);  // 4 capped
  EXPECT_DOUBLE_EQ(y[2], 2.0);
}

TEST(LoadGrid, TwinMatches) {
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        std::vector<R> x(7), y(7);
        kn::LOADGRID(in[0], in[1], in[2], in[3], in[4], 0.99999, 7, x.data(), y.data());
        // One result vector: the seven x first, then the seven y.
        std::vector<R> out(x);
        out.insert(out.end(), y.begin(), y.end());
        return out;
      },
      {{0.1, 0.5, 3.0, 2.0, 0.4}, {0.0, 0.0, 2.0, 1.5, 1.0}});
}
