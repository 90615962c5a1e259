// Shapes of the compiled-in catalogue tables: row counts, key order and the build rules that the
// queries rely on.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/code_lists.h"
#include "catalogue/correlation_lists.h"
#include "catalogue/packing_key_table.h"
#include "catalogue/packing_parameters.h"

namespace kc = kolm::catalogue;

namespace {

// Collects the codes in table order and keeps repeats, so comparing the result checks row count,
// order and duplicates at once. Callers name Row explicitly because template deduction does not
// consider the conversion from a table to a span.
template <class Row>
std::vector<int> codes(std::span<const Row> rows) {
  std::vector<int> out;
  for (const Row& r : rows) out.push_back(r.code);
  return out;
}

// Linear search that returns the first match. A code listed twice gives its earlier name, which is
// why the key-table test handles vendor 3 and repeated size codes separately. An unknown code
// gives "?", so the caller's comparison fails with something readable.
template <class Row>
std::string name_of(std::span<const Row> rows, int code) {
  for (const Row& r : rows) {
    if (r.code == code) return r.name;
  }
  return "?";
}

// Splits on commas and keeps empty pieces: "A,,B" gives three strings, and an empty list gives one
// empty string. A correlation row with an empty list and a count of 0 would therefore fail the
// count check.
std::vector<std::string> split(std::string_view list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The test is <= so that a trailing comma yields its empty last piece: for "A," start becomes 2,
  // equal to the size, and one more pass adds "".
  while (start <= list.size()) {
    // Clamping npos to the size ends the loop after the last piece. Unclamped, end + 1 would wrap
    // to 0 and the split would start over without end.
    const std::size_t end = std::min(list.find(',', start), list.size());
    out.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

// The expected codes are in stored order, not sorted: a row moved within a table fails here even
// if its contents are unchanged. Vendor code 3 is expected twice.
TEST(CatalogueTables, CodeListsHaveTheirRowsInOrder) {
  struct Case {
    const char* list;
    // Holds the extracted codes, not the table, because the lists use two row types and one array
    // of cases has to cover both.
    std::vector<int> got;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"tray types", codes<kc::CodeNameDescRow>(kc::kTrayTypes), {1, 2, 3, 4, 5}},
      {"flooding methods", codes<kc::CodeNameDescRow>(kc::kTrayFloodingMethods), {6, 7, 4, 8, 1, 9, 5, 10, 11}},
      {"pressure-drop methods", codes<kc::CodeNameDescRow>(kc::kPackDPMethods), {10, 13, 14, 16, 17, 18, 19, 15, 20}},
      {"valve types", codes<kc::CodeNameDescRow>(kc::kValveTypes), {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 10, 11}},
      {"valve thicknesses", codes<kc::CodeNameDescRow>(kc::kValveThicknesses), {6, 5, 4, 3, 2, 1}},
      {"valve materials", codes<kc::CodeNameDescRow>(kc::kValveMaterials), {1, 2, 3, 9, 5, 4, 6, 7, 8}},
      {"valve lifts", codes<kc::CodeNameDescRow>(kc::kValveLifts), {1, 2, 3, 4}},
      {"deck thicknesses", codes<kc::CodeNameDescRow>(kc::kDeckThicknesses), {4, 3, 2, 1}},
      {"skirt heights", codes<kc::CodeNameDescRow>(kc::kSkirtHeights), {1, 2, 3}},
      {"cap diameters", codes<kc::CodeNameDescRow>(kc::kCapDiameters), {1, 2, 3}},
      {"edge types", codes<kc::CodeNameDescRow>(kc::kEdgeTypes), {1, 2}},
      {"Nutter fittings", codes<kc::CodeNameDescRow>(kc::kNutterFittings), {1, 3}},
      {"revisions", codes<kc::CodeNameDescRow>(kc::kPackingDBs), {0, 1, 2, 3, 4, 5}},
      {"vendors", codes<kc::CodeNameDescRow>(kc::kVendors), {3, 3, 4, 6, 9, 8, 7, 10, 11, 12, 13, 14, 15}},
      {"materials", codes<kc::CodeNameRow>(kc::kMaterials), {1, 2, 3, 5, 6, 4, 7, 10}},
      {"mass-transfer methods", codes<kc::CodeNameDescRow>(kc::kMassTransferMethods),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"interfacial-area methods", codes<kc::CodeNameDescRow>(kc::kInterfacialAreaMethods),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"holdup methods", codes<kc::CodeNameDescRow>(kc::kHoldupMethods), {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.list;
}

TEST(CatalogueTables, PackTypesAndSizes) {
  const std::vector<int> types = codes<kc::CodeNameDescRow>(kc::kPackTypes);
  // Fatal on a mismatch, which also keeps the fixed index 55 below within the table.
  ASSERT_EQ(types.size(), 65u);
  EXPECT_EQ(types.front(), 2);
  EXPECT_EQ(types.back(), 910);
  EXPECT_EQ(std::set<int>(types.begin(), types.end()).size(), 65u) << "pack-type codes are unique";
  EXPECT_STREQ(kc::kPackTypes[55].description, " VFF VSP random packing");

  const std::vector<int> sizes = codes<kc::CodeNameRow>(kc::kSizes);
  ASSERT_EQ(sizes.size(), 164u);
  EXPECT_EQ(sizes.front(), 201);
  EXPECT_EQ(sizes.back(), 2120);
  // Counts how often each size code occurs. With 164 rows and exactly eight codes listed twice,
  // 156 distinct codes remain.
  std::map<int, int> times;
  for (int s : sizes) ++times[s];
  for (int twice : {1114, 1117, 1119, 1120, 230, 231, 232, 233}) EXPECT_EQ(times[twice], 2) << twice;
  // The converse of the check above: a repeated code must be one of those eight. A new duplicate
  // has to be added in both places.
  for (const auto& [code, n] : times) {
    if (n > 1) {
      EXPECT_TRUE(code == 1114 || code == 1117 || code == 1119 || code == 1120 || (code >= 230 && code <= 233));
    }
    // The ranges span 178 codes for 156 distinct ones, so gaps inside a range are accepted; only a
    // code outside them all, such as 134, fails.
    const bool inRange = (code >= 101 && code <= 133) || (code >= 201 && code <= 235) || code == 301 ||
                         (code >= 401 && code <= 410) || (code >= 501 && code <= 502) || (code >= 601 && code <= 657) ||
                         (code >= 701 && code <= 710) || (code >= 853 && code <= 855) ||
                         (code >= 1107 && code <= 1122) || (code >= 2111 && code <= 2120) || code == 9999;
    EXPECT_TRUE(inRange) << code;
  }
}

TEST(CatalogueTables, CorrelationListsCoverEveryPackTypeWithNamesOfTheirKind) {
  // One row order shared by the three correlation tables. The row index reads this array and the
  // table together, so a row added to the tables needs its name here at the same position.
  const char* const order[] = {
      "CMR",        "BERL",       "INTX",       "PALL",       "RASCHIG",   "SUPER-RING", "HYPAK",      "IMTP",
      "SUPER-INTX", "SNOWFLAKE",  "COIL",       "DIXON",      "HELI",      "HELIX",      "I-BALL",     "LESCHIG",
      "MCMAHON",    "MESH",       "SIGMA",      "FLEXIRING",  "HCKP",      "RALU-PAK",   "CROSSFLGRD", "SUPER-PAK",
      "WIRE-PACK",  "BXPLUS",     "FLEXIMAX",   "FLEXISADDL", "RALU-RING", "RALU-FLOW",  "TORUSSADDL", "STORUSSDDL",
      "NUTTERRING", "I-RING",     "BETA-RING",  "FLEXSADLPD", "VSP",       "TRI-PACKS",  "TELLERETTE", "GOODLOE",
      "GRID",       "CY",         "KERAPAK",    "MELLAPAK",   "BX",        "ISP",        "FLEXIPAC",   "FLEXERAMIC",
      "FLEXIGRID",  "SHEET-PACK", "GRID-PACK",  "MELLAPAKPL", "MELLACARBN", "MELLAGRID", "GEMPAK",     "FLEXIPACHC",
      "DURAPACK",   "USER",       "JAEGERRING", "RASCHIGPAK", "INTALOX-A", "MONTZPAC",   "SUPERRINGPLUS", "NEXRING",
      "AYPLUSDC",   "CYPLUS"};
  const std::span<const kc::CodeNameDescRow> methods[] = {kc::kMassTransferMethods, kc::kInterfacialAreaMethods,
                                                          kc::kHoldupMethods};
  for (int kind = 1; kind <= 3; ++kind) {
    const auto table = kc::correlation_list_table(kind);
    ASSERT_EQ(table.size(), kc::kCorrelationListRows);
    // Rebuilt for each kind, so a method name that belongs only to another kind's list is
    // reported.
    std::set<std::string> known;
    for (const auto& m : methods[kind - 1]) known.insert(m.name);
    for (std::size_t r = 0; r < table.size(); ++r) {
      EXPECT_STREQ(table[r].packType, order[r]) << "kind " << kind << " row " << r;
      const std::vector<std::string> names = split(table[r].methods);
      EXPECT_EQ(static_cast<int>(names.size()), table[r].count) << table[r].packType;
      for (const std::string& n : names) EXPECT_TRUE(known.count(n)) << n << " in kind " << kind;
    }
  }
  // Every pack type has a row; "USER" is the one row that is no pack type.
  for (const auto& t : kc::kPackTypes) {
    // The string_view makes the search compare text; two plain character pointers would compare
    // addresses.
    EXPECT_NE(std::find(std::begin(order), std::end(order), std::string_view(t.name)), std::end(order)) << t.name;
  }
  EXPECT_TRUE(kc::correlation_list_table(0).empty());
  EXPECT_STREQ(kc::correlation_list_table(3)[5].methods, "USER");  // SUPER-RING holdup
  EXPECT_EQ(kc::correlation_list_table(1)[5].count, 5);            // SUPER-RING mass transfer
}

TEST(CatalogueTables, KeyTableFollowsItsBuildRules) {
  const auto table = kc::packing_key_table();
  ASSERT_FALSE(table.empty());
  // The table may hold fewer rows than the full count, while the block row counts must add up to
  // that full count exactly.
  EXPECT_LE(table.size(), kc::kFullKeyTableRows);
  int blocks_total = 0;
  for (const auto& b : kc::kKeyTableBlocks) blocks_total += b.rows;
  EXPECT_EQ(blocks_total, static_cast<int>(kc::kFullKeyTableRows));

  // Type blocks are contiguous and stand in block order; no block exceeds its row count.
  std::vector<std::string> seen;
  std::map<std::string, int> rows;
  for (const auto& r : table) {
    // Adds a name only where the type changes. Rows of types A, A, B, A give A, B, A: three
    // entries but two distinct names, which exposes the split block.
    if (seen.empty() || seen.back() != r.packType.name) seen.emplace_back(r.packType.name);
    ++rows[r.packType.name];
  }
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size()) << "a type block is split";
  // Only moves forward. Blocks without rows are skipped, but a type standing before its
  // predecessor's block is not found again, so next reaches the end and the assertion stops the
  // test before the index is used.
  std::size_t next = 0;
  for (const std::string& t : seen) {
    while (next < std::size(kc::kKeyTableBlocks) && t != kc::kKeyTableBlocks[next].packType) ++next;
    ASSERT_LT(next, std::size(kc::kKeyTableBlocks)) << t << " out of block order";
    EXPECT_LE(rows[t], kc::kKeyTableBlocks[next].rows) << t;
  }

  // Names are the list names for the codes; vendor 3 is MTL or GLITSCH; torus saddles carry short
  // size names; no size code is 0.
  for (const auto& r : table) {
    EXPECT_EQ(r.packType.name, name_of<kc::CodeNameDescRow>(kc::kPackTypes, r.packType.code));
    // The vendor list has two rows with code 3, and name_of would return only the first, so both
    // names are accepted here.
    if (r.vendor.code == 3) {
      EXPECT_TRUE(std::string_view(r.vendor.name) == "MTL" || std::string_view(r.vendor.name) == "GLITSCH");
    } else {
      EXPECT_EQ(r.vendor.name, name_of<kc::CodeNameDescRow>(kc::kVendors, r.vendor.code));
    }
    EXPECT_EQ(r.material.name, name_of<kc::CodeNameRow>(kc::kMaterials, r.material.code));
    const bool torus = r.packType.code == 26 || r.packType.code == 27;
    // Gathers the names of this size code in list order. For a code listed twice, torus saddles
    // (26 and 27) must carry the second name and other types the first; a code listed once has one
    // name for all.
    std::vector<std::string> sizeNames;
    for (const auto& s : kc::kSizes) {
      if (s.code == r.size.code) sizeNames.emplace_back(s.name);
    }
    ASSERT_FALSE(sizeNames.empty()) << r.size.code;
    EXPECT_EQ(r.size.name, torus && sizeNames.size() > 1 ? sizeNames[1] : sizeNames[0]) << r.packType.name;
    EXPECT_NE(r.size.code, 0);
  }
  // The blocks the catalogue gives in full.
  for (const char* full : {"INTX", "MELLAPAK", "TORUSSADDL", "STORUSSDDL", "MONTZPAC", "AYPLUSDC", "CYPLUS"}) {
    for (const auto& b : kc::kKeyTableBlocks) {
      if (std::string_view(b.packType) == full) {
        // A listed block that is absent from the table counts as 0 rows here, so it fails unless
        // its stated row count is 0.
        EXPECT_EQ(rows[full], b.rows) << full;
      }
    }
  }
  EXPECT_EQ(table.back().packType.code, 910);
}

TEST(CatalogueTables, ParameterSetsAreClosedAndKeyedAsStored) {
  const kc::PackingSets& sets = kc::compiled_packing_sets();
  // Indexed by revision number, with the latest set as revision 0.
  const std::span<const kc::PackDbRow> all[] = {sets.latest, sets.rev1, sets.rev2, sets.rev3, sets.rev4, sets.rev5};
  for (int rev = 0; rev <= 5; ++rev) {
    EXPECT_LE(all[rev].size(), kc::kFullPackDbRows[rev]) << rev;
    std::set<std::array<std::int64_t, 4>> keys;
    for (const auto& r : all[rev]) {
      // A search reduces sizes such as 1114 and 2114 to 114, so a row stored under 1114 could not
      // be reached. The codes 9998 and 9999 lie above the reduced range and are stored as they
      // are.
      EXPECT_FALSE(r.size >= 1001 && r.size <= 8999) << "size stored unreduced in revision " << rev;
      // The search takes the first matching row, so a repeated key would hide the later one.
      EXPECT_TRUE(keys.insert({r.packType, r.material, r.vendor, r.size}).second)
          << "a second row of " << r.packType << "/" << r.material << "/" << r.vendor << "/" << r.size
          << " in revision " << rev << " would never be found";
    }
    // Revisions 1 and 2 are exempt: they may be empty and need no closing placeholder row.
    if (rev == 0 || rev >= 3) {
      ASSERT_FALSE(all[rev].empty());
      const kc::PackDbRow& last = all[rev].back();
      EXPECT_EQ(last.packType, 99);
      EXPECT_EQ(last.material, 7);
      EXPECT_EQ(last.vendor, 6);
      EXPECT_EQ(last.size, 9998);
      for (double v : last.v) EXPECT_EQ(v, 1e35);
    }
  }
  for (const auto& r : sets.latest) {
    // These types have no row in the latest set, although the key table ends with type 910.
    EXPECT_TRUE(r.packType != 38 && r.packType != 909 && r.packType != 910) << r.packType;
  }
}
