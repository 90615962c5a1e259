#include "trays/sieve_cap_flooding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kolm/platform.h"
#include "kolm/tray_flooding.h"
#include "numeric/real.h"
#include "support/history_capture.h"
#include "trays/flooding_twin_check.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::RMISS;
namespace kt = kolm::trays;

// C_SB at sigma = 0.02 N/m, system factor 1 and Ah/Aa = 0.1: the uncorrected fit.
double csbparm(std::int64_t method, double fp, double ts, double sigma = 0.02, double sf = 1.0, double ahaa = 0.1) {
  double csb = 0.0;
  kt::CSBPARM<double>(method, 800.0, 3.0, sigma, fp, ahaa, sf, ts, csb);
  return csb;
}

TEST(CapacityParameter, FitsByMethod) {
  struct Case {
    std::int64_t method;
    double fp, ts, expected;
  };
  const Case cases[] = {
      {1, 0.1, 0.6, 0.08114243693935896},  {1, 0.5, 0.45, 0.04179236823444837},
      {2, 0.1, 0.6, 0.08987999999999999},  {2, 0.5, 0.45, 0.04258053520409867},
      {10, 0.1, 0.6, 0.09789095178781271}, {10, 0.5, 0.45, 0.042855805147065364},
      {3, 0.1, 0.6, 0.11609803226843281},  {3, 0.5, 0.45, 0.056342933629949646},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(csbparm(c.method, c.fp, c.ts), c.expected, 1e-14) << "method " << c.method << " FP " << c.fp;
  }
  // Codes without a fit of their own take the US-unit fit.
  for (std::int64_t m : {0, 4, 9, 11, 12, -3}) EXPECT_EQ(csbparm(m, 0.1, 0.6), csbparm(3, 0.1, 0.6)) << m;
}

TEST(CapacityParameter, Fair72FlowParameterFloor) {
  EXPECT_EQ(csbparm(10, 0.005, 0.6), csbparm(10, 0.01, 0.6));
  EXPECT_EQ(csbparm(10, 0.0099999995, 0.6), csbparm(10, 0.01, 0.6));  // below the single-precision 0.01
  EXPECT_NE(csbparm(10, 0.009999999776482582, 0.6), csbparm(10, 0.01, 0.6));

  // Below the floor the flow parameter carries no derivative; at the floor value it does.
  kolm::numeric::set_active_directions(1);
  for (double fp : {0.005, 0.009999999776482582}) {
    Dual f(fp), csb;
    f.d[0] = 1.0;
    kt::CSBPARM<Dual>(10, Dual(800.0), Dual(3.0), Dual(0.02), f, Dual(0.1), Dual(1.0), Dual(0.6), csb);
    if (fp < 0.009) {
      EXPECT_EQ(csb.d[0], 0.0);
    } else {
      EXPECT_NE(csb.d[0], 0.0);
    }
  }
  kolm::numeric::set_active_directions(0);
}

TEST(CapacityParameter, CorrectionsAndSurfaceTensionRules) {
  const double base = csbparm(1, 0.1, 0.6);
  EXPECT_NEAR(csbparm(1, 0.1, 0.6, 0.03) / base, std::pow(1.5, 0.2), 1e-14);
  EXPECT_NEAR(csbparm(1, 0.1, 0.6, 0.01) / base, std::pow(0.5, 0.2), 1e-14);
  EXPECT_NEAR(csbparm(1, 0.1, 0.6, 0.02, 0.8) / base, 0.8, 1e-14);
  EXPECT_NEAR(csbparm(1, 0.1, 0.6, 0.02, 1.0, 0.05) / base, 0.75, 1e-14);
  EXPECT_EQ(csbparm(1, 0.1, 0.6, 0.02, 1.0, 0.2), base);
  // A fit below 0.001 m/s is raised to 0.001 before the corrections.
  EXPECT_EQ(csbparm(3, 50.0, 0.6), 0.001);
  EXPECT_NEAR(csbparm(3, 50.0, 0.6, 0.03), 0.001 * std::pow(1.5, 0.2), 1e-17);

  // The exported form corrects for surface tension only below 0.02 N/m and has no FAIR72 fit.
  EXPECT_EQ(kt::KOLM_CSBFLD<double>(1, 0.03, 0.1, 1.0, 0.6, 0.1), base);
  EXPECT_NEAR(kt::KOLM_CSBFLD<double>(1, 0.01, 0.1, 1.0, 0.6, 0.1), csbparm(1, 0.1, 0.6, 0.01), 1e-16);
  EXPECT_EQ(kt::KOLM_CSBFLD<double>(10, 0.02, 0.1, 1.0, 0.6, 0.1), csbparm(3, 0.1, 0.6));
  EXPECT_EQ(kt::KOLM_CSBFLD<double>(2, 0.0, 0.1, 1.0, 0.6, 0.1), 0.0);
}

