// The classes of the exported entries' inputs: what a value means for each real and integer input
// of every exported C entry, and which values it refuses. The registry of every entry's rows is
// channel/entry_classes.h; this header holds the classes and the section entries' part of the
// table, one row per real input of their argument tables (channel/entry_arguments.h),
// KOLM_<ENTRY>_CLASS_<name>, and one per integer input, KOLM_<ENTRY>_ICLASS_<name>:
//
//   KOLM_INPUT_MAGNITUDE  a quantity that has no meaning below 0 (a length, a flow, a density, a
//                         factor, an efficiency): the entry's intake refuses a value below 0 (-0 is
//                         +0 and is not below 0), -inf and not a number, and takes it as the input
//                         missing; a row of the registry may refuse 0 too, for one that has no
//                         meaning at 0 either (a density, a surface tension, a divisor);
//   KOLM_INPUT_SIGNED     a value any sign of which the call takes as it is: a position, a
//                         difference, or a value the call forms nothing from (handed to the host's
//                         routine as the host's own, or not read); not a number and -inf are no
//                         value and refused;
//   KOLM_INPUT_CODE       a value that selects something (a class, a method, a table row, a
//                         branch): every value selects what the entry's own rule gives it;
//   KOLM_INPUT_COUNT      a number of things: refused below 0 (an integer as the missing 99999999);
//   KOLM_INPUT_BY_WORD    a record of words, each with a class of its own (the detailed tray
//                         records: detailed_tray/tod_record_classes.h).
//
// A real input of a table without a row does not compile where the table is walked through
// KOLM_INPUT_CLASSES (the entries' intakes and the contract sweep read it).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kolm::channel {

enum class InputClass : std::uint8_t { magnitude, signed_value, code, count, by_word };

struct InputClassRow {
  std::string_view name;
  InputClass input_class;
};

// The class of the input `name` of a table (KOLM_INPUT_CLASSES), or none: a name the table lacks
// is a fault of the caller, reported by throwing where it is asked while compiling.
template <std::size_t N>
constexpr InputClass input_class(const std::array<InputClassRow, N>& rows, std::string_view name) {
  for (const InputClassRow& r : rows)
    if (r.name == name) return r.input_class;
  throw "no such real input";
}

}  // namespace kolm::channel

#define KOLM_INPUT_MAGNITUDE ::kolm::channel::InputClass::magnitude
#define KOLM_INPUT_SIGNED ::kolm::channel::InputClass::signed_value
#define KOLM_INPUT_CODE ::kolm::channel::InputClass::code
#define KOLM_INPUT_BY_WORD ::kolm::channel::InputClass::by_word
#define KOLM_INPUT_COUNT ::kolm::channel::InputClass::count

// ---- QVKOLM_PACKSR
#define KOLM_PACKSR_CLASS_PFAC KOLM_INPUT_CODE  // -100 to 0 selects a vacuum packing factor
#define KOLM_PACKSR_CLASS_HETPIN KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_FOAM KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_OVDES KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_WL KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_WV KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_QLIQ KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_QVAP KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_RHOL KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_RHOV KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_VISL KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_VISV KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_SIGMA KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_FLOWPAR KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_QRV KOLM_INPUT_MAGNITUDE
// (sizing at one segment sizes where it is 0 or less; a rating refuses a diameter not above 0 with
// its segments' lines)
#define KOLM_PACKSR_CLASS_DIAM KOLM_INPUT_CODE
#define KOLM_PACKSR_CLASS_FRACMAX KOLM_INPUT_CODE  // 0 or less: the design fraction 0.8
#define KOLM_PACKSR_CLASS_CSFLOOD KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_CSDES KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_DPSECT KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_DPPERH KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_PRES KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_HPACK KOLM_INPUT_SIGNED  // not read: reset to 0 and summed
#define KOLM_PACKSR_CLASS_AREA KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_VOIDF KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_CORRANG KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_CORRS KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_CORRC KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_STC1 KOLM_INPUT_SIGNED  // model constants, fitted
#define KOLM_PACKSR_CLASS_STC2 KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_STC3 KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_SHEET KOLM_INPUT_MAGNITUDE
#define KOLM_PACKSR_CLASS_RUSR KOLM_INPUT_SIGNED  // the host's work array
#define KOLM_PACKSR_CLASS_WML KOLM_INPUT_SIGNED   // handed to the host's routine only
#define KOLM_PACKSR_CLASS_WMV KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_FLOODLIM KOLM_INPUT_SIGNED  // not read
#define KOLM_PACKSR_CLASS_DNOM KOLM_INPUT_MAGNITUDE  // a length: completed from the catalogue and handed back, not read
#define KOLM_PACKSR_CLASS_BSCL KOLM_INPUT_SIGNED  // completed from the catalogue and handed back, not read
#define KOLM_PACKSR_CLASS_BSCV KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_WALLIS1 KOLM_INPUT_SIGNED  // the catalogue retrieval writes all nine before a model reads them
#define KOLM_PACKSR_CLASS_WALLIS2 KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_WALLIS3 KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_WALLIS4 KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_WALLIS5 KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_WALLIS6 KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_WALLIS7 KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_WALLIS8 KOLM_INPUT_SIGNED
#define KOLM_PACKSR_CLASS_WALLIS9 KOLM_INPUT_SIGNED

