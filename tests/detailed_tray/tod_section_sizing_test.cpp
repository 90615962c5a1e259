// Tray-section sizing with the detailed tray model over a scripted per-tray step: the sizing
// stage, one pass or the repeat with both records set back, the exchange array and maxima by
// pass count, the values of the sizing stage, missing tray values, the gauge codes, the mended
// faults; over the library's step: the twin instantiation's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "channel/entry_arguments.h"
#include "detailed_tray/tod_section_sizing.h"
#include "numeric/twin_entry.h"
#include "support/tod_sizing_cells.h"
#include "support/twin_check.h"
#include "trays/tray_history.h"

namespace dt = kolm::detailed_tray;
namespace kn = kolm::numeric;
namespace ti = kolm::detailed_tray::tod_int;
namespace tr = kolm::detailed_tray::tod_real;
namespace to = kolm::detailed_tray::tod_out;
using kn::Dual;
using kn::IMISS;
using kn::RMISS;
using kolm::testing::TodSizingCells;

namespace {

// ---- scripted per-tray step -----------------------------------------------------------------
//
// The stage is told by its liquid mass flow (the tests give stage s the flow s). The completion
// sizes a missing diameter as 1 + 0.1 x stage and missing top widths, takes the script's passes
// when they are missing and marks real words 59 and 61; the rating step writes output word w as
// 1000 x stage + w except where the script sets a word.

struct Script {
  std::vector<double> flood;            // percent of flood by stage (index s)
  std::int64_t passes = 2;              // passes the completion gives when they are missing
  std::vector<std::vector<std::pair<std::size_t, double>>> words;  // further output words by stage
  // What the step saw.
  std::vector<double> completed_at;     // stage of each completion
  std::vector<std::vector<double>> completion_real;
  std::vector<std::vector<std::int64_t>> completion_int;
  std::vector<double> design_fraction;
  std::vector<std::vector<std::int64_t>> rated_int;
  int rated = 0;
};
Script g_script;

double stage_of(const dt::TodView<double>& t) { return t.value(tr::kLiquidMass); }
double mark(double stage, std::size_t w) { return 1000.0 * stage + static_cast<double>(w); }

void scripted_complete(std::int64_t* in, const dt::TodView<double>& t, kolm::channel::ENGCTL&, double floodfrac) {
  g_script.completed_at.push_back(stage_of(t));
  g_script.completion_real.emplace_back(t.values(), t.values() + dt::kTodRealWords);
  g_script.completion_int.emplace_back(in, in + dt::kTodIntWords);
  g_script.design_fraction.push_back(floodfrac);
  if (t.value(tr::kDiameter) >= RMISS) t.set(tr::kDiameter, 1.0 + 0.1 * stage_of(t));
  for (std::size_t k = 0; k < 3; ++k)
    if (t.value(tr::kTopWidth + k) >= RMISS) t.set(tr::kTopWidth + k, 0.1 + 0.01 * static_cast<double>(k));
  if (in[ti::kPasses] >= IMISS) in[ti::kPasses] = g_script.passes;
  in[ti::kFloodMethod] = 6;
  t.set(59, 5959.0);
  t.set(61, 61.5 + static_cast<double>(g_script.completed_at.size()));
}

std::int64_t scripted_rate(std::int64_t* in, const dt::TodView<double>& t, const dt::TodView<double>& out,
                           std::int64_t*, kolm::channel::ENGCTL&) {
  ++g_script.rated;
  g_script.rated_int.emplace_back(in, in + dt::kTodIntWords);
  const double s = stage_of(t);
  for (std::size_t w = 0; w < dt::kTodOutWords; ++w) out.set(w, mark(s, w));
  const auto i = static_cast<std::size_t>(s);
  out.set(to::kFloodPercent, i < g_script.flood.size() ? g_script.flood[i] : 50.0);
  out.set(to::kDiameter, t.value(tr::kDiameter));
  out.set(to::kTotalDrop, 0.05 + 0.001 * s);
  const double areas[] = {0.1, 0.08, 0.06, 0.05, 0.04, 0.03};
  for (std::size_t k = 0; k < 6; ++k) out.set(to::kDowncomerArea + k, areas[k]);
  out.set(to::kActiveArea, 1.2);
  if (i < g_script.words.size())
    for (const auto& [w, v] : g_script.words[i]) out.set(w, v);
  return in[ti::kFloodMethod];
}

const dt::TodSizingSteps<double> kScripted{scripted_complete, scripted_rate};

// n stages whose liquid mass flow is the stage number; loads and flood percents by stage.
TodSizingCells scripted_section(const std::vector<double>& loads, const std::vector<double>& flood,
                                std::int64_t passes = 2) {
  const std::size_t n = loads.size();
  TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, passes, n);
  for (std::size_t i = 0; i < n; ++i) {
    c.LiqMassFlowRate[i] = static_cast<double>(i + 1);
    c.LiqVolFlowRate[i] = loads[i];
  }
  g_script = Script{};
  g_script.flood.assign(1, 0.0);
  g_script.flood.insert(g_script.flood.end(), flood.begin(), flood.end());
  return c;
}

