// A host that hands an exported function a null pointer where the function needs one, or a
// derivative entry more than 100 directions, gets neither a crash nor the end of its process: the
// call is refused before any work, one history line says why, nothing is written and the function
// returns its failure. Every function goes through one harness: each pointer argument points to a
// block of zero cells of its own, the argument under test is null. The entries with an argument
// table take their letters from the table and its null rule; the others state theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "channel/entry_arguments.h"
#include "derivatives/derivative_entry_tables.h"
#include "kolm/catalogue.h"
#include "kolm/diagrams.h"
#include "kolm/engine_entries.h"
#include "kolm/messages.h"
#include "kolm/packing_correlations.h"
#include "kolm/packing_defaults.h"
#include "kolm/packing_engine.h"
#include "kolm/packing_models.h"
#include "kolm/packing_specification_c.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/tray_layout.h"
#include "kolm/water.h"
#include "support/history_capture.h"
#include "support/section_set.h"

namespace {

constexpr double kNoResult = std::numeric_limits<double>::quiet_NaN();
constexpr double kRmiss = 1e35;
constexpr double kImiss = 99999999.0;
constexpr double kSetterFailure = 900000059.0;
constexpr double kNotFound = 500000002.0;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
const std::string kTooMany = " Parameter g_p_ is greater than g_pmax_";

// One block of zero cells per argument (by-value arguments get one too, never handed over); 128
// cells hold every record and array of a one-stage column.
struct Blocks {
  static constexpr std::size_t kCells = 128;
  explicit Blocks(std::size_t n) : cells(n * kCells, 0) {}
  std::uint64_t* block(std::size_t argument) { return cells.data() + argument * kCells; }
  std::int64_t& word(std::size_t argument, std::size_t cell = 0) {
    return *reinterpret_cast<std::int64_t*>(block(argument) + cell);
  }
  bool same_block(const Blocks& other, std::size_t argument) const {
    return std::equal(cells.begin() + static_cast<std::ptrdiff_t>(argument * kCells),
                      cells.begin() + static_cast<std::ptrdiff_t>((argument + 1) * kCells),
                      other.cells.begin() + static_cast<std::ptrdiff_t>(argument * kCells));
  }
  std::vector<std::uint64_t> cells;
};

// A diagram and a chart master with one tray each, for the functions that take a master; a
// section of each family (new, no stages: its Calculate fails its input check), a results list
// and a diagnostic object, for the section functions.
struct Masters : kolm::testing::SectionSet {
  CTODMasterObj* tod = KOLM_CreateTODMasterObj();
  CPRMasterObj* pr = KOLM_CreatePRMasterObj();
  Masters() {
    KOLM_CreateTrayFromTODMasterObj(tod);
    KOLM_CreateTrayFromPRMasterObj(pr);
  }
  ~Masters() {
    KOLM_DestroyTODMasterObj(tod);
    KOLM_DestroyPRMasterObj(pr);
  }
  // The live object handed over for an argument of type A (none: A is a plain pointer).
  template <class A>
  auto object() {
    if constexpr (std::is_same_v<A, CTODMasterObj*>) return tod;
    else if constexpr (std::is_same_v<A, CPRMasterObj*>) return pr;
    else if constexpr (std::is_same_v<A, CQVTraySizingSection*>) return tss;
    else if constexpr (std::is_same_v<A, CQVTrayRatingSection*>) return trs;
    else if constexpr (std::is_same_v<A, CQVPackSizingSection*>) return pss;
    else if constexpr (std::is_same_v<A, CQVPackRatingSection*>) return prs;
    else if constexpr (std::is_same_v<A, CQVKOLMResults*>) return results;
    else if constexpr (std::is_same_v<A, CQVKOLMDiagnostic*>) return diagnostic;
    else return nullptr;
  }
};
Masters& masters() {
  static Masters m;
  return m;
}

template <class A>
A argument(Blocks& b, std::size_t i, std::size_t null_at) {
  if constexpr (std::is_pointer_v<A> && !std::is_same_v<decltype(masters().object<A>()), std::nullptr_t>) {
    return i == null_at ? nullptr : masters().object<A>();
  } else if constexpr (std::is_pointer_v<A>) {
    return i == null_at ? nullptr : static_cast<A>(static_cast<void*>(b.block(i)));
  } else {
    return A{};
  }
}

template <class>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
  static constexpr std::size_t arity = sizeof...(A);
  template <auto F>
  static double call(Blocks& b, std::size_t null_at) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      if constexpr (std::is_void_v<R>) {
        F(argument<A>(b, I, null_at)...);
        return kNoResult;
      } else {
        return static_cast<double>(F(argument<A>(b, I, null_at)...));
      }
    }(std::index_sequence_for<A...>{});
  }
};

