// Diagram objectives of valve trays and the generic deck: pressure drop, backup, capacity, flood
// and weep point.
#include "detailed_tray/diagram_objectives.h"

#include "detailed_tray/tod_terms.h"
#include "trays/ballast_trays.h"
#include "trays/tray_method_records.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::kmax;
using numeric::pow;
using numeric::sqrt;
using detail::ray_vapour;
using detail::with_vapour;

namespace {

// Backup of a valve tray from its drops: the clear liquid (the wet drop), the total drop and the
// head under the downcomer, over tray spacing plus weir height.
template <class R>
R clear_liquid_backup(const TodTraffic<R>& t, const TodValveDeck<R>& deck, const R& clearance, const R& froth,
                      DropsAndBackup<R>& out) {
  // The drops are read from out and not recomputed, so a caller must first fill them at the same
  // traffic t. The field deck.upper serves as the tray spacing.
  tod_backup(t, detail::backup_in(deck.upper, deck.weir_height, deck.weir_length, clearance, froth), out.drops.total,
             out.drops.wet, out.backup);
  return out.backup.percent;
}

// The tray engine's Ballast drop of one pass at vapour flow x.
template <class R>
void engine_ballast_drop(const R& x, const BallastDropRecord<R>& rec, TodDrops<R>& out) {
  // Flows, active area and weir length are divided by the passes, while heights are not. A 3 m
  // weir on 2 passes goes in as 3 x 1000 / 2 = 1500 mm.
  const double p = static_cast<double>(rec.passes);
  const TodValveDeck<R>& d = rec.deck;
  // The engine gets a local copy of the valve density, so the const record keeps its value for the
  // next trial.
  R vdens = rec.valve_density;
  R nvalves(0.0), cfm(0.0), load(0.0), dry(0.0), wet(0.0), total(0.0);
  trays::BALDP<R>(d.valve_code, rec.thickness_code, rec.deck_code, rec.material_code, R(x / p), R(rec.traffic.liq / p),
                  rec.traffic.rhov, rec.traffic.rhol, R(d.active_area / p), R(d.weir_length * 1000.0 / p),
                  R(d.weir_height * 1000.0), vdens, nvalves, cfm, load, dry, wet, total, d.wet_mult, d.dry_mult);
  // Only these three drops are written on this path; any other field of out keeps what it held
  // before the call.
  out.dry = dry;
  out.wet = wet;
  out.total = total;
}

// Chain from x to the residual: the vapour flow sets the valve lift, the lift sets the open area
// and the clear liquid, and these set the vapour flow at which weeping starts. Because x also
// fixes the opening, the weep point is implicit and has to be found as a zero. A positive result
// means that x is below the weeping flow of its own opening.
template <class R>
R weep_point(std::int64_t tray_type, const R& x, const ValveDeckRecord<R>& rec, WeepPoint<R>& out) {
  const TodTraffic<R>& t = rec.traffic;
  const TodValveDeck<R>& d = rec.deck;
  TodValveLift<R> lift;
  TODVLVLIFT(tray_type, d.valve_code, d.nvalves, x, t.rhov, d.active_area, R(d.leg - d.deck), lift);
  TodValveResidual<R> res;
  // The residual is filled from the lift, so the lift must be known before the clear-liquid height
  // is solved for.
  fill_valve_residual(t, d, lift, res);
  const R h = valve_clear_liquid(res, R(d.weir_height / 100.0), d.upper);
  out.clear = h;
  out.lift_in = lift.lift_in;
  out.open_pct = lift.open_pct;
  const R drho = kmax(R(0.05 * t.rhol), R(t.rhol - t.rhov));
  // The root term times 0.74 is the vapour velocity through the openings; the open area and the
  // vapour density turn it into kg/s. With h = 0.04, density difference 990, vapour density 10 and
  // lift.diameter 0.04, the velocity is 4.61 m/s. At 10 % open area on 2 m2 the weeping flow is
  // 9.22 kg/s, so x = 8 returns about 1.22.
  return 0.74 * sqrt(9.80665 * pow(h, 1.5) * drho / t.rhov / sqrt(lift.diameter)) * (lift.open_pct / 100.0) *
             d.active_area * t.rhov -
         x;
}

}  // namespace

