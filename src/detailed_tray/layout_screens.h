// Which inputs the exported tray layout services can use, and whether what a worker produced is a
// layout.
//
// The services take every input in through their intakes first (layout_entries.cpp): a value its
// class refuses (a magnitude below zero, one without meaning at zero too at zero, a code that
// selects nothing, anything not a number or -inf) is already the input missing, -0 is +0, and a
// cell at or above the missing marker is the marker itself. A service whose inputs no geometry or
// correlation can then use (flows of zero where the diameter is sized, a system factor or hole
// diameter of zero, a design percent of flood above 150, a pass count outside 1 to 4, no active
// area left) returns every output missing: reals RMISS, integers IMISS. So does a call whose
// results hold a value that is not a finite number or (for the services whose every result is a
// length, area, load or fraction) one below zero; the weir lengths and widths are screened cell by
// cell, and the default layout's lengths below zero become missing one by one, as does every
// result beyond 1e30 in magnitude (a velocity at a liquid density of 1e-31). Each such call names
// what it took in one line (TakenResults).
//
// A missing input is no such input: where the layout gives it no meaning (a flow, a density, a
// diameter, a width the call starts from), the worker reads it as no value (not a number), so that
// exactly the results formed from it are missing and every other result stands; a choice made by
// comparing it is the choice the marker makes (numeric::compared).
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "detailed_tray/tray_layout_records.h"
#include "numeric/no_value.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// The line a layout service writes for the results its screens took for a cause of their own (a
// missing or refused input takes none: what is formed from it is missing by its rule, a refused one
// has its line). The services have no diagnostic object: one line per call goes out for the
// refusal unit, as a refused input's does, naming the first result taken and why
// (" QVKOLM_TOD_GEOMETRY: SideDowncomerVelocity WITHOUT A VALUE" for a value beyond 1e30 in
// magnitude, "... Clearance BELOW ZERO"), or, where no result stands, the layout
// ("... NO LAYOUT, SystemFactor 0", "... NO LAYOUT, FlowPathLength1 BELOW ZERO").
class TakenResults {
 public:
  static constexpr std::string_view kWithoutValue = " WITHOUT A VALUE";
  static constexpr std::string_view kBelowZero = " BELOW ZERO";
  // Result `name` taken for `why`; the first noted is the line's.
  void note(std::string_view name, std::string_view why) noexcept {
    if (name_.empty()) name_ = name, why_ = why;
  }
  // No layout: every result taken, for `name` and `why` (a value the service cannot lay out, or
  // the first result that is no length). It is the line's where no other no layout came first: a
  // result noted before it is taken with the rest.
  void no_layout(std::string_view name, std::string_view why = {}) noexcept {
    if (!whole_) name_ = name, why_ = why, whole_ = true;
  }
  // The call's line, where a result was taken.
  void write(std::string_view entry) const noexcept {
    if (!name_.empty()) [[unlikely]]
      write_line(entry);
  }

 private:
  [[gnu::cold, gnu::noinline]] void write_line(std::string_view entry) const noexcept;
  std::string_view name_, why_;
  bool whole_ = false;
};

// A service's inputs as it can lay them out: usable, or where not for a value it was given (a
// missing or refused one has its rule and its line), why, for its line ("SystemFactor 0").
struct Usability {
  bool usable = true;
  std::string_view why = {};
  static Usability no(std::string_view why = {}) { return {false, why}; }
};

// Whether c is no length: below zero, infinite or not a number.
inline bool no_length(double c) { return !(c >= 0.0) || c == std::numeric_limits<double>::infinity(); }

// A service whose every result is a length, area, load or fraction: out missing, the worker run
// when the inputs are usable, out missing again unless what it wrote is lengths (the first that
// is not named: no layout), each result beyond 1e30 but the marker itself taken alone
// (screen_beyond_plain, against the record handed in). With an input read as no value (formed),
// a result without a value is missing on its own.
template <class Record, class In, class Worker>
void run_screened(Record& out, const Usability& usable, bool formed, const In& in, TakenResults& taken,
                  Worker&& worker);

// A real input the service has no meaning for when missing, as its worker reads it: the marker is
// no value, the marked not-a-number the tray section entries carry (numeric/no_value.h), so that a
// correlation the services share with them forms from it what it forms there. Whether it was
// missing.
inline bool as_formed(double& c) {
  if (c != numeric::RMISS) [[likely]]
    return false;
  c = numeric::no_value_nan();
  return true;
}
// Every real cell of a record as_formed; whether any the worker reads was missing (a word no
// worker reads, an Unused one, forms nothing). The words are told apart when compiling.
template <class Record>
bool as_formed_record(Record& r) {
  constexpr auto& names = WordClasses<Record>::names;
  constexpr std::size_t n = std::size(names);
  static constexpr auto kRead = [] {
    std::array<bool, n> read{};
    for (std::size_t k = 0; k < n; ++k) read[k] = !names[k].starts_with("Unused");
    return read;
  }();
  double w[n];
  static_assert(sizeof w == sizeof r);
  std::memcpy(w, &r, sizeof w);
  bool formed = false;
  [&]<std::size_t... K>(std::index_sequence<K...>) KOLM_INLINE_LAMBDA {
    ((formed = (as_formed(w[K]) && kRead[K]) || formed), ...);
  }(std::make_index_sequence<n>{});
  std::memcpy(&r, w, sizeof w);
  return formed;
}

// Each cell without a value (formed from a missing input) the marker.
template <class Record>
void formed_cells_missing(Record& r) {
  for_each_cell(r, [](auto& c) {
    if constexpr (!std::is_integral_v<std::remove_reference_t<decltype(c)>>) {
      if (std::isnan(c)) c = numeric::RMISS;
    }
  });
}

