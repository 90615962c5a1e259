#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "packing/stichlmair.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using kolm::packing::STDPRES;
using kolm::packing::STFLRES;
using kolm::testing::expect_twin_matches;

constexpr double kG = 9.80665;
// A metal ring of 200 m2/m3 and void fraction 0.94 with constants of the size of the model's
// published fits (fixture values).
struct Packing {
  double area = 200.0, voidf = 0.94, c1 = 33.0, c2 = 7.0, c3 = 1.0;
  kolm::packing::PackingData record() const {
    kolm::packing::PackingData k;
    k.area = area;
    k.void_fraction = voidf;
    k.stichlmair = {c1, c2, c3};
    return k;
  }
};

// The stream record of inputs (wl, wv, ql, qv, rhol, rhov, visl, visv) and the system factor.
template <class R>
kolm::packing::SegmentStream<R> stream(const std::vector<R>& x, const R& foam) {
  return {R(RMISS), x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], R(RMISS), R(RMISS), R(RMISS), foam};
}

// Stream inputs (wl, wv, ql, qv, rhol, rhov, visl, visv) of an air-water-like column.
const std::vector<double> kStream{5.0, 2.0, 0.005, 1.6667, 1000.0, 1.2, 1e-3, 1.8e-5};

// The flooding with inputs stream + (d or f, foam): outputs diameter or fraction, the code.
template <class R>
std::vector<R> flood(const std::vector<R>& x, std::int64_t mode, const Packing& p = {}, double fin = 0.7) {
  kolm::packing::SegmentResult<R> r;
  r.diameter = mode == 1 ? R(0.0) : x[8];
  r.frac = mode == 1 ? x[8] : R(fin);
  r.flood_code = 7;
  kolm::packing::stichlmair_flooding<R>(mode, stream(x, x[9]), p.record(), r);
  return {mode == 1 ? r.diameter : r.frac, R(double(r.flood_code))};
}

// The drop and holdup with inputs stream + (d, h, foam): outputs holdup, pressure drop, code.
template <class R>
std::vector<R> drop(const std::vector<R>& x, const Packing& p = {}) {
  R h = x[9], hold;
  kolm::packing::SegmentResult<R> r;
  r.diameter = x[8];
  r.frac = R(1.0);
  r.dp = R();
  r.dp_code = 7;
  kolm::packing::stichlmair_drop_holdup<R>(stream(x, x[10]), p.record(), h, r, hold);
  return {hold, r.dp, R(double(r.dp_code))};
}

std::vector<double> with(std::vector<double> s, std::initializer_list<double> more) {
  s.insert(s.end(), more);
  return s;
}

TEST(StichlmairResiduals, TwinOfBothResidualsAndTheHoldupLimit) {
  const Packing p;
  const double dp = 6 * (1 - p.voidf) / p.area;
  const auto res = [&](const auto& x) {
    using R = std::decay_t<decltype(x[0])>;
    R r1, r2;
    // (ql, qv, rhol, rhov, visv) into the stream's places.
    const R m(RMISS);
    const kolm::packing::SegmentStream<R> s{m, m, m, x[0], x[1], x[2], x[3], m, x[4], m, m, m, m};
    STFLRES<R>(s, p.record(), dp, kG, x[5], x[6], r1, r2);
    return std::vector<R>{r1, r2};
  };
  // (ql, qv, rhol, rhov, visv, E, uG): a moderate point and one with the holdup limited.
  expect_twin_matches(res, {{0.005, 1.6667, 1000, 1.2, 1.8e-5, 0.05, 2.0}, {0.05, 1.6667, 1000, 1.2, 1.8e-5, 0.9, 2.0}});
  const auto pres = [&](const auto& x) {
    using R = std::decay_t<decltype(x[0])>;
    R r, dr;
    std::int64_t flag = 7;
    STDPRES<R>(p.voidf, x[0], x[1], x[2], x[3], r, dr, flag);
    return std::vector<R>{r, dr, R(double(flag))};
  };
  // (c, E0, hL0, E): unlimited and limited holdup.
  expect_twin_matches(pres, {{-0.3, 0.02, 0.05, 0.08}, {-0.3, 0.02, 0.05, 1.2}});
}

