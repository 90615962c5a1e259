// The class of each word of the detailed tray model's tray records (TOD_TRAYRT's TrayRealInput
// and TODTRAYINT, TOD_TRAYSZ's TODTRAYREAL and TODTRAYINT, the operating diagram's reals and
// integers; kolm/tod_records.h, KOLM_TOD_REAL_*, KOLM_TOD_INT_*): what a value below 0 means for
// it, as channel/input_classes.h says for the entries' real inputs. These are the class table's
// rows of the records' words (channel/entry_classes.h has them by_word). A word the tray model
// gives a meaning at 0 or below (a default, a derivation) is a code; a quantity without meaning
// below 0 a magnitude (the allowed drop, flood and backup the design checks and the diagram's
// limits read among them); a word the tray model does not read forms no result and is signed.
// The table names every word of the real record once, in order: a word without a class does not
// compile.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "channel/input_classes.h"
#include "detailed_tray/tod_record.h"

namespace kolm::detailed_tray {

struct TodWordClass {
  std::size_t word;
  channel::InputClass input_class;
};

namespace tod_word_classes {
namespace rw = tod_real;
constexpr channel::InputClass M = KOLM_INPUT_MAGNITUDE, S = KOLM_INPUT_SIGNED, C = KOLM_INPUT_CODE;
constexpr std::size_t kWords = kTodRealWords;
// clang-format off
inline constexpr TodWordClass kRows[] = {
    {rw::kTraySpacing, M},
    {rw::kDiameter, C},              // 0 or below: sized, where the default layout completes the tray
    {rw::kSystemFactor, M},
    {rw::kLoadFactor, M},            // missing: 1
    {rw::kWeirHeight, M}, {rw::kWeirHeight + 1, M}, {rw::kWeirHeight + 2, M}, {rw::kWeirHeight + 3, M},
    {rw::kClearance, M}, {rw::kClearance + 1, M}, {rw::kClearance + 2, M},
    {rw::kTopWidth, M}, {rw::kTopWidth + 1, M}, {rw::kTopWidth + 2, M},
    {rw::kBottomWidth, M}, {rw::kBottomWidth + 1, M}, {rw::kBottomWidth + 2, M},  // missing: the top width
    {rw::kUnread17, S}, {rw::kUnread17 + 1, S}, {rw::kUnread17 + 2, S},          // not read
    {rw::kHoleDiameter, M},
    {rw::kHoleAreaPercent, C},       // a type-10 deck: outside (0, 1] 10 %
    {rw::kDeckThickness, M},
    {rw::kWetMultiplier, M},
    {rw::kMaxWeirLoad, M},
    {rw::kMinWeirLoad, M},
    {rw::kAllowedDrop, M},           // a limit of the design checks and of the diagram's drop curve
    {rw::kLiquidDensity, M}, {rw::kVapourDensity, M}, {rw::kLiquidViscosity, M},
    {rw::kCarried30, M},             // the vapour viscosity, carried into an output word
    {rw::kSurfaceTension, M},
    {rw::kSystemLimitLoadPercent, M},
    {rw::kLiquidMass, M}, {rw::kVapourMass, M},
    {rw::kAllowedFlood, M},          // a limit of the design checks and of the diagram's flood curve
    {rw::kAllowedBackup, M},         // a limit of the design checks and of the diagram's backup curve
    {rw::kValveDensity, M},
    {rw::kValveLegHeight, M},
    {rw::kCapDiameter, M},
    {rw::kCapDensity, M},
    {rw::kOffCentrePosition, M},     // a distance from the column centre
    {rw::kValveThickness, M},
    {rw::kFrothDensity, C},          // not above 0: from the densities
    // The modified side weir: a sweep depth, width, leg or chord of 0 or below takes the weir
    // routine's default.
    {rw::kSideWeirSweep, C}, {rw::kSideWeirWidth1, C}, {rw::kSideWeirWidth2, C}, {rw::kSideWeirLength, C},
    {rw::kSideWeirChord, C},
    // Blocked fractions of the picket-fence weirs: one below 0 leaves an open fraction above 1,
    // which the weir routine derives anew.
    {rw::kPicketFence, C}, {rw::kPicketFence + 1, C}, {rw::kPicketFence + 2, C}, {rw::kPicketFence + 3, C},
    {rw::kAllowedDcVelocityPercent, C},  // outside 0 to 100: 100
    {rw::kMultiDcWidth, M}, {rw::kMultiDcEndClearance, M}, {rw::kMultiDcPitch, M}, {rw::kMultiDcAreaFactor, M},
    {rw::kMultiDcClearanceDrop, M},
    {rw::kDeckActiveFraction, M},
    {rw::kDeckWeirLength, M},
    {rw::kUnread61, S},              // not read
    {rw::kDeckDowncomerFraction, M},
    {rw::kDeckUnderDowncomerFraction, M},
    {rw::kDeckClearLiquid, M},
    {rw::kDryMultiplier, C},         // not above 0: 1
    {rw::kDeckWetCoefficient, C},    // not above 0: 0
    {rw::kDeckWetExponent, C},       // not above 0: 0
};
// clang-format on
inline constexpr std::size_t kRead = std::size(kRows);
static_assert(kRead == rw::kUnread68, "a class for every word the tray model reads");

constexpr bool in_order() {
  for (std::size_t k = 0; k < kRead; ++k)
    if (kRows[k].word != k) return false;
  return true;
}
static_assert(in_order(), "the rows name the words in order, each once");

}  // namespace tod_word_classes

// The class of every word of the real tray record: the rows above, then the words no routine
// reads (68 to 99), signed.
inline constexpr std::array<channel::InputClass, kTodRealWords> kTodRealWordClasses = [] {
  std::array<channel::InputClass, kTodRealWords> c{};
  for (std::size_t w = 0; w < kTodRealWords; ++w)
    c[w] = w < tod_word_classes::kRead ? tod_word_classes::kRows[w].input_class : KOLM_INPUT_SIGNED;
  return c;
}();

// The class of word `word` (0 to 99) of the real tray record.
constexpr channel::InputClass tod_real_word_class(std::size_t word) { return kTodRealWordClasses[word]; }

// The class of each word of the integer tray record (TOD_TRAYRT's and TOD_TRAYSZ's TODTRAYINT, the
// operating diagram's integers; kolm/tod_records.h, KOLM_TOD_INT_*). The numbers of caps and of
// valves are counts: one below 0 is no number, the count missing (99999999), from which the tray
// derives it from its density as it does for a missing one. Every other word is a code the tray
// model reads by its own rule (a method, a type, a switch, a layout choice; the number of holes,
// computed where it is not 1 to 99999998) or a tag it does not read.
struct TodIntWordClass {
  std::size_t word;
  channel::InputClass input_class;
  std::string_view name;  // as a history line names it
};
namespace tod_word_classes {
inline constexpr TodIntWordClass kCountWords[] = {
    {tod_int::kCapCount, KOLM_INPUT_COUNT, "CapCount"},
    {tod_int::kValveCount, KOLM_INPUT_COUNT, "ValveCount"},
};
}  // namespace tod_word_classes
inline constexpr std::array<channel::InputClass, kTodIntWords> kTodIntWordClasses = [] {
  std::array<channel::InputClass, kTodIntWords> c{};
  c.fill(KOLM_INPUT_CODE);
  for (const TodIntWordClass& w : tod_word_classes::kCountWords) c[w.word] = w.input_class;
  return c;
}();

// The class of word `word` (0 to 34) of the integer tray record.
constexpr channel::InputClass tod_int_word_class(std::size_t word) { return kTodIntWordClasses[word]; }

// The real inputs of the section entries (TOD_TRAYRT's and TOD_TRAYSZ's, by their table names)
// that fill a word of the tray record: the first word they fill.
struct TodInputWord {
  std::string_view name;
  std::size_t word;
};
namespace tod_word_classes {
// clang-format off
inline constexpr TodInputWord kInputWords[] = {
    {"TraySpacing", rw::kTraySpacing},         {"Diameter", rw::kDiameter},
    {"SystemFoamingFactor", rw::kSystemFactor}, {"TrayReal4", rw::kLoadFactor},
    {"WeirHeight", rw::kWeirHeight},           {"Clearance", rw::kClearance},
    {"TopWidth", rw::kTopWidth},               {"BottomWidth", rw::kBottomWidth},
    {"StraightHeightAboveSlope", rw::kUnread17}, {"HoleDiameter", rw::kHoleDiameter},
    {"DeckThickness", rw::kDeckThickness},     {"TrayReal24", rw::kWetMultiplier},
    {"ValveDensity", rw::kValveDensity},       {"ValveLift", rw::kValveLegHeight},
    {"CapDiameter", rw::kCapDiameter},         {"TrayReal42", rw::kOffCentrePosition},
    {"ValveThickness", rw::kValveThickness},   {"TrayReal66", rw::kDryMultiplier},
    {"LiqMassDensity", rw::kLiquidDensity},    {"VapMassDensity", rw::kVapourDensity},
    {"LiqViscosity", rw::kLiquidViscosity},    {"VapViscosity", rw::kCarried30},
    {"SurfaceTension", rw::kSurfaceTension},   {"LiqMassFlowRate", rw::kLiquidMass},
    {"VapMassFlowRate", rw::kVapourMass}};
// clang-format on
}  // namespace tod_word_classes

// Whether the classes of an entry's real inputs (rows, KOLM_INPUT_CLASSES) agree with the tray
// record: an input that fills a word has that word's class, whose screen refuses it; an input of
// class magnitude that fills none is one with a rule of its own (own), which refuses it below 0
// where the call reads it.
template <std::size_t N, std::size_t O>
constexpr bool tod_input_classes_agree(const std::array<channel::InputClassRow, N>& rows,
                                       const std::string_view (&own)[O]) {
  for (const channel::InputClassRow& r : rows) {
    bool placed = false;
    for (const TodInputWord& w : tod_word_classes::kInputWords)
      if (w.name == r.name) {
        if (tod_real_word_class(w.word) != r.input_class) return false;
        placed = true;
      }
    for (const std::string_view o : own) placed = placed || o == r.name;
    if (r.input_class == channel::InputClass::magnitude && !placed) return false;
  }
  return true;
}

}  // namespace kolm::detailed_tray
