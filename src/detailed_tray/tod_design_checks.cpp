// Design checks of a rated tray: each guideline that the tray or its operating point violates
// sets its flag.
#include "detailed_tray/tod_point.h"

#include <cmath>

namespace kolm::detailed_tray {

using numeric::RMISS;

void tod_design_checks(const TodCheckValues& v, std::int64_t* checks) {
  using namespace tod_check;
  const auto fire = [&](std::size_t flag, bool cond) {
    if (cond) checks[flag] = 1;
  };
  const std::int64_t n = v.passes;
  const bool mode0 = v.layout_mode0;
  const bool centre = n == 2 || n == 4;
  const bool off = n == 3 || n == 4;
  const double p = v.flood_percent;
  const double b = v.backup_percent;
  // A percent of flood that no flooding routine gave leaves its checks silent.
  const bool flooded = p < RMISS;

  if (v.diameter < 0.6095) checks[kSmallDiameter] = 1;
  if (v.diameter < 0.9143 && flooded && p > 75.01) checks[kSmallDiameter] = 2;
  fire(kFloodAboveAllowed, flooded && p > v.allowed_flood + 0.01);
  fire(kBackupAboveAllowed, b < RMISS && b > v.allowed_backup + 0.01);
  fire(kFloodAbove80, flooded && p > 80.01);
  fire(kBackupAbove80, b < RMISS && b > 80.01);
  fire(kShortWeir, mode0 && v.total_weir_length > 0.0 && v.total_weir_length / v.diameter < 0.4999);
  const double* h = v.weir_height;
  const double* c = v.clearance;
  fire(kClearanceAboveWeir, mode0 && v.tray_type != kTodOtherDeck && c[0] < RMISS && c[0] > h[0]);
  fire(kClearanceAboveWeir + 1, mode0 && centre && c[1] > h[1]);
  fire(kClearanceAboveWeir + 2, mode0 && off && c[2] > h[2]);
  const double lim = 0.00635;
  fire(kWeirHeightsDiffer, mode0 && ((n == 2 && std::fabs(h[0] - h[1]) >= lim) || (n == 3 && std::fabs(h[0] - h[2]) >= lim) ||
                                     (n == 4 && (std::fabs(h[0] - h[1]) >= lim || std::fabs(h[0] - h[2]) >= lim ||
                                                 std::fabs(h[1] - h[2]) >= lim))));
  fire(kDenseVapour, v.rho_v / v.rho_l > 0.125);
  fire(kHighDryDrop, v.dry_drop_mm / 1000.0 / v.tray_spacing > 0.2);
  fire(kSmallSpacing, mode0 && v.tray_spacing < 0.3047);
  fire(kNarrowBottom, mode0 && v.dc_area_bottom[0] / v.dc_area_top[0] < 0.7);
  fire(kNarrowBottom + 1, mode0 && centre && v.dc_area_bottom[1] / v.dc_area_top[1] < 0.7);
  fire(kNarrowBottom + 2, mode0 && off && v.dc_area_bottom[2] / v.dc_area_top[2] < 0.7);
  const auto sloped = [&](int k) { return std::fabs(v.dc_width_top[k] - v.dc_width_bottom[k]) > 1e-4; };
  fire(kSlopedSmallSpacing, mode0 && v.tray_spacing < 0.3809 && (sloped(0) || (centre && sloped(1)) || (off && sloped(2))));
  fire(kBelowMinWeirLoad, v.min_liquid_mass < RMISS && v.liquid_mass < v.min_liquid_mass);
  fire(kAboveMaxWeirLoad, v.max_liquid_mass < RMISS && v.liquid_mass > v.max_liquid_mass);
  fire(kDropAboveAllowed, v.total_drop_pa > v.allowed_drop_pa);
  fire(kHighMaxWeirLoad, v.max_weir_load > 0.0372595);

  if (v.method == 9) {
    const double u = v.net_vapour_velocity;
    const double wl = v.weir_load_gpm_in;
    fire(kRangeVapourVelocity, u < 0.4572 || u > 3.9624);
    fire(kRangeWeirLoad, mode0 && (wl < 0.5 || wl > 12.0));
    const double rv = 0.062428 * v.rho_v;
    const double rl = 0.062428 * v.rho_l;
    fire(kRangeVapourDensity, rv < 0.03 || rv > 10.0);
    fire(kRangeLiquidDensity, rl < 20.0 || rl > 75.0);
    fire(kRangeSurfaceTension, v.sigma_mn < 5.0 || v.sigma_mn > 80.0);
    const double mu = 1000.0 * v.viscosity;
    fire(kRangeViscosity, mu < 0.05 || mu > 2.0);
    const double ts = v.tray_spacing / 0.0254;
    fire(kRangeSpacing, mode0 && (ts < 12.0 || ts > 36.0));
    if (v.tray_type == kTodSieve) {
      const double dh = v.hole_diameter / 0.0254;
      fire(kRangeHoleDiameter, dh < 0.125 || dh > 1.0);
      fire(kRangeHoleArea, v.hole_percent < 6.0 || v.hole_percent > 20.0);
    }
    fire(kRangeWeirHeight, h[0] > 0.0762 || (mode0 && ((centre && h[1] > 0.0762) || (off && h[2] > 0.0762))));
    fire(kRangeFlowPath, v.flow_path / v.tray_spacing > 3.0 && wl > 6.25 && v.hole_percent > 11.0);
  }
  fire(kHighCrest, v.weir_crest < RMISS && v.weir_crest / v.tray_spacing > 0.5);
  fire(kShortFlowPath, mode0 && v.flow_path < 0.4064);
  bool above100 = false;
  bool above_allowed = false;
  const double allowed = v.allowed_dc_percent;
  for (double pct : v.dc_velocity_percent) {
    above100 = above100 || (pct < RMISS && pct > 100.0);
    above_allowed = above_allowed || (pct < RMISS && pct > allowed + 0.01);
  }
  fire(kDcVelocityAbove100, above100);
  fire(kDcVelocityAboveAllowed, allowed > 0.0 && allowed < 100.0 && above_allowed);
  fire(kInletVelocity, mode0 && v.inlet_velocity < RMISS && v.inlet_velocity > 0.56);
  fire(kClearanceAboveLiquid, mode0 && v.tray_type != kTodOtherDeck && v.clear_liquid_mm < RMISS &&
                                  c[0] >= h[0] + (v.clear_liquid_mm / 1000.0) / v.aeration);
}

}  // namespace kolm::detailed_tray
