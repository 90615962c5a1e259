// The Montz sheet packing model: flooding, pressure drop by sheet series, holdup, sizing search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "kolm/packing_models.h"
#include "packing/montz_model.h"
#include "packing/segment_fixture.h"
#include "packing/segment_routines.h"
#include "support/twin_check.h"
#include "support/by_reference_call.h"
#include "support/refused_as_missing.h"

namespace {

namespace kp = kolm::packing;
using kolm::numeric::Dual;
using kolm::numeric::RMISS;

// A segment's traffic: vapour and liquid densities, flows, properties, system factor, height.
struct Traffic {
  double rhov = 3.0, rhol = 800.0, wv = 3.0, wl = 5.0, sigma = 0.02, visv = 1e-5, visl = 3e-4, foam = 1.0,
         hseg = 2.0;
};

struct MontzOut {
  double dseg, dp, hl, frac, feff;
  std::int64_t flcode, dpcode;
};

// The stream of a Montz segment from the vapour and liquid densities and flows, surface tension,
// viscosities and system factor.
template <class R>
kp::SegmentStream<R> montz_stream(const R& rhov, const R& rhol, const R& wv, const R& wl, const R& sigma,
                                  const R& visv, const R& visl, const R& foam) {
  return {R(RMISS), wl, wv, R(RMISS), R(RMISS), rhol, rhov, visl, visv, sigma, R(RMISS), R(RMISS), foam};
}

MontzOut montz(std::int64_t mode, std::int64_t size, double dseg_or_target, const Traffic& t = {}, double pfac = 0.145) {
  MontzOut o{};
  kp::SegmentResult<double> r;
  r.diameter = mode == 1 ? 0.0 : dseg_or_target;
  r.frac = mode == 1 ? dseg_or_target : 0.0;
  double h = t.hseg;
  kp::montz_segment<double>(mode, montz_stream<double>(t.rhov, t.rhol, t.wv, t.wl, t.sigma, t.visv, t.visl, t.foam),
                            kolm::testing::packing_codes(77, 1, size), pfac, h, r, o.feff);
  o.dseg = r.diameter;
  o.frac = r.frac;
  o.dp = r.dp;
  o.hl = r.holdup;
  o.flcode = r.flood_code;
  o.dpcode = r.dp_code;
  return o;
}

// Inputs of the generic check: diameter, vapour and liquid densities and flows, surface tension,
// viscosities, system factor, height.
template <class R>
std::vector<R> montz_rating(std::int64_t size, const std::vector<R>& in) {
  R h = in[9], feff;
  kp::SegmentResult<R> r;
  r.diameter = in[0];
  kp::montz_segment<R>(2, montz_stream(in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8]), kolm::testing::packing_codes(0, 0, size),
                       0.145, h, r, feff);
  return {r.frac, r.dp, r.holdup, feff};
}

TEST(MontzModel, RatingTwinMatchesForEachSheet) {
  for (std::int64_t size : {655, 656, 657}) {
    SCOPED_TRACE(size);
    kolm::testing::expect_twin_matches(
        [size](const auto& in) { return montz_rating(size, in); },
        {{1.5, 3.0, 800.0, 3.0, 5.0, 0.02, 1e-5, 3e-4, 1.0, 2.0},
         {1.2, 1.2, 950.0, 1.5, 9.0, 0.06, 1.2e-5, 8e-4, 0.9, 3.0}});
  }
}

TEST(MontzModel, HoldupTwinAndExportedEntries) {
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        return std::vector<R>{kp::montz_holdup<R>(350.0, in[0])};
      },
      {{12.0}, {60.0}});
  // The area is passive: one input, the liquid load.
  for (const double area : {250.0, 500.0}) {
    kolm::testing::expect_entry_twin_matches(
        [area](const std::vector<double>& x) {
          double hold = 0.0;
          MONTZ_HOLDUP(&area, &x[0], &hold);
          return std::vector<double>{hold};
        },
        [area](std::int64_t p, const std::vector<double>& x, kolm::testing::DerivArray& gin,
               kolm::testing::DerivArray& gout) {
          double hold = 0.0;
          G_MONTZ_HOLDUP(&p, &area, &x[0], gin.col(0), gin.ldg(), &hold, gout.col(0), gout.ldg());
          return std::vector<double>{hold};
        },
        {{20.0}, {50.0}});
  }
}

