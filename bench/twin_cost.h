// Shared pieces of the twin cost benchmarks: the direction counts, the cost comparison of a twin
// against its base routine, and seeded inputs of the template-level benchmarks.
//
// Each benchmark times the twin with p directions; the counter "ratio" is the twin's time per call
// over the base routine's on the same inputs, both measured in processor time of the thread over
// alternating blocks of calls. Forward differences would cost p + 1 base calls, so a useful twin
// stays well under p + 1.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>

#include "numeric/dual.h"

namespace twin_cost {

namespace kn = kolm::numeric;
using kn::Dual;

inline void directions(benchmark::internal::Benchmark* b) {
  for (const int p : {1, 10, 100}) b->Arg(p);
}

// Thread CPU time of `calls` calls of fn, in seconds.
template <class Fn>
double cpu_seconds(Fn& fn, benchmark::IterationCount calls) {
  timespec t0{}, t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  for (benchmark::IterationCount i = 0; i < calls; ++i) fn();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  return static_cast<double>(t1.tv_sec - t0.tv_sec) + 1e-9 * static_cast<double>(t1.tv_nsec - t0.tv_nsec);
}

// The twin runs in the timed loop; the ratio then comes from alternating blocks of twin and base
// calls, the fastest block of each counting, so that load from other processes on the machine
// (which only ever slows a block down) does not skew it.
template <class Twin, class Base>
void compare(benchmark::State& state, Twin&& twin, Base&& base) {
  for (auto _ : state) twin();
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 20, 100);
  double twin_best = 1e300, base_best = 1e300;
  for (int round = 0; round < 10; ++round) {
    twin_best = std::min(twin_best, cpu_seconds(twin, block));
    base_best = std::min(base_best, cpu_seconds(base, block));
  }
  state.counters["base_ns"] = 1e9 * base_best / static_cast<double>(block);
  state.counters["ratio"] = twin_best / base_best;
}

// Inputs of the template-level benchmarks: values, and Duals seeded with a different mix of the
// active directions for each input.
template <class R>
R input(double v, int i) {
  R x = v;
  if constexpr (kn::is_dual<R>) {
    for (int k = 0; k < kn::active_directions(); ++k) x.d[k] = (k % 9 == i % 9) ? 1.0 : 0.0;
  }
  return x;
}
inline void set_value(double& x, double v) { x = v; }
inline void set_value(Dual& x, double v) { x.v = v; }

template <template <class> class Case>
void template_twin(benchmark::State& state) {
  Case<double> base;
  kn::set_active_directions(static_cast<int>(state.range(0)));
  Case<Dual> twin;
  compare(state, twin, base);
  kn::set_active_directions(0);
}

}  // namespace twin_cost
