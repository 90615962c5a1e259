// Pass geometry of one- to four-pass trays: area bookkeeping, the off-centre balance, the pairing
// of downcomers with passes and the derived loads.
#include "trays/pass_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "support/twin_check.h"
#include "trays/circle_geometry.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using namespace kolm::trays;

// A layout by pass count for column diameter d (mm): widths as fractions of d, the bottom widths
// narrower (sloped downcomers) except for the side downcomer of odd layouts.
template <class R = double>
PassGeometry<R> layout(std::int64_t npass, double d) {
  PassGeometry<R> g;
  const PassArray<double> top[4] = {{0.16, 0, 0, 0}, {0.11, 0.094, 0, 0}, {0.098, 0.085, 0, 0}, {0.098, 0.08, 0.085, 0}};
  for (int k = 0; k < 4; ++k) {
    g.wtop[k] = top[npass - 1][k] * d;
    g.wbot[k] = (k == 0 && npass % 2 == 1 ? 1.0 : 0.8) * top[npass - 1][k] * d;
    g.hstraight[k] = 250.0;
    g.hweir[k] = 50.0;
    g.clearance[k] = 38.0;
    g.count[k] = 120 + 10 * k;
  }
  g.diam = d;
  g.col_area = KOLM_CALARE(d, 0.0, 0.0);
  g.vap = 12.0;
  g.liq = 30.0;
  g.rhol = 800.0;
  g.tspace = 600.0;
  g.count_default = 130.0;
  return g;
}

TEST(PassGeometry, AreaBookkeepingOverDiameters) {
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    for (double d : {1200.0, 2100.0, 3600.0, 6000.0}) {
      SCOPED_TRACE(testing::Message() << npass << " passes, D " << d);
      PassGeometry<double> g = layout(npass, d);
      pass_geometry(npass, g);
      const double col = KOLM_CALARE(d, 0.0, 0.0);
      const double tol = 1e-9 * col;
      double shares = 0.0, vap = 0.0, liq = 0.0;
      for (int k = 0; k < npass; ++k) {
        shares += g.col_share[k];
        vap += g.vap_pass[k];
        liq += g.liq_pass[k];
      }
      EXPECT_NEAR(shares, col, tol);
      EXPECT_NEAR(vap, 12.0, 1e-12);
      EXPECT_NEAR(liq, 30.0, 1e-12);
      const auto& top = g.dc_top;
      const auto& bot = g.dc_bot;
      const auto& a = g.active;
      // Each tray of the pair, wall to wall: downcomer tops and bottoms and active areas tile it.
      switch (npass) {
        case 1:
          EXPECT_NEAR(top[0] + a[0] + bot[0], col, tol);
          break;
        case 2:
          EXPECT_NEAR(2 * top[0] + 2 * a[0] + bot[1], col, tol);
          EXPECT_NEAR(2 * bot[0] + 2 * a[1] + top[1], col, tol);
          break;
        case 3:
          EXPECT_NEAR(top[0] + a[0] + 2 * bot[1] + a[1] + 2 * top[1] + a[2] + bot[0], col, tol);
          EXPECT_EQ(g.col_area, col);
          break;
        case 4:
          EXPECT_NEAR(2 * (top[0] + a[0] + 2 * bot[2] + a[1] + top[1]), col, tol);
          EXPECT_NEAR(2 * (bot[0] + a[2] + 2 * top[2] + a[3] + bot[1]), col, tol);
          break;
      }
    }
  }
}

TEST(PassGeometry, BalanceEqualisesTheActiveAreas) {
  for (double d : {1800.0, 3000.0, 5400.0}) {
    PassGeometry<double> g3 = layout(3, d);
    PASSGEO3(g3);
    const double sum3 = g3.active[0] + g3.active[1] + g3.active[2];
    EXPECT_NEAR(g3.active[2], sum3 / 3, 1e-7 * sum3) << d;
    EXPECT_EQ(g3.wtop[2], g3.x);  // the balanced position is returned in both places
    EXPECT_EQ(g3.wbot[2], g3.x - (g3.wbot[1] - g3.wtop[1]) / 2);

    PassGeometry<double> g4 = layout(4, d);
    PASSGEO4(g4);
    EXPECT_NEAR(g4.active[2], g4.active[3], 1e-7 * g4.active[2]) << d;
  }
  // A given position is used unchanged.
  PassGeometry<double> g = layout(3, 3000.0);
  g.x = 700.0;
  PASSGEO3(g);
  EXPECT_EQ(g.x, 700.0);
  EXPECT_EQ(g.wtop[2], 700.0);
}

