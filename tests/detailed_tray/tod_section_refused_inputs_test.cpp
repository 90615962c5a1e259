// Inputs of the detailed model's section entries and operating diagram refused for their value
// are the inputs missing: every word handed back is the missing one's, and the lines are the
// missing one's with "OUT OF RANGE" for "MISSING" (one line for the call where the missing one has
// none). A number of valves below 0, a liquid load below 0 compared for the sizing stage, a limit
// of the design checks below 0. An input that every stage of a run lacks alike is named by the
// run's line, which names every stage it speaks for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "kolm/diagrams.h"
#include "support/diagram_inputs.h"
#include "support/history_capture.h"
#include "support/tod_section_answer.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace tr = dt::tod_real;
namespace ti = dt::tod_int;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

template <class Cells>
using Answer = kolm::testing::TodAnswer<Cells>;

// Every word two calls hand back, bit for bit (the records in and out included), and the rating's
// derivatives.
void expect_same_words(const Answer<TodRatingCells>& a, const Answer<TodRatingCells>& b) {
  kolm::testing::expect_same_words(a.c, b.c);
  kolm::testing::expect_same_derivatives(a.c, b.c);
}
void expect_same_words(const Answer<TodSizingCells>& a, const Answer<TodSizingCells>& b) {
  kolm::testing::expect_same_words(a.c, b.c);
}

std::vector<std::string> padded(const std::vector<std::string>& lines) {
  std::vector<std::string> p;
  for (const std::string& l : lines) p.push_back(TrayHistory::padded(l));
  return p;
}

// ---- a number of valves below 0 ---------------------------------------------------------------

// The lines of a call with a number of valves refused, as the call with it missing gives them: a
// line naming the missing number names it "OUT OF RANGE"; where none does (the number derived from
// the density), one line for the call names it.
std::vector<std::string> count_refused_lines(const std::vector<std::string>& missing, const std::string& title) {
  std::vector<std::string> others;  // (the lines of other inputs stand)
  for (const std::string& l : missing)
    if (l.find("ValveCount") == std::string::npos) others.push_back(l);
  std::vector<std::string> lines = kolm::testing::refused_lines(missing, others);
  if (lines == missing) lines.push_back(TrayHistory::padded(title + ": ValveCount OUT OF RANGE"));
  return lines;
}

// Ballast trays whose number of valves is given (count switch 1): a number of -1 is no number, the
// missing one, which the tray derives from the density as it derives a missing one (the drops of the
// density's count) or, on a tray rated as given without a density, goes without ("ValveCount
// MISSING" at every stage, which the refused one names "OUT OF RANGE"). A number of 0 is a number:
// no valves, no drop. (Once -1 was taken as 0: every drop and backup 1e35.)
TEST(TodSectionRefusedInputs, AValveCountBelowZeroIsTheMissingCount) {
  const auto ballast = [](bool given) {
    TodRatingCells c = TodRatingCells::tray_section(dt::kTodBallast, 2, 3, true);
    c.TODTRAYINT[ti::kCountSwitch] = 1;
    if (!given) {  // (two downcomers, rated as given, without a valve density)
      c.TODTRAYINT[ti::kLayoutMode] = 1;
      c.TODTRAYINT[ti::kDowncomerCount] = 2;
      for (std::size_t k = 0; k < 5; ++k) c.TrayRealInput[tr::kMultiDcWidth + k] = 0.4 + 0.1 * static_cast<double>(k);
      c.ValveDensity[0] = RMISS;
    }
    return c;
  };
  for (const bool density : {true, false}) {
    SCOPED_TRACE(density ? "density given" : "rated as given, no density");
    for (const std::int64_t p : {0, 1, 3}) {
      SCOPED_TRACE(p);
      TodRatingCells c = ballast(density);
      c.TODTRAYINT[ti::kValveCount] = IMISS;
      const Answer<TodRatingCells> missing = kolm::testing::tod_answer(c, p);
      c.TODTRAYINT[ti::kValveCount] = -1;
      const Answer<TodRatingCells> refused = kolm::testing::tod_answer(c, p);
      expect_same_words(refused, missing);
      EXPECT_EQ(refused.lines, count_refused_lines(missing.lines, " DETAILED TRAY RATING"));
      EXPECT_EQ(refused.c.SectionDPRes[0] < RMISS, density);
    }
  }
  TodSizingCells z = TodSizingCells::tray_section(dt::kTodBallast, 2, 3);
  z.TODTRAYINT[ti::kCountSwitch] = 1;
  z.TODTRAYINT[ti::kValveCount] = IMISS;
  const Answer<TodSizingCells> missing = kolm::testing::tod_answer(z);
  z.TODTRAYINT[ti::kValveCount] = -1;
  const Answer<TodSizingCells> refused = kolm::testing::tod_answer(z);
  expect_same_words(refused, missing);
  EXPECT_EQ(refused.lines, count_refused_lines(missing.lines, " DETAILED TRAY SIZING"));
  EXPECT_LT(refused.c.SectionDPRes[0], RMISS);
  // (no valves: no drop, at every stage)
  TodRatingCells none = ballast(true);
  none.TODTRAYINT[ti::kValveCount] = 0;
  const Answer<TodRatingCells> a = kolm::testing::tod_answer(none);
  EXPECT_EQ(a.c.SectionDPRes[0], RMISS);
  EXPECT_EQ(a.lines.size(), 3U);
}

