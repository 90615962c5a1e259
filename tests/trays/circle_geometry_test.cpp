// Circle geometry of a tray: chord areas, chords, downcomer segments and weir lengths against the
// exact geometry of a circle.
#include "trays/circle_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kolm/tray_geometry.h"
#include "numeric/no_value.h"
#include "support/history_capture.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::formed_without_value;
using kolm::numeric::no_value_nan;
using namespace kolm::trays;

constexpr double kPi = 3.141592653589793;

// Exact area of the segment of height h of a circle of radius r.
double segment(double r, double h) { return r * r * std::acos((r - h) / r) - (r - h) * std::sqrt(2 * r * h - h * h); }
// Exact area of the band between distances i and o (i < o) from the centre line, one side only
// when both are on the same side.
double band(double r, double i, double o) { return segment(r, r - i) - segment(r, r - o); }

TEST(ChordArea, EdgeCasesAndExactSegments) {
  const double d = 1800.0;
  EXPECT_EQ(KOLM_CALARE(d, d / 2, d / 2), 0.0);
  EXPECT_DOUBLE_EQ(KOLM_CALARE(d, 0.0, 0.0), 0.25 * 3.141592654 * d * d * 1e-6);
  // Exactly D/2 takes the half circle; just above it the larger segment.
  EXPECT_DOUBLE_EQ(KOLM_CALARE(d, d / 2, 0.0), 0.125 * 3.141592654 * d * d * 1e-6);
  EXPECT_NEAR(KOLM_CALARE(d, d / 2 + 1e-6, 0.0), KOLM_CALARE(d, d / 2, 0.0), 1e-8);
  const double r = d / 2;
  for (double h1 : {0.0, 90.0, 300.0, 899.0, 1200.0, 1750.0}) {
    for (double h2 : {0.0, 150.0, 700.0}) {
      // h1 cuts its segment of height h1 off one wall, h2 off the other.
      const double exact = (kPi * r * r - segment(r, h1) - segment(r, h2)) * 1e-6;
      EXPECT_NEAR(KOLM_CALARE(d, h1, h2), exact, 1e-9 * kPi * r * r * 1e-6) << h1 << " " << h2;
    }
  }
  // Outside [0, D]: not a number.
  EXPECT_TRUE(std::isnan(KOLM_CALARE(d, -1.0, 0.0)));
}

TEST(ChordArea, Chords) {
  const double d = 2000.0, r = 1000.0;
  for (double h : {0.0, 1.0, 250.0, 1000.0, 1700.0, 2000.0}) {
    const double exact = 2 * std::sqrt(std::fmax(r * r - (r - h) * (r - h), 0.0));
    EXPECT_NEAR(CHORDL(d, h), exact, 1e-9 * d) << h;
    EXPECT_NEAR(CHORDL2(d, h), exact, 1e-9 * d) << h;
  }
}

TEST(ChordArea, ExportedEntriesAgreeWithTemplates) {
  const double d = 1500.0, h1 = 200.0, h2 = 310.0;
  EXPECT_EQ(::KOLM_CALARE(&d, &h1, &h2), KOLM_CALARE<double>(d, h1, h2));
  const double area = 0.3, r = 750.0, h = 120.0;
  EXPECT_EQ(::WEIRLRES(&h, &r, &d, &area), WEIRLRES<double>(h, r, d, area));
}

// The lines of a call, without their padding.
std::vector<std::string> lines_of(const kolm::testing::HistoryCapture& history) {
  std::vector<std::string> lines;
  for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
  return lines;
}

