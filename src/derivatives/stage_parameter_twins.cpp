// Exported derivative entries of the stage parameters: each loads its active arguments into Dual,
// calls the same templated routine as its base entry and writes back the values and the
// derivatives of what the base entry computes. With no directions an entry calls its base entry,
// which writes the same cells; the twin sits in a function of its own, kept out of line, so that
// a values-only call saves no registers and hands on only the base entry's arguments.
#include "channel/entry_intake.h"
#include "derivatives/entry_calls.h"
#include "derivatives/twin_guard.h"
#include "kolm/packing_defaults.h"
#include "numeric/real.h"
#include "numeric/twin_entry.h"
#include "packing/packed_stage_parameters.h"
#include "trays/tray_stage_parameters.h"
#include "platform/float_modes.h"

using kolm::numeric::derivative_column;
using kolm::numeric::Dual;
using kolm::derivatives::EntryTwinCall;

namespace {

// The twin takes in and hands back every cell as the base entry does (numeric/host_values.h): the
// layout cells with their derivatives (those the defaults fill or place are constants or follow
// the diameter; a given one keeps its own).
[[gnu::noinline]] void tray_stage_twin(
    std::int64_t p, const int64_t* type, const int64_t* npass, const double* d, const double* g_d, double* weir,
    double* g_weir, const int64_t* ldg_weir, double* top, double* g_top, const int64_t* ldg_top, double* bottom,
    double* g_bottom, const int64_t* ldg_bottom, double* x, double* g_x, double* cap, int64_t* code1, int64_t* option,
    int64_t* code2, int64_t* code3, double* column_area, double* g_column_area, double* active_area,
    double* g_active_area, double* downcomer_area, double* g_downcomer_area, double* flow_path, double* g_flow_path,
    double* g, double* weir_length, double* g_weir_length, double* mean_weir_height, double* factor1, double* factor2,
    const double* weir_length10, const int64_t* downcomers, const double* downcomer_width, const double* end_clearance,
    const double* downcomer_pitch, const double* active_fraction) {
  const EntryTwinCall call(p, "XV_TRAYPAR2");
  // The cells taken in as the base entry takes them, a cell it refuses the marker with the host's
  // derivatives, as a missing one.
  kolm::trays::TrayStageIntake in;
  const std::int64_t tray = in.integer<"type">(*type), np = in.integer<"npass">(*npass);
  kolm::trays::TrayStageHostCells c(d, weir, top, bottom, x, cap, g, factor1, factor2, weir_length10, downcomers,
                                    downcomer_width, end_clearance, downcomer_pitch, active_fraction);
  const kolm::trays::StageLayoutCells n = kolm::trays::stage_layout_cells(np);
  kolm::trays::take_tray_stage_cells(in, c, n);
  const Dual dd = call.take<kolm::numeric::Missing::formed>(c.d, g_d);
  // (the host's cells beyond those of the tray's passes: the marker in the copies, never handed back)
  using kolm::numeric::RMISS;
  Dual dweir[4] = {Dual(RMISS), Dual(RMISS), Dual(RMISS), Dual(RMISS)};
  Dual dtop[3] = {Dual(RMISS), Dual(RMISS), Dual(RMISS)}, dbottom[3] = {Dual(RMISS), Dual(RMISS), Dual(RMISS)};
  call.take(static_cast<std::int64_t>(n.weir), c.weir, g_weir, ldg_weir, dweir);
  call.take(static_cast<std::int64_t>(n.top), c.top, g_top, ldg_top, dtop);
  call.take(static_cast<std::int64_t>(n.bottom), c.bottom, g_bottom, ldg_bottom, dbottom);
  Dual dx = call.take(c.x, g_x);
  kolm::trays::TrayStageValueCells cells(cap, g, factor1, factor2, c);
  kolm::trays::TrayFilled filled;
  const kolm::trays::TrayLayoutExtras extras = kolm::trays::tray_layout_extras(c);
  const kolm::trays::TrayStageGeometry<Dual> r =
      kolm::trays::tray_stage<Dual>(tray, np, dd, dweir, dtop, dbottom, dx, *cells.cap, *cells.g, extras, filled);
  constexpr auto kMagnitude = kolm::numeric::Quantity::magnitude;
  call.hand_back(static_cast<std::int64_t>(n.weir), dweir, weir, g_weir, ldg_weir, "WEIR");
  call.hand_back(static_cast<std::int64_t>(n.top), dtop, top, g_top, ldg_top, "TOP");
  call.hand_back(static_cast<std::int64_t>(n.bottom), dbottom, bottom, g_bottom, ldg_bottom, "BOTTOM");
  call.hand_back(dx, x, g_x, "X");
  call.hand_back<kMagnitude>(r.column_area, column_area, g_column_area, "COLUMN_AREA");
  call.hand_back<kMagnitude>(r.active_area, active_area, g_active_area, "ACTIVE_AREA");
  call.hand_back<kMagnitude>(r.downcomer_area, downcomer_area, g_downcomer_area, "DOWNCOMER_AREA");
  call.hand_back<kMagnitude>(r.flow_path, flow_path, g_flow_path, "FLOW_PATH");
  call.hand_back<kMagnitude>(r.weir_length, weir_length, g_weir_length, "WEIR_LENGTH");
  *mean_weir_height = kolm::numeric::hand_back(r.mean_weir_height);
  kolm::trays::tray_codes_and_factors(in, tray, code1, option, code2, code3, *cells.factor1, *cells.factor2);
  in.write();
  const double handed[6] = {*column_area, *active_area, *downcomer_area, *flow_path, *weir_length, *mean_weir_height};
  kolm::trays::name_stage_results_left_missing(tray, np, dd, extras, *cells.g, dx, filled, r, handed);
}

[[gnu::noinline]] void packed_stage_twin(std::int64_t p, const int64_t* type, int64_t* size, int64_t* material,
                                         int64_t* vendor, const int64_t* firstStage, const int64_t* lastStage,
                                         double* packingFactor, const double* d, const double* g_d,
                                         double* nominalSize, const double* height, double* hetp, double* g_hetp,
                                         double* specificArea, double* stagePar, double* voidFraction,
                                         double* criticalTension, int64_t* option, double* columnArea,
                                         double* g_columnArea, int64_t* code1, int64_t* code2, int64_t* code3,
                                         int64_t* code4, double* factor1, double* factor2) {
  const EntryTwinCall call(p, "XV_PACKPAR2");
  // The base entry on a copy of the HETP: a defaulted one is a constant, a given one keeps its
  // value and derivatives. The HETP and the diameter as the base entry's intake takes them (its
  // line the base entry's): one it refuses is a missing one.
  double h = *hetp;
  XV_PACKPAR2(type, size, material, vendor, firstStage, lastStage, packingFactor, d, nominalSize, height, &h,
              specificArea, stagePar, voidFraction, criticalTension, option, columnArea, code1, code2, code3, code4,
              factor1, factor2);
  using Entry = kolm::channel::Intake<"XV_PACKPAR2">;
  using kolm::channel::refused_as_missing;
  if (kolm::packing::hetp_defaulted(kolm::numeric::take_in(refused_as_missing(Entry::row<"hetp">(), *hetp)), h)) {
    call.hand_back(kolm::numeric::Dual(h), hetp, g_hetp, "HETP");
  } else {
    *hetp = h;
  }
  call.hand_back<kolm::numeric::Quantity::magnitude>(
      kolm::packing::column_area(
          call.take<kolm::numeric::Missing::formed>(refused_as_missing(Entry::row<"d">(), *d), g_d)),
      columnArea, g_columnArea, "COLUMNAREA");
}

}  // namespace

