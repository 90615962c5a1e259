// The two diagram calculators that the master objects of the frame run: the tray operating
// diagram and the packed-segment performance chart. Every argument is by reference (pointers to
// the blocks the caller owns), the counts of the chart by value.
#pragma once

#include <cstdint>

#include "channel/engctl.h"

namespace kolm::detailed_tray {

// Operating diagram of one tray. Integer inputs (35; position 3 also out: the flooding method in
// force), real inputs (100), result record (125), then the eight curves of 1001 points as liquid
// loads and vapour loads: flood limit, lower limit, system limit, capacity fit, entrainment limit,
// downcomer-backup limit, pressure-drop limit, upper envelope; the minimum-liquid line, the
// maximum-liquid line and the operating line as abscissae and ordinates of two points each; the
// governing-limit codes (1001), the design-check flags (100), the operating point (liquid load,
// vapour load), the point count (in: any value; out: the number of diagram points when the
// diagram is computed) and the engine control record. Returns the flooding method in force.
template <class R>
std::int64_t TODDIAGRAM(std::int64_t* iin, const R* rin, R* results, R* floodL, R* floodV, R* lowerL, R* lowerV,
                        R* systemL, R* systemV, R* capacityL, R* capacityV, R* entrainL, R* entrainV, R* backupL,
                        R* backupV, R* dropL, R* dropV, R* envelopeL, R* envelopeV, R* minLiquidX, R* minLiquidY,
                        R* maxLiquidX, R* maxLiquidY, R* operatingX, R* operatingY, std::int64_t* codes,
                        std::int64_t* flags, R* operatingPoint, std::int64_t& pointCount,
                        kolm::channel::ENGCTL& ctl);

// Performance chart of one packed segment: integer (20) and real (40) inputs, status record (20)
// and result record (40), the pressure-drop-per-height range with its count m and grid (m), the
// liquid-load range with its count n and grid (n), the chart matrix (m x n, liquid-load index
// fastest), the limit line (its count, liquid and vapour loads), the engine control record and
// the design-guideline flags (20).
template <class R>
void PRCHART(const std::int64_t* iin, const R* rin, std::int64_t* status, R* results, const R& dpLo, const R& dpHi,
             std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n, R* lGrid, R* matrix,
             std::int64_t limitCount, R* limitL, R* limitV, kolm::channel::ENGCTL& ctl, std::int64_t* flags);

}  // namespace kolm::detailed_tray
