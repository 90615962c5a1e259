// The derivative tray entries G_QVKOLM_TRAYRT and G_QVKOLM_TRAYSZ against their base entries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kolm/messages.h"
#include "numeric/real.h"
#include "support/readable_entry_results.h"
#include "support/tray_entry_cells.h"
#include "support/tray_user_scripts.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::RMISS;
using kolm::testing::DerivArray;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr std::size_t kStages = 2;

// A two-stage section rated by the scripted user routine, static head on: the pressure drops move
// with the liquid density, the efficiency, and (static head) the vapour density and spacing.
TrayRatingCells rated_by_user() {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  c.IFLMETH[0] = 5;
  c.ctl().TRUSRFN = kolm::testing::scripted_rating_routine();
  c.ctl().STATHEAD = 1;
  kolm::testing::plain_rating_script(kStages);
  return c;
}

// Inputs: EFFOV, RHOL (2), RHOV (2), TSPACE. Outputs: DPA (2), DPAVG (2), DCBACKA (2).
void set_rating_inputs(TrayRatingCells& c, const std::vector<double>& x) {
  c.EFFOV[0] = x[0];
  c.RHOL = {x[1], x[2]};
  c.RHOV = {x[3], x[4]};
  c.TSPACE[0] = x[5];
}
std::vector<double> rating_outputs(const TrayRatingCells& c) {
  return {c.DPA[0], c.DPA[1], c.DPAVG[0], c.DPAVG[1], c.DCBACKA[0], c.DCBACKA[1]};
}

TEST(TrayRatingTwin, MatchesTheBaseEntry) {
  kolm::testing::expect_entry_twin_matches(
      [](const std::vector<double>& x) {
        TrayRatingCells c = rated_by_user();
        set_rating_inputs(c, x);
        c.call();
        return rating_outputs(c);
      },
      [](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
        TrayRatingCells c = rated_by_user();
        set_rating_inputs(c, x);
        c.tw.ldg = kolm::numeric::g_pmax;
        c.tw.null = gin.col(0) == nullptr;
        c.tw.external = {{"EFFOV", {gin.col(0), gin.ldg()}},  {"RHOL", {gin.col(1), gin.ldg()}},
                         {"RHOV", {gin.col(3), gin.ldg()}},   {"TSPACE", {gin.col(5), gin.ldg()}},
                         {"DPA", {gout.col(0), gout.ldg()}},  {"DPAVG", {gout.col(2), gout.ldg()}},
                         {"DCBACKA", {gout.col(4), gout.ldg()}}};
        c.call_twin(p);
        return rating_outputs(c);
      },
      {{0.8, 486.0, 484.0, 36.2, 36.5, 0.6}, {1.0, 600.0, 590.0, 10.0, 12.0, 0.45}});
}

// Inputs: OVDES, QLIQ (2), RHOV (2), TSPACE. Outputs: SDCVEL, DPSTGSZ (2), DSTAGE (2), ADCGOV.
TraySizingCells sized_by_user() {
  TraySizingCells c = TraySizingCells::sieve_section(kStages);
  c.IFLMETH[0] = 5;
  c.ctl().TRUSRFN = kolm::testing::scripted_sizing_routine();
  c.ctl().STATHEAD = 1;
  kolm::testing::plain_sizing_script(kStages);
  return c;
}
void set_sizing_inputs(TraySizingCells& c, const std::vector<double>& x) {
  c.OVDES[0] = x[0];
  c.QLIQ = {x[1], x[2]};
  c.RHOV = {x[3], x[4]};
  c.TSPACE[0] = x[5];
}
std::vector<double> sizing_outputs(const TraySizingCells& c) {
  return {c.SDCVEL[0], c.DPSTGSZ[0], c.DPSTGSZ[1], c.DSTAGE[0], c.DSTAGE[1], c.ADCGOV[0]};
}

