// Nutter Float Valve trays.
#include "trays/float_valve_trays.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "numeric/no_value.h"
#include "trays/circle_geometry.h"
#include "trays/valve_shared.h"
#include "numeric/instantiate.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::floored;
using numeric::kmax;
using numeric::kmin;
using numeric::log;
using numeric::log10;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;
using numeric::square;

namespace {

// Passes a per-pass loop may visit: n, within the four cells.
std::size_t passes(std::int64_t n) { return n < 0 ? 0 : (n > 4 ? 4 : static_cast<std::size_t>(n)); }

// Residence-time cubic in the density difference (lb/ft3).
template <class R>
R residence_cubic(const R& drho) {
  return ((-0.00164978 * drho + 0.1166598) * drho - 2.925476) * drho + 29.95671;
}

// Dry-drop cubic in the load parameter (fitted from 30 to 80), at an end of the fit.
double dry_fit(double x) { return ((4.074502e-06 * x - 0.0001263308) * x + 0.03586984) * x - 0.6559471; }

// Dry drop (in of water, before the multiplier) of the load parameter x: the cubic from 30 to 80,
// continued along the tangent at the nearer end of the fit, limited to 0.45 .. 3.5; form(e)
// assigns it within a larger expression (the multiplier, the liquid density), so that it has no
// statement of its own. The limits taken first, so that a load that is not a number gives no drop.
template <class R, class Form>
void form_limited_dry_drop(const R& x, Form&& form) {
  if (x >= 30.0 && x <= 80.0) {
    std::forward<Form>(form)(
        kmin(3.5, kmax(0.45, ((4.074502e-06 * x - 0.0001263308) * x + 0.03586984) * x - 0.6559471)));
    return;
  }
  const double xe = x < 30.0 ? 30.0 : 80.0;
  std::forward<Form>(form)(
      kmin(3.5, kmax(0.45, dry_fit(xe) + ((1.2223506e-05 * xe - 0.0002526616) * xe + 0.03586984) * (x - xe))));
}

// Downcomer residence time (s) of the density difference drho (lb/ft3), limited to 4 .. 7.
template <class R>
R residence_time(const R& drho) {
  R t = residence_cubic(drho);
  if (t < 4.0) t = 4.0;
  if (t > 7.0) t = 7.0;
  return t;
}

// Capacity parameter of FLTPWF from the surface tension, the vapour density (lb/ft3) rhov_per *
// rhov (the product formed where it is read) and the density difference (lb/ft3; a named real or
// an expression, read once).
template <class R, class D>
R capacity_parameter(const R& sigma, const R& rhov, double rhov_per, D&& drho) {
  return extremum_of<false, R>(1.2235 * pow(sigma / (rhov_per * rhov), 0.38513),
                              0.5 / sqrt(rhov_per * rhov / std::forward<D>(drho)));
}

// Clear-liquid head of a pass (in of liquid) from the crest height plus weir height less lift h,
// the capacity fraction frac limited to 0.028 .. 0.96 (its value decides) and the aeration
// multiplier; pct is 100 frac, read only where frac lies within the limits.
template <class R>
R clear_liquid_head(const R& h, double frac, const R& pct, const R& aermul) {
  const auto head = [&h, &aermul](const R& p) -> R {
    return h * (((2.897881e-07 * p + 4.217304e-05) * p - 0.006639995) * p + 0.762194) * aermul;
  };
  if (frac < 0.028) return head(R(100.0 * 0.028));
  if (frac > 0.96) return head(R(100.0 * 0.96));
  return head(pct);
}

// The Nutter fitting option held in the control record (its low 32 bits).
std::int32_t nutter_option(const channel::ENGCTL& ctl) { return static_cast<std::int32_t>(ctl.NUTTOPT); }

// Option 2: spacing correction tabulated at 12, 18, 24, 30, 36 in, linear between the nodes and
// continued from the end segments.
template <class R>
R spacing_nodes(const R& r, const R& ts) {
  static constexpr double kSpacing[5] = {12.0, 18.0, 24.0, 30.0, 36.0};
  const R c = log(r);
  R g[5] = {0.77189997 - 0.029575467 * c, 0.936796851 - 0.023105834 * c, R(1.0), 0.981097501 + 0.032158774 * c,
            0.967444346 + 0.061353035 * c};
  if (g[3] < 1.0) g[3] = 1.0;
  if (g[4] < 1.0) g[4] = 1.0;
  std::size_t i = 4;
  for (std::size_t k = 0; k < 5; ++k) {
    if (ts <= kSpacing[k]) {
      i = k;
      break;
    }
  }
  if (i == 0) i = 1;
  return g[i] + (g[i] - g[i - 1]) * (ts - kSpacing[i]) / (kSpacing[i] - kSpacing[i - 1]);
}

// Option 3: fits in log10 of the ratio below and above 24 in.
template <class R>
R spacing_log_fits(const R& r, const R& ts, double d) {
  const R a = log10(r);
  if (d < 0.0) {
    const R b12 = 0.770139294 - 0.06767814 * a;
    const R b18 = 0.933062858 - 0.051699478 * a;
    if (ts == 12.0) return b12;
    if (ts == 18.0) return b18;
    if (ts < 18.0) return floored(b12 + (ts - 12.0) * (b18 - b12) / 6.0, 0.1);
    return b18 + (ts - 18.0) * (1.0 - b18) / 6.0;
  }
  if (d == 0.0 || a <= 0.265985658) return R(1.0);
  const R b30 = floored(0.979927842 + 0.075463308 * a, 1.0);
  if (ts == 30.0) return b30;
  if (ts < 30.0) return 1.0 + (ts - 24.0) * (b30 - 1.0) / 6.0;
  const R b36 = kmax(0.89501068 + 0.195898593 * a, b30);
  if (ts == 36.0) return b36;
  return b30 + (ts - 30.0) * (b36 - b30) / 6.0;
}

}  // namespace

