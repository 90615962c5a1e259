// Which inputs the exported tray layout services can use (layout_screens.h).
#include "detailed_tray/layout_screens.h"

#include <cmath>

namespace kolm::detailed_tray {

using numeric::IMISS;
using numeric::positive_given;
using numeric::RMISS;

bool default_layout_usable(double lmass, double vmass, const TODDEFIN_I& in_i, const TODDEFIN_R<double>& in_r) {
  // (taken in: a flow, hole diameter or system factor is missing or at least zero)
  const bool sized = !positive_given(in_r.Diameter) || in_i.NumberOfPasses == IMISS;
  return (!sized || (lmass != 0.0 && vmass != 0.0)) && in_r.HoleDiameter != 0.0 && in_r.SystemFactor != 0.0 &&
         (in_r.FloodPercent == RMISS || in_r.FloodPercent <= 150.0);
}

bool default_layout_sound(const TODDEFOUT_R<double>& out_r, bool formed) {
  // A sized diameter at or above the missing marker (a design fraction of flood far too small)
  // would read as missing while the layout drawn on it does not; one of 0 or less is no column.
  const auto without_value = [formed](double c) { return formed && std::isnan(c); };
  bool sound = positive_given(out_r.Diameter) || without_value(out_r.Diameter);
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
  // (taken in: the system factor is missing or at least zero)
  return in_i.SizingMode != 1 || in_r.SystemFactor != 0.0;
}

bool weirs_usable(const TODSWBIN_I& in_i, const TODSWBIN_R<double>& in_r) {
  // (taken in: the maximum weir load is missing or at least zero)
  return has_passes(in_i.NumberOfPasses) && (in_i.SweptBack != 1 || in_r.MaxWeirLoad != 0.0);
}

}  // namespace kolm::detailed_tray
