// Glitsch Ballast trays: jet flood, downcomer velocity, pressure drop and backup, tray rating over
// one to four passes, Ballast and Glitsch sizing with their history blocks.
#include "trays/ballast_trays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/twin_check.h"
#include "trays/tray_history.h"
#include "trays/valve_tray_fixture.h"

namespace {

using kolm::channel::ENGCTL;
using kolm::numeric::Dual;
using kolm::numeric::RMISS;
using kolm::testing::ActiveDirections;
using kolm::testing::expect_twin_matches;
using kolm::testing::rating_outputs;
using kolm::testing::valve_case;
using kolm::testing::valve_point;
using namespace kolm::trays;
namespace vi = kolm::testing;

// ---- single-pass correlations -----------------------------------------------------------------

TEST(BallastCorrelations, TwinsMatchDifferences) {
  // Each point has sixteen inputs, so the check runs the Dual form with seventeen directions, the
  // last seeded with zeros; a new input must keep the count below numeric::g_pmax. The class,
  // thickness, deck and material codes are passive and stay fixed.
  expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        R caf, flood, ratio, caf8, flood8, ratio8, vel, vd, dcflood, nv, cfm, wl, dry, wet, total, backup, crest, hud,
            pct;
        // A plain double even when R is Dual, so this result carries no derivative and is left out
        // of the returned outputs.
        double dcratio = 0.0;
        GLJETFL<R>(4, in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], caf, flood, ratio);
        GLJETFL<R>(8, in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], caf8, flood8, ratio8);
        BALDCV<R>(in[1], in[2], in[3], in[4], in[9], in[8], vel, vd, dcflood, dcratio);
        // BALDP takes the valve density by reference and may write its default back, while the
        // inputs are const, so it gets a copy.
        R vdens = in[12];
        BALDP<R>(1, 3, 2, 2, in[0], in[1], in[2], in[3], in[5], in[10], in[11], vdens, nv, cfm, wl, dry, wet, total,
                 in[13], in[14]);
        // The total drop comes straight from BALDP, so the derivatives of backup and pct also
        // carry what reaches them through the pressure drop.
        BALDCB<R>(in[1], in[2], in[3], in[10], in[11], in[15], total, in[8], backup, crest, hud, pct);
        return std::vector<R>{caf, flood, ratio, caf8, flood8, ratio8, vel, vd, dcflood, nv, cfm, wl, dry, wet,
                              total, backup, crest, hud, pct};
      },
      {// vmass, lmass, rhov, rhol, sf, aact, anet, fpl, ts, adc, lw, hw, vdens, wetmul, drymul, aud
       {4.0, 8.0, 3.0, 750.0, 0.9, 1.5, 2.2, 900.0, 600.0, 0.25, 1300.0, 50.0, 120.0, 1.0, 1.0, 0.05},
       {1.0, 20.0, 30.0, 500.0, 1.0, 0.8, 0.7, 600.0, 450.0, 0.1, 800.0, 75.0, 90.0, 1.2, 0.9, 0.03},
       {6.0, 2.0, 0.8, 900.0, 0.75, 3.0, 4.0, 1500.0, 900.0, 0.4, 2000.0, 40.0, 150.0, 0.8, 1.1, 0.08}});
}

TEST(BallastCorrelations, JetFloodMethodEightAgainstNetArea) {
  // A small column share makes the net-area term govern under method 4; method 8 ignores it.
  double caf4, f4, r4, caf8, f8, r8;
  GLJETFL<double>(4, 4.0, 8.0, 3.0, 750.0, 0.9, 1.5, 0.6, 900.0, 600.0, caf4, f4, r4);
  // Only the method code differs from the call above. The capacity factor must come out the same,
  // which leaves the choice of flood term as the only difference.
  GLJETFL<double>(8, 4.0, 8.0, 3.0, 750.0, 0.9, 1.5, 0.6, 900.0, 600.0, caf8, f8, r8);
  EXPECT_EQ(caf4, caf8);
  // Vapour load in cubic feet per second times the density root: 4.0 / 3.0 * 35.3147 = 47.09,
  // times sqrt(3 / 747) = 0.0634, gives about 2.98.
  const double vload = 4.0 / 3.0 * 35.3147 * std::sqrt(3.0 / 747.0);
  // The net area of 0.6 m2 becomes 6.458 ft2. This term is inversely proportional to it, so it
  // outgrows the jet term, which uses the active area of 1.5 m2.
  const double f2 = vload * 100.0 / (0.6 * 10.7639 * caf4 * 0.78);
  EXPECT_GT(f4, f8);
  EXPECT_DOUBLE_EQ(f4, f2);
  EXPECT_DOUBLE_EQ(r4, 100.0 / f2);  // the ratio follows the larger flood
  EXPECT_DOUBLE_EQ(r8, 100.0 / f8);
  // With room enough both methods agree.
  GLJETFL<double>(4, 4.0, 8.0, 3.0, 750.0, 0.9, 1.5, 2.2, 900.0, 600.0, caf4, f4, r4);
  // With 2.2 m2 of net area the jet term is the larger one under method 4 too, so both calls
  // return the same number and exact equality holds.
  EXPECT_EQ(f4, f8);
  EXPECT_EQ(r4, r8);
}

