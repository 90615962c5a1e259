// Bubble-cap counts of a tray layout.
#include "trays/cap_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "kolm/platform.h"
#include "kolm/tray_geometry.h"
#include "support/history_capture.h"
#include "numeric/real.h"
#include "trays/circle_geometry.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using namespace kolm::trays;
using Reals = std::array<double, 4>;
using Ints = std::array<std::int64_t, 4>;

struct Layout {
  std::int64_t npass = 1;
  double diam = 2.0, tspace = 0.6, capd = RMISS, capspc = RMISS, x = RMISS;
  Ints ncapin = {IMISS, IMISS, IMISS, IMISS}, nrows = {IMISS, IMISS, IMISS, IMISS}, ncaps{}, iedge = {1, 1, 1, 1};
  Reals strh = {RMISS, RMISS, RMISS, RMISS}, top = {0.3, 0.25, 0.25, 0.25}, bot = {0.3, 0.25, 0.25, 0.25};
  Reals clr = {0.04, 0.04, 0.04, 0.04}, hw = {0.05, 0.05, 0.05, 0.05};
  void run() {
    KOLM_NUMBEROFCAPS(&npass, &diam, ncapin.data(), nrows.data(), strh.data(), top.data(), bot.data(), clr.data(),
                      hw.data(), &tspace, &capd, &capspc, &x, ncaps.data(), iedge.data());
  }
};

TEST(CapLayout, OnePassCountsAgainstTheRowRule) {
  Layout t;
  t.run();
  EXPECT_EQ(t.capd, 0.1016);  // column above 1.2192 m
  EXPECT_DOUBLE_EQ(t.capspc, 0.0254);
  // One pass: flow path 2000 - 300 - 300 mm from the inlet edge at 300 mm.
  std::int64_t rows = 0, caps = 0;
  CAPROWS(4, 2000.0, 1400.0, 0.1016, 25.4, 300.0, rows, caps);
  EXPECT_EQ(t.nrows[0], rows);
  EXPECT_EQ(t.ncaps[0], caps);
  EXPECT_EQ(rows, static_cast<std::int64_t>((1400.0 - 101.6) / (0.8660254037844386 * 127.0)) + 1);
  // Count by hand: rows from the far edge toward the inlet, each chord less a cap over the pitch.
  std::int64_t expect = 0;
  for (std::int64_t r = 1; r <= rows; ++r) {
    const double xr = 300.0 + 1400.0 - static_cast<double>(r - 1) * 0.8660254037844386 * 127.0;
    expect += static_cast<std::int64_t>((CHORDL2(2000.0, xr) - 101.6) / 127.0);
  }
  EXPECT_EQ(caps, expect);
  EXPECT_GT(caps, 100);
}

TEST(CapLayout, GivenCountsAndModes) {
  Layout t;
  t.npass = 2;
  t.ncapin = {77, IMISS, IMISS, IMISS};
  t.nrows = {5, 6, IMISS, IMISS};
  t.run();
  EXPECT_EQ(t.ncaps[0], 77);  // count and rows given: unchanged
  EXPECT_EQ(t.nrows[1], 6);   // rows given: counted over six rows
  EXPECT_GT(t.ncaps[1], 0);
  EXPECT_EQ(t.ncaps[2], 0);   // beyond the passes: the missing count becomes 0

  Layout four;
  four.npass = 4;
  four.diam = 6.0;
  four.top = {0.5, 0.45, 0.45, 0.0};
  four.bot = {0.5, 0.45, 0.45, 0.0};
  four.run();
  for (int k = 0; k < 4; ++k) EXPECT_GT(four.ncaps[k], 0) << k;
}

