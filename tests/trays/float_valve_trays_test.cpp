// Nutter Float Valve trays: per-pass correlations, tray rating over one to four passes and sizing.
#include "trays/float_valve_trays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/twin_check.h"
#include "trays/circle_geometry.h"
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

// Checks the Float Valve correlations, the tray rating FLTRT and the sizing FLTSZ. The
// correlations run singly with double and as a chain in which the results of one feed the next,
// and expected values are worked out from the polynomials written in the tests. Ratings go through
// one helper that builds a fixture tray for a pass count and spacing option, so the tests differ
// in the inputs and in the passes they compare. Twin checks run the same generic code on plain and
// differentiated numbers, while other tests pin limits, unit conversions and the handling of
// missing or refused input. The control record made here carries the spacing option to the
// routines.
ENGCTL option(std::int64_t nuttopt) {
  ENGCTL e{};
  e.NUTTOPT = nuttopt;
  return e;
}

// Gives the four passes different values from one input, so that a routine reading the wrong pass
// shows up. A base of 15 with spread 0.13 becomes 15, 16.95, 18.9 and 20.85. A derivative seeded
// on the base reaches all four.
template <class R>
PassArray<R> per_pass(const R& base, double spread) {
  PassArray<R> a;
  for (std::size_t k = 0; k < 4; ++k) a[k] = base * (1.0 + spread * static_cast<double>(k));
  return a;
}

// ---- per-pass correlations --------------------------------------------------------------------

TEST(FloatValveCorrelations, TwinsMatchDifferences) {
  for (std::int64_t opt : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "option " << opt);
    const ENGCTL ctl = option(opt);
    expect_twin_matches(
        [&ctl](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          const std::int64_t n = 4;
          const R &rv = in[0], &rl = in[1], &sf = in[2], &sigma = in[3];
          const PassArray<R> ql = per_pass(in[4], 0.1), qv = per_pass(in[5], 0.07), ts = per_pass(in[6], 0.13),
                             gpm = per_pass(in[7], 0.05), lw = per_pass(in[8], 0.04), hw = per_pass(in[9], 0.1),
                             count = per_pass(in[10], 0.02), act = per_pass(in[11], -0.05),
                             clr = per_pass(in[12], 0.03), frac = per_pass(in[13], 0.2);
          PassArray<R> ts_ft, areq, aload, curtain, dry, head, total, backup, crest, hud;
          // FLTRATIO takes the spacing in feet, while FLTSPCF, FLTVLOAD and FLTHEAD below take it
          // in inches.
          for (std::size_t k = 0; k < 4; ++k) ts_ft[k] = ts[k] / 12.0;
          R t, p, s, mean;
          // The order from here on matters, because later calls read what earlier ones wrote: t
          // goes into FLTRATIO, the curtain area from FLTSPCT into FLTCAPFIT, dry and head into
          // FLTVEC, and total into FLTHEAD. Derivatives are therefore checked through the chain as
          // well as through single routines.
          FLTCUBIC<R>(rv, rl, t);
          FLTPWF<R>(sigma, rv, rl, p);
          FLTSPCF<R>(sigma, rv, s, ts[0], ctl);
          FLTRATIO<R>(rv, rl, ql, sf, ts_ft, areq, n, t);
          FLTVLOAD<R>(qv, rv, rl, ql, sigma, ts, aload, n, sf, ctl);
          FLTSPCT<R>(count, act, 3.0, curtain, 1, n, 0.4);
          FLTCAPFIT<R>(qv, rv, curtain, dry, n, 1.1);
          FLTCLRLQ<R>(gpm, lw, hw, frac, head, in[14], n, 0.4, mean);
          // The liquid density changes here from lb/ft3 to kg/m3, so 45 becomes about 720.8; the
          // other calls keep lb/ft3.
          FLTVEC<R>(rl * 16.018463, dry, head, total, n);
          FLTHEAD<R>(gpm, clr, lw, rl, rv, total, ts, hw, backup, n, {623.0, 1038.0, 623.0, 1038.0}, crest, hud,
                     0.4);
          std::vector<R> out{t, p, s, mean};
          // Intermediate arrays are returned beside the final ones, so a wrong derivative can be
          // traced to the routine that first produced it.
          for (const PassArray<R>* a : {&areq, &aload, &curtain, &dry, &head, &total, &backup, &crest, &hud})
            for (const R& v : *a) out.push_back(v);
          return out;
        },
        // rhov, rhol lb/ft3, sf, sigma, qliq, qvap ft3/s, ts in, gpm, lw in, hw in, count 1/m2, active m2,
        // clearance in, capacity fraction, aeration multiplier; the dry-drop load parameter inside and
        // outside the fit, the capacity fraction inside 0.028 .. 0.96.
        {{0.2, 45.0, 0.9, 20.0, 0.4, 40.0, 15.0, 180.0, 50.0, 2.0, 60.0, 1.5, 1.5, 0.5, 1.0},
         {2.0, 30.0, 1.0, 8.0, 0.8, 8.0, 21.0, 300.0, 40.0, 3.0, 120.0, 1.0, 1.2, 0.7, 0.9},
         {0.5, 50.0, 0.8, 30.0, 0.2, 20.0, 27.0, 100.0, 60.0, 2.5, 100.0, 1.6, 1.8, 0.3, 1.1},
         {0.1, 40.0, 1.0, 25.0, 0.3, 30.0, 33.0, 150.0, 48.0, 2.0, 20.0, 2.0, 1.5, 0.55, 1.0},
         {0.3, 48.0, 1.0, 25.0, 0.3, 30.0, 40.0, 150.0, 48.0, 2.0, 80.0, 2.0, 1.5, 0.55, 1.0}});
  }
}

