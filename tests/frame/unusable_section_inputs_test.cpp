// Geometry, efficiency and design inputs no correlation can use, layouts no rating stands on and
// stages without a flooding result, through the detailed model's section entries (TOD_TRAYRT and
// its twin, TOD_TRAYSZ) and the tray engine's rating and sizing (QVKOLM_TRAYRT, QVKOLM_TRAYSZ and
// their twins), beside the values these inputs take a meaning from: what comes back (the missing
// markers, the history lines, the sizing) and that no result nor derivative is NaN, infinite or
// made from the marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "support/readable_numbers.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"
#include "support/tray_user_scripts.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::size_t kStages = 3;

// What a call gives back.
enum class Outcome {
  kNothing,       // no stage rated or sized: every result missing
  kRated,         // every stage rated (the section sized) with a flooding result
  kAsGiven,       // exactly what the call with the row's `as` input in its place gives
  kNotGoverning,  // stage 2 rated without a flooding result: it governs nothing
  kNoFlood,       // every stage rated without a flooding result: no maximum
  kNoDrops,       // every stage rated, its pressure drops and heads and their sum missing
  kNoPassValues,  // every stage rated, no per-pass result, mean nor maximum
  kVolumes,       // the tray's volumes and froth height missing
  kWithout,       // every stage rated without it: flood and drops missing, the flows' ratio stands
};

struct BadInput {
  const char* what;
  void (*rating)(TodRatingCells&) = nullptr;  // through TOD_TRAYRT and G_TOD_TRAYRT
  void (*sizing)(TodSizingCells&) = nullptr;  // through TOD_TRAYSZ
  void (*tray)(TrayRatingCells&) = nullptr;   // through QVKOLM_TRAYRT and G_QVKOLM_TRAYRT
  Outcome outcome = Outcome::kNothing;
  const char* line = nullptr;        // the history line after the entry's title
  const char* stage_line = nullptr;  // a line of every stage before it, after "STAGE     s "
  void (*as_rating)(TodRatingCells&) = nullptr;  // kAsGiven: the input the rating takes it as
  void (*as_sizing)(TodSizingCells&) = nullptr;  // kAsGiven: the input the sizing takes it as
  std::size_t line_stage = 0;  // the one stage with stage_line (0: every stage)
};

// A three-pass tray of 1.2 m with the off-centre downcomer placed by the caller.
void three_passes(TodRatingCells& c, double diameter, double position) {
  c = TodRatingCells::tray_section(dt::kTodSieve, 3, kStages, false);
  c.Diameter[0] = diameter;
  c.TrayReal42[0] = position;
  for (std::size_t k = 0; k < 3; ++k) c.TopWidth[k] = c.BottomWidth[k] = RMISS;
}

// Ballast trays of 2 m, valves of type 5 or 1, with 50 mm weirs and 40 mm clearances.
void ballast_trays(TrayRatingCells& c, std::int64_t passes, std::int64_t valve) {
  kolm::testing::ballast_jet_flood(c, passes);
  c.DIAM[0] = 2.0;
  c.IVTYPE[0] = valve;
}

// Four Ballast passes whose off-centre downcomers overlap the side downcomers: a layout that leaves
// the passes beside them no flow path.
void overlapping_ballast(TrayRatingCells& c) {
  ballast_trays(c, 4, 5);
  c.DCTOPW = {0.28, 0.15, 0.30, RMISS};
  c.DCBOTW = c.DCTOPW;
  c.OFCWALL[0] = 0.07;
}

// One-pass Ballast trays with vapour of 790 kg/m3 on liquid of 800 kg/m3, where the capacity
// factor's fit has turned negative.
void ballast_near_critical(TrayRatingCells& c) {
  ballast_trays(c, 1, 1);
  c.DCTOPW = {0.28, RMISS, RMISS, RMISS};
  c.DCBOTW = c.DCTOPW;
  for (std::size_t i = 0; i < c.RHOL.size(); ++i) {
    c.RHOL[i] = 800.0;
    c.RHOV[i] = 790.0;
    c.QLIQ[i] = c.WL[i] / 800.0;
    c.QVAP[i] = c.WV[i] / 790.0;
  }
}
// The same on stage 2 of a section of detailed-model Ballast trays.
void ballast_near_critical(TodRatingCells& c) {
  c = TodRatingCells::tray_section(dt::kTodBallast, 1, kStages, true);
  c.LiqMassDensity[1] = 800.0;
  c.VapMassDensity[1] = 790.0;
}

