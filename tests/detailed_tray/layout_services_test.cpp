// The tray layout services through their exports: downcomer balance, layout geometry, valve and
// cap counts, weir lengths against downcomer widths, swept-back and picket-fence weirs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "detailed_tray/tray_layout_records.h"
#include "kolm/tray_layout.h"
#include "numeric/real.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
constexpr double kPi = 3.141592653589793;

// Area of the circular segment between the column wall and a chord set w in from it: t is half the
// angle the chord spans at the centre. For d = 2 and w = 0.2, r = 1, t = acos(0.8) = 0.6435 and
// the area is 0.6435 - 0.6 * 0.8 = 0.1635. Needs 0 <= w <= d, or acos leaves its domain.
double segment_area(double d, double w) {
  const double r = d / 2.0, t = std::acos((r - w) / r);
  return r * r * (t - std::sin(t) * std::cos(t));
}

// ---- downcomer balance ----------------------------------------------------------------------

struct Balance {
  std::array<std::int64_t, 7> in_i{};
  std::array<double, 16> in_r{};
  // Kept between runs and copied with the struct, so a second run starts from the cells the first
  // one left.
  std::array<double, 20> out{};
  KOLM_ENGCTL ctl{};
  // Leaves both target switches, in_i[1] (widths given) and in_i[3] (sizing), at 0. A test has to
  // set one of them before run(), or every output comes back missing.
  Balance(std::int64_t passes, std::int64_t placement, double d) {
    in_i = {passes, 0, 0, 0, 1, 2, placement};
    // Cells the tests change later: 2 and 3 are the side top and bottom widths, 9 the liquid flow,
    // 14 the least downcomer area fraction. Cell 11 is the liquid density.
    in_r = {d, 0.6096, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 10.0, RMISS, 700.0, 3.0, 1.0, 0.1, RMISS};
  }
  void run() { QVKOLM_TOD_DCBALANCE(in_i.data(), in_r.data(), nullptr, out.data(), &ctl); }
};

TEST(DowncomerBalance, SideWidthsGivenBalanceEveryDowncomer) {
  for (std::int64_t n = 1; n <= 4; ++n) {
    for (std::int64_t placement : {0, 1}) {
      SCOPED_TRACE("passes " + std::to_string(n) + ", placement " + std::to_string(placement));
      Balance b(n, placement, 3.0);
      b.in_i[1] = 1;
      b.in_r[2] = b.in_r[3] = 0.25;
      b.run();
      // The side segment sets the target for every other downcomer: 0.25 m deep on D = 3 m gives
      // about 0.281 m2.
      const double target = segment_area(3.0, 0.25);
      EXPECT_NEAR(b.out[0], 0.25, 1e-8);
      EXPECT_NEAR(b.out[3], target, 1e-7);
      // A centre downcomer exists only for even pass counts. It takes liquid from two sides, so
      // half its area has to match one side downcomer.
      if (n == 2 || n == 4) {
        EXPECT_NEAR(b.out[8] / 2.0, target, 1e-7);
        EXPECT_NEAR(b.out[9] / 2.0, target, 1e-7);
      } else {
        // A downcomer the layout does not have reads 0 here, not RMISS; the geometry service below
        // marks such cells missing instead.
        EXPECT_EQ(b.out[5], 0.0);
        EXPECT_EQ(b.out[7], 0.0);
        EXPECT_EQ(b.out[8], 0.0);
        EXPECT_EQ(b.out[9], 0.0);
      }
      if (n >= 3) {
        EXPECT_NEAR(b.out[13] / 2.0, target, 1e-7);
        EXPECT_NEAR(b.out[14] / 2.0, target, 1e-7);
      } else {
        EXPECT_EQ(b.out[10], 0.0);
        EXPECT_EQ(b.out[12], 0.0);
        EXPECT_EQ(b.out[13], 0.0);
        EXPECT_EQ(b.out[14], 0.0);
        EXPECT_EQ(b.out[15], 0.0);
      }
      EXPECT_EQ(b.out[19], RMISS);
      // Counted in targets, the sum is the pass count: 1 for one pass, 1 + 1 for two, 1 + 2 for
      // three, 1 + 1 + 2 for four. Cell 18 is the liquid volume flow over this area, about 0.051
      // m/s for one pass.
      double top = b.out[3] + ((n == 2 || n == 4) ? b.out[8] / 2.0 : 0.0) + (n >= 3 ? b.out[13] : 0.0);
      EXPECT_NEAR(b.out[18], 10.0 / 700.0 / top, 1e-12);
    }
  }
}

