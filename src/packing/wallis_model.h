// The Wallis-type packing model: a flooding line linear in the square roots of the vapour and
// liquid capacity factors, a pressure drop that grows exponentially with a tangent of the
// fraction of flooding. wallis_segment, the model for one packed segment, is declared with the
// segment routines (segment_routines.h); its pieces are declared here for the tests.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace kolm::packing {

inline constexpr int kWallisConstants = 9;

// Completes the nine Wallis constants in place: each missing one becomes its estimate from the
// hydraulic diameter 4 VOIDF / AREA (constants 1 to 3, when AREA and VOIDF are both given) or its
// fixed value. Returns a mask of the replaced constants (bit k-1 for constant k).
unsigned wallis_complete_constants(double* WALLIS, double AREA, double VOIDF);

// The exponent of the pressure drop at the liquid-loaded fraction of flooding g:
// min(tan(theta) C4, 100) with theta = min(C5 g'^C6 + C7, 1.570796), g' = min(g, 0.01 g + 0.99).
template <class R>
R wallis_exponent(const R& g, const double* WALLIS);

}  // namespace kolm::packing
