// The C interface of the catalogue queries.
#include "catalogue/catalogue_db.h"
#include "catalogue/code_lists.h"
#include "kolm/catalogue.h"
#include "platform/boundary.h"

namespace {

// Rows by code: the by-index query walks the list until the record carries the code (0); 1 when
// no row has it, the record then holding the last row read (untouched for an empty list).
template <class Record, class ByIndex>
int find_by_code(int code, int count, Record* out, ByIndex byIndex) {
  // Rows are read in index order and the walk stops at the first match, so if two rows share a
  // code the lower index wins. With codes 10, 20, 30 and a search for 20, index 0 is read and
  // passed over, index 1 matches, 0 is returned with that row in the record, and index 2 is not
  // read. A count of zero or less skips the loop.
  for (int i = 0; i < count; ++i) {
    // The query's own result is dropped here; only the code field of the record decides whether
    // the row matches.
    byIndex(i, out);
    if (out->code == code) return 0;
  }
  // A miss answers 1, which a caller can tell apart from the kResultNotFound that KOLM_QUERY gives
  // for a null pointer.
  return 1;
}

// The lambda carries packType along because find_by_code hands its callback only an index and a
// record. The pointers are not checked here: the exported caller names them to KOLM_QUERY, which
// tests them before this runs.
int vendor_by_code(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* out) {
  // The zero start matters: if the count query returns without writing, there are no rows to walk
  // and the answer is 1 with the record untouched.
  int count = 0;
  CQVKOLMDB::getNumberOfVendors(packType, &count);
  return find_by_code(code, count, out,
                      [packType](int i, CodeNameDesc_Type* r) { return CQVKOLMDB::getVendorByIndex(packType, i, r); });
}
// The search covers only the materials of the given pack type and vendor. The template takes its
// record type from `out`, here CodeName_Type, so the lambda's record parameter has to be of the
// same type.
int material_by_code(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* out) {
  int count = 0;
  CQVKOLMDB::getNumberOfMaterialsC(packType, vendor, &count);
  return find_by_code(code, count, out, [packType, vendor](int i, CodeName_Type* r) {
    return CQVKOLMDB::getMaterialByIndexC(packType, vendor, i, r);
  });
}
// The count and the by-index query must get the same three keys, since the count is the upper
// bound for the indexes walked in that very list.
int pack_size_by_code(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                      CodeName_Type* out) {
  int count = 0;
  CQVKOLMDB::getNumberOfPackSizesC(packType, vendor, material, &count);
  return find_by_code(code, count, out, [packType, vendor, material](int i, CodeName_Type* r) {
    return CQVKOLMDB::getPackSizeByIndexC(packType, vendor, material, i, r);
  });
}
int is_random_packing(const char* packTypeName, int* isRandom) {
  // Starts as true, so the caller reads 1 if the query returns without setting the flag.
  bool random = true;
  // The result is held back rather than returned at once, so that the C++ bool can first be turned
  // into the int a C caller expects.
  const int code = CQVKOLMDB::IsRandomPacking(packTypeName, &random);
  *isRandom = random ? 1 : 0;
  // The flag has been written by now whatever this code says, so a caller has to look at the code
  // before relying on the flag.
  return code;
}

}  // namespace

namespace kc = kolm::catalogue;

// A query whose record, text or answer pointer is null is refused: one history line names the
// pointer, nothing is touched and the query answers 500000002 (the catalogue's code for an
// item not given).
#define KOLM_QUERY(Body, ...)                                           \
  (KOLM_NULL_ARGUMENT(__VA_ARGS__)                                      \
       ? kc::kResultNotFound                                            \
       : kolm::platform::at_boundary([&] { return Body; }, kolm::platform::code_failure(kc::kResultNotFound)))

