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
//   Unread   no correlation forms a result from it (a value handed to the host's routine only, a
//            range check that only writes a message): handed on as it is;
//   Unused   the call reads none of its cells (a value for the host's routine, where the call
//            calls none): left alone;
//   Checked  the driver refuses the stage or the call that has it missing, with its own history
//            line (" TRAY SIZING: NO STAGE SIZED, FOAM OUT OF RANGE"), before anything is formed
//            from it: handed on as it is. The check takes every missing value alike, so the
//            cells of a per-stage input of this rule are not screened (a stage's flow of -0, which
//            the check takes as usable, the rating takes as +0 where it scales the flow, as the
//            sizing hands it to the host's routine; the sizing routines read it as +0);
//   Refused  the same, but routines before the check form results from it (the rating's tray
//            dimension defaults from the diameter, "... NOT RATED, DIAM OUT OF RANGE");
//   Missing  it has no default: every result formed from it is missing, and one history line per
//            call names it (" TRAY RATING: FOAM MISSING", " TRAY SIZING: STAGE     2, QRV MISSING"
//            for a per-stage input, at the first stage of the section that misses it).
//
// A row may say that the input has no value below 0 (a factor on the flows, a hole area, an
// efficiency: what is formed from a negative one is no quantity of a tray, a negative backup or
// head). Where the rule is Refused or Missing, such a value is taken as one that is missing, and
// the line of a Missing input says so (" TRAY RATING: FOAM OUT OF RANGE").
//
// Where a Refused or Missing input is missing, the call works on a copy of its arguments in which
// that input's missing cells are a quiet NaN: exactly what is formed from it comes out not a
// number, and the entry's end screen (trays/finite_results.h) makes it missing with zero
// derivatives; a refusal's check finds the NaN as it found the marker. A correlation whose rule
// compares such an input with a bound, or takes a class of it, gives no value where it is not a
// number. An input of the caller's that only lies above 1e35 or holds -0 is copied too, with the
// marker or +0 in those cells. The common call, nothing missing, above the marker or -0, reads each
// input it screens once (the per-stage ones only where the call reads them) and copies nothing.
//
// Values handed to a host's routine are never NaN: where one is, the routine receives the marker.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "trays/finite_results.h"
#include "trays/tray_entry_args.h"
#include "trays/tray_messages.h"

namespace kolm::trays {

enum class MissingInput { Default, Unread, Unused, Checked, Refused, Missing };

// A row's last member where the input has no value below 0.
inline constexpr bool kNonnegative = true;

// An input's rule: one that holds whatever the call's codes, or one the codes pick (a function of
// the arguments). Which of the two it is, is known when compiling without comparing functions.
template <class Args>
struct MissingInputRule {
  constexpr MissingInputRule(MissingInput r) : fixed(r) {}                                  // NOLINT
  constexpr MissingInputRule(MissingInput (*f)(const Args&)) : by_codes(f), picked(true) {}  // NOLINT
  MissingInput operator()(const Args& a) const { return picked ? by_codes(a) : fixed; }
  // Whether a call may refuse the input or have no default for it.
  constexpr bool may_refuse() const {
    return picked || fixed == MissingInput::Refused || fixed == MissingInput::Missing;
  }
  MissingInput fixed = MissingInput::Unread;
  MissingInput (*by_codes)(const Args&) = nullptr;
  bool picked = false;
};

// One real input of an entry's table: its name, its cells in the arguments record, whether it has
// one element per column stage, and its rule.
template <class Args>
struct MissingInputRow {
  using Cells = decltype(Args::TSPACE);
  std::string_view name;
  Cells Args::*cells;
  bool per_stage;
  MissingInputRule<Args> rule;
  bool nonnegative = false;  // a value below 0 is out of range
};

// A real input (in, or in and out) as its entry's argument table gives it: its name, its elements
// (table_elements: one per column stage, a count, or 0 for a work array handed to the host's
// routine, whose cells are the host's to read), whether the call writes it back, and whether its
// pointer may be null (an argument the call does not use).
struct RealInputCells {
  std::string_view name;
  std::int64_t elements;
  bool written;
  bool may_be_null;
};

// An entry's table, checked against the real inputs of its argument table (KOLM_REAL_INPUTS) when
// compiling: the same names in the same order, per-stage where the argument table says so. It
// knows the rows a call looks at, those whose rule may be Refused or Missing (bit k: row k): a
// row whose rule is Default, Unread or Checked whatever the codes is only screened for cells above
// the marker.
template <class Args, std::size_t N>
struct MissingInputTable {
  static_assert(N <= 64);
  using Arguments = Args;
  std::array<MissingInputRow<Args>, N> rows;
  std::array<std::int64_t, N> elements{};
  std::uint64_t looked_at = 0;
  std::uint64_t written = 0;  // rows of arguments in and out

