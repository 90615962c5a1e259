// The TOD tray record of the detailed tray model: one tray at one operating point.
//
// Four parts travel together: the integer part (35 words), the real part (100 words), the output
// part (125 words) and the 100 design-check flags. Words are counted from 0; the derivative
// twins count the same words from 1, so every word constant carries both numbers (`word`, and
// `element` = word + 1). A constant that opens a group of words (weir heights of passes 1 to 4,
// the three downcomers) names the first word; `+ k` reaches the others. The constants come from
// the word tables below (one row per word with its unit and meaning), which the header generator
// also writes into kolm/tod_records.h as the host's named indices.
//
// The real and output parts are read and written through views. For double a view is the plain
// array. For a derivative type (Dual, Dual1) it is the caller's values with their derivative
// columns (column k holds the derivatives of word k, rows 0 .. p-1, p the type's rows in use)
// and the leading dimension, so
// a twin never copies the 100 or 125 words into Duals: it loads a word when it needs it and
// stores a result as it is formed. A word read through value() carries no derivative, and its
// column is never read.
//
// The operating-diagram records use the same word constants.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>

#include "detailed_tray/record_words.h"
#include "numeric/real.h"
#include "numeric/twin_entry.h"

namespace kolm::detailed_tray {

// One word of a record part: its position from 0 and its element number from 1.
struct TodWord {
  // The invariant element = word + 1 is not enforced by the struct, which is a plain aggregate; it
  // holds because tod_word sets both numbers together. Build values through tod_word or operator+
  // rather than by hand.
  std::size_t word;
  // Position for code that counts from 1, so liquid density of the real part is word 27 and
  // element 28. TodView takes the number from 0 for values and columns alike; passing the element
  // there would address the next word.
  std::size_t element;
  // The implicit conversion lets a constant index a plain integer array as well as go into the
  // size_t parameters of a view. It yields the position from 0, so ordinary integer arithmetic on
  // a constant drops the element number.
  constexpr operator std::size_t() const { return word; }  // NOLINT: a word indexes its part
};
// The one place where the element number is derived from the word, here for a word the caller
// names and in operator+ for a shifted one.
constexpr TodWord tod_word(std::size_t w) { return TodWord{w, w + 1}; }
// Without this overload, `constant + k` would still compile through the conversion to size_t, but
// give a bare integer without its element number. The result stays a TodWord, so kWeirHeight + 2
// in the real part is word 6, element 7: the weir height of pass 3.
template <std::integral I>
constexpr TodWord operator+(TodWord w, I k) {
  // Nothing checks that w + k stays within its group or its part; that is the caller's duty. A
  // negative k wraps in the cast and wraps back in the unsigned sum, so word 8 plus -1 gives word
  // 7.
  return tod_word(w.word + static_cast<std::size_t>(k));
}

// Length of the integer part, whose last word is therefore 34. The length is stated apart from the
// table and compared with it by a static_assert below, so a new row needs both changed together.
inline constexpr std::size_t kTodIntWords = 35;
// The real part is longer than what the calculation reads: the run row from word 68 to 99 fills it
// up, so an array for this part still needs all 100 places.
inline constexpr std::size_t kTodRealWords = 100;
// The longest of the four parts. Its positions, 0 to 124, fit in one byte, which carried_columns
// relies on when it stores word numbers as uint8_t; a part of more than 256 words would break that
// list.
inline constexpr std::size_t kTodOutWords = 125;
// Flags are integers and carry no derivative columns, so they are passed as a plain int64 array
// and not through a view. Words 42 to 99 are covered by a single run row.
inline constexpr std::size_t kTodCheckWords = 100;

// ---- word tables (record_words.h: W named word, M further word, S run of words) -------------

// Integer part (TODTRAYINT), 35 signed 64-bit words; missing at 99999999 or above.
#define KOLM_TOD_INT_WORDS(W, M, S) \
  W(kTag, TAG, 0, "", "caller's tag: TOD_TRAYRT and TOD_TRAYSZ copy SectionNumber here; not read by the tray calculation") \
  W(kFirstStage, FIRST_STAGE, 1, "", "first stage of the section (the section entries fill it; not read by the tray calculation)") \
  W(kLastStage, LAST_STAGE, 2, "", "last stage of the section (the section entries fill it; not read by the tray calculation)") \
  W(kFloodMethod, FLOOD_METHOD, 3, "", "flooding method code, in and out: tray type 4 is always rated by method 7, tray type 10 by 8 (word 30 = 1) or 10, and the method in force is written back") \
  W(kLayoutOption, LAYOUT_OPTION, 4, "", "code carried through the default layout (missing: 1); in the operating diagram the option of the lower-limit point (1: the weeping routine for sieve trays)") \
  W(kPasses, PASSES, 5, "", "number of liquid passes, 1 to 4 (tray type 10: rated as 1; layout mode 1: 2 x word 28)") \
  W(kLiquidLoadUnits, LIQUID_LOAD_UNITS, 6, "", "operating diagram only: unit of every liquid load of its curves, lines and operating point: 2 volumetric flow (m3/s), 3 mass flux on the column cross-section (kg/(s m2)), 4 superficial velocity (m/s), any other value mass flow (kg/s)") \
  W(kVapourLoadUnits, VAPOUR_LOAD_UNITS, 7, "", "operating diagram only: unit of every vapour load: 2 volumetric flow (m3/s), 3 F-factor on the active area and 4 on the net area (m/s (kg/m3)^0.5), 5 capacity factor on the active area and 6 on the net area (m/s), any other value mass flow (kg/s)") \
  W(kTrayType, TRAY_TYPE, 8, "", "tray type: 1 bubble caps, 2 sieve, 3 Ballast, 4 Flexitray, 5 float valve, 10 other deck (sub-code word 29)") \
  W(kValveCode, VALVE_CODE, 9, "", "valve type code of the catalogue: 1 V-1, 2 V-4, 3 A-14, 4 A-16, 5 T-14, 6 T-16, 7 A-18, 8 T-18, 9 K-8, 10 BDP, 11 BDH, 12 S, 13 AO, 14 TO (tray type 10 with word 29 above 0 is rated with 1, or 12 when word 29 is 2)") \
  W(kValveThicknessCode, VALVE_THICKNESS_CODE, 10, "", "valve thickness code 1 to 6") \
  W(kDeckThicknessCode, DECK_THICKNESS_CODE, 11, "", "deck thickness code 1 to 4") \
  W(kValveMaterial, VALVE_MATERIAL, 12, "", "valve material code 1 to 9 (1 CS, 2 SS, 3 NI, 4 MONEL, 5 TI, 6 HASTELLOY, 7 ALUMINUM, 8 COPPER, 9 LEAD; another code is rated as 1)") \
  W(kCapSize, CAP_SIZE, 13, "", "bubble-cap size code 1 to 3 (another value is rated as 1)") \
  W(kSkirtHeight, SKIRT_HEIGHT, 14, "", "bubble-cap skirt height code 1 to 3") \
  W(kCapCount, CAP_COUNT, 15, "", "number of bubble caps") \
  W(kValveCount, VALVE_COUNT, 16, "", "number of valves; in and out: derived from the valve density (real word 37) and written back when word 33 is 0. The number of valves is derived from the density only when it is not given (99999999), not at 0: the layout completion takes any other value as given (word 33 then 1), and a valve tray given fewer than 1 valve has no pressure drop nor downcomer backup") \
  W(kRatingMark, RATING_MARK, 17, "", "code carried through the default layout (the section entries set 1); not read by the tray calculation") \
  W(kInletAreaActive, INLET_AREA_ACTIVE, 18, "", "1: the area under the inlet downcomer counts as active area (only the outlet downcomer area is subtracted)") \
  W(kPicketFence, PICKET_FENCE, 19, "", "1: picket-fence weirs, shortened by the fractions of real words 49 to 52; other values: full-length weirs") \
  W(kDiagramSwitch, DIAGRAM_SWITCH, 20, "", "operating diagram only: 1 computes the curves, any other value the operating point, result record and design checks only (TOD_TRAYSZ sets 0)") \
  W(kModifiedSideWeir, MODIFIED_SIDE_WEIR, 21, "", "1: the side weir is swept back (modified side weir of real words 44 to 48)") \
  W(kSideWeirShape, SIDE_WEIR_SHAPE, 22, "", "shape of the modified side weir: 2 and 3 the two swept-back forms, other values the plain form") \
  W(kStaticHead, STATIC_HEAD, 23, "", "not 0: the vapour static head (tray spacing x rhoV / rhoL) is added to the total pressure drop") \
  W(kDcVelocityCorrelation, DC_VELOCITY_CORRELATION, 24, "", "downcomer design-velocity correlation 1 to 3 (missing: 1)") \
  W(kHoleCount, HOLE_COUNT, 25, "", "number of holes of a sieve tray; the operating diagram takes 1 to 99999998 as given and computes it otherwise") \
  W(kOffCentrePlacement, OFF_CENTRE_PLACEMENT, 26, "", "default layout only: construction of the off-centre downcomer of 3- and 4-pass trays, 0 equal areas, 1 equal flow paths (missing: 1)") \
  W(kLayoutMode, LAYOUT_MODE, 27, "", "layout mode: 0 downcomers from real words 8 to 16, 1 multiple downcomers (number in word 28, geometry in real words 54 to 58), other values no downcomer geometry") \
  W(kDowncomerCount, DOWNCOMER_COUNT, 28, "", "number of downcomers in layout mode 1") \
  W(kDeckSubCode, DECK_SUB_CODE, 29, "", "tray type 10: 0 orifice deck, 1 and 2 valve decks") \
  W(kDeckRated, DECK_RATED, 30, "", "tray type 10: 1 rates the deck with the sieve-tray correlations (sub-code 0) or the Ballast and Flexitray correlations (sub-codes 1, 2)") \
  W(kUnread31, NOT_READ_31, 31, "", "not read") \
  W(kBallastMethod, BALLAST_METHOD, 32, "", "1: a Ballast tray is rated with the tray engine's Ballast pressure drop and the Glitsch downcomer backup, whose percent (output word 68) is then of the tray spacing alone") \
  W(kCountSwitch, COUNT_SWITCH, 33, "", "1: the number of valves (word 16) is given, the valve density (real word 37) derived and written back; 0: the density is given, the number derived and written back") \
  W(kUnread34, NOT_READ_34, 34, "", "not read")

// Real part (TODTRAYREAL), 100 doubles; missing at 1e35 or above. The tray calculation reads
// words 0 to 67.
#define KOLM_TOD_REAL_WORDS(W, M, S) \
  W(kTraySpacing, TRAY_SPACING, 0, "m", "tray spacing") \
  W(kDiameter, DIAMETER, 1, "m", "column diameter") \
  W(kSystemFactor, SYSTEM_FACTOR, 2, "", "system (foaming) factor on the allowed vapour capacity") \
  W(kLoadFactor, LOAD_FACTOR, 3, "", "load factor on both mass flows (missing: 1)") \
  W(kWeirHeight, WEIR_HEIGHT_PASS_1, 4, "m", "outlet weir height of pass 1") \
  M(WEIR_HEIGHT_PASS_2, 5, "m", "outlet weir height of pass 2") \
  M(WEIR_HEIGHT_PASS_3, 6, "m", "outlet weir height of pass 3") \
  M(WEIR_HEIGHT_PASS_4, 7, "m", "outlet weir height of pass 4") \
  W(kClearance, CLEARANCE_SIDE, 8, "m", "clearance under the side downcomer") \
  M(CLEARANCE_CENTRE, 9, "m", "clearance under the centre downcomer") \
  M(CLEARANCE_OFF_CENTRE, 10, "m", "clearance under the off-centre downcomer") \
  W(kTopWidth, TOP_WIDTH_SIDE, 11, "m", "top width (at the tray it drains) of the side downcomer, from the wall") \
  M(TOP_WIDTH_CENTRE, 12, "m", "top width of the centre downcomer") \
  M(TOP_WIDTH_OFF_CENTRE, 13, "m", "top width of the off-centre downcomer") \
  W(kBottomWidth, BOTTOM_WIDTH_SIDE, 14, "m", "bottom width (at the tray below) of the side downcomer (missing: the top width)") \
  M(BOTTOM_WIDTH_CENTRE, 15, "m", "bottom width of the centre downcomer (missing: the top width)") \
  M(BOTTOM_WIDTH_OFF_CENTRE, 16, "m", "bottom width of the off-centre downcomer (missing: the top width)") \
  W(kUnread17, STRAIGHT_HEIGHT_SIDE, 17, "m", "not read by the tray calculation; TOD_TRAYRT puts the side downcomer's StraightHeightAboveSlope here") \
  M(STRAIGHT_HEIGHT_CENTRE, 18, "m", "not read by the tray calculation; TOD_TRAYRT puts the centre downcomer's StraightHeightAboveSlope here") \
  M(STRAIGHT_HEIGHT_OFF_CENTRE, 19, "m", "not read by the tray calculation; TOD_TRAYRT puts the off-centre downcomer's StraightHeightAboveSlope here") \
  W(kHoleDiameter, HOLE_DIAMETER, 20, "m", "hole diameter (sieve trays and type-10 decks)") \
  W(kHoleAreaPercent, HOLE_AREA_PERCENT, 21, "%", "hole area in percent of the active area (sieve trays and type-10 decks); TOD_TRAYRT and TOD_TRAYSZ fill it with 100 x SieveHoleAreaActiveAreaRatio, which is a fraction") \
  W(kDeckThickness, DECK_THICKNESS, 22, "m", "deck thickness") \
  W(kWetMultiplier, WET_MULTIPLIER, 23, "", "multiplier on the wet (clear-liquid) part of the pressure drop") \
  W(kMaxWeirLoad, MAX_WEIR_LOAD, 24, "m3/s per m", "largest liquid load per metre of weir") \
  W(kMinWeirLoad, MIN_WEIR_LOAD, 25, "m3/s per m", "smallest liquid load per metre of weir") \
  W(kAllowedDrop, ALLOWED_DROP, 26, "Pa", "allowed tray pressure drop") \
  W(kLiquidDensity, LIQUID_DENSITY, 27, "kg/m3", "liquid density") \
  W(kVapourDensity, VAPOUR_DENSITY, 28, "kg/m3", "vapour density") \
  W(kLiquidViscosity, LIQUID_VISCOSITY, 29, "Pa s", "liquid viscosity") \
  W(kCarried30, VAPOUR_VISCOSITY, 30, "Pa s", "carried unchanged to output word 14 (the section entries put the vapour viscosity here); not used by the correlations") \
  W(kSurfaceTension, SURFACE_TENSION, 31, "N/m", "surface tension") \
  W(kSystemLimitLoadPercent, SYSTEM_LIMIT_LOAD_PERCENT, 32, "%", "liquid-load percentage of the system limit (100 gives the published liquid-load coefficient 1.4); in the operating diagram the same word is also the allowed entrainment in percent, the target of the entrainment-limit curve and of design check 37") \
  W(kLiquidMass, LIQUID_MASS, 33, "kg/s", "liquid mass flow") \
  W(kVapourMass, VAPOUR_MASS, 34, "kg/s", "vapour mass flow") \
  W(kAllowedFlood, ALLOWED_FLOOD, 35, "%", "allowed percent of flood (design check 1); the operating diagram draws its flood-limit curve at word 2 x this percent, not at 100 %") \
  W(kAllowedBackup, ALLOWED_BACKUP, 36, "%", "allowed downcomer backup in percent of tray spacing plus weir height (design check 2, the diagram's backup-limit curve)") \
  W(kValveDensity, VALVE_DENSITY, 37, "1/m2", "valves per m2 of active area (valve trays; written back when integer word 33 is 1)") \
  W(kValveLegHeight, VALVE_LEG_HEIGHT, 38, "m", "valve leg height (the lift used is this minus the deck thickness)") \
  W(kCapDiameter, CAP_DIAMETER, 39, "m", "bubble-cap diameter") \
  W(kCapDensity, CAP_DENSITY, 40, "1/m2", "bubble caps per m2 of active area") \
  W(kOffCentrePosition, OFF_CENTRE_POSITION, 41, "m", "distance of the off-centre downcomer's centre line from the column centre (3 and 4 passes)") \
  W(kValveThickness, VALVE_THICKNESS, 42, "m", "valve thickness") \
  W(kFrothDensity, FROTH_DENSITY, 43, "", "downcomer froth density, a fraction (missing or not above 0: from the densities)") \
  W(kSideWeirSweep, SIDE_WEIR_SWEEP, 44, "m", "modified side weir: sweep depth, by which its chord lies nearer the centre than the straight side weir") \
  W(kSideWeirWidth1, SIDE_WEIR_WIDTH_1, 45, "m", "modified side weir: end width along the straight chord") \
  W(kSideWeirWidth2, SIDE_WEIR_WIDTH_2, 46, "m", "modified side weir: second end width") \
  W(kSideWeirLength, SIDE_WEIR_LENGTH, 47, "m", "modified side weir: leg length (shape 3)") \
  W(kSideWeirChord, SIDE_WEIR_CHORD, 48, "m", "modified side weir: straight middle length (shape 3)") \
  W(kPicketFence, PICKET_SIDE, 49, "", "picket fence of the side weir: below 1 the blocked fraction of its length, 1 or more asks for the fraction that meets the minimum weir load") \
  M(PICKET_CENTRE, 50, "", "picket fence of the centre weir, as word 49") \
  M(PICKET_OFF_CENTRE_INNER, 51, "", "picket fence of the off-centre inner weir, as word 49") \
  M(PICKET_OFF_CENTRE_OUTER, 52, "", "picket fence of the off-centre outer weir, as word 49") \
  W(kAllowedDcVelocityPercent, ALLOWED_DC_VELOCITY_PERCENT, 53, "%", "allowed downcomer velocity in percent of the design velocity (design check 40; outside 0 to 100: 100)") \
  W(kMultiDcWidth, MULTI_DC_WIDTH, 54, "m", "layout mode 1: downcomer width") \
  W(kMultiDcEndClearance, MULTI_DC_END_CLEARANCE, 55, "m", "layout mode 1: end clearance of a downcomer") \
  W(kMultiDcPitch, MULTI_DC_PITCH, 56, "m", "layout mode 1: downcomer pitch") \
  W(kMultiDcAreaFactor, MULTI_DC_AREA_FACTOR, 57, "", "layout mode 1: factor on the downcomer area that gives the clearance area") \
  W(kMultiDcClearanceDrop, MULTI_DC_CLEARANCE_DROP, 58, "m", "layout mode 1: the clearance is tray spacing plus weir height less this") \
  W(kDeckActiveFraction, DECK_ACTIVE_FRACTION, 59, "", "tray type 10: active area as a fraction of the column area") \
  W(kDeckWeirLength, DECK_WEIR_LENGTH, 60, "m", "tray type 10 with integer word 30 = 1: weir length") \
  W(kUnread61, NOT_READ_61, 61, "", "not read") \
  W(kDeckDowncomerFraction, DECK_DOWNCOMER_FRACTION, 62, "", "tray type 10 with integer word 30 = 1: downcomer area as a fraction of the column area") \
  W(kDeckUnderDowncomerFraction, DECK_UNDER_DOWNCOMER_FRACTION, 63, "", "tray type 10: area under the downcomer as a fraction of the column area") \
  W(kDeckClearLiquid, DECK_CLEAR_LIQUID, 64, "m", "tray type 10: clear-liquid height") \
  W(kDryMultiplier, DRY_MULTIPLIER, 65, "", "multiplier on the dry pressure drop (missing or not above 0: 1)") \
  W(kDeckWetCoefficient, DECK_WET_COEFFICIENT, 66, "", "tray type 10: coefficient a of the wet pressure drop (used when between 0 and 1e35, else 0)") \
  W(kDeckWetExponent, DECK_WET_EXPONENT, 67, "", "tray type 10: exponent b of the wet pressure drop (used when between 0 and 1e35, else 0)") \
  S(kUnread68, NOT_READ, 68, 99, "", "not read by the tray calculation")

// Output part (TODTRAYOUT), 125 doubles, all 1e35 before the tray calculation writes them (word
// 86 99999999.0); a word the tray type or layout does not produce stays so.
#define KOLM_TOD_OUT_WORDS(W, M, S) \
  W(kLiquidMass, LIQUID_MASS, 0, "kg/s", "liquid mass flow (after the load factor)") \
  W(kLiquidVolume, LIQUID_VOLUME, 1, "m3/s", "liquid volumetric flow") \
  W(kLiquidMassFlux, LIQUID_MASS_FLUX, 2, "kg/(s m2)", "liquid mass flux on the column cross-section") \
  W(kLiquidVolumeFlux, LIQUID_VOLUME_FLUX, 3, "m/s", "liquid volumetric flux on the column cross-section") \
  W(kVapourMass, VAPOUR_MASS, 4, "kg/s", "vapour mass flow (after the load factor)") \
  W(kVapourVolume, VAPOUR_VOLUME, 5, "m3/s", "vapour volumetric flow") \
  W(kFFactorNet, F_FACTOR_NET, 6, "m/s (kg/m3)^0.5", "F-factor on the net area") \
  W(kFFactorActive, F_FACTOR_ACTIVE, 7, "m/s (kg/m3)^0.5", "F-factor on the active area") \
  W(kCapacityActive, CAPACITY_ACTIVE, 8, "m/s", "capacity factor on the active area, u sqrt(rhoV / (rhoL - rhoV))") \
  W(kCapacityNet, CAPACITY_NET, 9, "m/s", "capacity factor on the net area") \
  W(kFlowParameter, FLOW_PARAMETER, 10, "", "flow parameter (L / V) sqrt(rhoV / rhoL)") \
  W(kLiquidDensity, LIQUID_DENSITY, 11, "kg/m3", "liquid density") \
  W(kVapourDensity, VAPOUR_DENSITY, 12, "kg/m3", "vapour density") \
  W(kLiquidViscosity, LIQUID_VISCOSITY, 13, "Pa s", "liquid viscosity") \
  W(kCarried30, VAPOUR_VISCOSITY, 14, "Pa s", "real word 30 as given (the section entries' vapour viscosity)") \
  W(kSurfaceTension, SURFACE_TENSION, 15, "N/m", "surface tension") \
  W(kDiameter, DIAMETER, 16, "m", "column diameter") \
  W(kTraySpacing, TRAY_SPACING, 17, "m", "tray spacing") \
  W(kPasses, PASSES, 18, "", "number of passes (layout mode 0, tray types other than 10)") \
  W(kWeirHeight, WEIR_HEIGHT_PASS_1, 19, "m", "weir height of pass 1") \
  M(WEIR_HEIGHT_PASS_2, 20, "m", "weir height of pass 2") \
  M(WEIR_HEIGHT_PASS_3, 21, "m", "weir height of pass 3") \
  M(WEIR_HEIGHT_PASS_4, 22, "m", "weir height of pass 4") \
  W(kClearance, CLEARANCE_SIDE, 23, "m", "clearance under the side downcomer") \
  M(CLEARANCE_CENTRE, 24, "m", "clearance under the centre downcomer") \
  M(CLEARANCE_OFF_CENTRE, 25, "m", "clearance under the off-centre downcomer") \
  W(kSystemFactor, SYSTEM_FACTOR, 26, "", "system factor") \
  W(kLoadFactor, LOAD_FACTOR, 27, "", "load factor") \
  W(kAllowedBackup, ALLOWED_BACKUP, 28, "%", "real word 36, the allowed downcomer backup") \
  W(kAllowedFlood, ALLOWED_FLOOD, 29, "%", "real word 35, the allowed percent of flood") \
  W(kSystemLimitLoadPercent, SYSTEM_LIMIT_LOAD_PERCENT, 30, "%", "real word 32") \
  W(kHoleAreaPercent, HOLE_AREA_PERCENT, 31, "%", "hole area in percent of the active area") \
  W(kHoleDiameter, HOLE_DIAMETER, 32, "m", "hole diameter") \
  W(kValveDensity, VALVE_DENSITY, 33, "1/m2", "valves per m2 of active area") \
  W(kValveLegHeight, VALVE_LEG_HEIGHT, 34, "m", "valve leg height") \
  W(kValveThickness, VALVE_THICKNESS, 35, "m", "valve thickness") \
  W(kDeckThickness, DECK_THICKNESS, 36, "m", "deck thickness") \
  W(kCapDiameter, CAP_DIAMETER, 37, "m", "bubble-cap diameter (caps)") \
  W(kCapDensity, CAP_DENSITY, 38, "1/m2", "bubble caps per m2 of active area (caps)") \
  W(kCapPitch, CAP_PITCH, 39, "m", "cap pitch, gap plus cap diameter (caps)") \
  W(kCapCount, CAP_COUNT, 40, "", "number of caps (caps)") \
  W(kColumnArea, COLUMN_AREA, 41, "m2", "column cross-section area") \
  W(kDowncomerArea, DC_AREA_SIDE_TOP, 42, "m2", "top area of the side downcomer (layout mode 1: area of downcomer row n / 2 from the wall, n = integer word 28)") \
  M(DC_AREA_SIDE_BOTTOM, 43, "m2", "bottom area of the side downcomer") \
  M(DC_AREA_CENTRE_TOP, 44, "m2", "top area of the centre downcomer, the whole strip (layout mode 1: area of downcomer row (n + 1) / 2)") \
  M(DC_AREA_CENTRE_BOTTOM, 45, "m2", "bottom area of the centre downcomer") \
  M(DC_AREA_OFF_CENTRE_TOP, 46, "m2", "top area of the off-centre downcomer, the whole strip") \
  M(DC_AREA_OFF_CENTRE_BOTTOM, 47, "m2", "bottom area of the off-centre downcomer") \
  W(kDowncomerWidth, DC_WIDTH_SIDE_TOP, 48, "m", "top width of the side downcomer") \
  M(DC_WIDTH_SIDE_BOTTOM, 49, "m", "bottom width of the side downcomer") \
  M(DC_WIDTH_CENTRE_TOP, 50, "m", "top width of the centre downcomer") \
  M(DC_WIDTH_CENTRE_BOTTOM, 51, "m", "bottom width of the centre downcomer") \
  M(DC_WIDTH_OFF_CENTRE_TOP, 52, "m", "top width of the off-centre downcomer") \
  M(DC_WIDTH_OFF_CENTRE_BOTTOM, 53, "m", "bottom width of the off-centre downcomer") \
  W(kSideChord, SIDE_CHORD, 54, "m", "chord of the side downcomer at its bottom width (layout mode 1: perimeter of downcomer row n / 2)") \
  W(kWeirLength, WEIR_LENGTH_SIDE, 55, "m", "side weir length, the chord of the side top width (layout mode 1: perimeter of downcomer row (n + 1) / 2)") \
  M(WEIR_LENGTH_CENTRE, 56, "m", "length of one centre weir") \
  M(WEIR_LENGTH_OFF_CENTRE, 57, "m", "length of the off-centre inner weir") \
  M(OFF_CENTRE_POSITION, 58, "m", "layout mode 0: real word 41, the off-centre downcomer position, as rated") \
  W(kFlowPath, FLOW_PATH_ONE_PASS, 59, "m", "flow-path length of a one-pass tray") \
  M(FLOW_PATH_PASS_1, 60, "m", "flow-path length of pass 1 of a 2-, 3- or 4-pass tray") \
  M(FLOW_PATH_PASS_2, 61, "m", "flow-path length of pass 2 of a 2-, 3- or 4-pass tray") \
  M(FLOW_PATH_PASS_3, 62, "m", "flow-path length of pass 3 of a 3- or 4-pass tray") \
  M(FLOW_PATH_PASS_4, 63, "m", "flow-path length of pass 4 of a 4-pass tray") \
  W(kFloodPercent, FLOOD_PERCENT, 64, "%", "percent of flood by the flooding method in force") \
  W(kDryDrop, DRY_DROP, 65, "m of liquid", "dry pressure drop as a head of clear liquid") \
  W(kTotalDrop, TOTAL_DROP, 66, "m of liquid", "total pressure drop as a head of clear liquid (plus tray spacing x rhoV / rhoL when integer word 23 is not 0)") \
  W(kBackup, BACKUP, 67, "m", "downcomer backup") \
  W(kBackupPercent, BACKUP_PERCENT, 68, "%", "downcomer backup in percent of tray spacing plus weir height (Ballast trays with integer word 32 = 1: of the tray spacing)") \
  W(kDowncomerInlet, DC_INLET_SIDE, 69, "m/s", "liquid velocity under the side downcomer, flow per pass / (clearance x weir length) (layout mode 1: liquid flow / clearance area)") \
  M(DC_INLET_CENTRE, 70, "m/s", "liquid velocity under the centre downcomer") \
  M(DC_INLET_OFF_CENTRE, 71, "m/s", "liquid velocity under the off-centre downcomer") \
  W(kSystemLimitPercent, SYSTEM_LIMIT_PERCENT, 72, "%", "percent of the system limit (ultimate capacity)") \
  W(kWeirCrest, WEIR_CREST, 73, "m", "liquid crest over the weir") \
  W(kDowncomerVolume, DC_VOLUME_SIDE, 74, "m3", "liquid volume in the side downcomer up to the froth level") \
  M(DC_RESIDENCE_SIDE, 75, "s", "residence time of the liquid in the side downcomer, volume / flow") \
  M(DC_VOLUME_CENTRE, 76, "m3", "liquid volume in the centre downcomer") \
  M(DC_RESIDENCE_CENTRE, 77, "s", "residence time in the centre downcomer") \
  M(DC_VOLUME_OFF_CENTRE, 78, "m3", "liquid volume in the off-centre downcomer") \
  M(DC_RESIDENCE_OFF_CENTRE, 79, "s", "residence time in the off-centre downcomer") \
  W(kDowncomerVelocity, DC_VELOCITY_SIDE_TOP, 80, "m/s", "liquid velocity at the top of the side downcomer") \
  M(DC_VELOCITY_SIDE_BOTTOM, 81, "m/s", "liquid velocity at the bottom of the side downcomer") \
  M(DC_VELOCITY_CENTRE_TOP, 82, "m/s", "liquid velocity at the top of the centre downcomer") \
  M(DC_VELOCITY_CENTRE_BOTTOM, 83, "m/s", "liquid velocity at the bottom of the centre downcomer") \
  M(DC_VELOCITY_OFF_CENTRE_TOP, 84, "m/s", "liquid velocity at the top of the off-centre downcomer") \
  M(DC_VELOCITY_OFF_CENTRE_BOTTOM, 85, "m/s", "liquid velocity at the bottom of the off-centre downcomer") \
  W(kHoleCount, HOLE_COUNT, 86, "", "number of holes of a sieve tray (99999999.0 when none is computed)") \
  W(kColumnAreaAgain, COLUMN_AREA_AGAIN, 87, "m2", "column cross-section area, as word 41") \
  W(kActiveArea, ACTIVE_AREA, 88, "m2", "active area") \
  W(kNetArea, NET_AREA, 89, "m2", "net area") \
  W(kBlockedFraction, BLOCKED_CENTRE, 90, "", "blocked (picket-fence) fraction, 1 - open fraction, of the centre weir") \
  M(BLOCKED_OFF_CENTRE_INNER, 91, "", "blocked fraction of the off-centre inner weir") \
  M(BLOCKED_OFF_CENTRE_OUTER, 92, "", "blocked fraction of the off-centre outer weir") \
  M(BLOCKED_SIDE, 93, "", "blocked fraction of the side weir") \
  W(kFrothDensity, FROTH_DENSITY, 94, "", "downcomer froth density, a fraction") \
  W(kWeirLoad, WEIR_LOAD_PASS_1, 95, "m3/s per m", "weir load of pass 1") \
  M(WEIR_LOAD_PASS_2, 96, "m3/s per m", "weir load of pass 2") \
  M(WEIR_LOAD_PASS_3, 97, "m3/s per m", "weir load of pass 3") \
  M(WEIR_LOAD_PASS_4, 98, "m3/s per m", "weir load of pass 4") \
  W(kDryDropPa, DRY_DROP_PA, 99, "Pa", "dry pressure drop") \
  W(kTotalDropPa, TOTAL_DROP_PA, 100, "Pa", "total pressure drop") \
  W(kAeration, AERATION, 101, "", "aeration factor") \
  W(kSweptWeirLength, SWEPT_WEIR_LENGTH, 102, "m", "length of the swept-back side weir (integer word 21 = 1)") \
  W(kPicketWeirLength, PICKET_WEIR_LENGTH, 103, "m", "open length of the picket-fence side weir (integer word 19 = 1)") \
  W(kSweptAreaShare, SWEPT_AREA_SHARE, 104, "", "area behind the swept-back weir as a share of the active area") \
  W(kTotalWeirLength, TOTAL_WEIR_LENGTH, 105, "m", "total weir length") \
  W(kFlowPathLength, FLOW_PATH_LENGTH, 106, "m", "flow-path length") \
  W(kDcVelocityPercent, DC_VELOCITY_PERCENT_SIDE, 107, "%", "side downcomer top velocity in percent of the design velocity") \
  M(DC_VELOCITY_PERCENT_CENTRE, 108, "%", "centre downcomer top velocity in percent of the design velocity") \
  M(DC_VELOCITY_PERCENT_OFF_CENTRE, 109, "%", "off-centre downcomer top velocity in percent of the design velocity") \
  W(kDowncomerAreaUsed, DC_AREA_USED, 110, "m2", "downcomer area the multiple-downcomer layout uses") \
  W(kClearanceAreaUsed, CLEARANCE_AREA_USED, 111, "m2", "clearance area the multiple-downcomer layout uses") \
  W(kCapacityRatio, CAPACITY_RATIO, 112, "", "capacity ratio of the flooding method: 1 / fraction of flood") \
  W(kUnset113, NOT_WRITTEN_113, 113, "", "never written: always 1e35") \
  W(kResidenceTime, RESIDENCE_SIDE, 114, "s", "tray spacing / top velocity of the side downcomer") \
  M(RESIDENCE_CENTRE, 115, "s", "tray spacing / top velocity of the centre downcomer") \
  M(RESIDENCE_OFF_CENTRE, 116, "s", "tray spacing / top velocity of the off-centre downcomer") \
  S(kUnwritten117, NOT_WRITTEN, 117, 124, "", "not written by the tray calculation: 1e35")

// Design-check flags, 100 signed 64-bit words: 99999999 unset, 1 when the guideline is violated
// (word 0 also 2). Percent of flood and backup percent are output words 64 and 68.
#define KOLM_TOD_CHECK_WORDS(W, M, S) \
  W(kSmallDiameter, SMALL_DIAMETER, 0, "", "1: column diameter below 0.6095 m; 2: below 0.9143 m at more than 75.01 % of flood") \
  W(kFloodAboveAllowed, FLOOD_ABOVE_ALLOWED, 1, "", "percent of flood above real word 35 + 0.01") \
  W(kBackupAboveAllowed, BACKUP_ABOVE_ALLOWED, 2, "", "backup percent above real word 36 + 0.01") \
  W(kFloodAbove80, FLOOD_ABOVE_80, 3, "", "percent of flood above 80.01") \
  W(kBackupAbove80, BACKUP_ABOVE_80, 4, "", "backup percent above 80.01") \
  W(kShortWeir, SHORT_WEIR, 5, "", "layout mode 0: total weir length / diameter below 0.4999") \
  W(kClearanceAboveWeir, CLEARANCE_ABOVE_WEIR_SIDE, 6, "", "layout mode 0, tray type not 10: side clearance above the weir height of pass 1") \
  M(CLEARANCE_ABOVE_WEIR_CENTRE, 7, "", "layout mode 0, 2 or 4 passes: centre clearance above the weir height of pass 2") \
  M(CLEARANCE_ABOVE_WEIR_OFF_CENTRE, 8, "", "layout mode 0, 3 or 4 passes: off-centre clearance above the weir height of pass 3") \
  W(kWeirHeightsDiffer, WEIR_HEIGHTS_DIFFER, 9, "", "layout mode 0: weir heights of the passes differ by 0.00635 m or more") \
  W(kDenseVapour, DENSE_VAPOUR, 10, "", "rhoV / rhoL above 0.125") \
  W(kHighDryDrop, HIGH_DRY_DROP, 11, "", "dry pressure drop (m of liquid) / tray spacing above 0.2") \
  W(kSmallSpacing, SMALL_SPACING, 12, "", "layout mode 0: tray spacing below 0.3047 m") \
  W(kNarrowBottom, NARROW_BOTTOM_SIDE, 13, "", "layout mode 0: bottom / top area of the side downcomer below 0.7") \
  M(NARROW_BOTTOM_CENTRE, 14, "", "layout mode 0, 2 or 4 passes: bottom / top area of the centre downcomer below 0.7") \
  M(NARROW_BOTTOM_OFF_CENTRE, 15, "", "layout mode 0, 3 or 4 passes: bottom / top area of the off-centre downcomer below 0.7") \
  W(kSlopedSmallSpacing, SLOPED_SMALL_SPACING, 16, "", "layout mode 0: tray spacing below 0.3809 m with a sloped downcomer (top and bottom widths differ by more than 1e-4 m)") \
  W(kBelowMinWeirLoad, BELOW_MIN_WEIR_LOAD, 17, "", "liquid load below the minimum weir load (real word 25)") \
  W(kAboveMaxWeirLoad, ABOVE_MAX_WEIR_LOAD, 18, "", "liquid load above the maximum weir load (real word 24)") \
  W(kDropAboveAllowed, DROP_ABOVE_ALLOWED, 19, "", "total pressure drop (output word 100) above real word 26") \
  W(kHighMaxWeirLoad, HIGH_MAX_WEIR_LOAD, 20, "", "maximum weir load (real word 24) above 0.0372595 m3/s per m") \
  W(kAboveEnvelope, ABOVE_ENVELOPE, 21, "", "operating diagram with the diagram switch on only: liquid load beyond the largest liquid load of the upper envelope") \
  W(kRangeVapourVelocity, RANGE_VAPOUR_VELOCITY, 22, "", "flooding method 9: net-area vapour velocity outside 0.4572 to 3.9624 m/s") \
  W(kRangeWeirLoad, RANGE_WEIR_LOAD, 23, "", "flooding method 9, layout mode 0: weir load outside 0.5 to 12 gpm per inch") \
  W(kRangeVapourDensity, RANGE_VAPOUR_DENSITY, 24, "", "flooding method 9: vapour density outside 0.03 to 10 lb/ft3") \
  W(kRangeLiquidDensity, RANGE_LIQUID_DENSITY, 25, "", "flooding method 9: liquid density outside 20 to 75 lb/ft3") \
  W(kRangeSurfaceTension, RANGE_SURFACE_TENSION, 26, "", "flooding method 9: surface tension outside 5 to 80 mN/m") \
  W(kRangeViscosity, RANGE_VISCOSITY, 27, "", "flooding method 9: liquid viscosity outside 0.05 to 2 mPa s") \
  W(kRangeSpacing, RANGE_SPACING, 28, "", "flooding method 9, layout mode 0: tray spacing outside 12 to 36 in") \
  W(kRangeHoleDiameter, RANGE_HOLE_DIAMETER, 29, "", "flooding method 9, sieve trays: hole diameter outside 0.125 to 1 in") \
  W(kRangeHoleArea, RANGE_HOLE_AREA, 30, "", "flooding method 9, sieve trays: hole area outside 6 to 20 %") \
  W(kRangeWeirHeight, RANGE_WEIR_HEIGHT, 31, "", "flooding method 9: a weir height above 0.0762 m") \
  W(kRangeFlowPath, RANGE_FLOW_PATH, 32, "", "flooding method 9: flow-path length / tray spacing above 3 with a weir load above 6.25 gpm per inch and a hole area above 11 %") \
  W(kHighCrest, HIGH_CREST, 33, "", "weir crest / tray spacing above 0.5") \
  W(kShortFlowPath, SHORT_FLOW_PATH, 34, "", "layout mode 0: flow-path length below 0.4064 m") \
  W(kUnset35, NOT_SET_35, 35, "", "never set") \
  W(kBelowLowerLimit, BELOW_LOWER_LIMIT, 36, "", "operating diagram only: vapour load below the lower (weeping) limit at the operating liquid load") \
  W(kEntrainment, ENTRAINMENT, 37, "", "operating diagram only, tray types 1 and 2: fractional entrainment above real word 32 / 100") \
  W(kInletVelocity, INLET_VELOCITY, 38, "", "layout mode 0: velocity under the side downcomer (output word 69) above 0.56 m/s") \
  W(kClearanceAboveLiquid, CLEARANCE_ABOVE_LIQUID, 39, "", "layout mode 0, tray type not 10: side clearance at or above weir height + clear-liquid height / aeration factor") \
  W(kDcVelocityAboveAllowed, DC_VELOCITY_ABOVE_ALLOWED, 40, "", "0 < real word 53 < 100 and a downcomer velocity percent (output words 107 to 109) above real word 53 + 0.01") \
  W(kDcVelocityAbove100, DC_VELOCITY_ABOVE_100, 41, "", "a downcomer velocity percent (output words 107 to 109) above 100") \
  S(kFirstUnset, NOT_SET, 42, 99, "", "never set")

// Turns a table row into a constant: the row for tray type becomes `inline constexpr TodWord
// kTrayType = tod_word(8);`. The second name, the unit and the meaning are discarded here. Commas
// inside the quoted texts do not split the arguments, and the variadic tail takes whatever follows
// the word number.
#define KOLM_TOD_WORD_CONST_W(Name, C, w, ...) inline constexpr TodWord Name = tod_word(w);
// Further words of a group get no constant of their own, so C++ code reaches them by offset from
// the W row that opens the group: the centre clearance of the real part is kClearance + 1.
// Reordering the rows of a group would therefore change what such offsets mean without any name
// failing to compile.
#define KOLM_TOD_WORD_CONST_M(...)
// A run gets one constant, at its first word; the last word is dropped here and matters to the
// span tables below. The run row of the real part gives kUnread68 at word 68, with words 69 to 99
// at + 1 to + 31.
#define KOLM_TOD_WORD_CONST_S(Name, C, first, last, ...) inline constexpr TodWord Name = tod_word(first);

// Integer part.
namespace tod_int {
// Each part has its own namespace because names recur between parts: kPicketFence is integer word
// 19, the switch, but real word 49, the first of the blocked fractions. The constants share one
// type, so the compiler does not notice a word of one part used to index another; the namespace
// written at the use is the safeguard.
KOLM_TOD_INT_WORDS(KOLM_TOD_WORD_CONST_W, KOLM_TOD_WORD_CONST_M, KOLM_TOD_WORD_CONST_S)
}  // namespace tod_int

// Tray types of the integer part.
inline constexpr std::int64_t kTodCaps = 1;
// The tray types are plain int64 constants so that they compare directly with integer word 8 as
// read from the record. They are codes of the record, so a changed number would alter the meaning
// of records that callers already fill.
inline constexpr std::int64_t kTodSieve = 2;
// First of three consecutive valve-tray codes, 3 to 5. Code that tests them as a range depends on
// their staying next to each other.
inline constexpr std::int64_t kTodBallast = 3;
inline constexpr std::int64_t kTodFlexitray = 4;
inline constexpr std::int64_t kTodFloatValve = 5;
// The codes jump from 5 to 10, so a table indexed by tray type would have unused places, and a
// range test for the valve types 3 to 5 leaves this deck out. Whether such a deck has orifices or
// valves is told by its sub-code in integer word 29, not by the tray type.
inline constexpr std::int64_t kTodOtherDeck = 10;

// Real part.
namespace tod_real {
// Inputs and results share names with different positions: kLiquidMass is word 33 here and word 0
// in tod_out, and the output one is the flow after the load factor. The widths are grouped by kind
// here, the three top widths from 11 and the three bottom widths from 14, so run k is at + k in
// either group.
KOLM_TOD_REAL_WORDS(KOLM_TOD_WORD_CONST_W, KOLM_TOD_WORD_CONST_M, KOLM_TOD_WORD_CONST_S)
}  // namespace tod_real

// Output part. Groups by downcomer run side, centre, off-centre.
namespace tod_out {
// The offset within a group differs from group to group. Clearances step by 1 per run, while
// areas, widths and velocities alternate top and bottom: the off-centre bottom area is
// kDowncomerArea + 2 * 2 + 1 = word 47. Volumes and residence times alternate in the same way. The
// blocked fractions break the run order, with centre, off-centre inner and outer first and the
// side weir last at + 3, so they do not line up index by index with the open fractions
// TodWork::frac.
KOLM_TOD_OUT_WORDS(KOLM_TOD_WORD_CONST_W, KOLM_TOD_WORD_CONST_M, KOLM_TOD_WORD_CONST_S)
}  // namespace tod_out

// Design-check flags: 99999999 unset, 1 (flag 0 also 2) when the guideline is violated.
namespace tod_check {
// The word number is also the number by which the other tables refer to a check, as in design
// check 40 for kDcVelocityAboveAllowed, so moving a flag would make those texts wrong.
// kClearanceAboveWeir and kNarrowBottom open groups of three indexed by downcomer run; the kRange
// flags from 22 to 32 are separate words with names of their own.
KOLM_TOD_CHECK_WORDS(KOLM_TOD_WORD_CONST_W, KOLM_TOD_WORD_CONST_M, KOLM_TOD_WORD_CONST_S)
}  // namespace tod_check

#undef KOLM_TOD_WORD_CONST_W
#undef KOLM_TOD_WORD_CONST_M
#undef KOLM_TOD_WORD_CONST_S

// Every table names each word of its part once, in order.
namespace tod_tables {
// The same tables are expanded a second time, now into spans of words, so the constants and the
// checks cannot drift apart. Here M rows do count, unlike in the expansion to constants, because
// each word must be covered. Only the helper macros for the constants are undefined above; the
// word tables themselves stay defined.
inline constexpr WordSpan kInt[] = {KOLM_TOD_INT_WORDS(KOLM_WORD_SPAN_W, KOLM_WORD_SPAN_M, KOLM_WORD_SPAN_S)};
inline constexpr WordSpan kReal[] = {KOLM_TOD_REAL_WORDS(KOLM_WORD_SPAN_W, KOLM_WORD_SPAN_M, KOLM_WORD_SPAN_S)};
inline constexpr WordSpan kOut[] = {KOLM_TOD_OUT_WORDS(KOLM_WORD_SPAN_W, KOLM_WORD_SPAN_M, KOLM_WORD_SPAN_S)};
inline constexpr WordSpan kCheck[] = {KOLM_TOD_CHECK_WORDS(KOLM_WORD_SPAN_W, KOLM_WORD_SPAN_M, KOLM_WORD_SPAN_S)};
// Stops the build when a row is missing, doubled or out of place, for example when row 31 is
// deleted and 32 follows 30. This is why words that are not read still have rows. What it cannot
// see is a wrong meaning or unit, or two names swapped between rows.
static_assert(covers_in_order(kInt, kTodIntWords), "the integer table names every word once, in order");
// The groups addressed by `+ k` depend on this order: a gap among the rows would mean that an
// offset reaches a word no row describes. The final run counts as 32 words, 68 to 99.
static_assert(covers_in_order(kReal, kTodRealWords), "the real table names every word once, in order");
// Covers 0 to 116 by single rows and 117 to 124 by the closing run. Giving one of the spare words
// a meaning means adding its row and moving the start of the run by one in the same change.
static_assert(covers_in_order(kOut, kTodOutWords), "the output table names every word once, in order");
// A new check would take word 42, and the closing run would then have to start at 43 for the table
// to stay without gap or overlap.
static_assert(covers_in_order(kCheck, kTodCheckWords), "the check table names every word once, in order");
}  // namespace tod_tables

// A real or output part seen word by word. The primary template is the double view.
template <class R>
class TodView {
 public:
  // Explicit, so that a bare array is not turned into a view by accident when it is passed to a
  // function. The view keeps the pointer and nothing else: the array stays the caller's, must
  // outlive the view and must be long enough for the words used, as no method checks a bound.
  explicit TodView(double* x) : x_(x) {}

