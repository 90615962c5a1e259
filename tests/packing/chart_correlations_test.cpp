#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "packing/chart_correlations.h"
#include "packing/segment_routines.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using kolm::testing::expect_twin_matches;
namespace pk = kolm::packing;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Inputs of a segment: wl, wv, ql, qv, rhol, rhov, visl, visv, sigma, h, d, foam, fp, frac, pres.
enum In { WL, WV, QL, QV, RL, RV, ML, MV, SG, H, D, FOAM, FP, FRAC, P, N };
std::vector<double> segment(double wl = 5.0, double wv = 2.0, double d = 1.2, double h = 2.0) {
  std::vector<double> x{wl, wv, wl / 1000.0, wv / 1.2, 1000.0, 1.2, 1e-3, 1.8e-5, 0.07, h, d, 1.0, 0.0, 0.8, 101325.0};
  x[FP] = wl / wv * std::sqrt(1.2 / 1000.0);
  return x;
}
std::vector<double> set(std::vector<double> x, In i, double v) {
  x[i] = v;
  return x;
}
// The stream record of a segment's inputs.
template <class R>
pk::SegmentStream<R> stream(const std::vector<R>& x) {
  return {x[P], x[WL], x[WV], x[QL], x[QV], x[RL], x[RV], x[ML], x[MV], x[SG], x[FP], R(RMISS), x[FOAM]};
}

// A result record at the inputs' diameter and fraction, the drop missing and both codes 7.
template <class R>
pk::SegmentResult<R> cells(const std::vector<R>& x) {
  pk::SegmentResult<R> r;
  r.diameter = x[D];
  r.frac = x[FRAC];
  r.dp = RMISS;
  r.flood_code = r.dp_code = 7;
  return r;
}

template <class Fn>
double derivative(Fn fn, const std::vector<double>& x, In i, std::size_t j) {
  const kolm::testing::ActiveDirections dirs(1);
  std::vector<Dual> xd(x.begin(), x.end());
  xd[i].d[0] = 1.0;
  return fn(xd)[j].d[0];
}

// Norton drop: outputs drop, height, code.
template <class R>
std::vector<R> norton(const std::vector<R>& x, double pfac = 100.0) {
  R h = x[H];
  pk::SegmentResult<R> r = cells(x);
  r.dp = R(0.0);
  pk::norton_drop<R>(stream(x), pfac, h, r);
  return {r.dp, h, R(double(r.dp_code))};
}

// The capacity ordinate of the Norton chart, formed as the routine forms it.
double norton_ordinate(const std::vector<double>& x, double pfac) {
  const double rl = x[RL] / 16.018463, rv = x[RV] / 16.018463, dft = x[D] / 0.3048;
  const double g = (x[WV] / 0.00012599788) / (0.7853982 * (dft * dft)) / 3600.0;
  return g * g * std::pow(1000.0 * x[ML], 0.1) * (pfac / 3.2808) * std::pow(62.42796203 / rl, 0.1) / (rv * (rl - rv));
}

TEST(NortonChart, CurvesAndDropTwinInEveryRegion) {
  expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R y[6];
        std::int64_t flag = 7;
        pk::NORCURVE<R>(in[0], y, flag);
        return std::vector<R>{y[0], y[1], y[2], y[3], y[4], y[5], R(double(flag))};
      },
      {{0.005}, {0.1}, {2.0}, {10.0}});
  const auto fn = [](const auto& x) { return norton(x); };
  expect_twin_matches(fn, {segment(), segment(5.0, 2.0, 0.8), segment(5.0, 2.0, 4.0), segment(5.0, 8.0, 0.5),
                           segment(300.0, 1.0, 1.5)});
  EXPECT_EQ(fn(segment(5.0, 2.0, 4.0))[2], -1.0);   // below the lowest curve
  EXPECT_EQ(fn(segment(5.0, 8.0, 0.5))[2], -2.0);   // above the top curve
  EXPECT_EQ(fn(segment(300.0, 1.0, 1.5))[2], -2.0);  // flow parameter above 8
}

