// The diagram and chart masters through their C interface, with scripted calculators in place of
// the calculators through the frame's seams.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "detailed_tray/diagram_fixture.h"
#include "frame/diagram_bridges.h"
#include "frame/diagram_recorder.h"
#include "kolm/diagrams.h"
#include "numeric/real.h"
#include "support/diagram_inputs.h"
#include "support/failing_allocation.h"
#include "support/packing_revision.h"

namespace {

namespace standin = kolm::detailed_tray::standin;
using kolm::channel::ENGCTL;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

// Installs a recorder for the life of the scope.
struct DiagramRecorder {
  explicit DiagramRecorder(std::function<standin::DiagramCall> r) { standin::record_diagram_calls(std::move(r)); }
  ~DiagramRecorder() { standin::record_diagram_calls(nullptr); }
};
// Runs a scripted chart in place of the packed-segment chart for the life of the scope; like a
// chart that computed, it reports status 0 unless the script says otherwise.
struct ChartRecorder {
  explicit ChartRecorder(std::function<standin::ChartCall> r) {
    kolm::frame::replace_chart_calculator(
        [r = std::move(r)](const std::int64_t* iin, const double* rin, std::int64_t* st, double* res,
                           const double& a, const double& b, std::int64_t m, double* dp, const double& c,
                           const double& d, std::int64_t n, double* liquid, double* matrix, std::int64_t table,
                           double* limitL, double* limitV, ENGCTL& ctl, std::int64_t* flags) {
          st[0] = 0;
          r(iin, rin, st, res, a, b, m, dp, c, d, n, liquid, matrix, table, limitL, limitV, ctl, flags);
        });
  }
  ~ChartRecorder() { kolm::frame::replace_chart_calculator(nullptr); }
};

// What one diagram run received: the inputs as they arrived, the block addresses in the
// calculator's order (result record, sixteen curves, six line arrays, codes, flags, operating
// point), the point count on entry and the control record on entry.
struct DiagramCall {
  std::vector<std::int64_t> integers;
  std::vector<double> reals;
  std::vector<void*> blocks;
  std::int64_t countIn = 0;
  ENGCTL ctlIn{};
};

// Records each run; `then` may write into the blocks and the control record and chooses the
// method returned.
template <class Then>
std::function<standin::DiagramCall> diagram_recorder(std::vector<DiagramCall>& calls, Then then) {
  return [&calls, then](auto&&... a) -> std::int64_t {
    auto t = std::forward_as_tuple(a...);
    DiagramCall c;
    c.integers.assign(std::get<0>(t), std::get<0>(t) + 35);
    c.reals.assign(std::get<1>(t), std::get<1>(t) + 100);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (c.blocks.push_back(const_cast<void*>(static_cast<const void*>(std::get<I + 2>(t)))), ...);
    }(std::make_index_sequence<26>{});
    c.countIn = std::get<28>(t);
    c.ctlIn = std::get<29>(t);
    calls.push_back(c);
    return then(t);
  };
}

// The 27 outs of the diagram hand-out, each holding a canary until written.
struct DiagramInfo {
  static inline double canaryReal = 0.0;
  static inline std::int64_t canaryInt = 0;
  double* arrays[22];  // outs 1 to 22: the curves, then the lines
  std::int64_t* codes = &canaryInt;
  double* point = &canaryReal;
  std::int64_t count = -77;
  double* results = &canaryReal;
  std::int64_t* flags = &canaryInt;
  DiagramInfo() { std::fill(std::begin(arrays), std::end(arrays), &canaryReal); }

  bool get(CTODMasterObj* m, int index) {
    double** a = arrays;
    return KOLM_GetTrayInfoForTODMasterObj(m, index, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8],
                                           &a[9], &a[10], &a[11], &a[12], &a[13], &a[14], &a[15], &a[16], &a[17],
                                           &a[18], &a[19], &a[20], &a[21], &codes, &point, &count, &results, &flags);
  }
  bool untouched() const {
    for (double* a : arrays)
      if (a != &canaryReal) return false;
    return codes == &canaryInt && point == &canaryReal && count == -77 && results == &canaryReal &&
           flags == &canaryInt;
  }
  // The 26 addresses in the calculator's order (result record, curves, lines, codes, flags, point).
  std::vector<void*> in_calculator_order() const {
    std::vector<void*> v{results};
    for (int k = 0; k < 16; ++k) v.push_back(arrays[k]);
    // The hand-out gives abscissae and ordinates per line; the calculator gets the same.
    for (int k = 16; k < 22; ++k) v.push_back(arrays[k]);
    v.push_back(codes);
    v.push_back(flags);
    v.push_back(point);
    return v;
  }
};

