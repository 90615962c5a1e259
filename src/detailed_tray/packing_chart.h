// PRCHART: the performance chart of one packed segment.
//
// For a grid of liquid loads and a grid of pressure drops per unit height the chart finds the
// vapour load at which the segment's pressure drop over its height h reaches h times each grid
// value (lines of constant pressure drop in the liquid-load / vapour-load plane), draws the
// system-limit line in the same plane, rates the operating point, finds the flooding vapour load
// at the operating liquid load and sets design-guideline flags.
//
// Arguments (the records' positions below): the integer and real inputs, the status record
// (out), the result record (out), the pressure-drop-per-height range (Pa/m) with its count m and
// grid (out, m values), the liquid-load range (chart units) with its count n and grid (out, n
// values), the chart matrix (out, m x n: liquid index i fastest, cell i + j n the vapour load in
// chart units at pressure-drop level j, RMISS where none below flood was found), the count of the
// limit line and its liquid and vapour loads (out), the engine control record and the flags (out).
//
// Status 0 computed; -1 operating loads or properties missing or unusable (status word 1: the
// loads times the load factor are not both above 0 and present; word 2: a density or viscosity
// missing, not finite or not above 0, a vapour as dense as its liquid or denser, or a surface
// tension not a number or not above 0); -2 bad pressure-drop range or count; -3 bad liquid-load
// range or count; -4 diameter missing with the user flooding method 9; -5 diameter given with
// flooding method 9; -6 the sized diameter is not usable; -7 the segment cannot be rated (no
// height above 0, or a packing whose model gives neither a pressure drop nor a capacity at the
// operating loads). With a negative status no chart is drawn and only results 0 to 17 are
// written, as far as known. A result formed from a value the kernels could not give (or gave
// infinite or not a number) stays missing and sets no flag; without a surface tension (1e35 or
// more) the results of the system limit (16, 18, the limit line) stay missing. Any word the chart
// writes that comes out infinite or not a number (or, for the twin, with such a derivative) is
// missing.
//
// Every chart puts the packing-database revision of integer input 14 in force for the process
// (KOLM_DBVER mode 1), so that the packing calculations that follow use it. The chart reads its
// own packing data at the revision it read from its input, whatever another chart on another
// thread puts in force meanwhile.
//
// A cell between two computed cells (at the levels below and above, or the liquid loads on either
// side) that the continuation left missing is finished by a bracketing search between the
// neighbours' vapour loads; where the drop jumps across the level, the cell holds the vapour load
// of the jump, the smallest at which the drop reaches the level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "channel/engctl.h"
#include "channel/entry_classes.h"
#include "detailed_tray/record_words.h"
#include "detailed_tray/segment_kernel_calls.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// ---- record tables (record_words.h: W named word, M further word, S run of words) ------------
// The chart speaks in kg/s: liquid and vapour loads of the grids, the matrix and the limit line
// are mass flows.

// Integer inputs (20 signed 64-bit words, 99999999 missing).
#define KOLM_CHART_INT_IN_WORDS(W, M, S) \
  W(kInSection, SECTION, 0, "", "section number, copied to status word 5 and handed to the packing kernels for their messages") \
  W(kInFirstStage, FIRST_STAGE, 1, "", "first stage of the segment (number of stages = last - first + 1)") \
  W(kInLastStage, LAST_STAGE, 2, "", "last stage of the segment") \
  W(kInSegment, SEGMENT, 3, "", "segment number handed to the packing kernels") \
  M(NOT_READ_4, 4, "", "not read") \
  W(kInUserFlooding, USER_FLOODING_METHOD, 5, "", "the user's flooding method, handed to the packing method choice") \
  W(kInUserDrop, USER_DROP_METHOD, 6, "", "the user's pressure-drop method, handed to the packing method choice") \
  W(kInStaticHead, STATIC_HEAD, 7, "", "not 0: rhoV g h is added to the operating pressure drop (result 5)") \
  W(kInPackType, PACK_TYPE, 8, "", "pack type code of the catalogue") \
  W(kInSize, SIZE_CODE, 9, "", "packing size code of the catalogue (2001 to 9000 are reduced by 2000, 1001 to 2000 by 1000)") \
  W(kInMaterial, MATERIAL, 10, "", "packing material code of the catalogue") \
  W(kInVendor, VENDOR, 11, "", "packing vendor code of the catalogue") \
  M(NOT_READ_12, 12, "", "not read") \
  W(kInEvenGrid, EVEN_GRID, 13, "", "1: evenly spaced grids; other values: geometric grids") \
  W(kInRevision, REVISION, 14, "", "packing-database revision of the chart's packing data, put in force for the process (KOLM_DBVER mode 1): packing calculations that follow use it") \
  W(kInMethodOption, METHOD_OPTION, 15, "", "option handed to the packing method choice") \
  S(kInUnread16, NOT_READ, 16, 19, "", "not read")

