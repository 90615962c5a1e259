// Queries over the code lists and the packing key table.
#include "catalogue/catalogue_db.h"

#include <cstring>
#include <span>

#include "catalogue/code_lists.h"
#include "catalogue/packing_key_table.h"

namespace kolm::catalogue {
namespace {

// Answers look-ups on static tables by filling the caller's fixed-size records and returning
// numeric result codes. Fixed-list queries go straight to a row by index, name or code. Key-table
// queries first complete missing codes from names, writing them into the caller's records, and
// then walk the table once, either to count entries or to pick one. That shared core reports
// through QueryOutcome; the class members at the end reduce an outcome to its code or turn it into
// a result record. No state is kept between calls, so a count and a by-index query each repeat the
// whole walk.
static_assert(sizeof(CodeName_Type) == 24);
static_assert(sizeof(CodeNameDesc_Type) == 124);
static_assert(sizeof(PackingParam_Type) == 27 * sizeof(double));
// The build stops when texts_fit rejects one of these lists. The reason is that set_field_text
// cuts silently: a row name longer than its field would come back shortened and then no longer
// match its own row in the exact name look-ups.
static_assert(texts_fit<CodeNameDescRow>(kTrayTypes) && texts_fit<CodeNameDescRow>(kTrayFloodingMethods) &&
              texts_fit<CodeNameDescRow>(kPackDPMethods) && texts_fit<CodeNameDescRow>(kValveTypes) &&
              texts_fit<CodeNameDescRow>(kValveThicknesses) && texts_fit<CodeNameDescRow>(kValveMaterials) &&
              texts_fit<CodeNameDescRow>(kValveLifts) && texts_fit<CodeNameDescRow>(kDeckThicknesses) &&
              texts_fit<CodeNameDescRow>(kSkirtHeights) && texts_fit<CodeNameDescRow>(kCapDiameters) &&
              texts_fit<CodeNameDescRow>(kEdgeTypes) && texts_fit<CodeNameDescRow>(kNutterFittings) &&
              texts_fit<CodeNameDescRow>(kPackingDBs) && texts_fit<CodeNameDescRow>(kVendors) &&
              texts_fit<CodeNameRow>(kMaterials) && texts_fit<CodeNameDescRow>(kPackTypes) &&
              texts_fit<CodeNameRow>(kSizes) && texts_fit<CodeNameDescRow>(kMassTransferMethods) &&
              texts_fit<CodeNameDescRow>(kInterfacialAreaMethods) && texts_fit<CodeNameDescRow>(kHoldupMethods));

// Name look-ups are exact, so this alias is swapped for the full name before the search. Only
// FillPackDPMethodCode does that; the by-name queries of other lists do not know it.
constexpr std::string_view kWallisAlias = "WALLIS";
constexpr std::string_view kWallisMorvo = "WALLIS-MORVO";

// The overloads for the two row kinds let walk_entry and the fill functions use one name. Every
// field of the record is overwritten, so nothing of its former content survives.
void set_row(CodeNameDesc_Type* out, const CodeNameDescRow& row) {
  out->code = row.code;
  set_field_text(out->name, row.name);
  set_field_text(out->description, row.description);
}

void set_row(CodeName_Type* out, const CodeNameRow& row) {
  out->code = row.code;
  set_field_text(out->name, row.name);
}

// An emptied record has the missing code rather than 0, because 0 is a real value for sizes ("no
// size"). check_code treats such a record as given neither by code nor by name.
void empty(CodeNameDesc_Type* r) {
  r->code = kCodeMissing;
  set_field_text(r->name, "");
  set_field_text(r->description, "");
}

void empty(CodeName_Type* r) {
  r->code = kCodeMissing;
  set_field_text(r->name, "");
}

template <class Row>
int count_of(std::span<const Row> rows) {
  // Signed on purpose: callers compare the count with a signed index that may be negative.
  return static_cast<int>(rows.size());
}

// Row i of a list into the emptied record: 0, or 500000003 outside the list.
int row_by_index(std::span<const CodeNameDescRow> rows, int i, CodeNameDesc_Type* out) {
  empty(out);
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With 3
  // rows, 0 to 2 pass, while -1 and 3 both give 500000003.
  if (i < 0 || i >= count_of(rows)) return kResultIndexOutOfRange;
  set_row(out, rows[static_cast<std::size_t>(i)]);
  return kResultOk;
}

// Linear search in which the first of several equal names wins. The pointer refers to the list
// itself, not to a copy, and is null when no row matches, so callers must test it.
template <class Row>
const Row* row_named(std::span<const Row> rows, std::string_view name) {
  for (const Row& r : rows) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

// As row_named, but by code. Where several rows share a code the first one supplies the name, so
// the order of rows in a list matters.
template <class Row>
const Row* row_with_code(std::span<const Row> rows, std::int32_t code) {
  for (const Row& r : rows) {
    if (r.code == code) return &r;
  }
  return nullptr;
}

// Name to code: the record gets `before` as its code (and an empty description) and, when a row
// has its name, that row's code (and description). The name field is left as it is.
int fill_code(std::span<const CodeNameDescRow> rows, CodeNameDesc_Type* r, std::int32_t before,
              std::string_view name) {
  // Code and description are reset before the search, so a failed look-up leaves no stale values.
  // The name may be a view into r->name; that field must not be written here, or the search text
  // would change underneath.
  r->code = before;
  set_field_text(r->description, "");
  const CodeNameDescRow* row = row_named(rows, name);
  if (row == nullptr) return kResultNotFound;
  r->code = row->code;
  set_field_text(r->description, row->description);
  return kResultOk;
}

// Records without a description: the name is read from the record itself, and an unknown name
// leaves the missing code.
int fill_code(std::span<const CodeNameRow> rows, CodeName_Type* r) {
  r->code = kCodeMissing;
  const CodeNameRow* row = row_named(rows, field_text(r->name));
  if (row == nullptr) return kResultNotFound;
  r->code = row->code;
  return kResultOk;
}

// Code to name: name and description from the first row with the record's code.
int fill_name(std::span<const CodeNameDescRow> rows, CodeNameDesc_Type* r) {
  // Both texts are cleared first, so an unknown code leaves the record with its code and empty
  // texts. The code itself is what the search reads and must stay untouched until then.
  set_field_text(r->name, "");
  set_field_text(r->description, "");
  const CodeNameDescRow* row = row_with_code(rows, r->code);
  if (row == nullptr) return kResultNotFound;
  set_row(r, *row);
  return kResultOk;
}

// The name becomes a string_view, so it must be a terminated string and not null. On failure the
// caller's code holds the missing value, not its former content.
int code_by_name(std::span<const CodeNameDescRow> rows, const char* name, int* code) {
  *code = kCodeMissing;
  const CodeNameDescRow* row = row_named(rows, name);
  if (row == nullptr) return kResultNotFound;
  *code = row->code;
  return kResultOk;
}

// The rows of kTrayFloodingMethods offered for a tray type; empty for types without methods.
std::span<const int> flooding_rows(TrayTypeEnum type, bool rating) {
  switch (type) {
    case KOLM_TRAY_CAPS:
    case KOLM_TRAY_SIEVE:
      // In rating, caps and sieve trays share their rows with ballast trays. In sizing they have a
      // list of their own and ballast gets none, while flexi trays get the same rows in both
      // modes.
      if (rating) return kRatingFloodRowsCapsSieveBallast;
      return kSizingFloodRowsCapsSieve;
    case KOLM_TRAY_BALLAST:
      if (rating) return kRatingFloodRowsCapsSieveBallast;
      return {};
    case KOLM_TRAY_FLEXI:
      return kFloodRowsFlexi;
    default:
      return {};
  }
}

int flooding_method_by_index(TrayTypeEnum type, bool rating, int i, CodeNameDesc_Type* out) {
  empty(out);
  // Tested apart from the index so that a type not given yields 900000057. A given type without
  // methods, such as ballast in sizing, has zero rows and so yields 500000003 for every index.
  if (type == KOLM_TRAY_TYPE_MISSING) return kResultTrayTypeMissing;
  const std::span<const int> rows = flooding_rows(type, rating);
  if (i < 0 || i >= count_of(rows)) return kResultIndexOutOfRange;
  // Two steps: i picks a position in the offered rows, and the number found there is the row in
  // kTrayFloodingMethods. Reordering that table therefore requires the row lists to be changed
  // too.
  set_row(out, kTrayFloodingMethods[rows[static_cast<std::size_t>(i)]]);
  return kResultOk;
}

// A check: a given code passes unchecked; a missing code is taken from the name.
template <class Record, class Fill>
QueryOutcome check_code(Record* r, Fill fill, std::string_view noName, std::string_view source) {
  // A given code is not compared with any list. An unknown one passes here and shows up later as a
  // walk without matching rows, that is, a count of 0.
  if (r->code != kCodeMissing) return {};
  if (field_text(r->name).empty()) return {kResultNotFound, noName, source};
  // fill stores the code it finds in the caller's record, so a later check of the same record
  // passes at the first line.
  const int code = fill(r);
  if (code == kResultOk) return {};
  // The message is a view of the record's own name field. The record must live on unchanged until
  // the message has been copied, as to_result does.
  return {code, field_text(r->name), source};
}

// A walk over the first contiguous run of key rows that match. An entry starts at each matching
// row whose entry code differs from that of the entry counted before (0 before the first); with
// every_row, each matching row is an entry. Returns the number of entries and entry `wanted`.
struct Walk {
  // The total number of entries, also when the wanted one was found early, since the walk does not
  // stop there. entry points into the key table and stays null when wanted is negative or not
  // below count.
  int count = 0;
  const PackingKeyRow* entry = nullptr;
};

// Only neighbouring entry codes are compared, so a code that returns later in the run counts
// again. Matching rows with codes 3, 3, 5, 3 give three entries, and wanted 1 yields the row with
// 5. Rows of one key should therefore stand together in the table.
template <class Match, class EntryCode>
Walk walk_key_table(Match match, EntryCode entryCode, bool every_row, int wanted) {
  Walk w;
  bool matched = false;
  // Starting at 0 means that matching rows with code 0 at the head of the run are no entry: 0, 0,
  // 7 gives one. After another code a 0 does count: 7, 0 gives two.
  std::int32_t last = 0;
  for (const PackingKeyRow& r : packing_key_table()) {
    if (!match(r)) {
      // The first row that fails after a match ends the walk. Rows further down that would match
      // again are neither counted nor returned.
      if (matched) break;
      continue;
    }
    matched = true;
    const std::int32_t code = entryCode(r);
    if (!every_row && code == last) continue;
    // Compared before the increment, which makes wanted 0-based. A wanted of -1 never equals the
    // count, so the counting queries pass it to get the total alone.
    if (w.count == wanted) w.entry = &r;
    ++w.count;
    last = code;
  }
  return w;
}

// Compares codes only, never names, so the pack type must have been through its check first. The
// same holds for the two walks below.
Walk walk_vendors(const CodeNameDesc_Type* packType, int wanted) {
  return walk_key_table([&](const PackingKeyRow& r) { return r.packType.code == packType->code; },
                        [](const PackingKeyRow& r) { return r.vendor.code; }, false, wanted);
}

Walk walk_materials(const CodeNameDesc_Type* packType, const CodeNameDesc_Type* vendor, int wanted) {
  return walk_key_table(
      [&](const PackingKeyRow& r) { return r.packType.code == packType->code && r.vendor.code == vendor->code; },
      [](const PackingKeyRow& r) { return r.material.code; }, false, wanted);
}

Walk walk_sizes(const CodeNameDesc_Type* packType, const CodeNameDesc_Type* vendor, const CodeName_Type* material,
                int wanted) {
  // The size test is part of the match, so a row with size 0 ends a run that has begun. Each
  // remaining row is an entry even if its size repeats: sizes 0, 4, 4, 0, 6 give two entries, both
  // with 4.
  return walk_key_table(
      [&](const PackingKeyRow& r) {
        return r.packType.code == packType->code && r.vendor.code == vendor->code &&
               r.material.code == material->code && r.size.code != 0;
      },
      [](const PackingKeyRow& r) { return r.size.code; }, true, wanted);
}

// The checks of a walk in order; the first failure.
QueryOutcome check_pack_type_vendor(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor) {
  QueryOutcome o = check_pack_type_code(packType);
  // The vendor is looked at only after the pack type passed. On a pack type failure the vendor
  // record is left as it was, and the caller sees the pack type's message.
  if (o.code == kResultOk) o = check_vendor_code(vendor);
  return o;
}

QueryOutcome check_pack_type_vendor_material(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                             CodeName_Type* material) {
  QueryOutcome o = check_pack_type_vendor(packType, vendor);
  if (o.code == kResultOk) o = check_material_code(material);
  return o;
}

// Entry i of a walk that has checked its records: the entry's record from the key row, or the
// failure for an index outside the entries.
template <class Record>
QueryOutcome walk_entry(const Walk& w, int i, Record* out, const CodeNameRow PackingKeyRow::*field,
                        std::string_view negativeMessage, std::string_view source) {
  if (w.entry != nullptr) {
    set_row(out, w.entry->*field);
    return {};
  }
  // A negative index carries a message and source; an index past the last entry returns the bare
  // code 500000003.
  if (i < 0) return {kResultNotFound, negativeMessage, source};
  return {kResultIndexOutOfRange};
}

// Names of structured packings, among them names of packing variants that are no pack types.
constexpr std::string_view kStructuredNames[] = {
    "GOODLOE",    "GRID",       "MELLAPAK",  "CY",         "CYPLUS",     "AYPLUSDC",   "KERAPAK",  "MLP-125X",
    "MLP-125Y",   "MLP-170Y",   "MLP-250X",  "MLP-250Y",   "MLP-350X",   "MLP-350Y",   "MLP-500X", "MLP-500Y",
    "ISP",        "ISP-1T",     "ISP-2T",    "ISP-3T",     "ISP-4T",     "ISP-5T",     "FLEXIPAC", "FLEXERAMIC",
    "FLEXIGRID",  "BX",         "SUPER-PAK", "RALU-PAK",   "CROSSFLGRD", "BXPLUS",     "MELLAPAKPL", "SHEET-PACK",
    "WIRE-PACK",  "GRID-PACK",  "MELLACARBN", "MELLAGRID", "FLEXIPACHC", "GEMPAK",     "DURAPACK", "MONTZPAC",
};
// An added or removed name must change this number too. It also catches a lost comma, since two
// adjacent string literals would silently join into one entry.
static_assert(std::size(kStructuredNames) == 40);

}  // namespace

// Completing a code from the name also fills in the description; a record that came with a code
// keeps its name and description as given.
QueryOutcome check_pack_type_code(CodeNameDesc_Type* packType) {
  return check_code(packType, CQVKOLMDB::FillPackTypeCode, "Pack type code and name are missing.",
                    "CQVKOLMDB::CheckPackTypeCode");
}

QueryOutcome check_vendor_code(CodeNameDesc_Type* vendor) {
  return check_code(vendor, CQVKOLMDB::FillVendorCode, "Vendor code and name are missing.",
                    "CQVKOLMDB::CheckVendorCode");
}

QueryOutcome check_material_code(CodeName_Type* material) {
  return check_code(material, CQVKOLMDB::FillMaterialCode, "Material code and name are missing.",
                    "CQVKOLMDB::CheckMaterialCode");
}

QueryOutcome check_pack_size_code(CodeName_Type* size) {
  // A size given neither by code nor by name stands for "no size": code 0.
  if (size->code == kCodeMissing && field_text(size->name).empty()) {
    // Written into the caller's record, so the size afterwards counts as given and a repeated
    // check accepts it.
    size->code = 0;
    return {};
  }
  // The text for a missing name is left empty because a size without code and name has already
  // returned above.
  return check_code(size, CQVKOLMDB::FillPackSizeCode, "", "CQVKOLMDB::CheckPackSizeCode");
}

// The count is zeroed before the checks, so it reads 0 on failure. A valid pair without rows in
// the table also gives 0, but with a success code.
QueryOutcome number_of_materials(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int* count) {
  *count = 0;
  const QueryOutcome o = check_pack_type_vendor(packType, vendor);
  if (o.code != kResultOk) return o;
  *count = walk_materials(packType, vendor, -1).count;
  return {};
}

QueryOutcome material_by_index(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int i, CodeName_Type* out) {
  empty(out);
  const QueryOutcome o = check_pack_type_vendor(packType, vendor);
  if (o.code != kResultOk) return o;
  // The same i drives the walk and the choice of failure: the walk yields a null entry for a bad
  // index, and walk_entry then tells negative from too large.
  return walk_entry(walk_materials(packType, vendor, i), i, out, &PackingKeyRow::material,
                    "Entry not found for given pack type, vendor and index.", "CQVKOLMDB::getMaterialByIndex");
}

QueryOutcome number_of_pack_sizes(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                  int* count) {
  *count = 0;
  const QueryOutcome o = check_pack_type_vendor_material(packType, vendor, material);
  if (o.code != kResultOk) return o;
  *count = walk_sizes(packType, vendor, material, -1).count;
  return {};
}

QueryOutcome pack_size_by_index(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                int i, CodeName_Type* out) {
  // Emptied before the checks read their records, so out must not be the same record as material,
  // or the material's code and name would be lost.
  empty(out);
  const QueryOutcome o = check_pack_type_vendor_material(packType, vendor, material);
  if (o.code != kResultOk) return o;
  return walk_entry(walk_sizes(packType, vendor, material, i), i, out, &PackingKeyRow::size,
                    "Entry not found for given pack type, vendor, material and index.",
                    "CQVKOLMDB::getPackSizeByIndex");
}

int pick_correlation_method(std::span<const CodeNameDescRow> methods, const char* list, int i,
                            CodeNameDesc_Type* out) {
  // Writes only the name; the code in out is never set by this function.
  const int found = CQVKOLMDB::getListItemByIndex(list, i, out);
  // The name as it now stands selects the description, also when the list had no piece i.
  const CodeNameDescRow* row = row_named(methods, field_text(out->name));
  // With no method of that name the former description stays. The return value tells only whether
  // the list had piece i, not whether a method matched.
  if (row != nullptr) set_field_text(out->description, row->description);
  return found;
}

}  // namespace kolm::catalogue

namespace kc = kolm::catalogue;

void CQVKOLMDB::InitCodeNameDesc(CodeNameDesc_Type* record) { kc::empty(record); }
void CQVKOLMDB::InitCodeName(CodeName_Type* record) { kc::empty(record); }

// The source is passed by value, so source and destination may be the same record. Copying through
// the text helpers replaces everything after the first NUL with NULs and always terminates; a
// field filled to its last byte loses that last character.
void CQVKOLMDB::CopyCodeNameDesc(CodeNameDesc_Type source, CodeNameDesc_Type* destination) {
  destination->code = source.code;
  kc::set_field_text(destination->name, kc::field_text(source.name));
  kc::set_field_text(destination->description, kc::field_text(source.description));
}

void CQVKOLMDB::CopyCodeName(CodeName_Type source, CodeName_Type* destination) {
  destination->code = source.code;
  kc::set_field_text(destination->name, kc::field_text(source.name));
}

// Expands each line of KOLM_FIXED_LISTS into two member definitions, so a new list needs its line
// there and both declarations in the class. The row type is spelled out for count_of because
// template deduction does not convert an array to a span.
#define KOLM_DEFINE_FIXED_LIST(byIndex, count, table)                                                      \
  int CQVKOLMDB::byIndex(int i, CodeNameDesc_Type* out) { return kc::row_by_index(kc::table, i, out); } \
  int CQVKOLMDB::count() { return kc::count_of<kc::CodeNameDescRow>(kc::table); }
KOLM_FIXED_LISTS(KOLM_DEFINE_FIXED_LIST)
#undef KOLM_DEFINE_FIXED_LIST

int CQVKOLMDB::getTrayRatingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out) {
  return kc::flooding_method_by_index(type, true, i, out);
}
int CQVKOLMDB::getNumberOfTrayRatingFloodingMethod(TrayTypeEnum type) {
  // A missing tray type and a type without methods both give 0 here; only the by-index query tells
  // them apart.
  return kc::count_of(kc::flooding_rows(type, true));
}
int CQVKOLMDB::getTraySizingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out) {
  return kc::flooding_method_by_index(type, false, i, out);
}
int CQVKOLMDB::getNumberOfTraySizingFloodingMethod(TrayTypeEnum type) {
  return kc::count_of(kc::flooding_rows(type, false));
}

