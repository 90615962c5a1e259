// Packed sections of 100 stages: sizing and rating by method, with and without a pressure-drop
// specification per height; the twin entry against the base for 1, 10 and 100 directions
// (counter "ratio"); and the driver's cost over the kernel calls it makes (counter "overhead",
// the driver's time over the time of the same 100 rating-kernel calls, minus 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench_timing.h"
#include "packed_section_cells.h"
#include "kolm/engine.h"
#include "kolm/packing_engine.h"
#include "packing/segment_kernels.h"

namespace {

using kolm::bench::M;
using kolm::bench::Section;

// Arguments: pressure-drop method requested (14: the user routine, 10 Eckert, 15 Raschig, 1
// Tsai, 22 vendor component; the flooding method follows it), KIND, per-height specification.
void PackedSection(benchmark::State& state) {
  Section c;
  c.idpmeth = state.range(0);
  c.kind = state.range(1);
  const bool spec = state.range(2) != 0;
  for (auto _ : state) {
    c.diam = c.kind == 2 ? 1.4 : M;
    c.dpperh = spec ? 50.0 : M;
    c.base();
    benchmark::ClobberMemory();
  }
  state.counters["diameter"] = c.diam;
}
BENCHMARK(PackedSection)
    ->ArgsProduct({{14, 10, 15, 1, 22}, {1, 2}, {0, 1}})
    ->ArgNames({"method", "kind", "dp_per_height"})
    ->Unit(benchmark::kMicrosecond);

// The twin entry against the base entry: a sizing from the capacity factor at flooding, then the
// rating through the user routine, with and without a per-height specification.
void PackedSectionTwin(benchmark::State& state) {
  Section c;
  const std::int64_t p = state.range(0);
  c.csflood = 0.05;
  const bool spec = state.range(1) != 0;
  const auto twin = [&] {
    c.diam = M;
    c.dpperh = spec ? 50.0 : M;
    c.twin(p);
    benchmark::ClobberMemory();
  };
  const auto base = [&] {
    c.diam = M;
    c.dpperh = spec ? 50.0 : M;
    c.base();
    benchmark::ClobberMemory();
  };
  for (auto _ : state) twin();
  const int calls = std::max<int>(static_cast<int>(state.iterations() / 10), 5);
  state.counters["ratio"] = kolm::bench::best_ratio(twin, base, calls);
}
BENCHMARK(PackedSectionTwin)
    ->ArgsProduct({{0, 1, 10, 100}, {0, 1}})
    ->ArgNames({"p", "dp_per_height"})
    ->Unit(benchmark::kMicrosecond);

// The twin entry against the base entry on a section of 10 stages by the Eckert chart (pressure
// drop) and its flooding line. Cases: 0 sized from the flooding line, 1 sized to a pressure drop
// per height (the diameter search rates by the chart at each trial), 2 rated at a given diameter.
void PackedSectionEckertTwin(benchmark::State& state) {
  Section c(10);
  const std::int64_t p = state.range(0), road = state.range(1);
  c.idpmeth = 10;
  c.kind = road == 2 ? 2 : 1;
  const auto start = [&] {
    c.diam = road == 2 ? 1.4 : M;
    c.dpperh = road == 1 ? 400.0 : M;
  };
  const auto twin = [&] {
    start();
    c.twin(p);
    benchmark::ClobberMemory();
  };
  const auto base = [&] {
    start();
    c.base();
    benchmark::ClobberMemory();
  };
  for (auto _ : state) twin();
  const int calls = std::max<int>(static_cast<int>(state.iterations() / 10), 5);
  state.counters["ratio"] = kolm::bench::best_ratio(twin, base, calls);
  state.counters["diameter"] = c.diam;
}
BENCHMARK(PackedSectionEckertTwin)
    ->ArgsProduct({{0, 1, 10, 100}, {0, 1, 2}})
    ->ArgNames({"p", "case"})
    ->Unit(benchmark::kMicrosecond);

// The driver's rating pass against the 100 kernel calls it makes.
void PackedSectionOverhead(benchmark::State& state) {
  Section c;
  c.kind = 2;
  c.idpmeth = state.range(0);
  const auto driver = [&] {
    c.diam = 1.4;
    c.base();
  };
  const auto kernels = [&] {
    c.diam = 1.4;
    c.kernels_only();
  };
  for (auto _ : state) driver();
  const int calls = std::max<int>(static_cast<int>(state.iterations() / 10), 5);
  state.counters["overhead"] = kolm::bench::best_ratio(driver, kernels, calls) - 1.0;
}
BENCHMARK(PackedSectionOverhead)->Arg(14)->Arg(10)->ArgName("method")->Unit(benchmark::kMicrosecond);

}  // namespace