TEST(MontzModel, HoldupBranchesAtLoad35AndZero) {
  const double area = 250.0, b35 = 35.0, above = std::nextafter(35.0, 100.0);
  double h = 0.0;
  MONTZ_HOLDUP(&area, &b35, &h);
  EXPECT_EQ(h, 0.01655 * std::pow(35.0, 0.3636) * 0.4000000059604645 * 250.0);
  MONTZ_HOLDUP(&area, &above, &h);
  EXPECT_EQ(h, 0.0078 * std::pow(above, 0.5742) * 0.4000000059604645 * 250.0);
  // Zero load: zero holdup with zero derivative.
  const std::int64_t p = 1, ld = 1;
  const double zero = 0.0, seed = 1.0;
  double g = 9.0;
  G_MONTZ_HOLDUP(&p, &area, &zero, &seed, &ld, &h, &g, &ld);
  EXPECT_EQ(h, 0.0);
  EXPECT_EQ(g, 0.0);
}

TEST(MontzModel, LoadFactorTable) {
  EXPECT_EQ(kp::montz_load_factor(655, 250.0, 45.0), 0.7);
  EXPECT_EQ(kp::montz_load_factor(655, 250.0, 40.0), 0.99);
  EXPECT_EQ(kp::montz_load_factor(656, 350.0, 5.0), 1.0);  // area above 300
  EXPECT_EQ(kp::montz_load_factor(657, 500.0, 45.0), 1.0);
}

TEST(MontzModel, OverflowGuard) {
  EXPECT_FALSE(kp::MONTZCHK(1.0, 5.0));
  EXPECT_FALSE(kp::MONTZCHK(1.0, -5.0));
  EXPECT_TRUE(kp::MONTZCHK(10.0, 36.0));
  EXPECT_FALSE(kp::MONTZCHK(10.0, 34.0));
  EXPECT_TRUE(kp::MONTZCHK(0.1, -36.0));
  EXPECT_FALSE(kp::MONTZCHK(0.1, -34.0));
}

// The overflow guard does not hold for a base or exponent without a value (a comparison that is
// not a number), so a drop fit read at a liquid load or F-factor without one forms its drop from
// it: no value, code 0, where the marker 1e35 would have held the guard (drop 0, code -1 or -2).
TEST(MontzModel, OverflowGuardDoesNotHoldWithoutAValue) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [x, p] : {std::pair{none, 36.0}, {10.0, none}, {0.1, none}, {none, none}}) {
    EXPECT_FALSE(kp::MONTZCHK(x, p)) << x << " " << p;
  }
  struct Fit {
    double area;
    std::int64_t series;  // 1: MONTZDPB, 2: MONTZDPA
    double feff, load;
  };
  const Fit fits[] = {{250.0, 1, none, 20.0}, {250.0, 1, 1.3, none}, {350.0, 1, none, 20.0},
                      {350.0, 1, none, 5.0},  {350.0, 1, 1.3, none}, {500.0, 2, none, 20.0},
                      {500.0, 2, 1.3, none}};
  for (const Fit& f : fits) {
    SCOPED_TRACE(testing::Message() << f.area << " " << f.feff << " " << f.load);
    double dp = 0.0;
    std::int64_t code = 9;
    if (f.series == 1) {
      kp::MONTZDPB<double>(f.feff, f.load, f.area, 1, 1.0, dp, code);
    } else {
      kp::MONTZDPA<double>(f.feff, f.load, f.area, 2, 1.0, dp, code);
    }
    EXPECT_TRUE(std::isnan(dp)) << dp;
    EXPECT_EQ(code, 0);
  }
}

TEST(MontzModel, SeriesOneAbove70CountsAs80WithoutDerivative) {
  const kolm::testing::ActiveDirections dirs(1);
  const auto dpb = [](double b) {
    Dual f(1.3), bd(b), dp;
    bd.d[0] = 1.0;
    std::int64_t code = 9;
    kp::MONTZDPB<Dual>(f, bd, 250.0, 1, 0.7, dp, code);
    EXPECT_EQ(code, 0);
    return dp;
  };
  const Dual at75 = dpb(75.0), at80 = dpb(80.0);
  EXPECT_EQ(at75.v, at80.v);
  EXPECT_EQ(at75.d[0], 0.0);
  EXPECT_NE(at80.d[0], 0.0);
  // B = 5 takes the power of the load, not the factor 1.8 - B/13.
  double dp5 = 0.0;
  std::int64_t code = 9;
  kp::MONTZDPB<double>(1.3, 5.0, 250.0, 1, 0.99, dp5, code);
  const double n = 1.89 + std::pow(1.3, 2.5) * 5.0 / 1150.0, m = 1.5e-6 * std::pow(5.0, 2.7);
  EXPECT_DOUBLE_EQ(dp5, 0.24 * std::pow(1.3, n) * std::pow(5.0, m) * std::pow(5.0, 0.0054 * 5.0 + 0.2));
  // Areas of the first range without coefficients, and above both ranges: 0 with code 0.
  for (double a : {200.0, 300.0, 400.0}) {
    kp::MONTZDPB<double>(1.3, 20.0, a, 1, 1.0, dp5, code);
    EXPECT_EQ(dp5, 0.0);
    EXPECT_EQ(code, 0);
  }
}

