// What the detailed model's section entries say about what they leave missing, and what they
// refuse to rate: every result TOD_TRAYRT, G_TOD_TRAYRT or TOD_TRAYSZ leaves at 1e35 that the
// ordinary section gives has a history line naming its stage (or, for a result of the section, a
// line); hardware no tray can have (a negative weir height or thickness, a downcomer without
// width) is no value, as a missing word, a layout that leaves no flow path between downcomers is
// not rated, and nothing comes back negative; the records in and out come back as the call takes
// them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "numeric/real.h"
#include "support/tod_rating_cells.h"
#include "support/tod_section_answer.h"
#include "support/tod_sizing_cells.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace ti = dt::tod_int;
namespace tr = dt::tod_real;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;

constexpr std::size_t kStages = 3;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The lines and cells of one call: the base entry, or the rating's twin at p directions along
// every real input.
template <class Cells>
using Answer = kolm::testing::TodAnswer<Cells>;
using kolm::testing::tod_answer;

std::string stage_line(const std::string& title, std::size_t s, const std::string& what) {
  return TrayHistory::padded(title + ": STAGE     " + std::to_string(s) + " " + what);
}
const std::string kRating = " DETAILED TRAY RATING", kSizing = " DETAILED TRAY SIZING";

// Every result word of `got` at 1e35 that `ordinary` gives has a line: one naming its stage, for
// a per-stage result; any line, for a result of the section (the exchange array's words among
// them).
void expect_result_explained(const char* name, bool per_stage, const std::vector<double>& ordinary,
                             const std::vector<double>& got, const std::vector<std::string>& lines) {
  for (std::size_t e = 0; e < got.size(); ++e) {
    if (!(got[e] == RMISS && ordinary[e] != RMISS)) continue;
    bool said = !per_stage && !lines.empty();
    const std::string stage = "STAGE" + std::string(6 - std::to_string(e + 1).size(), ' ') + std::to_string(e + 1);
    for (const std::string& l : lines) said = said || (per_stage && l.find(stage + " ") != std::string::npos);
    EXPECT_TRUE(said) << name << "[" << e << "] " << ordinary[e] << " left missing without a line";
  }
}
#define KOLM_EXPLAINED_R_out(name, elements) \
  expect_result_explained(#name, std::string(#elements) == "N", ordinary.name, got.c.name, got.lines);
#define KOLM_EXPLAINED_R_io(name, elements) KOLM_EXPLAINED_R_out(name, elements)
#define KOLM_EXPLAINED_R_in(name, elements)
#define KOLM_EXPLAINED_I_in(name, elements)
#define KOLM_EXPLAINED_I_out(name, elements)
#define KOLM_EXPLAINED_I_io(name, elements)
#define KOLM_EXPLAINED_C_io(name, elements)
#define KOLM_EXPLAINED_W_none(name, elements)
#define KOLM_EXPLAINED(sep, pos, name, kind, elements, dir, ...) KOLM_EXPLAINED_##kind##_##dir(name, elements)
void expect_explained(const TodRatingCells& ordinary, const Answer<TodRatingCells>& got) {
  KOLM_TODRT_ARGS(KOLM_EXPLAINED)
}
void expect_explained(const TodSizingCells& ordinary, const Answer<TodSizingCells>& got) {
  KOLM_TODSZ_ARGS(KOLM_EXPLAINED)
}

// The one-pass sieve section of 1.5 m, and Ballast (valve code 2) and float-valve (code 10) trays
// of it with the integer tray record as a zeroed record leaves it but for the number of valves,
// missing (derived from the 130 valves per m2 given); a zeroed record's number of valves is 0.
TodRatingCells sieve_section() { return TodRatingCells::section(kStages); }
TodRatingCells valve_section(std::int64_t type, std::int64_t code) {
  TodRatingCells c = sieve_section();
  c.TrayType[0] = type;
  c.ValveType[0] = code;
  c.TODTRAYINT.assign(dt::kTodIntWords, 0);
  c.TODTRAYINT[ti::kValveCount] = IMISS;
  c.ValveDensity[0] = 130.0;
  return c;
}
void zeroed_valve_count(TodRatingCells& c) { c.TODTRAYINT[ti::kValveCount] = 0; }

struct MissingRow {
  const char* what;
  std::function<TodRatingCells()> section;
  std::function<void(TodRatingCells&)> change;
  std::vector<std::string> lines;
  std::function<void(const TodRatingCells&)> expect;
};

std::vector<std::string> every_stage(const std::string& what) {
  std::vector<std::string> lines;
  for (std::size_t s = 1; s <= kStages; ++s) lines.push_back(stage_line(kRating, s, what));
  return lines;
}

const MissingRow kMissingRows[] = {
    {"holes without a diameter", sieve_section, [](TodRatingCells& c) { c.HoleDiameter[0] = 0.0; },
     every_stage("RATED, DryDrop WITHOUT A VALUE"),
     [](const TodRatingCells& c) {
       EXPECT_EQ(c.StageDPRes, std::vector<double>(kStages, RMISS));
       EXPECT_EQ(c.DCbackupRes, std::vector<double>(kStages, RMISS));
       EXPECT_EQ(c.SectionDPRes[0], RMISS);
       EXPECT_LT(c.FloodingFactorRes[0], RMISS);
     }},
    {"no liquid at stage 1", sieve_section, [](TodRatingCells& c) { c.LiqMassFlowRate[0] = 0.0; },
     {stage_line(kRating, 1, "RATED, NO LIQUID")},
     [](const TodRatingCells& c) {
       EXPECT_EQ(c.DCVelocityRes[0], RMISS);
       EXPECT_EQ(c.MaxDCVelocityRes[0], RMISS);
       EXPECT_EQ(c.MaxDCVelDesignVelRatioRes[0], RMISS);
     }},
    {"Ballast trays without valves", [] { return valve_section(dt::kTodBallast, 2); }, zeroed_valve_count,
     every_stage("RATED, ValveCount OUT OF RANGE"),
     [](const TodRatingCells& c) {
       for (const auto* v : {&c.StageDPRes, &c.StageDryDPRes, &c.StageLiqHeadRes, &c.DCbackupRes})
         EXPECT_EQ(*v, std::vector<double>(kStages, RMISS));
     }},
    {"float valves without valves", [] { return valve_section(dt::kTodFloatValve, 10); }, zeroed_valve_count,
     every_stage("RATED, ValveCount OUT OF RANGE"), nullptr},
    {"drops divided by an efficiency of 1e-306", sieve_section,
     [](TodRatingCells& c) { c.OverallSectionEfficiency[0] = 1e-306; },
     [] {
       std::vector<std::string> lines = every_stage("RATED, StageDPRes WITHOUT A VALUE");
       lines.push_back(TrayHistory::padded(kRating + ": SectionDPRes WITHOUT A VALUE"));
       return lines;
     }(),
     [](const TodRatingCells& c) { EXPECT_LT(c.FloodingFactorRes[0], RMISS); }},
    {"vapour density 1e-300 at stage 1", sieve_section, [](TodRatingCells& c) { c.VapMassDensity[0] = 1e-300; },
     {stage_line(kRating, 1, "RATED, FLOOD FIT OUT OF RANGE"),
      stage_line(kRating, 1, "RATED, SYSTEM LIMIT FIT OUT OF RANGE")},
     [](const TodRatingCells& c) {
       // The exchanged percent of flood is the same missing flood, not the fit's 1e150.
       EXPECT_EQ(c.FloodingFactorRes[0], RMISS);
       EXPECT_EQ(c.exchanged(0, 1), RMISS);
     }},
};

TEST(TodSectionExplainedResults, EveryResultLeftMissingHasALineNamingItsStage) {
  for (const MissingRow& row : kMissingRows) {
    SCOPED_TRACE(row.what);
    for (const std::int64_t p : {0, 1, 3}) {
      SCOPED_TRACE(p == 0 ? "TOD_TRAYRT" : "G_TOD_TRAYRT at " + std::to_string(p));
      const Answer<TodRatingCells> ordinary = tod_answer(row.section(), p);
      ASSERT_TRUE(ordinary.lines.empty());
      TodRatingCells c = row.section();
      row.change(c);
      const Answer<TodRatingCells> got = tod_answer(c, p);
      expect_explained(ordinary.c, got);
      if (p == 0) {
        EXPECT_EQ(got.lines, row.lines);
      }
      if (row.expect) row.expect(got.c);
    }
  }
}

// The derivative entry makes a value beside a derivative that is not finite missing (liquid flows
// of about 5e-300 kg/s, where the slopes of the drops, heads and backups overflow). The base entry
// gives those values, and its lines (each stage's downcomer residence time without a value) explain
// nothing the derivative entry loses: it names the first word of each stage it made missing beside
// them (it once wrote no line of its own where a stage had one).
TEST(TodSectionExplainedResults, AWordTheTwinLosesForItsDerivativeHasItsLine) {
  TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true);
  for (double& x : c.LiqMassFlowRate) x *= 1e-300;
  const Answer<TodRatingCells> base = tod_answer(c);
  ASSERT_EQ(base.lines.size(), kStages);
  for (const std::int64_t p : {1, 3}) {
    SCOPED_TRACE(p);
    const Answer<TodRatingCells> twin = tod_answer(c, p);
    std::vector<std::string> lines = base.lines;
    for (std::size_t s = 1; s <= kStages; ++s) {
      ASSERT_LT(base.c.StageDPRes[s - 1], RMISS);
      EXPECT_EQ(twin.c.StageDPRes[s - 1], RMISS);
      lines.push_back(stage_line(kRating, s, "RATED, StageDPRes DERIVATIVE NOT FINITE"));
    }
    EXPECT_EQ(twin.lines, lines);
  }
}

