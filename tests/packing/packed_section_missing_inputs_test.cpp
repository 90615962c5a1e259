// Every real input of QVKOLM_PACKSR missing in turn (1e35; a per-stage input at one stage), on
// packings of every method, sized, sized at the controlling segment and rated, through the entry
// and its derivative entry: no result word beyond 1e30 other than the marker, the derivative
// entry's values those of the entry, derivatives finite and 0 on a missing value. Where nothing
// stands in for the input (packed_section_inputs.h), what is formed from it is missing and a line
// names it; where a default stands in, the result is that of the default given. A value above
// 1e35 (+inf included) is the marker: every result, derivative and line is what 1e35 gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "channel/entry_arguments.h"
#include "packing/packed_section_answers.h"
#include "packing/packed_section_fixture.h"
#include "packing/packing_records.h"
#include "support/history_capture.h"
#include "support/packed_section_entry.h"
#include "support/readable_numbers.h"

namespace {

using kolm::testing::answer;
using kolm::testing::Answer;
using kolm::testing::expect_same;
using kolm::testing::expect_same_words;
using kolm::testing::Input;
using kolm::testing::kInputs;
using kolm::testing::kResults;
using kolm::testing::methods_named;
using kolm::testing::PackedEntryArrays;
using kolm::testing::PackedMethod;
using kolm::testing::PackedSectionCase;
using kolm::testing::PackingHandles;
using kolm::testing::result_words;
using kolm::testing::Rule;
using kolm::testing::section_lines;
using kolm::testing::words;
using kolm::testing::Words;

constexpr double M = 1e35;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::size_t kBad = 2;  // stage 3, the middle of the section's stages 2 to 4

// The case with one input missing: a scalar, or a per-stage input at stage kBad.
void set_missing(PackedSectionCase& c, std::string_view input, double x = M) {
  const Words w = words(c, input);
  if (w.n == 1) w.p[0] = x;
  if (w.n == c.wl.size()) w.p[kBad] = x;
}

// An input that is no value where it is missing (a flow, a property of a fluid, the system or
// over-design factor) is named by one line of the call, at the first segment that misses it for
// a per-stage input (" PACKED SECTION: STAGE     3, WL MISSING", " PACKED SECTION: FOAM MISSING").
void expect_named_missing(const PackedSectionCase& c, const Input& in, const std::vector<std::string>& lines) {
  const bool per_stage = in.name != "FOAM" && in.name != "OVDES";
  const std::string line = std::string(" PACKED SECTION: ") + (per_stage ? "STAGE     3, " : "") + std::string(in.name) +
                           " MISSING";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kolm::testing::pad80(line)), 1) << c.kind;
}

// The stage results of a call left 1e35 that no line names: one naming the stage (" PACKED
// SECTION: STAGE     3, ..."), the run of stages it speaks for (" PACKED SECTION: STAGES     2 TO
// 4, ...") or no stage (" PACKED SECTION: DIAM WITHOUT A VALUE"). Named "result stage".
std::vector<std::string> unnamed_missing_results(PackedSectionCase& c, const std::vector<std::string>& lines) {
  std::vector<std::pair<std::int64_t, std::int64_t>> spoken;  // the stages each line speaks for
  for (const std::string& l : lines) {
    std::int64_t first = 0, last = 0;
    if (std::sscanf(l.c_str(), " PACKED SECTION: STAGES %ld TO %ld", &first, &last) == 2) {
    } else if (std::sscanf(l.c_str(), " PACKED SECTION: STAGE %ld", &first) == 1) {
      last = first;
    } else {
      first = c.istart, last = c.iend;
    }
    spoken.emplace_back(first, last);
  }
  std::vector<std::string> unnamed;
  for (const char* r : {"DSTAGE", "DPSTAGE", "FRCAP", "HETP", "HOLD", "VL", "RSEG"}) {
    if ((std::string_view(r) == "DSTAGE" && c.kind != 1) || (std::string_view(r) == "RSEG" && c.kind != 2)) continue;
    for (std::int64_t s = c.istart; s <= c.iend; ++s) {
      if (words(c, r).p[s - 1] != M) continue;
      const bool named = std::any_of(spoken.begin(), spoken.end(), [s](const auto& p) { return p.first <= s && s <= p.second; });
      if (!named) unnamed.push_back(std::string(r) + " " + std::to_string(s));
    }
  }
  return unnamed;
}

