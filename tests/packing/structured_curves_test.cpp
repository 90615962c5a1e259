// Method-8 curves (curves8_segment): flooding line, pressure-drop curves, codes, defaults, twin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "numeric/real.h"
#include "packing/segment_routines.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;

// The records of a segment from the pressure, vapour flow, liquid volume flow, densities, system
// factor and flow parameter (the other stream cells are not read), and the pack type.
template <class R>
kolm::packing::SegmentStream<R> stream(const R& pres, const R& wv, const R& qliq, const R& rhol, const R& rhov,
                                       const R& foam, const R& flowpar) {
  const R unused(1.0);
  return {pres, unused, wv, qliq, unused, rhol, rhov, unused, unused, unused, flowpar, unused, foam};
}
kolm::packing::PackingData pack_type(std::int64_t type) {
  kolm::packing::PackingData k;
  k.type = type;
  return k;
}

// Runs the curves over the cells: height, diameter, fraction, drop and codes in and out.
template <class R>
void curves(std::int64_t mode, const kolm::packing::SegmentStream<R>& s, std::int64_t type, R& hseg, R& dseg, R& frac,
            R& dp, std::int64_t& ifl, std::int64_t& idp) {
  kolm::packing::SegmentResult<R> r;
  r.diameter = dseg;
  r.frac = frac;
  r.dp = dp;
  r.flood_code = ifl;
  r.dp_code = idp;
  kolm::packing::curves8_segment<R>(mode, s, pack_type(type), hseg, r);
  dseg = r.diameter;
  frac = r.frac;
  dp = r.dp;
  ifl = r.flood_code;
  idp = r.dp_code;
}

// One segment: inputs and the cells the curves write.
struct Sulz {
  std::int64_t mode = 2, type = 302;
  double pres = 101325, wv = 5, qliq = 0.005, rhol = 800, rhov = 3, hseg = 3, dseg = 2, foam = 1, flowpar = 0.1,
         frac = 0.8, dp = -1;
  std::int64_t ifl = 77, idp = 77;

  void run() {
    curves<double>(mode, stream(pres, wv, qliq, rhol, rhov, foam, flowpar), type, hseg, dseg, frac, dp, ifl, idp);
  }
};

double cubic(const double c[4], double t) { return ((c[3] * t + c[2]) * t + c[1]) * t + c[0]; }
double cubic_slope(const double c[4], double t) { return (3 * c[3] * t + 2 * c[2]) * t + c[1]; }
const double kFlood[4] = {-3.347525, -0.5362738, -0.1015412, -0.01154025};
const double kM1[4] = {-1.009502, 1.584664, 0.001523846, 0.9880831};
const double kM2[4] = {-1.242879, 1.434218, -0.1782492, 0.8763646};
const double kM3[4] = {-1.375158, 1.423341, 0.2680264, 0.1684761};
const double kB1[4] = {-0.9640881, 1.507975, 0.4481374, -0.05349093};

// The sizing diameter of the flooding line at ln-capacity m.
double sized_diameter(const Sulz& s, double m, double multiplier) {
  const double v = std::exp(m) * multiplier * std::sqrt(std::fmax(s.rhol - s.rhov, 0.05 * s.rhol));
  return std::sqrt(s.wv / (s.foam * v * std::sqrt(s.rhov) * s.frac) / 0.7853982);
}

TEST(StructuredCurves, FloodingLineRangeAndContinuation) {
  struct Case {
    double flowpar;
    std::int64_t type, code;
  };
  for (const Case c : {Case{0.01, 302, 0}, Case{1.0, 302, 0}, Case{0.01, 301, 0}, Case{0.005, 301, -1},
                       Case{0.005, 302, -3}, Case{2.0, 301, -2}, Case{2.0, 302, -4}}) {
    SCOPED_TRACE(testing::Message() << c.flowpar << " " << c.type);
    Sulz s;
    s.mode = 1;
    s.type = c.type;
    s.flowpar = c.flowpar;
    s.run();
    EXPECT_EQ(s.ifl, c.code);
    EXPECT_EQ(s.idp, 0);
    const double h = std::log(c.flowpar);
    double m = cubic(kFlood, h);
    if (c.flowpar < 0.01) m = cubic(kFlood, -4.60517) + cubic_slope(kFlood, -4.60517) * (h + 4.60517);
    if (c.flowpar > 1) m = cubic(kFlood, 0) + cubic_slope(kFlood, 0) * h;
    EXPECT_NEAR(s.dseg, sized_diameter(s, m, c.type == 301 ? 0.8 : 1.0), 1e-12 * s.dseg);
  }
}