int CQVKOLMDB::FillPackTypeCode(CodeNameDesc_Type* r) {
  return kc::fill_code(kc::kPackTypes, r, kc::kCodeMissing, kc::field_text(r->name));
}
int CQVKOLMDB::FillTrayTypeCode(CodeNameDesc_Type* r) {
  return kc::fill_code(kc::kTrayTypes, r, kc::kCodeMissing, kc::field_text(r->name));
}
int CQVKOLMDB::FillVendorCode(CodeNameDesc_Type* r) {
  return kc::fill_code(kc::kVendors, r, kc::kCodeMissing, kc::field_text(r->name));
}
int CQVKOLMDB::FillPackDPMethodCode(CodeNameDesc_Type* r) {
  // "WALLIS" is another name of "WALLIS-MORVO"; the name field keeps what the caller wrote.
  const std::string_view name = kc::field_text(r->name);
  return kc::fill_code(kc::kPackDPMethods, r, kc::kCodeMissing, name == kc::kWallisAlias ? kc::kWallisMorvo : name);
}
int CQVKOLMDB::FillPackingDBCode(CodeNameDesc_Type* r) {
  // Unlike the other lists, an unknown name leaves code 0 instead of the missing value. The return
  // code is thus the way to notice the failure.
  return kc::fill_code(kc::kPackingDBs, r, 0, kc::field_text(r->name));
}
int CQVKOLMDB::FillMaterialCode(CodeName_Type* r) { return kc::fill_code(kc::kMaterials, r); }
int CQVKOLMDB::FillPackSizeCode(CodeName_Type* r) { return kc::fill_code(kc::kSizes, r); }