extern "C" {

KOLM_API void G_XV_TRAYPAR2(
    const int64_t* g_p_, const int64_t* type, const int64_t* npass, const double* d, const double* g_d,
    const int64_t* /*ldg_d*/, double* weir, double* g_weir, const int64_t* ldg_weir, double* top, double* g_top,
    const int64_t* ldg_top, double* bottom, double* g_bottom, const int64_t* ldg_bottom, double* x, double* g_x,
    const int64_t* /*ldg_x*/, double* cap, const double* unused, int64_t* code1, int64_t* option, int64_t* code2,
    int64_t* code3, double* column_area, double* g_column_area, const int64_t* /*ldg_column_area*/,
    double* active_area, double* g_active_area, const int64_t* /*ldg_active_area*/, double* downcomer_area,
    double* g_downcomer_area, const int64_t* /*ldg_downcomer_area*/, double* flow_path, double* g_flow_path,
    const int64_t* /*ldg_flow_path*/, double* g, double* weir_length, double* g_weir_length,
    const int64_t* /*ldg_weir_length*/, double* mean_weir_height, double* factor1, double* factor2,
    const double* weir_length10, const int64_t* downcomers, const double* downcomer_width,
    const double* end_clearance, const double* downcomer_pitch, const double* active_fraction) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_TWIN_REFUSED(g_p_, type, npass, d, weir, top, bottom, x, cap, code1, option, code2, code3, column_area,
                        active_area, downcomer_area, flow_path, g, weir_length, mean_weir_height, factor1, factor2,
                        weir_length10, downcomers, downcomer_width, end_clearance, downcomer_pitch, active_fraction))
    return;
  if (*g_p_ <= 0) {
    XV_TRAYPAR2(type, npass, d, weir, top, bottom, x, cap, unused, code1, option, code2, code3, column_area, active_area,
                downcomer_area, flow_path, g, weir_length, mean_weir_height, factor1, factor2, weir_length10,
                downcomers, downcomer_width, end_clearance, downcomer_pitch, active_fraction);
  } else {
    tray_stage_twin(*g_p_, type, npass, d, g_d, weir, g_weir, ldg_weir, top, g_top, ldg_top, bottom, g_bottom,
                    ldg_bottom, x, g_x, cap, code1, option, code2, code3, column_area, g_column_area, active_area,
                    g_active_area, downcomer_area, g_downcomer_area, flow_path, g_flow_path, g, weir_length,
                    g_weir_length, mean_weir_height, factor1, factor2, weir_length10, downcomers, downcomer_width,
                    end_clearance, downcomer_pitch, active_fraction);
  }
  kolm::derivatives::no_tail_call();
}

