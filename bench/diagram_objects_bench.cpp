// Cost of the diagram and chart masters: an update through the C interface (inputs copied, result
// blocks released and allocated anew, the calculator run through its bridge) against a direct call
// of the calculator on the same inputs with blocks allocated once. The counter "ratio" is the
// update's time over the direct call's; "direct_ns" is one direct call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench_timing.h"
#include "detailed_tray/diagram_calculators.h"
#include "kolm/diagrams.h"
#include "support/diagram_inputs.h"

namespace kd = kolm::detailed_tray;

namespace {

// The sieve tray's diagram, called directly on blocks of its own.
struct DirectDiagram {
  std::vector<std::int64_t> integers;
  std::vector<double> reals;
  std::vector<double> results = std::vector<double>(125);
  std::vector<std::vector<double>> arrays = std::vector<std::vector<double>>(22, std::vector<double>(1001));
  std::vector<std::int64_t> codes = std::vector<std::int64_t>(1001);
  std::vector<std::int64_t> flags = std::vector<std::int64_t>(100);
  double point[2] = {};
  kolm::channel::ENGCTL ctl{};

  explicit DirectDiagram(const kolm::testing::SieveDiagramTray& tray)
      : integers(tray.integers.begin(), tray.integers.end()), reals(tray.reals) {
    std::fill_n(integers.begin(), 3, std::int64_t{1});
  }
  void operator()() {
    std::int64_t n = 1001;
    ctl = {};
    auto& a = arrays;
    benchmark::DoNotOptimize(kd::TODDIAGRAM<double>(
        integers.data(), reals.data(), results.data(), a[0].data(), a[1].data(), a[2].data(), a[3].data(),
        a[4].data(), a[5].data(), a[6].data(), a[7].data(), a[8].data(), a[9].data(), a[10].data(), a[11].data(),
        a[12].data(), a[13].data(), a[14].data(), a[15].data(), a[16].data(), a[17].data(), a[18].data(),
        a[19].data(), a[20].data(), a[21].data(), codes.data(), flags.data(), point, n, ctl));
    benchmark::ClobberMemory();
  }
};

// The Pall-ring segment's chart, called directly on blocks of its own.
struct DirectChart {
  std::vector<std::int64_t> integers;
  std::vector<double> reals;
  kolm::testing::PallChartSegment seg;
  std::vector<std::int64_t> status = std::vector<std::int64_t>(20);
  std::vector<double> results = std::vector<double>(40);
  std::vector<double> dp, liquid, matrix;
  std::vector<double> limitL = std::vector<double>(21), limitV = std::vector<double>(21);
  std::vector<std::int64_t> flags = std::vector<std::int64_t>(20);
  kolm::channel::ENGCTL ctl{};

  explicit DirectChart(const kolm::testing::PallChartSegment& s)
      : integers(s.integers.begin(), s.integers.end()), reals(s.reals), seg(s),
        dp(static_cast<std::size_t>(s.m)), liquid(static_cast<std::size_t>(s.n)),
        matrix(static_cast<std::size_t>(s.m * s.n)) {}
  void operator()() {
    ctl = {};
    kd::PRCHART<double>(integers.data(), reals.data(), status.data(), results.data(), seg.a, seg.b, seg.m, dp.data(),
                        seg.c, seg.d, seg.n, liquid.data(), matrix.data(), 21, limitL.data(), limitV.data(), ctl,
                        flags.data());
    benchmark::ClobberMemory();
  }
};

template <class Direct, class Master, class Input>
void update_against_direct(benchmark::State& state, Master* master, const Input& input,
                           bool (*ready)(Master*)) {
  auto through_c = [&] { benchmark::DoNotOptimize(input.update(master, 0)); };
  Direct direct(input);
  for (auto _ : state) through_c();
  if (!ready(master)) state.SkipWithError("the tray is not ready");
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 20, 100);
  const kolm::bench::BestTimes best = kolm::bench::best_times(through_c, direct, block);
  state.counters["direct_ns"] = 1e9 * best.b / static_cast<double>(block);
  state.counters["ratio"] = best.a / best.b;
}

void DiagramUpdate(benchmark::State& state) {
  kolm::testing::DiagramMasters m(false);
  update_against_direct<DirectDiagram>(state, m.tod, kolm::testing::SieveDiagramTray(),
                                       KOLM_IsAllTraysFromTODMasterObjReady);
}

void ChartUpdate(benchmark::State& state) {
  kolm::testing::DiagramMasters m(false);
  update_against_direct<DirectChart>(state, m.pr, kolm::testing::PallChartSegment(),
                                     KOLM_IsAllTraysFromPRMasterObjReady);
}

}  // namespace

BENCHMARK(DiagramUpdate)->Name("TOD_update_through_C");
BENCHMARK(ChartUpdate)->Name("PR_update_through_C");
