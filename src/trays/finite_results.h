// Results a host can read: a value that comes out beyond 1e30 in magnitude but the marker itself,
// infinite or not a number (the size of absurd inputs: a pressure drop divided by an efficiency of
// 1e-300 or 1e-310, a froth height at a liquid load 1e20 times a real one), or one whose derivative
// comes out infinite or not a number (a slope that overflows although the value does not: a ratio
// at a vapour flow of 1e-160), is no result: it is the missing marker without derivative. A host
// reads every word of 1e35 or more as missing, so no number beyond 1e30 is handed back as a value.
//
// The section entries of both tray families apply the rule once, as their last step: the screen
// walks the real results of the entry's argument table (results and arguments in and out) over
// exactly the cells the call wrote, a per-stage argument over the stages the call wrote (a pass
// group of the detailed rating over the stages that wrote it), any other over its elements. Nothing is
// screened where it is written, so that a driver's stage loop pays nothing for it; a driver that
// sums or compares values it writes takes a value that is not finite as missing itself. An entry
// that names its result arguments to the screen is handed the words it made missing, so that a
// history line explains each where no other line of the call does (channel/unrated_stage.h).
//
// The values are walked always: a value beyond 1e30 is formed from finite numbers without any flag
// of the floating-point environment. A derivative row need not be walked where the entry knows
// that it cannot be infinite or not a number: a number formed from finite numbers comes out
// infinite or not a number only by an operation that raises the overflow, invalid-operation or
// division-by-zero flag (IEEE 754). So where the call raised none (NonFiniteWatch), every
// derivative it formed from derivatives that are all finite is finite. (A non-finite value the
// call reads makes a derivative beside a finite value only through such an operation: 0 times
// infinity, infinity less infinity.) The entries walk the derivative rows, many times more words
// than the values at many directions, only where the call may have formed one that is not finite,
// or host code's results entered the call (run_watched).
#pragma once

#include <cmath>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "channel/unrated_stage.h"
#include "numeric/dual.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "platform/host_call.h"
#include "trays/tray_entry_args.h"

namespace kolm::trays {

using numeric::finite_or_missing;
using numeric::finite_result;

// The cells an entry wrote into one result argument: elements first .. last (0-based).
struct ResultCells {
  std::int64_t first = 0, last = -1;
};

// The elements of an argument as its argument table gives them: "N" one per column stage
// (kStageElements), "0" an array addressed through positions, such as a user work array or an
// exchange array (no cell: not walked), else their count. Read off the table when compiling.
inline constexpr std::int64_t kStageElements = -1;
consteval std::int64_t table_elements(std::string_view elements) {
  if (elements == "N") return kStageElements;
  std::int64_t n = 0;
  for (const char c : elements) n = 10 * n + (c - '0');
  return n;
}

// The cells of stages s1 to s2 where `stages` is set. A range that is empty (s2 below s1, either
// bound anywhere in the integer range) or starts below stage 1 names no cell: the cells are formed
// only from 1 <= s1 <= s2, where nothing overflows.
constexpr ResultCells stage_cells(std::int64_t s1, std::int64_t s2, bool stages) {
  return stages && s1 >= 1 && s2 >= s1 ? ResultCells{s1 - 1, s2 - 1} : ResultCells{};
}

// The cells of an argument of E table elements (table_elements): those of the stages given for a
// per-stage argument, every element of any other.
template <std::int64_t E>
constexpr ResultCells result_cells(ResultCells stages) {
  if constexpr (E == kStageElements) {
    return stages;
  } else {
    return {0, E - 1};
  }
}

// The marks of a results' screen: its values by numeric::unplain_mark, its derivative rows by
// numeric::not_finite_mark (a steep derivative is a true one), or-ed into one.
class ResultMarks {
 public:
  KOLM_INLINE void add(const double* x, std::size_t n) { values_.add(x, n); }
  KOLM_INLINE void add(const double* x, const double* g, std::size_t n) {
    if (n >= 2 && n < 8) {
      // (a short run, a section's stages: values and rows side by side, two cells a step, the
      // last step ending at the last cell; a cell marked twice changes no mark)
      for (std::size_t w = 0; w + 2 < n; w += 2) add_pair_and_rows(x + w, g + w);
      return add_pair_and_rows(x + (n - 2), g + (n - 2));
    }
    values_.add(x, n);
    rows_.add(g, n);
  }
  KOLM_INLINE void add_rows(const double* g, std::size_t n) { rows_.add(g, n); }
  // The values (rows) of two cells side by side at x (g).
  KOLM_INLINE void add_pair(const double* x) { values_.add_pair(x); }
  KOLM_INLINE void add_rows_pair(const double* g) { rows_.add(g, 2); }
  KOLM_INLINE std::uint64_t marks() const { return values_.marks() | rows_.marks(); }

