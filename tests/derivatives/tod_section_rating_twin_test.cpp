// The derivative entry G_TOD_TRAYRT against TOD_TRAYRT: the generic entry check on realistic
// sections, the derivatives the driver forms itself, and the entry's argument handling.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "channel/entry_arguments.h"
#include "kolm/messages.h"
#include "kolm/tod_rating.h"
#include "numeric/real.h"
#include "support/readable_entry_results.h"
#include "support/tod_rating_cells.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::RMISS;
using kolm::testing::DerivArray;
using kolm::testing::TodRatingCells;

constexpr std::size_t kStages = 2;

struct Case {
  std::int64_t type, passes;
  bool layout_given;
};

// Inputs: TraySpacing, LiqMassFlowRate (2), VapMassDensity (2), OverallSectionEfficiency.
void set_inputs(TodRatingCells& c, const std::vector<double>& x) {
  c.TraySpacing[0] = x[0];
  c.LiqMassFlowRate = {x[1], x[2]};
  c.VapMassDensity = {x[3], x[4]};
  c.OverallSectionEfficiency[0] = x[5];
}
// Outputs: StageDPRes (2), FloodingFactorRes (2), StageDPAverageRes (2), DCbackupRes (2),
// StageRatioRes (2), StageDryDPRes (2).
std::vector<double> outputs(const TodRatingCells& c) {
  return {c.StageDPRes[0],        c.StageDPRes[1],        c.FloodingFactorRes[0], c.FloodingFactorRes[1],
          c.StageDPAverageRes[0], c.StageDPAverageRes[1], c.DCbackupRes[0],       c.DCbackupRes[1],
          c.StageRatioRes[0],     c.StageRatioRes[1],     c.StageDryDPRes[0],     c.StageDryDPRes[1]};
}

// Every cell of two calls' arguments holds the same bits.
void expect_same_cells(const TodRatingCells& twin, const TodRatingCells& base) {
#define KOLM_TEST_SAME(sep, pos, name, kind, elements, dir, ...) \
  EXPECT_EQ(std::memcmp(twin.name.data(), base.name.data(), sizeof(base.name[0]) * base.name.size()), 0) << #name;
  KOLM_TODRT_ARGS(KOLM_TEST_SAME)
#undef KOLM_TEST_SAME
}

