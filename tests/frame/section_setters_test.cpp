// Every range-checked setter of the four section families as a host reaches it through the C
// interface: one row per field table row and family it names, the paired rows of the packed
// sections among them, so that a row added to a table is covered with its range and the way the
// host's reals are taken in.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/section_members.h"
#include "kolm/packing_sections.h"
#include "kolm/tray_sections.h"
#include "support/section_set.h"

namespace {

using kolm::numeric::RMISS;
using kolm::testing::SectionSet;

constexpr double kInf = std::numeric_limits<double>::infinity();

// One range-checked quantity as the host reaches it, and the field that holds it: accepted
// lo <= v <= hi, or lo <= v < hi.
struct RangeRow {
  std::string name;
  std::function<int(double)> set;
  std::function<double()> get;
  std::function<double()> held;
  double lo, hi;
  bool upper_open;
  bool integer;
};

// The section of each family in a SectionSet.
#define HANDLE_TSS tss
#define HANDLE_TRS trs
#define HANDLE_PSS pss
#define HANDLE_PRS prs
#define RANGE_ROW(F, Type, Field, Lo, Hi, Open)                                                        \
  RangeRow{#F "_" #Field,                                                                              \
           [&x](double v) { return QVKOLM_##F##_Set##Field(x.HANDLE_##F, static_cast<Type>(v)); },    \
           [&x] { return static_cast<double>(QVKOLM_##F##_Get##Field(x.HANDLE_##F)); },                \
           [&x] { return static_cast<double>(x.HANDLE_##F->Field); }, Lo, Hi, Open, std::is_integral_v<Type>},
#define CHECKED_ROW(Owner, Type, Field, Lo, Hi, Upper, Families, ...) \
  KOLM_FAMILIES_##Families(RANGE_ROW, Type, Field, Lo, Hi, KOLM_UPPER_##Upper)
// A paired row accepts 1e-10 <= v < 1e35.
#define PAIRED_ROW(Owner, Field, Partner, Families, ...) \
  KOLM_FAMILIES_##Families(RANGE_ROW, double, Field, 1e-10, RMISS, true)

std::vector<RangeRow> range_rows(SectionSet& x) {
  return {
      KOLM_COLUMN_SECTION_CHECKED(CHECKED_ROW) KOLM_RATING_SECTION_CHECKED(CHECKED_ROW)
      KOLM_TRAY_SECTION_CHECKED(CHECKED_ROW) KOLM_TRAY_SIZING_CHECKED(CHECKED_ROW)
      KOLM_DOWNCOMER_CHECKED(CHECKED_ROW) KOLM_VALVE_LAYOUT_CHECKED(CHECKED_ROW)
      KOLM_CAP_LAYOUT_CHECKED(CHECKED_ROW) KOLM_TRAY_RATING_CHECKED(CHECKED_ROW)
      KOLM_PACKING_CHECKED(CHECKED_ROW) KOLM_PACK_SECTION_CHECKED(CHECKED_ROW)
      KOLM_PACK_SECTION_PAIRED(PAIRED_ROW) KOLM_PACK_SIZING_PAIRED(PAIRED_ROW)
  };
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Bounds accepted (an open upper bound rejected), values just outside and NaN rejected with
// 900000057 and the old value kept. A real of 1e35 or more is taken as exactly 1e35 before the
// check (a closed bound above 1e35 accepts it as 1e35, an open bound at 1e35 refuses it), and -0
// as +0: each answers and stores, bit for bit, what its value taken so does.
TEST(SectionSetters, EveryRangeRule) {
  SectionSet x;
  const std::vector<RangeRow> rows = range_rows(x);
  ASSERT_FALSE(rows.empty());
  for (const RangeRow& row : rows) {
    SCOPED_TRACE(row.name);
    const double below = row.integer ? row.lo - 1 : std::nextafter(row.lo, -kInf);
    const double above = row.integer ? row.hi + 1 : std::nextafter(row.hi, kInf);
    EXPECT_EQ(row.set(row.lo), 0);
    EXPECT_EQ(row.get(), row.lo);
    EXPECT_EQ(row.set(below), 900000057);
    EXPECT_EQ(row.get(), row.lo);
    if (row.upper_open) {
      EXPECT_EQ(row.set(row.hi), 900000057);
      EXPECT_EQ(row.get(), row.lo);
      EXPECT_EQ(row.set(std::nextafter(row.hi, -kInf)), 0);
    } else {
      const double stored_hi = row.hi < RMISS ? row.hi : RMISS;
      EXPECT_EQ(row.set(row.hi), 0);
      EXPECT_EQ(row.get(), stored_hi);
      EXPECT_EQ(row.set(above), row.hi < RMISS ? 900000057 : 0);
      EXPECT_EQ(row.get(), stored_hi);
    }
    if (row.integer) continue;
    const double kept = row.get();
    EXPECT_EQ(row.set(std::nan("")), 900000057);
    EXPECT_EQ(row.get(), kept);

    struct Given {
      double value, as;
    };
    const Given given[] = {{-0.0, 0.0}, {1e36, RMISS}, {std::nextafter(RMISS, kInf), RMISS}, {1e300, RMISS},
                           {kInf, RMISS}};
    for (const Given& g : given) {
      ASSERT_EQ(row.set(row.lo), 0);
      const int answer = row.set(g.as);
      const double read = row.get(), held = row.held();
      ASSERT_EQ(row.set(row.lo), 0);
      EXPECT_EQ(row.set(g.value), answer) << g.value;
      EXPECT_EQ(bits(row.get()), bits(read)) << g.value;
      EXPECT_EQ(bits(row.held()), bits(held)) << g.value;
    }
  }
}

}  // namespace
