// A call made under the floating-point control modes of a hostile host, and what the call leaves
// for that host's next operation.
//
// The host rounds upward, flushes results to zero and reads denormals as zero (MXCSR 0xd940), runs
// the x87 unit at single precision rounding upward (control word 0x0872), and has unmasked the
// exceptions of invalid operation, division by zero and overflow in both units. It has flags
// standing: division by zero and underflow in MXCSR (a raised MXCSR flag never traps by itself: an
// SSE instruction traps only on the exceptions it raises), underflow and inexact in the x87 status
// word (masked there). A library call must hand those modes and exactly those flags back, and
// leave nothing pending that the host's next operation would take as a trap. An x87 exception flag
// whose mask the control word clears is pending: the next waiting x87 instruction (even an fld)
// traps.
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
  bool flags_back;  // the exception flags of MXCSR and of the x87 status word after the call are
                    // those the host had standing
};

// The flags the host has standing at the call: in MXCSR (elsewhere: in the one set of flags), and
// in the x87 status word.
inline constexpr int kHostileSseFlags = FE_DIVBYZERO | FE_UNDERFLOW;
inline constexpr int kHostileX87Flags = KOLM_X86_FLOAT_MODES ? FE_UNDERFLOW | FE_INEXACT : 0;

#if KOLM_X86_FLOAT_MODES
inline constexpr platform::FloatModes kHostileModes{0x0872, 0xd940};

// Runs call() under those modes and flags (set just before the call, nothing computed in
// between), reads the control and status words right after it without any floating-point
// operation, then puts the defaults back and clears the flags. call must not compute anything
// itself (it may raise flags standing for the host, which then come back beside the harness's).
template <class Call>
HostModesOutcome in_hostile_host_modes(Call&& call) {
  // Flags cleared first: an x87 flag standing when its exception is unmasked would be pending
  // before the call.
  std::uint32_t csr = platform::kDefaultModes.sse;
  asm volatile("fnclex" ::: "memory");
  asm volatile("ldmxcsr %0" : : "m"(csr) : "memory");
  std::uint16_t x87 = kHostileModes.x87;
  csr = kHostileModes.sse | static_cast<std::uint32_t>(kHostileSseFlags);
  asm volatile("fldcw %0" : : "m"(x87) : "memory");
  asm volatile("ldmxcsr %0" : : "m"(csr) : "memory");
  {
    std::uint16_t env[14];  // the 28-byte x87 environment; word 2 the status word
    asm volatile("fnstenv %0" : "=m"(env));
    env[2] = static_cast<std::uint16_t>(env[2] | kHostileX87Flags);
    asm volatile("fldenv %0" : : "m"(env) : "memory");
  }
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
          (status & kErrorSummary) != 0 || (status & ~x87 & kX87Exceptions) != 0,
          (csr & ~platform::kSseControl) == static_cast<std::uint32_t>(kHostileSseFlags) &&
              (status & kX87Exceptions) == kHostileX87Flags};
}

// What a call left of the host's floating-point state: MXCSR whole, the x87 control word and the
// x87 status word's exception flags with its error summary.
struct HostState {
  std::uint32_t csr = 0;
  std::uint16_t x87_control = 0, x87_status = 0;
  bool operator==(const HostState&) const = default;
};

// A host in the default modes with every flag cleared, and one that also flushes results to zero
// and reads denormal operands as zero (FTZ and DAZ, as a host started with fast-math sets them).
inline constexpr std::uint32_t kFlushToZero = 0x8000, kDenormalsAreZero = 0x40;
inline constexpr HostState kDefaultHost{platform::kDefaultModes.sse, platform::kDefaultModes.x87, 0};
inline constexpr HostState kFlushingHost{platform::kDefaultModes.sse | kFlushToZero | kDenormalsAreZero,
                                         platform::kDefaultModes.x87, 0};

// Runs call() in the host state `host` (its MXCSR whole, every x87 flag cleared: set just before
// the call, nothing computed in between) and hands back the state right after it, read without a
// floating-point operation; then puts the defaults back and clears the flags. As for
// in_hostile_host_modes, call must not compute anything itself.
template <class Call>
HostState in_host_state(const HostState& host, Call&& call) {
  std::uint32_t csr = host.csr;
  std::uint16_t x87 = host.x87_control;
  asm volatile("fnclex" ::: "memory");
  asm volatile("fldcw %0" : : "m"(x87) : "memory");
  asm volatile("ldmxcsr %0" : : "m"(csr) : "memory");
  std::forward<Call>(call)();
  HostState after;
  asm volatile("stmxcsr %0" : "=m"(after.csr) : : "memory");
  asm volatile("fnstcw %0" : "=m"(after.x87_control) : : "memory");
  asm volatile("fnstsw %0" : "=m"(after.x87_status) : : "memory");
  after.x87_status &= platform::kX87StatusFlags;
  asm volatile("fnclex" ::: "memory");
  platform::set_float_modes(platform::kDefaultModes);
  std::feclearexcept(FE_ALL_EXCEPT);
  return after;
}
#else
// Elsewhere the rounding mode and the flags: upward, division by zero and underflow standing;
// nothing is read as pending.
template <class Call>
HostModesOutcome in_hostile_host_modes(Call&& call) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(kHostileSseFlags);
  std::fesetround(FE_UPWARD);
  std::forward<Call>(call)();
  const bool back = std::fegetround() == FE_UPWARD;
  const bool flags_back = std::fetestexcept(FE_ALL_EXCEPT) == kHostileSseFlags;
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
  return {back, false, flags_back};
}

// Elsewhere the host state is the rounding mode and the flags: the default host rounds to nearest
// with every flag cleared, and no flushing host is made.
struct HostState {
  int rounding = FE_TONEAREST;
  int flags = 0;
  bool operator==(const HostState&) const = default;
};
inline constexpr HostState kDefaultHost{};

template <class Call>
HostState in_host_state(const HostState& host, Call&& call) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(host.rounding);
  std::forward<Call>(call)();
  const HostState after{std::fegetround(), std::fetestexcept(FE_ALL_EXCEPT)};
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
  return after;
}
#endif

}  // namespace kolm::testing
