// Valve-tray and generic-deck correlations of the detailed tray model: edge cases of each
// routine, the closed forms they must reproduce, the generic twin check over every branch and
// tray type, and the slopes at the limits where a branch or bound is met exactly.
#include "detailed_tray/valve_correlations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "detailed_tray/tod_fixtures.h"
#include "numeric/no_value.h"
#include "support/limit_slope.h"
#include "support/twin_check.h"
#include "trays/colwell.h"
#include "trays/flexitray_charts.h"
#include "trays/float_valve_trays.h"
#include "trays/tray_history.h"
#include "trays/valve_shared.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace kt = kolm::trays;
using kolm::channel::ENGCTL;
using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using kolm::testing::ActiveDirections;
using kolm::testing::exact_zero;
using kolm::testing::expect_limit_slope;
using kolm::testing::expect_twin_matches;
using kolm::testing::Kind;

constexpr double kPi = 3.141592653589793;

// One tray's traffic and valve deck: 5 kg/s of vapour at 3 kg/m3 over 200 valves (a valve load
// of 28 ft3/min, fully open), 10 kg/s of liquid at 750 kg/m3, a 7.9 mm lift.
// The active reals in this order (the twin checks' input rows):
enum Cell { kVap, kLiq, kRhoV, kRhoL, kThick, kLeg, kDeck, kHw, kLw, kActive, kNet, kUpper, kWetMult, kDryMult, kCells };
const std::vector<double> kTray = {5.0, 10.0, 3.0, 750.0, 0.0015, 0.0105, 0.0026, 0.05, 1.2, 2.0, 2.4, 0.6, 1.0, 1.0};

std::vector<double> tray_with(std::vector<std::pair<Cell, double>> changes) {
  std::vector<double> x = kTray;
  for (const auto& [c, v] : changes) x[c] = v;
  return x;
}

template <class R>
dt::TodTraffic<R> traffic(const std::vector<R>& x) {
  return dt::testing::traffic<R>(x[kVap], x[kLiq], x[kRhoV], x[kRhoL]);
}

template <class R>
dt::TodValveDeck<R> deck(const std::vector<R>& x, std::int64_t tray_type, std::int64_t code, std::int64_t nvalves = 200) {
  dt::TodValveDeck<R> d;
  d.tray_type = tray_type;
  d.valve_code = code;
  d.nvalves = nvalves;
  d.metal_density = 7849.0;
  d.thickness = x[kThick];
  d.leg = x[kLeg];
  d.deck = x[kDeck];
  d.weir_height = x[kHw];
  d.weir_length = x[kLw];
  d.active_area = x[kActive];
  d.net_area = x[kNet];
  d.upper = x[kUpper];
  d.wet_mult = x[kWetMult];
  d.dry_mult = x[kDryMult];
  return d;
}

template <class R>
std::vector<R> drops(const dt::TodDrops<R>& o) {
  return {o.dry, o.wet, o.total};
}

// The valve load per valve the routines form (ft3/min on an air basis).
double load(double vmass, double rhov, std::int64_t n) {
  return vmass / rhov * 35.314667 * 60.0 / static_cast<double>(n) * std::sqrt(0.062428 * rhov / 0.0735);
}

dt::TodValveLift<double> lift_of(std::int64_t type, std::int64_t code, double vmass, double full, std::int64_t n = 200) {
  dt::TodValveLift<double> out;
  dt::TODVLVLIFT<double>(type, code, n, vmass, 3.0, 2.0, full, out);
  return out;
}

// ---- Valve lift and open area ------------------------------------------------------------------