// ---- a stage's account ------------------------------------------------------------------------------

// A type-10 sieve deck, its layout left to the defaults, rated without a weir height: one line of
// the call names the weir height and explains what is formed from it, at every stage. An input
// that leaves other results missing too has a line at every stage that lost one, whatever stage
// the weir height's line names (each of these once left stage 2's dry drop, fraction of flood or
// capacity ratio at 1e35 with no line naming stage 2).
TodRatingCells deck_without_weir_height() {
  TodRatingCells c = TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, false);
  c.TODTRAYINT[ti::kDeckSubCode] = 0;
  c.TODTRAYINT[ti::kDeckRated] = 1;
  c.WeirHeight[0] = RMISS;
  return c;
}
const struct {
  const char* what;
  void (*change)(TodRatingCells&);
} kAccountRows[] = {
    {"tray spacing 1e-300", [](TodRatingCells& c) { c.TraySpacing[0] = 1e-300; }},
    {"hole diameter 0", [](TodRatingCells& c) { c.HoleDiameter[0] = 0.0; }},
    {"hole diameter -0", [](TodRatingCells& c) { c.HoleDiameter[0] = -0.0; }},
    {"hole diameter 1e-300", [](TodRatingCells& c) { c.HoleDiameter[0] = 1e-300; }},
    {"load factor 0", [](TodRatingCells& c) { c.TrayReal4[0] = 0.0; }},
    {"system factor 0", [](TodRatingCells& c) { c.SystemFoamingFactor[0] = 0.0; }},
    {"system factor -0", [](TodRatingCells& c) { c.SystemFoamingFactor[0] = -0.0; }},
    {"system factor 1e-300", [](TodRatingCells& c) { c.SystemFoamingFactor[0] = 1e-300; }},
    {"hole area 1e-300", [](TodRatingCells& c) { c.TrayRealInput[tr::kHoleAreaPercent] = 1e-300; }},
    {"active fraction 1e-300", [](TodRatingCells& c) { c.TrayRealInput[tr::kDeckActiveFraction] = 1e-300; }},
    {"weir length 1e-300", [](TodRatingCells& c) { c.TrayRealInput[tr::kDeckWeirLength] = 1e-300; }},
};

