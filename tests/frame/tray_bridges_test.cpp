#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "frame/bridge_cells.h"
#include "frame/tray_bridges.h"
#include "numeric/real.h"

namespace {

using kolm::frame::derive_stage_flows;
using kolm::frame::StageFlows;
using kolm::numeric::RMISS;

TEST(TrayBridgeFlows, DerivationRules) {
  struct Case {
    const char* name;
    StageFlows in, out;
  };
  const double qr = 1.0 * std::sqrt(2.0 / 798.0);
  const Case cases[] = {
      // A dry stage: flows floored at 1e-5 kg/s and every derived value recomputed.
      {"floored", {800, 2, 0, 2, 7, 7, 7, 7}, {800, 2, 1e-5, 2, 1.25e-8, 1, 1e-5 / 2 * std::sqrt(2.0 / 800), qr}},
      // Given values stay; a missing vapour load is computed from the given vapour flow.
      {"given", {800, 2, 4, 2, 0.1, 0.5, 0.3, RMISS}, {800, 2, 4, 2, 0.1, 0.5, 0.3, 0.5 * std::sqrt(2.0 / 798)}},
      {"all missing derived", {800, 2, 4, 2, RMISS, 2e35, RMISS, RMISS},
       {800, 2, 4, 2, 0.005, 1, 2 * std::sqrt(2.0 / 800), qr}},
      // A mass flow missing: nothing changes (every stage outside the section).
      {"missing mass flow", {RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS},
       {RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS}},
      {"liquid missing", {800, 2, RMISS, 2, 0.1, RMISS, RMISS, RMISS}, {800, 2, RMISS, 2, 0.1, RMISS, RMISS, RMISS}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageFlows f = c.in;
    derive_stage_flows(f);
    EXPECT_EQ(f.mL, c.out.mL);
    EXPECT_EQ(f.mV, c.out.mV);
    EXPECT_DOUBLE_EQ(f.QLIQ, c.out.QLIQ);
    EXPECT_DOUBLE_EQ(f.QVAP, c.out.QVAP);
    EXPECT_DOUBLE_EQ(f.FP, c.out.FP);
    EXPECT_DOUBLE_EQ(f.QR, c.out.QR);
  }
  StageFlows dry{800, 2, 0, 2, RMISS, RMISS, RMISS, RMISS};
  derive_stage_flows(dry);
  EXPECT_NEAR(dry.QR, 0.0500626, 1e-7);
  EXPECT_DOUBLE_EQ(dry.FP, 2.5e-7);
  // A liquid flow that is not a number beside a dry vapour is not raised to the least flow: it
  // stays no value, and so does what is derived from it.
  StageFlows refused{800, 2, std::nan(""), 0, RMISS, RMISS, RMISS, RMISS};
  derive_stage_flows(refused);
  EXPECT_TRUE(std::isnan(refused.mL));
  EXPECT_EQ(refused.mV, 1e-5);
  EXPECT_TRUE(std::isnan(refused.QLIQ));
  EXPECT_TRUE(std::isnan(refused.FP));
}

// Codes outside a table give RMISS instead of reading beyond it.
TEST(TrayBridgeFlows, HardwareCodes) {
  struct Case {
    double (*of)(std::int64_t);
    std::int64_t code;
    double metres;
  };
  const Case cases[] = {
      {kolm::frame::deck_thickness_of, 1, 0.0018796},  {kolm::frame::deck_thickness_of, 4, 0.00635},
      {kolm::frame::deck_thickness_of, 5, RMISS},      {kolm::frame::deck_thickness_of, 0, RMISS},
      {kolm::frame::valve_thickness_of, 6, 0.0034036}, {kolm::frame::valve_thickness_of, 7, RMISS},
      {kolm::frame::valve_lift_of, 1, 0.00795},        {kolm::frame::valve_lift_of, 4, 0.0127},
      {kolm::frame::valve_lift_of, 99999999, RMISS},   {kolm::frame::cap_diameter_of, 3, 0.1524},
      {kolm::frame::cap_diameter_of, -1, RMISS},       {kolm::frame::skirt_height_of, 2, 0.0254},
      {kolm::frame::skirt_height_of, 4, RMISS}};
  for (const Case& c : cases) EXPECT_EQ(c.of(c.code), c.metres) << c.code;
}

}  // namespace
