// Every call of host code (the history output, a user routine, an outside packing component's
// factory, operations and release) leaves the flags of overflow, invalid operation and division by
// zero as they stood before it, whether the host code clears every flag or raises every one.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <functional>

#include "kolm/platform.h"
#include "platform/history.h"
#include "platform/packing_component.h"
#include "platform/user_routine.h"
#include "support/process_state.h"

namespace {

constexpr int kWatched = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;

// What the host code does to the flags.
enum class Host { kClears, kRaises };
Host g_host = Host::kClears;
int g_calls = 0;

void host_code() {
  ++g_calls;
  if (g_host == Host::kClears) std::feclearexcept(FE_ALL_EXCEPT);
  else std::feraiseexcept(FE_ALL_EXCEPT);
}

void history_output(std::int32_t, const char*, void*) { host_code(); }

#define KOLM_TEST_ARGS10 void*, void*, void*, void*, void*, void*, void*, void*, void*, void*
void user_routine(KOLM_TEST_ARGS10, KOLM_TEST_ARGS10, KOLM_TEST_ARGS10, KOLM_TEST_ARGS10, KOLM_TEST_ARGS10,
                  KOLM_TEST_ARGS10, KOLM_TEST_ARGS10, KOLM_TEST_ARGS10) {
  host_code();
}
#undef KOLM_TEST_ARGS10

KOLM_PackingComponentOps component_ops() {
  KOLM_PackingComponentOps o{};
  o.calculate = [](void*, char*) -> std::int32_t {
    host_code();
    return 0;
  };
  o.release = [](void*) { host_code(); };
  return o;
}
const KOLM_PackingComponentOps kOps = component_ops();

std::int32_t component_factory(void*, KOLM_PackingComponent* made) {
  host_code();
  made->ops = &kOps;
  made->self = nullptr;
  return 0;
}

}  // namespace

TEST(HostCalls, LeaveTheLibrarysFloatingPointFlags) {
  const char line[KOLM_HISTORY_LINE_LENGTH + 1] = {};
  const auto routine = reinterpret_cast<std::uintptr_t>(&user_routine);
  const std::int64_t cell = static_cast<std::int64_t>(routine);
  struct Site {
    const char* what;
    int calls;  // of host code
    std::function<void()> run;
  };
  const Site sites[] = {
      {"history output", 1, [&] { kolm::platform::write_history_line(6, line); }},
      {"user routine", 1, [&] { kolm::platform::call_user_routine(&cell, kolm::platform::zero_user_args()); }},
      {"packing component", 3,
       [] {
         kolm::platform::PackingComponent component("HydraulicDLL.PackingHydraulic", "");
         ASSERT_TRUE(component);
         component.calculate();
       }},
  };
  const kolm::testing::ProcessStateGuard state;  // (the output and the component put back)
  KOLM_SetHistoryOutput(&history_output, nullptr);
  KOLM_RegisterPackingComponent("HydraulicDLL.PackingHydraulic", &component_factory, nullptr);
  for (const Site& site : sites) {
    for (const Host host : {Host::kClears, Host::kRaises}) {
      for (const int before : {0, FE_OVERFLOW, FE_INVALID | FE_DIVBYZERO, kWatched}) {
        SCOPED_TRACE(testing::Message() << site.what << (host == Host::kClears ? ", clearing" : ", raising")
                                        << ", flags before " << before);
        g_host = host;
        g_calls = 0;
        std::feclearexcept(FE_ALL_EXCEPT);
        if (before != 0) std::feraiseexcept(before);
        site.run();
        const int after = std::fetestexcept(kWatched);
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(g_calls, site.calls);
        EXPECT_EQ(after, before);
      }
    }
  }
}
