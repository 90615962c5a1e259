// Calls of host user routines through the user-routine words of ENGCTL.
#include "platform/user_routine.h"

#include "channel/entry_arguments.h"
#include "kolm/engine.h"
#include "kolm/platform.h"
#include "platform/boundary.h"
#include "platform/host_call.h"

namespace kolm::platform {

namespace {
// Not const, since routines get its address as a plain void* and may write through it; unused
// positions share it, so such a write shows in the others during that call.
std::int64_t zero_cell = 0;
}  // namespace

void* zero_arg() { return &zero_cell; }

UserRoutineArgs zero_user_args() {
  UserRoutineArgs args;
  args.fill(zero_arg());
  return args;
}

bool user_routine_present(const std::int64_t* cell) { return cell != nullptr && *cell != 0; }

// Pastes the tens digit: KOLM_ARGS10(3) gives args[30] to args[39]. The call spells out the first
// ten because pasting 0 would give 08 and 09, which are invalid octal literals.
#define KOLM_ARGS10(d) args[d##0], args[d##1], args[d##2], args[d##3], args[d##4], args[d##5], args[d##6], \
  args[d##7], args[d##8], args[d##9]

void call_user_routine(const std::int64_t* cell, const UserRoutineArgs& args) {
  // Must precede the read of *cell below, as it also turns away a null cell.
  if (!user_routine_present(cell)) return;
  const auto routine = reinterpret_cast<KOLM_UserRoutine>(static_cast<std::uintptr_t>(*cell));
  zero_cell = 0;
  call_host([&] {
    routine(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8], args[9],
            KOLM_ARGS10(1), KOLM_ARGS10(2), KOLM_ARGS10(3), KOLM_ARGS10(4), KOLM_ARGS10(5), KOLM_ARGS10(6),
            KOLM_ARGS10(7));
  });
}

#undef KOLM_ARGS10

}  // namespace kolm::platform

#define KOLM_NAMES10(d) a##d##0, a##d##1, a##d##2, a##d##3, a##d##4, a##d##5, a##d##6, a##d##7, a##d##8, a##d##9

extern "C" {

// The flag is inverted: 0 when a routine is present, 1 when the cell is null or holds 0.
KOLM_API void QVKOLM_CHECK_FPTR(const int64_t* cell, int64_t* flag) {
  if (KOLM_NULL_ARGUMENT(flag)) return;
  *flag = kolm::platform::user_routine_present(cell) ? 0 : 1;
}

KOLM_API void QVKOLM_DOCALL(const int64_t* cell, KOLM_DOCALL_P10(0), KOLM_DOCALL_P10(1), KOLM_DOCALL_P10(2),
                            KOLM_DOCALL_P10(3), KOLM_DOCALL_P10(4), KOLM_DOCALL_P10(5), KOLM_DOCALL_P10(6),
                            KOLM_DOCALL_P10(7)) {
  // List order sets the position, so a37 becomes args[37]; a dropped group would still compile,
  // leaving null pointers at the end.
  kolm::platform::call_user_routine(
      cell, {KOLM_NAMES10(0), KOLM_NAMES10(1), KOLM_NAMES10(2), KOLM_NAMES10(3), KOLM_NAMES10(4), KOLM_NAMES10(5),
             KOLM_NAMES10(6), KOLM_NAMES10(7)});
}

}  // extern "C"
