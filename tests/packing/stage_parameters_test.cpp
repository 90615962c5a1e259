// The default correlation codes of a packed segment (XV_PKCORRDEF) and the corrugation twin
// (G_XV_RTXVPP).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <cstdint>
#include <vector>

#include "kolm/packing_defaults.h"
#include "kolm/tray_geometry.h"
#include "numeric/real.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::DerivArray;

TEST(StageParameters, PackedSegmentCodes) {
  struct Case {
    std::int64_t type, vendor, a, b, c, d;  // d in
    std::int64_t ea, eb, ec, ed;
  };
  const Case cases[] = {
      {504, 9, IMISS, IMISS, IMISS, IMISS, 4, 1, 6, 5},   {504, 15, IMISS, IMISS, IMISS, IMISS, 11, 1, 11, 7},
      {15, 6, IMISS, IMISS, IMISS, IMISS, 1, 1, 1, 1},    {504, 6, IMISS, IMISS, IMISS, IMISS, 11, 1, 11, 2},
      {504, 9, IMISS, IMISS, IMISS, 3, 4, 1, 6, 5},       {504, 9, IMISS, IMISS, IMISS, 150, 4, 1, 6, 150},
      {504, 15, IMISS, IMISS, IMISS, 99, 11, 1, 11, 7},   {15, 6, 3, IMISS, IMISS, IMISS, 3, 1, 3, 3},
      {15, 6, 5, IMISS, IMISS, IMISS, 5, 1, 5, 6},        {15, 6, 7, IMISS, IMISS, IMISS, 7, 1, 1, 1},
      {504, 6, 7, IMISS, 5, IMISS, 7, 1, 5, 6},           {504, 6, 20, 2, IMISS, 8, 20, 2, 20, 8},
      {504, 6, 13, IMISS, IMISS, IMISS, 13, 1, 11, 2},
  };
  for (const Case& c : cases) {
    std::int64_t a = c.a, b = c.b, cc = c.c, d = c.d;
    XV_PKCORRDEF(&c.type, &c.vendor, &a, &b, &cc, &d);
    EXPECT_EQ((std::array<std::int64_t, 4>{a, b, cc, d}), (std::array<std::int64_t, 4>{c.ea, c.eb, c.ec, c.ed}))
        << c.type << "/" << c.vendor << "/" << c.a << "/" << c.d;
  }
}

TEST(StageParameters, CorrugationTwinIsValuesOnly) {
  const std::int64_t p = 2, type = 504, vendor = 8, material = 1, size = 614;
  std::array<double, 16> rec;
  rec.fill(RMISS);
  std::array<double, 16> want = rec;
  double hetp = 0.4;
  std::int64_t status = 9, want_status = 9;
  XV_RTXVPP(&type, &vendor, &material, &size, &hetp, want.data(), &want_status);
  DerivArray gh(3, 1);
  G_XV_RTXVPP(&p, &type, &vendor, &material, &size, &hetp, gh.col(0), gh.ldg(), rec.data(), &status);
  EXPECT_EQ(rec, want);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(gh.intact_from_row(0));
  const std::int64_t none = 0;
  rec.fill(RMISS);
  G_XV_RTXVPP(&none, &type, &vendor, &material, &size, nullptr, nullptr, nullptr, rec.data(), &status);
  EXPECT_EQ(rec, want);
}

}  // namespace