// ---- the sizing stage's load -----------------------------------------------------------------

// The sizing stage is the first of the largest loads, a missing one compared as the marker, above
// every load; one refused for its value (below 0, -inf, not a number) is the missing one, in the
// comparison too: at every stage it sizes the section as the missing loads do (once -1 sized
// nothing, " NO STAGE WITH A LIQUID LOAD"), at one stage it makes that stage the sizing stage
// (once it was compared as given, below every load).
TEST(TodSectionRefusedInputs, ALoadRefusedForItsValueIsComparedAsTheMissingOne) {
  const struct {
    const char* what;
    std::size_t stages;
    std::vector<std::size_t> at;  // the stages given the value (from 0)
    double diameter;
  } cases[] = {
      {"caps, every stage", 3, {0, 1, 2}, RMISS},
      {"caps, stage 1 of 5, diameter given", 5, {0}, 1.5},
      {"caps, stage 3 of 5", 5, {2}, RMISS},
  };
  for (const auto& k : cases) {
    const auto make = [&k](double q) {
      TodSizingCells c = TodSizingCells::tray_section(dt::kTodCaps, 1, k.stages);
      c.TODTRAYREAL[tr::kDiameter] = k.diameter;
      for (const std::size_t s : k.at) c.LiqVolFlowRate[s] = q;
      return c;
    };
    const Answer<TodSizingCells> missing = kolm::testing::tod_answer(make(RMISS));
    ASSERT_LT(missing.c.DiameterRes[0], RMISS);
    for (const double q : {-1.0, -kInf, kNaN, -1e-300}) {
      SCOPED_TRACE(std::string(k.what) + " at " + std::to_string(q));
      const Answer<TodSizingCells> refused = kolm::testing::tod_answer(make(q));
      EXPECT_EQ(refused.c.SizingStageRes, missing.c.SizingStageRes);
      expect_same_words(refused, missing);
      EXPECT_EQ(refused.lines, kolm::testing::refused_lines(missing.lines));
    }
  }
  // (the section of three cap trays: sized at 1.152 m with the loads missing at every stage)
  EXPECT_NEAR(kolm::testing::tod_answer([] {
                TodSizingCells c = TodSizingCells::tray_section(dt::kTodCaps, 1, 3);
                c.LiqVolFlowRate.assign(3, -1.0);
                return c;
              }()).c.DiameterRes[0],
              1.15225, 5e-5);
}

// ---- the lines of an input a run of stages lacks ---------------------------------------------

