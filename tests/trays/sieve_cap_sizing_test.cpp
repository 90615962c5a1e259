#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "numeric/real.h"
#include "trays/circle_geometry.h"
#include "trays/flooding_twin_check.h"
#include "trays/sieve_cap_flooding.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_history.h"

namespace {

namespace kt = kolm::trays;

// One stage of a realistic sieve column (flows in SI, already over-designed).
template <class R = double>
kt::SieveCapSizingInput<R> stage() {
  kt::SieveCapSizingInput<R> s;
  s.liq = 12.0;
  s.rhol = 700.0;
  s.rhov = 3.0;
  s.ql = 12.0 / 700.0;
  s.qv = 8.0 / 3.0;
  s.sigma = 0.02;
  s.fp = (12.0 / 8.0) * std::sqrt(3.0 / 700.0);
  s.qr = (8.0 / 3.0) * std::sqrt(3.0 / 697.0);
  s.sysf = 1.0;
  s.fracfl = 0.8;
  s.tspace = 0.6;
  s.npass = 1;
  s.dcfrac = 0.12;
  s.ahaa = 0.1;
  return s;
}

kt::SieveCapSizing<double> size(std::int64_t method, const kt::SieveCapSizingInput<double>& s, double& hw,
                                const kolm::channel::ENGCTL& e = {}) {
  kt::SieveCapSizing<double> out;
  kt::SIEVECAPSZ(method, s, hw, out, e);
  return out;
}

TEST(SieveCapSizing, AreasFromTheCapacityParameter) {
  kt::SieveCapSizingInput<double> s = stage();
  s.dcfrac = 0.1;
  s.npass = 2;
  double hw = 0.05;
  const kt::SieveCapSizing<double> out = size(2, s, hw);
  double csb = 0.0;
  kt::CSBPARM<double>(2, s.rhol, s.rhov, s.sigma, s.fp, s.ahaa, s.sysf, s.tspace, csb);
  EXPECT_EQ(out.csb, csb);
  const double a = s.qr / csb / s.fracfl / 0.9;
  EXPECT_NEAR(out.adc, 0.05 * a, 1e-15);
  EXPECT_NEAR(out.aa, 0.4 * a, 1e-15);
  EXPECT_NEAR(out.diam, 1.12837917 * std::sqrt(a), 1e-15);
  EXPECT_NEAR(out.dc_vel, s.ql / 2.0 / out.adc, 1e-15);
  double lw = 0.0;
  std::int64_t status = 0;
  kt::KOLM_WEIRL<double>(out.diam, out.adc, lw, status);
  EXPECT_EQ(out.weir_len, lw);
  EXPECT_EQ(hw, 0.05);  // only SDO72 touches the weir

  // FAIR72 below a flow parameter of 0.01 sizes as at 0.01.
  kt::SieveCapSizingInput<double> low = stage();
  low.fp = 0.004;
  kt::SieveCapSizingInput<double> floor = stage();
  floor.fp = 0.01;
  EXPECT_EQ(size(10, low, hw).diam, size(10, floor, hw).diam);
}

TEST(SieveCapSizing, Sdo72ConvergesOnItsOwnCapacity) {
  kt::SieveCapSizingInput<double> s = stage();
  double hw = 0.05;
  const kt::SieveCapSizing<double> out = size(11, s, hw);
  EXPECT_EQ(hw, 0.05);
  // The final diameter is the one its SDO72 capacity parameter gives at flood.
  EXPECT_NEAR(out.diam, 1.12837917 * std::sqrt(s.qr / out.csb / s.fracfl / (1.0 - s.dcfrac)), 1e-15);
  double csb = 0.0;
  std::int64_t status = 0;
  // Recompute the capacity at the converged diameter from the weir of the converged angle.
  double theta = 1.5, prev = 0.0;
  const double j = 6.283185308 * s.dcfrac;
  while (std::fabs(theta - prev) > 1e-5) {
    prev = theta;
    theta = std::sin(theta) + j;
  }
  const double lw = 2.0 * std::sqrt(0.25 * out.diam * out.diam - std::pow(std::cos(theta / 2.0) * out.diam / 2.0, 2));
  kt::CSBSDO72<double>(11, s.liq, s.rhol, s.rhov, hw, lw, out.diam, s.fp, s.sysf, s.tspace, csb, status);
  EXPECT_NEAR(csb, out.csb, 1e-6 * csb);

  // A weir at or above the tray spacing is reset to 2 in.
  for (double high : {0.6, 0.7}) {
    double h = high;
    size(11, s, h);
    EXPECT_EQ(h, 0.0508);
  }
}

TEST(SieveCapSizing, Sdo72IterationsEndOnNonNumbersAndStepLimit) {
  kolm::testing::TrayHistory h;
  // A vapour heavier than the liquid gives no start diameter: the iteration stops at once.
  kt::SieveCapSizingInput<double> s = stage();
  s.rhov = 800.0;
  double hw = 0.05;
  const kt::SieveCapSizing<double> out = size(11, s, hw, h.engctl(4));
  EXPECT_TRUE(std::isnan(out.diam));
  EXPECT_TRUE(h.lines().empty());

  // With a very small downcomer the segment angle creeps toward its root: after 200 steps the
  // last value is kept with one history line, and the sizing ends (the SDO72 capacity of so short
  // a weir is not a number, which ends the diameter iteration at once).
  kt::SieveCapSizingInput<double> nodc = stage();
  nodc.dcfrac = 1e-6;
  const kt::SieveCapSizing<double> o2 = size(11, nodc, hw, h.engctl(0));
  ASSERT_EQ(h.lines().size(), 1u);
  EXPECT_EQ(h.lines()[0],
            kolm::testing::TrayHistory::padded(" SDO72 SIZING: DOWNCOMER ANGLE NOT CONVERGED IN 200 STEPS, LAST VALUE KEPT"));
  EXPECT_TRUE(std::isnan(o2.csb));
}

TEST(SieveCapSizing, AngleTakenAsStartValueWhenSegmentMatches) {
  // J = 1.5 - sin 1.5: the first step lands on the start value.
  kt::SieveCapSizingInput<double> s = stage();
  s.npass = 2;
  s.dcfrac = (1.5 - 0.9974949866040544) * 2.0 / 6.283185308;
  kt::SieveCapSizingInput<double> nudged = s;
  nudged.dcfrac = s.dcfrac * (1.0 + 1e-12);
  double hw = 0.05;
  const double d = size(11, s, hw).diam;
  EXPECT_NEAR(size(11, nudged, hw).diam, d, 1e-9 * d);
  EXPECT_TRUE(std::isfinite(d));
}

// The sizing of one stage as a function of its real inputs. The record is built in one piece:
// assigning the last member after default construction trips a false overlap warning of the
// compiler on the derivative copies.
template <class R>
void sized_stage(std::int64_t method, const std::vector<R>& in, std::vector<R>& out) {
  const kt::SieveCapSizingInput<R> s{in[0], in[1], in[2], in[3], in[4],  in[5],  in[6],
                                     in[7], in[8], in[9], in[10], 1,     0.12,   in[11]};
  R hw = in[12];
  kt::SieveCapSizing<R> o;
  kolm::channel::ENGCTL e{};
  kt::SIEVECAPSZ(method, s, hw, o, e);
  out = {o.weir_len, o.dc_vel, o.adc, o.aa, o.diam, o.csb, hw};
}

TEST(SieveCapSizing, GenericTwinCheck) {
  for (std::int64_t method : {1, 10, 11}) {
    kolm::testing::expect_twin([method](const auto& in, auto& out) { sized_stage(method, in, out); },
                               {12.0, 12.0 / 700.0, 8.0 / 3.0, 700.0, 3.0, 0.02, 0.0983, 0.1749, 1.0, 0.8, 0.6, 0.1, 0.05},
                               7, 1e-5);
  }
}

}  // namespace
