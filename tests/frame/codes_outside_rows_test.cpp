// Integer codes outside the rows their tray is rated by, through the operating diagram, the
// detailed model's section entries, the tray engine's rating and sizing and the downcomer balance:
// each call writes exactly the lines the same call with a code of its rows writes, and one more
// line naming the code (for the refusal unit where the call has no diagnostic object; once for
// the call, not once a stage); a code whose other values the tray gives a meaning writes none.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "kolm/diagrams.h"
#include "kolm/layout_records.h"
#include "kolm/tray_layout.h"
#include "support/diagram_inputs.h"
#include "support/history_capture.h"
#include "support/tod_rating_cells.h"
#include "support/tod_section_answer.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace ti = dt::tod_int;
using kolm::testing::BallastDiagramTray;
using kolm::testing::HistoryCapture;
using kolm::testing::SieveDiagramTray;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr std::size_t kStages = 3;

// The lines of the call of `a` that the call of `b` did not write (as a multiset), their padding
// cut.
std::vector<std::string> lines_beyond(const std::vector<std::string>& b, const std::vector<std::string>& a) {
  std::map<std::string, int> had;
  for (const std::string& l : b) ++had[l];
  std::vector<std::string> more;
  for (std::string l : a) {
    if (had[l]-- > 0) continue;
    l.erase(l.find_last_not_of(' ') + 1);
    more.push_back(l);
  }
  return more;
}

// The lines an update of a diagram tray writes.
std::vector<std::string> diagram_lines(const SieveDiagramTray& tray) {
  const HistoryCapture history;
  CTODMasterObj* m = KOLM_CreateTODMasterObj();
  KOLM_CreateTrayFromTODMasterObj(m);
  EXPECT_TRUE(tray.update(m, 0)) << "an update answers true after every run";
  KOLM_DestroyTODMasterObj(m);
  std::vector<std::string> lines;
  for (const HistoryCapture::Line& l : history.lines()) lines.push_back(l.text);
  return lines;
}
std::function<std::vector<std::string>()> diagram(SieveDiagramTray tray, int word, int code) {
  return [tray, word, code]() mutable {
    if (word >= 0) tray.integers[static_cast<std::size_t>(word)] = code;
    return diagram_lines(tray);
  };
}
SieveDiagramTray ballast_by_the_engine_drop() {
  BallastDiagramTray tray;
  tray.integers[ti::kBallastMethod] = 1;
  return tray;
}

// The lines of the detailed rating (sizing) of a section changed by `change`.
template <class Cells>
std::function<std::vector<std::string>()> detailed(Cells c, std::function<void(Cells&)> change) {
  return [c, change]() mutable {
    if (change) change(c);
    return kolm::testing::tod_answer(c).lines;
  };
}
TodRatingCells ballast_rated_by_the_engine_drop() {
  TodRatingCells c = TodRatingCells::tray_section(dt::kTodBallast, 1, kStages, true);
  c.TODTRAYINT[ti::kBallastMethod] = 1;
  return c;
}

// The same trays sized.
TodSizingCells ballast_sized_by_the_engine_drop() {
  TodSizingCells c = TodSizingCells::tray_section(dt::kTodBallast, 1, kStages);
  c.TODTRAYINT[ti::kBallastMethod] = 1;
  return c;
}

// The lines of the tray engine's rating (sizing) of a section changed by `change`.
template <class Cells>
std::function<std::vector<std::string>()> engine(Cells c, std::function<void(Cells&)> change) {
  return [c, change]() mutable {
    const TrayHistory history;
    c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    if (change) change(c);
    c.call();
    return history.lines();
  };
}
// One-pass Ballast trays of 1.8 m, V-1 valves of 14 gauge carbon steel, rated for jet flood.
TrayRatingCells ballast_trays() {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  kolm::testing::ballast_jet_flood(c, 1);
  return c;
}

// Caps rated by SDO72 at a tray spacing of 1e-6 m, whose flood has no value for a cause of its own.
TrayRatingCells caps_at_no_spacing() {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  kolm::testing::set_tray(c, 1, 1, 11);
  c.TSPACE[0] = 1e-6;
  return c;
}

