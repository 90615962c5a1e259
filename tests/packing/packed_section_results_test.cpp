// What QVKOLM_PACKSR and G_QVKOLM_PACKSR hand back: -0 is taken as +0; a section that cannot exist
// is neither sized nor rated; the derivative entry's values are those of the entry but where a
// derivative would not be finite (then 1e35 without derivatives); every result left missing has a
// history line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "packing/packed_section_answers.h"
#include "packing/packed_section_fixture.h"
#include "packing/packing_records.h"
#include "support/packed_section_entry.h"

namespace {

using kolm::testing::answer;
using kolm::testing::Answer;
using kolm::testing::Input;
using kolm::testing::kPackedMethods;
using kolm::testing::methods_named;
using kolm::testing::PackedMethod;
using kolm::testing::PackedSectionCase;
using kolm::testing::PackingHandles;
using kolm::testing::pad80;
using kolm::testing::words;

constexpr double M = 1e35;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kBad = 2;  // stage 3, the middle of the section's stages 2 to 4

// The fixture of the packing named, sized or rated.
PackedSectionCase fixture(const char* method, std::int64_t kind) {
  const PackingHandles h(0, 0);
  return kolm::testing::packed_method_case(methods_named({method})[0], kind, h);
}

// The section's own lines of an answer, without their padding.
std::vector<std::string> section_lines(const Answer& a) {
  std::vector<std::string> lines;
  for (std::string l : a.lines) {
    if (l.rfind(" PACKED SECTION", 0) != 0) continue;
    l.erase(l.find_last_not_of(' ') + 1);
    lines.push_back(l);
  }
  return lines;
}

// Each real input at -0 (a per-stage input at the section's first stage and at stage 3) gives every
// result, derivative, line and record that +0 gives, through the entry and its derivative entry,
// on the packing of each fixture sized, sized at one segment and rated (the Glitsch Grid's sizing
// by the system factor, the Wallis diameter by the specific area, the Tsai capacity by the packing
// factor and the sized diameter's derivative by the flow parameter told the zeros apart), and the
// caller's input array keeps its -0.
TEST(PackedSectionResults, MinusZeroIsZero) {
  for (const PackedMethod& m : kPackedMethods) {
    for (const std::int64_t kind : {1, -1, 2}) {
      PackingHandles h(0, 0);
      const PackedSectionCase base = kolm::testing::packed_method_case(m, kind, h);
      kolm::testing::each_input_word(base, [&](const Input& in, std::size_t e, bool per_stage, const auto& given) {
        for (const int directions : {0, 1}) {
          SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + std::string(in.name) + "[" +
                       std::to_string(e) + "] = -0" + (directions > 0 ? ", derivative entry" : ""));
          Answer zero = answer(given(0.0), directions), minus = answer(given(-0.0), directions);
          kolm::testing::expect_same(minus, zero);
          if (per_stage) {
            EXPECT_TRUE(std::signbit(words(minus.c, in.name).p[e])) << "the caller's array written";
          }
        }
      });
    }
  }
}

// A per-stage input at -0 at every stage at once gives every result, derivative, line and record
// that +0 at every stage gives, and +inf at every stage what 1e35 at every stage gives, through the
// entry and its derivative entry, on the packing of each fixture sized, sized at one segment and
// rated (the controlling segment is chosen by comparing the stages' liquid flows).
TEST(PackedSectionResults, WholeArraysAtZeroAndAtTheMarker) {
  for (const PackedMethod& m : kPackedMethods) {
    for (const std::int64_t kind : {1, -1, 2}) {
      PackingHandles h(0, 0);
      const PackedSectionCase base = kolm::testing::packed_method_case(m, kind, h);
      for (const Input& in : kolm::testing::kInputs) {
        const auto every_stage = [&](double x) {
          PackedSectionCase c = base;
          const kolm::testing::Words w = words(c, in.name);
          for (std::size_t k = 0; k < w.n; ++k) w.p[k] = x;
          return c;
        };
        if (words(const_cast<PackedSectionCase&>(base), in.name).n != base.wl.size()) continue;
        for (const int directions : {0, 1}) {
          SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + std::string(in.name) +
                       " at every stage" + (directions > 0 ? ", derivative entry" : ""));
          Answer zero = answer(every_stage(0.0), directions), minus = answer(every_stage(-0.0), directions);
          kolm::testing::expect_same(minus, zero);
          Answer marker = answer(every_stage(M), directions), infinite = answer(every_stage(kInf), directions);
          kolm::testing::expect_same(infinite, marker);
        }
      }
    }
  }
}