template <class R>
void FLTCUBIC(const R& rhov, const R& rhol, R& t) {
  const R drho = kmax(0.05 * rhol, rhol - rhov);
  t = residence_time(drho);
}

template <class R>
void FLTRATIO(const R& rhov, const R& rhol, const PassArray<R>& qliq, const R& sf, const PassArray<R>& ts_ft,
              PassArray<R>& areq, std::int64_t n, R& t) {
  FLTCUBIC(rhov, rhol, t);
  for (std::size_t i = 0; i < passes(n); ++i) areq[i] = qliq[i] * t / sf / ts_ft[i];
}

template <class R>
void FLTPWF(const R& sigma, const R& rhov, const R& rhol, R& p) {
  p = capacity_parameter(sigma, rhov, 1.0, kmax(0.05 * rhol, rhol - rhov));
}

namespace {

// FLTSPCF for the ratio a / (b_per * b) (the product formed where it is read).
template <class R>
void spacing_correction(const R& a, const R& b, double b_per, R& s, const R& ts, const channel::ENGCTL& ctl) {
  // The ratio limited to 0.1 .. 5000: a limit is a constant (0: within the limits).
  const double ratio = numeric::value(a) / (b_per * numeric::value(b));
  const double limit = ratio > 5000.0 ? 5000.0 : (ratio < 0.1 ? 0.1 : 0.0);
  const std::int32_t option = nutter_option(ctl);
  // The spacing's side of 24 in (values: only its sign is read; a spacing without a value compares
  // as the marker, above).
  double d = numeric::compared(ts) - 24.0;
  if (numeric::abs(d) <= 1e-5) d = 0.0;
  if (option == 2 || option == 3) {
    R r = a / (b_per * b);
    if (limit != 0.0) r = limit;
    if (option == 2) {
      s = spacing_nodes(r, ts);
    } else {
      s = spacing_log_fits(r, ts, d);
    }
  } else if (d < 0.0) {
    s = 0.02035 * ts + 0.5713 + (0.001917 * ts - 0.0577) * (limit == 0.0 ? log(a / (b_per * b)) : log(limit));
  } else if (d > 0.0) {
    s = -0.002967 * ts + 1.0699 + (0.004967 * ts - 0.1167) * (limit == 0.0 ? log(a / (b_per * b)) : log(limit));
  } else {
    s = 1.0;
  }
}

}  // namespace

template <class R>
void FLTSPCF(const R& a, const R& b, R& s, const R& ts, const channel::ENGCTL& ctl) {
  spacing_correction(a, b, 1.0, s, ts, ctl);
}

namespace {

// Required active area of one pass (ft2) from its flows (ft3/s), the spacing correction s and the
// capacity parameter p.
template <class R>
void required_active_area(const R& qvap, const R& qliq, const R& s, const R& p, const R& sf, R& areq) {
  areq = (qvap + qliq) / s / p / sf;
}

}  // namespace

