// Sieve-tray correlations of the detailed tray model (pressure drop by froth or spray regime,
// downcomer backup, Kister and Haas jet flood) and the three that every tray type uses: the
// downcomer froth density, the aeration factor by tray family and the system limit without cap.
#include <cstdint>

#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_terms.h"
#include "numeric/instantiate.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::exp;
using numeric::pow;
using numeric::sqrt;

// ---- every tray type ------------------------------------------------------------------------

template <class R>
R TODFROTH(const TodTraffic<R>& t) {
  const R drho = tod_density_difference(t);
  return 0.36617 + 0.24215 / (1.0 + exp((378.54 - drho) / 72.439));
}

namespace {

// Aeration factor a1 e^(k1 F) + a0 + (1 - a1 - a0) e^(k2 F) of a tray family: 1 at F = 0.
struct AerationFit {
  std::int64_t family;  // 0: every code other than 1 and 2
  double a1, k1, a0, k2;
};
constexpr AerationFit kAerationFits[] = {
    {1, 0.76538, -1.0954, 0.14508, -7.4759},
    {2, 0.64652, -1.504, 0.15584, -10.948},
    {0, 0.54426, -1.2139, 0.050736, -10.948},
};

const AerationFit& aeration_fit(std::int64_t family) {
  for (const AerationFit& fit : kAerationFits)
    if (fit.family == family) return fit;
  return kAerationFits[2];
}

}  // namespace

template <class R>
R TODAERF(std::int64_t family, const TodTraffic<R>& t, const R& area) {
  const AerationFit& fit = aeration_fit(family);
  const R f = tod_f_factor(t, area);
  return fit.a1 * exp(fit.k1 * f) + fit.a0 + (1.0 - fit.a1 - fit.a0) * exp(fit.k2 * f);
}

template <class R>
R SYSLIMNC(const R& percentage, const TodTraffic<R>& t, const R& area) {
  const R drho = tod_density_difference(t);
  const R sigma_mn = 1000.0 * t.sigma;
  const R vapour_term = 0.445 * (1.0 - 1.0 / (1.4 * sqrt(drho / t.rhov) + 1.0)) * pow(sigma_mn / drho, 0.25);
  return vapour_term - 1.4 * percentage * t.liq / t.rhol / 100.0 / area;
}

// ---- sieve trays ------------------------------------------------------------------------------

template <class R>
void TODKHJF(const TodTraffic<R>& t, const TodSieveDeck<R>& deck, const R& flow_area, const R& spacing,
             const R& sysf, TodJetFlood<R>& out) {
  const R& af = deck.hole_fraction;
  const R d = deck.hole_diam * 1000.0;       // mm
  const R lw = deck.weir_length * 1000.0;    // mm
  const R ts = spacing * 1000.0;             // mm
  const R sigma_mn = t.sigma * 1000.0;
  const R ql = t.liq / t.rhol * 3600.0 / (lw / 1000.0);  // m3/h per m of weir
  const R density_power = 0.5 * (1.0 - 0.000909449 * d / af);
  const R hct = 0.497 * pow(af, -0.791) * pow(d, 0.833) / (1.0 + 0.013 * pow(ql, -0.59) * pow(af, -1.79)) *
                pow(996.348 / t.rhol, density_power);
  // Above 25 mN/m the surface tension no longer raises the flood: a bound with a zero derivative.
  const R sigma_cap = sigma_mn >= 25.0 ? R(25.0) : sigma_mn;
  const R cflood = 0.0277 * pow(d * d * sigma_cap / t.rhol, 0.125) * pow(t.rhov / t.rhol, 0.1) *
                   pow(ts / hct, 0.5) * sysf;
  const R drho = tod_density_difference(t);
  const R cs = t.vap / t.rhov / flow_area * sqrt(t.rhov / drho);
  out.percent = cs / cflood * 100.0;
  out.ratio = cflood / cs;
  out.cflood = cflood;
}

