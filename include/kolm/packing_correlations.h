/* Exported packing correlations of the engine and their derivative twins. Every argument is
 * passed by reference; integers are 64-bit; SI units (kg/s, m3/s, kg/m3, Pa s, N/m, m, Pa).
 *
 * A twin G_F takes the number of derivative directions g_p_ (at most 100) first, then F's
 * arguments in order, each active real followed by its derivative array and that array's leading
 * dimension (rows 1..g_p_ read or written; a scalar's leading dimension is not read). With
 * g_p_ <= 0 only values are computed and no derivative array is touched; above 100 the call is
 * refused (kolm/platform.h).
 *
 * A real input of 1e35 or more (+inf included) is missing and gives what 1e35 gives; -0 gives what
 * +0 gives. A result formed from a missing input (or one that is not a number) is 1e35 with zero
 * derivatives; a result whose formula does not read it keeps the value and derivatives it has with
 * the input given. A branch chosen by comparing a missing value (a velocity against the loading or
 * flooding point, the range of the flow parameter) is the one 1e35 chooses; a code that tells how
 * a result missing for want of an input came out (an iteration's status, a holdup held at its
 * bound) or where a value without one lies (a range code) is 0. A result without a value or beyond
 * 1e30 in magnitude is 1e35; where every input it is formed from has a value (a flow parameter of
 * 0, a density of 1e-300, a diameter of 0), one line for KOLM_REFUSAL_UNIT names the results so
 * left, those of the call in one line (" KOLM_RASCHG: FFSEG AND DPSEG WITHOUT A VALUE", with the
 * cause ", FLOWPAR 0" where the flooding line or point is read without liquid flow; a twin's line
 * names its value-only routine). An input below 0 (-1e-300 among them) where it is a flow, velocity,
 * holdup, height, diameter, fraction, system factor or flow parameter, of 0 or below where it is a
 * density, viscosity, surface tension, area, void fraction, packing factor or one of the Raschig
 * model's loading, flooding, holdup and pressure-drop constants (cs, cfl, ch, cp), or not a number
 * or -inf where it is any real the routine reads (a fitted constant: only then), and a cell in and
 * out the routine reads beyond 1e30 in magnitude below the marker (a diameter or fraction of 5e32),
 * is refused with one line for KOLM_REFUSAL_UNIT naming the argument (" KOLM_RASCHG: WL OUT OF
 * RANGE"; a twin's line names its value-only routine) and taken exactly as the input missing,
 * values and derivatives alike. A twin's result whose value is a number but whose derivative is
 * not (a derivative handed in not a number or infinite) is 1e35 with zero derivatives, the first
 * named in one line (" KOLM_RASCHG: FFSEG DERIVATIVE NOT FINITE"). */
#ifndef KOLM_PACKING_CORRELATIONS_H
#define KOLM_PACKING_CORRELATIONS_H

#include <stdint.h>

#include "kolm/kolm_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Eckert flooding line. mode 2 rates (fraction of flood frac at diameter dseg), any other value
 * sizes (dseg at the design fraction frac). pfac: packing factor, 1/m (1e35: a missing result).
 * iflcode: 0 inside the chart, -1 / -2 below / above it (extended linearly), the range of the flow
 * parameter whatever else is missing (one of 0 lies below it, a missing or refused one on no
 * side: 0). A fraction or diameter without a value where the inputs have values is named
 * (" KOLM_ECKERT: FRAC WITHOUT A VALUE", ", FLOWPAR 0" at a flow parameter of 0, whatever else
 * the call lacks).
 * pres, wl, qliq, qvap, visv, sigma and hseg are not used. */
KOLM_API void KOLM_ECKERT(const int64_t* mode, const double* pres, const double* wl, const double* wv,
                          const double* qliq, const double* qvap, const double* rhol, const double* rhov,
                          const double* visl, const double* visv, const double* sigma, double* hseg, double* dseg,
                          const double* foam, const double* flowpar, double* frac, const double* pfac,
                          int64_t* iflcode);

