// Valve-tray shared correlations: capacity factor, downcomer design velocity, dry pressure drop
// and the valve-tray diameter sizing.
#include "trays/valve_shared.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "support/twin_check.h"
#include "trays/circle_geometry.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using namespace kolm::trays;

TEST(CapacityFactor, FitsAndLowDensityCap) {
  const auto fit = [](double rv, double ts) {
    return (-688.266 / (ts * ts) - 16.0006 - 0.210573 * ts + 189.264 / ts) * rv / 1000 +
           (0.00674028 * ts + 5.73775 - 31.794 / ts) / 10;
  };
  double caf = 0.0;
  GLCAF(0.5, 24.0, 0.9, caf);  // dense vapour: the 0.65 - 0.05 rho line or the fit
  EXPECT_DOUBLE_EQ(caf, 0.9 * std::fmin(0.65 - 0.025, fit(0.5, 24.0)));
  GLCAF(0.01, 24.0, 1.0, caf);  // light vapour: capped by TS^0.65 rho^(1/6) / 12
  EXPECT_DOUBLE_EQ(caf, std::fmin(fit(0.01, 24.0), std::pow(24.0, 0.65) * std::pow(0.01, 1.0 / 6) / 12));
  EXPECT_LT(caf, fit(0.01, 24.0));
}

TEST(DowncomerDesignVelocity, KindsAndDensityFloor) {
  const auto velocity = [](std::int64_t type, std::int64_t kind, double rl, double rv) {
    const std::int64_t irec[2] = {type, kind};
    const double rrec[4] = {rl, rv, 1.0, 0.6096};
    double out[2] = {0.0, 0.0};
    DCDESVEL(irec, rrec, out);
    return std::vector<double>{out[0], out[1]};
  };
  const double to_ms = 1.0 / 15850.22804 / 0.09290304;
  // Kind 1 with a density difference below 5 % of the liquid uses 5 % of the liquid.
  const double floor = 0.05 * 0.062428 * 700.0;
  EXPECT_DOUBLE_EQ(velocity(3, 9, 700.0, 690.0)[0], std::fmin(41 * std::sqrt(floor), 7.5 * std::sqrt(24.0 * floor)) * to_ms);
  EXPECT_EQ(velocity(3, 9, 700.0, 690.0)[1], RMISS);
  // Kind 1 at the 250 gpm/ft2 cap.
  EXPECT_DOUBLE_EQ(velocity(1, 1, 3000.0, 1.0)[0], 250.0 * to_ms);
  // Tray types 4 and 5 ignore the kind cell; other types take it.
  EXPECT_EQ(velocity(4, 3, 800.0, 3.0), velocity(2, 2, 800.0, 3.0));
  EXPECT_EQ(velocity(5, 1, 800.0, 3.0), velocity(1, 3, 800.0, 3.0));
  const double drho = 0.062428 * 800.0 - 0.062428 * 3.0;
  EXPECT_DOUBLE_EQ(velocity(5, 0, 800.0, 3.0)[1], 102.26 * std::exp(-0.23872 * drho) + 4.0);
  // No correlation for another kind: both cells missing.
  EXPECT_EQ(velocity(2, 7, 800.0, 3.0), (std::vector<double>{RMISS, RMISS}));
}

TEST(ValveDryPressureDrop, GroupsAndLoadThreshold) {
  const auto drop = [](std::int64_t code, double vmass) {
    double dp = 0.0;
    VLVDRYDP<double>(code, vmass, 2.0, 800.0, 7850.0, 0.0015, 0.012, 0.003, 100, dp);
    return dp;
  };
  const double per_valve = 35.314667 * 60.0 / 100 * std::sqrt(0.062428 * 2.0 / 0.0735) / 2.0;  // x per kg/s
  const double below = 4.999 / per_valve;
  const double stat = [](double d) { return d * 7850.0 * 0.0015 * 998.0 / 800.0 * 25.4; }(0.07749203153833249);
  EXPECT_DOUBLE_EQ(drop(1, below), stat);           // below 5 CFM per valve: the static term alone
  EXPECT_DOUBLE_EQ(drop(16, below), stat);          // 16 reduces to 6: group 1
  EXPECT_GT(drop(1, 20.0 / per_valve), stat * 1.01);  // the load term from 5 on
  const double x = 8.0;
  EXPECT_DOUBLE_EQ(drop(13, x / per_valve), 0.0019706 * std::pow(x, 1.8928) * 998.0 / 800.0 * 25.4);
  EXPECT_EQ(drop(14, below), drop(4, below));
  EXPECT_NE(drop(4, below), drop(1, below));
}