// A value the class table refuses (packed_section_inputs.h, channel/entry_classes.h) below 0 (-1,
// -inf; a per-stage input at every stage) is refused whatever the method, with a line that names
// it, and takes the road of a missing one: every word is what the marker gives (not given, a class,
// a default standing in, no value), an argument in and out so refused included. No magnitude comes
// back below 0.
TEST(PackedSectionResults, AValueBelowZeroIsRefused) {
  const auto set = [](PackedSectionCase c, std::string_view input, double x) {
    const kolm::testing::Words w = words(c, input);
    for (std::size_t k = 0; k < w.n; ++k) w.p[k] = x;
    return c;
  };
  const auto named = [](const Answer& a, std::string_view input) {
    for (const std::string& l : section_lines(a))
      if (l.find(std::string(input) + " OUT OF RANGE") != std::string::npos) return true;
    return false;
  };
  for (const PackedMethod& m : kPackedMethods) {
    for (const std::int64_t kind : {1, 2}) {
      PackingHandles h(0, 0);
      const PackedSectionCase base = kolm::testing::packed_method_case(m, kind, h);
      for (const Input& in : kolm::testing::kInputs) {
        if (in.rule == kolm::testing::Rule::unread || !kolm::packing::refuses(in, -1.0)) continue;
        SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + std::string(in.name));
        Answer refused = answer(set(base, in.name, -1.0));
        Answer infinite = answer(set(base, in.name, -kInf), 1);
        EXPECT_TRUE(named(refused, in.name));
        // (the derivative entry's values are the entry's: nothing here has a derivative that is not finite)
        kolm::testing::expect_same_words(infinite.c, refused.c);
        EXPECT_EQ(section_lines(infinite), section_lines(refused));
        for (const char* r : {kind == 1 ? "DSTAGE" : "VL", "DPSTAGE", "FRCAP", "HETP", "HOLD", "VL", "HPACK", "FRCAPMX", "DPSEC",
                              "CSMAX", "HOLDMX", "VLMAX"}) {
          const kolm::testing::Words w = words(refused.c, r);
          for (std::size_t k = w.n == 1 ? 0 : 1; k < (w.n == 1 ? 1 : 4); ++k) EXPECT_GE(w.p[k], 0.0) << r << "[" << k << "]";
        }
        Answer marker = answer(set(base, in.name, M));
        kolm::testing::expect_same_words(refused.c, marker.c);
      }
    }
  }
}

