// The detailed-model section driver over a scripted per-tray step: the step writes a result record
// chosen by the test, so the driver's codes, pass values, maxima and exchange array are checked
// against known tray results.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <cstdint>
#include <string>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_section_rating.h"
#include "numeric/real.h"
#include "support/tod_rating_cells.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace o = kolm::detailed_tray::tod_out;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using Out = std::array<double, dt::kTodOutWords>;

// A rated tray whose every word is usable and tells its word: 1 + w / 1000.
Out plain_tray() {
  Out out{};
  for (std::size_t w = 0; w < out.size(); ++w) out[w] = 1.0 + static_cast<double>(w) / 1000.0;
  return out;
}

// The per-tray step of the tests: call c gets record outs[c] (the last one beyond), and the
// integer and real parts it saw are kept; it sets the flooding method to `method[c]` when given.
struct Script {
  std::vector<Out> outs{plain_tray()};
  std::vector<std::int64_t> method;
  std::vector<std::array<std::int64_t, dt::kTodIntWords>> seen_int;
  std::vector<std::array<double, dt::kTodRealWords>> seen_real;
  std::size_t calls = 0;
};
Script g_script;

std::int64_t scripted_step(std::int64_t* ti, const dt::TodView<double>& tr, const dt::TodView<double>& out,
                           std::int64_t*, kolm::channel::ENGCTL&) {
  auto& s = g_script;
  std::array<std::int64_t, dt::kTodIntWords> in{};
  std::array<double, dt::kTodRealWords> real{};
  for (std::size_t w = 0; w < in.size(); ++w) in[w] = ti[w];
  for (std::size_t w = 0; w < real.size(); ++w) real[w] = tr.value(w);
  s.seen_int.push_back(in);
  s.seen_real.push_back(real);
  const Out& o = s.outs[s.calls < s.outs.size() ? s.calls : s.outs.size() - 1];
  for (std::size_t w = 0; w < o.size(); ++w) out.set(w, o[w]);
  if (s.calls < s.method.size()) ti[dt::tod_int::kFloodMethod] = s.method[s.calls];
  ++s.calls;
  return 0;
}

void script(std::vector<Out> outs, std::vector<std::int64_t> method = {}) {
  g_script = Script{};
  g_script.outs = std::move(outs);
  g_script.method = std::move(method);
}

TEST(TodSectionDriver, GaugeCodesAndCapClasses) {
  struct Case {
    double valve, deck, cap;
    std::int64_t valve_code, deck_code, cap_class;
  };
  const Case cases[] = {
      {0.0019, 0.005, 0.1, 4, 4, 2},      // within 1e-4 of 0.0018796; deck beyond the table
      {0.0021, RMISS, 0.127, 5, 4, 2},    // bracket rule; a missing deck is code 4
      {0.004, 0.0034, 0.13, 6, 3, 3},     // beyond the table; deck within 1e-4 of 0.0034036
      {RMISS, 0.001, RMISS, IMISS, 1, IMISS},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.valve) + " " + std::to_string(k.deck) + " " + std::to_string(k.cap));
    script({plain_tray()});
    TodRatingCells c = TodRatingCells::section(2);
    c.ValveThickness[0] = k.valve;
    c.DeckThickness[0] = k.deck;
    c.CapDiameter[0] = k.cap;
    c.drive(scripted_step);
    ASSERT_EQ(g_script.calls, 2u);
    for (const auto& in : g_script.seen_int) {
      EXPECT_EQ(in[dt::tod_int::kValveThicknessCode], k.valve_code);
      EXPECT_EQ(in[dt::tod_int::kDeckThicknessCode], k.deck_code);
      EXPECT_EQ(in[dt::tod_int::kCapSize], k.cap_class);
    }
  }
}

