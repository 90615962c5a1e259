/* Derivative engine entries of the section calculations.
 *
 * G_QVKOLM_TRAYRT and G_QVKOLM_TRAYSZ compute exactly what QVKOLM_TRAYRT and QVKOLM_TRAYSZ compute
 * and, for g_p_ directions (at most 100), the derivatives of the active results with respect to
 * the active inputs. The argument list is g_p_ (directions, first), then the base entry's
 * arguments in their order (kolm/engine.h), each active argument x followed by its derivative
 * array g_x and leading dimension ldg_x. The derivative of element i of an array argument in
 * direction k is g_x[k + i * ldg_x]; a scalar's g_x holds g_p_ doubles and its ldg_x is not read.
 * With g_p_ <= 0 only values are computed and no derivative array is read or written (null
 * pointers are harmless there); a null derivative array carries no derivatives; above 100 the
 * call is refused (kolm/platform.h). The call-mode rule of the base entries holds (kolm/engine.h).
 *
 * The entries are declared written out in kolm/engine_entries.h: every active argument is
 * followed there by g_<name> and ldg_<name>. A few of them are accepted but never read, their
 * derivatives entering no result: of G_QVKOLM_TRAYRT those of QLIQ, QVAP, VISV, FLOWPAR, QRV and
 * PRES; of G_QVKOLM_TRAYSZ those of VISL, VISV and PRES. A result of G_QVKOLM_TRAYSZ that is 1e35
 * (a stage not sized, a result a sized stage cannot give) has zero derivatives. A result of
 * G_QVKOLM_TRAYRT or G_QVKOLM_TRAYSZ whose derivative comes out infinite or not a number (at a
 * finite input far outside any column's range, or from a derivative handed in that is not
 * finite) is 1e35 with zero derivatives, where the base entry gives its value: at a section
 * efficiency of 1e-160 the stage drops (in the base entry 4.189e162 Pa, 418.9 Pa at an efficiency
 * of 1, at stage 1 of the sieve section of the repository's examples/sieve_rating.c: one pass,
 * 2.8 m, 21.4 kg/s of liquid and 26.9 kg/s of vapour), at a liquid flow of 1e-160 kg/s on a sieve
 * tray that stage's downcomer backup. Their section results, which carry no derivative (the
 * section drops DPSEC and DPSECSZ, the maxima), are the base entry's. At more than one direction
 * G_QVKOLM_TRAYRT reads the floating-point flags of overflow, invalid operation and division by
 * zero to tell where a derivative can have come out so: it clears them inside the call, and the
 * host finds its own flags after it as it had them (kolm/platform.h).
 *
 * Host code. What the host's tray user routine returns (flooding method 5: the rating of
 * KOLM_TRAYXU, the diameter, weir length and areas of the sizing) enters the results as a
 * constant: nothing differentiates host code, so the derivatives through the routine are 0. A
 * result formed from it and from active inputs carries the derivatives of those inputs only (the
 * downcomer velocity SDCVEL of a governing stage those of QLIQ and OVDES).
 *
 * Ties. Where a correlation takes the larger or the smaller of two quantities (a maximum or a
 * minimum) and the two are equal, the derivative of every G_ entry of the library is the mean of
 * the two one-sided slopes: each quantity contributes half of its derivative. A bound that a
 * correlation applies as a test keeps the derivative of the branch the test takes.
 *
 * Iterated results. A result that an iteration finds (a diameter sized to a flooding fraction, a
 * root of a zero finder) carries the derivative of the steps the iteration took: exact for the
 * returned value while a small change of the inputs leaves the steps the same, but not the slope
 * of the converged root, from which it can differ widely. Take differences of converged results
 * where that slope is wanted.
 */
#pragma once

#include <stdint.h>

#include "kolm/engine_entries.h"

