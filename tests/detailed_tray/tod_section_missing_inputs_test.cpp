// A real input of the detailed model's section entries (TOD_TRAYRT, G_TOD_TRAYRT, TOD_TRAYSZ) at
// 1e35 or above is missing, +inf included: +inf gives exactly what 1e35 gives, every result word,
// derivative and history line, whichever input and element it is given to and whether the default
// layout completes the tray or nothing does. -inf is what a value of 0 or below is for its input
// (refused, or, where the input takes 0 or below as its default, that default); a value that is
// not a number is refused with its history line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "channel/input_classes.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_record_classes.h"
#include "detailed_tray/tod_section_rating.h"
#include "support/readable_numbers.h"
#include "support/tod_rating_cells.h"
#include "support/tod_section_answer.h"
#include "support/tod_sizing_cells.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace tr = dt::tod_real;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kStages = 3;

// ---- one call and what it gives ------------------------------------------------------------------

// What a host reads after one call: every result word and derivative, and the history lines. The
// call of `c`: the base entry, or (rating only) the derivative entry at one direction along every
// real input, so that a derivative of the marker would show in the results.
template <class Cells>
using Answer = kolm::testing::TodAnswer<Cells>;
template <class Cells>
Answer<Cells> answer(Cells c, bool twin = false) {
  return kolm::testing::tod_answer(std::move(c), twin ? 1 : 0);
}

// Every result word (bit for bit), derivative and history line of two calls the same.
void expect_same(const Answer<TodRatingCells>& a, const Answer<TodRatingCells>& b) {
  kolm::testing::expect_same_words(a.c, b.c);
  kolm::testing::expect_same_derivatives(a.c, b.c);
  EXPECT_EQ(a.lines, b.lines);
}
void expect_same(const Answer<TodSizingCells>& a, const Answer<TodSizingCells>& b) {
  kolm::testing::expect_same_words(a.c, b.c);
  EXPECT_EQ(a.lines, b.lines);
}

// ---- +inf is the marker, for every real input ------------------------------------------------------

// The real inputs of an entry (in, and in and out), by their table names.
template <class Cells>
struct RealInput {
  const char* name;
  std::vector<double> Cells::*cells;
};
#define KOLM_INPUT_R_in(Cells, name) RealInput<Cells>{#name, &Cells::name},
#define KOLM_INPUT_R_io(Cells, name) KOLM_INPUT_R_in(Cells, name)
#define KOLM_INPUT_R_out(Cells, name)
#define KOLM_INPUT_I_in(Cells, name)
#define KOLM_INPUT_I_out(Cells, name)
#define KOLM_INPUT_I_io(Cells, name)
#define KOLM_INPUT_C_io(Cells, name)
#define KOLM_INPUT_W_none(Cells, name)
#define KOLM_RATING_INPUT(sep, pos, name, kind, elements, dir, ...) KOLM_INPUT_##kind##_##dir(TodRatingCells, name)
#define KOLM_SIZING_INPUT(sep, pos, name, kind, elements, dir, ...) KOLM_INPUT_##kind##_##dir(TodSizingCells, name)
const RealInput<TodRatingCells> kRatingInputs[] = {KOLM_TODRT_ARGS(KOLM_RATING_INPUT)};
const RealInput<TodSizingCells> kSizingInputs[] = {KOLM_TODSZ_ARGS(KOLM_SIZING_INPUT)};

// Each element of each real input, x beside y in the section `make` gives.
template <class Cells, std::size_t N, class Make>
void expect_read_alike(const RealInput<Cells> (&inputs)[N], Make make, bool twin, double x, double y) {
  for (const RealInput<Cells>& in : inputs) {
    const std::size_t n = (make().*in.cells).size();
    for (std::size_t e = 0; e < n; ++e) {
      SCOPED_TRACE(std::string(in.name) + "[" + std::to_string(e) + "]");
      Cells at_x = make(), at_y = make();
      (at_x.*in.cells)[e] = x;
      (at_y.*in.cells)[e] = y;
      Answer<Cells> a = answer(at_x, twin), b = answer(at_y, twin);
      // (a record in and out that a call hands back as it came keeps what the caller gave)
      if ((a.c.*in.cells)[e] == x && (b.c.*in.cells)[e] == y) (a.c.*in.cells)[e] = y;
      expect_same(a, b);
    }
  }
}
template <class Cells, std::size_t N, class Make>
void expect_infinity_is_the_marker(const RealInput<Cells> (&inputs)[N], Make make, bool twin) {
  expect_read_alike(inputs, make, twin, kInf, RMISS);
}

// Sieve trays of 1.5 m rated and sized where the default layout completes them (one pass with
// its layout given; three passes with the downcomers and the off-centre position left to it),
// Float Valve trays of two passes in the multiple-downcomer layout and other decks (type 10),
// which nothing completes.
TodRatingCells float_valves_multiple_downcomers() {
  TodRatingCells c = TodRatingCells::tray_section(dt::kTodFloatValve, 2, kStages, true);
  c.TODTRAYINT[dt::tod_int::kLayoutMode] = 1;
  c.TODTRAYINT[dt::tod_int::kDowncomerCount] = 2;
  // Width, end clearance, pitch, area factor and clearance drop.
  for (std::size_t k = 0; k < 5; ++k) c.TrayRealInput[tr::kMultiDcWidth + k] = 0.4 + 0.1 * static_cast<double>(k);
  return c;
}
TodRatingCells (*const kRatedSections[])() = {
    [] { return TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true); },
    [] { return TodRatingCells::tray_section(dt::kTodSieve, 3, kStages, false); },
    float_valves_multiple_downcomers,
    [] { return TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, true); },
};
TodSizingCells (*const kSizedSections[])() = {
    [] { return TodSizingCells::tray_section(dt::kTodSieve, 1, kStages); },
    [] { return TodSizingCells::tray_section(dt::kTodSieve, 3, kStages); },
    [] { return TodSizingCells::tray_section(dt::kTodOtherDeck, 1, kStages); },
};

TEST(TodSectionMissingInputs, InfinityIsTheMarkerForEveryRealInput) {
  for (std::size_t k = 0; k < std::size(kRatedSections); ++k) {
    SCOPED_TRACE("rated section " + std::to_string(k));
    ASSERT_LT(answer(kRatedSections[k]()).c.MaxFloodingFactorRes[0], RMISS);  // a section that rates
    for (const bool twin : {false, true}) {
      SCOPED_TRACE(twin ? "G_TOD_TRAYRT" : "TOD_TRAYRT");
      expect_infinity_is_the_marker(kRatingInputs, kRatedSections[k], twin);
    }
  }
  for (std::size_t k = 0; k < std::size(kSizedSections); ++k) {
    SCOPED_TRACE("sized section " + std::to_string(k));
    ASSERT_LT(answer(kSizedSections[k]()).c.DiameterRes[0], RMISS);
    expect_infinity_is_the_marker(kSizingInputs, kSizedSections[k], false);
  }
}

// -0 is +0: no result, derivative or line tells the two zeros apart, whichever input and element
// -0 is given to (a type-10 deck with holes of -0 diameter once had a dry drop of 40 kPa, where
// +0 gives none: the orifice term's quotient by the diameter turned -inf).
TEST(TodSectionMissingInputs, MinusZeroIsZeroForEveryRealInput) {
  for (std::size_t k = 0; k < std::size(kRatedSections); ++k) {
    SCOPED_TRACE("rated section " + std::to_string(k));
    for (const bool twin : {false, true}) {
      SCOPED_TRACE(twin ? "G_TOD_TRAYRT" : "TOD_TRAYRT");
      expect_read_alike(kRatingInputs, kRatedSections[k], twin, -0.0, 0.0);
    }
  }
  for (std::size_t k = 0; k < std::size(kSizedSections); ++k) {
    SCOPED_TRACE("sized section " + std::to_string(k));
    expect_read_alike(kSizingInputs, kSizedSections[k], false, -0.0, 0.0);
  }
}

