// Tray operating diagrams through the TOD master, with inputs no correlation can use and with the
// values to which the diagram gives a meaning. A tray whose inputs make no diagram possible (a
// system factor or load factor of 0, holes larger than the deck, a layout that cannot exist) gets
// none (point count 1001, curves, lines and codes missing) and its operating point is not rated
// (result record and flags missing, the operating point its mass flows where they are flows); the
// update still answers true, as after every run. A missing one is no input: what is formed from
// it is missing, the rest stands; one refused for its value is the same input missing. A diagram whose lower limit has
// no value is not drawn (Colwell's weep point of a vapour denser than its liquid, with one line; a
// lower limit at the operating loads formed from a missing word), while its operating point is
// rated; a limit whose target is missing draws no curve. Whatever other input is hostile, no
// block holds a value that is not a number, an infinity, a number made from the missing marker
// (between 1e30 and the marker, or below -1e30), nor a negative percent of flood.
//
// Packed-segment charts through the PR master with a packing or properties no correlation can
// use: a failure status saying why, nothing computed; and with the inputs a chart gives a meaning
// to, a chart. Either way no result word is infinite, not a number, or made from the missing
// marker.
//
// An input a diagram tray or a default layout takes as missing (a missing system factor; a deck
// thickness, valve leg height or cap diameter below zero, which is one missing) makes missing only
// the words formed from it. Finite inputs at the edge of what a double holds give the chart and the default layout only
// words a host can read.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "detailed_tray/layout_fixture.h"
#include "kolm/diagrams.h"
#include "kolm/layout_records.h"
#include "kolm/platform.h"
#include "kolm/tod_records.h"
#include "support/diagram_inputs.h"
#include "support/history_capture.h"
#include "support/readable_numbers.h"

namespace {

using kolm::testing::BallastDiagramTray;
using kolm::testing::PallChartSegment;
using kolm::testing::first_unreadable;
using kolm::testing::plain_number_or_marker;
using kolm::testing::SieveDiagramTray;
constexpr double kMissing = 1e35;
constexpr std::int64_t kMissingCode = 99999999;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kDiameter = 1, kSpacing = 0, kSystemFactor = 2, kSurfaceTension = 31, kLiquidDensity = 27,
              kVapourDensity = 28, kLiquid = 33, kVapour = 34, kSwitch = 20;
constexpr int kHoleArea = 21, kMaxWeirLoad = 24, kMinWeirLoad = 25, kAllowedDrop = 26, kSystemPercent = 32,
              kAllowedFlood = 35, kAllowedBackup = 36;
constexpr int kResultLiquid = 0, kFlowParameter = 10, kFloodPercent = 64, kHoleCount = 86,
              kSideResidence = 114;
constexpr int kSystemCurveV = 5, kEntrainmentCurveV = 9, kBackupCurveV = 11, kDropCurveV = 13, kMinLine = 16,
              kMaxLine = 18;

// Every block of one diagram tray after its update, copied.
struct Diagram {
  bool updated = false;
  std::vector<std::vector<double>> curves, lines;
  std::vector<std::int64_t> codes, flags;
  std::vector<double> point, results;
  std::int64_t count = 0;

  // The blocks after an update of tray (on a diagram first updated with `before`, where given).
  explicit Diagram(const SieveDiagramTray& tray, const SieveDiagramTray* before = nullptr) {
    CTODMasterObj* m = KOLM_CreateTODMasterObj();
    KOLM_CreateTrayFromTODMasterObj(m);
    if (before != nullptr) before->update(m, 0);
    updated = tray.update(m, 0);
    double* c[22];
    std::int64_t* codeBlock = nullptr;
    std::int64_t* flagBlock = nullptr;
    double* pointBlock = nullptr;
    double* resultBlock = nullptr;
    if (KOLM_GetTrayInfoForTODMasterObj(m, 0, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9],
                                        &c[10], &c[11], &c[12], &c[13], &c[14], &c[15], &c[16], &c[17], &c[18], &c[19],
                                        &c[20], &c[21], &codeBlock, &pointBlock, &count, &resultBlock, &flagBlock)) {
      for (int k = 0; k < 16; ++k) curves.emplace_back(c[k], c[k] + 1001);
      for (int k = 16; k < 22; ++k) lines.emplace_back(c[k], c[k] + 2);
      codes.assign(codeBlock, codeBlock + 1001);
      flags.assign(flagBlock, flagBlock + 100);
      point.assign(pointBlock, pointBlock + 2);
      results.assign(resultBlock, resultBlock + 125);
    }
    KOLM_DestroyTODMasterObj(m);
  }

  // No value that is not a number, no infinity and no number made from the marker in any block,
  // and (flood_sign) no negative percent of flood.
  ::testing::AssertionResult numbers_only(bool flood_sign = true) const {
    const auto scan = [](const std::vector<double>& v, const char* block) -> std::string {
      for (std::size_t i = 0; i < v.size(); ++i)
        if (!plain_number_or_marker(v[i]))
          return std::string(block) + " " + std::to_string(i) + " = " + std::to_string(v[i]);
      return {};
    };
    for (const auto& c : curves)
      if (const std::string bad = scan(c, "curve"); !bad.empty()) return ::testing::AssertionFailure() << bad;
    for (const auto& l : lines)
      if (const std::string bad = scan(l, "line"); !bad.empty()) return ::testing::AssertionFailure() << bad;
    if (const std::string bad = scan(point, "point") + scan(results, "result"); !bad.empty())
      return ::testing::AssertionFailure() << bad;
    if (flood_sign && results[kFloodPercent] < 0.0)
      return ::testing::AssertionFailure() << "flood " << results[kFloodPercent];
    return ::testing::AssertionSuccess();
  }

  // The operating point rated: its result record holds the loads.
  bool rated() const { return results.size() == 125 && results[kResultLiquid] < kMissing; }

  // No diagram and nothing rated: only the operating point's mass flows where they are flows.
  void expect_none(const SieveDiagramTray& tray) const {
    EXPECT_TRUE(updated);
    ASSERT_EQ(results.size(), 125u);
    EXPECT_EQ(count, 1001);
    for (const auto& c : curves)
      for (double x : c) ASSERT_EQ(x, kMissing);
    for (const auto& l : lines)
      for (double x : l) ASSERT_EQ(x, kMissing);
    for (std::int64_t x : codes) ASSERT_EQ(x, kMissingCode);
    for (std::int64_t x : flags) ASSERT_EQ(x, kMissingCode);
    for (std::size_t w = 0; w < results.size(); ++w)
      EXPECT_EQ(results[w], w == kHoleCount ? 99999999.0 : kMissing) << "result word " << w;
    for (int k = 0; k < 2; ++k) {
      const double load = tray.reals[kLiquid + k];
      EXPECT_EQ(point[k], load >= 0.0 && load < kMissing ? load : kMissing);
    }
  }
};

struct Planted {
  std::string name;
  std::function<void(SieveDiagramTray&)> plant;
};
Planted at(std::string name, int word, double v) {
  return {name + " " + std::to_string(v), [word, v](SieveDiagramTray& t) { t.reals[word] = v; }};
}

// A sieve and a Ballast tray, each with its diagram switch on and, when asked, off.
template <class Check>
void for_each_tray(const Planted& p, Check check, bool switched_off_too = true) {
  for (bool ballast : {false, true})
    for (int diagram : {1, 0}) {
      if (diagram == 0 && !switched_off_too) continue;
      SCOPED_TRACE(p.name + (ballast ? ", Ballast" : ", sieve") + (diagram ? "" : ", no diagram asked"));
      SieveDiagramTray t = ballast ? BallastDiagramTray() : SieveDiagramTray();
      t.integers[kSwitch] = diagram;
      p.plant(t);
      check(t, Diagram(t));
    }
}

TEST(DiagramUnusableInputs, NoDiagramAndNoRating) {
  // (A word refused for its value is the word missing: AWordRefusedForItsValueIsTheWordMissing.)
  const Planted rows[] = {
      at("system factor", kSystemFactor, 0.0),
      at("liquid viscosity", 29, 0.0),
  };
  for (const Planted& p : rows) for_each_tray(p, [](const SieveDiagramTray& t, const Diagram& d) { d.expect_none(t); });
  // A sieve tray with holes larger than its deck, and without a number of holes.
  for (double area : {100.5, 1000.0}) {
    SCOPED_TRACE(area);
    SieveDiagramTray sieve;
    sieve.reals[kHoleArea] = area;
    Diagram(sieve).expect_none(sieve);
  }
  // A missing one is none: the tray is rated, its number of holes and what the holes form
  // missing; its weep point reads the hole area, so no diagram is drawn.
  SieveDiagramTray sieve;
  const Diagram given(sieve);
  sieve.reals[kHoleArea] = kMissing;
  const Diagram d(sieve);
  EXPECT_TRUE(d.rated());
  EXPECT_TRUE(d.numbers_only());
  EXPECT_EQ(d.count, 1001);
  EXPECT_EQ(d.results[kHoleCount], 99999999.0);
  for (int w : {kFloodPercent, KOLM_TOD_OUT_DRY_DROP}) EXPECT_EQ(d.results[w], kMissing) << "result word " << w;
  EXPECT_EQ(d.results[KOLM_TOD_OUT_WEIR_CREST], given.results[KOLM_TOD_OUT_WEIR_CREST]);
}