// Whether x is a finite number beyond 1e30 in magnitude that is not the marker itself: a result no
// host can tell from one without a value.
inline bool beyond_plain(double x) { return !numeric::plain_number(x) && x != numeric::RMISS && std::isfinite(x); }

// Each real cell of `out` beyond 1e30 in magnitude but the marker itself (beyond_plain) the marker,
// noted in `taken` by its name; a cell that repeats bit for bit the same-named cell of the record
// handed in (`in`, as the intake took it) is the input, no result, and stays as it is.
template <class Out, class In>
void screen_beyond_plain(Out& out, const In& in, TakenResults& taken) {
  bool any = false;
  for_each_cell(out, [&any](const double& c) { any = any || beyond_plain(c); });
  if (!any) [[likely]]
    return;
  for_each_cell_named(out, [&](double& c, std::string_view name, std::string_view) {
    if (!beyond_plain(c)) return;
    bool repeats = false;
    for_each_cell_named(in, [&](const auto& x, std::string_view given, std::string_view) {
      if constexpr (!std::is_integral_v<std::remove_cvref_t<decltype(x)>>)
        repeats = repeats || (given == name && std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(c));
    });
    if (repeats) return;
    c = numeric::RMISS;
    taken.note(name, TakenResults::kWithoutValue);
  });
}

// Each count of an integer record beyond the integer marker (an area of a column far too wide
// times a density) the marker, noted in `taken`.
template <class Record>
void screen_counts(Record& out, TakenResults& taken) {
  for_each_cell_named(out, [&taken](std::int64_t& c, std::string_view name, std::string_view) {
    if (c <= numeric::IMISS) [[likely]]
      return;
    c = numeric::IMISS;
    taken.note(name, TakenResults::kWithoutValue);
  });
}

// The marks of words that are no length as they stand: below zero (-0 among them), beyond 1e30 in
// magnitude but the marker itself, infinite or not a number (numeric::unplain_mark, or the word's
// own sign bit).
struct UnplainOrSignedWords {
  template <class B>
  KOLM_INLINE static constexpr B mark(B b) {
    return numeric::unplain_mark(b) | b;
  }
  static constexpr bool by_upper_halves = false;
};

// Whether every real cell of a record is from +0 to 1e30 or the marker itself: one branch-free
// pass, after which the screens below find nothing to take.
template <class Record>
KOLM_INLINE bool lengths_as_they_stand(const Record& r) {
  double w[sizeof r / sizeof(double)];
  std::memcpy(w, &r, sizeof w);
  numeric::WordMarks<UnplainOrSignedWords> marks;
  marks.add(w, std::size(w));
  return !marks.any();
}

template <class Record, class In, class Worker>
void run_screened(Record& out, const Usability& usable, bool formed, const In& in, TakenResults& taken,
                  Worker&& worker) {
  mark_missing(out);
  if (!usable.usable) {
    if (!usable.why.empty()) taken.no_layout(usable.why);
    return;
  }
  worker();
  if (formed) formed_cells_missing(out);
  if (lengths_as_they_stand(out)) [[likely]]
    return;
  std::string_view unsound;
  double first = 0.0;
  for_each_cell_named(out, [&](const double& c, std::string_view name, std::string_view) {
    if (unsound.empty() && no_length(c)) unsound = name, first = c;
  });
  if (!unsound.empty()) {
    mark_missing(out);
    taken.no_layout(unsound, first < 0.0 ? TakenResults::kBelowZero : TakenResults::kWithoutValue);
    return;
  }
  screen_beyond_plain(out, in, taken);
}

// A pass count the services lay out: 1 to 4.
inline bool has_passes(std::int64_t n) { return n >= 1 && n <= 4; }

// The default layout, its inputs taken in: flows above zero (or missing) when the diameter or the
// pass count is to be sized (a diameter of 0 or less is sized, as a missing one); a hole diameter
// and system factor not zero; a design percent of flood at most 150 where given. (A vapour at or
// above the liquid density is laid out: every correlation beneath floors the density difference at
// 5 % of the liquid density.)
Usability default_layout_usable(double lmass, double vmass, const TODDEFIN_I& in_i, const TODDEFIN_R<double>& in_r);
// Whether the default layout drew a layout: a diameter above zero (a sized one of 0 or less is
// none: a least downcomer area fraction that leaves no active area can give it) and every real
// result finite (the markers are), else no layout, noted in `taken`; with the traffic read as no
// value (formed), a result without a value (the diameter sized from it among them) is missing on
// its own.
bool default_layout_sound(const TODDEFOUT_R<double>& out_r, bool formed, TakenResults& taken);

// Each length or area the default layout gives below zero (a downcomer width or clearance that
// the bounds of a column or spacing of a fraction of a millimetre leave negative) missing, noted.
void drop_negative_lengths(TODDEFOUT_R<double>& out_r, TakenResults& taken);

// The downcomer balance, its inputs taken in: in sizing mode a system factor not zero, and a target
// rule (sizing mode, the side widths given or the centre widths given: a switch at 1), whose
// absence has a line of its own. Pass counts outside 1 to 4 are the worker's own refusal.
Usability balance_usable(const TODDCBIN_I& in_i, const TODDCBIN_R<double>& in_r);

// The swept-back and picket-fence weirs, their inputs taken in: 1 to 4 passes, and a maximum weir
// load not zero for a swept-back weir.
Usability weirs_usable(const TODSWBIN_I& in_i, const TODSWBIN_R<double>& in_r);

}  // namespace kolm::detailed_tray