template <class R>
R DGOBJ_BALDP(const R& x, const BallastDropRecord<R>& rec, TodDrops<R>& out) {
  if (rec.method == 1) {
    engine_ballast_drop(x, rec, out);
  } else {
    // This branch passes the flows and the deck undivided and reads neither the pass count nor the
    // tray engine's codes.
    TODBALDP(with_vapour(rec.traffic, x), rec.deck, out);
  }
  return out.total;
}

template <class R>
R DGOBJ_BALDCB(const R& x, const BallastBackupRecord<R>& rec, DropsAndBackup<R>& out) {
  const BallastDropRecord<R>& r = rec.drop;
  if (r.method == 1) {
    // The total drop of this trial feeds the backup call below, so it has to be computed first.
    engine_ballast_drop(x, r, out.drops);
    const double p = static_cast<double>(r.passes);
    // The weir length per pass also gives the area under the downcomer: 3 m on 2 passes with 0.05
    // m clearance is 1.5 x 0.05 = 0.075 m2. The froth density of the record is not used on this
    // path, and the crest and head under the downcomer are dropped.
    const R lw = r.deck.weir_length / p;
    R crest(0.0), hud(0.0);
    trays::BALDCB<R>(R(r.traffic.liq / p), r.traffic.rhov, r.traffic.rhol, R(lw * 1000.0),
                     R(r.deck.weir_height * 1000.0), R(rec.clearance * lw), out.drops.total, R(r.deck.upper * 1000.0),
                     out.backup.backup, crest, hud, out.backup.percent);
    return out.backup.percent;
  }
  // The same traffic copy serves the drop and the backup, so both belong to one trial vapour flow.
  const TodTraffic<R> t = with_vapour(r.traffic, x);
  TODBALDP(t, r.deck, out.drops);
  return clear_liquid_backup(t, r.deck, rec.clearance, rec.froth, out);
}

namespace {
// Flexitray chart selector of the sweep, and where its chart would report.
constexpr std::int64_t kFlexSelector = 7;
// The pressure-drop and backup objectives share this helper, so at equal records and x they see
// the same drop. A change of selector reaches both curves at once.
template <class R>
void flexitray_drop(const TodTraffic<R>& t, const TodValveDeck<R>& deck, TodDrops<R>& out, channel::ENGCTL& ctl) {
  const trays::ChartReport rep{0, 0, 0, ctl};
  TODFLXDP(kFlexSelector, t, deck, rep, out);
}
}  // namespace

template <class R>
R DGOBJ_FLXDP(const R& x, const ValveDeckRecord<R>& rec, TodDrops<R>& out, channel::ENGCTL& ctl) {
  flexitray_drop(with_vapour(rec.traffic, x), rec.deck, out, ctl);
  return out.total;
}

template <class R>
R DGOBJ_FLXDCB(const R& x, const ValveDeckBackupRecord<R>& rec, DropsAndBackup<R>& out, channel::ENGCTL& ctl) {
  const TodTraffic<R> t = with_vapour(rec.drop.traffic, x);
  flexitray_drop(t, rec.drop.deck, out.drops, ctl);
  // The wet and total drops just written to out are the input here, so the drop call cannot move
  // below this line.
  return clear_liquid_backup(t, rec.drop.deck, rec.clearance, rec.froth, out);
}

template <class R>
R DGOBJ_FLTDP(const R& x, const ValveDeckRecord<R>& rec, TodDrops<R>& out) {
  TODFLTDP(with_vapour(rec.traffic, x), rec.deck, out);
  return out.total;
}

template <class R>
R DGOBJ_FLTDCB(const R& x, const ValveDeckBackupRecord<R>& rec, DropsAndBackup<R>& out) {
  const TodTraffic<R> t = with_vapour(rec.drop.traffic, x);
  TODFLTDP(t, rec.drop.deck, out.drops);
  return clear_liquid_backup(t, rec.drop.deck, rec.clearance, rec.froth, out);
}

// The inverse flood fraction falls as the load rises, so f falls towards its target from above.
// For 80 percent allowed and system factor 0.9 the reference area is 0.9 / 80 = 0.01125; at 80
// percent of flood the inverse is 1.25 and f = 1.25 x 0.9 / 0.01125 = 100.
template <class R>
R DGOBJ_FLXCAP(const R& x, const FlexCapacityRecord<R>& rec, TodFlexCapacity<R>& out) {
  TodTraffic<R> t = rec.traffic;
  t.liq = x;
  t.vap = ray_vapour(x, rec.flow_parameter, t.rhov, t.rhol);
  TODFLXCAP(1, t, rec.in, out);
  return out.inverse * rec.in.system_factor / rec.reference_area;
}

