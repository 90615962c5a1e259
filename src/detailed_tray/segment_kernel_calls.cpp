// The chart's named quantities handed to the packing engine's segment kernels.
#include "detailed_tray/segment_kernel_calls.h"

#include "packing/segment_kernels.h"
#include "packing/segment_routines.h"

namespace kolm::detailed_tray {

using numeric::value;

namespace {

constexpr std::int64_t kNoStaticHead = 0;  // the chart adds the static head itself
constexpr std::int64_t kMessagesEveryCall = 0;

template <class R>
void rate_with_kernel(KernelCells& cells, const ChartSegment<R>& g, const SegmentLoads<R>& l, const R& diameter,
                      R& height, std::int64_t& dpMethod, SegmentRating<R>& out) {
  const auto& k = g.constants;
  const auto& geo = g.geometry;
  out = SegmentRating<R>{};
  double ratio = numeric::RMISS, capacity_factor = numeric::RMISS, liquid_velocity = numeric::RMISS;
  packing::PackRT1(g.pressure, l.liquid, l.vapour, l.liquidVolume, l.vapourVolume, g.rhoL, g.rhoV, g.muL, g.muV,
                   g.sigma, value(g.molarL), value(g.molarV), height, diameter, g.systemFactor,
                   value(g.floodCapacityFactor), l.flowParameter, l.capacityLoad, out.pressureDrop, out.holdup,
                   ratio, out.floodingCode, out.pressureDropCode, g.section, g.firstStage, g.lastStage,
                   g.segment, kNoStaticHead, g.packType, g.material, g.size, g.vendor, dpMethod, g.packingFactor,
                   g.area, g.voidFraction, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], geo[0], geo[1], geo[2],
                   geo[3], g.c1, g.c2, g.c3, g.wallis.data(), *g.ctl, capacity_factor, out.fraction,
                   liquid_velocity, cells.stichlmairFallback, kMessagesEveryCall, cells.robbinsWarned, 0,
                   cells.userInts.data(), 0, cells.userReals.data());
  out.capacityRatio = ratio;
  out.capacityFactor = capacity_factor;
  out.liquidVelocity = liquid_velocity;
}

template <class R>
void size_with_kernel(KernelCells& cells, const ChartSegment<R>& g, const SegmentLoads<R>& l, R& height,
                      std::int64_t floodingMethod, R& diameter) {
  const auto& k = g.constants;
  const auto& geo = g.geometry;
  std::int64_t flooding_code = 0, dp_code = 0;
  packing::PackSZ1(g.pressure, l.liquid, l.vapour, l.liquidVolume, l.vapourVolume, g.rhoL, g.rhoV, g.muL, g.muV,
                   g.sigma, value(g.molarL), value(g.molarV), height, g.systemFactor, g.designFraction,
                   value(g.floodCapacityFactor), value(g.designCapacityFactor), l.flowParameter, l.capacityLoad,
                   diameter, flooding_code, dp_code, g.section, g.firstStage, g.lastStage, g.segment, kNoStaticHead,
                   g.packType, g.material, g.size, g.vendor, floodingMethod, g.packingFactor, g.area, g.voidFraction,
                   k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], geo[0], geo[1], geo[2], geo[3], g.c1, g.c2, g.c3,
                   g.wallis.data(), *g.ctl, cells.stichlmairFallback, kMessagesEveryCall, cells.robbinsWarned, 0,
                   cells.userInts.data(), 0, cells.userReals.data());
}

}  // namespace

template <class R>
SegmentKernels<R> packing_kernels(KernelCells& cells) {
  SegmentKernels<R> k;
  k.rate = [&cells](const ChartSegment<R>& g, const SegmentLoads<R>& l, const R& diameter, R& height,
                    std::int64_t& dpMethod, SegmentRating<R>& out) {
    rate_with_kernel(cells, g, l, diameter, height, dpMethod, out);
  };
  k.size = [&cells](const ChartSegment<R>& g, const SegmentLoads<R>& l, R& height, std::int64_t floodingMethod,
                    R& diameter) { size_with_kernel(cells, g, l, height, floodingMethod, diameter); };
  return k;
}

template <class R>
void stichlmair_holdup(const ChartSegment<R>& g, const SegmentLoads<R>& l, const R& diameter, R& height, R& holdup,
                       std::int64_t& status) {
  constexpr std::int64_t kRating = 2;
  const R unused_fraction = 0.0;
  R unused_drop = numeric::RMISS;
  packing::STDPHOLD(kRating, l.liquid, l.vapour, l.liquidVolume, l.vapourVolume, g.rhoL, g.rhoV, g.muL, g.muV,
                    diameter, unused_fraction, g.area, g.voidFraction, g.c1, g.c2, g.c3, height, g.systemFactor,
                    holdup, unused_drop, status);
}

template SegmentKernels<double> packing_kernels<double>(KernelCells&);
template SegmentKernels<numeric::Dual> packing_kernels<numeric::Dual>(KernelCells&);
template void stichlmair_holdup<double>(const ChartSegment<double>&, const SegmentLoads<double>&, const double&,
                                        double&, double&, std::int64_t&);
template void stichlmair_holdup<numeric::Dual>(const ChartSegment<numeric::Dual>&, const SegmentLoads<numeric::Dual>&,
                                               const numeric::Dual&, numeric::Dual&, numeric::Dual&, std::int64_t&);

}  // namespace kolm::detailed_tray
