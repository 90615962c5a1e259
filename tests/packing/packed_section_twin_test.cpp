#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "numeric/dual.h"
#include "packing/packed_section.h"
#include "packing/packed_section_answers.h"
#include "packing/packed_section_fixture.h"
#include "packing/user_routine_fixture.h"
#include "support/packed_section_entry.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::testing::DerivArray;
using kolm::testing::PackedSectionCase;
using kolm::testing::PackedEntryArrays;
using kolm::testing::call_packed_entry;
using kolm::testing::packed_entry_case;
using kolm::testing::StageBuffer;
using kolm::testing::UserRoutineFixture;
using U = UserRoutineFixture;

constexpr double M = 1e35;
constexpr std::int64_t kStages = 5;


// The driver over R on a section of stages 2 to 4 of 5: sized from the capacity factor at
// flooding (no correlation), rated through the user method with the fraction from that factor.
template <class R>
struct TwinSection {
  PackedSectionCase base;  // codes, passive cells and passive results
  R hetpin = 0.5, foam = 0.9, ovdes = 1.1, fracmax = 0.8, diam = M;
  std::vector<R> wl, wv, qliq, qvap, rhol, rhov, visl, visv, sigma, flowpar, qrv, pres;
  std::vector<R> dstage, dpstage, frcap, hetp, hold;

  TwinSection() {
    U::reset(&kolm::testing::packed_constant_results);
    base.ctl.PKUSRFN = U::address();
    base.csflood = 0.06;
    base.ctl.STATHEAD = 1;
    const auto to_r = [](const std::vector<double>& v) { return std::vector<R>(v.begin(), v.end()); };
    wl = to_r(base.wl), wv = to_r(base.wv), qliq = to_r(base.qliq), qvap = to_r(base.qvap);
    rhol = to_r(base.rhol), rhov = to_r(base.rhov), visl = to_r(base.visl), visv = to_r(base.visv);
    sigma = to_r(base.sigma), flowpar = to_r(base.flowpar), pres = to_r(base.pres);
    qrv = {0.04, 0.045, 0.05, 0.047, 0.03};
    dstage = to_r(base.dstage), dpstage = to_r(base.dpstage), frcap = to_r(base.frcap), hetp = to_r(base.hetp);
    hold = to_r(base.hold);
  }

  void run() {
    PackedSectionCase& b = base;
    StageBuffer<R> WL(wl), WV(wv), QL(qliq), QV(qvap), RL(rhol), RV(rhov), ML(visl), MV(visv), SG(sigma), FP(flowpar),
        QR(qrv), P(pres), DS(dstage), DP(dpstage), FR(frcap), HT(hetp), HO(hold);
    const kolm::packing::PackedSectionCells<R> c{
        b.nsect, b.nstg, b.nstgsec, b.istart, b.iend, b.kind, b.idpmeth, b.iptype, b.ipsize, b.ipmat, b.ipvend,
        &b.pfac, hetpin, foam, ovdes, WL.in(), WV.in(), QL.in(), QV.in(), RL.in(), RV.in(), ML.in(), MV.in(),
        SG.in(), FP.in(), QR.in(), &diam, fracmax, b.csflood, b.csdes, b.dpsect, b.dpperh, DS.out(), DP.out(), P.in(),
        FR.out(), HT.out(), &b.hpack, &b.frcapmx, &b.dpsec, &b.csmax, &b.area, &b.voidf, b.corrang, b.corrs, b.corrc,
        &b.stc1, &b.stc2, &b.stc3, &b.holdmx, &b.stichdb, HO.out(), b.iflmeth, &b.ctl, &b.istat, b.imsgate,
        b.pksrres.data(), b.sheet, b.iusr.data(), b.niusr, b.rusr.data(), b.nrusr, b.wml.data(), b.wmv.data(),
        b.rseg.data(), &b.dnom, b.bscl, b.bscv, &b.vlmax, b.vl.data(),
        {&b.wallis[0], &b.wallis[1], &b.wallis[2], &b.wallis[3], &b.wallis[4], &b.wallis[5], &b.wallis[6],
         &b.wallis[7], &b.wallis[8]},
        b.pkoutidx.data(), b.iuwrt, b.ipmopt};
    kolm::packing::packed_section(c);
    dstage = DS.back(), dpstage = DP.back(), frcap = FR.back(), hetp = HT.back(), hold = HO.back();
  }

  std::vector<R> results() const {
    std::vector<R> out{diam};
    for (std::size_t s = 1; s <= 3; ++s) {
      out.push_back(dstage[s]);
      out.push_back(dpstage[s]);
      out.push_back(frcap[s]);
      out.push_back(hetp[s]);
      out.push_back(hold[s]);
    }
    return out;
  }
};