// An exported function and the letter of each argument:
//   r  needed: null refuses the call (one line, nothing written, the failure returned)
//   o  may be null (documented as not read, optional, or a derivative array)
//   c  may be null under a condition (the cases below)
//   h  an object handle: null answers the failure without a line
//   m  a needed result pointer: null refuses the call, and a refused call writes the missing
//      marker into each such pointer it was given
//   s  a status cell: may be null; 1 after a refused call
//   v  passed by value
struct Row {
  std::string name;
  std::string letters;
  std::size_t arity;
  double (*call)(Blocks&, std::size_t);
  double failure;  // what a refused call returns (NaN: nothing)
  void (*setup)(Blocks&) = nullptr;     // cells a sound call needs other than 0
  std::vector<std::string> names = {};  // argument names, for the entries with a table
};

std::string letters_of(std::string shape) {
  std::erase(shape, ' ');
  return shape;
}
template <auto F>
Row row(const char* name, const char* shape, double failure, void (*setup)(Blocks&) = nullptr) {
  using S = Signature<std::decay_t<decltype(F)>>;
  return {name, letters_of(shape), S::arity, &S::template call<F>, failure, setup};
}
#define ROW(F, ...) row<&F>(#F, __VA_ARGS__)
// A row whose refusal line names each argument as the function's header does.
Row named(Row r, std::vector<std::string> names) {
  r.names = std::move(names);
  return r;
}

// KOLM_SETDOWNCOMERARRAYS reads its exchange array at the block each index (arguments 30, 32,
// 34, 36) gives for the stage count (argument 1): one stage, blocks at 1.
void exchange_blocks(Blocks& b) {
  for (std::size_t i : {0u, 29u, 31u, 33u, 35u}) b.word(i) = 1;
}

