// Koch Flexitray valve trays: rating and sizing by the Koch bulletins.
#include "trays/flexitray_trays.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "numeric/zero_finders.h"
#include "numeric/instantiate.h"
#include "trays/circle_geometry.h"
#include "trays/valve_shared.h"
#include "trays/flooding_methods.h"

namespace kolm::trays {

using numeric::cos;
using numeric::Dual;
using numeric::kmax;
using numeric::kmin;
using numeric::RMISS;
using numeric::sin;
using numeric::sqrt;
using numeric::square;
using numeric::value;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDefaultValveDensity = 139.9307;  // 13 valves per ft2

// Capacity chart: tray spacing (in) and the chart value for light (rhoV <= 1.5 lb/ft3) and
// dense vapour.
constexpr double kTabSpacing[8] = {12, 15, 18, 21, 24, 27, 30, 36};
constexpr double kTabLight[8] = {0.65, 0.75, 0.84, 0.92, 1.0, 1.073, 1.142, 1.22};
constexpr double kTabDense[8] = {0.65, 0.75, 0.84, 0.92, 1.0, 1.06, 1.12, 1.15};

}  // namespace

template <class R>
void FLXTAB(const R& rhov, const R& ts, R& c) {
  std::size_t k = 7;
  for (std::size_t j = 0; j < 8; ++j) {
    if (ts <= kTabSpacing[j]) {
      k = j;
      break;
    }
  }
  if (k == 0) k = 1;
  const double* y = rhov <= 1.5 ? kTabLight : kTabDense;
  c = y[k] + (y[k] - y[k - 1]) * (ts - kTabSpacing[k]) / (kTabSpacing[k] - kTabSpacing[k - 1]);
}

