// The argument cells of one call of the detailed-model section sizing, built from its argument
// table (channel/entry_arguments.h): one vector per argument, named as in the table, integers IMISS and
// reals RMISS, per-stage arrays one cell per column stage. Tests set what they need and call the
// sizing over a per-tray step of their own (drive()), over the library's (copy()) or the exported
// entry (call()).
//
// TodSizingCells::tray_section gives a realistic section: the single-point test tray of
// detailed_tray/tod_point_fixture.h (0.6 m spacing, 50 mm weirs) of a given type and pass count,
// its diameter, downcomers and the rest left to the sizing, the traffic growing down the stages.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "channel/entry_arguments.h"
#include "detailed_tray/tod_point_fixture.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_section_sizing.h"
#include "kolm/tod_sizing.h"
#include "support/tray_entry_cells.h"

namespace kolm::testing {

#define KOLM_TEST_TODSZ_VECTOR(sep, pos, name, kind, elements, dir, ...)                        \
  std::vector<cells_detail::Cell##kind> name = std::vector<cells_detail::Cell##kind>( \
      cells_detail::cells(#elements, stages), cells_detail::fill<cells_detail::Cell##kind>());
#define KOLM_TEST_TODSZ_CELL_I(v) v.data()
#define KOLM_TEST_TODSZ_CELL_C(v) v.data()
#define KOLM_TEST_TODSZ_CELL_W(v) static_cast<void*>(v.data())
#define KOLM_TEST_TODSZ_CELL_R(v) trays::RealCells<double>{v.data()}
#define KOLM_TEST_TODSZ_FILL(sep, pos, name, kind, elements, dir, ...) a.name = KOLM_TEST_TODSZ_CELL_##kind(name);

struct TodSizingCells {
  static constexpr std::size_t kQuantities = 26;
  std::size_t stages;
  explicit TodSizingCells(std::size_t n) : stages(n) {
    ResultArray.assign(kQuantities * n, -7.0);
    for (std::size_t k = 0; k < kQuantities; ++k) ResultIndex[k] = static_cast<std::int64_t>(1 + k * n);
  }
  KOLM_TODSZ_ARGS(KOLM_TEST_TODSZ_VECTOR)

  detailed_tray::TodSizingArgs<double> args() {
    detailed_tray::TodSizingArgs<double> a;
    KOLM_TODSZ_ARGS(KOLM_TEST_TODSZ_FILL)
    return a;
  }
  void drive(const detailed_tray::TodSizingSteps<double>& steps) { detailed_tray::TODSZCOPY<double>(args(), steps); }
  void copy() { detailed_tray::TODSZCOPY<double>(args()); }
  channel::ENGCTL& ctl() { return ENGCTL[0]; }
  // Quantity k of stage s (1-based) in the exchange array.
  double exchanged(std::size_t k, std::size_t s) const { return ResultArray[k * stages + s - 1]; }

  // Stages 1 .. n of n, the section's hardware of the single-point test tray of `type` with
  // `passes` passes (IMISS: sized), the diameter and downcomer widths to be sized, object road
  // control record.
  static TodSizingCells tray_section(std::int64_t type, std::int64_t passes, std::size_t n) {
    namespace tr = detailed_tray::tod_real;
    namespace ti = detailed_tray::tod_int;
    TodSizingCells c(n);
    const TodTray t = tray_of(type, passes == numeric::IMISS ? 1 : passes);
    std::copy(t.in.begin(), t.in.end(), c.TODTRAYINT.begin());
    std::copy(t.real.begin(), t.real.end(), c.TODTRAYREAL.begin());
    c.TODTRAYINT[ti::kPasses] = passes;
    c.TODTRAYREAL[tr::kDiameter] = numeric::RMISS;
    for (std::size_t k = 0; k < 3; ++k) c.TODTRAYREAL[tr::kTopWidth + k] = numeric::RMISS;
    c.TODTRAYREAL[tr::kOffCentrePosition] = numeric::RMISS;
    c.SectionNumber[0] = 1;
    c.StartingStage[0] = 1;
    c.EndingStage[0] = static_cast<std::int64_t>(n);
    c.TrayType[0] = type;
    c.TraySpacing[0] = t.real[tr::kTraySpacing];
    c.SystemFoamingFactor[0] = 1.0;
    c.OverDesignFactor[0] = 1.0;
    c.WeirHeight[0] = t.real[tr::kWeirHeight];
    c.Clearance[0] = t.real[tr::kClearance];
    c.DeckThickness[0] = t.real[tr::kDeckThickness];
    c.ValveType[0] = t.in[ti::kValveCode];
    c.ValveThickness[0] = t.real[tr::kValveThickness];
    c.ValveMaterial[0] = 1;
    c.SieveHoleAreaActiveAreaRatio[0] = 0.01 * t.real[tr::kHoleAreaPercent];
    c.OverallSectionEfficiency[0] = 0.6;
    c.TrayRealResult[0] = 0.0;
    c.ctl() = channel::ENGCTL{};
    c.ctl().CALLMODE = 2;
    for (std::size_t i = 0; i < n; ++i) {
      const double x = static_cast<double>(i % 8);
      c.LiqMassFlowRate[i] = 5.0 + 0.2 * x;
      c.VapMassFlowRate[i] = 4.0 + 0.1 * x;
      c.LiqMassDensity[i] = 800.0 - 2.0 * x;
      c.LiqVolFlowRate[i] = c.LiqMassFlowRate[i] / c.LiqMassDensity[i];
      c.VapMassDensity[i] = 3.0 + 0.05 * x;
      c.LiqViscosity[i] = 0.0003;
      c.VapViscosity[i] = 1.0e-5;
      c.SurfaceTension[i] = 0.02 - 0.0002 * x;
    }
    return c;
  }

  void call() { TOD_TRAYSZ(KOLM_TODSZ_ARGS(KOLM_TEST_DATA)); }
};

}  // namespace kolm::testing