TEST(TraySizingTwin, MatchesTheBaseEntry) {
  kolm::testing::expect_entry_twin_matches(
      [](const std::vector<double>& x) {
        TraySizingCells c = sized_by_user();
        set_sizing_inputs(c, x);
        c.call();
        return sizing_outputs(c);
      },
      [](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
        TraySizingCells c = sized_by_user();
        set_sizing_inputs(c, x);
        c.tw.ldg = kolm::numeric::g_pmax;
        c.tw.null = gin.col(0) == nullptr;
        c.tw.external = {{"OVDES", {gin.col(0), gin.ldg()}},    {"QLIQ", {gin.col(1), gin.ldg()}},
                         {"RHOV", {gin.col(3), gin.ldg()}},     {"TSPACE", {gin.col(5), gin.ldg()}},
                         {"SDCVEL", {gout.col(0), gout.ldg()}}, {"DPSTGSZ", {gout.col(1), gout.ldg()}},
                         {"DSTAGE", {gout.col(3), gout.ldg()}}, {"ADCGOV", {gout.col(5), gout.ldg()}}};
        c.call_twin(p);
        return sizing_outputs(c);
      },
      {{1.0, 0.044, 0.046, 36.2, 36.5, 0.6}, {1.2, 0.02, 0.03, 10.0, 11.0, 0.5}});
}

// The user results are constants; E enters the pressure drops as 1/E.
TEST(TrayRatingTwin, EfficiencyAndUserConstants) {
  TrayRatingCells c = rated_by_user();
  c.ctl().STATHEAD = 0;
  c.tw.ldg = 3;
  c.tw.at("EFFOV", 1)[0] = 1.0;  // direction 0 moves the efficiency
  c.tw.at("RHOL", kStages);
  c.tw.d("RHOL", 1, 1) = 1.0;    // direction 1 moves the liquid density of stage 2
  c.call_twin(2);
  for (std::size_t s = 0; s < kStages; ++s) {
    EXPECT_DOUBLE_EQ(c.tw.d("DPA", s, 0), -c.DPA[s] / c.EFFOV[0]);
    EXPECT_EQ(c.tw.d("DCBACKA", s, 0), 0.0);
    EXPECT_EQ(c.tw.d("FLOODA", s, 1), 0.0);
  }
  EXPECT_DOUBLE_EQ(c.tw.d("DPA", 1, 1), c.DPA[1] / c.RHOL[1]);
  EXPECT_EQ(c.tw.d("DPA", 0, 1), 0.0);
  EXPECT_EQ(c.tw.g.at("DPA").size(), 3 * kStages);
  EXPECT_EQ(c.tw.d("DPA", 0, 2), 0.0);  // the row beyond the directions is not written
}

TEST(TrayTwinEntries, ValuesOnlyWithNullPointersEqualTheBase) {
  TrayRatingCells base = rated_by_user();
  base.call();
  TrayRatingCells twin = rated_by_user();
  twin.tw.null = true;
  twin.call_twin(0);
  EXPECT_EQ(rating_outputs(twin), rating_outputs(base));
  EXPECT_EQ(twin.FLOODA, base.FLOODA);
  EXPECT_EQ(twin.TRXRES, base.TRXRES);

  TraySizingCells sbase = sized_by_user();
  sbase.call();
  TraySizingCells stwin = sized_by_user();
  stwin.tw.null = true;
  stwin.call_twin(0);
  EXPECT_EQ(sizing_outputs(stwin), sizing_outputs(sbase));
  EXPECT_EQ(stwin.TSZRES, sbase.TSZRES);
}