// The 11 outs of the chart hand-out, each holding a canary until written.
struct ChartInfo {
  static inline double canaryReal = 0.0;
  static inline std::int64_t canaryInt = 0;
  std::int64_t* status = &canaryInt;
  double* results = &canaryReal;
  std::int64_t m = -77;
  double* dpGrid = &canaryReal;
  std::int64_t n = -77;
  double* liquidGrid = &canaryReal;
  double* matrix = &canaryReal;
  std::int64_t table = -77;
  double* limitL = &canaryReal;
  double* limitV = &canaryReal;
  std::int64_t* flags = &canaryInt;

  bool get(CPRMasterObj* master, int index) {
    return KOLM_GetTrayInfoForPRMasterObj(master, index, &status, &results, &m, &dpGrid, &n, &liquidGrid, &matrix,
                                          &table, &limitL, &limitV, &flags);
  }
  bool records_untouched() const { return status == &canaryInt && results == &canaryReal; }
  bool rest_untouched() const {
    return m == -77 && dpGrid == &canaryReal && n == -77 && liquidGrid == &canaryReal && matrix == &canaryReal &&
           table == -77 && limitL == &canaryReal && limitV == &canaryReal && flags == &canaryInt;
  }
};

struct DiagramInputs {
  std::vector<int> integers = std::vector<int>(35, 2);
  std::vector<double> reals = std::vector<double>(100, 0.5);
};
struct ChartInputs {
  std::vector<int> integers = std::vector<int>(20, 4);
  std::vector<double> reals = std::vector<double>(40, 1.5);
  ChartInputs() { reals[18] = 0.5; }  // a vapour lighter than its liquid
};

bool update(CTODMasterObj* m, int index, const DiagramInputs& in = {}) {
  return KOLM_UpdateTrayForTODMasterObj(m, nullptr, index, in.integers.data(), in.reals.data());
}
bool update(CPRMasterObj* m, int index, int mcount, int ncount, const ChartInputs& in = {}) {
  return KOLM_UpdateTrayForPRMasterObj(m, nullptr, index, in.integers.data(), in.reals.data(), 10.0, 100.0, mcount,
                                       0.5, 5.0, ncount);
}

// Each master holds one tray, updated and ready; index 1 is the tray count.
class DiagramAndChartMasters : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_NE(tod, nullptr);
    ASSERT_NE(pr, nullptr);
    ASSERT_EQ(KOLM_CreateTrayFromTODMasterObj(tod), 0);
    ASSERT_EQ(KOLM_CreateTrayFromPRMasterObj(pr), 0);
    ASSERT_TRUE(update(tod, 0, todIn));
    ASSERT_TRUE(update(pr, 0, 3, 4, prIn));
  }
  void TearDown() override {
    KOLM_DestroyTODMasterObj(tod);
    KOLM_DestroyPRMasterObj(pr);
  }
  kolm::testing::PackingRevisionGuard revision;
  CTODMasterObj* tod = KOLM_CreateTODMasterObj();
  CPRMasterObj* pr = KOLM_CreatePRMasterObj();
  DiagramInputs todIn;
  ChartInputs prIn;
};

TEST_F(DiagramAndChartMasters, IndexedFunctionsAnswerOnlyAValidMasterAndIndexAndWriteNothingOtherwise) {
  // One call: the master (or null), the index, the outs of both hand-outs.
  struct Call {
    DiagramAndChartMasters& f;
    CTODMasterObj* tod;
    CPRMasterObj* pr;
    int index;
    DiagramInfo d;
    ChartInfo c;
  };
  enum Gives { kNothing, kDiagram, kChart };
  const struct {
    const char* function;
    Gives gives;
    bool (*call)(Call&);
  } rows[] = {
      {"UpdateTrayForTODMasterObj", kNothing, [](Call& x) { return update(x.tod, x.index, x.f.todIn); }},
      {"GetTrayInfoForTODMasterObj", kDiagram, [](Call& x) { return x.d.get(x.tod, x.index); }},
      {"IsTrayFromPRMasterObjReady", kNothing, [](Call& x) { return KOLM_IsTrayFromPRMasterObjReady(x.pr, x.index); }},
      {"UpdateTrayForPRMasterObj", kNothing, [](Call& x) { return update(x.pr, x.index, 3, 4, x.f.prIn); }},
      {"GetTrayInfoForPRMasterObj", kChart, [](Call& x) { return x.c.get(x.pr, x.index); }},
  };
  // Null master, index -1, index at the tray count, a valid index.
  const struct {
    const char* target;
    bool null;
    int index;
  } targets[] = {{"null master", true, 0}, {"index -1", false, -1}, {"index = count", false, 1}, {"valid", false, 0}};
  for (const auto& row : rows) {
    for (const auto& target : targets) {
      SCOPED_TRACE(std::string(row.function) + ", " + target.target);
      const bool valid = !target.null && target.index == 0;
      Call x{*this, target.null ? nullptr : tod, target.null ? nullptr : pr, target.index, {}, {}};
      EXPECT_EQ(row.call(x), valid);
      EXPECT_EQ(x.d.untouched(), !(valid && row.gives == kDiagram));
      EXPECT_EQ(x.c.records_untouched(), !(valid && row.gives == kChart));
      EXPECT_EQ(x.c.rest_untouched(), !(valid && row.gives == kChart));
    }
  }
  // Nothing changed: the trays are as the fixture left them.
  EXPECT_TRUE(KOLM_IsAllTraysFromTODMasterObjReady(tod));
  EXPECT_TRUE(KOLM_IsAllTraysFromPRMasterObjReady(pr));
}

