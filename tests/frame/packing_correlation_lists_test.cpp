#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/packing_fixture.h"
#include "kolm/packing_specification.h"
#include "support/packing_revision.h"

namespace {

using namespace packing_test;

// The caches live as long as the process: every test uses keys of its own.
struct Listed {
  int count;
  std::string list;
};
Listed ask(int kind, const char* key) {
  char list[CQVPacking::kCorrelationListSize];
  std::memset(list, '#', sizeof list);
  list[sizeof list - 1] = '\0';
  std::string k(key);
  const int n = QVKOLM_getNumberOfCorrelationsForPacking(&kind, k.data(), list);
  return {n, list};
}

constexpr const char* kPallMassTransfer = "ONDA-68,BRAVO-FAIR82,BILLET-93,HANLEY-PA10,GENERALIZED,USER";

TEST(PackingCorrelationLists, VendorAdditions) {
  const Listed sulzer = ask(2, "MELLAPAK,SULZER,METAL,250Y");
  EXPECT_EQ(sulzer.list, "BRF-85,BRF-92,BILLET-93,HANLEY-ST10,GENERALIZED,USER,MOD-TSAI");
  EXPECT_EQ(sulzer.count, 7);

  const Listed raschig = ask(1, "PALL,RASCHIG,METAL,NULL");
  EXPECT_EQ(raschig.list, std::string(kPallMassTransfer) + ",RASCHIG");
  EXPECT_EQ(raschig.count, 7);

  // A NULL field never brings BILLET-99, whatever the catalogue holds.
  const Listed withNull = ask(2, "PALL,GENERIC,NULL,25-MM");
  EXPECT_EQ(withNull.list, std::string(kPallMassTransfer) + ",MOD-TSAI");

  const Listed unknownType = ask(3, "NOPACK,GENERIC,METAL,25-MM");
  EXPECT_EQ(unknownType.list, "");
  EXPECT_EQ(unknownType.count, 0);
}

using PackingCorrelationBillet = FixtureCatalogue;

TEST_F(PackingCorrelationBillet, CatalogueConstantsBringBillet99) {
  const Listed area = ask(2, "PALL,RASCHIG,PLASTIC,1-IN OR 25-MM");
  EXPECT_EQ(area.list, std::string(kPallMassTransfer) + ",MOD-TSAI,RASCHIG,BILLET-99");
  EXPECT_EQ(area.count, 9);
  // Kinds 1 and 3 stop after RASCHIG.
  EXPECT_EQ(ask(1, "PALL,RASCHIG,PLASTIC,1-IN OR 25-MM").list, std::string(kPallMassTransfer) + ",RASCHIG");
  // Without the constants no BILLET-99.
  EXPECT_EQ(ask(1, "PALL,GENERIC,METAL,1-IN OR 25-MM").list, kPallMassTransfer);
}

TEST(PackingCorrelationLists, RejectedKeysWriteNothing) {
  for (const char* key :
       {"PALL,GENERIC,METAL", "PALL,GENERIC,METAL,25-MM,X", "PALL,GENERIC,A-MATERIAL-NAME-TOO-LONG,25-MM"}) {
    const Listed r = ask(1, key);
    EXPECT_EQ(r.count, 0) << key;
    EXPECT_EQ(r.list[0], '#') << key;
  }
  EXPECT_EQ(ask(4, "PALL,GENERIC,METAL,25-MM").list[0], '#');
  // Empty fields are skipped: two commas count as one.
  EXPECT_EQ(ask(1, "PALL,,GENERIC,METAL,50-MM").count, 6);
}

TEST(PackingCorrelationLists, SecondCallIsServedFromTheCache) {
  const Listed first = ask(3, "PALL,GENERIC,METAL,16-MM");
  Listed second;
  {
    const kolm::testing::PackingRevisionGuard revision;
    auto r = named<CodeNameDesc_Type>("REV3");
    QVKOLM_SetPackingDB(&r);
    second = ask(3, "PALL,GENERIC,METAL,16-MM");
  }
  EXPECT_EQ(second.list, first.list);
  EXPECT_EQ(second.count, first.count);
  EXPECT_EQ(first.list, "STICHLMAIR89,BILLET-93,PERCENT-DATA,USER");

  // Built while the catalogue held no constants for the packing, a list stays without BILLET-99
  // once it does (the doubled comma makes a key of its own for the packing of the Billet test).
  const char* key = "PALL,RASCHIG,,PLASTIC,1-IN OR 25-MM";
  const kolm::catalogue::CatalogueTables noRows = {{}, &kSets};
  kolm::catalogue::use_catalogue_tables(&noRows);
  const Listed before = ask(2, key);
  kolm::catalogue::use_catalogue_tables(&kTables);
  const Listed after = ask(2, key);
  kolm::catalogue::use_catalogue_tables(nullptr);
  EXPECT_EQ(before.list, std::string(kPallMassTransfer) + ",MOD-TSAI,RASCHIG");
  EXPECT_EQ(after.list, before.list);
}

TEST(PackingCorrelationLists, FindIndexByMethod) {
  std::string list = kPallMassTransfer;
  struct Case {
    const char* name;
    int index;
  };
  for (const Case& c : {Case{"USER", 5}, Case{"ONDA-68", 0}, Case{"ONDA", -1}, Case{"", -1}}) {
    std::string name = c.name;
    EXPECT_EQ(QVKOLM_findIndexByMethod(list.data(), name.data()), c.index) << c.name;
  }
  std::string empty, user = "USER";
  EXPECT_EQ(QVKOLM_findIndexByMethod(empty.data(), user.data()), -1);
}

}  // namespace
