// Cost of the operating-diagram calculator: one full diagram per tray type and flooding method,
// with its point count n, the sweeps run, the root-find evaluations per point of the sweep (the
// evaluations of the sweep's own searches; the searches inside the lower-limit point and inside
// the correlations are not counted), the diagram against n single-point calls of the same tray,
// the twin against the base at 10 directions, and the repeat of a never-crossing tray literally
// and by the shortcut.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_timing.h"
#include "detailed_tray/diagram_fixture.h"
#include "detailed_tray/diagram_sweep.h"
#include "detailed_tray/tod_point_steps.h"
#include "numeric/real.h"

namespace dt = kolm::detailed_tray;
namespace kn = kolm::numeric;
namespace ti = kolm::detailed_tray::tod_int;
namespace tr = kolm::detailed_tray::tod_real;
using kn::Dual;
using kolm::testing::DiagramRun;
using kolm::testing::TodTray;

namespace {

struct DiagramCase {
  const char* name;
  std::int64_t type, method, sw;  // sw: Ballast method switch (type 3), deck rated (type 10)
};
constexpr DiagramCase kCases[] = {
    {"sieve_m1", 2, 1, 0},     {"sieve_m9", 2, 9, 0},        {"sieve_m11", 2, 11, 0},
    {"caps_m8", 1, 8, 0},      {"ballast_sw0", 3, 1, 0},     {"ballast_sw1", 3, 1, 1},
    {"flexitray", 4, 7, 0},    {"float_valve", 5, 1, 0},     {"deck_rated", 10, 8, 1},
};

TodTray tray(const DiagramCase& c) {
  TodTray t = kolm::testing::diagram_tray_of(c.type);
  t.in[ti::kFloodMethod] = c.method;
  if (c.type == 3) t.in[ti::kBallastMethod] = c.sw;
  if (c.type == 10) {
    t.in[ti::kDeckRated] = c.sw;
    t.in[ti::kDeckSubCode] = 0;
  }
  return t;
}

// A sieve tray whose limits never meet within X = 4.
TodTray never_crossing() {
  TodTray t = kolm::testing::diagram_tray_of(2);
  t.real[tr::kHoleAreaPercent] = 0.5;
  t.real[tr::kTraySpacing] = 1.2;
  t.real[tr::kAllowedBackup] = 1e4;
  t.real[tr::kAllowedDrop] = 1e7;
  return t;
}

// The raw sweep of the tray: its record.
dt::DiagramSweep<double> sweep_of(TodTray t, dt::SweepRepeat repeat) {
  const dt::TodView<double> real(t.real.data());
  const dt::TodView<double> out(t.out.data());
  dt::tod_entry(out, t.checks.data());
  dt::TodWork<double> w;
  dt::tod_prepare(t.in.data(), real, out, w, dt::TodPointOptions{true});
  const dt::DiagramTray<double> tr = dt::diagram_tray(t.in.data(), real, w);
  std::vector<std::vector<double>> store(16, std::vector<double>(dt::kDiagramArray));
  dt::DiagramCurves<double> curves;
  for (int k = 0; k < 8; ++k) {
    curves.liquid[k] = store[2 * k].data();
    curves.vapour[k] = store[2 * k + 1].data();
  }
  return dt::diagram_sweep(w, tr, curves, t.ctl, repeat);
}

template <class R>
struct DiagramCall {
  DiagramRun<R> run;
  void operator()() {
    run.run();
    benchmark::DoNotOptimize(run.curves[0].data());
  }
};

struct PointCall {
  TodTray t;
  void operator()() {
    t.rate();
    benchmark::DoNotOptimize(t.out.data());
  }
};

void sweep_counters(benchmark::State& state, const dt::DiagramSweep<double>& s) {
  state.counters["n"] = static_cast<double>(s.n);
  state.counters["sweeps"] = static_cast<double>(s.sweeps);
  state.counters["evals_per_point"] = static_cast<double>(s.evaluations) / static_cast<double>(s.n);
}

void base_case(benchmark::State& state, DiagramCase c) {
  DiagramCall<double> diagram{DiagramRun<double>(tray(c))};
  for (auto _ : state) diagram();
  const dt::DiagramSweep<double> s = sweep_of(tray(c), dt::SweepRepeat::shortcut);
  sweep_counters(state, s);
  // The diagram over n calls of the single-point calculation of the tray.
  TodTray single = tray(c);
  single.in[ti::kDiagramSwitch] = 0;
  PointCall point{single};
  const kolm::bench::BestTimes best = kolm::bench::best_times(diagram, point, 3);
  state.counters["point_calls_per_point"] = best.a / best.b / static_cast<double>(s.n);
  state.counters["ms"] = 1e3 * best.a / 3.0;
}

void twin_case(benchmark::State& state, DiagramCase c) {
  DiagramCall<double> base{DiagramRun<double>(tray(c))};
  kn::set_active_directions(static_cast<int>(state.range(0)));
  DiagramRun<Dual> run(tray(c));
  for (std::size_t w = 0; w < run.real.size(); ++w)
    for (int k = 0; k < kn::active_directions(); ++k) run.real[w].d[k] = (w % 7 == static_cast<std::size_t>(k % 7)) ? 1.0 : 0.0;
  DiagramCall<Dual> twin{std::move(run)};
  for (auto _ : state) twin();
  state.counters["ratio"] = kolm::bench::best_ratio(twin, base, 2);
  kn::set_active_directions(0);
}

void repeat_case(benchmark::State& state, dt::SweepRepeat repeat) {
  for (auto _ : state) benchmark::DoNotOptimize(sweep_of(never_crossing(), repeat).n);
  sweep_counters(state, sweep_of(never_crossing(), repeat));
}

const bool registered = [] {
  for (const DiagramCase& c : kCases) {
    benchmark::RegisterBenchmark(("DiagramBase/" + std::string(c.name)).c_str(), base_case, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DiagramTwin/" + std::string(c.name)).c_str(), twin_case, c)
        ->Arg(10)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("DiagramRepeat/never_crossing/literal", repeat_case, dt::SweepRepeat::literal)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DiagramRepeat/never_crossing/shortcut", repeat_case, dt::SweepRepeat::shortcut)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
