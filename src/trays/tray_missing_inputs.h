// What the tray section entries (QVKOLM_TRAYRT, QVKOLM_TRAYSZ and their derivative entries) make of
// a real input that is missing: 1e35 or more, +inf included. Every input cell the call reads is
// taken in as numeric::host_real takes it: one above 1e35 as exactly 1e35, so that every missing
// value gives what 1e35 gives, and -0 as +0, so that no result tells the two zeros apart (written
// back so where the argument is in and out). One table per entry says, for every real input of its
// argument table, which of these rules holds:
//
//   Default  a routine that reads it completes it (the tray-dimension defaults, the cap spacing of
//            a quarter of the cap diameter, the valve methods' valve density and deck thickness,
//            a valve lift of 0, the balanced off-centre position), or reads it only through a code
//            or class that a missing value has (a skirt height above 1.25 in, a valve above the
//            thickest gauge): it is handed on as it is;
//   Unread   no correlation forms a result from it (a value handed to the host's routine only):
//            handed on as it is;
//   Unused   the call reads none of its cells (a value for the host's routine, where the call
//            calls none): left alone;
//   Refused  the driver refuses the stage or the call that has it missing or out of range, with
//            its own history line, but routines before the refusal form results from it (the
//            rating's tray dimension defaults from the diameter, "... NOT RATED, DIAM OUT OF
//            RANGE");
//   Missing  it has no default: every result formed from it is missing, every other result is
//            what the call gives with it, and one history line names it (" TRAY RATING: FOAM
//            MISSING"; for a per-stage input one line per run of consecutive stages that miss it,
//            " TRAY SIZING: STAGE     2, WL MISSING", " TRAY SIZING: STAGES     1 TO     5, WL
//            MISSING"). A stage's flows and properties, the tray spacing and the sizing's design
//            inputs among them: the stage is rated (sized) without it.
//
// Out of range, where the rule is Default, Refused or Missing: a cell the call reads that its row
// of the class table refuses (channel/entry_classes.h, channel::refuses): not a number or -inf,
// below 0 where the input is a magnitude (a length, a flow, a density, a factor; -0 is +0 and is
// not below 0), 0 where the row says that 0 has no meaning either (a property or a factor the
// results are divided by), or at or above the row's bound (a fraction of the column that leaves
// no active area). Such a value is refused, and the call takes it exactly as it takes the input
// missing: where the rule is Default, as the marker, which the routine completes or reads through
// its code as it does a missing value (a weir height of -1 m is rated at the default weir height;
// a cap diameter of -0.1 m at the default cap diameter, and the weir height completed from it);
// elsewhere as no value, from which the call forms nothing. The lines are the missing input's
// with " OUT OF RANGE" for " MISSING" (" TRAY SIZING: STAGE     2, RHOV OUT OF RANGE"), or one
// line of its own where a missing one has none (a Default input: " TRAY RATING: VLIFT OUT OF
// RANGE"), but where the rule is Refused (the refusal's own line names it).
//
// Where a Refused or Missing input is missing or an input is refused, the call works on a copy of
// its arguments in which those cells are a NaN that marks them (numeric/no_value.h; the marker in
// the cells refused of a Default input): exactly what is
// formed from them comes out not a number, and the entry's end screen (trays/finite_results.h)
// makes it missing with zero derivatives; the stage account tells what was formed from them, which
// their lines explain, from what a stage lost for a cause of its own; a refusal's check finds the
// NaN as it found the marker. A choice made by comparing such a value reads it as the marker
// (numeric::compared). An argument in and out so copied comes back with what the call wrote into
// the copy (hand_back), a refused cell as the missing one does: completed where the call completes
// it, else missing (its derivatives 0); a cell of it that is not a number or -inf, or that its class
// refuses, comes back as the marker whether or not the call reads it (the call takes an unread one
// as the marker too, and names it in one line of its own, " TRAY RATING: DCSTRH OUT OF RANGE",
// where no line of the argument stands). An input of the caller's that only lies above 1e35 or holds -0 is
// copied too, with the marker or +0 in those cells. The common call, nothing missing, out of range,
// above the marker or -0, reads each input it screens once (the per-stage ones only where the call
// reads them) and copies nothing.
//
// Values handed to a host's routine are never NaN: where one is, the routine receives the marker.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "channel/engctl.h"
#include "channel/entry_classes.h"
#include "channel/entry_intake.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "trays/finite_results.h"
#include "trays/tray_entry_args.h"
#include "trays/tray_messages.h"