TEST(BallastCorrelations, ValveDensityDefaultWrittenBackWithZeroDerivative) {
  // Zero and the missing marker both stand for a density that was not given, and both must lead to
  // the same default.
  for (double given : {0.0, RMISS}) {
    const ActiveDirections dirs(2);
    Dual vdens = given;
    vdens.d[0] = 3.0;  // a seed the default must drop
    vdens.d[1] = -1.0;
    Dual area = 1.5;
    area.d[0] = 0.0;
    // Only direction 1 moves the area; direction 0 is seeded in vdens alone, so anything left of
    // that seed would show in d[0].
    area.d[1] = 1.0;
    Dual nv, cfm, wl, dry, wet, total;
    BALDP<Dual>(1, 3, 2, 2, Dual(4.0), Dual(8.0), Dual(3.0), Dual(750.0), area, Dual(1300.0), Dual(50.0), vdens, nv,
                cfm, wl, dry, wet, total, Dual(1.0), Dual(1.0));
    EXPECT_EQ(vdens.v, 139.9307);
    EXPECT_EQ(vdens.d[0], 0.0);
    EXPECT_EQ(vdens.d[1], 0.0);
    // The count is density times area. With the density now a constant, its derivative along a
    // unit area seed is the density itself, 139.9307.
    EXPECT_EQ(nv.d[1], 139.9307);  // the valve count moves with the area alone
  }
  // A value above the marker is used as it is.
  double vdens = 2e35, nv, cfm, wl, dry, wet, total;
  BALDP<double>(1, 3, 2, 2, 4.0, 8.0, 3.0, 750.0, 1.5, 1300.0, 50.0, vdens, nv, cfm, wl, dry, wet, total, 1.0, 1.0);
  EXPECT_EQ(vdens, 2e35);
}

TEST(BallastCorrelations, VFourValveOnThreeGaugeDeckHasNoFullyOpenTerm) {
  // Rating: class 2 on deck code 4 has K2 = 0, so the dry drop is the partially-open term even
  // where K2 = 0.5 would govern (a high hole velocity).
  double vdens = 40.0, nv, cfm, wl, dry, wet, total;
  BALDP<double>(2, 3, 4, 2, 8.0, 8.0, 3.0, 750.0, 1.5, 1300.0, 50.0, vdens, nv, cfm, wl, dry, wet, total, 1.0, 1.0);
  // Hand calculation in feet and inches: 8 / 3 * 35.3147 = 94.17 ft3/s of vapour.
  const double q = 8.0 / 3.0 * 35.3147;
  // The count is 40 * 1.5 = 60 valves; 60 / 78.5 = 0.764, so the velocity is 123.2 ft/s and its
  // square about 15180.
  const double h = std::pow(q / (40.0 * 1.5 / 78.5), 2);
  // About 0.88 + 6.07 = 6.95 inches of liquid for the partially-open term, against 0.5 * 15180 *
  // 0.004 = 30.4 for a fully-open term with K2 = 0.5.
  const double partly = 1.35 * 0.06 * 510 / (0.062428 * 750.0) + 0.1 * h * 3.0 / 750.0;
  // Guards the case itself: if the partially-open term were the larger one, the dry drop would be
  // the same with either K2 and the next check would prove nothing.
  ASSERT_GT(0.5 * h * 3.0 / 750.0, partly);
  EXPECT_NEAR(dry, partly * 25.4, 1e-12 * dry);
  // Deck code 3 takes the fully-open term there.
  BALDP<double>(2, 3, 3, 2, 8.0, 8.0, 3.0, 750.0, 1.5, 1300.0, 50.0, vdens, nv, cfm, wl, dry, wet, total, 1.0, 1.0);
  EXPECT_NEAR(dry, 0.5 * h * 3.0 / 750.0 * 25.4, 1e-12 * dry);
}

