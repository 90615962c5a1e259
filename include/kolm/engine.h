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
 * tray spacing. Section results over no stage that gave them a value (every stage unrated, or no
 * stage range the entry accepts): a maximum, a section pressure drop and a location code are 1e35
 * (the integer code 99999999), not 0; an empty range (IEND < ISTART) leaves them 0. One diameter
 * stays 0 as its driver fixes it: QVKOLM_TRAYSZ's DIAM (and IDMXST) when no stage governs.
 *
 * QVKOLM_PACKSR sizes a section (KIND 1) from the segments that gave a diameter: DIAM is the
 * largest of them, and 1e35 when none did (nothing is then rated). A segment gives no diameter
 * (DSTAGE 1e35, never 0 or below) when its traffic is unusable as above, or when its correlation
 * has none: the outside vendor component with none registered, the user method without a routine,
 * and traffic a correlation cannot use. A correlation gives, for a segment without liquid flow,
 * without vapour flow, or with a vapour at or above the liquid density, only what its formulas
 * define there (for instance a dry pressure drop, or a fraction of capacity of 0 without vapour);
 * where they define nothing (a capacity read at the logarithm of a flow parameter of 0, a density
 * difference of 0 or below, a flow ratio without a value, a flooding search with nothing to find)
 * the diameter, the pressure drop, the fractional capacity and the holdup are 1e35, as they are
 * formed from a missing flow parameter. Such a segment gets one history line, " PACKED SECTION:
 * STAGE     3 NOT SIZED, WV OUT OF RANGE" when its sizing gives no diameter, else " ... RATED, ..."
 * when its rating gives no pressure drop or no fractional capacity (" ... NOT RATED, ..." when
 * neither); the input named is OVDES when it is 0, QRV when the segment is sized from a given
 * capacity factor, else the first of WV, QVAP (0), RHOV (at or above RHOL), WL, QLIQ (0) and
 * FLOWPAR (not above 0, or missing) that explains it. A capacity ratio RSEG is the inverse of a
 * fractional capacity above 0, else 1e35. No result of QVKOLM_PACKSR is infinite or beyond 1e30 in
 * magnitude other than the marker 1e35.
 *
 * No result is NaN: one a correlation cannot give a number for (a vapour denser than its liquid
 * in a flooding correlation) is 1e35. Nor is a result formed from a missing one: in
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
