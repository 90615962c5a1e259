// The last step of the detailed tray model's section entries: one rule for every real result a
// host reads. A result whose value is not finite (an overflow at absurd inputs: a pressure drop
// divided by an efficiency of 1e-310, a liquid volumetric flow at a density of 1e-310), or whose
// derivative is not finite (a slope that overflows although the value does not: a ratio at a
// vapour flow of 1e-160), is missing, RMISS, with zero derivatives.
//
// The screen walks the cells the entry wrote, by its argument table: a per-stage argument over
// the stages of the section, any other over its elements. The tray's output words reach the
// results already screened (the tray point leaves none of them infinite or not a number); the
// exchange array, which holds only such words and the marker, is not walked again.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "detailed_tray/tod_tray_work.h"
#include "numeric/real.h"
#include "trays/tray_entry_args.h"

namespace kolm::detailed_tray {

// The cells an entry wrote into one result argument: elements first .. last (0-based).
struct TodResultCells {
  std::int64_t first = 0, last = -1;
};

// The cells of an argument of `elements` elements as the argument table writes them ("N": one per
// column stage, of which the entry wrote stages s1 to s2 when `stages` is set; "0": an array
// addressed through positions, not walked).
constexpr TodResultCells tod_result_cells(std::string_view elements, std::int64_t s1, std::int64_t s2, bool stages) {
  if (elements == "N") return stages && s1 >= 1 ? TodResultCells{s1 - 1, s2 - 1} : TodResultCells{};
  std::int64_t n = 0;
  for (const char c : elements) n = 10 * n + (c - '0');
  return {0, n - 1};
}

// The rule over cells of one result argument.
template <class R>
void screen_result(const trays::RealCells<R>& c, TodResultCells cells) {
  if (c.x == nullptr || cells.last < cells.first) return;
  double* x = c.x + cells.first;
  const std::size_t n = static_cast<std::size_t>(cells.last - cells.first + 1);
  if constexpr (numeric::is_dual<R>) {
    if (c.g != nullptr) {
      const int rows = trays::RealCells<R>::directions();
      const std::size_t p = static_cast<std::size_t>(rows);
      const double* g = c.g + cells.first * c.ldg;
      // The columns of an array whose leading dimension is the direction count follow one
      // another: one pass over the values and one over the columns finds nothing in the common
      // case.
      if (!any_not_finite(x, n) && c.ldg == rows && !any_not_finite(g, n * p)) return;
      for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t e = cells.first + static_cast<std::int64_t>(i);
        if (std::isfinite(x[i]) && !any_not_finite(c.g + e * c.ldg, p)) continue;
        c.set_constant(e, numeric::RMISS, rows);
      }
      return;
    }
  }
  if (!any_not_finite(x, n)) return;
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(x[i])) x[i] = numeric::RMISS;
}

}  // namespace kolm::detailed_tray

// The screen of one argument of an entry's table in the entry's driver (arguments record `a`):
// a real result or in-and-out argument, by KOLM_<ENTRY>_SCREEN_R_out (which the driver defines);
// nothing for any other kind.
#define KOLM_TOD_SCREEN_R_out(ENTRY, name, elements) KOLM_##ENTRY##_SCREEN_R_out(name, elements)
#define KOLM_TOD_SCREEN_R_io(ENTRY, name, elements) KOLM_##ENTRY##_SCREEN_R_out(name, elements)
#define KOLM_TOD_SCREEN_R_in(ENTRY, name, elements)
#define KOLM_TOD_SCREEN_I_in(ENTRY, name, elements)
#define KOLM_TOD_SCREEN_I_out(ENTRY, name, elements)
#define KOLM_TOD_SCREEN_I_io(ENTRY, name, elements)
#define KOLM_TOD_SCREEN_C_io(ENTRY, name, elements)
#define KOLM_TOD_SCREEN_W_none(ENTRY, name, elements)