namespace {

// The flood of FLXFLOOD from the pass's vapour rate q (ft3/s) and liquid rate gpm (gal/min);
// for a rating (Reported false) the weir load is left as it is and, by Bulletin 960, enters the
// flood where it is read, and the capacity ratio is a value (the stage's flow ratio).
template <bool Reported, class R>
void flex_flood(std::int64_t method, const R& q, const R& gpm, const R& rhov, const R& rhol, const R& sf,
                const R& aact, const R& ts, const R& lw, R& load, R& flood, R& ratio) {
  if (!Reported && method == KOLM_FLOOD_BULLETIN_960) {
    // The flood fraction enters the flood where it is formed; the ratio reads its value. The
    // density difference, the larger of rhol - rhov and 0.05 rhol, enters it where it is read.
    double f = 0.0;
    form_extremum<true>(rhol - rhov, 0.05 * rhol, [&](auto&& drho) {
      f = form_keeping_value((q * sqrt(rhov / std::forward<decltype(drho)>(drho)) / (aact * 10.7639) +
                              0.0021 * (gpm / (lw / 304.8))) /
                                 ((0.01425 * ts / 25.4 + 0.2095) * sf),
                             [&flood](auto&& e) { flood = 100.0 * std::forward<decltype(e)>(e); });
    });
    ratio = 1.0 / f;
    return;
  }
  load = gpm / (lw / 304.8);
  R cap = numeric::unset_real<R>();
  form_extremum<true>(rhol - rhov, 0.05 * rhol, [&](auto&& drho) {
    cap = q * sqrt(rhov / std::forward<decltype(drho)>(drho)) / (aact * 10.7639);
  });
  R f = numeric::unset_real<R>();
  if (method == KOLM_FLOOD_BULLETIN_960) {
    f = (cap + 0.0021 * load) / ((0.01425 * ts / 25.4 + 0.2095) * sf);
  } else {
    R c = numeric::unset_real<R>();
    FLXTAB(R(rhov / 16.01846), R(ts / 25.4), c);
    // (a ratio without a value compares as the marker: the vapour form, formed from the vapour
    // rate, which has none where the ratio's vapour side lacks one)
    if (numeric::compared(value(cap) / value(load)) > 0.0102) {
      f = cap / (c * 0.46 * sf);
    } else {
      f = (0.001327 * load + cap) / (c * 0.51 * sf);
    }
  }
  flood = 100.0 * f;
  if constexpr (Reported) {
    ratio = 1.0 / f;
  } else {
    ratio = 1.0 / value(f);
  }
}

// A missing valve density becomes 13 valves per ft2 (in the caller's cell); 0 is kept.
template <class R>
void default_valve_density(R& vdens) {
  if (vdens == RMISS) vdens = kDefaultValveDensity;
}

// The pass drop of FLXDP from the pass's vapour rate q (ft3/s), liquid rate gpm (gal/min) and
// number of valves nvalves, with the weir length lw_ft (ft) and height hw_in (in), into the cells
// of out (a FlexPassDrop, or a record of the same members that refer to a rating's cells; the
// number of valves is the caller's).
template <class R, class Out>
void flex_pass_drop(std::int64_t method, const R& q, const R& gpm_pass, const R& rhov, const R& rhol,
                    const R& nvalves, const R& hw_in, const R& lw_ft, std::int64_t vclass, const R& mul,
                    double drymul, Out& out, const ChartReport& rep, const FlexDepthTable& table) {
  out.cfm = q * 60.0 / nvalves * sqrt(0.062428 * rhov / 0.0735);
  R chart = numeric::unset_real<R>();
  if (method == KOLM_FLOOD_BULLETIN_960 || vclass == 4) {
    FLXCH9(out.cfm, vclass, chart, rep);
  } else {
    FLXCHG(out.cfm, vclass, chart, rep);
  }
  if (chart >= RMISS) {
    out.dry = RMISS;  // no dry-drop curve for this valve class
  } else {
    out.dry = chart * 1000.0 / rhol * 25.4 * drymul;
  }
  R crest_in = numeric::unset_real<R>();
  if (method == KOLM_FLOOD_BULLETIN_960) {
    FLXCH10(gpm_pass, out.cfm, lw_ft, hw_in, out.ratio, crest_in, out.depth_in, mul, rep);
  } else {
    R gpm = gpm_pass;  // the depth charts H to L limit it
    FLXCHHL(gpm, out.cfm, lw_ft, hw_in, out.ratio, crest_in, out.depth_in, mul, rep, table);
  }
  out.crest = crest_in * 25.4;
  if (out.depth_in >= RMISS) {
    out.depth = RMISS;
    out.total = RMISS;
    return;
  }
  out.depth = out.depth_in * 25.4;
  if (out.dry >= RMISS) {
    out.total = RMISS;
  } else {
    out.total = out.dry + out.depth;
  }
}

// The backup of FLXDCB from the feeding pass's liquid rate (gal/min); without the reported head
// loss under the downcomer (Reported false) that cell is left as it is and the loss enters the
// backup.
template <bool Reported, class R>
void flex_backup(const R& gpm, const R& rhov, const R& rhol, const R& aud, const R& crest, const R& dptray,
                 const R& ts, const R& hw, R& backup, R& hud, R& pct) {
  // The liquid velocity under the downcomer (ft/s) enters the head loss where it is read.
  if constexpr (Reported) {
    hud = 0.5876 * square(gpm * 0.13368 / 60.0 / (aud * 10.7639)) * 25.4;
    backup = crest + hw + (dptray + hud) * rhol / kmax(0.05 * rhol, rhol - rhov);
  } else {
    backup = crest + hw +
             (dptray + 0.5876 * square(gpm * 0.13368 / 60.0 / (aud * 10.7639)) * 25.4) * rhol /
                 kmax(0.05 * rhol, rhol - rhov);
  }
  pct = backup / ts * 100.0;
}

}  // namespace

template <class R>
void FLXFLOOD(std::int64_t method, const R& vmass, const R& lmass, const R& rhov, const R& rhol, const R& sf,
              const R& aact, const R& ts, const R& lw, R& gpm, R& load, R& flood, R& ratio) {
  liquid_gpm(lmass, rhol, gpm);
  flex_flood<true>(method, vapour_cfs(vmass, rhov), gpm, rhov, rhol, sf, aact, ts, lw, load, flood, ratio);
}

