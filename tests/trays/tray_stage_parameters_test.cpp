// Stage parameters of trays and their default correlation codes (XV_TRAYPAR2, G_XV_TRAYPAR2,
// XV_TRCORRDEF).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <cstdint>
#include <string>
#include <vector>

#include "kolm/packing_defaults.h"
#include "kolm/tray_geometry.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "trays/tray_stage_parameters.h"
#include "support/history_capture.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::DerivArray;

TEST(StageParameters, TrayCodes) {
  struct Case {
    std::int64_t type, a, c, d;  // in
    std::array<std::int64_t, 4> want;
  };
  const Case cases[] = {
      {1, IMISS, IMISS, IMISS, {1, 1, 1, 1}},   {2, IMISS, IMISS, IMISS, {21, 1, 2, 1}},
      {4, IMISS, IMISS, IMISS, {11, 1, 1, 1}},  {10, IMISS, IMISS, IMISS, {IMISS, 1, IMISS, IMISS}},
      {2, 22, IMISS, IMISS, {22, 1, 2, 2}},     {2, 5, IMISS, IMISS, {5, 1, 2, 2}},
      {2, 5, 3, IMISS, {5, 1, 3, 1}},           {2, IMISS, IMISS, 7, {21, 1, 2, 7}},
  };
  for (const Case& c : cases) {
    std::int64_t a = c.a, b = IMISS, cc = c.c, d = c.d;
    XV_TRCORRDEF(&c.type, &a, &b, &cc, &d);
    EXPECT_EQ((std::array<std::int64_t, 4>{a, b, cc, d}), c.want) << c.type;
  }
}

// One tray through XV_TRAYPAR2. Width arrays have a fourth canary cell that must stay untouched.
struct Tray {
  std::int64_t type = 2, npass = 1;
  double d = 1.0;
  std::array<double, 4> weir{0.05, 0.05, 0.05, 0.05};
  std::array<double, 4> top{0.15, RMISS, RMISS, -7.0};
  std::array<double, 4> bottom{0.15, RMISS, RMISS, -7.0};
  double x = RMISS, cap = RMISS, unused = 0;
  std::int64_t codes[4] = {IMISS, IMISS, IMISS, IMISS};
  double acol = -1, aa = -1, ad = 0.5, flow = -1, g = 1, wl = -1, hw = -1, f1 = RMISS, f2 = RMISS;
  double wl10 = RMISS;
  std::int64_t ndc = IMISS;
  double w = 0, e = 0, p = 0, phi = 0;

  Tray& run() {
    XV_TRAYPAR2(&type, &npass, &d, weir.data(), top.data(), bottom.data(), &x, &cap, &unused, &codes[0], &codes[1],
                &codes[2], &codes[3], &acol, &aa, &ad, &flow, &g, &wl, &hw, &f1, &f2, &wl10, &ndc, &w, &e, &p, &phi);
    return *this;
  }
  // The derivative entry at one direction, the derivative columns in `c`: of the diameter, the weir
  // heights, widths and position, and of the column, active and downcomer areas, flow path and weir
  // length.
  struct Columns {
    double gd = 1.0, gx = 0.0;
    std::array<double, 4> gw{}, gt{}, gb{};
    std::array<double, 5> gr{};
  };
  Tray& run_twin(Columns& c) {
    const std::int64_t dirs = 1, ld = 1;
    G_XV_TRAYPAR2(&dirs, &type, &npass, &d, &c.gd, &ld, weir.data(), c.gw.data(), &ld, top.data(), c.gt.data(), &ld,
                  bottom.data(), c.gb.data(), &ld, &x, &c.gx, &ld, &cap, &unused, &codes[0], &codes[1], &codes[2],
                  &codes[3], &acol, &c.gr[0], &ld, &aa, &c.gr[1], &ld, &ad, &c.gr[2], &ld, &flow, &c.gr[3], &ld, &g,
                  &wl, &c.gr[4], &ld, &hw, &f1, &f2, &wl10, &ndc, &w, &e, &p, &phi);
    return *this;
  }
};

// A tray of 3 m of the given type, passes and multiple downcomers (IMISS: none) whose layout is left
// to the defaults, with the extras of every layout (a flow-path weight of 0.6, downcomers of 0.05 m
// at a pitch of 0.1 m, 0.01 m off each end, nine tenths active); the fourth width cells canaries.
Tray default_layout(std::int64_t type, std::int64_t npass, std::int64_t rows) {
  Tray t;
  t.type = type;
  t.npass = npass;
  t.ndc = rows;
  t.d = 3.0;
  t.weir = {RMISS, RMISS, RMISS, RMISS};
  t.top = {RMISS, RMISS, RMISS, -7.0};
  t.bottom = {RMISS, RMISS, RMISS, -7.0};
  t.g = 0.6;
  t.w = 0.05;
  t.e = 0.01;
  t.p = 0.1;
  t.phi = 0.9;
  return t;
}

