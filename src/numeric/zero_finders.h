// One-dimensional zero finders shared by the tray and packing engines.
//
// RCROOT works by reverse communication: the caller evaluates its function at X, hands the
// value over and receives the next abscissa to try; the whole state of a search lives in the
// caller's state code and 16-cell block, so searches may be interleaved. BRENTZ is a Brent-type
// bracketing finder that calls the residual itself; its working points are local, so a residual
// may itself run another search.
//
// Both are written once over the real type R (double, or Dual for the derivative twin); the twin
// differentiates the iteration itself, never the residual's slope at the root.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "numeric/real.h"

namespace kolm::numeric {

// Cells of the RCROOT block (0-based; the caller fills kXlo..kFtarget before the first call).
enum RcrootCell : int {
  kXlo = 0,      // lower bound of X
  kXhi = 1,      // upper bound of X
  kFtol = 2,     // tolerance on the residual F - FTARGET
  kXtol = 3,     // tolerance on a step of X
  kStep = 4,     // signed marching step: positive when F is expected to rise with X
  kFtarget = 5,  // target value of F
  kXbest = 6,    // X of the smallest residual magnitude seen
  kGbest = 7,    // that residual
  kGneg = 8,     // residual at kXneg
  kG3 = 9,       // marching: 1 once a bound has been hit; bracketing: residual of the third point
  kGpos = 10,    // residual at kXpos
  kGprev = 11,   // residual of the previous point (marching)
  kXneg = 12,    // bracket end whose residual is <= 0 (marching: restart point)
  kX3 = 13,      // marching: 1 once the direction may no longer be reversed; bracketing: third point
  kXpos = 14,    // bracket end whose residual is > 0
  kXprev = 15,   // previous X (marching)
};
inline constexpr int kRcrootCells = 16;

// One reverse-communication step. state: 1 to start at x; on return 2..5 asks for F at the new
// x, 0 means converged (x is the last point evaluated), -1/-2/-3 both bounds hit without a sign
// change (x := best point, f := FTARGET + its residual; -2 at or below XLO, -3 at or above XHI),
// -4 x outside the bounds or a marching step not above XTOL, -5 x outside the bracket.
// The double form tests bounds and brackets with a relative slack of 1e-15 and accepts an
// interpolated point only 1e-10 inside the bracket; the Dual form uses the plain comparisons, or
// with `steps` as_base the double form's slack and margin, so that it takes every step the double
// form takes and its iterates are the double form's bit for bit.
enum class RcrootSteps : bool { plain, as_base };
template <class R>
void RCROOT(std::int64_t& state, R& x, R& f, R* block, RcrootSteps steps = RcrootSteps::plain);

extern template void RCROOT<double>(std::int64_t&, double&, double&, double*, RcrootSteps);
extern template void RCROOT<Dual>(std::int64_t&, Dual&, Dual&, Dual*, RcrootSteps);

namespace detail {

// The working points of BRENTZ: the iterates a (the one before the latest) and b (the latest), the
// far end c of the bracket, and their residuals fa, fb, fc, named over six reals of the search
// (separate objects, which the compiler keeps apart best). A point that takes another name
// (c := a, the exchange of b and c, a := b) takes its value and derivative rows whole. Reals of a
// per-call direction count (Dual: room for g_pmax rows, copied in blocks) change names by index
// over three of the reals for the points and three for the residuals, so that renaming moves no
// rows; double and the fixed-capacity types, whose copies cost less than an indexed cell, are
// held by name.
template <class R>
inline constexpr bool renamed_by_index = false;
template <int C>
inline constexpr bool renamed_by_index<BasicDual<C>> = !fixed_rows<C>;

template <class R, bool ByIndex = renamed_by_index<R>>
class BrentPoints {
 public:
  // a := p0, b := p1 (as given), with their residuals (evaluate(x, f) writes the residual at x to
  // f, first at a, then at b); c := b.
  template <class Evaluate>
  BrentPoints(R& p0, R& p1, R& p2, R& r0, R& r1, R& r2, const Evaluate& evaluate)
      : a_(p0), b_(p1), c_(p2), fa_(r0), fb_(r1), fc_(r2) {
    evaluate(a_, fa_);
    evaluate(b_, fb_);
    c_ = b_;
    fc_ = fb_;
  }
  const R& a() const { return a_; }
  const R& b() const { return b_; }
  const R& c() const { return c_; }
  const R& fa() const { return fa_; }
  const R& fb() const { return fb_; }
  const R& fc() const { return fc_; }
  void c_takes_a() {
    c_ = a_;
    fc_ = fa_;
  }
  // a := b, b := c, c := a.
  void exchange_b_c() {
    a_ = b_;
    b_ = c_;
    c_ = a_;
    fa_ = fb_;
    fb_ = fc_;
    fc_ = fa_;
  }
  // A step from b: new_b() is the real the new b is written into, from b() alone (here b itself,
  // written in place, a having taken its value); new_fb() then names the new b b, the old one a,
  // and is the real of the new b's residual.
  R& new_b() {
    a_ = b_;
    fa_ = fb_;
    return b_;
  }
  R& new_fb() { return fb_; }

