// Fuzz target: the catalogue queries, the packing parameter retrieval and the packing
// specification's catalogue functions.
#include "fuzz_support.h"
#include "kolm/catalogue.h"
#include "kolm/packing_specification.h"

namespace {

// Catalogue queries need no objects: every argument is a value, a cell or a plain record.
struct Ctx {};

// Seeded: a query of each kind (by index, by code, a key-table walk, a method out of a list, the
// random-packing test) with one of its pointers null: refused with 500000002 whatever the
// other arguments hold.
void seeded_refused(Ctx&, kolm::fuzz::Input& in) {
  // Both records are value-initialised, so a call that gets one null pointer still has readable,
  // zeroed records for its other arguments, and the null is the only reason to refuse. Nothing is
  // read back from them; only the return code is judged.
  CodeNameDesc_Type d{};
  CodeName_Type n{};
  // The index is an arbitrary integer narrowed to int, so it may be negative or far past the end
  // of a table. The null pointer must still decide the result.
  int count = 0, i = static_cast<int>(in.integer());
  // The low bit picks which pointer is null in cases 2 to 5; cases 0 and 1 ignore it. It is drawn
  // before the selector in every case, and changing that order changes what an existing input
  // decodes to.
  const bool first = (in.byte() & 1) != 0;
  // Zero differs from the expected code, so a branch that forgot to store its result would trap
  // below.
  int code = 0;
  switch (in.below(6)) {
    case 0: code = QVKOLM_getPackTypeByIndex(i, nullptr); break;
    case 1: code = QVKOLM_getValveTypeByCode(i, nullptr); break;
    case 2: code = first ? QVKOLM_getNumberOfVendors(nullptr, &count) : QVKOLM_getNumberOfVendors(&d, nullptr); break;
    // Exactly one pointer is null either way: with first set the second argument is null and the
    // third is &n, otherwise the second is &d and the third is null. The records may alias because
    // a refused call has no result to deliver.
    case 3: code = QVKOLM_getPackSizeByIndexC(&d, first ? nullptr : &d, first ? &n : nullptr, i, &n); break;
    // The list holds two methods, so the second form has a usable list and index cell and lacks
    // only the output record.
    case 4: code = first ? QVKOLM_findMtrMethodByIndex(nullptr, &i, &d) : QVKOLM_findMtrMethodByIndex("A,B", &i, nullptr); break;
    // Takes the remaining selector value, 5.
    default: code = first ? QVKOLM_IsRandomPacking(nullptr, &count) : QVKOLM_IsRandomPacking("PALL", nullptr); break;
  }
  // Any other code, success included, stops the process, so the fuzzer keeps the input that caused
  // it.
  if (code != 500000002) __builtin_trap();
}

// Each entry pairs a function with a shape string for its arguments. A number sizes a block, as
// the 9 does for the last argument of KOLM_RETRPF, and z marks a text argument such as a method
// list. The last entry has no shape: seeded_refused draws its own arguments from the input.
const kolm::fuzz::Entry<Ctx> kEntries[] = {
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfPackTypes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfTrayTypes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfValveTypes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfValveThicknesses, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfValveMaterials, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfValveLifts, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfDeckThicknesses, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfSkirtHeights, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfCapDiameters, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfEdgeTypes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfNutterFittings, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfDPMethodForPacking, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfPackingDBs, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getPackTypeByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getTrayTypeByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getValveTypeByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getValveThicknessByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getValveMaterialByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getValveLiftByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getDeckThicknessByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getSkirtHeightByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getCapDiameterByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getEdgeTypeByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNutterFittingByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getPackDPMethodByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getPackingDBByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getPackTypeByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getTrayTypeByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getValveTypeByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getValveThicknessByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getValveMaterialByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getValveLiftByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getDeckThicknessByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getSkirtHeightByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getCapDiameterByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getPackDPMethodByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfTrayRatingFloodingMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfTraySizingFloodingMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getTrayRatingFloodingMethodByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getTraySizingFloodingMethodByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getTrayRatingFloodingMethodByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfVendors, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getVendorByIndex, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getVendorByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfMaterialsC, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getMaterialByIndexC, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getMaterialByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfPackSizesC, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getPackSizeByIndexC, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getPackSizeByCode, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_findMtrMethodByIndex, "z"),
    KOLM_FUZZ_ENTRY(QVKOLM_findIntfMethodByIndex, "z"),
    KOLM_FUZZ_ENTRY(QVKOLM_findHoldupMethodByIndex, "z"),
    KOLM_FUZZ_ENTRY(QVKOLM_IsRandomPacking, "z"),
    KOLM_FUZZ_ENTRY(KOLM_RETRPF, ". . . . . . . . . . . . . . . . . . . 9"),
    KOLM_FUZZ_ENTRY(KOLM_DBVER, ""),
    KOLM_FUZZ_ENTRY(KOLM_GETDEFS, ""),
    KOLM_FUZZ_ENTRY(KOLM_PACKFC_VAC, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_FillPackingParamsC, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_GetPackingDPMethodC, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_SetPackingDB, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_GetPackingDB, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_getNumberOfCorrelationsForPacking, ". z 128"),
    KOLM_FUZZ_ENTRY(QVKOLM_findIndexByMethod, "z z"),
    {"refused queries", seeded_refused},
};

}  // namespace

KOLM_FUZZ_TARGET("catalogue") {
  // The context is empty and exists because the harness passes one to each entry, seeded_refused
  // included.
  Ctx ctx;
  kolm::fuzz::run(ctx, in, kEntries);
}
