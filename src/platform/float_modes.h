// The floating-point environment a library call computes in, whatever the
// host's, and the exception flags it hands back.
//
// Every result of the library is defined in IEEE 754's default modes: rounding
// to nearest, subnormal numbers kept (no flush to zero, no denormals read as
// zero), every exception masked. A host may run in other modes (a rounding mode
// set for interval work, flush-to-zero from a fast-math start-up, an exception
// unmasked to trap an invalid operation), and its history output or user
// routine may change them in the middle of a call. So each exported entry
// computes behind a LibraryFloatModes, which puts the default modes in place
// where they are not (and only there) and, when the entry ends, hands back the
// host's modes and the exception flags exactly as the host had them: what the
// call raised (an invalid operation on a value without one, an overflow of a
// slope that is screened out) is the library's business, and a host that tests
// its flags after a call finds only its own. Each call of host code
// (platform/host_call.h) puts back after it the floating-point state that was
// in force before it ran.
//
// On x86-64 the library computes in SSE only: no operation of a call touches
// the x87 status word, and host code that does has it put back (host_call.h).
// So the entry's guard keeps MXCSR whole (its control bits and flags) and the
// x87 control word: it costs a read of the control words at the start and a
// write of MXCSR at the end.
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

#if KOLM_X86_FLOAT_MODES
// MXCSR: its control bits (the rest are the exception flags); the defaults:
// every exception masked, rounding to nearest, no flush to zero, no denormals
// read as zero. The x87 control word's default: every exception masked,
// extended precision, rounding to nearest.
inline constexpr std::uint32_t kSseControl = 0xffc0;
inline constexpr FloatModes kDefaultModes{0x037f, 0x1f80};
// The exception bits of the x87 control word (masks) and status word (flags); the flags have the
// same bits in MXCSR and as FE_* values. The status word's bits a host's state is made of: those
// flags, the stack fault and the error summary (the rest are the register stack's top and the
// condition codes of the last comparison).
inline constexpr std::uint16_t kX87Exceptions = 0x3f;
inline constexpr std::uint16_t kX87StatusFlags = 0xff;

inline FloatModes float_modes() noexcept {
  FloatModes m;
  asm volatile("fnstcw %0" : "=m"(m.x87));
  m.sse = _mm_getcsr() & kSseControl;
  return m;
}

// Sets the control modes, the exception flags left as they stand. Out of line: it runs only where
// a host's modes are not the defaults, and the entries that inline their guards stay as lean as
// where they are.
[[gnu::noinline, gnu::cold]] inline void set_float_modes(const FloatModes &m) noexcept {
  _mm_setcsr((_mm_getcsr() & ~kSseControl) | m.sse);
  asm volatile("fldcw %0" : : "m"(m.x87));
}

// The exception flags among `flags` (FE_* values) that are raised, as std::fetestexcept(flags)
// tells them: those of the x87 status word and of MXCSR or-ed (FE_* are their bits), read in
// place.
inline int raised_flags(int flags) noexcept {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=am"(status));
  return static_cast<int>((status | _mm_getcsr()) & static_cast<std::uint32_t>(flags));
}

// Clears the exception flags among `flags` for the rest of a library call, whose guard hands the
// host's flags back when it ends (LibraryFloatModes): in MXCSR, where the library's operations
// raise them. A flag among them standing in the x87 status word (a host's x87 operation raised
// it before the call) stays, since no operation of the call touches that word: answers whether
// one does.
inline bool clear_flags(int flags) noexcept {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=am"(status));
  const std::uint32_t csr = _mm_getcsr();
  if ((csr & static_cast<std::uint32_t>(flags)) != 0) _mm_setcsr(csr & ~static_cast<std::uint32_t>(flags));
  return (status & flags) != 0;
}

// The floating-point state as it stands, read in place: the x87 control and status words and
// MXCSR whole (its control bits and exception flags).
struct FloatState {
  std::uint16_t x87_control = 0;
  std::uint16_t x87_status = 0;
  std::uint32_t csr = 0;

  FloatModes modes() const noexcept { return {x87_control, csr & kSseControl}; }
  // The flags among `flags` (FE_* values) raised in either unit.
  int raised(int flags) const noexcept { return static_cast<int>((x87_status | csr) & static_cast<std::uint32_t>(flags)); }
};

