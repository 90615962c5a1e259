// The per-tray step of the detailed tray model: the completion's copies in both directions through
// a scripted default layout and weir geometry, the records rated as given, the count mode and the
// design percent of flood, the copy of the tray with the most liquid, the rating step against the
// single-point calculation, the twin and the mended faults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_point_fixture.h"
#include "detailed_tray/tod_tray_step.h"
#include "support/twin_check.h"

namespace dt = kolm::detailed_tray;
namespace kn = kolm::numeric;
namespace ti = kolm::detailed_tray::tod_int;
namespace tr = kolm::detailed_tray::tod_real;
namespace to = kolm::detailed_tray::tod_out;
namespace tc = kolm::detailed_tray::tod_copy;
using kn::Dual;
using kn::IMISS;
using kn::RMISS;
using kolm::testing::sieve_tray;
using kolm::testing::TodTray;

namespace {

// ---- scripted default layout and weir geometry ----------------------------------------------

// What the scripted services received, cell by cell in position order.
struct Received {
  // The vectors hold each record flattened in visiting order, so index k is position k of the copy
  // tables. Their lengths also tell the tests how many cells a record has, since the expected
  // vectors are sized from them.
  std::vector<std::int64_t> def_i, weir_i;
  std::vector<double> def_r, weir_r;
  // The records are kept whole beside the flattened vectors so that a test can read a cell by its
  // field name, through a pointer to member, and not only by its position.
  dt::TODDEFIN_I def_in_i{};
  dt::TODDEFIN_R<double> def_in_r{};
  double lmass = 0.0, vmass = 0.0, rhol = 0.0, rhov = 0.0, weir_lmass = 0.0, weir_rhol = 0.0;
  int default_calls = 0, weir_calls = 0;
};
// Shared by the scripted services and the tests. The scripted services overwrite the values and
// add to the counters, so the record must be reset before each completion that is to be judged;
// complete() and rate() do this themselves. After nested completions it shows the last call of
// each service.
Received g_seen;
// Run once inside the scripted default layout (then cleared): a tray completed in the middle of
// another's completion.
std::function<void()> g_inside_default;

// Flattens the integer cells of a record in the order for_each_cell visits them. This order is
// what gives row.pos its meaning in the expectations below.
template <class Record>
std::vector<std::int64_t> codes_of(const Record& r) {
  std::vector<std::int64_t> v;
  for_each_cell(r, [&](const std::int64_t& x) { v.push_back(x); });
  return v;
}
template <class Record>
std::vector<double> reals_of(const Record& r) {
  std::vector<double> v;
  for_each_cell(r, [&](const double& x) { v.push_back(x); });
  return v;
}

// Marked results: each output cell tells its position, and the liquid mass flow of the tray whose
// call wrote it.
std::int64_t code_mark(std::size_t pos) { return 1000 + static_cast<std::int64_t>(pos); }
// With a liquid mass flow of 5, position 0 gives 5000.5 and position 3 gives 5003.5. The flow term
// tells two trays apart in the nesting test, and the fraction .5 tells a default layout result
// from a weir result, which ends in .25. Both fractions are exact in binary, so the tests can
// compare with EXPECT_EQ.
double real_mark(double lmass, std::size_t pos) { return 1000.0 * lmass + 0.5 + static_cast<double>(pos); }
double weir_mark(double lmass, std::size_t pos) { return 1000.0 * lmass + 500.25 + static_cast<double>(pos); }

// Stands in for the default layout: it records its inputs, then fills every output cell with a
// mark, so a completion that copies from the wrong position leaves a value naming that position.
// It computes no layout, so what comes back says nothing about a real tray.
void scripted_default(const double& lmass, double vmass, const double& rhol, const double& rhov,
                      const dt::TODDEFIN_I& in_i, const dt::TODDEFIN_R<double>& in_r, dt::TODDEFOUT_I& out_i,
                      dt::TODDEFOUT_R<double>& out_r, kolm::channel::ENGCTL&, const dt::LayoutSizers&) {
  ++g_seen.default_calls;
  g_seen.def_i = codes_of(in_i);
  g_seen.def_r = reals_of(in_r);
  g_seen.def_in_i = in_i;
  g_seen.def_in_r = in_r;
  g_seen.lmass = lmass;
  g_seen.vmass = vmass;
  g_seen.rhol = rhol;
  g_seen.rhov = rhov;
  std::size_t p = 0;
  for_each_cell(out_i, [&](std::int64_t& x) { x = code_mark(p++); });
  // The counter restarts because integer and real results are separate records, each with
  // positions from 0.
  p = 0;
  for_each_cell(out_r, [&](double& x) { x = real_mark(lmass, p++); });
  // The hook runs after the marks are written and before control returns to the step. Whatever the
  // inner completion does to storage shared between calls would therefore hit results the outer
  // tray has not yet taken.
  if (g_inside_default) {
    const std::function<void()> inner = std::move(g_inside_default);
    // The hook must be empty before inner() runs, because the inner completion enters this
    // function again. Clearing it by hand is needed since a moved-from std::function is in an
    // unspecified state.
    g_inside_default = nullptr;
    inner();
  }
}

// Records the stage it is given and marks its results as scripted_default does. The flow in the
// mark is the one passed to this call, so a weir call handed another tray's flow is seen in the
// tray words as well as in g_seen.
void scripted_weirs(const double& lmass, const double& rhol, const dt::TODSWBIN_I& in_i,
                    const dt::TODSWBIN_R<double>& in_r, dt::TODSWBOUT_R<double>& out) {
  ++g_seen.weir_calls;
  g_seen.weir_i = codes_of(in_i);
  g_seen.weir_r = reals_of(in_r);
  g_seen.weir_lmass = lmass;
  g_seen.weir_rhol = rhol;
  std::size_t p = 0;
  for_each_cell(out, [&](double& x) { x = weir_mark(lmass, p++); });
}

const dt::TodLayoutCalls<double> kScripted{scripted_default, scripted_weirs};

// Runs only the completion, without the rating, and changes t in place. Callers that need the
// words as given must copy the tray first.
void complete(TodTray& t, double floodfrac) {
  g_seen = Received{};
  dt::tod_complete_layout<double>(t.in.data(), dt::TodView<double>(t.real.data()), t.ctl, floodfrac, kScripted);
}
// Runs the whole rating step with the services passed in and returns its method code. The tray's
// real, output and check parts are handed over as storage to be written, so t afterwards holds the
// results.
std::int64_t rate(TodTray& t, const dt::TodLayoutCalls<double>& calls) {
  g_seen = Received{};
  return dt::tod_rate_tray<double>(t.in.data(), dt::TodView<double>(t.real.data()), dt::TodView<double>(t.out.data()),
                                   t.checks.data(), t.ctl, calls);
}

// A tray whose integer word w holds 100 + w and real word w holds 10000 + w (given), or every
// real missing; liquid mass flow and densities always given.
TodTray marked_tray(std::int64_t type, bool reals_given) {
  TodTray t;
  // Distinct values per word make a copy from the wrong word visible: integer word 7 holds 107 and
  // real word 7 holds 10007.
  for (std::size_t w = 0; w < dt::kTodIntWords; ++w) t.in[w] = 100 + static_cast<std::int64_t>(w);
  for (std::size_t w = 0; w < dt::kTodRealWords; ++w) t.real[w] = reals_given ? 10000.0 + static_cast<double>(w) : RMISS;
  // These words are set after the loops, which would otherwise leave the filler value of each word
  // in the tray type and layout mode.
  t.in[ti::kTrayType] = type;
  t.in[ti::kLayoutMode] = 0;
  t.real[tr::kLiquidMass] = 5.0;
  t.real[tr::kVapourMass] = 4.0;
  t.real[tr::kLiquidDensity] = 800.0;
  t.real[tr::kVapourDensity] = 3.0;
  return t;
}

// A row with only_type 0 belongs to every tray type; any other value limits it to that one type.
// Asking with type 0 therefore selects just the unrestricted rows.
bool applies(const dt::TodCopyRow& row, std::int64_t type) { return row.only_type == 0 || row.only_type == type; }

}  // namespace

