// The tray sizing driver through QVKOLM_TRAYSZ, with a scripted user sizing routine (flooding
// method 5): the downcomer layout of each pass count, the governing stage, the traces and the
// faults it mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "kolm/catalogue.h"
#include "kolm/results.h"
#include "kolm/tray_sections.h"
#include "numeric/real.h"
#include "support/tray_entry_cells.h"
#include "support/tray_user_scripts.h"
#include "trays/circle_geometry.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::RMISS;
using kolm::testing::TraySizingCells;

using StageScript = kolm::testing::SizingStageScript;
auto& g_script = kolm::testing::g_sizing_script;

TraySizingCells user_section(std::size_t n, std::int64_t npass) {
  TraySizingCells c = TraySizingCells::sieve_section(n);
  c.NPASS[0] = npass;
  c.IFLMETH[0] = 5;
  c.ctl().TRUSRFN = kolm::testing::scripted_sizing_routine();
  kolm::testing::plain_sizing_script(n);
  return c;
}

TEST(TraySizingDriver, OnePassLayoutAndTheGoverningStage) {
  TraySizingCells c = user_section(3, 1);
  g_script.stage[2].d = g_script.stage[1].d;  // a tie: the first of the two governs
  c.call();
  ASSERT_EQ(g_script.calls, 3);
  EXPECT_EQ(g_script.mode, 1);
  EXPECT_EQ(g_script.limits, (std::array<double, 3>{0.1, 0.1, 0.0}));  // DCAMIN, hole ratio, DMIN
  const StageScript& u = g_script.stage[1];
  EXPECT_EQ(c.IDMXST[0], 2);
  EXPECT_EQ(c.DIAM[0], u.d);
  EXPECT_EQ(c.SWLEN[0], u.lw);
  EXPECT_EQ(c.SDCVEL[0], c.QLIQ[1] * 1.0 / 1.0 / u.adc);
  EXPECT_EQ(c.DCARAT[0], u.adc * 1.0 / (0.7853981625 * u.d * u.d));
  EXPECT_EQ(c.ADCGOV[0], u.adc);
  EXPECT_EQ(c.AACTGOV[0], u.aa);
  const double ws = (u.d - std::sqrt(u.d * u.d - u.lw * u.lw)) * 0.5;
  EXPECT_EQ(c.FPLGOV[0], u.d - 2.0 * ws);
  EXPECT_EQ(c.TSZRES, (std::vector<double>{ws, 0.0, 0.0, u.lw, 0.0, 0.0, 0.0, 0.0}));
  EXPECT_EQ(c.CSVALV1[0], 0.0);  // the user routine sets no capacity factors
  EXPECT_EQ(c.CSVALV2[0], 0.0);
  EXPECT_EQ(c.BKFRGOV[0], 0.0);
  EXPECT_EQ(c.DPNOSH[0], 0.0);
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(c.DSTAGE[s], g_script.stage[s].d);
    EXPECT_EQ(c.AACT[s], g_script.stage[s].aa);
    EXPECT_EQ(c.ADCS[s], g_script.stage[s].adc);
    EXPECT_EQ(c.DPSTGSZ[s], 0.0);
  }
  EXPECT_EQ(c.DPSECSZ[0], 0.0);
}

