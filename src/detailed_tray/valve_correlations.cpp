// Detailed tray model: valve-tray and generic-deck correlations.
#include "detailed_tray/valve_correlations.h"

#include "detailed_tray/tod_terms.h"
#include "numeric/instantiate.h"
#include "numeric/zero_finders.h"
#include "trays/colwell.h"
#include "trays/float_valve_trays.h"
#include "trays/valve_shared.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::exp;
using numeric::kmin;
using numeric::log;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;

namespace {

// Serves the circle areas of equivalent diameters, the valve's circumference and the column
// cross-section of the Reynolds number.
constexpr double kPi = 3.141592653589793;

// Air-equivalent vapour load per valve (ft3/min per valve).
template <class R>
R valve_load(const R& vmass, const R& rhov, std::int64_t nvalves) {
  // Volume flow in ft3/min per valve, scaled by the square root of the vapour density in lb/ft3
  // over 0.0735. For example 2 kg/s at 1.2 kg/m3 through 100 valves is 35.3 ft3/min each, times
  // 1.0096, about 35.7.
  return vmass / rhov * 35.314667 * 60.0 / static_cast<double>(nvalves) * sqrt(0.062428 * rhov / 0.0735);
}

// Clear liquid over the valve opening and the wet and total drops, after the dry drop is in out.
template <class R>
void wet_and_total(std::int64_t lift_type, const TodTraffic<R>& t, const TodValveDeck<R>& deck, TodDrops<R>& out) {
  // The lift model follows the caller's lift_type; deck.tray_type is not read here.
  TodValveLift<R> lift;
  TODVLVLIFT(lift_type, deck.valve_code, deck.nvalves, t.vap, t.rhov, deck.active_area, R(deck.leg - deck.deck),
             lift);
  TodValveResidual<R> rec;
  fill_valve_residual(t, deck, lift, rec);
  // The search starts at a hundredth of the weir height, 0.5 mm for a 50 mm weir, and ends at
  // deck.upper. Without a root, h is not a number and carries into clear, wet and total, while the
  // dry drop stays usable.
  const R h = valve_clear_liquid(rec, R(deck.weir_height / 100.0), deck.upper, &out.without_root);
  out.clear = h * 1000.0;
  out.wet = h * deck.wet_mult * 1000.0;
  // Needs out.dry already in millimetres with its multiplier applied. The wet multiplier enters
  // here but not in out.clear.
  out.total = out.dry + out.wet;
}

}  // namespace