// The real words a tray stage hands back: x, cap, column area, active area, downcomer area, flow
// path, g, weir length, mean weir height, then the weir heights, top and bottom widths.
std::vector<double> words(const Tray& t) {
  std::vector<double> w{t.x, t.cap, t.acol, t.aa, t.ad, t.flow, t.g, t.wl, t.hw};
  w.insert(w.end(), t.weir.begin(), t.weir.end());
  w.insert(w.end(), t.top.begin(), t.top.end());
  w.insert(w.end(), t.bottom.begin(), t.bottom.end());
  return w;
}

// The lines a call wrote, without their padding.
std::vector<std::string> lines_of(const kolm::testing::HistoryCapture& history) {
  std::vector<std::string> lines;
  for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
  return lines;
}

double area(double d, double h1, double h2) { return 1e6 * KOLM_CALARE(&d, &h1, &h2); }
double chord(double d, double h) { return 2.0 * std::sqrt((d - h) * h); }

TEST(StageParameters, OnePassExample) {
  for (const double g : {1.0, 0.0, 0.4}) {
    Tray t;
    t.g = g;
    t.run();
    const double aa = area(1, 0.15, 0.15), lw = chord(1, 0.15);
    EXPECT_NEAR(t.acol, 3.141592654 / 4, 1e-9);
    EXPECT_NEAR(t.aa, aa, 1e-12);
    EXPECT_NEAR(t.wl, lw, 1e-12);
    EXPECT_NEAR(t.ad, (t.acol - aa) / 2, 1e-12);  // the 0.5 passed in is ignored
    EXPECT_NEAR(t.flow, g * aa / lw + (1 - g) * 0.7, 1e-12);
    EXPECT_EQ(t.g, g);
    EXPECT_EQ(t.hw, 0.05);
    EXPECT_EQ(t.f1, 1.0);
    EXPECT_EQ(t.f2, 0.8);
    EXPECT_EQ(t.codes[0], 21);
  }
  // A factor above the marker is missing, as the marker is: it takes its default.
  Tray given;
  given.f1 = 2e35;
  given.f2 = 0.5;
  given.run();
  EXPECT_EQ(given.f1, 1.0);
  EXPECT_EQ(given.f2, 0.5);
}

TEST(StageParameters, MultipleDowncomerRows) {
  Tray t;
  t.ndc = 3;
  t.p = 0.1;
  t.w = 0.05;
  t.e = 0.01;
  t.g = 0.3;
  t.run();
  double lw = 0;
  for (const double x : {0.375, 0.525, 0.625}) lw += chord(1, x) - 0.02;
  EXPECT_NEAR(t.wl, lw, 1e-12);
  EXPECT_NEAR(t.ad, 0.05 * lw, 1e-12);
  EXPECT_NEAR(t.aa, t.acol - t.ad, 1e-12);
  EXPECT_EQ(t.g, 1.0);
  EXPECT_NEAR(t.flow, t.aa / 1 / lw, 1e-12);
  Tray two = t;
  two.ndc = 2;
  two.run();
  EXPECT_NEAR(two.wl, 2 * (chord(1, 0.425) - 0.02), 1e-12);  // both chords at the edge nearer the wall
}

// Downcomers that cannot stand across the column at their pitch (a host's garbage count among
// them) make no layout: the areas and lengths come back missing, at once, named by one line (once
// without a line), in both entries. A pitch refused (below 0, not a number) is its own line's.
TEST(StageParameters, MultipleDowncomersThatDoNotFit) {
  struct Case {
    std::int64_t n;
    double p, w;
  };
  const std::string no_layout = " XV_TRAYPAR2: NO LAYOUT, DOWNCOMERS DO NOT FIT";
  for (const Case c : {Case{std::numeric_limits<std::int64_t>::max(), 0.1, 0.05}, Case{11, 0.1, 0.05},
                       Case{3, 0.0, 0.05}, Case{3, -0.1, 0.05}, Case{2, std::nan(""), 0.05},
                       Case{1000000, 1e-300, 0.05}}) {
    SCOPED_TRACE(testing::Message() << c.n << " at " << c.p);
    Tray t;
    t.ndc = c.n;
    t.p = c.p;
    t.w = c.w;
    Tray twin = t;
    kolm::testing::HistoryCapture history;
    t.run();
    EXPECT_EQ(t.wl, RMISS);
    EXPECT_EQ(t.aa, RMISS);
    EXPECT_EQ(t.ad, RMISS);
    EXPECT_EQ(t.flow, RMISS);
    EXPECT_NEAR(t.acol, 3.141592654 / 4, 1e-9);
    const std::vector<std::string> want{c.p >= 0.0 ? no_layout : " XV_TRAYPAR2: DOWNCOMER_PITCH OUT OF RANGE"};
    EXPECT_EQ(lines_of(history), want);
    history.clear();
    Tray::Columns g;
    twin.run_twin(g);
    EXPECT_EQ(lines_of(history), want);
    EXPECT_EQ(words(twin), words(t));
  }
}

