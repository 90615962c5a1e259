// Glitsch Ballast valve trays and the Glitsch capacity sizing.
#include "trays/ballast_trays.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "trays/tray_messages.h"
#include "trays/valve_shared.h"
#include "trays/flooding_methods.h"
#include "numeric/instantiate.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::kmax;
using numeric::kmin;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;
using numeric::square;
using numeric::value;

namespace {

// Valve hardware of the Ballast correlations. The rating and sizing copies differ in one cell:
// K2 of the V-4 valve on a 3-gauge deck is 0 in rating (the dry drop is then the partially-open
// term alone) and 0.5 in sizing.
constexpr std::array<double, 6> kValveThickIn = {0.037, 0.05, 0.06, 0.074, 0.104, 0.134};
constexpr std::array<double, 9> kMetalDensity = {480, 510, 553, 550, 283, 560, 168, 560, 708};
constexpr std::array<double, 2> kK1 = {0.2, 0.1};
constexpr double kK2Rating[2][4] = {{1.05, 0.92, 0.82, 0.58}, {0.5, 0.5, 0.5, 0.0}};
constexpr double kK2Sizing[2][4] = {{1.05, 0.92, 0.82, 0.58}, {0.5, 0.5, 0.5, 0.5}};
constexpr std::array<double, 4> kDeckThickM = {0.0018796, 0.0026416, 0.0034036, 0.00635};

constexpr double kDefaultValveDensity = 139.9307;  // 13 valves per ft2

bool in_table(std::int64_t code, std::size_t rows) { return code >= 1 && code <= static_cast<std::int64_t>(rows); }
std::size_t row(std::int64_t code) { return static_cast<std::size_t>(code - 1); }

// One history message: lines of 10 blanks, a 30-character label and the value in F12.5.
struct DumpLine {
  std::string_view label;
  double v;
};
void send_dump(HistoryMessage& m, std::initializer_list<DumpLine> lines, std::int64_t diagobj) {
  for (const DumpLine& l : lines) m.line().blanks(10).text(l.label).fixed(l.v, 12, 5);
  m.send(diagobj);
}

// The two blocks written after the diameter sizing (the header names the Ballast tray whatever
// the tray type, as the Glitsch sizing always has).
template <class R>
void write_sizing_blocks(const ValveSizing<R>& in, const ValveDiameter<R>& d, std::int64_t diagobj) {
  HistoryMessage b1;
  b1.line().blanks(10).text("TRAY TYPE -------------------- BALLAST");
  send_dump(b1,
            {{"VAPOR LOAD -------------------", value(in.vmass)},
             {"LIQUID LOAD ------------------", value(in.lmass)},
             {"VAPOR DENSITY ----------------", value(in.rhov)},
             {"LIQUID DENSITY ---------------", value(in.rhol)},
             {"COLUMN DIAMETER --------------", value(d.diam)},
             {"WEIR LENGTH ------------------", value(d.weirl)}},
            diagobj);
  HistoryMessage b2;
  send_dump(b2,
            {{"DOWNCOMER AREA ---------------", value(d.adc)},
             {"ACTIVE AREA ------------------", value(d.aact)},
             {"FLOW PATH LENGTH -------------", value(d.fpath)},
             {"DOWNCOMER VELOCITY -----------", value(d.vdc)},
             {"REDUCED VAPOR THROUGHPUT -----", value(d.vload)},
             {"CAF --------------------------", value(d.caf)},
             {"CAF0 -------------------------", d.caf0}},
            diagobj);
}

// The diameter sizing shared by the Ballast and Glitsch sizing, with its two history blocks.
template <class R>
void glitsch_diameter(const ValveSizing<R>& in, TraySizing<R>& out, const channel::ENGCTL& ctl) {
  const std::int64_t diagobj = diag_handle(ctl);
  out.status = 0;
  VLVDIASZ(in.lmass, in.vmass, in.qliq, in.qvap, in.rhol, in.rhov, in.foam, in.ff, in.tspace, in.npass, in.dcmin,
           out.dia, out.status);
  if (diag_level(ctl) > 4) write_sizing_blocks(in, out.dia, diagobj);
}

}  // namespace

