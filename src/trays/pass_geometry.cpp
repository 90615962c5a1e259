// Per-pass geometry of one- to four-pass trays.
#include "trays/pass_geometry.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>

#include "numeric/zero_finders.h"
#include "numeric/instantiate.h"
#include "trays/circle_geometry.h"
#include "trays/tray_defaults.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::IMISS;
using numeric::RMISS;
using numeric::value;

void DCVOLRT(double lmass, double rhol, double atop, double abot, double h, double ha, double hc, double& vol,
             double& tres) {
  const double q = lmass / rhol;
  vol = (abot * h + (atop - abot) * (ha + (h - ha - hc) * 0.5)) * 0.001;
  tres = vol / q;
}

void DCVOLRT2(double lmass, double rhol, double atop, double abot, double h, double ha, double hc, double& vol,
              double& tres) {
  DCVOLRT(lmass, rhol, atop, abot, h, ha, hc, vol, tres);
}

namespace {

// The chords a pass-geometry routine supplies to the steps all layouts share. A layout of n passes
// sets cells 0 .. n-1, the only ones the shared steps read. The outlet weir chords are formed in
// the geometry's weir lengths; the chord at each clearance edge and the bottom area bounding each
// clearance area are cells formed elsewhere, which the layout names.
template <class R>
struct PassChords {
  explicit PassChords(PassGeometry<R>& g) : weir(g.weir_len) {}
  PassArray<R>& weir;                                 // outlet weir chord of pass k
  PassArray<R> inlet = unset_pass_cells<R>();         // inlet chord of pass k
  PassArray<R> middle = unset_pass_cells<R>();        // chord at the middle of the flow path of pass k
  std::array<const R*, 4> edge{};                     // chord at the clearance edge of downcomer k
  std::array<const R*, 4> clr_bottom{};               // bottom area bounding the clearance area of downcomer k
};

// Writes x... into cells 0, 1, ... of a, each straight into its cell.
template <class A, class... X>
void set_cells(A& a, X&&... x) {
  std::size_t k = 0;
  ((a[k++] = std::forward<X>(x)), ...);
}

// The column area between the chords at h1 and h2 (KOLM_CALARE), the chords at hand serving their
// heights (form_area_between_chords).
template <class R>
R area_between(const R& d, const R& h1, const R* chord1, const R& h2, const R* chord2) {
  R area = numeric::unset_real<R>();
  form_area_between_chords(area, d, h1, chord1, h2, chord2);
  return area;
}

// Layout steps every layout shares, for passes (and downcomers) 0 .. n-1, once the active areas are
// set: mean flow widths, clearance areas, bottom/top ratios, the copies, and the counts per active
// area, which the valve methods may complete with their default.
template <class R>
void shared_pass_steps(int n, const PassChords<R>& c, PassGeometry<R>& g) {
  for (int k = 0; k < n; ++k) {
    g.weir_len_dc[k] = value(c.weir[k]);
    g.hweir_out[k] = g.hweir[k];
    g.mean_width[k] = (c.weir[k] + c.inlet[k] + c.middle[k]) / 3.0;
    g.clear_area[k] = numeric::kmin(*c.clr_bottom[k], g.clearance[k] * *c.edge[k] * 1e-6);
    g.bot_top_pct[k] = value(g.dc_bot[k]) / value(g.dc_top[k]) * 100.0;
    if (g.count[k] == IMISS) {
      g.count_density[k] = g.count_default;
    } else {
      g.count_density[k] = static_cast<double>(g.count[k]) / g.active[k];
    }
  }
}

// Traffic steps every layout shares, for passes (and downcomers) 0 .. n-1, once the pass flows
// are set: weir loads, downcomer velocities, the velocity under the downcomers, volumes and
// residence times (liq_dc: the liquid into downcomer k).
// These results carry no derivative: they are formed in values.
template <class R>
void shared_traffic_steps(int n, const std::array<const R*, 4>& liq_dc, PassGeometry<R>& g) {
  const double rhol = value(g.rhol);
  for (int k = 0; k < n; ++k) {
    const double into_dc = value(*liq_dc[static_cast<std::size_t>(k)]);
    const double liq = value(g.liq_pass[k]);
    g.weir_load[k] = liq / rhol * 264.18 * 60.0 / (value(g.weir_len[k]) / 304.8);
    g.dc_velocity[k] = into_dc / rhol * 264.18 * 60.0 / (10.7639 * value(g.dc_top[k]));
    g.v_under[k] = liq / rhol / value(g.clear_area[k]);
    DCVOLRT(into_dc, rhol, value(g.dc_top[k]), value(g.dc_bot[k]), value(g.tspace), g.hstraight[k],
            value(g.clearance[k]), g.dc_volume[k], g.tres_dc[k]);
  }
}

// Whether the flows split by active area can leave out the shares' terms: the shares carry no
// derivative (the layout formed in values) and the flows' values are finite, so that a flow's
// value times a share's zero rows adds nothing (but the sign of a zero row). A type of a few fixed
// rows forms both terms at no cost worth a test.
template <class R>
bool constant_share_terms(const PassGeometry<R>& g) {
  if constexpr (numeric::is_dual<R>) {
    if constexpr (!numeric::fixed_rows<R::capacity>)
      return g.constant_shares && std::isfinite(value(g.vap)) && std::isfinite(value(g.liq));
  }
  return false;
}

// The liquid into downcomer k: the pass flows (one, three and four passes).
template <class R>
std::array<const R*, 4> pass_liquids(const PassGeometry<R>& g) {
  return {&g.liq_pass[0], &g.liq_pass[1], &g.liq_pass[2], &g.liq_pass[3]};
}

// Pairing of the downcomer results with the passes for one, three and four passes.
template <class R>
void pair_downcomers_with_passes(int n, PassGeometry<R>& g) {
  for (int k = 0; k < n; ++k) {
    g.dc_top_pass[k] = g.dc_top[k];
    g.dc_bot_pass[k] = value(g.dc_bot[k]);
    g.clear_area_pass[k] = g.clear_area[k];
    g.hstraight_pass[k] = g.hstraight[k];
    g.clear_pass[k] = value(g.clearance[k]);
  }
}

// Three and four passes: the off-centre position (balanced when missing) into the width arrays,
// its bottom counterpart centred under the top, and the column area.
template <class R>
void place_off_centre(std::int64_t npass, PassGeometry<R>& g) {
  const int c = static_cast<int>(npass) - 1;
  if (g.x == RMISS) {
    PASSBAL(npass, g.diam, g.wtop.data(), g.wbot.data(), g.x);
    g.x_balanced = true;
  }
  g.wtop[c] = g.x;
  g.wbot[c] = g.x - (g.wbot[c - 1] - g.wtop[c - 1]) / 2.0;
  const R zero = 0.0;
  form_area_between_chords(g.col_area, g.diam, zero, static_cast<const R*>(nullptr), zero, static_cast<const R*>(nullptr));
}

template <class R>
void layout1(PassGeometry<R>& g) {
  const R& d = g.diam;
  const R& wt = g.wtop[0];
  const R& wb = g.wbot[0];
  const R zero = 0.0;
  const R* const none = nullptr;
  FLOWPATHL(1, d, g.wtop.data(), g.wbot.data(), g.flow_path.data());
  const R& fp = g.flow_path[0];
  PassChords<R> c(g);
  form_chord(c.weir[0], d, wt);
  form_chord(c.inlet[0], d, wb);
  form_chord(c.middle[0], d, R(wb + fp / 2.0));
  c.edge[0] = &c.inlet[0];
  form_area_between_chords(g.dc_top[0], d, R(d - wt), none, zero, none);
  form_area_between_chords(g.dc_bot[0], d, R(d - wb), none, zero, none);
  c.clr_bottom[0] = &g.dc_bot[0];
  g.col_share[0] = g.col_area;
  form_area_between_chords(g.active[0], d, wt, &c.weir[0], wb, &c.inlet[0]);
  shared_pass_steps(1, c, g);
  pair_downcomers_with_passes(1, g);
  g.net[0] = g.col_area - g.dc_top[0];
  g.dc_total[0] = value(g.dc_top[0]);
  g.dc_pct_col[0] = g.dc_total[0] / value(g.col_area) * 100.0;
  g.dc_pct_active[0] = g.dc_total[0] / value(g.active[0]) * 100.0;
}

template <class R>
void traffic1(PassGeometry<R>& g) {
  g.vap_pass[0] = g.vap;
  g.liq_pass[0] = g.liq;
  shared_traffic_steps(1, {&g.liq, &g.liq, &g.liq, &g.liq}, g);
  g.tres_pass[0] = g.tres_dc[0];
}

template <class R>
void layout2(PassGeometry<R>& g) {
  const R& d = g.diam;
  const R& wt1 = g.wtop[0];
  const R& wt2 = g.wtop[1];
  const R& wb1 = g.wbot[0];
  const R& wb2 = g.wbot[1];
  const R zero = 0.0;
  for (int k = 0; k < 2; ++k) g.col_share[k] = g.col_area / 2.0;
  FLOWPATHL(2, d, g.wtop.data(), g.wbot.data(), g.flow_path.data());
  const R& fp1 = g.flow_path[0];
  const R& fp2 = g.flow_path[1];
  const R top2_at = wb1 + fp2;
  const R bot2_at = wt1 + fp1;
  const R* const none = nullptr;
  PassChords<R> c(g);
  form_chord(c.weir[0], d, wt1);
  form_chord(c.weir[1], d, top2_at);
  form_chord(c.inlet[0], d, R((d - wb2) / 2.0));
  form_chord(c.inlet[1], d, wb1);
  form_chord(c.middle[0], d, R(wt1 + fp1 / 2.0));
  form_chord(c.middle[1], d, R(wb1 + fp2 / 2.0));
  set_cells(c.edge, &c.inlet[1], &c.inlet[0]);
  form_area_between_chords(g.dc_top[0], d, R(d - wt1), none, zero, none);
  form_area_between_chords(g.dc_top[1], d, top2_at, &c.weir[1], top2_at, &c.weir[1]);
  form_area_between_chords(g.dc_bot[0], d, R(d - wb1), none, zero, none);
  form_area_between_chords(g.dc_bot[1], d, bot2_at, none, bot2_at, none);
  // The centre downcomer takes the liquid of both passes; its clearance is bounded by half its
  // bottom area, the share of one pass.
  const R half_bot2 = 0.5 * g.dc_bot[1];
  set_cells(c.clr_bottom, &g.dc_bot[0], &half_bot2);
  form_area_between_chords(g.active[0], d, wt1, &c.weir[0], R((wb2 + d) / 2.0), none);
  form_area_between_chords(g.active[1], d, wb1, &c.inlet[1], R((wt2 + d) / 2.0), none);
  shared_pass_steps(2, c, g);
  // Pass 1 pairs with the centre downcomer, pass 2 with the side downcomer.
  g.dc_top_pass[0] = 0.5 * g.dc_top[1];
  g.dc_top_pass[1] = g.dc_top[0];
  g.dc_bot_pass[0] = value(half_bot2);
  g.dc_bot_pass[1] = value(g.dc_bot[0]);
  g.clear_area_pass[0] = g.clear_area[1];
  g.clear_area_pass[1] = g.clear_area[0];
  g.hstraight_pass[0] = g.hstraight[1];
  g.hstraight_pass[1] = g.hstraight[0];
  g.clear_pass[0] = value(g.clearance[1]);
  g.clear_pass[1] = value(g.clearance[0]);
  g.net[0] = (g.col_area - g.dc_top[1]) / 2.0;
  g.net[1] = (g.col_area - 2.0 * g.dc_top[0]) / 2.0;
  g.dc_total[0] = value(2.0 * g.dc_top[0]);
  g.dc_total[1] = value(g.dc_top[1]);
  for (int k = 0; k < 2; ++k) {
    g.dc_pct_col[k] = g.dc_total[k] / value(g.col_area) * 100.0;
    g.dc_pct_active[k] = g.dc_total[k] / value(2.0 * g.active[k]) * 100.0;
  }
}

// Each pass carries half the flows; the centre downcomer takes the liquid of both.
template <class R>
void traffic2(PassGeometry<R>& g) {
  for (int k = 0; k < 2; ++k) {
    g.vap_pass[k] = g.vap / 2.0;
    g.liq_pass[k] = g.liq / 2.0;
  }
  shared_traffic_steps(2, {&g.liq_pass[0], &g.liq, &g.liq, &g.liq}, g);
  for (int k = 0; k < 2; ++k) g.tres_pass[k] = g.tres_dc[k];
}

template <class R>
void layout3(PassGeometry<R>& g) {
  place_off_centre(3, g);
  const R& d = g.diam;
  const R& wt1 = g.wtop[0];
  const R& wt2 = g.wtop[1];
  const R& x = g.wtop[2];
  const R& wb1 = g.wbot[0];
  const R& wb2 = g.wbot[1];
  const R& xb = g.wbot[2];
  const R zero = 0.0;
  const R* const none = nullptr;
  const R top2_at = wt2 + x;
  const R bot2_at = xb + wb2;
  const R beyond_xb = d - xb;
  const R beyond_x = d - x;
  // The weir and inlet chords serve the areas cut at their heights.
  PassChords<R> c(g);
  form_chord(c.weir[0], d, wt1);
  form_chord(c.weir[1], d, top2_at);
  form_chord(c.weir[2], d, x);
  form_chord(c.inlet[0], d, xb);
  form_chord(c.inlet[1], d, bot2_at);
  form_chord(c.inlet[2], d, wb1);
  // Active areas for the flow split.
  PassArray<R> a = unset_pass_cells<R>();
  form_area_between_chords(a[0], d, beyond_xb, none, wt1, &c.weir[0]);
  form_area_between_chords(a[1], d, bot2_at, &c.inlet[1], top2_at, &c.weir[1]);
  form_area_between_chords(a[2], d, beyond_x, none, wb1, &c.inlet[2]);
  const R sum = a[0] + a[1] + a[2];
  for (int k = 0; k < 3; ++k) g.flow_share[k] = a[k] / sum;
  g.constant_shares = false;
  FLOWPATHL(3, d, g.wtop.data(), g.wbot.data(), g.flow_path.data());
  const R& fp1 = g.flow_path[0];
  const R& fp2 = g.flow_path[1];
  const R& fp3 = g.flow_path[2];
  form_chord(c.middle[0], d, R(wt1 + fp1 / 2.0));
  c.middle[1] = d;
  form_chord(c.middle[2], d, R(wb1 + fp3 / 2.0));
  set_cells(c.edge, &c.inlet[2], &c.inlet[1], &c.inlet[0]);
  // The off-centre downcomer's area is shared by the passes on both sides of it.
  form_area_between_chords(g.dc_top[0], d, R(d - wt1), none, zero, none);
  g.dc_top[1] = 0.5 * area_between(d, R(wb2 + xb + fp2), none, x, &c.weir[2]);
  g.dc_top[2] = g.dc_top[1];
  g.dc_top[3] = 0.0;
  form_area_between_chords(g.dc_bot[0], d, R(d - wb1), none, zero, none);
  g.dc_bot[1] = 0.5 * area_between(d, R(wt2 + x + fp2), none, xb, &c.inlet[0]);
  g.dc_bot[2] = g.dc_bot[1];
  g.dc_bot[3] = 0.0;
  set_cells(c.clr_bottom, &g.dc_bot[0], &g.dc_bot[1], &g.dc_bot[2]);
  form_area_between_chords(g.col_share[0], d, R(d - xb - wb2 / 2.0), none, zero, none);
  form_area_between_chords(g.col_share[1], d, R(wt2 / 2.0 + x), none, R(wb2 / 2.0 + xb), none);
  g.col_share[2] = g.col_share[0];
  form_area_between_chords(g.active[0], d, wt1, &c.weir[0], beyond_xb, none);
  form_area_between_chords(g.active[1], d, top2_at, &c.weir[1], bot2_at, &c.inlet[1]);
  form_area_between_chords(g.active[2], d, wb1, &c.inlet[2], beyond_x, none);
  shared_pass_steps(3, c, g);
  pair_downcomers_with_passes(3, g);
  g.net[0] = g.dc_bot[2] + g.active[0];
  g.net[1] = g.dc_bot[1] + g.active[1];
  g.net[2] = g.dc_bot[0] + g.active[2];
  const double total = value(g.dc_top[0] + g.dc_top[1] + g.dc_top[2]);
  const double active = value(g.active[0] + g.active[1] + g.active[2]);
  for (int k = 0; k < 3; ++k) {
    g.dc_total[k] = total;
    g.dc_pct_col[k] = total / value(g.col_area) * 100.0;
    g.dc_pct_active[k] = total / active * 100.0;
  }
}

// The flows split by active area; the passes beside the off-centre downcomer report its mean
// residence time.
template <class R>
void traffic3(PassGeometry<R>& g) {
  if (constant_share_terms(g)) {
    for (int k = 0; k < 3; ++k) {
      const double f = value(g.flow_share[k]);
      g.vap_pass[k] = g.vap * f;
      g.liq_pass[k] = g.liq * f;
    }
  } else {
    for (int k = 0; k < 3; ++k) {
      const R& f = g.flow_share[k];
      g.vap_pass[k] = g.vap * f;
      g.liq_pass[k] = g.liq * f;
    }
  }
  shared_traffic_steps(3, pass_liquids(g), g);
  const double tres_off = (g.tres_dc[1] + g.tres_dc[2]) / 2.0;
  g.tres_pass[0] = g.tres_dc[0];
  for (int k = 1; k < 3; ++k) g.tres_pass[k] = tres_off;
}

template <class R>
void layout4(PassGeometry<R>& g) {
  place_off_centre(4, g);
  const R& d = g.diam;
  const R& wt1 = g.wtop[0];
  const R& wt2 = g.wtop[1];
  const R& wt3 = g.wtop[2];
  const R& x = g.wtop[3];
  const R& wb1 = g.wbot[0];
  const R& wb2 = g.wbot[1];
  const R& wb3 = g.wbot[2];
  const R& xb = g.wbot[3];
  const R zero = 0.0;
  const R half_d = d / 2.0;
  const R* const none = nullptr;
  // The edges of the off-centre downcomer's neighbours (sums in either order are the same).
  const R inner_bot = xb + wb3;
  const R inner_top = x + wt3;
  // The weir and inlet chords serve the areas cut at their heights.
  PassChords<R> c(g);
  form_chord(c.weir[0], d, wt1);
  form_chord(c.weir[1], d, R((d - wt2) / 2.0));
  form_chord(c.weir[2], d, x);
  form_chord(c.weir[3], d, inner_top);
  form_chord(c.inlet[0], d, xb);
  form_chord(c.inlet[1], d, inner_bot);
  form_chord(c.inlet[2], d, wb1);
  // Each half of the tray (passes 1-2 and 3-4) carries half the flows, split by active area.
  form_area_between_chords(g.active[0], d, R(d - xb), none, wt1, &c.weir[0]);
  form_area_between_chords(g.active[1], d, inner_bot, &c.inlet[1], R((wt2 + d) / 2.0), none);
  form_area_between_chords(g.active[2], d, R(d - x), none, wb1, &c.inlet[2]);
  form_area_between_chords(g.active[3], d, inner_top, &c.weir[3], R((wb2 + d) / 2.0), none);
  const PassArray<R>& a = g.active;
  const R sum12 = a[0] + a[1];
  const R sum34 = a[2] + a[3];
  for (int k = 0; k < 4; ++k) g.flow_share[k] = a[k] / (k < 2 ? sum12 : sum34);
  g.constant_shares = false;
  FLOWPATHL(4, d, g.wtop.data(), g.wbot.data(), g.flow_path.data());
  const R& fp1 = g.flow_path[0];
  const R& fp2 = g.flow_path[1];
  const R& fp3 = g.flow_path[2];
  const R& fp4 = g.flow_path[3];
  form_chord(c.inlet[3], d, R(inner_top + fp4));
  form_chord(c.middle[0], d, R(wt1 + fp1 / 2.0));
  form_chord(c.middle[1], d, R(inner_bot + fp2 / 2.0));
  form_chord(c.middle[2], d, R(wb1 + fp3 / 2.0));
  form_chord(c.middle[3], d, R(inner_top + fp4 / 2.0));
  set_cells(c.edge, &c.inlet[2], &c.inlet[3], &c.inlet[0], &c.inlet[1]);
  const R top_centre_at = wt1 + wb3 + fp1 + fp2;
  const R bot_centre_at = wt3 + wb1 + fp3 + fp4;
  form_area_between_chords(g.dc_top[0], d, R(d - wt1), none, zero, none);
  g.dc_top[1] = 0.5 * area_between(d, top_centre_at, none, top_centre_at, none);
  g.dc_top[2] = 0.5 * area_between(d, R(d - x - wt3), none, x, &c.weir[2]);
  g.dc_top[3] = g.dc_top[2];
  form_area_between_chords(g.dc_bot[0], d, R(d - wb1), none, zero, none);
  g.dc_bot[1] = 0.5 * area_between(d, bot_centre_at, none, bot_centre_at, none);
  g.dc_bot[2] = 0.5 * area_between(d, R(d - xb - wb3), none, xb, &c.inlet[0]);
  g.dc_bot[3] = g.dc_bot[2];
  set_cells(c.clr_bottom, &g.dc_bot[0], &g.dc_bot[1], &g.dc_bot[2], &g.dc_bot[3]);
  form_area_between_chords(g.col_share[0], d, R(d - wt1 - wb3 / 2.0 - fp1), none, zero, none);
  form_area_between_chords(g.col_share[1], d, R(wb3 / 2.0 + wt1 + fp1), none, half_d, none);
  form_area_between_chords(g.col_share[2], d, R(d - wt3 / 2.0 - wb1 - fp3), none, zero, none);
  form_area_between_chords(g.col_share[3], d, R(wt3 / 2.0 + wb1 + fp3), none, half_d, none);
  shared_pass_steps(4, c, g);
  pair_downcomers_with_passes(4, g);
  g.net[0] = g.dc_bot[2] + g.active[0];
  g.net[1] = g.dc_bot[3] + g.active[1];
  g.net[2] = g.dc_bot[0] + g.active[2];
  g.net[3] = g.dc_bot[1] + g.active[3];
  const double total12 = value(2.0 * (g.dc_top[0] + g.dc_top[1]));
  const double total34 = value(2.0 * (g.dc_top[2] + g.dc_top[3]));
  const double active = value(g.active[0] + g.active[1] + g.active[2] + g.active[3]);
  for (int k = 0; k < 4; ++k) {
    g.dc_total[k] = k < 2 ? total12 : total34;
    g.dc_pct_col[k] = g.dc_total[k] / value(g.col_area) * 100.0;
    g.dc_pct_active[k] = g.dc_total[k] / active * 100.0;
  }
}

// Each half of the tray (passes 1-2 and 3-4) carries half the flows, split by active area; the
// passes of the off-centre downcomer report its mean residence time.
template <class R>
void traffic4(PassGeometry<R>& g) {
  if (constant_share_terms(g)) {
    for (int k = 0; k < 4; ++k) {
      const double f = value(g.flow_share[k]);
      g.vap_pass[k] = g.vap * 0.5 * f;
      g.liq_pass[k] = g.liq * 0.5 * f;
    }
  } else {
    for (int k = 0; k < 4; ++k) {
      const R& f = g.flow_share[k];
      g.vap_pass[k] = g.vap * 0.5 * f;
      g.liq_pass[k] = g.liq * 0.5 * f;
    }
  }
  shared_traffic_steps(4, pass_liquids(g), g);
  const double tres_off = (g.tres_dc[2] + g.tres_dc[3]) / 2.0;
  for (int k = 0; k < 4; ++k) g.tres_pass[k] = k < 2 ? g.tres_dc[k] : tres_off;
}

}  // namespace