// ---- QVKOLM_TRAYRT
#define KOLM_TRAYRT_CLASS_DIAM KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_TSPACE KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_HWEIR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_DCCLR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_DCTOPW KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_DCBOTW KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_DCSTRH KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_DECKT KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_VALVET KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_VDENS KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_VLIFT KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_HOLEAR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_HOLED KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_CAPD KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_CAPSP KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_SKIRT KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_OVDES KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_FOAM KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_EFFOV KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_WL KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_WV KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_QLIQ KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_QVAP KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_RHOL KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_RHOV KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_VISL KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_VISV KOLM_INPUT_SIGNED  // handed to the host's routine only
#define KOLM_TRAYRT_CLASS_SIGMA KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_FLOWPAR KOLM_INPUT_SIGNED  // handed to the host's routine only
#define KOLM_TRAYRT_CLASS_QRV KOLM_INPUT_SIGNED      // handed to the host's routine only
#define KOLM_TRAYRT_CLASS_OFCWALL KOLM_INPUT_MAGNITUDE  // a distance from the wall
#define KOLM_TRAYRT_CLASS_PRES KOLM_INPUT_SIGNED  // handed to the host's routine only
#define KOLM_TRAYRT_CLASS_RUSR KOLM_INPUT_SIGNED  // the host's work array
#define KOLM_TRAYRT_CLASS_WML KOLM_INPUT_SIGNED   // handed to the host's routine only
#define KOLM_TRAYRT_CLASS_WMV KOLM_INPUT_SIGNED
#define KOLM_TRAYRT_CLASS_FLOODLIM KOLM_INPUT_SIGNED  // not read
#define KOLM_TRAYRT_CLASS_FADCBK KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYRT_CLASS_AERMUL KOLM_INPUT_MAGNITUDE

// ---- QVKOLM_TRAYSZ
#define KOLM_TRAYSZ_CLASS_TSPACE KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_FRACFL KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_FOAM KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_DMIN KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_DCAMIN KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_OVDES KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_HWEIR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_DCCLR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_DECKT KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_VALVET KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_CSLOTAR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_HOLEAR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_DPDIV KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_WL KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_WV KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_QLIQ KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_QVAP KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_RHOL KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_RHOV KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_VISL KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_VISV KOLM_INPUT_SIGNED  // handed to the host's routine only, as the rating's
#define KOLM_TRAYSZ_CLASS_SIGMA KOLM_INPUT_MAGNITUDE
// (the sizing forms the diameter from these two: magnitudes here)
#define KOLM_TRAYSZ_CLASS_FLOWPAR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_QRV KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYSZ_CLASS_PRES KOLM_INPUT_SIGNED  // handed to the host's routine only
#define KOLM_TRAYSZ_CLASS_RUSR KOLM_INPUT_SIGNED  // the host's work array
#define KOLM_TRAYSZ_CLASS_WML KOLM_INPUT_SIGNED   // handed to the host's routine only
#define KOLM_TRAYSZ_CLASS_WMV KOLM_INPUT_SIGNED

