// The working tray record of a section driver of the detailed tray model: the tray's real and
// output parts with their derivative columns (none for double) and the design-check flags, seen
// through the record views. The columns hold the rows of the call's directions only, one after
// the other, so that a whole part's columns are one block. It is large for the twin on Dual (room
// for 100 directions per word): a driver keeps it on the heap, one per call.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "channel/engctl.h"
#include "detailed_tray/tod_record.h"
#include "numeric/no_value.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// Rows of room per derivative column: the derivative type's capacity, none for double.
template <class R>
inline constexpr std::size_t kTodWorkRoom = 0;
template <int C>
inline constexpr std::size_t kTodWorkRoom<numeric::BasicDual<C>> = C;

// Tag of the constructor that leaves the columns unset, for a driver that writes every column of
// both parts before it reads one, at every stage.
struct TodColumnsWrittenFirst {};

template <class R>
struct TodTrayWork {
  // Rows of a derivative column: the derivative type's rows in use (the active directions of Dual,
  // the one of Dual1), none for double.
  std::int64_t rows = 0;
  std::array<double, kTodRealWords> real{};
  std::array<double, kTodOutWords> out{};
  // The columns of the real part, then those of the output part, in the front of room for the
  // type's capacity: rows * 225 cells, zeroed here (unless the driver writes them first). The
  // cells behind them are never touched and are left unset, so that a driver that allocates the
  // record for overwrite does not clear them.
  std::array<double, kTodWorkRoom<R> * (kTodRealWords + kTodOutWords)> g;
  std::array<std::int64_t, kTodCheckWords> flags{};

  TodTrayWork() : TodTrayWork(TodColumnsWrittenFirst{}) {
    if constexpr (numeric::is_dual<R>)
      std::fill_n(g.data(), static_cast<std::size_t>(rows) * (kTodRealWords + kTodOutWords), 0.0);
  }
  explicit TodTrayWork(TodColumnsWrittenFirst) {
    if constexpr (numeric::is_dual<R>) rows = numeric::directions_of<R::capacity>();
  }
  TodView<R> real_view() {
    if constexpr (numeric::is_dual<R>) return TodView<R>(real.data(), g.data(), rows);
    else return TodView<R>(real.data());
  }
  TodView<R> out_view() {
    if constexpr (numeric::is_dual<R>)
      return TodView<R>(out.data(), g.data() + static_cast<std::size_t>(rows) * kTodRealWords, rows);
    else return TodView<R>(out.data());
  }
};

// A word a tray rated as given lacks (one without a default, tod_tray_step.h), and a word of a
// stage's traffic that the section entries take as no value (missing, or refused for its value),
// is rated as the marked NaN of the tray section entries (numeric/no_value.h), whose payload every
// operation on it hands on: an output word that comes out as it (numeric::formed_without_value) was
// formed from the word the tray lacks, which that word's history line explains.
// A word of a tray record as a test of "missing" reads it: one formed from a word the tray lacks
// is the missing marker (no hardware the tray has, nothing to refuse), any other as it is.
inline double tod_as_marker(double x) { return numeric::formed_without_value(x) ? numeric::RMISS : x; }

// The output words a tray point made missing for a cause of their own (its screen,
// screen_unplain_words, a flood or system-limit fit taken out of its range, an output the point could
// not form), while a record is open on the
// thread: a section driver opens one for its call and takes the words after each tray it rates,
// so that a history line names the stage where no other line explains what went missing. A word
// formed from a word the tray lacks is not noted: that word's line explains it. Opening and
// closing one costs two stores; a word is noted only on a slow path, and nowhere while no record
// is open (the operating diagram's tray points).
class TodScreenedWords {
 public:
  static constexpr std::size_t kNone = kTodOutWords;
  TodScreenedWords() noexcept : outer_(open_) { open_ = this; }
  ~TodScreenedWords() { open_ = outer_; }
  TodScreenedWords(const TodScreenedWords&) = delete;
  TodScreenedWords& operator=(const TodScreenedWords&) = delete;

  // The first word noted since the last take (kNone when none), and whether the percent of flood
  // was among them (a fit out of its range); whether the percent of flood or of the system limit
  // was made missing as formed from a word the tray lacks (flood_lacking, limit_lacking: its own
  // line explains it); whether the search of the clear liquid or the liquid gradient found no root
  // (without_root: the drops formed from it have no value). None is noted from then on.
  struct Taken {
    std::size_t first = kNone;
    bool flood = false;
    bool flood_lacking = false;
    bool limit_lacking = false;
    bool without_root = false;
  };
  Taken take() {
    const Taken t = taken_;
    taken_ = Taken{};
    return t;
  }
  // Notes output word w in the record open on this thread, if one is.
  static void note(std::size_t w) {
    if (open_ == nullptr) return;
    if (open_->taken_.first == kNone) open_->taken_.first = w;
    if (w == tod_out::kFloodPercent) open_->taken_.flood = true;
  }
  // Notes that output word w was made missing as formed from a word the tray lacks (only the
  // percents of flood and of the system limit are kept).
  static void note_lacking(std::size_t w) {
    if (open_ == nullptr) return;
    if (w == tod_out::kFloodPercent) open_->taken_.flood_lacking = true;
    if (w == tod_out::kSystemLimitPercent) open_->taken_.limit_lacking = true;
  }
  // Notes that the search of the tray's clear liquid or liquid gradient found no root.
  static void note_without_root() {
    if (open_ != nullptr) open_->taken_.without_root = true;
  }