// The generic check of the driver's twin on the shortcut sizing and the kernel arithmetic of
// rating: diameter from the largest segment, fractions from the capacity factor, static head,
// holdup volumes, in sizing, mode -1 and rating.
TEST(PackedSectionTwin, GenericCheckOnTheShortcutPaths) {
  for (const std::int64_t kind : {1, -1, 2}) {
    SCOPED_TRACE(kind);
    kolm::testing::expect_twin_matches(
        [kind](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          TwinSection<R> t;
          t.base.kind = kind;
          t.hetpin = in[0];
          t.foam = in[1];
          t.ovdes = in[2];
          t.fracmax = in[3];
          t.qrv[2] = in[4];
          t.rhov[1] = in[5];
          t.pres[3] = in[6];
          if (kind == 2) t.diam = in[7];
          t.run();
          return t.results();
        },
        {{0.5, 0.9, 1.1, 0.8, 0.05, 1.25, 101325.0, 1.3}, {0.3, 1.0, 1.0, 1.2, 0.06, 3.0, 2e5, 0.9}});
  }
}

// Two segments of the same required diameter: the section diameter moves by half of each.
TEST(PackedSectionTwin, TiedSegmentsGiveTheMeanDerivative) {
  kolm::testing::ActiveDirections scope(2);
  TwinSection<Dual> t;
  t.qrv = {0.04, 0.05, 0.05, 0.03, 0.03};
  t.qrv[1].d[0] = 1.0;
  t.qrv[1].d[1] = 0.0;
  t.qrv[2].d[0] = 0.0;
  t.qrv[2].d[1] = 1.0;
  t.run();
  const double one = t.diam.v / (2.0 * 0.05);  // dD/dQRV of one segment alone
  EXPECT_NEAR(t.diam.d[0], 0.5 * one, 1e-12);
  EXPECT_NEAR(t.diam.d[1], 0.5 * one, 1e-12);
  EXPECT_NEAR(t.dstage[1].d[0], one, 1e-12);
  EXPECT_EQ(t.dstage[1].d[1], 0.0);
}

// The exported entry: its base's values, the derivative columns of the section's stages only,
// the diameter's derivative passed through in rating.
TEST(PackedSectionTwin, EntryWithoutDirectionsEqualsTheBaseAndTouchesNoArray) {
  for (const std::int64_t kind : {1, 2}) {
    PackedSectionCase base = packed_entry_case(kind);
    base.run();
    PackedSectionCase twin = packed_entry_case(kind);
    PackedEntryArrays canary(3, -7.5);
    call_packed_entry(0, twin, &canary);
    EXPECT_EQ(twin.diam, base.diam);
    EXPECT_EQ(twin.dstage, base.dstage);
    EXPECT_EQ(twin.dpstage, base.dpstage);
    EXPECT_EQ(twin.frcap, base.frcap);
    EXPECT_EQ(twin.hetp, base.hetp);
    EXPECT_EQ(twin.hold, base.hold);
    EXPECT_EQ(twin.vl, base.vl);
    EXPECT_EQ(twin.pksrres, base.pksrres);
    for (const auto& v : canary.scalar) EXPECT_EQ(v, std::vector<double>(3, -7.5));
    for (const auto& v : canary.stage) EXPECT_EQ(v, std::vector<double>(3 * kStages, -7.5));
    PackedSectionCase null_arrays = packed_entry_case(kind);
    call_packed_entry(0, null_arrays, nullptr);
    EXPECT_EQ(null_arrays.frcap, base.frcap);
  }
}

TEST(PackedSectionTwin, EntryColumnsOfTheSectionOnly) {
  for (const std::int64_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    PackedSectionCase c = packed_entry_case(kind);
    PackedEntryArrays g(3, -7.5);  // two directions, one canary row
    for (auto& v : g.scalar)
      for (std::size_t k = 0; k < 2; ++k) v[k] = 0.0;
    for (int a = 0; a <= 11; ++a)
      for (std::size_t col = 0; col < kStages; ++col)
        for (std::size_t k = 0; k < 2; ++k) g.stage[a][col * 3 + k] = 0.0;
    g.scalar[3][0] = 1.0;  // direction 1: the given diameter
    g.scalar[3][1] = 2.0;
    g.stage[10][2 * 3 + 1] = 1.0;  // direction 2: QRV of stage 3
    call_packed_entry(2, c, &g);
    if (kind == 2) {
      EXPECT_EQ(g.scalar[3][0], 1.0);  // the diameter's derivative comes back as it went in
      EXPECT_EQ(g.scalar[3][1], 2.0);
      EXPECT_EQ(g.stage[12], std::vector<double>(3 * kStages, -7.5));  // no sizing: DSTAGE untouched
    } else {
      EXPECT_EQ(g.scalar[3][0], 0.0);
      EXPECT_NEAR(g.scalar[3][1], c.diam / (2 * 0.05), 1e-12);
    }
    for (int a = 13; a <= 16; ++a) {
      for (std::size_t col = 0; col < kStages; ++col) {
        const bool section = col >= 1 && col <= 3;
        for (std::size_t k = 0; k < 3; ++k) {
          const double v = g.stage[a][col * 3 + k];
          if (!section || k == 2) EXPECT_EQ(v, -7.5) << a << " " << col << " " << k;
          else EXPECT_NE(v, -7.5) << a << " " << col << " " << k;
        }
      }
    }
  }
}

