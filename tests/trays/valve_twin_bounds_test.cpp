// The derivative of the valve-tray routines where a limit is met exactly: a larger or smaller of
// two terms (kmax/kmin) at a tie passes the mean of the two sides' slopes; a bound written as a
// comparison, merely reached, keeps the full slope of the side inside the bound.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/limit_slope.h"
#include "support/twin_check.h"
#include "trays/ballast_trays.h"
#include "trays/float_valve_trays.h"

namespace {

using kolm::channel::ENGCTL;
using kolm::numeric::Dual;
using kolm::testing::ActiveDirections;
using kolm::testing::exact_tie;
using kolm::testing::exact_zero;
using kolm::testing::expect_limit_slope;
using kolm::testing::Kind;
using kolm::testing::Tie;
using namespace kolm::trays;

double cubic(double d) { return ((-0.00164978 * d + 0.1166598) * d - 2.925476) * d + 29.95671; }

TEST(ValveTwinLimits, TiesAndBoundsGiveTheirSlopes) {
  // Glitsch jet flood: density floor at rhoL - rhoV = 0.05 rhoL.
  expect_limit_slope(
      "jet flood density floor",
      [](auto rv) {
        using R = decltype(rv);
        R caf, fl, ra;
        GLJETFL<R>(8, R(4.0), R(8.0), rv, R(1000.0), R(0.9), R(1.5), R(2.2), R(900.0), R(600.0), caf, fl, ra);
        return fl;
      },
      950.0, Kind::Mean);

  // Glitsch jet flood: the jet and net-area terms equal (flood and ratio).
  // The liquid (which moves the jet term only) is placed where the net-area term ties with it.
  const auto flood_with = [](std::int64_t method, double lmass, double aact, double anet) {
    double caf, fl, ra;
    GLJETFL<double>(method, 4.0, lmass, 3.0, 750.0, 0.9, aact, anet, 900.0, 600.0, caf, fl, ra);
    return fl;
  };
  const Tie jet = exact_tie(
      [&](double l, double an) { return flood_with(8, l, 1.5, an) - flood_with(4, l, 1e30, an); }, 0.5, 30.0, 1.66);
  for (int out = 0; out < 2; ++out) {
    expect_limit_slope(
        out == 0 ? "jet flood larger term" : "jet flood smaller ratio",
        [out, &jet](auto an) {
          using R = decltype(an);
          R caf, fl, ra;
          GLJETFL<R>(4, R(4.0), R(jet.p), R(3.0), R(750.0), R(0.9), R(1.5), an, R(900.0), R(600.0), caf, fl, ra);
          return out == 0 ? fl : ra;
        },
        jet.q, Kind::Mean);
  }

  // Ballast downcomer design velocity: the inner minimum (spacing) and the 250 SF cap (density).
  const auto drho = [](double rl, double rv) { return 0.062428 * rl - 0.062428 * rv; };
  const double ts = exact_zero(
      [&](double t) { return 41.0 * std::sqrt(drho(500, 3)) * 0.9 - 7.5 * std::sqrt(t / 25.4 * drho(500, 3)) * 0.9; },
      300.0, 1200.0);
  expect_limit_slope(
      "downcomer velocity inner minimum",
      [](auto t) {
        using R = decltype(t);
        R v, vd, fl;
        double ratio;
        BALDCV<R>(R(8.0), R(3.0), R(500.0), R(0.9), R(0.25), t, v, vd, fl, ratio);
        return vd;
      },
      ts, Kind::Mean);
  const double rl250 = exact_zero([&](double rl) { return 250.0 * 0.9 - 41.0 * std::sqrt(drho(rl, 3)) * 0.9; }, 400.0,
                                  900.0);
  expect_limit_slope(
      "downcomer velocity cap",
      [](auto rl) {
        using R = decltype(rl);
        R v, vd, fl;
        double ratio;
        BALDCV<R>(R(8.0), R(3.0), rl, R(0.9), R(0.25), R(900.0), v, vd, fl, ratio);
        return vd;
      },
      rl250, Kind::Mean);

  // Ballast dry drop: partially and fully open terms equal (rating: class 1, thickness 0.06 in,
  // stainless, deck code 2 with K2 = 0.92).
  const auto dry_terms = [](double vm) {
    const double n = 120.0 * 1.5, q = vm / 3.0 * 35.3147, u = q / (n / 78.5), h = u * u;
    return (1.35 * 0.06 * 510.0 / (0.062428 * 750.0) + 0.2 * h * 3.0 / 750.0) - 0.92 * h * 3.0 / 750.0;
  };
  expect_limit_slope(
      "rating dry drop larger term",
      [](auto vm) {
        using R = decltype(vm);
        R vdens = 120.0, nv, cfm, wl, dry, wet, total;
        BALDP<R>(1, 3, 2, 2, vm, R(8.0), R(3.0), R(750.0), R(1.5), R(1300.0), R(50.0), vdens, nv, cfm, wl, dry, wet,
                 total, R(1.0), R(1.0));
        return dry;
      },
      exact_zero(dry_terms, 1.0, 20.0), Kind::Mean);

  // Ballast sizing dry drop: the valve thickness (passive) placed where the two terms tie.
  {
    ValveSizing<double> in;
    in.lmass = 10.0, in.vmass = 5.0, in.qliq = 0.0133, in.qvap = 1.6667, in.rhol = 750.0, in.rhov = 3.0;
    in.foam = 0.9, in.ff = 0.8, in.tspace = 0.6, in.npass = 2, in.dcmin = 0.1, in.dpflag = 1, in.clearance = 0.038;
    in.hweir = 0.05, in.dpdiv = 1.0, in.valve_type = 1, in.material = 2, in.deck_thick = 0.0026416;
    const double rl = 750.0 / 16.018463, rv = 3.0 / 16.018463;
    const Tie tie = exact_tie(
        [&](double t, double qv) {
          ValveSizing<double> s = in;
          s.qvap = qv;
          TraySizing<double> out;
          ENGCTL ctl{};
          BALSZ(s, out, ctl);
          const double n = 2.0 * 13.0 * out.dia.aact / 0.09290304, u = qv / 0.028316846 / (n / 78.5), h = u * u;
          return (t / 0.0254 * 1.35 * 510.0 / rl + 0.2 * h * rv / rl) - 0.92 * h * rv / rl;
        },
        0.0, 0.1, 1.6667);
    in.valve_thick = tie.p;
    expect_limit_slope(
        "sizing dry drop larger term",
        [&in](auto qv) {
          using R = decltype(qv);
          ValveSizing<R> s;
          s.lmass = in.lmass, s.vmass = in.vmass, s.qliq = in.qliq, s.qvap = qv, s.rhol = in.rhol, s.rhov = in.rhov;
          s.foam = in.foam, s.ff = in.ff, s.tspace = in.tspace, s.npass = 2, s.dcmin = 0.1, s.dpflag = 1;
          s.clearance = in.clearance, s.hweir = in.hweir, s.dpdiv = 1.0, s.valve_type = 1, s.material = 2;
          s.valve_thick = in.valve_thick, s.deck_thick = in.deck_thick;
          TraySizing<R> o;
          ENGCTL c{};
          BALSZ(s, o, c);
          return o.dp;
        },
        tie.q, Kind::Mean);
  }

  // Float Valve capacity parameter: the two terms equal (surface tension), and the density floor.
  const auto pwf_a = [](double s, double rv) { return 1.2235 * std::pow(s / rv, 0.38513); };
  const auto pwf_b = [](double rv, double rl) { return 0.5 / std::sqrt(rv / std::fmax(rl - rv, 0.05 * rl)); };
  expect_limit_slope(
      "capacity parameter minimum",
      [](auto s) {
        using R = decltype(s);
        R p;
        FLTPWF<R>(s, R(0.2), R(45.0), p);
        return p;
      },
      exact_zero([&](double s) { return pwf_a(s, 0.2) - pwf_b(0.2, 45.0); }, 1.0, 100.0), Kind::Mean);
  expect_limit_slope(
      "capacity parameter density floor",
      [](auto rv) {
        using R = decltype(rv);
        R p;
        FLTPWF<R>(R(500.0), rv, R(20.0), p);
        return p;
      },
      19.0, Kind::Mean);

  // Float Valve residence time: bounds 7 and 4 reached (comparisons, the full slope kept).
  for (const double bound : {7.0, 4.0}) {  // inside: below 7 to the right (more liquid), above 4 to the left
    const double rl = exact_zero([bound](double r) { return cubic(std::fmax(r - 0.5, 0.05 * r)) - bound; }, 10.0, 30.0);
    expect_limit_slope(
        "residence time bound " + std::to_string(bound),
        [](auto r) {
          using R = decltype(r);
          R t;
          FLTCUBIC<R>(R(0.5), r, t);
          return t;
        },
        rl, bound == 7.0 ? Kind::KeptRight : Kind::KeptLeft);
  }

  // Float Valve sizing: residence time max(F, 4) at its tie.
  const double rho4 = exact_zero([](double r) { return cubic(r / 16.018463 - 3.0 / 16.018463) - 4.0; }, 300.0, 600.0);
  expect_limit_slope(
      "sizing residence time floor",
      [](auto rl) {
        using R = decltype(rl);
        ValveSizing<R> s;
        s.qliq = 0.0133, s.qvap = 1.6667, s.rhol = rl, s.rhov = 3.0, s.sigma = 0.02, s.foam = 0.9, s.ff = 0.8;
        s.tspace = 0.6, s.npass = 2, s.dcmin = 0.0;
        TraySizing<R> o;
        ENGCTL c{};
        FLTSZ(s, o, c);
        return o.dia.adc;
      },
      rho4, Kind::Mean);

  // Float Valve dry drop: floor 0.45 and cap 3.5. No double input lands the fit exactly on either
  // (its last operation steps over them), so each is checked on both sides: the full slope inside,
  // none beyond.
  const auto dry_at = [](auto qv) {
    using R = decltype(qv);
    PassArray<R> v{qv, R(0.0), R(0.0), R(0.0)}, curtain{R(1.0), R(1.0), R(1.0), R(1.0)}, dry;
    FLTCAPFIT<R>(v, R(0.2), curtain, dry, 1, 1.0);
    return dry[0];
  };
  for (const double q : {19.05, 19.07, 49.47, 49.50}) {
    const ActiveDirections dirs(1);
    Dual qd = q;
    qd.d[0] = 1.0;
    const double h = 1e-7 * q;
    const double slope = (dry_at(q + h) - dry_at(q - h)) / (2 * h);
    EXPECT_NEAR(dry_at(qd).d[0], slope, 1e-6) << q;
  }
  EXPECT_EQ(dry_at(19.05), 0.45);
  EXPECT_GT(dry_at(19.07), 0.45);
  EXPECT_LT(dry_at(49.47), 3.5);
  EXPECT_EQ(dry_at(49.50), 3.5);

  // Float Valve clear liquid: capacity fraction bounds reached.
  for (const double f : {0.96, 0.028}) {
    expect_limit_slope(
        "clear liquid fraction bound " + std::to_string(f),
        [](auto fr) {
          using R = decltype(fr);
          PassArray<R> gpm{R(150.0)}, lw{R(48.0)}, hw{R(2.0)}, frac{fr}, head;
          R mean;
          FLTCLRLQ<R>(gpm, lw, hw, frac, head, R(1.0), 1, 0.4, mean);
          return head[0];
        },
        f, f > 0.5 ? Kind::KeptLeft : Kind::KeptRight);
  }

  // Spacing correction: the ratio bounds reached, option 2's floor at 1 reached (comparisons) and
  // option 3's three floors at their ties (kmax).
  const auto spcf = [](std::int64_t opt, auto a, auto ts) {
    using R = decltype(a);
    ENGCTL e{};
    e.NUTTOPT = opt;
    R s;
    FLTSPCF<R>(a, R(1.0), s, R(ts), e);
    return s;
  };
  for (const double r : {5000.0, 0.1})
    expect_limit_slope("ratio bound " + std::to_string(r), [&](auto a) { return spcf(1, a, 15.0); }, r,
                       r > 1.0 ? Kind::KeptLeft : Kind::KeptRight);
  const double r2 = exact_zero([](double r) { return 0.981097501 + 0.032158774 * std::log(r) - 1.0; }, 1.0, 3.0);
  expect_limit_slope("option 2 floor at 30 in", [&](auto a) { return spcf(2, a, 33.0); }, r2, Kind::KeptRight);
  // Option 3's floor 0.1 below 18 in cannot be met exactly either; both sides instead.
  const auto spcf3 = [](auto t) {
    using R = decltype(t);
    ENGCTL e{};
    e.NUTTOPT = 3;
    R s;
    FLTSPCF<R>(R(100.0), R(1.0), s, t, e);
    return s;
  };
  for (const double t : {-4.5, -4.4}) {
    const ActiveDirections dirs(1);
    Dual td = t;
    td.d[0] = 1.0;
    const double slope = (spcf3(t + 1e-6) - spcf3(t - 1e-6)) / 2e-6;
    EXPECT_NEAR(spcf3(td).d[0], slope, 1e-8) << t;
  }
  EXPECT_EQ(spcf3(-4.5), 0.1);
  EXPECT_GT(spcf3(-4.4), 0.1);
  const double r30 =
      exact_zero([](double r) { return 0.979927842 + 0.075463308 * std::log10(r) - 1.0; }, 1.8, 1.9);
  expect_limit_slope("option 3 floor at 30 in", [&](auto a) { return spcf(3, a, 27.0); }, r30, Kind::Mean, 1e-9);
  const double r36 = exact_zero(
      [](double r) {
        const double a = std::log10(r);
        return (0.89501068 + 0.195898593 * a) - std::fmax(0.979927842 + 0.075463308 * a, 1.0);
      },
      2.0, 20.0);
  expect_limit_slope("option 3 floor at 36 in", [&](auto a) { return spcf(3, a, 33.0); }, r36, Kind::Mean);
}

}  // namespace