TEST(StageParameters, TypeTenActiveFraction) {
  for (const double phi : {1.2, 1.0, 0.8}) {
    Tray t;
    t.type = 10;
    t.phi = phi;
    t.g = 0.2;
    t.run();
    EXPECT_NEAR(t.aa, phi * t.acol, 1e-15);
    EXPECT_EQ(t.ad, phi >= 1 ? 0.0 : t.acol - t.aa);
    EXPECT_EQ(t.wl, 1.0);
    EXPECT_EQ(t.g, 1.0);
    EXPECT_NEAR(t.flow, t.aa / t.wl, 1e-15);
    EXPECT_EQ(t.codes[0], IMISS);
  }
  Tray t;
  t.type = 10;
  t.phi = 0.8;
  t.wl10 = 0.7;
  t.run();
  EXPECT_EQ(t.wl, 0.7);
}

// Where the inputs a layout reads have values, the first result it leaves without one for a cause
// of its own is named by one line, in both entries (these came back 1e35 without a line): a column
// of diameter 0 (chords beyond the circle: no active area; four passes: no off-centre position to
// balance), a type-10 weir length of 0 (a flow path of the active area over no weir). In the
// derivative entry a result whose value is a number but whose derivative is not (the diameter's
// seed handed not a number) is 1e35 with zero derivatives, named by its derivative's line, where
// the value-only entry's number stands without one.
TEST(StageParameters, AResultLeftWithoutAValueIsNamed) {
  struct Case {
    const char* what;
    void (*set)(Tray&);
    double seed;
    const char* base_line;  // empty: none
    const char* twin_line;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"one pass on a column of 0 m", [](Tray& t) { t.d = 0.0; }, 1.0, "ACTIVE_AREA WITHOUT A VALUE",
       "ACTIVE_AREA WITHOUT A VALUE"},
      {"four passes on a column of 0 m",
       [](Tray& t) {
         t = default_layout(2, 4, IMISS);
         t.d = 0.0;
       },
       1.0, "X WITHOUT A VALUE", "X WITHOUT A VALUE"},
      {"type 10 over a weir of 0 m",
       [](Tray& t) {
         t.type = 10;
         t.phi = 0.9;
         t.wl10 = 0.0;
       },
       1.0, "FLOW_PATH WITHOUT A VALUE", "FLOW_PATH WITHOUT A VALUE"},
      {"the diameter's seed not a number", [](Tray&) {}, nan, "", "COLUMN_AREA DERIVATIVE NOT FINITE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tray t;
    c.set(t);
    Tray twin = t;
    kolm::testing::HistoryCapture history;
    t.run();
    const auto line = [](const char* text) {
      return *text == '\0' ? std::vector<std::string>{} : std::vector<std::string>{std::string(" XV_TRAYPAR2: ") + text};
    };
    EXPECT_EQ(lines_of(history), line(c.base_line));
    history.clear();
    Tray::Columns g;
    g.gd = c.seed;
    twin.run_twin(g);
    EXPECT_EQ(lines_of(history), line(c.twin_line));
    const std::vector<double> base = words(t), got = words(twin);
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_TRUE(std::bit_cast<std::uint64_t>(got[k]) == std::bit_cast<std::uint64_t>(base[k]) || got[k] == RMISS)
          << "word " << k;
    for (const double d : g.gr) EXPECT_TRUE(std::isfinite(d));
  }
}

TEST(StageParameters, PassLayoutsAndCanaryCells) {
  for (std::int64_t np = 1; np <= 4; ++np) {
    SCOPED_TRACE(np);
    Tray t;
    t.npass = np;
    t.d = 3.0;
    t.top = {RMISS, RMISS, RMISS, -7.0};
    t.bottom = {RMISS, RMISS, RMISS, -7.0};
    t.weir = {RMISS, RMISS, RMISS, RMISS};
    t.run();
    EXPECT_EQ(t.top[3], -7.0);
    EXPECT_EQ(t.bottom[3], -7.0);
    const int cells = np == 1 ? 1 : (np == 4 ? 3 : 2);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(t.top[k] == RMISS, k >= cells) << k;
      EXPECT_EQ(t.bottom[k], t.top[k]) << k;
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(t.weir[k] == RMISS, k >= np) << k;
    EXPECT_EQ(t.x == RMISS, np < 3);
    if (np >= 3) {
      EXPECT_GT(t.x, 3.0 / 20);
      EXPECT_LT(t.x, 3.0 / 1.9);
    }
    EXPECT_GT(t.aa, 0.5 * t.acol);
    EXPECT_LT(t.aa, t.acol);
    EXPECT_NEAR(t.ad, (t.acol - t.aa) / 2, 1e-12);
    EXPECT_GT(t.flow, 0.0);
    EXPECT_GT(t.wl, 0.0);
  }
  // A given position is kept. One that is not a number has no value, and is balanced as a missing
  // one is (it once placed the downcomer nowhere, every area and length missing).
  Tray t;
  t.npass = 4;
  t.d = 3.0;
  t.x = 0.8;
  t.run();
  EXPECT_EQ(t.x, 0.8);
  for (std::int64_t np = 3; np <= 4; ++np) {
    Tray none, missing;
    none.npass = missing.npass = np;
    none.d = missing.d = 3.0;
    none.x = std::nan("");
    none.run();
    missing.run();
    EXPECT_EQ(none.x, missing.x) << np;
    EXPECT_EQ(none.aa, missing.aa) << np;
    EXPECT_EQ(none.wl, missing.wl) << np;
    EXPECT_LT(none.aa, RMISS) << np;
  }
}

