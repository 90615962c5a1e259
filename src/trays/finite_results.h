// Results a host can read: a value that comes out infinite or not a number (an overflow at absurd
// inputs: a pressure drop divided by an efficiency of 1e-310, a liquid volumetric flow at a
// density of 1e-310), or one whose derivative does (a slope that overflows although the value
// does not: a ratio at a vapour flow of 1e-160), is no result: it is the missing marker without
// derivative.
//
// The section entries of both tray families apply the rule once, as their last step: the screen
// walks the real results of the entry's argument table (results and arguments in and out), a
// per-stage argument over the stages the call wrote, any other over its elements. Nothing is
// screened where it is written, so that a driver's stage loop pays nothing for it; a driver that
// sums or compares values it writes takes a value that is not finite as missing itself.
//
// The values are always walked. The derivative rows, many times more words at many directions,
// may be left unwalked where the entry knows that none of them can be infinite or not a number:
// a number formed from finite numbers comes out infinite or not a number only by an operation that
// raises the overflow, invalid-operation or division-by-zero flag of the floating-point
// environment (IEEE 754), so where the call raised none (NonFiniteWatch) and every derivative it
// was handed is finite, every derivative it formed is finite. (A non-finite value the call reads
// makes a derivative beside a finite value only through such an operation: 0 times infinity,
// infinity less infinity.)
#pragma once

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/dual.h"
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

// The cells of an argument of `elements` elements as its argument table gives them ("N": one per
// column stage, of which the entry wrote stages s1 to s2 when `stages` is set; "0": an array
// addressed through positions, such as a user work array or an exchange array, not walked).
// A range that is empty (s2 below s1, either bound anywhere in the integer range) or starts below
// stage 1 names no cell: the cells are formed only from 1 <= s1 <= s2, where nothing overflows.
constexpr ResultCells result_cells(std::string_view elements, std::int64_t s1, std::int64_t s2, bool stages) {
  if (elements == "N") return stages && s1 >= 1 && s2 >= s1 ? ResultCells{s1 - 1, s2 - 1} : ResultCells{};
  std::int64_t n = 0;
  for (const char c : elements) n = 10 * n + (c - '0');
  return {0, n - 1};
}

// Whether a derivative row of the call's directions is not finite in one of the given cells of an
// argument (none without a derivative array).
template <class R>
bool any_derivative_not_finite(const RealCells<R>& c, ResultCells cells) {
  if constexpr (numeric::is_dual<R>) {
    if (c.g == nullptr || cells.last < cells.first) return false;
    const int rows = RealCells<R>::directions();
    const std::size_t p = static_cast<std::size_t>(rows), n = static_cast<std::size_t>(cells.last - cells.first + 1);
    // The columns of an array whose leading dimension is the direction count follow one another.
    if (c.ldg == rows) return numeric::any_not_finite(c.g + cells.first * c.ldg, n * p);
    for (std::int64_t e = cells.first; e <= cells.last; ++e)
      if (numeric::any_not_finite(c.g + e * c.ldg, p)) return true;
  }
  return false;
}

// The rule over the given cells of one result argument, where a word of them is not finite:
// each cell whose value, or (where `derivatives` is set) a derivative row of the call's
// directions, is not finite becomes the missing marker with zero derivatives.
template <class R>
[[gnu::noinline, gnu::cold]] void screen_cells(const RealCells<R>& c, ResultCells cells, bool derivatives) {
  for (std::int64_t e = cells.first; e <= cells.last; ++e) {
    if (std::isfinite(c.x[e]) && !(derivatives && any_derivative_not_finite(c, ResultCells{e, e}))) continue;
    c.set_constant(e, numeric::RMISS, RealCells<R>::directions());
  }
}

// The rule over the given cells of one result argument: one pass over the values and, where
// `derivatives` is set, one over the derivative rows find nothing in the common case.
template <class R>
KOLM_INLINE void screen_result(const RealCells<R>& c, ResultCells cells, bool derivatives = true) {
  if (c.x == nullptr || cells.last < cells.first) return;
  const double* x = c.x + cells.first;
  const std::size_t n = static_cast<std::size_t>(cells.last - cells.first + 1);
  // A scalar or an array of passes (a count known where the entry's table gives it) word by word.
  bool values = false;
  if (n <= 4) {
    for (std::size_t i = 0; i < n; ++i) values = values || !std::isfinite(x[i]);
  } else {
    values = numeric::any_not_finite(x, n);
  }
  if (values || (derivatives && any_derivative_not_finite(c, cells))) screen_cells(c, cells, derivatives);
}

