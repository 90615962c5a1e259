// Koch Flexitray trays: flood, pressure drop, downcomers, tray rating and sizing.
#include "trays/flexitray_trays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "support/twin_check.h"
#include "trays/flexitray_fixture.h"
#include "trays/valve_tray_fixture.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using kolm::testing::expect_twin_matches;
using namespace kolm::trays;
namespace kt = kolm::testing;

kolm::channel::ENGCTL quiet_ctl() {
  kolm::channel::ENGCTL e{};
  e.CHARTCODE = 777;
  return e;
}

// ---- Flood, pressure drop, downcomers -----------------------------------------------------------
TEST(FlexitrayFlood, MethodsAndTheVapourToLiquidSwitch) {
  // Flood fraction of a pass by hand: C = capacity factor, L = weir load.
  const double vm = 4.0, lm = 8.0, rv = 3.0, rl = 750.0, sf = 0.9, aa = 1.5, ts = 600.0, lw = 1300.0;
  const double gpm = lm / rl * 264.18 * 60.0, load = gpm / (lw / 304.8);
  const double cap = vm / rv * 35.3147 * std::sqrt(rv / (rl - rv)) / (aa * 10.7639);
  double g, l, flood6, r6, flood7, r7;
  FLXFLOOD<double>(6, vm, lm, rv, rl, sf, aa, ts, lw, g, l, flood6, r6);
  EXPECT_DOUBLE_EQ(flood6, 100.0 * (cap + 0.0021 * load) / ((0.01425 * ts / 25.4 + 0.2095) * sf));
  EXPECT_DOUBLE_EQ(r6, 100.0 / flood6);
  EXPECT_DOUBLE_EQ(l, load);
  double c = 0.0;
  FLXTAB(rv / 16.01846, ts / 25.4, c);
  ASSERT_LE(cap / load, 0.0102);
  FLXFLOOD<double>(7, vm, lm, rv, rl, sf, aa, ts, lw, g, l, flood7, r7);
  EXPECT_DOUBLE_EQ(flood7, 100.0 * (0.001327 * load + cap) / (c * 0.51 * sf));
  EXPECT_NE(flood6, flood7);
  // Little liquid: above 0.0102 the 0.46 form, the liquid no longer counts.
  FLXFLOOD<double>(7, vm, 0.5, rv, rl, sf, aa, ts, lw, g, l, flood7, r7);
  EXPECT_DOUBLE_EQ(flood7, 100.0 * cap / (c * 0.46 * sf));
  // The capacity chart: interpolated, continued from the end segments, curve by density.
  FLXTAB(1.5, 27.0, c);
  EXPECT_DOUBLE_EQ(c, 1.073);
  FLXTAB(1.6, 27.0, c);
  EXPECT_DOUBLE_EQ(c, 1.06);
  FLXTAB(1.0, 10.0, c);
  EXPECT_NEAR(c, 0.65 - 2.0 * 0.1 / 3.0, 1e-15);
  FLXTAB(2.0, 40.0, c);
  EXPECT_NEAR(c, 1.15 + 4.0 * 0.03 / 6.0, 1e-15);
}