// The value to which the diagram gives a meaning, and the neighbour beside it that it refuses (or
// where a limit's target is missing, draws without that limit).
TEST(DiagramUnusableInputs, MeaningsAndNeighbours) {
  // A vapour at or above the liquid density (800): rated with the density difference floored at
  // 5 % of the liquid density, as at 790; no vapour density at all is refused. (The percent of
  // flood of the Ballast tray at such densities is the shared tray point's.)
  for (double rhov : {790.0, 800.0, 900.0})
    for_each_tray(at("vapour density", kVapourDensity, rhov), [](const SieveDiagramTray&, const Diagram& d) {
      EXPECT_TRUE(d.rated());
      EXPECT_TRUE(d.numbers_only(false));
    });
  // The sieve tray draws its diagram there too, with its lower limit of option 0 (integer 4; for
  // option 1 see ColwellWeepPointAtAndAboveTheLiquidDensity).
  SieveDiagramTray dense;
  dense.reals[kVapourDensity] = 900.0;
  EXPECT_LT(Diagram(dense).count, 1001);

  // A hole area of the whole active area is a sieve tray; beyond it (above) none.
  SieveDiagramTray open;
  open.reals[kHoleArea] = 100.0;
  EXPECT_TRUE(Diagram(open).rated());

  // No allowed percent of flood: the diagram has no default for it, so the flood target and every
  // flood point formed from it have no value (the jet flood's first load, compared as the marker,
  // lies above the least liquid load and takes 0.95 of it), the sweep ends at its first points,
  // the liquid lines stand at their loads; the operating point is rated.
  for_each_tray(at("allowed flood", kAllowedFlood, kMissing), [](const SieveDiagramTray& t, const Diagram& d) {
    EXPECT_TRUE(d.updated);
    if (t.integers[kSwitch] == 1) {
      EXPECT_LE(d.count, 2);
      EXPECT_EQ(d.curves[1][d.count - 1], kMissing) << "the flood vapour load of the last point";
      EXPECT_LT(d.lines[0][0], kMissing);
      EXPECT_LT(d.lines[2][0], kMissing);
    }
    EXPECT_TRUE(d.rated());
    EXPECT_TRUE(d.numbers_only());
  });
  // An allowed percent of flood of 0 puts no flood limit at any load: no diagram, the operating
  // point rated, and a diagram asked for names why it is not drawn (it came back undrawn without a
  // line).
  for (const double zero : {0.0, -0.0})
    for_each_tray(at("allowed flood", kAllowedFlood, zero), [](const SieveDiagramTray& t, const Diagram& d) {
      const kolm::testing::HistoryCapture history;
      const Diagram again(t);
      EXPECT_EQ(again.count, 1001);
      EXPECT_TRUE(again.rated());
      EXPECT_TRUE(again.numbers_only());
      std::vector<std::string> lines;
      for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
      EXPECT_EQ(lines, t.integers[kSwitch] == 1 ? std::vector<std::string>{" OPERATING DIAGRAM: NOT DRAWN, AllowedFlood 0"}
                                                : std::vector<std::string>{});
      EXPECT_EQ(again.results, d.results);
    });

  // Zero flows: the diagram stands; a ratio whose denominator is the missing flow (the flow
  // parameter without vapour, residence times without liquid; the sieve tray's capacity ratio
  // without either) is missing.
  struct Flows {
    const char* name;
    double liquid, vapour;
    std::vector<int> missing;
  };
  for (const Flows& f : {Flows{"no flows", 0.0, 0.0, {kFlowParameter, kSideResidence}},
                         Flows{"no liquid", 0.0, 4.0, {kSideResidence}},
                         Flows{"no vapour", 10.0, 0.0, {kFlowParameter}}})
    for_each_tray(
        {f.name,
         [&f](SieveDiagramTray& t) {
           t.reals[kLiquid] = f.liquid;
           t.reals[kVapour] = f.vapour;
         }},
        [&f](const SieveDiagramTray& t, const Diagram& d) {
          EXPECT_TRUE(d.rated());
          EXPECT_TRUE(d.numbers_only());
          if (t.integers[kSwitch] == 1) {
            EXPECT_LT(d.count, 1001);
          }
          for (int w : f.missing) EXPECT_EQ(d.results[w], kMissing) << "result word " << w;
        });

  // A limit whose target is missing draws no curve: the pressure drop, the backup, the system
  // limit and the entrainment (real 32); no minimum or maximum weir load draws no liquid line.
  struct Unlimited {
    int word;
    std::vector<int> curves;  // vapour arrays that stay missing
    std::vector<int> lines;   // abscissa arrays of the lines that stay missing
  };
  for (const Unlimited& u : {Unlimited{kAllowedDrop, {kDropCurveV}, {}},
                             Unlimited{kAllowedBackup, {kBackupCurveV}, {}},
                             Unlimited{kSystemPercent, {kSystemCurveV, kEntrainmentCurveV}, {}},
                             Unlimited{kMinWeirLoad, {}, {kMinLine}},
                             Unlimited{kMaxWeirLoad, {}, {kMaxLine}}}) {
    SCOPED_TRACE(u.word);
    SieveDiagramTray t;
    t.reals[u.word] = kMissing;
    const Diagram d(t);
    EXPECT_LT(d.count, 1001);
    EXPECT_TRUE(d.rated());
    EXPECT_TRUE(d.numbers_only());
    for (int c : u.curves)
      for (double x : d.curves[c]) ASSERT_EQ(x, kMissing) << "curve " << c;
    for (int l : u.lines)
      for (int k : {l, l + 1})
        for (double x : d.lines[k - 16]) ASSERT_EQ(x, kMissing) << "line " << k;
  }
}

TEST(DiagramUnusableInputs, NumbersOnlyWhateverElseIsHostile) {
  // Weir height, side downcomer top and bottom widths, hole area, maximum weir load, entrainment
  // target, allowed flood, valve leg height.
  std::vector<Planted> rows;
  for (int word : {4, 11, 14, 21, 24, 32, 35, 38})
    for (double v : {kNaN, -1.0, 0.0}) rows.push_back(at("word " + std::to_string(word), word, v));
  for (const Planted& p : rows)
    for_each_tray(
        p,
        [](const SieveDiagramTray&, const Diagram& d) {
          EXPECT_TRUE(d.updated);
          EXPECT_TRUE(d.numbers_only());
        },
        false);
  // A tray without liquid, or without vapour, still has its diagram.
  for (int word : {kLiquid, kVapour}) {
    SieveDiagramTray t;
    t.reals[word] = 0.0;
    const Diagram d(t);
    EXPECT_LT(d.count, 1001);
    EXPECT_TRUE(d.numbers_only());
  }
}

TEST(DiagramUnusableInputs, ChartOfAPackingOrPropertiesNoCorrelationCanUse) {
  constexpr int kPackType = 8, kVendor = 11, kChartDiameter = 0, kHetp = 1, kLoadFactor = 3, kChartLiquid = 13,
                kRhoL = 17, kRhoV = 18, kMuL = 19, kMuV = 20, kSigma = 21;
  constexpr std::int64_t kComputed = 0, kUnusable = -1, kNoDiameter = -6, kNoRating = -7;
  struct Row {
    std::string name;
    std::function<void(PallChartSegment&)> plant;
    std::int64_t status;
  };
  const auto real = [](std::string name, int word, double v) -> Row {
    return {name + " " + std::to_string(v), [word, v](PallChartSegment& s) { s.reals[word] = v; }, kUnusable};
  };
  std::vector<Row> rows = {
      // A packing without a model, or a segment without height: no rating.
      {"unknown pack type", [](PallChartSegment& s) { s.integers[kPackType] = 12345; }, kNoRating},
      {"Pall rings of a vendor without model rows", [](PallChartSegment& s) { s.integers[kVendor] = 3; }, kNoRating},
      {"the same, its diameter to be sized",
       [](PallChartSegment& s) { s.integers[kVendor] = 3, s.reals[kChartDiameter] = 0.0; }, kNoDiameter},
      {"HETP 0", [](PallChartSegment& s) { s.reals[kHetp] = 0.0; }, kNoRating},
      // A HETP below 0 is refused: the packing's default HETP, as a missing one's.
      {"HETP negative", [](PallChartSegment& s) { s.reals[kHetp] = -0.5; }, kComputed},
      {"HETP -inf", [](PallChartSegment& s) { s.reals[kHetp] = -kInf; }, kComputed},
      // Loads 900 times the segment's: the packing's correlations overflow.
      {"load factor 900, liquid 900 kg/s",
       [](PallChartSegment& s) { s.reals[kLoadFactor] = 900.0, s.reals[kChartLiquid] = 900.0; }, kComputed},
      // What the chart gives a meaning to: a diameter sized, no surface tension (no system limit).
      {"diameter 0, sized", [](PallChartSegment& s) { s.reals[kChartDiameter] = 0.0; }, kComputed},
      {"diameter negative, sized", [](PallChartSegment& s) { s.reals[kChartDiameter] = -1.0; }, kComputed},
      {"surface tension missing", [](PallChartSegment& s) { s.reals[kSigma] = kMissing; }, kComputed},
      {"surface tension +inf", [](PallChartSegment& s) { s.reals[kSigma] = kInf; }, kComputed},
  };
  for (const double v : {0.0, -800.0, kNaN, kInf}) rows.push_back(real("liquid density", kRhoL, v));
  for (const double v : {0.0, -2.0, -kInf}) rows.push_back(real("vapour density", kRhoV, v));
  for (const double v : {0.0, -3e-4, kNaN}) rows.push_back(real("liquid viscosity", kMuL, v));
  for (const double v : {0.0, -1e-5}) rows.push_back(real("vapour viscosity", kMuV, v));
  // A surface tension of 0 or less, or not a number, is refused: the chart goes without it.
  for (const double v : {0.0, -0.02, kNaN, -kInf}) {
    rows.push_back(real("surface tension", kSigma, v));
    rows.back().status = kComputed;
  }

  const kolm::testing::PackingRevisionGuard revision;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PallChartSegment segment;
    row.plant(segment);
    CPRMasterObj* master = KOLM_CreatePRMasterObj();
    KOLM_CreateTrayFromPRMasterObj(master);
    const bool updated = segment.update(master, 0);
    std::int64_t *status = nullptr, *flags = nullptr, m = 0, n = 0, table = 0;
    double *results = nullptr, *dp = nullptr, *liquid = nullptr, *matrix = nullptr, *limitL = nullptr,
           *limitV = nullptr;
    const bool ready = KOLM_GetTrayInfoForPRMasterObj(master, 0, &status, &results, &m, &dp, &n, &liquid, &matrix,
                                                      &table, &limitL, &limitV, &flags);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status[0], row.status);
    EXPECT_EQ(status[2], row.status == kUnusable ? 1 : 0) << "properties word";
    EXPECT_EQ(updated, row.status == kComputed);
    EXPECT_EQ(ready, row.status == kComputed);
    EXPECT_EQ(first_unreadable(results, 40, plain_number_or_marker), 40u) << "result word";
    if (row.status < 0) {
      for (int q = 18; q < 40; ++q) EXPECT_EQ(results[q], kMissing) << "result " << q;
    } else if (ready) {
      const auto all = [](std::int64_t count) { return static_cast<std::size_t>(count); };
      EXPECT_EQ(first_unreadable(matrix, all(m * n), plain_number_or_marker), all(m * n)) << "chart cell";
      EXPECT_EQ(first_unreadable(limitL, all(table), plain_number_or_marker), all(table)) << "limit line";
      EXPECT_EQ(first_unreadable(limitV, all(table), plain_number_or_marker), all(table)) << "limit line";
      for (int q = 0; q < 20; ++q) EXPECT_TRUE(flags[q] >= 0 && flags[q] <= 4) << "flag " << q;
      // A drop per height and a flag against its range only with a drop.
      const bool drop = results[30] < kMissing;
      EXPECT_TRUE(drop || (flags[5] == 0 && flags[6] == 0));
    }
    KOLM_DestroyPRMasterObj(master);
  }
}

