// The working tray record of a section driver of the detailed tray model: the tray's real and
// output parts with their derivative columns (none for double) and the design-check flags, seen
// through the record views. The columns hold the rows of the call's directions only, one after
// the other, so that the record stays small and a whole part's columns are one block. A driver
// keeps it on the heap, one per call (the twin's pass values beside it are large).
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

template <class R>
struct TodTrayWork {
  // Rows of a derivative column: the derivative type's rows in use (the active directions of Dual,
  // the one of Dual1), none for double.
  std::int64_t rows = 0;
  std::array<double, kTodRealWords> real{};
  std::array<double, kTodOutWords> out{};
  std::vector<double> g_real, g_out;
  std::array<std::int64_t, kTodCheckWords> flags{};

  TodTrayWork() {
    if constexpr (numeric::is_dual<R>) {
      rows = numeric::directions_of<R::capacity>();
      g_real.assign(static_cast<std::size_t>(rows) * kTodRealWords, 0.0);
      g_out.assign(static_cast<std::size_t>(rows) * kTodOutWords, 0.0);
    }
  }
  TodView<R> real_view() {
    if constexpr (numeric::is_dual<R>) return TodView<R>(real.data(), g_real.data(), rows);
    else return TodView<R>(real.data());
  }
  TodView<R> out_view() {
    if constexpr (numeric::is_dual<R>) return TodView<R>(out.data(), g_out.data(), rows);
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
