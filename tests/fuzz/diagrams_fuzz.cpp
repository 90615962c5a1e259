// Fuzz target: the diagram and chart masters through their C interface. One input is a sequence
// of calls over two masters of each kind (or none): trays created, updated with fuzzed inputs in
// heap blocks of exactly 35 and 100 (diagram) or 20 and 40 (chart) elements, random indices and
// counts, the blocks handed out read to their last element, masters destroyed and made anew. The
// diagram switch (integer position 20) is on in one update of eight, as one diagram costs a sweep
// of the whole calculator. Chart counts come at and beyond their limits, and one kind of update
// charts a segment the chart computes.
//
// Seeded updates: a sieve or Ballast tray of the tests with its diagram switch on and one to three
// of its inputs replaced by the values that once gave NaN or infinite diagrams, numbers made from
// the missing marker or negative percents of flood (zero, negative or non-finite diameters, loads
// and properties, a vapour as dense as its liquid or denser, a missing allowed flood or limit, a
// hole area above the active area). Whatever the inputs, no handed-out block holds a value that is
// not a number or infinite, and the percent of flood is never negative: anything else stops the
// target.
//
// Seeded charts: the Pall segment of the tests with one to three of its inputs replaced by the
// values that once gave NaN or infinite results or numbers made from the missing marker (zero,
// negative, non-finite or tiny densities, viscosities, surface tension, height and diameter; a
// vapour as dense as its liquid or denser; an unknown pack type, a vendor without model rows).
// Whatever the inputs, no result word, grid value, chart cell or limit-line point is infinite,
// not a number, between 1e30 and the marker or below -1e30; and no chart of any inputs hands out a
// word that is infinite or not a number.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

#include "frame/diagram_objects.h"  // the masters as complete types, for the harness
#include "fuzz_support.h"
#include "kolm/diagrams.h"
#include "support/diagram_inputs.h"
#include "support/readable_numbers.h"

namespace {

using kolm::fuzz::CallState;
using kolm::fuzz::Input;

constexpr int kDiagramSwitch = 20;
constexpr int kFloodPercent = 64;  // result record word

struct Ctx {
  CTODMasterObj* tod[2] = {KOLM_CreateTODMasterObj(), KOLM_CreateTODMasterObj()};
  CPRMasterObj* pr[2] = {KOLM_CreatePRMasterObj(), KOLM_CreatePRMasterObj()};
  double sink = 0.0;  // what the reads of handed-out blocks add up to

  Ctx() = default;
  Ctx(const Ctx&) = delete;
  Ctx& operator=(const Ctx&) = delete;
  ~Ctx() {
    for (CTODMasterObj* m : tod) KOLM_DestroyTODMasterObj(m);
    for (CPRMasterObj* m : pr) KOLM_DestroyPRMasterObj(m);
  }

  // One of the masters, or null in one call of eight.
  template <class T>
  T* object(Input& in, CallState&) {
    return master<T>(in);
  }
  template <class T>
  T* master(Input& in) {
    const std::uint8_t pick = in.byte();
    if (pick % 8 == 7) return nullptr;
    if constexpr (std::is_same_v<T, CTODMasterObj>) {
      return tod[pick & 1];
    } else {
      static_assert(std::is_same_v<T, CPRMasterObj>, "the diagrams target has no object of this type");
      return pr[pick & 1];
    }
  }

  // An index: mostly one of the first trays, sometimes any integer.
  static int index(Input& in) {
    return in.byte() < 192 ? static_cast<int>(in.below(5)) - 1 : static_cast<int>(in.integer());
  }

  template <class T>
  static std::unique_ptr<T[]> block(Input& in, int n) {
    auto b = std::make_unique<T[]>(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) b[static_cast<std::size_t>(i)] = in.value<T>();
    return b;
  }