// Real inputs (40 doubles, 1e35 missing).
#define KOLM_CHART_REAL_IN_WORDS(W, M, S) \
  W(kInDiameter, DIAMETER, 0, "m", "column diameter; sized when 0 or less, or missing") \
  W(kInHetp, HETP, 1, "m", "height h of the rated segment; the packing's default HETP when missing") \
  W(kInSystemFactor, SYSTEM_FACTOR, 2, "", "system factor handed to the packing kernels (missing: 1)") \
  W(kInLoadFactor, LOAD_FACTOR, 3, "", "load factor f: the operating and grid loads are multiplied by it before use, the chart's vapour loads and limit line divided by it on output (missing: 1)") \
  W(kInDesignPercent, DESIGN_PERCENT, 4, "%", "sizing: design percent of the capacity") \
  W(kInFloodCapacityFactor, FLOOD_CAPACITY_FACTOR, 5, "m/s", "capacity factor at flooding handed to the packing kernels (missing: not given)") \
  W(kInDesignCapacityFactor, DESIGN_CAPACITY_FACTOR, 6, "m/s", "sizing: design capacity factor (missing: not given)") \
  S(kInUnread7, NOT_READ, 7, 11, "", "not read") \
  W(kInPressure, PRESSURE, 12, "Pa", "pressure") \
  W(kInLiquid, LIQUID_MASS, 13, "kg/s", "operating liquid mass flow") \
  W(kInVapour, VAPOUR_MASS, 14, "kg/s", "operating vapour mass flow") \
  W(kInMolarL, LIQUID_MOLAR_MASS, 15, "kg/kmol", "liquid molecular weight, handed to the packing kernels") \
  W(kInMolarV, VAPOUR_MOLAR_MASS, 16, "kg/kmol", "vapour molecular weight, handed to the packing kernels") \
  W(kInRhoL, LIQUID_DENSITY, 17, "kg/m3", "liquid density") \
  W(kInRhoV, VAPOUR_DENSITY, 18, "kg/m3", "vapour density") \
  W(kInMuL, LIQUID_VISCOSITY, 19, "Pa s", "liquid viscosity") \
  W(kInMuV, VAPOUR_VISCOSITY, 20, "Pa s", "vapour viscosity") \
  W(kInSigma, SURFACE_TENSION, 21, "N/m", "surface tension") \
  S(kInUnread22, NOT_READ, 22, 23, "", "not read") \
  W(kInPackingFactor, PACKING_FACTOR, 24, "1/m", "packing factor; codes -1 to -6 take the vacuum packing factor at the pressure") \
  W(kInArea, SPECIFIC_AREA, 25, "m2/m3", "specific surface area") \
  W(kInVoid, VOID_FRACTION, 26, "", "void fraction") \
  W(kInGeometry, CORRUGATION_ANGLE, 27, "", "structured packings: corrugation angle, handed to the packing kernels as the packing engine takes it") \
  M(CHANNEL_SIDE, 28, "", "structured packings: corrugation channel side, handed to the packing kernels") \
  M(MASS_TRANSFER_CONSTANT, 29, "", "structured packings: mass-transfer constant, handed to the packing kernels") \
  M(SHEET_THICKNESS, 30, "", "structured packings: sheet thickness, handed to the packing kernels") \
  W(kInC1, HOLDUP_CONSTANT_1, 31, "", "first holdup (Stichlmair) constant C1, completed from the catalogue") \
  M(HOLDUP_CONSTANT_2, 32, "", "holdup constant C2, completed from the catalogue") \
  M(HOLDUP_CONSTANT_3, 33, "", "holdup constant C3, completed from the catalogue") \
  S(kInUnread34, NOT_READ, 34, 39, "", "not read")

