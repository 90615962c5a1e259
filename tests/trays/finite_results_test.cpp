// Finite inputs at the far edges of the tray entries' range (tiny and huge flows, efficiencies,
// densities, flow parameters, a liquid load beyond the system limit): no result nor derivative a
// host reads is infinite or not a number. A value that would be is missing (1e35) with zero
// derivatives, and so is a value whose derivative would be; where the system limit leaves no
// velocity the stage has no ratio, with a history line, and the largest ratio over stages that give
// none is 0 at stage 0. A stage value that is missing adds
// nothing to the section drop; the twin's section results are the base entry's. Through
// QVKOLM_TRAYRT and G_QVKOLM_TRAYRT, KOLM_CSBFLD and G_KOLM_CSBFLD.
#include <gtest/gtest.h>

#include <algorithm>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kolm/platform.h"
#include "kolm/tray_flooding.h"
#include "numeric/real.h"
#include "support/history_capture.h"
#include "support/readable_entry_results.h"
#include "support/readable_numbers.h"
#include "support/tray_entry_cells.h"
#include "support/tray_user_scripts.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::RMISS;
using kolm::testing::TrayHistory;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::size_t kStages = 3;

using StageResult = std::vector<double> TrayRatingCells::*;

// The per-stage results whose derivatives the twin calls ask for.
const StageResult kActiveResults[] = {&TrayRatingCells::FLOODA, &TrayRatingCells::DPA,     &TrayRatingCells::DCBACKA,
                                      &TrayRatingCells::BTSA,   &TrayRatingCells::DCVELA,  &TrayRatingCells::DCVRA,
                                      &TrayRatingCells::DPAVG,  &TrayRatingCells::DPDRY,   &TrayRatingCells::HLIQ,
                                      &TrayRatingCells::VOLTRAY, &TrayRatingCells::VOLDC,  &TrayRatingCells::HFROTH};
const char* const kActiveNames[] = {"FLOODA", "DPA",   "DCBACKA", "BTSA",    "DCVELA", "DCVRA",
                                    "DPAVG",  "DPDRY", "HLIQ",    "VOLTRAY", "VOLDC",  "HFROTH"};

// Every stage's flows of one kind set to w (kg/s), the volumetric flow to match.
void vapour_flow(TrayRatingCells& c, double w) {
  for (std::size_t i = 0; i < kStages; ++i) c.QVAP[i] = (c.WV[i] = w) / c.RHOV[i];
}
void liquid_flow(TrayRatingCells& c, double w) {
  for (std::size_t i = 0; i < kStages; ++i) c.QLIQ[i] = (c.WL[i] = w) / c.RHOL[i];
}

// A sieve tray of diameter d at 3 kg/s of vapour and w kg/s of liquid on every stage.
void system_limit_traffic(TrayRatingCells& c, double d, double w) {
  c.DIAM[0] = d;
  vapour_flow(c, 3.0);
  liquid_flow(c, w);
}

struct RatingRow {
  const char* what;
  void (*setup)(TrayRatingCells&);
  // Sieve trays: results missing on every stage in both entries, and in the twin only (a
  // derivative not finite).
  std::vector<StageResult> missing = {};
  std::vector<StageResult> twin_missing = {};
  bool no_system_ratio = false;  // the system-limit ratio missing, with a line per stage
};

