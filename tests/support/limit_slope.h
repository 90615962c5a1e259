// Slopes of a routine's twin where a limit is met exactly: points where a condition is exactly 0
// (found among the doubles), and the check of the automatic derivative there against the
// one-sided differences. A larger or smaller of two terms (kmax/kmin) at a tie passes the mean of
// the two sides' slopes; a bound written as a comparison, merely reached, keeps the full slope of
// the side inside the bound.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/twin_check.h"

namespace kolm::testing {

// A double p in [lo, hi] where cond(p) is exactly 0 (cond changes sign over the bracket): bisection
// to neighbouring doubles, then a scan of the doubles around them. Returns NaN when no double
// there gives exactly 0 (rounding may step over it).
inline double exact_zero_or_nan(const std::function<double(double)>& cond, double lo, double hi) {
  const bool neg_lo = cond(lo) < 0.0;
  if (neg_lo == (cond(hi) < 0.0)) return NAN;
  for (int i = 0; i < 2000 && std::nextafter(lo, hi) != hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (mid == lo || mid == hi) break;
    ((cond(mid) < 0.0) == neg_lo ? lo : hi) = mid;
  }
  double down = lo, up = lo;
  for (int i = 0; i < 4000; ++i) {
    if (cond(up) == 0.0) return up;
    if (cond(down) == 0.0) return down;
    up = std::nextafter(up, INFINITY);
    down = std::nextafter(down, -INFINITY);
  }
  return NAN;
}

inline double exact_zero(const std::function<double(double)>& cond, double lo, double hi) {
  const double p = exact_zero_or_nan(cond, lo, hi);
  EXPECT_FALSE(std::isnan(p)) << "no exact zero in [" << lo << ", " << hi << "]";
  return p;
}

// A pair (p, q) with cond(p, q) exactly 0: q runs through values a few parts in 1e13 from q0 until
// one admits an exact zero in p.
struct Tie {
  double p, q;
};
inline Tie exact_tie(const std::function<double(double, double)>& cond, double lo, double hi, double q0) {
  for (int k = 0; k < 200; ++k) {
    const double q = q0 * (1.0 + 3e-13 * k);
    const double p = exact_zero_or_nan([&](double x) { return cond(x, q); }, lo, hi);
    if (!std::isnan(p)) return {p, q};
  }
  ADD_FAILURE() << "no exact tie in [" << lo << ", " << hi << "] near " << q0;
  return {lo, q0};
}

enum class Kind {
  Mean,       // a tie of kmax/kmin: the mean of the two one-sided slopes
  KeptLeft,   // a comparison bound reached, the inside of the bound to the left: the left slope
  KeptRight,  // the same with the inside to the right
};

// f(x) is a generic callable over double and Dual; checks its derivative at x0 against the
// one-sided differences with step h.
template <class F>
void expect_limit_slope(const std::string& name, F f, double x0, Kind kind, double rel_step = 1e-7) {
  SCOPED_TRACE(name);
  const double h = rel_step * std::fabs(x0);
  const double y0 = f(x0);
  const double left = (y0 - f(x0 - h)) / h;
  const double right = (f(x0 + h) - y0) / h;
  const ActiveDirections dirs(1);
  numeric::Dual xd = x0;
  xd.d[0] = 1.0;
  const numeric::Dual yd = f(xd);
  EXPECT_EQ(yd.v, y0);
  const double ad = yd.d[0];
  const double scale = std::fmax(std::fabs(left), std::fabs(right));
  ASSERT_GT(std::fabs(left - right), 1e-3 * scale) << "both sides have one slope: not a limit";
  if (kind == Kind::Mean) {
    EXPECT_NEAR(ad, 0.5 * (left + right), 1e-4 * scale) << "left " << left << " right " << right;
  } else {
    const double inner = kind == Kind::KeptLeft ? left : right;
    EXPECT_NEAR(ad, inner, 1e-4 * scale) << "left " << left << " right " << right;
  }
}

}  // namespace kolm::testing
