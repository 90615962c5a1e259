// The per-tray step of the detailed tray model's section drivers: layout completion (TODAPPDEF),
// the rating step (TODRATE1) and the copy of the tray with the most liquid (TODRESCPY).
//
// Argument types. The tray record's real part and the output part are the record views of
// tod_record.h, as TODPOINT takes them: `const TodView<R>&`. For double a view wraps the plain
// array (TodView<double>(real)); for Dual it is the caller's values with their derivative columns
// and leading dimension (TodView<Dual>(real, g_real, ldg_real)), so the twin copies no record
// into Duals. TODAPPDEF and TODRATE1 are instantiated for double (base) and Dual (twin), and for
// Dual1 (the twin with one direction).
// TODRESCPY works on values only and is instantiated for double; the twin calls it with the
// views' values().
//
// The completion's working records live in the call; nothing carries from one tray to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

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
// type is 10 (a tray rated as given, below), then runs TODPOINT. Returns TODPOINT's flooding
// method in force.
template <class R>
std::int64_t TODRATE1(std::int64_t* ti, const TodView<R>& tr, const TodView<R>& out, std::int64_t* flags,
                      channel::ENGCTL& ctl);

// ---- trays rated as given ----------------------------------------------------------------------
//
// A tray the default layout does not complete (a deck of type 10, a layout mode other than 0) is
// rated as given. kTodAsGiven lists the real words such a tray reads with no rule of its own for a
// missing value (RMISS or more), each with the trays that read it: a missing one takes the row's
// default where it has one; one without a default has no value, and the rating step rates the
// tray with it not a number, so that exactly the outputs formed from it come out missing (the
// tray calculation leaves none not a number: such a word is missing), and puts the marker back
// after the rating. The words it leaves out are refused, completed or taken as no value by the
// section entries (the traffic; a sieve tray's hole area; type 10 rates a hole area outside
// (0, 1] as 10 %), have a documented outcome (the system factor: no flood), a rule of the
// tray calculation (bottom widths, froth density, dry multiplier, allowed downcomer velocity, the
// deck's wet coefficient and exponent), or form no result where the tray is rated as given (the
// clearances and the weir heights of passes 2 to 4, carried only; the downcomer widths and
// position; the design-check limits).
enum class TodReadBy : std::uint8_t {
  kEvery,     // every tray
  kHoles,     // sieve trays and orifice decks of type 10 (integer word 29 = 0)
  kValves,    // valve trays (types 3 to 5) and valve decks of type 10 (integer word 29 above 0)
  kCaps,      // bubble caps
  kMultiple,  // the multiple-downcomer layout (layout mode 1) of a type other than 10
  kDeck,      // decks of type 10
  kRatedDeck  // decks of type 10 rated with their deck's correlations (integer word 30 = 1)
};
struct TodAsGivenRow {
  TodWord word;
  std::string_view name;  // as a history line names it: the word's index name in mixed case
  TodReadBy read_by;
  double fallback = numeric::RMISS;  // the default; RMISS: none
  // The tray's percent of the system limit is formed from the word (the liquid-load percent, and
  // the net area the multiple-downcomer geometry or a rated deck's downcomer fraction gives),
  // except by the Ballast method of the tray engine (column area and diameter alone).
  bool forms_limit = false;
};
inline constexpr bool kFormsLimit = true;
inline constexpr TodAsGivenRow kTodAsGiven[] = {
    {tod_real::kLoadFactor, "LoadFactor", TodReadBy::kEvery, 1.0},
    {tod_real::kWeirHeight, "WeirHeightPass1", TodReadBy::kEvery},
    {tod_real::kHoleDiameter, "HoleDiameter", TodReadBy::kHoles},
    {tod_real::kDeckThickness, "DeckThickness", TodReadBy::kEvery},
    {tod_real::kWetMultiplier, "WetMultiplier", TodReadBy::kEvery},
    {tod_real::kSystemLimitLoadPercent, "SystemLimitLoadPercent", TodReadBy::kEvery, numeric::RMISS, kFormsLimit},
    {tod_real::kValveDensity, "ValveDensity", TodReadBy::kValves},
    {tod_real::kValveLegHeight, "ValveLegHeight", TodReadBy::kValves},
    {tod_real::kValveThickness, "ValveThickness", TodReadBy::kValves},
    {tod_real::kCapDiameter, "CapDiameter", TodReadBy::kCaps},
    {tod_real::kCapDensity, "CapDensity", TodReadBy::kCaps},
    {tod_real::kMultiDcWidth, "MultiDcWidth", TodReadBy::kMultiple, numeric::RMISS, kFormsLimit},
    {tod_real::kMultiDcEndClearance, "MultiDcEndClearance", TodReadBy::kMultiple, numeric::RMISS, kFormsLimit},
    {tod_real::kMultiDcPitch, "MultiDcPitch", TodReadBy::kMultiple, numeric::RMISS, kFormsLimit},
    {tod_real::kMultiDcAreaFactor, "MultiDcAreaFactor", TodReadBy::kMultiple},
    {tod_real::kMultiDcClearanceDrop, "MultiDcClearanceDrop", TodReadBy::kMultiple},
    {tod_real::kDeckActiveFraction, "DeckActiveFraction", TodReadBy::kDeck},
    {tod_real::kDeckWeirLength, "DeckWeirLength", TodReadBy::kRatedDeck},
    {tod_real::kDeckDowncomerFraction, "DeckDowncomerFraction", TodReadBy::kRatedDeck, numeric::RMISS, kFormsLimit},
    {tod_real::kDeckUnderDowncomerFraction, "DeckUnderDowncomerFraction", TodReadBy::kDeck},
    {tod_real::kDeckClearLiquid, "DeckClearLiquid", TodReadBy::kDeck},
    {tod_real::kTraySpacing, "TraySpacing", TodReadBy::kEvery},
    {tod_real::kDiameter, "Diameter", TodReadBy::kEvery, numeric::RMISS, kFormsLimit},
};
inline constexpr std::size_t kTodAsGivenRows = std::size(kTodAsGiven);
static_assert(kTodAsGivenRows <= 32);

