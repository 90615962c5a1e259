// Table of diagram objectives for the tests: each case runs one objective over a record built
// from a row of inputs (in[0] the trial value, the rest the record's reals) and returns pairs:
// {f, f from the correlation called directly with the record words, then each further result
// followed by its value from the correlation}.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "numeric/real.h"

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

}  // namespace kolm::testing