 private:
  R &a_, &b_, &c_, &fa_, &fb_, &fc_;
};

template <class R>
class BrentPoints<R, true> {
 public:
  template <class Evaluate>
  BrentPoints(R& p0, R& p1, R& p2, R& r0, R& r1, R& r2, const Evaluate& evaluate)
      : x_{&p0, &p1, &p2}, f_{&r0, &r1, &r2} {
    evaluate(p0, r0);
    evaluate(p1, r1);
  }
  const R& a() const { return *x_[a_]; }
  const R& b() const { return *x_[b_]; }
  const R& c() const { return *x_[c_]; }
  const R& fa() const { return *f_[a_]; }
  const R& fb() const { return *f_[b_]; }
  const R& fc() const { return *f_[c_]; }
  void c_takes_a() { c_ = a_; }
  void exchange_b_c() {
    a_ = b_;
    b_ = c_;
    c_ = a_;
  }
  // The new b goes into the real that neither the old b (the new a) nor c holds.
  R& new_b() {
    next_ = b_ != c_ ? 3 - b_ - c_ : (b_ + 1) % 3;
    return *x_[next_];
  }
  R& new_fb() {
    a_ = b_;
    b_ = next_;
    return *f_[b_];
  }

 private:
  R* x_[3];
  R* f_[3];
  int a_ = 0, b_ = 1, c_ = 1;  // indices of a, b, c (c := b at the start)
  int next_ = 2;               // index of the new b during a step
};

}  // namespace detail

// A test's probe of the searches that find no root: while it is not 0 on a thread, BRENTZ moves
// the point it hands back from a search that ended without a root (brent_search) by this fraction
// of the point's magnitude and of a unit. A result formed from that point moves with it; one whose
// search found its root, or one that takes a search without a root as no value, does not. The
// library never sets it.
inline constinit thread_local double rootless_probe KOLM_FAST_TLS = 0.0;

namespace detail {
// The point a search without a root hands back, moved by the probe where a test set one.
template <class R>
[[gnu::cold]] R rootless_end(const R& x) {
  const double s = rootless_probe;
  if (s == 0.0) return x;
  return x + s * (abs(value(x)) + 1.0);
}
// Whether residuals (values) of one strict sign hold no sign change between their points.
inline bool one_sign(double f, double g) { return (f > 0.0 && g > 0.0) || (f < 0.0 && g < 0.0); }
}  // namespace detail

// What BRENTZ shows the residuals at the bracket ends by default: nothing.
struct NoEndsView {
  template <class R>
  void operator()(const R&) const {}
};

namespace detail {

// The iteration of BRENTZ (below). rootless: whether it ended without a root, the residual at its
// last point and at the far end of its bracket (and, after the 100 iterations, at the point before
// it) of one strict sign and not 0. A search whose ends' residuals have one sign ends so, unless it
// happened on a sign change between them; one whose ends bracket a sign change keeps one to the end.
template <class R, class Residual, class Lower, class Target, class Ends>
R brent_search(Residual&& residual, const Lower& x1, const R& x2, double tol, const Target& target, const Ends& ends,
               bool& rootless) {
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(residual(x2))>, R>,
                "the residual must return R (declare a lambda `-> R`): a returned expression would refer to the "
                "residual's own locals");
  // The residual less the target at x, written to f; a plain target leaves the residual's
  // derivative as it is.
  const auto evaluate = [&residual, &target](const R& x, R& f) { f = residual(x) - target; };
  // The same at the ends, the residual shown to `ends` first.
  // (captured by reference as a whole: which of them a view reads depends on the view)
  const auto evaluate_end = [&](const R& x, R& f) {
    if constexpr (std::is_same_v<Ends, NoEndsView>) {
      evaluate(x, f);
    } else {
      const R y = residual(x);
      ends(y);
      f = y - target;
    }
  };
  R p0 = R(x1), p1 = x2, p2 = unset_real<R>();                      // the points
  R r0 = unset_real<R>(), r1 = unset_real<R>(), r2 = unset_real<R>();  // their residuals
  detail::BrentPoints<R> points(p0, p1, p2, r0, r1, r2, evaluate_end);
  // Only the iterates, their residuals and the interpolation terms p and q carry derivatives; the
  // step lengths d (last) and e (before last), the tolerance term and the half interval are
  // compared or move b by the smallest step, so the twin forms the derivative of a step only where
  // b takes it, in the statement that moves b.
  R p = unset_real<R>(), q = unset_real<R>();  // written before each read
  double d = 0.0;
  double e = 1e20;
  int count = 1;
  for (;;) {
    if ((points.fb() > 0.0 && points.fc() > 0.0) || (points.fb() < 0.0 && points.fc() < 0.0)) {
      points.c_takes_a();
      d = value(points.b()) - value(points.a());
      e = d;
    }
    if (abs(value(points.fc())) < abs(value(points.fb()))) points.exchange_b_c();
    const double tol1 = 0.5 * tol + 2e-12 * abs(value(points.b()));
    const double xm = 0.5 * (value(points.c()) - value(points.b()));
    if (abs(xm) <= tol1 || points.fb() == 0.0) {
      rootless = one_sign(value(points.fb()), value(points.fc()));
      return points.b();
    }
    bool interpolated = false;
    bool turn = false;  // the interpolated step is |p| / q, with q's sign turned when p > 0
    if (abs(e) >= tol1 && abs(value(points.fa())) > abs(value(points.fb()))) {
      const R& a = points.a();
      const R& b = points.b();
      const R& c = points.c();
      const R& fa = points.fa();
      const R& fb = points.fb();
      const R& fc = points.fc();
      // Secant or inverse quadratic step p / q, with 2 xm formed as 2 (0.5 (c - b)).
      const R s = fb / fa;
      if (a == c) {
        p = 2.0 * (0.5 * (c - b)) * s;
        q = 1.0 - s;
      } else {
        const R q1 = fa / fc;
        const R r = fb / fc;
        p = s * (2.0 * (0.5 * (c - b)) * q1 * (q1 - r) - (b - a) * (r - 1.0));
        q = (q1 - 1.0) * (r - 1.0) * (s - 1.0);
      }
      turn = p > 0.0;
      const double qv = turn ? -value(q) : value(q);
      if (2.0 * abs(value(p)) < kmin(3.0 * xm * qv - abs(tol1 * qv), abs(e * qv))) {
        e = d;
        d = abs(value(p)) / qv;
        interpolated = true;
      }
    }
    if (!interpolated) {  // bisection
      d = 0.5 * (value(points.c()) - value(points.b()));
      e = d;
    }
    R& next = points.new_b();
    const R& b = points.b();
    if (abs(d) > tol1) {  // b + d
      if (!interpolated) {
        next = b + 0.5 * (points.c() - b);
      } else if (turn) {
        next = b + abs(p) / (-q);
      } else {
        next = b + abs(p) / q;
      }
    } else {
      next = b + sign(R(0.5 * tol + 2e-12 * abs(b)), xm);
    }
    evaluate(next, points.new_fb());  // a := b, b := next
    if (++count > 100) {
      rootless = one_sign(value(points.fb()), value(points.fc())) && one_sign(value(points.fb()), value(points.fa()));
      return next;
    }
  }
}

}  // namespace detail