// Whether a tray (ti: its integer part) reads the words of a row read by `by`.
bool tod_read_by(TodReadBy by, const std::int64_t* ti);

// The row of kTodAsGiven of a word (kTodAsGivenRows when none).
constexpr std::size_t tod_as_given_row(TodWord word) {
  std::size_t k = 0;
  while (k < kTodAsGivenRows && kTodAsGiven[k].word.word != word.word) ++k;
  return k;
}

// Whether the default layout completes the tray in the rating step: layout mode 0, a tray type
// other than 10.
inline bool tod_completed(const std::int64_t* ti) {
  return ti[tod_int::kLayoutMode] == 0 && ti[tod_int::kTrayType] != kTodOtherDeck;
}

// The rows of kTodAsGiven whose word is missing from a tray rated as given and read by it (bit k:
// row k); none for a tray the default layout completes. ti: integer part; tr: real part (values).
std::uint32_t tod_as_given_missing(const std::int64_t* ti, const double* tr);
// The same rows for any tray, whether or not the default layout would complete it (the operating
// diagram rates its tray as the host gives it).
std::uint32_t tod_missing_rows_read(const std::int64_t* ti, const double* tr);

// Keeps the codes (6 words) and values (22 words) of the tray with the largest liquid volumetric
// flow. values[0] is the running maximum and must hold a starting value before the first tray
// (0 makes every tray with liquid a candidate); a tie goes to the later tray.
template <class R>
void TODRESCPY(const std::int64_t* ti, const R* tr, std::int64_t* codes, double* values, const R* out);

// ---- copy tables -------------------------------------------------------------------------------
//
// One row per copied word: the tray record's part and word, the position in the other record
// (a layout record's cell in position order, or a highest-liquid-load record's position), the
// rule, and the tray type the row is limited to (0: every type). The step's code reads these rows;
// words the rows do not name are formed by the code itself (the count mode, the design percent of
// flood, the liquid volumetric flow and the gap between caps).

enum class TodPart : std::uint8_t { kInt, kReal, kOut };
enum class TodCopyRule : std::uint8_t {
  kAlways,        // copied whatever either side holds
  kWhereMissing,  // written into the tray record only where its value is missing (RMISS or more)
  kPercent,       // a percentage as a fraction (x 0.01); RMISS where the percentage is missing
};

