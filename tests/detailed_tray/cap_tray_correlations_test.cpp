// Bubble-cap correlations of the detailed tray model: closed forms on one tray, the counts of caps
// and rows, the cap table and skirt codes, codes and counts that fall outside the table, searches
// nested in a diagram-like search, and the generic twin check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_fixtures.h"
#include "detailed_tray/tod_zero_finder.h"
#include "numeric/real.h"
#include "support/twin_check.h"

namespace {

namespace kd = kolm::detailed_tray;
namespace kt = kolm::detailed_tray::testing;
using kolm::numeric::Dual;
using kolm::numeric::RMISS;

const kolm::channel::ENGCTL kCtl{};

kd::TodDrops<double> cap_drops(const kd::TodCapDeck<double>& deck, const kd::TodTraffic<double>& t = kt::traffic<double>()) {
  kd::TodDrops<double> d;
  kd::TODCAPDP(deck, t, d, kCtl);
  return d;
}

void expect_same_drops(const kd::TodDrops<double>& a, const kd::TodDrops<double>& b) {
  EXPECT_EQ(a.total, b.total);
  EXPECT_EQ(a.dry, b.dry);
  EXPECT_EQ(a.wet, b.wet);
  EXPECT_EQ(a.gradient, b.gradient);
  EXPECT_EQ(a.crest, b.crest);
}

TEST(TodCapTable, RowsAndCodes) {
  using Key = kd::TodCapRowKey;
  ASSERT_EQ(std::size(kd::kTodCapTable), 5u);
  for (std::size_t i = 0; i < std::size(kd::kTodCapTable); ++i)
    EXPECT_EQ(static_cast<std::size_t>(kd::kTodCapTable[i].key), i) << "rows in key order";
  // Larger caps have taller slots and larger risers and slots.
  for (const Key k : {Key::slot_height, Key::riser_area, Key::slot_area})
    EXPECT_TRUE(kd::tod_cap_value(k, 1) < kd::tod_cap_value(k, 2) && kd::tod_cap_value(k, 2) < kd::tod_cap_value(k, 3));
  EXPECT_EQ(kd::tod_cap_value(Key::riser_area, 3), 11.68);
  EXPECT_EQ(kd::tod_cap_value(Key::annulus_ratio, 2), 1.33);
  // A size code outside the table reads as the 3 in cap.
  for (const std::int64_t code : {std::int64_t{0}, std::int64_t{4}, std::int64_t{5}, std::int64_t{-1}, kolm::numeric::IMISS})
    for (const auto& row : kd::kTodCapTable) EXPECT_EQ(kd::tod_cap_value(row.key, code), row.size[0]) << code;
  // Skirt clearance: 1 gives 0.5 in, 3 gives 1.5 in, any other 1.0 in.
  const std::int64_t skirts[] = {1, 3, 0, 2, 4, -1};
  const double clearance[] = {0.5, 1.5, 1.0, 1.0, 1.0, 1.0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(kd::tod_skirt_clearance(skirts[i]), clearance[i]) << skirts[i];
}

TEST(TodCapCorrelations, ClosedFormsOfTheFixture) {
  // 89 caps, 9 rows; the roots of the weir factor and of the gradient per row, taken here to
  // full precision by bisection, lie within the finder's tolerance of 1e-6.
  const kd::TodDrops<double> d = cap_drops(kt::cap_deck<double>());
  EXPECT_NEAR(d.dry, 61.22252575675408, 1e-12 * 61.2);
  EXPECT_NEAR(d.gradient, 92.29577902042975, 1e-5 * 92.3);
  EXPECT_NEAR(d.crest, 38.03053051366233, 1e-5 * 38.0);
  EXPECT_NEAR(d.wet, 60.57383382611569, 1e-5 * 60.6);
  EXPECT_EQ(d.total, d.dry + d.wet);
  EXPECT_EQ(d.clear, RMISS);  // not a bubble-cap quantity

  const auto t = kt::traffic<double>();
  kd::TodBackup<double> b;
  const double aerated = kd::TODCAPDCB(t, 1.4870056207618165, kt::backup_in(kd::TODFROTH(t)), d, b, kCtl);
  EXPECT_NEAR(aerated, 83.89589049422868, 1e-5 * 83.9);
  EXPECT_NEAR(b.backup, 364.07797030344534, 1e-5 * 364.1);
  EXPECT_NEAR(b.percent, 56.01199543129929, 1e-5 * 56.0);

  // The clear-liquid part on its own: its root zeroes the residual, whose record of the last
  // evaluation holds the crest, A, B and Fw.
  kd::TodCapResidual<double> rec;
  kd::TodCapResult<double> result;
  const double per_row = kd::TODCAPHL(kt::cap_deck<double>(), t, rec, result);
  EXPECT_EQ(10.0 * per_row * 25.4, d.gradient);
  EXPECT_EQ(result.crest * 25.4, d.crest);
  EXPECT_NEAR(rec.liquid_term, 1.3118215809795029, 1e-14);
  EXPECT_NEAR(rec.vapour_term, 1.0662632189623733, 1e-14);
  EXPECT_NEAR(rec.load, 59.216648094223004, 1e-12);
  EXPECT_EQ(rec.skirt, 0.5);
  EXPECT_EQ(result.fw, rec.fw);
  kd::TodCapResult<double> again;
  EXPECT_NEAR(kd::TODCAPRES(per_row, rec, again), 0.0, 1e-4);
  EXPECT_LT(kd::TODCAPRES(0.0, rec, again), 0.0);
  EXPECT_GT(kd::TODCAPRES(1000.0, rec, again), 0.0);
}

TEST(TodCapCorrelations, CountsOfCapsAndRowsRoundHalvesAwayFromZero) {
  // Caps: density on a 1 m2 active area; the dry drop sees the count only.
  struct Caps {
    double density, same_as;
  };
  for (const Caps c : {Caps{0.4, 1.0}, Caps{0.0, 1.0}, Caps{1.49, 1.0}, Caps{1.5, 2.0}, Caps{2.5, 3.0}, Caps{88.6, 89.0}}) {
    auto deck = kt::cap_deck<double>(), ref = deck;
    deck.active_area = ref.active_area = 1.0;
    deck.cap_density = c.density;
    ref.cap_density = c.same_as;
    EXPECT_EQ(cap_drops(deck).dry, cap_drops(ref).dry) << c.density;
  }
  // Rows: the gradient is (rows + 1) times the gradient per row, which the flow path leaves alone.
  const double pitch = (0.03 + 0.1) * 0.8660254037844386;
  struct Rows {
    double quotient;
    double rows;
  };
  const double per_row = cap_drops(kt::cap_deck<double>()).gradient / 10.0;
  for (const Rows r : {Rows{2.4, 2.0}, Rows{2.6, 3.0}, Rows{0.3, 0.0}, Rows{-0.6, -1.0}}) {
    auto deck = kt::cap_deck<double>();
    deck.flow_path = 0.1 + r.quotient * pitch;
    EXPECT_NEAR(cap_drops(deck).gradient, (r.rows + 1.0) * per_row, 1e-12 * per_row) << r.quotient;
  }
}

TEST(TodCapCorrelations, SkirtCodesOtherThanOneAndThreeTakeOneInch) {
  auto deck = kt::cap_deck<double>();
  deck.skirt = 2;
  const kd::TodDrops<double> one_inch = cap_drops(deck);
  for (const std::int64_t skirt : {0, 4, -2}) {
    deck.skirt = skirt;
    expect_same_drops(cap_drops(deck), one_inch);
  }
  for (const std::int64_t skirt : {1, 3}) {
    deck.skirt = skirt;
    EXPECT_NE(cap_drops(deck).gradient, one_inch.gradient) << skirt;
  }
}

TEST(TodCapCorrelations, ASizeCodeOutsideTheTableIsRatedAsTheSmallestCap) {
  // A direct caller may pass any code; it never reads outside the cap table.
  auto deck = kt::cap_deck<double>();
  deck.cap_size = 1;
  const kd::TodDrops<double> smallest = cap_drops(deck);
  for (const std::int64_t code : {std::int64_t{0}, std::int64_t{4}, std::int64_t{5}, std::int64_t{-7}, kolm::numeric::IMISS}) {
    SCOPED_TRACE(code);
    deck.cap_size = code;
    expect_same_drops(cap_drops(deck), smallest);
  }
}

TEST(TodCapCorrelations, CountsOfMissingOrDegenerateLayoutsStayDefined) {
  // A missing cap density or a zero row pitch makes the count quotients infinite; they convert
  // through the saturating conversion and the drops come out of the formulas. A count formed from
  // a density or area without value has none.
  auto one_cap = kt::cap_deck<double>();
  one_cap.cap_density = 1.0 / one_cap.active_area;
  const double max_count = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  {
    SCOPED_TRACE("missing cap density: the largest count, a vanishing dry drop");
    auto deck = kt::cap_deck<double>();
    deck.cap_density = RMISS;
    const kd::TodDrops<double> d = cap_drops(deck);
    EXPECT_TRUE(std::isfinite(d.total));
    EXPECT_GT(d.dry, 0.0);
    EXPECT_LT(d.dry, 1e-6 * cap_drops(kt::cap_deck<double>()).dry);
    EXPECT_EQ(d.gradient, cap_drops(kt::cap_deck<double>()).gradient);
  }
  {
    SCOPED_TRACE("fewer than one cap on the area: one cap");
    auto deck = kt::cap_deck<double>();
    deck.cap_density = 0.1 / deck.active_area;
    EXPECT_EQ(cap_drops(deck).dry, cap_drops(one_cap).dry);
  }
  {
    SCOPED_TRACE("a density without value: no count, and no dry drop formed from it");
    auto deck = kt::cap_deck<double>();
    deck.cap_density = std::nan("");
    const kd::TodDrops<double> d = cap_drops(deck);
    EXPECT_TRUE(std::isnan(d.dry));
    EXPECT_EQ(d.gradient, cap_drops(kt::cap_deck<double>()).gradient);
  }
  {
    SCOPED_TRACE("zero row pitch: the largest row count");
    auto deck = kt::cap_deck<double>();
    deck.gap = -deck.cap_diam;
    const kd::TodDrops<double> d = cap_drops(deck);
    kd::TodCapResidual<double> rec;
    kd::TodCapResult<double> result;
    const double per_row = kd::TODCAPHL(deck, kt::traffic<double>(), rec, result);
    EXPECT_EQ(d.gradient, (max_count + 1.0) * per_row * 25.4);
    EXPECT_TRUE(std::isfinite(d.total));
  }
}

TEST(TodCapCorrelations, CallsInsideADiagramSearchAreIndependent) {
  // A diagram objective solves for the vapour flow that gives a total drop of 100 mm; every drop
  // evaluated inside that search (each with its own clear-liquid search) is what the same call
  // gives on its own, and calls on another tray in between change nothing.
  const auto deck = kt::cap_deck<double>();
  std::vector<double> trials, totals;
  const double vap = kd::BRENTDGM(
      [&](double v) -> double {
        trials.push_back(v);
        totals.push_back(cap_drops(deck, kt::traffic<double>(v)).total);
        return totals.back();
      },
      0.5, 20.0, 1e-9, 100.0);
  EXPECT_NEAR(cap_drops(deck, kt::traffic<double>(vap)).total, 100.0, 1e-6);
  auto other = deck;
  other.cap_size = 3;
  other.skirt = 3;
  for (std::size_t i = 0; i < trials.size(); ++i) {
    cap_drops(other, kt::traffic<double>(2.0 * trials[i]));
    EXPECT_EQ(cap_drops(deck, kt::traffic<double>(trials[i])).total, totals[i]) << "trial " << i;
  }
}

// ---- twins ------------------------------------------------------------------------------------

enum CapInput {
  kDens = kt::kTrafficInputs, kAa, kGap, kCapD, kColD, kHw, kLw, kPath, kWetF, kDryF, kFroth, kSpacing, kClear,
  kCapInputs
};

std::vector<double> cap_point(double vap, double liq, double rhov) {
  return {vap, liq, rhov, 800.0, 0.02, 60.0, 1.4870056207618165, 0.03, 0.1, 1.6, 0.05, 1.0198039027185568, 1.1,
          1.1, 0.9, 0.6, 0.6, 0.04};
}

TEST(TodCapTwins, GenericCheck) {
  struct Codes {
    std::int64_t cap_size, skirt, passes;
  };
  const Codes codes[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 1}};
  const std::vector<std::vector<double>> points = {cap_point(5.0, 10.0, 2.0), cap_point(2.0, 30.0, 5.0),
                                                   cap_point(0.5, 2.0, 770.0)};  // last: density floor
  for (const Codes c : codes) {
    SCOPED_TRACE(c.cap_size);
    kolm::testing::expect_twin_matches(
        [c](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          const auto t = kt::traffic_of(in);
          kd::TodCapDeck<R> deck;
          deck.cap_size = c.cap_size;
          deck.skirt = c.skirt;
          deck.passes = c.passes;
          deck.cap_density = in[kDens];
          deck.active_area = in[kAa];
          deck.gap = in[kGap];
          deck.cap_diam = in[kCapD];
          deck.column_diam = in[kColD];
          deck.weir_height = in[kHw];
          deck.weir_length = in[kLw];
          deck.flow_path = in[kPath];
          deck.wet_factor = in[kWetF];
          deck.dry_factor = in[kDryF];
          kd::TodDrops<R> d;
          kd::TODCAPDP(deck, t, d, kCtl);
          kd::TodBackupIn<R> bin;
          bin.spacing = in[kSpacing];
          bin.weir_height = in[kHw];
          bin.weir_length = in[kLw];
          bin.clearance = in[kClear];
          bin.froth = in[kFroth];
          kd::TodBackup<R> b;
          const R aerated = kd::TODCAPDCB(t, in[kAa], bin, d, b, kCtl);
          kd::TodCapResidual<R> rec;
          kd::TodCapResult<R> result;
          const R per_row = kd::TODCAPHL(deck, t, rec, result);
          const R res = kd::TODCAPRES(R(0.3), rec, result);
          return std::vector<R>{d.total, d.dry,    d.wet,     d.gradient, d.crest,        aerated, b.backup,
                                b.percent, per_row, res, rec.liquid_term, rec.vapour_term, rec.fw, result.crest};
        },
        points, {1e-6, 1e-5, 1e-8});
  }
}

}  // namespace
