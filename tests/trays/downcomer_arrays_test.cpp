// Packing of side, centre and off-centre downcomer values into per-pass arrays.
#include "trays/downcomer_arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kolm/tray_geometry.h"
#include "kolm/platform.h"
#include "numeric/real.h"
#include "support/history_capture.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using namespace kolm::trays;
using Reals = std::array<double, 4>;
using Ints = std::array<std::int64_t, 4>;

TEST(DowncomerArrays, GroupsByPassCount) {
  struct Case {
    std::int64_t npass;
    double off;
    Reals pair, spread;
    double centre_after, off_after;  // the caller's variables after the pair group
  };
  const double side = 1.0, centre = 2.0;
  const Case cases[] = {
      // Three passes: the off-centre value goes to cell 2, exchanging the caller's variables.
      {3, 3.0, {1.0, 3.0, 2.0, -9.0}, {1.0, 3.0, 3.0, 3.0}, 3.0, 2.0},
      {3, RMISS, {1.0, 2.0, RMISS, -9.0}, {1.0, 2.0, 2.0, 2.0}, 2.0, RMISS},
      {4, 3.0, {1.0, 2.0, 3.0, -9.0}, {1.0, 2.0, 3.0, 3.0}, 2.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npass);
    Reals pair = {-9.0, -9.0, -9.0, -9.0}, spread{};
    double pc = centre, po = c.off, sc = centre, so = c.off;
    dc_pair_group(c.npass, side, pc, po, pair.data());
    dc_spread_group(c.npass, side, sc, so, spread.data());
    EXPECT_EQ(pair, c.pair);
    EXPECT_EQ(spread, c.spread);
    EXPECT_EQ(pc, c.centre_after);
    EXPECT_EQ(po, c.off_after);
  }
  Reals e{};
  dc_pass_group(1.0, 2.0, 3.0, RMISS, e.data());
  EXPECT_EQ(e, (Reals{1.0, 2.0, 3.0, 3.0}));
  // A value that is not a number compares as the marker: a missing off-centre value is the
  // centre's, a missing fourth cell the third's.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Reals spread{};
  double sc = centre, so = nan;
  dc_spread_group(3, side, sc, so, spread.data());
  EXPECT_EQ(spread, (Reals{1.0, 2.0, 2.0, 2.0}));
  dc_pass_group(1.0, 2.0, 3.0, nan, e.data());
  EXPECT_EQ(e, (Reals{1.0, 2.0, 3.0, 3.0}));
}

// One call of the exported packing: two passes, the groups' values and four block indexes over
// an exchange array on the heap of exactly its cells (so that a read outside it is caught).
struct ExportedPacking {
  std::int64_t nstages = 2, npass = 2;
  double a[3] = {0.3, 0.4, RMISS}, b[3] = {0.3, 0.4, RMISS}, c[3] = {0.05, 0.06, RMISS}, d[3] = {0.05, 0.06, RMISS};
  double e1 = 1.0, e2 = 2.0, e3 = 3.0, e4 = RMISS;
  Reals ao{}, bo{}, co{}, dout{}, eo{};
  std::int64_t k[4] = {1, 1, 1, 1};
  Ints i1{}, i2{}, i3{}, i4{};
  std::vector<std::int64_t> iexch = std::vector<std::int64_t>(20, 0);
  void run() {
    ::KOLM_SETDOWNCOMERARRAYS(&nstages, &npass, nullptr, nullptr, &a[0], &a[1], &a[2], ao.data(), nullptr, nullptr,
                              &b[0], &b[1], &b[2], bo.data(), nullptr, &c[0], &c[1], &c[2], co.data(), nullptr, &d[0],
                              &d[1], &d[2], dout.data(), &e1, &e2, &e3, &e4, eo.data(), &k[0], i1.data(), &k[1],
                              i2.data(), &k[2], i3.data(), &k[3], i4.data(), nullptr, iexch.data());
  }
};

