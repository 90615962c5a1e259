// Every result a tray section entry (QVKOLM_TRAYRT, QVKOLM_TRAYSZ and their derivative entries)
// leaves missing is explained by a history line that names the stage and the input or condition:
// an input missing names itself and leaves missing exactly what is formed from it; a word the end
// screen makes missing (a value, or in a derivative entry a derivative, that is not finite) gets a
// line of its own, one per stage that no stage line named and one per argument of the section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The realistic section on trays of the type, pass count and flooding method given.
TrayRatingCells tray_section(std::int64_t itray, std::int64_t npass, std::int64_t method) {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  kolm::testing::set_tray(c, itray, npass, method);
  return c;
}

// One-pass Flexitray trays with A-14 valves, rated by Bulletin 960 (flooding method 6).
TrayRatingCells flexitray_bulletin_960() {
  TrayRatingCells c = tray_section(4, 1, 6);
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

// Two-pass Flexitray trays with A-14 valves rated by Bulletin 960-1 (flooding method 7), whose
// depth charts H to L the library holds only some curves of.
TrayRatingCells flexitray_bulletin_960_1() {
  TrayRatingCells c = flexitray_bulletin_960();
  c.NPASS[0] = 2;
  c.IFLMETH[0] = 7;
  c.DIAM[0] = 3.0;
  return c;
}

// Four-pass sieve trays of 1.6077 m whose downcomers leave the outer passes no flow path: the
// side downcomer's bottom (0.363 m) reaches as far as the off-centre one the balance places.
TrayRatingCells sieve_downcomers_without_room() {
  TrayRatingCells c = tray_section(2, 4, 10);
  c.DIAM[0] = 1.6077;
  c.TSPACE[0] = 0.8955;
  c.DCTOPW = {0.262, 0.309, 0.307, RMISS};
  c.DCBOTW = {0.363, 0.481, 0.489, 0.518};
  c.HWEIR.assign(4, 0.06);
  c.DCCLR.assign(4, 0.055);
  c.HOLEAR[0] = 0.0662;
  c.OVDES[0] = 2.13;
  return c;
}

// Four-pass Ballast trays with V-1 valves of 3.6 m rated by Fair's method, the layout given (weir
// heights 0.05 m, clearances 0.04 m).
TrayRatingCells ballast_four_passes() {
  TrayRatingCells c = tray_section(3, 4, 1);
  c.DIAM[0] = 3.6;
  c.HWEIR.assign(4, 0.05);
  c.DCCLR.assign(4, 0.04);
  return c;
}

// Three-pass Ballast trays of 3.6 m by FAIR72.
TrayRatingCells ballast_three_passes() {
  TrayRatingCells c = tray_section(3, 3, 10);
  c.DIAM[0] = 3.6;
  return c;
}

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
  // Integer results 99999999; integer results at stage 1, the stage of a maximum formed from the
  // input at every stage, which the marker chooses (the first stage keeps a tie).
  std::vector<std::string> missing_ints = {};
  std::optional<std::vector<std::string>> twin_lines = {};  // the derivative entry's, where not the base's
  std::optional<std::vector<std::string>> twin_missing = {};
  std::vector<std::string> first_stage_ints = {};
};

std::string line(const std::string& text) { return TrayHistory::padded(text); }
std::string stage_line(const char* title, int stage, const std::string& text) {
  return line(std::string(title) + ": STAGE     " + std::to_string(stage) + " " + text);
}

// The Ballast sizing with its drop, one input of the drop missing (or below 0, where it has no
// value): what is formed from it (the valve thickness enters the dry drop, hence the drop and the
// backup; the clearance the backup alone; the divisor the drop alone) is missing, the rest as given.
Row<TraySizingCells> ballast_input_missing(std::vector<double> TraySizingCells::*input, const std::string& name,
                                           std::vector<std::string> formed, double x = RMISS) {
  return {"Ballast sizing with its drop: " + name + (x == RMISS ? " missing" : " below 0"),
          ballast_with_its_drop,
          [input, x](TraySizingCells& c) { (c.*input)[0] = x; },
          {line(" TRAY SIZING: " + name + (x == RMISS ? " MISSING" : " OUT OF RANGE"))},
          std::move(formed),
          true};
}

std::vector<std::string> stage_lines(const char* title, const std::string& text) {
  std::vector<std::string> lines;
  for (int s = 1; s <= static_cast<int>(kStages); ++s) lines.push_back(stage_line(title, s, text));
  return lines;
}

const std::vector<std::string> kDropsAndHead = {"DPA", "DPAVG", "DPDRY", "HLIQ"};

