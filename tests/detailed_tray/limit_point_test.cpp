// Lower-limit point of the operating diagram and the bubble-cap entrainment fit.
#include "detailed_tray/limit_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/twin_check.h"
#include "detailed_tray/diagram_objectives.h"
#include "trays/colwell.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace kn = kolm::numeric;

// Sieve tray: 12 % holes of 12.7 mm on 3 m2 of active area, weir 0.05 m high and 1.5 m long.
template <class R>
dt::LimitPointTray<R> sieve_tray() {
  dt::LimitPointTray<R> t;
  t.rhol = 780.0, t.rhov = 3.5, t.weir_height = 0.05, t.weir_length = 1.5, t.active_area = 3.0, t.net_area = 3.4;
  t.spacing = 0.6, t.hole_diameter = 0.0127, t.hole_percent = 12.0;
  return t;
}

// Valve tray: 390 valves on 3 m2 of active area, a lift of 10 mm, weir 0.05 m high and 1.5 m long.
template <class R>
dt::LimitPointTray<R> valve_tray() {
  dt::LimitPointTray<R> t;
  t.rhol = 700.0, t.rhov = 5.0, t.weir_height = 0.05, t.weir_length = 1.5, t.active_area = 3.0, t.net_area = 3.4;
  t.spacing = 0.6, t.valve_code = 1, t.valves = 390, t.leg_height = 0.0127, t.deck_thickness = 0.0027;
  return t;
}

// The weep-point objective of a limit code at vapour flow v on the valve tray at liquid flow liquid.
double weep_objective(std::int64_t code, double liquid, double v) {
  const auto tray = valve_tray<double>();
  dt::ValveDeckRecord<double> rec;
  rec.traffic.liq = liquid, rec.traffic.rhov = tray.rhov, rec.traffic.rhol = tray.rhol;
  rec.deck.tray_type = code, rec.deck.valve_code = 1, rec.deck.nvalves = 390, rec.deck.leg = 0.0127;
  rec.deck.deck = 0.0027, rec.deck.weir_height = 0.05, rec.deck.weir_length = 1.5, rec.deck.active_area = 3.0;
  rec.deck.net_area = 3.4, rec.deck.upper = 0.6;
  dt::WeepPoint<double> out;
  return code == 3 ? dt::DGOBJ_BALLIM(v, rec, out) : (code == 4 ? dt::DGOBJ_FLXLIM(v, rec, out) : dt::DGOBJ_FLTLIM(v, rec, out));
}

}  // namespace

TEST(CapEntrainmentFit, ZeroWithoutFloodAndTheFitInside) {
  double v = -1.0;
  for (double z : {0.0, 0.1, 2.0}) {
    dt::TODFITCAP(0.0, v, z);
    EXPECT_EQ(v, 0.0) << z;
  }
  // At z = 0 and x > 0 the fit is not 0: its last factor is 1 - exp(-0.00909071 x^-1.96204).
  dt::TODFITCAP(0.6, v, 0.0);
  EXPECT_GT(v, 0.0);
  struct Case { double x, z, expected; };
  for (const Case& c : {Case{0.6, 0.2, 0.000514565758302601}, Case{0.9, 0.05, 0.15850920023592052}}) {
    dt::TODFITCAP(c.x, v, c.z);
    EXPECT_NEAR(v, c.expected, 1e-13 * c.expected) << c.x << " " << c.z;
  }
}

TEST(LowerLimitPoint, CodesWithoutASearch) {
  kolm::channel::ENGCTL ctl{};
  const auto tray = sieve_tray<double>();
  const double found[1] = {7.0};
  EXPECT_EQ(dt::TODLIMPT<double>(1, 3, 5.0, 0.1, found, tray, 0, ctl), 0.0);
  // A code outside 1..5 has no lower limit: the missing marker, never an earlier value.
  for (std::int64_t code : {0, 6, 7, -2}) EXPECT_EQ(dt::TODLIMPT<double>(code, 0, 5.0, 0.1, found, tray, 0, ctl), kn::RMISS) << code;
}