TEST(PassGeometry, TwoPassPairingAndDerivedQuantities) {
  PassGeometry<double> g = layout(2, 2400.0);
  g.count[1] = IMISS;
  PASSGEO2(g);
  // Pass 1 is paired with the centre downcomer, pass 2 with the side downcomer.
  EXPECT_EQ(g.dc_top_pass[0], 0.5 * g.dc_top[1]);
  EXPECT_EQ(g.dc_top_pass[1], g.dc_top[0]);
  EXPECT_EQ(g.clear_area_pass[0], g.clear_area[1]);
  EXPECT_EQ(g.hstraight_pass[0], g.hstraight[1]);
  // The centre downcomer's clearance area is bounded by half its bottom area; its velocity and
  // volume take the whole liquid.
  EXPECT_LE(g.clear_area[1], 0.5 * g.dc_bot[1]);
  EXPECT_DOUBLE_EQ(g.dc_velocity[1], 30.0 / 800.0 * 264.18 * 60.0 / (10.7639 * g.dc_top[1]));
  EXPECT_DOUBLE_EQ(g.weir_load[0], 15.0 / 800.0 * 264.18 * 60.0 / (g.weir_len[0] / 304.8));
  EXPECT_DOUBLE_EQ(g.v_under[1], 15.0 / 800.0 / g.clear_area[1]);
  // A pass without a count takes the default density unchanged.
  EXPECT_EQ(g.count_density[1], 130.0);
  EXPECT_DOUBLE_EQ(g.count_density[0], 120.0 / g.active[0]);
}

TEST(PassGeometry, DowncomerVolume) {
  double vol = 0.0, t = 0.0;
  // Vertical downcomer: bottom area times height, whatever the straight height.
  for (double ha : {0.0, 200.0, 600.0}) {
    DCVOLRT(5.0, 800.0, 0.3, 0.3, 600.0, ha, 40.0, vol, t);
    EXPECT_DOUBLE_EQ(vol, 0.3 * 600.0 * 0.001);
    EXPECT_DOUBLE_EQ(t, vol / (5.0 / 800.0));
  }
  // Sloped: top area over ha, bottom area over hc, linear between.
  DCVOLRT2(5.0, 800.0, 0.4, 0.2, 600.0, 200.0, 40.0, vol, t);
  EXPECT_DOUBLE_EQ(vol, (0.4 * 200.0 + 0.2 * 40.0 + 0.3 * 360.0) * 0.001);
}

// The generic twin check on the active outputs, for a given off-centre position.
TEST(PassGeometryTwins, MatchDifferences) {
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    SCOPED_TRACE(npass);
    kolm::testing::expect_twin_matches(
        [npass](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          PassGeometry<R> g = layout<R>(npass, 3000.0);
          g.diam = in[0];
          g.wtop[0] = in[1];
          g.wbot[1] = in[2];
          g.clearance[0] = in[3];
          g.liq = in[4];
          g.x = npass >= 3 ? in[5] : R(RMISS);
          pass_geometry(npass, g);
          std::vector<R> out;
          for (int k = 0; k < npass; ++k) {
            for (const auto* a : {&g.vap_pass, &g.liq_pass, &g.col_share, &g.active, &g.dc_top_pass, &g.net,
                                  &g.clear_area_pass, &g.weir_len, &g.flow_path, &g.mean_width, &g.dc_bot,
                                  &g.count_density}) {
              out.push_back((*a)[k]);
            }
          }
          out.push_back(g.col_area);
          return out;
        },
        {{3000.0, 300.0, 260.0, 38.0, 30.0, 720.0}, {3300.0, 280.0, 230.0, 45.0, 22.0, 760.0}});
  }
}

TEST(PassGeometryTwins, ClearanceAreaTieSplitsTheDerivative) {
  // A clearance whose area equals the bottom area exactly: each operand of the smaller-of gives
  // half its derivative.
  PassGeometry<double> g = layout(1, 2000.0);
  PASSGEO1(g);
  const double edge = CHORDL(2000.0, g.wbot[0]);
  double c = g.dc_bot[0] / (edge * 1e-6);
  for (int i = 0; i < 8 && c * edge * 1e-6 != g.dc_bot[0]; ++i) {
    c = std::nextafter(c, c * edge * 1e-6 < g.dc_bot[0] ? 1e300 : 0.0);
  }
  ASSERT_EQ(c * edge * 1e-6, g.dc_bot[0]);
  const kolm::testing::ActiveDirections dirs(1);
  PassGeometry<Dual> gd = layout<Dual>(1, 2000.0);
  gd.clearance[0] = c;
  gd.clearance[0].d[0] = 1.0;
  PASSGEO1(gd);
  EXPECT_DOUBLE_EQ(gd.clear_area[0].d[0], 0.5 * edge * 1e-6);
}