const BadInput kBadInputs[] = {
    // (a value refused is a missing one: the default layout gives it, one line names it)
    {"spacing 0", [](TodRatingCells& c) { c.TraySpacing[0] = 0.0; }, nullptr, nullptr, Outcome::kAsGiven,
     "TraySpacing OUT OF RANGE", nullptr, [](TodRatingCells& c) { c.TraySpacing[0] = RMISS; }},
    {"spacing -0", [](TodRatingCells& c) { c.TraySpacing[0] = -0.0; }, nullptr, nullptr, Outcome::kAsGiven,
     "TraySpacing OUT OF RANGE", nullptr, [](TodRatingCells& c) { c.TraySpacing[0] = RMISS; }},
    {"spacing NaN", [](TodRatingCells& c) { c.TraySpacing[0] = kNaN; }, nullptr, nullptr, Outcome::kAsGiven,
     "TraySpacing OUT OF RANGE", nullptr, [](TodRatingCells& c) { c.TraySpacing[0] = RMISS; }},
    {"diameter 0, default layout", [](TodRatingCells& c) { c.Diameter[0] = 0.0; }, nullptr, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, [](TodRatingCells& c) { c.Diameter[0] = RMISS; }},
    {"diameter -1.5, default layout", [](TodRatingCells& c) { c.Diameter[0] = -1.5; }, nullptr, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, [](TodRatingCells& c) { c.Diameter[0] = RMISS; }},
    {"diameter inf, at or above the marker", [](TodRatingCells& c) { c.Diameter[0] = kInf; }, nullptr, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, [](TodRatingCells& c) { c.Diameter[0] = RMISS; }},
    {"diameter -inf, below 0", [](TodRatingCells& c) { c.Diameter[0] = -kInf; }, nullptr, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, [](TodRatingCells& c) { c.Diameter[0] = RMISS; }},
    {"diameter NaN", [](TodRatingCells& c) { c.Diameter[0] = kNaN; }, nullptr, nullptr, Outcome::kAsGiven,
     "Diameter OUT OF RANGE", nullptr, [](TodRatingCells& c) { c.Diameter[0] = RMISS; }},
    {"diameter inf, no default layout",
     [](TodRatingCells& c) {
       c.Diameter[0] = kInf;
       c.TODTRAYINT[dt::tod_int::kLayoutMode] = 1;
     },
     nullptr, nullptr, Outcome::kWithout, "Diameter MISSING"},
    {"diameter missing, no default layout",
     [](TodRatingCells& c) {
       c.Diameter[0] = RMISS;
       c.TODTRAYINT[dt::tod_int::kLayoutMode] = 1;
     },
     nullptr, nullptr, Outcome::kWithout, "Diameter MISSING"},
    {"diameter 0, no default layout",
     [](TodRatingCells& c) {
       c.Diameter[0] = 0.0;
       c.TODTRAYINT[dt::tod_int::kLayoutMode] = 1;
     },
     nullptr, nullptr, Outcome::kWithout, "Diameter OUT OF RANGE"},
    {"hole area 0", [](TodRatingCells& c) { c.SieveHoleAreaActiveAreaRatio[0] = 0.0; }, nullptr, nullptr,
     Outcome::kAsGiven, "SieveHoleAreaActiveAreaRatio OUT OF RANGE", nullptr,
     [](TodRatingCells& c) { c.SieveHoleAreaActiveAreaRatio[0] = RMISS; }},
    {"hole area the whole deck", [](TodRatingCells& c) { c.SieveHoleAreaActiveAreaRatio[0] = 1.0; }, nullptr,
     nullptr, Outcome::kRated},
    {"hole area 10, a percent for a fraction", [](TodRatingCells& c) { c.SieveHoleAreaActiveAreaRatio[0] = 10.0; },
     nullptr, nullptr, Outcome::kNothing, "NO STAGE RATED, SieveHoleAreaActiveAreaRatio OUT OF RANGE"},
    {"record's hole area 1000 %",
     [](TodRatingCells& c) {
       c.SieveHoleAreaActiveAreaRatio[0] = RMISS;
       c.TrayRealInput[dt::tod_real::kHoleAreaPercent] = 1000.0;
     },
     nullptr, nullptr, Outcome::kNothing, "NO STAGE RATED, HoleAreaPercent OUT OF RANGE"},
    {"efficiency 0", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = 0.0; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"efficiency -0", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = -0.0; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"efficiency -1", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = -1.0; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"efficiency NaN", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = kNaN; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"efficiency missing", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = RMISS; }, nullptr, nullptr,
     Outcome::kNoDrops, "NO STAGE DROP, OverallSectionEfficiency MISSING"},
    {"off-centre downcomer past the wall", [](TodRatingCells& c) { three_passes(c, 1.0, 0.55); }, nullptr,
     nullptr, Outcome::kNothing, "NO STAGE RATED, OffCentrePosition OUT OF RANGE"},
    {"valve tray, 4 passes, 0.35 m, defaulted layout",
     [](TodRatingCells& c) {
       c = TodRatingCells::tray_section(dt::kTodFloatValve, 4, kStages, false);
       c.Diameter[0] = 0.35;
       c.TrayReal42[0] = 0.33;
       for (std::size_t k = 0; k < 3; ++k) c.TopWidth[k] = c.BottomWidth[k] = RMISS;
     },
     nullptr, nullptr, Outcome::kNothing, "NO STAGE RATED, OffCentrePosition OUT OF RANGE"},
    {"off-centre downcomer of the completed layout at the wall", [](TodRatingCells& c) { three_passes(c, 1.2, 0.58); },
     nullptr, nullptr, Outcome::kNothing, nullptr, "NOT RATED, OFF-CENTRE DOWNCOMER AT THE WALL"},
    {"no active area",
     [](TodRatingCells& c) {
       c.Diameter[0] = 1.0;
       c.TopWidth[0] = c.BottomWidth[0] = 0.5;
     },
     nullptr, nullptr, Outcome::kNothing, nullptr, "NOT RATED, NO ACTIVE AREA"},
    {"tray type 10", [](TodRatingCells& c) { c = TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, true); },
     nullptr, nullptr, Outcome::kRated, "WEIR, DOWNCOMER, AERATION WITHOUT A VALUE, DeckRated 0"},
    {"tray type 99", [](TodRatingCells& c) { c.TrayType[0] = 99; }, nullptr, nullptr, Outcome::kNothing,
     "NO STAGE RATED, TrayType OUT OF RANGE"},
    {"flooding method 12345", [](TodRatingCells& c) { c.TODTRAYINT[dt::tod_int::kFloodMethod] = 12345; }, nullptr,
     nullptr, Outcome::kNoFlood, "NO STAGE RATED FOR FLOOD, FloodMethod OUT OF RANGE"},
    {"integer tray record all missing", [](TodRatingCells& c) { c.TODTRAYINT.assign(c.TODTRAYINT.size(), IMISS); },
     nullptr, nullptr, Outcome::kNoPassValues, "NO STAGE RATED BY PASSES, LayoutMode OUT OF RANGE"},
    {"vapour denser than its liquid", [](TodRatingCells& c) { c.VapMassDensity[1] = 900.0; }, nullptr, nullptr,
     Outcome::kNotGoverning, "STAGE     2 RATED, VapMassDensity ABOVE LiqMassDensity"},
    {"vapour as dense as its liquid", [](TodRatingCells& c) { c.VapMassDensity[1] = c.LiqMassDensity[1]; }, nullptr,
     nullptr, Outcome::kNotGoverning, "STAGE     2 RATED, VapMassDensity ABOVE LiqMassDensity"},
    {"Ballast tray, vapour 790 kg/m3 on liquid 800 kg/m3", ballast_near_critical, nullptr, nullptr,
     Outcome::kNotGoverning, "STAGE     2 RATED, FLOOD FIT OUT OF RANGE"},
    {"no liquid on any stage", [](TodRatingCells& c) { c.LiqMassFlowRate.assign(kStages, 0.0); }, nullptr, nullptr,
     Outcome::kRated, nullptr, "RATED, NO LIQUID"},
    {"load factor 0", [](TodRatingCells& c) { c.TrayReal4[0] = 0.0; }, nullptr, nullptr, Outcome::kRated, nullptr,
     "RATED, NO LIQUID"},
    {"no liquid and no vapour on stage 2",
     [](TodRatingCells& c) { c.LiqMassFlowRate[1] = c.VapMassFlowRate[1] = 0.0; }, nullptr, nullptr,
     Outcome::kRated, nullptr, "RATED, NO LIQUID", nullptr, nullptr, 2},

    {"design flood 5", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = 5.0; }, nullptr,
     Outcome::kAsGiven, "DesignFloodFraction OUT OF RANGE", nullptr, nullptr,
     [](TodSizingCells& c) { c.DesignFloodFraction[0] = RMISS; }},
    {"design flood 80", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = 80.0; }, nullptr,
     Outcome::kAsGiven, "DesignFloodFraction OUT OF RANGE", nullptr, nullptr,
     [](TodSizingCells& c) { c.DesignFloodFraction[0] = RMISS; }},
    {"design flood NaN", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = kNaN; }, nullptr,
     Outcome::kAsGiven, "DesignFloodFraction OUT OF RANGE", nullptr, nullptr,
     [](TodSizingCells& c) { c.DesignFloodFraction[0] = RMISS; }},
    {"design flood 0", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = 0.0; }, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = RMISS; }},
    {"design flood -0.8", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = -0.8; }, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = RMISS; }},
    {"design flood -inf", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = -kInf; }, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = RMISS; }},
    {"design flood inf", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = kInf; }, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = RMISS; }},
    {"design flood missing", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = RMISS; }, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = 0.8; }},
    {"design flood 1e-70", nullptr, [](TodSizingCells& c) { c.DesignFloodFraction[0] = 1e-70; }, nullptr,
     Outcome::kNothing, "NO STAGE SIZED, DesignFloodFraction OUT OF RANGE"},
    {"design flood 4.9e-324, 4 passes of type 10", nullptr,
     [](TodSizingCells& c) {
       c = TodSizingCells::tray_section(dt::kTodOtherDeck, 4, kStages);
       c.DesignFloodFraction[0] = 4.9e-324;
     },
     nullptr, Outcome::kNothing, "NO STAGE SIZED, DesignFloodFraction OUT OF RANGE"},
    {"sizing spacing -0.6", nullptr, [](TodSizingCells& c) { c.TraySpacing[0] = -0.6; }, nullptr,
     Outcome::kAsGiven, "TraySpacing OUT OF RANGE", nullptr, nullptr,
     [](TodSizingCells& c) { c.TraySpacing[0] = RMISS; }},
    {"sizing spacing NaN", nullptr, [](TodSizingCells& c) { c.TraySpacing[0] = kNaN; }, nullptr,
     Outcome::kAsGiven, "TraySpacing OUT OF RANGE", nullptr, nullptr,
     [](TodSizingCells& c) { c.TraySpacing[0] = RMISS; }},
    {"sizing diameter 0", nullptr, [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = 0.0; },
     nullptr, Outcome::kAsGiven, nullptr, nullptr, nullptr,
     [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = RMISS; }},
    {"sizing diameter -2", nullptr, [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = -2.0; },
     nullptr, Outcome::kAsGiven, nullptr, nullptr, nullptr,
     [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = RMISS; }},
    {"sizing diameter inf", nullptr, [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = kInf; },
     nullptr, Outcome::kAsGiven, nullptr, nullptr, nullptr,
     [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = RMISS; }},
    {"sizing diameter -inf", nullptr, [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = -kInf; },
     nullptr, Outcome::kAsGiven, nullptr, nullptr, nullptr,
     [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = RMISS; }},
    {"sizing diameter NaN", nullptr, [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = kNaN; },
     nullptr, Outcome::kAsGiven, "Diameter OUT OF RANGE", nullptr, nullptr,
     [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kDiameter] = RMISS; }},
    {"sizing hole area 10", nullptr, [](TodSizingCells& c) { c.SieveHoleAreaActiveAreaRatio[0] = 10.0; }, nullptr,
     Outcome::kNothing, "NO STAGE SIZED, SieveHoleAreaActiveAreaRatio OUT OF RANGE"},
    {"over-design factor missing", nullptr, [](TodSizingCells& c) { c.OverDesignFactor[0] = RMISS; }, nullptr,
     Outcome::kAsGiven, nullptr, nullptr, nullptr, [](TodSizingCells& c) { c.OverDesignFactor[0] = 1.0; }},
    {"over-design factor 0", nullptr, [](TodSizingCells& c) { c.OverDesignFactor[0] = 0.0; }, nullptr,
     Outcome::kAsGiven, "OverDesignFactor OUT OF RANGE", nullptr, nullptr,
     [](TodSizingCells& c) { c.OverDesignFactor[0] = RMISS; }},
    {"over-design factor NaN", nullptr, [](TodSizingCells& c) { c.OverDesignFactor[0] = kNaN; }, nullptr,
     Outcome::kAsGiven, "OverDesignFactor OUT OF RANGE", nullptr, nullptr,
     [](TodSizingCells& c) { c.OverDesignFactor[0] = RMISS; }},
    {"weir height 0", nullptr, [](TodSizingCells& c) { c.WeirHeight[0] = 0.0; }, nullptr, Outcome::kRated},
    {"weir height NaN", nullptr, [](TodSizingCells& c) { c.WeirHeight[0] = kNaN; }, nullptr, Outcome::kAsGiven,
     "WeirHeight OUT OF RANGE", nullptr, nullptr, [](TodSizingCells& c) { c.WeirHeight[0] = RMISS; }},
    // (a downcomer one pass has not: missing, without a line, as nothing is formed from it)
    {"record's off-centre top width NaN", nullptr,
     [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kTopWidth + 2] = kNaN; }, nullptr, Outcome::kAsGiven,
     nullptr, nullptr, nullptr, [](TodSizingCells& c) { c.TODTRAYREAL[dt::tod_real::kTopWidth + 2] = RMISS; }},
    {"sizing efficiency missing", nullptr, [](TodSizingCells& c) { c.OverallSectionEfficiency[0] = RMISS; },
     nullptr, Outcome::kNoDrops, "NO STAGE DROP, OverallSectionEfficiency MISSING"},
    {"sizing efficiency 0", nullptr, [](TodSizingCells& c) { c.OverallSectionEfficiency[0] = 0.0; }, nullptr,
     Outcome::kNoDrops, "NO STAGE DROP, OverallSectionEfficiency OUT OF RANGE"},
    {"sizing without active area", nullptr,
     [](TodSizingCells& c) {
       c.TODTRAYREAL[dt::tod_real::kDiameter] = 1.0;
       c.TODTRAYREAL[dt::tod_real::kTopWidth] = c.TODTRAYREAL[dt::tod_real::kBottomWidth] = 0.5;
     },
     nullptr, Outcome::kNothing, "NO STAGE SIZED, NO ACTIVE AREA"},
    {"every vapour denser than its liquid", nullptr,
     [](TodSizingCells& c) { c.VapMassDensity.assign(kStages, 900.0); }, nullptr, Outcome::kNothing,
     "NO STAGE SIZED, NO STAGE WITH A FLOODING RESULT", "RATED, VapMassDensity ABOVE LiqMassDensity"},
    {"sizing Ballast trays, vapour 790 kg/m3 on liquid 800 kg/m3 on stage 2", nullptr,
     [](TodSizingCells& c) {
       c = TodSizingCells::tray_section(dt::kTodBallast, 1, kStages);
       c.LiqMassDensity[1] = 800.0;
       c.VapMassDensity[1] = 790.0;
       c.LiqVolFlowRate[1] = c.LiqMassFlowRate[1] / 800.0;
     },
     nullptr, Outcome::kNotGoverning, "STAGE     2 RATED, FLOOD FIT OUT OF RANGE"},
    {"the largest load's vapour denser than its liquid", nullptr,
     [](TodSizingCells& c) {
       c.LiqVolFlowRate[1] = 1.0;  // stage 2 would be the sizing stage
       c.VapMassDensity[1] = 900.0;
     },
     nullptr, Outcome::kNotGoverning, "STAGE     2 RATED, VapMassDensity ABOVE LiqMassDensity"},

    {"four Ballast passes whose off-centre downcomers overlap the side downcomers: not rated", nullptr, nullptr,
     overlapping_ballast, Outcome::kVolumes, nullptr, "NOT RATED, NO FLOW PATH BETWEEN DOWNCOMERS"},
    {"Ballast trays, vapour 790 kg/m3 on liquid 800 kg/m3", nullptr, nullptr, ballast_near_critical,
     Outcome::kNoFlood, nullptr, "RATED, FLOOD FIT OUT OF RANGE"},

};