// The zero of residual(x) - target between x1 and x2 to within tol (absolute, on x). residual
// is called as residual(const R& x) -> R, first at x1, then at x2, then once per iteration; after
// 100 iterations the latest point is returned. No test is made that x1 and x2 bracket a zero: a
// search without a root returns a point of the bracket all the same (root_or_no_value takes that
// as no root). The lower end x1 and the target are each either a plain double (no derivative) or
// an R whose derivative the iteration carries; the iterates are the same either way. ends(y) is
// shown the residual at each end (x1, then x2) as it comes, before the target is taken off.
template <class R, class Residual, class Lower, class Target, class Ends = NoEndsView>
  requires(std::is_same_v<Lower, double> || std::is_same_v<Lower, R>) &&
          (std::is_same_v<Target, double> || std::is_same_v<Target, R>)
R BRENTZ(Residual&& residual, const Lower& x1, const R& x2, double tol, const Target& target, const Ends& ends = {}) {
  bool rootless = false;
  R root = detail::brent_search(std::forward<Residual>(residual), x1, x2, tol, target, ends, rootless);
  if (rootless) [[unlikely]]
    root = detail::rootless_end(root);
  return root;
}

namespace detail {
// The search of brentz_or_no_value and root_or_no_value: BRENTZ's iteration (rootless as
// brent_search tells it), or the residual's own NaN at the first end where it is not a number at
// both ends.
template <class R, class Residual, class Lower, class Target>
R search_with_value(Residual&& residual, const Lower& x1, const R& x2, double tol, const Target& target,
                    bool& rootless) {
  int ends_without_value = 0;
  double nan = 0.0;
  R root = brent_search(
      std::forward<Residual>(residual), x1, x2, tol, target,
      [&](const R& y) {
        if (std::isnan(value(y)) && ends_without_value++ == 0) nan = value(y);
      },
      rootless);
  if (ends_without_value == 2) [[unlikely]]
    root = nan;
  return root;
}
}  // namespace detail

