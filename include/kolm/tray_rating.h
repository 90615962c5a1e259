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
 * Pass counts outside 1 to 4 are read as four.
 *
 * The downcomer areas (arguments 34, 35) and the record's weir lengths, downcomer areas, flow
 * paths, mean widths and active areas are formed from the layout alone: the column diameter in mm
 * (argument 53), the top and bottom widths in mm (48, 49) of the downcomers the pass count has and
 * the off-centre position (40) of three and four passes. The diameter and those widths have no
 * default: where one is missing (1e35 or more) every word formed from it is 1e35. None of those
 * words comes back below 0: a layout that leaves one so (an off-centre downcomer given at the wall)
 * has it 1e35. Where the diameter and those widths have values, the first such word the layout
 * leaves 1e35 (below 0, or without a value: a column of 0 mm) is named by one line for unit
 * KOLM_REFUSAL_UNIT: the off-centre position, a downcomer area or the record
 * (" KOLM_TRAYXU: TRAYXUGEO BELOW ZERO", " KOLM_TRAYXU: DCTOPA WITHOUT A VALUE", OFCWALL).
 *
 * A value without meaning is refused and taken as the input missing, with one history line for
 * unit KOLM_REFUSAL_UNIT (kolm/platform.h) naming it (" KOLM_TRAYXU: DIAMMM OUT OF RANGE"): not a
 * number or -inf for every real input; below 0 for the flows, densities, spacing, lengths, areas,
 * ratios, efficiency and counts the call reads or repeats in TRAYXUGEO (a liquid density or cap
 * diameter of 0 as well). The record repeats such an input as 1e35 (a count as 99999999), a
 * refused position is balanced as a missing one is, and a refused input the user routine receives
 * by reference reaches it as a cell of the call holding 1e35 (the host's own cell is not written;
 * the user work arrays are the routine's own and are handed on as they stand). The inputs the
 * routine alone reads (the volumetric flows, vapour density, surface tension, flow parameter, vapour
 * load, foaming factor, diameter in m, pressure, molecular weights, viscosities and liquid loads)
 * stand at any sign.
 */
#pragma once

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/kolm_api.h"

/* KOLM_TRAYXU (65 arguments; ENGCTL is argument 65) is declared written out in
 * kolm/engine_entries.h. */
#include "kolm/engine_entries.h"