  // For double this, load and value all read the same number. The three exist so that one template
  // body serves both kinds of view; the choice between them matters in the derivative view, where
  // value leaves the derivative behind.
  double get(std::size_t w) const { return x_[w]; }
  // r = word w with its derivatives, read straight into r.
  void load(std::size_t w, double& r) const { r = x_[w]; }
  // Template code should call this only where a lost derivative is intended, such as for a code or
  // a comparison. With double a wrong choice between get and value shows no difference, so a check
  // of the double results alone would not reveal it.
  double value(std::size_t w) const { return x_[w]; }
  // Const although it writes: constness covers the pointer held in the view, not the words behind
  // it. That is why the steps can take the output part as `const TodView<R>&` and still store
  // results in it.
  void set(std::size_t w, double r) const { x_[w] = r; }
  // A word without derivative (a code, a count, a constant, the missing marker).
  void set_value(std::size_t w, double r) const { x_[w] = r; }
  // Words 0 .. n-1 to r, their columns to zero.
  void fill(std::size_t n, double r) const {
#pragma GCC unroll 8
    for (std::size_t w = 0; w < n; ++w) x_[w] = r;
  }
  // Words 0 .. n-1 to the values v[0 .. n-1], their columns to zero.
  void assign(std::size_t n, const double* v) const { std::copy_n(v, n, x_); }
  // Hands out the caller's array itself, not a copy. In the derivative view a write through this
  // pointer changes the value and leaves the column as it was, so a word changed that way keeps
  // derivatives that no longer belong to it.
  double* values() const { return x_; }