// The lift depends on the load, then the first matching geometry supplies diameter and open area,
// so the order of the tests matters. Diameters come from the full lift alone, or are constant,
// while open areas follow the effective lift except for the fixed opening.
template <class R>
void TODVLVLIFT(std::int64_t tray_type, std::int64_t code, std::int64_t nvalves, const R& vmass, const R& rhov,
                const R& area, const R& full_lift, TodValveLift<R>& out) {
  const double n = static_cast<double>(nvalves);
  const R v = valve_load(vmass, rhov, nvalves);
  // Below 21.5 the valve is partly open: half that load gives 0.5^0.7, about 0.62 of the full
  // lift. Both branches give the full lift at 21.5, so the lift has no step there, though its
  // slope does.
  if (v < 21.5) {
    out.lift_in = full_lift / 0.0254 * pow(v / 21.5, 0.7);
  } else {
    out.lift_in = full_lift / 0.0254;
  }
  const R le = out.lift_in * 0.0254;
  // Neither result depends on the lift here, although lift_in is still reported. 100 valves on 1
  // m2 give 7.26 percent open.
  if (tray_type == 4 && code != 1 && code != 14) {
    // Fixed opening of 1.125 in2 per valve.
    out.diameter = 0.030399482000000002;
    out.open_pct = n * 0.0007258049999999999 / area * 100.0;
    return;
  }
  if (tray_type == 5 && code != 1) {
    // Circle with the area of two openings, each full lift high and 0.061 m wide: a 0.01 m lift
    // gives 0.0394 m.
    out.diameter = sqrt(full_lift * 2.0 * 0.061 * 4.0 / kPi);
    out.open_pct = 2.0 * le * 0.061 * n / area * 100.0;
    return;
  }
  // The factor reduces the open area and, dividing under the root below, enlarges the equivalent
  // diameter by 1/sqrt(0.8), about 1.12.
  const double b = (tray_type == 3 || tray_type == 4) ? 0.8 : 1.0;
  const R f = full_lift / 0.0254;
  // A full lift of 1/16 in or less would make a zero or negative below, where it is a divisor and
  // a logarithm's argument. Float valves of code 1 also end here, with 0.125 m as the width.
  if (f - 0.0625 <= 0.0 || tray_type == 5) {
    out.diameter = sqrt(full_lift * 2.0 * 0.125 * 4.0 / kPi);
    out.open_pct = 2.0 * le * 0.125 * n / area * 100.0;
    return;
  }
  const R a = f - 0.0625;
  // Cylindrical curtain around a 0.047625 m valve, as high as the effective lift. With lift 0.008
  // m, b 0.8 and 100 valves on 1 m2 it is 9.58 percent.
  out.open_pct = kPi * 0.047625 * le * b * n / area * 100.0;
  const R l = 0.875 + f;
  const R m = f + 14.970674458754354 - 14.9744574192189;
  const R h = log(0.875 * a / 0.9375 / f);
  const double s = 0.8125 - 0.9375 / std::sqrt(2.0);
  const R fl = f / l;
  // Sum of two terms in inches, both fixed by the full lift. For f = 0.3125 k is about 1.49, and
  // with b = 0.8 the diameter below becomes 0.0289 m.
  const R k = (s / 0.87890625) / sqrt(s * s + (0.5 * f) * (0.5 * f)) +
              (1.0 - 2.0 * (-0.07410797215372185) - fl * fl * (l * (1.0 / f - 1.0 / a + 2.0 * l / (3.0 * (m * m))) + h)) *
                  0.125 / (f * f);
  out.diameter = 2.0 * sqrt(0.38744672607516467 / k / b) * 0.0254;
}

template <class R>
void fill_valve_residual(const TodTraffic<R>& t, const TodValveDeck<R>& deck, const TodValveLift<R>& lift,
                         TodValveResidual<R>& rec) {
  using Rec = TodValveResidual<R>;
  // Flow in gal/min over the weir length in inches: 10 kg/s at 1000 kg/m3 over a 1 m weir is 158.5
  // / 39.37, about 4.03.
  rec.cells[Rec::kLiquidLoad] = t.liq / t.rhol * 15850.22804 / (deck.weir_length / 0.0254);
  rec.cells[Rec::kNetArea] = deck.net_area;
  rec.cells[Rec::kActiveArea] = deck.active_area;
  rec.cells[Rec::kWeirHeight] = deck.weir_height;
  rec.cells[Rec::kRhoL] = t.rhol;
  rec.cells[Rec::kRhoV] = t.rhov;
  rec.cells[Rec::kOpenPct] = lift.open_pct;
  rec.cells[Rec::kOrifice] = lift.diameter;
}

template <class R>
R valve_clear_liquid(const TodValveResidual<R>& rec, const R& lower, const R& upper, bool* without_root) {
  const R* cells = rec.cells;
  // The adapter turns the output argument of COLWRES into a return value and drops phi. It holds a
  // bare pointer into rec, which must therefore stay alive and unchanged during the search.
  return numeric::root_or_no_value(
      [cells](const R& x) -> R {
        R res(0.0), phi(0.0);
        trays::COLWRES(x, res, cells, phi);
        return res;
      },
      lower, upper, 1e-6, 0.0, without_root);
}

