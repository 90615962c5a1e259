// The Koch-Glitsch packing model: item table, pieces in US units, the SI entry in its three modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "packing/koch_glitsch.h"
#include "packing/packed_section_answers.h"
#include "packing/packed_section_fixture.h"
#include "packing/segment_fixture.h"
#include "packing/segment_routines.h"
#include "support/twin_check.h"

namespace {

namespace kp = kolm::packing;
using kolm::numeric::Dual;
using kolm::numeric::RMISS;

TEST(KochGlitschTable, ShapeAndSinglePrecisionValues) {
  for (std::int64_t k = 1; k <= kp::kKgItems; ++k) EXPECT_EQ(kp::kg_row(k)->col(1), static_cast<double>(k));
  EXPECT_EQ(kp::kg_row(0), nullptr);
  EXPECT_EQ(kp::kg_row(96), nullptr);
  EXPECT_EQ(kp::kg_row(1)->col(2), 0.4166800081729889);
  EXPECT_EQ(kp::kg_row(1)->col(3), 104.69999694824219);
  EXPECT_EQ(kp::kg_row(43)->col(10), 40.0);
  EXPECT_TRUE(kp::kg_row(87)->random());
  EXPECT_FALSE(kp::kg_row(22)->random());
  // A row without data holds only its item number.
  for (int c = 2; c <= 10; ++c) EXPECT_EQ(kp::kg_row(18)->col(c), 0.0);
}

TEST(KochGlitschTable, ItemLookupAndHeights) {
  struct Case {
    std::int64_t type, mat, size, item;
  };
  const Case cases[] = {
      {19, 8, 114, 2},   {19, 9, 121, 13},  {19, 8, 112, 0},  {19, 3, 111, 0},  {20, 1, 123, 75}, {21, 8, 404, 88},
      {22, 3, 112, 17},  {22, 9, 120, 16},  {22, 8, 112, 0},  {701, 8, 604, 26}, {701, 8, 611, 33},
      {701, 9, 606, 33}, {701, 8, 710, 43}, {701, 9, 705, 43}, {701, 3, 606, 0}, {702, 3, 405, 34}, {703, 8, 501, 22},
      {30, 8, 111, -2},  {705, 9, 601, -2}, {504, 8, 614, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.mat << " " << c.size);
    EXPECT_EQ(kp::kg_item(c.type, c.mat, c.size), c.item);
  }
  EXPECT_EQ(kp::kg_default_height(26), 0.36829999999999996);
  EXPECT_EQ(kp::kg_default_height(27), 17 * 0.0254);
  EXPECT_EQ(kp::kg_default_height(39), 0.0);
  EXPECT_EQ(kp::kg_default_height(22), 73 * 0.0254);
}

TEST(KochGlitschPieces, RangeCheck) {
  const kp::KgItem& row = *kp::kg_row(2);  // highest liquid load 125
  EXPECT_EQ(kp::KGCHECK(row, 1.0, 125.0), 0);
  EXPECT_EQ(kp::KGCHECK(row, 0.0, 125.1), 41);
  EXPECT_EQ(kp::KGCHECK(row, 0.0, -1.0), 13);
  EXPECT_EQ(kp::KGCHECK(row, 0.0, 10.0), 11);
  EXPECT_EQ(kp::KGCHECK(row, 1.0, 0.0), 0);
}

TEST(KochGlitschPieces, ViscosityAndSurfaceTensionCorrections) {
  const kolm::testing::ActiveDirections dirs(2);
  Dual mu(0.1), sigma(30.0), c1, c2;
  mu.d[0] = 1.0;
  sigma.d[1] = 1.0;
  kp::KGCORR<Dual>(0.05, 0.6, mu, sigma, false, c1, c2);
  EXPECT_EQ(c1.v, 0.954 * 0.05);
  EXPECT_EQ(c2.v, 0.6);
  EXPECT_EQ(c1.d[0], 0.0);
  EXPECT_EQ(c1.d[1], 0.0);  // structured: no surface-tension term
  mu = 3.0;
  mu.d[0] = 1.0;
  kp::KGCORR<Dual>(0.05, 0.6, mu, sigma, true, c1, c2);
  EXPECT_EQ(c1.v, 1.075 * 0.05 * (0.15 * 30.0 / 72.0 + 0.85));
  EXPECT_EQ(c2.v, 1.03 * 0.6 * std::pow(3.0, -0.03) * (0.11 * 30.0 / 72.0 + 0.89));
  EXPECT_NEAR(c1.d[1], 1.075 * 0.05 * 0.15 / 72.0, 1e-15);
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R a, b;
        kp::KGCORR<R>(0.05, 0.6, in[0], in[1], true, a, b);
        return std::vector<R>{a, b};
      },
      {{0.5, 30.0}, {2.0, 60.0}, {5.0, 20.0}});
}