// The centre and off-centre downcomers: half of each band has the downcomer area per pass.
TEST(TraySizingDriver, MultiPassDowncomerWidthsAndFlowPaths) {
  for (std::int64_t npass : {2, 3, 4}) {
    SCOPED_TRACE(npass);
    TraySizingCells c = user_section(1, npass);
    c.call();
    const StageScript& u = g_script.stage[0];
    const double ws = (u.d - std::sqrt(u.d * u.d - u.lw * u.lw)) * 0.5;
    const double wc = c.TSZRES[1], wo = c.TSZRES[2];
    EXPECT_EQ(c.TSZRES[0], ws);
    std::array<double, 3> geom = {u.d, ws, 0.0};
    std::array<double, 6> out{};
    double area = 0.0;
    if (npass == 2 || npass == 4) {
      ASSERT_GT(wc, 0.0);
      kolm::trays::DCSEGRES<double>(wc, area, 2, geom.data(), out.data());
      EXPECT_NEAR(area, u.adc, 1e-6);
      EXPECT_EQ(c.TSZRES[4], out[1]);  // centre chord
    } else {
      EXPECT_EQ(wc, 0.0);
      EXPECT_EQ(c.TSZRES[4], 0.0);
    }
    if (npass >= 3) {
      ASSERT_GT(wo, 0.0);
      geom[2] = wc;
      kolm::trays::DCSEGRES<double>(wo, area, npass, geom.data(), out.data());
      EXPECT_NEAR(area, u.adc, 1e-6);
      EXPECT_EQ(c.TSZRES[5], out[4]);
      EXPECT_EQ(c.TSZRES[6], out[5]);
      EXPECT_EQ(c.TSZRES[7], out[3]);
    } else {
      EXPECT_EQ(wo, 0.0);
    }
    const double fpl = npass == 2   ? (u.d - wc - 2.0 * ws) / 2.0
                       : npass == 3 ? (u.d - 2.0 * ws - 2.0 * wo) / 3.0
                                    : (u.d - wc - 2.0 * ws - 2.0 * wo) / 4.0;
    EXPECT_EQ(c.FPLGOV[0], fpl);
    EXPECT_EQ(c.SDCVEL[0], c.QLIQ[0] / static_cast<double>(npass) / u.adc);
  }
}

TEST(TraySizingDriver, StaticHeadJoinsTheStageDropsOnly) {
  TraySizingCells c = user_section(2, 1);
  c.ctl().STATHEAD = 1;
  c.call();
  for (std::size_t s = 0; s < 2; ++s) EXPECT_EQ(c.DPSTGSZ[s], 0.0 + 9.80665 * c.RHOV[s] * c.TSPACE[0]);
  EXPECT_EQ(c.DPSECSZ[0], c.DPSTGSZ[0] + c.DPSTGSZ[1]);
  EXPECT_EQ(c.DPNOSH[0], 0.0);
}

// A stage diameter of 0 is no size: the stage is not sized, and in a section without a sized
// stage none governs: the diameter and the governing stage stay 0 and the results of the governing
// stage are not written.
TEST(TraySizingDriver, ADiameterOfZeroNeverGoverns) {
  kolm::testing::TrayHistory history;
  TraySizingCells c = user_section(2, 1);
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  for (auto& s : g_script.stage) s.d = 0.0;
  c.SWLEN[0] = c.SDCVEL[0] = 7.25;
  c.TSZRES.assign(8, 7.25);
  c.call();
  EXPECT_EQ(c.IDMXST[0], 0);
  EXPECT_EQ(c.DIAM[0], 0.0);
  EXPECT_EQ(c.DSTAGE, std::vector<double>(2, RMISS));
  EXPECT_EQ(c.AACT, std::vector<double>(2, RMISS));
  EXPECT_EQ(c.SWLEN[0], 7.25);
  EXPECT_EQ(c.SDCVEL[0], 7.25);
  EXPECT_EQ(c.TSZRES, std::vector<double>(8, 7.25));
  EXPECT_EQ(c.DPSECSZ[0], 0.0);  // no stage drop adds to it
  EXPECT_EQ(history.lines(), (std::vector<std::string>{
                                 history.padded(" TRAY SIZING: STAGE     1 NOT SIZED, DSTAGE OUT OF RANGE"),
                                 history.padded(" TRAY SIZING: STAGE     2 NOT SIZED, DSTAGE OUT OF RANGE"),
                                 history.padded(" TRAY SIZING: NO SECTION DIAMETER, NO STAGE SIZED")}));
}

