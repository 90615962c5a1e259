// The argument tables of the engine entries: internal to the library, its tests and the header
// generator, never installed. The entries are declared written out in kolm/engine_entries.h, which
// scripts/generate_c_headers.cpp writes from these tables; the drivers, the bridges' cells and the
// derivative entries' longer lists are generated from the same rows.
//
// A row reads X(separator, position, name, kind, elements, direction):
// kind: I 64-bit integer, R double, C the control record (kolm/engctl.h), W an untyped work cell;
// elements: 1 a scalar, N one per column stage (N = NSTG, element s for column stage s), 2, 4, 6,
// 8 or 9 a fixed array (4: one cell per tray pass), 0 a cell the driver does not read through
// this table (user work arrays, unused cells, an exchange array sized by the caller);
// direction: in, out, io (in and out), none.
#pragma once

#include <stdint.h>

#include "kolm/engctl.h"

// ---- QVKOLM_PACKSR, QVKOLM_TRAYRT, QVKOLM_TRAYSZ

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

/* ---- the user-routine call ---------------------------------------------------------------- */

/* The 80 parameters of QVKOLM_DOCALL, ten at a time. */
#define KOLM_DOCALL_P10(d) void* a##d##0, void* a##d##1, void* a##d##2, void* a##d##3, void* a##d##4, \
  void* a##d##5, void* a##d##6, void* a##d##7, void* a##d##8, void* a##d##9

/* ---- KOLM_TRAYXU: one tray rated by the host's user rating routine */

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

/* ---- TOD_TRAYRT: tray section rating with the detailed tray model */