// Status record (20 signed 64-bit words, all 0 first).
#define KOLM_CHART_STATUS_WORDS(W, M, S) \
  W(kStatus, STATUS, 0, "", "0 computed; -1 operating loads or properties missing or unusable (words 1 and 2); -2 bad pressure-drop range or count; -3 bad liquid-load range or count (more than 100 liquid loads with pressure-drop levels); -4 diameter missing with the user flooding method 9; -5 diameter given with it; -6 the sized diameter is not usable; -7 the segment cannot be rated: no height above 0 (a HETP of 0, or missing without a default for the packing; one below 0 is refused and takes the default as a missing one does), or a packing whose model gives neither a pressure drop nor a capacity at the operating loads (an unknown pack type, a vendor without model rows). Below 0: no chart, the operating point not rated, results 0 to 17 as far as known") \
  W(kStatusLoads, LOADS_MISSING, 1, "", "1 when the operating loads are not both above 0 and present") \
  W(kStatusProperties, PROPERTIES_MISSING, 2, "", "1 when a density or a viscosity is missing (one of 0 or less, or not a number, is refused and so missing) or the vapour is as dense as its liquid or denser. Never for the surface tension: one missing, 0 or less, or not a number is no value, and the chart is drawn without its system limit") \
  W(kStatusFloodingCode, FLOODING_CODE, 3, "", "flooding code of the packing kernel at the operating point") \
  W(kStatusDropCode, DROP_CODE, 4, "", "pressure-drop code of the packing kernel at the operating point") \
  W(kStatusSection, SECTION, 5, "", "section number (integer input 0)") \
  W(kStatusFloodingMethod, FLOODING_METHOD, 6, "", "flooding method in use") \
  W(kStatusDropMethod, DROP_METHOD, 7, "", "pressure-drop method in use") \
  W(kStatusRetrievalFlag, RETRIEVAL_FLAG, 8, "", "flag of the packing-parameter retrieval") \
  M(NOT_SET_9, 9, "", "stays 0") \
  W(kStatusAreaDefaulted, AREA_DEFAULTED, 10, "", "1 when the specific area was missing for the holdup and 200 m2/m3 was used") \
  W(kStatusVoidDefaulted, VOID_DEFAULTED, 11, "", "1 when the void fraction was missing for the holdup and 0.9 was used") \
  S(kStatusUnset12, NOT_SET, 12, 19, "", "stay 0")