  template <std::size_t M>
  consteval MissingInputTable(const std::array<MissingInputRow<Args>, N>& r, const std::array<RealInputCells, M>& inputs)
      : rows(r) {
    static_assert(M == N, "one row per real input of the argument table");
    for (std::size_t k = 0; k < N; ++k) {
      // (a row that does not match its argument makes the table no constant: no compilation)
      if (rows[k].name != inputs[k].name || rows[k].per_stage != (inputs[k].elements == kStageElements))
        throw "a row of the missing-input table does not match its argument";
      // (a pointer that may be null is never read: the input is unused)
      if (inputs[k].may_be_null && inputs[k].elements != 0 &&
          (rows[k].rule.picked || rows[k].rule.fixed != MissingInput::Unused))
        throw "an argument that may be null is read";
      elements[k] = inputs[k].elements;
      if (rows[k].rule.may_refuse()) looked_at |= std::uint64_t{1} << k;
      if (inputs[k].written) written |= std::uint64_t{1} << k;
    }
  }
};

// A value handed to the host's routine: the missing marker where the call formed it from a missing
// input (a NaN), else the value.
inline double host_value(double x) { return std::isnan(x) ? numeric::RMISS : x; }

// The arguments a call works on: the caller's or a copy. Where an input the table refuses or gives
// no default is missing, the copy holds NaN in its missing cells; where an input cell lies above
// the marker (+inf included) or is -0, the value host_real takes it as: in the caller's own cells
// for an argument in and out, in the copy for one the call only reads. Writes the history lines of
// the Missing inputs. Table: the entry's MissingInputTable (a constant); title: " TRAY RATING",
// " TRAY SIZING"; the stages first .. last are those the call reads, none where `stages` is false.
template <const auto& Table>
class CallInputs {
  using Args = typename std::remove_cvref_t<decltype(Table)>::Arguments;
  static constexpr std::size_t N = Table.rows.size();

 public:
  // (Taken into the entry's driver: the pass over the rows is its common path.)
  KOLM_INLINE CallInputs(const Args& a, std::string_view title, std::int64_t first, std::int64_t last, bool stages)
      : args_(&a) {
    const std::int64_t n = stages && last >= first ? last - first + 1 : 0;
    // The common call: one pass over the cells finds none beyond the marker, below 0 (-0
    // included) or not a number, and none missing that the call refuses or has no default for;
    // the cells are read in place. Else the rows are looked at one by one, out of line.
    Scan scan;
    [&]<std::size_t... K>(std::index_sequence<K...>) KOLM_INLINE_LAMBDA {
      (scan_row<K>(a, first, n, scan), ...);
    }(std::make_index_sequence<N>{});
    finite_ = (scan.marks() >> 63) == 0;
    if (!finite_ || scan.refused) [[unlikely]]
      look_at_rows(a, title, first, n);
  }
  CallInputs(const CallInputs&) = delete;
  CallInputs& operator=(const CallInputs&) = delete;

  // The arguments the call works on.
  const Args& args() const { return *args_; }
  // Whether an input the call refuses or has no default for was missing: NaN cells are worked on.
  bool any() const { return not_a_number_; }
  // Whether every cell of the inputs the call screens that it reads is a number within the marker
  // in magnitude (finite), told by the pass that looks for numbers below 0 too: a call handed one
  // is taken as one that may not be finite. The host's work arrays and the stages' inputs their
  // check refuses missing are not looked at.
  bool all_finite() const { return finite_; }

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
  // has a cell at or beyond the marker (or not a number) and the codes refuse it or give it no
  // default.
  struct Scan {
    numeric::SignedOrBeyondMarkerMarks beyond;
    bool refused = false;
    std::uint64_t marks() const { return beyond.marks(); }
  };

