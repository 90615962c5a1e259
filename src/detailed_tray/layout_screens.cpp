// Which inputs the exported tray layout services can use (layout_screens.h).
#include "detailed_tray/layout_screens.h"

#include <cmath>
#include <string>

#include "platform/boundary.h"

namespace kolm::detailed_tray {

using numeric::IMISS;
using numeric::positive_given;
using numeric::RMISS;

void TakenResults::write_line(std::string_view entry) const noexcept {
  try {
    std::string text = whole_ ? "NO LAYOUT, " : "";
    text += name_;
    text += why_;
    platform::write_entry_line(entry, text);
  } catch (...) {
  }
}

Usability default_layout_usable(double lmass, double vmass, const TODDEFIN_I& in_i, const TODDEFIN_R<double>& in_r) {
  // (taken in: a flow, hole diameter or system factor is missing or at least zero)
  const bool sized = !positive_given(in_r.Diameter) || in_i.NumberOfPasses == IMISS;
  if (sized && lmass == 0.0) return Usability::no("LIQUID_FLOW 0");
  if (sized && vmass == 0.0) return Usability::no("VAPOUR_FLOW 0");
  if (in_r.HoleDiameter == 0.0) return Usability::no("HoleDiameter 0");
  if (in_r.SystemFactor == 0.0) return Usability::no("SystemFactor 0");
  if (!(in_r.FloodPercent == RMISS || in_r.FloodPercent <= 150.0)) return Usability::no("FloodPercent ABOVE 150");
  return {};
}

bool default_layout_sound(const TODDEFOUT_R<double>& out_r, bool formed, TakenResults& taken) {
  // A sized diameter at or above the missing marker (a design fraction of flood far too small)
  // would read as missing while the layout drawn on it does not; one of 0 or less is no column.
  const auto without_value = [formed](double c) { return formed && std::isnan(c); };
  if (!(positive_given(out_r.Diameter) || without_value(out_r.Diameter))) {
    taken.no_layout("Diameter", out_r.Diameter <= 0.0 ? " NOT ABOVE ZERO" : TakenResults::kWithoutValue);
    return false;
  }
  bool sound = true;
  for_each_cell_named(out_r, [&](const double& c, std::string_view name, std::string_view) {
    if (!sound || std::isfinite(c) || without_value(c)) return;
    sound = false;
    taken.no_layout(name, TakenResults::kWithoutValue);
  });
  return sound;
}

void drop_negative_lengths(TODDEFOUT_R<double>& out_r, TakenResults& taken) {
  for_each_cell_named(out_r, [&taken](double& c, std::string_view name, std::string_view unit) {
    if (!(is_length_or_area(unit) && c < 0.0)) [[likely]]
      return;
    c = RMISS;
    taken.note(name, TakenResults::kBelowZero);
  });
}

Usability balance_usable(const TODDCBIN_I& in_i, const TODDCBIN_R<double>& in_r) {
  // (taken in: the system factor is missing or at least zero)
  if (in_i.SizingMode == 1 && in_r.SystemFactor == 0.0) return Usability::no("SystemFactor 0");
  // No switch of a target rule at 1: no area to balance the downcomers to, and one line names the
  // switches (a line of 80 characters has no room for "NO LAYOUT" beside them). A pass count
  // outside 1 to 4 is refused with its own line.
  if (has_passes(in_i.NumberOfPasses) && in_i.SizingMode != 1 && in_i.SideWidthsGiven != 1 &&
      in_i.CenterWidthsGiven != 1) [[unlikely]] {
    platform::write_entry_line("QVKOLM_TOD_DCBALANCE", "SizingMode, SideWidthsGiven AND CenterWidthsGiven NOT 1");
    return Usability::no();
  }
  return {};
}

Usability weirs_usable(const TODSWBIN_I& in_i, const TODSWBIN_R<double>& in_r) {
  // (taken in: the maximum weir load is missing or at least zero; a pass count missing or refused
  // has its rule, or its line)
  if (!has_passes(in_i.NumberOfPasses)) return Usability::no();
  if (in_i.SweptBack == 1 && in_r.MaxWeirLoad == 0.0) return Usability::no("MaxWeirLoad 0");
  return {};
}

}  // namespace kolm::detailed_tray
