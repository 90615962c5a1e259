#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "frame/packing_fixture.h"
#include "kolm/packing_specification.h"
#include "kolm/results.h"
#include "frame/section_members.h"
#include "support/packing_revision.h"

namespace {

using namespace packing_test;
constexpr double kHidden = -1e35;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- constant sets ---------------------------------------------------------------------------

TEST(PackingConstants, StichlmairAndWallisAreAllOrNothing) {
  CQVPacking p;
  EXPECT_EQ(p.setStichlmairConst(1, 2, 3), 0);
  EXPECT_EQ(p.setStichlmairConst(1, 2, 1e9), 900000057);
  double c[3];
  p.getStichlmairConst(&c[0], &c[1], &c[2]);
  for (double x : c) EXPECT_EQ(x, M);
  EXPECT_EQ(p.setStichlmairConst(-1e8, 1e8, 0.5), 0);  // bounds inclusive
  p.getStichlmairConst(&c[0], &c[1], &c[2]);
  EXPECT_EQ(c[0], -1e8);
  EXPECT_EQ(c[2], 0.5);
  // A NaN lies outside the range: the whole set becomes missing.
  for (const auto& [c1, c2, c3] : {std::tuple{kNaN, kNaN, kNaN}, std::tuple{1.0, kNaN, 2.0}}) {
    EXPECT_EQ(p.setStichlmairConst(c1, c2, c3), 900000057);
    p.getStichlmairConst(&c[0], &c[1], &c[2]);
    for (double x : c) EXPECT_EQ(x, M);
    ASSERT_EQ(p.setStichlmairConst(1, 2, 3), 0);
  }

  // Each value is taken as the host's real before the check: -0 is stored as +0, and 1e35 or more
  // as 1e35, which lies outside the range.
  EXPECT_EQ(p.setStichlmairConst(-0.0, 1, 2), 0);
  p.getStichlmairConst(&c[0], &c[1], &c[2]);
  EXPECT_FALSE(std::signbit(p.C1));
  EXPECT_FALSE(std::signbit(c[0]));
  EXPECT_EQ(p.setStichlmairConst(1, kInf, 2), 900000057);
  EXPECT_EQ(p.C2, M);

  double w[9];
  EXPECT_EQ(p.setWallisConst(1, 2, 3, 4, 5, 6, 7, 8, 9), 0);
  p.getWallisConst(&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8]);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(w[k], k + 1);
  EXPECT_EQ(p.setWallisConst(1, 2, 3, 4, 5, 6, 7, 8, -1.5e8), 900000057);
  p.getWallisConst(&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8]);
  for (double x : w) EXPECT_EQ(x, M);
  ASSERT_EQ(p.setWallisConst(1, 2, 3, 4, 5, 6, 7, 8, 9), 0);
  EXPECT_EQ(p.setWallisConst(1, 2, 3, 4, kNaN, 6, 7, 8, 9), 900000057);
  p.getWallisConst(&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8]);
  for (double x : w) EXPECT_EQ(x, M);
}