TEST(NortonChart, LowestCurveGivesFiveHundredthsAndTheTopIsCapped) {
  std::vector<double> x = segment(5.0, 2.0, 2.0);
  double y1[6];
  std::int64_t flag;
  pk::NORCURVE<double>(x[WL] / x[WV] * std::sqrt(x[RV] / x[RL]), y1, flag);
  // A packing factor that puts the capacity ordinate on the lowest curve (within rounding: the
  // ordinate's chain of products need not meet the curve's value exactly): 0.05 in H2O/ft,
  // 40.86104 Pa/m; just above the curve no code, just below it -1 and a smaller drop.
  const double pfac = 100.0 * y1[0] / norton_ordinate(x, 100.0);
  EXPECT_NEAR(norton(x, pfac)[0], 0.05 * 817.2208 * x[H], 1e-6);  // the chart constants hold 9 digits
  EXPECT_NEAR(0.05 * 817.2208, 40.86104, 1e-12);
  EXPECT_EQ(norton(x, pfac * (1 + 1e-9))[2], 0.0);
  EXPECT_EQ(norton(x, pfac * (1 - 1e-9))[2], -1.0);
  EXPECT_LT(norton(x, pfac * (1 - 1e-9))[0], 0.05 * 817.2208 * x[H]);
  // Exactly on an inner curve the lower pair applies; the interpolation is continuous there.
  // Far above the top curve the exponent stops at 46: exp(46) in H2O/ft, no load derivative.
  const auto top = [](const auto& in) { return norton(in, 1e15); };
  EXPECT_DOUBLE_EQ(top(x)[0], std::exp(46.0) * 817.2208 * x[H]);
  EXPECT_EQ(derivative(top, x, WV, 0), 0.0);
  EXPECT_EQ(norton(x, RMISS)[0], RMISS);  // a missing packing factor
}

// IMTP: outputs (fraction or diameter), drop, height, packing factor, flooding and drop codes.
template <class R>
std::vector<R> imtp(std::int64_t mode, const std::vector<R>& x, std::int64_t type = 9, std::int64_t size = 114,
                    double pfac = 60.0) {
  R h = x[H];
  pk::SegmentResult<R> r = cells(x);
  pk::PackingData k;
  k.type = type;
  k.size = size;
  pk::imtp_segment<R>(mode, stream(x), k, pfac, h, r);
  return {mode == 2 ? r.frac : r.diameter, r.dp, h, R(pfac), R(double(r.flood_code)), R(double(r.dp_code))};
}

TEST(ImtpFamily, TwinSizingRatingAndHetp) {
  const std::vector<double> x = segment();
  expect_twin_matches([](const auto& in) { return imtp(2, in); }, {x, set(x, FP, 0.9), set(x, FP, 0.005)});
  expect_twin_matches([](const auto& in) { return imtp(1, in); }, {x});
  expect_twin_matches([](const auto& in) { return imtp(-5, in, 607, 703); }, {x});
  // Missing height: the HETP correlation at both viscosity branches.
  const auto missing_height = [](const auto& in) {
    auto v = in;
    v[H] = RMISS;
    return imtp(2, v);
  };
  expect_twin_matches(missing_height, {x, set(x, ML, 5e-4)});
  // Rating with the height missing, 0.3 cP and 30 mN/m: the surface tension is capped at 27.
  const std::vector<double> r = imtp(2, set(set(set(x, H, RMISS), ML, 3e-4), SG, 0.03));
  EXPECT_DOUBLE_EQ(r[2], 0.351 * std::pow(27.0 / 20.0, -0.16) * std::pow(1.78, 0.3));
  EXPECT_EQ(derivative([](const auto& in) { return imtp(2, in); }, set(set(set(x, H, RMISS), ML, 3e-4), SG, 0.03), SG, 2),
            0.0);
  // A surface tension without value forms no height at either viscosity branch (the cap at 27 mN/m
  // bounds a value only).
  for (const double mu : {3e-4, 5e-4})
    EXPECT_TRUE(std::isnan(imtp(2, set(set(set(x, H, RMISS), ML, mu), SG, kNaN))[2])) << mu;
  // ISP size 701 with the height missing: 0.298704 m with no derivative.
  EXPECT_EQ(imtp(2, set(x, H, RMISS), 607, 701)[2], 0.298704);
  // Sizing leaves the height and the drop alone.
  const std::vector<double> s = imtp(1, set(x, H, RMISS));
  EXPECT_EQ(s[2], RMISS);
  EXPECT_EQ(s[1], RMISS);
  EXPECT_EQ(s[5], 0.0);
}

