// What the tray section entries (QVKOLM_TRAYRT, QVKOLM_TRAYSZ and their derivative entries) make of
// a real input that is missing: 1e35 or more, +inf included. One table per entry says, for every
// real input of its argument table, which of five rules holds:
//
//   Default  a routine that reads it completes it (the tray-dimension defaults, the cap spacing of
//            a quarter of the cap diameter, the valve methods' valve density and deck thickness,
//            a valve lift of 0, the balanced off-centre position): it is handed on as it is;
//   Unread   no correlation forms a result from it (a value handed to the host's routine only, a
//            range check that only writes a message): handed on as it is;
//   Checked  the driver refuses the stage or the call that has it missing, with its own history
//            line (" TRAY SIZING: NO STAGE SIZED, FOAM OUT OF RANGE"), before anything is formed
//            from it: handed on as it is;
//   Refused  the same, but routines before the check form results from it (the rating's tray
//            dimension defaults from the diameter, "... NOT RATED, DIAM OUT OF RANGE");
//   Missing  it has no default: every result formed from it is missing, and one history line per
//            call names it (" TRAY RATING: FOAM MISSING", " TRAY SIZING: STAGE     2, QRV MISSING"
//            for a per-stage input, at the first stage of the section that misses it).
//
// Where a Refused or Missing input is missing, the call works on a copy of its arguments in which
// that input's missing cells are a quiet NaN: exactly what is formed from it comes out not a
// number, and the entry's end screen (trays/finite_results.h) makes it missing with zero
// derivatives; a refusal's check finds the NaN as it found the marker. A correlation whose rule
// compares such an input with a bound, or takes a class of it, gives no value where it is not a
// number. The common call, nothing missing, reads each such input once and copies nothing.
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
#include "trays/tray_entry_args.h"
#include "trays/tray_messages.h"

namespace kolm::trays {

enum class MissingInput { Default, Unread, Checked, Refused, Missing };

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

// One real input of an entry's table: its name, its cells in the arguments record, its elements
// (1, or one per column stage), and its rule.
template <class Args>
struct MissingInputRow {
  using Cells = decltype(Args::TSPACE);
  std::string_view name;
  Cells Args::*cells;
  bool per_stage;
  MissingInputRule<Args> rule;
};

// An entry's table with the rows a call looks at: those whose rule may be Refused or Missing (bit k:
// row k), read off the rules when compiling. A row whose rule is Default, Unread or Checked whatever
// the codes is never looked at.
template <class Args, std::size_t N>
struct MissingInputTable {
  static_assert(N <= 64);
  using Arguments = Args;
  std::array<MissingInputRow<Args>, N> rows;
  std::uint64_t looked_at = 0;

