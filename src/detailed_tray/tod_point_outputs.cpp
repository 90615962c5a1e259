// The single-point tray calculation: the output part (flows, loads, geometry, drops), aeration
// and weir crest, the downcomer velocities, volumes and residence times, and the design checks.
#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_point_steps.h"
#include "detailed_tray/tod_tray_work.h"
#include "numeric/instantiate.h"
#include "trays/tray_correlations.h"
#include "trays/valve_shared.h"

namespace kolm::detailed_tray {

using numeric::acos;
using numeric::cos;
using numeric::Dual;
using numeric::kmin;
using numeric::pow;
using numeric::RMISS;
using numeric::sin;
using numeric::sqrt;
using numeric::value;

namespace {

// Whether a value the tray formed for output word `word` is one (below the marker). One that is
// not a number or lies beyond the marker is noted as made missing (TodScreenedWords), as the
// screen notes a word; the marker itself is what a tray without the value leaves (a valve tray
// without valves has no drop).
bool computed(double x, std::size_t word) {
  if (x < RMISS) [[likely]]
    return true;
  if (x != RMISS && !numeric::formed_without_value(x)) TodScreenedWords::note(word);
  return false;
}

// Share of the tray's liquid that downcomer run k carries on an n-pass tray.
double run_share(std::int64_t n, int k) {
  static constexpr double kShares[4][3] = {
      {1.0, 0.0, 0.0}, {0.5, 1.0, 0.0}, {1.0 / 3.0, 0.0, 2.0 / 3.0}, {0.25, 0.5, 0.5}};
  return kShares[n - 1][k];
}
bool run_present(std::int64_t n, int k) { return run_share(n, k) > 0.0; }

// The weir each pass overflows: side, centre, off-centre inner, off-centre outer (fraction cells).
int pass_weir(std::int64_t n, int pass) {
  static constexpr int kWeirs[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 2, 3, 0}, {0, 1, 2, 3}};
  return kWeirs[n - 1][pass];
}

// Antiderivative over the half-angle t of a side segment's cross-section as its width grows.
template <class R>
R segment_volume_term(const R& t) {
  const R s = sin(t);
  return s - t * cos(t) - s * s * s / 3.0;
}

}  // namespace

