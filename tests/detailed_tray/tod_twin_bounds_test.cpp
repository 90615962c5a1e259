// Derivatives of the detailed tray model's correlations exactly on their ties and bounds: the
// density-difference floor (half of each side), the sieve regime test (a tie is spray), the
// surface tension cap of the jet flood (a bound: zero derivative at 25 mN/m), the exponent clamp
// of the cap equation (half on the tie) and the held orifice fit (nothing through the deck).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_fixtures.h"
#include "numeric/real.h"
#include "support/twin_check.h"

namespace {

namespace kd = kolm::detailed_tray;
namespace kt = kolm::detailed_tray::testing;
using kolm::numeric::Dual;
using kolm::testing::ActiveDirections;

// A routine of the traffic and sieve deck as a function of its inputs (kt::TrafficInput order,
// then hole fraction, thickness, hole diameter).
enum Input { kAf = kt::kTrafficInputs, kThick, kHole, kInputs };

template <class R>
using Routine = std::function<R(const kd::TodTraffic<R>&, const kd::TodSieveDeck<R>&)>;

struct Tie {
  const char* what;
  Routine<double> base;
  Routine<Dual> twin;
};

template <class F>
Tie tie(const char* what, F f) {
  return {what, Routine<double>(f), Routine<Dual>(f)};
}

// The routine's derivative along each input at x.
std::vector<double> derivatives(const Tie& c, const std::vector<double>& x) {
  const ActiveDirections scope(kInputs);
  std::vector<Dual> in(x.begin(), x.end());
  for (int i = 0; i < kInputs; ++i)
    for (int k = 0; k < kInputs; ++k) in[i].d[k] = i == k ? 1.0 : 0.0;
  auto deck = kt::sieve_deck<Dual>();
  deck.hole_fraction = in[kAf];
  deck.thickness = in[kThick];
  deck.hole_diam = in[kHole];
  const Dual y = c.twin(kt::traffic_of(in), deck);
  return std::vector<double>(y.d, y.d + kInputs);
}

double value_at(const Tie& c, const std::vector<double>& x) {
  auto deck = kt::sieve_deck<double>();
  deck.hole_fraction = x[kAf];
  deck.thickness = x[kThick];
  deck.hole_diam = x[kHole];
  return c.base(kt::traffic_of(x), deck);
}

// One-sided differences of the routine along input i: towards larger and towards smaller values.
struct Sides {
  double up, down;
};
Sides sides(const Tie& c, std::vector<double> x, int i) {
  const double h = 1e-7 * std::fabs(x[i]);
  const double f0 = value_at(c, x);
  std::vector<double> xu = x, xd = x;
  xu[i] += h;
  xd[i] -= h;
  return {(value_at(c, xu) - f0) / (xu[i] - x[i]), (f0 - value_at(c, xd)) / (x[i] - xd[i])};
}

std::vector<double> fixture_inputs() { return {5.0, 10.0, 2.0, 800.0, 0.02, 0.1, 0.0026416, 0.0127}; }

const kolm::channel::ENGCTL kCtl{};

TEST(TodTwinBounds, TheDensityFloorGivesHalfOfEachSide) {
  // rhoV = 760 = 0.95 rhoL: a move of either density takes one side of the floor or the other,
  // and the twin takes half of each.
  auto x = fixture_inputs();
  x[kt::kRhov] = 760.0;
  x[kt::kVap] = 1.0;
  const Tie ties[] = {
      tie("froth density", [](const auto& t, const auto&) { return kd::TODFROTH(t); }),
      tie("system limit",
          [](const auto& t, const auto&) {
            using R = std::decay_t<decltype(t.vap)>;
            return R(kd::SYSLIMNC(R(10.0), t, R(1.6)));
          }),
      tie("jet flood",
          [](const auto& t, const auto& deck) {
            using R = std::decay_t<decltype(t.vap)>;
            kd::TodJetFlood<R> j;
            kd::TODKHJF(t, deck, R(1.6), R(0.6), R(1.0), j);
            return j.percent;
          }),
      tie("sieve residual head",
          [](const auto& t, const auto& deck) {
            using R = std::decay_t<decltype(t.vap)>;
            kd::TodDrops<R> d;
            return R(kd::TODSVDP(t, deck, d));
          }),
      tie("cap dry drop",
          [](const auto& t, const auto&) {
            using R = std::decay_t<decltype(t.vap)>;
            kd::TodDrops<R> d;
            kd::TODCAPDP(kt::cap_deck<R>(), t, d, kCtl);
            return d.dry;
          }),
  };
  for (const Tie& c : ties) {
    SCOPED_TRACE(c.what);
    const std::vector<double> ad = derivatives(c, x);
    for (const int i : {int(kt::kRhol), int(kt::kRhov)}) {
      const Sides s = sides(c, x, i);
      EXPECT_GT(std::fabs(s.up - s.down), 1e-3 * std::fabs(s.up)) << "input " << i << " lies on a kink";
      EXPECT_NEAR(ad[i], 0.5 * (s.up + s.down), 1e-5 * std::fabs(s.up - s.down) + 1e-6 * std::fabs(ad[i]))
          << "input " << i;
    }
  }
}

TEST(TodTwinBounds, BoundsOfTheSieveTrayRoutines) {
  const Tie drop = tie("sieve clear liquid", [](const auto& t, const auto& deck) {
    using R = std::decay_t<decltype(t.vap)>;
    kd::TodDrops<R> d;
    kd::TODSVDP(t, deck, d);
    return d.clear;
  });
  const Tie dry = tie("sieve dry drop", [](const auto& t, const auto& deck) {
    using R = std::decay_t<decltype(t.vap)>;
    kd::TodDrops<R> d;
    kd::TODSVDP(t, deck, d);
    return d.dry;
  });
  const Tie flood = tie("jet flood", [](const auto& t, const auto& deck) {
    using R = std::decay_t<decltype(t.vap)>;
    kd::TodJetFlood<R> j;
    kd::TODKHJF(t, deck, R(1.6), R(0.6), R(1.0), j);
    return j.percent;
  });
  {
    SCOPED_TRACE("regime tie: the vapour F-factor equals the froth limit exactly and the spray branch applies");
    auto x = fixture_inputs();
    const double rhov = x[kt::kRhov], aa = kt::sieve_deck<double>().active_area;
    const double qw = x[kt::kLiq] / x[kt::kRhol] * 15850.22804 / (kt::sieve_deck<double>().weir_length / 0.0254);
    const double n = 0.023114 * (x[kHole] / 0.0254) / x[kAf];
    const double limit = 3.335 * std::pow(std::sqrt(0.062428 * x[kt::kRhol]) * qw / 100.0, n);
    double vap = limit / std::sqrt(0.062428 * rhov) * 0.3048 * aa * rhov;
    const auto fa = [&](double v) { return v / rhov / aa / 0.3048 * std::sqrt(0.062428 * rhov); };
    for (int k = 0; k < 64 && fa(vap) != limit; ++k) vap = std::nextafter(vap, fa(vap) < limit ? 1e9 : 0.0);
    ASSERT_EQ(fa(vap), limit);
    x[kt::kVap] = vap;
    std::vector<double> below = x, above = x;
    below[kt::kVap] = std::nextafter(vap, 0.0);
    above[kt::kVap] = std::nextafter(vap, 1e9);
    EXPECT_GT(std::fabs(value_at(drop, x) - value_at(drop, below)), 1e-3) << "froth just below the tie";
    EXPECT_NEAR(value_at(drop, x), value_at(drop, above), 1e-12) << "spray at the tie";
    const Sides s = sides(drop, x, kt::kVap);
    EXPECT_NEAR(derivatives(drop, x)[kt::kVap], s.up, 1e-5 * std::fabs(s.up));
  }
  {
    SCOPED_TRACE("surface tension exactly 25 mN/m: no derivative, below it one");
    auto x = fixture_inputs();
    x[kt::kSigma] = 0.025;
    EXPECT_EQ(derivatives(flood, x)[kt::kSigma], 0.0);
    x[kt::kSigma] = 0.0249;
    EXPECT_LT(derivatives(flood, x)[kt::kSigma], 0.0);
  }
  {
    SCOPED_TRACE("thickness exactly a tenth of the hole diameter: the held fit moves with the hole fraction only");
    auto x = fixture_inputs();
    x[kThick] = 0.00127;
    const std::vector<double> ad = derivatives(dry, x);
    EXPECT_EQ(ad[kThick], 0.0);
    EXPECT_EQ(ad[kHole], 0.0);
    EXPECT_NE(ad[kAf], 0.0);
    x[kThick] = 0.00128;
    EXPECT_NE(derivatives(dry, x)[kThick], 0.0);
  }
}

TEST(TodTwinBounds, TheCapExponentClamp) {
  // exp of the argument clamped to +-80.59047825479: half the derivative on either end, none
  // beyond, all inside.
  struct Case {
    double arg, share;
  };
  const ActiveDirections scope(1);
  for (const Case c : {Case{-80.59047825479, 0.5}, Case{80.59047825479, 0.5}, Case{-81.0, 0.0}, Case{85.0, 0.0},
                       Case{-3.0, 1.0}}) {
    Dual arg(c.arg);
    arg.d[0] = 2.0;
    const Dual y = kd::tod_cap_exp(arg);
    const double clamped = std::fmin(std::fmax(c.arg, -80.59047825479), 80.59047825479);
    EXPECT_EQ(y.v, std::exp(clamped)) << c.arg;
    EXPECT_EQ(y.d[0], c.share * 2.0 * std::exp(clamped)) << c.arg;
  }
}

}  // namespace
