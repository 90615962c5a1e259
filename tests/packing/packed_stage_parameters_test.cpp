// Stage parameters of a packed segment (XV_PACKPAR2, G_XV_PACKPAR2): built once the default HETP
// and the Raschig code defaults are in, and XV_PACKPAR2 and G_XV_PACKPAR2 are declared in
// kolm/packing_defaults.h (see src/packing/packed_stage_parameters.cpp).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kolm/packing_defaults.h"
#include "numeric/real.h"
#include "support/by_reference_call.h"
#include "support/history_capture.h"
#include "support/refused_as_missing.h"
#include "support/packed_stage_cells.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::DerivArray;

using Packed = kolm::testing::PackedStageCells;

TEST(PackedStageParameters, HeightPerStage) {
  EXPECT_EQ(Packed().run().hetp, 1.0);  // 6 m over stages 3 to 8
  for (const auto& [first, last] : {std::pair<std::int64_t, std::int64_t>{8, 3}, {IMISS, 8}, {3, IMISS}, {5, 4}}) {
    Packed reversed;
    reversed.first = first;
    reversed.last = last;
    reversed.run();
    Packed no_height;
    no_height.height = RMISS;
    no_height.run();
    EXPECT_EQ(reversed.hetp, no_height.hetp) << first << " " << last;  // the default, as without a height
    EXPECT_GT(reversed.hetp, 0.0);
  }
}

// A packed height or HETP below 0 or not a number is refused with one line naming it and taken as
// missing: the HETP of the default table, or the height per stage (a height of -1 m once gave a
// HETP of -0.167 m, a HETP of -1 m came back as given). Beside a given HETP the height is not read.
TEST(PackedStageParameters, ARefusedHeightOrHetpIsTakenAsMissing) {
  Packed no_height;
  no_height.height = RMISS;
  no_height.run();
  struct Case {
    double height, hetp, want;
    const char* line;
  };
  for (const Case& c : {Case{-1.0, RMISS, no_height.hetp, " XV_PACKPAR2: HEIGHT OUT OF RANGE"},
                        Case{std::nan(""), RMISS, no_height.hetp, " XV_PACKPAR2: HEIGHT OUT OF RANGE"},
                        Case{6.0, -1.0, 1.0, " XV_PACKPAR2: HETP OUT OF RANGE"}, Case{-1.0, 0.5, 0.5, ""}}) {
    SCOPED_TRACE(testing::Message() << c.height << " " << c.hetp);
    Packed p;
    p.height = c.height;
    p.hetp = c.hetp;
    kolm::testing::HistoryCapture history;
    p.run();
    EXPECT_EQ(p.hetp, c.want);
    std::string lines;
    for (const auto& l : history.lines()) lines += l.text.substr(0, l.text.find_last_not_of(' ') + 1);
    EXPECT_EQ(lines, c.line);
  }
  EXPECT_EQ(no_height.hetp, 0.4);
}