TEST(PackedSectionMissingInputs, EveryRealInputInTurn) {
  for (const PackedMethod& m : kolm::testing::kPackedMethods) {
    for (const std::int64_t kind : {1, -1, 2}) {
      for (const Input& in : kInputs) {
        SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + std::string(in.name) + " missing");
        PackingHandles h(6, 0);
        kolm::testing::HistoryCapture history;
        PackedSectionCase c = kolm::testing::packed_method_case(m, kind, h);
        set_missing(c, in.name);
        PackedSectionCase d = c;
        c.run();
        const std::vector<std::string> lines = section_lines(history);
        for (const double x : result_words(c)) EXPECT_TRUE(kolm::testing::plain_number_or_marker(x)) << x;
        if (kolm::packing::no_value_when_missing(in)) expect_named_missing(c, in, lines);
        EXPECT_EQ(unnamed_missing_results(c, lines), std::vector<std::string>{});

        // The derivative entry at one direction along every real input: the same words, and
        // derivatives that are finite and 0 on a value that is missing (a diameter of 0 in sizing).
        PackedEntryArrays g(1, 1.0);
        for (std::size_t k = 12; k < 17; ++k) g.stage[k].assign(g.stage[k].size(), 0.0);
        kolm::testing::call_packed_entry(1, d, &g);
        expect_same_words(d, c);
        for (const double x : kolm::testing::all_derivatives(g)) EXPECT_TRUE(std::isfinite(x)) << x;
        EXPECT_EQ(kolm::testing::derivatives_of_no_value(d, g, kind == 2 ? M : 0.0), std::vector<std::string>{});
        if (!(d.diam < M)) {
          EXPECT_EQ(g.scalar[3][0], 0.0) << "derivative of a missing diameter";
        }
      }
    }
  }
}

// The lines of a section sized by the Tsai drop and the Eckert line over stages 1 to 5 (or rated at
// 1.3 m), with an input missing or refused at some stages: one line per run of consecutive stages
// without its value, naming them, MISSING or OUT OF RANGE; where the section's diameter is formed
// from it (the liquid density; not the liquid flow, which neither reads), one naming the diameter
// without value, from which every other stage's results are formed (1e35). A refused value that
// no line of the missing one names has its own line.
TEST(PackedSectionMissingInputs, LinesNameTheStagesAndTheDiameterWithoutValue) {
  struct Row {
    const char* input;
    std::vector<std::size_t> stages;
    double x;
    std::int64_t kind;
    std::vector<std::string> lines;
  };
  const std::string diam = " PACKED SECTION: DIAM WITHOUT A VALUE";
  const std::vector<std::size_t> every = {0, 1, 2, 3, 4};
  const Row rows[] = {
      {"RHOL", {0}, M, 1, {" PACKED SECTION: STAGE     1, RHOL MISSING", diam}},
      {"RHOL", every, M, 1, {" PACKED SECTION: STAGES     1 TO     5, RHOL MISSING", diam}},
      {"RHOL", every, 0.0, 1, {" PACKED SECTION: STAGES     1 TO     5, RHOL OUT OF RANGE", diam}},
      {"RHOL", {1, 3}, M, 1, {" PACKED SECTION: STAGE     2, RHOL MISSING", " PACKED SECTION: STAGE     4, RHOL MISSING", diam}},
      {"WL", {1, 2, 4}, -1.0, 1,
       {" PACKED SECTION: STAGES     2 TO     3, WL OUT OF RANGE", " PACKED SECTION: STAGE     5, WL OUT OF RANGE"}},
      {"RHOL", {0}, M, 2, {" PACKED SECTION: STAGE     1, RHOL MISSING"}},
      {"PRES", every, M, 1, {}},
      {"PRES", every, -1.0, 1, {" PACKED SECTION: STAGES     1 TO     5, PRES OUT OF RANGE"}},
  };
  for (const Row& r : rows) {
    for (const bool twin : {false, true}) {
      SCOPED_TRACE(std::string(r.input) + " " + std::to_string(r.x) + " at " + std::to_string(r.stages.size()) +
                   " stages, kind " + std::to_string(r.kind) + (twin ? ", derivative entry" : ""));
      PackingHandles h(0, 0);
      PackedSectionCase c = kolm::testing::packed_method_case(kolm::testing::kPackedMethods[0], r.kind, h);
      c.istart = 1, c.iend = 5;
      for (const std::size_t e : r.stages) words(c, r.input).p[e] = r.x;
      Answer a = answer(c, twin);
      std::vector<std::string> expected, lines;
      for (const std::string& l : r.lines) expected.push_back(kolm::testing::pad80(l));
      for (const std::string& l : a.lines)
        if (l.starts_with(" PACKED SECTION")) lines.push_back(l);
      EXPECT_EQ(lines, expected);
      EXPECT_EQ(unnamed_missing_results(a.c, lines), std::vector<std::string>{});
      if (std::find(r.lines.begin(), r.lines.end(), diam) != r.lines.end()) {
        EXPECT_EQ(a.c.diam, M);
        for (const double d : a.c.dpstage) EXPECT_EQ(d, M);
      }
    }
  }
}

