// Geometry, efficiency and design inputs no correlation can use, layouts no rating stands on and
// stages without a flooding result, through the detailed model's section entries (TOD_TRAYRT and
// its twin, TOD_TRAYSZ) and the tray engine's rating (QVKOLM_TRAYRT and its twin): what comes
// back (the missing markers, the history lines) and that no result nor derivative is NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;
using kolm::testing::TrayRatingCells;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::size_t kStages = 3;

// What a call gives back.
enum class Outcome {
  kNothing,       // no stage rated or sized: every result missing
  kNotGoverning,  // a stage rated without a flooding result: it governs nothing
  kNoDrops,       // every stage rated, its pressure drops and heads and their sum missing
  kVolumes,       // the tray's volumes and froth height missing
};

struct BadInput {
  const char* what;
  void (*rating)(TodRatingCells&) = nullptr;  // through TOD_TRAYRT and G_TOD_TRAYRT
  void (*sizing)(TodSizingCells&) = nullptr;  // through TOD_TRAYSZ
  void (*tray)(TrayRatingCells&) = nullptr;   // through QVKOLM_TRAYRT and G_QVKOLM_TRAYRT
  Outcome outcome = Outcome::kNothing;
  const char* line = nullptr;        // the history line after the entry's title
  const char* stage_line = nullptr;  // a line of every stage before it, after "STAGE     s "
};

// A three-pass tray of 1.2 m with the off-centre downcomer placed by the caller.
void three_passes(TodRatingCells& c, double diameter, double position) {
  c = TodRatingCells::tray_section(dt::kTodSieve, 3, kStages, false);
  c.Diameter[0] = diameter;
  c.TrayReal42[0] = position;
  for (std::size_t k = 0; k < 3; ++k) c.TopWidth[k] = c.BottomWidth[k] = RMISS;
}

// Four Ballast passes whose off-centre downcomers overlap the side downcomers: no pressure drop.
void overlapping_ballast(TrayRatingCells& c) {
  c.ITRAY[0] = 3;
  c.NPASS[0] = 4;
  c.DIAM[0] = 2.0;
  c.IVTYPE[0] = 5;
  c.IFLMETH[0] = 8;
  c.VALVET[0] = 0.0018796;
  c.IVMAT[0] = 1;
  c.VLIFT[0] = 0.0095;
  c.DCTOPW = {0.28, 0.15, 0.30, RMISS};
  c.DCBOTW = c.DCTOPW;
  c.HWEIR.assign(4, 0.05);
  c.DCCLR.assign(4, 0.04);
  c.OFCWALL[0] = 0.07;
}