TEST(FlexitrayDowncomer, DesignVelocityFloodAndSpacingCap) {
  auto ctl = quiet_ctl();
  const ChartReport rep{0, 1, 1, ctl};
  const double gpm = 400.0, rv = 3.0, rl = 750.0, sf = 0.9;
  double vel, vd, flood, ratio;
  FLXDCSZ<double>(7, rv, rl, 600.0, gpm, 1.0, sf, vel, vd, flood, ratio, rep);
  // A downcomer at its design velocity runs at 85 % for methods other than 6.
  const double adc = gpm / (vd * 10.7639);
  FLXDCSZ<double>(7, rv, rl, 600.0, gpm, adc, sf, vel, vd, flood, ratio, rep);
  EXPECT_NEAR(flood, 85.0, 1e-12);
  EXPECT_DOUBLE_EQ(ratio, 100.0 / flood);
  // Spacing above 30 in counts as 30 in both design-velocity terms.
  double vd30, vd36;
  FLXDCSZ<double>(7, rv, rl, 762.0, gpm, 1.0, sf, vel, vd30, flood, ratio, rep);
  FLXDCSZ<double>(7, rv, rl, 914.4, gpm, 1.0, sf, vel, vd36, flood, ratio, rep);
  EXPECT_EQ(vd36, vd30);
  // Method 6 reads chart 3 with its own form above 30 in (218.75 at a density difference of 30
  // and more), times the system factor, against 100 %.
  FLXDCSZ<double>(6, rv, rl, 914.4, gpm, 1.0, sf, vel, vd, flood, ratio, rep);
  EXPECT_DOUBLE_EQ(vd, 218.75 * sf);
  EXPECT_DOUBLE_EQ(flood, vel / vd * 100.0);
  // At exactly 30 in the capped spacing passes half of the spacing's derivative.
  {
    const kt::ActiveDirections dirs(1);
    const auto slope = [&](double ts) {
      Dual t = ts, dvel, dvd, dflood;
      t.d[0] = 1.0;
      double r;
      FLXDCSZ<Dual>(7, Dual(rv), Dual(rl), t, Dual(gpm), Dual(1.0), Dual(sf), dvel, dvd, dflood, r, rep);
      return dvd.d[0];
    };
    EXPECT_NEAR(slope(762.0), 0.5 * slope(761.0), 1e-12);
    EXPECT_EQ(slope(800.0), 0.0);
  }
  // Backup: crest and weir plus the drops scaled by the density ratio.
  double backup, hud, pct;
  FLXDCB(rv, rl, 8.0, 0.05, 20.0, 90.0, 600.0, 50.0, backup, hud, pct);
  const double v = 8.0 / rl * 264.18 * 60.0 * 0.13368 / 60.0 / (0.05 * 10.7639);
  EXPECT_DOUBLE_EQ(hud, 0.5876 * (v * v) * 25.4);
  EXPECT_NEAR(backup, 70.0 + (90.0 + hud) * rl / (rl - rv), 1e-12 * backup);
  EXPECT_DOUBLE_EQ(pct, backup / 600.0 * 100.0);
}

TEST(FlexitrayPressureDrop, ValveDensityDefaultAndMissingCurves) {
  auto ctl = quiet_ctl();
  const ChartReport rep{0, 1, 1, ctl};
  const kt::Fixture f = kt::fixture();
  FlexPassDrop<double> dp;
  double vdens = RMISS;
  FLXDP<double>(6, 4.0, 8.0, 3.0, 750.0, 1.5, 50.0, 1300.0, 1, vdens, 1.0, 1.0, dp, rep, f.table());
  EXPECT_EQ(vdens, 139.9307);
  EXPECT_DOUBLE_EQ(dp.nvalves, 139.9307 * 1.5);
  EXPECT_DOUBLE_EQ(dp.total, dp.dry + dp.depth);
  EXPECT_DOUBLE_EQ(dp.depth, dp.depth_in * 25.4);
  vdens = 0.0;  // zero is kept: no valves, infinite load per valve
  FLXDP<double>(7, 4.0, 8.0, 3.0, 750.0, 1.5, 50.0, 1300.0, 1, vdens, 1.0, 1.0, dp, rep, f.table());
  EXPECT_EQ(vdens, 0.0);
  EXPECT_EQ(dp.nvalves, 0.0);
  EXPECT_TRUE(std::isinf(dp.cfm));
  // Method 6 with a class that chart 9 has no curve for (valve types 12-14): no dry drop, no
  // total, no code from the dry chart.
  vdens = 120.0;
  auto ctl2 = quiet_ctl();
  FLXDP<double>(6, 4.0, 8.0, 3.0, 750.0, 1.5, 50.0, 1300.0, 13, vdens, 1.0, 1.0, dp, {0, 1, 1, ctl2}, f.table());
  EXPECT_EQ(dp.dry, RMISS);
  EXPECT_EQ(dp.total, RMISS);
  EXPECT_LT(dp.depth, RMISS);
  EXPECT_EQ(ctl2.CHARTCODE, 777);
  // Method 7 with the compiled-in depth data: the depth and total are missing, the crest is not.
  FLXDP<double>(7, 4.0, 8.0, 3.0, 750.0, 1.5, 50.0, 1300.0, 1, vdens, 1.0, 1.0, dp, rep, flex_depth_table());
  EXPECT_EQ(dp.depth, RMISS);
  EXPECT_EQ(dp.total, RMISS);
  EXPECT_LT(dp.dry, RMISS);
  EXPECT_GT(dp.crest, 0.0);
}