TEST(PackingConstants, RaschigAccessorsUseTheirOwnOrder) {
  CQVPacking p;
  p.setRaschigConst(1, 2, 3, 4, 5, 6, 7);  // r1, r2, CL, r3, r4, r5, CV
  EXPECT_EQ(p.RaschigConst1, 1);
  EXPECT_EQ(p.RaschigConst2, 2);
  EXPECT_EQ(p.CL, 3);
  EXPECT_EQ(p.RaschigConst3, 4);
  EXPECT_EQ(p.RaschigConst4, 5);
  EXPECT_EQ(p.RaschigConst5, 6);
  EXPECT_EQ(p.CV, 7);
  EXPECT_EQ(p.getCL(), 3);
  EXPECT_EQ(p.getCV(), 7);
  double r[7];
  p.RaschigConst4 = M;
  p.HideData();
  p.getRaschigConst(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6]);
  EXPECT_EQ(r[0], kHidden);
  EXPECT_EQ(r[4], M);  // a missing constant stays missing
  EXPECT_EQ(p.CorrugationAngle, 45.0);

  // Stored unchecked, each as the host's real (-0 as +0, 1e35 or more as 1e35); a value that is
  // not finite is held for the catalogue fill and read back as missing.
  p.setRaschigConst(-0.0, 1e36, kNaN, -kInf, kInf, std::nextafter(M, kInf), 2);
  EXPECT_FALSE(std::signbit(p.RaschigConst1));
  EXPECT_EQ(p.RaschigConst2, M);
  EXPECT_TRUE(std::isnan(p.CL));
  EXPECT_EQ(p.RaschigConst3, -kInf);
  EXPECT_EQ(p.RaschigConst4, M);
  EXPECT_EQ(p.RaschigConst5, M);
  p.getRaschigConst(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6]);
  EXPECT_FALSE(std::signbit(r[0]));
  for (int k : {1, 2, 3, 4, 5}) EXPECT_EQ(r[k], M) << k;
  EXPECT_EQ(r[6], 2);
  EXPECT_EQ(p.getCL(), M);
}

TEST(PackingSpecification, NewPackingIsEmpty) {
  CQVPacking p;
  int codes[4];
  p.getPacking(&codes[0], &codes[1], &codes[2], &codes[3]);
  for (int c : codes) EXPECT_EQ(c, kIMiss);
  for (double x : {p.VoidFractionRes, p.SpecificSurfaceAreaRes, p.NominalDiameter, p.SheetThickness, p.VoidFraction,
                   p.SpecificSurfaceArea, p.PackingFactor, p.C1, p.CL, p.RaschigConst5, p.CorrugationBase,
                   p.WallisConst[8]})
    EXPECT_EQ(x, M);
  EXPECT_EQ(p.CorrugationAngle, 45.0);
  EXPECT_STREQ(p.PackType.name, "");
}