// Spacing correction by option at the nodes, between and beyond them, and ratios past the clamps.
TEST(FloatValveCorrelations, SpacingCorrectionByOption) {
  // With a vapour density of 1 the surface tension argument is itself the ratio that the
  // correction depends on.
  const auto spcf = [](std::int64_t opt, double ratio, double ts) {
    double s = 0.0;
    FLTSPCF<double>(ratio, 1.0, s, ts, option(opt));
    return s;
  };
  // Options 1 and 2 are fitted in the natural logarithm (4.605 for a ratio of 100), option 3 in
  // the decimal one (2). Swapping them would spoil the expected values below.
  const double r = 100.0, c = std::log(r), a = std::log10(r);
  // Option 2 at 12, 18, 24, 30 and 36 in. For a ratio of 100 these are about 0.636, 0.830, 1,
  // 1.129 and 1.250; the last two are held at 1 or more.
  const double g[5] = {0.77189997 - 0.029575467 * c, 0.936796851 - 0.023105834 * c, 1.0,
                       std::fmax(1.0, 0.981097501 + 0.032158774 * c), std::fmax(1.0, 0.967444346 + 0.061353035 * c)};
  const double b12 = 0.770139294 - 0.06767814 * a, b18 = 0.933062858 - 0.051699478 * a;
  // Each floor builds on the node before it: the 30 in value is at least 1 and the 36 in value at
  // least the 30 in one. Here they are about 1.131 and 1.287.
  const double b30 = std::fmax(0.979927842 + 0.075463308 * a, 1.0), b36 = std::fmax(0.89501068 + 0.195898593 * a, b30);
  // Option 1 is two straight lines in the spacing that do not meet at 1. At 24 in and a ratio of
  // 100 the upper line gives about 1.010, so the table below states 1 for that spacing instead of
  // calling this.
  const auto opt1 = [c](double ts) {
    return ts < 24 ? 0.02035 * ts + 0.5713 + (0.001917 * ts - 0.0577) * c
                   : -0.002967 * ts + 1.0699 + (0.004967 * ts - 0.1167) * c;
  };
  struct Case {
    std::int64_t opt;
    double ts, expect;
  };
  // Beyond the nodes the end segments are extended. Option 2 at 40 in continues the 30 to 36 in
  // slope for 4 in more, about 1.331, and at 9 in it continues the 12 to 18 in slope downwards,
  // about 0.538. Options 0 and 7 behave as option 1, and spacings within 0.000009 in of 24 count
  // as 24.
  const Case cases[] = {
      {2, 12, g[0]}, {2, 18, g[1]}, {2, 24, 1.0}, {2, 30, g[3]}, {2, 36, g[4]},
      {2, 40, g[4] + (g[4] - g[3]) * 4 / 6}, {2, 9, g[1] + (g[1] - g[0]) * (9.0 - 18) / 6},
      {3, 12, b12}, {3, 18, b18}, {3, 24, 1.0}, {3, 30, b30}, {3, 36, b36}, {3, 40, b30 + 10 * (b36 - b30) / 6},
      {3, 15, std::fmax(0.1, b12 + 3 * (b18 - b12) / 6)}, {3, 21, b18 + 3 * (1 - b18) / 6},
      {3, 27, 1 + 3 * (b30 - 1) / 6},
      {1, 12, opt1(12)}, {1, 18, opt1(18)}, {1, 24, 1.0}, {1, 30, opt1(30)}, {1, 36, opt1(36)}, {1, 40, opt1(40)},
      {0, 18, opt1(18)}, {7, 30, opt1(30)}, {1, 24.000009, 1.0}, {3, 23.999991, 1.0}};
  for (const Case& k : cases) EXPECT_NEAR(spcf(k.opt, r, k.ts), k.expect, 1e-12) << k.opt << " at " << k.ts;
  // Option 3 above 24 in with a small ratio: 1.
  EXPECT_EQ(spcf(3, 1.8, 36.0), 1.0);
  // The 30 in fit crosses 1 at a ratio near 1.845. At 1.8 it gives 0.9992 and is raised to 1; at
  // 1.9 it gives 1.00096, so the correction starts to act.
  EXPECT_NE(spcf(3, 1.9, 36.0), 1.0);
  // Ratios beyond 0.1 .. 5000 read as the clamp, under every option and spacing.
  for (std::int64_t opt : {1, 2, 3})
    for (double ts : {12.0, 18.0, 30.0, 36.0, 40.0}) {
      // Exact equality is right here: both calls go on from the same clamped ratio, so no rounding
      // can separate them.
      EXPECT_EQ(spcf(opt, 1e5, ts), spcf(opt, 5000.0, ts)) << opt << " " << ts;
      EXPECT_EQ(spcf(opt, 0.001, ts), spcf(opt, 0.1, ts)) << opt << " " << ts;
    }
}

