// Stichlmair packed-bed model: the packing as particles of diameter dp = 6 (1 - e) / a with the
// dry friction factor f0 = max(C1/Re + C2/sqrt(Re) + C3, 1), and an irrigated bed whose liquid
// holdup grows with the pressure drop. E is the dimensionless pressure drop dP / (H rhoL g).
//
// stichlmair_flooding and stichlmair_drop_holdup, the routines the segment kernels and the
// packed-section driver call, are declared with the other segment routines; here are the two
// residuals they iterate on. Every
// routine is a template over the real type R; the area, void fraction, constants, particle
// diameter and g carry no derivative.
#pragma once

#include <cstdint>

#include "numeric/real.h"
#include "packing/segment_routines.h"

namespace kolm::packing {

// Code of the flooding when neither start converges; of the drop when its iteration ends at a
// bound, runs out of steps or meets a value that is not a number; of the drop when it converged with
// the holdup limited to half the void fraction.
inline constexpr std::int64_t kStichlmairFloodNotConverged = 4;
inline constexpr std::int64_t kStichlmairDropAtBound = 5;
inline constexpr std::int64_t kStichlmairHoldupLimited = -1;

// The two residuals of the flooding condition at the trial point (e, ug): reads the volumetric
// flows, densities and vapour viscosity of the stream and the area, void fraction and Stichlmair
// constants of the packing; dp is the particle diameter, g the gravity acceleration.
template <class R>
void STFLRES(const SegmentStream<R>& stream, const PackingData& packing, double dp, double g, const R& e, const R& ug,
             R& res1, R& res2);

// The residual of the irrigated pressure-drop relation at e and its derivative along e; flag 1
// when the holdup was limited to half the void fraction.
template <class R>
void STDPRES(double voidf, const R& c, const R& e0, const R& hl0, const R& e, R& res, R& dres, std::int64_t& flag);

#define KOLM_STICHLMAIR_DECLARE(R)                                                                                   \
  extern template void STFLRES<R>(const SegmentStream<R>&, const PackingData&, double, double, const R&, const R&, \
                                  R&, R&);                                                                           \
  extern template void STDPRES<R>(double, const R&, const R&, const R&, const R&, R&, R&, std::int64_t&);
KOLM_STICHLMAIR_DECLARE(double)
KOLM_STICHLMAIR_DECLARE(numeric::Dual)
#undef KOLM_STICHLMAIR_DECLARE

}  // namespace kolm::packing
