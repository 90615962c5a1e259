// Elementary operations of the engine's real types (double and Dual).
//
// Engine routines call these, never std::max/std::min/fmax/fmin on reals, so that one template
// gives both the base routine and its derivative twin. Each Dual form returns the value the
// double form returns and carries the derivative by the rules of the derivative convention:
// zero partials where a function has no derivative (sqrt at and below 0, x^c at 0, asin/acos
// outside |u| < 1), +1 for |x| at 0, half each on a kmax/kmin tie.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "numeric/dual.h"

namespace kolm::numeric {

// Missing markers.
inline constexpr std::int64_t IMISS = 99999999;
inline constexpr double RMISS = 1e35;

// A number a result may hold: finite and at most 1e30 in magnitude. Beyond that only an overflow
// or arithmetic on the missing marker gets there (the marker itself is 1e35).
inline bool plain_number(double v) { return v >= -1e30 && v <= 1e30; }
// A finite number beyond 1e30 in magnitude that is not missing: below -1e30, or above 1e30 and
// below the marker. Not a number and the infinities are not.
constexpr bool beyond_plain(double v) {
  return (v < -1e30 && v > -std::numeric_limits<double>::infinity()) || (v > 1e30 && v < RMISS);
}

// A real input as the library takes it from a host: 1e35 or more (+inf included) is missing and
// becomes the marker itself, so that every such value gives what 1e35 gives and nothing is formed
// from the size of a missing value; -0 is +0 (x + 0.0 in the rounding to nearest the library
// computes in), so that no result tells the two zeros apart (a quotient by -0 is -inf where +0
// gives +inf). Any other value, -inf and not a number included, stays as it is for the routine's
// own checks. Every kind of exported entry takes its real inputs in through this rule.
inline double host_real(double x) { return x >= RMISS ? RMISS : x + 0.0; }

// x as a comparison reads it: a value with none (a missing input taken in as not a number, or a
// quantity formed from one) takes part in a comparison as the missing marker 1e35, so that the
// branch, table row, class or default chosen by comparing it is the one the marker chooses; what
// the chosen branch then forms from it is still not a number.
template <class R>
double compared(const R& x) {
  const double v = value(x);
  return std::isnan(v) ? RMISS : v;
}

// The code a comparison of x gives (a range code, a warning's code, a failure status): `code`
// where x has a value, 0 where it has none. A value without one lies on no side of a limit: the
// result the code qualifies is formed from it and missing, and the line of the input it lacks
// explains that result.
template <class R>
std::int64_t code_of(const R& x, std::int64_t code) {
  return std::isnan(value(x)) ? 0 : code;
}

// x where it is a plain number, else the missing marker without derivative: a result a routine
// could not give a value for (not a number, infinite, made from the marker) is missing.
template <class R>
R plain_or_missing(const R& x) {
  return plain_number(value(x)) ? x : R(RMISS);
}

// x = plain_or_missing(x), in place: a plain number stays as it is (a Dual's derivatives are not
// copied).
template <class R>
void keep_plain_or_missing(R& x) {
  if (!plain_number(value(x))) x = R(RMISS);
}

// Whether the sign bit of bits(x[w]) is set for any of the n words at x: one pass of integer
// operations that the compiler vectorises, four words a step into two pairs of lanes.
template <class Bits>
bool any_sign_bit(const double* x, std::size_t n, Bits bits) {
  std::uint64_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
  const std::size_t blocks = n / 4;
  for (std::size_t b = 0; b < blocks; ++b) {
    const double* q = x + 4 * b;
    c0 |= bits(std::bit_cast<std::uint64_t>(q[0]));
    c1 |= bits(std::bit_cast<std::uint64_t>(q[1]));
    c2 |= bits(std::bit_cast<std::uint64_t>(q[2]));
    c3 |= bits(std::bit_cast<std::uint64_t>(q[3]));
  }
  for (std::size_t w = 4 * blocks; w < n; ++w) c0 |= bits(std::bit_cast<std::uint64_t>(x[w]));
  return ((c0 | c1 | c2 | c3) >> 63) != 0;
}

// The word w in each lane of B: the bits of one word (std::uint64_t), or a vector of lanes.
template <class B>
KOLM_INLINE constexpr B splat(std::uint64_t w) {
  if constexpr (std::is_same_v<B, std::uint64_t>) {
    return w;
  } else {
    return B{w, w};
  }
}

// The mark of a word with bits b: its sign bit is set only where the word is not finite (infinite
// or not a number: every exponent bit set), as adding one at the lowest exponent bit of the
// masked exponent carries into the sign bit only then. Marks or-ed over many words tell in their
// sign bit whether one of them is not finite; the integer operations leave the floating-point
// flags alone. B: the bits of one word, or of a pair of lanes (WordMarks).
template <class B>
KOLM_INLINE constexpr B not_finite_mark(B b) {
  constexpr B kExponent = splat<B>(0x7ff0000000000000), kLowestExponentBit = splat<B>(std::uint64_t{1} << 52);
  return (b & kExponent) + kLowestExponentBit;
}

// The mark of a word with bits b whose sign bit is set only where the word lies beyond the missing
// marker in magnitude (an infinity included) or is not a number: the bits of |x| order as |x| does
// (those of a NaN above an infinity's), and adding to them what lies between the marker's and the
// largest magnitude carries into the sign bit only when they are larger. A word at the marker
// itself passes.
template <class B>
KOLM_INLINE constexpr B beyond_marker_mark(B b) {
  constexpr std::uint64_t kLargest = 0x7fffffffffffffff, kMarker = std::bit_cast<std::uint64_t>(RMISS);
  constexpr B kMagnitude = splat<B>(kLargest), kAboveMarker = splat<B>(kLargest - kMarker);
  return (b & kMagnitude) + kAboveMarker;
}

// The mark of a word with bits b whose sign bit is set where beyond_marker_mark sets it or the
// word's own sign bit is set (every negative number, -0 and -inf among them): in as many
// operations as beyond_marker_mark, a screen that takes -0 as +0 finds whether some word may need
// it or lies beyond the marker; only then does it look at each word (any_beyond_marker_or_minus_zero,
// host_real). (The bits of a word without the sign bit lie above the marker's only where the word
// does; adding what lies between the marker's and the largest magnitude carries into the sign bit
// only then.)
template <class B>
KOLM_INLINE constexpr B signed_or_beyond_marker_mark(B b) {
  constexpr std::uint64_t kLargest = 0x7fffffffffffffff, kMarker = std::bit_cast<std::uint64_t>(RMISS);
  return (b + splat<B>(kLargest - kMarker)) | b;
}

// The mark of a word with bits b: its sign bit is set where the word is at or beyond the missing
// marker, not a number, or has the sign bit (a number below 0, -0 included): the bits of a word
// without the sign bit reach the marker's only where the word does.
template <class B>
KOLM_INLINE constexpr B at_or_beyond_marker_or_signed_mark(B b) {
  constexpr std::uint64_t kFromMarker = (std::uint64_t{1} << 63) - std::bit_cast<std::uint64_t>(RMISS);
  return (b + splat<B>(kFromMarker)) | b;
}

// The mark of a word with bits b whose sign bit is set where the word is no number a result may
// hold and not the missing marker itself: beyond 1e30 in magnitude (an infinity, and a number
// formed from the size of an absurd input: a drop of 1e302 Pa at an efficiency of 1e-300), -1e35 or
// not a number. The bits of |x| pass those of 1e30 only where |x| does, and adding what lies
// between those and the largest magnitude carries into the sign bit only then; the bits of the
// marker alone are those of 1e35 (y = 0, whose y - 1 has every bit set), and its mark is cleared.
inline constexpr std::uint64_t kLargestMagnitudeBits = 0x7fffffffffffffff;
inline constexpr std::uint64_t kPlainLimitBits = std::bit_cast<std::uint64_t>(1e30);
template <class B>
KOLM_INLINE constexpr B unplain_mark(B b) {
  constexpr std::uint64_t kLargest = kLargestMagnitudeBits, kPlain = kPlainLimitBits;
  const B y = b ^ splat<B>(std::bit_cast<std::uint64_t>(RMISS));
  return ((b & splat<B>(kLargest)) + splat<B>(kLargest - kPlain)) & (y | ~(y - splat<B>(1)));
}

// The mark of a word with bits b whose sign bit is set where the word is a number above 1e30 and
// below the missing marker: the bits of such a number lie between those of 1e30 and the marker's,
// and taking them from the one and the other from them borrows into the sign bit of both only
// then. (A word with the sign bit may be marked or not: the input screens mark it by its sign.)
template <class B>
KOLM_INLINE constexpr B above_plain_below_marker_mark(B b) {
  return (splat<B>(kPlainLimitBits) - b) & (b - splat<B>(std::bit_cast<std::uint64_t>(RMISS)));
}

// Word marks (not_finite_mark, beyond_marker_mark, signed_or_beyond_marker_mark,
// above_plain_below_marker_mark, at_or_beyond_marker_or_signed_mark) as WordMarks reads them.
// A rule whose mark reads only the upper half of a word (sign and exponent) marks four words a
// step in the four 32-bit lanes of one register (WordMarks): mark_upper.
struct NotFiniteWords {
  template <class B>
  KOLM_INLINE static constexpr B mark(B b) {
    return not_finite_mark(b);
  }
  static constexpr bool by_upper_halves = true;
  template <class Q>
  KOLM_INLINE static constexpr Q mark_upper(Q u) {
    return (u & 0x7ff00000U) + 0x00100000U;
  }
};
struct BeyondMarkerWords {
  template <class B>
  KOLM_INLINE static constexpr B mark(B b) {
    return beyond_marker_mark(b);
  }
  static constexpr bool by_upper_halves = false;
};
struct SignedOrBeyondMarkerWords {
  template <class B>
  KOLM_INLINE static constexpr B mark(B b) {
    return signed_or_beyond_marker_mark(b);
  }
  static constexpr bool by_upper_halves = false;
};

struct AbovePlainBelowMarkerWords {
  template <class B>
  KOLM_INLINE static constexpr B mark(B b) {
    return above_plain_below_marker_mark(b);
  }
  static constexpr bool by_upper_halves = false;
};

struct AtOrBeyondMarkerOrSignedWords {
  template <class B>
  KOLM_INLINE static constexpr B mark(B b) {
    return at_or_beyond_marker_or_signed_mark(b);
  }
  static constexpr bool by_upper_halves = false;
};

// Whether the compiler gathers the lanes of two registers into one (WordMarks' four-word step),
// on a machine that keeps the upper half of a word in the second of its 32-bit lanes.
#if defined(__GNUC__) && defined(__has_builtin) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#if __has_builtin(__builtin_shufflevector)
#define KOLM_WORD_MARKS_BY_FOUR 1
#endif
#endif
#ifndef KOLM_WORD_MARKS_BY_FOUR
#define KOLM_WORD_MARKS_BY_FOUR 0
#endif

// Marks or-ed into one word and one pair of lanes that stays in a register from one run of words
// to the next (WordMarks, UnplainMarks).
class PairAndWordMarks {
 public:
  // The marks or-ed: the sign bit set where a word is marked.
  KOLM_INLINE std::uint64_t marks() const {
#if defined(__GNUC__)
    return word_ | pair_[0] | pair_[1];
#else
    return word_;
#endif
  }
  // Whether any word added is marked.
  KOLM_INLINE bool any() const { return (marks() >> 63) != 0; }