  template <class T>
  void read(const T* p, std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) sink += static_cast<double>(p[i]);
  }
  // A diagram's reals: finite numbers only (the missing markers are).
  static void numbers_only(const double* p, std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i)
      if (!std::isfinite(p[i])) __builtin_trap();
  }

  // A tray of the tests, its diagram asked for, with hostile values planted among its inputs.
  void seeded_diagram(Input& in) {
    CTODMasterObj* m = master<CTODMasterObj>(in);
    const int i = index(in);
    kolm::testing::SieveDiagramTray tray;
    if (in.byte() & 1) tray = kolm::testing::BallastDiagramTray();
    // Now and then caps, another valve tray or a deck of type 10 on the same data.
    static const int kOtherTypes[] = {1, 4, 5, 10};
    if (in.byte() % 4 == 0) {
      tray.integers[8] = kOtherTypes[in.below(std::size(kOtherTypes))];
      tray.reals[39] = 0.1, tray.reals[40] = 40.0;  // cap diameter and caps per m2
    }
    static const double kHostile[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      0.0,
                                      -1.5,
                                      -10.0,
                                      100.5,
                                      800.0,
                                      900.0,
                                      1e35};
    static const int kHostileCodes[] = {0, 7, -1, 5, 99999999};
    const std::size_t k = 1 + in.below(3);
    for (std::size_t n = 0; n < k; ++n) {
      if (in.byte() % 4 == 0) {
        tray.integers[3 + in.below(32)] = kHostileCodes[in.below(std::size(kHostileCodes))];
      } else {
        // Mostly the words of the tray's geometry, loads and properties (0 to 43).
        const std::size_t word = in.byte() % 8 == 0 ? in.below(100) : in.below(44);
        tray.reals[word] = in.byte() % 8 == 0 ? in.real() : kHostile[in.below(std::size(kHostile))];
      }
    }
    tray.integers[kDiagramSwitch] = 1;
    auto integers = std::make_unique<int[]>(35);
    auto reals = std::make_unique<double[]>(100);
    std::copy(tray.integers.begin(), tray.integers.end(), integers.get());
    std::copy(tray.reals.begin(), tray.reals.end(), reals.get());
    KOLM_UpdateTrayForTODMasterObj(m, nullptr, i, integers.get(), reals.get());
    read_diagram(m, i);
  }

  // A chart's block: numbers or missing, none made from the marker.
  static void chart_numbers_only(const double* p, std::int64_t n) {
    const auto count = static_cast<std::size_t>(n);
    if (kolm::testing::first_unreadable(p, count) != count) __builtin_trap();
  }

  // The Pall segment of the tests with hostile values planted among its inputs.
  void seeded_chart(Input& in) {
    CPRMasterObj* m = master<CPRMasterObj>(in);
    const int i = index(in);
    kolm::testing::PallChartSegment segment;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
    static constexpr double kHostile[] = {kNaN, kInf, -kInf, 0.0, -1.5, -800.0, 800.0, 900.0, 1e35};
    // Diameter, HETP, load factor, flows, densities, viscosities, surface tension.
    static const int kWords[] = {0, 1, 3, 13, 14, 17, 18, 19, 20, 21};
    // Pack type, vendor, size code with the codes of no model.
    static const int kCodes[][2] = {{8, 12345}, {11, 3}, {9, 0}, {8, 99999999}};
    // A column area, or a liquid viscosity's fourth power, too small for a double.
    static constexpr std::pair<int, double> kTiny[] = {{0, 1e-300}, {0, 1e-160}, {19, 1e-300}, {19, 1e-80}};
    const std::size_t k = 1 + in.below(3);
    for (std::size_t n = 0; n < k; ++n) {
      const std::uint8_t kind = in.byte() % 8;
      if (kind < 2) {
        const auto& [word, code] = kCodes[in.below(std::size(kCodes))];
        segment.integers[static_cast<std::size_t>(word)] = code;
      } else if (kind == 2) {
        const auto& [word, v] = kTiny[in.below(std::size(kTiny))];
        segment.reals[static_cast<std::size_t>(word)] = v;
      } else {
        segment.reals[static_cast<std::size_t>(kWords[in.below(std::size(kWords))])] =
            kHostile[in.below(std::size(kHostile))];
      }
    }
    segment.update(m, i);
    std::int64_t* status = nullptr;
    std::int64_t* flags = nullptr;
    double *results = nullptr, *dp = nullptr, *liquid = nullptr, *matrix = nullptr, *limitL = nullptr,
           *limitV = nullptr;
    std::int64_t mcount = 0, ncount = 0, table = 0;
    const bool ready = KOLM_GetTrayInfoForPRMasterObj(m, i, &status, &results, &mcount, &dp, &ncount, &liquid,
                                                      &matrix, &table, &limitL, &limitV, &flags);
    if (results != nullptr) chart_numbers_only(results, 40);
    if (!ready) return;
    chart_numbers_only(dp, mcount);
    chart_numbers_only(liquid, ncount);
    chart_numbers_only(matrix, mcount * ncount);
    chart_numbers_only(limitL, table);
    chart_numbers_only(limitV, table);
  }

  void update_diagram(Input& in) {
    CTODMasterObj* m = master<CTODMasterObj>(in);
    const int i = index(in);
    auto integers = block<int>(in, 35);
    auto reals = block<double>(in, 100);
    integers[kDiagramSwitch] = in.byte() % 8 == 0 ? 1 : 0;
    KOLM_UpdateTrayForTODMasterObj(m, reals.get(), i, integers.get(), reals.get());
  }

  // A chart count: mostly small, sometimes at or beyond a limit (0, the chart's 100, the
  // segment's 10000), sometimes any integer.
  static int count(Input& in) {
    static constexpr int kLimits[] = {0, 1, 99, 100, 101, 9999, 10000, 10001};
    const std::uint8_t kind = in.byte();
    if (kind < 160) return static_cast<int>(in.below(12)) - 1;
    if (kind < 224) return kLimits[in.below(std::size(kLimits))];
    return static_cast<int>(in.integer());
  }

  void update_chart(Input& in) {
    CPRMasterObj* m = master<CPRMasterObj>(in);
    const int i = index(in);
    auto integers = block<int>(in, 20);
    auto reals = block<double>(in, 40);
    const double a = in.real(), b = in.real(), c = in.real(), d = in.real();
    const int mcount = count(in), ncount = count(in);
    KOLM_UpdateTrayForPRMasterObj(m, nullptr, i, integers.get(), reals.get(), a, b, mcount, c, d, ncount);
  }

  // A segment the chart computes (25 mm metal Pall rings at 17.7 bar in a 2.7 m column), with
  // the counts at and beyond their limits and, in one update of four, fuzzed ranges: charts of up
  // to 100 x 8 cells, which the search along the grid and the finishing of missing cells fill.
  void update_computed_chart(Input& in) {
    CPRMasterObj* m = master<CPRMasterObj>(in);
    const int i = index(in);
    auto integers = std::make_unique<int[]>(20);
    auto reals = std::make_unique<double[]>(40);
    std::fill_n(integers.get(), 20, 99999999);
    std::fill_n(reals.get(), 40, 1e35);
    static constexpr int kIntegers[][2] = {{0, 2},  {1, 1},    {2, 8},  {3, 0},  {7, 0}, {8, 15},
                                           {9, 1114}, {10, 2}, {11, 9}, {13, 1}, {14, 0}};
    for (const auto& [word, v] : kIntegers) integers[word] = v;
    static constexpr double kReals[][2] = {{0, 2.7},   {1, 0.5},     {3, 1.0},      {12, 17.74e5},
                                           {13, 23.2}, {14, 28.6},   {17, 478.7},   {18, 38.0},
                                           {19, 0.085e-3}, {20, 0.0093e-3}, {21, 0.0047}};
    for (const auto& [word, v] : kReals) reals[static_cast<int>(word)] = v;
    const bool fuzzed = in.byte() % 4 == 0;
    const double a = fuzzed ? in.real() : 100.0, b = fuzzed ? in.real() : 800.0;
    const double c = fuzzed ? in.real() : 5.0, d = fuzzed ? in.real() : 40.0;
    static constexpr int kLevels[] = {-1, 0, 1, 8, 100, 101};
    static constexpr int kLoads[] = {-1, 0, 1, 8, 101, 10000, 10001};
    const int mcount = kLevels[in.below(std::size(kLevels))], ncount = kLoads[in.below(std::size(kLoads))];
    KOLM_UpdateTrayForPRMasterObj(m, nullptr, i, integers.get(), reals.get(), a, b, mcount, c, d, ncount);
  }

  void read_diagram(Input& in) {
    CTODMasterObj* m = master<CTODMasterObj>(in);
    read_diagram(m, index(in));
  }
  void read_diagram(CTODMasterObj* m, int i) {
    double* curves[16] = {};
    double* lines[6] = {};
    double* point = nullptr;
    double* results = nullptr;
    std::int64_t* codes = nullptr;
    std::int64_t* flags = nullptr;
    std::int64_t n = 0;
    if (!KOLM_GetTrayInfoForTODMasterObj(m, i, &curves[0], &curves[1], &curves[2], &curves[3], &curves[4],
                                         &curves[5], &curves[6], &curves[7], &curves[8], &curves[9], &curves[10],
                                         &curves[11], &curves[12], &curves[13], &curves[14], &curves[15], &lines[0],
                                         &lines[1], &lines[2], &lines[3], &lines[4], &lines[5], &codes, &point, &n,
                                         &results, &flags))
      return;
    for (const double* c : curves) read(c, 1001);
    for (const double* l : lines) read(l, 2);
    read(codes, 1001);
    read(point, 2);
    read(results, 125);
    read(flags, 100);
    for (const double* c : curves) numbers_only(c, 1001);
    for (const double* l : lines) numbers_only(l, 2);
    numbers_only(point, 2);
    numbers_only(results, 125);
    if (results[kFloodPercent] < 0.0) __builtin_trap();
  }

  void read_chart(Input& in) {
    CPRMasterObj* m = master<CPRMasterObj>(in);
    std::int64_t* status = nullptr;
    std::int64_t* flags = nullptr;
    double *results = nullptr, *dp = nullptr, *liquid = nullptr, *matrix = nullptr, *limitL = nullptr,
           *limitV = nullptr;
    std::int64_t mcount = 0, ncount = 0, table = 0;
    const bool ready = KOLM_GetTrayInfoForPRMasterObj(m, index(in), &status, &results, &mcount, &dp, &ncount, &liquid,
                                                      &matrix, &table, &limitL, &limitV, &flags);
    if (status != nullptr) read(status, 20);
    // Whatever the inputs, no word a host reads is infinite or not a number.
    if (results != nullptr) {
      read(results, 40);
      numbers_only(results, 40);
    }
    if (!ready) return;
    read(dp, mcount);
    read(liquid, ncount);
    read(matrix, mcount * ncount);
    read(limitL, table);
    read(limitV, table);
    read(flags, 20);
    numbers_only(dp, mcount);
    numbers_only(liquid, ncount);
    numbers_only(matrix, mcount * ncount);
    numbers_only(limitL, table);
    numbers_only(limitV, table);
  }
};