// Every real result and derivative array of a call holds a usable number: finite, and either the
// missing marker itself or no larger in size than 1e30 (no number made from the marker). A word of
// an argument in and out that comes back as the caller gave it (given, where known) is the
// caller's.
void expect_usable(const char* name, const std::vector<double>& v, const std::vector<double>* given) {
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (given != nullptr && std::memcmp(&v[k], &(*given)[k], sizeof(double)) == 0) continue;
    EXPECT_TRUE(kolm::testing::plain_number_or_marker(v[k])) << name << "[" << k << "] " << v[k];
  }
}
#define KOLM_USABLE_R_out(name) expect_usable(#name, c.name, nullptr);
#define KOLM_USABLE_R_io(name) expect_usable(#name, c.name, given != nullptr ? &given->name : nullptr);
#define KOLM_USABLE_R_in(name)
#define KOLM_USABLE_I_in(name)
#define KOLM_USABLE_I_out(name)
#define KOLM_USABLE_I_io(name)
#define KOLM_USABLE_I_none(name)
#define KOLM_USABLE_C_io(name)
#define KOLM_USABLE_W_none(name)
#define KOLM_USABLE(sep, pos, name, kind, elements, dir, ...) KOLM_USABLE_##kind##_##dir(name)
template <class Cells>
void expect_usable_derivatives(const Cells& c) {
  for (const auto& [name, g] : c.tw.g)
    for (const double x : g) {
      EXPECT_TRUE(std::isfinite(x) && std::fabs(x) <= 1e30) << "derivative of " << name << " " << x;
    }
}
void expect_usable_numbers(const TodRatingCells& c, const TodRatingCells* given = nullptr) {
  KOLM_TODRT_ARGS(KOLM_USABLE)
  expect_usable_derivatives(c);
}
void expect_usable_numbers(const TodSizingCells& c, const TodSizingCells* given = nullptr) {
  KOLM_TODSZ_ARGS(KOLM_USABLE)
}
void expect_usable_numbers(const TrayRatingCells& c, const TrayRatingCells* given = nullptr) {
  KOLM_TRAYRT_ARGS(KOLM_USABLE)
  expect_usable_derivatives(c);
}
void expect_usable_numbers(const TraySizingCells& c, const TraySizingCells* given) {
  KOLM_TRAYSZ_ARGS(KOLM_USABLE)
  expect_usable_derivatives(c);
}