// ---- the completion's copies ----------------------------------------------------------------

TEST(TodTrayStep, EveryPositionOfTheCopyTablesInBothDirections) {
  for (const std::int64_t type : {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{4}, std::int64_t{5}}) {
    for (const bool given : {true, false}) {
      SCOPED_TRACE("tray type " + std::to_string(type) + (given ? ", reals given" : ", reals missing"));
      TodTray t = marked_tray(type, given);
      // The completion writes into t, so the words as given are kept here. All expectations are
      // built from this copy.
      const TodTray before = t;
      complete(t, RMISS);
      ASSERT_EQ(g_seen.default_calls, 1);
      ASSERT_EQ(g_seen.weir_calls, 1);
      EXPECT_EQ(g_seen.lmass, 5.0);
      EXPECT_EQ(g_seen.vmass, 4.0);
      EXPECT_EQ(g_seen.rhol, 800.0);
      EXPECT_EQ(g_seen.rhov, 3.0);
      EXPECT_EQ(g_seen.weir_lmass, 5.0);
      EXPECT_EQ(g_seen.weir_rhol, 800.0);

      // In: every tabled cell holds its tray word, every other cell is missing.
      std::vector<std::int64_t> want_i(g_seen.def_i.size(), IMISS);
      // The expected record starts out entirely missing and only tabled cells are filled. A cell
      // the step fills without a table row, or a valve cell filled for another tray type,
      // therefore fails the comparison.
      for (const dt::TodCopyRow& row : tc::kDefaultCodesIn)
        if (applies(row, type)) want_i[row.pos] = before.in[row.word];
      want_i[15] = g_seen.def_i[15];  // the count mode, tested on its own
      EXPECT_EQ(g_seen.def_i, want_i);
      std::vector<double> want_r(g_seen.def_r.size(), RMISS);
      // With the reals missing, most of these words hold RMISS and the cells expect it too. Cell
      // 22 has no row and stays missing because complete() was handed RMISS as the fraction of
      // flood.
      for (const dt::TodCopyRow& row : tc::kDefaultRealsIn) want_r[row.pos] = before.real[row.word];
      EXPECT_EQ(g_seen.def_r, want_r);

      // Back: codes always, the valve type only for its own tray type; reals only where missing.
      std::vector<std::int64_t> want_codes = before.in;
      for (const dt::TodCopyRow& row : tc::kDefaultCodesBack)
        if (applies(row, type)) want_codes[row.word] = code_mark(row.pos);
      // The count mode is written back to this word and has its own test, so the result itself is
      // taken as the expectation and drops out of the comparison.
      want_codes[ti::kCountSwitch] = t.in[ti::kCountSwitch];
      EXPECT_EQ(t.in, want_codes);
      std::vector<double> want_reals = before.real;
      // When the reals are given the default layout's real results must leave no trace, so
      // want_reals stays equal to the input here. When they are missing, the word fed from
      // position 0 becomes 5000.5.
      if (!given) {
        for (const dt::TodCopyRow& row : tc::kDefaultRealsBack) want_reals[row.word] = real_mark(5.0, row.pos);
      }
      // Weir results are expected whether the tray word was given or missing, unlike the default
      // layout's reals. The loop comes after the one above so that the weir mark is the final
      // value of these words.
      for (const dt::TodCopyRow& row : tc::kWeirRealsBack) want_reals[row.word] = weir_mark(5.0, row.pos);
      EXPECT_EQ(t.real, want_reals);

      // The weir geometry reads the completed record.
      std::vector<std::int64_t> want_wi(g_seen.weir_i.size(), IMISS);
      for (const dt::TodCopyRow& row : tc::kWeirCodesIn) want_wi[row.pos] = want_codes[row.word];
      EXPECT_EQ(g_seen.weir_i, want_wi);
      EXPECT_EQ(g_seen.weir_i[0], code_mark(1)) << "passes as the default layout returned them";
      std::vector<double> want_wr(g_seen.weir_r.size(), RMISS);
      for (const dt::TodCopyRow& row : tc::kWeirRealsIn) {
        // By now want_reals already carries the weir results, but the weir geometry was called
        // before they were written. For the words from the side weir sweep to the fourth picket
        // fence word the input must come from before; the other words come from the completed
        // record.
        const bool weir_word = row.word >= tr::kSideWeirSweep && row.word <= tr::kPicketFence + 3;
        want_wr[row.pos] = weir_word ? before.real[row.word] : want_reals[row.word];
      }
      EXPECT_EQ(g_seen.weir_r, want_wr);
    }
  }
}