const RatingRow kRatingRows[] = {
    {"efficiency 1e-310: the drops and the head overflow",
     [](TrayRatingCells& c) { c.EFFOV[0] = 1e-310; },
     {&TrayRatingCells::DPA, &TrayRatingCells::DPAVG, &TrayRatingCells::DPDRY, &TrayRatingCells::HLIQ}},
    {"efficiency 4.9e-324", [](TrayRatingCells& c) { c.EFFOV[0] = 4.9e-324; },
     {&TrayRatingCells::DPA, &TrayRatingCells::DPAVG, &TrayRatingCells::DPDRY, &TrayRatingCells::HLIQ}},
    {"efficiency 1e-300: the drops and the head lie beyond 1e30",
     [](TrayRatingCells& c) { c.EFFOV[0] = 1e-300; },
     {&TrayRatingCells::DPA, &TrayRatingCells::DPAVG, &TrayRatingCells::DPDRY, &TrayRatingCells::HLIQ}},
    {"efficiency 1e-160: the drops and the head lie beyond 1e30", [](TrayRatingCells& c) { c.EFFOV[0] = 1e-160; },
     {&TrayRatingCells::DPA, &TrayRatingCells::DPAVG, &TrayRatingCells::DPDRY, &TrayRatingCells::HLIQ}},
    {"vapour flow 4.9e-324", [](TrayRatingCells& c) { vapour_flow(c, 4.9e-324); }},
    {"liquid flow 4.9e-324", [](TrayRatingCells& c) { liquid_flow(c, 4.9e-324); }},
    {"liquid flow 1e-200", [](TrayRatingCells& c) { liquid_flow(c, 1e-200); }},
    // (the slopes of the downcomer backups once overflowed here, and the twin left them missing)
    {"liquid flow 1e-160: the downcomer backups with finite slopes", [](TrayRatingCells& c) { liquid_flow(c, 1e-160); }},
    {"liquid flow 1e30: no system-limit velocity", [](TrayRatingCells& c) { liquid_flow(c, 1e30); }, {}, {}, true},
    {"liquid density 1e-30: no system-limit velocity",
     [](TrayRatingCells& c) {
       for (std::size_t i = 0; i < kStages; ++i) c.QLIQ[i] = c.WL[i] / (c.RHOL[i] = 1e-30);
     },
     {}, {}, true},
    {"vapour density 1e30: no system-limit velocity",
     [](TrayRatingCells& c) {
       for (std::size_t i = 0; i < kStages; ++i) c.QVAP[i] = c.WV[i] / (c.RHOV[i] = 1e30);
     },
     {}, {}, true},
    {"surface tension 1e-300: no system-limit velocity", [](TrayRatingCells& c) { c.SIGMA.assign(kStages, 1e-300); },
     {}, {}, true},
    {"liquid viscosity 1e-300", [](TrayRatingCells& c) { c.VISL.assign(kStages, 1e-300); }},
    {"tray spacing 1e-200", [](TrayRatingCells& c) { c.TSPACE[0] = 1e-200; }},
    {"diameter 1e-160: no system-limit velocity", [](TrayRatingCells& c) { c.DIAM[0] = 1e-160; }, {}, {}, true},
    {"sieve tray of 1.5 m at 8 kg/s of liquid: within the system limit",
     [](TrayRatingCells& c) { system_limit_traffic(c, 1.5, 8.0); }},
    {"sieve tray of 1.5 m at 120 kg/s of liquid: no system-limit velocity",
     [](TrayRatingCells& c) { system_limit_traffic(c, 1.5, 120.0); }, {}, {}, true},
    {"sieve tray of 1.5 m at 150 kg/s of liquid", [](TrayRatingCells& c) { system_limit_traffic(c, 1.5, 150.0); },
     {}, {}, true},
    {"sieve tray of 0.05 m at 8 kg/s of liquid", [](TrayRatingCells& c) { system_limit_traffic(c, 0.05, 8.0); }, {},
     {}, true},
};

// The row's section of trays of the given type (valve trays with valves of type 1, Flexitrays
// by flooding method 7), rated by QVKOLM_TRAYRT, or by G_QVKOLM_TRAYRT along three directions: the
// vapour flows, the liquid flows and the efficiency.
TrayRatingCells rated(const RatingRow& row, std::int64_t tray, bool twin, const TrayHistory& history) {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  kolm::testing::set_tray(c, tray, 1, tray == 4 ? 7 : 1);
  row.setup(c);
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  if (!twin) {
    c.call();
    return c;
  }
  c.tw.ldg = 3;
  for (std::size_t i = 0; i < kStages; ++i) {
    c.tw.at("WV", kStages)[3 * i] = 1.0;
    c.tw.at("WL", kStages)[3 * i + 1] = 1.0;
  }
  c.tw.at("EFFOV", 1)[2] = 1.0;
  for (const char* name : kActiveNames) c.tw.at(name, kStages);
  c.call_twin(3);
  return c;
}

