// Packing method defaults and the corrugation geometry of structured packings: engine routines
// with every argument by reference.
#pragma once

#include <stdint.h>

#include "kolm/kolm_api.h"

// Chooses the pressure-drop and flooding method codes of a packing from its pack type and vendor
// and the caller's requests. kind 1 sizes, any other value rates; a request of 99999999 or more
// is absent; option 1 selects the built-in structured-packing family model. The two flags come
// back as -1 (true) or 0. For pack type 900 and types above 910 the two method cells are not
// written.
KOLM_EXTERN_C KOLM_API void KOLM_PACKMETH(const int64_t* kind, const int64_t* packType, const int64_t* vendor,
                                          const int64_t* requestedDPMethod, const int64_t* requestedFloodingMethod,
                                          int64_t* dpMethod, int64_t* floodingMethod, int64_t* flagA, int64_t* flagB,
                                          const int64_t* option);

// Corrugation geometry of a structured packing. stagePar is the 16-element packed-stage record;
// elements 6, 7, 8 (base, side, crimp height, m) and 11 (angle, degrees) are completed where
// missing. status: 0 for a pack type with corrugation data, -1 otherwise. vendor and hetp are not
// read.
KOLM_EXTERN_C KOLM_API void XV_RTXVPP(const int64_t* packType, const int64_t* vendor, const int64_t* material,
                                      const int64_t* size, double* hetp, double* stagePar, int64_t* status);

/* Default fractional approach to maximum capacity of a packing: 1.0 for vendor 9 or pack types
 * 802, 903, 904, 905, else 0.62. */
KOLM_EXTERN_C KOLM_API void KOLM_FRACAPPTOMAXCAPDEF(const int64_t* iptype, const int64_t* ipvend, double* frac);