TEST(TodSectionExplainedResults, EveryStageThatLostAResultHasItsLine) {
  // (a word of the section's tray, lacking at every stage alike: a line of the call)
  const std::string weir_line = TrayHistory::padded(kRating + ": WeirHeightPass1 MISSING");
  for (const std::int64_t p : {0, 1, 3}) {
    SCOPED_TRACE(p == 0 ? "TOD_TRAYRT" : "G_TOD_TRAYRT at " + std::to_string(p));
    const Answer<TodRatingCells> ordinary = tod_answer(deck_without_weir_height(), p);
    ASSERT_EQ(ordinary.lines, std::vector<std::string>{weir_line});
    ASSERT_LT(ordinary.c.StageDryDPRes[1], RMISS);
    for (const auto& row : kAccountRows) {
      SCOPED_TRACE(row.what);
      TodRatingCells c = deck_without_weir_height();
      row.change(c);
      const Answer<TodRatingCells> got = tod_answer(c, p);
      expect_explained(ordinary.c, got);
      ASSERT_FALSE(got.lines.empty());
      EXPECT_EQ(got.lines[0], weir_line);
      if (p > 0) {
        EXPECT_EQ(got.lines, tod_answer(c).lines);  // the twin says what the base says
      }
    }
  }
}

// A stage input missing at every stage is named once, at the first stage: that line explains what
// is formed from it at every stage, not a cause of a stage's own. A stage that loses a result for a
// cause of its own (no liquid, no vapour, a liquid volume beyond the marker) has that cause's line
// (once the missing input's line hid it at every stage: " ... STAGE     2 RATED, NO LIQUID" was
// not written).
TEST(TodSectionExplainedResults, AStagesOwnCauseIsSaidBesideAnInputMissingAtEveryStage) {
  const struct {
    const char* what;
    void (*change)(TodRatingCells&);
    const char* line;  // of every stage, beside the missing input's
  } rows[] = {
      {"no liquid at any stage", [](TodRatingCells& c) { c.LiqMassFlowRate.assign(kStages, 0.0); }, "RATED, NO LIQUID"},
      {"no vapour at any stage", [](TodRatingCells& c) { c.VapMassFlowRate.assign(kStages, 0.0); },
       "RATED, StageRatioRes WITHOUT A VALUE"},
      {"liquid density 1e-300", [](TodRatingCells& c) { c.LiqMassDensity.assign(kStages, 1e-300); },
       "RATED, LiquidVolume WITHOUT A VALUE"},
  };
  // Without the vapour density at any stage, the lines of the rows; without the liquid viscosity,
  // which these results do not read, the lines the section gives with it.
  for (auto input : {&TodRatingCells::VapMassDensity, &TodRatingCells::LiqViscosity}) {
    TodRatingCells without = sieve_section();
    (without.*input).assign(kStages, RMISS);
    for (const std::int64_t p : {0, 1}) {
      const Answer<TodRatingCells> ordinary = tod_answer(without, p);
      ASSERT_EQ(ordinary.lines.size(), 1U);
      for (const auto& row : rows) {
        const bool vapour = input == &TodRatingCells::VapMassDensity;
        SCOPED_TRACE(std::string(row.what) + (vapour ? ", no vapour density" : ", no viscosity"));
        TodRatingCells c = without, with = sieve_section();
        row.change(c);
        row.change(with);
        const Answer<TodRatingCells> got = tod_answer(c, p);
        expect_explained(ordinary.c, got);
        std::vector<std::string> lines = vapour ? every_stage(row.line) : tod_answer(with).lines;
        lines.insert(lines.begin(), ordinary.lines[0]);
        EXPECT_EQ(got.lines, lines);
      }
    }
  }
}