namespace kolm::trays {

enum class MissingInput { Default, Unread, Unused, Refused, Missing };

// An input's rule: one that holds whatever the call's codes, or one the codes pick (a function of
// the arguments; default_where: one that picks Default or Unread alone). Which it is, is known when
// compiling without comparing functions.
template <class Args>
struct MissingInputRule {
  constexpr MissingInputRule(MissingInput r) : fixed(r) {}                                  // NOLINT
  constexpr MissingInputRule(MissingInput (*f)(const Args&)) : by_codes(f), picked(true) {}  // NOLINT
  MissingInput operator()(const Args& a) const { return picked ? by_codes(a) : fixed; }
  // Whether a call may refuse the input or have no default for it.
  constexpr bool may_refuse() const {
    return picked ? picks_refusal : fixed == MissingInput::Refused || fixed == MissingInput::Missing;
  }
  MissingInput fixed = MissingInput::Unread;
  MissingInput (*by_codes)(const Args&) = nullptr;
  bool picked = false;
  bool picks_refusal = true;
};
// The rule f picks, Default where the call reads the input, else Unread or Unused.
template <class Args>
constexpr MissingInputRule<Args> default_where(MissingInput (*f)(const Args&)) {
  MissingInputRule<Args> r(f);
  r.picks_refusal = false;
  return r;
}

// One real input of an entry's table: its name, its cells in the arguments record, whether it has
// one element per column stage, and its rule; for an input of a few cells (per pass or downcomer)
// the cells the call reads, by its codes (null: every cell). What a value of it is refused for
// comes from its row of the class table (channel/entry_classes.h), which the entry's table copies
// into `input` when compiling: the class (a magnitude has no value below 0), whether 0 has no
// meaning either (a property, or a factor the results are divided by), and the bound from which a
// value below the marker has none (a fraction of the column that leaves no active area).
template <class Args>
struct MissingInputRow {
  using Cells = decltype(Args::TSPACE);
  std::string_view name;
  Cells Args::*cells;
  bool per_stage;
  MissingInputRule<Args> rule;
  bool (*reads)(const Args&, std::size_t cell) = nullptr;
  channel::InputRow input = {};  // the class table's row (filled by MissingInputTable)

  constexpr bool zero_out_of_range() const { return input.zero_refused; }
  constexpr double below() const { return input.below; }
  constexpr bool bounded() const { return below() < std::numeric_limits<double>::infinity(); }
};

// A real input (in, or in and out) as its entry's argument table gives it: its name, its elements
// (table_elements: one per column stage, a count, or 0 for a work array handed to the host's
// routine, whose cells are the host's to read), whether the call writes it back and whether its
// pointer may be null (an argument the call does not use).
struct RealInputCells {
  std::string_view name;
  std::int64_t elements;
  bool written;
  bool may_be_null;
};

// An entry's table, checked against the real inputs of its argument table (KOLM_REAL_INPUTS) when
// compiling: the same names in the same order, per-stage where the argument table says so; each
// row takes its row of the entry's class table (channel::entry_classes), whose class and flags
// decide what the call refuses (channel::refuses). It knows the rows a call looks at, those whose
// rule may be Refused or Missing (bit k: row k): a row whose rule is Default or Unread whatever the
// codes is only screened for cells above the marker, below 0 or not a number; and the rows of
// magnitudes, which have no value below 0.
template <class Args, std::size_t N>
struct MissingInputTable {
  static_assert(N <= 64);
  using Arguments = Args;
  std::array<MissingInputRow<Args>, N> rows;
  std::array<std::int64_t, N> elements{};
  std::uint64_t looked_at = 0;
  std::uint64_t written = 0;    // rows of arguments in and out
  std::uint64_t magnitude = 0;  // rows of magnitudes (KOLM_INPUT_MAGNITUDE)

