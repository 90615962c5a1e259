#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "kolm/packing_correlations.h"
#include "packing/raschig.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using kolm::packing::KOLM_RASCHFS;
using kolm::packing::KOLM_RASCHH2;
using kolm::packing::KOLM_RASCHHA;
using kolm::packing::RASFLPT;
using kolm::packing::RASHOLD;
using kolm::packing::RASLDPT;
using kolm::testing::expect_twin_matches;

constexpr double kG = 9.80665;

// An air-water-like stream over a metal ring of 200 m2/m3 and void fraction 0.95.
struct Stream {
  double wl = 5.0, wv = 2.0, rhol = 1000.0, rhov = 1.2, visl = 1e-3, visv = 1.8e-5;
  double fp() const { return wl / wv * std::sqrt(rhov / rhol); }
};
constexpr double kArea = 200.0, kVoid = 0.95, kCs = 3.0, kCfl = 1.6, kCh = 0.8, kCp = 0.3;

// The stream of the flooding and loading points from (wl, wv, rhol, rhov, visl, visv, fp).
template <class R>
kolm::packing::SegmentStream<R> point_stream(const std::vector<R>& x) {
  const R rmiss = kolm::numeric::RMISS;
  return {rmiss, x[0], x[1], R(0.0), R(0.0), x[2], x[3], x[4], x[5], rmiss, x[6], rmiss, rmiss};
}

// Flooding point with inputs (wl, wv, rhol, rhov, visl, visv, fp): outputs uFl, hLFl, status.
template <class R>
std::vector<R> flooding(const std::vector<R>& x, std::int64_t flag, double cfl = kCfl) {
  kolm::packing::RaschigPoints<R> p;
  p.flood_status = 7;
  RASFLPT<R>(point_stream(x), kolm::packing::raschig_points_packing(kVoid, kArea, cfl, kCs), flag, p);
  return {p.ufl, p.hlfl, R(double(p.flood_status))};
}

// Loading point with inputs (wl, wv, rhol, rhov, visl, visv, fp, ufl): outputs uS, status.
template <class R>
std::vector<R> loading(const std::vector<R>& x, std::int64_t flag, double cs = kCs) {
  kolm::packing::RaschigPoints<R> p;
  p.ufl = x[7];
  p.load_status = 7;
  RASLDPT<R>(point_stream(x), kolm::packing::raschig_points_packing(kVoid, kArea, kCfl, cs), flag, p);
  return {p.us, R(double(p.load_status))};
}

std::vector<double> point(const Stream& s, double fp) { return {s.wl, s.wv, s.rhol, s.rhov, s.visl, s.visv, fp}; }

// The flooding-holdup residual 3h - e - M (e - h)^1.5 / h^2.5 with M formed as the routine does.
double flooding_residual(const Stream& s, double fp, std::int64_t flag, double h) {
  const double r = s.visl / s.visv;
  double c = kCfl, n = -0.194;
  if (flag == 1) {
    if (fp > 0.4) c = 0.6244 * kCfl * std::pow(r, 0.1028), n = -0.708;
  } else if (fp > 1.0) {
    c = 0.7594 * kCfl * std::pow(r, 0.0766), n = -0.577;
  } else if (fp > 0.4) {
    c = 0.7594 * kCfl * std::pow(r, 0.046), n = -0.424;
  } else if (fp > 0.2) {
    c = 0.861 * kCfl * std::pow(r, 0.0186), n = -0.287;
  }
  double x = std::pow(std::pow(r, 0.2) * fp, -2 * n) * kG / (c * c);
  if (flag != 1) x /= std::pow(1 - std::fmin(s.rhov / s.rhol, 0.9), 4);
  const double u = std::sqrt(19.6133 * s.rhol / (x * kVoid * kArea * s.rhov));
  const double m = s.wl / s.wv * 6 * s.visl * s.rhov * kVoid * kArea * kArea * u / (kG * s.rhol * s.rhol);
  return 3 * h - kVoid - m * std::pow(kVoid - h, 1.5) / std::pow(h, 2.5);
}

TEST(RaschigFlooding, TwinOnEveryFlowParameterRange) {
  const Stream s;
  for (std::int64_t flag : {0, 1}) {
    SCOPED_TRACE(flag);
    expect_twin_matches([flag](const auto& in) { return flooding(in, flag); },
                        {point(s, 0.05), point(s, 0.3), point(s, 0.7), point(s, 1.6)});
  }
}