// Every result of two calls the same.
#define KOLM_SAME_R_out(name) EXPECT_EQ(c.name, d.name) << #name;
#define KOLM_SAME_R_io(name) KOLM_SAME_R_out(name)
#define KOLM_SAME_I_out(name) KOLM_SAME_R_out(name)
#define KOLM_SAME_I_io(name) KOLM_SAME_R_out(name)
#define KOLM_SAME_R_in(name)
#define KOLM_SAME_I_in(name)
#define KOLM_SAME_I_none(name)
#define KOLM_SAME_C_io(name)
#define KOLM_SAME_W_none(name)
#define KOLM_SAME(sep, pos, name, kind, elements, dir, ...) KOLM_SAME_##kind##_##dir(name)
void expect_same_results(const TodRatingCells& c, const TodRatingCells& d) { KOLM_TODRT_ARGS(KOLM_SAME) }
void expect_same_results(const TodSizingCells& c, const TodSizingCells& d) { KOLM_TODSZ_ARGS(KOLM_SAME) }
void expect_same_results(const TraySizingCells& c, const TraySizingCells& d) { KOLM_TRAYSZ_ARGS(KOLM_SAME) }

// The history lines a call wrote are exactly the expected ones under the title.
void expect_lines(const TrayHistory& history, const char* title, const BadInput& bad) {
  std::vector<std::string> expected;
  for (std::size_t s = 1; bad.stage_line != nullptr && s <= kStages; ++s)
    if (bad.line_stage == 0 || s == bad.line_stage)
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
    for (const char* name : {"StageDPAverageRes", "FloodingFactorRes", "StageDPRes", "StageDryDPRes",
                             "StageLiqHeadRes", "DCbackupRes", "StageRatioRes"})
      c.tw.at(name, kStages);  // derivative arrays a missing result must leave without NaN
    // One direction along the liquid and vapour flows of stage 1 and the efficiency.
    c.tw.at("LiqMassFlowRate", kStages)[0] = 1.0;
    c.tw.at("VapMassFlowRate", kStages)[0] = 1.0;
    c.tw.at("OverallSectionEfficiency", 1)[0] = 1.0;
    c.call_twin(1);
  } else {
    c.call();
  }
  expect_usable_numbers(c);
  expect_lines(history, " DETAILED TRAY RATING", bad);
  if (twin) {
    EXPECT_EQ(c.FloodingFactorRes, base.FloodingFactorRes);
    EXPECT_EQ(c.StageDPAverageRes, base.StageDPAverageRes);
    EXPECT_EQ(c.SectionDPRes, base.SectionDPRes);
    EXPECT_EQ(c.TrayRealResult, base.TrayRealResult);
  }
  const auto sum = [](const std::vector<double>& v) {
    double x = 0.0;
    for (const double y : v) x += y;
    return x;
  };
  switch (bad.outcome) {
    case Outcome::kRated:
      for (std::size_t i = 0; i < kStages; ++i) EXPECT_LT(c.FloodingFactorRes[i], RMISS) << i;
      EXPECT_LT(c.MaxFloodingFactorRes[0], RMISS);
      EXPECT_NE(c.MaxFloodingStageRes[0], IMISS);
      EXPECT_EQ(c.SectionDPRes[0], sum(c.StageDPAverageRes));
      break;
    case Outcome::kAsGiven: {
      TodRatingCells d = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true);
      bad.as_rating(d);
      d.call();
      expect_same_results(c, d);
      EXPECT_LT(c.MaxFloodingFactorRes[0], RMISS);
      break;
    }
    case Outcome::kNoDrops:
      for (const auto* v : {&c.StageDPRes, &c.StageDPAverageRes, &c.StageDryDPRes, &c.StageLiqHeadRes})
        EXPECT_EQ(*v, std::vector<double>(kStages, RMISS));
      EXPECT_EQ(c.SectionDPRes[0], RMISS);
      for (std::size_t i = 0; i < kStages; ++i) EXPECT_LT(c.FloodingFactorRes[i], RMISS);
      EXPECT_LT(c.MaxFloodingFactorRes[0], RMISS);
      EXPECT_LT(c.MaxDCBackupRes[0], RMISS);
      EXPECT_LT(c.MaxDCVelocityRes[0], RMISS);
      break;
    case Outcome::kNotGoverning:
      EXPECT_EQ(c.FloodingFactorRes[1], RMISS);
      EXPECT_LT(c.StageDPAverageRes[1], RMISS);  // rated
      // Its drop is written and adds to the section's.
      EXPECT_EQ(c.SectionDPRes[0], sum(c.StageDPAverageRes));
      EXPECT_EQ(c.MaxFloodingFactorRes[0], std::max(c.FloodingFactorRes[0], c.FloodingFactorRes[2]));
      EXPECT_NE(c.MaxFloodingStageRes[0], 2);
      break;
    case Outcome::kNoFlood:
      EXPECT_EQ(c.FloodingFactorRes, std::vector<double>(kStages, RMISS));
      for (std::size_t i = 0; i < kStages; ++i) EXPECT_LT(c.StageDPAverageRes[i], RMISS) << i;
      EXPECT_EQ(c.SectionDPRes[0], sum(c.StageDPAverageRes));
      EXPECT_EQ(c.MaxFloodingFactorRes[0], RMISS);
      EXPECT_EQ(c.MaxFloodingStageRes[0], IMISS);
      break;
    case Outcome::kWithout:
      for (const auto* v : {&c.FloodingFactorRes, &c.StageDPRes, &c.StageDPAverageRes})
        EXPECT_EQ(*v, std::vector<double>(kStages, RMISS));
      for (std::size_t i = 0; i < kStages; ++i) EXPECT_EQ(c.StageRatioRes[i], c.LiqMassFlowRate[i] / c.VapMassFlowRate[i]);
      EXPECT_EQ(c.MaxFloodingFactorRes[0], RMISS);
      EXPECT_EQ(c.SectionDPRes[0], RMISS);
      break;
    case Outcome::kNoPassValues:
      for (const auto* v : {&c.FloodingFactorRes, &c.StageDPRes, &c.StageDPAverageRes})
        EXPECT_EQ(*v, std::vector<double>(kStages, RMISS));
      for (std::size_t i = 0; i < kStages; ++i) EXPECT_LT(c.SystemLimitRes[i], RMISS) << i;
      EXPECT_EQ(c.MaxFloodingFactorRes[0], RMISS);
      EXPECT_EQ(c.SectionDPRes[0], RMISS);
      break;
    default:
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
  expect_usable_numbers(c, &before);
  expect_lines(history, " DETAILED TRAY SIZING", bad);
  switch (bad.outcome) {
    case Outcome::kRated:
      EXPECT_EQ(c.SizingStageRes[0], 3);
      EXPECT_GT(c.DiameterRes[0], 0.0);
      EXPECT_LT(c.DiameterRes[0], RMISS);
      return;
    case Outcome::kAsGiven: {
      TodSizingCells d = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
      bad.as_sizing(d);
      d.call();
      expect_same_results(c, d);
      EXPECT_EQ(c.SizingStageRes[0], 3);
      EXPECT_LT(c.DiameterRes[0], RMISS);
      return;
    }
    case Outcome::kNoDrops:
      EXPECT_EQ(c.SizingStageRes[0], 3);
      EXPECT_LT(c.DiameterRes[0], RMISS);
      for (std::size_t i = 0; i < kStages; ++i) EXPECT_LT(c.FloodPercentRes[i], RMISS);
      EXPECT_EQ(c.StageDPRes, std::vector<double>(kStages, RMISS));
      EXPECT_EQ(c.SectionDPRes[0], RMISS);
      EXPECT_EQ(c.SizingStageDPRes[0], RMISS);
      return;
    case Outcome::kNotGoverning:
      EXPECT_EQ(c.SizingStageRes[0], 3);
      EXPECT_LT(c.DiameterRes[0], RMISS);
      EXPECT_EQ(c.FloodPercentRes[1], RMISS);
      EXPECT_LT(c.StageDPRes[1], RMISS);  // rated
      EXPECT_EQ(c.SectionDPRes[0], c.StageDPRes[0] + c.StageDPRes[1] + c.StageDPRes[2]);
      return;
    default:
      break;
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
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  bad.tray(c);
  TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  if (twin) {
    for (const char* name : {"VOLTRAY", "VOLDC", "HFROTH", "FLOODA"}) c.tw.at(name, kStages);
    c.tw.at("DIAM", 1)[0] = 1.0;
    c.tw.at("WL", kStages)[0] = 1.0;
    c.call_twin(1);
  } else {
    c.call();
  }
  expect_usable_numbers(c);
  expect_lines(history, " TRAY RATING", bad);
  if (bad.outcome == Outcome::kNoFlood) {
    EXPECT_EQ(c.FLOODA, std::vector<double>(kStages, RMISS));
    EXPECT_EQ(c.FLOODMX[0], RMISS);
    EXPECT_EQ(c.IFLMXST[0], IMISS);
    for (std::size_t i = 0; i < kStages; ++i) EXPECT_LT(c.DPAVG[i], RMISS) << i;  // rated
  } else {
    EXPECT_EQ(c.DPAVG[0], RMISS);  // the drop the volumes need
    EXPECT_EQ(c.VOLTRAY[0], RMISS);
    EXPECT_EQ(c.VOLDC[0], RMISS);
    EXPECT_EQ(c.HFROTH[0], RMISS);
  }
  if (twin) {
    EXPECT_EQ(c.VOLTRAY, base.VOLTRAY);
    EXPECT_EQ(c.FLOODA, base.FLOODA);
  } else {
    base = c;
  }
}

