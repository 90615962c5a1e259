// Exported derivative entries of the tray engine against their base entries, and every small
// exported twin without directions against its base entry.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "support/twin_check.h"
#include "support/values_only_entries.h"
#include "trays/sieve_cap_flooding.h"

namespace {

using kolm::testing::DerivArray;

TEST(ChordAreaTwinEntry, MatchesBaseEntryAndTouchesOnlyItsOutput) {
  kolm::testing::expect_entry_twin_matches(
      [](const std::vector<double>& x) { return std::vector<double>{KOLM_CALARE(&x[0], &x[1], &x[2])}; },
      [](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
        return std::vector<double>{G_KOLM_CALARE(&p, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(),
                                                 &x[2], gin.col(2), gin.ldg(), gout.col(0), gout.ldg())};
      },
      {{1500.0, 200.0, 310.0}, {2000.0, 1300.0, 40.0}});
}

TEST(ChordAreaTwinEntry, WholeColumnAndHalfCircle) {
  // Both offsets 0: the column area, whose derivative comes from D alone whatever the offsets'
  // derivative arrays hold; one offset at D/2: half the circle.
  const std::int64_t p = 2, ld = 2;
  const double d = 1000.0, zero = 0.0, half = 500.0;
  const double g_d[2] = {1.0, 0.0};
  const double g_h[2] = {3.0, -4.0};
  double g_f[2] = {9.0, 9.0};
  const double area = G_KOLM_CALARE(&p, &d, g_d, &ld, &zero, g_h, &ld, &zero, g_h, &ld, g_f, &ld);
  EXPECT_EQ(area, KOLM_CALARE(&d, &zero, &zero));
  EXPECT_NEAR(g_f[0], 1.570796327e-6 * d, 1e-15);
  EXPECT_EQ(g_f[1], 0.0);
  G_KOLM_CALARE(&p, &d, g_d, &ld, &half, g_h, &ld, &zero, g_h, &ld, g_f, &ld);
  EXPECT_NEAR(g_f[0], 0.7853981635e-6 * d, 1e-15);
  EXPECT_EQ(g_f[1], 0.0);
}

}  // namespace

namespace {

TEST(ExportedCapacityTwin, DerivativesOfSurfaceTensionAndFlowParameter) {
  const double sf = 0.9, ts = 0.6, ah = 0.07;
  for (std::int64_t m : {1, 2, 10}) {
    SCOPED_TRACE(m);
    kolm::testing::expect_entry_twin_matches(
        [m, sf, ts, ah](const std::vector<double>& x) {
          return std::vector<double>{KOLM_CSBFLD(&m, &x[0], &x[1], &sf, &ts, &ah)};
        },
        [m, sf, ts, ah](std::int64_t p, const std::vector<double>& x, kolm::testing::DerivArray& gin,
                        kolm::testing::DerivArray& gout) {
          return std::vector<double>{G_KOLM_CSBFLD(&p, &m, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(),
                                                   &sf, &ts, &ah, gout.col(0), gout.ldg())};
        },
        {{0.012, 0.12}, {0.035, 0.12}, {0.019, 1.5}});
  }
}

TEST(ExportedCapacityTwin, SurfaceTensionArrayUnreadFromTwoHundredthsUp) {
  const std::int64_t m = 1, p = 1, ld = 1;
  const double sigma = 0.02, fp = 0.1, sf = 1.0, ts = 0.6, ah = 0.1, seed = 1.0;
  double gf = 0.0;
  EXPECT_EQ(G_KOLM_CSBFLD(&p, &m, &sigma, nullptr, nullptr, &fp, &seed, &ld, &sf, &ts, &ah, &gf, &ld),
            KOLM_CSBFLD(&m, &sigma, &fp, &sf, &ts, &ah));
  EXPECT_LT(gf, 0.0);
}

TEST(ExportedCapacityTwin, ValuesOnlyTouchesNoDerivativeArray) {
  const std::int64_t m = 1, p = 0;
  const double sigma = 0.015, fp = 0.1, sf = 1.0, ts = 0.6, ah = 0.1;
  EXPECT_EQ(G_KOLM_CSBFLD(&p, &m, &sigma, nullptr, nullptr, &fp, nullptr, nullptr, &sf, &ts, &ah, nullptr, nullptr),
            KOLM_CSBFLD(&m, &sigma, &fp, &sf, &ts, &ah));
  // A surface tension of 0 has no meaning: it is the missing one (the factor 1, once a C_SB of 0),
  // and the derivative is the flow parameter's alone.
  const std::int64_t one = 1;
  const double zero = 0.0, missing = 1e35, seed = 1.0;
  double gf = 5.0, gm = 6.0;
  EXPECT_EQ(G_KOLM_CSBFLD(&one, &m, &zero, &seed, &one, &fp, &seed, &one, &sf, &ts, &ah, &gf, &one),
            G_KOLM_CSBFLD(&one, &m, &missing, &seed, &one, &fp, &seed, &one, &sf, &ts, &ah, &gm, &one));
  EXPECT_EQ(gf, gm);
  EXPECT_LT(gf, 0.0);
}

}  // namespace

