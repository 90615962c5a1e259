// Where the detailed model's section entries write in the host's arrays, and what they leave there:
// a pass count refused on stages of the column leaves every per-stage result of those stages
// missing, derivatives 0, none as the host gave it, and the cells of the other stages alone; a
// ResultIndex cell no array position can be (below 1, the marker or above) writes nothing through
// it, before the host's exchange array or anywhere else, and one line names it; a last stage of the
// sizing at the marker is refused as a first one is, before any per-stage array is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_section_rating.h"
#include "detailed_tray/tod_section_sizing.h"
#include "support/tod_rating_cells.h"
#include "support/tod_section_answer.h"
#include "support/tod_sizing_cells.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace ti = dt::tod_int;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;
template <class Cells>
using Answer = kolm::testing::TodAnswer<Cells>;

// What a host leaves in its result cells before a call, and in its derivative cells (tod_answer
// gives every derivative array of the call 1).
constexpr double kHost = -7.0, kHostDerivative = 1.0;

// A column of six stages whose section is stages 4 to 6; the exchange array holds kGuard cells of
// the host's own before the blocks of the quantities, in which a position below 1 of stage 4 on
// would land.
constexpr std::size_t kColumn = 6, kGuard = 8;
constexpr std::size_t kFirst = 4, kLast = 6;

template <class Cells>
void place_section(Cells& c, std::size_t quantities) {
  c.StartingStage[0] = static_cast<std::int64_t>(kFirst);
  c.EndingStage[0] = static_cast<std::int64_t>(kLast);
  c.ResultArray.assign(kGuard + quantities * kColumn, kHost);
  for (std::size_t k = 0; k < quantities; ++k) c.ResultIndex[k] = static_cast<std::int64_t>(kGuard + 1 + k * kColumn);
}

// Every real result cell the host's.
#define KOLM_HOST_R_out(name) c.name.assign(c.name.size(), kHost);
#define KOLM_HOST_R_in(name)
#define KOLM_HOST_R_io(name)
#define KOLM_HOST_I_in(name)
#define KOLM_HOST_I_out(name)
#define KOLM_HOST_I_io(name)
#define KOLM_HOST_C_io(name)
#define KOLM_HOST_W_none(name)
#define KOLM_HOST(sep, pos, name, kind, elements, dir, ...) KOLM_HOST_##kind##_##dir(name)

TodRatingCells rating_section(std::int64_t type, std::int64_t passes) {
  TodRatingCells c = TodRatingCells::tray_section(type, passes, kColumn, true);
  place_section(c, dt::kTodExchange.size());
  KOLM_TODRT_ARGS(KOLM_HOST)
  return c;
}
TodSizingCells sizing_section(std::int64_t passes) {
  TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, passes, kColumn);
  place_section(c, TodSizingCells::kQuantities);
  KOLM_TODSZ_ARGS(KOLM_HOST)
  return c;
}

