/* Engine entries and user-routine calls.
 *
 * The three entries take every argument by reference, in the order of the tables below, and
 * continue in their drivers with the same arguments. A table row reads
 *   X(separator, position, name, kind, elements, direction)
 * kind: I 64-bit integer, R double, C the control record (kolm/engctl.h), W an untyped work cell;
 * elements: 1 a scalar, N one per column stage (N = NSTG, element s for column stage s), 2, 4, 6,
 * 8 or 9 a fixed array (4: one cell per tray pass), 0 a cell the driver does not read through
 * this table (user work arrays, unused cells); direction: in, out, io (in and out), none.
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
 * liquid in a flooding correlation) is 1e35.
 *
 * No exception leaves an entry: a calculation that ends with one files a record with code
 * 900000059 ("The calculation ended with an unexpected exception.") in the results list RESOBJ,
 * when there is one, and the entry returns.
 */
#pragma once

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/kolm_api.h"

/* ---- argument tables ------------------------------------------------------------------------ */

/* The eleven per-stage traffic arrays the three entries share, from position p on: liquid and
 * vapour mass flows, liquid and vapour volumetric flows, liquid and vapour densities, liquid and
 * vapour viscosities, surface tension, flow parameter and vapour load. */
#define KOLM_STAGE_TRAFFIC_ARGS(X, p) \
  X(NEXT, (p), WL, R, N, in) X(NEXT, (p) + 1, WV, R, N, in) X(NEXT, (p) + 2, QLIQ, R, N, in) \
  X(NEXT, (p) + 3, QVAP, R, N, in) X(NEXT, (p) + 4, RHOL, R, N, in) X(NEXT, (p) + 5, RHOV, R, N, in) \
  X(NEXT, (p) + 6, VISL, R, N, in) X(NEXT, (p) + 7, VISV, R, N, in) X(NEXT, (p) + 8, SIGMA, R, N, in) \
  X(NEXT, (p) + 9, FLOWPAR, R, N, in) X(NEXT, (p) + 10, QRV, R, N, in)

#define KOLM_PACKSR_ARGS(X) \
  X(FIRST, 1, NSECT, I, 1, in) X(NEXT, 2, NSTG, I, 1, in) X(NEXT, 3, NSTGSEC, I, 1, in) \
  X(NEXT, 4, ISTART, I, 1, in) X(NEXT, 5, IEND, I, 1, in) X(NEXT, 6, KIND, I, 1, in) \
  X(NEXT, 7, IDPMETH, I, 1, in) X(NEXT, 8, IPTYPE, I, 1, in) X(NEXT, 9, IPSIZE, I, 1, in) \
  X(NEXT, 10, IPMAT, I, 1, in) X(NEXT, 11, IPVEND, I, 1, in) X(NEXT, 12, PFAC, R, 1, io) \
  X(NEXT, 13, HETPIN, R, 1, in) X(NEXT, 14, FOAM, R, 1, in) X(NEXT, 15, OVDES, R, 1, in) \
  KOLM_STAGE_TRAFFIC_ARGS(X, 16) X(NEXT, 27, DIAM, R, 1, io) \
  X(NEXT, 28, FRACMAX, R, 1, in) X(NEXT, 29, CSFLOOD, R, 1, in) X(NEXT, 30, CSDES, R, 1, in) \
  X(NEXT, 31, DPSECT, R, 1, in) X(NEXT, 32, DPPERH, R, 1, in) X(NEXT, 33, DSTAGE, R, N, out) \
  X(NEXT, 34, DPSTAGE, R, N, out) X(NEXT, 35, PRES, R, N, in) X(NEXT, 36, FRCAP, R, N, out) \
  X(NEXT, 37, HETP, R, N, out) X(NEXT, 38, HPACK, R, 1, io) X(NEXT, 39, FRCAPMX, R, 1, out) \
  X(NEXT, 40, DPSEC, R, 1, out) X(NEXT, 41, CSMAX, R, 1, out) X(NEXT, 42, AREA, R, 1, io) \
  X(NEXT, 43, VOIDF, R, 1, io) X(NEXT, 44, CORRANG, R, 1, in) X(NEXT, 45, CORRS, R, 1, in) \
  X(NEXT, 46, CORRC, R, 1, in) X(NEXT, 47, STC1, R, 1, io) X(NEXT, 48, STC2, R, 1, io) \
  X(NEXT, 49, STC3, R, 1, io) X(NEXT, 50, HOLDMX, R, 1, out) X(NEXT, 51, STICHDB, I, 1, out) \
  X(NEXT, 52, HOLD, R, N, out) X(NEXT, 53, IFLMETH, I, 1, in) X(NEXT, 54, ENGCTL, C, 1, io) \
  X(NEXT, 55, WORK55, W, 0, none) X(NEXT, 56, ISTAT, I, 1, out) X(NEXT, 57, IMSGATE, I, 1, in) \
  X(NEXT, 58, PKSRRES, I, 6, out) X(NEXT, 59, SHEET, R, 1, in) X(NEXT, 60, IUSR, I, 0, io) \
  X(NEXT, 61, NIUSR, I, 1, in) X(NEXT, 62, RUSR, R, 0, io) X(NEXT, 63, NRUSR, I, 1, in) \
  X(NEXT, 64, WML, R, N, in) X(NEXT, 65, WMV, R, N, in) X(NEXT, 66, RSEG, R, N, out) \
  X(NEXT, 67, FLOODLIM, R, 1, in) X(NEXT, 68, DNOM, R, 1, io) X(NEXT, 69, BSCL, R, 1, in) \
  X(NEXT, 70, BSCV, R, 1, in) X(NEXT, 71, VLMAX, R, 1, out) X(NEXT, 72, VL, R, N, out) \
  X(NEXT, 73, WALLIS1, R, 1, io) X(NEXT, 74, WALLIS2, R, 1, io) X(NEXT, 75, WALLIS3, R, 1, io) \
  X(NEXT, 76, WALLIS4, R, 1, io) X(NEXT, 77, WALLIS5, R, 1, io) X(NEXT, 78, WALLIS6, R, 1, io) \
  X(NEXT, 79, WALLIS7, R, 1, io) X(NEXT, 80, WALLIS8, R, 1, io) X(NEXT, 81, WALLIS9, R, 1, io) \
  X(NEXT, 82, PKOUTIDX, I, 9, in) X(NEXT, 83, IUWRT, I, 1, in) X(NEXT, 84, IPMOPT, I, 1, in)