TEST(DowncomerBalance, WidthsWithinTheirBounds) {
  // Tiny target areas on D = 2 m: every top width at least 0.0501 m, every bottom width at least 0.0026 m.
  Balance b(4, 1, 2.0);
  // Four passes with the widths given, so that side, centre and off-centre downcomers all exist
  // and each kind meets its bounds.
  b.in_i[1] = 1;
  b.in_r[2] = 0.001;
  b.in_r[3] = 0.0005;
  b.run();
  for (int top : {0, 5, 10}) EXPECT_DOUBLE_EQ(b.out[top], 0.0501);
  for (int bottom : {1, 6, 11}) EXPECT_DOUBLE_EQ(b.out[bottom], 0.0026);
}

TEST(DowncomerBalance, NearEqualTopAndBottomWidthsMerge) {
  Balance b(3, 0, 3.0);
  b.in_i[1] = 1;
  b.in_r[2] = 0.3;
  b.in_r[3] = 0.2995;
  b.run();
  EXPECT_NEAR(b.out[0], 0.3, 1e-8);
  EXPECT_NEAR(b.out[1], 0.2995 - 1e-9, 1e-8);
  // The side widths keep their 0.5 mm difference, but the off-centre bottom width is set 1e-9
  // below its top width. The strict order between the two therefore survives the merge.
  EXPECT_GT(b.out[10], b.out[11]);
  EXPECT_NEAR(b.out[11], b.out[10] - 1e-9, 1e-15);
}

TEST(DowncomerBalance, SizingModeTargets) {
  struct Case {
    const char* name;
    double liquid, fmin;
    bool quarter;
  };
  for (const Case& c : {Case{"below the least fraction", 1.0, 0.1, false}, Case{"above a quarter", 400.0, 0.1, true}}) {
    SCOPED_TRACE(c.name);
    Balance b(2, 1, 2.0);
    // Sizing mode: the target comes from the liquid load, held between the least fraction and a
    // quarter of the column area. in_i[1] stays 0, so the width cells give no target.
    b.in_i[3] = 1;
    b.in_r[9] = c.liquid;
    b.in_r[14] = c.fmin;
    b.run();
    const double col = kPi;  // D = 2 m
    // Two passes make the total top area twice the side area. The total is 0.1 * 3.1416 = 0.314 m2
    // at 1 kg/s and 0.25 * 3.1416 = 0.785 m2 at 400 kg/s.
    EXPECT_NEAR(2.0 * b.out[3], (c.quarter ? 0.25 : c.fmin) * col, 1e-7);
    EXPECT_EQ(b.out[0], b.out[1]);
    EXPECT_EQ(b.out[5], b.out[6]);
    // Cell 19 is filled only when the quarter limit cuts the area back; it then exceeds 1.2 times
    // the 2 m diameter.
    if (c.quarter) {
      EXPECT_GT(b.out[19], 2.0 * 1.2);
    } else {
      EXPECT_EQ(b.out[19], RMISS);
    }
  }
}

// Faults mended: after a call that leaves a balanced layout, a call without a target rule or
// with a pass count outside 1 to 4 returns every cell missing.
TEST(DowncomerBalance, NoTargetOrNoLayoutGivesMissing) {
  Balance b(2, 1, 2.0);
  b.in_i[1] = 1;
  b.in_r[2] = b.in_r[3] = 0.2;
  b.run();
  // Proves that the copies below start with real widths in out. A service that returned early
  // without writing would leave these behind and fail the RMISS checks.
  ASSERT_LT(b.out[0], RMISS);
  Balance none = b;
  none.in_i[1] = 0;
  none.run();
  for (double c : none.out) EXPECT_EQ(c, RMISS);
  for (std::int64_t n : {0, 5}) {
    Balance bad = b;
    bad.in_i[0] = n;
    bad.run();
    for (double c : bad.out) EXPECT_EQ(c, RMISS);
  }
}

