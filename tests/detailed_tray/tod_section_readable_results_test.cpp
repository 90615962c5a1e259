// What a host reads from the detailed model's section entries at inputs far beyond any column
// (flows, an efficiency, a density or a downcomer width near the smallest doubles, a hole area
// near the most negative one), and where the system limit's fit leaves its range: through
// TOD_TRAYRT, G_TOD_TRAYRT at one and at several directions, and TOD_TRAYSZ, every result value
// and derivative is finite; a result whose value or derivative has none is missing, with zero
// derivatives; a percent of the system limit below 0 is missing, with the line that says why.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "numeric/real.h"
#include "support/readable_entry_results.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace tr = dt::tod_real;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;

constexpr std::size_t kStages = 3;

// What the entries gave for one row and one tray: the rating, its twin at 1 and 3 directions, the
// sizing, and the history lines of the base rating and the sizing.
struct Calls {
  TodRatingCells base{kStages}, one{kStages}, several{kStages};
  TodSizingCells sizing{kStages};
  std::vector<std::string> rating_lines, sizing_lines;
};

struct Row {
  const char* what;
  void (*rating)(TodRatingCells&);
  void (*sizing)(TodSizingCells&);
  void (*expect)(const Calls&) = nullptr;
  bool every_tray = true;  // else the sieve tray of the row's own section alone
};

// The line of stage s under a section entry's title.
std::string stage_line(const char* title, std::size_t s, const char* what) {
  return TrayHistory::padded(std::string(title) + ": STAGE     " + std::to_string(s) + " " + what);
}
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// Sieve trays of 1.5 m whose layout the defaults complete, 3 kg/s of vapour on every stage.
void sieve_at_liquid(TodRatingCells& c, double diameter, double liquid) {
  c = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, false);
  c.Diameter[0] = diameter;
  for (std::size_t k = 0; k < 3; ++k) c.TopWidth[k] = c.BottomWidth[k] = RMISS;
  c.VapMassFlowRate.assign(kStages, 3.0);
  c.LiqMassFlowRate[1] = liquid;  // stage 2
}
void sieve_at_liquid(TodSizingCells& c, double diameter, double liquid) {
  c = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
  c.TODTRAYREAL[tr::kDiameter] = diameter;
  c.VapMassFlowRate.assign(kStages, 3.0);
  c.LiqMassFlowRate[1] = liquid;
  c.LiqVolFlowRate[1] = liquid / c.LiqMassDensity[1];
}
// Stage 2 of both entries has no percent of the system limit, and says so; the other stages do.
void no_system_limit_on_stage_2(const Calls& c) {
  for (const TodRatingCells* r : {&c.base, &c.one, &c.several}) {
    EXPECT_EQ(r->SystemLimitRes[1], RMISS);
    EXPECT_LT(r->FloodingFactorRes[1], RMISS);  // rated
    EXPECT_GT(r->SystemLimitRes[0], 0.0);
    EXPECT_LT(r->SystemLimitRes[0], RMISS);
    // The section's largest fraction of the system limit is that of a stage that has one.
    EXPECT_EQ(r->SectionSummaryRes[0], std::max(r->SystemLimitRes[0], r->SystemLimitRes[2]) / 100);
  }
  EXPECT_EQ(c.sizing.SystemLimitRes[1], RMISS);
  EXPECT_LT(c.sizing.FloodPercentRes[1], RMISS);
  EXPECT_TRUE(has_line(c.rating_lines, stage_line(" DETAILED TRAY RATING", 2, "RATED, SYSTEM LIMIT FIT OUT OF RANGE")));
  EXPECT_TRUE(has_line(c.sizing_lines, stage_line(" DETAILED TRAY SIZING", 2, "RATED, SYSTEM LIMIT FIT OUT OF RANGE")));
}

