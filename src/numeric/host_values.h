// How the library's correlation, default and property entries (every exported by-reference
// routine that is neither a section entry nor a diagram, chart or layout service) take a real in
// from a host and hand one back. One rule for all of them, so that an entry added later gets it by
// using these and nothing else:
//
// - In: each real input cell is read once into the routine's own copy through host_real: -0 is +0,
//   1e35 or more (+inf included) is exactly the marker 1e35, anything else as it stands. The
//   caller's input-only cells are never written.
// - What a missing input means comes from the routine: Missing::kept for an input the routine
//   completes or reads through a code, a class or an "otherwise" branch (it sees the marker
//   itself); Missing::formed for one it has no meaning for, whose missing value becomes not a
//   number in the routine's copy, so that exactly what is formed from it comes out not a number;
//   Missing::traced the same, the not-a-number the no-value NaN (numeric/no_value.h), where the
//   entry tells a result formed from a missing input from one lost for a cause of its own.
// - Out: each word handed back, a result or an in and out cell, is a plain number (finite, at most
//   1e30 in magnitude) as it stands with +0 for -0, and anything else (not a number, infinite,
//   beyond 1e30: formed from a missing input, a quotient by 0, an overflow) is exactly the marker;
//   so is a quantity that cannot be negative (Quantity::magnitude) that comes out below zero.
//
// The derivative entries take their inputs and hand their results back through the same rule
// (TwinCall::take and TwinCall::hand_back, numeric/twin_entry.h); a result handed back missing has
// zero derivatives.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "numeric/no_value.h"
#include "numeric/real.h"

namespace kolm::numeric {

// What a routine makes of one of its real inputs when it is missing (1e35 or more).
enum class Missing {
  kept,    // it sees the marker: a default, a code, a class or an "otherwise" branch of its own
  formed,  // it has no meaning for it: what is formed from it is missing
  traced,  // as formed, the no-value NaN in its place: a result formed from it is that NaN
};

// A real input as such an entry takes it in.
template <Missing M = Missing::kept>
inline double take_in(double x) {
  const double v = host_real(x);
  if constexpr (M == Missing::formed) {
    if (v == RMISS) return std::numeric_limits<double>::quiet_NaN();
  } else if constexpr (M == Missing::traced) {
    if (v == RMISS) return no_value_nan();
  }
  return v;
}

// Whether each of the input words x is taken in as it stands by take_in<M> (so that an entry can
// take the inputs of a call as they are, and apply the rule word by word only where one is not):
// none is signed (below 0 or -0), beyond the marker or not a number; with Missing::formed or
// Missing::traced, none is at the marker either. One branch-free pass over the words.
template <Missing M, class... T>
KOLM_INLINE bool taken_as_given(T... x) {
  const double v[] = {static_cast<double>(x)...};
  WordMarks<std::conditional_t<M != Missing::kept, AtOrBeyondMarkerOrSignedWords, SignedOrBeyondMarkerWords>> marks;
  marks.add(v, sizeof...(x));
  return !marks.any();
}

// How an entry takes a real input in: by take_in<M>, or as it stands (AsGiven) where taken_as_given
// has found every input of the call so.
template <Missing M, bool AsGiven>
struct Intake {
  KOLM_INLINE double operator()(double x) const {
    if constexpr (AsGiven) {
      return x;
    } else {
      return take_in<M>(x);
    }
  }
};

// What a word handed back is: any number, or a quantity that cannot be negative (a length, an
// area, a volume, a holdup, a pressure drop, a capacity factor or the magnitude of a velocity):
// below zero such a word was formed from an input no design has (a negative diameter, void
// fraction or system factor) and has no value.
enum class Quantity { any, magnitude };

// A word as such an entry hands it back.
template <Quantity Q = Quantity::any>
inline double hand_back(double v) {
  if constexpr (Q == Quantity::magnitude) {
    if (v < 0.0) return RMISS;
  }
  return plain_number(v) ? v + 0.0 : RMISS;
}

// Whether each of the words v is handed back as it stands by hand_back<Q> of either Quantity: from
// +0 to 1e30 (not signed, not beyond 1e30, a number). One branch-free pass over the words.
template <class... T>
KOLM_INLINE bool handed_back_as_given(T... v) {
  constexpr std::uint64_t kAbovePlain = (std::uint64_t{1} << 63) - std::bit_cast<std::uint64_t>(1e30) - 1;
  const auto mark = [](double w) {
    const std::uint64_t b = std::bit_cast<std::uint64_t>(w);
    return (b + kAbovePlain) | b;
  };
  return ((mark(v) | ...) >> 63) == 0;
}

// N cells of a host, in and out (or written on some paths only), as an entry works on them: the
// routine's copy taken in cell by cell (take_in), handed back cell by cell (hand_back) when the
// entry ends. N: the cells the routine reads or writes; where a call's codes say it works on the
// first n of them only (the passes of its tray), n: the others are the host's, neither taken in
// nor handed back (the routine's copy holds the marker there).
template <std::size_t N, Missing M = Missing::kept, Quantity Q = Quantity::any>
class HostCells {
 public:
  explicit HostCells(double* cells, std::size_t n = N) : host_(cells), n_(n < N ? n : N) {
    for (std::size_t k = 0; k < N; ++k) v_[k] = k < n_ ? take_in<M>(cells[k]) : RMISS;
  }
  // The same cells taken in from `given`, the entry's copy of them (where it has refused a cell
  // for its value, the marker), and handed back to `cells`.
  HostCells(double* cells, const double* given, std::size_t n = N) : host_(cells), n_(n < N ? n : N) {
    for (std::size_t k = 0; k < N; ++k) v_[k] = k < n_ ? take_in<M>(given[k]) : RMISS;
  }
  ~HostCells() {
    for (std::size_t k = 0; k < n_; ++k) host_[k] = hand_back<Q>(v_[k]);
  }
  HostCells(const HostCells&) = delete;
  HostCells& operator=(const HostCells&) = delete;

  double* data() { return v_.data(); }
  double& operator[](std::size_t k) { return v_[k]; }
  // The one cell of a scalar argument.
  double& operator*() { return v_[0]; }

 private:
  double* host_;
  std::size_t n_;
  std::array<double, N> v_;
};

// N input cells of a host, taken in (a copy; the caller's cells are not written).
template <std::size_t N, Missing M = Missing::kept>
std::array<double, N> take_in(const double* cells) {
  std::array<double, N> v;
  for (std::size_t k = 0; k < N; ++k) v[k] = take_in<M>(cells[k]);
  return v;
}

}  // namespace kolm::numeric
