#include "trays/colwell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/real.h"
#include "trays/flooding_twin_check.h"

namespace {

namespace kt = kolm::trays;

TEST(Colwell, ClearLiquidHeightIsTheRootOfItsResidual) {
  for (double load : {0.5, 2.0, 6.0}) {
    for (double open : {8.0, 14.0}) {
      double work[8] = {}, out[2] = {};
      kt::COLWELL<double>(load, 0.0, 5.0, 0.05, 0.3, 800.0, 3.0, 0.0127, open, work, out);
      const double h = out[1];
      ASSERT_GT(h, 0.0005);
      ASSERT_LT(h, 0.3);
      double res = 0.0, lo = 0.0, hi = 0.0, phi = 0.0;
      kt::COLWRES<double>(h, res, work, phi);
      kt::COLWRES<double>(h - 1e-6, lo, work, phi);
      kt::COLWRES<double>(h + 1e-6, hi, work, phi);
      EXPECT_LE(std::fabs(res), std::fabs(hi - lo)) << load << " " << open;
      EXPECT_GT(phi, 0.0);
      EXPECT_LT(phi, 1.0);
      const double hin = h / 0.0254, din = 0.0127 / 0.0254;
      const double u = 0.5476 * std::sqrt(std::pow(hin, 1.5) * 32.2 / 12.0 / std::sqrt(din)) *
                       std::sqrt(797.0 / 3.0) * (open / 100.0);
      EXPECT_NEAR(out[0], u * 0.3048 * 5.0 * 3.0, 1e-12 * out[0]);
      EXPECT_EQ(work[4], 800.0 * 0.062428);
      EXPECT_EQ(work[7], 0.0127);
    }
  }
}

// The vapour flow takes the root of the density difference itself (the residual floors it at 5 %
// of the liquid density, the velocity does not): below the liquid density the formula, at it 0,
// above it no root and so no vapour flow (1e35, no derivative), while the clear-liquid height is
// the residual's root throughout. The twin gives the same bits; at and above the liquid density
// its vapour flow moves with no input.
TEST(Colwell, VapourFlowAtAndAboveTheLiquidDensity) {
  using kolm::numeric::Dual;
  using kolm::numeric::RMISS;
  struct Case {
    double rhov;
    bool ordinary;  // below the liquid density: the formula
    double flow;    // otherwise the vapour flow itself
  };
  for (const Case& c : {Case{790.0, true, 0.0}, Case{800.0, false, 0.0}, Case{900.0, false, RMISS}}) {
    SCOPED_TRACE(c.rhov);
    double work[8] = {}, out[2] = {};
    kt::COLWELL<double>(2.0, 0.0, 5.0, 0.05, 0.3, 800.0, c.rhov, 0.0127, 12.0, work, out);
    const double h = out[1];
    double res = 0.0, lo = 0.0, hi = 0.0, phi = 0.0;
    kt::COLWRES<double>(h, res, work, phi);
    kt::COLWRES<double>(h - 1e-6, lo, work, phi);
    kt::COLWRES<double>(h + 1e-6, hi, work, phi);
    EXPECT_LE(std::fabs(res), std::fabs(hi - lo));
    if (c.ordinary) {
      const double u = 0.5476 * std::sqrt(std::pow(h / 0.0254, 1.5) * 32.2 / 12.0 / std::sqrt(0.5)) *
                       std::sqrt((800.0 - c.rhov) / c.rhov) * 0.12;
      EXPECT_NEAR(out[0], u * 0.3048 * 5.0 * c.rhov, 1e-12 * out[0]);
    } else {
      EXPECT_EQ(out[0], c.flow);
    }
    // The twin, every input but the extra argument moving.
    const kolm::testing::ActiveDirections directions(8);
    Dual in[8] = {2.0, 5.0, 0.05, 0.3, 800.0, c.rhov, 0.0127, 12.0};
    for (int i = 0; i < 8; ++i) in[i].d[i] = 1.0;
    Dual dwork[8], dout[2];
    kt::COLWELL<Dual>(in[0], Dual(0.0), in[1], in[2], in[3], in[4], in[5], in[6], in[7], dwork, dout);
    EXPECT_TRUE(kolm::testing::same_value(dout[0].v, out[0]));
    EXPECT_TRUE(kolm::testing::same_value(dout[1].v, h));
    if (!c.ordinary) {
      for (int i = 0; i < 8; ++i) EXPECT_EQ(dout[0].d[i], 0.0) << i;
    }
  }
}

TEST(Colwell, VelocityFormResidual) {
  // rec: liquid load, vapour and liquid density, bubbling and hole area, weir height.
  const double rec[6] = {2.0, 4.0, 800.0, 3.0, 0.3, 0.05};
  double res = 0.0, vm = 0.0;
  kt::COLWRES2<double>(0.03, res, rec, vm);
  const double hi = 0.03 / 0.0254, s = std::sqrt(4.0 / 796.0);
  const double u = 0.6665912177455863 * std::sqrt(hi / 0.373) / s * 0.3 / 3.0;
  EXPECT_NEAR(vm, u * 0.3048 * 4.0 * 3.0, 1e-14);
  // Above 95 % of the liquid density the difference is 5 % of the liquid density.
  const double dense[6] = {2.0, 790.0, 800.0, 3.0, 0.3, 0.05};
  kt::COLWRES2<double>(0.03, res, dense, vm);
  EXPECT_NEAR(vm, 0.6665912177455863 * std::sqrt(hi / 0.373) / std::sqrt(790.0 / 40.0) * 0.1 * 0.3048 * 790.0 * 3.0,
              1e-12);
}

TEST(Colwell, GenericCheck) {
  using kolm::testing::expect_twin;
  for (double load : {0.5, 4.0}) {
    expect_twin(
        [](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          R work[8], o[2];
          kt::COLWELL<R>(in[0], R(0.0), in[1], in[2], R(0.3), in[3], in[4], in[5], in[6], work, o);
          out[0] = o[0];
          out[1] = o[1];
          R phi;
          kt::COLWRES<R>(in[7], out[2], work, phi);
          out[3] = phi;
        },
        {load, 5.0, 0.05, 800.0, 3.0, 0.0127, 12.0, 0.04}, 4, 1e-4);
  }
  for (double h : {0.01, 0.06}) {
    expect_twin(
        [](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          const R rec[6] = {in[1], in[2], in[3], in[4], in[5], in[6]};
          kt::COLWRES2<R>(in[0], out[0], rec, out[1]);
        },
        {h, 2.0, 4.0, 800.0, 3.0, 0.3, 0.05}, 2);
  }
}

}  // namespace
