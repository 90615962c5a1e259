// Working pieces shared by the default layout and the layout services: the counts taken from areas
// and the fixed-point iteration of the downcomer angles.
#pragma once

#include <cmath>
#include <cstdint>

#include "numeric/real.h"

namespace kolm::detailed_tray::layout {

inline constexpr double kPi = 3.141592653589793;

// A count from an area times a density: the nearest integer (halves away from zero), at least 1.
inline std::int64_t count_of(double x) {
  const std::int64_t n = numeric::to_nint(x);
  return n < 1 ? 1 : n;
}
// The same, and none (IMISS) from a product without a value (formed from a missing input).
inline std::int64_t count_or_none(double x) { return std::isnan(x) ? numeric::IMISS : count_of(x); }


// A width raised to its lower and then cut to its upper bound; one without a value stays without
// (a bound of a missing width is formed from it), and so does one bounded by a bound without a
// value (the bound's operand second).
template <class R>
R bounded(const R& w, const R& low, const R& up) {
  return std::isnan(numeric::value(w)) ? w : R(numeric::kmin(numeric::kmax(w, low), up));
}

// The angle t with t = sin t cos t + c (a segment area equation), by fixed-point iteration from
// start: the mean of the last two iterates once they differ by at most tol, or the fallback
// after 2501 evaluations. The iterates carry the derivatives of c step by step: with c the only
// active quantity, every iterate's derivative is a multiple of c's, formed by the chain rule of
// each step (d t' = cos 2t d t + d c); the mean takes the mean of the last two, the fallback none.
// An area without a value (formed from a missing input) has no angle: no value, never the fallback.
template <class R>
R segment_angle(const R& c, double start, double fallback, double tol) {
  const double cv = numeric::value(c);
  if (std::isnan(cv)) return c;
  double t = start;
  double s = 0.0;  // d t / d c of the current iterate
  for (int step = 0; step < 2501; ++step) {
    const double sn = std::sin(t), cs = std::cos(t);
    const double t1 = sn * cs + cv;
    const double s1 = (cs * cs - sn * sn) * s + 1.0;
    if (std::fabs(t1 - t) <= tol) {
      if constexpr (numeric::is_dual<R>) {
        R mean = ((s + s1) / 2.0) * c;
        mean.v = (t + t1) / 2.0;
        return mean;
      } else {
        return (t + t1) / 2.0;
      }
    }
    t = t1;
    s = s1;
  }
  return R(fallback);
}

// The segment-area function t - sin t cos t (segment area over the radius squared).
template <class R>
R segment_angle_area(const R& t) {
  return t - numeric::sin(t) * numeric::cos(t);
}

}  // namespace kolm::detailed_tray::layout