TEST(TodSectionRatingTwin, MatchesTheBaseEntry) {
  const Case cases[] = {{2, 1, true}, {2, 2, false}, {3, 3, true}, {5, 4, true}, {3, 2, false}, {5, 1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE("type " + std::to_string(k.type) + ", passes " + std::to_string(k.passes) +
                 (k.layout_given ? ", layout given" : ", layout completed"));
    const auto make = [k] { return TodRatingCells::tray_section(k.type, k.passes, kStages, k.layout_given); };
    kolm::testing::expect_entry_twin_matches(
        [make](const std::vector<double>& x) {
          TodRatingCells c = make();
          set_inputs(c, x);
          c.call();
          return outputs(c);
        },
        [make](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
          TodRatingCells c = make();
          set_inputs(c, x);
          c.tw.ldg = kolm::numeric::g_pmax;
          c.tw.null = gin.col(0) == nullptr;
          c.tw.external = {{"TraySpacing", {gin.col(0), gin.ldg()}},
                           {"LiqMassFlowRate", {gin.col(1), gin.ldg()}},
                           {"VapMassDensity", {gin.col(3), gin.ldg()}},
                           {"OverallSectionEfficiency", {gin.col(5), gin.ldg()}},
                           {"StageDPRes", {gout.col(0), gout.ldg()}},
                           {"FloodingFactorRes", {gout.col(2), gout.ldg()}},
                           {"StageDPAverageRes", {gout.col(4), gout.ldg()}},
                           {"DCbackupRes", {gout.col(6), gout.ldg()}},
                           {"StageRatioRes", {gout.col(8), gout.ldg()}},
                           {"StageDryDPRes", {gout.col(10), gout.ldg()}}};
          c.call_twin(p);
          return outputs(c);
        },
        {{0.6, 5.0, 5.2, 3.0, 3.05, 0.6}, {0.55, 4.0, 4.5, 2.5, 2.8, 0.8}});
  }
}

// One direction runs on the single-direction type: every value the base entry's bits, every
// derivative the bits of the same direction among several (the general type), on every tray type
// and layout the driver rates: sieve trays of one and four passes with the layout given and
// completed, caps, Ballast, Flexitray, Float Valve, a type-10 deck, multiple downcomers.
TEST(TodSectionRatingTwin, OneDirectionGivesTheBitsOfTheGeneralType) {
  struct Section {
    std::int64_t type, passes;
    bool layout_given;
    std::int64_t layout_mode;
  };
  const Section sections[] = {{2, 1, true, 0},  {2, 4, false, 0}, {1, 2, true, 0}, {3, 2, true, 0},
                              {4, 2, true, 0},  {5, 4, true, 0},  {10, 1, true, 0}, {2, 1, true, 1}};
  // The active inputs and their elements (0: one per stage).
  const std::pair<const char*, std::size_t> inputs[] = {
      {"Diameter", 1},       {"TraySpacing", 1},    {"WeirHeight", 4},      {"Clearance", 3},
      {"TopWidth", 3},       {"ValveDensity", 1},   {"SieveHoleAreaActiveAreaRatio", 1},
      {"OverallSectionEfficiency", 1},              {"LiqMassFlowRate", 0}, {"VapMassFlowRate", 0},
      {"LiqMassDensity", 0}, {"VapMassDensity", 0}, {"LiqViscosity", 0},    {"SurfaceTension", 0}};
  for (const Section& k : sections) {
    SCOPED_TRACE("type " + std::to_string(k.type) + ", passes " + std::to_string(k.passes) + ", layout mode " +
                 std::to_string(k.layout_mode) + (k.layout_given ? ", layout given" : ", layout completed"));
    const auto make = [k] {
      TodRatingCells c = TodRatingCells::tray_section(k.type, k.passes, 3, k.layout_given);
      c.TODTRAYINT[kolm::detailed_tray::tod_int::kLayoutMode] = k.layout_mode;
      return c;
    };
    // Direction 0 moves every input, each element by its own weight; direction 1 (p = 2 only)
    // moves the stage inputs again.
    const auto run = [&](std::int64_t p) {
      TodRatingCells c = make();
      c.tw.ldg = p;
      const std::size_t rows = static_cast<std::size_t>(p);
      double weight = 1.0;
      for (const auto& [name, elements] : inputs) {
        const std::size_t n = elements == 0 ? c.stages : elements;
        double* g = c.tw.at(name, n);
        for (std::size_t e = 0; e < n; ++e, weight += 0.25) {
          g[e * rows] = weight;
          if (rows > 1 && elements == 0) g[e * rows + 1] = 0.5 * weight;
        }
      }
      c.call_twin(p);
      return c;
    };
    TodRatingCells base = make();
    base.call();
    const TodRatingCells one = run(1), two = run(2);
    expect_same_cells(one, base);
    ASSERT_LT(base.StageDPRes[0], RMISS);
    EXPECT_NE(one.tw.g.at("StageDPRes")[0], 0.0);
    for (const auto& [name, g1] : one.tw.g) {
      const std::vector<double>& g2 = two.tw.g.at(name);
      ASSERT_EQ(2 * g1.size(), g2.size()) << name;
      for (std::size_t e = 0; e < g1.size(); ++e)
        EXPECT_TRUE(kolm::testing::same_value(g1[e], g2[2 * e])) << name << " element " << e << ": " << g1[e]
                                                                  << " alone, " << g2[2 * e] << " among two";
    }
  }
}

// The twin's working tray record comes as allocated (its columns are not cleared first: every
// stage writes each column before it reads one), so what that storage held changes no result.
// Storage the allocator hands out filled with a pattern (glibc's M_PERTURB) gives every cell of
// the results and their derivatives bit for bit as before, on sections whose every stage is rated,
// one whose second stage is not, a type-10 deck and multiple downcomers, at one and three
// directions.
TEST(TodSectionRatingTwin, WorkingStorageAsAllocatedChangesNoResult) {
#if defined(__GLIBC__)
  struct Section {
    std::int64_t type, passes;
    bool layout_given;
    std::int64_t layout_mode;
    bool second_stage_unrated;
  };
  const Section sections[] = {{2, 1, true, 0, false},  {2, 4, false, 0, false}, {5, 2, true, 0, true},
                              {10, 1, true, 0, false}, {2, 1, true, 1, false}};
  // Memory handed out holds the pattern while it stands.
  struct Perturbed {
    Perturbed() { mallopt(M_PERTURB, 0x5a); }
    ~Perturbed() { mallopt(M_PERTURB, 0); }
    Perturbed(const Perturbed&) = delete;
    Perturbed& operator=(const Perturbed&) = delete;
  };
  for (const Section& k : sections) {
    for (const std::int64_t p : {1, 3}) {
      SCOPED_TRACE(testing::Message() << "type " << k.type << ", " << k.passes << " passes, layout mode "
                                      << k.layout_mode << ", " << p << " directions");
      const auto run = [&] {
        TodRatingCells c = TodRatingCells::tray_section(k.type, k.passes, 3, k.layout_given);
        c.TODTRAYINT[kolm::detailed_tray::tod_int::kLayoutMode] = k.layout_mode;
        if (k.second_stage_unrated) c.LiqMassFlowRate[1] = RMISS;
        c.tw.ldg = p;
        for (const char* name : {"LiqMassFlowRate", "VapMassFlowRate", "LiqMassDensity", "VapMassDensity"}) {
          double* g = c.tw.at(name, 3);
          for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(p); ++i) g[i] = 1.0 + 0.5 * static_cast<double>(i);
        }
        c.tw.at("TraySpacing", 1)[0] = 1.0;
        c.tw.at("WeirHeight", 4)[static_cast<std::size_t>(p - 1)] = 1.0;
        c.call_twin(p);
        return c;
      };
      const TodRatingCells plain = run();
      const TodRatingCells perturbed = [&] {
        const Perturbed pattern;
        return run();
      }();
      ASSERT_LT(plain.StageDPRes[0], RMISS);
      expect_same_cells(perturbed, plain);
      for (const auto& [name, g] : plain.tw.g) {
        const std::vector<double>& h = perturbed.tw.g.at(name);
        ASSERT_EQ(h.size(), g.size()) << name;
        EXPECT_EQ(std::memcmp(h.data(), g.data(), sizeof(double) * g.size()), 0) << name;
      }
    }
  }
#else
  GTEST_SKIP() << "the allocator's fill pattern is glibc's";
#endif
}

