// LOADGRID: points along a capped straight line y = min(a - b x, c a) for abscissas from lo to
// hi, spaced in one even run or in two even runs that meet at mid.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace kolm::numeric {

// Fills count points x[k], y[k]:
// - lo, mid and hi all equal: both arrays RMISS;
// - mid within 1e-4 (hi - lo) of either end: one even run from lo to hi;
// - otherwise (count + 1) / 2 points from lo to mid inclusive, then the rest from one step above
//   mid to hi.
// y = min(a - b x, c a) at every x. Nothing is written for a count of 0 or less.
template <class R>
void LOADGRID(const R& lo, const R& mid, const R& hi, const R& a, const R& b, double c, std::int64_t count, R* x,
              R* y);

extern template void LOADGRID<double>(const double&, const double&, const double&, const double&, const double&,
                                      double, std::int64_t, double*, double*);
extern template void LOADGRID<Dual>(const Dual&, const Dual&, const Dual&, const Dual&, const Dual&, double,
                                    std::int64_t, Dual*, Dual*);

}  // namespace kolm::numeric
