/*
 * Checks the weir factor, the chart fits and the capacity fit against formulas written out again
 * here, then their Dual versions through expect_twin. Status, range codes and trace are output
 * arguments, so tests preset them to values that show whether a routine wrote them. Diagnostic
 * text depends on the level in the control record, and TrayHistory collects it for comparison.
 */
#include "trays/tray_correlations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "numeric/no_value.h"
#include "numeric/real.h"
#include "trays/flooding_twin_check.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::Dual;
namespace kt = kolm::trays;

TEST(WeirFactor, ChartRegionsAndFit) {
  struct Case {
    double r, q, fw;
    std::int64_t status;  // 7: left as the caller set it
  };
  const Case cases[] = {
      {0.55, 20.0, 1.245, 10}, {0.5, 24.0, 1.245, 10}, {0.6, 20.0, 1.245, 10},
      {0.55, 10.0, 1.1114757053310946, 7},  // below the first box: fit, status untouched
      {0.6, 25.0, 1.223735948771601, 7},    // the second box starts above r = 0.6
      {0.6, 17.5, 1.1600561711001207, 7},   // the first box's lower q end is strict
      {0.65, 24.5, 1.24, 10}, {0.75, 45.0, 1.23, 10}, {0.75, 500.0, 1.23, 10},
      {0.85, 45.0, 1.21, 10}, {0.95, 68.5, 1.18, 10},
      {0.95, 160.0, 1.1396503249208174, 7},
  };
  // These four codes share the chart path: a fixed factor with status 10 inside a box, and the fit
  // with the status untouched outside.
  for (std::int64_t method : {1, 4, 9, 12}) {
    for (const Case& c : cases) {
      double fw = 0.0;
      std::int64_t status = 7;
      kt::DISCHCO<double>(method, 800.0, c.r, c.q, fw, status);
      EXPECT_NEAR(fw, c.fw, 1e-15) << "r " << c.r << " q " << c.q;
      EXPECT_EQ(status, c.status) << "r " << c.r << " q " << c.q;
    }
  }
}

TEST(WeirFactor, SolvedFactorIsARootOfItsResidualOrTheFit) {
  // The fallback is compared with EXPECT_EQ, so this expression has to round exactly as the
  // routine's does. Regrouping its terms can break the test.
  const auto fit = [](double r, double q) {
    return 1.0136 * std::pow(r, -0.023236) - 0.20554 * std::exp(0.12827 * r) * std::pow(q, 1.1366) +
           0.22349 * std::exp(0.044403 * r * r) * std::pow(q, 1.1368);
  };
  // Both outcomes are counted so that the loops cannot pass with one of the two branches never
  // reached.
  int roots = 0, fits = 0;
  for (std::int64_t method : {10, 11}) {
    for (double r : {0.55, 0.7, 0.9}) {
      for (double q : {0.5, 5.0, 16.0, 30.0, 40.0, 60.0, 80.0}) {
        double fw = 0.0;
        std::int64_t status = 7;
        kt::DISCHCO<double>(method, 800.0, r, q, fw, status);
        // The solving methods overwrite the preset 7 with 0 whether they end on a root or on the
        // fit, unlike the chart methods.
        EXPECT_EQ(status, 0);
        // The residual reads q first and r second, the reverse of the order DISCHCO takes them in.
        const double rec[2] = {q, r};
        const auto residual = [&rec](double x) {
          double f = 0.0;
          kt::DISCHRES<double>(x, f, rec);
          return f;
        };
        // The residual starts at -q; the equation has a root on [1, 1.95] when it climbs above 0.
        bool solvable = false;
        for (int i = 0; i <= 950 && !solvable; ++i) solvable = residual(1.0 + 0.001 * i) >= 0.0;
        if (solvable) {
          ++roots;
          // The change of the residual across 2e-6 in x turns the x tolerance into a residual
          // tolerance, so steep and flat curves are judged alike.
          const double lo = residual(fw - 1e-6), hi = residual(fw + 1e-6);
          EXPECT_LE(std::fabs(residual(fw)), std::fabs(hi - lo)) << "r " << r << " q " << q;  // within the x tolerance
        } else {
          // No root: the fit, never the solver's last point.
          ++fits;
          EXPECT_EQ(fw, fit(r, q)) << "r " << r << " q " << q;
        }
      }
    }
  }
  EXPECT_GT(roots, 4);
  EXPECT_GT(fits, 4);
  // Negative residuals at both ends of the bracket with a root between them: the root stands.
  double fw = 0.0;
  std::int64_t status = 7;
  // At this point the residual rises above 0 inside the bracket and falls back before 1.95, so a
  // sign comparison of the two ends alone would miss the root.
  const double rec[2] = {40.0, 0.7};
  double f1 = 0.0, f2 = 0.0;
  kt::DISCHRES<double>(1.0, f1, rec);
  kt::DISCHRES<double>(1.95, f2, rec);
  // The asserts stop the test if the ends are not both negative, since the case would then prove
  // nothing about such a bracket.
  ASSERT_LT(f1, 0.0);
  ASSERT_LT(f2, 0.0);
  kt::DISCHCO<double>(10, 800.0, 0.7, 40.0, fw, status);
  EXPECT_NEAR(fw, 1.3358466, 1e-6);
  kt::DISCHCO<double>(10, 800.0, 0.7, 60.0, fw, status);
  // This is the fit at q = 60: 1.0220 - 23.6014 + 23.9944 = 1.4150. Two large terms nearly cancel,
  // so small changes to their coefficients or exponents move the result a lot.
  EXPECT_NEAR(fw, 1.4150093030510504, 1e-14);
}

