/* The engine control record ENGCTL: 28 words of 64-bit integers, word n at byte 8n, passed by
 * reference to every engine entry and handed down unchanged to the engine routines.
 *
 * On a direct call the caller owns the record and fills it: CALLMODE 1 makes the entry create its
 * own diagnostic object (history unit NH, level OBJLEVEL) and results list and store their
 * handles in DIAGOBJ and RESOBJ (the caller frees them with DELETE_DIAGOBJECT_F and
 * DELETE_RESULTSOBJECT_F). It does so at every call, overwriting both handles: a caller that
 * calls several times in CALLMODE 1 frees the two objects after each call (freeing only the last
 * call's leaks the others), or creates them once and calls in CALLMODE 2. CALLMODE 2 uses the
 * handles the caller put into DIAGOBJ and RESOBJ
 * (either may be 0). DIAGLVL is the diagnostic level in force that gates the engine's traces. A
 * user-routine word (PKUSRFN, TRUSRFN) holds the address of a KOLM_UserRoutine or 0.
 */
#pragma once

#include <stdint.h>

typedef struct KOLM_ENGCTL {
  int64_t NH;         /*  0 history unit for a diagnostic object the entry creates */
  int64_t ITERNO;     /*  1 iteration number; repeated packing messages are filed on iteration 1 */
  int64_t OBJLEVEL;   /*  2 diagnostic level for a diagnostic object the entry creates */
  int64_t UNUSED3;    /*  3 not used */
  int64_t STICHFLAG;  /*  4 -999: default Stichlmair holdup constants may be used */
  int64_t DEFUSED;    /*  5 out: 1 when such defaults were used, else 0 */
  int64_t PKRESET;    /*  6 out: set to 0 by the packing driver */
  int64_t PKUSRFN;    /*  7 packing user routine address, 0 for none */
  int64_t PKUSRNI;    /*  8 length of the user integer work array (packing) */
  int64_t PKUSRNR;    /*  9 length of the user real work array (packing) */
  int64_t PKUSRIOFF;  /* 10 first position (1-based) used in the user integer array (packing) */
  int64_t PKUSRROFF;  /* 11 first position (1-based) used in the user real array (packing) */
  int64_t TRUSRFN;    /* 12 tray user routine address, 0 for none */
  int64_t TRUSRNI;    /* 13 length of the user integer work array (trays) */
  int64_t TRUSRNR;    /* 14 length of the user real work array (trays) */
  int64_t TRUSRIOFF;  /* 15 first position used in the user integer array (trays) */
  int64_t TRUSRROFF;  /* 16 first position used in the user real array (trays) */
  int64_t CALLMODE;   /* 17 1: the entry creates its objects; 2: DIAGOBJ and RESOBJ are supplied */
  int64_t DIAGOBJ;    /* 18 diagnostic object handle, 0 for none */
  int64_t RESOBJ;     /* 19 results list handle, 0 for none */
  int64_t UNUSED20;   /* 20 not used */
  int64_t SZDPFLAG;   /* 21 tray sizing: nonzero (not IMISS) adds pressure drop to the Ballast sizing */
  int64_t DIAGLVL;    /* 22 diagnostic level in force */
  int64_t NUTTOPT;    /* 23 Nutter fitting option of the Float Valve capacity factor */
  int64_t CHARTCODE;  /* 24 out: last Flexitray chart-range code */
  int64_t FLXWARN;    /* 25 out: Flexitray sizing warning */
  int64_t STATHEAD;   /* 26 nonzero: stage pressure drops include the static head */
  int64_t GPDCOPT;    /* 27 option of the GPDC-85 and Sherwood-Leva-Eckert correlations */
} KOLM_ENGCTL;

#define KOLM_ENGCTL_WORDS 28
