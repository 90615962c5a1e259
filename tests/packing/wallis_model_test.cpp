// The Wallis-type packing model: constants and their estimates with history messages, flooding
// line, pressure drop, sizing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "packing/segment_routines.h"
#include "packing/wallis_model.h"
#include "support/twin_check.h"
#include "trays/tray_history.h"

namespace {

namespace kp = kolm::packing;
using kolm::numeric::Dual;
using kolm::numeric::RMISS;

// A packing's nine constants near the estimates of a 250 m2/m3, 0.98 packing.
constexpr double kGiven[9] = {0.35, 0.9, 0.03, 2.04874, 1.7667, 1.34046, -1.16957, 0.2087, -0.081312};

// The stream of a segment from the liquid and vapour mass and volumetric flows, densities, surface
// tension and system factor (at 1 bar).
template <class R>
kp::SegmentStream<R> stream(const R& wl, const R& wv, const R& ql, const R& qv, const R& rhol, const R& rhov,
                            const R& sigma, const R& foam) {
  return {R(1e5), wl, wv, ql, qv, rhol, rhov, R(RMISS), R(RMISS), sigma, R(RMISS), R(RMISS), foam};
}

// The packing of the tests: area and void fraction.
kp::PackingData packing(double area = 250.0, double voidf = 0.98) {
  kp::PackingData k;
  k.area = area;
  k.void_fraction = voidf;
  return k;
}

// A result record at the fraction and diameter given, the drop default and the code 0.
template <class R>
kp::SegmentResult<R> cells(const R& frac, const R& d) {
  kp::SegmentResult<R> r;
  r.frac = frac;
  r.diameter = d;
  r.dp = R();
  r.dp_code = 0;
  return r;
}

// Inputs of the generic check: liquid and vapour mass and volumetric flows, densities, surface
// tension, system factor, and the fraction (sizing) or diameter (rating).
template <class R>
std::vector<R> wallis(std::int64_t mode, const std::vector<R>& in) {
  double w[9];
  for (int k = 0; k < 9; ++k) w[k] = kGiven[k];
  R h = 2.0;
  kp::SegmentResult<R> r = cells(mode == 1 ? in[8] : R(0.0), mode == 1 ? R(0.0) : in[8]);
  const kolm::channel::ENGCTL ctl{};
  kp::wallis_segment<R>(mode, stream(in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7]), packing(), w, h, r, ctl);
  return {r.frac, r.diameter, r.dp};
}

const std::vector<double> kPoint = {5.0, 3.0, 5.0 / 800.0, 3.0 / 3.0, 800.0, 3.0, 0.02, 1.0};

std::vector<double> with(std::vector<double> x, double last) {
  x.push_back(last);
  return x;
}

TEST(WallisModel, TwinMatchesInRatingAndSizing) {
  kolm::testing::expect_twin_matches([](const auto& in) { return wallis(2, in); },
                                     {with(kPoint, 1.5), with(kPoint, 2.5)});
  kolm::testing::expect_twin_matches([](const auto& in) { return wallis(1, in); },
                                     {with(kPoint, 0.7), with(kPoint, 0.5)});
}

struct WallisRun {
  double w[9];
  double frac, d, dp, h;
  std::int64_t code;
};

WallisRun run(std::int64_t mode, const double* w, double area, double voidf, double frac_or_d, double h = 2.0,
              const kolm::channel::ENGCTL& ctl = {}, double rhov = 3.0, double ql = 5.0 / 800.0) {
  WallisRun r{};
  for (int k = 0; k < 9; ++k) r.w[k] = w[k];
  r.frac = mode == 1 ? frac_or_d : 0.0;
  r.d = mode == 1 ? 0.0 : frac_or_d;
  r.h = h;
  r.code = 0;
  kp::SegmentResult<double> c = cells(r.frac, r.d);
  kp::wallis_segment<double>(mode, stream(5.0, 3.0, ql, 1.0, 800.0, rhov, 0.02, 1.0), packing(area, voidf), r.w, r.h,
                             c, ctl);
  r.frac = c.frac;
  r.d = c.diameter;
  r.dp = c.dp;
  r.code = c.dp_code;
  return r;
}

