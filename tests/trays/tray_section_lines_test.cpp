// Every result a tray section entry (QVKOLM_TRAYRT, QVKOLM_TRAYSZ and their derivative entries)
// leaves missing is explained by a history line that names the stage and the input or condition:
// an input missing names itself and leaves missing exactly what is formed from it; a word the end
// screen makes missing (a value, or in a derivative entry a derivative, that is not finite) gets a
// line of its own, one per stage that no stage line named and one per argument of the section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "numeric/real.h"
#include "support/tray_entry_cells.h"
#include "support/tray_user_scripts.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TrayHistory;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr std::size_t kStages = 3;

// ---- the sections -----------------------------------------------------------------------------------

// One-pass Flexitray trays with A-14 valves, rated by Bulletin 960 (flooding method 6).
TrayRatingCells flexitray_bulletin_960() {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  kolm::testing::set_tray(c, 4, 1, 6);
  c.IVTYPE[0] = 3;
  return c;
}

// One-pass sieve trays of 1.5 m at 3 kg/s of vapour and 8 kg/s of liquid; stage 2 with 120 kg/s
// of liquid, beyond the system limit (its line: " ... STAGE     2 RATED, SYSTEM LIMIT OUT OF RANGE").
TrayRatingCells sieve_with_stage_beyond_the_system_limit() {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  c.DIAM[0] = 1.5;
  for (std::size_t i = 0; i < kStages; ++i) {
    c.QVAP[i] = (c.WV[i] = 3.0) / c.RHOV[i];
    c.QLIQ[i] = (c.WL[i] = i == 1 ? 120.0 : 8.0) / c.RHOL[i];
  }
  return c;
}

TrayRatingCells sieve_rating() { return TrayRatingCells::sieve_section(kStages); }

TraySizingCells ballast_with_its_drop() { return TraySizingCells::ballast_section_with_its_drop(kStages); }

// The host's sizing routine (flooding method 5) over the stages of the plain script.
TraySizingCells user_sizing() {
  TraySizingCells c = TraySizingCells::sieve_section(kStages);
  c.IFLMETH[0] = 5;
  c.ctl().TRUSRFN = kolm::testing::scripted_sizing_routine();
  kolm::testing::plain_sizing_script(kStages);
  return c;
}

TraySizingCells sieve_sizing() { return TraySizingCells::sieve_section(kStages); }

// ---- one call ---------------------------------------------------------------------------------------

template <class Cells>
struct Answer {
  Cells c;
  std::vector<std::string> lines;
};

// The derivative entry along one direction: the vapour flow of every stage and the efficiency
// of a rating, the vapour load of every stage of a sizing.
void seed(TrayRatingCells& c) {
  for (std::size_t i = 0; i < kStages; ++i) c.tw.at("WV", kStages)[i] = 1.0;
  c.tw.at("EFFOV", 1)[0] = 1.0;
}
void seed(TraySizingCells& c) {
  for (std::size_t i = 0; i < kStages; ++i) c.tw.at("QRV", kStages)[i] = 1.0;
}

template <class Cells>
Answer<Cells> answer(Cells c, const std::function<void(Cells&)>& change, bool twin) {
  const TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.tw.ldg = 1;
  if (twin) seed(c);
  if (change) change(c);
  if (twin) {
    c.call_twin(1);
  } else {
    c.call();
  }
  return {std::move(c), history.lines()};
}

// ---- the table ----------------------------------------------------------------------------------------

template <class Cells>
struct Row {
  std::string what;
  Cells (*section)();
  std::function<void(Cells&)> change;  // what the row makes missing or absurd
  std::vector<std::string> lines;      // the base entry's history
  // Results 1e35 in every cell the call wrote (in the derivative entry, twin_missing where given),
  // and integer results 99999999.
  std::vector<std::string> missing;
  // Whether every other result word is what the section gives without the change, bit for bit.
  bool others_as_given = false;
  std::vector<std::string> missing_ints = {};
  std::optional<std::vector<std::string>> twin_lines = {};  // the derivative entry's, where not the base's
  std::optional<std::vector<std::string>> twin_missing = {};
};

std::string line(const std::string& text) { return TrayHistory::padded(text); }
std::string stage_line(const char* title, int stage, const std::string& text) {
  return line(std::string(title) + ": STAGE     " + std::to_string(stage) + " " + text);
}

// The Ballast sizing with its drop, one input of the drop missing: what is formed from it (the
// valve thickness enters the dry drop, hence the drop and the backup; the clearance the backup
// alone; the divisor the drop alone) is missing, the rest as given.
Row<TraySizingCells> ballast_input_missing(std::vector<double> TraySizingCells::*input, const std::string& name,
                                           std::vector<std::string> formed) {
  return {"Ballast sizing with its drop: " + name + " missing",
          ballast_with_its_drop,
          [input](TraySizingCells& c) { (c.*input)[0] = RMISS; },
          {line(" TRAY SIZING: " + name + " MISSING")},
          std::move(formed),
          true};
}

const std::vector<std::string> kDropsAndHead = {"DPA", "DPAVG", "DPDRY", "HLIQ"};