  template <std::size_t M>
  consteval MissingInputTable(const std::array<MissingInputRow<Args>, N>& r,
                              const std::array<RealInputCells, M>& inputs, std::span<const channel::InputRow> classes)
      : rows(r) {
    static_assert(M == N, "one row per real input of the argument table");
    for (std::size_t k = 0; k < N; ++k) {
      // (a row that does not match its argument makes the table no constant: no compilation)
      if (rows[k].name != inputs[k].name || rows[k].per_stage != (inputs[k].elements == kStageElements))
        throw "a row of the missing-input table does not match its argument";
      // (found by a mark, not a pointer: g++ under the undefined-behaviour sanitizer cannot compare
      // an address with null at compile time)
      bool found = false;
      for (const channel::InputRow& c : classes)
        if (c.arg == rows[k].name) {
          rows[k].input = c;
          found = true;
        }
      const channel::InputRow& input = rows[k].input;
      if (!found || !input.input() || (input.flow == channel::Flow::io) != inputs[k].written)
        throw "a row of the missing-input table without its input's row of the class table";
      // (a pointer that may be null is never read: the input is unused)
      if (inputs[k].may_be_null && inputs[k].elements != 0 &&
          (rows[k].rule.picked || rows[k].rule.fixed != MissingInput::Unused))
        throw "an argument that may be null is read";
      // (0, or a value at a bound, out of range only where below 0 is, for an input looked at)
      const bool magnitude_row = input.input_class == channel::InputClass::magnitude;
      if ((rows[k].zero_out_of_range() || rows[k].bounded()) && (!magnitude_row || !rows[k].rule.may_refuse()))
        throw "a value of 0 or at a bound out of range for an input that is not a magnitude looked at";
      elements[k] = inputs[k].elements;
      if (rows[k].rule.may_refuse()) looked_at |= std::uint64_t{1} << k;
      if (inputs[k].written) written |= std::uint64_t{1} << k;
      if (magnitude_row) magnitude |= std::uint64_t{1} << k;
    }
  }
};

// A value handed to the host's routine: the missing marker where the call formed it from a missing
// input (a NaN), else the value.
inline double host_value(double x) { return std::isnan(x) ? numeric::RMISS : x; }

// The arguments a call works on: the caller's or a copy. Where an input the table refuses or gives
// no default is missing, or an input is out of range, the copy holds NaN in those cells; where an
// input cell lies above the marker (+inf included) or is -0, the value host_real takes it as: in
// the caller's own cells for an argument in and out, in the copy for one the call only reads.
// Writes the history lines of the Missing inputs and of those out of range. Table: the entry's
// MissingInputTable (a constant); title: " TRAY RATING", " TRAY SIZING"; the stages first .. last
// are those the call reads, none where `stages` is false.
template <const auto& Table>
class CallInputs {
  using Args = typename std::remove_cvref_t<decltype(Table)>::Arguments;
  static constexpr std::size_t N = Table.rows.size();

 public:
  // (Taken into the entry's driver: the pass over the rows is its common path.)
  KOLM_INLINE CallInputs(const Args& a, std::string_view title, std::int64_t first, std::int64_t last, bool stages)
      : args_(&a), caller_(&a) {
    const std::int64_t n = stages && last >= first ? last - first + 1 : 0;
    // The common call: one pass over the cells finds none beyond the marker, below 0 (-0
    // included) or not a number, and none missing that the call refuses or has no default for;
    // the cells are read in place. Else the rows are looked at one by one, out of line.
    Scan scan;
    scan.stages_marked = stage_cells_marked(a, first, n);
    [&]<std::size_t... K>(std::index_sequence<K...>) KOLM_INLINE_LAMBDA {
      (scan_row<K>(a, first, n, scan), ...);
    }(std::make_index_sequence<N>{});
    if ((scan.marks() >> 63) != 0 || scan.refused) [[unlikely]]
      look_at_rows(a, title, first, n);
  }
  CallInputs(const CallInputs&) = delete;
  CallInputs& operator=(const CallInputs&) = delete;

  // The arguments the call works on.
  const Args& args() const { return *args_; }
  // Whether an input the call refuses or has no default for was missing, or one was out of range:
  // NaN cells are worked on.
  bool any() const { return not_a_number_; }

  // The arguments in and out that the call worked on in the copy, handed back into the caller's
  // cells: what the call wrote, a refused cell as the call left it missing or completed it. Called
  // once the call's work is done, before its results are screened.
  void hand_back() const {
    if (copy_) [[unlikely]]
      hand_back_copied();
  }

