// Interpolating cubic spline in slope form with not-a-knot ends, and its evaluation.
//
// A table has n points with strictly increasing abscissae x[0..n-1] and ordinates y[0..n-1];
// the spline is held as its node slopes s[0..n-1]. Between two nodes it is the Hermite cubic of
// the end values and slopes; beyond the table it continues as the straight line with the end
// slope. Abscissae, ordinates, slopes and the evaluation point carry derivatives (R = Dual in
// the derivative twins); counts and search modes never do.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace kolm::numeric {

// Node slopes of the spline through the n points. Four points or more: the not-a-knot spline
// (the third derivative continuous at the second and the last-but-one node), solved by
// elimination without pivoting. Three points: the parabola through them (the not-a-knot
// conditions at the one interior node coincide). Two points: the straight line. One point: slope
// 0. No point: nothing is written.
template <class R>
void CSPLSET2(std::int64_t n, const R* x, const R* y, R* s);

// The spline at xq from slopes already set up; RMISS for n < 1. The interval is the first one
// whose right end is not below xq: with a negative search mode found by bisection, otherwise by
// a scan upward from the first interval (the same interval either way).
template <class R>
R CSPLEVAL(std::int64_t mode, std::int64_t n, const R* x, const R* y, const R* s, const R& xq);

// CSPLSET2, then the spline at xq.
template <class R>
R CSPLSET(std::int64_t n, const R* x, const R* y, R* s, const R& xq);

#define KOLM_CUBIC_SPLINE_DECLARE(R)                                                              \
  extern template void CSPLSET2<R>(std::int64_t, const R*, const R*, R*);                          \
  extern template R CSPLEVAL<R>(std::int64_t, std::int64_t, const R*, const R*, const R*, const R&); \
  extern template R CSPLSET<R>(std::int64_t, const R*, const R*, R*, const R&);
KOLM_CUBIC_SPLINE_DECLARE(double)
KOLM_CUBIC_SPLINE_DECLARE(Dual)
#undef KOLM_CUBIC_SPLINE_DECLARE

}  // namespace kolm::numeric