TEST(UnusableSectionInputs, EveryEntryReturnsMissingNeverNotANumber) {
  for (const BadInput& bad : kBadInputs) {
    SCOPED_TRACE(bad.what);
    if (bad.sizing != nullptr) check_sizing(bad);
    TodRatingCells rated(kStages);
    TrayRatingCells tray(kStages);
    for (const bool twin : {false, true}) {
      SCOPED_TRACE(twin ? "twin" : "base");
      if (bad.rating != nullptr) check_rating(bad, twin, rated);
      if (bad.tray != nullptr) check_tray(bad, twin, tray);
    }
  }
}

// The limits of what is refused: a design fraction of flood of 1.5 or missing (its default), a
// missing spacing, diameter and hole area where the default layout completes them, and an
// off-centre downcomer clear of the wall are used; design fractions down to 1e-30 size ever
// larger columns, and one of 1e-60 a column beyond 1e30 m, handed back as none.
// The Glitsch capacity factor goes to -inf as the tray spacing vanishes (its fit in the spacing has
// a term in 1/TS^2): at 1e-200 m and below the jet flood is a vapour load over -inf, -0, no flood
// either. Every stage is rated without a flood, each with its line, and no stage enters the
// largest flood; the derivative entry gives the same. (Once every stage gave a flood of -0 and the
// section a largest flood of 0, "no flooding", without a line, and the derivative entry 1e35 beside
// its largest flood of 0.) By method 8 on Ballast trays, method 4 on sieve trays and method 12 on
// trays of type 7, which are rated as bubble caps.
TEST(UnusableSectionInputs, AVanishingTraySpacingLeavesNoGlitschFlood) {
  struct Case {
    const char* what;
    std::int64_t tray, method;
  };
  const Case cases[] = {{"Ballast, method 8", 3, 8}, {"sieve, method 4", 2, 4}, {"type 7, method 12", 7, 12}};
  for (const Case& k : cases) {
    for (const double spacing : {1e-200, 1e-300}) {
      SCOPED_TRACE(testing::Message() << k.what << ", spacing " << spacing);
      TrayRatingCells base(kStages);
      for (const bool twin : {false, true}) {
        TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
        if (k.tray == 3) {
          ballast_trays(c, 1, 1);
          c.DCTOPW = {0.28, RMISS, RMISS, RMISS};
          c.DCBOTW = c.DCTOPW;
        }
        c.ITRAY[0] = k.tray;
        c.IFLMETH[0] = k.method;
        c.TSPACE[0] = spacing;
        TrayHistory history;
        c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
        if (twin) {
          c.tw.at("TSPACE", 1)[0] = 1.0;
          c.tw.at("FLOODA", kStages);
          c.call_twin(1);
        } else {
          c.call();
        }
        expect_usable_numbers(c);
        EXPECT_EQ(c.FLOODA, std::vector<double>(kStages, RMISS));
        EXPECT_EQ(c.FLOODMX[0], RMISS);
        EXPECT_EQ(c.IFLMXST[0], IMISS);
        const std::vector<std::string> lines = history.lines();
        for (std::size_t s = 1; s <= kStages; ++s) {
          const std::string line =
              TrayHistory::padded(" TRAY RATING: STAGE     " + std::to_string(s) + " RATED, FLOOD FIT OUT OF RANGE");
          EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
        }
        if (twin) {
          EXPECT_EQ(c.tw.g.at("FLOODA"), std::vector<double>(kStages, 0.0));
          EXPECT_EQ(c.DPAVG, base.DPAVG);
        } else {
          base = c;
        }
      }
    }
  }
}

TEST(UnusableSectionInputs, UsableLimitsAreUsed) {
  for (const double flood : {1.5, RMISS}) {
    TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
    c.DesignFloodFraction[0] = flood;
    c.call();
    EXPECT_GT(c.SizingStageRes[0], 0) << flood;
    EXPECT_LT(c.DiameterRes[0], RMISS) << flood;
  }
  double larger = 0.0;
  for (const double flood : {0.8, 1e-2, 1e-10, 1e-30}) {
    TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 2, kStages);
    c.DesignFloodFraction[0] = flood;
    c.call();
    EXPECT_GT(c.DiameterRes[0], larger) << flood;
    EXPECT_LT(c.DiameterRes[0], RMISS) << flood;
    EXPECT_EQ(c.SizingStageRes[0], 3) << flood;
    larger = c.DiameterRes[0];
  }
  {
    TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 2, kStages);
    c.DesignFloodFraction[0] = 1e-60;
    c.call();
    EXPECT_EQ(c.DiameterRes[0], RMISS);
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

// ---- the tray engine's sizing, QVKOLM_TRAYSZ and G_QVKOLM_TRAYSZ -----------------------------------

// The traffic of every stage (or of stage `only`, 1-based) with the vapour and liquid densities
// given (kg/m3) and the flows times the factors given, the flow parameter and vapour load formed
// from them as a host forms them.
void size_with_traffic(TraySizingCells& c, double rhov, double rhol, double liquid = 1.0, double vapour = 1.0,
                       std::size_t only = 0) {
  for (std::size_t i = 0; i < c.RHOL.size(); ++i) {
    if (only != 0 && i + 1 != only) continue;
    c.RHOL[i] = rhol;
    c.RHOV[i] = rhov;
    c.WL[i] *= liquid;
    c.WV[i] *= vapour;
    c.QLIQ[i] = c.WL[i] / rhol;
    c.QVAP[i] = c.WV[i] / rhov;
    c.FLOWPAR[i] = c.WV[i] > 0.0 ? c.WL[i] / c.WV[i] * std::sqrt(rhov / rhol) : 0.0;
    c.QRV[i] = c.QVAP[i] * std::sqrt(rhov / std::max(rhol - rhov, 0.05 * rhol));
  }
}

// Tray type and flooding method; the valve data of the Ballast sizing pressure drop.
void size_trays(TraySizingCells& c, std::int64_t tray, std::int64_t method) {
  c.ITRAY[0] = tray;
  c.IFLMETH[0] = method;
  c.IVTYPE[0] = 1;
  c.IVMAT[0] = 1;
  c.VALVET[0] = 0.0018796;
  c.DECKT[0] = 0.0026416;
  c.HWEIR[0] = 0.05;
  c.DCCLR[0] = 0.04;
}

// The host's sizing routine (flooding method 5) with its plain script.
void size_by_user(TraySizingCells& c) {
  c.IFLMETH[0] = 5;
  c.ctl().TRUSRFN = kolm::testing::scripted_sizing_routine();
  kolm::testing::plain_sizing_script(kStages);
}

