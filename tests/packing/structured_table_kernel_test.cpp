// Table kernel of corrugated-sheet packings (SPFAMTBK).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstdint>
#include <vector>

#include "numeric/real.h"
#include "packing/structured_packing.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using kolm::packing::SPFAMTBK;

struct Tbk {
  std::int64_t mode = 3, row = 4;
  double rhov = 3, rhol = 800, wv = 10800, wl = 14400, sigma = 20, visl = 0.3, sheet = 0.1;
  double dseg = 1.5, fop = -1, fload = -1, lload = -1, fr = 80, loadpct = -1, drop = -1;
  std::int64_t status = 77;

  Tbk& run() {
    kolm::packing::TableKernelResult<double> r{dseg, fr, fop, fload, lload, loadpct, drop, status};
    SPFAMTBK<double>({rhov, rhol, wv, wl, sigma, visl}, mode, row, sheet, r);
    dseg = r.dseg, fr = r.fr, fop = r.fop, fload = r.fload, lload = r.lload, loadpct = r.loadpct, drop = r.drop;
    status = r.status;
    return *this;
  }
  double fmax() const { return fop / fr * 100.0; }  // flooding F-factor (no wall factor in play)
};

TEST(StructuredTableKernel, SurfaceTensionFactor) {
  const double ref = Tbk().run().fr;
  for (const double sigma : {5.0, 27.0, 40.0, 2.0}) {
    Tbk t;
    t.sigma = sigma;
    t.run();
    const double fs = sigma <= 5 ? 0.807 * std::pow(sigma, 0.133) : 0.827 * std::pow(sigma, 0.056);
    EXPECT_NEAR(t.fr, ref / (fs * fs), 1e-12 * t.fr) << sigma;
  }
  // A surface tension without value compares as the marker, above every band: nothing is formed
  // from the middle band's factor 1 (the percent of flood of 20 mN/m).
  Tbk none;
  none.sigma = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(none.run().fr));
}

TEST(StructuredTableKernel, RowsEightToThirteenIgnoreTheSheetInTheDrop) {
  for (std::int64_t row = 1; row <= 13; ++row) {
    Tbk t;
    t.row = row;
    t.sheet = 0.5;
    t.dseg = 3.0;  // well below half of flooding
    t.run();
    const double table_i[13] = {-38.8, -30.0, -31.9, -18.0, -21.2, -12.3, -14.9, -6.2, -15.5, -15.5, 5.5, -1.7, -26.5};
    const double unit_k = std::pow(10.0, (67.5 * std::log10(t.fop) + table_i[row - 1]) / 37.5);
    if (row >= 8) {
      EXPECT_NEAR(t.drop, unit_k, 1e-12 * unit_k) << row;
    } else {
      EXPECT_GT(std::fabs(t.drop / unit_k - 1), 1e-3) << row;
    }
  }
}

TEST(StructuredTableKernel, ModeTwoAtOneMetreOrMoreEqualsModeThree) {
  for (const double d : {1.0, 1.5}) {
    Tbk a, b;
    a.mode = 2;
    a.dseg = b.dseg = d;
    a.run();
    b.run();
    EXPECT_EQ(a.fr, b.fr);
    EXPECT_EQ(a.fop, b.fop);
    EXPECT_EQ(a.lload, b.lload);
    EXPECT_EQ(a.drop, b.drop);
    EXPECT_EQ(a.fload, b.fload);
    EXPECT_EQ(a.loadpct, b.loadpct);
  }
  Tbk a, b;
  a.mode = 2;
  a.dseg = b.dseg = 0.6;
  a.run();
  b.run();
  EXPECT_GT(a.fr, b.fr);  // the wall factor lowers the capacity of a small column
}

TEST(StructuredTableKernel, SizingWithoutIteration) {
  const Tbk rating = Tbk().run();
  Tbk s;
  s.mode = 1;
  s.fr = 70;
  s.run();
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.fr, 70);
  const double fd = rating.fmax() * 70 / 100;
  EXPECT_NEAR(s.fop, fd, 1e-12 * fd);
  EXPECT_NEAR(s.dseg, std::sqrt(4 * (s.wv / (3600 * std::sqrt(3.0) * fd)) / 3.141592654), 1e-12);
  EXPECT_GE(s.dseg, 1.0);
  // A rating at the sized diameter gives the design percentage back.
  Tbk r;
  r.dseg = s.dseg;
  r.run();
  EXPECT_NEAR(r.fr, 70, 1e-9);
}

TEST(StructuredTableKernel, SizingThroughTheWallFactor) {
  Tbk s;
  s.mode = 1;
  s.wv = 300;
  s.wl = 400;
  s.fr = 70;
  s.run();
  ASSERT_EQ(s.status, 0);
  ASSERT_LT(s.dseg, 1.0);
  Tbk r;
  r.mode = 2;
  r.wv = 300;
  r.wl = 400;
  r.dseg = s.dseg;
  r.run();
  EXPECT_NEAR(r.fr, 70, 1e-3);
}