// At a ratio h/e of exactly 0.5 the holdup is not limited; just above it is, and the slope is 1/E0.
TEST(StichlmairResiduals, HalfTheVoidFractionIsNotYetLimited) {
  const double voidf = 0.5, e = 0.5, e0 = 0.02, c = -0.3;
  double hl0 = 0.25 / 6;
  while ((1.0 + 20.0 * (e * e)) * hl0 / voidf > 0.5) hl0 = std::nextafter(hl0, 0.0);
  while ((1.0 + 20.0 * (e * e)) * hl0 / voidf < 0.5) hl0 = std::nextafter(hl0, 1.0);
  ASSERT_EQ((1.0 + 20.0 * (e * e)) * hl0 / voidf, 0.5);
  double r, dr;
  std::int64_t flag;
  STDPRES<double>(voidf, c, e0, hl0, e, r, dr, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_LT(dr, 1 / e0);
  STDPRES<double>(voidf, c, e0, hl0 * (1 + 1e-12), e, r, dr, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(dr, 1 / e0);
}

TEST(StichlmairFlooding, TwinInSizingRatingAndMixedMode) {
  expect_twin_matches([](const auto& x) { return flood(x, 1); }, {with(kStream, {0.8, 1.0})});
  expect_twin_matches([](const auto& x) { return flood(x, 2); }, {with(kStream, {1.3, 1.0})});
  expect_twin_matches([](const auto& x) { return flood(x, 3); }, {with(kStream, {1.3, 0.9})});
}

// The returned flooding velocity solves both flooding equations: for the E that zeroes the first
// residual at uF, the second residual is near 0 too.
TEST(StichlmairFlooding, FloodingVelocitySolvesBothEquations) {
  const Packing p;
  const std::vector<double> x = with(kStream, {1.0, 1.0});
  const double frac = flood(x, 2)[0];
  const double uf = x[1] / (0.7853981633974483 * x[8] * x[8]) / x[9] / frac / x[5];
  const double dp = 6 * (1 - p.voidf) / p.area;
  const auto r = [&](double e, int which) {
    double r1, r2;
    STFLRES<double>(stream(x, 1.0), p.record(), dp, kG, e, uf, r1, r2);
    return which == 1 ? r1 : r2;
  };
  double lo = 1e-3, hi = 5.0;
  ASSERT_GT(r(lo, 1), 0.0);
  ASSERT_LT(r(hi, 1), 0.0);
  for (int i = 0; i < 200; ++i) (r(0.5 * (lo + hi), 1) > 0 ? lo : hi) = 0.5 * (lo + hi);
  EXPECT_NEAR(r(lo, 2), 0.0, 1e-4);
}

TEST(StichlmairFlooding, ModesAndTheFractionCell) {
  const std::vector<double> x = with(kStream, {0.8, 1.0});
  const double d = flood(x, 1)[0];
  EXPECT_EQ(flood(x, 1)[1], 0.0);
  // Rating at the sized diameter returns the design fraction; mode 2 starts from a fraction of 1,
  // mode 3 from the caller's, and both land on the same flooding point.
  std::vector<double> r = x;
  r[8] = d;
  EXPECT_NEAR(flood(r, 2)[0], 0.8, 1e-5);
  EXPECT_NEAR(flood(r, 3, {}, 0.8)[0], 0.8, 1e-5);
  // A missing packing parameter gives the missing marker.
  for (int which = 0; which < 5; ++which) {
    Packing p;
    double* cells[] = {&p.area, &p.voidf, &p.c1, &p.c2, &p.c3};
    *cells[which] = RMISS;
    EXPECT_EQ(flood(x, 1, p)[0], RMISS);
    EXPECT_EQ(flood(r, 2, p)[0], RMISS);
    EXPECT_EQ(drop(with(kStream, {1.3, 2.0, 1.0}), p)[0], RMISS);
    EXPECT_EQ(drop(with(kStream, {1.3, 2.0, 1.0}), p)[1], RMISS);
  }
  // A vapour flow that is not a number has no flooding point: the diameter has no value, and no
  // search failed to converge on one (code 0).
  std::vector<double> nan = x;
  nan[3] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(flood(nan, 1)[0] < RMISS);
  EXPECT_EQ(flood(nan, 1)[1], 0.0);
}

TEST(StichlmairDrop, TwinBelowFloodingAndWithTheFrictionFloor) {
  expect_twin_matches([](const auto& x) { return drop(x); },
                      {with(kStream, {1.3, 2.0, 1.0}), with(kStream, {1.8, 2.0, 0.9})});
  // Constants with C3 below 1 at a high Reynolds number: f0 = 1.
  Packing floor;
  floor.c1 = 0.01;
  floor.c2 = 0.01;
  floor.c3 = 0.2;
  Packing lower = floor;
  lower.c3 = 0.1;
  const std::vector<double> x = with(kStream, {1.3, 2.0, 1.0});
  EXPECT_EQ(drop(x, floor)[1], drop(x, lower)[1]);
  expect_twin_matches([floor](const auto& in) { return drop(in, floor); }, {x});
}

TEST(StichlmairDrop, DryDropAtZeroLiquid) {
  const Packing p;
  std::vector<double> x = with(kStream, {1.3, 2.0, 1.0});
  x[2] = 0.0;
  const std::vector<double> r = drop(x, p);
  const double a = 1.3 * 1.3 / 1.27323955, ug = x[3] / a, dp = 6 * (1 - p.voidf) / p.area;
  const double re = dp * ug * x[5] / x[7];
  const double f0 = std::fmax(p.c3 + p.c1 / re + p.c2 / std::sqrt(re), 1.0);
  const double e0 = ug * ug * 0.75 * f0 * (1 - p.voidf) / std::pow(p.voidf, 4.65) * x[5] / dp / x[4] / kG;
  EXPECT_EQ(r[0], 0.0);
  EXPECT_NEAR(r[1], kG * x[4] * 2.0 * e0 / 1.0, 1e-12 * r[1]);
  EXPECT_EQ(r[2], 0.0);
}

// No vapour flow, or one too small to form the friction's derivatives at: no drop and the
// liquid's own holdup (the film holdup of the model), with finite derivatives, and not the bound
// a friction formed from 0 once left.
TEST(StichlmairDrop, NoVapourFlowNoDrop) {
  const Packing p;
  for (const double qv : {0.0, 1e-300}) {
    SCOPED_TRACE(qv);
    std::vector<double> x = with(kStream, {1.3, 2.0, 1.0});
    x[3] = qv;
    const std::vector<double> r = drop(x, p);
    const double ul = x[2] / (1.3 * 1.3 / 1.27323955);
    EXPECT_DOUBLE_EQ(r[0], 0.555 * std::cbrt(ul * ul * p.area / (kG * std::pow(p.voidf, 4.65))));
    EXPECT_EQ(r[1], 0.0);
    EXPECT_EQ(r[2], 0.0);
    const kolm::testing::ActiveDirections dirs(1);
    std::vector<Dual> xd(x.begin(), x.end());
    for (Dual& v : xd) v.d[0] = 1.0;
    for (const Dual& y : drop(xd, p)) EXPECT_TRUE(std::isfinite(y.d[0]));
  }
}

TEST(StichlmairDrop, BeyondFloodingEndsAtThreeTenths) {
  std::vector<double> x = with(kStream, {0.6, 2.0, 1.0});  // a small column far above flooding
  x[2] = 0.05;
  const std::vector<double> r = drop(x);
  EXPECT_EQ(r[2], 5.0);
  EXPECT_DOUBLE_EQ(r[1], kG * x[4] * 2.0 * 0.3 / 1.0);
  // The exit has no derivative.
  const kolm::testing::ActiveDirections dirs(1);
  std::vector<Dual> xd(x.begin(), x.end());
  xd[3].d[0] = 1.0;
  EXPECT_EQ(drop(xd)[1].d[0], 0.0);
  // A flow without value (a missing input taken in as not a number) leaves the drop and the holdup
  // without value, not at a bound of the iteration.
  x[3] = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> none = drop(x);
  EXPECT_TRUE(std::isnan(none[0]) && std::isnan(none[1])) << none[0] << " " << none[1];
}

}  // namespace
