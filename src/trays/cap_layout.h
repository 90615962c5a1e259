// Bubble-cap counts of a tray layout: caps on a 60-degree triangular pitch in rows across each
// pass's flow path.
#pragma once

#include <cstdint>

namespace kolm::trays {

// Caps of one pass. d and l (the flow path) in mm, dcap in m, spc (cap spacing) in mm, offset the
// distance from the wall to the start of the pass (mm). mode 4 first sets the row count from the
// flow path; every mode counts the caps of nrows rows. Counts saturate instead of overflowing.
void CAPROWS(std::int64_t mode, double d, double l, double dcap, double spc, double offset, std::int64_t& nrows,
             std::int64_t& ncaps);

}  // namespace kolm::trays
