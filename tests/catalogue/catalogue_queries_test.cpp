// Catalogue queries by index, code and name, the checks, the key-table walks, the random-packing
// test and the correlation-method picker, through the C interface and the query class.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/catalogue_db.h"
#include "kolm/catalogue.h"

namespace {

// Codes of the index, name and check functions. The by-code queries and the correlation pickers
// return plain 1 when nothing is found, which is why those tests compare with 1 and not with
// kNotFound.
constexpr int kOk = 0;
constexpr int kNotFound = 500000002;
constexpr int kOutOfRange = 500000003;
constexpr int kMissing = KOLM_CODE_MISSING;

// The record starts zeroed and the copy stops one byte short of the field, so the name stays
// terminated even when it is cut.
template <class Record>
Record record(int code, const char* name) {
  Record r{};
  r.code = code;
  std::strncpy(r.name, name, sizeof r.name - 1);
  return r;
}
// The code is left missing, so a lookup has just the name to work with; desc_coded below does the
// reverse.
CodeNameDesc_Type desc_named(const char* name) { return record<CodeNameDesc_Type>(kMissing, name); }
CodeNameDesc_Type desc_coded(int code) { return record<CodeNameDesc_Type>(code, ""); }
CodeName_Type named(const char* name) { return record<CodeName_Type>(kMissing, name); }
CodeName_Type coded(int code) { return record<CodeName_Type>(code, ""); }

// A record filled with marks, to see what a query leaves untouched.
CodeNameDesc_Type marked() {
  // The marks differ from the empty state that is_empty() tests, so a record that was cleared can
  // be told from one that was not touched.
  CodeNameDesc_Type r{};
  r.code = -7;
  std::strcpy(r.name, "mark");
  std::strcpy(r.description, "mark");
  return r;
}

// The state a failed index query leaves behind: missing code and both texts empty.
bool is_empty(const CodeNameDesc_Type& r) { return r.code == kMissing && r.name[0] == '\0' && r.description[0] == '\0'; }

}  // namespace

