// Calls of host code in the middle of a library call: the history output a host
// installs, its user routines, an outside packing component it registers.
//
// The derivative tray rating reads the floating-point flags of overflow,
// invalid operation and division by zero to know where a derivative may have
// come out infinite or not a number (trays/finite_results.h). Each call of host
// code goes through call_host, which takes those three flags as they stand
// before the host code runs and sets them so again when it returns (or leaves
// by an exception): host code can neither clear a flag the library raised nor
// raise one for it, so what the library computes does not depend on what host
// code does to the flags. A flag the host code cleared is raised again in MXCSR
// (raise_flags), never through an operation or the x87 status word, which
// would trap or leave a trap pending where the modes in force unmask it. The
// control modes in force before the host code ran are put back after it where
// the host code changed them: the library's defaults inside an entry's guard
// (platform/float_modes.h) and around every history line (the line of a
// refused call included: platform/history.cpp), the host's own where the
// library runs host code on the host's behalf (a user routine the host has the
// library call). The other flags (inexact, underflow) are left to the host
// code. It costs a read of the floating-point control and status words before
// each call of host code and after it (in place, platform/float_modes.h), a
// write only where the host code changed them, and nothing elsewhere.
#pragma once

#include <cfenv>
#include <utility>

#include "platform/float_modes.h"

namespace kolm::platform {

// The flags an operation on finite numbers raises where it gives an infinite
// result or not a number.
inline constexpr int kNonFiniteFlags = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;

// Keeps kNonFiniteFlags and the control modes as they stand at its making until
// its end.
class HostCallFlags {
 public:
  HostCallFlags() : had_(float_state(kNonFiniteFlags)) {}
  ~HostCallFlags() {
    const FloatState state = float_state(kNonFiniteFlags);
    if (!(state.modes == had_.modes)) [[unlikely]]
      set_float_modes(had_.modes);  // (which leaves the flags as they stand)
    const int now = state.raised;
    if (now == had_.raised) [[likely]]
      return;
    std::feclearexcept(now & ~had_.raised);
    if ((had_.raised & ~now) != 0) raise_flags(had_.raised & ~now);
  }
  HostCallFlags(const HostCallFlags &) = delete;
  HostCallFlags &operator=(const HostCallFlags &) = delete;

 private:
  FloatState had_;
};

// Runs call (a call of host code) with the library's flags and modes kept
// across it; returns what it returns.
template <class Call>
decltype(auto) call_host(Call &&call) {
  const HostCallFlags flags;
  return std::forward<Call>(call)();
}

}  // namespace kolm::platform
