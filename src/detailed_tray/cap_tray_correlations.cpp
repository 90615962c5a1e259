// Bubble-cap tray correlations of the detailed tray model: the dry drop through risers and slots,
// the clear liquid from the liquid gradient across the rows of caps, the aerated wet drop and the
// downcomer backup.
#include <cmath>
#include <cstdint>

#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_terms.h"
#include "numeric/instantiate.h"
#include "numeric/zero_finders.h"
#include "numeric/real.h"
#include "trays/tray_correlations.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::exp;
using numeric::expm1;
using numeric::kmax;
using numeric::kmin;
using numeric::pow;
using numeric::sqrt;

namespace {

// The aeration chart fit of the bubble-cap pressure drops: the exponential fit, which writes no
// range warning.
constexpr std::int64_t kCapAerationFit = 10;

template <class R>
R cap_aeration(const TodTraffic<R>& t, const R& active_area, const channel::ENGCTL& engctl) {
  const R f = tod_f_factor(t, active_area);
  std::int64_t trace = 0, hi = 0, lo = 0;
  R beta(1.0);
  trays::AERFITCP(kCapAerationFit, trace, hi, lo, f, beta, engctl);
  return beta;
}

}  // namespace

namespace {
// An exponent of the cap equation, clamped to +-80.59047825479.
template <class R>
R tod_cap_exponent(const R& arg) {
  return kmin(80.59047825479, kmax(-80.59047825479, arg));
}
}  // namespace

template <class R>
R tod_cap_exp(const R& arg) {
  return exp(tod_cap_exponent(arg));
}

namespace {

// Weir crest how (in) of the cap equation; 0.48 held in single precision. It does not depend on
// the trial gradient.
template <class R>
R cap_crest(const TodCapResidual<R>& rec) {
  return 0.47999998927116394 * rec.fw * pow(rec.load / 12.0, 2.0 / 3.0);
}

// The cap equation at a trial gradient per row x (in) with its crest.
template <class R>
R cap_residual(const R& x, const TodCapResidual<R>& rec, const R& how) {
  const R& r = rec.gap_ratio;
  const R& b = rec.vapour_term;
  return r / (1.0 + r) * 25.8 * sqrt(x / b) *
             (1.6 * x / b + 3.0 * (0.5 * x + rec.weir_height + 0.3 * rec.skirt / r + how)) -
         rec.load / rec.liquid_term;
}

template <class R>
void write_cap_result(const TodCapResidual<R>& rec, const R& how, TodCapResult<R>& result) {
  result.crest = how;
  result.liquid_term = rec.liquid_term;
  result.vapour_term = rec.vapour_term;
  result.fw = rec.fw;
}

}  // namespace

template <class R>
R TODCAPRES(const R& x, const TodCapResidual<R>& rec, TodCapResult<R>& result) {
  const R how = cap_crest(rec);
  write_cap_result(rec, how, result);
  return cap_residual(x, rec, how);
}

template <class R>
R TODCAPHL(const TodCapDeck<R>& deck, const TodTraffic<R>& t, TodCapResidual<R>& rec, TodCapResult<R>& result) {
  const R gpm = t.liq / t.rhol * 15850.22804;
  const R weir_ft = deck.weir_length / 0.3048;
  rec.liq = t.liq;
  rec.rhol = t.rhol;
  rec.load = gpm / weir_ft;
  rec.constriction = gpm / pow(weir_ft, 2.5);
  rec.weir_ratio = deck.weir_length / static_cast<double>(deck.passes) / deck.column_diam;
  std::int64_t status = 0;
  R fw(0.0);
  trays::DISCHCO(std::int64_t{10}, t.rhol, rec.weir_ratio, rec.constriction, fw, status);
  // F-factor on the column cross-section.
  const R column_area = 3.141592653589793 * (deck.column_diam * deck.column_diam) / 4.0;
  const R f = tod_f_factor(t, column_area);
  rec.weir_height = deck.weir_height / 0.0254;
  rec.skirt = tod_skirt_clearance(deck.skirt);
  rec.gap_ratio = deck.gap / deck.cap_diam;
  // A = 1.4848 (1 - exp(-0.076877 q^0.81617)), formed as -expm1 of the exponent: below a load of
  // about 2e-19 gpm/ft the exponential rounds to 1, where A is 0.114 q^0.81617 and q/A tends to 0.
  rec.liquid_term = -1.4848 * expm1(tod_cap_exponent(R(-0.076877 * pow(rec.load, 0.81617))));
  rec.vapour_term = 1.0 + (1.0978 * f - 1.2) / (1.0 + tod_cap_exp(R((26.922 - rec.load) / -20.667)));
  rec.fw = fw;
  // TODCAPRES = 0 on [0, 1000] in. Its crest and record do not change with the trial gradient:
  // they are formed once and left as every evaluation would leave them.
  const R how = cap_crest(rec);
  // (no root on the interval, the residual rising from -q/A at 0 and staying below 0 up to 1000 in
  // for a load or vapour term far beyond any tray's: no gradient, never the end of the interval)
  bool without_root = false;
  const R root = numeric::root_or_no_value([&rec, &how](const R& x) -> R { return cap_residual(x, rec, how); }, 0.0,
                                           R(1000.0), 1e-6, 0.0, &without_root);
  write_cap_result(rec, how, result);
  result.without_root = without_root;
  return root;
}

