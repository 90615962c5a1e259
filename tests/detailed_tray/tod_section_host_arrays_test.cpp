// Where the detailed model's section entries write in the host's arrays, and what they leave there:
// a ResultIndex cell no array position can be (below 1, the marker or above) writes nothing through
// it, before the host's exchange array or anywhere else, and one line names it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <algorithm>
#include <string>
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

// What a host leaves in its result cells before a call.
constexpr double kHost = -7.0;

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

}  // namespace