TEST(CatalogueQueries, EveryFixedListByIndexWithinItsBounds) {
  // The function pointers let one loop run the same bounds checks on lists that differ only in
  // size and content. lastCode is the code in the last row, which need not follow from the row
  // number: 14 valve types end with code 11.
  struct Case {
    const char* list;
    int (*count)();
    int (*byIndex)(int, CodeNameDesc_Type*);
    int expectedCount;
    int lastCode;
  };
  const Case cases[] = {
      {"pack types", QVKOLM_getNumberOfPackTypes, QVKOLM_getPackTypeByIndex, 65, 910},
      {"tray types", QVKOLM_getNumberOfTrayTypes, QVKOLM_getTrayTypeByIndex, 5, 5},
      {"valve types", QVKOLM_getNumberOfValveTypes, QVKOLM_getValveTypeByIndex, 14, 11},
      {"valve thicknesses", QVKOLM_getNumberOfValveThicknesses, QVKOLM_getValveThicknessByIndex, 6, 1},
      {"valve materials", QVKOLM_getNumberOfValveMaterials, QVKOLM_getValveMaterialByIndex, 9, 8},
      {"valve lifts", QVKOLM_getNumberOfValveLifts, QVKOLM_getValveLiftByIndex, 4, 4},
      {"deck thicknesses", QVKOLM_getNumberOfDeckThicknesses, QVKOLM_getDeckThicknessByIndex, 4, 1},
      {"skirt heights", QVKOLM_getNumberOfSkirtHeights, QVKOLM_getSkirtHeightByIndex, 3, 3},
      {"cap diameters", QVKOLM_getNumberOfCapDiameters, QVKOLM_getCapDiameterByIndex, 3, 3},
      {"edge types", QVKOLM_getNumberOfEdgeTypes, QVKOLM_getEdgeTypeByIndex, 2, 2},
      {"Nutter fittings", QVKOLM_getNumberOfNutterFittings, QVKOLM_getNutterFittingByIndex, 2, 3},
      {"pressure-drop methods", QVKOLM_getNumberOfDPMethodForPacking, QVKOLM_getPackDPMethodByIndex, 9, 20},
      {"revisions", QVKOLM_getNumberOfPackingDBs, QVKOLM_getPackingDBByIndex, 6, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // Stops the test on a wrong count, because the index calls below are built from it.
    ASSERT_EQ(c.count(), c.expectedCount);
    // Marked before the failing call, so an empty record afterwards shows that the query cleared
    // it.
    CodeNameDesc_Type out = marked();
    EXPECT_EQ(c.byIndex(-1, &out), kOutOfRange);
    EXPECT_TRUE(is_empty(out));
    // Marked again because the call before has already emptied the record.
    out = marked();
    EXPECT_EQ(c.byIndex(c.expectedCount, &out), kOutOfRange);
    EXPECT_TRUE(is_empty(out));
    // For the five tray types, indices -1 and 5 are refused and index 4 gives the last row, code
    // 5.
    EXPECT_EQ(c.byIndex(c.expectedCount - 1, &out), kOk);
    EXPECT_EQ(out.code, c.lastCode);
    EXPECT_NE(out.name[0], '\0');
  }
  CodeNameDesc_Type out;
  // Index and code are separate numbers: valve type row 12 carries code 10.
  EXPECT_EQ(QVKOLM_getValveTypeByIndex(12, &out), kOk);
  EXPECT_EQ(out.code, 10);
  EXPECT_STREQ(out.name, "BDP");
  EXPECT_STREQ(out.description, "Valve type BDP, allowed for Tray Type=Nutter Float valve only.");
}

TEST(CatalogueQueries, FloodingMethodsPerTrayType) {
  struct Case {
    TrayTypeEnum type;
    int rating, sizing;
  };
  // Rating and sizing have separate lists, so a tray type can have methods in one and none in the
  // other, as Ballast does with 6 and 0. Values outside the enum, such as 0 and -1, count as
  // having no methods and raise no error.
  const Case counts[] = {{KOLM_TRAY_CAPS, 6, 3}, {KOLM_TRAY_SIEVE, 6, 3}, {KOLM_TRAY_BALLAST, 6, 0},
                         {KOLM_TRAY_FLEXI, 2, 2}, {KOLM_TRAY_FLOAT, 0, 0}, {static_cast<TrayTypeEnum>(0), 0, 0}, {static_cast<TrayTypeEnum>(-1), 0, 0},
                         {KOLM_TRAY_TYPE_MISSING, 0, 0}};
  for (const Case& c : counts) {
    EXPECT_EQ(QVKOLM_getNumberOfTrayRatingFloodingMethod(c.type), c.rating) << c.type;
    EXPECT_EQ(QVKOLM_getNumberOfTraySizingFloodingMethod(c.type), c.sizing) << c.type;
  }
  CodeNameDesc_Type out = marked();
  // A missing tray type has its own error code, even with index 0. A known type with an empty
  // list, such as Float, answers kOutOfRange to the indices tried below.
  EXPECT_EQ(QVKOLM_getTrayRatingFloodingMethodByIndex(KOLM_TRAY_TYPE_MISSING, 0, &out), 900000057);
  EXPECT_TRUE(is_empty(out));
  for (int i : {-1, 0, 1}) EXPECT_EQ(QVKOLM_getTrayRatingFloodingMethodByIndex(KOLM_TRAY_FLOAT, i, &out), kOutOfRange);
  // The last of the six Ballast methods; again the code, 11, is not the index.
  EXPECT_EQ(QVKOLM_getTrayRatingFloodingMethodByIndex(KOLM_TRAY_BALLAST, 5, &out), kOk);
  EXPECT_EQ(out.code, 11);
  EXPECT_STREQ(out.name, "SDO72");
  EXPECT_EQ(QVKOLM_getTraySizingFloodingMethodByIndex(KOLM_TRAY_CAPS, 2, &out), kOk);
  EXPECT_EQ(out.code, 5);
  EXPECT_STREQ(out.name, "User");
  EXPECT_EQ(QVKOLM_getTraySizingFloodingMethodByIndex(KOLM_TRAY_FLEXI, 1, &out), kOk);
  EXPECT_STREQ(out.name, "Bulletin 960-1");

  TrayTypeEnum flexi = KOLM_TRAY_FLEXI;
  // The tray type limits the search: code 6 is found among the Flexitray methods, while code 4 is
  // refused although it belongs to another type's list.
  EXPECT_EQ(QVKOLM_getTrayRatingFloodingMethodByCode(6, &flexi, &out), kOk);
  EXPECT_STREQ(out.name, "Bulletin 960");
  EXPECT_EQ(QVKOLM_getTrayRatingFloodingMethodByCode(4, &flexi, &out), 1);  // Glitsch is no Flexitray method
}

TEST(CatalogueQueries, ByCodeTakesTheFirstRowWithTheCode) {
  CodeNameDesc_Type out = marked();
  EXPECT_EQ(QVKOLM_getValveTypeByCode(10, &out), kOk);
  EXPECT_STREQ(out.name, "BDP");
  EXPECT_EQ(QVKOLM_getPackTypeByCode(804, &out), kOk);
  EXPECT_STREQ(out.name, "RASCHIGPAK");
  EXPECT_STREQ(out.description, "Raschig Pak");
  EXPECT_EQ(QVKOLM_getPackDPMethodByCode(19, &out), kOk);
  EXPECT_STREQ(out.name, "WALLIS-MORVO");
  // Not found: the record holds the last row read.
  EXPECT_EQ(QVKOLM_getTrayTypeByCode(6, &out), 1);
  // Unlike a failed index query, this one does not clear the record. Asking for code 6 leaves
  // FLOAT with code 5, so a caller has to test the return value before using the record.
  EXPECT_EQ(out.code, 5);
  EXPECT_STREQ(out.name, "FLOAT");
  EXPECT_EQ(QVKOLM_getPackDPMethodByCode(11, &out), 1);
}

TEST(CatalogueQueries, NameToCode) {
  struct Case {
    int (*fill)(CodeNameDesc_Type*);
    const char* name;
    int result;
    int code;
    const char* description;
  };
  // Names are compared whole and by case: "wallis" and "ECKERT " with its trailing blank are not
  // found. Several names may share a code, as MTL and GLITSCH do with 3. For the packing database
  // a failure gives code 0 instead of the missing code, and 0 is also the code of LATEST, so the
  // return value has to tell them apart.
  const Case cases[] = {
      {CQVKOLMDB::FillVendorCode, "MTL", kOk, 3, "The Mass Transfer, Ltd. company"},
      {CQVKOLMDB::FillVendorCode, "GLITSCH", kOk, 3, "Glitsch, a KOCH subsidiary"},
      {CQVKOLMDB::FillVendorCode, "", kNotFound, kMissing, ""},
      {CQVKOLMDB::FillVendorCode, "Sulzer", kNotFound, kMissing, ""},
      {CQVKOLMDB::FillPackTypeCode, "MONTZPAC", kOk, 908, "Montz structured packing"},
      {CQVKOLMDB::FillPackTypeCode, "", kNotFound, kMissing, ""},
      {CQVKOLMDB::FillTrayTypeCode, "SIEVE", kOk, 2, "Sieve tray"},
      {CQVKOLMDB::FillPackDPMethodCode, "WALLIS", kOk, 19, "The Wallis/Morvo model for flooding and pressure drop."},
      {CQVKOLMDB::FillPackDPMethodCode, "wallis", kNotFound, kMissing, ""},
      {CQVKOLMDB::FillPackDPMethodCode, "ECKERT ", kNotFound, kMissing, ""},
      {CQVKOLMDB::FillPackingDBCode, "REV4", kOk, 4, "The packing database revised in Zq REV4"},
      {CQVKOLMDB::FillPackingDBCode, "", kNotFound, 0, ""},
      {CQVKOLMDB::FillPackingDBCode, "REV9", kNotFound, 0, ""},
  };
  for (const Case& c : cases) {
    CodeNameDesc_Type r = desc_named(c.name);
    // Stale values go in so that a failed lookup must be seen to overwrite the code and clear the
    // description.
    r.code = -5;
    std::strcpy(r.description, "stale");
    EXPECT_EQ(c.fill(&r), c.result) << c.name;
    EXPECT_EQ(r.code, c.code) << c.name;
    EXPECT_STREQ(r.description, c.description) << c.name;
    EXPECT_STREQ(r.name, c.name) << "the name field is kept";
  }

  // Sizes and materials use the shorter record without a description, so they need their own table
  // type.
  struct SizeCase {
    int (*fill)(CodeName_Type*);
    const char* name;
    int result;
    int code;
  };
  // A long and a short size name can lead to the same code: "1-IN OR 25-MM" and "1-IN" both give
  // 1114.
  const SizeCase sizes[] = {
      {CQVKOLMDB::FillPackSizeCode, "1-IN OR 25-MM", kOk, 1114}, {CQVKOLMDB::FillPackSizeCode, "1-IN", kOk, 1114},
      {CQVKOLMDB::FillPackSizeCode, "NO-3R", kOk, 233},          {CQVKOLMDB::FillPackSizeCode, "", kNotFound, kMissing},
      {CQVKOLMDB::FillMaterialCode, "GLASS", kOk, 10},           {CQVKOLMDB::FillMaterialCode, "glass", kNotFound, kMissing},
  };
  for (const SizeCase& c : sizes) {
    CodeName_Type r = named(c.name);
    r.code = -5;
    EXPECT_EQ(c.fill(&r), c.result) << c.name;
    EXPECT_EQ(r.code, c.code) << c.name;
  }

  // The variant that writes to a plain int also stores the missing code on failure and does not
  // leave the old -5.
  int code = -5;
  EXPECT_EQ(CQVKOLMDB::getTrayTypeCodeByName("", &code), kNotFound);
  EXPECT_EQ(code, kMissing);
  EXPECT_EQ(CQVKOLMDB::getPackTypeCodeByName("NEXRING", &code), kOk);
  EXPECT_EQ(code, 38);
  EXPECT_TRUE(CQVKOLMDB::PackTypeNameExists("SUPERRINGPLUS"));
  EXPECT_FALSE(CQVKOLMDB::PackTypeNameExists("USER"));
}

TEST(CatalogueQueries, CodeToName) {
  // Code 3 belongs to both MTL and GLITSCH in the name lookup; going back from the code gives
  // GLITSCH, so a name does not always survive the round trip.
  CodeNameDesc_Type r = desc_coded(3);
  EXPECT_EQ(CQVKOLMDB::FillVendorName(&r), kOk);
  EXPECT_STREQ(r.name, "GLITSCH");
  r = desc_coded(0);
  EXPECT_EQ(CQVKOLMDB::FillPackingDBName(&r), kOk);
  EXPECT_STREQ(r.name, "LATEST");
  r = marked();
  // A code that is not in the list. The key, here the code, is kept and the two texts are cleared,
  // the mirror image of a failed name lookup.
  r.code = 12;
  EXPECT_EQ(CQVKOLMDB::FillPackDPMethodName(&r), kNotFound);
  EXPECT_EQ(r.code, 12);
  EXPECT_STREQ(r.name, "");
  EXPECT_STREQ(r.description, "");
  r = desc_coded(2);
  EXPECT_EQ(CQVKOLMDB::FillPackTypeName(&r), kOk);
  EXPECT_STREQ(r.description, "Cascade mini-ring");
}

TEST(CatalogueQueries, RecordUtilitiesStayWithinTheirFields) {
  CodeNameDesc_Type src{};
  src.code = 4;
  std::memset(src.name, 'N', sizeof src.name);  // no terminator: the copy stops at the field
  std::strcpy(src.description, "");
  CodeNameDesc_Type dst = marked();
  CQVKOLMDB::CopyCodeNameDesc(src, &dst);
  EXPECT_EQ(dst.code, 4);
  // The field has 20 bytes, so 19 letters are copied and the last byte ends the string.
  EXPECT_EQ(std::string(dst.name), std::string(19, 'N'));
  EXPECT_STREQ(dst.description, "");
  CQVKOLMDB::InitCodeNameDesc(&dst);
  EXPECT_TRUE(is_empty(dst));
  CodeName_Type n = named("PLASTIC");
  n.code = 1;
  CodeName_Type m{};
  CQVKOLMDB::CopyCodeName(n, &m);
  EXPECT_EQ(m.code, 1);
  EXPECT_STREQ(m.name, "PLASTIC");
  CQVKOLMDB::InitCodeName(&m);
  EXPECT_EQ(m.code, kMissing);
  EXPECT_STREQ(m.name, "");
}

// A failure record: the code, one message line (or none) and the routine name; the rest as
// constructed.
void expect_failure(const CQVKOLMResult& r, int code, const char* message, const char* source) {
  EXPECT_EQ(r.Code, code);
  // An empty expected message stands for a record with no message lines; the first text slot must
  // then be empty too, which the next comparison covers.
  EXPECT_EQ(r.NumberOfMessages, message[0] == '\0' ? 0 : 1);
  EXPECT_STREQ(r.MessageText[0], message);
  EXPECT_STREQ(r.Source, source);
  EXPECT_EQ(r.ZQErrorLevel, kMissing);
  EXPECT_EQ(r.MessageIndex, 0);
}

TEST(CatalogueQueries, ChecksCompleteAMissingCodeFromTheName) {
  // With a code present the check succeeds without looking at the list or at the empty name.
  CodeNameDesc_Type v = desc_coded(77);
  EXPECT_EQ(CQVKOLMDB::CheckVendorCode(&v).Code, kOk);
  EXPECT_EQ(v.code, 77) << "a given code is not compared with the list";

  // With the code missing the name is looked up, and the caller's record receives both the code
  // and the description. The result record stays without message or source.
  v = desc_named("MTL");
  const CQVKOLMResult ok = CQVKOLMDB::CheckVendorCode(&v);
  EXPECT_EQ(ok.Code, kOk);
  EXPECT_EQ(ok.NumberOfMessages, 0);
  EXPECT_STREQ(ok.Source, "");
  EXPECT_EQ(v.code, 3);
  EXPECT_STREQ(v.description, "The Mass Transfer, Ltd. company");

  // For an unknown name the message line is the name itself; when code and name are both missing,
  // as below, it is a sentence that says so.
  v = desc_named("ACME");
  expect_failure(CQVKOLMDB::CheckVendorCode(&v), kNotFound, "ACME", "CQVKOLMDB::CheckVendorCode");

  CodeNameDesc_Type t = desc_named("");
  CodeNameDesc_Type w = desc_named("");
  CodeName_Type mat = named("");
  expect_failure(CQVKOLMDB::CheckPackTypeCode(&t), kNotFound, "Pack type code and name are missing.",
                 "CQVKOLMDB::CheckPackTypeCode");
  expect_failure(CQVKOLMDB::CheckVendorCode(&w), kNotFound, "Vendor code and name are missing.",
                 "CQVKOLMDB::CheckVendorCode");
  expect_failure(CQVKOLMDB::CheckMaterialCode(&mat), kNotFound, "Material code and name are missing.",
                 "CQVKOLMDB::CheckMaterialCode");

  // Pack size is the exception among the checks: with neither code nor name it succeeds and stores
  // 0, where pack type, vendor and material fail.
  CodeName_Type size = named("");
  EXPECT_EQ(CQVKOLMDB::CheckPackSizeCode(&size).Code, kOk);
  EXPECT_EQ(size.code, 0) << "no size is size 0";
  // A full-length name without terminator is the message line, cut to the name field.
  std::memset(size.name, 'Z', sizeof size.name);
  // Puts the code back to missing, since the check above stored 0, so that the name is what gets
  // looked up.
  size.code = kMissing;
  expect_failure(CQVKOLMDB::CheckPackSizeCode(&size), kNotFound, std::string(20, 'Z').c_str(),
                 "CQVKOLMDB::CheckPackSizeCode");
}

TEST(CatalogueQueries, KeyTableWalksCoverTheFirstRunOfMatchingRows) {
  // Passed by address because the check inside the query may fill in the code. The later calls in
  // this test use the completed record.
  CodeNameDesc_Type intx = desc_named("INTX");
  int count = -1;
  EXPECT_EQ(QVKOLM_getNumberOfVendors(&intx, &count), kOk);
  EXPECT_EQ(count, 4);  // 3, 4, 3, 6
  EXPECT_EQ(intx.code, 10) << "the check completed the code";
  CodeNameDesc_Type out;
  // Rows are counted, not distinct vendors: in 3, 4, 3, 6 index 2 is the second row with code 3.
  EXPECT_EQ(QVKOLM_getVendorByIndex(&intx, 2, &out), kOk);
  EXPECT_EQ(out.code, 3);
  EXPECT_STREQ(out.name, "GLITSCH");
  // The two ends differ here: past the end gives kOutOfRange, while a negative index gives
  // kNotFound. In the fixed lists both give kOutOfRange.
  EXPECT_EQ(QVKOLM_getVendorByIndex(&intx, 4, &out), kOutOfRange);
  EXPECT_EQ(QVKOLM_getVendorByIndex(&intx, -1, &out), kNotFound);
  EXPECT_TRUE(is_empty(out));

  CodeNameDesc_Type vendor3 = desc_coded(3);
  EXPECT_EQ(QVKOLM_getNumberOfMaterialsC(&intx, &vendor3, &count), kOk);
  // Vendor 3 occurs again after vendor 4, but the walk stops when the vendor changes, so rows
  // beyond that point are not counted.
  EXPECT_EQ(count, 1) << "the walk ends at the first NORTON row";

  CodeNameDesc_Type pall = desc_coded(15);
  EXPECT_EQ(QVKOLM_getNumberOfMaterialsC(&pall, &vendor3, &count), kOk);
  EXPECT_EQ(count, 4);  // 2, 1, 2, 1
  CodeName_Type mat;
  // The second row of 2, 1, 2, 1, hence material 1.
  EXPECT_EQ(QVKOLM_getMaterialByIndexC(&pall, &vendor3, 1, &mat), kOk);
  EXPECT_EQ(mat.code, 1);
  EXPECT_STREQ(mat.name, "PLASTIC");
  CodeName_Type metal = coded(2);
  EXPECT_EQ(QVKOLM_getNumberOfPackSizesC(&pall, &vendor3, &metal, &count), kOk);
  // Metal comes up twice among the Pall materials; the four sizes are those listed at its first
  // appearance.
  EXPECT_EQ(count, 4) << "the first run only";
  CodeName_Type size;
  EXPECT_EQ(QVKOLM_getPackSizeByIndexC(&pall, &vendor3, &metal, 0, &size), kOk);
  EXPECT_EQ(size.code, 1111);
  EXPECT_STREQ(size.name, "0.625-IN OR 16-MM");

  // Sizes are not de-duplicated: CMR ceramic lists NO-2 like any other size.
  CodeNameDesc_Type cmr = desc_coded(2);
  // Given by name alone, so the query has to find the material code before it can match rows.
  CodeName_Type ceramic = named("CERAMIC");
  EXPECT_EQ(QVKOLM_getNumberOfPackSizesC(&cmr, &vendor3, &ceramic, &count), kOk);
  EXPECT_EQ(count, 8);

  // Torus saddles carry the short size names.
  CodeNameDesc_Type torus = desc_named("STORUSSDDL");
  CodeNameDesc_Type raschig = desc_named("RASCHIG");
  CodeName_Type plastic = named("PLASTIC");
  // All three keys are given by name, so three checks have to succeed before the walk starts;
  // index 2 is the third size of the run.
  EXPECT_EQ(QVKOLM_getPackSizeByIndexC(&torus, &raschig, &plastic, 2, &size), kOk);
  EXPECT_EQ(size.code, 1120);
  EXPECT_STREQ(size.name, "3-IN");

  // A failed check is returned and leaves the count 0.
  CodeNameDesc_Type unknown = desc_named("NOPACK");
  // Preset to -1, so the 0 below shows that the count is written even when the check fails.
  count = -1;
  EXPECT_EQ(QVKOLM_getNumberOfMaterialsC(&unknown, &vendor3, &count), kNotFound);
  EXPECT_EQ(count, 0);
}

TEST(CatalogueQueries, WalkFailuresCarryTheirMessages) {
  CodeNameDesc_Type pall = desc_coded(15);
  CodeNameDesc_Type vendor3 = desc_coded(3);
  CodeName_Type mat = named("x");
  // A negative index returns a record with message and source, while an index past the end, tested
  // next, carries just the code.
  expect_failure(CQVKOLMDB::getMaterialByIndex(&pall, &vendor3, -1, &mat), kNotFound,
                 "Entry not found for given pack type, vendor and index.", "CQVKOLMDB::getMaterialByIndex");
  EXPECT_EQ(mat.code, kMissing);
  expect_failure(CQVKOLMDB::getMaterialByIndex(&pall, &vendor3, 4, &mat), kOutOfRange, "", "");

  CodeName_Type metal = coded(2);
  expect_failure(CQVKOLMDB::getPackSizeByIndex(&pall, &vendor3, &metal, -1, &mat), kNotFound,
                 "Entry not found for given pack type, vendor, material and index.", "CQVKOLMDB::getPackSizeByIndex");
  expect_failure(CQVKOLMDB::getPackSizeByIndex(&pall, &vendor3, &metal, 4, &mat), kOutOfRange, "", "");

  // A failed check comes back unchanged.
  CodeNameDesc_Type noVendor = desc_named("");
  int count = -1;
  // The source is CheckVendorCode and not the function called: the record of the failed check is
  // handed on as it is.
  expect_failure(CQVKOLMDB::getNumberOfPackSizes(&pall, &noVendor, &metal, &count), kNotFound,
                 "Vendor code and name are missing.", "CQVKOLMDB::CheckVendorCode");
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CQVKOLMDB::getNumberOfMaterials(&pall, &vendor3, &count).Code, kOk);
  EXPECT_EQ(count, 4);
}