template <class R>
R TODSVDP(const TodTraffic<R>& t, const TodSieveDeck<R>& deck, TodDrops<R>& out) {
  const R& af = deck.hole_fraction;
  // Orifice coefficient; below a thickness of a tenth of the hole diameter the fit is held there
  // (a ratio without value stays so).
  const R ratio = deck.thickness / deck.hole_diam;
  const R r = !(ratio <= 0.1) ? ratio : R(0.1);
  const R c0 = 0.71974 * af + 0.21084 - 16.446 * pow(r, 6.1599) * exp(-6.5445 * pow(r, 2.0386)) +
               0.58713 * pow(r, 0.19238);
  const R uh = t.vap / t.rhov / (af * deck.active_area) / 0.3048;  // ft/s
  const R dry = 0.186 / (c0 * c0) * (t.rhov / t.rhol) * (uh * uh) * 25.4 * deck.dry_factor;

  const R qw = t.liq / t.rhol * 15850.22804 / (deck.weir_length / 0.0254);  // gpm per inch of weir
  const R rhol_lb = 0.062428 * t.rhol;
  const R ua = t.vap / t.rhov / deck.active_area / 0.3048;  // ft/s
  const R fa = ua * sqrt(0.062428 * t.rhov);
  const R dh = deck.hole_diam / 0.0254;  // in
  const R n = 0.023114 * dh / af;
  const R drho = tod_density_difference(t);
  const R froth_limit = 3.335 * pow(sqrt(rhol_lb) * qw / 100.0, n);
  R hl;  // clear liquid (in)
  if (froth_limit > fa) {
    const R hw = deck.weir_height / 0.0254;
    const R alpha = exp(-4.257 * pow(ua * sqrt(t.rhov / drho), 0.91));
    hl = alpha * (hw + 11.07 * (0.0327 + 0.0286 * exp(-3.5 * hw)) * pow(qw / alpha, 2.0 / 3.0));
  } else if (!(qw <= 0.0)) {  // (a weir load without value forms a clear liquid without value)
    hl = 0.29 * pow(af, -0.791) * pow(dh, 0.833) / (1.0 + 0.0036 * pow(qw, -0.59) * pow(af, -1.79)) *
         pow(62.2 / rhol_lb, 0.5 * (1.0 - n));
  } else {
    // Without liquid the fit's limit: no clear liquid (its unbounded term qw^-0.59 would leave
    // the derivatives not a number).
    hl = 0.0;
  }
  const R sigma_mn = 1000.0 * t.sigma;
  const R residual_head = pow(sigma_mn * sigma_mn * 0.062428 * drho / dh, 1.0 / 3.0) * 25.4;
  out.clear = hl * 25.4;
  out.dry = dry;
  out.wet = 0.2165 / rhol_lb * residual_head + deck.wet_factor * out.clear;
  out.total = out.dry + out.wet;
  return residual_head;
}

template <class R>
void TODSVDCB(const TodTraffic<R>& t, const TodBackupIn<R>& in, const TodDrops<R>& drops, TodBackup<R>& out) {
  tod_backup(t, in, drops.total, drops.clear, out);
}

#define KOLM_TOD_SIEVE(R)                                                                                         \
  template R TODFROTH<R>(const TodTraffic<R>&);                                                                   \
  template R TODAERF<R>(std::int64_t, const TodTraffic<R>&, const R&);                                            \
  template R SYSLIMNC<R>(const R&, const TodTraffic<R>&, const R&);                                               \
  template void TODKHJF<R>(const TodTraffic<R>&, const TodSieveDeck<R>&, const R&, const R&, const R&,            \
                           TodJetFlood<R>&);                                                                      \
  template R TODSVDP<R>(const TodTraffic<R>&, const TodSieveDeck<R>&, TodDrops<R>&);                              \
  template void TODSVDCB<R>(const TodTraffic<R>&, const TodBackupIn<R>&, const TodDrops<R>&, TodBackup<R>&);
KOLM_TOD_SIEVE(double)
KOLM_TOD_SIEVE(Dual)
KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(KOLM_TOD_SIEVE)
#undef KOLM_TOD_SIEVE

}  // namespace kolm::detailed_tray