 private:
  // Borrowed, never freed here. Copying a view copies this pointer, so both views then write to
  // the same words.
  double* x_;
};

// The twin's view: values x and derivative columns g (column w starts at g + w * ldg). Only rows
// 0 .. p-1 of a column are read or written, p the rows of the derivative type (the active
// directions of Dual, the one row of Dual1); with p = 0 no column is touched (g may then be null).
template <int C>
class TodView<numeric::BasicDual<C>> {
 public:
  using Real = numeric::BasicDual<C>;
  // ldg is the distance in doubles between the starts of neighbouring columns. It must be at least
  // the number of rows in use, or one column would run into the next; a larger value leaves spare
  // rows at the end of each column, which the view does not touch.
  TodView(double* x, double* g, std::int64_t ldg) : x_(x), g_(g), ldg_(ldg) {}

  // Returns a copy of the word, so later writes to the record do not change it. The derivative
  // rows come from the column in the same call, which keeps value and derivatives of one word
  // together.
  Real get(std::size_t w) const {
    // Made with the tag for unset derivatives, because the rows in use are filled from the column
    // just below and clearing them first would be wasted work. Rows from p on are not filled here,
    // so nothing may rely on their contents.
    Real r(x_[w], numeric::UnsetDerivatives{});
    const int p = numeric::directions_of<C>();
    // Test for p = 0 before the column address is formed: g may be null then, and the word behaves
    // like a plain number.
    if (p > 0) numeric::copy_rows(r.d, column(w), p);
    return r;
  }
  // Same result as get, but written into a value the caller already has, without a temporary to
  // copy. Rows of r from p on keep what they held.
  void load(std::size_t w, Real& r) const {
    r.v = x_[w];
    const int p = numeric::directions_of<C>();
    if (p > 0) numeric::copy_rows(r.d, column(w), p);
  }
  // The column is left out of the result on purpose. Anything computed from this number is
  // constant as far as the derivatives are concerned, which suits codes, limits and tests such as
  // whether a word is missing.
  double value(std::size_t w) const { return x_[w]; }
  // Whether word w carries a derivative: a row of its column other than zero.
  bool carries_derivative(std::size_t w) const {
    // With no direction in use the loop does not run and the answer is false, whatever the value
    // of the word.
    const int p = numeric::directions_of<C>();
    const double* col = column(w);
    for (int k = 0; k < p; ++k) {
      // Compares numbers and not bits: a column of -0.0 does not count as a derivative here,
      // though carried_columns below would list it. A NaN is unequal to zero and does count.
      if (col[k] != 0.0) return true;
    }
    return false;
  }
  // Value and column are replaced together. Writing only the value would leave the derivatives of
  // the earlier contents in place, and they would then be read as belonging to the new number.
  void set(std::size_t w, const Real& r) const {
    x_[w] = r.v;
    const int p = numeric::directions_of<C>();
    if (p > 0) numeric::copy_rows(column(w), r.d, p);
  }
  // A statement formed straight into the word and its column. (This and set_value are left to the
  // compiler rather than taken into every caller: the tray point writes some hundred words a
  // tray, and a copy of the row loops at each would be code the twin fetches anew at every tray.)
  template <int N>
  void set(std::size_t w, numeric::Expr<N, C>&& e) const {
    // Takes the unevaluated expression, so its derivative rows go straight into the column without
    // a Real being formed and copied first. As the parameter is an rvalue reference to Expr, it is
    // meant for an expression written in the call, such as a product of two loaded words.
    x_[w] = e.v;
    const int p = numeric::directions_of<C>();
    if (p > 0) numeric::store_rows(e, column(w), p);
  }
  // A constant has zero derivatives, so the rows in use are cleared as well. This matters when a
  // word is written twice: if a result is later replaced by the missing marker, the rows of that
  // result must not survive beside it.
  void set_value(std::size_t w, double r) const {
    x_[w] = r;
    const int p = numeric::directions_of<C>();
    if (p > 0) numeric::store_zero_rows(column(w), p);
  }
  void fill(std::size_t n, double r) const {
#pragma GCC unroll 8
    // Values and columns are written in two passes, as they lie in separate arrays. Clearing the
    // columns in a pass of their own allows the single block fill of zero_columns.
    for (std::size_t w = 0; w < n; ++w) x_[w] = r;
    zero_columns(n);
  }
  // The source values bring no derivatives, so after this call the words are constants. A record
  // whose words do carry derivatives needs the four-argument overload below, or its derivatives
  // are lost.
  void assign(std::size_t n, const double* v) const {
    std::copy_n(v, n, x_);
    zero_columns(n);
  }
  // The words among 0 .. n-1 whose column has a row with a bit set (a derivative, or -0) into
  // `words`, in order; their count.
  std::size_t carried_columns(std::size_t n, std::uint8_t* words) const {
    // Finds which columns must be kept when a record is to be written again and again. The list
    // goes to copy_columns, which packs those columns, and both then go to the four-argument
    // assign, which restores them. The three calls must see the same number of rows in use.
    const int p = numeric::directions_of<C>();
    std::size_t count = 0;
    for (std::size_t w = 0; w < n; ++w) {
      // Collects the bits of all rows of one column. With no rows in use it stays 0 for each word,
      // so the list comes out empty.
      std::uint64_t bits = 0;
      const double* col = column(w);
      // Tests bits rather than values so that -0.0, whose sign bit is set, is listed too. The
      // restoring assign writes +0.0 into the columns that are not listed, so a column may be left
      // out only if it holds nothing but +0.0; otherwise the rebuilt record would differ from the
      // first in its bits.
      for (int k = 0; k < p; ++k) bits |= std::bit_cast<std::uint64_t>(col[k]);
      // The caller's buffer must hold up to n entries, as each word may turn out to be listed. The
      // cast to one byte is exact for words below 256, which covers the 100 real and 125 output
      // words.
      if (bits != 0) words[count++] = static_cast<std::uint8_t>(w);
    }
    return count;
  }
  // The columns of the words `carried` names, one after the other, into `to` (rows each).
  void copy_columns(std::span<const std::uint8_t> carried, double* to) const {
    // The destination needs carried.size() * p doubles. With p = 3 and the words 2, 27 and 34, it
    // receives 9 numbers: word 2 at 0 to 2, word 27 at 3 to 5 and word 34 at 6 to 8.
    const int p = numeric::directions_of<C>();
    if (p <= 0) return;
    for (const std::uint8_t w : carried) {
      numeric::copy_rows(to, column(w), p);
      // Steps by the rows in use and not by the leading dimension, so the packed form has no gaps
      // even where the record's own columns do.
      to += p;
    }
  }
  // Words 0 .. n-1 to the values v, their columns to zero but those of the words `carried` names,
  // taken from `columns` as copy_columns keeps them: the columns are zeroed in one block and only
  // the carried ones copied. A record taken anew at every stage from one whose few section words
  // carry derivatives is thus written rather than copied whole.
  void assign(std::size_t n, const double* v, std::span<const std::uint8_t> carried, const double* columns) const {
    // Must come before the carried columns are copied, since it zeroes the columns of all n words
    // and would wipe them if it ran afterwards.
    assign(n, v);
    const int p = numeric::directions_of<C>();
    // Without directions the values are the whole record, so neither `carried` nor `columns` is
    // looked at.
    if (p <= 0) return;
    // Words in `carried` should lie below n. The loop does not check this, and for a larger word
    // it would write a column whose value this call has not set.
    for (const std::uint8_t w : carried) {
      numeric::copy_rows(column(w), columns, p);
      // Walks the packed block in the order of `carried`, so the list must be the one the block
      // was packed with. The row count must match too: a block packed with p = 3 starts its second
      // column at 3, but read with p = 2 it would be taken from 2, mixing rows of different words.
      columns += p;
    }
  }
  double* values() const { return x_; }