 private:
  KOLM_INLINE void add_pair_and_rows(const double* x, const double* g) {
    values_.add_pair(x);
    rows_.add_pair(g);
  }

  numeric::UnplainMarks values_;
  numeric::NotFiniteMarks rows_;
};

// The marks (numeric::not_finite_mark) of the derivative rows of the call's directions (rows:
// RealCells<R>::directions(), read once by a caller that marks many arguments) in the given cells
// of an argument, or-ed into m (none without a derivative array). m: the marks (ResultMarks), or
// what adds runs of words to them (OutOfLineMarks).
template <class R, class Marks>
KOLM_INLINE void add_derivative_marks(const RealCells<R>& c, ResultCells cells, int rows, Marks& m) {
  if constexpr (numeric::is_dual<R>) {
    if (c.g == nullptr || cells.last < cells.first) return;
    const std::size_t p = static_cast<std::size_t>(rows), n = static_cast<std::size_t>(cells.last - cells.first + 1);
    // The columns of an array whose leading dimension is the direction count follow one another
    // (with many directions, one column is taken alone: a scalar's, whose leading dimension is not
    // read, among them).
    constexpr bool many = !numeric::fixed_rows<R::capacity>;
    if ((many && cells.first == cells.last) || c.ldg == rows) return m.add_rows(c.g + cells.first * c.ldg, n * p);
    for (std::int64_t e = cells.first; e <= cells.last; ++e) m.add_rows(c.g + e * c.ldg, p);
  }
}
template <class R, class Marks>
KOLM_INLINE void add_derivative_marks(const RealCells<R>& c, ResultCells cells, Marks& m) {
  add_derivative_marks(c, cells, RealCells<R>::directions(), m);
}

// Whether a derivative row of the call's directions is not finite in one of the given cells of an
// argument (none without a derivative array).
template <class R>
bool any_derivative_not_finite(const RealCells<R>& c, ResultCells cells) {
  ResultMarks m;  // (its rows alone)
  add_derivative_marks(c, cells, m);
  return (m.marks() >> 63) != 0;
}

// A result argument as the screen names it: its name in the entry's table and whether it has one
// cell per column stage (cell e: stage e + 1). An entry that names none gets no account.
struct ResultName {
  std::string_view name;
  bool per_stage = false;
};

// The rule over the given cells of one result argument: each cell whose value is no word a host is
// handed (numeric::neither_plain_nor_marker), or (where `derivatives` is set) one of whose
// derivative rows of the call's directions is not finite, becomes the missing marker with zero
// derivatives; made(e, value) is told of each but those formed from an input without a value
// (numeric/no_value.h), which that input's line explains, value set where the value itself was no
// such word.
template <class R, class Made>
void screen_cells(const RealCells<R>& c, ResultCells cells, bool derivatives, const Made& made) {
  if (c.x == nullptr) return;
  for (std::int64_t e = cells.first; e <= cells.last; ++e) {
    const bool value = numeric::neither_plain_nor_marker(c.x[e]);
    if (!value && !(derivatives && any_derivative_not_finite(c, ResultCells{e, e}))) continue;
    const bool explained = numeric::formed_without_value(c.x[e]);
    c.set_constant(e, numeric::RMISS, RealCells<R>::directions());
    if (!explained) made(e, value);
  }
}

// The account of the words the screen makes missing that an entry without one gives: none.
struct NoAccount {
  void operator()(std::span<const channel::ScreenedWord>) const {}
};

// Whether a call of real type R walks the derivative rows of its results always, beside the values:
// the one-direction type, whose rows are as many words as the values and cost less to walk than
// the flags and the derivatives handed in cost to read. A type of many directions walks them only
// where the call may have formed one that is not finite (run_watched).
template <class R>
constexpr bool rows_beside_values() {
  if constexpr (numeric::is_dual<R>) {
    return numeric::fixed_rows<R::capacity>;
  } else {
    return false;
  }
}

// The marks of the given cells of one result argument, or-ed into m (as above): the values, and
// the derivative rows where `rows` is set.
template <class R, class Marks>
KOLM_INLINE void add_result_marks(const RealCells<R>& c, ResultCells cells, bool rows, Marks& m) {
  if (c.x == nullptr || cells.last < cells.first) return;
  const std::size_t n = static_cast<std::size_t>(cells.last - cells.first + 1);
  if constexpr (rows_beside_values<R>()) {
    // One row per cell: where the rows follow one another, the values and rows in one pass.
    if (rows && c.g != nullptr && c.ldg == 1) return m.add(c.x + cells.first, c.g + cells.first, n);
  }
  m.add(c.x + cells.first, n);
  if (rows) add_derivative_marks(c, cells, m);
}

// The rule over an entry's results, where a word of them is not finite: each_result(screen) calls
// screen(cells, ResultCells) or screen(cells, ResultCells, ResultName) for every result argument
// and the cells of it the call wrote. account(words) is handed the words made missing of the
// arguments named (channel::ScreenedWord), where there are any.
template <class R, class EachResult, class Account>
[[gnu::noinline, gnu::cold]] void screen_marked_results(const EachResult& each_result, bool derivatives,
                                                        const Account& account) {
  std::vector<channel::ScreenedWord> words;
  each_result([&](const RealCells<R>& c, ResultCells cells, ResultName name = {}) {
    screen_cells(c, cells, derivatives, [&](std::int64_t e, bool value) {
      if (!name.name.empty()) words.push_back({name.name, name.per_stage ? e + 1 : 0, !value});
    });
  });
  if (!words.empty()) account(std::span<const channel::ScreenedWord>(words));
}

// Where the screens below walk the words of one argument: in line, a copy of the loops over its
// words for every argument of the entry's table (the fewest instructions, for entries of few
// arguments), or by one routine out of line that every argument is handed to (for an entry of
// many arguments of few cells each, such as the detailed tray model's: the copies would make a
// large body of code that every call runs through once, and fetching it costs more than the calls).
enum class MarksCode { kInLine, kOutOfLine };

// The marks of runs of words or-ed into m by routines out of line (MarksCode::kOutOfLine), for a
// real type whose cells hold a word or two (the values, one direction's rows): the argument's walk
// stays in line, a few instructions, and only the loops over its words are called.
class OutOfLineMarks {
 public:
  explicit OutOfLineMarks(ResultMarks& m) : m_(m) {}
  [[gnu::noinline]] void add(const double* x, std::size_t n) const { m_.add(x, n); }
  [[gnu::noinline]] void add(const double* x, const double* y, std::size_t n) const { m_.add(x, y, n); }
  [[gnu::noinline]] void add_rows(const double* g, std::size_t n) const { m_.add_rows(g, n); }

