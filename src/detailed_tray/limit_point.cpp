// Lower-limit point of the operating diagram and the bubble-cap entrainment fit.
#include "detailed_tray/limit_point.h"

#include <cmath>

#include "detailed_tray/diagram_objectives.h"
#include "numeric/no_value.h"
#include "numeric/zero_finders.h"
#include "trays/colwell.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::exp;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;

template <class R>
void TODFITCAP(const R& x, R& val, const R& z) {
  val = 61.3353 * pow(x, 1.7779) / pow(1.0 + (6.86339 - 5.88441 * x) * pow(z, 0.668702), R(6.70899 * exp(0.902093 * x))) *
        (1.0 - exp(-0.329541 * pow(z, 0.649952) - 0.00909071 * pow(x, -1.96204)));
}

template <class R>
Bracket<R> lower_limit_bracket(std::int64_t k, const R& vray, const R* found) {
  Bracket<R> b;
  if (k < 2) {
    b.lo = 1e-4;
    b.hi = 4.0 * vray;
    if (k < 1) b.hi = 25.0 * b.hi;
  } else if (k == 2) {
    b.lo = 0.5 * found[0];
    b.hi = 2.0 * found[0];
  } else {
    const R& a = found[k - 3];
    const R& c = found[k - 2];
    b.hi = 2.0 * (a + c);
    b.lo = 2.0 * (c - a);
    // A lower end at 0 would hand the search the trivial root of no vapour and no opening (one
    // without a value compares as the marker and stays without).
    if (numeric::compared(b.lo) <= 0.0) b.lo = 1e-6;
  }
  return b;
}

namespace {

// Whether the sieve tray's weep point is Colwell's own (option 1), not its velocity form.
bool colwell_weep_point(std::int64_t colwell) { return colwell == 1; }

// Sieve tray: Colwell's weep point at the liquid load of the tray.
template <class R>
R sieve_weep_point(const R& liquid, const LimitPointTray<R>& tray, std::int64_t colwell) {
  const R q = liquid / tray.rhol * 15850.22804 / (tray.weir_length / 0.0254);  // gpm per inch of weir
  if (colwell_weep_point(colwell)) {
    // (densities without a value give Colwell's weep point none, never the marker of its dense
    // vapour)
    if (std::isnan(numeric::value(tray.rhol))) return tray.rhol;
    if (std::isnan(numeric::value(tray.rhov))) return tray.rhov;
    R work[8], out[2];
    trays::COLWELL<R>(q, tray.net_area, tray.active_area, tray.weir_height, tray.spacing, tray.rhol, tray.rhov,
                      tray.hole_diameter, tray.hole_percent, work, out);
    return out[0];
  }
  const R rec[6] = {q, tray.rhov, tray.rhol, tray.active_area, R(tray.hole_percent * tray.active_area / 100.0),
                    tray.weir_height};
  R vapour(0.0);
  // (no root between the weir height / 100 and the tray spacing: no clear-liquid height)
  const R clear = numeric::root_or_no_value(
      [&rec, &vapour](const R& h) -> R {
        R res(0.0);
        trays::COLWRES2<R>(h, res, rec, vapour);
        return res;
      },
      R(tray.weir_height / 100.0), tray.spacing, 1e-9, R(0.0));
  // Without a clear-liquid height there is no vapour flow that belongs to it.
  return std::isnan(numeric::value(clear)) ? clear : vapour;
}

// Ballast, Flexitray or float-valve tray: the vapour flow at which the deck starts to weep,
// searched from the bracket of sweep position k.
template <class R>
R valve_weep_point(std::int64_t code, std::int64_t k, const R& liquid, const R& fp, const R* found,
                   const LimitPointTray<R>& tray) {
  // A deck without a number of valves (one formed from a missing valve density) has no weep point.
  if (tray.valves >= numeric::IMISS) return R(numeric::no_value_nan());
  ValveDeckRecord<R> rec;
  rec.traffic.liq = liquid;
  rec.traffic.rhov = tray.rhov;
  rec.traffic.rhol = tray.rhol;
  TodValveDeck<R>& d = rec.deck;
  d.tray_type = code;
  d.valve_code = tray.valve_code;
  d.nvalves = tray.valves;
  d.leg = tray.leg_height;
  d.deck = tray.deck_thickness;
  d.weir_height = tray.weir_height;
  d.weir_length = tray.weir_length;
  d.active_area = tray.active_area;
  d.net_area = tray.net_area;
  d.upper = tray.spacing;
  const Bracket<R> b = lower_limit_bracket(k, R(liquid / fp * sqrt(tray.rhov / tray.rhol)), found);
  const auto objective = code == 3 ? &DGOBJ_BALLIM<R> : (code == 4 ? &DGOBJ_FLXLIM<R> : &DGOBJ_FLTLIM<R>);
  return numeric::brentz_or_no_value(
      [&rec, objective](const R& x) -> R {
        WeepPoint<R> out;
        return objective(x, rec, out);
      },
      b.lo, b.hi, 1e-9, 0.0);
}

}  // namespace

bool lower_limit_has_value(std::int64_t code, std::int64_t colwell, double rhol, double rhov) {
  return code != 2 || !colwell_weep_point(colwell) || trays::colwell_vapour_has_value(rhol, rhov);
}

template <class R>
R TODLIMPT(std::int64_t code, std::int64_t k, const R& liquid, const R& fp, const R* found, const LimitPointTray<R>& tray,
           std::int64_t colwell, channel::ENGCTL& /*ctl: handed down, not read*/) {
  switch (code) {
    case 1:
      return R(0.0);
    case 2:
      return sieve_weep_point(liquid, tray, colwell);
    case 3:
    case 4:
    case 5:
      return valve_weep_point(code, k, liquid, fp, found, tray);
    default:
      return R(RMISS);
  }
}

#define KOLM_INSTANTIATE(R)                                                                                     \
  template void TODFITCAP<R>(const R&, R&, const R&);                                                           \
  template Bracket<R> lower_limit_bracket<R>(std::int64_t, const R&, const R*);                                 \
  template R TODLIMPT<R>(std::int64_t, std::int64_t, const R&, const R&, const R*, const LimitPointTray<R>&, \
                         std::int64_t, channel::ENGCTL&);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