// US-unit loads at a diameter D (ft) from mass flows, as the driver forms them.
struct UsLoads {
  double F, L;
};
UsLoads us_loads(double Wv, double Wl, double rv, double rl, double D) {
  const double A = 3.14159 * D * D * 0.25;
  return {Wv / (3600.0 * rv * A) * std::sqrt(rv), Wl * 448.8312 / (3600.0 * rl * A)};
}

TEST(KochGlitschPieces, SizedDiameterRatesAtItsPercentage) {
  const double Wv = 3.0 / 0.00012599788, Wl = 5.0 / 0.00012599788, rv = 3.0 / 16.018463, rl = 800.0 / 16.018463;
  for (std::int64_t item : {2, 43, 22}) {
    SCOPED_TRACE(item);
    const kp::KgItem& row = *kp::kg_row(item);
    for (double pct : {50.0, 80.0}) {
      double D = 0.0;
      std::int64_t size_flag = 9;
      kp::KGSIZE<double>(row, Wv, Wl, rl, rv, 0.3, 20.0, 1, pct, D, size_flag);
      double D3 = 0.0;
      std::int64_t flag3 = 9;
      kp::KGSIZE<double>(row, Wv, Wl, rl, rv, 0.3, 20.0, 3, pct, D3, flag3);
      EXPECT_EQ(D3, D);
      const UsLoads u = us_loads(Wv, Wl, rv, rl, D);
      double p = 0.0;
      std::int64_t status = 0, flag = 9;
      kp::KGCAP<double>(row, u.F, u.L, rl, rv, 20.0, 0.3, 1, p, status, flag);
      EXPECT_NEAR(p, pct, 1e-9 * pct);
      EXPECT_EQ(flag, size_flag);
      // Options other than 1 and 2 compute as 1.
      double p7 = 0.0;
      kp::KGCAP<double>(row, u.F, u.L, rl, rv, 20.0, 0.3, 7, p7, status, flag);
      EXPECT_EQ(p7, p);
    }
  }
}

TEST(KochGlitschPieces, CapacityZeroAndBeyondChart) {
  const kp::KgItem& row = *kp::kg_row(2);
  double p = 5.0;
  std::int64_t status = 41, flag = 7;
  kp::KGCAP<double>(row, 2.0, 0.0, 50.0, 0.2, 20.0, 0.3, 1, p, status, flag);
  EXPECT_EQ(p, 0.0);
  EXPECT_EQ(status, 41);
  EXPECT_EQ(flag, 7);
  kp::KGCAP<double>(row, 1.0, 1000.0, 50.0, 0.2, 20.0, 0.3, 1, p, status, flag);
  EXPECT_EQ(status, 25);
  EXPECT_EQ(p, 0.0);
  // A load without value compares as beyond the lines, but the zero of a load the model does not
  // cover is no percentage of one it is not known to exceed them: the percentage has no value.
  status = 0;
  kp::KGCAP<double>(row, 1.0, std::numeric_limits<double>::quiet_NaN(), 50.0, 0.2, 20.0, 0.3, 1, p, status, flag);
  EXPECT_TRUE(std::isnan(p));
}