// What a refused value leaves is what a missing one leaves, the line naming it OUT OF RANGE: where
// a default stands in for a missing one it stands in for the refused one (the packing's default
// height, whatever height the correlation gives a missing one; the catalogue's specific area and
// void fraction; the sheet thickness of the family row); a flooding capacity factor below 0 is not
// given (the correlation's fraction, never -132, and no holdup below 0 formed from one); a vapour
// load below 0 leaves the capacity factor missing with each stage's line, and a diameter sized from
// it missing (the section's, the largest, with it), which a line of the section names. A refused
// value that no line of the missing one names has its own line, after the call's others. A packing
// factor that selects nothing (not above 0, no class of -6 to -1) is the catalogue's, never a
// factor of 0 or below; Stichlmair constants without a value (-inf, not a number) are missing ones
// (the catalogue has none for the fixture's packing: nothing formed from them); a rating's
// diameter below 0 is a missing one. Every word handed back is the missing value's.
TEST(PackedSectionResults, WhatARefusedValueLeaves) {
  struct Row {
    const char* method;
    std::int64_t kind;
    const char* input;
    double value;
    std::vector<const char*> missing;  // stage results 1e35
    std::vector<std::string> lines;
  };
  const auto stages = [](const char* what, std::vector<std::string> more = {}) {
    std::vector<std::string> l;
    for (const char* s : {"2", "3", "4"}) l.push_back(std::string(" PACKED SECTION: STAGE     ") + s + ", " + what);
    l.insert(l.end(), more.begin(), more.end());
    return l;
  };
  const Row rows[] = {
      {"Montz", 2, "HETPIN", -0.5, {}, {" PACKED SECTION: HETPIN OUT OF RANGE"}},
      {"IMTP", 2, "HETPIN", -0.5, {}, {" PACKED SECTION: STC1 MISSING", " PACKED SECTION: HETPIN OUT OF RANGE"}},
      {"Eckert", 2, "AREA", -205.0, {}, {" PACKED SECTION: AREA OUT OF RANGE"}},
      {"Eckert", 1, "VOIDF", -1e-3, {}, {" PACKED SECTION: VOIDF OUT OF RANGE"}},
      {"family model", 2, "SHEET", -1e-4, {}, {" PACKED SECTION: SHEET OUT OF RANGE"}},
      {"Eckert", 2, "CSFLOOD", -1e-3, {}, {" PACKED SECTION: CSFLOOD OUT OF RANGE"}},
      {"capacity factor given", 2, "QRV", -0.047, {}, stages("QRV OUT OF RANGE")},
      {"capacity factor given", 1, "QRV", -0.047, {"DSTAGE", "DPSTAGE", "FRCAP", "HOLD"},
       stages("QRV OUT OF RANGE", {" PACKED SECTION: DIAM WITHOUT A VALUE"})},
      {"Eckert", 1, "PFAC", 0.0, {}, {" PACKED SECTION: PFAC OUT OF RANGE"}},
      {"Eckert", 1, "PFAC", -150.0, {}, {" PACKED SECTION: PFAC OUT OF RANGE"}},
      {"Tsai, Eckert line", 1, "PFAC", -50.0, {}, {" PACKED SECTION: PFAC OUT OF RANGE"}},
      {"Tsai, Eckert line", 2, "PFAC", -1e-300, {}, {" PACKED SECTION: PFAC OUT OF RANGE"}},
      {"Eckert", 2, "PFAC", kNaN, {}, {" PACKED SECTION: PFAC OUT OF RANGE"}},
      {"Stichlmair", 1, "STC1", -kInf, {"DSTAGE", "DPSTAGE", "FRCAP", "HOLD"}, {" PACKED SECTION: STC1 OUT OF RANGE"}},
      {"Stichlmair", 1, "STC2", kNaN, {"DSTAGE", "DPSTAGE", "FRCAP", "HOLD"}, {" PACKED SECTION: STC2 OUT OF RANGE"}},
      {"Stichlmair", 2, "STC3", -kInf, {"DPSTAGE", "FRCAP", "HOLD"}, {" PACKED SECTION: STC3 OUT OF RANGE"}},
      {"Eckert", 2, "DIAM", -1.0, {"DPSTAGE", "FRCAP", "HOLD", "VL"}, {" PACKED SECTION: DIAM OUT OF RANGE"}},
  };
  for (const Row& r : rows) {
    for (const int directions : {0, 1}) {
      SCOPED_TRACE(std::string(r.method) + ", kind " + std::to_string(r.kind) + ", " + r.input + " " +
                   std::to_string(r.value) + (directions > 0 ? ", derivative entry" : ""));
      const PackedSectionCase c = fixture(r.method, r.kind);
      PackedSectionCase bad = c;
      const kolm::testing::Words w = words(bad, r.input);
      for (std::size_t k = 0; k < w.n; ++k) w.p[k] = r.value;
      PackedSectionCase none = c;
      const kolm::testing::Words n = words(none, r.input);
      for (std::size_t k = 0; k < n.n; ++k) n.p[k] = M;
      Answer missing = answer(none, directions), refused = answer(bad, directions);
      EXPECT_EQ(section_lines(refused), r.lines);
      kolm::testing::expect_same_words(refused.c, missing.c);  // (an argument in and out so refused included)
      for (const char* result : {"DSTAGE", "DPSTAGE", "FRCAP", "HETP", "HOLD", "VL"}) {
        const bool missing_here = std::find_if(r.missing.begin(), r.missing.end(), [&](const char* x) {
                                    return std::string(x) == result;
                                  }) != r.missing.end();
        if (std::string(result) == "DSTAGE" && r.kind == 2) continue;
        for (std::size_t s = 1; s <= 3; ++s) {
          const double got = words(refused.c, result).p[s], plain = words(missing.c, result).p[s];
          if (missing_here) {
            EXPECT_EQ(got, M) << result << " " << s + 1;
          } else {
            EXPECT_EQ(std::memcmp(&got, &plain, 8), 0) << result << " " << s + 1 << ": " << got << " " << plain;
          }
        }
      }
      if (std::string(r.input) == "CSFLOOD") {  // the correlation's fraction
        EXPECT_GT(refused.c.frcapmx, 0.0);
      }
      if (std::string(r.input) == "QRV") {
        EXPECT_EQ(refused.c.csmax, M);
      }
      if (std::string(r.input) == "PFAC") {  // the catalogue's factor of the metal Pall ring, sized at
        EXPECT_EQ(refused.c.pfac, 183.0);
        if (r.kind == 1) {
          EXPECT_GT(refused.c.diam, 0.0);
          for (std::size_t s = 1; s <= 3; ++s) EXPECT_EQ(refused.c.dstage[s], refused.c.diam) << s + 1;
        }
      }
    }
  }
}

