// Diagram objectives of valve trays and the generic deck: each against its correlation called
// directly with the record's words, solved to its target, and the generic twin check.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "detailed_tray/diagram_objectives.h"
#include "detailed_tray/objective_cases.h"
#include "trays/ballast_trays.h"
#include "trays/tray_method_records.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace kt = kolm::trays;
namespace kn = kolm::numeric;
using kolm::testing::objective_case;
using kolm::testing::ObjectiveCase;

// Inputs of the valve-deck cases: in[0] the vapour flow, then liquid flow, rhoV, rhoL, valve
// thickness, leg height, deck thickness, weir height, weir length, active area, net area, tray
// spacing, wet and dry multipliers, downcomer clearance and froth density.
const std::vector<double> kValvePoint{0.0,    8.0,  5.0, 700.0, 0.0015, 0.0127, 0.0027, 0.05,
                                      1.5,    3.0,  3.4, 0.6,   0.95,   1.1,    0.04,   0.55};
// Trials and root bounds are independent: 3.0 lies below the lower bound 8.0 of most drop cases
// here, and is still a point at which the objective is compared.
const std::vector<double> kVapourTrials{3.0, 8.0, 14.0};

// The vapour flow is left unset on purpose of the call form: the objectives take it as their first
// argument, and the direct calls get it from traffic_at. Words 14 and 15 belong to backup_record.
template <class R>
dt::ValveDeckRecord<R> valve_record(const std::vector<R>& in, std::int64_t tray_type) {
  dt::ValveDeckRecord<R> r;
  r.traffic.liq = in[1], r.traffic.rhov = in[2], r.traffic.rhol = in[3];
  dt::TodValveDeck<R>& d = r.deck;
  // The valve code 1 and the count 390 are repeated as literals in weep_case, and 390 again
  // follows from the valve density in ballast_record, so they have to change together.
  d.tray_type = tray_type, d.valve_code = 1, d.nvalves = 390, d.metal_density = 8000.0;
  d.thickness = in[4], d.leg = in[5], d.deck = in[6], d.weir_height = in[7], d.weir_length = in[8];
  d.active_area = in[9], d.net_area = in[10], d.upper = in[11], d.wet_mult = in[12], d.dry_mult = in[13];
  return r;
}
template <class R>
dt::BallastDropRecord<R> ballast_record(const std::vector<R>& in, std::int64_t method) {
  dt::BallastDropRecord<R> r;
  const auto v = valve_record(in, 3);
  r.traffic = v.traffic, r.deck = v.deck;
  // Thickness, deck and material codes 2, 3, 1 are the same literals that engine_total passes to
  // BALDP. The density 130 over the active area 3.0 gives the 390 valves of valve_record.
  r.method = method, r.passes = 2, r.thickness_code = 2, r.deck_code = 3, r.material_code = 1, r.valve_density = 130.0;
  return r;
}
// Drop is either the plain valve record or the Ballast record, so one helper serves all the backup
// objectives.
template <class R, class Drop>
dt::ValveBackupRecord<R, Drop> backup_record(const Drop& drop, const std::vector<R>& in) {
  dt::ValveBackupRecord<R, Drop> r;
  r.drop = drop, r.clearance = in[14], r.froth = in[15];
  return r;
}
// Supplies the vapour flow that valve_record leaves out; the direct correlations must be given
// this traffic and not the record's own.
template <class R>
dt::TodTraffic<R> traffic_at(const std::vector<R>& in) {
  dt::TodTraffic<R> t;
  t.vap = in[0], t.liq = in[1], t.rhov = in[2], t.rhol = in[3];
  return t;
}
template <class R>
R drho(const R& rhol, const R& rhov) {
  return kn::kmax(R(rhol - rhov), R(0.05 * rhol));
}
// The tray engine's Ballast drop of one of two passes.
template <class R>
R engine_total(const std::vector<R>& in, R& dry) {
  R vdens = 130.0, n(0.0), cfm(0.0), load(0.0), wet(0.0), total(0.0);
  // Vapour, liquid and active area are halved for one pass. The weir length times 500 is half of
  // it in mm, 1.5 m to 750 mm. The resulting drop is not doubled, since the passes lie side by
  // side and share one pressure drop.
  kt::BALDP<R>(1, 2, 3, 1, R(in[0] / 2.0), R(in[1] / 2.0), in[2], in[3], R(in[9] / 2.0), R(in[8] * 500.0),
               R(in[7] * 1000.0), vdens, n, cfm, load, dry, wet, total, in[12], in[13]);
  return total;
}
// Backup percent over spacing plus weir height from the wet and total drops (mm).
template <class R>
R clear_liquid_percent(const std::vector<R>& in, const R& wet, const R& total) {
  // Liquid mass flow to US gallons per minute: 8 / 700 * 15850.22804 is about 181.
  const R g = in[1] / in[3] * 15850.22804;
  const R a = in[14] * in[8] / 0.3048 / 0.3048;  // ft2
  // Head loss under the downcomer in inches, turned to mm. With 181 gpm through 0.646 ft2 it is
  // 0.03 * 2.80 * 2.80 * 25.4, about 6.0 mm.
  const R hud = 0.03 * ((g / (100.0 * a)) * (g / (100.0 * a))) * 25.4;
  // Dividing by the froth density turns clear liquid into froth height. A sum of 178.75 mm becomes
  // 325 mm at 0.55, which is 50 percent of the 650 mm of spacing plus weir height.
  return (wet + total + hud) / in[15] / ((in[11] + in[7]) * 1000.0) * 100.0;
}

