// RCZEROIN: a zero finder by reverse communication that combines secant steps, quadratic
// interpolation through three points, a rational step for strongly curved functions, bracketing
// with fractional steps towards the bracket, a one-time jump when the iteration creeps towards a
// root from one side, and tests for flat functions, repeated points and minima without a root.
//
// The caller sets the first six fields of a ZeroFinderState, sets the status to 1, evaluates f at
// a first x and calls RCZEROIN; while the returned status is positive it evaluates f at the
// returned x and calls again with that status. Status 0: |f - Target| is within the tolerance at
// the returned x. Endings:
//   -1  XLow and XHigh leave no room (nothing else is done)
//   -2  the status count exceeded the limit (with a negative limit every ending, and -8 below a
//       limit of -8); also a function value that is not a number, x := the best point seen
//   -3  the step went below the lower bound while x was already there
//   -4  the step went above the upper bound while x was already there
//   -5  a minimum of |f - Target| without a root
//   -6  f was handed in at the x of the previous or the older point
//   -7  the residual does not change between points and no sign change is known
//   -8  the next step is not larger than eps |x|
// The slope estimate is reset to 0 with -2, -5, -6 and -7.
//
// The whole search lives in the caller's record: searches may be interleaved or nested. Written
// once over the real type R; the Dual form carries derivatives through the iterations.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace kolm::numeric {

// Machine precision of the finder: 2^-46.
inline constexpr double kZeroFinderEps = 1.4210854715202004e-14;

template <class R>
struct ZeroFinderState {
  // Set by the caller before the first call.
  R XLow = 0.0;       // one bound of x (the smaller of the two is the lower bound)
  R XHigh = 0.0;      // the other bound
  R MaxStep = 0.0;    // first step when no slope is known; |MaxStep| limits each step (no limit up to eps)
  R Target = 0.0;     // the value f must reach; the residual is f - Target
  R Tolerance = 0.0;  // convergence when |f - Target| <= max(|Tolerance|, eps)
  R Slope = 0.0;      // estimate of df/dx, updated by the finder; unusable at or below eps or from 1e30
  // Kept by the finder.
  R FPrev = 0.0, XPrev = 0.0;        // residual and x of the previous point; FPrev = 0: none
  R FOld = 0.0, XOld = 0.0;          // the point before that; FOld = 0: none
  R FBracket = 0.0, XBracket = 0.0;  // residual of opposite sign to a later one; FBracket = 0: none
  R FBest = 0.0, XBest = 0.0;        // the smallest residual magnitude since the last restart
  std::int64_t creeping = 0;         // steps that failed to bring the residual to 0.8 of the best one
  std::int64_t jumped = 0;           // 1 once the jump towards the bracket was made
  std::int64_t curvature = 0;        // 1 once slopes of opposite sign were seen, 2 after a step to an extremum
};

// One step of the search: x and f in, the next x and the status out. limit: the largest status
// value allowed.
template <class R>
void RCZEROIN(std::int64_t& status, R& x, const R& f, ZeroFinderState<R>& state, std::int64_t limit);

extern template void RCZEROIN<double>(std::int64_t&, double&, const double&, ZeroFinderState<double>&,
                                      std::int64_t);
extern template void RCZEROIN<Dual>(std::int64_t&, Dual&, const Dual&, ZeroFinderState<Dual>&, std::int64_t);

}  // namespace kolm::numeric