// Pass 2 of stage 7 is -7; pass 4 of stage 7 in a column of 40 is -47; ties keep the first pass
// and stage.
TEST(TodSectionDriver, LocationCodesAndTies) {
  {
    std::vector<Out> outs(8, plain_tray());
    outs[6][o::kDowncomerVelocity + 2] = 5.0;  // pass 2 of two: centre top velocity
    script(outs);
    TodRatingCells c = TodRatingCells::section(8);
    c.NumberOfPasses[0] = 2;
    c.drive(scripted_step);
    EXPECT_EQ(c.MaxDCVelocityStageRes[0], -7);
    EXPECT_EQ(c.MaxDCVelocityRes[0], 5.0);
    EXPECT_EQ(c.MaxFloodingStageRes[0], 1);  // every stage and pass floods alike
    EXPECT_EQ(c.MaxDCBackupStageRes[0], 1);
  }
  {
    std::vector<Out> outs(8, plain_tray());
    outs[6][o::kWeirLoad + 2] = 9.0;  // weir load of pass 4 of four
    outs[2][o::kFloodPercent] = 90.0;
    outs[4][o::kFloodPercent] = 90.0;
    script(outs);
    TodRatingCells c = TodRatingCells::section(40);
    c.EndingStage[0] = 8;
    c.NumberOfPasses[0] = 4;
    c.drive(scripted_step);
    EXPECT_EQ(c.MaxLiqLoadStageRes[0], -47);
    EXPECT_EQ(c.MaxLiqLoadRes[0], 9.0);
    EXPECT_EQ(c.MaxFloodingStageRes[0], 3);
    EXPECT_EQ(c.MaxFloodingFactorRes[0], 0.9);
    EXPECT_EQ(c.MaxDCVelocityStageRes[0], 41);  // passes 3 and 4 share the off-centre velocity
  }
}

// Every quantity of the exchange array for one to four passes, the pass-dependent ones RMISS for
// a pass count they do not belong to.
TEST(TodSectionDriver, ExchangeArrayByPassCount) {
  const Out tray = plain_tray();
  for (std::int64_t passes = 1; passes <= 4; ++passes) {
    SCOPED_TRACE(passes);
    script({tray});
    TodRatingCells c = TodRatingCells::section(1);
    c.NumberOfPasses[0] = passes;
    c.drive(scripted_step);
    for (const dt::TodExchangeQuantity& q : dt::kTodExchange) {
      SCOPED_TRACE(q.k);
      const double got = c.exchanged(static_cast<std::size_t>(q.k), 1);
      switch (q.rule) {
        case dt::TodExchangeRule::never: EXPECT_EQ(got, -7.0); break;
        case dt::TodExchangeRule::missing: EXPECT_EQ(got, RMISS); break;
        case dt::TodExchangeRule::always: EXPECT_EQ(got, tray[static_cast<std::size_t>(q.out_word)]); break;
        case dt::TodExchangeRule::by_passes:
          EXPECT_EQ(got, (q.passes >> passes) & 1U ? tray[static_cast<std::size_t>(q.out_word)] : RMISS);
          break;
      }
    }
    const double largest = passes == 1 ? tray[107] : passes == 2 ? tray[108] : tray[109];
    EXPECT_EQ(c.SectionSummaryRes[2], largest);
  }
  // Three passes: the centre downcomer's quantities are absent.
  script({tray});
  TodRatingCells c = TodRatingCells::section(1);
  c.NumberOfPasses[0] = 3;
  c.drive(scripted_step);
  for (std::size_t k : {4, 22, 23, 27, 33, 36}) EXPECT_EQ(c.exchanged(k, 1), RMISS) << k;
  for (std::size_t k : {5, 24, 25, 28, 34, 37}) EXPECT_LT(c.exchanged(k, 1), 2.0) << k;
}

TEST(TodSectionDriver, SwitchOffLeavesTheExchangeArrayAlone) {
  script({plain_tray()});
  TodRatingCells c = TodRatingCells::section(3);
  c.ResultSwitch[0] = 0;
  c.drive(scripted_step);
  EXPECT_EQ(c.ResultArray, std::vector<double>(38 * 3, -7.0));
  EXPECT_EQ(c.SectionSummaryRes[2], 0.0);
  EXPECT_EQ(g_script.calls, 3u);
}

