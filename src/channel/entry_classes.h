// The class table of the exported entries: one row for every real and integer argument of every
// exported C entry, in the order of its public declaration (include/kolm/*.h), saying what the
// argument is to the entry (an input, an input the entry writes back, a result, a cell it does
// not read) and, for an input, its class (channel/input_classes.h): which values it refuses.
//
// The table is the one source of the entries' intakes (channel/entry_intake.h: a refused value
// is taken exactly as the input missing, before any engine code reads it, and its line is
// written) and of the contract sweep's net of refused inputs. scripts/check_entry_classes.cpp,
// run by every build, holds the table against the export list (exports/*.txt) and the public
// declarations: an exported entry without rows, a real or integer argument without a row, a row
// whose argument is not its declaration's, fails the build.
//
// Outside the table are the section objects' accessors (QVKOLM_TSS_, _TRS_, _PSS_, _PRS_ and the
// stage, tray and packing objects' C forwarders): each is generated from its row of a field
// table (src/frame/tables/), whose range rule is the accessor's intake (a setter refuses a value
// outside it with 900000057 and keeps the value it had). A derivative entry G_X has the rows of
// its value-only entry X; its direction count and its derivative arrays and leading dimensions
// (g_p_, g_x, ldg_x) are the derivative convention's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "channel/entry_arguments.h"
#include "channel/input_classes.h"

namespace kolm::channel {

// What an argument is to its entry.
enum class Flow : std::uint8_t {
  in,      // read
  io,      // read, and written back (completed in place, or handed back as taken in)
  out,     // written only: a result
  unread,  // not read (documented as such, or reserved)
};

// What a code's values select: a rule (a function or a lambda without captures), or none
// (nullptr: every value selects what the row's words say). The rows are built and read at compile
// time, where g++ under the undefined-behaviour sanitizer, which keeps every null-pointer check
// (as -fno-delete-null-pointer-checks does), cannot compare a function's address with null: so
// the rule is held with a mark of whether there is one, which a comparison with nullptr reads.
class Selects {
 public:
  constexpr Selects() = default;
  constexpr Selects(std::nullptr_t) {}  // NOLINT: none, as a row without a rule
  constexpr Selects(bool (*rule)(double)) : rule_(rule), given_(true) {}  // NOLINT: a rule, never null
  template <class Rule>
    requires std::is_class_v<Rule> && std::is_convertible_v<Rule, bool (*)(double)>
  constexpr Selects(Rule rule) : Selects(static_cast<bool (*)(double)>(rule)) {}  // NOLINT: a lambda's

  constexpr bool operator()(double x) const { return rule_(x); }
  friend constexpr bool operator==(const Selects& s, std::nullptr_t) { return !s.given_; }

 private:
  bool (*rule_)(double) = nullptr;
  bool given_ = false;
};

// One real or integer argument of an exported entry.
struct InputRow {
  std::string_view arg;  // its name in the public declaration
  Flow flow = Flow::in;
  InputClass input_class = InputClass::signed_value;
  // The name a history line gives it (" KOLM_CSBFLD: FP OUT OF RANGE"); empty: arg in capitals.
  std::string_view name = {};
  // A magnitude without meaning at 0 either (a density, a surface tension, a divisor, a packing
  // factor, a cap diameter): 0 (and -0) is refused too.
  bool zero_refused = false;
  // A code: whether a value selects something (null: every value selects what `meaning` says).
  // A value that selects nothing is refused, as not a number and -inf are.
  Selects selects = nullptr;
  // The entry's words for what a value below 0 (or one a code's rule keeps) means: where they
  // give such a value a meaning, it stands and is not refused.
  std::string_view meaning = {};
  // A magnitude bounded above: a value from this one up to the missing marker has no meaning (a
  // fraction of the column that leaves no active area) and is refused.
  double below = std::numeric_limits<double>::infinity();