// The dry drop has four regimes along the load parameter: a floor, a cubic, the cubic's tangent
// past 80, and a cap. One point is taken in each.
TEST(FloatValveCorrelations, DryDropLimitsAndTangentContinuation) {
  const auto dry_at = [](double x) {
    // A load parameter of x: qvap sqrt(13.1 rhov) / curtain with rhov = 1/13.1 and curtain 1.
    PassArray<double> qv{x, 0, 0, 0}, curtain{1.0, 0, 0, 0}, dry{};
    FLTCAPFIT<double>(qv, 1.0 / 13.1, curtain, dry, 1, 1.0);
    return dry[0];
  };
  const auto y = [](double x) { return ((4.074502e-06 * x - 0.0001263308) * x + 0.03586984) * x - 0.6559471; };
  EXPECT_NEAR(dry_at(50.0), y(50.0), 1e-12);
  // Derivative of the cubic at 80, about 0.0939: the leading coefficients are 3 and 2 times those
  // in y.
  const double slope80 = (1.2223506e-05 * 80 - 0.0002526616) * 80 + 0.03586984;
  // The point has to lie this close to 80. The cubic is 3.4913 there and the tangent adds 0.0047,
  // giving 3.4960; the cap of 3.5 takes over from about 80.09. The cubic itself would differ by
  // about 2e-6, far above the tolerance.
  EXPECT_NEAR(dry_at(80.05), y(80.0) + slope80 * 0.05, 1e-12);  // beyond 80: the tangent
  // The cubic is about -0.48 at this load, so without the floor the drop would be negative.
  EXPECT_EQ(dry_at(5.0), 0.45);                              // floor
  EXPECT_EQ(dry_at(400.0), 3.5);                             // cap
}