TEST(TodSectionDriver, CallModeOneLeavesTheStageRatioCellsAlone) {
  script({plain_tray()});
  TodRatingCells c = TodRatingCells::section(2);
  c.ctl().CALLMODE = 1;
  c.drive(scripted_step);
  for (const auto* v : {&c.StageRatioRes, &c.StageMissingRes, &c.StageValueRes})
    EXPECT_EQ(*v, std::vector<double>(2, RMISS));
  c.ctl().CALLMODE = 2;
  c.drive(scripted_step);
  EXPECT_DOUBLE_EQ(c.StageRatioRes[1], c.LiqMassFlowRate[1] / c.VapMassFlowRate[1]);
  const Out tray = plain_tray();
  EXPECT_EQ(c.StageValueRes[0], tray[o::kWeirCrest] + tray[o::kWeirHeight]);
}

// Multiple downcomers: pass 1 only, its velocity from the off-centre top word; the exchange array
// takes the quantities the layout has and leaves the pass-count ones alone.
TEST(TodSectionDriver, MultipleDowncomerLayout) {
  Out tray = plain_tray();
  tray[o::kDcVelocityPercent] = 250.0;
  script({tray});
  TodRatingCells c = TodRatingCells::section(1);
  c.NumberOfPasses[0] = 2;
  c.TODTRAYINT[dt::tod_int::kLayoutMode] = 1;
  c.drive(scripted_step);
  EXPECT_EQ(c.DCVelocityRes[0], tray[o::kDowncomerVelocity + 4]);
  EXPECT_EQ(c.DCVelDesignVelRatioRes[0], 2.5);
  EXPECT_EQ(c.MaxDCVelDesignVelRatioRes[0], 0.0);  // not raised in this layout
  EXPECT_EQ(c.FloodingFactorBRes[0], RMISS);       // pass 2 untouched
  EXPECT_EQ(c.StageValueRes[0], tray[o::kWeirCrest] + tray[o::kWeirHeight]);
  for (std::size_t k : {3, 20, 21, 26, 32, 33, 34, 35, 36, 37})
    EXPECT_EQ(c.exchanged(k, 1), tray[static_cast<std::size_t>(dt::kTodExchange[k].out_word)]) << k;
  for (std::size_t k : {4, 5, 22, 23, 24, 25, 27, 28}) EXPECT_EQ(c.exchanged(k, 1), -7.0) << k;
  EXPECT_EQ(c.SectionSummaryRes[2], 250.0);
}

TEST(TodSectionDriver, OtherDeckHoleArea) {
  for (const auto& [given, rated] : {std::pair{0.12, 12.0}, {1.5, 10.0}, {RMISS, 10.0}}) {
    script({plain_tray()});
    TodRatingCells c = TodRatingCells::section(1);
    c.TrayType[0] = dt::kTodOtherDeck;
    c.SieveHoleAreaActiveAreaRatio[0] = 0.3;  // not read for this tray type
    c.TrayRealInput[dt::tod_real::kHoleAreaPercent] = given;
    c.drive(scripted_step);
    EXPECT_DOUBLE_EQ(g_script.seen_real[0][dt::tod_real::kHoleAreaPercent], rated) << given;
  }
  script({plain_tray()});
  TodRatingCells c = TodRatingCells::section(1);
  c.SieveHoleAreaActiveAreaRatio[0] = 0.12;
  c.drive(scripted_step);
  EXPECT_DOUBLE_EQ(g_script.seen_real[0][dt::tod_real::kHoleAreaPercent], 12.0);
}

TEST(TodSectionDriver, NoStageWhenTheLastIsBeforeTheFirst) {
  script({plain_tray()});
  TodRatingCells c = TodRatingCells::section(4);
  c.StartingStage[0] = 3;
  c.EndingStage[0] = 2;
  c.MaxFloodingFactorRes[0] = c.SectionDPRes[0] = c.SectionSummaryRes[2] = 5.0;
  c.drive(scripted_step);
  EXPECT_EQ(g_script.calls, 0u);
  for (const double v : {c.MaxFloodingFactorRes[0], c.SectionDPRes[0], c.MaxDCBackupTraySpaceRatioRes[0],
                         c.MaxDCVelocityRes[0], c.MaxDCVelDesignVelRatioRes[0], c.MaxLiqLoadRes[0],
                         c.SectionSummaryRes[0], c.SectionSummaryRes[1], c.SectionSummaryRes[2]})
    EXPECT_EQ(v, 0.0);
  EXPECT_EQ(c.MaxFloodingStageRes[0], 0);
  EXPECT_EQ(c.FloodingFactorRes, std::vector<double>(4, RMISS));
  EXPECT_EQ(c.TrayReal42[0], RMISS);
}