#define KOLM_TODRT_PASS_GROUP(X, p, L)                                                                \
  X(NEXT, (p), FloodingFactor##L##Res, R, N, out) X(NEXT, (p) + 1, StageDP##L##Res, R, N, out)         \
  X(NEXT, (p) + 2, DCbackup##L##Res, R, N, out) X(NEXT, (p) + 3, DCBackupTraySpaceRatio##L##Res, R, N, out) \
  X(NEXT, (p) + 4, DCVelocity##L##Res, R, N, out) X(NEXT, (p) + 5, DCVelDesignVelRatio##L##Res, R, N, out)

#define KOLM_TODRT_ARGS(X) \
  X(FIRST, 1, SectionNumber, I, 1, in) X(NEXT, 2, NumberOfStagesInColumn, I, 1, in) \
  X(NEXT, 3, ReservedArg3, W, 0, none) X(NEXT, 4, StartingStage, I, 1, in) X(NEXT, 5, EndingStage, I, 1, in) \
  X(NEXT, 6, TrayType, I, 1, in) X(NEXT, 7, NumberOfPasses, I, 1, in) X(NEXT, 8, Diameter, R, 1, in) \
  X(NEXT, 9, TraySpacing, R, 1, in) X(NEXT, 10, WeirHeight, R, 4, in) X(NEXT, 11, Clearance, R, 3, in) \
  X(NEXT, 12, TopWidth, R, 3, in) X(NEXT, 13, BottomWidth, R, 3, in) \
  X(NEXT, 14, StraightHeightAboveSlope, R, 3, in) X(NEXT, 15, ReservedArg15, W, 0, none) \
  X(NEXT, 16, DeckThickness, R, 1, in) X(NEXT, 17, ValveType, I, 1, in) X(NEXT, 18, ValveThickness, R, 1, in) \
  X(NEXT, 19, ValveMaterial, I, 1, in) X(NEXT, 20, ValveDensity, R, 1, in) X(NEXT, 21, ReservedArg21, W, 0, none) \
  X(NEXT, 22, ValveLift, R, 1, in) X(NEXT, 23, SieveHoleAreaActiveAreaRatio, R, 1, in) \
  X(NEXT, 24, HoleDiameter, R, 1, in) X(NEXT, 25, CapDiameter, R, 1, in) X(NEXT, 26, ReservedArg26, W, 0, none) \
  X(NEXT, 27, ReservedArg27, W, 0, none) X(NEXT, 28, ReservedArg28, W, 0, none) \
  X(NEXT, 29, SkirtHeight, R, 1, in) X(NEXT, 30, TrayReal4, R, 1, in) X(NEXT, 31, SystemFoamingFactor, R, 1, in) \
  X(NEXT, 32, OverallSectionEfficiency, R, 1, in) X(NEXT, 33, LiqMassFlowRate, R, N, in) \
  X(NEXT, 34, VapMassFlowRate, R, N, in) X(NEXT, 35, ReservedReal35, R, 0, in) \
  X(NEXT, 36, ReservedReal36, R, 0, in) X(NEXT, 37, LiqMassDensity, R, N, in) \
  X(NEXT, 38, VapMassDensity, R, N, in) X(NEXT, 39, LiqViscosity, R, N, in) X(NEXT, 40, VapViscosity, R, N, in) \
  X(NEXT, 41, SurfaceTension, R, N, in) X(NEXT, 42, ReservedReal42, R, 0, in) \
  X(NEXT, 43, ReservedReal43, R, 0, in) X(NEXT, 44, FloodingMethodRes, I, 1, io) \
  X(NEXT, 45, TrayReal42, R, 1, io) X(NEXT, 46, MaxFloodingStageRes, I, 1, out) \
  X(NEXT, 47, MaxDCBackupStageRes, I, 1, out) X(NEXT, 48, MaxDCVelocityStageRes, I, 1, out) \
  X(NEXT, 49, MaxFloodingFactorRes, R, 1, out) X(NEXT, 50, SectionDPRes, R, 1, out) \
  X(NEXT, 51, MaxDCBackupRes, R, 1, out) X(NEXT, 52, MaxDCBackupTraySpaceRatioRes, R, 1, out) \
  X(NEXT, 53, MaxDCVelocityRes, R, 1, out) X(NEXT, 54, MaxDCVelDesignVelRatioRes, R, 1, out) \
  KOLM_TODRT_PASS_GROUP(X, 55, ) KOLM_TODRT_PASS_GROUP(X, 61, B) KOLM_TODRT_PASS_GROUP(X, 67, C) \
  KOLM_TODRT_PASS_GROUP(X, 73, D) X(NEXT, 79, StageDPAverageRes, R, N, out) X(NEXT, 80, StageDryDPRes, R, N, out) \
  X(NEXT, 81, StageLiqHeadRes, R, N, out) X(NEXT, 82, MaxLiqLoadRes, R, 1, out) \
  X(NEXT, 83, MaxLiqLoadStageRes, I, 1, out) X(NEXT, 84, ENGCTL, C, 1, io) X(NEXT, 85, ReservedArg85, R, 0, in) \
  X(NEXT, 86, ReservedArg86, W, 0, none) X(NEXT, 87, ReservedArg87, W, 0, none) \
  X(NEXT, 88, ResultArray, R, 0, out) X(NEXT, 89, ReservedArg89, W, 0, none) \
  X(NEXT, 90, ReservedArg90, W, 0, none) X(NEXT, 91, ReservedArg91, W, 0, none) \
  X(NEXT, 92, StageMinAux1Res, R, N, out) X(NEXT, 93, StageMinAux2Res, R, N, out) \
  X(NEXT, 94, ReservedArg94, W, 0, none) X(NEXT, 95, AuxFactor, R, 1, in) X(NEXT, 96, TrayReal24, R, 1, in) \
  X(NEXT, 97, ReservedArg97, W, 0, none) X(NEXT, 98, StageRatioRes, R, N, out) \
  X(NEXT, 99, StageMissingRes, R, N, out) X(NEXT, 100, StageValueRes, R, N, out) \
  X(NEXT, 101, SectionSummaryRes, R, 3, out) X(NEXT, 102, TODTRAYINT, I, 35, io) \
  X(NEXT, 103, TrayRealInput, R, 100, in) X(NEXT, 104, TrayIntResult, I, 6, out) \
  X(NEXT, 105, TrayRealResult, R, 22, io) X(NEXT, 106, StageOut106Res, R, N, out) \
  X(NEXT, 107, AerationFactorRes, R, N, out) X(NEXT, 108, SystemLimitRes, R, N, out) \
  X(NEXT, 109, WeirCrestRes, R, N, out) X(NEXT, 110, ResultIndex, I, 38, in) X(NEXT, 111, ResultSwitch, I, 1, in) \
  X(NEXT, 112, TrayReal66, R, 1, in)

/* ---- TOD_TRAYSZ: tray section sizing with the detailed tray model */

#define KOLM_TODSZ_ARGS(X) \
  X(FIRST, 1, SectionNumber, I, 1, in) X(NEXT, 2, ReservedArg2, W, 0, none) X(NEXT, 3, ReservedArg3, W, 0, none) \
  X(NEXT, 4, StartingStage, I, 1, in) X(NEXT, 5, EndingStage, I, 1, in) X(NEXT, 6, TrayType, I, 1, in) \
  X(NEXT, 7, NumberOfPassesRes, I, 1, out) X(NEXT, 8, TraySpacing, R, 1, in) \
  X(NEXT, 9, DesignFloodFraction, R, 1, in) X(NEXT, 10, SystemFoamingFactor, R, 1, in) \
  X(NEXT, 11, ReservedArg11, W, 0, none) X(NEXT, 12, ReservedArg12, W, 0, none) \
  X(NEXT, 13, OverDesignFactor, R, 1, in) X(NEXT, 14, WeirHeight, R, 1, in) X(NEXT, 15, Clearance, R, 1, in) \
  X(NEXT, 16, DeckThickness, R, 1, in) X(NEXT, 17, ValveType, I, 1, in) X(NEXT, 18, ValveThickness, R, 1, in) \
  X(NEXT, 19, ValveMaterial, I, 1, in) X(NEXT, 20, ReservedArg20, W, 0, none) \
  X(NEXT, 21, SieveHoleAreaActiveAreaRatio, R, 1, in) X(NEXT, 22, OverallSectionEfficiency, R, 1, in) \
  X(NEXT, 23, LiqMassFlowRate, R, N, in) X(NEXT, 24, VapMassFlowRate, R, N, in) \
  X(NEXT, 25, LiqVolFlowRate, R, N, in) X(NEXT, 26, ReservedArg26, W, 0, none) \
  X(NEXT, 27, LiqMassDensity, R, N, in) X(NEXT, 28, VapMassDensity, R, N, in) \
  X(NEXT, 29, LiqViscosity, R, N, in) X(NEXT, 30, VapViscosity, R, N, in) X(NEXT, 31, SurfaceTension, R, N, in) \
  X(NEXT, 32, ReservedArg32, W, 0, none) X(NEXT, 33, ReservedArg33, W, 0, none) \
  X(NEXT, 34, DiameterRes, R, 1, out) X(NEXT, 35, FloodingMethodRes, I, 1, out) \
  X(NEXT, 36, SectionDPRes, R, 1, out) X(NEXT, 37, WeirLengthRes, R, 1, out) \
  X(NEXT, 38, DCVelocityRes, R, 1, out) X(NEXT, 39, MissingRes39, R, 1, out) \
  X(NEXT, 40, MissingRes40, R, 1, out) X(NEXT, 41, FlowPathLengthRes, R, 1, out) \
  X(NEXT, 42, DCAreaPerPassRes, R, 1, out) X(NEXT, 43, ActiveAreaPerPassRes, R, 1, out) \
  X(NEXT, 44, ReservedArg44, W, 0, none) X(NEXT, 45, SizingStageDPRes, R, 1, out) \
  X(NEXT, 46, SizingStageRes, I, 1, out) X(NEXT, 47, DCAreaFractionRes, R, 1, out) \
  X(NEXT, 48, StageDPRes, R, N, out) X(NEXT, 49, StageDiameterRes, R, N, out) \
  X(NEXT, 50, StageActiveAreaPerPassRes, R, N, out) X(NEXT, 51, StageDCAreaPerPassRes, R, N, out) \
  X(NEXT, 52, ReservedArg52, W, 0, none) X(NEXT, 53, ReservedArg53, W, 0, none) \
  X(NEXT, 54, ReservedArg54, W, 0, none) X(NEXT, 55, ResultArray, R, 0, out) \
  X(NEXT, 56, ReservedArg56, W, 0, none) X(NEXT, 57, ReservedArg57, W, 0, none) \
  X(NEXT, 58, ReservedArg58, W, 0, none) X(NEXT, 59, ENGCTL, C, 1, io) X(NEXT, 60, ReservedArg60, W, 0, none) \
  X(NEXT, 61, SizingLayoutRes, R, 8, out) X(NEXT, 62, TODTRAYINT, I, 35, io) \
  X(NEXT, 63, TODTRAYREAL, R, 100, io) X(NEXT, 64, TrayIntResult, I, 6, out) \
  X(NEXT, 65, TrayRealResult, R, 22, io) X(NEXT, 66, FrothDensityRes, R, N, out) \
  X(NEXT, 67, AerationFactorRes, R, N, out) X(NEXT, 68, SystemLimitRes, R, N, out) \
  X(NEXT, 69, WeirCrestRes, R, N, out) X(NEXT, 70, FloodPercentRes, R, N, out) \
  X(NEXT, 71, DCBackupRes, R, N, out) X(NEXT, 72, DCBackupPercentRes, R, N, out) \
  X(NEXT, 73, SideDCVelocityRes, R, N, out) X(NEXT, 74, CentreDCVelocityRes, R, N, out) \
  X(NEXT, 75, OffCentreDCVelocityRes, R, N, out) X(NEXT, 76, WeirLoadRes, R, N, out) \
  X(NEXT, 77, WeirLoadBRes, R, N, out) X(NEXT, 78, WeirLoadCRes, R, N, out) \
  X(NEXT, 79, SectionMaximaRes, R, 3, out) X(NEXT, 80, ResultIndex, I, 26, in)