// Two-pass Flexitray trays of 3 m with A-14 valves, by Bulletin 960 (method 6) or 960-1 (method 7).
TrayRatingCells flexitrays(std::int64_t method) {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  kolm::testing::set_tray(c, 4, 2, method);
  c.IVTYPE[0] = 3;
  c.DIAM[0] = 3.0;
  return c;
}

// The lines of a three-pass downcomer balance of 3 m with its switches (sizing mode, side widths
// given, centre widths given) as set.
std::function<std::vector<std::string>()> balance(std::int64_t side_widths_given) {
  return [side_widths_given] {
    const HistoryCapture history;
    const std::int64_t in_int[KOLM_TODDCBIN_I_SIZE] = {3, side_widths_given, 0, 0, 1, 2, 0};
    const double in_real[KOLM_TODDCBIN_R_SIZE] = {3.0, 0.6096, 0.25, 0.25, 0.0, 0.0, 0.0, 0.0,
                                                  0.0, 10.0, 1e35, 700.0, 3.0, 1.0, 0.1, 1e35};
    double out[KOLM_TODDCBOUT_R_SIZE];
    KOLM_ENGCTL ctl{};
    QVKOLM_TOD_DCBALANCE(in_int, in_real, nullptr, out, &ctl);
    std::vector<std::string> lines;
    for (const HistoryCapture::Line& l : history.lines()) lines.push_back(l.text);
    return lines;
  };
}

struct CodeRow {
  const char* what;
  std::function<std::vector<std::string>()> in_rows, outside;
  std::vector<std::string> lines;  // the lines the code outside its rows adds
};