TEST(BallastCorrelations, CodeOutsideItsTableGivesMissingDryAndTotal) {
  struct Codes {
    std::int64_t vclass, thick, deck, material;
  };
  // Every row differs from the valid set 1, 3, 2, 2 in a single code, taken once below and once
  // above its table, so a failure names the lookup that let it through.
  for (const Codes c : {Codes{3, 3, 2, 2}, Codes{0, 3, 2, 2}, Codes{1, 0, 2, 2}, Codes{1, 7, 2, 2},
                        Codes{1, 3, 5, 2}, Codes{1, 3, 0, 2}, Codes{1, 3, 2, 0}, Codes{1, 3, 2, 10}}) {
    SCOPED_TRACE(testing::Message() << c.vclass << " " << c.thick << " " << c.deck << " " << c.material);
    double vdens = 120.0, nv, cfm, wl, dry = 0.0, wet = 0.0, total = 0.0;
    BALDP<double>(c.vclass, c.thick, c.deck, c.material, 4.0, 8.0, 3.0, 750.0, 1.5, 1300.0, 50.0, vdens, nv, cfm,
                  wl, dry, wet, total, 1.0, 1.0);
    EXPECT_EQ(dry, RMISS);
    EXPECT_EQ(total, RMISS);
    // The wet drop needs none of the tables, so it must stay an ordinary number; the upper bound
    // tells it from the missing marker.
    EXPECT_GT(wet, 0.0);
    EXPECT_LT(wet, 1000.0);
  }
}

// ---- one tray ---------------------------------------------------------------------------------

template <class R>
TrayRating<R> rate(std::int64_t npass, const std::vector<R>& in, std::int64_t method = 4) {
  // The case is local because BALRT may write default valve densities into the geometry. A test
  // that needs the geometry afterwards has to call BALRT itself, as the density default test does.
  auto c = valve_case<R>(npass, in);
  c.tray.method = method;
  TrayRating<R> out;
  ENGCTL ctl{};
  BALRT(c.tray, c.geo, out, ctl);
  return out;
}

TEST(BallastRating, TwinMatchesOverOneToFourPasses) {
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    SCOPED_TRACE(testing::Message() << npass << " passes");
    expect_twin_matches(
        [npass](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          // The pass count is captured by the lambda and not seeded: it selects the branch and has
          // no derivative.
          return rating_outputs(rate<R>(npass, in), npass);
        },
        {valve_point()});
    for (std::int64_t method : {4, 8})  // the larger of two terms, the jet term alone
      kolm::testing::expect_value_only_capacity_ratios(
          [npass, method](const auto& in) { return rate(npass, in, method); }, valve_point(), npass);
  }
}