 private:
  // The cells of row k the call reads: those of stages first .. last (n of them) of a per-stage
  // input, every element of any other.
  struct Span {
    std::size_t from, to;
  };
  static constexpr Span span(std::size_t k, std::int64_t first, std::int64_t n) {
    const std::int64_t e = Table.elements[k];
    if (e != kStageElements) return Span{0, static_cast<std::size_t>(e)};
    if (n == 0) return Span{0, 0};
    const auto from = static_cast<std::size_t>(first - 1);
    return Span{from, from + static_cast<std::size_t>(n)};
  }

  // What one pass over the cells found: the marks of `beyond` (numeric::signed_or_beyond_marker_mark)
  // where a cell lies beyond the marker in magnitude, is not a number or has the sign bit (-0
  // among the numbers below 0, which the rows' look tells apart); `refused` where a row looked at
  // has a cell at or beyond the marker (or not a number), or out of range, and the codes refuse it
  // or give it no default.
  struct Scan {
    numeric::SignedOrBeyondMarkerMarks beyond;
    numeric::WordMarks<numeric::AbovePlainBelowMarkerWords> handed_back;  // an argument in and out
    bool refused = false;
    bool stages_marked = true;  // (stage_cells_marked)
    std::uint64_t marks() const { return beyond.marks() | handed_back.marks(); }
  };

  // The count cells at x into the scan's marks and, for a row looked at, into `at` (the sign bit
  // set where a cell lies at or beyond the marker, or is not a number; where Signed, also where it
  // has the sign bit; where Positive, also where it is 0): the bits of |x| order as |x| does,
  // those of a NaN above an infinity's, and taking them from the number just below the marker's
  // borrows into the sign bit only when they are larger; taking 1 from the bits of +0 borrows into
  // it too.
  template <bool Looked, bool Signed = false, bool Positive = false>
  KOLM_INLINE static void scan_cells(const double* x, std::size_t count, Scan& scan, std::uint64_t& at) {
    if constexpr (!Looked) {
      scan.beyond.add(x, count);
    } else {
      constexpr std::uint64_t kMagnitude = 0x7fffffffffffffff;
      constexpr std::uint64_t kBelowMarker = std::bit_cast<std::uint64_t>(numeric::RMISS) - 1;
      constexpr std::uint64_t kSign = Signed ? ~kMagnitude : 0;
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t b = std::bit_cast<std::uint64_t>(x[i]);
        scan.beyond.add(x[i]);
        at |= (kBelowMarker - (b & kMagnitude)) | (b & kSign);
        if constexpr (Positive) at |= b - 1;
      }
    }
  }

  // Whether row K is that of a magnitude (no value below 0).
  template <std::size_t K>
  static constexpr bool magnitude_row() {
    return ((Table.magnitude >> K) & 1U) != 0;
  }

  // Whether row K is a stage's input looked at whatever the codes: the rows whose cells
  // stage_cells_marked reads.
  template <std::size_t K>
  static constexpr bool stage_row_looked_at() {
    return Table.rows[K].per_stage && !Table.rows[K].rule.picked && ((Table.looked_at >> K) & 1U) != 0;
  }

  // The mark of stage cell s of row K where stage_row_looked_at (the sign bit set where the cell
  // is at or beyond the marker, not a number or has the sign bit, or is 0 where 0 has no meaning),
  // else 0.
  template <std::size_t K>
  KOLM_INLINE static std::uint64_t stage_cell_mark(const Args& a, std::size_t s) {
    if constexpr (!stage_row_looked_at<K>()) {
      return 0;
    } else {
      const std::uint64_t b = std::bit_cast<std::uint64_t>((a.*Table.rows[K].cells).x[s]);
      if constexpr (Table.rows[K].zero_out_of_range())
        return numeric::at_or_beyond_marker_or_signed_mark(b) | (b - 1);
      else
        return numeric::at_or_beyond_marker_or_signed_mark(b);
    }
  }

