/* Master objects of tray operating diagrams and packed-segment performance charts, and their C
 * interface.
 *
 * A master holds diagram calculations (one per tray, CTODMasterObj) or chart calculations (one
 * per packed segment, CPRMasterObj), addressed by a zero-based index in creation order. An update
 * copies the host's inputs and recomputes; the host then receives pointers into blocks the
 * calculation owns: they stay valid until the same tray is updated again or the master is
 * destroyed, and the host never frees them.
 *
 * Every function answers false (-1 from the create-tray functions, null from the factories) for a
 * null master, a negative index or an index at or beyond the master's tray count, and when memory
 * runs out; a failed update leaves the tray not ready. The second argument of both update
 * functions is accepted and never read.
 *
 * Every real input (the 100 of a diagram tray; the 40 of a chart segment and its range ends A, B,
 * C, D) is taken in as 1e35 when it is 1e35 or more (+inf included) and as +0 when it is -0:
 * 1e36, 1e300 or +inf give bit for bit what 1e35 gives, -0 what +0 gives.
 *
 * Diagram tray: 35 integer inputs (the first three are not read) and 100 real inputs. Curves and
 * codes hold 1001 elements, of which the first n are the diagram's points (n the point count,
 * 1 to 1000); a point count of 1001 means that no diagram was computed, and curves, lines and
 * codes then hold the missing markers (1e35, 99999999). Inputs no correlation can use (a diameter,
 * tray spacing, density, surface tension or load factor not above zero, -inf or not a number, a
 * negative, -inf or not-a-number flow, a given viscosity not above zero, a system factor not above zero or not a
 * number, a sieve tray without a number of holes whose hole area is not above zero or above
 * 100 % of the active area) draw no diagram and leave the operating point unrated (result
 * record and flags missing); the update still answers true. A vapour as dense as its liquid or
 * denser is rated, and its diagram drawn, with the density difference floored at 5 % of the liquid
 * density, above the liquid density as at it; the flooding correlations without that floor (the
 * C_SB methods 1 to 3, 10 and 11 and the jet flood of methods 4 and 8 and of Ballast trays) leave
 * the percent of flood missing there. The Colwell weep point of a sieve tray or orifice deck
 * (lower-limit option 1, integer 4) takes the density difference itself: at a vapour as dense as
 * its liquid it is 0 at every load and the diagram is drawn on it; a denser vapour gives it no
 * value, and that diagram is not drawn: point count 1001, curves, lines and codes missing, the
 * operating point rated (flag 36, below the lower limit, not set), the update answering true, and
 * one line goes to the history output for unit KOLM_REFUSAL_UNIT (kolm/platform.h):
 * " OPERATING DIAGRAM: NOT DRAWN, LayoutOption 1, VapourDensity ABOVE LiquidDensity". Option 0
 * draws it there. A flooding method with no flood routine for the tray type
 * (5 to 7 on a sieve or cap tray, 9 on a cap tray) draws no diagram, at any densities. A code of
 * the integer inputs that the tray reads outside the rows it is rated by (a tray type other than 1
 * to 5 and 10, a pass count other than 1 to 4 on a tray laid out by its downcomers, a layout mode
 * other than 0 and 1, such a flooding method, a valve type, thickness or material code outside
 * those of the tray's drop, a downcomer velocity correlation other than 1 to 3 on a tray other than
 * a valve tray, a deck's sub-code or rating switch; kolm/tod_rating.h lists them) leaves what is
 * formed from it missing, the diagram too where its flood points or lower limit are, and has one
 * line for KOLM_REFUSAL_UNIT naming it (" KOLM_UpdateTrayForTODMasterObj: Passes OUT OF RANGE",
 * MISSING for one of 99999999): an integer record zeroed by a host that forgot a code gets a line
 * for each. An allowed
 * flood (real 35) of 0 draws no diagram, the operating point rated; one below 0 or not a number is
 * refused for its value and is a missing one (below), bit for bit what 1e35 gives.
 * A missing real input (1e35 or more) with no default is no input: the operating point is rated
 * with exactly the results formed from it missing, every other result keeping its number, and the
 * diagram follows its formulas, a choice made by comparing a quantity formed from it being the one
 * 1e35 makes. It is carried as the section entries carry it, so that a correlation the diagram
 * shares with them forms from it what it forms there: without a tray spacing or liquid load a
 * sieve tray's percent of flood and capacity ratio are missing. A number of holes or valves formed
 * from a missing diameter, downcomer width or hole diameter is none (result word 86 99999999, a
 * valve tray's drops missing), never the least count of 1; a type-10 orifice deck without its hole
 * area is rated without it, as a sieve tray is. A diagram whose lower limit at the operating loads is formed from it is not drawn
 * (point count 1001, curves, lines and codes missing): the diameter, the densities, the liquid
 * load and the weir height always; for a sieve tray the tray spacing, where its clear-liquid
 * search ends; for a valve tray its valves (the valve density where no number of valves is given),
 * leg, deck and the vapour load, whose ray brackets the weep point. A missing word that only the
 * downcomer backup reads (a clearance; the wet multiplier; a sieve tray's hole diameter and deck)
 * gives the backup at the lower limit no value, which compares above the allowed backup: the
 * sweep ends at its first point. A missing system factor (real 2) or allowed flood (real 35)
 * gives the flood target, and every flood point formed from it, no value (the jet flood's first
 * load, compared as above the least liquid load, takes 0.95 of it), and the sweep ends at its
 * first points; the liquid lines stand at their loads. Without the system factor the percent of
 * flood, the capacity ratio and the downcomer velocities in percent of the design velocity (which
 * the factor scales) are missing, with the design checks on them silent; every other result is
 * rated. A missing maximum weir load leaves a flood search whose first bracket it ends without a
 * first flood point. A limit whose target is missing
 * (allowed pressure drop real 26, allowed backup real 36, real 32 for the system limit of
 * SYSLIMNC and the entrainment) draws no curve: its arrays hold 1e35 and it governs no point; a
 * limit formed from a missing word (a Ballast tray's system limit without a surface tension)
 * leaves the envelope, the least of the limits, without a value at every load where it has none
 * (1e35, code 99999999), and so the liquid lines' upper ends and the operating line drawn to it; a
 * missing minimum or maximum weir load (real 25, 24) draws no minimum- or maximum-liquid line.
 * The design checks compare a quantity without a value as 1e35 unless the check names a guard for
 * it (a backup, weir crest, side clearance, clear-liquid height, least or greatest liquid load,
 * inlet or downcomer velocity below 1e35), which is then false: a missing total drop sets check
 * 19, a missing centre clearance check 7; a missing percent of flood leaves the checks on it
 * silent.
 * A tray that cannot exist is not rated, as one whose inputs no
 * correlation can use: an off-centre downcomer at or beyond the wall, no active area (downcomers
 * as wide as the column), or a length, head of liquid, area, volume or number per area of its
 * result record below zero (a given weir height, clearance, width, thickness or valve density
 * below zero, -inf included; a wet multiplier below zero). A diagram with a load below zero (a
 * limit whose target is below zero, a weir load below zero, a system limit that falls below zero
 * vapour) is not drawn, the operating point rated.
 * No block holds a NaN, an infinity or a number made from the missing marker: a result the tray
 * model cannot give a value for (among them a ratio whose denominator is a zero flow, such as the
 * flow parameter without vapour or a residence time without liquid, and any result beyond 1e30 in
 * magnitude, the operating point at a load factor of 1e30 among them) is 1e35. A tray left
 * unrated, a diagram left undrawn and a result the rating leaves without a value, each for a cause
 * of its own (not a missing word, whose rules above tell what it leaves missing), are named by a
 * line for KOLM_REFUSAL_UNIT, one of each kind an update (" OPERATING DIAGRAM: NOT RATED, NO
 * ACTIVE AREA", "... NOT DRAWN, OperatingPoint WITHOUT A VALUE", "... FloodPercent WITHOUT A
 * VALUE" where a vapour as dense as its liquid leaves the C_SB flood without one). The result record
 * holds 125 doubles (1000 bytes), the design-check flags 100 integers. The inputs, the result record and the flags
 * are the words of the detailed model's tray record, named with their units and meanings in
 * kolm/tod_records.h (KOLM_TOD_INT_*, KOLM_TOD_REAL_*, KOLM_TOD_OUT_*, KOLM_TOD_CHECK_*, all
 * counted from 0), where also the governing-limit codes (KOLM_TOD_LIMIT_*) are. The flood-limit
 * curve lies at real input 2 x real input 35 percent of flood (system factor times the allowed
 * flood), not at 100 %; an allowed flood of 0 puts no flood limit at any load, and the diagram is
 * not drawn (" OPERATING DIAGRAM: NOT DRAWN, AllowedFlood 0"). Real input 32 is both the system limit's liquid-load percentage and the
 * allowed entrainment in percent (the entrainment-limit curve and design check 37). The allowed
 * flood (real 35) and the hole area (real 21) are percents here, where TOD_TRAYSZ takes its design
 * flood and hole area as fractions.
 *
 * Chart segment: 20 integer inputs, 40 real inputs, the pressure-drop range (A, B) with its count
 * M and the liquid-load range (C, D) with its count N. Each count is at most 100: M = 0 rates the
 * operating point alone, with no chart; a count above 100, or a negative one, draws no chart and
 * ends with status -2 (M) or -3 (N), unless an earlier check has failed. (With M = 0 nothing is
 * charted over the liquid loads, and N is then refused only above 10000.) The status record and
 * the flags are 20 64-bit integers each (status word 0 is 0 or more on success), the result
 * record 40 doubles, the chart matrix M x N doubles (liquid-load index fastest), the limit line
 * two arrays of 21 doubles. The words of the inputs, the status and result records and the flags
 * are named with their units and meanings in kolm/chart_records.h (KOLM_CHART_*, counted from 0);
 * the chart's loads are mass flows in kg/s, its pressure-drop range in Pa per m of bed.
 *
 * Every chart puts the packing-database revision of its integer input 14 in force for the
 * process, as KOLM_DBVER (mode 1) and QVKOLM_SetPackingDB do: the packing calculations that
 * follow, of any kind, use it until it is set again. The chart itself reads its packing data at
 * the revision of its own input, even while a chart on another thread puts another revision in
 * force; charts may be updated on several threads at once (each master on one thread). A packing
 * calculation running meanwhile on another thread reads whichever revision is in force when it
 * reads it.
 *
 * A real input word or range end refused for its value is that input missing, bit for bit what
 * 1e35 gives, with one history line for unit KOLM_REFUSAL_UNIT (kolm/platform.h) naming it once
 * per call (" KOLM_UpdateTrayForPRMasterObj: REALS OUT OF RANGE", "...: A OUT OF RANGE"): a real
 * that is not a number or -inf; below 0 a HETP, system or load factor, capacity factor, pressure,
 * flow, density, viscosity, surface tension, specific area, void fraction, corrugation word or
 * range end; 0 of a density, viscosity or surface tension; a packing factor of 0, or below 0
 * outside the pressure-dependent classes -6 to -1. A diameter or design percent of 0 or less keeps
 * its meaning (sized; the design fraction 0.8), the molar masses and holdup constants are handed
 * on as given, a word the chart does not read refuses nothing, and no integer word is refused.
 *
 * Status word 0: 0 computed; -1 operating loads or properties missing or unusable (status word
 * 1: the loads times the load factor not both above 0 and present; word 2: a density or viscosity
 * missing, or a vapour as dense as its liquid or denser, whose chart would have no line below
 * flood);
 * -2 bad pressure-drop range or count; -3 bad liquid-load range or count; -4 diameter missing
 * with the user flooding method; -5 diameter given with it; -6 the diameter was to be sized and
 * the sizing gave none usable; -7 the segment cannot be rated: its packing's model gives neither
 * a pressure drop nor a capacity at the operating loads (an unknown pack type, a vendor without
 * model rows), or it has no height above 0 (a HETP of 0, or missing with no default for the
 * packing). Below 0 no chart is drawn and the operating point is not rated: read the result
 * record only with status 0. The surface tension may be missing: the results of the system limit
 * (words 16 and 18, the limit line) are then missing, and so is what the packing's correlations
 * form from it (a capacity or pressure drop corrected for the surface tension, with the flooding
 * search that needs the capacity: result 17 1e37); a segment whose drop and capacity both read it
 * cannot be rated without it (-7). No word of the result record, the grids,
 * the matrix or the limit line is infinite or not a number: a value the packing's model cannot
 * give, and every result formed from it, is 1e35 (a flag formed from it stays 0), and so is a
 * result that comes out beyond what a double holds (the reciprocals of the column area at a
 * diameter of 1e-160, the property group at a liquid viscosity of 1e-80); result 17 is 1e37 when
 * no flooding point is found. The limit line ends where the system limit reaches zero vapour; a
 * limit that lies at zero vapour below the smallest accepted liquid load (a surface tension of
 * 1e-30 N/m) draws no limit line (both arrays 1e35). */