template <class R>
void FLXDP(std::int64_t method, const R& vmass, const R& lmass, const R& rhov, const R& rhol, const R& aact,
           const R& hw, const R& lw, std::int64_t vclass, R& vdens, const R& mul, double drymul, FlexPassDrop<R>& out,
           const ChartReport& rep, const FlexDepthTable& table) {
  default_valve_density(vdens);
  out.nvalves = vdens * aact;
  flex_pass_drop(method, vapour_cfs(vmass, rhov), liquid_gpm(lmass, rhol), rhov, rhol, out.nvalves, R(hw / 25.4),
                 R(lw / 304.8), vclass, mul, drymul, out, rep, table);
}

namespace {

// The downcomer of FLXDCSZ with the tray spacing ts_in (in); without the reported design velocity
// (Reported false) that cell is left as it is and the velocity enters the flood where it is read.
template <bool Reported, class R>
void flex_downcomer(std::int64_t method, const R& rhov, const R& rhol, const R& ts_in, const R& gpm, const R& adc,
                    const R& sf, R& vel, R& vdesign, R& flood, double& ratio, const ChartReport& rep) {
  vel = gpm / (adc * 10.7639);
  const R drho = (rhol - rhov) * 0.062428;
  if (method == KOLM_FLOOD_BULLETIN_960) {
    R c3 = numeric::unset_real<R>();
    FLXCH3(drho, ts_in, c3, rep);
    if constexpr (Reported) {
      vdesign = c3 * sf;
      flood = vel / vdesign * 100.0;
    } else {
      flood = vel / (c3 * sf) * 100.0;
    }
  } else {
    const R tsc = kmin(30.0, ts_in);
    R cb = numeric::unset_real<R>();
    FLXCHB(drho, cb, rep);
    if constexpr (Reported) {
      form_extremum<true>(gpm * 24.0 / (tsc * 175.0 * sf), gpm * 24.0 / (cb * tsc),
                          [&](auto&& area) { vdesign = gpm / std::forward<decltype(area)>(area); });
      flood = vel / vdesign * 85.0;
    } else {
      form_extremum<true>(gpm * 24.0 / (tsc * 175.0 * sf), gpm * 24.0 / (cb * tsc), [&](auto&& area) {
        flood = vel / (gpm / std::forward<decltype(area)>(area)) * 85.0;
      });
    }
  }
  ratio = 100.0 / value(flood);
}

}  // namespace

template <class R>
void FLXDCSZ(std::int64_t method, const R& rhov, const R& rhol, const R& ts, const R& gpm, const R& adc,
             const R& sf, R& vel, R& vdesign, R& flood, double& ratio, const ChartReport& rep) {
  flex_downcomer<true>(method, rhov, rhol, R(ts / 25.4), gpm, adc, sf, vel, vdesign, flood, ratio, rep);
}

template <class R>
void FLXDCB(const R& rhov, const R& rhol, const R& lmass, const R& aud, const R& crest, const R& dptray, const R& ts,
            const R& hw, R& backup, R& hud, R& pct) {
  flex_backup<true>(liquid_gpm(lmass, rhol), rhov, rhol, aud, crest, dptray, ts, hw, backup, hud, pct);
}

