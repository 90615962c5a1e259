// Design checks of a rated tray as the operating diagram applies them: its own envelope,
// lower-limit and entrainment checks beside the guidelines of the single-point calculation.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "detailed_tray/tod_point.h"

namespace {

namespace dt = kolm::detailed_tray;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

// A four-pass sieve tray rated by the Kister & Haas method that violates every guideline; the
// total pressure drop and the maximum weir load are missing (which violates theirs too).
dt::TodCheckValues violating() {
  dt::TodCheckValues v;
  v.tray_type = dt::kTodSieve;
  v.method = 9;
  v.passes = 4;
  v.layout_mode0 = true;
  v.diameter = 0.5;
  v.tray_spacing = 0.1;
  v.flood_percent = 90.0;
  v.allowed_flood = 80.0;
  v.backup_percent = 90.0;
  v.allowed_backup = 50.0;
  v.total_weir_length = 0.1;
  for (int k = 0; k < 3; ++k) {
    v.weir_height[k] = k == 1 ? 0.09 : 0.08;
    v.clearance[k] = 0.1;
    v.dc_area_top[k] = 1.0;
    v.dc_area_bottom[k] = 0.5;
    v.dc_width_top[k] = 0.2;
    v.dc_width_bottom[k] = 0.1;
    v.dc_velocity_percent[k] = 120.0;
  }
  v.rho_l = 2000.0;
  v.rho_v = 300.0;
  v.dry_drop_mm = 100.0;
  v.liquid_mass = 1.0;
  v.min_liquid_mass = 2.0;
  v.max_liquid_mass = 0.5;
  v.total_drop_pa = RMISS;
  v.allowed_drop_pa = 1000.0;
  v.max_weir_load = RMISS;
  v.net_vapour_velocity = 5.0;
  v.weir_load_gpm_in = 13.0;
  v.sigma_mn = 100.0;
  v.viscosity = 0.01;
  v.hole_diameter = 0.05;
  v.hole_percent = 25.0;
  v.flow_path = 0.35;
  v.weir_crest = 0.15;
  v.allowed_dc_percent = 50.0;
  v.inlet_velocity = 1.0;
  v.clear_liquid_mm = 5.0;
  v.aeration = 1.0;
  return v;
}

// The diagram's part: the operating point beyond the envelope, a vapour flow far below the
// lower limit of the sieve deck, and any entrainment above the allowed -1 %.
dt::TodDiagramChecks diagram_part(kolm::channel::ENGCTL& ctl) {
  dt::TodDiagramChecks d;
  d.diagram_drawn = true;
  d.largest_envelope_liquid = 0.5;
  d.vapour_mass = 1e-6;
  d.limit_code = dt::kTodSieve;
  d.flow_parameter = 0.1;
  d.tray.rhol = 780.0, d.tray.rhov = 3.5, d.tray.weir_height = 0.05, d.tray.weir_length = 1.5;
  d.tray.active_area = 3.0, d.tray.net_area = 3.4, d.tray.spacing = 0.6, d.tray.hole_diameter = 0.0127;
  d.tray.hole_percent = 12.0;
  d.colwell = 1;
  d.max_entrainment = -1.0;
  d.ctl = &ctl;
  return d;
}

TEST(TodDesignChecks, EachGuidelineWhereItAppliesWithTheDiagramsOwnChecks) {
  struct Row {
    std::string what;
    std::function<void(dt::TodCheckValues&, dt::TodDiagramChecks&)> change;
    bool diagram;
    std::set<int> silent;  // cells of 0 to 41 (but 35) that stay unset
    std::int64_t cell0;
  };
  const auto none = [](dt::TodCheckValues&, dt::TodDiagramChecks&) {};
  const Row rows[] = {
      {"everything violated", none, true, {}, 2},
      {"single-point calculation", none, false, {21, 36, 37}, 2},
      {"diagram switch 0", [](auto&, auto& d) { d.diagram_drawn = false; }, true, {21}, 2},
      {"multiple downcomers", [](auto& v, auto&) { v.layout_mode0 = false; }, true,
       {5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 23, 28, 34, 38, 39}, 2},
      {"four passes, h1 to h3 equal", [](auto& v, auto&) { v.weir_height[1] = 0.08; }, true, {9}, 2},
      {"method other than 9", [](auto& v, auto&) { v.method = 1; }, true,
       {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, 2},
      {"bubble caps", [](auto& v, auto&) { v.tray_type = dt::kTodCaps; }, true, {29, 30}, 2},
      {"Ballast", [](auto& v, auto&) { v.tray_type = dt::kTodBallast; }, true, {29, 30, 37}, 2},
      {"Flexitray", [](auto& v, auto&) { v.tray_type = dt::kTodFlexitray; }, true, {29, 30, 37}, 2},
      {"float valve", [](auto& v, auto&) { v.tray_type = dt::kTodFloatValve; }, true, {29, 30, 37}, 2},
      {"other deck", [](auto& v, auto&) { v.tray_type = dt::kTodOtherDeck; }, true, {6, 29, 30, 37, 39}, 2},
      {"no percent of flood", [](auto& v, auto&) { v.flood_percent = RMISS; }, true, {1, 3, 37}, 1},
      {"entrainment within the allowed", [](auto&, auto& d) { d.max_entrainment = 100.0; }, true, {37}, 2},
      {"vapour above the lower limit", [](auto&, auto& d) { d.vapour_mass = 1000.0; }, true, {36}, 2},
      {"no lower limit for the code", [](auto&, auto& d) { d.limit_code = 7; }, true, {36}, 2},
  };
  for (const Row& r : rows) {
    kolm::channel::ENGCTL ctl{};
    dt::TodCheckValues v = violating();
    dt::TodDiagramChecks d = diagram_part(ctl);
    r.change(v, d);
    std::vector<std::int64_t> checks(100, IMISS);
    dt::tod_design_checks(v, checks.data(), r.diagram ? &d : nullptr);
    EXPECT_EQ(checks[0], r.cell0) << r.what;
    for (int k = 1; k < 100; ++k) {
      const bool fires = k <= 41 && k != 35 && r.silent.count(k) == 0;
      EXPECT_EQ(checks[k], fires ? 1 : IMISS) << r.what << ": cell " << k;
    }
  }
}

// A four-pass sieve tray rated by the Kister & Haas method that keeps every guideline, with the
// diagram's part of an operating point above its lower limit and within its envelope.
dt::TodCheckValues keeping() {
  dt::TodCheckValues v = violating();
  v.diameter = 2.0;
  v.tray_spacing = 0.6;
  v.flood_percent = 50.0;
  v.backup_percent = 30.0;
  v.total_weir_length = 1.5;
  for (int k = 0; k < 3; ++k) {
    v.weir_height[k] = 0.05;
    v.clearance[k] = 0.04;
    v.dc_area_bottom[k] = 1.0;
    v.dc_width_bottom[k] = 0.2;
    v.dc_velocity_percent[k] = 50.0;
  }
  v.rho_l = 800.0;
  v.rho_v = 3.0;
  v.dry_drop_mm = 50.0;
  v.liquid_mass = 5.0;
  v.min_liquid_mass = 2.0;
  v.max_liquid_mass = 10.0;
  v.total_drop_pa = 500.0;
  v.max_weir_load = 0.02;
  v.net_vapour_velocity = 1.0;
  v.weir_load_gpm_in = 5.0;
  v.sigma_mn = 20.0;
  v.viscosity = 3e-4;
  v.hole_diameter = 0.0127;
  v.hole_percent = 10.0;
  v.flow_path = 0.5;
  v.weir_crest = 0.02;
  v.allowed_dc_percent = 80.0;
  v.inlet_velocity = 0.3;
  v.clear_liquid_mm = 50.0;
  v.aeration = 0.5;
  return v;
}

// A quantity without a value (formed from a word the tray lacks) takes part in a guideline as the
// number 1e35, unless the guideline names a guard for it, which is then false: a missing total drop
// is above the allowed drop, a missing centre clearance above its weir, while a missing side
// clearance, backup, weir crest or downcomer velocity sets none of the guidelines whose guard it
// fails. A ratio formed from it is the quantity compared.
TEST(TodDesignChecks, AQuantityWithoutAValueComparesAsTheMarkerButAtANamedGuard) {
  constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    std::string what;
    std::function<void(dt::TodCheckValues&)> plant;
    std::set<int> fires;
  };
  const Row rows[] = {
      {"nothing without a value", [](auto&) {}, {}},
      {"diameter", [&](auto& v) { v.diameter = kNoValue; }, {}},
      {"side clearance", [&](auto& v) { v.clearance[0] = kNoValue; }, {39}},
      {"centre clearance", [&](auto& v) { v.clearance[1] = kNoValue; }, {7}},
      {"weir height of pass 2", [&](auto& v) { v.weir_height[1] = kNoValue; }, {9, 31}},
      {"tray spacing", [&](auto& v) { v.tray_spacing = kNoValue; }, {11, 28, 33}},
      {"liquid density", [&](auto& v) { v.rho_l = kNoValue; }, {10, 25}},
      {"dry drop", [&](auto& v) { v.dry_drop_mm = kNoValue; }, {11}},
      {"total drop", [&](auto& v) { v.total_drop_pa = kNoValue; }, {19}},
      {"liquid load", [&](auto& v) { v.liquid_mass = kNoValue; }, {18, 21}},
      {"backup percent", [&](auto& v) { v.backup_percent = kNoValue; }, {}},
      {"weir crest", [&](auto& v) { v.weir_crest = kNoValue; }, {}},
      {"downcomer velocity percent", [&](auto& v) { v.dc_velocity_percent[2] = kNoValue; }, {}},
  };
  for (const Row& r : rows) {
    kolm::channel::ENGCTL ctl{};
    dt::TodCheckValues v = keeping();
    dt::TodDiagramChecks d = diagram_part(ctl);
    d.largest_envelope_liquid = 10.0;
    d.vapour_mass = 1000.0;
    d.max_entrainment = 100.0;
    r.plant(v);
    std::vector<std::int64_t> checks(100, IMISS);
    dt::tod_design_checks(v, checks.data(), &d);
    for (int k = 0; k < 100; ++k) EXPECT_EQ(checks[k], r.fires.count(k) ? 1 : IMISS) << r.what << ": cell " << k;
  }
}

// A quantity without a value (a NaN formed from an input the tray lacks) takes part in each
// guideline's comparison as the marker does: the flags are those of the quantity at 1e35, a
// guideline that names a guard ("B% below 1e35 and ...") unset, any other tested against 1e35
// (once a drop without value left cell 19 unset, where a missing drop sets it).
TEST(TodDesignChecks, AQuantityWithoutValueComparesAsTheMarker) {
  using V = dt::TodCheckValues;
  const struct {
    const char* what;
    double* (*cell)(V&);
  } quantities[] = {
      {"percent of flood", [](V& v) { return &v.flood_percent; }},
      {"backup percent", [](V& v) { return &v.backup_percent; }},
      {"total weir length", [](V& v) { return &v.total_weir_length; }},
      {"side clearance", [](V& v) { return &v.clearance[0]; }},
      {"weir height of pass 2", [](V& v) { return &v.weir_height[1]; }},
      {"vapour density", [](V& v) { return &v.rho_v; }},
      {"dry drop", [](V& v) { return &v.dry_drop_mm; }},
      {"centre bottom area", [](V& v) { return &v.dc_area_bottom[1]; }},
      {"off-centre bottom width", [](V& v) { return &v.dc_width_bottom[2]; }},
      {"liquid mass", [](V& v) { return &v.liquid_mass; }},
      {"least liquid mass", [](V& v) { return &v.min_liquid_mass; }},
      {"total drop", [](V& v) { return &v.total_drop_pa; }},
      {"net vapour velocity", [](V& v) { return &v.net_vapour_velocity; }},
      {"weir load", [](V& v) { return &v.weir_load_gpm_in; }},
      {"viscosity", [](V& v) { return &v.viscosity; }},
      {"hole percent", [](V& v) { return &v.hole_percent; }},
      {"flow path", [](V& v) { return &v.flow_path; }},
      {"weir crest", [](V& v) { return &v.weir_crest; }},
      {"side downcomer velocity percent", [](V& v) { return &v.dc_velocity_percent[0]; }},
      {"inlet velocity", [](V& v) { return &v.inlet_velocity; }},
      {"clear liquid", [](V& v) { return &v.clear_liquid_mm; }},
  };
  // A tray that keeps every guideline but the ones its quantities break here.
  V quiet = violating();
  quiet.method = 1;
  quiet.diameter = 2.0;
  quiet.tray_spacing = 0.6;
  quiet.flood_percent = quiet.backup_percent = 50.0;
  quiet.total_weir_length = 1.5;
  quiet.rho_v = 2.0;
  quiet.dry_drop_mm = 40.0;
  quiet.total_drop_pa = 500.0;
  quiet.max_weir_load = 0.03;
  quiet.min_liquid_mass = 0.5;
  quiet.max_liquid_mass = 2.0;
  quiet.flow_path = 1.0;
  quiet.weir_crest = 0.02;
  quiet.inlet_velocity = 0.1;
  quiet.clear_liquid_mm = 0.0;
  for (int k = 0; k < 3; ++k) {
    quiet.weir_height[k] = 0.05;
    quiet.clearance[k] = 0.04;
    quiet.dc_area_bottom[k] = 1.0;
    quiet.dc_width_bottom[k] = 0.2;
    quiet.dc_velocity_percent[k] = 40.0;
  }
  for (const auto& q : quantities) {
    std::vector<std::int64_t> at_marker(100, IMISS), without(100, IMISS);
    V v = quiet;
    *q.cell(v) = RMISS;
    dt::tod_design_checks(v, at_marker.data(), nullptr);
    *q.cell(v) = std::numeric_limits<double>::quiet_NaN();
    dt::tod_design_checks(v, without.data(), nullptr);
    EXPECT_EQ(without, at_marker) << q.what;
  }
  std::vector<std::int64_t> checks(100, IMISS);
  dt::tod_design_checks(quiet, checks.data(), nullptr);
  EXPECT_EQ(checks, std::vector<std::int64_t>(100, IMISS));
}

}  // namespace
