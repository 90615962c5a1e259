#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "channel/entry_arguments.h"
#include "frame/correlation_caches.h"
#include "support/driver_stubs/recorder.h"
#include "frame/packed_section_recorder.h"
#include "channel/engctl.h"
#include "channel/handles.h"
#include "kolm/engine.h"
#include "kolm/messages.h"
#include "kolm/platform.h"
#include "kolm/results.h"
#include "platform/user_routine.h"
#include "support/tray_driver_recorders.h"

namespace {

namespace stubs = kolm::testing::driver_stubs;
using kolm::channel::ENGCTL;

// Sizes the arrays marked N in the tables and is also the value passed as the stage count, so the
// two agree.
constexpr std::int64_t kStages = 3;
constexpr int kStagesPosition = 2;  // NSTG in every entry

// The cells of one entry call, built from the entry's argument table: inputs hold known values,
// outputs a marker, so that a test sees what the driver read and what it wrote.
class EntryCells {
  // Members are built in declaration order and destroyed in reverse, so this must stay ahead of
  // the cells for the recording to outlive them.
  stubs::FreshRecording recording_;  // first made, last gone

 public:
  // Table positions start at 1, so real inputs are at least 1.25 and integer inputs at least 3. A
  // negative marker therefore cannot be mistaken for an input.
  static constexpr double kRealMarker = -7.5;
  static constexpr std::int64_t kIntMarker = -75;
  // Position 10, element 1 gives 11.25. Such quarter fractions are exact in binary, which is why
  // the checks can compare with EXPECT_EQ instead of a tolerance.
  static double input_real(int pos, std::size_t e) { return pos + 0.25 + static_cast<double>(e); }
  // Position 44, element 0 gives 4400. Position 2 is the exception: the general formula would give
  // 200 stages, far more than the three elements the N arrays hold.
  static std::int64_t input_int(int pos, std::size_t e) {
    return pos == kStagesPosition ? kStages : 100 * pos + static_cast<std::int64_t>(e);
  }

  // Fills the cells for an integer argument and returns their address. Inserting into a map does
  // not move its other vectors, so pointers handed out earlier stay valid; a second call for the
  // same position could invalidate the first pointer.
  std::int64_t* I(int pos, std::size_t elements, bool input) {
    auto& v = ints_[pos];
    // At least one cell is allotted even for a zero-element argument, so the entry still gets a
    // real address that the recorded one can be compared with.
    v.assign(elements > 0 ? elements : 1, kIntMarker);
    for (std::size_t e = 0; input && e < v.size(); ++e) v[e] = input_int(pos, e);
    return remember(pos, v.data());
  }
  double* R(int pos, std::size_t elements, bool input) {
    auto& v = reals_[pos];
    v.assign(elements > 0 ? elements : 1, kRealMarker);
    for (std::size_t e = 0; input && e < v.size(); ++e) v[e] = input_real(pos, e);
    return remember(pos, v.data());
  }
  ENGCTL* C(int pos, std::size_t, bool) { return remember(pos, &ctl); }
  void* W(int pos, std::size_t, bool) { return remember(pos, static_cast<void*>(work_.data())); }

  // After the call: the driver received every cell as passed (but the replaced ones); an input is
  // unchanged and was seen with its value; an output or in-out cell holds the driver's distinct
  // value, or its marker when the driver must leave it alone.
  void check(stubs::Driver driver, int pos, char kind, std::size_t elements, const std::string& dir,
             bool replaced) const {
    // The record is indexed by the 1-based argument position directly, without subtracting one.
    const auto& seen = stubs::last_call(driver).args.at(static_cast<std::size_t>(pos));
    SCOPED_TRACE("argument " + std::to_string(pos));
    if (!replaced) {
      EXPECT_EQ(seen.address, addresses_.at(pos));
    }
    // For an in-out argument both flags hold: the driver must have seen the input, while the
    // caller's cell must now hold the written value.
    const bool in = dir == "in" || dir == "io";
    // A replaced argument counts as not written, so an output cell of the caller must still hold
    // its marker, while the values of an input are compared as usual.
    const bool out = (dir == "out" || dir == "io") && !replaced;
    for (std::size_t e = 0; e < elements; ++e) {
      const double written = stubs::output_value(driver, pos, e);
      if (kind == 'R') {
        EXPECT_EQ(reals_.at(pos)[e], out ? written : in ? input_real(pos, e) : kRealMarker) << e;
        if (in) {
          EXPECT_EQ(seen.reals.at(e), input_real(pos, e)) << e;
        }
      } else if (kind == 'I') {
        // Output values are produced as doubles, so they are truncated to an integer before the
        // comparison: 12.5 would be expected as 12.
        EXPECT_EQ(ints_.at(pos)[e], out ? static_cast<std::int64_t>(written) : in ? input_int(pos, e) : kIntMarker)
            << e;
        if (in) {
          EXPECT_EQ(seen.ints.at(e), input_int(pos, e)) << e;
        }
      }
    }
  }

