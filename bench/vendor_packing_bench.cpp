// Cost of the vendor packing model twins against their base routines: one packed segment rated and
// sized with the Koch-Glitsch, Montz and Wallis models, at 1, 10 and 100 directions. Forward
// differences would cost p + 1 base calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "twin_cost.h"
#include "channel/engctl.h"
#include "numeric/real.h"
#include "packing/koch_glitsch.h"
#include "packing/segment_routines.h"

namespace kn = kolm::numeric;
namespace kp = kolm::packing;
using kn::Dual;

namespace {

using kolm::bench::compare;
using kolm::bench::directions;
using twin_cost::input;
using twin_cost::set_value;

// One segment's traffic: 3 kg/s of vapour at 3 kg/m3, 5 kg/s of liquid at 800 kg/m3, in a 1.5 m
// column with 2 m of packing. The vapour density moves a little from call to call.
template <class R>
struct Segment {
  kp::SegmentStream<R> s{input<R>(1e5, 0),  input<R>(5.0, 1),   input<R>(3.0, 2),  input<R>(5.0 / 800.0, 3),
                         input<R>(1.0, 4),  input<R>(800.0, 5), input<R>(3.0, 6),  input<R>(3e-4, 7),
                         input<R>(1e-5, 8), input<R>(0.02, 9),  input<R>(0.1, 11), R(1e35),
                         input<R>(1.0, 10)};
  kp::PackingData k;
  kp::SegmentResult<R> r;
  R h, feff;
  double shift = 0.0;
  kolm::channel::ENGCTL ctl{};

  // Resets the in-out cells for a rating (mode other than 1) or a sizing (mode 1).
  void start(std::int64_t mode) {
    shift = shift < 0.2 ? shift + 0.01 : 0.0;
    set_value(s.rhov, 3.0 + shift);
    h = input<R>(2.0, 12);
    r.diameter = mode == 1 ? R(0.0) : input<R>(1.5, 13);
    r.frac = mode == 1 ? input<R>(0.7, 13) : R(0.0);
  }
  void finish() {
    benchmark::DoNotOptimize(&r);
    benchmark::ClobberMemory();
  }
};

template <class R, std::int64_t Mode>
struct KochGlitsch : Segment<R> {
  KochGlitsch() {
    this->k.type = 19;
    this->k.size = 114;
    this->k.material = 8;
  }
  void operator()() {
    this->start(Mode);
    kp::koch_glitsch_segment<R>(Mode, this->s, this->k, this->h, this->r);
    this->finish();
  }
};

template <class R, std::int64_t Mode>
struct Montz : Segment<R> {
  Montz() { this->k.size = 656; }
  void operator()() {
    this->start(Mode);
    kp::montz_segment<R>(Mode, this->s, this->k, 0.125, this->h, this->r, this->feff);
    this->finish();
  }
};

template <class R, std::int64_t Mode>
struct Wallis : Segment<R> {
  double w[9] = {0.35, 0.9, 0.03, 2.04874, 1.7667, 1.34046, -1.16957, 0.2087, -0.081312};
  Wallis() {
    this->k.area = 250.0;
    this->k.void_fraction = 0.98;
  }
  void operator()() {
    this->start(Mode);
    kp::wallis_segment<R>(Mode, this->s, this->k, w, this->h, this->r, this->ctl);
    this->finish();
  }
};

template <template <class, std::int64_t> class Case, std::int64_t Mode>
void vendor_twin(benchmark::State& state) {
  Case<double, Mode> base;
  kn::set_active_directions(static_cast<int>(state.range(0)));
  Case<Dual, Mode> twin;
  compare(state, twin, base);
  kn::set_active_directions(0);
}
BENCHMARK_TEMPLATE(vendor_twin, KochGlitsch, 3)->Apply(directions)->Name("KGPACK_rating");
BENCHMARK_TEMPLATE(vendor_twin, KochGlitsch, 1)->Apply(directions)->Name("KGPACK_sizing");
BENCHMARK_TEMPLATE(vendor_twin, Montz, 2)->Apply(directions)->Name("MONTZPK_rating");
BENCHMARK_TEMPLATE(vendor_twin, Montz, 1)->Apply(directions)->Name("MONTZPK_sizing");
BENCHMARK_TEMPLATE(vendor_twin, Wallis, 2)->Apply(directions)->Name("WALLISHYD_rating");
BENCHMARK_TEMPLATE(vendor_twin, Wallis, 1)->Apply(directions)->Name("WALLISHYD_sizing");

}  // namespace
