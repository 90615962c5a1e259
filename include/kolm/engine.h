/* Engine entries and user-routine calls.
 *
 * The three entries take every argument by reference, in the order kolm/engine_entries.h declares
 * them, and continue in their drivers with the same arguments. An array argument of one element
 * per column stage holds column stage s at element s - 1 (NSTG elements).
 *
 * CALLMODE rule of every entry: with ENGCTL->CALLMODE 1 the entry first creates a diagnostic
 * object (history unit NH, level OBJLEVEL) and a results list and stores their handles in
 * DIAGOBJ and RESOBJ (a handle stays 0 when its object cannot be created); QVKOLM_TRAYRT in this
 * mode also hands its driver private cells in place of VOLTRAY, VOLDC and HFROTH, so the
 * caller's arrays 98 to 100 are left untouched. Any other CALLMODE uses the handles as given.
 *
 * Stage traffic no correlation can use: a stage whose flow (WL, WV, QLIQ, QVAP) is negative,
 * 1e35 or not finite, or whose density (RHOL, RHOV), liquid viscosity (VISL; of QVKOLM_TRAYSZ only
 * when given) or surface tension (SIGMA) is not above zero, 1e35 or not finite, is not rated (not
 * sized): its results are 1e35 and one history line names the stage and the argument, e.g.
 * " TRAY RATING: STAGE     7 NOT RATED, RHOV OUT OF RANGE" (" PACKED SECTION: ...", " TRAY SIZING:
 * ... NOT SIZED, ..."); QVKOLM_PACKSR also checks VISV when given, and QVKOLM_TRAYRT the diameter and
 * tray spacing. A packed section one of whose segments is not sized has no diameter (1e35).
 * Section results over no stage that gave them a value (every stage unrated, or no stage range the
 * entry accepts): a maximum, a section pressure drop and a location code are 1e35 (the integer
 * code 99999999), not 0; an empty range (IEND < ISTART) leaves them 0. Two diameters stay 0 as
 * their drivers fix them: QVKOLM_TRAYSZ's DIAM (and IDMXST) when no stage governs, and
 * QVKOLM_PACKSR's DIAM and DSTAGE sized by a correlation that gives no diameter (the outside
 * vendor component with none registered): nothing is rated at 0, so every result formed from it
 * is 1e35. No result is NaN: one a correlation cannot give a number for (a vapour denser than its
 * liquid in a flooding correlation) is 1e35. Nor is a result formed from a missing one: in
 * QVKOLM_PACKSR a segment's holdup volume HOLD is 1e35 when its holdup, its height or (for a
 * holdup the fractional capacity scales) its fractional capacity is missing, the packed height
 * HPACK is 1e35 when a segment's height is, and an optional result in RUSR formed from a
 * missing value is 1e35.
 *
 * No exception leaves an entry: a calculation that ends with one files a record with code
 * 900000059 ("The calculation ended with an unexpected exception.") in the results list RESOBJ,
 * when there is one, and the entry returns.
 */
#pragma once

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/kolm_api.h"

/* QVKOLM_PACKSR (84 arguments; ENGCTL is argument 54), QVKOLM_TRAYRT (101; ENGCTL is 84),
 * QVKOLM_TRAYSZ (61; ENGCTL is 59), QVKOLM_CHECK_FPTR and QVKOLM_DOCALL. */
#include "kolm/engine_entries.h"
