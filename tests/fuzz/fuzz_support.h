// Fuzzing the exported C interface: turning the fuzzer's bytes into hostile arguments, and
// calling an exported function with them.
//
// A target lists the exported functions of its family, one line each:
//
//   KOLM_FUZZ_ENTRY(KOLM_CALARE, "")                         every pointer one element
//   KOLM_FUZZ_ENTRY(KOLM_NUMBEROFCAPS, ". . 4 4 4 4 4 4 4")  shapes of the pointer arguments
//
// The argument types come from the function's own declaration; the shape string (one token per
// argument, separated by blanks, missing tokens read ".") says how large each block handed over
// is. Every array or text is a heap block of exactly that many elements, so that
// AddressSanitizer reports any access beyond what the contract promises. Tokens:
//
//   .     by value: a fuzzed value of the argument's type; a pointer: one fuzzed element
//   N     (digits) a pointer to N fuzzed elements
//   ~     a null pointer
//   nK    a count in 0..K: by value, or as the one element of a pointer
//   *k    a pointer to as many fuzzed elements as the count cell of argument k (0-based) holds
//   #k    by value: the number of elements of argument k's block (a hidden text length)
//   sN    N fuzzed characters, no terminator promised (a fixed-length text field)
//   t     a text field of 0 to 700 fuzzed characters, no terminator (its length goes by #k)
//   z     a NUL-terminated fuzzed text of 0 to 700 characters
//   hX    a handle cell: the context's handle(token, Input&) gives its value (0 or a live one)
//   L#k   message lines: 80 x min(max(count of argument k, 0), 8) fuzzed characters
//   p     derivative twins: the direction count g_p_, 0 to 101 (101: the call is refused)
//   l     derivative twins: a leading dimension, g_p_ plus 0 to 2
//   g     derivative twins: g_p_ derivatives of a scalar
//   gN    derivative twins: leading dimension x N derivatives of an N-element array
//   S     one element per declared column stage of the section handed over before (the traffic
//         arrays of SetHydraulic)
//   ?name a pointer to as many elements as the context's size(name, CallState&) says, for
//         contracts the tokens above cannot state (it may set CallState::skip)
//
// In about one call of sixteen one pointer argument to plain data, picked by the input, is null
// whatever its token says: a function refuses a null pointer it needs and accepts one it does not.
//
// Pointers to plain records (CodeNameDesc_Type, KOLM_ENGCTL, ...) get records of fuzzed bytes,
// texts unterminated; the target's context may repair fields the contract fixes (a handle
// cell, a routine address) with a fix(Record&) member. Pointers to the library's objects
// (sections, stage objects, results lists) come from the context's object<T>(Input&, CallState&)
// member; where the contract allows null it may return null, and where it has no object to offer
// it sets CallState::skip and the call is not made.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "kolm/platform.h"

namespace kolm::fuzz {

// The history output of every target: lines are dropped (refused calls write one each).
inline void discard_line(std::int32_t, const char*, void*) {}

// The fuzzer's bytes, read front to back; once they run out every read returns 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

  bool empty() const { return p_ == end_; }

  std::uint8_t byte() { return p_ == end_ ? 0 : *p_++; }

  std::uint64_t raw(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | byte();
    return v;
  }

