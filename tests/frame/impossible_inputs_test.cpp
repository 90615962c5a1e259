// Stage traffic and hardware no correlation can use, through both roads. On the object road the
// input check files one level-0 record (900000061) naming the quantity and the column stage, and
// nothing is calculated; the direct entries rate the stage without the value refused, only what is
// formed from it missing, with one history line naming it. No result is ever NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kolm/catalogue.h"
#include "kolm/results.h"
#include "kolm/tray_sections.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"
#include "trays/tray_history.h"

namespace {

constexpr double kMissing = 1e35;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kColumn = 30, kFirst = 11, kLast = 16, kBadStage = 13;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

// A quantity of the traffic: its object-road name and place in setHydraulic, its direct-entry
// argument.
enum Quantity { WL, WV, RHOL, RHOV, VISL, SIGMA };
struct BadTraffic {
  Quantity q;
  double value;
  const char* name;      // the field the record names
  const char* argument;  // the entry argument the history line names
};
const std::vector<BadTraffic> kBadTraffic = {
    {RHOV, 0.0, "VapMassDensity", "RHOV"},        {RHOL, 0.0, "LiqMassDensity", "RHOL"},
    {RHOV, -2.0, "VapMassDensity", "RHOV"},       {WL, kNaN, "LiqMassFlowRate", "WL"},
    {WV, kNaN, "VapMassFlowRate", "WV"},          {WL, -1.0, "LiqMassFlowRate", "WL"},
    {WV, -1.0, "VapMassFlowRate", "WV"},          {VISL, 0.0, "LiqViscosity", "VISL"},
    {SIGMA, -0.001, "SurfaceTension", "SIGMA"},   {RHOL, kNaN, "LiqMassDensity", "RHOL"},
};

// A one-pass sieve rating section over column stages 11 to 16 (C3/C4 splitter traffic).
struct RatingSection {
  CQVTrayRatingSection* h = QVKOLM_GetTrayRatingSection();
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  std::vector<double> lm, vm, lv, vv, rl, rv, qr, ml, mv, sg, fp, p, mwl, mwv;
  RatingSection() {
    for (int k = 0; k < kColumn; ++k) {
      const double x = k % 6;
      lm.push_back(21.4 + 0.4 * x), vm.push_back(26.9 + 0.3 * x), rl.push_back(486.0 - 1.2 * x);
      rv.push_back(36.2 + 0.3 * x), ml.push_back(0.090e-3), mv.push_back(0.0090e-3), sg.push_back(0.0052);
      p.push_back(17.6e5), mwl.push_back(48.3), mwv.push_back(46.1);
      lv.push_back(kMissing), vv.push_back(kMissing), qr.push_back(kMissing), fp.push_back(kMissing);
    }
    QVKOLM_TRS_SetTrayType(h, KOLM_TRAY_SIEVE);
    QVKOLM_TRS_SetFloodingMethod(h, KOLM_FLOOD_FAIR);
    QVKOLM_TRS_SetNumberOfPasses(h, 1);
    QVKOLM_TRS_SetTraySpacing(h, 0.6096);
    QVKOLM_TRS_SetSieveHoleAreaActiveAreaRatio(h, 0.1);
    QVKOLM_TRS_SetDeckThickness(h, KOLM_DECK_12_GAUGE);
    QVKOLM_TRS_SetStages(h, kColumn, kFirst, kLast);
  }
  ~RatingSection() {
    QVKOLM_FreeTrayRatingSection(h);
    QVKOLM_FreeQVKOLMResults(results);
  }
  std::vector<double>& column(Quantity q) {
    switch (q) {
      case WL: return lm;
      case WV: return vm;
      case RHOL: return rl;
      case RHOV: return rv;
      case VISL: return ml;
      default: return sg;
    }
  }
  bool calculate() {
    QVKOLM_TRS_SetHydraulic(h, kFirst, kLast, lm.data(), vm.data(), lv.data(), vv.data(), rl.data(), rv.data(),
                            qr.data(), ml.data(), mv.data(), sg.data(), fp.data(), p.data(), mwl.data(), mwv.data());
    return QVKOLM_TRS_Calculate(h, results, nullptr);
  }
  // The record the check filed: its code and first line.
  std::pair<int, std::string> record() const {
    if (results->getCount() != 1) return {results->getCount(), ""};
    const CQVKOLMResult* r = results->getItem(0);
    return {r->Code, r->MessageText[0]};
  }
  double stage_flood(int column_stage) { return QVKOLM_TRS_GetFloodingFactorRes(QVKOLM_TRS_GetIthTrayForRating(h, column_stage - kFirst)); }
};

TEST(ImpossibleInputs, ObjectRoadFilesOneRecordAndCalculatesNothing) {
  for (const BadTraffic& bad : kBadTraffic) {
    RatingSection s;
    QVKOLM_TRS_SetDiameter(s.h, 2.0);
    s.column(bad.q)[kBadStage - 1] = bad.value;
    SCOPED_TRACE(bad.name);
    EXPECT_TRUE(s.calculate());  // the failed check is reported through the results object
    EXPECT_EQ(s.record(), std::make_pair(900000061, std::string(bad.name) + " for stage 13 is out of range."));
    for (int k = kFirst; k <= kLast; ++k) EXPECT_EQ(s.stage_flood(k), kMissing) << k;
    EXPECT_FALSE(std::isnan(QVKOLM_TRS_GetMaxFloodingFactorRes(s.h)));
  }
}

TEST(ImpossibleInputs, RatingWithoutADiameterIsRefusedByTheCheck) {
  RatingSection s;
  EXPECT_TRUE(s.calculate());
  EXPECT_EQ(s.record(), std::make_pair(900000061, std::string("Diameter has not been specified.")));
  EXPECT_EQ(s.stage_flood(kFirst), kMissing);
  // A refused diameter leaves it missing: the same record.
  RatingSection refused;
  EXPECT_NE(QVKOLM_TRS_SetDiameter(refused.h, -1.0), 0);
  EXPECT_TRUE(refused.calculate());
  EXPECT_EQ(refused.record().second, "Diameter has not been specified.");
}

// A sound section rates every stage (the fixture is no failure of its own).
TEST(ImpossibleInputs, SoundSectionRatesEveryStage) {
  RatingSection s;
  QVKOLM_TRS_SetDiameter(s.h, 2.0);
  EXPECT_TRUE(s.calculate());
  EXPECT_EQ(s.results->getCount(), 0);
  for (int k = kFirst; k <= kLast; ++k) {
    EXPECT_GT(s.stage_flood(k), 0.5) << k;
    EXPECT_LT(s.stage_flood(k), 3.0) << k;
  }
}

// A sieve section with a flooding method no sieve tray has passes the check, and rates no stage:
// its maxima and section drop are missing, not 0.
TEST(ImpossibleInputs, ObjectRoadMaximaOverNoRatedStageAreMissing) {
  RatingSection s;
  QVKOLM_TRS_SetDiameter(s.h, 2.0);
  QVKOLM_TRS_SetFloodingMethod(s.h, KOLM_FLOOD_BULLETIN_960_1);
  EXPECT_TRUE(s.calculate());
  EXPECT_EQ(s.stage_flood(kFirst), kMissing);
  EXPECT_EQ(QVKOLM_TRS_GetMaxFloodingFactorRes(s.h), kMissing);
  EXPECT_EQ(QVKOLM_TRS_GetDPRes(s.h), kMissing);
}

// ---- the direct entries: the bad stage is not rated ---------------------------------------------

// What a direct entry call gave: per-stage results (each one cell per column stage), section
// results, and the bad stage's index.
struct DirectOutcome {
  std::vector<std::vector<double>> stage;
  std::vector<double> section;
};
struct DirectEntry {
  const char* entry;
  const char* title;     // of the history line
  const char* outcome;   // NOT RATED, or NOT SIZED
  bool field_names;      // the line names the quantity as the object road does (else by argument)
  bool twin;             // the entry has a derivative twin
  std::size_t bad;       // column stage index of the bad value
  std::size_t first, last;  // column stage indexes the call rates
  DirectOutcome (*run)(Quantity, double, const TrayHistory&, bool twin);
};

template <class V>
V& pick(Quantity q, V& wl, V& wv, V& rhol, V& rhov, V& visl, V& sigma) {
  switch (q) {
    case WL: return wl;
    case WV: return wv;
    case RHOL: return rhol;
    case RHOV: return rhov;
    case VISL: return visl;
    default: return sigma;
  }
}

DirectOutcome tray_rating(Quantity q, double v, const TrayHistory& history, bool twin) {
  TrayRatingCells c = TrayRatingCells::sieve_section(8);
  c.ctl() = history.engctl();
  pick(q, c.WL, c.WV, c.RHOL, c.RHOV, c.VISL, c.SIGMA)[6] = v;
  if (twin) c.call_twin(1);
  else c.call();
  return {{c.DPAVG, c.FLOODA, c.DCBACKA}, {c.DPSEC[0], c.FLOODMX[0]}};
}

DirectOutcome tray_sizing(Quantity q, double v, const TrayHistory& history, bool twin) {
  TraySizingCells c = TraySizingCells::sieve_section(8);
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  pick(q, c.WL, c.WV, c.RHOL, c.RHOV, c.VISL, c.SIGMA)[6] = v;
  if (twin) c.call_twin(1);
  else c.call();
  return {{c.DSTAGE, c.DPSTGSZ, c.AACT}, {c.DIAM[0], c.DPSECSZ[0]}};
}

DirectOutcome tod_rating(Quantity q, double v, const TrayHistory& history, bool twin) {
  TodRatingCells c = TodRatingCells::tray_section(kolm::detailed_tray::kTodSieve, 1, 8, true);
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  pick(q, c.LiqMassFlowRate, c.VapMassFlowRate, c.LiqMassDensity, c.VapMassDensity, c.LiqViscosity,
       c.SurfaceTension)[6] = v;
  if (twin) c.call_twin(1);
  else c.call();
  return {{c.StageDPAverageRes, c.FloodingFactorRes, c.DCbackupRes, c.StageRatioRes},
          {c.SectionDPRes[0], c.MaxFloodingFactorRes[0]}};
}

DirectOutcome tod_sizing(Quantity q, double v, const TrayHistory& history, bool) {
  TodSizingCells c = TodSizingCells::tray_section(kolm::detailed_tray::kTodSieve, 1, 8);
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  pick(q, c.LiqMassFlowRate, c.VapMassFlowRate, c.LiqMassDensity, c.VapMassDensity, c.LiqViscosity,
       c.SurfaceTension)[6] = v;
  c.call();
  return {{c.StageDPRes, c.FloodPercentRes, c.DCBackupRes}, {c.SectionDPRes[0], c.DiameterRes[0]}};
}

const DirectEntry kDirectEntries[] = {
    {"QVKOLM_TRAYRT", " TRAY RATING", "NOT RATED", false, true, 6, 0, 7, tray_rating},
    {"QVKOLM_TRAYSZ", " TRAY SIZING", "NOT SIZED", false, true, 6, 0, 7, tray_sizing},
    {"TOD_TRAYRT", " DETAILED TRAY RATING", "NOT RATED", true, true, 6, 0, 7, tod_rating},
    {"TOD_TRAYSZ", " DETAILED TRAY SIZING", "NOT RATED", true, false, 6, 0, 7, tod_sizing},
};
// Every direct entry rates (sizes) the stage without the refused value: the tray section entries
// name the argument, the detailed model's the record's field.
bool tray_entry(const DirectEntry& e) {
  return e.entry == std::string("QVKOLM_TRAYRT") || e.entry == std::string("QVKOLM_TRAYSZ");
}
// The tray section entries refuse the value alone: the stage is rated (sized) without it, every
// result of the other stages is bit for bit the sound call's, each result of the bad stage is its
// sound value or missing (the sieve sizing by Fair's fit reads none of these), a section result is a number or missing, nothing
// is NaN, and one history line names the stage and the input refused, none the stage unrated; the
// twin's values are the base's.
TEST(ImpossibleInputs, TrayEntriesRateTheStageWithoutTheRefusedValue) {
  for (const DirectEntry& e : kDirectEntries) {
    if (!tray_entry(e)) continue;
    TrayHistory sound_history;
    const DirectOutcome sound = e.run(WL, kolm::testing::SieveTraffic::at(7).wl, sound_history, false);
    for (const BadTraffic& bad : kBadTraffic) {
      DirectOutcome base;
      for (const bool twin : {false, true}) {
        SCOPED_TRACE(std::string(twin ? "G_" : "") + e.entry + " " + bad.argument + " " + std::to_string(bad.value));
        TrayHistory history;
        const DirectOutcome out = e.run(bad.q, bad.value, history, twin);
        for (std::size_t r = 0; r < out.stage.size(); ++r) {
          for (std::size_t i = e.first; i <= e.last; ++i) {
            const double x = out.stage[r][i];
            EXPECT_FALSE(std::isnan(x)) << r << " " << i;
            if (i != e.bad) {
              EXPECT_EQ(x, sound.stage[r][i]) << r << " " << i;
            } else {
              EXPECT_TRUE(x == sound.stage[r][i] || x == kMissing) << r << " " << x;
            }
          }
        }
        for (const double x : out.section) EXPECT_TRUE(x < kMissing || x == kMissing) << x;
        if (twin) {
          EXPECT_EQ(out.stage, base.stage);
          EXPECT_EQ(out.section, base.section);
        }
        base = out;
        std::vector<std::string> named;
        for (const std::string& line : history.lines()) {
          EXPECT_EQ(line.find(e.outcome), std::string::npos) << line;
          if (line.find(bad.argument) != std::string::npos) named.push_back(line);
        }
        // (the sieve sizing reads no liquid viscosity: it refuses none)
        const bool read = !(e.entry == std::string("QVKOLM_TRAYSZ") && bad.q == VISL);
        EXPECT_EQ(named, read ? std::vector<std::string>{TrayHistory::padded(std::string(e.title) + ": STAGE" +
                                                                              std::string(5, ' ') +
                                                                              std::to_string(e.bad + 1) + ", " +
                                                                              bad.argument + " OUT OF RANGE")}
                              : std::vector<std::string>{});
      }
    }
  }
}

// The detailed model's section entries refuse the value alone: the stage is rated without it,
// each result of the bad stage is its sound value or missing, and at least one is missing; every
// result of the other stages is the sound call's (the rating) or rated with the diameter sized
// (the sizing); a section result is a number or missing, nothing is NaN, and one history line
// names the stage and the input refused (and one the sized diameter where it is formed from it);
// the twin's values are the base's.
TEST(ImpossibleInputs, DetailedEntriesRateTheStageWithoutTheRefusedValue) {
  for (const DirectEntry& e : kDirectEntries) {
    if (!e.field_names) continue;
    TrayHistory sound_history;
    const double wl = TodRatingCells::tray_section(kolm::detailed_tray::kTodSieve, 1, 8, true).LiqMassFlowRate[e.bad];
    const DirectOutcome sound = e.run(WL, wl, sound_history, false);
    for (const BadTraffic& bad : kBadTraffic) {
      DirectOutcome base;
      for (const bool twin : {false, true}) {
        if (twin && !e.twin) continue;
        SCOPED_TRACE(std::string(twin ? "G_" : "") + e.entry + " " + bad.name + " " + std::to_string(bad.value));
        TrayHistory history;
        const DirectOutcome out = e.run(bad.q, bad.value, history, twin);
        // (a sizing sizes again at a stage whose flood is formed from the value: compared as the
        // marker, it floods most; the diameter sized there, which every result reads, is missing
        // where it is formed from the value, else every stage is rated with it)
        const bool sized = e.entry == std::string("TOD_TRAYSZ");
        bool lost = false;
        for (std::size_t r = 0; r < out.stage.size(); ++r) {
          for (std::size_t i = e.first; i <= e.last; ++i) {
            const double x = out.stage[r][i];
            EXPECT_FALSE(std::isnan(x)) << r << " " << i;
            if (i == e.bad) lost = lost || x == kMissing;
            if (sized && out.section[1] == kMissing) {
              EXPECT_EQ(x, kMissing) << r << " " << i;
            } else if (sized && i != e.bad) {
              EXPECT_LT(x, kMissing) << r << " " << i;
            } else if (i != e.bad) {
              EXPECT_EQ(x, sound.stage[r][i]) << r << " " << i;
            } else {
              EXPECT_TRUE(x == sound.stage[r][i] || x == kMissing) << r << " " << x;
            }
          }
        }
        EXPECT_TRUE(lost || bad.q == VISL);  // (no result here reads the viscosity on a sieve tray)
        for (const double x : out.section) EXPECT_TRUE(x < kMissing || x == kMissing) << x;
        if (twin) {
          EXPECT_EQ(out.stage, base.stage);
          EXPECT_EQ(out.section, base.section);
        }
        base = out;
        std::vector<std::string> lines{TrayHistory::padded(std::string(e.title) + ": STAGE" + std::string(5, ' ') +
                                                           std::to_string(e.bad + 1) + ", " + bad.name +
                                                           " OUT OF RANGE")};
        if (sized && out.section[1] == kMissing)
          lines.push_back(TrayHistory::padded(std::string(e.title) + ": DiameterRes WITHOUT A VALUE"));
        EXPECT_EQ(history.lines(), lines);
      }
    }
  }
}

// A vapour density above the liquid's is left to the correlations (the density difference is
// floored where they floor it): the stage is rated, no line; a flooding correlation that gives no
// number there leaves its result missing, never NaN.
TEST(ImpossibleInputs, DirectEntriesRateAVapourDenserThanItsLiquid) {
  for (const DirectEntry& e : kDirectEntries) {
    SCOPED_TRACE(e.entry);
    TrayHistory history;
    const DirectOutcome out = e.run(RHOV, 900.0, history, false);
    for (std::size_t k = 0; k < out.stage.size(); ++k) EXPECT_FALSE(std::isnan(out.stage[k][e.bad])) << k;
    EXPECT_LT(out.stage[0][e.bad], kMissing);
    for (const std::string& line : history.lines()) EXPECT_EQ(line.find(e.outcome), std::string::npos) << line;
  }
}

// A missing overall efficiency has no default: the results divided by it are missing, not tiny.
TEST(ImpossibleInputs, MissingEfficiencyLeavesTheDropsMissing) {
  TrayRatingCells c = TrayRatingCells::sieve_section(3);
  c.EFFOV[0] = kMissing;
  c.call();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(c.DPA[i], kMissing) << i;
    EXPECT_EQ(c.DPDRY[i], kMissing) << i;
    EXPECT_EQ(c.HLIQ[i], kMissing) << i;
  }
}

}  // namespace
