// Water density, viscosity and surface tension, and their exported derivative twins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "catalogue/water_properties.h"
#include "kolm/water.h"
#include "support/by_reference_call.h"
#include "support/refused_as_missing.h"
#include "support/twin_check.h"

namespace kc = kolm::catalogue;
using kolm::numeric::Dual;
using kolm::testing::ActiveDirections;
using kolm::testing::DerivArray;

namespace {

using Base = void (*)(const double*, const double*, double*);

double base(Base f, double t, double second = 0.0) {
  double r = -1.0;
  f(&t, &second, &r);
  return r;
}

// Value and temperature derivative through the exported twin, one direction.
std::pair<double, double> twin(int which, double t) {
  const std::int64_t p = 1, ld = 1;
  const double gt = 1.0, second = 0.0, gsecond = 0.0;
  double r = 0.0, gr = 0.0;
  if (which == 0) G_KOLM_WATMDEN(&p, &t, &gt, &ld, &second, &r, &gr, &ld);
  if (which == 1) G_KOLM_WATVISC(&p, &t, &gt, &ld, &second, &r, &gr, &ld);
  if (which == 2) G_KOLM_WATSIGL(&p, &t, &gt, &ld, &second, &gsecond, &ld, &r, &gr, &ld);
  return {r, gr};
}

const double kTx = kc::kWaterTmax;

}  // namespace

TEST(WaterProperties, PrintedValues) {
  struct Case {
    Base f;
    double t, want, tol;
  };
  const std::vector<Case> cases = {
      {KOLM_WATMDEN, 298.15, 994.7, 0.05},   {KOLM_WATMDEN, 373.15, 956.7, 0.05},   {KOLM_WATMDEN, kTx, 604.4, 0.05},
      {KOLM_WATMDEN, 650.0, 490.8, 0.05},    {KOLM_WATMDEN, 1000.0, 302.2, 0.05},   {KOLM_WATVISC, 298.15, 0.000913, 5e-7},
      {KOLM_WATSIGL, 298.15, 0.0727, 5e-5},  {KOLM_WATSIGL, 650.0, 0.00264, 5e-6},
  };
  for (const auto& c : cases) EXPECT_NEAR(base(c.f, c.t), c.want, c.tol) << "at " << c.t << " K";
  // Far above the limit: exactly half the value at the limit.
  EXPECT_EQ(base(KOLM_WATMDEN, 1000.0), 0.5 * kc::water_mass_density(kTx));
  EXPECT_EQ(base(KOLM_WATSIGL, 650.0), 0.5 * base(KOLM_WATSIGL, kTx));
  EXPECT_EQ(base(KOLM_WATSIGL, 2000.0), 0.5 * base(KOLM_WATSIGL, kTx));
  // The second argument is never read.
  for (const Base f : {KOLM_WATMDEN, KOLM_WATVISC, KOLM_WATSIGL}) {
    double t = 320.0, r1 = 0.0, r2 = 0.0, second = 1e300;
    f(&t, nullptr, &r1);
    f(&t, &second, &r2);
    EXPECT_EQ(r1, r2);
  }
}

TEST(WaterProperties, LimitsAndContinuation) {
  // The upper limit is 0.95 Tc in double precision, one unit in the last place below 614.7412.
  EXPECT_EQ(kTx, 614.7411999999999);
  EXPECT_EQ(std::nextafter(614.7412, 0.0), kTx);
  // At the limit itself the correlation applies, with its own derivative: equal to the
  // left-hand difference, not the continuation's slope.
  for (int which = 0; which < 3; ++which) {
    const auto [v, d] = twin(which, kTx);
    const Base f = which == 0 ? KOLM_WATMDEN : (which == 1 ? KOLM_WATVISC : KOLM_WATSIGL);
    const double h = 1e-4;
    const double left = (v - base(f, kTx - h)) / h;
    EXPECT_NEAR(d, left, 1e-3 * std::fabs(left)) << "property " << which;
  }
  // Density without a lower limit: the correlation itself below 273 K.
  const double rho = base(KOLM_WATMDEN, 260.0);
  const double tau = 1.0 - 260.0 / 647.096;
  EXPECT_EQ(rho, (17.863 + 213.89 * tau + 58.606 * std::pow(tau, 0.35) - 95.396 * std::pow(tau, 2.0 / 3.0) -
                  141.26 * std::pow(tau, 4.0 / 3.0)) *
                     18.0153);
  // Viscosity below 273.16 K: the tangent of the exponent in 1/T.
  const double tl = 273.16, c = -5.88e-29 * std::pow(tl, 10.0);
  const double e = -52.843 + 3703.6 / tl + 5.866 * std::log(tl) + c + (3703.6 - (5.866 + 10.0 * c) * tl) * (1.0 / 260.0 - 1.0 / tl);
  EXPECT_EQ(base(KOLM_WATVISC, 260.0), std::exp(e));
  // Between 273.15 K and 273.16 K the viscosity is continued, the surface tension is not.
  const double t = 273.155;
  EXPECT_NE(base(KOLM_WATVISC, t), base(KOLM_WATVISC, 273.16));
  const double r = t / 647.096;
  EXPECT_EQ(base(KOLM_WATSIGL, t), 0.17766 * std::pow(1.0 - r, 2.567 - 3.3377 * r + 1.9699 * (r * r)));
}