// Every real word of the call finite, derivatives included (those of a missing word 0).
void expect_finite(const TrayRatingCells& c) {
  KOLM_TRAYRT_ARGS(KOLM_READABLE)
  kolm::testing::expect_readable_derivatives(c);
}

// The section results, which carry no derivative: the twin's are the base entry's.
void expect_section_results_of(const TrayRatingCells& c, const TrayRatingCells& base) {
  for (const auto r : {&TrayRatingCells::FLOODMX, &TrayRatingCells::DPSEC, &TrayRatingCells::BTSMX,
                       &TrayRatingCells::DCVELMX, &TrayRatingCells::DCVRMX, &TrayRatingCells::WLMAX,
                       &TrayRatingCells::TRXRES})
    EXPECT_EQ(c.*r, base.*r);
}

// base: the base entry's call on the same row, for a twin call.
TrayRatingCells check_rating_row(const RatingRow& row, std::int64_t tray, const TrayRatingCells* base) {
  const bool twin = base != nullptr;
  TrayHistory history;
  const TrayRatingCells c = rated(row, tray, twin, history);
  expect_finite(c);
  if (twin) expect_section_results_of(c, *base);
  std::vector<StageResult> missing = tray == 2 ? row.missing : std::vector<StageResult>{};
  if (twin && tray == 2) missing.insert(missing.end(), row.twin_missing.begin(), row.twin_missing.end());
  for (const StageResult r : missing) {
    EXPECT_EQ(c.*r, std::vector<double>(kStages, RMISS));
    for (std::size_t k = 0; twin && k < std::size(kActiveResults); ++k) {
      if (kActiveResults[k] == r) {
        EXPECT_EQ(c.tw.g.at(kActiveNames[k]), std::vector<double>(3 * kStages, 0.0));
      }
    }
  }
  for (const StageResult r : row.twin_missing) {
    if (!twin && tray == 2) {
      EXPECT_NE((c.*r)[0], RMISS) << "the value itself is finite";
    }
  }
  // The system-limit ratio: none over stages that give none, each named by a line.
  std::vector<std::string> lines;
  for (std::size_t s = 1; row.no_system_ratio && s <= kStages; ++s)
    lines.push_back(
        TrayHistory::padded(" TRAY RATING: STAGE     " + std::to_string(s) + " RATED, SYSTEM LIMIT OUT OF RANGE"));
  std::vector<std::string> written;
  for (const std::string& l : history.lines())
    if (l.find("SYSTEM LIMIT") != std::string::npos) written.push_back(l);
  EXPECT_EQ(written, lines);
  if (row.no_system_ratio) {
    EXPECT_EQ(c.TRXRES, (std::vector<double>{0.0, 0.0}));  // the largest of no ratio, at no stage
  } else {
    EXPECT_GE(c.TRXRES[0], 0.0);
    EXPECT_LT(c.TRXRES[0], RMISS);
  }
  return c;
}

TEST(TrayRatingFiniteResults, NoWordInfiniteOrNotANumber) {
  for (const RatingRow& row : kRatingRows) {
    SCOPED_TRACE(row.what);
    for (const std::int64_t tray : {1, 2, 3, 4, 5}) {
      SCOPED_TRACE(testing::Message() << "tray type " << tray);
      const TrayRatingCells base = check_rating_row(row, tray, nullptr);
      SCOPED_TRACE("G_QVKOLM_TRAYRT");
      check_rating_row(row, tray, &base);
    }
  }
}

