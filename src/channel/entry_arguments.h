// The argument tables of the engine entries: internal to the library, its tests and the header
// generator, never installed. The entries are declared written out in kolm/engine_entries.h, which
// scripts/generate_c_headers.cpp writes from these tables; the drivers, the bridges' cells and the
// derivative entries' longer lists are generated from the same rows.
//
// A row reads X(separator, position, name, kind, elements, direction, unit, meaning):
// kind: I 64-bit integer, R double, C the control record (kolm/engctl.h), W an untyped work cell;
// elements: 1 a scalar, N one per column stage (N = NSTG, element s for column stage s), 2, 4, 6,
// 8 or 9 a fixed array (4: one cell per tray pass), 0 a cell the driver does not read through
// this table (user work arrays, unused cells, an exchange array sized by the caller);
// direction: in, out, io (in and out), none; unit: the SI unit the argument holds ("" for a code, a
// count, a ratio or a record); meaning: what it is, written into kolm/engine_entries.h.
#pragma once

#include <stdint.h>

#include "kolm/engctl.h"

// ---- QVKOLM_PACKSR, QVKOLM_TRAYRT, QVKOLM_TRAYSZ

/* The eleven per-stage traffic arrays the three entries share, from position p on: liquid and
 * vapour mass flows, liquid and vapour volumetric flows, liquid and vapour densities, liquid and
 * vapour viscosities, surface tension, flow parameter and vapour load. */
#define KOLM_STAGE_TRAFFIC_ARGS(X, p) \
  X(NEXT, (p), WL, R, N, in, "kg/s", "liquid mass flow per column stage") \
  X(NEXT, (p) + 1, WV, R, N, in, "kg/s", "vapour mass flow per column stage") \
  X(NEXT, (p) + 2, QLIQ, R, N, in, "m3/s", "liquid volumetric flow per column stage") \
  X(NEXT, (p) + 3, QVAP, R, N, in, "m3/s", "vapour volumetric flow per column stage") \
  X(NEXT, (p) + 4, RHOL, R, N, in, "kg/m3", "liquid density per column stage") \
  X(NEXT, (p) + 5, RHOV, R, N, in, "kg/m3", "vapour density per column stage") \
  X(NEXT, (p) + 6, VISL, R, N, in, "Pa s", "liquid viscosity per column stage") \
  X(NEXT, (p) + 7, VISV, R, N, in, "Pa s", "vapour viscosity per column stage") \
  X(NEXT, (p) + 8, SIGMA, R, N, in, "N/m", "surface tension per column stage") \
  X(NEXT, (p) + 9, FLOWPAR, R, N, in, "", "flow parameter (L/V) sqrt(rhoV/rhoL) per column stage") \
  X(NEXT, (p) + 10, QRV, R, N, in, "m3/s", "vapour load Qv sqrt(rhoV/(rhoL - rhoV)) per column stage")

// Row order alone fixes the parameter order: the expansions below do not read the position column,
// so a row put in the middle moves the later arguments whatever their numbers say. The numbers run
// on across the shared traffic block, which takes 16 to 26 here, so the next row is 27. The table
// is a single macro joined by backslashes: a // comment inside it would swallow the rows after it,
// and a line without a backslash would end it.
#define KOLM_PACKSR_ARGS(X) \
  X(FIRST, 1, NSECT, I, 1, in, "", "section number, quoted in messages") \
  X(NEXT, 2, NSTG, I, 1, in, "", "N, stages in the column: the length of every per-stage array") \
  X(NEXT, 3, NSTGSEC, I, 1, in, "", "stages in the section") \
  X(NEXT, 4, ISTART, I, 1, in, "", "first column stage of the section") \
  X(NEXT, 5, IEND, I, 1, in, "", "last column stage of the section") \
  X(NEXT, 6, KIND, I, 1, in, "", "1 sizing, 2 rating") \
  X(NEXT, 7, IDPMETH, I, 1, in, "", "pressure-drop method code") \
  X(NEXT, 8, IPTYPE, I, 1, in, "", "pack type code") \
  X(NEXT, 9, IPSIZE, I, 1, in, "", "packing size code") \
  X(NEXT, 10, IPMAT, I, 1, in, "", "packing material code") \
  X(NEXT, 11, IPVEND, I, 1, in, "", "packing vendor code") \
  X(NEXT, 12, PFAC, R, 1, io, "1/m", "packing factor; a value from -100 to 0 selects a vacuum packing factor and is replaced by it, a missing one is filled from the catalogue") \
  X(NEXT, 13, HETPIN, R, 1, in, "m", "packed height per stage") \
  X(NEXT, 14, FOAM, R, 1, in, "", "system (foaming) factor") \
  X(NEXT, 15, OVDES, R, 1, in, "", "over-design factor on the stage flows") \
  KOLM_STAGE_TRAFFIC_ARGS(X, 16) \
  X(NEXT, 27, DIAM, R, 1, io, "m", "column diameter: in for rating, the sized diameter out") \
  X(NEXT, 28, FRACMAX, R, 1, in, "", "fractional approach to maximum capacity (sizing)") \
  X(NEXT, 29, CSFLOOD, R, 1, in, "m/s", "capacity factor at flooding") \
  X(NEXT, 30, CSDES, R, 1, in, "m/s", "design capacity factor (sizing)") \
  X(NEXT, 31, DPSECT, R, 1, in, "Pa", "section pressure-drop specification (sizing)") \
  X(NEXT, 32, DPPERH, R, 1, in, "Pa/m", "pressure-drop-per-height specification (sizing)") \
  X(NEXT, 33, DSTAGE, R, N, out, "m", "diameter each stage requires") \
  X(NEXT, 34, DPSTAGE, R, N, out, "Pa", "pressure drop per stage") \
  X(NEXT, 35, PRES, R, N, in, "Pa", "pressure per column stage") \
  X(NEXT, 36, FRCAP, R, N, out, "", "fractional capacity per stage") \
  X(NEXT, 37, HETP, R, N, out, "m", "HETP per stage") \
  X(NEXT, 38, HPACK, R, 1, io, "m", "section packed height: reset to 0 and summed over the segments") \
  X(NEXT, 39, FRCAPMX, R, 1, out, "", "largest fractional capacity") \
  X(NEXT, 40, DPSEC, R, 1, out, "Pa", "section pressure drop") \
  X(NEXT, 41, CSMAX, R, 1, out, "m/s", "largest capacity factor, vapour load over column area") \
  X(NEXT, 42, AREA, R, 1, io, "m2/m3", "specific surface area of the packing; the value used out") \
  X(NEXT, 43, VOIDF, R, 1, io, "", "void fraction of the packing; the value used out") \
  X(NEXT, 44, CORRANG, R, 1, in, "degrees", "corrugation angle") \
  X(NEXT, 45, CORRS, R, 1, in, "m", "corrugation channel side; exactly 1e35: taken from its table") \
  X(NEXT, 46, CORRC, R, 1, in, "", "constant C of the corrugated-sheet pressure drop; exactly 1e35: taken from its table") \
  X(NEXT, 47, STC1, R, 1, io, "", "Stichlmair constant C1; the value used out") \
  X(NEXT, 48, STC2, R, 1, io, "", "Stichlmair constant C2; the value used out") \
  X(NEXT, 49, STC3, R, 1, io, "", "Stichlmair constant C3; the value used out") \
  X(NEXT, 50, HOLDMX, R, 1, out, "m3", "largest liquid holdup volume of a segment") \
  X(NEXT, 51, STICHDB, I, 1, out, "", "0 when the Stichlmair constants came from the catalogue") \
  X(NEXT, 52, HOLD, R, N, out, "m3", "liquid holdup volume of each segment") \
  X(NEXT, 53, IFLMETH, I, 1, in, "", "requested flooding method code") \
  X(NEXT, 54, ENGCTL, C, 1, io, "", "engine control record") \
  X(NEXT, 55, WORK55, W, 0, none, "", "work cell, not used") \
  X(NEXT, 56, ISTAT, I, 1, out, "", "status: 0, or -1 when the pressure-drop iteration fails") \
  X(NEXT, 57, IMSGATE, I, 1, in, "", "message gate: 0 report always, 1 only on the first iteration, else never") \
  X(NEXT, 58, PKSRRES, I, 6, out, "", "result record: elements 2 to 5 the flooding and pressure-drop error codes and the codes used") \
  X(NEXT, 59, SHEET, R, 1, in, "m", "sheet thickness of structured packing") \
  X(NEXT, 60, IUSR, I, 0, io, "", "user integer work array") \
  X(NEXT, 61, NIUSR, I, 1, in, "", "length of IUSR") \
  X(NEXT, 62, RUSR, R, 0, io, "", "user real work array") \
  X(NEXT, 63, NRUSR, I, 1, in, "", "length of RUSR") \
  X(NEXT, 64, WML, R, N, in, "kg/kmol", "liquid molecular weight per column stage") \
  X(NEXT, 65, WMV, R, N, in, "kg/kmol", "vapour molecular weight per column stage") \
  X(NEXT, 66, RSEG, R, N, out, "", "capacity ratio (1 / fractional capacity) of each segment, written in rating only") \
  X(NEXT, 67, FLOODLIM, R, 1, in, "", "jet-flooding limit as a fraction; not used by the calculation") \
  X(NEXT, 68, DNOM, R, 1, io, "m", "nominal packing size; filled from the catalogue when missing") \
  X(NEXT, 69, BSCL, R, 1, in, "", "Billet-Schultes constant CL") \
  X(NEXT, 70, BSCV, R, 1, in, "", "Billet-Schultes constant CV") \
  X(NEXT, 71, VLMAX, R, 1, out, "m/s", "largest superficial liquid velocity") \
  X(NEXT, 72, VL, R, N, out, "m/s", "superficial liquid velocity per stage") \
  X(NEXT, 73, WALLIS1, R, 1, io, "", "Wallis-model constant 1") \
  X(NEXT, 74, WALLIS2, R, 1, io, "", "Wallis-model constant 2") \
  X(NEXT, 75, WALLIS3, R, 1, io, "", "Wallis-model constant 3") \
  X(NEXT, 76, WALLIS4, R, 1, io, "", "Wallis-model constant 4") \
  X(NEXT, 77, WALLIS5, R, 1, io, "", "Wallis-model constant 5") \
  X(NEXT, 78, WALLIS6, R, 1, io, "", "Wallis-model constant 6") \
  X(NEXT, 79, WALLIS7, R, 1, io, "", "Wallis-model constant 7") \
  X(NEXT, 80, WALLIS8, R, 1, io, "", "Wallis-model constant 8") \
  X(NEXT, 81, WALLIS9, R, 1, io, "", "Wallis-model constant 9") \
  X(NEXT, 82, PKOUTIDX, I, 9, in, "", "start positions of nine per-segment result columns in RUSR, used when IUWRT is positive") \
  X(NEXT, 83, IUWRT, I, 1, in, "", "positive: write the per-segment results into RUSR") \
  X(NEXT, 84, IPMOPT, I, 1, in, "", "option handed to the method choice")

