// The tray geometry, default, flooding and stage-parameter entries take a value their class table
// refuses exactly as the input missing: every word handed back (results, cells in and out, a twin's
// derivative cells) is bit for bit the marker's, and the lines are the marker's with OUT OF RANGE
// in place of MISSING, or the entry's one line naming the input where the marker writes none.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kolm/packing_defaults.h"
#include "kolm/platform.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "numeric/real.h"
#include "platform/float_modes.h"
#include "support/history_capture.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using Reals = std::array<double, 4>;
using Ints = std::array<std::int64_t, 4>;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// What one call hands back: every word (bits; an integer as its value), and its lines.
struct Outcome {
  std::vector<std::uint64_t> words;
  std::vector<std::string> lines;
};

// A call with one input at a value, and the words it hands back in a fixed order.
using Call = std::function<std::vector<double>(double)>;

Outcome outcome(const Call& call, double value) {
  kolm::testing::HistoryCapture history;
  Outcome o;
  for (const double w : call(value)) o.words.push_back(std::bit_cast<std::uint64_t>(w));
  for (const auto& l : history.lines()) o.lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
  return o;
}

// A count probed as a real: the marker is the integer marker.
std::int64_t count_of(double v) { return v == RMISS ? IMISS : static_cast<std::int64_t>(v); }

void append(std::vector<double>& words, const auto& cells) {
  for (const auto c : cells) words.push_back(static_cast<double>(c));
}

// KOLM_TRAYDIMENSION_DEF of bubble caps, four passes, 2 m: everything left to the defaults but
// what `set` gives.
Call dimension_defaults(void (*set)(double, double&, Reals&, Ints&)) {
  return [set](double v) {
    const std::int64_t itray = 1, npass = 4;
    const double diam = 2.0;
    double capd = RMISS;
    Reals hweir{RMISS, RMISS, RMISS, RMISS}, dcclr = hweir, dctopw = hweir;
    Ints iedge{IMISS, IMISS, IMISS, IMISS}, ncaps = iedge, nrows = iedge, nvalv = iedge;
    set(v, capd, hweir, ncaps);
    KOLM_TRAYDIMENSION_DEF(&itray, &npass, &diam, &capd, hweir.data(), dcclr.data(), dctopw.data(), iedge.data(),
                           ncaps.data(), nrows.data(), nvalv.data());
    std::vector<double> w{capd};
    for (const auto& a : {hweir, dcclr, dctopw}) append(w, a);
    for (const auto& a : {iedge, ncaps, nrows, nvalv}) append(w, a);
    return w;
  };
}

// KOLM_NUMBEROFCAPS of a tray of 2 m, the layout of `set`, every count and row to be counted.
struct CapTray {
  std::int64_t npass = 1;
  double diam = 2.0, tspace = 0.6, capd = RMISS, capspc = RMISS, x = RMISS;
  Ints ncapin{IMISS, IMISS, IMISS, IMISS}, nrows = ncapin, ncaps{}, iedge{1, 1, 1, 1};
  Reals strh{RMISS, RMISS, RMISS, RMISS}, top{0.3, 0.25, 0.25, 0.25}, bot = top;
  Reals clr{0.04, 0.04, 0.04, 0.04}, hw{0.05, 0.05, 0.05, 0.05};
  std::vector<double> run() {
    KOLM_NUMBEROFCAPS(&npass, &diam, ncapin.data(), nrows.data(), strh.data(), top.data(), bot.data(), clr.data(),
                      hw.data(), &tspace, &capd, &capspc, &x, ncaps.data(), iedge.data());
    std::vector<double> w{capd, capspc};
    for (const auto& a : {nrows, ncaps, iedge}) append(w, a);
    for (const auto& a : {strh, top, bot, clr, hw}) append(w, a);
    return w;
  }
};
Call cap_count(void (*set)(double, CapTray&)) {
  return [set](double v) {
    CapTray t;
    set(v, t);
    return t.run();
  };
}

