// What a missing value means for each real input of the packed-section entry QVKOLM_PACKSR, and
// which values the entry refuses: one row per real input (in, or in and out) of its argument
// table (channel/entry_arguments.h), read with its row of the class table
// (channel/entry_classes.h). A value counts as missing when it is 1e35 or more; the driver takes
// every value above 1e35 (+inf included) as exactly 1e35 as it takes the inputs in, so that each
// rule below sees the marker, and -0 as +0 (numeric::host_real).
//
// KOLM_PACKSR_MISSING_<name> is one of
//   KOLM_MISSING_TAKEN(what): the marker has a meaning where the input is read ("not given", a
//     class or branch it picks, a documented refusal), or only what is formed from it is missing
//     (each correlation that forms a quantity from it leaves that quantity missing, and the
//     driver names the stage and the input in one history line), said in `what`; the calculation
//     reads the value as the marker;
//   KOLM_MISSING_DEFAULT(what): a default stands in for the marker (the catalogue's value, the
//     packing's default height, a correlation's own table value), said in `what`;
//   KOLM_MISSING_FORMED(what): nothing stands in for it and the marker has no meaning where it is
//     read: it is no value in the calculation (not a number in the call's copy), so that exactly
//     what is formed from it is missing and the rest is what the call gives with it; one history
//     line per call names it (" PACKED SECTION: FOAM MISSING"; a per-stage input once for each run
//     of segments that lacks it, " PACKED SECTION: STAGE     3, WL MISSING", " PACKED SECTION:
//     STAGES     2 TO     4, WL MISSING");
//   KOLM_MISSING_PROPERTY(what): the same for a property of a fluid (a density, a viscosity, a
//     surface tension), which no fluid has at 0: its row refuses 0 as well;
//   KOLM_MISSING_GIVEN_PROPERTY(what): a property some correlations do without: the correlations
//     read the marker, and each that forms a quantity from it leaves that quantity missing and
//     names the input; its row refuses 0 as well;
//   KOLM_MISSING_UNREAD(what): the calculation does not read it (it is written, or handed to the
//     host's routine as the host's own work array), said in `what`.
//
// The class table decides what is refused (channel::refuses: a magnitude below 0, a property of a
// fluid at 0, a packing factor that selects no class, not a number and -inf whatever the class),
// wherever the call reads the input, whatever the method. A refused value is the input missing:
// it takes the road of the marker exactly (no value where the input is no value when missing, else
// the marker with its meaning: a default completing it, "not given", a class or branch), an
// argument in and out comes back as the missing one does (completed in place where a missing one
// is), and the lines are the missing value's with "OUT OF RANGE" in place of "MISSING" where one
// names the input; where none does, one line names the refused value (" PACKED SECTION: PFAC OUT
// OF RANGE", " PACKED SECTION: STAGE     3, PRES OUT OF RANGE").
//
// A real input of the table without a row or a class does not compile (the driver's intake reads
// both for every row).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "channel/entry_arguments.h"
#include "channel/entry_classes.h"
#include "channel/entry_intake.h"

#define KOLM_MISSING_TAKEN(what) TAKEN
#define KOLM_MISSING_DEFAULT(what) DEFAULT
#define KOLM_MISSING_FORMED(what) FORMED
#define KOLM_MISSING_PROPERTY(what) PROPERTY
#define KOLM_MISSING_GIVEN_PROPERTY(what) GIVEN_PROPERTY
#define KOLM_MISSING_UNREAD(what) UNREAD

