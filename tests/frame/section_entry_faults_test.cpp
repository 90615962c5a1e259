// Faults of the section entries kept away, through the exported entries and their derivative
// entries: one table, each row beside the fault it keeps away (the tests of each engine family go
// through these cases at length; a row here is one realistic call of each).
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "kolm/packing_engine.h"
#include "kolm/platform.h"
#include "kolm/tray_flooding.h"
#include "support/history_capture.h"
#include "support/packed_section_entry.h"
#include "packing/packing_records.h"
#include "support/readable_numbers.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"
#include "trays/colwell.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::PackedEntryArrays;
using kolm::testing::TrayHistory;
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

void stage_ranges_at_the_integer_limits() {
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

// ---- what a rated section with no system-limit ratio reports --------------------------------------

// A 0.05 m column of sieve trays: every stage is rated, and no stage gives a system-limit ratio
// (its fit is out of range there): the largest ratio and its stage are 0, as none.
void no_system_limit_ratio() {
  const TrayHistory history;
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  c.DIAM[0] = 0.05;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  EXPECT_LT(c.FLOODMX[0], RMISS);
  EXPECT_EQ(c.TRXRES, (std::vector<double>{0.0, 0.0}));
  std::size_t lines = 0;
  for (const std::string& line : history.lines()) lines += line.find("SYSTEM LIMIT") != std::string::npos;
  EXPECT_EQ(lines, kStages);  // each stage says it has no ratio
}

// Sieve trays of 3 m with four downcomers rated without a system factor: the maxima of the
// backup, the weir load and the system limit, with their stages, are those at a factor of 1; only
// the flood and what is formed from it are missing.
void section_results_without_a_system_factor() {
  const auto rated = [](double factor) {
    TodRatingCells c = TodRatingCells::four_downcomer_sieve_section(kStages);
    c.SystemFoamingFactor[0] = factor;
    c.call();
    return c;
  };
  const TodRatingCells at_one = rated(1.0), without = rated(RMISS);
  EXPECT_EQ(without.MaxFloodingFactorRes[0], RMISS);
  EXPECT_EQ(without.MaxFloodingStageRes[0], IMISS);
  EXPECT_EQ(without.MaxDCBackupRes, at_one.MaxDCBackupRes);
  EXPECT_EQ(without.MaxDCBackupTraySpaceRatioRes, at_one.MaxDCBackupTraySpaceRatioRes);
  EXPECT_EQ(without.MaxDCBackupStageRes, at_one.MaxDCBackupStageRes);
  EXPECT_EQ(without.MaxLiqLoadRes, at_one.MaxLiqLoadRes);
  EXPECT_EQ(without.MaxLiqLoadStageRes, at_one.MaxLiqLoadStageRes);
  EXPECT_EQ(without.MaxDCVelocityStageRes, at_one.MaxDCVelocityStageRes);
  EXPECT_EQ(without.SectionSummaryRes[0], at_one.SectionSummaryRes[0]);
  EXPECT_EQ(without.SectionSummaryRes[1], at_one.SectionSummaryRes[1]);
  EXPECT_LT(without.MaxDCBackupRes[0], RMISS);
}

// ---- a derivative entry's values are its base entry's ----------------------------------------------

// Every real result word of the twin's cells equals the base's, bit for bit, and every derivative
// it wrote is finite.
#define KOLM_SAME_R_out(name) \
  EXPECT_EQ(0, std::memcmp(twin.name.data(), base.name.data(), 8 * base.name.size())) << #name;
#define KOLM_SAME_R_io KOLM_SAME_R_out
#define KOLM_SAME_R_in(name)
#define KOLM_SAME_I_in(name)
#define KOLM_SAME_I_out(name)
#define KOLM_SAME_I_io(name)
#define KOLM_SAME_I_none(name)
#define KOLM_SAME_C_io(name)
#define KOLM_SAME_W_none(name)
#define KOLM_SAME(sep, pos, name, kind, elements, dir, ...) KOLM_SAME_##kind##_##dir(name)
template <class Cells>
void expect_finite_derivatives(const Cells& twin) {
  for (const auto& [name, g] : twin.tw.g)
    for (const double x : g) EXPECT_TRUE(std::isfinite(x)) << "a derivative of " << name;
}

// Sieve trays without liquid at stage 2, without vapour at stage 2, or at an over-design factor
// of 0: the base gives a flood of 0 there, and the twin the same with finite derivatives (a
// quotient of 0 by an unbounded capacity once gave it no number).
void twin_at_zero_flows() {
  const std::function<void(TrayRatingCells&)> cases[] = {
      [](TrayRatingCells& c) { c.WL[1] = c.QLIQ[1] = 0.0; },
      [](TrayRatingCells& c) { c.WV[1] = c.QVAP[1] = c.QRV[1] = 0.0; },
      [](TrayRatingCells& c) { c.OVDES[0] = 0.0; },
  };
  for (const auto& zero : cases) {
    TrayRatingCells base = TrayRatingCells::sieve_section(kStages), twin = base;
    zero(base), zero(twin);
    base.call();
    twin.tw.at("WL", kStages)[0] = twin.tw.at("WV", kStages)[1] = twin.tw.at("OVDES", 1)[0] = 1.0;
    twin.call_twin(1);
    KOLM_TRAYRT_ARGS(KOLM_SAME)
    EXPECT_EQ(twin.FLOODA[1], 0.0);
    expect_finite_derivatives(twin);
  }
}

// A deck of type 10 whose holes have a diameter of 0: the base gives a dry drop of 0 and a stage
// drop; the twin the same (it once blanked four stage results).
void detailed_twin_without_hole_diameter() {
  TodRatingCells base = TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, true);
  base.HoleDiameter[0] = 0.0;
  TodRatingCells twin = base;
  base.call();
  twin.tw.at("LiqMassFlowRate", kStages)[0] = twin.tw.at("VapMassFlowRate", kStages)[0] = 1.0;
  twin.call_twin(1);
  KOLM_TODRT_ARGS(KOLM_SAME)
  EXPECT_LT(base.StageDPRes[0], RMISS);
  expect_finite_derivatives(twin);
}

