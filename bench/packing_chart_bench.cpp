// The packed-segment performance chart: kernel calls of a smooth chart, the chart's own cost over
// its kernel calls, a 10 x 50 chart with closed-form methods, and the twin at 10 directions.
//
// Counters: calls (kernel ratings of one chart) and calls_per_target (over 8 m n + n + 60);
// overhead (chart time over the time of the same kernel calls made directly, minus 1); ms (one
// chart); ratio (twin time over base time).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "bench_timing.h"
#include "detailed_tray/packing_chart_fixture.h"
#include "numeric/dual.h"

namespace kd = kolm::detailed_tray;
namespace kn = kolm::numeric;
using kolm::testing::ChartInputs;
using kolm::testing::ChartRun;
using kolm::testing::ScriptedSegment;

namespace {

// A 25 mm metal Pall segment (generic vendor) of the fixture's traffic, on a chart of m pressure
// drops by n liquid loads; method 0 keeps the packing's default (Eckert), else the user's
// pressure-drop method (1 Tsai, 13 Stichlmair with its constants given).
ChartInputs pall_chart(std::int64_t m, std::int64_t n, std::int64_t method) {
  ChartInputs in;
  in.iin[kd::kInPackType] = 15;
  in.iin[kd::kInSize] = 114;
  in.iin[kd::kInMaterial] = 2;
  in.iin[kd::kInVendor] = 6;
  if (method != 0) in.iin[kd::kInUserDrop] = method;
  in.rin[kd::kInArea] = kn::RMISS;
  in.rin[kd::kInVoid] = kn::RMISS;
  in.rin[kd::kInC1] = 32, in.rin[kd::kInC1 + 1] = 7, in.rin[kd::kInC1 + 2] = 1;
  in.rin[kd::kInLiquid] = 3;
  in.rin[kd::kInVapour] = 2;
  in.dpLo = 50;
  in.dpHi = 800;
  in.m = m;
  in.lLo = 1;
  in.lHi = 12;
  in.n = n;
  return in;
}

void BM_ChartKernelCalls(benchmark::State& state) {
  ChartInputs in;
  in.m = state.range(0);
  in.n = state.range(1);
  ScriptedSegment<double> k;
  k.cflood = 50;
  ChartRun<double> run;
  for (auto _ : state) {
    k.rateCalls = 0;
    run.run(in, k.kernels());
    benchmark::DoNotOptimize(run.matrix.data());
  }
  const double target = static_cast<double>(8 * in.m * in.n + in.n + 60);
  state.counters["calls"] = k.rateCalls;
  state.counters["calls_per_target"] = k.rateCalls / target;
}
BENCHMARK(BM_ChartKernelCalls)->Args({10, 50})->Args({4, 10})->Args({100, 100})->Unit(benchmark::kMillisecond);

// The kernel ratings one chart makes, as the chart hands them over.
template <class R>
struct KernelCall {
  kd::ChartSegment<R> g;
  kd::SegmentLoads<R> l;
  R d, h;
  std::int64_t method;
};

std::vector<KernelCall<double>> recorded_calls(const ChartInputs& in, const kd::SegmentKernels<double>& engine) {
  std::vector<KernelCall<double>> calls;
  kd::SegmentKernels<double> recording = engine;
  recording.rate = [&](const kd::ChartSegment<double>& g, const kd::SegmentLoads<double>& l, const double& d,
                       double& h, std::int64_t& method, kd::SegmentRating<double>& r) {
    calls.push_back({g, l, d, h, method});
    engine.rate(g, l, d, h, method, r);
  };
  ChartRun<double> run;
  run.run(in, recording);
  return calls;
}

// The same calls over the real type R (Duals with the active directions, all zero).
template <class R>
std::vector<KernelCall<R>> as_real(const std::vector<KernelCall<double>>& calls) {
  std::vector<KernelCall<R>> out;
  for (const KernelCall<double>& c : calls) {
    kd::ChartSegment<R> g;
    g.pressure = c.g.pressure, g.rhoL = c.g.rhoL, g.rhoV = c.g.rhoV, g.muL = c.g.muL, g.muV = c.g.muV;
    g.sigma = c.g.sigma, g.molarL = c.g.molarL, g.molarV = c.g.molarV, g.systemFactor = c.g.systemFactor;
    g.designFraction = c.g.designFraction, g.floodCapacityFactor = c.g.floodCapacityFactor;
    g.designCapacityFactor = c.g.designCapacityFactor;
    g.section = c.g.section, g.firstStage = c.g.firstStage, g.lastStage = c.g.lastStage, g.segment = c.g.segment;
    g.packType = c.g.packType, g.material = c.g.material, g.size = c.g.size, g.vendor = c.g.vendor;
    g.packingFactor = c.g.packingFactor, g.area = c.g.area, g.voidFraction = c.g.voidFraction;
    g.constants = c.g.constants, g.geometry = c.g.geometry, g.c1 = c.g.c1, g.c2 = c.g.c2, g.c3 = c.g.c3;
    g.wallis = c.g.wallis;
    const kd::SegmentLoads<R> l{c.l.liquid, c.l.vapour, c.l.liquidVolume, c.l.vapourVolume, c.l.flowParameter,
                                c.l.capacityLoad};
    out.push_back({g, l, c.d, c.h, c.method});
  }
  return out;
}

template <class R>
struct Replay {
  // The calls, with the replay's own control record in place of the chart's (the correlation
  // option set as the chart sets it).
  explicit Replay(std::vector<KernelCall<R>> c) : calls(std::move(c)) {
    ctl.GPDCOPT = 1;
    for (KernelCall<R>& k : calls) k.g.ctl = &ctl;
  }
  std::vector<KernelCall<R>> calls;
  kolm::channel::ENGCTL ctl{};
  kd::KernelCells cells;
  kd::SegmentKernels<R> engine = kd::packing_kernels<R>(cells);
  void operator()() {
    kd::SegmentRating<R> r;
    for (KernelCall<R>& c : calls) {
      engine.rate(c.g, c.l, c.d, c.h, c.method, r);
      benchmark::DoNotOptimize(&r);
    }
  }
};

// One chart over the packing engine's kernels, and the same kernel calls made directly.
void BM_ChartOverKernels(benchmark::State& state) {
  const ChartInputs in = pall_chart(10, 50, state.range(0));
  kd::KernelCells cells;
  const kd::SegmentKernels<double> engine = kd::packing_kernels<double>(cells);
  Replay<double> direct{recorded_calls(in, engine)};
  ChartRun<double> run;
  auto chart = [&] {
    run.run(in, engine);
    benchmark::DoNotOptimize(run.matrix.data());
  };
  for (auto _ : state) chart();
  const kolm::bench::BestTimes best = kolm::bench::best_times(chart, direct, 1);
  state.counters["calls"] = static_cast<double>(direct.calls.size());
  state.counters["ms"] = 1e3 * best.a;
  state.counters["overhead"] = best.a / best.b - 1.0;
  state.counters["status"] = static_cast<double>(run.status[kd::kStatus]);
}
BENCHMARK(BM_ChartOverKernels)->Arg(0)->Arg(1)->Arg(13)->Unit(benchmark::kMillisecond);

// The chart's twin at p directions (seeded along the flows and the diameter) against the base chart.
template <class R>
struct PallChart {
  ChartInputs in = pall_chart(10, 50, 0);
  std::vector<R> rin;
  ChartRun<R> run;
  PallChart() : rin(in.rin.begin(), in.rin.end()) {
    if constexpr (kn::is_dual<R>) {
      const int p = kn::active_directions();
      for (int k = 0; k < p; ++k) {
        rin[kd::kInLiquid].d[k] = k % 3 == 0 ? 1.0 : 0.0;
        rin[kd::kInVapour].d[k] = k % 3 == 1 ? 1.0 : 0.0;
        rin[kd::kInDiameter].d[k] = k % 3 == 2 ? 1.0 : 0.0;
      }
    }
  }
  void operator()() {
    kd::KernelCells cells;
    run.run(in, rin, kd::packing_kernels<R>(cells));
    benchmark::DoNotOptimize(run.matrix.data());
  }
};

void BM_ChartTwin(benchmark::State& state) {
  PallChart<double> base;
  kn::set_active_directions(static_cast<int>(state.range(0)));
  PallChart<kn::Dual> twin;
  for (auto _ : state) twin();
  const kolm::bench::BestTimes best = kolm::bench::best_times(twin, base, 1);
  state.counters["base_ms"] = 1e3 * best.b;
  state.counters["ratio"] = best.a / best.b;
  // The kernel ratings alone, twin over base, for comparison.
  kd::KernelCells cells;
  const std::vector<KernelCall<double>> calls = recorded_calls(base.in, kd::packing_kernels<double>(cells));
  Replay<double> base_calls{calls};
  Replay<kn::Dual> twin_calls{as_real<kn::Dual>(calls)};
  state.counters["kernel_ratio"] = kolm::bench::best_ratio(twin_calls, base_calls, 1);
  kn::set_active_directions(0);
}
BENCHMARK(BM_ChartTwin)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