// Every input the entry reads is taken through its intake: a value its class refuses (a length,
// area, void fraction or factor below 0, a critical surface tension of 0 or below, a packing factor
// that is no factor and no class, any value not a number) is the input missing, in the base entry
// and its twin, with one line naming it (a factor not a number once came back as 1e35 where a
// missing one takes its default, 0.8). A class of the pressure-dependent factors stands.
TEST(PackedStageParameters, ARefusedValueIsAMissingOne) {
  using namespace kolm::testing::contract;
  using kolm::testing::kNoNumber;
  const auto row = [](double hetp) {
    return KOLM_TWIN_ROW(XV_PACKPAR2, "",
                         {p(), i("type", {504}), iio("size", {614}), iio("material", {2}), iio("vendor", {8}),
                          i("firstStage", {3}), i("lastStage", {8}), io("packingFactor", {RMISS}), in("d", {1.5}), g(),
                          l(), io("nominalSize", {RMISS}), in("height", {6.0}), io("hetp", {hetp}), g(), l(),
                          io("specificArea", {RMISS}),
                          io("stagePar", std::vector<double>(16, 0.5)).writes({0, 1, 2, 3, 4, 5, 6, 7, 10}),
                          io("voidFraction", {RMISS}), io("criticalTension", {0.04}), iout("option"),
                          out("columnArea"), g(), l(), iout("code1"), iout("code2"), iout("code3"), iout("code4"),
                          io("factor1", {1.5}), io("factor2", {0.5})});
  };
  kolm::testing::expect_refused_as_missing(
      row(RMISS), kolm::testing::Refusals("XV_PACKPAR2")
                      .magnitudes({"d", "nominalSize", "height", "specificArea", "voidFraction", "factor1", "factor2"})
                      .positives({"criticalTension"})
                      .at({"packingFactor"}, {-0.5, -7.0, 0.0, -1e-300})
                      .signed_values({"packingFactor"})
                      .at({"stagePar[0]", "stagePar[3]", "stagePar[5]", "stagePar[10]"}, kNoNumber, "STAGEPAR")
                      // (beyond 1e30 every word in and out, the record's words the call reads among them)
                      .at({"packingFactor", "nominalSize", "factor1"}, {5e32, -5e32})
                      .at({"stagePar[0]", "stagePar[5]"}, {5e32, -5e32}, "STAGEPAR"));
  kolm::testing::expect_refused_as_missing(row(0.5), kolm::testing::Refusals("XV_PACKPAR2").magnitudes({"hetp"}));
  // The factors' defaults, and a class of the pressure-dependent factors handed back as given.
  Packed p;
  p.f1 = kNoNumber[1];
  p.f2 = kNoNumber[0];
  p.pf = -3.0;
  kolm::testing::HistoryCapture history;
  p.run();
  EXPECT_EQ(p.f1, 1.0);
  EXPECT_EQ(p.f2, 0.8);
  EXPECT_EQ(p.pf, -3.0);
  EXPECT_EQ(history.lines().size(), 2u);
}

TEST(PackedStageParameters, AreaTensionCodesAndFactors) {
  Packed p;
  p.run();
  EXPECT_NEAR(p.acol, 3.141592654 / 4 * 1.5 * 1.5, 1e-9);
  EXPECT_EQ(p.sigc, 0.075);
  EXPECT_EQ(p.option, 1);
  EXPECT_EQ(p.f1, 1.0);
  EXPECT_EQ(p.f2, 0.8);
  EXPECT_EQ(p.codes[0], 11);
  EXPECT_EQ(p.rec[10], 45.0);
  EXPECT_EQ(p.rec[5], 0.02175);
  for (const auto& [material, sigma] : {std::pair<std::int64_t, double>{1, 0.033}, {8, 0.033}, {3, 0.061}, {4, 0.056},
                                        {7, 0.075}}) {
    Packed m;
    m.material = material;
    m.run();
    EXPECT_EQ(m.sigc, sigma) << material;
  }
  // A factor above the marker is missing, as the marker is: it takes its default.
  Packed given;
  given.f1 = 2e35;
  given.f2 = 0.5;
  given.sigc = 0.04;
  given.run();
  EXPECT_EQ(given.f1, 1.0);
  EXPECT_EQ(given.f2, 0.5);
  EXPECT_EQ(given.sigc, 0.04);
}

TEST(PackedStageParameters, RaschigGroupKeepsStichlmairConstants) {
  Packed p;
  p.type = 15;
  p.vendor = 9;
  for (int k = 11; k < 16; ++k) p.rec[k] = -5.0;
  p.run();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(p.rec[k], RMISS);
  for (int k = 11; k < 16; ++k) EXPECT_NE(p.rec[k], -5.0) << k;  // the Raschig constants as retrieved
  Packed s;  // any other packing: the Raschig cells stay as they were
  for (int k = 11; k < 16; ++k) s.rec[k] = -5.0;
  s.run();
  for (int k = 11; k < 16; ++k) EXPECT_EQ(s.rec[k], -5.0) << k;
  EXPECT_EQ(p.codes[0], 4);
  EXPECT_EQ(p.codes[3], 5);
}