struct TodCopyRow {
  TodPart part;
  std::uint16_t word;
  std::uint8_t pos;
  TodCopyRule rule = TodCopyRule::kAlways;
  std::int8_t only_type = 0;
  constexpr TodCopyRow(TodPart p, TodWord w, std::size_t at, TodCopyRule r = TodCopyRule::kAlways,
                       std::int64_t type = 0)
      : part(p), word(static_cast<std::uint16_t>(w.word)), pos(static_cast<std::uint8_t>(at)), rule(r),
        only_type(static_cast<std::int8_t>(type)) {}
};

namespace tod_copy {

namespace ti = tod_int;
namespace tr = tod_real;
namespace to = tod_out;
constexpr TodPart I = TodPart::kInt;
constexpr TodPart Re = TodPart::kReal;
constexpr TodPart O = TodPart::kOut;
constexpr TodCopyRule kMissing = TodCopyRule::kWhereMissing;

// Tray codes into the default layout's integer input (TODDEFIN_I). Position 15 is the count mode,
// position 18 stays missing.
inline constexpr TodCopyRow kDefaultCodesIn[] = {
    {I, ti::kTrayType, 0},           {I, ti::kPasses, 1},           {I, ti::kFloodMethod, 2},
    {I, ti::kDcVelocityCorrelation, 3}, {I, ti::kLayoutOption, 4},
    {I, ti::kValveCode, 5, TodCopyRule::kAlways, kTodBallast},
    {I, ti::kValveCode, 6, TodCopyRule::kAlways, kTodFlexitray},
    {I, ti::kValveCode, 7, TodCopyRule::kAlways, kTodFloatValve},
    {I, ti::kCapSize, 8},            {I, ti::kSkirtHeight, 9},      {I, ti::kValveCount, 10},
    {I, ti::kCapCount, 11},          {I, ti::kValveThicknessCode, 12}, {I, ti::kValveMaterial, 13},
    {I, ti::kRatingMark, 14},        {I, ti::kHoleCount, 16},       {I, ti::kOffCentrePlacement, 17},
};

// Tray reals into the default layout's real input (TODDEFIN_R). Position 22 is the design percent
// of flood; positions 9, 18 and 24 stay missing.
inline constexpr TodCopyRow kDefaultRealsIn[] = {
    {Re, tr::kDiameter, 0},         {Re, tr::kTraySpacing, 1},     {Re, tr::kWeirHeight, 2},
    {Re, tr::kHoleDiameter, 3},     {Re, tr::kHoleAreaPercent, 4}, {Re, tr::kDeckThickness, 5},
    {Re, tr::kSystemFactor, 6},     {Re, tr::kWetMultiplier, 7},   {Re, tr::kClearance, 8},
    {Re, tr::kAllowedDrop, 10},     {Re, tr::kAllowedFlood, 11},   {Re, tr::kAllowedBackup, 12},
    {Re, tr::kSystemLimitLoadPercent, 13}, {Re, tr::kMaxWeirLoad, 14}, {Re, tr::kMinWeirLoad, 15},
    {Re, tr::kLoadFactor, 16},      {Re, tr::kValveDensity, 17},   {Re, tr::kCapDensity, 19},
    {Re, tr::kCapDiameter, 20},     {Re, tr::kValveLegHeight, 21}, {Re, tr::kSurfaceTension, 23},
};

// The default layout's integer output (TODDEFOUT_I) back into the tray codes, given or not. The
// valve type goes back for the tray type read on the way in; integer word 33 receives the count
// mode; the downcomer velocity correlation (word 24) and the number of holes stay as they were.
inline constexpr TodCopyRow kDefaultCodesBack[] = {
    {I, ti::kTrayType, 0},           {I, ti::kPasses, 1},           {I, ti::kFloodMethod, 2},
    {I, ti::kLayoutOption, 3},
    {I, ti::kValveCode, 5, TodCopyRule::kAlways, kTodBallast},
    {I, ti::kValveCode, 6, TodCopyRule::kAlways, kTodFlexitray},
    {I, ti::kValveCode, 7, TodCopyRule::kAlways, kTodFloatValve},
    {I, ti::kCapSize, 8},            {I, ti::kSkirtHeight, 9},      {I, ti::kValveCount, 10},
    {I, ti::kCapCount, 11},          {I, ti::kValveThicknessCode, 12}, {I, ti::kValveMaterial, 13},
    {I, ti::kRatingMark, 14},
};

// The default layout's real output (TODDEFOUT_R) back into the tray reals where they are missing.
// The bottom downcomer widths (words 14 to 16) and words 17 to 19 are never written.
inline constexpr TodCopyRow kDefaultRealsBack[] = {
    {Re, tr::kTraySpacing, 1, kMissing},     {Re, tr::kDiameter, 0, kMissing},
    {Re, tr::kWeirHeight, 2, kMissing},      {Re, tr::kWeirHeight + 1, 2, kMissing},
    {Re, tr::kWeirHeight + 2, 2, kMissing},  {Re, tr::kWeirHeight + 3, 2, kMissing},
    {Re, tr::kHoleDiameter, 3, kMissing},    {Re, tr::kHoleAreaPercent, 4, kMissing},
    {Re, tr::kDeckThickness, 5, kMissing},   {Re, tr::kSystemFactor, 6, kMissing},
    {Re, tr::kWetMultiplier, 7, kMissing},   {Re, tr::kClearance, 8, kMissing},
    {Re, tr::kClearance + 1, 8, kMissing},   {Re, tr::kClearance + 2, 8, kMissing},
    {Re, tr::kTopWidth, 9, kMissing},        {Re, tr::kTopWidth + 1, 10, kMissing},
    {Re, tr::kTopWidth + 2, 11, kMissing},   {Re, tr::kOffCentrePosition, 12, kMissing},
    {Re, tr::kAllowedDrop, 14, kMissing},    {Re, tr::kAllowedFlood, 15, kMissing},
    {Re, tr::kAllowedBackup, 16, kMissing},  {Re, tr::kSystemLimitLoadPercent, 17, kMissing},
    {Re, tr::kMaxWeirLoad, 18, kMissing},    {Re, tr::kMinWeirLoad, 19, kMissing},
    {Re, tr::kLoadFactor, 20, kMissing},     {Re, tr::kValveDensity, 21, kMissing},
    {Re, tr::kCapDensity, 22, kMissing},     {Re, tr::kValveLegHeight, 23, kMissing},
    {Re, tr::kValveThickness, 24, kMissing}, {Re, tr::kCapDiameter, 25, kMissing},
};

// Tray codes into the weir geometry's integer input (TODSWBIN_I), read after the codes went back.
inline constexpr TodCopyRow kWeirCodesIn[] = {
    {I, ti::kPasses, 0}, {I, ti::kModifiedSideWeir, 1}, {I, ti::kSideWeirShape, 2}, {I, ti::kPicketFence, 3},
};

// Tray reals into the weir geometry's real input (TODSWBIN_R), read after the completion.
inline constexpr TodCopyRow kWeirRealsIn[] = {
    {Re, tr::kDiameter, 0},          {Re, tr::kTopWidth, 1},          {Re, tr::kTopWidth + 1, 2},
    {Re, tr::kTopWidth + 2, 3},      {Re, tr::kOffCentrePosition, 4}, {Re, tr::kMinWeirLoad, 5},
    {Re, tr::kMaxWeirLoad, 6},       {Re, tr::kSideWeirSweep, 7},     {Re, tr::kSideWeirWidth1, 8},
    {Re, tr::kSideWeirWidth2, 9},    {Re, tr::kSideWeirLength, 10},   {Re, tr::kSideWeirChord, 11},
    {Re, tr::kPicketFence, 12},      {Re, tr::kPicketFence + 1, 13},  {Re, tr::kPicketFence + 2, 14},
    {Re, tr::kPicketFence + 3, 15},
};

// The weir geometry's output (TODSWBOUT_R) back into real words 44 to 52, given or not.
inline constexpr TodCopyRow kWeirRealsBack[] = {
    {Re, tr::kSideWeirSweep, 0},   {Re, tr::kSideWeirWidth1, 1}, {Re, tr::kSideWeirWidth2, 2},
    {Re, tr::kSideWeirLength, 3},  {Re, tr::kSideWeirChord, 4},  {Re, tr::kPicketFence, 5},
    {Re, tr::kPicketFence + 1, 6}, {Re, tr::kPicketFence + 2, 7}, {Re, tr::kPicketFence + 3, 8},
};

// Codes of the highest-liquid-load tray (6 words).
inline constexpr std::size_t kHighLoadCodeWords = 6;
inline constexpr TodCopyRow kHighLoadCodes[] = {
    {I, ti::kFloodMethod, 0},        {I, ti::kLayoutOption, 1},       {I, ti::kValveCode, 2},
    {I, ti::kValveThicknessCode, 3}, {I, ti::kDeckThicknessCode, 4}, {I, ti::kPasses, 5},
};

// Values of the highest-liquid-load tray (22 words). Position 0 is the liquid volumetric flow that
// decides the copy, position 20 the gap between caps.
inline constexpr std::size_t kHighLoadValueWords = 22;
inline constexpr std::size_t kHighLoadFlow = 0;
inline constexpr std::size_t kHighLoadCapGap = 20;
inline constexpr TodCopyRow kHighLoadValues[] = {
    {Re, tr::kWeirHeight, 1},       {Re, tr::kClearance, 2},        {Re, tr::kTopWidth, 3},
    {Re, tr::kTopWidth + 1, 4},     {Re, tr::kTopWidth + 2, 5},     {Re, tr::kBottomWidth, 6},
    {Re, tr::kBottomWidth + 1, 7},  {Re, tr::kBottomWidth + 2, 8},  {Re, tr::kUnread17, 9},
    {Re, tr::kUnread17 + 1, 10},    {Re, tr::kUnread17 + 2, 11},    {Re, tr::kHoleDiameter, 12},
    {Re, tr::kHoleAreaPercent, 13, TodCopyRule::kPercent},          {Re, tr::kDeckThickness, 14},
    {Re, tr::kValveDensity, 15},    {Re, tr::kValveThickness, 16},  {Re, tr::kValveLegHeight, 17},
    {Re, tr::kCapDensity, 18},      {O, to::kCapDiameter, 19},      {O, to::kLiquidVolume, 21},
};

}  // namespace tod_copy

