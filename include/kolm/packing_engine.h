/* Packing engine routines with every argument by reference: the message catalogue, the default
 * HETP and its derivative twin, and the derivative entry of the packed-section driver. */
#pragma once

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/engine_entries.h"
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

/* Default HETP (m) of a packing. A given HETP (from 0 to below 1e35) is left as it is; a missing
 * one (1e35 or more) receives the default of the vendor's own table (vendors 8 and 9), the cascade
 * mini-ring sizes or the generic random-packing values, and stays missing when none has one; so
 * does one below 0 or not a number, refused with one line for KOLM_REFUSAL_UNIT
 * (" KOLM_HTPCAL: HETP OUT OF RANGE"). source: 1 the generic rule gave it, 2 the cascade
 * mini-ring rule, 0 otherwise. */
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
 * with g_p_ <= 0 no derivative array is touched; above 100 the call is refused (kolm/platform.h).
 * A null derivative array (or leading dimension) counts as zero derivatives for an input and is
 * not written for a result; it changes no other derivative: those of HOLD carry the segment
 * height's whether or not g_HETP is given. A result that is 1e35 (a missing segment height, or
 * what traffic leaves a correlation without, kolm/engine.h), and a DSTAGE or DIAM of 0 (no
 * diameter), has zero derivatives. No derivative is infinite or not a number for finite inputs,
 * by the call's last step: it screens every value and derivative it writes, and a value whose
 * derivative would not be finite (at a pressure of 0 in the Goodloe correction, a specific area of
 * 0, a packing factor of 1e-300, no vapour mass flow beside a vapour volume flow, a derivative handed in
 * that is not finite) is 1e35 with zero derivatives, the only case in which a value differs from
 * QVKOLM_PACKSR's; a history line names the stage where none of the call does (" PACKED SECTION:
 * STAGE     3 RATED, DPSTAGE DERIVATIVE NOT FINITE"). The section's sums and maxima (HPACK,
 * FRCAPMX, DPSEC, CSMAX, HOLDMX, VLMAX) are those of QVKOLM_PACKSR. A diameter sized to a pressure drop per height comes
 * out of an iteration: its derivatives are those of the steps the iteration took, exact for small
 * changes of the inputs that leave the steps the same, but not the slope of the converged
 * diameter, from which they can differ by orders of magnitude (take differences of converged
 * diameters for that slope). What the host's packing user routine (pressure-drop method 14,
 * flooding method 9) or a registered outside packing component (kolm/platform.h) returns enters
 * the results as a constant: nothing differentiates host code, so the derivatives through them
 * are 0, and a result formed from such a value and from active inputs (the static head added to
 * its pressure drop) carries the derivatives of those inputs only.
 * Declared written out in kolm/engine_entries.h, generated from the activity column of the
 * library's derivative tables. */

#ifdef __cplusplus
}
#endif