// Every input of a tray stage is a length, a fraction of an area or the weight g, none with a
// meaning below 0 or as not a number: such a cell is refused and taken exactly as the same cell
// missing (its default, or no value), with one line naming it. Once a
// diameter of -1 m gave top widths of -0.098 m and a weir length of 0.74 m, a weir height of -1 m
// a mean weir height of -1 m, a centre width of -1 m an active area of 7.80 m2 (4.24 m2 at the
// default), g = -1 a flow path of 0.4166 m and an active fraction of -1 a downcomer area of
// 14.1 m2. A cell the call does not read comes back as a missing one (it once came back as
// handed, without a line).
TEST(StageParameters, ARefusedCellIsTakenAsTheMissingOne) {
  struct Case {
    const char* what;
    std::int64_t type, npass, rows;
    void (*set)(Tray&, double);
    const char* line;
  };
  const Case cases[] = {
      {"diameter", 2, 4, IMISS, [](Tray& t, double v) { t.d = v; }, "D"},
      {"weir height of pass 2", 2, 4, IMISS, [](Tray& t, double v) { t.weir[1] = v; }, "WEIR"},
      {"centre top width", 2, 4, IMISS, [](Tray& t, double v) { t.top[1] = v; }, "TOP"},
      {"side bottom width", 2, 2, IMISS, [](Tray& t, double v) { t.bottom[0] = v; }, "BOTTOM"},
      {"off-centre position", 2, 3, IMISS, [](Tray& t, double v) { t.x = v; }, "X"},
      {"cap diameter", 1, 2, IMISS, [](Tray& t, double v) { t.cap = v; }, "CAP"},
      {"flow-path weight", 2, 4, IMISS, [](Tray& t, double v) { t.g = v; }, "G"},
      {"type-10 weir length", 10, 1, IMISS, [](Tray& t, double v) { t.wl10 = v; }, "WEIR_LENGTH10"},
      {"active fraction", 10, 1, IMISS, [](Tray& t, double v) { t.phi = v; }, "ACTIVE_FRACTION"},
      {"end clearance", 2, 1, 3, [](Tray& t, double v) { t.e = v; }, "END_CLEARANCE"},
      {"downcomer pitch", 2, 1, 3, [](Tray& t, double v) { t.p = v; }, "DOWNCOMER_PITCH"},
      // (cells not read)
      {"position of two passes", 2, 2, IMISS, [](Tray& t, double v) { t.x = v; }, "X"},
      {"cap diameter of a sieve tray", 2, 2, IMISS, [](Tray& t, double v) { t.cap = v; }, "CAP"},
      {"pitch of one downcomer", 2, 1, 1, [](Tray& t, double v) { t.p = v; }, "DOWNCOMER_PITCH"},
  };
  const auto tray = [](const Case& c) { return default_layout(c.type, c.npass, c.rows); };
  for (const Case& c : cases) {
    Tray missing = tray(c);
    c.set(missing, RMISS);
    missing.run();
    for (const double v : {-1.0, -1e-300, std::nan("")}) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << v);
      Tray refused = tray(c);
      c.set(refused, v);
      kolm::testing::HistoryCapture history;
      refused.run();
      std::vector<std::string> lines;
      for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
      EXPECT_EQ(lines, std::vector<std::string>{std::string(" XV_TRAYPAR2: ") + c.line + " OUT OF RANGE"});
      const std::vector<double> got = words(refused), want = words(missing);
      for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got[k]), std::bit_cast<std::uint64_t>(want[k])) << "word " << k;
      for (const double w : got) EXPECT_FALSE(w < 0.0 && w != -7.0);
    }
  }
  // What the host gets: a refused centre width of four passes is the default one (active area
  // 4.24 m2), a refused weir height of pass 2 the copy of pass 1's.
  Tray centre = tray(cases[2]);
  centre.top[1] = -1.0;
  centre.run();
  EXPECT_NEAR(centre.aa, 4.23932, 1e-5);
  EXPECT_EQ(centre.top[1], 0.08 * 3.0);
  Tray weir = tray(cases[1]);
  weir.weir = {0.05, -1.0, RMISS, RMISS};
  weir.run();
  EXPECT_EQ(weir.hw, 0.05);
  EXPECT_EQ(weir.weir[1], 0.05);
}

