// What the engines say of a quantity that has no value, in one vocabulary: one meaning a name.
//
// A quantity has no value in one of two shapes. It is at the missing marker (RMISS = 1e35 for a
// real, IMISS = 99999999 for an integer) or above it: a host left it out, a catalogue has none, a
// routine could not give one. Or it is not a number, formed from an input without a value: the
// tray section entries take such an input in as a quiet NaN with a payload of its own
// (no_value_nan), which every operation on it hands on. Every operation on a NaN hands that NaN
// on, payload and all (an operation on two hands on one of them); one that makes a NaN of numbers
// (0/0, infinity less infinity, 0 times infinity, the root of a number below 0) gives one without
// a payload. So a result that comes out as a NaN with a payload was formed from an input without
// a value, which that input's history line explains, and a bound of it stays without a value; one
// without a payload was lost for a cause of its own (a flow of 0 in a logarithm, a fit taken
// beyond its domain), which the call explains or treats as it always did.
//
// Each test compares exactly as written: an ordered comparison with a NaN raises the invalid
// operation flag, which the derivative tray rating reads, so a test that looks at NaN by
// isnan or equality is not interchangeable with one that orders.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "numeric/real.h"

namespace kolm::numeric {

// A real of the engine (double or Dual), as opposed to an integer code or count.
template <class R>
concept RealValue = !std::is_integral_v<R>;

// Given: a number below the missing marker. The marker, anything above it and a NaN are not.
template <RealValue R>
bool given(const R& x) {
  return value(x) < RMISS;
}
// An integer given: below the integer marker.
inline bool given(std::int64_t i) { return i < IMISS; }

// Missing: the marker or above it, or a NaN (formed from an input without a value).
template <RealValue R>
bool missing(const R& x) {
  return !(value(x) < RMISS);
}
inline bool missing(std::int64_t i) { return i >= IMISS; }

// At or above the marker: missing as the marker itself tells it, a NaN not counted (a catalogue
// parameter the table has none for, a word the host left out).
template <RealValue R>
bool at_or_above_marker(const R& x) {
  return value(x) >= RMISS;
}

// A quantity given above zero (a property, a diameter, a count): above 0 and below the marker.
template <RealValue R>
bool positive_given(const R& x) {
  const double v = value(x);
  return v > 0.0 && v < RMISS;
}
inline bool positive_given(std::int64_t n) { return n > 0 && n < IMISS; }

// A quantity given at zero or above (a flow): at least 0 (-0 included) and below the marker.
template <RealValue R>
bool nonnegative_given(const R& x) {
  const double v = value(x);
  return v >= 0.0 && v < RMISS;
}

// Not a number: formed from an input without a value, or lost for a cause of its own.
template <RealValue R>
bool not_a_number(const R& x) {
  return std::isnan(value(x));
}

// A value a model cannot hand on: not a number, infinite, or beyond 1e30 in magnitude without
// being the marker itself (only arithmetic on the marker gets there).
// No result handed to a host is such a value.
inline bool neither_plain_nor_marker(double x) { return !(x == RMISS || plain_number(x)); }

// Whether x may be handed to a host as it stands: its value a number of at most 1e30 in magnitude
// or the missing marker itself, its derivatives finite.
template <class R>
bool readable_result(const R& x) {
  return !neither_plain_nor_marker(value(x)) && finite_result(x);
}

// Whether any of x is missing: for a routine each of whose results is formed from every one of
// these inputs, so that all its results are missing when one is.
template <class... T>
bool any_missing(T... x) {
  return (missing(x) || ...);
}

// The bits of the NaN an input without a value is taken in as: payload "NOVA".
inline constexpr std::uint64_t kNoValueBits = 0x7ff800004e4f5641ULL;

// An input without a value (missing without a default, or refused for its value) as a call
// carries it.
inline double no_value_nan() { return std::bit_cast<double>(kNoValueBits); }

// Whether x (its value) is a NaN formed from an input without a value: one with a payload, of
// either sign.
template <class R>
bool formed_without_value(const R& x) {
  constexpr std::uint64_t kExponent = 0x7ff0000000000000ULL, kPayload = 0x0007ffffffffffffULL;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(value(x));
  return (b & kExponent) == kExponent && (b & kPayload) != 0;
}

// max(x, floor) of a real or an expression x where x is a number or a NaN formed from numbers (the
// floor of a fit that has no value at no flow), x itself where it was formed from an input without
// a value: a bound of a missing quantity is missing too. (The extremum of x and its own NaN is that
// NaN, so that both are one expression.)
template <class E>
KOLM_INLINE auto floored(E&& x, double floor) {
  const double v = peek_value(x);
  return kmax(std::forward<E>(x), formed_without_value(v) ? v : floor);
}

}  // namespace kolm::numeric
