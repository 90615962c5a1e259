// Timing of a derivative twin against its base routine: thread processor time over alternating
// blocks of calls, the fastest block of each counting, so that load from other processes (which
// only ever slows a block down) does not skew the ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>

namespace kolm::bench {

// The direction counts every twin is timed at.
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

// Times the twin in the benchmark loop and sets the counters base_ns (one base call) and ratio
// (twin time over base time per call).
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

}  // namespace kolm::bench