  // Whether a cell of the stages read (first .. first + n - 1) of the stage inputs looked at
  // whatever the codes may need a look (stage_cell_mark): one pass over the stages, every such
  // row's cell at each, or'ed. Where none does, scan_row skips those rows.
  KOLM_INLINE static bool stage_cells_marked(const Args& a, std::int64_t first, std::int64_t n) {
    std::uint64_t marks = 0;
    const auto from = static_cast<std::size_t>(n == 0 ? 0 : first - 1);
    for (std::size_t s = from; s < from + static_cast<std::size_t>(n); ++s) {
      marks |= [&]<std::size_t... K>(std::index_sequence<K...>) KOLM_INLINE_LAMBDA {
        return (stage_cell_mark<K>(a, s) | ...);
      }(std::make_index_sequence<N>{});
    }
    return (marks >> 63) != 0;
  }

  // Row K's cells the call reads into the scan (the rows marked_row screens, the same cells).
  template <std::size_t K>
  KOLM_INLINE static void scan_row(const Args& a, std::int64_t first, std::int64_t n, Scan& scan) {
    constexpr const MissingInputRow<Args>& row = Table.rows[K];
    constexpr bool looked = ((Table.looked_at >> K) & 1U) != 0;
    constexpr std::int64_t elements = Table.elements[K];
    constexpr bool fixed = !row.rule.picked;
    std::uint64_t at = 0;
    if constexpr (elements == 0 || (fixed && row.rule.fixed == MissingInput::Unused)) {
      // The host's work array; an input the call does not read.
      return;
    } else if constexpr (!row.per_stage) {
      const double* x = (a.*row.cells).x;
      scan_cells<looked, magnitude_row<K>(), row.zero_out_of_range()>(x, static_cast<std::size_t>(elements), scan, at);
      // (a cell handed back beyond 1e30 in magnitude is refused: those below 0 are marked above)
      if constexpr (((Table.written >> K) & 1U) != 0) {
        static_assert(row.input.handed_back_plain(), "an argument in and out hands back a plain number");
        scan.handed_back.add(x, static_cast<std::size_t>(elements));
      }
      if constexpr (row.bounded()) {
        for (std::int64_t i = 0; i < elements; ++i)
          if (x[i] >= row.below() && x[i] < numeric::RMISS) at |= std::uint64_t{1} << 63;
      }
      if constexpr (looked) {
        if ((at >> 63) != 0 && refuses<K>(a)) scan.refused = true;
      }
    } else {
      // (the codes asked first: the cells are many)
      MissingInput rule = row.rule.fixed;
      if constexpr (!fixed) {
        constexpr auto by_codes = row.rule.by_codes;
        rule = by_codes(a);
        if (rule == MissingInput::Unused) return;
      }
      // The cells of the stages read, many: a row looked at is screened for cells beyond the
      // marker or below 0 only where one is at or beyond the marker or has the sign bit (or, where
      // 0 has no meaning, is 0), and refused where one is at or beyond the marker (or 0) and its
      // codes refuse it or give it no default.
      if constexpr (stage_row_looked_at<K>()) {
        if (!scan.stages_marked) [[likely]]
          return;
      }
      const Span c = span(K, first, n);
      const double* x = (a.*row.cells).x + c.from;
      const std::size_t count = c.to - c.from;
      if constexpr (looked && row.zero_out_of_range()) {
        if (!any_not_positive(x, count)) [[likely]]
          return;
        if (rule == MissingInput::Refused || rule == MissingInput::Missing) scan.refused = true;
      } else if constexpr (looked) {
        if (!numeric::any_at_or_beyond_marker_or_signed(x, count)) [[likely]]
          return;
        if ((rule == MissingInput::Refused || rule == MissingInput::Missing) && numeric::any_at_or_beyond_marker(x, count))
          scan.refused = true;
      }
      scan.beyond.add(x, count);
    }
  }

  // Whether one of the n cells at x is not above 0 (either zero), at or beyond the marker or not a
  // number: one pass of integer operations (taking 1 from the bits of +0 borrows into the sign
  // bit).
  KOLM_INLINE static bool any_not_positive(const double* x, std::size_t n) {
    std::uint64_t marks = 0;
    for (std::size_t w = 0; w < n; ++w) {
      const std::uint64_t b = std::bit_cast<std::uint64_t>(x[w]);
      marks |= numeric::at_or_beyond_marker_or_signed_mark(b) | (b - 1);
    }
    return (marks >> 63) != 0;
  }