template <class R>
void FLTVLOAD(const PassArray<R>& qvap, const R& rhov, const R& rhol, const PassArray<R>& qliq, const R& sigma,
              const PassArray<R>& ts_in, PassArray<R>& areq, std::int64_t n, const R& sf, const channel::ENGCTL& ctl) {
  R p = numeric::unset_real<R>();
  FLTPWF(sigma, rhov, rhol, p);
  for (std::size_t i = 0; i < passes(n); ++i) {
    R s = numeric::unset_real<R>();
    FLTSPCF(sigma, rhov, s, ts_in[i], ctl);
    required_active_area(qvap[i], qliq[i], s, p, sf, areq[i]);
  }
}

template <class R>
void FLTSPCT(const PassArray<R>& count, const PassArray<R>& active, double deck_mm, PassArray<R>& curtain,
             std::int64_t vclass, std::int64_t n, double lift) {
  const double k = vclass == 2 ? 0.0315 : 0.0672;
  for (std::size_t i = 0; i < passes(n); ++i) {
    // The number of valves, count[i] * active[i], times the curtain height.
    curtain[i] = count[i] * active[i] * (lift - deck_mm / 25.4) * k;
  }
}

template <class R>
void FLTCAPFIT(const PassArray<R>& qvap, const R& rhov, const PassArray<R>& curtain, PassArray<R>& dry,
               std::int64_t n, double mult) {
  const R root = sqrt(13.1 * rhov);
  for (std::size_t i = 0; i < passes(n); ++i) {
    const R x = qvap[i] * root / curtain[i];
    form_limited_dry_drop(x, [&dry, i, mult](auto&& e) { dry[i] = std::forward<decltype(e)>(e) * mult; });
  }
}

template <class R>
void FLTCLRLQ(const PassArray<R>& gpm, const PassArray<R>& lw, const PassArray<R>& hw, const PassArray<R>& frac,
              PassArray<R>& head, const R& aermul, std::int64_t n, double lift, R& mean) {
  R sum = 0.0;
  for (std::size_t i = 0; i < passes(n); ++i) {
    // The weir crest plus the weir height, less the lift.
    const R h = pow(gpm[i] / 2.89 / lw[i], 0.666666667) + hw[i] - lift;
    head[i] = clear_liquid_head(h, numeric::value(frac[i]), R(100.0 * frac[i]), aermul);
    sum = sum + h;
  }
  mean = sum / static_cast<double>(n) * 0.0254;
}

template <class R>
void FLTVEC(const R& rhol, const PassArray<R>& dry, const PassArray<R>& head, PassArray<R>& total, std::int64_t n) {
  for (std::size_t i = 0; i < passes(n); ++i) total[i] = dry[i] / (rhol / 1000.0) + head[i];
}

template <class R>
void FLTHEAD(const PassArray<R>& gpm, const PassArray<R>& clearance, const PassArray<R>& lw, const R& rhol,
             const R& rhov, const PassArray<R>& total, const PassArray<R>&, const PassArray<R>& hw,
             PassArray<R>& backup, std::int64_t n, const PassArray<double>& coef, PassArray<R>& crest,
             PassArray<R>& hud, double lift) {
  for (std::size_t i = 0; i < passes(n); ++i) {
    crest[i] = pow(gpm[i] / 2.89 / lw[i], 0.66666667);
    const R e = gpm[i] * 144.0 / (coef[i] * clearance[i] * lw[i]);
    hud[i] = e * e;
    backup[i] = crest[i] + (hw[i] - lift) + (hud[i] + total[i]) * rhol / (rhol - rhov);
  }
}