const kolm::fuzz::Entry<Ctx> kEntries[] = {
    // Masters destroyed and made anew, null destroyed.
    {"KOLM_CreateTODMasterObj", [](Ctx& c, Input& in) { auto& m = c.tod[in.byte() & 1]; KOLM_DestroyTODMasterObj(m); m = KOLM_CreateTODMasterObj(); }},
    {"KOLM_CreatePRMasterObj", [](Ctx& c, Input& in) { auto& m = c.pr[in.byte() & 1]; KOLM_DestroyPRMasterObj(m); m = KOLM_CreatePRMasterObj(); }},
    {"KOLM_DestroyTODMasterObj", [](Ctx&, Input&) { KOLM_DestroyTODMasterObj(nullptr); }},
    {"KOLM_DestroyPRMasterObj", [](Ctx&, Input&) { KOLM_DestroyPRMasterObj(nullptr); }},
    KOLM_FUZZ_ENTRY(KOLM_CreateTrayFromTODMasterObj, ""),
    KOLM_FUZZ_ENTRY(KOLM_CreateTrayFromPRMasterObj, ""),
    KOLM_FUZZ_ENTRY(KOLM_IsAllTraysFromTODMasterObjReady, ""),
    KOLM_FUZZ_ENTRY(KOLM_IsAllTraysFromPRMasterObjReady, ""),
    KOLM_FUZZ_ENTRY(KOLM_IsTrayFromPRMasterObjReady, ""),
    KOLM_FUZZ_ENTRY(KOLM_IsTrayFromPRMasterObjReady, ". n4"),
    // Updates with the switch chosen, any index and count; and as the shapes give them, null
    // arrays among them.
    {"KOLM_UpdateTrayForTODMasterObj", [](Ctx& c, Input& in) { c.update_diagram(in); }},
    {"KOLM_UpdateTrayForTODMasterObj", [](Ctx& c, Input& in) { c.seeded_diagram(in); }},
    {"KOLM_UpdateTrayForPRMasterObj", [](Ctx& c, Input& in) { c.update_chart(in); }},
    {"KOLM_UpdateTrayForPRMasterObj", [](Ctx& c, Input& in) { c.update_computed_chart(in); }},
    {"KOLM_UpdateTrayForPRMasterObj", [](Ctx& c, Input& in) { c.seeded_chart(in); }},
    KOLM_FUZZ_ENTRY(KOLM_UpdateTrayForPRMasterObj, ". . n4 20 40 . . n101 . . n12"),
    KOLM_FUZZ_ENTRY(KOLM_UpdateTrayForTODMasterObj, ". . n4 35 100"),
    KOLM_FUZZ_ENTRY(KOLM_UpdateTrayForTODMasterObj, ". ~ n4 ~ 100"),
    KOLM_FUZZ_ENTRY(KOLM_UpdateTrayForPRMasterObj, ". ~ n4 20 ~"),
    // Hand-outs read to their last element, and as the shapes give them.
    {"KOLM_GetTrayInfoForTODMasterObj", [](Ctx& c, Input& in) { c.read_diagram(in); }},
    {"KOLM_GetTrayInfoForPRMasterObj", [](Ctx& c, Input& in) { c.read_chart(in); }},
    KOLM_FUZZ_ENTRY(KOLM_GetTrayInfoForTODMasterObj, ""),
    KOLM_FUZZ_ENTRY(KOLM_GetTrayInfoForPRMasterObj, ""),
};

}  // namespace

KOLM_FUZZ_TARGET("diagrams") {
  Ctx ctx;
  kolm::fuzz::run(ctx, in, kEntries);
  static_cast<void>(ctx.sink);
}