TEST(CodesOutsideTheirRows, NameThemselvesOnceAndOnlyWhereTheyLeaveAResultWithoutAValue) {
  const std::string kDiagram = " KOLM_UpdateTrayForTODMasterObj: ";
  const SieveDiagramTray sieve;
  const SieveDiagramTray ballast = ballast_by_the_engine_drop();
  const auto valve_type = [](std::int64_t v) { return [v](TodRatingCells& c) { c.ValveType[0] = v; }; };
  const auto tray_type = [](std::int64_t t) { return [t](TodSizingCells& c) { c.TrayType[0] = t; }; };
  const auto word = [](std::size_t w, std::int64_t v) { return [w, v](TodRatingCells& c) { c.TODTRAYINT[w] = v; }; };
  const CodeRow rows[] = {
      {"diagram, pass count 0", diagram(sieve, -1, 0), diagram(sieve, ti::kPasses, 0), {kDiagram + "Passes OUT OF RANGE"}},
      {"diagram, pass count 5", diagram(sieve, -1, 0), diagram(sieve, ti::kPasses, 5), {kDiagram + "Passes OUT OF RANGE"}},
      {"diagram, pass count -1", diagram(sieve, -1, 0), diagram(sieve, ti::kPasses, -1),
       {kDiagram + "Passes OUT OF RANGE"}},
      {"diagram, tray type 0", diagram(sieve, -1, 0), diagram(sieve, ti::kTrayType, 0),
       {kDiagram + "TrayType OUT OF RANGE"}},
      {"diagram, tray type 99", diagram(sieve, -1, 0), diagram(sieve, ti::kTrayType, 99),
       {kDiagram + "TrayType OUT OF RANGE"}},
      {"diagram, flooding method 0", diagram(sieve, -1, 0), diagram(sieve, ti::kFloodMethod, 0),
       {kDiagram + "FloodMethod OUT OF RANGE"}},
      {"diagram, flooding method 77", diagram(sieve, -1, 0), diagram(sieve, ti::kFloodMethod, 77),
       {kDiagram + "FloodMethod OUT OF RANGE"}},
      {"diagram, the user's flooding method on a sieve tray", diagram(sieve, -1, 0), diagram(sieve, ti::kFloodMethod, 5),
       {kDiagram + "FloodMethod OUT OF RANGE"}},
      {"diagram, layout mode 2", diagram(sieve, -1, 0), diagram(sieve, ti::kLayoutMode, 2),
       {kDiagram + "LayoutMode OUT OF RANGE", " OPERATING DIAGRAM: NOT DRAWN, MinimumLiquidLine WITHOUT A VALUE"}},
      {"diagram, downcomer velocity correlation -1", diagram(sieve, -1, 0),
       diagram(sieve, ti::kDcVelocityCorrelation, -1), {kDiagram + "DcVelocityCorrelation OUT OF RANGE"}},
      {"diagram, Ballast valve type 3 by the tray engine's drop", diagram(ballast, -1, 0),
       diagram(ballast, ti::kValveCode, 3), {kDiagram + "ValveCode OUT OF RANGE"}},
      {"diagram, Ballast valve thickness code missing by the tray engine's drop", diagram(ballast, -1, 0),
       diagram(ballast, ti::kValveThicknessCode, 99999999), {kDiagram + "ValveThicknessCode MISSING"}},
      {"diagram, cap size 7 rated as 1: none", diagram(sieve, -1, 0), diagram(sieve, ti::kCapSize, 7), {}},
      {"diagram, a Ballast tray's valve type 3 by its own drop: none", diagram(BallastDiagramTray(), -1, 0),
       diagram(BallastDiagramTray(), ti::kValveCode, 3), {}},

      {"detailed rating, Ballast valve type 3 by the tray engine's drop",
       detailed<TodRatingCells>(ballast_rated_by_the_engine_drop(), valve_type(2)),
       detailed<TodRatingCells>(ballast_rated_by_the_engine_drop(), valve_type(3)),
       {" DETAILED TRAY RATING: ValveCode OUT OF RANGE"}},
      {"detailed rating, Ballast valve material 0 by the tray engine's drop",
       detailed<TodRatingCells>(ballast_rated_by_the_engine_drop(), nullptr),
       detailed<TodRatingCells>(ballast_rated_by_the_engine_drop(), [](TodRatingCells& c) { c.ValveMaterial[0] = 0; }),
       {" DETAILED TRAY RATING: ValveMaterial OUT OF RANGE"}},
      {"detailed rating, downcomer velocity correlation 0 over three stages",
       detailed<TodRatingCells>(TodRatingCells::section(kStages), nullptr),
       detailed<TodRatingCells>(TodRatingCells::section(kStages), word(ti::kDcVelocityCorrelation, 0)),
       {" DETAILED TRAY RATING: DcVelocityCorrelation OUT OF RANGE"}},
      {"detailed rating, deck of type 10 rated by switch -1",
       // (rated by its correlations at 1, which has every result of its rows; at 0 its weir,
       // downcomer and aeration steps go without a value, said by a line of their own)
       detailed<TodRatingCells>(TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, true),
                                word(ti::kDeckRated, 1)),
       detailed<TodRatingCells>(TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, true),
                                word(ti::kDeckRated, -1)),
       {" DETAILED TRAY RATING: DeckRated OUT OF RANGE"}},
      {"detailed sizing, Ballast valve type 3 by the tray engine's drop",
       detailed<TodSizingCells>(ballast_sized_by_the_engine_drop(), nullptr),
       detailed<TodSizingCells>(ballast_sized_by_the_engine_drop(), [](TodSizingCells& c) { c.ValveType[0] = 3; }),
       {" DETAILED TRAY SIZING: ValveCode OUT OF RANGE"}},
      {"detailed sizing, tray type 99",
       detailed<TodSizingCells>(TodSizingCells::tray_section(dt::kTodSieve, 1, kStages), tray_type(2)),
       detailed<TodSizingCells>(TodSizingCells::tray_section(dt::kTodSieve, 1, kStages), tray_type(99)),
       {" DETAILED TRAY SIZING: TrayType OUT OF RANGE", " DETAILED TRAY SIZING: NO STAGE SIZED, NO STAGE WITH A FLOODING RESULT"}},
      {"detailed rating, a Ballast tray's valve material 0 by its own drop: none",
       detailed<TodRatingCells>(TodRatingCells::tray_section(dt::kTodBallast, 1, kStages, true), nullptr),
       detailed<TodRatingCells>(TodRatingCells::tray_section(dt::kTodBallast, 1, kStages, true),
                                [](TodRatingCells& c) { c.ValveMaterial[0] = 0; }),
       {}},

      {"tray rating, Ballast valve type 12", engine<TrayRatingCells>(ballast_trays(), nullptr),
       engine<TrayRatingCells>(ballast_trays(), [](TrayRatingCells& c) { c.IVTYPE[0] = 12; }),
       {" TRAY RATING: IVTYPE OUT OF RANGE"}},
      {"tray rating, Ballast valve type -1", engine<TrayRatingCells>(ballast_trays(), nullptr),
       engine<TrayRatingCells>(ballast_trays(), [](TrayRatingCells& c) { c.IVTYPE[0] = -1; }),
       {" TRAY RATING: IVTYPE OUT OF RANGE"}},
      {"tray rating, Ballast valve material 10", engine<TrayRatingCells>(ballast_trays(), nullptr),
       engine<TrayRatingCells>(ballast_trays(), [](TrayRatingCells& c) { c.IVMAT[0] = 10; }),
       {" TRAY RATING: IVMAT OUT OF RANGE"}},
      {"tray rating, tray type 7 by SDO72 at a spacing of 1e-6 m: the flood's own lines stand",
       engine<TrayRatingCells>(caps_at_no_spacing(), nullptr),
       engine<TrayRatingCells>(caps_at_no_spacing(), [](TrayRatingCells& c) { c.ITRAY[0] = 7; }),
       {" TRAY RATING: ITRAY OUT OF RANGE"}},
      {"tray rating, a Flexitray by flooding method 1 at a spacing of 1e-200 m: the downcomer ratio's lines stand",
       engine<TrayRatingCells>(flexitrays(7), [](TrayRatingCells& c) { c.TSPACE[0] = 1e-200; }),
       engine<TrayRatingCells>(flexitrays(7), [](TrayRatingCells& c) {
         c.TSPACE[0] = 1e-200;
         c.IFLMETH[0] = 1;
       }),
       {" TRAY RATING: IFLMETH OUT OF RANGE"}},
      {"tray rating, a Flexitray's valve type 12 by Bulletin 960: no dry drop chart line",
       engine<TrayRatingCells>(flexitrays(6), nullptr),
       engine<TrayRatingCells>(flexitrays(6), [](TrayRatingCells& c) { c.IVTYPE[0] = 12; }),
       {" TRAY RATING: IVTYPE OUT OF RANGE"}},
      {"tray sizing, Ballast valve type 4 with its drop",
       engine<TraySizingCells>(TraySizingCells::ballast_section_with_its_drop(kStages), nullptr),
       engine<TraySizingCells>(TraySizingCells::ballast_section_with_its_drop(kStages),
                               [](TraySizingCells& c) { c.IVTYPE[0] = 4; }),
       {" TRAY SIZING: IVTYPE OUT OF RANGE"}},

      {"downcomer balance without a switch at 1", balance(1), balance(0),
       {" QVKOLM_TOD_DCBALANCE: SizingMode, SideWidthsGiven AND CenterWidthsGiven NOT 1"}},
  };
  for (const CodeRow& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<std::string> in_rows = row.in_rows(), outside = row.outside();
    EXPECT_EQ(lines_beyond(in_rows, outside), row.lines);
    // (the code's line stands beside the lines of other causes, in place of none)
    EXPECT_EQ(lines_beyond(outside, in_rows), std::vector<std::string>{});
  }
}