std::int64_t ballast_deck_code(double deck_m) {
  for (std::size_t k = 0; k < kDeckThickM.size(); ++k)
    if (numeric::abs(deck_m - kDeckThickM[k]) <= 1e-4) return static_cast<std::int64_t>(k + 1);
  if (deck_m > 0.00635) return 4;
  if (deck_m > 0.0034036) return 3;
  if (deck_m > 0.0026416) return 2;
  return 1;
}

namespace {

// The terms of the Glitsch jet flood that belong to the tray, the same for every pass: the
// capacity factor and the density root of the vapour load, with drho the density difference
// kmax(rhol - rhov, 0.05 rhol) (a named real or an expression, read once).
template <class R, class D>
void jet_flood_tray(const R& rhov, D&& drho, const R& sf, const R& ts, R& caf, R& vroot) {
  const R rhov_lb = 0.062428 * rhov;
  const R ts_in = ts / 25.4;
  GLCAF(rhov_lb, ts_in, sf, caf);
  vroot = sqrt(rhov / std::forward<D>(drho));
}

// The flood, the larger of the two terms f1 and f2 (expressions or named reals), and the capacity
// ratio, the smaller of 100 / f1 and 100 / f2, as a value.
template <class R, class A, class B>
void larger_flood(R& flood, R& ratio, A&& f1, B&& f2) {
  // (a term formed from an input without a value leaves both without one: each is a bound of it)
  const double r1 = 100.0 / value_of(f1), r2 = 100.0 / value_of(f2);
  ratio = std::isnan(r1) ? r1 : kmin(r1, r2);
  form_extremum<true>(std::forward<A>(f1), std::forward<B>(f2),
                      [&flood](auto&& e) { flood = std::forward<decltype(e)>(e); });
}

// The jet flood of one pass from its vapour (ft3/s) and liquid (gal/min) rates and the tray terms;
// the capacity ratio with its derivative (RatioDerivative) or as a value.
template <bool RatioDerivative, class R>
void jet_flood_pass(std::int64_t method, const R& q, const R& gpm, const R& aact, const R& anet, const R& fpl,
                    const R& caf, const R& vroot, R& flood, R& ratio) {
  // The vapour load q * vroot enters each term where it is read.
  if (method == KOLM_FLOOD_GLITSCH6) {
    flood = (gpm * (fpl / 25.4) / 13000.0 + q * vroot) * 100.0 / (aact * 10.7639 * caf);
    if constexpr (RatioDerivative) {
      ratio = 100.0 / flood;
    } else {
      ratio = 100.0 / value(flood);
    }
    return;
  }
  if constexpr (RatioDerivative) {
    const R f1 = (gpm * (fpl / 25.4) / 13000.0 + q * vroot) * 100.0 / (aact * 10.7639 * caf);
    const R f2 = q * vroot * 100.0 / (anet * 10.7639 * caf * 0.78);
    flood = extremum_of<true, R>(f1, f2);
    ratio = extremum_of<false, R>(100.0 / f1, 100.0 / f2);
  } else {
    // The two terms enter the flood where it is formed; the ratio reads their values.
    larger_flood(flood, ratio, (gpm * (fpl / 25.4) / 13000.0 + q * vroot) * 100.0 / (aact * 10.7639 * caf),
                 q * vroot * 100.0 / (anet * 10.7639 * caf * 0.78));
  }
}

// Design downcomer velocity of a Ballast tray (the same for every downcomer).
template <class R>
R ballast_dc_design(const R& rhov, const R& rhol, const R& sf, const R& ts) {
  // The density difference in lb/ft3 enters each term where it is read.
  R vdesign = numeric::unset_real<R>();
  form_extremum<false>(41.0 * sqrt(0.062428 * rhol - 0.062428 * rhov) * sf,
                       7.5 * sqrt(ts / 25.4 * (0.062428 * rhol - 0.062428 * rhov)) * sf, [&](auto&& liquid_terms) {
                         form_extremum<false>(250.0 * sf, std::forward<decltype(liquid_terms)>(liquid_terms),
                                              [&vdesign](auto&& e) { vdesign = std::forward<decltype(e)>(e); });
                       });
  return vdesign;
}

// Downcomer velocity and flood of one pass (liquid gal/min) against the design velocity.
template <class R>
void ballast_dc_pass(const R& gpm, const R& adc, const R& vdesign, R& vel, R& flood, double& ratio) {
  vel = gpm / (adc * 10.7639);
  flood = vel / vdesign * 100.0;
  ratio = 100.0 / value(flood);
}

// A valve density of 0 or missing becomes 13 valves per ft2 (in the caller's cell).
template <class R>
void default_valve_density(R& vdens) {
  if (vdens == 0.0 || vdens == RMISS) vdens = kDefaultValveDensity;
}

// The Ballast pressure drop of one pass (BALDP) from its vapour rate q (ft3/s) and liquid rate gpm
// (gal/min), with nvalves valves (the valve density times the active area); without the
// reported extras (Reported false) the CFM per valve and the weir load are left as they are, for
// the tray rating that has no use for them. crest: pow(gpm / (lw / 25.4), 2/3), the weir crest
// term (in) of the wet drop (a named real or an expression, read once); drymul a real or a plain
// number.
template <bool Reported, class R, class C, class M>
void ballast_pass_drop(std::int64_t vclass, std::int64_t thick_code, std::int64_t deck_code, std::int64_t material,
                       const R& q, const R& gpm, C&& crest, const R& rhov, const R& rhol, const R& nvalves,
                       const R& lw, const R& hw, R& cfm, R& weir_load, R& dry, R& wet, R& total, const R& wetmul,
                       const M& drymul) {
  if constexpr (Reported) {
    cfm = q / nvalves * 60.0 * sqrt(0.062428 * rhov / 0.0735);
    weir_load = gpm / (lw / 304.8);
  }
  wet = (std::forward<C>(crest) + hw / 25.4) * 0.4 * 25.4 * wetmul;
  // A code outside its table (unchecked valve material, a valve thinner than the smallest gauge,
  // a class without coefficients) has no dry drop.
  if (!in_table(vclass, kK1.size()) || !in_table(thick_code, kValveThickIn.size()) ||
      !in_table(deck_code, kDeckThickM.size()) || !in_table(material, kMetalDensity.size())) {
    dry = RMISS;
    total = RMISS;
    return;
  }
  const double t = kValveThickIn[row(thick_code)];
  const double rhom = kMetalDensity[row(material)];
  const double k1 = kK1[row(vclass)];
  const double k2 = kK2Rating[row(vclass)][row(deck_code)];
  // The dry drop in inches of liquid, in mm; the square of the vapour velocity through the valves,
  // q / (nvalves / 78.5), enters each term where it is read.
  form_extremum<true>(1.35 * t * rhom / (0.062428 * rhol) + k1 * square(q / (nvalves / 78.5)) * rhov / rhol,
                      k2 * square(q / (nvalves / 78.5)) * rhov / rhol,
                      [&dry, &drymul](auto&& e) { dry = std::forward<decltype(e)>(e) * 25.4 * drymul; });
  total = dry + wet;
}

// The downcomer backup (mm) of BALDCB into backup, from the weir height, the weir crest (mm), the
// tray drop and the head loss under the downcomer (mm), with drho the density difference
// kmax(rhol - rhov, 0.05 rhol); crest, hud and drho are named reals or expressions, each read once.
template <class R, class C, class H, class D>
void ballast_backup_height(const R& hw, C&& crest, const R& dptray, H&& hud, const R& rhol, D&& drho, R& backup) {
  backup = hw + std::forward<C>(crest) + (dptray + std::forward<H>(hud)) * rhol / std::forward<D>(drho);
}

// The downcomer backup of BALDCB from the feeding pass's liquid rate (gal/min).
template <class R>
void ballast_backup(const R& gpm, const R& rhov, const R& rhol, const R& lw, const R& hw, const R& aud,
                    const R& dptray, const R& ts, R& backup, R& crest, R& hud, R& pct) {
  const R vud = gpm * 0.13368 / 60.0 / (aud * 10.7639);
  hud = 0.65 * square(vud) * 25.4;
  crest = 0.4 * pow(gpm / (lw / 25.4), 2.0 / 3.0) * 25.4;
  ballast_backup_height(hw, crest, dptray, hud, rhol, kmax(0.05 * rhol, rhol - rhov), backup);
  pct = backup / ts * 100.0;
}

// The mean clear-liquid height (m) of the passes 0 .. n-1 (n = 1 .. 4) into height, from their
// wet drops (mm of liquid, 0.4 times the height times the aeration multiplier), summed from 0 in
// pass order as one statement.
template <class R>
void mean_clear_height(std::size_t n, const PassArray<R>& wet, const R& aermul, R& height) {
  switch (n) {
    case 1:
      height = (0.0 + wet[0] * 0.001 / aermul / 0.4) / 1.0;
      return;
    case 2:
      height = (0.0 + wet[0] * 0.001 / aermul / 0.4 + wet[1] * 0.001 / aermul / 0.4) / 2.0;
      return;
    case 3:
      height =
          (0.0 + wet[0] * 0.001 / aermul / 0.4 + wet[1] * 0.001 / aermul / 0.4 + wet[2] * 0.001 / aermul / 0.4) / 3.0;
      return;
    default:
      height = (0.0 + wet[0] * 0.001 / aermul / 0.4 + wet[1] * 0.001 / aermul / 0.4 + wet[2] * 0.001 / aermul / 0.4 +
                wet[3] * 0.001 / aermul / 0.4) /
               4.0;
  }
}

}  // namespace