  // 0 .. n - 1 (0 when n is 0).
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(raw(2) % n); }

  // Integers a host may hand over: small counts and codes, the missing marker and the extremes
  // of the 32- and 64-bit ranges, or any bit pattern.
  std::int64_t integer() {
    static constexpr std::int64_t kTelling[] = {
        0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 99, 100, 101, 114, 504, 999, 1000, 1114,
        9998, 9999, 10000, 99999998, 99999999, 100000000, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1,
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::min() + 1, std::int64_t{1} << 32, -(std::int64_t{1} << 31) - 1};
    const std::uint8_t kind = byte();
    if (kind < 96) return static_cast<std::int64_t>(kind % 24);
    if (kind < 224) return kTelling[below(std::size(kTelling))];
    return static_cast<std::int64_t>(raw(8));
  }

  // Reals a host may hand over: NaN, infinities, zeros, the missing markers, the extremes of the
  // double range, values near typical bounds, or any bit pattern.
  double real() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    static const double kTelling[] = {
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0.0, -0.0,
        1.0, -1.0, 0.5, 2.0, 1e-10, 1e-300, std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        1e35, -1e35, std::nextafter(1e35, inf), std::nextafter(1e35, 0.0), 1e300, -1e300, 1e38, 1e10, 1e8,
        -1e8, 0.01, 0.1524, 3.048, 30.48, 100.0, 101325.0, 1000.0, 0.6096, 0.001, 99999999.0};
    const std::uint8_t kind = byte();
    if (kind < 64) return static_cast<double>(raw(2)) / 1000.0;  // 0 .. 65.5, typical sizes
    if (kind < 96) return -static_cast<double>(raw(2)) / 100.0;
    if (kind < 224) return kTelling[below(std::size(kTelling))];
    const std::uint64_t bits = raw(8);
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
  }

  // A fuzzed value of an arithmetic or enumeration type.
  template <class T>
  T value() {
    if constexpr (std::is_same_v<T, bool>) {
      return (byte() & 1) != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(real());
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                         std::is_same_v<T, unsigned char>) {
      const std::uint8_t b = byte();
      return static_cast<T>(b < 200 ? ' ' + b % 95 : b);  // mostly printable, some NUL and high bytes
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(static_cast<std::underlying_type_t<T>>(integer()));
    } else {
      return static_cast<T>(integer());
    }
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

// The argument shapes of one call, and what earlier arguments fixed for later ones.
struct CallState {
  std::vector<std::string_view> tokens;
  std::vector<std::size_t> sizes;        // elements of each argument's block
  std::vector<std::int64_t> counts;      // the first element of each integer cell
  std::int64_t directions = 0;           // g_p_
  std::int64_t leading = 0;              // ldg
  std::size_t stages = 1;                // column stages of the section handed over last
  std::size_t null_at = ~std::size_t{0};  // the argument passed as a null pointer, if any
  bool skip = false;                     // an object the call needs does not exist

  CallState(std::string_view shape, std::size_t arguments) : sizes(arguments), counts(arguments) {
    while (!shape.empty()) {
      const std::size_t start = shape.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      shape.remove_prefix(start);
      const std::size_t end = std::min(shape.find(' '), shape.size());
      tokens.push_back(shape.substr(0, end));
      shape.remove_prefix(end);
    }
    tokens.resize(std::max(tokens.size(), arguments), ".");
  }
};

inline bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
inline std::size_t number(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n = n * 10 + static_cast<std::size_t>(c - '0');
  return n;
}
inline std::int64_t clamp_count(std::int64_t n, std::int64_t hi) { return n < 0 ? 0 : (n > hi ? hi : n); }

// Elements of a pointer argument's block by its token; -1 for "no block" (null pointer).
inline std::ptrdiff_t block_elements(std::string_view t, CallState& st, Input& in) {
  if (t == "~") return -1;
  if (t == "." || t.front() == 'n') return 1;
  if (all_digits(t)) return static_cast<std::ptrdiff_t>(number(t));
  if (t.front() == '*') return static_cast<std::ptrdiff_t>(clamp_count(st.counts[number(t.substr(1))], 1 << 16));
  if (t.front() == 's') return static_cast<std::ptrdiff_t>(number(t.substr(1)));
  if (t == "z") return static_cast<std::ptrdiff_t>(in.below(701)) + 1;
  if (t == "t") return static_cast<std::ptrdiff_t>(in.below(701));
  if (t.substr(0, 2) == "L#") return 80 * clamp_count(st.counts[number(t.substr(2))], 8);
  if (t == "p" || t == "l") return 1;
  if (t == "g") return static_cast<std::ptrdiff_t>(clamp_count(st.directions, 100));
  if (t.front() == 'g') return static_cast<std::ptrdiff_t>(st.leading * static_cast<std::int64_t>(number(t.substr(1))));
  if (t == "S") return static_cast<std::ptrdiff_t>(st.stages);
  return 1;
}

template <class Ctx>
std::ptrdiff_t block_elements(Ctx& ctx, std::string_view t, CallState& st, Input& in) {
  if (t.front() == '?') {
    if constexpr (requires { ctx.size(t, st); }) return static_cast<std::ptrdiff_t>(ctx.size(t, st));
  }
  return block_elements(t, st, in);
}

// Element type of the block behind a pointer argument (bytes behind an untyped pointer).
template <class A>
struct BlockOf {
  using type = unsigned char;
};
template <class T>
struct BlockOf<T*> {
  using type = std::conditional_t<std::is_void_v<T> || std::is_function_v<T>, unsigned char, std::remove_cv_t<T>>;
};

// One argument of type A, built from its token; owns the block a pointer points to.
template <class A, class Ctx>
class Arg {
 public:
  Arg(Ctx& ctx, Input& in, CallState& st, std::size_t index) {
    const std::string_view t = st.tokens[index];
    if constexpr (std::is_pointer_v<A>) {
      using T = std::remove_cv_t<std::remove_pointer_t<A>>;
      if constexpr (std::is_function_v<T>) {
        // A routine the host hands over: never fuzzed bytes, always none (null).
        static_cast<void>(t);
        value_ = nullptr;
      } else if constexpr (std::is_void_v<T>) {
        const std::ptrdiff_t n = block_elements(ctx, t, st, in);
        if (n >= 0 && index != st.null_at) block_ = std::make_unique<unsigned char[]>(static_cast<std::size_t>(n) * 8);
        value_ = block_.get();
      } else if constexpr (std::is_class_v<T> && !(std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>)) {
        value_ = ctx.template object<T>(in, st);
      } else if (index == st.null_at) {
        value_ = nullptr;
      } else {
        const std::ptrdiff_t n = block_elements(ctx, t, st, in);
        if (n < 0) return;
        block_ = std::make_unique<T[]>(static_cast<std::size_t>(n));
        st.sizes[index] = static_cast<std::size_t>(n);
        for (std::ptrdiff_t i = 0; i < n; ++i) fill(ctx, in, st, t, block_[static_cast<std::size_t>(i)]);
        if constexpr (std::is_integral_v<T>) {
          if (n > 0) st.counts[index] = static_cast<std::int64_t>(block_[0]);
        }
        if constexpr (std::is_same_v<T, char>) {
          if (t == "z") block_[static_cast<std::size_t>(n - 1)] = '\0';
        }
        value_ = block_.get();
      }
    } else {
      if (t.front() == '#') {
        value_ = static_cast<A>(st.sizes[number(t.substr(1))]);
      } else if (t.front() == 'n') {
        value_ = static_cast<A>(in.below(number(t.substr(1)) + 1));
      } else {
        value_ = in.value<A>();
      }
      if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) st.counts[index] = static_cast<std::int64_t>(value_);
    }
  }
  A get() const { return value_; }

 private:
  template <class T>
  static void fill(Ctx& ctx, Input& in, CallState& st, std::string_view t, T& x) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      if (t.front() == 'h') {
        if constexpr (requires { ctx.handle(t, in); }) x = static_cast<T>(ctx.handle(t, in));
      } else if (t == "p") {
        st.directions = static_cast<std::int64_t>(in.below(102));
        x = static_cast<T>(st.directions);
        st.leading = st.directions + static_cast<std::int64_t>(in.below(3));
      } else if (t == "l") {
        x = static_cast<T>(st.leading);
      } else if (t.front() == 'n') {
        x = static_cast<T>(in.below(number(t.substr(1)) + 1));
      } else {
        x = in.value<T>();
      }
    } else {
      auto* bytes = reinterpret_cast<unsigned char*>(&x);
      for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = in.value<unsigned char>();
      if constexpr (requires { ctx.fix(x); }) ctx.fix(x);
    }
  }

  A value_{};
  std::unique_ptr<typename BlockOf<A>::type[]> block_;
};