// The IMTP capacity's range codes in their order (liquid viscosity, surface tension, flow
// parameter), rated at 1.3 m: a viscosity or surface tension without value at every stage lies on
// no side of a limit and the next quantity's code stands, never 0 for a surface tension of 4.95
// mN/m, below the limit of 5, that has its number.
TEST(PackedSectionResults, ImtpRangeCodeOfTheQuantityThatHasItsNumber) {
  struct Row {
    double visl, sigma;
    std::int64_t code;
  };
  for (const Row& r : {Row{4e-4, 0.00495, -3}, Row{M, 0.00495, -3}, Row{0.03e-3, M, -5}, Row{M, M, 0}}) {
    SCOPED_TRACE(std::to_string(r.visl) + " Pa s, " + std::to_string(r.sigma) + " N/m");
    PackedSectionCase c = fixture("IMTP", 2);
    c.visl.assign(c.visl.size(), r.visl);
    c.sigma.assign(c.sigma.size(), r.sigma);
    for (const int directions : {0, 1}) EXPECT_EQ(answer(c, directions).c.pksrres[3], r.code);
  }
}

// Beyond flood at 1.4 m, the Eckert rating completes the holdup from the Stichlmair model scaled
// by the fraction of flooding: with a flooding capacity factor of -1 refused, the fraction is the
// Eckert line's and the holdup is that of a call without the factor, never below 0.
TEST(PackedSectionResults, ARefusedFloodingFactorFormsNoHoldup) {
  PackedSectionCase c = fixture("Eckert", 2);
  c.diam = 1.4;
  c.wv.assign(c.wv.size(), 9.0);
  c.qvap.assign(c.qvap.size(), 7.2);
  PackedSectionCase none = c;
  c.csflood = -1.0;
  Answer refused = answer(c), plain = answer(none);
  kolm::testing::expect_same_words(refused.c, plain.c);
  for (std::size_t s = 1; s <= 3; ++s) {
    EXPECT_GT(refused.c.frcap[s], 1.0) << s + 1;
    EXPECT_GE(refused.c.hold[s], 0.0) << s + 1;
  }
}

