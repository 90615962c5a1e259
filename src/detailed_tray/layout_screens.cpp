// Which inputs the exported tray layout services can use (layout_screens.h).
#include "detailed_tray/layout_screens.h"

#include <cmath>
#include <initializer_list>

namespace kolm::detailed_tray {

using numeric::IMISS;
using numeric::RMISS;

namespace {

// A value above zero, below the missing marker.
bool positive(double x) { return x > 0.0 && x < RMISS; }
// A value at least zero, below the missing marker.
bool length(double x) { return x >= 0.0 && x < RMISS; }
// The missing marker, or a value above zero.
bool missing_or_positive(double x) { return x == RMISS || positive(x); }
// The missing marker, or a value at least zero.
bool missing_or_length(double x) { return x == RMISS || length(x); }

// Every cell a number or the missing marker: neither NaN nor -inf.
template <class Record>
bool all_readable(const Record& r) {
  bool ok = true;
  for_each_cell(r, [&ok](const double& c) { ok = ok && c == c && c > -HUGE_VAL; });
  return ok;
}

bool has_passes(std::int64_t n) { return n >= 1 && n <= 4; }

// The stage traffic a layout is drawn for: flows by `flow`, densities above zero, each of them
// possibly missing (what is formed from it is then missing). A vapour at or above the liquid
// density is traffic too: every correlation beneath floors the density difference at 5 % of the
// liquid density.
bool traffic_usable(double lmass, double vmass, bool (*flow)(double), double rhol, double rhov) {
  const auto or_missing = [](bool usable, double x) { return usable || x == RMISS; };
  return or_missing(flow(lmass), lmass) && or_missing(flow(vmass), vmass) && missing_or_positive(rhol) &&
         missing_or_positive(rhov);
}

}  // namespace

namespace {
struct Rule {
  double* cell;
  Refused rule;
};
void refuse(std::initializer_list<Rule> rules) {
  for (const Rule& r : rules) refused_as_missing(*r.cell, r.rule);
}
constexpr Refused kNaN = Refused::not_a_number, kFinite = Refused::not_finite, kSign = Refused::below_zero,
                  kPositive = Refused::not_above_zero;
}  // namespace

void refused_as_missing(double& lmass, double& vmass, double& rhol, double& rhov, TODDEFIN_R<double>& r) {
  refuse({{&lmass, kSign},
          {&vmass, kSign},
          {&rhol, kPositive},
          {&rhov, kPositive},
          {&r.Diameter, kNaN},
          {&r.TraySpacing, kPositive},
          {&r.WeirHeight, kSign},
          {&r.HoleDiameter, kSign},
          {&r.HoleAreaPercent, kPositive},
          {&r.DeckThickness, kSign},
          {&r.SystemFactor, kSign},
          {&r.AerationFactorMultiplier, kSign},
          {&r.Clearance, kPositive},
          {&r.MinDowncomerAreaFraction, kFinite},
          {&r.AllowedPressureDrop, kFinite},
          {&r.AllowedFloodPercent, kFinite},
          {&r.AllowedBackupPercent, kFinite},
          {&r.SystemLimitLiquidPercent, kSign},
          {&r.MaxWeirLoad, kSign},
          {&r.MinWeirLoad, kSign},
          {&r.OverDesignFactor, kPositive},
          {&r.ValveDensity, kSign},
          {&r.BubbleCapDensity, kSign},
          {&r.BubbleCapDiameter, kSign},
          {&r.ValveLegHeight, kSign},
          {&r.FloodPercent, kNaN},
          {&r.SurfaceTension, kNaN},
          {&r.MinDowncomerArea, kNaN}});
}

namespace {
// The cells the downcomer balance and the layout geometry share: the diameter, the downcomer
// widths and position, the liquid flow and its density.
template <class Record>
void refuse_downcomers(Record& r) {
  refuse({{&r.Diameter, kPositive},
          {&r.SideTopWidth, kSign},
          {&r.SideBottomWidth, kSign},
          {&r.CenterTopWidth, kSign},
          {&r.CenterBottomWidth, kSign},
          {&r.OffCenterTopWidth, kSign},
          {&r.OffCenterBottomWidth, kSign},
          {&r.OffCenterPosition, kSign},
          {&r.LiquidMassFlow, kSign},
          {&r.LiquidDensity, kPositive}});
}
}  // namespace

void refused_as_missing(TODDCBIN_R<double>& r) {
  refuse_downcomers(r);
  refuse({{&r.TraySpacing, kPositive},
          {&r.VapourDensity, kPositive},
          {&r.SystemFactor, kSign},
          {&r.MinDowncomerAreaFraction, kSign},
          {&r.FloodPercent, kPositive}});
}

void refused_as_missing(TODGEOIN_R<double>& r) {
  refuse_downcomers(r);
  refused_as_missing(r.MinWeirLoad, kSign);
}

void refused_as_missing(double& lmass, double& rhol, TODSWBIN_R<double>& r) {
  refuse({{&lmass, kSign}, {&rhol, kPositive}, {&r.Diameter, kPositive}});
  for_each_cell(r, [](double& c) { refused_as_missing(c, kSign); });
}

void refused_as_missing(double& diam, WeirsAndWidths<double>& w) {
  refuse({{&diam, kPositive},
          {&w.side_width, kSign},
          {&w.center_width, kSign},
          {&w.offcenter_width, kSign},
          {&w.side_weir, kSign},
          {&w.center_weir, kSign},
          {&w.inner_weir, kSign},
          {&w.outer_weir, kSign},
          {&w.position, kSign}});
}

bool default_layout_usable(double lmass, double vmass, double rhol, double rhov, const TODDEFIN_I& in_i,
                           const TODDEFIN_R<double>& in_r) {
  TODDEFIN_R<double> read = in_r;
  read.Unused18 = 0.0;
  // Where a value of 0 or less has its meaning (a diameter that is sized, the default design
  // percent of flood and surface tension, no least downcomer area), -inf is such a value.
  for (double* c : {&read.Diameter, &read.FloodPercent, &read.SurfaceTension, &read.MinDowncomerArea})
    if (*c == -HUGE_VAL) *c = 0.0;
  const bool sized = !positive(in_r.Diameter) || in_i.NumberOfPasses == IMISS;
  return all_readable(read) && traffic_usable(lmass, vmass, sized ? positive : length, rhol, rhov) &&
         missing_or_positive(in_r.TraySpacing) && missing_or_positive(in_r.HoleDiameter) &&
         missing_or_positive(in_r.HoleAreaPercent) && missing_or_positive(in_r.SystemFactor) &&
         missing_or_positive(in_r.OverDesignFactor) && missing_or_length(in_r.WeirHeight) &&
         (in_r.FloodPercent == RMISS || in_r.FloodPercent <= 150.0) && in_i.NumberOfValves >= 0 &&
         in_i.NumberOfCaps >= 0 && in_i.NumberOfHoles >= 0;
}

bool default_layout_sound(const TODDEFOUT_R<double>& out_r, bool formed) {
  // A sized diameter at or above the missing marker (a design fraction of flood far too small)
  // would read as missing while the layout drawn on it does not; one of 0 or less is no column.
  const auto without_value = [formed](double c) { return formed && std::isnan(c); };
  bool sound = positive(out_r.Diameter) || without_value(out_r.Diameter);
  for_each_cell(out_r, [&](const double& c) { sound = sound && (std::isfinite(c) || without_value(c)); });
  return sound;
}

void drop_negative_lengths(TODDEFOUT_R<double>& out_r) {
  for_each_cell_unit(out_r, [](double& c, const char* unit) {
    if (is_length_or_area(unit) && c < 0.0) c = RMISS;
  });
}

void exact_markers(TODDEFOUT_R<double>& out_r) {
  for_each_cell(out_r, [](double& c) {
    if (c > RMISS) c = RMISS;
  });
}

bool balance_usable(const TODDCBIN_I& in_i, const TODDCBIN_R<double>& in_r) {
  if (!missing_or_positive(in_r.Diameter)) return false;
  if (in_i.SizingMode == 1) {
    return traffic_usable(in_r.LiquidMassFlow, 0.0, length, in_r.LiquidDensity, in_r.VapourDensity) &&
           missing_or_positive(in_r.SystemFactor) && missing_or_positive(in_r.TraySpacing) &&
           missing_or_length(in_r.MinDowncomerAreaFraction) && missing_or_positive(in_r.FloodPercent);
  }
  // The top velocity is formed from the liquid flow and density.
  if (!(missing_or_length(in_r.LiquidMassFlow) && missing_or_positive(in_r.LiquidDensity))) return false;
  if (in_i.SideWidthsGiven == 1) return missing_or_length(in_r.SideTopWidth) && missing_or_length(in_r.SideBottomWidth);
  if (in_i.CenterWidthsGiven == 1)
    return missing_or_length(in_r.CenterTopWidth) && missing_or_length(in_r.CenterBottomWidth);
  return true;
}

bool geometry_usable(const TODGEOIN_I& in_i, const TODGEOIN_R<double>& in_r) {
  const std::int64_t n = in_i.NumberOfPasses;
  if (!has_passes(n)) return false;
  const bool centre = n == 2 || n == 4, off = n >= 3;
  const auto len = missing_or_length;
  return missing_or_positive(in_r.Diameter) && len(in_r.SideTopWidth) && len(in_r.SideBottomWidth) &&
         (!centre || (len(in_r.CenterTopWidth) && len(in_r.CenterBottomWidth))) &&
         (!off || (len(in_r.OffCenterTopWidth) && len(in_r.OffCenterBottomWidth) && len(in_r.OffCenterPosition))) &&
         len(in_r.LiquidMassFlow) && missing_or_positive(in_r.LiquidDensity) &&
         (in_i.PicketFence != 1 || n != 1 || len(in_r.MinWeirLoad));
}

bool weirs_usable(double lmass, double rhol, const TODSWBIN_I& in_i, const TODSWBIN_R<double>& in_r) {
  const std::int64_t n = in_i.NumberOfPasses;
  if (!has_passes(n)) return false;
  const bool centre = n == 2 || n == 4, off = n >= 3;
  const auto len = missing_or_length;
  return all_readable(in_r) && len(lmass) && missing_or_positive(rhol) && missing_or_positive(in_r.Diameter) &&
         len(in_r.SideWidth) && (!centre || len(in_r.CenterWidth)) &&
         (!off || (len(in_r.OffCenterWidth) && len(in_r.OffCenterPosition))) &&
         (in_i.SweptBack != 1 || missing_or_positive(in_r.MaxWeirLoad)) &&
         (in_i.PicketFence != 1 || n != 1 || len(in_r.MinWeirLoad));
}

bool counts_usable(std::int64_t mode, std::int64_t count, double density, double diam, double frac) {
  const bool from_count = mode != 1 && count < IMISS;
  return missing_or_positive(diam) && (frac == RMISS || (frac >= 0.0 && frac < 1.0)) &&
         (from_count ? count >= 0 : missing_or_length(density));
}

bool widths_usable(double diam, std::int64_t npass, const WeirsAndWidths<double>& w) {
  return has_passes(npass) && missing_or_positive(diam) && missing_or_length(w.side_width) && missing_or_length(w.center_width) &&
         missing_or_length(w.offcenter_width) && missing_or_length(w.side_weir) && missing_or_length(w.center_weir) &&
         missing_or_length(w.inner_weir) && missing_or_length(w.outer_weir) && missing_or_length(w.position);
}

}  // namespace kolm::detailed_tray