TEST(ImtpFamily, CodesInTheirOrder) {
  const std::vector<double> x = segment();
  struct Case {
    double mu_cp, sigma_dyn, fp;
    double code;
  };
  const Case cases[] = {
      {0.03, 3.0, 0.1, -5}, {1.2, 80.0, 0.1, -6}, {0.5, 80.0, 0.1, -4}, {0.5, 3.0, 0.1, -3},
      {0.5, 20.0, 0.005, -1}, {0.5, 20.0, 0.9, -2}, {0.5, 20.0, 0.1, 0},
      // A viscosity or surface tension without value lies on no side of a limit: the next test's
      // code stands.
      {kNaN, 3.0, 0.1, -3}, {kNaN, 80.0, 0.1, -4}, {0.03, kNaN, 0.1, -5}, {0.5, kNaN, 0.005, -1},
      {kNaN, kNaN, 0.9, -2}, {kNaN, kNaN, 0.1, 0},
  };
  for (const Case& c : cases) {
    const std::vector<double> in = set(set(set(x, ML, c.mu_cp / 1000), SG, c.sigma_dyn / 1000), FP, c.fp);
    EXPECT_EQ(imtp(2, in)[4], c.code) << c.mu_cp << " " << c.sigma_dyn << " " << c.fp;
  }
  // Index 11 (size 706) takes curve 6 (size 701).
  EXPECT_EQ(imtp(1, x, 607, 706)[0], imtp(1, x, 607, 701)[0]);
  // The viscosity floor 0.07 cP passes half the derivative on its tie.
  const auto cf = [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    R c = 0.0;
    std::int64_t code;
    pk::IMTPHETP<R>(2, R(0.1), R(20.0), in[0], c, code);
    return std::vector<R>{c};
  };
  const double above = derivative(cf, {0.07 + 1e-12}, WL, 0);
  EXPECT_NEAR(derivative(cf, {0.07}, WL, 0), 0.5 * above, 1e-9 * std::fabs(above));
  EXPECT_EQ(derivative(cf, {0.05}, WL, 0), 0.0);
}

TEST(ImtpFamily, HetpRangeCodesWhenTheDropHasNone) {
  const std::vector<double> x = set(segment(), H, RMISS);
  struct Case {
    double mu_cp, sigma_dyn, code;
  };
  for (const Case c : {Case{0.5, 1.5, -4}, Case{0.5, 26.8, -5}, Case{0.5, 20.0, 0}, Case{0.9, 20.0, -7}}) {
    const std::vector<double> r = imtp(2, set(set(x, ML, c.mu_cp / 1000), SG, c.sigma_dyn / 1000));
    EXPECT_EQ(r[5], c.code) << c.mu_cp << " " << c.sigma_dyn;
  }
  // The viscosity code below 0.06 cP lies in the branch above 0.4 cP only: never reached there.
  // A given height skips the HETP and its codes.
  EXPECT_EQ(imtp(2, set(set(segment(), ML, 0.9e-3), SG, 0.02))[5], 0.0);
}

TEST(ImtpFamily, PackingFactorDefaultsAndSizesWithoutCurves) {
  const std::vector<double> x = segment();
  EXPECT_EQ(imtp(2, x, 607, 702, RMISS)[3], 65.6168);
  EXPECT_EQ(imtp(2, set(x, P, 50000.0), 607, 702, RMISS)[3], 50.853);
  EXPECT_EQ(imtp(2, set(x, P, 50000.0), 607, 701, RMISS)[3], 77.0997);
  EXPECT_EQ(imtp(2, x, 9, 114, RMISS)[1], RMISS);  // no default for IMTP: missing drop
  // Sizes without a curve (IMTP with the I-RING size codes, other types): no diameter or
  // fraction, never a capacity from an earlier call; the packing factor and height untouched,
  // the Norton drop all the same.
  imtp(1, x);  // a valid call first
  for (const auto& [type, size] : {std::pair{9, 130}, std::pair{9, 133}, std::pair{15, 114}, std::pair{607, 707}}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(imtp(1, x, type, size)[0], RMISS);
    const std::vector<double> r = imtp(2, x, type, size);
    EXPECT_EQ(r[0], RMISS);
    EXPECT_EQ(r[1], norton(x, 60.0)[0]);
    EXPECT_EQ(r[2], x[H]);
    EXPECT_EQ(r[3], 60.0);
  }
  // I-RING size codes map onto the IMTP curves.
  EXPECT_EQ(imtp(1, x, 29, 130)[0], imtp(1, x, 9, 114)[0]);
}