TEST(LowerLimitPoint, BracketBySweepPosition) {
  const double found[6] = {2.0, 3.0, 3.5, 3.0, 3.0, 1.0};
  struct Case {
    std::int64_t k;
    double lo, hi;
  };
  const double vray = 0.8;
  for (const Case& c : {Case{0, 1e-4, 80.0}, Case{1, 1e-4, 3.2}, Case{2, 1.0, 4.0}, Case{3, 2.0, 10.0},
                        Case{4, 1.0, 13.0},
                        Case{5, 1e-6, 13.0},    // falling values: the lower end is floored
                        Case{6, 1e-6, 12.0}}) {  // equal values: floored too, never the trivial root 0
    const dt::Bracket<double> b = dt::lower_limit_bracket(c.k, vray, found);
    EXPECT_DOUBLE_EQ(b.lo, c.lo) << c.k;
    EXPECT_DOUBLE_EQ(b.hi, c.hi) << c.k;
  }
}

TEST(LowerLimitPoint, SieveWeepPointByColwell) {
  kolm::channel::ENGCTL ctl{};
  const auto tray = sieve_tray<double>();
  for (double liquid : {1.0, 6.0, 20.0}) {
    const double q = liquid / tray.rhol * 15850.22804 / (tray.weir_length / 0.0254);
    // Switch 1: the Colwell routine itself.
    double work[8], out[2];
    kolm::trays::COLWELL<double>(q, 3.4, 3.0, 0.05, 0.6, 780.0, 3.5, 0.0127, 12.0, work, out);
    EXPECT_EQ(dt::TODLIMPT<double>(2, 1, liquid, 0.1, nullptr, tray, 1, ctl), out[0]) << liquid;
    // Otherwise: the velocity-form residual, here solved by bisection to 1e-13 m.
    const double rec[6] = {q, 3.5, 780.0, 3.0, 0.36, 0.05};
    const auto residual = [&rec](double h, double& vapour) {
      double r = 0.0;
      kolm::trays::COLWRES2<double>(h, r, rec, vapour);
      return r;
    };
    double lo = 0.0005, hi = 0.6, vapour = 0.0;
    const double rlo = residual(lo, vapour);
    ASSERT_LT(rlo * residual(hi, vapour), 0.0);
    while (hi - lo > 1e-13) {
      const double mid = 0.5 * (lo + hi);
      (residual(mid, vapour) * rlo > 0.0 ? lo : hi) = mid;
    }
    residual(0.5 * (lo + hi), vapour);
    EXPECT_NEAR(dt::TODLIMPT<double>(2, 1, liquid, 0.1, nullptr, tray, 0, ctl), vapour, 1e-6 * vapour) << liquid;
  }
}

// A liquid flow whose Colwell clear liquid stands above the tray spacing, the upper end of its
// search: the clear liquid has no root there, and the weep point formed from it no value, by
// either switch (once the vapour flow at a clear liquid as high as the tray spacing).
TEST(LowerLimitPoint, SieveWeepPointWithoutAClearLiquidRootHasNoValue) {
  kolm::channel::ENGCTL ctl{};
  const auto tray = sieve_tray<double>();
  for (std::int64_t colwell : {0, 1}) {
    EXPECT_TRUE(std::isnan(dt::TODLIMPT<double>(2, 1, 1e4, 0.1, nullptr, tray, colwell, ctl))) << colwell;
    EXPECT_LT(dt::TODLIMPT<double>(2, 1, 20.0, 0.1, nullptr, tray, colwell, ctl), 1e30) << colwell;
  }
}