TEST(StructuredTableKernel, FailedSizingKeepsFirstDiameter) {
  Tbk s;
  s.mode = 1;
  s.wv = 0.5;
  s.wl = 0.5;
  s.fr = 70;
  s.run();
  EXPECT_EQ(s.status, 1);
  const Tbk rating = [] {
    Tbk t;
    t.wl = t.wv;
    return t.run();
  }();
  const double fd = rating.fmax() * 70 / 100;
  const double a0 = 0.5 / (3600 * std::sqrt(3.0) * fd);
  EXPECT_NEAR(s.dseg, std::sqrt(4 * a0 / 3.141592654), 1e-12 * s.dseg);
  EXPECT_NEAR(s.lload, 1.0 * 0.5 / (800 * a0), 1e-9 * s.lload);
}

TEST(StructuredTableKernel, DropLimitsAndFlooding) {
  Tbk big;
  big.dseg = 0.2;  // far above flooding
  big.run();
  EXPECT_EQ(big.drop, 1e5);
  Tbk flood;
  flood.mode = 1;
  flood.fr = 100;
  flood.run();
  EXPECT_NEAR(flood.drop, 12.0, 1e-9);
  // Both laws meet at half of flooding.
  Tbk below, at;
  below.mode = at.mode = 1;
  at.fr = 50;
  below.fr = 50 * (1 - 1e-12);
  below.run();
  at.run();
  EXPECT_NEAR(below.drop, at.drop, 1e-9 * at.drop);
  // The loading point: the drop there is 3 mbar/m.
  Tbk lp;
  lp.mode = 1;
  lp.fr = Tbk().run().loadpct;
  lp.run();
  EXPECT_NEAR(lp.drop, 3.0, 1e-6);
}

TEST(StructuredTableKernel, RowsOutsideTheTableAreRefused) {
  for (const std::int64_t row : {0, 14, 21, -3}) {
    Tbk r;
    r.row = row;
    r.run();
    EXPECT_EQ(r.status, 1);
    for (const double v : {r.fr, r.fop, r.fload, r.lload, r.loadpct, r.drop}) EXPECT_EQ(v, RMISS);
    Tbk s = r;
    s.mode = 1;
    s.fr = 80;
    s.run();
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.dseg, 0.0);
    EXPECT_EQ(s.fr, 80);
  }
}

// Twin: inputs rhov, rhol, wv, wl, sigma, dseg, fr.
template <std::int64_t Mode, std::int64_t Row>
auto tbk_twin() {
  return [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    kolm::packing::TableKernelResult<R> r{in[5], in[6], R(0.0), 0.0, R(0.0), 0.0, R(0.0), 0};
    SPFAMTBK<R>({in[0], in[1], in[2], in[3], in[4], R(0.3)}, Mode, Row, 0.1, r);
    // The loading point (fload, loadpct) is a value only: it stays out of the derivative comparison.
    return std::vector<R>{r.dseg, r.fop, r.lload, r.fr, r.drop, R(double(r.status))};
  };
}

std::vector<std::vector<double>> tbk_points() {
  return {{3, 800, 10800, 14400, 20, 1.5, 70},   // rating below half of flooding; sizing from D0 >= 1
          {3, 800, 10800, 14400, 3, 1.1, 40},    // rating above half of flooding; sigma below 5
          {3, 800, 300, 400, 30, 0.6, 60},       // wall factor; sizing through its passes
          {1, 1000, 5000, 90000, 40, 0.8, 90}};
}

TEST(StructuredTableKernel, TwinMatches) {
  using kolm::testing::expect_twin_matches;
  expect_twin_matches(tbk_twin<1, 4>(), tbk_points());
  expect_twin_matches(tbk_twin<2, 4>(), tbk_points());
  expect_twin_matches(tbk_twin<3, 4>(), tbk_points());
  expect_twin_matches(tbk_twin<2, 11>(), tbk_points());
  expect_twin_matches(tbk_twin<1, 9>(), tbk_points());
}

TEST(StructuredTableKernel, TwinLoadingPointAndFailedSizing) {
  const kolm::testing::ActiveDirections scope(1);
  Dual wv(0.5), wl(0.5);
  wv.d[0] = 1.0;
  const Dual rhov(3), rhol(800), sigma(20), visl(0.3);
  kolm::packing::TableKernelResult<Dual> r{Dual(0.0), Dual(70.0), Dual(), 0.0, Dual(), 0.0, Dual(), 0};
  SPFAMTBK<Dual>({rhov, rhol, wv, wl, sigma, visl}, 1, 4, 0.1, r);
  const Dual& dseg = r.dseg;
  ASSERT_EQ(r.status, 1);
  // D takes the derivative of the first diameter: D0 ~ sqrt(WV) at fixed L/V... here only WV moves.
  const double h = 1e-6;
  auto at = [&](double v) {
    kolm::packing::TableKernelResult<double> q{0.0, 70.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0};
    SPFAMTBK<double>({3, 800, v, 0.5, 20, 0.3}, 1, 4, 0.1, q);
    return q.dseg;
  };
  EXPECT_NEAR(dseg.d[0], (at(0.5 + h) - at(0.5 - h)) / (2 * h), 1e-5 * std::fabs(dseg.d[0]) + 1e-9);
}

}  // namespace
