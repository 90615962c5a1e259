/* Platform hooks of the library: the host's history output and the form of a host user routine.
 *
 * History output. Engine routines write their traces and warnings as lines of exactly 80
 * characters to a history unit (a number the host chose when it created the diagnostic object).
 * A host may install its own output function; it then receives, once per line and in order, the
 * unit number and a pointer to the 80 characters of the line (not NUL-terminated). Without an
 * installed function every line goes to standard output, followed by a newline, the two in one
 * write: lines written on several threads at once come out whole, one after another.
 *
 * Refused calls. A function that takes arguments by reference refuses a call in which a pointer
 * it needs is null (one its header does not describe as one that may be null or is not read), and
 * a derivative entry one with more than 100 directions: nothing is computed or written, one line
 * goes to the history output for unit KOLM_REFUSAL_UNIT (" <function>: argument <name> is null;
 * nothing done", "; nothing done" left off where the 80 characters cannot hold it, or
 * " Parameter g_p_ is greater than g_pmax_"), and the function returns its failure: 1e35 for a
 * real result, 99999999 for an integer one, false, 1 in a status cell, or the code its header
 * lists (500000002 for the catalogue queries, kolm/catalogue.h); a section getter that answers
 * through result pointers writes the missing marker into those it was given. Null section, stage
 * and master handles keep the failures of their own headers, without a line. A call its header
 * says is refused for another reason writes its line the same way.
 *
 * User routines. The engine may call a routine of the host whose address a direct caller put into
 * a user-routine word of the engine control record (see kolm/engctl.h). Such a routine takes 80
 * arguments, each the address of a cell, and returns nothing.
 *
 * Floating-point modes and flags. Every library function computes in the default modes (rounding
 * to nearest, no flush to zero, no denormals read as zero, every exception masked) whatever the
 * caller's, and when it returns hands back the caller's modes and its exception flags exactly as
 * the caller had them at the call (on x86-64 those of MXCSR and of the x87 status word): a flag
 * the function raised or cleared while it computed (an invalid operation on a value without one,
 * an overflow whose result is screened out) does not reach the caller, so that std::fetestexcept
 * after a call tells only what the caller raised itself. So it does when it refuses the call or
 * runs host code (QVKOLM_DOCALL). The history output runs in the default modes on every line, the
 * line of a refused call included; the other host code runs in the modes in force where the
 * library calls it (the defaults in the middle of a calculation, the caller's for a user routine
 * called through QVKOLM_DOCALL). Nothing is left pending: an exception the caller unmasked does not
 * trap at its next operation.
 *
 * Host code and the floating-point state. Host code that a library function runs (the history
 * output, a user routine, an outside packing component below) finds the flags as the library left
 * them, and the modes and flags stand after it as they stood before it: what host code does to
 * them (clearing a flag, raising one, setting a mode) neither changes what the library computes
 * nor reaches the caller of the library function.
 */
#pragma once

#include <stdint.h>

#include "kolm/kolm_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Length of one history line. */
#define KOLM_HISTORY_LINE_LENGTH 80

/* History unit of the line a refused call writes. */
#define KOLM_REFUSAL_UNIT 6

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

/* Outside packing-vendor hydraulic component. The packing engine can hand one packed segment to a
 * vendor's hydraulic component (pressure-drop method 22, flooding method 20). A host that provides
 * such a component registers a factory for it under the component's ProgID or its class
 * identifier (the client tries "HydraulicDLL.PackingHydraulic", then
 * "{2484B18F-F193-46D4-A1FF-530453ABF3F8}"; names compare without regard to case). Without a
 * registered factory, or when the factory gives no instance, the component counts as not
 * installed and the client reports status -1000 with its outputs missing.
 *
 * Every calculation creates its own instance and releases it before returning. Each operation but
 * release returns 0 on success; any other value is the component's failure status, and the
 * operation then writes a NUL-terminated error text of at most KOLM_COMPONENT_ERROR_LENGTH bytes
 * (the NUL included) into error. Units: diameter m, flows kg/h, densities kg/m3, viscosities
 * mPa s, surface tension mN/m; capacity in percent, pressure drop in mbar per m of packing,
 * holdup as a fraction. */
#define KOLM_COMPONENT_ERROR_LENGTH 256

typedef struct KOLM_PackingComponentOps {
  int32_t (*put_packing_index)(void* self, int32_t index, char* error);
  int32_t (*put_diameter)(void* self, double value, char* error);
  int32_t (*put_foaming_factor)(void* self, double value, char* error);
  int32_t (*put_vapour_flow)(void* self, double value, char* error);
  int32_t (*put_liquid_flow)(void* self, double value, char* error);
  int32_t (*put_vapour_density)(void* self, double value, char* error);
  int32_t (*put_liquid_density)(void* self, double value, char* error);
  int32_t (*put_vapour_viscosity)(void* self, double value, char* error);
  int32_t (*put_liquid_viscosity)(void* self, double value, char* error);
  int32_t (*put_surface_tension)(void* self, double value, char* error);
  int32_t (*get_capacity)(void* self, double* value, char* error);
  int32_t (*get_result1)(void* self, double* value, char* error);
  int32_t (*get_result2)(void* self, double* value, char* error);
  int32_t (*get_pressure_drop)(void* self, double* value, char* error);
  int32_t (*get_holdup)(void* self, double* value, char* error);
  /* A text of the component: at most length bytes, the NUL included. */
  int32_t (*get_text)(void* self, char* text, int32_t length, char* error);
  int32_t (*calculate)(void* self, char* error);
  void (*release)(void* self);
} KOLM_PackingComponentOps;

/* One component instance: its operations and the instance they work on. */
typedef struct KOLM_PackingComponent {
  const KOLM_PackingComponentOps* ops;
  void* self;
} KOLM_PackingComponent;

/* Creates an instance into *component (context as given at registration). An instance exists when
 * the factory returns 0 and component->ops is not null; otherwise there is none and nothing is
 * released. */
typedef int32_t (*KOLM_PackingComponentFactory)(void* context, KOLM_PackingComponent* component);

/* Registers the factory under a ProgID or a class identifier (name), replacing an earlier one; a
 * null factory removes the registration. Returns 0, or 1 for a null or empty name. */
KOLM_API int32_t KOLM_RegisterPackingComponent(const char* name, KOLM_PackingComponentFactory factory,
                                               void* context);

#ifdef __cplusplus
}
#endif
