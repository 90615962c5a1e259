// Calls of host code in the middle of a library call: the history output a host installs, its user
// routines, an outside packing component it registers.
//
// The derivative tray rating reads the floating-point flags of overflow, invalid operation and
// division by zero to know where a derivative may have come out infinite or not a number
// (trays/finite_results.h). Each call of host code goes through call_host, which takes those three
// flags as they stand before the host code runs and sets them so again when it returns (or leaves
// by an exception): host code can neither clear a flag the library raised nor raise one for it,
// so what the library computes does not depend on what host code does to the flags. The other
// flags (inexact, underflow) and the rounding mode are left to the host code. It costs a read of
// the floating-point status before each call of host code and a write after it, nothing elsewhere.
#pragma once

#include <cfenv>
#include <utility>

namespace kolm::platform {

// The flags an operation on finite numbers raises where it gives an infinite result or not a
// number.
inline constexpr int kNonFiniteFlags = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;

// Keeps kNonFiniteFlags as they stand at its making until its end.
class HostCallFlags {
 public:
  HostCallFlags() { std::fegetexceptflag(&saved_, kNonFiniteFlags); }
  ~HostCallFlags() { std::fesetexceptflag(&saved_, kNonFiniteFlags); }
  HostCallFlags(const HostCallFlags&) = delete;
  HostCallFlags& operator=(const HostCallFlags&) = delete;

 private:
  std::fexcept_t saved_{};
};

// Runs call (a call of host code) with the library's flags kept across it; returns what it returns.
template <class Call>
decltype(auto) call_host(Call&& call) {
  const HostCallFlags flags;
  return std::forward<Call>(call)();
}

}  // namespace kolm::platform