// ---- Tray rating --------------------------------------------------------------------------------
template <class R>
kt::ValveCase<R> flexitray_case(std::int64_t npass, std::int64_t method, const std::vector<R>& in,
                                const FlexDepthTable* table) {
  kt::ValveCase<R> c = kt::valve_case(npass, in);
  c.tray.method = method;
  c.tray.valve_class = 1;
  c.tray.depth_table = table;
  return c;
}

TEST(FlexitrayRating, TwinMatchesDifferencesOverOneToFourPasses) {
  const kt::Fixture f = kt::fixture();
  const FlexDepthTable table = f.table();
  for (std::int64_t method : {6, 7})
    for (std::int64_t npass = 1; npass <= 4; ++npass) {
      SCOPED_TRACE(testing::Message() << "method " << method << ", passes " << npass);
      const auto rate = [&](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        auto c = flexitray_case<R>(npass, method, in, &table);
        TrayRating<R> out;
        auto ctl = quiet_ctl();
        FLXRT(c.tray, c.geo, out, ctl);
        return out;
      };
      expect_twin_matches([&](const auto& in) { return kt::rating_outputs(rate(in), npass); }, {kt::valve_point()});
      kt::expect_value_only_capacity_ratios(rate, kt::valve_point(), npass);
    }
}