  constexpr explicit MissingInputTable(const std::array<MissingInputRow<Args>, N>& r) : rows(r) {
    for (std::size_t k = 0; k < N; ++k)
      if (rows[k].rule.may_refuse()) looked_at |= std::uint64_t{1} << k;
  }
};

// Whether an entry's table lists every real input (in, and in and out) of its argument table, in
// the same order: names from KOLM_REAL_INPUT_NAMES.
template <class Args, std::size_t N, std::size_t M>
constexpr bool lists_every_real_input(const MissingInputTable<Args, N>& table,
                                      const std::array<std::string_view, M>& names) {
  if (N != M) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (table.rows[i].name != names[i]) return false;
  return true;
}

// A value handed to the host's routine: the missing marker where the call formed it from a missing
// input (a NaN), else the value.
inline double host_value(double x) { return std::isnan(x) ? numeric::RMISS : x; }

// Whether any of the n cells at x is missing (1e35 or more): one vectorised pass finds any cell
// at or beyond the marker in magnitude, or not a number, before the cells are looked at one by one.
inline std::ptrdiff_t first_missing(const double* x, std::size_t n) {
  if (!numeric::any_at_or_beyond_marker(x, n)) return -1;
  for (std::size_t i = 0; i < n; ++i)
    if (x[i] >= numeric::RMISS) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

// The arguments a call works on: the caller's, or, where an input the table refuses or gives no
// default is missing, a copy in which its missing cells are NaN. Writes the history lines of the
// Missing inputs. Table: the entry's MissingInputTable (a constant); title: " TRAY RATING",
// " TRAY SIZING"; the stages first .. last are those the call reads, none where `stages` is false.
template <const auto& Table>
class CallInputs {
  using Args = typename std::remove_cvref_t<decltype(Table)>::Arguments;
  static constexpr std::size_t N = Table.rows.size();

 public:
  CallInputs(const Args& a, std::string_view title, std::int64_t first, std::int64_t last, bool stages)
      : args_(&a) {
    const std::int64_t n = stages && last >= first ? last - first + 1 : 0;
    // The common call: no input the call refuses or has no default for is missing, each row's
    // cells read in place.
    if (![&]<std::size_t... K>(std::index_sequence<K...>) {
          return (refused_or_missing<K>(a, first, n) || ...);
        }(std::make_index_sequence<N>{}))
      return;
    copy_missing(a, title, first, last, n);
  }
  CallInputs(const CallInputs&) = delete;
  CallInputs& operator=(const CallInputs&) = delete;

  // The arguments the call works on.
  const Args& args() const { return *args_; }
  // Whether an input was missing: the copy is worked on.
  bool any() const { return copy_.has_value(); }

 private:
  // The copy of the arguments with the missing cells of the inputs refused or without a default NaN,
  // and the history lines of the latter. n: the count of stages first .. last the call reads.
  [[gnu::noinline]] void copy_missing(const Args& a, std::string_view title, std::int64_t first, std::int64_t last,
                                      std::int64_t n) {
    // The rows looked at, in the table's order: a cell missing first, then the row's rule.
    for (std::uint64_t look = Table.looked_at; look != 0; look &= look - 1) {
      const MissingInputRow<Args>& row = Table.rows[static_cast<std::size_t>(std::countr_zero(look))];
      const double* x = (a.*row.cells).x;
      const std::ptrdiff_t at = row.per_stage ? (n > 0 ? first_missing(x + first - 1, static_cast<std::size_t>(n)) : -1)
                                              : (x[0] >= numeric::RMISS ? 0 : -1);
      if (at < 0) continue;
      const MissingInput rule = row.rule(a);
      if (rule != MissingInput::Refused && rule != MissingInput::Missing) continue;
      if (!copy_) {
        copy_.emplace(a);
        storage_.reserve(N);
        args_ = &*copy_;
      }
      // The copy of the input: the cells the call reads (stages first .. last of a per-stage
      // input) as given, NaN where missing; the cells before them, which it does not read, NaN.
      const std::size_t cells = row.per_stage ? static_cast<std::size_t>(last) : 1;
      const std::size_t from = row.per_stage ? static_cast<std::size_t>(first - 1) : 0;
      std::vector<double>& c = storage_.emplace_back(cells, std::nan(""));  // moved, never copied: its cells stay
      for (std::size_t i = from; i < cells; ++i)
        if (x[i] < numeric::RMISS) c[i] = x[i];
      ((*copy_).*row.cells).x = c.data();
      if (rule == MissingInput::Missing) say_missing(title, row, row.per_stage ? first + at : 0, *a.ENGCTL);
    }
  }

  // Whether a cell of row K that the call reads is missing and the row's rule refuses it or has no
  // default for it (never where the row is not looked at).
  template <std::size_t K>
  KOLM_INLINE static bool refused_or_missing(const Args& a, std::int64_t first, std::int64_t n) {
    if constexpr (((Table.looked_at >> K) & 1U) == 0) {
      return false;
    } else {
      constexpr const MissingInputRow<Args>& row = Table.rows[K];
      const double* x = (a.*row.cells).x;
      if constexpr (row.per_stage) {
        if (n == 0 || first_missing(x + first - 1, static_cast<std::size_t>(n)) < 0) return false;
      } else {
        if (!(x[0] >= numeric::RMISS)) return false;
      }
      if constexpr (!row.rule.picked) {
        return true;  // looked at: Refused or Missing whatever the codes
      } else {
        constexpr auto rule = row.rule.by_codes;
        const MissingInput r = rule(a);
        return r == MissingInput::Refused || r == MissingInput::Missing;
      }
    }
  }

  static void say_missing(std::string_view title, const MissingInputRow<Args>& row, std::int64_t stage,
                          const channel::ENGCTL& ctl) {
    HistoryMessage m;
    m.line().text(title).text(":");
    if (stage > 0) m.text(" STAGE").integer(stage, 6).text(",");
    m.text(" ").text(row.name).text(" MISSING");
    m.send(diag_handle(ctl));
  }

  const Args* args_;
  std::optional<Args> copy_;  // made only where an input is missing
  std::vector<std::vector<double>> storage_;
};

}  // namespace kolm::trays

// The names of the real inputs (in, and in and out) of an entry's argument table, in its order,
// as a std::array<std::string_view, n>: KOLM_REAL_INPUT_NAMES(KOLM_TRAYRT_ARGS).
#define KOLM_REAL_INPUT_NAME(sep, pos, name, kind, elements, dir, ...) KOLM_REAL_INPUT_##kind##_##dir(name)
#define KOLM_REAL_INPUT_R_in(name) std::string_view{#name},
#define KOLM_REAL_INPUT_R_io(name) std::string_view{#name},
#define KOLM_REAL_INPUT_R_out(name)
#define KOLM_REAL_INPUT_I_in(name)
#define KOLM_REAL_INPUT_I_out(name)
#define KOLM_REAL_INPUT_I_io(name)
#define KOLM_REAL_INPUT_I_none(name)
#define KOLM_REAL_INPUT_C_io(name)
#define KOLM_REAL_INPUT_W_none(name)
#define KOLM_REAL_INPUT_NAMES(ARGS) std::to_array<std::string_view>({ARGS(KOLM_REAL_INPUT_NAME)})