// A per-stage input given at every stage at once is read as its cells are: -0 as +0, 1e36 and
// +inf as the marker, bit for bit, in every result, derivative and line (the tests above set one
// cell at a time).
template <class Cells, std::size_t N, class Make>
void expect_whole_arrays_alike(const RealInput<Cells> (&inputs)[N], Make make, std::int64_t p, double x, double y) {
  for (const RealInput<Cells>& in : inputs) {
    Cells at_x = make(), at_y = make();
    if ((at_x.*in.cells).size() != at_x.stages) continue;
    SCOPED_TRACE(in.name);
    (at_x.*in.cells).assign(at_x.stages, x);
    (at_y.*in.cells).assign(at_y.stages, y);
    expect_same(kolm::testing::tod_answer(at_x, p), kolm::testing::tod_answer(at_y, p));
  }
}

TEST(TodSectionMissingInputs, AWholePerStageArrayIsReadAsItsCells) {
  for (const auto& [x, y] : {std::pair{-0.0, 0.0}, std::pair{1e36, RMISS}, std::pair{kInf, RMISS}}) {
    SCOPED_TRACE(x);
    for (std::size_t k = 0; k < std::size(kRatedSections); ++k) {
      SCOPED_TRACE("rated section " + std::to_string(k));
      for (const std::int64_t p : {0, 1, 3}) expect_whole_arrays_alike(kRatingInputs, kRatedSections[k], p, x, y);
    }
    for (std::size_t k = 0; k < std::size(kSizedSections); ++k) {
      SCOPED_TRACE("sized section " + std::to_string(k));
      expect_whole_arrays_alike(kSizingInputs, kSizedSections[k], 0, x, y);
    }
  }
}

// The marker, and so +inf, where it means "missing" (a sized diameter, a defaulted tray spacing,
// hole area, off-centre position or downcomer width) or nothing completes it (rated without it).
TEST(TodSectionMissingInputs, InfinityIsCompletedOrRefusedAsMissing) {
  {
    TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 3, kStages, false);
    c.TraySpacing[0] = c.SieveHoleAreaActiveAreaRatio[0] = c.TrayRealInput[tr::kHoleAreaPercent] = kInf;
    c.TrayReal42[0] = c.TopWidth[2] = kInf;
    const Answer<TodRatingCells> a = answer(c);
    EXPECT_TRUE(a.lines.empty());
    EXPECT_LT(a.c.MaxFloodingFactorRes[0], RMISS);
    EXPECT_LT(a.c.TrayReal42[0], RMISS);  // the position the completion placed
  }
  {
    TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 3, kStages);
    c.TraySpacing[0] = c.OverDesignFactor[0] = c.WeirHeight[0] = c.Clearance[0] = kInf;
    c.TODTRAYREAL[tr::kTopWidth] = c.TODTRAYREAL[tr::kBottomWidth + 2] = c.TODTRAYREAL[tr::kOffCentrePosition] = kInf;
    c.TODTRAYREAL[tr::kUnread68 + 10] = kInf;  // a word the tray calculation never reads
    const Answer<TodSizingCells> a = answer(c);
    EXPECT_TRUE(a.lines.empty());
    EXPECT_LT(a.c.DiameterRes[0], RMISS);
    for (const std::size_t w : {tr::kTraySpacing.word, tr::kWeirHeight.word, tr::kTopWidth.word,
                                tr::kOffCentrePosition.word})
      EXPECT_LT(a.c.TODTRAYREAL[w], RMISS) << w;  // completed
    EXPECT_EQ(a.c.TODTRAYREAL[tr::kUnread68 + 10], RMISS);
  }
  // A tray rated as given is rated without a spacing it lacks: its flood and total drop are formed
  // from it, its dry drop is not.
  const TodRatingCells given = float_valves_multiple_downcomers();
  TodRatingCells c = given;
  c.TraySpacing[0] = kInf;
  const Answer<TodRatingCells> a = answer(c), b = answer(given);
  EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(" DETAILED TRAY RATING: TraySpacing MISSING")});
  EXPECT_EQ(a.c.MaxFloodingFactorRes[0], RMISS);
  EXPECT_EQ(a.c.SectionDPRes[0], RMISS);
  EXPECT_EQ(a.c.StageDryDPRes, b.c.StageDryDPRes);
}

// ---- -inf and not a number, input by input -------------------------------------------------------

// An input the entries screen: the section it is given to (its own, else one-pass sieve trays of
// 1.5 m whose layout the default completes), what -inf gives (what `below`, a value of 0 or
// less, gives; refused with the line of a value that is not a number where a negative value is
// taken with its sign, which -inf cannot be), and that line after the entry's title. A refused
// value is a missing one: the call gives what the input at 1e35 gives, with the line.
struct Screened {
  const char* what;
  void (*rating)(TodRatingCells&, double) = nullptr;
  void (*sizing)(TodSizingCells&, double) = nullptr;
  double below = kNaN;
  const char* line = nullptr;
};

