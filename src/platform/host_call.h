// Calls of host code in the middle of a library call: the history output a host
// installs, its user routines, an outside packing component it registers.
//
// The derivative tray rating reads the floating-point flags of overflow,
// invalid operation and division by zero to know where a derivative may have
// come out infinite or not a number (trays/finite_results.h), and a library
// call hands its caller's flags back as they were (platform/float_modes.h). So
// each call of host code goes through call_host, which takes the
// floating-point state as it stands before the host code runs (the control
// modes and every exception flag, of MXCSR and of the x87 unit) and puts it
// back when the host code returns (or leaves by an exception): host code can
// neither clear a flag the library raised nor raise one for it, so what the
// library computes does not depend on what host code does to the flags, and
// the x87 status word, which no operation of the library touches, stands at
// the end of a call as the caller left it. The modes in force before the host
// code ran are the library's defaults inside an entry's guard and around
// every history line (the line of a refused call included:
// platform/history.cpp), the host's own where the library runs host code on
// the host's behalf (a user routine the host has the library call). It costs a
// read of the floating-point control and status words before each call of host
// code and after it (in place, platform/float_modes.h), a write only where the
// host code changed them, and nothing elsewhere.
#pragma once

#include <cfenv>
#include <utility>

#include "platform/float_modes.h"

namespace kolm::platform {

// The flags an operation on finite numbers raises where it gives an infinite
// result or not a number.
inline constexpr int kNonFiniteFlags = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;

// Keeps the floating-point state as it stands at its making until its end.
class HostCallFlags {
 public:
  HostCallFlags() noexcept : had_(float_state()) {}
  ~HostCallFlags() { put_float_state_back(had_, float_state()); }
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