// Sized with a stage's liquid flow missing, the section has no diameter and is rated at none: no
// stage's fraction of capacity is the 0 of a load beyond the lines (a rating without the
// over-design factor likewise), and the largest fraction has none either.
TEST(KochGlitschModel, AFractionWithoutALoadHasNoValue) {
  kolm::testing::PackingHandles h(0, 0);
  const kolm::testing::PackedMethod kg = kolm::testing::methods_named({"Koch-Glitsch"})[0];
  for (const std::int64_t kind : {1, 2}) {
    kolm::testing::PackedSectionCase c = kolm::testing::packed_method_case(kg, kind, h);
    if (kind == 1) {
      c.wl[2] = RMISS;
    } else {
      c.ovdes = RMISS;
    }
    c.run();
    for (std::size_t s = 1; s <= 3; ++s) EXPECT_EQ(c.frcap[s], RMISS) << kind << " " << s + 1;
    EXPECT_EQ(c.frcapmx, RMISS) << kind;
  }
}

struct KgOut {
  double dp, frac, d, h;
};

// One segment call in SI units; traffic near a 1.5 m column with 3 kg/s of vapour at 3 kg/m3 and
// 5 kg/s of liquid at 800 kg/m3.
KgOut kgpack(std::int64_t mode, std::int64_t type, std::int64_t mat, std::int64_t size, double d_or_frac,
             double h = 2.0, double foam = 1.0, double wl = 5.0, double ql = 5.0 / 800.0) {
  KgOut o{};
  o.d = mode == 1 ? 7.0 : d_or_frac;
  o.frac = mode == 1 ? d_or_frac : 0.123;
  o.h = h;
  const kp::SegmentStream<double> s{1e5, wl, 3.0, ql, 1.0, 800.0, 3.0, 3e-4, RMISS, 0.02, 0.1, RMISS, foam};
  kp::SegmentResult<double> r;
  r.diameter = o.d;
  r.frac = o.frac;
  r.flood_code = 5;
  r.dp_code = 6;
  kp::koch_glitsch_segment<double>(mode, s, kolm::testing::packing_codes(type, mat, size), o.h, r);
  EXPECT_EQ(r.flood_code, 5);  // the codes are not written
  EXPECT_EQ(r.dp_code, 6);
  o.d = r.diameter;
  o.frac = r.frac;
  o.dp = r.dp;
  return o;
}

template <class R>
std::vector<R> kg_twin(std::int64_t mode, std::int64_t type, std::int64_t size, const std::vector<R>& in) {
  R h = in[8];
  const kp::SegmentStream<R> s{R(1e5), in[0], in[1], in[2], in[3], in[4], in[5], in[6], R(RMISS), in[7], R(0.1),
                               R(RMISS), R(1.0)};
  kp::SegmentResult<R> r;
  r.diameter = mode == 1 ? R(0.0) : in[9];
  r.frac = mode == 1 ? in[9] : R(0.0);
  r.dp = R(0.0);
  kp::koch_glitsch_segment<R>(mode, s, kolm::testing::packing_codes(type, 8, size), h, r);
  return {r.dp, r.frac, r.diameter};
}

TEST(KochGlitschModel, TwinMatchesInRatingAndSizing) {
  // Liquid and vapour flows (mass, volumetric), densities, viscosity, surface tension, height,
  // and the diameter (rating) or design fraction (sizing).
  const std::vector<double> p = {5.0, 3.0, 5.0 / 800.0, 1.0, 800.0, 3.0, 3e-4, 0.02, 2.0};
  const auto at = [&p](double last) {
    std::vector<double> x = p;
    x.push_back(last);
    return x;
  };
  for (std::int64_t size : {114, 121}) {
    SCOPED_TRACE(size);
    kolm::testing::expect_twin_matches([size](const auto& in) { return kg_twin(3, 19, size, in); }, {at(1.5), at(2.0)});
    kolm::testing::expect_twin_matches([size](const auto& in) { return kg_twin(1, 19, size, in); }, {at(0.7), at(0.5)});
  }
  kolm::testing::expect_twin_matches([](const auto& in) { return kg_twin(3, 701, 710, in); }, {at(1.5), at(2.2)});
}

