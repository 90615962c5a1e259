// Tray-dimension defaults, the millimetre layout conversion, flow paths and class codes.
#include "trays/tray_defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kolm/messages.h"
#include "kolm/tray_geometry.h"
#include "support/history_capture.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using namespace kolm::trays;

using Reals = std::array<double, 4>;
using Ints = std::array<std::int64_t, 4>;
constexpr Reals kMissing = {RMISS, RMISS, RMISS, RMISS};
constexpr Ints kIMissing = {IMISS, IMISS, IMISS, IMISS};

struct Defaults {
  double capd = RMISS;
  Reals hweir = kMissing, dcclr = kMissing, dctopw = kMissing;
  Ints iedge = kIMissing, ncaps = kIMissing, nrows = kIMissing, nvalv = kIMissing;
  void run(std::int64_t itray, std::int64_t npass, double diam) {
    ::KOLM_TRAYDIMENSION_DEF(&itray, &npass, &diam, &capd, hweir.data(), dcclr.data(), dctopw.data(), iedge.data(),
                             ncaps.data(), nrows.data(), nvalv.data());
  }
};

TEST(TrayDefaults, CapDiameterAndCapTrayWeirHeightAtTheirEdges) {
  struct Case {
    double diam, capd, capd_out, hweir;
  };
  const Case cases[] = {
      {1.2192, RMISS, 0.0762, 0.06985},  // exactly at the diameter threshold: the small cap
      {1.2193, RMISS, 0.1016, 0.0762},
      {1.0, 0.0771, 0.0771, 0.06985},    // within 0.001 above 0.0762
      {1.0, 0.0775, 0.0775, 0.0762},
      {1.0, 0.1025, 0.1025, 0.0762},     // within 0.001 above 0.1016
      {1.0, 0.1030, 0.1030, 0.08255},
  };
  for (const Case& c : cases) {
    Defaults t;
    t.capd = c.capd;
    t.run(1, 1, c.diam);
    EXPECT_EQ(t.capd, c.capd_out) << c.diam << " " << c.capd;
    EXPECT_EQ(t.hweir[0], c.hweir) << c.diam << " " << c.capd;
  }
  // Other tray types leave the cap diameter and take 0.0508 m.
  Defaults sieve;
  sieve.run(2, 1, 2.0);
  EXPECT_EQ(sieve.capd, RMISS);
  EXPECT_EQ(sieve.hweir[0], 0.0508);
}

TEST(TrayDefaults, ClearanceAndCopyForward) {
  for (const auto& [hw, clr] : std::vector<std::pair<double, double>>{{0.0254, 0.0127}, {0.0250, 0.0125}}) {
    Defaults t;
    t.hweir = {hw, RMISS, 0.04, RMISS};
    t.run(2, 4, 2.0);
    EXPECT_DOUBLE_EQ(t.dcclr[0], clr);
    EXPECT_EQ(t.hweir, (Reals{hw, hw, 0.04, 0.04}));
    EXPECT_EQ(t.dcclr[3], t.dcclr[0]);
  }
  // A value above the marker is missing, as the marker is: it takes the default.
  Defaults t;
  t.hweir[0] = 2e35;
  t.ncaps = {12, IMISS, 7, IMISS};
  t.run(2, 3, 2.0);
  EXPECT_EQ(t.hweir[0], 0.0508);
  EXPECT_EQ(t.ncaps, (Ints{12, 12, 7, IMISS}));  // the fourth cell is beyond three passes
}

