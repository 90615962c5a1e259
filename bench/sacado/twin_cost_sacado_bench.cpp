// Twin cost against Sacado's forward-mode types on the same templates, in the same run.
//
// For each case and p = 1, 10, 100 the counters give the cost per call over the base routine's
// (double) for Dual ("dual"), Sacado::Fad::SFad<double, p> ("sfad") and
// Sacado::CacheFad::SFad<double, p> ("cachefad"), from alternating blocks of calls of all four in
// thread processor time, the fastest block of each counting.
#include "sacado/sacado_real.h"

namespace kolm::bench {
template <kolm::numeric::SacadoReal F>
void seed(F& x, int i) {
  for (int k = 0; k < x.size(); ++k) x.fastAccessDx(k) = (k % 9 == i % 9) ? 1.0 : 0.0;
}
template <kolm::numeric::SacadoReal F>
void set_value(F& x, double v) {
  x.val() = v;
}
}  // namespace kolm::bench

#include "twin_cases.h"

#include <algorithm>

namespace kn = kolm::numeric;
using namespace kolm::bench;

namespace {

template <template <class> class Case, int P>
void against_sacado(benchmark::State& state) {
  kn::set_active_directions(P);
  Case<double> base;
  Case<kn::Dual> dual;
  Case<SFad<P>> sfad;
  Case<CacheFad<P>> cache;
  for (auto _ : state) dual();
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 20, 100);
  double best[4] = {1e300, 1e300, 1e300, 1e300};
  for (int round = 0; round < 10; ++round) {
    best[0] = std::min(best[0], cpu_seconds(base, block));
    best[1] = std::min(best[1], cpu_seconds(dual, block));
    best[2] = std::min(best[2], cpu_seconds(sfad, block));
    best[3] = std::min(best[3], cpu_seconds(cache, block));
  }
  state.counters["base_ns"] = 1e9 * best[0] / static_cast<double>(block);
  state.counters["dual"] = best[1] / best[0];
  state.counters["sfad"] = best[2] / best[0];
  state.counters["cachefad"] = best[3] / best[0];
  kn::set_active_directions(0);
}

#define KOLM_AGAINST_SACADO(Case, name)                               \
  BENCHMARK_TEMPLATE(against_sacado, Case, 1)->Name(name "/1");      \
  BENCHMARK_TEMPLATE(against_sacado, Case, 10)->Name(name "/10");    \
  BENCHMARK_TEMPLATE(against_sacado, Case, 100)->Name(name "/100");
KOLM_AGAINST_SACADO(DensityCase, "water_density")
KOLM_AGAINST_SACADO(ViscosityCase, "water_viscosity")
KOLM_AGAINST_SACADO(SurfaceTensionCase, "water_surface_tension")
KOLM_AGAINST_SACADO(CsbparmCase, "csbparm")
KOLM_AGAINST_SACADO(Passgeo2Case, "passgeo2")
KOLM_AGAINST_SACADO(ChordBrentzCase, "brentz_chord_area")

}  // namespace