// Engine control record at a diagnostic level.
kolm::channel::ENGCTL level(std::int64_t lvl) {
  // Value initialisation zeroes the other fields, leaving the diagnostic level as the only
  // setting.
  kolm::channel::ENGCTL e{};
  e.DIAGLVL = lvl;
  return e;
}

TEST(ChartFits, RangeEndsCodesAndMethodGroups) {
  const kolm::channel::ENGCTL e = level(4);
  struct Case {
    int routine;  // 0 AERFITSV, 1 AERFITCP, 2 RFDFIT (F passed as velocity with sqrt(0.062428 rhoV) = 1)
    std::int64_t method;
    double f, expected;
    std::int64_t hi, lo;
  };
  // At F = 1 every power is 1, so the polynomial is the plain sum of its coefficients, about
  // 0.6447.
  const double poly_sv_1 = 0.9934226 - 0.9732817 + 1.230813 - 0.8676532 + 0.3013964 - 0.03995008;
  // The ends differ in which side owns them. F = 2.5 already takes the fixed value, F = 0.25 still
  // takes the AERFITSV polynomial, and F = 0.36 already takes the low value of RFDFIT. Methods 10
  // and 11 have no such ends: their exponentials hold at 3.0 and 0.1 with both codes 0.
  const Case cases[] = {
      {0, 1, 2.5, 0.567640225, 10, 0},
      {0, 1, 0.2, 1.0 - 0.74156311 * 0.2, 0, 10},
      {0, 1, 0.25, 0.9934226 + 0.25 * (-0.9732817 + 0.25 * (1.230813 + 0.25 * (-0.8676532 + 0.25 * (0.3013964 + 0.25 * -0.03995008)))), 0, 0},
      {0, 9, 1.0, poly_sv_1, 0, 0},
      {0, 12, 1.0, poly_sv_1, 0, 0},  // unknown codes take the chart polynomial
      {0, 0, 3.0, 0.567640225, 10, 0},
      {1, 4, 2.5, 0.567640225, 10, 0},
      {0, 10, 3.0, 0.54291 + 0.1456 * std::exp(-0.6208 * 3.0) + 0.31149 * std::exp(-3.8559 * 3.0), 0, 0},
      {1, 11, 0.1, 0.46831 + 0.21602 * std::exp(-0.19375 * 0.1) + 0.31567 * std::exp(-1.8329 * 0.1), 0, 0},
      {2, 1, 2.5, 0.17399999499320984, 10, 0},
      {2, 8, 0.36, 0.6, 0, 10},
      {2, 13, 0.36, 0.6, 0, 10},
      {2, 10, 0.36, 0.15584 + 0.64652 * std::exp(-1.504 * 0.36) + 0.19764000000000004 * std::exp(-10.948 * 0.36), 0, 0},
      // An F-factor without a value (formed from a missing vapour flow or density) compares as the
      // marker: the chart's fixed value beyond its upper end.
      {0, 1, kolm::numeric::no_value_nan(), 0.567640225, 10, 0},
      {2, 1, kolm::numeric::no_value_nan(), 0.17399999499320984, 10, 0},
  };
  // Makes the square root 1, so a velocity of F times 0.3048 gives back F itself.
  const double rhov = 1.0 / 0.062428;
  for (const Case& c : cases) {
    // The trace starts at 5 so that the final 0 proves a write. The range codes start at 0 because
    // the routines set them but do not clear them.
    std::int64_t trace = 5, hi = 0, lo = 0;
    double y = -1.0;
    if (c.routine == 0) kt::AERFITSV<double>(c.method, trace, hi, lo, c.f, y, e);
    if (c.routine == 1) kt::AERFITCP<double>(c.method, trace, hi, lo, c.f, y, e);
    if (c.routine == 2) kt::RFDFIT<double>(c.method, trace, hi, lo, c.f * 0.3048, rhov, y, e);
    EXPECT_NEAR(y, c.expected, 2e-15) << c.routine << " method " << c.method << " F " << c.f;
    EXPECT_EQ(hi, c.hi) << c.routine << " method " << c.method << " F " << c.f;
    EXPECT_EQ(lo, c.lo) << c.routine << " method " << c.method << " F " << c.f;
    EXPECT_EQ(trace, 0);
  }
  // Methods 5 to 7 leave the factor alone; codes are never reset.
  for (std::int64_t m : {5, 6, 7}) {
    // Codes of 10 and odd negative factors go in, so a reset or a stray result would show. The
    // trace still becomes -1 at level 8, although these methods compute nothing.
    std::int64_t trace = 0, hi = 10, lo = 10;
    double af = -3.25, rfd = -4.5;
    kt::AERFITSV<double>(m, trace, hi, lo, 1.0, af, level(8));
    kt::RFDFIT<double>(m, trace, hi, lo, 0.3, 2.0, rfd, level(8));
    EXPECT_EQ(af, -3.25);
    EXPECT_EQ(rfd, -4.5);
    EXPECT_EQ(trace, -1);
    EXPECT_EQ(hi, 10);
    EXPECT_EQ(lo, 10);
  }
  // The polynomial reaches about 0.169 just below the upper end of the froth chart.
  std::int64_t trace = 0, hi = 0, lo = 0;
  double rfd = 0.0;
  // The fixed value from F = 2.5 on is 0.174, so the factor jumps by about 0.005 at that end. The
  // range ends are not smooth joins.
  kt::RFDFIT<double>(1, trace, hi, lo, 2.4999 * 0.3048, rhov, rfd, e);
  EXPECT_NEAR(rfd, 0.169, 0.001);
}