// A chart without its surface tension carries it to the packing kernels as the packed section does,
// as no value: what a kernel forms from it is missing, never a number formed from the marker (once
// a pressure drop of 2563 Pa for Tellerettes, ordinary 214, and a percent of flood of 0.0001 for
// ISP packing). A packing whose drop and capacity both read it can then not be rated (status -7);
// one whose drop does not read it keeps its drop and its chart, its fractions of flood missing and
// the flooding-point search not run (result 17 1e37); the system limit (results 16, 18) is missing
// whatever the packing.
TEST(DiagramUnusableInputs, AChartWithoutASurfaceTension) {
  constexpr int kPackType = 8, kSize = 9, kMaterial = 10, kVendor = 11, kSigma = 21;
  constexpr int kDrop = 5, kPercentFlood = 8, kCapacityRatio = 11, kSystemRatio = 16, kFloodSearch = 17,
                kPropertyGroup = 18, kLargestDrop = 29, kRhoL = 17;
  struct Row {
    const char* name;
    int type, size, vendor, material;
    std::int64_t status;
    std::vector<int> formed;  // results missing besides the system limit's, where the chart is rated
  };
  const Row rows[] = {
      {"Pall rings", 15, 1114, 9, 2, 0, {}},
      {"ISP packing", 607, 701, 4, 2, 0, {kPercentFlood, kCapacityRatio}},
      {"Tellerettes", 31, 1114, 10, 1, -7, {}},
  };
  const kolm::testing::PackingRevisionGuard revision;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PallChartSegment segment;
    segment.integers[kPackType] = row.type, segment.integers[kSize] = row.size;
    segment.integers[kVendor] = row.vendor, segment.integers[kMaterial] = row.material;
    std::vector<double> given, without;
    std::int64_t status = 0;
    for (const double sigma : {0.02, kMissing}) {
      segment.reals[kSigma] = sigma;
      CPRMasterObj* master = KOLM_CreatePRMasterObj();
      KOLM_CreateTrayFromPRMasterObj(master);
      segment.update(master, 0);
      std::int64_t *st = nullptr, *flags = nullptr, m = 0, n = 0, table = 0;
      double *results = nullptr, *dp = nullptr, *liquid = nullptr, *matrix = nullptr, *limitL = nullptr,
             *limitV = nullptr;
      KOLM_GetTrayInfoForPRMasterObj(master, 0, &st, &results, &m, &dp, &n, &liquid, &matrix, &table, &limitL,
                                     &limitV, &flags);
      (sigma < kMissing ? given : without).assign(results, results + 40);
      status = st[0];
      KOLM_DestroyPRMasterObj(master);
    }
    ASSERT_EQ(status, row.status);
    ASSERT_LT(given[kDrop], kMissing);
    if (row.status < 0) {
      for (int q : {kDrop, kPercentFlood, kCapacityRatio, kFloodSearch}) EXPECT_EQ(without[q], kMissing) << q;
      continue;
    }
    for (int q = 0; q < 40; ++q) {
      const bool formed = q == kSystemRatio || q == kPropertyGroup ||
                          std::find(row.formed.begin(), row.formed.end(), q) != row.formed.end();
      if (q == kFloodSearch) {
        EXPECT_EQ(without[q], row.formed.empty() ? given[q] : 1e37);
      } else if (q == kLargestDrop && !row.formed.empty()) {
        // (without a capacity ratio: the largest drop per height of the liquid density alone)
        EXPECT_EQ(without[q], 1.4709975 * segment.reals[kRhoL]);
      } else {
        EXPECT_EQ(without[q], formed ? kMissing : given[q]) << "result " << q;
      }
    }
  }
}

// ---- inputs taken as missing ------------------------------------------------------------------

// Every word of a diagram tray a host reads: the result record, the flags, then the point count,
// the curves, the lines, the codes and the operating point.
std::vector<double> record_and_flags(const Diagram& d) {
  std::vector<double> w(d.results);
  w.insert(w.end(), d.flags.begin(), d.flags.end());
  return w;
}
std::vector<double> diagram_blocks(const Diagram& d) {
  std::vector<double> w = {static_cast<double>(d.count)};
  for (const auto& c : d.curves) w.insert(w.end(), c.begin(), c.end());
  for (const auto& l : d.lines) w.insert(w.end(), l.begin(), l.end());
  w.insert(w.end(), d.codes.begin(), d.codes.end());
  w.insert(w.end(), d.point.begin(), d.point.end());
  return w;
}

// The Colwell weep point (lower-limit option 1, integer 4) of a sieve tray with a vapour as dense
// as its liquid (800) or denser. At the liquid density the weep point is 0 at every load and the
// diagram is drawn on it. Above it the weep point has no value: no diagram (point count 1001,
// curves, lines and codes missing), the operating point rated in its mass flows without the
// lower-limit check, and one line for the refusal unit. Option 1 below the liquid density and
// option 0 above it draw their diagrams without that line. At the liquid density and above, the
// C_SB flood method leaves the percent of flood without a value, and a line says so.
TEST(DiagramUnusableInputs, ColwellWeepPointAtAndAboveTheLiquidDensity) {
  const std::string line = " OPERATING DIAGRAM: NOT DRAWN, LayoutOption 1, VapourDensity ABOVE LiquidDensity";
  const std::string flood = " OPERATING DIAGRAM: FloodPercent WITHOUT A VALUE";
  const auto texts = [](const kolm::testing::HistoryCapture& h) {
    std::vector<std::string> t;
    for (const auto& l : h.lines()) t.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
    return t;
  };
  enum class Lower { above_zero, zero, none };
  struct Case {
    int option;
    double rhov;
    Lower lower;
  };
  const Case cases[] = {{1, 790.0, Lower::above_zero}, {1, 800.0, Lower::zero}, {1, 900.0, Lower::none},
                        {0, 900.0, Lower::above_zero}};
  const auto tray_of = [](const Case& c) {
    SieveDiagramTray t;
    t.integers[4] = c.option;
    t.reals[kVapourDensity] = c.rhov;
    return t;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "option " << c.option << ", rhoV " << c.rhov);
    const SieveDiagramTray t = tray_of(c);
    const kolm::testing::HistoryCapture history;
    const Diagram d(t);
    EXPECT_TRUE(d.updated);
    EXPECT_TRUE(d.rated());
    EXPECT_TRUE(d.numbers_only(false));
    if (c.lower == Lower::none) {
      EXPECT_EQ(d.count, 1001);
      for (const auto& curve : d.curves)
        for (double x : curve) ASSERT_EQ(x, kMissing);
      for (const auto& l : d.lines)
        for (double x : l) ASSERT_EQ(x, kMissing);
      for (std::int64_t x : d.codes) ASSERT_EQ(x, kMissingCode);
      EXPECT_EQ(d.point, (std::vector<double>{t.reals[kLiquid], t.reals[kVapour]}));
      EXPECT_EQ(d.flags[KOLM_TOD_CHECK_BELOW_LOWER_LIMIT], kMissingCode);
      EXPECT_EQ(d.flags[KOLM_TOD_CHECK_ABOVE_ENVELOPE], kMissingCode);
      EXPECT_EQ(history.lines()[0].unit, KOLM_REFUSAL_UNIT);
      EXPECT_EQ(texts(history), (std::vector<std::string>{line, flood}));
    } else {
      ASSERT_LT(d.count, 1001);
      EXPECT_EQ(texts(history), c.rhov < 800.0 ? std::vector<std::string>{} : std::vector<std::string>{flood});
      const std::vector<double>& lower = d.curves[3];  // vapour loads of the lower limit
      for (std::int64_t i = 0; i < d.count; ++i) {
        if (c.lower == Lower::zero) {
          ASSERT_EQ(lower[i], 0.0) << i;
        } else {
          ASSERT_GT(lower[i], 0.0) << i;
        }
      }
    }
  }
  for (const Case& before : cases)
    for (const Case& after : cases) {
      SCOPED_TRACE(::testing::Message() << "rhoV " << after.rhov << " after " << before.rhov << ", options "
                                        << after.option << " after " << before.option);
      const SieveDiagramTray first = tray_of(before), then = tray_of(after);
      const kolm::testing::HistoryCapture history;
      const Diagram updated(then, &first), fresh(then);
      EXPECT_EQ(diagram_blocks(updated), diagram_blocks(fresh));
      EXPECT_EQ(record_and_flags(updated), record_and_flags(fresh));
      // Each update of the tray above the liquid density writes its line, and each at it or
      // above it the line of its percent of flood.
      const auto lines = [](const Case& c) { return (c.lower == Lower::none ? 1u : 0u) + (c.rhov < 800.0 ? 0u : 1u); };
      EXPECT_EQ(history.lines().size(), lines(before) + 2 * lines(after));
    }
}