const BadInput kBadInputs[] = {
    {"spacing 0", [](TodRatingCells& c) { c.TraySpacing[0] = 0.0; }, nullptr, nullptr, Outcome::kNothing,
     "NO STAGE RATED, TraySpacing OUT OF RANGE"},
    {"spacing -0", [](TodRatingCells& c) { c.TraySpacing[0] = -0.0; }, nullptr, nullptr, Outcome::kNothing,
     "NO STAGE RATED, TraySpacing OUT OF RANGE"},
    {"spacing NaN", [](TodRatingCells& c) { c.TraySpacing[0] = kNaN; }, nullptr, nullptr, Outcome::kNothing,
     "NO STAGE RATED, TraySpacing OUT OF RANGE"},
    {"diameter -1.5", [](TodRatingCells& c) { c.Diameter[0] = -1.5; }, nullptr, nullptr, Outcome::kNothing,
     "NO STAGE RATED, Diameter OUT OF RANGE"},
    {"diameter inf", [](TodRatingCells& c) { c.Diameter[0] = kInf; }, nullptr, nullptr, Outcome::kNothing,
     "NO STAGE RATED, Diameter OUT OF RANGE"},
    {"diameter missing, no default layout",
     [](TodRatingCells& c) {
       c.Diameter[0] = RMISS;
       c.TODTRAYINT[dt::tod_int::kLayoutMode] = 1;
     },
     nullptr, nullptr, Outcome::kNothing, "NO STAGE RATED, Diameter OUT OF RANGE"},
    {"hole area 0", [](TodRatingCells& c) { c.SieveHoleAreaActiveAreaRatio[0] = 0.0; }, nullptr, nullptr,
     Outcome::kNothing, "NO STAGE RATED, SieveHoleAreaActiveAreaRatio OUT OF RANGE"},
    {"efficiency 0", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = 0.0; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE PRESSURE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"efficiency -0", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = -0.0; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE PRESSURE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"efficiency -1", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = -1.0; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE PRESSURE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"efficiency NaN", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = kNaN; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE PRESSURE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"efficiency missing", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = RMISS; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE PRESSURE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"off-centre downcomer past the wall", [](TodRatingCells& c) { three_passes(c, 1.0, 0.55); }, nullptr,
     nullptr, Outcome::kNothing, "NO STAGE RATED, TrayReal42 OUT OF RANGE"},
    {"valve tray, 4 passes, 0.35 m, defaulted layout",
     [](TodRatingCells& c) {
       c = TodRatingCells::tray_section(dt::kTodFloatValve, 4, kStages, false);
       c.Diameter[0] = 0.35;
       c.TrayReal42[0] = 0.33;
       for (std::size_t k = 0; k < 3; ++k) c.TopWidth[k] = c.BottomWidth[k] = RMISS;
     },
     nullptr, nullptr, Outcome::kNothing, "NO STAGE RATED, TrayReal42 OUT OF RANGE"},
    {"off-centre downcomer of the completed layout at the wall", [](TodRatingCells& c) { three_passes(c, 1.2, 0.58); },
     nullptr, nullptr, Outcome::kNothing, nullptr, "NOT RATED, OFF-CENTRE DOWNCOMER AT THE WALL"},
    {"no active area",
     [](TodRatingCells& c) {
       c.Diameter[0] = 1.0;
       c.TopWidth[0] = c.BottomWidth[0] = 0.5;
     },
     nullptr, nullptr, Outcome::kNothing, nullptr, "NOT RATED, NO ACTIVE AREA"},
    {"vapour denser than its liquid", [](TodRatingCells& c) { c.VapMassDensity[1] = 900.0; }, nullptr, nullptr,
     Outcome::kNotGoverning, "STAGE     2 RATED, VapMassDensity ABOVE LiqMassDensity"},

    {"design flood 5", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = 5.0; }, nullptr,
     Outcome::kNothing, "NO STAGE SIZED, DesignFloodFraction OUT OF RANGE"},
    {"design flood 80", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = 80.0; }, nullptr,
     Outcome::kNothing, "NO STAGE SIZED, DesignFloodFraction OUT OF RANGE"},
    {"design flood 0", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = 0.0; }, nullptr,
     Outcome::kNothing, "NO STAGE SIZED, DesignFloodFraction OUT OF RANGE"},
    {"design flood -0.8", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = -0.8; }, nullptr,
     Outcome::kNothing, "NO STAGE SIZED, DesignFloodFraction OUT OF RANGE"},
    {"design flood NaN", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = kNaN; }, nullptr,
     Outcome::kNothing, "NO STAGE SIZED, DesignFloodFraction OUT OF RANGE"},
    {"sizing spacing -0.6", nullptr, [](TodSizingCells& c) { c.TraySpacing[0] = -0.6; }, nullptr,
     Outcome::kNothing, "NO STAGE SIZED, TraySpacing OUT OF RANGE"},
    {"sizing spacing NaN", nullptr, [](TodSizingCells& c) { c.TraySpacing[0] = kNaN; }, nullptr,
     Outcome::kNothing, "NO STAGE SIZED, TraySpacing OUT OF RANGE"},
    {"sizing diameter 0", nullptr, [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = 0.0; },
     nullptr, Outcome::kNothing, "NO STAGE SIZED, Diameter OUT OF RANGE"},
    {"sizing efficiency missing", nullptr, [](TodSizingCells& c) { c.OverallSectionEfficiency[0] = RMISS; },
     nullptr, Outcome::kNoDrops, "NO STAGE PRESSURE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"sizing efficiency 0", nullptr, [](TodSizingCells& c) { c.OverallSectionEfficiency[0] = 0.0; }, nullptr,
     Outcome::kNoDrops, "NO STAGE PRESSURE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"sizing without active area", nullptr,
     [](TodSizingCells& c) {
       c.TODTRAYREAL[dt::tod_real::kDiameter] = 1.0;
       c.TODTRAYREAL[dt::tod_real::kTopWidth] = c.TODTRAYREAL[dt::tod_real::kBottomWidth] = 0.5;
     },
     nullptr, Outcome::kNothing, "NO STAGE SIZED, NO ACTIVE AREA"},
    {"every vapour denser than its liquid", nullptr,
     [](TodSizingCells& c) { c.VapMassDensity.assign(kStages, 900.0); }, nullptr, Outcome::kNothing,
     "NO STAGE SIZED, NO STAGE WITH A FLOODING RESULT", "RATED, VapMassDensity ABOVE LiqMassDensity"},
    {"the largest load's vapour denser than its liquid", nullptr,
     [](TodSizingCells& c) {
       c.LiqVolFlowRate[1] = 1.0;  // stage 2 would be the sizing stage
       c.VapMassDensity[1] = 900.0;
     },
     nullptr, Outcome::kNotGoverning, "STAGE     2 RATED, VapMassDensity ABOVE LiqMassDensity"},

    {"four Ballast passes without a pressure drop", nullptr, nullptr, overlapping_ballast, Outcome::kVolumes},
};