// A default stands in for a missing input: the result is that of the default given.
TEST(PackedSectionMissingInputs, DefaultsStandIn) {
  struct Row {
    const char* input;
    double default_value;
  };
  // The design fraction's default, the Pall ring's default height and catalogue packing factor.
  const Row rows[] = {{"FRACMAX", 0.8}, {"HETPIN", 0.457}, {"PFAC", 183.0}};
  for (const std::int64_t kind : {1, 2}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.input) + ", kind " + std::to_string(kind));
      PackingHandles h(0, 0);
      PackedSectionCase missing = kolm::testing::packed_method_case(kolm::testing::kPackedMethods[3], kind, h);
      PackedSectionCase given = missing;
      set_missing(missing, r.input);
      set_missing(given, r.input, r.default_value);
      missing.run();
      given.run();
      expect_same_words(missing, given);
    }
  }
}

// A flow, property or factor that is no value in the calculation (missing, below 0 or not a number;
// a per-stage input at stage 3) files no failure and no range warning: a correlation's overflow
// guard does not hold for a value without one, nor does a search on one report that it failed to
// converge or stopped at a limit of its range (the Montz drops, the Stichlmair flooding point, the
// Glitsch Grid load), nor does a range code place it beyond a chart (the Tsai and Norton drops
// above their curves, the IMTP viscosity and surface tension, the cascade mini-ring search, the
// Glitsch Grid load above 70 gpm/ft2, the method-8 flow parameter, the Eckert line's, the Wallis
// flooding). The call's failures, warnings, codes and status are at most those of the section with
// the value, on every fixture, sized, sized at one segment and rated.
TEST(PackedSectionMissingInputs, AValueWithoutOneFilesNoFailure) {
  const auto failures = [](const Answer& a) {
    std::vector<std::int64_t> f;
    // (the failures, and the warnings of the codes the report gives: not the Stichlmair holdup's
    // own message of a packing without its area or void fraction)
    for (const kolm::testing::PackingRecord& r : a.records)
      if (r.code / 100000000 == 7 || (r.code / 100000000 == 4 && r.source == "KOLMER  ")) f.push_back(r.code);
    return f;
  };
  const double none = std::numeric_limits<double>::quiet_NaN();
  for (const PackedMethod& m : kolm::testing::kPackedMethods) {
    for (const std::int64_t kind : {1, -1, 2}) {
      const PackingHandles h(0, 0);
      const PackedSectionCase base = kolm::testing::packed_method_case(m, kind, h);
      const Answer ordinary = answer(base);
      const std::vector<std::int64_t> allowed = failures(ordinary);
      for (const Input& in : kInputs) {
        if (!kolm::packing::no_value_when_missing(in) && in.rule != Rule::given_property) continue;
        for (const double x : {M, -1.0, none}) {
          SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + std::string(in.name) + " " +
                       std::to_string(x));
          PackedSectionCase c = base;
          set_missing(c, in.name, x);
          const Answer a = answer(c);
          for (const std::int64_t f : failures(a))
            EXPECT_NE(std::count(allowed.begin(), allowed.end(), f), 0) << f;
          if (a.c.istat != 0) {
            EXPECT_EQ(a.c.istat, ordinary.c.istat);
          }
          for (const std::size_t k : {std::size_t{3}, std::size_t{4}}) {  // the worst flooding and drop codes
            if (a.c.pksrres[k] != 0) {
              EXPECT_EQ(a.c.pksrres[k], ordinary.c.pksrres[k]) << k;
            }
          }
        }
      }
    }
  }
}

// ---- what a host gets: every word, derivative, line and record --------------------------------

// The fixtures the tests below walk: methods that read the vapour viscosity or the pressure and
// some that read neither.
const std::vector<PackedMethod>& walked_methods() {
  static const std::vector<PackedMethod> m =
      methods_named({"Tsai, Eckert line", "Stichlmair", "Robbins", "capacity factor given", "Raschig", "IMTP",
                     "Glitsch Grid", "Goodloe", "method-8 curves, Bravo-Rocha-Fair", "family model", "Montz"});
  return m;
}

// ---- a value above the marker is the marker ------------------------------------------------------