inline FloatState float_state() noexcept {
  FloatState s;
  asm volatile("fnstcw %0" : "=m"(s.x87_control));
  asm volatile("fnstsw %0" : "=am"(s.x87_status));
  s.csr = _mm_getcsr();
  return s;
}

// Puts the state `had` back where the state `now` (read after it) differs: MXCSR whole, the x87
// control word, and the x87 exception flags (a rewrite of the x87 environment, only where they
// differ). Nothing is left pending that `had` did not leave pending.
inline void put_float_state_back(const FloatState &had, const FloatState &now) noexcept {
  if (((had.x87_status ^ now.x87_status) & kX87StatusFlags) != 0) [[unlikely]] {
    // The 28-byte x87 environment: word 0 the control word, word 2 the status word. The store
    // masks every x87 exception; the load puts the control word back with the flags.
    std::uint16_t env[14];
    asm volatile("fnstenv %0" : "=m"(env));
    env[0] = had.x87_control;
    env[2] = static_cast<std::uint16_t>((env[2] & ~kX87StatusFlags) | (had.x87_status & kX87StatusFlags));
    asm volatile("fldenv %0" : : "m"(env) : "memory");
  } else if (had.x87_control != now.x87_control) [[unlikely]] {
    asm volatile("fldcw %0" : : "m"(had.x87_control));
  }
  if (had.csr != now.csr) _mm_setcsr(had.csr);
}
#else
inline constexpr FloatModes kDefaultModes{FE_TONEAREST};

inline FloatModes float_modes() noexcept { return FloatModes{std::fegetround()}; }
inline void set_float_modes(const FloatModes &m) noexcept { std::fesetround(m.rounding); }
inline int raised_flags(int flags) noexcept { return std::fetestexcept(flags); }
inline bool clear_flags(int flags) noexcept {
  std::feclearexcept(flags);
  return false;
}

// The rounding mode and the exception flags.
struct FloatState {
  int rounding = 0;
  int raised_ = 0;
  std::fexcept_t flags{};

  FloatModes modes() const noexcept { return {rounding}; }
  int raised(int asked) const noexcept { return raised_ & asked; }
};

inline FloatState float_state() noexcept {
  FloatState s;
  s.rounding = std::fegetround();
  s.raised_ = std::fetestexcept(FE_ALL_EXCEPT);
  std::fegetexceptflag(&s.flags, FE_ALL_EXCEPT);
  return s;
}

inline void put_float_state_back(const FloatState &had, const FloatState &now) noexcept {
  if (had.rounding != now.rounding) std::fesetround(had.rounding);
  std::fesetexceptflag(&had.flags, FE_ALL_EXCEPT);
}
#endif

// The default modes from its making to its end, where the host's were others; then the host's
// modes and exception flags as they stood at its making, whatever the call raised or cleared.
class LibraryFloatModes {
 public:
#if KOLM_X86_FLOAT_MODES
  LibraryFloatModes() noexcept : csr_(_mm_getcsr()) {
    asm volatile("fnstcw %0" : "=m"(x87_));
    // (the control bits that differ from the defaults', of both words at once)
    others_ = (((csr_ ^ kDefaultModes.sse) & kSseControl) | (x87_ ^ kDefaultModes.x87)) != 0;
    if (others_) [[unlikely]]
      set_float_modes(kDefaultModes);
  }
  // MXCSR is written back whole without a read first: a read waits for the flags of every
  // operation still in flight, a write does not.
  ~LibraryFloatModes() {
    if (others_) [[unlikely]] {
      asm volatile("fldcw %0" : : "m"(x87_));
    }
    _mm_setcsr(csr_);
  }
#else
  LibraryFloatModes() noexcept : host_(float_state()) {
    if (!(host_.modes() == kDefaultModes)) set_float_modes(kDefaultModes);
  }
  ~LibraryFloatModes() { put_float_state_back(host_, float_state()); }
#endif
  LibraryFloatModes(const LibraryFloatModes &) = delete;
  LibraryFloatModes &operator=(const LibraryFloatModes &) = delete;

 private:
#if KOLM_X86_FLOAT_MODES
  std::uint32_t csr_;
  std::uint16_t x87_ = 0;
  bool others_ = false;  // the host's modes are not the defaults
#else
  FloatState host_;
#endif
};

}  // namespace kolm::platform