TEST(PassGeometryTwins, BalancedPosition) {
  // The position carries the derivatives of the search's last iterate, not those of the exact
  // root: they follow the root's sensitivity only as closely as the search's last steps do (a few
  // per cent here), and the search stops at a residual of 1e-8 of the column area, which leaves
  // the position noisy at the 1e-5 mm level: differences need a step of a few millimetres.
  kolm::testing::TwinTolerance tol;
  tol.rel_step = 1e-3;
  tol.rtol = 0.12;
  const auto balance = [](std::int64_t npass) {
    return [npass](const auto& in) {
      using R = std::decay_t<decltype(in[0])>;
      const R wtop[3] = {in[1], in[2], in[3]};
      const R wbot[3] = {in[4], in[5], in[6]};
      R x = in[7];
      PASSBAL<R>(npass, in[0], wtop, wbot, x);
      return std::vector<R>{x};
    };
  };
  for (std::int64_t npass : {3, 4}) {
    SCOPED_TRACE(npass);
    kolm::testing::expect_twin_matches(balance(npass),
                                       {{3000.0, 300.0, 250.0, 250.0, 280.0, 220.0, 230.0, RMISS},
                                        {5200.0, 420.0, 380.0, 360.0, 400.0, 300.0, 330.0, RMISS}},
                                       tol);
  }
  const kolm::testing::ActiveDirections dirs(3);
  // The incoming position and its derivatives set only the first step: the result does not move
  // with them.
  {
    const Dual d = 3000.0;
    Dual wtop[3] = {Dual(300.0), Dual(250.0), Dual(250.0)}, wbot[3] = {Dual(280.0), Dual(220.0), Dual(230.0)};
    Dual x = RMISS;
    x.d[0] = 1.0;
    PASSBAL<Dual>(3, d, wtop, wbot, x);
    double xv = RMISS;
    const double wt[3] = {300.0, 250.0, 250.0}, wb[3] = {280.0, 220.0, 230.0};
    PASSBAL<double>(3, 3000.0, wt, wb, xv);
    EXPECT_EQ(x.v, xv);
    EXPECT_EQ(x.d[0], 0.0);
  }
  // A bottom side width beyond every position the search may propose holds the position at that
  // width, with that width's derivatives.
  {
    Dual d = 2000.0;
    d.d[0] = 1.0;
    Dual wtop[3] = {Dual(1100.0), Dual(200.0), Dual(200.0)}, wbot[3] = {Dual(1100.0), Dual(200.0), Dual(200.0)};
    wbot[0].d[1] = 1.0;
    wbot[0].d[2] = -2.0;
    Dual x = RMISS;
    PASSBAL<Dual>(4, d, wtop, wbot, x);
    EXPECT_EQ(x.v, 1100.0);
    EXPECT_EQ(x.d[0], 0.0);
    EXPECT_EQ(x.d[1], 1.0);
    EXPECT_EQ(x.d[2], -2.0);
  }
}

}  // namespace

// A layout formed once serves later traffic: pass_traffic on it with new flows and density gives
// what the whole pass geometry gives on those flows, bit for bit, values and derivatives (the
// off-centre position balanced at the first traffic).
TEST(PassGeometryTwins, LayoutFormedOnceServesLaterTraffic) {
  const kolm::testing::ActiveDirections dirs(3);
  const auto seeded = [](double v, int k) {
    Dual x(v);
    x.d[k] = 1.0;
    return x;
  };
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    SCOPED_TRACE(npass);
    PassGeometry<Dual> kept = layout<Dual>(npass, 3000.0);
    kept.diam = seeded(3000.0, 0);
    pass_geometry(npass, kept);
    for (const double scale : {0.7, 1.3}) {
      PassGeometry<Dual> fresh = layout<Dual>(npass, 3000.0);
      fresh.diam = kept.diam;
      fresh.wtop = kept.wtop;  // the off-centre position placed at the first traffic
      fresh.wbot = kept.wbot;
      fresh.x = kept.x;
      for (PassGeometry<Dual>* g : {&kept, &fresh}) {
        g->vap = seeded(12.0 * scale, 1);
        g->liq = seeded(30.0 / scale, 2);
        g->rhol = 800.0 * scale;
      }
      pass_traffic(npass, kept);
      pass_geometry(npass, fresh);
      for (int k = 0; k < npass; ++k) {
        for (const auto& [a, b] : {std::pair{&kept.vap_pass, &fresh.vap_pass},
                                   std::pair{&kept.liq_pass, &fresh.liq_pass}, std::pair{&kept.active, &fresh.active},
                                   std::pair{&kept.count_density, &fresh.count_density}}) {
          EXPECT_TRUE(kolm::testing::same_value((*a)[k].v, (*b)[k].v));
          for (int d = 0; d < 3; ++d) EXPECT_TRUE(kolm::testing::same_value((*a)[k].d[d], (*b)[k].d[d]));
        }
        for (const auto& [a, b] :
             {std::pair{&kept.weir_load, &fresh.weir_load}, std::pair{&kept.v_under, &fresh.v_under},
              std::pair{&kept.dc_velocity, &fresh.dc_velocity}, std::pair{&kept.tres_pass, &fresh.tres_pass},
              std::pair{&kept.dc_volume, &fresh.dc_volume}})
          EXPECT_TRUE(kolm::testing::same_value((*a)[k], (*b)[k]));
      }
    }
  }
}

