// Diagram objectives of sieve and bubble-cap trays: flood, capacity fit, pressure drop, backup.
#include "detailed_tray/diagram_objectives.h"

#include "trays/sieve_cap_flooding.h"
#include "trays/tray_correlations.h"
#include "trays/tray_method_records.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::kmax;
using numeric::sqrt;

namespace {

// The density difference floored at 5 % of the liquid density; one formed from a density without
// a value has none (the bound's second operand).
template <class R>
R density_difference(const R& rhol, const R& rhov) {
  // With liquid at 1000 and vapour at 980 kg/m3 the real difference is 20, so the floor of 50 is
  // returned. For a positive liquid density the result stays above zero, which the square roots
  // and the division in DGOBJ_JETFL need.
  return kmax(R(0.05 * rhol), R(rhol - rhov));
}

// The flood point of capacity factor c on area: its vapour flow, and f = the flow parameter of
// the point at liquid flow x.
template <class R>
R flood_flow_parameter(const R& x, const R& c, const R& area, const R& rhol, const R& rhov, FloodPoint<R>& out) {
  out.capacity_factor = c;
  // This inverts the definition c = velocity x sqrt(rhoV / drho). With c = 0.1 m/s, area 2 m2 and
  // densities 1000 and 10, the flow is 0.1 x 2 x 10 x sqrt(99) = 19.9 kg/s.
  out.vapour_flow = c * area * rhov * sqrt(density_difference(rhol, rhov) / rhov);
  // When f equals the ray's flow parameter, the limit's vapour flow is also the ray's vapour flow
  // at x, so the point lies on both. The capacity factor and the area must be nonzero, because
  // their product is divided by here.
  return x / out.vapour_flow * sqrt(rhov / rhol);
}

}  // namespace

// Only the liquid flow and the weir length are shared among the passes: 30 kg/s over 6 m of weir
// on 3 passes goes in as 10 kg/s over 2 m. The flood point is then formed with the whole x and the
// undivided record area. The status of the correlation is not passed on to the caller.
template <class R>
R DGOBJ_SDO72(const R& x, const Sdo72Record<R>& rec, FloodPoint<R>& out) {
  const double n = static_cast<double>(rec.passes);
  R c(0.0);
  std::int64_t status = 0;
  trays::CSBSDO72<R>(11, R(x / n), rec.rhol, rec.rhov, rec.weir_height, R(rec.weir_length / n), rec.diameter,
                     rec.flow_parameter, rec.factor, rec.spacing, c, status);
  return flood_flow_parameter(x, c, rec.area, rec.rhol, rec.rhov, out);
}

template <class R>
R DGOBJ_JETFL(const R& x, const JetFloodRecord<R>& rec, JetFloodResult<R>& out) {
  const R vapour = detail::ray_vapour(x, rec.flow_parameter, rec.rhov, rec.rhol);
  R caf(0.0), flood(0.0), ratio(0.0);
  trays::GLJETFL<R>(rec.method, vapour, x, rec.rhov, rec.rhol, R(1.0), rec.active_area, rec.column_area, rec.flow_path,
                    rec.spacing, caf, flood, ratio);
  // This is the capacity factor of the trial vapour flow, not of the flood point, so it describes
  // the limit only once x is the root. A vapour flow of 10 kg/s per pass, factor 2, reference area
  // 2 m2 and the same densities give 2 x 10 / 10 / 2 x sqrt(10 / 990) = 0.1005 m/s.
  out.capacity_factor = static_cast<double>(rec.factor) * vapour / rec.rhov / rec.reference_area *
                        sqrt(rec.rhov / density_difference(rec.rhol, rec.rhov));
  return flood;
}

// The fitted capacity factor depends on the record alone, not on x. The limit's vapour flow is
// therefore the same at each trial, and f rises in proportion to x.
template <class R>
R DGOBJ_CFIT(const R& x, const CapacityFitRecord<R>& rec, FloodPoint<R>& out) {
  R c(0.0);
  trays::CAPFIT<R>(rec.flow_parameter, rec.rhol, rec.rhov, rec.weir_height, rec.hole_area, rec.area, c);
  return flood_flow_parameter(x, c, rec.area, rec.rhol, rec.rhov, out);
}

