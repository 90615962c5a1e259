#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "kolm/packing_correlations.h"
#include "packing/segment_routines.h"
#include "support/by_reference_call.h"
#include "support/refused_as_missing.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using kolm::testing::expect_twin_matches;
namespace pk = kolm::packing;

// Inputs of a segment: wl, wv, ql, qv, rhol, rhov, visl, visv, h, d, foam, fp, frac.
enum In { WL, WV, QL, QV, RL, RV, ML, MV, H, D, FOAM, FP, FRAC, N };
std::vector<double> segment(double wl = 5.0, double wv = 2.0, double d = 1.2, double h = 2.0) {
  std::vector<double> x{wl, wv, wl / 1000.0, wv / 1.2, 1000.0, 1.2, 1e-3, 1.8e-5, h, d, 1.0, 0.0, 0.8};
  x[FP] = wl / wv * std::sqrt(1.2 / 1000.0);
  return x;
}
std::vector<double> set(std::vector<double> x, In i, double v) {
  x[i] = v;
  return x;
}
constexpr double kPfac = 100.0;  // 1/m
const double kPres = 101325.0, kSigma = 0.07;

// The stream record of a segment's inputs at the pressure pres.
template <class R>
pk::SegmentStream<R> stream(const std::vector<R>& x, double pres = kPres) {
  return {R(pres), x[WL], x[WV], x[QL], x[QV], x[RL], x[RV], x[ML], x[MV], R(kSigma), x[FP], R(RMISS), x[FOAM]};
}

// Pressure-drop routines of the common list: outputs drop, height, code.
enum class Drop { Tsai, Method2, Eckert };
template <class R>
std::vector<R> drop(Drop which, const std::vector<R>& x, double pfac = kPfac) {
  R h = x[H];
  const pk::SegmentStream<R> s = stream(x);
  pk::SegmentResult<R> r;
  r.diameter = x[D];
  r.dp = R(0.0);
  r.dp_code = 7;
  switch (which) {
    case Drop::Tsai:
      pk::tsai_drop<R>(s, pfac, h, r);
      break;
    case Drop::Method2:
      pk::method2_drop<R>(s, pfac, h, r);
      break;
    case Drop::Eckert:
      pk::eckert_chart_drop<R>(s, pfac, h, r);
      break;
  }
  return {r.dp, h, R(double(r.dp_code))};
}

// Capacity routines: outputs (diameter or fraction), drop, height, code.
enum class Cap { Eckert, Gpdc85, Sle, Robbins };
template <class R>
std::vector<R> capacity(Cap which, std::int64_t mode, const std::vector<R>& x, std::int64_t option = 0,
                        double pfac = kPfac, double pres = kPres) {
  R h = x[H];
  const pk::SegmentStream<R> s = stream(x, pres);
  pk::SegmentResult<R> r;
  r.diameter = x[D];
  r.frac = x[FRAC];
  r.dp = RMISS;
  r.flood_code = r.dp_code = 7;
  switch (which) {
    case Cap::Eckert:
      pk::eckert_flooding<R>(mode, s, pfac, r);
      break;
    case Cap::Gpdc85:
      pk::gpdc85_chart<R>(mode, s, pfac, h, r, option);
      break;
    case Cap::Sle:
      pk::sherwood_leva_eckert_chart<R>(mode, s, pfac, h, r, option);
      break;
    case Cap::Robbins:
      pk::robbins_chart<R>(mode, s, pfac, h, r);
      break;
  }
  const bool rating = which == Cap::Eckert ? mode == 2 : mode != 1;
  const std::int64_t code = which == Cap::Eckert ? r.flood_code : r.dp_code;
  return {rating ? r.frac : r.diameter, r.dp, h, R(double(code))};
}

// The derivative of output j along input i at x.
template <class Fn>
double derivative(Fn fn, const std::vector<double>& x, In i, std::size_t j) {
  const kolm::testing::ActiveDirections dirs(1);
  std::vector<Dual> xd(x.begin(), x.end());
  xd[i].d[0] = 1.0;
  return fn(xd)[j].d[0];
}