  // The same input, written back by the entry.
  constexpr InputRow io() const {
    InputRow r = *this;
    r.flow = Flow::io;
    return r;
  }
  constexpr bool input() const { return flow == Flow::in || flow == Flow::io; }
  // Whether the entry hands the input back (in and out) as a plain number or none, at every
  // exported entry alike: a finite value beyond 1e30 in magnitude that is not missing (below
  // -1e30, above 1e30 to below the marker) is no number the entry could hand back as it read it,
  // and is refused. (A record handed in by word has its words' rows: a word in and out is one.)
  constexpr bool handed_back_plain() const { return flow == Flow::io && input_class != InputClass::by_word; }
};

// Row builders, one per class.
constexpr InputRow magnitude(std::string_view arg, std::string_view name = {}) {
  return {arg, Flow::in, InputClass::magnitude, name};
}
constexpr InputRow positive(std::string_view arg, std::string_view name = {}) {
  return {arg, Flow::in, InputClass::magnitude, name, true};
}
constexpr InputRow signed_value(std::string_view arg, std::string_view meaning = {}) {
  return {arg, Flow::in, InputClass::signed_value, {}, false, nullptr, meaning};
}
constexpr InputRow code(std::string_view arg, std::string_view meaning, Selects selects = nullptr,
                        std::string_view name = {}) {
  return {arg, Flow::in, InputClass::code, name, false, selects, meaning};
}
constexpr InputRow count(std::string_view arg, std::string_view name = {}) {
  return {arg, Flow::in, InputClass::count, name};
}
constexpr InputRow by_word(std::string_view arg, std::string_view meaning) {
  return {arg, Flow::in, InputClass::by_word, {}, false, nullptr, meaning};
}
constexpr InputRow result(std::string_view arg) { return {arg, Flow::out}; }
constexpr InputRow unread(std::string_view arg) { return {arg, Flow::unread}; }

// An exported entry's rows: every real and integer argument, in order. A derivative entry names
// its value-only entry (`twin_of`) and has its rows.
struct EntryClasses {
  std::string_view entry;
  std::span<const InputRow> rows;
  std::string_view twin_of = {};
};

// ---- what codes select ------------------------------------------------------------------------

namespace selects {
// A packing factor: a factor above 0, or a class of the pressure-dependent factors, -6 to -1.
constexpr bool packing_factor(double x) { return x > 0.0 || (x >= -6.0 && x <= -1.0); }
// A pass count of the layout services: 1 to 4 passes (no service lays out another).
constexpr bool pass_count(double x) { return x >= 1.0 && x <= 4.0; }
}  // namespace selects

// ---- the section entries: their argument tables, with their classes -----------------------------

// A row of an argument table (channel/entry_arguments.h) by its kind and direction: a real input
// with its class KOLM_<ENTRY>_CLASS_<name>, an integer input with KOLM_<ENTRY>_ICLASS_<name>; the
// control record and untyped cells have none.
#define KOLM_ENTRY_ROW_R_in(ENTRY, name) ::kolm::channel::InputRow{#name, ::kolm::channel::Flow::in, KOLM_##ENTRY##_CLASS_##name, #name},
#define KOLM_ENTRY_ROW_R_io(ENTRY, name) ::kolm::channel::InputRow{#name, ::kolm::channel::Flow::io, KOLM_##ENTRY##_CLASS_##name, #name},
#define KOLM_ENTRY_ROW_R_out(ENTRY, name) ::kolm::channel::result(#name),
#define KOLM_ENTRY_ROW_I_in(ENTRY, name) ::kolm::channel::InputRow{#name, ::kolm::channel::Flow::in, KOLM_##ENTRY##_ICLASS_##name, #name},
#define KOLM_ENTRY_ROW_I_io(ENTRY, name) ::kolm::channel::InputRow{#name, ::kolm::channel::Flow::io, KOLM_##ENTRY##_ICLASS_##name, #name},
#define KOLM_ENTRY_ROW_I_out(ENTRY, name) ::kolm::channel::result(#name),
#define KOLM_ENTRY_ROW_I_none(ENTRY, name) ::kolm::channel::unread(#name),
#define KOLM_ENTRY_ROW_C_io(ENTRY, name)
#define KOLM_ENTRY_ROW_W_none(ENTRY, name)
#define KOLM_ENTRY_ROW_PACKSR(sep, pos, name, kind, elements, dir, ...) KOLM_ENTRY_ROW_##kind##_##dir(PACKSR, name)
#define KOLM_ENTRY_ROW_TRAYRT(sep, pos, name, kind, elements, dir, ...) KOLM_ENTRY_ROW_##kind##_##dir(TRAYRT, name)
#define KOLM_ENTRY_ROW_TRAYSZ(sep, pos, name, kind, elements, dir, ...) KOLM_ENTRY_ROW_##kind##_##dir(TRAYSZ, name)
#define KOLM_ENTRY_ROW_TRAYXU(sep, pos, name, kind, elements, dir, ...) KOLM_ENTRY_ROW_##kind##_##dir(TRAYXU, name)
#define KOLM_ENTRY_ROW_TODRT(sep, pos, name, kind, elements, dir, ...) KOLM_ENTRY_ROW_##kind##_##dir(TODRT, name)
#define KOLM_ENTRY_ROW_TODSZ(sep, pos, name, kind, elements, dir, ...) KOLM_ENTRY_ROW_##kind##_##dir(TODSZ, name)

namespace entry_rows {

// What a section entry's row says beyond its class: 0 refused too, what a code selects, the words
// of a meaning that stands, the bound from which a magnitude is refused, and what the argument is
// to the entry where its table's direction does not say it (a cell the table gives in and out that
// the entry only writes, one it gives in that the entry does not read). Each names an argument of
// the table (one that names none does not compile).
struct Amendment {
  std::string_view arg;
  bool zero_refused = false;
  Selects selects = nullptr;
  std::string_view meaning = {};
  std::optional<Flow> flow = {};
  double below = std::numeric_limits<double>::infinity();
};
template <std::size_t N, std::size_t M>
consteval std::array<InputRow, N> amended(std::array<InputRow, N> rows, const Amendment (&amendments)[M]) {
  for (const Amendment& a : amendments) {
    bool found = false;
    for (InputRow& r : rows) {
      if (r.arg != a.arg) continue;
      found = true;
      r.zero_refused = r.zero_refused || a.zero_refused;
      if (a.selects != nullptr) r.selects = a.selects;
      if (!a.meaning.empty()) r.meaning = a.meaning;
      if (a.flow) r.flow = *a.flow;
      if (a.below < r.below) r.below = a.below;
    }
    if (!found) throw "an amendment of an argument the table has not";
  }
  return rows;
}

inline constexpr Amendment kPacksrAmendments[] = {
    {"PFAC", false, selects::packing_factor,
     "from -6 to -1 a class of the pressure-dependent packing factors, replaced by its factor at the first "
     "segment's pressure; missing, completed from the catalogue"},
    // (no fluid has a density, a viscosity or a surface tension of 0, nor a system a factor of 0:
    // every capacity is divided by it)
    {"FOAM", true},
    {"RHOL", true},
    {"RHOV", true},
    {"VISL", true},
    {"VISV", true},
    {"SIGMA", true},
    {"DIAM", false, nullptr,
     "sizing at the controlling segment sizes where it is 0 or less or missing, sizing every segment writes it; "
     "a rating at 0 rates nothing, and one below 0 has no diameter to rate at: it is taken as a missing one"},
    {"FRACMAX", false, nullptr, "0 or less, or missing: the design fraction 0.8"},
    {"HPACK", false, nullptr, {}, Flow::out},     // reset to 0 and summed over the segments
    {"FLOODLIM", false, nullptr, {}, Flow::unread},  // not used by the calculation
};

// The tray section entries: the spacing, the system factor, the efficiency and the stage
// properties divide what is formed from them (in the sizing the fraction of flood and the
// over-design factor too: at 0 there is nothing to size), so 0 has no meaning either; the
// rating's over-design factor of 0 is a section without traffic. The sizing's minimum downcomer
// fraction of half the column or more leaves no active area.
inline constexpr Amendment kTrayrtAmendments[] = {
    {.arg = "TSPACE", .zero_refused = true}, {.arg = "FOAM", .zero_refused = true},
    {.arg = "EFFOV", .zero_refused = true},  {.arg = "RHOL", .zero_refused = true},
    {.arg = "RHOV", .zero_refused = true},   {.arg = "VISL", .zero_refused = true},
    {.arg = "SIGMA", .zero_refused = true},
};
inline constexpr Amendment kTrayszAmendments[] = {
    {.arg = "TSPACE", .zero_refused = true}, {.arg = "FRACFL", .zero_refused = true},
    {.arg = "FOAM", .zero_refused = true},   {.arg = "OVDES", .zero_refused = true},
    {.arg = "RHOL", .zero_refused = true},   {.arg = "RHOV", .zero_refused = true},
    {.arg = "SIGMA", .zero_refused = true},  {.arg = "DCAMIN", .below = 0.5},
};

inline constexpr auto kPacksr =
    amended(std::to_array<InputRow>({KOLM_PACKSR_ARGS(KOLM_ENTRY_ROW_PACKSR)}), kPacksrAmendments);
inline constexpr auto kTrayrt =
    amended(std::to_array<InputRow>({KOLM_TRAYRT_ARGS(KOLM_ENTRY_ROW_TRAYRT)}), kTrayrtAmendments);
inline constexpr auto kTraysz =
    amended(std::to_array<InputRow>({KOLM_TRAYSZ_ARGS(KOLM_ENTRY_ROW_TRAYSZ)}), kTrayszAmendments);
inline constexpr Amendment kTrayxuAmendments[] = {
    {"RHOL", true},  // a liquid density of 0 has no meaning
    {"CAPD", true},  // nor a cap diameter of 0
};
inline constexpr auto kTrayxu =
    amended(std::to_array<InputRow>({KOLM_TRAYXU_ARGS(KOLM_ENTRY_ROW_TRAYXU)}), kTrayxuAmendments);
// The detailed model's section entries: what passes nothing at 0 (a spacing, a clearance, the hole
// area, a density, a viscosity, a surface tension, the divisor of the drops, the factor on the
// flows), and the codes' words.
inline constexpr std::string_view kTodDiameter =
    "0 or below: sized where the default layout completes the tray (layout mode 0, tray type other than 10); on a "
    "tray rated as given no diameter, missing";
inline constexpr Amendment kTodAmendments[] = {
    {"TraySpacing", true},
    {"Clearance", true},
    {"SieveHoleAreaActiveAreaRatio", true},
    {"OverallSectionEfficiency", true},
    {"LiqMassDensity", true},
    {"VapMassDensity", true},
    {"LiqViscosity", true},
    {"SurfaceTension", true},
};
inline constexpr Amendment kTodrtAmendments[] = {
    {"Diameter", false, nullptr, kTodDiameter},
    {"TrayReal66", false, nullptr, "not above 0: the dry multiplier 1"},
};
inline constexpr Amendment kTodszAmendments[] = {
    {"DesignFloodFraction", false, [](double x) { return x <= 1.5; },
     "0 or below: the default 0.8; above 1.5 selects nothing"},
    {"OverDesignFactor", true},
};
inline constexpr auto kTodrt =
    amended(amended(std::to_array<InputRow>({KOLM_TODRT_ARGS(KOLM_ENTRY_ROW_TODRT)}), kTodAmendments), kTodrtAmendments);
inline constexpr auto kTodsz =
    amended(amended(std::to_array<InputRow>({KOLM_TODSZ_ARGS(KOLM_ENTRY_ROW_TODSZ)}), kTodAmendments), kTodszAmendments);

// ---- catalogue queries, packing parameters and water properties

inline constexpr InputRow kByIndex[] = {code("i", "an index outside the list answers the query's code of no such row")};
inline constexpr InputRow kByCode[] = {
    code("code", "a code without a row answers 1, the record holding the last row read")};
inline constexpr InputRow kMethodsOfType[] = {
    code("type", "a tray type without methods answers 0 methods")};
inline constexpr InputRow kMethodOfTypeByIndex[] = {
    code("type", "a tray type without methods answers the query's code of no such row"),
    code("i", "an index outside the list answers the query's code of no such row")};
inline constexpr InputRow kMethodByCode[] = {
    code("code", "a code without a row answers 1, the record holding the last row read"),
    code("type", "a tray type without rating methods answers 1, the record untouched")};
inline constexpr InputRow kCountOut[] = {result("count")};
inline constexpr InputRow kListIndex[] = {
    code("i", "an index outside the list (below 0 among them) answers 1, the record untouched")};
inline constexpr InputRow kIsRandom[] = {result("isRandom")};
inline constexpr std::string_view kFitted = "a fitted model constant";
inline constexpr InputRow kRetrpf[] = {
    code("packType", "a pack type without a row of the set: status -2, the values left as they came"),
    code("vendor", "99999999 searches the generic vendor 6; a vendor without a row: status -2"),
    code("material", "99999999 searches the standard material 7; a material without a row: status -2"),
    code("size", "1001 to 8999 searched modulo 1000; a size without a row: status -2"),
    code("packingFactor", "from -6 to -1 a class of the pressure-dependent packing factors; missing, completed "
                          "from the set",
         selects::packing_factor)
        .io(),
    magnitude("specificArea").io(),
    magnitude("voidFraction").io(),
    signed_value("c1", kFitted).io(),
    signed_value("c2", kFitted).io(),
    signed_value("c3", kFitted).io(),
    result("stichlmairFlag"),
    magnitude("nominalSize").io(),
    // (the five Raschig constants and the nine Wallis constants take the row's columns, whatever
    // they hold, or 1e35 without a row: never read)
    result("raschig5"),
    result("raschig1"),
    result("raschig2"),
    result("raschig3"),
    result("raschig4"),
    signed_value("cl", kFitted).io(),
    signed_value("cv", kFitted).io(),
    result("wallis"),
    result("status")};
inline constexpr InputRow kDbver[] = {
    code("mode", "1 sets the revision, any other value reads it"),
    code("value", "any revision is stored: one outside 4 and 5 selects the latest set in the retrieval, one "
                  "outside 1 to 3 the set of revision 4 in the default search")
        .io()};
inline constexpr std::string_view kDefsSearched =
    "99999999 any code; one without a row of the pack type: none proposed but the fixed defaults";
inline constexpr InputRow kGetdefs[] = {
    code("packType", "a pack type without a row: the outputs 99999999 but its fixed defaults"),
    code("vendor", kDefsSearched),
    code("material", "99999999 any code; one without a row of the pack type: searched again free"),
    code("size", kDefsSearched),
    result("vendorOut"), result("materialOut"), result("sizeOut")};
inline constexpr InputRow kPackfcVac[] = {
    code("packingFactor", "from -6 to -1 a class of the pressure-dependent packing factors; any other packing factor "
                          "is left unchanged")
        .io(),
    magnitude("pressure")};
// (a temperature is absolute: 0 K and below has none)
inline constexpr InputRow kWater[] = {positive("temperature", "T"), unread("unused")};
inline constexpr InputRow kWatmden[] = {kWater[0], kWater[1], result("density")};
inline constexpr InputRow kWatvisc[] = {kWater[0], kWater[1], result("viscosity")};
inline constexpr InputRow kWatsigl[] = {kWater[0], kWater[1], result("surface_tension")};

// ---- results, diagnostic objects and engine messages

inline constexpr std::string_view kHandle = "a handle that names no object: the routine's failure status";
// (a number of lines or a text's length bounds what the routine reads of the host's buffer: it is
// never taken as missing, which would let the routine read past it)
inline constexpr std::string_view kSize = "the size of the host's buffer: 0 or below, nothing read";
// (the length of a line argument that a routine takes as 80 characters whatever it says: not read)
inline constexpr InputRow kMsgtohis[] = {code("diagobj", kHandle), code("n", kSize), unread("line_length")};
inline constexpr InputRow kIrrchk[] = {
    code("resobj", kHandle), code("code", "a message number, filed as given"),
    signed_value("i1", "a record word, filed as given"), signed_value("i2", "a record word, filed as given"),
    signed_value("i3", "a record word, filed as given"), signed_value("i4", "a record word, filed as given"),
    signed_value("i5", "a record word, filed as given"), signed_value("i6", "a record word, filed as given"),
    signed_value("i7", "a record word, filed as given"), code("n", kSize), result("ierr"), code("name_length", kSize),
    unread("line_length")};
inline constexpr InputRow kIrrchkF[] = {
    code("resobj", kHandle), code("code", "a message number, filed as given"),
    signed_value("i1", "a record word, filed as given"), signed_value("i2", "a record word, filed as given"),
    signed_value("i3", "a record word, filed as given"), signed_value("i4", "a record word, filed as given"),
    signed_value("i5", "a record word, filed as given"), signed_value("i6", "a record word, filed as given"),
    signed_value("i7", "a record word, filed as given"), code("n", kSize), result("ierr"), code("name_length", kSize),
    code("text_length", kSize)};
inline constexpr InputRow kMsgManyToOne[] = {code("n", kSize), unread("line_length"), code("buffer_length", kSize)};
inline constexpr InputRow kMsgtounit[] = {code("nh", "a unit of 0 or below writes nothing"), code("n", kSize)};
inline constexpr InputRow kCreateDiag[] = {code("nh", "a unit of 0 or below writes nothing"),
                                           code("level", "the diagnostic level, any value"), result("handle"),
                                           result("ierr")};
inline constexpr InputRow kCreateResults[] = {result("handle"), result("ierr")};
inline constexpr InputRow kDeleteObject[] = {code("handle", kHandle), result("ierr")};
inline constexpr InputRow kGetDiagLevel[] = {code("handle", kHandle), result("level"), result("ierr")};
inline constexpr InputRow kGetNh[] = {code("handle", kHandle), result("unit"), result("ierr")};
inline constexpr InputRow kGetResCount[] = {code("handle", kHandle), result("count"), result("ierr")};
inline constexpr InputRow kGetResult[] = {
    code("resobj", kHandle), code("index", "an index outside the list: the routine's failure status"),
    result("level"), result("i1"), result("i2"), result("i3"), result("i4"), result("i5"), result("i6"), result("i7"),
    result("n"), result("ierr"), code("name_length", kSize), code("lines_length", kSize)};
inline constexpr InputRow kFortranMsgToHis[] = {code("diagobj", kHandle), code("n", kSize), result("ierr"),
                                                code("text_length", kSize)};

// ---- diagrams and charts

inline constexpr std::string_view kDiagramIndex =
    "a negative index, or one at or beyond the master's trays, names no diagram: false";
inline constexpr InputRow kDiagramAt[] = {code("index", kDiagramIndex)};
inline constexpr InputRow kUpdateTod[] = {code("index", kDiagramIndex),
                                          by_word("integers", "the operating diagram's integer record"),
                                          by_word("reals", "the operating diagram's real record")};
inline constexpr InputRow kTodInfo[] = {
    code("index", kDiagramIndex), result("floodLimitLiquid"), result("floodLimitVapour"),
    result("lowerLimitLiquid"), result("lowerLimitVapour"), result("systemLimitLiquid"),
    result("systemLimitVapour"), result("capacityFitLiquid"), result("capacityFitVapour"),
    result("entrainmentLimitLiquid"), result("entrainmentLimitVapour"), result("downcomerBackupLimitLiquid"),
    result("downcomerBackupLimitVapour"), result("pressureDropLimitLiquid"), result("pressureDropLimitVapour"),
    result("upperEnvelopeLiquid"), result("upperEnvelopeVapour"), result("minimumLiquidLineX"),
    result("minimumLiquidLineY"), result("maximumLiquidLineX"), result("maximumLiquidLineY"),
    result("operatingLineX"), result("operatingLineY"), result("governingLimitCodes"), result("operatingPoint"),
    result("pointCount"), result("resultRecord"), result("designCheckFlags")};
// (a count of pressure-drop levels or liquid loads beyond its limit, below 0 among them, is the
// chart's own failure, not a missing count)
inline constexpr InputRow kUpdatePr[] = {
    code("index", kDiagramIndex),
    by_word("integers", "the packed-segment chart's integer record (detailed_tray/packing_chart.h: its words' classes)"),
    by_word("reals", "the packed-segment chart's real record (detailed_tray/packing_chart.h: its words' classes)"),
    magnitude("A"), magnitude("B"),
    code("M", "a count of pressure-drop levels beyond 0 to 100 (below 0 among them): status -2, no chart"),
    magnitude("C"), magnitude("D"),
    code("N", "a count of liquid loads beyond 0 to 10000 (below 0 among them): status -3, no chart")};
inline constexpr InputRow kPrInfo[] = {
    code("index", kDiagramIndex), result("statusRecord"), result("resultRecord"), result("M"),
    result("pressureDropGrid"), result("N"), result("liquidLoadGrid"), result("chartMatrix"),
    result("limitLineCount"), result("limitLineLiquid"), result("limitLineVapour"), result("designFlags")};

// ---- packing method defaults, stage parameters, vendor models

inline constexpr InputRow kPackmeth[] = {
    code("kind", "1 sizing, any other value the rating"),
    code("packType", "pack type 900 and those above 910: the two methods not written"),
    code("vendor", "a vendor without a row of its own: the pack type's methods of any other vendor"),
    code("requestedDPMethod", "99999999 or more: no request; a method without a rule of its own is ignored"),
    code("requestedFloodingMethod", "99999999 or more: no request; a method without a rule of its own is ignored"),
    result("dpMethod"), result("floodingMethod"), result("flagA"), result("flagB"),
    code("option", "1 the built-in structured-packing family model, any other value the outside component")};
inline constexpr InputRow kRtxvpp[] = {
    code("packType", "a pack type without corrugation data: status -1, only the angle completed"),
    unread("vendor"),
    code("material", "a material without an entry of the pack type: its lengths and angle not completed"),
    code("size", "a size without an entry of the pack type: its lengths and angle not completed"),
    unread("hetp"),
    signed_value("stagePar", "the stage record: the corrugation lengths and angle completed where missing").io(),
    result("status")};
inline constexpr InputRow kFracappDef[] = {
    code("iptype", "802, 903, 904 and 905 the full capacity 1.0, any other pack type 0.62 (but with vendor 9)"),
    code("ipvend", "9 the full capacity 1.0, any other vendor by the pack type"), result("frac")};
inline constexpr std::string_view kCorrelationCode = "99999999 completed, a given code stays";
inline constexpr InputRow kPkcorrdef[] = {
    code("type", "100 or above the structured packings' codes, below 100 the random packings'"),
    code("vendor", "9 and 15 their own codes, any other vendor the generic ones"),
    code("a", kCorrelationCode).io(), code("b", kCorrelationCode).io(), code("c", kCorrelationCode).io(),
    code("d", "99999999 completed; for vendors 9 and 15 one below 100 too; a given code stays").io()};
// (the default correlation codes of a tray: a code given stays, a missing one is completed by the
// tray type where it has a default)
inline constexpr std::string_view kTrayCode = "a correlation code; a given one stays, a missing one is completed";
inline constexpr InputRow kTrcorrdef[] = {
    code("type", "a tray type other than 1 to 5: its codes but the option left missing"), code("a", kTrayCode).io(),
    code("b", "the option code; a given one stays, a missing one is 1").io(), code("c", kTrayCode).io(),
    code("d", kTrayCode).io()};
inline constexpr InputRow kTraypar2[] = {
    code("type", "a tray type outside the catalogue: laid out as a sieve tray"),
    code("npass", "a pass count outside 1 to 4: laid out as four passes; below one pass, or missing, no flow path, "
                  "named by the count's line"),
    magnitude("d"),
    magnitude("weir").io(), magnitude("top").io(), magnitude("bottom").io(), magnitude("x").io(),
    positive("cap").io(),
    unread("unused"),
    code("code1", kTrayCode).io(),
    code("option", "the option code; a given one stays, a missing one is 1").io(),
    code("code2", kTrayCode).io(),
    code("code3", kTrayCode).io(),
    result("column_area"), result("active_area"), result("downcomer_area"), result("flow_path"),
    magnitude("g").io(),
    result("weir_length"), result("mean_weir_height"),
    signed_value("factor1", "a factor of the host's mass-transfer correlations, handed back as given; a missing one is "
                            "1.0").io(),
    signed_value("factor2", "a factor of the host's mass-transfer correlations, handed back as given; a missing one is "
                            "0.8").io(),
    magnitude("weir_length10"), count("downcomers"), magnitude("downcomer_width"), magnitude("end_clearance"),
    magnitude("downcomer_pitch"), magnitude("active_fraction")};
inline constexpr InputRow kPackpar2[] = {
    code("type", "a pack type without a row: its values not retrieved, the rest completed as for any"),
    code("size", "99999999 completed for the Raschig pack types; a size without a row: nothing retrieved").io(),
    code("material", "99999999 completed for the Raschig pack types; a material without a row: nothing retrieved")
        .io(),
    code("vendor", "99999999 completed for the Raschig pack types; a vendor without a row: nothing retrieved").io(),
    code("firstStage", "with the last stage, the stages the packed height is shared among (none before it)"),
    code("lastStage", "with the first stage, the stages the packed height is shared among (none before the first)"),
    code("packingFactor", "from -6 to -1 a class of the pressure-dependent packing factors; missing, completed "
                          "from the set",
         selects::packing_factor)
        .io(),
    magnitude("d"),
    magnitude("nominalSize").io(),
    magnitude("height"),
    magnitude("hetp").io(),
    magnitude("specificArea").io(),
    signed_value("stagePar", "the stage record: its constants and corrugation geometry completed where missing").io(),
    magnitude("voidFraction").io(),
    positive("criticalTension").io(),
    code("option", kCorrelationCode).io(),
    result("columnArea"),
    code("code1", kCorrelationCode).io(),
    code("code2", kCorrelationCode).io(),
    code("code3", kCorrelationCode).io(),
    code("code4", "99999999 completed; for vendors 9 and 15 one below 100 too; a given code stays").io(),
    magnitude("factor1").io(),
    magnitude("factor2").io()};
inline constexpr InputRow kMontzHoldup[] = {magnitude("AREA"), magnitude("B"), result("HOLD")};
inline constexpr InputRow kVendorComponent[] = {
    code("MODE", "1 sizing, any other value the rating"),
    code("IPTYPE", "a pack type the component does not hold: status -1000"),
    code("IPSIZE", "a size without an index of its own: the pack type's index for other sizes"),
    code("IPMAT", "1 plastic, any other material the other materials' indices"),
    magnitude("DSEG").io(),
    magnitude("FOAM"),
    magnitude("WV"), magnitude("WL"), positive("RHOV"), positive("RHOL"), positive("VISV"), positive("VISL"),
    positive("SIGMA"),
    magnitude("FFSEG").io(), result("AUXRES1"), result("AUXRES2"), result("DPSEG"), magnitude("HSEG").io(),
    result("HLSEG"), result("IVSTAT")};

// ---- packing correlations, the message catalogue and the default HETP

inline constexpr std::string_view kRatingMode = "2 rating, any other value the sizing";
inline constexpr std::string_view kRaschigForm = "1 the Billet-Schultes 1999 form, any other value the Raschig form";
inline constexpr InputRow kEckert[] = {
    code("mode", kRatingMode),
    unread("pres"), unread("wl"), magnitude("wv"), unread("qliq"), unread("qvap"), positive("rhol"),
    positive("rhov"), positive("visl"), unread("visv"), unread("sigma"), unread("hseg"),
    magnitude("dseg").io(), magnitude("foam"), magnitude("flowpar"), magnitude("frac").io(), positive("pfac"),
    result("iflcode")};
// The Raschig model's loading, flooding, holdup and pressure-drop constants CS, CFl, Ch and CP are
// constants of the packing, above 0: the loading and flooding velocities, the holdup and the drop
// are formed in proportion to them (the flooding point's term divides by CFl squared), so that at 0
// there is no loading or flooding point, no holdup and no drop, and below 0 they have no meaning.
// The liquid Froude coefficient CFR is a fitted constant.
inline constexpr InputRow kRaschfs[] = {
    magnitude("wl"), magnitude("wv"), unread("qliq"), unread("qvap"), positive("rhol"), positive("rhov"),
    positive("visl"), positive("visv"), magnitude("flowpar"), positive("voidf"), positive("area"),
    positive("cfl"), positive("cs"),
    result("ufl"), result("hlfl"), result("us"),
    code("flag", kRaschigForm), result("flstat"), result("ldstat")};
inline constexpr InputRow kRaschg[] = {
    unread("iptype"),
    code("mode", kRatingMode),
    magnitude("wl"), magnitude("wv"), magnitude("qliq"), magnitude("qvap"), positive("rhol"), positive("rhov"),
    positive("visl"), positive("visv"), magnitude("hseg"), magnitude("dseg").io(), magnitude("foam"),
    magnitude("flowpar"), magnitude("ffseg").io(), positive("area"), positive("voidf"), unread("dnom"),
    positive("cs"), positive("cfl"), unread("ch"), positive("cp"),
    signed_value("cfr", "a fitted model constant; missing, the Froude coefficient 13300 a^-1.5"), unread("cl"),
    unread("cv"), result("dpseg"), result("hlseg"), result("crseg"), code("flag", kRaschigForm), result("iflcode"),
    result("idpcode")};
inline constexpr InputRow kRaschh2[] = {
    magnitude("ul"), positive("rhol"), positive("visl"), positive("rhow"), positive("visw"), positive("area"),
    positive("ch"), magnitude("uv"), magnitude("us"), magnitude("ufl"), result("hl")};
inline constexpr InputRow kRaschha[] = {
    magnitude("wl"), magnitude("wv"), magnitude("ul"), positive("rhol"), positive("rhov"), positive("visl"),
    positive("area"), positive("voidf"), unread("unused"), magnitude("uv"), magnitude("us"), magnitude("ufl"),
    magnitude("hlfl"), positive("sigma"), positive("sigref"), result("hl"), result("aratio"), result("ueff")};
inline constexpr std::string_view kRaschigCode = "99999999 completed for the Raschig pack types, a given code stays";
inline constexpr InputRow kRasdef[] = {unread("unused"),
                                       code("iptype", "a pack type without a row: nothing completed"),
                                       code("vendor", kRaschigCode).io(), code("material", kRaschigCode).io(),
                                       code("size", kRaschigCode).io()};
inline constexpr InputRow kKolmer[] = {
    code("diagobj", kHandle), code("resobj", kHandle), signed_value("nsect", "the section number, quoted"),
    code("flcode", "a code without a message files none"), code("dpcode", "a code without a message files none"),
    code("flmethod", "a method without messages files none"), code("dpmethod", "a method without messages files none"),
    code("retflag", "set to -2 from 0 where a failure is filed, any other value stays").io()};
inline constexpr InputRow kHtpcal[] = {
    code("type", "a pack type without a default: the HETP left missing"),
    code("vendor", "9 and 8 their own tables, any other vendor the generic table"),
    code("material", "a material without a value of the vendor's table: the HETP left missing"),
    code("size", "a size without a value of the tables: the HETP left missing"),
    result("source"),
    magnitude("hetp").io()};

// ---- the packing sections' C functions that take codes

inline constexpr InputRow kFillPackingParams[] = {code("emptyFirst", "0 keeps the record's values, else clears them"),
                                                  code("resetCodes", "0 keeps the codes, else resets them")};
inline constexpr InputRow kPackingDpMethod[] = {code("mode", "1 sizing, any other value the rating"),
                                                result("flag1"), result("flag2"),
                                                code("option", "any value: the method choice's option")};
inline constexpr InputRow kCorrelationsForPacking[] = {code("kind", "a kind without a list: an empty list").io()};

// ---- history output and user routines

inline constexpr InputRow kCheckFptr[] = {code("cell", "a cell without a routine: the flag 1"), result("flag")};
inline constexpr InputRow kDocall[] = {code("cell", "a cell without a routine: nothing called")};

// ---- tray layout services of the detailed tray model

// (a record's words have their classes in detailed_tray/tray_layout_records.h, next to its words)
inline constexpr std::string_view kLayoutPasses = "a pass count outside 1 to 4 selects no layout";
inline constexpr InputRow kTodDefault[] = {
    unread("mode"),
    magnitude("liquid_flow"), magnitude("vapour_flow"), positive("liquid_density"), positive("vapour_density"),
    by_word("in_int", "the default layout's integer record"), by_word("in_real", "the default layout's real record"),
    result("out_int"), result("out_real")};
inline constexpr InputRow kTodDcbalance[] = {by_word("in_int", "the downcomer balance's integer record"),
                                             by_word("in_real", "the downcomer balance's real record"),
                                             result("out_real")};
inline constexpr InputRow kTodGeometry[] = {by_word("in_int", "the tray geometry's integer record"),
                                            by_word("in_real", "the tray geometry's real record"), result("out_real")};
inline constexpr InputRow kTodValvesNCaps[] = {code("mode", "1 the count from the density, else the density from "
                                                            "the count"),
                                               count("count").io(), magnitude("density").io(), positive("diameter"),
                                               magnitude("fraction")};
inline constexpr InputRow kTodSwbackPicket[] = {
    magnitude("liquid_flow"), unread("vapour_flow"), positive("liquid_density"), unread("vapour_density"),
    by_word("in_int", "the weir geometry's integer record"), by_word("in_real", "the weir geometry's real record"),
    result("out_real")};
inline constexpr InputRow kTodWeirLengths[] = {
    positive("diameter"), code("passes", kLayoutPasses, selects::pass_count),
    magnitude("side_width").io(), magnitude("centre_width").io(), magnitude("off_centre_width").io(),
    magnitude("side_weir").io(), magnitude("centre_weir").io(), magnitude("inner_weir").io(),
    magnitude("outer_weir").io(), magnitude("position").io()};

// ---- tray geometry, defaults and flooding

inline constexpr std::string_view kPasses = "a pass count outside 1 to 4: the routine's own rule";
inline constexpr InputRow kCalare[] = {magnitude("d"), magnitude("h1"), magnitude("h2")};
inline constexpr InputRow kWeirl[] = {magnitude("d"), magnitude("area"), result("weirl"), result("status")};
inline constexpr InputRow kWeirlres[] = {magnitude("h"), magnitude("r"), magnitude("d"), magnitude("area")};
// (a column of diameter 0 lays out no caps: such a diameter is refused, and the counts formed from
// it have no value, as those formed from a missing one)
inline constexpr InputRow kNumberOfCaps[] = {
    code("npass", kPasses), positive("diam"), count("ncapin"), count("nrows").io(), magnitude("dcstrh").io(),
    magnitude("dctopw").io(), magnitude("dcbotw").io(), magnitude("dcclr").io(), magnitude("hweir").io(),
    magnitude("tspace"), positive("capd").io(), magnitude("capspc").io(), magnitude("x"), result("ncaps"),
    code("iedge", "the downcomer edge code, any value: handed to the conversion to millimetres, no count reads it")};
inline constexpr InputRow kTrayDimensionDef[] = {
    code("itray", "a tray type outside 1 to 5: the sieve tray's defaults"),
    code("npass", kPasses), magnitude("diam"), positive("capd").io(), magnitude("hweir").io(),
    magnitude("dcclr").io(), magnitude("dctopw").io(),
    code("iedge", "the downcomer edge code, completed where missing").io(), count("ncaps").io(),
    count("nrows").io(), count("nvalv").io()};
inline constexpr InputRow kDcClearanceDef[] = {code("npass", kPasses), magnitude("dcclr").io(), magnitude("hw")};
inline constexpr InputRow kTopDcWidthDef[] = {code("npass", kPasses), magnitude("dctopw").io(), magnitude("diam")};
inline constexpr InputRow kBottomDcWidthDef[] = {code("npass", kPasses), magnitude("dcbotw").io(),
                                                 magnitude("dctopw")};
inline constexpr InputRow kDcXyz[] = {
    code("npass", kPasses), code("iedge", "the downcomer edge code, any value: the routine's own rule"),
    result("iedgeout"), magnitude("dctopw"), result("wtopmm"), magnitude("dcbotw"), result("wbotmm"),
    magnitude("dcstrh").io(), result("hamm"), magnitude("dcclr"), result("clrmm"), magnitude("hweir"),
    result("hwmm"), magnitude("tspace"), result("tsmm")};
inline constexpr InputRow kNominalSkirtHeight[] = {magnitude("skirt")};
// (the values of the downcomer arrays are only moved, a missing one staying missing, and the three
// passes' exchange of the centre and off-centre value is written back to the caller's cells)
inline constexpr std::string_view kCopied = "a value moved into the pass array as it stands";
inline constexpr std::string_view kBlockIndex =
    "a quantity index that with the stage count places a block in the exchange array: one before the array's "
    "start refuses the call";
inline constexpr InputRow kSetDowncomerArrays[] = {
    code("nstages", "the stages of the host's exchange arrays, which with the pass count place the blocks: a "
                    "block before an array's start is refused"),
    code("npass", kPasses),
    signed_value("a_side", kCopied).io(), signed_value("a_centre", kCopied).io(), signed_value("a_off", kCopied).io(),
    result("a_out"),
    signed_value("b_side", kCopied).io(), signed_value("b_centre", kCopied).io(), signed_value("b_off", kCopied).io(),
    result("b_out"),
    signed_value("c_side", kCopied).io(), signed_value("c_centre", kCopied).io(), signed_value("c_off", kCopied).io(),
    result("c_out"),
    signed_value("d_side", kCopied).io(), signed_value("d_centre", kCopied).io(), signed_value("d_off", kCopied).io(),
    result("d_out"),
    signed_value("e1", kCopied), signed_value("e2", kCopied), signed_value("e3", kCopied), signed_value("e4", kCopied),
    result("e_out"),
    code("k1", kBlockIndex), result("i1"), code("k2", kBlockIndex), result("i2"), code("k3", kBlockIndex),
    result("i3"), code("k4", kBlockIndex), result("i4"),
    code("iexch", "the integer exchange array: a block's length (0 to 4 taken) and the values it copies")};
// (the hole-area ratio divides: at 0 the pitch has no value)
inline constexpr InputRow kHolePitchDef[] = {magnitude("holed"), positive("holear"), result("pitch")};
// (a surface tension of 0 has no meaning: it is refused, as one below 0)
inline constexpr InputRow kCsbfld[] = {code("method", "1 and 2 their own fits, any other method the fit in US units"),
                                       positive("sigma"), magnitude("fp"), magnitude("sysf"), magnitude("ts"),
                                       magnitude("ahaa")};

}  // namespace entry_rows

// ---- the registry --------------------------------------------------------------------------------

namespace entry_rows {
// (a twin's rows are its value-only entry's)
constexpr EntryClasses twin(std::string_view entry, std::string_view of) { return {entry, {}, of}; }
}  // namespace entry_rows

// clang-format off
inline constexpr EntryClasses kEntryClasses[] = {
    // catalogue queries
    {"QVKOLM_getPackTypeByIndex", entry_rows::kByIndex},
    {"QVKOLM_getTrayTypeByIndex", entry_rows::kByIndex},
    {"QVKOLM_getValveTypeByIndex", entry_rows::kByIndex},
    {"QVKOLM_getValveThicknessByIndex", entry_rows::kByIndex},
    {"QVKOLM_getValveMaterialByIndex", entry_rows::kByIndex},
    {"QVKOLM_getValveLiftByIndex", entry_rows::kByIndex},
    {"QVKOLM_getDeckThicknessByIndex", entry_rows::kByIndex},
    {"QVKOLM_getSkirtHeightByIndex", entry_rows::kByIndex},
    {"QVKOLM_getCapDiameterByIndex", entry_rows::kByIndex},
    {"QVKOLM_getEdgeTypeByIndex", entry_rows::kByIndex},
    {"QVKOLM_getNutterFittingByIndex", entry_rows::kByIndex},
    {"QVKOLM_getPackDPMethodByIndex", entry_rows::kByIndex},
    {"QVKOLM_getPackingDBByIndex", entry_rows::kByIndex},
    {"QVKOLM_getPackTypeByCode", entry_rows::kByCode},
    {"QVKOLM_getTrayTypeByCode", entry_rows::kByCode},
    {"QVKOLM_getValveTypeByCode", entry_rows::kByCode},
    {"QVKOLM_getValveThicknessByCode", entry_rows::kByCode},
    {"QVKOLM_getValveMaterialByCode", entry_rows::kByCode},
    {"QVKOLM_getValveLiftByCode", entry_rows::kByCode},
    {"QVKOLM_getDeckThicknessByCode", entry_rows::kByCode},
    {"QVKOLM_getSkirtHeightByCode", entry_rows::kByCode},
    {"QVKOLM_getCapDiameterByCode", entry_rows::kByCode},
    {"QVKOLM_getPackDPMethodByCode", entry_rows::kByCode},
    {"QVKOLM_getNumberOfTrayRatingFloodingMethod", entry_rows::kMethodsOfType},
    {"QVKOLM_getNumberOfTraySizingFloodingMethod", entry_rows::kMethodsOfType},
    {"QVKOLM_getTrayRatingFloodingMethodByIndex", entry_rows::kMethodOfTypeByIndex},
    {"QVKOLM_getTraySizingFloodingMethodByIndex", entry_rows::kMethodOfTypeByIndex},
    {"QVKOLM_getTrayRatingFloodingMethodByCode", entry_rows::kMethodByCode},
    {"QVKOLM_getNumberOfVendors", entry_rows::kCountOut},
    {"QVKOLM_getVendorByIndex", entry_rows::kByIndex},
    {"QVKOLM_getVendorByCode", entry_rows::kByCode},
    {"QVKOLM_getNumberOfMaterialsC", entry_rows::kCountOut},
    {"QVKOLM_getMaterialByIndexC", entry_rows::kByIndex},
    {"QVKOLM_getMaterialByCode", entry_rows::kByCode},
    {"QVKOLM_getNumberOfPackSizesC", entry_rows::kCountOut},
    {"QVKOLM_getPackSizeByIndexC", entry_rows::kByIndex},
    {"QVKOLM_getPackSizeByCode", entry_rows::kByCode},
    {"QVKOLM_findMtrMethodByIndex", entry_rows::kListIndex},
    {"QVKOLM_findIntfMethodByIndex", entry_rows::kListIndex},
    {"QVKOLM_findHoldupMethodByIndex", entry_rows::kListIndex},
    {"QVKOLM_IsRandomPacking", entry_rows::kIsRandom},
    // packing parameters and water properties
    {"KOLM_RETRPF", entry_rows::kRetrpf},
    {"KOLM_DBVER", entry_rows::kDbver},
    {"KOLM_GETDEFS", entry_rows::kGetdefs},
    {"KOLM_PACKFC_VAC", entry_rows::kPackfcVac},
    {"KOLM_WATMDEN", entry_rows::kWatmden},
    {"KOLM_WATVISC", entry_rows::kWatvisc},
    {"KOLM_WATSIGL", entry_rows::kWatsigl},
    entry_rows::twin("G_KOLM_WATMDEN", "KOLM_WATMDEN"),
    entry_rows::twin("G_KOLM_WATVISC", "KOLM_WATVISC"),
    entry_rows::twin("G_KOLM_WATSIGL", "KOLM_WATSIGL"),
    // results, diagnostic objects and messages
    {"MSGTOHIS", entry_rows::kMsgtohis},
    {"QVKOLM_IRRCHK", entry_rows::kIrrchk},
    {"MSGMANYTOONE", entry_rows::kMsgManyToOne},
    {"QVKOLM_MSGONETOMANY", entry_rows::kMsgManyToOne},
    {"MSGTOUNIT", entry_rows::kMsgtounit},
    {"CREATE_DIAGOBJECT_F", entry_rows::kCreateDiag},
    {"CREATE_RESULTSOBJECT_F", entry_rows::kCreateResults},
    {"DELETE_DIAGOBJECT_F", entry_rows::kDeleteObject},
    {"DELETE_RESULTSOBJECT_F", entry_rows::kDeleteObject},
    {"QVKOLM_GETDIAGLEVEL_F", entry_rows::kGetDiagLevel},
    {"QVKOLM_GETNH_F", entry_rows::kGetNh},
    {"QVKOLM_GETRESSCOUNT_F", entry_rows::kGetResCount},
    {"QVKOLM_IRRCHK_F", entry_rows::kIrrchkF},
    {"QVKOLM_GETRESULT_F", entry_rows::kGetResult},
    {"QVKOLM_FORTRANMSGTOHIS_F", entry_rows::kFortranMsgToHis},
    // diagrams and charts
    {"KOLM_UpdateTrayForTODMasterObj", entry_rows::kUpdateTod},
    {"KOLM_GetTrayInfoForTODMasterObj", entry_rows::kTodInfo},
    {"KOLM_IsTrayFromPRMasterObjReady", entry_rows::kDiagramAt},
    {"KOLM_UpdateTrayForPRMasterObj", entry_rows::kUpdatePr},
    {"KOLM_GetTrayInfoForPRMasterObj", entry_rows::kPrInfo},
    // engine entries
    {"QVKOLM_PACKSR", entry_rows::kPacksr},
    {"QVKOLM_TRAYRT", entry_rows::kTrayrt},
    {"QVKOLM_TRAYSZ", entry_rows::kTraysz},
    entry_rows::twin("G_QVKOLM_PACKSR", "QVKOLM_PACKSR"),
    entry_rows::twin("G_QVKOLM_TRAYRT", "QVKOLM_TRAYRT"),
    entry_rows::twin("G_QVKOLM_TRAYSZ", "QVKOLM_TRAYSZ"),
    {"TOD_TRAYRT", entry_rows::kTodrt},
    entry_rows::twin("G_TOD_TRAYRT", "TOD_TRAYRT"),
    {"TOD_TRAYSZ", entry_rows::kTodsz},
    {"KOLM_TRAYXU", entry_rows::kTrayxu},
    // packing method defaults, stage parameters, vendor models
    {"KOLM_PACKMETH", entry_rows::kPackmeth},
    {"XV_RTXVPP", entry_rows::kRtxvpp},
    entry_rows::twin("G_XV_RTXVPP", "XV_RTXVPP"),
    {"KOLM_FRACAPPTOMAXCAPDEF", entry_rows::kFracappDef},
    {"XV_PKCORRDEF", entry_rows::kPkcorrdef},
    {"XV_TRCORRDEF", entry_rows::kTrcorrdef},
    {"XV_TRAYPAR2", entry_rows::kTraypar2},
    entry_rows::twin("G_XV_TRAYPAR2", "XV_TRAYPAR2"),
    {"XV_PACKPAR2", entry_rows::kPackpar2},
    entry_rows::twin("G_XV_PACKPAR2", "XV_PACKPAR2"),
    {"MONTZ_HOLDUP", entry_rows::kMontzHoldup},
    entry_rows::twin("G_MONTZ_HOLDUP", "MONTZ_HOLDUP"),
    {"callSulzerDll", entry_rows::kVendorComponent},
    {"CALLSULZERDLL_F", entry_rows::kVendorComponent},
    // packing correlations
    {"KOLM_ECKERT", entry_rows::kEckert},
    {"KOLM_RASCHFS", entry_rows::kRaschfs},
    {"KOLM_RASCHG", entry_rows::kRaschg},
    {"KOLM_RASCHH2", entry_rows::kRaschh2},
    {"KOLM_RASCHHA", entry_rows::kRaschha},
    {"KOLM_RASDEF", entry_rows::kRasdef},
    entry_rows::twin("G_KOLM_RASCHFS", "KOLM_RASCHFS"),
    entry_rows::twin("G_KOLM_RASCHG", "KOLM_RASCHG"),
    entry_rows::twin("G_KOLM_RASCHH2", "KOLM_RASCHH2"),
    entry_rows::twin("G_KOLM_RASCHHA", "KOLM_RASCHHA"),
    // the packing engine's message catalogue and default HETP
    {"QVKOLM_KOLMER", entry_rows::kKolmer},
    {"KOLM_HTPCAL", entry_rows::kHtpcal},
    entry_rows::twin("G_KOLM_HTPCAL", "KOLM_HTPCAL"),
    // the packing sections' C functions that take codes
    {"QVKOLM_FillPackingParamsC", entry_rows::kFillPackingParams},
    {"QVKOLM_GetPackingDPMethodC", entry_rows::kPackingDpMethod},
    {"QVKOLM_getNumberOfCorrelationsForPacking", entry_rows::kCorrelationsForPacking},
    // user routines
    {"QVKOLM_CHECK_FPTR", entry_rows::kCheckFptr},
    {"QVKOLM_DOCALL", entry_rows::kDocall},
    // tray layout services
    {"QVKOLM_TOD_DEFAULT", entry_rows::kTodDefault},
    {"QVKOLM_TOD_DCBALANCE", entry_rows::kTodDcbalance},
    {"QVKOLM_TOD_GEOMETRY", entry_rows::kTodGeometry},
    {"QVKOLM_TOD_VALVESNCAPS", entry_rows::kTodValvesNCaps},
    {"QVKOLM_TOD_SWBACK_PICKET", entry_rows::kTodSwbackPicket},
    {"QVKOLM_TOD_WRLNGTHSNDCWIDTHS", entry_rows::kTodWeirLengths},
    // tray geometry, defaults and flooding
    {"KOLM_CALARE", entry_rows::kCalare},
    entry_rows::twin("G_KOLM_CALARE", "KOLM_CALARE"),
    {"KOLM_WEIRL", entry_rows::kWeirl},
    {"WEIRLRES", entry_rows::kWeirlres},
    {"KOLM_NUMBEROFCAPS", entry_rows::kNumberOfCaps},
    {"KOLM_TRAYDIMENSION_DEF", entry_rows::kTrayDimensionDef},
    {"KOLM_DC_CLEARANCE_DEF", entry_rows::kDcClearanceDef},
    {"KOLM_TOPDCWIDTH_DEF", entry_rows::kTopDcWidthDef},
    {"KOLM_BOTTOMDCWIDTH_DEF", entry_rows::kBottomDcWidthDef},
    {"KOLM_DC_XYZ", entry_rows::kDcXyz},
    {"KOLM_NORMINALSKIRTHEIGHT", entry_rows::kNominalSkirtHeight},
    {"KOLM_SETDOWNCOMERARRAYS", entry_rows::kSetDowncomerArrays},
    {"KOLM_HOLEPITCHDEF", entry_rows::kHolePitchDef},
    {"KOLM_CSBFLD", entry_rows::kCsbfld},
    entry_rows::twin("G_KOLM_CSBFLD", "KOLM_CSBFLD"),
};
// clang-format on

// ---- lookups (while compiling: a name the table lacks does not compile) -------------------------

// The rows of the entry `entry` (a derivative entry: its value-only entry's).
consteval std::span<const InputRow> entry_classes(std::string_view entry) {
  for (const EntryClasses& e : kEntryClasses)
    if (e.entry == entry) return e.twin_of.empty() ? e.rows : entry_classes(e.twin_of);
  throw "an exported entry without a row of the class table";
}

// The row of argument `arg` of the entry `entry`.
consteval const InputRow& entry_row(std::string_view entry, std::string_view arg) {
  for (const InputRow& r : entry_classes(entry))
    if (r.arg == arg) return r;
  throw "an argument without a row of its entry's class table";
}

}  // namespace kolm::channel
