// What a host may read in a result word: a finite number not made from the missing marker (none
// above 1e30 or below -1e30), or one of the library's own markers exactly: 1e35 (missing) or 1e37
// (the chart's "no flooding point found").
#pragma once

#include <cmath>
#include <cstddef>

namespace kolm::testing {

inline bool readable_number(double x) {
  return (x >= -1e30 && x <= 1e30) || x == 1e35 || x == 1e37;
}

// The index of the first of n words that is not a readable number; n when every word is.
inline std::size_t first_unreadable(const double* v, std::size_t n) {
  for (std::size_t q = 0; q < n; ++q)
    if (!readable_number(v[q])) return q;
  return n;
}

}  // namespace kolm::testing