template <class R>
KOLM_FLATTEN void FLTRT(ValveTray<R>& tray, PassGeometry<R>& geo, TrayRating<R>& out, channel::ENGCTL& ctl) {
  const std::int64_t n = tray.npass;
  if (n < 1 || n > 4) {
    // Nothing to rate: the per-pass and per-downcomer cells hold no result.
    mark_rating_missing(out);
    return;
  }
  if (tray.deck == RMISS) tray.deck = 3.0;
  const std::size_t np = passes(n);
  // The per-pass correlations (FLTRATIO, FLTVLOAD, FLTSPCT, FLTCAPFIT, FLTCLRLQ, FLTVEC, FLTHEAD)
  // pass by pass, with the values the per-pass routines give: a result read once enters the
  // expression that reads it (the required active area, the curtain area, the limited dry drop,
  // the weir crest); a multiplying unit factor (m2 to ft2, kg/m3 to lb/ft3) is a factor on its
  // operand; a quotient read more than once is named, so that its division is made once.
  // The tray spacing (in, ft), the number of valves, the weir length and height (in) and the
  // divisor of the head loss under each downcomer: the tray's, formed at the first stage.
  ValveUnits<R>& u = tray.units;
  if (!u.formed) {
    u.ts_in = tray.tspace / 25.4;
    u.ts_ft = tray.tspace / 304.8;
    for (std::size_t i = 0; i < np; ++i) {
      u.valves[i] = geo.count_density[i] * geo.active[i];
      u.weir_in[i] = geo.weir_len[i] / 25.4;
      u.hweir_in[i] = geo.hweir_out[i] / 25.4;
      u.under_dc[i] = (tray.edge[i] == 2 ? 1038.0 : 623.0) * (tray.clearance[i] / 25.4) * u.weir_in[i];
    }
    u.formed = true;
  }
  const R& ts_in = u.ts_in;
  // The densities in lb/ft3 (times 0.06243) enter the expressions that read them.
  const R drho = extremum_of<true, R>(tray.rhol * 0.06243 - tray.rhov * 0.06243, 0.05 * (tray.rhol * 0.06243));
  const R t = residence_time(drho);
  // FLTVLOAD on the one tray spacing of every pass: its spacing correction serves all passes.
  R s = numeric::unset_real<R>();
  spacing_correction(tray.sigma, tray.rhov, 0.06243, s, ts_in, ctl);
  const R p = capacity_parameter(tray.sigma, tray.rhov, 0.06243, drho);
  const double k = tray.valve_class == 2 ? 0.0315 : 0.0672;
  for (std::size_t i = 0; i < np; ++i) {
    // Two passes report the downcomer results of each pass in the other pass's cell.
    const std::size_t dc = n == 2 ? 1 - i : i;
    // Dry drop from the load parameter: the vapour rate (ft3/s) times sqrt(13.1 rhov) over the
    // curtain area, the number of valves times the curtain height. The vapour rate enters the load
    // parameter and the capacity where they read it (formed here, before any result is written,
    // so that the base forms the rate once).
    const R x = geo.vap_pass[i] * 3600.0 / tray.rhov * 0.00980665 * sqrt(13.1 * (tray.rhov * 0.06243)) /
                (u.valves[i] * (tray.lift - tray.deck / 25.4) * k);
    // The liquid rate (m3/h): its rate in ft3/s (times 0.00980665) and in gal/min (times 4.403)
    // enter the expressions that read them.
    const R liquid = geo.liq_pass[i] * 3600.0 / tray.rhol;
    // Capacity: the required active area over the active area (ft2), formed as the flooding
    // percentage; the capacity ratio and the clear-liquid head read the fraction's value.
    const double cap_frac =
        form_keeping_value((geo.vap_pass[i] * 3600.0 / tray.rhov * 0.00980665 + liquid * 0.00980665) / s / p /
                               tray.foam / (geo.active[i] * 10.7639),
                           [&](auto&& f) { out.flood[i] = std::forward<decltype(f)>(f) * 100.0; });
    out.cap_ratio[i] = 1.0 / cap_frac;
    // Downcomer: the required area (ft2) over the downcomer area, formed as the percentage; its
    // reciprocal in values.
    const double areq_dc = form_keeping_value(liquid * 0.00980665 * t / tray.foam / u.ts_ft, [&](auto&& a) {
      out.dc_flood[i] = std::forward<decltype(a)>(a) / (geo.dc_top_pass[i] * 10.7639) * 100.0;
    });
    out.dc_cap_ratio[i] = 1.0 / (areq_dc / (numeric::value(geo.dc_top_pass[i]) * 10.7639));
    out.dc_velocity[dc] = liquid * 4.403 / (geo.dc_top_pass[i] * 10.7639);
    // The dry drop in inches of liquid: the drop in inches of water times its multiplier over the
    // liquid density in g/cm3.
    R dry = numeric::unset_real<R>();
    form_limited_dry_drop(x, [&](auto&& e) {
      dry = std::forward<decltype(e)>(e) * tray.dry_mul / (tray.rhol / 1000.0);
    });
    // The weir crest plus the weir height, less the lift, and the clear-liquid head; the capacity
    // percentage is the flooding.
    const R h = pow(liquid * 4.403 / 2.89 / u.weir_in[i], 0.666666667) + u.hweir_in[i] - tray.lift;
    const R head = clear_liquid_head(h, cap_frac, out.flood[i], tray.aermul);
    // Total drop (in of liquid): the dry drop plus the head, formed where it is read. The rating
    // reports every head in mm of liquid.
    out.dp_total[i] = (dry + head) * 25.4;
    out.dp_dry[i] = dry * 25.4;
    // Downcomer backup: weir crest, weir height less lift, head loss under the downcomer (the
    // square of gpm 144 over coefficient times clearance times weir length, formed where it is
    // read) and the total drop, by the density ratio.
    const R backup = pow(liquid * 4.403 / 2.89 / u.weir_in[i], 0.66666667) + (u.hweir_in[i] - tray.lift) +
                     (square(liquid * 4.403 * 144.0 / u.under_dc[i]) + (dry + head)) * (tray.rhol * 0.06243) /
                         (tray.rhol * 0.06243 - tray.rhov * 0.06243);
    out.backup_pct[dc] = backup / ts_in * 100.0;
    out.backup[dc] = backup * 25.4;
    out.head[i] = head * 25.4;
    // The sums over the passes start from 0.
    if (i == 0) {
      out.vol_dc = 0.0 + geo.dc_top_pass[i] * 0.001 * out.backup[dc];
      out.vol_tray = 0.0 + geo.active[i] * 0.001 * out.head[i];
    } else {
      out.vol_dc = out.vol_dc + geo.dc_top_pass[i] * 0.001 * out.backup[dc];
      out.vol_tray = out.vol_tray + geo.active[i] * 0.001 * out.head[i];
    }
    // The mean of h over the passes, in m: summed in froth, divided at the last pass.
    const double last = i + 1 == np ? static_cast<double>(n) : 0.0;
    if (i == 0 && last != 0.0) {
      out.froth = (0.0 + h) / last * 0.0254;
    } else if (i == 0) {
      out.froth = 0.0 + h;
    } else if (last != 0.0) {
      out.froth = (out.froth + h) / last * 0.0254;
    } else {
      out.froth = out.froth + h;
    }
  }
}