// Along the efficiency H every per-stage drop has derivative -value / H, the flood and backup
// none; the stage ratio L / V has (1 / V, -L / V^2).
TEST(TodSectionRatingTwin, EfficiencyAndFlowRatioDerivatives) {
  TodRatingCells c = TodRatingCells::tray_section(2, 2, kStages, true);
  c.tw.ldg = 3;
  c.tw.at("OverallSectionEfficiency", 1)[0] = 1.0;  // direction 0 moves H
  c.tw.at("LiqMassFlowRate", kStages);
  c.tw.d("LiqMassFlowRate", 1, 1) = 1.0;  // direction 1 moves L of stage 2
  c.tw.at("VapMassFlowRate", kStages);
  c.tw.d("VapMassFlowRate", 1, 2) = 1.0;  // direction 2 moves V of stage 2
  c.call_twin(3);
  const double h = c.OverallSectionEfficiency[0];
  for (std::size_t s = 0; s < kStages; ++s) {
    const std::pair<const char*, const std::vector<double>*> drops[] = {
        {"StageDPRes", &c.StageDPRes},       {"StageDPBRes", &c.StageDPBRes},     {"StageDPAverageRes", &c.StageDPAverageRes},
        {"StageDryDPRes", &c.StageDryDPRes}, {"StageLiqHeadRes", &c.StageLiqHeadRes}};
    for (const auto& [drop, v] : drops) EXPECT_DOUBLE_EQ(c.tw.d(drop, s, 0), -(*v)[s] / h) << drop << " " << s;
    for (const char* none : {"FloodingFactorRes", "DCbackupRes", "DCBackupTraySpaceRatioRes"})
      EXPECT_EQ(c.tw.d(none, s, 0), 0.0) << none;
  }
  const double l = c.LiqMassFlowRate[1], v = c.VapMassFlowRate[1];
  EXPECT_DOUBLE_EQ(c.tw.d("StageRatioRes", 1, 1), 1.0 / v);
  EXPECT_DOUBLE_EQ(c.tw.d("StageRatioRes", 1, 2), -l / (v * v));
  EXPECT_EQ(c.tw.d("StageRatioRes", 0, 1), 0.0);
  EXPECT_EQ(c.tw.d("StageMissingRes", 1, 1), 0.0);
}