// The tray with the most liquid is kept, a tie going to the later stage; the flooding method
// reported is the last stage's.
TEST(TodSectionDriver, HighestLiquidLoadCopyTiesToTheLaterStage) {
  script({plain_tray()}, {7, 8, 9});
  TodRatingCells c = TodRatingCells::section(3);
  c.LiqMassFlowRate = {20.0, 30.0, 30.0};
  c.LiqMassDensity = {500.0, 500.0, 500.0};
  c.drive(scripted_step);
  EXPECT_EQ(c.TrayIntResult[0], 9);
  EXPECT_DOUBLE_EQ(c.TrayRealResult[0], 30.0 / 500.0);
  EXPECT_EQ(c.FloodingMethodRes[0], 9);
}

// ---- mended faults, each run after a call that leaves other values behind ---------------------

// A type-10 deck is one pass: passes 2 to P carry no value of an earlier stage or call.
TEST(TodSectionDriverMended, OtherDeckIsOnePass) {
  Out earlier = plain_tray();
  earlier[o::kCapacityRatio] = 0.1;
  script({earlier});
  TodRatingCells c = TodRatingCells::section(2);
  c.NumberOfPasses[0] = 2;
  c.drive(scripted_step);
  ASSERT_LT(c.FloodingFactorBRes[1], RMISS);

  Out deck = plain_tray();
  deck[o::kCapacityRatio] = 0.7;
  script({deck});
  c.TrayType[0] = dt::kTodOtherDeck;
  c.TODTRAYINT[dt::tod_int::kDeckRated] = 1;
  c.drive(scripted_step);
  for (std::size_t s = 0; s < 2; ++s) {
    for (const auto* v : {&c.FloodingFactorBRes, &c.StageDPBRes, &c.DCbackupBRes, &c.DCBackupTraySpaceRatioBRes,
                          &c.DCVelDesignVelRatioBRes})
      EXPECT_EQ((*v)[s], RMISS);
    EXPECT_EQ(c.DCVelocityBRes[s], deck[o::kDowncomerVelocity + 2]);
    EXPECT_EQ(c.DCVelocityRes[s], deck[o::kDowncomerVelocity]);
    EXPECT_EQ(c.StageMinAux1Res[s], 0.7);
    EXPECT_DOUBLE_EQ(c.StageDPAverageRes[s], c.StageDPRes[s]);
  }
  EXPECT_EQ(c.MaxLiqLoadRes[0], deck[o::kWeirLoad]);  // maxima from pass 1
  EXPECT_EQ(c.StageValueRes[0], RMISS);
}

// Layout modes other than 0 and 1 report no stage pressure drop and add none to the section: a
// section drop over no stage drop is missing, not 0.
TEST(TodSectionDriverMended, OtherLayoutModesReportNoDrops) {
  script({plain_tray()});
  TodRatingCells c = TodRatingCells::section(2);
  c.drive(scripted_step);
  ASSERT_GT(c.SectionDPRes[0], 0.0);
  c.TODTRAYINT[dt::tod_int::kLayoutMode] = 2;
  c.drive(scripted_step);
  EXPECT_EQ(c.SectionDPRes[0], RMISS);
  for (const auto* v : {&c.StageDPAverageRes, &c.StageDryDPRes, &c.StageLiqHeadRes, &c.StageValueRes})
    EXPECT_EQ(*v, std::vector<double>(2, RMISS));
}