// XV_TRAYPAR2 (g_p_ 0) or G_XV_TRAYPAR2 (2 directions, every derivative array seeded) of a sieve
// tray of 3 m, two passes, its layout to the defaults but what `set` gives.
struct StageTray {
  std::int64_t type = 2, npass = 2, ndc = IMISS;
  double d = 3.0, x = RMISS, cap = RMISS, unused = 0.0, g = 0.6, f1 = RMISS, f2 = RMISS, wl10 = RMISS;
  Reals weir{RMISS, RMISS, RMISS, RMISS}, top = weir, bottom = weir;
  std::int64_t codes[4] = {IMISS, IMISS, IMISS, IMISS};
  double acol = 0, aa = 0, ad = 0, flow = 0, wl = 0, hw = 0, w = 0.05, e = 0.01, p = 0.1, phi = 0.9;
  std::vector<double> run(std::int64_t directions) {
    constexpr std::int64_t ld = 2;
    std::array<double, 2> gd{1.0, 0.5}, gx{0.25, 1.0}, ga{}, gaa{}, gad{}, gf{}, gwl{};
    std::array<double, 8> gweir{}, gtop{}, gbot{};
    gweir.fill(1.0);
    gtop.fill(0.5);
    gbot.fill(2.0);
    G_XV_TRAYPAR2(&directions, &type, &npass, &d, gd.data(), &ld, weir.data(), gweir.data(), &ld, top.data(),
                  gtop.data(), &ld, bottom.data(), gbot.data(), &ld, &x, gx.data(), &ld, &cap, &unused, &codes[0],
                  &codes[1], &codes[2], &codes[3], &acol, ga.data(), &ld, &aa, gaa.data(), &ld, &ad, gad.data(), &ld,
                  &flow, gf.data(), &ld, &g, &wl, gwl.data(), &ld, &hw, &f1, &f2, &wl10, &ndc, &w, &e, &p, &phi);
    std::vector<double> out{x, cap, acol, aa, ad, flow, g, wl, hw, f1, f2};
    for (const auto& a : {weir, top, bottom}) append(out, a);
    append(out, codes);
    if (directions > 0)
      for (const auto& a : {gx, ga, gaa, gad, gf, gwl}) append(out, a);
    if (directions > 0)
      for (const auto& a : {gweir, gtop, gbot}) append(out, a);
    return out;
  }
};
Call stage_parameters(void (*set)(double, StageTray&), std::int64_t directions) {
  return [set, directions](double v) {
    StageTray t;
    set(v, t);
    return t.run(directions);
  };
}

Call csbfld(int at, std::int64_t directions) {
  return [at, directions](double v) {
    const std::int64_t method = 1, ld = 1;
    std::array<double, 5> in{0.015, 0.08, 0.9, 0.6, 0.1};  // sigma, fp, sysf, ts, ahaa
    in[static_cast<std::size_t>(at)] = v;
    const std::array<double, 2> gs{1.0, 0.25}, gfp{0.5, 1.0};
    std::array<double, 2> g{7.0, 7.0};
    const double c = directions > 0 ? G_KOLM_CSBFLD(&directions, &method, &in[0], gs.data(), &ld, &in[1], gfp.data(),
                                                    &ld, &in[2], &in[3], &in[4], g.data(), &ld)
                                    : KOLM_CSBFLD(&method, &in[0], &in[1], &in[2], &in[3], &in[4]);
    return std::vector<double>{c, g[0], g[1]};
  };
}

