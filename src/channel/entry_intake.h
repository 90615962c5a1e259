// The intake of an exported entry: every real and integer input the entry reads passes through it
// at the entry's boundary, before any engine code reads it, by its row of the class table
// (channel/entry_classes.h). A value the input's class refuses is the input missing: the marker
// (1e35, 99999999 for an integer), which the routine then takes as it takes a missing input (its
// default, the branch or class the marker picks, else no value, from which nothing is formed), and
// one line names the input once per call (" KOLM_CSBFLD: FP OUT OF RANGE", written for the refusal
// unit when the entry has formed its results: write, or at the end of the call). Refused are:
//
//   every class    not a number, -inf;
//   magnitude      below 0 (-1e-300 among them; -0 is +0 and is not below 0), 0 where its row
//                  says 0 has no meaning either, and from its row's bound up (below the marker);
//   count          below 0;
//   code           a value that selects nothing, where its row says what selects something;
//   signed, and the cells the entry only writes or does not read: nothing else;
//   by word        a record's word by the word's own row (word): the line names the record;
//   and, of an input the entry hands back (in and out, at every entry: InputRow::handed_back_plain),
//   a finite value beyond 1e30 in magnitude that is not missing (5e32, -1e35, -1e36).
//
// An input cell in and out that is refused comes back exactly as the missing one does: the entry
// takes the marker into its copy of the cell (values) and hands the copy back. The common call,
// every input a number its class takes, costs one comparison per cell and writes nothing.
//
//   channel::Intake<"KOLM_CSBFLD"> in;
//   const double ts = in.real<"ts", numeric::Missing::formed>(*ts_cell);
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "channel/entry_classes.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "platform/refused_inputs.h"