TEST(TodValveLift, EdgeCases) {
  // A vapour flow whose valve load is exactly 21.5: the full lift.
  const double v215 = exact_zero([](double vm) { return load(vm, 3.0, 200) - 21.5; }, 1.0, 10.0);
  EXPECT_EQ(lift_of(3, 1, v215, 0.0079).lift_in, 0.0079 / 0.0254);
  EXPECT_LT(lift_of(3, 1, std::nextafter(v215, 0.0), 0.0079).lift_in, 0.0079 / 0.0254);

  // A full lift of 1/16 in or less takes the 0.125 model whatever the tray type and code.
  struct Small {
    std::int64_t type, code;
  };
  for (const double full : {0.0015875, 0.001}) {
    ASSERT_LE(full / 0.0254 - 0.0625, 0.0);
    for (const Small c : {Small{3, 1}, Small{3, 2}, Small{4, 1}, Small{4, 14}, Small{5, 1}, Small{10, 0}}) {
      SCOPED_TRACE("type " + std::to_string(c.type) + " code " + std::to_string(c.code) + " lift " + std::to_string(full));
      const auto o = lift_of(c.type, c.code, 2.0, full);
      EXPECT_DOUBLE_EQ(o.diameter, std::sqrt(full / kPi));
      EXPECT_DOUBLE_EQ(o.open_pct, 2.0 * o.lift_in * 0.0254 * 0.125 * 200.0 / 2.0 * 100.0);
    }
  }

  // Flexitray valve types other than 1 and 14: a fixed opening of 1.125 in2 per valve.
  for (const std::int64_t code : {2, 4, 6, 13, 15}) {
    const auto o = lift_of(4, code, 2.0, 0.0079);
    EXPECT_EQ(o.diameter, 0.030399482000000002);
    EXPECT_DOUBLE_EQ(o.open_pct, 200.0 * 1.125 * 0.0254 * 0.0254 / 2.0 * 100.0);
  }
  // The general model for Flexitray types 1 and 14 with the Ballast factor 0.8: the open area is
  // the curtain pi x 1.875 in x lift x 0.8 per valve.
  for (const std::int64_t code : {1, 14}) {
    const auto b = lift_of(3, 1, 2.0, 0.0079), f = lift_of(4, code, 2.0, 0.0079);
    EXPECT_EQ(f.diameter, b.diameter);
    EXPECT_DOUBLE_EQ(f.open_pct, kPi * 1.875 * 0.0254 * f.lift_in * 0.0254 * 0.8 * 200.0 / 2.0 * 100.0);
  }

  // Float valve code 2: the diameter from the full lift, the open area from the effective lift.
  const auto bdh = lift_of(5, 2, 2.0, 0.0079);
  ASSERT_LT(bdh.lift_in, 0.0079 / 0.0254 * 0.99);
  EXPECT_DOUBLE_EQ(bdh.diameter, std::sqrt(0.0079 * 0.488 / kPi));
  EXPECT_DOUBLE_EQ(bdh.open_pct, 2.0 * bdh.lift_in * 0.0254 * 0.061 * 200.0 / 2.0 * 100.0);
  // Float valve code 1 takes the 0.125 model at any lift.
  EXPECT_DOUBLE_EQ(lift_of(5, 1, 2.0, 0.0079).diameter, std::sqrt(0.0079 / kPi));
}

// ---- Valve pressure drops ------------------------------------------------------------------------

// The Colwell residual (in) at a clear-liquid height h (m) over the deck of a pressure drop.
double colwell_residual(std::int64_t type, std::int64_t code, const std::vector<double>& x, double h) {
  const auto t = traffic(x);
  const auto d = deck(x, type, code);
  dt::TodValveLift<double> lift;
  dt::TODVLVLIFT(type, code, d.nvalves, t.vap, t.rhov, d.active_area, d.leg - d.deck, lift);
  dt::TodValveResidual<double> rec;
  dt::fill_valve_residual(t, d, lift, rec);
  double res = 0.0, phi = 0.0;
  kt::COLWRES(h, res, rec.cells, phi);
  return res;
}

double valve_dry(std::int64_t code, const std::vector<double>& x) {
  double dp = 0.0;
  kt::VLVDRYDP<double>(code, x[kVap], x[kRhoV], x[kRhoL], 7849.0, x[kThick], x[kLeg], x[kDeck], 200, dp);
  return dp;
}

// The clear liquid is the Colwell root to within the solver's tolerance: the residual changes sign
// across the returned height; the wet drop is that height times the multiplier.
void expect_clear_liquid_root(std::int64_t type, std::int64_t code, const std::vector<double>& x,
                              const dt::TodDrops<double>& o) {
  const double h = o.clear / 1000.0;
  EXPECT_GT(h, x[kHw] / 100.0);
  EXPECT_LT(h, x[kUpper]);
  EXPECT_LT(colwell_residual(type, code, x, h - 2e-6) * colwell_residual(type, code, x, h + 2e-6), 0.0);
  EXPECT_DOUBLE_EQ(o.wet, o.clear * x[kWetMult]);
  EXPECT_EQ(o.total, o.dry + o.wet);
}

