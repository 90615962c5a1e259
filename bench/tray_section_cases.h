// Sections of the tray entries (QVKOLM_TRAYRT, QVKOLM_TRAYSZ) that the side-by-side benchmarks
// rate and size: one per tray type 1 to 5, on the realistic traffic of the entry fixtures (the
// rectifying section of a C3/C4 splitter, flows growing down the stages).
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/tray_entry_cells.h"

namespace kolm::bench {

struct TraySectionCase {
  const char* name;
  std::int64_t itray, npass, method;
  double diam;  // m, the rated diameter
};

// Bubble caps of one pass, sieve trays of two, Ballast trays of one, Flexitray by Bulletin 960 of
// two, Float Valve trays of four; valves of type 1 in carbon steel, 14 gauge, on the valve trays.
inline constexpr TraySectionCase kTraySectionCases[] = {
    {"caps_1pass", 1, 1, 1, 2.8},        {"sieve_2pass", 2, 2, 1, 3.0},     {"ballast_1pass", 3, 1, 1, 2.8},
    {"flexitray_2pass", 4, 2, 6, 3.0},   {"float_valve_4pass", 5, 4, 1, 3.6},
};

// The tray and its hardware, as both entries take them.
template <class Cells>
void tray_hardware(Cells& c, const TraySectionCase& k) {
  testing::set_tray(c, k.itray, k.npass, k.method);
}

inline testing::TrayRatingCells tray_rating_section(const TraySectionCase& k, std::size_t stages) {
  testing::TrayRatingCells c = testing::TrayRatingCells::sieve_section(stages);
  tray_hardware(c, k);
  c.DIAM[0] = k.diam;
  return c;
}

inline testing::TraySizingCells tray_sizing_section(const TraySectionCase& k, std::size_t stages) {
  testing::TraySizingCells c = testing::TraySizingCells::sieve_section(stages);
  tray_hardware(c, k);
  c.ctl().SZDPFLAG = 1;  // the stage drops too
  if (k.itray >= 3) {
    c.DECKT[0] = 0.0026416;
    c.HWEIR[0] = 0.05;
    c.DCCLR[0] = 0.04;
  }
  return c;
}

}  // namespace kolm::bench