TEST(TsaiDrop, TwinInEveryRegion) {
  const auto fn = [](const auto& x) { return drop(Drop::Tsai, x); };
  expect_twin_matches(fn, {segment(), segment(5.0, 2.0, 0.8), segment(5.0, 2.0, 3.0),  // between curves, top, low
                           segment(0.3, 2.0), segment(150.0, 0.6, 1.5)});               // FP below 0.02, above 7
  EXPECT_EQ(fn(segment(0.3, 2.0))[2], -1.0);
  EXPECT_EQ(fn(segment(150.0, 0.6, 1.5))[2], -2.0);
  EXPECT_EQ(fn(segment(5.0, 2.0, 0.8))[2], -2.0);
  EXPECT_EQ(fn(segment())[2], 0.0);
}

// Far below the lowest curve the per-height drop is floored at 0 with a zero derivative.
TEST(TsaiDrop, NoNegativeDropFarBelowTheLowestCurve) {
  const auto fn = [](const auto& x) { return drop(Drop::Tsai, x); };
  const std::vector<double> x = segment(5.0, 0.05, 3.0);
  const std::vector<double> r = fn(x);
  EXPECT_EQ(r[0], 0.0);
  EXPECT_EQ(r[2], -1.0);
  EXPECT_EQ(derivative(fn, x, WV, 0), 0.0);
}

// The default height min(D, 0.6096) for a height of exactly 1e35, with the tie's half derivative,
// in every routine that defaults it.
TEST(DefaultHeight, SmallerOfDiameterAndTwoFeet) {
  const auto tsai = [](const auto& x) { return drop(Drop::Tsai, x); };
  const auto m2 = [](const auto& x) { return drop(Drop::Method2, x); };
  const auto eck = [](const auto& x) { return drop(Drop::Eckert, x); };
  const auto gpdc = [](const auto& x) { return capacity(Cap::Gpdc85, 2, x); };
  const auto sle = [](const auto& x) { return capacity(Cap::Sle, 2, x); };
  const auto rob = [](const auto& x) { return capacity(Cap::Robbins, 2, x); };
  struct Case {
    double d, height, slope;
  };
  for (const Case c : {Case{0.5, 0.5, 1.0}, Case{1.0, 0.6096, 0.0}, Case{0.6096, 0.6096, 0.5}}) {
    SCOPED_TRACE(c.d);
    const std::vector<double> x = segment(5.0, 2.0, c.d, RMISS);
    const auto check = [&](auto fn, std::size_t hout) {
      EXPECT_EQ(fn(x)[hout], c.height);
      EXPECT_EQ(derivative(fn, x, D, hout), c.slope);
    };
    check(tsai, 1);
    check(m2, 1);
    check(eck, 1);
    check(gpdc, 2);
    check(sle, 2);
    check(rob, 2);
  }
  // Any other height is used unchanged.
  EXPECT_EQ(tsai(segment(5.0, 2.0, 0.5, 2e35))[1], 2e35);
}

TEST(Method2Drop, TwinOnBothBranchesAndTheFloor) {
  const auto fn = [](const auto& x) { return drop(Drop::Method2, x); };
  // FP below 1 and at or above 1; capacity below the limit (rational) and above it (logarithm).
  const std::vector<double> lo = segment(5.0, 2.0, 3.0), hi = segment(5.0, 2.0, 0.5);
  expect_twin_matches(fn, {lo, hi, set(lo, FP, 1.5), set(hi, FP, 1.5)});
  // The flow parameter at exactly 1 takes the tanh branch: derivative along FP present.
  EXPECT_NE(derivative(fn, set(lo, FP, 1.0), FP, 0), 0.0);
  EXPECT_EQ(derivative(fn, set(lo, FP, 0.5), FP, 0) == 0.0, false);
  EXPECT_EQ(fn(lo)[2], 0.0);
}

