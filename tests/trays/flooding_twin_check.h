// Generic check of a templated routine against its Dual instantiation: Dual values equal double
// values bit for bit, and each input's derivative matches a central finite difference.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "numeric/real.h"

namespace kolm::testing {

// fn(in, out) for in/out vectors of R; the output vector has a fixed size per routine.
template <class Fn>
void expect_twin(Fn fn, const std::vector<double>& x, std::size_t nout, double rtol = 1e-6, double rstep = 1e-6) {
  using numeric::Dual;
  std::vector<double> yd(nout, 0.0);
  fn(x, yd);
  const int n = static_cast<int>(x.size());
  numeric::set_active_directions(n);
  std::vector<Dual> xd(x.begin(), x.end());
  for (int i = 0; i < n; ++i) xd[i].d[i] = 1.0;
  std::vector<Dual> yt(nout, Dual(0.0));
  fn(xd, yt);
  numeric::set_active_directions(0);
  for (std::size_t j = 0; j < nout; ++j) {
    if (std::isnan(yd[j])) {
      EXPECT_TRUE(std::isnan(yt[j].v)) << "output " << j;
    } else {
      EXPECT_EQ(yt[j].v, yd[j]) << "output " << j;
    }
  }
  for (int i = 0; i < n; ++i) {
    const double h = rstep * std::max(1.0, std::fabs(x[i]));
    std::vector<double> xp = x, xm = x, yp(nout, 0.0), ym(nout, 0.0);
    xp[i] += h;
    xm[i] -= h;
    fn(xp, yp);
    fn(xm, ym);
    for (std::size_t j = 0; j < nout; ++j) {
      const double fd = (yp[j] - ym[j]) / (2.0 * h);
      const double d = yt[j].d[i];
      // Relative agreement, with the rounding noise of the difference quotient allowed for.
      const double noise = 10.0 * 2.2e-16 * (1.0 + std::fabs(yd[j])) / h;
      EXPECT_LE(std::fabs(d - fd), rtol * (std::fabs(fd) + std::fabs(d)) + noise) << "d output " << j << " / d input " << i << ": " << d
                                                         << " vs " << fd;
    }
  }
}

}  // namespace kolm::testing