// Each real input above 1e35 (1.0000000000000002e35, 1e36, 1e300, +inf; a per-stage input at the
// section's first stage and at stage 3) gives every result, derivative, line and record that 1e35
// gives, through the entry and its derivative entry; an argument in and out comes back as exactly
// 1e35 where 1e35 does, and the caller's input arrays are not written.
TEST(PackedSectionMissingInputs, AboveTheMarkerIsTheMarker) {
  const double above[] = {std::nextafter(M, kInf), 1e36, 1e300, kInf};
  for (const PackedMethod& m : walked_methods()) {
    for (const std::int64_t kind : {1, -1, 2}) {
      PackingHandles h(6, 0);
      const PackedSectionCase base = kolm::testing::packed_method_case(m, kind, h);
      kolm::testing::each_input_word(base, [&](const Input& in, std::size_t e, bool per_stage, const auto& given) {
        for (const bool twin : {false, true}) {
          Answer marker = answer(given(M), twin);
          for (const double x : above) {
            SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + std::string(in.name) + "[" +
                         std::to_string(e) + "] = " + std::to_string(x) + (twin ? ", derivative entry" : ""));
            Answer got = answer(given(x), twin);
            expect_same(got, marker);
            if (per_stage) {
              const Words w = words(got.c, in.name);
              if (in.rule != Rule::unread) {
                EXPECT_EQ(std::memcmp(&w.p[e], &x, 8), 0) << "the caller's array written";
              }
            }
          }
        }
      });
    }
  }
}

// The values the class table may refuse: below 0, the least below 0, not a number, -inf, 0, codes
// that select nothing.
const double kProbes[] = {-1.0, -1e-300, std::numeric_limits<double>::quiet_NaN(), -kInf, 0.0, -50.0, -150.0};

// A value the call refuses (by the input's row of the class table: a magnitude below 0, a property
// of a fluid at 0, a packing factor that selects no class, not a number or -inf of any input; a
// per-stage input at the section's first stage and at stage 3) takes the road of a missing one:
// every result, in-and-out word, derivative and record is what 1e35 gives; the lines are those of
// the missing value, the input's own line naming it OUT OF RANGE (where the missing value has a
// line naming it, in its place), and no other.
TEST(PackedSectionMissingInputs, ARefusedValueIsAMissingOne) {
  for (const PackedMethod& m : walked_methods()) {
    for (const std::int64_t kind : {1, -1, 2}) {
      PackingHandles h(6, 0);
      const PackedSectionCase base = kolm::testing::packed_method_case(m, kind, h);
      kolm::testing::each_input_word(base, [&](const Input& in, std::size_t e, bool per_stage, const auto& given) {
        if (in.rule == Rule::unread) return;
        // The input's own line, as the missing and the refused value name it.
        const std::string stage = per_stage ? "STAGE     " + std::to_string(e + 1) + ", " : "";
        const std::string named = " PACKED SECTION: " + stage + std::string(in.name);
        const auto without = [](std::vector<std::string> lines, const std::string& line) {
          const auto at = std::find(lines.begin(), lines.end(), kolm::testing::pad80(line));
          const bool found = at != lines.end();
          if (found) lines.erase(at);
          return std::pair{lines, found};
        };
        for (const bool twin : {false, true}) {
          Answer marker = answer(given(M), twin);
          const std::vector<std::string> marker_lines = without(marker.lines, named + " MISSING").first;
          for (const double x : kProbes) {
            if (!kolm::packing::refuses(in, x)) continue;
            SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + std::string(in.name) + "[" +
                         std::to_string(e) + "] = " + std::to_string(x) + (twin ? ", derivative entry" : ""));
            Answer got = answer(given(x), twin);
            const auto [lines, named_refused] = without(got.lines, named + " OUT OF RANGE");
            EXPECT_TRUE(named_refused);
            EXPECT_EQ(lines, marker_lines);
            got.lines = marker.lines;
            expect_same(got, marker);
          }
        }
      });
    }
  }
}

// The cells of the per-stage inputs outside the section's stages are not read: +inf there (and in
// the user's work array) leaves every result as it is.
TEST(PackedSectionMissingInputs, CellsOutsideTheSectionAreNotRead) {
  for (const PackedMethod& m : walked_methods()) {
    for (const std::int64_t kind : {1, 2}) {
      SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind));
      PackingHandles h(6, 0);
      const PackedSectionCase base = kolm::testing::packed_method_case(m, kind, h);
      PackedSectionCase outside = base;
      for (const Input& in : kInputs) {
        const Words w = words(outside, in.name);
        if (w.n != base.wl.size()) continue;
        w.p[0] = w.p[4] = kInf;  // stages 1 and 5
      }
      Answer plain = answer(base), got = answer(outside);
      const std::vector<double> x = kolm::testing::host_results(plain.c), y = kolm::testing::host_results(got.c);
      EXPECT_EQ(0, std::memcmp(x.data(), y.data(), 8 * x.size()));
      EXPECT_EQ(plain.lines, got.lines);
      EXPECT_EQ(got.c.visv[0], kInf);
    }
  }
}

// ---- only what is formed from a missing input is missing -------------------------------------------