template <class R>
R DGOBJ_FLTFL(const R& x, const FloatFloodRecord<R>& rec, const channel::ENGCTL& ctl) {
  TodFloatFloodIn<R> in;
  // The correlation works in feet, pounds and inches, except for the surface tension, which passes
  // through in mN/m. Mass flow over density gives m3/s, which becomes ft3/s; a vapour density of
  // 10 kg/m3 becomes 0.624 lb/ft3 and a spacing of 0.61 m about 24 in.
  in.vapour = ray_vapour(x, rec.flow_parameter, rec.rhov, rec.rhol) / rec.rhov * 35.314667;
  in.rhov = rec.rhov * 0.062428;
  in.rhol = rec.rhol * 0.062428;
  in.liquid = x / rec.rhol * 35.314667;
  in.sigma = rec.sigma;
  in.spacing_in = rec.spacing / 0.0254;
  in.system_factor = rec.system_factor;
  // The area comes back in square feet and is converted before the division: 10 ft2 is 0.929 m2.
  // At f = 1 the area needed at flood equals the reference area.
  return TODFLTFLD(in, ctl) * (0.3048 * 0.3048) / rec.reference_area;
}

template <class R>
R DGOBJ_DRYDP(const R& x, const GenericDropRecord<R>& rec, TodDrops<R>& out) {
  // The given dry drop must be in place before the call. Setting it on each trial also replaces
  // the dry drop that an earlier trial left in out.
  out.dry = rec.dry_given;
  TODDRYDP(with_vapour(rec.traffic, x), rec.deck, out);
  return out.total;
}

// The three weep objectives differ only in the tray type handed to the lift calculation: 3 for
// Ballast, 4 for Flexitray, 5 for float valves.
template <class R>
R DGOBJ_BALLIM(const R& x, const ValveDeckRecord<R>& rec, WeepPoint<R>& out) {
  return weep_point(3, x, rec, out);
}
template <class R>
R DGOBJ_FLXLIM(const R& x, const ValveDeckRecord<R>& rec, WeepPoint<R>& out) {
  return weep_point(4, x, rec, out);
}
template <class R>
R DGOBJ_FLTLIM(const R& x, const ValveDeckRecord<R>& rec, WeepPoint<R>& out) {
  return weep_point(5, x, rec, out);
}

// This list and the extern declarations in the header must name the same signatures, or a caller
// of a valve objective may fail to link.
#define KOLM_INSTANTIATE(R)                                                                                    \
  template R DGOBJ_BALDP<R>(const R&, const BallastDropRecord<R>&, TodDrops<R>&);                              \
  template R DGOBJ_BALDCB<R>(const R&, const BallastBackupRecord<R>&, DropsAndBackup<R>&);                     \
  template R DGOBJ_FLXDP<R>(const R&, const ValveDeckRecord<R>&, TodDrops<R>&, channel::ENGCTL&);              \
  template R DGOBJ_FLXDCB<R>(const R&, const ValveDeckBackupRecord<R>&, DropsAndBackup<R>&, channel::ENGCTL&); \
  template R DGOBJ_FLTDP<R>(const R&, const ValveDeckRecord<R>&, TodDrops<R>&);                                \
  template R DGOBJ_FLTDCB<R>(const R&, const ValveDeckBackupRecord<R>&, DropsAndBackup<R>&);                   \
  template R DGOBJ_FLXCAP<R>(const R&, const FlexCapacityRecord<R>&, TodFlexCapacity<R>&);                     \
  template R DGOBJ_FLTFL<R>(const R&, const FloatFloodRecord<R>&, const channel::ENGCTL&);                     \
  template R DGOBJ_DRYDP<R>(const R&, const GenericDropRecord<R>&, TodDrops<R>&);                              \
  template R DGOBJ_BALLIM<R>(const R&, const ValveDeckRecord<R>&, WeepPoint<R>&);                              \
  template R DGOBJ_FLXLIM<R>(const R&, const ValveDeckRecord<R>&, WeepPoint<R>&);                              \
  template R DGOBJ_FLTLIM<R>(const R&, const ValveDeckRecord<R>&, WeepPoint<R>&);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