 protected:
#if defined(__GNUC__)
  using Pair = std::uint64_t __attribute__((vector_size(16)));
  Pair pair_ = {0, 0};
#endif
  std::uint64_t word_ = 0;
};

// The marks (Rule::mark) of many runs of words or-ed into one (the entries' screens, over every
// input they read or result they wrote): two words a step into one pair of lanes that stays in a
// register from one run to the next, so that a short run (a section of five stages) costs little
// more than its words. A long run of a rule that reads the upper halves alone goes four words a
// step: their upper halves gathered into the four lanes of one register and marked there (the
// carry into the top bit of a lane).
template <class Rule>
class WordMarks : public PairAndWordMarks {
 public:
  // One word.
  KOLM_INLINE void add(double x) { word_ |= Rule::mark(std::bit_cast<std::uint64_t>(x)); }
  KOLM_INLINE void add(const double* x, std::size_t n) {
    std::size_t w = 0;
#if KOLM_WORD_MARKS_BY_FOUR
    if constexpr (Rule::by_upper_halves) {
      if (n >= 4) {
        // Eight words a step, then four; the run ends with its last four words, some of them
        // marked twice (which changes no mark), rather than with steps of two words and one.
        const double* const last = x + (n - 4);
        const double* q = x;
        for (; q + 4 < last; q += 8) quad_ |= mark_four(q) | mark_four(q + 4);
        if (q < last) quad_ |= mark_four(q);
        quad_ |= mark_four(last);
        return;
      }
    }
#endif
#if defined(__GNUC__)
    for (; w + 2 <= n; w += 2) {
      Pair b;
      __builtin_memcpy(&b, x + w, sizeof b);
      pair_ |= Rule::mark(b);
    }
#endif
    for (; w < n; ++w) word_ |= Rule::mark(std::bit_cast<std::uint64_t>(x[w]));
  }
  // The two words at x.
  KOLM_INLINE void add_pair(const double* x) {
#if defined(__GNUC__)
    Pair b;
    __builtin_memcpy(&b, x, sizeof b);
    pair_ |= Rule::mark(b);
#else
    word_ |= Rule::mark(std::bit_cast<std::uint64_t>(x[0])) | Rule::mark(std::bit_cast<std::uint64_t>(x[1]));
#endif
  }
  // The n words at x and the n at y in one pass (a result's values and its one row of derivatives).
  KOLM_INLINE void add(const double* x, const double* y, std::size_t n) {
    std::size_t w = 0;
#if defined(__GNUC__)
    for (; w + 2 <= n; w += 2) {
      Pair a, b;
      __builtin_memcpy(&a, x + w, sizeof a);
      __builtin_memcpy(&b, y + w, sizeof b);
      pair_ |= Rule::mark(a) | Rule::mark(b);
    }
#endif
    for (; w < n; ++w) word_ |= Rule::mark(std::bit_cast<std::uint64_t>(x[w])) | Rule::mark(std::bit_cast<std::uint64_t>(y[w]));
  }
  // Words from .. from + n - 1 of each of the runs (the per-stage arrays of a section), two words
  // of each run a step: many short runs cost little more than their words.
  template <std::size_t K>
  KOLM_INLINE void add(const std::array<const double*, K>& runs, std::size_t from, std::size_t n) {
    std::size_t w = from;
    const std::size_t end = from + n;
#if defined(__GNUC__)
    for (; w + 2 <= end; w += 2) {
      for (const double* x : runs) {
        Pair b;
        __builtin_memcpy(&b, x + w, sizeof b);
        pair_ |= Rule::mark(b);
      }
    }
#endif
    for (; w < end; ++w)
      for (const double* x : runs) word_ |= Rule::mark(std::bit_cast<std::uint64_t>(x[w]));
  }
  // The marks or-ed: the sign bit set where a word is marked.
  KOLM_INLINE std::uint64_t marks() const {
#if KOLM_WORD_MARKS_BY_FOUR
    // (the top bit of a lane moved to the sign bit)
    const auto quad = static_cast<std::uint64_t>(quad_[0] | quad_[1] | quad_[2] | quad_[3]) << 32;
    return PairAndWordMarks::marks() | quad;
#else
    return PairAndWordMarks::marks();
#endif
  }
  // Whether any word added is marked.
  KOLM_INLINE bool any() const { return (marks() >> 63) != 0; }