#define KOLM_PACKSR_MISSING_PFAC KOLM_MISSING_DEFAULT("filled from the catalogue; else each correlation's own rule for a missing packing factor")
#define KOLM_PACKSR_MISSING_HETPIN KOLM_MISSING_DEFAULT("the packing's default height; else a correlation's own height, or the height is missing")
#define KOLM_PACKSR_MISSING_FOAM KOLM_MISSING_FORMED("what a correlation forms from it is missing (the drops, capacities and holdups it reads it in); every capacity is divided by it: its row refuses 0 as well")
#define KOLM_PACKSR_MISSING_OVDES KOLM_MISSING_FORMED("every flow a correlation reads is formed from it: what is formed from the flows is missing")
#define KOLM_PACKSR_MISSING_WL KOLM_MISSING_FORMED("what a correlation forms from it is missing")
#define KOLM_PACKSR_MISSING_WV KOLM_MISSING_FORMED("what a correlation forms from it is missing")
#define KOLM_PACKSR_MISSING_QLIQ KOLM_MISSING_FORMED("what a correlation forms from it is missing")
#define KOLM_PACKSR_MISSING_QVAP KOLM_MISSING_FORMED("what a correlation forms from it is missing")
#define KOLM_PACKSR_MISSING_RHOL KOLM_MISSING_PROPERTY("what a correlation forms from it is missing")
#define KOLM_PACKSR_MISSING_RHOV KOLM_MISSING_PROPERTY("what a correlation forms from it is missing")
#define KOLM_PACKSR_MISSING_VISL KOLM_MISSING_PROPERTY("what a correlation forms from it is missing")
#define KOLM_PACKSR_MISSING_VISV KOLM_MISSING_GIVEN_PROPERTY("what a correlation forms from it (the Stichlmair, Raschig, Bravo-Rocha-Fair, Montz and structured family drops, capacities and holdups, the outside component's results) is missing")
#define KOLM_PACKSR_MISSING_SIGMA KOLM_MISSING_PROPERTY("what a correlation forms from it is missing")
#define KOLM_PACKSR_MISSING_FLOWPAR KOLM_MISSING_FORMED("what a correlation forms from it is missing")
#define KOLM_PACKSR_MISSING_QRV KOLM_MISSING_TAKEN("the capacity factor and a diameter sized from it are missing")
#define KOLM_PACKSR_MISSING_DIAM KOLM_MISSING_TAKEN("sized; in rating nothing is rated, with the stages' lines")
#define KOLM_PACKSR_MISSING_FRACMAX KOLM_MISSING_DEFAULT("the design fraction 0.8")
#define KOLM_PACKSR_MISSING_CSFLOOD KOLM_MISSING_TAKEN("not given")
#define KOLM_PACKSR_MISSING_CSDES KOLM_MISSING_TAKEN("not given")
#define KOLM_PACKSR_MISSING_DPSECT KOLM_MISSING_TAKEN("not given")
#define KOLM_PACKSR_MISSING_DPPERH KOLM_MISSING_TAKEN("not given")
#define KOLM_PACKSR_MISSING_PRES KOLM_MISSING_TAKEN("read only against thresholds that pick a class or a branch (the vacuum packing factor, the IMTP packing factor, the Robbins gas term and warning, the method-8 curve, the Goodloe pressure correction): a missing pressure lies above each")
#define KOLM_PACKSR_MISSING_HPACK KOLM_MISSING_UNREAD("reset to 0 and summed")
#define KOLM_PACKSR_MISSING_AREA KOLM_MISSING_DEFAULT("filled from the catalogue; else the Stichlmair model's messages and defaults")
#define KOLM_PACKSR_MISSING_VOIDF KOLM_MISSING_DEFAULT("filled from the catalogue; else the Stichlmair model's messages and defaults")
#define KOLM_PACKSR_MISSING_CORRANG KOLM_MISSING_DEFAULT("the corrugation table's angle")
#define KOLM_PACKSR_MISSING_CORRS KOLM_MISSING_DEFAULT("the corrugation table's side")
#define KOLM_PACKSR_MISSING_CORRC KOLM_MISSING_DEFAULT("the corrugation table's constant")
#define KOLM_PACKSR_MISSING_STC1 KOLM_MISSING_DEFAULT("filled from the catalogue; else the Stichlmair model gives no value")
#define KOLM_PACKSR_MISSING_STC2 KOLM_MISSING_DEFAULT("filled from the catalogue; else the Stichlmair model gives no value")
#define KOLM_PACKSR_MISSING_STC3 KOLM_MISSING_DEFAULT("filled from the catalogue; else the Stichlmair model gives no value")
#define KOLM_PACKSR_MISSING_SHEET KOLM_MISSING_DEFAULT("the structured-packing model's own thickness")
#define KOLM_PACKSR_MISSING_RUSR KOLM_MISSING_UNREAD("a work array of the user routine, handed over as it is")
#define KOLM_PACKSR_MISSING_WML KOLM_MISSING_TAKEN("read by the user routine only, handed over as it is")
#define KOLM_PACKSR_MISSING_WMV KOLM_MISSING_TAKEN("read by the user routine only, handed over as it is")
#define KOLM_PACKSR_MISSING_FLOODLIM KOLM_MISSING_UNREAD("not used")
#define KOLM_PACKSR_MISSING_DNOM KOLM_MISSING_DEFAULT("filled from the catalogue and handed back; no correlation reads it")
#define KOLM_PACKSR_MISSING_BSCL KOLM_MISSING_DEFAULT("filled from the catalogue and handed back; no correlation reads it")
#define KOLM_PACKSR_MISSING_BSCV KOLM_MISSING_DEFAULT("filled from the catalogue and handed back; no correlation reads it")
#define KOLM_PACKSR_MISSING_WALLIS1 KOLM_MISSING_TAKEN("the catalogue retrieval writes the constants before a model reads them")
#define KOLM_PACKSR_MISSING_WALLIS2 KOLM_MISSING_TAKEN("the catalogue retrieval writes the constants before a model reads them")
#define KOLM_PACKSR_MISSING_WALLIS3 KOLM_MISSING_TAKEN("the catalogue retrieval writes the constants before a model reads them")
#define KOLM_PACKSR_MISSING_WALLIS4 KOLM_MISSING_TAKEN("the catalogue retrieval writes the constants before a model reads them")
#define KOLM_PACKSR_MISSING_WALLIS5 KOLM_MISSING_TAKEN("the catalogue retrieval writes the constants before a model reads them")
#define KOLM_PACKSR_MISSING_WALLIS6 KOLM_MISSING_TAKEN("the catalogue retrieval writes the constants before a model reads them")
#define KOLM_PACKSR_MISSING_WALLIS7 KOLM_MISSING_TAKEN("the catalogue retrieval writes the constants before a model reads them")
#define KOLM_PACKSR_MISSING_WALLIS8 KOLM_MISSING_TAKEN("the catalogue retrieval writes the constants before a model reads them")
#define KOLM_PACKSR_MISSING_WALLIS9 KOLM_MISSING_TAKEN("the catalogue retrieval writes the constants before a model reads them")