// ---- TOD_TRAYRT
#define KOLM_TODRT_CLASS_Diameter KOLM_INPUT_CODE  // 0 or below: sized, where the default layout completes the tray
#define KOLM_TODRT_CLASS_TraySpacing KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_WeirHeight KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_Clearance KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_TopWidth KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_BottomWidth KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_StraightHeightAboveSlope KOLM_INPUT_SIGNED  // not read: carried to TrayRealResult
#define KOLM_TODRT_CLASS_DeckThickness KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_ValveThickness KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_ValveDensity KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_ValveLift KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_SieveHoleAreaActiveAreaRatio KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_HoleDiameter KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_CapDiameter KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_SkirtHeight KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_TrayReal4 KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_SystemFoamingFactor KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_OverallSectionEfficiency KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_LiqMassFlowRate KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_VapMassFlowRate KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_ReservedReal35 KOLM_INPUT_SIGNED  // not read
#define KOLM_TODRT_CLASS_ReservedReal36 KOLM_INPUT_SIGNED
#define KOLM_TODRT_CLASS_LiqMassDensity KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_VapMassDensity KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_LiqViscosity KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_VapViscosity KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_SurfaceTension KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_ReservedReal42 KOLM_INPUT_SIGNED  // not read
#define KOLM_TODRT_CLASS_ReservedReal43 KOLM_INPUT_SIGNED
#define KOLM_TODRT_CLASS_TrayReal42 KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_ReservedArg85 KOLM_INPUT_SIGNED  // not read
#define KOLM_TODRT_CLASS_AuxFactor KOLM_INPUT_SIGNED      // factor of a word never written
#define KOLM_TODRT_CLASS_TrayReal24 KOLM_INPUT_MAGNITUDE
#define KOLM_TODRT_CLASS_TrayRealInput KOLM_INPUT_BY_WORD
#define KOLM_TODRT_CLASS_TrayRealResult KOLM_INPUT_SIGNED  // word 0 a start value, the rest written
#define KOLM_TODRT_CLASS_TrayReal66 KOLM_INPUT_CODE  // not above 0: 1

// ---- TOD_TRAYSZ
#define KOLM_TODSZ_CLASS_TraySpacing KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_DesignFloodFraction KOLM_INPUT_CODE  // 0 or below: the default 0.8
#define KOLM_TODSZ_CLASS_SystemFoamingFactor KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_OverDesignFactor KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_WeirHeight KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_Clearance KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_DeckThickness KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_ValveThickness KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_SieveHoleAreaActiveAreaRatio KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_OverallSectionEfficiency KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_LiqMassFlowRate KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_VapMassFlowRate KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_LiqVolFlowRate KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_LiqMassDensity KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_VapMassDensity KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_LiqViscosity KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_VapViscosity KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_SurfaceTension KOLM_INPUT_MAGNITUDE
#define KOLM_TODSZ_CLASS_TODTRAYREAL KOLM_INPUT_BY_WORD
#define KOLM_TODSZ_CLASS_TrayRealResult KOLM_INPUT_SIGNED

// ---- the integer inputs of the section entries (KOLM_<ENTRY>_ICLASS_<name>)

#define KOLM_STRUCTURE_CODE KOLM_INPUT_CODE  // the section's stages: the entry's own range rule
#define KOLM_HOST_LENGTH KOLM_INPUT_CODE     // a length of the host's work array: an offset beyond it
                                             // gives the routine a cell of its own