TEST(TrayDefaults, TopWidthFractionsByPassCount) {
  struct Case {
    std::int64_t npass;
    Reals expect;
  };
  const double d = 2.0;
  const Case cases[] = {
      {1, {0.1565 * d, RMISS, RMISS, RMISS}},
      {2, {0.11 * d, 0.094 * d, RMISS, RMISS}},
      {3, {0.098 * d, 0.085 * d, RMISS, RMISS}},
      {4, {0.098 * d, 0.08 * d, 0.085 * d, RMISS}},
      {0, {0.098 * d, 0.08 * d, 0.085 * d, RMISS}},
  };
  for (const Case& c : cases) {
    Reals w = kMissing;
    ::KOLM_TOPDCWIDTH_DEF(&c.npass, w.data(), &d);
    EXPECT_EQ(w, c.expect) << c.npass;
  }
  Reals bot = {0.1, RMISS, RMISS, RMISS};
  const Reals top = {0.3, 0.2, 0.25, 0.4};
  const std::int64_t three = 3;
  ::KOLM_BOTTOMDCWIDTH_DEF(&three, bot.data(), top.data());
  EXPECT_EQ(bot, (Reals{0.1, 0.2, 0.25, RMISS}));
}

// A default entry takes in and hands back only the cells of the passes it completes: the weir
// heights, clearances and edge types of passes 1 to NPASS (cell 1 always), the top widths by kind
// (side; side and centre or off-centre; side, centre and off-centre for four passes and any other
// count), the bottom widths of passes 1 to NPASS, the counts per pass copied forward over passes 2
// to NPASS (none for one pass). The host's cells beyond come back bit for bit as it gave them, not
// a number, -inf, 1e36, -1e35 and -1 among them, and no line names them; the cells of the passes
// are completed as where the others are missing. (They came back 1e35 or 99999999, a refused one
// named by its line: the clearance of a second pass of a one-pass tray at -1 m, its caps at -1.)
TEST(TrayDefaults, CellsBeyondThePassesAreTheHosts) {
  struct Case {
    std::int64_t npass;
    std::size_t weir, top, bottom, counts;  // the cells the entries read or write
  };
  const Case cases[] = {{1, 1, 1, 1, 0}, {2, 2, 2, 2, 2}, {3, 3, 2, 3, 3},
                        {4, 4, 3, 4, 4}, {0, 1, 3, 0, 0}, {7, 4, 3, 4, 4}};
  const double reals[] = {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(), 1e36,
                          -1e35, -1.0};
  const std::int64_t counts[] = {-1, std::numeric_limits<std::int64_t>::min(), -IMISS};
  // The cells [n, 4) of `a` set to x; whether they hold x still (bit for bit).
  const auto fill = [](auto& a, std::size_t n, auto x) {
    for (std::size_t k = n; k < a.size(); ++k) a[k] = x;
  };
  const auto held = [](const auto& a, std::size_t n, auto x) {
    for (std::size_t k = n; k < a.size(); ++k)
      if (std::memcmp(&a[k], &x, sizeof x) != 0) return false;
    return true;
  };
  // The cells [0, n) of two arrays the same.
  const auto same = [](const auto& a, const auto& b, std::size_t n) {
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
  };
  for (const Case& c : cases)
    for (std::size_t v = 0; v < std::size(reals); ++v) {
      const double x = reals[v];
      const std::int64_t count = counts[v % std::size(counts)];
      SCOPED_TRACE(testing::Message() << c.npass << " passes, the host's cells at " << x << " and " << count);
      const kolm::testing::HistoryCapture history;
      const double d = 2.4, hw = 0.0508;  // (the weir height the defaults give)
      // Every default in one call, for a Float Valve tray (its edge type defaulted).
      Defaults all, ref;
      all.hweir = all.dcclr = all.dctopw = kMissing;
      fill(all.hweir, c.weir, x);
      fill(all.dcclr, c.weir, x);
      fill(all.dctopw, c.top, x);
      fill(all.iedge, c.weir, std::int64_t{-5});
      for (Ints* n : {&all.ncaps, &all.nrows, &all.nvalv}) fill(*n, c.counts, count);
      all.run(5, c.npass, d);
      ref.run(5, c.npass, d);
      EXPECT_TRUE(held(all.hweir, c.weir, x) && held(all.dcclr, c.weir, x) && held(all.dctopw, c.top, x));
      EXPECT_TRUE(held(all.iedge, c.weir, std::int64_t{-5}));
      for (const Ints* n : {&all.ncaps, &all.nrows, &all.nvalv}) EXPECT_TRUE(held(*n, c.counts, count));
      EXPECT_TRUE(same(all.hweir, ref.hweir, c.weir) && same(all.dcclr, ref.dcclr, c.weir) &&
                  same(all.dctopw, ref.dctopw, c.top) && same(all.iedge, ref.iedge, c.weir));
      EXPECT_EQ(all.hweir[0], 0.0508);
      // Each default of its own.
      Reals clearance = kMissing, top = kMissing, bottom = kMissing, tops = {0.3, 0.25, 0.2, 0.15};
      fill(clearance, c.weir, x);
      fill(top, c.top, x);
      fill(bottom, c.bottom, x);
      fill(tops, c.bottom, x);
      ::KOLM_DC_CLEARANCE_DEF(&c.npass, clearance.data(), &hw);
      ::KOLM_TOPDCWIDTH_DEF(&c.npass, top.data(), &d);
      ::KOLM_BOTTOMDCWIDTH_DEF(&c.npass, bottom.data(), tops.data());
      EXPECT_TRUE(held(clearance, c.weir, x) && held(top, c.top, x) && held(bottom, c.bottom, x));
      EXPECT_TRUE(same(clearance, ref.dcclr, c.weir) && same(top, ref.dctopw, c.top) && same(bottom, tops, c.bottom));
      EXPECT_TRUE(history.lines().empty());
    }
}