 private:
#if KOLM_WORD_MARKS_BY_FOUR
  using Quad = std::uint32_t __attribute__((vector_size(16)));  // a word's upper half in lanes 1 and 3
  Quad quad_ = {0, 0, 0, 0};
  // The marks of the upper halves of the four words at x, in the four lanes.
  KOLM_INLINE static Quad mark_four(const double* x) {
    Quad a, b;
    __builtin_memcpy(&a, x, sizeof a);
    __builtin_memcpy(&b, x + 2, sizeof b);
    return Rule::mark_upper(__builtin_shufflevector(a, b, 1, 3, 5, 7));
  }
#endif
};

// Whether words are not finite (the result screens), or lie beyond the missing marker in magnitude
// or are not numbers (the input screens), or that or have their sign bit set (the input screens
// that take -0 as +0).
using NotFiniteMarks = WordMarks<NotFiniteWords>;

using BeyondMarkerMarks = WordMarks<BeyondMarkerWords>;
using SignedOrBeyondMarkerMarks = WordMarks<SignedOrBeyondMarkerWords>;

// The marks (unplain_mark) of runs of values or-ed into one (the result screens): two words a step,
// where the pair's comparison with the marker is made on the words as numbers, one comparison
// that no quiet NaN raises a flag for (equal or not); a run of an odd number of words ends with a
// step that overlaps the one before (a word marked twice changes no mark).
class UnplainMarks : public PairAndWordMarks {
 public:
  KOLM_INLINE void add(const double* x, std::size_t n) {
#if defined(__GNUC__)
    if (n >= 2) {
      // (a long run, a tray's output record, eight words a step: the loop's own steps are spread
      // over four pairs)
      std::size_t w = 0;
      for (; w + 8 <= n; w += 8)
        pair_ |= (mark_pair(x + w) | mark_pair(x + w + 2)) | (mark_pair(x + w + 4) | mark_pair(x + w + 6));
      for (; w + 2 < n; w += 2) pair_ |= mark_pair(x + w);
      pair_ |= mark_pair(x + (n - 2));
      return;
    }
#endif
    for (std::size_t w = 0; w < n; ++w) word_ |= unplain_mark(std::bit_cast<std::uint64_t>(x[w]));
  }
  // The two words at x.
  KOLM_INLINE void add_pair(const double* x) {
#if defined(__GNUC__)
    pair_ |= mark_pair(x);
#else
    add(x, 2);
#endif
  }

