// The shared derivative check itself: it must fail a wrong derivative, also a small one, and
// pass a right one at small inputs and near curvature.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "numeric/real.h"
#include "support/twin_check.h"

namespace kn = kolm::numeric;
using kolm::testing::expect_twin_matches;

namespace {

// r with its value kept and its derivative dropped in the Dual form.
template <class R>
R dropped(const R& r) {
  return R(kn::value(r));
}

}  // namespace

TEST(TwinCheck, CatchesADroppedDerivativeAlsoOfASmallOutput) {
  struct Case {
    const char* label;
    double scale;  // size of the output
  };
  for (const Case c : {Case{"order one", 1.0}, Case{"small output", 1e-9}, Case{"tiny output", 1e-20}}) {
    SCOPED_TRACE(c.label);
    const double scale = c.scale;
    EXPECT_NONFATAL_FAILURE(expect_twin_matches(
                                [scale](const auto& in) {
                                  using R = std::decay_t<decltype(in[0])>;
                                  return std::vector<R>{dropped(R(scale * kn::exp(in[0])))};
                                },
                                {{0.5}}),
                            "d output 0 / d input 0");
  }
}

TEST(TwinCheck, StepFollowsTheSizeOfTheInput) {
  // sqrt near zero and a steep exponential of a small input: a step of 1e-6 in absolute terms
  // would reach zero or bend the difference; a step relative to the input does not.
  expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        return std::vector<R>{kn::sqrt(in[0]), kn::exp(in[1] * 1e5), 1e-12 * kn::log(in[0])};
      },
      {{1e-7, 2e-5}, {3e-12, -1e-4}});
}