TEST(TrayDefaults, EdgeTypes) {
  struct Case {
    std::int64_t itray, npass;
    Ints in, out;
  };
  const Case cases[] = {
      {2, 3, {2, IMISS, 7, IMISS}, {2, 2, 2, IMISS}},  // copy-forward, then cell 3 := cell 2
      {2, 4, {3, 4, IMISS, 9}, {3, 4, 4, 4}},
      {5, 2, kIMissing, {1, 1, IMISS, IMISS}},           // Float Valve trays default to 1
      {2, 1, kIMissing, kIMissing},
  };
  for (const Case& c : cases) {
    Ints e = c.in;
    PASSIDEF(c.itray, c.npass, e.data());
    EXPECT_EQ(e, c.out) << c.itray << " " << c.npass;
  }
}

// A tray type outside 1 to 5 takes the sieve tray's defaults: where that leaves the first edge type
// without the value a Float Valve tray's default gives, one line names the type as a code outside
// its rows (the edge type came back 99999999 without a line); a type of its rows, or an edge type
// given, writes none.
TEST(TrayDefaults, ATypeOutsideItsRowsThatLeavesTheEdgeTypeMissingIsNamed) {
  struct Case {
    std::int64_t itray, edge, out;
    const char* line;  // without its padding, or none
  };
  const Case cases[] = {
      {6, IMISS, IMISS, " KOLM_TRAYDIMENSION_DEF: ITRAY OUT OF RANGE"},
      {0, IMISS, IMISS, " KOLM_TRAYDIMENSION_DEF: ITRAY OUT OF RANGE"},
      {IMISS, IMISS, IMISS, " KOLM_TRAYDIMENSION_DEF: ITRAY MISSING"},
      {6, 2, 2, nullptr},
      {2, IMISS, IMISS, nullptr},
      {5, IMISS, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.itray << ", edge " << c.edge);
    Defaults d;
    d.iedge[0] = c.edge;
    kolm::testing::HistoryCapture history;
    d.run(c.itray, 1, 1.5);
    EXPECT_EQ(d.iedge[0], c.out);
    EXPECT_DOUBLE_EQ(d.hweir[0], 0.0508);  // (the sieve tray's weir height, as for every type but caps)
    std::vector<std::string> lines;
    for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
    EXPECT_EQ(lines, c.line == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.line});
  }
}