 private:
#if defined(__GNUC__)
  using Numbers = double __attribute__((vector_size(16)));
  KOLM_INLINE static Pair mark_pair(const double* q) {
    constexpr std::uint64_t kLargest = kLargestMagnitudeBits, kPlain = kPlainLimitBits;
    Numbers v;
    __builtin_memcpy(&v, q, sizeof v);
    const Pair beyond = (std::bit_cast<Pair>(v) & kLargest) + (kLargest - kPlain);
    return beyond & std::bit_cast<Pair>(v != Numbers{RMISS, RMISS});
  }
#endif
};

// Whether any of the n words at x is not finite.
inline bool any_not_finite(const double* x, std::size_t n) {
  return any_sign_bit(x, n, [](std::uint64_t b) { return not_finite_mark(b); });
}

// Whether any of the n words at x lies beyond the missing marker in magnitude (an infinity
// included) or is not a number (beyond_marker_mark). Words at the marker itself pass.
inline bool any_beyond_marker(const double* x, std::size_t n) {
  return any_sign_bit(x, n, [](std::uint64_t b) { return beyond_marker_mark(b); });
}

// Whether any of the n words at x lies beyond the missing marker in magnitude or is not a number
// (any_beyond_marker), or is -0: of the bits of a double, those of -0 alone have the sign bit for
// their lowest set bit (b & -b).
inline bool any_beyond_marker_or_minus_zero(const double* x, std::size_t n) {
  return any_sign_bit(x, n, [](std::uint64_t b) { return beyond_marker_mark(b) | (b & (0 - b)); });
}

// Whether x is -0.
inline bool minus_zero(double x) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(-0.0); }