// A history output that clears the floating-point flags, called while a rating twin of three
// directions runs (at more than one direction the twins read the flags to know where a derivative
// may not be a number): each twin gives what it gives with an output that leaves them alone (the
// tray rating's once handed back derivatives that were not numbers, taking the cleared flags for a
// call that formed none).
struct ClearingOutput {
  static void receive(std::int32_t, const char*, void*) { std::feclearexcept(FE_ALL_EXCEPT); }
  const kolm::testing::InstalledHistoryOutput installed{&receive, nullptr};
};
// The twin's call of `c` at three directions, with the output clearing the flags or not, at a
// diagnostic level that writes the stages' history lines.
template <class Cells>
Cells rated_by_twin(Cells c, bool clearing) {
  const TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl(7).DIAGOBJ;
  c.ctl().DIAGLVL = 7;
  c.tw.ldg = 3;
  if (clearing) {
    const ClearingOutput output;
    c.call_twin(3);
  } else {
    c.call_twin(3);
  }
  return c;
}
template <class Cells>
void expect_same_with_a_clearing_output(const Cells& c) {
  const Cells plain = rated_by_twin(c, false), cleared = rated_by_twin(c, true);
  expect_finite_derivatives(cleared);
  const Cells& base = plain;
  const Cells& twin = cleared;
  if constexpr (std::is_same_v<Cells, TrayRatingCells>) {
    KOLM_TRAYRT_ARGS(KOLM_SAME)
  } else {
    KOLM_TODRT_ARGS(KOLM_SAME)
  }
  EXPECT_EQ(cleared.tw.g, plain.tw.g);
}
void history_output_that_clears_the_flags() {
  {
    // Kister-Haas sieve trays with a liquid flow of 1e-160 at stage 1 (slopes that overflow).
    TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
    c.IFLMETH[0] = 9;
    c.QLIQ[0] = (c.WL[0] = 1e-160) / c.RHOL[0];
    c.tw.ldg = 3;
    c.tw.at("WL", kStages)[0] = 1.0;
    expect_same_with_a_clearing_output(c);
  }
  {
    // A detailed-model section with a vapour flow of 1e-160 at stage 1 and, at stage 3, a vapour
    // denser than its liquid (a history line after the slopes that overflow).
    TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true);
    c.VapMassFlowRate[0] = 1e-160;
    c.VapMassDensity[2] = 900.0;
    c.tw.ldg = 3;
    c.tw.at("VapMassFlowRate", kStages)[0] = 1.0;
    expect_same_with_a_clearing_output(c);
  }
}

