// A host that hands the C interface a null section, stage or record pointer gets the failure of
// the function's family and no crash: setters 900000059, getters the missing marker, Calculate and
// the boolean forwarders false, catalogue queries "not found" (500000002). Every generated
// forwarder is called in one loop, from the same rows the library defines them from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue_db.h"
#include "frame/section_c_rows.h"
#include "kolm/catalogue.h"
#include "kolm/packing_sections.h"
#include "kolm/tray_sections.h"
#include "kolm/packing_sections_c.h"
#include "kolm/tray_sections_c.h"

namespace {

// Setters answer with an int code, and 0 means success, so a null handle has to produce exactly
// this value and not merely something nonzero.
constexpr int kSetterFailure = 900000059;
constexpr int kNotFound = 500000002;

// The overload is picked by the type a getter returns. The 1e35 marker itself passes, while an
// ordinary number or a NaN does not, since a comparison with NaN is false.
bool missing(double x) { return x >= 1e35; }
bool missing(int x) { return x == 99999999; }
// A text getter has to return a pointer to an empty string. A null pointer counts as a failed row,
// and it is tested first so that it is not dereferenced.
bool missing(const char* text) { return text != nullptr && *text == '\0'; }

struct Forwarder {
  std::string name;
  // A plain function pointer, so the lambdas in the tables cannot capture anything: each row has
  // to create whatever handle or variable it needs inside its own body.
  bool (*answers_failure)();
};

// One row per generated forwarder: its name and a call with a null handle that says whether the
// family's failure came back.
#define NULL_ROW(F, Kind, Type, Field, ...) NULL_KIND_##Kind(F, Type, Field)
// The variable arguments are whatever follows the handle: one value for an ordinary setter, four
// for a panel setter. The trailing comma belongs to the row, which lets expansions stand side by
// side in an initializer list.
#define NULL_SETTER(F, Field, ...) \
  {"QVKOLM_" #F "_Set" #Field, [] { return QVKOLM_##F##_Set##Field(nullptr, __VA_ARGS__) == kSetterFailure; }},
#define NULL_GETTER(F, Field) {"QVKOLM_" #F "_Get" #Field, [] { return missing(QVKOLM_##F##_Get##Field(nullptr)); }},
// One table row becomes two entries, setter then getter. Type{} is the zero value of the field's
// type, so the same macro serves every type the table uses.
#define NULL_KIND_SETGET(F, Type, Field) NULL_SETTER(F, Field, Type{}) NULL_GETTER(F, Field)
#define NULL_KIND_ENUM(F, Type, Field) NULL_SETTER(F, Field, Type{}) NULL_GETTER(F, Field)
#define NULL_KIND_GET(F, Type, Field) NULL_GETTER(F, Field)
#define NULL_KIND_READ(F, Type, Field) NULL_GETTER(F, Field)
// A panel getter returns through four pointers, so there is no return value to test. Each cell
// starts at 7, which neither numeric overload of missing accepts: a getter that returned early
// without writing would leave 7 and fail the row.
#define NULL_KIND_PANEL(F, Type, Field)                                          \
  NULL_SETTER(F, Field, Type{}, Type{}, Type{}, Type{})                          \
  {"QVKOLM_" #F "_Get" #Field, [] {                                              \
     Type v[4] = {Type{7}, Type{7}, Type{7}, Type{7}};                            \
     QVKOLM_##F##_Get##Field(nullptr, &v[0], &v[1], &v[2], &v[3]);                \
     return missing(v[0]) && missing(v[1]) && missing(v[2]) && missing(v[3]);     \
   }},
// Stage getters take a stage handle and get their function name from KOLM_C_STAGE_NAME. They have
// no setter entry here.
#define NULL_KIND_STAGE(F, Type, Field) \
  {#F " stage " #Field, [] { return missing(KOLM_C_STAGE_NAME(F, Field)(nullptr)); }},

// These adapters share the NULL_ROW prefix that the first test hands to KOLM_SECTION_C_ROWS. Each
// passes NULL_ROW on as the callback, and its Kind argument is pasted onto NULL_KIND_ to choose
// the entries, so a new kind needs a NULL_KIND_ macro of its own before this compiles.
#define NULL_ROW_CHECKED(...) KOLM_C_ROW_CHECKED(NULL_ROW, __VA_ARGS__)
#define NULL_ROW_ENUMERATED(...) KOLM_C_ROW_ENUMERATED(NULL_ROW, __VA_ARGS__)
#define NULL_ROW_GET(...) KOLM_C_ROW_GET(NULL_ROW, __VA_ARGS__)
#define NULL_ROW_READ(...) KOLM_C_ROW_READ(NULL_ROW, __VA_ARGS__)
#define NULL_ROW_PAIRED(...) KOLM_C_ROW_PAIRED(NULL_ROW, __VA_ARGS__)
#define NULL_ROW_PANEL(...) KOLM_C_ROW_PANEL(NULL_ROW, __VA_ARGS__)
#define NULL_ROW_TSS_STAGE(...) KOLM_C_ROW_STAGE(NULL_ROW, TSS, __VA_ARGS__)
#define NULL_ROW_TRS_STAGE(...) KOLM_C_ROW_STAGE(NULL_ROW, TRS, __VA_ARGS__)
// One packing stage row is expanded twice, for PSS and for PRS, so both families are called from a
// single definition.
#define NULL_ROW_PACK_STAGE(...) \
  KOLM_C_ROW_STAGE(NULL_ROW, PSS, __VA_ARGS__) KOLM_C_ROW_STAGE(NULL_ROW, PRS, __VA_ARGS__)

TEST(NullHandles, EveryGeneratedForwarderAnswersItsFailure) {
  const std::vector<Forwarder> forwarders = {KOLM_SECTION_C_ROWS(NULL_ROW)};
  // With an empty table the loop below would pass without calling anything, so that case stops the
  // test.
  ASSERT_FALSE(forwarders.empty());
  for (const Forwarder& f : forwarders) EXPECT_TRUE(f.answers_failure()) << f.name;
}

// The calls written out: stage counts, traffic, Calculate, the stage lists and the packing calls.
#define NULL_SECTION_CALLS(F)                                                                          \
  {"QVKOLM_" #F "_SetStages", [] { return QVKOLM_##F##_SetStages(nullptr, 5, 1, 5) == kSetterFailure; }}, \
      {"QVKOLM_" #F "_SetHydraulic", [] { return !QVKOLM_##F##_SetHydraulic(nullptr, 1, 5 NULL_ARRAYS); }},  \
      {"QVKOLM_" #F "_Calculate", [] { return !QVKOLM_##F##_Calculate(nullptr, nullptr, nullptr); }},
// Each traffic field turns into a comma and a nullptr. The comma leads, which is why
// NULL_SECTION_CALLS writes 5 NULL_ARRAYS with none between them, and the number of arguments
// follows the traffic list.
#define NULL_ARRAY(Field, Argument, Check) , nullptr
#define NULL_ARRAYS KOLM_STAGE_TRAFFIC(NULL_ARRAY)
// The failure sense differs between these calls: SetPacking fails with false, whereas the other
// setters fail with the nonzero setter code. The getters with several results start their cells at
// 7 so that an unwritten one shows.
#define NULL_PACK_CALLS(F)                                                                                    \
  {"QVKOLM_" #F "_GetDPMethod", [] { return missing(QVKOLM_##F##_GetDPMethod(nullptr)); }},                     \
      {"QVKOLM_" #F "_SetDPMethod", [] { return QVKOLM_##F##_SetDPMethod(nullptr, PackDPMethodEnum{}) == kSetterFailure; }}, \
      {"QVKOLM_" #F "_GetSheetThickness", [] { return missing(QVKOLM_##F##_GetSheetThickness(nullptr)); }},     \
      {"QVKOLM_" #F "_SetSheetThickness", [] { return QVKOLM_##F##_SetSheetThickness(nullptr, 1e-4) == kSetterFailure; }}, \
      {"QVKOLM_" #F "_GetPacking", [] {                                                                      \
         int v[4] = {7, 7, 7, 7};                                                                            \
         QVKOLM_##F##_GetPacking(nullptr, &v[0], &v[1], &v[2], &v[3]);                                        \
         return missing(v[0]) && missing(v[1]) && missing(v[2]) && missing(v[3]);                            \
       }},                                                                                                   \
      {"QVKOLM_" #F "_SetPacking", [] { return !QVKOLM_##F##_SetPacking(nullptr, 15, 6, 2, 114, nullptr); }},  \
      {"QVKOLM_" #F "_GetStichlmairConst", [] {                                                              \
         double v[3] = {7, 7, 7};                                                                            \
         QVKOLM_##F##_GetStichlmairConst(nullptr, &v[0], &v[1], &v[2]);                                       \
         return missing(v[0]) && missing(v[1]) && missing(v[2]);                                             \
       }},                                                                                                   \
      {"QVKOLM_" #F "_SetStichlmairConst", [] { return QVKOLM_##F##_SetStichlmairConst(nullptr, 1, 2, 3) == kSetterFailure; }},

TEST(NullHandles, SectionCallsAnswerTheirFailure) {
  const std::vector<Forwarder> calls = {
      NULL_SECTION_CALLS(TSS) NULL_SECTION_CALLS(TRS) NULL_SECTION_CALLS(PSS) NULL_SECTION_CALLS(PRS)
      NULL_PACK_CALLS(PSS) NULL_PACK_CALLS(PRS)
      {"QVKOLM_TSS_GetIthTrayForSizing", [] { return QVKOLM_TSS_GetIthTrayForSizing(nullptr, 0) == nullptr; }},
      {"QVKOLM_TRS_GetIthTrayForRating", [] { return QVKOLM_TRS_GetIthTrayForRating(nullptr, 0) == nullptr; }},
      {"QVKOLM_PSS_GetIthPackForSizing", [] { return QVKOLM_PSS_GetIthPackForSizing(nullptr, 0) == nullptr; }},
      {"QVKOLM_PRS_GetIthPackForRating", [] { return QVKOLM_PRS_GetIthPackForRating(nullptr, 0) == nullptr; }},
      // A pointer getter given a null result pointer touches nothing.
      {"QVKOLM_PRS_GetPacking, null result", [] {
         // The handle is live here and three of the four result pointers are null. The row passes
         // only if the 7 in the first cell has been replaced by the marker. The section is freed
         // before the answer is returned.
         CQVPackRatingSection* h = QVKOLM_GetPackRatingSection();
         int a = 7;
         QVKOLM_PRS_GetPacking(h, &a, nullptr, nullptr, nullptr);
         QVKOLM_FreePackRatingSection(h);
         return missing(a);
       }},
      {"QVKOLM_TRS_GetWeirHeight, null result", [] {
         CQVTrayRatingSection* h = QVKOLM_GetTrayRatingSection();
         // A double cell this time, so the 1e35 overload judges it.
         double a = 7;
         QVKOLM_TRS_GetWeirHeight(h, &a, nullptr, nullptr, nullptr);
         QVKOLM_FreeTrayRatingSection(h);
         return missing(a);
       }},
  };
  for (const Forwarder& f : calls) EXPECT_TRUE(f.answers_failure()) << f.name;
}

// A live section refuses traffic with any array missing and copies nothing.
TEST(NullHandles, SetHydraulicRefusesAMissingArray) {
  CQVTrayRatingSection* h = QVKOLM_GetTrayRatingSection();
  // Stages 1 to 3 must exist before traffic is offered, and index 0 in the stage list below is
  // then column stage 1.
  ASSERT_EQ(QVKOLM_TRS_SetStages(h, 3, 1, 3), 0);
  std::vector<double> v(3, 1.0);
  // One vector of three values serves every array but the tenth, the surface tension, which is
  // null. Nine good arrays come before it, so copying them one by one before checking the rest
  // would leave traces.
  EXPECT_FALSE(QVKOLM_TRS_SetHydraulic(h, 1, 3, v.data(), v.data(), v.data(), v.data(), v.data(), v.data(), v.data(),
                                       v.data(), v.data(), nullptr, v.data(), v.data(), v.data(), v.data()));
  // Liquid mass flow is the first array passed. Had it been copied before the null was noticed,
  // this would read 1.0 instead of the marker.
  EXPECT_TRUE(missing(QVKOLM_TRS_GetLiqMassFlowRate(QVKOLM_TRS_GetIthTrayForRating(h, 0))));
  QVKOLM_FreeTrayRatingSection(h);
}

// Catalogue queries: a null record or answer pointer is "not found".
TEST(NullHandles, CatalogueQueriesAnswerNotFound) {
  // These locals are the valid arguments of the queries below, where d serves as input in some
  // calls and as the answer record in others.
  CodeNameDesc_Type d{};
  CodeName_Type n{};
  int count = 0, i = 0;
  TrayTypeEnum sieve = KOLM_TRAY_SIEVE;
  d.code = 15;
// KOLM_FIXED_LISTS supplies three names per list, and only the by-index query is used. It is asked
// for entry 0 with a null answer record.
#define NULL_FIXED_LIST(byIndex, countOf, table) \
  {"QVKOLM_" #byIndex, [] { return QVKOLM_##byIndex(0, nullptr) == kNotFound; }},
  const std::vector<Forwarder> fixed = {KOLM_FIXED_LISTS(NULL_FIXED_LIST)};
#undef NULL_FIXED_LIST
  for (const Forwarder& f : fixed) EXPECT_TRUE(f.answers_failure()) << f.name;
  // The calls run while this list is built and only their codes are stored, because they take the
  // addresses of locals, which a captureless lambda could not reach. Where a query appears more
  // than once, the word after the comma tells which pointer is null.
  const std::vector<std::pair<const char*, int>> answers = {
      {"getPackTypeByCode", QVKOLM_getPackTypeByCode(15, nullptr)},
      {"getTrayRatingFloodingMethodByIndex", QVKOLM_getTrayRatingFloodingMethodByIndex(sieve, 0, nullptr)},
      {"getTraySizingFloodingMethodByIndex", QVKOLM_getTraySizingFloodingMethodByIndex(sieve, 0, nullptr)},
      {"getTrayRatingFloodingMethodByCode, type", QVKOLM_getTrayRatingFloodingMethodByCode(1, nullptr, &d)},
      {"getTrayRatingFloodingMethodByCode, out", QVKOLM_getTrayRatingFloodingMethodByCode(1, &sieve, nullptr)},
      {"getNumberOfVendors, type", QVKOLM_getNumberOfVendors(nullptr, &count)},
      {"getNumberOfVendors, count", QVKOLM_getNumberOfVendors(&d, nullptr)},
      {"getVendorByIndex", QVKOLM_getVendorByIndex(nullptr, 0, &d)},
      {"getNumberOfMaterialsC", QVKOLM_getNumberOfMaterialsC(&d, nullptr, &count)},
      {"getMaterialByIndexC", QVKOLM_getMaterialByIndexC(&d, &d, 0, nullptr)},
      {"getNumberOfPackSizesC", QVKOLM_getNumberOfPackSizesC(&d, &d, nullptr, &count)},
      {"getPackSizeByIndexC", QVKOLM_getPackSizeByIndexC(nullptr, &d, &n, 0, &n)},
      {"getVendorByCode", QVKOLM_getVendorByCode(6, nullptr, &d)},
      {"getMaterialByCode", QVKOLM_getMaterialByCode(2, &d, nullptr, &n)},
      {"getPackSizeByCode", QVKOLM_getPackSizeByCode(114, &d, &d, &n, nullptr)},
      {"findMtrMethodByIndex, list", QVKOLM_findMtrMethodByIndex(nullptr, &i, &d)},
      {"findIntfMethodByIndex, index", QVKOLM_findIntfMethodByIndex("1", nullptr, &d)},
      {"findHoldupMethodByIndex, out", QVKOLM_findHoldupMethodByIndex("1", &i, nullptr)},
      {"IsRandomPacking, name", QVKOLM_IsRandomPacking(nullptr, &i)},
      {"IsRandomPacking, answer", QVKOLM_IsRandomPacking("Random", nullptr)},
  };
  for (const auto& [name, code] : answers) EXPECT_EQ(code, kNotFound) << name;
}

}  // namespace