TEST(ChartFits, ChartEndsAndChartValuesCarryNoDerivative) {
  kolm::numeric::set_active_directions(1);
  const kolm::channel::ENGCTL e{};
  const auto seeded = [](double v) {
    Dual x(v);
    x.d[0] = 1.0;
    return x;
  };
  std::int64_t t = 0, hi = 0, lo = 0, st = 0;
  Dual y;
  kt::AERFITSV<Dual>(1, t, hi, lo, seeded(2.5), y, e);
  EXPECT_EQ(y.d[0], 0.0);
  kt::AERFITCP<Dual>(1, t, hi, lo, seeded(0.2), y, e);
  EXPECT_EQ(y.d[0], -0.74156311);
  // Velocity and density are both seeded and y still carries the slope from the call before, so a
  // 0 here shows that the fixed value clears the derivative too.
  kt::RFDFIT<Dual>(1, t, hi, lo, seeded(0.36 * 0.3048), seeded(1.0 / 0.062428), y, e);
  EXPECT_EQ(y.d[0], 0.0);
  // The point lies inside the first box, where the factor is the constant 1.245 whatever r and q
  // are.
  kt::DISCHCO<Dual>(1, Dual(800.0), seeded(0.6), seeded(20.0), y, st);
  EXPECT_EQ(y.v, 1.245);
  EXPECT_EQ(y.d[0], 0.0);
  kolm::numeric::set_active_directions(0);
}