  ENGCTL ctl{};

 private:
  template <class T>
  T* remember(int pos, T* p) {
    addresses_[pos] = p;
    return p;
  }
  std::map<int, std::vector<std::int64_t>> ints_;
  std::map<int, std::vector<double>> reals_;
  std::map<int, const void*> addresses_;
  std::array<double, 2> work_{};
};

// The table's elements column is pasted onto this prefix, so a count used in a table needs a macro
// of that name here or the harness does not compile.
#define ELEMENTS_0 0
#define ELEMENTS_1 1
#define ELEMENTS_2 2
#define ELEMENTS_4 4
#define ELEMENTS_6 6
#define ELEMENTS_8 8
#define ELEMENTS_9 9
#define ELEMENTS_N static_cast<std::size_t>(kStages)
// Expands one table row into a local variable named after the argument. Any direction other than
// out counts as input, so an in-out cell starts with a known value too.
#define DECLARE_CELL(sep, pos, name, kind, elements, dir, ...) \
  auto name = cells.kind(pos, ELEMENTS_##elements, std::string(#dir) != "out");
// Relies on cells, driver and replaced being in scope under exactly these names. Turning the kind
// into a string and taking its first character makes R into 'R'.
#define CHECK_CELL(sep, pos, name, kind, elements, dir, ...) \
  cells.check(driver, pos, #kind[0], ELEMENTS_##elements, #dir, replaced.count(pos) != 0);

// call_X(cells): one call of entry X with the cells of its table.
// check_X(cells, driver, replaced): the checks of every argument after it.
#define DEFINE_ENTRY_HARNESS(NAME, TABLE, ENTRY)                                                     \
  void call_##NAME(EntryCells& cells) {                                                           \
    TABLE(DECLARE_CELL)                                                                           \
    ENTRY(TABLE(KOLM_ARG_NAME));                                                                  \
  }                                                                                               \
  void check_##NAME(const EntryCells& cells, stubs::Driver driver, const std::set<int>& replaced) { \
    TABLE(CHECK_CELL)                                                                             \
  }

// Each use expands the table three times: to declare the cells, to list their names as call
// arguments, and to check them. A row added to a table is thus passed and checked without further
// edits here.
DEFINE_ENTRY_HARNESS(trayrt, KOLM_TRAYRT_ARGS, QVKOLM_TRAYRT)
DEFINE_ENTRY_HARNESS(traysz, KOLM_TRAYSZ_ARGS, QVKOLM_TRAYSZ)
DEFINE_ENTRY_HARNESS(packsr, KOLM_PACKSR_ARGS, QVKOLM_PACKSR)

// The argument tables themselves: every row once, in call order, and the arguments the callers
// locate by position where they expect them.
struct TableRow {
  int position;
  std::string_view name;
  char kind;
};
#define TABLE_ROW(sep, pos, name, kind, elements, dir, ...) TableRow{pos, #name, #kind[0]},
constexpr TableRow kTrayRatingRows[] = {KOLM_TRAYRT_ARGS(TABLE_ROW)};
constexpr TableRow kTraySizingRows[] = {KOLM_TRAYSZ_ARGS(TABLE_ROW)};
constexpr TableRow kPackedSectionRows[] = {KOLM_PACKSR_ARGS(TABLE_ROW)};
#undef TABLE_ROW

// Holds when row i has position i + 1, which rules out gaps, duplicates and swapped rows at
// compile time.
template <std::size_t N>
constexpr bool in_call_order(const TableRow (&rows)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i].position != static_cast<int>(i) + 1) return false;
  }
  return true;
}
// The order proved here is what lets the position test below find a row by subtracting one from
// its position.
static_assert(std::size(kTrayRatingRows) == 101 && in_call_order(kTrayRatingRows));
static_assert(std::size(kTraySizingRows) == 61 && in_call_order(kTraySizingRows));
static_assert(std::size(kPackedSectionRows) == 84 && in_call_order(kPackedSectionRows));

