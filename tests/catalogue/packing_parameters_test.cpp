// Packing parameter retrieval, default codes, vacuum packing factors and the process-wide
// packing-database revision: on the compiled sets and on small fixture sets.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

#include "catalogue/packing_parameters.h"
#include "kolm/catalogue.h"
#include "support/by_reference_call.h"
#include "support/packing_revision.h"
#include "support/refused_as_missing.h"

namespace kc = kolm::catalogue;

namespace {

constexpr double M = 1e35;
constexpr std::int64_t IM = KOLM_CODE_MISSING;

using RevisionInForce = kolm::testing::PackingRevisionGuard;

// The in/out values of one retrieval, all missing unless a test gives them.
struct Values {
  double pf = M, area = M, voidf = M, c1 = M, c2 = M, c3 = M;
  std::int64_t flag = 7;
  double dnom = M, r5 = 0, r1 = 0, r2 = 0, r3 = 0, r4 = 0, cl = M, cv = M;
  std::array<double, 9> wallis{};
  std::int64_t status = 99;

  kc::RetrievalArgs args() {
    return {&pf, &area, &voidf, &c1, &c2, &c3, &flag, &dnom, &r5, &r1, &r2, &r3, &r4, &cl, &cv, wallis.data(), &status};
  }
};

Values retrieve(std::int64_t type, std::int64_t vendor, std::int64_t material, std::int64_t size, Values v = {}) {
  KOLM_RETRPF(&type, &vendor, &material, &size, &v.pf, &v.area, &v.voidf, &v.c1, &v.c2, &v.c3, &v.flag, &v.dnom,
              &v.r5, &v.r1, &v.r2, &v.r3, &v.r4, &v.cl, &v.cv, v.wallis.data(), &v.status);
  return v;
}

Values retrieve_from(const kc::PackingSets& sets, std::int64_t revision, std::int64_t type, std::int64_t vendor,
                     std::int64_t material, std::int64_t size, Values v = {}) {
  kc::retrieve_packing_parameters(sets, revision, type, vendor, material, size, v.args());
  return v;
}

// A row whose 23 values are all `x` but the area, which tells rows apart.
constexpr kc::PackDbRow row(std::int64_t type, std::int64_t material, std::int64_t vendor, std::int64_t size,
                            double area, double x = 1.0) {
  kc::PackDbRow r{type, material, vendor, size, {}};
  for (double& v : r.v) v = x;
  r.v[kc::kColArea] = area;
  return r;
}

struct Codes {
  std::int64_t vendor, material, size;
  bool operator==(const Codes&) const = default;
};

Codes defaults_from(const kc::PackingSets& sets, std::int64_t revision, std::int64_t type, std::int64_t vendor,
                    std::int64_t material, std::int64_t size) {
  Codes c{-1, -1, -1};
  kc::propose_default_codes(sets, revision, type, vendor, material, size, &c.vendor, &c.material, &c.size);
  return c;
}

}  // namespace

TEST(PackingDbRevision, IsLatestAfterLoadAndAcceptsAnyValue) {
  std::int64_t mode = 2, value = -1;
  KOLM_DBVER(&mode, &value);
  EXPECT_EQ(value, 0);
  {
    RevisionInForce rev(42);
    std::int64_t read = -1;
    kolm_dbver_c(2, &read);
    EXPECT_EQ(read, 42);
    EXPECT_EQ(kc::packing_db_revision(), 42);
  }
  EXPECT_EQ(kc::packing_db_revision(), 0);
}