template <class>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
  static constexpr std::size_t arity = sizeof...(A);
  template <auto F, class Ctx, std::size_t... I>
  static void call(Ctx& ctx, Input& in, std::string_view shape, std::index_sequence<I...>) {
    CallState st(shape, sizeof...(A));
    if (const std::uint8_t pick = in.byte(); pick < 16 && sizeof...(A) > 0) st.null_at = in.below(sizeof...(A));
    // Braced initialisation builds the arguments left to right, so later tokens see earlier ones.
    std::tuple<Arg<A, Ctx>...> args{Arg<A, Ctx>(ctx, in, st, I)...};
    if (st.skip) return;
    if constexpr (std::is_void_v<R>) {
      F(std::get<I>(args).get()...);
    } else {
      const R r = F(std::get<I>(args).get()...);
      if constexpr (requires { ctx.result(r); }) ctx.result(r);
    }
  }
};

// Calls F with arguments built from the input by the shape string.
template <auto F, class Ctx>
void invoke(Ctx& ctx, Input& in, std::string_view shape) {
  using S = Signature<std::decay_t<decltype(F)>>;
  S::template call<F>(ctx, in, shape, std::make_index_sequence<S::arity>{});
}

// One exported function of a target.
template <class Ctx>
struct Entry {
  const char* name;
  void (*call)(Ctx&, Input&);
};

// Runs one input: calls entries picked by the input, up to 64 calls.
template <class Ctx, std::size_t N>
void run(Ctx& ctx, Input& in, const Entry<Ctx> (&entries)[N]) {
  for (int calls = 0; calls < 64 && !in.empty(); ++calls) entries[in.below(N)].call(ctx, in);
}

}  // namespace kolm::fuzz

// One exported function of the target's entry table; the target names its context type Ctx.
#define KOLM_FUZZ_ENTRY(F, shape) \
  {#F, [](Ctx& c, ::kolm::fuzz::Input& in) { ::kolm::fuzz::invoke<&F>(c, in, shape); }}

// The libFuzzer entry point of a target; the random driver (fuzz_driver.cpp) calls it too.
#define KOLM_FUZZ_TARGET(name)                                                        \
  extern "C" const char* kolm_fuzz_target_name() { return name; }                     \
  static void kolm_fuzz_one(::kolm::fuzz::Input& in);                                 \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    KOLM_SetHistoryOutput(::kolm::fuzz::discard_line, nullptr);                       \
    ::kolm::fuzz::Input in(data, size);                                               \
    kolm_fuzz_one(in);                                                                \
    return 0;                                                                         \
  }                                                                                   \
  static void kolm_fuzz_one(::kolm::fuzz::Input& in)