#ifndef KOLM_DIAGRAMS_H
#define KOLM_DIAGRAMS_H

#include <stdbool.h>
#include <stdint.h>

#include "kolm/chart_records.h"
#include "kolm/kolm_api.h"
#include "kolm/tod_records.h"

#ifdef __cplusplus
class CTODMasterObj;
class CPRMasterObj;
extern "C" {
#else
typedef struct CTODMasterObj CTODMasterObj;
typedef struct CPRMasterObj CPRMasterObj;
#endif

/* ---- tray operating diagrams */

KOLM_API CTODMasterObj* KOLM_CreateTODMasterObj(void);
KOLM_API void KOLM_DestroyTODMasterObj(CTODMasterObj* master);
/* False for a master without trays. */
KOLM_API bool KOLM_IsAllTraysFromTODMasterObjReady(CTODMasterObj* master);
KOLM_API int KOLM_CreateTrayFromTODMasterObj(CTODMasterObj* master);
/* Integers: 35 elements; reals: 100 elements. A null array answers false, the tray as it was. */
KOLM_API bool KOLM_UpdateTrayForTODMasterObj(CTODMasterObj* master, void* unused, int index, const int* integers,
    const double* reals);
/* Writes the 27 outs when the tray is ready: the eight curves as liquid and vapour loads, the
 * three lines as abscissae and ordinates, the governing-limit codes, the operating point, the
 * point count (a value), the result record and the design-check flags. A tray not ready: false,
 * nothing written. */
KOLM_API bool KOLM_GetTrayInfoForTODMasterObj(CTODMasterObj* master, int index,
    double** floodLimitLiquid, double** floodLimitVapour,
    double** lowerLimitLiquid, double** lowerLimitVapour,
    double** systemLimitLiquid, double** systemLimitVapour,
    double** capacityFitLiquid, double** capacityFitVapour,
    double** entrainmentLimitLiquid, double** entrainmentLimitVapour,
    double** downcomerBackupLimitLiquid, double** downcomerBackupLimitVapour,
    double** pressureDropLimitLiquid, double** pressureDropLimitVapour,
    double** upperEnvelopeLiquid, double** upperEnvelopeVapour,
    double** minimumLiquidLineX, double** minimumLiquidLineY,
    double** maximumLiquidLineX, double** maximumLiquidLineY,
    double** operatingLineX, double** operatingLineY,
    int64_t** governingLimitCodes, double** operatingPoint, int64_t* pointCount,
    double** resultRecord, int64_t** designCheckFlags);

/* ---- packed-segment performance charts */

KOLM_API CPRMasterObj* KOLM_CreatePRMasterObj(void);
KOLM_API void KOLM_DestroyPRMasterObj(CPRMasterObj* master);
/* False for a master without trays; a segment counts as ready with M above 0. */
KOLM_API bool KOLM_IsAllTraysFromPRMasterObjReady(CPRMasterObj* master);
/* Whether the segment's last chart ran with a status of 0 or more, whatever its counts. */
KOLM_API bool KOLM_IsTrayFromPRMasterObjReady(CPRMasterObj* master, int index);
KOLM_API int KOLM_CreateTrayFromPRMasterObj(CPRMasterObj* master);
/* Integers: 20 elements; reals: 40 elements. True when the chart ran with a status of 0 or more
 * and M above 0; M = 0 runs the chart for the operating point alone and answers false (the
 * segment's ready flag is set when its status is 0 or more); counts beyond their limits (above)
 * answer false with status -2 (M) or -3 (N). A null array answers false, the segment as it was. */
KOLM_API bool KOLM_UpdateTrayForPRMasterObj(CPRMasterObj* master, void* unused, int index, const int* integers,
    const double* reals, double A, double B, int M, double C, double D, int N);
/* The status record and the result record are handed out for every valid index; the rest only
 * when the segment is ready with M and N above 0 (then true). */
KOLM_API bool KOLM_GetTrayInfoForPRMasterObj(CPRMasterObj* master, int index,
    int64_t** statusRecord, double** resultRecord,
    int64_t* M, double** pressureDropGrid,
    int64_t* N, double** liquidLoadGrid,
    double** chartMatrix, int64_t* limitLineCount,
    double** limitLineLiquid, double** limitLineVapour,
    int64_t** designFlags);

#ifdef __cplusplus
}
#endif

#endif