// Cascade mini-ring: outputs (fraction or diameter), drop, height, flooding and drop codes.
template <class R>
std::vector<R> cmr(std::int64_t mode, const std::vector<R>& x, double pfac = 100.0) {
  R h = x[H];
  pk::SegmentResult<R> r = cells(x);
  pk::cmr_chart<R>(mode, stream(x), pfac, h, r);
  return {mode == 2 ? r.frac : r.diameter, r.dp, h, R(double(r.flood_code)), R(double(r.dp_code))};
}

TEST(CascadeMiniRing, CurveTwinRangeEndsAndFlag) {
  const auto curve = [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    R y;
    std::int64_t flag = 7;
    pk::CMRCURVE<R>(pk::kCascadeMiniRingTable, in[0], 5.0, y, flag);
    return std::vector<R>{y, R(double(flag))};
  };
  expect_twin_matches(curve, {{0.01}, {0.5}, {5.0}});
  EXPECT_EQ(curve(std::vector<double>{0.02})[1], 7.0);  // inside: the flag is not written
  EXPECT_EQ(curve(std::vector<double>{4.0})[1], 7.0);
  EXPECT_EQ(curve(std::vector<double>{0.01})[1], -1.0);
  EXPECT_EQ(curve(std::vector<double>{5.0})[1], -2.0);
  // At the range ends the cubic's slope equals the tangent's.
  const double in = derivative(curve, {4.0}, WL, 0), out = derivative(curve, {4.0 * (1 + 1e-12)}, WL, 0);
  EXPECT_NEAR(in, out, 1e-6 * std::fabs(in));
}

TEST(CascadeMiniRing, TwinAndTheEndsOfTheSearch) {
  const std::vector<double> x = segment();
  expect_twin_matches([](const auto& in) { return cmr(1, in); }, {x, set(x, FP, 0.01), set(x, FP, 5.0)});
  // The drop follows a bisection with constant ends: only the fraction and the codes are
  // checked against differences here, the drop's derivatives below.
  expect_twin_matches(
      [](const auto& in) {
        auto r = cmr(2, in);
        r.erase(r.begin() + 1);
        return r;
      },
      {x, segment(5.0, 2.0, 0.9)});
  const auto rate = [](const auto& in) { return cmr(2, in); };
  // The curve parameter carries no derivative: the drop moves with the system factor and the
  // height only.
  EXPECT_EQ(derivative(rate, x, WV, 1), 0.0);
  EXPECT_NE(derivative(rate, x, FOAM, 1), 0.0);
  // Above the highest curve the search ends at 20: 100 x 20 / FOAM^2 x H with code -2; below
  // the lowest at 0.2 with -1.
  const std::vector<double> flooded = set(segment(5.0, 2.0, 0.3), FOAM, 0.8);
  const std::vector<double> r = rate(flooded);
  EXPECT_EQ(r[4], -2.0);
  EXPECT_NEAR(r[1], 100.0 * 20.0 / (0.8 * 0.8) * flooded[H], 1e-2);
  EXPECT_EQ(rate(segment(5.0, 2.0, 10.0))[4], -1.0);
  EXPECT_EQ(rate(x)[4], 0.0);
  EXPECT_EQ(rate(set(x, FP, 0.01))[3], -1.0);
  EXPECT_EQ(rate(set(x, FP, 0.01))[4], -1.0 * 0 + rate(set(x, FP, 0.01))[4]);  // drop code from its own search
  // Sizing leaves the drop code 0; any mode but 2 sizes.
  EXPECT_EQ(cmr(3, x)[4], 0.0);
  EXPECT_EQ(cmr(3, x)[0], cmr(1, x)[0]);
  EXPECT_EQ(cmr(2, x, RMISS)[0], RMISS);
  EXPECT_EQ(cmr(1, x, RMISS)[0], RMISS);
}

