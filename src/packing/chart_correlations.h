// Chart correlations of random packings and grids: the Norton generalized pressure-drop chart,
// the IMTP family, the cascade mini-ring chart, the Glitsch Grid and Goodloe packing.
//
// The routines the segment kernels call (norton_drop, imtp_segment, cmr_chart, grid_segment,
// goodloe_segment) are declared with the other segment routines; here are the curve evaluations
// they use. Every
// routine is a template over the real type R; chart tables, indices and curve parameters carry
// no derivative.
#pragma once

#include <cstdint>

#include "numeric/real.h"
#include "packing/segment_routines.h"

namespace kolm::packing {

// The six Norton curves (capacity ordinates at 0.05, 0.1, 0.25, 0.5, 1.0, 1.5 in H2O/ft) at the
// flow parameter fp; flag 0 inside [0.01, 8], -1 below and -2 above (tangents at the bound).
template <class R>
void NORCURVE(const R& fp, R* y, std::int64_t& flag);

// IMTP capacity factor at flooding cf (ft/s) by curve index s (1 to 11, 11 taken as 6) at the
// flow parameter fp, surface tension sigma (dyn/cm) and liquid viscosity mu (cP). code: -5/-6
// viscosity below 0.04 / above 1.1 cP, else -3/-4 surface tension below 5 / above 73 dyn/cm,
// else -1/-2 flow parameter below 0.01 / above the curve's limit, else 0. At a flow parameter of 0
// or below (code -1 as below the range), missing or not a number, the curve has no value: cf is
// missing. An index outside 1 to 11 sets the code to 0 and leaves cf as it was.
template <class R>
void IMTPHETP(std::int64_t s, const R& fp, const R& sigma, const R& mu, R& cf, std::int64_t& code);

// The 16 coefficients of the cascade mini-ring curve family: T0 of k = 0..3, then T1, T2, T3.
extern const double kCascadeMiniRingTable[16];

// One cascade mini-ring curve: the capacity parameter y at the flow parameter fp on the curve of
// pressure-drop parameter h (0.2 to 20; 100 h Pa/m). flag is written only outside [0.02, 4]:
// -1 below, -2 above (tangents at the bound).
template <class R>
void CMRCURVE(const double* table, const R& fp, double h, R& y, std::int64_t& flag);

#define KOLM_CHART_DECLARE(R)                                                                                        \
  extern template void NORCURVE<R>(const R&, R*, std::int64_t&);                                                    \
  extern template void IMTPHETP<R>(std::int64_t, const R&, const R&, const R&, R&, std::int64_t&);                  \
  extern template void CMRCURVE<R>(const double*, const R&, double, R&, std::int64_t&);
KOLM_CHART_DECLARE(double)
KOLM_CHART_DECLARE(numeric::Dual)
#undef KOLM_CHART_DECLARE

}  // namespace kolm::packing