// Every range-checked physical parameter: bounds, just outside and NaN (old value kept). A value
// of 1e35 or more is taken as 1e35, which a closed bound above it accepts.
TEST(PackingSpecification, PhysicalParameterRanges) {
  struct Row {
    const char* name;
    int (CQVPacking::*set)(double);
    double (CQVPacking::*get)();
    double lo, hi;
    bool upperOpen;
  };
  const Row rows[] = {
#define KOLM_TEST_ROW(Owner, Type, Field, Lo, Hi, Upper, Families, ...) \
  {#Field, &Owner::set##Field, &Owner::get##Field, Lo, Hi, KOLM_UPPER_##Upper},
      KOLM_PACKING_CHECKED(KOLM_TEST_ROW)
#undef KOLM_TEST_ROW
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CQVPacking p;
    EXPECT_EQ((p.*r.set)(r.lo), 0);
    EXPECT_EQ((p.*r.set)(r.lo * 0.5), 900000057);
    EXPECT_EQ((p.*r.get)(), r.lo);
    const double justAbove = std::nextafter(r.hi, 2 * r.hi);
    EXPECT_EQ((p.*r.set)(r.upperOpen ? r.hi : justAbove), r.upperOpen || r.hi < M ? 900000057 : 0);
    if (!r.upperOpen) {
      EXPECT_EQ((p.*r.set)(r.hi), 0);
    }
    const double kept = (p.*r.get)();
    EXPECT_EQ((p.*r.set)(kNaN), 900000057);
    EXPECT_EQ((p.*r.get)(), kept);
  }
}

TEST(PackingSpecification, SheetThickness) {
  struct Case {
    int packType;
    double x;
    int code;
    double stored;
  };
  const Case cases[] = {
      {15, 0.005, 600000062, 0.005}, {15, 0.002, 0, 0.002},    {15, 0.008, 900000057, M},
      {15, -1.0, 0, -1.0},           {504, 0.001, 0, M},       {504, 0.5, 0, M},
      {15, kNaN, 900000057, M},  // a NaN lies in no range
      // -0 is stored as +0; 1e35 or more is refused as 1e35 is; nor is an infinite thickness stored
      {15, -0.0, 0, 0.0},            {15, 1e36, 900000057, M}, {15, kInf, 900000057, M},
      {15, -kInf, 900000057, M},
  };
  for (const Case& c : cases) {
    CQVPacking p;
    p.PackType.code = c.packType;
    p.SheetThickness = 0.001;
    EXPECT_EQ(p.setSheetThickness(c.x), c.code) << c.packType << " " << c.x;
    EXPECT_EQ(p.getSheetThickness(), c.stored) << c.packType << " " << c.x;
    EXPECT_EQ(std::signbit(p.SheetThickness), std::signbit(c.stored)) << c.packType << " " << c.x;
  }
}

// ---- completion from the catalogue -----------------------------------------------------------

using PackingFill = FixtureCatalogue;

TEST_F(PackingFill, ExemptNamesLeaveEverythingAlone) {
  struct Names {
    const char *type, *material, *size;
  };
  for (const Names& n : {Names{"MELLAPAKPL", "STANDARD", ""}, Names{"NEXRING", "STANDARD", "25-MM"},
                         Names{"MELLAGRID", "STANDARD", "40AF"}}) {
    CQVPacking p;
    auto t = named<CodeNameDesc_Type>(n.type);
    auto v = named<CodeNameDesc_Type>("SULZER");
    auto m = named<CodeName_Type>(n.material);
    auto s = named<CodeName_Type>(n.size);
    const CQVKOLMResult r = p.setPacking(&t, &v, &m, &s);
    EXPECT_EQ(r.Code, 0) << n.type;
    EXPECT_EQ(p.PackType.code, kIMiss);  // not even the codes are looked up
    EXPECT_EQ(p.SpecificSurfaceArea, M);
    EXPECT_EQ(p.CorrugationAngle, 45.0);
  }
}

TEST_F(PackingFill, FailuresByCodes) {
  CQVPacking p;
  CQVKOLMResult r;
  // Named by codes, the same NEXRING is not exempt: the key table has it, no parameter set does.
  EXPECT_FALSE(p.setPacking(38, 8, 7, 114, &r));
  EXPECT_EQ(r.Code, 500000004);
  ASSERT_EQ(r.NumberOfMessages, 1);
  EXPECT_STREQ(r.MessageText[0], "Failed to retrieve packing params from kolm_retrpf_c.");
  EXPECT_STREQ(r.Source, "FillPackingParameters");

  CQVKOLMResult miss;
  EXPECT_FALSE(p.setPacking(15, 9, 1, 1117, &miss));
  EXPECT_EQ(miss.Code, 900000060);
  // The record says what it refused.
  ASSERT_EQ(miss.NumberOfMessages, 1);
  EXPECT_STREQ(miss.MessageText[0], "Packing 15/9/1/1117 (type/vendor/material/size) is not in the catalogue.");
  EXPECT_STREQ(miss.Source, "FillPackingParameters");
  EXPECT_FALSE(p.setPacking(15, 9, 1, 1117, nullptr));
  EXPECT_EQ(p.SpecificSurfaceArea, M);

  // A name that is no vendor: the code check reports it.
  auto t = named<CodeNameDesc_Type>("PALL");
  auto v = named<CodeNameDesc_Type>("NOBODY");
  auto m = named<CodeName_Type>("PLASTIC");
  auto s = named<CodeName_Type>("25-MM");
  EXPECT_EQ(p.setPacking(&t, &v, &m, &s).Code, 500000002);
}

TEST_F(PackingFill, CatalogueConstantsAreHiddenUntilACalculationFillsThem) {
  CQVPacking p;
  ASSERT_TRUE(p.setPacking(15, 9, 1, 1114, nullptr));
  EXPECT_EQ(p.SpecificSurfaceArea, 220);
  EXPECT_EQ(p.PackingFactor, 171);
  EXPECT_EQ(p.VoidFraction, 0.91);
  EXPECT_EQ(p.NominalDiameter, 0.025);
  double r[7];
  p.getRaschigConst(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6]);
  for (double x : r) EXPECT_EQ(x, kHidden);
  double c[3];
  p.getStichlmairConst(&c[0], &c[1], &c[2]);
  EXPECT_EQ(c[0], M);

  // A host value survives; the hidden ones go out missing and come back as catalogue values.
  p.CL = 2.0;
  ASSERT_EQ(p.FillPackingParams(0, 0).Code, 0);
  p.getRaschigConst(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6]);
  const double expected[7] = {2.064, 0.528, 2.0, 0.865, 5.0, 2.696, 0.346};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(r[k], expected[k]) << k;
}