TEST(EckertChart, TwinCodesAndTheClamp) {
  const auto fn = [](const auto& x) { return drop(Drop::Eckert, x); };
  const std::vector<double> x = segment();
  const std::vector<double> wide = set(segment(5.0, 2.0, 2.0), FP, 2.0);
  expect_twin_matches(fn, {x, wide, set(x, FP, 0.005), segment(5.0, 2.0, 1.0)});
  EXPECT_EQ(fn(x)[2], 0.0);
  EXPECT_EQ(fn(wide)[2], -2.0);  // ln 2 above 0.57016, a drop all the same
  EXPECT_GT(fn(wide)[0], 0.0);
  EXPECT_EQ(fn(set(x, FP, 0.005))[2], -1.0);
  EXPECT_EQ(fn(segment(5.0, 0.2, 3.0))[2], -3.0);  // below the 0.05 curve
  EXPECT_EQ(fn(segment(5.0, 20.0, 0.6))[2], -4.0);  // above the 1.5 curve
  // Far below every curve the fit is clamped at ln 1e-5: the drop depends on the height and the
  // system factor only.
  const std::vector<double> low = segment(5.0, 0.002, 5.0);
  const std::vector<double> r = fn(low);
  EXPECT_NEAR(r[0], 817.2208 * std::exp(-11.51292547) * low[H], 1e-15);
  EXPECT_EQ(derivative(fn, low, WV, 0), 0.0);
  EXPECT_NE(derivative(fn, low, FOAM, 0), 0.0);
}

TEST(EckertFloodingLine, TwinRangesAndModes) {
  const auto rate = [](const auto& x) { return capacity(Cap::Eckert, 2, x); };
  const auto size = [](const auto& x) { return capacity(Cap::Eckert, 1, x); };
  const std::vector<double> x = segment();
  expect_twin_matches(rate, {x, set(x, FP, 0.001), set(x, FP, 20.0)});
  expect_twin_matches(size, {x, set(x, FP, 0.001), set(x, FP, 20.0)});
  EXPECT_EQ(rate(set(x, FP, 0.001))[3], -1.0);
  EXPECT_EQ(rate(set(x, FP, 20.0))[3], -2.0);
  // Range ends are inside: code 0 and the quintic's slope (continuous with the extensions).
  for (double e : {-4.60517, 2.302585}) {
    const std::vector<double> at = set(x, FP, std::exp(e));
    if (std::log(at[FP]) != e) continue;  // the end must be met exactly
    EXPECT_EQ(rate(at)[3], 0.0);
  }
  // Rating never returns the start value 0.25; any mode but 2 sizes.
  EXPECT_NE(rate(x)[0], 0.25);
  EXPECT_EQ(capacity(Cap::Eckert, 3, x)[0], size(x)[0]);
  // Sizing and rating invert one another.
  const double d = size(x)[0];
  EXPECT_NEAR(rate(set(x, D, d))[0], x[FRAC], 1e-12);
  // A missing packing factor gives a missing result.
  EXPECT_EQ(capacity(Cap::Eckert, 2, x, 0, RMISS)[0], RMISS);
  EXPECT_EQ(capacity(Cap::Eckert, 1, x, 0, RMISS)[0], RMISS);
}