const Screened kScreened[] = {
    {"tray spacing", [](TodRatingCells& c, double x) { c.TraySpacing[0] = x; }, nullptr, -0.6,
     "TraySpacing OUT OF RANGE"},
    {"diameter, sized when 0 or below", [](TodRatingCells& c, double x) { c.Diameter[0] = x; }, nullptr, -1.5,
     "Diameter OUT OF RANGE"},
    {"hole area", [](TodRatingCells& c, double x) { c.SieveHoleAreaActiveAreaRatio[0] = x; }, nullptr, -0.1,
     "SieveHoleAreaActiveAreaRatio OUT OF RANGE"},
    {"record's hole area percent",
     [](TodRatingCells& c, double x) {
       c.SieveHoleAreaActiveAreaRatio[0] = RMISS;
       c.TrayRealInput[tr::kHoleAreaPercent] = x;
     },
     nullptr, -10.0, "HoleAreaPercent OUT OF RANGE"},
    {"off-centre position of three passes, a distance from the column centre",
     [](TodRatingCells& c, double x) {
       c = TodRatingCells::tray_section(dt::kTodSieve, 3, kStages, false);
       c.TrayReal42[0] = x;
     },
     nullptr, kNaN, "OffCentrePosition OUT OF RANGE"},
    {"system factor", [](TodRatingCells& c, double x) { c.SystemFoamingFactor[0] = x; }, nullptr, -1.0,
     "SystemFoamingFactor OUT OF RANGE"},
    // (words whose value of 0 or below is their default: not a number or -inf, they are missing)
    {"dry multiplier", [](TodRatingCells& c, double x) { c.TrayReal66[0] = x; }, nullptr, kNaN,
     "DryMultiplier OUT OF RANGE"},
    {"record's froth density", [](TodRatingCells& c, double x) { c.TrayRealInput[tr::kFrothDensity] = x; }, nullptr,
     kNaN, "FrothDensity OUT OF RANGE"},
    {"section efficiency", [](TodRatingCells& c, double x) { c.OverallSectionEfficiency[0] = x; }, nullptr, -1.0,
     "NO STAGE DROP, OverallSectionEfficiency OUT OF RANGE"},
    // (the flow the stages must pass to be the tray of the highest liquid load, a value with its
    // sign: not a number or -inf it is the missing one, which no stage passes; every stage passed
    // -inf, and its tray came back)
    {"start of the highest liquid load's flow", [](TodRatingCells& c, double x) { c.TrayRealResult[0] = x; },
     [](TodSizingCells& c, double x) { c.TrayRealResult[0] = x; }, kNaN, "TrayRealResult OUT OF RANGE"},

    {"sizing tray spacing", nullptr, [](TodSizingCells& c, double x) { c.TraySpacing[0] = x; }, -0.6,
     "TraySpacing OUT OF RANGE"},
    {"sizing diameter, sized when 0 or below", nullptr,
     [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kDiameter] = x; }, -2.0,
     "Diameter OUT OF RANGE"},
    {"sizing hole area", nullptr, [](TodSizingCells& c, double x) { c.SieveHoleAreaActiveAreaRatio[0] = x; }, -0.1,
     "SieveHoleAreaActiveAreaRatio OUT OF RANGE"},
    {"over-design factor", nullptr, [](TodSizingCells& c, double x) { c.OverDesignFactor[0] = x; }, -1.0,
     "OverDesignFactor OUT OF RANGE"},
    {"design fraction of flood, the default when 0 or below", nullptr,
     [](TodSizingCells& c, double x) { c.DesignFloodFraction[0] = x; }, -0.8,
     "DesignFloodFraction OUT OF RANGE"},
    {"sizing section efficiency", nullptr, [](TodSizingCells& c, double x) { c.OverallSectionEfficiency[0] = x; },
     -1.0, "NO STAGE DROP, OverallSectionEfficiency OUT OF RANGE"},
    // Hardware words: -inf refused as a length below 0 is.
    {"weir height", nullptr, [](TodSizingCells& c, double x) { c.WeirHeight[0] = x; }, kNaN,
     "WeirHeight OUT OF RANGE"},
    {"clearance", nullptr, [](TodSizingCells& c, double x) { c.Clearance[0] = x; }, kNaN,
     "Clearance OUT OF RANGE"},
    {"sizing system factor", nullptr, [](TodSizingCells& c, double x) { c.SystemFoamingFactor[0] = x; }, -1.0,
     "SystemFoamingFactor OUT OF RANGE"},
    {"deck thickness", nullptr, [](TodSizingCells& c, double x) { c.DeckThickness[0] = x; }, kNaN,
     "DeckThickness OUT OF RANGE"},
    {"valve thickness", nullptr, [](TodSizingCells& c, double x) { c.ValveThickness[0] = x; }, kNaN,
     "ValveThickness OUT OF RANGE"},
    {"record's side top width", nullptr, [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kTopWidth] = x; },
     kNaN, "TopWidthSide OUT OF RANGE"},
    {"record's froth density, sized", nullptr, [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kFrothDensity] = x; },
     kNaN, "FrothDensity OUT OF RANGE"},
    // (words one pass does not read: missing, without a line, as nothing is formed from them; so
    // is a word no tray reads, which came back at -inf with a line of a word without a value)
    {"record's word no tray reads", nullptr, [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kUnread68 + 10] = x; },
     kNaN, ""},
    {"record's side weir sweep, read by a modified side weir alone", nullptr,
     [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kSideWeirSweep] = x; }, kNaN, ""},
    {"record's off-centre bottom width", nullptr,
     [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kBottomWidth + 2] = x; }, kNaN, ""},
    {"record's off-centre position, which one pass does not read", nullptr,
     [](TodSizingCells& c, double x) { c.TODTRAYREAL[tr::kOffCentrePosition] = x; }, kNaN, ""},
};

// The section of a row with x given to its input.
template <class Cells>
Cells given(void (*set)(Cells&, double), double x) {
  Cells c(kStages);
  if constexpr (std::is_same_v<Cells, TodRatingCells>) c = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true);
  else c = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
  set(c, x);
  return c;
}

// What is refused is missing: the line alone, and every result what the input at 1e35 gives (the
// section efficiency, which has no default, leaves the drops missing either way, with its line).
template <class Cells>
void expect_refused(Answer<Cells> a, void (*set)(Cells&, double), bool twin, const std::string& line) {
  const std::string title = std::is_same_v<Cells, TodRatingCells> ? " DETAILED TRAY RATING: " : " DETAILED TRAY SIZING: ";
  EXPECT_EQ(a.lines, line.empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{TrayHistory::padded(title + line)});
  const Answer<Cells> missing = answer(given(set, RMISS), twin);
  a.lines = missing.lines;
  expect_same(a, missing);
}

template <class Cells>
void check_screened(const Screened& row, void (*set)(Cells&, double), bool twin) {
  const Answer<Cells> minus_inf = answer(given(set, -kInf), twin);
  if (std::isnan(row.below)) expect_refused(minus_inf, set, twin, row.line);
  else expect_same(minus_inf, answer(given(set, row.below), twin));
  expect_refused(answer(given(set, kNaN), twin), set, twin, row.line);
}

TEST(TodSectionMissingInputs, MinusInfinityAndNotANumber) {
  for (const Screened& row : kScreened) {
    SCOPED_TRACE(row.what);
    if (row.sizing != nullptr) check_screened(row, row.sizing, false);
    for (const bool twin : {false, true})
      if (row.rating != nullptr) check_screened(row, row.rating, twin);
  }
}

// ---- no number made from the marker -----------------------------------------------------------------

