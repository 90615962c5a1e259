// The packed segment of a performance chart as the packing engine's segment kernels see it, and
// the seam through which the chart calls them.
//
// The chart speaks of named quantities (the segment's fixed data, the loads of one evaluation,
// the rating that comes back); the functions of segment_kernel_calls.cpp hand them to the
// kernels' segment records. Tests and benchmarks put scripted kernels in their place.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "channel/engctl.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// What stays fixed over one chart's kernel calls.
template <class R>
struct ChartSegment {
  R pressure = numeric::RMISS;  // Pa
  R rhoL = numeric::RMISS, rhoV = numeric::RMISS;
  R muL = numeric::RMISS, muV = numeric::RMISS;  // Pa s
  R sigma = numeric::RMISS;                      // N/m
  R molarL = numeric::RMISS, molarV = numeric::RMISS;  // the two values the kernels take in 11th and 12th place
  R systemFactor = 1.0;                                 // the factor handed to both kernels
  R designFraction = numeric::RMISS;                    // sizing: fraction of capacity (percentage x 0.01)
  R floodCapacityFactor = numeric::RMISS;               // capacity factor at flooding (m/s), RMISS: not given
  R designCapacityFactor = numeric::RMISS;              // sizing: design capacity factor, RMISS: not given
  std::int64_t section = 0, firstStage = 0, lastStage = 0, segment = 0;  // handed on for messages
  std::int64_t packType = 0, material = 0, size = 0, vendor = 0;         // size code reduced
  double packingFactor = numeric::RMISS, area = numeric::RMISS, voidFraction = numeric::RMISS;
  std::array<double, 8> constants{};  // nominal size, five Raschig constants, CL, CV (the retrieval's order)
  std::array<double, 4> geometry{};   // corrugation angle, channel side, Bravo-Rocha-Fair constant, sheet
  double c1 = numeric::RMISS, c2 = numeric::RMISS, c3 = numeric::RMISS;  // Stichlmair constants
  std::array<double, 9> wallis{};
  channel::ENGCTL* ctl = nullptr;
};

// The loads of one evaluation.
template <class R>
struct SegmentLoads {
  R liquid, vapour;              // mass flows, kg/s
  R liquidVolume, vapourVolume;  // m3/s
  R flowParameter;               // (L / V) sqrt(rhoV / rhoL)
  R capacityLoad;                // Qv sqrt(rhoV / drho)
};

// What a rating returns; every value starts missing, the codes at 0. The packing kernels give
// the capacity ratio, capacity factor and liquid velocity as values only.
template <class R>
struct SegmentRating {
  R pressureDrop = numeric::RMISS;  // over the segment height, Pa
  R holdup = numeric::RMISS;        // liquid holdup fraction
  R fraction = numeric::RMISS;      // fraction of flood
  R capacityRatio = numeric::RMISS;   // 1 at flood
  R capacityFactor = numeric::RMISS;  // capacity load / column area
  R liquidVelocity = numeric::RMISS;  // L / rhoL / column area
  std::int64_t floodingCode = 0, pressureDropCode = 0;
};

template <class R>
struct SegmentKernels {
  // Rating at the loads and the diameter. height: the segment height, which a correlation may
  // replace by its own; dpMethod: the pressure-drop method, which the kernel may replace.
  std::function<void(const ChartSegment<R>&, const SegmentLoads<R>&, const R& diameter, R& height,
                     std::int64_t& dpMethod, SegmentRating<R>&)>
      rate;
  // Sizing at the loads with the flooding method: the diameter, 0 or less when none.
  std::function<void(const ChartSegment<R>&, const SegmentLoads<R>&, R& height, std::int64_t floodingMethod,
                     R& diameter)>
      size;
};

// Working cells the packing kernels keep over one chart: the Stichlmair-fallback and Robbins
// flags, the (unused) user arrays.
struct KernelCells {
  std::int64_t stichlmairFallback = 0;
  std::int64_t robbinsWarned = 0;
  std::array<std::int64_t, 1> userInts{};
  std::array<double, 1> userReals{};
};

// The packing engine's rating and sizing kernels behind the seam, with their working cells in
// `cells` (which must outlive the returned callables).
template <class R>
SegmentKernels<R> packing_kernels(KernelCells& cells);

// The Stichlmair holdup at the loads and the diameter: holdup out, status 0 when the iteration
// ended normally.
template <class R>
void stichlmair_holdup(const ChartSegment<R>& seg, const SegmentLoads<R>& loads, const R& diameter, R& height,
                       R& holdup, std::int64_t& status);

}  // namespace kolm::detailed_tray