template <class R>
void TODCAPDP(const TodCapDeck<R>& deck, const TodTraffic<R>& t, TodDrops<R>& out, const channel::ENGCTL& engctl) {
  // A size code outside the table reads as the 3 in cap (tod_cap_value).
  const double slot_height = tod_cap_value(TodCapRowKey::slot_height, deck.cap_size);
  const double allowance = tod_cap_value(TodCapRowKey::static_allowance, deck.cap_size);
  const double riser_area = tod_cap_value(TodCapRowKey::riser_area, deck.cap_size);
  const double slot_area = tod_cap_value(TodCapRowKey::slot_area, deck.cap_size);
  const double annulus_ratio = tod_cap_value(TodCapRowKey::annulus_ratio, deck.cap_size);

  // Counts of caps and of rows across the flow path, nearest integers through the saturating
  // conversion: a zero pitch gives a bounded count. A count formed from an area or length without
  // value (traffic a section stage lacks) has none.
  const double cap_product = numeric::value(deck.cap_density) * numeric::value(deck.active_area);
  std::int64_t ncaps = numeric::to_nint(cap_product);
  if (ncaps < 1) ncaps = 1;
  const double row_ratio = numeric::value((deck.flow_path - deck.cap_diam) / ((deck.gap + deck.cap_diam) * 0.8660254037844386));
  const std::int64_t nrows = numeric::to_nint(row_ratio);
  const double caps = std::isnan(cap_product) ? cap_product : static_cast<double>(ncaps);
  const double rows_plus_one = std::isnan(row_ratio) ? row_ratio : static_cast<double>(nrows) + 1.0;

  // Dry drop through risers and slots.
  const R qv = t.vap / t.rhov * 35.314667;  // ft3/s
  const R vs = qv / (slot_area * caps / 144.0);
  const R vr = qv / (riser_area * caps / 144.0);
  const double k = 5.9576 * exp(-3.0088 * annulus_ratio) + 0.3639;
  const double hs4 = slot_height * slot_height * slot_height * slot_height;
  const R drho = tod_density_difference(t);
  out.dry = (k * (vr * vr) * t.rhov / t.rhol + 1.2 * pow(t.rhov / drho * hs4 * (vs * vs), 0.2)) * 25.4 *
            deck.dry_factor;

  // Clear liquid: gradient per row of caps and weir crest.
  TodCapResidual<R> rec;
  TodCapResult<R> result;
  const R per_row = TODCAPHL(deck, t, rec, result);
  out.gradient = rows_plus_one * per_row * 25.4;
  out.crest = result.crest * 25.4;
  out.without_root = result.without_root;

  const R beta = cap_aeration(t, deck.active_area, engctl);
  out.wet = (allowance * 25.4 + out.crest + 0.5 * out.gradient) * beta * deck.wet_factor;
  out.total = out.dry + out.wet;
}

template <class R>
R TODCAPDCB(const TodTraffic<R>& t, const R& active_area, const TodBackupIn<R>& in, const TodDrops<R>& drops,
            TodBackup<R>& out, const channel::ENGCTL& engctl) {
  const R beta = cap_aeration(t, active_area, engctl);
  const R aerated = (0.5 * drops.gradient + drops.crest + in.weir_height * 1000.0) * beta;
  tod_backup(t, in, drops.total, aerated, out);
  return aerated;
}

#define KOLM_TOD_CAP(R)                                                                                           \
  template R tod_cap_exp<R>(const R&);                                                                            \
  template R TODCAPRES<R>(const R&, const TodCapResidual<R>&, TodCapResult<R>&);                                  \
  template R TODCAPHL<R>(const TodCapDeck<R>&, const TodTraffic<R>&, TodCapResidual<R>&, TodCapResult<R>&);       \
  template void TODCAPDP<R>(const TodCapDeck<R>&, const TodTraffic<R>&, TodDrops<R>&, const channel::ENGCTL&);    \
  template R TODCAPDCB<R>(const TodTraffic<R>&, const R&, const TodBackupIn<R>&, const TodDrops<R>&,              \
                          TodBackup<R>&, const channel::ENGCTL&);
KOLM_TOD_CAP(double)
KOLM_TOD_CAP(Dual)
KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(KOLM_TOD_CAP)
#undef KOLM_TOD_CAP

}  // namespace kolm::detailed_tray