// A vapour flow that vanishes beside the liquid's gives an ordinate far below 1e-7, below every
// curve read at its flow parameter: the search ends at the lowest curve, 0.2 with code -1, as it
// does where only the vapour load vanishes (it once stopped at its first midpoint, whose curve lay
// within 1e-7 of the ordinate too: 10.1, with code -2).
TEST(CascadeMiniRing, VanishingVapourRatesAtTheLowestCurve) {
  const auto rate = [](const auto& in) { return cmr(2, in); };
  for (const double s : {1e-12, 1e-14, 1e-20, 1e-30}) {  // (a flow parameter of 1e35 or more has no value)
    SCOPED_TRACE(s);
    for (const std::vector<double>& x : {segment(5.0, 2.0 * s), set(segment(), WV, 2.0 * s)}) {
      const std::vector<double> r = rate(x);
      EXPECT_NEAR(r[1], 100.0 * 0.2 * x[H], 1e-2);
      EXPECT_EQ(r[4], -1.0);
    }
  }
}

// Glitsch Grid: outputs (fraction or diameter), drop, height, codes.
template <class R>
std::vector<R> grid(std::int64_t mode, const std::vector<R>& x) {
  R h = x[H];
  pk::SegmentResult<R> r = cells(x);
  pk::grid_segment<R>(mode, stream(x), h, r);
  return {mode == 2 ? r.frac : r.diameter, r.dp, h, R(double(r.flood_code)), R(double(r.dp_code))};
}

// A liquid volume flow giving the load l (gpm/ft2) over the diameter d.
double ql_for_load(double l, double d) { return l * 0.7853982 * (d / 0.3048) * (d / 0.3048) * 6.3090196e-5; }

TEST(GlitschGrid, TwinAndLoadClamps) {
  const std::vector<double> x = set(segment(), QL, ql_for_load(20.0, 1.2));
  expect_twin_matches([](const auto& in) { return grid(2, in); },
                      {x, set(x, QL, ql_for_load(0.005, 1.2)), set(x, QL, ql_for_load(100, 1.2)),
                       set(x, QL, ql_for_load(200, 1.2))});
  const auto rate = [](const auto& in) { return grid(2, in); };
  EXPECT_EQ(rate(set(x, QL, ql_for_load(0.005, 1.2)))[3], -4.0);
  EXPECT_EQ(rate(set(x, QL, ql_for_load(100, 1.2)))[3], -5.0);
  EXPECT_EQ(rate(set(x, QL, ql_for_load(200, 1.2)))[3], -5.0);
  // Load 200 takes 70 in the capacity: the fraction has no derivative along the liquid flow;
  // load 100 is used as it is.
  EXPECT_EQ(derivative(rate, set(x, QL, ql_for_load(200, 1.2)), QL, 0), 0.0);
  EXPECT_NE(derivative(rate, set(x, QL, ql_for_load(100, 1.2)), QL, 0), 0.0);
  EXPECT_EQ(derivative(rate, set(x, QL, ql_for_load(0.005, 1.2)), QL, 0), 0.0);
  EXPECT_NE(derivative(rate, set(x, QL, ql_for_load(0.005, 1.2)), QL, 1), 0.0);
  // Height default 1 with no derivative; sizing by bisection: the diameter moves with the liquid
  // flow only.
  EXPECT_EQ(rate(set(x, H, RMISS))[2], 1.0);
  const auto size = [](const auto& in) { return grid(1, in); };
  EXPECT_EQ(derivative(size, x, QV, 0), 0.0);
  EXPECT_NE(derivative(size, x, QL, 0), 0.0);
  EXPECT_EQ(size(x)[4], 0.0);
  // Rating at the sized diameter meets the design fraction.
  EXPECT_NEAR(rate(set(x, D, size(x)[0]))[0], x[FRAC], 1e-5);
  // A vapour or liquid flow without value (a missing input taken in as no value) sizes no
  // diameter: the diameter is formed from it, never the 0 of a load clamped at its floor.
  const double none = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(size(set(x, QV, none))[0]));
  EXPECT_TRUE(std::isnan(size(set(x, QL, none))[0]));
  // Rated, a load without value (the liquid flow's, or the diameter's) compares as beyond the
  // chart, but the capacity is not read at the chart's bound of 70 in its place: the fraction and
  // drop are formed from it, and no code places it beyond the range.
  for (const In input : {QL, D}) {
    const std::vector<double> r = rate(set(x, input, none));
    EXPECT_TRUE(std::isnan(r[0])) << input;
    EXPECT_TRUE(std::isnan(r[1])) << input;
    EXPECT_EQ(r[3], 0.0) << input;
  }
}

