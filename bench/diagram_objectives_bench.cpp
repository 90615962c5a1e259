// Cost of the operating-diagram objectives and the lower-limit point.
//
// obj/<name>: the objective against a bare call of the correlation it wraps on the same record
// (counter "overhead": objective time over correlation time, minus 1).
// twin/<name>/p: the objective's or the lower-limit point's twin at p directions against its base
// (counter "ratio"; forward differences would cost p + 1 base calls).
// limit/<code>: one lower-limit point of a tray (counter base_ns via the twin benchmark at p = 1,
// and the plain time of this benchmark).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "channel/engctl.h"
#include "detailed_tray/diagram_objectives.h"
#include "detailed_tray/limit_point.h"
#include "detailed_tray/tod_terms.h"
#include "trays/ballast_trays.h"
#include "trays/sieve_cap_flooding.h"
#include "trays/tray_correlations.h"
#include "trays/tray_method_records.h"
#include "twin_cost.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace kt = kolm::trays;
namespace kn = kolm::numeric;
using kn::Dual;
using twin_cost::input;

// Every record of the objectives, filled with one realistic tray (sieve, cap or valve deck as the
// objective needs); each real input seeded with its own mix of directions in the twin.
template <class R>
struct Records {
  // Running index that v() hands to input() as the seed of the next value. The order of the v()
  // calls in the constructor therefore fixes which mix of directions each input gets: liquid takes
  // 0, vapour 1, fp 2, rhol 3. A call inserted in the middle shifts the seeds of those after it.
  int seed = 0;
  R v(double value) { return input<R>(value, seed++); }

  dt::Sdo72Record<R> sdo72;
  dt::JetFloodRecord<R> jet;
  dt::CapacityFitRecord<R> cfit;
  dt::KisterHaasRecord<R> kh;
  dt::SieveBackupRecord<R> sieve;
  dt::CapBackupRecord<R> cap;
  // Two records for one routine: they hold the same ballast tray and differ only in drop.method,
  // which the constructor sets to 1 in ballast_engine.
  dt::BallastBackupRecord<R> ballast, ballast_engine;
  dt::ValveDeckBackupRecord<R> flex, flt;
  dt::ValveDeckRecord<R> lim;
  dt::FlexCapacityRecord<R> flxcap;
  dt::FloatFloodRecord<R> fltfl;
  dt::GenericDropRecord<R> dry;
  dt::LimitPointTray<R> sieve_tray, valve_tray;
  R found[4];
  R liquid, vapour, fp;
  kolm::channel::ENGCTL ctl{};