TEST(WaterProperties, ExponentAndFloorsHeldWithZeroDerivative) {
  // Viscosity exponent: far below the lower limit it exceeds 82.693; just above zero kelvin on
  // the negative side it falls below -170 (a temperature the exported entries refuse as none).
  // Held at 82.693 the viscosity, exp(82.693) = 8.2e35, lies beyond the missing marker: the
  // exported entries hand it back as the marker.
  EXPECT_EQ(kc::water_viscosity(5.0), std::exp(82.693));
  EXPECT_EQ(twin(1, 5.0).first, 1e35);
  EXPECT_EQ(twin(1, 5.0).second, 0.0);
  EXPECT_EQ(base(KOLM_WATVISC, 5.0), 1e35);
  EXPECT_EQ(kc::water_viscosity(-1.0), std::exp(-170.0));
  EXPECT_EQ(twin(0, 1000.0).second, 0.0);
  EXPECT_EQ(twin(2, 700.0).second, 0.0);
}

TEST(WaterProperties, TemplatesMatchDifferences) {
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        return std::vector{kc::water_mass_density(in[0]), kc::water_viscosity(in[0]), kc::water_surface_tension(in[0])};
      },
      {{250.0}, {273.155}, {298.15}, {450.0}, {614.0}, {620.0}, {640.0}});
}

TEST(WaterProperties, ExportedTwinsArgumentHandling) {
  using kolm::testing::expect_entry_twin_matches;
  const std::vector<std::vector<double>> temperatures{{260.0}, {298.15}, {500.0}, {630.0}};
  for (const Base f : {KOLM_WATMDEN, KOLM_WATVISC}) {
    const auto g = f == KOLM_WATMDEN ? G_KOLM_WATMDEN : G_KOLM_WATVISC;
    expect_entry_twin_matches([f](const std::vector<double>& x) { return std::vector{base(f, x[0])}; },
                              [g](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
                                double r = 0.0, second = 0.0;
                                g(&p, &x[0], gin.col(0), gin.ldg(), &second, &r, gout.col(0), gout.ldg());
                                return std::vector{r};
                              },
                              temperatures);
  }
  // The surface tension's second argument is active but unread: its column is left alone and
  // the result does not move along it.
  std::vector<std::vector<double>> with_second;
  for (const auto& t : temperatures) with_second.push_back({t[0], 3.0});
  expect_entry_twin_matches([](const std::vector<double>& x) { return std::vector{base(KOLM_WATSIGL, x[0], x[1])}; },
                            [](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
                              double r = 0.0;
                              G_KOLM_WATSIGL(&p, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(), &r, gout.col(0),
                                             gout.ldg());
                              return std::vector{r};
                            },
                            with_second);
}

// An absolute temperature of 0 K or below, or one that is not a number, has no property: it is
// refused as the temperature missing, with one line naming it, by the entries and their twins
// alike (-1 K and 0 K once gave a density of 966.99 kg/m3).
TEST(WaterProperties, ARefusedTemperatureIsAMissingOne) {
  using namespace kolm::testing::contract;
  for (const Row& row :
       {KOLM_TWIN_ROW(KOLM_WATMDEN, "", {p(), in("temperature", {320.0}), g(), l(), null(), out("density"), g(), l()}),
        KOLM_TWIN_ROW(KOLM_WATVISC, "", {p(), in("temperature", {320.0}), g(), l(), null(), out("viscosity"), g(), l()}),
        KOLM_TWIN_ROW(KOLM_WATSIGL, "",
                      {p(), in("temperature", {320.0}), g(), l(), null(), g(), l(), out("surface tension"), g(), l()})}) {
    kolm::testing::expect_refused_as_missing(
        row, kolm::testing::Refusals(row.name).at({"temperature"}, kolm::testing::kBelowZero, "T").at(
                 {"temperature"}, kolm::testing::kZero, "T"));
    EXPECT_EQ(kolm::testing::call_with(row, "temperature", 0.0).words[0].value, 1e35);
  }
}