namespace kolm::packing {

enum class MissingRule { taken, by_default, formed, property, given_property, unread };

// A real input of the entry: its name, its missing rule and its row of the class table.
struct PackedInput {
  std::string_view name;
  MissingRule rule;
  const channel::InputRow* row;
};

// Whether the entry refuses the value x of the input (x as the host hands it; 1e35 or more is
// missing, not refused).
constexpr bool refuses(const PackedInput& in, double x) { return channel::refuses(*in.row, x); }

// Whether the input is no value in the calculation where it is missing or refused (FORMED,
// PROPERTY).
constexpr bool no_value_when_missing(const PackedInput& in) {
  return in.rule == MissingRule::formed || in.rule == MissingRule::property;
}

}  // namespace kolm::packing

/* A row of the argument table through its rule: KOLM_PACKSR_INPUT_<rule>(name) for a real input
 * (KOLM_PACKSR_INPUT_TAKEN, _DEFAULT, _FORMED, _PROPERTY, _GIVEN_PROPERTY and _UNREAD are defined where the table
 * is walked), nothing for any other argument. Walk the table with KOLM_PACKSR_ARGS(KOLM_PACKSR_INPUT). */
#define KOLM_PACKSR_INPUT(sep, pos, name, kind, elements, dir, ...) KOLM_PACKSR_INPUT_##kind##_##dir(name)
#define KOLM_PACKSR_INPUT_R_in(name) KOLM_PACKSR_INPUT_BY(KOLM_PACKSR_MISSING_##name, name)
#define KOLM_PACKSR_INPUT_R_io(name) KOLM_PACKSR_INPUT_R_in(name)
#define KOLM_PACKSR_INPUT_R_out(name)
#define KOLM_PACKSR_INPUT_I_in(name)
#define KOLM_PACKSR_INPUT_I_out(name)
#define KOLM_PACKSR_INPUT_I_io(name)
#define KOLM_PACKSR_INPUT_I_none(name)
#define KOLM_PACKSR_INPUT_C_io(name)
#define KOLM_PACKSR_INPUT_W_none(name)
#define KOLM_PACKSR_INPUT_BY(rule, name) KOLM_PACKSR_INPUT_BY_(rule, name)
#define KOLM_PACKSR_INPUT_BY_(rule, name) KOLM_PACKSR_INPUT_##rule(name)