TEST(CapacityParameter, HoleFactorTieGivesHalfTheDerivative) {
  kolm::numeric::set_active_directions(1);
  const auto dcsb = [](double ahaa) {
    Dual a(ahaa), csb;
    a.d[0] = 1.0;
    kt::CSBPARM<Dual>(1, Dual(800.0), Dual(3.0), Dual(0.02), Dual(0.1), a, Dual(1.0), Dual(0.6), csb);
    return csb.d[0];
  };
  const double full = csbparm(1, 0.1, 0.6) * 5.0;  // d/dAh of C (5 Ah + 0.5) below the cap
  EXPECT_NEAR(dcsb(0.08), full, 1e-15);
  EXPECT_NEAR(dcsb(0.1), 0.5 * full, 1e-15);
  EXPECT_EQ(dcsb(0.12), 0.0);
  kolm::numeric::set_active_directions(0);
}

// KOLM_CSBFLD and its derivative entry refuse an input below 0 or not a number, and a surface
// tension of 0, at every method, with one line for the refusal unit naming it, and take it exactly
// as the input missing: C_SB
// 1e35 with zero derivatives, but at a surface tension, which a missing one leaves not below 0.02
// N/m (the factor 1). Once the US fit took a spacing below 0 into the root of a negative number,
// its floor of 0.001 m/s standing in (0.00085 by methods 2 to 12, 0.00708 by method 1's fit; the
// derivative entry gave 1e35 at methods 3 to 12), and squared a flow parameter below 0 (a C_SB at
// methods 3 and up); a hole-area ratio of -0.05 gave the hole factor 0.25, and a surface tension,
// system factor or hole-area ratio of -1 gave 1e35 without a line, and a surface tension of 0 a
// C_SB of 0. 0 is a value of each other input (the fits of methods 1 and 2 have none at a flow
// parameter of 0: 1e35, with a line naming C_SB and its cause).
TEST(CapacityParameter, ExportedFitRefusesAnInputBelowZero) {
  const std::int64_t p = 1, ld = 1;
  const char* const names[] = {"SIGMA", "FP", "SYSF", "TS", "AHAA"};
  struct Answer {
    double base, twin, g;
    std::vector<std::string> lines;
  };
  const auto answer = [&](std::int64_t method, std::array<double, 5> in) {
    const double gs = 1.0, gf = 1.0;
    kolm::testing::HistoryCapture history;
    Answer a;
    a.g = 7.0;
    a.base = KOLM_CSBFLD(&method, &in[0], &in[1], &in[2], &in[3], &in[4]);
    a.twin = G_KOLM_CSBFLD(&p, &method, &in[0], &gs, &ld, &in[1], &gf, &ld, &in[2], &in[3], &in[4], &a.g, &ld);
    for (const auto& l : history.lines()) {
      EXPECT_EQ(l.unit, KOLM_REFUSAL_UNIT);
      a.lines.push_back(l.text);
    }
    return a;
  };
  for (std::int64_t method = 1; method <= 12; ++method) {
    for (std::size_t k = 0; k < 5; ++k) {
      std::array<double, 5> given = {0.015, 0.05, 1.0, 0.6, 0.1};
      given[k] = RMISS;
      const Answer missing = answer(method, given);
      EXPECT_TRUE(missing.lines.empty());
      EXPECT_EQ(missing.base == RMISS, k != 0);
      for (const double x : {-1.0, -1e-300, std::numeric_limits<double>::quiet_NaN(), 0.0}) {
        SCOPED_TRACE(testing::Message() << "method " << method << ", " << names[k] << " " << x);
        given[k] = x;
        const Answer a = answer(method, given);
        EXPECT_EQ(a.twin, a.base);
        if (x == 0.0 && k != 0) {
          const bool no_liquid = k == 1 && method <= 2;
          EXPECT_EQ(a.base == RMISS, no_liquid);
          const std::string named = kolm::testing::TrayHistory::padded(" KOLM_CSBFLD: CSB WITHOUT A VALUE, FP 0");
          EXPECT_EQ(a.lines, std::vector<std::string>(no_liquid ? 2 : 0, named));
          continue;
        }
        EXPECT_EQ(a.base, missing.base);
        EXPECT_EQ(a.g, missing.g);
        const std::string line = kolm::testing::TrayHistory::padded(std::string(" KOLM_CSBFLD: ") + names[k] + " OUT OF RANGE");
        EXPECT_EQ(a.lines, std::vector<std::string>(2, line));  // one line for each call
      }
    }
  }
}