int CQVKOLMDB::getPackTypeCodeByName(const char* name, int* code) { return kc::code_by_name(kc::kPackTypes, name, code); }
int CQVKOLMDB::getTrayTypeCodeByName(const char* name, int* code) { return kc::code_by_name(kc::kTrayTypes, name, code); }
bool CQVKOLMDB::PackTypeNameExists(const char* name) {
  // The explicit row type is needed for the array-to-span conversion, as in the list macro.
  return kc::row_named<kc::CodeNameDescRow>(kc::kPackTypes, name) != nullptr;
}

int CQVKOLMDB::FillPackTypeName(CodeNameDesc_Type* r) { return kc::fill_name(kc::kPackTypes, r); }
int CQVKOLMDB::FillVendorName(CodeNameDesc_Type* r) { return kc::fill_name(kc::kVendors, r); }
int CQVKOLMDB::FillPackDPMethodName(CodeNameDesc_Type* r) { return kc::fill_name(kc::kPackDPMethods, r); }
int CQVKOLMDB::FillPackingDBName(CodeNameDesc_Type* r) { return kc::fill_name(kc::kPackingDBs, r); }

// Returns the code alone; the message and source of a failed check are dropped.
int CQVKOLMDB::getNumberOfVendors(CodeNameDesc_Type* packType, int* count) {
  *count = 0;
  const kc::QueryOutcome o = kc::check_pack_type_code(packType);
  if (o.code != kc::kResultOk) return o.code;
  *count = kc::walk_vendors(packType, -1).count;
  return kc::kResultOk;
}

