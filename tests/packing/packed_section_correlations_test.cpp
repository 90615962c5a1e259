// Packed sections rated end to end through the C interface and QVKOLM_PACKSR with the Tsai,
// Eckert, Stichlmair, Raschig and Robbins methods.
//
// These need the packed-section driver; until it is in the build the suite is disabled (the
// stand-in driver records its arguments only). Enable it by removing the DISABLED_ prefix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kolm/packing_correlations.h"
#include "kolm/packing_sections.h"
#include "kolm/results.h"

namespace {

constexpr double M = 1e35;
constexpr int kStages = 4;

// An air-water-like column at atmospheric pressure: 5 kg/s of liquid, 2 kg/s of vapour.
struct Traffic {
  std::vector<double> lm, vm, lv, vv, rl, rv, qr, ml, mv, sg, fp, p, mwl, mwv;
  Traffic() {
    const auto fill = [](std::vector<double>& v, double x) { v.assign(kStages, x); };
    fill(lm, 5.0), fill(vm, 2.0), fill(lv, 0.005), fill(vv, 2.0 / 1.2), fill(rl, 1000.0), fill(rv, 1.2);
    fill(qr, 2.0 / 1.2 * std::sqrt(1.2 / (1000.0 - 1.2))), fill(ml, 1e-3), fill(mv, 1.8e-5), fill(sg, 0.07);
    fill(fp, 5.0 / 2.0 * std::sqrt(1.2 / 1000.0)), fill(p, 101325.0), fill(mwl, 18.0), fill(mwv, 29.0);
  }
};

struct Rated {
  bool ok = false;
  std::vector<double> dp, frac, holdup;
};

// Rates a four-stage section of 1-in metal PALL rings at 1.5 m with the given method: of the
// generic vendor (6), or of vendor 9, whose packings take the Raschig method.
Rated rate(int method, int vendor, double c1 = M, double c2 = M, double c3 = M) {
  Rated r;
  Traffic t;
  CQVPackRatingSection* s = QVKOLM_GetPackRatingSection();
  EXPECT_EQ(QVKOLM_PRS_SetStages(s, 10, 3, 6), 0);
  EXPECT_TRUE(QVKOLM_PRS_SetHydraulic(s, 1, kStages, t.lm.data(), t.vm.data(), t.lv.data(), t.vv.data(), t.rl.data(),
                                      t.rv.data(), t.qr.data(), t.ml.data(), t.mv.data(), t.sg.data(), t.fp.data(),
                                      t.p.data(), t.mwl.data(), t.mwv.data()));
  EXPECT_TRUE(QVKOLM_PRS_SetPacking(s, 15, vendor, 2, 1114, nullptr));
  if (c1 < M) QVKOLM_PRS_SetStichlmairConst(s, c1, c2, c3);
  QVKOLM_PRS_SetDPMethod(s, static_cast<PackDPMethodEnum>(method));
  QVKOLM_PRS_SetPackedHeightPerStage(s, 0.5);
  QVKOLM_PRS_SetDiameter(s, 1.5);
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  r.ok = QVKOLM_PRS_Calculate(s, results, nullptr);
  for (int i = 0; i < kStages; ++i) {
    CQVPackSegment* seg = QVKOLM_PRS_GetIthPackForRating(s, i);
    if (seg == nullptr) break;
    r.dp.push_back(QVKOLM_PRS_GetStageDPRes(seg));
    r.frac.push_back(QVKOLM_PRS_GetStageFracCapacityRes(seg));
    r.holdup.push_back(QVKOLM_PRS_GetLiqHoldupRes(seg));
  }
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreePackRatingSection(s);
  return r;
}

TEST(PackedSectionCorrelations, EveryMethodRatesThePallSection) {
  struct Case {
    const char* name;
    int method;
    double c1, c2, c3;
  };
  const Case cases[] = {{"Tsai", 1, M, M, M},
                        {"Eckert", 10, M, M, M},
                        {"Stichlmair", 13, 33.0, 7.0, 1.0},
                        {"Raschig", 15, M, M, M},
                        {"Robbins", 18, M, M, M}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rated r = rate(c.method, c.method == 15 ? 9 : 6, c.c1, c.c2, c.c3);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.dp.size(), static_cast<std::size_t>(kStages));
    for (int i = 0; i < kStages; ++i) {
      // A drop of some tens to a few hundred Pa over half a metre, well below flooding.
      EXPECT_GT(r.dp[i], 5.0) << i;
      EXPECT_LT(r.dp[i], 2000.0) << i;
      EXPECT_GT(r.frac[i], 0.1) << i;
      EXPECT_LT(r.frac[i], 1.0) << i;
    }
  }
}

// The Raschig section's results are those of the Raschig method for the stage: fraction of flood
// and pressure drop over the stage's height (the section reports its holdup after the driver's
// own treatment, so only its range is checked).
TEST(PackedSectionCorrelations, RaschigSectionMatchesTheMethod) {
  const Rated r = rate(15, 9);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.dp.size(), static_cast<std::size_t>(kStages));
  Traffic t;
  // The catalogue row of 1-in metal PALL rings of vendor 9: its columns 8 to 12 are the loading,
  // flooding, holdup and pressure-drop constants and the liquid Froude coefficient (missing).
  const double area = 223.5, voidf = 0.954, cs = 2.627, cfl = 2.083, ch = 0.719, cp = 0.957, cfr = M;
  const double dnom = 0.025, cl = 1.44, cv = 0.336;
  const std::int64_t type = 15, mode = 2, flag = 0;
  double h = 0.5, d = 1.5, foam = 1.0, f = 0.0, dp, hl, cr;
  std::int64_t c1, c2;
  KOLM_RASCHG(&type, &mode, &t.lm[0], &t.vm[0], &t.lv[0], &t.vv[0], &t.rl[0], &t.rv[0], &t.ml[0], &t.mv[0], &h, &d,
              &foam, &t.fp[0], &f, &area, &voidf, &dnom, &cs, &cfl, &ch, &cp, &cfr, &cl, &cv, &dp, &hl, &cr, &flag, &c1,
              &c2);
  for (int i = 0; i < kStages; ++i) {
    EXPECT_NEAR(r.frac[i], f, 1e-9 * f) << i;
    EXPECT_GT(r.holdup[i], 0.0) << i;
    EXPECT_LT(r.holdup[i], voidf) << i;
    EXPECT_NEAR(r.dp[i], dp, 1e-9 * dp) << i;
  }
}

}  // namespace