TEST(PackingRetrieval, PrintedRowsOfTheLatestSet) {
  // PALL, plastic, RASCHIG: sizes 1114 and 2114 search the row stored as 114.
  for (std::int64_t size : {114, 1114, 2114}) {
    const Values v = retrieve(15, 9, 1, size);
    EXPECT_EQ(v.area, 220);
    EXPECT_EQ(v.pf, 171);
    EXPECT_EQ(v.voidf, 0.91);
    EXPECT_EQ(v.dnom, 0.025);
    EXPECT_EQ(v.r5, 2.696);
    EXPECT_EQ(v.r1, 2.064);
    EXPECT_EQ(v.r2, 0.528);
    EXPECT_EQ(v.r3, 0.865);
    EXPECT_EQ(v.r4, 5.0);
    EXPECT_EQ(v.cl, 1.277);
    EXPECT_EQ(v.cv, 0.346);
    EXPECT_EQ(v.wallis[0], M);
    EXPECT_EQ(v.status, -1) << "the Wallis columns are missing";
  }
  // The first row: BERL, ceramic, GENERIC, 0.75 in; vendor and material not given search 6 and 7,
  // so they do not find it; given, every column comes through.
  EXPECT_EQ(retrieve(1, IM, IM, 1112).status, -2);
  const Values berl = retrieve(1, 6, 3, 1112);
  EXPECT_EQ(berl.c1, 0.90563);
  EXPECT_EQ(berl.c2, -0.0601056);
  EXPECT_EQ(berl.c3, 0.787809);
  EXPECT_EQ(berl.flag, 0);
  EXPECT_EQ(berl.wallis[8], 0.4808);
  EXPECT_EQ(berl.r1, M);
  // GRID of vendor 3 is stored for any size.
  const Values grid = retrieve(100, 3, 2, 1234);
  EXPECT_EQ(grid.area, 37);
  EXPECT_EQ(grid.pf, 49.21);
}

TEST(PackingRetrieval, PlaceholderRowAndTheFallbackToTheLatestSet) {
  const Values p = retrieve(99, 6, 7, 9998);
  EXPECT_EQ(p.status, -1);
  EXPECT_EQ(p.area, M);
  EXPECT_EQ(p.r3, M);
  EXPECT_EQ(p.flag, 0) << "C1 to C3 were all missing, so they were taken";
  EXPECT_EQ(retrieve(99, 6, 7, 9997).status, -2);
  EXPECT_EQ(retrieve(99, IM, IM, 9998).status, -1) << "vendor 6 and material 7 by default";

  // Revision 4 has no MONTZPAC row: the latest set has it.
  RevisionInForce rev(4);
  const Values montz = retrieve(908, 15, 7, 656);
  EXPECT_EQ(montz.status, -1);
  EXPECT_EQ(montz.area, 350);
  EXPECT_EQ(montz.pf, 0.125);
}

TEST(PackingRetrieval, SearchRulesOnAFixtureSet) {
  const kc::PackDbRow latest[] = {row(15, 1, 9, 9999, 10), row(15, 1, 9, 114, 11), row(15, 7, 6, 119, 12),
                                  row(20, 2, 4, 50, 13)};
  const kc::PackDbRow rev4[] = {row(15, 1, 9, 114, 40)};
  const kc::PackDbRow rev5[] = {row(20, 2, 4, 50, 50)};
  const kc::PackingSets sets{latest, {}, {}, {}, rev4, rev5};
  struct Case {
    std::int64_t revision, type, vendor, material, size;
    double area;
  };
  const Case cases[] = {
      {0, 15, 9, 1, 1114, 10},  // the any-size row stands first and wins
      {4, 15, 9, 1, 1114, 40},  // revision 4 has its own row
      {5, 15, 9, 1, 1114, 10},  // revision 5 does not: the latest set
      {5, 20, 4, 2, 50, 50},
      {2, 20, 4, 2, 50, 13},    // revisions 1 to 3 retrieve from the latest set
      {77, 20, 4, 2, 50, 13},
      {0, 15, IM, IM, 2119, 12},  // vendor 6, material 7; 2119 searches 119
      {0, 15, 6, 7, 9119, M},     // 9119 is not reduced
  };
  for (const Case& c : cases) {
    const Values v = retrieve_from(sets, c.revision, c.type, c.vendor, c.material, c.size);
    EXPECT_EQ(v.area, c.area) << "revision " << c.revision << " type " << c.type << " size " << c.size;
    EXPECT_EQ(v.status, c.area == M ? -2 : 0);
  }
}