extern "C" {

// Makes two exports from one list row; the third argument, the table, is not used here. The
// by-index form writes through a pointer and so goes through KOLM_QUERY, while the count form
// takes no pointer and returns the count itself.
#define KOLM_EXPORT_FIXED_LIST(byIndex, count, table)                                                         \
  KOLM_API int QVKOLM_##byIndex(int i, CodeNameDesc_Type* out) { return KOLM_QUERY(CQVKOLMDB::byIndex(i, out), out); } \
  KOLM_API int QVKOLM_##count(void) { return CQVKOLMDB::count(); }
// The QVKOLM_ prefix is pasted on during expansion, so a text search for a full exported name does
// not find its definition here.
KOLM_FIXED_LISTS(KOLM_EXPORT_FIXED_LIST)
#undef KOLM_EXPORT_FIXED_LIST

// The lists with a by-code form: its name, the by-index member, the count member.
#define KOLM_BY_CODE_LISTS(X)                                                  \
  X(getPackTypeByCode, getPackTypeByIndex, getNumberOfPackTypes)               \
  X(getTrayTypeByCode, getTrayTypeByIndex, getNumberOfTrayTypes)               \
  X(getValveTypeByCode, getValveTypeByIndex, getNumberOfValveTypes)            \
  X(getValveThicknessByCode, getValveThicknessByIndex, getNumberOfValveThicknesses) \
  X(getValveMaterialByCode, getValveMaterialByIndex, getNumberOfValveMaterials) \
  X(getValveLiftByCode, getValveLiftByIndex, getNumberOfValveLifts)            \
  X(getDeckThicknessByCode, getDeckThicknessByIndex, getNumberOfDeckThicknesses) \
  X(getSkirtHeightByCode, getSkirtHeightByIndex, getNumberOfSkirtHeights)      \
  X(getCapDiameterByCode, getCapDiameterByIndex, getNumberOfCapDiameters)      \
  X(getPackDPMethodByCode, getPackDPMethodByIndex, getNumberOfDPMethodForPacking)

#define KOLM_EXPORT_BY_CODE(byCode, byIndex, count)                                          \
  KOLM_API int QVKOLM_##byCode(int code, CodeNameDesc_Type* out) {                           \
    return KOLM_QUERY(find_by_code(code, CQVKOLMDB::count(), out,                            \
                        [](int i, CodeNameDesc_Type* r) { return CQVKOLMDB::byIndex(i, r); }), out); \
  }
KOLM_BY_CODE_LISTS(KOLM_EXPORT_BY_CODE)
#undef KOLM_EXPORT_BY_CODE

KOLM_API int QVKOLM_getNumberOfTrayRatingFloodingMethod(TrayTypeEnum type) {
  // The return value is the count itself, not a status code, and there is no pointer to check, so
  // KOLM_QUERY is not used.
  return CQVKOLMDB::getNumberOfTrayRatingFloodingMethod(type);
}
KOLM_API int QVKOLM_getNumberOfTraySizingFloodingMethod(TrayTypeEnum type) {
  return CQVKOLMDB::getNumberOfTraySizingFloodingMethod(type);
}
KOLM_API int QVKOLM_getTrayRatingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out) {
  // Only `out` is named for the null check, because the type and the index arrive by value.
  return KOLM_QUERY(CQVKOLMDB::getTrayRatingFloodingMethodByIndex(type, i, out), out);
}
KOLM_API int QVKOLM_getTraySizingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out) {
  return KOLM_QUERY(CQVKOLMDB::getTraySizingFloodingMethodByIndex(type, i, out), out);
}
// Unlike the by-index form, this one takes the tray type by pointer, so `type` joins `out` in the
// null check.
KOLM_API int QVKOLM_getTrayRatingFloodingMethodByCode(int code, TrayTypeEnum* type, CodeNameDesc_Type* out) {
  // Reading *type in this argument is sound because the macro places the body inside a lambda that
  // runs only after the null check has passed.
  return KOLM_QUERY(find_by_code(code, CQVKOLMDB::getNumberOfTrayRatingFloodingMethod(*type), out,
                                 [type](int i, CodeNameDesc_Type* r) {
                                   // *type is read again for each row while the count was taken
                                   // once, so the value must stay the same during the walk.
                                   return CQVKOLMDB::getTrayRatingFloodingMethodByIndex(*type, i, r);
                                 }),
                    type, out);
}