TEST(TrayDefaults, MillimetreConversion) {
  const std::int64_t npass = 3;
  const Ints iedge = {1, 2, 3, 4};
  Ints iedgeout = kIMissing;
  // Pass 1 vertical (bottom equal to top), pass 2 sloped without a straight height, pass 3 missing
  // bottom width.
  const Reals top = {0.2, 0.15, 0.1, 0.0};
  const Reals bot = {0.2, 0.1, RMISS, 0.0};
  Reals strh = {0.5, RMISS, 0.3, 0.0};
  const Reals clr = {0.04, 0.05, 0.06, 0.0};
  const Reals hw = {0.05, 0.05, 0.05, 0.0};
  const double ts = 0.6;
  Reals wt{}, wb{}, ha{}, cl{}, hwmm{};
  double tsmm = 0.0;
  ::KOLM_DC_XYZ(&npass, iedge.data(), iedgeout.data(), top.data(), wt.data(), bot.data(), wb.data(), strh.data(),
                ha.data(), clr.data(), cl.data(), hw.data(), hwmm.data(), &ts, &tsmm);
  EXPECT_DOUBLE_EQ(tsmm, 600.0);
  EXPECT_DOUBLE_EQ(ha[0], 600.0 - 40.0);
  EXPECT_EQ(strh[1], 0.0);  // written back into the caller's array
  EXPECT_EQ(ha[1], 0.0);
  EXPECT_EQ(ha[2], ha[1]);  // three passes repeat the off-centre straight height
  EXPECT_EQ(wb[2], wt[2]);
  EXPECT_DOUBLE_EQ(wb[1], 100.0);
  EXPECT_EQ(iedgeout, (Ints{1, 2, 3, IMISS}));
}

// A choice made by comparing a missing input is the one the marker 1e35 makes, and what the chosen
// branch forms from the missing input is missing. The defaults without a diameter: the large cap
// (the diameter compares above 1.2192 m), its weir height and clearance; the top widths, fractions
// of the diameter, stay missing. The conversion without a top width: a given bottom width differs
// from it, so the downcomer is sloped and its straight height is its own (a missing one set to 0
// in the caller's array); without a bottom width it is vertical and its height is formed from the
// spacing and the clearance alone.
TEST(TrayDefaults, ChoicesAtAMissingDiameterOrWidth) {
  for (const double diam : {RMISS, 1e36, std::numeric_limits<double>::quiet_NaN()}) {
    Defaults t;
    t.run(1, 2, diam);
    EXPECT_EQ(t.capd, 0.1016) << diam;
    EXPECT_EQ(t.hweir, (Reals{0.0762, 0.0762, RMISS, RMISS})) << diam;
    EXPECT_EQ(t.dcclr, (Reals{0.0762 - 0.0127, 0.0762 - 0.0127, RMISS, RMISS})) << diam;
    EXPECT_EQ(t.dctopw, kMissing) << diam;
  }
  // A cap diameter that is no number or below 0 is refused and completed as a missing one: the
  // cap of a column of 2 m, the weir height it chooses and the clearance from that (once no weir
  // height and no clearance, or at -1 m the small cap's weir height).
  for (const double capd : {std::numeric_limits<double>::quiet_NaN(), -1.0}) {
    Defaults caps;
    caps.capd = capd;
    caps.run(1, 1, 2.0);
    EXPECT_EQ(caps.capd, 0.1016) << capd;
    EXPECT_EQ(caps.hweir[0], 0.0762) << capd;
    EXPECT_EQ(caps.dcclr[0], 0.0762 - 0.0127) << capd;
  }

  struct Case {
    double top, bottom, strh;
    double wtop, wbot, hamm, strh_after;
  };
  const double ts = 0.6, clr = 0.04;
  const Case cases[] = {
      {RMISS, 0.2, 0.05, RMISS, 200.0, 50.0, 0.05},     // sloped: the straight height given
      {RMISS, 0.2, RMISS, RMISS, 200.0, 0.0, 0.0},      // sloped: a missing one is 0
      {RMISS, RMISS, 0.05, RMISS, RMISS, 560.0, 0.05},  // vertical: spacing less clearance
      {0.2, 0.2, 0.05, 200.0, 200.0, 560.0, 0.05},      // (given, vertical)
      {RMISS, 0.2, -1.0, RMISS, 200.0, 0.0, 0.0},       // sloped: a refused one as a missing one
      {0.2, 0.2, -1.0, 200.0, 200.0, 560.0, RMISS},     // vertical: not read; refused, handed back as a
                                                        // missing one (once as given)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top << " " << c.bottom << " " << c.strh);
    const std::int64_t one = 1;
    const Ints iedge = {1, 1, 1, 1};
    Ints iedgeout{};
    const Reals top = {c.top, 0, 0, 0}, bot = {c.bottom, 0, 0, 0}, cl = {clr, 0, 0, 0}, hw = {0.05, 0, 0, 0};
    Reals strh = {c.strh, 0, 0, 0}, wt{}, wb{}, ha{}, clmm{}, hwmm{};
    double tsmm = 0.0;
    ::KOLM_DC_XYZ(&one, iedge.data(), iedgeout.data(), top.data(), wt.data(), bot.data(), wb.data(), strh.data(),
                  ha.data(), cl.data(), clmm.data(), hw.data(), hwmm.data(), &ts, &tsmm);
    EXPECT_EQ(wt[0], c.wtop);
    EXPECT_EQ(wb[0], c.wbot);
    EXPECT_DOUBLE_EQ(ha[0], c.hamm);
    EXPECT_EQ(strh[0], c.strh_after);
  }
}

