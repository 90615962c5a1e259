// The screen of a stage's inputs over a table of them names the input the screen over a list of
// them names: the first that breaks its rule (a flow below zero, a property not above zero, either
// missing or not a number; a property that may be missing passes at the marker), for every rule
// and value.
#include "channel/unrated_stage.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

namespace kc = kolm::channel;
using kc::StageInputRule;

constexpr double M = kolm::numeric::RMISS;

}  // namespace

TEST(StageInputs, TheTableScreenNamesTheInputTheListScreenNames) {
  const double values[] = {-1.0, -0.0, 0.0, 1e-300, 1.0, M * (1.0 - 1e-16), M, 1e36,
                           std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  constexpr std::array<kc::StageInputKind, 3> kinds{
      {{"FLOW", StageInputRule::Flow}, {"PROP", StageInputRule::Property}, {"GIVEN", StageInputRule::GivenProperty}}};
  // Each value in each place, the others usable.
  for (std::size_t at = 0; at < kinds.size(); ++at) {
    for (const double x : values) {
      SCOPED_TRACE(testing::Message() << kinds[at].name << " = " << x);
      std::array<double, 3> v{0.5, 0.5, 0.5};
      v[at] = x;
      const std::string_view listed = kc::first_unusable(
          {{"FLOW", v[0], StageInputRule::Flow}, {"PROP", v[1], StageInputRule::Property},
           {"GIVEN", v[2], StageInputRule::GivenProperty}});
      EXPECT_EQ(kc::first_unusable(kinds, v), listed);
    }
  }
  // The first of two that break their rules.
  EXPECT_EQ(kc::first_unusable(kinds, {-1.0, 0.0, 0.5}), "FLOW");
  EXPECT_EQ(kc::first_unusable(kinds, {0.0, M, M}), "PROP");
  EXPECT_EQ(kc::first_unusable(kinds, {0.0, 1.0, M}), "");
}