TEST(ChartFits, WarningsAboveLevelSeven) {
  kolm::testing::TrayHistory cap;
  const std::string pad(10, ' ');
  // Matches the width of ten and four decimals of the numbers in the messages: 0.85168738 becomes
  // four spaces and 0.8517.
  const auto f10 = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%10.4f", v);
    return std::string(b);
  };
  struct Case {
    int routine;
    double f;
    std::vector<std::string> lines;
  };
  const double low_af = 1.0 - 0.74156311 * 0.2;
  // Wording, punctuation and spacing differ between the routines and are compared character for
  // character, so these strings must not be made uniform.
  const Case cases[] = {
      {0, 2.5, {"??? FIG. 18-15 WARNING3", pad + " YOUR DATUM -- VAPOR LOAD IS TOO LARGE,THE ",
                pad + "FGA IS BEYOND THE  BOUNDS OF ABSCISSA ",
                pad + "SO HLP IS UNSUITABLE  FGA= #IN DPSVE    2.5000      AF=    0.5676"}},
      {0, 0.2, {"??? FIG. 18-15 WARNING4", pad + " YOUR DATUM -- VAPOR LOAD IS TOO SMALL, THE ",
                pad + "FGA IS BEYOND THE BOUNDS OF ABSCISSA ",
                pad + "SO HLP IS UNSUITABLE  FGA= #IN DPSVE    0.2000      AF=" + f10(low_af)}},
      {1, 2.5, {"??? FIG. 18-15 WARNING3", pad + " YOUR DATUM -- VAPOR LOAD IS TOO LARGE, THE ",
                pad + "FGA IS BEYOND THE BOUNDS OF ABSCISSA ,",
                pad + "SO HLP IS UNSUITABLE.  FGA=    2.5000     AF=    0.5676"}},
      {1, 0.2, {"??? FIG. 18-15 WARNING4", pad + " YOUR DATUM -- VAPOR LOAD IS TOO SMALL, THE ",
                pad + "FGA IS BEYOND THE  BOUNDS OF ABSCISSA ",
                pad + "SO HLP IS UNSUITABLE  FGA=    0.2000       AF=" + f10(low_af)}},
      {2, 3.0, {"??? FIG. 18-15 WARNING3 ## IN DBASVE ", pad + " YOUR DATUM -- VAPOR LOAD IS TOO LARGE,THE ",
                pad + "FGA IS BEYOND THE BOUNDS OF ABSCISSA ",
                pad + "SO HF IS UNSUITABLE  FGA=    3.0000      RFD=    0.1740"}},
      {2, 0.3, {"??? FIG. 18-15 WARNING4  ## IN DBASVE ", pad + " YOUR DATUM -- VAPOR LOAD IS TOO SMALL, THE ",
                pad + "FGA IS BEYOND THE BOUNDS OF ABSCISSA ",
                pad + "SO HF IS UNSUITABLE  FGA=    0.3000      RFD=    0.6000"}},
  };
  const double rhov = 1.0 / 0.062428;
  for (const Case& c : cases) {
    // Level 7 is the last silent one and 8 the first that writes. The same out-of-range load runs
    // at both, so only the level decides.
    for (std::int64_t lvl : {7, 8}) {
      cap.clear();
      std::int64_t trace = 0, hi = 0, lo = 0;
      double y = 0.0;
      if (c.routine == 0) kt::AERFITSV<double>(1, trace, hi, lo, c.f, y, cap.engctl(lvl));
      if (c.routine == 1) kt::AERFITCP<double>(1, trace, hi, lo, c.f, y, cap.engctl(lvl));
      if (c.routine == 2) kt::RFDFIT<double>(1, trace, hi, lo, c.f * 0.3048, rhov, y, cap.engctl(lvl));
      if (lvl == 7) {
        EXPECT_TRUE(cap.lines().empty());
        EXPECT_EQ(trace, 0);
        continue;
      }
      EXPECT_EQ(trace, -1);
      // An assert, because the loop below indexes four lines and would read past the end of a
      // shorter capture.
      ASSERT_EQ(cap.lines().size(), 4u) << c.routine << " F " << c.f;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(cap.lines()[i], cap.padded(c.lines[i])) << c.routine << " line " << i;
      EXPECT_EQ(cap.units().front(), kolm::testing::TrayHistory::kUnit);
    }
  }
}