template <class R>
void FLTSZ(const ValveSizing<R>& in, TraySizing<R>& out, channel::ENGCTL& ctl) {
  out.status = 0;
  out.status2 = 0;
  const double n = static_cast<double>(in.npass);
  const R rl = in.rhol / 16.018463;
  const R rv = in.rhov / 16.018463;
  const R sigma = in.sigma / 0.001;
  const R ts_in = in.tspace / 0.0254;
  const R ts_ft = in.tspace / 0.3048;
  const R drho = rl - rv;
  const R t = floored(residence_cubic(drho), 4.0);
  const R ql = in.qliq / n / 0.028316846;
  const R qv = in.qvap / n / 0.028316846;
  R a1 = t * ql / in.foam / ts_ft / in.ff;
  R s, p;
  FLTSPCF(sigma, rv, s, ts_in, ctl);
  FLTPWF(sigma, rv, rl, p);
  const R aact = (qv + ql) / s / p / in.foam / in.ff;
  R area = (a1 + a1 + aact) * n;
  // The downcomer area is the larger of the residence time's and the minimum fraction's: a
  // fraction without a value compares as the marker, and a share without one (formed from a
  // missing input) leaves the larger without one.
  const double share = value_of(a1 * n / area);
  if (std::isnan(share)) [[unlikely]] {
    a1 = R(share);
  } else if (share < numeric::compared(in.dcmin)) {
    // The minimum downcomer fraction governs.
    area = aact * n / (1.0 - 2.0 * in.dcmin);
    a1 = (area - aact * n) * 0.5 / n;
  }
  const R d = sqrt(area / 0.78539816);
  R weir;
  std::int64_t weir_status = 0;
  KOLM_WEIRL(d, a1, weir, weir_status);
  out.dia.aact = aact * 0.09290304;
  out.dia.diam = d * 0.3048;
  out.dia.weirl = weir * 0.3048;
  out.dia.adc = a1 * 0.09290304;
}

KOLM_INSTANTIATE_ROUTINES(FLTCUBIC, FLTRATIO, FLTPWF, FLTSPCF, FLTVLOAD, FLTSPCT, FLTCAPFIT, FLTCLRLQ, FLTVEC, FLTHEAD,
                          FLTRT, FLTSZ)

}  // namespace kolm::trays