  // A quantity used by several records is drawn once into a local and copied, so it carries the
  // same derivatives wherever it appears. Where a record holds a quantity on another scale, such
  // as the jet spacing of 600.0 beside ts of 0.6, it comes from its own v() call and has its own
  // seed.
  Records() {
    liquid = v(3.0), vapour = v(6.0), fp = v(0.12);
    const R rhol = v(780.0), rhov = v(3.5), sigma = v(0.02), hw = v(0.05), lw = v(1.5), aa = v(3.0), an = v(3.4);
    const R ts = v(0.6), clearance = v(0.04), froth = v(0.55);
    sdo72.passes = 2, sdo72.rhol = rhol, sdo72.rhov = rhov, sdo72.weir_height = hw, sdo72.diameter = v(2.0);
    sdo72.weir_length = lw, sdo72.factor = v(0.9), sdo72.spacing = ts, sdo72.flow_parameter = fp, sdo72.area = an;
    jet.method = 8, jet.factor = 2, jet.rhol = rhol, jet.rhov = rhov, jet.active_area = v(1.5), jet.column_area = v(1.7);
    jet.flow_path = v(800.0), jet.spacing = v(600.0), jet.flow_parameter = fp, jet.reference_area = an;
    cfit.flow_parameter = fp, cfit.rhov = rhov, cfit.rhol = rhol, cfit.weir_height = hw, cfit.hole_area = v(0.36);
    cfit.area = an;
    dt::TodTraffic<R> t;
    t.vap = vapour, t.liq = liquid, t.rhov = rhov, t.rhol = rhol, t.sigma = sigma, t.visc = v(3e-4);
    kh.traffic = t, kh.net_area = an, kh.spacing = ts, kh.flow_parameter = fp;
    dt::TodSieveDeck<R>& sd = sieve.drop.deck;
    sd.hole_fraction = v(0.12), sd.thickness = v(0.0025), sd.hole_diam = v(0.0127), sd.weir_height = hw;
    sd.weir_length = lw, sd.active_area = aa, sd.wet_factor = v(0.95), sd.dry_factor = v(1.1);
    kh.deck = sd;
    sieve.drop.traffic = t;
    sieve.downcomer.spacing = ts, sieve.downcomer.clearance = clearance, sieve.downcomer.froth = froth;
    dt::TodCapDeck<R>& cd = cap.drop.deck;
    cd.cap_size = 2, cd.skirt = 1, cd.passes = 2, cd.cap_density = v(20.0), cd.active_area = aa, cd.gap = v(0.03);
    cd.cap_diam = v(0.1), cd.column_diam = v(2.2), cd.weir_height = hw, cd.weir_length = v(2.4), cd.flow_path = v(1.6);
    cap.drop.traffic = t;
    cap.downcomer = sieve.downcomer;
    dt::TodValveDeck<R> deck;
    deck.tray_type = 3, deck.valve_code = 1, deck.nvalves = 390, deck.metal_density = 8000.0;
    deck.thickness = v(0.0015), deck.leg = v(0.0127), deck.deck = v(0.0027), deck.weir_height = hw;
    deck.weir_length = lw, deck.active_area = aa, deck.net_area = an, deck.upper = ts, deck.wet_mult = v(0.95);
    deck.dry_mult = v(1.1);
    ballast.drop.traffic = t, ballast.drop.deck = deck, ballast.clearance = clearance, ballast.froth = froth;
    ballast.drop.passes = 2, ballast.drop.thickness_code = 2, ballast.drop.deck_code = 3, ballast.drop.material_code = 1;
    ballast.drop.valve_density = v(130.0);
    // The copy has to come after the last ballast field is set. A field assigned to ballast below
    // this line would not reach ballast_engine, and the two would no longer describe the same
    // tray.
    ballast_engine = ballast;
    ballast_engine.drop.method = 1;
    flex.drop.traffic = t, flex.drop.deck = deck, flex.clearance = clearance, flex.froth = froth;
    flex.drop.deck.tray_type = 4;
    // Copies flex whole, then changes only the tray type from 4 to 5. The two records share deck,
    // clearance and froth with ballast, which Bare relies on when it uses one backup input for the
    // three valve decks.
    flt = flex;
    flt.drop.deck.tray_type = 5;
    lim.traffic = t, lim.deck = deck;
    flxcap.traffic = t, flxcap.in.system_factor = v(0.9), flxcap.in.active_area = aa, flxcap.in.spacing_mm = v(600.0);
    flxcap.in.chart_factor = v(0.42), flxcap.in.weir_length_mm = v(1500.0), flxcap.reference_area = v(1.0 / 80.0);
    flxcap.flow_parameter = fp;
    fltfl.rhol = rhol, fltfl.rhov = rhov, fltfl.sigma = v(20.0), fltfl.spacing = ts, fltfl.system_factor = v(0.9);
    fltfl.flow_parameter = fp, fltfl.reference_area = aa;
    dry.traffic = t;
    dry.deck.sub_code = 0, dry.deck.active_area = aa, dry.deck.open_area = v(0.36), dry.deck.deck = v(0.0027);
    dry.deck.hole_diameter = v(0.0127), dry.deck.clear_liquid = v(0.06), dry.deck.re_diameter = v(2.2);
    dry.deck.coef_a = v(0.02), dry.deck.exp_b = v(0.3);
    auto& st = sieve_tray;
    st.rhol = rhol, st.rhov = rhov, st.weir_height = hw, st.weir_length = lw, st.active_area = aa, st.net_area = an;
    st.spacing = ts, st.hole_diameter = v(0.0127), st.hole_percent = v(12.0);
    // The valve tray starts as a copy, so it shares flows, weir and areas with the sieve tray and
    // also keeps its hole diameter and hole percentage. Only the valve fields are added below.
    valve_tray = st;
    valve_tray.valve_code = 1, valve_tray.valves = 390, valve_tray.leg_height = deck.leg;
    valve_tray.deck_thickness = deck.deck;
    for (R& f : found) f = v(8.0);
  }
};

