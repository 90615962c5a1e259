/* Engine message channel: history output, result records filed by the engine, and the handle
 * functions through which engine code creates, queries and deletes diagnostic objects and results
 * lists.
 *
 * Conventions. Every argument is passed by reference (the address of a cell) unless said.
 * Handles are 64-bit cells holding the address of a CQVKOLMDiagnostic or CQVKOLMResults; 0 means
 * none. Status cells (ierr) are set to 0 on success. A character argument is a blank-padded field
 * whose length follows, by value, after the last argument, in the order of the character
 * arguments. A message line is a field of 80 characters; a message buffer holds 8 lines (640
 * characters). Line counts are taken as 0 .. 8: a count above 8 is read as 8, below 0 as 0.
 *
 * Reading a character input: when its length is at least 4 and its first four characters are all
 * NUL it stands for no text (treated as the empty text); otherwise the text ends at its first NUL
 * within the length, or else is the field without its trailing blanks. Writing a character
 * output: the text is copied (as much as fits) and the rest of the field is filled with blanks.
 */
#pragma once

#include <stdint.h>

#include "kolm/kolm_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Length of a message line and of a message buffer; the most lines a message has. */
#define KOLM_MSG_LINE 80
#define KOLM_MSG_BUFFER 640
#define KOLM_MSG_MAX_LINES 8

/* ---- engine routines ------------------------------------------------------------------------ */

/* Sends n lines (n x 80 characters) to the history unit of the diagnostic object diagobj. A NUL
 * left in a line is written as a blank. line_length (80) is not read. */
KOLM_API void MSGTOHIS(const int64_t* diagobj, const int64_t* n, const char* lines, int64_t line_length);

/* Files one result record in the results list resobj: routine name (8 characters), result code,
 * the seven engine integers i1..i7, n lines (n x 80 characters). ierr receives the status of
 * QVKOLM_IRRCHK_F. line_length (80) is not read. */
KOLM_API void QVKOLM_IRRCHK(const int64_t* resobj, const char* name, const int64_t* code,
                            const int64_t* i1, const int64_t* i2, const int64_t* i3, const int64_t* i4,
                            const int64_t* i5, const int64_t* i6, const int64_t* i7, const int64_t* n,
                            const char* lines, int64_t* ierr, int64_t name_length, int64_t line_length);

/* Copies n lines (n x 80) into buffer (640); the rest of the buffer is filled with blanks. */
KOLM_API void MSGMANYTOONE(const int64_t* n, const char* lines, char* buffer, int64_t line_length,
                           int64_t buffer_length);

/* Copies n lines out of buffer (640) into lines (n x 80), every NUL replaced by a blank. */
KOLM_API void QVKOLM_MSGONETOMANY(const int64_t* n, char* lines, const char* buffer, int64_t line_length,
                                  int64_t buffer_length);

/* Writes n lines of exactly 80 characters to history unit nh (nothing when nh <= 0). text is a
 * NUL-terminated string of which at most the first 640 characters are read; a NUL and anything
 * past the end of the text are written as blanks. A null text writes n blank lines. */
KOLM_API void MSGTOUNIT(const int64_t* nh, const int64_t* n, const char* text);

/* ---- engine-callable functions -------------------------------------------------------------- */

/* handle := new diagnostic object with HistoryUnit nh and DiagnosticLevel level; on failure
 * handle := 0 and ierr := 1. */
KOLM_API void CREATE_DIAGOBJECT_F(const int64_t* nh, const int64_t* level, int64_t* handle, int64_t* ierr);
/* handle := new empty results list; on failure handle := 0 and ierr := 1. */
KOLM_API void CREATE_RESULTSOBJECT_F(int64_t* handle, int64_t* ierr);
/* Deletes the object when the handle is not 0; the handle cell keeps its value. */
KOLM_API void DELETE_DIAGOBJECT_F(const int64_t* handle, int64_t* ierr);
KOLM_API void DELETE_RESULTSOBJECT_F(const int64_t* handle, int64_t* ierr);
/* level := DiagnosticLevel of the object, 0 without one. */
KOLM_API void QVKOLM_GETDIAGLEVEL_F(const int64_t* handle, int64_t* level, int64_t* ierr);
/* unit := HistoryUnit of the object, 0 without one. */
KOLM_API void QVKOLM_GETNH_F(const int64_t* handle, int64_t* unit, int64_t* ierr);
/* count := records in the list, 0 without one. */
KOLM_API void QVKOLM_GETRESSCOUNT_F(const int64_t* handle, int64_t* count, int64_t* ierr);

/* Files one record: Source := name blank-padded to 8, Code := code, MessageIndex .. MessageFlag
 * := i1 .. i7, and n lines of 80 characters taken from text. Without a handle nothing is filed.
 * ierr: 0; 900000001 when the list cannot grow (nothing filed); 1 on any other failure. */
KOLM_API void QVKOLM_IRRCHK_F(const int64_t* resobj, const char* name, const int64_t* code,
                              const int64_t* i1, const int64_t* i2, const int64_t* i3, const int64_t* i4,
                              const int64_t* i5, const int64_t* i6, const int64_t* i7, const int64_t* n,
                              const char* text, int64_t* ierr, int64_t name_length, int64_t text_length);

/* Reads record index (0-based) back: name := Source, level := the level of its code, i1 .. i7,
 * n := its line count, line i of lines := its line i blank-padded to 80 characters (only what
 * fits in lines_length is written). An index outside the list sets ierr := 1 and leaves every
 * output untouched. Without a handle the outputs keep their values, the character outputs being
 * blank-padded after their first NUL. */
KOLM_API void QVKOLM_GETRESULT_F(const int64_t* resobj, const int64_t* index, char* name, int64_t* level,
                                 int64_t* i1, int64_t* i2, int64_t* i3, int64_t* i4, int64_t* i5,
                                 int64_t* i6, int64_t* i7, int64_t* n, char* lines, int64_t* ierr,
                                 int64_t name_length, int64_t lines_length);

/* Hands n lines of text to MSGTOUNIT with the history unit of diagobj, when there is an object
 * and its unit is above 0; otherwise does nothing. ierr := 1 on failure. */
KOLM_API void QVKOLM_FORTRANMSGTOHIS_F(const int64_t* diagobj, const int64_t* n, const char* text, int64_t* ierr,
                                       int64_t text_length);

#ifdef __cplusplus
}
#endif