TEST(DiagramMasters, MasterFunctionsWithoutIndexAnswerANullMasterAndCountTraysInCreationOrder) {
  KOLM_DestroyTODMasterObj(nullptr);
  KOLM_DestroyPRMasterObj(nullptr);
  EXPECT_FALSE(KOLM_IsAllTraysFromTODMasterObjReady(nullptr));
  EXPECT_FALSE(KOLM_IsAllTraysFromPRMasterObjReady(nullptr));
  EXPECT_EQ(KOLM_CreateTrayFromTODMasterObj(nullptr), -1);
  EXPECT_EQ(KOLM_CreateTrayFromPRMasterObj(nullptr), -1);

  const kolm::testing::PackingRevisionGuard revision;
  CTODMasterObj* tod = KOLM_CreateTODMasterObj();
  CPRMasterObj* pr = KOLM_CreatePRMasterObj();
  EXPECT_FALSE(KOLM_IsAllTraysFromTODMasterObjReady(tod)) << "an empty master";
  EXPECT_FALSE(KOLM_IsAllTraysFromPRMasterObjReady(pr));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(KOLM_CreateTrayFromTODMasterObj(tod), i);
    EXPECT_EQ(KOLM_CreateTrayFromPRMasterObj(pr), i);
  }
  EXPECT_FALSE(KOLM_IsAllTraysFromTODMasterObjReady(tod)) << "trays never updated";
  EXPECT_FALSE(KOLM_IsAllTraysFromPRMasterObjReady(pr));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(update(tod, i));
    EXPECT_TRUE(update(pr, i, 2, 2));
  }
  EXPECT_TRUE(KOLM_IsAllTraysFromTODMasterObjReady(tod));
  EXPECT_TRUE(KOLM_IsAllTraysFromPRMasterObjReady(pr));
  EXPECT_FALSE(update(pr, 1, 0, 2)) << "a chart with M = 0";
  EXPECT_FALSE(KOLM_IsAllTraysFromPRMasterObjReady(pr)) << "one segment with M = 0";
  KOLM_DestroyTODMasterObj(tod);
  KOLM_DestroyPRMasterObj(pr);
}

// ---- the operating diagram

class DiagramTray : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(KOLM_CreateTrayFromTODMasterObj(master), 0); }
  void TearDown() override { KOLM_DestroyTODMasterObj(master); }
  CTODMasterObj* master = KOLM_CreateTODMasterObj();
  std::vector<DiagramCall> calls;
};

TEST_F(DiagramTray, InputsArriveWidenedAndTakenInWithTheFirstThreeIntegersOne) {
  DiagramRecorder rec(diagram_recorder(calls, [](auto&) { return std::int64_t{3}; }));
  DiagramInputs in;
  // Host integer at a position and what the calculator reads there.
  const struct {
    int position, host;
    std::int64_t read;
  } ints[] = {{0, 7, 1}, {1, -5, 1}, {2, INT_MIN, 1}, {3, -5, -5}, {4, INT_MIN, INT_MIN}, {20, 1, 1},
              {33, INT_MAX, INT_MAX}, {34, -1, -1}};
  for (const auto& c : ints) in.integers[static_cast<std::size_t>(c.position)] = c.host;
  // Host real and what the calculator reads: 1e35 or more is the marker itself, -0 is +0, a
  // signalling NaN arrives quiet with its payload; every other word bit for bit.
  const std::uint64_t marker = std::bit_cast<std::uint64_t>(1e35);
  const struct {
    std::uint64_t host, read;
  } reals[] = {{0x7ff8000000dead01, 0x7ff8000000dead01},
               {0xfff4000000000bad, 0xfffc000000000bad},
               {0x8000000000000000, 0},
               {0x7ff0000000000000, marker},
               {std::bit_cast<std::uint64_t>(1e300), marker},
               {marker + 1, marker},
               {marker, marker},
               {marker - 1, marker - 1},
               {0x0000000000000001, 0x0000000000000001},
               {0x8000000000000001, 0x8000000000000001},
               {0xfff0000000000000, 0xfff0000000000000}};
  for (std::size_t k = 0; k < std::size(reals); ++k) in.reals[k * 9] = std::bit_cast<double>(reals[k].host);
  ASSERT_TRUE(update(master, 0, in));
  ASSERT_EQ(calls.size(), 1u);
  for (const auto& c : ints) EXPECT_EQ(calls[0].integers[static_cast<std::size_t>(c.position)], c.read) << c.position;
  for (std::size_t k = 0; k < 100; ++k) {
    const bool planted = k % 9 == 0 && k / 9 < std::size(reals);
    const std::uint64_t read = planted ? reals[k / 9].read : std::bit_cast<std::uint64_t>(in.reals[k]);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(calls[0].reals[k]), read) << k;
  }
}