// Stage locations such as IFLMXST pack stage and pass into one integer. With NSTG = 20, stage 7 is
// 7 in pass 1, -7 in pass 2, 27 in pass 3 and -27 in pass 4; since a column stage lies between 1
// and NSTG, the four ranges do not meet. The panels follow one pattern of six rows, starting at
// 55, 61, 67 and 73, so the same result of the next pass lies six positions on: FLOODA is 55,
// FLOODB 61. The shared traffic block takes 33 to 43.
#define KOLM_TRAYRT_ARGS(X) \
  X(FIRST, 1, NSECT, I, 1, in, "", "section number, quoted in messages") \
  X(NEXT, 2, NSTG, I, 1, in, "", "N, stages in the column: the length of every per-stage array") \
  X(NEXT, 3, NSTGSEC, I, 1, in, "", "stages in the section; not used") \
  X(NEXT, 4, ISTART, I, 1, in, "", "first column stage of the section") \
  X(NEXT, 5, IEND, I, 1, in, "", "last column stage of the section") \
  X(NEXT, 6, ITRAY, I, 1, in, "", "tray type code (1 bubble cap, 2 sieve, 3 Ballast, 4 Flexitray, 5 Float)") \
  X(NEXT, 7, NPASS, I, 1, in, "", "liquid passes per tray, 1 to 4; any other count, or 99999999 (missing), rates no stage: at each stage of the section the results a rating of any pass count writes (panel A, DPAVG, DPDRY, HLIQ, VFLRAT, LFLRAT and, but in call mode 1, VOLTRAY, VOLDC and HFROTH) are 1e35, panels B to D are not written") \
  X(NEXT, 8, DIAM, R, 1, in, "m", "column diameter") \
  X(NEXT, 9, TSPACE, R, 1, in, "m", "tray spacing") \
  X(NEXT, 10, HWEIR, R, 4, io, "m", "outlet weir height per pass (panels A to D); missing values are completed in place") \
  X(NEXT, 11, DCCLR, R, 4, io, "m", "downcomer clearance per downcomer cell; missing values are completed in place") \
  X(NEXT, 12, DCTOPW, R, 4, io, "m", "downcomer top width per downcomer cell (one pass: the downcomer; two: side, centre; three: side, off-centre; four: side, centre, off-centre), the cell after the off-centre width receives the off-centre position; missing values are completed in place") \
  X(NEXT, 13, DCBOTW, R, 4, in, "m", "downcomer bottom width per downcomer cell, as DCTOPW") \
  X(NEXT, 14, DCSTRH, R, 4, io, "m", "straight height above the slope per downcomer cell; a missing value of a sloped downcomer is set to 0 in place") \
  X(NEXT, 15, IEDGE, I, 4, io, "", "downcomer edge type code per downcomer cell; completed in place") \
  X(NEXT, 16, DECKT, R, 1, in, "m", "deck thickness") \
  X(NEXT, 17, IVTYPE, I, 1, in, "", "valve type code") \
  X(NEXT, 18, VALVET, R, 1, in, "m", "valve thickness") \
  X(NEXT, 19, IVMAT, I, 1, in, "", "valve material code") \
  X(NEXT, 20, VDENS, R, 1, in, "valves per m2", "valve density") \
  X(NEXT, 21, NVALV, I, 4, io, "", "valves per pass; completed in place") \
  X(NEXT, 22, VLIFT, R, 1, in, "m", "valve lift") \
  X(NEXT, 23, HOLEAR, R, 1, in, "", "sieve hole area / active area") \
  X(NEXT, 24, HOLED, R, 1, in, "m", "sieve hole diameter") \
  X(NEXT, 25, CAPD, R, 1, io, "m", "bubble-cap diameter; completed in place") \
  X(NEXT, 26, NCAPS, I, 4, io, "", "bubble caps per pass; completed in place") \
  X(NEXT, 27, NROWS, I, 4, io, "", "cap rows per pass; completed in place") \
  X(NEXT, 28, CAPSP, R, 1, in, "m", "bubble-cap spacing") \
  X(NEXT, 29, SKIRT, R, 1, in, "m", "cap skirt height") \
  X(NEXT, 30, OVDES, R, 1, in, "", "over-design factor on the stage flows") \
  X(NEXT, 31, FOAM, R, 1, in, "", "system (foaming) factor") \
  X(NEXT, 32, EFFOV, R, 1, in, "", "overall section efficiency: the pressure drops, dry drops and liquid heads are divided by it") \
  KOLM_STAGE_TRAFFIC_ARGS(X, 33) \
  X(NEXT, 44, IFLMETH, I, 1, in, "", "tray flooding method code") \
  X(NEXT, 45, OFCWALL, R, 1, io, "m", "distance of the off-centre downcomer from the column wall; missing on three- and four-pass trays: the balanced position comes back") \
  X(NEXT, 46, IFLMXST, I, 1, out, "", "stage of the largest flooding factor, pass-coded column stage: n for stage n in pass 1, -n in pass 2, n + NSTG in pass 3, -n - NSTG in pass 4") \
  X(NEXT, 47, IBTSMXST, I, 1, out, "", "stage of the largest downcomer backup / tray spacing, pass-coded as IFLMXST; written only when a maximum is found") \
  X(NEXT, 48, IVELMXST, I, 1, out, "", "stage of the largest downcomer velocity ratio, pass-coded as IFLMXST") \
  X(NEXT, 49, FLOODMX, R, 1, out, "", "largest flooding factor, a fraction") \
  X(NEXT, 50, DPSEC, R, 1, out, "Pa", "section pressure drop, the sum of DPAVG") \
  X(NEXT, 51, BTSBKMX, R, 1, out, "m", "downcomer backup where backup / tray spacing is largest; written only when a maximum is found") \
  X(NEXT, 52, BTSMX, R, 1, out, "", "largest downcomer backup / tray spacing") \
  X(NEXT, 53, DCVELMX, R, 1, out, "m/s", "downcomer velocity (clear liquid entering the downcomer over its top area) at the largest velocity ratio") \
  X(NEXT, 54, DCVRMX, R, 1, out, "", "largest downcomer velocity / design downcomer velocity; missing for bubble-cap and sieve trays") \
  X(NEXT, 55, FLOODA, R, N, out, "", "panel A (pass 1) per stage: flooding factor, a fraction") \
  X(NEXT, 56, DPA, R, N, out, "Pa", "panel A (pass 1) per stage: stage pressure drop") \
  X(NEXT, 57, DCBACKA, R, N, out, "m", "panel A (pass 1) per stage: downcomer backup of the downcomer that drains pass 1 (one pass the only downcomer, two passes the centre downcomer, three and four passes the side downcomer)") \
  X(NEXT, 58, BTSA, R, N, out, "", "panel A (pass 1) per stage: downcomer backup / tray spacing of the downcomer that drains pass 1 (one pass the only downcomer, two passes the centre downcomer, three and four passes the side downcomer)") \
  X(NEXT, 59, DCVELA, R, N, out, "m/s", "panel A (pass 1) per stage: velocity of the clear liquid entering the downcomer over its top area of the downcomer that drains pass 1 (one pass the only downcomer, two passes the centre downcomer, three and four passes the side downcomer)") \
  X(NEXT, 60, DCVRA, R, N, out, "", "panel A (pass 1) per stage: downcomer velocity / design downcomer velocity of the downcomer that drains pass 1 (one pass the only downcomer, two passes the centre downcomer, three and four passes the side downcomer); bubble-cap and sieve trays: 1 / downcomer capacity ratio") \
  X(NEXT, 61, FLOODB, R, N, out, "", "panel B (pass 2) per stage: flooding factor, a fraction") \
  X(NEXT, 62, DPB, R, N, out, "Pa", "panel B (pass 2) per stage: stage pressure drop") \
  X(NEXT, 63, DCBACKB, R, N, out, "m", "panel B (pass 2) per stage: downcomer backup of the downcomer that drains pass 2 (two passes the side downcomers, three passes half of the off-centre downcomer (averaged with panel C), four passes half of the centre downcomer)") \
  X(NEXT, 64, BTSB, R, N, out, "", "panel B (pass 2) per stage: downcomer backup / tray spacing of the downcomer that drains pass 2 (two passes the side downcomers, three passes half of the off-centre downcomer (averaged with panel C), four passes half of the centre downcomer)") \
  X(NEXT, 65, DCVELB, R, N, out, "m/s", "panel B (pass 2) per stage: velocity of the clear liquid entering the downcomer over its top area of the downcomer that drains pass 2 (two passes the side downcomers, three passes half of the off-centre downcomer (averaged with panel C), four passes half of the centre downcomer)") \
  X(NEXT, 66, DCVRB, R, N, out, "", "panel B (pass 2) per stage: downcomer velocity / design downcomer velocity of the downcomer that drains pass 2 (two passes the side downcomers, three passes half of the off-centre downcomer (averaged with panel C), four passes half of the centre downcomer); bubble-cap and sieve trays: 1 / downcomer capacity ratio") \
  X(NEXT, 67, FLOODC, R, N, out, "", "panel C (pass 3) per stage: flooding factor, a fraction") \
  X(NEXT, 68, DPC, R, N, out, "Pa", "panel C (pass 3) per stage: stage pressure drop") \
  X(NEXT, 69, DCBACKC, R, N, out, "m", "panel C (pass 3) per stage: downcomer backup of the downcomer that drains pass 3 (three passes the other half of the off-centre downcomer (averaged with panel B), four passes half of the off-centre downcomer (averaged with panel D))") \
  X(NEXT, 70, BTSC, R, N, out, "", "panel C (pass 3) per stage: downcomer backup / tray spacing of the downcomer that drains pass 3 (three passes the other half of the off-centre downcomer (averaged with panel B), four passes half of the off-centre downcomer (averaged with panel D))") \
  X(NEXT, 71, DCVELC, R, N, out, "m/s", "panel C (pass 3) per stage: velocity of the clear liquid entering the downcomer over its top area of the downcomer that drains pass 3 (three passes the other half of the off-centre downcomer (averaged with panel B), four passes half of the off-centre downcomer (averaged with panel D))") \
  X(NEXT, 72, DCVRC, R, N, out, "", "panel C (pass 3) per stage: downcomer velocity / design downcomer velocity of the downcomer that drains pass 3 (three passes the other half of the off-centre downcomer (averaged with panel B), four passes half of the off-centre downcomer (averaged with panel D)); bubble-cap and sieve trays: 1 / downcomer capacity ratio") \
  X(NEXT, 73, FLOODD, R, N, out, "", "panel D (pass 4) per stage: flooding factor, a fraction") \
  X(NEXT, 74, DPD, R, N, out, "Pa", "panel D (pass 4) per stage: stage pressure drop") \
  X(NEXT, 75, DCBACKD, R, N, out, "m", "panel D (pass 4) per stage: downcomer backup of the downcomer that drains pass 4 (half of the off-centre downcomer (averaged with panel C))") \
  X(NEXT, 76, BTSD, R, N, out, "", "panel D (pass 4) per stage: downcomer backup / tray spacing of the downcomer that drains pass 4 (half of the off-centre downcomer (averaged with panel C))") \
  X(NEXT, 77, DCVELD, R, N, out, "m/s", "panel D (pass 4) per stage: velocity of the clear liquid entering the downcomer over its top area of the downcomer that drains pass 4 (half of the off-centre downcomer (averaged with panel C))") \
  X(NEXT, 78, DCVRD, R, N, out, "", "panel D (pass 4) per stage: downcomer velocity / design downcomer velocity of the downcomer that drains pass 4 (half of the off-centre downcomer (averaged with panel C)); bubble-cap and sieve trays: 1 / downcomer capacity ratio") \
  X(NEXT, 79, DPAVG, R, N, out, "Pa", "stage pressure drop averaged over the passes") \
  X(NEXT, 80, DPDRY, R, N, out, "Pa", "dry tray pressure drop per stage") \
  X(NEXT, 81, HLIQ, R, N, out, "m", "liquid head on the tray per stage") \
  X(NEXT, 82, WLMAX, R, 1, out, "m3/(s m)", "largest weir loading") \
  X(NEXT, 83, IWLMXST, I, 1, out, "", "stage of the largest weir loading, pass-coded as IFLMXST; written only when a maximum is found") \
  X(NEXT, 84, ENGCTL, C, 1, io, "", "engine control record") \
  X(NEXT, 85, PRES, R, N, in, "Pa", "pressure per column stage") \
  X(NEXT, 86, IUSR, I, 0, io, "", "user integer work array") \
  X(NEXT, 87, NIUSR, I, 1, in, "", "length of IUSR") \
  X(NEXT, 88, RUSR, R, 0, io, "", "user real work array") \
  X(NEXT, 89, NRUSR, I, 1, in, "", "length of RUSR") \
  X(NEXT, 90, WML, R, N, in, "kg/kmol", "liquid molecular weight per column stage") \
  X(NEXT, 91, WMV, R, N, in, "kg/kmol", "vapour molecular weight per column stage") \
  X(NEXT, 92, VFLRAT, R, N, out, "", "vapour flow at flooding / actual vapour flow per stage") \
  X(NEXT, 93, LFLRAT, R, N, out, "", "liquid flow at flooding / actual liquid flow per stage") \
  X(NEXT, 94, FLOODLIM, R, 1, in, "", "jet-flooding limit as a fraction; not used by the calculation") \
  X(NEXT, 95, FADCBK, R, 1, in, "", "fraction of downcomer backup: LFLRAT is this fraction times the downcomer capacity ratio") \
  X(NEXT, 96, AERMUL, R, 1, in, "", "multiplier of the aeration factor") \
  X(NEXT, 97, UNUSED97, I, 0, none, "", "not used") \
  X(NEXT, 98, VOLTRAY, R, N, out, "m3", "liquid volume on the tray per stage") \
  X(NEXT, 99, VOLDC, R, N, out, "m3", "liquid volume in the downcomers per stage") \
  X(NEXT, 100, HFROTH, R, N, out, "m", "froth height on the tray per stage") \
  X(NEXT, 101, TRXRES, R, 2, out, "", "the largest system-limit ratio over the stages and its stage as a real; 0 and 0 when no stage gives a ratio above 0; 1e35 and 1e35 when no stage is rated")