TEST(DowncomerArrays, ExportedPackingCopiesIntegerBlocksOfAtMostFourCells) {
  ExportedPacking p;
  // Exchange array (1-based): the block of index k has its length at k + 2N - 2 = k + 2 and its
  // cells from k + 3 on. Index 1: length 2 (cells 7, 8); index 6: length 9, clamped to 4.
  p.iexch[2] = 2;
  p.iexch[3] = 7;
  p.iexch[4] = 8;
  p.iexch[7] = 9;
  for (int j = 0; j < 9; ++j) p.iexch[8 + j] = 100 + j;
  p.k[1] = 6;
  p.k[2] = -1;
  p.iexch[0] = -3;  // index -1 reads a negative length: nothing is copied
  p.run();
  EXPECT_EQ(p.ao, (Reals{0.3, 0.4, RMISS, RMISS}));
  EXPECT_EQ(p.co, (Reals{0.05, 0.06, RMISS, RMISS}));
  EXPECT_EQ(p.eo, (Reals{1.0, 2.0, 3.0, 3.0}));
  EXPECT_EQ(p.i1, (Ints{7, 8, 1, 1}));
  EXPECT_EQ(p.i2, (Ints{100, 101, 102, 103}));
  EXPECT_EQ(p.i3, (Ints{IMISS, IMISS, IMISS, IMISS}));
  EXPECT_EQ(p.i4, (Ints{7, 8, IMISS, IMISS}));
}

// An index that, with the stage count, names a block before the exchange array (or beyond any
// array) is refused: one line, nothing written. A stage count of 0 is no fault in itself: index 3
// then names the array's first cell.
TEST(DowncomerArrays, ExportedPackingRefusesABlockOutsideTheExchangeArray) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max(), kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t nstages;
    int which;  // the index k1 .. k4 changed (0 to 3)
    std::int64_t k;
    bool refused;
  };
  const Case cases[] = {
      {2, 0, -2, true},   {2, 0, -1, false}, {1, 1, 0, true},   {1, 1, 1, false},
      {0, 2, 1, true},    {0, 3, 2, true},   {0, 3, 3, false},  {-1, 0, 4, true},
      {kMin, 0, 1, true}, {kMax, 0, 1, true}, {kMax / 4 + 1, 0, 1, true}, {1, 3, kMin, true},
      {1, 2, kMax, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nstages << " k" << c.which + 1 << "=" << c.k);
    ExportedPacking p;
    p.nstages = c.nstages;
    // The other indexes name the first cell (for a stage count out of reach k1 is refused first).
    for (std::int64_t& k : p.k) k = 3 - 2 * std::clamp<std::int64_t>(c.nstages, -100, 100);
    p.k[c.which] = c.k;
    const ExportedPacking before = p;
    kolm::testing::HistoryCapture history;
    p.run();
    if (!c.refused) {
      EXPECT_TRUE(history.lines().empty());
      continue;
    }
    ASSERT_EQ(history.lines().size(), 1u);
    EXPECT_EQ(history.lines()[0].unit, KOLM_REFUSAL_UNIT);
    EXPECT_EQ(history.lines()[0].text.rfind(" KOLM_SETDOWNCOMERARRAYS: the block of k" + std::to_string(c.which + 1) +
                                                " lies outside iexch; nothing done",
                                            0),
              0u);
    EXPECT_EQ(p.ao, before.ao);
    EXPECT_EQ(p.eo, before.eo);
    EXPECT_EQ(p.i1, before.i1);
    EXPECT_EQ(p.i4, before.i4);
    EXPECT_EQ(p.c[1], before.c[1]);
  }
}

TEST(DowncomerArrays, PassInit) {
  Reals r1{}, r2{}, r3{}, r4{}, r5{};
  Ints i1{}, i2{}, i3{}, i4{};
  PASSINIT(r1.data(), r2.data(), r3.data(), r4.data(), r5.data(), i1.data(), i2.data(), i3.data(), i4.data());
  for (const Reals& r : {r1, r2, r3, r4, r5}) EXPECT_EQ(r, (Reals{RMISS, RMISS, RMISS, RMISS}));
  EXPECT_EQ(i1, (Ints{1, 1, 1, 1}));
  EXPECT_EQ(i4, (Ints{IMISS, IMISS, IMISS, IMISS}));
}

}  // namespace