// The three services with a control record clear its words 0 to 24 and leave 25 to 27.
TEST(LayoutServices, ControlWordsZeroedUpTo24) {
  const std::function<void(KOLM_ENGCTL*)> calls[] = {
      [](KOLM_ENGCTL* c) {
        Balance b(2, 1, 2.0);
        b.in_i[1] = 1;
        QVKOLM_TOD_DCBALANCE(b.in_i.data(), b.in_r.data(), nullptr, b.out.data(), c);
      },
      [](KOLM_ENGCTL* c) {
        const std::int64_t in_i[3] = {1, 0, 0};
        const double in_r[13] = {2.0, 0.2, 0.2, 0, 0, 0, 0, 0, 10.0, RMISS, 700.0, RMISS, 0.0012};
        double out[21];
        QVKOLM_TOD_GEOMETRY(in_i, in_r, nullptr, out, c);
      },
  };
  for (const auto& call : calls) {
    KOLM_ENGCTL ctl{};
    // Walks the control record as consecutive 64-bit words, starting at its first member.
    std::int64_t* words = &ctl.NH;
    // Each word gets its own non-zero mark, so a cleared word, an untouched word and one
    // overwritten with a neighbour's value can be told apart.
    for (int i = 0; i < KOLM_ENGCTL_WORDS; ++i) words[i] = 500 + i;
    call(&ctl);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(words[i], 0) << "word " << i;
    for (int i = 25; i < KOLM_ENGCTL_WORDS; ++i) EXPECT_EQ(words[i], 500 + i) << "word " << i;
  }
}

// ---- layout geometry ------------------------------------------------------------------------

struct Geometry {
  std::array<std::int64_t, 3> in_i{};
  std::array<double, 13> in_r{};
  std::array<double, 21> out{};
  Geometry(std::int64_t n, std::int64_t picket, double d, double side, double centre, double off, double pos) {
    in_i = {n, picket, 0};
    // Each width goes in twice, as top and bottom, which makes the downcomers straight. Cell 8 is
    // the liquid flow and cell 12 the minimum weir load.
    in_r = {d, side, side, centre, centre, off, off, pos, 10.0, RMISS, 700.0, RMISS, 0.0012419404};
  }
  void run() {
    KOLM_ENGCTL ctl{};
    QVKOLM_TOD_GEOMETRY(in_i.data(), in_r.data(), nullptr, out.data(), &ctl);
  }
};

TEST(LayoutGeometry, EdgeCases) {
  {
    SCOPED_TRACE("one pass, picket fence, load below the minimum weir load");
    Geometry g(1, 1, 2.0, 0.2, 0.0, 0.0, 0.0);
    g.in_r[8] = 0.5;  // 0.5/700 m3/s on a 1.2 m weir
    g.run();
    // The full 1.2 m weir would carry 0.5 / 700 / 1.2 = 0.0006 m3/s per metre, below the minimum.
    // The fence shortens the open length to about 0.575 m, which brings the load up to exactly the
    // minimum.
    EXPECT_DOUBLE_EQ(g.out[3], 0.0012419404);
    for (int c : {4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 18, 19, 20}) EXPECT_EQ(g.out[c], RMISS) << "cell " << c;
    EXPECT_NEAR(g.out[0], segment_area(2.0, 0.2), 1e-8);
    // The flow path is the diameter less both side widths: 2 - 2 * 0.2.
    EXPECT_NEAR(g.out[12], 1.6, 1e-15);
    EXPECT_NEAR(g.out[17], kPi - 2.0 * g.out[0], 1e-8);
    EXPECT_NEAR(g.out[16], 2.0 * g.out[0] / kPi, 1e-8);
  }
  {
    SCOPED_TRACE("two passes, equal top and bottom widths: both panels alike");
    Geometry g(2, 0, 2.0, 0.2, 0.3, 0.0, 0.0);
    g.run();
    EXPECT_NEAR(g.out[17], g.out[18], 1e-12);
    EXPECT_NEAR(g.out[12], g.out[13], 1e-15);
    EXPECT_NEAR(g.out[17] + g.out[18], kPi - 2.0 * g.out[0] - g.out[4], 1e-8);
  }
  {
    SCOPED_TRACE("picket fence on two passes: the centre weir gets the side weir's open length");
    Geometry g(2, 1, 2.0, 0.2, 0.3, 0.0, 0.0);
    g.run();
    // Cells 3 and 7 are loads per open metre, so equal open lengths show up as equal loads.
    EXPECT_NEAR(g.out[7], g.out[3], 1e-15);
  }
  {
    SCOPED_TRACE("four passes, inlet area active: the panels and downcomers cover the column");
    Geometry g(4, 0, 3.0, 0.2, 0.2, 0.2, 0.7);
    g.in_i[2] = 1;
    g.run();
    const double a = kPi * 9.0 / 4.0;
    // Four-pass trays alternate between two side downcomers with a centre one and two off-centre
    // ones. The mean over both trays is (2 side + centre + 2 off-centre) / 2, hence the halved
    // centre area.
    EXPECT_NEAR(g.out[16], (g.out[0] + g.out[4] / 2.0 + g.out[8]) / a, 1e-8);
    // Panels 1, 2 and 3, 4 are halves of two trays; the inlet areas count as active.
    EXPECT_NEAR(g.out[17] + g.out[18] + g.out[19] + g.out[20], a - g.out[0] - g.out[4] / 2.0 - g.out[8], 1e-8);
  }
  for (std::int64_t n : {0, 5}) {
    SCOPED_TRACE(n);
    Geometry g(n, 0, 2.0, 0.2, 0.3, 0.2, 0.5);
    g.run();
    for (double c : g.out) EXPECT_EQ(c, RMISS);
  }
}