// A pass's cap count or row count has no meaning below 0: it is refused and taken as missing, so
// the caps (and rows) are counted as for a missing one and every count comes back as a missing
// one's, with one line naming it. A row count of -1 once gave 0 caps, and a count of -3 came back
// as -3, without a line; a row count of -1 beside a given cap count came back as -1, and a cap
// count of -4 beyond the passes as -4 caps. A row count beyond the passes is not the call's: it
// comes back as given, without a line (it came back 99999999, named).
TEST(CapLayout, ACountBelowZeroIsTakenAsMissing) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* name;
    Ints ncapin, nrows;  // refused
    Ints as_missing_in, as_missing_rows;
    const char* line;  // the lines, joined by "||"
  };
  const Case cases[] = {
      {"rows -1", {IMISS, IMISS, 9, 9}, {-1, 6, 9, 9}, {IMISS, IMISS, 9, 9}, {IMISS, 6, 9, 9},
       " KOLM_NUMBEROFCAPS: NROWS OUT OF RANGE"},
      {"rows at the least count", {IMISS, IMISS, 9, 9}, {5, kMin, 9, 9}, {IMISS, IMISS, 9, 9}, {5, IMISS, 9, 9},
       " KOLM_NUMBEROFCAPS: NROWS OUT OF RANGE"},
      {"caps -3, rows given", {-3, IMISS, 9, 9}, {6, 6, 9, 9}, {IMISS, IMISS, 9, 9}, {6, 6, 9, 9},
       " KOLM_NUMBEROFCAPS: NCAPIN OUT OF RANGE"},
      {"caps and rows below 0", {-3, IMISS, 9, 9}, {-2, 6, 9, 9}, {IMISS, IMISS, 9, 9}, {IMISS, 6, 9, 9},
       " KOLM_NUMBEROFCAPS: NCAPIN OUT OF RANGE|| KOLM_NUMBEROFCAPS: NROWS OUT OF RANGE"},
      {"rows -1 beside a given count", {77, IMISS, 9, 9}, {-1, 6, 9, 9}, {77, IMISS, 9, 9}, {IMISS, 6, 9, 9},
       " KOLM_NUMBEROFCAPS: NROWS OUT OF RANGE"},
      // (a cap count given beyond the passes is read, the count handed back for its cell; a row count
      // there is the host's, neither read nor written)
      {"counts beyond the passes", {IMISS, IMISS, -4, -4}, {IMISS, IMISS, -4, -4}, {IMISS, IMISS, IMISS, IMISS},
       {IMISS, IMISS, -4, -4}, " KOLM_NUMBEROFCAPS: NCAPIN OUT OF RANGE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout refused, missing;
    refused.npass = missing.npass = 2;
    refused.ncapin = c.ncapin;
    refused.nrows = c.nrows;
    missing.ncapin = c.as_missing_in;
    missing.nrows = c.as_missing_rows;
    kolm::testing::HistoryCapture history;
    refused.run();
    std::string lines;
    for (const auto& l : history.lines())
      lines += (lines.empty() ? "" : "||") + l.text.substr(0, l.text.find_last_not_of(' ') + 1);
    EXPECT_EQ(lines, c.line);
    missing.run();
    EXPECT_EQ(refused.ncaps, missing.ncaps);
    EXPECT_EQ(refused.nrows, missing.nrows);
    EXPECT_GT(refused.ncaps[0], 0);
    EXPECT_GT(refused.ncaps[1], 0);
  }
}