TEST(RaschigFlooding, HoldupSolvesTheFloodingBalance) {
  const Stream s;
  for (std::int64_t flag : {0, 1})
    for (double fp : {0.05, 0.3, 0.7, 1.6}) {
      const std::vector<double> r = flooding(point(s, fp), flag);
      EXPECT_EQ(r[2], 0.0);
      EXPECT_NEAR(flooding_residual(s, fp, flag, r[1]), 0.0, 1e-9) << fp;
      EXPECT_GT(r[1], kVoid / 3);
      EXPECT_LT(r[1], kVoid);
    }
}

// Range ends take the lower range; the tie's derivative is that range's (no split).
TEST(RaschigFlooding, RangeEndsTakeTheLowerRange) {
  const Stream s;
  struct Case {
    std::int64_t flag;
    double end;
  };
  for (const Case c : {Case{1, 0.4}, Case{0, 0.2}, Case{0, 0.4}, Case{0, 1.0}}) {
    SCOPED_TRACE(c.end);
    const double at = flooding(point(s, c.end), c.flag)[0];
    const double below = flooding(point(s, std::nextafter(c.end, 0.0)), c.flag)[0];
    const double above = flooding(point(s, std::nextafter(c.end, 2.0)), c.flag)[0];
    EXPECT_NEAR(at, below, 1e-12 * at);
    if (c.flag == 0 && c.end < 1.0) {
      EXPECT_GT(std::fabs(above - at), 1e-6 * at);  // the Raschig ranges do not join
    }
    // Derivative at the end: that of the lower range's formula.
    const kolm::testing::ActiveDirections dirs(1);
    const std::vector<double> pe = point(s, c.end), pl = point(s, std::nextafter(c.end, 0.0));
    std::vector<Dual> xd(pe.begin(), pe.end());
    std::vector<Dual> xl(pl.begin(), pl.end());
    xd[6].d[0] = 1.0;
    xl[6].d[0] = 1.0;
    EXPECT_NEAR(flooding(xd, c.flag)[0].d[0], flooding(xl, c.flag)[0].d[0], 1e-9);
  }
}

TEST(RaschigFlooding, DensityRatioCapAndItsTie) {
  Stream s;
  s.rhol = 10.0;
  s.rhov = 9.5;  // ratio 0.95: capped, no derivative through the factor
  const auto dens = [](const Stream& t, double rhov) {
    return std::vector<double>{t.wl, t.wv, t.rhol, rhov, t.visl, t.visv, 0.05};
  };
  const kolm::testing::ActiveDirections dirs(1);
  // Above the cap only the velocity scale sees the vapour density; the factor is constant.
  const std::vector<double> p0 = dens(s, 9.5);
  std::vector<Dual> x(p0.begin(), p0.end());
  x[3].d[0] = 1.0;
  const double d_capped = flooding(x, 0)[0].d[0];
  const double h = 1e-6;
  const double fd = (flooding(dens(s, 9.5 + h), 0)[0] - flooding(dens(s, 9.5 - h), 0)[0]) / (2 * h);
  EXPECT_NEAR(d_capped, fd, 1e-6 * std::fabs(fd));
  // At exactly 0.9 the factor passes half the ratio's derivative: the mean of both sides.
  const std::vector<double> pt = dens(s, 9.0);
  std::vector<Dual> xt(pt.begin(), pt.end());
  xt[3].d[0] = 1.0;
  const double d_tie = flooding(xt, 0)[0].d[0];
  const double left = (flooding(dens(s, 9.0), 0)[0] - flooding(dens(s, 9.0 - h), 0)[0]) / h;
  const double right = (flooding(dens(s, 9.0 + h), 0)[0] - flooding(dens(s, 9.0), 0)[0]) / h;
  EXPECT_NEAR(d_tie, 0.5 * (left + right), 1e-4 * std::fabs(left));
}

std::vector<double> load_point(const Stream& s, double fp, double ufl) {
  std::vector<double> p = point(s, fp);
  p.push_back(ufl);
  return p;
}

TEST(RaschigLoading, TwinOnBothRangesAndBothForms) {
  const Stream s;
  for (std::int64_t flag : {0, 1})
    for (double fp : {0.05, 0.7}) {
      SCOPED_TRACE(fp);
      const double ufl = flooding(point(s, fp), flag)[0];
      expect_twin_matches([flag](const auto& in) { return loading(in, flag); }, {load_point(s, fp, ufl)});
    }
}