// The weir heights and widths of the passes a tray has not are the host's: neither read nor
// written, whatever the layout (the pass layouts read the cells of their passes, the
// multiple-downcomer and type-10 layouts the first weir height only, and the defaults walk the
// passes: the weir heights of the passes, the top widths by kind, the bottom widths of the passes,
// each missing one from the top width of its cell). Held in every layout of one to three passes,
// with the host's cells beyond at values no input takes: they come back bit for bit, derivative
// columns too, and every other word and line is the call's with them missing. (A weir height of
// -1 m beyond two passes came back 1e35, named " XV_TRAYPAR2: WEIR OUT OF RANGE".)
TEST(StageParameters, CellsBeyondThePassesAreTheHosts) {
  struct Layout {
    const char* what;
    std::int64_t type, downcomers;
  };
  const Layout layouts[] = {{"sieve", 2, IMISS}, {"caps, three downcomers across", 1, 3}, {"type 10", 10, IMISS}};
  const double odd[] = {std::nan(""), -1.0, 1e36, -1e35, 5e32};
  for (const Layout& l : layouts)
    for (const std::int64_t np : {1, 2, 3})
      for (const double v : odd) {
        SCOPED_TRACE(testing::Message() << l.what << ", " << np << " passes, the cells beyond at " << v);
        const auto n = static_cast<std::size_t>(np);
        const auto tray = [&](double beyond) {
          Tray t = default_layout(l.type, np, l.downcomers);
          for (std::size_t k = n; k < 4; ++k) t.weir[k] = beyond;
          for (std::size_t k = n; k < 3; ++k) t.top[k] = t.bottom[k] = beyond;
          return t;
        };
        Tray missing = tray(RMISS), given = tray(v);
        missing.run();
        std::vector<std::string> lines;
        {
          const kolm::testing::HistoryCapture history;
          given.run();
          for (const auto& x : history.lines()) lines.push_back(x.text);
        }
        EXPECT_TRUE(lines.empty());
        std::vector<double> got = words(given), want = words(missing);
        // (the host's cells: the weir heights from word 9, the top widths from 13, the bottom from 17)
        for (std::size_t k = n; k < 4; ++k) want[9 + k] = v;
        for (std::size_t k = n; k < 3; ++k) want[13 + k] = want[17 + k] = v;
        for (std::size_t k = 0; k < got.size(); ++k)
          EXPECT_EQ(std::bit_cast<std::uint64_t>(got[k]), std::bit_cast<std::uint64_t>(want[k])) << "word " << k;
        // The derivative entry, the diameter moving: the same words, the derivative columns of the
        // cells beyond as the host gave them.
        Tray twin = tray(v);
        Tray::Columns g;
        g.gw.fill(7.0), g.gt.fill(7.0), g.gb.fill(7.0);
        const std::vector<double> values = words(twin.run_twin(g));
        for (std::size_t k = 0; k < values.size(); ++k)
          EXPECT_EQ(std::bit_cast<std::uint64_t>(values[k]), std::bit_cast<std::uint64_t>(want[k])) << "word " << k;
        for (std::size_t k = n; k < 4; ++k) EXPECT_EQ(g.gw[k], 7.0) << k;
        for (std::size_t k = n; k < 3; ++k) EXPECT_TRUE(g.gt[k] == 7.0 && g.gb[k] == 7.0) << k;
      }
}

// One downcomer stands at the centre: no position reads its pitch, and one that is missing leaves
// the layout what it is at any pitch (it once left every area and length missing).
TEST(StageParameters, OneDowncomerReadsNoPitch) {
  Tray given, missing;
  given.ndc = missing.ndc = 1;
  given.w = missing.w = 0.05;
  given.e = missing.e = 0.01;
  given.p = 0.3;
  missing.p = RMISS;
  given.run();
  missing.run();
  EXPECT_NEAR(given.wl, chord(1, 0.525) - 0.02, 1e-12);
  EXPECT_EQ(missing.wl, given.wl);
  EXPECT_EQ(missing.aa, given.aa);
  EXPECT_EQ(missing.ad, given.ad);
  EXPECT_EQ(missing.flow, given.flow);
}