// Watches the overflow, invalid-operation and division-by-zero flags of the floating-point
// environment from its making on: raised() tells whether an operation raised one since. The flags
// the caller had raised are cleared while it stands and raised again when it ends, beside those
// raised meanwhile, so that the caller finds every flag it would have found without the watch.
class NonFiniteWatch {
 public:
  NonFiniteWatch() : had_(std::fetestexcept(kFlags)) {
    if (had_ != 0) {
      std::fegetexceptflag(&saved_, had_);
      std::feclearexcept(had_);
    }
  }
  NonFiniteWatch(const NonFiniteWatch&) = delete;
  NonFiniteWatch& operator=(const NonFiniteWatch&) = delete;
  ~NonFiniteWatch() {
    if (had_ != 0) std::fesetexceptflag(&saved_, had_);
  }
  bool raised() const { return std::fetestexcept(kFlags) != 0; }

 private:
  static constexpr int kFlags = platform::kNonFiniteFlags;
  int had_;
  std::fexcept_t saved_{};
};

// Runs an entry's work `run` and tells whether the derivative rows of its results are to be
// walked: in a call with derivatives, where the work raised a flag NonFiniteWatch watches, or a
// derivative the call was handed is not finite (handed_not_finite(), asked before the work writes
// any argument), or the work calls host code whose results enter it (a value not finite that host
// code returns makes others so without raising a flag); never in a base call. Host code cannot
// clear nor raise the flags (platform/host_call.h).
// Returns {what run returned, whether to walk them}.
template <class R, class Run, class Handed>
auto run_watched(Run&& run, Handed&& handed_not_finite, bool host_code) {
  struct Outcome {
    decltype(run()) result;
    bool derivatives;
  };
  if constexpr (numeric::is_dual<R>) {
    const bool handed = host_code || handed_not_finite();
    const NonFiniteWatch watch;
    auto result = run();
    return Outcome{result, handed || watch.raised()};
  } else {
    return Outcome{run(), false};
  }
}

}  // namespace kolm::trays

// The screen of one argument of an entry's table in the entry's driver (arguments record `a`): a
// real result or argument in and out, by KOLM_<ENTRY>_SCREEN_R_out(name, elements), which the
// driver defines; nothing for any other kind. A driver walks its table with a row macro that
// expands to KOLM_ENTRY_SCREEN_##kind##_##dir(<ENTRY>, name, elements).
#define KOLM_ENTRY_SCREEN_R_out(ENTRY, name, elements) KOLM_##ENTRY##_SCREEN_R_out(name, elements)
#define KOLM_ENTRY_SCREEN_R_io(ENTRY, name, elements) KOLM_##ENTRY##_SCREEN_R_out(name, elements)
#define KOLM_ENTRY_SCREEN_R_in(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_I_in(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_I_out(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_I_io(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_I_none(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_C_io(ENTRY, name, elements)
#define KOLM_ENTRY_SCREEN_W_none(ENTRY, name, elements)

// A table row's term of `false KOLM_<ENTRY>_ARGS(KOLM_HANDED_NOT_FINITE)`: whether a derivative the
// call was handed is not finite, over every real argument the entry reads (in, and in and out).
// Expanded in a driver whose arguments record is `a`, with the stages the call may read first to
// last where `stages` is set.
#define KOLM_HANDED_NOT_FINITE(sep, pos, name, kind, elements, dir, ...) KOLM_HANDED_##kind##_##dir(name, elements)
#define KOLM_HANDED_R_in(name, elements) \
  || any_derivative_not_finite(a.name, result_cells(#elements, first, last, stages))
#define KOLM_HANDED_R_io(name, elements) KOLM_HANDED_R_in(name, elements)
#define KOLM_HANDED_R_out(name, elements)
#define KOLM_HANDED_I_in(name, elements)
#define KOLM_HANDED_I_out(name, elements)
#define KOLM_HANDED_I_io(name, elements)
#define KOLM_HANDED_I_none(name, elements)
#define KOLM_HANDED_C_io(name, elements)
#define KOLM_HANDED_W_none(name, elements)