constexpr std::int64_t kGlitschSizing = 8;  // flooding method 8: the Glitsch capacity sizing of caps and sieves
constexpr std::int64_t kSdo72 = 11;
constexpr std::int64_t kKisterHaas = 9;

// A row through both entries: what each of the three stages gives ('s' sized, 'n' not sized with
// its line, 'l' sized with one result lost and its line, 'm' not sized with its line, its sizing
// routine having left the diameter missing, 'i' sized at the last iterate of a valve-tray diameter
// iteration out of steps, its areas missing, with its line, 'w' sized without a diameter, formed
// from a design input without a value, whose line the section line is), the stage line after "STAGE     s ",
// the section line after the title, and the results of the governing stage that are lost.
using SizingResult = std::vector<double> TraySizingCells::*;
struct SizingRow {
  const char* what;
  void (*setup)(TraySizingCells&);
  const char* stages;
  const char* stage_line = nullptr;
  const char* line = nullptr;
  std::vector<SizingResult> lost = {};
};

// The results of the governing stage, which a call that finds no governing stage leaves as the
// caller set them.
constexpr SizingResult kGoverningResults[] = {
    &TraySizingCells::SWLEN,   &TraySizingCells::SDCVEL, &TraySizingCells::DCARAT, &TraySizingCells::CSVALV1,
    &TraySizingCells::CSVALV2, &TraySizingCells::FPLGOV, &TraySizingCells::ADCGOV, &TraySizingCells::AACTGOV,
    &TraySizingCells::BKFRGOV, &TraySizingCells::DPNOSH, &TraySizingCells::TSZRES};
constexpr double kUnwritten = 7.25;
// The results of a one-pass sieve tray's governing stage formed from its diameter: the weir, the
// downcomer velocity and areas, the area ratio and the flow path (the layout's side width and weir
// length, TSZRES words 1 and 4, too; its other words are 0 for one pass, formed from nothing).
const std::vector<SizingResult> kFormedFromTheDiameter = {&TraySizingCells::SWLEN,  &TraySizingCells::SDCVEL,
                                                          &TraySizingCells::DCARAT, &TraySizingCells::FPLGOV,
                                                          &TraySizingCells::ADCGOV, &TraySizingCells::AACTGOV};

// Traffic a valve-tray diameter iteration runs out of steps on: 40 kg/s of liquid of 800 kg/m3
// and 0.01 kg/s of vapour of 0.1 kg/m3, with downcomers of at least 45 % of the column.
void size_out_of_steps(TraySizingCells& c, std::int64_t tray) {
  size_trays(c, tray, 8);
  c.DCAMIN[0] = 0.45;
  for (std::size_t i = 0; i < c.RHOL.size(); ++i) {
    c.RHOL[i] = 800.0;
    c.RHOV[i] = 0.1;
    c.WL[i] = 40.0;
    c.WV[i] = 0.01;
    c.QLIQ[i] = c.WL[i] / c.RHOL[i];
    c.QVAP[i] = c.WV[i] / c.RHOV[i];
    c.FLOWPAR[i] = c.WL[i] / c.WV[i] * std::sqrt(c.RHOV[i] / c.RHOL[i]);
    c.QRV[i] = c.QVAP[i] * std::sqrt(c.RHOV[i] / (c.RHOL[i] - c.RHOV[i]));
  }
}

constexpr const char* kNoDiameter = "NO SECTION DIAMETER, NO STAGE SIZED";