TEST(MontzModel, SeriesTwoRowsAndRange) {
  const double f = 1.4, a = 500.0;
  const double y2 = 0.52 * std::pow(a / 1000.0, 1.035) * std::pow(f, 1.726);
  double dp = 0.0;
  std::int64_t code = 9;
  kp::MONTZDPA<double>(f, 74.0, a, 2, 1.0, dp, code);
  double expect = std::pow(74.0, 0.006 * 74.0) * 1.0 / (74.0 / 45.0) * y2;
  if (expect > 1.2) expect = std::pow(expect, 1.1);
  EXPECT_EQ(dp, expect);
  EXPECT_EQ(code, 0);
  kp::MONTZDPA<double>(f, 0.5, a, 2, 1.0, dp, code);
  EXPECT_EQ(dp, 1.0 * y2);
  EXPECT_EQ(code, 0);
  kp::MONTZDPA<double>(f, 20.0, 520.0, 2, 1.0, dp, code);
  EXPECT_EQ(dp, 0.0);
  EXPECT_EQ(code, 1);
  kp::MONTZDPA<double>(f, 20.0, 500.0, 1, 1.0, dp, code);
  EXPECT_EQ(code, 1);
}

TEST(MontzModel, PropertyFactorLimitsAreComparisons) {
  const kolm::testing::ActiveDirections dirs(3);
  Dual fe(1.2), b(20.0), s(25.0), ml(0.3), mv(0.0), dp;
  s.d[0] = 1.0;
  ml.d[1] = 1.0;
  mv.d[2] = 1.0;
  std::int64_t code = 0;
  kp::MONTZDP<Dual>(fe, b, 500.0, 657, 2, s, ml, mv, dp, code);
  EXPECT_EQ(dp.d[2], 0.0);  // vapour viscosity 0: factor 1, no derivative
  EXPECT_NE(dp.d[0], 0.0);
  ml = 1000.0;  // liquid factor limited to 1.5: no derivative
  ml.d[1] = 1.0;
  kp::MONTZDP<Dual>(fe, b, 500.0, 657, 2, s, ml, mv, dp, code);
  EXPECT_EQ(dp.d[1], 0.0);
  s = 1.0;  // surface tension factor 1 at 1 mN/m: no derivative
  s.d[0] = 1.0;
  kp::MONTZDP<Dual>(fe, b, 500.0, 657, 2, s, ml, mv, dp, code);
  EXPECT_EQ(dp.d[0], 0.0);
}

TEST(MontzModel, RatingOfEachSheet) {
  const Traffic t;
  for (std::int64_t size : {655, 656, 657}) {
    SCOPED_TRACE(size);
    const MontzOut o = montz(2, size, 1.5, t);
    EXPECT_EQ(o.flcode, 0);
    EXPECT_GT(o.frac, 0.0);
    EXPECT_LT(o.frac, 1.0);
    EXPECT_GT(o.dp, 0.0);
    EXPECT_EQ(o.dpcode, 0);
    const double a = kp::montz_geometry(size).area;
    const double b = t.wl * 3600.0 / t.rhol / (0.7853981635 * 1.5 * 1.5);
    EXPECT_EQ(o.hl, a * 0.4000000059604645 * 0.01655 * std::pow(b, 0.3636) / 100.0);
  }
  // Holdup at a load of 75 uses 75 (while the 250 sheet's pressure drop uses 80).
  Traffic heavy;
  heavy.wl = 75.0 * 800.0 * 0.7853981635 / 3600.0;  // B = 75 at D = 1
  const MontzOut o = montz(2, 655, 1.0, heavy);
  EXPECT_NEAR(o.hl, 250.0 * 0.4000000059604645 * 0.0078 * std::pow(75.0, 0.5742) / 100.0, 1e-12);
}