TEST_F(DiagramTray, EveryRunStartsWithACountOf1001AndAZeroControlRecordAndEndsReady) {
  // The recorder dirties the control record and returns methods of every kind.
  const std::int64_t methods[] = {3, -1, 0, IMISS, std::numeric_limits<std::int64_t>::min()};
  std::size_t run = 0;
  DiagramRecorder rec(diagram_recorder(calls, [&](auto& t) {
    ENGCTL& ctl = std::get<29>(t);
    std::memset(&ctl, 0x5A, sizeof ctl);
    return methods[run++];
  }));
  for (std::size_t k = 0; k < std::size(methods); ++k) {
    EXPECT_TRUE(update(master, 0)) << methods[k];
    EXPECT_TRUE(KOLM_IsAllTraysFromTODMasterObjReady(master));
  }
  ASSERT_EQ(calls.size(), std::size(methods));
  const ENGCTL zero{};
  for (const DiagramCall& c : calls) {
    EXPECT_EQ(c.countIn, 1001);
    EXPECT_EQ(std::memcmp(&c.ctlIn, &zero, sizeof zero), 0);
  }
}

TEST_F(DiagramTray, TheHandOutGivesTheBlocksTheCalculatorFilledAndItsPointCount) {
  // The recorder writes every element of every block (a value naming the block), and a count.
  std::int64_t count = 0;
  DiagramRecorder rec(diagram_recorder(calls, [&](auto& t) {
    const std::size_t sizes[26] = {125,  1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001, 1001,
                                   1001, 1001, 1001, 1001, 2,    2,    2,    2,    2,    2,    1001, 100,  2};
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (std::fill_n(std::get<I + 2>(t), sizes[I], static_cast<std::remove_cvref_t<decltype(*std::get<I + 2>(t))>>(I)),
       ...);
    }(std::make_index_sequence<26>{});
    std::get<28>(t) = count;
    return std::int64_t{3};
  }));
  // Point count the calculator leaves, and whether the tray is then ready.
  const struct {
    std::int64_t count;
    bool ready;
  } cases[] = {{1001, true}, {1000, true}, {1, true}, {0, false}, {-3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    count = c.count;
    calls.clear();
    EXPECT_EQ(update(master, 0), c.ready);
    DiagramInfo info;
    ASSERT_EQ(info.get(master, 0), c.ready);
    if (!c.ready) {
      EXPECT_TRUE(info.untouched());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(info.in_calculator_order(), calls[0].blocks);
    EXPECT_EQ(info.count, c.count);
    // Out k of the curves and lines holds what the calculator wrote into its argument k + 3.
    for (int k = 0; k < 22; ++k) EXPECT_EQ(info.arrays[k][k < 16 ? 1000 : 1], k + 1) << "out " << k + 1;
    EXPECT_EQ(info.results[124], 0.0);
    EXPECT_EQ(info.codes[1000], 23);
    EXPECT_EQ(info.flags[99], 24);
    EXPECT_EQ(info.point[1], 25.0);
  }
}

TEST_F(DiagramTray, WithoutADiagramTheCurvesLinesAndCodesHoldTheMissingMarkers) {
  // A scripted calculator that, like every diagram run, writes the entry values and nothing else.
  std::vector<DiagramCall> calls;
  DiagramRecorder rec(diagram_recorder(calls, [](auto&) { return std::int64_t{3}; }));
  ASSERT_TRUE(update(master, 0));
  DiagramInfo info;
  ASSERT_TRUE(info.get(master, 0));
  EXPECT_EQ(info.count, 1001);
  for (int k = 0; k < 22; ++k)
    for (int i = 0; i < (k < 16 ? 1001 : 2); ++i) ASSERT_EQ(info.arrays[k][i], RMISS) << "out " << k + 1 << " " << i;
  for (int i = 0; i < 1001; ++i) ASSERT_EQ(info.codes[i], IMISS) << i;
  // The entry values: the result record missing but word 86, every flag missing.
  for (int i = 0; i < 125; ++i) EXPECT_EQ(info.results[i], i == 86 ? 99999999.0 : RMISS) << i;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(info.flags[i], IMISS) << i;
}

// A sieve tray through the C interface with the diagram calculator itself: the object hands out
// what the calculator gives for the same inputs.
TEST_F(DiagramTray, ASieveTrayDrawsItsDiagramThroughTheObject) {
  kolm::testing::TodTray t = kolm::testing::diagram_tray_of(2);
  for (int k = 0; k < 3; ++k) t.in[static_cast<std::size_t>(k)] = 1;
  DiagramInputs in;
  for (std::size_t k = 0; k < 35; ++k) in.integers[k] = static_cast<int>(t.in[k]);
  in.reals = t.real;
  ASSERT_TRUE(update(master, 0, in));
  DiagramInfo info;
  ASSERT_TRUE(info.get(master, 0));
  kolm::testing::DiagramRun<double> direct(t);
  direct.run();
  ASSERT_GT(direct.count, 1);
  ASSERT_LE(direct.count, 1000);
  EXPECT_EQ(info.count, direct.count);
  for (std::size_t i = 0; i < 1001; ++i) {
    ASSERT_EQ(info.arrays[14][i], direct.curves[14][i]) << i;  // the upper envelope
    ASSERT_EQ(info.arrays[15][i], direct.curves[15][i]) << i;
    ASSERT_EQ(info.codes[i], direct.codes[i]) << i;
    if (static_cast<std::int64_t>(i) < direct.count) {
      EXPECT_GE(info.codes[i], 1) << i;
      EXPECT_LE(info.codes[i], 5) << i;
    }
  }
  for (std::size_t i = 0; i < 125; ++i) EXPECT_TRUE(info.results[i] == direct.out[i]) << i;
  for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(info.flags[i], direct.flags[i]) << i;
}

// Realistic trays and a Pall-ring segment through the C interface alone: both trays draw a diagram
// whose operating line runs from the lower limit through the operating point to the upper
// envelope, and the segment's chart holds vapour loads that rise with the pressure drop.
TEST(DiagramMasters, RealisticTraysAndAPallSegmentGiveDiagramsAndAChartThroughC) {
  kolm::testing::DiagramMasters m(false);
  ASSERT_EQ(KOLM_CreateTrayFromTODMasterObj(m.tod), 1);
  ASSERT_TRUE(kolm::testing::SieveDiagramTray().update(m.tod, 0));
  ASSERT_TRUE(kolm::testing::BallastDiagramTray().update(m.tod, 1));
  ASSERT_TRUE(KOLM_IsAllTraysFromTODMasterObjReady(m.tod));
  for (int tray = 0; tray < 2; ++tray) {
    SCOPED_TRACE(tray == 0 ? "sieve tray" : "Ballast tray");
    DiagramInfo info;
    ASSERT_TRUE(info.get(m.tod, tray));
    ASSERT_GE(info.count, 1);
    ASSERT_LE(info.count, 1000);
    for (std::int64_t i = 0; i < info.count; ++i) {
      ASSERT_GE(info.codes[i], 1) << i;
      ASSERT_LE(info.codes[i], 5) << i;
      ASSERT_GT(info.arrays[14][i], 0.0) << i;  // upper envelope, liquid and vapour loads
      ASSERT_GT(info.arrays[15][i], 0.0) << i;
    }
    const double *x = info.arrays[20], *y = info.arrays[21], *op = info.point;
    EXPECT_GT(x[0], 0.0);
    EXPECT_LT(x[0], op[0]);
    EXPECT_LT(op[0], x[1]);
    EXPECT_LT(y[0], op[1]);
    EXPECT_LT(op[1], y[1]);
    EXPECT_GT(info.results[64], 0.0);  // percent of flood
    EXPECT_LT(info.results[64], 100.0);
  }

  const kolm::testing::PallChartSegment seg;
  ASSERT_TRUE(seg.update(m.pr, 0));
  ASSERT_TRUE(KOLM_IsTrayFromPRMasterObjReady(m.pr, 0));
  ChartInfo chart;
  ASSERT_TRUE(chart.get(m.pr, 0));
  EXPECT_EQ(chart.status[0], 0);
  ASSERT_EQ(chart.m, seg.m);
  ASSERT_EQ(chart.n, seg.n);
  EXPECT_GT(chart.results[8], 0.0);  // percent of flood at the operating point
  EXPECT_LT(chart.results[8], 100.0);
  int computed = 0;
  for (std::int64_t i = 0; i < chart.n; ++i) {
    double below = 0.0;
    for (std::int64_t j = 0; j < chart.m; ++j) {
      const double v = chart.matrix[i + j * chart.n];
      if (v >= RMISS) continue;
      ++computed;
      EXPECT_GT(v, below) << "liquid load " << i << ", pressure drop " << j;
      below = v;
    }
  }
  EXPECT_GT(computed, chart.m * chart.n / 2);
}

// ---- the packed-segment chart

// What one chart run received.
struct ChartCall {
  std::vector<std::int64_t> integers;
  std::vector<double> reals;
  double a, b, c, d;
  std::int64_t m, n, table;
  ENGCTL ctlIn;
};

class ChartSegment : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(KOLM_CreateTrayFromPRMasterObj(master), 0); }
  void TearDown() override { KOLM_DestroyPRMasterObj(master); }
  // Records each run, writes every cell the object allocated (max(m, 1) by max(n, 1)), the
  // limit line and the flags, and sets the status given.
  std::function<standin::ChartCall> recorder(std::int64_t status) {
    return [this, status](const std::int64_t* iin, const double* rin, std::int64_t* st, double*, const double& a,
                          const double& b, std::int64_t m, double* dp, const double& c, const double& d, std::int64_t n,
                          double* liquid, double* matrix, std::int64_t table, double* limitL, double* limitV,
                          ENGCTL& ctl, std::int64_t* flags) {
      calls.push_back({std::vector<std::int64_t>(iin, iin + 20), std::vector<double>(rin, rin + 40), a, b, c, d, m, n,
                       table, ctl});
      const std::int64_t mm = std::max<std::int64_t>(m, 1), nn = std::max<std::int64_t>(n, 1);
      std::fill_n(dp, mm, 1.0);
      std::fill_n(liquid, nn, 2.0);
      std::fill_n(matrix, mm * nn, 3.0);
      std::fill_n(limitL, table, 4.0);
      std::fill_n(limitV, table, 5.0);
      std::fill_n(flags, 20, std::int64_t{6});
      std::memset(&ctl, 0x5A, sizeof ctl);
      st[0] = status;
    };
  }
  CPRMasterObj* master = KOLM_CreatePRMasterObj();
  std::vector<ChartCall> calls;
  // A chart puts its packing-database revision in force for the process: the one in force before
  // comes back at the end of the test.
  kolm::testing::PackingRevisionGuard revision_;
};