template <class R>
[[gnu::noinline]] void tod_outputs(const std::int64_t* in, const TodView<R>& real, const TodView<R>& out,
                                   TodWork<R>& w) {
  using namespace tod_out;
  const TodTraffic<R>& t = w.t;
  out.set(kLiquidMass, t.liq);
  out.set(kLiquidVolume, w.ql);
  out.set(kLiquidMassFlux, t.liq / w.area);
  out.set(kLiquidVolumeFlux, w.ql / w.area);
  out.set(kVapourMass, t.vap);
  out.set(kVapourVolume, w.qv);
  out.set(kFFactorNet, w.qv / w.net * sqrt(t.rhov));
  out.set(kFFactorActive, w.qv / w.active * sqrt(t.rhov));
  const R s = sqrt(t.rhov / w.drho);
  out.set(kCapacityActive, w.qv / w.active * s);
  out.set(kCapacityNet, w.qv / w.net * s);
  out.set(kFlowParameter, t.liq / t.vap * sqrt(t.rhov / t.rhol));
  out.set(kLiquidDensity, t.rhol);
  out.set(kVapourDensity, t.rhov);
  out.set(kLiquidViscosity, t.visc);
  out.set(kCarried30, real.get(tod_real::kCarried30));
  out.set(kSurfaceTension, t.sigma);
  out.set(kDiameter, w.d);
  out.set(kTraySpacing, w.ts);
  if (w.geometry0) out.set_value(kPasses, static_cast<double>(w.passes));
  for (int k = 0; k < 4; ++k) out.set(kWeirHeight + k, w.hw[k]);
  for (int k = 0; k < 3; ++k) out.set(kClearance + k, w.clr[k]);
  out.set(kSystemFactor, w.sf);
  out.set(kLoadFactor, w.lf);
  out.set(kAllowedBackup, real.get(tod_real::kAllowedBackup));
  out.set(kAllowedFlood, real.get(tod_real::kAllowedFlood));
  out.set(kSystemLimitLoadPercent, real.get(tod_real::kSystemLimitLoadPercent));
  out.set(kHoleAreaPercent, w.hole_pct);
  out.set(kHoleDiameter, w.hole_d);
  out.set(kValveDensity, w.vdens);
  out.set(kValveLegHeight, w.leg);
  out.set(kValveThickness, w.vthick);
  out.set(kDeckThickness, w.deck_t);
  if (w.type == kTodCaps) {
    out.set(kCapDiameter, w.capd);
    out.set(kCapDensity, w.capdens);
    out.set(kCapPitch, w.gap + w.capd);
    if (w.caps > 0 && w.caps < numeric::IMISS) out.set_value(kCapCount, static_cast<double>(w.caps));
  }
  out.set(kColumnArea, w.area);

  const std::int64_t n = w.passes;
  if (w.layout_mode == 1 && w.type != kTodOtherDeck) {
    out.set(kDowncomerArea, w.row_area);
    out.set(kDowncomerArea + 2, w.mid_area);
    out.set(kSideChord, w.row_perimeter);
    out.set(kWeirLength, w.mid_perimeter);
    out.set(kDowncomerInlet, w.ql / w.clear_area_used);
  } else {
    for (int k = 0; k < 3; ++k) {
      out.set(kDowncomerArea + 2 * k, w.dc_top[k]);
      out.set(kDowncomerArea + 2 * k + 1, w.dc_bot[k]);
    }
  }
  if (w.geometry0) {
    for (int k = 0; k < 3; ++k) {
      if (!run_present(n, k)) continue;
      out.set(kDowncomerWidth + 2 * k, w.wtop[k]);
      out.set(kDowncomerWidth + 2 * k + 1, w.wbot[k]);
      out.set(kWeirLength + k, w.chord[k]);
      out.set(kDowncomerInlet + k, w.ql / static_cast<double>(n) / (w.clr[k] * w.chord[k]));
    }
    out.set(kSideChord, w.chord_side_bot);
    if (in[tod_int::kModifiedSideWeir] == 1) {
      out.set(kSweptWeirLength, w.side_weir);
      out.set(kSweptAreaShare, w.swept_area / w.active);
    }
    if (in[tod_int::kPicketFence] == 1) out.set(kPicketWeirLength, w.side_weir * w.frac[kSide]);
    out.set(kWeirLength + 3, real.get(tod_real::kOffCentrePosition));
    if (n == 1) {
      out.set(kFlowPath, w.flow_path);
    } else {
      for (std::int64_t k = 0; k < n; ++k) out.set(kFlowPath + 1 + k, w.fpl[k]);
    }
    static constexpr int kBlockedCell[4] = {3, 0, 1, 2};  // side, centre, inner, outer -> output order
    const bool present[4] = {true, run_present(n, kCentre), run_present(n, kOffCentre), run_present(n, kOffCentre)};
    const R* chords[4] = {&w.side_weir, &w.chord[kCentre], &w.chord[kOffCentre], &w.chord_out};
    for (int k = 0; k < 4; ++k) {
      if (present[k]) out.set(kBlockedFraction + kBlockedCell[k], 1.0 - w.frac[k]);
    }
    for (std::int64_t p = 0; p < n; ++p) {
      const int c = pass_weir(n, static_cast<int>(p));
      out.set(kWeirLoad + p, w.ql / static_cast<double>(n) / (*chords[c] * w.frac[c]));
    }
  } else if (computed(value(w.total_weir), kWeirLoad)) {
    out.set(kWeirLoad, w.ql / w.total_weir);
  }

  out.set(kFloodPercent, w.flood);
  const double g = 9.80665;
  if (computed(value(w.dry), kDryDrop)) {
    out.set(kDryDrop, w.dry / 1000.0);
    out.set(kDryDropPa, w.dry / 1000.0 * g * t.rhol);
  }
  if (computed(value(w.total), kTotalDrop)) {
    R head = w.total / 1000.0;
    if (in[tod_int::kStaticHead] != 0) head = head + w.ts * t.rhov / t.rhol;
    out.set(kTotalDrop, head);
    out.set(kTotalDropPa, head * g * t.rhol);
  }
  if (computed(value(w.backup), kBackup)) out.set(kBackup, w.backup / 1000.0);
  out.set(kBackupPercent, w.backup_pct);
  out.set(kSystemLimitPercent, w.syslim_pct);
  out.set(kColumnAreaAgain, w.area);
  out.set(kActiveArea, w.active);
  out.set(kNetArea, w.net);
  out.set(kFrothDensity, w.froth);
  out.set(kTotalWeirLength, w.total_weir);
  out.set(kFlowPathLength, w.flow_path);
  out.set(kDowncomerAreaUsed, w.dc_area_used);
  out.set(kClearanceAreaUsed, w.clear_area_used);
  out.set(kCapacityRatio, w.capratio);
}