// The real result words of an answer by name ("DPSTAGE[2]"), with the user reals.
struct ResultWord {
  std::string name;
  double value;
};
std::vector<ResultWord> named_words(PackedSectionCase& c) {
  std::vector<ResultWord> all;
  for (const char* r : kResults) {
    const Words w = words(c, r);
    for (std::size_t k = 0; k < w.n; ++k)
      all.push_back({std::string(r) + (w.n == 1 ? "" : "[" + std::to_string(k) + "]"), w.p[k]});
  }
  return all;
}
double word(const std::vector<ResultWord>& all, const std::string& name) {
  for (const ResultWord& w : all)
    if (w.name == name) return w.value;
  ADD_FAILURE() << "no word " << name;
  return 0.0;
}

// A section's sums and maxima over its stages 2 to 4 as the driver forms them from the stage
// results: the packed height and the drop add the heights and the drops that exist; the largest
// holdup is over the holdups that exist; the largest fraction and velocity over every stage rated
// (a missing one makes them missing); the largest capacity factor over the user reals' column 8;
// in sizing the diameter is the largest stage diameter.
void expect_section_words(const std::vector<ResultWord>& got, std::int64_t kind) {
  const auto at = [&](const char* name, std::size_t s) { return word(got, std::string(name) + "[" + std::to_string(s) + "]"); };
  double hpack = 0.0, dpsec = 0.0, holdmx = 0.0, frcapmx = 0.0, vlmax = 0.0, csmax = 0.0, diam = 0.0;
  bool drop = false, holdup = false;
  for (std::size_t s = 1; s <= 3; ++s) {
    hpack += at("HETP", s);
    const double p = at("DPSTAGE", s), u = at("HOLD", s), f = at("FRCAP", s);
    if (p > 0.0 && p < M) dpsec += p;
    drop = drop || p < M;
    if (u < M) holdmx = std::max(holdmx, u);
    holdup = holdup || u < M;
    if (f > frcapmx) frcapmx = f;
    vlmax = at("VL", s) > vlmax ? at("VL", s) : vlmax;
    const double cs = word(got, "RUSR[" + std::to_string(21 + s) + "]");
    csmax = cs > csmax ? cs : csmax;
    diam = std::max(diam, at("DSTAGE", s));
  }
  const double expected[] = {hpack, drop ? dpsec : M, holdup ? holdmx : M, frcapmx, vlmax, csmax};
  const char* names[] = {"HPACK", "DPSEC", "HOLDMX", "FRCAPMX", "VLMAX", "CSMAX"};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(word(got, names[k]), expected[k]) << names[k];
  if (kind == 1) {
    EXPECT_EQ(word(got, "DIAM"), diam);
  }
}

// Stage 3 of the section with 0.7 of the vapour of the others, so that in sizing the section's
// diameter is another stage's whatever its inputs.
PackedSectionCase lighter_stage_case(const PackedMethod& m, std::int64_t kind, const PackingHandles& h) {
  PackedSectionCase c = kolm::testing::packed_method_case(m, kind, h);
  c.wv[kBad] *= 0.7, c.qvap[kBad] *= 0.7, c.qrv[kBad] *= 0.7, c.flowpar[kBad] /= 0.7;
  return c;
}

// The inputs whose missing value only takes from the results what is formed from it. The others
// have an outcome of their own, tested above and in the traffic tests: refused traffic, a factor
// every correlation reads (no stage), a default (the catalogue's packing data, the height, the
// design fraction, the corrugation table, the sheet), "not given" (the capacity factors, the
// drop specifications), the diameter (sized, or nothing rated), the pressure (read against
// thresholds it then lies above), and words not read.
const char* const kFormedFrom[] = {"VISV", "FLOWPAR", "QRV", "WML", "WMV"};