const Row<TrayRatingCells> kRatingRows[] = {
    // The effective depth (and so the tray drop), the downcomer backup and the liquid volumes are
    // formed from it; the flood, dry drop, downcomer velocity and froth height are not.
    {"Flexitray A-14, Bulletin 960: the aeration multiplier missing",
     flexitray_bulletin_960,
     [](TrayRatingCells& c) { c.AERMUL[0] = RMISS; },
     {line(" TRAY RATING: AERMUL MISSING")},
     {"DPSEC", "BTSBKMX", "BTSMX", "DPA", "DCBACKA", "BTSA", "DPAVG", "HLIQ", "VOLTRAY", "VOLDC"},
     true,
     {"IBTSMXST"}},
    {"sieve trays at an efficiency of 1e-310: the drops and the head overflow on each stage",
     sieve_with_stage_beyond_the_system_limit,
     [](TrayRatingCells& c) { c.EFFOV[0] = 1e-310; },
     {stage_line(" TRAY RATING", 2, "RATED, SYSTEM LIMIT OUT OF RANGE"),
      stage_line(" TRAY RATING", 1, "RATED, DPA WITHOUT A VALUE"),
      stage_line(" TRAY RATING", 3, "RATED, DPA WITHOUT A VALUE")},
     kDropsAndHead},
    {"sieve trays at an efficiency of 1e-300: the slopes of the drops overflow",
     sieve_rating,
     [](TrayRatingCells& c) { c.EFFOV[0] = 1e-300; },
     {},
     {},
     false,
     {},
     std::vector<std::string>{stage_line(" TRAY RATING", 1, "RATED, DPA DERIVATIVE NOT FINITE"),
                              stage_line(" TRAY RATING", 2, "RATED, DPA DERIVATIVE NOT FINITE"),
                              stage_line(" TRAY RATING", 3, "RATED, DPA DERIVATIVE NOT FINITE")},
     kDropsAndHead},
};

const Row<TraySizingCells> kSizingRows[] = {
    ballast_input_missing(&TraySizingCells::VALVET, "VALVET", {"DPSTGSZ", "DPSECSZ", "BKFRGOV", "DPNOSH"}),
    ballast_input_missing(&TraySizingCells::DCCLR, "DCCLR", {"BKFRGOV"}),
    ballast_input_missing(&TraySizingCells::DPDIV, "DPDIV", {"DPSTGSZ", "DPSECSZ", "DPNOSH"}),
    {"the host's routine sizes every stage at 1e-170 m, weir as long: the downcomer area ratio overflows",
     user_sizing,
     [](TraySizingCells&) {
       for (auto& s : kolm::testing::g_sizing_script.stage) s.d = s.lw = 1e-170;
     },
     {line(" TRAY SIZING: DCARAT WITHOUT A VALUE")},
     {"DCARAT"}},
    {"sieve sizing, a derivative of stage 2's vapour load handed in not a number",
     sieve_sizing,
     [](TraySizingCells& c) { c.tw.at("QRV", kStages)[1] = std::numeric_limits<double>::quiet_NaN(); },
     {},
     {},
     false,
     {},
     std::vector<std::string>{stage_line(" TRAY SIZING", 2, "SIZED, DSTAGE DERIVATIVE NOT FINITE")}},
};

bool listed(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A real result of the answer v beside the section's answer w, an integer result likewise.
void check_result(const std::vector<std::string>& missing, bool others_as_given, const char* name,
                  const std::vector<double>& v, const std::vector<double>& w) {
  if (listed(missing, name)) {
    // Every cell the call wrote: those of a per-stage result, the first of any other.
    const std::size_t cells = v.size() == kStages ? kStages : 1;
    for (std::size_t e = 0; e < cells; ++e) EXPECT_EQ(v[e], RMISS) << name << "[" << e << "]";
  } else if (others_as_given) {
    EXPECT_EQ(0, std::memcmp(v.data(), w.data(), 8 * v.size())) << name;
  }
}
void check_result(const std::vector<std::string>& missing, bool others_as_given, const char* name,
                  const std::vector<std::int64_t>& v, const std::vector<std::int64_t>& w) {
  if (listed(missing, name)) {
    EXPECT_EQ(v[0], IMISS) << name;
  } else if (others_as_given) {
    EXPECT_EQ(v, w) << name;
  }
}
#define KOLM_LINES_R_out(name) check_result(missing, row.others_as_given, #name, a.c.name, given.c.name);
#define KOLM_LINES_R_io KOLM_LINES_R_out
#define KOLM_LINES_I_out(name) check_result(row.missing_ints, row.others_as_given, #name, a.c.name, given.c.name);
#define KOLM_LINES_I_io KOLM_LINES_I_out
#define KOLM_LINES_R_in(name)
#define KOLM_LINES_I_in(name)
#define KOLM_LINES_I_none(name)
#define KOLM_LINES_C_io(name)
#define KOLM_LINES_W_none(name)
#define KOLM_LINES(sep, pos, name, kind, el, dir, ...) KOLM_LINES_##kind##_##dir(name)

template <class Cells>
void check_row(const Row<Cells>& row, bool twin) {
  const Answer<Cells> a = answer(row.section(), row.change, twin);
  EXPECT_EQ(a.lines, twin && row.twin_lines ? *row.twin_lines : row.lines);
  const Answer<Cells> given = answer(row.section(), {}, twin);
  const std::vector<std::string>& missing = twin && row.twin_missing ? *row.twin_missing : row.missing;
  if constexpr (std::is_same_v<Cells, TrayRatingCells>) {
    KOLM_TRAYRT_ARGS(KOLM_LINES)
  } else {
    KOLM_TRAYSZ_ARGS(KOLM_LINES)
  }
}

TEST(TraySectionLines, EveryMissingResultIsExplained) {
  for (const bool twin : {false, true}) {
    SCOPED_TRACE(twin ? "derivative entries" : "base entries");
    for (const Row<TrayRatingCells>& row : kRatingRows) {
      SCOPED_TRACE(row.what);
      check_row(row, twin);
    }
    for (const Row<TraySizingCells>& row : kSizingRows) {
      SCOPED_TRACE(row.what);
      check_row(row, twin);
    }
  }
}

}  // namespace
