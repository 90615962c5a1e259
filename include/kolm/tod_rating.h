/* Tray-section rating with the detailed tray model: TOD_TRAYRT (112 arguments) and its derivative
 * entry G_TOD_TRAYRT (225 arguments), declared written out in kolm/engine_entries.h.
 *
 * Every argument is passed by reference, in the order of the table below; a row reads
 *   X(separator, position, name, kind, elements, direction)
 * as in kolm/engine.h (kind I 64-bit integer, R double, C the control record, W a cell that is
 * neither read nor written; elements: 1 a scalar, N one per column stage, element s for column
 * stage s, k a fixed array, 0 a cell the entry does not read, or the exchange array sized by the
 * caller).
 *
 * For every stage s = StartingStage .. EndingStage the section's tray description and the stage's
 * traffic fill one tray record of the detailed model (TODTRAYINT in place, a fresh real part from
 * TrayRealInput), the tray's layout is completed and the tray rated, and the per-stage, per-pass
 * and section results are formed. Pass p of stage s is reported at a section maximum as s, -s,
 * s + N, -(s + N) for passes 1 to 4 (N = NumberOfStagesInColumn). Pressure drops and heads are
 * divided by OverallSectionEfficiency. A tray value that the model cannot give (1e35 or more)
 * stays 1e35 in every result formed from it. A tray rated by passes (layout mode 0 of TODTRAYINT
 * word 27, tray type other than 10) with a pass count outside 1 to 4, or stages outside 1 .. N,
 * rates no stage and writes one history line. A stage whose LiqMassFlowRate or VapMassFlowRate is
 * negative, 1e35 or not finite, or whose LiqMassDensity, VapMassDensity, LiqViscosity or
 * SurfaceTension is not above zero, 1e35 or not finite, is not rated: its results are 1e35, it
 * enters no maximum or sum, and one history line names it (" DETAILED TRAY RATING: STAGE     7 NOT
 * RATED, VapMassDensity OUT OF RANGE"). With no stage rated the maxima, their locations (99999999),
 * SectionDPRes and SectionSummaryRes are 1e35, as SectionDPRes is when no rated stage gave a drop;
 * EndingStage < StartingStage leaves them 0.
 *
 * ResultArray receives, when ResultSwitch is 1 or more, quantity k (0 to 37) of stage s at
 * position ResultIndex[k] + s - 1 (counted from 1); ResultIndex must give positions inside
 * ResultArray for every stage of the section.
 *
 * CALLMODE rule (kolm/engine.h): with ENGCTL->CALLMODE 1 the entry creates the diagnostic object
 * and results list first, and StageRatioRes, StageMissingRes and StageValueRes (with their
 * derivative arrays) are neither read nor written.
 *
 * G_TOD_TRAYRT: g_p_ first, then the base arguments, each active one followed by its derivative
 * array and leading dimension (kolm/engine_entries.h writes the list out); at most
 * 100 directions. Sums, minima, maxima and their locations, the exchange array, the codes and the
 * highest-liquid-load records carry no derivatives. */
#ifndef KOLM_TOD_RATING_H
#define KOLM_TOD_RATING_H

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/engine.h"
#include "kolm/kolm_api.h"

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

/* TOD_TRAYRT and G_TOD_TRAYRT (225 arguments; ENGCTL at 185), generated from these tables. */
#ifndef KOLM_GENERATING_C_HEADERS
#include "kolm/engine_entries.h"
#endif

#endif
