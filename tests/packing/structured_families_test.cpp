// Structured-packing family model (family_model_segment and its capacity and pressure-drop steps).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "numeric/real.h"
#include "packing/structured_packing.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using namespace kolm::packing;

// One segment through the family model: inputs and every cell it may write.
struct Fam {
  std::int64_t type = 504, size = 614, material = 2, mode = 2;
  double rhov = 3, rhol = 800, wv = 3, wl = 4, sigma = 0.02, visv = 1e-5, visl = 3e-4, foam = 1;
  double dseg = 1.5, sheet = RMISS, vload = -1, lload = -1, frac = 0.8, dp = -1, hseg = RMISS, hl = -1;
  std::int64_t ifl = 0;

  Fam& run() {
    const SegmentStream<double> s{RMISS, wl, wv, RMISS, RMISS, rhol, rhov, visl, visv, sigma, RMISS, RMISS, foam};
    PackingData k;
    k.type = type;
    k.size = size;
    k.material = material;
    SegmentResult<double> r;
    r.diameter = dseg;
    r.frac = frac;
    r.dp = dp;
    r.holdup = hl;
    r.flood_code = ifl;
    FamilyLoads<double> loads{vload, lload};
    family_model_segment<double>(mode, s, k, sheet, hseg, r, loads);
    dseg = r.diameter;
    frac = r.frac;
    dp = r.dp;
    hl = r.holdup;
    ifl = r.flood_code;
    vload = loads.vapour;
    lload = loads.liquid;
    return *this;
  }
};

TEST(StructuredFamilies, FamilyRowAndHeightByPacking) {
  struct Case {
    std::int64_t type, size, material;
    bool mapped;
    std::int64_t family, row;
    bool model, random;
    double height;
  };
  const Case cases[] = {
      {504, 614, 2, true, 4, 9, true, false, 0.4},     {504, 614, 1, true, 54, 17, true, false, RMISS},
      {504, 619, 1, true, 13, 4, true, false, 0.53},   {504, 619, 2, true, 13, 4, true, false, 0.53},
      {28, 228, 7, true, 141, 41, true, true, RMISS},  {902, 634, 2, true, 32, 37, true, false, RMISS},
      {504, 631, 2, true, 21, 26, false, false, 0.5},  {504, 611, 1, true, 51, 56, false, false, RMISS},
      {540, 1, 1, true, 40, 45, false, false, RMISS},  {545, 1, 1, true, 45, 50, false, false, RMISS},
      {504, 600, 2, true, -10, -5, false, false, RMISS}, {509, 1, 1, true, 60, 23, true, false, RMISS},
      {509, 1, 2, true, 9, 20, true, false, 0.2},      {901, 1, 2, true, 39, 44, true, false, RMISS},
      {907, 652, 2, true, 68, 18, true, false, RMISS}, {526, 1, 2, true, 26, 31, true, false, RMISS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.size << "/" << c.material);
    std::int64_t family = 12345, row = 12345;
    bool random = false;
    ASSERT_EQ(spfam_family(c.type, c.size, c.material, family), c.mapped);
    EXPECT_EQ(family, c.family);
    EXPECT_EQ(spfam_row(family, row, random), c.model);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(random, c.random);
    EXPECT_EQ(spfam_default_height(family), c.height);
  }
  std::int64_t family = 7;
  EXPECT_FALSE(spfam_family(902, 633, 2, family));
  EXPECT_FALSE(spfam_family(28, 999, 2, family));
  EXPECT_FALSE(spfam_family(700, 1, 2, family));
}

TEST(StructuredFamilies, DerivedFrictionConstants) {
  const FamilyFriction r9 = spfam_friction(9);
  const double c = std::cos(42.5 * 3.141592654 / 180.0);
  EXPECT_TRUE(r9.present);
  EXPECT_EQ(r9.A, 2.0 / 125.0);
  EXPECT_EQ(r9.B, 1.0);
  EXPECT_EQ(r9.C, 0.13 / (c * c * c));
  EXPECT_EQ(r9.D, 20.0 / (c * c * c));
  EXPECT_EQ(spfam_friction(37).B, 1.0);
  EXPECT_EQ(spfam_friction(43).B, 0.733);
  EXPECT_EQ(spfam_friction(38).B, 1.3);
  for (const std::int64_t g : {31, 36, 39, 41}) EXPECT_FALSE(spfam_friction(g).present);
  for (std::int64_t g = 0; g < kFamilyRows; ++g) {
    if (g == 39 || (g >= 31 && g <= 36) || g == 41) continue;
    EXPECT_GT(spfam_friction(g).A, 0.0) << g;
  }
}

