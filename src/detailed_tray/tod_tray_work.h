// The working tray record of a section driver of the detailed tray model: the tray's real and
// output parts with their derivative columns (none for double) and the design-check flags, seen
// through the record views. It is large for the twin on Dual (room for 100 directions per word):
// a driver keeps it on the heap, one per call.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "detailed_tray/tod_record.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// Rows of a derivative column of the working record: the derivative type's capacity, none for double.
template <class R>
inline constexpr std::int64_t kTodWorkRows = 0;
template <int C>
inline constexpr std::int64_t kTodWorkRows<numeric::BasicDual<C>> = C;

template <class R>
struct TodTrayWork {
  static constexpr std::int64_t kLd = kTodWorkRows<R>;
  static constexpr std::size_t kColumns = static_cast<std::size_t>(kLd);
  std::array<double, kTodRealWords> real{};
  std::array<double, kTodOutWords> out{};
  std::array<double, kColumns * kTodRealWords> g_real{};
  std::array<double, kColumns * kTodOutWords> g_out{};
  std::array<std::int64_t, kTodCheckWords> flags{};

  TodView<R> real_view() {
    if constexpr (numeric::is_dual<R>) return TodView<R>(real.data(), g_real.data(), kLd);
    else return TodView<R>(real.data());
  }
  TodView<R> out_view() {
    if constexpr (numeric::is_dual<R>) return TodView<R>(out.data(), g_out.data(), kLd);
    else return TodView<R>(out.data());
  }
};

// Output words the tray model left not a number (a correlation outside its domain, such as a
// vapour denser than its liquid) become the missing marker, without derivative: no result is NaN.
template <class R>
void screen_not_a_number(const TodView<R>& out) {
  for (std::size_t w = 0; w < kTodOutWords; ++w)
    if (std::isnan(out.value(w))) out.set_value(w, numeric::RMISS);
}

// Exchange quantity k of column stage s (both counted as the section entries count them: k from 0,
// s from 1) into the caller's exchange array at ResultIndex[k] + s - 1, counted from 1. Args is a
// section entry's argument record (rating or sizing).
template <class Args>
void put_exchange(const Args& a, std::size_t k, std::int64_t s, double x) {
  a.ResultArray.set_value(a.ResultIndex[k] + s - 2, x);
}

}  // namespace kolm::detailed_tray
