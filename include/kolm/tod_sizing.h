/* Tray-section sizing with the detailed tray model: TOD_TRAYSZ (80 arguments), declared written out
 * in kolm/engine_entries.h.
 *
 * Every argument is passed by reference, in the order of the table below; a row reads
 *   X(separator, position, name, kind, elements, direction)
 * as in kolm/engine.h (kind I 64-bit integer, R double, C the control record, W a cell that is
 * neither read nor written; elements: 1 a scalar, N one per column stage, element s for column
 * stage s, k a fixed array, 0 the exchange array sized by the caller).
 *
 * The sizing stage g is the first stage of StartingStage .. EndingStage with the largest positive
 * LiqVolFlowRate x OverDesignFactor. The section's hardware and stage g's traffic fill the
 * caller's tray record (TODTRAYINT, TODTRAYREAL), whose missing layout values (the diameter when
 * TODTRAYREAL word 1 is 1e35, the passes, downcomers, ...) are completed there with
 * DesignFloodFraction as the design fraction of flood (1e35: the default). Every stage is then
 * rated with that layout. When the diameter was to be sized and another stage turns out more
 * flooded than g, the calculation runs once more with that stage as the sizing stage, both tray
 * records first set back to the caller's values (TODTRAYREAL words 60 to 99 keep what the first
 * pass left). On return the records hold the completed layout.
 *
 * Pressure drops are divided by OverallSectionEfficiency. W / P is the mean downcomer area per pass
 * (P the passes after the completion). A tray value that the model cannot give (1e35 or more)
 * stays 1e35 in every result formed from it and is left out of SectionDPRes (1e35 when no stage
 * gives a drop). A stage whose traffic no correlation can use (a flow negative, 1e35 or not
 * finite; a density, LiqViscosity or SurfaceTension not above zero, 1e35 or not finite) is neither
 * the sizing stage nor rated: its results are 1e35, it enters no maximum, and one history line
 * names it (" DETAILED TRAY SIZING: STAGE     7 NOT RATED, LiqMassDensity OUT OF RANGE"). With no stage of
 * positive load (or EndingStage < StartingStage) SizingStageRes is 0 and nothing else is written;
 * a given pass count (TODTRAYINT word 5) outside 1 to 4, or StartingStage below 1, sizes nothing,
 * writes one history line and SizingStageRes 0.
 *
 * ResultArray receives quantity k (0 to 25) of stage s at position ResultIndex[k] + s - 1 (counted
 * from 1); ResultIndex must give positions inside ResultArray for every stage of the section.
 * SectionMaximaRes: 0 downcomer top velocity, 1 weir load, 2 downcomer velocity in percent of
 * design, each over the stages and the downcomers or passes present.
 *
 * CALLMODE rule (kolm/engine.h): with ENGCTL->CALLMODE 1 the entry creates the diagnostic object
 * and results list first. */
#ifndef KOLM_TOD_SIZING_H
#define KOLM_TOD_SIZING_H

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/engine.h"
#include "kolm/kolm_api.h"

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

/* TOD_TRAYSZ, generated from this table. */
#ifndef KOLM_GENERATING_C_HEADERS
#include "kolm/engine_entries.h"
#endif

#endif