TEST(RaschigLoading, VelocitySolvesTheLoadingBalanceAndTheCap) {
  const Stream s;
  for (double fp : {0.05, 0.7}) {
    const double r = s.visl / s.visv;
    const double c = fp <= 0.4 ? kCs : 0.695052831 * kCs * std::pow(r, 0.1588);
    const double n = fp <= 0.4 ? -0.326 : -0.723;
    const double w = std::pow(12 * (s.rhov / s.rhol) * (s.wl / s.wv) * s.visl / (s.rhol * kG), 1.0 / 6);
    const double a = c * std::pow(std::pow(r, 0.4) * fp, n) * w * std::sqrt(s.rhol / s.rhov);
    const double b0 = kVoid * std::pow(kArea, -1.0 / 6), b = w * w * std::sqrt(kArea);
    // Billet-Schultes form: uncapped root of x^(5/6) = A (B - b x^(1/3)).
    const double big_ufl = 100.0;
    const std::vector<double> bs = loading(load_point(s, fp, big_ufl), 1);
    EXPECT_EQ(bs[1], 0.0);
    EXPECT_NEAR(std::pow(bs[0], 5.0 / 6) - a * (b0 - b * std::cbrt(bs[0])), 0.0, 1e-10);
    // With a flooding velocity below the root: the Raschig form caps at 0.75 uFl, the 1999 form
    // does not.
    const double ufl = bs[0];
    EXPECT_EQ(loading(load_point(s, fp, ufl), 0)[0], 0.75 * ufl);
    EXPECT_GT(loading(load_point(s, fp, ufl), 1)[0], 0.75 * ufl);
    // Without a flooding velocity (compared as the marker, it bounds no start) the 1999 form
    // reaches the same root from its own start; the Raschig form's cap has no value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(loading(load_point(s, fp, nan), 1), bs);
    EXPECT_TRUE(std::isnan(loading(load_point(s, fp, nan), 0)[0]));
  }
}

TEST(RaschigLoading, CapDerivativeIsThreeQuartersOfTheFloodingVelocity) {
  const Stream s;
  const kolm::testing::ActiveDirections dirs(1);
  const std::vector<double> p = load_point(s, 0.05, 1.0);
  std::vector<Dual> x(p.begin(), p.end());
  x[7].d[0] = 1.0;
  const std::vector<Dual> r = loading(x, 0);
  ASSERT_EQ(r[0].v, 0.75);
  EXPECT_EQ(r[0].d[0], 0.75);
}

// Holdup with inputs (uL, rhoL, muL, uV, uS, uFl, hFl): outputs hS, hL.
template <class R>
std::vector<R> holdup(const std::vector<R>& x) {
  R hs, hl;
  RASHOLD<R>(x[0], x[1], x[2], kArea, kCh, x[3], x[4], x[5], x[6], hs, hl);
  return {hs, hl};
}

TEST(RaschigHoldup, ThreeRegionsAndTheirEnds) {
  const double ul = 0.005, rhol = 1000, visl = 1e-3, us = 2.0, ufl = 3.0, hfl = 0.3;
  expect_twin_matches([](const auto& in) { return holdup(in); },
                      {{ul, rhol, visl, 1.5, us, ufl, hfl}, {ul, rhol, visl, 2.5, us, ufl, hfl},
                       {ul, rhol, visl, 3.5, us, ufl, hfl}});
  const double below = std::cbrt(12 * visl * kArea * kArea * ul / (kG * rhol));
  EXPECT_DOUBLE_EQ(holdup<double>({ul, rhol, visl, 1.0, us, ufl, hfl})[1], below);  // independent of the gas load
  EXPECT_EQ(holdup<double>({ul, rhol, visl, us, us, ufl, hfl})[1], holdup<double>({ul, rhol, visl, 0.5, us, ufl, hfl})[1]);
  EXPECT_EQ(holdup<double>({ul, rhol, visl, ufl, us, ufl, hfl})[1], hfl);    // the blend at z = 1
  EXPECT_EQ(holdup<double>({ul, rhol, visl, 4.0, us, ufl, hfl})[1], hfl);
}