 private:
  ResultMarks& m_;
};

// Whether MarksCode::kOutOfLine hands each argument whole to one routine out of line (below) rather
// than its runs of words (OutOfLineMarks): for a type of many directions, whose walk of an
// argument's columns is itself a body of code that a copy per argument would repeat.
template <class R>
constexpr bool arguments_out_of_line() {
  if constexpr (numeric::is_dual<R>) {
    return !numeric::fixed_rows<R::capacity>;
  } else {
    return false;
  }
}

// The marks of one argument's cells or-ed into m out of line (MarksCode::kOutOfLine and
// arguments_out_of_line): the results' values and rows as `rows` says (add_result_marks), or the
// derivative rows an entry is handed (add_derivative_marks).
template <class R>
[[gnu::noinline]] void add_result_marks_out_of_line(const RealCells<R>& c, ResultCells cells, bool rows,
                                                    ResultMarks& m) {
  add_result_marks(c, cells, rows, m);
}
template <class R>
[[gnu::noinline]] void add_derivative_marks_out_of_line(const RealCells<R>& c, ResultCells cells, int rows,
                                                        ResultMarks& m) {
  add_derivative_marks(c, cells, rows, m);
}

// Whether a screen of type R and code walks the arguments of the stages written stage by stage
// (screen_results): those of a base call; those of a call with derivatives where its arguments are
// walked in line. (An entry of many arguments walks each argument of a call with derivatives out of
// line: its rows, asked for at every step, cost more so than a run out of line per argument.)
template <class R, MarksCode code>
constexpr bool walked_by_stage() {
  return !numeric::is_dual<R> || code == MarksCode::kInLine;
}

// The marks of the values, and where `rows` is set the derivative rows, of cells at and at + 1 of
// a per-stage argument, or-ed into m: a type whose cells hold one row beside the value
// (rows_beside_values) marks the rows side by side where they follow one another.
template <class R>
KOLM_INLINE void add_stage_pair_marks(const RealCells<R>& c, std::int64_t at, bool rows, ResultMarks& m) {
  m.add_pair(c.x + at);
  if constexpr (rows_beside_values<R>()) {
    if (!rows || c.g == nullptr) return;
    if (c.ldg == 1) return m.add_rows_pair(c.g + at);
    m.add_rows(c.g + at * c.ldg, 1);
    m.add_rows(c.g + (at + 1) * c.ldg, 1);
  } else if constexpr (numeric::is_dual<R>) {
    if (rows) [[unlikely]] add_derivative_marks(c, ResultCells{at, at + 1}, m);
  }
}

// The rule over an entry's results (each_result and account as above): one pass over the values
// and, where `derivatives` is set, the derivative rows, the marks of every result or-ed into one,
// finds nothing in the common case; only where it finds a word no host is handed are the results
// walked again, cell by cell, values and rows. `stages`: the cells of the stages the call wrote.
//
// The values of the arguments of those stages are walked stage by stage, two stages a step, every
// such argument at each step (walked_by_stage): an argument costs the marks of its words, without a
// run of its own to set up for a few stages (a section of five stages, an argument of one cell
// each). The other arguments (a section's scalars and records, a per-stage argument over other
// stages) are walked one by one.
template <class R, MarksCode code = MarksCode::kInLine, class EachResult, class Account = NoAccount>
KOLM_INLINE void screen_results(const EachResult& each_result, ResultCells stages, bool derivatives,
                                const Account& account = {}) {
  ResultMarks marks;
  [[maybe_unused]] const OutOfLineMarks out_of_line(marks);
  // (an argument of the stages written, walked stage by stage)
  const auto by_stage = [&stages](const ResultName& name, ResultCells cells) KOLM_INLINE_LAMBDA {
    return walked_by_stage<R, code>() && name.per_stage && cells.first == stages.first && cells.last == stages.last;
  };
  each_result([&](const RealCells<R>& c, ResultCells cells, ResultName name = {}) KOLM_INLINE_LAMBDA {
    if (by_stage(name, cells)) return;
    if constexpr (code == MarksCode::kOutOfLine && arguments_out_of_line<R>()) {
      add_result_marks_out_of_line(c, cells, derivatives, marks);
    } else if constexpr (code == MarksCode::kOutOfLine) {
      add_result_marks(c, cells, derivatives, out_of_line);
    } else {
      add_result_marks(c, cells, derivatives, marks);
    }
  });
  if constexpr (walked_by_stage<R, code>()) {
    const std::int64_t n = stages.last - stages.first + 1;
    // Cells at and at + 1 of every argument of the stages written: at the first stage, two stages
    // a step, the last step ending at the last stage (of an odd number of stages it overlaps the
    // step before: a cell marked twice changes no mark).
    const auto pairs_at = [&](std::int64_t at) KOLM_INLINE_LAMBDA {
      each_result([&](const RealCells<R>& c, ResultCells cells, ResultName name = {}) KOLM_INLINE_LAMBDA {
        if (by_stage(name, cells)) add_stage_pair_marks(c, at, derivatives, marks);
      });
    };
    if (n >= 2) {
      for (std::int64_t at = stages.first; at + 2 < stages.first + n; at += 2) pairs_at(at);
      pairs_at(stages.last - 1);
    } else if (n == 1) {
      each_result([&](const RealCells<R>& c, ResultCells cells, ResultName name = {}) KOLM_INLINE_LAMBDA {
        if (by_stage(name, cells)) add_result_marks(c, cells, derivatives, marks);
      });
    }
  }
  if ((marks.marks() >> 63) != 0) [[unlikely]]
    screen_marked_results<R>(each_result, derivatives, account);
}

// Whether a derivative the call was handed is not finite: each_input(visit) calls
// visit(cells, ResultCells) for every real argument the entry reads and the cells of it the call
// may read.
template <class R, MarksCode code = MarksCode::kInLine, class EachInput>
KOLM_INLINE bool handed_not_finite(const EachInput& each_input) {
  ResultMarks marks;  // (its rows alone)
  [[maybe_unused]] const OutOfLineMarks out_of_line(marks);
  const int rows = RealCells<R>::directions();
  each_input([&](const RealCells<R>& c, ResultCells cells) KOLM_INLINE_LAMBDA {
    if constexpr (code == MarksCode::kOutOfLine && arguments_out_of_line<R>()) {
      add_derivative_marks_out_of_line(c, cells, rows, marks);
    } else if constexpr (code == MarksCode::kOutOfLine) {
      add_derivative_marks(c, cells, rows, out_of_line);
    } else {
      add_derivative_marks(c, cells, rows, marks);
    }
  });
  return (marks.marks() >> 63) != 0;
}

// Watches the overflow, invalid-operation and division-by-zero flags of the floating-point
// environment from its making on: raised() tells whether an operation raised one since. It clears
// them at its making; the entry's guard hands the caller's flags back when the call ends
// (platform/float_modes.h). One standing in the x87 status word, which the library's operations
// never raise nor clear, counts as raised.
class NonFiniteWatch {
 public:
  NonFiniteWatch() : standing_(platform::clear_flags(kFlags)) {}
  NonFiniteWatch(const NonFiniteWatch&) = delete;
  NonFiniteWatch& operator=(const NonFiniteWatch&) = delete;
  bool raised() const { return standing_ || platform::raised_flags(kFlags) != 0; }