int CQVKOLMDB::getVendorByIndex(CodeNameDesc_Type* packType, int i, CodeNameDesc_Type* out) {
  // Happens before packType is read, so the two pointers must refer to different records.
  kc::empty(out);
  const kc::QueryOutcome o = kc::check_pack_type_code(packType);
  if (o.code != kc::kResultOk) return o.code;
  const kc::Walk w = kc::walk_vendors(packType, i);
  // Follows the same split as walk_entry: negative gives 500000002, too large gives 500000003.
  if (w.entry == nullptr) return i < 0 ? kc::kResultNotFound : kc::kResultIndexOutOfRange;
  // The vendor list gives name and description; for code 3 always "GLITSCH".
  out->code = w.entry->vendor.code;
  // The result is ignored: a vendor code absent from the list leaves name and description empty,
  // and the query still succeeds with the code set.
  FillVendorName(out);
  return kc::kResultOk;
}

// The C-suffixed members run the same queries as their namesakes further down, with the same
// effects on the records, but return only the code.
int CQVKOLMDB::getNumberOfMaterialsC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int* count) {
  return kc::number_of_materials(packType, vendor, count).code;
}
int CQVKOLMDB::getMaterialByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int i, CodeName_Type* out) {
  return kc::material_by_index(packType, vendor, i, out).code;
}
int CQVKOLMDB::getNumberOfPackSizesC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                     int* count) {
  return kc::number_of_pack_sizes(packType, vendor, material, count).code;
}
int CQVKOLMDB::getPackSizeByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                   int i, CodeName_Type* out) {
  return kc::pack_size_by_index(packType, vendor, material, i, out).code;
}