TEST(EngineEntries, ArgumentsSitAtTheirPositions) {
  struct Case {
    const TableRow* rows;
    std::size_t count;
    int position;
    std::string_view name;
    char kind;
  };
  const Case cases[] = {
      {kTrayRatingRows, std::size(kTrayRatingRows), 10, "HWEIR", 'R'},
      {kTrayRatingRows, std::size(kTrayRatingRows), 44, "IFLMETH", 'I'},
      {kTrayRatingRows, std::size(kTrayRatingRows), 83, "IWLMXST", 'I'},
      {kTrayRatingRows, std::size(kTrayRatingRows), 84, "ENGCTL", 'C'},
      {kTrayRatingRows, std::size(kTrayRatingRows), 85, "PRES", 'R'},
      {kTrayRatingRows, std::size(kTrayRatingRows), 98, "VOLTRAY", 'R'},
      {kTrayRatingRows, std::size(kTrayRatingRows), 100, "HFROTH", 'R'},
      {kTraySizingRows, std::size(kTraySizingRows), 34, "DIAM", 'R'},
      {kTraySizingRows, std::size(kTraySizingRows), 35, "IFLMETH", 'I'},
      {kTraySizingRows, std::size(kTraySizingRows), 46, "IDMXST", 'I'},
      {kTraySizingRows, std::size(kTraySizingRows), 59, "ENGCTL", 'C'},
      {kPackedSectionRows, std::size(kPackedSectionRows), 51, "STICHDB", 'I'},
      {kPackedSectionRows, std::size(kPackedSectionRows), 53, "IFLMETH", 'I'},
      {kPackedSectionRows, std::size(kPackedSectionRows), 54, "ENGCTL", 'C'},
      {kPackedSectionRows, std::size(kPackedSectionRows), 58, "PKSRRES", 'I'},
      {kPackedSectionRows, std::size(kPackedSectionRows), 81, "WALLIS9", 'R'},
      {kPackedSectionRows, std::size(kPackedSectionRows), 84, "IPMOPT", 'I'},
  };
  // Position 84 reads rows[83]. Name and kind are compared separately, so a renamed argument and
  // one of a changed type fail with different messages.
  for (const Case& c : cases) {
    const TableRow& row = c.rows[c.position - 1];
    EXPECT_EQ(row.name, c.name) << c.position;
    EXPECT_EQ(row.kind, c.kind) << c.name;
  }
}

// Describes one entry so that the same test bodies can loop over all three. The arguments field is
// the full argument count, and ctl_position is where the control record sits among them.
struct EntryCase {
  const char* name;
  stubs::Driver driver;
  void (*call)(EntryCells&);
  void (*check)(const EntryCells&, stubs::Driver, const std::set<int>&);
  int ctl_position;
  std::size_t arguments;
};

const EntryCase kEntries[] = {
    {"QVKOLM_TRAYRT", stubs::Driver::TrayRating, call_trayrt, check_trayrt, 84, 101},
    {"QVKOLM_TRAYSZ", stubs::Driver::TraySizing, call_traysz, check_traysz, 59, 61},
    {"QVKOLM_PACKSR", stubs::Driver::PackedSection, call_packsr, check_packsr, 54, 84},
};