// A pass count outside 1 to 4 on a tray rated by passes rates no stage and says so once; what a
// rated stage writes is missing, not what the call before left (tests/detailed_tray/
// tod_section_host_arrays_test.cpp: every such cell), and so are the maxima over no rated stage.
TEST(TodSectionDriverMended, PassCountOutsideOneToFourRatesNoStage) {
  for (const std::int64_t passes : {std::int64_t{0}, std::int64_t{5}, IMISS}) {
    SCOPED_TRACE(passes);
    kolm::testing::TrayHistory history;
    script({plain_tray()});
    TodRatingCells c = TodRatingCells::section(2);
    c.drive(scripted_step);
    ASSERT_LT(c.FloodingFactorRes[0], RMISS);
    c.NumberOfPasses[0] = passes;
    c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    g_script.calls = 0;
    c.drive(scripted_step);
    EXPECT_EQ(g_script.calls, 0u);
    EXPECT_EQ(c.FloodingFactorRes, std::vector<double>(2, RMISS));
    EXPECT_EQ(c.StageDPAverageRes, std::vector<double>(2, RMISS));
    EXPECT_EQ(c.MaxFloodingFactorRes[0], RMISS);
    EXPECT_EQ(c.SectionDPRes[0], RMISS);
    EXPECT_EQ(c.MaxFloodingStageRes[0], IMISS);
    ASSERT_EQ(history.lines().size(), 1u);
    EXPECT_NE(history.lines()[0].find("NO STAGE RATED"), std::string::npos) << history.lines()[0];
  }
}

// A value the tray model could not give stays RMISS in every result formed from it; a stage
// without a flooding result governs no section maximum.
TEST(TodSectionDriverMended, MissingTrayValuesStayMissing) {
  Out missing = plain_tray();
  missing[o::kTotalDrop] = RMISS;
  missing[o::kFloodPercent] = RMISS;
  missing[o::kBackupPercent] = 2.0 * RMISS;
  script({plain_tray(), missing});
  TodRatingCells c = TodRatingCells::section(2);
  c.NumberOfPasses[0] = 2;
  c.drive(scripted_step);
  for (const auto* v : {&c.StageDPRes, &c.StageDPBRes, &c.FloodingFactorRes, &c.DCBackupTraySpaceRatioBRes,
                        &c.StageDPAverageRes, &c.StageLiqHeadRes})
    EXPECT_EQ((*v)[1], RMISS);
  EXPECT_LT(c.StageDryDPRes[1], RMISS);
  EXPECT_EQ(c.SectionDPRes[0], c.StageDPAverageRes[0]);
  EXPECT_EQ(c.MaxFloodingFactorRes[0], plain_tray()[o::kFloodPercent] / 100);
  EXPECT_EQ(c.MaxFloodingStageRes[0], 1);
  EXPECT_EQ(c.MaxDCBackupTraySpaceRatioRes[0], plain_tray()[o::kBackupPercent] / 100);
}

// With no stage rated the section's returned tray value keeps the caller's; locations and the
// backup at the maximum start from 0, not from an earlier call.
TEST(TodSectionDriverMended, NothingSurvivesFromAnEarlierCall) {
  Out high = plain_tray();
  high[o::kWeirLoad] = 3.0;
  script({high});
  TodRatingCells c = TodRatingCells::section(2);
  c.drive(scripted_step);
  ASSERT_EQ(c.MaxLiqLoadStageRes[0], 1);
  ASSERT_EQ(c.TrayReal42[0], high[58]);

  Out none{};  // nothing above 0 but the active area, the flow path across it and the downcomer
  none[o::kActiveArea] = 1.0;
  none[o::kFlowPath] = 1.0;
  none[o::kDowncomerArea] = none[o::kDowncomerArea + 1] = 0.1;
  script({none});
  c.TrayReal42[0] = 0.25;
  c.drive(scripted_step);
  EXPECT_EQ(c.MaxLiqLoadStageRes[0], 0);
  EXPECT_EQ(c.MaxDCBackupStageRes[0], 0);
  EXPECT_EQ(c.MaxDCBackupRes[0], 0.0);

  c.StartingStage[0] = 3;
  c.drive(scripted_step);
  EXPECT_EQ(c.TrayReal42[0], 0.0);  // the last call's tray value
  c.TrayReal42[0] = 0.25;
  c.drive(scripted_step);
  EXPECT_EQ(c.TrayReal42[0], 0.25);
}