// KOLM_SETDOWNCOMERARRAYS of three passes (its centre and off-centre widths exchanged in the
// caller's cells), one value at `v`.
Call downcomer_arrays(int at) {
  return [at](double v) {
    const std::int64_t nstages = 2, npass = 3, k = 1;
    std::array<double, 12> groups{0.3, 0.4, 0.2, 0.3, 0.4, 0.2, 0.05, 0.06, 0.07, 0.05, 0.06, 0.07};
    groups[static_cast<std::size_t>(at)] = v;
    const double e1 = 1.0, e2 = 2.0, e3 = 3.0, e4 = RMISS;
    Reals a{}, b{}, c{}, d{}, e{};
    Ints i1{}, i2{}, i3{}, i4{};
    std::vector<std::int64_t> iexch(20, 0);
    double* g = groups.data();
    KOLM_SETDOWNCOMERARRAYS(&nstages, &npass, nullptr, nullptr, g, g + 1, g + 2, a.data(), nullptr, nullptr, g + 3,
                            g + 4, g + 5, b.data(), nullptr, g + 6, g + 7, g + 8, c.data(), nullptr, g + 9, g + 10,
                            g + 11, d.data(), &e1, &e2, &e3, &e4, e.data(), &k, i1.data(), &k, i2.data(), &k,
                            i3.data(), &k, i4.data(), nullptr, iexch.data());
    std::vector<double> w(groups.begin(), groups.end());
    for (const auto& r : {a, b, c, d, e}) append(w, r);
    return w;
  };
}

// The refused call's lines are the marker call's with " MISSING" read as " OUT OF RANGE", or,
// where the marker writes none, the one line " <entry>: <name> OUT OF RANGE".
std::vector<std::string> as_refused(std::vector<std::string> lines, const std::string& own) {
  if (lines.empty()) return {own};
  for (std::string& l : lines)
    if (const auto at = l.rfind(" MISSING"); at != std::string::npos) l.replace(at, 8, " OUT OF RANGE");
  return lines;
}

