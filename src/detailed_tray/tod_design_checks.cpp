// Design checks of a rated tray: each guideline that the tray or its operating point violates
// sets its flag.
#include "detailed_tray/tod_point.h"

#include <cmath>

#include "detailed_tray/limit_point.h"
#include "numeric/real.h"
#include "trays/tray_correlations.h"

namespace kolm::detailed_tray {

using numeric::RMISS;

void tod_design_checks(const TodCheckValues& v, std::int64_t* checks, const TodDiagramChecks* diagram) {
  using namespace tod_check;
  const auto fire = [&](std::size_t flag, bool cond) {
    if (cond) checks[flag] = 1;
  };
  // A quantity without a value (formed from an input the tray lacks) takes part in a comparison
  // as the marker, 1e35: a guideline whose condition names a guard ("B% below 1e35 and ...")
  // stays unset for it, any other is tested against the marker.
  const auto c = [](double x) { return numeric::compared(x); };
  // The same against a bound k below the marker, without forming the compared value: x above k
  // (as the marker is) or below it (as the marker is not); at or above k as the marker is.
  const auto above = [](double x, double k) { return !(x <= k); };
  const auto at_least = [](double x, double k) { return !(x < k); };
  const std::int64_t n = v.passes;
  const bool mode0 = v.layout_mode0;
  const bool centre = n == 2 || n == 4;
  const bool off = n == 3 || n == 4;
  // (p, b, d and ts are compared below only with bounds below the marker, or where they lie below it)
  const double p = v.flood_percent;
  const double b = v.backup_percent;
  // A percent of flood that no flooding routine gave leaves its checks silent.
  const bool flooded = p < RMISS;
  const double d = v.diameter;
  const double ts = v.tray_spacing;

  if (d < 0.6095) checks[kSmallDiameter] = 1;
  if (d < 0.9143 && flooded && p > 75.01) checks[kSmallDiameter] = 2;
  fire(kFloodAboveAllowed, flooded && p > v.allowed_flood + 0.01);
  fire(kBackupAboveAllowed, b < RMISS && b > v.allowed_backup + 0.01);
  fire(kFloodAbove80, flooded && p > 80.01);
  fire(kBackupAbove80, b < RMISS && b > 80.01);
  fire(kShortWeir, mode0 && above(v.total_weir_length, 0.0) && v.total_weir_length / v.diameter < 0.4999);
  const double* h = v.weir_height;
  const double* cl = v.clearance;
  fire(kClearanceAboveWeir, mode0 && v.tray_type != kTodOtherDeck && cl[0] < RMISS && cl[0] > h[0]);
  fire(kClearanceAboveWeir + 1, mode0 && centre && c(cl[1]) > c(h[1]));
  fire(kClearanceAboveWeir + 2, mode0 && off && c(cl[2]) > c(h[2]));
  const double lim = 0.00635;
  const auto differ = [&](int i, int j) { return at_least(std::fabs(h[i] - h[j]), lim); };
  fire(kWeirHeightsDiffer, mode0 && ((n == 2 && differ(0, 1)) || (n == 3 && differ(0, 2)) ||
                                     (n == 4 && (differ(0, 1) || differ(0, 2) || differ(1, 2)))));
  fire(kDenseVapour, above(v.rho_v / v.rho_l, 0.125));
  fire(kHighDryDrop, above(v.dry_drop_mm / 1000.0 / v.tray_spacing, 0.2));
  fire(kSmallSpacing, mode0 && ts < 0.3047);
  fire(kNarrowBottom, mode0 && v.dc_area_bottom[0] / v.dc_area_top[0] < 0.7);
  fire(kNarrowBottom + 1, mode0 && centre && v.dc_area_bottom[1] / v.dc_area_top[1] < 0.7);
  fire(kNarrowBottom + 2, mode0 && off && v.dc_area_bottom[2] / v.dc_area_top[2] < 0.7);
  const auto sloped = [&](int k) { return above(std::fabs(v.dc_width_top[k] - v.dc_width_bottom[k]), 1e-4); };
  fire(kSlopedSmallSpacing, mode0 && ts < 0.3809 && (sloped(0) || (centre && sloped(1)) || (off && sloped(2))));
  fire(kBelowMinWeirLoad, v.min_liquid_mass < RMISS && v.liquid_mass < v.min_liquid_mass);
  fire(kAboveMaxWeirLoad, v.max_liquid_mass < RMISS && above(v.liquid_mass, v.max_liquid_mass));
  fire(kDropAboveAllowed, c(v.total_drop_pa) > c(v.allowed_drop_pa));
  fire(kHighMaxWeirLoad, above(v.max_weir_load, 0.0372595));
  if (diagram != nullptr) {
    fire(kAboveEnvelope, diagram->diagram_drawn && c(v.liquid_mass) > c(diagram->largest_envelope_liquid));
  }

  if (v.method == 9) {
    const double u = c(v.net_vapour_velocity);
    const double wl = c(v.weir_load_gpm_in);
    fire(kRangeVapourVelocity, u < 0.4572 || u > 3.9624);
    fire(kRangeWeirLoad, mode0 && (wl < 0.5 || wl > 12.0));
    const double rv = c(0.062428 * v.rho_v);
    const double rl = c(0.062428 * v.rho_l);
    fire(kRangeVapourDensity, rv < 0.03 || rv > 10.0);
    fire(kRangeLiquidDensity, rl < 20.0 || rl > 75.0);
    const double sigma = c(v.sigma_mn);
    fire(kRangeSurfaceTension, sigma < 5.0 || sigma > 80.0);
    const double mu = c(1000.0 * v.viscosity);
    fire(kRangeViscosity, mu < 0.05 || mu > 2.0);
    const double ts_in = c(v.tray_spacing / 0.0254);
    fire(kRangeSpacing, mode0 && (ts_in < 12.0 || ts_in > 36.0));
    const double hole_percent = c(v.hole_percent);
    if (v.tray_type == kTodSieve) {
      const double dh = c(v.hole_diameter / 0.0254);
      fire(kRangeHoleDiameter, dh < 0.125 || dh > 1.0);
      fire(kRangeHoleArea, hole_percent < 6.0 || hole_percent > 20.0);
    }
    fire(kRangeWeirHeight,
         c(h[0]) > 0.0762 || (mode0 && ((centre && c(h[1]) > 0.0762) || (off && c(h[2]) > 0.0762))));
    fire(kRangeFlowPath, c(v.flow_path / v.tray_spacing) > 3.0 && wl > 6.25 && hole_percent > 11.0);
  }
  fire(kHighCrest, v.weir_crest < RMISS && above(v.weir_crest / v.tray_spacing, 0.5));
  fire(kShortFlowPath, mode0 && v.flow_path < 0.4064);
  bool above100 = false;
  bool above_allowed = false;
  // (a percent without a value lies above none as the marker, nor does one above a bound without
  // a value; such a bound is neither above 0 nor below 100)
  const double allowed = v.allowed_dc_percent;
  for (const double pct : v.dc_velocity_percent) {
    above100 = above100 || (pct < RMISS && pct > 100.0);
    above_allowed = above_allowed || (pct < RMISS && pct > allowed + 0.01);
  }
  fire(kDcVelocityAbove100, above100);
  fire(kDcVelocityAboveAllowed, allowed > 0.0 && allowed < 100.0 && above_allowed);
  if (diagram != nullptr) {
    const TodDiagramChecks& dg = *diagram;
    const double x = dg.flow_parameter;
    const double vmin = c(TODLIMPT<double>(dg.limit_code, 0, v.liquid_mass, x, nullptr, dg.tray, dg.colwell, *dg.ctl));
    // Fractional entrainment at the operating flood fraction; without a percent of flood there is
    // none to compare.
    const bool entraining = v.tray_type == kTodCaps || v.tray_type == kTodSieve;
    double e = 0.0;
    if (entraining) {
      e = RMISS;
      if (flooded) {
        if (v.tray_type == kTodCaps) TODFITCAP<double>(p / 100.0, e, x);
        else trays::TODFITSV<double>(p / 100.0, e, x);
      }
    }
    e = c(e);
    fire(kBelowLowerLimit, vmin < RMISS && vmin > c(dg.vapour_mass));
    fire(kEntrainment, entraining && e < RMISS && e > c(dg.max_entrainment / 100.0));
  }
  fire(kInletVelocity, mode0 && v.inlet_velocity < RMISS && v.inlet_velocity > 0.56);
  fire(kClearanceAboveLiquid, mode0 && v.tray_type != kTodOtherDeck && c(v.clear_liquid_mm) < RMISS &&
                                  c(cl[0]) >= c(h[0] + (v.clear_liquid_mm / 1000.0) / v.aeration));
}

}  // namespace kolm::detailed_tray