// Selects the case in objective() and, except for the five LIMIT ids, in Bare. An _ENGINE id calls
// the same objective as its plain namesake, but on the ballast_engine record. A new id needs a
// case in objective() and a row in one of the two tables below to be registered.
enum class Obj {
  SDO72, JETFL, CFIT, KHFL, SVDP, SVDCB, CAPDP, CAPDCB, BALDP, BALDP_ENGINE, BALDCB, BALDCB_ENGINE, FLXDP, FLXDCB,
  FLTDP, FLTDCB, FLXCAP, FLTFL, DRYDP, BALLIM, FLXLIM, FLTLIM,
  LIMIT2_COLWELL, LIMIT2, LIMIT3, LIMIT4, LIMIT5
};
// Ids that have both an objective and a bare correlation, with the names they are registered
// under. The table must stay above the registered constant, whose initializer walks it: variables
// of this file are initialized in the order they are defined.
const std::vector<std::pair<Obj, const char*>> kObjectives{
    {Obj::SDO72, "SDO72"},   {Obj::JETFL, "JETFL"},   {Obj::CFIT, "CFIT"},     {Obj::KHFL, "KHFL"},
    {Obj::SVDP, "SVDP"},     {Obj::SVDCB, "SVDCB"},   {Obj::CAPDP, "CAPDP"},   {Obj::CAPDCB, "CAPDCB"},
    {Obj::BALDP, "BALDP"},   {Obj::BALDP_ENGINE, "BALDP_switch1"},             {Obj::BALDCB, "BALDCB"},
    {Obj::BALDCB_ENGINE, "BALDCB_switch1"},           {Obj::FLXDP, "FLXDP"},   {Obj::FLXDCB, "FLXDCB"},
    {Obj::FLTDP, "FLTDP"},   {Obj::FLTDCB, "FLTDCB"}, {Obj::FLXCAP, "FLXCAP"}, {Obj::FLTFL, "FLTFL"},
    {Obj::DRYDP, "DRYDP"},   {Obj::BALLIM, "BALLIM"}, {Obj::FLXLIM, "FLXLIM"}, {Obj::FLTLIM, "FLTLIM"}};
// Kept apart from the objectives because Bare has no case for these ids. They get a plain timing
// and a twin, but no overhead counter.
const std::vector<std::pair<Obj, const char*>> kLimitPoints{{Obj::LIMIT2_COLWELL, "TODLIMPT_2_colwell"},
                                                            {Obj::LIMIT2, "TODLIMPT_2"},
                                                            {Obj::LIMIT3, "TODLIMPT_3"},
                                                            {Obj::LIMIT4, "TODLIMPT_4"},
                                                            {Obj::LIMIT5, "TODLIMPT_5"}};