// ---- valves and caps ------------------------------------------------------------------------

TEST(ValvesAndCaps, CountsAndDensities) {
  struct Case {
    std::int64_t mode, count;
    double density, diam, frac;
    std::int64_t want_count;
    double want_density;
  };
  // Active area of a 1 m column with a downcomer fraction of 0.2, about 0.628 m2.
  const double area = kPi / 4.0 * 0.8;
  // A density whose product with the active area of D = 1 m is exactly 2.5.
  double half = 2.5 / (kPi / 4.0);
  while (half * (kPi / 4.0) < 2.5) half = std::nextafter(half, 10.0);
  while (half * (kPi / 4.0) > 2.5) half = std::nextafter(half, 0.0);
  // Rounding may leave no double whose product is exactly 2.5; the tie case below would then test
  // nothing.
  ASSERT_EQ(half * (kPi / 4.0), 2.5);
  // In order: density to count, 75 * 0.628 = 47.1 gives 47; count to density; a product of 0.06
  // still gives one valve; a tie of 2.5 goes up to 3, not to the even 2; and count mode with the
  // count missing falls back to the density.
  const Case cases[] = {
      {1, IMISS, 75.0, 1.0, 0.2, 47, 75.0},
      {0, 10, RMISS, 1.0, 0.2, 10, 10.0 / area},
      {1, 5, 0.06 / area, 1.0, 0.2, 1, 0.06 / area},
      {1, 5, half, 1.0, 0.0, 3, half},
      {0, IMISS, 75.0, 1.0, 0.2, 47, 75.0},
  };
  for (const Case& c : cases) {
    std::int64_t count = c.count;
    double density = c.density;
    QVKOLM_TOD_VALVESNCAPS(&c.mode, &count, &density, &c.diam, &c.frac);
    EXPECT_EQ(count, c.want_count);
    EXPECT_NEAR(density, c.want_density, 1e-12);
  }
}

// ---- weir lengths and downcomer widths ------------------------------------------------------