// A vertical downcomer whose clearance lies above the tray spacing has no straight height (the
// spacing less the clearance came back as -37.3 mm): 1e35, with one line naming the layout. A
// clearance equal to the spacing leaves a height of 0; a sloped downcomer keeps its own.
TEST(TrayDefaults, AClearanceAboveTheTraySpacingLeavesNoStraightHeight) {
  struct Case {
    double bottom, clearance, hamm;
    bool line;
  };
  const double ts = 0.6;
  for (const Case& c : {Case{0.2, 0.6373, RMISS, true}, Case{0.2, 0.6, 0.0, false}, Case{0.1, 0.6373, 50.0, false}}) {
    SCOPED_TRACE(testing::Message() << c.bottom << " " << c.clearance);
    const std::int64_t two = 2;
    const Ints iedge = {1, 1, 1, 1};
    Ints iedgeout{};
    const Reals top = {0.2, 0.2, 0, 0}, bot = {c.bottom, 0.2, 0, 0}, cl = {c.clearance, 0.04, 0, 0};
    const Reals hw = {0.05, 0.05, 0, 0};
    Reals strh = {0.05, 0.05, 0, 0}, wt{}, wb{}, ha{}, clmm{}, hwmm{};
    double tsmm = 0.0;
    const kolm::testing::HistoryCapture history;
    ::KOLM_DC_XYZ(&two, iedge.data(), iedgeout.data(), top.data(), wt.data(), bot.data(), wb.data(), strh.data(),
                  ha.data(), cl.data(), clmm.data(), hw.data(), hwmm.data(), &ts, &tsmm);
    EXPECT_DOUBLE_EQ(ha[0], c.hamm);
    EXPECT_DOUBLE_EQ(ha[1], 560.0);
    ASSERT_EQ(history.lines().size(), c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_EQ(history.lines()[0].text.rfind(" KOLM_DC_XYZ: NO STRAIGHT HEIGHT, DCCLR ABOVE TSPACE", 0), 0u);
    }
  }
}