// ---- no number made from a missing input ------------------------------------------------------------

// Each real result word a plain number (at most 1e30 in size) or exactly the missing marker.
#define KOLM_PLAIN_R_out(name) \
  for (const double x : c.name) EXPECT_TRUE(kolm::testing::plain_number_or_marker(x)) << #name << " " << x;
#define KOLM_PLAIN_R_io KOLM_PLAIN_R_out
#define KOLM_PLAIN_R_in(name)
#define KOLM_PLAIN_I_in(name)
#define KOLM_PLAIN_I_out(name)
#define KOLM_PLAIN_I_io(name)
#define KOLM_PLAIN_I_none(name)
#define KOLM_PLAIN_C_io(name)
#define KOLM_PLAIN_W_none(name)
#define KOLM_PLAIN(sep, pos, name, kind, elements, dir, ...) KOLM_PLAIN_##kind##_##dir(name)

// Whether a history line holds `text`.
bool said(const TrayHistory& history, std::string_view text) {
  for (const std::string& line : history.lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The aeration multiplier missing: what is formed from it (the pressure drop, the downcomer backup
// and its volume) is missing, and a line names it (the volumes were numbers of 1e33 made from the
// marker).
void tray_rating_without_aeration_multiplier() {
  const TrayHistory history;
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  c.AERMUL[0] = RMISS;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  KOLM_TRAYRT_ARGS(KOLM_PLAIN)
  const std::vector<double> missing(kStages, RMISS);
  EXPECT_EQ(c.DPA, missing);  // the aerated head, the downcomer backup and its volume
  EXPECT_EQ(c.DCBACKA, missing);
  EXPECT_EQ(c.VOLDC, missing);
  EXPECT_LT(c.VOLTRAY[0], RMISS);  // the clear liquid and the flood are not formed from it
  EXPECT_LT(c.FLOODMX[0], RMISS);
  EXPECT_TRUE(said(history, "AERMUL MISSING"));
}

// The vapour load of stage 2 missing: that stage is not sized (its downcomer area was a number of
// 1e34 made from the marker); the others are.
void tray_sizing_without_vapour_load() {
  TraySizingCells c = TraySizingCells::sieve_section(kStages);
  c.QRV[1] = RMISS;
  c.call();
  KOLM_TRAYSZ_ARGS(KOLM_PLAIN)
  EXPECT_EQ(c.DSTAGE[1], RMISS);
  EXPECT_EQ(c.ADCS[1], RMISS);
  EXPECT_LT(c.DSTAGE[0], RMISS);
  EXPECT_LT(c.DSTAGE[2], RMISS);
}

// The load factor of a detailed-model deck missing is its default, 1 (the weir crest was 1e56).
void detailed_rating_without_load_factor() {
  TodRatingCells missing = TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, true);
  TodRatingCells one = missing;
  missing.TrayReal4[0] = RMISS;
  one.TrayReal4[0] = 1.0;
  missing.call(), one.call();
  TodRatingCells& c = missing;
  KOLM_TODRT_ARGS(KOLM_PLAIN)
  EXPECT_EQ(missing.WeirCrestRes, one.WeirCrestRes);
  EXPECT_EQ(missing.StageDPRes, one.StageDPRes);
}

// The over-design factor of a packed section missing: no segment is sized or rated (the holdups
// were numbers of 1e34 made from the marker), and a line says why.
void packed_section_without_over_design() {
  kolm::testing::PackedSectionCase c;
  c.ovdes = RMISS;
  c.run();
  for (const double x : kolm::testing::host_results(c))
    EXPECT_TRUE(kolm::testing::plain_number_or_marker(x) || x == -7.0) << x;
  EXPECT_EQ(c.holdmx, RMISS);
}

// The C_SB flooding correlation with its flow parameter, system factor or tray spacing missing
// gives no value, nor a derivative (it gave the floor 0.001, or C_SB times 1e35).
void csb_flood_with_a_missing_input() {
  for (std::int64_t method = 1; method <= 11; ++method)
    for (const std::size_t missing : {1, 2, 3}) {
      double x[5] = {0.015, 0.05, 1.0, 0.6, 0.1};  // surface tension, flow parameter, factor, spacing, holes
      x[missing] = RMISS;
      EXPECT_EQ(KOLM_CSBFLD(&method, &x[0], &x[1], &x[2], &x[3], &x[4]), RMISS) << method << " " << missing;
      const std::int64_t p = 1, ld = 1;
      const double gs = 1.0, gf = 1.0;
      double g = 7.0;
      EXPECT_EQ(G_KOLM_CSBFLD(&p, &method, &x[0], &gs, &ld, &x[1], &gf, &ld, &x[2], &x[3], &x[4], &g, &ld), RMISS);
      EXPECT_EQ(g, 0.0);
    }
}

// The history lines of a call of the cells c.
template <class Cells>
std::vector<std::string> lines_of(Cells& c) {
  const TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  return history.lines();
}
std::string line(std::string_view text) { return TrayHistory::padded(std::string(text)); }

// Ballast trays sized with the tray engine's drop and no deck thickness, whose code nothing
// completes: the drop, the backup and its percent are missing, and a line names the input (the
// backup percent was a number of 1.67e34 made from the missing drop, with no line); so in the
// rating of such trays in the multiple-downcomer layout without a valve thickness (1.67e32).
void detailed_ballast_engine_without_thickness() {
  const std::vector<double> missing(kStages, RMISS);
  {
    TodSizingCells c = TodSizingCells::tray_section(dt::kTodBallast, 2, kStages);
    c.TODTRAYINT[dt::tod_int::kBallastMethod] = 1;
    c.DeckThickness[0] = RMISS;
    EXPECT_EQ(lines_of(c), std::vector<std::string>{line(" DETAILED TRAY SIZING: DeckThickness MISSING")});
    KOLM_TODSZ_ARGS(KOLM_PLAIN)
    EXPECT_EQ(c.DCBackupPercentRes, missing);
    EXPECT_EQ(c.DCBackupRes, missing);
    EXPECT_EQ(c.StageDPRes, missing);
    EXPECT_LT(c.FloodPercentRes[0], RMISS);  // the jet flood is not formed from it
  }
  TodRatingCells c = TodRatingCells::tray_section(dt::kTodBallast, 2, kStages, true);
  c.TODTRAYINT[dt::tod_int::kBallastMethod] = 1;
  c.TODTRAYINT[dt::tod_int::kLayoutMode] = 1;
  c.TODTRAYINT[dt::tod_int::kDowncomerCount] = 2;
  for (std::size_t k = 0; k < 5; ++k) c.TrayRealInput[dt::tod_real::kMultiDcWidth + k] = 0.4 + 0.1 * static_cast<double>(k);
  c.ValveThickness[0] = RMISS;
  EXPECT_EQ(lines_of(c), std::vector<std::string>{line(" DETAILED TRAY RATING: ValveThickness MISSING")});
  KOLM_TODRT_ARGS(KOLM_PLAIN)
  EXPECT_EQ(c.DCBackupTraySpaceRatioRes, missing);
  EXPECT_EQ(c.MaxDCBackupTraySpaceRatioRes[0], RMISS);
}

// Bubble caps sized without a cap density: the completion takes it from the tray's 500 caps,
// which leave no gap between them on the sized column, where the cap equation has no value; the
// drops and backups that are missing are said, stage by stage (they went missing without a line).
void detailed_caps_without_gap() {
  TodSizingCells c = TodSizingCells::tray_section(dt::kTodCaps, 2, kStages);
  c.TODTRAYREAL[dt::tod_real::kCapDensity] = RMISS;
  const std::vector<std::string> lines = lines_of(c);
  KOLM_TODSZ_ARGS(KOLM_PLAIN)
  EXPECT_EQ(c.StageDPRes, std::vector<double>(kStages, RMISS));
  std::vector<std::string> expected;
  for (const char* stage : {"1", "2", "3"})
    expected.push_back(line(std::string(" DETAILED TRAY SIZING: STAGE     ") + stage + " RATED, NO GAP BETWEEN CAPS"));
  EXPECT_EQ(lines, expected);
}

// Sieve trays of 3 m with four downcomers without their width or pitch: no stage's system limit
// can be formed, so the largest fraction of it is missing, compared as the marker, and its stage
// the first stage (they were 0 at stage 0, as where stages give none for a fit out of its range),
// and the missing input alone is said (the stages each said a fit out of range too).
void detailed_system_limit_without_downcomer_geometry() {
  for (const std::size_t word : {dt::tod_real::kMultiDcWidth.word, dt::tod_real::kMultiDcPitch.word}) {
    TodRatingCells c = TodRatingCells::four_downcomer_sieve_section(kStages);
    c.TrayRealInput[word] = RMISS;
    const std::vector<std::string> lines = lines_of(c);
    EXPECT_EQ(c.SectionSummaryRes[0], RMISS) << word;
    EXPECT_EQ(c.SectionSummaryRes[1], 1.0) << word;
    ASSERT_EQ(lines.size(), 1U) << word;
    EXPECT_NE(lines[0].find("MISSING"), std::string::npos);
  }
}

// A deck of type 10 whose holes have a diameter of -0: what +0 gives, base and twin (the base gave
// a stage drop of 41 kPa, the twin four results missing).
void detailed_deck_with_minus_zero_hole_diameter() {
  TodRatingCells at_plus = TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, true), at_minus = at_plus;
  at_plus.HoleDiameter[0] = 0.0;
  at_minus.HoleDiameter[0] = -0.0;
  for (const std::int64_t p : {0, 1}) {
    TodRatingCells base = at_plus, twin = at_minus;
    for (TodRatingCells* c : {&base, &twin}) {
      if (p == 0) {
        c->call();
      } else {
        c->tw.at("HoleDiameter", 1)[0] = c->tw.at("VapMassFlowRate", kStages)[0] = 1.0;
        c->call_twin(p);
      }
    }
    KOLM_TODRT_ARGS(KOLM_SAME)
    EXPECT_EQ(twin.tw.g, base.tw.g);
  }
}

// A host whose rounding mode is not to nearest: a stage not rated has the marker itself as its
// percent of the system limit, never a product of it (1.0000000000000002e35 rounding upward,
// 9.9999999999999978e34 downward).
void detailed_unrated_stage_under_directed_rounding() {
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true);
    c.LiqMassDensity[1] = RMISS;  // stage 2 is not rated
    const int held = std::fegetround();
    std::fesetround(mode);
    c.call();
    std::fesetround(held);
    EXPECT_EQ(c.SystemLimitRes[1], RMISS) << mode;
  }
}