int CQVKOLMDB::IsRandomPacking(const char* packTypeName, bool* isRandom) {
  *isRandom = true;
  const std::string_view name = packTypeName;
  for (std::string_view structured : kc::kStructuredNames) {
    // Structured names are tested before the pack type list, because some of them are not in it
    // and must still succeed.
    if (name == structured) {
      *isRandom = false;
      return kc::kResultOk;
    }
  }
  // An unknown name reports 500000002 but leaves isRandom at true, so the flag means something
  // only together with a success code.
  return PackTypeNameExists(packTypeName) ? kc::kResultOk : kc::kResultNotFound;
}

// For the list ",A,,B" and i = 1 the leading comma is skipped, "A" is piece 0, the two commas are
// skipped, and "B" is piece 1. Blanks are kept: piece 1 of "A, B" is " B", which does not match a
// method named "B".
int CQVKOLMDB::getListItemByIndex(const char* list, int i, CodeNameDesc_Type* out) {
  if (list == nullptr || i < 0) return 1;
  // Pieces between commas; runs of commas separate once, no empty pieces.
  const std::string_view text = list;
  int piece = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    if (text[start] == ',') {
      ++start;
      continue;
    }
    std::size_t end = text.find(',', start);
    // The last piece has no comma after it and runs to the end of the text.
    if (end == std::string_view::npos) end = text.size();
    if (piece == i) {
      // A piece longer than a name field is cut to the field.
      kc::set_field_text(out->name, text.substr(start, end - start));
      return 0;
    }
    ++piece;
    // Stands on the comma or the end of the text. Since a piece has at least one character, each
    // round moves forward and the loop ends.
    start = end;
  }
  return 1;
}

