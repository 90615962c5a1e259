// Default layout of one detailed-model tray (TODDEFLT) with its capacity-sizing dispatcher
// (TODCAPDSP) and the valve-tray diameter sizing it falls back on (VLVDIASZJ).
#include <cmath>
#include <cstdint>
#include <limits>

#include "detailed_tray/layout_iterations.h"
#include "detailed_tray/tod_tray_work.h"
#include "detailed_tray/tray_layout_records.h"
#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "trays/circle_geometry.h"
#include "trays/kister_haas.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_method_records.h"
#include "trays/valve_shared.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::at_or_above_marker;
using numeric::IMISS;
using numeric::RMISS;
using layout::bounded;
using numeric::compared;
using layout::count_or_none;
using layout::kPi;

namespace {

// ---- capacity sizing dispatch ---------------------------------------------------------------

// The loads of one capacity sizing, scaled by the load multiplier.
struct CapacityLoads {
  double lm, vm, ql, qv, fp, qr;
};

void size_sieve_cap(TodCapacitySizing& s, const CapacityLoads& l, channel::ENGCTL& ctl) {
  trays::SieveCapSizingInput<double> in;
  in.liq = l.lm;
  in.ql = l.ql;
  in.qv = l.qv;
  in.rhol = s.rhol;
  in.rhov = s.rhov;
  in.sigma = s.sigma;
  in.fp = l.fp;
  in.qr = l.qr;
  in.sysf = s.sf;
  in.fracfl = s.ff;
  in.tspace = s.tspace;
  in.npass = s.npass;
  in.dcfrac = s.dcmin;
  in.ahaa = s.hole_frac;
  trays::SieveCapSizing<double> r;
  r.dc_vel = s.vdc;
  trays::SIEVECAPSZ(s.method, in, s.hweir, r, ctl);
  s.weirl = r.weir_len;
  s.vdc = r.dc_vel;
  s.adc = r.adc;
  s.aact = r.aa;
  s.diam = r.diam;
}

void size_kister_haas(TodCapacitySizing& s, const CapacityLoads& l, channel::ENGCTL& ctl) {
  std::int64_t range_status = 0;  // a working cell whose content is dropped
  trays::KHSIZE<double>(l.lm, l.vm, l.ql, l.qv, s.rhol, s.rhov, s.sigma, 0.001, s.sf, s.ff, s.tspace, s.npass,
                        s.dcmin, s.weirl, s.hole_frac, s.adc, s.aact, s.diam, 0, 0, range_status, s.status, ctl);
}

// The valve sizing record of BALSZ, GLSZ, FLXSZ and FLTSZ: no pressure drop, no valve data.
trays::ValveSizing<double> valve_sizing(const TodCapacitySizing& s, const CapacityLoads& l, const channel::ENGCTL& ctl) {
  trays::ValveSizing<double> in;
  in.method = s.method;
  in.lmass = l.lm;
  in.vmass = l.vm;
  in.qliq = l.ql;
  in.qvap = l.qv;
  in.rhol = s.rhol;
  in.rhov = s.rhov;
  in.sigma = s.sigma;
  in.foam = s.sf;
  in.ff = s.ff;
  in.tspace = s.tspace;
  in.npass = s.npass;
  in.dcmin = s.dcmin;
  in.dpflag = 0;
  in.clearance = s.clearance;
  in.hweir = s.hweir;
  in.valve_type = IMISS;
  in.material = IMISS;
  in.valve_thick = RMISS;
  in.deck_thick = RMISS;
  in.dpdiv = 1.0;
  in.dmin = 0.01;
  in.level = ctl.OBJLEVEL;
  in.section = 0;
  in.stage = 0;
  return in;
}

template <void (*Sizer)(const trays::ValveSizing<double>&, trays::TraySizing<double>&, channel::ENGCTL&)>
void size_valve(TodCapacitySizing& s, const CapacityLoads& l, channel::ENGCTL& ctl) {
  trays::TraySizing<double> out;
  out.dia.vdc = s.vdc;
  Sizer(valve_sizing(s, l, ctl), out, ctl);
  s.weirl = out.dia.weirl;
  s.vdc = out.dia.vdc;
  s.adc = out.dia.adc;
  s.aact = out.dia.aact;
  s.diam = out.dia.diam;
  s.status = out.status;
}

void size_nothing(TodCapacitySizing&, const CapacityLoads&, channel::ENGCTL&) {}

// Flooding-method sets of the dispatch.
bool csb_methods(std::int64_t m) { return m <= 3 || m == 10 || m == 11; }
bool user_method(std::int64_t m) { return m == 5; }
bool kister_haas_method(std::int64_t m) { return m == 9; }
bool any_method(std::int64_t) { return true; }

constexpr std::int64_t kAnyOtherTray = 0;

struct CapacityRoute {
  std::int64_t tray_type;  // kAnyOtherTray: every code no earlier row names
  bool (*methods)(std::int64_t);
  void (*routine)(TodCapacitySizing&, const CapacityLoads&, channel::ENGCTL&);
  const char* name;
};

// The sizing routine by tray type and flooding method; the first row that matches applies.
constexpr CapacityRoute kCapacityRoutes[] = {
    {2, csb_methods, size_sieve_cap, "SIEVECAPSZ"},
    {2, user_method, size_nothing, "none"},
    {2, kister_haas_method, size_kister_haas, "KHSIZE"},
    {2, any_method, size_valve<trays::GLSZ<double>>, "GLSZ"},
    {3, any_method, size_valve<trays::BALSZ<double>>, "BALSZ"},
    {4, any_method, size_valve<trays::FLXSZ<double>>, "FLXSZ"},
    {5, any_method, size_valve<trays::FLTSZ<double>>, "FLTSZ"},
    {kAnyOtherTray, csb_methods, size_sieve_cap, "SIEVECAPSZ"},
    {kAnyOtherTray, user_method, size_nothing, "none"},
    {kAnyOtherTray, any_method, size_valve<trays::GLSZ<double>>, "GLSZ"},
};

const CapacityRoute& capacity_route(std::int64_t tray_type, std::int64_t method) {
  const bool named = tray_type >= 2 && tray_type <= 5;
  for (const CapacityRoute& r : kCapacityRoutes)
    if ((r.tray_type == tray_type || (!named && r.tray_type == kAnyOtherTray)) && r.methods(method)) return r;
  return kCapacityRoutes[std::size(kCapacityRoutes) - 1];
}

// Gauge thicknesses of the valve thickness codes 1 to 6, m.
constexpr double kValveGauge[6] = {0.0009398, 0.00127, 0.001524, 0.0018796, 0.0026416, 0.0034036};
// Default cap densities of the cap size codes 1 to 3, per m2 of active area.
constexpr double kCapDensity[3] = {50.0, 28.0, 12.0};

template <class R>
R given_or(const R& x, double fallback) {
  return at_or_above_marker(x) ? R(fallback) : x;
}
inline std::int64_t given_or(std::int64_t x, std::int64_t fallback) { return numeric::missing(x) ? fallback : x; }

// The downcomer widths of a layout and the off-centre downcomer's position.
template <class R>
struct DowncomerWidths {
  R side, centre, offc, position;
};

// The side downcomer holds the area per pass adc in a segment; the centre and off-centre
// downcomers of 3 and 4 passes take equal areas (placement 0) or equal flow paths (placement 1);
// every width then bounded by the diameter.
template <class R>
DowncomerWidths<R> downcomer_widths(const R& diam, const R& adc, std::int64_t npass, std::int64_t placement) {
  using numeric::cos;
  using numeric::kmax;
  using numeric::kmin;
  // A diameter or area per pass without value (formed from a section entry's traffic it lacks)
  // leaves every width of a downcomer present, and the off-centre position, without value.
  if (std::isnan(numeric::value(diam)) || std::isnan(numeric::value(adc))) [[unlikely]] {
    const R none = diam + adc;
    const R zero = 0.0;
    const bool placed = npass >= 3 && (placement == 0 || placement == 1);
    return {none, npass == 2 || npass == 4 ? none : zero, npass >= 3 ? none : zero, placed ? none : zero};
  }
  // Side downcomer: half-angle of the segment that holds the area per pass.
  const R c = 4.0 * adc / (diam * diam);
  const R x = layout::segment_angle<R>(R(c), 0.75, 0.375 * kPi, 1e-8);
  R side = diam / 2.0 * (1.0 - cos(x));

  // Centre and off-centre downcomers.
  R centre = 0.0, offc = 0.0, position = 0.0;
  R geom[3] = {diam, side, R(0.0)};
  R rec[6];
  // The width of the segment that holds the area per pass, with its chord record at the root; none
  // where the area or the bracket has no value.
  const auto width_for = [&](std::int64_t code) -> R {
    const R upper = 1.25 * side;
    if (std::isnan(numeric::value(upper)) || std::isnan(numeric::value(adc))) {
      for (int k = 0; k < 6; ++k) rec[k] = upper + adc;
      return upper + adc;
    }
    return trays::dc_width_search(code, geom, adc, upper, rec);
  };
  const R sx = layout::segment_angle_area(x);
  if (npass == 2 || (npass == 4 && (placement == 0 || placement == 1))) centre = width_for(2);
  if (npass == 3 && placement == 0) {
    const R y = layout::segment_angle<R>(R(sx + kPi / 3.0), 1.25, 1.4, 1e-8);
    const R sy = layout::segment_angle_area(y);
    const R z = layout::segment_angle<R>(R(sy - 2.0 * sx), 1.0, 1.25, 1e-8);
    offc = diam / 2.0 * (cos(z) - cos(y));
    position = diam / 2.0 * (cos(y) + cos(z)) / 2.0;
  } else if (npass == 4 && placement == 0) {
    const R phi = numeric::acos(centre / diam);
    const R sphi = layout::segment_angle_area(phi);
    const R u = layout::segment_angle<R>(R(sphi - kPi / 4.0 + 2.0 * sx), 1.0, 1.0, 1e-8);
    const R su = layout::segment_angle_area(u);
    const R v = layout::segment_angle<R>(R(su - 2.0 * sx), 0.75, 0.75, 1e-8);
    offc = diam / 2.0 * (cos(v) - cos(u));
    position = diam / 2.0 * (cos(u) + cos(v)) / 2.0;
  } else if ((npass == 3 || npass == 4) && placement == 1) {
    geom[2] = centre;
    offc = width_for(npass);
    position = rec[3];
  }

  // Bounds of the widths.
  const R lo = 0.025 * diam + 0.0001;
  const double side_top[4] = {0.3, 0.2, 0.15, 0.125};
  side = bounded(side, lo, R(side_top[npass - 1] * diam - 0.0001));
  if (npass == 2) centre = bounded(centre, lo, R(0.4 * diam - 0.0001));
  if (npass == 3) offc = bounded(offc, lo, R(0.4 * diam - 0.0001));
  if (npass == 4) {
    centre = bounded(centre, lo, R(0.25 * diam - 0.0001));
    offc = bounded(offc, lo, R(0.25 * diam - 0.0001));
  }
  return {side, centre, offc, position};
}

}  // namespace

