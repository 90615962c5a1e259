// Reverse-communication bracketing zero finder.
#include "numeric/zero_finders.h"

#include <array>

#include "numeric/instantiate.h"

namespace kolm::numeric {
namespace {

// Whether the search compares with the plain bounds: the Dual form with its own steps.
template <class R>
bool plain_steps(RcrootSteps steps) {
  return is_dual<R> && steps == RcrootSteps::plain;
}

// The bounds and bracket ends as the search tests them. The double form widens them by
// 1e-15 * max(1, bound) and accepts an interpolated point only 1e-10 * max(|a|, |b|) inside the
// bracket; the Dual form compares with the plain bounds, but where it takes the double form's
// steps.
template <class R>
double widened_low(double lo, RcrootSteps steps) {
  return plain_steps<R>(steps) ? lo : lo - 1e-15 * kmax(1.0, lo);
}
template <class R>
double widened_high(double hi, RcrootSteps steps) {
  return plain_steps<R>(steps) ? hi : hi + 1e-15 * kmax(1.0, hi);
}
template <class R>
double acceptance_margin(double a, double b, RcrootSteps steps) {
  return plain_steps<R>(steps) ? 0.0 : 1e-10 * kmax(abs(a), abs(b));
}

template <class R>
void write_back(const R* w, R* block) {
  for (int i = kXbest; i < kRcrootCells; ++i) block[i] = w[i];
}

// Marching phase (states 1 and 2): steps of |STEP| until the residual changes sign.
template <class R>
void march(std::int64_t& state, R& x, R& f, R* block, R* w, R g, RcrootSteps steps) {
  const double xlo = value(block[kXlo]), xhi = value(block[kXhi]);
  const double lo = widened_low<R>(xlo, steps), hi = widened_high<R>(xhi, steps);
  if (x < lo || x > hi) {
    state = -4;
    return;
  }
  if (state == 1) {
    state = 2;
    w[kXneg] = x;
    w[kXpos] = x;
    w[kXbest] = x;
    w[kGneg] = g;
    w[kGpos] = g;
    w[kGbest] = g;
    w[kX3] = 0.0;
    w[kG3] = 0.0;
    w[kGprev] = 0.0;
    // The first trial goes against the residual: down when STEP and g have the same sign.
    w[kXprev] = x - sign(block[kStep], -value(block[kStep]) * value(g));
  } else {
    if (abs(value(g)) < abs(value(w[kGbest]))) {
      w[kXbest] = x;
      w[kGbest] = g;
    }
    if (value(g) * value(w[kGprev]) < 0.0) {  // sign change: bisect the first bracket
      state = 3;
      if (g > 0.0) {
        w[kXpos] = x;
        w[kGpos] = g;
        x = (w[kXneg] + x) / 2.0;
      } else {
        w[kXneg] = x;
        w[kGneg] = g;
        x = (x + w[kXpos]) / 2.0;
      }
      write_back(w, block);
      return;
    }
    if (abs(value(w[kGprev])) <= abs(value(g)) && w[kX3] == 0.0) {
      // The first trial did not reduce the residual: go back to the start point and turn.
      w[kXprev] = x;
      w[kGprev] = g;
      if (g > 0.0) {
        w[kXneg] = x;
        w[kGneg] = g;
        x = w[kXpos];
        g = w[kGpos];
      } else {
        w[kXpos] = x;
        w[kGpos] = g;
        x = w[kXneg];
        g = w[kGneg];
      }
      w[kX3] = 1.0;
    }
  }

  R next;
  if (block[kXlo] < x && x < block[kXhi]) {
    next = x + sign(block[kStep], value(x) - value(w[kXprev]));  // keep moving away from the previous X
    if (g > 0.0) {
      w[kXpos] = x;
      w[kGpos] = g;
    } else {
      w[kXneg] = x;
      w[kGneg] = g;
    }
  } else {
    if (w[kG3] > 0.0) {  // a bound reached the second time: give the best point
      x = w[kXbest];
      f = block[kFtarget] + w[kGbest];
      state = x >= hi ? -3 : (x <= lo ? -2 : -1);
      write_back(w, block);
      return;
    }
    // First bound: restart from the stored point towards the other bound.
    w[kG3] = 1.0;
    w[kX3] = 1.0;
    const double limit = value(x);
    w[kXprev] = x;
    if (g > 0.0) {
      x = w[kXneg];
      g = w[kGneg];
    } else {
      x = w[kXpos];
      g = w[kGpos];
    }
    next = x + sign(block[kStep], (xlo + xhi) / 2.0 - limit);
  }
  if (abs(value(next) - value(x)) <= value(block[kXtol])) {
    state = -4;
    return;
  }
  w[kXprev] = x;
  w[kGprev] = g;
  x = kmax(block[kXlo], kmin(next, block[kXhi]));
  write_back(w, block);
}

// Bracketing phase (states 3, 4 and 5): bisection, inverse quadratic interpolation through the
// two bracket ends and a third point, or a corrected two-point step, whichever the last three
// points allow.
template <class R>
void close_bracket(std::int64_t& state, R& x, R* block, R* w, const R& g, RcrootSteps steps) {
  R& a = w[kXneg];
  R& b = w[kXpos];
  R& c = w[kX3];
  R& ga = w[kGneg];
  R& gb = w[kGpos];
  R& gc = w[kG3];
  {
    const double lo = kmin(value(a), value(b)), hi = kmax(value(a), value(b));
    if (x <= widened_low<R>(lo, steps) || x >= widened_high<R>(hi, steps)) {
      state = -5;
      return;
    }
  }
  enum class Step { bisect, three_point, corrected };
  Step step;
  R e;
  if (state == 3 || g == gb) {
    c = x;
    gc = g;
    step = (g >= gb || ga >= g) ? Step::bisect : Step::three_point;
  } else {
    // Two-point step from the bracket (a, b) and the current point, corrected by the third point.
    const R p = -ga / (gb - ga);
    R r = ((g - ga) / (gb - g)) * (b - x) / (x - a);
    const double q0 = value(p) / (value(r) - value(p) * value(r) - value(p));
    if (gc != g) {
      const R r3 = ((b - c) * (gc - ga) / (gb - gc)) / (c - a);
      r = r - g * (r3 - r) / (gc - g);
    }
    e = a + p / (r - p - p * r) * (b - a);
    const double t = (value(x) - value(a)) / (value(b) - value(a));
    // New bracket and third point; the distances use the points before the update.
    const double xa = value(a), xb = value(b), xc = value(c), xv = value(x);
    if (g > 0.0) {
      if (gc > 0.0) {
        if (abs(xv - xa) > abs(xc - xa)) {
          b = x;
          gb = g;
        } else {
          b = c;
          gb = gc;
          c = x;
          gc = g;
        }
      } else if (abs(xb - xv) > abs(xc - xa)) {
        b = x;
        gb = g;
      } else {
        a = c;
        ga = gc;
        c = x;
        gc = g;
      }
    } else if (gc < 0.0) {
      if (abs(xb - xc) > abs(xb - xv)) {
        a = c;
        ga = gc;
        c = x;
        gc = g;
      } else {
        a = x;
        ga = g;
      }
    } else if (abs(xb - xc) > abs(xv - xa)) {
      b = c;
      gb = gc;
      c = x;
      gc = g;
    } else {
      a = x;
      ga = g;
    }
    const double shift = abs(q0 - t);
    if (gc >= gb || ga >= gc || c == b || c == a || shift > 0.9) {
      step = Step::bisect;
    } else if (shift < 0.3) {
      step = Step::three_point;
    } else {
      step = Step::corrected;
    }
  }
  if (step == Step::three_point) {
    const R p = -ga / (gb - ga);
    const R r3 = ((b - c) * (gc - ga) / (gb - gc)) / (c - a);
    e = a + p / (r3 - p * r3 - p) * (b - a);
  }
  if (step != Step::bisect) {
    // An interpolated point must lie inside the bracket.
    const double m = acceptance_margin<R>(value(a), value(b), steps);
    if (!(kmin(value(a), value(b)) + m < e && e < kmax(value(a), value(b)) - m)) step = Step::bisect;
  }
  if (step == Step::bisect) {
    if (gc > 0.0) {
      b = c;
      gb = gc;
    } else {
      a = c;
      ga = gc;
    }
    e = (a + b) / 2.0;
    if (e == a || e == b) {  // the bracket cannot be halved
      state = 0;
      return;
    }
  }
  if (abs(value(e) - value(x)) <= value(block[kXtol])) {
    state = 0;
    return;
  }
  state = step == Step::bisect ? 3 : (step == Step::three_point ? 4 : 5);
  x = e;
  write_back(w, block);
}

}  // namespace

template <class R>
void RCROOT(std::int64_t& state, R& x, R& f, R* block, RcrootSteps steps) {
  if (state <= 0) {
    state = 0;
    return;
  }
  // Working copies of the cells the search changes (from kXbest on), written once each: no fill of
  // the derivative rows before the copy. The caller's settings are read from the block itself.
  std::array<R, kRcrootCells> w = unset_reals<R, kRcrootCells>();
  for (int i = kXbest; i < kRcrootCells; ++i) w[i] = block[i];
  R g = f - block[kFtarget];
  if (abs(value(g)) <= value(block[kFtol])) {
    state = 0;
    return;
  }
  if (state <= 2) {
    march(state, x, f, block, w.data(), g, steps);
  } else {
    close_bracket(state, x, block, w.data(), g, steps);
  }
}

KOLM_INSTANTIATE_ROUTINES(RCROOT)

}  // namespace kolm::numeric