// ---- services of the completion -------------------------------------------------------------

// The default layout and the weir geometry the completion calls. TODAPPDEF and TODRATE1 call the
// library's own; a test or a benchmark hands its own through tod_complete_layout and
// tod_rate_tray.
template <class R>
struct TodLayoutCalls {
  void (*default_layout)(const R&, double, const R&, const R&, const TODDEFIN_I&, const TODDEFIN_R<R>&,
                         TODDEFOUT_I&, TODDEFOUT_R<R>&, channel::ENGCTL&, const LayoutSizers&) = TODDEFLT<R>;
  void (*weir_geometry)(const R&, const R&, const TODSWBIN_I&, const TODSWBIN_R<R>&, TODSWBOUT_R<R>&) = TODSWBPF<R>;
};

// The count mode handed to the default layout: 0 from the density, 1 from the count, 2 neither.
// Caps look at the cap density first, every other tray type at the number of valves first.
std::int64_t tod_count_mode(const std::int64_t* ti, double cap_density, double valve_density);

// TODAPPDEF and TODRATE1 over the given services.
template <class R>
void tod_complete_layout(std::int64_t* ti, const TodView<R>& tr, channel::ENGCTL& ctl, double floodfrac,
                         const TodLayoutCalls<R>& calls);
template <class R>
std::int64_t tod_rate_tray(std::int64_t* ti, const TodView<R>& tr, const TodView<R>& out, std::int64_t* flags,
                           channel::ENGCTL& ctl, const TodLayoutCalls<R>& calls);
// The rating of a tray rated as given (one the default layout does not complete) whose missing
// rows, tod_as_given_missing, the caller has found: rows.
template <class R>
std::int64_t tod_rate_as_given(std::int64_t* ti, const TodView<R>& tr, const TodView<R>& out, std::int64_t* flags,
                               channel::ENGCTL& ctl, std::uint32_t rows);

}  // namespace kolm::detailed_tray