const Row kRows[] = {
    {"vapour flow 1e-160", [](TodRatingCells& c) { c.VapMassFlowRate.assign(kStages, 1e-160); },
     [](TodSizingCells& c) { c.VapMassFlowRate.assign(kStages, 1e-160); },
     [](const Calls& c) {
       // The ratio, 5e160, is beyond what a result holds: missing, with its stage's line.
       for (const TodRatingCells* r : {&c.base, &c.one, &c.several}) EXPECT_EQ(r->StageRatioRes[0], RMISS);
       bool named = false;
       for (const std::string& l : c.rating_lines) named = named || l.starts_with(" DETAILED TRAY RATING: STAGE     1 RATED");
       EXPECT_TRUE(named);
     }},
    {"vapour flow 1e-300", [](TodRatingCells& c) { c.VapMassFlowRate.assign(kStages, 1e-300); },
     [](TodSizingCells& c) { c.VapMassFlowRate.assign(kStages, 1e-300); }},
    {"liquid flow 1e-200",
     [](TodRatingCells& c) { c.LiqMassFlowRate.assign(kStages, 1e-200); },
     [](TodSizingCells& c) {
       c.LiqMassFlowRate.assign(kStages, 1e-200);
       c.LiqVolFlowRate.assign(kStages, 1e-203);
     }},
    {"efficiency 1e-160", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = 1e-160; },
     [](TodSizingCells& c) { c.OverallSectionEfficiency[0] = 1e-160; },
     [](const Calls& c) {
       // Drops of about 1e163 Pa, beyond what a result holds: missing, with the section drop.
       for (const TodRatingCells* r : {&c.base, &c.one, &c.several}) {
         EXPECT_EQ(r->StageDPRes[0], RMISS);
         EXPECT_EQ(r->StageDryDPRes[0], RMISS);
         EXPECT_EQ(r->SectionDPRes[0], RMISS);
       }
       EXPECT_TRUE(has_line(c.rating_lines, TrayHistory::padded(" DETAILED TRAY RATING: SectionDPRes WITHOUT A VALUE")));
     }},
    {"efficiency 1e-305", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = 1e-305; },
     [](TodSizingCells& c) { c.OverallSectionEfficiency[0] = 1e-305; },
     [](const Calls& c) {
       // Stage drops of about 5e307 Pa: missing, and so is the section drop.
       EXPECT_EQ(c.base.StageDPAverageRes, std::vector<double>(kStages, RMISS));
       EXPECT_EQ(c.base.SectionDPRes[0], RMISS);
       EXPECT_EQ(c.sizing.SectionDPRes[0], RMISS);
     }},
    {"efficiency 4.9e-324", [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = 4.9e-324; },
     [](TodSizingCells& c) { c.OverallSectionEfficiency[0] = 4.9e-324; },
     [](const Calls& c) {
       EXPECT_EQ(c.base.StageDPRes, std::vector<double>(kStages, RMISS));
       EXPECT_EQ(c.base.StageDPAverageRes, std::vector<double>(kStages, RMISS));
       EXPECT_EQ(c.sizing.StageDPRes, std::vector<double>(kStages, RMISS));
       EXPECT_LT(c.base.FloodingFactorRes[0], RMISS);  // what is not divided stands
     }},
    {"liquid density 1e-310", [](TodRatingCells& c) { c.LiqMassDensity.assign(kStages, 1e-310); },
     [](TodSizingCells& c) { c.LiqMassDensity.assign(kStages, 1e-310); },
     [](const Calls& c) { EXPECT_EQ(c.base.TrayRealResult[0], RMISS); }},
    {"side downcomer top width 1e-300", [](TodRatingCells& c) { c.TopWidth[0] = 1e-300; },
     [](TodSizingCells& c) { c.TODTRAYREAL[tr::kTopWidth] = 1e-300; },
     [](const Calls& c) {
       // On the sieve tray the completed downcomer keeps the given width: no velocity in it.
       if (c.sizing.TrayType[0] == dt::kTodSieve) {
         EXPECT_EQ(c.sizing.DCVelocityRes[0], RMISS);
       }
     }},
    {"side downcomer top width -1e-300", [](TodRatingCells& c) { c.TopWidth[0] = -1e-300; },
     [](TodSizingCells& c) { c.TODTRAYREAL[tr::kTopWidth] = -1e-300; }},
    {"hole area -1e308", [](TodRatingCells& c) { c.SieveHoleAreaActiveAreaRatio[0] = -1e308; },
     [](TodSizingCells& c) { c.SieveHoleAreaActiveAreaRatio[0] = -1e308; },
     [](const Calls& c) {
       // A refused fraction is a missing one: the record's percent stands, completed where it is
       // missing; none of the value given reaches it (once a tray that reads none carried -1e310).
       EXPECT_GT(c.sizing.TODTRAYREAL[tr::kHoleAreaPercent], 0.0);
       EXPECT_LT(c.sizing.TODTRAYREAL[tr::kHoleAreaPercent], RMISS);
     }},
    {"sieve trays at 150 kg/s of liquid on stage 2", [](TodRatingCells& c) { sieve_at_liquid(c, 1.5, 150.0); },
     [](TodSizingCells& c) { sieve_at_liquid(c, 1.5, 150.0); }, no_system_limit_on_stage_2, false},
    {"sieve trays of 0.05 m at 8 kg/s of liquid on stage 2", [](TodRatingCells& c) { sieve_at_liquid(c, 0.05, 8.0); },
     [](TodSizingCells& c) { sieve_at_liquid(c, 0.05, 8.0); },
     [](const Calls& c) {
       for (const TodRatingCells* r : {&c.base, &c.one}) EXPECT_EQ(r->SystemLimitRes, std::vector<double>(kStages, RMISS));
       EXPECT_TRUE(has_line(c.rating_lines, stage_line(" DETAILED TRAY RATING", 2, "RATED, SYSTEM LIMIT FIT OUT OF RANGE")));
     },
     false},
};

