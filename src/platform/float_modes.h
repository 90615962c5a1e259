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
// ends; each call of host code (platform/host_call.h) puts them in place again
// after the host code returns. Only the control modes change: the exception
// flags raised are kept.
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

inline FloatModes float_modes() noexcept {
  FloatModes m;
  asm volatile("fnstcw %0" : "=m"(m.x87));
  m.sse = _mm_getcsr() & kSseControl;
  return m;
}

// Sets the control modes, the exception flags left as they stand.
inline void set_float_modes(const FloatModes &m) noexcept {
  asm volatile("fldcw %0" : : "m"(m.x87));
  _mm_setcsr((_mm_getcsr() & ~kSseControl) | m.sse);
}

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

// Puts the default modes back where host code changed them (now: the modes as they stand).
inline void restore_default_modes(const FloatModes &now) noexcept {
  if (!(now == kDefaultModes)) [[unlikely]]
    set_float_modes(kDefaultModes);
}

}  // namespace kolm::platform
