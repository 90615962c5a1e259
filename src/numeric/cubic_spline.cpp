// Interpolating cubic spline in slope form with not-a-knot ends.
#include "numeric/cubic_spline.h"

#include <vector>

namespace kolm::numeric {

template <class R>
void CSPLSET2(std::int64_t n, const R* x, const R* y, R* s) {
  if (n < 1) return;
  if (n == 1) {
    s[0] = 0.0;
    return;
  }
  if (n == 2) {
    s[0] = (y[1] - y[0]) / (x[1] - x[0]);
    s[1] = s[0];
    return;
  }
  if (n == 3) {
    // The parabola through the three points: its slopes at the nodes.
    const R h0 = x[1] - x[0];
    const R h1 = x[2] - x[1];
    const R d0 = (y[1] - y[0]) / h0;
    const R d1 = (y[2] - y[1]) / h1;
    const R w = (d1 - d0) / (h0 + h1);  // the quadratic coefficient
    s[0] = d0 - w * h0;
    s[1] = d0 + w * h0;
    s[2] = d1 + w * h1;
    return;
  }
  // Rows i = 0..n-1: sub[i] s[i-1] + diag[i] s[i] + sup[i] s[i+1] = s[i] (right-hand side held in s).
  const auto m = static_cast<std::size_t>(n);
  std::vector<R> work(3 * m);
  R* sub = work.data();
  R* diag = sub + m;
  R* sup = diag + m;
  for (std::size_t i = 1; i + 1 < m; ++i) {
    const R a = 1.0 / (x[i] - x[i - 1]);
    const R c = 1.0 / (x[i + 1] - x[i]);
    sub[i] = a;
    diag[i] = 2.0 * (a + c);
    sup[i] = c;
    s[i] = 3.0 * ((y[i + 1] - y[i]) * (c * c) + (y[i] - y[i - 1]) * (a * a));
  }
  // Not-a-knot at the second node: t^2 s0 + (t^2 - u^2) s1 - u^2 s2 = 2 (t^3 (y1 - y0) + u^3 (y1 - y2)),
  // reduced to two unknowns with row 1.
  {
    const R t = 1.0 / (x[1] - x[0]);
    const R u = 1.0 / (x[2] - x[1]);
    const R third = -(u * u);
    const R f = third / sup[1];
    sub[0] = 0.0;
    diag[0] = t * t - f * sub[1];
    sup[0] = t * t - u * u - f * diag[1];
    s[0] = 2.0 * (t * t * t * (y[1] - y[0]) + u * u * u * (y[1] - y[2])) - f * s[1];
  }
  // Not-a-knot at the last-but-one node, its mirror image, reduced with row n-2.
  {
    const std::size_t l = m - 1;
    const R t = 1.0 / (x[l] - x[l - 1]);
    const R u = 1.0 / (x[l - 1] - x[l - 2]);
    const R first = -(u * u);
    const R f = first / sub[l - 1];
    sup[l] = 0.0;
    diag[l] = t * t - f * sup[l - 1];
    sub[l] = t * t - u * u - f * diag[l - 1];
    s[l] = 2.0 * (t * t * t * (y[l] - y[l - 1]) + u * u * u * (y[l - 2] - y[l - 1])) - f * s[l - 1];
  }
  // Elimination without pivoting, then back substitution.
  for (std::size_t i = 1; i < m; ++i) {
    const R f = sub[i] / diag[i - 1];
    diag[i] = diag[i] - f * sup[i - 1];
    s[i] = s[i] - f * s[i - 1];
  }
  s[m - 1] = s[m - 1] / diag[m - 1];
  for (std::size_t i = m - 1; i-- > 0;) s[i] = (s[i] - sup[i] * s[i + 1]) / diag[i];
}

template <class R>
R CSPLEVAL(std::int64_t mode, std::int64_t n, const R* x, const R* y, const R* s, const R& xq) {
  if (n < 1) return R(RMISS);
  if (n == 1) return y[0];
  const auto last = static_cast<std::size_t>(n - 1);
  if (xq < x[0]) return R(y[0] + s[0] * (xq - x[0]));
  if (xq > x[last]) return R(y[last] + s[last] * (xq - x[last]));
  // i: the first node from 1 on with x[i] >= xq.
  std::size_t i = 1;
  if (mode < 0) {
    std::size_t lo = 1, hi = last;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (x[mid] < xq) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    i = lo;
  } else {
    while (i < last && x[i] < xq) ++i;
  }
  const R d = x[i] - x[i - 1];
  const R tau = (xq - x[i - 1]) / d;
  const R dd = s[i - 1] * d;
  const R cc = s[i] * d;
  const R delta = y[i] - y[i - 1];
  return R(y[i - 1] + tau * (dd + tau * (3.0 * delta - 2.0 * dd - cc + tau * (cc + dd - 2.0 * delta))));
}

template <class R>
R CSPLSET(std::int64_t n, const R* x, const R* y, R* s, const R& xq) {
  CSPLSET2(n, x, y, s);
  return CSPLEVAL(-1, n, x, y, s, xq);
}

#define KOLM_CUBIC_SPLINE_INSTANTIATE(R)                                                   \
  template void CSPLSET2<R>(std::int64_t, const R*, const R*, R*);                          \
  template R CSPLEVAL<R>(std::int64_t, std::int64_t, const R*, const R*, const R*, const R&); \
  template R CSPLSET<R>(std::int64_t, const R*, const R*, R*, const R&);
KOLM_CUBIC_SPLINE_INSTANTIATE(double)
KOLM_CUBIC_SPLINE_INSTANTIATE(Dual)
#undef KOLM_CUBIC_SPLINE_INSTANTIATE

}  // namespace kolm::numeric