const SizingRow kSizingRows[] = {
    {"Glitsch sizing, vapour 200 kg/m3 on liquid 800 kg/m3",
     [](TraySizingCells& c) {
       size_trays(c, 2, kGlitschSizing);
       size_with_traffic(c, 200.0, 800.0);
     },
     "sss"},
    {"Glitsch sizing, vapour 230 kg/m3 on liquid 800 kg/m3: a negative capacity factor",
     [](TraySizingCells& c) {
       size_trays(c, 2, kGlitschSizing);
       size_with_traffic(c, 230.0, 800.0);
     },
     "nnn", "NOT SIZED, FLOOD FIT OUT OF RANGE", kNoDiameter},
    {"Ballast trays, vapour 790 kg/m3 on liquid 800 kg/m3 on stage 2",
     [](TraySizingCells& c) {
       size_trays(c, 3, kGlitschSizing);
       size_with_traffic(c, 790.0, 800.0, 1.0, 1.0, 2);
     },
     "sns", "NOT SIZED, FLOOD FIT OUT OF RANGE"},
    {"Glitsch sizing with a hundredth of the liquid",
     [](TraySizingCells& c) {
       size_trays(c, 2, kGlitschSizing);
       size_with_traffic(c, 36.2, 486.0, 0.01);
     },
     "sss"},
    {"Glitsch sizing without liquid",
     [](TraySizingCells& c) {
       size_trays(c, 2, kGlitschSizing);
       size_with_traffic(c, 36.2, 486.0, 0.0);
     },
     "nnn", "NOT SIZED, QLIQ OUT OF RANGE", kNoDiameter},
    {"Ballast trays without liquid",
     [](TraySizingCells& c) {
       size_trays(c, 3, 1);
       size_with_traffic(c, 36.2, 486.0, 0.0);
     },
     "nnn", "NOT SIZED, QLIQ OUT OF RANGE", kNoDiameter},
    {"Kister and Haas sizing without liquid",
     [](TraySizingCells& c) {
       size_trays(c, 2, kKisterHaas);
       size_with_traffic(c, 36.2, 486.0, 0.0);
     },
     "nnn", "NOT SIZED, QLIQ OUT OF RANGE", kNoDiameter},
    {"sieve trays by FAIR72 without liquid: the downcomer from its minimum share",
     [](TraySizingCells& c) {
       c.IFLMETH[0] = 10;
       size_with_traffic(c, 36.2, 486.0, 0.0);
     },
     "sss"},
    {"sieve trays by method 1 without liquid: its fit in the logarithm of a flow parameter of 0",
     [](TraySizingCells& c) { size_with_traffic(c, 36.2, 486.0, 0.0); }, "nnn", "NOT SIZED, QLIQ OUT OF RANGE",
     kNoDiameter},
    {"Float Valve trays without liquid: the downcomer from its minimum share",
     [](TraySizingCells& c) {
       size_trays(c, 5, 1);
       size_with_traffic(c, 36.2, 486.0, 0.0);
     },
     "sss"},
    {"Float Valve trays without liquid or vapour",
     [](TraySizingCells& c) {
       size_trays(c, 5, 1);
       size_with_traffic(c, 36.2, 486.0, 0.0, 0.0);
     },
     "nnn", "NOT SIZED, QLIQ OUT OF RANGE", kNoDiameter},
    {"Flexitray without vapour: no solution of its iteration, the diameter missing",
     [](TraySizingCells& c) {
       size_trays(c, 4, 7);
       size_with_traffic(c, 36.2, 486.0, 1.0, 0.0);
     },
     "mmm", "NOT SIZED, QVAP OUT OF RANGE"},
    {"SDO72 sizing without vapour",
     [](TraySizingCells& c) {
       c.IFLMETH[0] = kSdo72;
       size_with_traffic(c, 36.2, 486.0, 1.0, 0.0);
     },
     "nnn", "NOT SIZED, QVAP OUT OF RANGE", kNoDiameter},
    {"SDO72 sizing, vapour 400 kg/m3 on liquid 486 kg/m3",
     [](TraySizingCells& c) {
       c.IFLMETH[0] = kSdo72;
       size_with_traffic(c, 400.0, 486.0);
     },
     "sss"},
    {"SDO72 sizing, vapour as dense as its liquid",
     [](TraySizingCells& c) {
       c.IFLMETH[0] = kSdo72;
       size_with_traffic(c, 486.0, 486.0);
     },
     "nnn", "NOT SIZED, RHOV OUT OF RANGE", kNoDiameter},
    {"SDO72 sizing, vapour denser than its liquid on stage 3",
     [](TraySizingCells& c) {
       c.IFLMETH[0] = kSdo72;
       size_with_traffic(c, 600.0, 486.0, 1.0, 1.0, 3);
     },
     "ssn", "NOT SIZED, RHOV OUT OF RANGE"},
    {"Kister and Haas sizing, vapour denser than its liquid",
     [](TraySizingCells& c) {
       size_trays(c, 2, kKisterHaas);
       size_with_traffic(c, 600.0, 486.0);
     },
     "nnn", "NOT SIZED, RHOV OUT OF RANGE", kNoDiameter},
    {"Ballast sizing drop, vapour 90 kg/m3 on liquid 100 kg/m3",
     [](TraySizingCells& c) {
       size_trays(c, 3, 1);
       c.ctl().SZDPFLAG = 1;
       size_with_traffic(c, 90.0, 100.0);
     },
     "sss"},
    {"Ballast sizing drop, vapour as dense as its liquid: no downcomer backup",
     [](TraySizingCells& c) {
       size_trays(c, 3, 1);
       c.ctl().SZDPFLAG = 1;
       size_with_traffic(c, 100.0, 100.0);
     },
     "lll", "SIZED, RHOV OUT OF RANGE", nullptr, {&TraySizingCells::BKFRGOV}},
    {"sieve trays, no minimum downcomer area: no downcomer velocity",
     [](TraySizingCells& c) { c.DCAMIN[0] = 0.0; }, "lll", "SIZED, DCAMIN OUT OF RANGE", nullptr,
     {&TraySizingCells::SDCVEL}},
    {"minimum downcomer area 0.49", [](TraySizingCells& c) { c.DCAMIN[0] = 0.49; }, "sss"},
    // A design input refused or missing: every stage sized without a diameter (and the areas and
    // governing results formed from it), the drop (0 for this method) kept; the first stage governs.
    {"minimum downcomer area 0.5: no active area", [](TraySizingCells& c) { c.DCAMIN[0] = 0.5; }, "www", nullptr,
     "DCAMIN OUT OF RANGE", kFormedFromTheDiameter},
    {"minimum downcomer area -0.1", [](TraySizingCells& c) { c.DCAMIN[0] = -0.1; }, "www", nullptr,
     "DCAMIN OUT OF RANGE", kFormedFromTheDiameter},
    {"design fraction of flood 0", [](TraySizingCells& c) { c.FRACFL[0] = 0.0; }, "www", nullptr,
     "FRACFL OUT OF RANGE", kFormedFromTheDiameter},
    {"design fraction of flood NaN", [](TraySizingCells& c) { c.FRACFL[0] = kNaN; }, "www", nullptr,
     "FRACFL OUT OF RANGE", kFormedFromTheDiameter},
    {"system factor missing", [](TraySizingCells& c) { c.FOAM[0] = RMISS; }, "www", nullptr, "FOAM MISSING",
     kFormedFromTheDiameter},
    {"over-design factor 0", [](TraySizingCells& c) { c.OVDES[0] = 0.0; }, "www", nullptr, "OVDES OUT OF RANGE",
     kFormedFromTheDiameter},
    {"tray spacing inf", [](TraySizingCells& c) { c.TSPACE[0] = kInf; }, "www", nullptr, "TSPACE MISSING",
     kFormedFromTheDiameter},
    {"user routine, diameter NaN on stage 2",
     [](TraySizingCells& c) {
       size_by_user(c);
       kolm::testing::g_sizing_script.stage[1].d = kNaN;
     },
     "sns", "NOT SIZED, DSTAGE OUT OF RANGE"},
    {"user routine, every diameter 0",
     [](TraySizingCells& c) {
       size_by_user(c);
       for (auto& s : kolm::testing::g_sizing_script.stage) s.d = 0.0;
     },
     "nnn", "NOT SIZED, DSTAGE OUT OF RANGE", kNoDiameter},
    {"user routine, weirs longer than the column",
     [](TraySizingCells& c) {
       size_by_user(c);
       for (auto& s : kolm::testing::g_sizing_script.stage) s.lw = 3.0;
     },
     "lll", "SIZED, SWLEN OUT OF RANGE", nullptr, {&TraySizingCells::FPLGOV}},
    {"user routine, downcomer area 0",
     [](TraySizingCells& c) {
       size_by_user(c);
       for (auto& s : kolm::testing::g_sizing_script.stage) s.adc = 0.0;
     },
     "lll", "SIZED, SDCVEL OUT OF RANGE", nullptr, {&TraySizingCells::SDCVEL}},
    {"user routine, downcomer area so small that the downcomer velocity overflows",
     [](TraySizingCells& c) {
       size_by_user(c);
       for (auto& s : kolm::testing::g_sizing_script.stage) s.adc = 1e-300;
     },
     "lll", "SIZED, SDCVEL OUT OF RANGE", nullptr, {&TraySizingCells::SDCVEL}},
    {"user routine not set: the first stage governs with its diameter missing",
     [](TraySizingCells& c) {
       size_by_user(c);
       c.ctl().TRUSRFN = 0;
     },
     "mmm", "NOT SIZED, DSTAGE OUT OF RANGE"},
    {"user routine, diameter left missing on stage 2",
     [](TraySizingCells& c) {
       size_by_user(c);
       kolm::testing::g_sizing_script.stage[1].d = RMISS;
     },
     "sms", "NOT SIZED, DSTAGE OUT OF RANGE"},
    {"Glitsch sizing, diameter iteration out of steps",
     [](TraySizingCells& c) { size_out_of_steps(c, 2); }, "iii", "SIZED, DIAMETER ITERATION OUT OF STEPS"},
    {"Ballast sizing drop, diameter iteration out of steps",
     [](TraySizingCells& c) {
       size_out_of_steps(c, 3);
       c.ctl().SZDPFLAG = 1;
     },
     "iii", "SIZED, DIAMETER ITERATION OUT OF STEPS", nullptr, {&TraySizingCells::BKFRGOV, &TraySizingCells::DPNOSH}},
};

// G_QVKOLM_TRAYSZ on two directions: the liquid flows of every stage, and the inputs named
// `second` of every stage; with the derivative arrays of every active result.
void call_sizing_twin(TraySizingCells& c, std::initializer_list<const char*> second) {
  c.tw.ldg = 2;
  for (std::size_t s = 0; s < kStages; ++s) {
    c.tw.at("WL", kStages)[2 * s] = c.tw.at("QLIQ", kStages)[2 * s] = 1.0;
    for (const char* name : second) c.tw.at(name, kStages)[2 * s + 1] = 1.0;
  }
  for (const char* name : {"DSTAGE", "DPSTGSZ"}) c.tw.at(name, kStages);
  for (const char* name : {"SDCVEL", "ADCGOV", "BKFRGOV"}) c.tw.at(name, 1);
  c.call_twin(2);
}

// The row's section, the results of the governing stage set to kUnwritten.
TraySizingCells sizing_row_section(const SizingRow& row) {
  TraySizingCells c = TraySizingCells::sieve_section(kStages);
  row.setup(c);
  for (const SizingResult r : kGoverningResults) std::fill((c.*r).begin(), (c.*r).end(), kUnwritten);
  return c;
}

TraySizingCells sizing_row_call(const SizingRow& row, bool twin, const TrayHistory& history) {
  TraySizingCells c = sizing_row_section(row);
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  if (twin) call_sizing_twin(c, {"RHOV"});
  else c.call();
  return c;
}