template <class R>
void TODBALDP(const TodTraffic<R>& t, const TodValveDeck<R>& deck, TodDrops<R>& out) {
  // This mapping is for the dry drop only; the lift model still receives deck.valve_code, which
  // has no effect for tray type 3.
  const std::int64_t code = deck.valve_code == 2 ? 14 : 1;
  R dry;
  trays::VLVDRYDP(code, t.vap, t.rhov, t.rhol, deck.metal_density, deck.thickness, deck.leg, deck.deck,
                  deck.nvalves, dry);
  out.dry = dry * deck.dry_mult;
  wet_and_total(3, t, deck, out);
}

template <class R>
void TODFLXDP(std::int64_t selector, const TodTraffic<R>& t, const TodValveDeck<R>& deck,
              const trays::ChartReport& rep, TodDrops<R>& out) {
  const std::int64_t vtype = deck.valve_code;
  R dry;
  if (selector == 6 || vtype == 4) {
    R chart;
    trays::FLXCH9(valve_load(t.vap, t.rhov, deck.nvalves), vtype, chart, rep);
    // Inches of water become millimetres of the tray liquid: a reading of 2 at 800 kg/m3 gives
    // 63.4 mm. The other branch's result is used without this conversion.
    dry = chart * 998.2 / t.rhol * 25.4;
  } else {
    trays::VLVDRYDP(vtype, t.vap, t.rhov, t.rhol, deck.metal_density, deck.thickness, deck.leg, deck.deck,
                    deck.nvalves, dry);
  }
  out.dry = dry * deck.dry_mult;
  wet_and_total(4, t, deck, out);
}

template <class R>
void TODFLTDP(const TodTraffic<R>& t, const TodValveDeck<R>& deck, TodDrops<R>& out) {
  double ratio;
  if (deck.valve_code == 1) {
    // The widths here and in the next branch must match those TODVLVLIFT uses for tray type 5, or
    // dry and wet drops would describe different openings.
    ratio = 0.125;
  } else if (deck.valve_code == 2) {
    ratio = 0.061;
  } else {
    // No orifice ratio for this valve: no pressure drop.
    out.dry = RMISS;
    // Only the three drops are set on this path; clear and without_root keep what the caller had
    // in them.
    out.wet = RMISS;
    out.total = RMISS;
    return;
  }
  const R lift = deck.leg - deck.deck;
  // Velocity in ft/s through the fully lifted openings, times a density factor. 1 m3/s at 1.2
  // kg/m3 through 100 valves with 0.01 m lift and ratio 0.125 gives about 13.0.
  const R v = t.vap / t.rhov * 35.314667 /
              (static_cast<double>(deck.nvalves) * 2.0 * lift * ratio / 0.3048 / 0.3048) *
              sqrt(13.1 * 0.062428 * t.rhov);
  // Valve weight term, independent of flow, so the dry drop does not vanish at low load. The
  // velocity term added from v = 2 is negligible at first and nears a square law: about 0.043 at v
  // = 30 and 4.9 at v = 100.
  R dry = 0.5 * deck.metal_density * deck.thickness / 15.698;
  // (a load without value compares as the marker: the open valve's term, formed from it)
  if (numeric::compared(v) >= 2.0) dry = dry + 0.00051135 * pow(v, 2.0 - 108590.0 * pow(v, -3.5148));
  out.dry = dry * 998.2 / t.rhol * 25.4 * deck.dry_mult;
  wet_and_total(5, t, deck, out);
}

template <class R>
R TODFLTFLD(const TodFloatFloodIn<R>& in, const channel::ENGCTL& ctl) {
  R fp, fs;
  trays::FLTPWF(in.sigma, in.rhov, in.rhol, fp);
  trays::FLTSPCF(in.sigma, in.rhov, fs, in.spacing_in, ctl);
  // A system factor below 1 raises the area: 0.8 asks for 1.25 times as much.
  return (in.vapour + in.liquid) / fs / fp / in.system_factor;
}