// With no directions (g_p_ 0 or negative), on sections whose every stage is rated and on one
// whose second stage is not (its liquid flow missing).
TEST(TodSectionRatingTwin, ValuesOnlyWithNullPointersEqualTheBase) {
  struct ValuesOnly {
    Case section;
    bool second_stage_unrated;
    std::int64_t p;
  };
  for (const ValuesOnly& v : {ValuesOnly{{2, 4, true}, false, 0}, ValuesOnly{{3, 2, false}, false, -1},
                              ValuesOnly{{5, 1, true}, true, 0}}) {
    const auto make = [&v] {
      TodRatingCells c = TodRatingCells::tray_section(v.section.type, v.section.passes, 3, v.section.layout_given);
      if (v.second_stage_unrated) c.LiqMassFlowRate[1] = RMISS;
      return c;
    };
    TodRatingCells base = make();
    base.call();
    TodRatingCells twin = make();
    twin.tw.null = true;
    twin.call_twin(v.p);
    // Bitwise: every output the base writes.
    expect_same_cells(twin, base);
  }
}

// Derivative arrays that are never read may hold anything.
TEST(TodSectionRatingTwin, NeverReadArraysMayHoldNotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto run = [nan](bool dirty) {
    TodRatingCells c = TodRatingCells::tray_section(2, 2, kStages, true);
    c.tw.ldg = 2;
    c.tw.at("Diameter", 1)[0] = 1.0;
    for (const char* name : {"ReservedReal35", "ReservedReal36", "ReservedReal42", "ReservedReal43", "ReservedArg85"})
      c.tw.g[name].assign(2 * 8, dirty ? nan : 0.0);
    c.call_twin(2);
    return c;
  };
  const TodRatingCells clean = run(false), dirty = run(true);
  for (const char* out : {"StageDPRes", "StageDPAverageRes", "FloodingFactorRes", "DCbackupRes", "StageValueRes"})
    EXPECT_EQ(dirty.tw.g.at(out), clean.tw.g.at(out)) << out;
}

TEST(TodSectionRatingTwin, CallModeOneLeavesTheStageRatioCellsAndDerivativesAlone) {
  TodRatingCells c = TodRatingCells::tray_section(2, 1, kStages, true);
  c.ctl().CALLMODE = 1;
  c.tw.ldg = 1;
  c.StageRatioRes.assign(kStages, -3.0);
  c.tw.g["StageRatioRes"].assign(kStages, -4.0);
  c.tw.g["StageValueRes"].assign(kStages, -5.0);
  c.call_twin(1);
  EXPECT_EQ(c.StageRatioRes, std::vector<double>(kStages, -3.0));
  EXPECT_EQ(c.tw.g.at("StageRatioRes"), std::vector<double>(kStages, -4.0));
  EXPECT_EQ(c.tw.g.at("StageValueRes"), std::vector<double>(kStages, -5.0));
  EXPECT_LT(c.StageDPRes[0], RMISS);
  EXPECT_NE(c.ctl().DIAGOBJ, 0);
  std::int64_t ierr = 0;
  DELETE_DIAGOBJECT_F(&c.ctl().DIAGOBJ, &ierr);
  DELETE_RESULTSOBJECT_F(&c.ctl().RESOBJ, &ierr);

  TodRatingCells base = TodRatingCells::tray_section(2, 1, kStages, true);
  base.ctl().CALLMODE = 1;
  base.StageValueRes.assign(kStages, -3.0);
  base.call();
  EXPECT_EQ(base.StageValueRes, std::vector<double>(kStages, -3.0));
  DELETE_DIAGOBJECT_F(&base.ctl().DIAGOBJ, &ierr);
  DELETE_RESULTSOBJECT_F(&base.ctl().RESOBJ, &ierr);
}