// A vapour at and above the liquid density: Colwell's weep point (switch 1) is 0 at it and has no
// value above it, at every liquid flow; the velocity form (which floors the density difference)
// and the valve weep points have values there. lower_limit_has_value says which beforehand.
TEST(LowerLimitPoint, ColwellWeepPointOfAVapourAsDenseAsItsLiquidOrDenser) {
  kolm::channel::ENGCTL ctl{};
  struct Case {
    std::int64_t code, colwell;
    double rhov;
    bool has_value;
  };
  for (const Case& c : {Case{2, 1, 780.0, true}, Case{2, 1, 800.0, false}, Case{2, 0, 800.0, true},
                        Case{3, 1, 800.0, true}, Case{1, 1, 800.0, true}}) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << ", switch " << c.colwell << ", rhoV " << c.rhov);
    EXPECT_EQ(dt::lower_limit_has_value(c.code, c.colwell, 780.0, c.rhov), c.has_value);
    auto tray = c.code == 3 ? valve_tray<double>() : sieve_tray<double>();
    tray.rhol = 780.0, tray.rhov = c.rhov;
    for (double liquid : {1.0, 8.0}) {
      const double v = dt::TODLIMPT<double>(c.code, 1, liquid, 0.1, nullptr, tray, c.colwell, ctl);
      if (!c.has_value) {
        EXPECT_EQ(v, kn::RMISS);
      } else if (c.code == 2 && c.colwell == 1) {
        EXPECT_EQ(v, 0.0);  // as dense as its liquid
      } else {
        EXPECT_TRUE(v >= 0.0 && v < 1e30) << v;
      }
    }
  }
  // Just below and just above the liquid density.
  EXPECT_TRUE(dt::lower_limit_has_value(2, 1, 780.0, std::nextafter(780.0, 0.0)));
  EXPECT_FALSE(dt::lower_limit_has_value(2, 1, 780.0, std::nextafter(780.0, 1e3)));
}

TEST(LowerLimitPoint, ValveWeepPointIsTheRootOfItsObjective) {
  kolm::channel::ENGCTL ctl{};
  const auto tray = valve_tray<double>();
  for (std::int64_t code : {3, 4, 5}) {
    for (double liquid : {2.0, 8.0}) {
      // The operating point, then a sweep of four points along one ray (here all at the same
      // liquid flow): points 1 and 2 from the ray's own bracket, then from the points before.
      const double operating = dt::TODLIMPT<double>(code, 0, liquid, 0.03, nullptr, tray, 0, ctl);
      EXPECT_NEAR(weep_objective(code, liquid, operating), 0.0, 1e-8) << code << " " << liquid;
      double found[4] = {};
      for (std::int64_t k = 1; k <= 4; ++k) {
        found[k - 1] = dt::TODLIMPT<double>(code, k, liquid, 0.03, found, tray, 0, ctl);
        EXPECT_NEAR(weep_objective(code, liquid, found[k - 1]), 0.0, 1e-8) << code << " " << liquid << " k " << k;
        EXPECT_NEAR(found[k - 1], operating, 1e-7 * operating) << code << " " << liquid << " k " << k;
      }
    }
  }
}

TEST(LowerLimitPoint, GenericCheck) {
  for (std::int64_t code : {3, 4, 5}) {
    for (std::int64_t k : {0, 2}) {
      kolm::testing::expect_twin_matches(
          [code, k](const auto& in) {
            using R = std::decay_t<decltype(in[0])>;
            kolm::channel::ENGCTL ctl{};
            auto tray = valve_tray<R>();
            tray.rhov = in[1], tray.weir_height = in[2], tray.weir_length = in[3], tray.active_area = in[4];
            tray.leg_height = in[5];
            const R found[1] = {in[6]};
            return std::vector<R>{dt::TODLIMPT<R>(code, k, in[0], R(0.12), found, tray, 0, ctl)};
          },
          {{8.0, 5.0, 0.05, 1.5, 3.0, 0.0127, 10.0}}, kolm::testing::TwinTolerance{1e-6, 1e-5, 1e-9});
    }
  }

  for (std::int64_t colwell : {0, 1}) {
    kolm::testing::expect_twin_matches(
        [colwell](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          kolm::channel::ENGCTL ctl{};
          auto tray = sieve_tray<R>();
          tray.rhol = in[1], tray.rhov = in[2], tray.weir_height = in[3], tray.weir_length = in[4];
          tray.active_area = in[5], tray.hole_diameter = in[6], tray.hole_percent = in[7];
          return std::vector<R>{dt::TODLIMPT<R>(2, 1, in[0], R(0.1), nullptr, tray, colwell, ctl)};
        },
        {{1.0, 780.0, 3.5, 0.05, 1.5, 3.0, 0.0127, 12.0}, {8.0, 780.0, 3.5, 0.05, 1.5, 3.0, 0.0127, 12.0}},
        kolm::testing::TwinTolerance{1e-6, 1e-5, 1e-9});
  }
  for (double x : {0.3, 0.8}) {
    kolm::testing::expect_twin_matches(
        [](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          R v(0.0);
          dt::TODFITCAP<R>(in[0], v, in[1]);
          return std::vector<R>{v};
        },
        {{x, 0.15}});
  }
}