// A C_SB the exported fit leaves missing at inputs that have values is named, by the value-only
// entry and its derivative entry alike, once per call, beside the lines of other causes: the fits of
// methods 1 and 2 at a flow parameter of 0 (a stage without liquid), and a C_SB beyond a double (the
// second fit's 1/FP overflows below about 1e-308). A derivative that is not finite, where the value
// is a number (a seed handed not a number or infinite, a slope of the logarithm that overflows), is
// the derivative entry's: C_SB 1e35 with zero derivatives and the line of the derivative, the
// value-only entry's number standing without a line (all of them once came back without a line).
TEST(CapacityParameter, ACapacityLeftMissingIsNamed) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const std::string value_line = " KOLM_CSBFLD: CSB WITHOUT A VALUE";
  const std::string derivative_line = " KOLM_CSBFLD: CSB DERIVATIVE NOT FINITE";
  struct Case {
    std::int64_t method;
    double sigma, fp, g_sigma, g_fp;
    bool base_missing;
    std::vector<std::string> base_lines, twin_lines;
  };
  const Case cases[] = {
      {1, 0.015, 0.0, 1.0, 1.0, true, {value_line + ", FP 0"}, {value_line + ", FP 0"}},
      {2, 0.015, -0.0, 1.0, 1.0, true, {value_line + ", FP 0"}, {value_line + ", FP 0"}},
      {2, -1.0, 0.0, 1.0, 1.0, true, {" KOLM_CSBFLD: SIGMA OUT OF RANGE", value_line + ", FP 0"},
       {" KOLM_CSBFLD: SIGMA OUT OF RANGE", value_line + ", FP 0"}},
      {3, 0.015, 0.0, 1.0, 1.0, false, {}, {}},
      {2, 0.015, 1e-310, 1.0, 1.0, true, {value_line}, {value_line}},
      {1, 0.015, 1e-310, 1.0, 1.0, false, {}, {derivative_line}},
      {2, 0.015, 1e-300, 1.0, 1.0, false, {}, {derivative_line}},
      {1, 0.015, 0.08, 1.0, nan, false, {}, {derivative_line}},
      {1, 0.015, 0.08, inf, 1.0, false, {}, {derivative_line}},
      {3, 0.015, 0.08, 1.0, -inf, false, {}, {derivative_line}},
      {1, 0.03, 0.08, nan, 1.0, false, {}, {}},  // (above 0.02 N/m the tension's seed is not read)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << ", sigma " << c.sigma << ", FP " << c.fp << ", seeds "
                                    << c.g_sigma << " " << c.g_fp);
    const std::int64_t p = 1, ld = 1;
    const double sysf = 0.9, ts = 0.6, ahaa = 0.1;
    kolm::testing::HistoryCapture base_history;
    const double base = KOLM_CSBFLD(&c.method, &c.sigma, &c.fp, &sysf, &ts, &ahaa);
    std::vector<std::string> lines;
    for (const auto& l : base_history.lines()) lines.push_back(l.text);
    base_history.clear();
    EXPECT_EQ(base == RMISS, c.base_missing);
    std::vector<std::string> want;
    for (const std::string& l : c.base_lines) want.push_back(kolm::testing::TrayHistory::padded(l));
    EXPECT_EQ(lines, want);
    double g = 7.0;
    const double twin = G_KOLM_CSBFLD(&p, &c.method, &c.sigma, &c.g_sigma, &ld, &c.fp, &c.g_fp, &ld, &sysf, &ts, &ahaa,
                                      &g, &ld);
    lines.clear();
    for (const auto& l : base_history.lines()) lines.push_back(l.text);
    want.clear();
    for (const std::string& l : c.twin_lines) want.push_back(kolm::testing::TrayHistory::padded(l));
    EXPECT_EQ(lines, want);
    const bool twin_missing = c.base_missing || !c.twin_lines.empty();
    EXPECT_EQ(twin, twin_missing ? RMISS : base);
    if (twin_missing) {
      EXPECT_EQ(g, 0.0);
    }
    EXPECT_TRUE(std::isfinite(g));
  }
}

TEST(PassFlooding, PercentageAndRatioFromTheCapacityParameter) {
  const double qv = 2.0, rl = 750.0, rv = 4.0, anet = 3.0;
  const double c = qv / anet * std::sqrt(rv / (rl - rv));
  for (std::int64_t m : {1, 2, 3, 10, 9, 4, 12}) {
    double pct = 0.0, ratio = 0.0, csb = 0.0;
    kt::CSBPARM<double>(m, rl, rv, 0.025, 0.08, 0.12, 0.9, 0.6, csb);
    kt::CSBFLOOD<double>(m, qv, rl, rv, 0.025, 0.08, 0.9, pct, 0.6, 0.12, anet, ratio, 50.0, 1200.0, 5.0, 2000.0);
    EXPECT_NEAR(pct, 100.0 * c / csb, 1e-12) << m;
    EXPECT_NEAR(ratio, csb / c, 1e-14) << m;
  }
}

