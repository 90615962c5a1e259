// Properties of liquid water as functions of temperature (K), written once over the real type.
#pragma once

#include "numeric/real.h"

namespace kolm::catalogue {

// Critical temperature and the upper limit of the correlations (0.95 Tc in double precision).
inline constexpr double kWaterTcrit = 647.096;
inline constexpr double kWaterTmax = 0.95 * 647.096;

// Mass density, kg/m3: no lower limit; above kWaterTmax continued linearly from the limit and
// never below half the value there.
template <class R>
R water_mass_density(const R& t);
// Viscosity, Pa s: below 273.16 K and above kWaterTmax the exponent is continued linearly in
// 1/T from the limit; the exponent is held within [-170, 82.693].
template <class R>
R water_viscosity(const R& t);
// Surface tension, N/m: below 273.15 K and above kWaterTmax continued linearly from the limit,
// never below half the value there.
template <class R>
R water_surface_tension(const R& t);

extern template double water_mass_density<double>(const double&);
extern template numeric::Dual water_mass_density<numeric::Dual>(const numeric::Dual&);
extern template double water_viscosity<double>(const double&);
extern template numeric::Dual water_viscosity<numeric::Dual>(const numeric::Dual&);
extern template double water_surface_tension<double>(const double&);
extern template numeric::Dual water_surface_tension<numeric::Dual>(const numeric::Dual&);

}  // namespace kolm::catalogue