/* Raschig method for one packed segment. mode 2 rates (fraction of flood ffseg at diameter dseg),
 * any other value sizes (dseg at ffseg). cs, cfl, ch, cp: loading, flooding, holdup and
 * pressure-drop constants; cfr: liquid Froude coefficient (1e35: default). flag 1 selects the
 * Billet-Schultes 1999 form. Outputs: pressure drop over hseg, holdup fraction, capacity ratio,
 * and the code twice (0; -2 holdup limited; -101 an iteration did not converge). Each result is
 * 1e35 only where its formula reads a missing input: rated, the liquid flow forms the drop and,
 * up to the flooding point, the holdup, the system factor the fraction and the drop, the height and the pressure-drop constant the
 * drop alone; the flooding point (every flow, density and viscosity, the flow parameter, the
 * flooding constant) forms the fraction or diameter, the capacity ratio and, above the loading
 * point, the holdup. Below the loading point the holdup reads neither the vapour nor the points.
 * The loading point of the 1999 form (flag 1), which the drop reads, is the root of its own
 * balance: the flooding velocity only bounds where its search starts (without one the search
 * starts at its own bound), so the flooding constant does not form it; the Raschig form caps it
 * at 0.75 of the flooding velocity. iptype, dnom, ch, cl and cv are not used. */
KOLM_API void KOLM_RASCHG(const int64_t* iptype, const int64_t* mode, const double* wl, const double* wv,
                          const double* qliq, const double* qvap, const double* rhol, const double* rhov,
                          const double* visl, const double* visv, const double* hseg, double* dseg,
                          const double* foam, const double* flowpar, double* ffseg, const double* area,
                          const double* voidf, const double* dnom, const double* cs, const double* cfl,
                          const double* ch, const double* cp, const double* cfr, const double* cl, const double* cv,
                          double* dpseg, double* hlseg, double* crseg, const int64_t* flag, int64_t* iflcode,
                          int64_t* idpcode);

/* Flooding velocity and holdup, then loading velocity (from that flooding velocity); statuses 0
 * or -101 (not converged; last iterate returned). qliq and qvap are not used. */
KOLM_API void KOLM_RASCHFS(const double* wl, const double* wv, const double* qliq, const double* qvap,
                           const double* rhol, const double* rhov, const double* visl, const double* visv,
                           const double* flowpar, const double* voidf, const double* area, const double* cfl,
                           const double* cs, double* ufl, double* hlfl, double* us, const int64_t* flag,
                           int64_t* flstat, int64_t* ldstat);

/* Liquid holdup in the Reynolds-Froude form with the hydraulic-area constant ch; rhow and visw
 * are the reference (water) density and viscosity. */
KOLM_API void KOLM_RASCHH2(const double* ul, const double* rhol, const double* visl, const double* rhow,
                           const double* visw, const double* area, const double* ch, const double* uv,
                           const double* us, const double* ufl, double* hl);

/* Liquid holdup, ratio of hydraulic to specific area and effective liquid velocity; sigref is the
 * reference surface tension; unused is not read. */
KOLM_API void KOLM_RASCHHA(const double* wl, const double* wv, const double* ul, const double* rhol,
                           const double* rhov, const double* visl, const double* area, const double* voidf,
                           const double* unused, const double* uv, const double* us, const double* ufl,
                           const double* hlfl, const double* sigma, const double* sigref, double* hl,
                           double* aratio, double* ueff);

/* Default vendor, material and size codes of the Raschig pack types: a code is filled only when
 * it is 99999999. The first argument is not read. */
KOLM_API void KOLM_RASDEF(const int64_t* unused, const int64_t* iptype, int64_t* vendor, int64_t* material,
                          int64_t* size);

/* Twin of KOLM_RASCHG: the flows, densities, viscosities, height, diameter, foaming factor, flow
 * parameter, fraction of flood, pressure drop and holdup are active; the capacity ratio crseg is
 * a value only. Sizing reads g_ffseg and writes g_dseg; rating reads g_dseg and writes
 * g_ffseg. */
