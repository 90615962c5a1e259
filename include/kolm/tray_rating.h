/* Rating of one tray with the host's user rating routine.
 *
 * KOLM_TRAYXU builds the pass geometry of the tray, fills the 60-cell geometry record TRAYXUGEO
 * (argument 18) and calls the tray user routine of ENGCTL (word TRUSRFN) through QVKOLM_DOCALL
 * with 80 arguments: its own arguments 1 to 18; the ENGCTL words TRUSRNI, the user integer array
 * from position TRUSRIOFF, TRUSRNR and the user real array from position TRUSRROFF; a private
 * cell; the 20-real return block; its own arguments 23 to 30; a zero cell for the rest. The
 * flooding percentages (argument 15) and arguments 58 to 62 are set to 1e35 (missing) first; the
 * return block is set to 1e35 before every call, so a tray without a user routine reports every
 * result missing. Return block: cells 1-4 pressure drop per pass (mm of liquid), 5-8 downcomer
 * velocity (gpm/ft2), 9-12 downcomer backup (mm of liquid), 13-16 backup over tray spacing (%),
 * 17-20 weir load (gpm/ft), copied to arguments 58 to 62.
 *
 * TRAYXUGEO: cells 1-4 weir heights (m); 5-8 outlet weir lengths (m); 9-12 top and 13-16 bottom
 * downcomer widths (m); 17-20 top and 21-24 bottom downcomer areas (m2); 25-28 clearances (m);
 * 29-32 straight heights (m); 33-36 flow-path lengths (m); 37-40 mean flow widths (m); 41-44
 * active areas (m2 x 0.001); 45-48 caps and 49-52 cap rows per pass as reals; 53 the off-centre
 * position (mm); 54-60 hole diameter, hole area ratio, deck thickness, cap diameter, cap spacing,
 * skirt height, overall efficiency.
 *
 * Argument table, rows as in kolm/engine.h. Pass counts outside 1 to 4 are read as four.
 */
#pragma once

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/engine.h"
#include "kolm/kolm_api.h"

#define KOLM_TRAYXU_ARGS(X) \
  X(FIRST, 1, MODE, I, 1, in) X(NEXT, 2, STAGE, I, 1, in) X(NEXT, 3, LIQMASS, R, 1, in) \
  X(NEXT, 4, VAPMASS, R, 1, in) X(NEXT, 5, LIQVOL, R, 1, in) X(NEXT, 6, VAPVOL, R, 1, in) \
  X(NEXT, 7, RHOL, R, 1, in) X(NEXT, 8, RHOV, R, 1, in) X(NEXT, 9, SIGMA, R, 1, in) \
  X(NEXT, 10, FLOWPAR, R, 1, in) X(NEXT, 11, QRV, R, 1, in) X(NEXT, 12, FOAM, R, 1, in) \
  X(NEXT, 13, NPASS, I, 1, in) X(NEXT, 14, TSPACE, R, 1, in) X(NEXT, 15, FLOOD, R, 4, out) \
  X(NEXT, 16, DIAM, R, 1, in) X(NEXT, 17, PASSCELL, R, 1, io) X(NEXT, 18, TRAYXUGEO, R, 60, out) \
  X(NEXT, 19, NIUSR, I, 1, in) X(NEXT, 20, IUSR, I, 0, io) X(NEXT, 21, NRUSR, I, 1, in) \
  X(NEXT, 22, RUSR, R, 0, io) X(NEXT, 23, PRES, R, 1, in) X(NEXT, 24, WML, R, 1, in) \
  X(NEXT, 25, WMV, R, 1, in) X(NEXT, 26, VISL, R, 1, in) X(NEXT, 27, VISV, R, 1, in) \
  X(NEXT, 28, LLOADA, R, 1, in) X(NEXT, 29, LLOAD, R, 1, in) X(NEXT, 30, ITRAY, I, 1, in) \
  X(NEXT, 31, HWEIR, R, 4, in) X(NEXT, 32, DCTOPW, R, 4, in) X(NEXT, 33, DCBOTW, R, 4, in) \
  X(NEXT, 34, DCTOPA, R, 4, out) X(NEXT, 35, DCBOTA, R, 4, out) X(NEXT, 36, DCCLR, R, 4, in) \
  X(NEXT, 37, DCSTRH, R, 4, in) X(NEXT, 38, NCAPS, I, 4, in) X(NEXT, 39, NROWS, I, 4, in) \
  X(NEXT, 40, OFCWALL, R, 1, io) X(NEXT, 41, HOLED, R, 1, in) X(NEXT, 42, HOLEAR, R, 1, in) \
  X(NEXT, 43, DECKT, R, 1, in) X(NEXT, 44, CAPD, R, 1, in) X(NEXT, 45, CAPSP, R, 1, in) \
  X(NEXT, 46, SKIRT, R, 1, in) X(NEXT, 47, EFFOV, R, 1, in) X(NEXT, 48, WTOPMM, R, 4, in) \
  X(NEXT, 49, WBOTMM, R, 4, in) X(NEXT, 50, HSTRMM, R, 4, in) X(NEXT, 51, HWMM, R, 4, in) \
  X(NEXT, 52, CLRMM, R, 4, in) X(NEXT, 53, DIAMMM, R, 1, in) X(NEXT, 54, ACOL, R, 1, in) \
  X(NEXT, 55, UNUSED55, R, 1, in) X(NEXT, 56, UNUSED56, R, 1, in) X(NEXT, 57, UNUSED57, R, 1, in) \
  X(NEXT, 58, DPUSR, R, 4, out) X(NEXT, 59, DCVELUSR, R, 4, out) X(NEXT, 60, DCBUSR, R, 4, out) \
  X(NEXT, 61, BTSUSR, R, 4, out) X(NEXT, 62, WLUSR, R, 4, out) X(NEXT, 63, NVALV, I, 4, in) \
  X(NEXT, 64, VDENS, R, 1, in) X(NEXT, 65, ENGCTL, C, 1, io)

/* KOLM_TRAYXU (65 arguments; ENGCTL is argument 65) is declared written out in
 * kolm/engine_entries.h, generated from this table. */
