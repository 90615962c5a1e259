// Reverse-communication zero finder with secant, quadratic and rational steps and bracketing.
#include "numeric/reverse_zero_finder.h"

#include <cmath>
#include <limits>

namespace kolm::numeric {
namespace {

constexpr double kEps = kZeroFinderEps;
constexpr double kAbsent = 1e30;  // no step limit, no slope

bool usable_slope(double s) { return abs(s) > kEps && abs(s) < kAbsent; }
// Whether a and b have the same sign, the sign of 0 counting as positive.
bool same_sign(double a, double b) { return (a < 0.0) == (b < 0.0); }
// Whether x + t lies short of the bracket end x + db, seen in the direction of t.
bool short_of(double t, double db) { return (db - t) * t > 0.0; }

// One call's working values and the rules that choose its step.
template <class R>
struct Step {
  ZeroFinderState<R>& s;
  std::int64_t n;       // this call's status count
  std::int64_t status;  // the status as the rules leave it (0: converged, negative: an ending)
  double tol;
  double limit;  // step limit of this call
  R xc, rc;      // the current point
  R xp, rp;      // the previous point
  R step = 0.0;
  R b = 0.0;  // a new slope estimate when has_b
  bool has_b = false;
  bool advance = true;  // the history advances at the end
  R q = 0.0;            // the bracket's residual, 0 without a bracket
  R s1 = 0.0;

  bool bracket() const { return q != 0.0; }
  void set_b(const R& v) {
    b = v;
    has_b = true;
  }

