// The default tray layout: defaults, the pass loop, the downcomer area rules, the downcomer
// geometry and the counts, through the exported service and through the worker with recording
// sizing routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "detailed_tray/layout_iterations.h"
#include "detailed_tray/tray_layout_records.h"
#include "layout_fixture.h"
#include "support/twin_check.h"
#include "trays/tray_method_records.h"

namespace {

using namespace kolm::testing::layout;
namespace dt = kolm::detailed_tray;
// The tolerances near 1e-12 used below need pi to full double precision; a shortened value would
// fail the area checks.
constexpr double kPi = 3.141592653589793;

double column_area(double d) { return kPi * d * d / 4.0; }

// Area per pass of a side downcomer of width w, of half a centre strip, of half an off-centre
// strip at position p (the balance residual serves as an independent formula).
double downcomer_area(std::int64_t code, double d, double w, double p = 0.0) {
  // The four cells are positional: the diameter comes first and the strip position last. The
  // position matters only for code 3, so the side and centre calls can leave p at 0.
  const double rec[4] = {d, 0.0, 0.0, p};
  double work[6];
  double a = 0.0;
  // The area comes back through a, and the function returns that instead of the residual. Going
  // from width to area this way checks the layout's widths without repeating the layout's own
  // steps.
  dt::TODDCBRES<double>(w, a, code, rec, work);
  return a;
}

// One row of the table: set changes the inputs before the run and check reads the outputs after
// it. What set leaves alone stays missing, so the outputs also show the defaults.
struct EdgeCase {
  const char* name;
  std::function<void(DefaultRecords&)> set;
  std::function<void(const DefaultRecords&)> check;
};

// Each row runs the full service on fresh records, so no row sees values left by another and rows
// can be added or reordered freely.
TEST(DefaultLayout, EdgeCasesThroughTheService) {
  const EdgeCase cases[] = {
      {"all missing: a sieve tray sized by the Glitsch capacity method",
       [](DefaultRecords&) {},
       [](const DefaultRecords& r) {
         EXPECT_EQ(r.out_i.TrayType, 2);
         EXPECT_EQ(r.out_i.FloodingMethod, 8);
         EXPECT_EQ(r.out_i.NumberOfPasses, 1);
         EXPECT_EQ(r.out_i.ValveThicknessCode, 4);
         EXPECT_DOUBLE_EQ(r.out_r.TraySpacing, 0.6096);
         EXPECT_DOUBLE_EQ(r.out_r.WeirHeight, 0.0508);
         EXPECT_DOUBLE_EQ(r.out_r.Clearance, 0.0381);
         EXPECT_DOUBLE_EQ(r.out_r.DeckThickness, 0.0034036);
         EXPECT_DOUBLE_EQ(r.out_r.ValveThickness, 0.0018796);
         EXPECT_DOUBLE_EQ(r.out_r.FloodPercent, 80.0);
         EXPECT_DOUBLE_EQ(r.out_r.MinDowncomerAreaFraction, 0.1);
         // At the default spacing the power law governs: 0.0870115 * 0.6096^1.98327 is about
         // 0.0326, below the upper limit of 0.037258.
         EXPECT_DOUBLE_EQ(r.out_r.MaxWeirLoad, std::fmin(0.0870115 * std::pow(0.6096, 1.98327), 0.037258));
         // The diameter comes out of the real sizing here, so it is only bracketed; the exact area
         // rules are checked below with a fixed sizing.
         EXPECT_GT(r.out_r.Diameter, 0.5);
         EXPECT_LT(r.out_r.Diameter, 5.0);
         // A suggested diameter appears only where a given one is too small for its downcomers, as
         // in QuarterRuleWithAGivenDiameterSuggestsOne; a sized column is simply made wider.
         EXPECT_EQ(r.out_r.SuggestedDiameter, RMISS);
         EXPECT_EQ(r.out_r.Unused29, RMISS);
         EXPECT_EQ(r.out_i.Unused16, IMISS);
         EXPECT_EQ(r.out_i.Unused19, IMISS);
       }},
      {"Flexitray: method 7 whatever is given, valve type 3 fixes the thickness",
       [](DefaultRecords& r) {
         r.in_i.TrayType = 4;
         // Method 6 is given on purpose: the output must be 7, which shows that the tray type
         // overrides an input that is present, not just a missing one.
         r.in_i.FloodingMethod = 6;
         r.in_i.FlexitrayValveType = 3;
       },
       [](const DefaultRecords& r) {
         EXPECT_EQ(r.out_i.FloodingMethod, 7);
         EXPECT_EQ(r.out_i.DowncomerVelocityMethod, 2);
         EXPECT_EQ(r.out_i.ValveThicknessCode, 5);
         EXPECT_DOUBLE_EQ(r.out_r.ValveThickness, 0.002286);
       }},
      {"a 0.02 m weir: the default clearance is raised to its lower bound",
       [](DefaultRecords& r) { r.in_r.WeirHeight = 0.02; },
       [](const DefaultRecords& r) { EXPECT_DOUBLE_EQ(r.out_r.Clearance, 0.025 * 0.6096 + 0.0001); }},
      {"a given clearance of 0.5 m is cut to half the spacing",
       [](DefaultRecords& r) { r.in_r.Clearance = 0.5; },
       [](const DefaultRecords& r) { EXPECT_DOUBLE_EQ(r.out_r.Clearance, 0.3047); }},
      {"placement 2 on three passes: the off-centre width from its bound alone",
       [](DefaultRecords& r) {
         r.in_i.NumberOfPasses = 3;
         r.in_i.OffCenterPlacement = 2;
       },
       [](const DefaultRecords& r) {
         // This bound has the same form as the clearance bound above, 2.5 % plus 0.0001 m, but is
         // taken on the diameter instead of the tray spacing.
         EXPECT_DOUBLE_EQ(r.out_r.OffCenterDowncomerWidth, 0.025 * r.out_r.Diameter + 0.0001);
         EXPECT_EQ(r.out_r.OffCenterDowncomerPosition, 0.0);
       }},
      {"1000 holes on a sieve tray give the hole area percent",
       [](DefaultRecords& r) {
         r.in_i.CountMode = 1;
         r.in_i.NumberOfHoles = 1000;
       },
       [](const DefaultRecords& r) {
         // A single-pass tray loses two side segments, one on each side, so the active area is the
         // column less twice the area per pass.
         const double active = column_area(r.out_r.Diameter) - 2.0 * r.out_r.DowncomerAreaPerPass;
         EXPECT_EQ(r.out_i.NumberOfHoles, 1000);
         // A thousand holes of 0.0127 m take 1000 * 1.26677e-4 = 0.1267 m2; the percentage is
         // relative to the active area, not to the column area.
         EXPECT_NEAR(r.out_r.HoleAreaPercent, 1000.0 * kPi / 4.0 * 0.0127 * 0.0127 * 100.0 / active, 1e-9);
       }},
      {"count mode 0: counts from the default densities, rounded",
       [](DefaultRecords& r) {
         r.in_i.CountMode = 0;
         r.in_i.BubbleCapSizeCode = 2;
       },
       [](const DefaultRecords& r) {
         const double active = column_area(r.out_r.Diameter) - 2.0 * r.out_r.DowncomerAreaPerPass;
         EXPECT_DOUBLE_EQ(r.out_r.ValveDensity, 75.0);
         EXPECT_DOUBLE_EQ(r.out_r.BubbleCapDensity, 28.0);
         // Densities are per m2 of active area, and the product is rounded to the nearest whole
         // number; truncating would give one less for half of the possible fractions.
         EXPECT_EQ(r.out_i.NumberOfValves, std::llround(75.0 * active));
         EXPECT_EQ(r.out_i.NumberOfCaps, std::llround(28.0 * active));
         // The hole count follows from the default hole area of 10 % of the active area: 0.1 /
         // 1.26677e-4, or about 789 holes per m2.
         EXPECT_EQ(r.out_i.NumberOfHoles, std::llround(active * 0.1 / (kPi * 0.0127 * 0.0127 / 4.0)));
       }},
      {"count mode 1: the valve density from the given count",
       [](DefaultRecords& r) {
         r.in_i.CountMode = 1;
         r.in_i.NumberOfValves = 100;
         r.in_i.NumberOfCaps = 40;
       },
       [](const DefaultRecords& r) {
         const double active = column_area(r.out_r.Diameter) - 2.0 * r.out_r.DowncomerAreaPerPass;
         // Mode 1 runs the relation of mode 0 backwards: the count is the input, is returned
         // unchanged, and the density is derived from it.
         EXPECT_NEAR(r.out_r.ValveDensity, 100.0 / active, 1e-9);
         EXPECT_NEAR(r.out_r.BubbleCapDensity, 40.0 / active, 1e-9);
         EXPECT_EQ(r.out_i.NumberOfValves, 100);
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultRecords r;
    c.set(r);
    r.run();
    c.check(r);
  }
}

// With diameter and pass count both given there is nothing left to size, so the recording routines
// must stay uncalled while the area limits still apply.
TEST(DefaultLayout, GivenDiameterAndPassesCallNoSizingAndBoundTheDowncomerArea) {
  struct Case {
    double diameter, liquid;
  };
  // A small load (least fraction governs), a moderate one (design velocity), a large one (quarter).
  for (const Case c : {Case{2.0, 1.0}, Case{2.0, 60.0}, Case{1.0, 200.0}}) {
    SCOPED_TRACE(c.liquid);
    DefaultRecords r;
    r.in_r.Diameter = c.diameter;
    r.in_i.NumberOfPasses = 2;
    // The log is static and shared by the tests, so it must be cleared before each run or the
    // emptiness checks would see earlier calls.
    SizingLog::clear();
    Traffic t;
    t.liquid = c.liquid;
    r.run_with(SizingLog::sizers(), t);
    EXPECT_TRUE(SizingLog::capacity.empty());
    EXPECT_TRUE(SizingLog::valve.empty());
    EXPECT_EQ(r.out_r.Diameter, c.diameter);
    // The factor 2 is the pass count: the fraction counts the area per pass once for each pass. In
    // the one-pass cases below the area per pass alone is therefore compared with a tenth or a
    // quarter of the column.
    const double frac = 2.0 * r.out_r.DowncomerAreaPerPass / column_area(c.diameter);
    EXPECT_GE(frac, 0.1 - 1e-12);
    EXPECT_LE(frac, 0.25 + 1e-12);
  }
}

TEST(DefaultLayout, GivenDiametersBoundThePassLoop) {
  struct Case {
    double diameter;
    std::vector<std::int64_t> passes;
  };
  // Each row lists the pass counts tried, in order. The diameter limits how far the loop goes: 1.4
  // m allows one pass and 2.8 m three, while 3.5 m goes from two straight to four.
  const Case cases[] = {{1.4, {1}}, {2.0, {1, 2}}, {2.8, {1, 2, 3}}, {3.5, {1, 2, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter);
    DefaultRecords r;
    r.in_r.Diameter = c.diameter;
    r.in_r.MaxWeirLoad = 1e-9;  // no weir carries the load: the loop runs to its limit
    SizingLog::clear();
    r.run_with(SizingLog::sizers());
    // Comparing the whole log fixes the order and number of sizing calls; the last count tried is
    // the one the layout keeps.
    EXPECT_EQ(SizingLog::capacity, c.passes);
    EXPECT_EQ(r.out_i.NumberOfPasses, c.passes.back());
    EXPECT_EQ(r.out_r.Diameter, c.diameter);
  }
}

// For method 5 the capacity dispatch gives no diameter, as the routes in CapacityDispatch show, so
// the valve diameter routine has to supply it. Both logs hold one call for a single pass.
TEST(DefaultLayout, UserFloodingMethodIsSizedByTheValveDiameterRoutine) {
  DefaultRecords r;
  r.in_i.FloodingMethod = 5;
  SizingLog::clear();
  r.run_with(SizingLog::sizers());
  EXPECT_EQ(SizingLog::capacity, std::vector<std::int64_t>{1});
  EXPECT_EQ(SizingLog::valve, std::vector<std::int64_t>{1});
  EXPECT_GT(r.out_r.Diameter, 0.5);
  EXPECT_LT(r.out_r.Diameter, 5.0);
}

// A stand-in capacity sizing that returns a fixed layout, so that the area rules can be driven.
struct FixedSizing {
  // These are static because size is a static function and has no object to read from. The area
  // test changes adc alone, so each of its cases starts from a 1.5 m column of 1.767 m2.
  static inline double diam = 1.5, weirl = 1.0, adc = 0.1;
  static void size(dt::TodCapacitySizing& s, kolm::channel::ENGCTL&) {
    s.diam = diam;
    s.weirl = weirl;
    s.adc = adc;
  }
  // Only the capacity routine is replaced; the other members of LayoutSizers keep their defaults.
  static dt::LayoutSizers sizers() {
    dt::LayoutSizers z;
    z.capacity = size;
    return z;
  }
};

TEST(DefaultLayout, AreaRulesOfASizedDiameter) {
  const Traffic t;
  struct Case {
    const char* name;
    double liquid, adc, min_area;
    // The argument s is the design downcomer area that the loop below works out from the liquid
    // load.
    std::function<void(const DefaultRecords&, double s)> check;
  };
  const Case cases[] = {
      {"the sized downcomer holds more than the design area: kept", 10.0, 0.2, RMISS,
       [](const DefaultRecords& r, double) {
         EXPECT_DOUBLE_EQ(r.out_r.Diameter, 1.5);
         EXPECT_DOUBLE_EQ(r.out_r.DowncomerAreaPerPass, 0.2);
       }},
      {"the least downcomer area per pass widens the column", 10.0, 0.2, 0.25,
       [](const DefaultRecords& r, double) {
         // Both side segments grow by 0.25 - 0.2 = 0.05 m2 and the column grows by their sum, so
         // the active area is unchanged. The column goes from 1.767 to 1.867 m2, a diameter of
         // about 1.542 m.
         EXPECT_NEAR(column_area(r.out_r.Diameter), column_area(1.5) + 2.0 * 0.05, 1e-12);
         EXPECT_DOUBLE_EQ(r.out_r.DowncomerAreaPerPass, 0.25);
       }},
      {"a design area above the sized one widens the column by the excess", 60.0, 0.12, RMISS,
       [](const DefaultRecords& r, double s) {
         EXPECT_NEAR(column_area(r.out_r.Diameter), column_area(1.5) + 2.0 * (s - 0.12), 1e-12);
         EXPECT_NEAR(r.out_r.DowncomerAreaPerPass, s, 1e-12);
       }},
      {"below the least fraction: the active area is kept and the column widened", 1.0, 0.02, RMISS,
       [](const DefaultRecords& r, double) {
         const double a = column_area(r.out_r.Diameter);
         EXPECT_NEAR(r.out_r.DowncomerAreaPerPass / a, 0.1, 1e-12);
         // With the downcomer at a tenth of the new column area a, the active area is 0.8 a.
         // Keeping it at 1.767 - 0.04 = 1.727 m2 gives a = 2.159 m2 and a diameter of about 1.658
         // m.
         EXPECT_NEAR(a - 2.0 * r.out_r.DowncomerAreaPerPass, column_area(1.5) - 2.0 * 0.02, 1e-12);
       }},
      {"above a quarter: the diameter grows to hold the area as a quarter", 200.0, 0.05, RMISS,
       [](const DefaultRecords& r, double s) {
         // The design area is kept here and the column follows from it, with an area of 4 s.
         EXPECT_NEAR(r.out_r.DowncomerAreaPerPass / column_area(r.out_r.Diameter), 0.25, 1e-12);
         EXPECT_NEAR(r.out_r.DowncomerAreaPerPass, s, 1e-12);
         EXPECT_EQ(r.out_r.SuggestedDiameter, RMISS);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultRecords r;
    // A given pass count keeps the pass loop out of these cases; one pass also makes the fraction
    // simply the area per pass over the column area.
    r.in_i.NumberOfPasses = 1;
    r.in_r.MinDowncomerArea = c.min_area;
    Traffic tc = t;
    tc.liquid = c.liquid;
    // The value is static and outlives the case, so it has to be set before every run.
    FixedSizing::adc = c.adc;
    r.run_with(FixedSizing::sizers(), tc);
    // The design area: liquid gpm over the design velocity (gpm/ft2) at 80 % of flood, in m2.
    const double drho = 0.062428 * (tc.rhol - tc.rhov);
    // The spacing is 24 in, which makes the last term 36.74 * sqrt(drho), always below 41 *
    // sqrt(drho). The limit of 250 takes over once the density difference passes about 46.3
    // lb/ft3, or 742 kg/m3.
    const double v = std::fmin(250.0, std::fmin(41.0 * std::sqrt(drho), 7.5 * std::sqrt(0.6096 / 0.0254 * drho)));
    const double s = tc.liquid / tc.rhol * 15850.22804 / (v * 0.8) * 0.09290304;
    c.check(r, s);
  }
}

// A given diameter is never changed. The load that widens a sized column above is instead held to
// a quarter of the given one, 0.1963 m2, and the larger diameter is only reported.
TEST(DefaultLayout, QuarterRuleWithAGivenDiameterSuggestsOne) {
  DefaultRecords r;
  r.in_r.Diameter = 1.0;
  r.in_i.NumberOfPasses = 1;
  Traffic t;
  t.liquid = 200.0;
  r.run(t);
  EXPECT_EQ(r.out_r.Diameter, 1.0);
  EXPECT_NEAR(r.out_r.DowncomerAreaPerPass, column_area(1.0) / 4.0, 1e-12);
  EXPECT_GT(r.out_r.SuggestedDiameter, 1.2);
}

// Where no bound acts, every downcomer holds the area per pass: the side segment, half the
// centre strip, half the off-centre strip at its position.
TEST(DefaultLayout, EveryDowncomerHoldsTheAreaPerPass) {
  for (std::int64_t n = 1; n <= 4; ++n) {
    for (std::int64_t placement : {0, 1}) {
      SCOPED_TRACE("passes " + std::to_string(n) + ", placement " + std::to_string(placement));
      DefaultRecords r;
      r.in_i.NumberOfPasses = n;
      r.in_i.OffCenterPlacement = placement;
      r.in_r.Diameter = 3.0;
      // At least 0.16 of the 7.07 m2 column, about 1.13 m2, goes to downcomers and is shared among
      // the passes, so four passes have at least 0.28 m2 each.
      r.in_r.MinDowncomerAreaFraction = 0.16;
      r.run();
      const double d = r.out_r.Diameter, a = r.out_r.DowncomerAreaPerPass;
      EXPECT_NEAR(downcomer_area(1, d, r.out_r.SideDowncomerWidth), a, 1e-6 * a);
      // A centre downcomer exists for even pass counts only, and off-centre ones from three passes
      // up; four passes have both.
      if (n == 2 || n == 4) {
        EXPECT_NEAR(downcomer_area(2, d, r.out_r.CenterDowncomerWidth), a, 1e-6 * a);
      }
      if (n >= 3) {
        // The position has to go in as well, because a strip of the same width holds less area the
        // further it lies from the centre.
        EXPECT_NEAR(downcomer_area(3, d, r.out_r.OffCenterDowncomerWidth, r.out_r.OffCenterDowncomerPosition), a,
                    1e-6 * a);
      } else {
        EXPECT_EQ(r.out_r.OffCenterDowncomerPosition, 0.0);
      }
      if (n == 1) {
        EXPECT_EQ(r.out_r.CenterDowncomerWidth, 0.0);
      }
    }
  }
}

// Equal flow paths: the layout of construction 1 gives every panel of TODGEOM the same length.
TEST(DefaultLayout, EqualFlowPathConstructionGivesEqualPanels) {
  for (std::int64_t n : {3, 4}) {
    SCOPED_TRACE(n);
    DefaultRecords r;
    r.in_i.NumberOfPasses = n;
    r.in_i.OffCenterPlacement = 1;
    r.in_r.Diameter = 3.0;
    r.in_r.MinDowncomerAreaFraction = 0.16;
    r.run();
    const auto& o = r.out_r;
    // The geometry reads these cells by position, so their order must not change. Each downcomer
    // width fills two neighbouring cells with the same value.
    const double geo_r[13] = {o.Diameter, o.SideDowncomerWidth, o.SideDowncomerWidth, o.CenterDowncomerWidth,
                              o.CenterDowncomerWidth, o.OffCenterDowncomerWidth, o.OffCenterDowncomerWidth,
                              o.OffCenterDowncomerPosition, 10.0, RMISS, 700.0, RMISS, 0.0012419404};
    const std::int64_t geo_i[3] = {n, 0, 0};
    double out[21];
    KOLM_ENGCTL ctl{};
    QVKOLM_TOD_GEOMETRY(geo_i, geo_r, nullptr, out, &ctl);
    // The panel lengths start at out[12], one per pass. Comparing the others with the first checks
    // equality without needing the length itself.
    for (std::int64_t k = 1; k < n; ++k) EXPECT_NEAR(out[12 + k], out[12], 1e-9) << "panel " << k + 1;
  }
}

// The segment-angle iteration: a settled angle solves t - sin t cos t = c and carries about
// dc / (2 sin^2 t); an equation whose iteration cannot settle (the half circle, where the step
// neither grows nor shrinks) takes the fallback without derivative.
TEST(DefaultLayout, SegmentAngleIteration) {
  using kolm::numeric::Dual;
  const kolm::testing::ActiveDirections scope(1);
  // The Dual values are created after the scope has set one active direction, and that direction
  // is the only one seeded and read.
  Dual c = 0.3;
  c.d[0] = 1.0;
  // The third argument is the fallback. No segment angle can be 9.0, so an iteration that did not
  // settle would show at once in the next check.
  const Dual t = dt::layout::segment_angle<Dual>(c, 0.75, 9.0, 1e-12);
  EXPECT_NEAR(t.v - std::sin(t.v) * std::cos(t.v), 0.3, 1e-11);
  // The left side of the equation has the derivative 1 - cos 2t = 2 sin^2 t, so dt/dc is its
  // inverse. For c = 0.3 the angle is about 0.7998 and the derivative about 0.972.
  EXPECT_NEAR(t.d[0], 1.0 / (2.0 * std::sin(t.v) * std::sin(t.v)), 1e-8);
  // Exact equality is meant: carrying a derivative must not change the steps or the point where
  // the iteration stops.
  EXPECT_EQ(t.v, dt::layout::segment_angle<double>(0.3, 0.75, 9.0, 1e-12));
  Dual half = kPi / 2.0;
  half.d[0] = 1.0;
  const Dual f = dt::layout::segment_angle<Dual>(half, 1.0, 1.4, 1e-8);
  // The true angle for the half circle is pi/2, about 1.571, so a result of 1.4 can only be the
  // fallback.
  EXPECT_EQ(f.v, 1.4);
  EXPECT_EQ(f.d[0], 0.0);
}

// Faults mended: each call follows one that leaves a complete layout in the same records.
TEST(DefaultLayout, MendedFaults) {
  DefaultRecords r;
  r.run();
  // The copies below need filled outputs to start from; otherwise a missing value could be a
  // leftover instead of something the call wrote.
  ASSERT_LT(r.out_r.Diameter, RMISS);

  // A given pass count outside 1 to 4: no sizing, every output missing.
  for (std::int64_t n : {0, 5, -3}) {
    SCOPED_TRACE(n);
    // The copy carries the complete layout of r, so every output cell has to be overwritten for
    // the checks below to hold.
    DefaultRecords bad = r;
    bad.in_i.NumberOfPasses = n;
    SizingLog::clear();
    bad.run_with(SizingLog::sizers());
    EXPECT_TRUE(SizingLog::capacity.empty());
    dt::for_each_cell(bad.out_i, [](std::int64_t c) { EXPECT_EQ(c, IMISS); });
    dt::for_each_cell(bad.out_r, [](double c) { EXPECT_EQ(c, RMISS); });
  }

  // A cap size code outside 1 to 3 reads the first row of the density table and is returned.
  DefaultRecords cap = r;
  cap.in_i.CountMode = 0;
  cap.in_i.BubbleCapSizeCode = 7;
  cap.run();
  EXPECT_EQ(cap.out_i.BubbleCapSizeCode, 7);
  // The first row holds 50 caps per m2, while size code 2 gives 28 in the edge cases above, so the
  // density shows which row was read.
  EXPECT_DOUBLE_EQ(cap.out_r.BubbleCapDensity, 50.0);

  // Count mode 1 with no cap count: the cap density stays missing, or as given.
  DefaultRecords counts = r;
  counts.in_i.CountMode = 1;
  counts.run();
  EXPECT_EQ(counts.out_r.BubbleCapDensity, RMISS);
  counts.in_r.BubbleCapDensity = 30.0;
  counts.run();
  EXPECT_EQ(counts.out_r.BubbleCapDensity, 30.0);
}

TEST(DefaultLayout, ControlWordsZeroedUpTo24) {
  DefaultRecords r;
  // The control block is walked as one run of 64-bit words starting at NH.
  std::int64_t* words = &r.ctl.NH;
  // Each word gets a value of its own, so one that was cleared, moved or overwritten can be told
  // from one left alone.
  for (int i = 0; i < KOLM_ENGCTL_WORDS; ++i) words[i] = 1000 + i;
  words[7] = words[12] = 0;  // no user routine addresses
  r.run();
  for (int i = 0; i < 25; ++i) EXPECT_EQ(words[i], 0) << "word " << i;
  for (int i = 25; i < KOLM_ENGCTL_WORDS; ++i) EXPECT_EQ(words[i], 1000 + i) << "word " << i;
}

}  // namespace

namespace {

// The capacity dispatch: each (tray type, flooding method) sizes with its routine of the tray
// engine, called here directly with that routine's own arguments for the same stage.
TEST(CapacityDispatch, EachTrayTypeAndMethodReachesItsRoutine) {
  namespace kt = kolm::trays;
  // One stage serves both the dispatcher and the direct calls. The volume flows follow from the
  // mass flows: 12 / 720 = 0.01667 and 9 / 3.2 = 2.8125 m3/s.
  const auto stage = [](std::int64_t tray, std::int64_t method) {
    dt::TodCapacitySizing s;
    s.tray_type = tray;
    s.method = method;
    s.npass = 2;
    s.lmass = 12.0;
    s.vmass = 9.0;
    s.rhol = 720.0;
    s.rhov = 3.2;
    s.qliq = s.lmass / s.rhol;
    s.qvap = s.vmass / s.rhov;
    s.sigma = 0.02;
    s.sf = 1.0;
    s.ff = 0.8;
    s.tspace = 0.6096;
    s.dcmin = 0.1;
    s.hole_frac = 0.1;
    s.hweir = 0.0508;
    s.clearance = 0.0381;
    return s;
  };
  // Calls a sizing routine directly with the stage's values. The tray type only goes into the
  // stage and not into the routine's input, so the caller must pick the matching routine.
  const auto valve = [&](std::int64_t tray, std::int64_t method,
                         void (*routine)(const kt::ValveSizing<double>&, kt::TraySizing<double>&,
                                         kolm::channel::ENGCTL&)) {
    const dt::TodCapacitySizing s = stage(tray, method);
    kt::ValveSizing<double> in;
    in.method = method;
    in.lmass = s.lmass;
    in.vmass = s.vmass;
    in.qliq = s.qliq;
    in.qvap = s.qvap;
    in.rhol = s.rhol;
    in.rhov = s.rhov;
    in.sigma = s.sigma;
    in.foam = s.sf;
    in.ff = s.ff;
    in.tspace = s.tspace;
    in.npass = s.npass;
    in.dcmin = s.dcmin;
    in.clearance = s.clearance;
    in.hweir = s.hweir;
    // These inputs have no counterpart in the stage and are passed as missing. They must agree
    // with what the dispatcher hands over, since the diameters are compared exactly.
    in.valve_type = IMISS;
    in.material = IMISS;
    in.valve_thick = RMISS;
    in.deck_thick = RMISS;
    in.dpdiv = 1.0;
    in.dmin = 0.01;
    kt::TraySizing<double> out;
    KOLM_ENGCTL ctl{};
    routine(in, out, ctl);
    return out.dia.diam;
  };
  const auto dispatched = [&](std::int64_t tray, std::int64_t method) {
    dt::TodCapacitySizing s = stage(tray, method);
    KOLM_ENGCTL ctl{};
    dt::TODCAPDSP(s, ctl);
    return s.diam;
  };
  struct Route {
    std::int64_t tray, method;
    double diameter;
  };
  // One reference serves four routes with methods 8, 4, 9 and 6, so the diameter must come out the
  // same whichever of these methods led to the routine.
  const double glitsch = valve(2, 8, kt::GLSZ<double>);
  const Route routes[] = {
      {2, 8, glitsch},
      {2, 4, glitsch},
      {1, 9, glitsch},
      {7, 6, glitsch},
      {3, 8, valve(3, 8, kt::BALSZ<double>)},
      {4, 7, valve(4, 7, kt::FLXSZ<double>)},
      {5, 2, valve(5, 2, kt::FLTSZ<double>)},
      {2, 5, RMISS},
      {1, 5, RMISS},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE("tray " + std::to_string(r.tray) + ", method " + std::to_string(r.method));
    EXPECT_EQ(dispatched(r.tray, r.method), r.diameter);
  }
  // The capacity-factor methods and Kister and Haas size neither like the Glitsch method nor alike.
  const double csb = dispatched(2, 1), kister = dispatched(2, 9);
  // Checking for a real diameter first matters: a missing value would also differ from the Glitsch
  // result and pass the comparisons below.
  EXPECT_LT(csb, RMISS);
  EXPECT_LT(kister, RMISS);
  EXPECT_NE(csb, glitsch);
  EXPECT_NE(kister, glitsch);
  EXPECT_NE(csb, kister);
  EXPECT_LT(dispatched(1, 10), RMISS);
  // Method 11 gives the same diameter for tray types 7 and 2. Method 9 does depend on the type:
  // type 1 goes to the Glitsch routine above, type 2 does not.
  EXPECT_EQ(dispatched(7, 11), dispatched(2, 11));
}

}  // namespace
