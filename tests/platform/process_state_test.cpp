// The guard of the process-wide state the tests share puts back everything a test changes within
// its life: the packing-database revision, the history output, a registered outside packing
// component and the long-line watch.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "kolm/catalogue.h"
#include "kolm/platform.h"
#include "support/process_state.h"

namespace {

void some_output(std::int32_t, const char*, void*) {}
void some_watch(std::string_view, std::size_t) {}
std::int32_t some_factory(void*, KOLM_PackingComponent*) { return 1; }

TEST(ProcessState, TheGuardPutsBackWhatATestChanged) {
  const kolm::testing::ProcessState before = kolm::testing::process_state();
  {
    const kolm::testing::ProcessStateGuard guard;
    const std::int64_t set = 1;
    std::int64_t revision = 12345;
    KOLM_DBVER(&set, &revision);
    KOLM_SetHistoryOutput(&some_output, &revision);
    KOLM_RegisterPackingComponent("hydraulicdll.packinghydraulic", &some_factory, nullptr);
    kolm::platform::watch_long_lines(&some_watch);
    const kolm::testing::ProcessState changed = kolm::testing::process_state();
    EXPECT_EQ(kolm::testing::state_difference(changed, before),
              "packing-database revision 12345 in force, " + std::to_string(before.revision) +
                  " before, a history output installed, an outside packing component registered, the watch over "
                  "long history lines replaced");
  }
  EXPECT_TRUE(kolm::testing::process_state() == before) << kolm::testing::state_difference(kolm::testing::process_state(), before);
}

}  // namespace