KOLM_API void G_XV_PACKPAR2(const int64_t* g_p_, const int64_t* type, int64_t* size, int64_t* material,
                            int64_t* vendor, const int64_t* firstStage, const int64_t* lastStage,
                            double* packingFactor, const double* d, const double* g_d, const int64_t* /*ldg_d*/,
                            double* nominalSize, const double* height, double* hetp, double* g_hetp,
                            const int64_t* /*ldg_hetp*/, double* specificArea, double* stagePar,
                            double* voidFraction, double* criticalTension, int64_t* option, double* columnArea,
                            double* g_columnArea, const int64_t* /*ldg_columnArea*/, int64_t* code1, int64_t* code2,
                            int64_t* code3, int64_t* code4, double* factor1, double* factor2) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_TWIN_REFUSED(g_p_, type, size, material, vendor, firstStage, lastStage, packingFactor, d, nominalSize,
                        height, hetp, specificArea, stagePar, voidFraction, criticalTension, option, columnArea, code1,
                        code2, code3, code4, factor1, factor2))
    return;
  // Values only: the base entry writes the same cells (a HETP it does not default goes back as it
  // came).
  if (*g_p_ <= 0) {
    XV_PACKPAR2(type, size, material, vendor, firstStage, lastStage, packingFactor, d, nominalSize, height, hetp,
                specificArea, stagePar, voidFraction, criticalTension, option, columnArea, code1, code2, code3, code4,
                factor1, factor2);
  } else {
    packed_stage_twin(*g_p_, type, size, material, vendor, firstStage, lastStage, packingFactor, d, g_d, nominalSize,
                      height, hetp, g_hetp, specificArea, stagePar, voidFraction, criticalTension, option, columnArea,
                      g_columnArea, code1, code2, code3, code4, factor1, factor2);
  }
  kolm::derivatives::no_tail_call();
}

KOLM_API void G_XV_RTXVPP(const int64_t* g_p_, const int64_t* packType, const int64_t* vendor, const int64_t* material,
                          const int64_t* size, const double* hetp, const double* /*g_hetp*/,
                          const int64_t* /*ldg_hetp*/, double* stagePar, int64_t* status) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_TWIN_REFUSED(g_p_, packType, material, size, stagePar, status)) return;
  // Values only at any count: the base entry, which neither reads nor writes the HETP.
  XV_RTXVPP(packType, vendor, material, size, const_cast<double*>(hetp), stagePar, status);
}

}  // extern "C"