TEST(TraySizingDriver, TraceLinesPerStageAboveLevelFour) {
  for (std::int64_t level : {4, 5}) {
    kolm::testing::TrayHistory history;
    TraySizingCells c = user_section(2, 1);
    c.NSECT[0] = 7;
    c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    c.ctl().DIAGLVL = level;
    c.call();
    const auto lines = history.lines();
    if (level == 4) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], history.padded(""));
    EXPECT_EQ(lines[1], history.padded(""));
    EXPECT_EQ(lines[2], history.padded("      *** TRAY DESIGN CALC FOR SECTION  7   STAGE  1 ***"));
    EXPECT_EQ(lines[5], history.padded("      *** TRAY DESIGN CALC FOR SECTION  7   STAGE  2 ***"));
  }
}

TEST(TraySizingDriver, KisterNoteOncePerCallForCaps) {
  kolm::testing::TrayHistory history;
  TraySizingCells c = TraySizingCells::sieve_section(3);
  c.ITRAY[0] = 1;
  c.IFLMETH[0] = 9;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.ctl().DIAGLVL = 0;  // at every level
  c.call();
  const auto lines = history.lines();
  int notes = 0;
  for (const auto& l : lines) notes += l == history.padded("      KISTER METHOD NOT ALLOWED FOR BUBBLE CAPS.");
  EXPECT_EQ(notes, 1);
  c.call();
  notes = 0;
  for (const auto& l : history.lines()) notes += l == history.padded("      KISTER METHOD NOT ALLOWED FOR BUBBLE CAPS.");
  EXPECT_EQ(notes, 2);  // once more for the second call
}

// SDO72 sizing resets a weir at least as high as the tray spacing (missing on the object road) to
// 2 in and hands it back. Needs the sieve sizing.
TEST(TraySizingDriver, Sdo72ResetsTheWeirHeight) {
  TraySizingCells c = TraySizingCells::sieve_section(2);
  c.IFLMETH[0] = 11;
  c.HWEIR[0] = RMISS;
  c.call();
  if (c.DSTAGE[0] >= RMISS) GTEST_SKIP() << "sieve sizing not linked";
  EXPECT_EQ(c.HWEIR[0], 0.0508);
  EXPECT_GT(c.DSTAGE[0], 0.5);
}

// ---- faults, each after a call that leaves other values behind ----------------------------------

TEST(TraySizingDriverFaults, NoUserRoutineGivesMissingResultsNotTheLastOnes) {
  TraySizingCells c = user_section(2, 1);
  c.call();
  ASSERT_EQ(c.ADCS[0], 0.25);
  c.ctl().TRUSRFN = 0;
  c.call();
  EXPECT_EQ(c.DSTAGE, std::vector<double>(2, RMISS));
  EXPECT_EQ(c.ADCS, std::vector<double>(2, RMISS));
  EXPECT_EQ(c.AACT, std::vector<double>(2, RMISS));
  EXPECT_EQ(c.SWLEN[0], RMISS);
  // The diameter the routine left missing is larger than any: the first stage governs, and the
  // section has no diameter.
  EXPECT_EQ(c.IDMXST[0], 1);
  EXPECT_EQ(c.DIAM[0], RMISS);
  EXPECT_EQ(c.DCARAT[0], RMISS);
  EXPECT_EQ(c.FPLGOV[0], RMISS);
}