// The objective (or the lower-limit point) at its trial value.
template <class R>
R objective(Obj id, Records<R>& r) {
  // The trial value is the liquid flow l for the flood and capacity objectives and the limit
  // points, and the vapour flow x for the pressure-drop, backup and weeping ones.
  const R& l = r.liquid;
  const R& x = r.vapour;
  // Each case forms only its own result record (a Dual record costs its directions to clear).
  switch (id) {
    case Obj::SDO72: {
      dt::FloodPoint<R> fp;
      return dt::DGOBJ_SDO72(l, r.sdo72, fp);
    }
    case Obj::JETFL: {
      dt::JetFloodResult<R> j;
      return dt::DGOBJ_JETFL(l, r.jet, j);
    }
    case Obj::CFIT: {
      dt::FloodPoint<R> fp;
      return dt::DGOBJ_CFIT(l, r.cfit, fp);
    }
    case Obj::KHFL: {
      dt::FloodPoint<R> fp;
      return dt::DGOBJ_KHFL(l, r.kh, fp);
    }
    case Obj::SVDP: {
      dt::TodDrops<R> d;
      return dt::DGOBJ_SVDP(x, r.sieve.drop, d);
    }
    case Obj::SVDCB: {
      dt::DropsAndBackup<R> db;
      return dt::DGOBJ_SVDCB(x, r.sieve, db);
    }
    case Obj::CAPDP: {
      dt::TodDrops<R> d;
      return dt::DGOBJ_CAPDP(x, r.cap.drop, d, r.ctl);
    }
    case Obj::CAPDCB: {
      dt::DropsAndBackup<R> db;
      return dt::DGOBJ_CAPDCB(x, r.cap, db, r.ctl);
    }
    case Obj::BALDP: {
      dt::TodDrops<R> d;
      return dt::DGOBJ_BALDP(x, r.ballast.drop, d);
    }
    // Same function as BALDP. The record's drop.method of 1 is what sends it down the other path.
    case Obj::BALDP_ENGINE: {
      dt::TodDrops<R> d;
      return dt::DGOBJ_BALDP(x, r.ballast_engine.drop, d);
    }
    case Obj::BALDCB: {
      dt::DropsAndBackup<R> db;
      return dt::DGOBJ_BALDCB(x, r.ballast, db);
    }
    case Obj::BALDCB_ENGINE: {
      dt::DropsAndBackup<R> db;
      return dt::DGOBJ_BALDCB(x, r.ballast_engine, db);
    }
    case Obj::FLXDP: {
      dt::TodDrops<R> d;
      return dt::DGOBJ_FLXDP(x, r.flex.drop, d, r.ctl);
    }
    case Obj::FLXDCB: {
      dt::DropsAndBackup<R> db;
      return dt::DGOBJ_FLXDCB(x, r.flex, db, r.ctl);
    }
    case Obj::FLTDP: {
      dt::TodDrops<R> d;
      return dt::DGOBJ_FLTDP(x, r.flt.drop, d);
    }
    case Obj::FLTDCB: {
      dt::DropsAndBackup<R> db;
      return dt::DGOBJ_FLTDCB(x, r.flt, db);
    }
    case Obj::FLXCAP: {
      dt::TodFlexCapacity<R> c;
      return dt::DGOBJ_FLXCAP(l, r.flxcap, c);
    }
    case Obj::FLTFL: return dt::DGOBJ_FLTFL(l, r.fltfl, r.ctl);
    case Obj::DRYDP: {
      dt::TodDrops<R> d;
      return dt::DGOBJ_DRYDP(x, r.dry, d);
    }
    case Obj::BALLIM: {
      dt::WeepPoint<R> w;
      return dt::DGOBJ_BALLIM(x, r.lim, w);
    }
    case Obj::FLXLIM: {
      dt::WeepPoint<R> w;
      return dt::DGOBJ_FLXLIM(x, r.lim, w);
    }
    case Obj::FLTLIM: {
      dt::WeepPoint<R> w;
      return dt::DGOBJ_FLTLIM(x, r.lim, w);
    }
    // The two type 2 cases differ only in the seventh argument, 1 here and 0 in the next. Types 3
    // to 5 run on the valve tray instead of the sieve tray.
    case Obj::LIMIT2_COLWELL: return dt::TODLIMPT<R>(2, 3, l, r.fp, r.found, r.sieve_tray, 1, r.ctl);
    case Obj::LIMIT2: return dt::TODLIMPT<R>(2, 3, l, r.fp, r.found, r.sieve_tray, 0, r.ctl);
    case Obj::LIMIT3: return dt::TODLIMPT<R>(3, 3, l, r.fp, r.found, r.valve_tray, 0, r.ctl);
    case Obj::LIMIT4: return dt::TODLIMPT<R>(4, 3, l, r.fp, r.found, r.valve_tray, 0, r.ctl);
    case Obj::LIMIT5: return dt::TODLIMPT<R>(5, 3, l, r.fp, r.found, r.valve_tray, 0, r.ctl);
  }
  return R(0.0);
}