TEST(EckertFloodingLine, ExportedEntry) {
  std::vector<double> x = segment();
  const std::int64_t mode = 2;
  std::int64_t code = 7;
  KOLM_ECKERT(&mode, &kPres, &x[WL], &x[WV], &x[QL], &x[QV], &x[RL], &x[RV], &x[ML], &x[MV], &kSigma, &x[H], &x[D],
              &x[FOAM], &x[FP], &x[FRAC], &kPfac, &code);
  EXPECT_EQ(x[FRAC], capacity(Cap::Eckert, 2, segment())[0]);
  EXPECT_EQ(code, 0);
  // Without liquid flow (a flow parameter of 0) the line has no value there: no fraction, and the
  // code of a flow parameter below the line's range. One below 0 is refused as a missing one: it
  // lies on no side of the range (code 0).
  for (const auto& [fp, want] : {std::pair{0.0, -1}, std::pair{-0.1, 0}}) {
    x[FP] = fp;
    code = 7;
    KOLM_ECKERT(&mode, &kPres, &x[WL], &x[WV], &x[QL], &x[QV], &x[RL], &x[RV], &x[ML], &x[MV], &kSigma, &x[H], &x[D],
                &x[FOAM], &x[FP], &x[FRAC], &kPfac, &code);
    EXPECT_EQ(x[FRAC], RMISS) << fp;
    EXPECT_EQ(code, want) << fp;
  }
}

// A value an input's class refuses (a flow, diameter, fraction, system factor or flow parameter
// below 0, a density, viscosity or packing factor of 0 too, any not a number) is the input missing,
// with one line naming it; the inputs the line does not read refuse nothing.
TEST(EckertFloodingLine, ARefusedInputIsAMissingOne) {
  using namespace kolm::testing::contract;
  const std::vector<double> x = segment();
  for (const std::int64_t mode : {1, 2}) {
    const Row row = KOLM_ROW(KOLM_ECKERT, mode == 2 ? "rated" : "sized",
                             {i("mode", {mode}), in("pres", {kPres}), in("wl", {x[WL]}), in("wv", {x[WV]}),
                              in("qliq", {x[QL]}), in("qvap", {x[QV]}), in("rhol", {x[RL]}), in("rhov", {x[RV]}),
                              in("visl", {x[ML]}), in("visv", {x[MV]}), in("sigma", {kSigma}), io("hseg", {x[H]}),
                              io("dseg", {x[D]}), in("foam", {x[FOAM]}), in("flowpar", {x[FP]}), io("frac", {x[FRAC]}),
                              in("pfac", {kPfac}), iout("iflcode")});
    kolm::testing::expect_refused_as_missing(row, kolm::testing::Refusals("KOLM_ECKERT")
                                                      .magnitudes({"wv", "foam", "flowpar", mode == 2 ? "dseg" : "frac"})
                                                      .positives({"rhol", "rhov", "visl", "pfac"}));
    for (const char* unread : {"pres", "wl", "qliq", "qvap", "visv", "sigma", "hseg"})
      EXPECT_TRUE(kolm::testing::call_with(row, unread, -1.0).lines.empty()) << unread;
  }
}

// The exported line with one input missing: the capacity (the fraction rated, the diameter sized)
// is formed from every flow and property it reads, the packing factor and the diameter or design
// fraction given, and is missing; the code, the range of the flow parameter, stands (a missing
// flow parameter lies on no side of the range: 0).
TEST(EckertFloodingLine, ExportedEntryWithAnInputMissing) {
  const auto call = [](std::int64_t mode, std::vector<double> x, double pfac) {
    std::int64_t code = 7;
    KOLM_ECKERT(&mode, &kPres, &x[WL], &x[WV], &x[QL], &x[QV], &x[RL], &x[RV], &x[ML], &x[MV], &kSigma, &x[H], &x[D],
                &x[FOAM], &x[FP], &x[FRAC], &pfac, &code);
    return std::pair{mode == 2 ? x[FRAC] : x[D], code};
  };
  for (const std::int64_t mode : {1, 2})
    for (const double fp : {0.0866, 0.005, 20.0}) {  // inside, below and above the line's range
      const std::vector<double> x = set(segment(), FP, fp);
      const auto [given, code] = call(mode, x, kPfac);
      ASSERT_LT(given, 1e30);
      for (const In input : {WV, RL, RV, ML, FOAM, mode == 2 ? D : FRAC}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", fp " << fp << ", input " << input);
        EXPECT_EQ(call(mode, set(x, input, RMISS), kPfac), std::pair(RMISS, code));
      }
      EXPECT_EQ(call(mode, x, RMISS), std::pair(RMISS, code));
      // Inputs the line does not read.
      for (const In input : {WL, QL, QV, MV, H, mode == 2 ? FRAC : D})
        EXPECT_EQ(call(mode, set(x, input, RMISS), kPfac), std::pair(given, code)) << input;
      EXPECT_EQ(call(mode, set(x, FP, RMISS), kPfac), std::pair(RMISS, std::int64_t{0}));
    }
}