TEST(WeirsAndWidths, ConversionCases) {
  struct Cells {
    double side = RMISS, centre = RMISS, off = RMISS, side_weir = RMISS, centre_weir = RMISS, inner = RMISS,
           outer = RMISS, pos = RMISS;
  };
  // Takes the cells by value and returns the completed copy, so a caller's cells stay as given and
  // can be compared with the result. The diameter is fixed at 2 m.
  const auto run = [](std::int64_t n, Cells c) {
    QVKOLM_TOD_WRLNGTHSNDCWIDTHS(2.0, n, &c.side, &c.centre, &c.off, &c.side_weir, &c.centre_weir, &c.inner, &c.outer,
                                 &c.pos);
    return c;
  };
  Cells c;
  c.side = 0.2;
  EXPECT_NEAR(run(1, c).side_weir, 1.2, 1e-12);
  c = {};
  c.side_weir = 1.2;
  EXPECT_NEAR(run(1, c).side, 0.2, 1e-12);
  // With both given, the weir length wins: the width of 0.5 is replaced by the 0.2 that belongs to
  // a 1.2 m weir.
  c.side = 0.5;
  EXPECT_NEAR(run(1, c).side, 0.2, 1e-12);
  c = {};
  c.centre = 0.4;
  // The centre weir is a chord half the width from the centre: 0.2 m out for a width of 0.4. The
  // case below inverts it: a 1.6 m weir lies 0.6 m out, so the width is 1.2.
  EXPECT_NEAR(run(2, c).centre_weir, 2.0 * std::sqrt(1.0 - 0.04), 1e-12);
  c = {};
  c.centre_weir = 1.6;
  EXPECT_NEAR(run(4, c).centre, 1.2, 1e-12);

  // Off-centre: from width and position to both weirs, and back by each case.
  Cells full;
  full.off = 0.3;
  full.pos = 0.5;
  full = run(3, full);
  // The position is that of the downcomer's middle, so its edges lie at 0.5 - 0.15 = 0.35 and 0.5
  // + 0.15 = 0.65 m from the centre. The inner weir is the longer chord.
  EXPECT_NEAR(full.inner, 2.0 * std::sqrt(1.0 - 0.35 * 0.35), 1e-12);
  EXPECT_NEAR(full.outer, 2.0 * std::sqrt(1.0 - 0.65 * 0.65), 1e-12);
  // With all four cells given nothing is recomputed, hence the exact comparisons.
  const Cells given = run(3, full);
  EXPECT_EQ(given.off, full.off);
  EXPECT_EQ(given.inner, full.inner);
  EXPECT_EQ(given.outer, full.outer);
  EXPECT_EQ(given.pos, full.pos);
  // Names the two cells to blank; the other two have to restore them. Five of the six possible
  // pairs are listed, and the sixth, both weirs, is the forward case above.
  struct Back {
    const char* name;
    double Cells::*a;
    double Cells::*b;
  };
  for (const Back& k : {Back{"width and inner weir", &Cells::off, &Cells::inner},
                        Back{"width and outer weir", &Cells::off, &Cells::outer},
                        Back{"width and position", &Cells::off, &Cells::pos},
                        Back{"outer weir and position", &Cells::outer, &Cells::pos},
                        Back{"inner weir and position", &Cells::inner, &Cells::pos}}) {
    SCOPED_TRACE(k.name);
    Cells part = full;
    part.*k.a = RMISS;
    part.*k.b = RMISS;
    const Cells back = run(4, part);
    EXPECT_NEAR(back.off, full.off, 1e-12);
    EXPECT_NEAR(back.inner, full.inner, 1e-12);
    EXPECT_NEAR(back.outer, full.outer, 1e-12);
    EXPECT_NEAR(back.pos, full.pos, 1e-12);
  }
  // An outer chord nearer the centre than the position: no width, the inner weir stays missing.
  Cells bad;
  // This chord lies 0.2 m from the centre but the position is 0.5 m, so half the width would be
  // 0.2 - 0.5 = -0.3.
  bad.outer = 2.0 * std::sqrt(1.0 - 0.2 * 0.2);
  bad.pos = 0.5;
  bad = run(3, bad);
  EXPECT_EQ(bad.off, RMISS);
  EXPECT_EQ(bad.inner, RMISS);
}

// ---- swept-back and picket-fence weirs ------------------------------------------------------