// The four-pass Ballast trays with the clearance of downcomer cell k (the off-centre downcomer's
// halves: 2 and 3) at x, no area under it: its backup has no value, nor the liquid volume in the
// downcomers formed from it (it was formed from the missing backup, 7e31 m3).
Row<TrayRatingCells> off_centre_clearance(std::size_t k, double x) {
  return {"four-pass Ballast trays, the clearance of downcomer cell " + std::to_string(k + 1) + " at " +
              (x == 0.0 ? (std::signbit(x) ? "-0" : "0") : "1e-300"),
          ballast_four_passes,
          [k, x](TrayRatingCells& c) { c.DCCLR[k] = x; },
          stage_lines(" TRAY RATING", "RATED, DCBACKC WITHOUT A VALUE"),
          {"DCBACKC", "DCBACKD", "BTSC", "BTSD", "VOLDC"}};
}

// Ballast trays of three or four passes with the off-centre position at x below 0: refused and
// taken as a missing one, the balanced position, with one line naming it (with four passes the
// line once named the downcomer widths the position's lack of value reached).
Row<TrayRatingCells> off_centre_refused(std::int64_t passes, double x) {
  return {(passes == 3 ? "three" : "four") + std::string("-pass Ballast trays, the off-centre position below 0: refused, "
                                                         "rated at the balanced position, its position named"),
          passes == 3 ? ballast_three_passes : ballast_four_passes,
          [x](TrayRatingCells& c) { c.OFCWALL[0] = x; },
          {line(" TRAY RATING: OFCWALL OUT OF RANGE")},
          {}};
}