/* Arguments 39 to 45 are values of the governing stage: two capacity factors of the valve-tray
 * sizing methods, the flow-path length, the downcomer area per pass, the active area, the
 * downcomer backup fraction and the stage pressure drop without static head. */
#define KOLM_TRAYSZ_ARGS(X) \
  X(FIRST, 1, NSECT, I, 1, in, "", "section number, quoted in messages") \
  X(NEXT, 2, NSTG, I, 1, in, "", "N, stages in the column: the length of every per-stage array") \
  X(NEXT, 3, NSTGSEC, I, 1, in, "", "stages in the section") \
  X(NEXT, 4, ISTART, I, 1, in, "", "first column stage of the section") \
  X(NEXT, 5, IEND, I, 1, in, "", "last column stage of the section") \
  X(NEXT, 6, ITRAY, I, 1, in, "", "tray type code (1 bubble cap, 2 sieve, 3 Ballast, 4 Flexitray, 5 Float)") \
  X(NEXT, 7, NPASS, I, 1, in, "", "liquid passes per tray, 1 to 4; any other count, or 99999999 (missing), sizes no stage: DSTAGE, AACT, ADCS and DPSTGSZ of each stage of the section are 1e35") \
  X(NEXT, 8, TSPACE, R, 1, in, "m", "tray spacing") \
  X(NEXT, 9, FRACFL, R, 1, in, "", "design fraction of flooding") \
  X(NEXT, 10, FOAM, R, 1, in, "", "system (foaming) factor") \
  X(NEXT, 11, DMIN, R, 1, in, "m", "smallest diameter the sizing may give") \
  X(NEXT, 12, DCAMIN, R, 1, in, "", "minimum downcomer area, dimensionless") \
  X(NEXT, 13, OVDES, R, 1, in, "", "over-design factor on the stage flows") \
  X(NEXT, 14, HWEIR, R, 1, io, "m", "weir height for the optional Ballast sizing pressure drop") \
  X(NEXT, 15, DCCLR, R, 1, in, "m", "downcomer clearance for the same pressure drop") \
  X(NEXT, 16, DECKT, R, 1, in, "m", "deck thickness for the same pressure drop") \
  X(NEXT, 17, IVTYPE, I, 1, in, "", "valve type code for the same pressure drop") \
  X(NEXT, 18, VALVET, R, 1, in, "m", "valve thickness for the same pressure drop") \
  X(NEXT, 19, IVMAT, I, 1, in, "", "valve material code for the same pressure drop") \
  X(NEXT, 20, CSLOTAR, R, 1, in, "", "cap slot area / active area") \
  X(NEXT, 21, HOLEAR, R, 1, in, "", "sieve hole area / active area") \
  X(NEXT, 22, DPDIV, R, 1, in, "", "divisor of the Ballast sizing pressure drop") \
  KOLM_STAGE_TRAFFIC_ARGS(X, 23) \
  X(NEXT, 34, DIAM, R, 1, out, "m", "section diameter, the largest diameter of the stages sized; 0 when none is; 1e35 when a sizing routine left a stage diameter missing") \
  X(NEXT, 35, IFLMETH, I, 1, in, "", "tray flooding method code") \
  X(NEXT, 36, DPSECSZ, R, 1, out, "Pa", "section pressure drop, the sum of the stage drops DPSTGSZ written; missing where stages were sized and none has a drop, 0 where none is sized") \
  X(NEXT, 37, SWLEN, R, 1, out, "m", "side weir length at the governing stage (the one that needs the largest diameter)") \
  X(NEXT, 38, SDCVEL, R, 1, out, "m/s", "side downcomer velocity at the governing stage") \
  X(NEXT, 39, CSVALV1, R, 1, out, "", "capacity factor CAF of the valve-tray sizing at the governing stage") \
  X(NEXT, 40, CSVALV2, R, 1, out, "", "capacity factor CAF0 of the valve-tray sizing at the governing stage") \
  X(NEXT, 41, FPLGOV, R, 1, out, "m", "flow-path length at the governing stage") \
  X(NEXT, 42, ADCGOV, R, 1, out, "m2", "downcomer area per pass at the governing stage") \
  X(NEXT, 43, AACTGOV, R, 1, out, "m2", "active area per pass at the governing stage") \
  X(NEXT, 44, BKFRGOV, R, 1, out, "", "downcomer backup fraction at the governing stage") \
  X(NEXT, 45, DPNOSH, R, 1, out, "Pa", "stage pressure drop without static head at the governing stage") \
  X(NEXT, 46, IDMXST, I, 1, out, "", "column stage with the largest diameter (the governing stage); 0 when no stage is sized") \
  X(NEXT, 47, DCARAT, R, 1, out, "", "downcomer area / column area at the governing stage") \
  X(NEXT, 48, DPSTGSZ, R, N, out, "Pa", "stage pressure drop per stage") \
  X(NEXT, 49, DSTAGE, R, N, out, "m", "diameter each stage requires") \
  X(NEXT, 50, AACT, R, N, out, "m2", "active area per pass, per stage") \
  X(NEXT, 51, ADCS, R, N, out, "m2", "downcomer area per pass, per stage (one pass: the side downcomer)") \
  X(NEXT, 52, PRES, R, N, in, "Pa", "pressure per column stage") \
  X(NEXT, 53, IUSR, I, 0, io, "", "user integer work array") \
  X(NEXT, 54, NIUSR, I, 1, in, "", "length of IUSR") \
  X(NEXT, 55, RUSR, R, 0, io, "", "user real work array") \
  X(NEXT, 56, NRUSR, I, 1, in, "", "length of RUSR") \
  X(NEXT, 57, WML, R, N, in, "kg/kmol", "liquid molecular weight per column stage") \
  X(NEXT, 58, WMV, R, N, in, "kg/kmol", "vapour molecular weight per column stage") \
  X(NEXT, 59, ENGCTL, C, 1, io, "", "engine control record") \
  X(NEXT, 60, UNUSED60, I, 0, none, "", "not used") \
  X(NEXT, 61, TSZRES, R, 8, out, "m", "governing stage: side, centre and off-centre downcomer widths, weir length, centre-downcomer chord, chords at the outer and inner edges of the off-centre downcomer, distance of the off-centre downcomer's middle from the column centre line")

