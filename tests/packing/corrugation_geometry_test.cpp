/*
 * Checks the routine that completes the corrugation geometry of a 16-word packing record. Words 5,
 * 6 and 7 hold the base, side and crimp lengths and word 10 the angle; the call fills those that
 * arrive missing and keeps those given. The tests reach the same lookup through the by-reference
 * entry, the by-value entry and the Dual template, so the type 504, material 1, size 614 lengths
 * recur in them. A last test holds refused words to the same outcome as missing ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "kolm/packing_defaults.h"
#include "numeric/real.h"
#include "packing/corrugation_geometry.h"
#include "support/by_reference_call.h"
#include "support/refused_as_missing.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;

std::array<double, 16> missing_record() {
  std::array<double, 16> r;
  r.fill(RMISS);
  return r;
}

// Status 0 does not promise lengths: 504/2/640 returns 0 with all three still missing. The angle
// is filled even where the status is -1, as 45 for 15/2/114.
struct CorrCase {
  int64_t type, material, size;
  double angleIn;
  int64_t status;
  double base, side, crimp, angle;  // expected; RMISS for lengths left missing
};

TEST(CorrugationGeometry, TableLookupAndDefaults) {
  const CorrCase cases[] = {
      {504, 1, 614, RMISS, 0, 0.0259, 0.01849, 0.0132, 45},
      {504, 7, 614, RMISS, 0, 0.02175, 0.01594, 0.0115, 45},
      {504, 2, 613, RMISS, 0, 0.02175, 0.01594, 0.0115, 60},
      {701, 7, 614, RMISS, -1, RMISS, RMISS, RMISS, 45},
      {701, 2, 614, RMISS, 0, 0.024892, 0.0176, 0.012446, 47.5},
      {504, 2, 640, RMISS, 0, RMISS, RMISS, RMISS, 45},
      {504, 2, 640, 30.0, 0, RMISS, RMISS, RMISS, 30},
      {504, 2, 605, 30.0, 0, 0.027, 0.01981, 0.0145, 30},
      {15, 2, 114, RMISS, -1, RMISS, RMISS, RMISS, 45},
      {509, 1, 999, RMISS, 0, 0.011, 0.00867, 0.0067, 60},
      {509, 3, 1, RMISS, 0, 0.0107, 0.00883, 0.007, 60},
      {902, 1, 633, RMISS, 0, 0.029, 0.02309, 0.0175, 50},
      {607, 2, 705, RMISS, 0, 0.0946691, 0.0536097, 0.0251682, 45},
      {607, 1, 705, RMISS, -1, RMISS, RMISS, RMISS, 45},
  };
  for (const CorrCase& c : cases) {
    auto rec = missing_record();
    rec[10] = c.angleIn;
    const int64_t vendor = 8;
    double hetp = 0.5;
    // 99 is no expected status, so a call that leaves the status unwritten fails the row.
    int64_t status = 99;
    XV_RTXVPP(&c.type, &vendor, &c.material, &c.size, &hetp, rec.data(), &status);
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.material << "/" << c.size);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(rec[5], c.base);
    EXPECT_EQ(rec[6], c.side);
    EXPECT_EQ(rec[7], c.crimp);
    EXPECT_EQ(rec[10], c.angle);
    EXPECT_EQ(hetp, 0.5);
    // Words outside 5, 6, 7 and 10 must keep the marker, which shows that the call writes nowhere
    // else in the record.
    for (int i : {0, 1, 2, 3, 4, 8, 9, 11, 12, 13, 14, 15}) EXPECT_EQ(rec[i], RMISS);
  }
}

TEST(CorrugationGeometry, GivenLengthsStay) {
  auto rec = missing_record();
  rec[5] = 0.03;
  rec[7] = 2e35;  // anything at or above the marker counts as missing
  int64_t status = 0;
  xv_rtxvpp_c(504, 8, 1, 614, nullptr, rec.data(), &status);
  EXPECT_EQ(rec[5], 0.03);
  // Words are completed one by one: the given base 0.03 stays although the table has 0.0259, while
  // side and crimp come from that same row.
  EXPECT_EQ(rec[6], 0.01849);
  EXPECT_EQ(rec[7], 0.0132);
}

TEST(CorrugationGeometry, DualGivesTheSameValuesWithoutDerivatives) {
  kolm::numeric::set_active_directions(2);
  std::array<Dual, 16> rec;
  for (Dual& x : rec) x = Dual(RMISS);
  rec[6] = Dual(0.02);
  // A seeded derivative on the given side must survive the call, while the base filled from the
  // table gets 0.
  rec[6].d[0] = 1.0;
  int64_t status = 5;
  kolm::packing::rtxvpp<Dual>(504, 1, 614, rec.data(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rec[5].v, 0.0259);
  EXPECT_EQ(rec[5].d[0], 0.0);
  EXPECT_EQ(rec[6].v, 0.02);
  EXPECT_EQ(rec[6].d[0], 1.0);
  EXPECT_EQ(rec[10].v, 45.0);
  // The direction count outlives the Dual values, so it is put back to 0 for the tests that
  // follow.
  kolm::numeric::set_active_directions(0);
}

// A corrugation word of the record that is not a number or lies beyond 1e30 is refused as a missing
// one, with one line naming the record: completed as a missing one is (an angle not a number once
// came back as 1e35 where a missing one is 45).
TEST(CorrugationGeometry, ARefusedWordIsAMissingOne) {
  using namespace kolm::testing::contract;
  std::vector<double> refused = kolm::testing::kNoNumber;
  // 5e32 and -1e35 both lie below the 1e35 marker, so a plain comparison with it would take them
  // as given lengths.
  refused.insert(refused.end(), {5e32, -5e32, -1e35});
  const std::vector<kolm::testing::Refusal> r = kolm::testing::Refusals("XV_RTXVPP").at(
      {"stagePar[5]", "stagePar[6]", "stagePar[7]", "stagePar[10]"}, refused, "STAGEPAR");
  // 504/1/614 has a table row and type 15 has none, so refusal is checked both with lengths to
  // fill in and without.
  for (const std::int64_t type : {504, 15})
    kolm::testing::expect_refused_as_missing(
        KOLM_TWIN_ROW(XV_RTXVPP, "", {p(), i("packType", {type}), i("vendor", {8}), i("material", {1}), i("size", {614}),
                                      in("hetp", {0.4}), g(), l(),
                                      io("stagePar", std::vector<double>(16, 0.5)).writes({5, 6, 7, 10}),
                                      iout("status")}),
        r);
  std::array<double, 16> rec{};
  rec.fill(kolm::numeric::RMISS);
  rec[10] = kolm::testing::kNoNumber[0];
  const std::int64_t type = 15, vendor = 6, material = 1, size = 114;
  std::int64_t status = 0;
  double hetp = 0.4;
  XV_RTXVPP(&type, &vendor, &material, &size, &hetp, rec.data(), &status);
  EXPECT_EQ(rec[10], 45.0);
}

}  // namespace
