// Timing helpers of the benchmarks: thread processor time of blocks of calls, and the times of two
// routines from alternating blocks, the fastest block of each counting (load from other processes
// on the machine only ever slows a block down).
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace kolm::bench {

// Thread CPU time of `calls` calls of fn, in seconds.
template <class Fn>
double cpu_seconds(Fn& fn, benchmark::IterationCount calls) {
  timespec t0{}, t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  for (benchmark::IterationCount i = 0; i < calls; ++i) fn();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  return static_cast<double>(t1.tv_sec - t0.tv_sec) + 1e-9 * static_cast<double>(t1.tv_nsec - t0.tv_nsec);
}

// The fastest of `rounds` rounds of blocks of `block` calls of each routine, the routines' blocks
// alternating within a round, seconds per block (in the order the routines are given).
template <class... Fn>
std::array<double, sizeof...(Fn)> best_of_rounds(int rounds, benchmark::IterationCount block, Fn&... fn) {
  std::array<double, sizeof...(Fn)> best;
  best.fill(1e300);
  for (int round = 0; round < rounds; ++round) {
    std::size_t k = 0;
    ((best[k] = std::min(best[k], cpu_seconds(fn, block)), ++k), ...);
  }
  return best;
}

// The same over ten rounds.
template <class... Fn>
std::array<double, sizeof...(Fn)> best_blocks(benchmark::IterationCount block, Fn&... fn) {
  return best_of_rounds(10, block, fn...);
}

// The same for two routines a and b.
struct BestTimes {
  double a, b;
};
template <class A, class B>
BestTimes best_times(A& a, B& b, benchmark::IterationCount block) {
  const auto best = best_blocks(block, a, b);
  return {best[0], best[1]};
}

// Time of a over time of b, each the fastest of ten alternating blocks of `block` calls.
template <class A, class B>
double best_ratio(A& a, B& b, benchmark::IterationCount block) {
  const BestTimes best = best_times(a, b, block);
  return best.a / best.b;
}

// The direction counts of the twin benchmarks.
inline void directions(benchmark::internal::Benchmark* b) {
  for (const int p : {1, 10, 100}) b->Arg(p);
}

// The same with values only (p = 0) first.
inline void directions_from_zero(benchmark::internal::Benchmark* b) {
  b->Arg(0);
  directions(b);
}

// A twin against its base routine: the twin runs in the timed loop; counters base_ns (one base
// call) and ratio (twin time over base time per call), from alternating blocks.
template <class Twin, class Base>
void compare(benchmark::State& state, Twin&& twin, Base&& base) {
  for (auto _ : state) twin();
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 20, 100);
  const BestTimes best = best_times(twin, base, block);
  state.counters["base_ns"] = 1e9 * best.b / static_cast<double>(block);
  state.counters["ratio"] = best.a / best.b;
}

}  // namespace kolm::bench