void TODCAPDSP(TodCapacitySizing& s, channel::ENGCTL& ctl) {
  CapacityLoads l;
  l.lm = s.lmass * s.load;
  l.vm = s.vmass * s.load;
  l.ql = s.qliq * s.load;
  l.qv = s.qvap * s.load;
  l.fp = l.lm / l.vm * numeric::sqrt(s.rhov / s.rhol);
  l.qr = s.qvap * s.load * numeric::sqrt(s.rhov / numeric::kmax(0.05 * s.rhol, s.rhol - s.rhov));
  s.status = 0;
  capacity_route(s.tray_type, s.method).routine(s, l, ctl);
}

void VLVDIASZJ(const double& lmass, const double& vmass, const double& qliq, const double& qvap, const double& rhol,
               const double& rhov, const double& sf, const double& ff, const double& tspace, std::int64_t npass,
               double dcmin, trays::ValveDiameter<double>& out, std::int64_t& status) {
  trays::VLVDIASZ<double>(lmass, vmass, qliq, qvap, rhol, rhov, sf, ff, tspace, npass, dcmin, out, status);
}

template <class R>
void TODDEFLT(const R& lmass, double vmass, const R& rhol, const R& rhov, const TODDEFIN_I& ii, const TODDEFIN_R<R>& ir,
              TODDEFOUT_I& oi, TODDEFOUT_R<R>& orr, channel::ENGCTL& ctl, const LayoutSizers& sizers) {
  using numeric::cos;
  using numeric::kmax;
  using numeric::kmin;
  using numeric::sin;
  using numeric::sqrt;
  using numeric::value;
  mark_missing(oi);
  mark_missing(orr);

  // Flows.
  const R odf = given_or(ir.OverDesignFactor, 1.0);
  const R lk = lmass * odf;
  const double vk = vmass * value(odf);
  const R ql = lk / rhol;
  const double qv = vk / value(rhov);

  // Codes.
  const std::int64_t tray = given_or(ii.TrayType, 2);
  const bool passes_given = !numeric::missing(ii.NumberOfPasses);
  std::int64_t npass = passes_given ? ii.NumberOfPasses : 1;
  if (passes_given && (npass < 1 || npass > 4)) return;  // no layout of that many passes
  std::int64_t method = given_or(ii.FloodingMethod, 8);
  if (tray == 4) method = 7;
  std::int64_t dcv_method = ii.DowncomerVelocityMethod;
  if (dcv_method > 3 || dcv_method < -3) dcv_method = 1;
  if (tray == 3) dcv_method = 1;
  if (tray == 4) dcv_method = 2;
  if (tray == 5) dcv_method = 3;
  const std::int64_t placement = given_or(ii.OffCenterPlacement, 1);
  const std::int64_t flexi_valve = given_or(ii.FlexitrayValveType, 13);
  const std::int64_t cap_code = given_or(ii.BubbleCapSizeCode, 1);
  // The density table has rows for the cap size codes 1 to 3 only; another code reads row 1.
  const double cap_density = kCapDensity[(cap_code >= 1 && cap_code <= 3 ? cap_code : 1) - 1];

  // Lengths and factors.
  const R ts = given_or(ir.TraySpacing, 0.6096);
  R hw = at_or_above_marker(ir.WeirHeight) ? R(ts / 12.0) : ir.WeirHeight;
  const R hole_d = given_or(ir.HoleDiameter, 0.0127);
  R hole_pct = (at_or_above_marker(ir.HoleAreaPercent) && ii.CountMode != 1) ? R(10.0) : ir.HoleAreaPercent;
  const R deck = given_or(ir.DeckThickness, 0.0034036);
  const R frac = numeric::positive_given(ir.FloodPercent) ? R(ir.FloodPercent / 100.0) : R(0.8);
  const R fmin = given_or(ir.MinDowncomerAreaFraction, 0.1);
  const R sf = given_or(ir.SystemFactor, 1.0);
  R clearance = ir.Clearance;
  if (at_or_above_marker(clearance)) clearance = compared(hw) >= 0.0254 ? R(hw - 0.0127) : R(0.75 * hw);
  const R max_load =
      at_or_above_marker(ir.MaxWeirLoad) ? R(kmin(0.037258, 0.0870115 * numeric::pow(ts, 1.98327))) : ir.MaxWeirLoad;
  const R min_load =
      at_or_above_marker(ir.MinWeirLoad) ? R(ii.LowWeirLoadFlag == 1 ? 0.00012419404 : 0.0012419404) : ir.MinWeirLoad;
  // (a surface tension without value compares as the marker: the default)
  const double sigma_in = numeric::compared(ir.SurfaceTension);
  const double sigma = (sigma_in >= RMISS || sigma_in <= 0.0) ? 0.02 : sigma_in;
  const double min_area_in = value(ir.MinDowncomerArea);
  const R min_dc_area = (min_area_in > 0.0 && min_area_in <= 100.0) ? ir.MinDowncomerArea : R(0.0);

  // Valve thickness: from the code and, on Flexitray trays, the valve type.
  std::int64_t thick_code = given_or(ii.ValveThicknessCode, 4);
  bool thickness_fixed = false;
  R valve_thick = 0.0;
  if (tray == 4) {
    switch (flexi_valve) {
      case 3: thick_code = 5; valve_thick = 0.002286; thickness_fixed = true; break;
      case 5: thick_code = 4; break;
      case 4: case 6: thick_code = 3; break;
      case 7: case 8: thick_code = 2; break;
      case 12: valve_thick = deck; thickness_fixed = true; break;
      default: break;
    }
  }
  if (thick_code < 1 || thick_code > 6) thick_code = 4;
  if (!thickness_fixed) valve_thick = kValveGauge[thick_code - 1];

  // Design downcomer velocity, gpm/ft2 at the design fraction of flood.
  const std::int64_t dcv_rec[2] = {tray, dcv_method};
  const R dcv_in[4] = {rhol, rhov, sf, ts};
  R dcv_out[2] = {0.0, 0.0};
  trays::DCDESVEL(dcv_rec, dcv_in, dcv_out);
  // (formed from the density difference: none from a density without value)
  if (std::isnan(value(rhol)) || std::isnan(value(rhov))) dcv_out[0] = rhol + rhov;
  const R udc = dcv_out[0] * 1472.5343696092416 * frac;

  // Diameter and passes. A diameter counts as given strictly between 0 and RMISS, and so does one
  // a section sizing formed from traffic its sizing stage lacks (tod_tray_work.h): a value the
  // tray has, without a number, which no other diameter stands in for.
  const double d_in = value(ir.Diameter);
  const bool diameter_given = numeric::positive_given(d_in) || numeric::formed_without_value(d_in);
  // A diameter, weir length and downcomer area sized from traffic without value (a section entry's
  // missing flow or density, taken in as the NaN that marks it) have none: the sizing routines
  // are not run on it.
  const double traffic_none = value(lk) + vk + value(rhol) + value(rhov);
  R diam = ir.Diameter;
  double weirl = RMISS, adc_sized = RMISS;
  if (!diameter_given || !passes_given) {
    std::int64_t most = 4;
    if (diameter_given) most = d_in < 1.5239 ? 1 : d_in < 2.4383 ? 2 : d_in < 3.0479 ? 3 : 4;
    for (;;) {
      TodCapacitySizing s;
      s.tray_type = tray;
      s.method = method;
      s.npass = npass;
      s.load = 1.0;
      s.lmass = value(lk);
      s.vmass = vk;
      s.qliq = value(ql);
      s.qvap = qv;
      s.rhol = value(rhol);
      s.rhov = value(rhov);
      s.sigma = sigma;
      s.sf = value(sf);
      s.ff = value(frac);
      s.tspace = value(ts);
      s.dcmin = value(fmin);
      s.hole_frac = value(hole_pct) / 100.0;
      s.hweir = value(hw);
      s.clearance = value(clearance);
      s.diam = RMISS;  // the working diameter is missing on entry to every pass
      s.vdc = value(udc);
      double sized = traffic_none;
      weirl = adc_sized = traffic_none;
      if (!std::isnan(traffic_none)) {
        sizers.capacity(s, ctl);
        if (s.hweir != value(hw)) hw = s.hweir;  // a sizing routine may reset an impossible weir
        sized = s.diam;
        weirl = s.weirl;
        adc_sized = s.adc;
      }
      if (sized >= RMISS) {
        trays::ValveDiameter<double> v;
        std::int64_t status = 0;
        sizers.valve(value(lk), vk, value(ql), qv, value(rhol), value(rhov), value(sf), value(frac), value(ts), npass,
                     value(fmin), v, status);
        weirl = v.weirl;
        adc_sized = v.adc;
        // A diameter the valve sizing cannot form (its search overflows, as a design fraction of
        // flood far too small makes it) is an overflow, never a number the smallest column below
        // would floor: the layout then has no usable diameter.
        sized = std::isnan(v.diam) ? std::numeric_limits<double>::infinity() : v.diam;
      }
      if (diameter_given) {
        weirl *= d_in / sized;
        diam = ir.Diameter;
      } else {
        diam = sized;
      }
      if (compared(value(ql) / static_cast<double>(npass) / weirl) <= value(max_load) || npass >= most || passes_given) break;
      npass = npass * 2 < most ? npass * 2 : most;
    }
    // (a diameter without a value has no bound either)
    if (!diameter_given) diam = kmax(R(0.01), diam);
  }

  // Downcomer area.
  const double n = static_cast<double>(npass);
  R area = kPi * diam * diam / 4.0;
  R dc_total = ql * 15850.22804 / udc * 0.09290304;
  R adc = adc_sized;
  R suggested = RMISS;
  if (!diameter_given) {
    if (compared(adc_sized) < value(min_dc_area)) {
      area = area + 2.0 * n * (min_dc_area - adc_sized);
      diam = sqrt(4.0 * area / kPi);
      adc = min_dc_area;
    }
    if (compared(value(dc_total)) > compared(n * value(adc))) {
      area = area + 2.0 * (dc_total - n * adc);
      diam = sqrt(4.0 * area / kPi);
    } else {
      dc_total = n * adc;
    }
  }
  if (compared(value(dc_total) / value(area)) < compared(fmin)) {
    if (diameter_given) {
      dc_total = fmin * area;
    } else {
      const R active = area - 2.0 * dc_total;
      area = active / (1.0 - fmin - fmin);
      diam = sqrt(4.0 * area / kPi);
      dc_total = (area - active) / 2.0;
    }
  }
  if (compared(value(dc_total) / value(area)) > 0.25) {
    if (diameter_given) {
      suggested = 1.2 * diam * sqrt(4.0 * dc_total / area);
      dc_total = area / 4.0;
    } else {
      diam = 4.0 * sqrt(dc_total / kPi);
      area = kPi * diam * diam / 4.0;
    }
  }
  adc = dc_total / n;

  // Downcomer widths. Where the caller keeps none of the widths' derivatives, the twin forms them
  // on values: the same values, and no derivative work that nothing reads.
  DowncomerWidths<R> widths;
  if constexpr (numeric::is_dual<R>) {
    if (!sizers.width_derivatives) {
      const DowncomerWidths<double> w = downcomer_widths<double>(value(diam), value(adc), npass, placement);
      widths = {w.side, w.centre, w.offc, w.position};
    } else {
      widths = downcomer_widths<R>(diam, adc, npass, placement);
    }
  } else {
    widths = downcomer_widths<R>(diam, adc, npass, placement);
  }

  // Bounds of the clearance.
  clearance = kmin(0.5 * ts - 0.0001, kmax(0.025 * ts + 0.0001, clearance));

  // Valves, caps and holes on the active area.
  const R active = area - 2.0 * dc_total;
  R valve_density = ir.ValveDensity;
  R cap_dens = ir.BubbleCapDensity;
  std::int64_t valves = ii.NumberOfValves;
  std::int64_t caps = ii.NumberOfCaps;
  std::int64_t holes = ii.NumberOfHoles;
  if (ii.CountMode == 0) {
    if (at_or_above_marker(valve_density)) valve_density = 75.0;
    if (numeric::missing(valves)) valves = count_or_none(value(active * valve_density));
    if (at_or_above_marker(cap_dens)) cap_dens = cap_density;
    caps = count_or_none(value(active * cap_dens));
  } else if (ii.CountMode == 1) {
    if (at_or_above_marker(valve_density) && !numeric::missing(valves)) {
      valve_density = static_cast<double>(valves) / active;
    } else if (!at_or_above_marker(valve_density) && numeric::missing(valves)) {
      valves = count_or_none(value(active * valve_density));
    }
    // A missing cap count leaves the density as it came (missing when not given).
    if (!numeric::missing(caps)) cap_dens = static_cast<double>(caps) / active;
  } else {
    valve_density = 75.0;
    cap_dens = cap_density;
    if (numeric::missing(valves)) valves = count_or_none(value(active) * 75.0);
    caps = count_or_none(value(active * cap_dens));
  }
  if (tray == 2) {
    if (ii.CountMode == 1 && numeric::positive_given(holes)) {
      hole_pct = kPi * (100.0 * static_cast<double>(holes)) * hole_d * hole_d / 4.0 / active;
    } else {
      holes = count_or_none(value(active * (hole_pct / 100.0) / (kPi * hole_d * hole_d / 4.0)));
    }
  }

  // Output records.
  oi.TrayType = tray;
  oi.NumberOfPasses = npass;
  oi.FloodingMethod = method;
  oi.TrayWord4 = given_or(ii.TrayWord4, 1);
  oi.DowncomerVelocityMethod = dcv_method;
  oi.BallastValveType = given_or(ii.BallastValveType, 1);
  oi.FlexitrayValveType = flexi_valve;
  oi.FloatValveType = given_or(ii.FloatValveType, 11);
  oi.BubbleCapSizeCode = cap_code;
  oi.SkirtHeightCode = given_or(ii.SkirtHeightCode, 2);
  oi.NumberOfValves = valves;
  oi.NumberOfCaps = caps;
  oi.ValveThicknessCode = thick_code;
  oi.ValveMaterialCode = given_or(ii.ValveMaterialCode, 1);
  oi.TrayWord17 = given_or(ii.TrayWord17, 1);
  oi.NumberOfHoles = holes;

  orr.Diameter = diam;
  orr.TraySpacing = ts;
  orr.WeirHeight = hw;
  orr.HoleDiameter = hole_d;
  orr.HoleAreaPercent = hole_pct;
  orr.DeckThickness = deck;
  orr.SystemFactor = sf;
  orr.AerationFactorMultiplier = given_or(ir.AerationFactorMultiplier, 1.0);
  orr.Clearance = clearance;
  orr.SideDowncomerWidth = widths.side;
  orr.CenterDowncomerWidth = widths.centre;
  orr.OffCenterDowncomerWidth = widths.offc;
  orr.OffCenterDowncomerPosition = widths.position;
  orr.MinDowncomerAreaFraction = fmin;
  orr.AllowedPressureDrop = given_or(ir.AllowedPressureDrop, 2500.0);
  orr.AllowedFloodPercent = given_or(ir.AllowedFloodPercent, 100.0);
  orr.AllowedBackupPercent = given_or(ir.AllowedBackupPercent, 100.0);
  orr.SystemLimitLiquidPercent = given_or(ir.SystemLimitLiquidPercent, 10.0);
  orr.MaxWeirLoad = max_load;
  orr.MinWeirLoad = min_load;
  orr.OverDesignFactor = odf;
  orr.ValveDensity = valve_density;
  orr.BubbleCapDensity = cap_dens;
  orr.ValveLegHeight = given_or(ir.ValveLegHeight, 0.00953);
  orr.ValveThickness = valve_thick;
  orr.BubbleCapDiameter = given_or(ir.BubbleCapDiameter, 0.0762);
  orr.SuggestedDiameter = suggested;
  orr.FloodPercent = frac * 100.0;
  orr.DowncomerAreaPerPass = adc;
}

template void TODDEFLT<double>(const double&, double, const double&, const double&, const TODDEFIN_I&,
                               const TODDEFIN_R<double>&, TODDEFOUT_I&, TODDEFOUT_R<double>&, channel::ENGCTL&,
                               const LayoutSizers&);
template void TODDEFLT<Dual>(const Dual&, double, const Dual&, const Dual&, const TODDEFIN_I&, const TODDEFIN_R<Dual>&,
                             TODDEFOUT_I&, TODDEFOUT_R<Dual>&, channel::ENGCTL&, const LayoutSizers&);
#define KOLM_DEFAULT_LAYOUT(R)                                                                                   \
  template void TODDEFLT<R>(const R&, double, const R&, const R&, const TODDEFIN_I&, const TODDEFIN_R<R>&,         \
                            TODDEFOUT_I&, TODDEFOUT_R<R>&, channel::ENGCTL&, const LayoutSizers&);
KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(KOLM_DEFAULT_LAYOUT)
#undef KOLM_DEFAULT_LAYOUT

}  // namespace kolm::detailed_tray