// Derivative arrays that are never read may hold anything.
TEST(TrayTwinEntries, NeverReadArraysMayHoldNotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TrayRatingCells clean = rated_by_user();
  clean.tw.ldg = 2;
  clean.tw.at("EFFOV", 1)[0] = 1.0;
  clean.call_twin(2);
  TrayRatingCells dirty = rated_by_user();
  dirty.tw.ldg = 2;
  dirty.tw.at("EFFOV", 1)[0] = 1.0;
  for (const char* name : {"QLIQ", "QVAP", "VISV", "FLOWPAR", "QRV", "PRES"})
    dirty.tw.g[name].assign(2 * kStages, nan);
  dirty.call_twin(2);
  for (const char* out : {"DPA", "DPAVG", "FLOODA", "DCBACKA", "VOLTRAY"}) EXPECT_EQ(dirty.tw.g.at(out), clean.tw.g.at(out)) << out;

  TraySizingCells sclean = sized_by_user();
  sclean.tw.ldg = 2;
  sclean.tw.at("OVDES", 1)[0] = 1.0;
  sclean.call_twin(2);
  TraySizingCells sdirty = sized_by_user();
  sdirty.tw.ldg = 2;
  sdirty.tw.at("OVDES", 1)[0] = 1.0;
  for (const char* name : {"VISL", "VISV", "PRES"}) sdirty.tw.g[name].assign(2 * kStages, nan);
  sdirty.call_twin(2);
  for (const char* out : {"SDCVEL", "DPSTGSZ", "DSTAGE"}) EXPECT_EQ(sdirty.tw.g.at(out), sclean.tw.g.at(out)) << out;
}

TEST(TrayTwinEntries, CallModeOneLeavesVolumesAndTheirDerivativesAlone) {
  for (const std::int64_t p : {0, 1}) {  // values only (the base driver) and with a direction
    TrayRatingCells c = rated_by_user();
    c.ctl().CALLMODE = 1;
    c.tw.ldg = 1;
    c.VOLTRAY.assign(kStages, -3.0);
    c.HFROTH.assign(kStages, -5.0);
    c.tw.g["VOLTRAY"].assign(kStages, -4.0);
    c.call_twin(p);
    EXPECT_EQ(c.VOLTRAY, std::vector<double>(kStages, -3.0)) << p;
    EXPECT_EQ(c.HFROTH, std::vector<double>(kStages, -5.0)) << p;
    EXPECT_EQ(c.tw.g.at("VOLTRAY"), std::vector<double>(kStages, -4.0)) << p;
    EXPECT_NE(c.ctl().DIAGOBJ, 0);
    std::int64_t ierr = 0;
    DELETE_DIAGOBJECT_F(&c.ctl().DIAGOBJ, &ierr);
    DELETE_RESULTSOBJECT_F(&c.ctl().RESOBJ, &ierr);
  }
}

// A hundred directions run (101 are refused: tests/frame/refused_calls_test.cpp).
TEST(TrayTwinEntries, HundredDirectionsRun) {
  TrayRatingCells c = rated_by_user();
  c.tw.ldg = 100;
  c.tw.at("EFFOV", 1)[99] = 1.0;
  c.call_twin(100);
  EXPECT_DOUBLE_EQ(c.tw.d("DPA", 0, 99), -c.DPA[0] / c.EFFOV[0]);
  EXPECT_EQ(c.tw.d("DPA", 0, 98), 0.0);
}

