// An input the tray section entries have no value for (missing without a default, or refused for
// its value), as the call carries it: a quiet NaN with a payload of its own.
//
// Every operation on a NaN hands that NaN on, payload and all (an operation on two hands on one of
// them); one that makes a NaN of numbers (0/0, infinity less infinity, 0 times infinity, the root of
// a number below 0) gives one without a payload. So a result that comes out as a NaN with a payload
// was formed from an input without a value, which that input's history line explains, and a bound
// of it stays without a value; one without a payload was lost for a cause of its own (a flow of 0
// in a logarithm, a fit taken beyond its domain), which the call explains or treats as it always did.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "numeric/real.h"

namespace kolm::trays {

inline constexpr std::uint64_t kNoValueBits = 0x7ff800004e4f5641ULL;  // payload "NOVA"

inline double no_value() { return std::bit_cast<double>(kNoValueBits); }

// Whether x (its value) is a NaN formed from an input without a value: one with a payload, of
// either sign.
template <class R>
bool formed_without_value(const R& x) {
  constexpr std::uint64_t kExponent = 0x7ff0000000000000ULL, kPayload = 0x0007ffffffffffffULL;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(numeric::value(x));
  return (b & kExponent) == kExponent && (b & kPayload) != 0;
}

// max(x, floor) of a real or an expression x where x is a number or a NaN formed from numbers (the
// floor of a fit that has no value at no flow), x itself where it was formed from an input without
// a value: a bound of a missing quantity is missing too. (The extremum of x and its own NaN is that
// NaN, so that both are one expression.)
template <class E>
KOLM_INLINE auto floored(E&& x, double floor) {
  const double v = numeric::peek_value(x);
  return numeric::kmax(std::forward<E>(x), formed_without_value(v) ? v : floor);
}

}  // namespace kolm::trays
