// Calls of host user routines whose address lies in a user-routine word of ENGCTL.
#pragma once

#include <array>
#include <cstdint>

namespace kolm::platform {

inline constexpr int kUserRoutineArgs = 80;
using UserRoutineArgs = std::array<void*, kUserRoutineArgs>;

// True when cell is not null and the word it addresses holds a nonzero routine address.
bool user_routine_present(const std::int64_t* cell);

// Calls the routine with the 80 argument addresses in order; does nothing when none is present.
void call_user_routine(const std::int64_t* cell, const UserRoutineArgs& args);

}  // namespace kolm::platform