TEST(RefusedTrayInputs, AreTheMissingInputInEveryWordAndLine) {
  struct Case {
    std::string what;
    Call call;
    std::vector<double> refused;
    std::string line;  // the entry's own line
  };
  const auto counts = [](double v, double&, Reals&, Ints& ncaps) { ncaps[0] = count_of(v); };
  const auto weir = [](double v, double&, Reals& hweir, Ints&) { hweir[0] = v; };
  const auto cap_diameter = [](double v, double& capd, Reals&, Ints&) { capd = v; };
  const std::vector<Case> cases = {
      {"KOLM_TRAYDIMENSION_DEF, a cap count copied forward", dimension_defaults(counts), {-1.0, -5e8},
       " KOLM_TRAYDIMENSION_DEF: NCAPS OUT OF RANGE"},
      {"KOLM_TRAYDIMENSION_DEF, pass 1's weir height", dimension_defaults(weir), {-1.0, -1e-300, kNaN, -kInf},
       " KOLM_TRAYDIMENSION_DEF: HWEIR OUT OF RANGE"},
      {"KOLM_TRAYDIMENSION_DEF, the cap diameter", dimension_defaults(cap_diameter), {0.0, -0.0, -1.0, kNaN},
       " KOLM_TRAYDIMENSION_DEF: CAPD OUT OF RANGE"},
      {"KOLM_NUMBEROFCAPS, the diameter of two passes", cap_count([](double v, CapTray& t) { t.npass = 2, t.diam = v; }),
       {0.0, -1.0, kNaN}, " KOLM_NUMBEROFCAPS: DIAM OUT OF RANGE"},
      {"KOLM_NUMBEROFCAPS, the cap diameter", cap_count([](double v, CapTray& t) { t.capd = v; }), {0.0, -0.1, kNaN},
       " KOLM_NUMBEROFCAPS: CAPD OUT OF RANGE"},
      {"KOLM_NUMBEROFCAPS, a sloped downcomer's straight height",
       cap_count([](double v, CapTray& t) { t.bot[0] = 0.2, t.strh[0] = v; }), {-1.0, kNaN},
       " KOLM_NUMBEROFCAPS: DCSTRH OUT OF RANGE"},
      {"KOLM_NUMBEROFCAPS, a vertical downcomer's straight height", cap_count([](double v, CapTray& t) { t.strh[0] = v; }),
       {-1.0, kNaN}, " KOLM_NUMBEROFCAPS: DCSTRH OUT OF RANGE"},
      // (a row count beyond the passes is the host's: CapLayout.ACountBelowZeroIsTakenAsMissing)
      {"KOLM_NUMBEROFCAPS, the row count of the pass", cap_count([](double v, CapTray& t) {
         t.nrows[0] = count_of(v);
       }),
       {-1.0}, " KOLM_NUMBEROFCAPS: NROWS OUT OF RANGE"},
      {"XV_TRAYPAR2, the first factor", stage_parameters([](double v, StageTray& t) { t.f1 = v; }, 0), {kNaN, -kInf},
       " XV_TRAYPAR2: FACTOR1 OUT OF RANGE"},
      {"XV_TRAYPAR2, the second factor", stage_parameters([](double v, StageTray& t) { t.f2 = v; }, 0), {kNaN, -kInf},
       " XV_TRAYPAR2: FACTOR2 OUT OF RANGE"},
      {"G_XV_TRAYPAR2, pass 2's weir height", stage_parameters([](double v, StageTray& t) { t.weir[1] = v; }, 2),
       {-1.0, kNaN}, " XV_TRAYPAR2: WEIR OUT OF RANGE"},
      {"G_XV_TRAYPAR2, the centre top width", stage_parameters([](double v, StageTray& t) { t.top[1] = v; }, 2),
       {-1.0, kNaN}, " XV_TRAYPAR2: TOP OUT OF RANGE"},
      {"G_XV_TRAYPAR2, the off-centre position of three passes",
       stage_parameters([](double v, StageTray& t) { t.npass = 3, t.x = v; }, 2), {-1.0, kNaN},
       " XV_TRAYPAR2: X OUT OF RANGE"},
      {"G_XV_TRAYPAR2, the flow-path weight", stage_parameters([](double v, StageTray& t) { t.g = v; }, 2),
       {-0.5, kNaN}, " XV_TRAYPAR2: G OUT OF RANGE"},
      {"KOLM_CSBFLD, the surface tension", csbfld(0, 0), {0.0, -0.01, kNaN}, " KOLM_CSBFLD: SIGMA OUT OF RANGE"},
      {"G_KOLM_CSBFLD, the surface tension", csbfld(0, 1), {0.0, -0.01, kNaN}, " KOLM_CSBFLD: SIGMA OUT OF RANGE"},
      {"G_KOLM_CSBFLD, the tray spacing", csbfld(3, 1), {-0.6, kNaN, -kInf}, " KOLM_CSBFLD: TS OUT OF RANGE"},
      {"KOLM_SETDOWNCOMERARRAYS, an off-centre width", downcomer_arrays(2), {kNaN, -kInf},
       " KOLM_SETDOWNCOMERARRAYS: A_OFF OUT OF RANGE"},
      {"KOLM_SETDOWNCOMERARRAYS, a centre clearance", downcomer_arrays(7), {kNaN},
       " KOLM_SETDOWNCOMERARRAYS: C_CENTRE OUT OF RANGE"},
  };
  for (const Case& c : cases) {
    const Outcome missing = outcome(c.call, RMISS);
    for (const double v : c.refused) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << v);
      const Outcome refused = outcome(c.call, v);
      ASSERT_EQ(refused.words.size(), missing.words.size());
      for (std::size_t k = 0; k < refused.words.size(); ++k)
        EXPECT_EQ(refused.words[k], missing.words[k]) << "word " << k << ": " << std::bit_cast<double>(refused.words[k])
                                                      << ", missing " << std::bit_cast<double>(missing.words[k]);
      EXPECT_EQ(refused.lines, as_refused(missing.lines, c.line));
    }
  }
}

