// Cost of the vendor packing model twins against their base routines: one packed segment rated and
// sized with the Koch-Glitsch, Montz and Wallis models, at 1, 10 and 100 directions. Forward
// differences would cost p + 1 base calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "twin_cost.h"
#include "channel/engctl.h"
#include "numeric/real.h"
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
  R pres = input<R>(1e5, 0), wl = input<R>(5.0, 1), wv = input<R>(3.0, 2), ql = input<R>(5.0 / 800.0, 3),
    qv = input<R>(1.0, 4), rhol = input<R>(800.0, 5), rhov = input<R>(3.0, 6), visl = input<R>(3e-4, 7),
    visv = input<R>(1e-5, 8), sigma = input<R>(0.02, 9), foam = input<R>(1.0, 10), flowpar = input<R>(0.1, 11);
  R h, d, frac, dp, hl, feff;
  std::int64_t fl = 0, dc = 0;
  double shift = 0.0;
  kolm::channel::ENGCTL ctl{};

  // Resets the in-out cells for a rating (mode other than 1) or a sizing (mode 1).
  void start(std::int64_t mode) {
    shift = shift < 0.2 ? shift + 0.01 : 0.0;
    set_value(rhov, 3.0 + shift);
    h = input<R>(2.0, 12);
    d = mode == 1 ? R(0.0) : input<R>(1.5, 13);
    frac = mode == 1 ? input<R>(0.7, 13) : R(0.0);
  }
  void finish() {
    benchmark::DoNotOptimize(&dp);
    benchmark::DoNotOptimize(&frac);
    benchmark::DoNotOptimize(&d);
    benchmark::ClobberMemory();
  }
};

template <class R, std::int64_t Mode>
struct KochGlitsch : Segment<R> {
  void operator()() {
    this->start(Mode);
    kp::KGPACK<R>(Mode, this->pres, this->wl, this->wv, this->ql, this->qv, this->rhol, this->rhov, this->visl,
                  this->sigma, this->h, this->d, this->foam, this->flowpar, 8, this->frac, 0.0, this->dp, this->fl,
                  this->dc, 19, 114);
    this->finish();
  }
};

template <class R, std::int64_t Mode>
struct Montz : Segment<R> {
  void operator()() {
    this->start(Mode);
    kp::MONTZPK<R>(Mode, this->d, 0, 656, 0, this->rhov, this->rhol, this->wv, this->wl, this->sigma, this->visv,
                   this->visl, this->foam, 0.125, this->h, this->dp, this->hl, this->frac, this->feff, this->fl,
                   this->dc);
    this->finish();
  }
};

template <class R, std::int64_t Mode>
struct Wallis : Segment<R> {
  double w[9] = {0.35, 0.9, 0.03, 2.04874, 1.7667, 1.34046, -1.16957, 0.2087, -0.081312};
  void operator()() {
    this->start(Mode);
    kp::WALLISHYD<R>(Mode, this->pres, this->wl, this->wv, this->ql, this->qv, this->rhol, this->rhov, this->sigma,
                     this->h, this->foam, this->frac, this->d, w, 250.0, 0.98, this->dp, this->dc, this->ctl);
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