// pass_layout lays out a geometry that carries no derivative in values. The record it leaves,
// every value and every derivative row, is the one the layout formed statement by statement
// leaves (PASSGEO1 to PASSGEO4 run it directly), and so it is where any one geometry input the
// layout reads carries a derivative; the flows carry theirs throughout.
TEST(PassGeometryTwins, LayoutInValuesLeavesTheTwinsRecord) {
  const kolm::testing::ActiveDirections dirs(2);
  void (*const twin_layout[4])(PassGeometry<Dual>&) = {PASSGEO1<Dual>, PASSGEO2<Dual>, PASSGEO3<Dual>, PASSGEO4<Dual>};
  // Values bit for bit; derivative rows equal (a zero row may be +0 where the twin's layout leaves
  // -0, a negative partial times zero rows).
  const auto same = [](const Dual& a, const Dual& b) {
    const auto row = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return kolm::testing::same_value(a.v, b.v) && row(a.d[0], b.d[0]) && row(a.d[1], b.d[1]);
  };
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    for (const double x : {RMISS, 760.0}) {
      if (npass < 3 && x != RMISS) continue;
      PassGeometry<Dual> start = layout<Dual>(npass, 3000.0);
      start.count[1] = IMISS;  // the default count density serves pass 2
      start.x = x;
      start.vap.d[0] = 1.0;
      start.liq.d[1] = 1.0;
      std::vector<Dual*> inputs = {nullptr, &start.diam, &start.col_area, &start.x, &start.count_default};
      for (int k = 0; k < 4; ++k)
        for (PassArray<Dual>* a : {&start.wtop, &start.wbot, &start.hweir, &start.clearance}) inputs.push_back(&(*a)[k]);
      for (std::size_t i = 0; i < inputs.size(); ++i) {
        Dual* const seeded = inputs[i];
        SCOPED_TRACE(testing::Message() << npass << " passes, x " << x << ", input " << i);
        if (seeded != nullptr) seeded->d[1] = 0.5;
        PassGeometry<Dual> a = start, b = start;
        if (seeded != nullptr) seeded->d[1] = 0.0;
        pass_geometry(npass, a);
        twin_layout[npass - 1](b);
        for (PassArray<Dual> PassGeometry<Dual>::*r : {&PassGeometry<Dual>::wtop, &PassGeometry<Dual>::wbot, &PassGeometry<Dual>::flow_share,
                              &PassGeometry<Dual>::vap_pass, &PassGeometry<Dual>::liq_pass, &PassGeometry<Dual>::col_share,
                              &PassGeometry<Dual>::active, &PassGeometry<Dual>::dc_top_pass, &PassGeometry<Dual>::net,
                              &PassGeometry<Dual>::clear_area_pass, &PassGeometry<Dual>::weir_len,
                              &PassGeometry<Dual>::flow_path, &PassGeometry<Dual>::hweir_out,
                              &PassGeometry<Dual>::mean_width, &PassGeometry<Dual>::dc_top, &PassGeometry<Dual>::dc_bot,
                              &PassGeometry<Dual>::clear_area, &PassGeometry<Dual>::count_density})
          for (int k = 0; k < 4; ++k) EXPECT_TRUE(same((a.*r)[k], (b.*r)[k])) << "cell " << k;
        for (PassArray<double> PassGeometry<Dual>::*r :
             {&PassGeometry<Dual>::weir_load, &PassGeometry<Dual>::dc_bot_pass, &PassGeometry<Dual>::v_under,
              &PassGeometry<Dual>::tres_dc, &PassGeometry<Dual>::weir_len_dc, &PassGeometry<Dual>::dc_total,
              &PassGeometry<Dual>::dc_pct_col, &PassGeometry<Dual>::dc_pct_active, &PassGeometry<Dual>::hstraight_pass,
              &PassGeometry<Dual>::clear_pass, &PassGeometry<Dual>::bot_top_pct, &PassGeometry<Dual>::dc_volume,
              &PassGeometry<Dual>::tres_pass, &PassGeometry<Dual>::dc_velocity})
          for (int k = 0; k < 4; ++k) EXPECT_TRUE(kolm::testing::same_value((a.*r)[k], (b.*r)[k])) << "cell " << k;
        EXPECT_TRUE(same(a.col_area, b.col_area));
        EXPECT_TRUE(same(a.x, b.x));
      }
    }
  }
}