TEST(DetailedModelFits, CapacityFitAndSieveLimit) {
  const double tsin = 0.6 / 0.02539999969303608;
  double v = 0.0;
  // The logarithm of this first argument cancels the 1.2232 in the fit, so its exponential is 1
  // and the denominator 1 + 1. That is the division by 2 in the expected value.
  kt::CAPFIT<double>(std::exp(-1.2232), 800.0, 4.0, 0.6, 1.0, 1.0, v);
  const double c = 8.3086 * std::pow(tsin, 0.51382) * std::sqrt(800.0 / 998.0) / 2.0 / std::sqrt(0.062428 * 4.0);
  EXPECT_NEAR(v, c * std::sqrt(4.0 / 796.0) * 0.3048, 1e-14);
  // Above 95 % of the liquid density the density difference is floored.
  kt::CAPFIT<double>(0.1, 800.0, 780.0, 0.6, 2.0, 4.0, v);
  double v2 = 0.0;
  kt::CAPFIT<double>(0.1, 800.0, 780.0, 0.6, 1.0, 1.0, v2);
  EXPECT_NEAR(v / v2, 0.5, 1e-15);
  const double c2 = 8.3086 * std::pow(tsin, 0.51382) * std::sqrt(800.0 / 998.0) /
                    (1.0 + std::exp(std::pow(tsin, -0.056476) * (std::log(0.1) + 1.2232) / 1.1453)) /
                    std::sqrt(0.062428 * 780.0);
  EXPECT_NEAR(v2, c2 * std::sqrt(780.0 / 40.0) * 0.3048, 1e-14);

  // v still holds the nonzero capacity result, so the 0 has to come from this call.
  kt::TODFITSV<double>(0.0, v, 0.7);
  EXPECT_EQ(v, 0.0);
}

TEST(TrayCorrelationTwins, GenericCheck) {
  using kolm::testing::expect_twin;
  const kolm::channel::ENGCTL e = level(0);
  // Method 1 covers the chart path and method 10 the solver, whose derivative has to come through
  // the root or the fit.
  for (std::int64_t m : {1, 10}) {
    for (const auto& x : std::vector<std::vector<double>>{{0.55, 10.0}, {0.7, 16.0}, {0.85, 30.0}}) {
      expect_twin(
          [m](const auto& in, auto& out) {
            using R = std::decay_t<decltype(in[0])>;
            std::int64_t st = 0;
            kt::DISCHCO<R>(m, R(800.0), in[0], in[1], out[0], st);
          },
          x, 1, 1e-5);
    }
  }
  for (const auto& x : std::vector<std::vector<double>>{{1.2, 16.0, 0.7}, {1.7, 5.0, 0.9}}) {
    expect_twin(
        [](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          const R rec[2] = {in[1], in[2]};
          kt::DISCHRES<R>(in[0], out[0], rec);
        },
        x, 1);
  }
  for (std::int64_t m : {1, 10, 12}) {
    // For AERFITSV and AERFITCP, 0.2 and 3.0 lie beyond the chart ends and the other two inside.
    // RFDFIT sees about 0.537 times each value, from 0.107 to 1.61, so it meets its low end but
    // not its high one.
    for (double f : {0.2, 0.8, 1.7, 3.0}) {
      expect_twin(
          [m, &e](const auto& in, auto& out) {
            using R = std::decay_t<decltype(in[0])>;
            std::int64_t t = 0, hi = 0, lo = 0;
            kt::AERFITSV<R>(m, t, hi, lo, in[0], out[0], e);
            kt::AERFITCP<R>(m, t, hi, lo, in[0], out[1], e);
            kt::RFDFIT<R>(m, t, hi, lo, in[1], in[2], out[2], e);
          },
          {f, f * 0.35, 3.5}, 3);
    }
  }
  for (const auto& x : std::vector<std::vector<double>>{{0.1, 800.0, 4.0, 0.6, 1.1, 0.9}, {1.2, 600.0, 30.0, 0.45, 1.0, 1.0}}) {
    expect_twin(
        [](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          kt::CAPFIT<R>(in[0], in[1], in[2], in[3], in[4], in[5], out[0]);
        },
        x, 1);
  }
  for (const auto& x : std::vector<std::vector<double>>{{0.3, 0.5}, {0.6, 2.0}}) {
    expect_twin(
        [](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          kt::TODFITSV<R>(in[0], out[0], in[1]);
        },
        x, 1);
  }
}

}  // namespace
