// Tray section rating and sizing through the engine entries, and the derivative tray entries
// against their base entries.
//
// rating/... and sizing/...: one call of the entry on a 100-stage section; the counter
// "stage_ns" is the time per stage. scaling/...: the time per stage of a 100-stage section over
// that of a 10-stage section ("per_stage_ratio", thread processor time, fastest of alternating
// blocks). twin/...: the derivative entry with p directions on a 10-stage section; "ratio" is its
// time over the base entry's (forward differences would cost p + 1 base calls).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdint>

#include "support/tray_entry_cells.h"

namespace {

using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr std::size_t kStages = 100;

// Tray types and layouts: sieve trays of one and four passes, bubble caps, and SDO72 sizing.
struct Case {
  std::int64_t itray, npass, method;
};
constexpr Case kSieve1{2, 1, 1}, kSieve4{2, 4, 1}, kCaps{1, 1, 1}, kSdo72{2, 1, 11};

TrayRatingCells rating_section(std::size_t n, Case k) {
  TrayRatingCells c = TrayRatingCells::sieve_section(n);
  c.ITRAY[0] = k.itray;
  c.NPASS[0] = k.npass;
  c.IFLMETH[0] = k.method;
  c.DIAM[0] = k.npass == 4 ? 3.6 : 2.8;
  return c;
}

TraySizingCells sizing_section(std::size_t n, Case k) {
  TraySizingCells c = TraySizingCells::sieve_section(n);
  c.ITRAY[0] = k.itray;
  c.NPASS[0] = k.npass;
  c.IFLMETH[0] = k.method;
  return c;
}

void rating(benchmark::State& state, Case k) {
  TrayRatingCells c = rating_section(kStages, k);
  for (auto _ : state) c.call();
  state.counters["stage_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kStages), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}

void sizing(benchmark::State& state, Case k) {
  TraySizingCells c = sizing_section(kStages, k);
  for (auto _ : state) c.call();
  state.counters["stage_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kStages), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(rating, sieve_1_pass, kSieve1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rating, sieve_4_passes, kSieve4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rating, caps, kCaps)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sizing, sieve_1_pass, kSieve1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sizing, sieve_4_passes, kSieve4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sizing, caps, kCaps)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sizing, sdo72, kSdo72)->Unit(benchmark::kMicrosecond);

// Thread CPU time of `calls` calls of fn, in seconds.
template <class Fn>
double cpu_seconds(Fn& fn, benchmark::IterationCount calls) {
  timespec t0{}, t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  for (benchmark::IterationCount i = 0; i < calls; ++i) fn();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  return static_cast<double>(t1.tv_sec - t0.tv_sec) + 1e-9 * static_cast<double>(t1.tv_nsec - t0.tv_nsec);
}

// Fastest of alternating blocks of a and b (load from other processes only ever slows a block).
template <class A, class B>
double best_ratio(A& a, B& b, benchmark::IterationCount block) {
  double a_best = 1e300, b_best = 1e300;
  for (int round = 0; round < 10; ++round) {
    a_best = std::min(a_best, cpu_seconds(a, block));
    b_best = std::min(b_best, cpu_seconds(b, block));
  }
  return a_best / b_best;
}

// Per-stage time at 100 stages over that at 10 (the 10-stage section is called ten times).
void scaling_rating(benchmark::State& state, Case k) {
  TrayRatingCells big = rating_section(kStages, k), small = rating_section(10, k);
  auto one_big = [&] { big.call(); };
  auto ten_small = [&] {
    for (int i = 0; i < 10; ++i) small.call();
  };
  for (auto _ : state) one_big();
  state.counters["per_stage_ratio"] = best_ratio(one_big, ten_small, std::max<benchmark::IterationCount>(state.iterations() / 20, 5));
}

void scaling_sizing(benchmark::State& state, Case k) {
  TraySizingCells big = sizing_section(kStages, k), small = sizing_section(10, k);
  auto one_big = [&] { big.call(); };
  auto ten_small = [&] {
    for (int i = 0; i < 10; ++i) small.call();
  };
  for (auto _ : state) one_big();
  state.counters["per_stage_ratio"] = best_ratio(one_big, ten_small, std::max<benchmark::IterationCount>(state.iterations() / 20, 5));
}

BENCHMARK_CAPTURE(scaling_rating, sieve_1_pass, kSieve1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scaling_sizing, sieve_1_pass, kSieve1)->Unit(benchmark::kMicrosecond);

void directions(benchmark::internal::Benchmark* b) {
  for (const int p : {1, 10, 100}) b->Arg(p);
}

// The derivative entry against the base entry on a 10-stage sieve section.
void twin_rating(benchmark::State& state) {
  const std::int64_t p = state.range(0);
  TrayRatingCells twin = rating_section(10, kSieve1), base = rating_section(10, kSieve1);
  twin.tw.ldg = p;
  twin.tw.at("OVDES", 1)[0] = 1.0;
  auto run_twin = [&] { twin.call_twin(p); };
  auto run_base = [&] { base.call(); };
  for (auto _ : state) run_twin();
  state.counters["ratio"] = best_ratio(run_twin, run_base, std::max<benchmark::IterationCount>(state.iterations() / 20, 20));
}

void twin_sizing(benchmark::State& state) {
  const std::int64_t p = state.range(0);
  TraySizingCells twin = sizing_section(10, kSieve1), base = sizing_section(10, kSieve1);
  twin.tw.ldg = p;
  twin.tw.at("OVDES", 1)[0] = 1.0;
  auto run_twin = [&] { twin.call_twin(p); };
  auto run_base = [&] { base.call(); };
  for (auto _ : state) run_twin();
  state.counters["ratio"] = best_ratio(run_twin, run_base, std::max<benchmark::IterationCount>(state.iterations() / 20, 20));
}

BENCHMARK(twin_rating)->Apply(directions)->Unit(benchmark::kMicrosecond);
BENCHMARK(twin_sizing)->Apply(directions)->Unit(benchmark::kMicrosecond);

}  // namespace