TEST(TodSectionExplainedResults, SizedSectionsSayTheSame) {
  const auto sieve = [] { return TodSizingCells::tray_section(dt::kTodSieve, 1, kStages); };
  const Answer<TodSizingCells> ordinary = tod_answer(sieve());
  ASSERT_TRUE(ordinary.lines.empty());
  const struct {
    const char* what;
    void (*change)(TodSizingCells&);
    const char* line;  // of every stage
  } rows[] = {
      {"holes without a diameter", [](TodSizingCells& c) { c.TODTRAYREAL[tr::kHoleDiameter] = 0.0; },
       "RATED, DryDrop WITHOUT A VALUE"},
      {"drops divided by an efficiency of 1e-306", [](TodSizingCells& c) { c.OverallSectionEfficiency[0] = 1e-306; },
       "RATED, StageDPRes WITHOUT A VALUE"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TodSizingCells c = sieve();
    row.change(c);
    const Answer<TodSizingCells> got = tod_answer(c);
    expect_explained(ordinary.c, got);
    EXPECT_EQ(got.c.StageDPRes, std::vector<double>(kStages, RMISS));
    for (std::size_t s = 1; s <= kStages; ++s) EXPECT_EQ(got.lines.at(s - 1), stage_line(kSizing, s, row.line));
  }
}

// A sizing with no stage of a positive liquid load (an over-design factor so small that every
// load is 0) has no sizing stage: the stage 0 stands, and a line says why nothing was sized.
TEST(TodSectionExplainedResults, NoSizingStageSaysWhy) {
  TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
  c.OverDesignFactor[0] = 4.9e-324;
  const Answer<TodSizingCells> a = tod_answer(c);
  EXPECT_EQ(a.c.SizingStageRes[0], 0);
  EXPECT_EQ(a.c.DiameterRes[0], RMISS);
  EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(kSizing + ": NO STAGE SIZED, NO STAGE WITH A LIQUID LOAD")});
}

// A deck of type 10 with its rating switch (word 30) at 0 is rated for its drops and flood alone:
// without the weir, downcomer and aeration steps its downcomer backup, the backup's fraction of the
// spacing, their maxima, the aeration factor, the weir crest and loads (the sizing's weir length and
// downcomer areas too) are 1e35, as the switch means, and one line for the call says what and why,
// where these once came back without a line. A deck rated by its correlations (1) writes none.
TEST(TodSectionExplainedResults, ADeckRatedWithoutItsWeirAndDowncomerStepsSaysSo) {
  const std::string why = ": WEIR, DOWNCOMER, AERATION WITHOUT A VALUE, DeckRated 0";
  const auto deck = [](std::int64_t sub_code, std::int64_t rated) {
    TodRatingCells c = TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, true);
    c.TODTRAYINT[ti::kDeckSubCode] = sub_code;
    c.TODTRAYINT[ti::kDeckRated] = rated;
    return c;
  };
  const std::vector<double> missing(kStages, RMISS);
  ASSERT_LE((kRating + why).size(), 80U);
  for (const std::int64_t sub_code : {0, 1, 2}) {
    for (const std::int64_t p : {0, 1, 3}) {
      SCOPED_TRACE("sub-code " + std::to_string(sub_code) + " at " + std::to_string(p) + " directions");
      const Answer<TodRatingCells> a = tod_answer(deck(sub_code, 0), p);
      EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(kRating + why)});
      for (const auto* v : {&a.c.DCbackupRes, &a.c.DCBackupTraySpaceRatioRes, &a.c.AerationFactorRes, &a.c.WeirCrestRes})
        EXPECT_EQ(*v, missing);
      for (const double x : {a.c.MaxDCBackupRes[0], a.c.MaxDCBackupTraySpaceRatioRes[0], a.c.MaxLiqLoadRes[0]})
        EXPECT_EQ(x, RMISS);
      EXPECT_LT(a.c.MaxFloodingFactorRes[0], RMISS);
      EXPECT_LT(a.c.SectionDPRes[0], RMISS);
      const Answer<TodRatingCells> rated = tod_answer(deck(sub_code, 1), p);
      EXPECT_EQ(std::count(rated.lines.begin(), rated.lines.end(), TrayHistory::padded(kRating + why)), 0);
    }
    TodSizingCells z = TodSizingCells::tray_section(dt::kTodOtherDeck, 1, kStages);
    z.TODTRAYINT[ti::kDeckSubCode] = sub_code;
    z.TODTRAYINT[ti::kDeckRated] = 0;
    const Answer<TodSizingCells> a = tod_answer(z);
    EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(kSizing + why)});
    for (const auto* v : {&a.c.DCBackupRes, &a.c.AerationFactorRes, &a.c.WeirCrestRes, &a.c.WeirLoadRes})
      EXPECT_EQ(*v, missing);
    EXPECT_EQ(a.c.WeirLengthRes[0], RMISS);
    EXPECT_LT(a.c.DiameterRes[0], RMISS);
  }
}

// A drop or head divided by a section efficiency so small that the quotient passes 1e30 (1e-100:
// drops of 1e102 Pa; 1.1125e-308: a liquid head of 3.6e306 m) is no result a host can read: it is
// missing, and so is the section drop formed from it, each named by a line (the stage's, and the
// section's). Once the drops came back as values beyond the marker, without a line.
TEST(TodSectionExplainedResults, DropsBeyondWhatAResultHoldsAreMissingWithTheirLines) {
  for (const double h : {1e-100, 1.1125e-308}) {
    SCOPED_TRACE(h);
    for (const std::int64_t p : {0, 1}) {
      TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 2, kStages, true);
      c.OverallSectionEfficiency[0] = h;
      const Answer<TodRatingCells> a = tod_answer(c, p);
      std::vector<std::string> lines;
      for (std::size_t s = 1; s <= kStages; ++s) lines.push_back(stage_line(kRating, s, "RATED, StageDPRes WITHOUT A VALUE"));
      lines.push_back(TrayHistory::padded(kRating + ": SectionDPRes WITHOUT A VALUE"));
      EXPECT_EQ(a.lines, lines);
      for (std::size_t i = 0; i < kStages; ++i)
        for (const double x : {a.c.StageDPRes[i], a.c.StageDPBRes[i], a.c.StageDPAverageRes[i], a.c.StageDryDPRes[i],
                               a.c.StageLiqHeadRes[i]})
          EXPECT_EQ(x, RMISS);
      EXPECT_EQ(a.c.SectionDPRes[0], RMISS);
    }
    TodSizingCells z = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
    z.OverallSectionEfficiency[0] = h;
    const Answer<TodSizingCells> b = tod_answer(z);
    EXPECT_EQ(b.c.StageDPRes, std::vector<double>(kStages, RMISS));
    EXPECT_EQ(b.c.SectionDPRes[0], RMISS);
    EXPECT_EQ(b.c.SizingStageDPRes[0], RMISS);
    EXPECT_NE(std::find(b.lines.begin(), b.lines.end(), TrayHistory::padded(kSizing + ": SectionDPRes WITHOUT A VALUE")),
              b.lines.end());
  }
}