// A stage drop that overflows either way (the host's routine giving stage 2 a drop of 1e307 or
// -1e307 mm of liquid, rated at an efficiency of 0.01) is missing, adds nothing to the section drop
// and leaves the other stages' drops their sum; in both entries.
TEST(TrayRatingFiniteResults, OverflowingStageDropAddsNothingToTheSectionDrop) {
  for (const double dp : {1e307, -1e307}) {
    for (const bool twin : {false, true}) {
      SCOPED_TRACE(testing::Message() << "drop " << dp << (twin ? " G_QVKOLM_TRAYRT" : " QVKOLM_TRAYRT"));
      TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
      c.IFLMETH[0] = 5;
      c.EFFOV[0] = 0.01;
      c.ctl().TRUSRFN = kolm::testing::scripted_rating_routine();
      kolm::testing::plain_rating_script(kStages);
      kolm::testing::g_rating_script.stage[1][0].dp = dp;
      if (twin) {
        c.tw.at("EFFOV", 1)[0] = 1.0;
        for (const char* name : kActiveNames) c.tw.at(name, kStages);
        c.call_twin(1);
      } else {
        c.call();
      }
      expect_finite(c);
      EXPECT_EQ(c.DPA[1], RMISS);
      EXPECT_EQ(c.DPAVG[1], RMISS);
      EXPECT_LT(c.DPAVG[0], RMISS);
      EXPECT_LT(c.DPAVG[2], RMISS);
      EXPECT_EQ(c.DPSEC[0], c.DPAVG[0] + c.DPAVG[2]);
    }
  }
}

// A derivative handed in that is not a number (stage 2's vapour flow along direction 2) makes every
// result of that stage whose derivative it enters missing with zero derivatives; the other stages
// keep theirs. Sizing: the same for the stage's diameter, the stage's traffic handed in so.
TEST(TrayEntriesFiniteResults, DerivativeHandedInThatIsNotANumber) {
  TrayRatingCells r = TrayRatingCells::sieve_section(kStages);
  r.tw.ldg = 2;
  for (std::size_t i = 0; i < kStages; ++i) r.tw.at("WV", kStages)[2 * i] = 1.0;
  r.tw.at("WV", kStages)[2 * 1 + 1] = kNaN;
  for (const char* name : kActiveNames) r.tw.at(name, kStages);
  r.call_twin(2);
  r.tw.g.erase("WV");  // what was handed in
  expect_finite(r);
  for (const StageResult x : {&TrayRatingCells::FLOODA, &TrayRatingCells::DPA, &TrayRatingCells::DPAVG}) {
    EXPECT_EQ((r.*x)[1], RMISS);
    EXPECT_LT((r.*x)[0], RMISS);
    EXPECT_LT((r.*x)[2], RMISS);
  }
  EXPECT_EQ(r.tw.g.at("FLOODA")[2], 0.0);
  EXPECT_EQ(r.tw.g.at("FLOODA")[3], 0.0);
  EXPECT_NE(r.tw.g.at("FLOODA")[0], 0.0);

  TraySizingCells z = TraySizingCells::sieve_section(kStages);
  z.tw.ldg = 2;
  const char* const traffic[] = {"WL", "WV", "QLIQ", "QVAP", "RHOL", "RHOV", "SIGMA", "FLOWPAR", "QRV"};
  for (const char* name : traffic) {
    for (std::size_t i = 0; i < kStages; ++i) z.tw.at(name, kStages)[2 * i] = 1.0;
    z.tw.at(name, kStages)[2 * 1 + 1] = kNaN;
  }
  z.tw.at("DSTAGE", kStages);
  z.call_twin(2);
  for (const char* name : traffic) z.tw.g.erase(name);
  for (const auto& [name, g] : z.tw.g)
    for (const double x : g) EXPECT_TRUE(std::isfinite(x)) << name;
  EXPECT_EQ(z.DSTAGE[1], RMISS);
  EXPECT_LT(z.DSTAGE[0], RMISS);
  EXPECT_LT(z.DSTAGE[2], RMISS);
}