TEST(PackedStageParameters, TwinMatchesBase) {
  kolm::testing::expect_entry_twin_matches(
      [](const std::vector<double>& x) {
        Packed p;
        p.d = x[0];
        p.hetp = x[1];
        p.run();
        return std::vector<double>{p.acol, p.hetp};
      },
      [](std::int64_t gp, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
        Packed p;
        p.d = x[0];
        p.hetp = x[1];
        for (std::int64_t k = 0; k < gp; ++k) gout.at(k, 1) = gin.at(k, 1);
        G_XV_PACKPAR2(&gp, &p.type, &p.size, &p.material, &p.vendor, &p.first, &p.last, &p.pf, &p.d, gin.col(0),
                      gin.ldg(), &p.nominal, &p.height, &p.hetp, gout.col(1), gout.ldg(), &p.area, p.rec.data(),
                      &p.voidf, &p.sigc, &p.option, &p.acol, gout.col(0), gout.ldg(), &p.codes[0], &p.codes[1],
                      &p.codes[2], &p.codes[3], &p.f1, &p.f2);
        return std::vector<double>{p.acol, p.hetp};
      },
      {{1.5, 0.5}, {0.8, 0.3}});
}

// A derivative seed of the diameter handed not a number or infinite leaves the column area of the
// derivative entry 1e35 with zero derivatives, named once by its derivative's line; the other words
// are the value-only entry's.
TEST(PackedStageParameters, TwinNamesAColumnAreaWithoutDerivative) {
  for (const double seed : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Packed base, p;
    base.run();
    const std::int64_t gp = 1;
    DerivArray gd(1, 1), gh(1, 1), ga(1, 1);
    gd.at(0, 0) = seed;
    kolm::testing::HistoryCapture history;
    G_XV_PACKPAR2(&gp, &p.type, &p.size, &p.material, &p.vendor, &p.first, &p.last, &p.pf, &p.d, gd.col(0), gd.ldg(),
                  &p.nominal, &p.height, &p.hetp, gh.col(0), gh.ldg(), &p.area, p.rec.data(), &p.voidf, &p.sigc,
                  &p.option, &p.acol, ga.col(0), ga.ldg(), &p.codes[0], &p.codes[1], &p.codes[2], &p.codes[3], &p.f1,
                  &p.f2);
    EXPECT_EQ(p.acol, RMISS);
    EXPECT_EQ(ga.at(0, 0), 0.0);
    EXPECT_EQ(p.hetp, base.hetp);
    EXPECT_EQ(p.rec, base.rec);
    ASSERT_EQ(history.lines().size(), 1U);
    EXPECT_EQ(history.lines()[0].text.substr(0, 47), " XV_PACKPAR2: COLUMNAREA DERIVATIVE NOT FINITE ");
  }
}

TEST(PackedStageParameters, TwinDefaultedHetpHasZeroDerivative) {
  Packed p;
  const std::int64_t gp = 2, ld = 3;
  DerivArray gd(ld, 1), gh(ld, 1), ga(ld, 1);
  gd.at(0, 0) = 1.0;
  gd.at(1, 0) = 0.0;
  G_XV_PACKPAR2(&gp, &p.type, &p.size, &p.material, &p.vendor, &p.first, &p.last, &p.pf, &p.d, gd.col(0), gd.ldg(),
                &p.nominal, &p.height, &p.hetp, gh.col(0), gh.ldg(), &p.area, p.rec.data(), &p.voidf, &p.sigc,
                &p.option, &p.acol, ga.col(0), ga.ldg(), &p.codes[0], &p.codes[1], &p.codes[2], &p.codes[3], &p.f1,
                &p.f2);
  EXPECT_EQ(p.hetp, 1.0);
  EXPECT_EQ(gh.at(0, 0), 0.0);
  EXPECT_EQ(gh.at(1, 0), 0.0);
  EXPECT_EQ(gh.at(2, 0), DerivArray::canary);
  EXPECT_NEAR(ga.at(0, 0), 3.141592654 / 2 * 1.5, 1e-9);
  EXPECT_EQ(ga.at(1, 0), 0.0);
}

}  // namespace