// The segment routine with inputs (wl, wv, ql, qv, rhol, rhov, visl, visv, h, d or f, foam, fp):
// outputs diameter or fraction, pressure drop, holdup, and the code.
template <class R>
std::vector<R> segment(const std::vector<R>& x, std::int64_t mode, std::int64_t flag, double cfr = RMISS,
                       double* cr = nullptr, double area = kArea, double voidf = kVoid, double cp = kCp) {
  kolm::packing::SegmentStream<R> s{R(RMISS), x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], R(RMISS), x[11], R(RMISS), x[10]};
  const kolm::packing::PackingData k =
      kolm::packing::raschig_packing(23, area, voidf, 0.05, {kCs, kCfl, kCh, cp, cfr}, 0.0, 0.0);
  kolm::packing::SegmentResult<R> r;
  r.diameter = mode == 2 ? x[9] : R(0.0);
  r.frac = mode == 2 ? R(0.0) : x[9];
  r.dp = R(0.0);
  r.holdup = R(0.0);
  r.cap_ratio = 0.0;
  r.flood_code = r.dp_code = 7;
  kolm::packing::raschig_segment<R>(mode, s, k, x[8], r, flag == 1);
  EXPECT_EQ(r.flood_code, r.dp_code);
  if (cr) *cr = r.cap_ratio;
  return {mode == 2 ? r.frac : r.diameter, r.dp, r.holdup, R(double(r.flood_code))};
}

std::vector<double> seg_point(const Stream& s, double dorf) {
  return {s.wl, s.wv, s.wl / s.rhol, s.wv / s.rhov, s.rhol, s.rhov, s.visl, s.visv, 2.0, dorf, 1.0, s.fp()};
}

TEST(RaschigSegment, TwinRatingAndSizingInBothForms) {
  const Stream s;
  for (std::int64_t flag : {0, 1}) {
    SCOPED_TRACE(flag);
    expect_twin_matches([flag](const auto& in) { return segment(in, 2, flag); }, {seg_point(s, 0.9), seg_point(s, 1.4)});
    expect_twin_matches([flag](const auto& in) { return segment(in, 1, flag); }, {seg_point(s, 0.7)});
    expect_twin_matches([flag](const auto& in) { return segment(in, 2, flag, 0.4); }, {seg_point(s, 1.1)});
  }
}

TEST(RaschigSegment, RatingAtTheFloodingVelocityGivesOneAndSizingInvertsRating) {
  const Stream s;
  std::vector<double> p = seg_point(s, 1.0);
  const double ufl = flooding(point(s, s.fp()), 0)[0];
  // Diameter at which uV = uFl: the fraction is 1 and the capacity ratio is 1.
  const double d = std::sqrt(p[3] / (0.7853982 * ufl));
  p[9] = d;
  double cr = 0;
  const std::vector<double> rated = segment(p, 2, 0, RMISS, &cr);
  EXPECT_NEAR(rated[0], 1.0, 1e-12);
  EXPECT_NEAR(cr, 1.0, 1e-12);
  p[9] = 0.8;
  const std::vector<double> sized = segment(p, 1, 0, RMISS, &cr);
  EXPECT_NEAR(cr, 1 / 0.8, 1e-12);
  p[9] = sized[0];
  EXPECT_NEAR(segment(p, 2, 0)[0], 0.8, 1e-12);
  p[9] = 0.8;
  EXPECT_EQ(segment(p, 7, 0)[0], sized[0]);  // any mode but 2 sizes
}

TEST(RaschigSegment, FroudeCoefficientOnlyInTheRaschigForm) {
  const Stream s;
  const std::vector<double> p = seg_point(s, 1.2);
  const double cdef = 13300 * std::pow(kArea, -1.5);
  EXPECT_EQ(segment(p, 2, 0, RMISS)[1], segment(p, 2, 0, cdef)[1]);
  EXPECT_EQ(segment(p, 2, 0, 2e35)[1], segment(p, 2, 0, cdef)[1]);
  EXPECT_NE(segment(p, 2, 0, 0.5)[1], segment(p, 2, 0, cdef)[1]);
  EXPECT_EQ(segment(p, 2, 1, 0.5)[1], segment(p, 2, 1, RMISS)[1]);
}