// The codes a line names when they lie outside their rows, by the names the entries' lines give
// them.
constexpr std::string_view kCodeNames[] = {
    "TrayType",  "FloodMethod", "ValveCode", "ValveType",  "ValveMaterial", "ValveThicknessCode", "DeckThicknessCode",
    "DcVelocityCorrelation", "LayoutMode", "Passes", "DowncomerCount", "DeckSubCode", "DeckRated", "ITRAY",
    "IFLMETH", "IVTYPE", "IVMAT", "NPASS", "PASSES"};

// The lines of `lines` that name a code outside its rows (" ... FloodMethod OUT OF RANGE").
std::vector<std::string> code_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> named;
  for (std::string l : lines) {
    l.erase(l.find_last_not_of(' ') + 1);
    for (const std::string_view code : kCodeNames)
      for (const std::string_view tail : {" OUT OF RANGE", " MISSING"})
        if (l.find(std::string(code).append(tail)) != std::string::npos) named.push_back(l);
  }
  return named;
}

// The flooding methods each tray type has a flood routine for: bubble caps and sieve trays the C_SB
// fits (1 to 3, FAIR72 10, SDO72 11) and the jet flood (4, 8), a sieve tray Kister and Haas (9)
// besides; a Ballast tray and a Float Valve tray their own whatever the method; a Flexitray the
// bulletins (6, 7: the detailed model 7 alone); a deck of type 10 C_SB (10) or the jet flood (8).
struct FloodRoutines {
  std::int64_t type;
  std::vector<std::int64_t> methods;
};
const FloodRoutines kFloodRoutines[] = {{1, {1, 2, 3, 4, 8, 10, 11}},
                                        {2, {1, 2, 3, 4, 8, 9, 10, 11}},
                                        {3, {1, 8}},
                                        {4, {6, 7}},
                                        {5, {1, 8}},
                                        {10, {8, 10}}};