// ---- what a missing or degenerate input leaves, and what it does not ----------------------------

// The Colwell weep point of a vapour as dense as its liquid is the correlation's 0, and of a denser
// vapour has no value (the velocity is the root of a negative): no floor on the density difference
// (one of 5 % of the liquid density gave 0.1017 kg/s and a number where there is none).
void colwell_weep_point_without_a_floor() {
  for (const auto& [rhov, flow] : {std::pair{800.0, 0.0}, std::pair{900.0, RMISS}}) {
    double work[8] = {}, out[2] = {};
    kolm::trays::COLWELL<double>(2.0, 0.0, 5.0, 0.05, 0.3, 800.0, rhov, 0.0127, 12.0, work, out);
    EXPECT_EQ(out[0], flow) << rhov;
  }
}

// The Tsai drop, sized, with the vapour viscosity missing at a stage: it reads neither that nor the
// pressure, so the stage is sized and the section's drop is what it is with them (the segment was
// refused: drop and fraction 1e35, the section drop 972.275 Pa for 1458.41); the Stichlmair holdup
// formed from the viscosity alone is missing.
void packed_method_that_reads_no_vapour_viscosity() {
  kolm::testing::PackingHandles h(6, 0);
  kolm::testing::PackedSectionCase given = kolm::testing::packed_method_case(kolm::testing::kPackedMethods[0], 1, h);
  kolm::testing::PackedSectionCase missing = given;
  missing.visv[2] = RMISS;
  given.run(), missing.run();
  EXPECT_EQ(missing.dpstage, given.dpstage);
  EXPECT_EQ(missing.frcap, given.frcap);
  EXPECT_EQ(missing.dpsec, given.dpsec);
  EXPECT_EQ(missing.hold[2], RMISS);
}

