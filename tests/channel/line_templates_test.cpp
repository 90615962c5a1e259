// Every line template fits the 80 characters of a history line with its widest fields. The test
// binary's watch (support/process_state.cpp) fails any test whose lines need more; the tests here
// walk the composers over every part their lines are made of, from the tables the library makes
// them from (the section entries' argument names and record words, the class table's inputs, the
// codes of the detailed tray record, the packing message catalogue, the public declarations'
// pointers), at the widest numbers (a stage 99999999, a section number of twenty characters), so
// that a template that no other test provokes at its widest is held too. A composer that joins the
// library takes its parts from such a table, and its walk joins here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "channel/engctl.h"
#include "channel/entry_arguments.h"
#include "channel/entry_classes.h"
#include "channel/unrated_stage.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_section_rating.h"
#include "detailed_tray/tod_tray_step.h"
#include "derivatives/twin_guard.h"
#include "kolm/column_section.h"
#include "kolm/messages.h"
#include "kolm/results.h"
#include "packing/message_catalogue.h"
#include "platform/boundary.h"
#include "public_declarations.h"
#include "support/history_capture.h"
#include "support/process_state.h"
#include "support/tray_entry_cells.h"
#include "trays/tray_drivers.h"
#include "trays/tray_history.h"

namespace {

namespace kc = kolm::channel;
namespace kd = kolm::detailed_tray;
namespace kt = kolm::testing;

constexpr std::int64_t kWidestStage = kolm::platform::kWidestStage;
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

// A diagnostic object that writes every trace to a unit, its lines captured for its life.
class History : public kt::TrayHistory {
 public:
  History() : TrayHistory(9) {}
  std::int64_t diag() const { return engctl().DIAGOBJ; }
  kc::ENGCTL ctl() const { return engctl(9); }
  std::string line(std::size_t i) const {
    const std::vector<std::string> all = lines();
    return i < all.size() ? all[i] : std::string();
  }
};

// The lines the walk found too long, one a line.
std::string listed(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

// ---- the stage lines of the section entries ------------------------------------------------------

// An argument of an entry's table: its name, kind (R a real), elements (N one per stage) and
// direction.
struct Argument {
  std::string_view name, kind, elements, direction;
  bool real() const { return kind == "R"; }
  bool per_stage() const { return elements == "N"; }
  bool input() const { return direction == "in" || direction == "io"; }
  bool result() const { return direction == "out" || direction == "io"; }
};
#define KOLM_LINE_ARGUMENT(sep, pos, name, kind, elements, dir, ...) Argument{#name, #kind, #elements, #dir},

// A section entry's stage lines: its title, what its screen says a stage was ("RATED", "SIZED"),
// its arguments, and the names of the words of its records its stage lines give besides.
struct Section {
  std::string_view title, outcome;
  std::vector<Argument> arguments;
  std::vector<std::string> traffic_words;  // per-stage inputs named by their record words
};

std::vector<std::string> detailed_tray_traffic() {
  std::vector<std::string> names;
  for (const kd::TodTrafficWord& t : kd::kTodTraffic) names.emplace_back(t.name);
  return names;
}

std::vector<Section> sections() {
  return {{" TRAY RATING", "RATED", {KOLM_TRAYRT_ARGS(KOLM_LINE_ARGUMENT)}, {}},
          {" TRAY SIZING", "SIZED", {KOLM_TRAYSZ_ARGS(KOLM_LINE_ARGUMENT)}, {}},
          {" PACKED SECTION", "RATED", {KOLM_PACKSR_ARGS(KOLM_LINE_ARGUMENT)}, {}},
          {" DETAILED TRAY RATING", "RATED", {KOLM_TODRT_ARGS(KOLM_LINE_ARGUMENT)}, detailed_tray_traffic()},
          {" DETAILED TRAY SIZING", "RATED", {KOLM_TODSZ_ARGS(KOLM_LINE_ARGUMENT)}, detailed_tray_traffic()}};
}
#undef KOLM_LINE_ARGUMENT

// Every per-stage input of every section entry missing and out of range, at the widest stage and
// over a run of stages up to it.
TEST(LineTemplates, StageInputLinesFitAtTheWidestStages) {
  const History h;
  const kt::LongLineRecord record;
  for (const Section& s : sections()) {
    std::vector<std::string> names = s.traffic_words;
    for (const Argument& a : s.arguments)
      if (a.real() && a.per_stage() && a.input()) names.emplace_back(a.name);
    for (const std::string& name : names) {
      for (const std::string_view condition : {" MISSING", " OUT OF RANGE"}) {
        kc::report_stage_input_missing(h.diag(), s.title, kWidestStage, name, condition);
        kc::report_stages_input_missing(h.diag(), s.title, kWidestStage - 1, kWidestStage, name, condition);
      }
    }
  }
  EXPECT_GT(h.lines().size(), 100u);  // (the walk wrote its lines)
  EXPECT_TRUE(record.lines().empty()) << listed(record.lines());
}

// Every result of every section entry that the end screen makes missing, without a value and for
// its derivative alone: of a stage at the widest, and of the section; and every output word of the
// detailed tray without a value at a stage.
TEST(LineTemplates, ScreenedResultLinesFitAtTheWidestStages) {
  const History h;
  const kt::LongLineRecord record;
  const kc::StageLines lines;
  for (const Section& s : sections()) {
    for (const Argument& a : s.arguments) {
      if (!a.real() || !a.result()) continue;
      for (const bool derivative : {false, true}) {
        const kc::ScreenedWord word{a.name, a.per_stage() ? kWidestStage : 0, derivative};
        kc::report_screened_words(h.diag(), s.title, s.outcome, lines, std::span(&word, 1));
      }
    }
  }
  std::array<double, kd::kTodOutWords> out;
  out.fill(1.0);
  for (const std::string_view title : {" DETAILED TRAY RATING", " DETAILED TRAY SIZING"})
    for (std::size_t w = 0; w < kd::kTodOutWords; ++w)
      kd::tod_report_without_value(h.ctl(), title, kWidestStage, out.data(), w, lines);
  EXPECT_GT(h.lines().size(), 300u);
  EXPECT_TRUE(record.lines().empty()) << listed(record.lines());
}

// A stage line that fits keeps its words bit for bit; one that does not, at its stage, takes the
// short forms of all its fixed words at once: a stage rated said by no outcome, "UNRATED",
// "NO VALUE", "NO DERIVATIVE".
TEST(LineTemplates, AStageLineTooLongTakesItsShortForms) {
  struct Case {
    std::string_view title;
    std::int64_t stage;
    std::string_view outcome, name, condition, line;
  };
  const Case cases[] = {
      {" TRAY RATING", 7, "RATED", "DPA", " DERIVATIVE NOT FINITE",
       " TRAY RATING: STAGE     7 RATED, DPA DERIVATIVE NOT FINITE"},
      {" DETAILED TRAY RATING", 2, "RATED", "FloodingFactorRes", " DERIVATIVE NOT FINITE",
       " DETAILED TRAY RATING: STAGE     2, FloodingFactorRes NO DERIVATIVE"},
      {" DETAILED TRAY RATING", 3, "NOT RATED", "BottomWidthOffCentre", " OUT OF RANGE",
       " DETAILED TRAY RATING: STAGE     3 NOT RATED, BottomWidthOffCentre OUT OF RANGE"},
      {" DETAILED TRAY RATING", kWidestStage, "NOT RATED", "BottomWidthOffCentre", " OUT OF RANGE",
       " DETAILED TRAY RATING: STAGE 99999999 UNRATED, BottomWidthOffCentre OUT OF RANGE"},
      {" DETAILED TRAY SIZING", 12345678, "RATED", "DCBackupTraySpaceRatioDRes", " WITHOUT A VALUE",
       " DETAILED TRAY SIZING: STAGE 12345678, DCBackupTraySpaceRatioDRes NO VALUE"},
      {" DETAILED TRAY SIZING", 4, "NOT SIZED", "OFF-CENTRE DOWNCOMER AT THE WALL", "",
       " DETAILED TRAY SIZING: STAGE     4 NOT SIZED, OFF-CENTRE DOWNCOMER AT THE WALL"},
  };
  for (const Case& c : cases) {
    const History h;
    kc::report_unrated_stage(h.diag(), c.title, c.stage, c.name, c.outcome, c.condition);
    EXPECT_EQ(h.line(0), History::padded(std::string(c.line)));
  }
}

// A call whose stages may not run names its stage range and pass count as the host gave them, in
// full, or names what is out of range where the line cannot hold them: every title at the widest
// and lowest numbers.
TEST(LineTemplates, RefusedStageRangesFitAtAnyNumbers) {
  const History h;
  const kt::LongLineRecord record;
  const std::int64_t numbers[] = {kLowest, -1, 0, 1, 4, 5, 99999999, kHighest};
  for (const std::string_view no_stage :
       {" TRAY RATING: NO STAGE RATED", " TRAY SIZING: NO STAGE SIZED", " DETAILED TRAY RATING: NO STAGE RATED",
        " DETAILED TRAY SIZING: NO STAGE SIZED"})
    for (const std::int64_t npass : numbers)
      for (const std::int64_t first : numbers)
        for (const std::int64_t last : numbers)
          for (const std::int64_t nstg : numbers) kolm::trays::stages_in_range(no_stage, npass, first, last, nstg, h.ctl());
  EXPECT_GT(h.lines().size(), 1000u);
  EXPECT_TRUE(record.lines().empty()) << listed(record.lines());
  // Numbers in full where the line holds them, else what is out of range named.
  struct Case {
    std::string_view no_stage;
    std::int64_t npass, first, last;
    std::string_view line;
  };
  const Case cases[] = {
      {" TRAY RATING: NO STAGE RATED", 5, 1, 2, " TRAY RATING: NO STAGE RATED, PASSES   5 STAGES     1     2 OF     5"},
      {" TRAY RATING: NO STAGE RATED", 12345, 1, 2, " TRAY RATING: NO STAGE RATED, PASSES 12345 STAGES     1     2 OF     5"},
      {" DETAILED TRAY RATING: NO STAGE RATED", 99999999, 1, 2, " DETAILED TRAY RATING: NO STAGE RATED, PASSES MISSING"},
      {" TRAY SIZING: NO STAGE SIZED", 1, kLowest, 2, " TRAY SIZING: NO STAGE SIZED, STAGES OUT OF RANGE"},
      {" TRAY SIZING: NO STAGE SIZED", kLowest, kLowest, 2,
       " TRAY SIZING: NO STAGE SIZED, PASSES OUT OF RANGE, STAGES OUT OF RANGE"},
  };
  for (const Case& c : cases) {
    const History one;
    kolm::trays::stages_in_range(c.no_stage, c.npass, c.first, c.last, 5, one.ctl());
    EXPECT_EQ(one.line(0), History::padded(std::string(c.line)));
  }
}

// Every real word of the detailed tray record and every real input of its section entries refused
// for its value, named once for the call in the section entries' history and by the operating
// diagram for the refusal unit; and every word of a tray rated as given that has no default, missing.
TEST(LineTemplates, DetailedTrayWordLinesFit) {
  const History h;
  const kt::LongLineRecord record;
  std::vector<std::string_view> inputs;
  for (const Section& s : sections())
    if (s.title.starts_with(" DETAILED"))
      for (const Argument& a : s.arguments)
        if (a.real() && a.input()) inputs.push_back(a.name);
  const auto refuse_all = [&inputs](kd::TodRefusedInputs& refused) {
    for (std::size_t w = 0; w < kd::kTodRealWords; ++w) refused.add_handed_back(w);
    for (const std::string_view name : inputs) refused.add(name);
  };
  for (const std::string_view title : {" DETAILED TRAY RATING", " DETAILED TRAY SIZING"}) {
    kd::TodRefusedInputs refused;
    refuse_all(refused);
    refused.report(h.ctl(), title);
    std::uint32_t reported = 0;
    kd::TodRefusedInputs none;
    kd::tod_report_as_given(h.ctl(), title, ~std::uint32_t{0}, reported, none);
  }
  kd::TodRefusedInputs refused;
  refuse_all(refused);
  refused.report_to_unit("KOLM_UpdateTrayForTODMasterObj");
  EXPECT_GT(h.lines().size(), 2 * kd::kTodRealWords + kd::kTodRealWords);
  EXPECT_TRUE(record.lines().empty()) << listed(record.lines());
}

// ---- the codes of the detailed tray record outside their rows -----------------------------------

// Records of the integer tray words whose codes between them name every word the calculation reads
// outside its rows (tod_codes_outside_rows), each code at `code`.
std::vector<std::array<std::int64_t, kd::kTodIntWords>> codes_outside(std::int64_t code) {
  namespace ti = kd::tod_int;
  std::vector<std::array<std::int64_t, kd::kTodIntWords>> records;
  const auto record = [&](std::int64_t type, std::int64_t layout) -> std::array<std::int64_t, kd::kTodIntWords>& {
    std::array<std::int64_t, kd::kTodIntWords>& r = records.emplace_back();
    r.fill(code);
    r[ti::kTrayType] = type;
    r[ti::kLayoutMode] = layout;
    return r;
  };
  record(code, code);                   // tray type, layout mode, downcomer velocity correlation
  record(kd::kTodCaps, 0);              // pass count, flood method
  record(kd::kTodSieve, 1);             // downcomer count
  record(kd::kTodOtherDeck, 0);         // the deck's sub-code and rating switch
  record(kd::kTodFlexitray, 0);         // valve code
  record(kd::kTodBallast, 0)[ti::kBallastMethod] = 1;  // valve code, thicknesses, material
  return records;
}

// Every code of the record named in the section entries' history and for the refusal unit in the
// name of every entry, outside its rows and missing.
TEST(LineTemplates, CodesOutsideTheirRowsFitInEveryEntrysName) {
  const History h;
  const kt::LongLineRecord record;
  std::uint64_t words = 0;
  for (const std::int64_t code : {std::int64_t{12345}, kolm::numeric::IMISS}) {
    for (const auto& r : codes_outside(code)) {
      words |= kd::tod_codes_outside_rows(r.data());
      for (const std::string_view title : {" DETAILED TRAY RATING", " DETAILED TRAY SIZING"}) {
        std::uint64_t named = 0;
        kd::tod_report_codes(h.ctl(), title, r.data(), named);
      }
      for (const kc::EntryClasses& e : kc::kEntryClasses) kd::tod_report_codes_to_unit(e.entry, r.data());
    }
  }
  EXPECT_GE(std::popcount(words), 12);  // (every word the rows are checked for)
  EXPECT_TRUE(record.lines().empty()) << listed(record.lines());
}

// ---- the refusal unit's lines of the entries ------------------------------------------------------

std::string capitals(std::string_view s) {
  std::string c(s);
  for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return c;
}

// Every input of every entry of the class table refused for its value, missing, and (a result of
// an entry with a derivative entry) without a finite derivative, in the entry's lines for the
// refusal unit; and every pointer of every public declaration refused as null.
TEST(LineTemplates, EntryLinesFitForEveryInputAndPointer) {
  const kt::HistoryCapture capture;
  const kt::LongLineRecord record;
  std::vector<std::string_view> twinned;
  for (const kc::EntryClasses& e : kc::kEntryClasses)
    if (!e.twin_of.empty()) twinned.push_back(e.twin_of);
  for (const kc::EntryClasses& e : kc::kEntryClasses) {
    const std::string entry(e.entry);
    const bool twin = std::find(twinned.begin(), twinned.end(), e.entry) != twinned.end();
    for (const kc::InputRow& r : e.rows) {
      const std::string name = r.name.empty() ? capitals(r.arg) : std::string(r.name);
      if (r.input()) {
        kolm::platform::refuse_out_of_range(entry.c_str(), name);
        kolm::platform::write_entry_line(entry, name + " MISSING");
      }
      if (twin && r.flow == kc::Flow::out) kolm::platform::write_entry_line(entry, name + " DERIVATIVE NOT FINITE");
    }
  }
  namespace decl = kolm::declarations;
  const auto declared = decl::declarations_in(std::string(KOLM_SOURCE_DIR) + "/include/kolm");
  ASSERT_GT(declared.size(), 300u);
  for (const auto& [function, d] : declared)
    for (const decl::Parameter& p : d.parameters)
      if (p.type.find('*') != std::string::npos) kolm::platform::refuse_null(function.c_str(), p.name.c_str());
  EXPECT_GT(capture.lines().size(), 3000u);
  EXPECT_TRUE(record.lines().empty()) << listed(record.lines());
}

// ---- the packing engine's records ----------------------------------------------------------------

// Every message of the packing catalogue at the widest section numbers.
TEST(LineTemplates, PackingMessagesFitAtTheWidestSectionNumbers) {
  std::int64_t results = 0, ierr = 0;
  CREATE_RESULTSOBJECT_F(&results, &ierr);
  const kt::LongLineRecord record;
  for (const auto* messages : {&kolm::packing::kFloodingMessages[0], &kolm::packing::kDPMessages[0]}) {
    const std::size_t n =
        messages == &kolm::packing::kFloodingMessages[0] ? kolm::packing::kFloodingMessages.size() : kolm::packing::kDPMessages.size();
    for (std::size_t k = 0; k < n; ++k)
      for (const std::int64_t nsect : {kLowest, kHighest, kWidestStage})
        kolm::packing::file_message(results, "KOLMER", messages[k], 4, 0, nsect);
  }
  std::int64_t count = 0;
  QVKOLM_GETRESSCOUNT_F(&results, &count, &ierr);
  DELETE_RESULTSOBJECT_F(&results, &ierr);
  EXPECT_EQ(count, 3 * static_cast<std::int64_t>(kolm::packing::kFloodingMessages.size() + kolm::packing::kDPMessages.size()));
  EXPECT_TRUE(record.lines().empty()) << listed(record.lines());
}

// ---- a section's Calculate without a results list ---------------------------------------------------

// A section whose input check fails, called without a results list, gives the first line of the
// check's record after the words that say whose line it is, as many of them as the line holds with
// a record's line of any length up to 80 characters.
TEST(LineTemplates, ACalculateWithoutAResultsListFitsWithEveryRecordLine) {
  struct Section : CQVColumnSectionBase {
    using CQVColumnSectionBase::FileCheckFailure;
  };
  const kt::LongLineRecord record;
  for (const std::size_t n : {std::size_t{28}, std::size_t{51}, std::size_t{52}, std::size_t{68}, std::size_t{69},
                              std::size_t{80}}) {
    CQVKOLMResult failed;
    failed.Code = 900000061;
    const std::string text(n, 'x');
    failed.AddMessage(text.c_str());
    const kt::HistoryCapture capture;
    EXPECT_EQ(Section::FileCheckFailure(nullptr, failed), 900000061);
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string expected = n <= 51 ? " Calculate, no results list: " + text : (n <= 68 ? " Calculate: " + text : text);
    EXPECT_EQ(capture.lines()[0].text, History::padded(expected)) << n;
  }
  EXPECT_TRUE(record.lines().empty()) << listed(record.lines());
}

// ---- the tray engine's traces ----------------------------------------------------------------------

// The tray section entries at the diagnostic level that writes every trace, every tray type by
// every flooding method that rates or sizes it.
TEST(LineTemplates, TrayTracesFit) {
  const History h;
  const kt::LongLineRecord record;
  for (std::int64_t itray = 1; itray <= 5; ++itray) {
    for (std::int64_t method = 1; method <= 11; ++method) {
      for (std::int64_t npass = 1; npass <= 4; npass += 3) {
        kt::TrayRatingCells r = kt::TrayRatingCells::sieve_section(3);
        kt::set_tray(r, itray, npass, method);
        r.DIAM[0] = npass == 1 ? 2.8 : 3.6;
        r.HOLEAR[0] = 0.08;
        r.CAPSP[0] = 0.03;
        r.VLIFT[0] = 0.0127;
        r.ctl().DIAGOBJ = h.diag();
        r.ctl().DIAGLVL = 9;
        r.call();
        kt::TraySizingCells z = kt::TraySizingCells::sieve_section(3);
        kt::set_tray(z, itray, npass, method);
        z.HOLEAR[0] = 0.08;
        z.ctl().SZDPFLAG = 1;
        z.DECKT[0] = 0.0026416;
        z.ctl().DIAGOBJ = h.diag();
        z.ctl().DIAGLVL = 9;
        z.call();
      }
    }
  }
  EXPECT_GT(h.lines().size(), 1000u);
  EXPECT_TRUE(record.lines().empty()) << listed(record.lines());
}

}  // namespace
