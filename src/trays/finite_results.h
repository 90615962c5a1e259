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
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/dual.h"
#include "numeric/real.h"
#include "trays/tray_entry_args.h"

namespace kolm::trays {

// Whether x and the derivatives it carries are all finite.
template <class R>
bool finite_result(const R& x) {
  if (!std::isfinite(numeric::value(x))) return false;
  if constexpr (numeric::is_dual<R>) {
    return !numeric::any_not_finite(x.d, static_cast<std::size_t>(numeric::directions_of<R::capacity>()));
  } else {
    return true;
  }
}

// x where it and its derivatives are finite, else the missing marker without derivative.
template <class R>
R finite_or_missing(const R& x) {
  return finite_result(x) ? x : R(numeric::RMISS);
}

// The cells an entry wrote into one result argument: elements first .. last (0-based).
struct ResultCells {
  std::int64_t first = 0, last = -1;
};

// The cells of an argument of `elements` elements as its argument table gives them ("N": one per
// column stage, of which the entry wrote stages s1 to s2 when `stages` is set; "0": an array
// addressed through positions, such as a user work array or an exchange array, not walked).
constexpr ResultCells result_cells(std::string_view elements, std::int64_t s1, std::int64_t s2, bool stages) {
  if (elements == "N") return stages && s1 >= 1 ? ResultCells{s1 - 1, s2 - 1} : ResultCells{};
  std::int64_t n = 0;
  for (const char c : elements) n = 10 * n + (c - '0');
  return {0, n - 1};
}

// The rule over the given cells of one result argument: each whose value, or a derivative row
// of the call's directions, is not finite becomes the missing marker with zero derivatives.
template <class R>
void screen_result(const RealCells<R>& c, ResultCells cells) {
  if (c.x == nullptr || cells.last < cells.first) return;
  double* x = c.x + cells.first;
  const std::size_t n = static_cast<std::size_t>(cells.last - cells.first + 1);
  if constexpr (numeric::is_dual<R>) {
    if (c.g != nullptr) {
      const int rows = RealCells<R>::directions();
      const std::size_t p = static_cast<std::size_t>(rows);
      const double* g = c.g + cells.first * c.ldg;
      // The columns of an array whose leading dimension is the direction count follow one
      // another: one pass over the values and one over the columns finds nothing in the common
      // case.
      if (!numeric::any_not_finite(x, n) && c.ldg == rows && !numeric::any_not_finite(g, n * p)) return;
      for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t e = cells.first + static_cast<std::int64_t>(i);
        if (std::isfinite(x[i]) && !numeric::any_not_finite(c.g + e * c.ldg, p)) continue;
        c.set_constant(e, numeric::RMISS, rows);
      }
      return;
    }
  }
  if (!numeric::any_not_finite(x, n)) return;
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(x[i])) x[i] = numeric::RMISS;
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