TEST(BallastRating, DowncomerPairing) {
  // Downcomer k against BALDCB called with its feeding pass, clearance cell k and the pressure
  // drop of the pass it works against (passes and cells counted from 0).
  struct Pair {
    std::size_t feed, against;
  };
  // Row npass - 1, entry k. With three passes, downcomer 0 has {2, 0}: liquid load, weir length
  // and weir height come from pass 2, the pressure drop from pass 0, and the clearance area from
  // cell 0.
  const std::vector<std::vector<Pair>> table = {
      {{0, 0}}, {{0, 1}, {1, 0}}, {{2, 0}, {1, 1}, {0, 2}}, {{2, 0}, {3, 1}, {0, 2}, {1, 3}}};
  const std::vector<double> x = valve_point();
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    SCOPED_TRACE(testing::Message() << npass << " passes");
    // Built from the same point as the case inside rate(), so its geometry cells are the ones the
    // rating used.
    const auto c = valve_case<double>(npass, x);
    const TrayRating<double> r = rate<double>(npass, x);
    std::vector<double> b(4), p(4);
    for (std::size_t k = 0; k < static_cast<std::size_t>(npass); ++k) {
      const Pair pr = table[npass - 1][k];
      double crest, hud;
      // The drop is taken from the rating under test, so a mismatch here points to the pairing and
      // not to BALDP. The literals 3.0, 750.0 and 600.0 are vapour density, liquid density and
      // tray spacing and must equal what valve_case sets.
      BALDCB<double>(c.geo.liq_pass[pr.feed], 3.0, 750.0, c.geo.weir_len[pr.feed], c.geo.hweir_out[pr.feed],
                     c.geo.clear_area_pass[k], r.dp_total[pr.against], 600.0, b[k], crest, hud, p[k]);
    }
    if (npass >= 3) {  // the off-centre halves share their mean
      // The last two downcomers form the pair: 1 and 2 with three passes, 2 and 3 with four. The
      // mean is taken after all the single backups are known.
      const std::size_t a = npass - 2, z = npass - 1;
      b[a] = b[z] = (b[a] + b[z]) / 2;
      p[a] = p[z] = (p[a] + p[z]) / 2;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(npass); ++k) {
      EXPECT_DOUBLE_EQ(r.backup[k], b[k]) << k;
      EXPECT_DOUBLE_EQ(r.backup_pct[k], p[k]) << k;
    }
    if (npass == 2) {
      EXPECT_NE(r.dp_total[0], r.dp_total[1]);  // so that crossing shows
    }
    const auto& at = c.geo.dc_top_pass;
    // Each downcomer top area is multiplied by its backup. The paired halves already share one
    // mean, so their areas are summed and multiplied once, by b[1] for three passes and b[2] for
    // four. The 0.001 below turns millimetres into metres.
    const double vol[4] = {at[0] * b[0], at[0] * b[0] + at[1] * b[1], at[0] * b[0] + (at[1] + at[2]) * b[1],
                           at[0] * b[0] + at[1] * b[1] + (at[2] + at[3]) * b[2]};
    EXPECT_DOUBLE_EQ(r.vol_dc, 0.001 * vol[npass - 1]);
  }
  // The paired halves carry one derivative.
  for (std::int64_t npass : {3, 4}) {
    // One unit direction per valve input; the count must cover every xd[i].d[i] set below.
    const ActiveDirections dirs(static_cast<int>(vi::kValveInputs));
    std::vector<Dual> xd(x.begin(), x.end());
    for (std::size_t i = 0; i < xd.size(); ++i) xd[i].d[i] = 1.0;
    const TrayRating<Dual> r = rate<Dual>(npass, xd);
    for (std::size_t i = 0; i < xd.size(); ++i) {
      // Exact equality is right here: both halves hold the same mean, so their derivatives must
      // agree to the last bit, not just closely.
      EXPECT_EQ(r.backup[npass - 2].d[i], r.backup[npass - 1].d[i]) << npass << " passes, input " << i;
      EXPECT_EQ(r.backup_pct[npass - 2].d[i], r.backup_pct[npass - 1].d[i]) << npass << " passes, input " << i;
    }
  }
}

TEST(BallastRating, ValveDensityDefaultStaysInTheGeometry) {
  std::vector<double> x = valve_point();
  auto c = valve_case<double>(2, x);
  // One pass gets each form of a missing density, so the default has to be applied per pass.
  c.geo.count_density[0] = 0.0;
  c.geo.count_density[1] = RMISS;
  TrayRating<double> out;
  ENGCTL ctl{};
  BALRT(c.tray, c.geo, out, ctl);
  EXPECT_EQ(c.geo.count_density[0], 139.9307);
  EXPECT_EQ(c.geo.count_density[1], 139.9307);
}

TEST(BallastRating, MeanClearLiquidHeightAndTrayVolume) {
  const std::vector<double> x = valve_point();
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    const auto c = valve_case<double>(npass, x);
    const TrayRating<double> r = rate<double>(npass, x);
    double vol = 0.0, s = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(npass); ++i) {
      // Heads are in millimetres, hence the 0.001 to get a volume in cubic metres from the active
      // area.
      vol += c.geo.active[i] * 0.001 * r.head[i];
      // A head of 60 mm adds 0.06 / 0.4 = 0.15; the rating reports the mean over the passes, not
      // this sum.
      s += r.head[i] * 0.001 / 1.0 / 0.4;
      EXPECT_DOUBLE_EQ(r.dp_total[i], r.dp_dry[i] + r.head[i]);
      // Capacity ratio is the inverse of percent flood: a flood of 80 gives 1.25.
      EXPECT_DOUBLE_EQ(r.cap_ratio[i], 100.0 / r.flood[i]);
      EXPECT_DOUBLE_EQ(r.dc_cap_ratio[i], 100.0 / r.dc_flood[i]);
    }
    EXPECT_DOUBLE_EQ(r.vol_tray, vol);
    EXPECT_DOUBLE_EQ(r.froth, s / static_cast<double>(npass));
  }
}

