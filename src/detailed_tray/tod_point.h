// The single-point tray calculation of the detailed tray model and its design checks.
//
// TODPOINT rates one tray at one operating point from its TOD tray record (tod_record.h): codes
// and inputs, the layout geometry, flooding, pressure drop and downcomer backup, the system
// limit, the flows, loads, aeration, weir crest and downcomer quantities of the output part, and
// the design-check flags. It is written once over the real type: TODPOINT<double> is the base
// routine, TODPOINT<Dual> its derivative twin, which reads the real part and writes the output
// part through the caller's derivative columns (TodView<Dual>).
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "detailed_tray/limit_point.h"
#include "detailed_tray/tod_record.h"

namespace kolm::detailed_tray {

// Rates the tray of the record. in: the integer part (word 3 receives the flooding method in
// force when it changed; word 16 a derived number of valves); real: the real part (word 37
// receives a valve density derived from the number of valves); out: the output part; checks: the
// 100 design-check flags. Returns the flooding method in force. Without a system factor (real word
// 2 at or above the marker) the tray has no flood: the percent of flood, the capacity ratio and the
// downcomer velocity percents are missing, without derivative, and the checks on them silent;
// every other word is rated as at any factor.
template <class R>
std::int64_t TODPOINT(std::int64_t* in, const TodView<R>& real, const TodView<R>& out, std::int64_t* checks,
                      channel::ENGCTL& engctl);

// Whether the tray of the integer part (after its rating: the flooding method in force) has a
// flooding routine for its tray type and flooding method; without one its percent of flood is
// missing.
bool tod_floods(const std::int64_t* in);
// Whether the tray point rates the tray of the integer part at all (a pass count or downcomer
// count it can take); a tray it rates always has a percent of the system limit, missing only
// where the fit is out of its range.
bool tod_rates(const std::int64_t* in);

// Values the design checks compare, all at the operating point; RMISS where not computed.
struct TodCheckValues {
  std::int64_t tray_type = 0;
  std::int64_t method = 0;          // flooding method in force
  std::int64_t passes = 0;
  bool layout_mode0 = false;        // integer word 27 is 0
  double diameter = numeric::RMISS;
  double tray_spacing = numeric::RMISS;
  double flood_percent = numeric::RMISS;
  double backup_percent = numeric::RMISS;
  double allowed_flood = numeric::RMISS;        // real word 35
  double allowed_backup = numeric::RMISS;       // real word 36
  double total_weir_length = numeric::RMISS;
  double weir_height[3] = {numeric::RMISS, numeric::RMISS, numeric::RMISS};  // passes 1 to 3
  double clearance[3] = {numeric::RMISS, numeric::RMISS, numeric::RMISS};    // side, centre, off-centre
  double rho_l = numeric::RMISS;
  double rho_v = numeric::RMISS;
  double dry_drop_mm = numeric::RMISS;
  double dc_area_top[3] = {numeric::RMISS, numeric::RMISS, numeric::RMISS};
  double dc_area_bottom[3] = {numeric::RMISS, numeric::RMISS, numeric::RMISS};
  double dc_width_top[3] = {numeric::RMISS, numeric::RMISS, numeric::RMISS};
  double dc_width_bottom[3] = {numeric::RMISS, numeric::RMISS, numeric::RMISS};
  double liquid_mass = numeric::RMISS;
  double min_liquid_mass = numeric::RMISS;      // minimum weir load x weir length x rho_l
  double max_liquid_mass = numeric::RMISS;      // maximum weir load x weir length x rho_l
  double total_drop_pa = numeric::RMISS;
  double allowed_drop_pa = numeric::RMISS;      // real word 26
  double max_weir_load = numeric::RMISS;        // real word 24
  double net_vapour_velocity = numeric::RMISS;  // V / rho_v / net area
  double weir_load_gpm_in = numeric::RMISS;     // aerated liquid gpm per inch of weir
  double sigma_mn = numeric::RMISS;
  double viscosity = numeric::RMISS;            // Pa s
  double hole_diameter = numeric::RMISS;
  double hole_percent = numeric::RMISS;
  double flow_path = numeric::RMISS;
  double weir_crest = numeric::RMISS;           // m
  double dc_velocity_percent[3] = {numeric::RMISS, numeric::RMISS, numeric::RMISS};
  double allowed_dc_percent = numeric::RMISS;   // real word 53 as read
  double inlet_velocity = numeric::RMISS;       // output word 69
  double clear_liquid_mm = numeric::RMISS;      // clear-liquid height of flag 39
  double aeration = numeric::RMISS;
};

// What the operating diagram adds to the checks: the envelope check and the two evaluations at
// the operating point (the lower-limit vapour load and the fractional entrainment).
struct TodDiagramChecks {
  bool diagram_drawn = false;                       // integer word 20 is 1
  double largest_envelope_liquid = numeric::RMISS;  // mass flow, from the finished diagram
  double vapour_mass = numeric::RMISS;              // V at the operating point
  std::int64_t limit_code = 0;                      // effective tray type, for the lower limit
  double flow_parameter = numeric::RMISS;           // X_op = sqrt(rhoV / rhoL) L / V
  LimitPointTray<double> tray;
  std::int64_t colwell = 0;                         // integer word 4
  double max_entrainment = numeric::RMISS;          // real word 32, percent
  channel::ENGCTL* ctl = nullptr;                   // required: the lower-limit point reports through it
};

// Sets the design-check flags from the values, in the order of the guidelines: 0 to 34, 41, 40,
// then (with the diagram's values) the lower-limit and entrainment evaluations and 36, 37, and
// 38, 39. Without the diagram's values (the single-point calculation) cells 21, 36 and 37 are not
// tested. A flag that does not fire keeps its value.
void tod_design_checks(const TodCheckValues& v, std::int64_t* checks, const TodDiagramChecks* diagram = nullptr);

}  // namespace kolm::detailed_tray
