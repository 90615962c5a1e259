// Working pieces shared by the default layout and the layout services: the missing tests, the
// counts taken from areas and the fixed-point iteration of the downcomer angles.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace kolm::detailed_tray::layout {

inline constexpr double kPi = 3.141592653589793;

inline bool missing(std::int64_t i) { return i >= numeric::IMISS; }
template <class R>
bool missing(const R& x) {
  return numeric::value(x) >= numeric::RMISS;
}

// A count from an area times a density: the nearest integer (halves away from zero), at least 1.
inline std::int64_t count_of(double x) {
  const std::int64_t n = numeric::to_nint(x);
  return n < 1 ? 1 : n;
}

// The angle t with t = next(t), by fixed-point iteration from start: the mean of the last two
// iterates once they differ by at most tol, or the fallback after 2501 evaluations. The mean
// carries the mean of their derivatives; the fallback carries none.
template <class R, class Next>
R settle(Next&& next, double start, double fallback, double tol) {
  R t = start;
  for (int step = 0; step < 2501; ++step) {
    const R t1 = next(t);
    if (numeric::abs(numeric::value(t1) - numeric::value(t)) <= tol) return (t + t1) / 2.0;
    t = t1;
  }
  return R(fallback);
}

// The segment-area function t - sin t cos t (segment area over the radius squared).
template <class R>
R segment_angle_area(const R& t) {
  return t - numeric::sin(t) * numeric::cos(t);
}

}  // namespace kolm::detailed_tray::layout