#define KOLM_TRAYRT_ARGS(X) \
  X(FIRST, 1, NSECT, I, 1, in) X(NEXT, 2, NSTG, I, 1, in) X(NEXT, 3, NSTGSEC, I, 1, in) \
  X(NEXT, 4, ISTART, I, 1, in) X(NEXT, 5, IEND, I, 1, in) X(NEXT, 6, ITRAY, I, 1, in) \
  X(NEXT, 7, NPASS, I, 1, in) X(NEXT, 8, DIAM, R, 1, in) X(NEXT, 9, TSPACE, R, 1, in) \
  X(NEXT, 10, HWEIR, R, 4, io) X(NEXT, 11, DCCLR, R, 4, io) X(NEXT, 12, DCTOPW, R, 4, io) \
  X(NEXT, 13, DCBOTW, R, 4, in) X(NEXT, 14, DCSTRH, R, 4, io) X(NEXT, 15, IEDGE, I, 4, io) \
  X(NEXT, 16, DECKT, R, 1, in) X(NEXT, 17, IVTYPE, I, 1, in) X(NEXT, 18, VALVET, R, 1, in) \
  X(NEXT, 19, IVMAT, I, 1, in) X(NEXT, 20, VDENS, R, 1, in) X(NEXT, 21, NVALV, I, 4, io) \
  X(NEXT, 22, VLIFT, R, 1, in) X(NEXT, 23, HOLEAR, R, 1, in) X(NEXT, 24, HOLED, R, 1, in) \
  X(NEXT, 25, CAPD, R, 1, io) X(NEXT, 26, NCAPS, I, 4, io) X(NEXT, 27, NROWS, I, 4, io) \
  X(NEXT, 28, CAPSP, R, 1, in) X(NEXT, 29, SKIRT, R, 1, in) X(NEXT, 30, OVDES, R, 1, in) \
  X(NEXT, 31, FOAM, R, 1, in) X(NEXT, 32, EFFOV, R, 1, in) KOLM_STAGE_TRAFFIC_ARGS(X, 33) \
  X(NEXT, 44, IFLMETH, I, 1, in) X(NEXT, 45, OFCWALL, R, 1, io) \
  X(NEXT, 46, IFLMXST, I, 1, out) X(NEXT, 47, IBTSMXST, I, 1, out) X(NEXT, 48, IVELMXST, I, 1, out) \
  X(NEXT, 49, FLOODMX, R, 1, out) X(NEXT, 50, DPSEC, R, 1, out) X(NEXT, 51, BTSBKMX, R, 1, out) \
  X(NEXT, 52, BTSMX, R, 1, out) X(NEXT, 53, DCVELMX, R, 1, out) X(NEXT, 54, DCVRMX, R, 1, out) \
  X(NEXT, 55, FLOODA, R, N, out) X(NEXT, 56, DPA, R, N, out) X(NEXT, 57, DCBACKA, R, N, out) \
  X(NEXT, 58, BTSA, R, N, out) X(NEXT, 59, DCVELA, R, N, out) X(NEXT, 60, DCVRA, R, N, out) \
  X(NEXT, 61, FLOODB, R, N, out) X(NEXT, 62, DPB, R, N, out) X(NEXT, 63, DCBACKB, R, N, out) \
  X(NEXT, 64, BTSB, R, N, out) X(NEXT, 65, DCVELB, R, N, out) X(NEXT, 66, DCVRB, R, N, out) \
  X(NEXT, 67, FLOODC, R, N, out) X(NEXT, 68, DPC, R, N, out) X(NEXT, 69, DCBACKC, R, N, out) \
  X(NEXT, 70, BTSC, R, N, out) X(NEXT, 71, DCVELC, R, N, out) X(NEXT, 72, DCVRC, R, N, out) \
  X(NEXT, 73, FLOODD, R, N, out) X(NEXT, 74, DPD, R, N, out) X(NEXT, 75, DCBACKD, R, N, out) \
  X(NEXT, 76, BTSD, R, N, out) X(NEXT, 77, DCVELD, R, N, out) X(NEXT, 78, DCVRD, R, N, out) \
  X(NEXT, 79, DPAVG, R, N, out) X(NEXT, 80, DPDRY, R, N, out) X(NEXT, 81, HLIQ, R, N, out) \
  X(NEXT, 82, WLMAX, R, 1, out) X(NEXT, 83, IWLMXST, I, 1, out) X(NEXT, 84, ENGCTL, C, 1, io) \
  X(NEXT, 85, PRES, R, N, in) X(NEXT, 86, IUSR, I, 0, io) X(NEXT, 87, NIUSR, I, 1, in) \
  X(NEXT, 88, RUSR, R, 0, io) X(NEXT, 89, NRUSR, I, 1, in) X(NEXT, 90, WML, R, N, in) \
  X(NEXT, 91, WMV, R, N, in) X(NEXT, 92, VFLRAT, R, N, out) X(NEXT, 93, LFLRAT, R, N, out) \
  X(NEXT, 94, FLOODLIM, R, 1, in) X(NEXT, 95, FADCBK, R, 1, in) X(NEXT, 96, AERMUL, R, 1, in) \
  X(NEXT, 97, UNUSED97, I, 0, none) X(NEXT, 98, VOLTRAY, R, N, out) X(NEXT, 99, VOLDC, R, N, out) \
  X(NEXT, 100, HFROTH, R, N, out) X(NEXT, 101, TRXRES, R, 2, out)