// The rating twin watches the floating-point flags of overflow, invalid operation and division by
// zero to know where a derivative can have come out infinite or not a number, whatever flags the
// host had raised; the host finds its flags after the call as it had them, without those the call
// raised (an efficiency of 1e-300 overflows the slopes of the drops, which come out missing).
TEST(TrayEntriesFiniteResults, FloatingPointFlagsOfTheHostStand) {
  for (const bool raised_before : {false, true}) {
    for (const double effov : {1.0, 1e-300}) {
      SCOPED_TRACE(testing::Message() << "flags raised before " << raised_before << ", efficiency " << effov);
      TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
      c.EFFOV[0] = effov;
      c.tw.at("EFFOV", 1)[0] = 1.0;
      c.tw.at("DPAVG", kStages);
      std::feclearexcept(FE_ALL_EXCEPT);
      if (raised_before) std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO);
      const int before = std::fetestexcept(FE_ALL_EXCEPT);
      c.call_twin(1);
      const int flags = std::fetestexcept(FE_ALL_EXCEPT);
      std::feclearexcept(FE_ALL_EXCEPT);
      EXPECT_EQ(flags, before);
      EXPECT_EQ(c.DPAVG[0] == RMISS, effov < 1e-200);
      expect_finite(c);
    }
  }
}

// A history output that clears every floating-point flag at each line, or raises every one,
// changes nothing the rating twin hands back: sieve trays by the Fair method, and by Kister-Haas,
// which writes range lines at every stage, with a liquid flow of 4.9e-324 or 1e-160 at stage 1
// (the slopes of the latter overflow; stage 2's lines come after) give the values and derivatives
// they give with an output that leaves the flags alone, and the caller finds the flags it finds
// then.
TEST(TrayEntriesFiniteResults, HistoryOutputCannotChangeWhatTheRatingTwinGives) {
  enum Action { kLeave, kClear, kRaise };
  struct FlagsOutput {
    Action action;
    int lines = 0;
    explicit FlagsOutput(Action a) : action(a) {}
    FlagsOutput(const FlagsOutput&) = delete;
    FlagsOutput& operator=(const FlagsOutput&) = delete;
    static void receive(std::int32_t, const char*, void* context) {
      auto* out = static_cast<FlagsOutput*>(context);
      ++out->lines;
      if (out->action == kClear) std::feclearexcept(FE_ALL_EXCEPT);
      if (out->action == kRaise) std::feraiseexcept(FE_ALL_EXCEPT);
    }
    const kolm::testing::InstalledHistoryOutput installed{&receive, this};
  };
  struct Outcome {
    TrayRatingCells cells;
    int flags, lines;
  };
  const RatingRow rows[] = {
      {"Fair, liquid flow 4.9e-324 at stage 1", [](TrayRatingCells& c) { c.QLIQ[0] = (c.WL[0] = 4.9e-324) / c.RHOL[0]; }},
      {"Kister-Haas, liquid flow 4.9e-324 at stage 1",
       [](TrayRatingCells& c) {
         c.IFLMETH[0] = 9;
         c.QLIQ[0] = (c.WL[0] = 4.9e-324) / c.RHOL[0];
       }},
      {"Kister-Haas, liquid flow 1e-160 at stage 1",
       [](TrayRatingCells& c) {
         c.IFLMETH[0] = 9;
         c.QLIQ[0] = (c.WL[0] = 1e-160) / c.RHOL[0];
       }},
  };
  for (const RatingRow& row : rows) {
    SCOPED_TRACE(row.what);
    const auto rate = [&row](Action action) {
      const TrayHistory history;
      const FlagsOutput output(action);
      std::feclearexcept(FE_ALL_EXCEPT);
      TrayRatingCells c = rated(row, 2, true, history);
      const int flags = std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
      std::feclearexcept(FE_ALL_EXCEPT);
      return Outcome{c, flags, output.lines};
    };
    const Outcome plain = rate(kLeave);
    expect_finite(plain.cells);
    if (plain.cells.IFLMETH[0] == 9) {
      EXPECT_GT(plain.lines, 0);  // the range lines of every stage
    }
    for (const Action action : {kClear, kRaise}) {
      SCOPED_TRACE(action == kClear ? "clearing output" : "raising output");
      const Outcome o = rate(action);
      EXPECT_EQ(o.lines, plain.lines);
      expect_finite(o.cells);
      for (std::size_t k = 0; k < std::size(kActiveResults); ++k) {
        EXPECT_EQ(o.cells.*kActiveResults[k], plain.cells.*kActiveResults[k]) << kActiveNames[k];
        EXPECT_EQ(o.cells.tw.g.at(kActiveNames[k]), plain.cells.tw.g.at(kActiveNames[k])) << kActiveNames[k];
      }
      EXPECT_EQ(o.flags, plain.flags);
    }
  }
}