TEST(CatalogueQueries, KeyTableByCode) {
  CodeNameDesc_Type intx = desc_coded(10);
  CodeNameDesc_Type out = marked();
  // The vendor is looked for among the rows of this pack type, so code 3 is found here even though
  // it appears there twice.
  EXPECT_EQ(QVKOLM_getVendorByCode(6, &intx, &out), kOk);
  EXPECT_STREQ(out.name, "GENERIC");
  EXPECT_EQ(QVKOLM_getVendorByCode(3, &intx, &out), kOk);
  EXPECT_STREQ(out.name, "GLITSCH");

  CodeNameDesc_Type unknown = desc_named("NOPACK");
  out = marked();
  // The pack name fails its check before any row is read. The return value is 1, not the check's
  // kNotFound, and the output keeps its marks.
  EXPECT_EQ(QVKOLM_getVendorByCode(3, &unknown, &out), 1);
  EXPECT_EQ(out.code, -7) << "left untouched";

  CodeNameDesc_Type mellapak = desc_coded(504);
  CodeNameDesc_Type sulzer = desc_coded(8);
  CodeName_Type mat;
  EXPECT_EQ(QVKOLM_getMaterialByCode(1, &mellapak, &sulzer, &mat), kOk);
  EXPECT_STREQ(mat.name, "PLASTIC");
  // Here the keys are valid and the walk does read rows, so the output is left with the last one,
  // PLASTIC, although material 2 was asked for.
  EXPECT_EQ(QVKOLM_getMaterialByCode(2, &mellapak, &sulzer, &mat), 1);
  EXPECT_EQ(mat.code, 1) << "the last row read";
  CodeName_Type standard = coded(7);
  CodeName_Type size;
  EXPECT_EQ(QVKOLM_getPackSizeByCode(653, &mellapak, &sulzer, &standard, &size), kOk);
  EXPECT_STREQ(size.name, "64Y");
}