// A sieve section rated by the Fair method, one to four passes (three and four with the off-centre
// downcomer balanced), and a two-pass bubble-cap section. Inputs: DIAM, TSPACE, EFFOV, FOAM, HOLEAR, WL (2), WV (2), RHOL (2), SIGMA (2).
// Outputs: flooding, pressure drop, backup and downcomer ratio of panel A, the stage dry drop and
// liquid head, the tray volume, and the balanced off-centre position. Needs the sieve rating.
TEST(TrayRatingTwin, SieveSectionMatchesTheBaseEntry) {
  struct Layout {
    std::int64_t itray, npass;
  };
  for (const Layout layout : {Layout{2, 1}, Layout{2, 2}, Layout{2, 3}, Layout{2, 4}, Layout{1, 2}}) {
    SCOPED_TRACE(std::to_string(layout.itray) + " " + std::to_string(layout.npass));
    const auto section = [layout](const std::vector<double>& x) {
      TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
      c.ITRAY[0] = layout.itray;
      c.NPASS[0] = layout.npass;
      c.DIAM[0] = x[0];
      c.TSPACE[0] = x[1];
      c.EFFOV[0] = x[2];
      c.FOAM[0] = x[3];
      c.HOLEAR[0] = x[4];
      c.WL = {x[5], x[6]};
      c.WV = {x[7], x[8]};
      c.RHOL = {x[9], x[10]};
      c.SIGMA = {x[11], x[12]};
      return c;
    };
    const auto outputs = [](const TrayRatingCells& c) {
      std::vector<double> y;
      for (const auto* v : {&c.FLOODA, &c.DPA, &c.DCBACKA, &c.DCVRA, &c.DPDRY, &c.HLIQ, &c.VOLTRAY})
        y.insert(y.end(), v->begin(), v->end());
      y.push_back(c.OFCWALL[0]);
      return y;
    };
    TrayRatingCells probe = section({2.4, 0.6, 0.8, 1.0, 0.1, 21.4, 21.8, 26.9, 27.2, 486.0, 484.8, 0.0052, 0.0051});
    probe.call();
    if (probe.FLOODA[0] >= RMISS) GTEST_SKIP() << "sieve rating not linked";
    kolm::testing::expect_entry_twin_matches(
        [&](const std::vector<double>& x) {
          TrayRatingCells c = section(x);
          c.call();
          return outputs(c);
        },
        [&](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
          TrayRatingCells c = section(x);
          c.tw.ldg = kolm::numeric::g_pmax;
          c.tw.null = gin.col(0) == nullptr;
          const char* in[] = {"DIAM", "TSPACE", "EFFOV", "FOAM", "HOLEAR"};
          for (int i = 0; i < 5; ++i) c.tw.external[in[i]] = {gin.col(i), gin.ldg()};
          const char* arrays[] = {"WL", "WV", "RHOL", "SIGMA"};
          for (int i = 0; i < 4; ++i) c.tw.external[arrays[i]] = {gin.col(5 + 2 * i), gin.ldg()};
          const char* out[] = {"FLOODA", "DPA", "DCBACKA", "DCVRA", "DPDRY", "HLIQ", "VOLTRAY"};
          for (int i = 0; i < 7; ++i) c.tw.external[out[i]] = {gout.col(2 * i), gout.ldg()};
          c.tw.external["OFCWALL"] = {gout.col(14), gout.ldg()};  // in and out: RMISS in, no seed
          if (gout.col(14) != nullptr)
            for (std::int64_t k = 0; k < p; ++k) gout.at(k, 14) = 0.0;
          c.call_twin(p);
          return outputs(c);
        },
        {{2.4, 0.6, 0.8, 1.0, 0.1, 21.4, 21.8, 26.9, 27.2, 486.0, 484.8, 0.0052, 0.0051}});
  }
}

// Sieve sections of one to four passes sized by the Fair method. Inputs: OVDES, FRACFL, TSPACE,
// QRV (2), FLOWPAR (2), SIGMA (2), QLIQ (2). Outputs: stage diameters, the governing downcomer
// velocity and area. Needs the sieve sizing.
TEST(TraySizingTwin, SieveSectionMatchesTheBaseEntry) {
  for (std::int64_t npass : {1, 2, 3, 4}) {
    SCOPED_TRACE(npass);
    const auto section = [npass](const std::vector<double>& x) {
      TraySizingCells c = TraySizingCells::sieve_section(kStages);
      c.NPASS[0] = npass;
      c.OVDES[0] = x[0];
      c.FRACFL[0] = x[1];
      c.TSPACE[0] = x[2];
      c.QRV = {x[3], x[4]};
      c.FLOWPAR = {x[5], x[6]};
      c.SIGMA = {x[7], x[8]};
      c.QLIQ = {x[9], x[10]};
      return c;
    };
    const auto outputs = [](const TraySizingCells& c) {
      return std::vector<double>{c.DSTAGE[0], c.DSTAGE[1], c.SDCVEL[0], c.ADCGOV[0]};
    };
    const std::vector<double> point = {1.1, 0.8, 0.6, 0.21, 0.22, 0.23, 0.24, 0.0052, 0.0051, 0.044, 0.046};
    TraySizingCells probe = section(point);
    probe.call();
    if (probe.DSTAGE[0] >= RMISS) GTEST_SKIP() << "sieve sizing not linked";
    kolm::testing::expect_entry_twin_matches(
        [&](const std::vector<double>& x) {
          TraySizingCells c = section(x);
          c.call();
          return outputs(c);
        },
        [&](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
          TraySizingCells c = section(x);
          c.tw.ldg = kolm::numeric::g_pmax;
          c.tw.null = gin.col(0) == nullptr;
          const char* in[] = {"OVDES", "FRACFL", "TSPACE"};
          for (int i = 0; i < 3; ++i) c.tw.external[in[i]] = {gin.col(i), gin.ldg()};
          const char* arrays[] = {"QRV", "FLOWPAR", "SIGMA", "QLIQ"};
          for (int i = 0; i < 4; ++i) c.tw.external[arrays[i]] = {gin.col(3 + 2 * i), gin.ldg()};
          c.tw.external["DSTAGE"] = {gout.col(0), gout.ldg()};
          c.tw.external["SDCVEL"] = {gout.col(2), gout.ldg()};
          c.tw.external["ADCGOV"] = {gout.col(3), gout.ldg()};
          c.call_twin(p);
          return outputs(c);
        },
        {point});
  }
}