TEST(PackingRetrieval, FillsMissingValuesOnly) {
  const kc::PackDbRow latest[] = {row(15, 1, 9, 114, 220, 2.0)};
  const kc::PackingSets sets{latest, {}, {}, {}, {}, {}};

  Values given;
  given.area = 300;
  given.c1 = M;  // only C1 missing: none of the three changes
  given.c2 = 5;
  given.c3 = 6;
  given.cl = 0.5;
  given.dnom = 2e35;  // missing counts from 1e35 up
  const Values v = retrieve_from(sets, 0, 15, 9, 1, 114, given);
  EXPECT_EQ(v.area, 300);
  EXPECT_EQ(v.pf, 2.0);
  EXPECT_EQ(v.c1, M);
  EXPECT_EQ(v.c2, 5);
  EXPECT_EQ(v.flag, 7) << "not written";
  EXPECT_EQ(v.cl, 0.5);
  EXPECT_EQ(v.cv, 2.0);
  EXPECT_EQ(v.dnom, 2.0);
  EXPECT_EQ(v.r4, 2.0);
  EXPECT_EQ(v.status, -1) << "C1 is exactly the marker";

  // The status test is equality with 1e35: a value above it passes, and the nominal size is not tested.
  Values above;
  above.c1 = 3e35;
  above.c2 = 1;
  above.c3 = 1;
  above.dnom = 5;
  const kc::PackDbRow noSize[] = {[] {
    kc::PackDbRow r = row(15, 1, 9, 114, 220, 2.0);
    r.v[kc::kColNominalSize] = M;
    return r;
  }()};
  EXPECT_EQ(retrieve_from({noSize, {}, {}, {}, {}, {}}, 0, 15, 9, 1, 114, above).status, 0);
  EXPECT_EQ(retrieve_from({noSize, {}, {}, {}, {}, {}}, 0, 15, 9, 1, 114).status, 0);

  // No row: the always-written values become missing, the others stay as given.
  Values none;
  none.voidf = 0.8;
  none.r2 = 1.5;
  none.wallis.fill(3.0);
  const Values n = retrieve_from(sets, 0, 16, 9, 1, 114, none);
  EXPECT_EQ(n.status, -2);
  EXPECT_EQ(n.voidf, 0.8);
  EXPECT_EQ(n.r2, M);
  EXPECT_EQ(n.wallis[4], M);
  EXPECT_EQ(n.area, M);
  EXPECT_EQ(n.flag, 7);
}

TEST(PackingDefaults, PrintedExamplesOnFixtureSets) {
  const kc::PackDbRow rev4[] = {row(504, 7, 8, 612, 1), row(504, 7, 8, 614, 1), row(504, 1, 8, 614, 1),
                                row(15, 1, 9, 114, 1),  row(15, 2, 9, 114, 1),  row(15, 1, 6, 119, 1),
                                row(902, 7, 8, 633, 1), row(902, 7, 8, 639, 1)};
  const kc::PackDbRow rev2[] = {row(15, 1, 3, 114, 1)};
  const kc::PackingSets sets{{}, {}, rev2, {}, rev4, {}};
  struct Case {
    const char* what;
    std::int64_t revision, type, vendor, material, size;
    Codes expected;
  };
  const Case cases[] = {
      {"MELLAPAK: materials disagree, size by default", 0, 504, IM, IM, IM, {8, IM, 614}},
      {"PALL given in full", 0, 15, 9, 1, 1114, {9, 1, 114}},
      {"MELLAPAKPL plastic: no row, material freed, plastic size", 0, 902, IM, 1, IM, {8, 7, 634}},
      {"MELLAPAKPL: sizes disagree, default 633", 0, 902, IM, IM, IM, {8, 7, 633}},
      {"revision 2 has PALL rows of its own", 2, 15, IM, IM, IM, {3, 1, 114}},
      {"revision 1 has no PALL rows: revision 4", 1, 15, IM, IM, IM, {IM, IM, IM}},
      {"revision 2 has no MELLAPAK rows: revision 4", 2, 504, 8, 7, IM, {8, 7, 614}},
      {"no row: fixed vendor and size defaults", 0, 607, IM, IM, IM, {4, IM, 701}},
      {"no row: a given code is not defaulted", 0, 607, 5, IM, 1234, {IM, IM, IM}},
      {"FLEXIPAC material default", 0, 701, IM, IM, IM, {IM, 2, 606}},
      {"revision 77 searches revision 4", 77, 15, 9, IM, IM, {9, IM, 114}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaults_from(sets, c.revision, c.type, c.vendor, c.material, c.size), c.expected) << c.what;
  }
}