TEST(ValveDryPressureDrop, LoadTermValuesKeptBitForBit) {
  // The dry drop of every fit group at the valve tests' fixtures, to the bit: the load-term
  // exponent comes from valve_load_term_slope, which the detailed model's load term shares, and
  // leaves these values as they are.
  struct Case {
    std::int64_t code;
    double vmass, rhov, rhol, weight, thick, leg, deck;
    std::int64_t nvalves;
    double dp;
  };
  const Case cases[] = {
      {1, 5.0, 3.0, 750.0, 7849.0, 0.0015, 0.0105, 0.0026, 200, 0x1.7211373a0db3bp+5},
      {14, 5.0, 3.0, 750.0, 7849.0, 0.0015, 0.0105, 0.0026, 200, 0x1.329c50c35d0afp+5},
      {2, 5.0, 3.0, 750.0, 7849.0, 0.0015, 0.0105, 0.0026, 200, 0x1.6b1d4c7d4eca9p+5},
      {5, 5.0, 3.0, 750.0, 7849.0, 0.0015, 0.0105, 0.0026, 200, 0x1.a2af8c38afd36p+4},
      {13, 5.0, 3.0, 750.0, 7849.0, 0.0015, 0.0105, 0.0026, 200, 0x1.27f2074de46abp+5},
      {1, 2.1, 2.0, 800.0, 7850.0, 0.0015, 0.012, 0.003, 100, 0x1.51794bc42197dp+5},
      {2, 4.5, 4.0, 720.0, 7850.0, 0.0015, 0.012, 0.003, 90, 0x1.be87d20df3a5fp+6},
      {2, 2.5, 12.0, 980.0, 7850.0, 0.002, 0.011, 0.002, 90, 0x1.d4a23b28a31bcp+4},
  };
  for (const Case& c : cases) {
    double dp = 0.0;
    VLVDRYDP<double>(c.code, c.vmass, c.rhov, c.rhol, c.weight, c.thick, c.leg, c.deck, c.nvalves, dp);
    EXPECT_EQ(dp, c.dp) << "code " << c.code << ", vapour " << c.vmass;
  }
}

TEST(ValveSharedTwins, MatchDifferences) {
  using kolm::testing::expect_twin_matches;
  expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R caf, dp1, dp3;
        GLCAF<R>(in[0], in[1], in[2], caf);
        const std::int64_t k1[2] = {3, 0}, k2[2] = {4, 0}, k3[2] = {5, 0};
        const R rrec[4] = {in[3], in[4], in[2], in[5]};
        R v1[2], v2[2], v3[2];
        DCDESVEL<R>(k1, rrec, v1);
        DCDESVEL<R>(k2, rrec, v2);
        DCDESVEL<R>(k3, rrec, v3);
        VLVDRYDP<R>(2, in[6], in[4], in[3], 7850.0, in[7], in[8], in[9], 90, dp1);
        VLVDRYDP<R>(3, in[6], in[4], in[3], 7850.0, in[7], in[8], in[9], 90, dp3);
        const R rec[5] = {in[6], in[3], in[0], in[2], in[1]};
        return std::vector<R>{caf, v1[0], v2[0], v2[1], v3[0], v3[1], dp1, dp3, VLVDIARES<R>(in[5], rec)};
      },
      {{0.12, 24.0, 0.95, 720.0, 4.0, 0.61, 4.5, 0.0015, 0.012, 0.003},
       {0.9, 18.0, 0.8, 980.0, 12.0, 0.45, 2.5, 0.002, 0.011, 0.002}});
}