// A stage whose liquid alone goes beyond the system limit enters no largest ratio; the others do.
TEST(TrayRatingFiniteResults, StageBeyondTheSystemLimitEntersNoLargestRatio) {
  TrayHistory history;
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  system_limit_traffic(c, 1.5, 8.0);
  c.QLIQ[1] = (c.WL[1] = 120.0) / c.RHOL[1];
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  // The larger ratio of stages 1 and 3, the vapour growing denser down the section.
  EXPECT_EQ(c.TRXRES[1], 3.0);
  EXPECT_GT(c.TRXRES[0], 0.0);
  EXPECT_EQ(history.lines(),
            std::vector<std::string>{TrayHistory::padded(" TRAY RATING: STAGE     2 RATED, SYSTEM LIMIT OUT OF RANGE")});
}

// A downcomer narrower than a ten-thousandth of the diameter (1e-300 m, 1e-20 m, 3e-16 m, just
// under 0.36 mm on a column of 3.6 m) is no downcomer: at every pass count, in every cell of the
// downcomers' top and bottom widths by kind, on sieve, Ballast (three passes by FAIR72) and
// Flexitray trays (Bulletin 960), every stage is not rated with one line naming the width, and
// every result of the stages is 1e35, in both entries (the off-centre cell of three passes was
// rated with backups of 3e27 m; one pass at 3e-16 m with drops of 4e26 Pa).
TEST(TrayRatingFiniteResults, ATinyDowncomerWidthIsRefusedInEveryCell) {
  struct Tray {
    std::int64_t itray, method, ivtype;
  };
  const Tray trays[] = {{2, 1, 0}, {3, 10, 1}, {4, 6, 3}};
  for (const Tray& t : trays) {
    for (std::int64_t npass = 1; npass <= 4; ++npass) {
      const std::size_t kinds = npass == 1 ? 1 : (npass == 4 ? 3 : 2);
      for (std::size_t k = 0; k < kinds; ++k) {
        for (const bool top : {true, false}) {
          for (const double w : {1e-300, 1e-20, 3e-16, 0.9999e-4 * 3.6}) {
            SCOPED_TRACE(testing::Message() << "tray " << t.itray << ", " << npass << " passes, "
                                            << (top ? "DCTOPW[" : "DCBOTW[") << k << "] = " << w);
            for (const bool twin : {false, true}) {
              TrayHistory history;
              TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
              kolm::testing::set_tray(c, t.itray, npass, t.method);
              if (t.itray >= 3) c.IVTYPE[0] = t.ivtype;
              c.DIAM[0] = 3.6;
              c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
              (top ? c.DCTOPW : c.DCBOTW)[k] = w;
              if (twin) {
                c.tw.at("WV", kStages)[0] = 1.0;
                c.call_twin(1);
              } else {
                c.call();
              }
              std::vector<std::string> lines;
              for (std::size_t i = 1; i <= kStages; ++i)
                lines.push_back(TrayHistory::padded(" TRAY RATING: STAGE     " + std::to_string(i) + " NOT RATED, " +
                                                    (top ? "DCTOPW" : "DCBOTW") + " OUT OF RANGE"));
              EXPECT_EQ(history.lines(), lines);
              for (const StageResult r : kActiveResults)
                for (const double v : c.*r) EXPECT_EQ(v, RMISS);
            }
          }
        }
      }
    }
  }
}

