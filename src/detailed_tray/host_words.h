// How the operating diagrams, the packed-segment charts and the tray layout services take in the
// words a host hands them.
//
// Every real word a host hands to one of these services (an array, a record cell, a scalar
// argument, a cell that is read and written back) passes numeric::host_real once, where the
// service copies it in: 1e35 or more (+inf included) is the missing marker itself, and -0 is +0.
// Nothing after the intake can tell 1e36 from 1e35 or -0 from +0, so every such input gives
// bit for bit what the marker or +0 gives, and no result is formed from the size of a missing
// value. A record of the layout services is made from the host's cells only through host_record,
// so that a service gets the rule with its records; an integer cell at or above its missing
// marker is the marker itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "numeric/real.h"

namespace kolm::detailed_tray {

// The n real words at host, taken in, into the service's own copy at into.
inline void take_host_reals(const double* host, std::size_t n, double* into) {
  for (std::size_t k = 0; k < n; ++k) into[k] = numeric::host_real(host[k]);
}

// Every cell of a record taken in (a record with for_each_cell: real cells through host_real,
// integer cells at or above IMISS as IMISS).
template <class Record>
void take_host_record(Record& r) {
  for_each_cell(r, [](auto& c) {
    if constexpr (std::is_integral_v<std::remove_reference_t<decltype(c)>>) {
      if (c >= numeric::IMISS) c = numeric::IMISS;
    } else {
      c = numeric::host_real(c);
    }
  });
}

// Whether every cell of a record is real.
template <class Record>
bool real_cells_only(Record& r) {
  bool real = true;
  for_each_cell(r, [&real](auto& c) {
    if constexpr (std::is_integral_v<std::remove_reference_t<decltype(c)>>) real = false;
  });
  return real;
}

// A record made from the host's cells (8 bytes each, in position order), taken in. A record of
// real cells none of which is signed or beyond the marker (one pass over the words) is taken in as
// it stands.
template <class Record, class Cell>
Record host_record(const Cell* cells) {
  static_assert(sizeof(Cell) == 8 && std::is_trivially_copyable_v<Record>);
  Record r;
  std::memcpy(&r, cells, sizeof r);
  if constexpr (std::is_same_v<Cell, double>) {
    if (real_cells_only(r)) {
      numeric::SignedOrBeyondMarkerMarks marks;
      marks.add(cells, sizeof r / sizeof(Cell));
      if (!marks.any()) return r;
    }
  }
  take_host_record(r);
  return r;
}

}  // namespace kolm::detailed_tray