// The derivatives of the holdup volumes do not depend on whether the host asks for the segment
// heights' own: with or without the HETP array they are equal, and carry the height's (the
// volume is height x area x holdup, the holdup here independent of the height). Rated through
// the user method's holdup and through a correlation that gives none (the Stichlmair holdup).
TEST(PackedSectionTwin, HoldupDerivativesWithoutTheHeightArray) {
  struct Case {
    const char* name;
    std::int64_t method, pack_type;
  };
  for (const Case& k : {Case{"user method", 14, 15}, Case{"Stichlmair holdup", 1, 99}}) {
    SCOPED_TRACE(k.name);
    const auto run = [&k](bool height_array, std::vector<double>& dhold) {
      PackedSectionCase c = packed_entry_case(2);
      c.idpmeth = k.method;
      c.iptype = k.pack_type;
      if (k.method != 14) c.csflood = M, c.ipvend = 99;
      PackedEntryArrays g(1, 0.0);
      g.scalar[0][0] = 1.0;  // the one direction: HETPIN
      if (!height_array) g.stage[15].clear();
      call_packed_entry(1, c, &g);
      dhold = g.stage[16];
      return c;
    };
    std::vector<double> with, without;
    const PackedSectionCase a = run(true, with), b = run(false, without);
    EXPECT_EQ(a.hold, b.hold);
    EXPECT_EQ(with, without);
    for (std::size_t s = 1; s <= 3; ++s) {
      ASSERT_LT(a.hold[s], 1.0) << s;
      EXPECT_GT(a.hold[s], 0.0) << s;
      EXPECT_NEAR(without[s], a.hold[s] / 0.5, 1e-12) << s;
    }
  }
}

// A holdup the section cannot give (the Billet-Schultes 1999 rating without its constants and its
// void fraction, which bounds the holdup, leaves it and the fractional capacity missing) is the
// marker with no derivative, as the other missing results.
TEST(PackedSectionTwin, MissingHoldupHasNoDerivative) {
  PackedSectionCase c = packed_entry_case(2);
  c.idpmeth = 20, c.iptype = 99, c.ipvend = 99, c.csflood = M, c.diam = 1.0, c.voidf = M;
  for (std::size_t s = 0; s < kStages; ++s) c.wv[s] *= 2.0, c.qvap[s] *= 2.0, c.qrv[s] *= 2.0;
  PackedEntryArrays g(1, 0.0);
  g.scalar[0][0] = 1.0;  // HETPIN
  g.stage[3][2] = 1.0;   // QVAP of stage 3
  call_packed_entry(1, c, &g);
  for (std::size_t s = 1; s <= 3; ++s) {
    EXPECT_EQ(c.hold[s], M) << s;
    EXPECT_EQ(g.stage[16][s], 0.0) << s;
    EXPECT_EQ(c.frcap[s], M) << s;
    EXPECT_EQ(g.stage[14][s], 0.0) << s;
  }
}