// A code or class the tray rating takes of a missing input stands: bubble caps without a skirt
// height rate as with the skirt of its class, 1.5 in (330 of 1,152 skirtless cap ratings lost their
// drops, backups, heads and volumes); Ballast trays without a valve thickness rate with the code of
// the thickest gauge, and KOLM_CSBFLD without a surface tension takes the factor 1.
// The rating of a 2.8 m section of tray type itray with `input` missing, and with it at `given`.
std::pair<TrayRatingCells, TrayRatingCells> rated_missing_and_given(std::int64_t itray,
                                                                    std::vector<double> TrayRatingCells::*input,
                                                                    double given) {
  TrayRatingCells missing = TrayRatingCells::sieve_section(kStages);
  kolm::testing::set_tray(missing, itray, 1, 1);
  missing.DIAM[0] = 2.8;
  TrayRatingCells at = missing;
  (missing.*input)[0] = RMISS;
  (at.*input)[0] = given;
  missing.call(), at.call();
  return {std::move(missing), std::move(at)};
}

void codes_of_missing_inputs() {
  const auto [caps, skirt] = rated_missing_and_given(1, &TrayRatingCells::SKIRT, 0.0381);
  EXPECT_EQ(caps.DPA, skirt.DPA);
  EXPECT_EQ(caps.DCBACKA, skirt.DCBACKA);
  EXPECT_EQ(caps.VOLDC, skirt.VOLDC);
  const auto [ballast, thick] = rated_missing_and_given(3, &TrayRatingCells::VALVET, 0.0034036);
  EXPECT_EQ(ballast.DPA, thick.DPA);
  std::int64_t method = 1;
  double sigma = RMISS, at_limit = 0.02, fp = 0.05, sysf = 1.0, ts = 0.6, ahaa = 0.1;
  EXPECT_EQ(KOLM_CSBFLD(&method, &sigma, &fp, &sysf, &ts, &ahaa), KOLM_CSBFLD(&method, &at_limit, &fp, &sysf, &ts, &ahaa));
}