#define KOLM_PACKSR_ICLASS_NSECT KOLM_INPUT_SIGNED  // quoted in messages
#define KOLM_PACKSR_ICLASS_NSTG KOLM_STRUCTURE_CODE
#define KOLM_PACKSR_ICLASS_NSTGSEC KOLM_STRUCTURE_CODE
#define KOLM_PACKSR_ICLASS_ISTART KOLM_STRUCTURE_CODE
#define KOLM_PACKSR_ICLASS_IEND KOLM_STRUCTURE_CODE
#define KOLM_PACKSR_ICLASS_KIND KOLM_INPUT_CODE  // any other value behaves as -1 without the repeat
#define KOLM_PACKSR_ICLASS_IDPMETH KOLM_INPUT_CODE
#define KOLM_PACKSR_ICLASS_IPTYPE KOLM_INPUT_CODE
#define KOLM_PACKSR_ICLASS_IPSIZE KOLM_INPUT_CODE
#define KOLM_PACKSR_ICLASS_IPMAT KOLM_INPUT_CODE
#define KOLM_PACKSR_ICLASS_IPVEND KOLM_INPUT_CODE
#define KOLM_PACKSR_ICLASS_IFLMETH KOLM_INPUT_CODE
#define KOLM_PACKSR_ICLASS_IMSGATE KOLM_INPUT_CODE  // 0 report always, 1 on the first iteration, else never
#define KOLM_PACKSR_ICLASS_IUSR KOLM_INPUT_SIGNED  // the host's work array
#define KOLM_PACKSR_ICLASS_NIUSR KOLM_HOST_LENGTH
#define KOLM_PACKSR_ICLASS_NRUSR KOLM_HOST_LENGTH
#define KOLM_PACKSR_ICLASS_PKOUTIDX KOLM_INPUT_CODE  // positions in RUSR: none written outside it
#define KOLM_PACKSR_ICLASS_IUWRT KOLM_INPUT_CODE  // above 0: the columns written
#define KOLM_PACKSR_ICLASS_IPMOPT KOLM_INPUT_CODE

#define KOLM_TRAYRT_ICLASS_NSECT KOLM_INPUT_SIGNED  // quoted in messages
#define KOLM_TRAYRT_ICLASS_NSTG KOLM_STRUCTURE_CODE
#define KOLM_TRAYRT_ICLASS_NSTGSEC KOLM_INPUT_SIGNED  // not used
#define KOLM_TRAYRT_ICLASS_ISTART KOLM_STRUCTURE_CODE
#define KOLM_TRAYRT_ICLASS_IEND KOLM_STRUCTURE_CODE
#define KOLM_TRAYRT_ICLASS_ITRAY KOLM_INPUT_CODE
#define KOLM_TRAYRT_ICLASS_NPASS KOLM_INPUT_CODE  // the rating's own rule outside 1 to 4
#define KOLM_TRAYRT_ICLASS_IEDGE KOLM_INPUT_CODE
#define KOLM_TRAYRT_ICLASS_IVTYPE KOLM_INPUT_CODE
#define KOLM_TRAYRT_ICLASS_IVMAT KOLM_INPUT_CODE
#define KOLM_TRAYRT_ICLASS_NVALV KOLM_INPUT_COUNT
#define KOLM_TRAYRT_ICLASS_NCAPS KOLM_INPUT_COUNT
#define KOLM_TRAYRT_ICLASS_NROWS KOLM_INPUT_COUNT
#define KOLM_TRAYRT_ICLASS_IFLMETH KOLM_INPUT_CODE
#define KOLM_TRAYRT_ICLASS_IUSR KOLM_INPUT_SIGNED  // the host's work array
#define KOLM_TRAYRT_ICLASS_NIUSR KOLM_HOST_LENGTH
#define KOLM_TRAYRT_ICLASS_NRUSR KOLM_HOST_LENGTH

