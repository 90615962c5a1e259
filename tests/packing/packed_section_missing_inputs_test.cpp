// Every real input of QVKOLM_PACKSR missing in turn (1e35; a per-stage input at one stage), on
// packings of every method, sized, sized at the controlling segment and rated, through the entry
// and its derivative entry: no result word beyond 1e30 other than the marker, the derivative
// entry's values those of the entry, derivatives finite and 0 on a missing value. Where nothing
// stands in for the input (packed_section_inputs.h), what is formed from it is missing and a line
// names it; where a default stands in, the result is that of the default given.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "channel/entry_arguments.h"
#include "packing/packed_section_fixture.h"
#include "packing/packed_section_inputs.h"
#include "packing/packing_records.h"
#include "support/history_capture.h"
#include "support/packed_section_entry.h"
#include "support/readable_numbers.h"

namespace {

using kolm::testing::PackedEntryArrays;
using kolm::testing::PackedMethod;
using kolm::testing::PackedSectionCase;
using kolm::testing::PackingHandles;

constexpr double M = 1e35;
constexpr std::size_t kBad = 2;  // stage 3, the middle of the section's stages 2 to 4

// The words of an argument of the case, by its name in the argument table.
struct Words {
  double* p = nullptr;
  std::size_t n = 0;
};
Words words(PackedSectionCase& c, std::string_view name) {
  using P = PackedSectionCase;
  struct Row {
    const char* name;
    double P::*scalar;
    std::vector<double> P::*array;
  };
  static const Row rows[] = {
      {"PFAC", &P::pfac, nullptr},       {"HETPIN", &P::hetpin, nullptr},   {"FOAM", &P::foam, nullptr},
      {"OVDES", &P::ovdes, nullptr},     {"WL", nullptr, &P::wl},           {"WV", nullptr, &P::wv},
      {"QLIQ", nullptr, &P::qliq},       {"QVAP", nullptr, &P::qvap},       {"RHOL", nullptr, &P::rhol},
      {"RHOV", nullptr, &P::rhov},       {"VISL", nullptr, &P::visl},       {"VISV", nullptr, &P::visv},
      {"SIGMA", nullptr, &P::sigma},     {"FLOWPAR", nullptr, &P::flowpar}, {"QRV", nullptr, &P::qrv},
      {"DIAM", &P::diam, nullptr},       {"FRACMAX", &P::fracmax, nullptr}, {"CSFLOOD", &P::csflood, nullptr},
      {"CSDES", &P::csdes, nullptr},     {"DPSECT", &P::dpsect, nullptr},   {"DPPERH", &P::dpperh, nullptr},
      {"DSTAGE", nullptr, &P::dstage},   {"DPSTAGE", nullptr, &P::dpstage}, {"PRES", nullptr, &P::pres},
      {"FRCAP", nullptr, &P::frcap},     {"HETP", nullptr, &P::hetp},       {"HPACK", &P::hpack, nullptr},
      {"FRCAPMX", &P::frcapmx, nullptr}, {"DPSEC", &P::dpsec, nullptr},     {"CSMAX", &P::csmax, nullptr},
      {"AREA", &P::area, nullptr},       {"VOIDF", &P::voidf, nullptr},     {"CORRANG", &P::corrang, nullptr},
      {"CORRS", &P::corrs, nullptr},     {"CORRC", &P::corrc, nullptr},     {"STC1", &P::stc1, nullptr},
      {"STC2", &P::stc2, nullptr},       {"STC3", &P::stc3, nullptr},       {"HOLDMX", &P::holdmx, nullptr},
      {"HOLD", nullptr, &P::hold},       {"SHEET", &P::sheet, nullptr},     {"RUSR", nullptr, &P::rusr},
      {"WML", nullptr, &P::wml},         {"WMV", nullptr, &P::wmv},         {"RSEG", nullptr, &P::rseg},
      {"FLOODLIM", &P::floodlim, nullptr}, {"DNOM", &P::dnom, nullptr},     {"BSCL", &P::bscl, nullptr},
      {"BSCV", &P::bscv, nullptr},       {"VLMAX", &P::vlmax, nullptr},     {"VL", nullptr, &P::vl},
  };
  for (const Row& r : rows) {
    if (name != r.name) continue;
    if (r.scalar != nullptr) return {&(c.*r.scalar), 1};
    std::vector<double>& v = c.*r.array;
    return {v.data(), v.size()};
  }
  if (name.starts_with("WALLIS")) return {&c.wallis[static_cast<std::size_t>(name[6] - '1')], 1};
  ADD_FAILURE() << "no cell for " << name;
  return {};
}

// The real inputs of the table with what their missing value means, and its real results.
enum class Rule { Taken, NoSection, NoSegment };
struct Input {
  const char* name;
  Rule rule;
};
#define KOLM_PACKSR_INPUT_TAKEN(name) Input{#name, Rule::Taken},
#define KOLM_PACKSR_INPUT_NO_SECTION(name) Input{#name, Rule::NoSection},
#define KOLM_PACKSR_INPUT_NO_SEGMENT(name) Input{#name, Rule::NoSegment},
const Input kInputs[] = {KOLM_PACKSR_ARGS(KOLM_PACKSR_INPUT)};
#define KOLM_RESULT_R_in(name)
#define KOLM_RESULT_R_io(name) #name,
#define KOLM_RESULT_R_out(name) #name,
#define KOLM_RESULT_I_in(name)
#define KOLM_RESULT_I_out(name)
#define KOLM_RESULT_I_io(name)
#define KOLM_RESULT_I_none(name)
#define KOLM_RESULT_C_io(name)
#define KOLM_RESULT_W_none(name)
#define KOLM_RESULT(sep, pos, name, kind, elements, dir, ...) KOLM_RESULT_##kind##_##dir(name)
const char* const kResults[] = {KOLM_PACKSR_ARGS(KOLM_RESULT)};

// The case with one input missing: a scalar, or a per-stage input at stage kBad.
void set_missing(PackedSectionCase& c, std::string_view input, double x = M) {
  const Words w = words(c, input);
  if (w.n == 1) w.p[0] = x;
  if (w.n == c.wl.size()) w.p[kBad] = x;
}

// Every real result and in-and-out word, bit for bit.
std::vector<double> result_words(PackedSectionCase& c) {
  std::vector<double> all;
  for (const char* r : kResults) {
    const Words w = words(c, r);
    all.insert(all.end(), w.p, w.p + w.n);
  }
  return all;
}

void expect_same_words(PackedSectionCase& a, PackedSectionCase& b) {
  const std::vector<double> x = result_words(a), y = result_words(b);
  ASSERT_EQ(x.size(), y.size());
  EXPECT_EQ(0, std::memcmp(x.data(), y.data(), 8 * x.size()));
  EXPECT_EQ(a.pksrres, b.pksrres);
}

// The section's own history lines (" PACKED SECTION: ...") of a capture.
std::vector<std::string> section_lines(const kolm::testing::HistoryCapture& history) {
  std::vector<std::string> lines;
  for (const auto& l : history.lines())
    if (l.text.rfind(" PACKED SECTION", 0) == 0) lines.push_back(l.text);
  return lines;
}

// What nothing stands in for leaves: the stages it stops (every one, or the bad one) without a
// result (a diameter of 0 in sizing) and one line naming the input.
void expect_nothing_formed(const PackedSectionCase& c, const Input& in, const std::vector<std::string>& lines) {
  const bool rating = c.kind == 2;
  std::string line;
  if (in.rule == Rule::NoSection) {
    line = std::string(" PACKED SECTION: NO STAGE ") + (rating ? "RATED, " : "SIZED, ") + in.name + " OUT OF RANGE";
  } else {
    line = std::string(" PACKED SECTION: STAGE     3 NOT RATED, ") + in.name + " OUT OF RANGE";  // as its traffic
  }
  EXPECT_EQ(lines, std::vector<std::string>{kolm::testing::pad80(line)});
  for (std::size_t s = 1; s <= 3; ++s) {
    if (in.rule == Rule::NoSegment && s != kBad) continue;
    if (!rating) {
      EXPECT_EQ(c.dstage[s], in.rule == Rule::NoSection || c.kind == 1 ? 0.0 : c.diam) << s;
    }
    for (const double x : {c.dpstage[s], c.frcap[s], c.hold[s], c.vl[s]}) EXPECT_EQ(x, M) << s;
  }
}

TEST(PackedSectionMissingInputs, EveryRealInputInTurn) {
  for (const PackedMethod& m : kolm::testing::kPackedMethods) {
    for (const std::int64_t kind : {1, -1, 2}) {
      for (const Input& in : kInputs) {
        SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + in.name + " missing");
        PackingHandles h(6, 0);
        kolm::testing::HistoryCapture history;
        PackedSectionCase c = kolm::testing::packed_method_case(m, kind, h);
        set_missing(c, in.name);
        PackedSectionCase d = c;
        c.run();
        const std::vector<std::string> lines = section_lines(history);
        for (const double x : result_words(c)) EXPECT_TRUE(kolm::testing::plain_number_or_marker(x)) << x;
        if (in.rule != Rule::Taken) expect_nothing_formed(c, in, lines);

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

// A vacuum class of the packing factor chosen at a pressure that is missing is none: the packing
// factor is missing (and the stage without its pressure is neither sized nor rated).
TEST(PackedSectionMissingInputs, VacuumClassAtAMissingPressure) {
  PackingHandles h(0, 0);
  PackedSectionCase c = kolm::testing::packed_method_case(kolm::testing::kPackedMethods[0], 2, h);
  c.pfac = -3.0;
  c.pres[1] = M;  // the section's first stage
  c.run();
  EXPECT_EQ(c.pfac, M);
  EXPECT_EQ(c.dpstage[1], M);
}

}  // namespace
