// Cost of the detailed tray model's valve-tray and generic-deck correlations: the base routine per
// call (base_ns) and each twin against it at 0, 1, 10 and 100 directions (ratio). The valve
// pressure drops solve the Colwell clear liquid; the counter evals is the number of Colwell
// residual evaluations the solve takes at the case's inputs. A solve stops at 102 evaluations at
// most: its cost is that of the pressure drop plus the further evaluations at the cost of one
// residual evaluation (TODBALDP_one_more_eval).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "channel/engctl.h"
#include "detailed_tray/tod_zero_finder.h"
#include "detailed_tray/valve_correlations.h"
#include "trays/colwell.h"
#include "twin_cost.h"

namespace dt = kolm::detailed_tray;
using kolm::numeric::Dual;

namespace {

using namespace twin_cost;

// One valve tray: 5 kg/s of vapour at 3 kg/m3 over 200 valves, 10 kg/s of liquid at 750 kg/m3.
template <class R>
struct ValveTray {
  dt::TodTraffic<R> t;
  dt::TodValveDeck<R> deck;
  dt::TodDrops<R> out;
  kolm::channel::ENGCTL ctl{};
  double shift = 0.0;

  ValveTray(std::int64_t tray_type, std::int64_t code, double upper = 0.6) {
    t.vap = input<R>(5.0, 0);
    t.liq = input<R>(10.0, 1);
    t.rhov = input<R>(3.0, 2);
    t.rhol = input<R>(750.0, 3);
    t.sigma = 0.02;
    t.visc = 0.0003;
    deck.tray_type = tray_type;
    deck.valve_code = code;
    deck.nvalves = 200;
    deck.metal_density = 7849.0;
    deck.thickness = input<R>(0.0015, 4);
    deck.leg = input<R>(0.0105, 5);
    deck.deck = input<R>(0.0026, 6);
    deck.weir_height = input<R>(0.05, 7);
    deck.weir_length = input<R>(1.2, 8);
    deck.active_area = input<R>(2.0, 9);
    deck.net_area = input<R>(2.4, 10);
    deck.upper = input<R>(upper, 11);
    deck.wet_mult = input<R>(1.0, 12);
    deck.dry_mult = input<R>(1.0, 13);
  }
  // The next vapour flow of the run (the inputs move a little from call to call).
  void step() {
    shift = shift < 0.5 ? shift + 0.01 : 0.0;
    set_value(t.vap, 5.0 + shift);
  }
  void done() {
    benchmark::DoNotOptimize(&out);
    benchmark::ClobberMemory();
  }
};

// Colwell residual evaluations of the clear-liquid solve of a valve tray (base routine).
int colwell_evaluations(std::int64_t lift_type, std::int64_t code, double upper) {
  const ValveTray<double> tray(lift_type, code, upper);
  dt::TodValveLift<double> lift;
  dt::TODVLVLIFT(lift_type, code, tray.deck.nvalves, tray.t.vap, tray.t.rhov, tray.deck.active_area,
                 tray.deck.leg - tray.deck.deck, lift);
  dt::TodValveResidual<double> rec;
  dt::fill_valve_residual(tray.t, tray.deck, lift, rec);
  int count = 0;
  dt::BRENTTOD(
      [&](const double& x) -> double {
        ++count;
        double res = 0.0, phi = 0.0;
        kolm::trays::COLWRES(x, res, rec.cells, phi);
        return res;
      },
      tray.deck.weir_height / 100.0, upper, 1e-6, 0.0);
  return count;
}

// The pressure drop of a valve tray of lift model Type (3 Ballast, 4 Flexitray through the
// selector 7, 5 float valve) and valve code Code.
template <class R, std::int64_t Type, std::int64_t Code>
struct ValveDrop : ValveTray<R> {
  ValveDrop() : ValveTray<R>(Type, Code) {}
  void operator()() {
    this->step();
    if constexpr (Type == 3) {
      dt::TODBALDP(this->t, this->deck, this->out);
    } else if constexpr (Type == 4) {
      dt::TODFLXDP<R>(7, this->t, this->deck, {1, 1, 1, this->ctl}, this->out);
    } else {
      dt::TODFLTDP(this->t, this->deck, this->out);
    }
    this->done();
  }
};
template <class R>
using Ballast = ValveDrop<R, 3, 1>;
template <class R>
using FlexitrayChart = ValveDrop<R, 4, 4>;  // valve type 4: chart 9
template <class R>
using FlexitrayFit = ValveDrop<R, 4, 1>;    // valve type 1: the valve dry-drop fit
template <class R>
using FloatValve = ValveDrop<R, 5, 1>;

// One Colwell residual evaluation on the Ballast tray's record: what each further evaluation of
// the clear-liquid solve adds (the solve stops at 102).
template <class R>
struct ColwellEvaluation : ValveTray<R> {
  dt::TodValveResidual<R> rec;
  R h = 0.0384;
  R res = 0.0, phi = 0.0;
  ColwellEvaluation() : ValveTray<R>(3, 1) {
    dt::TodValveLift<R> lift;
    dt::TODVLVLIFT(3, 1, this->deck.nvalves, this->t.vap, this->t.rhov, this->deck.active_area,
                   R(this->deck.leg - this->deck.deck), lift);
    dt::fill_valve_residual(this->t, this->deck, lift, rec);
  }
  void operator()() {
    this->shift = this->shift < 0.5 ? this->shift + 0.01 : 0.0;
    set_value(h, 0.0384 + 0.001 * this->shift);
    kolm::trays::COLWRES(h, res, rec.cells, phi);
    benchmark::DoNotOptimize(&res);
    benchmark::ClobberMemory();
  }
};
// The generic deck by sub-code, with the wet term a Re^b in use.
template <class R, std::int64_t Sub>
struct GenericDeck {
  dt::TodTraffic<R> t;
  dt::TodGenericDeck<R> deck;
  dt::TodDrops<R> out;
  double shift = 0.0;
  GenericDeck() {
    t.vap = input<R>(5.0, 0);
    t.liq = input<R>(10.0, 1);
    t.rhov = input<R>(3.0, 2);
    t.rhol = input<R>(750.0, 3);
    t.visc = input<R>(0.0003, 4);
    deck.sub_code = Sub;
    deck.nvalves = 200;
    deck.metal_density = 7849.0;
    deck.thickness = input<R>(0.0015, 5);
    deck.leg = input<R>(0.0105, 6);
    deck.deck = input<R>(0.0026, 7);
    deck.active_area = input<R>(2.0, 8);
    deck.open_area = input<R>(0.2, 9);
    deck.hole_diameter = input<R>(0.0127, 10);
    deck.clear_liquid = input<R>(0.03, 11);
    deck.re_diameter = input<R>(1.8, 12);
    deck.coef_a = input<R>(0.5, 13);
    deck.exp_b = input<R>(0.3, 14);
    deck.dry_mult = input<R>(1.1, 15);
  }
  void operator()() {
    shift = shift < 0.5 ? shift + 0.01 : 0.0;
    set_value(t.vap, 5.0 + shift);
    dt::TODDRYDP(t, deck, out);
    benchmark::DoNotOptimize(&out);
    benchmark::ClobberMemory();
  }
};
template <class R>
struct GenericOrifice : GenericDeck<R, 0> {};
template <class R>
struct GenericValve1 : GenericDeck<R, 1> {};
template <class R>
struct GenericValve13 : GenericDeck<R, 2> {};

template <class R>
struct FlexCapacity {
  dt::TodTraffic<R> t;
  dt::TodFlexCapacityIn<R> in;
  dt::TodFlexCapacity<R> out;
  double shift = 0.0;
  FlexCapacity() {
    t.vap = input<R>(4.0, 0);
    t.liq = input<R>(12.0, 1);
    t.rhov = input<R>(3.0, 2);
    t.rhol = input<R>(750.0, 3);
    in.system_factor = input<R>(0.9, 4);
    in.active_area = input<R>(2.0, 5);
    in.spacing_mm = input<R>(610.0, 6);
    in.chart_factor = input<R>(0.4, 7);
    in.weir_length_mm = input<R>(1300.0, 8);
  }
  void operator()() {
    shift = shift < 0.5 ? shift + 0.01 : 0.0;
    set_value(t.vap, 4.0 + shift);
    dt::TODFLXCAP(1, t, in, out);
    benchmark::DoNotOptimize(&out);
    benchmark::ClobberMemory();
  }
};

template <class R>
struct FloatFlood {
  dt::TodFloatFloodIn<R> in;
  kolm::channel::ENGCTL ctl{};
  R area = 0.0;
  double shift = 0.0;
  FloatFlood() {
    ctl.NUTTOPT = 3;
    in.vapour = input<R>(50.0, 0);
    in.rhov = input<R>(0.2, 1);
    in.rhol = input<R>(45.0, 2);
    in.liquid = input<R>(0.5, 3);
    in.sigma = input<R>(20.0, 4);
    in.spacing_in = input<R>(27.0, 5);
    in.system_factor = input<R>(0.9, 6);
  }
  void operator()() {
    shift = shift < 0.5 ? shift + 0.01 : 0.0;
    set_value(in.vapour, 50.0 + shift);
    area = dt::TODFLTFLD(in, ctl);
    benchmark::DoNotOptimize(&area);
    benchmark::ClobberMemory();
  }
};

// A twin benchmark of a valve pressure drop with the Colwell evaluation count at its inputs.
template <template <class> class Case>
void valve_twin(benchmark::State& state, std::int64_t lift_type, std::int64_t code, double upper) {
  template_twin<Case>(state);
  state.counters["evals"] = colwell_evaluations(lift_type, code, upper);
}

void TODBALDP_twin(benchmark::State& s) { valve_twin<Ballast>(s, 3, 1, 0.6); }
void TODFLXDP_chart9_twin(benchmark::State& s) { valve_twin<FlexitrayChart>(s, 4, 4, 0.6); }
void TODFLXDP_valvefit_twin(benchmark::State& s) { valve_twin<FlexitrayFit>(s, 4, 1, 0.6); }
void TODFLTDP_twin(benchmark::State& s) { valve_twin<FloatValve>(s, 5, 1, 0.6); }

BENCHMARK(TODBALDP_twin)->Apply(kolm::bench::directions_from_zero)->Name("TODBALDP");
BENCHMARK_TEMPLATE(template_twin, ColwellEvaluation)->Apply(kolm::bench::directions_from_zero)->Name("TODBALDP_one_more_eval");
BENCHMARK(TODFLXDP_chart9_twin)->Apply(kolm::bench::directions_from_zero)->Name("TODFLXDP_chart9");
BENCHMARK(TODFLXDP_valvefit_twin)->Apply(kolm::bench::directions_from_zero)->Name("TODFLXDP_valvefit");
BENCHMARK(TODFLTDP_twin)->Apply(kolm::bench::directions_from_zero)->Name("TODFLTDP");
BENCHMARK_TEMPLATE(template_twin, GenericOrifice)->Apply(kolm::bench::directions_from_zero)->Name("TODDRYDP_sub0");
BENCHMARK_TEMPLATE(template_twin, GenericValve1)->Apply(kolm::bench::directions_from_zero)->Name("TODDRYDP_sub1");
BENCHMARK_TEMPLATE(template_twin, GenericValve13)->Apply(kolm::bench::directions_from_zero)->Name("TODDRYDP_sub2");
BENCHMARK_TEMPLATE(template_twin, FlexCapacity)->Apply(kolm::bench::directions_from_zero)->Name("TODFLXCAP");
BENCHMARK_TEMPLATE(template_twin, FloatFlood)->Apply(kolm::bench::directions_from_zero)->Name("TODFLTFLD");

}  // namespace