// A pass count outside 1 to 4 lays the tray out as four passes. Below one pass the defaults
// complete no bottom width and copy no weir height forward: what the layout forms from a cell so
// left missing is 1e35, derivatives 0, in both entries, and the rest is the four-pass tray's. The
// active area is shared among the passes of a count that is given and one or more: a missing
// count (99999999) once gave a flow path of 1.6e-8 m at g = 1, one of -5 passes 0.41 m at g = 0.
TEST(StageParameters, PassCountsOutsideOneToFour) {
  struct Case {
    std::int64_t npass;
    bool widths, weirs;        // bottom widths 1 and 2, weir heights 1 to 3 given
    bool layout, mean_height;  // the areas, weir length and position, the mean weir height: the four-pass ones
    bool flow;                 // a flow path is formed
    double g;
  };
  const Case cases[] = {
      {5, false, false, true, true, true, 0.6},       {IMISS, false, false, true, true, false, 1.0},
      {0, false, false, false, false, false, 0.6},    {-1, false, true, false, true, false, 0.6},
      {0, true, false, true, false, false, 0.6},      {-5, true, true, true, true, false, 0.0},
  };
  constexpr std::size_t kX = 0, kAcol = 2, kAa = 3, kAd = 4, kFlow = 5, kWl = 7, kHw = 8, kWeir = 9, kBottom = 17;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.npass << (c.widths ? ", widths" : "") << (c.weirs ? ", weirs" : ""));
    const auto tray = [&c](std::int64_t npass) {
      Tray t;
      t.npass = npass;
      t.d = 3.0;
      t.g = c.g;
      t.weir = {c.weirs ? 0.05 : RMISS, c.weirs ? 0.06 : RMISS, c.weirs ? 0.07 : RMISS, RMISS};
      t.top = {RMISS, RMISS, RMISS, -7.0};
      t.bottom = {c.widths ? 0.3 : RMISS, c.widths ? 0.25 : RMISS, RMISS, -7.0};
      return t;
    };
    Tray four = tray(4), t = tray(c.npass);
    four.run();
    std::vector<double> want = words(four);
    const bool below_one = c.npass < 1;
    for (const std::size_t k : {kX, kAa, kAd, kWl})
      if (!c.layout) want[k] = RMISS;
    if (!c.mean_height) want[kHw] = RMISS;
    if (!c.flow) want[kFlow] = RMISS;
    if (below_one) {  // the weir heights after the first, and the bottom widths, stay as given
      for (int k = 1; k < 4; ++k)
        if (!c.weirs || k == 3) want[kWeir + k] = RMISS;
      for (int k = 0; k < 3; ++k)
        if (!c.widths || k == 2) want[kBottom + k] = RMISS;
    }
    kolm::testing::HistoryCapture history;
    std::vector<double> got = words(t.run());
    // (a count below one pass, or missing, shares the active area among none: named)
    const std::vector<std::string> lines =
        c.npass == IMISS ? std::vector<std::string>{" XV_TRAYPAR2: NPASS MISSING"}
        : below_one      ? std::vector<std::string>{" XV_TRAYPAR2: NPASS OUT OF RANGE"}
                         : std::vector<std::string>{};
    EXPECT_EQ(lines_of(history), lines);
    history.clear();
    if (c.flow) {  // five passes share the active area by five
      EXPECT_NEAR(got[kFlow], four.flow + c.g * four.aa / four.wl * (1.0 / 5 - 1.0 / 4), 1e-12);
      got[kFlow] = want[kFlow];
    }
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got[k]), std::bit_cast<std::uint64_t>(want[k])) << "word " << k;
    // The derivative entry, the diameter moving: the same words, no derivative of a missing one.
    Tray twin = tray(c.npass);
    Tray::Columns g;
    const std::vector<double> values = words(twin.run_twin(g));
    EXPECT_EQ(lines_of(history), lines);
    for (std::size_t k = 0; k < values.size(); ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(values[k]), std::bit_cast<std::uint64_t>(words(t)[k])) << "word " << k;
    const std::size_t results[] = {kAcol, kAa, kAd, kFlow, kWl};
    for (std::size_t r = 0; r < 5; ++r)
      EXPECT_EQ(g.gr[r] == 0.0, values[results[r]] == RMISS) << "result " << r << ": " << g.gr[r];
    EXPECT_EQ(g.gx == 0.0, values[kX] == RMISS) << g.gx;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g.gb[k] == 0.0, values[kBottom + k] == RMISS || c.widths) << "bottom " << k;
  }
  // Inside the call, what is so formed has no value: it is not formed from the marker read as a
  // width or height (whose areas and chords happen to be no numbers either, its mean weir height
  // 7.5e34 m).
  double weir[4] = {RMISS, RMISS, RMISS, RMISS}, top[3] = {RMISS, RMISS, RMISS}, bottom[3] = {RMISS, RMISS, RMISS};
  double x = RMISS, cap = RMISS, g = 0.6;
  kolm::trays::TrayFilled filled;
  const auto r = kolm::trays::tray_stage<double>(2, 0, 3.0, weir, top, bottom, x, cap, g,
                                                 {RMISS, IMISS, 0, 0, 0, 0}, filled);
  for (const double v : {r.active_area, r.downcomer_area, r.flow_path, r.weir_length, r.mean_weir_height, x})
    EXPECT_TRUE(kolm::numeric::formed_without_value(v)) << v;
}