// Bravo-Rocha-Fair: inputs of the common list, outputs drop, height, code.
template <class R>
std::vector<R> brf(const std::vector<R>& x, std::int64_t type, double voidf = RMISS, double angle = RMISS,
                   double side = RMISS, double c = RMISS) {
  R h = x[H];
  pk::PackingData k;
  k.type = type;
  k.void_fraction = voidf;
  k.corrugation_angle = angle;
  k.corrugation_side = side;
  k.corrugation_crimp = c;
  pk::SegmentResult<R> r;
  r.diameter = x[D];
  r.dp = 7.0;
  r.dp_code = 7;
  pk::bravo_rocha_fair_drop<R>(stream(x), k, h, r);
  return {r.dp, h, R(double(r.dp_code))};
}

TEST(BravoRochaFair, RowsDefaultsAndMissingGeometry) {
  const std::vector<double> x = segment();
  expect_twin_matches([](const auto& in) { return brf(in, 303); }, {x});
  expect_twin_matches([](const auto& in) { return brf(in, 600, 0.95, 45.0, 0.018, 3.0); }, {x});
  struct Case {
    std::int64_t type;
    double voidf, height;  // voidf in, height in
    double drop_zero, code, height_out;
  };
  const double d = x[D];
  const Case cases[] = {
      {402, RMISS, 2.0, 1, -101, 2.0},         // the row's void fraction 0 fails the test
      {402, 0.95, 2.0, 0, 0, 2.0},             // a given void fraction computes
      {303, RMISS, RMISS, 0, 0, 0.33333},      // the row's height is written back
      {301, RMISS, RMISS, 0, 0, 0.16667},
      {311, 0.95, RMISS, 1, -101, RMISS},      // beyond the table: no row, geometry missing
      {600, RMISS, RMISS, 1, -101, RMISS},     // codes of 500 and more: no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<double> r = brf(set(x, H, c.height), c.type, c.voidf);
    EXPECT_EQ(r[0] == 0.0, c.drop_zero != 0);
    EXPECT_EQ(r[2], c.code);
    EXPECT_EQ(r[1], c.height_out);
  }
  // No row and geometry given: a missing height becomes the diameter with its derivative.
  const auto given = [](const auto& in) { return brf(in, 250, 0.95, 45.0, 0.018, 3.0); };
  EXPECT_EQ(given(set(x, H, RMISS))[1], d);
  EXPECT_EQ(derivative(given, set(x, H, RMISS), D, 1), 1.0);
  // A row's height carries no derivative; a code of 500 or more never takes an earlier row.
  EXPECT_EQ(derivative([](const auto& in) { return brf(in, 303); }, set(x, H, RMISS), D, 1), 0.0);
  brf(x, 303);
  EXPECT_EQ(brf(x, 650)[2], -101.0);
  // Zero liquid: the liquid term is 1.
  expect_twin_matches([](const auto& in) { return brf(in, 303); }, {set(x, QL, 0.0)});
}

