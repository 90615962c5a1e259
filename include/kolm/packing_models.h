/* Exported routines of the vendor packing models and of the client of the outside packing-vendor
 * component. Every argument is passed by reference unless stated otherwise; integers are 64-bit;
 * units are SI unless stated. */
#ifndef KOLM_PACKING_MODELS_H
#define KOLM_PACKING_MODELS_H

#include <stdint.h>

#include "kolm/kolm_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Liquid holdup of a Montz sheet packing in percent of the packed volume: specific area (m2/m3),
 * liquid load (m3 of liquid per m2 of column and hour), holdup (out). */
KOLM_API void MONTZ_HOLDUP(const double* AREA, const double* B, double* HOLD);

/* The same holdup with its derivatives along g_p_ directions (at most 100) with respect to the
 * liquid load; the area carries none. With g_p_ <= 0 only the value is computed and no derivative
 * array is touched. */
KOLM_API void G_MONTZ_HOLDUP(const int64_t* g_p_, const double* AREA, const double* B, const double* g_B,
                             const int64_t* ldg_B, double* HOLD, double* g_HOLD, const int64_t* ldg_HOLD);

#ifdef __cplusplus
}
#endif

#endif
