// Stages with no vapour, no liquid or caps standing with no gap between them, or a load so far
// beyond any tray's that the search of the clear liquid finds no root, through the section
// entries of both tray families. Where the clear-liquid equation of the tray has no value there
// (a valve deck without vapour: the valves stay shut, and the froth term over no open area is 0
// times an infinity; caps without liquid: the liquid term of the gradient is 0/0; caps with no
// gap: the skirt term is 0 times an infinity), the stage's pressure drop and backup are missing,
// with zero derivatives, and one history line names the stage and the condition; what the tray's
// formulas give a number there (the dry drop, the flood) stands. Where the tray's own formulas give
// the drop a number without such a step (a Flexitray valve of fixed opening, a Ballast tray rated
// by the tray engine's drop), it stands and no line is written.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace tr = dt::tod_real;
namespace ti = dt::tod_int;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;
using kolm::testing::TrayRatingCells;

constexpr std::size_t kStages = 3;

// What one call gave: per watched result its values at the stages, and their derivatives in
// direction 0 (a twin call); the history lines.
struct Outcome {
  std::vector<std::vector<double>> values, derivatives;
  std::vector<std::string> lines;
};

// Runs cells c (base, or twin at one direction along `moved`, stage `stage`) and reads the results
// `watched` of every stage.
template <class Cells>
Outcome run(Cells c, bool twin, const char* moved, std::size_t stage, const std::vector<const char*>& watched,
            const std::function<const std::vector<double>&(const Cells&, const std::string&)>& result) {
  TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  if constexpr (requires { c.call_twin(1); }) {
    if (twin) {
      c.tw.at(moved, kStages)[stage - 1] = 1.0;
      c.call_twin(1);
    } else {
      c.call();
    }
  } else {
    c.call();
  }
  Outcome o;
  for (const char* w : watched) {
    o.values.push_back(result(c, w));
    std::vector<double> d;
    if constexpr (requires { c.call_twin(1); })
      if (twin)
        for (std::size_t s = 0; s < kStages; ++s) d.push_back(c.tw.d(w, s, 0));
    o.derivatives.push_back(d);
  }
  o.lines = history.lines();
  return o;
}

const std::vector<double>& tod_rating_result(const TodRatingCells& c, const std::string& w) {
  if (w == "StageDPRes") return c.StageDPRes;
  if (w == "DCbackupRes") return c.DCbackupRes;
  if (w == "StageDryDPRes") return c.StageDryDPRes;
  return c.FloodingFactorRes;
}
const std::vector<double>& tod_sizing_result(const TodSizingCells& c, const std::string& w) {
  if (w == "StageDPRes") return c.StageDPRes;
  if (w == "DCBackupRes") return c.DCBackupRes;
  return c.FloodPercentRes;
}
const std::vector<double>& tray_rating_result(const TrayRatingCells& c, const std::string& w) {
  if (w == "DPA") return c.DPA;
  if (w == "DCBACKA") return c.DCBACKA;
  if (w == "HLIQ") return c.HLIQ;
  return c.DPDRY;
}

// The detailed model's section of `type` trays, its layout left to the defaults, with the change
// `at` made.
TodRatingCells tod_rating(std::int64_t type, const std::function<void(TodRatingCells&)>& at) {
  TodRatingCells c = TodRatingCells::tray_section(type, 1, kStages, false);
  at(c);
  return c;
}
TodSizingCells tod_sizing(std::int64_t type, const std::function<void(TodSizingCells&)>& at) {
  TodSizingCells c = TodSizingCells::tray_section(type, 1, kStages);
  at(c);
  return c;
}
// One-pass bubble caps of the plain tray rating, flooding method 1, with the change `at` made.
TrayRatingCells cap_rating(const std::function<void(TrayRatingCells&)>& at) {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  kolm::testing::set_tray(c, 1, 1, 1);
  at(c);
  return c;
}

// The vapour of stage 2 of the plain tray rating 1e10 times what it was: its flows and load, and
// the flow parameter that moves with them.
void heavy_vapour(TrayRatingCells& c) {
  c.WV[1] *= 1e10;
  c.QVAP[1] *= 1e10;
  c.QRV[1] *= 1e10;
  c.FLOWPAR[1] /= 1e10;
}

// A Flexitray valve of catalogue code 2 opens a fixed area whatever its load.
template <class Cells>
void fixed_opening(Cells& c) {
  c.TODTRAYINT[ti::kValveCode] = 2;
  c.ValveType[0] = 2;
}

struct Case {
  const char* name;
  std::function<Outcome(bool twin)> run;
  std::vector<std::size_t> missing_at;  // stages (1-based) whose first watched results are missing
  std::size_t missing_results;          // how many of the watched results (the first ones) are missing there
  std::vector<std::string> lines;       // the call's history lines
};

// Watched results: those formed from the clear liquid first, then those that stand.
const std::vector<const char*> kTodRated = {"StageDPRes", "DCbackupRes", "StageDryDPRes", "FloodingFactorRes"};
const std::vector<const char*> kTodSized = {"StageDPRes", "DCBackupRes", "FloodPercentRes"};
const std::vector<const char*> kCapRated = {"DPA", "DCBACKA", "HLIQ", "DPDRY"};