// Result record (40 doubles, 1e35 where not written). With a negative status only words 0 to 17
// are written, as far as known. A is the column area, drho = max(rhoL - rhoV, 0.05 rhoL).
#define KOLM_CHART_RESULT_WORDS(W, M, S) \
  W(kResDiameter, DIAMETER, 0, "m", "column diameter, given or sized") \
  W(kResLiquid, LIQUID_MASS, 1, "kg/s", "operating liquid mass flow times the load factor") \
  W(kResVapour, VAPOUR_MASS, 2, "kg/s", "operating vapour mass flow times the load factor") \
  W(kResLiquidVolume, LIQUID_VOLUME, 3, "m3/s", "liquid volumetric flow") \
  W(kResVapourVolume, VAPOUR_VOLUME, 4, "m3/s", "vapour volumetric flow") \
  W(kResDrop, DROP, 5, "Pa", "pressure drop over the height h at the operating point (plus rhoV g h with the static-head flag)") \
  W(kResCapacityFactor, CAPACITY_FACTOR, 6, "m/s", "capacity factor of the packing kernel (capacity load / A)") \
  M(NOT_WRITTEN_7, 7, "", "stays 1e35") \
  W(kResPercentFlood, PERCENT_FLOOD, 8, "%", "percent of flood: 100 x the packing kernel's fraction of flood") \
  W(kResHeight, HEIGHT, 9, "m", "height h of the rated segment") \
  W(kResHoldupVolume, HOLDUP_VOLUME, 10, "m3", "liquid holdup volume: holdup x A x h") \
  W(kResCapacityRatio, CAPACITY_RATIO, 11, "", "capacity ratio of the packing kernel (1 at flood)") \
  W(kResLiquidVelocity, LIQUID_VELOCITY, 12, "m/s", "liquid superficial velocity L / rhoL / A") \
  W(kResFlowParameter, FLOW_PARAMETER, 13, "", "flow parameter (L / V) sqrt(rhoV / rhoL)") \
  W(kResCapacityLoad, CAPACITY_LOAD, 14, "m3/s", "vapour capacity load Qv sqrt(rhoV / drho)") \
  W(kResFFactor, F_FACTOR, 15, "m/s (kg/m3)^0.5", "F-factor sqrt(rhoV) Qv / A") \
  W(kResSystemLimitRatio, SYSTEM_LIMIT_RATIO, 16, "", "capacity factor / capacity factor of the system limit (above 1: beyond the system limit); missing without a surface tension or where the system limit is not above 0") \
  W(kResFloodPercent, FLOOD_PERCENT, 17, "%", "percent of flood from the flooding-point search (1e37 when that search does not run or finds no flooding vapour load above 0)") \
  W(kResPropertyGroup, PROPERTY_GROUP, 18, "", "101.98238294720649 x (1000 sigma)^3 x rhoL / (1000 muL)^4 (sigma in N/m, muL in Pa s); missing without a surface tension") \
  M(NOT_WRITTEN_19, 19, "", "stays 1e35") \
  M(LIQUID_DENSITY, 20, "kg/m3", "rhoL") \
  M(VAPOUR_DENSITY, 21, "kg/m3", "rhoV") \
  M(INVERSE_LIQUID_DENSITY, 22, "m3/kg", "1 / rhoL") \
  M(INVERSE_AREA, 23, "1/m2", "1 / A") \
  M(LIQUID_LOAD_FACTOR, 24, "m/kg", "f / A / rhoL: liquid mass flow to superficial velocity") \
  M(INVERSE_VAPOUR_DENSITY, 25, "m3/kg", "1 / rhoV") \
  M(INVERSE_AREA_AGAIN, 26, "1/m2", "1 / A, as word 23") \
  M(CAPACITY_LOAD_FACTOR, 27, "m/kg", "f sqrt(rhoV / drho) / A / rhoV: vapour mass flow to capacity factor") \
  W(kResSmallestLiquid, SMALLEST_LIQUID, 28, "kg/s", "smallest liquid mass flow for a wetted packing") \
  W(kResLargestDropPerHeight, LARGEST_DROP_PER_HEIGHT, 29, "Pa/m", "largest pressure drop per height of the packing") \
  W(kResDropPerHeight, DROP_PER_HEIGHT, 30, "Pa/m", "pressure drop per height at the operating point, without the static head; missing when the packing's model gives no pressure drop") \
  S(kResUnset31, NOT_WRITTEN, 31, 39, "", "stay 1e35")