TEST(FlexitrayRating, DowncomerPairingAndValveDensity) {
  const kt::Fixture f = kt::fixture();
  const FlexDepthTable table = f.table();
  const auto rate = [&](std::int64_t npass) {
    auto c = flexitray_case<double>(npass, 7, kt::valve_point(), &table);
    TrayRating<double> out;
    auto ctl = quiet_ctl();
    FLXRT(c.tray, c.geo, out, ctl);
    return std::make_pair(c, out);
  };
  // The backup of downcomer k as FLXDCB gives it from pass `feed` against the drop of `against`.
  const auto expected_backup = [](const kt::ValveCase<double>& c, const TrayRating<double>& out, std::size_t k,
                                  std::size_t feed, std::size_t against) {
    auto ctl = quiet_ctl();
    FlexPassDrop<double> dp;
    double vd = c.geo.count_density[feed];
    FLXDP<double>(7, c.geo.vap_pass[feed], c.geo.liq_pass[feed], c.tray.rhov, c.tray.rhol, c.geo.active[feed],
                  c.geo.hweir_out[feed], c.geo.weir_len[feed], 1, vd, c.tray.aermul, 1.0, dp, {0, 1, 1, ctl},
                  *c.tray.depth_table);
    double backup, hud, pct;
    FLXDCB(c.tray.rhov, c.tray.rhol, c.geo.liq_pass[feed], c.geo.clear_area_pass[k], dp.crest,
           out.dp_total[against], c.tray.tspace, c.geo.hweir_out[feed], backup, hud, pct);
    return backup;
  };
  {
    // Two passes: each downcomer works against the other pass's drop.
    const auto [c, out] = rate(2);
    EXPECT_DOUBLE_EQ(out.backup[0], expected_backup(c, out, 0, 0, 1));
    EXPECT_DOUBLE_EQ(out.backup[1], expected_backup(c, out, 1, 1, 0));
  }
  {
    // Three passes: the two halves of the off-centre downcomer keep their own backups.
    const auto [c, out] = rate(3);
    EXPECT_DOUBLE_EQ(out.backup[0], expected_backup(c, out, 0, 2, 0));
    EXPECT_DOUBLE_EQ(out.backup[1], expected_backup(c, out, 1, 1, 1));
    EXPECT_DOUBLE_EQ(out.backup[2], expected_backup(c, out, 2, 0, 2));
    EXPECT_NE(out.backup[1], out.backup[2]);
    double vol = 0.0;
    for (std::size_t k = 0; k < 3; ++k) vol += 0.001 * c.geo.dc_top_pass[k] * out.backup[k];
    EXPECT_NEAR(out.vol_dc, vol, 1e-15);
  }
  {
    // Four passes: downcomer 1 is fed by pass 3.
    const auto [c, out] = rate(4);
    EXPECT_DOUBLE_EQ(out.backup[0], expected_backup(c, out, 0, 2, 0));
    EXPECT_DOUBLE_EQ(out.backup[1], expected_backup(c, out, 1, 3, 1));
  }
  // A missing valve density becomes 13 per ft2 in the caller's cell.
  auto c = flexitray_case<double>(2, 7, kt::valve_point(), &table);
  c.geo.count_density[0] = RMISS;
  TrayRating<double> out;
  auto ctl = quiet_ctl();
  FLXRT(c.tray, c.geo, out, ctl);
  EXPECT_EQ(c.geo.count_density[0], 139.9307);
  EXPECT_EQ(c.geo.count_density[1], kt::valve_point()[kt::kCount] * 1.03);
}

TEST(FlexitrayRating, MissingDepthDataAndUnratableTrays) {
  // Method 7 with the compiled-in chart data: flood and dry drop are rated, the depth, total
  // drop, backups and the volumes built on them are missing.
  {
    auto c = flexitray_case<double>(2, 7, kt::valve_point(), nullptr);
    TrayRating<double> out;
    auto ctl = quiet_ctl();
    FLXRT(c.tray, c.geo, out, ctl);
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_LT(out.flood[k], RMISS);
      EXPECT_LT(out.dp_dry[k], RMISS);
      EXPECT_LT(out.dc_flood[k], RMISS);
      EXPECT_EQ(out.head[k], RMISS);
      EXPECT_EQ(out.dp_total[k], RMISS);
      EXPECT_EQ(out.backup[k], RMISS);
      EXPECT_EQ(out.backup_pct[k], RMISS);
    }
    EXPECT_EQ(out.vol_tray, RMISS);
    EXPECT_EQ(out.vol_dc, RMISS);
    EXPECT_LT(out.froth, RMISS);
  }
  // Method 6 with a valve class without a chart-9 curve: dry and total drop and the backups
  // against them are missing.
  {
    auto c = flexitray_case<double>(1, 6, kt::valve_point(), nullptr);
    c.tray.valve_class = 13;
    TrayRating<double> out;
    auto ctl = quiet_ctl();
    FLXRT(c.tray, c.geo, out, ctl);
    EXPECT_EQ(out.dp_dry[0], RMISS);
    EXPECT_EQ(out.dp_total[0], RMISS);
    EXPECT_EQ(out.backup[0], RMISS);
    EXPECT_LT(out.head[0], RMISS);
    EXPECT_LT(out.vol_tray, RMISS);
  }
  // A pass count outside 1-4 rates nothing.
  for (std::int64_t npass : {0, 5, -1}) {
    auto c = flexitray_case<double>(1, 6, kt::valve_point(), nullptr);
    c.tray.npass = npass;
    TrayRating<double> out;
    auto ctl = quiet_ctl();
    FLXRT(c.tray, c.geo, out, ctl);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(out.flood[k], RMISS);
      EXPECT_EQ(out.backup[k], RMISS);
    }
    EXPECT_EQ(out.vol_dc, RMISS);
  }
}