// form_extremum forms the operand chosen by value alone: the same value and derivative as
// kmax / kmin, also on a tie (half of each derivative); an operand that is not a number gives
// not a number, where kmax and kmin take the other operand.
TEST(FormExtremum, AgreesWithKmaxAndKmin) {
  const kolm::testing::ActiveDirections dirs(2);
  const double nan = std::nan("");
  // a = 2 x, b = y + z with x, y, z carrying derivatives (1, 0), (0, 1), (3, -1).
  for (const auto& [x, y, z] : std::vector<std::array<double, 3>>{
           {2.0, 1.0, 1.0}, {1.0, 3.0, 0.5}, {1.5, 2.0, 1.0}, {nan, 1.0, 1.0}, {1.0, nan, 1.0}}) {
    Dual dx(x), dy(y), dz(z);
    dx.d[0] = 1.0, dx.d[1] = 0.0, dy.d[0] = 0.0, dy.d[1] = 1.0, dz.d[0] = 3.0, dz.d[1] = -1.0;
    const Dual larger = kolm::numeric::kmax(dx * 2.0, dy + dz), smaller = kolm::numeric::kmin(dx * 2.0, dy + dz);
    Dual formed_larger, formed_smaller;
    form_extremum<true>(dx * 2.0, dy + dz, [&](auto&& e) { formed_larger = std::forward<decltype(e)>(e); });
    form_extremum<false>(dx * 2.0, dy + dz, [&](auto&& e) { formed_smaller = std::forward<decltype(e)>(e); });
    const auto same = [](double p, double q) { return (std::isnan(p) && std::isnan(q)) || p == q; };
    // An operand that is not a number gives no extremum (kmax and kmin take the other one).
    if (std::isnan(x) || std::isnan(y)) {
      EXPECT_TRUE(std::isnan(formed_larger.v) && std::isnan(formed_smaller.v));
      EXPECT_TRUE(std::isnan(extremum_of<true, double>(2.0 * x, y + z)));
      continue;
    }
    for (const auto& [formed, expected] : {std::pair{&formed_larger, &larger}, std::pair{&formed_smaller, &smaller}}) {
      EXPECT_TRUE(same(formed->v, expected->v)) << x << " " << y << " " << z;
      for (int k = 0; k < 2; ++k) EXPECT_TRUE(same(formed->d[k], expected->d[k])) << x << " " << y << " " << z;
    }
    EXPECT_TRUE(same(extremum_of<true, double>(2.0 * x, y + z), kolm::numeric::kmax(2.0 * x, y + z)));
  }
}

// The sizing of a valve tray at one stage.
struct Stage {
  double ql = 0.02, qv = 3.0, rhol = 700.0, rhov = 12.0, sf = 1.0, ff = 0.8, ts = 0.6096;
  ValveDiameter<double> run(std::int64_t npass, double dcmin, std::int64_t& status) const {
    ValveDiameter<double> out;
    out.weirl = out.adc = out.aact = -1.0;
    VLVDIASZ<double>(0.0, 0.0, ql, qv, rhol, rhov, sf, ff, ts, npass, dcmin, out, status);
    return out;
  }
};

TEST(ValveDiameter, AreasBalanceForEveryPassCount) {
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    SCOPED_TRACE(npass);
    std::int64_t status = 11;
    const Stage s;
    const ValveDiameter<double> r = s.run(npass, 0.0, status);
    EXPECT_EQ(status, 11);
    const double col = 0.7853981633974483 * r.diam * r.diam;
    EXPECT_NEAR(2 * npass * r.adc + npass * r.aact, col, 1e-6 * col);
    // Downcomer area per pass = liquid per pass / design velocity.
    EXPECT_NEAR(r.adc, s.ql / npass / r.vdc, 1e-7 * r.adc);
    // Side downcomer: a segment of area adc whose chord is the weir length.
    double w = 0.0;
    std::int64_t st = 0;
    KOLM_WEIRL(r.diam, r.adc, w, st);
    EXPECT_NEAR(r.weirl, w, 1e-4);
    EXPECT_GT(r.fpath, 0.0);
    EXPECT_NEAR(r.vload, s.qv * std::sqrt(12.0 / (700.0 - 12.0)), 1e-12);
  }
}