TEST(StructuredCurves, SizingWritesOnlyDiameterAndCodes) {
  for (const std::int64_t mode : {1, 3}) {
    Sulz s;
    s.mode = mode;
    s.hseg = RMISS;
    s.run();
    EXPECT_EQ(s.hseg, RMISS);
    EXPECT_EQ(s.dp, -1);
    EXPECT_EQ(s.frac, 0.8);
    EXPECT_EQ(s.ifl, 0);
    EXPECT_EQ(s.idp, 0);
    EXPECT_GT(s.dseg, 0.5);
    EXPECT_LT(s.dseg, 5);
  }
}

TEST(StructuredCurves, DefaultHeights) {
  for (const std::int64_t type : {301, 302}) {
    Sulz s;
    s.type = type;
    s.hseg = RMISS;
    s.run();
    EXPECT_EQ(s.hseg, type == 301 ? 0.16666999459266663 : 0.3333300054073334);
    Sulz given;
    given.type = type;
    given.hseg = 2e35;
    given.run();
    EXPECT_EQ(given.hseg, 2e35);
  }
}

// F-factor of the rating point, and the drop per metre (mbar/m) the call returned.
double ffactor(const Sulz& s) { return s.wv / std::sqrt(s.rhov) / (0.7853982 * s.dseg * s.dseg); }
double drop_per_metre(const Sulz& s) { return s.dp / 100.0 * s.foam / s.hseg; }

TEST(StructuredCurves, PressureScaleInMillibar) {
  struct Case {
    double mbar;
    std::int64_t code;
  };
  for (const Case c : {Case{40, -5}, Case{50, -5}, Case{70, 0}, Case{100, 0}, Case{500, 0}, Case{1000, -6},
                       Case{2000, -6}}) {
    SCOPED_TRACE(c.mbar);
    Sulz s;
    s.pres = c.mbar * 100.0;
    s.run();
    EXPECT_EQ(s.idp, c.code);
    const double g = std::log(ffactor(s));
    const double e1 = cubic(kM1, g), e2 = cubic(kM2, g), e3 = cubic(kM3, g);
    double e = e3;
    if (c.mbar >= 1000) e = e1;
    else if (c.mbar > 100) e = e2 + (std::log(c.mbar) - 4.605170186) * (e1 - e2) / 2.3025850930000002;
    else if (c.mbar > 50) e = e3 + (std::log(c.mbar) - 3.912023005) * (e2 - e3) / 0.6931471809999996;
    EXPECT_NEAR(std::log(drop_per_metre(s)), e, 1e-12);
    EXPECT_NEAR(s.frac, ffactor(s) / (std::exp(cubic(kFlood, std::log(0.1))) * std::sqrt(797.0)), 1e-12);
  }
  // A pressure without value (not a number) takes part as the marker, above every pressure point:
  // the 1000 mbar curve.
  Sulz none, marker;
  none.pres = std::numeric_limits<double>::quiet_NaN();
  marker.pres = RMISS;
  none.run();
  marker.run();
  EXPECT_EQ(none.idp, -6);
  EXPECT_EQ(marker.idp, -6);
  EXPECT_EQ(none.dp, marker.dp);
}

TEST(StructuredCurves, MellapakFfactorAboveOneCurveOnly) {
  Sulz s;
  s.pres = 50000;  // 500 mbar: between the M1 and M2 curves
  s.dseg = 2 * std::sqrt(ffactor(s) / 3.2);
  s.run();
  EXPECT_NEAR(ffactor(s), 3.2, 1e-12);
  EXPECT_EQ(s.idp, -4);
  Sulz low;
  low.dseg = 3.0;
  low.run();
  EXPECT_EQ(low.idp, -6);  // 1013 mbar: M1 alone
  low.pres = 50000;
  low.run();
  EXPECT_EQ(low.idp, -3);  // F-factor about 0.41
}

TEST(StructuredCurves, BxCurveAtLoadEight) {
  Sulz s;
  s.type = 301;
  s.dseg = 1.8;  // F-factor about 1.13: within the BX range
  const double area = 0.7853982 * s.dseg * s.dseg;
  s.qliq = 8.0 * area / 3600.0;
  while (s.qliq / area * 3600.0 > 8.0) s.qliq = std::nextafter(s.qliq, 0.0);
  ASSERT_EQ(s.qliq / area * 3600.0, 8.0);
  s.run();
  EXPECT_EQ(s.idp, 0);
  EXPECT_NEAR(std::log(drop_per_metre(s)), cubic(kB1, std::log(ffactor(s))), 1e-12);
  Sulz more = s;
  more.qliq *= 1.01;
  more.run();
  EXPECT_GT(std::fabs(std::log(drop_per_metre(more)) - cubic(kB1, std::log(ffactor(s)))), 1e-3);
}