// Runs one entry in the given call mode and returns the ENGCTL words its driver saw.
std::vector<std::int64_t> run(const EntryCase& entry, EntryCells& cells, std::int64_t callmode) {
  const kolm::testing::RecordingTrayDrivers recorders;
  const kolm::testing::RecordingPackedSectionDriver recorder;
  // Resetting first makes the call count below refer to this call alone.
  stubs::reset(entry.driver);
  stubs::set_output_base(entry.driver, 0.5);
  cells.ctl.CALLMODE = callmode;
  entry.call(cells);
  const auto& record = stubs::last_call(entry.driver);
  // These are EXPECT checks because the ASSERT macros return without a value and cannot be used in
  // a function that returns one.
  EXPECT_EQ(record.calls, 1);
  // One slot more than there are arguments, since positions start at 1: 101 arguments give 102
  // slots.
  EXPECT_EQ(record.args.size(), entry.arguments + 1);
  // Returned by value, so the caller keeps the words as the driver saw them, whatever happens to
  // the recording later.
  return record.args.at(static_cast<std::size_t>(entry.ctl_position)).ints;
}

TEST(EngineEntries, GivenHandlesPassEveryArgumentToTheDriverUnchanged) {
  for (const EntryCase& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    EntryCells cells;
    CQVKOLMDiagnostic diagnostic;
    cells.ctl.DIAGOBJ = kolm::channel::to_handle(&diagnostic);
    cells.ctl.RESOBJ = 0;  // either handle may be 0
    cells.ctl.DIAGLVL = 4;
    const auto words = run(entry, cells, 2);
    EXPECT_EQ(cells.ctl.DIAGOBJ, kolm::channel::to_handle(&diagnostic));
    EXPECT_EQ(cells.ctl.RESOBJ, 0);
    ASSERT_EQ(words.size(), std::size_t{KOLM_ENGCTL_WORDS});
    // Words are counted from zero: 17 is the call mode, 18 the diagnostic handle, 19 the results
    // handle and 22 the diagnostic level.
    EXPECT_EQ(words[17], 2);
    EXPECT_EQ(words[18], kolm::channel::to_handle(&diagnostic));
    EXPECT_EQ(words[22], 4);
    // The empty set means that no argument may be substituted in this mode, so every address must
    // match.
    entry.check(cells, entry.driver, {});
  }
}

TEST(EngineEntries, CallModeOneCreatesObjectsWithTheGivenUnitAndLevel) {
  for (const EntryCase& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    EntryCells cells;
    cells.ctl.NH = 6;
    cells.ctl.OBJLEVEL = 5;
    // A local object, so an entry that deleted the handle it found here would be freeing stack
    // memory. The entry must only overwrite the handle.
    CQVKOLMResults earlier;
    cells.ctl.RESOBJ = kolm::channel::to_handle(&earlier);  // replaced, not freed
    const auto words = run(entry, cells, 1);
    auto* diag = kolm::channel::from_handle<CQVKOLMDiagnostic>(cells.ctl.DIAGOBJ);
    auto* list = kolm::channel::from_handle<CQVKOLMResults>(cells.ctl.RESOBJ);
    ASSERT_NE(diag, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list, &earlier);
    EXPECT_EQ(diag->HistoryUnit, 6);
    EXPECT_EQ(diag->DiagnosticLevel, 5);
    EXPECT_EQ(list->getCount(), 0);
    EXPECT_EQ(words[18], cells.ctl.DIAGOBJ);  // created before the driver runs
    EXPECT_EQ(words[19], cells.ctl.RESOBJ);
    // In this mode the tray rating driver receives cells of the entry in place of arguments 98
    // to 100, and the caller's arrays stay untouched.
    const std::set<int> replaced = entry.driver == stubs::Driver::TrayRating ? std::set<int>{98, 99, 100}
                                                                               : std::set<int>{};
    // The check below skips the address of a replaced argument, so this at least makes sure the
    // driver was given one.
    for (int pos : replaced) {
      EXPECT_NE(stubs::last_call(entry.driver).args.at(static_cast<std::size_t>(pos)).address, nullptr);
    }
    entry.check(cells, entry.driver, replaced);
    std::int64_t ierr = -1;
    // The objects created in call mode 1 outlive the entry, and the caller has to delete them
    // through their handles.
    DELETE_DIAGOBJECT_F(&cells.ctl.DIAGOBJ, &ierr);
    DELETE_RESULTSOBJECT_F(&cells.ctl.RESOBJ, &ierr);
  }
}

