// Shared pieces of the benchmarks of a twin against its base routine at 1, 10 and 100
// directions: the direction arguments, the timed comparison and seeded inputs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_timing.h"
#include "numeric/real.h"

namespace kolm::bench {

inline void directions(benchmark::internal::Benchmark* b) {
  for (const int p : {1, 10, 100}) b->Arg(p);
}

// The twin runs in the timed loop; counters: base_ns (one base call) and ratio (twin time over
// base time per call, from alternating blocks).
template <class Twin, class Base>
void compare(benchmark::State& state, Twin& twin, Base& base) {
  for (auto _ : state) twin();
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 20, 100);
  state.counters["base_ns"] = 1e9 * cpu_seconds(base, block) / static_cast<double>(block);
  state.counters["ratio"] = best_ratio(twin, base, block);
}

// An input seeded with a different mix of the active directions for each input index.
template <class R>
R input(double v, int i) {
  R x = v;
  if constexpr (numeric::is_dual<R>) {
    for (int k = 0; k < numeric::active_directions(); ++k) x.d[k] = (k % 11 == i % 11) ? 1.0 : 0.0;
  }
  return x;
}
inline void set_value(double& x, double v) { x = v; }
inline void set_value(numeric::Dual& x, double v) { x.v = v; }

}  // namespace kolm::bench