// A result left missing has a line: the packing words the catalogue and the defaults leave missing
// name themselves once per call (the holdup's area, void fraction and Stichlmair constants, the
// segment height, the packing factor of each correlation that reads one, the Stichlmair method's
// constants), and no segment line says again what such a line explains; a segment with a result
// missing that no line explains gets one naming its first such result (a missing segment height
// leaves the Montz drop without a value; a specific area of 0 the Stichlmair holdup beside a drop
// and a fraction that a missing packing factor explains). A sizing that a packing word leaves without a diameter rates nothing: its one line
// explains every result. The derivative entry writes the same lines.
TEST(PackedSectionResults, EveryMissingResultHasALine) {
  struct Row {
    const char* method;
    std::int64_t size;  // the packing's size code (0: the fixture's; 150: one the catalogue has no row for)
    std::int64_t kind;
    const char* input;
    std::vector<std::string> lines;
    std::vector<const char*> missing;  // the stage results left 1e35
    std::pair<const char*, double> also{};  // a further packing word and its value
  };
  // (a sizing without a diameter rates at none: it keeps the segment heights, which no diameter forms)
  const std::vector<const char*> every{"DSTAGE", "DPSTAGE", "FRCAP", "HOLD"};
  const std::vector<const char*> rating{"DPSTAGE", "FRCAP"};
  const std::vector<std::string> pfac{" PACKED SECTION: PFAC MISSING"};
  std::vector<Row> rows = {
      {"Tsai, Eckert line", 0, 1, "STC1", {" PACKED SECTION: STC1 MISSING"}, {"HOLD"}},
      {"Tsai, Eckert line", 0, 2, "STC3", {" PACKED SECTION: STC3 MISSING"}, {"HOLD"}},
      {"Tsai, Eckert line", 150, 2, "AREA", {" PACKED SECTION: AREA MISSING"}, {"HOLD"}},
      {"Tsai, Eckert line", 150, 1, "VOIDF", {" PACKED SECTION: VOIDF MISSING"}, {"HOLD"}},
      // (the height's line explains the drop formed from it)
      {"Montz", 0, 1, "HETPIN", {" PACKED SECTION: HETPIN MISSING"}, {"DPSTAGE", "HETP", "HOLD"}},
      {"Stichlmair", 150, 1, "STC1", {" PACKED SECTION: STC1 MISSING"}, every},
      {"Stichlmair", 150, 2, "STC2", {" PACKED SECTION: STC2 MISSING"}, {"DPSTAGE", "FRCAP", "HOLD"}},
      // (the Norton drop's own height, the lesser of the diameter and 0.6096 m, has no value at a
      // diameter without one)
      {"Norton", 999, 2, "DIAM", {" PACKED SECTION: DIAM MISSING"},
       {"DPSTAGE", "FRCAP", "HETP", "HOLD"}, {"HETPIN", M}},
      {"Tsai, Eckert line", 150, 2, "PFAC",
       {" PACKED SECTION: PFAC MISSING", " PACKED SECTION: STAGE     2 NOT RATED, HOLD WITHOUT A VALUE",
        " PACKED SECTION: STAGE     3 NOT RATED, HOLD WITHOUT A VALUE",
        " PACKED SECTION: STAGE     4 NOT RATED, HOLD WITHOUT A VALUE"},
       {"DPSTAGE", "FRCAP", "HOLD"}, {"AREA", 0.0}},
  };
  for (const char* method :
       {"Tsai, Eckert line", "method 2", "Norton", "Eckert", "GPDC-85", "Sherwood-Leva-Eckert", "Robbins"}) {
    rows.push_back({method, 150, 1, "PFAC", pfac, every});
    rows.push_back({method, 150, 2, "PFAC", pfac, rating});
  }
  // (the Montz model's flooding line reads the packing factor too, its drop does not: a size outside
  // its table keeps its drop of 0; its holdup on a size without a row reads the catalogue's area and
  // void fraction)
  // (sized, it is rated at no diameter: its holdup, formed from the liquid load at the diameter, is
  // completed by the Stichlmair model, which the catalogue leaves without an area and a void fraction)
  rows.push_back({"Montz", 150, 1, "PFAC",
                  {" PACKED SECTION: PFAC MISSING", " PACKED SECTION: AREA MISSING", " PACKED SECTION: VOIDF MISSING"},
                  {"DSTAGE", "FRCAP", "HOLD"}});
  rows.push_back({"Montz", 150, 2, "PFAC",
                  {" PACKED SECTION: PFAC MISSING", " PACKED SECTION: AREA MISSING", " PACKED SECTION: VOIDF MISSING"},
                  {"FRCAP", "HOLD"}});
  for (const Row& r : rows) {
    for (const int directions : {0, 1}) {
      SCOPED_TRACE(std::string(r.method) + ", size " + std::to_string(r.size) + ", kind " + std::to_string(r.kind) +
                   ", " + r.input + " missing" + (directions > 0 ? ", derivative entry" : ""));
      PackedSectionCase c = fixture(r.method, r.kind);
      if (r.size != 0) c.ipsize = r.size;
      words(c, r.input).p[0] = M;
      if (r.also.first != nullptr) words(c, r.also.first).p[0] = r.also.second;
      Answer a = answer(c, directions);
      EXPECT_EQ(section_lines(a), r.lines);
      for (const char* result : r.missing) {
        for (std::size_t s = 1; s <= 3; ++s) {
          EXPECT_EQ(words(a.c, result).p[s], M) << result << " " << s + 1;
        }
      }
      if (r.kind == 1 && words(a.c, "DSTAGE").p[1] == M) {
        EXPECT_EQ(a.c.diam, M);
        for (std::size_t s = 1; s <= 3; ++s) EXPECT_EQ(a.c.hetp[s], c.hetpin) << s + 1;
      }
    }
  }
}

// The optional result columns (IUWRT, PKOUTIDX) hold what the call forms: one formed beyond any
// number is missing, and its segment has a line where no line names it. Every liquid viscosity at
// 1e-300 Pa s sizes the section at about 1.3e-15 m, where the vapour load over its area (column 7)
// overflows while the vapour volume load beside it (column 8) is still a number; column 7 came back
// 1e35 without a line. (The derivative entry, whose sized diameter has no finite derivative there,
// names each segment for that.)
TEST(PackedSectionResults, AnOptionalColumnBeyondAnyNumberHasItsSegmentsLine) {
  for (const char* method : {"Tsai, Eckert line", "Eckert"}) {
    SCOPED_TRACE(method);
    PackedSectionCase c = fixture(method, 1);
    for (double& v : c.visl) v = 1e-300;
    const Answer a = answer(c, 0);
    std::vector<std::string> lines;
    for (std::int64_t s = 2; s <= 4; ++s) {
      lines.push_back(" PACKED SECTION: STAGE     " + std::to_string(s) + " RATED, RUSR WITHOUT A VALUE");
      const auto column = [&](int k) { return a.c.rusr.at(static_cast<std::size_t>(c.pkoutidx[k - 1] + s - 2)); };
      EXPECT_EQ(column(7), M) << s;
      EXPECT_LT(column(8), M) << s;
    }
    EXPECT_EQ(section_lines(a), lines);
  }
}