// On each fixture, sized and rated, with one of those inputs missing at stage 3: a stage result
// that moves when the input is 1.25 times larger is missing (the drop per height of the user reals
// too), every other one is what the section gives with the input, the section's sums and maxima
// are formed from the stage results, and a line names the stage and the input (where a result is
// formed from it; an input that is no value where missing, the flow parameter, is named whether or
// not the method reads it). In sizing, a
// stage diameter that moves with the input is missing, and so is the section's, the largest of
// the stages': the section is rated at no diameter, and only the heights stand.
TEST(PackedSectionMissingInputs, OnlyWhatIsFormedFromAMissingInputIsMissing) {
  for (const PackedMethod& m : walked_methods()) {
    for (const std::int64_t kind : {1, 2}) {
      PackingHandles h(6, 0);
      const PackedSectionCase c0 = lighter_stage_case(m, kind, h);
      Answer plain = answer(c0);
      const std::vector<ResultWord> base = named_words(plain.c);
      for (const char* input : kFormedFrom) {
        SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + input + " missing at stage 3");
        PackedSectionCase moved = c0, missing = c0;
        const double x = words(moved, input).p[kBad];
        words(moved, input).p[kBad] = 1.25 * x;
        words(missing, input).p[kBad] = M;
        Answer at = answer(moved);
        const std::vector<ResultWord> at_moved = named_words(at.c);
        Answer got = answer(missing);
        const std::vector<ResultWord> at_missing = named_words(got.c);
        bool named = false;
        for (const std::string& line : got.lines)
          named = named || (line.find("STAGE     3") != std::string::npos && line.find(input) != std::string::npos);
        if (kind == 1 && word(at_moved, "DSTAGE[2]") != word(base, "DSTAGE[2]")) {
          EXPECT_EQ(word(at_missing, "DSTAGE[2]"), M);
          EXPECT_EQ(word(at_missing, "DIAM"), M);
          for (const char* r : {"FRCAP[1]", "FRCAP[3]", "VL[1]", "VL[3]", "CSMAX"})
            EXPECT_EQ(word(at_missing, r), M) << r;
          for (const char* r : {"HETP[1]", "HETP[2]", "HETP[3]", "HPACK"}) EXPECT_EQ(word(at_missing, r), word(base, r)) << r;
          EXPECT_TRUE(named);
          continue;
        }
        bool lost = false;
        for (std::size_t k = 0; k < base.size(); ++k) {
          const std::string& name = base[k].name;
          const double b = base[k].value, v = at_missing[k].value;
          const bool stage3 = name.ends_with("[2]") && !name.starts_with("RUSR");
          const bool rusr3 = name.starts_with("RUSR[") && (std::stoul(name.substr(5)) % 3) == 2;  // columns at 1, 4, ... (+2)
          if (!stage3 && !rusr3) continue;  // other stages below, section words by their rule
          // (the Raschig holdup takes its branch at the loading point: a loading velocity formed from
          // the missing input compares as the marker, so the holdup is the one below loading, which
          // the input does not form)
          const bool branch = m.name == std::string_view("Raschig") && (name == "HOLD[2]" || name == "RUSR[14]") &&
                              word(at_missing, "FRCAP[2]") == M;
          const bool formed = !branch && std::memcmp(&b, &at_moved[k].value, 8) != 0;
          if (branch) {
            EXPECT_LT(v, 1e30) << name << " " << b;
          } else if (formed) {
            // (the drop per height, in the user reals at 10 + 2, is written only for a drop that has
            // a value: the host's cell stays beside a drop without one)
            const bool host_cell = name == "RUSR[11]" && word(at_missing, "DPSTAGE[2]") == M;
            EXPECT_EQ(v, host_cell ? -7.0 : M) << name << " " << b;
            lost = lost || v != b;
          } else {
            EXPECT_EQ(0, std::memcmp(&b, &v, 8)) << name << " " << b << " without it " << v;
          }
        }
        // The other stages' results are those of the section with the input.
        for (std::size_t k = 0; k < base.size(); ++k) {
          const std::string& name = base[k].name;
          if (!(name.ends_with("[1]") || name.ends_with("[3]")) || name.starts_with("RUSR")) continue;
          EXPECT_EQ(0, std::memcmp(&base[k].value, &at_missing[k].value, 8)) << name;
        }
        expect_section_words(at_missing, kind);
        // The derivative entry: the same words, derivatives finite and 0 beside a missing value.
        Answer dual = answer(missing, true);
        expect_same_words(dual.c, got.c);
        for (const double d : kolm::testing::all_derivatives(dual.g)) EXPECT_TRUE(std::isfinite(d)) << d;
        EXPECT_EQ(kolm::testing::derivatives_of_no_value(dual.c, dual.g, kind == 2 ? M : 0.0),
                  std::vector<std::string>{});
        const bool named_when_missing = std::any_of(std::begin(kInputs), std::end(kInputs), [&](const Input& in) {
          return in.name == input && kolm::packing::no_value_when_missing(in);
        });
        EXPECT_EQ(named, lost || named_when_missing) << (got.lines.empty() ? std::string("no line") : got.lines.front());
      }
    }
  }
}

// ---- the rows of the issue ------------------------------------------------------------------------