// Design flags (20 signed 64-bit words, all 0 first; set only with status 0).
#define KOLM_CHART_FLAG_WORDS(W, M, S) \
  W(kFlagNearFlood, NEAR_FLOOD, 0, "", "1: the kernel's fraction of flood at the operating point is above 0.8501") \
  W(kFlagBedHeight, BED_HEIGHT, 1, "", "bed height (stages x h) above its limit of 10.01, 15.01 or 20.01 ft by packing kind and material: 1, 2 or 3") \
  W(kFlagLowLiquidRate, LOW_LIQUID_RATE, 2, "", "1: liquid volumetric flow / A below 0.00067909 m/s") \
  W(kFlagFloodingCode, FLOODING_CODE, 3, "", "1: the kernel's flooding code at the operating point is not 0") \
  W(kFlagDropCode, DROP_CODE, 4, "", "the kernel's pressure-drop code is neither 0 nor -22: 2 (vendor 15: 3 for code -1, 4 for code -2)") \
  W(kFlagAboveDropRange, ABOVE_DROP_RANGE, 5, "", "1: the operating pressure drop per height is above the upper end of the pressure-drop range (0 without a pressure drop)") \
  W(kFlagBelowDropRange, BELOW_DROP_RANGE, 6, "", "1: it is below the lower end of that range") \
  W(kFlagBeyondSystemLimit, BEYOND_SYSTEM_LIMIT, 7, "", "1: result 16 is above 1 (beyond the system limit)") \
  W(kFlagBelowLiquidRange, BELOW_LIQUID_RANGE, 8, "", "1: the operating liquid load is below the lower end of the liquid-load range") \
  W(kFlagDropCode22, DROP_CODE_22, 9, "", "1: the kernel's pressure-drop code is -22") \
  S(kFlagUnset10, NOT_SET, 10, 19, "", "stay 0")

#define KOLM_CHART_ENUM_W(Name, C, w, ...) Name = (w),
#define KOLM_CHART_ENUM_M(...)
#define KOLM_CHART_ENUM_S(Name, C, first, last, ...) Name = (first),

// Integer inputs (20 words, IMISS missing).
enum ChartIntIn : int { KOLM_CHART_INT_IN_WORDS(KOLM_CHART_ENUM_W, KOLM_CHART_ENUM_M, KOLM_CHART_ENUM_S) };

// Real inputs (40 words, RMISS missing).
enum ChartRealIn : int { KOLM_CHART_REAL_IN_WORDS(KOLM_CHART_ENUM_W, KOLM_CHART_ENUM_M, KOLM_CHART_ENUM_S) };

// Status record (20 words).
enum ChartStatus : int { KOLM_CHART_STATUS_WORDS(KOLM_CHART_ENUM_W, KOLM_CHART_ENUM_M, KOLM_CHART_ENUM_S) };
inline constexpr std::int64_t kChartBadDropRange = -2;
inline constexpr std::int64_t kChartBadLiquidRange = -3;
inline constexpr std::int64_t kChartNoDiameter = -6;
inline constexpr std::int64_t kChartNoRating = -7;
// The most points of either grid.
inline constexpr std::int64_t kChartMostGridPoints = 100;

// Result record (40 words, RMISS where not written).
enum ChartResult : int { KOLM_CHART_RESULT_WORDS(KOLM_CHART_ENUM_W, KOLM_CHART_ENUM_M, KOLM_CHART_ENUM_S) };

// Design flags (20 words).
enum ChartFlag : int { KOLM_CHART_FLAG_WORDS(KOLM_CHART_ENUM_W, KOLM_CHART_ENUM_M, KOLM_CHART_ENUM_S) };

#undef KOLM_CHART_ENUM_W
#undef KOLM_CHART_ENUM_M
#undef KOLM_CHART_ENUM_S

// Words of the five records, and the points of the limit line the chart object asks for.
inline constexpr std::size_t kChartIntInWords = 20;
inline constexpr std::size_t kChartRealInWords = 40;
inline constexpr std::size_t kChartStatusWords = 20;
inline constexpr std::size_t kChartResultWords = 40;
inline constexpr std::size_t kChartFlagWords = 20;
inline constexpr std::int64_t kChartLimitPoints = 21;