TEST(StructuredFamilies, WallFactorBelowOneMetre) {
  Fam one;
  one.dseg = 1.0;
  one.run();
  Fam half;
  half.dseg = 0.5;
  half.run();
  const double c = 2.0 / 125.0, m = c / 0.5;
  const double w = (1 - 3.52 * (m - 2 * m * m)) / (1 - 3.52 * (c - 2 * c * c));
  EXPECT_NEAR(half.frac, one.frac * 4.0 / w, 1e-12 * half.frac);
  // A random packing has no wall factor.
  Fam r1, r2;
  r1.type = r2.type = 28;
  r1.size = r2.size = 228;
  r1.dseg = 1.0;
  r2.dseg = 0.5;
  r1.run();
  r2.run();
  EXPECT_NEAR(r2.frac, r1.frac * 4.0, 1e-12 * r2.frac);
}

TEST(StructuredFamilies, RatingOutputsAndDefaults) {
  Fam f;
  f.run();
  EXPECT_EQ(f.hseg, 0.4);
  EXPECT_EQ(f.sheet, 0.0001);
  EXPECT_EQ(f.ifl, 0);
  const double area = 0.7853981635 * 1.5 * 1.5;
  EXPECT_NEAR(f.vload, 3 * 3600 / (3600 * std::sqrt(3.0) * area), 1e-12);
  EXPECT_NEAR(f.lload, 4 * 3600 / 800.0 / area, 1e-12);
  EXPECT_GT(f.frac, 0.1);
  EXPECT_LT(f.frac, 1.0);
  EXPECT_GT(f.dp, 0.0);
  EXPECT_LT(f.dp, 1000.0);
  EXPECT_GT(f.hl, 0.0);
  EXPECT_LT(f.hl, 0.2);
  // A given sheet thickness and height are kept; the drop scales with the height and the
  // system factor divides the fraction and the drop.
  Fam g;
  g.sheet = 0.0003;
  g.hseg = 0.8;
  g.foam = 0.8;
  g.run();
  EXPECT_EQ(g.sheet, 0.0003);
  EXPECT_EQ(g.hseg, 0.8);
  EXPECT_NEAR(g.frac, f.frac / 0.8, 1e-12);
  EXPECT_NEAR(g.dp, f.dp * 2 / 0.8, 1e-9);
  // Any other mode rates without the system-factor division of the fraction.
  Fam h = g;
  h.mode = 3;
  h.run();
  EXPECT_NEAR(h.frac, f.frac, 1e-12);
  EXPECT_EQ(h.dp, g.dp);
}

TEST(StructuredFamilies, HoldupAtTwelveMillibarLimit) {
  EXPECT_EQ(spfam_holdup(0.03, 11.882), 0.06);
  EXPECT_EQ(spfam_holdup(0.03, 12.0), 0.06);
  EXPECT_NEAR(spfam_holdup(0.03, std::nextafter(11.882, 0.0)), 0.03 / std::pow(1 - 11.882 / 12, 0.15), 1e-12);
  EXPECT_EQ(spfam_holdup(0.03, 0.0), 0.03);
}

// A holdup below loading formed from a liquid flow, density or viscosity without value has none,
// never the bound 0.99 of a holdup fraction the fit runs past (which doubled at the drop without
// value gave 1.98). A drop formed from a vapour flow or surface tension without value compares as
// the marker, at or above the 12 mbar/m of flooding, where the holdup is twice the holdup below
// loading, which reads neither: the holdup of a vapour flow far beyond flooding.
TEST(StructuredFamilies, AHoldupWithoutAValue) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  for (double Fam::*input : {&Fam::wl, &Fam::rhol, &Fam::visl}) {
    Fam f;
    f.*input = none;
    EXPECT_TRUE(std::isnan(f.run().hl));
  }
  Fam flooded;
  flooded.wv = 40.0;
  flooded.run();
  ASSERT_GE(flooded.dp, 11.882 * 100.0 * flooded.hseg);
  for (double Fam::*input : {&Fam::wv, &Fam::sigma}) {
    Fam f;
    f.*input = none;
    f.run();
    EXPECT_FALSE(f.dp < 1e30);  // (no drop: formed from it, or beyond the fit)
    EXPECT_EQ(f.hl, flooded.hl);
  }
}

