// What QVKOLM_PACKSR and G_QVKOLM_PACKSR hand back: -0 is taken as +0; a section that cannot exist
// is neither sized nor rated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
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
          SCOPED_TRACE(std::string(m.name) + ", kind " + std::to_string(kind) + ", " + in.name + "[" +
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

// A segment height, system factor, over-design factor, specific area or void fraction below 0 (-1,
// -inf) describes no section: none of its segments is sized or rated, every stage result is
// missing (a sized diameter 0) but the segment height of a rating, which is the section's (missing
// where it is below 0), with one line naming the input.
TEST(PackedSectionResults, ASectionThatCannotExistIsNotRated) {
  for (const char* input : {"HETPIN", "FOAM", "OVDES", "AREA", "VOIDF"}) {
    for (const double x : {-1.0, -kInf}) {
      for (const std::int64_t kind : {1, 2}) {
        for (const int directions : {0, 1}) {
          SCOPED_TRACE(std::string(input) + " = " + std::to_string(x) + ", kind " + std::to_string(kind) +
                       (directions > 0 ? ", derivative entry" : ""));
          PackedSectionCase c = fixture("Stichlmair", kind);
          words(c, input).p[0] = x;
          const bool height = std::string(input) == "HETPIN";
          const Answer a = answer(c, directions);
          const std::string line = std::string("PACKED SECTION: NO STAGE ") + (kind == 1 ? "SIZED, " : "RATED, ") +
                                   input + " OUT OF RANGE";
          EXPECT_EQ(section_lines(a), std::vector<std::string>{" " + line});
          for (std::size_t s = 1; s <= 3; ++s) {
            if (kind == 1) {
              EXPECT_EQ(a.c.dstage[s], 0.0);
            }
            for (const double r : {a.c.dpstage[s], a.c.frcap[s], a.c.hold[s], a.c.vl[s]}) EXPECT_EQ(r, M);
            EXPECT_EQ(a.c.hetp[s], height || kind == 1 ? M : c.hetpin);
          }
          for (const double r : {a.c.holdmx, a.c.vlmax}) EXPECT_EQ(r, M);
          EXPECT_EQ(a.c.hpack, height || kind == 1 ? M : 3 * c.hetpin);
          EXPECT_EQ(a.c.diam, kind == 1 ? 0.0 : 1.3);
        }
      }
    }
  }
}

}  // namespace