TEST(PackingDefaults, ExportedEntryUsesTheRevisionInForce) {
  // The compiled revision-4 set holds the placeholder alone: MELLAPAK gets its fixed size default.
  std::int64_t type = 504, vendor = IM, material = IM, size = IM;
  Codes c{};
  KOLM_GETDEFS(&type, &vendor, &material, &size, &c.vendor, &c.material, &c.size);
  EXPECT_EQ(c, (Codes{IM, IM, 614}));
  type = 99;
  KOLM_GETDEFS(&type, &vendor, &material, &size, &c.vendor, &c.material, &c.size);
  EXPECT_EQ(c, (Codes{6, 7, 9998}));
}

TEST(PackingFactorClasses, ResolvedByPressure) {
  struct Case {
    double pf, pressure, expected;
  };
  const Case cases[] = {
      {-2.5, 101325, 65.6168}, {-3, 68947.573, 41.0105}, {-1, 68947.58, 91.8635}, {-6, 1000, 55.7743},
      {-6, 1e5, 72.1785},      {-0.5, 1e5, -0.5},        {-7, 1e5, -7},           {-6.5, 1e5, -6.5},
      {150, 1e5, 150},
  };
  for (const Case& c : cases) {
    double pf = c.pf;
    KOLM_PACKFC_VAC(&pf, &c.pressure);
    EXPECT_EQ(pf, c.expected) << c.pf << " at " << c.pressure;
  }
  // The class is chosen by comparing the pressure: a missing one (or one that is not a number)
  // compares as 1e35 and takes the row above 10 psi, as the packed section's own call does.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (const double p : {M, 1e36, inf, nan}) {
    for (const auto& [cls, above] : {std::pair{-3.0, 49.2126}, std::pair{-1.0, 91.8635}}) {
      double pf = cls;
      KOLM_PACKFC_VAC(&pf, &p);
      EXPECT_EQ(pf, above) << cls << " at " << p;
      pf = cls;
      kolm::catalogue::vacuum_packing_factor(pf, p);
      EXPECT_EQ(pf, above) << cls << " at " << p;
    }
  }
  // A factor that names no class is handed back as given: -0 as +0, 1e35 or more as 1e35, one
  // that is not a number as 1e35, and one beyond 1e30 (no number the entry could hand back as it
  // read it: refused) as 1e35.
  for (const auto& [given, back] : {std::pair{5e34, M}, std::pair{2e30, M}, std::pair{1e31, M}, std::pair{1e30, 1e30},
                                    std::pair{-0.0, 0.0}, std::pair{1e36, M}, std::pair{inf, M}, std::pair{nan, M}})
    for (const double p : {101325.0, M}) {
      double pf = given;
      KOLM_PACKFC_VAC(&pf, &p);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(pf), std::bit_cast<std::uint64_t>(back)) << given << " at " << p;
    }
  // ISP classes of the compiled latest set.
  const Values isp = retrieve(607, 4, 2, 703);
  double pf = isp.pf;
  const double vacuum = 5000;
  KOLM_PACKFC_VAC(&pf, &vacuum);
  EXPECT_EQ(pf, 41.0105);
}

TEST(PackingRetrieval, PublishedRowsBesideThePrintedOnes) {
  // ISP 1T: published area and void beside the packing-factor class.
  const Values isp = retrieve(607, 4, 2, 701);
  EXPECT_EQ(isp.area, 315);
  EXPECT_EQ(isp.pf, -1);
  // Metal Pall of vendor RASCHIG, 35 mm: Billet-Schultes constants; no Froude coefficient.
  const Values pall = retrieve(15, 9, 2, 1116);
  EXPECT_EQ(pall.r5, 2.629);
  EXPECT_EQ(pall.r3, 0.967);
  EXPECT_EQ(pall.r4, M);
  EXPECT_EQ(pall.cl, 1.012);
  EXPECT_EQ(pall.status, -1);
}