// Downcomers that leave the governing stage's passes no room between them give no flow path: a
// length below 0 is none. Two-pass sieve trays by the Glitsch sizing, with a vapour flow of 1e-9
// m3/s at every stage, are sized by their liquid, the side and centre downcomers filling the column
// (FPLGOV was -1.9e-9 m): the flow path is missing, with one line naming the governing stage, the
// other words of the layout are the widths, weir and chords, none below 0. In both entries.
TEST(TraySizingDriverFaults, NoFlowPathBetweenDowncomersIsNoLength) {
  for (const bool twin : {false, true}) {
    SCOPED_TRACE(twin ? "derivative entry" : "base entry");
    kolm::testing::TrayHistory history;
    TraySizingCells c = TraySizingCells::sieve_section(3);
    c.NPASS[0] = 2;
    c.IFLMETH[0] = 4;
    c.QVAP.assign(3, 1e-9);
    c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    if (twin) {
      c.tw.at("WL", 3)[0] = 1.0;
      c.call_twin(1);
    } else {
      c.call();
    }
    ASSERT_GT(c.IDMXST[0], 0);
    ASSERT_LT(c.DIAM[0], RMISS);
    EXPECT_EQ(c.FPLGOV[0], RMISS);
    for (const double w : c.TSZRES) {
      EXPECT_GE(w, 0.0);
      EXPECT_LT(w, c.DIAM[0]);
    }
    EXPECT_EQ(history.lines(), std::vector<std::string>{kolm::testing::TrayHistory::padded(
                                   " TRAY SIZING: STAGE     " + std::to_string(c.IDMXST[0]) +
                                   " SIZED, NO FLOW PATH BETWEEN DOWNCOMERS")});
  }
}

TEST(TraySizingDriverFaults, PassesOrStagesOutsideTheirRangeSizeNoStage) {
  struct Case {
    std::int64_t npass, first, last;
  };
  for (const Case& k : {Case{5, 1, 2}, Case{1, 2, 3}, Case{1, -1, 1}}) {
    kolm::testing::TrayHistory history;
    TraySizingCells c = user_section(2, 1);
    c.call();
    const std::vector<double> before = c.DSTAGE;
    c.NPASS[0] = k.npass;
    c.ISTART[0] = k.first;
    c.IEND[0] = k.last;
    c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    g_script.calls = 0;
    c.call();
    EXPECT_EQ(g_script.calls, 0);
    EXPECT_EQ(c.DSTAGE, k.npass == 1 ? before : std::vector<double>(2, RMISS));
    EXPECT_EQ(c.DIAM[0], 0.0);  // as for a section no stage of which is sized
    EXPECT_EQ(c.IDMXST[0], 0);
    EXPECT_EQ(c.DPSECSZ[0], 0.0);  // as it starts: no stage drop adds to it
    ASSERT_EQ(history.lines().size(), 1u);
    EXPECT_NE(history.lines()[0].find("NO STAGE SIZED"), std::string::npos);
  }
}

// Every word a sizing call hands back (its results and its cells in and out), bit for bit.
std::vector<std::uint64_t> handed_back(const TraySizingCells& c) {
  std::vector<std::uint64_t> words;
  const auto add = [&words](const auto& cells) {
    for (const auto& x : cells)
      if constexpr (std::is_arithmetic_v<std::decay_t<decltype(x)>>) words.push_back(std::bit_cast<std::uint64_t>(x));
  };
#define KOLM_HANDED_BACK(sep, pos, name, kind, elements, dir, ...) KOLM_HANDED_BACK_##dir(name)
#define KOLM_HANDED_BACK_out(name) add(c.name);
#define KOLM_HANDED_BACK_io(name) add(c.name);
#define KOLM_HANDED_BACK_in(name)
#define KOLM_HANDED_BACK_none(name)
  KOLM_TRAYSZ_ARGS(KOLM_HANDED_BACK)
#undef KOLM_HANDED_BACK
  return words;
}

