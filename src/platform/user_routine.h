// Calls of host user routines whose address lies in a user-routine word of ENGCTL.
#pragma once

#include <array>
#include <cstdint>

namespace kolm::platform {

inline constexpr int kUserRoutineArgs = 80;
using UserRoutineArgs = std::array<void*, kUserRoutineArgs>;

// The cell callers pass for the arguments they do not use: 8 bytes of zero (an integer 0 and a
// real 0.0 alike). It is zeroed again before every call, so a routine that writes into it cannot
// change what later calls see.
void* zero_arg();

// 80 arguments, all zero_arg(); callers then set the positions they use.
UserRoutineArgs zero_user_args();

// True when cell is not null and the word it addresses holds a nonzero routine address.
bool user_routine_present(const std::int64_t* cell);

// The user array a routine receives from the control record's 1-based offset into an array of
// `count` cells: an offset below 1 reads as 1; an offset beyond the array gives `scratch`, so the
// routine never receives an address outside the array (and none is formed). Null stays null.
template <class T>
T* user_array_from(T* array, std::int64_t count, std::int64_t offset, T* scratch) {
  if (array == nullptr) return array;
  const std::int64_t at = offset > 1 ? offset - 1 : 0;
  return at < (count > 1 ? count : 1) ? array + at : scratch;
}

// Calls the routine with the 80 argument addresses in order; does nothing when none is present.
void call_user_routine(const std::int64_t* cell, const UserRoutineArgs& args);

}  // namespace kolm::platform