template <class R>
KOLM_FLATTEN void FLXRT(ValveTray<R>& tray, PassGeometry<R>& geo, TrayRating<R>& out, channel::ENGCTL& ctl) {
  const std::int64_t np = tray.npass;
  if (np < 1 || np > 4) {
    // Nothing to rate: the per-pass and per-downcomer cells hold no result.
    mark_rating_missing(out);
    return;
  }
  const auto n = static_cast<std::size_t>(np);
  const FlexDepthTable& table = tray.depth_table != nullptr ? *tray.depth_table : flex_depth_table();
  const ChartReport rep{tray.level, tray.section, tray.stage, ctl};

  // The tray spacing (in), the number of valves (a missing valve density takes its default in the
  // geometry's cell) and the weir length (ft) and height (in) of each pass: the tray's, formed at
  // the first stage.
  ValveUnits<R>& u = tray.units;
  if (!u.formed) {
    u.ts_in = tray.tspace / 25.4;
    for (std::size_t i = 0; i < n; ++i) {
      default_valve_density(geo.count_density[i]);
      u.valves[i] = geo.count_density[i] * geo.active[i];
      u.weir_ft[i] = geo.weir_len[i] / 304.8;
      u.hweir_in[i] = geo.hweir_out[i] / 25.4;
    }
    u.formed = true;
  }
  ScratchPasses<R> crest;
  bool depth_missing = false;
  // The liquid rate of each pass serves its flood, drop, downcomer and backup.
  ScratchPasses<R> gpm;
  for (std::size_t i = 0; i < n; ++i) {
    liquid_gpm(geo.liq_pass[i], tray.rhol, gpm[i]);
    const R q = vapour_cfs(geo.vap_pass[i], tray.rhov);
    // The rating reports neither the weir load, nor the number of valves, nor the design velocity.
    R unreported = numeric::unset_real<R>();
    flex_flood<false>(tray.method, q, gpm[i], tray.rhov, tray.rhol, tray.foam, geo.active[i], tray.tspace,
                      geo.weir_len[i], unreported, out.flood[i], out.cap_ratio[i]);
    // The pass drop straight into the rating's cells.
    struct {
      R& dry;
      R& depth;
      R& total;
      R& crest;
      R cfm, ratio, depth_in;
    } dp{out.dp_dry[i], out.head[i], out.dp_total[i], crest[i], numeric::unset_real<R>(), numeric::unset_real<R>(),
         numeric::unset_real<R>()};
    flex_pass_drop(tray.method, q, gpm[i], tray.rhov, tray.rhol, u.valves[i], u.hweir_in[i], u.weir_ft[i],
                   tray.valve_class, tray.aermul, tray.dry_mul, dp, rep, table);
    flex_downcomer<false>(tray.method, tray.rhov, tray.rhol, u.ts_in, gpm[i], geo.dc_top_pass[i], tray.foam,
                          out.dc_velocity[i], unreported, out.dc_flood[i], out.dc_cap_ratio[i], rep);
    // The sums over the passes start from 0 (the liquid volume on the active areas is missing
    // with a missing depth); the froth height is their mean, divided at the last pass.
    if (dp.depth >= RMISS) {
      depth_missing = true;
    } else if (depth_missing) {
      // The volume is missing already.
    } else if (i == 0) {
      out.vol_tray = 0.0 + dp.depth * 0.001 * geo.active[i];
    } else {
      out.vol_tray = out.vol_tray + dp.depth * 0.001 * geo.active[i];
    }
    if (n == 1) {
      out.froth = (0.0 + (dp.crest / 0.4 + geo.hweir_out[i]) * 0.001) / 1.0;
    } else if (i == 0) {
      out.froth = 0.0 + (dp.crest / 0.4 + geo.hweir_out[i]) * 0.001;
    } else if (i + 1 == n) {
      out.froth = (out.froth + (dp.crest / 0.4 + geo.hweir_out[i]) * 0.001) / static_cast<double>(np);
    } else {
      out.froth = out.froth + (dp.crest / 0.4 + geo.hweir_out[i]) * 0.001;
    }
  }
  if (depth_missing) out.vol_tray = RMISS;

  // Downcomer k and the passes that feed it and that it works against (valve_shared.h); each
  // downcomer keeps its own backup.
  bool backup_missing = false;
  for (std::size_t k = 0; k < n; ++k) {
    const DowncomerPairing& p = valve_downcomer_pairing(n, k);
    if (out.dp_total[p.against] >= RMISS) {
      // No tray pressure drop to work against: no backup.
      out.backup[k] = RMISS;
      out.backup_pct[k] = RMISS;
      backup_missing = true;
      continue;
    }
    // The rating does not report the head loss under the downcomer.
    R unreported = numeric::unset_real<R>();
    flex_backup<false>(gpm[p.feed], tray.rhov, tray.rhol, geo.clear_area_pass[k], crest[p.feed],
                       out.dp_total[p.against], tray.tspace, geo.hweir_out[p.feed], out.backup[k], unreported,
                       out.backup_pct[k]);
    // The liquid volume in the downcomers, summed from 0 (missing with a missing backup).
    if (backup_missing) continue;
    if (k == 0) {
      out.vol_dc = 0.0 + 0.001 * geo.dc_top_pass[k] * out.backup[k];
    } else {
      out.vol_dc = out.vol_dc + 0.001 * geo.dc_top_pass[k] * out.backup[k];
    }
  }
  if (backup_missing) out.vol_dc = RMISS;
}

