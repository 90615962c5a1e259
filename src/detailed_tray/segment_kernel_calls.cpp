// The chart's named quantities handed to the packing engine's segment kernels.
#include "detailed_tray/segment_kernel_calls.h"

#include "packing/segment_kernels.h"
#include "packing/segment_records.h"
#include "packing/segment_routines.h"

namespace kolm::detailed_tray {

using numeric::value;

namespace {

constexpr std::int64_t kNoStaticHead = 0;  // the chart adds the static head itself
constexpr std::int64_t kMessagesEveryCall = 0;

// The segment's traffic at the loads of one evaluation.
template <class R>
packing::SegmentStream<R> chart_stream(const ChartSegment<R>& g, const SegmentLoads<R>& l) {
  // Filled by position: neighbouring cells share the type R, so two swapped entries would compile
  // and silently feed a kernel the wrong quantity. The last two pass through value(), so for
  // numeric::Dual they reach the kernels without their derivatives.
  return {g.pressure, l.liquid, l.vapour, l.liquidVolume, l.vapourVolume, g.rhoL,         g.rhoV,
          g.muL,      g.muV,    g.sigma,  l.flowParameter, l.capacityLoad, g.systemFactor, value(g.molarL),
          value(g.molarV)};
}

// The packing as the catalogue retrieval filled the chart's cells (the retrieval's order of the
// eight constants and of the corrugation geometry).
template <class R>
packing::PackingData chart_packing(const ChartSegment<R>& g) {
  const auto& k = g.constants;
  const auto& geo = g.geometry;
  packing::PackingData p;
  p.type = g.packType;
  p.material = g.material;
  p.size = g.size;
  p.vendor = g.vendor;
  p.factor = g.packingFactor;
  p.area = g.area;
  p.void_fraction = g.voidFraction;
  // The eight constants split by index: 0 is the nominal size, 1 to 5 go together to Raschig, 6
  // and 7 are the Billet liquid and vapour constants. A change in the retrieval's order must be
  // followed here.
  p.nominal = k[0];
  p.raschig = {k[1], k[2], k[3], k[4], k[5]};
  p.billet_liquid = k[6];
  p.billet_vapour = k[7];
  p.corrugation_angle = geo[0];
  p.corrugation_side = geo[1];
  p.corrugation_crimp = geo[2];
  p.sheet = geo[3];
  p.stichlmair = {g.c1, g.c2, g.c3};
  p.wallis = g.wallis;
  return p;
}

template <class R>
packing::SegmentContext chart_context(KernelCells& cells, const ChartSegment<R>& g) {
  // ctl is dereferenced here and defaults to null, so the chart must set it before it rates or
  // sizes. The user arrays go in as pointers into cells.
  return {g.section,        g.firstStage,         g.segment,      kMessagesEveryCall, cells.stichlmairFallback,
          cells.robbinsWarned, *g.ctl, 0, cells.userInts.data(), 0, cells.userReals.data()};
}

template <class R>
void rate_with_kernel(KernelCells& cells, const ChartSegment<R>& g, const SegmentLoads<R>& l, const R& diameter,
                      R& height, std::int64_t& dpMethod, SegmentRating<R>& out) {
  packing::SegmentContext ctx = chart_context(cells, g);
  packing::SegmentRating<R> rated;
  // The flood capacity factor goes in as a plain value, so no derivative with respect to it comes
  // back; RMISS still means not given. height and dpMethod are the caller's own variables, and a
  // replacement by the kernel shows there.
  packing::rate_packed_segment(chart_stream(g, l), chart_packing(g), height, diameter, value(g.floodCapacityFactor),
                               kNoStaticHead, dpMethod, ctx, rated);
  // Reset before the copy, so a field later added to SegmentRating but not copied here reads as
  // missing instead of keeping the caller's previous result.
  out = SegmentRating<R>{};
  out.pressureDrop = rated.result.dp;
  out.holdup = rated.result.holdup;
  out.fraction = rated.result.frac;
  out.capacityRatio = rated.result.cap_ratio;
  out.capacityFactor = rated.capacity_factor;
  out.liquidVelocity = rated.liquid_velocity;
  out.floodingCode = rated.result.flood_code;
  out.pressureDropCode = rated.result.dp_code;
}

template <class R>
void size_with_kernel(KernelCells& cells, const ChartSegment<R>& g, const SegmentLoads<R>& l, R& height,
                      std::int64_t floodingMethod, R& diameter) {
  packing::SegmentContext ctx = chart_context(cells, g);
  packing::SegmentResult<R> sized;
  // The caller's diameter goes in with the record, so it must hold a defined value on entry.
  sized.diameter = diameter;
  sized.flood_code = 0;
  sized.dp_code = 0;
  // The design fraction is a fraction, not a percentage: 80 percent arrives as 0.8. Unlike the two
  // capacity factors it is handed over as R.
  packing::size_packed_segment(chart_stream(g, l), chart_packing(g), height, g.designFraction,
                               value(g.floodCapacityFactor), value(g.designCapacityFactor), floodingMethod, ctx,
                               sized);
  // The flooding and pressure-drop codes stay behind in the record; the diameter alone tells the
  // caller whether sizing succeeded.
  diameter = sized.diameter;
}

}  // namespace

template <class R>
SegmentKernels<R> packing_kernels(KernelCells& cells) {
  SegmentKernels<R> k;
  // Both callables capture the same cells by reference, and so do their copies, so rating and
  // sizing share one set of flags. A separate chart needs its own KernelCells.
  k.rate = [&cells](const ChartSegment<R>& g, const SegmentLoads<R>& l, const R& diameter, R& height,
                    std::int64_t& dpMethod, SegmentRating<R>& out) {
    rate_with_kernel(cells, g, l, diameter, height, dpMethod, out);
  };
  k.size = [&cells](const ChartSegment<R>& g, const SegmentLoads<R>& l, R& height, std::int64_t floodingMethod,
                    R& diameter) { size_with_kernel(cells, g, l, height, floodingMethod, diameter); };
  return k;
}

// Calls the engine directly, not through SegmentKernels, so scripted kernels do not replace it. It
// builds no context and therefore needs neither KernelCells nor ctl.
template <class R>
void stichlmair_holdup(const ChartSegment<R>& g, const SegmentLoads<R>& l, const R& diameter, R& height, R& holdup,
                       std::int64_t& status) {
  packing::SegmentResult<R> drop;  // the drop itself is not used
  drop.diameter = diameter;
  packing::stichlmair_drop_holdup(chart_stream(g, l), chart_packing(g), height, drop, holdup);
  status = drop.dp_code;
}

// The template bodies live in this source file, so other files can link only to the real types
// instantiated here; a further one needs its own pair of lines.
template SegmentKernels<double> packing_kernels<double>(KernelCells&);
template SegmentKernels<numeric::Dual> packing_kernels<numeric::Dual>(KernelCells&);
template void stichlmair_holdup<double>(const ChartSegment<double>&, const SegmentLoads<double>&, const double&,
                                        double&, double&, std::int64_t&);
template void stichlmair_holdup<numeric::Dual>(const ChartSegment<numeric::Dual>&, const SegmentLoads<numeric::Dual>&,
                                               const numeric::Dual&, numeric::Dual&, numeric::Dual&, std::int64_t&);

}  // namespace kolm::detailed_tray