/* Arguments 39 to 45 are values of the governing stage: two capacity factors of the valve-tray
 * sizing methods, the flow-path length, the downcomer area per pass, the active area, the
 * downcomer backup fraction and the stage pressure drop without static head. */
#define KOLM_TRAYSZ_ARGS(X) \
  X(FIRST, 1, NSECT, I, 1, in) X(NEXT, 2, NSTG, I, 1, in) X(NEXT, 3, NSTGSEC, I, 1, in) \
  X(NEXT, 4, ISTART, I, 1, in) X(NEXT, 5, IEND, I, 1, in) X(NEXT, 6, ITRAY, I, 1, in) \
  X(NEXT, 7, NPASS, I, 1, in) X(NEXT, 8, TSPACE, R, 1, in) X(NEXT, 9, FRACFL, R, 1, in) \
  X(NEXT, 10, FOAM, R, 1, in) X(NEXT, 11, DMIN, R, 1, in) X(NEXT, 12, DCAMIN, R, 1, in) \
  X(NEXT, 13, OVDES, R, 1, in) X(NEXT, 14, HWEIR, R, 1, io) X(NEXT, 15, DCCLR, R, 1, in) \
  X(NEXT, 16, DECKT, R, 1, in) X(NEXT, 17, IVTYPE, I, 1, in) X(NEXT, 18, VALVET, R, 1, in) \
  X(NEXT, 19, IVMAT, I, 1, in) X(NEXT, 20, CSLOTAR, R, 1, in) X(NEXT, 21, HOLEAR, R, 1, in) \
  X(NEXT, 22, DPDIV, R, 1, in) KOLM_STAGE_TRAFFIC_ARGS(X, 23) \
  X(NEXT, 34, DIAM, R, 1, out) X(NEXT, 35, IFLMETH, I, 1, in) X(NEXT, 36, DPSECSZ, R, 1, out) \
  X(NEXT, 37, SWLEN, R, 1, out) X(NEXT, 38, SDCVEL, R, 1, out) X(NEXT, 39, CSVALV1, R, 1, out) \
  X(NEXT, 40, CSVALV2, R, 1, out) X(NEXT, 41, FPLGOV, R, 1, out) X(NEXT, 42, ADCGOV, R, 1, out) \
  X(NEXT, 43, AACTGOV, R, 1, out) X(NEXT, 44, BKFRGOV, R, 1, out) X(NEXT, 45, DPNOSH, R, 1, out) \
  X(NEXT, 46, IDMXST, I, 1, out) X(NEXT, 47, DCARAT, R, 1, out) X(NEXT, 48, DPSTGSZ, R, N, out) \
  X(NEXT, 49, DSTAGE, R, N, out) X(NEXT, 50, AACT, R, N, out) X(NEXT, 51, ADCS, R, N, out) \
  X(NEXT, 52, PRES, R, N, in) X(NEXT, 53, IUSR, I, 0, io) X(NEXT, 54, NIUSR, I, 1, in) \
  X(NEXT, 55, RUSR, R, 0, io) X(NEXT, 56, NRUSR, I, 1, in) X(NEXT, 57, WML, R, N, in) \
  X(NEXT, 58, WMV, R, N, in) X(NEXT, 59, ENGCTL, C, 1, io) X(NEXT, 60, UNUSED60, I, 0, none) \
  X(NEXT, 61, TSZRES, R, 8, out)