// The twin walks the derivative rows of its results where it was handed a derivative that is not
// finite or raised the overflow, invalid-operation or division-by-zero flag: a NaN handed in for
// the vapour flow of stage 2 makes the results of that stage it enters missing with zero
// derivatives, the other stages keep theirs; an efficiency of 1e-300 overflows the slopes of the
// drops, which come out missing. The host finds its flags after the call as it had them, without
// the overflow the call raised.
TEST(TodSectionRatingTwin, DerivativesNotFiniteAndTheFlagsOfTheHost) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr std::size_t kThree = 3;
  for (const bool raised_before : {false, true}) {
    for (const double efficiency : {1.0, 1e-300}) {
      SCOPED_TRACE(testing::Message() << "flags raised before " << raised_before << ", efficiency " << efficiency);
      TodRatingCells c = TodRatingCells::tray_section(2, 1, kThree, true);
      c.OverallSectionEfficiency[0] = efficiency;
      c.tw.ldg = 2;
      double* wv = c.tw.at("VapMassFlowRate", kThree);
      for (std::size_t i = 0; i < kThree; ++i) wv[2 * i] = 1.0;
      wv[2 * 1 + 1] = nan;
      c.tw.at("OverallSectionEfficiency", 1)[0] = 1.0;
      std::feclearexcept(FE_ALL_EXCEPT);
      if (raised_before) std::feraiseexcept(FE_DIVBYZERO);
      const int before = std::fetestexcept(FE_ALL_EXCEPT);
      c.call_twin(2);
      const int flags = std::fetestexcept(FE_ALL_EXCEPT);
      std::feclearexcept(FE_ALL_EXCEPT);
      EXPECT_EQ(flags, before);
      EXPECT_EQ(before & FE_DIVBYZERO, raised_before ? FE_DIVBYZERO : 0);
      c.tw.g.erase("VapMassFlowRate");  // what was handed in
      for (const auto& [name, g] : c.tw.g)
        for (const double x : g) EXPECT_TRUE(std::isfinite(x)) << name;
      for (const auto r : {&TodRatingCells::FloodingFactorRes, &TodRatingCells::StageRatioRes}) {
        EXPECT_EQ((c.*r)[1], RMISS);
        EXPECT_LT((c.*r)[0], RMISS);
        EXPECT_LT((c.*r)[2], RMISS);
      }
      EXPECT_EQ(c.tw.d("FloodingFactorRes", 1, 0), 0.0);
      EXPECT_NE(c.tw.d("FloodingFactorRes", 0, 0), 0.0);
      EXPECT_EQ(c.StageDPAverageRes[0] == RMISS, efficiency < 1e-200);
    }
  }
}

// A hundred directions run (101 are refused: tests/frame/refused_calls_test.cpp).
TEST(TodSectionRatingTwin, HundredDirectionsRun) {
  TodRatingCells c = TodRatingCells::tray_section(2, 1, kStages, true);
  c.tw.ldg = 100;
  c.tw.at("OverallSectionEfficiency", 1)[99] = 1.0;
  c.call_twin(100);
  EXPECT_DOUBLE_EQ(c.tw.d("StageDPRes", 0, 99), -c.StageDPRes[0] / c.OverallSectionEfficiency[0]);
  EXPECT_EQ(c.tw.d("StageDPRes", 0, 98), 0.0);
}

}  // namespace

// A deck of holes of no diameter, or without a deck thickness, on every detailed tray type (the
// type-10 deck rates its dry drop from both: the orifice coefficient is unbounded and the dry
// drop 0): the twin gives every value of the base entry, bit for bit, and every derivative finite.
// So do a stage without liquid, one without vapour and a load factor of 0.
TEST(TodSectionRatingTwin, UnboundedTermsGiveTheBaseValuesWithFiniteDerivatives) {
  struct Row {
    const char* what;
    void (*set)(TodRatingCells&);
  };
  const Row rows[] = {
      {"hole diameter 0", [](TodRatingCells& c) { c.HoleDiameter[0] = 0.0; }},
      {"deck thickness missing", [](TodRatingCells& c) { c.DeckThickness[0] = RMISS; }},
      {"no liquid at stage 2", [](TodRatingCells& c) { c.LiqMassFlowRate[1] = 0.0; }},
      {"no vapour at stage 2", [](TodRatingCells& c) { c.VapMassFlowRate[1] = 0.0; }},
      {"load factor 0", [](TodRatingCells& c) { c.TrayReal4[0] = 0.0; }},
  };
  for (const std::int64_t type : {1, 2, 3, 4, 5, 10}) {
    for (const std::int64_t passes : {1, 2, 4}) {
      for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << type << ", " << passes << " passes, " << row.what);
        TodRatingCells base = TodRatingCells::tray_section(type, passes, 3, true);
        row.set(base);
        TodRatingCells c = base;
        base.call();
        c.tw.ldg = 3;
        for (const char* name : {"LiqMassFlowRate", "VapMassFlowRate", "LiqMassDensity"}) c.tw.at(name, 3);
        for (std::size_t s = 0; s < 3; ++s) {
          c.tw.d("LiqMassFlowRate", s, 0) = 1.0;
          c.tw.d("VapMassFlowRate", s, 1) = 1.0;
          c.tw.d("LiqMassDensity", s, 2) = 1.0;
        }
        c.call_twin(3);
        expect_same_cells(c, base);
        kolm::testing::expect_readable_derivatives(c);
      }
    }
  }
}