namespace kolm::channel {

// A name given as a template argument: an entry's, or an argument's.
template <std::size_t N>
struct EntryName {
  char text[N];
  consteval EntryName(const char (&s)[N]) {  // NOLINT: a literal converts
    std::copy_n(s, N, text);
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// Whether the class of `row` refuses the real x that a host hands in (x as handed: 1e35 or more,
// +inf included, is missing and not refused), the rule of an input handed back aside (refuses).
// In line, as the refuses below: an intake's row is known when it compiles, and its class's tests
// fold to the one or two comparisons of that class.
KOLM_INLINE constexpr bool refuses_by_class(const InputRow& row, double x) {
  if (!row.input()) return false;
  switch (row.input_class) {
    case InputClass::magnitude:
      return (row.zero_refused ? !(x > 0.0) : !(x >= 0.0)) || (x >= row.below && x < numeric::RMISS);
    case InputClass::count:
      return !(x >= 0.0);
    case InputClass::code:
      if (x != x || x == -std::numeric_limits<double>::infinity()) return true;
      return row.selects != nullptr && x < numeric::RMISS && !row.selects(x);
    case InputClass::signed_value:
      return x != x || x == -std::numeric_limits<double>::infinity();
    case InputClass::by_word:
      return false;
  }
  return false;
}

// Whether `row` refuses the real x that a host hands in: by its class (refuses_by_class), or as an
// input handed back beyond 1e30 in magnitude (InputRow::handed_back_plain()).
KOLM_INLINE constexpr bool refuses(const InputRow& row, double x) {
  if (refuses_by_class(row, x)) return true;
  if (!row.handed_back_plain()) return false;
  // (a value its class takes is a number above -inf: beyond 1e30 below the marker, or below -1e30)
  return x > 1e30 ? x < numeric::RMISS : x < -1e30;
}

// refuses(row, x) for a plain number x from +0 to below the marker, or the marker: of such values a
// class refuses only 0 where 0 has no meaning, one at or above a magnitude's bound, and one a
// code's rule selects nothing by, and of an input handed back one above 1e30.
constexpr bool refuses_plain(const InputRow& row, double x) {
  if (!row.input()) return false;
  if (row.handed_back_plain() && x > 1e30 && x < numeric::RMISS) return true;
  if (row.input_class == InputClass::magnitude)
    return (row.zero_refused && x == 0.0) || (x >= row.below && x < numeric::RMISS);
  if (row.input_class == InputClass::code && row.selects != nullptr) return x < numeric::RMISS && !row.selects(x);
  return false;
}

// x as a cell the call takes without a line of its own (one it does not read, or one another
// routine of the call names): the missing marker where the class of `row` refuses it.
constexpr double refused_as_missing(const InputRow& row, double x) { return refuses(row, x) ? numeric::RMISS : x; }

// Whether the class of `row` refuses the integer n (99999999 is missing and not refused).
KOLM_INLINE constexpr bool refuses(const InputRow& row, std::int64_t n) {
  if (!row.input() || n == numeric::IMISS) return false;
  switch (row.input_class) {
    case InputClass::magnitude:
      return (row.zero_refused ? n <= 0 : n < 0) || static_cast<double>(n) >= row.below;
    case InputClass::count:
      return n < 0;
    case InputClass::code:
      return row.selects != nullptr && !row.selects(static_cast<double>(n));
    case InputClass::signed_value:
    case InputClass::by_word:
      return false;
  }
  return false;
}

// The numbers from `from` to below `below` that the class of a row takes as they stand, none of
// them missing (below the marker) and none refused, where the class alone says so (`known`; a
// code's rule of what it selects does not): a magnitude or count from +0 (from the least number
// above 0 where 0 is refused) to below its bound, a signed value or a code without a rule from the
// lowest finite number; of an input handed back, none beyond 1e30 in magnitude.
struct PlainRange {
  bool known = false;
  double from = 0.0, below = 0.0;
};
constexpr PlainRange plain_range(const InputRow& row) {
  // (the least number above 1e30: of an input handed back, the numbers up to 1e30 stand)
  constexpr double kAbovePlain = std::bit_cast<double>(std::bit_cast<std::uint64_t>(1e30) + 1);
  const double top = row.handed_back_plain() ? kAbovePlain : numeric::RMISS;
  switch (row.input_class) {
    case InputClass::magnitude:
      return {true, row.zero_refused ? std::numeric_limits<double>::denorm_min() : 0.0,
              row.below < top ? row.below : top};
    case InputClass::count:
      return {true, 0.0, top};
    case InputClass::code:
      if (row.selects != nullptr) return {};
      [[fallthrough]];
    case InputClass::signed_value:
      return {true, row.handed_back_plain() ? -1e30 : std::numeric_limits<double>::lowest(), top};
    case InputClass::by_word:
      return {};
  }
  return {};
}

template <EntryName Entry>
class Intake {
 public:
  Intake() noexcept : lines_(Entry.text) {}
  Intake(const Intake&) = delete;
  Intake& operator=(const Intake&) = delete;

  // The row of the entry's argument `Arg` (an argument without one does not compile).
  template <EntryName Arg>
  static constexpr const InputRow& row() {
    return entry_row(Entry.view(), Arg.view());
  }

  // The host's cell x of the real input `Arg`: the marker where its class refuses it (its line
  // noted), else x as it stands.
  template <EntryName Arg>
  double value(double x) noexcept {
    constexpr const InputRow& r = row<Arg>();
    static_assert(r.input(), "the intake takes inputs");
    bool refused;
    if constexpr (r.handed_back_plain()) {
      // (a number its class takes as it stands, none beyond 1e30: two comparisons)
      constexpr PlainRange plain = plain_range(r);
      if constexpr (plain.known) {
        if (x >= plain.from && x < plain.below) [[likely]] return x;
      }
      refused = refuses(r, x);
    } else {
      refused = refuses_by_class(r, x);
    }
    if (!refused) [[likely]] return x;
    note(line_name<Arg>());
    return numeric::RMISS;
  }
  // The same cell taken in as numeric::take_in<M> takes it (a refused one as the marker). A number
  // its class takes as it stands (plain_range) is x + 0.0 by both rules, and so is the marker
  // itself where the routine sees it (Missing::kept) and the range reaches it: two comparisons.
  template <EntryName Arg, numeric::Missing M = numeric::Missing::kept>
  double real(double x) noexcept {
    constexpr PlainRange plain = plain_range(row<Arg>());
    if constexpr (plain.known && M == numeric::Missing::kept && plain.below == numeric::RMISS) {
      if (x >= plain.from && x <= numeric::RMISS) [[likely]] return x + 0.0;
    } else if constexpr (plain.known) {
      if (x >= plain.from && x < plain.below) [[likely]] return x + 0.0;
    }
    return numeric::take_in<M>(value<Arg>(x));
  }
  // The host's cell of the real input `Arg` taken into `copy` as value<Arg> takes it, and `cell`
  // pointed at the copy: a routine that reads the input through the pointer reads what the intake
  // took.
  template <EntryName Arg>
  void cell(const double*& cell, double& copy) noexcept {
    copy = value<Arg>(*cell);
    cell = &copy;
  }
  // cell<Arg> for each of the inputs Args in order, their copies copies[first], copies[first + 1], ...
  template <EntryName... Args, std::size_t N>
  void cells(std::array<double, N>& copies, std::size_t first, std::same_as<const double*> auto&... cell) noexcept {
    static_assert(sizeof...(Args) == sizeof...(cell), "one cell an input");
    std::size_t k = first;
    (this->template cell<Args>(cell, copies[k++]), ...);
  }
  // Cells [0, n) of the host's array of the input `Arg` into `out`, each refused cell the marker.
  template <EntryName Arg>
  void values(const double* host, double* out, std::size_t n) noexcept {
    for (std::size_t k = 0; k < n; ++k) out[k] = value<Arg>(host[k]);
  }
  // Cells [0, N) of the host's array of the input `Arg`, taken in as numeric::take_in<M> takes
  // them (a refused cell as the marker); where the call's codes say it reads the first n only (the
  // passes of its tray), those, the others not read (the marker in their place).
  template <EntryName Arg, std::size_t N, numeric::Missing M = numeric::Missing::kept>
  std::array<double, N> array(const double* host, std::size_t n = N) noexcept {
    std::array<double, N> v;
    n = n < N ? n : N;
    values<Arg>(host, v.data(), n);
    for (std::size_t k = n; k < N; ++k) v[k] = numeric::RMISS;
    return numeric::take_in<N, M>(v.data());
  }
  // Cells [0, N) of the host's array of the input in and out `Arg` as the entry works on them
  // (numeric::HostCells): taken in, a refused cell as the marker, and handed back when the entry
  // ends, so that a refused cell comes back exactly as a missing one does.
  // Where the call's codes say it works on the first n cells only (the passes of its tray), those:
  // the others are the host's, neither taken in nor handed back.
  template <EntryName Arg, std::size_t N, numeric::Missing M = numeric::Missing::kept,
            numeric::Quantity Q = numeric::Quantity::any>
  numeric::HostCells<N, M, Q> in_out(double* host, std::size_t n = N) noexcept {
    static_assert(row<Arg>().flow == Flow::io, "a cell in and out");
    std::array<double, N> given;
    n = n < N ? n : N;
    values<Arg>(host, given.data(), n);
    return numeric::HostCells<N, M, Q>(host, given.data(), n);
  }
  // The host's integer n of the input `Arg`: 99999999 where its class refuses it, else n.
  template <EntryName Arg>
  std::int64_t integer(std::int64_t n) noexcept {
    constexpr const InputRow& r = row<Arg>();
    static_assert(r.input(), "the intake takes inputs");
    if (!refuses(r, n)) [[likely]] return n;
    note(line_name<Arg>());
    return numeric::IMISS;
  }

  // Word x of the host's record `Arg` (an input by word), by the word's own row `w` of its record's
  // class table: the marker where that row refuses it (the record's line noted), else x.
  template <EntryName Arg>
  double word(const InputRow& w, double x) noexcept {
    static_assert(row<Arg>().input_class == InputClass::by_word, "a word of a record");
    if (!refuses(w, x)) [[likely]] return x;
    note(line_name<Arg>());
    return numeric::RMISS;
  }
  // The same for an integer word: 99999999 where its row refuses it.
  template <EntryName Arg>
  std::int64_t word(const InputRow& w, std::int64_t n) noexcept {
    static_assert(row<Arg>().input_class == InputClass::by_word, "a word of a record");
    if (!refuses(w, n)) [[likely]] return n;
    note(line_name<Arg>());
    return numeric::IMISS;
  }
  // Whether the class of any of the inputs Args refuses its value x, where each value is a plain
  // number from +0 to below the marker, or the marker (numeric::taken_as_given has found them so;
  // refuses_plain). For an entry that takes such inputs as they stand with no comparison but these.
  template <EntryName... Args, class... X>
  static bool refuses_any_plain(X... x) noexcept {
    static_assert(sizeof...(Args) == sizeof...(X), "one value an input");
    // (the least of the values whose class refuses 0, none of them below it: one comparison)
    double least = std::numeric_limits<double>::infinity();
    bool code = false;
    const auto add = [&]<EntryName Arg>(double v) {
      constexpr const InputRow& r = row<Arg>();
      if constexpr (r.input() && r.input_class == InputClass::magnitude && r.zero_refused &&
                    r.below == std::numeric_limits<double>::infinity() && !r.handed_back_plain()) {
        least = v < least ? v : least;
      } else {
        code = code | refuses_plain(r, v);
      }
    };
    (add.template operator()<Args>(static_cast<double>(x)), ...);
    return least == 0.0 || code;
  }

  // Whether the call refused an input.
  bool any() const noexcept { return lines_.any(); }
  // Writes the line of each input refused since the last write, but that of `named`, an input a
  // line of the entry's own names.
  void write(std::string_view named = {}) noexcept { lines_.write(named); }

 private:
  // Notes the input `name` refused: out of the common call's way.
  [[gnu::cold, gnu::noinline]] void note(std::string_view name) noexcept { lines_.note(name); }

  // The name a line gives the argument: its row's, else the argument's in capitals.
  template <EntryName Arg>
  static std::string_view line_name() noexcept {
    constexpr const InputRow& r = row<Arg>();
    if constexpr (!r.name.empty()) {
      return r.name;
    } else {
      static constexpr auto kUpper = [] {
        std::array<char, sizeof(Arg.text)> s{};
        for (std::size_t k = 0; k + 1 < sizeof(Arg.text); ++k) {
          const char c = Arg.text[k];
          s[k] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        return s;
      }();
      return {kUpper.data(), sizeof(Arg.text) - 1};
    }
  }

  platform::RefusedInputs lines_;
};

}  // namespace kolm::channel
