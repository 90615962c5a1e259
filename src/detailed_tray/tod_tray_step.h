// The per-tray step of the detailed tray model's section drivers: layout completion (TODAPPDEF),
// the rating step (TODRATE1) and the copy of the tray with the most liquid (TODRESCPY).
//
// Argument types. The tray record's real part and the output part are the record views of
// tod_record.h, as TODPOINT takes them: `const TodView<R>&`. For double a view wraps the plain
// array (TodView<double>(real)); for Dual it is the caller's values with their derivative columns
// and leading dimension (TodView<Dual>(real, g_real, ldg_real)), so the twin copies no record
// into Duals. TODAPPDEF and TODRATE1 are instantiated for double (base) and Dual (twin).
// TODRESCPY works on values only and is instantiated for double; the twin calls it with the
// views' values().
//
// The completion's working records live in the call; nothing carries from one tray to the next.
#pragma once

#include <cstddef>
#include <cstdint>

#include "channel/engctl.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/tray_layout_records.h"

namespace kolm::detailed_tray {

// Completes the tray's layout in place: the default layout (TODDEFLT) fills every missing layout
// value and rewrites the codes, then the swept-back / picket-fence weir geometry (TODSWBPF)
// replaces real words 44 to 52. ti: integer part; tr: real part; floodfrac: design fraction of
// flood (RMISS when not given), handed to the default layout as a percentage.
template <class R>
void TODAPPDEF(std::int64_t* ti, const TodView<R>& tr, channel::ENGCTL& ctl, double floodfrac);

// Rates one tray: completes its layout unless layout mode (integer word 27) is not 0 or the tray
// type is 10, then runs TODPOINT. Returns TODPOINT's flooding method in force.
template <class R>
std::int64_t TODRATE1(std::int64_t* ti, const TodView<R>& tr, const TodView<R>& out, std::int64_t* flags,
                      channel::ENGCTL& ctl);

// Keeps the codes (6 words) and values (22 words) of the tray with the largest liquid volumetric
// flow. values[0] is the running maximum and must hold a starting value before the first tray
// (0 makes every tray with liquid a candidate); a tie goes to the later tray.
template <class R>
void TODRESCPY(const std::int64_t* ti, const R* tr, std::int64_t* codes, double* values, const R* out);

}  // namespace kolm::detailed_tray
