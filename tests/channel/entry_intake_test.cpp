// The intake of the exported entries over the class table: which values each class refuses, what a
// refused input becomes, and the line that names it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "channel/entry_intake.h"
#include "kolm/platform.h"
#include "support/history_capture.h"

namespace {

namespace kc = kolm::channel;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

TEST(EntryIntake, EachClassRefusesExactlyItsValues) {
  struct Case {
    kc::InputRow row;
    double value;
    bool refused;
  };
  const kc::InputRow pf = kc::entry_row("QVKOLM_PACKSR", "PFAC");
  for (const Case& c : {
           // a magnitude: below 0, -inf and not a number; 0, -0, a missing value and +inf stand
           Case{kc::magnitude("d"), -1.0, true}, Case{kc::magnitude("d"), -1e-300, true},
           Case{kc::magnitude("d"), -kInf, true}, Case{kc::magnitude("d"), kNaN, true},
           Case{kc::magnitude("d"), 0.0, false}, Case{kc::magnitude("d"), -0.0, false},
           Case{kc::magnitude("d"), 1e35, false}, Case{kc::magnitude("d"), kInf, false},
           // one without meaning at 0 either
           Case{kc::positive("rhol"), 0.0, true}, Case{kc::positive("rhol"), -0.0, true},
           Case{kc::positive("rhol"), 1e-300, false},
           // a signed value: only no number
           Case{kc::signed_value("x"), -1.0, false}, Case{kc::signed_value("x"), -1e-300, false},
           Case{kc::signed_value("x"), -kInf, true}, Case{kc::signed_value("x"), kNaN, true},
           // a count held in a real
           Case{kc::count("n"), -1.0, true}, Case{kc::count("n"), 0.0, false},
           // a code: what selects nothing (the packing factor's classes are -6 to -1)
           Case{pf, -3.0, false}, Case{pf, -6.0, false}, Case{pf, 100.0, false}, Case{pf, 1e35, false},
           Case{pf, 0.0, true}, Case{pf, -0.5, true}, Case{pf, -50.0, true}, Case{pf, -150.0, true},
           Case{pf, -1e-300, true}, Case{pf, kNaN, true}, Case{pf, -kInf, true},
           // a cell the entry only writes refuses nothing
           Case{kc::result("y"), kNaN, false}}) {
    EXPECT_EQ(kc::refuses(c.row, c.value), c.refused) << c.row.arg << " at " << c.value;
  }
}

TEST(EntryIntake, IntegersBelowZeroAreMissingWhereTheyCount) {
  const kc::InputRow ncaps = kc::entry_row("QVKOLM_TRAYRT", "NCAPS");
  EXPECT_TRUE(kc::refuses(ncaps, std::int64_t{-1}));
  EXPECT_FALSE(kc::refuses(ncaps, std::int64_t{0}));
  EXPECT_FALSE(kc::refuses(ncaps, std::int64_t{99999999}));
  // a code whose every value selects the entry's own rule
  EXPECT_FALSE(kc::refuses(kc::entry_row("QVKOLM_TRAYRT", "ITRAY"), std::int64_t{-1}));
}

TEST(EntryIntake, ARefusedInputIsTheMarkerWithOneLineThatNamesIt) {
  kolm::testing::HistoryCapture history;
  {
    kc::Intake<"KOLM_CSBFLD"> in;
    EXPECT_TRUE(std::isnan(in.real<"ts", kolm::numeric::Missing::formed>(-1.0)));
    EXPECT_EQ(in.real<"ts">(kNaN), 1e35);  // (a second refusal of one input: one line)
    EXPECT_EQ(in.real<"sigma">(2e35), 1e35);  // missing, not refused
    EXPECT_EQ(in.real<"fp">(0.5), 0.5);
    EXPECT_TRUE(in.any());
  }
  {
    kc::Intake<"KOLM_TRAYDIMENSION_DEF"> in;
    EXPECT_EQ(in.integer<"ncaps">(-1), 99999999);
    EXPECT_EQ(in.integer<"ncaps">(12), 12);
  }
  std::vector<std::string> lines;
  for (const auto& l : history.lines())
    if (l.unit == KOLM_REFUSAL_UNIT) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
  EXPECT_EQ(lines,
            (std::vector<std::string>{" KOLM_CSBFLD: TS OUT OF RANGE", " KOLM_TRAYDIMENSION_DEF: NCAPS OUT OF RANGE"}));
}

// On a plain number from +0 up, or the marker, the short rule of an entry that takes such inputs
// as they stand is every row's own rule, and so is the one comparison over many values.
TEST(EntryIntake, ThePlainNumbersRuleIsEveryRowsRule) {
  for (const kc::EntryClasses& e : kc::kEntryClasses)
    for (const kc::InputRow& r : e.rows)
      for (const double x : {0.0, 1e-300, 0.5, 1.0, 3.0, 100.0, 1e30, 1e35})
        EXPECT_EQ(kc::refuses_plain(r, x), kc::refuses(r, x)) << e.entry << " " << r.arg << " at " << x;
  using Raschig = kc::Intake<"KOLM_RASCHG">;
  EXPECT_FALSE((Raschig::refuses_any_plain<"wl", "rhol", "area", "cfr">(0.0, 1.0, 200.0, 0.0)));
  EXPECT_TRUE((Raschig::refuses_any_plain<"wl", "rhol", "area", "cs">(0.0, 1.0, 0.0, 3.0)));
  EXPECT_TRUE((Raschig::refuses_any_plain<"wl", "rhol", "area", "cs">(0.0, 1.0, 200.0, 0.0)));
  EXPECT_TRUE((kc::Intake<"KOLM_RETRPF">::refuses_any_plain<"specificArea", "packingFactor">(1.0, 0.0)));
}

TEST(EntryIntake, EveryRowsClassIsOneItsBuilderGives) {
  for (const kc::EntryClasses& e : kc::kEntryClasses) {
    for (const kc::InputRow& r : e.rows) {
      // (0 refused only for a magnitude; what a code selects only for a code)
      EXPECT_TRUE(!r.zero_refused || r.input_class == kc::InputClass::magnitude) << e.entry << " " << r.arg;
      EXPECT_TRUE(r.selects == nullptr || r.input_class == kc::InputClass::code) << e.entry << " " << r.arg;
      // a code of a by-reference entry says what its values select (the section entries' codes are
      // said in their argument tables)
      const bool section_table = r.name == r.arg && !r.name.empty();
      if (r.input() && r.input_class == kc::InputClass::code && !section_table) {
        EXPECT_FALSE(r.meaning.empty()) << e.entry << " " << r.arg << ": a code without its meaning";
      }
    }
  }
}

}  // namespace