// The correlation the objective wraps, called bare on inputs prepared once from the same record
// and flows.
struct Bare {
  // Must stay the first member: l and x below read it in their initializers, and members are
  // initialized in declaration order. overhead() passes this same record to the objective, so both
  // sides work on identical inputs.
  Records<double> r;
  dt::TodTraffic<double> t;    // the traffic at vapour flow x
  dt::TodTraffic<double> ray;  // the traffic of the ray at liquid flow l
  dt::TodFloatFloodIn<double> flood;
  dt::TodBackupIn<double> sieve_in, cap_in, valve_in;
  double l = r.liquid, x = r.vapour, v_ray = 0.0;

  Bare() {
    t = r.sieve.drop.traffic;
    t.vap = x;
    // Solves the flow parameter, fp = l / v * sqrt(rhov / rhol), for the vapour flow that belongs
    // to liquid l on the ray. With l = 3, fp = 0.12, rhov = 3.5 and rhol = 780 this is 25 * 0.067,
    // about 1.67, against the record's own vapour flow of 6.
    v_ray = l / r.fp * std::sqrt(t.rhov / t.rhol);
    ray = t;
    ray.liq = l;
    ray.vap = v_ray;
    const auto& f = r.fltfl;
    // Mass flows are divided by density to give volume flows, then flows, densities and spacing
    // are converted to foot and inch units. A spacing of 0.6 m becomes about 23.6 in. Doing this
    // in the constructor keeps the conversion out of the time of the bare call.
    flood.vapour = v_ray / f.rhov * 35.314667, flood.rhov = f.rhov * 0.062428, flood.rhol = f.rhol * 0.062428;
    flood.liquid = l / f.rhol * 35.314667, flood.sigma = f.sigma, flood.spacing_in = f.spacing / 0.0254;
    flood.system_factor = f.system_factor;
    const auto& dc = r.sieve.downcomer;
    sieve_in = dt::detail::backup_in(dc.spacing, r.sieve.drop.deck.weir_height, r.sieve.drop.deck.weir_length,
                                     dc.clearance, dc.froth);
    cap_in = dt::detail::backup_in(dc.spacing, r.cap.drop.deck.weir_height, r.cap.drop.deck.weir_length, dc.clearance,
                                   dc.froth);
    const auto& k = r.ballast.drop.deck;
    // Built from the ballast record but also used for the FLXDCB and FLTDCB ids. That holds only
    // while the three valve records share spacing, weir, clearance and froth.
    valve_in = dt::detail::backup_in(k.upper, k.weir_height, k.weir_length, r.ballast.clearance, r.ballast.froth);
  }

  double ballast_engine() {
    const auto& e = r.ballast_engine.drop;
    const auto& k = e.deck;
    double vd = e.valve_density, n, cfm, load, dry, wet, total;
    // Works on one pass of the two-pass tray: flows and active area are halved, and the weir
    // length in metres times 500 is half its length in millimetres, so 1.5 gives 750. The 2 is
    // written into these factors and not read from drop.passes, so a change of the pass count in
    // Records must be repeated here.
    kt::BALDP<double>(k.valve_code, e.thickness_code, e.deck_code, e.material_code, x / 2.0, l / 2.0, t.rhov, t.rhol,
                      k.active_area / 2.0, k.weir_length * 500.0, k.weir_height * 1000.0, vd, n, cfm, load, dry, wet,
                      total, k.wet_mult, k.dry_mult);
    return total;
  }