// Whether any of the n words at x is at or beyond the missing marker in magnitude, or not a
// number: as any_beyond_marker, with the marker itself counted.
inline bool any_at_or_beyond_marker(const double* x, std::size_t n) {
  constexpr std::uint64_t kMagnitude = 0x7fffffffffffffff, kBelowMarker = std::bit_cast<std::uint64_t>(RMISS) - 1;
  return any_sign_bit(x, n, [](std::uint64_t b) { return kBelowMarker - (b & kMagnitude); });
}


// Whether any of the n words at x is at or beyond the missing marker, not a number, or has the sign
// bit (at_or_beyond_marker_or_signed_mark), in as many operations a word as
// any_at_or_beyond_marker. Taken into its caller: the runs it looks at are short (a section's
// stages), and a call would cost more than their words.
KOLM_INLINE bool any_at_or_beyond_marker_or_signed(const double* x, std::size_t n) {
  std::uint64_t marks = 0;
  for (std::size_t w = 0; w < n; ++w) marks |= at_or_beyond_marker_or_signed_mark(std::bit_cast<std::uint64_t>(x[w]));
  return (marks >> 63) != 0;
}

// Whether x and the derivatives it carries are all finite.
template <class R>
bool finite_result(const R& x) {
  if (!std::isfinite(value(x))) return false;
  if constexpr (is_dual<R>) {
    return !any_not_finite(x.d, static_cast<std::size_t>(directions_of<R::capacity>()));
  } else {
    return true;
  }
}

// x where it and its derivatives are finite, else the missing marker without derivative.
template <class R>
R finite_or_missing(const R& x) {
  return finite_result(x) ? x : R(RMISS);
}