// A stage input that a run of stages lacks alike, missing or refused for its value, is named by one
// line that names the run (" DETAILED TRAY RATING: STAGES     1 TO     5, LiqMassFlowRate
// MISSING"); a stage alone by its stage line; a run broken by a stage that has the input, or by one
// that lacks it the other way, is two runs. (Once the first stage's line alone named the input,
// and the words the later stages left missing were named by none.)
TEST(TodSectionRefusedInputs, AnInputARunOfStagesLacksIsNamedForEveryStageOfTheRun) {
  const std::string t = " DETAILED TRAY RATING: ";
  const struct {
    std::vector<double> flows;  // liquid mass flow of stages 1 to 5 (0: as given)
    std::vector<std::string> lines;
  } cases[] = {
      {{RMISS, RMISS, RMISS, RMISS, RMISS}, {t + "STAGES     1 TO     5, LiqMassFlowRate MISSING"}},
      {{-1.0, -1.0, -1.0, -1.0, -1.0}, {t + "STAGES     1 TO     5, LiqMassFlowRate OUT OF RANGE"}},
      {{RMISS, RMISS, 0.0, RMISS, RMISS},
       {t + "STAGES     1 TO     2, LiqMassFlowRate MISSING", t + "STAGES     4 TO     5, LiqMassFlowRate MISSING"}},
      {{0.0, RMISS, -1.0, kNaN, 0.0},
       {t + "STAGE     2, LiqMassFlowRate MISSING", t + "STAGES     3 TO     4, LiqMassFlowRate OUT OF RANGE"}},
      {{0.0, 0.0, 0.0, 0.0, RMISS}, {t + "STAGE     5, LiqMassFlowRate MISSING"}},
  };
  for (const auto& k : cases) {
    for (const std::int64_t p : {0, 2}) {
      TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 1, 5, true);
      for (std::size_t s = 0; s < 5; ++s)
        if (k.flows[s] != 0.0) c.LiqMassFlowRate[s] = k.flows[s];
      const Answer<TodRatingCells> a = kolm::testing::tod_answer(c, p);
      EXPECT_EQ(a.lines, padded(k.lines)) << k.lines.front();
      for (std::size_t s = 0; s < 5; ++s) EXPECT_EQ(a.c.FloodingFactorRes[s] == RMISS, k.flows[s] != 0.0) << s;
    }
  }
  // The sizing names its stages' inputs alike, its liquid volumetric flow among them.
  TodSizingCells z = TodSizingCells::tray_section(dt::kTodSieve, 1, 3);
  z.LiqVolFlowRate.assign(3, RMISS);
  EXPECT_EQ(kolm::testing::tod_answer(z).lines,
            padded({" DETAILED TRAY SIZING: STAGES     1 TO     3, LiqVolFlowRate MISSING"}));
}

// ---- the limits of the design checks ----------------------------------------------------------

// The allowed drop, flood and backup (real words 26, 35 and 36) are magnitudes: the sizing hands
// its record back with a missing one completed (2500 Pa, 100 %, 100 %), and one below 0 or not a
// number is the missing one, completed alike, with its line (once -1 came back -1 and a value not a
// number 1e35). The operating diagram draws without the limit where it is missing, and alike where
// it is refused, with its line (once -1 drew no diagram).
TEST(TodSectionRefusedInputs, TheLimitsOfTheDesignChecksAreMagnitudes) {
  const struct {
    std::size_t word;
    const char* name;
    double completed;
  } limits[] = {{tr::kAllowedDrop, "AllowedDrop", 2500.0},
                {tr::kAllowedFlood, "AllowedFlood", 100.0},
                {tr::kAllowedBackup, "AllowedBackup", 100.0}};
  for (const auto& l : limits) {
    SCOPED_TRACE(l.name);
    TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 1, 3);
    c.TODTRAYREAL[l.word] = RMISS;
    const Answer<TodSizingCells> missing = kolm::testing::tod_answer(c);
    EXPECT_EQ(missing.c.TODTRAYREAL[l.word], l.completed);
    EXPECT_TRUE(missing.lines.empty());
    for (const double x : {-1.0, kNaN, -kInf}) {
      c.TODTRAYREAL[l.word] = x;
      const Answer<TodSizingCells> refused = kolm::testing::tod_answer(c);
      expect_same_words(refused, missing);
      EXPECT_EQ(refused.lines, padded({std::string(" DETAILED TRAY SIZING: ") + l.name + " OUT OF RANGE"}));
    }
    // (the rating reads them into no result: nothing to name)
    TodRatingCells r = TodRatingCells::tray_section(dt::kTodSieve, 1, 3, true);
    r.TrayRealInput[l.word] = -1.0;
    EXPECT_TRUE(kolm::testing::tod_answer(r).lines.empty());
  }
}

