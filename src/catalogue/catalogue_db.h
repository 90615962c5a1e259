// Queries over the catalogue: rows of the fixed lists by index, list sizes, name-to-code and
// code-to-name look-ups, the checks that complete a code from its name, the walks of the packing
// key table and the random-or-structured test of a pack type.
//
// Result codes: 0 success, 500000002 a name or code not in the list (or missing, or a negative
// index of a key-table walk), 500000003 an index not below the count, 900000057 a tray type not
// given. Name comparisons are exact: whole string, case-sensitive, no trimming.
#pragma once

#include <span>
#include <string_view>

#include "kolm/catalogue.h"
#include "kolm/results.h"

namespace kolm::catalogue {

inline constexpr int kResultOk = 0;
inline constexpr int kResultNotFound = 500000002;
inline constexpr int kResultIndexOutOfRange = 500000003;
inline constexpr int kResultTrayTypeMissing = 900000057;
inline constexpr std::int32_t kCodeMissing = KOLM_CODE_MISSING;

// The outcome of a check or key-table walk: a result code and, for a failure that carries one,
// one message line and the name of the routine that reports it. The message may point into the
// record that was checked.
struct QueryOutcome {
  int code = kResultOk;
  std::string_view message{};
  std::string_view source{};
};

// The checks and walks, reporting through QueryOutcome; CQVKOLMDB turns them into result records.
QueryOutcome check_pack_type_code(CodeNameDesc_Type* packType);
QueryOutcome check_vendor_code(CodeNameDesc_Type* vendor);
QueryOutcome check_material_code(CodeName_Type* material);
QueryOutcome check_pack_size_code(CodeName_Type* size);
QueryOutcome number_of_materials(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int* count);
QueryOutcome material_by_index(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int i, CodeName_Type* out);
QueryOutcome number_of_pack_sizes(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                  int* count);
QueryOutcome pack_size_by_index(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                int i, CodeName_Type* out);

struct CodeNameDescRow;

// Piece i of a comma-separated list of correlation methods into the record's name, then the
// description of the method of that name (if any) from the given method list; 0, or 1 when the
// list has no piece i.
int pick_correlation_method(std::span<const CodeNameDescRow> methods, const char* list, int i,
                            CodeNameDesc_Type* out);

// The fixed lists: by-index member, count member, table of code_lists.h.
#define KOLM_FIXED_LISTS(X)                                                    \
  X(getPackTypeByIndex, getNumberOfPackTypes, kPackTypes)                      \
  X(getTrayTypeByIndex, getNumberOfTrayTypes, kTrayTypes)                      \
  X(getValveTypeByIndex, getNumberOfValveTypes, kValveTypes)                   \
  X(getValveThicknessByIndex, getNumberOfValveThicknesses, kValveThicknesses) \
  X(getValveMaterialByIndex, getNumberOfValveMaterials, kValveMaterials)       \
  X(getValveLiftByIndex, getNumberOfValveLifts, kValveLifts)                   \
  X(getDeckThicknessByIndex, getNumberOfDeckThicknesses, kDeckThicknesses)     \
  X(getSkirtHeightByIndex, getNumberOfSkirtHeights, kSkirtHeights)             \
  X(getCapDiameterByIndex, getNumberOfCapDiameters, kCapDiameters)             \
  X(getEdgeTypeByIndex, getNumberOfEdgeTypes, kEdgeTypes)                      \
  X(getNutterFittingByIndex, getNumberOfNutterFittings, kNutterFittings)       \
  X(getPackDPMethodByIndex, getNumberOfDPMethodForPacking, kPackDPMethods)     \
  X(getPackingDBByIndex, getNumberOfPackingDBs, kPackingDBs)

// The text of a record field: up to its first NUL, never past the field.
template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return {field, n};
}

// Writes a text into a record field, cut to the field and always terminated.
template <std::size_t N>
void set_field_text(char (&field)[N], std::string_view text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  for (std::size_t k = 0; k < n; ++k) field[k] = text[k];
  for (std::size_t k = n; k < N; ++k) field[k] = '\0';
}

}  // namespace kolm::catalogue

// The query class of the catalogue; every query is a static member.
class CQVKOLMDB {
 public:
  CQVKOLMDB() {}
  CQVKOLMDB(const CQVKOLMDB&) {}
  CQVKOLMDB& operator=(const CQVKOLMDB&) { return *this; }
  virtual ~CQVKOLMDB() {}

  // Record utilities.
  static void InitCodeNameDesc(CodeNameDesc_Type* record);
  static void InitCodeName(CodeName_Type* record);
  static void CopyCodeNameDesc(CodeNameDesc_Type source, CodeNameDesc_Type* destination);
  static void CopyCodeName(CodeName_Type source, CodeName_Type* destination);