// Rebuilds the weep flow step by step from the lift, the residual and the clear liquid. A type
// other than 3 or 4 takes the FLTLIM branch.
template <class R>
std::vector<R> weep_case(const std::vector<R>& in, std::int64_t type) {
  const auto rec = valve_record(in, type);
  dt::WeepPoint<R> out;
  const R f = type == 3 ? dt::DGOBJ_BALLIM(in[0], rec, out)
                        : (type == 4 ? dt::DGOBJ_FLXLIM(in[0], rec, out) : dt::DGOBJ_FLTLIM(in[0], rec, out));
  dt::TodValveLift<R> lift;
  // The lift comes first because the residual, the clear liquid and the weep flow all depend on
  // it. The travel passed is leg height less deck thickness, 0.0127 - 0.0027 = 0.0100 m.
  dt::TODVLVLIFT<R>(type, 1, 390, in[0], in[2], in[9], R(in[5] - in[6]), lift);
  dt::TodValveResidual<R> res;
  dt::fill_valve_residual(traffic_at(in), rec.deck, lift, res);
  const R h = dt::valve_clear_liquid(res, R(in[7] / 100.0), in[11]);
  // The open percentage is divided by 100 to act as a fraction of the active area, and the vapour
  // density turns the volume flow into a mass flow that can be set against in[0].
  const R weep = 0.74 * kn::sqrt(9.80665 * kn::pow(h, 1.5) * drho(in[3], in[2]) / in[2] / kn::sqrt(lift.diameter)) *
                 (lift.open_pct / 100.0) * in[9] * in[2];
  // The objective is weep flow minus vapour flow, positive while the vapour is too low to hold the
  // liquid up and zero at the limit.
  return {f, R(weep - in[0]), out.clear, h, out.lift_in, lift.lift_in, out.open_pct, lift.open_pct};
}