std::vector<double> stage_values(const std::vector<double>& v, std::size_t n) { return {v.begin(), v.begin() + n}; }

// ---- the sizing stage and the passes ---------------------------------------------------------

TEST(TodSectionSizing, SizingStageIsTheFirstOfTheLargestPositiveLoads) {
  struct Case {
    std::vector<double> loads;
    double factor;
    std::int64_t g;
  };
  const Case cases[] = {
      {{1.0, 3.0, 3.0, 2.0}, 1.0, 2},  // a tie: the first
      {{0.5, 1.0, 4.0, 4.0}, 2.0, 3},
      {{0.001, 0.0, 0.0}, 1.0, 1},
      {{0.0, 0.0, 0.0}, 1.0, 0},
      {{-1.0, -2.0}, 1.0, 1},            // refused for their value, missing: compared as the marker
      {{1.0, 2.0}, 0.5, 2},              // the load factor applies
      {{1.0, 2.0}, 0.0, 2},              // one refused for its value is missing: 1
  };
  for (const Case& k : cases) {
    TodSizingCells c = scripted_section(k.loads, std::vector<double>(k.loads.size(), 10.0));
    c.OverDesignFactor[0] = k.factor;
    c.TODTRAYREAL[tr::kDiameter] = 2.0;
    c.drive(kScripted);
    EXPECT_EQ(c.SizingStageRes[0], k.g);
    if (k.g > 0) {
      ASSERT_EQ(g_script.completed_at.size(), 1U);
      EXPECT_EQ(g_script.completed_at[0], static_cast<double>(k.g));  // stage g's traffic
    }
  }
}

TEST(TodSectionSizing, WithoutSizingStageNothingElseIsWritten) {
  // No positive load, or no stage at all: the completion would read before the stage arrays.
  for (const bool reversed : {false, true}) {
    TodSizingCells c = scripted_section({0.0, 0.0, 0.0}, {10.0, 10.0, 10.0});
    if (reversed) {
      c.LiqVolFlowRate.assign(3, 1.0);
      c.StartingStage[0] = 3;
      c.EndingStage[0] = 2;
    }
    const TodSizingCells before = c;
    c.drive(kScripted);
    EXPECT_EQ(c.SizingStageRes[0], 0);
    EXPECT_TRUE(g_script.completed_at.empty());
    EXPECT_EQ(g_script.rated, 0);
    EXPECT_EQ(c.TODTRAYINT, before.TODTRAYINT);
    EXPECT_EQ(c.TODTRAYREAL, before.TODTRAYREAL);
    EXPECT_EQ(c.NumberOfPassesRes, before.NumberOfPassesRes);
    EXPECT_EQ(c.StageDPRes, before.StageDPRes);
    EXPECT_EQ(c.SectionMaximaRes, before.SectionMaximaRes);
    EXPECT_EQ(c.ResultArray, before.ResultArray);
  }
}

