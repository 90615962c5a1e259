// The last step of the detailed tray model's section entries: the rule for every real result a
// host reads, as the tray entries apply it (trays/finite_results.h). A result whose value or
// derivative is not finite is missing, RMISS, with zero derivatives.
//
// The tray's output words reach the results already screened (the tray point leaves none of them
// infinite or not a number); the exchange array, which holds only such words and the marker, is
// not walked again.
#pragma once

#include <cstdint>
#include <string_view>

#include "trays/finite_results.h"

namespace kolm::detailed_tray {

using TodResultCells = trays::ResultCells;
using trays::screen_result;

// The cells of an argument of `elements` elements that the entry wrote (trays::result_cells).
constexpr TodResultCells tod_result_cells(std::string_view elements, std::int64_t s1, std::int64_t s2, bool stages) {
  return trays::result_cells(elements, s1, s2, stages);
}

}  // namespace kolm::detailed_tray

// The screen of one argument of an entry's table in the entry's driver, by
// KOLM_<ENTRY>_SCREEN_R_out (which the driver defines).
#define KOLM_TOD_SCREEN_R_out KOLM_ENTRY_SCREEN_R_out
#define KOLM_TOD_SCREEN_R_io KOLM_ENTRY_SCREEN_R_io
#define KOLM_TOD_SCREEN_R_in KOLM_ENTRY_SCREEN_R_in
#define KOLM_TOD_SCREEN_I_in KOLM_ENTRY_SCREEN_I_in
#define KOLM_TOD_SCREEN_I_out KOLM_ENTRY_SCREEN_I_out
#define KOLM_TOD_SCREEN_I_io KOLM_ENTRY_SCREEN_I_io
#define KOLM_TOD_SCREEN_C_io KOLM_ENTRY_SCREEN_C_io
#define KOLM_TOD_SCREEN_W_none KOLM_ENTRY_SCREEN_W_none