// The rows the Billet-Schultes paper settled: the 50-mm ceramic Pall ring's holdup constant, and
// the Mellapak 250Y constants, which belong to the metal packing (material STANDARD) and not to
// the plastic one.
TEST(PackingRetrieval, RowsSettledByTheBilletSchultesPaper) {
  // Area, packing factor, void, then CS, CFl, Ch, CP, the Froude coefficient, CL, CV.
  using Row = std::array<double, 10>;
  const auto values = [](const Values& v) {
    return Row{v.area, v.pf, v.voidf, v.r5, v.r1, v.r2, v.r3, v.r4, v.cl, v.cv};
  };
  EXPECT_EQ(values(retrieve(15, 9, 3, 1119)), (Row{155.2, 141.07, 0.754, 3.793, 3.024, 1.066, 0.233, M, 1.278, 0.333}));
  EXPECT_EQ(values(retrieve(504, 8, 7, 614)), (Row{250, 66, 0.97, 3.157, 2.464, 0.554, 0.292, M, M, M}));
  const Values plastic = retrieve(504, 8, 1, 614);
  EXPECT_EQ(values(plastic), (Row{250, 72.18, 0.96, M, M, M, M, M, M, M}));
  EXPECT_EQ(plastic.status, -1);
  // Vendor and material not given search GENERIC and STANDARD: no Mellapak row there.
  EXPECT_EQ(retrieve(504, IM, IM, 614).status, -2);
}

// The Raschig constants CS, CFl, Ch and CP of every set's rows are constants of the packing above 0
// (or missing), as the Raschig entries take them: the packed section, which reads them from here,
// forms from them what it always did.
TEST(PackingRetrieval, RaschigConstantsOfEveryRowAreAboveZero) {
  const kc::PackingSets& sets = kc::compiled_packing_sets();
  for (const std::span<const kc::PackDbRow> set : {sets.latest, sets.rev1, sets.rev2, sets.rev3, sets.rev4, sets.rev5})
    for (const kc::PackDbRow& r : set)
      for (const int column : {7, 8, 9, 10})  // (columns 8 to 11: CS, CFl, Ch, CP)
        EXPECT_TRUE(r.v[column] > 0.0) << r.packType << " " << r.material << " " << r.vendor << " " << r.size
                                       << ", column " << column + 1 << ": " << r.v[column];
}

// A value an input's class refuses is the input missing, with one line naming it: a packing factor
// that is neither a factor above 0 nor a class from -6 to -1, a specific area, void fraction or
// nominal size below 0, any value not a number. The retrieval completes it as a missing one (a
// specific area not a number once came back as 1e35 where a missing one is filled from the row);
// the vacuum factors take a pressure below 0 as a missing one, above the threshold (it once took
// the vacuum row).
TEST(PackingRetrieval, ARefusedValueIsAMissingOne) {
  using namespace kolm::testing::contract;
  const RevisionInForce latest(0);
  const std::vector<kolm::testing::Refusal> r =
      kolm::testing::Refusals("KOLM_RETRPF")
          .magnitudes({"specificArea", "voidFraction", "nominalSize"})
          .at({"packingFactor"}, {-0.5, -7.0, -1e-300, 0.0, -0.0})
          .signed_values({"packingFactor", "c1", "c2", "c3", "cl", "cv"});
  for (const std::int64_t type : {607, 15})
    kolm::testing::expect_refused_as_missing(
        KOLM_ROW(KOLM_RETRPF, "",
                 {i("packType", {type}), i("vendor", {type == 607 ? 4 : 6}), i("material", {2}),
                  i("size", {type == 607 ? 703 : 114}), io("packingFactor", {M}), io("specificArea", {M}),
                  io("voidFraction", {M}), io("c1", {M}), io("c2", {M}), io("c3", {M}), iout("stichlmairFlag"),
                  io("nominalSize", {M}), out("raschig5"), out("raschig1"), out("raschig2"), out("raschig3"),
                  out("raschig4"), io("cl", {M}), io("cv", {M}), out("wallis", 9), iout("status")}),
        r);
  const std::vector<kolm::testing::Refusal> v =
      kolm::testing::Refusals("KOLM_PACKFC_VAC").magnitudes({"pressure"}).signed_values({"packingFactor"});
  for (const double pf : {-2.5, 40.0})
    kolm::testing::expect_refused_as_missing(
        KOLM_ROW(KOLM_PACKFC_VAC, "", {io("packingFactor", {pf}), in("pressure", {5000.0})}), v);
  // Any other factor is the entry's to leave unchanged: -0.5 and -7 refuse nothing here.
  for (const double pf : {-0.5, -7.0, 0.0}) {
    const kolm::testing::CallOutcome o =
        kolm::testing::call_with(KOLM_ROW(KOLM_PACKFC_VAC, "", {io("packingFactor", {pf}), in("pressure", {5000.0})}),
                                 "packingFactor", pf);
    EXPECT_EQ(o.words[0].value, pf);
    EXPECT_TRUE(o.lines.empty());
  }
}