KOLM_API void G_KOLM_RASCHG(const int64_t* g_p_, const int64_t* iptype, const int64_t* mode, const double* wl,
                            const double* g_wl, const int64_t* ldg_wl, const double* wv, const double* g_wv,
                            const int64_t* ldg_wv, const double* qliq, const double* g_qliq,
                            const int64_t* ldg_qliq, const double* qvap, const double* g_qvap,
                            const int64_t* ldg_qvap, const double* rhol, const double* g_rhol,
                            const int64_t* ldg_rhol, const double* rhov, const double* g_rhov,
                            const int64_t* ldg_rhov, const double* visl, const double* g_visl,
                            const int64_t* ldg_visl, const double* visv, const double* g_visv,
                            const int64_t* ldg_visv, const double* hseg, const double* g_hseg,
                            const int64_t* ldg_hseg, double* dseg, double* g_dseg, const int64_t* ldg_dseg,
                            const double* foam, const double* g_foam, const int64_t* ldg_foam,
                            const double* flowpar, const double* g_flowpar, const int64_t* ldg_flowpar,
                            double* ffseg, double* g_ffseg, const int64_t* ldg_ffseg, const double* area,
                            const double* voidf, const double* dnom, const double* cs, const double* cfl,
                            const double* ch, const double* cp, const double* cfr, const double* cl,
                            const double* cv, double* dpseg, double* g_dpseg, const int64_t* ldg_dpseg,
                            double* hlseg, double* g_hlseg, const int64_t* ldg_hlseg, double* crseg,
                            const int64_t* flag, int64_t* iflcode, int64_t* idpcode);

/* Twin of KOLM_RASCHFS: the nine flows and properties are active, the void fraction, area and
 * constants passive; ufl, hlfl and us get derivatives. */
KOLM_API void G_KOLM_RASCHFS(const int64_t* g_p_, const double* wl, const double* g_wl, const int64_t* ldg_wl,
                             const double* wv, const double* g_wv, const int64_t* ldg_wv, const double* qliq,
                             const double* g_qliq, const int64_t* ldg_qliq, const double* qvap,
                             const double* g_qvap, const int64_t* ldg_qvap, const double* rhol,
                             const double* g_rhol, const int64_t* ldg_rhol, const double* rhov,
                             const double* g_rhov, const int64_t* ldg_rhov, const double* visl,
                             const double* g_visl, const int64_t* ldg_visl, const double* visv,
                             const double* g_visv, const int64_t* ldg_visv, const double* flowpar,
                             const double* g_flowpar, const int64_t* ldg_flowpar, const double* voidf,
                             const double* area, const double* cfl, const double* cs, double* ufl, double* g_ufl,
                             const int64_t* ldg_ufl, double* hlfl, double* g_hlfl, const int64_t* ldg_hlfl,
                             double* us, double* g_us, const int64_t* ldg_us, const int64_t* flag,
                             int64_t* flstat, int64_t* ldstat);

/* Twin of KOLM_RASCHH2: uL, rhoL, muL, uV, uS, uFl active; reference properties, area and ch
 * passive. */
KOLM_API void G_KOLM_RASCHH2(const int64_t* g_p_, const double* ul, const double* g_ul, const int64_t* ldg_ul,
                             const double* rhol, const double* g_rhol, const int64_t* ldg_rhol, const double* visl,
                             const double* g_visl, const int64_t* ldg_visl, const double* rhow, const double* visw,
                             const double* area, const double* ch, const double* uv, const double* g_uv,
                             const int64_t* ldg_uv, const double* us, const double* g_us, const int64_t* ldg_us,
                             const double* ufl, const double* g_ufl, const int64_t* ldg_ufl, double* hl,
                             double* g_hl, const int64_t* ldg_hl);

/* Twin of KOLM_RASCHHA: area, void fraction, the unused constant and the reference surface
 * tension passive; every other real active. */
KOLM_API void G_KOLM_RASCHHA(const int64_t* g_p_, const double* wl, const double* g_wl, const int64_t* ldg_wl,
                             const double* wv, const double* g_wv, const int64_t* ldg_wv, const double* ul,
                             const double* g_ul, const int64_t* ldg_ul, const double* rhol, const double* g_rhol,
                             const int64_t* ldg_rhol, const double* rhov, const double* g_rhov,
                             const int64_t* ldg_rhov, const double* visl, const double* g_visl,
                             const int64_t* ldg_visl, const double* area, const double* voidf,
                             const double* unused, const double* uv, const double* g_uv, const int64_t* ldg_uv,
                             const double* us, const double* g_us, const int64_t* ldg_us, const double* ufl,
                             const double* g_ufl, const int64_t* ldg_ufl, const double* hlfl,
                             const double* g_hlfl, const int64_t* ldg_hlfl, const double* sigma,
                             const double* g_sigma, const int64_t* ldg_sigma, const double* sigref, double* hl,
                             double* g_hl, const int64_t* ldg_hl, double* aratio, double* g_aratio,
                             const int64_t* ldg_aratio, double* ueff, double* g_ueff, const int64_t* ldg_ueff);

#ifdef __cplusplus
}
#endif

#endif