template <class R>
void GLJETFL(std::int64_t method, const R& vmass, const R& lmass, const R& rhov, const R& rhol, const R& sf,
             const R& aact, const R& anet, const R& fpl, const R& ts, R& caf, R& flood, R& ratio) {
  R vroot = numeric::unset_real<R>();
  jet_flood_tray(rhov, kmax(0.05 * rhol, rhol - rhov), sf, ts, caf, vroot);
  jet_flood_pass<true>(method, vapour_cfs(vmass, rhov), liquid_gpm(lmass, rhol), aact, anet, fpl, caf, vroot, flood,
                       ratio);
}

template <class R>
void BALDCV(const R& lmass, const R& rhov, const R& rhol, const R& sf, const R& adc, const R& ts, R& vel,
            R& vdesign, R& flood, double& ratio) {
  vdesign = ballast_dc_design(rhov, rhol, sf, ts);
  ballast_dc_pass(liquid_gpm(lmass, rhol), adc, vdesign, vel, flood, ratio);
}

template <class R>
void BALDP(std::int64_t vclass, std::int64_t thick_code, std::int64_t deck_code, std::int64_t material,
           const R& vmass, const R& lmass, const R& rhov, const R& rhol, const R& aact, const R& lw, const R& hw,
           R& vdens, R& nvalves, R& cfm, R& weir_load, R& dry, R& wet, R& total, const R& wetmul,
           const R& drymul) {
  const R gpm = liquid_gpm(lmass, rhol);
  default_valve_density(vdens);
  nvalves = vdens * aact;
  ballast_pass_drop<true>(vclass, thick_code, deck_code, material, vapour_cfs(vmass, rhov), gpm,
                          pow(gpm / (lw / 25.4), 2.0 / 3.0), rhov, rhol, nvalves, lw, hw, cfm, weir_load, dry, wet,
                          total, wetmul, drymul);
}