// ---- double forms -------------------------------------------------------------------------
inline double sqrt(double x) { return std::sqrt(x); }
inline double pow(double x, double c) { return std::pow(x, c); }
inline double exp(double x) { return std::exp(x); }
// e^x - 1 without the cancellation of 1 near x = 0 (1 - e^-x of a vanishing x is x, not 0).
inline double expm1(double x) { return std::expm1(x); }
inline double log(double x) { return std::log(x); }
inline double log10(double x) { return std::log10(x); }
inline double sin(double x) { return std::sin(x); }
inline double cos(double x) { return std::cos(x); }
inline double tan(double x) { return std::tan(x); }
inline double tanh(double x) { return std::tanh(x); }
inline double atan(double x) { return std::atan(x); }
inline double asin(double x) { return std::asin(x); }
inline double acos(double x) { return std::acos(x); }
inline double abs(double x) { return std::fabs(x); }
inline double cbrt(double x) { return std::cbrt(x); }
inline double square(double x) { return x * x; }
// a / b (the Dual form takes no derivative of b where the quotient is 0).
inline double ratio(double a, double b) { return a / b; }
// |a| with the sign of b (negative only when b < 0).
inline double sign(double a, double b) { return b < 0.0 ? -std::fabs(a) : std::fabs(a); }
// a > b ? a : b; the second operand on a tie or NaN.
inline double kmax(double a, double b) { return a > b ? a : b; }
inline double kmin(double a, double b) { return a < b ? a : b; }

// ---- Dual forms ---------------------------------------------------------------------------
// Each takes a Dual or an expression and returns an expression: the value as the double form
// computes it, the partial of the function as the local partial of its node. Partials that need
// a library call or a division are formed only while derivatives are carried.
#define KOLM_DUAL_FUNCTION \
  template <class A>       \
    requires DualOperand<A>\
  KOLM_INLINE auto

KOLM_DUAL_FUNCTION sqrt(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  const double r = std::sqrt(e.v);
  return detail::scaled(r, detail::carrying(e) && e.v > 0.0 ? 0.5 / r : 0.0, e);
}
namespace detail {
// x^(c-1) from r = x^c without a second power where r allows it (x != 0).
inline double pow_less_one(double x, double c, double r) {
  return (r != 0.0 && std::isfinite(r)) ? r / x : std::pow(x, c - 1.0);
}
}  // namespace detail

// x^c: partial c*x^(c-1), zero at x = 0 whatever c.
template <class A, class C>
  requires DualOperand<A> && ScalarOperand<C>
KOLM_INLINE auto pow(A&& x, C exponent) {
  const auto e = detail::leaf(std::forward<A>(x));
  const double c = static_cast<double>(exponent);
  const double r = std::pow(e.v, c);
  return detail::scaled(r, detail::carrying(e) && e.v != 0.0 ? c * detail::pow_less_one(e.v, c, r) : 0.0, e);
}
// x^y with an active exponent: d/dx y*x^(y-1) (0 at x = 0), d/dy ln(x)*x^y for x > 0, else 0.
template <class A, class B>
  requires DualOperand<A> && DualOperand<B>
KOLM_INLINE auto pow(A&& x, B&& y) {
  const auto ex = detail::leaf(std::forward<A>(x));
  const auto ey = detail::leaf(std::forward<B>(y));
  const double r = std::pow(ex.v, ey.v);
  const bool carry = detail::carrying(ex);
  const double dx = carry && ex.v != 0.0 ? ey.v * detail::pow_less_one(ex.v, ey.v, r) : 0.0;
  const double dy = carry && ex.v > 0.0 ? std::log(ex.v) * r : 0.0;
  return detail::joined(r, dx, ex, dy, ey);
}
template <class A, class B>
  requires ScalarOperand<A> && DualOperand<B>
