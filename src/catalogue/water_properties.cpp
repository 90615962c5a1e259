// Properties of liquid water: density, viscosity and surface tension against temperature, and
// their exported base entries.
#include "catalogue/water_properties.h"

#include <cstdint>
#include <limits>

#include "channel/entry_intake.h"
#include "kolm/water.h"
#include "numeric/host_values.h"
#include "numeric/instantiate.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::catalogue {

using numeric::kmax;
using numeric::kmin;
using numeric::log;
using numeric::pow;

namespace {

// The temperature at which a correlation is evaluated: t itself within [lower, kWaterTmax],
// otherwise the limit it passed, set in limit as a constant. continued tells whether t lies beyond
// a limit (a temperature exactly on a limit does not). Within the limits t is used as it stands,
// without a copy.
template <class R>
const R& correlation_temperature(const R& t, double lower, R& limit, bool& continued) {
  continued = true;
  if (t < lower) {
    limit = lower;
    return limit;
  }
  if (t > kWaterTmax) {
    limit = kWaterTmax;
    return limit;
  }
  continued = false;
  return t;
}

}  // namespace

template <class R>
R water_mass_density(const R& t) {
  // Molar density (kmol/m3) as a series in the distance from the critical temperature.
  R limit = numeric::unset_real<R>();  // set only beyond a limit
  bool continued = false;
  const R& tl = correlation_temperature(t, -std::numeric_limits<double>::infinity(), limit, continued);
  const R tau = 1.0 - tl / kWaterTcrit;
  const R rm = 17.863 + 213.89 * tau + 58.606 * pow(tau, 0.35) - 95.396 * pow(tau, 2.0 / 3.0) -
               141.26 * pow(tau, 4.0 / 3.0);
  if (!continued) return rm * 18.0153;
  // Above the limit: the tangent in tau, floored at half the value at the limit.
  const R slope =
      (213.89 * tau + 20.5121 * pow(tau, 0.35) + (2.0 / 3.0) * pow(tau, 2.0 / 3.0) * (-95.396 - 282.52 * pow(tau, 2.0 / 3.0))) /
      tau;
  const R rl = rm + slope * (tl / kWaterTcrit - t / kWaterTcrit);
  return kmax(0.5 * rm, rl) * 18.0153;
}

template <class R>
R water_viscosity(const R& t) {
  R limit = numeric::unset_real<R>();  // set only beyond a limit
  bool continued = false;
  const R& tl = correlation_temperature(t, 273.16, limit, continued);
  const R c = -5.88e-29 * pow(tl, 10.0);
  R e = -52.843 + 3703.6 / tl + 5.866 * log(tl) + c;
  // Beyond a limit: the tangent of the exponent against 1/T.
  if (continued) e = e + (3703.6 - (5.866 + 10.0 * c) * tl) * (1.0 / t - 1.0 / tl);
  e = kmax(-170.0, e);
  e = kmin(82.693, e);
  return numeric::exp(e);
}

namespace {

// The power law of the surface tension in the distance from the critical point, with a
// temperature-dependent exponent, at tl within the limits: the reduced temperature r, the exponent
// n and the surface tension s.
template <class R>
struct SurfaceTensionLaw {
  R r, n, s;
  explicit SurfaceTensionLaw(const R& tl)
      : r(tl / kWaterTcrit), n(2.567 - 3.3377 * r + 1.9699 * (r * r)), s(0.17766 * pow(1.0 - r, n)) {}
};

// Beyond a limit: the tangent at the limit tl, floored at half the value there. Kept out of the
// common path, which then holds nothing of it across its library calls.
template <class R>
[[gnu::noinline]] R continued_surface_tension(const R& t, const R& tl) {
  const SurfaceTensionLaw<R> at(tl);
  const R sl = at.s - at.s * (at.n / (1.0 - at.r) - (3.9398 * at.r - 3.3377) * log(1.0 - at.r)) * (t - tl) / kWaterTcrit;
  return kmax(0.5 * at.s, sl);
}

}  // namespace

template <class R>
R water_surface_tension(const R& t) {
  R limit = numeric::unset_real<R>();  // set only beyond a limit
  bool continued = false;
  const R& tl = correlation_temperature(t, 273.15, limit, continued);
  if (continued) return continued_surface_tension(t, tl);
  return SurfaceTensionLaw<R>(tl).s;
}

KOLM_INSTANTIATE_ROUTINES(water_mass_density, water_viscosity, water_surface_tension)

}  // namespace kolm::catalogue

using kolm::catalogue::water_mass_density;
using kolm::catalogue::water_surface_tension;
using kolm::catalogue::water_viscosity;
using kolm::numeric::hand_back;
using kolm::numeric::Missing;

// The temperature has no default: a missing one gives a missing property, and so does one the
// intake refuses (an absolute temperature of 0 K or below, or not a number: channel/entry_intake.h),
// with its line. A property beyond what a result may hold is missing too (numeric/host_values.h),
// with a line naming it (name_property_left_missing): the viscosity continued below 273.16 K along
// its exponent's tangent in 1/T passes 1e30 below 25.3 K, and its exponent's upper limit gives
// exp(82.693), above the marker, below 21.7 K.

KOLM_EXTERN_C KOLM_API void KOLM_WATMDEN(const double* temperature, const double* /*unused*/, double* density) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(temperature, density)) return;
  kolm::channel::Intake<"KOLM_WATMDEN"> in;
  const double t = in.real<"temperature", Missing::formed>(*temperature);
  const double formed = water_mass_density(t);
  *density = hand_back<kolm::numeric::Quantity::magnitude>(formed);
  kolm::catalogue::name_property_left_missing("KOLM_WATMDEN", "DENSITY", t, formed);
}

KOLM_EXTERN_C KOLM_API void KOLM_WATVISC(const double* temperature, const double* /*unused*/, double* viscosity) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(temperature, viscosity)) return;
  kolm::channel::Intake<"KOLM_WATVISC"> in;
  const double t = in.real<"temperature", Missing::formed>(*temperature);
  const double formed = water_viscosity(t);
  *viscosity = hand_back<kolm::numeric::Quantity::magnitude>(formed);
  kolm::catalogue::name_property_left_missing("KOLM_WATVISC", "VISCOSITY", t, formed);
}

KOLM_EXTERN_C KOLM_API void KOLM_WATSIGL(const double* temperature, const double* /*unused*/, double* surface_tension) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(temperature, surface_tension)) return;
  kolm::channel::Intake<"KOLM_WATSIGL"> in;
  const double t = in.real<"temperature", Missing::formed>(*temperature);
  const double formed = water_surface_tension(t);
  *surface_tension = hand_back<kolm::numeric::Quantity::magnitude>(formed);
  kolm::catalogue::name_property_left_missing("KOLM_WATSIGL", "SURFACE_TENSION", t, formed);
}