/* ---- expanding a table into a parameter or argument list ------------------------------------ */

#define KOLM_ARG_SEP_FIRST
#define KOLM_ARG_SEP_NEXT ,
#define KOLM_ARG_TYPE_I_in const int64_t*
#define KOLM_ARG_TYPE_I_out int64_t*
#define KOLM_ARG_TYPE_I_io int64_t*
#define KOLM_ARG_TYPE_I_none int64_t*
#define KOLM_ARG_TYPE_R_in const double*
#define KOLM_ARG_TYPE_R_out double*
#define KOLM_ARG_TYPE_R_io double*
#define KOLM_ARG_TYPE_C_io KOLM_ENGCTL*
#define KOLM_ARG_TYPE_W_none void*
/* "type name" for a parameter list */
#define KOLM_ARG_PARAM(sep, pos, name, kind, elements, dir) KOLM_ARG_SEP_##sep KOLM_ARG_TYPE_##kind##_##dir name
/* "name" for an argument list */
#define KOLM_ARG_NAME(sep, pos, name, kind, elements, dir) KOLM_ARG_SEP_##sep name

/* ---- the entries, written out ------------------------------------------------------------- */

/* The 80 parameters of QVKOLM_DOCALL, ten at a time. */
#define KOLM_DOCALL_P10(d) void* a##d##0, void* a##d##1, void* a##d##2, void* a##d##3, void* a##d##4, \
  void* a##d##5, void* a##d##6, void* a##d##7, void* a##d##8, void* a##d##9

/* QVKOLM_PACKSR (84 arguments; ENGCTL is argument 54), QVKOLM_TRAYRT (101; ENGCTL is 84),
 * QVKOLM_TRAYSZ (61; ENGCTL is 59), QVKOLM_CHECK_FPTR and QVKOLM_DOCALL, generated from the
 * tables above. */
/* (The header generator reads the tables alone, before the declarations exist.) */
#ifndef KOLM_GENERATING_C_HEADERS
#include "kolm/engine_entries.h"
#endif
