// Sections of the detailed tray model that the benchmarks rate: every tray type, one to four
// passes, the layout given or left to the defaults (the diameter then sized at every stage), the
// traffic of the entry fixtures growing down the stages. The sections of a given layout are also
// sized: the same tray and traffic, the diameter and downcomers left to the sizing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "detailed_tray/tod_record.h"
#include "numeric/real.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"

namespace kolm::bench {

struct TodSectionCase {
  const char* name;
  std::int64_t type, passes;
  bool layout_given;
};

// Sieve trays of one and four passes with the layout given and completed, bubble caps and Ballast
// trays of two passes, Flexitray, Float Valve trays of four passes, a deck of type 10 rated with
// the correlations of its valve deck.
inline constexpr TodSectionCase kTodSectionCases[] = {
    {"sieve_1pass/layout_given", detailed_tray::kTodSieve, 1, true},
    {"sieve_1pass/layout_completed", detailed_tray::kTodSieve, 1, false},
    {"sieve_4pass/layout_given", detailed_tray::kTodSieve, 4, true},
    {"sieve_4pass/layout_completed", detailed_tray::kTodSieve, 4, false},
    {"caps_2pass", detailed_tray::kTodCaps, 2, true},
    {"ballast_2pass", detailed_tray::kTodBallast, 2, true},
    {"flexitray_2pass", detailed_tray::kTodFlexitray, 2, true},
    {"float_valve_4pass", detailed_tray::kTodFloatValve, 4, true},
    {"valve_deck_type_10", detailed_tray::kTodOtherDeck, 1, true},
};

inline testing::TodRatingCells tod_section(const TodSectionCase& k, std::size_t stages) {
  testing::TodRatingCells c = testing::TodRatingCells::tray_section(k.type, k.passes, stages, k.layout_given);
  if (!k.layout_given) c.Diameter[0] = numeric::RMISS;
  if (k.type == detailed_tray::kTodOtherDeck) {
    c.TODTRAYINT[detailed_tray::tod_int::kDeckRated] = 1;
    c.TODTRAYINT[detailed_tray::tod_int::kDeckSubCode] = 1;
  }
  return c;
}

inline testing::TodSizingCells tod_sizing_section(const TodSectionCase& k, std::size_t stages) {
  testing::TodSizingCells c = testing::TodSizingCells::tray_section(k.type, k.passes, stages);
  if (k.type == detailed_tray::kTodOtherDeck) {
    c.TODTRAYINT[detailed_tray::tod_int::kDeckRated] = 1;
    c.TODTRAYINT[detailed_tray::tod_int::kDeckSubCode] = 1;
  }
  return c;
}

}  // namespace kolm::bench