namespace kolm::packing {

// Every real input of the entry, in the order of its argument table.
#define KOLM_PACKSR_INPUT_ROW(rule, name) PackedInput{#name, MissingRule::rule, &channel::entry_row("QVKOLM_PACKSR", #name)},
#define KOLM_PACKSR_INPUT_TAKEN(name) KOLM_PACKSR_INPUT_ROW(taken, name)
#define KOLM_PACKSR_INPUT_DEFAULT(name) KOLM_PACKSR_INPUT_ROW(by_default, name)
#define KOLM_PACKSR_INPUT_FORMED(name) KOLM_PACKSR_INPUT_ROW(formed, name)
#define KOLM_PACKSR_INPUT_PROPERTY(name) KOLM_PACKSR_INPUT_ROW(property, name)
#define KOLM_PACKSR_INPUT_GIVEN_PROPERTY(name) KOLM_PACKSR_INPUT_ROW(given_property, name)
#define KOLM_PACKSR_INPUT_UNREAD(name) KOLM_PACKSR_INPUT_ROW(unread, name)
inline constexpr auto kPackedInputs = std::to_array<PackedInput>({KOLM_PACKSR_ARGS(KOLM_PACKSR_INPUT)});
#undef KOLM_PACKSR_INPUT_ROW
#undef KOLM_PACKSR_INPUT_TAKEN
#undef KOLM_PACKSR_INPUT_DEFAULT
#undef KOLM_PACKSR_INPUT_FORMED
#undef KOLM_PACKSR_INPUT_PROPERTY
#undef KOLM_PACKSR_INPUT_GIVEN_PROPERTY
#undef KOLM_PACKSR_INPUT_UNREAD

// The place of the input `name` in kPackedInputs, found while compiling: a name the table lacks
// does not compile.
consteval std::size_t packed_input_index(std::string_view name) {
  for (std::size_t k = 0; k < kPackedInputs.size(); ++k)
    if (kPackedInputs[k].name == name) return k;
  throw "no such real input";
}

// The rules agree with the rows: an input the calculation reads is an input of its row; one that
// is no value where missing is a magnitude (a flow, a factor, a property of a fluid); a property
// of a fluid, and besides it only the system factor, which every capacity is divided by, is
// refused at 0 (the others' 0 is a value: no flow, no liquid).
consteval bool rules_agree_with_rows() {
  for (const PackedInput& in : kPackedInputs) {
    const channel::InputRow& r = *in.row;
    if (in.rule != MissingRule::unread && !r.input()) return false;
    if (no_value_when_missing(in) && r.input_class != channel::InputClass::magnitude) return false;
    const bool property = in.rule == MissingRule::property || in.rule == MissingRule::given_property;
    const bool divisor = property || in.name == "FOAM";
    if (r.input_class == channel::InputClass::magnitude && divisor != r.zero_refused) return false;
  }
  return true;
}
static_assert(rules_agree_with_rows());

// The entry's integer inputs refuse no value (the section number quoted in messages, the host's
// work array, codes each value of which selects what the driver's rule gives it): the intake takes
// the real inputs alone.
consteval bool integer_inputs_refuse_nothing() {
  for (const channel::InputRow& r : channel::entry_rows::kPacksr) {
    bool real = false;
    for (const PackedInput& in : kPackedInputs) real = real || in.name == r.arg;
    if (real || !r.input()) continue;
    const bool codes = r.input_class == channel::InputClass::code && r.selects == nullptr;
    if (!codes && r.input_class != channel::InputClass::signed_value) return false;
  }
  return true;
}
static_assert(integer_inputs_refuse_nothing());

}  // namespace kolm::packing