template <class R>
void PASSGEO1(PassGeometry<R>& g) {
  layout1(g);
  traffic1(g);
}
template <class R>
void PASSGEO2(PassGeometry<R>& g) {
  layout2(g);
  traffic2(g);
}
template <class R>
void PASSGEO3(PassGeometry<R>& g) {
  layout3(g);
  traffic3(g);
}
template <class R>
void PASSGEO4(PassGeometry<R>& g) {
  layout4(g);
  traffic4(g);
}

namespace {

// ORs the bits of x's derivative rows in the active directions, less their sign bits, into rows:
// rows stays 0 exactly where every row is +0 or -0 (a NaN row leaves bits).
template <class R>
void or_derivative_bits(const R& x, std::uint64_t& rows) {
  if constexpr (numeric::is_dual<R>) {
    const int n = numeric::directions_of<R::capacity>();
    for (int k = 0; k < n; ++k) rows |= std::bit_cast<std::uint64_t>(x.d[k]) << 1;
  }
}

// Whether any geometry input the layout of n passes reads carries a derivative; for three and
// four passes the off-centre position has been placed (balanced where missing) already.
template <class R>
bool layout_inputs_carry_derivatives(int n, const PassGeometry<R>& g) {
  std::uint64_t rows = 0;
  or_derivative_bits(g.diam, rows);
  // Three and four passes: the off-centre cell is written from the position, and the column area
  // is formed.
  or_derivative_bits(n >= 3 ? g.x : g.col_area, rows);
  const int widths = n >= 3 ? n - 1 : n;
  for (int k = 0; k < n; ++k) {
    or_derivative_bits(g.hweir[k], rows);
    or_derivative_bits(g.clearance[k], rows);
    if (k < widths) {
      or_derivative_bits(g.wtop[k], rows);
      or_derivative_bits(g.wbot[k], rows);
    }
    if (g.count[k] == IMISS) or_derivative_bits(g.count_default, rows);
  }
  return rows != 0;
}

// Whether cells 0 .. cells-1 are all finite.
bool finite_cells(const PassArray<double>& a, int cells) {
  for (int k = 0; k < cells; ++k)
    if (!std::isfinite(a[static_cast<std::size_t>(k)])) return false;
  return true;
}

// The layout of a tray whose geometry carries no derivative: every layout result then has zero
// derivatives, so the layout runs on the values (the base routine) and its results are written as
// constants, cell for cell where the layout writes them. The off-centre position has been placed
// by the twin's own search, whose position the values take over. Where a result is not finite
// (a degenerate layout, whose partials need not be finite) nothing is written and false returned:
// the twin's layout then forms the derivatives as it always does.
template <class R>
bool layout_in_values(int n, PassGeometry<R>& g) {
  PassGeometry<double> v;
  for (int k = 0; k < 4; ++k) {
    v.wtop[k] = value(g.wtop[k]);
    v.wbot[k] = value(g.wbot[k]);
    v.hweir[k] = value(g.hweir[k]);
    v.clearance[k] = value(g.clearance[k]);
  }
  v.hstraight = g.hstraight;
  v.count = g.count;
  v.diam = value(g.diam);
  v.col_area = value(g.col_area);
  v.vap = value(g.vap);
  v.liq = value(g.liq);
  v.rhol = value(g.rhol);
  v.tspace = value(g.tspace);
  v.count_default = value(g.count_default);
  v.x = value(g.x);
  pass_layout(n, v);
  const int dc_cells = n >= 3 ? 4 : n;  // three passes write the empty fourth downcomer too
  for (const PassArray<double>* a : {&v.weir_len, &v.flow_path, &v.col_share, &v.active, &v.hweir_out, &v.mean_width,
                                     &v.clear_area, &v.count_density, &v.dc_top_pass, &v.clear_area_pass, &v.net})
    if (!finite_cells(*a, n)) return false;
  if (!finite_cells(v.dc_top, dc_cells) || !finite_cells(v.dc_bot, dc_cells)) return false;
  if (n >= 3 && (!finite_cells(v.flow_share, n) || !std::isfinite(v.col_area) ||
                 !std::isfinite(v.wtop[static_cast<std::size_t>(n - 1)]) ||
                 !std::isfinite(v.wbot[static_cast<std::size_t>(n - 1)])))
    return false;
  // Cells 0 .. cells-1 of a result (a constant where R carries derivatives).
  const auto put = [](auto& out, const PassArray<double>& in, int cells) {
    for (int k = 0; k < cells; ++k) out[static_cast<std::size_t>(k)] = in[static_cast<std::size_t>(k)];
  };
  put(g.weir_len, v.weir_len, n);
  put(g.flow_path, v.flow_path, n);
  put(g.col_share, v.col_share, n);
  put(g.active, v.active, n);
  put(g.hweir_out, v.hweir_out, n);
  put(g.mean_width, v.mean_width, n);
  put(g.clear_area, v.clear_area, n);
  put(g.count_density, v.count_density, n);
  put(g.dc_top_pass, v.dc_top_pass, n);
  put(g.clear_area_pass, v.clear_area_pass, n);
  put(g.net, v.net, n);
  put(g.weir_len_dc, v.weir_len_dc, n);
  put(g.bot_top_pct, v.bot_top_pct, n);
  put(g.dc_bot_pass, v.dc_bot_pass, n);
  put(g.hstraight_pass, v.hstraight_pass, n);
  put(g.clear_pass, v.clear_pass, n);
  put(g.dc_total, v.dc_total, n);
  put(g.dc_pct_col, v.dc_pct_col, n);
  put(g.dc_pct_active, v.dc_pct_active, n);
  put(g.dc_top, v.dc_top, dc_cells);
  put(g.dc_bot, v.dc_bot, dc_cells);
  if (n >= 3) {
    put(g.flow_share, v.flow_share, n);
    g.constant_shares = true;
    g.wtop[static_cast<std::size_t>(n - 1)] = v.wtop[static_cast<std::size_t>(n - 1)];
    g.wbot[static_cast<std::size_t>(n - 1)] = v.wbot[static_cast<std::size_t>(n - 1)];
    g.col_area = v.col_area;
  }
  return true;
}

}  // namespace