// A result a correlation chooses by comparing a quantity formed from a missing input, which the
// chosen branch then forms from other inputs alone, is the one that input gives far beyond the
// threshold: the Raschig and Billet-Schultes holdup above the flooding point is the flooding
// holdup (a vapour flow a hundred times the fixture's), the family model's holdup at a drop at or
// above 12 mbar/m twice the holdup below loading (a vapour flow ten times the fixture's). Rated at
// stage 3: the holdup stands, the drop and fraction formed from the input are missing.
TEST(PackedSectionMissingInputs, ABranchTheMarkerPicksIsThatOfAValueFarBeyond) {
  struct Row {
    const char* method;
    const char* input;
    double far;  // times the fixture's value
  };
  for (const Row& r : {Row{"Raschig", "QVAP", 100.0}, Row{"Billet-Schultes 1999", "QVAP", 100.0},
                       Row{"family model", "WV", 10.0}}) {
    SCOPED_TRACE(std::string(r.method) + ", " + r.input);
    PackingHandles h(0, 0);
    const PackedSectionCase c = kolm::testing::packed_method_case(methods_named({r.method})[0], 2, h);
    PackedSectionCase ordinary = c, missing = c, far = c;
    words(missing, r.input).p[kBad] = M;
    words(far, r.input).p[kBad] *= r.far;
    ordinary.run();
    missing.run();
    far.run();
    EXPECT_EQ(missing.hold[kBad], far.hold[kBad]);
    EXPECT_NE(missing.hold[kBad], ordinary.hold[kBad]);
    EXPECT_EQ(missing.dpstage[kBad], M);
    EXPECT_EQ(missing.frcap[kBad], M);
  }
}

// The Tsai drop with the Eckert flooding line, sized, reads neither the vapour viscosity nor the
// pressure: with the vapour viscosity missing at stage 3 its drop, fraction, velocity and diameter
// and the section's drop are those with it (1458.41 Pa); the holdup, formed by the Stichlmair
// model from the vapour viscosity, is missing, with one line.
TEST(PackedSectionMissingInputs, AMethodThatReadsNeitherGivesWhatItGave) {
  PackingHandles h(6, 0);
  const PackedSectionCase given = kolm::testing::packed_method_case(kolm::testing::kPackedMethods[0], 1, h);
  PackedSectionCase missing = given;
  missing.visv[kBad] = M;
  Answer a = answer(given), b = answer(missing);
  using Stages = std::vector<double> PackedSectionCase::*;
  for (const Stages v : {&PackedSectionCase::dpstage, &PackedSectionCase::frcap, &PackedSectionCase::vl,
                         &PackedSectionCase::dstage, &PackedSectionCase::hetp})
    EXPECT_EQ(0, std::memcmp((b.c.*v).data(), (a.c.*v).data(), 8 * a.c.wl.size()));
  EXPECT_EQ(b.c.dpsec, a.c.dpsec);
  EXPECT_NEAR(b.c.dpsec, 1458.41, 0.01);
  EXPECT_EQ(b.c.hold[kBad], M);
  EXPECT_EQ(b.c.holdmx, a.c.hold[1]);
  EXPECT_EQ(b.lines, std::vector<std::string>{kolm::testing::pad80(" PACKED SECTION: STAGE     3, VISV MISSING")});

  // The Glitsch Grid, the Goodloe and the IMTP correlations read neither (the Goodloe and IMTP
  // ones the pressure only against thresholds it lies above): every result of theirs is what the
  // section gives with the input, only the Stichlmair holdup is missing.
  for (const char* name : {"Glitsch Grid", "Goodloe", "IMTP"}) {
    for (const std::int64_t kind : {1, 2}) {
      const PackedSectionCase with = kolm::testing::packed_method_case(methods_named({name})[0], kind, h);
      for (const char* input : {"VISV", "PRES"}) {
        SCOPED_TRACE(std::string(name) + ", kind " + std::to_string(kind) + ", " + input);
        PackedSectionCase without = with;
        words(without, input).p[kBad] = M;
        Answer x = answer(with), y = answer(without);
        std::vector<ResultWord> wx = named_words(x.c), wy = named_words(y.c);
        for (std::size_t k = 0; k < wx.size(); ++k) {
          const bool holdup = wx[k].name == "HOLD[2]" || wx[k].name == "HOLDMX" || wx[k].name == "RUSR[14]";
          if (holdup && std::string_view(input) == "VISV") continue;
          EXPECT_EQ(0, std::memcmp(&wx[k].value, &wy[k].value, 8)) << wx[k].name;
        }
      }
    }
  }
}