TEST(FloatValveCorrelations, ClearLiquidCapacityFractionClamped) {
  const auto head_at = [](double frac) {
    PassArray<double> gpm{150, 0, 0, 0}, lw{48, 0, 0, 0}, hw{2, 0, 0, 0}, f{frac, 0, 0, 0}, head{};
    double mean = 0.0;
    FLTCLRLQ<double>(gpm, lw, hw, f, head, 1.0, 1, 0.4, mean);
    return head[0];
  };
  EXPECT_EQ(head_at(1.2), head_at(0.96));  // 120 % reads as 96 %
  EXPECT_EQ(head_at(0.01), head_at(0.028));
  // Shows that the head still responds to the fraction below the upper limit; otherwise the
  // equalities above would hold for a routine that ignores it.
  EXPECT_NE(head_at(0.9), head_at(0.96));
}

// ---- one tray ---------------------------------------------------------------------------------

// The fixture's tray with fewer valves, so that the dry drop lies inside its fit (load parameter
// about 50) rather than on its floor.
std::vector<double> float_point() {
  std::vector<double> x = valve_point();
  x[kolm::testing::kCount] = 50.0;
  return x;
}

// Builds a new tray for each call, since FLTRT can write into the tray it is given, as it does
// with a missing deck thickness. The number type follows the input vector, so the same path serves
// values and derivatives.
template <class R>
TrayRating<R> rate(std::int64_t npass, const std::vector<R>& in, std::int64_t nuttopt = 1) {
  auto c = valve_case<R>(npass, in);
  TrayRating<R> out;
  ENGCTL ctl = option(nuttopt);
  FLTRT(c.tray, c.geo, out, ctl);
  return out;
}

TEST(FloatValveRating, TwinMatchesOverOneToFourPasses) {
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    for (std::int64_t opt : {1, 3}) {
      SCOPED_TRACE(testing::Message() << npass << " passes, option " << opt);
      expect_twin_matches(
          [npass, opt](const auto& in) {
            using R = std::decay_t<decltype(in[0])>;
            return rating_outputs(rate<R>(npass, in, opt), npass);
          },
          {float_point()});
      // Takes the whole rating record instead of the flattened outputs, as the capacity ratios are
      // checked apart from the differentiated results.
      kolm::testing::expect_value_only_capacity_ratios(
          [npass, opt](const auto& in) { return rate(npass, in, opt); }, float_point(), npass);
    }
  }
}

TEST(FloatValveRating, TwoPassesExchangeTheDowncomerCells) {
  // Pass by pass as the one-pass results of each pass's own cells, then exchanged.
  const std::vector<double> x = float_point();
  const TrayRating<double> two = rate<double>(2, x);
  const TrayRating<double> four = rate<double>(4, x);  // no exchange; passes 1, 2 take the same cells
  EXPECT_EQ(two.backup[0], four.backup[1]);
  EXPECT_EQ(two.backup[1], four.backup[0]);
  EXPECT_EQ(two.backup_pct[0], four.backup_pct[1]);
  EXPECT_EQ(two.dc_velocity[0], four.dc_velocity[1]);
  EXPECT_EQ(two.dc_velocity[1], four.dc_velocity[0]);
  EXPECT_EQ(two.dc_flood[0], four.dc_flood[0]);  // the downcomer loading stays with its pass
  EXPECT_EQ(two.flood[0], four.flood[0]);
  // Guards the comparisons above: if both passes had the same backup, a lost exchange would go
  // unnoticed.
  EXPECT_NE(two.backup[0], two.backup[1]);

  const ActiveDirections dirs(static_cast<int>(kolm::testing::kValveInputs));
  std::vector<Dual> xd(x.begin(), x.end());
  // Seeds each input with its own unit direction, so that d[i] of a result is its derivative with
  // respect to input i.
  for (std::size_t i = 0; i < xd.size(); ++i) xd[i].d[i] = 1.0;
  const TrayRating<Dual> d2 = rate<Dual>(2, xd), d4 = rate<Dual>(4, xd);
  // The derivatives must change places together with the values; an exchange of values alone would
  // pass the checks above and fail here.
  for (std::size_t i = 0; i < xd.size(); ++i) {
    EXPECT_EQ(d2.backup[0].d[i], d4.backup[1].d[i]) << i;
    EXPECT_EQ(d2.backup[1].d[i], d4.backup[0].d[i]) << i;
    EXPECT_EQ(d2.backup_pct[0].d[i], d4.backup_pct[1].d[i]) << i;
    EXPECT_EQ(d2.dc_velocity[1].d[i], d4.dc_velocity[0].d[i]) << i;
  }
}