struct Weirs {
  std::array<std::int64_t, 4> in_i{};
  std::array<double, 16> in_r{};
  std::array<double, 9> out{};
  double liquid = 10.0, rhol = 700.0;
  Weirs(std::int64_t n, std::int64_t swept, std::int64_t shape, std::int64_t picket) {
    in_i = {n, swept, shape, picket};
    // Cells 0 to 4 are the diameter, the side, centre and off-centre widths and the off-centre
    // position; 5 and 6 are the minimum and maximum weir loads. Cells 7 to 15 are the nine values
    // that come back, in the same order, as out[0] to out[8].
    in_r = {3.0, 0.3, 0.3, 0.25, 0.7, 0.0012419404, 0.02, RMISS, RMISS, RMISS, RMISS, RMISS, 0.0, 0.0, 0.0, 0.0};
  }
  void run() { QVKOLM_TOD_SWBACK_PICKET(liquid, 8.0, rhol, 3.0, in_i.data(), in_r.data(), out.data()); }
  // The worker itself, as the per-tray layout completion calls it.
  void run_worker() {
    namespace dt = kolm::detailed_tray;
    dt::TODSWBIN_I ii;
    dt::TODSWBIN_R<double> ir;
    dt::TODSWBOUT_R<double> o;
    // The records are runs of 8-byte cells in the order of the arrays, so bytes can be copied
    // across. A change to a record's size or cell order has to be matched in the arrays.
    std::memcpy(&ii, in_i.data(), sizeof ii);
    std::memcpy(&ir, in_r.data(), sizeof ir);
    dt::TODSWBPF<double>(liquid, rhol, ii, ir, o);
    std::memcpy(out.data(), &o, sizeof o);
  }
  // Chord length at the side width: 2 * sqrt(1.5^2 - 1.2^2) = 1.8 m with the default cells.
  double side_weir() const {
    const double r = in_r[0] / 2.0, w = in_r[1];
    return 2.0 * std::sqrt(r * r - (r - w) * (r - w));
  }
};