TEST(Gpdc85, TwinSizingRatingAndBothCurveBranches) {
  const auto rate = [](const auto& x) { return capacity(Cap::Gpdc85, 2, x); };
  const auto rate_opt = [](const auto& x) { return capacity(Cap::Gpdc85, 2, x, 1); };
  const auto size = [](const auto& x) { return capacity(Cap::Gpdc85, 1, x); };
  const std::vector<double> x = segment();
  expect_twin_matches(rate, {x, segment(5.0, 2.0, 0.6), segment(5.0, 2.0, 0.4)});
  expect_twin_matches(rate_opt, {x, segment(5.0, 2.0, 0.6)});
  expect_twin_matches(size, {x});
  EXPECT_EQ(capacity(Cap::Gpdc85, 7, x)[0], rate(x)[0]);  // any mode but 1 rates
  // Sizing touches neither the height nor the drop.
  EXPECT_EQ(size(set(x, H, RMISS))[2], RMISS);
  EXPECT_EQ(size(x)[1], RMISS);
}

// The curve family C(h) of GPDC-85 at the stream's flow parameter.
double gpdc_curve(double h, double fp) {
  return 7.8282 * std::pow(h, 1.087) / std::pow(1 + 2.5292 * std::pow(fp, 0.34185) * std::pow(h, 0.6046951490876724), 1.7976);
}

TEST(Gpdc85, InverseAtTheEndOfTheCurvesAndTheOption) {
  for (const auto& [option, rhol, top, limit] :
       {std::tuple{0, 1000.0, 3.0, 1.5}, std::tuple{1, 800.0, 2.4, 1.2}}) {
    SCOPED_TRACE(option);
    std::vector<double> x = set(segment(), RL, rhol);
    // At the fraction sqrt(C(top)/C(limit)) the load term equals C(top): the inverse returns the
    // top; at fraction 1 it returns the flooding limit (1.2 in H2O/ft with the option at 800).
    for (const auto& [frac, expect] : {std::pair{std::sqrt(gpdc_curve(top, x[FP]) / gpdc_curve(limit, x[FP])), top},
                                       std::pair{1.0, limit}}) {
      x[FRAC] = frac;
      x[D] = capacity(Cap::Gpdc85, 1, x, option)[0];
      const std::vector<double> r = capacity(Cap::Gpdc85, 2, x, option);
      EXPECT_NEAR(r[0], frac, 1e-12);
      EXPECT_NEAR(r[1] / (817.2208 * x[H]), expect, 1e-9);
      EXPECT_EQ(r[3], frac >= 1.0 ? -1.0 : 0.0);
    }
  }
}

TEST(Gpdc85, VanishingVapourSizesAndRatesAtTheCurvesLimit) {
  // At a vapour flow of 1e-20 of the ordinary one the flow parameter is about 1e20: the curves'
  // factor 1 - exp(-1.0557 FP^-0.95216) is 1.0557 FP^-0.95216 there (once rounded to 0, which gave
  // no diameter). The stage is sized at a diameter that the rating takes back to its fraction.
  for (const double s : {1e-14, 1e-20, 1e-30}) {
    SCOPED_TRACE(s);
    std::vector<double> x = segment(5.0, 2.0 * s);
    x[D] = capacity(Cap::Gpdc85, 1, x)[0];
    EXPECT_GT(x[D], 0.0);
    EXPECT_LT(x[D], capacity(Cap::Gpdc85, 1, segment(5.0, 2.0 * s * 100.0))[0]);
    EXPECT_NEAR(capacity(Cap::Gpdc85, 2, x)[0], x[FRAC], 1e-12);
  }
}

TEST(SherwoodLevaEckert, TwinFloodCapAndDensityFloor) {
  const auto rate = [](const auto& x) { return capacity(Cap::Sle, 2, x); };
  const auto size = [](const auto& x) { return capacity(Cap::Sle, 1, x); };
  const std::vector<double> x = segment();
  expect_twin_matches(rate, {x, segment(5.0, 2.0, 0.5)});
  expect_twin_matches(size, {x});
  EXPECT_EQ(rate(segment(5.0, 2.0, 0.3))[3], -1.0);
  // Vapour density above 0.95 of the liquid's: the difference is 0.05 rhoL (the vapour density
  // then acts only outside the difference).
  std::vector<double> dense = set(set(x, RV, 980.0), RL, 1000.0);
  expect_twin_matches(rate, {dense});
  // Fraction of exactly 1: code -1 and the load taken at the flooding velocity.
  std::vector<double> at = x;
  at[FRAC] = 1.0;
  at[D] = size(at)[0];
  const std::vector<double> r = rate(at);
  EXPECT_EQ(r[3], r[0] >= 1.0 ? -1.0 : 0.0);
}

