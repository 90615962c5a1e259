// The C interface of the catalogue queries.
#include "catalogue/catalogue_db.h"
#include "catalogue/code_lists.h"
#include "kolm/catalogue.h"

namespace {

// Rows by code: the by-index query walks the list until the record carries the code (0); 1 when
// no row has it, the record then holding the last row read (untouched for an empty list).
template <class Record, class ByIndex>
int find_by_code(int code, int count, Record* out, ByIndex byIndex) {
  for (int i = 0; i < count; ++i) {
    byIndex(i, out);
    if (out->code == code) return 0;
  }
  return 1;
}

}  // namespace

namespace kc = kolm::catalogue;

extern "C" {

#define KOLM_EXPORT_FIXED_LIST(byIndex, count, table)                                                         \
  KOLM_API int QVKOLM_##byIndex(int i, CodeNameDesc_Type* out) { return CQVKOLMDB::byIndex(i, out); } \
  KOLM_API int QVKOLM_##count(void) { return CQVKOLMDB::count(); }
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
    return find_by_code(code, CQVKOLMDB::count(), out,                                       \
                        [](int i, CodeNameDesc_Type* r) { return CQVKOLMDB::byIndex(i, r); }); \
  }
KOLM_BY_CODE_LISTS(KOLM_EXPORT_BY_CODE)
#undef KOLM_EXPORT_BY_CODE

KOLM_API int QVKOLM_getNumberOfTrayRatingFloodingMethod(TrayTypeEnum type) {
  return CQVKOLMDB::getNumberOfTrayRatingFloodingMethod(type);
}
KOLM_API int QVKOLM_getNumberOfTraySizingFloodingMethod(TrayTypeEnum type) {
  return CQVKOLMDB::getNumberOfTraySizingFloodingMethod(type);
}
KOLM_API int QVKOLM_getTrayRatingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out) {
  return CQVKOLMDB::getTrayRatingFloodingMethodByIndex(type, i, out);
}
KOLM_API int QVKOLM_getTraySizingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out) {
  return CQVKOLMDB::getTraySizingFloodingMethodByIndex(type, i, out);
}
KOLM_API int QVKOLM_getTrayRatingFloodingMethodByCode(int code, TrayTypeEnum* type, CodeNameDesc_Type* out) {
  return find_by_code(code, CQVKOLMDB::getNumberOfTrayRatingFloodingMethod(*type), out,
                      [type](int i, CodeNameDesc_Type* r) {
                        return CQVKOLMDB::getTrayRatingFloodingMethodByIndex(*type, i, r);
                      });
}

KOLM_API int QVKOLM_getNumberOfVendors(CodeNameDesc_Type* packType, int* count) {
  return CQVKOLMDB::getNumberOfVendors(packType, count);
}
KOLM_API int QVKOLM_getVendorByIndex(CodeNameDesc_Type* packType, int i, CodeNameDesc_Type* out) {
  return CQVKOLMDB::getVendorByIndex(packType, i, out);
}
KOLM_API int QVKOLM_getNumberOfMaterialsC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int* count) {
  return CQVKOLMDB::getNumberOfMaterialsC(packType, vendor, count);
}
KOLM_API int QVKOLM_getMaterialByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int i,
                                        CodeName_Type* out) {
  return CQVKOLMDB::getMaterialByIndexC(packType, vendor, i, out);
}
KOLM_API int QVKOLM_getNumberOfPackSizesC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                          CodeName_Type* material, int* count) {
  return CQVKOLMDB::getNumberOfPackSizesC(packType, vendor, material, count);
}
KOLM_API int QVKOLM_getPackSizeByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                        CodeName_Type* material, int i, CodeName_Type* out) {
  return CQVKOLMDB::getPackSizeByIndexC(packType, vendor, material, i, out);
}

// The key-table forms: the count query's result is not looked at (a failed check leaves it 0).
KOLM_API int QVKOLM_getVendorByCode(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* out) {
  int count = 0;
  CQVKOLMDB::getNumberOfVendors(packType, &count);
  return find_by_code(code, count, out,
                      [packType](int i, CodeNameDesc_Type* r) { return CQVKOLMDB::getVendorByIndex(packType, i, r); });
}
KOLM_API int QVKOLM_getMaterialByCode(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                      CodeName_Type* out) {
  int count = 0;
  CQVKOLMDB::getNumberOfMaterialsC(packType, vendor, &count);
  return find_by_code(code, count, out, [packType, vendor](int i, CodeName_Type* r) {
    return CQVKOLMDB::getMaterialByIndexC(packType, vendor, i, r);
  });
}
KOLM_API int QVKOLM_getPackSizeByCode(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                      CodeName_Type* material, CodeName_Type* out) {
  int count = 0;
  CQVKOLMDB::getNumberOfPackSizesC(packType, vendor, material, &count);
  return find_by_code(code, count, out, [packType, vendor, material](int i, CodeName_Type* r) {
    return CQVKOLMDB::getPackSizeByIndexC(packType, vendor, material, i, r);
  });
}

KOLM_API int QVKOLM_findMtrMethodByIndex(const char* list, int* i, CodeNameDesc_Type* out) {
  return kc::pick_correlation_method(kc::kMassTransferMethods, list, *i, out);
}
KOLM_API int QVKOLM_findIntfMethodByIndex(const char* list, int* i, CodeNameDesc_Type* out) {
  return kc::pick_correlation_method(kc::kInterfacialAreaMethods, list, *i, out);
}
KOLM_API int QVKOLM_findHoldupMethodByIndex(const char* list, int* i, CodeNameDesc_Type* out) {
  return kc::pick_correlation_method(kc::kHoldupMethods, list, *i, out);
}

KOLM_API int QVKOLM_IsRandomPacking(const char* packTypeName, int* isRandom) {
  bool random = true;
  const int code = CQVKOLMDB::IsRandomPacking(packTypeName, &random);
  *isRandom = random ? 1 : 0;
  return code;
}

}  // extern "C"
