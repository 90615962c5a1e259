// Sieve-tray correlations of the detailed tray model and the froth density, aeration factor and
// system limit that every tray type uses: closed forms on one tray, the edge cases of their
// bounds and floors, and the generic twin check over every branch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_fixtures.h"
#include "numeric/real.h"
#include "support/twin_check.h"
#include "trays/system_limit.h"

namespace {

namespace kd = kolm::detailed_tray;
namespace kt = kolm::detailed_tray::testing;
using kolm::numeric::Dual;

// The tolerance scales with the expected value, so an expected 0 would demand exact equality.
void expect_rel(double actual, double expected, double rel, const char* what) {
  EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << what;
}

// TODSVDP fills the record and also returns the residual head, which is dropped here; the test of
// the floors calls it directly to get that head.
kd::TodDrops<double> sieve_drops(const kd::TodTraffic<double>& t, const kd::TodSieveDeck<double>& deck) {
  kd::TodDrops<double> d;
  kd::TODSVDP(t, deck, d);
  return d;
}

kd::TodJetFlood<double> jet_flood(const kd::TodTraffic<double>& t) {
  kd::TodJetFlood<double> j;
  kd::TODKHJF(t, kt::sieve_deck<double>(), 1.6, 0.6, 1.0, j);
  return j;
}

TEST(TodSieveCorrelations, ClosedFormsOfTheFixture) {
  const auto t = kt::traffic<double>();
  const auto deck = kt::sieve_deck<double>();
  const kd::TodDrops<double> froth = sieve_drops(t, deck);  // froth regime
  expect_rel(froth.total, 104.37992348997189, 1e-12, "total");
  expect_rel(froth.dry, 70.08029946017965, 1e-12, "dry");
  expect_rel(froth.clear, 30.538540530017116, 1e-12, "clear liquid");
  EXPECT_EQ(froth.total, froth.dry + froth.wet);
  EXPECT_EQ(froth.gradient, kolm::numeric::RMISS);  // not a sieve-tray quantity

  const double phi = kd::TODFROTH(t);
  expect_rel(phi, 0.6075821550287975, 1e-12, "froth density");
  kd::TodBackup<double> b;
  kd::TODSVDCB(t, kt::backup_in(phi), froth, b);
  expect_rel(b.backup, 247.59366366057657, 1e-12, "backup");
  // 247.59 mm of backup over spacing plus weir height, 0.6 + 0.05 m = 650 mm, gives 38.09 %.
  expect_rel(b.percent, 38.09133287085793, 1e-12, "backup percent");

  // Only the vapour flow changes, from 5 to 15 kg/s. The dry drop follows its square, 9 times
  // 70.08 = 630.72, while the clear liquid falls from 30.54 to 25.92 because the spray regime has
  // its own fit.
  const kd::TodDrops<double> spray = sieve_drops(kt::traffic<double>(15.0), deck);
  expect_rel(spray.total, 660.4002303149283, 1e-12, "spray total");
  expect_rel(spray.dry, 630.7226951416168, 1e-12, "spray dry");
  expect_rel(spray.clear, 25.916451673536386, 1e-12, "spray clear liquid");

  // Jet flood on a 1.6 m2 net area, 0.6 m spacing; system limit at 10 % of the liquid on 1.6 m2.
  const kd::TodJetFlood<double> j = jet_flood(t);
  // Percent and ratio are reciprocals, 100 / 89.72 = 1.1145, and the ratio is the flood capacity
  // factor over the tray's own, 0.08718 / 0.07822.
  expect_rel(j.percent, 89.72278970161648, 1e-12, "percent of flood");
  expect_rel(j.ratio, 1.1145440342700172, 1e-12, "capacity ratio");
  expect_rel(j.cflood, 0.08718279937339658, 1e-12, "flood capacity factor");
  expect_rel(kd::SYSLIMNC(10.0, t, 1.6), 0.16985190481259052, 1e-12, "system limit");

  // Aeration on the active area by family; any code but 1 and 2 takes the third fit.
  const double area = deck.active_area;
  expect_rel(kd::TODAERF(1, t, area), 0.23558564517533284, 1e-12, "family 1");
  expect_rel(kd::TODAERF(2, t, area), 0.1903163067417517, 1e-12, "family 2");
  for (const std::int64_t family : {3, 0, 10})
    expect_rel(kd::TODAERF(family, t, area), 0.101821825725356, 1e-12, "third fit");
}

TEST(TodSieveCorrelations, BoundsAndFloorsOfTheFits) {
  const auto t = kt::traffic<double>();
  const auto deck = kt::sieve_deck<double>();
  {
    SCOPED_TRACE("thickness below a tenth of the hole diameter: the orifice coefficient at a tenth");
    auto at = deck;
    at.thickness = 0.00127;  // exactly a tenth of 12.7 mm
    // The bound replaces the ratio of thickness to hole diameter, so thinner decks must give this
    // drop bit for bit, even at thickness 0.
    const double held = sieve_drops(t, at).dry;
    for (const double thickness : {0.0, 0.0005, 0.00126}) {
      auto below = deck;
      below.thickness = thickness;
      EXPECT_EQ(sieve_drops(t, below).dry, held) << thickness;
    }
    auto above = deck;
    above.thickness = 0.00128;
    EXPECT_NE(sieve_drops(t, above).dry, held);
  }
  {
    SCOPED_TRACE("surface tension at or above 25 mN/m floods as at 25");
    const kd::TodJetFlood<double> at25 = jet_flood(kt::traffic<double>(5.0, 10.0, 2.0, 800.0, 0.025));
    for (const double sigma : {0.03, 0.072}) {
      const kd::TodJetFlood<double> j = jet_flood(kt::traffic<double>(5.0, 10.0, 2.0, 800.0, sigma));
      EXPECT_EQ(j.percent, at25.percent) << sigma;
      EXPECT_EQ(j.cflood, at25.cflood) << sigma;
    }
    // Below the bound the capacity must drop, which shows that the equalities above come from the
    // cap at 25 mN/m and not from a fit without surface tension.
    EXPECT_LT(jet_flood(kt::traffic<double>(5.0, 10.0, 2.0, 800.0, 0.024)).cflood, at25.cflood);
  }
  {
    SCOPED_TRACE("no vapour: aeration 1 for every family");
    for (const std::int64_t family : {1, 2, 3, 7})
      EXPECT_NEAR(kd::TODAERF(family, kt::traffic<double>(0.0), 1.5), 1.0, 1e-15) << family;
  }
  {
    SCOPED_TRACE("equal densities: the density difference is 5 % of the liquid density");
    // The liquid flow is 0 as well, so the liquid term of the system limit vanishes and the
    // expected value below needs only the capacity term.
    const auto same = kt::traffic<double>(5.0, 0.0, 800.0, 800.0, 0.02);
    const double drho = 40.0;
    expect_rel(kd::TODFROTH(same), 0.36617 + 0.24215 / (1.0 + std::exp((378.54 - drho) / 72.439)), 1e-15, "froth");
    expect_rel(kd::SYSLIMNC(10.0, same, 1.6),
               0.445 * (1.0 - 1.0 / (1.4 * std::sqrt(drho / 800.0) + 1.0)) * std::pow(20.0 / drho, 0.25), 1e-15,
               "system limit");
    kd::TodDrops<double> d;
    // The residual head is the return value. In the expected form 20 is the surface tension in
    // mN/m, 0.5 the 12.7 mm hole in inches, and 25.4 turns inches into mm.
    const double head = kd::TODSVDP(same, deck, d);
    expect_rel(head, std::cbrt(20.0 * 20.0 * 0.062428 * drho / 0.5) * 25.4, 1e-14, "residual head");
  }
}

TEST(TodSieveCorrelations, SystemLimitWithoutLiquidIsTheCappedOneOverPointEight) {
  struct Case {
    double rhol, rhov, sigma;
  };
  // The third case has a density difference of 20, under its floor of 0.05 * 1000 = 50, so the two
  // routines are compared on the floor too.
  for (const Case c : {Case{800.0, 2.0, 0.02}, Case{600.0, 40.0, 0.008}, Case{1000.0, 980.0, 0.05}}) {
    double capped = 0.0;
    kolm::trays::SYSLIMIT<double>(0.0, 0.0, 0.0, 0.0, c.rhol, c.rhov, 1000.0 * c.sigma, 1.5, kolm::channel::ENGCTL{},
                                  capped);
    // The traffic takes the vapour density before the liquid density and the tension in N/m,
    // SYSLIMIT the reverse order and mN/m. All are plain doubles, so a swap would compile.
    const auto t = kt::traffic<double>(5.0, 0.0, c.rhov, c.rhol, c.sigma);
    expect_rel(kd::SYSLIMNC(10.0, t, 1.6), capped / 0.8, 1e-15, "no liquid");
  }
}

// ---- twins ------------------------------------------------------------------------------------

// Inputs after the traffic: the sieve deck, then the backup's froth density.
enum SieveInput { kAf = kt::kTrafficInputs, kThick, kHole, kHw, kLw, kAa, kWetF, kDryF, kFroth, kSieveInputs };

// Each field comes from the row, so that with R = Dual the row's derivatives reach the
// correlations. The deck starts at index 5, after the traffic words.
template <class R>
kd::TodSieveDeck<R> deck_of(const std::vector<R>& in) {
  kd::TodSieveDeck<R> d;
  d.hole_fraction = in[kAf];
  d.thickness = in[kThick];
  d.hole_diam = in[kHole];
  d.weir_height = in[kHw];
  d.weir_length = in[kLw];
  d.active_area = in[kAa];
  d.wet_factor = in[kWetF];
  d.dry_factor = in[kDryF];
  return d;
}

// The order of the 14 values has to match TrafficInput followed by SieveInput; a shifted value
// would still compile and land in another field.
std::vector<double> sieve_point(double vap, double rhov, double rhol, double sigma, double thickness) {
  return {vap, 10.0, rhov, rhol, sigma, 0.1, thickness, 0.0127, 0.05, 1.0198039027185568, 1.4870056207618165,
          1.1, 0.9, 0.6};
}

TEST(TodSieveTwins, GenericCheck) {
  // Each point lies clear of the bounds, where a derivative can jump: 0.0008 / 0.0127 = 0.063 is
  // well under 0.1, and 800 - 770 = 30 is under the floor of 40.
  const std::vector<std::vector<double>> points = {
      sieve_point(5.0, 2.0, 800.0, 0.02, 0.0026416),   // froth regime
      sieve_point(15.0, 2.0, 800.0, 0.02, 0.0026416),  // spray regime
      sieve_point(5.0, 2.0, 800.0, 0.03, 0.0008),      // thin deck (held orifice fit), surface tension above 25 mN/m
      sieve_point(1.0, 770.0, 800.0, 0.02, 0.0026416), // density difference on its floor
  };
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        const auto t = kt::traffic_of(in);
        const auto deck = deck_of(in);
        kd::TodDrops<R> d;
        const R head = kd::TODSVDP(t, deck, d);
        // The froth density is an input of its own here, not the TODFROTH result, so the backup's
        // derivative along it is checked separately.
        kd::TodBackupIn<R> bin = kt::backup_in<R>(in[kFroth]);
        // The fixture's constants carry no derivative; the row's weir sizes replace them so that
        // the backup moves with them.
        bin.weir_height = in[kHw];
        bin.weir_length = in[kLw];
        kd::TodBackup<R> b;
        kd::TODSVDCB(t, bin, d, b);
        kd::TodJetFlood<R> j;
        // The wet factor only supplies a moving last argument, as the dry factor does for the
        // percent of SYSLIMNC below.
        kd::TODKHJF(t, deck, R(1.6), R(0.6), in[kWetF], j);
        return std::vector<R>{d.total, d.dry,     d.wet,     d.clear,  head,
                              b.backup, b.percent, j.percent, j.ratio,  j.cflood,
                              kd::TODFROTH(t), kd::SYSLIMNC(in[kDryF], t, in[kAa]), kd::TODAERF(1, t, in[kAa]),
                              kd::TODAERF(2, t, in[kAa]), kd::TODAERF(3, t, in[kAa])};
      },
      points);
}

}  // namespace