// At area 100 and vapour density 1.2 the Raschig correction max(1, (a/100)^-0.86 sqrt(rhoV/1.2))
// sits on its tie: the drop's derivative along rhoV is the mean of the one-sided slopes, which
// differ because the factor starts to act above 1.2.
TEST(RaschigSegment, DensityCorrectionTieSplitsTheDerivative) {
  const Stream s;
  const std::vector<double> p = seg_point(s, 1.2);
  const auto drop = [](const auto& in) { return segment(in, 2, 0, 1.0, nullptr, 100.0)[1]; };
  const kolm::testing::ActiveDirections dirs(1);
  std::vector<Dual> x(p.begin(), p.end());
  x[5].d[0] = 1.0;
  std::vector<double> lo = p, hi = p;
  const double h = 1e-7;
  lo[5] -= h;
  hi[5] += h;
  const double left = (drop(p) - drop(lo)) / h, right = (drop(hi) - drop(p)) / h;
  EXPECT_GT(std::fabs(right - left), 1e-2 * std::fabs(left));
  EXPECT_NEAR(drop(x).d[0], 0.5 * (left + right), 1e-4 * std::fabs(left));
  // Below the tie (area 400: (4)^-0.86 < 1 at rhoV = 1.2) no derivative comes from the factor,
  // and the 1999 form never scales.
  expect_twin_matches([](const auto& in) { return segment(in, 2, 0, 1.0, nullptr, 400.0); }, {p});
}

TEST(RaschigSegment, HoldupCapGivesCodeMinusTwoAndNoDerivative) {
  Stream s;
  std::vector<double> p = seg_point(s, 2.0);
  p[2] = 1.0;   // a liquid volume flow far above the mass flow's: a holdup beyond the void fraction
  p[3] = 0.01;  // at a gas load below loading
  const double voidf = 0.1, area = 1000.0;
  const std::vector<double> r = segment(p, 2, 0, RMISS, nullptr, area, voidf);
  ASSERT_EQ(r[2], 0.99999 * voidf);
  EXPECT_EQ(r[3], -2.0);
  const kolm::testing::ActiveDirections dirs(1);
  std::vector<Dual> x(p.begin(), p.end());
  x[0].d[0] = 1.0;
  EXPECT_EQ(segment(x, 2, 0, RMISS, nullptr, area, voidf)[2].d[0], 0.0);
}

// The area and the void fraction enter every result (the holdup through its bound); the
// pressure-drop constant the drop alone. Without the flooding or loading constant the point is
// not a number.
TEST(RaschigSegment, MissingConstantsAreaOrVoidLeaveWhatIsFormedFromThem) {
  const Stream s;
  const std::vector<double> p = seg_point(s, 1.2);
  for (std::int64_t mode : {1, 2}) {
    double cr = 0, cr_given = 0;
    const std::vector<double> given = segment(p, mode, 0, RMISS, &cr_given);
    for (int which = 0; which < 2; ++which) {
      const std::vector<double> r =
          segment(p, mode, 0, RMISS, &cr, which == 0 ? RMISS : kArea, which == 1 ? RMISS : kVoid);
      EXPECT_EQ(r, (std::vector<double>{RMISS, RMISS, RMISS, 0.0}));
      EXPECT_EQ(cr, RMISS);
    }
    const std::vector<double> r = segment(p, mode, 0, RMISS, &cr, kArea, kVoid, RMISS);
    EXPECT_EQ(r, (std::vector<double>{given[0], RMISS, given[2], given[3]}));
    EXPECT_EQ(cr, cr_given);
  }
  EXPECT_TRUE(std::isnan(flooding(point(s, 0.1), 0, RMISS)[0]));
  EXPECT_TRUE(std::isnan(loading(load_point(s, 0.1, 3.0), 0, RMISS)[0]));
}