// A one-pass sieve section sized by a C_SB method: the diameter grows with the square root of the
// over-design factor, and the downcomer velocity does not move with it. Needs the sieve sizing.
TEST(TraySizingTwin, DiameterAndDowncomerVelocityAlongTheOverDesignFactor) {
  TraySizingCells c = TraySizingCells::sieve_section(kStages);
  c.OVDES[0] = 1.1;
  c.tw.ldg = 1;
  c.tw.at("OVDES", 1)[0] = 1.0;
  c.call_twin(1);
  if (c.DSTAGE[0] >= RMISS) GTEST_SKIP() << "sieve and bubble-cap sizing not linked";
  for (std::size_t s = 0; s < kStages; ++s)
    EXPECT_NEAR(c.tw.d("DSTAGE", s, 0), c.DSTAGE[s] / (2.0 * c.OVDES[0]), 1e-12 * c.DSTAGE[s]);
  EXPECT_NEAR(c.tw.d("SDCVEL", 0, 0), 0.0, 1e-12);
}

}  // namespace

namespace {

// Trays of every type and pass count the rating takes, each by a flooding method that gives it a
// flood: bubble caps, sieve trays (also by Kister-Haas and SDO72), Ballast, Flexitray by Bulletin
// 960-1 and Float Valve trays; valves of type 1 in carbon steel, 14 gauge.
struct TrayFixture {
  std::int64_t itray, npass, method;
  double diam;
};
constexpr TrayFixture kTrayFixtures[] = {
    {1, 1, 1, 2.8}, {1, 2, 1, 3.0}, {2, 1, 1, 2.4}, {2, 2, 1, 3.0}, {2, 3, 1, 3.6}, {2, 4, 1, 3.6}, {2, 2, 9, 3.0},
    {2, 1, 11, 2.4}, {3, 1, 1, 2.8}, {3, 4, 1, 3.6}, {4, 2, 7, 3.0}, {5, 1, 1, 2.8}, {5, 4, 1, 3.6}};

TrayRatingCells fixture_section(const TrayFixture& f) {
  TrayRatingCells c = TrayRatingCells::sieve_section(3);
  kolm::testing::set_tray(c, f.itray, f.npass, f.method);
  c.DIAM[0] = f.diam;
  return c;
}

// Every cell of two calls' arguments holds the same bits.
void expect_same_cells(const TrayRatingCells& twin, const TrayRatingCells& base) {
#define KOLM_TEST_SAME(sep, pos, name, kind, elements, dir, ...)                                                  \
  EXPECT_EQ(std::memcmp(twin.name.data(), base.name.data(), sizeof(base.name[0]) * base.name.size()), 0) << #name \
                                                                                                         << " differs";
  KOLM_TRAYRT_ARGS(KOLM_TEST_SAME)
#undef KOLM_TEST_SAME
}

}  // namespace