// The per-tray step of the scripted trays that also sets the layout mode the next stage reads:
// g_next_layout[c] after call c (none beyond).
std::vector<std::int64_t> g_next_layout;
std::int64_t layout_changing_step(std::int64_t* ti, const dt::TodView<double>& tr, const dt::TodView<double>& out,
                                  std::int64_t* flags, kolm::channel::ENGCTL& ctl) {
  const std::size_t call = g_script.calls;
  const std::int64_t status = scripted_step(ti, tr, out, flags, ctl);
  if (call < g_next_layout.size()) ti[dt::tod_int::kLayoutMode] = g_next_layout[call];
  return status;
}

// The result arrays of the pass groups, group by group (passes 1 to 4), six each.
std::vector<std::vector<double>*> pass_groups(TodRatingCells& c) {
  return {&c.FloodingFactorRes,  &c.StageDPRes,  &c.DCbackupRes,  &c.DCBackupTraySpaceRatioRes,  &c.DCVelocityRes,
          &c.DCVelDesignVelRatioRes,  &c.FloodingFactorBRes, &c.StageDPBRes, &c.DCbackupBRes,
          &c.DCBackupTraySpaceRatioBRes, &c.DCVelocityBRes, &c.DCVelDesignVelRatioBRes, &c.FloodingFactorCRes,
          &c.StageDPCRes, &c.DCbackupCRes, &c.DCBackupTraySpaceRatioCRes, &c.DCVelocityCRes,
          &c.DCVelDesignVelRatioCRes, &c.FloodingFactorDRes, &c.StageDPDRes, &c.DCbackupDRes,
          &c.DCBackupTraySpaceRatioDRes, &c.DCVelocityDRes, &c.DCVelDesignVelRatioDRes};
}

// A stage writes the result groups of its passes and leaves those of the other passes, whatever
// they hold, as the host gave them, and no line speaks of them: a two-pass tray the groups of
// passes 3 and 4, a layout mode other than 0 and 1 every group, and a stage whose layout mode
// differs from its neighbours' only its own cells.
TEST(TodSectionDriverMended, PassGroupsNotWrittenKeepTheHostsCells) {
  const double kHostValues[] = {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
                                1e36, -1e35, -3.25e33, 7.0};
  struct Case {
    const char* what;
    std::int64_t layout;              // at the first stage
    std::vector<std::int64_t> next;   // the layout mode each stage leaves for the next
    std::vector<int> groups_written;  // by stage
  };
  const Case cases[] = {
      {"two passes", 0, {}, {2, 2, 2}},
      {"layout mode 2", 2, {}, {0, 0, 0}},
      {"stage 2 in layout mode 2", 0, {2, 0}, {2, 0, 2}},
      {"stage 1 in layout mode 2", 2, {0, 0}, {0, 2, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TodRatingCells c = TodRatingCells::section(3);
    c.NumberOfPasses[0] = 2;
    c.TODTRAYINT[dt::tod_int::kLayoutMode] = k.layout;
    std::size_t v = 0;
    for (std::vector<double>* g : pass_groups(c))
      for (double& x : *g) x = kHostValues[v++ % std::size(kHostValues)];
    TodRatingCells host = c;
    kolm::testing::TrayHistory history;
    c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    script({plain_tray()});
    g_next_layout = k.next;
    c.drive(layout_changing_step);
    g_next_layout.clear();
    const std::vector<std::vector<double>*> after = pass_groups(c), given = pass_groups(host);
    for (std::size_t g = 0; g < after.size(); ++g) {
      for (std::size_t s = 0; s < 3; ++s) {
        const bool written = static_cast<int>(g / 6) < k.groups_written[s];
        const bool kept = std::bit_cast<std::uint64_t>((*after[g])[s]) == std::bit_cast<std::uint64_t>((*given[g])[s]);
        EXPECT_NE(written, kept) << "pass " << g / 6 + 1 << ", argument " << g % 6 << ", stage " << s + 1;
      }
    }
    for (const auto& l : history.lines()) EXPECT_EQ(l.find("WITHOUT A VALUE"), std::string::npos) << l;
  }
}

}  // namespace
