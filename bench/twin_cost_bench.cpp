// Cost of a derivative twin against its base routine, for 1, 10 and 100 directions: the water
// properties, PCEVAL and BRENTZ (counters in twin_cost.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "kolm/water.h"
#include "numeric/curves.h"
#include "numeric/zero_finders.h"
#include "twin_cost.h"

namespace kn = kolm::numeric;
using kn::Dual;

namespace {

using namespace twin_cost;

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
    const R root = kn::BRENTZ([&](const R& x) { return x * x * x - k * x; }, 1.0, x2, 1e-10, target);
    benchmark::DoNotOptimize(&root);
  }
};

BENCHMARK_TEMPLATE(template_twin, PcevalCase)->Apply(directions)->Name("pceval");
BENCHMARK_TEMPLATE(template_twin, BrentzCase)->Apply(directions)->Name("brentz");

}  // namespace