// The counts decide whether the chart runs (scripted, reporting `status`, or the chart itself) and
// what the segment hands out. A refused update leaves its failure in the status record (-2 for M,
// -3 for N), with the section number and every result missing, whatever the segment held before.
// No pressure-drop level (M = 0) runs the chart for the operating point alone: ready, but no chart
// to hand out.
TEST_F(ChartSegment, CountsDecideWhetherTheChartRunsAndWhatTheSegmentHandsOut) {
  constexpr bool kChart = false, kScript = true;
  const struct {
    int m, n;
    bool scripted;
    std::int64_t status, after;  // the script's status, the status read after the update
    bool runs, answer, readyFlag, handsOut;
  } cases[] = {
      {101, 5, kScript, 0, -2, false, false, false, false},     {5, 10001, kScript, 0, -3, false, false, false, false},
      {-1, 5, kScript, 0, -2, false, false, false, false},      {5, -1, kScript, 0, -3, false, false, false, false},
      {INT_MIN, 5, kScript, 0, -2, false, false, false, false}, {0, 5, kScript, 0, 0, true, false, true, false},
      {0, 0, kScript, 0, 0, true, false, true, false},       {5, 0, kScript, 0, 0, true, true, true, false},
      {100, 10000, kScript, 0, 0, true, true, true, true},      {1, 1, kScript, 0, 0, true, true, true, true},
      {3, 4, kScript, -2, -2, true, false, false, false},       {3, 4, kScript, 7, 7, true, true, true, true},
      {5, 101, kChart, 0, -3, true, false, false, false},       {5, 10000, kChart, 0, -3, true, false, false, false},
      {101, 5, kChart, 0, -2, false, false, false, false},      {5, 10001, kChart, 0, -3, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "M " << c.m << " N " << c.n << (c.scripted ? " scripted" : " chart")
                                      << " status " << c.status);
    calls.clear();
    std::optional<ChartRecorder> rec;
    if (c.scripted) rec.emplace(recorder(c.status));
    EXPECT_EQ(update(master, 0, c.m, c.n), c.answer);
    if (c.scripted) {
      ASSERT_EQ(calls.size(), c.runs ? 1u : 0u);
    }
    if (c.scripted && c.runs) {
      EXPECT_EQ(calls[0].m, c.m) << "the counts as given, not as allocated";
      EXPECT_EQ(calls[0].n, c.n);
    }
    EXPECT_EQ(KOLM_IsTrayFromPRMasterObjReady(master, 0), c.readyFlag);
    EXPECT_EQ(KOLM_IsAllTraysFromPRMasterObjReady(master), c.answer);
    ChartInfo info;
    EXPECT_EQ(info.get(master, 0), c.handsOut);
    EXPECT_FALSE(info.records_untouched()) << "the status and result records go out in every case";
    EXPECT_EQ(info.status[0], c.after);
    if (!c.runs) {
      EXPECT_EQ(info.status[5], 4) << "the section number";
      for (int q = 0; q < 40; ++q) EXPECT_EQ(info.results[q], RMISS) << q;
    }
    EXPECT_EQ(info.rest_untouched(), !c.handsOut);
    if (c.handsOut) {
      EXPECT_EQ(info.m, c.m);
      EXPECT_EQ(info.n, c.n);
      EXPECT_EQ(info.table, 21);
      EXPECT_EQ(info.matrix[info.m * info.n - 1], 3.0);
      EXPECT_EQ(info.liquidGrid[info.n - 1], 2.0);
      EXPECT_EQ(info.limitV[20], 5.0);
      EXPECT_EQ(info.flags[19], 6);
    }
  }
}

