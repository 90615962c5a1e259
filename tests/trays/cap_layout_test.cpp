// Bubble-cap counts of a tray layout.
#include "trays/cap_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "kolm/tray_geometry.h"
#include "numeric/real.h"
#include "trays/circle_geometry.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using namespace kolm::trays;
using Reals = std::array<double, 4>;
using Ints = std::array<std::int64_t, 4>;

struct Layout {
  std::int64_t npass = 1;
  double diam = 2.0, tspace = 0.6, capd = RMISS, capspc = RMISS, x = RMISS;
  Ints ncapin = {IMISS, IMISS, IMISS, IMISS}, nrows = {IMISS, IMISS, IMISS, IMISS}, ncaps{}, iedge = {1, 1, 1, 1};
  Reals strh = {RMISS, RMISS, RMISS, RMISS}, top = {0.3, 0.25, 0.25, 0.25}, bot = {0.3, 0.25, 0.25, 0.25};
  Reals clr = {0.04, 0.04, 0.04, 0.04}, hw = {0.05, 0.05, 0.05, 0.05};
  void run() {
    KOLM_NUMBEROFCAPS(&npass, &diam, ncapin.data(), nrows.data(), strh.data(), top.data(), bot.data(), clr.data(),
                      hw.data(), &tspace, &capd, &capspc, &x, ncaps.data(), iedge.data());
  }
};

TEST(CapLayout, OnePassCountsAgainstTheRowRule) {
  Layout t;
  t.run();
  EXPECT_EQ(t.capd, 0.1016);  // column above 1.2192 m
  EXPECT_DOUBLE_EQ(t.capspc, 0.0254);
  // One pass: flow path 2000 - 300 - 300 mm from the inlet edge at 300 mm.
  std::int64_t rows = 0, caps = 0;
  CAPROWS(4, 2000.0, 1400.0, 0.1016, 25.4, 300.0, rows, caps);
  EXPECT_EQ(t.nrows[0], rows);
  EXPECT_EQ(t.ncaps[0], caps);
  EXPECT_EQ(rows, static_cast<std::int64_t>((1400.0 - 101.6) / (0.8660254037844386 * 127.0)) + 1);
  // Count by hand: rows from the far edge toward the inlet, each chord less a cap over the pitch.
  std::int64_t expect = 0;
  for (std::int64_t r = 1; r <= rows; ++r) {
    const double xr = 300.0 + 1400.0 - static_cast<double>(r - 1) * 0.8660254037844386 * 127.0;
    expect += static_cast<std::int64_t>((CHORDL2(2000.0, xr) - 101.6) / 127.0);
  }
  EXPECT_EQ(caps, expect);
  EXPECT_GT(caps, 100);
}

TEST(CapLayout, GivenCountsAndModes) {
  Layout t;
  t.npass = 2;
  t.ncapin = {77, IMISS, IMISS, IMISS};
  t.nrows = {5, 6, IMISS, IMISS};
  t.run();
  EXPECT_EQ(t.ncaps[0], 77);  // count and rows given: unchanged
  EXPECT_EQ(t.nrows[1], 6);   // rows given: counted over six rows
  EXPECT_GT(t.ncaps[1], 0);
  EXPECT_EQ(t.ncaps[2], 0);   // beyond the passes: the missing count becomes 0

  Layout four;
  four.npass = 4;
  four.diam = 6.0;
  four.top = {0.5, 0.45, 0.45, 0.0};
  four.bot = {0.5, 0.45, 0.45, 0.0};
  four.run();
  for (int k = 0; k < 4; ++k) EXPECT_GT(four.ncaps[k], 0) << k;
}

TEST(CapLayout, DegeneratePitchDoesNotOverflowOrHang) {
  // Zero cap diameter and spacing: no pitch, no rows laid out, the row count saturates.
  std::int64_t rows = IMISS, caps = -1;
  CAPROWS(4, 2000.0, 1400.0, 0.0, 0.0, 300.0, rows, caps);
  EXPECT_EQ(rows, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(caps, 0);
  // A non-number flow path converts to no rows beyond the first.
  CAPROWS(4, 2000.0, std::nan(""), 0.1, 25.4, 300.0, rows, caps);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(caps, 0);
}

}  // namespace