// ---- Sizing -------------------------------------------------------------------------------------
template <class R>
R FLXSZRES(const R& theta, const std::int64_t* irec, const R* rrec) {
  const double n = static_cast<double>(irec[0]);
  const R sn = sin(theta);
  const R s = theta - sn * cos(theta);
  const R rad = sqrt(rrec[6] / s);
  const R load = rrec[0] * 0.5 / n / rad / sn;
  const R cap = rrec[1] / rrec[6] / (kPi / s - 2.0 * n);
  if (irec[2] == 6) return (0.01425 * rrec[2] + 0.2095) * rrec[3] * rrec[4] - cap - 0.0021 * load;
  if (irec[1] == 1) return 0.51 * rrec[4] * rrec[3] * rrec[7] - cap - 0.001327 * load;
  return 0.46 * rrec[4] * rrec[3] * rrec[7] - cap;
}

namespace {

// A sizing iteration without a solution (status kFlexNoSideAngle or kFlexNoColumn): no geometry.
template <class R>
void sizing_failed(FlexSizingIteration<R>& out, std::int64_t status) {
  out.weirl = RMISS;
  out.adc = RMISS;
  out.aact = RMISS;
  out.diam = RMISS;
  out.status = status;
}

}  // namespace

template <class R>
void FLXSZIT(const ValveSizing<R>& in, FlexSizingIteration<R>& out) {
  out.chart = 1.0;
  out.status = 0;
  const std::int64_t np = in.npass;
  const double n = static_cast<double>(np);
  out.vload = in.vmass / in.rhov * 35.314666721488585 * sqrt(in.rhov / kmax(0.05 * in.rhol, in.rhol - in.rhov));
  const R gpm = in.lmass / in.rhol * 15850.32312;
  const R ts = in.tspace / 0.0254;
  const R rl = in.rhol / 16.018463;
  const R rv = in.rhov / 16.018463;

  // Design downcomer velocity: method 6 by the chart-3 form without system factor, the others by
  // the Koch residence time times the design fraction of flood.
  if (in.method == KOLM_FLOOD_BULLETIN_960) {
    const R drho = rl - rv;
    // (a density difference or spacing without a value compares as the marker)
    if (numeric::compared(drho) >= 30.0) {
      out.vdc = numeric::compared(ts) > 30.0 ? R(218.75) : R(7.29166667 * ts);
    } else {
      if (drho < 19.0) out.status = -1;  // below the chart; the fit is used as it stands
      const R p = drho * ((-0.002197301 * drho + 0.1811518) * drho - 5.083186) + 53.91609;
      if (ts <= 30.0) {
        out.vdc = 37.4025 * ts / (5.13 + sqrt(24.0 / ts) * (p - 5.13));
      } else {
        out.vdc = 1122.075 / (5.13 + 0.89442719 * (p - 5.13));
      }
    }
  } else {
    const std::int64_t irec[2] = {4, 2};
    const R rrec[4] = {in.rhol, in.rhov, in.foam, in.tspace};
    R design[2];
    DCDESVEL(irec, rrec, design);
    out.vdc = in.ff * design[0] / 6.3090196e-05 * 0.09290304;
    FLXTAB(rv, ts, out.chart);
  }

  std::int64_t form = in.method == KOLM_FLOOD_BULLETIN_960 ? 0 : 1;
  for (;;) {
    const R a1 = gpm / n / out.vdc;  // downcomer area per pass, ft2
    const std::int64_t irec[3] = {np, form, in.method};
    const R rrec[8] = {gpm, out.vload, ts, in.foam, in.ff, out.vdc, a1, out.chart};

    // Upper end of the bracket: from 1.56 down by factors of 1.1 until the residual is not
    // positive (on values; the end carries no derivative).
    double rvals[8];
    for (std::size_t k = 0; k < 8; ++k) rvals[k] = value(rrec[k]);
    double top = 1.56;
    bool bracketed = false;
    for (int divisions = 0;; ++divisions) {
      if (!(FLXSZRES(top, irec, rvals) > 0.0)) {
        bracketed = true;
        break;
      }
      if (divisions == 77) break;
      top = top / 1.1;
    }
    if (!bracketed) {
      sizing_failed(out, kFlexNoSideAngle);
      return;
    }
    // A residual below 0 at the lower end as well (a liquid load whose weir term outweighs the chart
    // down to an angle of 0.001): the angle that meets the chart lies below the bracket, and the
    // search ends on its lower end, which serves only where it leaves the downcomers short of the
    // minimum fraction (as the angle below it would), whose geometry does not read it.
    bool without_root = false;
    const R theta = numeric::brentz_or_no_value([&](const R& t) { return FLXSZRES(t, irec, rrec); }, 0.001, R(top),
                                                1e-06, R(0.0), &without_root);

    R d = 0.6096 * sqrt(a1 / (theta - sin(theta) * cos(theta)));
    R acol = 0.7853981633974483 * (d * d);
    R a1m = 0.09290304 * a1;
    R weirl = d * sin(theta);
    R act = acol - 2.0 * n * a1m;
    // The downcomers are raised to the minimum fraction, a bound of their area: a fraction without
    // a value compares as the marker; a downcomer share of the column without one (formed from a
    // missing input) leaves the bound without one, and the areas, weir and diameter formed from it.
    const double short_of = numeric::compared(in.dcmin) - value(n * a1m / acol);
    if (std::isnan(short_of)) [[unlikely]] {
      const R none = n * a1m / acol;
      a1m = none;
      acol = none;
      d = none;
      act = none;
      weirl = none;
    } else if (short_of > 1e-06) {
      // Downcomers below the minimum area: the side segment of the minimum fraction, its angle by
      // fixed-point steps on values, then the areas in closed form (an angle without a value,
      // formed from a fraction without one, ends the steps: what is formed from it has none).
      const double pf = kPi * in.dcmin / n;
      double prev = 0.5;
      double th = 0.42073549240394825 + pf;
      for (int steps = 1; !(std::fabs(th - prev) <= 1e-06) && !std::isnan(th); ++steps) {
        if (steps >= 100) {
          sizing_failed(out, kFlexNoSideAngle);
          return;
        }
        prev = th;
        th = std::sin(prev) * std::cos(prev) + pf;
      }
      const double w = std::sqrt(n / (in.dcmin * kPi));
      const double s = std::sin(th);
      const double kk = 1.0 / in.dcmin - 2.0;
      R y;
      if (in.method == KOLM_FLOOD_BULLETIN_960 || form == 1) {
        const R x = in.method == KOLM_FLOOD_BULLETIN_960 ? R((0.01425 * ts + 0.2095) * in.foam * in.ff) : R(0.51 * in.foam * in.ff * out.chart);
        const double kl = in.method == KOLM_FLOOD_BULLETIN_960 ? 0.0021 : 0.001327;
        const R b = -(kl * gpm * 0.5 / n) / w / s;
        y = (sqrt(b * b + 4.0 * x * out.vload / (kk * n)) - b) * 0.5 / x;
      } else {
        const R x = 0.46 * in.foam * in.ff * out.chart;
        y = sqrt(out.vload / (kk * n * x));
      }
      a1m = 0.09290304 * (y * y);
      acol = n * a1m / in.dcmin;
      d = sqrt(4.0 * acol / kPi);
      act = acol - 2.0 * n * a1m;
      weirl = d * s;
    } else if (without_root) [[unlikely]] {
      // (a geometry formed from the end of a search without a root: none, as where no upper end
      // is found)
      sizing_failed(out, kFlexNoSideAngle);
      return;
    }
    // A column wider than any (a diameter beyond 1e30 m, at a system factor or fraction of flood
    // near 0) has no layout: the sizing finds no diameter.
    if (value(d) > 1e30) {
      sizing_failed(out, kFlexNoColumn);
      return;
    }
    out.weirl = weirl;
    out.adc = a1m;
    out.aact = act;
    out.diam = d;
    if (in.method == KOLM_FLOOD_BULLETIN_960 || form == 2) return;
    // Vapour-to-liquid ratio of the first capacity form above its range: the second form.
    // (a ratio without a value compares as the marker: the second form, whose diameter is formed
    // from the same traffic)
    const double vl = (value(out.vload) / (value(act) / 0.09290304)) / ((value(gpm) / n) / (value(weirl) / 0.3048));
    if (!(numeric::compared(vl) > 0.0102)) return;
    form = 2;
  }
}