template <class R>
void BALDCB(const R& lmass, const R& rhov, const R& rhol, const R& lw, const R& hw, const R& aud, const R& dptray,
            const R& ts, R& backup, R& crest, R& hud, R& pct) {
  ballast_backup(liquid_gpm(lmass, rhol), rhov, rhol, lw, hw, aud, dptray, ts, backup, crest, hud, pct);
}

template <class R>
KOLM_FLATTEN void BALRT(ValveTray<R>& tray, PassGeometry<R>& geo, TrayRating<R>& out, channel::ENGCTL&) {
  const std::int64_t np = tray.npass;
  if (np < 1 || np > 4) {
    // Nothing to rate: the per-pass and per-downcomer cells hold no result.
    mark_rating_missing(out);
    return;
  }
  const auto n = static_cast<std::size_t>(np);
  // The tray spacing terms of the capacity factor and the number of valves of each pass (a
  // missing valve density takes its default in the geometry's cell): the tray's, formed at the
  // first stage.
  ValveUnits<R>& u = tray.units;
  if (!u.formed) {
    u.ts_in = tray.tspace / 25.4;
    glitsch_caf_spacing_terms(u.ts_in, u.caf_slope, u.caf_base);
    for (std::size_t i = 0; i < n; ++i) {
      default_valve_density(geo.count_density[i]);
      u.valves[i] = geo.count_density[i] * geo.active[i];
    }
    u.formed = true;
  }
  // The design downcomer velocity, the density difference, the capacity factor and the density
  // root are the stage's: formed once for all passes.
  const R vdesign = ballast_dc_design(tray.rhov, tray.rhol, tray.foam, tray.tspace);
  const R drho = extremum_of<true, R>(tray.rhol - tray.rhov, 0.05 * tray.rhol);
  R caf = numeric::unset_real<R>();
  glitsch_caf(tray.rhov, 0.062428, u.ts_in, u.caf_slope, u.caf_base, tray.foam, caf);
  const R vroot = sqrt(tray.rhov / drho);
  // The liquid rate and weir crest term of each pass serve its downcomer, jet flood, drop and the
  // backup of the downcomer it feeds.
  ScratchPasses<R> gpm, crest;
  for (std::size_t i = 0; i < n; ++i) {
    liquid_gpm(geo.liq_pass[i], tray.rhol, gpm[i]);
    crest[i] = pow(gpm[i] / (geo.weir_len[i] / 25.4), 2.0 / 3.0);
    const R q = vapour_cfs(geo.vap_pass[i], tray.rhov);
    ballast_dc_pass(gpm[i], geo.dc_top_pass[i], vdesign, out.dc_velocity[i], out.dc_flood[i], out.dc_cap_ratio[i]);
    // The rating reports the capacity ratio as a value (the stage's flow ratio).
    jet_flood_pass<false>(tray.method, q, gpm[i], geo.active[i], geo.col_share[i], geo.flow_path[i], caf, vroot,
                          out.flood[i], out.cap_ratio[i]);
    // The rating reports neither the CFM per valve nor the weir load.
    R unreported = numeric::unset_real<R>();
    ballast_pass_drop<false>(tray.valve_class, tray.thick_code, tray.deck_code, tray.material, q, gpm[i], crest[i],
                             tray.rhov, tray.rhol, u.valves[i], geo.weir_len[i], geo.hweir_out[i], unreported,
                             unreported, out.dp_dry[i], out.head[i], out.dp_total[i], tray.aermul, tray.dry_mul);
  }
  pass_volume(n, geo.active, out.head, out.vol_tray);
  mean_clear_height(n, out.head, tray.aermul, out.froth);

  // Downcomer k and the passes that feed it and that it works against (valve_shared.h).
  bool missing = false;
  for (std::size_t k = 0; k < n; ++k) {
    const DowncomerPairing& p = valve_downcomer_pairing(n, k);
    if (out.dp_total[p.against] >= RMISS) {
      // No tray pressure drop to work against: no backup.
      out.backup[k] = RMISS;
      out.backup_pct[k] = RMISS;
      missing = true;
      continue;
    }
    // BALDCB: the weir crest (mm) and the head loss under the downcomer, 0.65 vud^2 in mm, with
    // vud the liquid velocity through the clearance area (ft/s), formed where it is read.
    ballast_backup_height(geo.hweir_out[p.feed], 0.4 * crest[p.feed] * 25.4, out.dp_total[p.against],
                          0.65 * square(gpm[p.feed] * 0.13368 / 60.0 / (geo.clear_area_pass[k] * 10.7639)) * 25.4,
                          tray.rhol, drho, out.backup[k]);
    // The halves of the off-centre downcomer (three and four passes) take the mean of their
    // percentages below.
    if (k + 2 < n || n < 3) out.backup_pct[k] = out.backup[k] / tray.tspace * 100.0;
  }
  // The two halves of the off-centre downcomer of three and four passes share one backup; where a
  // half has none, neither has it, nor the liquid volume in the downcomers formed from it.
  if (n >= 3) {
    const std::size_t a = n - 2, b = n - 1;
    if (out.backup[a] >= RMISS || out.backup[b] >= RMISS) {
      out.backup[a] = out.backup[b] = RMISS;
      out.backup_pct[a] = out.backup_pct[b] = RMISS;
      missing = true;
    } else {
      out.backup_pct[a] = (out.backup[a] / tray.tspace * 100.0 + out.backup[b] / tray.tspace * 100.0) / 2.0;
      out.backup_pct[b] = out.backup_pct[a];
      out.backup[a] = (out.backup[a] + out.backup[b]) / 2.0;
      out.backup[b] = out.backup[a];
    }
  }
  const PassArray<R>& at = geo.dc_top_pass;
  const PassArray<R>& b = out.backup;
  if (missing) {
    out.vol_dc = RMISS;
  } else if (n == 1) {
    out.vol_dc = 0.001 * (at[0] * b[0]);
  } else if (n == 2) {
    out.vol_dc = 0.001 * (at[0] * b[0] + at[1] * b[1]);
  } else if (n == 3) {
    out.vol_dc = 0.001 * (at[0] * b[0] + (at[1] + at[2]) * b[1]);
  } else {
    out.vol_dc = 0.001 * (at[0] * b[0] + at[1] * b[1] + (at[2] + at[3]) * b[2]);
  }
}

