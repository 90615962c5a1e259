// Shared pieces of the twin cost benchmarks: the cost comparison of a twin against its base
// routine (bench_timing.h), and seeded inputs of the template-level benchmarks.
//
// Each benchmark times the twin with p directions; the counter "ratio" is the twin's time per call
// over the base routine's on the same inputs, both measured in processor time of the thread over
// alternating blocks of calls. Forward differences would cost p + 1 base calls, so a useful twin
// stays well under p + 1.
#pragma once

#include <benchmark/benchmark.h>

#include "bench_timing.h"
#include "numeric/dual.h"

namespace twin_cost {

namespace kn = kolm::numeric;
using kn::Dual;
using kolm::bench::compare;
using kolm::bench::directions;

// Inputs of the template-level benchmarks: values, and Duals seeded with a different mix of the
// active directions for each input index.
template <class R>
R input(double v, int i) {
  R x = v;
  if constexpr (kn::is_dual<R>) {
    for (int k = 0; k < kn::active_directions(); ++k) x.d[k] = (k % 11 == i % 11) ? 1.0 : 0.0;
  }
  return x;
}
inline void set_value(double& x, double v) { x = v; }
inline void set_value(Dual& x, double v) { x.v = v; }

// A benchmark case Case<R> (built with its inputs, called to run once): the Dual case against the
// double case at state.range(0) directions.
template <template <class> class Case>
void template_twin(benchmark::State& state) {
  Case<double> base;
  kn::set_active_directions(static_cast<int>(state.range(0)));
  Case<Dual> twin;
  compare(state, twin, base);
  kn::set_active_directions(0);
}

}  // namespace twin_cost