template <class R>
[[gnu::noinline]] void tod_aeration_crest(const TodView<R>& out, TodWork<R>& w) {
  const std::int64_t family = w.type == kTodOtherDeck ? w.sub_code + 2 : w.type;
  w.aeration = TODAERF(family, w.t, w.active);
  out.set(tod_out::kAeration, w.aeration);

  // Weir crest on the plain liquid load of the tray (gpm) over its total weir length.
  const double n = static_cast<double>(w.passes);
  const R g = w.ql * 15850.22804;
  const R weir_in = w.total_weir / 0.0254;
  // (a diameter without value compares as the marker, above the weir: the ratio is formed from it)
  const R ratio = !(n * value(w.d) <= value(w.total_weir)) ? R(w.total_weir / n / w.d) : R(1.0);
  const R param = g / pow(R(weir_in / 12.0), 2.5);
  R fw = RMISS;
  std::int64_t status = 0;
  trays::DISCHCO(10, w.t.rhol, ratio, param, fw, status);
  w.crest = 0.012192 * fw * pow(R(g / weir_in), 2.0 / 3.0);
  out.set(tod_out::kWeirCrest, w.crest);
}

template <class R>
[[gnu::noinline]] void tod_downcomers(const TodView<R>& out, TodWork<R>& w) {
  if (!w.geometry0) return;
  const std::int64_t n = w.passes;
  const bool backup = computed(value(w.backup_pct), tod_out::kBackupPercent);
  // Froth height in the downcomer: the backup, at most the tray spacing plus the weir height.
  R froth_height = RMISS;
  if (backup) froth_height = kmin(w.backup_pct, 100.0) / 100.0 * (w.ts + w.hw_mean);

  R design[2] = {RMISS, RMISS};
  if (std::isnan(value(w.drho))) [[unlikely]] {
    // (every design velocity is formed from the density difference: none from a density the
    // stage lacks)
    design[0] = w.drho;
  } else if (tod_system_factor_given(w)) {
    std::int64_t irec[2] = {w.type, w.dcv_kind};
    R rrec[4] = {w.t.rhol, w.t.rhov, w.sf, w.ts};
    trays::DCDESVEL(irec, rrec, design);
  }

  const R r = w.d / 2.0;
  for (int k = 0; k < 3; ++k) {
    if (!run_present(n, k)) continue;
    const R q = w.ql * run_share(n, k);
    const R top = q / w.dc_top[k];
    out.set(tod_out::kDowncomerVelocity + 2 * k, top);
    out.set(tod_out::kDowncomerVelocity + 2 * k + 1, q / w.dc_bot[k]);
    out.set(tod_out::kResidenceTime + k, w.ts / top);
    if (computed(value(design[0]), tod_out::kDcVelocityPercent + k)) out.set(tod_out::kDcVelocityPercent + k, top / design[0] * 100.0);
    if (!backup) continue;
    // Liquid in the downcomer up to the froth level: a straight downcomer (widths within 5 %) or
    // a sloped centre or off-centre one by its mean area; a sloped side downcomer by integrating
    // the segment from its bottom width up the tray spacing, above it at the top area.
    R volume;
    const bool sloped = numeric::abs(R(w.wtop[k] - w.wbot[k])) >= 0.05 * w.wtop[k];
    if (!sloped || k != kSide) {
      volume = froth_height * w.froth * (w.dc_top[k] + w.dc_bot[k]) / 2.0;
    } else {
      const R rise = froth_height < w.ts ? froth_height : w.ts;
      const R wf = w.wbot[k] + (w.wtop[k] - w.wbot[k]) * rise / w.ts;
      const R tb = acos((r - w.wbot[k]) / r);
      const R tf = acos((r - wf) / r);
      R v = w.ts / (w.wtop[k] - w.wbot[k]) * (r * r * r) * (segment_volume_term(tf) - segment_volume_term(tb));
      if (froth_height > w.ts) v = v + (froth_height - w.ts) * w.dc_top[k];
      volume = v * w.froth;
    }
    out.set(tod_out::kDowncomerVolume + 2 * k, volume);
    out.set(tod_out::kDowncomerVolume + 2 * k + 1, volume / q);
  }
}