// ---- trays no column can have -------------------------------------------------------------------

// Lengths, heights, backups, areas, volumes and velocities of a call: none below 0.
void expect_none_negative(const TodRatingCells& c) {
  for (const auto* v : {&c.DCbackupRes, &c.DCbackupBRes, &c.DCVelocityRes, &c.DCVelocityBRes, &c.StageDPRes,
                        &c.StageDryDPRes, &c.StageLiqHeadRes, &c.WeirCrestRes, &c.StageValueRes, &c.MaxDCBackupRes,
                        &c.MaxDCVelocityRes, &c.SectionDPRes})
    for (const double x : *v) EXPECT_GE(x, 0.0);
}

// The lines of a rating that rates no stage: one for the call ("NO STAGE ..."), else one a stage.
std::vector<std::string> expected_lines(const std::string& line) {
  if (line.starts_with("NO STAGE")) return {TrayHistory::padded(kRating + ": " + line)};
  std::vector<std::string> lines;
  for (std::size_t s = 1; s <= kStages; ++s) lines.push_back(stage_line(kRating, s, line));
  return lines;
}

using kolm::testing::expect_same_words;  // every result word of two calls the same, bit for bit

// Hardware no tray can have (a length, thickness or factor below 0, a downcomer without width or
// clearance) is no value, exactly as a missing word: the tray is rated with what completes it,
// bit for bit as without it, and one line names it; a layout the rating cannot stand on leaves
// every stage unrated, with a line each. (Once such hardware refused the whole call.)
struct HardwareRow {
  const char* what;
  std::int64_t type, passes;
  void (*change)(TodRatingCells&, double);  // the word given the value
  double value;
  const char* line;  // nullptr: rated as it is
};
const HardwareRow kHardwareRows[] = {
    {"weir height below 0", dt::kTodSieve, 1, [](TodRatingCells& c, double x) { c.WeirHeight[0] = x; }, -1.0,
     "WeirHeightPass1 OUT OF RANGE"},
    {"weir height of pass 2 not a number", dt::kTodSieve, 2, [](TodRatingCells& c, double x) { c.WeirHeight[1] = x; },
     kNaN, "WeirHeightPass2 OUT OF RANGE"},
    {"valve thickness below 0", dt::kTodBallast, 1, [](TodRatingCells& c, double x) { c.ValveThickness[0] = x; }, -1.0,
     "ValveThickness OUT OF RANGE"},
    {"wet multiplier below 0", dt::kTodBallast, 1, [](TodRatingCells& c, double x) { c.TrayReal24[0] = x; }, -1.0,
     "WetMultiplier OUT OF RANGE"},
    {"load factor below 0", dt::kTodCaps, 1, [](TodRatingCells& c, double x) { c.TrayReal4[0] = x; }, -1.0,
     "LoadFactor OUT OF RANGE"},
    {"centre downcomer of a width below 0", dt::kTodSieve, 2, [](TodRatingCells& c, double x) { c.TopWidth[1] = x; },
     -1.0, "TopWidthCentre OUT OF RANGE"},
    {"side downcomer without clearance", dt::kTodFloatValve, 1,
     [](TodRatingCells& c, double x) { c.Clearance[0] = x; }, 0.0, "ClearanceSide OUT OF RANGE"},
    {"downcomers wider than the tray, inlet area active", dt::kTodSieve, 1,
     [](TodRatingCells& c, double x) {
       c.TODTRAYINT[ti::kInletAreaActive] = 1;
       c.TopWidth[0] = c.BottomWidth[0] = x;
     },
     0.8, "NOT RATED, NO FLOW PATH BETWEEN DOWNCOMERS"},
    // What a tray can have is rated: no weir, and a width below 0 of a downcomer two passes lack.
    {"weir height 0", dt::kTodSieve, 1, [](TodRatingCells& c, double x) { c.WeirHeight[0] = x; }, 0.0, nullptr},
    {"off-centre width below 0 on two passes", dt::kTodSieve, 2,
     [](TodRatingCells& c, double x) { c.TopWidth[2] = x; }, -1.0, nullptr},
};