// The Montz model reads the packing factor only in its flooding line; the catalogue has one for the
// B1-350MN packing (size 656) alone. Rated at 2.6 m with the catalogue's parameters, sizes 655 and
// 657 give the drop, the holdup and every word not formed from the flooding line bit for bit as with
// a packing factor given, the fraction (and what is formed from it) missing with one line naming
// the packing factor; size 656 is rated with the catalogue's factor. Sized, 655 and 657 give no
// diameter (it is sought on the flooding line): the section is rated at none, and keeps the segment
// heights and the packed height; the drops, formed from the liquid load and F-factor at the
// diameter, are missing (their overflow guard does not hold for a value without one), and so is
// the section's drop, with no pressure-drop code and no failure filed. A size outside the model's
// table keeps its drop of 0 (code 1).
// A Montz section of the given size code over stages 1 to 4, sized or rated at 2.6 m.
PackedSectionCase montz(std::int64_t size, std::int64_t kind, double pfac) {
  PackedSectionCase c = fixture("Montz", kind);
  c.istart = 1;
  c.ipsize = size;
  c.pfac = pfac;
  if (kind == 2) c.diam = 2.6;
  c.wv = {10.0, 10.6, 11.2, 11.8, 12.0};
  c.wl = {11.0, 11.5, 12.0, 12.5, 13.0};
  for (std::size_t s = 0; s < c.wv.size(); ++s) {
    c.qvap[s] = c.wv[s] / 1.25;
    c.qliq[s] = c.wl[s] / 800.0;
    c.qrv[s] = c.qvap[s] * std::sqrt(1.25 / 798.75);
    c.flowpar[s] = c.wl[s] / c.wv[s] * std::sqrt(1.25 / 800.0);
  }
  return c;
}

TEST(PackedSectionResults, MontzWithoutAPackingFactor) {
  struct Row {
    std::int64_t size;
    double dpsec;  // Pa, rated
    double holdmx;  // m3, rated
  };
  for (const Row& r : {Row{655, 280.98027, 0.10364}, Row{656, 396.21793, 0.145095}, Row{657, 220.07326, 0.207279}}) {
    const bool listed = r.size == 656;
    for (const int directions : {0, 1}) {
      SCOPED_TRACE("size " + std::to_string(r.size) + (directions > 0 ? ", derivative entry" : ""));
      // Rated.
      Answer rated = answer(montz(r.size, 2, M), directions);
      Answer given = answer(montz(r.size, 2, listed ? 0.125 : 0.145), directions);
      EXPECT_NEAR(rated.c.dpsec, r.dpsec, 1e-5);
      EXPECT_NEAR(rated.c.holdmx, r.holdmx, 1e-6);
      std::vector<std::string> lines;
      if (!listed) lines.push_back(" PACKED SECTION: PFAC MISSING");
      EXPECT_EQ(section_lines(rated), lines);
      if (listed) {
        kolm::testing::expect_same_words(rated.c, given.c);
      } else {
        for (const double PackedSectionCase::*x : {&PackedSectionCase::dpsec, &PackedSectionCase::holdmx,
                                                    &PackedSectionCase::hpack, &PackedSectionCase::csmax,
                                                    &PackedSectionCase::vlmax})
          EXPECT_EQ(std::memcmp(&(rated.c.*x), &(given.c.*x), 8), 0) << rated.c.*x << " " << given.c.*x;
        EXPECT_EQ(rated.c.frcapmx, M);
        for (std::size_t s = 0; s < 4; ++s) {
          for (const char* w : {"DPSTAGE", "HETP", "HOLD", "VL"})
            EXPECT_EQ(std::memcmp(&words(rated.c, w).p[s], &words(given.c, w).p[s], 8), 0) << w << " " << s + 1;
          EXPECT_EQ(rated.c.frcap[s], M);
          EXPECT_EQ(rated.c.rseg[s], M);
          EXPECT_GT(rated.c.dpstage[s], 30.0);
        }
        EXPECT_EQ(std::memcmp(&rated.g.stage[13][0], &given.g.stage[13][0], 8 * 4 * directions), 0) << "d DPSTAGE";
      }
      // Sized.
      Answer sized = answer(montz(r.size, 1, M), directions);
      if (listed) {
        Answer sized_given = answer(montz(r.size, 1, 0.125), directions);
        kolm::testing::expect_same_words(sized.c, sized_given.c);
        EXPECT_NEAR(sized.c.diam, 2.34072357, 1e-8);
        continue;
      }
      // (the holdup at no diameter is completed by the Stichlmair model, which the catalogue leaves
      // without an area and a void fraction)
      EXPECT_EQ(section_lines(sized), (std::vector<std::string>{" PACKED SECTION: PFAC MISSING",
                                                                " PACKED SECTION: AREA MISSING",
                                                                " PACKED SECTION: VOIDF MISSING"}));
      EXPECT_EQ(sized.c.diam, M);
      for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(sized.c.dstage[s], M);
        EXPECT_EQ(sized.c.hetp[s], 0.5);
        for (const double x : {sized.c.dpstage[s], sized.c.frcap[s], sized.c.hold[s], sized.c.vl[s]}) EXPECT_EQ(x, M);
      }
      EXPECT_EQ(sized.c.hpack, 2.0);
      for (const double x : {sized.c.dpsec, sized.c.frcapmx, sized.c.csmax, sized.c.holdmx, sized.c.vlmax})
        EXPECT_EQ(x, M);
      EXPECT_EQ(sized.c.istat, 0);
      EXPECT_EQ(sized.c.pksrres[4], 0) << "pressure-drop code";
      for (const kolm::testing::PackingRecord& f : sized.records) EXPECT_NE(f.code / 100000000, 7) << f.code;
    }
  }
  Answer unlisted = answer(montz(150, 2, M));
  for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(unlisted.c.dpstage[s], 0.0);
  EXPECT_EQ(unlisted.c.dpsec, 0.0);
}