TEST_F(ChartSegment, TheChartReceivesTheInputsWidenedTheScalarsAndAZeroControlRecord) {
  ChartRecorder rec(recorder(0));
  ChartInputs in;
  in.integers[0] = INT_MIN;
  in.integers[19] = -5;
  in.reals[39] = std::bit_cast<double>(std::uint64_t{0x7ff8000000dead01});
  for (int run = 0; run < 2; ++run) ASSERT_TRUE(update(master, 0, 3, 4, in));
  ASSERT_EQ(calls.size(), 2u);
  const ENGCTL zero{};
  for (const ChartCall& c : calls) {
    EXPECT_EQ(c.integers.front(), INT_MIN);
    EXPECT_EQ(c.integers.back(), -5);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c.reals.back()), 0x7ff8000000dead01u);
    EXPECT_EQ(std::make_tuple(c.a, c.b, c.c, c.d), std::make_tuple(10.0, 100.0, 0.5, 5.0));
    EXPECT_EQ(c.table, 21);
    EXPECT_EQ(std::memcmp(&c.ctlIn, &zero, sizeof zero), 0) << "cleared although the run before wrote into it";
  }
  // The reals and the range ends are taken in as the diagram's are: -0 is +0, 1e35 or more the
  // marker itself.
  const double inf = std::numeric_limits<double>::infinity();
  in.reals[0] = -0.0;
  in.reals[1] = std::nextafter(1e35, inf);
  ASSERT_TRUE(KOLM_UpdateTrayForPRMasterObj(master, nullptr, 0, in.integers.data(), in.reals.data(), -0.0, inf, 3,
                                            1e300, std::nextafter(1e35, inf), 4));
  const ChartCall& taken = calls.back();
  for (const double x : {taken.reals[0], taken.a}) EXPECT_EQ(std::bit_cast<std::uint64_t>(x), 0u);
  for (const double x : {taken.reals[1], taken.b, taken.c, taken.d}) EXPECT_EQ(x, 1e35);
}

