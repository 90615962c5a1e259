/* Platform hooks of the library: the host's history output and the form of a host user routine.
 *
 * History output. Engine routines write their traces and warnings as lines of exactly 80
 * characters to a history unit (a number the host chose when it created the diagnostic object).
 * A host may install its own output function; it then receives, once per line and in order, the
 * unit number and a pointer to the 80 characters of the line (not NUL-terminated). Without an
 * installed function every line goes to standard output, followed by a newline.
 *
 * User routines. The engine may call a routine of the host whose address a direct caller put into
 * a user-routine word of the engine control record (see kolm/engctl.h). Such a routine takes 80
 * arguments, each the address of a cell, and returns nothing.
 */
#pragma once

#include <stdint.h>

#include "kolm/kolm_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Length of one history line. */
#define KOLM_HISTORY_LINE_LENGTH 80

/* Receives one history line: the unit number (the low 32 bits of the history unit), the 80
 * characters of the line and the context pointer given at installation. */
typedef void (*KOLM_HistoryOutput)(int32_t unit, const char* line, void* context);

/* Installs the history output; a null function restores the standard output. Not thread-safe:
 * install it before any calculation starts. */
KOLM_API void KOLM_SetHistoryOutput(KOLM_HistoryOutput output, void* context);

#define KOLM_USER_ARGS10 void*, void*, void*, void*, void*, void*, void*, void*, void*, void*
/* A host user routine: 80 arguments by reference, no result. */
typedef void (*KOLM_UserRoutine)(KOLM_USER_ARGS10, KOLM_USER_ARGS10, KOLM_USER_ARGS10,
                                 KOLM_USER_ARGS10, KOLM_USER_ARGS10, KOLM_USER_ARGS10,
                                 KOLM_USER_ARGS10, KOLM_USER_ARGS10);
#undef KOLM_USER_ARGS10

#ifdef __cplusplus
}
#endif