namespace {

namespace vo = kolm::testing::values_only;
using kolm::numeric::RMISS;

// A call of one entry on its case, changed as the row says: run(nullptr) calls the base entry,
// run(&p) the twin with g_p_ = p; both give every cell the call may write.
struct ValuesOnlyRow {
  const char* name;
  std::function<std::vector<double>(const std::int64_t*)> run;
};
template <class Case>
ValuesOnlyRow row(const char* name, void (*change)(Case&) = [](Case&) {}) {
  return {name, [change](const std::int64_t* p) {
            Case c;
            change(c);
            p == nullptr ? c.base() : c.twin(p);
            return c.cells();
          }};
}

// With no directions (g_p_ 0, or negative) a twin writes exactly the cells its base entry writes,
// bit for bit, on realistic inputs and on each entry's missing or edge input.
TEST(ValuesOnlyTwinEntries, WriteTheBaseEntrysCellsBitForBit) {
  const ValuesOnlyRow rows[] = {
      row<vo::ChordArea>("G_KOLM_CALARE"),
      row<vo::ChordArea>("G_KOLM_CALARE, whole column", [](vo::ChordArea& c) { c.h1 = c.h2 = 0.0; }),
      row<vo::Capacity>("G_KOLM_CSBFLD"),
      row<vo::Capacity>("G_KOLM_CSBFLD, tension above 0.02 N/m", [](vo::Capacity& c) { c.sigma = 0.03; }),
      row<vo::RaschigSegment>("G_KOLM_RASCHG, sizing"),
      row<vo::RaschigSegment>("G_KOLM_RASCHG, rating", [](vo::RaschigSegment& c) {
        c.mode = 2;
        c.flag = 0;
      }),
      row<vo::RaschigSegment>("G_KOLM_RASCHG, loading constant missing", [](vo::RaschigSegment& c) { c.cs = RMISS; }),
      row<vo::RaschigPoints>("G_KOLM_RASCHFS"),
      row<vo::RaschigPoints>("G_KOLM_RASCHFS, void fraction missing", [](vo::RaschigPoints& c) { c.voidf = RMISS; }),
      row<vo::RaschigHoldupRF>("G_KOLM_RASCHH2"),
      row<vo::RaschigHoldupRF>("G_KOLM_RASCHH2, area missing", [](vo::RaschigHoldupRF& c) { c.area = RMISS; }),
      row<vo::RaschigHoldupArea>("G_KOLM_RASCHHA"),
      row<vo::RaschigHoldupArea>("G_KOLM_RASCHHA, area missing", [](vo::RaschigHoldupArea& c) { c.area = RMISS; }),
      row<vo::MontzHoldup>("G_MONTZ_HOLDUP"),
      row<vo::MontzHoldup>("G_MONTZ_HOLDUP, load at 35", [](vo::MontzHoldup& c) { c.load = 35.0; }),
      row<vo::DefaultHetp>("G_KOLM_HTPCAL"),
      row<vo::DefaultHetp>("G_KOLM_HTPCAL, no default", [](vo::DefaultHetp& c) { c.hetp = 2e35;
        c.size = 605;
       }),
      row<vo::DefaultHetp>("G_KOLM_HTPCAL, given", [](vo::DefaultHetp& c) { c.hetp = 0.45; }),
      row<vo::PackedStage>("G_XV_PACKPAR2"),
      row<vo::PackedStage>("G_XV_PACKPAR2, HETP given", [](vo::PackedStage& c) { c.hetp = 0.45; }),
      row<vo::Corrugation>("G_XV_RTXVPP"),
      row<vo::TrayStage>("G_XV_TRAYPAR2"),
      row<vo::TrayStage>("G_XV_TRAYPAR2, downcomers that do not fit", [](vo::TrayStage& c) {
        c.downcomers = 3;
        c.w = 0.4;
        c.pitch = 1.5;
      }),
  };
  for (const ValuesOnlyRow& r : rows) {
    const std::vector<double> base = r.run(nullptr);
    for (const std::int64_t p : {0, -1}) {
      const std::vector<double> twin = r.run(&p);
      ASSERT_EQ(twin.size(), base.size());
      for (std::size_t i = 0; i < base.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(twin[i]), std::bit_cast<std::uint64_t>(base[i]))
            << r.name << ", g_p_ = " << p << ": cell " << i << " is " << twin[i] << ", base " << base[i];
    }
  }
}

}  // namespace