  double operator()(Obj id) {
    dt::TodDrops<double> d;
    dt::TodBackup<double> b;
    switch (id) {
      case Obj::SDO72: {
        double c;
        std::int64_t status = 0;
        const auto& s = r.sdo72;
        // Liquid flow and weir length are halved for the record's two passes. As in
        // ballast_engine(), the divisor is fixed here and must follow sdo72.passes.
        kt::CSBSDO72<double>(11, l / 2.0, s.rhol, s.rhov, s.weir_height, s.weir_length / 2.0, s.diameter,
                             s.flow_parameter, s.factor, s.spacing, c, status);
        return c;
      }
      case Obj::JETFL: {
        double caf, flood_pct, ratio;
        const auto& j = r.jet;
        // The leading 8 repeats jet.method from Records. Change the two together, or the objective
        // and the bare call will run different methods. The vapour flow is that of the ray, not
        // the record's.
        kt::GLJETFL<double>(8, v_ray, l, j.rhov, j.rhol, 1.0, j.active_area, j.column_area, j.flow_path, j.spacing,
                            caf, flood_pct, ratio);
        return flood_pct;
      }
      case Obj::CFIT: {
        double c;
        const auto& f = r.cfit;
        kt::CAPFIT<double>(f.flow_parameter, f.rhol, f.rhov, f.weir_height, f.hole_area, f.area, c);
        return c;
      }
      case Obj::KHFL: {
        dt::TodJetFlood<double> j;
        dt::TODKHJF(ray, r.kh.deck, r.kh.net_area, r.kh.spacing, 1.0, j);
        return j.cflood;
      }
      case Obj::SVDP: return dt::TODSVDP(t, r.sieve.drop.deck, d);
      case Obj::SVDCB:
        // The drops must be computed first, since the backup routine takes them in d.
        dt::TODSVDP(t, r.sieve.drop.deck, d);
        dt::TODSVDCB(t, sieve_in, d, b);
        return b.percent;
      case Obj::CAPDP: dt::TODCAPDP(r.cap.drop.deck, t, d, r.ctl); return d.total;
      case Obj::CAPDCB:
        dt::TODCAPDP(r.cap.drop.deck, t, d, r.ctl);
        dt::TODCAPDCB(t, r.cap.drop.deck.active_area, cap_in, d, b, r.ctl);
        return b.percent;
      case Obj::BALDP: dt::TODBALDP(t, r.ballast.drop.deck, d); return d.total;
      case Obj::BALDP_ENGINE: return ballast_engine();
      case Obj::BALDCB:
        dt::TODBALDP(t, r.ballast.drop.deck, d);
        dt::tod_backup(t, valve_in, d.total, d.wet, b);
        return b.percent;
      case Obj::BALDCB_ENGINE: {
        // The pressure drop from the first routine is an input of the backup routine, so both
        // calls belong to the bare cost. The clearance argument is an area for one pass: 0.04 *
        // 1.5 / 2 = 0.03.
        const double total = ballast_engine();
        const auto& k = r.ballast_engine.drop.deck;
        double backup_mm, crest, hud, pct;
        kt::BALDCB<double>(l / 2.0, t.rhov, t.rhol, k.weir_length * 500.0, k.weir_height * 1000.0,
                           r.ballast_engine.clearance * k.weir_length / 2.0, total, k.upper * 1000.0, backup_mm, crest,
                           hud, pct);
        return pct;
      }
      case Obj::FLXDP:
      case Obj::FLXDCB:
        dt::TODFLXDP<double>(7, t, r.flex.drop.deck, kt::ChartReport{0, 0, 0, r.ctl}, d);
        if (id == Obj::FLXDCB) dt::tod_backup(t, valve_in, d.total, d.wet, b);
        return d.total;
      case Obj::FLTDP:
      case Obj::FLTDCB:
        dt::TODFLTDP(t, r.flt.drop.deck, d);
        if (id == Obj::FLTDCB) dt::tod_backup(t, valve_in, d.total, d.wet, b);
        return d.total;
      case Obj::FLXCAP: {
        dt::TodFlexCapacity<double> c;
        dt::TODFLXCAP(1, ray, r.flxcap.in, c);
        return c.inverse;
      }
      case Obj::FLTFL: return dt::TODFLTFLD(flood, r.ctl);
      case Obj::DRYDP: dt::TODDRYDP(t, r.dry.deck, d); return d.total;
      case Obj::BALLIM:
      case Obj::FLXLIM:
      case Obj::FLTLIM: {
        // The deck in r.lim keeps tray type 3 for the three ids, so the type is chosen from the id
        // and passed explicitly. Lift, residual and clear liquid then run in that order, each
        // using the result of the step before. The lift height is the leg less the deck thickness,
        // 0.0127 - 0.0027 = 0.010.
        const std::int64_t type = id == Obj::BALLIM ? 3 : (id == Obj::FLXLIM ? 4 : 5);
        const auto& k = r.lim.deck;
        dt::TodValveLift<double> lift;
        dt::TODVLVLIFT<double>(type, k.valve_code, k.nvalves, x, t.rhov, k.active_area, k.leg - k.deck, lift);
        dt::TodValveResidual<double> res;
        dt::fill_valve_residual(t, k, lift, res);
        return dt::valve_clear_liquid(res, k.weir_height / 100.0, k.upper);
      }
      // Reached by the limit-point ids, which have no bare correlation. They must not be given to
      // overhead(), whose ratio would then be taken against an almost empty call.
      default: return 0.0;
    }
  }
};