// Every table names each word of its record once, in order.
namespace chart_tables {
inline constexpr WordSpan kIntIn[] = {KOLM_CHART_INT_IN_WORDS(KOLM_WORD_SPAN_W, KOLM_WORD_SPAN_M, KOLM_WORD_SPAN_S)};
inline constexpr WordSpan kRealIn[] = {KOLM_CHART_REAL_IN_WORDS(KOLM_WORD_SPAN_W, KOLM_WORD_SPAN_M, KOLM_WORD_SPAN_S)};
inline constexpr WordSpan kStatus[] = {KOLM_CHART_STATUS_WORDS(KOLM_WORD_SPAN_W, KOLM_WORD_SPAN_M, KOLM_WORD_SPAN_S)};
inline constexpr WordSpan kResult[] = {KOLM_CHART_RESULT_WORDS(KOLM_WORD_SPAN_W, KOLM_WORD_SPAN_M, KOLM_WORD_SPAN_S)};
inline constexpr WordSpan kFlag[] = {KOLM_CHART_FLAG_WORDS(KOLM_WORD_SPAN_W, KOLM_WORD_SPAN_M, KOLM_WORD_SPAN_S)};
static_assert(covers_in_order(kIntIn, kChartIntInWords) && covers_in_order(kRealIn, kChartRealInWords) &&
                  covers_in_order(kStatus, kChartStatusWords) && covers_in_order(kResult, kChartResultWords) &&
                  covers_in_order(kFlag, kChartFlagWords),
              "each chart table names every word of its record once, in order");
}  // namespace chart_tables

