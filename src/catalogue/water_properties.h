// Properties of liquid water as functions of temperature (K), written once over the real type.
#pragma once

#include <string_view>

#include "numeric/no_value.h"
#include "numeric/real.h"
#include "platform/boundary.h"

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

// The line of a property that a water entry or its derivative entry leaves missing where the
// temperature has a value (the viscosity passes 1e30 below 25.3 K), for the refusal unit, in the
// name of the value-only entry: " KOLM_WATVISC: VISCOSITY WITHOUT A VALUE". t: the temperature as
// the entry took it in (missing where the host left it so or the intake refused it, which that
// line names); formed: the property before it is handed back. One test where it is a number a
// host may hold.
inline void name_property_left_missing(std::string_view entry, std::string_view property, double t, double formed) {
  if ((formed >= 0.0 && formed <= 1e30) || numeric::missing(t)) [[likely]]
    return;
  platform::name_result_left_missing(entry, property, formed);
}

extern template double water_mass_density<double>(const double&);
extern template numeric::Dual water_mass_density<numeric::Dual>(const numeric::Dual&);
extern template double water_viscosity<double>(const double&);
extern template numeric::Dual water_viscosity<numeric::Dual>(const numeric::Dual&);
extern template double water_surface_tension<double>(const double&);
extern template numeric::Dual water_surface_tension<numeric::Dual>(const numeric::Dual&);

}  // namespace kolm::catalogue