template <class R>
[[gnu::noinline]] void tod_checks(const TodView<R>& real, const TodView<R>& out, const TodWork<R>& w,
                                  std::int64_t* checks, const TodDiagramChecks* diagram) {
  TodCheckValues v;
  v.tray_type = w.type;
  v.method = w.method;
  v.passes = w.passes;
  v.layout_mode0 = w.layout_mode == 0;
  v.diameter = value(w.d);
  v.tray_spacing = value(w.ts);
  v.flood_percent = value(w.flood);
  v.backup_percent = value(w.backup_pct);
  v.allowed_flood = real.value(tod_real::kAllowedFlood);
  v.allowed_backup = real.value(tod_real::kAllowedBackup);
  v.total_weir_length = value(w.total_weir);
  for (int k = 0; k < 3; ++k) {
    v.weir_height[k] = value(w.hw[k]);
    v.clearance[k] = value(w.clr[k]);
    v.dc_area_top[k] = value(w.dc_top[k]);
    v.dc_area_bottom[k] = value(w.dc_bot[k]);
    v.dc_width_top[k] = value(w.wtop[k]);
    v.dc_width_bottom[k] = value(w.wbot[k]);
    v.dc_velocity_percent[k] = out.value(tod_out::kDcVelocityPercent + k);
  }
  v.rho_l = value(w.t.rhol);
  v.rho_v = value(w.t.rhov);
  v.dry_drop_mm = value(w.dry);
  v.liquid_mass = value(w.t.liq);
  const double weir = value(w.total_weir);
  v.min_liquid_mass = weir * v.rho_l * real.value(tod_real::kMinWeirLoad);
  v.max_liquid_mass = real.value(tod_real::kMaxWeirLoad) * v.rho_l * weir;
  v.total_drop_pa = out.value(tod_out::kTotalDropPa);
  v.allowed_drop_pa = real.value(tod_real::kAllowedDrop);
  v.max_weir_load = real.value(tod_real::kMaxWeirLoad);
  v.net_vapour_velocity = value(w.qv) / value(w.net);
  v.weir_load_gpm_in = value(w.ql) * 15850.22804 / value(w.aeration) / (weir / 0.0254);
  v.sigma_mn = value(w.sigma_mn);
  v.viscosity = value(w.t.visc);
  v.hole_diameter = value(w.hole_d);
  v.hole_percent = value(w.hole_pct);
  v.flow_path = value(w.flow_path);
  v.weir_crest = value(w.crest);
  v.allowed_dc_percent = real.value(tod_real::kAllowedDcVelocityPercent);
  v.inlet_velocity = out.value(tod_out::kDowncomerInlet);
  v.clear_liquid_mm = value(w.clear_liquid);
  v.aeration = value(w.aeration);
  tod_design_checks(v, checks, diagram);
}

#define KOLM_INSTANTIATE(R)                                                                                 \
  template void tod_outputs<R>(const std::int64_t*, const TodView<R>&, const TodView<R>&, TodWork<R>&);    \
  template void tod_aeration_crest<R>(const TodView<R>&, TodWork<R>&);                                     \
  template void tod_downcomers<R>(const TodView<R>&, TodWork<R>&);                                         \
  template void tod_checks<R>(const TodView<R>&, const TodView<R>&, const TodWork<R>&, std::int64_t*,          \
                               const TodDiagramChecks*);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(KOLM_INSTANTIATE)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