TEST(KochGlitschModel, SizingThenRatingAndSystemFactor) {
  const KgOut s = kgpack(1, 19, 8, 114, 0.7);
  EXPECT_GT(s.d, 0.0);
  EXPECT_EQ(s.frac, 0.7);  // sizing leaves the design fraction
  const KgOut r = kgpack(3, 19, 8, 114, s.d);
  EXPECT_NEAR(r.frac, 0.7, 1e-9);
  EXPECT_NEAR(r.dp, s.dp, 1e-9 * s.dp);
  // Mode 2 rates without reporting the fraction.
  const KgOut r2 = kgpack(2, 19, 8, 114, s.d);
  EXPECT_EQ(r2.frac, 0.123);
  EXPECT_EQ(r2.dp, r.dp);
  // System factor 0.5: twice the drop and twice the fraction.
  const KgOut half = kgpack(3, 19, 8, 114, 1.5, 2.0, 0.5);
  const KgOut one = kgpack(3, 19, 8, 114, 1.5, 2.0, 1.0);
  EXPECT_DOUBLE_EQ(half.dp, 2.0 * one.dp);
  EXPECT_DOUBLE_EQ(half.frac, 2.0 * one.frac);
}

TEST(KochGlitschModel, NoLiquidGivesTheDryDrop) {
  const KgOut o = kgpack(3, 19, 8, 114, 1.5, 2.0, 1.0, 0.0, 0.0);
  const double rv = 3.0 / 16.018463, D = 1.5 / 0.3048;
  const UsLoads u = us_loads(3.0 / 0.00012599788, 0.0, rv, 800.0 / 16.018463, D);
  const double c2 = kp::kg_row(2)->col(2);
  EXPECT_NEAR(o.dp, c2 * u.F * u.F * 249.0889 * 2.0 / 0.3048, 1e-12 * o.dp);
  EXPECT_EQ(o.frac, 0.0);
}

TEST(KochGlitschModel, DefaultHeights) {
  // Item 39 has no default height: 0 m and so no pressure drop.
  const KgOut i39 = kgpack(3, 701, 8, 614, 1.5, RMISS);
  EXPECT_EQ(i39.h, 0.0);
  EXPECT_EQ(i39.dp, 0.0);
  // Item 26 (a row not supplied yet) still gets its default height.
  const KgOut i26 = kgpack(3, 701, 8, 604, 1.5, RMISS);
  EXPECT_EQ(i26.h, 0.36829999999999996);
  const KgOut i2 = kgpack(3, 19, 8, 114, 1.5, RMISS);
  EXPECT_EQ(i2.h, 16 * 0.0254);
  EXPECT_EQ(kgpack(3, 19, 8, 114, 1.5, 2e35).h, 2e35);
}

TEST(KochGlitschModel, UnknownPackingsAndRowsNotSuppliedGiveMissingResults) {
  struct Case {
    std::int64_t type, mat, size;
  };
  // No item, types 30 and 705, and an item whose row is not supplied yet.
  for (const Case c : {Case{19, 8, 112}, Case{30, 8, 111}, Case{705, 9, 601}, Case{19, 8, 117}}) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.size);
    for (int before = 0; before < 2; ++before) {
      if (before == 1) kgpack(3, 19, 8, 114, 1.5);  // an earlier call with a listed packing changes nothing
      const KgOut r = kgpack(3, c.type, c.mat, c.size, 1.5, RMISS);
      EXPECT_EQ(r.dp, RMISS);
      EXPECT_EQ(r.frac, RMISS);
      EXPECT_EQ(r.h, c.size == 117 ? 21 * 0.0254 : RMISS);  // a default height only for a known item
      const KgOut s = kgpack(1, c.type, c.mat, c.size, 0.7);
      EXPECT_EQ(s.d, 0.0);
      EXPECT_EQ(s.dp, RMISS);
    }
  }
}

TEST(KochGlitschModel, RatingWithoutDiameterGivesZeroResultsWhateverCameBefore) {
  for (int before = 0; before < 2; ++before) {
    if (before == 1) kgpack(1, 19, 8, 114, 0.7);
    for (double d : {0.0, -1.0}) {
      const KgOut r = kgpack(3, 19, 8, 114, d);
      EXPECT_EQ(r.frac, 0.0);
      EXPECT_EQ(r.dp, 0.0);
      EXPECT_EQ(r.d, d);
    }
  }
  // Sizing for a fraction of 0: zero results.
  const KgOut s = kgpack(1, 19, 8, 114, 0.0);
  EXPECT_EQ(s.d, 0.0);
  EXPECT_EQ(s.dp, 0.0);
}

}  // namespace