TEST(TodSectionSizing, PassesFollowTheDiameterAndTheFloodingProfile) {
  struct Case {
    const char* what;
    bool diameter_given;
    std::vector<double> flood;
    std::vector<double> completions;  // stages of the completions
    std::int64_t g;
  };
  const std::vector<double> loads = {1.0, 4.0, 2.0, 3.0};
  const Case cases[] = {
      {"given diameter, another stage floods more", true, {10, 20, 30, 90}, {2}, 2},
      {"sized diameter, the sizing stage floods most", false, {10, 90, 30, 40}, {2}, 2},
      {"sized diameter, a later stage floods as much", false, {10, 90, 30, 90}, {2}, 2},
      {"sized diameter, an earlier stage floods as much", false, {90, 90, 30, 20}, {2}, 2},
      {"sized diameter, a later stage floods more", false, {10, 20, 30, 90}, {2, 4}, 4},
      {"sized diameter, an earlier stage floods more", false, {95, 20, 30, 90}, {2, 1}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TodSizingCells c = scripted_section(loads, k.flood);
    if (k.diameter_given) c.TODTRAYREAL[tr::kDiameter] = 2.0;
    c.drive(kScripted);
    EXPECT_EQ(g_script.completed_at, k.completions);
    EXPECT_EQ(g_script.rated, 4 * static_cast<int>(k.completions.size()));
    EXPECT_EQ(c.SizingStageRes[0], k.g);
  }
}

TEST(TodSectionSizing, RepeatStartsFromTheCallersRecordsAndLeavesTheSecondPassResults) {
  TodSizingCells c = scripted_section({1.0, 4.0, 2.0}, {10.0, 20.0, 90.0});
  c.TODTRAYINT[ti::kPasses] = IMISS;
  c.TODTRAYREAL[59] = 59.0;
  c.TODTRAYREAL[61] = 61.0;
  c.DesignFloodFraction[0] = 0.7;
  c.drive(kScripted);
  ASSERT_EQ(g_script.completed_at, (std::vector<double>{2.0, 3.0}));
  const auto& second = g_script.completion_real[1];
  // The diameter, the widths and the passes the first pass completed are missing again and are
  // completed anew at the second sizing stage; real words 60 on keep what the first pass left.
  EXPECT_EQ(second[tr::kDiameter], RMISS);
  EXPECT_EQ(second[tr::kTopWidth], RMISS);
  EXPECT_EQ(g_script.completion_int[1][ti::kPasses], IMISS);
  EXPECT_EQ(second[59], 59.0);
  EXPECT_EQ(second[61], 62.5);
  EXPECT_EQ(g_script.design_fraction, (std::vector<double>{0.7, 0.7}));
  // The caller's records hold the second pass's completed layout.
  EXPECT_EQ(c.TODTRAYREAL[tr::kDiameter], 1.0 + 0.1 * 3.0);
  EXPECT_EQ(c.TODTRAYREAL[61], 63.5);
  EXPECT_EQ(c.TODTRAYINT[ti::kPasses], 2);
  EXPECT_EQ(c.SizingStageRes[0], 3);
  const double d = 1.0 + 0.1 * 3.0;
  EXPECT_EQ(c.DiameterRes[0], d);
  EXPECT_EQ(stage_values(c.StageDiameterRes, 3), (std::vector<double>{d, d, d}));
  EXPECT_EQ(c.FlowPathLengthRes[0], mark(3, to::kFlowPathLength));
}

// ---- exchange array and section maxima ------------------------------------------------------

TEST(TodSectionSizing, ExchangeAndMaximaByPassCount) {
  // Quantities 11 to 25: w from the OUT word, m RMISS, u untouched.
  const char* const by_passes[] = {"wwmmmmwmmwuuwmm", "wwwwmmwwmwwuwwm", "wwmmwwwmwwuwwmw", "wwwwwwwwwwwwwww"};
  const std::size_t out_word[26] = {100, 99, 65, 66, 2,  3,  6,  7,  9,   8,   69,  74,  75,
                                    76,  77, 78, 79, 81, 83, 85, 107, 108, 109, 114, 115, 116};
  for (std::int64_t p = 1; p <= 4; ++p) {
    SCOPED_TRACE("passes " + std::to_string(p));
    TodSizingCells c = scripted_section({1.0, 2.0, 1.5}, {10.0, 20.0, 30.0}, p);
    c.TODTRAYREAL[tr::kDiameter] = 2.0;
    g_script.words.resize(4);
    g_script.words[2] = {{to::kDowncomerVelocity + 2, 1e6}, {to::kWeirLoad + 1, 1e6}, {to::kDcVelocityPercent + 1, 1e6}};
    c.drive(kScripted);
    for (std::size_t s = 1; s <= 3; ++s) {
      const double sv = static_cast<double>(s);
      for (std::size_t k = 0; k < 26; ++k) {
        const char rule = k < 11 ? 'w' : by_passes[p - 1][k - 11];
        const std::size_t w = out_word[k];
        const double scripted = w == to::kTotalDrop ? 0.05 + 0.001 * sv
                                : s == 2 && (w == 82 || w == 108) ? 1e6
                                                                  : mark(sv, w);
        const double expected = rule == 'w' ? scripted : rule == 'm' ? RMISS : -7.0;
        EXPECT_EQ(c.exchanged(k, s), expected) << "quantity " << k << " stage " << s;
      }
    }
    // Maxima over the downcomers or passes present: the centre run (words 82, 96, 108) counts
    // with 2 and 4 passes only.
    const bool centre = p == 2 || p == 4, off = p >= 3;
    EXPECT_EQ(c.SectionMaximaRes[0], centre ? 1e6 : mark(3, off ? 84 : 80));
    EXPECT_EQ(c.SectionMaximaRes[1], centre ? 1e6 : mark(3, off ? 97 : 95));
    EXPECT_EQ(c.SectionMaximaRes[2], centre ? 1e6 : mark(3, off ? 109 : 107));
  }
}

// ---- values of the sizing stage and missing tray values -------------------------------------

TEST(TodSectionSizing, SizingStageValuesFollowFromItsTray) {
  for (std::int64_t p = 1; p <= 4; ++p) {
    SCOPED_TRACE("passes " + std::to_string(p));
    TodSizingCells c = scripted_section({1.0, 3.0, 2.0}, {10.0, 20.0, 30.0}, IMISS);
    g_script.passes = p;
    c.TODTRAYREAL[tr::kDiameter] = 2.0;
    c.OverDesignFactor[0] = 1.1;
    c.drive(kScripted);
    const std::size_t g = 1;  // stage 2
    EXPECT_EQ(c.NumberOfPassesRes[0], p);
    EXPECT_EQ(c.FloodingMethodRes[0], 6);
    EXPECT_EQ(c.SectionDPRes[0], c.StageDPRes[0] + c.StageDPRes[1] + c.StageDPRes[2]);
    EXPECT_EQ(c.StageDPRes[g], 9.80665 * c.LiqMassDensity[g] * (0.05 + 0.002) / 0.6);
    EXPECT_EQ(c.SizingStageDPRes[0], c.StageDPRes[g]);
    EXPECT_EQ(c.DiameterRes[0], c.StageDiameterRes[g]);
    EXPECT_EQ(c.DCAreaPerPassRes[0], c.StageDCAreaPerPassRes[g]);
    EXPECT_EQ(c.ActiveAreaPerPassRes[0], c.StageActiveAreaPerPassRes[g]);
    EXPECT_EQ(c.ActiveAreaPerPassRes[0], 1.2 / static_cast<double>(p));
    const double w = 0.09 + (p % 2 == 0 ? 0.0275 : 0.0) + (p >= 3 ? 0.035 : 0.0);
    EXPECT_DOUBLE_EQ(c.DCAreaPerPassRes[0], w / static_cast<double>(p));
    const double np = static_cast<double>(p);
    EXPECT_EQ(c.DCVelocityRes[0], 3.0 * 1.1 / np / c.DCAreaPerPassRes[0]);
    EXPECT_EQ(c.DCAreaFractionRes[0], c.DCAreaPerPassRes[0] * np / (0.25 * 3.14159265 * 2.0 * 2.0));
    EXPECT_EQ(c.WeirLengthRes[0], mark(2, to::kTotalWeirLength));
    EXPECT_EQ(c.MissingRes39[0], RMISS);
    EXPECT_EQ(c.MissingRes40[0], RMISS);
    const std::vector<double> layout = {0.1 + 0.01 * 0.0, 0.1 + 0.01 * 1.0, 0.1 + 0.01 * 2.0, mark(2, 102), mark(2, 55), mark(2, 57), mark(2, 56),
                                        mark(2, 58)};
    EXPECT_EQ(c.SizingLayoutRes, layout);
  }
}

TEST(TodSectionSizing, MissingTrayValuesStayMissing) {
  TodSizingCells c = scripted_section({1.0, 3.0, 2.0}, {10.0, 20.0, 30.0});
  c.TODTRAYREAL[tr::kDiameter] = 2.0;
  g_script.words.resize(4);
  g_script.words[1] = {{to::kTotalDrop, RMISS}};
  g_script.words[2] = {{to::kDowncomerArea + 1, 2e35}};
  c.drive(kScripted);
  EXPECT_EQ(c.StageDPRes[0], RMISS);
  EXPECT_EQ(c.SectionDPRes[0], c.StageDPRes[1] + c.StageDPRes[2]);
  EXPECT_EQ(c.StageDCAreaPerPassRes[1], RMISS);
  EXPECT_EQ(c.DCAreaPerPassRes[0], RMISS);
  EXPECT_EQ(c.DCVelocityRes[0], RMISS);
  EXPECT_EQ(c.DCAreaFractionRes[0], RMISS);
  EXPECT_LT(c.StageDCAreaPerPassRes[2], 1.0);
  // No stage gives a drop: the section drop over none is missing, not 0.
  for (std::size_t s = 1; s <= 3; ++s) g_script.words[s] = {{to::kTotalDrop, RMISS}};
  c.drive(kScripted);
  EXPECT_EQ(c.SectionDPRes[0], RMISS);
}

// ---- codes and guards ---------------------------------------------------------------------

TEST(TodSectionSizing, GaugeAndCapCodesReachEveryStage) {
  struct Case {
    double deck, valve, cap;
    std::int64_t deck_code, valve_code, cap_code;
  };
  const Case cases[] = {
      {RMISS, RMISS, RMISS, IMISS, IMISS, IMISS},  // missing deck: IMISS here, code 4 in rating
      {2e35, 0.0019, 0.1, IMISS, 4, 2},
      {0.005, 0.0021, 0.127, 4, 5, 2},
      {0.0018796, 0.004, 0.13, 1, 6, 3},
  };
  for (const Case& k : cases) {
    TodSizingCells c = scripted_section({1.0, 2.0}, {10.0, 20.0});
    c.TODTRAYREAL[tr::kDiameter] = 2.0;
    c.DeckThickness[0] = k.deck;
    c.ValveThickness[0] = k.valve;
    c.TODTRAYREAL[tr::kCapDiameter] = k.cap;
    c.drive(kScripted);
    ASSERT_EQ(g_script.rated_int.size(), 2U);
    for (const auto& in : g_script.rated_int) {
      EXPECT_EQ(in[ti::kDeckThicknessCode], k.deck_code) << k.deck;
      EXPECT_EQ(in[ti::kValveThicknessCode], k.valve_code) << k.valve;
      EXPECT_EQ(in[ti::kCapSize], k.cap_code) << k.cap;
      EXPECT_EQ(in[ti::kRatingMark], 1);
      EXPECT_EQ(in[ti::kDiagramSwitch], 0);
    }
  }
}

TEST(TodSectionSizing, PassCountOutsideOneToFourOrStagesBelowOneSizeNothing) {
  struct Case {
    std::int64_t passes, first;
  };
  for (const Case k : {Case{0, 1}, Case{5, 1}, Case{-3, 1}, Case{2, 0}}) {
    TodSizingCells c = scripted_section({1.0, 2.0}, {10.0, 20.0}, k.passes);
    c.StartingStage[0] = k.first;
    c.SizingStageRes[0] = 77;
    const TodSizingCells before = c;
    kolm::testing::TrayHistory history;
    c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    c.drive(kScripted);
    EXPECT_EQ(c.SizingStageRes[0], 0);
    EXPECT_TRUE(g_script.completed_at.empty());
    ASSERT_EQ(history.lines().size(), 1U);
    EXPECT_NE(history.lines()[0].find("NO STAGE SIZED"), std::string::npos) << history.lines()[0];
    EXPECT_EQ(c.TODTRAYREAL, before.TODTRAYREAL);
    EXPECT_EQ(c.DiameterRes, before.DiameterRes);
  }
}

// A range without a stage (a first stage missing, 99999999, or after the last) sizes nothing:
// the diameter is missing and one line says why (it was missing without a line).
TEST(TodSectionSizing, ARangeWithoutAStageSizesNothingWithItsLine) {
  for (const std::int64_t first : {std::int64_t{99999999}, std::int64_t{3}}) {
    SCOPED_TRACE(first);
    TodSizingCells c = scripted_section({1.0, 2.0}, {10.0, 20.0});
    c.StartingStage[0] = first;
    kolm::testing::TrayHistory history;
    c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    c.drive(kScripted);
    EXPECT_EQ(c.DiameterRes[0], RMISS);
    EXPECT_EQ(c.SizingStageRes[0], 0);
    EXPECT_TRUE(g_script.completed_at.empty());
    ASSERT_EQ(history.lines().size(), 1U);
    EXPECT_EQ(history.lines()[0], kolm::testing::TrayHistory::padded(
                                      std::string(" DETAILED TRAY SIZING: NO STAGE SIZED, StartingStage ") +
                                      (first == 99999999 ? "MISSING" : "ABOVE EndingStage")));
  }
}

TEST(TodSectionSizing, CopyInCallModeOneCreatesNothing) {
  TodSizingCells c = scripted_section({1.0, 2.0}, {10.0, 20.0});
  c.ctl().CALLMODE = 1;
  c.ctl().DIAGOBJ = 0;
  c.ctl().RESOBJ = 0;
  c.drive(kScripted);
  EXPECT_EQ(c.ctl().DIAGOBJ, 0);
  EXPECT_EQ(c.ctl().RESOBJ, 0);
  EXPECT_EQ(c.SizingStageRes[0], 2);
}

// ---- the library's step ---------------------------------------------------------------------

#define KOLM_TEST_TODSZ_DUAL_CELL_I(v) v.data()
#define KOLM_TEST_TODSZ_DUAL_CELL_C(v) v.data()
#define KOLM_TEST_TODSZ_DUAL_CELL_W(v) static_cast<void*>(v.data())
#define KOLM_TEST_TODSZ_DUAL_CELL_R(v) kolm::trays::RealCells<Dual>{v.data()}
#define KOLM_TEST_TODSZ_DUAL_FILL(sep, pos, name, kind, elements, dir, ...) \
  a.name = KOLM_TEST_TODSZ_DUAL_CELL_##kind(c.name);

// Every cell the same, reals bit for bit (the control record is not compared).
template <class T>
bool same_cells(const std::vector<T>& x, const std::vector<T>& y) {
  if constexpr (std::is_same_v<T, double>) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (std::bit_cast<std::uint64_t>(x[i]) != std::bit_cast<std::uint64_t>(y[i])) return false;
    return true;
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return x == y;
  } else {
    return true;
  }
}