  // Fixed lists by index (0 or 500000003, the record emptied first) and their sizes.
  static int getPackTypeByIndex(int i, CodeNameDesc_Type* out);
  static int getTrayTypeByIndex(int i, CodeNameDesc_Type* out);
  static int getValveTypeByIndex(int i, CodeNameDesc_Type* out);
  static int getValveThicknessByIndex(int i, CodeNameDesc_Type* out);
  static int getValveMaterialByIndex(int i, CodeNameDesc_Type* out);
  static int getValveLiftByIndex(int i, CodeNameDesc_Type* out);
  static int getDeckThicknessByIndex(int i, CodeNameDesc_Type* out);
  static int getSkirtHeightByIndex(int i, CodeNameDesc_Type* out);
  static int getCapDiameterByIndex(int i, CodeNameDesc_Type* out);
  static int getEdgeTypeByIndex(int i, CodeNameDesc_Type* out);
  static int getNutterFittingByIndex(int i, CodeNameDesc_Type* out);
  static int getPackDPMethodByIndex(int i, CodeNameDesc_Type* out);
  static int getPackingDBByIndex(int i, CodeNameDesc_Type* out);
  static int getNumberOfPackTypes();
  static int getNumberOfTrayTypes();
  static int getNumberOfValveTypes();
  static int getNumberOfValveThicknesses();
  static int getNumberOfValveMaterials();
  static int getNumberOfValveLifts();
  static int getNumberOfDeckThicknesses();
  static int getNumberOfSkirtHeights();
  static int getNumberOfCapDiameters();
  static int getNumberOfEdgeTypes();
  static int getNumberOfNutterFittings();
  static int getNumberOfDPMethodForPacking();
  static int getNumberOfPackingDBs();

  // Tray flooding methods offered for a tray type in rating and in sizing.
  static int getTrayRatingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out);
  static int getNumberOfTrayRatingFloodingMethod(TrayTypeEnum type);
  static int getTraySizingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out);
  static int getNumberOfTraySizingFloodingMethod(TrayTypeEnum type);

  // Name to code: the record's name selects the first row of that name.
  static int FillPackTypeCode(CodeNameDesc_Type* record);
  static int FillTrayTypeCode(CodeNameDesc_Type* record);
  static int FillVendorCode(CodeNameDesc_Type* record);
  static int FillPackDPMethodCode(CodeNameDesc_Type* record);
  static int FillPackingDBCode(CodeNameDesc_Type* record);
  static int FillMaterialCode(CodeName_Type* record);
  static int FillPackSizeCode(CodeName_Type* record);
  static int getPackTypeCodeByName(const char* name, int* code);
  static int getTrayTypeCodeByName(const char* name, int* code);
  static bool PackTypeNameExists(const char* name);

  // Code to name: the record's code selects the first row with that code.
  static int FillPackTypeName(CodeNameDesc_Type* record);
  static int FillVendorName(CodeNameDesc_Type* record);
  static int FillPackDPMethodName(CodeNameDesc_Type* record);
  static int FillPackingDBName(CodeNameDesc_Type* record);

  // Checks: a missing code is completed from the name.
  static CQVKOLMResult CheckPackTypeCode(CodeNameDesc_Type* packType);
  static CQVKOLMResult CheckVendorCode(CodeNameDesc_Type* vendor);
  static CQVKOLMResult CheckMaterialCode(CodeName_Type* material);
  static CQVKOLMResult CheckPackSizeCode(CodeName_Type* size);

  // Walks of the packing key table (the first contiguous run of matching rows).
  static int getNumberOfVendors(CodeNameDesc_Type* packType, int* count);
  static int getVendorByIndex(CodeNameDesc_Type* packType, int i, CodeNameDesc_Type* out);
  static CQVKOLMResult getNumberOfMaterials(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int* count);
  static CQVKOLMResult getMaterialByIndex(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int i,
                                          CodeName_Type* out);
  static CQVKOLMResult getNumberOfPackSizes(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                            CodeName_Type* material, int* count);
  static CQVKOLMResult getPackSizeByIndex(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                          CodeName_Type* material, int i, CodeName_Type* out);
  static int getNumberOfMaterialsC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int* count);
  static int getMaterialByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int i, CodeName_Type* out);
  static int getNumberOfPackSizesC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                   int* count);
  static int getPackSizeByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                 int i, CodeName_Type* out);

  // Random packing (true) or structured (false), by pack-type name; 0 or 500000002.
  static int IsRandomPacking(const char* packTypeName, bool* isRandom);

  // Piece i (0-based) of a comma-separated list into the record's name: 0, or 1 when there is no
  // such piece (the record untouched).
  static int getListItemByIndex(const char* list, int i, CodeNameDesc_Type* out);
};