// The section calls every family has, and the two packing families' pointer getters.
#define SECTION_ROWS(F)                                                \
  ROW(QVKOLM_##F##_SetHydraulic, "h vv rrrrrrrrrrrrrr", 0.0),          \
      ROW(QVKOLM_##F##_Calculate, "h oo", 0.0)
#define PACK_ROWS(F)                                                   \
  ROW(QVKOLM_##F##_GetPacking, "h mmmm", kNoResult),                   \
      ROW(QVKOLM_##F##_GetStichlmairConst, "h mmm", kNoResult)

struct TableArg {
  const char* name;
  char letter;
};
template <auto F>
Row table_row(const char* name, std::vector<TableArg> args) {
  using S = Signature<std::decay_t<decltype(F)>>;
  Row r{name, "", S::arity, &S::template call<F>, kNoResult, nullptr};
  for (const TableArg& a : args) {
    r.letters += a.letter;
    r.names.emplace_back(a.name);
  }
  return r;
}

// The letters of an entry's table: 'r' where the rule needs the pointer, 'o' where it lets it be
// null, 'c' where an override sets a condition; a derivative entry has g_p_ first ('r') and a
// derivative pair ('o', 'o') behind each active argument.
#define TABLE_LETTER(ENTRY, name, elements) \
  (KOLM_NULL_OVERRIDDEN(KOLM_##ENTRY##_NULL_##name) ? 'c' : (KOLM_NULL_BY_SIZE(elements) ? 'o' : 'r'))
#define TABLE_ARG(ENTRY, name, elements) TableArg{#name, TABLE_LETTER(ENTRY, name, elements)},
#define TWIN_PAIR_N(name)
#define TWIN_PAIR_Y(name) TableArg{"g_" #name, 'o'}, TableArg{"ldg_" #name, 'o'},
#define TWIN_PAIR_U(name) TWIN_PAIR_Y(name)
#define TWIN_ARG(ENTRY, name, elements) \
  TABLE_ARG(ENTRY, name, elements) KOLM_CAT3(TWIN_PAIR_, KOLM_ACTIVITY(KOLM_##ENTRY##_ACT_##name), )(name)
#define PACKSR_ARG(sep, pos, name, kind, elements, ...) TABLE_ARG(PACKSR, name, elements)
#define TRAYRT_ARG(sep, pos, name, kind, elements, ...) TABLE_ARG(TRAYRT, name, elements)
#define TRAYSZ_ARG(sep, pos, name, kind, elements, ...) TABLE_ARG(TRAYSZ, name, elements)
#define TRAYXU_ARG(sep, pos, name, kind, elements, ...) TABLE_ARG(TRAYXU, name, elements)
#define TODRT_ARG(sep, pos, name, kind, elements, ...) TABLE_ARG(TODRT, name, elements)
#define TODSZ_ARG(sep, pos, name, kind, elements, ...) TABLE_ARG(TODSZ, name, elements)
#define G_PACKSR_ARG(sep, pos, name, kind, elements, ...) TWIN_ARG(PACKSR, name, elements)
#define G_TRAYRT_ARG(sep, pos, name, kind, elements, ...) TWIN_ARG(TRAYRT, name, elements)
#define G_TRAYSZ_ARG(sep, pos, name, kind, elements, ...) TWIN_ARG(TRAYSZ, name, elements)
#define G_TODRT_ARG(sep, pos, name, kind, elements, ...) TWIN_ARG(TODRT, name, elements)
#define TABLE_ROW(F, ENTRY) table_row<&F>(#F, {KOLM_##ENTRY##_ARGS(ENTRY##_ARG)})
#define TWIN_ROW(F, ENTRY) table_row<&F>(#F, {TableArg{"g_p_", 'r'}, KOLM_##ENTRY##_ARGS(G_##ENTRY##_ARG)})

const std::vector<Row>& rows() {
  static const std::vector<Row> all = {
      // Engine entries and their derivative entries, from their tables.
      TABLE_ROW(QVKOLM_PACKSR, PACKSR),
      TABLE_ROW(QVKOLM_TRAYRT, TRAYRT),
      TABLE_ROW(QVKOLM_TRAYSZ, TRAYSZ),
      TABLE_ROW(KOLM_TRAYXU, TRAYXU),
      TABLE_ROW(TOD_TRAYRT, TODRT),
      TABLE_ROW(TOD_TRAYSZ, TODSZ),
      TWIN_ROW(G_QVKOLM_PACKSR, PACKSR),
      TWIN_ROW(G_QVKOLM_TRAYRT, TRAYRT),
      TWIN_ROW(G_QVKOLM_TRAYSZ, TRAYSZ),
      TWIN_ROW(G_TOD_TRAYRT, TODRT),
      // Tray engine routines.
      ROW(KOLM_CALARE, "rrr", kRmiss),
      ROW(KOLM_WEIRL, "rrrr", kNoResult),
      ROW(WEIRLRES, "rrrr", kRmiss),
      ROW(KOLM_NUMBEROFCAPS, "rrrrr rrrrr rrrrr", kNoResult),
      ROW(KOLM_TRAYDIMENSION_DEF, "rrrrr rrrrr r", kNoResult),
      ROW(KOLM_DC_CLEARANCE_DEF, "rrr", kNoResult),
      ROW(KOLM_TOPDCWIDTH_DEF, "rrr", kNoResult),
      ROW(KOLM_BOTTOMDCWIDTH_DEF, "rrr", kNoResult),
      ROW(KOLM_DC_XYZ, "rrrrr rrrrr rrrrr", kNoResult),
      ROW(KOLM_NORMINALSKIRTHEIGHT, "r", kImiss),
      ROW(KOLM_SETDOWNCOMERARRAYS, "rr oo rrrr oo rrrr o rrrr o rrrr rrrrr rrrrrrrr o r", kNoResult, exchange_blocks),
      ROW(KOLM_HOLEPITCHDEF, "rrr", kNoResult),
      ROW(KOLM_CSBFLD, "rrrrrr", kRmiss),
      ROW(XV_TRCORRDEF, "rrrrr", kNoResult),
      ROW(XV_TRAYPAR2, "rrrrrrrr o rrrrrrrrrr rrrrrrrrr", kNoResult),
      // Packing engine routines and correlations.
      ROW(KOLM_PACKMETH, "rrrrrrrrrr", kNoResult),
      ROW(XV_RTXVPP, "rorrorr", kNoResult),
      ROW(KOLM_FRACAPPTOMAXCAPDEF, "rrr", kNoResult),
      ROW(XV_PKCORRDEF, "rrrrrr", kNoResult),
      ROW(XV_PACKPAR2, "rrrrrrrrrr rrrrrrrrrr rrr", kNoResult),
      ROW(MONTZ_HOLDUP, "rrr", kNoResult),
      ROW(callSulzerDll, "vvvv r vvvvvvvv rrrrrrr", kNoResult),
      ROW(CALLSULZERDLL_F, "rrrrrrrrrr rrrrrrrrrr", kNoResult),
      ROW(KOLM_ECKERT, "r oo r oo rrr ooo rrrrrr", kNoResult),
      ROW(KOLM_RASCHFS, "rr oo rrrrr rrrrrrrrrr", kNoResult),
      ROW(KOLM_RASCHG, "rrrrrrrrrr rrrrrrrrrr rrr oo rrrrrr", kNoResult),
      ROW(KOLM_RASCHH2, "rrrrrrrrrrr", kNoResult),
      ROW(KOLM_RASCHHA, "rrrrrrrr o rrrrrrrrr", kNoResult),
      ROW(KOLM_RASDEF, "orrrr", kNoResult),
      ROW(QVKOLM_KOLMER, "rrrrrrrr", kNoResult),
      ROW(KOLM_HTPCAL, "rrrrrr", kNoResult),
      // Catalogue retrievals and water properties.
      ROW(KOLM_RETRPF, "rrrrrrrrrr rrrrrrrrrr r", kNoResult),
      ROW(KOLM_DBVER, "rr", kNoResult),
      ROW(KOLM_GETDEFS, "rrrrrrr", kNoResult),
      ROW(KOLM_PACKFC_VAC, "rr", kNoResult),
      ROW(KOLM_WATMDEN, "ror", kNoResult),
      ROW(KOLM_WATVISC, "ror", kNoResult),
      ROW(KOLM_WATSIGL, "ror", kNoResult),
      // The packing specification's record forms.
      ROW(QVKOLM_FillPackingParamsC, "vv rrrrr", kSetterFailure),
      ROW(QVKOLM_GetPackingDPMethodC, "v rrrr rr v", kSetterFailure),
      ROW(QVKOLM_SetPackingDB, "r", kSetterFailure),
      ROW(QVKOLM_GetPackingDB, "r", kSetterFailure),
      // Derivative twins: g_p_ first, a derivative pair behind each active argument.
      ROW(G_KOLM_WATMDEN, "r roo o roo", kNoResult),
      ROW(G_KOLM_WATVISC, "r roo o roo", kNoResult),
      ROW(G_KOLM_WATSIGL, "r roo ooo roo", kNoResult),
      ROW(G_KOLM_CALARE, "r roo roo roo oo", kRmiss),
      ROW(G_KOLM_CSBFLD, "r r roo roo rrr oo", kRmiss),
      ROW(G_XV_TRAYPAR2, "r rr roo roo roo roo roo r o rrrr roo roo roo roo r roo r rr rrrrrr", kNoResult),
      ROW(G_XV_RTXVPP, "r rorr ooo rr", kNoResult),
      ROW(G_XV_PACKPAR2, "r rrrrrrr roo rr roo rrrrr roo rrrr rr", kNoResult),
      ROW(G_MONTZ_HOLDUP, "r r roo roo", kNoResult),
      ROW(G_KOLM_RASCHFS, "r roo roo ooo ooo roo roo roo roo roo rrrr roo roo roo rrr", kNoResult),
      ROW(G_KOLM_RASCHG, "r rr roo roo roo roo roo roo roo roo roo roo roo roo roo rrrrrrrr oo roo roo rrrr", kNoResult),
      ROW(G_KOLM_RASCHH2, "r roo roo roo rrrr roo roo roo roo", kNoResult),
      ROW(G_KOLM_RASCHHA, "r roo roo roo roo roo roo rr o roo roo roo roo roo r roo roo roo", kNoResult),
      ROW(G_KOLM_HTPCAL, "r rrrrrr oo", kNoResult),
      // Tray layout services.
      ROW(QVKOLM_TOD_DEFAULT, "o rrrr rrrr r", kNoResult),
      ROW(QVKOLM_TOD_DCBALANCE, "rrorr", kNoResult),
      ROW(QVKOLM_TOD_GEOMETRY, "rrorr", kNoResult),
      ROW(QVKOLM_TOD_VALVESNCAPS, "rrrrr", kNoResult),
      ROW(QVKOLM_TOD_SWBACK_PICKET, "vvvv rrr", kNoResult),
      ROW(QVKOLM_TOD_WRLNGTHSNDCWIDTHS, "vv rrrrrrrr", kNoResult),
      // Diagram and chart masters.
      named(ROW(KOLM_UpdateTrayForTODMasterObj, "h o v rr", 0.0),
            {"master", "unused", "index", "integers", "reals"}),
      named(ROW(KOLM_GetTrayInfoForTODMasterObj, "h v rrrrrrrrrrrrrrrr rrrrrr rrrrr", 0.0),
            {"master",
             "index",
             "floodLimitLiquid",
             "floodLimitVapour",
             "lowerLimitLiquid",
             "lowerLimitVapour",
             "systemLimitLiquid",
             "systemLimitVapour",
             "capacityFitLiquid",
             "capacityFitVapour",
             "entrainmentLimitLiquid",
             "entrainmentLimitVapour",
             "downcomerBackupLimitLiquid",
             "downcomerBackupLimitVapour",
             "pressureDropLimitLiquid",
             "pressureDropLimitVapour",
             "upperEnvelopeLiquid",
             "upperEnvelopeVapour",
             "minimumLiquidLineX",
             "minimumLiquidLineY",
             "maximumLiquidLineX",
             "maximumLiquidLineY",
             "operatingLineX",
             "operatingLineY",
             "governingLimitCodes",
             "operatingPoint",
             "pointCount",
             "resultRecord",
             "designCheckFlags"}),
      named(ROW(KOLM_UpdateTrayForPRMasterObj, "h o v rr vvvvvv", 0.0),
            {"master", "unused", "index", "integers", "reals", "A", "B", "M", "C", "D", "N"}),
      named(ROW(KOLM_GetTrayInfoForPRMasterObj, "h v rrrrrrrrrrr", 0.0),
            {"master", "index", "statusRecord", "resultRecord", "M", "pressureDropGrid", "N", "liquidLoadGrid",
             "chartMatrix", "limitLineCount", "limitLineLiquid", "limitLineVapour", "designFlags"}),
      // Catalogue queries: a null record, text or answer pointer refused with 500000002.
      ROW(QVKOLM_getPackTypeByIndex, "v r", kNotFound),
      ROW(QVKOLM_getTrayTypeByIndex, "v r", kNotFound),
      ROW(QVKOLM_getValveTypeByIndex, "v r", kNotFound),
      ROW(QVKOLM_getValveThicknessByIndex, "v r", kNotFound),
      ROW(QVKOLM_getValveMaterialByIndex, "v r", kNotFound),
      ROW(QVKOLM_getValveLiftByIndex, "v r", kNotFound),
      ROW(QVKOLM_getDeckThicknessByIndex, "v r", kNotFound),
      ROW(QVKOLM_getSkirtHeightByIndex, "v r", kNotFound),
      ROW(QVKOLM_getCapDiameterByIndex, "v r", kNotFound),
      ROW(QVKOLM_getEdgeTypeByIndex, "v r", kNotFound),
      ROW(QVKOLM_getNutterFittingByIndex, "v r", kNotFound),
      ROW(QVKOLM_getPackDPMethodByIndex, "v r", kNotFound),
      ROW(QVKOLM_getPackingDBByIndex, "v r", kNotFound),
      ROW(QVKOLM_getPackTypeByCode, "v r", kNotFound),
      ROW(QVKOLM_getTrayTypeByCode, "v r", kNotFound),
      ROW(QVKOLM_getValveTypeByCode, "v r", kNotFound),
      ROW(QVKOLM_getValveThicknessByCode, "v r", kNotFound),
      ROW(QVKOLM_getValveMaterialByCode, "v r", kNotFound),
      ROW(QVKOLM_getValveLiftByCode, "v r", kNotFound),
      ROW(QVKOLM_getDeckThicknessByCode, "v r", kNotFound),
      ROW(QVKOLM_getSkirtHeightByCode, "v r", kNotFound),
      ROW(QVKOLM_getCapDiameterByCode, "v r", kNotFound),
      ROW(QVKOLM_getPackDPMethodByCode, "v r", kNotFound),
      ROW(QVKOLM_getTrayRatingFloodingMethodByIndex, "v v r", kNotFound),
      ROW(QVKOLM_getTraySizingFloodingMethodByIndex, "v v r", kNotFound),
      ROW(QVKOLM_getTrayRatingFloodingMethodByCode, "v r r", kNotFound),
      ROW(QVKOLM_getNumberOfVendors, "r r", kNotFound),
      ROW(QVKOLM_getVendorByIndex, "r v r", kNotFound),
      ROW(QVKOLM_getVendorByCode, "v r r", kNotFound),
      ROW(QVKOLM_getNumberOfMaterialsC, "r r r", kNotFound),
      ROW(QVKOLM_getMaterialByIndexC, "r r v r", kNotFound),
      ROW(QVKOLM_getMaterialByCode, "v r r r", kNotFound),
      ROW(QVKOLM_getNumberOfPackSizesC, "r r r r", kNotFound),
      ROW(QVKOLM_getPackSizeByIndexC, "r r r v r", kNotFound),
      ROW(QVKOLM_getPackSizeByCode, "v r r r r", kNotFound),
      ROW(QVKOLM_findMtrMethodByIndex, "r r r", kNotFound),
      ROW(QVKOLM_findIntfMethodByIndex, "r r r", kNotFound),
      ROW(QVKOLM_findHoldupMethodByIndex, "r r r", kNotFound),
      ROW(QVKOLM_IsRandomPacking, "r r", kNotFound),
      // Section objects: the traffic arrays, the result pointers of the getters, Calculate (whose
      // results list and diagnostic object may be null).
      SECTION_ROWS(TSS), SECTION_ROWS(TRS), SECTION_ROWS(PSS), SECTION_ROWS(PRS),
      PACK_ROWS(PSS), PACK_ROWS(PRS),
      ROW(QVKOLM_TRS_GetWeirHeight, "h mmmm", kNoResult),
      ROW(QVKOLM_TRS_GetNumberOfValves, "h mmmm", kNoResult),
      ROW(QVKOLM_TRS_GetNumberOfCaps, "h mmmm", kNoResult),
      ROW(QVKOLM_TRS_GetNumberOfRows, "h mmmm", kNoResult),
      // Messages, results and diagnostic objects by handle (a handle cell of 0 names none), user
      // routines.
      ROW(QVKOLM_GETDIAGLEVEL_F, "ors", kNoResult),
      ROW(QVKOLM_GETNH_F, "ors", kNoResult),
      ROW(QVKOLM_GETRESSCOUNT_F, "ors", kNoResult),
      ROW(QVKOLM_IRRCHK_F, "o o c ccccccc o o s vv", kNoResult),
      ROW(QVKOLM_IRRCHK, "o o c ccccccc o o s vv", kNoResult),
      ROW(QVKOLM_GETRESULT_F, "o o o c ccccccc c o s vv", kNoResult),
      ROW(MSGTOHIS, "ooov", kNoResult),
      ROW(MSGMANYTOONE, "ooovv", kNoResult),
      ROW(QVKOLM_MSGONETOMANY, "ooovv", kNoResult),
      ROW(MSGTOUNIT, "ooo", kNoResult),
      ROW(DELETE_DIAGOBJECT_F, "os", kNoResult),
      ROW(DELETE_RESULTSOBJECT_F, "os", kNoResult),
      ROW(QVKOLM_FORTRANMSGTOHIS_F, "ooosv", kNoResult),
      ROW(QVKOLM_CHECK_FPTR, "or", kNoResult),
  };
  return all;
}

const Row& find_row(const std::string& name) {
  for (const Row& r : rows())
    if (r.name == name) return r;
  throw std::invalid_argument(name);
}
std::size_t position(const Row& r, const std::string& name) {
  for (std::size_t i = 0; i < r.names.size(); ++i)
    if (r.names[i] == name) return i;
  throw std::invalid_argument(r.name + " " + name);
}

// A sound one-stage column for the entries with a table (column stage 1, exchange blocks at 1).
void one_stage_column(const Row& r, Blocks& b) {
  for (std::size_t i = 0; i < r.names.size(); ++i) {
    const std::string& n = r.names[i];
    if (n == "NSTG" || n == "ISTART" || n == "IEND" || n == "NSTGSEC" || n == "NumberOfStagesInColumn" ||
        n == "StartingStage" || n == "EndingStage")
      b.word(i) = 1;
    if (n == "ResultIndex")
      for (std::size_t k = 0; k < 38; ++k) b.word(i, k) = 1;
  }
}

struct Outcome {
  double result = 0.0;
  std::vector<std::string> lines;
  std::vector<std::size_t> changed;  // arguments whose cells the call changed
  std::vector<std::uint64_t> first_cell;  // the first cell of each argument after the call
};

bool is_twin(const Row& r) { return r.name.rfind("G_", 0) == 0; }

template <class Setup>
Outcome run(const Row& r, std::size_t null_at, std::int64_t directions, Setup&& setup) {
  Blocks b(r.arity);
  one_stage_column(r, b);
  if (r.setup != nullptr) r.setup(b);
  if (is_twin(r)) b.word(0) = directions;
  setup(b);
  const Blocks before = b;
  Outcome o;
  {
    const kolm::testing::HistoryCapture history;
    o.result = r.call(b, null_at);
    for (const auto& line : history.lines()) o.lines.push_back(line.text);
  }
  for (std::size_t i = 0; i < r.arity; ++i) {
    if (!b.same_block(before, i)) o.changed.push_back(i);
    o.first_cell.push_back(b.block(i)[0]);
  }
  // Objects an entry made for call mode 1 belong to the caller.
  for (std::size_t i = 0; i < r.names.size(); ++i) {
    if (r.names[i] != "ENGCTL" || b.word(i, 17) != 1) continue;
    std::int64_t err = 0;
    DELETE_DIAGOBJECT_F(&b.word(i, 18), &err);
    DELETE_RESULTSOBJECT_F(&b.word(i, 19), &err);
  }
  return o;
}
Outcome run(const Row& r, std::size_t null_at, std::int64_t directions = 0) {
  return run(r, null_at, directions, [](Blocks&) {});
}

std::string padded(std::string text) {
  text.resize(KOLM_HISTORY_LINE_LENGTH, ' ');
  return text;
}
// A refusal line for a null argument: "... is null; nothing done", or "... is null" closing a
// line too short for the rest.
bool mentions_null(const std::vector<std::string>& lines) {
  const std::string closing = "; nothing done";
  for (const std::string& l : lines) {
    const std::size_t end = l.find_last_not_of(' ') + 1;
    const bool cut = end >= 8 && l.compare(end - 8, 8, " is null") == 0 && end + closing.size() > 80;
    if (l.find(" is null" + closing) != std::string::npos || cut) return true;
  }
  return false;
}

// What a refused call may write: a status cell, and the missing marker (a double 1e35 or a
// 32-bit 99999999) into a result pointer.
void expect_only_failure_written(const Row& r, const Outcome& o, const std::string& what) {
  for (std::size_t k : o.changed) {
    if (r.letters[k] == 's') continue;
    EXPECT_EQ(r.letters[k], 'm') << what << ": argument " << k + 1 << " written";
    EXPECT_TRUE(o.first_cell[k] == std::bit_cast<std::uint64_t>(kRmiss) ||
                static_cast<std::uint32_t>(o.first_cell[k]) == 99999999u)
        << what << ": argument " << k + 1 << " holds no missing marker";
  }
}
void expect_result(const Row& r, const Outcome& o, const std::string& what) {
  if (std::isnan(r.failure)) {
    EXPECT_TRUE(std::isnan(o.result)) << what;
  } else {
    EXPECT_EQ(o.result, r.failure) << what;
  }
}

// Refused: one line naming the entry (and the argument, where the row knows its name), the
// failure returned, nothing written but a status cell set to 1 and the missing marker in the
// result pointers given.
void expect_refused(const Row& r, std::size_t i, const Outcome& o) {
  const std::string what = r.name + " with argument " + std::to_string(i + 1) + " null";
  ASSERT_EQ(o.lines.size(), 1u) << what;
  const std::string expected = " " + r.name + ": argument " + (r.names.empty() ? "" : r.names[i] + " is null");
  EXPECT_EQ(o.lines[0].rfind(expected, 0), 0u) << what << ": " << o.lines[0];
  EXPECT_TRUE(mentions_null(o.lines)) << what;
  expect_result(r, o, what);
  expect_only_failure_written(r, o, what);
}

TEST(RefusedCalls, EveryLetterMatchesItsFunctionsArguments) {
  for (const Row& r : rows()) EXPECT_EQ(r.letters.size(), r.arity) << r.name;
}

// Each pointer nulled in turn: a needed one refuses the call; one that may be null is accepted
// (whatever the call then computes from the zero cells, it says nothing about a null argument).
TEST(RefusedCalls, EachNullPointerInTurn) {
  for (const Row& r : rows()) {
    for (std::size_t i = 0; i < r.arity; ++i) {
      const char letter = r.letters[i];
      if (letter == 'r' || letter == 'm') {
        expect_refused(r, i, run(r, i));
      } else if (letter == 'o' || letter == 's') {
        EXPECT_FALSE(mentions_null(run(r, i).lines)) << r.name << " with argument " << i + 1 << " null";
      } else if (letter == 'h') {
        const Outcome o = run(r, i);
        expect_result(r, o, r.name + " with a null handle");
        EXPECT_TRUE(o.lines.empty()) << r.name;
        expect_only_failure_written(r, o, r.name + " with a null handle");
      }
    }
  }
}

// Calculate of every family on a section whose input check fails (no stages declared): with a
// results list the check's record is filed there and the call answers true; without one the
// failure is not reported as a success: false, and one line gives the record's text.
TEST(RefusedCalls, CalculateWithoutAResultsListAnswersAFailedCheck) {
  kolm::testing::SectionSet s;
  struct Case {
    const char* family;
    bool (*calculate)(kolm::testing::SectionSet&, CQVKOLMResults*);
  };
  const Case cases[] = {
      {"TSS", [](kolm::testing::SectionSet& x, CQVKOLMResults* r) { return QVKOLM_TSS_Calculate(x.tss, r, nullptr); }},
      {"TRS", [](kolm::testing::SectionSet& x, CQVKOLMResults* r) { return QVKOLM_TRS_Calculate(x.trs, r, nullptr); }},
      {"PSS", [](kolm::testing::SectionSet& x, CQVKOLMResults* r) { return QVKOLM_PSS_Calculate(x.pss, r, x.diagnostic); }},
      {"PRS", [](kolm::testing::SectionSet& x, CQVKOLMResults* r) { return QVKOLM_PRS_Calculate(x.prs, r, x.diagnostic); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const int filed = s.results->getCount();
    {
      const kolm::testing::HistoryCapture history;
      EXPECT_TRUE(c.calculate(s, s.results));
      EXPECT_TRUE(history.lines().empty());
    }
    ASSERT_EQ(s.results->getCount(), filed + 1);
    const std::string record = s.results->getItem(filed)->MessageText[0];
    const kolm::testing::HistoryCapture history;
    EXPECT_FALSE(c.calculate(s, nullptr));
    ASSERT_EQ(history.lines().size(), 1u);
    EXPECT_EQ(history.lines()[0].unit, KOLM_REFUSAL_UNIT);
    EXPECT_EQ(history.lines()[0].text, padded(" Calculate, no results list: " + record));
  }
}

// A status routine refused for a null pointer reports 1 in its status cell.
TEST(RefusedCalls, StatusRoutinesReportOne) {
  for (const char* name : {"QVKOLM_GETDIAGLEVEL_F", "QVKOLM_GETNH_F", "QVKOLM_GETRESSCOUNT_F"}) {
    const Row& r = find_row(name);
    Blocks b(r.arity);
    const kolm::testing::HistoryCapture history;
    r.call(b, 1);
    EXPECT_EQ(b.word(2), 1) << name;
    EXPECT_EQ(history.lines().size(), 1u) << name;
  }
}

// Every derivative entry at 101 directions: the line of the direction limit, nothing written, a
// function twin returns the missing marker; at 100 directions the same call is not refused.
TEST(RefusedCalls, EveryTwinAtAHundredAndOneDirections) {
  std::size_t twins = 0;
  for (const Row& r : rows()) {
    if (!is_twin(r)) continue;
    ++twins;
    const Outcome o = run(r, kNone, 101);
    EXPECT_EQ(o.lines, std::vector<std::string>{padded(kTooMany)}) << r.name;
    EXPECT_TRUE(o.changed.empty()) << r.name;
    if (std::isnan(r.failure)) {
      EXPECT_TRUE(std::isnan(o.result)) << r.name;
    } else {
      EXPECT_EQ(o.result, r.failure) << r.name;
    }
    const Outcome accepted = run(r, kNone, 100);
    for (const std::string& line : accepted.lines) EXPECT_NE(line, padded(kTooMany)) << r.name;
  }
  EXPECT_EQ(twins, 18u);
}

// The pointers that may be null only under a condition: the cells of the call-mode rule, the
// exchange array of the rating, the record integers of a results list that exists.
TEST(RefusedCalls, ConditionalPointers) {
  struct Case {
    const char* entry;
    const char* argument;
    const char* cell;  // an argument whose first word (or word 17 of ENGCTL) is set
    std::int64_t value;
    bool refused;
  };
  const Case cases[] = {
      {"QVKOLM_TRAYRT", "VOLTRAY", "ENGCTL", 1, false},
      {"QVKOLM_TRAYRT", "HFROTH", "ENGCTL", 2, true},
      {"G_QVKOLM_TRAYRT", "VOLDC", "ENGCTL", 1, false},
      {"G_QVKOLM_TRAYRT", "VOLDC", "ENGCTL", 0, true},
      {"TOD_TRAYRT", "StageRatioRes", "ENGCTL", 1, false},
      {"TOD_TRAYRT", "StageValueRes", "ENGCTL", 2, true},
      {"G_TOD_TRAYRT", "StageMissingRes", "ENGCTL", 1, false},
      {"TOD_TRAYRT", "ResultArray", "ResultSwitch", 1, true},
      {"TOD_TRAYRT", "ResultArray", "ResultSwitch", 0, false},
      {"TOD_TRAYRT", "ResultIndex", "ResultSwitch", 1, true},
      {"G_TOD_TRAYRT", "ResultIndex", "ResultSwitch", 0, false},
      {"TOD_TRAYSZ", "ResultArray", "SectionNumber", 0, true},
      {"QVKOLM_PACKSR", "PKOUTIDX", "IUWRT", 1, false},
      {"QVKOLM_PACKSR", "FLOODLIM", "NSECT", 0, false},
      {"G_QVKOLM_PACKSR", "FLOODLIM", "NSECT", 0, false},
      {"QVKOLM_TRAYRT", "NSTGSEC", "NSECT", 0, false},
      {"G_QVKOLM_TRAYRT", "FLOODLIM", "NSECT", 0, false},
      {"KOLM_TRAYXU", "UNUSED56", "MODE", 0, false},
  };
  for (const Case& c : cases) {
    const Row& r = find_row(c.entry);
    const std::size_t at = position(r, c.argument);
    EXPECT_EQ(r.letters[at], 'c') << c.entry << " " << c.argument;
    const std::size_t cell = position(r, c.cell);
    const Outcome o = run(r, at, 0, [&](Blocks& b) { b.word(cell, c.cell == std::string("ENGCTL") ? 17 : 0) = c.value; });
    if (c.refused) {
      expect_refused(r, at, o);
    } else {
      EXPECT_FALSE(mentions_null(o.lines)) << c.entry << " " << c.argument;
    }
  }
}

// The record integers of QVKOLM_IRRCHK_F and QVKOLM_GETRESULT_F are needed when the handle names
// a results list: null ones refuse the call, status 1, nothing filed.
TEST(RefusedCalls, RecordIntegersOfAResultsList) {
  std::int64_t list = 0, err = 0;
  CREATE_RESULTSOBJECT_F(&list, &err);
  const std::int64_t code = 5, n = 1;
  const std::int64_t w = 0;
  std::int64_t ierr = 0;
  {
    const kolm::testing::HistoryCapture history;
    QVKOLM_IRRCHK_F(&list, "X", &code, &w, &w, nullptr, &w, &w, &w, &w, &n, "line", &ierr, 1, 4);
    EXPECT_EQ(history.lines().size(), 1u);
  }
  EXPECT_EQ(ierr, 1);
  std::int64_t count = -1;
  QVKOLM_GETRESSCOUNT_F(&list, &count, &err);
  EXPECT_EQ(count, 0);
  QVKOLM_IRRCHK_F(&list, "X", &code, &w, &w, &w, &w, &w, &w, &w, &n, "line", &ierr, 1, 4);
  EXPECT_EQ(ierr, 0);
  const std::int64_t index = 0;
  std::int64_t level = 7, i[7] = {}, lines = 0;
  char name[8], text[80];
  {
    const kolm::testing::HistoryCapture history;
    QVKOLM_GETRESULT_F(&list, &index, name, &level, &i[0], &i[1], &i[2], &i[3], &i[4], &i[5], nullptr, &lines, text,
                       &ierr, 8, 80);
    EXPECT_EQ(history.lines().size(), 1u);
  }
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(level, 7);
  DELETE_RESULTSOBJECT_F(&list, &err);
}

}  // namespace