TEST(CodesOutsideTheirRows, AnOrdinaryTrayOfEveryTypeByEveryFloodMethodWithItsRoutineNamesNoCode) {
  for (const FloodRoutines& r : kFloodRoutines) {
    for (const std::int64_t m : r.methods) {
      SCOPED_TRACE("tray type " + std::to_string(r.type) + ", flooding method " + std::to_string(m));
      const bool by_the_engine = r.type <= 5;  // (the tray engine rates types 1 to 5)
      if (r.type != dt::kTodFlexitray || m == 7) {  // (the detailed model's Flexitray: bulletin 960-1)
        // The operating diagram of the sieve tray (a Ballast tray's valves for types 3 to 5), and the
        // detailed model's section rating and sizing of the test tray of the type.
        SieveDiagramTray tray = r.type >= 3 && r.type <= 5 ? BallastDiagramTray() : SieveDiagramTray();
        tray.integers[ti::kTrayType] = static_cast<int>(r.type);
        tray.integers[ti::kFloodMethod] = static_cast<int>(m);
        if (r.type == dt::kTodFlexitray) tray.integers[ti::kValveCode] = 1;
        if (r.type == dt::kTodFloatValve) tray.integers[ti::kValveCode] = 10;
        if (r.type == dt::kTodOtherDeck) tray.integers[ti::kDeckRated] = 1;
        EXPECT_EQ(code_lines(diagram_lines(tray)), std::vector<std::string>{}) << "the operating diagram";
        TodRatingCells rated = TodRatingCells::tray_section(r.type, 1, kStages, true);
        rated.TODTRAYINT[ti::kFloodMethod] = m;
        if (r.type == dt::kTodOtherDeck) rated.TODTRAYINT[ti::kDeckRated] = 1;
        EXPECT_EQ(code_lines(kolm::testing::tod_answer(rated).lines), std::vector<std::string>{}) << "TOD_TRAYRT";
        TodSizingCells sized = TodSizingCells::tray_section(r.type, 1, kStages);
        sized.TODTRAYINT[ti::kFloodMethod] = m;
        if (r.type == dt::kTodOtherDeck) sized.TODTRAYINT[ti::kDeckRated] = 1;
        EXPECT_EQ(code_lines(kolm::testing::tod_answer(sized).lines), std::vector<std::string>{}) << "TOD_TRAYSZ";
      }
      if (by_the_engine) {
        // The tray engine's rating and sizing of the sieve section's trays turned into the type.
        TrayRatingCells rating = TrayRatingCells::sieve_section(kStages);
        kolm::testing::set_tray(rating, r.type, 1, m);
        EXPECT_EQ(code_lines(engine<TrayRatingCells>(rating, nullptr)()), std::vector<std::string>{})
            << "QVKOLM_TRAYRT";
        TraySizingCells sizing = TraySizingCells::sieve_section(kStages);
        kolm::testing::set_tray(sizing, r.type, 1, m);
        EXPECT_EQ(code_lines(engine<TraySizingCells>(sizing, nullptr)()), std::vector<std::string>{})
            << "QVKOLM_TRAYSZ";
      }
    }
  }
}

}  // namespace