// A layout that cannot exist is told from the geometry, with the name its stage line gives; the
// layouts of every pass count over diameters (with and without counts read) can. Lengths in mm.
TEST(PassGeometry, ImpossibleLayouts) {
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    for (double d : {1200.0, 3600.0}) {
      PassGeometry<double> g = layout(npass, d);
      pass_layout(npass, g);
      EXPECT_FALSE(impossible_layout(npass, g, true).any()) << npass << " passes, D " << d;
    }
  }
  struct Row {
    const char* what;
    std::int64_t npass;
    void (*change)(PassGeometry<double>&);
    const char* fault;
    bool counted = false;
  };
  const Row rows[] = {
      {"a side downcomer without width", 1, [](PassGeometry<double>& g) { g.wtop[0] = 0.0; }, "DCTOPW"},
      {"a centre downcomer's bottom below 0", 2, [](PassGeometry<double>& g) { g.wbot[1] = -10.0; }, "DCBOTW"},
      {"a centre downcomer of 1e-297 mm, whose area rounds below 0", 4,
       [](PassGeometry<double>& g) { g.wtop[1] = g.wbot[1] = 1e-297; }, "DCTOPW"},
      {"a weir below 0", 3, [](PassGeometry<double>& g) { g.hweir[2] = -1.0; }, "HWEIR"},
      {"a clearance that is not a number", 2, [](PassGeometry<double>& g) { g.clearance[1] = std::nan(""); }, "DCCLR"},
      {"a sloped downcomer's straight height below 0", 2, [](PassGeometry<double>& g) { g.hstraight[0] = -5.0; },
       "DCSTRH"},
      {"a vertical downcomer's below 0 (a clearance above the spacing): its volume does not read it", 1,
       [](PassGeometry<double>& g) { g.hstraight[0] = -5.0; }, ""},
      {"one pass between downcomers wider than the column", 1,
       [](PassGeometry<double>& g) { g.wtop[0] = g.wbot[0] = 0.6 * g.diam; }, "NO FLOW PATH BETWEEN DOWNCOMERS"},
      {"an off-centre downcomer at the wall", 3, [](PassGeometry<double>& g) { g.x = 0.0; },
       "NO FLOW PATH BETWEEN DOWNCOMERS"},
      // The side downcomer's bottom (363 mm) as far from the wall as the balance places the
      // off-centre one: its outer pass has no length.
      {"four passes of 1607.7 mm balanced against the side downcomer's bottom", 4,
       [](PassGeometry<double>& g) {
         g.diam = 1607.7;
         g.col_area = KOLM_CALARE(g.diam, 0.0, 0.0);
         g.wtop = {262.0, 309.0, 307.0, 0.0};
         g.wbot = {363.0, 481.0, 489.0, 0.0};
         g.x = RMISS;
       },
       "NO FLOW PATH BETWEEN DOWNCOMERS"},
      {"valves below 0 on a tray whose rating counts them", 2, [](PassGeometry<double>& g) { g.count[1] = -5; },
       "NVALV", true},
      {"a valve density below 0", 1,
       [](PassGeometry<double>& g) {
         g.count[0] = IMISS;
         g.count_default = -1.0;
       },
       "VDENS", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PassGeometry<double> g = layout(r.npass, 2100.0);
    r.change(g);
    pass_layout(r.npass, g);
    EXPECT_EQ(impossible_layout(r.npass, g, r.counted).what, r.fault);
    if (r.counted) {
      EXPECT_FALSE(impossible_layout(r.npass, g, false).any()) << "a count the rating does not read";
    }
  }
}
