// The floating-point environment a library call computes in, whatever the
// host's.
//
// Every result of the library is defined in IEEE 754's default modes: rounding
// to nearest, subnormal numbers kept (no flush to zero, no denormals read as
// zero), every exception masked. A host may run in other modes (a rounding mode
// set for interval work, flush-to-zero from a fast-math start-up, an exception
// unmasked to trap an invalid operation), and its history output or user
// routine may change them in the middle of a call. So each exported entry
// computes behind a LibraryFloatModes, which puts the default modes in place
// where they are not (and only there) and hands the host's back when the entry
// ends; each call of host code (platform/host_call.h) puts back after it the
// modes that were in force before it ran (the defaults inside an entry's guard
// and for every history line, the host's where an entry runs host code on the
// host's behalf). Only the control modes change: the exception flags
// raised are kept, and none is left pending for the host's next operation
// (set_float_modes).
//
// Where the modes are the defaults already, the guard costs a read of the
// control words.
#pragma once

#include <cfenv>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KOLM_X86_FLOAT_MODES 1
#else
#define KOLM_X86_FLOAT_MODES 0
#endif

namespace kolm::platform {

// The control modes as they stand: on x86-64 the x87 control word and the
// control bits of MXCSR (exception masks, rounding, flush to zero, denormals
// are zero); elsewhere the rounding mode.
struct FloatModes {
#if KOLM_X86_FLOAT_MODES
  std::uint16_t x87 = 0;
  std::uint32_t sse = 0;
#else
  int rounding = 0;
#endif
  bool operator==(const FloatModes &) const = default;
};

// The control modes and the exception flags raised (FE_* values) as they stand.
struct FloatState {
  FloatModes modes;
  int raised = 0;
};

#if KOLM_X86_FLOAT_MODES
// MXCSR: its control bits (the rest are the exception flags); the defaults:
// every exception masked, rounding to nearest, no flush to zero, no denormals
// read as zero. The x87 control word's default: every exception masked,
// extended precision, rounding to nearest.
inline constexpr std::uint32_t kSseControl = 0xffc0;
inline constexpr FloatModes kDefaultModes{0x037f, 0x1f80};
// The exception bits of the x87 control word (masks) and status word (flags); the flags have the
// same bits in MXCSR and as FE_* values.
inline constexpr std::uint16_t kX87Exceptions = 0x3f;

inline FloatModes float_modes() noexcept {
  FloatModes m;
  asm volatile("fnstcw %0" : "=m"(m.x87));
  m.sse = _mm_getcsr() & kSseControl;
  return m;
}

// Sets the control modes, the exception flags left as they stand, and none pending. An x87 flag
// raised while its exception is unmasked is pending: the next x87 instruction traps, whatever it
// does itself. So where the new x87 control word unmasks an exception, the x87 flags move into
// MXCSR and the x87 status word is cleared: std::fetestexcept tells the same flags (those of both
// units or-ed), and a raised MXCSR flag never traps by itself (an SSE instruction traps only on
// an exception it raises). Out of line: it runs only where a host's modes are not the defaults,
// and the entries that inline their guards stay as lean as where they are.
[[gnu::noinline, gnu::cold]] inline void set_float_modes(const FloatModes &m) noexcept {
  std::uint32_t csr = (_mm_getcsr() & ~kSseControl) | m.sse;
  if ((~m.x87 & kX87Exceptions) != 0) [[unlikely]] {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=am"(status));
    csr |= status & kX87Exceptions;
    asm volatile("fnclex");
  }
  _mm_setcsr(csr);
  asm volatile("fldcw %0" : : "m"(m.x87));
}

// Raises the exception flags among `flags` (FE_* values) without an operation, in MXCSR: never a
// trap, whatever exception the modes in force unmask.
inline void raise_flags(int flags) noexcept { _mm_setcsr(_mm_getcsr() | static_cast<std::uint32_t>(flags)); }

// The exception flags among `flags` (FE_* values) that are raised, as std::fetestexcept(flags)
// tells them: those of the x87 status word and of MXCSR or-ed (FE_* are their bits), read in
// place.
inline int raised_flags(int flags) noexcept {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=am"(status));
  return static_cast<int>((status | _mm_getcsr()) & static_cast<std::uint32_t>(flags));
}

// The control modes and the exception flags among `flags` that are raised, from one read of each
// control and status word.
inline FloatState float_state(int flags) noexcept {
  FloatState s;
  std::uint16_t status;
  asm volatile("fnstcw %0" : "=m"(s.modes.x87));
  asm volatile("fnstsw %0" : "=am"(status));
  const std::uint32_t csr = _mm_getcsr();
  s.modes.sse = csr & kSseControl;
  s.raised = static_cast<int>((status | csr) & static_cast<std::uint32_t>(flags));
  return s;
}
#else
inline constexpr FloatModes kDefaultModes{FE_TONEAREST};

inline FloatModes float_modes() noexcept { return FloatModes{std::fegetround()}; }
inline void set_float_modes(const FloatModes &m) noexcept { std::fesetround(m.rounding); }
inline void raise_flags(int flags) noexcept { std::feraiseexcept(flags); }
inline int raised_flags(int flags) noexcept { return std::fetestexcept(flags); }
inline FloatState float_state(int flags) noexcept { return {float_modes(), std::fetestexcept(flags)}; }
#endif

// The default modes from its making to its end, where the host's were others;
// then the host's.
class LibraryFloatModes {
 public:
  LibraryFloatModes() noexcept : host_(float_modes()) {
    if (!(host_ == kDefaultModes)) [[unlikely]]
      set_float_modes(kDefaultModes);
  }
  ~LibraryFloatModes() {
    if (!(host_ == kDefaultModes)) [[unlikely]]
      set_float_modes(host_);
  }
  LibraryFloatModes(const LibraryFloatModes &) = delete;
  LibraryFloatModes &operator=(const LibraryFloatModes &) = delete;

 private:
  FloatModes host_;
};

}  // namespace kolm::platform