// Sections that cover the trays and methods the entries serve.
TodRatingCells rated_of(std::int64_t type, std::int64_t passes, bool layout_given) {
  return TodRatingCells::tray_section(type, passes, kStages, layout_given);
}
// Ballast trays rated with the tray engine's pressure drop (integer word 32 = 1), which reads the
// thicknesses through their codes: of two passes whose layout the default completes, or in the
// multiple-downcomer layout, rated as given, with the thickest deck (code 4, which a missing deck
// thickness is given too). The sizing's deck is that of code 3, which a deck 1.25 times as thick
// leaves for code 4, of another drop coefficient.
TodRatingCells ballast_engine_of(std::int64_t layout) {
  TodRatingCells c = rated_of(dt::kTodBallast, 2, true);
  c.TODTRAYINT[dt::tod_int::kBallastMethod] = 1;
  if (layout == 1) {
    c.DeckThickness[0] = 0.00635;
    c.TODTRAYINT[dt::tod_int::kCountSwitch] = 0;  // the valves from their density
    c.TODTRAYINT[dt::tod_int::kLayoutMode] = 1;
    c.TODTRAYINT[dt::tod_int::kDowncomerCount] = 2;
    for (std::size_t k = 0; k < 5; ++k) c.TrayRealInput[tr::kMultiDcWidth + k] = 0.4 + 0.1 * static_cast<double>(k);
  }
  return c;
}
TodSizingCells sized_ballast_engine() {
  TodSizingCells c = TodSizingCells::tray_section(dt::kTodBallast, 2, kStages);
  c.TODTRAYINT[dt::tod_int::kBallastMethod] = 1;
  c.DeckThickness[0] = 0.0034036;
  return c;
}
TodRatingCells deck_of(std::int64_t sub_code, std::int64_t rated) {
  TodRatingCells c = rated_of(dt::kTodOtherDeck, 1, true);
  c.TODTRAYINT[dt::tod_int::kDeckSubCode] = sub_code;
  c.TODTRAYINT[dt::tod_int::kDeckRated] = rated;
  return c;
}
struct RatedSection {
  const char* name;
  TodRatingCells (*make)();
};
const RatedSection kMarkerRatings[] = {
    {"sieve, 1 pass", [] { return rated_of(dt::kTodSieve, 1, true); }},
    {"sieve, 3 passes, defaults", [] { return rated_of(dt::kTodSieve, 3, false); }},
    {"sieve, 3 passes", [] { return rated_of(dt::kTodSieve, 3, true); }},
    {"caps, 2 passes", [] { return rated_of(dt::kTodCaps, 2, true); }},
    {"Ballast, 2 passes", [] { return rated_of(dt::kTodBallast, 2, true); }},
    {"Ballast by the engine's drop, 2 passes", [] { return ballast_engine_of(0); }},
    {"Ballast by the engine's drop, multiple downcomers", [] { return ballast_engine_of(1); }},
    {"Flexitray, 2 passes", [] { return rated_of(dt::kTodFlexitray, 2, true); }},
    {"float valves, 4 passes", [] { return rated_of(dt::kTodFloatValve, 4, true); }},
    {"float valves, multiple downcomers", float_valves_multiple_downcomers},
    {"sieve, four downcomers", [] { return TodRatingCells::four_downcomer_sieve_section(kStages); }},
    {"orifice deck", [] { return deck_of(0, 0); }},
    {"valve deck", [] { return deck_of(1, 0); }},
    {"sieve deck", [] { return deck_of(0, 1); }},
    {"Ballast deck", [] { return deck_of(1, 1); }},
};
struct SizedSection {
  const char* name;
  TodSizingCells (*make)();
};
const SizedSection kMarkerSizings[] = {
    {"sieve, 1 pass", [] { return TodSizingCells::tray_section(dt::kTodSieve, 1, kStages); }},
    {"sieve, 3 passes", [] { return TodSizingCells::tray_section(dt::kTodSieve, 3, kStages); }},
    {"caps, 2 passes", [] { return TodSizingCells::tray_section(dt::kTodCaps, 2, kStages); }},
    {"Ballast, 2 passes", [] { return TodSizingCells::tray_section(dt::kTodBallast, 2, kStages); }},
    {"Ballast by the engine's drop, 2 passes", sized_ballast_engine},
    {"Flexitray, 2 passes", [] { return TodSizingCells::tray_section(dt::kTodFlexitray, 2, kStages); }},
    {"float valves, 4 passes", [] { return TodSizingCells::tray_section(dt::kTodFloatValve, 4, kStages); }},
    {"decks", [] { return TodSizingCells::tray_section(dt::kTodOtherDeck, 1, kStages); }},
    // (one without its weir length or active fraction has no flood, and is sized all the same:
    // the diameter is not formed from them)
    {"decks rated with their deck correlations",
     [] {
       TodSizingCells c = TodSizingCells::tray_section(dt::kTodOtherDeck, 1, kStages);
       c.TODTRAYINT[dt::tod_int::kDeckRated] = 1;
       return c;
     }},
};

// Every word of a real result (or argument in and out) that is not a plain number or the marker,
// as "name[k] value"; in a twin's answer also a derivative not finite, or not 0 beside the marker.
std::vector<std::string> made_from_marker(const std::string& name, const std::vector<double>& v,
                                          const kolm::testing::TwinArrays* tw) {
  std::vector<std::string> bad;
  for (std::size_t k = 0; k < v.size(); ++k)
    if (!kolm::testing::plain_number_or_marker(v[k])) bad.push_back(name + "[" + std::to_string(k) + "] " + std::to_string(v[k]));
  if (tw == nullptr) return bad;
  const auto g = tw->g.find(name);
  if (g == tw->g.end()) return bad;
  const std::size_t p = static_cast<std::size_t>(tw->ldg);
  for (std::size_t k = 0; k < v.size(); ++k)
    for (std::size_t j = 0; j < p; ++j) {
      const double d = g->second[k * p + j];
      if (!std::isfinite(d) || (v[k] == RMISS && d != 0.0))
        bad.push_back("derivative of " + name + "[" + std::to_string(k) + "] " + std::to_string(d));
    }
  return bad;
}
// (tw: the twin's derivative arrays where the argument has one, else null)
#define KOLM_MARKER_R_out(name, tw) for (std::string& b : made_from_marker(#name, c.name, tw)) bad.push_back(std::move(b));
#define KOLM_MARKER_R_io(name, tw) KOLM_MARKER_R_out(name, tw)
#define KOLM_MARKER_R_in(name, tw)
#define KOLM_MARKER_I_in(name, tw)
#define KOLM_MARKER_I_out(name, tw)
#define KOLM_MARKER_I_io(name, tw)
#define KOLM_MARKER_C_io(name, tw)
#define KOLM_MARKER_W_none(name, tw)
#define KOLM_MARKER_G_Y twin
#define KOLM_MARKER_G_U twin
#define KOLM_MARKER_G_N nullptr
#define KOLM_MARKER_TODRT(sep, pos, name, kind, elements, dir, ...) \
  KOLM_MARKER_##kind##_##dir(name, KOLM_CAT3(KOLM_MARKER_G_, KOLM_ACTIVITY(KOLM_TODRT_ACT_##name), ))
#define KOLM_MARKER_TODSZ(sep, pos, name, kind, elements, dir, ...) KOLM_MARKER_##kind##_##dir(name, nullptr)
std::vector<std::string> made_from_marker(const TodRatingCells& c, bool derivatives) {
  std::vector<std::string> bad;
  const kolm::testing::TwinArrays* twin = derivatives ? &c.tw : nullptr;
  KOLM_TODRT_ARGS(KOLM_MARKER_TODRT)
  return bad;
}
std::vector<std::string> made_from_marker(const TodSizingCells& c) {
  std::vector<std::string> bad;
  KOLM_TODSZ_ARGS(KOLM_MARKER_TODSZ)
  return bad;
}