 private:
  static constexpr int kFlags = platform::kNonFiniteFlags;
  bool standing_;
};

// The watch of a call with derivatives (NonFiniteWatch); a base call has no derivative rows to
// walk and watches nothing.
struct NoWatch {
  bool raised() const { return false; }
};
template <class R>
using DerivativeWatch = std::conditional_t<numeric::is_dual<R> && !rows_beside_values<R>(), NonFiniteWatch, NoWatch>;

// Whether the derivative rows of an entry's results are walked whatever its work raises: always
// in a call of one direction (rows_beside_values), never in a base call, and in a call of many
// directions where handed() says so (a derivative the call was handed is not finite; asked
// before the work writes any argument). Otherwise they are walked where the work raised a flag
// that DerivativeWatch<R> watches.
template <class R, class Handed>
bool rows_walked_whatever(Handed&& handed) {
  if constexpr (rows_beside_values<R>()) {
    return true;
  } else if constexpr (numeric::is_dual<R>) {
    return std::forward<Handed>(handed)();
  } else {
    return false;
  }
}

// What a tray section entry knows of its call before its work runs (run_watched): whether the
// work calls host code whose results enter it (a value not finite that host code returns makes
// others so without raising a flag), and whether it walks the derivative rows of its results
// whatever the work raises (an entry whose results have few derivative words, fewer than those it
// is handed).
struct WatchedCall {
  bool host_code = true;
  bool rows_always = true;
};

// Runs a tray section entry's work `run` and tells whether the end screen walks the derivative rows
// of its results beside the values (in a call with derivatives, where the entry walks them always,
// or host code ran, or handed() says a derivative the call was handed is not finite, asked before
// the work writes any argument, or the work raised a flag that NonFiniteWatch watches). Host code
// can neither clear nor raise the flags (platform/host_call.h). Returns {what run returned, rows}.
template <class R, class Run, class Handed>
auto run_watched(Run&& run, Handed&& handed, const WatchedCall& call) {
  struct Outcome {
    decltype(run()) result;
    bool rows;
  };
  bool rows_whatever = false;
  if constexpr (numeric::is_dual<R>) rows_whatever = call.rows_always || call.host_code || std::forward<Handed>(handed)();
  // (a base call walks no derivative rows and watches nothing)
  const std::conditional_t<numeric::is_dual<R>, NonFiniteWatch, NoWatch> watch;
  auto result = run();
  const bool raised = watch.raised();
  return Outcome{std::move(result), numeric::is_dual<R> && (rows_whatever || raised)};
}

}  // namespace kolm::trays