// Above the loading point both branches rise from the loading-point drop and reach 12 mbar/m at
// the loading term T.
TEST(StructuredFamilies, BranchesMeetAtLoadingPointAndReachTwelveAtCapacity) {
  struct Case {
    std::int64_t row;
    bool random;
    double f;
  };
  for (const Case c : {Case{9, false, 0.45}, Case{37, false, 0.6}, Case{24, false, 0.6}, Case{38, false, 0.6},
                       Case{44, false, 0.6}, Case{20, false, 0.45}, Case{41, true, 0.45}, Case{31, true, 0.45}}) {
    SCOPED_TRACE(c.row);
    const FamilyStream<double> s{3, 800, 3 * 3600.0, 4 * 3600.0, 20, 0.01, 0.3};
    const FamilyCapacity<double> cap = spfamcap<double>(2, c.row, c.random, s, 1.5, 0.0);
    const double lp = c.f * cap.loading;
    double below = 0, above = 0, at_cap = 0, hl = 0;
    ASSERT_TRUE(spfamdp<double>(c.row, c.random, s, cap, lp * (1 - 1e-10), below, hl));
    ASSERT_TRUE(spfamdp<double>(c.row, c.random, s, cap, lp, above, hl));
    EXPECT_NEAR(below, above, 1e-7 * above);
    ASSERT_TRUE(spfamdp<double>(c.row, c.random, s, cap, cap.loading, at_cap, hl));
    EXPECT_NEAR(at_cap, std::pow(10.0, 1.079181), 1e-9);  // log10 12 as printed
    double beyond = 0;
    ASSERT_TRUE(spfamdp<double>(c.row, c.random, s, cap, cap.loading * 1.05, beyond, hl));
    EXPECT_GT(beyond, at_cap);
  }
}

TEST(StructuredFamilies, SizingReturnsDesignFractionAndMatchesRating) {
  for (const double wv : {3.0, 0.3, 0.05}) {
    SCOPED_TRACE(wv);
    Fam s;
    s.mode = 1;
    s.wv = wv;
    s.wl = wv * 4 / 3;
    s.dseg = 7.0;  // ignored
    s.run();
    EXPECT_EQ(s.frac, 0.8);
    EXPECT_EQ(s.ifl, 0);
    Fam r = s;
    r.mode = 2;
    r.run();
    EXPECT_NEAR(r.frac, 0.8, 1e-4);
  }
}

TEST(StructuredFamilies, UnsettledSizingGivesMeanAndCode) {
  // Row 30 (area constant 20) has a strong wall factor: search the flows for passes that do not
  // settle.
  bool found = false;
  for (double wv = 0.002; wv < 2 && !found; wv *= 1.05) {
    Fam s;
    s.type = 525;
    s.mode = 1;
    s.wv = wv;
    s.wl = wv;
    s.run();
    if (s.ifl != 1) continue;
    found = true;
    EXPECT_EQ(s.frac, 0.8);
    // The passes by hand: each sizes at the capacity of the last diameter (the rating step gives
    // it); after the eleventh the diameter is the mean of the last trial and its result.
    const FamilyStream<double> st{3, 800, wv * 3600, wv * 3600, 20, 0.01, 0.3};
    const auto rate = [&](double d) { return spfamcap<double>(2, 30, false, st, d, 0.0); };
    double d = 1.0, previous = 1.0, mean = 0.0;
    for (int n = 1; n <= 11; ++n) {
      const double size = std::sqrt(4.0 * (st.wv / (3600.0 * std::sqrt(3.0) * rate(d).capacity * 0.8)) / 3.141592654);
      const double w = size < 1.0 ? rate(size).wall : rate(d).wall;
      ASSERT_GT(std::fabs(w - previous), 1e-5) << "settled at pass " << n;
      mean = (d + size) / 2.0;
      d = size;
      previous = w;
    }
    EXPECT_NEAR(s.dseg, mean, 1e-12 * mean);
  }
  EXPECT_TRUE(found);
}

TEST(StructuredFamilies, PackingsWithoutModel) {
  struct Case {
    std::int64_t type, size, material;
  };
  for (const Case c : {Case{504, 631, 2}, Case{902, 999, 2}, Case{504, 611, 1}, Case{540, 1, 2}, Case{545, 1, 2},
                       Case{504, 600, 2}, Case{599, 1, 2}}) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.size << "/" << c.material);
    Fam before;  // a packing with a model just ran
    before.run();
    Fam r;
    r.type = c.type;
    r.size = c.size;
    r.material = c.material;
    r.hseg = 2.0;
    r.run();
    for (const double v : {r.frac, r.vload, r.lload, r.dp, r.hl}) EXPECT_EQ(v, RMISS);
    EXPECT_EQ(r.dseg, 1.5);
    EXPECT_EQ(r.ifl, 0);
    Fam s = r;
    s.mode = 1;
    s.frac = 0.8;
    s.run();
    EXPECT_EQ(s.dseg, 0.0);
    EXPECT_EQ(s.ifl, 1);
    EXPECT_EQ(s.frac, 0.8);
  }
}

TEST(StructuredFamilies, StructuredRowWithoutFrictionKeepsCapacity) {
  for (const std::int64_t type : {526, 534}) {
    Fam r;
    r.type = type;
    r.hseg = 1.0;
    r.run();
    EXPECT_GT(r.frac, 0.0);
    EXPECT_LT(r.frac, 10.0);
    EXPECT_LT(r.vload, 10.0);
    EXPECT_EQ(r.dp, RMISS);
    EXPECT_EQ(r.hl, RMISS);
  }
}