// The sizing over R at a given layout: the stage traffic in, per-stage and sizing-stage results
// out; for Dual the traffic's derivatives enter through derivative arrays as a twin's caller
// hands them over, and the results' come back through theirs.
template <class R>
std::vector<R> sized_results(const std::vector<R>& x) {
  constexpr std::size_t n = 3;
  TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 1, n);
  const auto t = kolm::testing::tray_of(dt::kTodSieve, 1);
  std::copy(t.real.begin(), t.real.end(), c.TODTRAYREAL.begin());  // the layout given
  std::vector<double>* outs[] = {&c.StageDPRes, &c.FloodPercentRes, &c.DCBackupRes, &c.WeirCrestRes,
                                 &c.DCVelocityRes, &c.DCAreaPerPassRes};
  std::vector<R> y;
  if constexpr (std::is_same_v<R, double>) {
    for (std::size_t i = 0; i < n; ++i) {
      c.LiqMassFlowRate[i] = x[i];
      c.VapMassFlowRate[i] = x[n + i];
    }
    c.copy();
    for (std::size_t k = 0; k < 6; ++k) y.insert(y.end(), outs[k]->begin(), outs[k]->begin() + (k < 4 ? n : 1));
  } else {
    const int p = kn::active_directions();
    const std::int64_t ldg = std::max(p, 1);
    const auto col = [&](std::vector<double>& g, std::size_t i) { return g.data() + i * static_cast<std::size_t>(ldg); };
    const kn::TwinCall call(p);
    std::vector<std::vector<double>> g(8, std::vector<double>(static_cast<std::size_t>(ldg) * n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
      c.LiqMassFlowRate[i] = x[i].v;
      c.VapMassFlowRate[i] = x[n + i].v;
      for (int k = 0; k < p; ++k) {
        col(g[6], i)[k] = x[i].d[k];
        col(g[7], i)[k] = x[n + i].d[k];
      }
    }
    dt::TodSizingArgs<Dual> a;
    KOLM_TODSZ_ARGS(KOLM_TEST_TODSZ_DUAL_FILL)
    a.LiqMassFlowRate = {c.LiqMassFlowRate.data(), g[6].data(), &ldg, &call};
    a.VapMassFlowRate = {c.VapMassFlowRate.data(), g[7].data(), &ldg, &call};
    kolm::trays::RealCells<Dual>* cells[] = {&a.StageDPRes, &a.FloodPercentRes, &a.DCBackupRes, &a.WeirCrestRes,
                                            &a.DCVelocityRes, &a.DCAreaPerPassRes};
    for (std::size_t k = 0; k < 6; ++k) *cells[k] = {outs[k]->data(), g[k].data(), &ldg, &call};
    dt::TODSZCOPY<Dual>(a);
    for (std::size_t k = 0; k < 6; ++k)
      for (std::size_t i = 0; i < (k < 4 ? n : 1); ++i) y.push_back(call.load((*outs[k])[i], col(g[k], i)));
  }
  return y;
}