// The call of c by the rating's base entry (p = 0) or its derivative entry at p directions, the
// derivative array of every per-stage result that has one made first (tod_answer then gives it
// the host's derivative).
#define KOLM_HOST_G_Y(name) c.tw.at(#name, c.name.size());
#define KOLM_HOST_G_U(name) KOLM_HOST_G_Y(name)
#define KOLM_HOST_G_N(name)
#define KOLM_HOST_G(sep, pos, name, kind, elements, dir, ...)                   \
  if (std::string(#kind #dir #elements) == "RoutN") {                            \
    KOLM_CAT3(KOLM_HOST_G_, KOLM_ACTIVITY(KOLM_TODRT_ACT_##name), )(name)       \
  }
Answer<TodRatingCells> rate(TodRatingCells c, std::int64_t p) {
  if (p > 0) {
    c.tw.ldg = p;
    KOLM_TODRT_ARGS(KOLM_HOST_G)
  }
  return kolm::testing::tod_answer(c, p);
}

// The derivative array of a result and its rows (none for the sizing, which has no twin).
template <class Cells>
const std::vector<double>* derivatives(const Cells& c, const std::string& name, std::size_t& rows) {
  rows = 0;
  if constexpr (requires { c.tw; }) {
    const auto g = c.tw.g.find(name);
    if (g == c.tw.g.end()) return nullptr;
    rows = static_cast<std::size_t>(c.tw.ldg);
    return &g->second;
  }
  return nullptr;
}

// The rating's cells written only outside call mode 1.
bool stage_ratio_cell(const std::string& name) {
  return name == "StageRatioRes" || name == "StageMissingRes" || name == "StageValueRes";
}

// The rating's groups of passes 2 to 4 (FloodingFactorBRes to DCVelDesignVelRatioDRes).
bool later_pass_group(const std::string& name) {
  return name.size() > 4 && name.ends_with("Res") &&
         std::string_view("BCD").find(name[name.size() - 4]) != std::string_view::npos;
}

// Every per-stage real result: the cells of stages 4 to 6 missing with derivatives 0 (`blank`),
// else as the host gave them, and those of the stages before the section as the host gave them.
template <class Cells>
void expect_stages(const Cells& c, const std::string& name, const std::vector<double>& cells, bool blank) {
  std::size_t rows = 0;
  const std::vector<double>* g = derivatives(c, name, rows);
  for (std::size_t s = 1; s <= kColumn; ++s) {
    const bool missing = blank && s >= kFirst;
    EXPECT_EQ(cells[s - 1], missing ? RMISS : kHost) << name << " of stage " << s;
    for (std::size_t k = 0; g != nullptr && k < rows; ++k)
      EXPECT_EQ((*g)[(s - 1) * rows + k], missing ? 0.0 : kHostDerivative) << "d" << k << " " << name << " " << s;
  }
}
#define KOLM_STAGES_R_out(name, elements)                                                   \
  if (std::string(#elements) == "N" && !(ratio_cells_alone && stage_ratio_cell(#name)))      \
    expect_stages(c, #name, c.name, blank && !(pass_groups && later_pass_group(#name)));
#define KOLM_STAGES_R_in(name, elements)
#define KOLM_STAGES_R_io(name, elements)
#define KOLM_STAGES_I_in(name, elements)
#define KOLM_STAGES_I_out(name, elements)
#define KOLM_STAGES_I_io(name, elements)
#define KOLM_STAGES_C_io(name, elements)
#define KOLM_STAGES_W_none(name, elements)
#define KOLM_STAGES(sep, pos, name, kind, elements, dir, ...) KOLM_STAGES_##kind##_##dir(name, elements)
void expect_stage_results(const TodRatingCells& c, bool blank, bool ratio_cells_alone = false) {
  constexpr bool pass_groups = true;
  KOLM_TODRT_ARGS(KOLM_STAGES)
}
void expect_stage_results(const TodSizingCells& c, bool blank) {
  constexpr bool ratio_cells_alone = false, pass_groups = false;
  KOLM_TODSZ_ARGS(KOLM_STAGES)
}

// The exchange array: the cells of the quantities `written` at stages 4 to 6 missing, every other
// cell (the guard, the quantities never written, the stages before the section) the host's.
void expect_exchange(const std::vector<double>& array, const std::vector<bool>& written) {
  for (std::size_t e = 0; e < array.size(); ++e) {
    const bool block = e >= kGuard;
    const std::size_t k = block ? (e - kGuard) / kColumn : 0, s = block ? (e - kGuard) % kColumn + 1 : 0;
    const bool missing = block && written[k] && s >= kFirst;
    EXPECT_EQ(array[e], missing ? RMISS : kHost) << "ResultArray[" << e << "]";
  }
}

std::vector<bool> rating_quantities(bool switched_on) {
  std::vector<bool> written;
  for (const dt::TodExchangeQuantity& q : dt::kTodExchange)
    written.push_back(switched_on && q.rule != dt::TodExchangeRule::never);
  return written;
}

// ---- a pass count refused --------------------------------------------------------------------

// A sieve tray rated by passes, or a section sized, with a pass count outside 1 to 4 (the rating's
// missing one included; the sizing sizes a missing one): no stage rated, one line naming the pass
// count, and what a stage writes at any pass count missing at each stage of the section, with
// derivatives 0: every per-stage result but the groups of passes 2 to 4, which only a tray of that
// many passes writes and which stay as the host gave them, and every quantity a stage hands out
// but the two of the sizing some pass counts leave alone; the stages before the section as the host
// gave them. (They once came back as the host gave them, a result of an earlier call among them.)
// The results of the section keep their rules: the rating's maxima missing over no rated stage, the
// sizing's stage 0 and diameter 1e35.
TEST(TodSectionHostArrays, ARefusedPassCountLeavesEveryStageResultMissing) {
  for (const std::int64_t passes : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{5}, IMISS}) {
    for (const std::int64_t p : {0, 1, 3}) {
      SCOPED_TRACE(std::to_string(passes) + " passes at " + std::to_string(p) + " directions");
      for (const std::int64_t exchange : {0, 1}) {
        TodRatingCells c = rating_section(dt::kTodSieve, passes);
        c.ResultSwitch[0] = exchange;
        const Answer<TodRatingCells> a = rate(c, p);
        ASSERT_EQ(a.lines.size(), 1U);
        EXPECT_NE(a.lines[0].find("NO STAGE RATED, PASSES"), std::string::npos) << a.lines[0];
        expect_stage_results(a.c, true);
        expect_exchange(a.c.ResultArray, rating_quantities(exchange == 1));
        EXPECT_EQ(a.c.MaxFloodingFactorRes[0], RMISS);
        EXPECT_EQ(a.c.MaxFloodingStageRes[0], IMISS);
        EXPECT_EQ(a.c.SectionDPRes[0], RMISS);
        EXPECT_EQ(a.c.FloodingMethodRes, c.FloodingMethodRes);
      }
    }
  }
  // (in call mode 1 the stage ratio cells are not the entry's)
  TodRatingCells c = rating_section(dt::kTodSieve, 0);
  c.ctl().CALLMODE = 1;
  TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  dt::TODRTDRV<double>(c.args());
  expect_stage_results(c, true, true);
  for (const auto* v : {&c.StageRatioRes, &c.StageMissingRes, &c.StageValueRes})
    EXPECT_EQ(*v, std::vector<double>(kColumn, kHost));

  for (const std::int64_t passes : {std::int64_t{0}, std::int64_t{5}, std::int64_t{12345}}) {
    SCOPED_TRACE(std::to_string(passes) + " passes sized");
    const TodSizingCells z = sizing_section(passes);
    const Answer<TodSizingCells> a = kolm::testing::tod_answer(z);
    ASSERT_EQ(a.lines.size(), 1U);
    EXPECT_NE(a.lines[0].find("NO STAGE SIZED, PASSES"), std::string::npos) << a.lines[0];
    expect_stage_results(a.c, true);
    std::vector<bool> sized(TodSizingCells::kQuantities, true);
    sized[21] = sized[22] = false;  // (left alone by some pass counts)
    expect_exchange(a.c.ResultArray, sized);
    EXPECT_EQ(a.c.SizingStageRes[0], 0);
    EXPECT_EQ(a.c.DiameterRes[0], RMISS);
    EXPECT_EQ(a.c.SectionDPRes[0], kHost);
    EXPECT_EQ(a.c.TODTRAYINT, z.TODTRAYINT);
  }
}

// A stage range outside the column, or starting below stage 1, writes no stage's cell whatever the
// pass count; a tray not rated by passes (a deck of type 10) is rated at any pass count.
TEST(TodSectionHostArrays, StagesOutsideTheColumnWriteNoStageCell) {
  for (const std::int64_t passes : {std::int64_t{0}, std::int64_t{1}}) {
    SCOPED_TRACE(passes);
    for (const auto& [first, last] : {std::pair<std::int64_t, std::int64_t>{4, 7}, {0, 6}, {-3, 2}}) {
      TodRatingCells c = rating_section(dt::kTodSieve, passes);
      c.StartingStage[0] = first;
      c.EndingStage[0] = last;
      const Answer<TodRatingCells> a = rate(c, 1);
      EXPECT_EQ(a.lines.size(), 1U);
      expect_stage_results(a.c, false);
      expect_exchange(a.c.ResultArray, rating_quantities(false));
    }
    TodSizingCells z = sizing_section(passes);
    z.StartingStage[0] = 0;
    const Answer<TodSizingCells> a = kolm::testing::tod_answer(z);
    EXPECT_EQ(a.lines.size(), 1U);
    expect_stage_results(a.c, false);
    expect_exchange(a.c.ResultArray, std::vector<bool>(TodSizingCells::kQuantities, false));
  }
  TodRatingCells deck = rating_section(dt::kTodOtherDeck, 0);
  const Answer<TodRatingCells> a = kolm::testing::tod_answer(deck);
  EXPECT_LT(a.c.FloodingFactorRes[kFirst - 1], RMISS);
}

// ---- a ResultIndex cell no array position can be ------------------------------------------------

// The lines of an ordinary call with one more: "<title>: ResultIndex <tail>".
std::vector<std::string> with_index_line(std::vector<std::string> lines, const std::string& title,
                                         const std::string& tail) {
  lines.push_back(TrayHistory::padded(title + ": ResultIndex " + tail));
  return lines;
}

// Cells of ResultIndex and what a call does with them: `cells` (quantity, position) set in the
// ordinary section, the call's line (empty: none, the call exactly the ordinary one).
struct IndexRow {
  const char* what;
  std::vector<std::pair<std::size_t, std::int64_t>> cells;
  const char* tail;
};

// The call with the cells set writes nothing through them, neither before the host's array (its
// guard cells) nor in the blocks of the quantities, and hands out every other word as the ordinary
// call does, bit for bit, derivatives included; one line names ResultIndex where a quantity is
// held back, none where the call writes none through the cells.
template <class Cells, class Call>
void expect_index_rows(const Cells& section, const std::vector<IndexRow>& rows, const std::string& title, Call call) {
  const Answer<Cells> ordinary = call(section);
  for (const IndexRow& row : rows) {
    SCOPED_TRACE(row.what);
    Cells c = section;
    std::vector<double> expected = ordinary.c.ResultArray;
    for (const auto& [k, position] : row.cells) {
      c.ResultIndex[k] = position;
      std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(kGuard + k * kColumn), kColumn, kHost);
    }
    Answer<Cells> a = call(c);
    EXPECT_EQ(a.lines, *row.tail == '\0' ? ordinary.lines : with_index_line(ordinary.lines, title, row.tail));
    if (*row.tail != '\0') EXPECT_EQ(a.c.ResultArray, expected);
    else EXPECT_EQ(a.c.ResultArray, ordinary.c.ResultArray);
    a.c.ResultArray = ordinary.c.ResultArray;
    kolm::testing::expect_same_words(a.c, ordinary.c);
    if constexpr (requires { a.c.tw; }) kolm::testing::expect_same_derivatives(a.c, ordinary.c);
  }
}

constexpr std::int64_t kIntMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int64_t>::max();

// A position below 1 lies before the host's array, one at the marker or beyond past any array:
// through a ResultIndex cell of either (one of 0 to -2 once wrote 8 to 24 bytes before the array,
// one of the marker or the integer limits took the host down) nothing is written, and one line names
// it, MISSING where every such cell is at the marker or above. A cell of a quantity the call writes
// none of (the rating's quantity 6, any with ResultSwitch 0; the sizing's quantity 21 on a tray of
// one pass, which leaves it alone) has no line.
TEST(TodSectionHostArrays, AResultIndexNoArrayPositionHasWritesNothingThroughIt) {
  const std::vector<IndexRow> written = {
      {"quantity 0 at 0", {{0, 0}}, "OUT OF RANGE"},
      {"quantity 0 at -1", {{0, -1}}, "OUT OF RANGE"},
      {"quantity 4 (two passes and four) at -2", {{4, -2}}, "OUT OF RANGE"},
      {"quantity 0 at the marker", {{0, IMISS}}, "MISSING"},
      {"quantity 0 at the largest integer", {{0, kIntMax}}, "MISSING"},
      {"quantity 13 at the least integer", {{13, kIntMin}}, "OUT OF RANGE"},
      {"quantities 1 and 2 at the marker and at 0", {{1, IMISS}, {2, 0}}, "OUT OF RANGE"},
  };
  ASSERT_LT(rate(rating_section(dt::kTodSieve, 1), 0).c.ResultArray[kGuard + kFirst - 1], RMISS);
  ASSERT_LT(kolm::testing::tod_answer(sizing_section(1)).c.ResultArray[kGuard + kFirst - 1], RMISS);
  std::vector<IndexRow> rating = written;
  rating.push_back({"quantity 6, never written, at 0", {{6, 0}}, ""});
  for (const std::int64_t p : {0, 1, 3}) {
    SCOPED_TRACE(p == 0 ? "TOD_TRAYRT" : "G_TOD_TRAYRT at " + std::to_string(p));
    expect_index_rows(rating_section(dt::kTodSieve, 1), rating, " DETAILED TRAY RATING",
                      [p](const TodRatingCells& c) { return rate(c, p); });
  }
  TodRatingCells off = rating_section(dt::kTodSieve, 1);
  off.ResultSwitch[0] = 0;
  expect_index_rows(off, {{"switch 0, quantity 0 at 0", {{0, 0}}, ""}}, " DETAILED TRAY RATING",
                    [](const TodRatingCells& c) { return rate(c, 0); });
  std::vector<IndexRow> sizing = written;
  sizing.push_back({"quantity 21, left alone on one pass, at -1", {{21, -1}}, ""});
  expect_index_rows(sizing_section(1), sizing, " DETAILED TRAY SIZING",
                    [](const TodSizingCells& c) { return kolm::testing::tod_answer(c); });
  // (a sizing that sizes nothing hands out its missing quantities through the same positions)
  TodSizingCells unsized = sizing_section(1);
  unsized.SieveHoleAreaActiveAreaRatio[0] = 10.0;
  expect_index_rows(unsized, {{"nothing sized, quantity 21 at 0", {{21, 0}}, "OUT OF RANGE"}}, " DETAILED TRAY SIZING",
                    [](const TodSizingCells& c) { return kolm::testing::tod_answer(c); });
}

// ---- a stage bound at the marker ------------------------------------------------------------------

// Neither entry takes a stage bound at the marker (no per-stage array reaches it, whatever the
// column's count of stages): a last stage at 99999999 or above rates or sizes nothing, as a first
// stage there does, with one line naming it, and writes no stage's cell; the sizing stage is 0 and
// the diameter 1e35, the rating's maxima those over no stage. (A last stage at the marker once read
// past the host's per-stage arrays: the sizing's at any column, the rating's in a column counted
// at the marker.)
TEST(TodSectionHostArrays, AStageBoundAtTheMarkerIsRefused) {
  for (const auto& [first, last, name] : {std::tuple<std::int64_t, std::int64_t, const char*>{4, IMISS, "EndingStage"},
                                          {IMISS, IMISS, "StartingStage"}}) {
    SCOPED_TRACE(std::to_string(first) + " to " + std::to_string(last) + " of the marker's column");
    for (const std::int64_t passes : {std::int64_t{1}, std::int64_t{0}}) {
      TodRatingCells c = rating_section(dt::kTodSieve, passes);
      c.NumberOfStagesInColumn[0] = IMISS;
      c.StartingStage[0] = first;
      c.EndingStage[0] = last;
      const Answer<TodRatingCells> a = rate(c, 1);
      ASSERT_EQ(a.lines.size(), 1U);
      // (a pass count refused is named by the line of the pass count and the stages)
      const std::string line = std::string(" DETAILED TRAY RATING: NO STAGE RATED, ") + name + " MISSING";
      if (passes == 1) {
        EXPECT_EQ(a.lines[0], TrayHistory::padded(line));
      }
      expect_stage_results(a.c, false);
      expect_exchange(a.c.ResultArray, rating_quantities(false));
      EXPECT_EQ(a.c.MaxFloodingStageRes[0], IMISS);
    }
  }
  for (const auto& [first, last, name] : {std::tuple<std::int64_t, std::int64_t, const char*>{4, IMISS, "EndingStage"},
                                          {4, IMISS + 1, "EndingStage"},
                                          {IMISS, IMISS, "StartingStage"},
                                          {IMISS, 5, "StartingStage"}}) {
    SCOPED_TRACE(std::to_string(first) + " to " + std::to_string(last) + " sized");
    TodSizingCells z = sizing_section(1);
    z.StartingStage[0] = first;
    z.EndingStage[0] = last;
    const Answer<TodSizingCells> a = kolm::testing::tod_answer(z);
    const std::string line = std::string(" DETAILED TRAY SIZING: NO STAGE SIZED, ") + name + " MISSING";
    EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(line)});
    EXPECT_EQ(a.c.SizingStageRes[0], 0);
    EXPECT_EQ(a.c.DiameterRes[0], RMISS);
    expect_stage_results(a.c, false);
    expect_exchange(a.c.ResultArray, std::vector<bool>(TodSizingCells::kQuantities, false));
    EXPECT_EQ(a.c.TODTRAYINT, z.TODTRAYINT);
  }
}

}  // namespace