KOLM_INLINE auto pow(A base, B&& y) {
  const auto ey = detail::leaf(std::forward<B>(y));
  const double x = static_cast<double>(base);
  const double r = std::pow(x, ey.v);
  return detail::scaled(r, detail::carrying(ey) && x > 0.0 ? std::log(x) * r : 0.0, ey);
}
KOLM_DUAL_FUNCTION exp(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  const double r = std::exp(e.v);
  return detail::scaled(r, r, e);
}
KOLM_DUAL_FUNCTION expm1(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  return detail::scaled(std::expm1(e.v), detail::carrying(e) ? std::exp(e.v) : 0.0, e);
}
KOLM_DUAL_FUNCTION log(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  return detail::scaled(std::log(e.v), detail::carrying(e) ? 1.0 / e.v : 0.0, e);
}
KOLM_DUAL_FUNCTION log10(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  return detail::scaled(std::log10(e.v), detail::carrying(e) ? 1.0 / (e.v * 2.302585092994046) : 0.0, e);
}
KOLM_DUAL_FUNCTION sin(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  return detail::scaled(std::sin(e.v), detail::carrying(e) ? std::cos(e.v) : 0.0, e);
}
KOLM_DUAL_FUNCTION cos(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  return detail::scaled(std::cos(e.v), detail::carrying(e) ? -std::sin(e.v) : 0.0, e);
}
KOLM_DUAL_FUNCTION tan(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  double s = 0.0;
  if (detail::carrying(e)) {
    const double c = std::cos(e.v);
    s = 1.0 / (c * c);
  }
  return detail::scaled(std::tan(e.v), s, e);
}
KOLM_DUAL_FUNCTION tanh(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  const double r = std::tanh(e.v);
  return detail::scaled(r, 1.0 - r * r, e);
}
KOLM_DUAL_FUNCTION atan(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  return detail::scaled(std::atan(e.v), detail::carrying(e) ? 1.0 / (1.0 + e.v * e.v) : 0.0, e);
}
KOLM_DUAL_FUNCTION asin(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  const double u = e.v;
  const double s = detail::carrying(e) && std::fabs(u) < 1.0 ? 1.0 / std::sqrt((1.0 - u) * (1.0 + u)) : 0.0;
  return detail::scaled(std::asin(u), s, e);
}
KOLM_DUAL_FUNCTION acos(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  const double u = e.v;
  const double s = detail::carrying(e) && std::fabs(u) < 1.0 ? -1.0 / std::sqrt((1.0 - u) * (1.0 + u)) : 0.0;
  return detail::scaled(std::acos(u), s, e);
}
KOLM_DUAL_FUNCTION abs(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  return detail::scaled(std::fabs(e.v), e.v >= 0.0 ? 1.0 : -1.0, e);
}
KOLM_DUAL_FUNCTION cbrt(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  const double r = std::cbrt(e.v);
  return detail::scaled(r, detail::carrying(e) && e.v != 0.0 ? r / (3.0 * e.v) : 0.0, e);
}
// x * x as one operand: partial 2x.
KOLM_DUAL_FUNCTION square(A&& x) {
  const auto e = detail::leaf(std::forward<A>(x));
  return detail::scaled(e.v * e.v, 2.0 * e.v, e);
}
#undef KOLM_DUAL_FUNCTION

// a / b where the divisor may be unbounded (a capacity that a fit leaves infinite without liquid,
// an orifice coefficient infinite without holes) or the numerator 0 (no vapour): a quotient of 0
// takes the numerator's derivative over the divisor alone. The divisor's partial, -q/b, is 0
// there and stays 0 whatever the divisor's derivative, which for an unbounded term is infinite or
// not a number (0 times it would make the quotient's derivative not a number). Any other quotient
// is a / b.
template <class A, class B>
  requires DualOperand<A> && DualOperand<B>
KOLM_INLINE auto ratio(A&& a, B&& b) {
  constexpr int N = detail::leaves_of<A>, M = detail::leaves_of<B>;
  const auto ea = detail::leaf(std::forward<A>(a));
  const auto eb = detail::leaf(std::forward<B>(b));
  const double q = ea.v / eb.v;
  const double inv = 1.0 / eb.v;
  if (q == 0.0) return detail::first_of<N, M>(q, detail::scaled(q, inv, ea));
  return detail::joined(q, inv, ea, -q * inv, eb);
}

// Sign transfer; b carries no derivative.
template <class A, class B>
  requires DualOperand<A> && (ScalarOperand<B> || DualOperand<B>)
KOLM_INLINE auto sign(A&& a, B&& b) {
  const auto e = detail::leaf(std::forward<A>(a));
  const double bv = value(std::forward<B>(b));
  const double s = (e.v != 0.0 && bv != 0.0) ? ((e.v > 0.0) == (bv > 0.0) ? 1.0 : -1.0) : 0.0;
  return detail::scaled(sign(e.v, bv), s, e);
}
template <class A, class B>
  requires ScalarOperand<A> && DualOperand<B>