// A Montz stage rated without its liquid or vapour flow or density (missing, or refused below 0)
// has no liquid load or F-factor: the overflow guards of the drop fits do not hold for them, so the
// stage's drop and fraction are missing (never the guards' drop of 0 with code -1 or -2), the
// section's drop is the sum over the other stages, the codes are those of the section with the
// value, and one line names the stage and the input, with no failure filed. The holdup is formed
// from the liquid load alone; without it, it is completed by the Stichlmair model, whose area and
// void fraction the catalogue lacks for sizes 655 and 657.
TEST(PackedSectionResults, MontzStageWithoutAFlowOrDensity) {
  for (const std::int64_t size : {655, 656, 657}) {
    const double pfac = size == 656 ? 0.125 : 0.145;
    Answer given = answer(montz(size, 2, pfac));
    for (const char* input : {"WL", "RHOL", "WV", "RHOV"}) {
      for (const double x : {M, -1.0}) {
        for (const int directions : {0, 1}) {
          SCOPED_TRACE("size " + std::to_string(size) + ", " + input + " " + std::to_string(x) +
                       (directions > 0 ? ", derivative entry" : ""));
          PackedSectionCase c = montz(size, 2, pfac);
          words(c, input).p[kBad] = x;
          Answer a = answer(c, directions);
          EXPECT_EQ(a.c.dpstage[kBad], M);
          EXPECT_EQ(a.c.frcap[kBad], M);
          double dpsec = 0.0;
          for (std::size_t s = 0; s < 4; ++s) {
            if (s == kBad) continue;
            EXPECT_EQ(a.c.dpstage[s], given.c.dpstage[s]) << s + 1;
            EXPECT_EQ(a.c.frcap[s], given.c.frcap[s]) << s + 1;
            dpsec += given.c.dpstage[s];
          }
          EXPECT_EQ(a.c.dpsec, dpsec);
          EXPECT_EQ(a.c.istat, given.c.istat);
          EXPECT_EQ(a.c.pksrres, given.c.pksrres);
          const std::string line =
              std::string(" PACKED SECTION: STAGE     3, ") + input + (x == M ? " MISSING" : " OUT OF RANGE");
          const bool liquid = std::string_view(input) == "WL" || std::string_view(input) == "RHOL";
          EXPECT_EQ(a.c.hold[kBad] == M, liquid);
          std::vector<std::string> stage, completion;
          for (const std::string& l : section_lines(a)) (l.find("STAGE") != std::string::npos ? stage : completion).push_back(l);
          EXPECT_EQ(stage, std::vector<std::string>{line});
          for (const std::string& l : completion) {
            EXPECT_TRUE(liquid) << l;
            EXPECT_TRUE(l == " PACKED SECTION: AREA MISSING" || l == " PACKED SECTION: VOIDF MISSING") << l;
          }
          for (const kolm::testing::PackingRecord& f : a.records) EXPECT_NE(f.code / 100000000, 7) << f.code;
        }
      }
    }
  }
}