// Template level: inputs d, weir 1-4, top 1-3, bottom 1-3, x.
template <std::int64_t Type, std::int64_t Passes, std::int64_t Rows>
auto tray_twin() {
  return [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    R weir[4] = {in[1], in[2], in[3], in[4]}, top[3] = {in[5], in[6], in[7]}, bottom[3] = {in[8], in[9], in[10]};
    R x = in[11];
    double cap = RMISS, g = 0.6;
    kolm::trays::TrayFilled filled;
    const kolm::trays::TrayLayoutExtras extras{RMISS, Rows, 0.05, 0.01, 0.1, 0.9};
    const auto r = kolm::trays::tray_stage<R>(Type, Passes, in[0], weir, top, bottom, x, cap, g, extras, filled);
    return std::vector<R>{r.column_area, r.active_area, r.downcomer_area, r.flow_path, r.weir_length, x};
  };
}

// Template level, every layout cell missing: the one input is d.
template <std::int64_t Passes>
auto tray_twin_missing() {
  return [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    R weir[4] = {R(RMISS), R(RMISS), R(RMISS), R(RMISS)}, top[3] = {R(RMISS), R(RMISS), R(RMISS)},
      bottom[3] = {R(RMISS), R(RMISS), R(RMISS)};
    R x(RMISS);
    double cap = RMISS, g = 0.6;
    kolm::trays::TrayFilled filled;
    const kolm::trays::TrayLayoutExtras extras{RMISS, IMISS, 0, 0, 0, 0};
    const auto r = kolm::trays::tray_stage<R>(2, Passes, in[0], weir, top, bottom, x, cap, g, extras, filled);
    return std::vector<R>{r.column_area, r.active_area, r.downcomer_area, r.flow_path, r.weir_length,
                          Passes >= 3 ? x : R(0.0), top[0], bottom[0]};
  };
}

TEST(StageParameters, TrayGeometryTwinMatches) {
  const std::vector<std::vector<double>> given = {
      {3.0, 0.05, 0.05, 0.06, 0.06, 0.3, 0.25, 0.2, 0.28, 0.22, 0.2, 0.9},
      {2.2, 0.05, 0.04, 0.06, 0.05, 0.25, 0.2, 0.18, 0.22, 0.18, 0.16, 0.6}};
  using kolm::testing::expect_twin_matches;
  expect_twin_matches(tray_twin<2, 1, IMISS>(), given);
  expect_twin_matches(tray_twin<2, 2, IMISS>(), given);
  expect_twin_matches(tray_twin<2, 3, IMISS>(), given);
  expect_twin_matches(tray_twin<2, 4, IMISS>(), given);
  expect_twin_matches(tray_twin<1, 2, 3>(), given);
  expect_twin_matches(tray_twin<10, 1, IMISS>(), given);
  // Missing widths and position: filled from D, the position placed by the balance.
  kolm::testing::TwinTolerance tol;
  tol.rtol = 1e-5;
  expect_twin_matches(tray_twin_missing<1>(), {{3.0}, {1.2}}, tol);
  expect_twin_matches(tray_twin_missing<2>(), {{3.0}, {1.2}}, tol);
  expect_twin_matches(tray_twin_missing<3>(), {{3.0}, {1.2}}, tol);
  expect_twin_matches(tray_twin_missing<4>(), {{3.0}, {1.2}}, tol);
}

// Exported twin with a given layout: inputs d, weir 1-4, top 1-3, bottom 1-3, x.
void tray_entry_check(std::int64_t type, std::int64_t np, std::int64_t ndc) {
  const auto base = [=](const std::vector<double>& in) {
    Tray t;
    t.type = type;
    t.npass = np;
    t.ndc = ndc;
    t.w = 0.05;
    t.e = 0.01;
    t.p = 0.1;
    t.phi = 0.9;
    t.g = 0.6;
    t.d = in[0];
    for (int k = 0; k < 4; ++k) t.weir[k] = in[1 + k];
    for (int k = 0; k < 3; ++k) {
      t.top[k] = in[5 + k];
      t.bottom[k] = in[8 + k];
    }
    t.x = in[11];
    t.run();
    return std::vector<double>{t.acol, t.aa, t.ad, t.flow, t.wl};
  };
  const auto twin = [=](std::int64_t p, const std::vector<double>& in, DerivArray& gin, DerivArray& gout) {
    std::array<double, 4> weir{in[1], in[2], in[3], in[4]};
    std::array<double, 3> top{in[5], in[6], in[7]}, bottom{in[8], in[9], in[10]};
    double x = in[11], cap = RMISS, unused = 0, acol = 0, aa = 0, ad = 0, flow = 0, g = 0.6, wl = 0, hw = 0,
           f1 = RMISS, f2 = RMISS, wl10 = RMISS, w = 0.05, e = 0.01, pitch = 0.1, phi = 0.9;
    std::int64_t c[4] = {IMISS, IMISS, IMISS, IMISS};
    G_XV_TRAYPAR2(&p, &type, &np, &in[0], gin.col(0), gin.ldg(), weir.data(), gin.col(1), gin.ldg(), top.data(),
                  gin.col(5), gin.ldg(), bottom.data(), gin.col(8), gin.ldg(), &x, gin.col(11), gin.ldg(), &cap, &unused,
                  &c[0], &c[1], &c[2], &c[3], &acol, gout.col(0), gout.ldg(), &aa, gout.col(1), gout.ldg(), &ad,
                  gout.col(2), gout.ldg(), &flow, gout.col(3), gout.ldg(), &g, &wl, gout.col(4), gout.ldg(), &hw, &f1,
                  &f2, &wl10, &ndc, &w, &e, &pitch, &phi);
    return std::vector<double>{acol, aa, ad, flow, wl};
  };
  kolm::testing::expect_entry_twin_matches(base, twin,
                                           {{3.0, 0.05, 0.05, 0.06, 0.06, 0.3, 0.25, 0.2, 0.28, 0.22, 0.2, 0.9}});
}