const Row<TrayRatingCells> kRatingRows[] = {
    // A result left missing by the rating itself, not by the end screen, is named at its stage.
    {"sieve trays without liquid (an over-design factor of 0): no downcomer backup",
     sieve_rating,
     [](TrayRatingCells& c) { c.OVDES[0] = 0.0; },
     stage_lines(" TRAY RATING", "RATED, DCBACKA WITHOUT A VALUE"),
     {"DCBACKA", "BTSA", "BTSMX", "BTSBKMX"}},
    {"sieve trays, stage 1 without vapour: no capacity ratio",
     sieve_rating,
     [](TrayRatingCells& c) { c.WV[0] = c.QVAP[0] = 0.0; },
     {stage_line(" TRAY RATING", 1, "RATED, DCVRA WITHOUT A VALUE")},
     {}},
    {"Flexitray A-14, Bulletin 960-1: the depth charts hold no curve for its loads",
     flexitray_bulletin_960_1,
     {},
     stage_lines(" TRAY RATING", "RATED, DEPTH CHART WITHOUT DATA"),
     {"DPSEC", "BTSBKMX", "BTSMX", "DPA", "DCBACKA", "BTSA", "DPB", "DCBACKB", "BTSB", "DPAVG", "HLIQ", "VOLTRAY",
      "VOLDC"}},
    {"Flexitray A-14, Bulletin 960, 1e-300 valves per m2: the depth chart taken below 0, the dry drop beyond "
     "the marker",
     flexitray_bulletin_960,
     [](TrayRatingCells& c) { c.VDENS[0] = 1e-300; },
     {stage_line(" TRAY RATING", 1, "RATED, DEPTH CHART BELOW 0"),
      stage_line(" TRAY RATING", 1, "RATED, DRY DROP CHART OUT OF RANGE"),
      stage_line(" TRAY RATING", 2, "RATED, DEPTH CHART BELOW 0"),
      stage_line(" TRAY RATING", 2, "RATED, DRY DROP CHART OUT OF RANGE"),
      stage_line(" TRAY RATING", 3, "RATED, DEPTH CHART BELOW 0"),
      stage_line(" TRAY RATING", 3, "RATED, DRY DROP CHART OUT OF RANGE")},
     {"DPSEC", "BTSBKMX", "BTSMX", "DPA", "DCBACKA", "BTSA", "DPAVG", "DPDRY", "HLIQ", "VOLTRAY", "VOLDC"}},
    {"bubble caps of 0.6 m on trays of 1.8 m, their spacing missing: no cap fits a row, no cap drop",
     [] { return tray_section(1, 1, 1); },
     [](TrayRatingCells& c) { c.CAPD[0] = 0.6; },
     stage_lines(" TRAY RATING", "RATED, DPA WITHOUT A VALUE"),
     {"DPSEC", "DPA", "DPAVG", "DPDRY"}},
    {"Float Valve trays whose valves lift 0.2 m, above the weir and its crest: the liquid head below 0, so "
     "no head, total drop, backup, volume or froth height",
     [] { return tray_section(5, 1, 1); },
     [](TrayRatingCells& c) { c.VLIFT[0] = 0.2; },
     stage_lines(" TRAY RATING", "RATED, LIQUID HEAD BELOW 0"),
     {"DPSEC", "BTSBKMX", "BTSMX", "DPA", "DCBACKA", "BTSA", "DPAVG", "HLIQ", "VOLTRAY", "VOLDC", "HFROTH"},
     true,
     {"IBTSMXST"}},
    {"sieve trays by Bulletin 960, which rates none",
     sieve_rating,
     [](TrayRatingCells& c) { c.IFLMETH[0] = 6; },
     stage_lines(" TRAY RATING", "NOT RATED, IFLMETH OUT OF RANGE"),
     {"FLOODMX", "DPSEC", "FLOODA", "DPA", "DCBACKA", "BTSA", "DCVELA", "DCVRA", "DPAVG", "DPDRY", "HLIQ", "VFLRAT"}},
    {"four-pass sieve trays whose downcomers leave no flow path: not rated",
     sieve_downcomers_without_room,
     {},
     stage_lines(" TRAY RATING", "NOT RATED, NO FLOW PATH BETWEEN DOWNCOMERS"),
     {"FLOODMX", "DPSEC", "BTSMX", "DCVELMX", "FLOODA", "DPA", "DCBACKA", "BTSA", "DCVELA", "DCVRA", "FLOODB", "DPB",
      "DCBACKB", "BTSB", "DCVELB", "DCVRB", "FLOODC", "DPC", "DCBACKC", "BTSC", "DCVELC", "DCVRC", "FLOODD", "DPD",
      "DCBACKD", "BTSD", "DCVELD", "DCVRD", "DPAVG", "DPDRY", "HLIQ", "WLMAX", "VFLRAT", "VOLTRAY", "VOLDC", "HFROTH",
      "TRXRES"}},
    {"sieve trays with a weir below 0: refused, rated at the default weir as without one",
     sieve_rating,
     [](TrayRatingCells& c) { c.HWEIR[0] = -0.01; },
     {line(" TRAY RATING: HWEIR OUT OF RANGE")},
     {}},
    off_centre_clearance(2, 0.0),
    off_centre_clearance(2, -0.0),
    off_centre_clearance(2, 1e-300),
    off_centre_clearance(3, 0.0),
    off_centre_clearance(3, 1e-300),
    {"four-pass Ballast trays, the clearance of the side downcomer at 0: no backup nor downcomer volume",
     ballast_four_passes,
     [](TrayRatingCells& c) { c.DCCLR[0] = 0.0; },
     stage_lines(" TRAY RATING", "RATED, DCBACKA WITHOUT A VALUE"),
     {"DCBACKA", "BTSA", "VOLDC"}},
    {"three-pass Ballast trays, the off-centre downcomer placed at the far wall: not rated, its position named",
     ballast_three_passes,
     [](TrayRatingCells& c) { c.OFCWALL[0] = 3.6; },
     stage_lines(" TRAY RATING", "NOT RATED, OFCWALL OUT OF RANGE"),
     {"FLOODMX", "DPSEC", "FLOODA", "DPA", "DCBACKA", "DPAVG", "VOLTRAY", "VOLDC"}},
    off_centre_refused(3, -0.5),
    off_centre_refused(4, -1.0),
    {"sieve trays at an efficiency that is not a number: what is formed from it missing, the input named",
     sieve_rating,
     [](TrayRatingCells& c) { c.EFFOV[0] = std::numeric_limits<double>::quiet_NaN(); },
     {line(" TRAY RATING: EFFOV OUT OF RANGE")},
     {"DPSEC", "DPA", "DPAVG", "DPDRY", "HLIQ"},
     true},
    {"sieve trays at a system factor of 0: what is formed from it missing, the input named",
     sieve_rating,
     [](TrayRatingCells& c) { c.FOAM[0] = 0.0; },
     {line(" TRAY RATING: FOAM OUT OF RANGE")},
     {"FLOODMX", "FLOODA", "DCVRA", "VFLRAT"},
     true,
     {},
     {},
     {},
     {"IFLMXST"}},
    {"sieve trays at a system factor below 0: what is formed from it missing",
     sieve_rating,
     [](TrayRatingCells& c) { c.FOAM[0] = -1.0; },
     {line(" TRAY RATING: FOAM OUT OF RANGE")},
     {"FLOODMX", "FLOODA", "DCVRA", "VFLRAT"}},
    // The effective depth (and so the tray drop), the downcomer backup and the liquid volumes are
    // formed from it; the flood, dry drop, downcomer velocity and froth height are not.
    {"Flexitray A-14, Bulletin 960: the aeration multiplier missing",
     flexitray_bulletin_960,
     [](TrayRatingCells& c) { c.AERMUL[0] = RMISS; },
     {line(" TRAY RATING: AERMUL MISSING")},
     {"DPSEC", "BTSBKMX", "BTSMX", "DPA", "DCBACKA", "BTSA", "DPAVG", "HLIQ", "VOLTRAY", "VOLDC"},
     true,
     {},
     {},
     {},
     {"IBTSMXST"}},
    {"sieve trays at an efficiency of 1e-310: the drops and the head overflow on each stage",
     sieve_with_stage_beyond_the_system_limit,
     [](TrayRatingCells& c) { c.EFFOV[0] = 1e-310; },
     {stage_line(" TRAY RATING", 2, "RATED, SYSTEM LIMIT OUT OF RANGE"), line(" TRAY RATING: DPSEC WITHOUT A VALUE"),
      stage_line(" TRAY RATING", 1, "RATED, DPA WITHOUT A VALUE"),
      stage_line(" TRAY RATING", 2, "RATED, DPA WITHOUT A VALUE"),
      stage_line(" TRAY RATING", 3, "RATED, DPA WITHOUT A VALUE")},
     kDropsAndHead},
    {"sieve trays at an efficiency of 1e-300: the stage drops lie beyond 1e30, each stage named",
     sieve_rating,
     [](TrayRatingCells& c) { c.EFFOV[0] = 1e-300; },
     {line(" TRAY RATING: DPSEC WITHOUT A VALUE"), stage_line(" TRAY RATING", 1, "RATED, DPA WITHOUT A VALUE"),
      stage_line(" TRAY RATING", 2, "RATED, DPA WITHOUT A VALUE"),
      stage_line(" TRAY RATING", 3, "RATED, DPA WITHOUT A VALUE")},
     kDropsAndHead},
};