TEST_F(PackingFill, CorrugationFromTheStructuredTable) {
  CQVPacking p;
  ASSERT_TRUE(p.setPacking(504, 8, 7, 614, nullptr));
  EXPECT_EQ(p.CorrugationBase, kHidden);
  EXPECT_EQ(p.CorrugationAngle, 45.0);
  EXPECT_EQ(p.C1, 3.0);
  ASSERT_EQ(p.FillPackingParams(0, 0).Code, 0);
  EXPECT_EQ(p.CorrugationBase, 0.02175);
  EXPECT_EQ(p.CorrugationSide, 0.01594);
  EXPECT_EQ(p.CrimpHeight, 0.0115);
}

TEST_F(PackingFill, ObjectFreeFormHidesAndClearsVendorValues) {
  PackingParam_Type rec{};
  auto t = named<CodeNameDesc_Type>("PALL");
  auto v = named<CodeNameDesc_Type>("RASCHIG");
  auto m = named<CodeName_Type>("PLASTIC");
  auto s = named<CodeName_Type>("1-IN OR 25-MM");
  ASSERT_EQ(QVKOLM_FillPackingParamsC(1, 1, &rec, &t, &v, &m, &s), 0);
  EXPECT_EQ(rec.SpecificSurfaceArea, 220);
  EXPECT_EQ(rec.PackingFactor, M);  // RASCHIG
  EXPECT_EQ(rec.CL, kHidden);
  EXPECT_EQ(rec.RaschigConst5, kHidden);
  EXPECT_EQ(rec.WallisConst[0], M);

  // A caller's CL stays visible; the other Raschig values are taken afresh.
  PackingParam_Type given{};
  given.CL = 9.0;
  given.CV = M;
  given.RaschigConst1 = 7.0;
  given.NominalDiameter = given.VoidFraction = given.SpecificSurfaceArea = given.PackingFactor = M;
  given.C1 = given.C2 = given.C3 = M;
  given.CorrugationAngle = 45.0;
  ASSERT_EQ(QVKOLM_FillPackingParamsC(0, 1, &given, &t, &v, &m, &s), 0);
  EXPECT_EQ(given.CL, 9.0);
  EXPECT_EQ(given.CV, kHidden);
  EXPECT_EQ(given.RaschigConst1, kHidden);

  PackingParam_Type montz{};
  auto tm = named<CodeNameDesc_Type>("MONTZPAC");
  auto vm = named<CodeNameDesc_Type>("MONTZ");
  auto mm = named<CodeName_Type>("STANDARD");
  auto sm = named<CodeName_Type>("B1-350MN");
  ASSERT_EQ(QVKOLM_FillPackingParamsC(1, 0, &montz, &tm, &vm, &mm, &sm), 0);
  EXPECT_EQ(montz.SpecificSurfaceArea, M);
  EXPECT_EQ(montz.PackingFactor, M);
  EXPECT_EQ(montz.CorrugationAngle, M);

  auto unknown = named<CodeName_Type>("17-MM-X");
  EXPECT_EQ(QVKOLM_FillPackingParamsC(1, 1, &montz, &tm, &vm, &mm, &unknown), 500000002);
}