TEST(TodSectionSizing, TwinInstantiationCarriesTheTrafficsDerivatives) {
  kolm::testing::expect_twin_matches([](const auto& in) { return sized_results(in); },
                                     {{5.0, 5.2, 5.4, 4.0, 4.1, 4.2}, {4.0, 6.0, 5.0, 3.5, 4.5, 3.9}});
}

TEST(TodSectionSizing, TwinInstantiationGivesTheBaseValues) {
  for (const std::int64_t type : {dt::kTodSieve, dt::kTodBallast, dt::kTodFloatValve}) {
    TodSizingCells base = TodSizingCells::tray_section(type, IMISS, 5);
    TodSizingCells c = base;
    base.copy();
    dt::TodSizingArgs<Dual> a;
    KOLM_TODSZ_ARGS(KOLM_TEST_TODSZ_DUAL_FILL)
    dt::TODSZCOPY<Dual>(a);
    ASSERT_GT(base.SizingStageRes[0], 0);
    EXPECT_LT(base.DiameterRes[0], RMISS);
#define KOLM_TEST_TODSZ_SAME(sep, pos, name, kind, elements, dir, ...) EXPECT_TRUE(same_cells(base.name, c.name)) << #name;
    KOLM_TODSZ_ARGS(KOLM_TEST_TODSZ_SAME)
#undef KOLM_TEST_TODSZ_SAME
  }
}

}  // namespace