TEST(TodSectionExplainedResults, HardwareNoTrayCanHaveIsMissing) {
  for (const HardwareRow& row : kHardwareRows) {
    SCOPED_TRACE(row.what);
    for (const std::int64_t p : {0, 1}) {
      TodRatingCells c = TodRatingCells::tray_section(row.type, row.passes, kStages, true);
      TodRatingCells missing = c;
      row.change(c, row.value);
      row.change(missing, RMISS);
      const Answer<TodRatingCells> a = tod_answer(c, p);
      expect_none_negative(a.c);
      if (row.line == nullptr) {
        EXPECT_TRUE(a.lines.empty());
        EXPECT_LT(a.c.StageDPRes[0], RMISS);
        continue;
      }
      if (std::string(row.line).starts_with("NOT RATED")) {
        EXPECT_EQ(a.lines, expected_lines(row.line));
        for (const auto* v : {&a.c.FloodingFactorRes, &a.c.StageDPRes, &a.c.DCbackupRes, &a.c.DCVelocityRes})
          EXPECT_EQ(*v, std::vector<double>(kStages, RMISS));
        EXPECT_EQ(a.c.MaxFloodingStageRes[0], IMISS);
        EXPECT_EQ(a.c.SectionDPRes[0], RMISS);
        continue;
      }
      EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(kRating + ": " + row.line)});
      const Answer<TodRatingCells> b = tod_answer(missing, p);
      EXPECT_TRUE(b.lines.empty());
      expect_same_words(a.c, b.c);
      EXPECT_LT(a.c.MaxFloodingFactorRes[0], RMISS);
    }
  }
}

// A magnitude below 0 that a call reads is refused: it is no value, taken as a missing one, with
// a line naming it, and nothing is formed from the value given (-0 is +0: the tests of the
// missing inputs hold that). A system factor of -1 once gave a side downcomer velocity of -26.3 %
// of the design velocity, and then refused the whole call, which lost a dry drop of 302.3 Pa and a
// section drop of 3699 Pa neither of which reads it; a tray the default layout completes takes the
// factor of a missing one, 1, a tray rated as given rates each stage without a flooding result.
TodRatingCells rated(std::int64_t type, std::int64_t passes) {
  return TodRatingCells::tray_section(type, passes, kStages, true);
}
TodRatingCells float_valves_two_downcomers() {
  TodRatingCells c = rated(dt::kTodFloatValve, 2);
  c.TODTRAYINT[ti::kLayoutMode] = 1;
  c.TODTRAYINT[ti::kDowncomerCount] = 2;
  for (std::size_t k = 0; k < 5; ++k) c.TrayRealInput[tr::kMultiDcWidth + k] = 0.4 + 0.1 * static_cast<double>(k);
  return c;
}
TodSizingCells sized(std::int64_t type, std::int64_t passes) {
  return TodSizingCells::tray_section(type, passes, kStages);
}

TEST(TodSectionExplainedResults, AMagnitudeBelowZeroIsMissing) {
  const struct {
    const char* what;
    TodRatingCells (*section)();
    void (*change)(TodRatingCells&, double);
    double value;
    const char* line;  // of the call, else (`stage`) of stage 1, as the missing one's lines
    bool stage = false;
  } ratings[] = {
      {"system factor", [] { return rated(dt::kTodSieve, 1); },
       [](TodRatingCells& c, double x) { c.SystemFoamingFactor[0] = x; }, -1.0, "SystemFoamingFactor OUT OF RANGE"},
      {"system factor -0.5", [] { return rated(dt::kTodSieve, 1); },
       [](TodRatingCells& c, double x) { c.SystemFoamingFactor[0] = x; }, -0.5, "SystemFoamingFactor OUT OF RANGE"},
      {"system factor of trays rated as given", float_valves_two_downcomers,
       [](TodRatingCells& c, double x) { c.SystemFoamingFactor[0] = x; }, -1.0,
       "RATED, SystemFoamingFactor OUT OF RANGE", true},
      {"off-centre position", [] { return rated(dt::kTodSieve, 3); },
       [](TodRatingCells& c, double x) { c.TrayReal42[0] = x; }, -0.1, "OffCentrePosition OUT OF RANGE"},
      {"skirt height of caps", [] { return rated(dt::kTodCaps, 2); },
       [](TodRatingCells& c, double x) { c.SkirtHeight[0] = x; }, -0.025, "SkirtHeight OUT OF RANGE"},
      {"valve lift", [] { return rated(dt::kTodFloatValve, 2); }, [](TodRatingCells& c, double x) { c.ValveLift[0] = x; },
       -0.0127, "ValveLegHeight OUT OF RANGE"},
      {"record's largest weir load", [] { return rated(dt::kTodSieve, 1); },
       [](TodRatingCells& c, double x) { c.TrayRealInput[tr::kMaxWeirLoad] = x; }, -1.0, "MaxWeirLoad OUT OF RANGE"},
      {"record's smallest weir load", [] { return rated(dt::kTodBallast, 2); },
       [](TodRatingCells& c, double x) { c.TrayRealInput[tr::kMinWeirLoad] = x; }, -1e-3, "MinWeirLoad OUT OF RANGE"},
      {"record's liquid-load percentage of the system limit", [] { return rated(dt::kTodCaps, 2); },
       [](TodRatingCells& c, double x) { c.TrayRealInput[tr::kSystemLimitLoadPercent] = x; }, -10.0,
       "SystemLimitLoadPercent OUT OF RANGE"},
      {"record's drop to the clearance of two downcomers", float_valves_two_downcomers,
       [](TodRatingCells& c, double x) { c.TrayRealInput[tr::kMultiDcClearanceDrop] = x; }, -0.1,
       "MultiDcClearanceDrop OUT OF RANGE", true},
  };
  for (const auto& row : ratings) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(tod_answer(row.section()).lines.empty());
    for (const std::int64_t p : {0, 1}) {
      TodRatingCells c = row.section(), missing = row.section();
      row.change(c, row.value);
      row.change(missing, RMISS);
      const Answer<TodRatingCells> a = tod_answer(c, p), b = tod_answer(missing, p);
      // (a word whose missing value has a line: that line, "OUT OF RANGE" for "MISSING")
      const std::vector<std::string> lines =
          row.stage ? kolm::testing::refused_lines(b.lines)
                    : std::vector<std::string>{TrayHistory::padded(kRating + ": " + row.line)};
      EXPECT_EQ(a.lines, lines);
      // (a word of the section's tray rated as given lacks at every stage alike: its line names
      // none, where the system factor's names each stage it leaves without a flood)
      if (row.stage) {
        const std::string& named = row.line;
        EXPECT_EQ(lines.front(), named.starts_with("RATED") ? stage_line(kRating, 1, named)
                                                            : TrayHistory::padded(kRating + ": " + named));
      }
      expect_same_words(a.c, b.c);
      expect_none_negative(a.c);
      // (the dry drop reads none of them)
      EXPECT_LT(a.c.StageDryDPRes[0], RMISS);
    }
  }
  const struct {
    const char* what;
    std::int64_t type, passes;
    void (*change)(TodSizingCells&, double);
    double value;
    const char* line;
  } sizings[] = {
      {"system factor", dt::kTodSieve, 1, [](TodSizingCells& c, double x) { c.SystemFoamingFactor[0] = x; }, -1.0,
       "SystemFoamingFactor"},
      {"record's off-centre position", dt::kTodSieve, 3,
       [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kOffCentrePosition] = x; }, -0.1, "OffCentrePosition"},
      {"record's largest weir load", dt::kTodFloatValve, 4,
       [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kMaxWeirLoad] = x; }, -1.0, "MaxWeirLoad"},
  };
  for (const auto& row : sizings) {
    SCOPED_TRACE(row.what);
    TodSizingCells c = sized(row.type, row.passes), missing = c;
    row.change(c, row.value);
    row.change(missing, RMISS);
    const Answer<TodSizingCells> a = tod_answer(c), b = tod_answer(missing);
    EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(kSizing + ": " + row.line + " OUT OF RANGE")});
    EXPECT_LT(a.c.DiameterRes[0], RMISS);
    expect_same_words(a.c, b.c);
  }
  // A position below 0 where no pass reads it is missing without a line: nothing is formed from it.
  TodSizingCells c = sized(dt::kTodSieve, 2), missing = c;
  c.TODTRAYREAL[tr::kOffCentrePosition] = -0.1;
  missing.TODTRAYREAL[tr::kOffCentrePosition] = RMISS;
  const Answer<TodSizingCells> a = tod_answer(c);
  EXPECT_TRUE(a.lines.empty());
  expect_same_words(a.c, tod_answer(missing).c);
}