template <class R>
R DGOBJ_KHFL(const R& x, const KisterHaasRecord<R>& rec, FloodPoint<R>& out) {
  // The record is const and shared by the trials, so the flows of x go into a copy; flows already
  // stored in the record's traffic are ignored.
  TodTraffic<R> t = rec.traffic;
  t.liq = x;
  t.vap = detail::ray_vapour(x, rec.flow_parameter, t.rhov, t.rhol);
  TodJetFlood<R> flood;
  TODKHJF(t, rec.deck, rec.net_area, rec.spacing, R(1.0), flood);
  // The flood capacity factor is turned back into a flow on the same net area that the correlation
  // was given; two different areas would shift the flood point.
  return flood_flow_parameter(x, flood.cflood, rec.net_area, t.rhol, t.rhov, out);
}

using detail::with_vapour;

namespace {
// Adapter from the Downcomer record to the shared builder, used by both the sieve and the cap
// backup.
template <class R>
TodBackupIn<R> backup_in(const Downcomer<R>& dc, const R& weir_height, const R& weir_length) {
  return detail::backup_in(dc.spacing, weir_height, weir_length, dc.clearance, dc.froth);
}
}  // namespace

template <class R>
R DGOBJ_SVDP(const R& x, const SieveDropRecord<R>& rec, TodDrops<R>& out) {
  TODSVDP(with_vapour(rec.traffic, x), rec.deck, out);
  return out.total;
}

template <class R>
R DGOBJ_SVDCB(const R& x, const SieveBackupRecord<R>& rec, DropsAndBackup<R>& out) {
  const TodTraffic<R> t = with_vapour(rec.drop.traffic, x);
  const TodSieveDeck<R>& deck = rec.drop.deck;
  // The drops must come first and from the same traffic, since the backup below takes them as
  // input.
  TODSVDP(t, deck, out.drops);
  TODSVDCB(t, backup_in(rec.downcomer, deck.weir_height, deck.weir_length), out.drops, out.backup);
  return out.backup.percent;
}

template <class R>
R DGOBJ_CAPDP(const R& x, const CapDropRecord<R>& rec, TodDrops<R>& out, const channel::ENGCTL& ctl) {
  TODCAPDP(rec.deck, with_vapour(rec.traffic, x), out, ctl);
  return out.total;
}

template <class R>
R DGOBJ_CAPDCB(const R& x, const CapBackupRecord<R>& rec, DropsAndBackup<R>& out, const channel::ENGCTL& ctl) {
  const TodTraffic<R> t = with_vapour(rec.drop.traffic, x);
  const TodCapDeck<R>& deck = rec.drop.deck;
  TODCAPDP(deck, t, out.drops, ctl);
  // Unlike the sieve backup, this one also takes the active area and the control record. It too
  // relies on the drops computed just before.
  TODCAPDCB(t, deck.active_area, backup_in(rec.downcomer, deck.weir_height, deck.weir_length), out.drops, out.backup,
            ctl);
  return out.backup.percent;
}

// The header declares these instantiations extern, so the bodies must be instantiated here for
// both real types. An objective added to one list and not the other can leave its callers without
// a definition at link time.
#define KOLM_INSTANTIATE(R)                                                           \
  template R DGOBJ_SDO72<R>(const R&, const Sdo72Record<R>&, FloodPoint<R>&);         \
  template R DGOBJ_JETFL<R>(const R&, const JetFloodRecord<R>&, JetFloodResult<R>&);  \
  template R DGOBJ_CFIT<R>(const R&, const CapacityFitRecord<R>&, FloodPoint<R>&);                             \
  template R DGOBJ_KHFL<R>(const R&, const KisterHaasRecord<R>&, FloodPoint<R>&);                              \
  template R DGOBJ_SVDP<R>(const R&, const SieveDropRecord<R>&, TodDrops<R>&);                                 \
  template R DGOBJ_SVDCB<R>(const R&, const SieveBackupRecord<R>&, DropsAndBackup<R>&);                        \
  template R DGOBJ_CAPDP<R>(const R&, const CapDropRecord<R>&, TodDrops<R>&, const channel::ENGCTL&);          \
  template R DGOBJ_CAPDCB<R>(const R&, const CapBackupRecord<R>&, DropsAndBackup<R>&, const channel::ENGCTL&);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
