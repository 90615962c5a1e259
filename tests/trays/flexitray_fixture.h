// Chart data of the Flexitray depth charts H to L for the tests: a complete table of invented
// curves that shows the chart's brackets, forms and repair.
#pragma once

#include <cmath>
#include <vector>

#include "trays/flexitray_charts.h"

namespace kolm::testing {

// Depth-chart data:
// Every curve in logistic form B, y = u / (1 + 0.5 e^(0.02 V - 1)), except rate curve 3 (75
// gal/min per ft), which takes form A below 50 CFM per valve. The levels u fall with the rate
// curve except curve 5 (35 gal/min per ft), which lies below curve 6: above 40 CFM per valve the
// repair lifts it.
struct Fixture {
  std::vector<trays::FlexFormARow> a;
  std::vector<trays::FlexFormBRow> b;
  std::vector<trays::FlexThresholdRow> th;
  std::vector<trays::FlexLimitRow> lim;
  trays::FlexDepthTable table() const { return {a, b, th, lim}; }
};
inline double fixture_level(int r, int h) { return r == 5 ? 0.5 : 9.0 - r + 0.2 * h; }
inline Fixture fixture() {
  Fixture f;
  for (int r = 1; r <= 8; ++r) {
    const double vt = r == 3 ? 50.0 : -100.0;
    f.th.push_back({r, {vt, vt, vt}});
    for (int h = 1; h <= 5; ++h) f.b.push_back({r, h, 1.0, 0.02, -1.0, 0.5, fixture_level(r, h)});
  }
  for (int h = 1; h <= 3; ++h) f.a.push_back({3, h, -0.02, -1.0, -1.0, fixture_level(3, h) + 0.3});
  f.lim.push_back({6, 1, 0.0, 0.0, 0.0, 100.0});  // G = 100 in: any depth is below it
  return f;
}
inline double form_b(int r, int h, double v) { return fixture_level(r, h) / (1.0 + 0.5 * std::exp(0.02 * std::pow(v, 1.0) - 1.0)); }

}  // namespace kolm::testing