TEST(ValveDiameter, MinimumDowncomerShareAndDensityStatus) {
  std::int64_t status = 0;
  const Stage s;
  const ValveDiameter<double> free = s.run(2, 0.0, status);
  const double share = 2 * free.adc / (0.7853981633974483 * free.diam * free.diam);
  const ValveDiameter<double> same = s.run(2, share * 0.5, status);  // below the computed share: unchanged
  EXPECT_EQ(same.diam, free.diam);
  const ValveDiameter<double> raised = s.run(2, share * 1.5, status);
  EXPECT_GE(2 * raised.adc / (0.7853981633974483 * raised.diam * raised.diam), share * 1.5 - 1e-7);
  EXPECT_GT(raised.diam, free.diam);

  struct Case {
    double rhov_lb, rhol_lb;
    std::int64_t status;
  };
  for (const Case& c : {Case{6.0, 30.0, -2}, Case{6.0, 40.0, -1}, Case{5.0, 30.0, 9}}) {
    Stage t;
    t.rhov = c.rhov_lb * 16.018463;
    t.rhol = c.rhol_lb * 16.018463;
    std::int64_t st = 9;
    t.run(1, 0.0, st);
    EXPECT_EQ(st, c.status) << c.rhov_lb << " " << c.rhol_lb;
  }
}

TEST(ValveDiameter, VanishingLiquidTakesTheMinimumShare) {
  // Downcomers of 1e-100 of an ordinary liquid flow lie over 300 doublings below a minimum share of
  // 10 %: they take it at once, as those of 1e-12 reach it by doubling (no iteration out of steps).
  Stage s;
  s.ql = 0.02 * 1e-12;
  std::int64_t status = 0;
  const ValveDiameter<double> small = s.run(2, 0.1, status);
  for (const double x : {1e-100, 1e-300}) {
    s.ql = 0.02 * x;
    const ValveDiameter<double> r = s.run(2, 0.1, status);
    EXPECT_EQ(status, 0) << x;
    EXPECT_NEAR(r.diam, small.diam, 1e-7 * small.diam) << x;  // (the iteration stops within 1e-8 m)
    EXPECT_NEAR(2 * r.adc / (0.7853981633974483 * r.diam * r.diam), 0.1, 1e-7) << x;
  }
}

TEST(ValveDiameter, OutOfStepsReturnsTheLastIterateInSIUnits) {
  // A minimum downcomer share above one half can never be met: the enlargement runs out of steps.
  std::int64_t status = 0;
  const Stage s;
  const ValveDiameter<double> ok = s.run(1, 0.0, status);
  const ValveDiameter<double> r = s.run(1, 0.6, status);
  EXPECT_EQ(status, -3);
  EXPECT_EQ(r.vdc, ok.vdc);  // converted to m/s like a converged call
  EXPECT_EQ(r.vload, ok.vload);
  EXPECT_GT(r.diam, ok.diam);
  EXPECT_TRUE(std::isfinite(r.weirl) && r.weirl > 0.0);
  EXPECT_GT(r.adc, ok.adc);
  EXPECT_GT(r.aact, 0.0);
}

TEST(ValveDiameter, TwinMatchesDifferences) {
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    SCOPED_TRACE(npass);
    kolm::testing::expect_twin_matches(
        [npass](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          ValveDiameter<R> r;
          std::int64_t status = 0;
          VLVDIASZ<R>(R(0.0), R(0.0), in[0], in[1], in[2], in[3], in[4], in[5], in[6], npass, 0.0, r, status);
          return std::vector<R>{r.diam, r.weirl, r.fpath, r.adc, r.aact, r.vdc, r.vload, r.caf};
        },
        {{0.02, 3.0, 700.0, 12.0, 1.0, 0.8, 0.6096}, {0.05, 6.0, 850.0, 4.0, 0.9, 0.75, 0.4572}});
  }
}

}  // namespace
