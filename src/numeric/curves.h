// Piecewise-cubic curves through a short table of points, with bounded evaluation.
//
// A table has n points with strictly increasing abscissae x[0..n-1] and ordinates y[0..n-1].
// The coefficient array holds four cells per interval: interval i (between x[i] and x[i+1])
// owns coef[4i .. 4i+3] = c0, c1, c2, c3 of p(t) = c0 + c1 t + c2 t^2 + c3 t^3 on the
// normalised abscissa t = (x - x[i]) / (x[i+1] - x[i]), so c0 = y[i] and c0+c1+c2+c3 = y[i+1].
//
// Ordinates, methods, clamp limits and counts never carry derivatives; abscissae, coefficients,
// slopes and the evaluation point do (R = Dual in the derivative twins).
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace kolm::numeric {

// Fit methods.
inline constexpr std::int64_t kMonotoneHermite = 2;
inline constexpr std::int64_t kPiecewiseLinear = 3;
// Any other method code: the local-parabola cubic (4 points or more).

// Writes the coefficients of the fit: nothing for n < 2; the straight line for n = 2 or the
// linear method; the monotone Hermite cubic for method 2, and for any other method with only
// 3 points (the local-parabola cubic needs 4); the local-parabola cubic otherwise.
template <class R>
void PCFIT(std::int64_t n, const double* y, const R* x, R* coef, std::int64_t method);

// PCFIT, then, unless the fit is monotone, removes interior extrema: an interval whose cubic
// turns around its middle becomes a straight line, one that turns near an end is rebuilt with
// the turning point moved just outside the interval.
template <class R>
void PCFITFIX(std::int64_t n, const double* y, const R* x, R* coef, std::int64_t method);

// yout := the curve at xv, extended beyond the table along the end tangents, then clamped:
// above yhi it becomes yhi, then below ylo it becomes ylo (ylo wins when ylo > yhi); a value on a
// limit is kept with its derivative. With fewer than 2 points there is no curve and the result
// is the missing marker RMISS passed through the same clamp.
template <class R>
void PCEVAL(const R* x, const R* coef, const R& xv, R& yout, std::int64_t n, double ylo, double yhi);

// yout := the local-parabola fit of PCFITFIX (a method other than 2 and 3) through n >= 4 points,
// evaluated at xv as PCEVAL evaluates it, bit for bit (values and derivatives), with only the four
// coefficients of the interval that the evaluation reads formed: for a curve fitted to be read once.
template <class R>
void fitted_curve_value(std::int64_t n, const double* y, const R* x, const R& xv, R& yout, double ylo, double yhi);

// Monotone piecewise-cubic Hermite coefficients; the node slopes are formed in the last n cells
// of coef (cells 3n-4 .. 4n-5) and consumed interval by interval. Nothing is written for n < 2.
template <class R>
void PCHMONO(std::int64_t n, const double* y, const R* x, R* coef);

// Shape-preserving node slopes d for the values f (both with stride incfd) at the abscissae x;
// ierr := the number of changes of the direction of monotonicity. Nothing is written for n < 2.
template <class R>
void PCHSLOPE(std::int64_t n, const R* x, const double* f, R* d, std::int64_t incfd, std::int64_t& ierr);

// One Hermite interval (end abscissae, values and slopes) to its four coefficients. The slopes
// are read before any coefficient is written, so they may share storage with c2 and c3.
template <class R>
void PCHTOPOLY(const R& x1, const R& x2, double f1, double f2, const R& d1, const R& d2, R& c0, R& c1, R& c2, R& c3);

// sign(a) * sign(b) with -1 for negative and +1 otherwise, 0 when a or b is 0.
inline double SIGNPROD(double a, double b) {
  if (a == 0.0 || b == 0.0) return 0.0;
  return (a < 0.0 ? -1.0 : 1.0) * (b < 0.0 ? -1.0 : 1.0);
}

namespace detail {
// The extremum repair of one interval of a fit (c: its four coefficients, dy = y[i+1] - y[i]):
// a turning point within t in (0.25, 0.75) makes the interval a straight line; one within
// (0, 0.25] moves to max(-0.01, -0.25 t), one within [0.75, 1) to 1 + min(0.01, 0.25 (1 - t)),
// and the cubic is rebuilt with its turning points there, keeping c0 and the end value.
template <class R>
void remove_turning_points(R* c, double dy);
extern template void remove_turning_points<double>(double*, double);
extern template void remove_turning_points<Dual>(Dual*, double);
}  // namespace detail

#define KOLM_CURVES_DECLARE(R)                                                                                              \
  extern template void PCFIT<R>(std::int64_t, const double*, const R*, R*, std::int64_t);                                  \
  extern template void PCFITFIX<R>(std::int64_t, const double*, const R*, R*, std::int64_t);                               \
  extern template void PCEVAL<R>(const R*, const R*, const R&, R&, std::int64_t, double, double);                          \
  extern template void PCHMONO<R>(std::int64_t, const double*, const R*, R*);                                              \
  extern template void PCHSLOPE<R>(std::int64_t, const R*, const double*, R*, std::int64_t, std::int64_t&);                \
  extern template void PCHTOPOLY<R>(const R&, const R&, double, double, const R&, const R&, R&, R&, R&, R&);               \
  extern template void fitted_curve_value<R>(std::int64_t, const double*, const R*, const R&, R&, double, double);
KOLM_CURVES_DECLARE(double)
KOLM_CURVES_DECLARE(Dual)
extern template void fitted_curve_value<BasicDual<2>>(std::int64_t, const double*, const BasicDual<2>*,
                                                      const BasicDual<2>&, BasicDual<2>&, double, double);
#undef KOLM_CURVES_DECLARE

}  // namespace kolm::numeric