std::vector<ObjectiveCase> cases() {
  std::vector<ObjectiveCase> c;
  // Fixes the shared point and trials. It holds c by reference, which is sound only because it is
  // called while cases() is still running.
  const auto valve = [&c](const char* name, double lo, double hi, double target, auto fn) {
    c.push_back(objective_case(name, kValvePoint, kVapourTrials, lo, hi, target, fn));
  };
  for (std::int64_t method : {0, 1}) {
    // The method is captured by value: the function is kept in the list and runs after the loop
    // variable is gone.
    valve(method == 1 ? "BALDP engine" : "BALDP", 8.0, 30.0, 150.0, [method](const auto& in) {
      using R = std::decay_t<decltype(in[0])>;
      dt::TodDrops<R> out;
      const R f = dt::DGOBJ_BALDP(in[0], ballast_record(in, method), out);
      R dry(0.0);
      if (method == 1) {
        // engine_total also fills dry by reference, so it has to run before the list that reads
        // dry is formed.
        const R total = engine_total(in, dry);
        return std::vector<R>{f, total, out.dry, dry};
      }
      dt::TodDrops<R> d;
      dt::TODBALDP(traffic_at(in), valve_record(in, 3).deck, d);
      return std::vector<R>{f, d.total, out.wet, d.wet};
    });
  }
  valve("BALDCB engine", 8.0, 30.0, 50.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    dt::DropsAndBackup<R> out;
    const R f = dt::DGOBJ_BALDCB(in[0], backup_record(ballast_record(in, 1), in), out);
    R dry(0.0);
    const R total = engine_total(in, dry);
    // Per pass: gpm over the weir length of the pass, over the tray spacing alone.
    const R g = in[1] / 2.0 / in[3] * 264.18 * 60.0;
    // Half the weir length, to go with the halved liquid flow. The gpm factor 264.18 * 60 =
    // 15850.8 is not quite that of clear_liquid_percent, so the two formulas cannot share it
    // without shifting the result.
    const R lwp = in[8] / 2.0;
    // Velocity under the downcomer in ft/s: about 90.6 gpm is 0.202 ft3/s, and through 0.323 ft2
    // that gives 0.625.
    const R v = 0.13368 * g / 60.0 / (in[14] * lwp * 10.7639);
    // Heights in mm: the weir, 50; the crest over it, about 21.5 from 90.6 gpm over 29.5 in; then
    // the tray drop and the downcomer loss, about 6.4, scaled by 700 / 695. Froth density plays no
    // part, unlike in the other backup form.
    const R pct = (in[7] * 1000.0 + 0.4 * 25.4 * kn::pow(R(g / (lwp / 0.0254)), 2.0 / 3.0) +
                   (total + 0.65 * 25.4 * (v * v)) * in[3] / drho(in[3], in[2])) /
                  (in[11] * 1000.0) * 100.0;
    return std::vector<R>{f, pct, out.drops.total, total};
  });
  valve("BALDCB", 8.0, 30.0, 50.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    dt::DropsAndBackup<R> out;
    const R f = dt::DGOBJ_BALDCB(in[0], backup_record(ballast_record(in, 0), in), out);
    dt::TodDrops<R> d;
    dt::TODBALDP(traffic_at(in), valve_record(in, 3).deck, d);
    // The wet drop counts twice, once by itself and once within the total, so both are taken from
    // the same TODBALDP result.
    return std::vector<R>{f, clear_liquid_percent(in, d.wet, d.total), out.drops.total, d.total};
  });
  valve("FLXDP", 8.0, 30.0, 150.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    kolm::channel::ENGCTL ctl{};
    dt::TodDrops<R> out, d;
    const R f = dt::DGOBJ_FLXDP(in[0], valve_record(in, 4), out, ctl);
    // The direct call gets the same ctl as the objective, and the 7 and the zeros of the chart
    // report are repeated in the FLXDCB case.
    dt::TODFLXDP<R>(7, traffic_at(in), valve_record(in, 4).deck, kt::ChartReport{0, 0, 0, ctl}, d);
    return std::vector<R>{f, d.total, out.dry, d.dry};
  });
  valve("FLXDCB", 8.0, 30.0, 50.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    kolm::channel::ENGCTL ctl{};
    dt::DropsAndBackup<R> out;
    dt::TodDrops<R> d;
    const R f = dt::DGOBJ_FLXDCB(in[0], backup_record(valve_record(in, 4), in), out, ctl);
    dt::TODFLXDP<R>(7, traffic_at(in), valve_record(in, 4).deck, kt::ChartReport{0, 0, 0, ctl}, d);
    return std::vector<R>{f, clear_liquid_percent(in, d.wet, d.total)};
  });
  valve("FLTDP", 14.0, 30.0, 50.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    dt::TodDrops<R> out, d;
    const R f = dt::DGOBJ_FLTDP(in[0], valve_record(in, 5), out);
    dt::TODFLTDP(traffic_at(in), valve_record(in, 5).deck, d);
    return std::vector<R>{f, d.total, out.wet, d.wet};
  });
  valve("FLTDCB", 14.0, 30.0, 22.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    dt::DropsAndBackup<R> out;
    dt::TodDrops<R> d;
    const R f = dt::DGOBJ_FLTDCB(in[0], backup_record(valve_record(in, 5), in), out);
    dt::TODFLTDP(traffic_at(in), valve_record(in, 5).deck, d);
    // The last pair sets two results of the objective against each other: the percent it stores
    // must be the value it returns.
    return std::vector<R>{f, clear_liquid_percent(in, d.wet, d.total), out.backup.percent, f};
  });
  // The target is 0 because the weep objectives are already differences of two flows.
  valve("BALLIM", 1e-3, 30.0, 0.0, [](const auto& in) { return weep_case(in, 3); });
  valve("FLXLIM", 1e-3, 30.0, 0.0, [](const auto& in) { return weep_case(in, 4); });
  valve("FLTLIM", 1e-3, 30.0, 0.0, [](const auto& in) { return weep_case(in, 5); });
  // Flexitray capacity at liquid flow x: rhoV, rhoL, system factor, reference area (the flood
  // target 80 % as 1 / 80), active area, spacing (mm), chart factor, weir length (mm), FP.
  c.push_back(objective_case(
      "FLXCAP", {0.0, 5.0, 700.0, 0.9, 1.0 / 80.0, 3.0, 600.0, 0.42, 1500.0, 0.12}, {0.5, 3.0, 12.0}, 1e-3, 200.0,
      100.0, [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        dt::FlexCapacityRecord<R> rec;
        rec.traffic.rhov = in[1], rec.traffic.rhol = in[2];
        rec.in.system_factor = in[3], rec.reference_area = in[4], rec.in.active_area = in[5];
        rec.in.spacing_mm = in[6], rec.in.chart_factor = in[7], rec.in.weir_length_mm = in[8];
        rec.flow_parameter = in[9];
        dt::TodFlexCapacity<R> out, d;
        const R f = dt::DGOBJ_FLXCAP(in[0], rec, out);
        dt::TodTraffic<R> t;
        // Vapour flow from the flow parameter, since the record holds only in[9] for it: about
        // 2.11 at a liquid flow of 3.0.
        t.liq = in[0], t.vap = in[0] / in[9] * kn::sqrt(in[1] / in[2]), t.rhov = in[1], t.rhol = in[2];
        dt::TODFLXCAP<R>(1, t, rec.in, d);
        // With system factor 0.9 and reference area 1 / 80 the expected value is 72 times the
        // inverse, so the target 100 is met where the inverse is about 1.39.
        return std::vector<R>{f, R(d.inverse * in[3] / in[4]), out.percent, d.percent};
      }));
  // Float-valve flood at liquid flow x: rhoL, rhoV, surface tension (mN/m), spacing (m), system
  // factor, FP, reference area.
  c.push_back(objective_case(
      "FLTFL", {0.0, 700.0, 5.0, 18.0, 0.6, 0.9, 0.12, 3.0}, {0.5, 3.0, 12.0}, 1e-3, 200.0, 0.8, [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        kolm::channel::ENGCTL ctl{};
        dt::FloatFloodRecord<R> rec;
        rec.rhol = in[1], rec.rhov = in[2], rec.sigma = in[3], rec.spacing = in[4], rec.system_factor = in[5];
        rec.flow_parameter = in[6], rec.reference_area = in[7];
        const R f = dt::DGOBJ_FLTFL(in[0], rec, ctl);
        dt::TodFloatFloodIn<R> fl;
        // The correlation works in feet and pounds. The mass flow is first divided by the density,
        // then turned to ft3/s: 2.11 / 5 * 35.314667 is about 14.9 at a liquid flow of 3.0.
        fl.vapour = in[0] / in[6] * kn::sqrt(in[2] / in[1]) / in[2] * 35.314667;
        fl.rhov = in[2] * 0.062428, fl.rhol = in[1] * 0.062428, fl.liquid = in[0] / in[1] * 35.314667;
        fl.sigma = in[3], fl.spacing_in = in[4] / 0.0254, fl.system_factor = in[5];
        // The area comes back in ft2 and is turned to m2 before the division by the reference
        // area. A target of 0.8 on 3.0 m2 means a required area of 2.4 m2.
        return std::vector<R>{f, R(dt::TODFLTFLD(fl, ctl) * 0.3048 * 0.3048 / in[7])};
      }));
  // Generic deck at vapour flow x: liquid flow, rhoV, rhoL, viscosity, active area, open area,
  // valve thickness, leg height, deck thickness, hole diameter, clear-liquid height, dry
  // multiplier, Reynolds diameter, a, b.
  for (std::int64_t sub : {0, 1, 5}) {
    c.push_back(objective_case(
        "DRYDP " + std::to_string(sub),
        {0.0, 8.0, 5.0, 700.0, 3e-4, 3.0, 0.36, 0.0015, 0.0127, 0.0027, 0.0127, 0.06, 1.1, 2.0, 0.02, 0.3},
        kVapourTrials, 0.5, 30.0, sub == 5 ? 140.0 : 200.0, [sub](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          dt::GenericDropRecord<R> rec;
          rec.traffic.liq = in[1], rec.traffic.rhov = in[2], rec.traffic.rhol = in[3], rec.traffic.visc = in[4];
          dt::TodGenericDeck<R>& d = rec.deck;
          d.sub_code = sub, d.nvalves = 390, d.metal_density = 8000.0;
          d.active_area = in[5], d.open_area = in[6], d.thickness = in[7], d.leg = in[8], d.deck = in[9];
          d.hole_diameter = in[10], d.clear_liquid = in[11], d.dry_mult = in[12], d.re_diameter = in[13];
          d.coef_a = in[14], d.exp_b = in[15];
          // The given drop grows with the vapour flow, 48 at 8.0, so the objective still varies
          // with in[0] for a deck that uses it.
          rec.dry_given = 40.0 + in[0];  // a given dry drop for the deck whose drop is given
          dt::TodDrops<R> out, direct;
          const R f = dt::DGOBJ_DRYDP(in[0], rec, out);
          dt::TodTraffic<R> t = rec.traffic;
          t.vap = in[0];
          // The given drop has to be in place before the call, as TODDRYDP takes this same object
          // for its results.
          direct.dry = rec.dry_given;
          dt::TODDRYDP(t, d, direct);
          return std::vector<R>{f, direct.total, out.wet, direct.wet};
        }));
  }
  return c;
}

}  // namespace

TEST(ValveDiagramObjectives, AgreeWithTheirCorrelationsCalledDirectly) { kolm::testing::expect_objectives_agree(cases()); }

TEST(ValveDiagramObjectives, RootMeetsTheTarget) { kolm::testing::expect_roots_meet_targets(cases()); }

TEST(ValveDiagramObjectives, GenericCheck) { kolm::testing::expect_objective_twins(cases()); }