template <class R>
void pass_layout(std::int64_t npass, PassGeometry<R>& g) {
  if constexpr (numeric::is_dual<R>) {
    const int n = npass >= 1 && npass <= 3 ? static_cast<int>(npass) : 4;
    // The off-centre position is placed as the twin places it (its search differs from the
    // base's in the bracket tests), before the layout runs on the values.
    if (n >= 3 && g.x == RMISS) {
      PASSBAL(n, g.diam, g.wtop.data(), g.wbot.data(), g.x);
      g.x_balanced = true;
    }
    if (!layout_inputs_carry_derivatives(n, g) && layout_in_values(n, g)) return;
  }
  switch (npass) {
    case 1: return layout1(g);
    case 2: return layout2(g);
    case 3: return layout3(g);
    default: return layout4(g);
  }
}

template <class R>
void pass_traffic(std::int64_t npass, PassGeometry<R>& g) {
  switch (npass) {
    case 1: return traffic1(g);
    case 2: return traffic2(g);
    case 3: return traffic3(g);
    default: return traffic4(g);
  }
}

template <class R>
void pass_geometry(std::int64_t npass, PassGeometry<R>& g) {
  pass_layout(npass, g);
  pass_traffic(npass, g);
}

template <class R>
void PASSBAL(std::int64_t npass, const R& d, const R* wtop, const R* wbot, R& x) {
  using numeric::kmax;
  R blk[numeric::kRcrootCells];
  blk[numeric::kXlo] = d / 20.0;
  blk[numeric::kXhi] = d / 1.9;
  blk[numeric::kFtol] = 1e-8;
  blk[numeric::kXtol] = 1e-8;
  // (the first step from the incoming position: one without a value is the missing one's)
  const R incoming = std::isnan(value(x)) ? R(RMISS) : x;
  blk[numeric::kStep] = kmax(0.1 * incoming, R(100.0));
  blk[numeric::kFtarget] = 0.0;
  const R zero = 0.0;
  const R acol = KOLM_CALARE(d, zero, zero);
  // The areas that do not move with the position, formed once: three passes, the side
  // downcomer's top and bottom; four passes, the side downcomer's bottom and the centre downcomer.
  const R side_top = npass == 3 ? KOLM_CALARE(d, R(d - wtop[0]), zero) : numeric::unset_real<R>();
  const R side_bottom = KOLM_CALARE(d, R(d - wbot[0]), zero);
  const R centre = npass == 3 ? numeric::unset_real<R>() : R((d - wbot[1]) / 2.0);
  const R centre_area = npass == 3 ? numeric::unset_real<R>() : KOLM_CALARE(d, centre, centre);
  // Share of the active area of the pass between the side downcomer's bottom and the off-centre
  // downcomer's top at position p, less a third (three passes) or a quarter (four passes) of the
  // active area of its tray, relative to the column area.
  const auto residual = [&](const R& p) -> R {
    if (npass == 3) {
      const R g = p - (wbot[1] - wtop[1]) / 2.0;
      return ((acol - side_top - KOLM_CALARE(d, R(d - wtop[1] - p), p) - KOLM_CALARE(d, R(d - g - wbot[1]), g) -
               side_bottom) /
                  3.0 -
              KOLM_CALARE(d, R(d - p), wbot[0])) /
             acol;
    }
    return ((acol - 2.0 * side_bottom - centre_area - 2.0 * KOLM_CALARE(d, R(d - wtop[2] - p), p)) / 4.0 -
            KOLM_CALARE(d, R(d - p), wbot[0])) /
           acol;
  };
  // The incoming position has set the first step; the search starts afresh from D/6. The
  // position carries the derivatives of the search's own steps: where it stops is where its last
  // iterate lies, value and derivatives alike, converged or not.
  std::int64_t state = 1;
  x = d / 6.0;
  R r = numeric::unset_real<R>();
  for (int it = 0; it < 100 && state > 0; ++it) {
    if (wbot[0] > x) x = wbot[0];
    r = residual(x);
    numeric::RCROOT(state, x, r, blk);
  }
  // A residual without a value (formed from a width without one) places the downcomer nowhere:
  // the position is formed from it.
  if (std::isnan(value(r))) [[unlikely]]
    x = r;
}