std::function<Outcome(bool)> tod_rt(std::int64_t type, const char* moved, std::function<void(TodRatingCells&)> at) {
  return [=](bool twin) { return run<TodRatingCells>(tod_rating(type, at), twin, moved, 2, kTodRated, tod_rating_result); };
}
std::function<Outcome(bool)> tod_sz(std::int64_t type, std::function<void(TodSizingCells&)> at) {
  return [=](bool twin) { return run<TodSizingCells>(tod_sizing(type, at), twin, "", 2, kTodSized, tod_sizing_result); };
}
std::function<Outcome(bool)> caps_rt(const char* moved, std::function<void(TrayRatingCells&)> at) {
  return [=](bool twin) { return run<TrayRatingCells>(cap_rating(at), twin, moved, 2, kCapRated, tray_rating_result); };
}

std::string rated(const char* title, int stage, const char* why) {
  return TrayHistory::padded(std::string(title) + ": STAGE     " + std::to_string(stage) + " RATED, " + why);
}
const char* const kTodRt = " DETAILED TRAY RATING";
const char* const kTodSz = " DETAILED TRAY SIZING";
const char* const kTrayRt = " TRAY RATING";

const auto no_vapour_rt = [](TodRatingCells& c) { c.VapMassFlowRate[1] = 0.0; };
const auto no_vapour_sz = [](TodSizingCells& c) { c.VapMassFlowRate[1] = 0.0; };