  // The rows that need a look (marked_row), then the look (take_marked).
  [[gnu::noinline, gnu::cold]] void look_at_rows(const Args& a, std::string_view title, std::int64_t first,
                                                 std::int64_t n) {
    const std::uint64_t marked = [&]<std::size_t... K>(std::index_sequence<K...>) {
      return (marked_row<K>(a, first, n) | ...);
    }(std::make_index_sequence<N>{});
    if (marked != 0) take_marked(a, marked, title, first, n);
  }

  // Whether cell i (holding x) of row k, whose rule is `rule`, has no value for the call: missing
  // where the rule refuses it or gives no default (not a number included), or refused by its class
  // (channel::refuses) where the call reads the cell and the rule is Default, Refused or Missing.
  static bool without_value(const Args& a, std::size_t k, MissingInput rule, std::size_t i, double x) {
    const MissingInputRow<Args>& row = Table.rows[k];
    if (rule == MissingInput::Refused || rule == MissingInput::Missing) {
      if (!(x < numeric::RMISS)) return true;
    }
    if (rule == MissingInput::Unread || rule == MissingInput::Unused) return false;
    if (row.reads != nullptr && !row.reads(a, i)) return false;
    return channel::refuses(row.input, x);
  }

  // Whether a cell of an argument in and out (of row `row`) has no value whatever the call reads of
  // it: not a number, -inf, or a value its class refuses (channel::refuses). It comes back as the
  // marker, as the missing one does, whether or not the call reads the cell.
  static bool no_value_held(const MissingInputRow<Args>& row, double x) {
    return std::isnan(x) || x == -std::numeric_limits<double>::infinity() || channel::refuses(row.input, x);
  }
  // Whether a cell is taken in as another value: above the marker, or -0; of an argument in and
  // out, one that holds no value (no_value_held).
  static bool retaken(const MissingInputRow<Args>& row, double x, bool written) {
    return x > numeric::RMISS || numeric::minus_zero(x) || (written && no_value_held(row, x));
  }

  // Bit K where row K needs a look: a cell the call reads is taken in as another value (above the
  // marker, -0) or has no value for the call (without_value).
  template <std::size_t K>
  KOLM_INLINE static std::uint64_t marked_row(const Args& a, std::int64_t first, std::int64_t n) {
    constexpr std::uint64_t bit = std::uint64_t{1} << K;
    constexpr const MissingInputRow<Args>& row = Table.rows[K];
    constexpr std::int64_t elements = Table.elements[K];
    constexpr bool written = ((Table.written >> K) & 1U) != 0;
    if constexpr (elements == 0 || (!row.rule.picked && row.rule.fixed == MissingInput::Unused)) {
      return 0;  // the host's work array; an input the call does not read
    } else {
      const MissingInput rule = row.rule(a);
      if (rule == MissingInput::Unused) return 0;
      const Span c = span(K, first, n);
      const double* x = (a.*row.cells).x;
      // (the cells of a per-stage input many: those with the sign bit, beyond the marker or not a
      // number, or 0 where 0 has no meaning, looked at one by one only where there is one)
      if constexpr (row.per_stage) {
        const bool any = row.zero_out_of_range() ? any_not_positive(x + c.from, c.to - c.from)
                                               : numeric::any_at_or_beyond_marker_or_signed(x + c.from, c.to - c.from);
        if (!any) return 0;
      }
      for (std::size_t i = c.from; i < c.to; ++i)
        if (retaken(row, x[i], written) || without_value(a, K, rule, i, x[i])) return bit;
      return 0;
    }
  }

  // Whether the codes of the call refuse row K's input or give it no default. (A cell out of range
  // by its sign, or not a number, is found by the scan's marks of every row; one of 0 where 0 has
  // no meaning, by those of a row whose rule may refuse it.)
  template <std::size_t K>
  KOLM_INLINE static bool refuses(const Args& a) {
    constexpr const MissingInputRow<Args>& row = Table.rows[K];
    if constexpr (!row.rule.picked) {
      return true;  // looked at: Refused or Missing whatever the codes
    } else {
      constexpr auto rule = row.rule.by_codes;
      const MissingInput r = rule(a);
      return r == MissingInput::Refused || r == MissingInput::Missing;
    }
  }