// A step without a value ends an iteration as not converged. In the segment a status (and the
// holdup's code) says how a result was formed, and says nothing (0) where the point or the
// holdup is formed from a missing input; the holdup held at its bound gives -2 where it has a
// value, and without liquid flow (a flow parameter of 0 or below) both iterations fail.
TEST(RaschigSegment, CodesOfIterationsAndTheHoldupBound) {
  Stream s;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  s.visl = nan;
  EXPECT_EQ(flooding(point(s, 0.1), 0)[2], -101.0);
  EXPECT_EQ(loading(load_point(s, 0.1, 3.0), 0)[1], -101.0);
  double cr = 0;
  EXPECT_EQ(segment(seg_point(s, 1.2), 2, 0, RMISS, &cr)[3], 0.0);
  // A liquid load that fills the bed, rated below loading: limited where the liquid flow is given.
  std::vector<double> p = seg_point(Stream{}, 2.0);
  p[2] = 1.0;
  p[3] = 0.01;
  const double voidf = 0.1, area = 1000.0;
  EXPECT_EQ(segment(p, 2, 0, RMISS, nullptr, area, voidf)[3], -2.0);
  for (const std::size_t input : {std::size_t{2}, std::size_t{7}}) {  // the liquid flow, the vapour viscosity
    std::vector<double> q = p;
    q[input] = nan;
    const std::vector<double> r = segment(q, 2, 0, RMISS, nullptr, area, voidf);
    EXPECT_EQ(r[2], input == 2 ? RMISS : 0.99999 * voidf) << input;
    EXPECT_EQ(r[3], input == 2 ? 0.0 : -2.0) << input;
  }
  for (const double fp : {0.0, -0.1}) {
    std::vector<double> q = seg_point(Stream{}, 1.2);
    q[11] = fp;
    const std::vector<double> r = segment(q, 2, 0, RMISS, &cr);
    EXPECT_EQ(r, (std::vector<double>{RMISS, RMISS, RMISS, -101.0})) << fp;
    EXPECT_EQ(cr, RMISS);
  }
}

TEST(RaschigHoldupForms, ReynoldsFroudeHoldupTwinAndEnds) {
  const auto h2 = [](const auto& x) {
    using R = std::decay_t<decltype(x[0])>;
    R hl;
    KOLM_RASCHH2<R>(x[0], x[1], x[2], 998.0, 1e-3, kArea, kCh, x[3], x[4], x[5], hl);
    return std::vector<R>{hl};
  };
  // Re < 5 and Re >= 5; below loading, between loading and flooding, above flooding.
  expect_twin_matches(h2, {{0.001, 900, 2e-3, 1.0, 2.0, 3.0}, {0.01, 900, 2e-3, 1.0, 2.0, 3.0},
                           {0.01, 900, 2e-3, 2.5, 2.0, 3.0}, {0.01, 900, 2e-3, 3.5, 2.0, 3.0}});
  // Re exactly 5 takes the upper form: u rhoL / (a muL) = 5 with u = 0.01, rhoL = 1000 -> muL = 1e-5.
  const double ul = 0.01, rhol = 1000.0, visl = ul * rhol / (kArea * 5.0);
  const double h = h2(std::vector<double>{ul, rhol, visl, 1.0, 2.0, 3.0})[0];
  const double re = 5.0, fr = ul * ul * kArea / kG;
  const double expect = std::cbrt(12 * visl * ul * kArea * kArea / (kG * rhol)) *
                        std::pow(0.85 * kCh * std::pow(re, 0.25) * std::pow(fr, 0.1), 2.0 / 3);
  EXPECT_NEAR(h, expect, 1e-14);
  // uV = uFl gives the flooding holdup by the blend: continuous into the region above.
  const double at = h2(std::vector<double>{0.01, 900, 2e-3, 3.0, 2.0, 3.0})[0];
  EXPECT_NEAR(h2(std::vector<double>{0.01, 900, 2e-3, 3.0 * (1 + 1e-13), 2.0, 3.0})[0], at, 1e-11 * at);
}

template <class R>
std::vector<R> area_ratio(const std::vector<R>& x, double sigref = 0.072) {
  // x: wl, wv, ul, rhol, rhov, visl, uv, us, ufl, hlfl, sigma.
  const R rmiss = kolm::numeric::RMISS;
  const kolm::packing::SegmentStream<R> s{rmiss, x[0], x[1], rmiss, rmiss, x[3], x[4],
                                          x[5],  rmiss, x[10], rmiss, rmiss, rmiss};
  kolm::packing::PackingData k;
  k.area = kArea;
  k.void_fraction = kVoid;
  kolm::packing::RaschigHoldup<R> out;
  KOLM_RASCHHA<R>(s, k, kCh, sigref, {x[2], x[6]}, {x[8], x[9], x[7]}, out);
  return {out.hl, out.aratio, out.ueff};
}

