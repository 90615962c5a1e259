// Lower (weeping and dumping) limit of a tray at one liquid flow, and the bubble-cap entrainment
// fit of the operating diagram.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// Fractional entrainment of a bubble-cap tray at flood fraction x and flow parameter z; val
// receives the fit value (0 at x = 0).
template <class R>
void TODFITCAP(const R& x, R& val, const R& z);

// The tray as the lower-limit point reads it (SI units).
template <class R>
struct LimitPointTray {
  R rhol = 0.0;
  R rhov = 0.0;
  R weir_height = 0.0;
  R weir_length = 0.0;
  R active_area = 0.0;
  R net_area = 0.0;
  R spacing = 0.0;         // upper end of the clear-liquid height search
  // Sieve trays.
  R hole_diameter = 0.0;
  R hole_percent = 0.0;    // hole area, percent of the active area
  // Valve trays.
  std::int64_t valve_code = 0;
  std::int64_t valves = 0;
  R leg_height = 0.0;
  R deck_thickness = 0.0;
};

// Bracket of the lower-limit search at point k of the sweep (counted from 1; 0 for the operating
// point) on the ray whose vapour flow at the liquid flow is vray; found[j] holds the lower-limit
// vapour flow of point j + 1. k = 0: [1e-4, 100 vray]; k = 1: [1e-4, 4 vray]; k = 2: 0.5 and 2
// times found[0]; beyond, with a = found[k-3], b = found[k-2] (the two points before): [2 (b - a),
// 2 (a + b)], the lower end 1e-6 where 2 (b - a) is not above 0.
template <class R>
struct Bracket {
  R lo = 0.0;
  R hi = 0.0;
};
template <class R>
Bracket<R> lower_limit_bracket(std::int64_t k, const R& vray, const R* found);

// Lower-limit vapour flow (kg/s) of a tray at liquid flow `liquid` on the ray of flow parameter
// fp, at point k of the sweep (see lower_limit_bracket). code: the effective tray type (1 caps: 0; 2 sieve: Colwell, directly when colwell is 1,
// otherwise by its velocity-form residual; 3, 4, 5 Ballast, Flexitray, float valve: the weep
// point solved from the valve objectives). Any other code gives RMISS, and so does Colwell's
// weep point where it has no value (see lower_limit_has_value). A word of the tray that its weep
// point is formed from, without value (not a number), gives a limit without value, and so do a
// valve deck without a number of valves (IMISS) and a search bracket without value.
template <class R>
R TODLIMPT(std::int64_t code, std::int64_t k, const R& liquid, const R& fp, const R* found, const LimitPointTray<R>& tray,
           std::int64_t colwell, channel::ENGCTL& ctl);

// Whether the lower limit of TODLIMPT (code, colwell as there) has a value at the densities
// (kg/m3), whatever the liquid flow: all but Colwell's weep point (code 2, colwell 1) of a vapour
// denser than its liquid, whose vapour velocity has no root there.
bool lower_limit_has_value(std::int64_t code, std::int64_t colwell, double rhol, double rhov);

#define KOLM_LIMIT_POINT_DECLARE(R)                                                                          \
  extern template void TODFITCAP<R>(const R&, R&, const R&);                                                \
  extern template Bracket<R> lower_limit_bracket<R>(std::int64_t, const R&, const R*);                      \
  extern template R TODLIMPT<R>(std::int64_t, std::int64_t, const R&, const R&, const R*, const LimitPointTray<R>&, \
                                std::int64_t, channel::ENGCTL&);
KOLM_LIMIT_POINT_DECLARE(double)
KOLM_LIMIT_POINT_DECLARE(numeric::Dual)
#undef KOLM_LIMIT_POINT_DECLARE

}  // namespace kolm::detailed_tray