// The refusal of a narrow downcomer is one rule, monotone in the width: on sieve trays of 3.6 m, at
// every pass count and in every cell, a top or bottom width from 0 up is refused below a
// ten-thousandth of the diameter and rated from it up (widths from 1.5e-16 to 1e-13 m were rated
// between widths refused below and above them).
TEST(TrayRatingFiniteResults, NoDowncomerWidthIsRefusedAboveOneThatIsRated) {
  std::vector<double> widths = {0.0, 0.9999e-4 * 3.6, 1.0001e-4 * 3.6};
  for (double w = 1e-300; w < 1e-3; w *= 7.3) widths.push_back(w);
  std::sort(widths.begin(), widths.end());
  for (std::int64_t npass = 1; npass <= 4; ++npass) {
    const std::size_t kinds = npass == 1 ? 1 : (npass == 4 ? 3 : 2);
    for (std::size_t k = 0; k < kinds; ++k) {
      for (const bool top : {true, false}) {
        SCOPED_TRACE(testing::Message() << npass << " passes, " << (top ? "DCTOPW[" : "DCBOTW[") << k << "]");
        for (const double w : widths) {
          TrayHistory history;
          TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
          c.NPASS[0] = npass;
          c.DIAM[0] = 3.6;
          c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
          (top ? c.DCTOPW : c.DCBOTW)[k] = w;
          c.call();
          const bool refused = !history.lines().empty();
          EXPECT_EQ(refused, w < 1e-4 * 3.6) << w;
          EXPECT_EQ(c.FLOODA[0] == RMISS, refused) << w;
        }
      }
    }
  }
}

// The narrowest downcomer is compared on the widths and the diameter as the host gave them, by the
// rule the detailed tray model rates by: a top or bottom width of exactly 1e-4 times the diameter,
// as a host forms it, is rated on every diameter, at every pass count and in every cell, and the
// width just below it is refused (8 of 48 such widths were refused, compared in millimetres, each
// rounded on its own). A width far below (1e-14 times the diameter) is never rated: every stage
// result 1e35 and every word a plain number or the marker (two and four passes once rated it, with
// drops of 7e22 Pa).
TEST(TrayRatingFiniteResults, TheNarrowestDowncomerIsTheHostsTenThousandthOfTheDiameter) {
  for (const double d : {1.1, 1.3, 1.7, 2.3, 2.9, 3.3, 4.1, 5.3}) {
    for (std::int64_t npass = 1; npass <= 4; ++npass) {
      const std::size_t kinds = npass == 1 ? 1 : (npass == 4 ? 3 : 2);
      for (std::size_t k = 0; k < kinds; ++k) {
        for (const bool top : {true, false}) {
          const double narrowest = 1e-4 * d;
          for (const double w : {narrowest, std::nextafter(narrowest, 0.0), 1e-14 * d}) {
            SCOPED_TRACE(testing::Message() << "D " << d << ", " << npass << " passes, "
                                            << (top ? "DCTOPW[" : "DCBOTW[") << k << "] = " << w);
            TrayHistory history;
            TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
            c.NPASS[0] = npass;
            c.DIAM[0] = d;
            c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
            (top ? c.DCTOPW : c.DCBOTW)[k] = w;
            c.call();
            const bool rated = w == narrowest;
            std::vector<std::string> lines;
            for (std::size_t i = 1; !rated && i <= kStages; ++i)
              lines.push_back(TrayHistory::padded(" TRAY RATING: STAGE     " + std::to_string(i) + " NOT RATED, " +
                                                  (top ? "DCTOPW" : "DCBOTW") + " OUT OF RANGE"));
            EXPECT_EQ(history.lines(), lines);
            for (const StageResult r : kActiveResults)
              for (const double v : c.*r) {
                EXPECT_EQ(v == RMISS, !rated) << v;
                EXPECT_TRUE(kolm::testing::plain_number_or_marker(v)) << v;
              }
          }
        }
      }
    }
  }
}