/* ---- expanding a table into a parameter or argument list ------------------------------------ */

#define KOLM_ARG_SEP_FIRST
// Puts a comma in front of a row; the first row says FIRST and gets nothing, so the list has no
// leading or trailing comma. The first two rating rows give const int64_t* NSECT , const int64_t*
// NSTG. The comma has to come from the row's own word because a macro body cannot tell whether it
// is expanding the first row. A table therefore needs FIRST in its top row and NEXT in the others,
// those of the shared row groups included.
#define KOLM_ARG_SEP_NEXT ,
// The type is looked up by pasting kind and direction, as in KOLM_ARG_TYPE_I_in for NSECT.
// Arguments are passed by address, scalars too, so the type says nothing of the element count:
// NSTG with one element and PKOUTIDX with nine are both const int64_t*. The const follows from
// direction in; changing a row to io or out takes it away, and C++ callers that pass pointers to
// const then no longer compile.
#define KOLM_ARG_TYPE_I_in const int64_t*
// For integer cells the entry fills, such as IFLMXST or the six words of PKSRRES. The pointer type
// is the same as for io, so whether a cell is only written or also read is recorded in the
// direction column and not in the signature.
#define KOLM_ARG_TYPE_I_out int64_t*
// For integers that are read and written back, such as IEDGE and NVALV, which the rating completes
// in place. The caller's memory has to be writable and may hold other values after the call, so a
// caller that wants to keep its input must hand over a copy.
#define KOLM_ARG_TYPE_I_io int64_t*
// The placeholder cells UNUSED97 of the tray rating and UNUSED60 of the tray sizing are integer
// rows of direction none. They keep a typed place in the list, so that the arguments after them do
// not move, and their size of 0 lets the caller pass null.
#define KOLM_ARG_TYPE_I_none int64_t*
// Serves single values and per-stage arrays alike: DIAM of the tray rating and WL have the same
// type, though WL has NSTG elements. Passing the address of one value where an array is expected
// therefore compiles, and the elements column is the table's only record of how much memory has to
// stand behind the pointer.
#define KOLM_ARG_TYPE_R_in const double*
// Used for per-stage results as well as for single maxima such as FLOODMX. An array of size N is
// indexed by column stage and not by place in the section, so a section of stages 5 to 8 in a
// column of 20 still comes with arrays of 20 values.
#define KOLM_ARG_TYPE_R_out double*
// For reals that carry an input in and a result out, such as DIAM of the packed section, which is
// rated as given or overwritten by the sized diameter. There is no type for a real of direction
// none: such a row would leave an unknown name in the parameter list and fail to compile. A new
// pairing of kind and direction needs its own define here.
#define KOLM_ARG_TYPE_R_io double*
// The control record appears only with direction io, so this is the one pairing defined for kind
// C. It is a pointer to the struct of kolm/engctl.h rather than an untyped cell, which lets the
// null conditions below read the CALLMODE word through the argument. Those conditions spell the
// argument ENGCTL, so the record's row has to keep that name in a table whose overrides use them.
#define KOLM_ARG_TYPE_C_io KOLM_ENGCTL*
// Kind W occurs only with direction none. An untyped pointer takes any object pointer from the
// caller without a cast, and the entry cannot read or write through it without one. WORK55 of the
// packed section and the W rows of the two TOD tables use it; they have size 0, so null will do
// for them.
#define KOLM_ARG_TYPE_W_none void*
/* "type name" for a parameter list */
#define KOLM_ARG_PARAM(sep, pos, name, kind, elements, dir, ...) KOLM_ARG_SEP_##sep KOLM_ARG_TYPE_##kind##_##dir name
/* "name" for an argument list */
#define KOLM_ARG_NAME(sep, pos, name, kind, elements, dir, ...) KOLM_ARG_SEP_##sep name

/* ---- which pointers may be null ------------------------------------------------------------ */

/* An entry refuses a call in which a pointer of its table is null where it needs it, before any
 * work (platform::refuse_null). The rule: an argument of size 0 (user work arrays, reserved and
 * unused cells, an exchange array sized by the caller) may be null, every other one is needed.
 * KOLM_<ENTRY>_NULL_<name> overrides the rule for one argument: KOLM_NULL_WHEN(condition, text),
 * the condition under which it may be null, written over the entry's arguments (a condition that
 * reads an argument tests that one for null itself), and the sentence kolm/engine_entries.h
 * gives it. */
#define KOLM_NULL_WHEN(condition, text) ~, (condition), text
/* ENGCTL asks the entry to create its objects: the per-stage cells the call-mode rule leaves
 * alone are neither read nor written. */
#define KOLM_NULL_WHEN_CREATING \
  KOLM_NULL_WHEN(ENGCTL != nullptr && ENGCTL->CALLMODE == 1, "May be null in call mode 1.")
// For an argument whose size is above 0, so that the size rule would demand it, though the entry
// has no use for the value. With the constant condition the row's check becomes name == nullptr &&
// !((true)), which is false for any pointer, so the argument cannot stop a call. The sentence is
// the one also given for size 0, so both cases read alike in kolm/engine_entries.h. It expands to
// the same three items as any other override.
#define KOLM_NULL_WHEN_NOT_USED KOLM_NULL_WHEN(true, "May be null.")

// FLOODLIM has one element and would be needed by size. The define's name is built from the entry
// and the argument, so it reaches the packed section only; the tray rating has a FLOODLIM of its
// own and needs its own define. If the row were renamed, the override would be lost without an
// error, since a pasted name that is not defined simply falls back on the size rule.
#define KOLM_PACKSR_NULL_FLOODLIM KOLM_NULL_WHEN_NOT_USED
/* Read only when IUWRT is positive, and then only together with RUSR when both are given. */
#define KOLM_PACKSR_NULL_PKOUTIDX KOLM_NULL_WHEN(true, "May be null: nothing is then written into RUSR.")
// Among the tables with an NSTGSEC, only that of the tray rating marks it as not used. The
// packed-section and tray-sizing tables have an argument of the same name and size without an
// override, so a null there is refused. This define must not be copied to them unless their rows
// change too.
#define KOLM_TRAYRT_NULL_NSTGSEC KOLM_NULL_WHEN_NOT_USED
// The row's own meaning says that the calculation does not use the value. Should it come into use,
// this define has to go together with that sentence, or a null pointer would pass the check and
// reach the code that reads it.
#define KOLM_TRAYRT_NULL_FLOODLIM KOLM_NULL_WHEN_NOT_USED
// VOLTRAY has one element per column stage, so by size it is needed. The mode is tested at run
// time, when the row is checked: with CALLMODE 2 a null VOLTRAY makes the check return that name,
// with CALLMODE 1 the check goes on to the next row. The condition reads ENGCTL, whose own row is
// 84 and comes before this one at 98, so a null record has by then been returned under its own
// name.
#define KOLM_TRAYRT_NULL_VOLTRAY KOLM_NULL_WHEN_CREATING
// VOLDC follows the same rule as VOLTRAY, but each of the three cells is checked on its own: a
// caller outside call mode 1 that gives VOLTRAY and leaves out VOLDC is refused with the name
// VOLDC.
#define KOLM_TRAYRT_NULL_VOLDC KOLM_NULL_WHEN_CREATING
// The last of the three cells tied to the call mode. The mode governs the contents as well as the
// pointer: a caller in call mode 1 that does pass an array finds it as it was, and must not take
// its contents for froth heights.
#define KOLM_TRAYRT_NULL_HFROTH KOLM_NULL_WHEN_CREATING
// UNUSED55 to UNUSED57 are real rows of one element, unlike UNUSED97 of the tray rating and
// UNUSED60 of the tray sizing, which have size 0 and need no override. By size these three would
// be needed, so they have to be excused by name.
#define KOLM_TRAYXU_NULL_UNUSED55 KOLM_NULL_WHEN_NOT_USED
// Overrides are looked up by the exact argument name, so one define cannot cover a run of cells
// and each of the three has its own.
#define KOLM_TRAYXU_NULL_UNUSED56 KOLM_NULL_WHEN_NOT_USED
// Without this define a host that passes null at position 57 would be refused with the name
// UNUSED57, although its row says the value is not used.
#define KOLM_TRAYXU_NULL_UNUSED57 KOLM_NULL_WHEN_NOT_USED
/* The exchange array and its index record are used only when ResultSwitch is 1 or more. */
#define KOLM_TODRT_NULL_ResultArray \
  KOLM_NULL_WHEN(ResultSwitch == nullptr || *ResultSwitch < 1, "May be null when ResultSwitch is below 1.")
// ResultIndex has 38 elements, so here the override loosens the size rule, while for ResultArray,
// of size 0, the same condition tightens it. ResultSwitch is row 111, after both (88 and 110), and
// has not been checked when the condition reads it, so its null test has to come first. A null
// switch lets both rows pass; the check then stops at row 111 and returns ResultSwitch, the
// argument that is really null. With *ResultSwitch = 1 a null ResultIndex is refused, with 0 it
// passes.
#define KOLM_TODRT_NULL_ResultIndex \
  KOLM_NULL_WHEN(ResultSwitch == nullptr || *ResultSwitch < 1, "May be null when ResultSwitch is below 1.")
