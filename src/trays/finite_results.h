// Results a host can read: a value that comes out infinite or not a number, or one whose
// derivative does, is no result. The tray entries write it as the missing marker without
// derivative.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "numeric/dual.h"
#include "numeric/real.h"

namespace kolm::trays {

// Whether the first n derivative rows d[0 .. n-1] are all finite. A row times 0 is +0 or -0
// unless it is infinite or not a number; the bits of the products are or-ed, with no branch nor
// ordered sum per row, so that the rows are taken in blocks.
inline bool finite_rows(const double* d, int n) {
  std::uint64_t bits = 0;
  for (int k = 0; k < n; ++k) bits |= std::bit_cast<std::uint64_t>(d[k] * 0.0);
  return (bits << 1) == 0;
}

// Whether x and the derivatives it carries are all finite.
template <class R>
bool finite_result(const R& x) {
  if (!std::isfinite(numeric::value(x))) return false;
  if constexpr (numeric::is_dual<R>) {
    return finite_rows(x.d, numeric::directions_of<R::capacity>());
  } else {
    return true;
  }
}

// x where it and its derivatives are finite, else the missing marker without derivative.
template <class R>
R finite_or_missing(const R& x) {
  return finite_result(x) ? x : R(numeric::RMISS);
}

}  // namespace kolm::trays
