// The rule by which the correlation, default and property entries take a real in from a host and
// hand one back, and its derivative-entry form.
#include "numeric/host_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric/no_value.h"
#include "numeric/twin_entry.h"

namespace kn = kolm::numeric;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

}  // namespace

TEST(HostValues, TakenInAndHandedBack) {
  struct Case {
    double x;
    double kept, formed, handed;  // NaN: not a number
  };
  const double above = std::nextafter(1e35, kInf);
  const Case cases[] = {
      {-0.0, 0.0, 0.0, 0.0},          {0.0, 0.0, 0.0, 0.0},        {1.5, 1.5, 1.5, 1.5},
      {-2.0, -2.0, -2.0, -2.0},       {1e-300, 1e-300, 1e-300, 1e-300},
      {1e30, 1e30, 1e30, 1e30},       {-1e30, -1e30, -1e30, -1e30},
      {1e31, 1e31, 1e31, 1e35},       {-1e31, -1e31, -1e31, 1e35},  // beyond what a result may hold
      {1e35, 1e35, kNaN, 1e35},       {above, 1e35, kNaN, 1e35},    {1e36, 1e35, kNaN, 1e35},
      {1e300, 1e35, kNaN, 1e35},      {kInf, 1e35, kNaN, 1e35},     {-kInf, -kInf, -kInf, 1e35},
      {kNaN, kNaN, kNaN, 1e35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const double kept = kn::take_in(c.x), formed = kn::take_in<kn::Missing::formed>(c.x);
    if (std::isnan(c.kept)) EXPECT_TRUE(std::isnan(kept)); else EXPECT_EQ(bits(kept), bits(c.kept));
    if (std::isnan(c.formed)) EXPECT_TRUE(std::isnan(formed)); else EXPECT_EQ(bits(formed), bits(c.formed));
    EXPECT_EQ(bits(kn::hand_back(c.x)), bits(c.handed));
    EXPECT_EQ(kn::missing(formed), std::isnan(c.formed) || !(c.formed < 1e35));
  }
}

TEST(HostValues, CellsInAndOutAreHandedBackWhenTheEntryEnds) {
  double cells[3] = {-0.0, 1e36, 0.25};
  {
    kn::HostCells<3> c(cells);
    EXPECT_EQ(bits(c[0]), bits(0.0));
    EXPECT_EQ(c[1], 1e35);
    c[2] = kInf * c[2];  // a result without a value
    EXPECT_EQ(bits(cells[0]), bits(-0.0));  // the caller's cells only at the end
  }
  EXPECT_EQ(bits(cells[0]), bits(0.0));
  EXPECT_EQ(cells[1], 1e35);
  EXPECT_EQ(cells[2], 1e35);
  double formed[1] = {2e35};
  { kn::HostCells<1, kn::Missing::formed> c(formed); EXPECT_TRUE(std::isnan(*c)); }
  EXPECT_EQ(formed[0], 1e35);
}

TEST(HostValues, DerivativeEntriesTakeAndHandBackByTheSameRule) {
  struct Case {
    double value, d0, d1;
    double out, g0, g1;
    bool dropped;  // left missing for a derivative alone: named
  };
  const Case cases[] = {
      {2.0, -0.0, 3.0, 2.0, 0.0, 3.0, false},    // -0 rows as +0
      {-0.0, 1.0, -1.0, 0.0, 1.0, -1.0, false},  // the value likewise
      {2e31, 1.0, 1.0, 1e35, 0.0, 0.0, false},   // beyond 1e30: the marker without derivatives
      {2e31, kNaN, 1.0, 1e35, 0.0, 0.0, false},  // (a value without one first)
      {2.0, kInf, 1.0, 1e35, 0.0, 0.0, true},    // a derivative not finite
      {2.0, 1.0, kNaN, 1e35, 0.0, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const kn::TwinCall call(2);
    const double g_in[2] = {c.d0, c.d1};
    const kn::Dual r = call.take(c.value, g_in);
    double v = 7.0, g[3] = {7.0, 7.0, 7.0};
    call.hand_back(r, &v, g, "Y");
    EXPECT_EQ(bits(v), bits(c.out));
    EXPECT_EQ(bits(g[0]), bits(c.g0));
    EXPECT_EQ(bits(g[1]), bits(c.g1));
    EXPECT_EQ(g[2], 7.0);  // rows beyond the count untouched
    EXPECT_EQ(call.dropped(), c.dropped ? "Y" : "");
  }
  const kn::TwinCall call(1);
  const double one = 1.0;
  EXPECT_EQ(call.take(1e300, &one).v, 1e35);
  EXPECT_TRUE(std::isnan(call.take<kn::Missing::formed>(kInf, &one).v));
}
