// Table of diagram objectives for the tests: each case runs one objective over a record built
// from a row of inputs (in[0] the trial value, the rest the record's reals) and returns pairs:
// {f, f from the correlation called directly with the record words, then each further result
// followed by its value from the correlation}.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "numeric/real.h"
#include "numeric/zero_finders.h"
#include "support/twin_check.h"

namespace kolm::testing {

struct ObjectiveCase {
  std::string name;
  std::vector<double> point;         // in[0] = the trial value, then the record's reals
  std::vector<double> trials;        // trial values of the table
  double lo, hi, target;             // a bracket with a sign change of f - target
  std::function<std::vector<double>(const std::vector<double>&)> base;
  std::function<std::vector<numeric::Dual>(const std::vector<numeric::Dual>&)> twin;

  // The case's function at the point with the trial value x.
  std::vector<double> at(double x) const {
    std::vector<double> in = point;
    in[0] = x;
    return base(in);
  }
};

// Both instantiations of one generic lambda fn(in) -> std::vector<R>.
template <class Fn>
ObjectiveCase objective_case(std::string name, std::vector<double> point, std::vector<double> trials, double lo,
                             double hi, double target, Fn fn) {
  return ObjectiveCase{std::move(name), std::move(point), std::move(trials), lo, hi, target,
                       [fn](const std::vector<double>& in) { return fn(in); },
                       [fn](const std::vector<numeric::Dual>& in) { return fn(in); }};
}

// Each case at its trial values: f and every further result equal their values from the
// correlation called directly.
inline void expect_objectives_agree(const std::vector<ObjectiveCase>& cases) {
  for (const ObjectiveCase& c : cases) {
    for (double x : c.trials) {
      const std::vector<double> y = c.at(x);
      EXPECT_GT(std::fabs(y[0]), 0.0) << c.name << " at " << x;
      for (std::size_t j = 0; j + 1 < y.size(); j += 2)
        EXPECT_NEAR(y[j], y[j + 1], 1e-13 * std::fabs(y[j + 1])) << c.name << " output " << j << " at " << x;
    }
  }
}

// Each case solved on its bracket: the root brings f to the target.
inline void expect_roots_meet_targets(const std::vector<ObjectiveCase>& cases) {
  for (const ObjectiveCase& c : cases) {
    const auto f = [&c](double x) { return c.at(x)[0]; };
    ASSERT_LT((f(c.lo) - c.target) * (f(c.hi) - c.target), 0.0) << c.name << ": no sign change in the bracket";
    const double root = numeric::BRENTZ([&f](const double& x) -> double { return f(x); }, c.lo, c.hi, 1e-12, c.target);
    EXPECT_NEAR(f(root), c.target, 1e-8 * std::fmax(1.0, std::fabs(c.target))) << c.name << " at " << root;
  }
}

// The generic twin check of each case at its trial values.
inline void expect_objective_twins(const std::vector<ObjectiveCase>& cases, double rtol = 1e-5) {
  for (const ObjectiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<double>> points;
    for (double x : c.trials) {
      points.push_back(c.point);
      points.back()[0] = x;
    }
    expect_twin_matches(
        [&c](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          if constexpr (numeric::is_dual<R>) {
            return c.twin(in);
          } else {
            return c.base(in);
          }
        },
        points, TwinTolerance{1e-6, rtol, 1e-9});
  }
}

}  // namespace kolm::testing