TEST(Robbins, TwinAndClosedFormAtZeroLiquid) {
  const auto rate = [](const auto& x) { return capacity(Cap::Robbins, 2, x); };
  const auto size = [](const auto& x) { return capacity(Cap::Robbins, 1, x); };
  const std::vector<double> x = segment();
  expect_twin_matches(rate, {x, segment(5.0, 2.0, 0.6), segment(60.0, 0.5)});
  expect_twin_matches(size, {x});
  expect_twin_matches([](const auto& in) { return capacity(Cap::Robbins, 2, in, 0, kPfac, 2e5); }, {x});
  // Zero liquid: the flooding gas load term is sqrt(1.75 / 7.4e-8).
  const std::vector<double> dry = set(x, WL, 0.0);
  const double rv = 1.2 / 1000 * 62.4, fd = 0.3048 * kPfac;
  const double gfl = std::sqrt(1.75 / 7.4e-8) / std::sqrt(0.075 / rv) / std::sqrt(fd / 20);
  EXPECT_NEAR(size(dry)[0], std::sqrt(dry[WV] / (gfl * dry[FRAC] / 735.792 * 0.7853982)), 1e-9);
  // At 101325 Pa the pressure factor is left out; above it both terms take it.
  const double d1 = capacity(Cap::Robbins, 1, x, 0, kPfac, 101325.0)[0];
  EXPECT_EQ(d1, size(x)[0]);
  EXPECT_NE(capacity(Cap::Robbins, 1, x, 0, kPfac, 101325.0 * (1 + 1e-15))[0], d1);
  // A packing factor of exactly 49.213 1/m takes sqrt(Fp'/20) in the liquid term: the values on
  // both sides of it differ by the jump of that term.
  const double at = capacity(Cap::Robbins, 2, x, 0, 49.213)[1];
  const double below = capacity(Cap::Robbins, 2, x, 0, std::nextafter(49.213, 0.0))[1];
  EXPECT_GT(std::fabs(at - below), 1e-6 * at);
  // A fraction of exactly 1 is not above flooding; just above it is.
  std::vector<double> f1 = x;
  f1[FRAC] = 1.0;
  f1[D] = size(f1)[0];
  const std::vector<double> r = rate(f1);
  EXPECT_EQ(r[3], r[0] > 1.0 ? -1.0 : 0.0);
  EXPECT_EQ(rate(set(f1, D, 0.99 * f1[D]))[3], -1.0);
}