// A stage takes one road whatever the minimum downcomer fraction holds: the road it takes with the
// fraction given (sized, or not sized with its line), in the entry and its derivative entry alike.
// A stage the sizing gives no size of its own is not sized: without liquid the Glitsch and Ballast
// sizing and the fits of methods 1 and 2 at a flow parameter of 0 (with the fraction missing such a
// stage's diameter once carried the fraction's NaN in the entry, which sized it without a value
// with a drop of 0 and its CSVALV1, while the derivative entry did not size it), a Glitsch capacity
// factor below 0 (230 kg/m3 of vapour), a Float Valve active area below 0 (its spacing correction
// taken to 4 m on a dense vapour, once written as the stage's AACT). The other methods size a stage without liquid.
TEST(TraySizingDriverFaults, AStageTakesOneRoadWhateverTheDowncomerFractionHolds) {
  const auto no_liquid = [](TraySizingCells& c) { c.WL[0] = c.QLIQ[0] = c.FLOWPAR[0] = 0.0; };
  struct Case {
    const char* what;
    std::int64_t itray, npass, method;
    void (*stage)(TraySizingCells&);  // the section made so
    bool sized;                       // whether stage 1 is sized
  };
  const Case cases[] = {
      {"caps, 2 passes, Glitsch, no liquid", 1, 2, 4, no_liquid, false},
      {"sieve, Glitsch, no liquid", 2, 1, 4, no_liquid, false},
      {"Ballast, no liquid", 3, 1, 1, no_liquid, false},
      {"sieve, method 1, no liquid", 2, 1, 1, no_liquid, false},
      {"caps, method 2, no liquid", 1, 1, 2, no_liquid, false},
      {"sieve, Kister and Haas, no liquid", 2, 1, 9, no_liquid, false},
      {"Flexitray, Bulletin 960, no liquid", 4, 1, 6, no_liquid, false},
      {"sieve, method 3, no liquid", 2, 1, 3, no_liquid, true},
      {"caps, FAIR72, no liquid", 1, 2, 10, no_liquid, true},
      {"sieve, SDO72, no liquid", 2, 1, 11, no_liquid, true},
      {"Float Valve, no liquid", 5, 1, 1, no_liquid, true},
      {"sieve, Glitsch, 230 kg/m3 of vapour", 2, 1, 4, [](TraySizingCells& c) { c.RHOV[0] = 230.0; }, false},
      {"Float Valve, 4 m spacing, a vapour of 129 kg/m3", 5, 1, 1,
       [](TraySizingCells& c) {
         c.TSPACE[0] = 4.0;
         c.QVAP[0] = (c.WV[0] = 21.89) / (c.RHOV[0] = 128.691);
         c.QLIQ[0] = (c.WL[0] = 12.8883) / (c.RHOL[0] = 251.059);
         c.SIGMA[0] = 0.00263951;
       },
       false},
  };
  for (const Case& k : cases) {
    for (const double dcamin : {0.1, RMISS, -1.0}) {
      SCOPED_TRACE(std::string(k.what) + (dcamin == 0.1 ? ", DCAMIN given" : dcamin < 0.0 ? ", DCAMIN refused" : ", DCAMIN missing"));
      TraySizingCells c[2] = {TraySizingCells::sieve_section(3), TraySizingCells::sieve_section(3)};
      std::vector<std::string> lines[2];
      for (int twin = 0; twin < 2; ++twin) {
        const kolm::testing::TrayHistory history;
        TraySizingCells& z = c[twin];
        kolm::testing::set_tray(z, k.itray, k.npass, k.method);
        z.IVTYPE[0] = k.itray == 4 ? 3 : (k.itray == 5 ? 10 : 1);
        z.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
        z.DCAMIN[0] = dcamin;
        k.stage(z);
        twin == 0 ? z.call() : z.call_twin(1);
        lines[twin] = history.lines();
      }
      // The derivative entry's values and lines are the entry's.
      EXPECT_EQ(handed_back(c[0]), handed_back(c[1]));
      EXPECT_EQ(lines[0], lines[1]);
      // Its road: sized (a drop written, 0 for a method without one) or not (with its line).
      EXPECT_EQ(c[0].DPSTGSZ[0] != RMISS, k.sized);
      const bool stage_line = std::any_of(lines[0].begin(), lines[0].end(), [](const std::string& l) {
        return l.starts_with(" TRAY SIZING: STAGE     1 NOT SIZED");
      });
      EXPECT_EQ(stage_line, !k.sized);
    }
  }
}