 private:
  // The word is made signed before the product, so the offset is computed in the type of ldg. With
  // a leading dimension of 8, the column of word 27 starts at 27 * 8 = 216 doubles into g. The row
  // count plays no part in the address.
  double* column(std::size_t w) const { return g_ + static_cast<std::int64_t>(w) * ldg_; }
  // Columns 0 .. n-1 to zero: one block where they follow one another (leading dimension p).
  void zero_columns(std::size_t n) const {
    // The row count is asked for at each call instead of being stored in the view, so a view
    // follows the count in force at the time of the call.
    const int p = numeric::directions_of<C>();
    // Returns before g is touched, which lets fill and assign work on a view without columns.
    if (p <= 0) return;
    // Columns without spare rows form one stretch of n * p doubles, so for 125 words and p = 4 a
    // single fill clears 500 numbers. The test is for equality because with a larger leading
    // dimension the same fill would run over the spare rows and stop short of the last columns.
    if (ldg_ == p) {
      std::fill_n(g_, n * static_cast<std::size_t>(p), 0.0);
      return;
    }
    // With spare rows between the columns, each column is cleared by itself and only in its first
    // p rows. With a leading dimension of 8 and p = 4, rows 4 to 7 keep what the caller has there.
    for (std::size_t w = 0; w < n; ++w) numeric::store_zero_rows(column(w), p);
  }
  // Values of the words, one after the other, owned by the caller.
  double* x_;
  // Derivative columns, also the caller's. May be null only while no direction is in use; the view
  // keeps no record of that and relies on the row count at each call.
  double* g_;
  // Signed to match the offset arithmetic in column. It is fixed when the view is made, while the
  // number of rows in use may be smaller.
  std::int64_t ldg_;
};

}  // namespace kolm::detailed_tray