const Row<TraySizingCells> kSizingRows[] = {
    ballast_input_missing(&TraySizingCells::VALVET, "VALVET", {"DPSTGSZ", "DPSECSZ", "BKFRGOV", "DPNOSH"}),
    ballast_input_missing(&TraySizingCells::DCCLR, "DCCLR", {"BKFRGOV"}),
    ballast_input_missing(&TraySizingCells::DPDIV, "DPDIV", {"DPSTGSZ", "DPSECSZ", "DPNOSH"}),
    ballast_input_missing(&TraySizingCells::DPDIV, "DPDIV", {"DPSTGSZ", "DPSECSZ", "DPNOSH"}, -1.0),
    {"sieve sizing, stage 2 at a surface tension of 1e-300 N/m: a diameter beyond any column, none handed back",
     sieve_sizing,
     [](TraySizingCells& c) { c.SIGMA[1] = 1e-300; },
     {stage_line(" TRAY SIZING", 2, "SIZED, AACT OUT OF RANGE"), line(" TRAY SIZING: DIAM WITHOUT A VALUE"),
      line(" TRAY SIZING: SWLEN WITHOUT A VALUE")},
     {"DIAM", "SWLEN"}},
    {"sieve sizing, stage 2 at a flow parameter below 0, refused: sized without a diameter, its line alone",
     sieve_sizing,
     [](TraySizingCells& c) { c.FLOWPAR[1] = -1.0; },
     {line(" TRAY SIZING: STAGE     2, FLOWPAR OUT OF RANGE")},
     {}},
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
void check_result(const std::vector<std::string>& missing, const std::vector<std::string>& first_stage,
                  bool others_as_given, const char* name, const std::vector<std::int64_t>& v,
                  const std::vector<std::int64_t>& w) {
  if (listed(missing, name)) {
    EXPECT_EQ(v[0], IMISS) << name;
  } else if (listed(first_stage, name)) {
    EXPECT_EQ(v[0], 1) << name;
  } else if (others_as_given) {
    EXPECT_EQ(v, w) << name;
  }
}
#define KOLM_LINES_R_out(name) check_result(missing, row.others_as_given, #name, a.c.name, given.c.name);
#define KOLM_LINES_R_io KOLM_LINES_R_out
#define KOLM_LINES_I_out(name) \
  check_result(row.missing_ints, row.first_stage_ints, row.others_as_given, #name, a.c.name, given.c.name);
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