// What a host gets where the class table refuses a value that the entries once took as a number.
TEST(RefusedTrayInputs, WhatAHostGets) {
  // A cap count of -1 is no count: copied forward as a missing one (it once filled every pass with
  // -1, without a line).
  const std::int64_t itray = 2, npass = 4;
  const double diam = 2.0;
  double capd = RMISS;
  Reals hweir{RMISS, RMISS, RMISS, RMISS}, dcclr = hweir, dctopw = hweir;
  Ints iedge{IMISS, IMISS, IMISS, IMISS}, ncaps{-1, IMISS, IMISS, IMISS}, nrows = iedge, nvalv = iedge;
  KOLM_TRAYDIMENSION_DEF(&itray, &npass, &diam, &capd, hweir.data(), dcclr.data(), dctopw.data(), iedge.data(),
                         ncaps.data(), nrows.data(), nvalv.data());
  EXPECT_EQ(ncaps, (Ints{IMISS, IMISS, IMISS, IMISS}));

  // A cap diameter of 0 has no meaning: the default 0.1016 m and its 167 caps at the pitch of a
  // spacing of 25.4 mm (it once laid out 4815 caps of no diameter).
  CapTray zero_cap;
  zero_cap.top = zero_cap.bot = {0.25, 0.25, 0.25, 0.25};
  zero_cap.capspc = 0.0254;
  zero_cap.capd = 0.0;
  zero_cap.run();
  EXPECT_EQ(zero_cap.capd, 0.1016);
  EXPECT_EQ(zero_cap.ncaps[0], 167);
  // A column of diameter 0 has no counts (they were 0 caps in -4 rows, with two passes -3 each).
  for (const std::int64_t passes : {1, 2}) {
    CapTray none;
    none.npass = passes;
    none.diam = 0.0;
    kolm::testing::HistoryCapture history;
    none.run();
    for (int m = 0; m < passes; ++m) {
      EXPECT_EQ(none.ncaps[m], IMISS) << passes;
      EXPECT_EQ(none.nrows[m], IMISS) << passes;
    }
    ASSERT_EQ(history.lines().size(), 1u);
    EXPECT_EQ(history.lines()[0].text.rfind(" KOLM_NUMBEROFCAPS: NCAPS WITHOUT A VALUE, DIAM OUT OF RANGE", 0), 0u);
  }
  // A flow path too short for a row of caps holds none (a column of 0.5 m under downcomers of
  // 0.3 m once had -1 rows).
  CapTray narrow;
  narrow.diam = 0.5;
  narrow.run();
  EXPECT_EQ(narrow.nrows[0], 0);
  EXPECT_EQ(narrow.ncaps[0], 0);
  // A straight height of -1 m of a sloped downcomer is set to 0 as a missing one (it came back -1).
  CapTray sloped;
  sloped.bot[0] = 0.2;
  sloped.strh[0] = -1.0;
  sloped.run();
  EXPECT_EQ(sloped.strh[0], 0.0);

  // Factors that are no number take their defaults as missing ones (they came back 1e35).
  StageTray factors;
  factors.f1 = kNaN;
  factors.f2 = -kInf;
  factors.run(0);
  EXPECT_EQ(factors.f1, 1.0);
  EXPECT_EQ(factors.f2, 0.8);
}

// A call that refuses a value which is not a number compares it inside the library's floating-point
// guard: the invalid operation it raises there is the library's, and the host finds its flags as it
// had them.
TEST(RefusedTrayInputs, LeaveTheHostsFlagsAsTheHostHadThem) {
  const std::vector<std::pair<std::string, Call>> calls = {
      {"KOLM_CSBFLD, TS", csbfld(3, 0)},
      {"G_KOLM_CSBFLD, TS", csbfld(3, 2)},
      {"KOLM_TRAYDIMENSION_DEF, HWEIR", dimension_defaults([](double v, double&, Reals& h, Ints&) { h[0] = v; })},
      {"KOLM_NUMBEROFCAPS, DIAM", cap_count([](double v, CapTray& t) { t.diam = v; })},
      {"G_XV_TRAYPAR2, D", stage_parameters([](double v, StageTray& t) { t.d = v; }, 2)},
      {"KOLM_SETDOWNCOMERARRAYS, A_OFF", downcomer_arrays(2)},
  };
  for (const auto& [what, call] : calls) {
    for (const int standing : {0, FE_DIVBYZERO}) {
      SCOPED_TRACE(testing::Message() << what << ", flags standing " << standing);
      kolm::testing::HistoryCapture history;  // (its lines raise nothing)
      std::feclearexcept(FE_ALL_EXCEPT);
      if (standing != 0) std::feraiseexcept(standing);
      call(kNaN);
      EXPECT_EQ(kolm::platform::raised_flags(FE_ALL_EXCEPT), standing);
      std::feclearexcept(FE_ALL_EXCEPT);
    }
  }
}

}  // namespace
