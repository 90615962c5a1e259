/* Packing engine routines with every argument by reference: the message catalogue, the default
 * HETP and its derivative twin, and the derivative entry of the packed-section driver. */
#pragma once

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/kolm_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Files at most two result records in the results list resobj: the catalogue message of the
 * flooding code under the flooding method, then that of the pressure-drop code under the
 * pressure-drop method (routine name "KOLMER  "; %12d in a text is nsect). A code of 0, beyond
 * 6 (flooding) or 7 (pressure drop) in magnitude, a method outside 1..20 (flooding) or 1..22
 * (pressure drop), or a pair without a message files nothing. A failure message (7000000nn)
 * turns a return flag of 0 into -2; nothing else is written. */
KOLM_API void QVKOLM_KOLMER(const int64_t* diagobj, const int64_t* resobj, const int64_t* nsect,
                            const int64_t* flcode, const int64_t* dpcode, const int64_t* flmethod,
                            const int64_t* dpmethod, int64_t* retflag);

/* Default HETP (m) of a packing. A given HETP (below 1e35) is left as it is; a missing one (1e35
 * or more, or NaN) receives the default of the vendor's own table (vendors 8 and 9), the
 * cascade mini-ring sizes or the generic random-packing values, and stays missing when none
 * has one. source: 1 the generic rule gave it, 2 the cascade mini-ring rule, 0 otherwise. */
KOLM_API void KOLM_HTPCAL(const int64_t* type, const int64_t* vendor, const int64_t* material, const int64_t* size,
                          int64_t* source, double* hetp);

/* Derivative twin of KOLM_HTPCAL: a given HETP keeps its value and its derivatives g_hetp; a
 * default comes with zero derivatives in rows 1..g_p_; with no default g_hetp is not touched.
 * ldg_hetp is not read. */
KOLM_API void G_KOLM_HTPCAL(const int64_t* g_p_, const int64_t* type, const int64_t* vendor,
                            const int64_t* material, const int64_t* size, int64_t* source, double* hetp,
                            double* g_hetp, const int64_t* ldg_hetp);

/* Derivative twin of QVKOLM_PACKSR: g_p_ first, then the 84 arguments of QVKOLM_PACKSR, each of
 * the 22 active ones followed by its derivative array g_X and leading dimension ldg_X. Active:
 * HETPIN, FOAM, OVDES, the eleven stage traffic arrays, DIAM (in and out), FRACMAX, DSTAGE,
 * DPSTAGE, PRES, FRCAP, HETP and HOLD. A scalar's g_X holds g_p_ values (ldg_X not read); a
 * per-stage array's g_X holds column s - 1 of stage s at ldg_X doubles per column, and only the
 * columns of stages ISTART..IEND are read or written. The values are those of QVKOLM_PACKSR;
 * with g_p_ <= 0 no derivative array is touched; above 100 the process ends. */
KOLM_API void G_QVKOLM_PACKSR(const int64_t* g_p_, const int64_t* NSECT, const int64_t* NSTG, const int64_t* NSTGSEC,
                              const int64_t* ISTART, const int64_t* IEND, const int64_t* KIND, const int64_t* IDPMETH,
                              const int64_t* IPTYPE, const int64_t* IPSIZE, const int64_t* IPMAT,
                              const int64_t* IPVEND, double* PFAC, const double* HETPIN, const double* g_HETPIN,
                              const int64_t* ldg_HETPIN, const double* FOAM, const double* g_FOAM,
                              const int64_t* ldg_FOAM, const double* OVDES, const double* g_OVDES,
                              const int64_t* ldg_OVDES, const double* WL, const double* g_WL, const int64_t* ldg_WL,
                              const double* WV, const double* g_WV, const int64_t* ldg_WV, const double* QLIQ,
                              const double* g_QLIQ, const int64_t* ldg_QLIQ, const double* QVAP, const double* g_QVAP,
                              const int64_t* ldg_QVAP, const double* RHOL, const double* g_RHOL,
                              const int64_t* ldg_RHOL, const double* RHOV, const double* g_RHOV,
                              const int64_t* ldg_RHOV, const double* VISL, const double* g_VISL,
                              const int64_t* ldg_VISL, const double* VISV, const double* g_VISV,
                              const int64_t* ldg_VISV, const double* SIGMA, const double* g_SIGMA,
                              const int64_t* ldg_SIGMA, const double* FLOWPAR, const double* g_FLOWPAR,
                              const int64_t* ldg_FLOWPAR, const double* QRV, const double* g_QRV,
                              const int64_t* ldg_QRV, double* DIAM, double* g_DIAM, const int64_t* ldg_DIAM,
                              const double* FRACMAX, const double* g_FRACMAX, const int64_t* ldg_FRACMAX,
                              const double* CSFLOOD, const double* CSDES, const double* DPSECT, const double* DPPERH,
                              double* DSTAGE, double* g_DSTAGE, const int64_t* ldg_DSTAGE, double* DPSTAGE,
                              double* g_DPSTAGE, const int64_t* ldg_DPSTAGE, const double* PRES, const double* g_PRES,
                              const int64_t* ldg_PRES, double* FRCAP, double* g_FRCAP, const int64_t* ldg_FRCAP,
                              double* HETP, double* g_HETP, const int64_t* ldg_HETP, double* HPACK, double* FRCAPMX,
                              double* DPSEC, double* CSMAX, double* AREA, double* VOIDF, const double* CORRANG,
                              const double* CORRS, const double* CORRC, double* STC1, double* STC2, double* STC3,
                              double* HOLDMX, int64_t* STICHDB, double* HOLD, double* g_HOLD, const int64_t* ldg_HOLD,
                              const int64_t* IFLMETH, KOLM_ENGCTL* ENGCTL, void* WORK55, int64_t* ISTAT,
                              const int64_t* IMSGATE, int64_t* PKSRRES, const double* SHEET, int64_t* IUSR,
                              const int64_t* NIUSR, double* RUSR, const int64_t* NRUSR, const double* WML,
                              const double* WMV, double* RSEG, const double* FLOODLIM, double* DNOM,
                              const double* BSCL, const double* BSCV, double* VLMAX, double* VL, double* WALLIS1,
                              double* WALLIS2, double* WALLIS3, double* WALLIS4, double* WALLIS5, double* WALLIS6,
                              double* WALLIS7, double* WALLIS8, double* WALLIS9, const int64_t* PKOUTIDX,
                              const int64_t* IUWRT, const int64_t* IPMOPT);

#ifdef __cplusplus
}
#endif
