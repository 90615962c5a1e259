// How the operating diagrams, the packed-segment charts and the tray layout services take in the
// words a host hands them.
//
// Every real word a host hands to one of these services (an array, a record cell, a scalar
// argument, a cell that is read and written back) passes numeric::host_real once, where the
// service copies it in: 1e35 or more (+inf included) is the missing marker itself, and -0 is +0.
// Nothing after the intake can tell 1e36 from 1e35 or -0 from +0, so every such input gives
// bit for bit what the marker or +0 gives, and no result is formed from the size of a missing
// value. A record of the layout services and of a chart is made from the host's cells only through
// take_host_words, which takes each word in by its class as well (a value the word's row refuses
// is the word missing, with the service's line); an integer cell at or above its missing marker is
// the marker itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

#include "channel/entry_intake.h"
#include "numeric/dual.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// The n real words at host, taken in, into the service's own copy at into.
inline void take_host_reals(const double* host, std::size_t n, double* into) {
  for (std::size_t k = 0; k < n; ++k) into[k] = numeric::host_real(host[k]);
}

// Whether a row may refuse a word that the intake takes as it stands (a number from +0 to below
// the marker, or the marker): a magnitude without meaning at 0 or bounded above, a code with a rule
// of what it selects, an input handed back. No other row refuses such a word.
constexpr bool refuses_some_plain_word(const channel::InputRow& row) {
  if (!row.input()) return false;
  return row.handed_back_plain() || (row.input_class == channel::InputClass::code && row.selects != nullptr) ||
         (row.input_class == channel::InputClass::magnitude &&
          (row.zero_refused || row.below < std::numeric_limits<double>::infinity()));
}

// Whether every word at host is one the intake takes as it stands, refused by none of the rows
// (Rows, one per word): a real from +0 to below the marker, or the marker (numeric::host_real
// changes none of them), an integer from 0 to the marker, and only the rows that may refuse such
// a word (refuses_some_plain_word) asked. One branch-free pass: the common call, a record of
// numbers and markers, copies the record as it stands.
template <const auto& Rows, class Word>
KOLM_INLINE bool words_as_they_stand(const Word* host) {
  constexpr std::size_t n = std::size(Rows);
  bool refused = false;
  [&]<std::size_t... K>(std::index_sequence<K...>) KOLM_INLINE_LAMBDA {
    ((refused = refused | (refuses_some_plain_word(Rows[K]) && channel::refuses(Rows[K], host[K]))), ...);
  }(std::make_index_sequence<n>{});
  if constexpr (std::is_integral_v<Word>) {
    static_assert(sizeof(Word) == sizeof(std::uint64_t));
    // (the sign bit of n, or of the marker less n: below 0 or above the marker; the difference
    // taken in unsigned words, whose wrap leaves it the same bits for any n, the lowest among them)
    constexpr auto marker = static_cast<std::uint64_t>(numeric::IMISS);
    std::uint64_t marks = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const auto word = static_cast<std::uint64_t>(host[k]);
      marks |= word | (marker - word);
    }
    return (marks >> 63) == 0 && !refused;
  } else {
    numeric::SignedOrBeyondMarkerMarks marks;
    marks.add(host, n);
    return !marks.any() && !refused;
  }
}

// The words of a record a host hands in (host: its cells in position order), taken in one by one
// into the service's own copy (into) through the entry's intake `in`, as words of its input `Arg`
// (an input by word, channel/entry_intake.h): a real as host_real takes it, a 64-bit integer at or
// above 99999999 as that marker (a 32-bit word widened as it stands); then each by its own row of
// the record's class table (Rows, one row per word, in order): a word that row refuses is the word
// missing, and the record's line is noted. Each word's rule is its row's, fixed where the service
// is compiled. A record whose every word the intake takes as it stands (words_as_they_stand) is
// copied.
template <channel::EntryName Arg, const auto& Rows, class Intake, class Host, class Word>
KOLM_INLINE void take_host_words(const Host* host, Word* into, Intake& in) {
  if constexpr (std::is_same_v<Host, Word>) {
    if (words_as_they_stand<Rows>(host)) [[likely]] {
      std::memcpy(into, host, sizeof(Word) * std::size(Rows));
      return;
    }
  }
  const auto taken = [](Host x) -> Word {
    if constexpr (!std::is_integral_v<Word>) {
      return numeric::host_real(x);
    } else if constexpr (sizeof(Host) == sizeof(Word)) {
      return x >= numeric::IMISS ? Word{numeric::IMISS} : x;
    } else {
      return Word{x};
    }
  };
  [&]<std::size_t... K>(std::index_sequence<K...>) {
    ((into[K] = in.template word<Arg>(Rows[K], taken(host[K]))), ...);
  }(std::make_index_sequence<std::size(Rows)>{});
}

}  // namespace kolm::detailed_tray