// The Stichlmair model forms its capacity, drop and holdup from the vapour viscosity: missing at
// stage 3, that stage is rated without them (a 1e35 fraction makes the largest one missing), with
// one line; in sizing the stage's diameter is missing, and so is the section's, the largest: every
// stage is rated at no diameter, which a line of the section names.
TEST(PackedSectionMissingInputs, StichlmairWithoutTheVapourViscosity) {
  PackingHandles h(6, 0);
  const PackedMethod stichlmair = methods_named({"Stichlmair"})[0];
  for (const std::int64_t kind : {1, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const PackedSectionCase given = kolm::testing::packed_method_case(stichlmair, kind, h);
    PackedSectionCase missing = given;
    missing.visv[kBad] = M;
    for (const bool twin : {false, true}) {
      Answer a = answer(given, twin), b = answer(missing, twin);
      EXPECT_EQ(b.c.frcap[kBad], M);
      EXPECT_EQ(b.c.dpstage[kBad], M);
      EXPECT_EQ(b.c.hold[kBad], M);
      EXPECT_EQ(b.c.frcapmx, M);
      EXPECT_EQ(b.c.dstage[kBad], kind == 1 ? M : -1.0);
      EXPECT_EQ(b.c.diam, kind == 1 ? M : a.c.diam);
      for (const std::size_t s : {std::size_t{1}, std::size_t{3}}) {
        EXPECT_EQ(b.c.frcap[s], kind == 1 ? M : a.c.frcap[s]);
        EXPECT_EQ(b.c.dpstage[s], kind == 1 ? M : a.c.dpstage[s]);
        EXPECT_EQ(b.c.hold[s], kind == 1 ? M : a.c.hold[s]);
        EXPECT_EQ(b.c.hetp[s], a.c.hetp[s]);
      }
      EXPECT_EQ(b.c.dpsec, kind == 1 ? M : a.c.dpstage[1] + a.c.dpstage[3]);
      std::vector<std::string> lines{kolm::testing::pad80(" PACKED SECTION: STAGE     3, VISV MISSING")};
      if (kind == 1) lines.push_back(kolm::testing::pad80(" PACKED SECTION: DIAM WITHOUT A VALUE"));
      EXPECT_EQ(b.lines, lines);
      EXPECT_EQ(kolm::testing::derivatives_of_no_value(b.c, b.g, M), std::vector<std::string>{});
    }
  }
}

// The pressure is read only against thresholds that pick a class or a branch: the vacuum packing
// factor (68947.573 Pa), the IMTP packing factor (the same), the Robbins gas term (101325 Pa) and
// its warning (151987 Pa), the method-8 curve (1 bar), the Goodloe correction (760 mmHg). A
// missing pressure lies above each: every result, line and record is that at 1 MPa (with the
// fixtures, the method-8 curves rate their own drop, and IMTP size 706, which the catalogue has no
// packing factor for, takes its class by the pressure). One that is not a number is refused, with
// the stage's line, and is otherwise a missing one.
TEST(PackedSectionMissingInputs, AMissingPressureLiesAboveEveryThreshold) {
  std::vector<PackedMethod> methods = methods_named({"Tsai, Eckert line", "Robbins", "IMTP", "Goodloe",
                                                     "method-8 curves, Bravo-Rocha-Fair", "Glitsch Grid"});
  PackedMethod curves = methods_named({"method-8 curves, Bravo-Rocha-Fair"})[0];
  curves.dp_method = 8;
  PackedMethod imtp706 = methods_named({"IMTP"})[0];
  imtp706.size = 706;
  methods.push_back(curves);
  methods.push_back(imtp706);
  for (const PackedMethod& m : methods) {
    for (const std::int64_t kind : {1, 2}) {
      for (const std::size_t e : {std::size_t{1}, kBad}) {
        for (const double x : {M, std::numeric_limits<double>::quiet_NaN()}) {
          SCOPED_TRACE(std::string(m.name) + ", method " + std::to_string(m.dp_method) + ", size " +
                       std::to_string(m.size) + ", kind " + std::to_string(kind) + ", stage " + std::to_string(e + 1) +
                       ", pressure " + std::to_string(x));
          PackingHandles h(6, 0);
          PackedSectionCase high = kolm::testing::packed_method_case(m, kind, h);
          if (m.type == 15) high.pfac = -3.0;  // the vacuum class, at the first stage's pressure
          PackedSectionCase missing = high;
          high.pres[e] = 1e6;
          missing.pres[e] = x;
          Answer a = answer(high), b = answer(missing);
          if (std::isnan(x)) {
            const std::string refused = " PACKED SECTION: STAGE     " + std::to_string(e + 1) + ", PRES OUT OF RANGE";
            EXPECT_EQ(std::erase(b.lines, kolm::testing::pad80(refused)), 1u);
          }
          expect_same(b, a);
          if (m.type == 15) {
            EXPECT_EQ(b.c.pfac, e == 1 ? 49.2126 : a.c.pfac);
          }
        }
      }
    }
  }
}

// A vacuum class of the packing factor chosen at a pressure that is missing is the class above
// its threshold, and the stage is rated at it.
TEST(PackedSectionMissingInputs, VacuumClassAtAMissingPressure) {
  PackingHandles h(0, 0);
  PackedSectionCase c = kolm::testing::packed_method_case(kolm::testing::kPackedMethods[0], 2, h);
  c.pfac = -3.0;
  c.pres[1] = M;  // the section's first stage
  c.run();
  EXPECT_EQ(c.pfac, 49.2126);
  EXPECT_LT(c.dpstage[1], M);
}

}  // namespace
