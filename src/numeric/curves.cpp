// Piecewise-cubic curve fits and their evaluation.
#include "numeric/curves.h"
#include "numeric/instantiate.h"

namespace kolm::numeric {
namespace {

template <class R>
void make_line(R* c, double dy) {
  c[1] = dy;
  c[2] = 0.0;
  c[3] = 0.0;
}

// The parabola through three points, as twice its quadratic coefficient w and its linear
// coefficient b in the absolute abscissa: its slope at z is w z + b.
template <class R>
struct Parabola {
  R w = 0.0;
  R b = 0.0;
  void through(const R& xp, const R& xq, const R& xr, double yp, double yq, double yr) {
    const R v = -(xq - xr) * (xp - xq) * (xr - xp);
    w = 2.0 * (yp * (xq - xr) + yq * (xr - xp) + yr * (xp - xq)) / v;
    b = -(yp * (xq - xr) * (xq + xr) + yq * (xr - xp) * (xr + xp) + yr * (xp - xq) * (xp + xq)) / v;
  }
  R slope(const R& z) const { return w * z + b; }
};

// Whether points k, k+1 and k+2 have distinct abscissae, so that a parabola passes through them.
template <class R>
bool distinct_abscissae(const R* x, std::int64_t k) {
  return x[k + 2] - x[k + 1] != 0.0 && x[k + 1] - x[k] != 0.0 && x[k] - x[k + 2] != 0.0;
}

// The intervals of the local-parabola cubic (n >= 4 points), each written to its own four cells c.
// The first takes its node slope from the parabola through the first three points and its cubic
// coefficient as the least-squares fit to the next two points beyond its far end.
template <class R>
void first_parabola_interval(const double* y, const R* x, const Parabola<R>& par, R* c) {
  const R a = x[1] - x[0];
  const R rho = (x[2] - x[0]) / a;
  const R sig = (x[3] - x[0]) / a;
  const R r = (rho - 1.0) * (rho - 1.0) * rho;
  const R s = (sig - 1.0) * (sig - 1.0) * sig;
  const R m = a * par.slope(x[1]);
  const double dy = y[1] - y[0];
  const R c3 = (y[2] * r + y[3] * s - y[0] * (r + s) - (2.0 * dy - m) * (r * rho + s * sig) -
                (m - dy) * (rho * rho * r + sig * sig * s)) /
               (r * r + s * s);
  c[0] = y[0];
  c[3] = c3;
  c[2] = m - 2.0 * c3 - dy;
  c[1] = c3 + 2.0 * dy - m;
}
// Interior interval k: the Hermite cubic between the node slopes at its ends.
template <class R>
void interior_parabola_interval(std::int64_t k, const double* y, const R* x, const R& slope, const R& next, R* c) {
  const R h = x[k + 1] - x[k];
  const R d0 = h * slope;
  c[0] = y[k];
  c[1] = d0;
  c[3] = h * (next - slope) - 2.0 * (y[k + 1] - d0 - y[k]);
  c[2] = y[k + 1] - c[3] - d0 - y[k];
}
// The last interval: the node slope at its start, and its cubic coefficient as the least-squares
// fit to the two points before its start.
template <class R>
void last_parabola_interval(std::int64_t n, const double* y, const R* x, const R& slope, R* c) {
  const std::int64_t i = n - 2;
  const R h = x[n - 1] - x[i];
  const R p = h * slope;
  const R u = (x[n - 3] - x[i]) / h;
  const R v = (x[n - 4] - x[i]) / h;
  const R g = (u - 1.0) * (u * u);
  const R hh = (v - 1.0) * (v * v);
  const double dy = y[n - 1] - y[i];
  const R c3 = (y[n - 3] * g + y[n - 4] * hh - y[i] * (g + hh) - (u * g + v * hh) * p -
                (dy - p) * (u * u * g + v * v * hh)) /
               (g * g + hh * hh);
  c[0] = y[i];
  c[1] = p;
  c[3] = c3;
  c[2] = dy - c3 - p;
}

// The local-parabola cubic (n >= 4): node slopes from the parabolas through each node and its
// neighbours. A parabola whose points do not have distinct abscissae is not formed; the last one
// serves.
template <class R>
void fit_parabola_blend(std::int64_t n, const double* y, const R* x, R* coef) {
  Parabola<R> par;
  par.through(x[0], x[1], x[2], y[0], y[1], y[2]);
  first_parabola_interval(y, x, par, coef);
  R slope = par.slope(x[1]);
  for (std::int64_t k = 1; k <= n - 3; ++k) {
    if (distinct_abscissae(x, k)) par.through(x[k], x[k + 1], x[k + 2], y[k], y[k + 1], y[k + 2]);
    const R next = par.slope(x[k + 1]);
    interior_parabola_interval(k, y, x, slope, next, coef + 4 * k);
    slope = next;
  }
  last_parabola_interval(n, y, x, slope, coef + 4 * (n - 2));
}

// The parabola the fit above holds after its step k (step 0: the one through the first three
// points): through points k, k+1, k+2, or the last one formed before where their abscissae are
// not distinct.
template <class R>
Parabola<R> parabola_after_step(const double* y, const R* x, std::int64_t k) {
  while (k > 0 && !distinct_abscissae(x, k)) --k;
  Parabola<R> par;
  par.through(x[k], x[k + 1], x[k + 2], y[k], y[k + 1], y[k + 2]);
  return par;
}

// Interval i of the local-parabola cubic alone, the same cells the whole fit writes for it.
template <class R>
void parabola_blend_interval(std::int64_t n, const double* y, const R* x, std::int64_t i, R* c) {
  if (i == 0) {
    first_parabola_interval(y, x, parabola_after_step(y, x, 0), c);
  } else if (i == n - 2) {
    last_parabola_interval(n, y, x, parabola_after_step(y, x, n - 3).slope(x[i]), c);
  } else {
    interior_parabola_interval(i, y, x, parabola_after_step(y, x, i - 1).slope(x[i]),
                               parabola_after_step(y, x, i).slope(x[i + 1]), c);
  }
}

bool monotone_fit(std::int64_t n, std::int64_t method) {
  return n > 2 && (method == kMonotoneHermite || (n == 3 && method != kPiecewiseLinear));
}

// Two operations of the evaluation of an interval, each a single statement in the twin whose
// operands occurring more than once are carried once, their partials summed.

// (x - a) / (b - a): where x lies along [a, b], as a fraction of it. The partial of a gathers its
// occurrences in the distance and in the length.
inline double along(double x, double a, double b) { return (x - a) / (b - a); }
template <int C>
KOLM_INLINE Expr<3, C> along(const BasicDual<C>& x, const BasicDual<C>& a, const BasicDual<C>& b) {
  Expr<3, C> r{typename Expr<3, C>::Raw{}};
  r.v = (x.v - a.v) / (b.v - a.v);
  const double inv = carrying<C>() ? 1.0 / (b.v - a.v) : 0.0;
  r.c[0] = inv;
  r.p[0] = x.d;
  r.c[1] = r.v * inv - inv;
  r.p[1] = a.d;
  r.c[2] = -r.v * inv;
  r.p[2] = b.d;
  return r;
}

// The cubic ((c3 t + c2) t + c1) t + c0, in Horner's order. The twin carries t once, with the
// slope of the cubic as its partial; t may be an expression, whose operands then join the
// statement after the coefficients.
inline double cubic(double t, double c3, double c2, double c1, double c0) { return ((c3 * t + c2) * t + c1) * t + c0; }
template <class T, int C, std::size_t... J>
KOLM_INLINE Expr<4 + sizeof...(J), C> cubic_(T&& t, const BasicDual<C>& c3, const BasicDual<C>& c2, const BasicDual<C>& c1,
                                             const BasicDual<C>& c0, std::index_sequence<J...>) {
  const auto e = detail::leaf(std::forward<T>(t));
  const double u = e.v;
  const double a1 = c3.v * u + c2.v;
  const double a2 = a1 * u + c1.v;
  Expr<4 + sizeof...(J), C> r{typename Expr<4 + sizeof...(J), C>::Raw{}};
  r.v = a2 * u + c0.v;
  const double u2 = u * u;
  r.c[0] = u * u2;
  r.p[0] = c3.d;
  r.c[1] = u2;
  r.p[1] = c2.d;
  r.c[2] = u;
  r.p[2] = c1.d;
  r.c[3] = 1.0;
  r.p[3] = c0.d;
  const double slope = u * (u * c3.v) + u * a1 + a2;
  ((r.c[4 + J] = slope * e.c[J], r.p[4 + J] = e.p[J]), ...);
  return r;
}
template <class T, int C>
  requires DualOperand<T>
KOLM_INLINE auto cubic(T&& t, const BasicDual<C>& c3, const BasicDual<C>& c2, const BasicDual<C>& c1, const BasicDual<C>& c0) {
  return cubic_(std::forward<T>(t), c3, c2, c1, c0, std::make_index_sequence<detail::leaves_of<T>>{});
}

// Where the evaluation point lies against a table of n >= 2 points, and the interval whose cubic
// serves it: the one holding it; the first below the table; the last above it (and for NaN).
enum class Reach { Inside, Below, Above };
struct Serving {
  Reach reach;
  std::int64_t i;
};
template <class R>
KOLM_INLINE Serving serving_interval(const R* x, const R& xv, std::int64_t n) {
  if (x[0] <= xv && xv <= x[n - 1]) {
    std::int64_t i = 0;
    while (i < n - 2 && x[i + 1] < xv) ++i;
    return {Reach::Inside, i};
  }
  if (xv < x[0]) return {Reach::Below, 0};
  return {Reach::Above, n - 2};
}

// v := the curve at xv from the serving interval's coefficients c, extended beyond the table along
// the end tangents. Inside, one statement in the twin over the point, the ends of its interval and
// the coefficients.
template <class R>
KOLM_INLINE void evaluate_interval(const R* x, const R* c, Serving s, const R& xv, R& v, std::int64_t n) {
  if (s.reach == Reach::Inside) {
    v = cubic(along(xv, x[s.i], x[s.i + 1]), c[3], c[2], c[1], c[0]);
  } else if (s.reach == Reach::Below) {
    v = c[0] + (xv - x[0]) * c[1] / (x[1] - x[0]);
  } else {
    const R u = (xv - x[n - 1]) / (x[n - 1] - x[n - 2]);
    v = (c[0] + c[1] + c[2] + c[3]) + (c[1] + 2.0 * c[2] + 3.0 * c[3]) * u;
  }
}

// Above yhi the value becomes yhi, then below ylo it becomes ylo.
template <class R>
KOLM_INLINE void clamp_value(R& v, double ylo, double yhi) {
  if (v > yhi) v = yhi;
  if (v < ylo) v = ylo;
}

}  // namespace

template <class R>
void PCFIT(std::int64_t n, const double* y, const R* x, R* coef, std::int64_t method) {
  if (n < 2) return;
  if (n == 2 || method == kPiecewiseLinear) {
    for (std::int64_t i = 0; i < n - 1; ++i) {
      coef[4 * i] = y[i];
      make_line(coef + 4 * i, y[i + 1] - y[i]);
    }
  } else if (monotone_fit(n, method)) {
    PCHMONO(n, y, x, coef);
  } else {
    fit_parabola_blend(n, y, x, coef);
  }
}

namespace detail {

template <class R>
void remove_turning_points(R* c, double dy) {
  if (abs(value(c[2])) <= 1e-15 && abs(value(c[3])) <= 1e-15) return;
  // Turning points of the cubic: zeros of c1 + 2 c2 t + 3 c3 t^2.
  R t[2];
  int count;
  if (abs(value(c[3])) > 1e-15) {
    const R disc = c[2] * c[2] - c[1] * (3.0 * c[3]);
    if (disc < 0.0) return;
    const R root = sqrt(disc);
    t[0] = (root - c[2]) / (3.0 * c[3]);
    t[1] = -(root + c[2]) / (3.0 * c[3]);
    count = 2;
  } else {
    t[0] = -(c[1] / (2.0 * c[2]));
    count = 1;
  }
  bool moved = false;
  for (int j = 0; j < count; ++j) {
    if (0.25 < t[j] && t[j] < 0.75) {
      make_line(c, dy);
      return;
    }
    if (0.0 < t[j] && t[j] <= 0.25) {
      t[j] = kmax(-0.01, -0.25 * t[j]);
      moved = true;
    } else if (0.75 <= t[j] && t[j] < 1.0) {
      t[j] = 1.0 + kmin(0.01, 0.25 * (1.0 - t[j]));
      moved = true;
    }
  }
  if (!moved) return;
  // Rebuild with the slope proportional to q (t - t1)(t - t2), keeping c0 and the end value.
  R q, b, e;
  if (count == 2) {
    q = 0.3333333333333333;
    b = -0.5 * (t[0] + t[1]);
    e = t[0] * t[1];
  } else {
    e = c[2] * (-2.0 * t[0]);
    b = c[2];
    q = c[3];
  }
  const R sum = (b + q) + e;
  if (abs(value(sum)) <= 1e-15) {
    make_line(c, dy);
    return;
  }
  const R phi = dy / sum;
  c[3] = q * phi;
  c[2] = b * phi;
  c[1] = e * phi;
}

}  // namespace detail

template <class R>
void PCFITFIX(std::int64_t n, const double* y, const R* x, R* coef, std::int64_t method) {
  PCFIT(n, y, x, coef, method);
  if (monotone_fit(n, method)) return;
  for (std::int64_t i = 0; i + 1 < n; ++i) detail::remove_turning_points(coef + 4 * i, y[i + 1] - y[i]);
}

template <class R>
void fitted_curve_value(std::int64_t n, const double* y, const R* x, const R& xv, R& yout, double ylo, double yhi) {
  const Serving s = serving_interval(x, xv, n);
  R c[4] = {unset_real<R>(), unset_real<R>(), unset_real<R>(), unset_real<R>()};
  parabola_blend_interval(n, y, x, s.i, c);
  detail::remove_turning_points(c, y[s.i + 1] - y[s.i]);
  R v = unset_real<R>();
  evaluate_interval(x, c, s, xv, v, n);
  clamp_value(v, ylo, yhi);
  yout = v;
}

template <class R>
void PCEVAL(const R* x, const R* coef, const R& xv, R& yout, std::int64_t n, double ylo, double yhi) {
  // The twin forms the result in place, without a copy of its rows: each statement writes it whole
  // after reading its operands. The base works on a local value and stores it once.
  [[maybe_unused]] double held = 0.0;
  R& v = [&]() -> R& {
    if constexpr (is_dual<R>) {
      return yout;
    } else {
      return held;
    }
  }();
  if (n < 2) {
    v = RMISS;  // no curve
  } else {
    const Serving s = serving_interval(x, xv, n);
    evaluate_interval(x, coef + 4 * s.i, s, xv, v, n);
  }
  clamp_value(v, ylo, yhi);
  if constexpr (!is_dual<R>) yout = v;
}

template <class R>
void PCHMONO(std::int64_t n, const double* y, const R* x, R* coef) {
  if (n < 2) return;
  R* d = coef + (3 * n - 4);
  std::int64_t changes = 0;
  PCHSLOPE(n, x, y, d, 1, changes);
  for (std::int64_t i = 0; i + 1 < n; ++i) {
    R* c = coef + 4 * i;
    PCHTOPOLY(x[i], x[i + 1], y[i], y[i + 1], d[i], d[i + 1], c[0], c[1], c[2], c[3]);
  }
}

template <class R>
void PCHSLOPE(std::int64_t n, const R* x, const double* f, R* d, std::int64_t incfd, std::int64_t& ierr) {
  ierr = 0;
  if (n < 2) return;
  const auto fv = [&](std::int64_t i) { return f[i * incfd]; };
  const auto dv = [&](std::int64_t i) -> R& { return d[i * incfd]; };
  R h1 = x[1] - x[0];
  R del1 = (fv(1) - fv(0)) / h1;
  double reference = value(del1);  // last non-zero secant, for counting direction changes
  if (n <= 2) {
    dv(0) = del1;
    dv(n - 1) = del1;
    return;
  }
  R h2 = x[2] - x[1];
  R del2 = (fv(2) - fv(1)) / h2;
  R hs = h1 + h2;
  // End slopes: three-point formula, kept in the direction of the end secant and, where the
  // data turn, within three times it.
  const auto end_slope = [&](R& slope, const R& end_secant) {
    if (SIGNPROD(value(slope), value(end_secant)) <= 0.0) {
      slope = 0.0;
    } else if (SIGNPROD(value(del1), value(del2)) < 0.0) {
      const R limit = 3.0 * end_secant;
      if (abs(value(slope)) > abs(value(limit))) slope = limit;
    }
  };
  dv(0) = del1 * ((h1 + hs) / hs) + del2 * (-h1 / hs);
  end_slope(dv(0), del1);
  for (std::int64_t i = 1; i <= n - 2; ++i) {
    if (i >= 2) {
      h1 = h2;
      del1 = del2;
      h2 = x[i + 1] - x[i];
      hs = h1 + h2;
      del2 = (fv(i + 1) - fv(i)) / h2;
    }
    dv(i) = 0.0;
    const double turn = SIGNPROD(value(del1), value(del2));
    if (turn < 0.0) {
      ++ierr;
      reference = value(del2);
    } else if (turn == 0.0) {
      if (del2 != 0.0) {
        if (SIGNPROD(reference, value(del2)) < 0.0) ++ierr;
        reference = value(del2);
      }
    } else {
      // Harmonic mean of the secants with weights from the interval lengths.
      const R t3 = hs + hs + hs;
      const R w1 = (hs + h1) / t3;
      const R w2 = (hs + h2) / t3;
      const R dmax = kmax(abs(del1), abs(del2));
      const R dmin = kmin(abs(del1), abs(del2));
      dv(i) = dmin / (w1 * (del1 / dmax) + w2 * (del2 / dmax));
    }
  }
  dv(n - 1) = del1 * (-h2 / hs) + del2 * ((h2 + hs) / hs);
  end_slope(dv(n - 1), del2);
}

template <class R>
void PCHTOPOLY(const R& x1, const R& x2, double f1, double f2, const R& d1, const R& d2, R& c0, R& c1, R& c2, R& c3) {
  const R h = x2 - x1;
  const R delta = (f2 - f1) / h;
  const R e1 = (d1 - delta) / h;
  const R e2 = (d2 - delta) / h;
  const R h2 = h * h;
  const R k1 = d1 * h;
  const R k2 = -(e1 + e1 + e2) * h2;
  const R k3 = ((e1 + e2) / h) * h * h2;
  c0 = f1;
  c1 = k1;
  c2 = k2;
  c3 = k3;
}

KOLM_INSTANTIATE_ROUTINES(PCFIT, PCFITFIX, PCEVAL, PCHMONO, PCHSLOPE, PCHTOPOLY, fitted_curve_value)
KOLM_INSTANTIATE_ROUTINES(detail::remove_turning_points)
// The two-row type on which a routine forms its partials along two quantities once.
template decltype(fitted_curve_value<BasicDual<2>>) fitted_curve_value<BasicDual<2>>;

}  // namespace kolm::numeric