  void first_call(const R& x, const R& r, double L, const R& lo, const R& hi);
  void later_call(const R& x, const R& r, double L);
  void secant();
  void no_root(const R& t0, const R& v);
  void fractional();
};

// Initial call: the first step from the slope or the step size.
template <class R>
void Step<R>::first_call(const R& x, const R& r, double L, const R& lo, const R& hi) {
  xc = x;
  rc = r;
  limit = L;
  if (usable_slope(value(s.Slope))) {
    step = -r / s.Slope;
    if ((x <= lo && step <= 0.0) || (x >= hi && step >= 0.0)) return;
  } else if (abs(value(r)) > tol) {
    const double m = abs(value(s.MaxStep));
    if (m > kEps && m < kAbsent) {
      step = s.MaxStep;
    } else {
      step = sign(0.01 * (abs(x) + 0.01), s.MaxStep);
    }
  }
  if (abs(value(r)) <= tol) {
    status = 0;
    return;
  }
  const R magnitude = kmin(kmax(kmax(abs(step), 0.001 * abs(x)), 1e-6), L);
  step = sign(magnitude, step);
  limit = 2.0 * abs(value(step));
  if (x + step < lo || x + step > hi) {
    const R middle = 0.5 * (lo + hi);
    step = sign(step, middle - x);
  }
}

// Later calls: rules on the residual's history.
template <class R>
void Step<R>::later_call(const R& x, const R& r, double L) {
  xc = x;
  rc = r;
  limit = L;
  const double rv = value(r);
  // Large jump of the residual: step back three quarters of the way.
  if (abs(rv) > 1000.0 * kmax(kmax(abs(value(s.FPrev)), abs(value(s.FOld))), 100.0)) {
    if (!same_sign(rv, value(s.FPrev)) &&
        (s.FBracket == 0.0 || abs(value(x - s.XPrev)) < abs(value(s.XBracket - s.XPrev)))) {
      s.FBracket = r;
      s.XBracket = x;
    }
    step = 0.75 * (s.XPrev - x);
    advance = false;
    return;
  }
  if (abs(rv) > 0.8 * abs(value(s.FBest))) {
    ++s.creeping;
  } else if (s.creeping > 0) {
    --s.creeping;
  }
  if (abs(rv) < abs(value(s.FBest))) {
    s.FBest = r;
    s.XBest = x;
  }
  if (rv == 0.0) return;
  if (x == s.XPrev || (s.FOld != 0.0 && x == s.XOld)) {
    status = -6;
    return;
  }
  // Flat residual.
  const double fp = value(s.FPrev);
  if (abs(rv - fp) <= kEps * (abs(rv) + abs(fp))) {
    if (abs(rv) <= tol) return;
    advance = false;
    if (s.FBracket == 0.0) {
      if (n >= 15 || (n >= 6 && s.FOld == 0.0)) {
        status = -7;
        return;
      }
      step = sign(kmax(0.001 * abs(x), 2.0 * abs(x - s.XPrev)), value(x - s.XPrev));
      s.XPrev = x;
    } else {
      s.XPrev = x;
      step = 0.5 * (s.XBracket - x);
    }
    return;
  }
  // The current and the previous point, the better one current while no older point exists.
  if (s.FOld == 0.0 && abs(rv) > abs(fp)) {
    xc = s.XPrev;
    rc = s.FPrev;
    xp = x;
    rp = r;
    s.FPrev = r;
    s.XPrev = x;
  } else {
    xp = s.XPrev;
    rp = s.FPrev;
  }
  const double a_min = 1e-4 * kmax(abs(value(xc)), 0.001);
  if (!same_sign(value(rp), value(rc))) {
    s.FBracket = rp;
    s.XBracket = xp;
  }
  q = s.FBracket;
  const double xb = value(s.XBracket), xo = value(s.XOld), xcv = value(xc), xpv = value(xp);
  if ((n > 20 || s.creeping >= 4) && bracket() && abs(xb - xcv) > 0.2 * abs(xo - xb)) return fractional();
  // Jump to the bracket when the iteration creeps towards the root from one side.
  if (s.creeping >= 3 && s.jumped == 0 && bracket() && abs(xcv - xb) < 0.5 * abs(xo - xb) &&
      ((xb < xcv && xcv < xpv && xcv < xo) || (xb > xcv && xcv > xpv && xcv > xo))) {
    s.FBracket = 0.0;
    s.jumped = 1;
    s.creeping = 0;
    if (abs(value(rc)) < abs(value(rp))) {
      s.FBest = rc;
      s.XBest = xc;
    } else {
      s.FBest = rp;
      s.XBest = xp;
    }
    step = s.XBracket - xc;
    return;
  }
  s1 = (rp - rc) / (xp - xc);
  if (s.FOld == 0.0) return secant();
  const R s2 = (s.FOld - rp) / (s.XOld - xp);
  R sb = s2;
  if (!((xpv - xcv) * (xo - xpv) > 0.0)) sb = (s.FOld - rc) / (s.XOld - xc);
  const R& sa = s1;
  const double spread = abs(value(sb) - value(sa));
  const double scale = abs(abs(value(sb)) + value(sa));
  if (value(sa) * value(sb) <= 0.0) {
    s.curvature = 1;
  } else if (s.curvature == 0 && spread > 0.5 * scale) {
    // Rational step for a strongly curved function.
    const R d = rc - s1 * s.FOld / s2;
    if (bracket() || value(rc - s.FOld) * value(d) > 0.0) {
      const R t = -(xc - s.XOld) * rc / d;
      if ((!bracket() || short_of(value(t), xb - xcv)) && abs(value(t)) > kEps * abs(xcv)) {
        step = t;
        return;
      }
    }
  }
  if (spread <= 1e-5 * scale) return secant();
  // The parabola through the three points, in t = x - xc.
  const R a = (s2 - s1) / (s.XOld - xc);
  const R bq = s1 - (xp - xc) * a;
  const R t0 = -bq / (2.0 * a);
  const R v = (a * t0 + bq) * t0 + rc;
  if (value(a) * value(v) > 0.0) return no_root(t0, v);
  if (bq == 0.0) return secant();
  const R disc = 1.0 - 4.0 * a * rc / (bq * bq);
  if (disc < 0.0) return secant();
  const R t1 = -(bq / a) * (1.0 + sqrt(disc)) / 2.0;
  const R t2 = rc / (a * t1);
  if (!bracket()) {
    step = t2;
  } else {
    const R db = s.XBracket - xc;
    const double dbv = value(db), t1v = value(t1), t2v = value(t2);
    if (t2v * dbv <= 0.0 && t1v * dbv <= 0.0) return fractional();
    if (t2v * dbv > 0.0 && short_of(t2v, dbv)) {
      step = t2;
    } else if (t1v * dbv > 0.0 && short_of(t1v, dbv)) {
      step = t1;
    } else {
      step = 0.9 * db;
    }
  }
  if (abs(value(step)) <= kEps * abs(xcv)) return secant();
  if (abs(xpv - xcv) > a_min) {
    if (abs(xo - xpv) <= a_min) {
      set_b(s1);
    } else {
      const R slope_at_step = bq + 2.0 * a * step;
      set_b(same_sign(value(slope_at_step), value(s1)) ? slope_at_step : R(0.0));
    }
  }
}

// Secant step through the current and the previous point.
template <class R>
void Step<R>::secant() {
  const double xcv = value(xc);
  if (abs(value(xp) - xcv) > 1e-4 * kmax(abs(xcv), 0.001)) set_b(s1);
  if (rc == rp) {
    if (bracket()) return fractional();
    status = -7;
    step = 0.0;
    return;
  }
  step = -rc / s1;
  if (abs(value(step)) <= kEps * abs(xcv) && abs(value(rc)) > tol) {
    if (!bracket()) {
      step = sign(4.0 * kEps * abs(xc), value(step));
    } else {
      step = sign(kmax(abs(step), 0.0625 * abs(s.XBracket - (xc + step))), value(step));
    }
  }
  if (bracket()) {
    const R db = s.XBracket - xc;
    if (value(step) * value(db) <= 0.0) return fractional();
    if (!short_of(value(step), value(db)) && abs(value(rc)) > tol) step = sign(0.9 * abs(db), value(step));
  }
}

// The parabola has no root: fractional step with a bracket, else a step to its extremum.
template <class R>
void Step<R>::no_root(const R& t0, const R& v) {
  if (bracket()) return fractional();
  if (s.curvature == 0) return secant();
  if (abs(value(v - rc)) <= tol / 2.0) status = -5;
  s.curvature = 2;
  set_b(R(0.0));
  step = t0;
}

// Fractional step towards the bracket.
template <class R>
void Step<R>::fractional() {
  s.creeping = s.creeping > 3 ? s.creeping - 3 : 0;
  const double qa = abs(value(q)), ra = abs(value(rc));
  const double part = qa < 0.01 * ra ? 0.75 : (ra < 0.01 * qa ? 0.25 : 0.5);
  step = part * (s.XBracket - xc);
}

}  // namespace

template <class R>
void RCZEROIN(std::int64_t& status, R& x, const R& f, ZeroFinderState<R>& s, std::int64_t limit) {
  const std::int64_t n = status == std::numeric_limits<std::int64_t>::max() ? status : status + 1;
  const R r = f - s.Target;
  const bool later = n > 2 && s.FPrev != 0.0;
  // A function value that is not a number ends the search at the best point.
  if (std::isnan(value(r))) {
    if (later) x = s.XBest;
    s.Slope = 0.0;
    status = -2;
    return;
  }
  const double maxstep = abs(value(s.MaxStep));
  const double L = maxstep <= kEps ? kAbsent : maxstep;
  const R lo = s.XLow < s.XHigh ? s.XLow : s.XHigh;
  const R hi = s.XLow < s.XHigh ? s.XHigh : s.XLow;

  Step<R> w{s, n, status, kmax(abs(value(s.Tolerance)), kEps), L, x, r, x, r};
  if (!later) {
    s.FPrev = s.XPrev = s.FOld = s.XOld = s.FBracket = s.XBracket = 0.0;
    s.creeping = s.jumped = s.curvature = 0;
    s.FBest = r;
    s.XBest = x;
    if (!(hi > lo)) {
      status = -1;
      return;
    }
    if (x < lo || x > hi) {
      status = n;
      x = x < lo ? lo : hi;
      return;
    }
    w.first_call(x, r, L, lo, hi);
  } else {
    w.later_call(x, r, L);
  }

  // Final processing: step limit, bounds, slope, history, status.
  const double rc = abs(value(w.rc));
  if (rc <= w.tol) w.step = 0.0;
  R xn = w.xc + w.step;
  if (abs(value(w.step)) > w.limit) {
    s.creeping = 0;
    double pmin = value(w.xc), pmax = pmin;
    if (s.FPrev != 0.0) {
      pmin = kmin(pmin, value(s.XPrev));
      pmax = kmax(pmax, value(s.XPrev));
    }
    if (s.FOld != 0.0) {
      pmin = kmin(pmin, value(s.XOld));
      pmax = kmax(pmax, value(s.XOld));
    }
    if (xn < pmin - w.limit) xn = pmin - w.limit;
    if (xn > pmax + w.limit) xn = pmax + w.limit;
  }
  if (xn <= lo) {
    xn = lo;
    if (w.xc <= lo) w.status = -3;
    if (s.XPrev <= lo) s.FPrev = 0.0;
  } else if (xn >= hi) {
    xn = hi;
    if (w.xc >= hi) w.status = -4;
    if (s.XPrev >= hi) s.FPrev = 0.0;
  }
  if (w.has_b) {
    if (!usable_slope(value(s.Slope))) s.Slope = w.b;
    s.Slope = same_sign(value(w.b), value(s.Slope)) ? w.b : R(0.0);
  }
  if (w.advance && w.status > 0) {
    s.FOld = s.FPrev;
    s.XOld = s.XPrev;
    s.FPrev = w.rc;
    s.XPrev = w.xc;
  }
  if (rc <= w.tol) {
    w.status = limit < 0 ? -2 : 0;
  } else if (abs(value(xn) - value(w.xc)) <= kEps * abs(value(w.xc)) && w.status > 0) {
    w.status = limit < -8 ? -2 : -8;
  } else if (n > limit) {
    w.status = -2;
  } else if (w.status >= 0) {
    w.status = n;
  }
  if (w.status == -2 || w.status == -5 || w.status == -6 || w.status == -7) s.Slope = 0.0;
  x = xn;
  status = w.status;
}

template void RCZEROIN<double>(std::int64_t&, double&, const double&, ZeroFinderState<double>&, std::int64_t);
template void RCZEROIN<Dual>(std::int64_t&, Dual&, const Dual&, ZeroFinderState<Dual>&, std::int64_t);

}  // namespace kolm::numeric
