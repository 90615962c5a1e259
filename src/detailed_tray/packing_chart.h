// PRCHART: the performance chart of one packed segment.
//
// For a grid of liquid loads and a grid of pressure drops per unit height the chart finds the
// vapour load at which the segment's pressure drop over its height h reaches h times each grid
// value (lines of constant pressure drop in the liquid-load / vapour-load plane), draws the
// system-limit line in the same plane, rates the operating point, finds the flooding vapour load
// at the operating liquid load and sets design-guideline flags.
//
// Arguments (the records' positions below): the integer and real inputs, the status record
// (out), the result record (out), the pressure-drop-per-height range (Pa/m) with its count m and
// grid (out, m values), the liquid-load range (chart units) with its count n and grid (out, n
// values), the chart matrix (out, m x n: liquid index i fastest, cell i + j n the vapour load in
// chart units at pressure-drop level j, RMISS where none below flood was found), the count of the
// limit line and its liquid and vapour loads (out), the engine control record and the flags (out).
//
// Status 0 computed; -1 operating loads or properties missing (status word 1: the loads times
// the load factor are not both above 0 and present; word 2: a density or viscosity missing); -2
// bad pressure-drop range or count; -3 bad liquid-load range or count; -4 diameter missing with
// the user flooding method 9; -5 diameter given with flooding method 9; -6 the sized diameter is
// not usable (no chart, the operating point not rated). With a negative status only results 0 to
// 17 are written, as far as known.
//
// The chart completes its packing from the packing-database revision of integer input 14; the
// revision in force for the process (KOLM_DBVER) is neither read nor changed, so a chart leaves
// the packing calculations that follow as they were and charts may run on several threads.
//
// A cell between two computed cells (at the levels below and above, or the liquid loads on either
// side) that the continuation left missing is finished by a bracketing search between the
// neighbours' vapour loads; where the drop jumps across the level, the cell holds the vapour load
// of the jump, the smallest at which the drop reaches the level.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "detailed_tray/segment_kernel_calls.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// Integer inputs (20 words, IMISS missing).
enum ChartIntIn : int {
  kInSection = 0,      // copied to the status record, handed to the kernels for their messages
  kInFirstStage = 1,   // first and last stage of the segment
  kInLastStage = 2,
  kInSegment = 3,      // handed to the kernels
  kInUserFlooding = 5,
  kInUserDrop = 6,
  kInStaticHead = 7,   // not 0: rhoV g h is added to the operating pressure drop
  kInPackType = 8,
  kInSize = 9,         // 2001 to 9000 reduced by 2000, 1001 to 2000 by 1000
  kInMaterial = 10,
  kInVendor = 11,
  kInEvenGrid = 13,    // 1: evenly spaced grids, else geometric
  kInRevision = 14,    // packing-database revision of the chart's catalogue data
  kInMethodOption = 15,
};

// Real inputs (40 words, RMISS missing).
enum ChartRealIn : int {
  kInDiameter = 0,  // sized when 0 or less, or missing
  kInHetp = 1,      // the height h; the default HETP when missing
  kInSystemFactor = 2,
  kInLoadFactor = 3,
  kInDesignPercent = 4,
  kInFloodCapacityFactor = 5,
  kInDesignCapacityFactor = 6,
  kInPressure = 12,
  kInLiquid = 13,
  kInVapour = 14,
  kInMolarL = 15,
  kInMolarV = 16,
  kInRhoL = 17,
  kInRhoV = 18,
  kInMuL = 19,
  kInMuV = 20,
  kInSigma = 21,  // N/m
  kInPackingFactor = 24,
  kInArea = 25,
  kInVoid = 26,
  kInGeometry = 27,  // four values, 27 to 30
  kInC1 = 31,        // Stichlmair constants, 31 to 33
};

// Status record (20 words).
enum ChartStatus : int {
  kStatus = 0,
  kStatusLoads = 1,
  kStatusProperties = 2,
  kStatusFloodingCode = 3,
  kStatusDropCode = 4,
  kStatusSection = 5,
  kStatusFloodingMethod = 6,
  kStatusDropMethod = 7,
  kStatusRetrievalFlag = 8,
  kStatusAreaDefaulted = 10,
  kStatusVoidDefaulted = 11,
};
inline constexpr std::int64_t kChartBadDropRange = -2;
inline constexpr std::int64_t kChartBadLiquidRange = -3;
inline constexpr std::int64_t kChartNoDiameter = -6;
// The most points of either grid.
inline constexpr std::int64_t kChartMostGridPoints = 100;

// Result record (40 words, RMISS where not written).
enum ChartResult : int {
  kResDiameter = 0,
  kResLiquid = 1,
  kResVapour = 2,
  kResLiquidVolume = 3,
  kResVapourVolume = 4,
  kResDrop = 5,
  kResCapacityFactor = 6,
  kResPercentFlood = 8,
  kResHeight = 9,
  kResHoldupVolume = 10,
  kResCapacityRatio = 11,
  kResLiquidVelocity = 12,
  kResFlowParameter = 13,
  kResCapacityLoad = 14,
  kResFFactor = 15,
  kResSystemLimitRatio = 16,
  kResFloodPercent = 17,
  kResPropertyGroup = 18,
  kResSmallestLiquid = 28,
  kResLargestDropPerHeight = 29,
  kResDropPerHeight = 30,
};

template <class R>
void PRCHART(const std::int64_t* iin, const R* rin, std::int64_t* status, R* results, const R& dpLo, const R& dpHi,
             std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n, R* lGrid, R* matrix,
             std::int64_t limitCount, R* limitL, R* limitV, kolm::channel::ENGCTL& ctl, std::int64_t* flags);

// The same chart over the given rating and sizing kernels.
template <class R>
void PRCHART(const std::int64_t* iin, const R* rin, std::int64_t* status, R* results, const R& dpLo, const R& dpHi,
             std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n, R* lGrid, R* matrix,
             std::int64_t limitCount, R* limitL, R* limitV, kolm::channel::ENGCTL& ctl, std::int64_t* flags,
             const SegmentKernels<R>& kernels);

}  // namespace kolm::detailed_tray