  // The marked rows, in the table's order: cells taken in as host_real takes them (above the
  // marker the marker, -0 +0), those without a value for the call (without_value) NaN, or the
  // marker where the rule is Default, and the history lines of the inputs without a default and
  // out of range.
  void take_marked(const Args& a, std::uint64_t marked, std::string_view title, std::int64_t first, std::int64_t n) {
    // A cell as the call takes it in (a cell that is not a number stays as it is).
    const auto taken_in = [](double x) { return std::isnan(x) ? x : numeric::host_real(x); };
    for (std::uint64_t look = marked; look != 0; look &= look - 1) {
      const std::size_t k = static_cast<std::size_t>(std::countr_zero(look));
      const MissingInputRow<Args>& row = Table.rows[k];
      const MissingInput rule = row.rule(a);
      double* x = (a.*row.cells).x;
      const Span c = span(k, first, n);
      const bool written = ((Table.written >> k) & 1U) != 0;
      bool without = false;      // a cell without a value
      bool retaken_any = false;  // a cell taken in as another value
      for (std::size_t i = c.from; i < c.to; ++i) {
        retaken_any = retaken_any || retaken(row, x[i], written);
        without = without || without_value(a, k, rule, i, x[i]);
      }
      // A cell without a value of an input the call completes or reads through a code is the
      // marker, which the routine completes or codes as it does a missing one; of any other input,
      // the NaN of no value.
      const bool completed = rule == MissingInput::Default;
      const double none_taken = completed ? numeric::RMISS : numeric::no_value_nan();
      const bool nan = without && !completed;
      // An argument in and out comes back as the call took it.
      if (written && retaken_any)
        for (std::size_t i = c.from; i < c.to; ++i) x[i] = taken_in(x[i]);
      if (without || (retaken_any && !written)) {
        if (!copy_) {
          copy_.emplace(a);
          storage_.reserve(N);
          args_ = &*copy_;
        }
        // The copy of the input: the cells the call reads as it takes them in, the NaN of no value
        // where they have none for it; the cells of stages before those it reads, which it does not
        // read, the same. (Moved, never copied: its cells stay.)
        std::vector<double>& copy = storage_.emplace_back(c.to, numeric::no_value_nan());
        for (std::size_t i = c.from; i < c.to; ++i)
          copy[i] = without_value(a, k, rule, i, x[i])
                        ? none_taken
                        : (written && no_value_held(row, x[i]) ? numeric::RMISS : taken_in(x[i]));
        ((*copy_).*row.cells).x = copy.data();
        not_a_number_ = not_a_number_ || nan;
        if (written) copied_.push_back(k);
      }
      if (without && rule != MissingInput::Refused) say_without_value(a, row, rule, k, c, first, title);
      // (a cell of an argument in and out that holds no value comes back as the marker, refused or
      // not read: it repeats no value of the host's; one the call does not read is named by a line
      // of its own, once, where no line of the argument stands)
      if (written) {
        bool unread_refused = false;
        for (std::size_t i = c.from; i < c.to; ++i)
          if (no_value_held(row, x[i])) {
            unread_refused = unread_refused || !without_value(a, k, rule, i, x[i]);
            x[i] = numeric::RMISS;
          }
        if (unread_refused && !without) say_missing(title, row, 0, 0, " OUT OF RANGE", *a.ENGCTL);
      }
    }
  }

  // The lines of row k's cells without a value (those of span c): any other input's one line,
  // missing or out of range as its first cell without a value is; a per-stage input's one line for
  // each run of consecutive stages whose cells are all missing or all out of range (" STAGE     2,
  // QRV MISSING", " STAGES     1 TO     5, QRV OUT OF RANGE"), so that each line names every stage
  // whose results it explains, and only those.
  [[gnu::cold]] static void say_without_value(const Args& a, const MissingInputRow<Args>& row, MissingInput rule,
                                              std::size_t k, Span c, std::int64_t first, std::string_view title) {
    const double* x = (a.*row.cells).x;
    std::int64_t from = 0, to = -1;  // the run of stages open, none where to < from
    bool run_missing = false;
    const auto say_run = [&] {
      if (to >= from) say_missing(title, row, from, to, run_missing ? " MISSING" : " OUT OF RANGE", *a.ENGCTL);
      to = from - 1;
    };
    for (std::size_t i = c.from; i < c.to; ++i) {
      if (!without_value(a, k, rule, i, x[i])) {
        say_run();
        continue;
      }
      const bool missing = x[i] >= numeric::RMISS;
      if (!row.per_stage) {
        say_missing(title, row, 0, 0, missing ? " MISSING" : " OUT OF RANGE", *a.ENGCTL);
        return;
      }
      const std::int64_t stage = first + static_cast<std::int64_t>(i - c.from);
      if (to >= from && (missing != run_missing || stage != to + 1)) say_run();
      if (to < from) {
        from = stage;
        run_missing = missing;
      }
      to = stage;
    }
    say_run();
  }