TEST(FloatValveRating, DryDropInMillimetresOfLiquid) {
  // The rating core turns every drop into Pa as mm of liquid; the dry drop must come that way so
  // that dry plus clear liquid head is the total.
  const std::vector<double> x = float_point();
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    const TrayRating<double> r = rate<double>(npass, x);
    for (std::size_t k = 0; k < static_cast<std::size_t>(npass); ++k)
      EXPECT_NEAR(r.dp_dry[k] + r.head[k], r.dp_total[k], 1e-12 * r.dp_total[k]) << npass << " " << k;
  }
}

TEST(FloatValveRating, MissingDeckThicknessTakesThreeMillimetres) {
  const std::vector<double> x = float_point();
  auto c = valve_case<double>(1, x);
  c.tray.deck = RMISS;
  TrayRating<double> missing, three;
  ENGCTL ctl = option(1);
  FLTRT(c.tray, c.geo, missing, ctl);
  // FLTRT stores the default in the caller's tray, so the marker is gone after the first rating.
  EXPECT_EQ(c.tray.deck, 3.0);
  c.tray.deck = 3.0;
  FLTRT(c.tray, c.geo, three, ctl);
  EXPECT_EQ(missing.dp_dry[0], three.dp_dry[0]);
  // A third thickness proves that the dry drop depends on the deck at all, without which the
  // equality above would say nothing.
  c.tray.deck = 4.0;
  FLTRT(c.tray, c.geo, three, ctl);
  EXPECT_NE(missing.dp_dry[0], three.dp_dry[0]);
}

TEST(FloatValveRating, PassCountOutsideOneToFourRatesNothing) {
  const std::vector<double> x = float_point();
  // The nearest counts on either side of the valid range. The results must keep the missing marker
  // in all four pass slots.
  for (std::int64_t npass : {0, 5}) {
    const TrayRating<double> r = rate<double>(npass, x);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(r.flood[k], RMISS);
      EXPECT_EQ(r.dp_dry[k], RMISS);
      EXPECT_EQ(r.backup[k], RMISS);
      EXPECT_EQ(r.dc_cap_ratio[k], RMISS);
    }
  }
}

TEST(FloatValveRating, ResidenceTimeCappedInRatingNotInSizing) {
  // Density difference 10 lb/ft3: rating caps the residence time at 7 s, sizing takes the cubic.
  double t = 0.0;
  FLTCUBIC<double>(0.5, 10.5, t);
  EXPECT_EQ(t, 7.0);
  // The same cubic without the cap: about 10.72 s at a difference of 10 lb/ft3.
  const double cubic = ((-0.00164978 * 10 + 0.1166598) * 10 - 2.925476) * 10 + 29.95671;
  EXPECT_NEAR(cubic, 10.72, 0.01);
  // Sizing: the downcomer area per pass is t QL / SF / TS / FF (the minimum fraction kept low).
  ValveSizing<double> in;
  in.qliq = 0.01;
  in.qvap = 1.0;
  // FLTSZ takes SI units, so the densities of the rating call are converted to give the same
  // difference of 10 lb/ft3.
  in.rhol = 10.5 * 16.018463;
  in.rhov = 0.5 * 16.018463;
  in.sigma = 0.02;
  in.foam = 1.0;
  in.ff = 0.8;
  in.tspace = 0.6096;
  in.npass = 1;
  in.dcmin = 0.0;
  TraySizing<double> out;
  ENGCTL ctl = option(1);
  FLTSZ(in, out, ctl);
  // In feet: 10.72 s times 0.3531 ft3/s, over a system factor of 1, 2 ft of spacing and 0.8 of
  // flood, is about 2.366 ft2, or 0.2198 m2. A capped time of 7 s would give 1.545 ft2, so the
  // check tells the two apart.
  const double a1 = cubic * (0.01 / 0.028316846) / 1.0 / 2.0 / 0.8;
  EXPECT_NEAR(out.dia.adc, a1 * 0.09290304, 1e-9 * out.dia.adc);
}

