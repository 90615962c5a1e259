// Tray-section sizing with the detailed tray model: TODSZCOPY, the calculation behind TOD_TRAYSZ.
//
// It chooses the sizing stage (the first of the largest liquid loads), completes the caller's tray
// layout there, rates every stage of the section with that layout through the per-tray step, and
// forms the per-stage values, the exchange array, the section maxima and the values of the sizing
// stage; when the diameter was to be sized and another stage floods more, it runs once more sized
// at that stage. The tray records are worked on in the call's own copies (with derivative columns
// for the twin) and handed back at the end, so a repeat starts from the caller's values and a
// call that sizes nothing leaves them alone. Nothing carries from one call into the next.
//
// Written over R like the rating driver; the Dual instantiation carries the derivatives of the
// arguments given with derivative arrays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_section_rating.h"
#include "detailed_tray/tod_tray_step.h"
#include "kolm/tod_sizing.h"
#include "trays/tray_entry_args.h"

namespace kolm::detailed_tray {

// The arguments of TOD_TRAYSZ by their table names (channel/entry_arguments.h).
#define KOLM_TODSZ_CELL_MEMBER(sep, pos, name, kind, elements, dir, ...) KOLM_CELL_TYPE_##kind##_##dir name{};
template <class R>
struct TodSizingArgs {
  KOLM_TODSZ_ARGS(KOLM_TODSZ_CELL_MEMBER)
};
#undef KOLM_TODSZ_CELL_MEMBER

// The per-tray step as the sizing calls it: the completion at the sizing stage and the rating of
// every stage. The library's are TODAPPDEF<R> and TODRATE1<R>.
template <class R>
struct TodSizingSteps {
  void (*complete)(std::int64_t* ti, const TodView<R>& tr, channel::ENGCTL& ctl, double floodfrac) = &TODAPPDEF<R>;
  TodRateStep<R> rate = &TODRATE1<R>;
};

// The section sizing over the given per-tray step, and over the library's.
template <class R>
void TODSZCOPY(const TodSizingArgs<R>& a, const TodSizingSteps<R>& steps);
template <class R>
void TODSZCOPY(const TodSizingArgs<R>& a);

// The 26 exchanged quantities, in the order of their positions in ResultIndex. A quantity with
// `passes` 0 is written at every stage; the others only for 1 to 4 passes: from the OUT word where
// bit P of `passes` is set (the pass masks of the rating's exchange table), else RMISS, or nothing
// where `keep` is set.
struct TodSizingExchange {
  std::uint8_t out_word;
  std::uint8_t passes;
  bool keep;
};
// clang-format off
inline constexpr std::array<TodSizingExchange, 26> kTodSizingExchange{{
    {100, 0, false}, {99, 0, false}, {65, 0, false}, {66, 0, false}, {2, 0, false}, {3, 0, false},
    {6, 0, false},   {7, 0, false},  {9, 0, false},  {8, 0, false},  {69, 0, false},
    {74, kTodAllPasses, false}, {75, kTodAllPasses, false},                                      // 11, 12
    {76, kTodPasses24, false},  {77, kTodPasses24, false}, {78, kTodPasses34, false}, {79, kTodPasses34, false},  // 13 to 16
    {81, kTodAllPasses, false}, {83, kTodPasses24, false}, {85, kTodPasses34, false},                // 17 to 19
    {107, kTodAllPasses, false}, {108, kTodPasses24, true}, {109, kTodPasses34, true},               // 20 to 22
    {114, kTodAllPasses, false}, {115, kTodPasses24, false}, {116, kTodPasses34, false},             // 23 to 25
}};
// clang-format on

// SizingLayoutRes: the layout of the sizing stage, one word of the tray record's real or output
// part per position.
inline constexpr std::size_t kTodSizingLayoutWords = 8;
inline constexpr TodCopyRow kTodSizingLayout[kTodSizingLayoutWords] = {
    {TodPart::kReal, tod_real::kTopWidth, 0},     {TodPart::kReal, tod_real::kTopWidth + 1, 1},
    {TodPart::kReal, tod_real::kTopWidth + 2, 2}, {TodPart::kOut, tod_out::kSweptWeirLength, 3},
    {TodPart::kOut, tod_out::kWeirLength, 4},     {TodPart::kOut, tod_out::kWeirLength + 2, 5},
    {TodPart::kOut, tod_out::kWeirLength + 1, 6}, {TodPart::kOut, tod_out::kWeirLength + 3, 7},
};

// SectionMaximaRes, three words (record_words.h rows): each the largest over the stages and the
// downcomers or passes present.
#define KOLM_TODSZ_MAXIMA_WORDS(W, M, S) \
  W(kMaximumDcVelocity, DC_TOP_VELOCITY, 0, "m/s", "largest downcomer top velocity (output words 80, 82, 84)") \
  W(kMaximumWeirLoad, WEIR_LOAD, 1, "m3/s per m", "largest weir load (output words 95 to 97)") \
  W(kMaximumDcVelocityPercent, DC_VELOCITY_PERCENT, 2, "%", "largest downcomer velocity in percent of the design velocity (output words 107 to 109)")
inline constexpr std::size_t kTodMaximaWords = 3;

}  // namespace kolm::detailed_tray