const Case kCases[] = {
    // (a) valve decks without vapour: the valves stay shut.
    {"TOD_TRAYRT, Ballast, no vapour", tod_rt(dt::kTodBallast, "VapMassFlowRate", no_vapour_rt), {2}, 2,
     {rated(kTodRt, 2, "NO VAPOUR")}},
    {"TOD_TRAYRT, Flexitray, no vapour", tod_rt(dt::kTodFlexitray, "VapMassFlowRate", no_vapour_rt), {2}, 2,
     {rated(kTodRt, 2, "NO VAPOUR")}},
    {"TOD_TRAYRT, float valves, no vapour", tod_rt(dt::kTodFloatValve, "VapMassFlowRate", no_vapour_rt), {2}, 2,
     {rated(kTodRt, 2, "NO VAPOUR")}},
    {"TOD_TRAYSZ, Ballast, no vapour", tod_sz(dt::kTodBallast, no_vapour_sz), {2}, 2, {rated(kTodSz, 2, "NO VAPOUR")}},
    {"TOD_TRAYSZ, Flexitray, no vapour", tod_sz(dt::kTodFlexitray, no_vapour_sz), {2}, 2,
     {rated(kTodSz, 2, "NO VAPOUR")}},
    {"TOD_TRAYSZ, float valves, no vapour", tod_sz(dt::kTodFloatValve, no_vapour_sz), {2}, 2,
     {rated(kTodSz, 2, "NO VAPOUR")}},
    // Valve decks whose drop the tray's formulas give without vapour: it stands (the line is that
    // of the liquid-to-vapour ratio and the capacity ratio, which have no value without vapour).
    {"TOD_TRAYRT, Flexitray of fixed opening, no vapour",
     tod_rt(dt::kTodFlexitray, "VapMassFlowRate", [](TodRatingCells& c) { fixed_opening(c), no_vapour_rt(c); }), {},
     0, {rated(kTodRt, 2, "NO VAPOUR")}},
    {"TOD_TRAYRT, Ballast by the tray engine's drop, no vapour",
     tod_rt(dt::kTodBallast, "VapMassFlowRate",
            [](TodRatingCells& c) { c.TODTRAYINT[ti::kBallastMethod] = 1, no_vapour_rt(c); }),
     {}, 0, {rated(kTodRt, 2, "NO VAPOUR")}},
    // (b) bubble caps without liquid.
    {"TOD_TRAYRT, caps, no liquid",
     tod_rt(dt::kTodCaps, "LiqMassFlowRate", [](TodRatingCells& c) { c.LiqMassFlowRate[1] = 0.0; }), {2}, 2,
     {rated(kTodRt, 2, "NO LIQUID")}},
    {"TOD_TRAYSZ, caps, no liquid",
     tod_sz(dt::kTodCaps, [](TodSizingCells& c) { c.LiqMassFlowRate[1] = c.LiqVolFlowRate[1] = 0.0; }), {2}, 2,
     {rated(kTodSz, 2, "NO LIQUID")}},
    // (c) 70 caps of 0.1 m per m2 cover more than half the tray: no gap is left between them.
    {"TOD_TRAYRT, caps with no gap",
     tod_rt(dt::kTodCaps, "LiqMassFlowRate", [](TodRatingCells& c) { c.TrayRealInput[tr::kCapDensity] = 70.0; }),
     {1, 2, 3}, 2,
     {rated(kTodRt, 1, "NO GAP BETWEEN CAPS"), rated(kTodRt, 2, "NO GAP BETWEEN CAPS"),
      rated(kTodRt, 3, "NO GAP BETWEEN CAPS")}},
    {"TOD_TRAYSZ, caps with no gap",
     tod_sz(dt::kTodCaps, [](TodSizingCells& c) { c.TODTRAYREAL[tr::kCapDensity] = 70.0; }), {1, 2, 3}, 2,
     {rated(kTodSz, 1, "NO GAP BETWEEN CAPS"), rated(kTodSz, 2, "NO GAP BETWEEN CAPS"),
      rated(kTodSz, 3, "NO GAP BETWEEN CAPS")}},
    // (d) the plain tray rating's bubble caps at an over-design factor of 0 (no flows at all) and
    // without liquid; and the caps of a cap spacing of 0.
    {"QVKOLM_TRAYRT, caps, OVDES 0", caps_rt("WL", [](TrayRatingCells& c) { c.OVDES[0] = 0.0; }), {1, 2, 3}, 3,
     {rated(kTrayRt, 1, "NO LIQUID"), rated(kTrayRt, 2, "NO LIQUID"), rated(kTrayRt, 3, "NO LIQUID")}},
    {"QVKOLM_TRAYRT, caps, no liquid",
     caps_rt("WL", [](TrayRatingCells& c) { c.WL[1] = c.QLIQ[1] = c.FLOWPAR[1] = 0.0; }), {2}, 3,
     {rated(kTrayRt, 2, "NO LIQUID")}},
    {"QVKOLM_TRAYRT, caps, no gap", caps_rt("WL", [](TrayRatingCells& c) { c.CAPSP[0] = 0.0; }), {1, 2, 3}, 3,
     {rated(kTrayRt, 1, "NO GAP BETWEEN CAPS"), rated(kTrayRt, 2, "NO GAP BETWEEN CAPS"),
      rated(kTrayRt, 3, "NO GAP BETWEEN CAPS")}},
    // (e) a search without a root: the bubble caps' gradient equation at a vapour load 1e10 times
    // the stage's, whose vapour term flattens it below 0 over the whole search interval of 0 to
    // 1000 in per row; a valve deck's Colwell clear liquid at a liquid load 1000 times the stage's,
    // which stands above the tray spacing, the end of its search. No gradient or clear liquid,
    // never the end of the interval (once the caps' head came out of a gradient of 1000 in per row,
    // the Ballast deck's wet drop out of a clear liquid as high as the tray spacing).
    {"QVKOLM_TRAYRT, caps, vapour times 1e10", caps_rt("WL", [](TrayRatingCells& c) { heavy_vapour(c); }), {2}, 3,
     {rated(kTrayRt, 2, "NO LIQUID GRADIENT")}},
    {"TOD_TRAYRT, caps, vapour times 1e10",
     tod_rt(dt::kTodCaps, "LiqMassFlowRate", [](TodRatingCells& c) { c.VapMassFlowRate[1] *= 1e10; }), {2}, 2,
     {rated(kTodRt, 2, "NO LIQUID GRADIENT")}},
    {"TOD_TRAYRT, Ballast, liquid times 1000",
     tod_rt(dt::kTodBallast, "LiqMassFlowRate", [](TodRatingCells& c) { c.LiqMassFlowRate[1] *= 1e3; }), {2}, 2,
     {rated(kTodRt, 2, "SYSTEM LIMIT FIT OUT OF RANGE"), rated(kTodRt, 2, "NO CLEAR LIQUID HEIGHT")}},
};

bool listed(const std::vector<std::size_t>& stages, std::size_t s) {
  for (const std::size_t x : stages)
    if (x == s) return true;
  return false;
}

TEST(DegenerateFlows, ResultsWithoutValueAreMissingWithOneLineAndTheRestStand) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    const Outcome o = k.run(false);
    EXPECT_EQ(o.lines, k.lines);
    for (std::size_t r = 0; r < o.values.size(); ++r) {
      for (std::size_t s = 1; s <= kStages; ++s) {
        SCOPED_TRACE("result " + std::to_string(r) + ", stage " + std::to_string(s));
        const double v = o.values[r][s - 1];
        if (listed(k.missing_at, s) && r < k.missing_results) {
          EXPECT_EQ(v, RMISS);
        } else {
          EXPECT_LT(v, RMISS);
          EXPECT_GE(v, 0.0);
        }
      }
    }
    // The twin (where the entry has one): the same values and lines; a missing result moves with
    // nothing.
    const Outcome t = k.run(true);
    EXPECT_EQ(t.lines, k.lines);
    for (std::size_t r = 0; r < o.values.size(); ++r) {
      EXPECT_EQ(t.values[r], o.values[r]) << "result " << r;
      for (std::size_t s = 0; s < t.derivatives[r].size(); ++s)
        if (t.values[r][s] == RMISS) {
          EXPECT_EQ(t.derivatives[r][s], 0.0) << "result " << r << ", stage " << s + 1;
        }
    }
  }
}

}  // namespace