void check_sizing_row(const SizingRow& row, bool twin, const TraySizingCells* base) {
  TrayHistory history;
  const TraySizingCells given = sizing_row_section(row);
  const TraySizingCells c = sizing_row_call(row, twin, history);
  expect_usable_numbers(c, &given);
  std::vector<std::string> lines;
  for (std::size_t s = 0; s < kStages; ++s)
    if (row.stages[s] != 's')
      if (row.stage_line != nullptr)
        lines.push_back(TrayHistory::padded(" TRAY SIZING: STAGE     " + std::to_string(s + 1) + " " + row.stage_line));
  if (row.line != nullptr) lines.push_back(TrayHistory::padded(std::string(" TRAY SIZING: ") + row.line));
  // The driver's lines (a sizing routine writes its own notes beside them).
  std::vector<std::string> written;
  for (const std::string& l : history.lines())
    if (l.starts_with(" TRAY SIZING")) written.push_back(l);
  EXPECT_EQ(written, lines);

  // The governing stage: the first with the largest diameter, a diameter left missing the
  // largest of all.
  double largest = 0.0;
  std::int64_t governing = 0;
  for (std::size_t s = 0; s < kStages; ++s) {
    SCOPED_TRACE(s + 1);
    const char kind = row.stages[s];
    if (kind == 'i') {
      for (const auto* v : {&c.AACT, &c.ADCS}) EXPECT_EQ((*v)[s], RMISS);
    } else if (kind == 'w') {
      // (sized without a diameter: its drop kept)
      for (const auto* v : {&c.DSTAGE, &c.AACT, &c.ADCS}) EXPECT_EQ((*v)[s], RMISS);
      EXPECT_LT(c.DPSTGSZ[s], RMISS);
    } else if (kind == 'n' || kind == 'm') {
      for (const auto* v : {&c.DSTAGE, &c.AACT, &c.ADCS, &c.DPSTGSZ}) EXPECT_EQ((*v)[s], RMISS);
    }
    // A stage not sized, sized without a diameter, or sized at the last iterate of an iteration out
    // of steps: no derivative.
    if (twin && kind != 's' && kind != 'l') {
      EXPECT_EQ(c.tw.g.at("DSTAGE")[2 * s], 0.0);
      EXPECT_EQ(c.tw.g.at("DSTAGE")[2 * s + 1], 0.0);
    }
    const double d = kind == 'm' || kind == 'w' ? RMISS : c.DSTAGE[s];
    if (kind != 'n' && kind != 'm' && kind != 'w') {
      EXPECT_GT(d, 0.0);
      EXPECT_LT(d, 1e30);
    }
    if (kind != 'n' && d > largest) {
      largest = d;
      governing = static_cast<std::int64_t>(s) + 1;
    }
  }
  EXPECT_EQ(c.DIAM[0], largest);
  EXPECT_EQ(c.IDMXST[0], governing);
  // The section drop starts at 0 and adds the stage drops written: 0 where no stage is sized,
  // missing where stages are sized and none gives a drop.
  double drop = 0.0;
  bool dropped = false;
  for (const double dp : c.DPSTGSZ) {
    if (dp < RMISS) drop += dp;
    dropped = dropped || dp < RMISS;
  }
  const bool sized = std::string_view(row.stages).find_first_of("sliw") != std::string_view::npos;
  EXPECT_EQ(c.DPSECSZ[0], dropped || !sized ? drop : RMISS);
  if (governing == 0) {
    // No stage governs: the diameter and the governing stage 0, its results as the caller set them.
    for (const SizingResult r : kGoverningResults)
      EXPECT_EQ(c.*r, std::vector<double>((c.*r).size(), kUnwritten));
  } else {
    std::vector<SizingResult> lost = row.lost;
    if (largest == RMISS && row.stages[governing - 1] == 'w') {
      // (the layout's words formed from the diameter missing, the others 0)
      EXPECT_EQ(c.TSZRES, (std::vector<double>{RMISS, 0.0, 0.0, RMISS, 0.0, 0.0, 0.0, 0.0}));
    } else if (largest == RMISS) {
      lost = {&TraySizingCells::DCARAT, &TraySizingCells::FPLGOV, &TraySizingCells::TSZRES};  // from the diameter
    }
    else if (row.stages[governing - 1] == 'i')
      lost.insert(lost.end(), {&TraySizingCells::SWLEN, &TraySizingCells::SDCVEL, &TraySizingCells::DCARAT,
                               &TraySizingCells::FPLGOV, &TraySizingCells::ADCGOV, &TraySizingCells::AACTGOV});
    for (const SizingResult r : kGoverningResults) {
      const bool is_lost = std::find(lost.begin(), lost.end(), r) != lost.end();
      for (const double x : c.*r) {
        EXPECT_NE(x, kUnwritten);
        if (is_lost) {
          EXPECT_EQ(x, RMISS);
        }
      }
    }
    if (lost.empty()) {
      for (const auto* v : {&c.SWLEN, &c.SDCVEL, &c.ADCGOV, &c.AACTGOV, &c.BKFRGOV, &c.FPLGOV}) EXPECT_LT((*v)[0], RMISS);
    }
  }
  if (base != nullptr) expect_same_results(c, *base);
}

TEST(UnusableSectionInputs, TraySizingSizesWhatItCanAndSaysWhyNot) {
  for (const SizingRow& row : kSizingRows) {
    SCOPED_TRACE(row.what);
    TrayHistory history;
    const TraySizingCells base = sizing_row_call(row, false, history);
    check_sizing_row(row, false, nullptr);
    check_sizing_row(row, true, &base);
  }
}

// Every tray type (and a code without rows of its own) and flooding method that sizes by a
// correlation, at the traffic their fits meet at their edges: no liquid, no vapour, neither, and
// vapours of 230 to 900 kg/m3 on liquid of 800 kg/m3, with the Ballast sizing drop asked for. Every
// result and derivative a host reads is a number or the marker; a stage diameter and the section
// diameter are above zero or missing, the section's the largest of its stages'.
TEST(UnusableSectionInputs, TraySizingOfEveryTrayAndMethodGivesReadableNumbers) {
  struct Traffic {
    double rhov, rhol, liquid, vapour;
  };
  const Traffic traffic[] = {{36.2, 486.0, 0.0, 1.0}, {36.2, 486.0, 1.0, 0.0}, {36.2, 486.0, 0.0, 0.0},
                             {230.0, 800.0, 1.0, 1.0}, {400.0, 800.0, 1.0, 1.0}, {790.0, 800.0, 1.0, 1.0},
                             {800.0, 800.0, 1.0, 1.0}, {900.0, 800.0, 1.0, 1.0}, {100.0, 100.0, 1.0, 1.0}};
  for (const std::int64_t tray : {1, 2, 3, 4, 5, 7})
    for (const std::int64_t method : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11})
      for (const Traffic& t : traffic) {
        SCOPED_TRACE(testing::Message() << "tray " << tray << " method " << method << " vapour " << t.rhov
                                        << " liquid " << t.rhol << " flows " << t.liquid << " " << t.vapour);
        for (const bool twin : {false, true}) {
          TraySizingCells c = TraySizingCells::sieve_section(kStages);
          size_trays(c, tray, method);
          c.NPASS[0] = 2;
          c.ctl().SZDPFLAG = 1;
          size_with_traffic(c, t.rhov, t.rhol, t.liquid, t.vapour);
          const TraySizingCells given = c;
          if (twin) call_sizing_twin(c, {"WV", "QVAP"});
          else c.call();
          expect_usable_numbers(c, &given);
          double largest = 0.0;
          for (const double d : c.DSTAGE) {
            EXPECT_TRUE(d == RMISS || (d > 0.0 && d < 1e30)) << d;
            if (d < RMISS) largest = std::max(largest, d);
          }
          // A section diameter 0 where no stage governs; missing where a Flexitray iteration
          // without a solution left a stage's diameter missing.
          const std::int64_t k = c.IDMXST[0];
          EXPECT_TRUE(c.DIAM[0] == largest || (tray == 4 && c.DIAM[0] == RMISS)) << c.DIAM[0];
          EXPECT_EQ(k == 0, c.DIAM[0] == 0.0);
          if (k != 0) {
            EXPECT_EQ(c.DSTAGE[static_cast<std::size_t>(k - 1)], c.DIAM[0]);
          }
        }
      }
}

}  // namespace