// ---- Sizing -------------------------------------------------------------------------------------
// Stage inputs: liquid and vapour mass flows, densities, system factor, design fraction of flood,
// tray spacing (m).
std::vector<double> sizing_point() { return {10.0, 8.0, 750.0, 3.0, 0.9, 0.8, 0.6}; }

template <class R>
ValveSizing<R> stage(std::int64_t method, std::int64_t npass, const std::vector<R>& x, double dcmin = 0.1,
                     double dmin = 0.0) {
  ValveSizing<R> in;
  in.method = method;
  in.lmass = x[0];
  in.vmass = x[1];
  in.rhol = x[2];
  in.rhov = x[3];
  in.qliq = x[0] / x[2];
  in.qvap = x[1] / x[3];
  in.foam = x[4];
  in.ff = x[5];
  in.tspace = x[6];
  in.npass = npass;
  in.dcmin = dcmin;
  in.dmin = dmin;
  return in;
}

TraySizing<double> size(const ValveSizing<double>& in) {
  TraySizing<double> out;
  out.flood_ratio = -5.0;
  auto ctl = quiet_ctl();
  FLXSZ(in, out, ctl);
  return out;
}

// Bisection of f over [lo, hi] (f(lo) and f(hi) of opposite signs).
template <class F>
double bisect(F&& f, double lo, double hi) {
  const bool rising = f(hi) > 0.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    ((f(mid) > 0.0) == rising ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(FlexitraySizing, MethodSixDiameterSolvesTheCapacityBalance) {
  // Independently: side segment of half-angle t in a column of radius R (ft) with the downcomer
  // area A1; active area pi R^2 - 2 n A1; weir 2 R sin t. The capacity balance of method 6 holds.
  const std::vector<double> x = sizing_point();
  for (std::int64_t n : {1, 2}) {
    SCOPED_TRACE(n);
    const TraySizing<double> out = size(stage<double>(6, n, x, 0.01));  // downcomers above the minimum
    const double rl = x[2] / 16.018463, rv = x[3] / 16.018463, ts = x[6] / 0.0254;
    const double v = x[1] / x[3] * 35.314666721488585 * std::sqrt(x[3] / (x[2] - x[3]));
    const double gpm = x[0] / x[2] * 15850.32312;
    ASSERT_GE(rl - rv, 30.0);
    const double a1 = gpm / static_cast<double>(n) / (7.29166667 * ts);
    const auto balance = [&](double t) {
      const double r = std::sqrt(a1 / (t - std::sin(t) * std::cos(t)));
      const double active = M_PI * r * r - 2.0 * static_cast<double>(n) * a1;
      const double load = gpm / static_cast<double>(n) / (2.0 * r * std::sin(t));
      return (0.01425 * ts + 0.2095) * x[4] * x[5] - v / active - 0.0021 * load;
    };
    // The active area vanishes where t - sin t cos t = pi / (2 n); the root lies below.
    const double pole =
        n == 1 ? 1.6 : bisect([&](double t) { return t - std::sin(t) * std::cos(t) - M_PI / (2.0 * n); }, 0.01, 1.56);
    const double t = bisect(balance, 0.01, std::fmin(1.56, pole - 1e-9));
    const double d = 2.0 * std::sqrt(a1 / (t - std::sin(t) * std::cos(t))) * 0.3048;
    EXPECT_NEAR(out.dia.diam, d, 1e-6 * d);
    EXPECT_NEAR(out.dia.weirl, d * std::sin(t), 1e-6 * d);
    EXPECT_NEAR(out.dia.adc, 0.09290304 * a1, 1e-9);
    EXPECT_EQ(out.status, 0);
    // Capacity factor at flood from the active area.
    const double cap = x[1] / x[3] / 0.028316846 / (out.dia.aact / 0.09290304) * std::sqrt(rv / (rl - rv)) / x[5] / x[4];
    EXPECT_NEAR(out.dia.caf0, cap * 0.3048, 1e-12);
  }
}

TEST(FlexitraySizing, MethodSevenSwitchesCapacityFormAboveTheRatio) {
  // Much vapour: the second form holds (0.46 FF SF c = C); little vapour: the first form
  // (0.51 FF SF c = C + 0.001327 L).
  for (double vmass : {30.0, 2.0}) {
    SCOPED_TRACE(vmass);
    std::vector<double> x = sizing_point();
    x[1] = vmass;
    FlexSizingIteration<double> it;
    FLXSZIT(stage<double>(7, 1, x), it);
    const double gpm = x[0] / x[2] * 15850.32312;
    const double cap = it.vload / (it.aact / 0.09290304);
    const double load = gpm / (it.weirl / 0.3048);
    const double ratio = cap / load;
    if (ratio > 0.0102) {
      EXPECT_NEAR(cap, 0.46 * x[5] * x[4] * it.chart, 1e-6);
    } else {
      EXPECT_NEAR(cap + 0.001327 * load, 0.51 * x[5] * x[4] * it.chart, 1e-6);
    }
    EXPECT_EQ(ratio > 0.0102, vmass == 30.0);
  }
}

TEST(FlexitraySizing, StatusMinimumDiameterAndFailure) {
  std::vector<double> x = sizing_point();
  // Below 19 lb/ft3 of density difference method 6 reports -1; method 7 does not.
  x[2] = 280.0;
  EXPECT_EQ(size(stage<double>(6, 1, x)).status, -1);
  EXPECT_EQ(size(stage<double>(7, 1, x)).status, 0);
  x = sizing_point();
  // A minimum diameter above the sized one changes only the capacity factor and the flood ratio
  // (method 7; method 6 writes no flood ratio).
  for (std::int64_t method : {6, 7}) {
    SCOPED_TRACE(method);
    const TraySizing<double> free = size(stage<double>(method, 2, x));
    const TraySizing<double> held = size(stage<double>(method, 2, x, 0.1, 3.0 * free.dia.diam));
    EXPECT_EQ(held.dia.diam, free.dia.diam);
    EXPECT_EQ(held.dia.weirl, free.dia.weirl);
    EXPECT_EQ(held.dia.adc, free.dia.adc);
    EXPECT_EQ(held.dia.aact, free.dia.aact);
    EXPECT_EQ(held.dia.vdc, free.dia.vdc);
    EXPECT_NE(held.dia.caf0, free.dia.caf0);
    EXPECT_EQ(free.flood_ratio, -5.0);
    if (method == 6) {
      EXPECT_EQ(held.flood_ratio, -5.0);
    } else {
      EXPECT_GT(held.flood_ratio, 0.0);
      EXPECT_LT(held.flood_ratio, 1.0);
    }
  }
  // Downcomers below the minimum fraction are enlarged to it.
  const TraySizing<double> big = size(stage<double>(7, 2, x, 0.3));
  EXPECT_NEAR(2.0 * big.dia.adc / (M_PI / 4.0 * big.dia.diam * big.dia.diam), 0.3, 1e-9);
  // No vapour to speak of: the residual has no sign change down to the smallest angle. The
  // geometry is missing and so is the capacity factor (no side-segment angle), rather than a capacity factor
  // made from missing areas.
  x[1] = 1e-7;
  const TraySizing<double> none = size(stage<double>(6, 1, x));
  EXPECT_EQ(none.status, kFlexNoSideAngle);
  EXPECT_EQ(none.dia.diam, RMISS);
  EXPECT_EQ(none.dia.aact, RMISS);
  EXPECT_EQ(none.dia.weirl, RMISS);
  EXPECT_EQ(none.dia.caf0, RMISS);
  // A liquid load 1e4 times this one: the residual is below 0 down to an angle of 0.001, the
  // bracket's lower end (the angle that meets the chart lies below it). At the minimum fraction of
  // 0.1 that end leaves the downcomers short of it, as the angle below it would, and the geometry
  // of the minimum fraction stands (ten times that at 1e3 times the load); without a minimum
  // fraction it would be formed from the end (once a column of 2.6e6 m): no geometry, no angle.
  x = sizing_point();
  x[0] *= 1e3;
  const double at_1e3 = size(stage<double>(6, 1, x)).dia.diam;
  x[0] *= 10.0;
  EXPECT_NEAR(size(stage<double>(6, 1, x)).dia.diam, 10.0 * at_1e3, 1e-3 * at_1e3);
  const TraySizing<double> unraised = size(stage<double>(6, 1, x, 0.0));
  EXPECT_EQ(unraised.status, kFlexNoSideAngle);
  EXPECT_EQ(unraised.dia.diam, RMISS);
}

TEST(FlexitraySizing, TwinMatchesDifferences) {
  for (std::int64_t method : {6, 7})
    for (std::int64_t npass : {1, 2, 3})
      for (double dcmin : {0.1, 0.3}) {
        SCOPED_TRACE(testing::Message() << "method " << method << ", passes " << npass << ", dcmin " << dcmin);
        expect_twin_matches(
            [&](const auto& in) {
              using R = std::decay_t<decltype(in[0])>;
              TraySizing<R> out;
              auto ctl = quiet_ctl();
              FLXSZ(stage<R>(method, npass, in, dcmin), out, ctl);
              return std::vector<R>{out.dia.diam, out.dia.weirl, out.dia.adc, out.dia.aact, out.dia.vdc};
            },
            {sizing_point(), {10.0, 30.0, 750.0, 3.0, 0.9, 0.8, 0.6}, {5.0, 6.0, 450.0, 25.0, 1.0, 0.75, 0.9}});
      }
}

TEST(FlexitraySizing, IterationTwinMatchesDifferences) {
  // The chart iteration's own outputs: vapour load and chart value besides the geometry.
  for (std::int64_t method : {6, 7})
    expect_twin_matches(
        [&](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          FlexSizingIteration<R> it;
          FLXSZIT(stage<R>(method, 2, in, 0.05), it);
          return std::vector<R>{it.weirl, it.vdc, it.vload, it.adc, it.aact, it.diam, it.chart, R(double(it.status))};
        },
        {sizing_point(), {5.0, 6.0, 450.0, 25.0, 1.0, 0.75, 0.9}});
}

TEST(FlexitraySizing, EnlargedDowncomersCarryNoAngleDerivative) {
  // With the minimum fraction governing, the outputs depend on the angle only through its value:
  // a direction along which nothing but the flows change still moves the diameter, and the
  // downcomer fraction stays the minimum along every direction.
  const kt::ActiveDirections dirs(1);
  const std::vector<double> p = sizing_point();
  std::vector<Dual> x(p.begin(), p.end());
  for (Dual& v : x) v.d[0] = 0.0;
  x[1].d[0] = 1.0;  // vapour flow
  TraySizing<Dual> out;
  auto ctl = quiet_ctl();
  FLXSZ(stage<Dual>(7, 2, x, 0.3), out, ctl);
  EXPECT_NE(out.dia.diam.d[0], 0.0);
  // The compiler cannot see that the one active direction is written (the count is set at run
  // time), hence the false warning on reading it.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  const Dual frac = 2.0 * out.dia.adc / (0.7853981633974483 * (out.dia.diam * out.dia.diam));
  EXPECT_NEAR(frac.der(0), 0.0, 1e-12);
#pragma GCC diagnostic pop
}

TEST(FlexitraySizing, ResidualTwin) {
  for (std::int64_t method : {6, 7})
    for (std::int64_t form : {1, 2}) {
      const std::int64_t irec[3] = {2, form, method};
      expect_twin_matches(
          [&](const auto& in) {
            using R = std::decay_t<decltype(in[0])>;
            const R rrec[8] = {in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8]};
            return std::vector<R>{FLXSZRES(in[0], irec, rrec)};
          },
          {{0.9, 200.0, 6.0, 24.0, 0.9, 0.8, 170.0, 1.2, 0.99}, {0.4, 80.0, 3.0, 18.0, 1.0, 0.7, 150.0, 0.5, 1.1}});
    }
}

TEST(FlexitrayPassRoutines, TwinsMatchDifferences) {
  const kt::Fixture f = kt::fixture();
  const FlexDepthTable table = f.table();
  // Flood and chart value.
  for (std::int64_t method : {6, 7})
    expect_twin_matches(
        [&](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          R gpm, load, flood, ratio;
          FLXFLOOD(method, in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], gpm, load, flood, ratio);
          return std::vector<R>{gpm, load, flood, ratio};
        },
        {{4.0, 8.0, 3.0, 750.0, 0.9, 1.5, 600.0, 1300.0}, {4.0, 0.5, 3.0, 750.0, 0.9, 1.5, 700.0, 1300.0},
         {4.0, 8.0, 40.0, 600.0, 1.0, 1.5, 900.0, 1000.0}});
  // Pressure drop by each dry chart and depth chart.
  for (std::int64_t method : {6, 7})
    for (std::int64_t cls : {1, 2, 3, 4, 5}) {
      if (method == 6 && cls == 5) continue;
      expect_twin_matches(
          [&](const auto& in) {
            using R = std::decay_t<decltype(in[0])>;
            R vdens = in[7];
            FlexPassDrop<R> dp;
            auto ctl = quiet_ctl();
            FLXDP(method, in[0], in[1], in[2], in[3], in[4], in[5], in[6], cls, vdens, in[8], 1.0, dp, {0, 1, 1, ctl},
                  table);
            return std::vector<R>{dp.dry, dp.depth, dp.total, dp.nvalves, dp.cfm, dp.ratio, dp.crest, dp.depth_in};
          },
          {{4.0, 8.0, 3.0, 750.0, 1.5, 50.0, 1300.0, 120.0, 1.0}, {6.0, 3.0, 5.0, 700.0, 1.2, 75.0, 900.0, 100.0, 1.1}});
    }
  // Downcomer velocity and backup.
  for (std::int64_t method : {6, 7})
    expect_twin_matches(
        [&](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          R vel, vd, flood;
          double ratio;
          auto ctl = quiet_ctl();
          FLXDCSZ(method, in[0], in[1], in[2], in[3], in[4], in[5], vel, vd, flood, ratio, {0, 1, 1, ctl});
          return std::vector<R>{vel, vd, flood};
        },
        {{3.0, 750.0, 600.0, 400.0, 0.25, 0.9}, {30.0, 400.0, 850.0, 300.0, 0.3, 1.0}, {3.0, 300.0, 450.0, 100.0, 0.2, 1.0}});
  expect_twin_matches(
      [&](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R backup, hud, pct;
        FLXDCB(in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], backup, hud, pct);
        return std::vector<R>{backup, hud, pct};
      },
      {{3.0, 750.0, 8.0, 0.05, 20.0, 90.0, 600.0, 50.0}, {700.0, 740.0, 2.0, 0.1, 10.0, 60.0, 450.0, 40.0}});
  expect_twin_matches(
      [&](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R c;
        FLXTAB(in[0], in[1], c);
        return std::vector<R>{c};
      },
      {{1.0, 10.0}, {2.0, 25.5}, {0.5, 40.0}});
}

}  // namespace