TEST(SweptBackAndPicketFence, EdgeCases) {
  for (std::int64_t n = 1; n <= 4; ++n) {
    SCOPED_TRACE("both switches off, passes " + std::to_string(n));
    Weirs w(n, 0, 1, 0);
    w.in_r[7] = 0.1;
    w.in_r[8] = 0.2;
    w.in_r[9] = 0.3;
    w.in_r[10] = 0.4;
    w.in_r[11] = 0.5;
    w.in_r[13] = w.in_r[14] = w.in_r[15] = 0.5;
    w.run();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(w.out[k], w.in_r[7 + k]);
    EXPECT_EQ(w.out[5], 0.0);
    // With the fence off, a weir the layout has gets a blocked fraction of 0, whatever was given;
    // a weir it lacks keeps its input of 0.5.
    EXPECT_EQ(w.out[6], (n == 2 || n == 4) ? 0.0 : 0.5);
    EXPECT_EQ(w.out[7], n >= 3 ? 0.0 : 0.5);
    EXPECT_EQ(w.out[8], n >= 3 ? 0.0 : 0.5);
  }
  {
    SCOPED_TRACE("one pass, picket fence, side value 1 asks for derivation");
    Weirs w(1, 0, 1, 1);
    w.in_r[12] = 1.0;
    // 0.001 * 1.8 * 700 = 1.26 kg/s. The load is below the minimum, so the derived blocked
    // fraction is 1 - 0.001 / 0.00124 = 0.195.
    w.liquid = 0.001 * w.side_weir() * w.rhol;  // H / F = 0.001
    w.run();
    EXPECT_NEAR(w.out[5], 1.0 - 0.001 / 0.0012419404, 1e-12);
  }
  {
    SCOPED_TRACE("a blocked fraction never comes back above 0.99");
    Weirs w(1, 0, 1, 1);
    w.in_r[12] = 0.999;
    w.run();
    EXPECT_EQ(w.out[5], 0.99);
  }
  {
    SCOPED_TRACE("picket fence on four passes: every weir gets the side weir's open length");
    Weirs w(4, 0, 1, 1);
    w.in_r[12] = 0.2;
    w.in_r[13] = w.in_r[14] = w.in_r[15] = 1.0;
    w.run();
    // The side weir keeps 0.8 * 1.8 = 1.44 m open. The centre chord is 2.985 m, so about 0.518 of
    // it is blocked; the off-centre chords at 0.7 - 0.125 and 0.7 + 0.125 m block about 0.480 and
    // 0.425.
    const double r = 1.5, open = 0.8 * w.side_weir();
    EXPECT_NEAR(w.out[5], 0.2, 1e-12);
    EXPECT_NEAR((1.0 - w.out[6]) * std::sqrt(9.0 - 0.09), open, 1e-12);
    EXPECT_NEAR((1.0 - w.out[7]) * 2.0 * std::sqrt(r * r - 0.575 * 0.575), open, 1e-12);
    EXPECT_NEAR((1.0 - w.out[8]) * 2.0 * std::sqrt(r * r - 0.825 * 0.825), open, 1e-12);
  }
  {
    SCOPED_TRACE("swept back with a load ratio of 1 or less: a straight weir");
    Weirs w(2, 1, 1, 0);
    w.liquid = 0.1;
    w.run();
    EXPECT_EQ(w.out[0], 0.0);
    EXPECT_EQ(w.out[1], RMISS);
    EXPECT_EQ(w.out[2], RMISS);
    EXPECT_EQ(w.out[3], 0.0);
    EXPECT_EQ(w.out[4], RMISS);
  }
  {
    SCOPED_TRACE("swept back by the load rule: the set-back chord carries the maximum weir load");
    Weirs w(1, 1, 1, 0);
    w.liquid = 700.0 * 0.02 * 2.0;  // 2 m of weir needed at the maximum load
    w.run();
    const double o = w.out[0];
    EXPECT_GT(o, 0.0);
    // The weir moves in by o until its chord is 2 m long: 2.4 - 2 * o = sqrt(5), so o is about
    // 0.082 m. The straight weir has only 1.8 m, a load ratio of 1.11.
    EXPECT_NEAR(std::sqrt(9.0 - std::pow(3.0 - 0.6 - 2.0 * o, 2)), 2.0, 1e-12);
    EXPECT_NEAR(w.out[1], 0.2, 1e-15);
    EXPECT_NEAR(w.out[2], 0.4 / 3.0, 1e-15);
  }
  {
    SCOPED_TRACE("shape 3: the leg iteration sets the depth at which the leg spans the weir end");
    Weirs w(1, 1, 3, 0);
    w.liquid = 700.0 * 0.02 * 2.0;
    w.in_r[10] = 0.3;  // leg
    w.in_r[11] = 1.0;  // middle
    w.run();
    const double o = w.out[0], r = 1.5, f = w.side_weir(), end1 = w.out[1], end2 = w.out[2];
    ASSERT_GT(o, 0.0);
    // Sideways run of the leg: from the end of the side weir's half chord to that of the set-back
    // chord, corrected by the two end lengths. With the depth o it forms a right triangle whose
    // hypotenuse is the 0.3 m leg.
    const double lateral = std::sqrt(r * r - (r - 0.3 - o) * (r - 0.3 - o)) - f / 2.0 + end1 - end2;
    // The depth comes from an iteration, so the tolerance is far wider than for the closed-form
    // results.
    EXPECT_NEAR(o * o + lateral * lateral, 0.09, 1e-6);
    EXPECT_NEAR(end1, (f - 1.0) / 2.0, 1e-15);
    EXPECT_EQ(w.out[3], 0.3);
    EXPECT_EQ(w.out[4], 1.0);
  }
}

// Fault mended: in the per-tray layout completion a pass count outside 1 to 4 derives nothing and
// returns the nine inputs, even after a call that laid out a swept-back weir. (The exported
// service returns them missing: LayoutServicesRefuse.)
TEST(SweptBackAndPicketFence, PassCountOutsideTheLayoutsReturnsTheInputs) {
  Weirs first(3, 1, 1, 1);
  // Asks for 6 m of weir at the maximum load, enough to force a real set-back before the refused
  // calls.
  first.liquid = 700.0 * 0.02 * 6.0;
  first.run();
  ASSERT_GT(first.out[0], 0.0);
  for (std::int64_t n : {0, -1, 5}) {
    SCOPED_TRACE(n);
    Weirs w(n, 1, 1, 1);
    w.liquid = first.liquid;
    // Non-zero fractions differ from the zeros out starts with, so a worker that wrote nothing
    // would fail. The 1.0 would ask for derivation in a valid layout; here it has to come back as
    // 1.0.
    w.in_r[12] = 0.3;
    w.in_r[13] = 1.0;
    w.run_worker();
    for (int k = 0; k < 9; ++k) EXPECT_EQ(w.out[k], w.in_r[7 + k]) << "cell " << k;
  }
}

}  // namespace