// The three outputs at 98 to 100 are written only when CALLMODE is not 1, and their pointers are
// needed under just that condition. The record's row 84 comes first, so a null record is returned
// as ENGCTL before this condition is reached. The null test inside the condition keeps it valid on
// its own, should the rows ever be put in another order.
#define KOLM_TODRT_NULL_StageRatioRes KOLM_NULL_WHEN_CREATING
// StageMissingRes receives nothing but 1e35, yet its pointer is needed outside call mode 1,
// because the entry then writes one value per stage through it.
#define KOLM_TODRT_NULL_StageMissingRes KOLM_NULL_WHEN_CREATING
// StageValueRes is needed on the same terms. Other per-stage outputs close to it, such as
// StageOut106Res at 106, have no override and are needed in call mode 1 as well.
#define KOLM_TODRT_NULL_StageValueRes KOLM_NULL_WHEN_CREATING
/* The sizing always writes its exchange array. */
#define KOLM_TODSZ_NULL_ResultArray KOLM_NULL_WHEN(false, "")

/* Of an argument by its override (KOLM_<ENTRY>_NULL_<name>) and size: whether it may be null;
 * the sentence that says so ("" for a needed one); whether it has an override. */
#define KOLM_NULL_BY_SIZE_0 ~, true
// Partner of the define above, with the same shape: a placeholder followed by the answer. Only
// size 0 has such a pair. For a size such as 1, 4 or N the pasted name stays undefined, which is
// what selects the default, so a define for another size would change the rule for the arguments
// of that size in each entry at once. A further size that may be null needs both defines, or the
// check and the sentence in the header would disagree.
#define KOLM_NULL_TEXT_0 ~, "May be null."
// The selector behind the defaults. A lookup name that is not defined takes up one place, so the
// default written after it is second; a name that expands to a placeholder and an answer takes up
// two places and pushes the default back to third. The second place thus holds the answer where
// there is one and the default otherwise: from ~, true, false, ~ this takes true, from
// KOLM_NULL_BY_SIZE_1, false, ~ it takes false.
#define KOLM_NULL_PICK2(a, b, ...) b
// An override has three items: placeholder, condition and sentence. The sentence is third, so the
// text lookup uses this selector. Without an override the name takes up only the first place, and
// the caller has to put a filler second to bring its default to the third.
#define KOLM_NULL_PICK3(a, b, c, ...) c
// The fourth place lies just past the three items of an override, so what is found there depends
// on whether an override exists and not on what it says. Should KOLM_NULL_WHEN gain or lose an
// item, the place taken here and the fillers where it is used have to move with it.
#define KOLM_NULL_PICK4(a, b, c, d, ...) d
// This extra step is needed because a macro splits its arguments before it expands them.
// KOLM_NULL_PICK2(KOLM_NULL_BY_SIZE_0, false, ~) would take the whole name as its first argument
// and give false. Here __VA_ARGS__ is expanded first, so the selector sees ~, true, false, ~ and
// gives true. Calling the selector directly would make size 0 look like any other size.
#define KOLM_NULL_CALL2(...) KOLM_NULL_PICK2(__VA_ARGS__)
// The same step for the third place. A sentence is a string literal, so commas inside it do not
// split the list when the selector counts it again.
#define KOLM_NULL_CALL3(...) KOLM_NULL_PICK3(__VA_ARGS__)
// The same step for the fourth place. With or without an override, the list has to reach the
// selector with four places filled and something left over for its variadic part; the closing ~ at
// the place of use sees to the latter.
#define KOLM_NULL_CALL4(...) KOLM_NULL_PICK4(__VA_ARGS__)
// The rule for an argument without an override: true for size 0, false for any other. For IUSR the
// pasted KOLM_NULL_BY_SIZE_0 expands to ~, true and true is second; for DIAM, of size 1,
// KOLM_NULL_BY_SIZE_1 is no macro and the false after it is second. The size is pasted into a
// name, so a table must give it as a plain token: 0 works, an expression such as (0) does not.
#define KOLM_NULL_BY_SIZE(elements) KOLM_NULL_CALL2(KOLM_NULL_BY_SIZE_##elements, false, ~)
// An override wins over the size. With one, the list begins with placeholder, condition and
// sentence, and the condition is second; without one, the undefined name is first and the answer
// of the size rule second. The result can be a run-time expression: for VOLTRAY it is (ENGCTL !=
// nullptr && ENGCTL->CALLMODE == 1), so it has to stand where the entry's arguments are in scope
// under their table names. For NSECT, of size 1 and without an override, it is false.
#define KOLM_NULL_ALLOWED(override, elements) KOLM_NULL_CALL2(override, KOLM_NULL_BY_SIZE(elements), ~)
// Takes the sentence from the same define as the check takes its condition. The inner lookup
// supplies the default by size; the ~ before it fills the second place, where an override has its
// condition. For PKOUTIDX the override's own sentence is third, for IUSR the sentence of size 0.
// The sentence is not derived from the condition, so a change to one of them in an override has to
// be carried over to the other by hand.
#define KOLM_NULL_TEXT(override, elements) \
  KOLM_NULL_CALL3(override, ~, KOLM_NULL_CALL2(KOLM_NULL_TEXT_##elements, "", ~), ~)
// With an override its three items fill the first three places and the true written after it lands
// fourth; without one the name fills only the first place and the false lands fourth. This tells a
// rule set by name from the plain size rule even where both refuse: ResultArray of the TOD sizing
// has the condition false and gives true here, while NSECT, which is needed by its size, gives
// false.
#define KOLM_NULL_OVERRIDDEN(override) KOLM_NULL_CALL4(override, true, ~, false, ~)

/* One row of an entry's check: the row's name when it is null and may not be. */
#define KOLM_NULL_ROW(ENTRY, name, elements) \
  if (name == nullptr && !(KOLM_NULL_ALLOWED(KOLM_##ENTRY##_NULL_##name, elements))) return #name;
// A table hands its X a row without the entry's name, while the override's name contains it; this
// macro adds PACKSR and drops the columns the check does not use. Row 67 becomes if (FLOODLIM ==
// nullptr && !((true))) return "FLOODLIM"; and row 12 the same for PFAC with false. A condition is
// evaluated only when the pointer is null, because && stops at a false left side. Rows run in
// table order, so with PFAC and PRES both null the name returned is PFAC.
#define KOLM_PACKSR_NULL_ROW(sep, pos, name, kind, elements, ...) KOLM_NULL_ROW(PACKSR, name, elements)
// In the tray rating IUSR, RUSR and UNUSED97 may be null by size, NSTGSEC and FLOODLIM by name,
// and VOLTRAY, VOLDC and HFROTH in call mode 1. The check does not read NPASS, so the arrays of
// panels B to D have to be given for a one-pass tray too.
#define KOLM_TRAYRT_NULL_ROW(sep, pos, name, kind, elements, ...) KOLM_NULL_ROW(TRAYRT, name, elements)
// This header defines no override for the tray sizing, so the size column decides alone: IUSR,
// RUSR and UNUSED60 may be null, the others not. That includes inputs such as HWEIR and DCCLR that
// serve only the optional Ballast pressure drop; a caller that has no value for them still has to
// pass the address of a cell.
#define KOLM_TRAYSZ_NULL_ROW(sep, pos, name, kind, elements, ...) KOLM_NULL_ROW(TRAYSZ, name, elements)
// For the single-tray call IUSR and RUSR may be null by size and UNUSED55 to UNUSED57 by name.
// Results of the user routine such as FLOOD and DPUSR, of four cells each, are needed for a
// one-pass tray as well, since the check looks at the fixed size and not at NPASS.
#define KOLM_TRAYXU_NULL_ROW(sep, pos, name, kind, elements, ...) KOLM_NULL_ROW(TRAYXU, name, elements)
// Two rows of this table depend on a later one: ResultArray at 88 and ResultIndex at 110 read the
// switch at 111. The reserved rows have size 0 and pass with null. TrayRealInput, of 100 words, is
// needed even when the caller knows none of its values: an unknown word is then given as 1e35
// inside the record, and a null pointer does not stand for a record of missing words.
#define KOLM_TODRT_NULL_ROW(sep, pos, name, kind, elements, ...) KOLM_NULL_ROW(TODRT, name, elements)
// In the TOD sizing ResultArray, of size 0, is needed through its override and ResultIndex, of 26
// elements, through its size, so there is no call without the exchange array, unlike the rating
// with its switch. KOLM_FIRST_NULL_ARGUMENT builds the names of the table and of this macro from
// the entry's name, so a further entry needs both in this form; with either of them left out, its
// check does not compile.
#define KOLM_TODSZ_NULL_ROW(sep, pos, name, kind, elements, ...) KOLM_NULL_ROW(TODSZ, name, elements)
/* In an entry's body over its arguments: the name of the first argument of the table ENTRY that
 * is null where the entry needs it, or null when there is none. */
#define KOLM_FIRST_NULL_ARGUMENT(ENTRY) \
  [&]() -> const char* { KOLM_##ENTRY##_ARGS(KOLM_##ENTRY##_NULL_ROW) return nullptr; }()

/* ---- the user-routine call ---------------------------------------------------------------- */

/* The 80 parameters of QVKOLM_DOCALL, ten at a time. */
#define KOLM_DOCALL_P10(d) void* a##d##0, void* a##d##1, void* a##d##2, void* a##d##3, void* a##d##4, \
  void* a##d##5, void* a##d##6, void* a##d##7, void* a##d##8, void* a##d##9

/* ---- KOLM_TRAYXU: one tray rated by the host's user rating routine */

#define KOLM_TRAYXU_ARGS(X) \
  X(FIRST, 1, MODE, I, 1, in, "", "call mode handed to the user routine (the driver passes 2)") \
  X(NEXT, 2, STAGE, I, 1, in, "", "column stage number") \
  X(NEXT, 3, LIQMASS, R, 1, in, "kg/s", "liquid mass flow times the over-design factor") \
  X(NEXT, 4, VAPMASS, R, 1, in, "kg/s", "vapour mass flow times the over-design factor") \
  X(NEXT, 5, LIQVOL, R, 1, in, "m3/s", "liquid volumetric flow times the over-design factor") \
  X(NEXT, 6, VAPVOL, R, 1, in, "m3/s", "vapour volumetric flow times the over-design factor") \
  X(NEXT, 7, RHOL, R, 1, in, "kg/m3", "liquid density") \
  X(NEXT, 8, RHOV, R, 1, in, "kg/m3", "vapour density") \
  X(NEXT, 9, SIGMA, R, 1, in, "N/m", "surface tension") \
  X(NEXT, 10, FLOWPAR, R, 1, in, "", "flow parameter") \
  X(NEXT, 11, QRV, R, 1, in, "m3/s", "vapour load") \
  X(NEXT, 12, FOAM, R, 1, in, "", "system (foaming) factor") \
  X(NEXT, 13, NPASS, I, 1, in, "", "liquid passes per tray; outside 1 to 4 read as four") \
  X(NEXT, 14, TSPACE, R, 1, in, "m", "tray spacing") \
  X(NEXT, 15, FLOOD, R, 4, out, "%", "flooding percentage per pass, set missing before the call") \
  X(NEXT, 16, DIAM, R, 1, in, "m", "column diameter") \
  X(NEXT, 17, PASSCELL, R, 1, io, "", "a cell handed through to the user routine") \
  X(NEXT, 18, TRAYXUGEO, R, 60, out, "", "60-cell geometry record filled before the call (layout in kolm/tray_rating.h)") \
  X(NEXT, 19, NIUSR, I, 1, in, "", "length of IUSR") \
  X(NEXT, 20, IUSR, I, 0, io, "", "user integer work array") \
  X(NEXT, 21, NRUSR, I, 1, in, "", "length of RUSR") \
  X(NEXT, 22, RUSR, R, 0, io, "", "user real work array") \
  X(NEXT, 23, PRES, R, 1, in, "Pa", "stage pressure") \
  X(NEXT, 24, WML, R, 1, in, "kg/kmol", "liquid molecular weight") \
  X(NEXT, 25, WMV, R, 1, in, "kg/kmol", "vapour molecular weight") \
  X(NEXT, 26, VISL, R, 1, in, "Pa s", "liquid viscosity") \
  X(NEXT, 27, VISV, R, 1, in, "Pa s", "vapour viscosity") \
  X(NEXT, 28, LLOADA, R, 1, in, "", "over-design factor x liquid volumetric flow / column area x sqrt(vapour density)") \
  X(NEXT, 29, LLOAD, R, 1, in, "", "over-design factor x liquid volumetric flow x sqrt(vapour density)") \
  X(NEXT, 30, ITRAY, I, 1, in, "", "tray type code") \
  X(NEXT, 31, HWEIR, R, 4, in, "m", "outlet weir height per pass") \
  X(NEXT, 32, DCTOPW, R, 4, in, "m", "downcomer top width per downcomer cell") \
  X(NEXT, 33, DCBOTW, R, 4, in, "m", "downcomer bottom width per downcomer cell") \
  X(NEXT, 34, DCTOPA, R, 4, out, "m2", "downcomer top area per downcomer cell") \
  X(NEXT, 35, DCBOTA, R, 4, out, "m2", "downcomer bottom area per downcomer cell") \
  X(NEXT, 36, DCCLR, R, 4, in, "m", "downcomer clearance per downcomer cell") \
  X(NEXT, 37, DCSTRH, R, 4, in, "m", "straight height above the slope per downcomer cell") \
  X(NEXT, 38, NCAPS, I, 4, in, "", "bubble caps per pass") \
  X(NEXT, 39, NROWS, I, 4, in, "", "cap rows per pass") \
  X(NEXT, 40, OFCWALL, R, 1, io, "mm", "off-centre downcomer position") \
  X(NEXT, 41, HOLED, R, 1, in, "m", "sieve hole diameter") \
  X(NEXT, 42, HOLEAR, R, 1, in, "", "sieve hole area / active area") \
  X(NEXT, 43, DECKT, R, 1, in, "m", "deck thickness") \
  X(NEXT, 44, CAPD, R, 1, in, "m", "bubble-cap diameter") \
  X(NEXT, 45, CAPSP, R, 1, in, "m", "bubble-cap spacing") \
  X(NEXT, 46, SKIRT, R, 1, in, "m", "cap skirt height") \
  X(NEXT, 47, EFFOV, R, 1, in, "", "overall section efficiency") \
  X(NEXT, 48, WTOPMM, R, 4, in, "mm", "downcomer top widths") \
  X(NEXT, 49, WBOTMM, R, 4, in, "mm", "downcomer bottom widths") \
  X(NEXT, 50, HSTRMM, R, 4, in, "mm", "straight heights above the slope") \
  X(NEXT, 51, HWMM, R, 4, in, "mm", "weir heights") \
  X(NEXT, 52, CLRMM, R, 4, in, "mm", "downcomer clearances") \
  X(NEXT, 53, DIAMMM, R, 1, in, "mm", "column diameter") \
  X(NEXT, 54, ACOL, R, 1, in, "m2", "column area") \
  X(NEXT, 55, UNUSED55, R, 1, in, "", "not used") \
  X(NEXT, 56, UNUSED56, R, 1, in, "", "not used") \
  X(NEXT, 57, UNUSED57, R, 1, in, "", "not used") \
  X(NEXT, 58, DPUSR, R, 4, out, "mm of liquid", "pressure drop per pass from the user routine") \
  X(NEXT, 59, DCVELUSR, R, 4, out, "gpm/ft2", "downcomer velocity per pass from the user routine") \
  X(NEXT, 60, DCBUSR, R, 4, out, "mm of liquid", "downcomer backup per pass from the user routine") \
  X(NEXT, 61, BTSUSR, R, 4, out, "%", "backup / tray spacing per pass from the user routine") \
  X(NEXT, 62, WLUSR, R, 4, out, "gpm/ft", "weir load per pass from the user routine") \
  X(NEXT, 63, NVALV, I, 4, in, "", "valves per pass") \
  X(NEXT, 64, VDENS, R, 1, in, "valves per m2", "valve density") \
  X(NEXT, 65, ENGCTL, C, 1, io, "", "engine control record")

/* ---- TOD_TRAYRT: tray section rating with the detailed tray model */

#define KOLM_TODRT_PASS_GROUP(X, p, L, Pass) \
  X(NEXT, (p), FloodingFactor##L##Res, R, N, out, "", Pass "fraction of flood (output word 64 / 100)") \
  X(NEXT, (p) + 1, StageDP##L##Res, R, N, out, "Pa", Pass "total pressure drop, 9.80665 x LiqMassDensity x output word 66, divided by OverallSectionEfficiency") \
  X(NEXT, (p) + 2, DCbackup##L##Res, R, N, out, "m", Pass "downcomer backup (output word 67)") \
  X(NEXT, (p) + 3, DCBackupTraySpaceRatio##L##Res, R, N, out, "", Pass "downcomer backup as a fraction of tray spacing plus weir height (output word 68 / 100)") \
  X(NEXT, (p) + 4, DCVelocity##L##Res, R, N, out, "m/s", Pass "downcomer top velocity") \
  X(NEXT, (p) + 5, DCVelDesignVelRatio##L##Res, R, N, out, "", Pass "downcomer velocity as a fraction of the design velocity")

// Drops are divided by OverallSectionEfficiency: with a liquid density of 1000 kg/m3, output word
// 66 at 0.05 and a divisor of 0.5, StageDPRes is 9.80665 x 1000 x 0.05 / 0.5 = 980.665 Pa. The
// pass groups paste a letter into the names, none for pass 1, which gives FloodingFactorRes and
// FloodingFactorBRes, and join the pass text to the meaning as adjacent string literals. Each
// group takes six positions, from 55 to 60 for pass 1 up to 73 to 78 for pass 4, so row 79
// follows.
#define KOLM_TODRT_ARGS(X) \
  X(FIRST, 1, SectionNumber, I, 1, in, "", "section number, copied into word 0 of TODTRAYINT (KOLM_TOD_INT_TAG)") \
  X(NEXT, 2, NumberOfStagesInColumn, I, 1, in, "", "N, stages in the column: the length of every per-stage array and the offset of the location codes of passes 3 and 4") \
  X(NEXT, 3, ReservedArg3, W, 0, none, "", "not read") \
  X(NEXT, 4, StartingStage, I, 1, in, "", "first column stage of the section") \
  X(NEXT, 5, EndingStage, I, 1, in, "", "last column stage of the section") \
  X(NEXT, 6, TrayType, I, 1, in, "", "tray type code (1 bubble caps, 2 sieve, 3 Ballast, 4 Flexitray, 5 float valve, 10 other)") \
  X(NEXT, 7, NumberOfPasses, I, 1, in, "", "liquid passes per tray, 1 to 4") \
  X(NEXT, 8, Diameter, R, 1, in, "m", "column diameter; 1e35 or above (+inf included) counts as missing; where the default layout completes the tray (layout mode 0, tray type other than 10) a missing one, or one of 0 or below (-inf included), is sized") \
  X(NEXT, 9, TraySpacing, R, 1, in, "m", "tray spacing") \
  X(NEXT, 10, WeirHeight, R, 4, in, "m", "outlet weir heights") \
  X(NEXT, 11, Clearance, R, 3, in, "m", "downcomer clearances (side, centre, off-centre)") \
  X(NEXT, 12, TopWidth, R, 3, in, "m", "downcomer top widths (side, centre, off-centre)") \
  X(NEXT, 13, BottomWidth, R, 3, in, "m", "downcomer bottom widths (side, centre, off-centre)") \
  X(NEXT, 14, StraightHeightAboveSlope, R, 3, in, "m", "three downcomer straight heights, put into real words 17 to 19 of the tray record; the tray calculation does not read them") \
  X(NEXT, 15, ReservedArg15, W, 0, none, "", "not read") \
  X(NEXT, 16, DeckThickness, R, 1, in, "m", "deck thickness") \
  X(NEXT, 17, ValveType, I, 1, in, "", "valve type code") \
  X(NEXT, 18, ValveThickness, R, 1, in, "m", "valve thickness") \
  X(NEXT, 19, ValveMaterial, I, 1, in, "", "valve material code") \
  X(NEXT, 20, ValveDensity, R, 1, in, "1/m2", "valves per m2 of active area (real word 37)") \
  X(NEXT, 21, ReservedArg21, W, 0, none, "", "not read") \
  X(NEXT, 22, ValveLift, R, 1, in, "m", "valve leg height, real word 38 (the lift rated is this less the deck thickness)") \
  X(NEXT, 23, SieveHoleAreaActiveAreaRatio, R, 1, in, "", "sieve hole area / active area, a fraction at most 1 (real word 21 holds 100 x it, a percentage)") \
  X(NEXT, 24, HoleDiameter, R, 1, in, "m", "sieve hole diameter") \
  X(NEXT, 25, CapDiameter, R, 1, in, "m", "bubble-cap diameter") \
  X(NEXT, 26, ReservedArg26, W, 0, none, "", "not read") \
  X(NEXT, 27, ReservedArg27, W, 0, none, "", "not read") \
  X(NEXT, 28, ReservedArg28, W, 0, none, "", "not read") \
  X(NEXT, 29, SkirtHeight, R, 1, in, "m", "bubble-cap skirt height") \
  X(NEXT, 30, TrayReal4, R, 1, in, "", "load factor on both mass flows: real word 3 of every stage's tray record (1 when missing)") \
  X(NEXT, 31, SystemFoamingFactor, R, 1, in, "", "factor on the allowed vapour capacity of the flooding correlations") \
  X(NEXT, 32, OverallSectionEfficiency, R, 1, in, "", "divisor of every per-stage pressure drop and head: a result is the tray's value / this (named for the section efficiency; a height in m gives values per metre, 1 per-tray values); 0 or below, not a number, or 1e35 or above (either infinity included) leaves those drops and heads and their sum 1e35") \
  X(NEXT, 33, LiqMassFlowRate, R, N, in, "kg/s", "liquid mass flow per column stage") \
  X(NEXT, 34, VapMassFlowRate, R, N, in, "kg/s", "vapour mass flow per column stage") \
  X(NEXT, 35, ReservedReal35, R, 0, in, "", "not read") \
  X(NEXT, 36, ReservedReal36, R, 0, in, "", "not read") \
  X(NEXT, 37, LiqMassDensity, R, N, in, "kg/m3", "liquid density per column stage") \
  X(NEXT, 38, VapMassDensity, R, N, in, "kg/m3", "vapour density per column stage") \
  X(NEXT, 39, LiqViscosity, R, N, in, "Pa s", "liquid viscosity per column stage") \
  X(NEXT, 40, VapViscosity, R, N, in, "Pa s", "vapour viscosity per column stage") \
  X(NEXT, 41, SurfaceTension, R, N, in, "N/m", "surface tension per column stage") \
  X(NEXT, 42, ReservedReal42, R, 0, in, "", "not read") \
  X(NEXT, 43, ReservedReal43, R, 0, in, "", "not read") \
  X(NEXT, 44, FloodingMethodRes, I, 1, io, "", "flooding method in force: word 3 of TODTRAYINT after a stage's rating when it is not missing (the last such stage); else left as it was") \
  X(NEXT, 45, TrayReal42, R, 1, io, "m", "in: off-centre downcomer position, real word 41 of every stage's tray record; out: output word 58 of the last tray rated") \
  X(NEXT, 46, MaxFloodingStageRes, I, 1, out, "", "location of MaxFloodingFactorRes: n for stage n in pass 1, -n in pass 2, n + N in pass 3, -n - N in pass 4") \
  X(NEXT, 47, MaxDCBackupStageRes, I, 1, out, "", "location of MaxDCBackupTraySpaceRatioRes, coded as MaxFloodingStageRes") \
  X(NEXT, 48, MaxDCVelocityStageRes, I, 1, out, "", "location of MaxDCVelocityRes, coded as MaxFloodingStageRes") \
  X(NEXT, 49, MaxFloodingFactorRes, R, 1, out, "", "largest fraction of flood over the stages and passes (output word 64 / 100)") \
  X(NEXT, 50, SectionDPRes, R, 1, out, "Pa", "section pressure drop, the sum of the StageDPAverageRes written (each divided by OverallSectionEfficiency), a stage without a flooding result included") \
  X(NEXT, 51, MaxDCBackupRes, R, 1, out, "m", "downcomer backup of the pass that holds MaxDCBackupTraySpaceRatioRes") \
  X(NEXT, 52, MaxDCBackupTraySpaceRatioRes, R, 1, out, "", "largest downcomer backup as a fraction of tray spacing plus weir height (output word 68 / 100)") \
  X(NEXT, 53, MaxDCVelocityRes, R, 1, out, "m/s", "largest downcomer top velocity") \
  X(NEXT, 54, MaxDCVelDesignVelRatioRes, R, 1, out, "", "largest downcomer velocity as a fraction of the design velocity (no location)") \
  KOLM_TODRT_PASS_GROUP(X, 55, , "pass 1 (panel A) per stage: ") \
  KOLM_TODRT_PASS_GROUP(X, 61, B, "pass 2 (panel B) per stage: ") \
  KOLM_TODRT_PASS_GROUP(X, 67, C, "pass 3 (panel C) per stage: ") \
  KOLM_TODRT_PASS_GROUP(X, 73, D, "pass 4 (panel D) per stage: ") \
  X(NEXT, 79, StageDPAverageRes, R, N, out, "Pa", "stage pressure drop, the mean of StageDPRes over the passes, per stage (divided by OverallSectionEfficiency)") \
  X(NEXT, 80, StageDryDPRes, R, N, out, "Pa", "dry pressure drop, 9.80665 x LiqMassDensity x the mean of output word 65 over the passes, per stage (divided by OverallSectionEfficiency)") \
  X(NEXT, 81, StageLiqHeadRes, R, N, out, "m of liquid", "liquid head, the mean over the passes of the total less the dry pressure drop (output words 66 - 65), per stage (divided by OverallSectionEfficiency)") \
  X(NEXT, 82, MaxLiqLoadRes, R, 1, out, "m3/s per m", "largest weir load over the stages and passes (output words 95 to 98)") \
  X(NEXT, 83, MaxLiqLoadStageRes, I, 1, out, "", "location of MaxLiqLoadRes, coded as MaxFloodingStageRes") \
  X(NEXT, 84, ENGCTL, C, 1, io, "", "engine control record") \
  X(NEXT, 85, ReservedArg85, R, 0, in, "", "not read") \
  X(NEXT, 86, ReservedArg86, W, 0, none, "", "not read") \
  X(NEXT, 87, ReservedArg87, W, 0, none, "", "not read") \
  X(NEXT, 88, ResultArray, R, 0, out, "", "optional result vector, addressed through ResultIndex") \
  X(NEXT, 89, ReservedArg89, W, 0, none, "", "not read") \
  X(NEXT, 90, ReservedArg90, W, 0, none, "", "not read") \
  X(NEXT, 91, ReservedArg91, W, 0, none, "", "not read") \
  X(NEXT, 92, StageMinAux1Res, R, N, out, "", "smallest capacity ratio of the flooding method over the passes (output word 112: 1 / fraction of flood), per stage; 1e35 when no pass gives one between 0 and 1e35") \
  X(NEXT, 93, StageMinAux2Res, R, N, out, "", "smallest AuxFactor x output word 113 over the passes, per stage; that word is never written, so this is 1e35") \
  X(NEXT, 94, ReservedArg94, W, 0, none, "", "not read") \
  X(NEXT, 95, AuxFactor, R, 1, in, "", "factor of StageMinAux2Res") \
  X(NEXT, 96, TrayReal24, R, 1, in, "", "multiplier on the wet part of the pressure drop: real word 23 of every stage's tray record") \
  X(NEXT, 97, ReservedArg97, W, 0, none, "", "not read") \
  X(NEXT, 98, StageRatioRes, R, N, out, "", "LiqMassFlowRate / VapMassFlowRate per stage (1e35 without vapour); written only when the call-mode word of ENGCTL is not 1") \
  X(NEXT, 99, StageMissingRes, R, N, out, "", "1e35 per stage; written only when the call-mode word of ENGCTL is not 1") \
  X(NEXT, 100, StageValueRes, R, N, out, "m", "weir crest (output word 73) plus the mean weir height of the passes, per stage; written only when the call-mode word of ENGCTL is not 1") \
  X(NEXT, 101, SectionSummaryRes, R, 3, out, "", "3 words, KOLM_TODRT_SUMMARY_* (kolm/tod_records.h): largest fraction of the system limit, its stage, largest downcomer velocity in percent of the design velocity among those written to ResultArray (0 unless ResultSwitch is 1 or more)") \
  X(NEXT, 102, TODTRAYINT, I, 35, io, "", "integer tray record, 35 words KOLM_TOD_INT_* (kolm/tod_records.h), filled in place for every stage") \
  X(NEXT, 103, TrayRealInput, R, 100, in, "", "real tray record, 100 words KOLM_TOD_REAL_*: the section's values for every word that no argument supplies; a word of 1e35 or above (+inf included) is missing, as is any real argument of 1e35 or above") \
  X(NEXT, 104, TrayIntResult, I, 6, out, "", "6 words KOLM_TOD_TRAY_INT_RESULT_*: the codes of the stage with the largest liquid volumetric flow") \
  X(NEXT, 105, TrayRealResult, R, 22, io, "", "22 words KOLM_TOD_TRAY_REAL_RESULT_*: the values of the stage with the largest liquid volumetric flow; word 0 holds that flow and must start at or below the first stage's value (0 will do)") \
  X(NEXT, 106, StageOut106Res, R, N, out, "", "downcomer froth density (output word 94), a fraction, per stage") \
  X(NEXT, 107, AerationFactorRes, R, N, out, "", "aeration factor (output word 101) per stage") \
  X(NEXT, 108, SystemLimitRes, R, N, out, "%", "percent of the system limit (output word 72) per stage") \
  X(NEXT, 109, WeirCrestRes, R, N, out, "m", "liquid crest over the weir (output word 73) per stage") \
  X(NEXT, 110, ResultIndex, I, 38, in, "", "start positions, counted from 1, of the 38 result blocks in ResultArray: KOLM_TODRT_RESULT_* (kolm/tod_records.h)") \
  X(NEXT, 111, ResultSwitch, I, 1, in, "", "1 or more: the stage results are written into ResultArray") \
  X(NEXT, 112, TrayReal66, R, 1, in, "", "multiplier on the dry pressure drop: real word 65 of every stage's tray record")

/* ---- TOD_TRAYSZ: tray section sizing with the detailed tray model */

#define KOLM_TODSZ_ARGS(X) \
  X(FIRST, 1, SectionNumber, I, 1, in, "", "section number, copied into word 0 of TODTRAYINT (KOLM_TOD_INT_TAG)") \
  X(NEXT, 2, ReservedArg2, W, 0, none, "", "not read") \
  X(NEXT, 3, ReservedArg3, W, 0, none, "", "not read") \
  X(NEXT, 4, StartingStage, I, 1, in, "", "first column stage of the section") \
  X(NEXT, 5, EndingStage, I, 1, in, "", "last column stage of the section") \
  X(NEXT, 6, TrayType, I, 1, in, "", "tray type code (1 bubble caps, 2 sieve, 3 Ballast, 4 Flexitray, 5 float valve, 10 other)") \
  X(NEXT, 7, NumberOfPassesRes, I, 1, out, "", "liquid passes of the completed layout") \
  X(NEXT, 8, TraySpacing, R, 1, in, "m", "tray spacing") \
  X(NEXT, 9, DesignFloodFraction, R, 1, in, "", "design fraction of flood for the layout completion, a fraction such as 0.8, not a percent; 1e35 (or more), 0 or below: the default 0.8; not a number, above 1.5, or so small that the sized diameter overflows: nothing sized") \
  X(NEXT, 10, SystemFoamingFactor, R, 1, in, "", "factor on the allowed vapour capacity of the flooding correlations") \
  X(NEXT, 11, ReservedArg11, W, 0, none, "", "not read") \
  X(NEXT, 12, ReservedArg12, W, 0, none, "", "not read") \
  X(NEXT, 13, OverDesignFactor, R, 1, in, "", "load factor on both mass flows (real word 3) and on LiqVolFlowRate, whose largest product chooses the sizing stage; 1e35 or above (+inf included): 1; 0 or below (-inf included), not a number: nothing sized") \
  X(NEXT, 14, WeirHeight, R, 1, in, "m", "outlet weir height") \
  X(NEXT, 15, Clearance, R, 1, in, "m", "downcomer clearance") \
  X(NEXT, 16, DeckThickness, R, 1, in, "m", "deck thickness") \
  X(NEXT, 17, ValveType, I, 1, in, "", "valve type code") \
  X(NEXT, 18, ValveThickness, R, 1, in, "m", "valve thickness") \
  X(NEXT, 19, ValveMaterial, I, 1, in, "", "valve material code") \
  X(NEXT, 20, ReservedArg20, W, 0, none, "", "not read") \
  X(NEXT, 21, SieveHoleAreaActiveAreaRatio, R, 1, in, "", "sieve hole area / active area, a fraction at most 1 (real word 21 holds 100 x it, a percentage)") \
  X(NEXT, 22, OverallSectionEfficiency, R, 1, in, "", "divisor of every per-stage pressure drop: a result is the tray's value / this (named for the section efficiency; a height in m gives values per metre, 1 per-tray values); 0 or below, not a number, or 1e35 or above (either infinity included) leaves those drops and their sum 1e35") \
  X(NEXT, 23, LiqMassFlowRate, R, N, in, "kg/s", "liquid mass flow per column stage") \
  X(NEXT, 24, VapMassFlowRate, R, N, in, "kg/s", "vapour mass flow per column stage") \
  X(NEXT, 25, LiqVolFlowRate, R, N, in, "m3/s", "liquid volumetric flow per column stage") \
  X(NEXT, 26, ReservedArg26, W, 0, none, "", "not read") \
  X(NEXT, 27, LiqMassDensity, R, N, in, "kg/m3", "liquid density per column stage") \
  X(NEXT, 28, VapMassDensity, R, N, in, "kg/m3", "vapour density per column stage") \
  X(NEXT, 29, LiqViscosity, R, N, in, "Pa s", "liquid viscosity per column stage") \
  X(NEXT, 30, VapViscosity, R, N, in, "Pa s", "vapour viscosity per column stage") \
  X(NEXT, 31, SurfaceTension, R, N, in, "N/m", "surface tension per column stage") \
  X(NEXT, 32, ReservedArg32, W, 0, none, "", "not read") \
  X(NEXT, 33, ReservedArg33, W, 0, none, "", "not read") \
  X(NEXT, 34, DiameterRes, R, 1, out, "m", "column diameter of the completed layout; 1e35 when nothing is sized") \
  X(NEXT, 35, FloodingMethodRes, I, 1, out, "", "flooding method used") \
  X(NEXT, 36, SectionDPRes, R, 1, out, "Pa", "section pressure drop, the sum of StageDPRes over the stages whose drop is known") \
  X(NEXT, 37, WeirLengthRes, R, 1, out, "m", "total weir length (output word 105) at the sizing stage") \
  X(NEXT, 38, DCVelocityRes, R, 1, out, "m/s", "downcomer liquid velocity at the sizing stage: LiqVolFlowRate x OverDesignFactor / passes / DCAreaPerPassRes") \
  X(NEXT, 39, MissingRes39, R, 1, out, "", "written 1e35") \
  X(NEXT, 40, MissingRes40, R, 1, out, "", "written 1e35") \
  X(NEXT, 41, FlowPathLengthRes, R, 1, out, "m", "flow-path length (output word 106) at the sizing stage") \
  X(NEXT, 42, DCAreaPerPassRes, R, 1, out, "m2", "mean downcomer area per pass") \
  X(NEXT, 43, ActiveAreaPerPassRes, R, 1, out, "m2", "active area per pass (output word 88 / passes) at the sizing stage") \
  X(NEXT, 44, ReservedArg44, W, 0, none, "", "not read") \
  X(NEXT, 45, SizingStageDPRes, R, 1, out, "Pa", "StageDPRes of the sizing stage") \
  X(NEXT, 46, SizingStageRes, I, 1, out, "", "the sizing stage; 0 when nothing was sized") \
  X(NEXT, 47, DCAreaFractionRes, R, 1, out, "", "downcomer area / column area at the sizing stage, a fraction") \
  X(NEXT, 48, StageDPRes, R, N, out, "Pa", "total pressure drop, 9.80665 x LiqMassDensity x output word 66, per stage (divided by OverallSectionEfficiency)") \
  X(NEXT, 49, StageDiameterRes, R, N, out, "m", "column diameter (output word 16) per stage") \
  X(NEXT, 50, StageActiveAreaPerPassRes, R, N, out, "m2", "active area per pass (output word 88 / passes) per stage") \
  X(NEXT, 51, StageDCAreaPerPassRes, R, N, out, "m2", "downcomer area per pass, per stage") \
  X(NEXT, 52, ReservedArg52, W, 0, none, "", "not read") \
  X(NEXT, 53, ReservedArg53, W, 0, none, "", "not read") \
  X(NEXT, 54, ReservedArg54, W, 0, none, "", "not read") \
  X(NEXT, 55, ResultArray, R, 0, out, "", "result vector, addressed through ResultIndex") \
  X(NEXT, 56, ReservedArg56, W, 0, none, "", "not read") \
  X(NEXT, 57, ReservedArg57, W, 0, none, "", "not read") \
  X(NEXT, 58, ReservedArg58, W, 0, none, "", "not read") \
  X(NEXT, 59, ENGCTL, C, 1, io, "", "engine control record") \
  X(NEXT, 60, ReservedArg60, W, 0, none, "", "not read") \
  X(NEXT, 61, SizingLayoutRes, R, 8, out, "m", "8 words KOLM_TODSZ_LAYOUT_* (kolm/tod_records.h) of the sizing stage: top widths of the side, centre and off-centre downcomers, swept-back weir length, side, off-centre and centre weir lengths, and output word 58 (the off-centre downcomer position in layout mode 0)") \
  X(NEXT, 62, TODTRAYINT, I, 35, io, "", "integer tray record, 35 words KOLM_TOD_INT_* (kolm/tod_records.h), filled in place; the caller supplies every word that no argument supplies (passes, skirt height code, layout codes)") \
  X(NEXT, 63, TODTRAYREAL, R, 100, io, "", "real tray record, 100 words KOLM_TOD_REAL_*, completed in place; a word of 1e35 or above (+inf included) is missing, and word 1 (the diameter) is sized when missing, 0 or below (-inf included)") \
  X(NEXT, 64, TrayIntResult, I, 6, out, "", "6 words KOLM_TOD_TRAY_INT_RESULT_*: the codes of the stage with the largest liquid volumetric flow") \
  X(NEXT, 65, TrayRealResult, R, 22, io, "", "22 words KOLM_TOD_TRAY_REAL_RESULT_*: the values of the stage with the largest liquid volumetric flow; word 0 holds that flow and must start at or below the first stage's value (0 will do)") \
  X(NEXT, 66, FrothDensityRes, R, N, out, "", "downcomer froth density (output word 94), a fraction, per stage") \
  X(NEXT, 67, AerationFactorRes, R, N, out, "", "aeration factor (output word 101) per stage") \
  X(NEXT, 68, SystemLimitRes, R, N, out, "%", "percent of the system limit (output word 72) per stage") \
  X(NEXT, 69, WeirCrestRes, R, N, out, "m", "liquid crest over the weir (output word 73) per stage") \
  X(NEXT, 70, FloodPercentRes, R, N, out, "%", "percent of flood (output word 64) per stage") \
  X(NEXT, 71, DCBackupRes, R, N, out, "m", "downcomer backup (output word 67) per stage") \
  X(NEXT, 72, DCBackupPercentRes, R, N, out, "%", "downcomer backup in percent of tray spacing plus weir height (output word 68) per stage") \
  X(NEXT, 73, SideDCVelocityRes, R, N, out, "m/s", "side downcomer top velocity (output word 80) per stage") \
  X(NEXT, 74, CentreDCVelocityRes, R, N, out, "m/s", "centre downcomer top velocity (output word 82) per stage") \
  X(NEXT, 75, OffCentreDCVelocityRes, R, N, out, "m/s", "off-centre downcomer top velocity (output word 84) per stage") \
  X(NEXT, 76, WeirLoadRes, R, N, out, "m3/s per m", "weir load of pass 1 (output word 95) per stage") \
  X(NEXT, 77, WeirLoadBRes, R, N, out, "m3/s per m", "weir load of pass 2 (output word 96) per stage") \
  X(NEXT, 78, WeirLoadCRes, R, N, out, "m3/s per m", "weir load of pass 3 (output word 97) per stage") \
  X(NEXT, 79, SectionMaximaRes, R, 3, out, "", "3 words KOLM_TODSZ_MAXIMA_*: largest downcomer top velocity, weir load and downcomer velocity in percent of the design velocity") \
  X(NEXT, 80, ResultIndex, I, 26, in, "", "start positions, counted from 1, of the 26 result blocks in ResultArray: KOLM_TODSZ_RESULT_* (kolm/tod_records.h)")

