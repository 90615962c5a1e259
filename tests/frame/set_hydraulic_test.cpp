// SetHydraulic of all four section families through the C interface: the stage range is
// counted without overflow and must lie within the declared stages of the column, so that no
// call reads beyond the caller's arrays (heap blocks of exactly one value per column stage, so
// that AddressSanitizer sees any read past them); the values are taken in as the host's reals.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "frame/tables/stage_fields.h"
#include "kolm/catalogue.h"
#include "kolm/packing_sections.h"
#include "kolm/results.h"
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

// One family: its factory, stage declaration, SetHydraulic, stage object i, and its pressure as
// the object holds it and as the family's stage getter reads it (the sizing family has none).
template <class H>
struct Family {
  const char* name;
  H* (*make)();
  void (*free)(H*);
  int (*setStages)(H*, int, int, int);
  bool (*setHydraulic)(H*, int, int, const Traffic&);
  CQVStage* (*stage)(H*, int);
  double (*pressure)(H*, int);
  double (*read_pressure)(H*, int);
};

#define KOLM_TEST_FAMILY(F, Section, Kind, Item, ReadPressure)                                       \
  const Family<Section> k##F = {                                                                   \
      #F, QVKOLM_Get##Kind, QVKOLM_Free##Kind, QVKOLM_##F##_SetStages,                              \
      [](Section* h, int first, int last, const Traffic& t) {                                      \
        return QVKOLM_##F##_SetHydraulic(h, first, last, KOLM_TEST_ARRAYS(t));                     \
      },                                                                                           \
      [](Section* h, int i) -> CQVStage* { return QVKOLM_##F##_GetIth##Item(h, i); },              \
      [](Section* h, int i) { return QVKOLM_##F##_GetIth##Item(h, i)->Pressure; }, ReadPressure};
#define KOLM_TEST_READ_PRESSURE(F, Section, Item) \
  [](Section* h, int i) { return QVKOLM_##F##_GetPressure(QVKOLM_##F##_GetIth##Item(h, i)); }
KOLM_TEST_FAMILY(TSS, CQVTraySizingSection, TraySizingSection, TrayForSizing, nullptr)
KOLM_TEST_FAMILY(TRS, CQVTrayRatingSection, TrayRatingSection, TrayForRating,
                 KOLM_TEST_READ_PRESSURE(TRS, CQVTrayRatingSection, TrayForRating))
KOLM_TEST_FAMILY(PSS, CQVPackSizingSection, PackSizingSection, PackForSizing,
                 KOLM_TEST_READ_PRESSURE(PSS, CQVPackSizingSection, PackForSizing))
KOLM_TEST_FAMILY(PRS, CQVPackRatingSection, PackRatingSection, PackForRating,
                 KOLM_TEST_READ_PRESSURE(PRS, CQVPackRatingSection, PackForRating))
#undef KOLM_TEST_READ_PRESSURE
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

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Every traffic value goes into the stage object as the host's real: -0 as +0, 1e35 or more as
// exactly 1e35. A NaN or -inf is kept for the calculation's input check, which refuses it as out
// of range; a stage getter reads it as missing.
template <class H>
void check_taken_in(const Family<H>& f) {
  SCOPED_TRACE(f.name);
  constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Given {
    double value, held, read;
  };
  const Given given[] = {{-0.0, 0.0, 0.0},     {1e36, RMISS, RMISS},  {std::nextafter(RMISS, inf), RMISS, RMISS},
                         {1e300, RMISS, RMISS}, {inf, RMISS, RMISS},   {-inf, -inf, RMISS},
                         {nan, nan, RMISS},     {-2.5, -2.5, -2.5}};
  for (const Given& g : given) {
    Traffic t;
    for (int q = 0; q < 14; ++q) t[q][0] = g.value;
    H* h = f.make();
    ASSERT_EQ(f.setStages(h, kColumn, 1, 1), 0);
    ASSERT_TRUE(f.setHydraulic(h, 1, 1, t));
    const CQVStage* s = f.stage(h, 0);
    const double held[] = {s->LiqMassFlowRate, s->VapMassFlowRate, s->LiqVolFlowRate, s->VapVolFlowRate,
                           s->LiqMassDensity,  s->VapMassDensity,  s->QR,             s->LiqViscosity,
                           s->VapViscosity,    s->SurfaceTension,  s->FlowParameter,  s->Pressure,
                           s->LiqMW,           s->VapMW};
    for (int q = 0; q < 14; ++q) {
      if (std::isnan(g.held)) {
        EXPECT_TRUE(std::isnan(held[q])) << "quantity " << q;
      } else {
        EXPECT_EQ(bits(held[q]), bits(g.held)) << g.value << ", quantity " << q;
      }
    }
    if (f.read_pressure != nullptr) {
      EXPECT_EQ(bits(f.read_pressure(h, 0)), bits(g.read)) << g.value;
    }
    f.free(h);
  }
}

TEST(SetHydraulic, TakesTheHostsReals) {
  check_taken_in(kTSS);
  check_taken_in(kTRS);
  check_taken_in(kPSS);
  check_taken_in(kPRS);
}

// The traffic of three stages of a C3/C4 splitter in setHydraulic order (mL, mV, QL, QV, rhoL,
// rhoV, QR, viscL, viscV, sigma, FP, P, MWL, MWV), the derived quantities left to the section, with
// quantity q of the middle stage set to `zero`.
constexpr int kSplitterStages = 3;
struct SplitterTraffic {
  std::vector<double> a[14];
  SplitterTraffic(int q, double zero) {
    const double stage[14] = {21.4, 26.9, RMISS, RMISS, 486.0, 36.2, RMISS, 0.09e-3, 0.009e-3, 0.0052, RMISS,
                              17.6e5, 48.3, 46.1};
    for (int k = 0; k < 14; ++k) a[k].assign(kSplitterStages, stage[k]);
    a[q][1] = zero;
  }
  template <class H, class Set>
  void give(H* h, Set set) {
    EXPECT_TRUE(set(h, 1, kSplitterStages, a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(),
                    a[5].data(), a[6].data(), a[7].data(), a[8].data(), a[9].data(), a[10].data(), a[11].data(),
                    a[12].data(), a[13].data()));
  }
};

// Calculates a section of the splitter's stages: the number of records it files, then the bits of
// the section's words and of each stage object's words.
template <class H, class Stage, class SectionWords, class StageWords>
std::vector<std::uint64_t> calculated(H* h, bool (*calculate)(H*, CQVKOLMResults*, CQVKOLMDiagnostic*),
                                      Stage* (*stage_at)(H*, int), SectionWords section_words,
                                      StageWords stage_words) {
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  EXPECT_TRUE(calculate(h, results, nullptr));
  std::vector<std::uint64_t> words = {static_cast<std::uint64_t>(results->getCount())};
  std::vector<double> reals = section_words(*h);
  for (int i = 0; i < kSplitterStages; ++i)
    for (const double x : stage_words(*stage_at(h, i))) reals.push_back(x);
  for (const double x : reals) words.push_back(bits(x));
  QVKOLM_FreeQVKOLMResults(results);
  return words;
}

#define KOLM_TEST_WORD(block, Field, ...) stage.Field,

// Every word a sieve tray sizing (flooding method 2) leaves in the section and its stage objects.
std::vector<std::uint64_t> sieve_sizing(int q, double zero) {
  CQVTraySizingSection* h = QVKOLM_GetTraySizingSection();
  QVKOLM_TSS_SetTrayType(h, KOLM_TRAY_SIEVE);
  QVKOLM_TSS_SetFloodingMethod(h, static_cast<TrayFloodingMethodEnum>(2));
  QVKOLM_TSS_SetStages(h, kSplitterStages, 1, kSplitterStages);
  SplitterTraffic(q, zero).give(h, QVKOLM_TSS_SetHydraulic);
  const std::vector<std::uint64_t> words = calculated(
      h, QVKOLM_TSS_Calculate, QVKOLM_TSS_GetIthTrayForSizing,
      [](const CQVTraySizingSection& s) {
        return std::vector<double>{s.DPRes, s.DiameterRes, s.SideWeirLengthRes, s.SideDCVelocityRes,
                                   s.DCAreaColumnAreaRatioRes, static_cast<double>(s.StageWithMaxDiameterRes)};
      },
      [](const CQVTrayForSizing& stage) {
        return std::vector<double>{KOLM_STAGE_DOUBLES(KOLM_TEST_WORD) KOLM_TRAY_SIZING_RESULTS(KOLM_TEST_WORD)
                                       stage.StageDiameterRes};
      });
  QVKOLM_FreeTraySizingSection(h);
  return words;
}

// Every word a packed rating (Pall rings, 0.5 m a stage, 1.8 m) leaves in the section and its
// segment objects.
std::vector<std::uint64_t> pall_rating(int q, double zero) {
  CQVPackRatingSection* h = QVKOLM_GetPackRatingSection();
  QVKOLM_PRS_SetStages(h, kSplitterStages, 1, kSplitterStages);
  SplitterTraffic(q, zero).give(h, QVKOLM_PRS_SetHydraulic);
  EXPECT_TRUE(QVKOLM_PRS_SetPacking(h, 15, 9, 2, 1114, nullptr));
  QVKOLM_PRS_SetPackedHeightPerStage(h, 0.5);
  QVKOLM_PRS_SetDiameter(h, 1.8);
  const std::vector<std::uint64_t> words = calculated(
      h, QVKOLM_PRS_Calculate, QVKOLM_PRS_GetIthPackForRating,
      [](const CQVPackRatingSection& s) {
        return std::vector<double>{s.DPRes, s.MaxLiquidVelocityRes, s.MaxLiquidHoldupRes, s.AvgDPperUnitHeightRes,
                                   s.MaxCapacityFactorRes, s.MaxFracCapacityRes};
      },
      [](const CQVPackSegmentForRating& stage) {
        return std::vector<double>{KOLM_STAGE_DOUBLES(KOLM_TEST_WORD) KOLM_PACK_SEGMENT_RESULTS(KOLM_TEST_WORD)
                                       stage.CapacityRatioRes};
      });
  QVKOLM_FreePackRatingSection(h);
  return words;
}
#undef KOLM_TEST_WORD

// A calculation on traffic holding -0 leaves, bit for bit, what it leaves on +0: a flow parameter
// of 0, which the sizing method cannot size at, and a vapour volume flow of 0.
TEST(SetHydraulic, ACalculationOnMinusZeroTrafficIsThatOnPlusZero) {
  struct Case {
    const char* name;
    std::vector<std::uint64_t> (*calculate)(int, double);
    int quantity;
  };
  const Case cases[] = {{"sieve sizing, flow parameter", sieve_sizing, 10},
                        {"packed rating, vapour volume flow", pall_rating, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint64_t> plus = c.calculate(c.quantity, 0.0);
    const std::vector<std::uint64_t> minus = c.calculate(c.quantity, -0.0);
    ASSERT_EQ(minus.size(), plus.size());
    for (std::size_t w = 0; w < plus.size(); ++w) EXPECT_EQ(minus[w], plus[w]) << "word " << w;
  }
}

}  // namespace