// The diagram's blocks after an update, each word's bits, and the refusal lines it wrote.
struct DiagramAnswer {
  std::vector<std::uint64_t> bits;
  std::vector<std::string> lines;
};
DiagramAnswer diagram_of(const kolm::testing::SieveDiagramTray& t) {
  DiagramAnswer d;
  kolm::testing::HistoryCapture capture;
  CTODMasterObj* m = KOLM_CreateTODMasterObj();
  KOLM_CreateTrayFromTODMasterObj(m);
  t.update(m, 0);
  double* c[22];
  std::int64_t *codes = nullptr, *flags = nullptr, count = 0;
  double *point = nullptr, *results = nullptr;
  if (KOLM_GetTrayInfoForTODMasterObj(m, 0, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9],
                                      &c[10], &c[11], &c[12], &c[13], &c[14], &c[15], &c[16], &c[17], &c[18], &c[19],
                                      &c[20], &c[21], &codes, &point, &count, &results, &flags)) {
    const auto add = [&d](const void* x, std::size_t n) {
      const auto* w = static_cast<const std::uint64_t*>(x);
      d.bits.insert(d.bits.end(), w, w + n);
    };
    for (int k = 0; k < 16; ++k) add(c[k], 1001);
    for (int k = 16; k < 22; ++k) add(c[k], 2);
    add(codes, 1001);
    add(flags, 100);
    add(point, 2);
    add(results, 125);
    d.bits.push_back(static_cast<std::uint64_t>(count));
  }
  KOLM_DestroyTODMasterObj(m);
  for (const auto& l : capture.lines()) d.lines.push_back(l.text);
  return d;
}

TEST(TodSectionRefusedInputs, TheDiagramTakesARefusedLimitOrCountAsTheMissingOne) {
  const std::string entry = " KOLM_UpdateTrayForTODMasterObj: ";
  for (const bool ballast : {false, true}) {
    SCOPED_TRACE(ballast ? "Ballast" : "sieve");
    const kolm::testing::SieveDiagramTray tray =
        ballast ? kolm::testing::BallastDiagramTray() : kolm::testing::SieveDiagramTray();
    for (const auto& [word, name] : {std::pair<std::size_t, const char*>{tr::kAllowedDrop, "AllowedDrop"},
                                     {tr::kAllowedFlood, "AllowedFlood"},
                                     {tr::kAllowedBackup, "AllowedBackup"}}) {
      SCOPED_TRACE(name);
      kolm::testing::SieveDiagramTray t = tray;
      t.reals[word] = RMISS;
      const DiagramAnswer missing = diagram_of(t);
      EXPECT_TRUE(missing.lines.empty());
      t.reals[word] = -1.0;
      const DiagramAnswer refused = diagram_of(t);
      EXPECT_EQ(refused.bits, missing.bits);
      EXPECT_EQ(refused.lines, padded({entry + name + " OUT OF RANGE"}));
    }
    if (!ballast) continue;
    // (a number of valves below 0: the missing one, derived from the density)
    kolm::testing::SieveDiagramTray t = tray;
    t.integers[ti::kValveCount] = static_cast<int>(IMISS);
    const DiagramAnswer missing = diagram_of(t);
    t.integers[ti::kValveCount] = -1;
    const DiagramAnswer refused = diagram_of(t);
    EXPECT_EQ(refused.bits, missing.bits);
    EXPECT_EQ(refused.lines, padded({entry + "ValveCount OUT OF RANGE"}));
  }
}

}  // namespace
