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
// code does to the flags. The library computes in the default floating-point
// modes (platform/float_modes.h): where host code changes them (a rounding
// mode, flush to zero), they are put back after it. The other flags (inexact,
// underflow) are left to the host code. It costs a read of the floating-point
// status words before each call of host code and of the status and control
// words after it (in place, platform/float_modes.h), a write only where the host
// code changed them, and nothing elsewhere.
#pragma once

#include <cfenv>
#include <utility>

#include "platform/float_modes.h"

namespace kolm::platform {

// The flags an operation on finite numbers raises where it gives an infinite
// result or not a number.
inline constexpr int kNonFiniteFlags = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;

// Keeps kNonFiniteFlags as they stand at its making, and the default modes,
// until its end.
class HostCallFlags {
 public:
  HostCallFlags() : had_(raised_flags(kNonFiniteFlags)) {}
  ~HostCallFlags() {
    const FloatState state = float_state(kNonFiniteFlags);
    restore_default_modes(state.modes);  // (which leaves the flags as they stand)
    const int now = state.raised;
    if (now == had_) [[likely]]
      return;
    std::feclearexcept(now & ~had_);
    // Flags the host code cleared, raised again (every exception is masked in
    // the default modes).
    if ((had_ & ~now) != 0) std::feraiseexcept(had_ & ~now);
  }
  HostCallFlags(const HostCallFlags &) = delete;
  HostCallFlags &operator=(const HostCallFlags &) = delete;

 private:
  int had_;
};

// Runs call (a call of host code) with the library's flags and modes kept
// across it; returns what it returns.
template <class Call>
decltype(auto) call_host(Call &&call) {
  const HostCallFlags flags;
  return std::forward<Call>(call)();
}

}  // namespace kolm::platform
