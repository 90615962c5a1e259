// Cost of a derivative twin against its base routine, for 0 (values only), 1, 10 and 100
// directions.
//
// Each benchmark times the twin with p directions; the counter "ratio" is the twin's time per call
// over the base routine's on the same inputs, both measured in processor time of the thread over
// alternating blocks of calls. Forward differences would cost p + 1 base calls, so a useful twin
// stays well under p + 1. Targets: at most 1.3 with p = 0, under 2 with p = 1, at most
// 0.3 (p + 1) = 3.3 with p = 10.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kolm/water.h"
#include "numeric/curves.h"
#include "numeric/zero_finders.h"
#include "trays/circle_geometry.h"
#include "trays/pass_geometry.h"
#include "trays/sieve_cap_flooding.h"

namespace kn = kolm::numeric;
using kn::Dual;

namespace {

void directions(benchmark::internal::Benchmark* b) {
  for (const int p : {0, 1, 10, 100}) b->Arg(p);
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

// Exported water property entries: the base entry against the exported twin.
using WaterBase = void (*)(const double*, const double*, double*);
using WaterTwin = void (*)(const int64_t*, const double*, const double*, const int64_t*, const double*, double*, double*,
                           const int64_t*);

void water(benchmark::State& state, WaterBase base, WaterTwin twin) {
  const std::int64_t p = state.range(0), ld = 100;
  std::vector<double> g_t(100, 1.0), g_r(100, 0.0);
  double t = 290.0, second = 0.0, r = 0.0;
  const auto next = [&] { t = t < 600.0 ? t + 0.37 : 290.0; };
  compare(
      state,
      [&] {
        next();
        twin(&p, &t, g_t.data(), &ld, &second, &r, g_r.data(), &ld);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
      },
      [&] {
        next();
        base(&t, &second, &r);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
      });
}

void surface_tension_twin(const int64_t* g_p, const double* t, const double* g_t, const int64_t* ld, const double* second,
                          double* r, double* g_r, const int64_t* ldr) {
  G_KOLM_WATSIGL(g_p, t, g_t, ld, second, g_t, ld, r, g_r, ldr);
}

BENCHMARK_CAPTURE(water, density, KOLM_WATMDEN, G_KOLM_WATMDEN)->Apply(directions);
BENCHMARK_CAPTURE(water, viscosity, KOLM_WATVISC, G_KOLM_WATVISC)->Apply(directions);
BENCHMARK_CAPTURE(water, surface_tension, KOLM_WATSIGL, surface_tension_twin)->Apply(directions);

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
void set_value(double& x, double v) { x = v; }
void set_value(Dual& x, double v) { x.v = v; }

// PCEVAL on a repaired eight-point fit; abscissae, coefficients and the point active.
template <class R>
struct PcevalCase {
  std::vector<R> x, c;
  R xe, y;
  double step = 0.0;
  PcevalCase() : c(28) {
    const double xs[] = {-2.0, -1.3, -0.7, 0.0, 0.4, 1.1, 1.5, 2.4};
    const double ys[] = {0.1, 0.35, 0.3, 0.9, 1.6, 1.55, 2.3, 2.2};
    for (int i = 0; i < 8; ++i) x.push_back(input<R>(xs[i], i));
    kn::PCFITFIX(8, ys, x.data(), c.data(), 1);
    xe = input<R>(0.0, 8);
  }
  void operator()() {
    step = step < 4.0 ? step + 0.013 : 0.0;
    set_value(xe, -2.0 + step);
    kn::PCEVAL(x.data(), c.data(), xe, y, 8, -10.0, 10.0);
    benchmark::DoNotOptimize(&y);
    benchmark::ClobberMemory();
  }
};

// BRENTZ on the smooth residual x^3 - k x, with k, the target and the upper end active.
template <class R>
struct BrentzCase {
  R k = input<R>(2.0, 0), target = input<R>(5.0, 1), x2 = input<R>(3.0, 2);
  double shift = 0.0;
  void operator()() {
    shift = shift < 1.0 ? shift + 0.01 : 0.0;
    set_value(k, 2.0 + shift);
    const R root = kn::BRENTZ([&](const R& x) -> R { return x * x * x - k * x; }, 1.0, x2, 1e-10, target);
    benchmark::DoNotOptimize(&root);
  }
};

// CSBPARM by the first metric fit, every input active; the flow parameter moves.
template <class R>
struct CsbparmCase {
  R rhol = input<R>(780.0, 0), rhov = input<R>(3.1, 1), sigma = input<R>(0.018, 2), fp = input<R>(0.05, 3),
    ahaa = input<R>(0.1, 4), sysf = input<R>(0.9, 5), ts = input<R>(0.6, 6), csb = 0.0;
  double step = 0.0;
  void operator()() {
    step = step < 1.0 ? step + 0.003 : 0.0;
    set_value(fp, 0.05 + step);
    kolm::trays::CSBPARM(1, rhol, rhov, sigma, fp, ahaa, sysf, ts, csb);
    benchmark::DoNotOptimize(&csb);
    benchmark::ClobberMemory();
  }
};

// PASSGEO2 of a two-pass tray, every real input active; the diameter moves.
template <class R>
struct Passgeo2Case {
  kolm::trays::PassGeometry<R> g;
  double step = 0.0;
  Passgeo2Case() {
    const double d = 2400.0, top[2] = {0.11, 0.094};
    int i = 0;
    for (int k = 0; k < 4; ++k) {
      g.wtop[k] = input<R>(k < 2 ? top[k] * d : 0.0, i++);
      g.wbot[k] = input<R>(k < 2 ? 0.8 * top[k] * d : 0.0, i++);
      g.hstraight[k] = 250.0;
      g.hweir[k] = input<R>(50.0, i++);
      g.clearance[k] = input<R>(38.0, i++);
      g.count[k] = 120 + 10 * k;
    }
    g.diam = input<R>(d, i++);
    g.col_area = input<R>(kolm::trays::KOLM_CALARE(d, 0.0, 0.0), i++);
    g.vap = input<R>(12.0, i++);
    g.liq = input<R>(30.0, i++);
    g.rhol = input<R>(800.0, i++);
    g.tspace = input<R>(600.0, i++);
    g.count_default = input<R>(130.0, i++);
  }
  void operator()() {
    step = step < 100.0 ? step + 0.37 : 0.0;
    set_value(g.diam, 2400.0 + step);
    kolm::trays::PASSGEO2(g);
    benchmark::DoNotOptimize(&g);
    benchmark::ClobberMemory();
  }
};

// BRENTZ on a chord-area residual: the width of a two-pass centre downcomer of a given area.
template <class R>
struct ChordBrentzCase {
  R geom[3] = {input<R>(3.0, 0), input<R>(0.3, 1), input<R>(0.0, 2)};
  R target = input<R>(0.2, 3), upper = input<R>(0.5, 4);
  R out[6];
  double step = 0.0;
  void operator()() {
    step = step < 0.2 ? step + 0.001 : 0.0;
    set_value(target, 0.2 + step);
    const R w = kolm::trays::dc_width_solve(2, geom, target, upper, out);
    benchmark::DoNotOptimize(&w);
    benchmark::ClobberMemory();
  }
};

template <template <class> class Case>
void template_twin(benchmark::State& state) {
  Case<double> base;
  kn::set_active_directions(static_cast<int>(state.range(0)));
  Case<Dual> twin;
  compare(state, twin, base);
  kn::set_active_directions(0);
}
BENCHMARK_TEMPLATE(template_twin, CsbparmCase)->Apply(directions)->Name("csbparm");
BENCHMARK_TEMPLATE(template_twin, Passgeo2Case)->Apply(directions)->Name("passgeo2");
BENCHMARK_TEMPLATE(template_twin, ChordBrentzCase)->Apply(directions)->Name("brentz_chord_area");
BENCHMARK_TEMPLATE(template_twin, PcevalCase)->Apply(directions)->Name("pceval");
BENCHMARK_TEMPLATE(template_twin, BrentzCase)->Apply(directions)->Name("brentz_cubic");

}  // namespace