template <class R>
void TODFLXCAP(std::int64_t vtype, const TodTraffic<R>& t, const TodFlexCapacityIn<R>& in, TodFlexCapacity<R>& out) {
  out.gpm = t.liq / t.rhol * 264.18 * 60.0;
  out.load = out.gpm / (in.weir_length_mm / 304.8);
  const R& q = out.load;
  const R drho = tod_density_difference(t);
  // Vapour flow in ft3/s per ft2 of active area, weighted by the density ratio.
  const R h = t.vap / t.rhov * 35.3147 * sqrt(t.rhov / drho) / (in.active_area * 10.7639);
  R m;
  if (vtype == 6) {
    // Equals (h + 0.0021 q) over the spacing term and the system factor; chart_factor is not used.
    // A 609.6 mm spacing is 24 in and makes the spacing term 0.5515.
    m = q / ((0.01425 * in.spacing_mm / 25.4 + 0.2095) / (h / q + 0.0021)) / in.system_factor;
  } else if (h / q <= 0.0102) {
    // Liquid counts only up to h/q = 0.0102. The two forms do not quite meet there: before the
    // common factors, 0.02260 q here against 0.02217 q in the next branch.
    m = (0.001327 * q + h) / (in.system_factor * in.chart_factor * 0.51);
  } else {
    m = h / (in.system_factor * in.chart_factor * 0.46);
  }
  out.percent = 100.0 * m;
  // A flood fraction of 0.8 gives 80 percent and an inverse of 1.25.
  out.inverse = 1.0 / m;
}

template <class R>
void TODDRYDP(const TodTraffic<R>& t, const TodGenericDeck<R>& deck, TodDrops<R>& out) {
  if (deck.sub_code == 0) {
    // Vapour velocity through the holes. At 10 m/s, 1.2 kg/m3, 10 percent open area and a deck
    // half as thick as the hole diameter, c0 is 0.734 and the drop in a 1000 kg/m3 liquid 11.3 mm.
    const R uh = t.vap / t.rhov / deck.open_area;
    const R c0 = 0.74 * deck.open_area / deck.active_area + exp(0.29 * deck.deck / deck.hole_diameter - 0.56);
    // Holes of no diameter, or a deck thickness missing, leave the orifice coefficient unbounded
    // and the dry drop 0, without derivative.
    out.dry = numeric::ratio(0.5 * (uh * uh) * t.rhov / 9.80665, c0 * c0) / t.rhol * deck.dry_mult * 1000.0;
  } else if (deck.sub_code == 1 || deck.sub_code == 2) {
    R dry;
    trays::VLVDRYDP(deck.sub_code == 1 ? 1 : 13, t.vap, t.rhov, t.rhol, deck.metal_density, deck.thickness,
                    deck.leg, deck.deck, deck.nvalves, dry);
    out.dry = dry * deck.dry_mult;
  }
  // Wet term W = a Re^b, with a in use only strictly between 0 and the missing marker, and b taken
  // as 0 outside that range (W = a).
  const bool coef_in_use = deck.coef_a > 0.0 && deck.coef_a < RMISS;
  const bool exp_in_use = deck.exp_b > 0.0 && deck.exp_b < RMISS;
  if (!coef_in_use) {
    out.wet = deck.clear_liquid * 1000.0;  // W = 0
  } else if (!exp_in_use) {
    // The cap applies to a alone, as the power of Re is 1: a = 0.5 gives 1.5 times the clear
    // liquid.
    out.wet = (kmin(100.0, deck.coef_a) + 1.0) * deck.clear_liquid * 1000.0;
  } else if (t.visc >= RMISS) {
    // The Reynolds number needs the liquid viscosity.
    out.wet = RMISS;
    // The early return keeps the sum below from mixing the marker with a real dry drop, which
    // stays in out.dry.
    out.total = RMISS;
    return;
  } else {
    const R& d = deck.re_diameter;
    // The density cancels, leaving 4 liq / (pi d visc). An a Re^b of 150 is cut to 100, so the wet
    // drop is at most 101 times the clear liquid.
    const R re = t.rhol * (t.liq / t.rhol) / (kPi * (d * d) / 4.0) * d / t.visc;
    out.wet = (kmin(100.0, deck.coef_a * pow(re, deck.exp_b)) + 1.0) * deck.clear_liquid * 1000.0;
  }
  out.total = out.dry + out.wet;
}

