#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "kolm/packing_engine.h"
#include "packing/default_hetp.h"
#include "support/by_reference_call.h"
#include "support/refused_as_missing.h"

namespace {

constexpr double kMiss = 1e35;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
  std::int64_t type, vendor, material, size;
  double hetp_in;
  double hetp_out;  // kMiss: stays as it came (checked by bits for NaN)
  std::int64_t source;
};

// Given values, each vendor table, the generic and cascade mini-ring rules, their clamps, and
// packings no table knows.
const std::vector<Case> kCases = {
    {15, 6, 2, 114, 0.6, 0.6, 0},         // given: untouched
    {15, 6, 2, 114, -2.0, 0.457, 1},      // below 0: refused, as missing
    {15, 6, 2, 114, -1e-300, 0.457, 1},
    {15, 6, 2, 114, -INFINITY, 0.457, 1},
    {15, 6, 2, 114, 0.0, 0.0, 0},         // 0 counts as given
    {15, 6, 2, 114, kMiss, 0.457, 1},     // generic index 14
    {15, 6, 2, 114, 2e35, 0.457, 1},
    {15, 6, 2, 114, kNaN, 0.457, 1},      // NaN is missing
    {15, 6, 2, 130, kMiss, 1.844, 1},     // index 30 clamps at 28
    {15, 6, 2, 115, kMiss, 0.535, 1},
    {15, 6, 2, 100, kMiss, kMiss, 0},     // index 0
    {15, 6, 2, 50, kMiss, kMiss, 0},      // negative index
    {15, 6, 2, 215, kMiss, 0.889, 1},     // number size index 19
    {15, 6, 2, 218, kMiss, 1.653, 1},
    {15, 6, 2, 220, kMiss, 1.844, 1},
    {15, 6, 2, 211, kMiss, kMiss, 0},     // a number size without index
    {15, 6, 2, 230, kMiss, kMiss, 0},     // clamped to 223: no index
    {15, 6, 2, 199, kMiss, 1.844, 1},
    {2, 6, 1, 230, kMiss, 1.66, 2},       // cascade mini-ring clamps at 223
    {2, 6, 1, 201, kMiss, 0.2, 2},
    {2, 6, 1, 212, kMiss, 0.52, 2},
    {2, 6, 1, 114, kMiss, kMiss, 0},      // below 201: nothing
    {18, 1, 1, 999, kMiss, 0.535, 1},
    {9, 6, 2, 114, kMiss, kMiss, 0},      // types 9 and 19 to 22 have no generic value
    {19, 6, 2, 114, kMiss, kMiss, 0},
    {22, 6, 2, 114, kMiss, kMiss, 0},
    {23, 6, 2, 114, kMiss, 0.457, 1},
    {100, 6, 2, 114, kMiss, kMiss, 0},
    {16, 9, 1, 114, kMiss, kMiss, 0},     // vendor 9 without a row: no generic fallback
    {16, 9, 2, 116, kMiss, 0.71, 0},
    {25, 9, 2, 218, kMiss, 0.8650000095367432, 0},
    {24, 9, 3, 215, kMiss, 0.64, 0},      // any material
    {801, 9, 1, 1, kMiss, 0.45, 0},       // any size
    {2, 9, 1, 210, kMiss, kMiss, 0},
    {504, 8, 2, 614, kMiss, 0.4, 0},      // 250Y
    {504, 8, 1, 571, kMiss, 0.125, 0},    // material 1: size - 560
    {504, 8, 2, 624, kMiss, kMiss, 0},    // index 17: none
    {504, 8, 2, 619, kMiss, 0.53, 0},
    {504, 8, 2, 628, kMiss, 0.5, 0},
    {521, 8, 2, 1, kMiss, 0.5, 0},        // index 21
    {599, 8, 2, 1, kMiss, kMiss, 0},      // index 99: outside the table
    {504, 8, 2, 9000, kMiss, kMiss, 0},   // far outside the table
    {504, 8, 2, -5000, kMiss, kMiss, 0},
    {38, 8, 2, 225, kMiss, kMiss, 0},     // vendor 8 beyond 500..599: generic rule, no index
    {15, 8, 2, 114, kMiss, 0.457, 1},
    // Extreme size codes a host may hand over: no row, and no overflow on the way.
    {15, 6, 2, std::numeric_limits<std::int64_t>::min(), kMiss, kMiss, 0},
    {504, 8, 1, std::numeric_limits<std::int64_t>::min() + 1, kMiss, kMiss, 0},
    {504, 8, 2, std::numeric_limits<std::int64_t>::min(), kMiss, kMiss, 0},
};

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST(DefaultHetp, Table) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.vendor << " " << c.material << " " << c.size << " "
                                    << c.hetp_in);
    double h = c.hetp_in;
    std::int64_t source = -7;
    KOLM_HTPCAL(&c.type, &c.vendor, &c.material, &c.size, &source, &h);
    EXPECT_TRUE(same(h, c.hetp_out == kMiss ? c.hetp_in : c.hetp_out)) << h;
    EXPECT_EQ(source, c.source);
  }
}

// The twin: a given HETP keeps value and derivatives; a default gets zeros in rows 1..g_p_ and
// nothing beyond; no default leaves value and array as they came; g_p_ 0 touches no array.
TEST(DefaultHetp, TwinOnEveryCase) {
  for (const Case& c : kCases) {
    for (const std::int64_t p : {0, 2, 100}) {
      SCOPED_TRACE(testing::Message() << c.type << " " << c.size << " " << c.hetp_in << " p " << p);
      std::vector<double> g(101, 7.5);
      for (std::int64_t k = 0; k < p; ++k) g[static_cast<std::size_t>(k)] = 1.0 + static_cast<double>(k);
      const std::vector<double> g0 = g;
      double h = c.hetp_in;
      std::int64_t source = -7;
      const std::int64_t ldg = 1;
      G_KOLM_HTPCAL(&p, &c.type, &c.vendor, &c.material, &c.size, &source, &h, p == 0 ? nullptr : g.data(), &ldg);
      EXPECT_TRUE(same(h, c.hetp_out == kMiss ? c.hetp_in : c.hetp_out));
      EXPECT_EQ(source, c.source);
      const bool defaulted = !(c.hetp_in < 1e35 && c.hetp_in >= 0.0) && c.hetp_out != kMiss;
      for (std::size_t k = 0; k < g.size(); ++k) {
        const double want = defaulted && static_cast<std::int64_t>(k) < p ? 0.0 : g0[k];
        EXPECT_EQ(g[k], want) << k;
      }
    }
  }
}

// A HETP below 0 or not a number is refused as a missing one, with one line naming it: the
// default completes it (-2 m once stood as given), or, where no table has one, it stays missing
// with its derivative cells as they came; the twin alike.
TEST(DefaultHetp, ARefusedHetpIsAMissingOne) {
  using namespace kolm::testing::contract;
  for (const std::int64_t type : {15, 100})
    kolm::testing::expect_refused_as_missing(
        KOLM_TWIN_ROW(KOLM_HTPCAL, "", {p(), i("type", {type}), i("vendor", {6}), i("material", {2}), i("size", {114}),
                                        iout("source"), io("hetp", {0.6}), g(), l()}),
        kolm::testing::Refusals("KOLM_HTPCAL").magnitudes({"hetp"}));
}

}  // namespace