template <class R>
LayoutFault impossible_layout(std::int64_t npass, const PassGeometry<R>& g, bool counted) {
  constexpr std::string_view kOutOfRange = " OUT OF RANGE";
  const int n = npass >= 1 && npass <= 3 ? static_cast<int>(npass) : 4;
  // The downcomer kinds (three and four passes: the width cell after the off-centre width holds
  // its position, which the flow paths bound).
  const int kinds = downcomer_kinds(npass);
  // (the cells of the off-centre downcomer: three passes 2 and 3, four passes 3 and 4; a position
  // given without a value, one refused, places it nowhere, and every area formed from it has none)
  const bool placed = n >= 3 && !g.x_balanced;
  if (placed && std::isnan(value(g.x))) return {"OFCWALL", kOutOfRange};
  for (int k = 0; k < n; ++k) {
    const bool off_centre = placed && k >= n - 2;
    if (!(value(g.dc_top[k]) > 0.0)) return {off_centre ? "OFCWALL" : "DCTOPW", kOutOfRange};
    if (!(value(g.dc_bot[k]) > 0.0)) return {off_centre ? "OFCWALL" : "DCBOTW", kOutOfRange};
  }
  for (int k = 0; k < n; ++k) {
    if (!(value(g.hweir[k]) >= 0.0)) return {"HWEIR", kOutOfRange};
    if (!(value(g.clearance[k]) >= 0.0)) return {"DCCLR", kOutOfRange};
  }
  // (the straight height of a sloped downcomer is the caller's; a vertical one's is the spacing
  // less the clearance, which its volume does not read)
  for (int k = 0; k < kinds; ++k)
    if (value(g.wtop[k]) != value(g.wbot[k]) && !(g.hstraight[k] >= 0.0)) return {"DCSTRH", kOutOfRange};
  for (int k = 0; k < n; ++k)
    if (!(value(g.flow_path[k]) > 0.0)) return {"NO FLOW PATH BETWEEN DOWNCOMERS", {}};
  for (int k = 0; k < n; ++k)
    if (!(value(g.active[k]) > 0.0)) return {"NO ACTIVE AREA", {}};
  for (int k = 0; counted && k < n; ++k)
    if (!(value(g.count_density[k]) >= 0.0)) return {g.count[k] == IMISS ? "VDENS" : "NVALV", kOutOfRange};
  return {};
}

KOLM_INSTANTIATE_ROUTINES(PASSGEO1, PASSGEO2, PASSGEO3, PASSGEO4, pass_geometry, pass_layout, pass_traffic, PASSBAL,
                          impossible_layout)

}  // namespace kolm::trays