// Stage 2 without liquid, stage 2 without vapour, or an over-design factor of 0 (no flow at any
// stage), on every tray fixture: the twin gives every value of the base entry, bit for bit (a
// flood of 0 where a fit's capacity is unbounded or the pass has no vapour, not the missing
// marker), and every derivative finite. At stage 1, where the traffic is ordinary, the
// derivatives along its liquid and vapour flows match central differences of the base entry;
// at stage 2 the flood does not move along the flow that is left.
TEST(TrayRatingTwin, NoFlowGivesTheBaseValuesWithFiniteDerivatives) {
  enum Case { kNoLiquid, kNoVapour, kNoOverDesign };
  // Directions: WL and WV of stage 1, WL and WV of stage 2, OVDES.
  constexpr std::int64_t kDirections = 5;
  for (const TrayFixture& f : kTrayFixtures) {
    for (const Case k : {kNoLiquid, kNoVapour, kNoOverDesign}) {
      SCOPED_TRACE(testing::Message() << "tray type " << f.itray << ", " << f.npass << " passes, method " << f.method
                                      << ", case " << k);
      const auto section = [&f, k](double wl1, double wv1) {
        TrayRatingCells c = fixture_section(f);
        c.WL[0] = wl1;
        c.WV[0] = wv1;
        if (k == kNoLiquid) c.QLIQ[1] = c.WL[1] = 0.0;
        if (k == kNoVapour) c.QVAP[1] = c.WV[1] = 0.0;
        if (k == kNoOverDesign) c.OVDES[0] = 0.0;
        return c;
      };
      const double wl1 = TrayRatingCells::sieve_section(3).WL[0], wv1 = TrayRatingCells::sieve_section(3).WV[0];
      TrayRatingCells base = section(wl1, wv1);
      base.call();
      TrayRatingCells c = section(wl1, wv1);
      c.tw.ldg = kDirections;
      double* g_wl = c.tw.at("WL", 3);
      double* g_wv = c.tw.at("WV", 3);
      g_wl[0] = g_wv[1] = g_wl[kDirections + 2] = g_wv[kDirections + 3] = 1.0;
      c.tw.at("OVDES", 1)[4] = 1.0;
      c.call_twin(kDirections);
      expect_same_cells(c, base);
      kolm::testing::expect_readable_derivatives(c);

      // Stage 2: a flood of 0 stays 0 along the flow that is left.
      const std::size_t left = k == kNoLiquid ? 3 : 2;
      const std::pair<const char*, const std::vector<double>*> floods[] = {
          {"FLOODA", &base.FLOODA}, {"FLOODB", &base.FLOODB}, {"FLOODC", &base.FLOODC}, {"FLOODD", &base.FLOODD}};
      for (std::int64_t p = 0; p < f.npass; ++p) {
        const auto& [name, flood] = floods[p];
        if ((*flood)[1] == 0.0) {
          EXPECT_EQ(c.tw.d(name, 1, left), 0.0) << name;
        }
      }
      if (k == kNoOverDesign) continue;

      // Stage 1 against central differences of the base entry.
      const auto stage1 = [](const TrayRatingCells& r) {
        return std::vector<double>{r.FLOODA[0], r.DPA[0], r.DCBACKA[0], r.DCVELA[0], r.DPAVG[0], r.HLIQ[0]};
      };
      const auto rated = [&](const std::vector<double>& x) {
        TrayRatingCells r = section(x[0], x[1]);
        r.call();
        return stage1(r);
      };
      const std::vector<double> x = {wl1, wv1}, y = stage1(base);
      const char* const names[] = {"FLOODA", "DPA", "DCBACKA", "DCVELA", "DPAVG", "HLIQ"};
      for (std::size_t i = 0; i < 2; ++i) {
        const kolm::testing::TwinTolerance tol{};
        const kolm::testing::CentralDifferences cd = kolm::testing::central_differences(rated, x, i, tol);
        for (std::size_t j = 0; j < y.size(); ++j) {
          SCOPED_TRACE(names[j]);
          kolm::testing::expect_derivative_matches(c.tw.d(names[j], 0, i), cd, j, i, y[j], x[i], tol);
        }
      }
    }
  }
}
