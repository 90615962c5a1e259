/* Properties of liquid water as functions of temperature, and their derivative twins.
 *
 * Every argument is passed by reference. The second argument of the base routines is not read
 * (any value, or a null pointer). Results in SI units: kg/m3, Pa s, N/m. A missing temperature
 * (1e35 or more, +inf included) gives 1e35, and so does one of 0 K or below or not a number,
 * refused with one line for KOLM_REFUSAL_UNIT (" KOLM_WATMDEN: T OUT OF RANGE"; the derivative
 * entries' lines name their value-only routines), and a property beyond 1e30 (the viscosity below
 * 25.3 K), which one line for KOLM_REFUSAL_UNIT names (" KOLM_WATVISC: VISCOSITY WITHOUT A VALUE").
 *
 * The twins take the number of directions g_p_ first (at most 100; above that the call is
 * refused, kolm/platform.h; 0 or less computes the value only and touches no derivative array),
 * then the base arguments, each active one followed by its derivative array (g_p_ doubles) and
 * leading dimension (not read). The temperature and the result are active; the
 * second argument is passive except in G_KOLM_WATSIGL, where it is active but not read. */
#ifndef KOLM_WATER_H
#define KOLM_WATER_H

#include <stdint.h>

#include "kolm/kolm_api.h"

KOLM_EXTERN_C KOLM_API void KOLM_WATMDEN(const double* temperature, const double* unused, double* density);
KOLM_EXTERN_C KOLM_API void KOLM_WATVISC(const double* temperature, const double* unused, double* viscosity);
KOLM_EXTERN_C KOLM_API void KOLM_WATSIGL(const double* temperature, const double* unused, double* surface_tension);

KOLM_EXTERN_C KOLM_API void G_KOLM_WATMDEN(const int64_t* g_p_, const double* temperature, const double* g_temperature,
                                           const int64_t* ldg_temperature, const double* unused, double* density,
                                           double* g_density, const int64_t* ldg_density);
KOLM_EXTERN_C KOLM_API void G_KOLM_WATVISC(const int64_t* g_p_, const double* temperature, const double* g_temperature,
                                           const int64_t* ldg_temperature, const double* unused, double* viscosity,
                                           double* g_viscosity, const int64_t* ldg_viscosity);
KOLM_EXTERN_C KOLM_API void G_KOLM_WATSIGL(const int64_t* g_p_, const double* temperature, const double* g_temperature,
                                           const int64_t* ldg_temperature, const double* unused, const double* g_unused,
                                           const int64_t* ldg_unused, double* surface_tension, double* g_surface_tension,
                                           const int64_t* ldg_surface_tension);

#endif
