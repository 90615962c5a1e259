// A tray section rated or sized with a pass count outside 1 to 4 (missing among them) rates or
// sizes no stage: what the call writes at every stage of the section whatever its pass count is
// 1e35 (derivatives 0), never the host's leftovers; the cells only a tray of more passes writes,
// the stages outside the section and the section's results keep their own rules; one line names
// the count. A stage range outside the column writes no stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "channel/engctl.h"
#include "kolm/messages.h"
#include "numeric/real.h"
#include "support/tray_entry_cells.h"
#include "trays/tray_drivers.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TrayHistory;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr std::size_t kStages = 5;
constexpr std::int64_t kFirst = 2, kLast = 4;  // the section: stages 2 to 4 of the column
constexpr double kDerivative = 7.0;            // the host's leftovers in a derivative array

// What a host left in its result cells: NaN, -inf, 1e36, -1e35 and 7, in turn.
double leftover(std::size_t k) {
  const double kinds[] = {std::nan(""), -std::numeric_limits<double>::infinity(), 1e36, -1e35, 7.0};
  return kinds[k % 5];
}

#define KOLM_STR2(x) #x
#define KOLM_STR(x) KOLM_STR2(x)

// The per-stage result arrays of an entry by name, and whether the derivative entry gives each a
// derivative array.
struct StageResult {
  std::vector<double>* cells;
  bool active;
};
void add_result(std::map<std::string, StageResult>& m, const char* name, const char* elements, const char* dir,
                const char* activity, std::vector<double>& cells) {
  if (std::string(elements) == "N" && std::string(dir) == "out") m[name] = {&cells, std::string(activity) == "Y"};
}
void add_result(std::map<std::string, StageResult>&, const char*, const char*, const char*, const char*,
                std::vector<std::int64_t>&) {}
void add_result(std::map<std::string, StageResult>&, const char*, const char*, const char*, const char*,
                std::vector<kolm::channel::ENGCTL>&) {}