TEST(WallisModel, AllConstantsMissingAreEstimatedWithMessages) {
  kolm::testing::TrayHistory history;
  const double missing[9] = {RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS};
  const WallisRun r = run(2, missing, 250.0, 0.98, 1.5, 2.0, history.engctl(0));
  const double dh = 4.0 * 0.98 / 250.0;
  EXPECT_EQ(r.w[0], 0.82022 * std::pow(dh, 0.2087));
  EXPECT_EQ(r.w[1], 0.64027 * std::pow(dh, -0.081312));
  EXPECT_EQ(r.w[2], 0.023956 * std::pow(dh, -0.24316));
  const double fixed[6] = {2.04874, 1.7667, 1.34046, -1.16957, 0.2087, -0.081312};
  for (int k = 3; k < 9; ++k) EXPECT_EQ(r.w[k], fixed[k - 3]);
  EXPECT_EQ(r.code, -22);
  // Nine pairs of three-line messages, whatever the diagnostic level; the second message's
  // last two lines are blank.
  const std::vector<std::string> lines = history.lines();
  ASSERT_EQ(lines.size(), 54u);
  const std::string blank(80, ' ');
  for (std::size_t m = 0; m < 9; ++m) {
    EXPECT_EQ(lines[6 * m + 0], blank);
    EXPECT_EQ(lines[6 * m + 1], blank);
    EXPECT_EQ(lines[6 * m + 2], history.padded("      *** MORVO-WALLIS PARAMETERS MISSING."));
    EXPECT_EQ(lines[6 * m + 3], history.padded("           PARAMETERS ESTIMATED***"));
    EXPECT_EQ(lines[6 * m + 4], blank);
    EXPECT_EQ(lines[6 * m + 5], blank);
  }
  // The twin writes the second message as one line.
  history.clear();
  {
    const kolm::testing::ActiveDirections dirs(1);
    double w[9];
    for (double& c : w) c = RMISS;
    Dual h(2.0);
    kp::SegmentResult<Dual> c = cells(Dual(), Dual(1.5));
    kp::wallis_segment<Dual>(2,
                             stream(Dual(5.0), Dual(3.0), Dual(5.0 / 800.0), Dual(1.0), Dual(800.0), Dual(3.0),
                                    Dual(0.02), Dual(1.0)),
                             packing(), w, h, c, history.engctl(0));
    EXPECT_EQ(c.frac.v, r.frac);
    EXPECT_EQ(c.dp.v, r.dp);
  }
  EXPECT_EQ(history.lines().size(), 36u);
}

TEST(WallisModel, EstimatesWithoutHydraulicDiameterAndBorderCases) {
  const double missing[9] = {RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS};
  const WallisRun r = run(2, missing, RMISS, 0.98, 1.5);
  EXPECT_EQ(r.w[0], 0.364631);
  EXPECT_EQ(r.w[1], 0.88077);
  EXPECT_EQ(r.w[2], 0.023956);
  // Constant 7 at 0 is replaced, constant 9 at 0 kept; 1e-5 counts as missing, -0.5 for
  // constant 7 does not.
  double w[9];
  for (int k = 0; k < 9; ++k) w[k] = kGiven[k];
  w[6] = 0.0;
  w[8] = 0.0;
  w[4] = 1e-5;
  WallisRun s = run(2, w, 250.0, 0.98, 1.5);
  EXPECT_EQ(s.w[6], -1.16957);
  EXPECT_EQ(s.w[8], 0.0);
  EXPECT_EQ(s.w[4], 1.7667);
  EXPECT_EQ(s.code, -22);
  w[6] = -0.5;
  w[4] = 1.7667;
  s = run(2, w, 250.0, 0.98, 1.5);
  EXPECT_EQ(s.w[6], -0.5);
  EXPECT_EQ(s.code, 0);
}

TEST(WallisModel, PressureDropExponentAboveFloodAndAtTheCap) {
  // g = 2: g' = 1.01.
  const double g = kp::wallis_exponent<double>(2.0, kGiven);
  EXPECT_EQ(g, std::fmin(std::tan(std::fmin(1.7667 * std::pow(1.01, 1.34046) - 1.16957, 1.570796)) * 2.04874, 100.0));
  // A very large g brings theta to its cap: the exponent is 100.
  EXPECT_EQ(kp::wallis_exponent<double>(50.0, kGiven), 100.0);
  // Flooding gives code -1 (after any -22), the results still computed.
  const WallisRun r = run(2, kGiven, 250.0, 0.98, 0.3);
  EXPECT_EQ(r.code, -1);
  EXPECT_GT(r.frac, 1.0);
  EXPECT_GT(r.dp, 0.0);
  const WallisRun s = run(1, kGiven, 250.0, 0.98, 1.2);
  EXPECT_EQ(s.code, -1);
  EXPECT_GT(s.d, 0.0);
}