// The curves a pack type takes depend on that pack type alone: no row survives from an earlier
// call, and pack types without a row of their own take the Mellapak curves with multiplier 1.
TEST(StructuredCurves, NoRowCarriedBetweenCalls) {
  Sulz ref;
  ref.run();
  for (const std::int64_t type : {512, 250, 320, 450, 999}) {
    for (const std::int64_t before : {301, 302}) {
      Sulz prior;
      prior.type = before;
      prior.run();
      Sulz s;
      s.type = type;
      s.run();
      SCOPED_TRACE(testing::Message() << type << " after " << before);
      EXPECT_EQ(s.frac, ref.frac);
      EXPECT_EQ(s.dp, ref.dp);
      EXPECT_EQ(s.ifl, ref.ifl);
      EXPECT_EQ(s.idp, ref.idp);
    }
  }
}

// Twin: inputs pres, wv, qliq, rhol, rhov, hseg, dseg, foam, flowpar, frac.
std::vector<std::vector<double>> sulz_points() {
  return {{101325, 5, 0.005, 800, 3, 3, 2, 1, 0.1, 0.8},      // M1
          {50000, 5, 0.005, 800, 3, 3, 2, 1.1, 0.1, 0.8},     // 100..1000 mbar
          {7000, 5, 0.005, 800, 3, 3, 2, 1, 0.005, 0.8},      // 50..100 mbar, line continued
          {4000, 5, 0.005, 800, 3, 3, 0.8, 1, 2.0, 0.8},      // M3, F above its range
          {101325, 5, 0.005, 20, 19.5, 3, 2, 1, 0.1, 0.8}};   // density floor 0.05 rhoL
}

template <std::int64_t Mode, std::int64_t Type, bool MissingHeight>
auto sulz_twin() {
  return [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    R hseg = MissingHeight ? R(RMISS) : in[5];
    R dseg = in[6], frac = in[9], dp(0.0);
    std::int64_t ifl = 0, idp = 0;
    curves<R>(Mode, stream(in[0], in[1], in[2], in[3], in[4], in[7], in[8]), Type, hseg, dseg, frac, dp, ifl, idp);
    return std::vector<R>{hseg, dseg, frac, dp, R(double(ifl)), R(double(idp))};
  };
}

TEST(StructuredCurves, TwinMatches) {
  kolm::testing::expect_twin_matches(sulz_twin<2, 302, false>(), sulz_points());
  kolm::testing::expect_twin_matches(sulz_twin<2, 302, true>(), sulz_points());
  kolm::testing::expect_twin_matches(sulz_twin<2, 301, false>(), sulz_points());
  kolm::testing::expect_twin_matches(sulz_twin<1, 301, false>(), sulz_points());
  kolm::testing::expect_twin_matches(sulz_twin<1, 305, false>(), sulz_points());
}

TEST(StructuredCurves, TwinDensityFloorTieHalves) {
  const kolm::testing::ActiveDirections scope(2);
  Dual rhol(20.0), rhov(19.0);  // rhol - rhov = 0.05 rhol exactly
  rhol.d[0] = 1.0;
  rhov.d[1] = 1.0;
  const Dual pres(101325.0), wv(5.0), qliq(0.005), foam(1.0), flowpar(0.1);
  Dual hseg(3.0), dseg(0.0), frac(0.8), dp(0.0);
  std::int64_t ifl = 0, idp = 0;
  ASSERT_EQ(rhol.v - rhov.v, 0.05 * rhol.v);
  curves<Dual>(1, stream(pres, wv, qliq, rhol, rhov, foam, flowpar), 302, hseg, dseg, frac, dp, ifl, idp);
  // d/d rhol of the floor: half of 1 and half of 0.05; d/d rhov: half of -1.
  const double dfloor_l = 0.5 * 1.0 + 0.5 * 0.05, dfloor_v = -0.5;
  // D ~ floor^-1/4 * rhov^-1/4: dD/D = -floor'/(4 floor) - [rhov]/(4 rhov).
  const double floor = 1.0;
  EXPECT_NEAR(dseg.d[0] / dseg.v, -dfloor_l / (4 * floor), 1e-12);
  EXPECT_NEAR(dseg.d[1] / dseg.v, -dfloor_v / (4 * floor) - 1.0 / (4 * 19.0), 1e-12);
}

}  // namespace