// A diameter or top width without a value (missing, or refused: below 0 or not a number) leaves
// the counts formed from it without one: the integer marker, with one line naming the input (these
// entries have no diagnostic object: the line goes to the refusal unit). Once they were 0 caps and
// rows, with no line (a diameter of -1 m also chose the small cap). Absurdly large geometry lays out no caps, and every count returns promptly: an endless
// diameter once kept the row loop going forever (the row position stopped moving in floating
// point), and missing top widths gave a row count of INT64_MIN + 1.
TEST(CapLayout, GeometryWithoutValueHasNoCountsAndAbsurdGeometryNoCaps) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double diam;
    Reals top;
    std::int64_t maxPasses;  // passes up to this many lay out nothing at all
    const char* line;        // the line of a count without value (empty: counts of 0, no line)
  };
  const Reals widths = {0.2, 0.2, 0.2, 0.2};
  // Three and four passes place the off-centre downcomer themselves, so with absurd top widths
  // the pass beside it may still have a sound layout.
  const Case cases[] = {
      {"diameter 1e300", 1e300, widths, 4, " KOLM_NUMBEROFCAPS: NCAPS WITHOUT A VALUE, DIAM MISSING"},
      {"diameter inf", inf, widths, 4, " KOLM_NUMBEROFCAPS: NCAPS WITHOUT A VALUE, DIAM MISSING"},
      {"diameter NaN", std::nan(""), widths, 4, " KOLM_NUMBEROFCAPS: NCAPS WITHOUT A VALUE, DIAM OUT OF RANGE"},
      {"diameter -1", -1.0, widths, 4, " KOLM_NUMBEROFCAPS: NCAPS WITHOUT A VALUE, DIAM OUT OF RANGE"},
      {"top widths -1", 2.0, {-1.0, -1.0, -1.0, -1.0}, 2, " KOLM_NUMBEROFCAPS: NCAPS WITHOUT A VALUE, DCTOPW OUT OF RANGE"},
      {"top widths missing", 2.0, {RMISS, RMISS, RMISS, RMISS}, 2,
       " KOLM_NUMBEROFCAPS: NCAPS WITHOUT A VALUE, DCTOPW MISSING"},
      {"top widths 1e300", 2.0, {1e300, 1e300, 1e300, 1e300}, 2,
       " KOLM_NUMBEROFCAPS: NCAPS WITHOUT A VALUE, DCTOPW MISSING"},
      {"diameter 1e30", 1e30, widths, 4, ""},
      {"top widths 1e30", 2.0, {1e30, 1e30, 1e30, 1e30}, 2, ""},
  };
  for (const Case& c : cases) {
    for (std::int64_t npass = 1; npass <= 4; ++npass) {
      SCOPED_TRACE(std::string(c.name) + ", passes " + std::to_string(npass));
      Layout t;
      t.npass = npass;
      t.diam = c.diam;
      t.top = c.top;
      t.bot = widths;
      t.nrows[1] = 5;  // rows given: kept as given
      kolm::testing::HistoryCapture history;
      t.run();
      const std::string line = c.line;
      bool without_value = false;
      for (int k = 0; k < 4; ++k) {
        EXPECT_GE(t.ncaps[k], 0) << k;
        EXPECT_GE(t.nrows[k], 0) << k;
        without_value = without_value || t.ncaps[k] == IMISS;
        if (k == 1) {
          EXPECT_EQ(t.nrows[k], 5);
        }
        if (npass <= c.maxPasses && k < npass) {
          EXPECT_EQ(t.ncaps[k], line.empty() ? 0 : IMISS) << k;
          if (k != 1) {
            EXPECT_EQ(t.nrows[k], line.empty() ? 0 : IMISS) << k;
          }
        }
        if (k >= npass) {
          EXPECT_EQ(t.ncaps[k], 0) << k;  // beyond the passes: the missing count becomes 0
        }
      }
      std::vector<std::string> lines;
      for (const auto& l : history.lines()) {
        lines.push_back(l.text);
        EXPECT_EQ(l.unit, KOLM_REFUSAL_UNIT);
      }
      if (without_value) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, line.size()), line);
        EXPECT_EQ(lines[0].find_last_not_of(' ') + 1, line.size());
      } else {
        EXPECT_TRUE(lines.empty());
      }
    }
  }
  // An off-centre position, cap diameter or cap spacing that is not a number or below 0 is refused:
  // it is balanced or takes its default as a missing one does, with one line each (a cap diameter
  // of -1 m once gave a cap spacing of -0.25 m).
  for (std::int64_t npass = 3; npass <= 4; ++npass) {
    for (const double v : {std::nan(""), -1.0}) {
      SCOPED_TRACE(testing::Message() << npass << " passes, " << v);
      Layout none, missing;
      none.npass = missing.npass = npass;
      none.x = none.capd = none.capspc = v;
      kolm::testing::HistoryCapture history;
      none.run();
      std::vector<std::string> lines;
      for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
      EXPECT_EQ(lines, (std::vector<std::string>{" KOLM_NUMBEROFCAPS: CAPD OUT OF RANGE",
                                                 " KOLM_NUMBEROFCAPS: CAPSPC OUT OF RANGE",
                                                 " KOLM_NUMBEROFCAPS: X OUT OF RANGE"}));
      missing.run();
      EXPECT_EQ(none.ncaps, missing.ncaps);
      EXPECT_EQ(none.nrows, missing.nrows);
      EXPECT_EQ(none.capd, missing.capd);
      EXPECT_EQ(none.capspc, missing.capspc);
      EXPECT_GT(none.ncaps[npass - 1], 0);
    }
  }
  // One pass by the row rule: no pitch, a non-number path, a path of a billion row pitches.
  for (const auto& [l, dcap, spc] : {std::tuple{1400.0, 0.0, 0.0}, std::tuple{std::nan(""), 0.1, 25.4},
                                     std::tuple{1e11, 0.1, 25.4}, std::tuple{-1e38, 0.1, 25.4}}) {
    std::int64_t rows = IMISS, caps = -1;
    CAPROWS(4, 2000.0, l, dcap, spc, 300.0, rows, caps);
    EXPECT_EQ(rows, 0) << l;
    EXPECT_EQ(caps, 0) << l;
  }
  // Rows given without end on a sound path: only the rows that lie within the pass count.
  std::int64_t within = static_cast<std::int64_t>(1400.0 / (0.8660254037844386 * 127.0)) + 1, expect = -1;
  CAPROWS(2, 2000.0, 1400.0, 0.1016, 25.4, 300.0, within, expect);
  EXPECT_GT(expect, 100);
  std::int64_t rows = std::numeric_limits<std::int64_t>::max(), caps = -1;
  CAPROWS(2, 2000.0, 1400.0, 0.1016, 25.4, 300.0, rows, caps);
  EXPECT_EQ(caps, expect);
}

}  // namespace