// Every real result and derivative array of a call holds no NaN.
#define KOLM_NO_NAN_R_out(name) \
  for (const double x : c.name) {           \
    EXPECT_FALSE(std::isnan(x)) << #name;   \
  }
#define KOLM_NO_NAN_R_io(name) KOLM_NO_NAN_R_out(name)
#define KOLM_NO_NAN_R_in(name)
#define KOLM_NO_NAN_I_in(name)
#define KOLM_NO_NAN_I_out(name)
#define KOLM_NO_NAN_I_io(name)
#define KOLM_NO_NAN_I_none(name)
#define KOLM_NO_NAN_C_io(name)
#define KOLM_NO_NAN_W_none(name)
#define KOLM_NO_NAN(sep, pos, name, kind, elements, dir, ...) KOLM_NO_NAN_##kind##_##dir(name)
template <class Cells>
void expect_no_nan_derivatives(const Cells& c) {
  for (const auto& [name, g] : c.tw.g)
    for (const double x : g) {
      EXPECT_FALSE(std::isnan(x)) << "derivative of " << name;
    }
}
void expect_no_nan(const TodRatingCells& c) {
  KOLM_TODRT_ARGS(KOLM_NO_NAN)
  expect_no_nan_derivatives(c);
}
void expect_no_nan(const TodSizingCells& c) { KOLM_TODSZ_ARGS(KOLM_NO_NAN) }
void expect_no_nan(const TrayRatingCells& c) {
  KOLM_TRAYRT_ARGS(KOLM_NO_NAN)
  expect_no_nan_derivatives(c);
}

// The history lines a call wrote are exactly the expected ones under the title.
void expect_lines(const TrayHistory& history, const char* title, const BadInput& bad) {
  std::vector<std::string> expected;
  for (std::size_t s = 1; bad.stage_line != nullptr && s <= kStages; ++s)
    expected.push_back(TrayHistory::padded(std::string(title) + ": STAGE     " + std::to_string(s) + " " + bad.stage_line));
  if (bad.line != nullptr) expected.push_back(TrayHistory::padded(std::string(title) + ": " + bad.line));
  EXPECT_EQ(history.lines(), expected);
}

