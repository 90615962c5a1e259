// Packing of side, centre and off-centre downcomer values into per-pass arrays.
#include "trays/downcomer_arrays.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "kolm/tray_geometry.h"
#include "numeric/real.h"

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
}

TEST(DowncomerArrays, ExportedPackingCopiesIntegerBlocksOfAtMostFourCells) {
  const std::int64_t nstages = 2, npass = 2;
  double a[3] = {0.3, 0.4, RMISS}, b[3] = {0.3, 0.4, RMISS}, c[3] = {0.05, 0.06, RMISS}, d[3] = {0.05, 0.06, RMISS};
  const double e1 = 1.0, e2 = 2.0, e3 = 3.0, e4 = RMISS;
  Reals ao{}, bo{}, co{}, dout{}, eo{};
  // Exchange array (1-based): the block of index k has its length at k + 2N - 2 = k + 2 and its
  // cells from k + 3 on. Index 1: length 2 (cells 7, 8); index 6: length 9, clamped to 4.
  std::vector<std::int64_t> iexch(20, 0);
  iexch[2] = 2;
  iexch[3] = 7;
  iexch[4] = 8;
  iexch[7] = 9;
  for (int j = 0; j < 9; ++j) iexch[8 + j] = 100 + j;
  const std::int64_t k1 = 1, k2 = 6, k3 = -1, k4 = 1;
  iexch[0] = -3;  // index -1 reads a negative length: nothing is copied
  Ints i1{}, i2{}, i3{}, i4{};
  ::KOLM_SETDOWNCOMERARRAYS(&nstages, &npass, nullptr, nullptr, &a[0], &a[1], &a[2], ao.data(), nullptr, nullptr, &b[0],
                            &b[1], &b[2], bo.data(), nullptr, &c[0], &c[1], &c[2], co.data(), nullptr, &d[0], &d[1],
                            &d[2], dout.data(), &e1, &e2, &e3, &e4, eo.data(), &k1, i1.data(), &k2, i2.data(), &k3,
                            i3.data(), &k4, i4.data(), nullptr, iexch.data());
  EXPECT_EQ(ao, (Reals{0.3, 0.4, RMISS, RMISS}));
  EXPECT_EQ(co, (Reals{0.05, 0.06, RMISS, RMISS}));
  EXPECT_EQ(eo, (Reals{1.0, 2.0, 3.0, 3.0}));
  EXPECT_EQ(i1, (Ints{7, 8, 1, 1}));
  EXPECT_EQ(i2, (Ints{100, 101, 102, 103}));
  EXPECT_EQ(i3, (Ints{IMISS, IMISS, IMISS, IMISS}));
  EXPECT_EQ(i4, (Ints{7, 8, IMISS, IMISS}));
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