TEST(StageParameters, ExportedTrayTwinMatchesBase) {
  for (std::int64_t np = 1; np <= 4; ++np) tray_entry_check(2, np, IMISS);
  tray_entry_check(1, 2, 3);
  tray_entry_check(10, 1, IMISS);
}

TEST(StageParameters, ExportedTrayTwinWritesFilledCellsOnly) {
  const std::int64_t p = 2, ld = 3, type = 2, np = 4, ndc = IMISS;
  std::array<double, 4> weir{RMISS, RMISS, RMISS, RMISS};
  std::array<double, 4> top{RMISS, RMISS, RMISS, -7.0}, bottom{0.2, RMISS, RMISS, -7.0};
  DerivArray gw(ld, 4), gt(ld, 4), gb(ld, 4), gx(ld, 1), gd(ld, 1), go(ld, 5);
  gd.at(0, 0) = 1.0;
  gd.at(1, 0) = 0.0;
  double d = 3.0, x = RMISS, cap = RMISS, unused = 0, acol, aa, ad, flow, g = 1, wl, hw, f1 = RMISS, f2 = RMISS,
         wl10 = RMISS, w = 0, e = 0, pitch = 0, phi = 0;
  std::int64_t c[4] = {IMISS, IMISS, IMISS, IMISS};
  G_XV_TRAYPAR2(&p, &type, &np, &d, gd.col(0), gd.ldg(), weir.data(), gw.col(0), gw.ldg(), top.data(), gt.col(0),
                gt.ldg(), bottom.data(), gb.col(0), gb.ldg(), &x, gx.col(0), gx.ldg(), &cap, &unused, &c[0], &c[1],
                &c[2], &c[3], &acol, go.col(0), go.ldg(), &aa, go.col(1), go.ldg(), &ad, go.col(2), go.ldg(), &flow,
                go.col(3), go.ldg(), &g, &wl, go.col(4), go.ldg(), &hw, &f1, &f2, &wl10, &ndc, &w, &e, &pitch, &phi);
  // Top widths are fractions of D; filled bottom widths follow them; the given bottom width and
  // every fourth cell stay untouched.
  const double frac[3] = {0.098, 0.08, 0.085};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(top[k], frac[k] * 3.0, 1e-15);
    EXPECT_EQ(gt.at(0, k), frac[k]);
    EXPECT_EQ(gt.at(1, k), 0.0);
  }
  EXPECT_EQ(bottom[0], 0.2);
  EXPECT_EQ(gb.at(0, 0), DerivArray::canary);
  EXPECT_EQ(gb.at(0, 1), frac[1]);
  EXPECT_EQ(gb.at(0, 2), frac[2]);
  EXPECT_EQ(top[3], -7.0);
  EXPECT_EQ(bottom[3], -7.0);
  for (int r = 0; r < ld; ++r) {
    EXPECT_EQ(gt.at(r, 3), DerivArray::canary);
    EXPECT_EQ(gb.at(r, 3), DerivArray::canary);
  }
  for (int k = 0; k < 4; ++k) EXPECT_EQ(gw.at(0, k), 0.0);  // defaulted weir heights are constants
  EXPECT_NE(gx.at(0, 0), DerivArray::canary);              // the placed position carries D's derivative
  EXPECT_EQ(gx.at(2, 0), DerivArray::canary);
  // The base entry gives the same values.
  Tray t;
  t.type = type;
  t.npass = np;
  t.d = 3.0;
  t.weir = {RMISS, RMISS, RMISS, RMISS};
  t.top = {RMISS, RMISS, RMISS, -7.0};
  t.bottom = {0.2, RMISS, RMISS, -7.0};
  t.run();
  EXPECT_EQ(t.x, x);
  EXPECT_EQ(t.aa, aa);
  EXPECT_EQ(t.flow, flow);
}

}  // namespace