TEST(TrayDefaults, FlowPathsAndPassOffsets) {
  const double d = 3000.0;
  Reals fp{};
  const Reals wt1 = {300.0, 0.0, 0.0, 0.0}, wb1 = {250.0, 0.0, 0.0, 0.0};
  FLOWPATHL(1, d, wt1.data(), wb1.data(), fp.data());
  EXPECT_EQ(fp[0], 2450.0);
  // Four passes: cell 4 holds X and XB.
  const Reals wt = {200.0, 250.0, 220.0, 700.0}, wb = {180.0, 230.0, 210.0, 705.0};
  FLOWPATHL(4, d, wt.data(), wb.data(), fp.data());
  EXPECT_EQ(fp, (Reals{505.0, 1500.0 - 125.0 - 705.0 - 210.0, 520.0, 1500.0 - 700.0 - 220.0 - 115.0}));
  EXPECT_EQ(PASSDIST(1, 4, wt.data(), wb.data(), fp.data(), 0.0), 200.0);
  EXPECT_EQ(PASSDIST(2, 4, wt.data(), wb.data(), fp.data(), 0.0), 200.0 + 210.0 + 505.0);
  const double fourth = PASSDIST(4, 4, wt.data(), wb.data(), fp.data(), 0.0);
  EXPECT_EQ(fourth, 220.0 + 180.0 + 520.0);
  // A pass without an offset returns the previous distance the caller holds, never one left by
  // another call; another layout writes nothing.
  EXPECT_EQ(PASSDIST(5, 4, wt.data(), wb.data(), fp.data(), fourth), 220.0 + 180.0 + 520.0);
  EXPECT_EQ(PASSDIST(5, 4, wt.data(), wb.data(), fp.data(), 0.0), 0.0);
  const Reals before = fp;
  FLOWPATHL(5, d, wt.data(), wb.data(), fp.data());
  EXPECT_EQ(fp, before);
}

TEST(TrayDefaults, ClassCodesAndSmallDefaults) {
  EXPECT_EQ(NOMCAPDIAM(0.127), 2);
  EXPECT_EQ(NOMCAPDIAM(0.1271), 3);
  EXPECT_EQ(NOMCAPDIAM(0.0889), 1);
  EXPECT_EQ(NOMCAPDIAM(std::nan("")), 1);
  for (const auto& [h, code] : std::vector<std::pair<double, std::int64_t>>{{0.0318, 3}, {0.03175, 2}, {0.01905, 1}}) {
    EXPECT_EQ(::KOLM_NORMINALSKIRTHEIGHT(&h), code) << h;
  }
  EXPECT_EQ(CAPLAYMODE(10, 2), 1);
  EXPECT_EQ(CAPLAYMODE(IMISS, 2), 2);
  EXPECT_EQ(CAPLAYMODE(10, IMISS), 3);
  EXPECT_EQ(CAPLAYMODE(IMISS, IMISS), 4);
  EXPECT_EQ(CAPSPCDEF(RMISS, 0.1), 0.025);
  EXPECT_EQ(CAPSPCDEF(0.02, 0.1), 0.02);
  const double holed = 0.0127, ratio = 0.1;
  double pitch = 0.0;
  ::KOLM_HOLEPITCHDEF(&holed, &ratio, &pitch);
  EXPECT_DOUBLE_EQ(pitch, 0.951 * 0.0127 / std::sqrt(0.1));
  // A ratio so small that the pitch passes 1e30: 1e35, named (it came back so without a line).
  const double tiny = 1e-300;
  kolm::testing::HistoryCapture history;
  ::KOLM_HOLEPITCHDEF(&holed, &tiny, &pitch);
  EXPECT_EQ(pitch, RMISS);
  ASSERT_EQ(history.lines().size(), 1U);
  EXPECT_EQ(history.lines()[0].text.substr(0, 42), " KOLM_HOLEPITCHDEF: PITCH WITHOUT A VALUE ");
}