// An area between chords that has no value where the diameter and both distances have values (a
// chord beyond the circle, as on a column of 0 mm; chords that cross, whose area comes out below
// 0) is 1e35 with one line naming it, in KOLM_CALARE and G_KOLM_CALARE alike (it came back 1e35
// without a line); so is a residual of WEIRLRES without a value (a radius of 0).
TEST(ChordArea, AnAreaLeftWithoutAValueIsNamed) {
  struct Case {
    double d, h1, h2;
    const char* line;
  };
  for (const Case& c : {Case{0.0, 300.0, 250.0, "AREA WITHOUT A VALUE, H1 ABOVE D"},
                        Case{2400.0, 300.0, 2500.0, "AREA WITHOUT A VALUE, H2 ABOVE D"},
                        Case{2400.0, 2000.0, 2000.0, "AREA BELOW ZERO"}, Case{2400.0, 300.0, 250.0, ""}}) {
    SCOPED_TRACE(testing::Message() << c.d << " " << c.h1 << " " << c.h2);
    const std::vector<std::string> want =
        *c.line == '\0' ? std::vector<std::string>{} : std::vector<std::string>{std::string(" KOLM_CALARE: ") + c.line};
    kolm::testing::HistoryCapture history;
    const double area = ::KOLM_CALARE(&c.d, &c.h1, &c.h2);
    EXPECT_EQ(area == kolm::numeric::RMISS, !want.empty());
    EXPECT_EQ(lines_of(history), want);
    history.clear();
    const std::int64_t p = 2, ld = 2;
    const double g_d[2] = {1.0, 0.0}, g_h[2] = {0.0, 1.0};
    double g_f[2] = {7.0, 7.0};
    EXPECT_EQ(::G_KOLM_CALARE(&p, &c.d, g_d, &ld, &c.h1, g_h, &ld, &c.h2, g_h, &ld, g_f, &ld), area);
    EXPECT_EQ(lines_of(history), want);
    EXPECT_TRUE(std::isfinite(g_f[0]) && std::isfinite(g_f[1]));
  }
  const double h = 0.3, d = 2.4, a = 1.0;
  for (const double r : {0.0, 1.2}) {
    kolm::testing::HistoryCapture history;
    const double residual = ::WEIRLRES(&h, &r, &d, &a);
    EXPECT_EQ(residual == kolm::numeric::RMISS, r == 0.0);
    EXPECT_EQ(lines_of(history),
              r == 0.0 ? std::vector<std::string>{" WEIRLRES: RESIDUAL WITHOUT A VALUE"} : std::vector<std::string>{});
  }
}

// Downcomer segment areas by layout against the exact band areas, and the record beside them.
TEST(DowncomerSegment, LayoutsAgainstExactGeometry) {
  const double d = 3.0, r = 1.5, side = 0.3, centre = 0.25;
  const double geom[3] = {d, side, centre};
  double out[6];
  double area = -1.0;
  const double w = 0.2;

  DCSEGRES(w, area, 1, geom, out);
  EXPECT_NEAR(area, segment(r, w), 1e-12);
  for (double v : out) EXPECT_EQ(v, 0.0);

  DCSEGRES(w, area, 2, geom, out);
  EXPECT_NEAR(area, 0.5 * 2 * band(r, 0.0, w / 2), 1e-12);  // half the centred band
  EXPECT_EQ(out[0], w);
  EXPECT_NEAR(out[1], std::sqrt(d * d - w * w), 1e-12);

  // Off-centre downcomers: centre f from the centre line, half the band between its edges.
  const double f3 = (d - 2 * w - 2 * side) / 3 * 0.5 + 0.5 * w;
  DCSEGRES(w, area, 3, geom, out);
  EXPECT_NEAR(area, 0.5 * band(r, f3 - w / 2, f3 + w / 2), 1e-12);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[2], w);
  EXPECT_DOUBLE_EQ(out[3], f3);
  EXPECT_NEAR(out[4], CHORDL(d, r - (f3 + w / 2)), 1e-12);
  EXPECT_NEAR(out[5], CHORDL(d, r - (f3 - w / 2)), 1e-12);

  const double f4 = 0.5 * centre + 0.5 * w + (d - centre - 2 * w - 2 * side) * 0.25;
  DCSEGRES(w, area, 4, geom, out);
  EXPECT_NEAR(area, 0.5 * band(r, f4 - w / 2, f4 + w / 2), 1e-12);
  EXPECT_EQ(out[0], centre);
  EXPECT_DOUBLE_EQ(out[3], f4);

  // Another layout writes no area and clears the record.
  area = 42.0;
  DCSEGRES(w, area, 7, geom, out);
  EXPECT_EQ(area, 42.0);
  for (double v : out) EXPECT_EQ(v, 0.0);
}

TEST(WeirLength, SegmentOfKnownHeight) {
  const double d = 2.4, r = 1.2;
  for (double h : {0.05, 0.3, 0.9, 1.19}) {
    double weirl = 0.0;
    std::int64_t status = 7;
    KOLM_WEIRL(d, segment(r, h), weirl, status);
    EXPECT_EQ(status, 0) << h;
    EXPECT_NEAR(weirl, CHORDL(d, h), 1e-4) << h;
    EXPECT_NEAR(WEIRLRES(h, r, d, segment(r, h)), 0.0, 1e-8);  // pi to eight decimals
  }
}

