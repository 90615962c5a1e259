// Cost of a derivative twin against its base routine, for 0 (values only), 1, 10 and 100
// directions; and of the small exported twins with no directions against their base entries.
//
// Each benchmark times the twin with p directions; the counter "ratio" is the twin's time per call
// over the base routine's on the same inputs, both measured in processor time of the thread over
// alternating blocks of calls. Forward differences would cost p + 1 base calls, so a useful twin
// stays well under p + 1. Targets: at most 1.3 with p = 0, under 2 with p = 1, at most
// 0.3 (p + 1) = 3.3 with p = 10.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kolm/water.h"
#include "support/values_only_entries.h"
#include "twin_cases.h"

namespace kn = kolm::numeric;
using kn::Dual;
using namespace kolm::bench;

namespace {

// Exported water property entries: the base entry against the exported twin.
using WaterBase = void (*)(const double*, const double*, double*);
using WaterTwin = void (*)(const int64_t*, const double*, const double*, const int64_t*, const double*, double*, double*,
                           const int64_t*);

// Both entries are called directly (template arguments), as a host calls them.
template <WaterBase base, WaterTwin twin>
void water(benchmark::State& state) {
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

BENCHMARK_TEMPLATE(water, KOLM_WATMDEN, G_KOLM_WATMDEN)->Apply(directions_from_zero)->Name("water/density");
BENCHMARK_TEMPLATE(water, KOLM_WATVISC, G_KOLM_WATVISC)->Apply(directions_from_zero)->Name("water/viscosity");
BENCHMARK_TEMPLATE(water, KOLM_WATSIGL, surface_tension_twin)->Apply(directions_from_zero)->Name("water/surface_tension");

// Exported twins with no directions (g_p_ = 0, null derivative arrays) against their base
// entries, on the cases of the values-only entry test. Both calls start from a fresh copy of the
// case, as the defaults fill some of its cells.
template <class Case>
void values_only(benchmark::State& state) {
  const Case initial;
  Case twin_case = initial, base_case = initial;
  const std::int64_t p = 0;
  compare(
      state,
      [&] {
        twin_case = initial;
        twin_case.twin(&p);
        benchmark::ClobberMemory();
      },
      [&] {
        base_case = initial;
        base_case.base();
        benchmark::ClobberMemory();
      });
}
namespace vo = kolm::testing::values_only;
BENCHMARK_TEMPLATE(values_only, vo::ChordArea)->Name("values_only/G_KOLM_CALARE");
BENCHMARK_TEMPLATE(values_only, vo::Capacity)->Name("values_only/G_KOLM_CSBFLD");
BENCHMARK_TEMPLATE(values_only, vo::RaschigSegment)->Name("values_only/G_KOLM_RASCHG");
BENCHMARK_TEMPLATE(values_only, vo::RaschigPoints)->Name("values_only/G_KOLM_RASCHFS");
BENCHMARK_TEMPLATE(values_only, vo::RaschigHoldupRF)->Name("values_only/G_KOLM_RASCHH2");
BENCHMARK_TEMPLATE(values_only, vo::RaschigHoldupArea)->Name("values_only/G_KOLM_RASCHHA");
BENCHMARK_TEMPLATE(values_only, vo::MontzHoldup)->Name("values_only/G_MONTZ_HOLDUP");
BENCHMARK_TEMPLATE(values_only, vo::DefaultHetp)->Name("values_only/G_KOLM_HTPCAL");
BENCHMARK_TEMPLATE(values_only, vo::PackedStage)->Name("values_only/G_XV_PACKPAR2");
BENCHMARK_TEMPLATE(values_only, vo::Corrugation)->Name("values_only/G_XV_RTXVPP");
BENCHMARK_TEMPLATE(values_only, vo::TrayStage)->Name("values_only/G_XV_TRAYPAR2");

// single: the routine lies on the tray road, whose entries run one direction on Dual1; with one
// direction the case then runs as those entries run it.
template <template <class> class Case, bool single>
void template_twin(benchmark::State& state) {
  Case<double> base;
  kn::set_active_directions(static_cast<int>(state.range(0)));
  if (single && state.range(0) == 1) {
    Case<kn::Dual1> twin;
    compare(state, twin, base);
  } else {
    Case<Dual> twin;
    compare(state, twin, base);
  }
  kn::set_active_directions(0);
}
BENCHMARK_TEMPLATE(template_twin, CsbparmCase, true)->Apply(directions_from_zero)->Name("csbparm");
BENCHMARK_TEMPLATE(template_twin, Passgeo2Case, true)->Apply(directions_from_zero)->Name("passgeo2");
BENCHMARK_TEMPLATE(template_twin, ChordBrentzCase, true)->Apply(directions_from_zero)->Name("brentz_chord_area");
BENCHMARK_TEMPLATE(template_twin, PcevalCase, false)->Apply(directions_from_zero)->Name("pceval");
BENCHMARK_TEMPLATE(template_twin, BrentzCase, true)->Apply(directions_from_zero)->Name("brentz_cubic");
BENCHMARK_TEMPLATE(template_twin, WeirlCase, true)->Apply(directions_from_zero)->Name("weirl");

}  // namespace