// ---- lifetime and failures

TEST_F(DiagramAndChartMasters, AHandOutStaysValidUntilTheSameTraysNextUpdate) {
  ASSERT_EQ(KOLM_CreateTrayFromTODMasterObj(tod), 1);
  ASSERT_EQ(KOLM_CreateTrayFromPRMasterObj(pr), 1);
  DiagramInfo d0;
  ChartInfo c0;
  ASSERT_TRUE(d0.get(tod, 0));
  ASSERT_TRUE(c0.get(pr, 0));
  const std::vector<double> results(d0.results, d0.results + 125);
  const std::vector<double> matrix(c0.matrix, c0.matrix + 12);
  // Updates of tray 1, good and failed, and failed updates of tray 0 itself (null inputs).
  const DiagramInputs& good = todIn;
  ASSERT_TRUE(update(tod, 1, good));
  ASSERT_FALSE(KOLM_UpdateTrayForTODMasterObj(tod, nullptr, 1, nullptr, good.reals.data()));
  ASSERT_FALSE(KOLM_UpdateTrayForTODMasterObj(tod, nullptr, 0, good.integers.data(), nullptr));
  ASSERT_TRUE(update(pr, 1, 2, 2));
  ASSERT_FALSE(update(pr, 1, 101, 2));
  const ChartInputs& chart = prIn;
  ASSERT_FALSE(KOLM_UpdateTrayForPRMasterObj(pr, nullptr, 0, nullptr, chart.reals.data(), 1, 2, 3, 4, 5, 6));
  ASSERT_FALSE(KOLM_UpdateTrayForPRMasterObj(pr, nullptr, 0, chart.integers.data(), nullptr, 1, 2, 3, 4, 5, 6));

  DiagramInfo d1;
  ChartInfo c1;
  ASSERT_TRUE(d1.get(tod, 0)) << "tray 0 is still ready";
  ASSERT_TRUE(c1.get(pr, 0));
  EXPECT_EQ(d1.in_calculator_order(), d0.in_calculator_order());
  EXPECT_EQ(std::vector<double>(d0.results, d0.results + 125), results);
  EXPECT_EQ(c1.matrix, c0.matrix);
  EXPECT_EQ(std::vector<double>(c0.matrix, c0.matrix + 12), matrix);
  EXPECT_EQ(c1.m, 3);
}

