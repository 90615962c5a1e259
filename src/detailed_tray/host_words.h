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
#include <iterator>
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

// The words of a record a host hands in (host: its cells in position order), taken in one by one
// into the service's own copy (into) through the entry's intake `in`, as words of its input `Arg`
// (an input by word, channel/entry_intake.h): a real as host_real takes it, a 64-bit integer at or
// above 99999999 as that marker (a 32-bit word widened as it stands); then each by its own row of
// the record's class table (Rows, one row per word, in order): a word that row refuses is the word
// missing, and the record's line is noted. Each word's rule is its row's, fixed where the service
// is compiled.
template <channel::EntryName Arg, const auto& Rows, class Intake, class Host, class Word>
KOLM_INLINE void take_host_words(const Host* host, Word* into, Intake& in) {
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
