// The detailed tray model end to end through the C interface: a sieve section sized by TOD_TRAYSZ
// and then rated by TOD_TRAYRT with the completed records and the same hardware gives the same
// trays; the sizing entry's call-mode rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "kolm/messages.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"

namespace dt = kolm::detailed_tray;
namespace tr = kolm::detailed_tray::tod_real;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;

namespace {

constexpr std::size_t kStages = 3;

// The rating of the sized section: the completed records, the sized layout as the section's
// hardware, the same traffic.
TodRatingCells rating_of(const TodSizingCells& z, std::int64_t passes) {
  TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, passes, kStages, true);
  const auto& r = z.TODTRAYREAL;
  // The sizing writes its completed layout back into the caller's two records, so copying them
  // whole hands the rating the filled-in words as well as the given ones.
  std::copy(z.TODTRAYINT.begin(), z.TODTRAYINT.end(), c.TODTRAYINT.begin());
  std::copy(r.begin(), r.end(), c.TrayRealInput.begin());
  c.NumberOfPasses[0] = z.NumberOfPassesRes[0];
  // The rating also takes the layout as separate arguments. They are read from the completed
  // record, not from the sizing's inputs, where the diameter could still be missing.
  c.Diameter[0] = r[tr::kDiameter];
  c.TraySpacing[0] = r[tr::kTraySpacing];
  for (std::size_t k = 0; k < 4; ++k) c.WeirHeight[k] = r[tr::kWeirHeight + k];
  for (std::size_t k = 0; k < 3; ++k) {
    c.Clearance[k] = r[tr::kClearance + k];
    c.TopWidth[k] = r[tr::kTopWidth + k];
    c.BottomWidth[k] = r[tr::kBottomWidth + k];
    c.StraightHeightAboveSlope[k] = r[tr::kUnread17 + k];
  }
  // Thicknesses, hole area ratio and the section factors come from the sizing's own arguments, not
  // from its record.
  c.DeckThickness[0] = z.DeckThickness[0];
  c.ValveThickness[0] = z.ValveThickness[0];
  c.ValveDensity[0] = r[tr::kValveDensity];
  c.ValveLift[0] = r[tr::kValveLegHeight];
  c.SieveHoleAreaActiveAreaRatio[0] = z.SieveHoleAreaActiveAreaRatio[0];
  c.HoleDiameter[0] = r[tr::kHoleDiameter];
  c.CapDiameter[0] = r[tr::kCapDiameter];
  // The sizing multiplies its loads by this factor, so the rating needs the same one to see the
  // same flows.
  c.TrayReal4[0] = z.OverDesignFactor[0];
  c.SystemFoamingFactor[0] = z.SystemFoamingFactor[0];
  c.OverallSectionEfficiency[0] = z.OverallSectionEfficiency[0];
  c.TrayReal42[0] = r[tr::kOffCentrePosition];
  c.TrayReal24[0] = r[tr::kWetMultiplier];
  c.TrayReal66[0] = r[tr::kDryMultiplier];
  for (std::size_t i = 0; i < kStages; ++i) {
    c.LiqMassFlowRate[i] = z.LiqMassFlowRate[i];
    c.VapMassFlowRate[i] = z.VapMassFlowRate[i];
    c.LiqMassDensity[i] = z.LiqMassDensity[i];
    c.VapMassDensity[i] = z.VapMassDensity[i];
    c.LiqViscosity[i] = z.LiqViscosity[i];
    c.VapViscosity[i] = z.VapViscosity[i];
    c.SurfaceTension[i] = z.SurfaceTension[i];
  }
  return c;
}

TEST(TodSectionSizingEntry, SizedSectionRatesToTheSameTrays) {
  for (std::int64_t passes = 1; passes <= 4; ++passes) {
    SCOPED_TRACE("passes " + std::to_string(passes));
    TodSizingCells z = TodSizingCells::tray_section(dt::kTodSieve, passes, kStages);
    // The sizing must run before rating_of, which reads the completed records and the pass count
    // it leaves.
    z.call();
    // Stages count from 1, so 3 is the last of kStages.
    ASSERT_EQ(z.SizingStageRes[0], 3);  // the load grows down the section
    ASSERT_EQ(z.NumberOfPassesRes[0], passes);
    const double d = z.DiameterRes[0];
    // A plausible column size; the upper bound also rejects the missing marker RMISS, which would
    // pass the lower one.
    ASSERT_GT(d, 0.5);
    ASSERT_LT(d, 10.0);
    EXPECT_EQ(z.TODTRAYREAL[tr::kDiameter], d);

    TodRatingCells r = rating_of(z, passes);
    r.call();
    for (std::size_t i = 0; i < kStages; ++i) {
      SCOPED_TRACE("stage " + std::to_string(i + 1));
      // Both bounds guard the comparisons below: a zero or missing flood percent could agree on
      // both sides without any tray having been rated.
      ASSERT_GT(z.FloodPercentRes[i], 0.0);
      ASSERT_LT(z.FloodPercentRes[i], RMISS);
      // The sizing reports percent and the rating a fraction, so 80 here must match 0.8 there.
      // Equality is exact, without tolerance, because both entries should do the same arithmetic
      // on the same tray.
      EXPECT_EQ(r.FloodingFactorRes[i], z.FloodPercentRes[i] / 100);
      EXPECT_EQ(r.DCbackupRes[i], z.DCBackupRes[i]);
      EXPECT_EQ(r.WeirCrestRes[i], z.WeirCrestRes[i]);
      EXPECT_EQ(r.StageOut106Res[i], z.FrothDensityRes[i]);
      EXPECT_EQ(r.AerationFactorRes[i], z.AerationFactorRes[i]);
    }
  }
}

TEST(TodSectionSizingEntry, CallModeOneCreatesTheObjectsTheCopyDoesNot) {
  for (const bool entry : {true, false}) {
    TodSizingCells z = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
    z.ctl().CALLMODE = 1;
    // Handles start at 0, so a nonzero one after the run can only have been created during it.
    z.ctl().DIAGOBJ = 0;
    z.ctl().RESOBJ = 0;
    if (entry) z.call();
    else z.copy();
    EXPECT_EQ(z.ctl().DIAGOBJ != 0, entry);
    EXPECT_EQ(z.ctl().RESOBJ != 0, entry);
    // The sizing result does not depend on the handles: both routes pick stage 3.
    EXPECT_EQ(z.SizingStageRes[0], 3);
    std::int64_t err = 0;
    // Whatever the entry created is released here; after the copy both handles are still 0 and
    // nothing is deleted.
    if (z.ctl().DIAGOBJ != 0) DELETE_DIAGOBJECT_F(&z.ctl().DIAGOBJ, &err);
    if (z.ctl().RESOBJ != 0) DELETE_RESULTSOBJECT_F(&z.ctl().RESOBJ, &err);
  }
}

}  // namespace