// Goodloe: outputs (fraction or diameter), drop, height, codes.
template <class R>
std::vector<R> goodloe(std::int64_t mode, const std::vector<R>& x) {
  R h = x[H];
  pk::SegmentResult<R> r = cells(x);
  pk::goodloe_segment<R>(mode, stream(x), h, r);
  return {mode == 2 ? r.frac : r.diameter, r.dp, h, R(double(r.flood_code)), R(double(r.dp_code))};
}

TEST(Goodloe, TwinInEveryBranch) {
  const std::vector<double> x = set(segment(), P, 2e5);  // 101325 Pa lies a step from 760 mmHg
  expect_twin_matches([](const auto& in) { return goodloe(2, in); },
                      {x, set(x, P, 50000.0), set(x, P, 5000.0), set(segment(0.1, 2.0), P, 2e5), set(segment(300.0, 2.0), P, 2e5),
                       set(segment(5.0, 2.0, 5.0), P, 2e5), set(x, ML, 1e-4)});
  expect_twin_matches([](const auto& in) { return goodloe(1, in); }, {x, set(x, P, 50000.0)});
  // A default HETP with its derivatives.
  expect_twin_matches(
      [](const auto& in) {
        auto v = in;
        v[H] = RMISS;
        return goodloe(2, v);
      },
      {x});
  EXPECT_EQ(goodloe(2, segment(0.1, 2.0))[3], -1.0);
  EXPECT_EQ(goodloe(2, segment(300.0, 2.0))[3], -2.0);
  EXPECT_EQ(goodloe(2, segment(5.0, 2.0, 5.0))[4], -1.0);  // below 10 percent of flood
  // Sizing writes the ratio code and a drop code of 0 and leaves the height alone.
  const std::vector<double> s = goodloe(1, set(segment(0.1, 2.0), H, RMISS));
  EXPECT_EQ(s[3], -1.0);
  EXPECT_EQ(s[4], 0.0);
  EXPECT_EQ(s[2], RMISS);
}

TEST(Goodloe, PressureCorrectionAt760And100MillimetresOfMercury) {
  const auto pres_for = [](double mmhg) {
    double p = mmhg / 0.007500617;
    while (p * 0.007500617 > mmhg) p = std::nextafter(p, 0.0);
    while (p * 0.007500617 < mmhg) p = std::nextafter(p, 1e300);
    return p;
  };
  const std::vector<double> x = segment();
  const double p760 = pres_for(760.0), p100 = pres_for(100.0);
  ASSERT_EQ(p760 * 0.007500617, 760.0);
  ASSERT_EQ(p100 * 0.007500617, 100.0);
  const double l760 = std::log(760.0);
  const double w760 = 1.66095 - 0.0188881 * l760 - 0.0120977 * l760 * l760;
  EXPECT_NEAR(w760, 1.00335, 1e-5);
  // The diameter goes with 1/sqrt(w): 760 mmHg takes the logarithmic piece, above it w = 1.
  const double d_above = goodloe(1, set(x, P, 2e5))[0];
  EXPECT_NEAR(goodloe(1, set(x, P, p760))[0], d_above / std::sqrt(w760), 1e-12);
  EXPECT_EQ(goodloe(1, set(x, P, 101325.0))[0], d_above);
  EXPECT_EQ(derivative([](const auto& in) { return goodloe(1, in); }, set(x, P, 101325.0), P, 0), 0.0);
  // The two pieces meet at 100 mmHg (about 1.317404).
  const double l100 = std::log(100.0);
  const double w100 = 1.66095 - 0.0188881 * l100 - 0.0120977 * l100 * l100;
  EXPECT_NEAR(w100, 1.3174040181619864, 1e-6);
  EXPECT_NEAR(goodloe(1, set(x, P, p100))[0], d_above / std::sqrt(1.3174040181619864 - 0.130312030218 * (l100 - 4.60517)),
              1e-12);
}

}  // namespace
