// The argument cells of one call of the detailed-model section rating, built from its argument
// table (channel/entry_arguments.h): one vector per argument, named as in the table, integers IMISS and
// reals RMISS, per-stage arrays one cell per column stage. Tests set what they need and call the
// driver over a per-tray step of their own (drive()), the base entry (call()) or, with derivative
// arrays for the active arguments, the derivative entry (call_twin()).
//
// TodRatingCells::tray_section gives a realistic section of 1.5 m trays at 0.6 m spacing (the
// single-point tray of detailed_tray/tod_point_fixture.h) of a given type and pass count, the
// layout given or left to the defaults.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "channel/entry_arguments.h"
#include "detailed_tray/tod_point_fixture.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_section_rating.h"
#include "kolm/tod_rating.h"
#include "support/tray_entry_cells.h"

namespace kolm::testing {

#define KOLM_TEST_TOD_VECTOR(sep, pos, name, kind, elements, dir, ...)                              \
  std::vector<cells_detail::Cell##kind> name = std::vector<cells_detail::Cell##kind>( \
      cells_detail::cells(#elements, stages), cells_detail::fill<cells_detail::Cell##kind>());
#define KOLM_TEST_TOD_CELL_I(v) v.data()
#define KOLM_TEST_TOD_CELL_C(v) v.data()
#define KOLM_TEST_TOD_CELL_W(v) static_cast<void*>(v.data())
#define KOLM_TEST_TOD_CELL_R(v) trays::RealCells<double>{v.data()}
#define KOLM_TEST_TOD_FILL(sep, pos, name, kind, elements, dir, ...) a.name = KOLM_TEST_TOD_CELL_##kind(name);
#define KOLM_TEST_GDATA_TOD(sep, pos, name, kind, elements, dir, ...) \
  , name.data() KOLM_CAT3(KOLM_TEST_GPAIR_, KOLM_ACTIVITY(KOLM_TODRT_ACT_##name), )(pos, name, name.size())

struct TodRatingCells {
  std::size_t stages;
  explicit TodRatingCells(std::size_t n) : stages(n) {
    ResultArray.assign(38 * n, -7.0);
    for (std::size_t k = 0; k < 38; ++k) ResultIndex[k] = static_cast<std::int64_t>(1 + k * n);
  }
  KOLM_TODRT_ARGS(KOLM_TEST_TOD_VECTOR)
  TwinArrays tw;

  detailed_tray::TodRatingArgs<double> args() {
    detailed_tray::TodRatingArgs<double> a;
    KOLM_TODRT_ARGS(KOLM_TEST_TOD_FILL)
    return a;
  }
  void drive(detailed_tray::TodRateStep<double> step) { detailed_tray::TODRTDRV<double>(args(), step); }
  channel::ENGCTL& ctl() { return ENGCTL[0]; }
  // Quantity k of stage s (1-based) in the exchange array.
  double exchanged(std::size_t k, std::size_t s) const { return ResultArray[k * stages + s - 1]; }

  // Stages 1 .. n of n, one-pass sieve trays of 1.5 m at 0.6 m spacing with 10 % holes as the
  // section's description gives them, layout mode 0, exchange switch on, object road control
  // record.
  static TodRatingCells section(std::size_t n) {
    TodRatingCells c(n);
    c.SectionNumber[0] = 1;
    c.NumberOfStagesInColumn[0] = static_cast<std::int64_t>(n);
    c.StartingStage[0] = 1;
    c.EndingStage[0] = static_cast<std::int64_t>(n);
    c.TrayType[0] = detailed_tray::kTodSieve;
    c.NumberOfPasses[0] = 1;
    c.TODTRAYINT[detailed_tray::tod_int::kLayoutMode] = 0;
    c.Diameter[0] = 1.5;
    c.TraySpacing[0] = 0.6;
    c.TrayRealInput[detailed_tray::tod_real::kHoleAreaPercent] = 10.0;
    c.ResultSwitch[0] = 1;
    c.OverallSectionEfficiency[0] = 1.0;
    c.AuxFactor[0] = 1.0;
    c.TrayRealResult[0] = 0.0;
    c.ctl() = channel::ENGCTL{};
    c.ctl().CALLMODE = 2;
    for (std::size_t i = 0; i < n; ++i) {
      const SieveTraffic t = SieveTraffic::at(i + 1);
      c.LiqMassFlowRate[i] = t.wl;
      c.VapMassFlowRate[i] = t.wv;
      c.LiqMassDensity[i] = t.rhol;
      c.VapMassDensity[i] = t.rhov;
      c.LiqViscosity[i] = t.visl;
      c.VapViscosity[i] = t.visv;
      c.SurfaceTension[i] = t.sigma;
    }
    return c;
  }

  // The stages of a section of trays of `type` with `passes` passes: the single-point test tray's
  // description, its traffic growing down the n stages. With the layout left to the defaults, the
  // weir heights and clearances of passes 2 on and the minimum weir load are missing at every
  // stage (a missing diameter is sized from values alone).
  static TodRatingCells tray_section(std::int64_t type, std::int64_t passes, std::size_t n, bool layout_given) {
    namespace tr = detailed_tray::tod_real;
    TodRatingCells c = section(n);
    const TodTray t = tray_of(type, passes);
    std::copy(t.in.begin(), t.in.end(), c.TODTRAYINT.begin());
    std::copy(t.real.begin(), t.real.end(), c.TrayRealInput.begin());
    c.TrayType[0] = type;
    c.NumberOfPasses[0] = passes;
    c.ValveType[0] = t.in[detailed_tray::tod_int::kValveCode];
    c.ValveMaterial[0] = 1;
    c.Diameter[0] = t.real[tr::kDiameter];
    c.TraySpacing[0] = t.real[tr::kTraySpacing];
    for (std::size_t k = 0; k < 4; ++k) c.WeirHeight[k] = layout_given || k == 0 ? t.real[tr::kWeirHeight + k] : numeric::RMISS;
    for (std::size_t k = 0; k < 3; ++k) {
      c.Clearance[k] = layout_given || k == 0 ? t.real[tr::kClearance + k] : numeric::RMISS;
      c.TopWidth[k] = c.BottomWidth[k] = t.real[tr::kTopWidth + k];
    }
    if (!layout_given) c.TrayRealInput[tr::kMinWeirLoad] = numeric::RMISS;
    c.DeckThickness[0] = t.real[tr::kDeckThickness];
    c.ValveThickness[0] = t.real[tr::kValveThickness];
    c.ValveDensity[0] = t.real[tr::kValveDensity];
    c.ValveLift[0] = t.real[tr::kValveLegHeight];
    c.SieveHoleAreaActiveAreaRatio[0] = 0.01 * t.real[tr::kHoleAreaPercent];
    c.HoleDiameter[0] = t.real[tr::kHoleDiameter];
    c.CapDiameter[0] = t.real[tr::kCapDiameter];
    c.SkirtHeight[0] = 0.025;
    c.TrayReal4[0] = 1.0;
    c.SystemFoamingFactor[0] = 1.0;
    c.OverallSectionEfficiency[0] = 0.6;
    c.TrayReal42[0] = t.real[tr::kOffCentrePosition];
    c.TrayReal24[0] = 1.0;
    c.TrayReal66[0] = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double x = static_cast<double>(i % 8);
      c.LiqMassFlowRate[i] = 5.0 + 0.2 * x;
      c.VapMassFlowRate[i] = 4.0 + 0.1 * x;
      c.LiqMassDensity[i] = 800.0 - 2.0 * x;
      c.VapMassDensity[i] = 3.0 + 0.05 * x;
      c.LiqViscosity[i] = 0.0003;
      c.VapViscosity[i] = 1.0e-5;
      c.SurfaceTension[i] = 0.02 - 0.0002 * x;
    }
    return c;
  }

  // A 3 m column of one-pass sieve trays with four downcomers (layout mode 1, rated as given),
  // the test tray's own downcomer geometry, over n stages.
  static TodRatingCells four_downcomer_sieve_section(std::size_t n) {
    TodRatingCells c = tray_section(detailed_tray::kTodSieve, 1, n, true);
    c.Diameter[0] = 3.0;
    c.TODTRAYINT[detailed_tray::tod_int::kLayoutMode] = 1;
    c.TODTRAYINT[detailed_tray::tod_int::kDowncomerCount] = 4;
    return c;
  }

  void call() { TOD_TRAYRT(KOLM_TODRT_ARGS(KOLM_TEST_DATA)); }
  void call_twin(std::int64_t p) {
    tw.start_call();
    G_TOD_TRAYRT(&p KOLM_TODRT_ARGS(KOLM_TEST_GDATA_TOD));
  }
};

}  // namespace kolm::testing
