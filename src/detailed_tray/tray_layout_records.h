// Records and workers of the detailed tray model's layout completion: the default layout
// (TODDEFLT), the downcomer balance (TODDCBAL), the layout geometry (TODGEOM), valve and cap
// counts (TODVLVCAP), swept-back and picket-fence weirs (TODSWBPF) and the conversion between
// weir lengths and downcomer widths (TODWLDCW).
//
// Every record is a run of 8-byte cells addressed by position from 0; the fields below are those
// cells in position order (the exported services copy the host's arrays in and out). An integer
// cell is missing at IMISS (99999999) or above, a real cell at RMISS (1e35) or above. Lengths m,
// areas m2, flows kg/s, densities kg/m3, surface tension N/m, weir loads m3/s per m of weir.
//
// The real records are templates over the real type R (double, or numeric::Dual in the
// derivative twins of TODDEFLT and TODSWBPF); a cell typed double carries no derivative in the
// twin. for_each_cell(record, f) calls f on every cell in position order (f takes R& and
// double&, or std::int64_t& for the integer records): the way to fill a record from a
// positional array, or to copy one out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "channel/engctl.h"
#include "channel/entry_classes.h"
#include "numeric/real.h"
#include "trays/valve_shared.h"

namespace kolm::detailed_tray {

// Every cell of a record missing: reals RMISS, integers IMISS (a record of this file, or any
// other with its for_each_cell).
template <class Record>
void mark_missing(Record& r) {
  for_each_cell(r, [](auto& c) {
    if constexpr (std::is_integral_v<std::remove_reference_t<decltype(c)>>) {
      c = numeric::IMISS;
    } else {
      c = numeric::RMISS;
    }
  });
}

// Whether a cell's unit is that of a length or an area.
constexpr bool is_length_or_area(std::string_view unit) { return unit == "m" || unit == "m2"; }

// One record from its field list: X(type, name, unit, meaning) per cell, in position order. The
// unit is the SI unit of the cell ("" for a code, a count, a fraction or a percentage given as
// such in its meaning); the header generator writes the rows into kolm/layout_records.h as the
// host's named indices (KOLM_<record>_<NAME>), with their units and meanings. A real record's
// for_each_cell_unit(record, f) calls f(cell, unit) on every cell in position order, and every
// record's for_each_cell_named(record, f) f(cell, name, unit), the field's name as a line gives it.
#define KOLM_LAYOUT_FIELD(type, name, ...) type name;
#define KOLM_LAYOUT_VISIT(type, name, ...) f(r.name);
#define KOLM_LAYOUT_VISIT_UNIT(type, name, unit, ...) f(r.name, unit);
#define KOLM_LAYOUT_VISIT_NAME(type, name, unit, ...) f(r.name, std::string_view(#name), std::string_view(unit));
#define KOLM_LAYOUT_RECORD(Record, FIELDS, cells)                                      \
  struct Record {                                                                    \
    FIELDS(KOLM_LAYOUT_FIELD)                                                        \
  };                                                                                 \
  template <class Fn>                                                                \
  void for_each_cell(Record& r, Fn&& f) {                                            \
    FIELDS(KOLM_LAYOUT_VISIT)                                                        \
  }                                                                                  \
  template <class Fn>                                                                \
  void for_each_cell(const Record& r, Fn&& f) {                                      \
    FIELDS(KOLM_LAYOUT_VISIT)                                                        \
  }                                                                                  \
  template <class Fn>                                                                \
  void for_each_cell_named(Record& r, Fn&& f) {                                      \
    FIELDS(KOLM_LAYOUT_VISIT_NAME)                                                   \
  }                                                                                  \
  template <class Fn>                                                                \
  void for_each_cell_named(const Record& r, Fn&& f) {                                \
    FIELDS(KOLM_LAYOUT_VISIT_NAME)                                                   \
  }                                                                                  \
  static_assert(sizeof(Record) == 8 * (cells) && std::is_trivially_copyable_v<Record>, \
                #Record " is " #cells " cells of 8 bytes");
#define KOLM_LAYOUT_REAL_RECORD(Record, FIELDS, cells)                                 \
  template <class R = double>                                                        \
  struct Record {                                                                    \
    FIELDS(KOLM_LAYOUT_FIELD)                                                        \
  };                                                                                 \
  template <class R, class Fn>                                                       \
  void for_each_cell(Record<R>& r, Fn&& f) {                                         \
    FIELDS(KOLM_LAYOUT_VISIT)                                                        \
  }                                                                                  \
  template <class R, class Fn>                                                       \
  void for_each_cell(const Record<R>& r, Fn&& f) {                                   \
    FIELDS(KOLM_LAYOUT_VISIT)                                                        \
  }                                                                                  \
  template <class R, class Fn>                                                       \
  void for_each_cell_unit(Record<R>& r, Fn&& f) {                                    \
    FIELDS(KOLM_LAYOUT_VISIT_UNIT)                                                   \
  }                                                                                  \
  template <class R, class Fn>                                                       \
  void for_each_cell_named(Record<R>& r, Fn&& f) {                                   \
    FIELDS(KOLM_LAYOUT_VISIT_NAME)                                                   \
  }                                                                                  \
  template <class R, class Fn>                                                       \
  void for_each_cell_named(const Record<R>& r, Fn&& f) {                             \
    FIELDS(KOLM_LAYOUT_VISIT_NAME)                                                   \
  }                                                                                  \
  static_assert(sizeof(Record<double>) == 8 * (cells) && std::is_trivially_copyable_v<Record<double>>, \
                #Record " is " #cells " cells of 8 bytes");

// The classes of the words of a record a host hands in (channel/entry_classes.h): which values of
// each word the service's intake refuses and takes as the word missing (take_host_words of
// detailed_tray/host_words.h, as the services take their records in). One row per word in position order, named as its field, so that a record without
// its table, or a table that does not name every word of its record in order, does not compile.
// A code's meaning is the worker's own word for what a value of 0 or less, or one its rule keeps,
// stands for; a word no worker reads is unread and never refused.
template <class Record>
struct WordClasses;
#define KOLM_LAYOUT_NAME(type, name, ...) #name,
template <std::size_t N, std::size_t M>
consteval bool names_words(const channel::InputRow (&rows)[N], const std::string_view (&names)[M]) {
  if (N != M) return false;
  for (std::size_t k = 0; k < N; ++k)
    if (rows[k].arg != names[k] || !(rows[k].input() || rows[k].flow == channel::Flow::unread)) return false;
  return true;
}
#define KOLM_LAYOUT_CLASSES(Record, FIELDS, ...)                               \
  template <>                                                                \
  struct WordClasses<Record> {                                               \
    static constexpr channel::InputRow rows[] = {__VA_ARGS__};               \
    static constexpr std::string_view names[] = {FIELDS(KOLM_LAYOUT_NAME)};  \
  };                                                                         \
  static_assert(names_words(WordClasses<Record>::rows, WordClasses<Record>::names), \
                #Record ": a class for every word, in order")

namespace word_rows {
using channel::code;
using channel::count;
using channel::magnitude;
using channel::positive;
using channel::unread;
inline constexpr std::string_view kPasses = "a pass count outside 1 to 4 selects no layout";
inline constexpr auto kPassCount = channel::selects::pass_count;
inline constexpr std::string_view kSwitch = "1 switches it on, any other value off";
}  // namespace word_rows
// The words the downcomer balance and the layout geometry share, in their order: the downcomer
// widths, the off-centre position and the liquid flow.
#define KOLM_LAYOUT_DOWNCOMER_CLASSES                                                              \
  word_rows::magnitude("SideTopWidth"), word_rows::magnitude("SideBottomWidth"),                   \
      word_rows::magnitude("CenterTopWidth"), word_rows::magnitude("CenterBottomWidth"),           \
      word_rows::magnitude("OffCenterTopWidth"), word_rows::magnitude("OffCenterBottomWidth"),     \
      word_rows::magnitude("OffCenterPosition"), word_rows::magnitude("LiquidMassFlow")

// ---- default layout -----------------------------------------------------------------------

// Integer input of the default layout (19 cells).
#define KOLM_TODDEFIN_I(X) \
  X(std::int64_t, TrayType, "", "tray type: 1 bubble caps, 2 sieve, 3 Ballast, 4 Flexitray, 5 float valve (other codes are carried; missing: 2)") \
  X(std::int64_t, NumberOfPasses, "", "passes 1 to 4; missing: sized") \
  X(std::int64_t, FloodingMethod, "", "tray flooding method code (missing: 8; tray type 4 always 7)") \
  X(std::int64_t, DowncomerVelocityMethod, "", "downcomer design-velocity correlation: 1 caps, sieve and Ballast, 2 Flexitray, 3 float valve (tray types 3 to 5 set theirs; a magnitude above 3 becomes 1)") \
  X(std::int64_t, TrayWord4, "", "code carried through unchanged, integer word 4 of the tray record (missing: 1)") \
  X(std::int64_t, BallastValveType, "", "valve type of a Ballast tray (missing: 1)") \
  X(std::int64_t, FlexitrayValveType, "", "valve type of a Flexitray tray (missing: 13)") \
  X(std::int64_t, FloatValveType, "", "valve type of a float-valve tray (missing: 11)") \
  X(std::int64_t, BubbleCapSizeCode, "", "cap size code 1 to 3 (missing: 1)") \
  X(std::int64_t, SkirtHeightCode, "", "skirt height code 1 to 3 (missing: 2)") \
  X(std::int64_t, NumberOfValves, "", "number of valves (see CountMode)") \
  X(std::int64_t, NumberOfCaps, "", "number of caps (see CountMode)") \
  X(std::int64_t, ValveThicknessCode, "", "valve thickness code 1 to 6 (otherwise 4)") \
  X(std::int64_t, ValveMaterialCode, "", "valve material code 1 to 9 (missing: 1)") \
  X(std::int64_t, TrayWord17, "", "code carried through unchanged, integer word 17 of the tray record (missing: 1)") \
  X(std::int64_t, CountMode, "", "0: the densities are given and the counts follow; 1: the counts are given and the densities follow; other values: default densities") \
  X(std::int64_t, NumberOfHoles, "", "number of holes of a sieve tray (derived for tray type 2)") \
  X(std::int64_t, OffCenterPlacement, "", "off-centre and centre downcomers of 3- and 4-pass trays: 0 equal areas, 1 equal flow paths, other values no construction (missing: 1)") \
  X(std::int64_t, LowWeirLoadFlag, "", "1: the default minimum weir load is ten times lower")
KOLM_LAYOUT_RECORD(TODDEFIN_I, KOLM_TODDEFIN_I, 19)
KOLM_LAYOUT_CLASSES(TODDEFIN_I, KOLM_TODDEFIN_I,
    word_rows::code("TrayType", "a type without its own rules is carried, laid out as a sieve tray"),
    word_rows::code("NumberOfPasses", word_rows::kPasses, word_rows::kPassCount),
    word_rows::code("FloodingMethod", "a method without a sizing routine of its own: the generic one"),
    word_rows::code("DowncomerVelocityMethod", "a magnitude above 3: 1"),
    word_rows::code("TrayWord4", "carried as given"),
    word_rows::code("BallastValveType", "carried as given"),
    word_rows::code("FlexitrayValveType", "a type without a thickness of its own keeps the thickness code"),
    word_rows::code("FloatValveType", "carried as given"),
    word_rows::code("BubbleCapSizeCode", "a code outside 1 to 3 takes the cap density of code 1"),
    word_rows::code("SkirtHeightCode", "carried as given"),
    word_rows::count("NumberOfValves"),
    word_rows::count("NumberOfCaps"),
    word_rows::code("ValveThicknessCode", "a code outside 1 to 6: 4"),
    word_rows::code("ValveMaterialCode", "carried as given"),
    word_rows::code("TrayWord17", "carried as given"),
    word_rows::code("CountMode", "a mode other than 0 and 1: the default densities"),
    word_rows::count("NumberOfHoles"),
    word_rows::code("OffCenterPlacement", "a placement other than 0 and 1: no construction"),
    word_rows::code("LowWeirLoadFlag", word_rows::kSwitch));

// Real input of the default layout (25 cells).
#define KOLM_TODDEFIN_R(X) \
  X(R, Diameter, "m", "column diameter; missing, or 0 or less: sized") \
  X(R, TraySpacing, "m", "tray spacing (missing: 0.6096)") \
  X(R, WeirHeight, "m", "outlet weir height (missing: tray spacing / 12)") \
  X(R, HoleDiameter, "m", "sieve hole diameter (missing: 0.0127)") \
  X(R, HoleAreaPercent, "%", "hole area in percent of the active area (missing: 10, or derived with CountMode 1)") \
  X(R, DeckThickness, "m", "deck thickness (missing: 0.0034036)") \
  X(R, SystemFactor, "", "system (foaming) factor (missing: 1)") \
  X(R, AerationFactorMultiplier, "", "multiplier on the wet part of the tray pressure drop (missing: 1)") \
  X(R, Clearance, "m", "downcomer clearance (missing: from the weir height; then bounded)") \
  X(R, MinDowncomerAreaFraction, "", "least downcomer area as a fraction of the column area (missing: 0.1)") \
  X(R, AllowedPressureDrop, "Pa", "allowed tray pressure drop (missing: 2500)") \
  X(R, AllowedFloodPercent, "%", "allowed percent of flood (missing: 100)") \
  X(R, AllowedBackupPercent, "%", "allowed downcomer backup (missing: 100)") \
  X(R, SystemLimitLiquidPercent, "%", "liquid-load percentage of the system limit (missing: 10)") \
  X(R, MaxWeirLoad, "m3/s per m", "largest liquid load per metre of weir") \
  X(R, MinWeirLoad, "m3/s per m", "smallest liquid load per metre of weir") \
  X(R, OverDesignFactor, "", "multiplier on both mass flows (missing: 1)") \
  X(R, ValveDensity, "1/m2", "valves per m2 of active area (missing: 75)") \
  X(double, Unused18, "", "not read") \
  X(R, BubbleCapDensity, "1/m2", "caps per m2 of active area (missing: 50, 28 or 12 by cap size code)") \
  X(R, BubbleCapDiameter, "m", "bubble-cap diameter (missing: 0.0762)") \
  X(R, ValveLegHeight, "m", "valve leg height (missing: 0.00953)") \
  X(R, FloodPercent, "%", "design percent of flood (missing, 0 or less: 80)") \
  X(double, SurfaceTension, "N/m", "surface tension, for the capacity sizing (missing, 0 or less: 0.02)") \
  X(R, MinDowncomerArea, "m2", "least downcomer area per pass; used only above 0 and at most 100")
KOLM_LAYOUT_REAL_RECORD(TODDEFIN_R, KOLM_TODDEFIN_R, 25)
KOLM_LAYOUT_CLASSES(TODDEFIN_R<double>, KOLM_TODDEFIN_R,
    word_rows::code("Diameter", "0 or less: sized, as a missing one"),
    word_rows::positive("TraySpacing"),
    word_rows::magnitude("WeirHeight"),
    word_rows::magnitude("HoleDiameter"),
    word_rows::positive("HoleAreaPercent"),
    word_rows::magnitude("DeckThickness"),
    word_rows::magnitude("SystemFactor"),
    word_rows::magnitude("AerationFactorMultiplier"),
    word_rows::positive("Clearance"),
    word_rows::magnitude("MinDowncomerAreaFraction"),
    word_rows::magnitude("AllowedPressureDrop"),
    word_rows::magnitude("AllowedFloodPercent"),
    word_rows::magnitude("AllowedBackupPercent"),
    word_rows::magnitude("SystemLimitLiquidPercent"),
    word_rows::magnitude("MaxWeirLoad"),
    word_rows::magnitude("MinWeirLoad"),
    word_rows::positive("OverDesignFactor"),
    word_rows::magnitude("ValveDensity"),
    word_rows::unread("Unused18"),
    word_rows::magnitude("BubbleCapDensity"),
    word_rows::positive("BubbleCapDiameter"),
    word_rows::magnitude("ValveLegHeight"),
    word_rows::code("FloodPercent", "0 or less: 80, as a missing one"),
    word_rows::code("SurfaceTension", "0 or less: 0.02, as a missing one"),
    word_rows::code("MinDowncomerArea", "0 or less, or above 100: no least area"));

// Integer output of the default layout (20 cells; 16 to 19 stay IMISS).
#define KOLM_TODDEFOUT_I(X) \
  X(std::int64_t, TrayType, "", "tray type") \
  X(std::int64_t, NumberOfPasses, "", "passes, as sized") \
  X(std::int64_t, FloodingMethod, "", "flooding method") \
  X(std::int64_t, TrayWord4, "", "input cell 4, carried") \
  X(std::int64_t, DowncomerVelocityMethod, "", "downcomer design-velocity correlation (input cell 3)") \
  X(std::int64_t, BallastValveType, "", "valve type of a Ballast tray") \
  X(std::int64_t, FlexitrayValveType, "", "valve type of a Flexitray tray") \
  X(std::int64_t, FloatValveType, "", "valve type of a float-valve tray") \
  X(std::int64_t, BubbleCapSizeCode, "", "cap size code, as given") \
  X(std::int64_t, SkirtHeightCode, "", "skirt height code") \
  X(std::int64_t, NumberOfValves, "", "number of valves") \
  X(std::int64_t, NumberOfCaps, "", "number of caps") \
  X(std::int64_t, ValveThicknessCode, "", "valve thickness code") \
  X(std::int64_t, ValveMaterialCode, "", "valve material code") \
  X(std::int64_t, TrayWord17, "", "input cell 14, carried") \
  X(std::int64_t, NumberOfHoles, "", "number of holes of a sieve tray") \
  X(std::int64_t, Unused16, "", "stays missing") \
  X(std::int64_t, Unused17, "", "stays missing") \
  X(std::int64_t, Unused18, "", "stays missing") \
  X(std::int64_t, Unused19, "", "stays missing")
KOLM_LAYOUT_RECORD(TODDEFOUT_I, KOLM_TODDEFOUT_I, 20)

// Real output of the default layout (30 cells; 29 stays RMISS).
#define KOLM_TODDEFOUT_R(X) \
  X(R, Diameter, "m", "final column diameter") \
  X(R, TraySpacing, "m", "tray spacing") \
  X(R, WeirHeight, "m", "outlet weir height") \
  X(R, HoleDiameter, "m", "sieve hole diameter") \
  X(R, HoleAreaPercent, "%", "hole area in percent of the active area, given or derived") \
  X(R, DeckThickness, "m", "deck thickness") \
  X(R, SystemFactor, "", "system factor") \
  X(R, AerationFactorMultiplier, "", "multiplier on the wet part of the pressure drop") \
  X(R, Clearance, "m", "downcomer clearance, after bounding") \
  X(R, SideDowncomerWidth, "m", "side downcomer width, wall to weir chord") \
  X(R, CenterDowncomerWidth, "m", "centre downcomer width (0 for 1 and 3 passes)") \
  X(R, OffCenterDowncomerWidth, "m", "off-centre downcomer width (0 for 1 and 2 passes)") \
  X(R, OffCenterDowncomerPosition, "m", "distance of the off-centre downcomer's centre line from the column centre") \
  X(R, MinDowncomerAreaFraction, "", "least downcomer area as a fraction of the column area") \
  X(R, AllowedPressureDrop, "Pa", "allowed tray pressure drop") \
  X(R, AllowedFloodPercent, "%", "allowed percent of flood") \
  X(R, AllowedBackupPercent, "%", "allowed downcomer backup") \
  X(R, SystemLimitLiquidPercent, "%", "liquid-load percentage of the system limit") \
  X(R, MaxWeirLoad, "m3/s per m", "largest liquid load per metre of weir") \
  X(R, MinWeirLoad, "m3/s per m", "smallest liquid load per metre of weir") \
  X(R, OverDesignFactor, "", "multiplier on both mass flows") \
  X(R, ValveDensity, "1/m2", "valves per m2 of active area, given or derived") \
  X(R, BubbleCapDensity, "1/m2", "caps per m2 of active area, given or derived") \
  X(R, ValveLegHeight, "m", "valve leg height") \
  X(R, ValveThickness, "m", "valve thickness") \
  X(R, BubbleCapDiameter, "m", "bubble-cap diameter") \
  X(R, SuggestedDiameter, "m", "a given diameter whose downcomers would take more than a quarter of the column area: the diameter suggested instead") \
  X(R, FloodPercent, "%", "design percent of flood") \
  X(R, DowncomerAreaPerPass, "m2", "downcomer area per pass") \
  X(R, Unused29, "", "stays missing")
KOLM_LAYOUT_REAL_RECORD(TODDEFOUT_R, KOLM_TODDEFOUT_R, 30)

// ---- downcomer balance --------------------------------------------------------------------

#define KOLM_TODDCBIN_I(X) \
  X(std::int64_t, NumberOfPasses, "", "passes 1 to 4") \
  X(std::int64_t, SideWidthsGiven, "", "1: the side widths are given and set the target areas") \
  X(std::int64_t, CenterWidthsGiven, "", "1: the centre widths are given and set the target areas") \
  X(std::int64_t, SizingMode, "", "1: the target area comes from the downcomer design velocity") \
  X(std::int64_t, DowncomerVelocityMethod, "", "downcomer design-velocity correlation") \
  X(std::int64_t, TrayType, "", "tray type (for the design velocity)") \
  X(std::int64_t, OffCenterPlacement, "", "0 equal areas, 1 equal flow paths, other values no construction (exactly missing: 1)")
KOLM_LAYOUT_RECORD(TODDCBIN_I, KOLM_TODDCBIN_I, 7)
KOLM_LAYOUT_CLASSES(TODDCBIN_I, KOLM_TODDCBIN_I,
    word_rows::code("NumberOfPasses", word_rows::kPasses, word_rows::kPassCount),
    word_rows::code("SideWidthsGiven", word_rows::kSwitch),
    word_rows::code("CenterWidthsGiven", word_rows::kSwitch),
    word_rows::code("SizingMode", word_rows::kSwitch),
    word_rows::code("DowncomerVelocityMethod", "handed to the design velocity, whose own rule it is"),
    word_rows::code("TrayType", "handed to the design velocity, whose own rule it is"),
    word_rows::code("OffCenterPlacement", "a placement other than 0 and 1: no construction"));

#define KOLM_TODDCBIN_R(X) \
  X(R, Diameter, "m", "column diameter") \
  X(R, TraySpacing, "m", "tray spacing") \
  X(R, SideTopWidth, "m", "side downcomer top width") \
  X(R, SideBottomWidth, "m", "side downcomer bottom width") \
  X(R, CenterTopWidth, "m", "centre downcomer top width") \
  X(R, CenterBottomWidth, "m", "centre downcomer bottom width") \
  X(R, OffCenterTopWidth, "m", "off-centre downcomer top width") \
  X(R, OffCenterBottomWidth, "m", "off-centre downcomer bottom width") \
  X(R, OffCenterPosition, "m", "distance of the off-centre downcomer's centre line from the column centre") \
  X(R, LiquidMassFlow, "kg/s", "liquid mass flow") \
  X(R, Unused10, "", "not read") \
  X(R, LiquidDensity, "kg/m3", "liquid density") \
  X(R, VapourDensity, "kg/m3", "vapour density") \
  X(R, SystemFactor, "", "system factor") \
  X(R, MinDowncomerAreaFraction, "", "least downcomer area as a fraction of the column area") \
  X(R, FloodPercent, "%", "design percent of flood (exactly 1e35: 80)")
KOLM_LAYOUT_REAL_RECORD(TODDCBIN_R, KOLM_TODDCBIN_R, 16)
KOLM_LAYOUT_CLASSES(TODDCBIN_R<double>, KOLM_TODDCBIN_R,
    word_rows::positive("Diameter"),
    word_rows::positive("TraySpacing"),
    KOLM_LAYOUT_DOWNCOMER_CLASSES,
    word_rows::unread("Unused10"),
    word_rows::positive("LiquidDensity"),
    word_rows::positive("VapourDensity"),
    word_rows::magnitude("SystemFactor"),
    word_rows::magnitude("MinDowncomerAreaFraction"),
    word_rows::positive("FloodPercent"));

#define KOLM_TODDCBOUT_R(X) \
  X(R, SideTopWidth, "m", "side downcomer top width") \
  X(R, SideBottomWidth, "m", "side downcomer bottom width") \
  X(R, SideWeirLength, "m", "side weir length, the chord of the side top width") \
  X(R, SideTopArea, "m2", "side downcomer top area") \
  X(R, SideBottomArea, "m2", "side downcomer bottom area") \
  X(R, CenterTopWidth, "m", "centre downcomer top width") \
  X(R, CenterBottomWidth, "m", "centre downcomer bottom width") \
  X(R, CenterWeirLength, "m", "centre weir length (0 for 1 and 3 passes)") \
  X(R, CenterTopArea, "m2", "centre downcomer top area, the whole strip (2 and 4 passes)") \
  X(R, CenterBottomArea, "m2", "centre downcomer bottom area (2 and 4 passes)") \
  X(R, OffCenterTopWidth, "m", "off-centre downcomer top width") \
  X(R, OffCenterBottomWidth, "m", "off-centre downcomer bottom width") \
  X(R, OffCenterPosition, "m", "off-centre downcomer position (0 for 1 and 2 passes and when no construction ran)") \
  X(R, OffCenterTopArea, "m2", "off-centre downcomer top area, the whole strip (3 and 4 passes)") \
  X(R, OffCenterBottomArea, "m2", "off-centre downcomer bottom area (3 and 4 passes)") \
  X(R, OffCenterOuterWeirLength, "m", "off-centre outer weir length, the chord at position + top width / 2 (0 for 1 and 2 passes)") \
  X(R, OffCenterInnerWeirLength, "m", "off-centre inner weir length, the chord at position - top width / 2 (0 for 1 and 2 passes)") \
  X(R, FlowPathLength, "m", "flow-path length per pass") \
  X(R, DowncomerTopVelocity, "m/s", "downcomer top velocity") \
  X(R, SuggestedDiameter, "m", "suggested diameter (sizing mode), else missing")
KOLM_LAYOUT_REAL_RECORD(TODDCBOUT_R, KOLM_TODDCBOUT_R, 20)

// ---- layout geometry ----------------------------------------------------------------------

#define KOLM_TODGEOIN_I(X) \
  X(std::int64_t, NumberOfPasses, "", "passes 1 to 4") \
  X(std::int64_t, PicketFence, "", "1: the weirs are shortened to the open length of the side weir") \
  X(std::int64_t, InletAreaActive, "", "not 0: the area under the inlet downcomer is active area")
KOLM_LAYOUT_RECORD(TODGEOIN_I, KOLM_TODGEOIN_I, 3)
KOLM_LAYOUT_CLASSES(TODGEOIN_I, KOLM_TODGEOIN_I,
    word_rows::code("NumberOfPasses", word_rows::kPasses, word_rows::kPassCount),
    word_rows::code("PicketFence", word_rows::kSwitch),
    word_rows::code("InletAreaActive", "any value but 0 switches it on"));

#define KOLM_TODGEOIN_R(X) \
  X(R, Diameter, "m", "column diameter") \
  X(R, SideTopWidth, "m", "side downcomer top width") \
  X(R, SideBottomWidth, "m", "side downcomer bottom width") \
  X(R, CenterTopWidth, "m", "centre downcomer top width") \
  X(R, CenterBottomWidth, "m", "centre downcomer bottom width") \
  X(R, OffCenterTopWidth, "m", "off-centre downcomer top width") \
  X(R, OffCenterBottomWidth, "m", "off-centre downcomer bottom width") \
  X(R, OffCenterPosition, "m", "distance of the off-centre downcomer's centre line from the column centre") \
  X(R, LiquidMassFlow, "kg/s", "liquid mass flow") \
  X(R, Unused9, "", "not read") \
  X(R, LiquidDensity, "kg/m3", "liquid density") \
  X(R, Unused11, "", "not read") \
  X(R, MinWeirLoad, "m3/s per m", "smallest liquid load per metre of weir")
KOLM_LAYOUT_REAL_RECORD(TODGEOIN_R, KOLM_TODGEOIN_R, 13)
KOLM_LAYOUT_CLASSES(TODGEOIN_R<double>, KOLM_TODGEOIN_R,
    word_rows::positive("Diameter"),
    KOLM_LAYOUT_DOWNCOMER_CLASSES,
    word_rows::unread("Unused9"),
    word_rows::positive("LiquidDensity"),
    word_rows::unread("Unused11"),
    word_rows::magnitude("MinWeirLoad"));

#define KOLM_TODGEOOUT_R(X) \
  X(R, SideTopArea, "m2", "side downcomer top area") \
  X(R, SideBottomArea, "m2", "side downcomer bottom area") \
  X(R, SideDowncomerVelocity, "m/s", "side downcomer velocity") \
  X(R, SideWeirLoad, "m3/s per m", "side weir load") \
  X(R, CenterTopArea, "m2", "centre downcomer top area (2 and 4 passes)") \
  X(R, CenterBottomArea, "m2", "centre downcomer bottom area (2 and 4 passes)") \
  X(R, CenterDowncomerVelocity, "m/s", "centre downcomer velocity") \
  X(R, CenterWeirLoad, "m3/s per m", "centre weir load") \
  X(R, OffCenterTopArea, "m2", "off-centre downcomer top area (3 and 4 passes)") \
  X(R, OffCenterBottomArea, "m2", "off-centre downcomer bottom area (3 and 4 passes)") \
  X(R, OffCenterDowncomerVelocity, "m/s", "off-centre downcomer velocity") \
  X(R, OffCenterWeirLoad, "m3/s per m", "off-centre weir load, the mean of the inner and outer weirs") \
  X(R, FlowPathLength1, "m", "flow-path length of panel 1") \
  X(R, FlowPathLength2, "m", "flow-path length of panel 2") \
  X(R, FlowPathLength3, "m", "flow-path length of panel 3") \
  X(R, FlowPathLength4, "m", "flow-path length of panel 4") \
  X(R, DowncomerAreaFraction, "", "downcomer area as a fraction of the column area") \
  X(R, ActiveArea1, "m2", "active area of panel 1 (one pass: the whole active area)") \
  X(R, ActiveArea2, "m2", "active area of panel 2") \
  X(R, ActiveArea3, "m2", "active area of panel 3") \
  X(R, ActiveArea4, "m2", "active area of panel 4")
KOLM_LAYOUT_REAL_RECORD(TODGEOOUT_R, KOLM_TODGEOOUT_R, 21)

// ---- swept-back and picket-fence weirs ----------------------------------------------------

#define KOLM_TODSWBIN_I(X) \
  X(std::int64_t, NumberOfPasses, "", "passes 1 to 4") \
  X(std::int64_t, SweptBack, "", "1: the side weir is swept back") \
  X(std::int64_t, WeirShape, "", "swept-back weir shape 1, 2 or 3 (other values: 1)") \
  X(std::int64_t, PicketFence, "", "1: the weirs are picket fences")
KOLM_LAYOUT_RECORD(TODSWBIN_I, KOLM_TODSWBIN_I, 4)
KOLM_LAYOUT_CLASSES(TODSWBIN_I, KOLM_TODSWBIN_I,
    word_rows::code("NumberOfPasses", word_rows::kPasses, word_rows::kPassCount),
    word_rows::code("SweptBack", word_rows::kSwitch),
    word_rows::code("WeirShape", "a shape other than 1 to 3: 1"),
    word_rows::code("PicketFence", word_rows::kSwitch));

#define KOLM_TODSWBIN_R(X) \
  X(R, Diameter, "m", "column diameter") \
  X(R, SideWidth, "m", "side downcomer width") \
  X(R, CenterWidth, "m", "centre downcomer width") \
  X(R, OffCenterWidth, "m", "off-centre downcomer width") \
  X(R, OffCenterPosition, "m", "distance of the off-centre downcomer's centre line from the column centre") \
  X(R, MinWeirLoad, "m3/s per m", "smallest liquid load per metre of weir") \
  X(R, MaxWeirLoad, "m3/s per m", "largest liquid load per metre of weir") \
  X(R, SweepDepth, "m", "sweep depth: by how much the swept-back weir's chord lies nearer the centre than the straight side weir") \
  X(R, EndWidth, "m", "end width of the swept-back weir, along the straight chord") \
  X(R, SecondEndWidth, "m", "second end width") \
  X(R, LegLength, "m", "leg length of a shape-3 weir") \
  X(R, MiddleLength, "m", "straight middle length of a shape-3 weir") \
  X(R, SideBlockedFraction, "", "side weir: below 1 the blocked fraction of its length; 1 or more: derive it") \
  X(R, CenterBlockedFraction, "", "centre weir, as the side weir") \
  X(R, InnerBlockedFraction, "", "off-centre inner weir, as the side weir") \
  X(R, OuterBlockedFraction, "", "off-centre outer weir, as the side weir")
KOLM_LAYOUT_REAL_RECORD(TODSWBIN_R, KOLM_TODSWBIN_R, 16)
// (A sweep depth, end width, leg or middle length below 0 is taken as a missing one, whose
// default it takes where the weir is swept back, as one of 0 does; a blocked fraction below 0 as
// a missing one, derived where the weir is a picket fence: neither comes back below 0.)
KOLM_LAYOUT_CLASSES(TODSWBIN_R<double>, KOLM_TODSWBIN_R,
    word_rows::positive("Diameter"),
    word_rows::magnitude("SideWidth"),
    word_rows::magnitude("CenterWidth"),
    word_rows::magnitude("OffCenterWidth"),
    word_rows::magnitude("OffCenterPosition"),
    word_rows::magnitude("MinWeirLoad"),
    word_rows::magnitude("MaxWeirLoad"),
    word_rows::magnitude("SweepDepth"),
    word_rows::magnitude("EndWidth"),
    word_rows::magnitude("SecondEndWidth"),
    word_rows::magnitude("LegLength"),
    word_rows::magnitude("MiddleLength"),
    word_rows::magnitude("SideBlockedFraction"),
    word_rows::magnitude("CenterBlockedFraction"),
    word_rows::magnitude("InnerBlockedFraction"),
    word_rows::magnitude("OuterBlockedFraction"));

#define KOLM_TODSWBOUT_R(X) \
  X(R, SweepDepth, "m", "sweep depth (0: a straight side weir)") \
  X(R, EndWidth, "m", "end width") \
  X(R, SecondEndWidth, "m", "second end width") \
  X(R, LegLength, "m", "leg length") \
  X(R, MiddleLength, "m", "straight middle length") \
  X(R, SideBlockedFraction, "", "blocked fraction of the side weir (at most 0.99)") \
  X(R, CenterBlockedFraction, "", "blocked fraction of the centre weir") \
  X(R, InnerBlockedFraction, "", "blocked fraction of the off-centre inner weir") \
  X(R, OuterBlockedFraction, "", "blocked fraction of the off-centre outer weir")
KOLM_LAYOUT_REAL_RECORD(TODSWBOUT_R, KOLM_TODSWBOUT_R, 9)

#undef KOLM_LAYOUT_CLASSES
#undef KOLM_LAYOUT_DOWNCOMER_CLASSES
#undef KOLM_LAYOUT_NAME
#undef KOLM_LAYOUT_REAL_RECORD
#undef KOLM_LAYOUT_RECORD
#undef KOLM_LAYOUT_VISIT_NAME
#undef KOLM_LAYOUT_VISIT_UNIT
#undef KOLM_LAYOUT_VISIT
#undef KOLM_LAYOUT_FIELD

// ---- workers ------------------------------------------------------------------------------

// Capacity sizing of one tray for TODDEFLT: the tray engine's sizing routine by tray type and
// flooding method. Inputs in SI units; the status is set 0 first. The design downcomer velocity
// cell is in and out (what a routine writes there is the sizing's own business).
struct TodCapacitySizing {
  std::int64_t tray_type = 0, method = 0, npass = 1;
  double load = 1.0;  // multiplier on the four flows
  double lmass = 0.0, vmass = 0.0, qliq = 0.0, qvap = 0.0;
  double rhol = 0.0, rhov = 0.0, sigma = 0.0, sf = 1.0, ff = 0.8, tspace = 0.0;
  double dcmin = 0.0;      // least downcomer area as a fraction of the column area
  double hole_frac = 0.0;  // hole area / active area
  double hweir = 0.0, clearance = 0.0;
  // results
  double diam = numeric::RMISS, weirl = numeric::RMISS, vdc = 0.0, adc = numeric::RMISS, aact = numeric::RMISS;
  std::int64_t status = 0;
};
void TODCAPDSP(TodCapacitySizing& s, channel::ENGCTL& ctl);

// The tray engine's valve-tray diameter sizing (VLVDIASZ) under the name the default layout calls
// it by; its arguments are forwarded unchanged.
using ValveSizer = void (*)(const double&, const double&, const double&, const double&, const double&, const double&,
                            const double&, const double&, const double&, std::int64_t, double,
                            trays::ValveDiameter<double>&, std::int64_t&);
void VLVDIASZJ(const double& lmass, const double& vmass, const double& qliq, const double& qvap, const double& rhol,
               const double& rhov, const double& sf, const double& ff, const double& tspace, std::int64_t npass,
               double dcmin, trays::ValveDiameter<double>& out, std::int64_t& status);

// The sizing routines the default layout calls (a test may count the calls through its own), and
// whether the caller keeps the derivatives of the downcomer widths and the off-centre position
// (the twin forms them on values where it does not; the values are the same either way).
struct LayoutSizers {
  void (*capacity)(TodCapacitySizing&, channel::ENGCTL&) = TODCAPDSP;
  ValveSizer valve = VLVDIASZJ;
  bool width_derivatives = true;
};

// Default layout of one tray: every missing value defaulted, diameter and passes sized when
// missing, downcomers, counts and valve thickness derived. The vapour mass flow reaches the
// sizing calls only (no derivative). Every output cell is written.
template <class R>
void TODDEFLT(const R& lmass, double vmass, const R& rhol, const R& rhov, const TODDEFIN_I& in_i,
              const TODDEFIN_R<R>& in_r, TODDEFOUT_I& out_i, TODDEFOUT_R<R>& out_r, channel::ENGCTL& ctl,
              const LayoutSizers& sizers = LayoutSizers{});

// Swept-back side weir and picket-fence fractions. The vapour flow and density are not read.
template <class R>
void TODSWBPF(const R& lmass, const R& rhol, const TODSWBIN_I& in_i, const TODSWBIN_R<R>& in_r, TODSWBOUT_R<R>& out);

// Downcomer widths that give every downcomer the same area per pass, top and bottom. A width whose
// search finds no root in its bracket is none (not a number), and so is every cell formed from it;
// *rootless, where given and empty, receives the name of the first such width's cell.
template <class R>
void TODDCBAL(const TODDCBIN_I& in_i, const TODDCBIN_R<R>& in_r, TODDCBOUT_R<R>& out,
              std::string_view* rootless = nullptr);

// Residual of the downcomer balance at a fixed off-centre position: fx, the area per pass of
// trial width x for the layout code (1 side, 2 centre, 3 and 4 off-centre; fx is not written for
// another code); rec = (D, side width, centre width, position); work (6 cells) receives the chord
// data.
template <class R>
void TODDCBRES(const R& x, R& fx, std::int64_t layout, const R* rec, R* work);

// Areas, velocities, weir loads, flow paths and active areas of a 1- to 4-pass layout.
template <class R>
void TODGEOM(const TODGEOIN_I& in_i, const TODGEOIN_R<R>& in_r, TODGEOOUT_R<R>& out);

// Number of valves or caps from a density, or the density from the number (mode 1 counts from
// the density; any other mode the density from a given count). frac: non-active fraction.
template <class R>
void TODVLVCAP(std::int64_t mode, std::int64_t& count, R& density, const R& diam, const R& frac);

// Weir lengths from downcomer widths or widths from weir lengths (each value in/out).
template <class R>
struct WeirsAndWidths {
  R side_width, center_width, offcenter_width, side_weir, center_weir, inner_weir, outer_weir, position;
};
template <class R>
void TODWLDCW(const R& diam, std::int64_t npass, WeirsAndWidths<R>& w);

}  // namespace kolm::detailed_tray