// An input above 1e35 is missing as 1e35 is: a clearance of 1e36 gave a downcomer backup of
// 0.187 m made from it, a weir height just above the marker a tray volume of 4e34.
void tray_inputs_above_the_marker() {
  for (const auto input : {&TrayRatingCells::DCCLR, &TrayRatingCells::HWEIR}) {
    TrayRatingCells at = TrayRatingCells::sieve_section(kStages), above = at;
    (at.*input)[0] = RMISS;
    (above.*input)[0] = input == &TrayRatingCells::DCCLR ? 1e36 : std::nextafter(RMISS, 1e36);
    at.call(), above.call();
    EXPECT_EQ(above.DCBACKA, at.DCBACKA);
    EXPECT_EQ(above.VOLTRAY, at.VOLTRAY);
    EXPECT_EQ(above.*input, at.*input);  // handed back as exactly the marker, or its default
  }
  kolm::testing::PackedSectionCase at, above;
  at.kind = above.kind = 2;
  at.diam = above.diam = 1.3;
  at.idpmeth = above.idpmeth = 9;
  at.iptype = above.iptype = 300;
  at.corrang = RMISS;
  above.corrang = 1e36;  // gave a 14.5 Pa drop made from it
  at.run(), above.run();
  EXPECT_EQ(above.dpstage, at.dpstage);
}

// One-pass trays of type itray and 2.8 m rated by flooding method `method`, their lines written to
// `history`.
TrayRatingCells one_pass_trays(std::int64_t itray, std::int64_t method, const TrayHistory& history) {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  kolm::testing::set_tray(c, itray, 1, method);
  c.DIAM[0] = 2.8;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  return c;
}

// Bubble caps rated without liquid at a stage: the gradient's liquid term is 0/0, so the stage's
// drops and backup are missing (they were numbers of 0.38 MPa and a 360 m backup) and a line says
// why; the rest of the section is rated.
void caps_without_liquid() {
  const TrayHistory history;
  TrayRatingCells c = one_pass_trays(1, 1, history);
  c.WL[1] = c.QLIQ[1] = 0.0;
  c.call();
  EXPECT_EQ(c.DPA[1], RMISS);
  EXPECT_EQ(c.DCBACKA[1], RMISS);
  EXPECT_LT(c.DPA[0], RMISS);
  EXPECT_TRUE(said(history, " TRAY RATING: STAGE     2 RATED, NO LIQUID"));
}

// One-pass Flexitray trays by Bulletin 960 without an aeration multiplier: the effective depth is
// formed from it, so the drops, backups and volumes are missing and a line names it (they were
// missing without one).
void flexitray_without_aeration_multiplier() {
  const TrayHistory history;
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  kolm::testing::set_tray(c, 4, 1, 6);
  c.IVTYPE[0] = 3;
  c.AERMUL[0] = RMISS;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  EXPECT_EQ(c.DPA, std::vector<double>(kStages, RMISS));
  EXPECT_LT(c.FLOODA[0], RMISS);
  EXPECT_EQ(history.lines(), std::vector<std::string>{line(" TRAY RATING: AERMUL MISSING")});
}

