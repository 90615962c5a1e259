// Exported derivative twin of the C_SB capacity function KOLM_CSBFLD: the value and its
// derivatives along g_p_ directions with respect to the surface tension and the flow parameter
// (the system factor, tray spacing and hole-area ratio carry none). Below 0.02 N/m only is the
// surface tension's derivative array read.
#pragma once

#include <cstdint>

#include "kolm/kolm_api.h"

KOLM_EXTERN_C KOLM_API double G_KOLM_CSBFLD(const std::int64_t* g_p_, const std::int64_t* method, const double* sigma,
                                            const double* g_sigma, const std::int64_t* ldg_sigma, const double* fp,
                                            const double* g_fp, const std::int64_t* ldg_fp, const double* sysf,
                                            const double* ts, const double* ahaa, double* g_f,
                                            const std::int64_t* ldg_f);