// The element count of an argument's table row (table_elements), for the row macros below.
#define KOLM_TABLE_ELEMENTS(elements) ::kolm::trays::table_elements(#elements)

// The screen of one argument of an entry's table in the entry's driver: a real result or argument
// in and out, by KOLM_<ENTRY>_SCREEN_R_out(name, elements), which the driver defines; nothing for
// any other kind. A driver walks its table with a row macro that expands to
// KOLM_ENTRY_SCREEN_##kind##_##dir(<ENTRY>, name, elements).
#define KOLM_ENTRY_SCREEN_R_out(ENTRY, name, elements) KOLM_##ENTRY##_SCREEN_R_out(name, elements)
#define KOLM_ENTRY_SCREEN_R_io(ENTRY, name, elements) KOLM_##ENTRY##_SCREEN_R_out(name, elements)
#define KOLM_ENTRY_SCREEN_R_in(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_I_in(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_I_out(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_I_io(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_I_none(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_C_io(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_W_none(ENTRY, name, elements)

// A table row's visit of an argument the entry reads (real, in or in and out), for
// handed_not_finite: `KOLM_<ENTRY>_ARGS(KOLM_HANDED_INPUT)` in a visitor whose arguments record is
// `a`, whose callable is `visit` and where `read` holds the cells of the stages the call may read.
#define KOLM_HANDED_INPUT(sep, pos, name, kind, elements, dir, ...) KOLM_HANDED_##kind##_##dir(name, elements)
#define KOLM_HANDED_R_in(name, elements) \
  visit(a.name, ::kolm::trays::result_cells<KOLM_TABLE_ELEMENTS(elements)>(read));
#define KOLM_HANDED_R_io(name, elements) KOLM_HANDED_R_in(name, elements)
#define KOLM_HANDED_R_out(name, elements)
#define KOLM_HANDED_I_in(name, elements)
#define KOLM_HANDED_I_out(name, elements)
#define KOLM_HANDED_I_io(name, elements)
#define KOLM_HANDED_I_none(name, elements)
#define KOLM_HANDED_C_io(name, elements)
#define KOLM_HANDED_W_none(name, elements)