// A vapour flow that vanishes beside the liquid's takes the flow ratio beyond the reach of the
// flooding iteration from its fitted start (above about 1e7): the flooding load is still the root
// of the iteration's residual, so that the stage sized at the flooding point rates back to the
// flooding drop of 1.75 in H2O/ft, and the diameter falls slowly with the vapour (it once took the
// fitted start: 8.8e-10 m at 1e-12 of the fixture's vapour, 1.6e-26 m at 1e-14, none below). A
// section so sized rates at any such flow with a drop that is a number.
TEST(Robbins, VanishingVapourSizesAtTheFloodingPoint) {
  const auto size = [](const auto& x) { return capacity(Cap::Robbins, 1, x); };
  double wider = capacity(Cap::Robbins, 1, set(segment(5.0, 2e-6), FRAC, 1.0))[0];
  for (const double s : {1e-8, 1e-12, 1e-14, 1e-20, 1e-30, 1e-100}) {
    SCOPED_TRACE(s);
    std::vector<double> x = set(segment(5.0, 2.0 * s), FRAC, 1.0);
    x[D] = size(x)[0];
    EXPECT_GT(x[D], 0.0);
    EXPECT_LT(x[D], wider);
    wider = x[D];
    const std::vector<double> r = capacity(Cap::Robbins, 2, x);
    EXPECT_NEAR(r[0], 1.0, 1e-12);
    EXPECT_NEAR(r[1] / (817.2208 * x[H]), 1.75, 1e-9);
  }
  expect_twin_matches(size, {segment(5.0, 2e-8), segment(5.0, 2e-12)});
  std::vector<double> x = segment(5.0, 2e-300);
  x[D] = size(x)[0];
  EXPECT_GT(x[D], 0.0);
  const std::vector<double> r = capacity(Cap::Robbins, 2, x);
  EXPECT_NEAR(r[0], x[FRAC], 1e-12);
  EXPECT_GE(r[1], 0.0);
  EXPECT_LT(r[1], 1e-100);
}

// A missing packing factor gives missing results in every correlation that needs it; the height
// default still applies.
TEST(MissingPackingFactor, MissingResults) {
  const std::vector<double> x = set(segment(), H, RMISS);
  for (Drop w : {Drop::Tsai, Drop::Method2, Drop::Eckert}) {
    const std::vector<double> r = drop(w, x, RMISS);
    EXPECT_EQ(r[0], RMISS);
    EXPECT_EQ(r[1], 0.6096);
  }
  for (Cap w : {Cap::Gpdc85, Cap::Sle, Cap::Robbins}) {
    EXPECT_EQ(capacity(w, 1, x, 0, RMISS)[0], RMISS);
    const std::vector<double> r = capacity(w, 2, x, 0, RMISS);
    EXPECT_EQ(r[0], RMISS);
    EXPECT_EQ(r[1], RMISS);
  }
}

}  // namespace

namespace {

// The Tsai flow parameter, formed as the routine forms it.
double tsai_flow_parameter(const std::vector<double>& x) {
  const double v = x[WV] / 0.00012599788, rv = x[RV] / 16.018463, dr = x[RL] / 16.018463 - rv;
  return (x[WL] / 0.00012599788) / v * std::sqrt(rv / dr);
}

// Flow parameters of exactly 0.02 and 7 lie inside the chart (code 0 at a load between the
// curves); a hair outside they take the tangents and the range code.
TEST(TsaiDrop, FlowParameterRangeEndsAreInside) {
  const auto fn = [](const auto& x) { return drop(Drop::Tsai, x); };
  for (const auto& [end, d, code] : {std::tuple{0.02, 1.0, -1.0}, std::tuple{7.0, 2.5, -2.0}}) {
    SCOPED_TRACE(end);
    std::vector<double> x = segment(5.0, 2.0, d);
    bool found = false;
    for (int k = 0; k < 400 && !found; ++k) {
      x[WV] = 2.0 * (1.0 + 1e-4 * k);
      double wl = end * x[WL] / tsai_flow_parameter(x);
      for (int i = 0; i < 8; ++i) wl = std::nextafter(wl, 0.0);
      for (int i = 0; i < 16 && !found; ++i, wl = std::nextafter(wl, 1e300)) {
        std::vector<double> t = set(x, WL, wl);
        if (tsai_flow_parameter(t) == end) {
          x = t;
          found = true;
        }
      }
    }
    ASSERT_TRUE(found);
    const std::vector<double> at = fn(x);
    const std::vector<double> out = fn(set(x, WL, x[WL] * (end < 1 ? 1 - 1e-9 : 1 + 1e-9)));
    EXPECT_EQ(at[2], 0.0);
    EXPECT_EQ(out[2], code);
    EXPECT_NEAR(out[0], at[0], 1e-5 * at[0]);  // the tangents join the curves at the ends
  }
}

}  // namespace