TEST(TodTrayStep, CopyTablesNameEachCellOnceAndLeaveTheWordsTheyMustNot) {
  // Positions of each record: every cell named once, but for the cells the step forms itself.
  const auto positions = [](const auto& rows, std::int64_t type) {
    // A multiset keeps duplicates, so a position named by two rows raises the count instead of
    // vanishing as it would in a set.
    std::multiset<std::size_t> s;
    for (const dt::TodCopyRow& row : rows)
      if (applies(row, type)) s.insert(row.pos);
    return s;
  };
  for (const std::int64_t type : {std::int64_t{1}, std::int64_t{3}, std::int64_t{4}, std::int64_t{5}}) {
    std::multiset<std::size_t> in_i = positions(tc::kDefaultCodesIn, type);
    // Position 15 is the count mode. It and position 18 have no table row and are added by hand so
    // that the total can be checked.
    in_i.insert({15, 18});
    const std::size_t valve_cells = (type >= 3 && type <= 5) ? 1 : 0;
    // Type 1 must give 16 entries and types 3, 4 and 5 must give 17, the extra one being the cell
    // limited to that valve type. The next check compares with a plain set, which is smaller if
    // any position repeats.
    EXPECT_EQ(in_i.size(), 19 - 3 + valve_cells);
    EXPECT_EQ(std::set<std::size_t>(in_i.begin(), in_i.end()).size(), in_i.size()) << "type " << type;
  }
  std::multiset<std::size_t> in_r = positions(tc::kDefaultRealsIn, 0);
  // The 21 tabled cells plus these four must give 0 to 24 exactly once. Adding a row for one of
  // these cells makes a duplicate and fails, as does dropping a row. Cell 22 is the design percent
  // of flood.
  in_r.insert({9, 18, 22, 24});
  EXPECT_EQ(in_r, (std::multiset<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                              13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
  // Words never written back: the downcomer velocity correlation, the number of holes, the
  // bottom widths and real words 17 to 19.
  for (const dt::TodCopyRow& row : tc::kDefaultCodesBack) {
    EXPECT_NE(row.word, ti::kDcVelocityCorrelation);
    EXPECT_NE(row.word, ti::kHoleCount);
  }
  std::set<std::size_t> back_words;
  for (const dt::TodCopyRow& row : tc::kDefaultRealsBack) {
    // insert().second is false when the word is already present. With two rows for one word, the
    // second could find it already filled and its result would be lost without notice.
    EXPECT_TRUE(back_words.insert(row.word).second) << "real word " << row.word << " written twice";
    EXPECT_EQ(row.rule, dt::TodCopyRule::kWhereMissing);
    EXPECT_FALSE(row.word >= tr::kBottomWidth && row.word <= tr::kUnread17 + 2) << "real word " << row.word;
  }
}

// Ties field names to tray words independently of the copy tables. The tests that build their
// expectations from the tables would still pass if two rows had their positions exchanged; the
// lists here would not.
TEST(TodTrayStep, TheDefaultLayoutReadsAndReturnsEachFieldOfItsTrayWord) {
  using In = dt::TODDEFIN_R<double>;
  using Out = dt::TODDEFOUT_R<double>;
  // A pointer to member lets one loop compare named fields of the recorded input with tray words,
  // so the check does not depend on the order in which for_each_cell visits the fields.
  struct RealIn {
    double In::*field;
    dt::TodWord word;
  };
  const RealIn reals_in[] = {
      {&In::Diameter, tr::kDiameter},         {&In::TraySpacing, tr::kTraySpacing},
      {&In::WeirHeight, tr::kWeirHeight},     {&In::HoleDiameter, tr::kHoleDiameter},
      {&In::HoleAreaPercent, tr::kHoleAreaPercent}, {&In::DeckThickness, tr::kDeckThickness},
      {&In::SystemFactor, tr::kSystemFactor}, {&In::AerationFactorMultiplier, tr::kWetMultiplier},
      {&In::Clearance, tr::kClearance},       {&In::AllowedPressureDrop, tr::kAllowedDrop},
      {&In::AllowedFloodPercent, tr::kAllowedFlood}, {&In::AllowedBackupPercent, tr::kAllowedBackup},
      {&In::SystemLimitLiquidPercent, tr::kSystemLimitLoadPercent}, {&In::MaxWeirLoad, tr::kMaxWeirLoad},
      {&In::MinWeirLoad, tr::kMinWeirLoad},   {&In::OverDesignFactor, tr::kLoadFactor},
      {&In::ValveDensity, tr::kValveDensity}, {&In::BubbleCapDensity, tr::kCapDensity},
      {&In::BubbleCapDiameter, tr::kCapDiameter}, {&In::ValveLegHeight, tr::kValveLegHeight},
      {&In::SurfaceTension, tr::kSurfaceTension},
  };
  struct CodeIn {
    std::int64_t dt::TODDEFIN_I::*field;
    dt::TodWord word;
  };
  const CodeIn codes_in[] = {
      {&dt::TODDEFIN_I::TrayType, ti::kTrayType},        {&dt::TODDEFIN_I::NumberOfPasses, ti::kPasses},
      {&dt::TODDEFIN_I::FloodingMethod, ti::kFloodMethod}, {&dt::TODDEFIN_I::DowncomerVelocityMethod, ti::kDcVelocityCorrelation},
      {&dt::TODDEFIN_I::TrayWord4, ti::kLayoutOption},   {&dt::TODDEFIN_I::BallastValveType, ti::kValveCode},
      {&dt::TODDEFIN_I::BubbleCapSizeCode, ti::kCapSize}, {&dt::TODDEFIN_I::SkirtHeightCode, ti::kSkirtHeight},
      {&dt::TODDEFIN_I::NumberOfValves, ti::kValveCount}, {&dt::TODDEFIN_I::NumberOfCaps, ti::kCapCount},
      {&dt::TODDEFIN_I::ValveThicknessCode, ti::kValveThicknessCode}, {&dt::TODDEFIN_I::ValveMaterialCode, ti::kValveMaterial},
      {&dt::TODDEFIN_I::TrayWord17, ti::kRatingMark},    {&dt::TODDEFIN_I::NumberOfHoles, ti::kHoleCount},
      {&dt::TODDEFIN_I::OffCenterPlacement, ti::kOffCentrePlacement},
  };
  struct RealBack {
    dt::TodWord word;
    double Out::*field;
  };
  const RealBack reals_back[] = {
      {tr::kTraySpacing, &Out::TraySpacing},        {tr::kDiameter, &Out::Diameter},
      {tr::kWeirHeight + 3, &Out::WeirHeight},      {tr::kHoleDiameter, &Out::HoleDiameter},
      {tr::kHoleAreaPercent, &Out::HoleAreaPercent}, {tr::kDeckThickness, &Out::DeckThickness},
      {tr::kSystemFactor, &Out::SystemFactor},      {tr::kWetMultiplier, &Out::AerationFactorMultiplier},
      {tr::kClearance + 2, &Out::Clearance},        {tr::kTopWidth, &Out::SideDowncomerWidth},
      {tr::kTopWidth + 1, &Out::CenterDowncomerWidth}, {tr::kTopWidth + 2, &Out::OffCenterDowncomerWidth},
      {tr::kOffCentrePosition, &Out::OffCenterDowncomerPosition}, {tr::kAllowedDrop, &Out::AllowedPressureDrop},
      {tr::kAllowedFlood, &Out::AllowedFloodPercent}, {tr::kAllowedBackup, &Out::AllowedBackupPercent},
      {tr::kSystemLimitLoadPercent, &Out::SystemLimitLiquidPercent}, {tr::kMaxWeirLoad, &Out::MaxWeirLoad},
      {tr::kMinWeirLoad, &Out::MinWeirLoad},        {tr::kLoadFactor, &Out::OverDesignFactor},
      {tr::kValveDensity, &Out::ValveDensity},      {tr::kCapDensity, &Out::BubbleCapDensity},
      {tr::kValveLegHeight, &Out::ValveLegHeight},  {tr::kValveThickness, &Out::ValveThickness},
      {tr::kCapDiameter, &Out::BubbleCapDiameter},
  };
  TodTray t = marked_tray(3, false);
  // The words the default layout reads get distinct values, while the rest stay missing. Both
  // directions can then be checked with one completion: given words on the way in, missing words
  // on the way back.
  for (const RealIn& r : reals_in) t.real[r.word] = 10000.0 + static_cast<double>(r.word.word);
  const TodTray before = t;
  complete(t, RMISS);
  for (const RealIn& r : reals_in) EXPECT_EQ(g_seen.def_in_r.*r.field, before.real[r.word]) << "real word " << r.word.word;
  for (const CodeIn& c : codes_in) EXPECT_EQ(g_seen.def_in_i.*c.field, before.in[c.word]) << "int word " << c.word.word;
  // The scripted results, each field marked with its position.
  Out marks;
  std::size_t p = 0;
  // Uses the same visiting order and the same liquid flow of 5 as the scripted call, so each named
  // field of marks holds what the default layout returned in that field.
  for_each_cell(marks, [&](double& x) { x = real_mark(5.0, p++); });
  for (const RealBack& r : reals_back) {
    // Real results return only into missing words, and missing means RMISS or more. Words given
    // above are passed over here; those left missing, such as the downcomer top widths and the
    // valve thickness, must hold the mark of their named field.
    if (before.real[r.word] >= RMISS) {
      EXPECT_EQ(t.real[r.word], marks.*r.field) << "real word " << r.word.word;
    }
  }
}

// Layout mode 1, or a type outside 1 to 5 such as 10, must bypass both services. The step then has
// to match the single-point rating in every part of the tray, inputs included.
TEST(TodTrayStep, RecordsWithMultipleDowncomersOrOtherDecksAreRatedAsGiven) {
  struct Case {
    std::int64_t type, layout;
  };
  for (const Case c : {Case{2, 1}, Case{3, 1}, Case{10, 0}}) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " layout mode " + std::to_string(c.layout));
    TodTray t = kolm::testing::tray_of(c.type, 1, c.layout);
    // The nine words from the side weir sweep on get values from 0 to 0.08, so a weir geometry
    // call would show up as changed inputs and not only in the call counters.
    for (std::size_t k = 0; k < 9; ++k) t.real[tr::kSideWeirSweep + k] = 0.01 * static_cast<double>(k);
    t.real[tr::kDiameter + 0] = 1.5;
    t.real[tr::kCapDensity] = RMISS;  // a missing value stays missing
    TodTray direct = t;
    const std::int64_t method = direct.rate();
    EXPECT_EQ(rate(t, kScripted), method);
    EXPECT_EQ(g_seen.default_calls + g_seen.weir_calls, 0);
    EXPECT_EQ(t.in, direct.in);
    EXPECT_EQ(t.real, direct.real);
    EXPECT_EQ(t.out, direct.out);
    EXPECT_EQ(t.checks, direct.checks);
    // And through the library's own services.
    TodTray own = kolm::testing::tray_of(c.type, 1, c.layout);
    TodTray own_direct = own;
    own_direct.rate();
    dt::TODRATE1<double>(own.in.data(), dt::TodView<double>(own.real.data()), dt::TodView<double>(own.out.data()),
                         own.checks.data(), own.ctl);
    EXPECT_EQ(own.real, own_direct.real);
    EXPECT_EQ(own.out, own_direct.out);
  }
}