#define KOLM_TRAYSZ_ICLASS_NSECT KOLM_INPUT_SIGNED  // quoted in messages
#define KOLM_TRAYSZ_ICLASS_NSTG KOLM_STRUCTURE_CODE
#define KOLM_TRAYSZ_ICLASS_NSTGSEC KOLM_STRUCTURE_CODE
#define KOLM_TRAYSZ_ICLASS_ISTART KOLM_STRUCTURE_CODE
#define KOLM_TRAYSZ_ICLASS_IEND KOLM_STRUCTURE_CODE
#define KOLM_TRAYSZ_ICLASS_ITRAY KOLM_INPUT_CODE
#define KOLM_TRAYSZ_ICLASS_NPASS KOLM_INPUT_CODE  // the sizing's own rule outside 1 to 4
#define KOLM_TRAYSZ_ICLASS_IVTYPE KOLM_INPUT_CODE
#define KOLM_TRAYSZ_ICLASS_IVMAT KOLM_INPUT_CODE
#define KOLM_TRAYSZ_ICLASS_IFLMETH KOLM_INPUT_CODE
#define KOLM_TRAYSZ_ICLASS_IUSR KOLM_INPUT_SIGNED  // the host's work array
#define KOLM_TRAYSZ_ICLASS_NIUSR KOLM_HOST_LENGTH
#define KOLM_TRAYSZ_ICLASS_NRUSR KOLM_HOST_LENGTH

#define KOLM_TODRT_ICLASS_SectionNumber KOLM_INPUT_SIGNED  // copied into the tray record's tag
#define KOLM_TODRT_ICLASS_NumberOfStagesInColumn KOLM_STRUCTURE_CODE
#define KOLM_TODRT_ICLASS_StartingStage KOLM_STRUCTURE_CODE
#define KOLM_TODRT_ICLASS_EndingStage KOLM_STRUCTURE_CODE
#define KOLM_TODRT_ICLASS_TrayType KOLM_INPUT_CODE
#define KOLM_TODRT_ICLASS_NumberOfPasses KOLM_INPUT_CODE
#define KOLM_TODRT_ICLASS_ValveType KOLM_INPUT_CODE
#define KOLM_TODRT_ICLASS_ValveMaterial KOLM_INPUT_CODE
#define KOLM_TODRT_ICLASS_FloodingMethodRes KOLM_INPUT_CODE  // left as it was where no stage gives one
#define KOLM_TODRT_ICLASS_TODTRAYINT KOLM_INPUT_BY_WORD
#define KOLM_TODRT_ICLASS_ResultIndex KOLM_INPUT_CODE  // positions in ResultArray
#define KOLM_TODRT_ICLASS_ResultSwitch KOLM_INPUT_CODE  // 1 or more: the stage results written

#define KOLM_TODSZ_ICLASS_SectionNumber KOLM_INPUT_SIGNED  // copied into the tray record's tag
#define KOLM_TODSZ_ICLASS_StartingStage KOLM_STRUCTURE_CODE
#define KOLM_TODSZ_ICLASS_EndingStage KOLM_STRUCTURE_CODE
#define KOLM_TODSZ_ICLASS_TrayType KOLM_INPUT_CODE
#define KOLM_TODSZ_ICLASS_ValveType KOLM_INPUT_CODE
#define KOLM_TODSZ_ICLASS_ValveMaterial KOLM_INPUT_CODE
#define KOLM_TODSZ_ICLASS_TODTRAYINT KOLM_INPUT_BY_WORD
#define KOLM_TODSZ_ICLASS_ResultIndex KOLM_INPUT_CODE  // positions in ResultArray

