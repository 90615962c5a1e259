// Timing helpers of the benchmarks: thread processor time of blocks of calls, and the ratio of two
// routines' times from alternating blocks, the fastest block of each counting (load from other
// processes on the machine only ever slows a block down).
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>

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

// Time of a over time of b, each the fastest of ten alternating blocks of `block` calls.
template <class A, class B>
double best_ratio(A& a, B& b, benchmark::IterationCount block) {
  double a_best = 1e300, b_best = 1e300;
  for (int round = 0; round < 10; ++round) {
    a_best = std::min(a_best, cpu_seconds(a, block));
    b_best = std::min(b_best, cpu_seconds(b, block));
  }
  return a_best / b_best;
}

}  // namespace kolm::bench