  // The count cells at x into the scan's marks and, for a row looked at, into `at` (the sign bit
  // set where a cell lies at or beyond the marker, or is not a number; where Signed, also where it
  // has the sign bit): the bits of |x| order as |x| does, those of a NaN above an infinity's, and
  // taking them from the number just below the marker's borrows into the sign bit only when they
  // are larger.
  template <bool Looked, bool Signed = false>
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
      }
    }
  }

  // Row K's cells the call reads into the scan (the rows marked_row screens, the same cells).
  template <std::size_t K>
  KOLM_INLINE static void scan_row(const Args& a, std::int64_t first, std::int64_t n, Scan& scan) {
    constexpr const MissingInputRow<Args>& row = Table.rows[K];
    constexpr bool looked = ((Table.looked_at >> K) & 1U) != 0;
    constexpr std::int64_t elements = Table.elements[K];
    constexpr bool fixed = !row.rule.picked;
    std::uint64_t at = 0;
    if constexpr (elements == 0 || (fixed && row.rule.fixed == MissingInput::Unused) ||
                  (row.per_stage && fixed && row.rule.fixed == MissingInput::Checked)) {
      // The host's work array; an input the call does not read; a stage's input its check refuses
      // missing (the check takes every missing value alike; a flow of -0, which it takes as
      // usable, is taken as +0 where it is read).
      return;
    } else if constexpr (!row.per_stage) {
      scan_cells<looked, row.nonnegative>((a.*row.cells).x, static_cast<std::size_t>(elements), scan, at);
      if constexpr (looked) {
        if ((at >> 63) != 0 && refuses<K>(a)) scan.refused = true;
      }
    } else {
      // (the codes asked first: the cells are many)
      MissingInput rule = row.rule.fixed;
      if constexpr (!fixed) {
        constexpr auto by_codes = row.rule.by_codes;
        rule = by_codes(a);
        if (rule == MissingInput::Unused || rule == MissingInput::Checked) return;
      }
      // The cells of the stages read, many: a row looked at is screened for cells beyond the
      // marker or below 0 only where one is at or beyond the marker or has the sign bit, and
      // refused where one is at or beyond the marker and its codes refuse it or give it no default.
      const Span c = span(K, first, n);
      const double* x = (a.*row.cells).x + c.from;
      const std::size_t count = c.to - c.from;
      if constexpr (looked) {
        if (!numeric::any_at_or_beyond_marker_or_signed(x, count)) [[likely]]
          return;
        if ((rule == MissingInput::Refused || rule == MissingInput::Missing) && numeric::any_at_or_beyond_marker(x, count))
          scan.refused = true;
      }
      scan.beyond.add(x, count);
    }
  }

  // The rows that need a look (marked_row), then the look (take_marked).
  [[gnu::noinline, gnu::cold]] void look_at_rows(const Args& a, std::string_view title, std::int64_t first,
                                                 std::int64_t n) {
    const std::uint64_t marked = [&]<std::size_t... K>(std::index_sequence<K...>) {
      return (marked_row<K>(a, first, n) | ...);
    }(std::make_index_sequence<N>{});
    if (marked != 0) take_marked(a, marked, title, first, n);
  }

  // Bit K where row K needs a look: a cell the call reads is taken in as another value (above the
  // marker, -0), or the row is looked at, a cell is missing and the codes refuse it or give it no
  // default (a per-stage input: also a cell that is not a number). A per-stage input is screened
  // only where the call reads it and its check does not take every missing value alike.
  template <std::size_t K>
  KOLM_INLINE static std::uint64_t marked_row(const Args& a, std::int64_t first, std::int64_t n) {
    constexpr std::uint64_t bit = std::uint64_t{1} << K;
    constexpr const MissingInputRow<Args>& row = Table.rows[K];
    constexpr bool looked = ((Table.looked_at >> K) & 1U) != 0;
    constexpr std::int64_t elements = Table.elements[K];
    constexpr bool fixed = !row.rule.picked;
    if constexpr (elements == 0 || (fixed && row.rule.fixed == MissingInput::Unused) ||
                  (row.per_stage && fixed && row.rule.fixed == MissingInput::Checked)) {
      return 0;  // the host's work array; an input the call does not read; one its check refuses
    } else if constexpr (!row.per_stage) {
      // A few cells: compared one by one (a cell that is not a number is not missing).
      const double* x = (a.*row.cells).x;
      bool retaken = false, missing = false;
      for (std::int64_t i = 0; i < elements; ++i) {
        retaken = retaken || x[i] > numeric::RMISS || numeric::minus_zero(x[i]);
        missing = missing || without_value(row, x[i]);
      }
      if constexpr (looked) {
        if (missing && refuses<K>(a)) return bit;
      }
      return retaken ? bit : 0;
    } else {
      // (the codes asked first: the cells are many)
      MissingInput rule = row.rule.fixed;
      if constexpr (!fixed) {
        rule = row.rule(a);
        if (rule == MissingInput::Unused || rule == MissingInput::Checked) return 0;
      }
      const Span c = span(K, first, n);
      const double* x = (a.*row.cells).x + c.from;
      const std::size_t count = c.to - c.from;
      if constexpr (looked) {
        if ((rule == MissingInput::Refused || rule == MissingInput::Missing) &&
            (numeric::any_at_or_beyond_marker(x, count) || (row.nonnegative && any_below_zero(x, count))))
          return bit;
      }
      return numeric::any_beyond_marker_or_minus_zero(x, count) ? bit : 0;
    }
  }

  // Whether any of the n cells at x lies below 0.
  static bool any_below_zero(const double* x, std::size_t n) {
    bool below = false;
    for (std::size_t i = 0; i < n; ++i) below = below || x[i] < 0.0;
    return below;
  }

  // Whether a cell x of a row has no value: missing (at or above the marker), or below 0 where the
  // row has none there.
  static bool without_value(const MissingInputRow<Args>& row, double x) {
    return x >= numeric::RMISS || (row.nonnegative && x < 0.0);
  }

  // Whether the codes of the call refuse row K's input or give it no default.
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
  // marker the marker, -0 +0), those of an input refused or without a default NaN where they have
  // no value (without_value), and the history lines of the latter.
  void take_marked(const Args& a, std::uint64_t marked, std::string_view title, std::int64_t first, std::int64_t n) {
    // A cell as the call takes it in (a cell that is not a number stays as it is).
    const auto taken_in = [](double x) { return std::isnan(x) ? x : numeric::host_real(x); };
    for (std::uint64_t look = marked; look != 0; look &= look - 1) {
      const std::size_t k = static_cast<std::size_t>(std::countr_zero(look));
      const MissingInputRow<Args>& row = Table.rows[k];
      double* x = (a.*row.cells).x;
      const Span c = span(k, first, n);
      std::ptrdiff_t at = -1;  // the first cell without a value
      bool retaken = false;    // a cell taken in as another value
      for (std::size_t i = c.from; i < c.to; ++i) {
        retaken = retaken || x[i] > numeric::RMISS || numeric::minus_zero(x[i]);
        if (at < 0 && without_value(row, x[i])) at = static_cast<std::ptrdiff_t>(i - c.from);
      }
      const MissingInput rule = at >= 0 && ((Table.looked_at >> k) & 1U) != 0 ? row.rule(a) : MissingInput::Default;
      const bool nan = rule == MissingInput::Refused || rule == MissingInput::Missing;
      const bool written = ((Table.written >> k) & 1U) != 0;
      // An argument in and out comes back as the call took it.
      if (written && retaken)
        for (std::size_t i = c.from; i < c.to; ++i) x[i] = taken_in(x[i]);
      if (nan || (retaken && !written)) {
        if (!copy_) {
          copy_.emplace(a);
          storage_.reserve(N);
          args_ = &*copy_;
        }
        // The copy of the input: the cells the call reads as it takes them in, NaN where missing if
        // the input is refused or has no default; the cells of stages before those it reads, which
        // it does not read, NaN.
        std::vector<double>& copy = storage_.emplace_back(c.to, std::nan(""));  // moved, never copied: its cells stay
        for (std::size_t i = c.from; i < c.to; ++i)
          copy[i] = nan && without_value(row, x[i]) ? std::nan("") : taken_in(x[i]);
        ((*copy_).*row.cells).x = copy.data();
        not_a_number_ = not_a_number_ || nan;
      }
      if (rule == MissingInput::Missing) {
        const bool below_zero = x[c.from + static_cast<std::size_t>(at)] < 0.0;
        say_missing(title, row, row.per_stage ? first + at : 0, below_zero ? " OUT OF RANGE" : " MISSING", *a.ENGCTL);
      }
    }
  }

  static void say_missing(std::string_view title, const MissingInputRow<Args>& row, std::int64_t stage,
                          std::string_view condition, const channel::ENGCTL& ctl) {
    HistoryMessage m;
    m.line().text(title).text(":");
    if (stage > 0) m.text(" STAGE").integer(stage, 6).text(",");
    m.text(" ").text(row.name).text(condition);
    m.send(diag_handle(ctl));
  }

  const Args* args_;
  bool not_a_number_ = false;
  bool finite_ = true;
  std::optional<Args> copy_;  // made only where an input is missing or above the marker
  std::vector<std::vector<double>> storage_;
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
#define KOLM_REAL_INPUT_ROW(ENTRY, name, elements, written) \
  ::kolm::trays::RealInputCells{#name, KOLM_TABLE_ELEMENTS(elements), written,  \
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