// ---- KOLM_TRAYXU: what the call forms the tray's geometry record from is a magnitude; what it
// hands to the host's routine alone is the host's own (signed: not a number and -inf are no value,
// and the routine receives the marker in their place); the user work arrays are the routine's own
// words, handed on unread
#define KOLM_TRAYXU_ICLASS_MODE KOLM_INPUT_CODE
#define KOLM_TRAYXU_ICLASS_STAGE KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_ICLASS_NPASS KOLM_INPUT_CODE  // outside 1 to 4 read as four
#define KOLM_TRAYXU_ICLASS_NIUSR KOLM_HOST_LENGTH
#define KOLM_TRAYXU_ICLASS_IUSR KOLM_INPUT_BY_WORD  // the host's work array: its words are its routine's own
#define KOLM_TRAYXU_ICLASS_NRUSR KOLM_HOST_LENGTH
#define KOLM_TRAYXU_ICLASS_ITRAY KOLM_INPUT_CODE
#define KOLM_TRAYXU_ICLASS_NCAPS KOLM_INPUT_COUNT
#define KOLM_TRAYXU_ICLASS_NROWS KOLM_INPUT_COUNT
#define KOLM_TRAYXU_ICLASS_NVALV KOLM_INPUT_COUNT
#define KOLM_TRAYXU_CLASS_LIQMASS KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_VAPMASS KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_LIQVOL KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_VAPVOL KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_RHOL KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_RHOV KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_SIGMA KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_FLOWPAR KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_QRV KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_FOAM KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_TSPACE KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_DIAM KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_PASSCELL KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_RUSR KOLM_INPUT_BY_WORD  // the host's work array: its words are its routine's own
#define KOLM_TRAYXU_CLASS_PRES KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_WML KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_WMV KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_VISL KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_VISV KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_LLOADA KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_LLOAD KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_HWEIR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_DCTOPW KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_DCBOTW KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_DCCLR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_DCSTRH KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_OFCWALL KOLM_INPUT_MAGNITUDE  // a distance from the wall
#define KOLM_TRAYXU_CLASS_HOLED KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_HOLEAR KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_DECKT KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_CAPD KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_CAPSP KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_SKIRT KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_EFFOV KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_WTOPMM KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_WBOTMM KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_HSTRMM KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_HWMM KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_CLRMM KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_DIAMMM KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_ACOL KOLM_INPUT_MAGNITUDE
#define KOLM_TRAYXU_CLASS_UNUSED55 KOLM_INPUT_SIGNED  // not read
#define KOLM_TRAYXU_CLASS_UNUSED56 KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_UNUSED57 KOLM_INPUT_SIGNED
#define KOLM_TRAYXU_CLASS_VDENS KOLM_INPUT_MAGNITUDE

// ---- walking a table: KOLM_INPUT_CLASSES(TRAYRT) is a std::array<InputClassRow, n> of the real
// inputs of KOLM_TRAYRT_ARGS, in its order.
#define KOLM_INPUT_CLASSES(ENTRY) \
  std::to_array<::kolm::channel::InputClassRow>({KOLM_##ENTRY##_ARGS(KOLM_INPUT_CLASS_ROW_##ENTRY)})
#define KOLM_INPUT_CLASS_ROW_PACKSR(sep, pos, name, kind, elements, dir, ...) KOLM_INPUT_CLASS_##kind##_##dir(PACKSR, name)
#define KOLM_INPUT_CLASS_ROW_TRAYRT(sep, pos, name, kind, elements, dir, ...) KOLM_INPUT_CLASS_##kind##_##dir(TRAYRT, name)
#define KOLM_INPUT_CLASS_ROW_TRAYSZ(sep, pos, name, kind, elements, dir, ...) KOLM_INPUT_CLASS_##kind##_##dir(TRAYSZ, name)
#define KOLM_INPUT_CLASS_ROW_TODRT(sep, pos, name, kind, elements, dir, ...) KOLM_INPUT_CLASS_##kind##_##dir(TODRT, name)
#define KOLM_INPUT_CLASS_ROW_TODSZ(sep, pos, name, kind, elements, dir, ...) KOLM_INPUT_CLASS_##kind##_##dir(TODSZ, name)
#define KOLM_INPUT_CLASS_OF(ENTRY, name) ::kolm::channel::InputClassRow{#name, KOLM_##ENTRY##_CLASS_##name},
#define KOLM_INPUT_CLASS_R_in(ENTRY, name) KOLM_INPUT_CLASS_OF(ENTRY, name)
#define KOLM_INPUT_CLASS_R_io(ENTRY, name) KOLM_INPUT_CLASS_OF(ENTRY, name)
#define KOLM_INPUT_CLASS_R_out(ENTRY, name)
#define KOLM_INPUT_CLASS_I_in(ENTRY, name)
#define KOLM_INPUT_CLASS_I_out(ENTRY, name)
#define KOLM_INPUT_CLASS_I_io(ENTRY, name)
#define KOLM_INPUT_CLASS_I_none(ENTRY, name)
#define KOLM_INPUT_CLASS_C_io(ENTRY, name)
#define KOLM_INPUT_CLASS_W_none(ENTRY, name)