// BRENTZ, except that a residual that is not a number at both ends of the bracket (formed from
// an input without value) has no root: the result is then the residual's own NaN at the first
// end, as arithmetic on that input would give (a NaN that marks an input without value keeps its
// mark), where BRENTZ would return one of the ends or an iterate between them. The iterates and
// the root are BRENTZ's otherwise. *without_root, where given, tells whether the search ended
// without a root (brent_search): the point it returns is then no root.
template <class R, class Residual, class Lower, class Target>
  requires(std::is_same_v<Lower, double> || std::is_same_v<Lower, R>) &&
          (std::is_same_v<Target, double> || std::is_same_v<Target, R>)
R brentz_or_no_value(Residual&& residual, const Lower& x1, const R& x2, double tol, const Target& target,
                     bool* without_root = nullptr) {
  bool rootless = false;
  R root = detail::search_with_value(std::forward<Residual>(residual), x1, x2, tol, target, rootless);
  if (without_root != nullptr) *without_root = rootless;
  if (rootless) [[unlikely]]
    root = detail::rootless_end(root);
  return root;
}

// BRENTZ, except that a search without a root gives no value: where it ends with the residual less
// the target of one strict sign at its last point and at the far end of its bracket (no sign change
// between them: the residual has one sign at both ends of the bracket, and the search found no
// crossing between them), the result is not a number (without a payload: lost for a cause of its
// own, which the caller's line names), never a point of the bracket taken for a root; and where
// the residual is not a number at both ends, the residual's own NaN at the first end, as
// brentz_or_no_value gives it. The iterates and the root are BRENTZ's otherwise. *without_root,
// where given, tells whether the search found no root (the first case).
template <class R, class Residual, class Lower, class Target>
  requires(std::is_same_v<Lower, double> || std::is_same_v<Lower, R>) &&
          (std::is_same_v<Target, double> || std::is_same_v<Target, R>)
R root_or_no_value(Residual&& residual, const Lower& x1, const R& x2, double tol, const Target& target,
                   bool* without_root = nullptr) {
  bool rootless = false;
  R root = brentz_or_no_value(std::forward<Residual>(residual), x1, x2, tol, target, &rootless);
  if (without_root != nullptr) *without_root = rootless;
  if (rootless) [[unlikely]]
    root = std::numeric_limits<double>::quiet_NaN();
  return root;
}

}  // namespace kolm::numeric