  // The copied arguments in and out, back into the caller's cells: every cell as the call left it
  // in the copy, a refused one as the call completed it where it completes a missing one, so that a
  // refused cell comes back exactly as the missing one does (a cell left without a value, its NaN,
  // is made missing with its derivatives by the entry's end screen).
  [[gnu::noinline, gnu::cold]] void hand_back_copied() const {
    for (const std::size_t k : copied_) {
      const MissingInputRow<Args>& row = Table.rows[k];
      double* caller = (caller_->*row.cells).x;
      const double* worked = ((*copy_).*row.cells).x;
      const auto cells = static_cast<std::size_t>(Table.elements[k]);
      for (std::size_t i = 0; i < cells; ++i) caller[i] = worked[i];
    }
  }

  // One line of an input without a value: of the call (stage 0), of one stage (from = to) or of
  // the stages from .. to.
  static void say_missing(std::string_view title, const MissingInputRow<Args>& row, std::int64_t from, std::int64_t to,
                          std::string_view condition, const channel::ENGCTL& ctl) {
    HistoryMessage m;
    m.line().text(title).text(":");
    if (from > 0 && to > from) m.text(" STAGES").integer(from, 6).text(" TO").integer(to, 6).text(",");
    else if (from > 0) m.text(" STAGE").integer(from, 6).text(",");
    m.text(" ").text(row.name).text(condition);
    m.send(diag_handle(ctl));
  }

  const Args* args_;
  const Args* caller_;
  bool not_a_number_ = false;
  std::optional<Args> copy_;  // made only where an input is missing or above the marker
  std::vector<std::vector<double>> storage_;
  std::vector<std::size_t> copied_;  // the rows of arguments in and out worked on in the copy
};

}  // namespace kolm::trays

// The real inputs (in, and in and out) of an entry's argument table, in its order, as a
// std::array<RealInputCells, n>: KOLM_REAL_INPUTS(TRAYRT) of KOLM_TRAYRT_ARGS.
#define KOLM_REAL_INPUTS(ENTRY) \
  std::to_array<::kolm::trays::RealInputCells>({KOLM_##ENTRY##_ARGS(KOLM_REAL_INPUT_CELLS_##ENTRY)})
#define KOLM_REAL_INPUT_CELLS_TRAYRT(sep, pos, name, kind, elements, dir, ...) \
  KOLM_REAL_INPUT_##kind##_##dir(TRAYRT, name, elements)
#define KOLM_REAL_INPUT_CELLS_TRAYSZ(sep, pos, name, kind, elements, dir, ...) \
  KOLM_REAL_INPUT_##kind##_##dir(TRAYSZ, name, elements)
#define KOLM_REAL_INPUT_ROW(ENTRY, name, elements, written)                    \
  ::kolm::trays::RealInputCells{#name, KOLM_TABLE_ELEMENTS(elements), written, \
                                KOLM_NULL_OVERRIDDEN(KOLM_##ENTRY##_NULL_##name)},
#define KOLM_REAL_INPUT_R_in(ENTRY, name, elements) KOLM_REAL_INPUT_ROW(ENTRY, name, elements, false)
#define KOLM_REAL_INPUT_R_io(ENTRY, name, elements) KOLM_REAL_INPUT_ROW(ENTRY, name, elements, true)
#define KOLM_REAL_INPUT_R_out(ENTRY, name, elements)
#define KOLM_REAL_INPUT_I_in(ENTRY, name, elements)
#define KOLM_REAL_INPUT_I_out(ENTRY, name, elements)
#define KOLM_REAL_INPUT_I_io(ENTRY, name, elements)
#define KOLM_REAL_INPUT_I_none(ENTRY, name, elements)
#define KOLM_REAL_INPUT_C_io(ENTRY, name, elements)
#define KOLM_REAL_INPUT_W_none(ENTRY, name, elements)