// The general check compares only the address of the control record, so the words the driver
// writes into it are tested here: elements 5 and 6 of argument 54.
TEST(EngineEntries, PackedSectionDriverReportsInTheControlRecord) {
  EntryCells cells;
  run(kEntries[2], cells, 2);
  EXPECT_EQ(cells.ctl.DEFUSED, static_cast<std::int64_t>(stubs::output_value(stubs::Driver::PackedSection, 54, 5)));
  EXPECT_EQ(cells.ctl.PKRESET, static_cast<std::int64_t>(stubs::output_value(stubs::Driver::PackedSection, 54, 6)));
}

// An exception inside a calculation never reaches the caller: the entry files the record of an
// unexpected exception in the results list, when it has one, and returns.
TEST(EngineEntries, AnExceptionEndsInARecordNotInTheHost) {
  // The recorders are set up here because run() expects one completed call, whereas a throwing
  // driver leaves the count at 0.
  const kolm::testing::RecordingTrayDrivers recorders;
  const kolm::testing::RecordingPackedSectionDriver recorder;
  for (const EntryCase& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    for (const bool with_list : {true, false}) {
      EntryCells cells;
      CQVKOLMResults list;
      cells.ctl.CALLMODE = 2;
      cells.ctl.RESOBJ = with_list ? kolm::channel::to_handle(&list) : 0;
      stubs::throw_on_next_call(entry.driver);
      EXPECT_NO_THROW(entry.call(cells));
      EXPECT_EQ(stubs::last_call(entry.driver).calls, 0);
      // Without a list there is nowhere to file the record, so returning without an exception is
      // all that can be tested.
      if (!with_list) continue;
      ASSERT_EQ(list.getCount(), 1);
      EXPECT_EQ(list.getItem(0)->Code, 900000059);
      EXPECT_STREQ(list.getItem(0)->MessageText[0], "The calculation ended with an unexpected exception.");
    }
  }
}

// ---- user routines ------------------------------------------------------------------------------

std::array<void*, 80> g_received{};
int g_calls = 0;

// The digit is pasted into the names: RECEIVED10(7) declares a70 to a79, and eight uses cover a00
// to a79. NAMES10 lists the same names for storing them.
#define RECEIVED10(d) void* a##d##0, void* a##d##1, void* a##d##2, void* a##d##3, void* a##d##4, void* a##d##5, \
  void* a##d##6, void* a##d##7, void* a##d##8, void* a##d##9
#define NAMES10(d) a##d##0, a##d##1, a##d##2, a##d##3, a##d##4, a##d##5, a##d##6, a##d##7, a##d##8, a##d##9
// Keeps the addresses rather than the values, so a test can prove that each parameter arrived in
// its own place.
void user_routine(RECEIVED10(0), RECEIVED10(1), RECEIVED10(2), RECEIVED10(3), RECEIVED10(4), RECEIVED10(5),
                  RECEIVED10(6), RECEIVED10(7)) {
  ++g_calls;
  g_received = {NAMES10(0), NAMES10(1), NAMES10(2), NAMES10(3), NAMES10(4), NAMES10(5), NAMES10(6), NAMES10(7)};
  *static_cast<double*>(a00) = 42.0;  // results come back by reference
}

// The flag is 1 when no routine is set and 0 when one is. A null address and a handle of 0 both
// count as not set.
TEST(UserRoutines, CheckReportsWhetherARoutineIsSet) {
  ENGCTL ctl{};
  std::int64_t flag = -1;
  QVKOLM_CHECK_FPTR(nullptr, &flag);
  EXPECT_EQ(flag, 1);
  QVKOLM_CHECK_FPTR(&ctl.PKUSRFN, &flag);
  EXPECT_EQ(flag, 1);
  ctl.PKUSRFN = kolm::channel::to_handle(reinterpret_cast<const void*>(&user_routine));
  QVKOLM_CHECK_FPTR(&ctl.PKUSRFN, &flag);
  EXPECT_EQ(flag, 0);
}

