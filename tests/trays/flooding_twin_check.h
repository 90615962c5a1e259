// The shared twin check for routines that write several outputs through reference arguments:
// fn(in, out) fills out (nout reals) from in; the check runs on one point.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "support/twin_check.h"

namespace kolm::testing {

template <class Fn>
void expect_twin(Fn fn, const std::vector<double>& x, std::size_t nout, double rtol = 1e-6, double rel_step = 1e-6) {
  expect_twin_matches(
      [&fn, nout](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        std::vector<R> out(nout, R(0.0));
        fn(in, out);
        return out;
      },
      {x}, TwinTolerance{rel_step, rtol, 1e-9});
}

}  // namespace kolm::testing