std::map<std::string, StageResult> stage_results(TrayRatingCells& c) {
  std::map<std::string, StageResult> m;
#define KOLM_RT_RESULT(sep, pos, name, kind, elements, dir, ...) \
  add_result(m, #name, #elements, #dir, KOLM_STR(KOLM_ACTIVITY(KOLM_TRAYRT_ACT_##name)), c.name);
  KOLM_TRAYRT_ARGS(KOLM_RT_RESULT)
#undef KOLM_RT_RESULT
  return m;
}
std::map<std::string, StageResult> stage_results(TraySizingCells& c) {
  std::map<std::string, StageResult> m;
#define KOLM_SZ_RESULT(sep, pos, name, kind, elements, dir, ...) \
  add_result(m, #name, #elements, #dir, KOLM_STR(KOLM_ACTIVITY(KOLM_TRAYSZ_ACT_##name)), c.name);
  KOLM_TRAYSZ_ARGS(KOLM_SZ_RESULT)
#undef KOLM_SZ_RESULT
  return m;
}

// Every per-stage result cell filled with the host's leftovers, every derivative array of one with
// kDerivative (two directions); the stages of the section set.
template <class Cells>
void leave_leftovers(Cells& c, std::int64_t first, std::int64_t last) {
  c.ISTART[0] = first;
  c.IEND[0] = last;
  c.tw.ldg = 2;
  std::size_t k = 0;
  for (auto& [name, r] : stage_results(c)) {
    for (double& x : *r.cells) x = leftover(k++);
    if (r.active) std::fill_n(c.tw.at(name, kStages), 2 * kStages, kDerivative);
  }
}

// The cells a call wrote, by name and stage: those whose bits changed (or whose derivatives did).
template <class Cells>
std::vector<std::string> written(Cells& c, const Cells& before, bool twin) {
  std::vector<std::string> w;
  Cells& b = const_cast<Cells&>(before);
  const std::map<std::string, StageResult> now = stage_results(c), was = stage_results(b);
  for (const auto& [name, r] : now) {
    for (std::size_t s = 0; s < kStages; ++s) {
      const bool value = std::bit_cast<std::uint64_t>((*r.cells)[s]) !=
                         std::bit_cast<std::uint64_t>((*was.at(name).cells)[s]);
      const bool derivative = twin && r.active &&
                              (c.tw.d(name, s, 0) != kDerivative || c.tw.d(name, s, 1) != kDerivative);
      if (value || derivative) w.push_back(name + "[" + std::to_string(s + 1) + "]");
    }
  }
  return w;
}

// The cells of the section's stages 2 to 4 of the names given.
std::vector<std::string> section_cells(std::vector<std::string> names) {
  std::vector<std::string> w;
  std::sort(names.begin(), names.end());
  for (const std::string& n : names)
    for (std::int64_t s = kFirst; s <= kLast; ++s) w.push_back(n + "[" + std::to_string(s) + "]");
  return w;
}

// Each cell of the names given at the section's stages: 1e35, and in a derivative entry without
// derivative.
template <class Cells>
void expect_missing(Cells& c, const std::vector<std::string>& names, bool twin) {
  const std::map<std::string, StageResult> results = stage_results(c);
  for (const std::string& n : names)
    for (std::int64_t s = kFirst - 1; s < kLast; ++s) {
      const auto i = static_cast<std::size_t>(s);
      EXPECT_EQ((*results.at(n).cells)[i], RMISS) << n << " at stage " << s + 1;
      if (twin && results.at(n).active) {
        EXPECT_TRUE(c.tw.d(n, i, 0) == 0.0 && c.tw.d(n, i, 1) == 0.0) << n << " at stage " << s + 1;
      }
    }
}

std::vector<std::string> trimmed(const std::vector<std::string>& lines) {
  std::vector<std::string> t;
  for (const std::string& l : lines) t.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  return t;
}

// What a rating of any pass count writes at each of its stages (call mode 2): the panel of pass 1,
// the means, the flow ratios, the volumes and froth height.
const std::vector<std::string> kRatedAtEveryStage = {"FLOODA", "DPA",    "DCBACKA", "BTSA",   "DCVELA",
                                                     "DCVRA",  "DPAVG",  "DPDRY",   "HLIQ",   "VFLRAT",
                                                     "LFLRAT", "VOLTRAY", "VOLDC",  "HFROTH"};

struct PassCase {
  std::int64_t npass;
  std::string field;  // the pass count in the line
};
const PassCase kRefusedCounts[] = {{0, "   0"}, {5, "   5"}, {-1, "  -1"}, {IMISS, " MISSING"}, {12345, " 12345"}};

// The section of every refused pass count through the entry and its derivative entry: the cells of
// `names` at its stages 1e35 without derivative and no other per-stage cell written; the section's
// results as `section` holds them (the host's 7 in SWLEN and FLOODMX before the call); one line,
// " <no_stage>, PASSES ..." with the count.
template <class Cells>
void expect_no_leftovers(const std::vector<std::string>& names, const std::string& no_stage,
                         void (*section)(const Cells&)) {
  for (const bool twin : {false, true}) {
    for (const PassCase& k : kRefusedCounts) {
      SCOPED_TRACE("NPASS " + std::to_string(k.npass) + (twin ? ", twin" : ""));
      const TrayHistory history;
      Cells c = Cells::sieve_section(kStages);
      c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
      c.NPASS[0] = k.npass;
      leave_leftovers(c, kFirst, kLast);
      if constexpr (requires { c.SWLEN; }) c.SWLEN[0] = 7.0;
      else c.FLOODMX[0] = 7.0;
      const Cells before = c;
      twin ? c.call_twin(2) : c.call();
      EXPECT_EQ(written(c, before, twin), section_cells(names));
      expect_missing(c, names, twin);
      section(c);
      EXPECT_EQ(trimmed(history.lines()),
                std::vector<std::string>{no_stage + ", PASSES" + k.field + " STAGES     2     4 OF     5"});
    }
  }
}

TEST(RefusedPassCount, LeavesNoLeftoverInTheCellsARatingWritesAtEveryStage) {
  // The one-pass rating writes exactly those cells.
  for (const bool twin : {false, true}) {
    TrayRatingCells one = TrayRatingCells::sieve_section(kStages);
    leave_leftovers(one, kFirst, kLast);
    const TrayRatingCells one_before = one;
    twin ? one.call_twin(2) : one.call();
    EXPECT_EQ(written(one, one_before, twin), section_cells(kRatedAtEveryStage)) << "twin " << twin;
  }
  // The section's results: no stage rated.
  expect_no_leftovers<TrayRatingCells>(kRatedAtEveryStage, " TRAY RATING: NO STAGE RATED", [](const TrayRatingCells& c) {
    EXPECT_EQ(c.DPSEC[0], RMISS);
    EXPECT_EQ(c.FLOODMX[0], RMISS);
    EXPECT_EQ(c.IFLMXST[0], IMISS);
  });
}

// In call mode 1 the rating writes no volumes nor froth heights, with a pass count or without.
TEST(RefusedPassCount, InCallModeOneLeavesTheVolumesAsGiven) {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  c.ctl().CALLMODE = 1;
  c.NPASS[0] = 0;
  leave_leftovers(c, kFirst, kLast);
  const TrayRatingCells before = c;
  c.call();
  std::vector<std::string> names = kRatedAtEveryStage;
  std::erase_if(names, [](const std::string& n) { return n == "VOLTRAY" || n == "VOLDC" || n == "HFROTH"; });
  EXPECT_EQ(written(c, before, false), section_cells(names));
  // (call mode 1 made the call's diagnostic object and results list: the caller frees them)
  std::int64_t ierr = 0;
  DELETE_DIAGOBJECT_F(&c.ctl().DIAGOBJ, &ierr);
  DELETE_RESULTSOBJECT_F(&c.ctl().RESOBJ, &ierr);
}

TEST(RefusedPassCount, LeavesNoLeftoverInTheCellsASizingWritesAtEveryStage) {
  // No stage sized: no diameter, no governing stage, no section drop; the governing stage's results
  // as the host held them.
  expect_no_leftovers<TraySizingCells>({"DSTAGE", "AACT", "ADCS", "DPSTGSZ"}, " TRAY SIZING: NO STAGE SIZED",
                                       [](const TraySizingCells& c) {
                                         EXPECT_EQ(c.DIAM[0], 0.0);
                                         EXPECT_EQ(c.IDMXST[0], 0);
                                         EXPECT_EQ(c.DPSECSZ[0], 0.0);
                                         EXPECT_EQ(c.SWLEN[0], 7.0);
                                       });
}

// Stages outside the column, whatever the pass count: no stage is written.
TEST(RefusedPassCount, AStageRangeOutsideTheColumnWritesNoStage) {
  for (const std::int64_t npass : {std::int64_t{1}, std::int64_t{0}, IMISS}) {
    for (const auto& [first, last] : {std::pair<std::int64_t, std::int64_t>{0, 4}, {2, 6}, {-3, -1}}) {
      SCOPED_TRACE(std::to_string(npass) + " passes, stages " + std::to_string(first) + " to " + std::to_string(last));
      TrayRatingCells r = TrayRatingCells::sieve_section(kStages);
      r.NPASS[0] = npass;
      leave_leftovers(r, first, last);
      const TrayRatingCells r_before = r;
      r.call_twin(2);
      EXPECT_EQ(written(r, r_before, true), std::vector<std::string>{});
      TraySizingCells z = TraySizingCells::sieve_section(kStages);
      z.NPASS[0] = npass;
      leave_leftovers(z, first, last);
      const TraySizingCells z_before = z;
      z.call_twin(2);
      EXPECT_EQ(written(z, z_before, true), std::vector<std::string>{});
    }
  }
}

// The line of a call whose stages may not run: each number in full or named, the line within its 80
// characters at the widest fields, under the longest title that writes it.
TEST(RefusedPassCount, TheLineGivesEveryNumberInFullOrNamedWithinItsWidth) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::string_view title;
    std::int64_t npass, first, last, nstg;
    std::string line;
  };
  const std::string rating = " TRAY RATING: NO STAGE RATED", sizing = " DETAILED TRAY SIZING: NO STAGE SIZED";
  const Case cases[] = {
      {rating, 5, 2, 4, 5, rating + ", PASSES   5 STAGES     2     4 OF     5"},
      {rating, IMISS, 2, 4, 5, rating + ", PASSES MISSING STAGES     2     4 OF     5"},
      {rating, 12345, 2, 4, 5, rating + ", PASSES 12345 STAGES     2     4 OF     5"},
      {rating, -999, 2, 4, 5, rating + ", PASSES -999 STAGES     2     4 OF     5"},
      {rating, 1, 1, IMISS, 5, rating + ", PASSES   1 STAGES     1 MISSING OF     5"},
      {rating, 1, 1, 99999998, 5, rating + ", PASSES   1 STAGES     1 99999998 OF     5"},
      {rating, 12345, -9999999, 99999998, 99999998,
       rating + ", PASSES 12345 STAGES -9999999 99999998 OF 99999998"},
      {sizing, 12345, 2, 4, 5, sizing + ", PASSES 12345 STAGES     2     4 OF     5"},
      {sizing, 1, 1, 99999998, 5, sizing + ", PASSES   1 STAGES     1 99999998 OF     5"},
      // Numbers too wide for the line: what refuses the call, named.
      {sizing, IMISS, 2, 4, 5, sizing + ", PASSES MISSING"},
      {sizing, IMISS, kLow, kHigh, kLow, sizing + ", PASSES MISSING, STAGES OUT OF RANGE"},
      {sizing, kLow, kLow, kHigh, kLow, sizing + ", PASSES OUT OF RANGE, STAGES OUT OF RANGE"},
      {sizing, kLow, 2, 4, 5, sizing + ", PASSES OUT OF RANGE"},
      {sizing, 1, kLow, 99999998, 99999998, sizing + ", STAGES OUT OF RANGE"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    ASSERT_LE(k.line.size(), 80u);
    const TrayHistory history;
    kolm::trays::say_stages_refused(k.title, k.npass, k.first, k.last, k.nstg, history.engctl());
    EXPECT_EQ(trimmed(history.lines()), std::vector<std::string>{k.line});
  }
}

}  // namespace