// A result without a value: not a number where the input that denies it is one (formed from a
// missing input, whose own line names it), else the missing marker.
template <class R>
R not_a_number_or_missing(double input) {
  return std::isnan(input) ? R(input) : R(RMISS);
}

template <class R>
void BALSZ(const ValveSizing<R>& in, TraySizing<R>& out, channel::ENGCTL& ctl) {
  out.status2 = 0;
  // (the code of a deck thickness without a value, one out of range, is a missing one's: 4)
  const std::int64_t deck = ballast_deck_code(numeric::compared(in.deck_thick));
  glitsch_diameter(in, out, ctl);
  if (in.dpflag == 0) return;
  const std::int64_t vt = in.valve_type;
  // (the clearance enters the backup alone and the divisor the drop alone: each is asked below;
  // the weir height and the valve thickness enter both)
  const double hardware = value(in.hweir) + in.valve_thick;
  if (!in_table(vt, kK1.size()) || !in_table(in.material, kMetalDensity.size()) || !std::isfinite(hardware)) {
    // No coefficients for this valve type or material, or hardware that is no number (a weir
    // height or valve thickness without a value, from which both are formed): no pressure drop,
    // no backup.
    const R none = in_table(vt, kK1.size()) && in_table(in.material, kMetalDensity.size())
                       ? not_a_number_or_missing<R>(hardware)
                       : R(RMISS);
    out.dp = none;
    out.backup_frac = none;
    return;
  }
  const ValveDiameter<R>& d = out.dia;
  const R rl = in.rhol / 16.018463;
  const R rv = in.rhov / 16.018463;
  const R nvalves = static_cast<double>(in.npass) * 13.0 * d.aact / 0.09290304;
  const R u = in.qvap / 0.028316846 / (nvalves / 78.5);
  const R h = u * u;
  const double rhom = kMetalDensity[row(in.material)];
  const R dry = kmax(in.valve_thick / 0.0254 * 1.35 * rhom / rl + kK1[row(vt)] * h * rv / rl,
                     kK2Sizing[row(vt)][row(deck)] * h * rv / rl);
  const R crest = 0.4 * pow(in.qliq / 6.3090196e-05 / (d.weirl / 0.0254), 0.66667);
  const R total = 0.4 * in.hweir / 0.0254 + dry + crest;
  const R vud = in.qliq / (in.clearance * d.weirl) / 0.3048;
  // The backup balances the drops with the liquid's excess density over the vapour's: with a vapour
  // at least as dense as its liquid it has no value, nor with a clearance that is no number.
  if (rl > rv && std::isfinite(value(in.clearance))) {
    out.backup_frac = (in.hweir / 0.0254 + crest + rl / (rl - rv) * (0.65 * (vud * vud) + total)) /
                      (in.hweir / 0.0254 + in.tspace / 0.0254);
  } else {
    // (the densities compared as they are: one without a value, read as the marker, leaves the
    // backup formed from it)
    out.backup_frac = not_a_number_or_missing<R>(value(rl) + value(rv) + value(in.clearance));
  }
  if (std::isfinite(value(in.dpdiv))) {
    out.dp = rl * total / 33.3 * 133.32237 / in.dpdiv;
  } else {
    out.dp = not_a_number_or_missing<R>(value(in.dpdiv));
  }
  if (diag_level(ctl) > 4) {
    HistoryMessage b3;
    send_dump(b3,
              {{"DRY PRESSURE DROP ------------", value(dry)},
               {"WET PRESSURE DROP ------------", value(crest)},
               {"TOTAL PRESSURE DROP ----------", value(total)},
               {"DOWNCOMER BACKUP -------------", value(out.backup_frac)}},
              diag_handle(ctl));
  }
}

template <class R>
void GLSZ(const ValveSizing<R>& in, TraySizing<R>& out, channel::ENGCTL& ctl) {
  glitsch_diameter(in, out, ctl);
}

KOLM_INSTANTIATE_ROUTINES(GLJETFL, BALDCV, BALDP, BALDCB, BALRT, BALSZ, GLSZ)

}  // namespace kolm::trays
