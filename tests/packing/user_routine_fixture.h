// A packing user routine for the tests: records what each call received (the 8 bytes behind each
// of the 80 arguments, the three reals of position 26 and the addresses) and writes results
// through a behaviour the test chooses.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kolm/engctl.h"

namespace kolm::testing {

struct UserCallSeen {
  std::array<const void*, 80> address{};
  std::array<std::int64_t, 80> ints{};
  std::array<double, 80> reals{};
  std::array<double, 3> stc{};
};

struct UserRoutineFixture {
  // Positions 1-based as the kernels document them.
  using Behaviour = void (*)(void* const* args);
  static inline std::vector<UserCallSeen> calls;
  static inline Behaviour behaviour = nullptr;

  static void reset(Behaviour b = nullptr) {
    calls.clear();
    behaviour = b;
  }
  static std::int64_t address() { return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&routine)); }

  template <class T>
  static T& at(void* const* args, int position) {
    return *static_cast<T*>(args[position - 1]);
  }

#define KOLM_FIXTURE_P10(d) void* a##d##0, void* a##d##1, void* a##d##2, void* a##d##3, void* a##d##4, \
  void* a##d##5, void* a##d##6, void* a##d##7, void* a##d##8, void* a##d##9
#define KOLM_FIXTURE_N10(d) a##d##0, a##d##1, a##d##2, a##d##3, a##d##4, a##d##5, a##d##6, a##d##7, a##d##8, a##d##9
  static void routine(KOLM_FIXTURE_P10(0), KOLM_FIXTURE_P10(1), KOLM_FIXTURE_P10(2), KOLM_FIXTURE_P10(3),
                      KOLM_FIXTURE_P10(4), KOLM_FIXTURE_P10(5), KOLM_FIXTURE_P10(6), KOLM_FIXTURE_P10(7)) {
    void* const args[80] = {KOLM_FIXTURE_N10(0), KOLM_FIXTURE_N10(1), KOLM_FIXTURE_N10(2), KOLM_FIXTURE_N10(3),
                            KOLM_FIXTURE_N10(4), KOLM_FIXTURE_N10(5), KOLM_FIXTURE_N10(6), KOLM_FIXTURE_N10(7)};
    UserCallSeen seen;
    for (int i = 0; i < 80; ++i) {
      seen.address[static_cast<std::size_t>(i)] = args[i];
      std::memcpy(&seen.ints[static_cast<std::size_t>(i)], args[i], 8);
      std::memcpy(&seen.reals[static_cast<std::size_t>(i)], args[i], 8);
    }
    std::memcpy(seen.stc.data(), args[25], 3 * sizeof(double));
    calls.push_back(seen);
    if (behaviour != nullptr) behaviour(args);
  }
#undef KOLM_FIXTURE_P10
#undef KOLM_FIXTURE_N10
};

}  // namespace kolm::testing
