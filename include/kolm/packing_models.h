/* Exported routines of the vendor packing models and of the client of the outside packing-vendor
 * component. Every argument is passed by reference unless stated otherwise; integers are 64-bit;
 * units are SI unless stated. A real input of 1e35 or more (+inf included) is missing and gives what
 * 1e35 gives, -0 what +0 gives; what is formed from a missing input is 1e35 (the outside component
 * receives a missing operating value as 1e35, and what it returns formed from one is a result
 * without a value, below), and so is a result without a value or beyond 1e30 in magnitude. A
 * flow, diameter, fraction, height, area, liquid load or system factor below 0, a density,
 * viscosity or surface tension of 0 or below, any real input not a number, and a diameter,
 * fraction or height in and out beyond 1e30 in magnitude below the marker (5e32, -1e35), is refused
 * with one line for KOLM_REFUSAL_UNIT naming the argument (" callSulzerDll: WV OUT OF RANGE") and
 * taken exactly as the input missing (the component receives the marker). */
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

/* Hands one packed segment to the outside packing-vendor hydraulic component (see kolm/platform.h
 * for how a host provides one). MODE 1 sizes: DSEG receives the diameter (m) at which the
 * fractional capacity meets the target FFSEG; any other MODE rates at DSEG and FFSEG receives the
 * fractional capacity. The pack type, size and material codes choose the component's packing;
 * the operating values are SI (kg/s, kg/m3, Pa s, N/m). AUXRES1 and AUXRES2 receive two further
 * results of the component, DPSEG the pressure drop over the height HSEG (Pa), HLSEG the holdup
 * fraction. IVSTAT: 0 success; -1000 no component or a packing it does not hold (outputs
 * missing, 1e35); in rating -1, -10, -100 and their sums for a fractional capacity outside 0..10,
 * a pressure drop outside 0..1e10 and a holdup outside 0..1 (those outputs and both further
 * results missing) and -111 when the component fails to calculate or to return a result; in
 * sizing -11 when the search fails (DSEG the last kept diameter: the family model's start or one
 * the component has given a number at; 1e35 where it has kept none). A result without a value fails
 * these checks as one that is not a number: every result is formed from each operating value and
 * the diameter (rating) or target (sizing), the drop also from HSEG. So a rating without an
 * operating value or the diameter gives -111 with every output missing, one without HSEG -10 with
 * the drop and both further results missing; a sizing without an operating value or the target
 * fails at its start (-11, DSEG the family model's diameter where that is not formed from the
 * missing value, else 1e35), one without HSEG gives the drop missing with status 0 (a sizing checks
 * no result); one line for KOLM_REFUSAL_UNIT names each input so missing (" callSulzerDll: RHOV
 * MISSING"). Where the component gives nothing (-1000, or a rating it fails to calculate) DSEG and
 * FFSEG come back as the host gave them, one refused (above) as 1e35. A refused DSEG or FFSEG is
 * named by its line whether the mode reads it or not (the diameter a sizing finds, the fraction a
 * rating forms), and whether or not the component then writes its result into it. A status below 0
 * that leaves results missing has one line for KOLM_REFUSAL_UNIT too. Where a registered component
 * gives nothing, whatever the inputs, why: " callSulzerDll: IPTYPE OUT OF RANGE, IVSTAT -1000" for
 * a pack type it holds no index for, "NO COMPONENT CREATED" and "THE COMPONENT DOES NOT TAKE THE
 * PACKING" (-1000), "NOT RATED, THE COMPONENT GAVE NO RESULT" (-111); with no component registered
 * (-1000) the status alone tells it. Where every input the call reads has a value: a rating's
 * failed checks name their results (" callSulzerDll: FFSEG WITHOUT A VALUE, IVSTAT -1", the further
 * results cleared with them; a drop without HSEG is the height's), a failed search " callSulzerDll:
 * DIAMETER SEARCH FAILED, IVSTAT -11" (", FFSEG 0, IVSTAT -11" for a target of 0). */
KOLM_API void callSulzerDll(int64_t MODE, int64_t IPTYPE, int64_t IPSIZE, int64_t IPMAT, double* DSEG, double FOAM,
                            double WV, double WL, double RHOV, double RHOL, double VISV, double VISL, double SIGMA,
                            double* FFSEG, double* AUXRES1, double* AUXRES2, double* DPSEG, double* HSEG,
                            double* HLSEG, int64_t* IVSTAT);

/* The same with every argument by reference. */
KOLM_API void CALLSULZERDLL_F(const int64_t* MODE, const int64_t* IPTYPE, const int64_t* IPSIZE, const int64_t* IPMAT,
                              double* DSEG, const double* FOAM, const double* WV, const double* WL,
                              const double* RHOV, const double* RHOL, const double* VISV, const double* VISL,
                              const double* SIGMA, double* FFSEG, double* AUXRES1, double* AUXRES2, double* DPSEG,
                              double* HSEG, double* HLSEG, int64_t* IVSTAT);

#ifdef __cplusplus
}
#endif

#endif
