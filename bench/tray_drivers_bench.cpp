// Tray section rating and sizing through the engine entries, and the derivative tray entries
// against their base entries.
//
// rating/... and sizing/...: one call of the entry on a 100-stage section; the counter
// "stage_ns" is the time per stage. scaling/...: the time per stage of a 100-stage section over
// that of a 10-stage section ("per_stage_ratio", thread processor time, fastest of alternating
// blocks). twin/...: the derivative entry with p directions on a 10-stage section; "ratio" is its
// time over the base entry's (forward differences would cost p + 1 base calls).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench_timing.h"
#include "support/tray_entry_cells.h"

namespace {

using kolm::bench::best_ratio;
using kolm::bench::directions;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr std::size_t kStages = 100;

// Tray types and layouts: sieve trays of one to four passes, bubble caps, Ballast trays of one and
// four passes, Flexitray by Bulletin 960, Float Valve trays, and SDO72 sizing.
struct Case {
  std::int64_t itray, npass, method;
};
constexpr Case kSieve1{2, 1, 1}, kSieve4{2, 4, 1}, kCaps{1, 1, 1}, kSdo72{2, 1, 11};
constexpr Case kSieve2{2, 2, 1}, kSieve3{2, 3, 1}, kBallast{3, 1, 1}, kBallast4{3, 4, 1}, kFlexi{4, 1, 6},
    kFloat{5, 1, 1};

TrayRatingCells rating_section(std::size_t n, Case k) {
  TrayRatingCells c = TrayRatingCells::sieve_section(n);
  c.ITRAY[0] = k.itray;
  c.NPASS[0] = k.npass;
  c.IFLMETH[0] = k.method;
  c.DIAM[0] = k.npass >= 3 ? 3.6 : (k.npass == 2 ? 3.0 : 2.8);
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
BENCHMARK_CAPTURE(rating, ballast, kBallast)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rating, flexitray, kFlexi)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rating, float_valve, kFloat)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sizing, sieve_1_pass, kSieve1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sizing, sieve_4_passes, kSieve4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sizing, caps, kCaps)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sizing, sdo72, kSdo72)->Unit(benchmark::kMicrosecond);

// Per-stage time at 100 stages over that at 10 (the 10-stage section is called ten times).
template <class Cells, Cells (*Section)(std::size_t, Case)>
void scaling(benchmark::State& state, Case k) {
  Cells big = Section(kStages, k), small = Section(10, k);
  auto one_big = [&] { big.call(); };
  auto ten_small = [&] {
    for (int i = 0; i < 10; ++i) small.call();
  };
  for (auto _ : state) one_big();
  state.counters["per_stage_ratio"] =
      best_ratio(one_big, ten_small, std::max<benchmark::IterationCount>(state.iterations() / 20, 5));
}
void scaling_rating(benchmark::State& state, Case k) { scaling<TrayRatingCells, rating_section>(state, k); }
void scaling_sizing(benchmark::State& state, Case k) { scaling<TraySizingCells, sizing_section>(state, k); }

BENCHMARK_CAPTURE(scaling_rating, sieve_1_pass, kSieve1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scaling_sizing, sieve_1_pass, kSieve1)->Unit(benchmark::kMicrosecond);

// The derivative entry against the base entry on a 10-stage section, one direction moving the
// over-design factor (none with 0 directions: values only). Rating by tray type and pass count
// (sieve 1 to 4 passes, caps, Ballast, Flexitray by Bulletin 960, Float Valve); sizing of
// one-pass sieve trays.

template <class Cells, Cells (*Section)(std::size_t, Case)>
void twin(benchmark::State& state, Case k) {
  const std::int64_t p = state.range(0);
  Cells twin = Section(10, k), base = Section(10, k);
  twin.tw.ldg = std::max<std::int64_t>(p, 1);
  twin.tw.at("OVDES", 1)[0] = 1.0;
  twin.call_twin(p);
  twin.tw.replay();  // the argument pointers once, outside the timing
  auto run_twin = [&] { twin.call_twin(p); };
  auto run_base = [&] { base.call(); };
  for (auto _ : state) run_twin();
  state.counters["ratio"] = best_ratio(run_twin, run_base, std::max<benchmark::IterationCount>(state.iterations() / 20, 20));
  if constexpr (requires { base.FLOODMX; }) state.counters["flood"] = base.FLOODMX[0];
}
void twin_rating(benchmark::State& state, Case k) { twin<TrayRatingCells, rating_section>(state, k); }
void twin_sizing(benchmark::State& state, Case k) { twin<TraySizingCells, sizing_section>(state, k); }

#define KOLM_TWIN_BENCH(fn, name, k) \
  BENCHMARK_CAPTURE(fn, name, k)->Arg(0)->Apply(directions)->Unit(benchmark::kMicrosecond)
KOLM_TWIN_BENCH(twin_rating, sieve_1_pass, kSieve1);
KOLM_TWIN_BENCH(twin_rating, sieve_2_passes, kSieve2);
KOLM_TWIN_BENCH(twin_rating, sieve_3_passes, kSieve3);
KOLM_TWIN_BENCH(twin_rating, sieve_4_passes, kSieve4);
KOLM_TWIN_BENCH(twin_rating, caps, kCaps);
KOLM_TWIN_BENCH(twin_rating, ballast, kBallast);
KOLM_TWIN_BENCH(twin_rating, ballast_4_passes, kBallast4);
KOLM_TWIN_BENCH(twin_rating, flexitray, kFlexi);
KOLM_TWIN_BENCH(twin_rating, float_valve, kFloat);
KOLM_TWIN_BENCH(twin_sizing, sieve_1_pass, kSieve1);
KOLM_TWIN_BENCH(twin_sizing, sieve_4_passes, kSieve4);
KOLM_TWIN_BENCH(twin_sizing, caps, kCaps);
#undef KOLM_TWIN_BENCH

}  // namespace
