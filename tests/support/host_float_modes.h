// A call made under the floating-point control modes of a hostile host, and what the call leaves
// for that host's next operation.
//
// The host rounds upward, flushes results to zero and reads denormals as zero (MXCSR 0xd940), runs
// the x87 unit at single precision rounding upward (control word 0x0872), and has unmasked the
// exceptions of invalid operation, division by zero and overflow in both units. A library call
// must hand those modes back, and leave nothing pending that the host's next operation would take
// as a trap. An x87 exception flag whose mask the control word clears is pending: the next waiting
// x87 instruction (even an fld) traps. A raised MXCSR flag is not: an SSE instruction traps only
// on the exceptions it raises itself, so the flags a call raised may stand in MXCSR whatever the
// host unmasked (std::fetestexcept tells them there).
#pragma once

#include <cfenv>
#include <cstdint>
#include <utility>

#include "platform/float_modes.h"

namespace kolm::testing {

// The control modes of a hostile host: upward rounding, flush-to-zero and denormals-are-zero in
// MXCSR, x87 control word 0x0872, and invalid, divide-by-zero and overflow unmasked in both.
struct HostModesOutcome {
  bool modes_back;  // the x87 control word and MXCSR control bits after the call are the host's
  bool pending;     // an x87 exception is pending: the status word's error summary bit, or a
                    // raised x87 flag whose exception the control word unmasks (a raised MXCSR
                    // flag is not pending: SSE flags do not trap by themselves)
};

#if KOLM_X86_FLOAT_MODES
inline constexpr platform::FloatModes kHostileModes{0x0872, 0xd940};

// Runs call() under those modes (set just before the call, nothing computed in between), reads
// the control and status words right after it without any floating-point operation, then puts
// the defaults back and clears the flags. call must not compute anything itself.
template <class Call>
HostModesOutcome in_hostile_host_modes(Call&& call) {
  // Flags cleared first: an x87 flag standing when its exception is unmasked would be pending
  // before the call.
  std::uint32_t csr = platform::kDefaultModes.sse;
  asm volatile("fnclex" ::: "memory");
  asm volatile("ldmxcsr %0" : : "m"(csr) : "memory");
  std::uint16_t x87 = kHostileModes.x87;
  csr = kHostileModes.sse;
  asm volatile("fldcw %0" : : "m"(x87) : "memory");
  asm volatile("ldmxcsr %0" : : "m"(csr) : "memory");
  std::forward<Call>(call)();
  std::uint16_t status = 0;
  asm volatile("fnstcw %0" : "=m"(x87) : : "memory");
  asm volatile("fnstsw %0" : "=m"(status) : : "memory");
  asm volatile("stmxcsr %0" : "=m"(csr) : : "memory");
  // Non-waiting: a pending exception is dropped here, never taken.
  asm volatile("fnclex" ::: "memory");
  platform::set_float_modes(platform::kDefaultModes);
  std::feclearexcept(FE_ALL_EXCEPT);
  constexpr std::uint16_t kErrorSummary = 0x80, kX87Exceptions = 0x3f;
  return {x87 == kHostileModes.x87 && (csr & platform::kSseControl) == kHostileModes.sse,
          (status & kErrorSummary) != 0 || (status & ~x87 & kX87Exceptions) != 0};
}
#else
// Elsewhere the rounding mode alone: upward, handed back or not; nothing is read as pending.
template <class Call>
HostModesOutcome in_hostile_host_modes(Call&& call) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_UPWARD);
  std::forward<Call>(call)();
  const bool back = std::fegetround() == FE_UPWARD;
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
  return {back, false};
}
#endif

}  // namespace kolm::testing