// The caller's record comes back with its reals as the host's reals, also where the fill leaves
// them alone (a packing the catalogue completes from elsewhere): -0 as +0, 1e35 or more as 1e35.
TEST_F(PackingFill, ObjectFreeFormHandsTheRecordBackAsTheHostsReals) {
  PackingParam_Type rec{};
  rec.NominalDiameter = -0.0;
  rec.VoidFraction = 1e36;
  rec.SpecificSurfaceArea = kInf;
  rec.PackingFactor = std::nextafter(M, kInf);
  rec.C1 = rec.C2 = rec.C3 = 1e300;
  rec.CorrugationAngle = -0.0;
  for (double& w : rec.WallisConst) w = kInf;
  auto t = named<CodeNameDesc_Type>("NEXRING");
  auto v = named<CodeNameDesc_Type>("SULZER");
  auto m = named<CodeName_Type>("STANDARD");
  auto s = named<CodeName_Type>("25-MM");
  ASSERT_EQ(QVKOLM_FillPackingParamsC(0, 0, &rec, &t, &v, &m, &s), 0);
  EXPECT_FALSE(std::signbit(rec.NominalDiameter));
  EXPECT_EQ(rec.NominalDiameter, 0.0);
  for (double x : {rec.VoidFraction, rec.SpecificSurfaceArea, rec.PackingFactor, rec.C1, rec.C2, rec.C3})
    EXPECT_EQ(x, M);
  EXPECT_FALSE(std::signbit(rec.CorrugationAngle));
  for (double w : rec.WallisConst) EXPECT_EQ(w, M);
}

TEST(PackingSpecification, DefaultPressureDropMethodByNames) {
  auto t = named<CodeNameDesc_Type>("PALL");
  auto v = named<CodeNameDesc_Type>("GENERIC");
  auto req = named<CodeNameDesc_Type>("STICHLM");
  CodeNameDesc_Type out{};
  int f1 = 7, f2 = 7;
  ASSERT_EQ(QVKOLM_GetPackingDPMethodC(1, &t, &v, &req, &out, &f1, &f2, 0), 0);
  EXPECT_EQ(out.code, 13);
  EXPECT_STREQ(out.name, "STICHLM");
  EXPECT_EQ(f1, 0);
  EXPECT_EQ(f2, 1);

  auto none = named<CodeNameDesc_Type>("");
  ASSERT_EQ(QVKOLM_GetPackingDPMethodC(2, &t, &v, &none, &out, &f1, &f2, 0), 0);
  EXPECT_EQ(out.code, 10);
  EXPECT_STREQ(out.name, "ECKERT");
  EXPECT_EQ(f1, 1);

  // A failed check hands back both flags as 0.
  auto noType = named<CodeNameDesc_Type>("");
  EXPECT_EQ(QVKOLM_GetPackingDPMethodC(2, &noType, &v, &none, &out, &f1, &f2, 0), 500000002);
  EXPECT_EQ(f1, 0);
  EXPECT_EQ(f2, 0);
}

TEST(PackingSpecification, PackingDatabaseRevision) {
  const kolm::testing::PackingRevisionGuard revision;
  auto rev = named<CodeNameDesc_Type>("REV4");
  EXPECT_EQ(QVKOLM_SetPackingDB(&rev), 0);
  CodeNameDesc_Type read{};
  EXPECT_EQ(QVKOLM_GetPackingDB(&read), 0);
  EXPECT_EQ(read.code, 4);
  EXPECT_STREQ(read.name, "REV4");
  auto unknown = named<CodeNameDesc_Type>("REV9");
  EXPECT_EQ(QVKOLM_SetPackingDB(&unknown), 500000002);
  EXPECT_EQ(QVKOLM_GetPackingDB(&read), 0);
  EXPECT_EQ(read.code, 0);
  EXPECT_STREQ(read.name, "LATEST");
}

}  // namespace