 private:
  Taken taken_;
  TodScreenedWords* outer_;
  static inline constinit thread_local TodScreenedWords* open_ KOLM_FAST_TLS = nullptr;
};

// Output words the tray model could give no number for (a correlation outside its domain, such
// as a vapour denser than its liquid; a residence time without liquid, a capacity ratio without
// vapour), and words beyond 1e30 in magnitude but the marker itself (a percent of flood of 1e150 at
// a vapour density of 1e-300, a residence time of 1e31 s at a liquid load of 1e-30 of a real one),
// become the missing marker, without derivative: no result is infinite or not a number or a number
// a host would take for the marker, and every reader of the record takes such a word as the
// missing value it is. A tray point passes its output words once; they are walked again only when
// one is such a word, and the first is noted in the open TodScreenedWords record.
template <class R>
void screen_unplain_words(const TodView<R>& out) {
  numeric::UnplainMarks marks;
  marks.add(out.values(), kTodOutWords);
  if (!marks.any()) return;
  for (std::size_t w = 0; w < kTodOutWords; ++w) {
    if (!numeric::neither_plain_nor_marker(out.value(w))) continue;
    // (a word formed from one the tray lacks is explained by that word's line)
    if (!numeric::formed_without_value(out.value(w))) TodScreenedWords::note(w);
    else TodScreenedWords::note_lacking(w);
    out.set_value(w, numeric::RMISS);
  }
}

// The exchange array of a section entry as a call writes it: quantity k of column stage s (both
// counted as the section entries count them: k from 0, s from 1) goes to the caller's ResultArray
// at ResultIndex[k] + s - 1, counted from 1. A ResultIndex cell below 1, or at the marker 99999999
// or above, is a position no array has: nothing is written through it, and the call names it in
// one line (report). Any other position is the caller's to keep inside its array.
class TodExchange {
 public:
  // The first n cells of ResultIndex (none where the call writes no exchange array), looked at
  // once for the call: most calls give none that no array has.
  TodExchange(const std::int64_t* index, std::size_t n) : index_(index) {
    // (a cell p is a position where p - 1, as an unsigned word, is below 99999998; where the bits of
    // every p - 1 or-ed together are, every cell is: one pass over the cells without a branch tells
    // most calls, and the cells of the others are looked at one by one)
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < n; ++k) bits |= static_cast<std::uint64_t>(index[k]) - 1;
    if (bits >= static_cast<std::uint64_t>(numeric::IMISS - 1)) [[unlikely]]
      for (std::size_t k = 0; k < n; ++k) refused_ |= std::uint64_t{!placed(index[k])} << k;
  }
  // Quantity k of stage s into the exchange array of the section entry's arguments a (Args: the
  // rating's or the sizing's record), or held back where its cell is no position.
  template <class Args>
  void put(const Args& a, std::size_t k, std::int64_t s, double x) {
    if (refused_ != 0 && ((refused_ >> k) & 1U) != 0) [[unlikely]] {
      held_ |= std::uint64_t{1} << k;
      return;
    }
    a.ResultArray.set_value(index_[k] + s - 2, x);
  }
  // Calls f(put) with a writer put(a, k, s, x) of the call's quantities: the writer of a call
  // whose cells are all positions (most calls) writes without looking at its cells again, so that
  // a stage's many quantities cost what they cost without a cell refused.
  template <class F>
  KOLM_INLINE void writing(F&& f) {
    if (refused_ == 0) [[likely]] {
      f([this](const auto& a, std::size_t k, std::int64_t s, double x)
            KOLM_INLINE_LAMBDA { a.ResultArray.set_value(index_[k] + s - 2, x); });
    } else {
      f([this](const auto& a, std::size_t k, std::int64_t s, double x) { this->put(a, k, s, x); });
    }
  }
  // Where a quantity was held back, one history line for the call (" DETAILED TRAY RATING:
  // ResultIndex OUT OF RANGE"; MISSING where every cell held back is at the marker or above).
  void report(const channel::ENGCTL& ctl, std::string_view title) const;

 private:
  static constexpr bool placed(std::int64_t position) { return position >= 1 && position < numeric::IMISS; }
  const std::int64_t* index_;
  std::uint64_t refused_ = 0;  // bit k: ResultIndex[k] no position
  std::uint64_t held_ = 0;     // bit k: quantity k held back
};

}  // namespace kolm::detailed_tray