// The twin's values are the base's.
#define KOLM_VALUES_R_out(name) \
  if (std::memcmp(a.name.data(), b.name.data(), 8 * a.name.size()) != 0) bad.push_back(std::string("twin's ") + #name);
#define KOLM_VALUES_R_io(name) KOLM_VALUES_R_out(name)
#define KOLM_VALUES_I_out(name) \
  if (a.name != b.name) bad.push_back(std::string("twin's ") + #name);
#define KOLM_VALUES_I_io(name) KOLM_VALUES_I_out(name)
#define KOLM_VALUES_R_in(name)
#define KOLM_VALUES_I_in(name)
#define KOLM_VALUES_C_io(name)
#define KOLM_VALUES_W_none(name)
#define KOLM_VALUES(sep, pos, name, kind, elements, dir, ...) KOLM_VALUES_##kind##_##dir(name)
void expect_twin_values(const TodRatingCells& a, const TodRatingCells& b, std::vector<std::string>& bad) {
  KOLM_TODRT_ARGS(KOLM_VALUES)
}

// The elements of an input set to the marker in turn: every one, or, of a per-stage array, stage 2.
template <class Cells>
std::vector<std::size_t> elements_of(const Cells& c, const std::vector<double>& v) {
  if (v.size() == c.stages) return {1};
  std::vector<std::size_t> e(v.size());
  for (std::size_t k = 0; k < e.size(); ++k) e[k] = k;
  return e;
}

TEST(TodSectionMissingInputs, NoResultIsANumberMadeFromTheMarker) {
  std::vector<std::string> found;
  for (const RatedSection& section : kMarkerRatings) {
    const Answer<TodRatingCells> plain = answer(section.make());
    ASSERT_LT(plain.c.SectionDPRes[0], RMISS) << section.name;  // a section that rates
    for (const RealInput<TodRatingCells>& in : kRatingInputs) {
      const TodRatingCells c0 = section.make();
      for (const std::size_t e : elements_of(c0, c0.*in.cells)) {
        TodRatingCells c = section.make();
        (c.*in.cells)[e] = RMISS;
        const Answer<TodRatingCells> base = answer(c), twin = answer(c, true);
        std::vector<std::string> bad = made_from_marker(base.c, false);
        for (std::string& b : made_from_marker(twin.c, true)) bad.push_back("G: " + b);
        expect_twin_values(base.c, twin.c, bad);
        for (const std::string& b : bad)
          found.push_back(std::string("TOD_TRAYRT ") + section.name + ", " + in.name + "[" + std::to_string(e) + "]: " + b);
      }
    }
  }
  for (const SizedSection& section : kMarkerSizings) {
    ASSERT_LT(answer(section.make()).c.DiameterRes[0], RMISS) << section.name;
    for (const RealInput<TodSizingCells>& in : kSizingInputs) {
      const TodSizingCells c0 = section.make();
      for (const std::size_t e : elements_of(c0, c0.*in.cells)) {
        TodSizingCells c = section.make();
        (c.*in.cells)[e] = RMISS;
        for (const std::string& b : made_from_marker(answer(c).c))
          found.push_back(std::string("TOD_TRAYSZ ") + section.name + ", " + in.name + "[" + std::to_string(e) + "]: " + b);
      }
    }
  }
  std::string all;
  for (const std::string& f : found) all += f + "\n";
  EXPECT_TRUE(found.empty()) << found.size() << " words\n" << all;
}

// ---- only what is formed from a missing input is missing ------------------------------------------

// Trays rated as given (multiple downcomers, decks of type 10): with one real input missing, a
// result word that moves when that input moves (given 1.25 times larger) is missing, and every
// other one is bit for bit what the section gives with the input; a line names what went missing
// for want of it. Inputs with an outcome of their own are left to other tests: the diameter (a
// deck's is sized where missing), a sieve tray's hole area, a stage's traffic (rated as no value
// at that stage alone, ImpossibleInputs), the section efficiency
// (it divides the drops alone), the system factor (no flood), the load factor and the multiplier
// on the dry drop (1 when missing).
#define KOLM_REAL_WORDS_R_out(name) add(#name, c.name);
#define KOLM_REAL_WORDS_R_io(name) KOLM_REAL_WORDS_R_out(name)
#define KOLM_REAL_WORDS_R_in(name)
#define KOLM_REAL_WORDS_I_in(name)
#define KOLM_REAL_WORDS_I_out(name)
#define KOLM_REAL_WORDS_I_io(name)
#define KOLM_REAL_WORDS_C_io(name)
#define KOLM_REAL_WORDS_W_none(name)
#define KOLM_REAL_WORDS(sep, pos, name, kind, elements, dir, ...) KOLM_REAL_WORDS_##kind##_##dir(name)
struct ResultWord {
  std::string name;
  double value;
};
template <class Cells>
std::vector<ResultWord> result_words(const Cells& c) {
  std::vector<ResultWord> words;
  const auto add = [&words](const char* name, const std::vector<double>& v) {
    for (std::size_t k = 0; k < v.size(); ++k) words.push_back({std::string(name) + "[" + std::to_string(k) + "]", v[k]});
  };
  if constexpr (std::is_same_v<Cells, TodRatingCells>) {
    KOLM_TODRT_ARGS(KOLM_REAL_WORDS)
  } else {
    KOLM_TODSZ_ARGS(KOLM_REAL_WORDS)
  }
  return words;
}

// Results formed from others: the liquid head (total less dry drop) from the dry drop.
bool companion_missing(const std::string& name, const std::vector<ResultWord>& base,
                       const std::vector<ResultWord>& got) {
  const std::pair<std::string, std::string> companions[] = {{"StageLiqHeadRes", "StageDryDPRes"}};
  for (const auto& [of, from] : companions) {
    if (!name.starts_with(of)) continue;
    const std::string other = from + name.substr(of.size());
    for (std::size_t k = 0; k < base.size(); ++k)
      if (base[k].name == other || (base[k].name.starts_with(from) && from.back() == ']'))
        return got[k].value == RMISS;
  }
  return false;
}

// Results a missing input leaves missing though they do not move with it near the given value: the
// float valve's dry drop adds the open valve's term where the valve load reaches 2, and a load
// formed from a lift without value (the leg height less the deck thickness) compares as the
// marker, above 2: the term, and so the dry drop and its exchanged quantities, are formed from it.
bool open_valve_term(const std::string& section, const std::string& input, const std::string& name) {
  if (section != "float valves, multiple downcomers" || (input != "ValveLift" && input != "DeckThickness"))
    return false;
  if (name.starts_with("StageDryDPRes")) return true;
  for (const std::size_t k : {10U, 11U})
    for (std::size_t s = 0; s < kStages; ++s)
      if (name == "ResultArray[" + std::to_string(k * kStages + s) + "]") return true;
  return false;
}

// The value of the word named in words.
double word_of(const std::vector<ResultWord>& words, const std::string& name) {
  for (const ResultWord& w : words)
    if (w.name == name) return w.value;
  ADD_FAILURE() << name;
  return 0.0;
}

// One real input of a section missing at a time: the section's result words as given (base),
// with the input 1.25 times larger (moved) and missing, the answer where it is missing, and the
// input's name; the inputs of `own_outcome` left out, and those given 0 or missing.
template <class Cells>
struct MissingCase {
  const char* input;
  std::size_t element;
  std::vector<ResultWord> base, moved, missing;
  Answer<Cells> got;
  // Whether word k moves with the input; whether a line holds `text`.
  bool formed(std::size_t k) const { return std::memcmp(&base[k].value, &moved[k].value, 8) != 0; }
  bool said(const std::string& text) const {
    for (const std::string& line : got.lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Whether a line of the call, naming no stage, says a word is missing (a word of the section's
  // tray, which every stage lacks alike).
  bool said_for_every_stage() const {
    for (const std::string& line : got.lines)
      if (line.find(": STAGE") == std::string::npos && line.find(" MISSING") != std::string::npos) return true;
    return false;
  }
};
template <class Cells, std::size_t N, class Check>
void for_each_missing_input(Cells (*make)(), const RealInput<Cells> (&inputs)[N],
                            const std::vector<std::string>& own_outcome, Check check) {
  const std::vector<ResultWord> base = result_words(answer(make()).c);
  for (const RealInput<Cells>& in : inputs) {
    if (std::find(own_outcome.begin(), own_outcome.end(), in.name) != own_outcome.end()) continue;
    const Cells c0 = make();
    for (const std::size_t e : elements_of(c0, c0.*in.cells)) {
      const double x = (c0.*in.cells)[e];
      if (!(x < RMISS) || x == 0.0) continue;
      SCOPED_TRACE(std::string(in.name) + "[" + std::to_string(e) + "]");
      Cells moved = make(), missing = make();
      (moved.*in.cells)[e] = 1.25 * x;
      (missing.*in.cells)[e] = RMISS;
      MissingCase<Cells> m{in.name, e, base, result_words(answer(moved).c), {}, answer(missing)};
      m.missing = result_words(m.got.c);
      check(m, in);
    }
  }
}

TEST(TodSectionMissingInputs, OnlyWhatIsFormedFromAMissingInputIsMissing) {
  const std::vector<std::string> own_outcome = {"Diameter", "SieveHoleAreaActiveAreaRatio",
                                                "OverallSectionEfficiency", "SystemFoamingFactor", "TrayReal4",
                                                "TrayReal66",
                                                "LiqMassFlowRate", "VapMassFlowRate", "LiqMassDensity",
                                                "VapMassDensity", "LiqViscosity", "SurfaceTension"};
  for (const RatedSection& section : kMarkerRatings) {
    if (section.make().TODTRAYINT[dt::tod_int::kLayoutMode] == 0 && section.make().TrayType[0] != dt::kTodOtherDeck)
      continue;  // the default layout completes these
    SCOPED_TRACE(section.name);
    const auto check = [&section](const MissingCase<TodRatingCells>& m, auto&) {
      bool lost = false;
      for (std::size_t k = 0; k < m.base.size(); ++k) {
        const ResultWord& b = m.base[k];
        if (m.input == std::string("TraySpacing") && b.name == "MaxDCBackupRes[0]") {
          // The largest backup is that of the stage of the largest percent of the spacing: without
          // a spacing each compares as the marker, and the first stage's stands.
          EXPECT_EQ(m.missing[k].value, word_of(m.missing, "DCbackupRes[0]"));
          continue;
        }
        if (b.name == "SectionSummaryRes[1]" && word_of(m.missing, "SectionSummaryRes[0]") == RMISS &&
            word_of(m.base, "SectionSummaryRes[0]") != RMISS) {
          // The largest fraction of the system limit formed from the input is missing, and its
          // stage is the first whose fraction is so formed: the first stage.
          EXPECT_EQ(m.missing[k].value, 1.0);
          continue;
        }
        if (m.formed(k) || (m.missing[k].value == RMISS && companion_missing(b.name, m.base, m.missing)) ||
            open_valve_term(section.name, m.input, b.name)) {
          EXPECT_EQ(m.missing[k].value, RMISS) << b.name << " " << b.value;
        } else {
          EXPECT_EQ(0, std::memcmp(&b.value, &m.missing[k].value, 8))
              << b.name << " " << b.value << " without it " << m.missing[k].value;
        }
        // (the tray with the most liquid carries the input itself)
        if (!b.name.starts_with("TrayRealResult")) lost = lost || (m.missing[k].value == RMISS && b.value != RMISS);
      }
      EXPECT_TRUE(m.said(" MISSING") || !lost);
    };
    for_each_missing_input(section.make, kRatingInputs, own_outcome, check);
  }
}

// A section maximum over a stage value formed from a stage input without value (missing, or
// refused for its value) is missing, compared as the marker, and its stage is that stage: the
// fraction of flood, the backup and the fraction of the system limit name the same stage (once
// the system limit's stage was 1e35 beside a flood maximum at that stage).
TEST(TodSectionMissingInputs, AMaximumFormedFromAMissingInputNamesItsStage) {
  for (const RatedSection& section : kMarkerRatings) {
    for (const double x : {RMISS, -1.0}) {
      SCOPED_TRACE(std::string(section.name) + " " + std::to_string(x));
      TodRatingCells c = section.make();
      c.VapMassFlowRate[1] = x;
      const TodRatingCells got = answer(c).c;
      if (got.FloodingFactorRes[1] != RMISS) continue;  // (a stage that floods without vapour)
      EXPECT_EQ(got.MaxFloodingFactorRes[0], RMISS);
      EXPECT_EQ(got.MaxFloodingStageRes[0], 2);
      if (got.SystemLimitRes[1] == RMISS) {
        EXPECT_EQ(got.SectionSummaryRes[dt::kSummarySystemLimit], RMISS);
        EXPECT_EQ(got.SectionSummaryRes[dt::kSummarySystemLimitStage], 2.0);
      }
    }
  }
}

// A maximum that no stage raises is formed from nothing and stays 0 whatever a call lacks: the
// fraction of the design velocity in the multiple-downcomer layout, the largest exchanged percent
// of the design velocity of a call that writes no exchange array (once both were 1e35 where no
// stage had a flooding result).
TEST(TodSectionMissingInputs, AMaximumNoStageRaisesStaysZero) {
  for (const bool exchange : {true, false}) {
    TodRatingCells c = float_valves_multiple_downcomers();
    c.ResultSwitch[0] = exchange ? 1 : 0;
    c.TrayRealInput[tr::kMultiDcWidth] = RMISS;
    for (const std::int64_t p : {0, 1}) {
      const Answer<TodRatingCells> a = kolm::testing::tod_answer(c, p);
      ASSERT_EQ(a.c.MaxFloodingFactorRes[0], RMISS);  // no stage floods without the width
      EXPECT_EQ(a.c.MaxDCVelDesignVelRatioRes[0], 0.0);
      if (!exchange) {
        EXPECT_EQ(a.c.SectionSummaryRes[dt::kSummaryDcVelocityPercent], 0.0);
      }
    }
  }
}

// Trays the sizing completes: with one real input missing (an argument, or a word of the caller's
// tray record the completion leaves missing), a result word that does not move when the input
// moves (given 1.25 times larger) is bit for bit what the section gives with the input, unless a
// line names the input and the word is missing; and wherever a result goes missing a line says
// why, naming the stage. Among them the Ballast trays rated by the engine's drop, whose deck
// thickness code nothing completes, and bubble caps, whose cap density the completion takes from
// their number.
TEST(TodSectionMissingInputs, OnlyWhatIsFormedFromAMissingSizingInputIsMissing) {
  // (a stage's traffic missing leaves the stage unrated, with its line)
  const std::vector<std::string> own_outcome = {"LiqMassFlowRate", "VapMassFlowRate", "LiqVolFlowRate",
                                                "LiqMassDensity",  "VapMassDensity",  "LiqViscosity",
                                                "SurfaceTension"};
  for (const SizedSection& section : kMarkerSizings) {
    SCOPED_TRACE(section.name);
    for_each_missing_input(section.make, kSizingInputs, own_outcome,
                           [](const MissingCase<TodSizingCells>& m, const RealInput<TodSizingCells>& in) {
      // (a result formed from the input through a code, such as the engine's Ballast drop through
      // the deck thickness code, need not move with it: missing, its line names it)
      const bool input_named = m.said(std::string(m.input) + " MISSING");
      // (a word of the tray record the completion gives a default stands for its default, which
      // may take another code, as a missing cap diameter another cap size)
      const bool defaulted = in.cells == &TodSizingCells::TODTRAYREAL && m.got.c.TODTRAYREAL[m.element] < RMISS;
      const std::string own = std::string(m.input) + "[" + std::to_string(m.element) + "]";
      bool lost = false;
      for (std::size_t k = 0; k < m.base.size(); ++k) {
        const ResultWord& b = m.base[k];
        if (!m.formed(k) && !defaulted && !(input_named && m.missing[k].value == RMISS)) {
          EXPECT_EQ(0, std::memcmp(&b.value, &m.missing[k].value, 8))
              << b.name << " " << b.value << " without it " << m.missing[k].value;
        }
        // (the records hand back the input itself)
        const bool carried = b.name.starts_with("TrayRealResult") || b.name == own;
        lost = lost || (!carried && m.missing[k].value == RMISS && b.value != RMISS);
      }
      EXPECT_TRUE(m.said("STAGE") || m.said_for_every_stage() || !lost);
    });
  }
}

// A deck rated with its deck correlations without its weir length has no flood at any stage: it is
// sized all the same, at its stage of the largest load, the diameter (sized or given) and what
// else is not formed from the weir length as with it (once nothing was sized, " NO STAGE WITH A
// FLOODING RESULT").
TEST(TodSectionMissingInputs, ASizingWhoseFloodAWordItLacksFormsIsSized) {
  for (const double diameter : {RMISS, 1.5}) {
    SCOPED_TRACE(diameter);
    TodSizingCells with = TodSizingCells::tray_section(dt::kTodOtherDeck, 1, kStages);
    with.TODTRAYINT[dt::tod_int::kDeckRated] = 1;
    with.TODTRAYREAL[tr::kDiameter] = diameter;
    TodSizingCells without = with;
    without.TODTRAYREAL[tr::kDeckWeirLength] = RMISS;
    const Answer<TodSizingCells> a = answer(with), b = answer(without);
    ASSERT_LT(a.c.DiameterRes[0], RMISS);
    EXPECT_EQ(b.lines, std::vector<std::string>{TrayHistory::padded(" DETAILED TRAY SIZING: DeckWeirLength MISSING")});
    EXPECT_EQ(b.c.DiameterRes, a.c.DiameterRes);
    EXPECT_EQ(b.c.StageDiameterRes, a.c.StageDiameterRes);
    EXPECT_EQ(b.c.SizingStageRes, a.c.SizingStageRes);
    EXPECT_EQ(b.c.FloodPercentRes, std::vector<double>(kStages, RMISS));
  }
}

// A default applies: a load factor missing is a load factor of 1, and a word without one is named.
TEST(TodSectionMissingInputs, ALoadFactorMissingIsOneAndAWordWithoutDefaultIsNamed) {
  for (const RatedSection& section : kMarkerRatings) {
    SCOPED_TRACE(section.name);
    TodRatingCells missing = section.make(), one = section.make();
    missing.TrayReal4[0] = RMISS;
    one.TrayReal4[0] = 1.0;
    expect_same(answer(missing), answer(one));
    // (the twin's values; a given factor carries a derivative, the default none)
    std::vector<std::string> differ;
    expect_twin_values(answer(missing, true).c, answer(one, true).c, differ);
    EXPECT_TRUE(differ.empty()) << (differ.empty() ? std::string() : differ.front());
  }
  TodRatingCells c = deck_of(1, 1);
  c.WeirHeight[0] = RMISS;
  const Answer<TodRatingCells> a = answer(c);
  EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(" DETAILED TRAY RATING: WeirHeightPass1 MISSING")});
  EXPECT_EQ(a.c.StageDPAverageRes, std::vector<double>(kStages, RMISS));  // the wet drop is formed from it
  EXPECT_LT(a.c.MaxLiqLoadRes[0], RMISS);                                 // the weir load is not
}

// A Flexitray of valve type 9 (chart 9's class 4) at a stage without its vapour flow or density: the
// load per valve formed from it lies above the chart as the marker does, and the dry drop, the stage
// drops and backup formed from it are missing, and so is the section drop; the other stages keep
// their numbers. (The dry drop was the chart's value at its lower limit, that of a quarter of the
// flow, and the section drop a number built on it.)
TEST(TodSectionMissingInputs, AValveLoadWithoutValueLeavesTheChartDryDropMissing) {
  TodRatingCells c = rated_of(dt::kTodFlexitray, 2, true);
  c.ValveType[0] = 9;
  c.TODTRAYINT[dt::tod_int::kValveCode] = 9;
  const Answer<TodRatingCells> ordinary = answer(c);
  ASSERT_LT(ordinary.c.SectionDPRes[0], RMISS);
  for (std::vector<double> TodRatingCells::*lacking : {&TodRatingCells::VapMassFlowRate, &TodRatingCells::VapMassDensity}) {
    TodRatingCells m = c;
    (m.*lacking)[0] = RMISS;
    for (const bool twin : {false, true}) {
      const Answer<TodRatingCells> a = answer(m, twin);
      EXPECT_EQ(a.lines.size(), 1u);
      for (const std::vector<double> TodRatingCells::*r :
           {&TodRatingCells::StageDryDPRes, &TodRatingCells::StageDPRes, &TodRatingCells::StageDPAverageRes,
            &TodRatingCells::DCbackupRes}) {
        EXPECT_EQ((a.c.*r)[0], RMISS);
        for (std::size_t s = 1; s < kStages; ++s) EXPECT_EQ((a.c.*r)[s], (ordinary.c.*r)[s]);
      }
      EXPECT_EQ(a.c.SectionDPRes[0], RMISS);
    }
  }
}

// ---- an input refused for its value is a missing one -------------------------------------------

// Every real input of class magnitude of a section, or word of its tray record, refused for its
// value (-1, not a number; 0 for a property of a stage or the diameter) is missing: every result
// word and derivative is bit for bit what the call gives with it at 1e35, and so is every line,
// but that the line naming it says "OUT OF RANGE" where the missing one's says "MISSING", at the
// same stage and in the same place (kolm::testing::refused_lines), or, where a default completes
// a missing one, one line for the call names it. Once a system factor of -1 refused the whole
// rating, which lost a dry drop, a stage drop and a section drop none of which reads it; a weir
// height, a thickness or a downcomer width below 0 did the same; a refused stage flow or property
// was named "STAGE     2 RATED, ..." at every stage, a refused word of a deck rated as given once
// for the call without its stage. (A liquid volumetric flow below 0 is no load, which the sizing
// stage is chosen by: its line alone is the missing one's.)
template <class Cells, std::size_t N, std::size_t C>
void expect_refused_as_missing(Cells (*make)(), const RealInput<Cells> (&inputs)[N],
                               const std::array<kolm::channel::InputClassRow, C>& classes, bool twin) {
  const auto class_of = [&classes](const std::string& name, std::size_t e) {
    for (const kolm::channel::InputClassRow& r : classes)
      if (r.name == name) return r.input_class == KOLM_INPUT_BY_WORD ? dt::tod_real_word_class(e) : r.input_class;
    return KOLM_INPUT_SIGNED;
  };
  const auto naming = [](const std::vector<std::string>& lines, const std::string& name) {
    std::vector<std::string> kept;
    for (const std::string& l : lines)
      if (l.find(name) != std::string::npos) kept.push_back(l);
    return kept;
  };
  const Cells c0 = make();
  const std::vector<std::string> ordinary = answer(make(), twin).lines;
  for (const RealInput<Cells>& in : inputs) {
    const std::vector<double>& v = c0.*in.cells;
    const std::string name = in.name;
    const bool property = name == "LiqMassDensity" || name == "VapMassDensity" || name == "LiqViscosity" ||
                          name == "SurfaceTension" || name == "Diameter";
    for (std::size_t e = 0; e < v.size(); ++e) {
      const auto input_class = class_of(in.name, e);
      if (input_class == KOLM_INPUT_SIGNED) continue;
      // (a value below 0 of a code has a meaning of its own)
      for (const double x : {-1.0, kNaN, 0.0}) {
        if (x < 0.0 && input_class != KOLM_INPUT_MAGNITUDE) continue;
        if (x == 0.0 && !property) continue;
        SCOPED_TRACE(std::string(in.name) + "[" + std::to_string(e) + "] at " + std::to_string(x));
        Cells refused = make(), missing = make();
        (refused.*in.cells)[e] = x;
        (missing.*in.cells)[e] = RMISS;
        Answer<Cells> a = answer(refused, twin), b = answer(missing, twin);
        // (a line both calls write is not the input's: "ValveCount MISSING" where the count of
        // valves is derived from an area formed from it)
        std::vector<std::string> unchanged = ordinary;
        unchanged.insert(unchanged.end(), a.lines.begin(), a.lines.end());
        const std::vector<std::string> expected = kolm::testing::refused_lines(b.lines, unchanged);
        if (name == "LiqVolFlowRate" && x < 0.0) {
          EXPECT_EQ(naming(a.lines, name), naming(expected, name));
          continue;
        }
        // (the call names what it refused, but where no tray reads it)
        const bool named = std::any_of(a.lines.begin(), a.lines.end(), [&](const std::string& l) {
          return l.find(" OUT OF RANGE") != std::string::npos && std::find(ordinary.begin(), ordinary.end(), l) == ordinary.end();
        });
        EXPECT_TRUE(named || (a.lines == ordinary && b.lines == ordinary));
        (a.c.*in.cells)[e] = (b.c.*in.cells)[e];  // (the input's own cell in and out)
        // (a missing one without a line, completed by a default: one line for the call, or none
        // where no tray reads it)
        if (expected == b.lines && a.lines.size() == b.lines.size() + 1) {
          std::size_t i = 0;
          while (i < b.lines.size() && a.lines[i] == b.lines[i]) ++i;
          const std::string& said = a.lines[i];
          EXPECT_EQ(said.find(": STAGE"), std::string::npos) << said;
          EXPECT_EQ(said.find_last_not_of(' ') + 1, said.find(" OUT OF RANGE") + 13) << said;
          a.lines.erase(a.lines.begin() + static_cast<std::ptrdiff_t>(i));
        }
        b.lines = expected;
        expect_same(a, b);
      }
    }
  }
}

TEST(TodSectionMissingInputs, ARefusedInputIsAMissingOne) {
  for (const RatedSection& section : kMarkerRatings) {
    SCOPED_TRACE(section.name);
    expect_refused_as_missing(section.make, kRatingInputs, KOLM_INPUT_CLASSES(TODRT), false);
  }
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(std::string("G_TOD_TRAYRT ") + kMarkerRatings[k].name);
    expect_refused_as_missing(kMarkerRatings[k].make, kRatingInputs, KOLM_INPUT_CLASSES(TODRT), true);
  }
  for (const SizedSection& section : kMarkerSizings) {
    SCOPED_TRACE(section.name);
    expect_refused_as_missing(section.make, kSizingInputs, KOLM_INPUT_CLASSES(TODSZ), false);
  }
}

// ---- the sizing stage's flood formed from a stage input without value ------------------------

// Five one-pass sieve trays sized (1.361 m) with stage 2's surface tension missing or refused: the
// stage's flood, which the rating forms without it, compares as the marker, and the section is
// sized again at that stage. Once the completion sized it there with its own default of 0.02 N/m
// (1.313 m), and stages 3 to 5 flooded at 82 to 86 % against a design of 80 %: the diameter sized
// there has no value, nor has what is formed from it. Given, the diameter stands and stage 2
// alone lacks its flood.
TEST(TodSectionMissingInputs, ADiameterSizedAtAStageWhoseFloodLacksAnInputHasNoValue) {
  const TodSizingCells ordinary = answer(TodSizingCells::tray_section(dt::kTodSieve, 1, 5)).c;
  ASSERT_LT(ordinary.DiameterRes[0], RMISS);
  const std::string stage2 = " DETAILED TRAY SIZING: STAGE     2";
  for (const double sigma : {RMISS, -1.0}) {
    for (const double diameter : {RMISS, 1.5}) {
      SCOPED_TRACE(std::to_string(sigma) + " " + std::to_string(diameter));
      TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 1, 5);
      c.TODTRAYREAL[tr::kDiameter] = diameter;
      c.SurfaceTension[1] = sigma;
      const Answer<TodSizingCells> a = answer(c);
      std::vector<std::string> lines{TrayHistory::padded(
          stage2 + (sigma == RMISS ? ", SurfaceTension MISSING" : ", SurfaceTension OUT OF RANGE"))};
      if (diameter == RMISS) {
        lines.push_back(TrayHistory::padded(" DETAILED TRAY SIZING: DiameterRes WITHOUT A VALUE"));
        EXPECT_EQ(a.c.DiameterRes[0], RMISS);
        EXPECT_EQ(a.c.StageDiameterRes, std::vector<double>(5, RMISS));
        EXPECT_EQ(a.c.FloodPercentRes, std::vector<double>(5, RMISS));
        EXPECT_EQ(a.c.DCAreaFractionRes[0], RMISS);
        EXPECT_EQ(a.c.TODTRAYREAL[tr::kDiameter], RMISS);
      } else {
        EXPECT_EQ(a.c.DiameterRes[0], 1.5);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(a.c.FloodPercentRes[i] == RMISS, i == 1) << i;
      }
      EXPECT_EQ(a.lines, lines);
    }
  }
}

// Over the sizing fixtures, with each stage input of each stage in turn missing or refused (-1):
// the diameter has no value, or no stage with all its values floods more than the ordinary call's
// sizing leaves its most flooded stage. (A diameter sized with a default the rating does not take
// would leave the others flooding beyond the design.)
TEST(TodSectionMissingInputs, NoStageWithAllItsValuesFloodsBeyondTheOrdinarySizing) {
  std::vector<double> TodSizingCells::*const kStageInputs[] = {
      &TodSizingCells::LiqMassFlowRate, &TodSizingCells::VapMassFlowRate, &TodSizingCells::LiqVolFlowRate,
      &TodSizingCells::LiqMassDensity,  &TodSizingCells::VapMassDensity,  &TodSizingCells::LiqViscosity,
      &TodSizingCells::VapViscosity,    &TodSizingCells::SurfaceTension};
  for (const SizedSection& section : kMarkerSizings) {
    SCOPED_TRACE(section.name);
    const TodSizingCells ordinary = answer(section.make()).c;
    double most = 0.0;
    for (std::size_t i = 0; i < kStages; ++i) most = std::max(most, ordinary.FloodPercentRes[i]);
    ASSERT_LT(most, RMISS);
    for (const auto& input : kStageInputs) {
      for (std::size_t e = 0; e < kStages; ++e) {
        for (const double x : {RMISS, -1.0}) {
          SCOPED_TRACE("input " + std::to_string(&input - kStageInputs) + " stage " + std::to_string(e + 1) + " at " +
                       std::to_string(x));
          TodSizingCells c = section.make();
          (c.*input)[e] = x;
          const TodSizingCells got = answer(c).c;
          if (got.DiameterRes[0] == RMISS) continue;
          for (std::size_t i = 0; i < kStages; ++i) {
            if (i != e && got.FloodPercentRes[i] < RMISS) {
              EXPECT_LE(got.FloodPercentRes[i], most) << i;
            }
          }
        }
      }
    }
  }
}

// The downcomer area fraction of the sizing stage is its downcomer area over the column area: a
// sizing stage without its liquid volumetric flow (missing, it compares as the largest load)
// keeps it, only the downcomer velocity formed from the flow is missing.
TEST(TodSectionMissingInputs, TheDowncomerAreaFractionReadsNoVolumetricFlow) {
  for (const SizedSection& section : kMarkerSizings) {
    SCOPED_TRACE(section.name);
    if (answer(section.make()).c.DCAreaPerPassRes[0] == RMISS) continue;  // (decks have no downcomer area)
    TodSizingCells c = section.make();
    c.LiqVolFlowRate[kStages - 1] = RMISS;
    const TodSizingCells got = answer(c).c;
    ASSERT_EQ(got.SizingStageRes[0], static_cast<std::int64_t>(kStages));
    ASSERT_LT(got.DiameterRes[0], RMISS);
    ASSERT_LT(got.DCAreaPerPassRes[0], RMISS);
    const double d = got.DiameterRes[0], p = static_cast<double>(got.NumberOfPassesRes[0]);
    EXPECT_EQ(got.DCAreaFractionRes[0], got.DCAreaPerPassRes[0] * p / (0.25 * 3.14159265 * d * d));
    EXPECT_EQ(got.DCVelocityRes[0], RMISS);
  }
}

}  // namespace