// The Ballast sizing with its drop and no divisor of the drop: every stage drop is missing, and
// so is the section's (it was 0 beside them).
void ballast_sizing_without_divisor() {
  TraySizingCells c = TraySizingCells::ballast_section_with_its_drop(kStages);
  c.DPDIV[0] = RMISS;
  c.call();
  EXPECT_EQ(c.DPSTGSZ, std::vector<double>(kStages, RMISS));
  EXPECT_EQ(c.DPSECSZ[0], RMISS);
  EXPECT_LT(c.DIAM[0], RMISS);
}

// A sieve rating whose drops overflow at an efficiency of 1e-310: every result left missing has a
// line naming its stage (they went missing without one).
void sieve_rating_overflow_explained() {
  const TrayHistory history;
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  c.EFFOV[0] = 1e-310;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  EXPECT_EQ(c.DPA, std::vector<double>(kStages, RMISS));
  for (const char* stage : {"1", "2", "3"})
    EXPECT_TRUE(said(history, std::string(" TRAY RATING: STAGE     ") + stage + " RATED, DPA WITHOUT A VALUE"))
        << stage;
}

// The derivative detailed rating at a vapour flow of 1e-160, the host rounding upward: what it gives
// rounding to nearest (it gave a value of 5e160 with a derivative of -1.8e308 for 1e35 and 0).
void detailed_twin_under_upward_rounding() {
  TodRatingCells nearest = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true);
  nearest.VapMassFlowRate[1] = 1e-160;
  nearest.tw.at("VapMassFlowRate", kStages)[1] = 1.0;
  TodRatingCells upward = nearest;
  nearest.call_twin(1);
  const int held = std::fegetround();
  std::fesetround(FE_UPWARD);
  upward.call_twin(1);
  std::fesetround(held);
  const TodRatingCells& base = nearest;
  const TodRatingCells& twin = upward;
  KOLM_TODRT_ARGS(KOLM_SAME)
  EXPECT_EQ(twin.tw.g, base.tw.g);
}

// Float Valve trays of 2.8 m with a valve lift of -0.0127 m: refused, its line says so, and the
// trays are rated as without a lift, at its default of 0 (the tray drop was 504.7 Pa, at -1 m 3,383
// Pa, without a line).
void float_valves_lifting_below_zero() {
  const TrayHistory history;
  TrayRatingCells c = one_pass_trays(5, 1, history);
  c.IVTYPE[0] = 10;
  TrayRatingCells without = c;
  c.VLIFT[0] = -0.0127;
  without.VLIFT[0] = 0.0;
  without.ctl().DIAGOBJ = 0;
  c.call(), without.call();
  EXPECT_EQ(c.DPA, without.DPA);
  EXPECT_EQ(c.DCBACKA, without.DCBACKA);
  EXPECT_EQ(c.FLOODA, without.FLOODA);
  EXPECT_EQ(history.lines(), std::vector<std::string>{line(" TRAY RATING: VLIFT OUT OF RANGE")});
}

// Bubble caps at a cap spacing of -0.1 m or -1e-10 m: refused, its line says so, and the caps are
// laid out and rated as without a spacing, at its default of a quarter of the cap diameter (they
// were laid out with it, 802,542 of them, with a head of 2.21 m and a backup of 9.92 m).
void caps_spaced_below_zero() {
  for (const double spacing : {-0.1, -1e-10}) {
    const TrayHistory history;
    TrayRatingCells c = one_pass_trays(1, 1, history);
    TrayRatingCells without = c;
    c.CAPSP[0] = spacing;
    without.ctl().DIAGOBJ = 0;
    c.call(), without.call();
    EXPECT_EQ(c.NCAPS, without.NCAPS);
    EXPECT_LT(c.NCAPS[0], 1000);
    EXPECT_EQ(c.DPA, without.DPA);
    EXPECT_EQ(c.HLIQ, without.HLIQ);
    EXPECT_EQ(c.DCBACKA, without.DCBACKA);
    EXPECT_EQ(c.FLOODA, without.FLOODA);
    EXPECT_EQ(history.lines(), std::vector<std::string>{line(" TRAY RATING: CAPSP OUT OF RANGE")});
  }
}

