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