// A result beyond 1e30 in magnitude is none, with a line for the refusal unit naming it: a load the
// load factor takes beyond 1e30 leaves the operating point missing and no diagram drawn (once
// the point came back as 1e31 kg/s at a load factor of 1e30), a flow of 9.99e34 likewise (once
// 9.99e34 kg/s), a diameter of 1e30 m rates no tray (its downcomers are narrower than any on it).
TEST(DiagramUnusableInputs, AResultBeyondPlainNumbersIsNoneWithItsLine) {
  struct Case {
    const char* what;
    int word;
    double value;
    std::vector<std::string> lines;
  };
  const std::string head = " OPERATING DIAGRAM: ";
  const Case cases[] = {
      {"load factor", 3, 1e30, {head + "NOT DRAWN, OperatingPoint WITHOUT A VALUE", head + "SystemLimitPercent WITHOUT A VALUE"}},
      {"liquid load", kLiquid, 9.99e34, {head + "NOT DRAWN, OperatingPoint WITHOUT A VALUE", head + "SystemLimitPercent WITHOUT A VALUE"}},
      {"diameter", kDiameter, 1e30, {head + "NOT RATED, TopWidthSide OUT OF RANGE", head + "NOT DRAWN, LowerLimit WITHOUT A VALUE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BallastDiagramTray t;
    t.reals[static_cast<std::size_t>(c.word)] = c.value;
    const kolm::testing::HistoryCapture history;
    const Diagram d(t);
    EXPECT_TRUE(d.numbers_only());
    EXPECT_EQ(d.count, 1001);
    if (c.word != kDiameter) {
      EXPECT_EQ(d.point[0], kMissing);
    }
    std::vector<std::string> lines;
    for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
    EXPECT_EQ(lines, c.lines);
  }
}

// Every word of a default layout: the real outputs, then the integer outputs.
std::vector<double> layout_words(kolm::testing::layout::DefaultRecords& r) {
  r.run();
  std::vector<double> w;
  kolm::detailed_tray::for_each_cell(r.out_r, [&w](double c) { w.push_back(c); });
  kolm::detailed_tray::for_each_cell(r.out_i, [&w](std::int64_t c) { w.push_back(static_cast<double>(c)); });
  return w;
}

// An input the entry takes as missing: the words formed from it are missing, and every other word
// is the one the entry gives with the stand-in (the value the rest is rated as without that
// input). Never, as before, every word missing, nor a word made from the marker.
TEST(DiagramUnusableInputs, AnInputTakenAsMissingMakesMissingOnlyWhatIsFormedFromIt) {
  using Words = std::function<std::vector<double>()>;
  struct Row {
    std::string name;
    Words with_input, with_stand_in;
    std::vector<std::size_t> formed;
  };
  // A diagram tray with one real planted.
  const auto tray = [](SieveDiagramTray t, std::vector<std::pair<int, double>> planted,
                       std::vector<double> (*words)(const Diagram&)) -> Words {
    for (const auto& [word, v] : planted) t.reals[word] = v;
    return [t, words] { return words(Diagram(t)); };
  };
  // Without a system factor the tray has no flood: the percent of flood, its capacity ratio and
  // the downcomer velocity percents (of a design velocity the factor scales) are missing, with
  // the checks on them; the rest is rated as with a factor of 1, and no diagram is drawn, as
  // without an allowed percent of flood.
  const std::vector<std::size_t> no_flood = {KOLM_TOD_OUT_SYSTEM_FACTOR,
                                             KOLM_TOD_OUT_FLOOD_PERCENT,
                                             KOLM_TOD_OUT_DC_VELOCITY_PERCENT_SIDE,
                                             KOLM_TOD_OUT_DC_VELOCITY_PERCENT_CENTRE,
                                             KOLM_TOD_OUT_DC_VELOCITY_PERCENT_OFF_CENTRE,
                                             KOLM_TOD_OUT_CAPACITY_RATIO};
  // An allowed flood below the tray's 68 %: at a factor of 1 its check fires, and the operating
  // point lies beyond the diagram's envelope.
  SieveDiagramTray tight;
  tight.reals[kAllowedFlood] = 50.0;
  std::vector<std::size_t> no_flood_check = no_flood;
  for (std::size_t flag : {KOLM_TOD_CHECK_FLOOD_ABOVE_ALLOWED, KOLM_TOD_CHECK_ABOVE_ENVELOPE})
    no_flood_check.push_back(125 + flag);
  BallastDiagramTray flexitray, float_valve;
  flexitray.integers[8] = 4;
  float_valve.integers[8] = 5, float_valve.integers[9] = 10;
  std::vector<Row> rows;
  for (const auto& [name, t] : {std::pair<std::string, SieveDiagramTray>{"sieve", SieveDiagramTray()},
                                {"Ballast", BallastDiagramTray()},
                                {"Flexitray", flexitray},
                                {"float valve", float_valve}})
    for (double missing : {kMissing, kInf}) {
      const std::string n = name + ", system factor " + (missing == kInf ? "+inf" : "missing");
      rows.push_back({n, tray(t, {{kSystemFactor, missing}}, record_and_flags),
                      tray(t, {{kSystemFactor, 1.0}}, record_and_flags), no_flood});
      rows.push_back({n + ", diagram", tray(t, {{kSystemFactor, missing}}, diagram_blocks),
                      tray(t, {{kSystemFactor, 1.0}, {kAllowedFlood, kMissing}}, diagram_blocks), {}});
    }
  rows.push_back({"sieve, allowed flood 50 %, system factor missing", tray(tight, {{kSystemFactor, kMissing}},
                                                                          record_and_flags),
                  tray(tight, {{kSystemFactor, 1.0}}, record_and_flags), no_flood_check});

  // A deck thickness, valve leg height or cap diameter below zero is a missing one: completed by
  // its default, every word as with it missing (once the length itself missing, and the valve
  // thickness of a Flexitray valve type 12, which is the deck's).
  const auto layout = [](std::size_t cell, double v, std::int64_t tray_type, std::int64_t flexitray_valve) -> Words {
    return [=] {
      kolm::testing::layout::DefaultRecords r;
      reinterpret_cast<double*>(&r.in_r)[cell] = v;
      r.in_i.TrayType = tray_type;
      r.in_i.FlexitrayValveType = flexitray_valve;
      return layout_words(r);
    };
  };
  struct Length {
    const char* name;
    std::size_t cell;
    double v;
    std::int64_t tray_type, flexitray_valve;
    std::vector<std::size_t> formed;
  };
  for (const Length& l :
       {Length{"deck thickness", KOLM_TODDEFIN_R_DECK_THICKNESS, -0.001, 2, kMissingCode, {}},
        Length{"deck thickness, Flexitray valve type 12", KOLM_TODDEFIN_R_DECK_THICKNESS, -kInf, 4, 12, {}},
        Length{"deck thickness, Flexitray valve type 13", KOLM_TODDEFIN_R_DECK_THICKNESS, -0.001, 4, 13, {}},
        Length{"valve leg height", KOLM_TODDEFIN_R_VALVE_LEG_HEIGHT, -0.01, 3, kMissingCode, {}},
        Length{"cap diameter", KOLM_TODDEFIN_R_BUBBLE_CAP_DIAMETER, -0.07, 1, kMissingCode, {}}})
    rows.push_back({std::string("default layout, ") + l.name + " " + std::to_string(l.v).substr(0, 6),
                    layout(l.cell, l.v, l.tray_type, l.flexitray_valve),
                    layout(l.cell, kMissing, l.tray_type, l.flexitray_valve), l.formed});

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<double> got = row.with_input(), stand_in = row.with_stand_in();
    ASSERT_EQ(got.size(), stand_in.size());
    for (std::size_t w = 0; w < got.size(); ++w) {
      const bool formed = std::find(row.formed.begin(), row.formed.end(), w) != row.formed.end();
      if (formed) {
        EXPECT_TRUE(got[w] == kMissing || got[w] == static_cast<double>(kMissingCode)) << "word " << w << " = "
                                                                                       << got[w];
      } else {
        EXPECT_EQ(got[w], stand_in[w]) << "word " << w;
      }
    }
  }
}

// ---- finite inputs at the edge of what a double holds ------------------------------------------

// Every word of a chart segment after its update: its status and properties words, the result
// record, and when the chart is ready the grids, the matrix and the limit line (liquid, vapour).
std::vector<double> chart_words(const PallChartSegment& segment) {
  CPRMasterObj* master = KOLM_CreatePRMasterObj();
  KOLM_CreateTrayFromPRMasterObj(master);
  segment.update(master, 0);
  std::int64_t *status = nullptr, *flags = nullptr, m = 0, n = 0, table = 0;
  double *results = nullptr, *dp = nullptr, *liquid = nullptr, *matrix = nullptr, *limitL = nullptr,
         *limitV = nullptr;
  const bool ready = KOLM_GetTrayInfoForPRMasterObj(master, 0, &status, &results, &m, &dp, &n, &liquid, &matrix,
                                                    &table, &limitL, &limitV, &flags);
  std::vector<double> w = {static_cast<double>(status[0]), static_cast<double>(status[2])};
  w.insert(w.end(), results, results + 40);
  if (ready) {
    w.insert(w.end(), dp, dp + m);
    w.insert(w.end(), liquid, liquid + n);
    w.insert(w.end(), matrix, matrix + m * n);
    w.insert(w.end(), limitL, limitL + table);
    w.insert(w.end(), limitV, limitV + table);
  }
  KOLM_DestroyPRMasterObj(master);
  return w;
}

// Finite inputs whose results once came out infinite or as no value a host can read: every word
// is a number or a marker. A chart on a column whose area, or a liquid viscosity whose fourth
// power, a double cannot hold leaves the words formed from it missing; a chart with a vapour as
// dense as its liquid or denser fails as one with a vapour density of 0 does (no line of it lies
// below flood); a default layout whose least downcomer area fraction leaves no active area has no
// diameter (never one of -0, neither sized nor missing).
TEST(DiagramUnusableInputs, FiniteExtremesGiveOnlyWordsAHostCanRead) {
  constexpr int kChartDiameter = 0, kMuL = 19, kRhoV = 18;
  struct Row {
    std::string name;
    // Every word a host reads, the outcome words first (the chart's status and properties word).
    std::function<std::vector<double>()> words;
    std::vector<double> outcome;
    std::vector<std::size_t> missing;  // words (counted behind the outcome) that are missing
  };
  const auto chart = [](int word, double v) {
    return [word, v] {
      PallChartSegment segment;
      segment.reals[word] = v;
      return chart_words(segment);
    };
  };
  const auto layout = [](std::int64_t tray_type, double least_fraction, double rhov) {
    return [=] {
      kolm::testing::layout::DefaultRecords r;
      r.in_i.TrayType = tray_type;
      r.in_r.MinDowncomerAreaFraction = least_fraction;
      kolm::testing::layout::Traffic t;
      t.rhov = rhov;
      r.run(t);
      std::vector<double> w;
      kolm::detailed_tray::for_each_cell(r.out_r, [&w](double c) { w.push_back(c); });
      return w;
    };
  };
  // The column area's reciprocals and the F-factor; the property group of the viscosity.
  const std::vector<std::size_t> area_words = {KOLM_CHART_RESULT_F_FACTOR, KOLM_CHART_RESULT_INVERSE_AREA,
                                               KOLM_CHART_RESULT_LIQUID_LOAD_FACTOR,
                                               KOLM_CHART_RESULT_INVERSE_AREA_AGAIN,
                                               KOLM_CHART_RESULT_CAPACITY_LOAD_FACTOR};
  const std::vector<double> computed = {0.0, 0.0}, dense = {-1.0, 1.0};
  const std::vector<Row> rows = {
      {"chart, diameter 1e-300", chart(kChartDiameter, 1e-300), computed, area_words},
      {"chart, diameter 1e-160", chart(kChartDiameter, 1e-160), computed, area_words},
      {"chart, liquid viscosity 1e-300", chart(kMuL, 1e-300), computed, {KOLM_CHART_RESULT_PROPERTY_GROUP}},
      {"chart, liquid viscosity 1e-80", chart(kMuL, 1e-80), computed, {KOLM_CHART_RESULT_PROPERTY_GROUP}},
      {"chart, vapour as dense as its liquid", chart(kRhoV, 800.0), dense, {}},
      {"chart, vapour denser than its liquid", chart(kRhoV, 900.0), dense, {}},
      {"Flexitray layout, least downcomer fraction 1e10, vapour 1e20 kg/m3", layout(4, 1e10, 1e20), {},
       {KOLM_TODDEFOUT_R_DIAMETER}},
      {"sieve layout, least downcomer fraction 1e10, vapour 1e20 kg/m3", layout(2, 1e10, 1e20), {},
       {KOLM_TODDEFOUT_R_DIAMETER}},
      {"Flexitray layout, least downcomer fraction 0.6", layout(4, 0.6, 3.0), {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<double> w = row.words();
    const std::size_t lead = row.outcome.size();
    ASSERT_GE(w.size(), lead);
    for (std::size_t k = 0; k < lead; ++k) EXPECT_EQ(w[k], row.outcome[k]) << "outcome word " << k;
    EXPECT_EQ(first_unreadable(w.data() + lead, w.size() - lead, plain_number_or_marker), w.size() - lead);
    for (std::size_t k : row.missing) EXPECT_EQ(w[lead + k], kMissing) << "word " << k;
    // A layout's diameter is one above 0 or missing.
    if (lead == 0) {
      EXPECT_GT(w[KOLM_TODDEFOUT_R_DIAMETER], 0.0);
    }
  }
}

// ---- real inputs as the masters take them in -------------------------------------------------

std::vector<std::uint64_t> bits_of(const std::vector<double>& words) {
  std::vector<std::uint64_t> b;
  for (double x : words) b.push_back(std::bit_cast<std::uint64_t>(x));
  return b;
}
std::vector<std::uint64_t> every_bit(const Diagram& d) {
  std::vector<double> w = diagram_blocks(d);
  const std::vector<double> r = record_and_flags(d);
  w.insert(w.end(), r.begin(), r.end());
  return bits_of(w);
}

// A real input of 1e35 or more gives bit for bit what 1e35 gives, and -0 what +0 gives, whatever
// the word means: a given viscosity above the marker once made the sieve tray's inputs unusable
// (no diagram, nothing rated) while at the marker its diagram was drawn, and a weir height above
// the marker formed other numbers than one at it.
TEST(DiagramHostReals, AtOrAboveTheMarkerAndMinusZeroAsTheMarkerAndZero) {
  constexpr int kWeirHeight = 4, kViscosity = 29;
  const double above[] = {1e36, std::nextafter(kMissing, kInf), 1e300, kInf};
  for (const int word : {kViscosity, kWeirHeight, kMinWeirLoad, kSystemPercent, kAllowedFlood, kSystemFactor})
    for (const bool ballast : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "word " << word << (ballast ? ", Ballast" : ", sieve"));
      SieveDiagramTray t = ballast ? BallastDiagramTray() : SieveDiagramTray();
      t.reals[word] = kMissing;
      const Diagram missing(t);
      for (const double v : above) {
        t.reals[word] = v;
        EXPECT_EQ(every_bit(Diagram(t)), every_bit(missing)) << v;
      }
      t.reals[word] = 0.0;
      const Diagram zero(t);
      t.reals[word] = -0.0;
      EXPECT_EQ(every_bit(Diagram(t)), every_bit(zero));
    }
  SieveDiagramTray without_viscosity;
  without_viscosity.reals[kViscosity] = kInf;
  EXPECT_LT(Diagram(without_viscosity).count, 1001);
}

// A word of the tray or its traffic refused for its value is the word missing, bit for bit what
// 1e35 gives, as the section ratings take it: below 0 (-inf included) or not a number, and 0 where
// nothing passes at 0 (the tray spacing, the diameter, a clearance, the hole area, a density, the
// surface tension, the multiple-downcomer width and area factor, a deck's weir length). Once a
// tray with a weir height, clearance, width, deck thickness or valve density below 0, or a wet
// multiplier taking its drop below 0, was not rated at all, as was one with a diameter, spacing,
// flow or property below 0 or not a number; a weir load or system-limit percent below 0 drew no
// diagram; an allowed drop, flood or backup below 0 drew no diagram, where the missing one draws
// the diagram without that limit. A word whose value below 0 has its meaning keeps it: the allowed
// downcomer velocity of a check (outside 0 to 100: 100). Each refused word the tray reads has its
// line for the refusal unit.
TEST(DiagramHostReals, AWordRefusedForItsValueIsTheWordMissing) {
  constexpr int kRealWords = 68;
  const std::vector<int> zero_refused = {kSpacing, kDiameter, 8, 9, 10, kHoleArea, kLiquidDensity, kVapourDensity,
                                         kSurfaceTension, 54, 57, 60};
  const std::vector<int> signed_meaning = {53};
  SieveDiagramTray two_pass;
  two_pass.integers[5] = 2, two_pass.reals[5] = 0.05, two_pass.reals[9] = 0.04, two_pass.reals[12] = 0.2;
  for (const auto& [name, tray] : {std::pair<std::string, SieveDiagramTray>{"sieve", SieveDiagramTray()},
                                   {"Ballast", BallastDiagramTray()},
                                   {"two-pass sieve", two_pass}})
    for (int word = 0; word < kRealWords; ++word) {
      SCOPED_TRACE(::testing::Message() << name << ", word " << word);
      SieveDiagramTray t = tray;
      t.reals[static_cast<std::size_t>(word)] = kMissing;
      const std::vector<std::uint64_t> missing = every_bit(Diagram(t));
      const bool meaning = std::find(signed_meaning.begin(), signed_meaning.end(), word) != signed_meaning.end();
      std::vector<double> refused = {kNaN};
      if (!meaning) refused.insert(refused.end(), {-1.0, -kInf});
      if (std::find(zero_refused.begin(), zero_refused.end(), word) != zero_refused.end()) refused.push_back(0.0);
      for (const double v : refused) {
        t.reals[static_cast<std::size_t>(word)] = v;
        EXPECT_EQ(every_bit(Diagram(t)), missing) << v;
      }
    }
  // Every word not a number at once: every word missing.
  SieveDiagramTray none, missing;
  none.reals.assign(100, kNaN);
  missing.reals.assign(100, kMissing);
  EXPECT_EQ(every_bit(Diagram(none)), every_bit(Diagram(missing)));
}

// A word of a chart segment refused for its value is the word missing: every word of the chart
// bit for bit what 1e35 gives, and one line for the refusal unit naming the record (or the range
// end). Refused are every value not a number and -inf, a value below 0 of every word but the
// diameter and the design percent (0 or less: sized, the design fraction 0.8), the molar masses
// and holdup constants handed on, and a packing factor's pressure-dependent classes -6 to -1;
// 0 of a density, viscosity, surface tension or packing factor. A word the chart does not read
// refuses nothing. A HETP, load factor or surface tension below 0 once drew no chart (status -7,
// -1, -1): now the packing's default HETP, the load factor 1, no system limit.
TEST(DiagramUnusableInputs, AChartWordRefusedForItsValueIsTheWordMissing) {
  const kolm::testing::PackingRevisionGuard revision;
  PallChartSegment base;
  base.m = 2, base.n = 3;
  const auto line = [](const std::string& input) {
    std::string l = " KOLM_UpdateTrayForPRMasterObj: " + input + " OUT OF RANGE";
    return std::vector<std::string>{l + std::string(KOLM_HISTORY_LINE_LENGTH - l.size(), ' ')};
  };
  const auto in = [](int w, std::initializer_list<int> words) {
    return std::find(words.begin(), words.end(), w) != words.end();
  };
  struct Written {
    std::vector<std::uint64_t> bits;
    std::vector<std::string> lines;
  };
  const auto written = [](const PallChartSegment& s) {
    const kolm::testing::HistoryCapture history;
    Written w{bits_of(chart_words(s)), {}};
    for (const auto& l : history.lines()) w.lines.push_back(l.unit == KOLM_REFUSAL_UNIT ? l.text : "(another unit)");
    return w;
  };
  for (int w = 0; w < 40; ++w) {
    SCOPED_TRACE(w);
    const bool unread = in(w, {7, 8, 9, 10, 11, 22, 23, 34, 35, 36, 37, 38, 39});
    const bool below_zero_stands = in(w, {0, 4, 15, 16, 31, 32, 33});
    const bool zero_refused = in(w, {17, 18, 19, 20, 21, 24});
    PallChartSegment missing = base;
    missing.reals[w] = kMissing;
    const Written expected = written(missing);
    ASSERT_TRUE(expected.lines.empty());
    for (const double v : {kNaN, -kInf, -1.0, -1e-300, 0.0}) {
      // (a packing factor of -1 is a pressure-dependent class)
      const bool below_zero_refused = v < 0.0 && !below_zero_stands && !(w == 24 && v == -1.0);
      const bool refused = !unread && (std::isnan(v) || v == -kInf || below_zero_refused || (v == 0.0 && zero_refused));
      if (!refused && !unread && v == 0.0) continue;
      PallChartSegment s = base;
      s.reals[w] = v;
      const Written got = written(s);
      if (refused || unread) {
        EXPECT_EQ(got.bits, expected.bits) << v;
      }
      EXPECT_EQ(got.lines, refused ? line("REALS") : std::vector<std::string>{}) << v;
    }
  }
  // The range ends, refused below 0.
  for (double PallChartSegment::*end : {&PallChartSegment::a, &PallChartSegment::b, &PallChartSegment::c,
                                        &PallChartSegment::d}) {
    const std::string name = end == &PallChartSegment::a ? "A" : end == &PallChartSegment::b ? "B"
                             : end == &PallChartSegment::c ? "C" : "D";
    SCOPED_TRACE(name);
    PallChartSegment missing = base;
    missing.*end = kMissing;
    const Written expected = written(missing);
    for (const double v : {-1.0, kNaN}) {
      PallChartSegment s = base;
      s.*end = v;
      const Written got = written(s);
      EXPECT_EQ(got.bits, expected.bits) << v;
      EXPECT_EQ(got.lines, line(name)) << v;
    }
  }
  // A HETP, load factor or surface tension below 0 draws its chart (status 0).
  for (const int w : {1, 3, 21}) {
    PallChartSegment s = base;
    s.reals[w] = -0.5;
    EXPECT_EQ(chart_words(s)[0], 0.0) << w;
  }
}

// A chart segment's reals and range ends likewise: a specific area of -0 once failed the chart
// that +0 draws.
TEST(DiagramHostReals, ChartRealsAndRangeEndsAsTheMarkerAndZero) {
  constexpr int kChartDiameter = 0, kSigma = 21, kArea = 25;
  // Word, and the status at 0: a diameter of 0 is sized, a surface tension of 0 refused (the chart
  // goes without it).
  for (const auto& [word, status] : {std::pair{kChartDiameter, 0.0}, {kSigma, 0.0}, {kArea, 0.0}}) {
    SCOPED_TRACE(word);
    PallChartSegment s;
    s.reals[word] = 0.0;
    const std::vector<double> zero = chart_words(s);
    EXPECT_EQ(zero[0], status);
    s.reals[word] = -0.0;
    EXPECT_EQ(bits_of(chart_words(s)), bits_of(zero));
    s.reals[word] = kMissing;
    const std::vector<double> missing = chart_words(s);
    for (const double v : {1e36, 1e300, kInf}) {
      s.reals[word] = v;
      EXPECT_EQ(bits_of(chart_words(s)), bits_of(missing)) << v;
    }
  }
  PallChartSegment s;
  const std::vector<double> drawn = chart_words(s);
  s.d = s.b = kInf;
  const std::vector<double> beyond = chart_words(s);
  s.d = s.b = kMissing;
  EXPECT_EQ(bits_of(beyond), bits_of(chart_words(s)));
  EXPECT_EQ(beyond[0], -2.0) << "a missing end of the pressure-drop range";
  EXPECT_EQ(drawn[0], 0.0);
}

// ---- trays that cannot exist, and trays without a word of their parts -------------------------

// A tray whose layout cannot exist is not rated, as one whose inputs no correlation can use:
// downcomers as wide as the column or wider (two of 0.2 m). The column just wider than its
// downcomers draws its diagram. (A weir height, clearance, width, thickness, valve density or wet
// multiplier below zero is the word missing: AWordRefusedForItsValueIsTheWordMissing.)
TEST(DiagramUnusableInputs, ATrayThatCannotExistIsNotRated) {
  const Planted rows[] = {at("diameter", kDiameter, 0.3), at("diameter", kDiameter, 0.4)};
  for (const Planted& p : rows) for_each_tray(p, [](const SieveDiagramTray& t, const Diagram& d) { d.expect_none(t); });
  for_each_tray(at("diameter", kDiameter, 0.41), [](const SieveDiagramTray& t, const Diagram& d) {
    EXPECT_TRUE(d.rated());
    EXPECT_TRUE(d.numbers_only());
    if (t.integers[kSwitch] == 1) {
      EXPECT_LT(d.count, 1001);
    }
  });
}

// A word of the tray's parts that it reads with no default, missing: the operating point is
// rated, with exactly the results formed from that word missing, and nothing formed from the
// marker (a residence time of 8.5e29 s under a missing weir height, an inlet velocity of 1e-37 m/s
// under a missing clearance, once). The diagram follows its formulas: a word its lower limit at
// the operating loads reads (a weir height, a Ballast deck) leaves it without a lower limit, and
// it is not drawn; a word only the downcomer backup reads (a clearance, a sieve deck) gives the
// backup at the lower limit no value, which compares as the marker, above the allowed backup: the
// sweep ends at its first point.
TEST(DiagramUnusableInputs, AWordOfTheTraysPartsMissing) {
  constexpr int kPasses = 5;
  struct Row {
    std::string name;
    int passes, word;
    std::vector<int> formed;  // result words missing, besides those missing with the word given
    bool lower;               // the lower limit reads it (else the backup, and the sweep ends at point 1)
    bool lower_ballast;
  };
  const std::vector<int> backup = {KOLM_TOD_OUT_BACKUP, KOLM_TOD_OUT_BACKUP_PERCENT, KOLM_TOD_OUT_DC_VOLUME_SIDE,
                                   KOLM_TOD_OUT_DC_RESIDENCE_SIDE};
  const auto with = [](std::vector<int> a, std::vector<int> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<int> head = with(backup, {KOLM_TOD_OUT_TOTAL_DROP, KOLM_TOD_OUT_TOTAL_DROP_PA});
  const Row rows[] = {
      {"weir height", 1, 4, with(head, {KOLM_TOD_OUT_WEIR_HEIGHT_PASS_1}), true, true},
      {"clearance", 1, 8, with(backup, {KOLM_TOD_OUT_CLEARANCE_SIDE, KOLM_TOD_OUT_DC_INLET_SIDE}), false, false},
      {"deck thickness", 1, 22,
       with(head, {KOLM_TOD_OUT_DECK_THICKNESS, KOLM_TOD_OUT_DRY_DROP, KOLM_TOD_OUT_DRY_DROP_PA}), false, true},
      {"weir height of pass 2", 2, 5,
       with(head, {KOLM_TOD_OUT_WEIR_HEIGHT_PASS_2, KOLM_TOD_OUT_DC_VOLUME_CENTRE, KOLM_TOD_OUT_DC_RESIDENCE_CENTRE}),
       true, true},
      {"centre clearance", 2, 9,
       with(backup, {KOLM_TOD_OUT_CLEARANCE_CENTRE, KOLM_TOD_OUT_DC_INLET_CENTRE, KOLM_TOD_OUT_DC_VOLUME_CENTRE,
                     KOLM_TOD_OUT_DC_RESIDENCE_CENTRE}),
       false, false},
  };
  for (const Row& row : rows)
    for (const bool ballast : {false, true}) {
      SCOPED_TRACE(row.name + (ballast ? ", Ballast" : ", sieve"));
      SieveDiagramTray t = ballast ? BallastDiagramTray() : SieveDiagramTray();
      t.integers[kPasses] = row.passes;
      if (row.passes == 2) t.reals[5] = 0.05, t.reals[9] = 0.04, t.reals[12] = 0.2;
      const Diagram given(t);
      EXPECT_LT(given.count, 1001);
      t.reals[static_cast<std::size_t>(row.word)] = kMissing;
      const Diagram d(t);
      const bool lower = ballast ? row.lower_ballast : row.lower;
      EXPECT_EQ(d.count, lower ? 1001 : 1);
      for (const auto& c : d.curves)
        for (std::size_t i = lower ? 0 : 1; i < c.size(); ++i) ASSERT_EQ(c[i], kMissing);
      EXPECT_TRUE(d.rated());
      EXPECT_TRUE(d.numbers_only());
      for (std::size_t w = 0; w < 125; ++w) {
        const bool formed = std::find(row.formed.begin(), row.formed.end(), static_cast<int>(w)) != row.formed.end();
        if (formed) {
          EXPECT_EQ(d.results[w], kMissing) << "result word " << w;
        } else {
          EXPECT_EQ(d.results[w], given.results[w]) << "result word " << w;
        }
      }
    }
  // A valve density is derived from a given number of valves; without one it is such a word.
  constexpr int kValveDensity = 37, kValveCount = 16;
  BallastDiagramTray counted;
  counted.reals[kValveDensity] = kMissing;
  counted.integers[kValveCount] = 240;
  EXPECT_LT(Diagram(counted).count, 1001);
  counted.integers[kValveCount] = static_cast<int>(kMissingCode);
  const Diagram uncounted(counted);
  EXPECT_EQ(uncounted.count, 1001);  // (the weep point reads the valves)
  EXPECT_TRUE(uncounted.rated());
  EXPECT_TRUE(uncounted.numbers_only());
  for (int w : {KOLM_TOD_OUT_VALVE_DENSITY, KOLM_TOD_OUT_DRY_DROP, KOLM_TOD_OUT_BACKUP})
    EXPECT_EQ(uncounted.results[static_cast<std::size_t>(w)], kMissing) << "result word " << w;
}

// The number of holes of a sieve tray, and of valves of a valve tray given a valve density, is the
// nearest integer of the active area times the hole area or density, at least 1. Formed from a
// missing diameter, side downcomer width or hole diameter it is no number, never that bound of 1:
// the record carries the missing count (99999999), and a valve tray's dry drop formed from its
// valves is missing (once 567.6 m of liquid through one Ballast valve). What none of them reads
// keeps its number: the percent of flood of a sieve tray without its hole diameter.
TEST(DiagramUnusableInputs, ACountFormedFromAMissingWordIsNone) {
  constexpr int kSideWidth = 11, kHoleDiameter = 20, kTrayType = 8, kValveCode = 9;
  struct Row {
    const char* name;
    int type, valve_code, word;
  };
  const Row rows[] = {
      {"sieve, diameter", 2, 1, kDiameter},       {"sieve, side width", 2, 1, kSideWidth},
      {"sieve, hole diameter", 2, 1, kHoleDiameter}, {"Ballast, diameter", 3, 1, kDiameter},
      {"Ballast, side width", 3, 1, kSideWidth},  {"Flexitray, diameter", 4, 2, kDiameter},
      {"float valve, side width", 5, 10, kSideWidth},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SieveDiagramTray t = row.type == 2 ? SieveDiagramTray() : BallastDiagramTray();
    t.integers[kTrayType] = row.type;
    t.integers[kValveCode] = row.valve_code;
    const Diagram given(t);
    t.reals[static_cast<std::size_t>(row.word)] = kMissing;
    const Diagram d(t);
    ASSERT_TRUE(d.rated());
    EXPECT_TRUE(d.numbers_only());
    if (row.type == 2) {
      EXPECT_EQ(given.results[KOLM_TOD_OUT_HOLE_COUNT], 1174.0);
      EXPECT_EQ(d.results[KOLM_TOD_OUT_HOLE_COUNT], 99999999.0);
    } else {
      EXPECT_LT(given.results[KOLM_TOD_OUT_DRY_DROP_PA], kMissing);
      for (int w : {KOLM_TOD_OUT_DRY_DROP, KOLM_TOD_OUT_DRY_DROP_PA, KOLM_TOD_OUT_TOTAL_DROP_PA})
        EXPECT_EQ(d.results[static_cast<std::size_t>(w)], kMissing) << "result word " << w;
    }
    if (row.word == kHoleDiameter) {
      EXPECT_EQ(d.results[KOLM_TOD_OUT_FLOOD_PERCENT], given.results[KOLM_TOD_OUT_FLOOD_PERCENT]);
    }
  }
}

// A type-10 orifice deck reads its hole area as a sieve tray does: missing, it is no value, so its
// dry drop and what is formed from it are missing (once 3.3e-136 m of liquid, a dry drop through
// holes of 1e33 % of the active area), while its liquid and vapour flows stand. Without its
// diameter, the weir's share of the column compares as below the marker's: its weir crest is
// formed from the diameter and missing (once the crest of a weir as long as the column).
TEST(DiagramUnusableInputs, AnOrificeDeckWithoutItsHoleAreaOrDiameter) {
  constexpr int kTrayType = 8, kFloodMethod = 3, kSubCode = 29, kDeckRated = 30;
  SieveDiagramTray t;
  t.integers[kTrayType] = 10, t.integers[kFloodMethod] = 10, t.integers[kSubCode] = 0, t.integers[kDeckRated] = 1;
  t.reals[59] = 0.8, t.reals[60] = 1.1, t.reals[62] = 0.1, t.reals[63] = 0.03, t.reals[64] = 0.04;
  const Diagram given(t);
  ASSERT_LT(given.results[KOLM_TOD_OUT_DRY_DROP], kMissing);
  t.reals[kHoleArea] = kMissing;
  const Diagram d(t);
  ASSERT_TRUE(d.rated());
  EXPECT_TRUE(d.numbers_only());
  for (int w : {KOLM_TOD_OUT_DRY_DROP, KOLM_TOD_OUT_DRY_DROP_PA, KOLM_TOD_OUT_TOTAL_DROP_PA})
    EXPECT_EQ(d.results[static_cast<std::size_t>(w)], kMissing) << "result word " << w;
  for (int w : {0, 4}) EXPECT_EQ(d.results[static_cast<std::size_t>(w)], given.results[static_cast<std::size_t>(w)]);
  t.reals[kHoleArea] = SieveDiagramTray().reals[kHoleArea];
  t.reals[kDiameter] = kMissing;
  ASSERT_LT(given.results[KOLM_TOD_OUT_WEIR_CREST], kMissing);
  EXPECT_EQ(Diagram(t).results[KOLM_TOD_OUT_WEIR_CREST], kMissing);
}

// The operating point carries a missing tray spacing or liquid load as the section ratings carry
// it: the capacity parameter formed from it has no value, never its floor of 0.001 m/s (once a
// percent of flood of 5028 on one pass, 5537 on two), so the percent of flood and the capacity
// ratio are missing, while the dry drop, which reads neither, keeps its number.
TEST(DiagramUnusableInputs, APercentOfFloodFormedFromAMissingWordIsMissing) {
  constexpr int kPasses = 5;
  for (const int passes : {1, 2})
    for (const int word : {kSpacing, kLiquid}) {
      SCOPED_TRACE("passes " + std::to_string(passes) + ", real " + std::to_string(word));
      SieveDiagramTray t;
      t.integers[kPasses] = passes;
      if (passes == 2) t.reals[5] = 0.05, t.reals[9] = 0.04, t.reals[12] = 0.2;
      const Diagram given(t);
      ASSERT_LT(given.results[KOLM_TOD_OUT_FLOOD_PERCENT], 100.0);
      t.reals[static_cast<std::size_t>(word)] = kMissing;
      const Diagram d(t);
      ASSERT_LT(d.results[KOLM_TOD_OUT_DRY_DROP], kMissing);  // (rated)
      EXPECT_EQ(d.results[KOLM_TOD_OUT_FLOOD_PERCENT], kMissing);
      EXPECT_EQ(d.results[KOLM_TOD_OUT_CAPACITY_RATIO], kMissing);
      EXPECT_EQ(d.results[KOLM_TOD_OUT_DRY_DROP], given.results[KOLM_TOD_OUT_DRY_DROP]);
      EXPECT_EQ(d.flags[KOLM_TOD_CHECK_FLOOD_ABOVE_80], kMissingCode);
    }
}

// The upper envelope is the least of the limits at each load. A Ballast tray without a surface
// tension has no system limit (formed from it), so the least has no value at any load and no limit
// governs there; the flood, lower, backup and pressure-drop curves, which do not read it, keep
// every bit, and so does the minimum-liquid line's lower end.
TEST(DiagramUnusableInputs, AnEnvelopeOverALimitWithoutValueHasNone) {
  constexpr int kFloodCurve = 0, kLowerCurve = 2, kEnvelopeV = 15;
  BallastDiagramTray t;
  const Diagram given(t);
  t.reals[kSurfaceTension] = kMissing;
  const Diagram d(t);
  ASSERT_EQ(d.count, given.count);
  ASSERT_LT(d.count, 1001);
  EXPECT_TRUE(d.numbers_only());
  for (int c : {kFloodCurve, kFloodCurve + 1, kLowerCurve, kLowerCurve + 1, kBackupCurveV - 1, kBackupCurveV,
                kDropCurveV - 1, kDropCurveV})
    EXPECT_EQ(d.curves[static_cast<std::size_t>(c)], given.curves[static_cast<std::size_t>(c)]) << "curve " << c;
  EXPECT_EQ(d.curves[14], given.curves[14]);  // the envelope's liquid loads are the flood loads
  for (std::int64_t i = 0; i < d.count; ++i) {
    ASSERT_LT(given.curves[kEnvelopeV][static_cast<std::size_t>(i)], kMissing);
    EXPECT_EQ(d.curves[kSystemCurveV][static_cast<std::size_t>(i)], kMissing) << i;
    EXPECT_EQ(d.curves[kEnvelopeV][static_cast<std::size_t>(i)], kMissing) << i;
    EXPECT_EQ(d.codes[static_cast<std::size_t>(i)], kMissingCode) << i;
  }
  EXPECT_EQ(d.lines[1][0], given.lines[1][0]);
  EXPECT_EQ(d.lines[1][1], kMissing);
  for (double x : d.lines[5]) EXPECT_EQ(x, kMissing);
}

// A missing vapour load forms none of a sieve tray's curves nor its liquid lines: they keep every
// bit, while the operating line and point's vapour load, formed from it, are missing. A Ballast
// tray's weep point is searched along the ray of the operating loads, so it has no lower limit
// there, and no diagram.
TEST(DiagramUnusableInputs, AMissingVapourLoadLeavesTheSieveCurves) {
  SieveDiagramTray sieve;
  const Diagram given(sieve);
  sieve.reals[kVapour] = kMissing;
  const Diagram d(sieve);
  EXPECT_EQ(d.count, given.count);
  EXPECT_EQ(d.curves, given.curves);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(d.lines[k], given.lines[k]) << "line " << k;
  for (int k = 4; k < 6; ++k)
    for (double x : d.lines[k]) EXPECT_EQ(x, kMissing);
  EXPECT_EQ(d.point[0], given.point[0]);
  EXPECT_EQ(d.point[1], kMissing);
  EXPECT_TRUE(d.numbers_only());
  BallastDiagramTray ballast;
  ballast.reals[kVapour] = kMissing;
  const Diagram b(ballast);
  EXPECT_EQ(b.count, 1001);
  EXPECT_TRUE(b.rated());
}

// The operating point's lower limit (the weep point at its liquid load) is formed from some words
// of the tray's parts and not from others. Missing one it is formed from, the limit has no value
// and the operating point is not called below it (once the weep point of the clear-liquid search's
// upper end, 12 to 400 kg/s, set the check); missing another, the check stands. A missing total
// drop still counts as above a given allowed drop.
TEST(DiagramUnusableInputs, ALowerLimitFormedFromAMissingWordOfThePartsIsNone) {
  constexpr int kPasses = 5, kColwell = 4, kWeirHeight = 4, kWeirHeight2 = 5, kClearance = 8, kHoleDiameter = 20,
                kDeckThickness = 22, kLegHeight = 38, kValveThickness = 42;
  constexpr std::int64_t kSet = 1;
  enum class Kind { sieve, colwell, ballast, two_pass };
  struct Row {
    const char* name;
    Kind kind;
    int word;
    bool formed;
  };
  const Row rows[] = {
      {"sieve: weir height", Kind::sieve, kWeirHeight, true},
      {"sieve: clearance", Kind::sieve, kClearance, false},
      {"sieve: hole diameter", Kind::sieve, kHoleDiameter, false},
      {"sieve: deck thickness", Kind::sieve, kDeckThickness, false},
      {"Colwell: weir height", Kind::colwell, kWeirHeight, true},
      {"Colwell: hole diameter", Kind::colwell, kHoleDiameter, true},
      {"Colwell: clearance", Kind::colwell, kClearance, false},
      {"Ballast: weir height", Kind::ballast, kWeirHeight, true},
      {"Ballast: deck thickness", Kind::ballast, kDeckThickness, true},
      {"Ballast: leg height", Kind::ballast, kLegHeight, true},
      {"Ballast: clearance", Kind::ballast, kClearance, false},
      {"Ballast: valve thickness", Kind::ballast, kValveThickness, false},
      {"two passes: weir height of pass 2", Kind::two_pass, kWeirHeight2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SieveDiagramTray t = row.kind == Kind::ballast ? BallastDiagramTray() : SieveDiagramTray();
    if (row.kind == Kind::colwell) t.integers[kColwell] = 1;
    if (row.kind == Kind::two_pass) t.integers[kPasses] = 2, t.reals[5] = 0.05, t.reals[9] = 0.04, t.reals[12] = 0.2;
    // A vapour load below the weep point of the given tray.
    t.reals[kVapour] = row.kind == Kind::ballast ? 0.3 : 1.0;
    const Diagram given(t);
    ASSERT_LT(given.count, 1001);
    ASSERT_EQ(given.flags[KOLM_TOD_CHECK_BELOW_LOWER_LIMIT], kSet);
    for (const double missing : {kMissing, 1e36, kInf}) {
      t.reals[static_cast<std::size_t>(row.word)] = missing;
      const Diagram d(t);
      ASSERT_TRUE(d.rated());
      EXPECT_EQ(d.flags[KOLM_TOD_CHECK_BELOW_LOWER_LIMIT], row.formed ? kMissingCode : kSet) << missing;
      if (row.word == kWeirHeight) {
        EXPECT_EQ(d.results[KOLM_TOD_OUT_TOTAL_DROP_PA], kMissing);
        EXPECT_EQ(d.flags[KOLM_TOD_CHECK_DROP_ABOVE_ALLOWED], kSet);
      }
    }
  }
}

// A diagram with a load below zero is none, the operating point rated. An allowed percent of flood
// of 0 puts no flood limit anywhere: no diagram, as without one (once a diagram of one point near
// no load); one below 0 is the word missing (AWordRefusedForItsValueIsTheWordMissing). A weir load
// or the system limit's load percentage below zero, which once put a line or curve at loads below
// zero, is the word missing: no line, no curve, the diagram drawn.
TEST(DiagramUnusableInputs, ADiagramWithALoadBelowZeroIsNotDrawn) {
  const auto none = [](const SieveDiagramTray&, const Diagram& d) {
    EXPECT_EQ(d.count, 1001);
    for (const auto& l : d.lines)
      for (double x : l) ASSERT_EQ(x, kMissing);
    EXPECT_TRUE(d.rated());
    EXPECT_TRUE(d.numbers_only());
  };
  for_each_tray(at("allowed flood", kAllowedFlood, 0.0), none, false);
  for (const int word : {kMinWeirLoad, kMaxWeirLoad, kSystemPercent}) {
    SCOPED_TRACE(word);
    SieveDiagramTray sieve;
    sieve.reals[static_cast<std::size_t>(word)] = -1.0;
    const Diagram d(sieve);
    EXPECT_LT(d.count, 1001);
    EXPECT_TRUE(d.rated());
    EXPECT_TRUE(d.numbers_only());
  }
}

// The system-limit line of a chart ends where the limit reaches zero vapour: with a surface
// tension so small that the limit lies at zero vapour below every accepted liquid load there is no
// line (once a line of vapour loads below zero, drawn backwards); with a small one it ends at 0.
TEST(DiagramUnusableInputs, AChartsLimitLineHoldsNoVapourLoadBelowZero) {
  constexpr int kSigma = 21, kLimitPoints = 21;
  for (const double sigma : {1e-300, 1e-30, 1e-10, 0.02}) {
    SCOPED_TRACE(sigma);
    PallChartSegment s;
    s.reals[kSigma] = sigma;
    const std::vector<double> w = chart_words(s);
    ASSERT_EQ(w[0], 0.0) << "status";
    const std::vector<double> limitV(w.end() - kLimitPoints, w.end());
    for (double v : limitV) {
      if (sigma < 1e-20) {
        EXPECT_EQ(v, kMissing);
      } else {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, kMissing);
      }
    }
  }
}

}  // namespace