// A downcomer width that leaves the downcomer no area (narrower than a ten-thousandth of the
// diameter, the rule of the tray entries too) is refused at every pass count and for every
// downcomer, top or bottom, with a line naming it: widths of 1e-300 to 1e-20 m once gave downcomer
// velocities up to 5.4e34 m/s. The rule is monotone in the width: none is refused above one that is
// rated.
TEST(TodSectionExplainedResults, AWidthThatLeavesTheDowncomerNoAreaIsRefused) {
  const char* const kind[] = {"Side", "Centre", "OffCentre"};
  for (std::int64_t passes = 1; passes <= 4; ++passes) {
    for (std::size_t k = 0; k < 3; ++k) {
      const bool present = k == 0 || (k == 1 ? passes == 2 || passes == 4 : passes >= 3);
      if (!present) continue;
      for (const bool top : {true, false}) {
        for (const double width : {1e-300, 1e-20, 3e-16, 0.9999e-4 * 1.5}) {
          SCOPED_TRACE(std::to_string(passes) + " passes, downcomer " + std::to_string(k) + (top ? " top " : " bottom ") +
                       std::to_string(width));
          TodRatingCells c = rated(dt::kTodSieve, passes);
          (top ? c.TopWidth : c.BottomWidth)[k] = width;
          const std::string line = std::string("NOT RATED, ") + (top ? "TopWidth" : "BottomWidth") + kind[k] + " OUT OF RANGE";
          for (const std::int64_t p : {0, 3}) {
            const Answer<TodRatingCells> a = tod_answer(c, p);
            std::vector<std::string> lines;
            for (std::size_t s = 1; s <= kStages; ++s) lines.push_back(stage_line(kRating, s, line));
            EXPECT_EQ(a.lines, lines);
            EXPECT_EQ(a.c.MaxDCVelocityRes[0], RMISS);
          }
        }
      }
    }
  }
  // The sizing's record: nothing sized on such a layout.
  TodSizingCells z = sized(dt::kTodSieve, 2);
  z.TODTRAYREAL[tr::kTopWidth + 1] = 1e-20;
  const Answer<TodSizingCells> a = tod_answer(z);
  EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(kSizing + ": NO STAGE SIZED, TopWidthCentre OUT OF RANGE")});
  // A narrow downcomer that has an area is rated.
  TodRatingCells c = rated(dt::kTodSieve, 4);
  c.TopWidth[1] = c.BottomWidth[1] = 1e-3;
  EXPECT_TRUE(tod_answer(c).lines.empty());
  // Widths from 0 up in every downcomer of 1 to 4 passes, on the column of 1.5 m: refused below
  // 0.15 mm, rated from it up (a width of 0 is no downcomer either: once it was taken as missing
  // and completed, so that a tray was rated at 0 and refused at 1e-300 m).
  std::vector<double> widths = {0.0, 0.9999e-4 * 1.5, 1.0001e-4 * 1.5};
  for (double w = 1e-300; w < 1e-3; w *= 7.3) widths.push_back(w);
  for (std::int64_t passes = 1; passes <= 4; ++passes) {
    for (std::size_t k = 0; k < 3; ++k) {
      if (!(k == 0 || (k == 1 ? passes == 2 || passes == 4 : passes >= 3))) continue;
      for (const bool top : {true, false}) {
        for (const double width : widths) {
          SCOPED_TRACE(std::to_string(passes) + " passes, downcomer " + std::to_string(k) + (top ? " top " : " bottom ") +
                       std::to_string(width));
          TodRatingCells w = rated(dt::kTodSieve, passes);
          (top ? w.TopWidth : w.BottomWidth)[k] = width;
          const Answer<TodRatingCells> a = tod_answer(w);
          EXPECT_EQ(!a.lines.empty(), width < 1e-4 * 1.5);
          EXPECT_EQ(a.c.MaxFloodingFactorRes[0] == RMISS, width < 1e-4 * 1.5);
        }
      }
    }
  }
}