// Where a derivative of a value would not be finite (a rating at a pressure of 0 in the Goodloe
// correction, whose sizing there has a diameter beyond any number, a specific area or a packing
// factor of 0 or of 1e-300, a vapour mass flow of 0 beside a vapour volume flow, or the converse),
// the derivative entry gives the value 1e35 without derivatives, at one direction and at several;
// every other value is the entry's, every derivative finite, and a line names the stage so left
// without a value and the derivative, also where another line of the call names the stage (the
// Raschig drop without a value beside a fraction so left, a missing flow parameter's line beside a
// holdup so left).
TEST(PackedSectionResults, DerivativesThatWouldNotBeFiniteLeaveTheValueMissing) {
  struct Row {
    const char* method;
    std::int64_t kind;
    const char* input;
    std::size_t element;
    double value = 0.0;
    const char* missing = nullptr;  // a per-stage input missing at stage 3 besides (its line names the stage)
  };
  const Row rows[] = {
      {"Goodloe", 2, "PRES", kBad},   {"Stichlmair", 2, "AREA", 0},
      {"Wallis", 2, "AREA", 0},       {"Raschig", 2, "AREA", 0},      {"Tsai, Eckert line", 2, "AREA", 0},
      {"Norton", 2, "PFAC", 0, 1e-300}, {"Tsai, Eckert line", 2, "PFAC", 0, 1e-300}, {"Eckert", 2, "PFAC", 0, 1e-300},
      {"Raschig", 1, "WV", kBad},     {"Goodloe", 2, "QVAP", kBad},
      {"Raschig", 2, "AREA", 0, 1e-300}, {"Billet-Schultes 1999", 2, "AREA", 0, 1e-300},
      {"Tsai, Eckert line", 2, "AREA", 0, 1e-300}, {"Tsai, Eckert line", 2, "AREA", 0, 1e-300, "FLOWPAR"},
  };
  const char* const results[] = {"DSTAGE", "DPSTAGE", "FRCAP", "HETP", "HOLD"};
  for (const Row& r : rows) {
    PackedSectionCase c = fixture(r.method, r.kind);
    c.stc1 = 1.0, c.stc2 = 2.0, c.stc3 = 3.0;  // (every holdup formed)
    words(c, r.input).p[r.element] = r.value;
    if (r.missing != nullptr) words(c, r.missing).p[kBad] = M;
    Answer base = answer(c);
    for (const int directions : {1, 3}) {
      SCOPED_TRACE(std::string(r.method) + ", kind " + std::to_string(r.kind) + ", " + r.input + " " +
                   std::to_string(r.value) + ", " + std::to_string(directions) + " directions");
      Answer twin = answer(c, directions);
      for (const double d : kolm::testing::all_derivatives(twin.g)) EXPECT_TRUE(std::isfinite(d)) << d;
      bool screened = false;
      for (std::size_t k = 0; k < 5; ++k) {
        if (k == 0 && r.kind == 2) continue;  // (a rating writes no diameter)
        for (std::size_t s = 1; s <= 3; ++s) {
          const double b = words(base.c, results[k]).p[s];
          const double t = words(twin.c, results[k]).p[s];
          if (std::memcmp(&b, &t, 8) == 0) continue;
          EXPECT_EQ(t, M) << results[k] << " " << s + 1 << ": " << b;
          for (int j = 0; j < directions; ++j) EXPECT_EQ(twin.g.stage[12 + k][s * directions + j], 0.0);
          screened = true;
          const std::string line = "STAGE     " + std::to_string(s + 1);
          bool named = false;
          for (const std::string& l : section_lines(twin))
            named = named || (l.find(line) != std::string::npos && l.ends_with(" DERIVATIVE NOT FINITE"));
          EXPECT_TRUE(named) << results[k] << " " << s + 1;
        }
      }
      EXPECT_TRUE(screened) << "no derivative of the case would be infinite or not a number";
      for (const double PackedSectionCase::*x : {&PackedSectionCase::hpack, &PackedSectionCase::frcapmx,
                                                  &PackedSectionCase::dpsec, &PackedSectionCase::csmax,
                                                  &PackedSectionCase::holdmx, &PackedSectionCase::vlmax})
        EXPECT_EQ(twin.c.*x, base.c.*x) << "a section result";
    }
  }
}

}  // namespace