TEST(WeirLength, AreaAboveHalfCircleNeverBrackets) {
  const double d = 2.0, area = 2.0;  // half circle is about 1.5708
  double weirl = 0.0;
  std::int64_t status = 0;
  ::KOLM_WEIRL(&d, &area, &weirl, &status);
  EXPECT_EQ(status, -1);
  EXPECT_NEAR(weirl, d, 1e-6);
}

// A downcomer area without a value (formed from a missing input) leaves the weir length without
// one, and the search untried, which is no success (status -1): the bisection once ran to the half
// circle and gave the diameter, not converged, and then a weir length without a value came with
// status 0.
TEST(WeirLength, AreaWithoutValueHasNoWeir) {
  for (const auto& [d, area] : {std::pair{2.4, no_value_nan()}, std::pair{no_value_nan(), 0.35}}) {
    double weirl = 0.0;
    std::int64_t status = 7;
    KOLM_WEIRL(d, area, weirl, status);
    EXPECT_TRUE(formed_without_value(weirl)) << weirl;
    EXPECT_EQ(status, -1);
  }
}

TEST(WeirLength, DerivativeFollowsTheBisection) {
  // The height carries the derivatives of its bracket ends (0 and D/2): the weir length moves
  // with the diameter at a fixed height fraction, and the target area contributes nothing.
  const kolm::testing::ActiveDirections dirs(2);
  Dual d = 2.0, area = 3.14159265 / 2;
  d.d[0] = 1.0;
  area.d[1] = 1.0;
  Dual weirl;
  std::int64_t status = -5;
  KOLM_WEIRL(d, area, weirl, status);
  double wv = 0.0;
  std::int64_t sv = 0;
  KOLM_WEIRL(2.0, 3.14159265 / 2, wv, sv);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(weirl.v, wv);
  EXPECT_NEAR(weirl.d[0], wv / 2.0, 1e-12);
  EXPECT_EQ(weirl.d[1], 0.0);
}

TEST(CircleGeometryTwins, MatchDifferences) {
  using kolm::testing::expect_twin_matches;
  expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        return std::vector<R>{KOLM_CALARE<R>(in[0], in[1], in[2]), CHORDL<R>(in[0], in[1]), CHORDL2<R>(in[0], in[2]),
                              WEIRLRES<R>(in[1], R(in[0] / 2.0), in[0], in[2])};
      },
      {{1500.0, 200.0, 310.0}, {2000.0, 1300.0, 40.0}, {900.0, 450.5, 600.0}});
  for (std::int64_t layout = 1; layout <= 4; ++layout) {
    SCOPED_TRACE(layout);
    expect_twin_matches(
        [layout](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          const R geom[3] = {in[1], in[2], in[3]};
          R out[6];
          R area = 0.0;
          DCSEGRES<R>(in[0], area, layout, geom, out);
          return std::vector<R>{area, out[1], out[3], out[4], out[5]};
        },
        {{0.2, 3.0, 0.3, 0.25}, {0.35, 4.2, 0.5, 0.4}});
  }
}

TEST(CircleGeometryTwins, HalfCircleAndZeroChordHaveFiniteDerivatives) {
  const kolm::testing::ActiveDirections dirs(3);
  Dual d = 1200.0, h1 = 600.0, h2 = 0.0;
  d.d[0] = 1.0;
  h1.d[1] = 1.0;
  h2.d[2] = 1.0;
  const Dual a = KOLM_CALARE(d, h1, h2);
  // Half circle: the offset at exactly D/2 carries no derivative; the wall chord none either.
  EXPECT_NEAR(a.d[0], 0.7853981635 * 1e-6 * 1200.0, 1e-12);
  EXPECT_EQ(a.d[1], 0.0);
  EXPECT_EQ(a.d[2], 0.0);
  const Dual c = CHORDL(d, h2);
  EXPECT_EQ(c.v, 0.0);
  EXPECT_EQ(c.d[2], 0.0);
}

}  // namespace

namespace {

TEST(DowncomerWidthSolve, RootInsideAndBeyondTheFirstBracket) {
  // Centre downcomer of a 3 m column: half the band of width w.
  const double geom[3] = {3.0, 0.3, 0.0};
  double out[6];
  for (const auto& [target, upper] : std::vector<std::pair<double, double>>{{0.2, 0.5}, {0.6, 0.3}}) {
    // The second bracket [0, 0.3] falls short of the target: the search widens to [0, D/2].
    const double w = dc_width_solve(2, geom, target, upper, out);
    double area = 0.0;
    DCSEGRES(w, area, 2, geom, out);
    EXPECT_NEAR(area, target, 1e-7) << target;
    EXPECT_EQ(out[0], w);  // the record belongs to the root
  }
}

}  // namespace