KOLM_INLINE double sign(A a, B&& b) {
  return sign(static_cast<double>(a), value(std::forward<B>(b)));
}

// kmax/kmin: the chosen operand's derivative; on a tie (or NaN) the second operand's value with
// half of each derivative. A constant operand carries a zero derivative: the result is the
// constant itself, or half of the other operand's derivative on a tie. The operand not chosen
// contributes constant leaves, so nothing of its derivative (not even a NaN) reaches the result.
#define KOLM_DUAL_EXTREMUM(name, beyond)                                               \
  template <class A, class B>                                                         \
    requires DualOperand<A> && DualOperand<B>                                         \
  KOLM_INLINE auto name(A&& a, B&& b) {                                               \
    constexpr int N = detail::leaves_of<A>, M = detail::leaves_of<B>;                 \
    const auto ea = detail::leaf(std::forward<A>(a));                                 \
    const auto eb = detail::leaf(std::forward<B>(b));                                 \
    if (ea.v beyond eb.v) return detail::first_of<N, M>(ea.v, ea);                    \
    if (eb.v beyond ea.v) return detail::second_of<N, M>(eb.v, eb);                   \
    return detail::joined(eb.v, 0.5, ea, 0.5, eb);                                    \
  }                                                                                   \
  template <class A, class B>                                                         \
    requires DualOperand<A> && ScalarOperand<B>                                       \
  KOLM_INLINE auto name(A&& a, B b) {                                                 \
    const auto ea = detail::leaf(std::forward<A>(a));                                 \
    const double bv = static_cast<double>(b);                                         \
    if (ea.v beyond bv) return detail::revalued(ea.v, ea);                            \
    if (bv beyond ea.v) return detail::constant_like(ea, bv);                         \
    return detail::scaled(bv, 0.5, ea);                                               \
  }                                                                                   \
  template <class A, class B>                                                         \
    requires ScalarOperand<A> && DualOperand<B>                                       \
  KOLM_INLINE auto name(A a, B&& b) {                                                 \
    const double av = static_cast<double>(a);                                         \
    const auto eb = detail::leaf(std::forward<B>(b));                                 \
    if (av beyond eb.v) return detail::constant_like(eb, av);                         \
    if (eb.v beyond av) return detail::revalued(eb.v, eb);                            \
    return detail::scaled(eb.v, 0.5, eb);                                             \
  }
KOLM_DUAL_EXTREMUM(kmax, >)
KOLM_DUAL_EXTREMUM(kmin, <)
#undef KOLM_DUAL_EXTREMUM

// ---- working cells --------------------------------------------------------------------------
// A real that every path writes before it is read: a Dual's derivative rows are left unset (a Dual
// made from a number zeroes them first); 0.0 for double.
template <class R>
R unset_real() {
  if constexpr (is_dual<R>) {
    return R(0.0, typename R::Unset{});
  } else {
    return 0.0;
  }
}
// N such reals.
template <class R, std::size_t N>
std::array<R, N> unset_reals() {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<R, N>{(static_cast<void>(I), unset_real<R>())...};
  }(std::make_index_sequence<N>{});
}

// ---- conversions --------------------------------------------------------------------------
// Real to 64-bit integer by truncation toward zero, saturating at the integer range; NaN gives 0.
inline std::int64_t to_int(double x) {
  if (!(x == x)) return 0;
  if (x >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}
template <class A>
  requires DualOperand<A>
inline std::int64_t to_int(A&& x) {
  return to_int(value(std::forward<A>(x)));
}
// Nearest integer (halves away from zero), saturating like to_int: the integer of std::round(x),
// without its call. Below 2^52 in magnitude the fraction x less its truncation is exact (the low
// bits of x), and one of a half or more in magnitude rounds away from zero; every larger double is
// an integer already.
inline std::int64_t to_nint(double x) {
  if (!(x == x)) return 0;
  if (!(std::fabs(x) < 4503599627370496.0)) return to_int(x);
  const double whole = static_cast<double>(static_cast<std::int64_t>(x));
  const double fraction = x - whole;
  return to_int(whole + (fraction >= 0.5 ? 1.0 : (fraction <= -0.5 ? -1.0 : 0.0)));
}
template <class A>
  requires DualOperand<A>
inline std::int64_t to_nint(A&& x) {
  return to_nint(value(std::forward<A>(x)));
}

}  // namespace kolm::numeric