TEST(TrayDefaultTwins, VerticalDowncomerBottomIsTheTop) {
  // A bottom width equal to the top width makes the downcomer vertical: the bottom takes the top,
  // derivatives included.
  const kolm::testing::ActiveDirections dirs(2);
  std::array<Dual, 4> top = {Dual(0.3), Dual(0.2), Dual(0.2), Dual(0.2)}, bot = top, clr, hw, tmm, bmm, cmm, hmm;
  top[0].d[0] = 1.0;
  bot[0].d[1] = 1.0;
  clr.fill(Dual(0.04));
  hw.fill(Dual(0.05));
  std::array<double, 4> strh = {RMISS, RMISS, RMISS, RMISS}, ha{};
  Ints edge = {1, 1, 1, 1}, eo{};
  Dual tsmm;
  KOLM_DC_XYZ<Dual>(1, edge.data(), eo.data(), top.data(), tmm.data(), bot.data(), bmm.data(), strh.data(), ha.data(),
                    clr.data(), cmm.data(), hw.data(), hmm.data(), Dual(0.6), tsmm);
  EXPECT_DOUBLE_EQ(bmm[0].v, 300.0);
  EXPECT_DOUBLE_EQ(bmm[0].d[0], 1000.0);
  EXPECT_EQ(bmm[0].d[1], 0.0);
  EXPECT_EQ(strh[0], RMISS);  // a vertical downcomer leaves the straight height alone
}

TEST(TrayDefaultTwins, MatchDifferences) {
  using kolm::testing::expect_twin_matches;
  // Defaults computed from the diameter and the weir height carry their derivatives; a given
  // cell keeps its own.
  expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        double capd = 0.1016;
        std::array<R, 4> hweir = {in[1], R(RMISS), R(RMISS), R(RMISS)};
        std::array<R, 4> dcclr = {R(RMISS), in[2], R(RMISS), R(RMISS)};
        std::array<R, 4> dctopw = {R(RMISS), R(RMISS), R(RMISS), R(RMISS)};
        Ints iedge = kIMissing, n1 = kIMissing, n2 = kIMissing, n3 = kIMissing;
        KOLM_TRAYDIMENSION_DEF<R>(1, 4, in[0], capd, hweir.data(), dcclr.data(), dctopw.data(), iedge.data(),
                                  n1.data(), n2.data(), n3.data());
        std::array<R, 4> mm{}, bmm{}, cmm{}, hmm{};
        std::array<double, 4> strh = {RMISS, RMISS, RMISS, RMISS}, ha{};
        std::array<R, 4> bot = {in[3], R(RMISS), R(RMISS), R(RMISS)};
        R tsmm;
        Ints eo{};
        KOLM_DC_XYZ<R>(4, iedge.data(), eo.data(), dctopw.data(), mm.data(), bot.data(), bmm.data(), strh.data(),
                       ha.data(), dcclr.data(), cmm.data(), hweir.data(), hmm.data(), in[4], tsmm);
        std::array<R, 4> fp{};
        FLOWPATHL<R>(2, in[0], dctopw.data(), bot.data(), fp.data());
        R pitch;
        KOLM_HOLEPITCHDEF<R>(in[1], in[2], pitch);
        KOLM_BOTTOMDCWIDTH_DEF<R>(4, bot.data(), dctopw.data());
        return std::vector<R>{dctopw[0], dctopw[1], dctopw[2], dcclr[0], dcclr[3], hmm[3], mm[2], bmm[0], bmm[1],
                              cmm[0], tsmm, fp[0], fp[1], pitch, bot[1], CAPSPCDEF<R>(R(RMISS), in[1])};
      },
      {{2.0, 0.05, 0.03, 0.25, 0.6}, {3.5, 0.02, 0.04, 0.3, 0.45}});
}

}  // namespace