// The generic check of the exported entry against its base: sizing from the capacity factor,
// rating through the user method with the static head.
TEST(PackedSectionTwin, EntryGenericCheck) {
  const auto setup = [](const std::vector<double>& x) {
    PackedSectionCase c = packed_entry_case(1);
    c.ctl.STATHEAD = 1;
    c.foam = x[0], c.fracmax = x[1], c.hetpin = x[2], c.qrv[2] = x[3], c.rhov[1] = x[4], c.ovdes = x[5];
    return c;
  };
  const auto outputs = [](const PackedSectionCase& c) {
    return std::vector<double>{c.diam, c.frcap[2], c.hold[2], c.dpstage[1], c.hetp[3], c.dstage[2]};
  };
  kolm::testing::expect_entry_twin_matches(
      [&](const std::vector<double>& x) {
        PackedSectionCase c = setup(x);
        c.run();
        return outputs(c);
      },
      [&](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
        PackedSectionCase c = setup(x);
        if (gin.ldg() == nullptr) {
          call_packed_entry(p, c, nullptr);
          return outputs(c);
        }
        const std::int64_t ldg = gin.rows();
        PackedEntryArrays g(ldg, 0.0);
        const auto idx = [ldg](std::int64_t stage, std::int64_t k) {
          return static_cast<std::size_t>((stage - 1) * ldg + k);
        };
        for (std::int64_t k = 0; k < p; ++k) {
          g.scalar[1][static_cast<std::size_t>(k)] = gin.at(k, 0);
          g.scalar[4][static_cast<std::size_t>(k)] = gin.at(k, 1);
          g.scalar[0][static_cast<std::size_t>(k)] = gin.at(k, 2);
          g.stage[10][idx(3, k)] = gin.at(k, 3);
          g.stage[5][idx(2, k)] = gin.at(k, 4);
          g.scalar[2][static_cast<std::size_t>(k)] = gin.at(k, 5);
        }
        call_packed_entry(p, c, &g);
        for (std::int64_t k = 0; k < p; ++k) {
          gout.at(k, 0) = g.scalar[3][static_cast<std::size_t>(k)];
          gout.at(k, 1) = g.stage[14][idx(3, k)];
          gout.at(k, 2) = g.stage[16][idx(3, k)];
          gout.at(k, 3) = g.stage[13][idx(2, k)];
          gout.at(k, 4) = g.stage[15][idx(4, k)];
          gout.at(k, 5) = g.stage[12][idx(3, k)];
        }
        return outputs(c);
      },
      {{0.9, 0.8, 0.5, 0.05, 1.25, 1.1}, {1.0, 1.3, 0.3, 0.07, 3.0, 1.0}});
}

// The derivative entry's values are the entry's bit for bit at traffic far from the ordinary, on
// every packed method, sized, rated, and sized to a drop per height and to a section drop (whose
// diameter search takes the entry's every step): each traffic input at every stage, and each drop
// specification, at 1e-300, 3e-16, 1e-9, 1e20 and 1e30. The one difference the entries allow: a
// diameter or stage result beside a derivative that is not finite is the marker, its derivatives 0.
TEST(PackedSectionTwin, ValuesAreTheEntrysAtExtremeTraffic) {
  struct Sizing {
    const char* name;
    std::int64_t kind;
    double dpperh, dpsect;
  };
  const Sizing sizings[] = {{"sized", 1, M, M}, {"rated", 2, M, M}, {"sized to 400 Pa/m", 1, 400.0, M},
                            {"sized to 1200 Pa", 1, M, 1200.0}};
  const char* const inputs[] = {"WL",    "WV",    "QLIQ",    "QVAP", "RHOL", "RHOV",  "VISL",
                                "VISV", "SIGMA", "FLOWPAR", "QRV",  "PRES", "DPPERH", "DPSECT"};
  // The stage results with derivative columns, by their place in PackedEntryArrays.
  const std::pair<const char*, std::size_t> active[] = {
      {"DSTAGE", 12}, {"DPSTAGE", 13}, {"FRCAP", 14}, {"HETP", 15}, {"HOLD", 16}};
  for (const kolm::testing::PackedMethod& m : kolm::testing::kPackedMethods) {
    for (const Sizing& z : sizings) {
      for (const char* input : inputs) {
        for (const double x : {1e-300, 3e-16, 1e-9, 1e20, 1e30}) {
          SCOPED_TRACE(std::string(m.name) + ", " + z.name + ", " + input + " " + std::to_string(x));
          const kolm::testing::PackingHandles h(0, 0);
          PackedSectionCase c = kolm::testing::packed_method_case(m, z.kind, h);
          c.dpperh = z.dpperh, c.dpsect = z.dpsect;
          const kolm::testing::Words w = kolm::testing::words(c, input);
          for (std::size_t k = 0; k < w.n; ++k) w.p[k] = x;
          kolm::testing::Answer base = kolm::testing::answer(c), twin = kolm::testing::answer(c, 1);
          for (const char* r : kolm::testing::kResults) {
            const kolm::testing::Words b = kolm::testing::words(base.c, r), t = kolm::testing::words(twin.c, r);
            for (std::size_t k = 0; k < b.n; ++k) {
              if (std::memcmp(&b.p[k], &t.p[k], 8) == 0) continue;
              bool screened = std::string(r) == "DIAM" && t.p[k] == M && twin.g.scalar[3][0] == 0.0;
              for (const auto& [name, column] : active)
                screened = screened || (std::string(name) == r && t.p[k] == M && twin.g.stage[column][k] == 0.0);
              EXPECT_TRUE(screened) << r << "[" << k << "] " << t.p[k] << ", the entry " << b.p[k];
            }
          }
        }
      }
    }
  }
}

}  // namespace