namespace {

// A result record of an outcome: the code and, for a failure that carries them, one message line
// and the routine name.
CQVKOLMResult to_result(const kc::QueryOutcome& o) {
  CQVKOLMResult r;
  r.Code = o.code;
  // An index past the last entry brings no message, so its result record gets the code only and no
  // message line is added.
  if (!o.message.empty()) {
    char line[CQVKOLMResult::kTextSize] = {};
    // Copying into a buffer both terminates the text, which a string_view does not guarantee, and
    // cuts it to kTextSize - 1 characters.
    kc::set_field_text(line, o.message);
    r.AddMessage(line);
  }
  if (!o.source.empty()) kc::set_field_text(r.Source, o.source);
  return r;
}

}  // namespace

CQVKOLMResult CQVKOLMDB::CheckPackTypeCode(CodeNameDesc_Type* packType) {
  return to_result(kc::check_pack_type_code(packType));
}
CQVKOLMResult CQVKOLMDB::CheckVendorCode(CodeNameDesc_Type* vendor) { return to_result(kc::check_vendor_code(vendor)); }
CQVKOLMResult CQVKOLMDB::CheckMaterialCode(CodeName_Type* material) {
  return to_result(kc::check_material_code(material));
}
CQVKOLMResult CQVKOLMDB::CheckPackSizeCode(CodeName_Type* size) { return to_result(kc::check_pack_size_code(size)); }

// count is written by the shared query before the outcome is converted, so it is valid, possibly
// 0, whatever the result record says.
CQVKOLMResult CQVKOLMDB::getNumberOfMaterials(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int* count) {
  return to_result(kc::number_of_materials(packType, vendor, count));
}
CQVKOLMResult CQVKOLMDB::getMaterialByIndex(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int i,
                                            CodeName_Type* out) {
  return to_result(kc::material_by_index(packType, vendor, i, out));
}
CQVKOLMResult CQVKOLMDB::getNumberOfPackSizes(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                              CodeName_Type* material, int* count) {
  return to_result(kc::number_of_pack_sizes(packType, vendor, material, count));
}
CQVKOLMResult CQVKOLMDB::getPackSizeByIndex(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                            CodeName_Type* material, int i, CodeName_Type* out) {
  return to_result(kc::pack_size_by_index(packType, vendor, material, i, out));
}