// Every real result and in-and-out argument of a call is finite; in the twin, a missing one has
// no derivative.
void expect_readable(const TodRatingCells& c) {
  KOLM_TODRT_ARGS(KOLM_READABLE)
  kolm::testing::expect_readable_derivatives(c);
}
void expect_readable(const TodSizingCells& c) { KOLM_TODSZ_ARGS(KOLM_READABLE) }

// The twin of c with p directions seeded along the traffic, the efficiency, the diameter and the
// spacing (input j in direction j mod p).
void call_twin(TodRatingCells& c, std::int64_t p) {
  c.tw.ldg = p;
  int j = 0;
  for (const char* name : {"LiqMassFlowRate", "VapMassFlowRate", "LiqMassDensity", "VapMassDensity", "SurfaceTension"}) {
    double* g = c.tw.at(name, kStages);
    for (std::size_t s = 0; s < kStages; ++s) g[s * static_cast<std::size_t>(p) + static_cast<std::size_t>(j % p)] = 1.0;
    ++j;
  }
  for (const char* name : {"OverallSectionEfficiency", "Diameter", "TraySpacing"}) c.tw.at(name, 1)[j++ % p] = 1.0;
  c.call_twin(p);
}

Calls calls_of(const Row& row, std::int64_t type, std::int64_t passes) {
  Calls c;
  TodRatingCells r = TodRatingCells::tray_section(type, passes, kStages, true);
  if (type == dt::kTodOtherDeck) {
    r.TODTRAYINT[dt::tod_int::kDeckRated] = 1;
    r.TODTRAYINT[dt::tod_int::kDeckSubCode] = 1;
  }
  row.rating(r);
  c.base = c.one = c.several = r;
  {
    TrayHistory history;
    c.base.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    c.base.call();
    c.rating_lines = history.lines();
  }
  call_twin(c.one, 1);
  call_twin(c.several, 3);
  c.sizing = TodSizingCells::tray_section(type, passes, kStages);
  row.sizing(c.sizing);
  TrayHistory history;
  c.sizing.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.sizing.call();
  c.sizing_lines = history.lines();
  return c;
}

TEST(TodSectionReadableResults, EveryValueAndDerivativeIsFiniteAndAMissingOneHasNoDerivative) {
  struct Tray {
    std::int64_t type, passes;
  };
  const Tray trays[] = {{dt::kTodCaps, 2},       {dt::kTodSieve, 1},      {dt::kTodBallast, 2},
                        {dt::kTodFlexitray, 2},  {dt::kTodFloatValve, 4}, {dt::kTodOtherDeck, 1}};
  for (const Row& row : kRows)
    for (const Tray& t : trays) {
      if (!row.every_tray && t.type != dt::kTodSieve) continue;
      SCOPED_TRACE(std::string(row.what) + ", tray type " + std::to_string(t.type));
      const Calls c = calls_of(row, t.type, t.passes);
      for (const TodRatingCells* r : {&c.base, &c.one, &c.several}) expect_readable(*r);
      expect_readable(c.sizing);
      if (row.expect != nullptr) row.expect(c);
    }
}

// Beside the rows above: the system limit of the same trays at 8 kg/s of liquid has its value.
TEST(TodSectionReadableResults, SystemLimitOfAnOrdinaryLoadStands) {
  TodRatingCells c(kStages);
  sieve_at_liquid(c, 1.5, 8.0);
  TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  EXPECT_GT(c.SystemLimitRes[1], 20.0);  // about 24 %
  EXPECT_LT(c.SystemLimitRes[1], 30.0);
  EXPECT_TRUE(history.lines().empty());
}

}  // namespace