TEST(WallisModel, DefaultHeight) {
  WallisRun r = run(2, kGiven, 250.0, 0.98, 1.2, RMISS);
  EXPECT_EQ(r.h, 0.6096);
  const WallisRun at = run(2, kGiven, 250.0, 0.98, 1.2, 0.6096);
  EXPECT_EQ(r.dp, at.dp);
  r = run(2, kGiven, 250.0, 0.98, 0.5, RMISS);
  EXPECT_EQ(r.h, 0.5);
  r = run(2, kGiven, 250.0, 0.98, 1.2, 2e35);
  EXPECT_EQ(r.h, 2e35);
}

TEST(WallisModel, TieDerivatives) {
  const kolm::testing::ActiveDirections dirs(2);
  // Vapour density 0.95 of the liquid: the density difference takes half of each operand.
  // Direction 0 moves the liquid density, direction 1 the vapour density.
  const auto drop = [](double rhov, double d, double h, Dual* hout = nullptr) {
    double w[9];
    for (int k = 0; k < 9; ++k) w[k] = kGiven[k];
    Dual rl(1000.0), rv(rhov), hh(h), dd(d);
    rl.d[0] = 1.0;
    rv.d[1] = 1.0;
    dd.d[0] = 0.0;
    kp::SegmentResult<Dual> c = cells(Dual(), dd);
    kp::wallis_segment<Dual>(2, stream(Dual(5.0), Dual(3.0), Dual(0.005), Dual(1.0), rl, rv, Dual(0.02), Dual(1.0)),
                             packing(), w, hh, c, kolm::channel::ENGCTL{});
    if (hout != nullptr) *hout = hh;
    return c.frac;
  };
  // With the tie, the vapour-density derivative of the fraction lies halfway between the
  // one-sided slopes.
  const Dual tie = drop(950.0, 1.5, 2.0);
  const double step = 1e-6;
  const auto value_at = [&](double rv) { return drop(rv, 1.5, 2.0).v; };
  const double below = (value_at(950.0) - value_at(950.0 - step)) / step;
  const double above = (value_at(950.0 + step) - value_at(950.0)) / step;
  EXPECT_NEAR(tie.d[1], 0.5 * (below + above), 1e-3 * std::fabs(below + above));
  // A defaulted height at D = 0.6096 takes half the diameter's derivative.
  const kolm::testing::ActiveDirections one(1);
  double w[9];
  for (int k = 0; k < 9; ++k) w[k] = kGiven[k];
  Dual hh(RMISS), dd(0.6096);
  dd.d[0] = 1.0;
  kp::SegmentResult<Dual> c = cells(Dual(), dd);
  kp::wallis_segment<Dual>(2,
                           stream(Dual(5.0), Dual(3.0), Dual(0.005), Dual(1.0), Dual(800.0), Dual(3.0), Dual(0.02),
                                  Dual(1.0)),
                           packing(), w, hh, c, kolm::channel::ENGCTL{});
  EXPECT_EQ(hh.v, 0.6096);
  EXPECT_EQ(hh.d[0], 0.5);
  // At g = 1 exactly the limited fraction takes 0.505 of g's derivative.
  Dual one_g(1.0);
  one_g.d[0] = 1.0;
  const Dual e1 = kp::wallis_exponent<Dual>(one_g, kGiven);
  // The slope of the exponent at g = 1 from the left, scaled by 0.505.
  const double h1 = 1e-7;
  const double left = (kp::wallis_exponent<double>(1.0, kGiven) - kp::wallis_exponent<double>(1.0 - h1, kGiven)) / h1;
  EXPECT_NEAR(e1.d[0], 0.505 * left, 1e-4 * std::fabs(left));
}

TEST(WallisModel, HistoryIndependence) {
  // A call after calls with other constants and missing ones gives the same results.
  const WallisRun first = run(2, kGiven, 250.0, 0.98, 1.5);
  const double missing[9] = {RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS};
  run(2, missing, RMISS, RMISS, 0.9);
  run(1, missing, 250.0, 0.98, 0.8);
  const WallisRun again = run(2, kGiven, 250.0, 0.98, 1.5);
  EXPECT_EQ(again.frac, first.frac);
  EXPECT_EQ(again.dp, first.dp);
  EXPECT_EQ(again.code, first.code);
}

}  // namespace