// A fraction is turned into percent, 0.75 into 75, but a missing one must pass unscaled. That
// covers any value of RMISS or more, hence the case 2e35; zero is a given value and stays zero.
TEST(TodTrayStep, DesignPercentOfFloodHandedToTheDefaultLayout) {
  struct Case {
    double fraction, percent;
  };
  for (const Case c : {Case{0.75, 75.0}, Case{RMISS, RMISS}, Case{2e35, 2e35}, Case{0.0, 0.0}}) {
    TodTray t = marked_tray(2, false);
    complete(t, c.fraction);
    EXPECT_EQ(g_seen.def_r[22], c.percent) << "fraction " << c.fraction;
  }
  // The rating step hands none.
  TodTray t = sieve_tray();
  // Only the default layout is scripted, because its input is what is examined. The library's weir
  // geometry follows it, so weir_calls plays no part in this check.
  const dt::TodLayoutCalls<double> scripted_then_real{scripted_default, dt::TODSWBPF<double>};
  rate(t, scripted_then_real);
  ASSERT_EQ(g_seen.default_calls, 1);
  EXPECT_EQ(g_seen.def_r[22], RMISS);
}

TEST(TodTrayStep, CountModeCapsLookAtTheDensityFirstValvesAtTheCount) {
  struct Case {
    std::int64_t type;
    double cap_density;
    std::int64_t caps;
    double valve_density;
    std::int64_t valves;
    std::int64_t mode;
  };
  const double nan = std::nan("");
  // Mode 0 means the density decides, 1 the count and 2 that neither is given. Caps, type 1, try
  // the density first: density 40 with 500 caps gives 0. The other types try the valve count
  // first: density 130 with 300 valves gives 1, and without the count 0. NaN and 2e35 both count
  // as a missing density. Each type ignores the pair of the other kind, so type 3 with caps given
  // but no valve data gives 2.
  const Case cases[] = {
      {1, 40.0, 500, RMISS, IMISS, 0},  {1, RMISS, 500, 130.0, 300, 1}, {1, RMISS, IMISS, 130.0, 300, 2},
      {1, 40.0, IMISS, RMISS, IMISS, 0}, {1, nan, IMISS, RMISS, IMISS, 2}, {1, 2e35, 500, RMISS, IMISS, 1},
      {3, 40.0, 500, 130.0, 300, 1},    {3, RMISS, IMISS, 130.0, IMISS, 0}, {3, 40.0, 500, RMISS, IMISS, 2},
      {5, RMISS, IMISS, RMISS, 300, 1}, {2, RMISS, IMISS, nan, IMISS, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " caps " + std::to_string(c.caps) + " valves " +
                 std::to_string(c.valves));
    TodTray t = marked_tray(c.type, true);
    t.real[tr::kCapDensity] = c.cap_density;
    t.in[ti::kCapCount] = c.caps;
    t.real[tr::kValveDensity] = c.valve_density;
    t.in[ti::kValveCount] = c.valves;
    complete(t, RMISS);
    // The mode must appear twice: at position 15 of the default layout's input and in the count
    // switch word of the tray itself.
    EXPECT_EQ(g_seen.def_i[15], c.mode);
    EXPECT_EQ(t.in[ti::kCountSwitch], c.mode);
  }
}