TEST(CatalogueQueries, RandomOrStructuredByName) {
  struct Case {
    const char* name;
    int result;
    int random;
  };
  // For an unknown name the flag is still set, to 1, so it cannot be told from a random packing
  // without the return value. Case matters here too: "mellapak" is unknown.
  const Case cases[] = {
      {"RASCHIGPAK", kOk, 1}, {"MLP-250Y", kOk, 0},  {"ISP-3T", kOk, 0},     {"MELLAPAK", kOk, 0},
      {"PALL", kOk, 1},       {"NEXRING", kOk, 1},   {"NOPACK", kNotFound, 1}, {"mellapak", kNotFound, 1},
  };
  for (const Case& c : cases) {
    // The preset -1 is neither answer, so a flag that was not written would fail the comparison.
    int random = -1;
    EXPECT_EQ(QVKOLM_IsRandomPacking(c.name, &random), c.result) << c.name;
    EXPECT_EQ(random, c.random) << c.name;
  }
}

TEST(CatalogueQueries, PickingAMethodOutOfACorrelationList) {
  int i = 1;
  CodeNameDesc_Type out = marked();
  // The list is split at commas and counted from 0: piece 0 is ONDA-68 and piece 1 is BILLET-93.
  // The piece is copied into the name, and the description is then looked up by that name.
  EXPECT_EQ(QVKOLM_findMtrMethodByIndex("ONDA-68,BILLET-93", &i, &out), 0);
  EXPECT_STREQ(out.name, "BILLET-93");
  EXPECT_STREQ(out.description, "The Billet and Schultes 1993 correlation for mass transfer.");
  EXPECT_EQ(out.code, -7) << "the code is never set";

  // No piece 2: the name stays, and the method it names gives its description again.
  i = 2;
  // Spoils the description first, so that its return shows the lookup running on the old name even
  // though the call reports 1.
  std::strcpy(out.description, "changed");
  EXPECT_EQ(QVKOLM_findMtrMethodByIndex("ONDA-68,BILLET-93", &i, &out), 1);
  EXPECT_STREQ(out.name, "BILLET-93");
  EXPECT_STREQ(out.description, "The Billet and Schultes 1993 correlation for mass transfer.");

  // With an empty name there is no method to look up, so the description keeps its mark.
  CodeNameDesc_Type blank = marked();
  blank.name[0] = '\0';
  i = 5;
  EXPECT_EQ(QVKOLM_findHoldupMethodByIndex("USER", &i, &blank), 1);
  EXPECT_STREQ(blank.description, "mark");

  // Runs of commas separate once; leading and trailing commas give no pieces; the kinds differ.
  struct Case {
    int (*find)(const char*, int*, CodeNameDesc_Type*);
    const char* list;
    int index;
    int result;
    const char* name;
  };
  // ",,MOD-TSAI,,USER," has two pieces, MOD-TSAI at 0 and USER at 1, so index 2 returns 1 and the
  // name keeps its mark. A negative index does the same. The overlong name still counts as found
  // and is cut to 19 characters.
  const Case cases[] = {
      {QVKOLM_findIntfMethodByIndex, ",,MOD-TSAI,,USER,", 1, 0, "USER"},
      {QVKOLM_findIntfMethodByIndex, ",,MOD-TSAI,,USER,", 0, 0, "MOD-TSAI"},
      {QVKOLM_findIntfMethodByIndex, ",,MOD-TSAI,,USER,", 2, 1, "mark"},
      {QVKOLM_findHoldupMethodByIndex, "", 0, 1, "mark"},
      {QVKOLM_findHoldupMethodByIndex, "USER", -1, 1, "mark"},
      {QVKOLM_findHoldupMethodByIndex, "A-NAME-LONGER-THAN-THE-FIELD", 0, 0, "A-NAME-LONGER-THAN-"},
  };
  for (const Case& c : cases) {
    CodeNameDesc_Type r = marked();
    int index = c.index;
    EXPECT_EQ(c.find(c.list, &index, &r), c.result) << c.list << " " << c.index;
    EXPECT_STREQ(r.name, c.name) << c.list << " " << c.index;
  }
  CodeNameDesc_Type r = marked();
  i = 0;
  QVKOLM_findIntfMethodByIndex("MOD-TSAI", &i, &r);
  EXPECT_STREQ(r.description, "Use modified Tsai equation for interfacial area");
  r = marked();
  // The name is taken from the list whatever the kind of method, but the description comes from
  // the mass-transfer methods, which do not include MOD-TSAI.
  QVKOLM_findMtrMethodByIndex("MOD-TSAI", &i, &r);
  EXPECT_STREQ(r.description, "mark") << "no mass-transfer method of that name";
}