TEST(MontzModel, UnlistedSizeUsesLoadTimeGeometryWhateverCameBefore) {
  const MontzOut first = montz(2, 999, 1.5);
  EXPECT_EQ(first.dpcode, 1);
  EXPECT_EQ(first.dp, 0.0);
  EXPECT_EQ(first.hl, RMISS);
  // The flooding line of the first coefficient set, as for the 41-degree sheets.
  EXPECT_EQ(first.frac, montz(2, 655, 1.5).frac);
  for (std::int64_t before : {655, 656, 657}) {
    montz(2, before, 1.5);
    const MontzOut again = montz(2, 999, 1.5);
    EXPECT_EQ(again.frac, first.frac);
    EXPECT_EQ(again.dp, first.dp);
    EXPECT_EQ(again.hl, first.hl);
    EXPECT_EQ(again.dpcode, first.dpcode);
  }
}

TEST(MontzModel, SizingStopsAndCodes) {
  // Converges: the fraction at the returned diameter within 0.1 % of the target.
  const MontzOut conv = montz(1, 656, 0.7);
  EXPECT_EQ(conv.flcode, 0);
  EXPECT_LE(std::fabs(conv.frac - 0.7) / 0.7, 0.001);
  EXPECT_EQ(montz(2, 656, conv.dseg).frac, conv.frac);
  // A target always exceeded: 1, 2, 4, 8, 16 m, then 32 would pass 30.48 m: code 2.
  const MontzOut big = montz(1, 656, 1e-9);
  EXPECT_EQ(big.dseg, 16.0);
  EXPECT_EQ(big.flcode, 2);
  EXPECT_GT(big.frac, 1e-9);
  // No positive capacity: the search (halving from 1 m until it stops before 0.0078125 m) has
  // nothing to size: no diameter and no fraction, code 1.
  const MontzOut none = montz(1, 656, 0.7, Traffic{}, 0.0);
  EXPECT_EQ(none.dseg, 1e35);
  EXPECT_EQ(none.flcode, 1);
  EXPECT_EQ(none.frac, 1e35);
  // A target that is not a number stops at once at 1 m.
  const MontzOut nan = montz(1, 656, std::nan(""));
  EXPECT_EQ(nan.dseg, 1.0);
}

TEST(MontzModel, SizedDiameterCarriesNoDerivative) {
  const kolm::testing::ActiveDirections dirs(1);
  Dual h(2.0), feff;
  Dual wl(5.0);
  wl.d[0] = 1.0;
  const kp::SegmentStream<Dual> s =
      montz_stream(Dual(3.0), Dual(800.0), Dual(3.0), wl, Dual(0.02), Dual(1e-5), Dual(3e-4), Dual(1.0));
  kp::SegmentResult<Dual> sized;
  sized.diameter = Dual();
  sized.frac = Dual(0.7);
  kp::montz_segment<Dual>(1, s, kolm::testing::packing_codes(0, 0, 656), 0.145, h, sized, feff);
  EXPECT_EQ(sized.diameter.d[0], 0.0);
  // The fraction's derivative is that of a rating at the returned diameter held fixed.
  kp::SegmentResult<Dual> rated;
  rated.diameter = Dual(sized.diameter.v);
  rated.frac = Dual();
  Dual fer;
  kp::montz_segment<Dual>(2, s, kolm::testing::packing_codes(0, 0, 656), 0.145, h, rated, fer);
  EXPECT_EQ(sized.frac.d[0], rated.frac.d[0]);
  EXPECT_EQ(sized.dp.d[0], rated.dp.d[0]);
}

// An area or liquid load below 0 or not a number is refused as a missing one, with one line naming
// it: the holdup is missing, in the entry and its twin alike.
TEST(MontzModel, ARefusedHoldupInputIsAMissingOne) {
  using namespace kolm::testing::contract;
  kolm::testing::expect_refused_as_missing(
      KOLM_TWIN_ROW(MONTZ_HOLDUP, "", {p(), in("AREA", {250.0}), in("B", {40.0}), g(), l(), out("HOLD"), g(), l()}),
      kolm::testing::Refusals("MONTZ_HOLDUP").magnitudes({"AREA", "B"}));
}

}  // namespace
