// Faults of the section entries kept away, through the exported entries and their derivative
// entries: one row per fault, named beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kolm/packing_engine.h"
#include "support/packed_section_entry.h"
#include "support/readable_numbers.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"

namespace {

using kolm::testing::PackedEntryArrays;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::size_t kStages = 3;
constexpr double kUnwritten = 7.25;

// ---- stage ranges at the integer limits --------------------------------------------------------

struct Range {
  std::int64_t first, last;
};
// Empty ranges (the last stage before the first) and ranges beyond the column, with each bound at
// either end of the integer range: an empty range that ended at the lowest integer once made the
// results' screen walk cells from stage 1 to stage -2^63 - 1 (formed by overflow), far past the
// host's arrays.
const Range kExtremeRanges[] = {{1, kMin}, {kMax, 1},    {kMax, kMin}, {kMin, 1},    {1, kMax},
                                {kMin, kMin}, {kMax, kMax}, {kMin, kMax}, {2, kMin + 1}};

std::string range_name(const Range& r) { return std::to_string(r.first) + ".." + std::to_string(r.last); }

// Every per-stage real result of a tray entry's cells pre-filled, so that a cell the call writes
// shows: the call of an empty or refused range writes no stage.
#define KOLM_PREFILL_R_out(name, elements) \
  if (std::string_view(#elements) == "N") c.name.assign(kStages, kUnwritten);
#define KOLM_UNWRITTEN_R_out(name, elements)                                        \
  if (std::string_view(#elements) == "N") {                                        \
    EXPECT_EQ(c.name, std::vector<double>(kStages, kUnwritten)) << #name " written"; \
  }
#define KOLM_NOTHING_R_in(name, elements)
#define KOLM_NOTHING_R_io(name, elements)
#define KOLM_NOTHING_I_in(name, elements)
#define KOLM_NOTHING_I_out(name, elements)
#define KOLM_NOTHING_I_io(name, elements)
#define KOLM_NOTHING_I_none(name, elements)
#define KOLM_NOTHING_C_io(name, elements)
#define KOLM_NOTHING_W_none(name, elements)
#define KOLM_PREFILL_R_in KOLM_NOTHING_R_in
#define KOLM_PREFILL_R_io KOLM_NOTHING_R_io
#define KOLM_PREFILL_I_in KOLM_NOTHING_I_in
#define KOLM_PREFILL_I_out KOLM_NOTHING_I_out
#define KOLM_PREFILL_I_io KOLM_NOTHING_I_io
#define KOLM_PREFILL_I_none KOLM_NOTHING_I_none
#define KOLM_PREFILL_C_io KOLM_NOTHING_C_io
#define KOLM_PREFILL_W_none KOLM_NOTHING_W_none
#define KOLM_UNWRITTEN_R_in KOLM_NOTHING_R_in
#define KOLM_UNWRITTEN_R_io KOLM_NOTHING_R_io
#define KOLM_UNWRITTEN_I_in KOLM_NOTHING_I_in
#define KOLM_UNWRITTEN_I_out KOLM_NOTHING_I_out
#define KOLM_UNWRITTEN_I_io KOLM_NOTHING_I_io
#define KOLM_UNWRITTEN_I_none KOLM_NOTHING_I_none
#define KOLM_UNWRITTEN_C_io KOLM_NOTHING_C_io
#define KOLM_UNWRITTEN_W_none KOLM_NOTHING_W_none
#define KOLM_PREFILL(sep, pos, name, kind, elements, dir, ...) KOLM_PREFILL_##kind##_##dir(name, elements)
#define KOLM_UNWRITTEN(sep, pos, name, kind, elements, dir, ...) KOLM_UNWRITTEN_##kind##_##dir(name, elements)

TEST(SectionEntryFaults, StageRangesAtTheIntegerLimitsReadAndWriteNoStage) {
  for (const Range& r : kExtremeRanges) {
    for (const std::int64_t p : {0, 1, 3}) {
      SCOPED_TRACE(range_name(r) + " directions " + std::to_string(p));
      // The cells `c` of a tray-family entry whose table is ARGS and whose stage range is
      // FIRST..LAST, called over r by the base entry (p 0) or the derivative entry.
#define KOLM_CALL_OVER_RANGE(ARGS, FIRST, LAST)                 \
  ARGS(KOLM_PREFILL)                                            \
  c.FIRST[0] = r.first, c.LAST[0] = r.last;                     \
  c.tw.ldg = p > 0 ? p : 1;                                     \
  p > 0 ? c.call_twin(p) : c.call();                            \
  ARGS(KOLM_UNWRITTEN)
      {
        TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
        KOLM_CALL_OVER_RANGE(KOLM_TRAYRT_ARGS, ISTART, IEND)
      }
      {
        TraySizingCells c = TraySizingCells::sieve_section(kStages);
        KOLM_CALL_OVER_RANGE(KOLM_TRAYSZ_ARGS, ISTART, IEND)
      }
      {
        TodRatingCells c = TodRatingCells::section(kStages);
        KOLM_CALL_OVER_RANGE(KOLM_TODRT_ARGS, StartingStage, EndingStage)
        EXPECT_EQ(c.ResultArray, std::vector<double>(c.ResultArray.size(), -7.0));
      }
#undef KOLM_CALL_OVER_RANGE
      if (p == 0) {
        TodSizingCells c = TodSizingCells::tray_section(2, 1, kStages);
        KOLM_TODSZ_ARGS(KOLM_PREFILL)
        c.StartingStage[0] = r.first, c.EndingStage[0] = r.last;
        c.call();
        KOLM_TODSZ_ARGS(KOLM_UNWRITTEN)
        EXPECT_EQ(c.ResultArray, std::vector<double>(c.ResultArray.size(), -7.0));
      }
      {
        // The packed section takes the stages of the range that lie in the column: only those
        // are read and written, and what it writes is a number a host can read.
        kolm::testing::PackedSectionCase c;
        c.istart = r.first, c.iend = r.last;
        PackedEntryArrays g(p > 0 ? p : 1, 1.0);
        if (p > 0) {
          kolm::testing::call_packed_entry(p, c, &g);
        } else {
          c.run();
        }
        for (const double x : kolm::testing::host_results(c))
          EXPECT_TRUE(kolm::testing::plain_number_or_marker(x) || x == -1.0 || x == -7.0) << x;
      }
    }
  }
}

}  // namespace
