// SetHydraulic of all four section families through the C interface: the stage range is
// counted without overflow and must lie within the declared stages of the column, so that no
// call reads beyond the caller's arrays (heap blocks of exactly one value per column stage, so
// that AddressSanitizer sees any read past them).
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "kolm/packing_sections.h"
#include "kolm/tray_sections.h"
#include "numeric/real.h"

namespace {

using kolm::numeric::RMISS;

constexpr int kColumn = 10;

// Fourteen arrays of one value per column stage; quantity q of column stage k holds 100 q + k.
struct Traffic {
  std::vector<std::unique_ptr<double[]>> a;
  Traffic() {
    for (int q = 0; q < 14; ++q) {
      a.push_back(std::make_unique<double[]>(kColumn));
      for (int k = 0; k < kColumn; ++k) a[q][k] = 100.0 * q + k + 1;
    }
  }
  double* operator[](int q) const { return a[static_cast<std::size_t>(q)].get(); }
};
#define KOLM_TEST_ARRAYS(t) t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13]

// One family: its factory, stage declaration, SetHydraulic and the pressure of stage object i.
template <class H>
struct Family {
  const char* name;
  H* (*make)();
  void (*free)(H*);
  int (*setStages)(H*, int, int, int);
  bool (*setHydraulic)(H*, int, int, const Traffic&);
  double (*pressure)(H*, int);
};

#define KOLM_TEST_FAMILY(F, Section, Kind, Item)                                                     \
  const Family<Section> k##F = {                                                                   \
      #F, QVKOLM_Get##Kind, QVKOLM_Free##Kind, QVKOLM_##F##_SetStages,                              \
      [](Section* h, int first, int last, const Traffic& t) {                                      \
        return QVKOLM_##F##_SetHydraulic(h, first, last, KOLM_TEST_ARRAYS(t));                     \
      },                                                                                           \
      [](Section* h, int i) { return QVKOLM_##F##_GetIth##Item(h, i)->Pressure; }};
KOLM_TEST_FAMILY(TSS, CQVTraySizingSection, TraySizingSection, TrayForSizing)
KOLM_TEST_FAMILY(TRS, CQVTrayRatingSection, TrayRatingSection, TrayForRating)
KOLM_TEST_FAMILY(PSS, CQVPackSizingSection, PackSizingSection, PackForSizing)
KOLM_TEST_FAMILY(PRS, CQVPackRatingSection, PackRatingSection, PackForRating)
#undef KOLM_TEST_FAMILY

// The pressure array is quantity 11: column stage k holds 1100 + k.
constexpr double pressure_of(int columnStage) { return 1100.0 + columnStage; }

template <class H>
void check_family(const Family<H>& f) {
  SCOPED_TRACE(f.name);
  const Traffic t;
  H* h = f.make();
  ASSERT_EQ(f.setStages(h, kColumn, 1, 4), 0);
  struct Case {
    int first, last;
    bool accepted;
  };
  // Refused ranges copy nothing; an empty range (last < first) is accepted and copies nothing.
  const Case untouched[] = {
      {INT_MAX, INT_MIN, true},  // last - first + 1 once wrapped to 2 and read near INT_MAX
      {INT_MIN, INT_MAX, false}, {0, 3, false},         {-5, -2, false},        {9, 12, false},
      {INT_MAX, INT_MAX, false}, {1, 5, false},         {kColumn, kColumn + 3, false},
      {5, 4, true},              {INT_MIN, INT_MIN + 3, false},
  };
  for (const Case& c : untouched) {
    EXPECT_EQ(f.setHydraulic(h, c.first, c.last, t), c.accepted) << c.first << ".." << c.last;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.pressure(h, i), RMISS) << c.first << ".." << c.last << " object " << i;
  }
  // Any four stages of the column may feed the four stage objects, up to the last one.
  ASSERT_TRUE(f.setHydraulic(h, 7, 10, t));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.pressure(h, i), pressure_of(7 + i));
  ASSERT_TRUE(f.setHydraulic(h, 1, 4, t));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.pressure(h, i), pressure_of(1 + i));
  // A failed SetStages leaves no stages declared (the old stage objects stay): nothing is copied.
  ASSERT_EQ(f.setStages(h, 0, 1, 4), 900000057);
  EXPECT_FALSE(f.setHydraulic(h, 5, 8, t));
  EXPECT_FALSE(f.setHydraulic(h, 1, 4, t));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.pressure(h, i), pressure_of(1 + i));
  f.free(h);
}

TEST(SetHydraulic, CountsWithoutOverflowAndStaysWithinTheDeclaredStages) {
  check_family(kTSS);
  check_family(kTRS);
  check_family(kPSS);
  check_family(kPRS);
}

}  // namespace