template <class R>
void FLXSZ(const ValveSizing<R>& in, TraySizing<R>& out, channel::ENGCTL&) {
  out.status = 0;
  out.status2 = 0;
  FlexSizingIteration<R> it;
  FLXSZIT(in, it);
  out.status = it.status;
  out.dia.weirl = it.weirl;
  out.dia.vdc = it.vdc;
  out.dia.adc = it.adc;
  out.dia.aact = it.aact;
  out.dia.diam = it.diam;
  if (it.status == kFlexNoSideAngle || it.status == kFlexNoColumn) {
    // No geometry: no capacity factor.
    out.dia.caf0 = RMISS;
    return;
  }

  // Capacity factor at flood (m/s) and, at the minimum diameter, the flood ratio: values only.
  const double n = static_cast<double>(in.npass);
  const double rl = value(in.rhol) / 16.018463;
  const double rv = value(in.rhov) / 16.018463;
  const double root = std::sqrt(rv / kmax(0.05 * rl, rl - rv));
  const double qv = value(in.qvap) / 0.028316846;
  const double sf = value(in.foam);
  const double cap = qv / (value(it.aact) / 0.09290304) * root / value(in.ff) / sf;
  // (a diameter or minimum without a value compares as the marker: a diameter without one is at
  // least any minimum, and the capacity factor formed from its active area has none either)
  if (numeric::compared(it.diam) >= numeric::compared(in.dmin)) {
    out.dia.caf0 = cap * 0.3048;
    return;
  }
  const double dmin = in.dmin / 0.3048;
  const double area = 0.78539816 * (dmin * dmin);
  const double a1 = in.dcmin * area / n;
  const double ap = (area - 2.0 * a1 * n) / n;
  double weir = 0.0;
  std::int64_t weir_status = 0;
  KOLM_WEIRL(dmin, a1, weir, weir_status);
  const double capm = qv / ap * root;
  const double load = value(in.qliq) / 6.3090196e-05 / weir;
  if (in.method == KOLM_FLOOD_BULLETIN_960) {
    out.dia.caf0 = (0.01425 * value(in.tspace) / 0.0254 + 0.2095) * (1.0 - 0.0021 / (capm / load + 0.0021)) * 0.3048;
    return;
  }
  const double c = value(it.chart);
  const double r = capm / load <= 0.0102 ? (0.001327 * load + capm) / 0.51 / c / sf : capm / 0.46 / c / sf;
  out.flood_ratio = r;
  out.dia.caf0 = capm / r / sf * 0.3048;
}

KOLM_INSTANTIATE_ROUTINES(FLXTAB, FLXFLOOD, FLXDP, FLXDCSZ, FLXDCB, FLXRT, FLXSZRES, FLXSZIT, FLXSZ)

}  // namespace kolm::trays