// Each allocation of an update, made to fail in turn: the C function answers false, the tray is not
// ready, the blocks made so far are released at once, and the next update succeeds.
TEST_F(DiagramAndChartMasters, AnAllocationFailureInAnUpdateLeavesTheTrayNotReadyAndHoldingNothing) {
  const struct {
    const char* what;
    std::function<bool()> update;
    std::function<bool()> ready;
  } rows[] = {
      {"diagram", [this] { return update(tod, 0, todIn); },
       [this] { return KOLM_IsAllTraysFromTODMasterObjReady(tod); }},
      {"chart", [this] { return update(pr, 0, 3, 4, prIn); },
       [this] { return KOLM_IsTrayFromPRMasterObjReady(pr, 0); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::int64_t blocks = 0, live = 0;
    bool answer = false, failed = false;
    {
      kolm::testing::AllocationWatch watch;
      answer = row.update();
      blocks = watch.allocations();
      live = watch.live();
    }
    ASSERT_TRUE(answer);
    ASSERT_GT(blocks, 0);
    EXPECT_EQ(live, 0) << "the new blocks replace as many old ones";
    for (std::int64_t k = 1; k <= blocks; ++k) {
      SCOPED_TRACE(k);
      {
        kolm::testing::AllocationWatch watch(k);
        answer = row.update();
        failed = watch.failed();
        live = watch.live();
      }
      EXPECT_FALSE(answer);
      EXPECT_TRUE(failed);
      EXPECT_EQ(live, -blocks) << "the old blocks and the new ones made before the failure are released";
      EXPECT_FALSE(row.ready());
      ASSERT_TRUE(row.update());
    }
  }
}

TEST(DiagramMasters, AnAllocationFailureInAFactoryOrATrayCreationAnswersNullOrMinusOne) {
  CTODMasterObj* tod = nullptr;
  CPRMasterObj* pr = nullptr;
  {
    kolm::testing::AllocationWatch watch(1);
    tod = KOLM_CreateTODMasterObj();
  }
  EXPECT_EQ(tod, nullptr);
  {
    kolm::testing::AllocationWatch watch(1);
    pr = KOLM_CreatePRMasterObj();
  }
  EXPECT_EQ(pr, nullptr);
  tod = KOLM_CreateTODMasterObj();
  pr = KOLM_CreatePRMasterObj();
  const std::function<int()> creates[] = {[tod] { return KOLM_CreateTrayFromTODMasterObj(tod); },
                                          [pr] { return KOLM_CreateTrayFromPRMasterObj(pr); }};
  for (const auto& create : creates) {
    // The tray object of an empty list fails, then the growth of a list of one.
    for (std::int64_t k = 1, next = 0; k <= 2; ++k) {
      SCOPED_TRACE(k);
      int index = 0;
      std::int64_t live = 0;
      {
        kolm::testing::AllocationWatch watch(k);
        index = create();
        live = watch.live();
      }
      EXPECT_EQ(index, -1);
      EXPECT_EQ(live, 0) << "a tray that cannot be listed is released";
      EXPECT_EQ(create(), next++);
    }
  }
  KOLM_DestroyTODMasterObj(tod);
  KOLM_DestroyPRMasterObj(pr);
}

}  // namespace