// The screen passes over the cells a call writes only: those it leaves to the caller (the panels
// of passes a one-pass tray has not; the results of the governing stage where no stage is sized)
// keep what they held, whatever that is.
TEST(TrayEntriesFiniteResults, CellsACallLeavesKeepWhatTheyHeld) {
  for (const bool twin : {false, true}) {
    SCOPED_TRACE(twin ? "derivative entries" : "base entries");
    TrayRatingCells r = TrayRatingCells::sieve_section(kStages);
    r.FLOODB.assign(kStages, kNaN);
    r.DPD.assign(kStages, kInf);
    if (twin) {
      r.tw.at("WV", kStages)[0] = 1.0;
      r.call_twin(1);
    } else {
      r.call();
    }
    EXPECT_TRUE(std::isnan(r.FLOODB[1]));
    EXPECT_EQ(r.DPD[2], kInf);
    EXPECT_LT(r.FLOODA[1], RMISS);

    // Ballast trays with a vapour of 230 kg/m3 on a liquid of 800 kg/m3: the capacity factor
    // below 0, no stage sized.
    TraySizingCells z = TraySizingCells::sieve_section(kStages);
    z.ITRAY[0] = 3;
    for (std::size_t i = 0; i < kStages; ++i) {
      z.QVAP[i] = z.WV[i] / (z.RHOV[i] = 230.0);
      z.QLIQ[i] = z.WL[i] / (z.RHOL[i] = 800.0);
    }
    z.SWLEN[0] = kNaN;
    z.TSZRES.assign(8, -kInf);
    if (twin) {
      z.tw.at("WL", kStages)[0] = 1.0;
      z.call_twin(1);
    } else {
      z.call();
    }
    EXPECT_EQ(z.IDMXST[0], 0);
    EXPECT_TRUE(std::isnan(z.SWLEN[0]));
    EXPECT_EQ(z.TSZRES, std::vector<double>(8, -kInf));
  }
}

// KOLM_CSBFLD and G_KOLM_CSBFLD: where the fit has no value, both give the missing marker with
// zero derivatives; where only its slope overflows, the twin does. An infinite flow parameter is
// missing (1e35 or more), whatever the fit, as is one of 1e300; one below 0 or not a number is
// refused, at every method, and a surface tension below 0 is taken as a missing one (the factor 1).
TEST(CapacityFunctionFiniteResults, NoFitValueIsMissing) {
  struct Row {
    std::int64_t method;
    double sigma, fp;
    bool base_missing, twin_missing;
  };
  const Row rows[] = {
      {1, 0.01, 0.0, true, true},         {2, 0.01, 0.0, true, true},      {1, 0.03, -0.1, true, true},
      {2, 0.03, -0.1, true, true},        {1, 0.01, kNaN, true, true},     {2, 0.01, kInf, true, true},
      {1, 0.01, kInf, true, true},        {2, 0.01, -0.0, true, true},     {3, 0.01, kNaN, true, true},
      {10, 0.01, kNaN, true, true},       {1, -0.01, 0.1, false, false},     {1, 0.01, 4.9e-324, false, true},
      {2, 0.01, 1e-300, false, true},     {2, 0.01, 4.9e-324, true, true}, {1, 0.01, 0.1, false, false},
      {2, 0.01, 1e-30, false, false},     {3, 0.01, -0.1, true, true},   {3, 0.01, kInf, true, true},
      {10, 0.01, 1e300, true, true},    {1, 0.0, 0.1, false, false},
  };
  const double sysf = 0.9, ts = 0.6, ahaa = 0.07;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "method " << r.method << " sigma " << r.sigma << " fp " << r.fp);
    const double base = KOLM_CSBFLD(&r.method, &r.sigma, &r.fp, &sysf, &ts, &ahaa);
    EXPECT_TRUE(std::isfinite(base));
    EXPECT_EQ(base == RMISS, r.base_missing) << base;
    const std::int64_t p = 2, ld = 2;
    const double g_sigma[2] = {1.0, 0.0}, g_fp[2] = {0.0, 1.0};
    double g[2] = {7.0, 7.0};
    const double twin = G_KOLM_CSBFLD(&p, &r.method, &r.sigma, g_sigma, &ld, &r.fp, g_fp, &ld, &sysf, &ts, &ahaa, g, &ld);
    EXPECT_TRUE(std::isfinite(g[0]) && std::isfinite(g[1])) << g[0] << " " << g[1];
    if (r.twin_missing) {
      EXPECT_EQ(twin, RMISS);
      EXPECT_EQ(g[0], 0.0);
      EXPECT_EQ(g[1], 0.0);
    } else {
      EXPECT_EQ(twin, base);
    }
  }
}

}  // namespace