TEST(RaschigHoldupForms, AreaAndEffectiveVelocityTwinAndEnds) {
  const std::vector<double> base{5.0, 2.0, 0.005, 1000.0, 1.2, 1e-3, 1.0, 2.0, 3.0, 0.3, 0.05};
  std::vector<double> mid = base, top = base, capped = base, lowsig = base;
  mid[6] = 2.5;
  top[6] = 3.5;
  capped[2] = 0.03;
  lowsig[10] = 0.02;
  expect_twin_matches([](const auto& in) { return area_ratio(in); }, {base, mid, top, capped, lowsig});
  // Below loading: ueff = uL / hL.
  const std::vector<double> r = area_ratio(base);
  EXPECT_EQ(r[2], base[2] / r[0]);
  // A liquid velocity above 0.02222222 is capped for the area only.
  std::vector<double> over = base;
  over[2] = 0.05;
  std::vector<double> at_cap = base;
  at_cap[2] = 0.02222222;
  EXPECT_EQ(area_ratio(over)[1], area_ratio(at_cap)[1]);
  EXPECT_NE(area_ratio(over)[0], area_ratio(at_cap)[0]);
  // Surface tensions below 0.03 count as 0.03; exactly 0.03 passes half the derivative.
  std::vector<double> s1 = mid, s2 = mid;
  s1[10] = 0.01;
  s2[10] = 0.03;
  EXPECT_EQ(area_ratio(s1, 0.01)[1], area_ratio(s2, 0.03)[1]);
  const kolm::testing::ActiveDirections dirs(1);
  std::vector<Dual> x(s2.begin(), s2.end()), y(s2.begin(), s2.end());
  x[10].d[0] = 1.0;
  y[10] = Dual(0.03 + 1e-9);
  y[10].d[0] = 1.0;
  EXPECT_NEAR(area_ratio(x)[1].d[0], 0.5 * area_ratio(y)[1].d[0], 1e-6 * std::fabs(area_ratio(y)[1].d[0]));
  // Above flooding: area at flooding and 0.1 of the load velocity.
  const std::vector<double> t = area_ratio(top);
  const double load = std::cbrt(kG * 1.2 * 1.2 * 3.5 * 3.5 * 25.0 / (12 * 1e-3 * kArea * kArea * 1000.0 * 4.0));
  EXPECT_NEAR(t[2], 0.1 * load, 1e-14);
}

TEST(RaschigDefaults, CodesFilledOnlyWhenMissing) {
  constexpr std::int64_t M = 99999999;
  struct Case {
    std::int64_t type, vendor, material, size;  // in
    std::int64_t ev, em, es;                    // expected
  };
  const Case cases[] = {
      {23, M, M, M, 9, M, M},     {24, 4, M, M, 4, 1, M},     {25, M, M, M, 9, M, M},   {26, M, M, M, 9, 3, M},
      {27, M, M, M, 9, 1, M},     {801, M, M, M, 9, 2, 906},  {802, M, M, M, 9, 2, 402}, {803, M, M, M, 9, 2, M},
      {801, 6, 3, 100, 6, 3, 100}, {15, M, M, M, M, M, M},
  };
  const std::int64_t two = 2;
  for (const Case& c : cases) {
    std::int64_t v = c.vendor, m = c.material, z = c.size;
    KOLM_RASDEF(&two, &c.type, &v, &m, &z);
    EXPECT_EQ(v, c.ev) << c.type;
    EXPECT_EQ(m, c.em) << c.type;
    EXPECT_EQ(z, c.es) << c.type;
  }
}

}  // namespace

namespace {

// The flooding-and-loading entry is the flooding point, then the loading point from the new
// flooding velocity.
TEST(RaschigFloodingAndLoading, FloodingThenLoading) {
  const Stream s;
  for (std::int64_t flag : {0, 1}) {
    const std::vector<double> x = point(s, 0.3);
    kolm::packing::RaschigPoints<double> p{0.0, 0.0, 0.0, 7, 7};
    KOLM_RASCHFS<double>(point_stream(x), kolm::packing::raschig_points_packing(kVoid, kArea, kCfl, kCs), flag, p);
    const double ufl = p.ufl, hfl = p.hlfl, us = p.us;
    const std::int64_t s1 = p.flood_status, s2 = p.load_status;
    const std::vector<double> f = flooding(x, flag);
    std::vector<double> l = x;
    l.push_back(f[0]);
    EXPECT_EQ(ufl, f[0]);
    EXPECT_EQ(hfl, f[1]);
    EXPECT_EQ(us, loading(l, flag)[0]);
    EXPECT_EQ(s1, 0);
    EXPECT_EQ(s2, 0);
  }
}

}  // namespace
