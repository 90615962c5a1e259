// The masters' own tray count and delete-all, which the C interface does not reach.
#include <gtest/gtest.h>

#include <vector>

#include "frame/diagram_objects.h"
#include "support/packing_revision.h"

namespace {

TEST(DiagramMasterClasses, DeletingAllTraysEmptiesAMasterThatThenCountsFromZeroAgain) {
  // Updating a chart puts a packing-database revision in force for the whole process; the guard
  // brings the earlier one back when the test ends.
  kolm::testing::PackingRevisionGuard revision;
  CTODMasterObj tod;
  CPRMasterObj pr;
  // The diagram takes 35 integers and 100 reals, the chart 20 and 40.
  const std::vector<int> todInts(35, 2), prInts(20, 4);
  const std::vector<double> todReals(100, 0.5), prReals(40, 1.5);
  for (int i = 0; i < 2; ++i) {
    tod.CreateTray();
    pr.CreateTray();
    ASSERT_TRUE(tod.UpdateTray(i, todInts.data(), todReals.data()));
    pr.UpdateTray(i, prInts.data(), prReals.data(), 1.0, 2.0, 2, 3.0, 4.0, 2);
  }
  EXPECT_EQ(tod.GetTrayCount(), 2u);
  EXPECT_EQ(pr.GetTrayCount(), 2u);
  tod.DeleteAllTrays();
  pr.DeleteAllTrays();
  EXPECT_EQ(tod.GetTrayCount(), 0u);
  EXPECT_EQ(pr.GetTrayCount(), 0u);
  // An empty master answers not ready, though no tray in it is unready.
  EXPECT_FALSE(tod.IsAllTraysReady());
  EXPECT_FALSE(pr.IsAllTraysReady());
  EXPECT_FALSE(tod.UpdateTray(0, todInts.data(), todReals.data()));
  // Creation returns the new tray's index: 0 here, where surviving trays would give 2.
  EXPECT_EQ(tod.CreateTray(), 0);
  EXPECT_EQ(pr.CreateTray(), 0);
}

}  // namespace