// ---- through the library's own default layout -----------------------------------------------

TEST(TodTrayStep, ALayoutCompleteButTheDiameterChangesOnlyTheDiameter) {
  TodTray t = sieve_tray();
  t.real[tr::kDiameter] = RMISS;
  const TodTray before = t;
  dt::TODAPPDEF<double>(t.in.data(), dt::TodView<double>(t.real.data()), t.ctl, RMISS);
  // The bounds only ask for a plausible diameter, so a change in the sizing does not break this
  // test. The exact comparisons are kept for the words that must not move.
  EXPECT_GT(t.real[tr::kDiameter], 0.3);
  EXPECT_LT(t.real[tr::kDiameter], 10.0);
  for (const dt::TodCopyRow& row : tc::kDefaultRealsBack) {
    if (row.word != tr::kDiameter) {
      EXPECT_EQ(t.real[row.word], before.real[row.word]) << "real word " << row.word;
    }
  }
  // The codes come back from the default layout: given ones as the sieve tray gave them, missing
  // ones (words 4 and 17) defaulted; the count mode goes to word 33.
  for (const std::size_t w : {3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
    EXPECT_LT(t.in[w], IMISS) << "int word " << w;
    // Codes are written back even when given, unlike reals. An unchanged given code therefore
    // relies on the default layout returning it as it received it.
    if (before.in[w] < IMISS) {
      EXPECT_EQ(t.in[w], before.in[w]) << "int word " << w;
    }
  }
  EXPECT_EQ(t.in[ti::kCountSwitch], 1);
  // Closed picket fences and a straight side weir: the weir geometry returns zero fractions.
  for (std::size_t k = 5; k < 9; ++k) EXPECT_EQ(t.real[tr::kSideWeirSweep + k], 0.0) << k;
}

TEST(TodTrayStep, ASieveTrayWithEveryLayoutWordGivenRatesAsTheSinglePointCalculation) {
  for (const std::int64_t passes : {std::int64_t{1}, std::int64_t{2}, std::int64_t{4}}) {
    SCOPED_TRACE("passes " + std::to_string(passes));
    TodTray t = kolm::testing::tray_of(2, passes);
    // Copied before any rating, so that both paths start from the same words although each writes
    // into its own tray.
    TodTray direct = t;
    const std::int64_t method = direct.rate();
    EXPECT_EQ(dt::TODRATE1<double>(t.in.data(), dt::TodView<double>(t.real.data()), dt::TodView<double>(t.out.data()),
                                   t.checks.data(), t.ctl),
              method);
    for (const dt::TodWord w : {to::kFloodPercent, to::kDryDrop, to::kTotalDrop, to::kBackup, to::kBackupPercent,
                                to::kSystemLimitPercent}) {
      EXPECT_TRUE(kolm::testing::same_value(t.out[w], direct.out[w]))
          << "output word " << w.word << ": " << t.out[w] << " against " << direct.out[w];
    }
  }
}

// ---- the tray with the most liquid -----------------------------------------------------------

namespace {

struct LoadTray {
  double lmass, rhol, mark;  // mark: weir height of pass 1, telling the trays apart
};

// The kept copy is shared by successive calls: values[0] holds the largest volumetric liquid flow
// so far and must be set by the caller before the first tray. The filler -5 shows which words no
// call has written.
struct HighLoad {
  std::vector<std::int64_t> codes = std::vector<std::int64_t>(tc::kHighLoadCodeWords, -5);
  std::vector<double> values = std::vector<double>(tc::kHighLoadValueWords, -5.0);
};

TodTray load_tray(const LoadTray& l) {
  TodTray t = sieve_tray();
  t.real[tr::kLiquidMass] = l.lmass;
  t.real[tr::kLiquidDensity] = l.rhol;
  t.real[tr::kWeirHeight] = l.mark;
  // The mark goes into a code word as well as a real word, so the test can tell that codes and
  // values were taken from the same tray.
  t.in[ti::kValveCode] = static_cast<std::int64_t>(l.mark);
  for (std::size_t w = 0; w < dt::kTodOutWords; ++w) t.out[w] = 0.25 * static_cast<double>(w);
  return t;
}

void copy(const TodTray& t, HighLoad& h) {
  dt::TODRESCPY<double>(t.in.data(), t.real.data(), h.codes.data(), h.values.data(), t.out.data());
}

}  // namespace

TEST(TodTrayStep, TheTrayWithTheLargestLiquidFlowIsKept) {
  struct Case {
    const char* name;
    std::vector<LoadTray> trays;
    double start;
    double winner;  // mark of the tray kept; 0: none
  };
  // In the first case the flows are 0.01, 0.009, 0.012 and 0.0025, so tray 3 wins although tray 2
  // has more mass. 8/800 and 4/400 round to the same double as the literal 0.01, which makes the
  // tie and the equal start exact: a tray replaces the kept one when its flow is at least as
  // large. A missing flow over a density of 1 would win every comparison if it were not passed
  // over.
  const Case cases[] = {
      {"largest volumetric flow, not mass", {{8.0, 800.0, 1}, {9.0, 1000.0, 2}, {6.0, 500.0, 3}, {2.0, 800.0, 4}}, 0.0, 3},
      {"a tie goes to the later tray", {{8.0, 800.0, 1}, {4.0, 400.0, 2}, {1.0, 800.0, 3}}, 0.0, 2},
      {"liquid flow missing is never kept", {{RMISS, 1.0, 1}, {2e35, 1.0, 2}, {1.0, 800.0, 3}}, 0.0, 3},
      {"a start above every tray", {{8.0, 800.0, 1}, {9.0, 800.0, 2}}, 1.0, 0},
      {"a start equal to the tray's flow", {{8.0, 800.0, 1}}, 0.01, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HighLoad h;
    h.values[0] = c.start;
    for (const LoadTray& l : c.trays) copy(load_tray(l), h);
    // If no tray reaches the start value, nothing may be written, not even part of the copy: codes
    // and values keep their filler and the start value stays.
    if (c.winner == 0.0) {
      EXPECT_EQ(h.codes, HighLoad{}.codes);
      EXPECT_EQ(h.values[0], c.start);
      for (std::size_t k = 1; k < h.values.size(); ++k) EXPECT_EQ(h.values[k], -5.0) << k;
      continue;
    }
    const LoadTray* kept = nullptr;
    for (const LoadTray& l : c.trays)
      if (l.mark == c.winner) kept = &l;
    const TodTray t = load_tray(*kept);
    EXPECT_EQ(h.values[0], kept->lmass / kept->rhol);
    EXPECT_EQ(h.values[1], c.winner);
    EXPECT_EQ(h.codes[2], static_cast<std::int64_t>(c.winner));
    // Every tabled word of the kept tray.
    for (const dt::TodCopyRow& row : tc::kHighLoadCodes) EXPECT_EQ(h.codes[row.pos], t.in[row.word]) << row.pos;
    for (const dt::TodCopyRow& row : tc::kHighLoadValues) {
      const double v = row.part == dt::TodPart::kOut ? t.out[row.word] : t.real[row.word];
      // Percent rows are stored as fractions, so 10 % becomes 0.1; the other rows are copied
      // unchanged. The part field says whether the word index refers to the output or the real
      // part of the tray.
      EXPECT_EQ(h.values[row.pos], row.rule == dt::TodCopyRule::kPercent ? v * 0.01 : v) << row.pos;
    }
    EXPECT_EQ(h.values[tc::kHighLoadCapGap], t.out[to::kCapPitch] - t.out[to::kCapDiameter]);
  }
}

TEST(TodTrayStep, HighLoadGapBetweenCapsAndHoleAreaWhereMissing) {
  struct Case {
    double pitch, cap, hole_percent;
    double gap, hole_fraction;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // A hole area of RMISS or more is RMISS in the copy: neither the previous tray's fraction nor a
  // finite-looking 1e33.
  const Case cases[] = {
      {0.15, 0.1, 10.0, 0.15 - 0.1, 0.1}, {RMISS, 0.1, RMISS, RMISS, RMISS}, {0.15, RMISS, 2e35, RMISS, RMISS},
      {RMISS, RMISS, inf, RMISS, RMISS},  {0.15, 2e35, 12.5, RMISS, 0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch) + " cap " + std::to_string(c.cap));
    HighLoad h;
    h.values[0] = 0.0;
    // Its flow, 1/800, is below the 2/800 of the second tray, so the second is sure to replace it.
    // The fraction 0.1 it leaves at position 13 would show if a missing hole area were skipped
    // instead of written.
    copy(load_tray({1.0, 800.0, 1}), h);  // an earlier tray with a hole area of 10 %
    TodTray t = load_tray({2.0, 800.0, 2});
    t.out[to::kCapPitch] = c.pitch;
    t.out[to::kCapDiameter] = c.cap;
    t.real[tr::kHoleAreaPercent] = c.hole_percent;
    copy(t, h);
    EXPECT_EQ(h.values[tc::kHighLoadCapGap], c.gap);
    EXPECT_EQ(h.values[13], c.hole_fraction);
  }
}

// ---- mended: working storage of the call ------------------------------------------------------

TEST(TodTrayStep, ATrayCompletedInsideAnothersCompletionLeavesItsRecordsAlone) {
  // The outer tray's default layout completes an inner tray before it returns; the outer tray
  // must still take its own results and hand its own stage to the weir geometry.
  TodTray outer = marked_tray(3, false);
  TodTray inner = marked_tray(5, false);
  // Flow and density differ from the outer tray's 5 and 800, so each mark and each recorded weir
  // input names the tray it came from.
  inner.real[tr::kLiquidMass] = 7.0;
  inner.real[tr::kLiquidDensity] = 650.0;
  // The record is cleared here and the completions are called directly, because complete() inside
  // the hook would reset the counters of the outer call.
  g_seen = Received{};
  g_inside_default = [&inner] {
    dt::tod_complete_layout<double>(inner.in.data(), dt::TodView<double>(inner.real.data()), inner.ctl, RMISS,
                                    kScripted);
  };
  dt::tod_complete_layout<double>(outer.in.data(), dt::TodView<double>(outer.real.data()), outer.ctl, RMISS, kScripted);
  EXPECT_EQ(g_seen.default_calls, 2);
  EXPECT_EQ(g_seen.weir_calls, 2);
  // The calls run outer default, inner default, inner weirs, outer weirs. The last weir call
  // recorded is thus the outer one and must carry 5 and 800; seeing 7 and 650 would mean that the
  // inner stage had replaced it.
  EXPECT_EQ(g_seen.weir_lmass, 5.0);
  EXPECT_EQ(g_seen.weir_rhol, 800.0);
  // The outer tray must hold 5000.5 and 5500.25, the inner one 7000.5 and 7500.25.
  EXPECT_EQ(outer.real[tr::kDiameter], real_mark(5.0, 0));
  EXPECT_EQ(outer.real[tr::kSideWeirSweep], weir_mark(5.0, 0));
  EXPECT_EQ(inner.real[tr::kDiameter], real_mark(7.0, 0));
  EXPECT_EQ(inner.real[tr::kSideWeirSweep], weir_mark(7.0, 0));
}

// ---- the twin -------------------------------------------------------------------------------

namespace {

// Real words moved by the twin check; a clearance and the weir shapes are left to the services.
const std::vector<std::size_t> kMoved = {tr::kLiquidMass, tr::kLiquidDensity, tr::kVapourDensity,
                                         tr::kTraySpacing, tr::kWeirHeight, tr::kTopWidth};

TodTray twin_tray(std::int64_t passes) {
  TodTray t = kolm::testing::tray_of(2, passes);
  // These words are blanked so that the completion has something to fill; with every word given,
  // the derivatives would not pass through the default layout's results.
  t.real[tr::kClearance + 1] = RMISS;
  t.real[tr::kWeirHeight + 1] = RMISS;
  t.real[tr::kMinWeirLoad] = RMISS;
  return t;
}

// The step on the record with the moved words set from x: the output part, then the real part.
std::vector<double> step_base(TodTray t, const std::vector<double>& x,
                              const std::vector<std::size_t>& moved = kMoved) {
  // x[i] belongs to word moved[i], an order the callers must keep when they build x. The tray is
  // taken by value, so repeated evaluations start from the same record.
  for (std::size_t i = 0; i < moved.size(); ++i) t.real[moved[i]] = x[i];
  dt::TODRATE1<double>(t.in.data(), dt::TodView<double>(t.real.data()), dt::TodView<double>(t.out.data()),
                       t.checks.data(), t.ctl);
  std::vector<double> y(t.out.begin(), t.out.end());
  y.insert(y.end(), t.real.begin(), t.real.end());
  return y;
}
// Must return its results in the order of step_base, output words first and real words after them,
// since the two are compared by index. The real part is included because the completion itself
// writes derivatives there.
std::vector<Dual> step_twin(TodTray t, const std::vector<Dual>& x, const std::vector<std::size_t>& moved = kMoved) {
  const int p = kn::active_directions();
  const std::int64_t ldg = kn::g_pmax;
  // Values and derivatives live in separate arrays: direction k of word w is at w * ldg + k, with
  // ldg fixed at g_pmax even when fewer directions are active. The output derivatives start at -7
  // rather than 0, so one the step never sets is not mistaken for a true zero.
  std::vector<double> g_real(dt::kTodRealWords * ldg, 0.0), g_out(dt::kTodOutWords * ldg, -7.0);
  for (std::size_t i = 0; i < moved.size(); ++i) {
    t.real[moved[i]] = x[i].v;
    for (int k = 0; k < p; ++k) g_real[moved[i] * ldg + k] = x[i].d[k];
  }
  const dt::TodView<Dual> r(t.real.data(), g_real.data(), ldg), o(t.out.data(), g_out.data(), ldg);
  dt::TODRATE1<Dual>(t.in.data(), r, o, t.checks.data(), t.ctl);
  std::vector<Dual> y;
  for (std::size_t w = 0; w < dt::kTodOutWords; ++w) y.push_back(o.get(w));
  for (std::size_t w = 0; w < dt::kTodRealWords; ++w) y.push_back(r.get(w));
  return y;
}

}  // namespace

TEST(TodTrayStepTwin, ValuesAndDerivativesThroughTheCompletion) {
  kolm::testing::TwinTolerance tol;
  tol.rel_step = 1e-7;
  tol.rtol = 1e-4;
  tol.atol = 1e-7;
  for (const std::int64_t passes : {std::int64_t{1}, std::int64_t{2}}) {
    SCOPED_TRACE("passes " + std::to_string(passes));
    const TodTray tray = twin_tray(passes);
    std::vector<double> x;
    // The point of comparison is the tray's own state, read in the order of kMoved because both
    // step functions assign x back in that order.
    for (const std::size_t w : kMoved) x.push_back(tray.real[w]);
    kolm::testing::expect_twin_matches(
        [&tray](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          // The comparison calls the same lambda with doubles and with Duals. The branch must be
          // chosen at compile time, since each step function accepts only its own element type.
          if constexpr (kn::is_dual<R>) {
            return step_twin(tray, in);
          } else {
            return step_base(tray, in);
          }
        },
        {x}, tol);
  }
}

// A plain weir (neither swept back nor a picket fence) gives back real words 44 to 52 from those
// words alone: their derivatives come through where they carry some (the twin forms them on
// values only where none does), and a picket fence derives its blocked fractions from the layout.
TEST(TodTrayStepTwin, WeirWordsKeepTheirDerivativesThroughTheWeirGeometry) {
  kolm::testing::TwinTolerance tol;
  tol.rel_step = 1e-7;
  tol.rtol = 1e-4;
  tol.atol = 1e-7;
  const std::vector<std::size_t> moved = {tr::kLiquidMass, tr::kTopWidth, tr::kSideWeirSweep, tr::kSideWeirWidth1,
                                          tr::kPicketFence + 1, tr::kPicketFence + 2};
  for (const std::int64_t picket : {std::int64_t{0}, std::int64_t{1}}) {
    SCOPED_TRACE("picket fence " + std::to_string(picket));
    TodTray tray = twin_tray(1);
    // The weir words are set before x is read from the tray, so the moved ones start from these
    // values. The fence word stays at 1 in both runs and only the code switches the picket fence
    // on.
    tray.in[ti::kPicketFence] = picket;
    tray.real[tr::kSideWeirSweep] = 0.05;
    tray.real[tr::kSideWeirWidth1] = 0.2;
    tray.real[tr::kPicketFence] = 1.0;
    tray.real[tr::kPicketFence + 1] = 0.3;
    tray.real[tr::kPicketFence + 2] = 1.5;
    std::vector<double> x;
    for (const std::size_t w : moved) x.push_back(tray.real[w]);
    kolm::testing::expect_twin_matches(
        [&tray, &moved](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          if constexpr (kn::is_dual<R>) {
            return step_twin(tray, in, moved);
          } else {
            return step_base(tray, in, moved);
          }
        },
        {x}, tol);
  }
}

TEST(TodTrayStepTwin, EveryTrayTypeCompletesAndRatesWithAHundredDirectionsOnAHalfMegabyteStack) {
  EXPECT_TRUE(kolm::testing::completes_on_stack(512 * 1024, [] {
    // Makes all g_pmax directions active while it is in scope, the largest load the twin's local
    // storage has to carry.
    const kolm::testing::ActiveDirections dirs(kn::g_pmax);
    for (const std::int64_t type : {1, 2, 3, 4, 5}) {
      TodTray t = kolm::testing::tray_of(type, 1);
      // A missing diameter makes the default layout size the tray, so the run goes through the
      // completion's sizing as well as the rating.
      t.real[tr::kDiameter] = RMISS;
      const std::int64_t ldg = kn::g_pmax;
      // The derivative arrays are on the heap and do not use up the half megabyte under test.
      // Filling the inputs with 1 gives every real word a derivative in every direction, which
      // keeps the twin off the values-only path it takes where there are none.
      std::vector<double> g_real(dt::kTodRealWords * ldg, 1.0), g_out(dt::kTodOutWords * ldg, 0.0);
      const dt::TodView<Dual> r(t.real.data(), g_real.data(), ldg), o(t.out.data(), g_out.data(), ldg);
      dt::TODRATE1<Dual>(t.in.data(), r, o, t.checks.data(), t.ctl);
    }
  })) << "the twin ended by a signal (stack overflow?)";
}