// Here the count goes out through a pointer, so the return value is a status, unlike the tray
// flooding counts above.
KOLM_API int QVKOLM_getNumberOfVendors(CodeNameDesc_Type* packType, int* count) {
  return KOLM_QUERY(CQVKOLMDB::getNumberOfVendors(packType, count), packType, count);
}
KOLM_API int QVKOLM_getVendorByIndex(CodeNameDesc_Type* packType, int i, CodeNameDesc_Type* out) {
  return KOLM_QUERY(CQVKOLMDB::getVendorByIndex(packType, i, out), packType, out);
}
KOLM_API int QVKOLM_getNumberOfMaterialsC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int* count) {
  return KOLM_QUERY(CQVKOLMDB::getNumberOfMaterialsC(packType, vendor, count), packType, vendor, count);
}
KOLM_API int QVKOLM_getMaterialByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int i,
                                        CodeName_Type* out) {
  // The names after the body are the pointers to check. A pointer parameter added to a query has
  // to be added to this list too, or a null would reach the body.
  return KOLM_QUERY(CQVKOLMDB::getMaterialByIndexC(packType, vendor, i, out), packType, vendor, out);
}
KOLM_API int QVKOLM_getNumberOfPackSizesC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                          CodeName_Type* material, int* count) {
  return KOLM_QUERY(CQVKOLMDB::getNumberOfPackSizesC(packType, vendor, material, count), packType, vendor,
                    material, count);
}
KOLM_API int QVKOLM_getPackSizeByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                        CodeName_Type* material, int i, CodeName_Type* out) {
  return KOLM_QUERY(CQVKOLMDB::getPackSizeByIndexC(packType, vendor, material, i, out), packType, vendor,
                    material, out);
}

// The key-table forms: the count query's result is not looked at (a failed check leaves it 0).
KOLM_API int QVKOLM_getVendorByCode(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* out) {
  return KOLM_QUERY(vendor_by_code(code, packType, out), packType, out);
}
KOLM_API int QVKOLM_getMaterialByCode(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                      CodeName_Type* out) {
  return KOLM_QUERY(material_by_code(code, packType, vendor, out), packType, vendor, out);
}
KOLM_API int QVKOLM_getPackSizeByCode(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                      CodeName_Type* material, CodeName_Type* out) {
  return KOLM_QUERY(pack_size_by_code(code, packType, vendor, material, out), packType, vendor, material, out);
}

// The index comes by pointer and is read only after the null check. The three find functions share
// one picker and differ only in the method table they give it.
KOLM_API int QVKOLM_findMtrMethodByIndex(const char* list, int* i, CodeNameDesc_Type* out) {
  return KOLM_QUERY(kc::pick_correlation_method(kc::kMassTransferMethods, list, *i, out), list, i, out);
}
KOLM_API int QVKOLM_findIntfMethodByIndex(const char* list, int* i, CodeNameDesc_Type* out) {
  return KOLM_QUERY(kc::pick_correlation_method(kc::kInterfacialAreaMethods, list, *i, out), list, i, out);
}
KOLM_API int QVKOLM_findHoldupMethodByIndex(const char* list, int* i, CodeNameDesc_Type* out) {
  return KOLM_QUERY(kc::pick_correlation_method(kc::kHoldupMethods, list, *i, out), list, i, out);
}

KOLM_API int QVKOLM_IsRandomPacking(const char* packTypeName, int* isRandom) {
  // Both pointers must be checked first, as is_random_packing writes through isRandom on every
  // normal return.
  return KOLM_QUERY(is_random_packing(packTypeName, isRandom), packTypeName, isRandom);
}

}  // extern "C"
