// Stage traffic that packing correlations cannot use (no liquid flow, no vapour flow, a vapour at
// or above the liquid density, no flow at all) on one stage of a packed section, sized and rated
// through QVKOLM_PACKSR and its derivative entry by every packing method on a packing it runs on.
// A result the correlation cannot give is 1e35 (no infinity, no NaN, no number made from the
// marker), a diameter it cannot give is sizing's 0 (never 1e35 or a tiny one), in the values and
// the derivatives; the stage whose diameter, drop, fractional capacity or capacity ratio is
// missing gets one history line naming it and the input (a line of the call names a packing input
// the catalogue left missing), and the section takes its results from the stages that gave them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "packing/packed_section_answers.h"
#include "packing/packed_section_fixture.h"
#include "packing/packing_records.h"
#include "support/history_capture.h"
#include "support/packed_section_entry.h"
#include "support/readable_numbers.h"

namespace {

using kolm::testing::HistoryCapture;
using kolm::testing::kPackedMethods;
using Method = kolm::testing::PackedMethod;
using kolm::testing::PackedEntryArrays;
using kolm::testing::PackedSectionCase;
using kolm::testing::PackingHandles;
using kolm::testing::all_derivatives;
using kolm::testing::derivatives_of_no_value;
using kolm::testing::host_results;
using kolm::testing::plain_number_or_marker;

constexpr double M = 1e35;
constexpr std::size_t kBad = 2;          // stage 3, the middle of the section's stages 2 to 4

// The traffic of the bad stage, and the input its history line names.
struct Traffic {
  const char* name;
  const char* input;
};
const Traffic kTraffic[] = {{"ordinary", ""},         {"no liquid", "WL"},          {"no vapour", "WV"},
                            {"vapour as dense", "RHOV"}, {"vapour denser", "RHOV"}, {"no flow", "WV"}};

PackedSectionCase section(const Method& m, const Traffic& t, std::int64_t kind, const PackingHandles& h) {
  PackedSectionCase c = kolm::testing::packed_method_case(m, kind, h);
  const std::string n = t.name;
  if (n == "no liquid" || n == "no flow") c.wl[kBad] = c.qliq[kBad] = c.flowpar[kBad] = 0.0;
  if (n == "no vapour" || n == "no flow") c.wv[kBad] = c.qvap[kBad] = c.qrv[kBad] = 0.0;
  if (n == "vapour as dense" || n == "vapour denser") {
    c.rhov[kBad] = n == "vapour as dense" ? 800.0 : 900.0;
    c.qvap[kBad] = c.wv[kBad] / c.rhov[kBad];
    c.qrv[kBad] = M;  // a vapour load without a value
  }
  return c;
}

// The twin on three directions: the bad stage's liquid flow, every vapour density, and every
// vapour flow with the diameter and the design fraction.
PackedEntryArrays twin(PackedSectionCase& c) {
  PackedEntryArrays g(3, 0.0);
  for (std::size_t s = 0; s < 5; ++s) g.stage[5][s * 3 + 1] = 1.0, g.stage[3][s * 3 + 2] = 1.0;
  g.stage[0][kBad * 3] = 1.0;
  g.scalar[3][2] = g.scalar[4][2] = 1.0;
  kolm::testing::call_packed_entry(3, c, &g);
  return g;
}

// A line of the call that names no stage names a packing input the catalogue left missing, whose
// absence left a result of every stage missing (the Stichlmair holdup's area, void fraction or
// constants): " PACKED SECTION: STC1 MISSING".
void expect_names_a_missing_input(const PackedSectionCase& c, const std::string& line) {
  const std::pair<const char*, double> inputs[] = {{"AREA", c.area}, {"VOIDF", c.voidf}, {"STC1", c.stc1},
                                                   {"STC2", c.stc2}, {"STC3", c.stc3}};
  for (const auto& [name, x] : inputs) {
    if (line != kolm::testing::pad80(std::string(" PACKED SECTION: ") + name + " MISSING")) continue;
    EXPECT_EQ(x, M) << line;
    return;
  }
  ADD_FAILURE() << line;
}

TEST(PackedSectionTraffic, NoCorrelationValueIsInfiniteOrMadeFromTheMarker) {
  for (const Method& m : kPackedMethods) {
    for (const std::int64_t kind : {1, 2}) {
      double ordinary_diameter = M;
      for (const Traffic& t : kTraffic) {
        SCOPED_TRACE(std::string(m.name) + (kind == 1 ? ", sized, " : ", rated, ") + t.name);
        PackingHandles h(6, 0);
        HistoryCapture history;
        PackedSectionCase c = section(m, t, kind, h);
        c.run();
        for (const double x : host_results(c)) EXPECT_TRUE(plain_number_or_marker(x)) << x;
        EXPECT_EQ(c.pksrres[0], c.nsect);
        EXPECT_EQ(c.pksrres[5], c.istat);

        // The bad stage's one line when its sizing gave no diameter, or else its rating no drop,
        // no fractional capacity or (a fraction of 0) no capacity ratio.
        const bool not_sized = kind == 1 && c.dstage[kBad] == 0.0;
        const bool missing = not_sized || c.dpstage[kBad] == M || c.frcap[kBad] == M || (kind == 2 && c.rseg[kBad] == M);
        std::vector<std::string> lines;
        std::string written;
        for (const auto& l : history.lines()) {  // the section's own stage lines (a model may write its own)
          if (l.text.rfind(" PACKED SECTION", 0) != 0) continue;
          written += l.text + "\n";
          if (l.text.find("STAGE") == std::string::npos) {
            // (a section diameter formed from a value without one: every stage is rated at none)
            if (l.text == kolm::testing::pad80(" PACKED SECTION: DIAM WITHOUT A VALUE")) {
              EXPECT_EQ(c.diam, M);
              continue;
            }
            expect_names_a_missing_input(c, l.text);
            continue;
          }
          lines.push_back(l.text);
        }
        if (std::string(t.name) == "ordinary") {
          EXPECT_TRUE(lines.empty()) << written;
          ordinary_diameter = c.dstage[kBad];
          if (kind == 1) {
            EXPECT_GT(c.diam, 0.0) << "the method sizes the ordinary section";
            EXPECT_LT(c.diam, M);
          }
          continue;
        }
        // Sized from a given capacity factor, a vapour load without value sizes no diameter: the
        // segment's diameter is formed from it and is missing, and so is the section's, the largest;
        // the section is rated at no diameter.
        const bool from_missing_load = kind == 1 && m.csflood < M && c.qrv[kBad] == M;
        if (from_missing_load) {
          EXPECT_EQ(c.dstage[kBad], M);
          EXPECT_EQ(c.diam, M);
          EXPECT_EQ(lines, (std::vector<std::string>{
                               kolm::testing::pad80(" PACKED SECTION: STAGE     3, QRV MISSING"),
                               kolm::testing::pad80(" PACKED SECTION: STAGE     3 NOT RATED, " + std::string(t.input) +
                                                    " OUT OF RANGE")}));
        } else if (missing) {
          const std::string outcome = not_sized                                     ? "NOT SIZED"
                                      : c.dpstage[kBad] == M && c.frcap[kBad] == M ? "NOT RATED"
                                                                                   : "RATED";
          const std::string input = not_sized && m.csflood < M ? "QRV" : t.input;  // sized from QRV
          const std::string line = " PACKED SECTION: STAGE     3 " + outcome + ", " + input + " OUT OF RANGE";
          EXPECT_EQ(lines, std::vector<std::string>{kolm::testing::pad80(line)});
        } else if (c.qrv[kBad] == M) {
          // Only the capacity factor, formed from the vapour load, is missing.
          EXPECT_EQ(lines, std::vector<std::string>{kolm::testing::pad80(" PACKED SECTION: STAGE     3, QRV MISSING")});
        } else {
          EXPECT_TRUE(lines.empty()) << written;
        }
        if (kind == 1 && !from_missing_load) {
          // A diameter is none (0), or near the ordinary stage's; the section's is the largest.
          const double d = c.dstage[kBad];
          if (d != 0.0) {
            EXPECT_GT(d, 0.1 * ordinary_diameter);
            EXPECT_LT(d, 10.0 * ordinary_diameter);
          }
          EXPECT_EQ(c.diam, std::max({c.dstage[1], c.dstage[3], d}));
        }

        // The derivative entry: the same values, derivatives that are plain numbers, none on a
        // result that is missing (a diameter of 0 in sizing).
        PackedSectionCase dual = section(m, t, kind, h);
        const PackedEntryArrays g = twin(dual);
        EXPECT_EQ(host_results(dual), host_results(c));
        for (const double x : all_derivatives(g)) EXPECT_TRUE(plain_number_or_marker(x)) << x;
        EXPECT_EQ(derivatives_of_no_value(dual, g, kind == 1 ? 0.0 : M), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace

namespace {

// A flow or property of one stage that is missing, below 0, 0 (a property) or not a number is no
// value in the calculation: the stage is rated, what is formed from it is missing (never a NaN),
// every other stage's result is what the section gives without the bad value, and one line names
// the stage and the input ("... MISSING" for a missing one, "... OUT OF RANGE" for one refused);
// the derivative entry's values are the entry's.
TEST(PackedSectionTraffic, AStageValueWithoutValueLeavesOnlyWhatIsFormedFromIt) {
  struct Bad {
    const char* input;
    double value;
  };
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Bad bad[] = {{"RHOV", 0.0}, {"RHOL", 0.0}, {"RHOV", -2.0}, {"WL", kNaN}, {"WV", kNaN},   {"WL", -1.0},
                     {"WV", -1.0},  {"VISL", 0.0}, {"SIGMA", -0.001}, {"RHOL", kNaN}, {"QLIQ", M}, {"SIGMA", M}};
  for (const Method& m : kolm::testing::methods_named({"Tsai, Eckert line", "Montz", "Koch-Glitsch", "Raschig"})) {
    PackingHandles h(6, 0);
    PackedSectionCase ordinary = kolm::testing::packed_method_case(m, 2, h);
    ordinary.run();
    for (const Bad& b : bad) {
      SCOPED_TRACE(std::string(m.name) + ", " + b.input + " " + std::to_string(b.value));
      HistoryCapture history;
      PackedSectionCase c = kolm::testing::packed_method_case(m, 2, h);
      PackedSectionCase d = c;
      kolm::testing::words(c, b.input).p[kBad] = kolm::testing::words(d, b.input).p[kBad] = b.value;
      c.run();
      for (const double x : host_results(c)) EXPECT_TRUE(plain_number_or_marker(x)) << x;
      for (const std::size_t s : {std::size_t{1}, std::size_t{3}}) {
        EXPECT_EQ(c.dpstage[s], ordinary.dpstage[s]);
        EXPECT_EQ(c.frcap[s], ordinary.frcap[s]);
        EXPECT_EQ(c.hold[s], ordinary.hold[s]);
      }
      std::vector<std::string> lines;  // (a line of the call may name a packing input the holdup's completion lacks)
      for (const auto& l : history.lines())
        if (l.text.rfind(" PACKED SECTION: STAGE", 0) == 0) lines.push_back(l.text);
      const std::string line = std::string(" PACKED SECTION: STAGE     3, ") + b.input +
                               (b.value == M ? " MISSING" : " OUT OF RANGE");
      EXPECT_EQ(lines, std::vector<std::string>{kolm::testing::pad80(line)});
      PackedEntryArrays g(1, 0.5);
      kolm::testing::call_packed_entry(1, d, &g);
      EXPECT_EQ(host_results(d), host_results(c));
    }
  }
}

}  // namespace
