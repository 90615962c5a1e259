// Cost of the detailed tray model's correlations and zero finder: each base routine per call and
// its twin at 0, 1, 10 and 100 directions against the base on the same inputs (counters base_ns
// and ratio), on one sieve tray and one bubble-cap tray whose vapour flow moves a little from call
// to call. The zero finder also at its worst case, the 102 evaluations of a bracket without a
// sign change.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "channel/engctl.h"
#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_zero_finder.h"
#include "twin_cost.h"

namespace {

using namespace twin_cost;
namespace kd = kolm::detailed_tray;

// Traffic and decks of the tests' fixture trays, every real seeded with its own mix of directions.
template <class R>
struct Tray {
  kd::TodTraffic<R> t;
  kd::TodSieveDeck<R> sieve;
  kd::TodCapDeck<R> caps;
  kd::TodBackupIn<R> backup_in;
  kd::TodDrops<R> drops;
  kd::TodBackup<R> backup;
  R net_area = input<R>(1.6, 20), spacing = input<R>(0.6, 21), sysf = input<R>(1.0, 22), pct = input<R>(10.0, 23);
  kolm::channel::ENGCTL ctl{};
  double step = 0.0;
  Tray() {
    t.vap = input<R>(5.0, 0);
    t.liq = input<R>(10.0, 1);
    t.rhov = input<R>(2.0, 2);
    t.rhol = input<R>(800.0, 3);
    t.sigma = input<R>(0.02, 4);
    sieve.hole_fraction = input<R>(0.1, 5);
    sieve.thickness = input<R>(0.0026416, 6);
    sieve.hole_diam = input<R>(0.0127, 7);
    sieve.weir_height = input<R>(0.05, 8);
    sieve.weir_length = input<R>(1.0198039027185568, 9);
    sieve.active_area = input<R>(1.4870056207618165, 10);
    caps.cap_size = 2;
    caps.skirt = 1;
    caps.cap_density = input<R>(60.0, 11);
    caps.active_area = sieve.active_area;
    caps.gap = input<R>(0.03, 12);
    caps.cap_diam = input<R>(0.1, 13);
    caps.column_diam = input<R>(1.6, 14);
    caps.weir_height = sieve.weir_height;
    caps.weir_length = sieve.weir_length;
    caps.flow_path = input<R>(1.1, 15);
    backup_in.spacing = spacing;
    backup_in.weir_height = sieve.weir_height;
    backup_in.weir_length = sieve.weir_length;
    backup_in.clearance = input<R>(0.04, 16);
    backup_in.froth = input<R>(0.6, 17);
    drops.total = input<R>(104.0, 18);
    drops.clear = input<R>(30.0, 19);
    drops.gradient = input<R>(90.0, 24);
    drops.crest = input<R>(38.0, 25);
  }
  // A slightly different vapour load for the next call.
  void next() {
    step = step < 0.01 ? step + 0.0001 : 0.0;
    set_value(t.vap, 5.0 * (1.0 + step));
  }
};

#define KOLM_TOD_CASE(NAME, ...)       \
  template <class R>                   \
  struct NAME : Tray<R> {              \
    void operator()() {                \
      auto& s = *this;                 \
      s.next();                        \
      __VA_ARGS__;                     \
      benchmark::ClobberMemory();      \
    }                                  \
  };

#define KOLM_KEEP(EXPR)                \
  {                                    \
    const R kept = EXPR;               \
    benchmark::DoNotOptimize(&kept);   \
  }

KOLM_TOD_CASE(Froth, KOLM_KEEP(kd::TODFROTH(s.t)))
KOLM_TOD_CASE(Aeration, KOLM_KEEP(kd::TODAERF(1, s.t, s.sieve.active_area)))
KOLM_TOD_CASE(SystemLimit, KOLM_KEEP(kd::SYSLIMNC(s.pct, s.t, s.net_area)))
KOLM_TOD_CASE(JetFlood, {
  kd::TodJetFlood<R> j;
  kd::TODKHJF(s.t, s.sieve, s.net_area, s.spacing, s.sysf, j);
  benchmark::DoNotOptimize(&j);
})
KOLM_TOD_CASE(SieveDrop, {
  kd::TodDrops<R> d;
  KOLM_KEEP(kd::TODSVDP(s.t, s.sieve, d));
  benchmark::DoNotOptimize(&d);
})
KOLM_TOD_CASE(SieveBackup, kd::TODSVDCB(s.t, s.backup_in, s.drops, s.backup); benchmark::DoNotOptimize(&s.backup))
KOLM_TOD_CASE(CapDrop, {
  kd::TodDrops<R> d;
  kd::TODCAPDP(s.caps, s.t, d, s.ctl);
  benchmark::DoNotOptimize(&d);
})
KOLM_TOD_CASE(CapClearLiquid, {
  kd::TodCapResidual<R> rec;
  kd::TodCapResult<R> result;
  KOLM_KEEP(kd::TODCAPHL(s.caps, s.t, rec, result));
})
KOLM_TOD_CASE(CapBackup, KOLM_KEEP(kd::TODCAPDCB(s.t, s.caps.active_area, s.backup_in, s.drops, s.backup, s.ctl)))

// One residual evaluation of the cap clear-liquid equation on a filled record.
template <class R>
struct CapResidual : Tray<R> {
  kd::TodCapResidual<R> rec;
  kd::TodCapResult<R> result;
  R x = input<R>(0.36, 26);
  CapResidual() { kd::TODCAPHL(this->caps, this->t, rec, result); }
  void operator()() {
    this->step = this->step < 0.01 ? this->step + 0.0001 : 0.0;
    set_value(x, 0.36 * (1.0 + this->step));
    KOLM_KEEP(kd::TODCAPRES(x, rec, result));
    benchmark::ClobberMemory();
  }
};

// The zero finder on a smooth residual with both ends and a coefficient active, and at its worst
// case: a residual without a zero and a tolerance never met, 102 evaluations.
template <class R>
struct ZeroFinder {
  R k = input<R>(2.0, 0), x1 = input<R>(1.0, 1), x2 = input<R>(3.0, 2);
  double shift = 0.0, tol = 1e-10;
  void operator()() {
    shift = shift < 1.0 ? shift + 0.01 : 0.0;
    set_value(k, 2.0 + shift);
    KOLM_KEEP(kd::BRENTTOD([&](const R& x) -> R { return x * x * x - k * x - 5.0; }, x1, x2, tol, 0.0));
  }
};
template <class R>
struct ZeroFinderWorst : ZeroFinder<R> {
  void operator()() {
    auto& s = *this;
    s.shift = s.shift < 1.0 ? s.shift + 0.01 : 0.0;
    set_value(s.k, 2.0 + s.shift);
    KOLM_KEEP(kd::BRENTTOD([&](const R& x) -> R { return s.k * x * x + 1.0; }, s.x1, s.x2, -1.0, 0.0));
  }
};

#undef KOLM_KEEP
#undef KOLM_TOD_CASE

#define KOLM_BENCH(CASE, NAME) BENCHMARK_TEMPLATE(template_twin, CASE)->Apply(kolm::bench::directions_from_zero)->Name(NAME);
KOLM_BENCH(Froth, "detailed_tray/froth_density")
KOLM_BENCH(Aeration, "detailed_tray/aeration")
KOLM_BENCH(SystemLimit, "detailed_tray/system_limit")
KOLM_BENCH(JetFlood, "detailed_tray/kister_haas_flood")
KOLM_BENCH(SieveDrop, "detailed_tray/sieve_drop")
KOLM_BENCH(SieveBackup, "detailed_tray/sieve_backup")
KOLM_BENCH(CapDrop, "detailed_tray/cap_drop")
KOLM_BENCH(CapClearLiquid, "detailed_tray/cap_clear_liquid")
KOLM_BENCH(CapResidual, "detailed_tray/cap_residual")
KOLM_BENCH(CapBackup, "detailed_tray/cap_backup")
KOLM_BENCH(ZeroFinder, "detailed_tray/zero_finder")
KOLM_BENCH(ZeroFinderWorst, "detailed_tray/zero_finder_102_evaluations")
#undef KOLM_BENCH

}  // namespace