// Pasting turns CELLS10(1) into c[10] to c[19]. It cannot serve the first ten cells, because
// CELLS10(0) would produce 08 and 09, which are invalid octal literals; the calls spell those out.
#define CELLS10(d) &c[d##0], &c[d##1], &c[d##2], &c[d##3], &c[d##4], &c[d##5], &c[d##6], &c[d##7], &c[d##8], &c[d##9]

TEST(UserRoutines, CallDeliversEightyArgumentsInOrder) {
  std::array<double, 80> c{};
  ENGCTL ctl{};
  g_calls = 0;
  // Neither a zero handle nor a null handle address may lead to a call, so the counter must still
  // be 0 after both.
  QVKOLM_DOCALL(&ctl.TRUSRFN, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], CELLS10(1),
                CELLS10(2), CELLS10(3), CELLS10(4), CELLS10(5), CELLS10(6), CELLS10(7));
  QVKOLM_DOCALL(nullptr, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], CELLS10(1),
                CELLS10(2), CELLS10(3), CELLS10(4), CELLS10(5), CELLS10(6), CELLS10(7));
  EXPECT_EQ(g_calls, 0);

  ctl.TRUSRFN = kolm::channel::to_handle(reinterpret_cast<const void*>(&user_routine));
  QVKOLM_DOCALL(&ctl.TRUSRFN, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], CELLS10(1),
                CELLS10(2), CELLS10(3), CELLS10(4), CELLS10(5), CELLS10(6), CELLS10(7));
  EXPECT_EQ(g_calls, 1);
  for (std::size_t i = 0; i < 80; ++i) EXPECT_EQ(g_received[i], &c[i]) << i;
  // The routine wrote through its first parameter, which shows that it works on the caller's own
  // cell and not on a copy.
  EXPECT_EQ(c[0], 42.0);
}

std::int64_t g_zero_seen = -1;

void writes_first_argument(RECEIVED10(0), RECEIVED10(1), RECEIVED10(2), RECEIVED10(3), RECEIVED10(4), RECEIVED10(5),
                           RECEIVED10(6), RECEIVED10(7)) {
  g_received = {NAMES10(0), NAMES10(1), NAMES10(2), NAMES10(3), NAMES10(4), NAMES10(5), NAMES10(6), NAMES10(7)};
  // Read before the write below: if both parameters point to the same cell, reading afterwards
  // would give 7 instead of the value delivered.
  g_zero_seen = *static_cast<std::int64_t*>(a79);
  *static_cast<std::int64_t*>(a00) = 7;  // a careless routine writes into an unused argument
}

TEST(UserRoutines, UnusedArgumentsReadZeroOnEveryCall) {
  ENGCTL ctl{};
  ctl.PKUSRFN = kolm::channel::to_handle(reinterpret_cast<const void*>(&writes_first_argument));
  // Only argument 3 gets a cell of its own. The others keep what zero_user_args supplied,
  // including argument 0, which the routine overwrites.
  auto args = kolm::platform::zero_user_args();
  double used = 1.5;
  args[3] = &used;
  // The second pass is the real test: a 7 left behind in the zero cell by the first call would
  // show up as g_zero_seen. Setting that to -1 beforehand also exposes a call that never took
  // place.
  for (int call = 0; call < 2; ++call) {
    g_zero_seen = -1;
    kolm::platform::call_user_routine(&ctl.PKUSRFN, args);
    EXPECT_EQ(g_received[3], &used);
    EXPECT_EQ(g_received[79], kolm::platform::zero_arg());
    EXPECT_EQ(g_zero_seen, 0) << call;
  }
}

// Compares addresses, so a lookup by kind must give the very object its accessor returns. Kinds
// run from 1 to 3, and the neighbours 0 and 4 give null.
TEST(LoadState, CorrelationCachesExistEmptyPerKind) {
  EXPECT_EQ(kolm::frame::correlation_cache(1), &kolm::frame::MtrCorrelationCache());
  EXPECT_EQ(kolm::frame::correlation_cache(2), &kolm::frame::IntfCorrelationCache());
  EXPECT_EQ(kolm::frame::correlation_cache(3), &kolm::frame::HoldupCorrelationCache());
  EXPECT_EQ(kolm::frame::correlation_cache(0), nullptr);
  EXPECT_EQ(kolm::frame::correlation_cache(4), nullptr);
}

}  // namespace