TEST(PassFlooding, MethodWithoutFitDoesNotDependOnEarlierCalls) {
  double pct9 = 0.0, r9 = 0.0, pct = 0.0, r = 0.0;
  kt::CSBFLOOD<double>(9, 2.0, 750.0, 4.0, 0.025, 0.08, 1.0, pct9, 0.6, 0.12, 3.0, r9, 50.0, 1200.0, 5.0, 2000.0);
  kt::CSBFLOOD<double>(10, 1.0, 900.0, 1.0, 0.05, 0.02, 1.0, pct, 0.45, 0.1, 1.0, r, 50.0, 1200.0, 5.0, 2000.0);
  kt::CSBFLOOD<double>(9, 2.0, 750.0, 4.0, 0.025, 0.08, 1.0, pct, 0.6, 0.12, 3.0, r, 50.0, 1200.0, 5.0, 2000.0);
  EXPECT_TRUE(std::isfinite(pct9));
  EXPECT_EQ(pct, pct9);
  EXPECT_EQ(r, r9);
}

TEST(PassFlooding, Sdo72ReadsTheWeirGeometryInMillimetres) {
  double csb = 0.0, pct = 0.0, ratio = 0.0;
  std::int64_t status = 5;
  kt::CSBSDO72<double>(11, 5.0, 750.0, 4.0, 0.05, 1.2, 2.0, 0.08, 0.9, 0.6, csb, status);
  EXPECT_EQ(status, 0);
  EXPECT_GT(csb, 0.03);
  EXPECT_LT(csb, 0.15);
  kt::CSBFLOOD<double>(11, 2.0, 750.0, 4.0, 0.025, 0.08, 0.9, pct, 0.6, 0.12, 3.0, ratio, 50.0, 1200.0, 5.0, 2000.0);
  EXPECT_NEAR(ratio, csb / (2.0 / 3.0 * std::sqrt(4.0 / 746.0)), 1e-14);

  // Flow parameters below the single-precision 0.02 are read as 0.02.
  double c1 = 0.0, c2 = 0.0;
  kt::CSBSDO72<double>(11, 5.0, 750.0, 4.0, 0.05, 1.2, 2.0, 0.01, 0.9, 0.6, c1, status);
  kt::CSBSDO72<double>(11, 5.0, 750.0, 4.0, 0.05, 1.2, 2.0, 0.02, 0.9, 0.6, c2, status);
  EXPECT_EQ(c1, c2);

  // At the single-precision 0.02 itself the flow parameter carries its derivative; below, none.
  kolm::numeric::set_active_directions(1);
  for (double fp : {0.019999999552965164, 0.0199}) {
    Dual f(fp), c;
    f.d[0] = 1.0;
    kt::CSBSDO72<Dual>(11, Dual(5.0), Dual(750.0), Dual(4.0), Dual(0.05), Dual(1.2), Dual(2.0), f, Dual(0.9),
                       Dual(0.6), c, status);
    EXPECT_EQ(c.d[0] != 0.0, fp > 0.0199) << fp;
  }
  kolm::numeric::set_active_directions(0);
}

TEST(CapacityTwins, GenericCheck) {
  using kolm::testing::expect_twin;
  for (std::int64_t m : {1, 2, 3, 10}) {
    for (const auto& x : std::vector<std::vector<double>>{{0.025, 0.08, 0.07, 0.9, 0.6}, {0.012, 0.6, 0.15, 1.0, 0.45}}) {
      expect_twin(
          [m](const auto& in, auto& out) {
            using R = std::decay_t<decltype(in[0])>;
            kt::CSBPARM<R>(m, R(800.0), R(3.0), in[0], in[1], in[2], in[3], in[4], out[0]);
            out[1] = kt::KOLM_CSBFLD<R>(m, in[0], in[1], 0.9, 0.6, 0.07);
          },
          x, 2, 1e-6);
    }
  }
  // SDO72 and the pass flooding (liquid flow, densities, weir geometry, FP, factor, spacing).
  for (std::int64_t m : {1, 10, 11}) {
    expect_twin(
        [m](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          std::int64_t st = 0;
          kt::CSBSDO72<R>(11, in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], out[0], st);
          kt::CSBFLOOD<R>(m, in[9], in[1], in[2], in[10], in[6], in[7], out[1], in[8], in[11], in[12], out[2],
                          R(in[3] * 1000.0), R(in[4] * 1000.0), in[0], R(in[5] * 1000.0));
        },
        {5.0, 750.0, 4.0, 0.05, 1.2, 2.0, 0.08, 0.9, 0.6, 2.0, 0.025, 0.12, 3.0}, 3, 1e-5);
  }
}

}  // namespace