// ---- sizing -----------------------------------------------------------------------------------

template <class R>
ValveSizing<R> float_stage(const std::vector<R>& in, double dcmin) {
  // Maps the inputs by position, so the vectors in the sizing tests must keep this order. The pass
  // count and the minimum downcomer fraction are plain numbers and carry no derivative.
  ValveSizing<R> s;
  s.qliq = in[0];
  s.qvap = in[1];
  s.rhol = in[2];
  s.rhov = in[3];
  s.sigma = in[4];
  s.foam = in[5];
  s.ff = in[6];
  s.tspace = in[7];
  s.npass = 2;
  s.dcmin = dcmin;
  return s;
}

TEST(FloatValveSizing, TwinMatchesInBothBranches) {
  for (double dcmin : {0.05, 0.3}) {
    SCOPED_TRACE(testing::Message() << "minimum downcomer fraction " << dcmin);
    expect_twin_matches(
        [dcmin](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          TraySizing<R> out;
          ENGCTL ctl = option(3);
          FLTSZ(float_stage<R>(in, dcmin), out, ctl);
          return std::vector<R>{out.dia.weirl, out.dia.adc, out.dia.aact, out.dia.diam};
        },
        {{0.0133, 1.6667, 750.0, 3.0, 0.02, 0.9, 0.8, 0.6}, {0.03, 0.8, 600.0, 12.0, 0.01, 1.0, 0.75, 0.75}});
  }
}

TEST(FloatValveSizing, MinimumDowncomerFractionBranch) {
  const std::vector<double> x = {0.0133, 1.6667, 750.0, 3.0, 0.02, 0.9, 0.8, 0.6};
  TraySizing<double> free, held;
  // Preset to values a successful run would not produce, so the end of the test can tell a field
  // that was written from one left alone.
  free.status = held.status = 9;
  free.status2 = held.status2 = 9;
  free.dp = held.dp = -1.0;
  ENGCTL ctl = option(1);
  FLTSZ(float_stage<double>(x, 0.0), free, ctl);
  // Downcomer area of both passes over the column's cross section, 0.78539816 being pi/4.
  const double frac_free = 2 * free.dia.adc / (0.78539816 * std::pow(free.dia.diam, 2));
  // The second run enters the minimum-fraction branch only if the unconstrained fraction is below
  // 0.3, so the test stops here otherwise.
  ASSERT_LT(frac_free, 0.3);
  FLTSZ(float_stage<double>(x, 0.3), held, ctl);
  const double col = 0.78539816 * std::pow(held.dia.diam, 2);
  EXPECT_NEAR(2 * held.dia.adc / col, 0.3, 1e-6);    // the downcomers take the minimum fraction
  EXPECT_EQ(held.dia.aact, free.dia.aact);           // the active area is kept
  // The fraction counts twice, 0.3 each for the two sides of the downcomer, leaving 0.4 of the
  // column for the active area. Two passes therefore give a column of 5 times the active area of
  // one.
  EXPECT_NEAR(col, 2 * held.dia.aact / (1 - 0.6), 1e-9 * col);
  double weir = 0.0;
  std::int64_t st = 0;
  // The weir must belong to the enlarged column, so its length is worked out again from the final
  // diameter and downcomer area, in feet, and turned back to metres.
  KOLM_WEIRL<double>(held.dia.diam / 0.3048, held.dia.adc / 0.09290304, weir, st);
  EXPECT_NEAR(held.dia.weirl, weir * 0.3048, 1e-12);
  EXPECT_EQ(held.status, 0);
  EXPECT_EQ(held.status2, 0);
  EXPECT_EQ(held.dp, -1.0);  // not a Float Valve result
}

}  // namespace