// An empty stage range asks for no stage: the diameter, its stage and the section drop stay 0,
// without a line.
TEST(TraySizingDriver, AnEmptyStageRangeAsksForNoStage) {
  kolm::testing::TrayHistory history;
  TraySizingCells c = user_section(2, 1);
  c.ISTART[0] = 2;
  c.IEND[0] = 1;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  EXPECT_EQ(g_script.calls, 0);
  EXPECT_EQ(c.DIAM[0], 0.0);
  EXPECT_EQ(c.IDMXST[0], 0);
  EXPECT_EQ(c.DPSECSZ[0], 0.0);
  EXPECT_TRUE(history.lines().empty());
}

// On the object road a section no stage of which is sized (Ballast trays, the Glitsch capacity
// factor negative at a vapour of 230 kg/m3 on a liquid of 800 kg/m3) reports a diameter of 0 and stage 0 as the
// governing one; each tray's diameter and areas are missing, and no governing result is made up.
TEST(TraySizingDriver, NoStageSizedOnTheObjectRoad) {
  constexpr int kStages = 3;
  std::vector<double> lm(kStages, 20.0), vm(kStages, 25.0), rl(kStages, 800.0), rv(kStages, 230.0),
      ml(kStages, 0.09e-3), mv(kStages, 0.009e-3), sg(kStages, 0.005), p(kStages, 17.6e5), mw(kStages, 48.0),
      missing(kStages, RMISS);
  CQVTraySizingSection* h = QVKOLM_GetTraySizingSection();
  QVKOLM_TSS_SetTrayType(h, KOLM_TRAY_BALLAST);
  QVKOLM_TSS_SetFloodingMethod(h, KOLM_FLOOD_GLITSCH);
  QVKOLM_TSS_SetNumberOfPasses(h, 1);
  QVKOLM_TSS_SetTraySpacing(h, 0.6);
  QVKOLM_TSS_SetSieveHoleAreaActiveAreaRatio(h, 0.1);
  QVKOLM_TSS_SetFracApproachToFlooding(h, 0.8);
  QVKOLM_TSS_SetMinDowncomerArea(h, 0.1);
  QVKOLM_TSS_SetStages(h, kStages, 1, kStages);
  QVKOLM_TSS_SetHydraulic(h, 1, kStages, lm.data(), vm.data(), missing.data(), missing.data(), rl.data(), rv.data(),
                          missing.data(), ml.data(), mv.data(), sg.data(), missing.data(), p.data(), mw.data(),
                          mw.data());
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  ASSERT_TRUE(QVKOLM_TSS_Calculate(h, results, nullptr));
  ASSERT_EQ(results->getCount(), 0) << results->getItem(0)->MessageText[0];
  EXPECT_EQ(QVKOLM_TSS_GetDiameterRes(h), 0.0);
  EXPECT_EQ(QVKOLM_TSS_GetStageWithMaxDiameterRes(h), 0);
  EXPECT_EQ(QVKOLM_TSS_GetSideWeirLengthRes(h), RMISS);
  EXPECT_EQ(QVKOLM_TSS_GetSideDCVelocityRes(h), RMISS);
  EXPECT_EQ(QVKOLM_TSS_GetDCAreaColumnAreaRatioRes(h), RMISS);
  for (int i = 0; i < kStages; ++i) {
    CQVTrayForSizing* tray = QVKOLM_TSS_GetIthTrayForSizing(h, i);
    EXPECT_EQ(QVKOLM_TSS_TrayGetStageDiameterRes(tray), RMISS);
    EXPECT_EQ(QVKOLM_TSS_TrayGetActiveAreaRes(tray), RMISS);
    EXPECT_EQ(QVKOLM_TSS_TrayGetTotalAreaRes(tray), RMISS);
  }
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreeTraySizingSection(h);
}

}  // namespace
