/*
 * Recomputes sieve-tray hydraulics by hand and holds the library routines to the result, from one
 * pass up to a whole column section. The drop of a pass feeds the backup of a downcomer, and the
 * tray rating is then checked against those two routines called pass by pass, so a failure low in
 * the chain also shows higher up. Fixture functions give a realistic base case that a test alters
 * before the call. The heads are in millimetres of liquid, while other inputs mix metres and
 * millimetres. Further tests run the templates on derivative-carrying numbers and count history
 * lines around message level 8.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "kolm/catalogue.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "support/twin_check.h"
#include "trays/circle_geometry.h"
#include "trays/flooding_twin_check.h"
#include "trays/sieve_cap_fixtures.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_correlations.h"
#include "trays/tray_drivers.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::Dual;
namespace kt = kolm::trays;

// A realistic pass of a 1.5 m sieve tray.
template <class R = double>
kt::SievePass<R> sieve_pass() {
  // Units are mixed: thickness and hole diameter are in metres, while diameter, weir height and
  // weir length are in millimetres. Both drag factors are 1, so a drop computed from this pass is
  // unscaled until a test sets them.
  kt::SievePass<R> p;
  p.vap = 5.0;
  p.liq = 8.0;
  p.rhov = 3.0;
  p.rhol = 700.0;
  p.sigma = 0.02;
  p.ahaa = 0.1;
  p.thickness = 0.002;
  p.dhole = 0.0127;
  p.diam = 1500.0;
  p.hweir = 50.0;
  p.weir_len = 1100.0;
  p.active = 1.4;
  p.aer_factor = 1.0;
  p.dry_factor = 1.0;
  return p;
}

// The default level 4 is below the level at which messages are written, so plain calls stay
// silent. Every call starts from a fresh control record and a fresh result, which leaves the
// routine itself as the one place where state could carry over.
kt::SieveDrop<double> dpsve(std::int64_t method, const kt::SievePass<double>& p, std::int64_t level = 4,
                            std::int64_t diagobj = 0) {
  kolm::channel::ENGCTL e{};
  e.DIAGLVL = level;
  e.DIAGOBJ = diagobj;
  kt::SieveDrop<double> d;
  kt::DPSVE(method, p, d, e);
  return d;
}

// Orifice coefficient recovered from the dry drop.
double orifice_coefficient(const kt::SievePass<double>& p, const kt::SieveDrop<double>& d) {
  // Velocity through the holes: 5 / 3 / (0.1 * 1.4) is about 11.9 m/s. The next step solves hd =
  // 50.8 * uh^2 * (rhov / rhol) / C^2 for C, which is valid only while dry_factor is 1, because
  // that factor multiplies hd.
  const double uh = p.vap / p.rhov / (p.ahaa * p.active);
  return std::sqrt(50.8 * uh * uh * p.rhov / p.rhol / d.hd);
}

TEST(SievePassDrop, OrificeCoefficientByMethodGroup) {
  // Thick deck (r = 1.5): the table's top value plus the hole-area term, about 0.8857.
  kt::SievePass<double> p = sieve_pass();
  p.thickness = 1.5 * p.dhole;
  // The hole-area term is 0.05 * 710 * 0.28169 * 0.1 / 28, about 0.0357, on top of 0.85. It grows
  // with the hole fraction above 0.05.
  const double expected = 0.85 + (0.1 - 0.05) * 710.0 * 0.28169 * 0.1 / 28.0;
  EXPECT_NEAR(expected, 0.8857, 5e-5);
  for (std::int64_t m : {1, 2, 3, 4, 8, 9, 0}) {
    EXPECT_NEAR(orifice_coefficient(p, dpsve(m, p)), expected, 1e-12) << "method " << m;
  }
  // Methods 10 and 11 take the fit, with r at least 0.1.
  kt::SievePass<double> thin = sieve_pass();
  // The real ratio is 0.05 here and 0.1 in the other pass. Equal dry drops prove that the smaller
  // ratio is raised to 0.1 before the fit, and the formula below is therefore evaluated at r = 0.1
  // for the thin deck.
  thin.thickness = 0.05 * thin.dhole;
  kt::SievePass<double> floor = sieve_pass();
  floor.thickness = 0.1 * floor.dhole;
  for (std::int64_t m : {10, 11}) {
    EXPECT_EQ(dpsve(m, thin).hd, dpsve(m, floor).hd);
    const double r = 0.1;
    const double cv = 0.21084 + 0.71974 * 0.1 - 16.446 * std::pow(r, 6.1599) * std::exp(-6.5445 * std::pow(r, 2.0386)) +
                      0.58713 * std::pow(r, 0.19238);
    EXPECT_NEAR(orifice_coefficient(thin, dpsve(m, thin)), cv, 1e-12);
  }
}

TEST(SievePassDrop, CodesWithoutAGroupOfTheirOwnTakeTheDefaultWhateverCameBefore) {
  const kt::SievePass<double> p = sieve_pass();
  // Method 1 stands for the default group, so codes without a group have to reproduce its drops
  // exactly and not just closely.
  const kt::SieveDrop<double> ref = dpsve(1, p);
  for (std::int64_t m : {5, 6, 7, 12, 40}) {
    // A call with another coefficient and aeration factor just before must not leak into it.
    kt::SievePass<double> other = sieve_pass();
    other.ahaa = 0.15;
    other.thickness = 0.0127;
    (void)dpsve(10, other);
    const kt::SieveDrop<double> d = dpsve(m, p);
    EXPECT_EQ(d.dpt, ref.dpt) << m;
    EXPECT_EQ(d.hd, ref.hd) << m;
    EXPECT_EQ(d.hlp, ref.hlp) << m;
  }
}

TEST(SievePassDrop, HeadsFollowTheirFormulas) {
  // At 1.1 m the flow per metre of weir is close to the whole flow, so mixing them up would change
  // little. The 2 m weir separates the two forms clearly.
  for (double lw : {1100.0, 2000.0}) {
    kt::SievePass<double> p = sieve_pass();
    p.weir_len = lw;
    const kt::SieveDrop<double> d = dpsve(1, p);
    const double ql = p.liq / p.rhol;
    // Crest and clear liquid height both take the flow per metre of weir.
    double fw = 0.0;
    std::int64_t status = 0;
    // The weir factor takes the weir length as a fraction of the diameter and a load in which the
    // length enters in feet: 1100 mm is 3.61 ft, raised to the power 2.5.
    kt::DISCHCO<double>(1, p.rhol, lw / p.diam, 6.0 * 2641.72 * ql / std::pow(lw * 0.00328084, 2.5), fw, status);
    const double qw = ql / (0.001 * lw);
    EXPECT_NEAR(d.how, 664.0 * fw * std::pow(qw, 2.0 / 3.0), 1e-10);
    const double ua = p.vap / p.rhov / p.active;
    // Share of liquid in the froth, from the vapour velocity over the active area. With 1.19 m/s
    // it comes to about 0.29. It enters the clear liquid height twice, as the outer factor and as
    // the divisor of the weir flow.
    const double fie = std::exp(-12.55 * std::pow(ua * std::sqrt(p.rhov / (p.rhol - p.rhov)), 0.91));
    const double hl = fie * (p.hweir + 15330.0 * (0.0327 + 0.0286 * std::exp(-0.1378 * p.hweir)) *
                                           std::pow(qw / fie, 2.0 / 3.0));
    EXPECT_NEAR(d.hl, hl, 1e-10 * hl) << "weir " << lw;
    // On a 2 m weir the whole-flow form overstates the head (its liquid term by 2^(2/3)).
    if (lw == 2000.0) {
      // With this pass the weir height is 50 and the liquid term about 36.5 per metre of weir, or
      // 57.9 with the whole flow. The ratio (50 + 57.9) / (50 + 36.5) is about 1.25, hence the
      // bound of 1.2.
      const double whole = fie * (p.hweir + 15330.0 * (0.0327 + 0.0286 * std::exp(-0.1378 * p.hweir)) *
                                                std::pow(ql / fie, 2.0 / 3.0));
      EXPECT_GT(whole / d.hl, 1.2);
    }
    // Total: surface-tension head + dry drop + aerated head.
    const double hstl = 25.4 * 0.04 * (p.sigma * 1000.0) / (0.062428 * p.rhol * 1000.0 * p.dhole / 25.4);
    EXPECT_NEAR(d.dpt, hstl + d.hd + d.hlp, 1e-12 * d.dpt);
  }
  // The factors scale their own terms.
  kt::SievePass<double> p = sieve_pass();
  const kt::SieveDrop<double> base = dpsve(1, p);
  // The two factors are changed together, so the checks also show that neither reaches the other's
  // term: the dry drop doubles exactly as the aerated head halves.
  p.dry_factor = 2.0;
  p.aer_factor = 0.5;
  const kt::SieveDrop<double> f = dpsve(1, p);
  EXPECT_NEAR(f.hd, 2.0 * base.hd, 1e-12 * base.hd);
  EXPECT_NEAR(f.hlp, 0.5 * base.hlp, 1e-12 * base.hlp);
}

TEST(SievePassDrop, MessagesAboveLevelSeven) {
  kolm::testing::TrayHistory h;
  kt::SievePass<double> p = sieve_pass();
  p.thickness = 1.5 * p.dhole;  // WARNING1
  p.ahaa = 0.25;                // WARNING2
  kt::SieveDrop<double> d;
  // Level 7 and level 8 use the same pass, which triggers both warnings, so the empty history here
  // is due to the level and not to the data.
  kt::DPSVE(1, p, d, h.engctl(7));
  EXPECT_TRUE(h.lines().empty());
  kt::DPSVE(1, p, d, h.engctl(8));
  const std::vector<std::string> lines = h.lines();
  // Compares whole padded lines, so a message with one changed or missing blank counts as absent.
  // The blanks inside the expected texts are therefore part of the check.
  const auto has = [&lines](const std::string& t) {
    for (const auto& l : lines)
      if (l == kolm::testing::TrayHistory::padded(t)) return true;
    return false;
  };
  EXPECT_TRUE(has("? FIG. 18-14 (1) FIG. 15-6  WARNING1  #IN DPSVE"));
  EXPECT_TRUE(has("??? FIG.18-14 (1) FIG. 15-6 WARNING2 #IN DPSVE "));
  EXPECT_TRUE(has("               " "      ** ORIGINAL DATA **"));
  // Sixteen messages less the liquid-load warning: 7+6+4+4+3+3+4+2+3+3+4+2+1+5+5 lines.
  EXPECT_EQ(lines.size(), 56u);
  // Methods 10 and 11 never warn on the orifice coefficient.
  h.clear();
  // The history is cleared first because the count covers what has been gathered so far. The same
  // pass gives six lines fewer than with method 1.
  kt::DPSVE(10, p, d, h.engctl(8));
  EXPECT_EQ(h.lines().size(), 50u);
}

TEST(SievePassDrop, GenericTwinCheck) {
  for (std::int64_t m : {1, 10}) {
    kolm::testing::expect_twin(
        [m](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          // Starts from the fixture in the number type under test, then replaces the eleven values
          // that are varied. Deck thickness, hole diameter and the dry factor keep their fixture
          // values and are not varied.
          kt::SievePass<R> p = sieve_pass<R>();
          p.vap = in[0];
          p.liq = in[1];
          p.rhov = in[2];
          p.rhol = in[3];
          p.sigma = in[4];
          p.ahaa = in[5];
          p.diam = in[6];
          p.hweir = in[7];
          p.weir_len = in[8];
          p.active = in[9];
          p.aer_factor = in[10];
          kt::SieveDrop<R> d;
          kolm::channel::ENGCTL e{};
          kt::DPSVE(m, p, d, e);
          out = {d.dpt, d.hd, d.hl, d.hlp, d.how};
        },
        {5.0, 8.0, 3.0, 700.0, 0.02, 0.1, 1500.0, 50.0, 1100.0, 1.4, 1.1}, 5, 1e-5);
  }
}

// ---- downcomer backup ------------------------------------------------------------------------

kt::SieveBackupInput<double> sieve_downcomer() {
  // Tray spacing is in metres here but the weir height, flow path and mean width are in
  // millimetres, and so are the three heads at the end. The clearance, active and downcomer areas
  // are in square metres.
  kt::SieveBackupInput<double> b;
  b.vap = 5.0;
  b.liq = 8.0;
  b.rhov = 3.0;
  b.rhol = 700.0;
  b.visl = 2e-4;
  b.tspace = 0.6;
  b.hweir = 50.0;
  b.flow_path = 900.0;
  b.mean_width = 1200.0;
  b.apron = 0.05;
  b.active = 1.4;
  b.dc_area = 0.15;
  b.dpt = 90.0;
  b.hlp = 40.0;
  b.how = 20.0;
  return b;
}

// Froth height is in millimetres, the hydraulic radius in metres and the velocity in metres per
// second, which leaves the Reynolds modulus without a unit.
struct FrothFlow {
  double hf, rh, uf, re;
};

// Froth height, hydraulic radius, froth velocity and Reynolds modulus as the backup forms them.
FrothFlow froth_flow(std::int64_t method, const kt::SieveBackupInput<double>& b) {
  std::int64_t trace = 0, hi = 0, lo = 0;
  double rfd = 0.0;
  kolm::channel::ENGCTL e{};
  // The froth density comes from the routine itself rather than from a copied formula, so these
  // tests check the friction and gradient steps and take that density as given. It depends on the
  // vapour velocity over the active area, not on the liquid viscosity.
  kt::RFDFIT<double>(method, trace, hi, lo, b.vap / b.rhov / b.active, b.rhov, rfd, e);
  FrothFlow f;
  f.hf = b.hlp / rfd;
  const double wm = 0.001 * b.mean_width;
  // Flow area over wetted perimeter, the perimeter being the width plus the froth height on both
  // sides. The width is brought back to millimetres below the line so that the millimetres cancel
  // and metres remain.
  f.rh = wm * f.hf / (1000.0 * wm + 2.0 * f.hf);
  f.uf = 1000.0 * (b.liq / b.rhol) / (wm * f.hf);  // through the froth height
  f.re = f.rh * f.uf * b.rhol / b.visl;
  return f;
}

// The gradient is not returned by the routine, so it is recovered by taking the other heads off
// the backup. For the base case these are 50 + 90 + 20 mm plus the apron loss, 165.2 * 0.2286^2 or
// about 8.6 mm.
double gradient(std::int64_t method, const kt::SieveBackupInput<double>& b, std::int64_t level = 4,
                std::int64_t diagobj = 0) {
  kolm::channel::ENGCTL e{};
  e.DIAGLVL = level;
  e.DIAGOBJ = diagobj;
  kt::DowncomerBackup<double> o;
  kt::DBASVE(method, b, o, e);
  const double ub = b.liq / b.rhol / b.apron;
  return o.dcb - (b.hweir + b.dpt + b.how + 165.2 * ub * ub);
}

// Friction factor for weirs of more than 1.5 in, and for methods 10 and 11 at other heights too.
// The weir height is in inches and has to be above zero because of the negative power.
double power_law(double re, double hw_in) {
  return std::pow(re, -1.0485) * (1538.8 * std::pow(hw_in, 1.1758) + 6.0322 * std::pow(hw_in, -3.3316));
}

TEST(SieveBackup, FrictionFactorByRegime) {
  struct Case {
    std::int64_t method;
    double hweir;  // mm
    double re;     // target Reynolds modulus
    const char* regime;
  };
  const Case cases[] = {
      {1, 25.0, 500.0, "small"},      {1, 25.0, 200000.0, "large"}, {1, 25.0, 5000.0, "chart"},
      {1, 12.0, 20000.0, "chart"},    {1, 50.0, 500.0, "power"},    {1, 38.1, 5000.0, "power"},
      {10, 25.0, 500.0, "power"},     {11, 12.0, 200000.0, "power"},
      // A Reynolds modulus without a value (a liquid viscosity missing) compares as the marker.
      {1, 25.0, kolm::numeric::no_value_nan(), "large"},
  };
  // The regime is picked by target modulus, not by flow: froth height and velocity do not depend
  // on the viscosity, so one division gives the viscosity that produces the target. The flow is
  // then formed again so that the expected value uses the modulus after rounding. A target that is
  // not a number makes the viscosity one too.
  for (const Case& c : cases) {
    kt::SieveBackupInput<double> b = sieve_downcomer();
    b.hweir = c.hweir;
    FrothFlow f = froth_flow(c.method, b);
    b.visl = f.rh * f.uf * b.rhol / c.re;
    f = froth_flow(c.method, b);
    const double hw_in = c.hweir / 1000.0 * 39.3701;
    const std::string regime = c.regime;
    double ff = 0.0;
    if (regime == "small") {
      ff = 0.5;
    } else if (regime == "large") {
      // A plain 0.01 would differ by about 2.2e-8 in relative terms, more than the tolerance of
      // 1e-9 below, so the literal has to be kept digit for digit.
      ff = 0.009999999776482582;
    } else if (regime == "power") {
      ff = power_law(f.re, hw_in);
    } else {
      const double y = kt::friction_chart_parameter(hw_in);
      // Written without logarithms this is 0.02 * (y / (RE / 1000))^1.0658, since 10^0.30103 is 2.
      // A 25 mm weir is 0.984 in and gives y of about 42.6, so at RE 5000 the factor is about
      // 0.196.
      ff = std::pow(10.0, (std::log10(y) - std::log10(f.re / 1000.0)) * 1.065789474 - 2.0 + 0.3010299956639812);
    }
    const double expected = f.uf * ff * f.uf * b.flow_path / (9.80665 * f.rh);
    // The gradient comes out of a subtraction of heads that add up to more than 100 mm. The small
    // absolute part of the tolerance allows for the rounding this leaves when the gradient itself
    // is tiny.
    EXPECT_NEAR(gradient(c.method, b), expected, 1e-9 * expected + 1e-12)
        << "method " << c.method << " weir " << c.hweir << " RE " << c.re;
  }
  // 38.1 mm is just above 1.5 in.
  EXPECT_GT(38.1 / 1000.0 * 39.3701, 1.5);
}

// The power-law gradient goes as the liquid flow to the power 0.9515 (the froth velocity squared
// over the Reynolds modulus to the power 1.0485, the froth height held): down to a liquid flow of
// 1e-300 of an ordinary one it is the ordinary gradient times that power, with its derivative along
// the flow, 0.9515 times the gradient over the flow, finite. (Once the factor RE^-1.0485 passed the
// largest double below RE of about 1e-294, and the gradient was infinite; its slope below about
// 1e-150.) Across RE 1e-100, where the gradient is formed as powers of the froth velocity below,
// it is continuous.
TEST(SieveBackup, PowerLawGradientTendsToZeroWithTheLiquid) {
  // (the weir, crest and drop sum to 0, and the apron is wide: the backup is the gradient)
  kt::SieveBackupInput<double> b = sieve_downcomer();
  // Cancelling the other heads matters for accuracy: a gradient of 1e-100 added to 160 mm would be
  // lost in rounding, and no relative tolerance could be checked.
  b.dpt = -(b.hweir + b.how);
  b.apron = 1e100;
  const double ordinary = gradient(1, b);
  const double re = froth_flow(1, b).re;
  ASSERT_GT(re, 1e3);
  ASSERT_GT(ordinary, 0.0);
  const kolm::testing::ActiveDirections dirs(1);
  // The three middle values put the modulus at half, exactly and twice 1e-100, so both sides of
  // the switch are compared with the same power law.
  for (const double s : {1e-50, 0.5e-100 / re, 1e-100 / re, 2e-100 / re, 1e-150, 1e-200, 1e-290, 1e-300}) {
    SCOPED_TRACE(s);
    kt::SieveBackupInput<double> v = b;
    v.liq = b.liq * s;
    const double expected = ordinary * std::pow(s, 0.9515);
    kolm::channel::ENGCTL e{};
    kt::DowncomerBackup<double> o;
    kt::DBASVE(1, v, o, e);
    EXPECT_NEAR(o.dcb, expected, 1e-12 * expected);
    kt::SieveBackupInput<Dual> d;
    d.vap = v.vap, d.liq = v.liq, d.rhov = v.rhov, d.rhol = v.rhol, d.visl = v.visl, d.tspace = v.tspace;
    d.hweir = v.hweir, d.flow_path = v.flow_path, d.mean_width = v.mean_width, d.apron = v.apron;
    d.active = v.active, d.dc_area = v.dc_area, d.dpt = v.dpt, d.hlp = v.hlp, d.how = v.how;
    // Only the liquid flow carries a derivative, so d[0] of the backup is the slope along that
    // flow. The other inputs were assigned from plain numbers.
    d.liq.d[0] = 1.0;
    kt::DowncomerBackup<Dual> od;
    kt::DBASVE(1, d, od, e);
    // Exact equality: carrying a derivative must not change the value, even where the gradient is
    // formed in another way.
    EXPECT_EQ(od.dcb.v, o.dcb);
    EXPECT_NEAR(od.dcb.d[0], 0.9515 * o.dcb / v.liq, 1e-9 * 0.9515 * o.dcb / v.liq);
  }
}

TEST(SieveBackup, ChartParameterThroughTheChartCurves) {
  struct Case {
    double hw_in, y;
  };
  // The first row holds the heights of the four curves. Below 0.4 in the lowest curve's value is
  // kept, and halfway between two curves the result is the mean, for example (29 + 43.33) / 2 at
  // 0.85 in, so the interpolation is linear.
  const Case cases[] = {
      {0.4, 18.888888889}, {0.7, 29.0},  {1.0, 43.33333333}, {1.5, 70.0},
      {0.1, 18.888888889}, {0.0, 18.888888889},
      {0.55, (18.888888889 + 29.0) / 2.0}, {0.85, (29.0 + 43.33333333) / 2.0}, {1.25, (43.33333333 + 70.0) / 2.0},
      {kolm::numeric::no_value_nan(), 70.0},  // a weir height without a value compares as the marker
  };
  for (const Case& c : cases) EXPECT_NEAR(kt::friction_chart_parameter(c.hw_in), c.y, 1e-12) << c.hw_in;
  // Exactly the chart values at the chart heights, continuous between.
  EXPECT_EQ(kt::friction_chart_parameter(0.7), 29.0);
  EXPECT_EQ(kt::friction_chart_parameter(1.0), 43.33333333);
  // A jump at a curve height would show here: the steepest segment rises by about 53 per inch, so
  // a step of 1e-12 in can move the value by far less than the 1e-9 allowed.
  for (double x : {0.4, 0.7, 1.0, 1.5}) {
    EXPECT_NEAR(kt::friction_chart_parameter(x - 1e-12), kt::friction_chart_parameter(x), 1e-9) << x;
  }
  // Between the curves the parameter follows the weir height, derivative included.
  for (double x : {0.55, 0.85, 1.25}) {
    kolm::testing::expect_twin(
        [](const auto& in, auto& out) { out[0] = kt::friction_chart_parameter(in[0]); }, {x}, 1);
  }
  // The curve parameter is never the active area: two passes that differ only in active area and
  // vapour flow (same vapour velocity) back up alike.
  kt::SieveBackupInput<double> b = sieve_downcomer();
  b.hweir = 20.0;
  const FrothFlow f = froth_flow(1, b);
  // Sets RE to 5000 with a 20 mm weir, or 0.787 in. That puts the case between two chart curves,
  // where the friction does depend on the curve parameter.
  b.visl = f.rh * f.uf * b.rhol / 5000.0;
  const double g1 = gradient(1, b);
  // Doubling both leaves their ratio, and so the froth density, unchanged to the last bit, because
  // a factor of two is exact in binary. That is why the gradients can be compared with EXPECT_EQ.
  b.active *= 2.0;
  b.vap *= 2.0;
  EXPECT_EQ(gradient(1, b), g1);
}

TEST(SieveBackup, BackupVelocityAndMessages) {
  const kt::SieveBackupInput<double> b = sieve_downcomer();
  kolm::channel::ENGCTL e{};
  kt::DowncomerBackup<double> o;
  kt::DBASVE(1, b, o, e);
  // The fixture's spacing of 0.6 m is 600 mm, the unit of the backup, so this is the backup as a
  // percentage of the tray spacing.
  EXPECT_NEAR(o.dbf, 100.0 * o.dcb / 600.0, 1e-12);
  EXPECT_NEAR(o.vd, b.liq / b.rhol / b.dc_area / 0.00067909722, 1e-12);

  kolm::testing::TrayHistory h;
  kt::SieveBackupInput<double> small = b;
  // Formed before the weir height is changed, which is harmless because the froth flow does not
  // use that height. The viscosity below then sets RE to 500, and with a 25 mm weir this falls in
  // the low-modulus regime.
  FrothFlow f = froth_flow(1, small);
  small.hweir = 25.0;
  small.visl = f.rh * f.uf * small.rhol / 500.0;
  // The helper builds its own control record, so only the history's object number is taken from
  // the fixture and the level is passed separately. Both have to be given for the lines to arrive
  // in this history.
  gradient(1, small, 7, h.engctl(7).DIAGOBJ);
  EXPECT_TRUE(h.lines().empty());
  gradient(1, small, 8, h.engctl(8).DIAGOBJ);
  const auto lines = h.lines();
  // Guards the index below. The warning is the fifth line because the four lines of the chart
  // trace are written before it.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[4], kolm::testing::TrayHistory::padded("??? FIG.18-19  WARNING5 ## IN DBASVE "));
  // Chart trace 4 + warning 2 + gradient 4 + tables 6 + 7 + 6 + 6 + 6 + 6 + 6.
  EXPECT_EQ(lines.size(), 53u);
}

TEST(SieveBackup, GenericTwinCheck) {
  // Chart branch (25 mm weir, RE in the chart) and power law (50 mm weir).
  for (double hw : {25.0, 50.0}) {
    kolm::testing::expect_twin(
        [](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          kt::SieveBackupInput<R> b;
          b.vap = in[0];
          b.liq = in[1];
          b.rhov = in[2];
          b.rhol = in[3];
          b.visl = in[4];
          b.tspace = in[5];
          b.hweir = in[6];
          b.flow_path = in[7];
          b.mean_width = in[8];
          b.apron = in[9];
          b.active = in[10];
          b.dc_area = in[11];
          b.dpt = in[12];
          b.hlp = in[13];
          b.how = in[14];
          kt::DowncomerBackup<R> o;
          kolm::channel::ENGCTL e{};
          kt::DBASVE(1, b, o, e);
          out = {o.dcb, o.dbf, o.vd};
        },
        {5.0, 8.0, 3.0, 700.0, 2e-2, 0.6, hw, 900.0, 1200.0, 0.05, 1.4, 0.15, 90.0, 40.0, 20.0}, 3, 1e-5);
  }
}

TEST(CapBackup, SumsAndTwin) {
  kt::CapBackupInput<double> b;
  b.liq = 8.0;
  b.rhol = 700.0;
  // In millimetres, unlike the sieve backup, whose spacing is in metres. The percentage below
  // therefore divides by 600 with no conversion.
  b.tspace = 600.0;
  b.hweir = 50.0;
  b.apron = 0.05;
  b.dc_area = 0.15;
  b.dpt = 90.0;
  // The gradient is an input here and is simply added, with no friction factor or froth flow to
  // form. The sum is 165 mm plus the apron loss of about 8.6 mm.
  b.hhg = 5.0;
  b.how = 20.0;
  kt::DowncomerBackup<double> o;
  kolm::testing::TrayHistory h;
  kt::DBACAP(b, o, h.engctl(7));
  EXPECT_TRUE(h.lines().empty());
  const double ub = 8.0 / 700.0 / 0.05;
  EXPECT_NEAR(o.dcb, 50.0 + 90.0 + 5.0 + 20.0 + 165.2 * ub * ub, 1e-12);
  EXPECT_NEAR(o.dbf, 100.0 * o.dcb / 600.0, 1e-12);
  EXPECT_NEAR(o.vd, 8.0 / 700.0 / 0.15 / 0.00067909722, 1e-12);
  kt::DBACAP(b, o, h.engctl(8));
  EXPECT_EQ(h.lines().size(), 43u);  // 4 + 6 + 6 + 5 + 6 + 5 + 5 + 6
  kolm::testing::expect_twin(
      [](const auto& in, auto& out) {
        using R = std::decay_t<decltype(in[0])>;
        // Filled by position, so the input list follows the member order used above, from liquid
        // flow to weir crest. Reordering the members would swap values without a compile error.
        kt::CapBackupInput<R> c{in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8]};
        kt::DowncomerBackup<R> r;
        kolm::channel::ENGCTL e{};
        kt::DBACAP(c, r, e);
        out = {r.dcb, r.dbf, r.vd};
      },
      {8.0, 700.0, 600.0, 50.0, 0.05, 0.15, 90.0, 5.0, 20.0}, 3);
}

// ---- the tray ---------------------------------------------------------------------------------

template <class R = double>
kolm::testing::RatingTray<R> sieve_tray(std::int64_t npass) {
  return kolm::testing::rating_tray<R>(npass);
}

template <class R = double>
kt::SieveDeck<R> sieve_deck() {
  kt::SieveDeck<R> d;
  // The deck gives its thickness in millimetres while a single pass wants metres: 2.0 here is the
  // 0.002 of sieve_pass. The hole diameter is in metres in both.
  d.thickness = 2.0;
  d.ahaa = 0.1;
  d.dhole = 0.0127;
  return d;
}

TEST(SieveTray, DowncomerPairingAndVolumes) {
  for (std::int64_t np : {1, 2, 3, 4}) {
    SCOPED_TRACE(np);
    const kolm::testing::RatingTray<double> t = sieve_tray(np);
    kt::TrayRating<double> out;
    kolm::channel::ENGCTL e{};
    kt::SIEVERT(1, t.tray, t.g, sieve_deck(), out, e, 1, 1);
    double weirs = 0.0, vol = 0.0;
    kt::PassArray<kt::SieveDrop<double>> drops;
    for (int i = 0; i < np; ++i) {
      // Fields not overwritten below, such as the densities, surface tension and deck data, stay
      // at the fixture's values. They have to match the rated tray, or the exact comparisons fail.
      kt::SievePass<double> p = sieve_pass();
      p.vap = t.g.vap_pass[i];
      p.liq = t.g.liq_pass[i];
      p.diam = t.tray.diam;
      p.hweir = t.g.hweir_out[i];
      p.weir_len = t.g.weir_len[i];
      p.active = t.g.active[i];
      drops[i] = dpsve(1, p);
      EXPECT_EQ(out.dp_total[i], drops[i].dpt);
      EXPECT_EQ(out.head[i], drops[i].hl);
      weirs += t.g.hweir_out[i] + drops[i].how;
      vol += drops[i].hl * 0.001 * t.g.active[i];
    }
    // The froth figure is the mean over the passes of weir height plus crest, turned from
    // millimetres into metres.
    EXPECT_NEAR(out.froth, 0.001 * weirs / static_cast<double>(np), 1e-15);
    EXPECT_NEAR(out.vol_tray, vol, 1e-15);
    for (int k = 0; k < np; ++k) {
      // Downcomer k is fed from the partner pass p: liquid, outlet weir, flow path, width, active
      // area, aerated head and crest come from p, while vapour, clearance area and top area keep
      // index k.
      const int p = kolm::testing::kDowncomerPartner[np][k];
      // With two passes the tray drop is taken from the other pass, so downcomer 0 uses drop 1 and
      // downcomer 1 uses drop 0. For other pass counts it is the drop with the downcomer's own
      // index.
      const int d = np == 2 ? 1 - k : k;
      kt::SieveBackupInput<double> b{t.g.vap_pass[k],        t.g.liq_pass[p],   t.tray.rhov,        t.tray.rhol,       t.tray.visl,
                                     0.6,             t.g.hweir_out[p], t.g.flow_path[p], t.g.mean_width[p], t.g.clear_area[k],
                                     t.g.active[p],     t.g.dc_top[k], drops[d].dpt, drops[p].hlp, drops[p].how};
      kt::DowncomerBackup<double> r;
      kt::DBASVE(1, b, r, e);
      EXPECT_EQ(out.backup[k], r.dcb) << "downcomer " << k;
      EXPECT_EQ(out.backup_pct[k], r.dbf) << "downcomer " << k;
      EXPECT_EQ(out.dc_velocity[k], r.vd) << "downcomer " << k;
    }
    double s = 0.0;
    // With four passes the sum is A0*B0 + A1*B1 + 2*A2*B2, where A is the top area and B the
    // backup. With one to three passes each downcomer counts once.
    for (int k = 0; k < std::min<std::int64_t>(np, 3); ++k) s += t.g.dc_top[k] * out.backup[k];
    if (np == 4) s += t.g.dc_top[2] * out.backup[2];  // the off-centre downcomer twice, the fourth never
    EXPECT_NEAR(out.vol_dc, 0.001 * s, 1e-15 * s);
  }
}

TEST(SieveTray, IdenticalPassesRateAlikeAndMethodsRouteTheirFlooding) {
  kolm::testing::RatingTray<double> t = sieve_tray(2);
  // Loads and weirs of pass 0 are copied to pass 1, since the fixture need not give both passes
  // the same values. Without this the exact comparisons would have no ground.
  t.g.liq_pass[1] = t.g.liq_pass[0];
  t.g.vap_pass[1] = t.g.vap_pass[0];
  t.g.hweir_out[1] = t.g.hweir_out[0];
  t.g.weir_len[1] = t.g.weir_len[0];
  kolm::channel::ENGCTL e{};
  for (std::int64_t m : {1, 2, 3, 9, 10, 11}) {
    kt::TrayRating<double> out;
    kt::SIEVERT(m, t.tray, t.g, sieve_deck(), out, e, 1, 1);
    EXPECT_EQ(out.dp_total[0], out.dp_total[1]) << m;
    EXPECT_EQ(out.flood[0], out.flood[1]) << m;
    // The bounds also fix the scale: flooding is a percentage, and a fraction such as 0.8 would
    // fail the lower one.
    EXPECT_GT(out.flood[0], 1.0) << m;
    EXPECT_LT(out.flood[0], 200.0) << m;
  }
  // Kister & Haas floods with its own capacity factor.
  kt::TrayRating<double> kh, fair;
  kt::SIEVERT(9, t.tray, t.g, sieve_deck(), kh, e, 1, 1);
  kt::SIEVERT(1, t.tray, t.g, sieve_deck(), fair, e, 1, 1);
  EXPECT_NE(kh.flood[0], fair.flood[0]);
}

TEST(SieveTray, PassCountOutsideOneToFourLeavesResultsAlone) {
  for (std::int64_t np : {0, 5}) {
    kolm::testing::RatingTray<double> t = sieve_tray(1);
    // The geometry is built for one pass and only the count is changed, so the count alone decides
    // the outcome. 0 and 5 are the nearest values outside the range.
    t.tray.npass = np;
    kt::TrayRating<double> out;
    // A marker that a rating would overwrite: finding -7 afterwards shows that the routine
    // returned before writing these results.
    out.dp_total.fill(-7.0);
    out.vol_tray = -7.0;
    kolm::channel::ENGCTL e{};
    kt::SIEVERT(1, t.tray, t.g, sieve_deck(), out, e, 1, 1);
    EXPECT_EQ(out.dp_total[0], -7.0);
    EXPECT_EQ(out.vol_tray, -7.0);
  }
}

TEST(SieveTray, GenericTwinCheck) {
  for (std::int64_t method : {1, 9, 11}) {
    kolm::testing::expect_twin(
        [method](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          // Two passes are used, with inputs changed in either one, so the derivatives also have
          // to travel across the downcomer pairing from one pass to the other.
          kolm::testing::RatingTray<R> t = sieve_tray<R>(2);
          t.g.liq_pass[0] = in[0];
          t.g.vap_pass[1] = in[1];
          t.tray.rhol = in[2];
          t.tray.rhov = in[3];
          t.tray.sigma = in[4];
          t.tray.visl = in[5];
          t.tray.tspace = in[6];
          t.tray.diam = in[7];
          t.g.hweir_out[1] = in[8];
          t.g.active[0] = in[9];
          t.g.dc_top[1] = in[10];
          kt::SieveDeck<R> deck = sieve_deck<R>();
          deck.ahaa = in[11];
          kt::TrayRating<R> o;
          kolm::channel::ENGCTL e{};
          kt::SIEVERT(method, t.tray, t.g, deck, o, e, 1, 1);
          out = {o.flood[0], o.flood[1], o.dp_total[0], o.dp_total[1], o.dp_dry[0], o.head[1], o.backup[0], o.backup[1],
                 o.backup_pct[1],   o.dc_velocity[0],    o.cap_ratio[1], o.vol_tray, o.vol_dc, o.froth};
        },
        {6.0, 3.0, 700.0, 3.0, 20.0, 2e-4, 600.0, 2400.0, 52.0, 1.7, 0.22, 0.1}, 14, 1e-5);
  }
}

// The rating core forms a sieve tray's layout terms with its first stage and reads them at the
// later ones: each stage rates as the tray routine rates that stage on a geometry of its own,
// values and derivatives bit for bit (power-law and chart friction, the fit and the chart orifice).
TEST(SieveTray, LayoutTermsOfTheFirstStageServeTheLaterStages) {
  const kolm::testing::ActiveDirections dirs(2);
  // Direction 0 follows the tray diameter. Direction 1 is shared by the hole area and the vapour
  // flow, so its derivative is the sum of a layout effect and a stage effect, and a kept layout
  // term that lost its derivative would show.
  const auto seeded = [](double v, int k) {
    Dual x(v);
    x.d[k] = 1.0;
    return x;
  };
  // Top widths as fractions of the diameter, one row per pass count: 0.16 * 3000 gives 480 mm for
  // one pass.
  const kt::PassArray<double> top[4] = {{0.16, 0, 0, 0}, {0.11, 0.094, 0, 0}, {0.098, 0.085, 0, 0}, {0.098, 0.08, 0.085, 0}};
  for (std::int64_t np = 1; np <= 4; ++np) {
    for (const std::int64_t method : {1, 10, 11}) {
      for (const double hweir : {30.0, 50.0}) {  // 1.2 in: the chart's friction for method 1
        SCOPED_TRACE(testing::Message() << np << " passes, method " << method << ", weir " << hweir);
        kt::RatedTray<Dual> t;
        t.itray = KOLM_TRAY_SIEVE;
        t.npass = np;
        t.method = method;
        t.diam = seeded(3000.0, 0);
        t.tspace = 600.0;
        for (int k = 0; k < 4; ++k) {
          t.wtop[k] = top[np - 1][k] * 3000.0;
          // The first downcomer of a one-pass or three-pass tray keeps its full width at the
          // bottom, and the others narrow to 0.8. For two passes 330 mm at the top becomes 264 mm.
          t.wbot[k] = (k == 0 && np % 2 == 1 ? 1.0 : 0.8) * top[np - 1][k] * 3000.0;
          t.hstraight[k] = 250.0;
          // Weirs differ by 2 mm from one index to the next, so a mixed-up index changes the
          // result. From 30 mm the highest is 36 mm, still below the 1.5 in at which method 1
          // leaves the chart.
          t.hweir[k] = hweir + 2.0 * k;
          t.clearance[k] = 38.0;
          t.nvalv[k] = kolm::numeric::IMISS;
        }
        t.deck = 2.0;
        t.holear = seeded(0.1, 1);
        t.holed = 0.0127;
        const kt::RatedTray<Dual> first = t;  // the core writes the off-centre position back
        Dual ofcwall = kolm::numeric::RMISS;
        // Declared outside the stage loop on purpose: the geometry record carries the layout terms
        // from stage 1 to stages 2 and 3. Inside the loop it would be new at each stage and the
        // test would show nothing.
        kt::StageGeometry<Dual> geo;
        kolm::channel::ENGCTL ctl{};
        for (int stage = 1; stage <= 3; ++stage) {
          kt::StageLoad<Dual> s;
          s.stage = stage;
          // Vapour, liquid and liquid density change with the stage, for example liquid 21, 18 and
          // 15. A load-dependent term wrongly kept from the first stage would therefore give a
          // different rating.
          s.vap = seeded(8.0 + stage, 1);
          s.liq = 24.0 - 3.0 * stage;
          s.rhov = 3.0;
          s.rhol = 740.0 + 10.0 * stage;
          s.visl = 2e-4;
          s.sigma = 20.0;
          kt::TrayRating<Dual> core;
          kt::TRAYRTCORE(t, s, ofcwall, geo, core, ctl);

          // The reference starts from an empty geometry at every stage and reads the untouched
          // copy of the tray. The widths and loads are filled in first, and the pass geometry is
          // then worked out from them.
          kt::PassGeometry<Dual> g;
          kt::fill_pass_geometry(first.wtop, first.wbot, first.hstraight, first.hweir, first.clearance, first.diam,
                                 kt::KOLM_CALARE<Dual>(first.diam, Dual(0.0), Dual(0.0)), s.vap, s.liq, s.rhol,
                                 first.tspace, first.nvalv, first.vdens, Dual(kolm::numeric::RMISS), g);
          kt::pass_geometry(np, g);
          kt::SieveCapTray<Dual> tray;
          tray.npass = np;
          tray.rhol = s.rhol;
          tray.rhov = s.rhov;
          tray.sigma = s.sigma;
          tray.visl = s.visl;
          tray.tspace = first.tspace;
          tray.diam = first.diam;
          kt::SieveDeck<Dual> deck;
          deck.thickness = first.deck;
          deck.ahaa = first.holear;
          deck.dhole = first.holed;
          kt::TrayRating<Dual> alone;
          kt::SIEVERT(method, tray, g, deck, alone, ctl, first.section, s.stage);

          // Compares the value and both derivatives, so a layout term that is right in value but
          // stale in its derivative still fails.
          const auto same = [](const Dual& a, const Dual& b) {
            return kolm::testing::same_value(a.v, b.v) && kolm::testing::same_value(a.d[0], b.d[0]) &&
                   kolm::testing::same_value(a.d[1], b.d[1]);
          };
          // Only the cells of existing passes are compared; those past the pass count are left
          // out. The member pointers let one check run over eight result arrays.
          for (int k = 0; k < np; ++k) {
            for (const auto cells : {&kt::TrayRating<Dual>::flood, &kt::TrayRating<Dual>::cap_ratio,
                                      &kt::TrayRating<Dual>::dp_total, &kt::TrayRating<Dual>::dp_dry,
                                      &kt::TrayRating<Dual>::head, &kt::TrayRating<Dual>::backup,
                                      &kt::TrayRating<Dual>::backup_pct, &kt::TrayRating<Dual>::dc_velocity})
              EXPECT_TRUE(same((core.*cells)[k], (alone.*cells)[k])) << "stage " << stage << ", cell " << k;
          }
          EXPECT_TRUE(same(core.vol_tray, alone.vol_tray)) << "stage " << stage;
          EXPECT_TRUE(same(core.vol_dc, alone.vol_dc)) << "stage " << stage;
          EXPECT_TRUE(same(core.froth, alone.froth)) << "stage " << stage;
        }
      }
    }
  }
}

}  // namespace
