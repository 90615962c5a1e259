/* Exported tray capacity functions of the engine. Every argument is passed by reference;
 * integers are 64-bit. */
#ifndef KOLM_TRAY_FLOODING_H
#define KOLM_TRAY_FLOODING_H

#include <stdint.h>

#include "kolm/kolm_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* C_SB (m/s) for the host: method, surface tension (N/m), flow parameter, system factor,
 * tray spacing (m), hole area / active area. The surface-tension factor (sigma/0.02)^0.2 applies
 * below 0.02 N/m only, so a missing surface tension (1e35 or more, +inf included) has the factor 1.
 * 1e35 where another input is missing (none of them has a default), and where the fit has no
 * value: for methods 1 and 2 (which read its logarithm) a flow parameter of 0; never infinite or
 * not a number. An input below 0, -inf or not a number has no meaning, nor a surface tension of 0,
 * and is refused, with one line for KOLM_REFUSAL_UNIT (kolm/platform.h) naming it (" KOLM_CSBFLD:
 * TS OUT OF RANGE"; SIGMA, FP, SYSF, TS, AHAA), and taken as the input missing: C_SB 1e35, but at a
 * refused surface tension, which has the factor 1 as a missing one. 0 is a value of each other
 * input. A C_SB left 1e35 where every input it is formed from has a value is named by one line
 * for KOLM_REFUSAL_UNIT, besides the line of any input refused: " KOLM_CSBFLD: CSB WITHOUT A
 * VALUE, FP 0" for methods 1 and 2 at a flow parameter of 0 (a stage without liquid), " KOLM_CSBFLD:
 * CSB WITHOUT A VALUE" for a C_SB beyond a double (method 2 below a flow parameter of about
 * 1e-308). */
KOLM_API double KOLM_CSBFLD(const int64_t* method, const double* sigma, const double* fp, const double* sysf,
                            const double* ts, const double* ahaa);

/* The same C_SB with its derivatives along g_p_ directions (at most 100) with respect to the
 * surface tension and the flow parameter (the system factor, tray spacing and hole-area ratio
 * carry none); g_f receives the derivatives of C_SB. The surface tension's derivative array is
 * read only below 0.02 N/m. With g_p_ <= 0 only the value is computed and no derivative array is
 * touched. It refuses an input as KOLM_CSBFLD does, and names a C_SB left 1e35, with the same
 * lines. Where KOLM_CSBFLD is 1e35, and where a derivative comes out infinite or not a number (a
 * derivative seed of the flow parameter or of a surface tension below 0.02 N/m handed not a number
 * or infinite; a flow parameter so small that the slope of its logarithm overflows, such as 1e-310
 * for method 1 and 1e-300 for method 2), the result is 1e35 with zero derivatives; the latter with
 * the line " KOLM_CSBFLD: CSB DERIVATIVE NOT FINITE". */
KOLM_API double G_KOLM_CSBFLD(const int64_t* g_p_, const int64_t* method, const double* sigma, const double* g_sigma,
                              const int64_t* ldg_sigma, const double* fp, const double* g_fp, const int64_t* ldg_fp,
                              const double* sysf, const double* ts, const double* ahaa, double* g_f,
                              const int64_t* ldg_f);

#ifdef __cplusplus
}
#endif

#endif