TEST(TodValvePressureDrop, BallastClosedForms) {
  struct Case {
    std::int64_t ballast_type, dry_code;
    std::vector<double> x;
  };
  const std::vector<Case> cases = {
      {1, 1, kTray},
      {2, 14, tray_with({{kDryMult, 1.3}, {kWetMult, 0.8}})},
      {3, 1, tray_with({{kVap, 1.0}})},  // a load below 5: the static valve term alone
      {0, 1, tray_with({{kLiq, 40.0}, {kHw, 0.08}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Ballast type " + std::to_string(c.ballast_type));
    dt::TodDrops<double> o;
    dt::TODBALDP(traffic(c.x), deck(c.x, 3, c.ballast_type), o);
    EXPECT_EQ(o.dry, valve_dry(c.dry_code, c.x) * c.x[kDryMult]);
    expect_clear_liquid_root(3, c.ballast_type, c.x, o);
  }
}

TEST(TodValvePressureDrop, FlexitrayDryDropByChartOrValveFit) {
  kolm::testing::TrayHistory history;
  struct Case {
    std::int64_t selector, vtype;
    double vapour;
    std::int64_t chart_code;  // range code left by chart 9 (0: the valve fit, no chart)
  };
  const std::vector<Case> cases = {
      {7, 4, 5.0, 0},    // valve type 4 reads chart 9 (within its range)
      {7, 4, 0.5, -22},  // below the chart
      {6, 1, 12.0, -23}, // selector 6 reads chart 9 for any valve type; above the chart
      {6, 2, 5.0, 0},
      {7, 1, 5.0, 0},    // otherwise the valve dry-drop fit of the valve type
      {7, 14, 5.0, 0},
      {7, 2, 5.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("selector " + std::to_string(c.selector) + " type " + std::to_string(c.vtype));
    const auto x = tray_with({{kVap, c.vapour}, {kDryMult, 1.1}});
    ENGCTL ctl = history.engctl(9);
    dt::TodDrops<double> o;
    dt::TODFLXDP<double>(c.selector, traffic(x), deck(x, 4, c.vtype), {1, 1, 1, ctl}, o);
    if (c.selector == 6 || c.vtype == 4) {
      ENGCTL quiet{};
      double chart = 0.0;
      kt::FLXCH9<double>(load(c.vapour, 3.0, 200), c.vtype, chart, {1, 1, 1, quiet});
      EXPECT_EQ(o.dry, chart * 998.2 / 750.0 * 25.4 * 1.1);
      EXPECT_EQ(ctl.CHARTCODE, c.chart_code);
    } else {
      EXPECT_EQ(o.dry, valve_dry(c.vtype, x) * 1.1);
      EXPECT_EQ(ctl.CHARTCODE, 0);
    }
    expect_clear_liquid_root(4, c.vtype, x, o);
  }
  EXPECT_TRUE(history.lines().empty()) << "the chart warns only above level 5";
}

// A vapour flow or density without a value leaves every valve dry drop without one: the load per
// valve formed from it compares as the marker, above every chart's and fit's range, and the term
// the branch forms from it has no value either. (Chart 9 once took the value at its lower limit,
// the valve fit the static term of a load below 5: the drop of a quarter of the flow.) No chart
// range code or warning is left for a load that lies nowhere on the chart.
TEST(TodValvePressureDrop, ValveDryDropWithoutVapourLoadHasNoValue) {
  kolm::testing::TrayHistory history;
  struct Case {
    const char* what;
    std::function<void(const std::vector<double>&, ENGCTL&, dt::TodDrops<double>&)> drop;
  };
  const auto flexitray = [](std::int64_t selector, std::int64_t vtype) {
    return [=](const std::vector<double>& x, ENGCTL& ctl, dt::TodDrops<double>& o) {
      dt::TODFLXDP<double>(selector, traffic(x), deck(x, 4, vtype), {9, 1, 1, ctl}, o);
    };
  };
  const std::vector<Case> cases = {
      {"Flexitray type 4, chart 9", flexitray(7, 4)},
      {"Flexitray by chart 9, class 1", flexitray(6, 1)},
      {"Flexitray type 1, the valve fit", flexitray(7, 1)},
      {"Flexitray type 14, the valve fit", flexitray(7, 14)},
      {"Ballast V-1", [](const std::vector<double>& x, ENGCTL&, dt::TodDrops<double>& o) {
         dt::TODBALDP(traffic(x), deck(x, 3, 1), o);
       }},
      {"float valve BDP", [](const std::vector<double>& x, ENGCTL&, dt::TodDrops<double>& o) {
         dt::TODFLTDP(traffic(x), deck(x, 5, 1), o);
       }},
  };
  for (const Case& c : cases) {
    for (const Cell lacking : {kVap, kRhoV}) {
      SCOPED_TRACE(std::string(c.what) + (lacking == kVap ? ", vapour flow" : ", vapour density"));
      ENGCTL ctl = history.engctl(9);
      ctl.CHARTCODE = 7;
      dt::TodDrops<double> o;
      c.drop(tray_with({{lacking, kolm::numeric::no_value_nan()}}), ctl, o);
      EXPECT_TRUE(kolm::numeric::formed_without_value(o.dry)) << o.dry;
      EXPECT_EQ(ctl.CHARTCODE, 7);
    }
  }
  EXPECT_TRUE(history.lines().empty());
}

// Closed-valve dry term of the float valve (mm of liquid).
double closed_valve_term(const std::vector<double>& x) {
  return 0.5 * 7849.0 * x[kThick] / 15.698 * 998.2 / x[kRhoL] * 25.4 * x[kDryMult];
}

TEST(TodValvePressureDrop, FloatValveLoadRegimes) {
  // Load = vapour x 8.3 for the BDP valve on this deck: 2 at a vapour flow of 0.24 kg/s.
  const auto float_load = [](double vm, double ratio) {
    const double lift = 0.0105 - 0.0026;
    return vm / 3.0 * 35.314667 / (200.0 * 2.0 * lift * ratio / 0.3048 / 0.3048) * std::sqrt(13.1 * 0.062428 * 3.0);
  };
  for (const std::int64_t code : {1, 2}) {
    const double ratio = code == 1 ? 0.125 : 0.061;
    const double v2 = exact_zero([&](double vm) { return float_load(vm, ratio) - 2.0; }, 0.01, 2.0);
    // Below a load of 2 the closed-valve term alone, with no slope in the vapour flow.
    const auto below = tray_with({{kVap, std::nextafter(v2, 0.0)}, {kDryMult, 1.2}});
    const ActiveDirections dirs(1);
    std::vector<Dual> xd(below.begin(), below.end());
    xd[kVap].d[0] = 1.0;
    dt::TodDrops<Dual> od;
    dt::TODFLTDP(traffic(xd), deck(xd, 5, code), od);
    EXPECT_EQ(od.dry.v, closed_valve_term(below));
    EXPECT_EQ(od.dry.d[0], 0.0);
    // From 2 on the open-valve power term adds to it.
    const auto above = tray_with({{kVap, 5.0}, {kDryMult, 1.2}});
    dt::TodDrops<double> o;
    dt::TODFLTDP(traffic(above), deck(above, 5, code), o);
    const double v = float_load(5.0, ratio);
    EXPECT_DOUBLE_EQ(o.dry, closed_valve_term(above) + 0.00051135 * std::pow(v, 2.0 - 108590.0 * std::pow(v, -3.5148)) *
                                                          998.2 / 750.0 * 25.4 * 1.2);
    expect_clear_liquid_root(5, code, above, o);
  }
}

TEST(TodValvePressureDrop, FloatValveRatioComesFromThisCallAlone) {
  // A code other than 1 or 2 has no orifice ratio: missing drops, before any other call and right
  // after a call with code 2; and no call leaves anything behind for the next.
  const auto run = [](std::int64_t code) {
    dt::TodDrops<double> o;
    dt::TODFLTDP(traffic(kTray), deck(kTray, 5, code), o);
    return o;
  };
  const auto first3 = run(3);
  const auto bdh = run(2);
  const auto after2 = run(3);
  run(1);
  const auto bdh_again = run(2);
  for (const auto& o : {first3, after2}) {
    EXPECT_EQ(o.dry, RMISS);
    EXPECT_EQ(o.wet, RMISS);
    EXPECT_EQ(o.total, RMISS);
  }
  EXPECT_LT(bdh.total, 1e4);
  EXPECT_EQ(bdh_again.total, bdh.total);
  EXPECT_EQ(bdh_again.dry, bdh.dry);
}

// ---- Capacity --------------------------------------------------------------------------------------

template <class R>
void flexcap(std::int64_t vtype, const std::vector<R>& x, dt::TodFlexCapacity<R>& out) {
  dt::TodTraffic<R> t;
  t.vap = x[0];
  t.liq = x[1];
  t.rhov = x[2];
  t.rhol = x[3];
  dt::TodFlexCapacityIn<R> in;
  in.system_factor = x[4];
  in.active_area = x[5];
  in.spacing_mm = x[6];
  in.chart_factor = x[7];
  in.weir_length_mm = x[8];
  dt::TODFLXCAP(vtype, t, in, out);
}
// vapour, liquid, rhoV, rhoL, system factor, active area, spacing (mm), chart factor, weir (mm)
const std::vector<double> kFlexCap = {4.0, 12.0, 3.0, 750.0, 0.9, 2.0, 610.0, 0.4, 1300.0};

TEST(TodFlexCapacity, RegimeTieAndValveType6) {
  // h/q exactly 0.0102 (h the capacity factor on the active area, q the gpm per ft of weir): the
  // 0.51 regime, with its slope.
  const auto ratio = [](double vm) {
    dt::TodFlexCapacity<double> o;
    std::vector<double> x = kFlexCap;
    x[0] = vm;
    flexcap(1, x, o);
    const double h = vm / 3.0 * 35.3147 * std::sqrt(3.0 / 747.0) / (2.0 * 10.7639);
    return h / o.load - 0.0102;
  };
  const double vtie = exact_zero(ratio, 0.01, 100.0);
  dt::TodFlexCapacity<double> o;
  std::vector<double> x = kFlexCap;
  x[0] = vtie;
  flexcap(1, x, o);
  const double h = 0.0102 * o.load;
  EXPECT_NEAR(o.percent, 100.0 * (0.001327 * o.load + h) / (0.9 * 0.4 * 0.51), 1e-12 * o.percent);
  expect_limit_slope(
      "regime tie",
      [](auto vm) {
        using R = decltype(vm);
        std::vector<R> in(kFlexCap.begin(), kFlexCap.end());
        in[0] = vm;
        dt::TodFlexCapacity<R> out;
        flexcap(1, in, out);
        return out.percent;
      },
      vtie, Kind::KeptLeft);

  // Valve type 6 has no chart factor: its value and slope ignore it.
  const ActiveDirections dirs(1);
  std::vector<Dual> xd(kFlexCap.begin(), kFlexCap.end());
  xd[7].d[0] = 1.0;
  dt::TodFlexCapacity<Dual> od;
  flexcap(6, xd, od);
  xd[7] = 7.0;
  dt::TodFlexCapacity<Dual> od7;
  flexcap(6, xd, od7);
  EXPECT_EQ(od.percent.v, od7.percent.v);
  EXPECT_EQ(od.percent.d[0], 0.0);
  EXPECT_EQ(od.inverse.d[0], 0.0);
}

// ---- Generic deck ---------------------------------------------------------------------------------

// vapour, liquid, rhoV, rhoL, active area, open area, valve thickness, leg, deck, hole diameter,
// clear liquid, Reynolds diameter, a, b, dry multiplier, viscosity, given dry drop
enum GenericCell { gVap, gLiq, gRhoV, gRhoL, gActive, gOpen, gThick, gLeg, gDeck, gHole, gClear, gDia, gA, gB, gDryMult, gMu, gDry };
const std::vector<double> kGeneric = {5.0, 10.0, 3.0, 750.0, 2.0, 0.2,  0.0015, 0.0105, 0.0026,
                                      0.0127, 0.03, 1.8, 0.0, 0.3, 1.1, 0.0003, 42.0};

template <class R>
dt::TodDrops<R> generic(std::int64_t sub, const std::vector<R>& x) {
  dt::TodTraffic<R> t;
  t.vap = x[gVap];
  t.liq = x[gLiq];
  t.rhov = x[gRhoV];
  t.rhol = x[gRhoL];
  t.visc = x[gMu];
  dt::TodGenericDeck<R> d;
  d.sub_code = sub;
  d.nvalves = 200;
  d.metal_density = 7849.0;
  d.thickness = x[gThick];
  d.leg = x[gLeg];
  d.deck = x[gDeck];
  d.active_area = x[gActive];
  d.open_area = x[gOpen];
  d.hole_diameter = x[gHole];
  d.clear_liquid = x[gClear];
  d.re_diameter = x[gDia];
  d.coef_a = x[gA];
  d.exp_b = x[gB];
  d.dry_mult = x[gDryMult];
  dt::TodDrops<R> o;
  o.dry = x[gDry];
  dt::TODDRYDP(t, d, o);
  return o;
}

std::vector<double> generic_with(std::vector<std::pair<GenericCell, double>> changes) {
  std::vector<double> x = kGeneric;
  for (const auto& [c, v] : changes) x[c] = v;
  return x;
}

// Liquid Reynolds number of the generic fixture: 4 L / (pi d mu) = 23578.
double reynolds(const std::vector<double>& x) { return 4.0 * x[gLiq] / (kPi * x[gDia] * x[gMu]); }

TEST(TodGenericDeck, EdgeCases) {
  const double h = kGeneric[gClear];
  const double re = reynolds(kGeneric);
  struct Case {
    std::string name;
    std::int64_t sub;
    std::vector<double> x;
    double dry, wet;
  };
  double dry1 = 0.0, dry13 = 0.0;
  kt::VLVDRYDP<double>(1, 5.0, 3.0, 750.0, 7849.0, 0.0015, 0.0105, 0.0026, 200, dry1);
  kt::VLVDRYDP<double>(13, 5.0, 3.0, 750.0, 7849.0, 0.0015, 0.0105, 0.0026, 200, dry13);
  const double a100 = 100.0 / std::pow(re, 0.3);
  const std::vector<Case> cases = {
      {"a = 0: the wet drop is the clear liquid", 3, kGeneric, 42.0, h * 1000.0},
      {"a missing: not in use", 3, generic_with({{gA, RMISS}}), 42.0, h * 1000.0},
      {"a negative: not in use", 3, generic_with({{gA, -1.0}}), 42.0, h * 1000.0},
      {"a Re^b below 100", 3, generic_with({{gA, 0.5}}), 42.0, (0.5 * std::pow(re, 0.3) + 1.0) * h * 1000.0},
      {"b = 0: a alone", 3, generic_with({{gA, 0.5}, {gB, 0.0}}), 42.0, 1.5 * h * 1000.0},
      {"b missing: taken as 0", 3, generic_with({{gA, 0.5}, {gB, RMISS}}), 42.0, 1.5 * h * 1000.0},
      {"a Re^b above 100: capped", 3, generic_with({{gA, 2.0 * a100}}), 42.0, 101.0 * h * 1000.0},
      {"sub-code 1: valve code 1", 1, kGeneric, dry1 * 1.1, h * 1000.0},
      {"sub-code 2: valve code 13", 2, kGeneric, dry13 * 1.1, h * 1000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto o = generic(c.sub, c.x);
    EXPECT_DOUBLE_EQ(o.dry, c.dry);
    EXPECT_DOUBLE_EQ(o.wet, c.wet);
    EXPECT_EQ(o.total, o.dry + o.wet);
  }
  // The orifice deck: dry drop 0.5 uh^2 rhoV / g / C0^2 / rhoL with C0 from the open-area ratio and
  // the plate thickness over the hole diameter.
  const auto o0 = generic(0, kGeneric);
  const double uh = 5.0 / 3.0 / 0.2, c0 = 0.74 * 0.1 + std::exp(0.29 * 0.0026 / 0.0127 - 0.56);
  EXPECT_DOUBLE_EQ(o0.dry, 0.5 * uh * uh * 3.0 / 9.80665 / (c0 * c0) / 750.0 * 1.1 * 1000.0);

  // A given dry drop (sub-code 3) passes through with its derivative and no multiplier.
  const ActiveDirections dirs(2);
  std::vector<Dual> xd(kGeneric.begin(), kGeneric.end());
  xd[gDry].d[0] = 1.0;
  xd[gDryMult].d[1] = 1.0;
  const auto od = generic(3, xd);
  EXPECT_EQ(od.dry.v, 42.0);
  EXPECT_EQ(od.dry.d[0], 1.0);
  EXPECT_EQ(od.dry.d[1], 0.0);
}

TEST(TodGenericDeck, WetTermWithoutViscosityIsMissing) {
  // The coefficient and exponent in use need the Reynolds number; a missing viscosity leaves no wet
  // drop (the dry drop stands). Without them (W = 0, or W = a) the viscosity is not read.
  for (const std::int64_t sub : {0, 1, 3}) {
    SCOPED_TRACE(sub);
    const auto o = generic(sub, generic_with({{gA, 0.5}, {gMu, RMISS}}));
    EXPECT_EQ(o.wet, RMISS);
    EXPECT_EQ(o.total, RMISS);
    EXPECT_EQ(o.dry, generic(sub, kGeneric).dry);
    EXPECT_EQ(generic(sub, generic_with({{gMu, RMISS}})).wet, kGeneric[gClear] * 1000.0);
    EXPECT_DOUBLE_EQ(generic(sub, generic_with({{gA, 0.5}, {gB, 0.0}, {gMu, RMISS}})).wet, 1.5 * kGeneric[gClear] * 1000.0);
  }
}

// ---- Valve load term, dry head and float-valve power term ------------------------------------------

TEST(TodValveTerms, ValuesWorkedByHand) {
  // Load term T = a x^(c x^p) + b x^2 and out = b x^2 (2 - c x^p (1 + p ln x)) / T. At x = 1:
  // T = a + b, out = b (2 - c) / (a + b). At the group-1 fit of the valve dry drop and a load of 28
  // per valve, the closed form as written.
  const auto term = [](double a, double b, double c, double p, double x) {
    const double t = a * std::pow(x, c * std::pow(x, p)) + b * x * x;
    return std::pair{t, b * x * x * (2.0 - c * std::pow(x, p) * (1.0 + p * std::log(x))) / t};
  };
  struct TermCase {
    double a, b, c, p, x, value, out;
  };
  const auto fit = term(0.92386, 0.0016874, 3619.0, -2.8024, 28.0);
  for (const TermCase& k : {TermCase{1.0, 2.0, 0.5, 3.0, 1.0, 3.0, 1.0},
                            TermCase{0.92386, 0.0016874, 3619.0, -2.8024, 28.0, fit.first, fit.second}}) {
    SCOPED_TRACE("x = " + std::to_string(k.x));
    double out = 0.0;
    EXPECT_NEAR(dt::VLVDPTERM(k.a, k.b, k.c, k.p, k.x, out), k.value, 1e-14 * k.value);
    EXPECT_NEAR(out, k.out, 1e-12 * std::fabs(k.out));
  }

  // Dry head out(i) = 0.00054074 (x(i) sqrt(13.1 p) / y(i))^2 for the first n cells; n <= 0
  // writes nothing.
  const double x[3] = {2.0, 3.0, 5.0}, y[3] = {4.0, 1.0, 2.0};
  for (const std::int64_t n : {2, 0, -1}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    double out[3] = {-1.0, -1.0, -1.0};
    dt::DRYHEADV(x, 0.5, y, out, n);
    EXPECT_DOUBLE_EQ(out[0], n > 0 ? 0.00054074 * 0.25 * 6.55 : -1.0);
    EXPECT_DOUBLE_EQ(out[1], n > 0 ? 0.00054074 * 9.0 * 6.55 : -1.0);
    EXPECT_EQ(out[2], -1.0);
  }

  // Float-valve power term 1.2235 (x / y)^0.38513, returned and written.
  for (const auto& [xv, yv, want] : {std::tuple{30.0, 30.0, 1.2235}, std::tuple{40.0, 5.0, 1.2235 * std::pow(8.0, 0.38513)}}) {
    double out = 0.0;
    const double f = dt::FLTPWR(xv, yv, out);
    EXPECT_DOUBLE_EQ(out, want);
    EXPECT_EQ(f, out);
  }
}

// ---- Twins: the generic check ----------------------------------------------------------------------

TEST(TodValveCorrelationTwins, ValveLift) {
  struct Case {
    std::int64_t type, code;
  };
  // Valve loads 11 and 28 (partly and fully open) and lifts above 1/16 in, and one below it.
  const std::vector<std::vector<double>> points = {
      {2.0, 3.0, 2.0, 0.0079}, {5.0, 3.0, 2.0, 0.0079}, {2.0, 6.0, 1.4, 0.011}, {2.0, 3.0, 2.0, 0.0012}};
  for (const Case c : {Case{3, 1}, Case{3, 2}, Case{4, 1}, Case{4, 14}, Case{4, 6}, Case{5, 1}, Case{5, 2}, Case{10, 0}}) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " code " + std::to_string(c.code));
    expect_twin_matches(
        [c](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          dt::TodValveLift<R> o;
          dt::TODVLVLIFT(c.type, c.code, 200, in[0], in[1], in[2], in[3], o);
          return std::vector<R>{o.diameter, o.open_pct, o.lift_in};
        },
        points);
  }
}

TEST(TodValveCorrelationTwins, ValvePressureDrops) {
  // Fully and partly open valves, a dry load below 5, a higher liquid load, multipliers off 1.
  const std::vector<std::vector<double>> points = {
      kTray, tray_with({{kVap, 2.0}}), tray_with({{kVap, 0.8}}),
      tray_with({{kLiq, 30.0}, {kWetMult, 0.9}, {kDryMult, 1.2}, {kHw, 0.07}})};
  for (const std::int64_t type : {1, 2}) {
    SCOPED_TRACE("Ballast type " + std::to_string(type));
    expect_twin_matches(
        [type](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          dt::TodDrops<R> o;
          dt::TODBALDP(traffic(in), deck(in, 3, type), o);
          return drops(o);
        },
        points);
  }
  struct Flex {
    std::int64_t selector, vtype;
  };
  for (const Flex f : {Flex{7, 4}, Flex{6, 1}, Flex{7, 1}, Flex{7, 14}, Flex{7, 2}}) {
    SCOPED_TRACE("Flexitray selector " + std::to_string(f.selector) + " type " + std::to_string(f.vtype));
    expect_twin_matches(
        [f](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          ENGCTL ctl{};
          dt::TodDrops<R> o;
          dt::TODFLXDP(f.selector, traffic(in), deck(in, 4, f.vtype), {1, 1, 1, ctl}, o);
          return drops(o);
        },
        points);
  }
  for (const std::int64_t code : {1, 2}) {
    SCOPED_TRACE("float valve code " + std::to_string(code));
    expect_twin_matches(
        [code](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          dt::TodDrops<R> o;
          dt::TODFLTDP(traffic(in), deck(in, 5, code), o);
          return drops(o);
        },
        {kTray, tray_with({{kVap, 0.2}}), tray_with({{kVap, 12.0}, {kLiq, 30.0}, {kDryMult, 1.2}})});
  }
}

TEST(TodValveCorrelationTwins, Capacities) {
  for (const std::int64_t vtype : {1, 6}) {
    SCOPED_TRACE("Flexitray type " + std::to_string(vtype));
    // The 0.51 regime (h/q = 0.003) and the 0.46 regime (0.016).
    std::vector<double> high = kFlexCap;
    high[1] = 2.5;
    expect_twin_matches(
        [vtype](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          dt::TodFlexCapacity<R> o;
          flexcap(vtype, in, o);
          return std::vector<R>{o.gpm, o.load, o.percent, o.inverse};
        },
        {kFlexCap, high});
  }
  for (const std::int64_t option : {1, 2, 3}) {
    SCOPED_TRACE("Nutter option " + std::to_string(option));
    expect_twin_matches(
        [option](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          ENGCTL ctl{};
          ctl.NUTTOPT = option;
          const dt::TodFloatFloodIn<R> f{in[0], in[1], in[2], in[3], in[4], in[5], in[6]};
          return std::vector<R>{dt::TODFLTFLD(f, ctl)};
        },
        {{50.0, 0.2, 45.0, 0.5, 20.0, 27.0, 0.9}, {80.0, 0.4, 40.0, 0.8, 8.0, 21.0, 1.0}});
  }
}

TEST(TodValveCorrelationTwins, GenericDeck) {
  for (const std::int64_t sub : {0, 1, 2, 3}) {
    SCOPED_TRACE("sub-code " + std::to_string(sub));
    expect_twin_matches(
        [sub](const auto& in) { return drops(generic(sub, in));
        },
        {generic_with({{gA, 0.5}}), generic_with({{gA, 50.0}}), generic_with({{gA, 0.5}, {gVap, 0.8}})});
  }
}

TEST(TodValveCorrelationTwins, ValveTerms) {
  // The load term at a group-1 and a group-4 fit of the valve dry drop, partly and fully open.
  for (const auto& fit : {std::array{0.92386, 0.0016874, 3619.0, -2.8024},
                          std::array{0.78405, 0.00094246, 19971.0, -3.432}}) {
    const double a = fit[0], b = fit[1], c = fit[2], p = fit[3];
    expect_twin_matches(
        [&](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          R out;
          const R t = dt::VLVDPTERM(a, b, c, p, in[0], out);
          return std::vector<R>{t, out};
        },
        {{6.0}, {12.0}, {28.0}});
  }
  expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        const R x[2] = {in[0], in[1]}, y[2] = {in[3], in[4]};
        R out[2];
        dt::DRYHEADV(x, in[2], y, out, 2);
        R pw;
        const R f = dt::FLTPWR(in[5], in[6], pw);
        return std::vector<R>{out[0], out[1], f, pw};
      },
      {{20.0, 35.0, 0.2, 0.3, 0.5, 25.0, 0.15}, {8.0, 2.0, 0.05, 0.1, 0.02, 60.0, 1.3}});
}

// ---- Twins: slopes where a limit is met exactly -----------------------------------------------------

TEST(TodValveCorrelationTwins, LimitsGiveTheirSlopes) {
  // Valve load exactly 21.5: the full lift, which does not move with the vapour flow.
  const double v215 = exact_zero([](double vm) { return load(vm, 3.0, 200) - 21.5; }, 1.0, 10.0);
  expect_limit_slope(
      "valve load 21.5",
      [](auto vm) {
        using R = decltype(vm);
        dt::TodValveLift<R> o;
        dt::TODVLVLIFT<R>(3, 1, 200, vm, R(3.0), R(2.0), R(0.0079), o);
        return o.lift_in;
      },
      v215, Kind::KeptRight);

  // Full lift exactly 1/16 in: the 0.125 model's slope, d sqrt(lift / pi) = 1 / (2 sqrt(pi lift)).
  {
    const double full = 0.0015875;
    ASSERT_EQ(full / 0.0254 - 0.0625, 0.0);
    const ActiveDirections dirs(1);
    Dual fd = full;
    fd.d[0] = 1.0;
    dt::TodValveLift<Dual> o;
    dt::TODVLVLIFT<Dual>(3, 1, 200, Dual(2.0), Dual(3.0), Dual(2.0), fd, o);
    EXPECT_DOUBLE_EQ(o.diameter.d[0], 1.0 / (2.0 * std::sqrt(kPi * full)));
  }

  // Fixed Flexitray opening: no slope in anything but the area.
  {
    const ActiveDirections dirs(4);
    std::vector<Dual> in = {Dual(2.0), Dual(3.0), Dual(2.0), Dual(0.0079)};
    for (int k = 0; k < 4; ++k) in[k].d[k] = 1.0;
    dt::TodValveLift<Dual> o;
    dt::TODVLVLIFT<Dual>(4, 6, 200, in[0], in[1], in[2], in[3], o);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(o.diameter.d[k], 0.0) << k;
    for (const int k : {0, 1, 3}) EXPECT_EQ(o.open_pct.d[k], 0.0) << k;
    EXPECT_DOUBLE_EQ(o.open_pct.d[2], -o.open_pct.v / 2.0);
  }

  // An upper end of the clear-liquid search below the Colwell root (38 mm here): the search finds
  // no root, and the clear liquid (no derivative) and the drops formed from it have no value, never
  // the upper end with the tray spacing's derivative; the dry drop stands.
  {
    const ActiveDirections dirs(2);
    std::vector<Dual> in(kTray.begin(), kTray.end());
    in[kUpper] = 0.02;
    in[kUpper].d[0] = 1.0;
    in[kHw].d[1] = 1.0;
    dt::TodDrops<Dual> o;
    dt::TODBALDP(traffic(in), deck(in, 3, 1), o);
    EXPECT_TRUE(o.without_root);
    for (const Dual* x : {&o.clear, &o.wet, &o.total}) EXPECT_TRUE(std::isnan(x->v));
    EXPECT_EQ(o.clear.d[0], 0.0);
    EXPECT_EQ(o.clear.d[1], 0.0);
    EXPECT_TRUE(std::isfinite(o.dry.v));
    in[kUpper] = 0.05;  // above the root: found, and no slope in the upper end
    dt::TodDrops<Dual> found;
    dt::TODBALDP(traffic(in), deck(in, 3, 1), found);
    EXPECT_FALSE(found.without_root);
    EXPECT_NEAR(found.clear.v, 38.0, 1.0);
    EXPECT_EQ(found.clear.d[0], 0.0);
  }

  // Density floor of the Flexitray capacity at rhoV = 0.95 rhoL: the mean of the two sides.
  expect_limit_slope(
      "capacity density floor",
      [](auto rv) {
        using R = decltype(rv);
        std::vector<R> in(kFlexCap.begin(), kFlexCap.end());
        in[2] = rv;
        in[3] = 20.0;
        dt::TodFlexCapacity<R> out;
        flexcap(1, in, out);
        return out.percent;
      },
      19.0, Kind::Mean);

  // Generic deck: a Re^b exactly 100 takes half the slope of the wet term (kmin at its tie). The
  // Reynolds number as the routine forms it; the viscosity moves until some a meets 100 exactly.
  const auto wet_term = [](double a, double mu) {
    const double d = kGeneric[gDia];
    const double re = kGeneric[gRhoL] * (kGeneric[gLiq] / kGeneric[gRhoL]) / (kPi * (d * d) / 4.0) * d / mu;
    return a * std::pow(re, kGeneric[gB]) - 100.0;
  };
  const kolm::testing::Tie w100 = kolm::testing::exact_tie(wet_term, 0.1, 10.0, kGeneric[gMu]);
  expect_limit_slope(
      "wet term 100",
      [&w100](auto a) {
        using R = decltype(a);
        std::vector<R> in(kGeneric.begin(), kGeneric.end());
        in[gA] = a;
        in[gMu] = w100.q;
        return generic(3, in).wet;
      },
      w100.p, Kind::Mean);

  // a and b exactly 0 (not in use): no slope in either.
  {
    const ActiveDirections dirs(2);
    std::vector<Dual> in(kGeneric.begin(), kGeneric.end());
    in[gA].d[0] = 1.0;
    in[gB].d[1] = 1.0;
    const auto o = generic(3, in);
    EXPECT_EQ(o.wet.d[0], 0.0);
    EXPECT_EQ(o.wet.d[1], 0.0);
    in[gA] = 0.5;
    in[gA].d[0] = 1.0;
    in[gB] = 0.0;
    const auto ob = generic(3, in);
    EXPECT_DOUBLE_EQ(ob.wet.d[0], kGeneric[gClear] * 1000.0);  // W = a: slope in a
    EXPECT_EQ(ob.wet.d[1], 0.0);                                // b = 0 not in use
  }
}

}  // namespace