// The classes of the chart's input words (channel/entry_classes.h): which values of each the
// chart's intake refuses and takes as the word missing (detailed_tray/host_words.h). One row per
// row of the word table above, named as its word, in order (a run of words shares its row): a
// table that does not name every row of its record in order does not compile. A code's meaning is
// the chart's own word for a value of 0 or less, or one its rule keeps; a word the chart does not
// read is unread and never refused.
namespace chart_classes {
using channel::code;
using channel::magnitude;
using channel::positive;
using channel::signed_value;
using channel::unread;
inline constexpr std::string_view kMethod = "a method the packing has not: the packing's default";
inline constexpr std::string_view kCatalogue = "a code without a row of the catalogue: the pack type's default";
inline constexpr std::string_view kHandedOn = "handed to the packing kernels as given";
inline constexpr channel::InputRow kIntIn[] = {
    code("SECTION", kHandedOn),
    code("FIRST_STAGE", "a stage number, counting the stages of the bed with the last"),
    code("LAST_STAGE", "a stage number, counting the stages of the bed with the first"),
    code("SEGMENT", kHandedOn),
    unread("NOT_READ_4"),
    code("USER_FLOODING_METHOD", kMethod),
    code("USER_DROP_METHOD", kMethod),
    code("STATIC_HEAD", "any value but 0 adds the static head"),
    code("PACK_TYPE", "a pack type without a model: status -7, no chart"),
    code("SIZE_CODE", kCatalogue),
    code("MATERIAL", kCatalogue),
    code("VENDOR", kCatalogue),
    unread("NOT_READ_12"),
    code("EVEN_GRID", "1 evenly spaced grids, any other value geometric ones"),
    code("REVISION", "a revision outside the sets: the latest"),
    code("METHOD_OPTION", "any value: the method choice's option"),
    unread("NOT_READ")};
inline constexpr channel::InputRow kRealIn[] = {
    code("DIAMETER", "0 or less: sized, as a missing one"),
    magnitude("HETP"),
    magnitude("SYSTEM_FACTOR"),
    magnitude("LOAD_FACTOR"),
    code("DESIGN_PERCENT", "0 or less, or above 200: the design fraction 0.8, as a missing one"),
    magnitude("FLOOD_CAPACITY_FACTOR"),
    magnitude("DESIGN_CAPACITY_FACTOR"),
    unread("NOT_READ"),
    magnitude("PRESSURE"),
    magnitude("LIQUID_MASS"),
    magnitude("VAPOUR_MASS"),
    signed_value("LIQUID_MOLAR_MASS", kHandedOn),
    signed_value("VAPOUR_MOLAR_MASS", kHandedOn),
    positive("LIQUID_DENSITY"),
    positive("VAPOUR_DENSITY"),
    positive("LIQUID_VISCOSITY"),
    positive("VAPOUR_VISCOSITY"),
    positive("SURFACE_TENSION"),
    unread("NOT_READ"),
    code("PACKING_FACTOR",
         "from -6 to -1 a class of the pressure-dependent packing factors; missing, completed from the catalogue",
         channel::selects::packing_factor),
    magnitude("SPECIFIC_AREA"),
    magnitude("VOID_FRACTION"),
    magnitude("CORRUGATION_ANGLE"),
    magnitude("CHANNEL_SIDE"),
    magnitude("MASS_TRANSFER_CONSTANT"),
    magnitude("SHEET_THICKNESS"),
    signed_value("HOLDUP_CONSTANT_1", "a fitted model constant"),
    signed_value("HOLDUP_CONSTANT_2", "a fitted model constant"),
    signed_value("HOLDUP_CONSTANT_3", "a fitted model constant"),
    unread("NOT_READ")};

#define KOLM_CHART_NAME_W(Name, C, ...) #C,
#define KOLM_CHART_NAME_M(C, ...) #C,
#define KOLM_CHART_NAME_S(Name, C, ...) #C,
inline constexpr std::string_view kIntInNames[] = {
    KOLM_CHART_INT_IN_WORDS(KOLM_CHART_NAME_W, KOLM_CHART_NAME_M, KOLM_CHART_NAME_S)};
inline constexpr std::string_view kRealInNames[] = {
    KOLM_CHART_REAL_IN_WORDS(KOLM_CHART_NAME_W, KOLM_CHART_NAME_M, KOLM_CHART_NAME_S)};
#undef KOLM_CHART_NAME_W
#undef KOLM_CHART_NAME_M
#undef KOLM_CHART_NAME_S

// A table's rows word by word: each row of a run of words for every word of it. (A table that
// does not name the rows of its record in order is refused while compiling.)
template <std::size_t Words, std::size_t N>
consteval std::array<channel::InputRow, Words> each_word(const channel::InputRow (&rows)[N],
                                                      const std::string_view (&names)[N],
                                                      const WordSpan (&spans)[N]) {
  std::array<channel::InputRow, Words> w{};
  for (std::size_t k = 0; k < N; ++k) {
    if (rows[k].arg != names[k]) throw "a class row that names another word than its record's";
    for (std::size_t q = spans[k].first; q <= spans[k].last; ++q) w[q] = rows[k];
  }
  return w;
}
}  // namespace chart_classes

// The rows of the chart's integer and real input words, one per word.
inline constexpr std::array<channel::InputRow, kChartIntInWords> kChartIntInClasses =
    chart_classes::each_word<kChartIntInWords>(chart_classes::kIntIn, chart_classes::kIntInNames, chart_tables::kIntIn);
inline constexpr std::array<channel::InputRow, kChartRealInWords> kChartRealInClasses =
    chart_classes::each_word<kChartRealInWords>(chart_classes::kRealIn, chart_classes::kRealInNames,
                                               chart_tables::kRealIn);

template <class R>
void PRCHART(const std::int64_t* iin, const R* rin, std::int64_t* status, R* results, const R& dpLo, const R& dpHi,
             std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n, R* lGrid, R* matrix,
             std::int64_t limitCount, R* limitL, R* limitV, kolm::channel::ENGCTL& ctl, std::int64_t* flags);

// The same chart over the given rating and sizing kernels.
template <class R>
void PRCHART(const std::int64_t* iin, const R* rin, std::int64_t* status, R* results, const R& dpLo, const R& dpHi,
             std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n, R* lGrid, R* matrix,
             std::int64_t limitCount, R* limitL, R* limitV, kolm::channel::ENGCTL& ctl, std::int64_t* flags,
             const SegmentKernels<R>& kernels);

}  // namespace kolm::detailed_tray