TEST(BallastRating, PassCountOutsideOneToFourRatesNothing) {
  const std::vector<double> x = valve_point();
  for (std::int64_t npass : {0, 5, -1}) {
    auto c = valve_case<double>(npass, x);
    TrayRating<double> out;
    // Filled with known values so that the check after the call can tell a kept weir load from one
    // that BALRT reset with the other results.
    out.weir_load = {1.0, 2.0, 3.0, 4.0};
    ENGCTL ctl{};
    BALRT(c.tray, c.geo, out, ctl);
    // All four slots are checked, since no pass count is valid that could limit which of them
    // count.
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(out.flood[k], RMISS);
      EXPECT_EQ(out.dp_total[k], RMISS);
      EXPECT_EQ(out.backup[k], RMISS);
      EXPECT_EQ(out.dc_cap_ratio[k], RMISS);
    }
    EXPECT_EQ(out.weir_load[3], 4.0);  // the geometry's cell
    EXPECT_EQ(out.vol_dc, RMISS);
  }
}

TEST(BallastRating, UnknownMaterialLeavesDropsAndBackupsMissing) {
  const std::vector<double> x = valve_point();
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    auto c = valve_case<double>(npass, x);
    // Outside the material table, so BALDP returns missing dry and total drops; BALRT has to carry
    // that on to the backups, which are computed from the total drop.
    c.tray.material = 12;
    TrayRating<double> out;
    ENGCTL ctl{};
    BALRT(c.tray, c.geo, out, ctl);
    for (std::size_t k = 0; k < static_cast<std::size_t>(npass); ++k) {
      EXPECT_EQ(out.dp_dry[k], RMISS);
      EXPECT_EQ(out.dp_total[k], RMISS);
      EXPECT_EQ(out.backup[k], RMISS);
      EXPECT_EQ(out.backup_pct[k], RMISS);
      EXPECT_LT(out.flood[k], 1000.0);  // flooding does not need the valves
    }
    // Downcomer volume is built from the backups and goes missing with them, while tray volume
    // needs only the liquid heads and stays a real number.
    EXPECT_EQ(out.vol_dc, RMISS);
    EXPECT_LT(out.vol_tray, 1.0);
  }
}

// ---- sizing -----------------------------------------------------------------------------------

template <class R>
ValveSizing<R> stage(const std::vector<R>& in) {
  // The twelve active inputs are read by position, in the order of stage_point(). The fields set
  // after them are passive and the same for every point.
  ValveSizing<R> s;
  s.lmass = in[0];
  s.vmass = in[1];
  s.qliq = in[2];
  s.qvap = in[3];
  s.rhol = in[4];
  s.rhov = in[5];
  s.foam = in[6];
  s.ff = in[7];
  s.tspace = in[8];
  s.clearance = in[9];
  s.hweir = in[10];
  s.dpdiv = in[11];
  s.npass = 2;
  s.dcmin = 0.1;
  s.dpflag = 1;
  s.valve_type = 1;
  s.material = 2;
  // Thicknesses are in metres; 0.0026416 is the deck thickness that ballast_deck_code maps to code
  // 2.
  s.valve_thick = 0.0015;
  s.deck_thick = 0.0026416;
  return s;
}

// Sizing takes metres where the rating correlations take millimetres: spacing 0.6, clearance
// 0.038, weir height 0.05.
std::vector<double> stage_point() { return {10.0, 5.0, 0.0133, 1.6667, 750.0, 3.0, 0.9, 0.8, 0.6, 0.038, 0.05, 1.0}; }