void check_rating(const BadInput& bad, bool twin, TodRatingCells& base) {
  TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true);
  bad.rating(c);
  TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  if (twin) {
    for (const char* name : {"StageDPAverageRes", "FloodingFactorRes", "StageDryDPRes", "StageLiqHeadRes"})
      c.tw.at(name, kStages);  // derivative arrays a missing result must leave without NaN
    c.tw.at("LiqMassFlowRate", kStages)[0] = 1.0;
    c.tw.at("OverallSectionEfficiency", 1)[0] = 1.0;
    c.call_twin(1);
  } else {
    c.call();
  }
  expect_no_nan(c);
  expect_lines(history, " DETAILED TRAY RATING", bad);
  if (twin) {
    EXPECT_EQ(c.FloodingFactorRes, base.FloodingFactorRes);
    EXPECT_EQ(c.StageDPAverageRes, base.StageDPAverageRes);
    EXPECT_EQ(c.SectionDPRes, base.SectionDPRes);
    EXPECT_EQ(c.TrayRealResult, base.TrayRealResult);
  }
  if (bad.outcome == Outcome::kNoDrops) {
    for (const auto* v : {&c.StageDPRes, &c.StageDPAverageRes, &c.StageDryDPRes, &c.StageLiqHeadRes})
      EXPECT_EQ(*v, std::vector<double>(kStages, RMISS));
    EXPECT_EQ(c.SectionDPRes[0], RMISS);
    for (std::size_t i = 0; i < kStages; ++i) EXPECT_LT(c.FloodingFactorRes[i], RMISS);
    EXPECT_LT(c.MaxFloodingFactorRes[0], RMISS);
    EXPECT_LT(c.MaxDCBackupRes[0], RMISS);
    EXPECT_LT(c.MaxDCVelocityRes[0], RMISS);
  } else if (bad.outcome == Outcome::kNotGoverning) {
    EXPECT_EQ(c.FloodingFactorRes[1], RMISS);
    EXPECT_LT(c.StageDPAverageRes[1], RMISS);  // rated
    // Its drop is written and adds to the section's.
    EXPECT_EQ(c.SectionDPRes[0], c.StageDPAverageRes[0] + c.StageDPAverageRes[1] + c.StageDPAverageRes[2]);
    EXPECT_EQ(c.MaxFloodingFactorRes[0], std::max(c.FloodingFactorRes[0], c.FloodingFactorRes[2]));
    EXPECT_NE(c.MaxFloodingStageRes[0], 2);
  } else {
    for (const auto* v : {&c.FloodingFactorRes, &c.StageDPRes, &c.StageDPAverageRes, &c.StageDryDPRes,
                          &c.StageLiqHeadRes, &c.StageRatioRes, &c.SystemLimitRes, &c.WeirCrestRes})
      EXPECT_EQ(*v, std::vector<double>(kStages, RMISS));
    for (const double x : {c.MaxFloodingFactorRes[0], c.SectionDPRes[0], c.MaxDCBackupRes[0],
                           c.MaxDCVelocityRes[0], c.MaxLiqLoadRes[0], c.SectionSummaryRes[0]})
      EXPECT_EQ(x, RMISS);
    EXPECT_EQ(c.MaxFloodingStageRes[0], IMISS);
    EXPECT_EQ(c.MaxDCBackupStageRes[0], IMISS);
    EXPECT_EQ(c.TrayRealResult[0], 0.0);  // no tray copied
  }
  if (!twin) base = c;
}

