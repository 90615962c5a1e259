// Exported derivative entries of the water properties: derivatives with respect to temperature.
#include <cstdint>
#include <string_view>

#include "catalogue/water_properties.h"
#include "channel/entry_intake.h"
#include "derivatives/twin_guard.h"
#include "kolm/water.h"
#include "numeric/twin_entry.h"
#include "platform/boundary.h"

namespace {

using kolm::numeric::Dual;

// The twin of a property with more than one direction, on Dual: the property's value as formed.
// Kept out of the exported entry, whose one-direction path then carries no room for Dual's rows.
template <class Property>
[[gnu::noinline]] double on_dual(const kolm::numeric::TwinCall& call, double t, const double* g_t, double* result,
                                 double* g_result) {
  const Dual r = Property{}(call.take<kolm::numeric::Missing::formed>(t, g_t));
  call.hand_back<kolm::numeric::Quantity::magnitude>(r, result, g_result, Property::kName);
  return r.v;
}

// The twin of a property with at least one direction, behind the boundary guard (an exception
// leaves the result missing). Kept out of the exported entry, so that a values-only call passes
// straight to the base entry without setting up the guard. The temperature is taken in as the
// base entry `Base` takes it, inside the guard (in the library's modes, as every read of an input):
// one it refuses is a missing one, with the host's derivatives.
template <class Property, kolm::channel::EntryName Base>
[[gnu::noinline]] void with_directions(std::int64_t p, const double* temperature, const double* g_t, double* result,
                                       double* g_result) {
  kolm::platform::at_boundary(
      [=] {
        kolm::channel::Intake<Base> in;
        const double t = in.template value<"temperature">(*temperature);
        const kolm::derivatives::EntryTwinCall call(p, Base.view());
        // One direction (a directional derivative) runs on the single-direction type.
        double formed;
        if (call.single_direction()) {
          using kolm::numeric::Missing;
          const kolm::numeric::Dual1 r = Property{}(call.take<Missing::formed, kolm::numeric::Dual1>(t, g_t));
          call.hand_back<kolm::numeric::Quantity::magnitude>(r, result, g_result, Property::kName);
          formed = r.v;
        } else {
          formed = on_dual<Property>(call, t, g_t, result, g_result);
        }
        // (a value left missing where the temperature has one is named as the value-only entry names it)
        kolm::catalogue::name_property_left_missing(Base.view(), Property::kName, t, formed);
      },
      [result]() noexcept { *result = kolm::platform::missing_result(); });
}

// The exported twin of a property: derivatives of the result with respect to temperature. Values
// only: the base entry itself, so that such a call costs what the base call costs.
template <class Property, kolm::channel::EntryName Name, void (*Base)(const double*, const double*, double*)>
KOLM_INLINE void property_twin(const std::int64_t* g_p, const double* t, const double* g_t, double* result,
                               double* g_result) {
  if (*g_p <= 0) return Base(t, nullptr, result);
  with_directions<Property, Name>(*g_p, t, g_t, result, g_result);
}

// (each named as its entry's line names its result)
struct MassDensity {
  static constexpr std::string_view kName = "DENSITY";
  template <class R>
  R operator()(const R& t) const { return kolm::catalogue::water_mass_density(t); }
};
struct Viscosity {
  static constexpr std::string_view kName = "VISCOSITY";
  template <class R>
  R operator()(const R& t) const { return kolm::catalogue::water_viscosity(t); }
};
struct SurfaceTension {
  static constexpr std::string_view kName = "SURFACE_TENSION";
  template <class R>
  R operator()(const R& t) const { return kolm::catalogue::water_surface_tension(t); }
};

}  // namespace

using kolm::catalogue::water_mass_density;
using kolm::catalogue::water_surface_tension;
using kolm::catalogue::water_viscosity;

KOLM_EXTERN_C KOLM_API void G_KOLM_WATMDEN(const int64_t* g_p_, const double* temperature, const double* g_temperature,
                                           const int64_t* /*ldg_temperature*/, const double* /*unused*/, double* density,
                                           double* g_density, const int64_t* /*ldg_density*/) {
  if (KOLM_TWIN_REFUSED(g_p_, temperature, density)) return;
  property_twin<MassDensity, "KOLM_WATMDEN", KOLM_WATMDEN>(g_p_, temperature, g_temperature, density, g_density);
}

KOLM_EXTERN_C KOLM_API void G_KOLM_WATVISC(const int64_t* g_p_, const double* temperature, const double* g_temperature,
                                           const int64_t* /*ldg_temperature*/, const double* /*unused*/, double* viscosity,
                                           double* g_viscosity, const int64_t* /*ldg_viscosity*/) {
  if (KOLM_TWIN_REFUSED(g_p_, temperature, viscosity)) return;
  property_twin<Viscosity, "KOLM_WATVISC", KOLM_WATVISC>(g_p_, temperature, g_temperature, viscosity, g_viscosity);
}

KOLM_EXTERN_C KOLM_API void G_KOLM_WATSIGL(const int64_t* g_p_, const double* temperature, const double* g_temperature,
                                           const int64_t* /*ldg_temperature*/, const double* /*unused*/,
                                           const double* /*g_unused*/, const int64_t* /*ldg_unused*/, double* surface_tension,
                                           double* g_surface_tension, const int64_t* /*ldg_surface_tension*/) {
  if (KOLM_TWIN_REFUSED(g_p_, temperature, surface_tension)) return;
  property_twin<SurfaceTension, "KOLM_WATSIGL", KOLM_WATSIGL>(g_p_, temperature, g_temperature, surface_tension, g_surface_tension);
}