// A sieve sizing with the static head, stage 2 without a vapour load: the stage has no diameter,
// but its drop, 0 by the method plus the static head, is formed without the load and stands, in the
// section drop too (it was 1e35, left out of the sum).
void sieve_sizing_stage_drop_without_vapour_load() {
  TraySizingCells c = TraySizingCells::sieve_section(kStages);
  c.ctl().STATHEAD = 1;
  TraySizingCells given = c;
  c.QRV[1] = RMISS;
  c.call(), given.call();
  EXPECT_EQ(c.DSTAGE[1], RMISS);
  EXPECT_EQ(c.DPSTGSZ, given.DPSTGSZ);
  EXPECT_EQ(c.DPSECSZ, given.DPSECSZ);
}

// ---- the table ---------------------------------------------------------------------------------------

struct FaultRow {
  const char* fault;  // what the row keeps away
  void (*check)();
};
const FaultRow kFaults[] = {
    {"an empty stage range ending at the lowest integer read past the host's arrays",
     stage_ranges_at_the_integer_limits},
    {"the tray rating's largest system-limit ratio was 1e35 where stages were rated and none gave one",
     no_system_limit_ratio},
    {"the detailed model's section maxima not formed from a missing system factor went missing",
     section_results_without_a_system_factor},
    {"the tray rating twin blanked a flood of 0 at a zero flow", twin_at_zero_flows},
    {"the detailed rating twin blanked a deck's drop at a hole diameter of 0", detailed_twin_without_hole_diameter},
    {"a history output that cleared the floating-point flags let derivatives out that were not numbers",
     history_output_that_clears_the_flags},
    {"the tray rating made volumes from a missing aeration multiplier", tray_rating_without_aeration_multiplier},
    {"the tray sizing made downcomer areas from a missing vapour load", tray_sizing_without_vapour_load},
    {"the detailed rating made the weir crest from a missing load factor", detailed_rating_without_load_factor},
    {"the packed section made holdups from a missing over-design factor", packed_section_without_over_design},
    {"the C_SB flood was made from a missing flow parameter, system factor or tray spacing",
     csb_flood_with_a_missing_input},
    {"the detailed model made a Ballast engine tray's backup from a drop missing for a thickness, unsaid",
     detailed_ballast_engine_without_thickness},
    {"the detailed sizing left cap drops missing without a line where the caps left no gap",
     detailed_caps_without_gap},
    {"the detailed rating's largest system-limit fraction was 0 at stage 0 where a missing input formed none",
     detailed_system_limit_without_downcomer_geometry},
    {"a deck's hole diameter of -0 gave a stage drop +0 does not", detailed_deck_with_minus_zero_hole_diameter},
    {"an unrated stage's percent of the system limit was a product of the marker under directed rounding",
     detailed_unrated_stage_under_directed_rounding},
    {"the Colwell weep point took a floor on the density difference that the correlation has not",
     colwell_weep_point_without_a_floor},
    {"a packed segment was refused for a vapour viscosity its method never reads",
     packed_method_that_reads_no_vapour_viscosity},
    {"a skirt height, valve thickness or surface tension read only through a code was made missing",
     codes_of_missing_inputs},
    {"a tray or packed input above 1e35 gave numbers made from it", tray_inputs_above_the_marker},
    {"bubble caps without liquid left their drops missing without a line (they were 0.38 MPa)", caps_without_liquid},
    {"a Flexitray rating lost its drops to a missing aeration multiplier without a line",
     flexitray_without_aeration_multiplier},
    {"the Ballast sizing's section drop was 0 beside stage drops missing for their divisor",
     ballast_sizing_without_divisor},
    {"drops that overflowed went missing without a line", sieve_rating_overflow_explained},
    {"a derivative detailed rating under upward rounding gave values and slopes rounding to nearest does not",
     detailed_twin_under_upward_rounding},
    {"a Float Valve lift below 0 was rated without a line", float_valves_lifting_below_zero},
    {"a cap spacing below 0 laid out caps by the hundred thousand, rated without a line", caps_spaced_below_zero},
    {"a sizing stage without a vapour load lost the stage drop its method forms without it",
     sieve_sizing_stage_drop_without_vapour_load},
};

TEST(SectionEntryFaults, EachRowKeepsItsFaultAway) {
  for (const FaultRow& row : kFaults) {
    SCOPED_TRACE(row.fault);
    row.check();
  }
}

}  // namespace