void overhead(benchmark::State& state, Obj id) {
  Bare bare;
  Records<double>& r = bare.r;
  double sink = 0.0;
  // The result goes through DoNotOptimize so that the compiler cannot drop the call. Both routines
  // are named lambdas because the timing helpers take them by non-const reference.
  auto obj = [&] { benchmark::DoNotOptimize(sink = objective(id, r)); };
  auto cor = [&] { benchmark::DoNotOptimize(sink = bare(id)); };
  for (auto _ : state) obj();
  // The comparison runs ten blocks of each routine, so a block of a twentieth of the iterations
  // adds about half the main loop's calls per routine. With 10000 iterations a block is 500 calls;
  // with 400 it would be 20 and is raised to 50.
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 20, 50);
  // A ratio of 1.08 is reported as 0.08. When the two times nearly agree, timing noise can make
  // the counter slightly negative.
  state.counters["overhead"] = kolm::bench::best_ratio(obj, cor, block) - 1.0;
}

void twin(benchmark::State& state, Obj id) {
  Records<double> rb;
  // Set before the Dual records are built, so that their inputs are seeded under the direction
  // count of this run. The plain records above do not depend on it.
  kn::set_active_directions(static_cast<int>(state.range(0)));
  Records<Dual> rd;
  double sb = 0.0;
  auto base = [&] { benchmark::DoNotOptimize(sb = objective(id, rb)); };
  auto tw = [&] {
    const Dual y = objective(id, rd);
    // Passing the address makes the whole Dual count as used, derivatives included. Otherwise the
    // compiler could remove derivative work whose result is never read.
    benchmark::DoNotOptimize(&y);
  };
  kolm::bench::compare(state, tw, base);
  // The direction count outlives this function, so it is put back to 0 for the benchmarks that run
  // afterwards.
  kn::set_active_directions(0);
}

// The lambda runs during static initialization, before main, which is what makes the benchmarks
// known to the library. The bool exists only to give it an initializer to run in.
const bool registered = [] {
  for (const auto& [id, name] : kObjectives)
    benchmark::RegisterBenchmark((std::string("obj/") + name).c_str(), overhead, id);
  // The id is captured by copy because the benchmark runs long after this loop has ended. The
  // record is built ahead of the timed loop, so only the limit-point call is measured.
  for (const auto& [id, name] : kLimitPoints)
    benchmark::RegisterBenchmark((std::string("limit/") + name).c_str(), [id = id](benchmark::State& s) {
      Records<double> r;
      for (auto _ : s) benchmark::DoNotOptimize(objective(id, r));
    });
  // Both tables get twins: 22 objectives and 5 limit points at 1, 10 and 100 directions make 81
  // runs, with names such as twin/SVDP/10.
  for (const auto& list : {kObjectives, kLimitPoints})
    for (const auto& [id, name] : list)
      benchmark::RegisterBenchmark((std::string("twin/") + name).c_str(), twin, id)->Apply(kolm::bench::directions);
  return true;
}();

}  // namespace