template <class R>
std::vector<R> sizing_outputs(const TraySizing<R>& s, bool dp) {
  const ValveDiameter<R>& d = s.dia;
  std::vector<R> out{d.weirl, d.vdc, d.caf, d.vload, d.fpath, d.adc, d.aact, d.diam};
  // Callers pass false for Glitsch sizing, so that only the diameter results are compared.
  if (dp) {
    out.push_back(s.dp);
    out.push_back(s.backup_frac);
  }
  return out;
}

TEST(BallastSizing, TwinsMatchDifferences) {
  expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        TraySizing<R> b, g;
        ENGCTL ctl{};
        BALSZ(stage<R>(in), b, ctl);
        GLSZ(stage<R>(in), g, ctl);
        std::vector<R> out = sizing_outputs(b, true);
        // Outputs 0 to 9 are Ballast and 10 to 17 Glitsch, which helps to read the output number
        // in a failure message.
        for (const R& v : sizing_outputs(g, false)) out.push_back(v);
        return out;
      },
      {stage_point(), {20.0, 2.0, 0.03, 0.6, 600.0, 8.0, 1.0, 0.75, 0.45, 0.05, 0.075, 1.2}});
}

TEST(BallastSizing, DeckCodeFromThickness) {
  struct Case {
    double deck;
    std::int64_t code;
  };
  // The first four cases are the table thicknesses. Values between them round down and not to the
  // nearest: 0.005 is closer to 0.00635 but still gets code 3. Below the first entry the code
  // stays at 1, above the last at 4.
  for (const Case c : {Case{0.0018796, 1}, Case{0.0026416, 2}, Case{0.0034036, 3}, Case{0.00635, 4}, Case{0.005, 3},
                       Case{0.0030, 2}, Case{0.0035, 3}, Case{0.001, 1}, Case{0.008, 4}})
    EXPECT_EQ(ballast_deck_code(c.deck), c.code) << c.deck;
}

TEST(BallastSizing, PressureDropAndBackupByHand) {
  const std::vector<double> x = stage_point();
  ValveSizing<double> in = stage<double>(x);
  in.valve_type = 2;
  in.deck_thick = 0.00635;  // V-4 on 3 gauge: sizing keeps K2 = 0.5
  // A thin valve keeps the partially-open term small, so that the fully-open term governs as the
  // assertion below requires.
  in.valve_thick = 0.0005;
  TraySizing<double> out;
  ENGCTL ctl{};
  BALSZ(in, out, ctl);
  // Densities in pounds per cubic foot: 750 becomes 46.82 and 3 becomes 0.187.
  const double rl = 750.0 / 16.018463, rv = 3.0 / 16.018463;
  // 13 valves per square foot is the rating's default of 139.9307 per square metre; the active
  // area is converted to square feet first.
  const double n = 2 * 13.0 * out.dia.aact / 0.09290304;
  const double h = std::pow(1.6667 / 0.028316846 / (n / 78.5), 2);
  const double partly = 0.0005 / 0.0254 * 1.35 * 510 / rl + 0.1 * h * rv / rl;
  ASSERT_GT(0.5 * h * rv / rl, partly);  // the fully-open term governs, so K2 = 0.5 shows
  const double dry = 0.5 * h * rv / rl;
  // Liquid flow in US gallons per minute, 0.0133 / 6.309e-05 = 210.8, over the weir length in
  // inches; the crest comes out in inches.
  const double crest = 0.4 * std::pow(0.0133 / 6.3090196e-05 / (out.dia.weirl / 0.0254), 0.66667);
  const double total = 0.4 * 0.05 / 0.0254 + dry + crest;
  const double u = 0.0133 / (0.038 * out.dia.weirl) / 0.3048;
  // The total in inches of liquid is turned into mm of mercury and then into pascals.
  EXPECT_NEAR(out.dp, rl * total / 33.3 * 133.32237, 1e-12 * out.dp);
  // Backup in inches over weir height plus tray spacing, (0.05 + 0.6) / 0.0254 = 25.6 inches,
  // which makes it a fraction and not a percentage.
  EXPECT_NEAR(out.backup_frac, (0.05 / 0.0254 + crest + rl / (rl - rv) * (0.65 * u * u + total)) / ((0.05 + 0.6) / 0.0254),
              1e-12);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.status2, 0);
}