void check_sizing(const BadInput& bad) {
  TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
  bad.sizing(c);
  const TodSizingCells before = c;
  TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  expect_no_nan(c);
  expect_lines(history, " DETAILED TRAY SIZING", bad);
  if (bad.outcome == Outcome::kNoDrops) {
    EXPECT_EQ(c.SizingStageRes[0], 3);
    EXPECT_LT(c.DiameterRes[0], RMISS);
    for (std::size_t i = 0; i < kStages; ++i) EXPECT_LT(c.FloodPercentRes[i], RMISS);
    EXPECT_EQ(c.StageDPRes, std::vector<double>(kStages, RMISS));
    EXPECT_EQ(c.SectionDPRes[0], RMISS);
    EXPECT_EQ(c.SizingStageDPRes[0], RMISS);
    return;
  }
  if (bad.outcome == Outcome::kNotGoverning) {
    EXPECT_EQ(c.SizingStageRes[0], 3);
    EXPECT_LT(c.DiameterRes[0], RMISS);
    EXPECT_EQ(c.FloodPercentRes[1], RMISS);
    EXPECT_LT(c.StageDPRes[1], RMISS);  // rated
    EXPECT_EQ(c.SectionDPRes[0], c.StageDPRes[0] + c.StageDPRes[1] + c.StageDPRes[2]);
    return;
  }
  EXPECT_EQ(c.SizingStageRes[0], 0);
  EXPECT_EQ(c.NumberOfPassesRes[0], IMISS);
  EXPECT_EQ(c.FloodingMethodRes[0], IMISS);
  for (const double x : {c.DiameterRes[0], c.SectionDPRes[0], c.WeirLengthRes[0], c.DCVelocityRes[0],
                         c.DCAreaFractionRes[0], c.SizingStageDPRes[0]})
    EXPECT_EQ(x, RMISS);
  for (const auto* v : {&c.StageDPRes, &c.StageDiameterRes, &c.FloodPercentRes, &c.WeirLoadRes})
    EXPECT_EQ(*v, std::vector<double>(kStages, RMISS));
  EXPECT_EQ(c.SizingLayoutRes, std::vector<double>(8, RMISS));
  EXPECT_EQ(c.ResultArray, std::vector<double>(c.ResultArray.size(), RMISS));
  // The caller's records as they came in.
  EXPECT_EQ(c.TODTRAYINT, before.TODTRAYINT);
  EXPECT_EQ(c.TrayRealResult, before.TrayRealResult);
}

void check_tray(const BadInput& bad, bool twin, TrayRatingCells& base) {
  TrayRatingCells c = TrayRatingCells::sieve_section(1);
  bad.tray(c);
  if (twin) {
    for (const char* name : {"VOLTRAY", "VOLDC", "HFROTH"}) c.tw.at(name, 1);
    c.tw.at("DIAM", 1)[0] = 1.0;
    c.tw.at("WL", 1)[0] = 1.0;
    c.call_twin(1);
  } else {
    c.call();
  }
  expect_no_nan(c);
  EXPECT_EQ(c.DPAVG[0], RMISS);  // the drop the volumes need
  EXPECT_EQ(c.VOLTRAY[0], RMISS);
  EXPECT_EQ(c.VOLDC[0], RMISS);
  EXPECT_EQ(c.HFROTH[0], RMISS);
  if (twin) {
    EXPECT_EQ(c.VOLTRAY, base.VOLTRAY);
  } else {
    base = c;
  }
}

TEST(UnusableSectionInputs, EveryEntryReturnsMissingNeverNotANumber) {
  for (const BadInput& bad : kBadInputs) {
    SCOPED_TRACE(bad.what);
    if (bad.sizing != nullptr) check_sizing(bad);
    TodRatingCells rated(kStages);
    TrayRatingCells tray(1);
    for (const bool twin : {false, true}) {
      SCOPED_TRACE(twin ? "twin" : "base");
      if (bad.rating != nullptr) check_rating(bad, twin, rated);
      if (bad.tray != nullptr) check_tray(bad, twin, tray);
    }
  }
}

// The limits of what is refused: a design fraction of flood of 1.5 or missing (its default), a
// missing spacing, diameter and hole area where the default layout completes them, and an
// off-centre downcomer clear of the wall are used.
TEST(UnusableSectionInputs, UsableLimitsAreUsed) {
  for (const double flood : {1.5, RMISS}) {
    TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
    c.DesignFloodFraction[0] = flood;
    c.call();
    EXPECT_GT(c.SizingStageRes[0], 0) << flood;
    EXPECT_LT(c.DiameterRes[0], RMISS) << flood;
  }
  TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true);
  c.TraySpacing[0] = c.Diameter[0] = c.SieveHoleAreaActiveAreaRatio[0] = RMISS;
  c.TrayRealInput[dt::tod_real::kHoleAreaPercent] = RMISS;
  c.call();
  EXPECT_LT(c.MaxFloodingFactorRes[0], RMISS);
  three_passes(c, 1.2, 0.55);
  c.call();
  EXPECT_LT(c.MaxFloodingFactorRes[0], RMISS);
}

}  // namespace