// The sizing takes a length below 0 of its own or of the caller's record as missing: the
// completion at the sizing stage gives it, with one line naming it. (Once nothing was sized.)
TEST(TodSectionExplainedResults, SizingTakesHardwareNoTrayCanHaveAsMissing) {
  const struct {
    const char* what;
    std::int64_t type;
    void (*change)(TodSizingCells&, double);
    const char* line;
  } rows[] = {
      {"weir height below 0", dt::kTodSieve, [](TodSizingCells& c, double x) { c.WeirHeight[0] = x; },
       "WeirHeight OUT OF RANGE"},
      {"centre width below 0 on one pass", dt::kTodSieve,
       [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kTopWidth + 1] = x; }, nullptr},
      {"valve leg height below 0", dt::kTodFloatValve,
       [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kValveLegHeight] = x; }, "ValveLegHeight OUT OF RANGE"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TodSizingCells c = TodSizingCells::tray_section(row.type, 1, kStages), missing = c;
    row.change(c, -0.01);
    row.change(missing, RMISS);
    const Answer<TodSizingCells> a = tod_answer(c), b = tod_answer(missing);
    // (a width of a downcomer one pass does not have is read by no tray: no line)
    EXPECT_EQ(a.lines, row.line == nullptr ? std::vector<std::string>{}
                                           : std::vector<std::string>{TrayHistory::padded(kSizing + ": " + row.line)});
    EXPECT_LT(a.c.DiameterRes[0], RMISS);
    expect_same_words(a.c, b.c);
  }
}

// ---- records in and out ---------------------------------------------------------------------------

// Whatever path a call takes, a word of its records in and out comes back as taken in: 1e35 or
// more as exactly 1e35, -0 as +0, one not a number as 1e35; the rest as given.
TEST(TodSectionExplainedResults, RecordsComeBackAsTakenIn) {
  const auto is = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  // A type-10 deck rated by its deck correlations without its fractions, of a design fraction of
  // flood so small that the diameter sized with it overflows, sizes nothing.
  TodSizingCells z = TodSizingCells::tray_section(dt::kTodOtherDeck, 1, kStages);
  z.TODTRAYINT[ti::kDeckRated] = 1;
  z.DesignFloodFraction[0] = 1e-300;
  for (const std::size_t w : {59, 60, 62, 63}) z.TODTRAYREAL[w] = 1e36;
  z.TODTRAYREAL[tr::kUnread61] = -0.0;
  z.TODTRAYREAL[tr::kUnread68 + 20] = kNaN;
  z.TrayRealResult[3] = std::numeric_limits<double>::infinity();
  const Answer<TodSizingCells> a = tod_answer(z);
  ASSERT_EQ(a.c.DiameterRes[0], RMISS);
  for (const std::size_t w : {59, 60, 62, 63, 88}) EXPECT_TRUE(is(a.c.TODTRAYREAL[w], RMISS)) << w;
  EXPECT_TRUE(is(a.c.TODTRAYREAL[tr::kUnread61], 0.0));
  EXPECT_TRUE(is(a.c.TrayRealResult[3], RMISS));
  EXPECT_EQ(a.c.TODTRAYREAL[tr::kSystemFactor], z.TODTRAYREAL[tr::kSystemFactor]);

  // A sized layout's word formed at or beyond the marker (a picket-fence fraction from one of
  // -1e300) comes back as the marker.
  z = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
  z.TODTRAYREAL[tr::kPicketFence + 1] = -1e300;
  const Answer<TodSizingCells> sized = tod_answer(z);
  ASSERT_LT(sized.c.DiameterRes[0], RMISS);
  EXPECT_TRUE(is(sized.c.TODTRAYREAL[tr::kPicketFence + 1], RMISS));

  // A rating refused for a hole area larger than the active area hands its records back so.
  TodRatingCells c = sieve_section();
  c.SieveHoleAreaActiveAreaRatio[0] = 10.0;
  c.TrayReal42[0] = 1e300;
  c.TrayRealResult[2] = -0.0;
  c.TrayRealResult[4] = kNaN;
  const Answer<TodRatingCells> b = tod_answer(c);
  EXPECT_TRUE(is(b.c.TrayReal42[0], RMISS));
  EXPECT_TRUE(is(b.c.TrayRealResult[2], 0.0));
  EXPECT_TRUE(is(b.c.TrayRealResult[4], RMISS));

  // The highest liquid load's flow at a liquid density of 1e-300 (5e300 m3/s) is no value.
  c = sieve_section();
  c.LiqMassDensity.assign(kStages, 1e-300);
  EXPECT_EQ(tod_answer(c).c.TrayRealResult[0], RMISS);
}

}  // namespace