TEST(BallastSizing, FlagZeroLeavesDropAndBackupUntouched) {
  ValveSizing<double> in = stage<double>(stage_point());
  in.dpflag = 0;
  TraySizing<double> out;
  // Marker values that a calculation would not leave behind. The two status cells must still be
  // cleared although the drop is skipped.
  out.dp = -5.0;
  out.backup_frac = -6.0;
  out.status = 7;
  out.status2 = 8;
  ENGCTL ctl{};
  BALSZ(in, out, ctl);
  EXPECT_EQ(out.dp, -5.0);
  EXPECT_EQ(out.backup_frac, -6.0);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.status2, 0);
  EXPECT_GT(out.dia.diam, 0.5);
}

TEST(BallastSizing, ValveTypeOrMaterialOutsideTheTablesGiveMissingDropAndBackup) {
  // Types 1 and 2 are the ones used with results elsewhere in these tests; the diameter does not
  // depend on the type and must still be found.
  for (std::int64_t type : {3, 9, 14, 0}) {
    ValveSizing<double> in = stage<double>(stage_point());
    in.valve_type = type;
    TraySizing<double> out;
    ENGCTL ctl{};
    BALSZ(in, out, ctl);
    EXPECT_EQ(out.dp, RMISS) << type;
    EXPECT_EQ(out.backup_frac, RMISS) << type;
    EXPECT_GT(out.dia.diam, 0.5);
  }
  ValveSizing<double> in = stage<double>(stage_point());
  in.material = 10;
  TraySizing<double> out;
  ENGCTL ctl{};
  BALSZ(in, out, ctl);
  EXPECT_EQ(out.dp, RMISS);
  EXPECT_EQ(out.backup_frac, RMISS);
}

TEST(BallastSizing, HistoryBlocksAboveLevelFour) {
  kolm::testing::TrayHistory history;
  const ValveSizing<double> in = stage<double>(stage_point());
  TraySizing<double> out;
  ENGCTL quiet = history.engctl(4);
  BALSZ(in, out, quiet);
  EXPECT_TRUE(history.lines().empty());

  ENGCTL loud = history.engctl(5);
  BALSZ(in, out, loud);
  const std::vector<std::string> lines = history.lines();
  // Fourteen lines come from the diameter blocks and the last four from the pressure drop block.
  ASSERT_EQ(lines.size(), 18u);
  const auto P = kolm::testing::TrayHistory::padded;
  EXPECT_EQ(lines[0], P("          TRAY TYPE -------------------- BALLAST"));
  char expect[96];
  std::snprintf(expect, sizeof expect, "          VAPOR LOAD -------------------%12.5f", 5.0);
  EXPECT_EQ(lines[1], P(expect));
  std::snprintf(expect, sizeof expect, "          COLUMN DIAMETER --------------%12.5f", out.dia.diam);
  EXPECT_EQ(lines[5], P(expect));
  // Only the 40-character label is compared here, not the number after it.
  EXPECT_EQ(lines[7].substr(0, 40), "          DOWNCOMER AREA ---------------");
  std::snprintf(expect, sizeof expect, "          CAF0 -------------------------%12.5f", out.dia.caf0);
  EXPECT_EQ(lines[13], P(expect));
  EXPECT_EQ(lines[14].substr(0, 40), "          DRY PRESSURE DROP ------------");
  std::snprintf(expect, sizeof expect, "          DOWNCOMER BACKUP -------------%12.5f", out.backup_frac);
  EXPECT_EQ(lines[17], P(expect));

  // Glitsch sizing of a sieve or cap tray writes the first two blocks, Ballast header included.
  history.clear();
  GLSZ(in, out, loud);
  const std::vector<std::string> gl = history.lines();
  ASSERT_EQ(gl.size(), 14u);
  EXPECT_EQ(gl[0], P("          TRAY TYPE -------------------- BALLAST"));
}

TEST(BallastSizing, GlitschSizingEqualsBallastDiameter) {
  const ValveSizing<double> in = stage<double>(stage_point());
  TraySizing<double> b, g;
  // A leftover status, so that the zero checked below proves GLSZ clears it.
  g.status = 5;
  ENGCTL ctl{};
  BALSZ(in, b, ctl);
  GLSZ(in, g, ctl);
  EXPECT_EQ(sizing_outputs(b, false), sizing_outputs(g, false));
  EXPECT_EQ(g.status, 0);
  // caf0 is not among sizing_outputs, so it needs its own comparison.
  EXPECT_EQ(g.dia.caf0, b.dia.caf0);
}

}  // namespace
