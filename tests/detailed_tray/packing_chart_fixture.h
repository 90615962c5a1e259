// A packed-segment chart run over scripted kernels: dp = k V^2 (1 + L) over the height (times
// jumpFactor above the vapour load jumpAt), a flooding vapour load Vf = cflood / (1 + 0.1 L), and
// the records and arrays of one chart.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "detailed_tray/packing_chart.h"
#include "numeric/real.h"

namespace kolm::testing {

template <class R>
struct ScriptedSegment {
  double k = 5.0;        // pressure drop coefficient
  double cflood = 5.0;   // flooding vapour load at no liquid
  double jumpAt = numeric::RMISS, jumpFactor = 1.0;  // the drop jumps by jumpFactor above jumpAt
  R holdup = 0.05;       // RMISS: the kernel gives none
  bool ratio = true;     // false: no capacity ratio (and no fraction)
  bool drop = true;      // false: no pressure drop
  std::int64_t floodingCode = 0, dropCode = 0;
  double sizedDiameter = 1.2;
  int rateCalls = 0, sizeCalls = 0;

  R flood(const R& l) const { return cflood / (1.0 + 0.1 * l); }

  detailed_tray::SegmentKernels<R> kernels() {
    detailed_tray::SegmentKernels<R> out;
    out.rate = [this](const detailed_tray::ChartSegment<R>&, const detailed_tray::SegmentLoads<R>& l, const R& d,
                      R&, std::int64_t&, detailed_tray::SegmentRating<R>& r) {
      ++rateCalls;
      const R a = 0.7853981635 * d * d;
      r.pressureDrop = k * l.vapour * l.vapour * (1.0 + l.liquid);
      if (l.vapour > jumpAt) r.pressureDrop = r.pressureDrop * jumpFactor;
      if (!drop) r.pressureDrop = numeric::RMISS;
      r.holdup = holdup;
      if (ratio) {
        r.fraction = l.vapour / flood(l.liquid);
        r.capacityRatio = 1.0 / r.fraction;
      }
      r.capacityFactor = l.capacityLoad / a;
      r.liquidVelocity = l.liquidVolume / a;
      r.floodingCode = floodingCode;
      r.pressureDropCode = dropCode;
    };
    out.size = [this](const detailed_tray::ChartSegment<R>&, const detailed_tray::SegmentLoads<R>&, R&, std::int64_t,
                      R& d) {
      ++sizeCalls;
      d = sizedDiameter;
    };
    return out;
  }
};

// Inputs of a realistic segment: a random packing (pack type 1, metal) of an unknown vendor, so
// that the catalogue adds nothing, rated at given diameter and height.
struct ChartInputs {
  std::array<std::int64_t, 20> iin{};
  std::array<double, 40> rin{};
  double dpLo = 100, dpHi = 1000;  // Pa/m
  std::int64_t m = 4;
  double lLo = 1, lHi = 10;  // kg/s
  std::int64_t n = 5;
  std::int64_t limitCount = 21;

  ChartInputs() {
    iin.fill(numeric::IMISS);
    rin.fill(numeric::RMISS);
    iin[detailed_tray::kInSection] = 3;
    iin[detailed_tray::kInFirstStage] = 1;
    iin[detailed_tray::kInLastStage] = 4;
    iin[detailed_tray::kInSegment] = 1;
    iin[detailed_tray::kInStaticHead] = 0;
    iin[detailed_tray::kInPackType] = 1;
    iin[detailed_tray::kInSize] = 114;
    iin[detailed_tray::kInMaterial] = 2;
    iin[detailed_tray::kInVendor] = 999;
    iin[detailed_tray::kInEvenGrid] = 1;
    iin[detailed_tray::kInRevision] = 0;
    iin[detailed_tray::kInMethodOption] = 0;
    rin[detailed_tray::kInDiameter] = 1.5;
    rin[detailed_tray::kInHetp] = 0.5;
    rin[detailed_tray::kInPressure] = 101325;
    rin[detailed_tray::kInLiquid] = 5;
    rin[detailed_tray::kInVapour] = 4;
    rin[detailed_tray::kInRhoL] = 800;
    rin[detailed_tray::kInRhoV] = 2;
    rin[detailed_tray::kInMuL] = 3e-4;
    rin[detailed_tray::kInMuV] = 1e-5;
    rin[detailed_tray::kInSigma] = 0.02;
    rin[detailed_tray::kInArea] = 200;
    rin[detailed_tray::kInVoid] = 0.95;
  }
};

template <class R>
struct ChartRun {
  std::array<std::int64_t, 20> status{};
  std::array<R, 40> results{};
  std::vector<R> dpGrid, lGrid, matrix, limitL, limitV;
  std::array<std::int64_t, 20> flags{};
  channel::ENGCTL ctl{};

  // Runs the chart; grid and matrix cells the chart does not write keep the marker -1.
  void run(const ChartInputs& in, const std::vector<R>& rin, const detailed_tray::SegmentKernels<R>& kernels) {
    const auto size = [](std::int64_t c) { return static_cast<std::size_t>(c > 0 ? c : 1); };
    dpGrid.assign(size(in.m), -1.0);
    lGrid.assign(size(in.n), -1.0);
    matrix.assign(size(in.m) * size(in.n), -1.0);
    limitL.assign(size(in.limitCount), -1.0);
    limitV.assign(size(in.limitCount), -1.0);
    const R dpLo = in.dpLo, dpHi = in.dpHi, lLo = in.lLo, lHi = in.lHi;
    detailed_tray::PRCHART<R>(in.iin.data(), rin.data(), status.data(), results.data(), dpLo, dpHi, in.m,
                              dpGrid.data(), lLo, lHi, in.n, lGrid.data(), matrix.data(), in.limitCount, limitL.data(),
                              limitV.data(), ctl, flags.data(), kernels);
  }
  void run(const ChartInputs& in, const detailed_tray::SegmentKernels<R>& kernels) {
    run(in, std::vector<R>(in.rin.begin(), in.rin.end()), kernels);
  }
};

}  // namespace kolm::testing
