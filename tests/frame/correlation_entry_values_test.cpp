// What a host gets from the correlation, default and property entries at the values that only a
// host hands over: -0, a missing value above the marker, +inf, and inputs with which a result has
// no value. Every word is compared bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kolm/catalogue.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/water.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double M = 1e35;
using Words = std::vector<double>;

Words viscosity(double t) {
  double v = 0.0;
  KOLM_WATVISC(&t, nullptr, &v);
  return {v};
}
Words pitch(double holed, double holear) {
  double p = 0.0;
  KOLM_HOLEPITCHDEF(&holed, &holear, &p);
  return {p};
}
Words capacity(double sysf) {
  const std::int64_t method = 1;
  const double sigma = 0.01, fp = 0.1, ts = 0.6, ahaa = 0.1;
  return {KOLM_CSBFLD(&method, &sigma, &fp, &sysf, &ts, &ahaa)};
}
Words top_widths(double diam) {
  const std::int64_t npass = 2;
  Words w{M, M, 0.2};
  KOLM_TOPDCWIDTH_DEF(&npass, w.data(), &diam);
  return w;
}
Words bottom_widths(double top) {
  const std::int64_t npass = 2;
  Words b{M, 0.3, M, M};
  const double t[4] = {top, 0.25, 0.2, 0.2};
  KOLM_BOTTOMDCWIDTH_DEF(&npass, b.data(), t);
  return b;
}
Words weir_length(double d, double area) {
  double w = 0.0;
  std::int64_t status = 0;
  KOLM_WEIRL(&d, &area, &w, &status);
  return {w, static_cast<double>(status)};
}
Words clearances(double clearance) {
  const std::int64_t npass = 2;
  const double hw = 0.05;
  Words c{clearance, M, 0.03, M};
  KOLM_DC_CLEARANCE_DEF(&npass, c.data(), &hw);
  return c;
}
Words vacuum_factor(double pf, double pressure) {
  KOLM_PACKFC_VAC(&pf, &pressure);
  return {pf};
}

}  // namespace

TEST(CorrelationEntryValues, WhatAHostGets) {
  struct Case {
    std::string what;
    std::function<Words()> call;
    Words expected;
  };
  const Case cases[] = {
      // A viscosity at 0 K has no value (1/T), at -0 K neither: both the marker.
      {"viscosity at -0 K", [] { return viscosity(-0.0); }, {M}},
      {"viscosity at +0 K", [] { return viscosity(0.0); }, {M}},
      {"viscosity at 20 K (exp(82.693), beyond the marker)", [] { return viscosity(20.0); }, {M}},
      {"viscosity at a missing temperature", [] { return viscosity(kInf); }, {M}},
      {"pitch at a hole area of -0", [] { return pitch(0.005, -0.0); }, {M}},
      {"pitch at a hole area of +0", [] { return pitch(0.005, 0.0); }, {M}},
      {"pitch at a missing hole diameter", [] { return pitch(M, 0.1); }, {M}},
      {"pitch at a missing hole area", [] { return pitch(0.005, 2e35); }, {M}},
      {"C_SB at a system factor of -0", [] { return capacity(-0.0); }, {0.0}},
      {"top widths at a missing diameter", [] { return top_widths(M); }, {M, M, 0.2}},
      {"bottom widths from a top width above the marker", [] { return bottom_widths(1e36); }, {M, 0.3, M, M}},
      {"weir length at a missing diameter", [] { return weir_length(M, 0.3); }, {M, -1.0}},
      {"weir length at an infinite diameter", [] { return weir_length(kInf, 0.3); }, {M, -1.0}},
      {"weir length at a missing area", [] { return weir_length(2.0, M); }, {M, -1.0}},
      {"clearance of 1e36 takes its default", [] { return clearances(1e36); }, {0.05 - 0.0127, 0.05 - 0.0127, 0.03, M}},
      {"clearance of 1e35 takes its default", [] { return clearances(M); }, {0.05 - 0.0127, 0.05 - 0.0127, 0.03, M}},
      {"packing-factor class at a missing pressure (above 10 psi)", [] { return vacuum_factor(-2.5, M); }, {65.6168}},
      {"a packing factor of 5e34 is handed back as given", [] { return vacuum_factor(5e34, 101325.0); }, {5e34}},
      {"packing-factor class at a pressure above 10 psi", [] { return vacuum_factor(-2.5, 101325.0); }, {65.6168}},
      {"a given packing factor at a missing pressure", [] { return vacuum_factor(150.0, kInf); }, {150.0}},
      {"a packing factor above the marker", [] { return vacuum_factor(1e36, 101325.0); }, {M}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Words got = c.call();
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got[k]), std::bit_cast<std::uint64_t>(c.expected[k]))
          << "word " << k << ": " << got[k] << " expected " << c.expected[k];
  }
}