TEST(StructuredFamilies, MissingHeightWithoutDefaultLeavesDropMissing) {
  Fam r;
  r.material = 1;  // family 54: no default height
  r.run();
  EXPECT_EQ(r.hseg, RMISS);
  EXPECT_EQ(r.dp, RMISS);
  EXPECT_GT(r.hl, 0.0);
  EXPECT_LT(r.frac, 10.0);
}

// Twin: inputs rhov, rhol, wv, wl, sigma, visv, visl, dseg, frac, hseg, foam.
template <std::int64_t Mode, std::int64_t Type, std::int64_t Size, std::int64_t Material, bool MissingHeight>
auto fam_twin() {
  return [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    const SegmentStream<R> s{R(RMISS), in[3], in[2], R(RMISS), R(RMISS), in[1], in[0],
                             in[6],    in[5], in[4], R(RMISS), R(RMISS), in[10]};
    PackingData k;
    k.type = Type;
    k.size = Size;
    k.material = Material;
    SegmentResult<R> r;
    r.diameter = in[7];
    r.frac = in[8];
    r.dp = R(0.0);
    r.holdup = R(0.0);
    r.flood_code = 0;
    FamilyLoads<R> loads{R(0.0), R(0.0)};
    R hseg = MissingHeight ? R(RMISS) : in[9];
    double sheet = RMISS;
    family_model_segment<R>(Mode, s, k, sheet, hseg, r, loads);
    return std::vector<R>{r.diameter, loads.vapour, loads.liquid, r.frac, r.dp, hseg, r.holdup,
                          R(double(r.flood_code))};
  };
}

std::vector<std::vector<double>> fam_points() {
  return {{3, 800, 3, 4, 0.02, 1e-5, 3e-4, 1.5, 0.8, 2, 1},     // no wall factor, below loading
          {3, 800, 3, 4, 0.02, 1e-5, 3e-4, 0.7, 0.8, 2, 1},     // wall factor, above loading
          {1, 900, 0.3, 0.2, 0.004, 1e-5, 2e-3, 0.5, 0.7, 2, 0.9},  // sigma below 5, viscous
          {20, 600, 8, 30, 0.04, 1e-5, 2e-4, 1.2, 0.6, 2, 1}};  // sigma above 27, high liquid load
}

TEST(StructuredFamilies, TwinMatches) {
  using kolm::testing::expect_twin_matches;
  expect_twin_matches(fam_twin<2, 504, 614, 2, false>(), fam_points());  // structured, wall factor
  expect_twin_matches(fam_twin<2, 504, 614, 2, true>(), fam_points());   // defaulted height
  expect_twin_matches(fam_twin<2, 28, 228, 2, false>(), fam_points());   // ring
  expect_twin_matches(fam_twin<2, 902, 634, 2, false>(), fam_points());  // late loading, linear rise
  expect_twin_matches(fam_twin<2, 524, 1, 2, false>(), fam_points());    // row 24
  expect_twin_matches(fam_twin<1, 504, 614, 2, false>(), fam_points());  // sizing through the passes
  expect_twin_matches(fam_twin<1, 28, 228, 2, false>(), fam_points());   // ring sizing
  expect_twin_matches(fam_twin<1, 525, 1, 2, false>(), fam_points());
}

TEST(StructuredFamilies, TwinStartAndDefaultsCarryNoDerivative) {
  const kolm::testing::ActiveDirections scope(1);
  SegmentResult<Dual> r;
  r.diameter = 0.7;
  r.frac = 0.8;
  r.diameter.d[0] = 5.0;
  Dual hseg(RMISS);
  hseg.d[0] = 3.0;
  double sheet = RMISS;
  const Dual rhov(3), rhol(800), wv(3), wl(4), sigma(0.02), visv(1e-5), visl(3e-4), foam(1);
  const SegmentStream<Dual> s{Dual(RMISS), wl, wv, Dual(RMISS), Dual(RMISS), rhol, rhov, visl, visv, sigma,
                              Dual(RMISS), Dual(RMISS), foam};
  PackingData k;
  k.type = 504;
  k.size = 614;
  k.material = 2;
  FamilyLoads<Dual> loads;
  family_model_segment<Dual>(1, s, k, sheet, hseg, r, loads);
  const Dual& dseg = r.diameter;
  const Dual& dp = r.dp;
  EXPECT_EQ(dseg.d[0], 0.0);  // the sizing start of 1 m carries nothing of the diameter passed in
  EXPECT_EQ(hseg.v, 0.4);
  EXPECT_EQ(hseg.d[0], 0.0);
  EXPECT_EQ(dp.d[0], 0.0);
}

}  // namespace