template <class R>
R VLVDPTERM(double a, double b, double c, double p, const R& x, R& out) {
  // m is both the inner power of the exponent and an input of the slope, so value and slope share
  // the same parts. At x = 1, m and x2 are 1 and the value is a + b.
  const R m = pow(x, p);
  const R x2 = x * x;
  out = trays::valve_load_term_slope(a, b, c, p, x, m, x2);
  return a * pow(x, c * m) + b * x2;
}

template <class R>
void DRYHEADV(const R* x, const R& p, const R* y, R* out, std::int64_t n) {
  // Inputs of an element are read before its result is written, so out may be the x or y array. p
  // is read again on each pass and must not lie inside out. For x = 10, y = 1, p = 1 the head is
  // 0.708.
  for (std::int64_t i = 0; i < n; ++i) {
    const R r = x[i] * sqrt(13.1 * p) / y[i];
    out[i] = 0.00054074 * (r * r);
  }
}

template <class R>
R FLTPWR(const R& x, const R& y, R& out) {
  // Equal x and y give 1.2235; doubling x multiplies the term by about 1.31.
  out = 1.2235 * pow(x / y, 0.38513);
  return out;
}

#define KOLM_VALVE_CORRELATIONS(R)                                                                                  \
  template void TODVLVLIFT<R>(std::int64_t, std::int64_t, std::int64_t, const R&, const R&, const R&, const R&,    \
                              TodValveLift<R>&);                                                                   \
  template void fill_valve_residual<R>(const TodTraffic<R>&, const TodValveDeck<R>&, const TodValveLift<R>&,       \
                                       TodValveResidual<R>&);                                                     \
  template R valve_clear_liquid<R>(const TodValveResidual<R>&, const R&, const R&, bool*);                        \
  template void TODBALDP<R>(const TodTraffic<R>&, const TodValveDeck<R>&, TodDrops<R>&);                          \
  template void TODFLXDP<R>(std::int64_t, const TodTraffic<R>&, const TodValveDeck<R>&, const trays::ChartReport&, \
                            TodDrops<R>&);                                                                         \
  template void TODFLTDP<R>(const TodTraffic<R>&, const TodValveDeck<R>&, TodDrops<R>&);                          \
  template R TODFLTFLD<R>(const TodFloatFloodIn<R>&, const channel::ENGCTL&);                                      \
  template void TODFLXCAP<R>(std::int64_t, const TodTraffic<R>&, const TodFlexCapacityIn<R>&, TodFlexCapacity<R>&); \
  template void TODDRYDP<R>(const TodTraffic<R>&, const TodGenericDeck<R>&, TodDrops<R>&);                          \
  template R VLVDPTERM<R>(double, double, double, double, const R&, R&);                                           \
  template void DRYHEADV<R>(const R*, const R&, const R*, R*, std::int64_t);                                       \
  template R FLTPWR<R>(const R&, const R&, R&);
// The template bodies are visible only in this source file, so callers link against these
// instantiations. A new routine declared in the header needs its own line in the macro to be
// available for each real type.
KOLM_VALVE_CORRELATIONS(double)
KOLM_VALVE_CORRELATIONS(Dual)
KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(KOLM_VALVE_CORRELATIONS)
#undef KOLM_VALVE_CORRELATIONS

}  // namespace kolm::detailed_tray
