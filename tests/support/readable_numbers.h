// What a host may read in a result word.
#pragma once

#include <cmath>
#include <cstddef>

namespace kolm::testing {

// A finite number that is not made from the missing marker (none between 1e30 and the marker,
// none below -1e30), or the marker itself or above (which a host reads as missing). Correlations
// taken far outside their range by absurd inputs may still give such large numbers.
inline bool readable_number(double x) {
  return !std::isnan(x) && !std::isinf(x) && !(x > 1e30 && x < 1e35) && !(x < -1e30);
}

// Stricter, for inputs a test controls: a number of magnitude at most 1e30, or exactly one of the
// library's markers, 1e35 (missing) and 1e37 (the chart's "no flooding point found"). Arithmetic
// on the marker (2e35, 1e35 squared) fails it.
inline bool plain_number_or_marker(double x) { return (x >= -1e30 && x <= 1e30) || x == 1e35 || x == 1e37; }

// The index of the first of n words that is not a readable number; n when every word is.
inline std::size_t first_unreadable(const double* v, std::size_t n, bool (*readable)(double) = readable_number) {
  for (std::size_t q = 0; q < n; ++q)
    if (!readable(v[q])) return q;
  return n;
}

}  // namespace kolm::testing
