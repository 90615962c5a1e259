// Correlations shared by the valve-tray methods: the Glitsch capacity factor, the downcomer design
// velocity, the valve dry pressure drop, the valve-tray diameter sizing, the downcomer pairing and
// the pass rates of the Ballast and Flexitray ratings; and the working cells of the ratings, the
// sums over their passes and the forming of an expression whose value a value-only result reads.
#pragma once

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "numeric/real.h"
#include "trays/pass_geometry.h"

namespace kolm::trays {

// A tray rating method whose correlations are inlined into it (small per-pass routines whose
// calls would otherwise cost more than their bodies, and whose unused outputs then cost nothing).
#if defined(__GNUC__)
#define KOLM_FLATTEN [[gnu::flatten]]
#else
#define KOLM_FLATTEN
#endif

// Working cells of a rating method that are each written before anything reads them. A derivative
// cell starts with its derivative rows unset, so the twin does not fill rows that are overwritten
// next; a double cell is left uninitialised, as a plain local array is.
template <class R>
struct ScratchPasses : PassArray<R> {
  ScratchPasses()
    requires(!numeric::is_dual<R>)
  = default;
  ScratchPasses()
    requires(numeric::is_dual<R>)
      : PassArray<R>(unset_pass_cells<R>()) {}
};

// The value of a real or of an expression (a temporary of the statement that forms it): what a
// result reported as a value reads of an expression that is formed into another result.
template <class T>
double value_of(const T& x) {
  if constexpr (std::is_arithmetic_v<T>) {
    return x;
  } else {
    return x.v;
  }
}

// Forms the expression (or real) e into a result, form(e) assigning it within a larger
// expression, and returns the value of e, for a result that reads it as a value: e is formed
// into that result alone, with no statement of its own.
template <class E, class Form>
double form_keeping_value(E&& e, Form&& form) {
  const double v = value_of(e);
  std::forward<Form>(form)(std::forward<E>(e));
  return v;
}

// Forms the larger (Larger) or the smaller of the expressions (or reals) a and b into a result,
// form(e) assigning it within a larger expression: kmax(a, b) or kmin(a, b). In the twin the
// operand chosen by value is formed alone, so that the statement carries no constant leaves for
// the other; a tie takes kmax or kmin as they stand. An operand that is not a number (formed from
// an input the call has no value for) gives no extremum: it is formed itself.
template <bool Larger, class A, class B, class Form>
void form_extremum(A&& a, B&& b, Form&& form) {
  if constexpr (std::is_arithmetic_v<std::remove_cvref_t<A>> && std::is_arithmetic_v<std::remove_cvref_t<B>>) {
    std::forward<Form>(form)(std::isnan(a) ? a : Larger ? numeric::kmax(a, b) : numeric::kmin(a, b));
  } else {
    const double va = value_of(a), vb = value_of(b);
    if ((Larger ? va > vb : va < vb) || std::isnan(va)) {
      std::forward<Form>(form)(std::forward<A>(a));
    } else if ((Larger ? vb > va : vb < va) || std::isnan(vb)) {
      std::forward<Form>(form)(std::forward<B>(b));
    } else if constexpr (Larger) {
      std::forward<Form>(form)(numeric::kmax(std::forward<A>(a), std::forward<B>(b)));
    } else {
      std::forward<Form>(form)(numeric::kmin(std::forward<A>(a), std::forward<B>(b)));
    }
  }
}

// kmax(a, b) (Larger) or kmin(a, b) as a named real, formed as form_extremum forms it.
template <bool Larger, class R, class A, class B>
R extremum_of(A&& a, B&& b) {
  R r = numeric::unset_real<R>();
  form_extremum<Larger>(std::forward<A>(a), std::forward<B>(b), [&r](auto&& e) { r = std::forward<decltype(e)>(e); });
  return r;
}

// Downcomer k of an n-pass Ballast or Flexitray tray (1 <= n <= 4, 0 <= k < n): fed by the
// liquid, weir and crest of pass `feed`, through clearance area cell k, working against the tray
// pressure drop of pass `against` (passes 1-4 as cells 0-3).
struct DowncomerPairing {
  std::size_t feed, against;
};
inline const DowncomerPairing& valve_downcomer_pairing(std::size_t n, std::size_t k) {
  static constexpr DowncomerPairing kPairs[4][4] = {
      {{0, 0}},
      {{0, 1}, {1, 0}},
      {{2, 0}, {1, 1}, {0, 2}},
      {{2, 0}, {3, 1}, {0, 2}, {1, 3}},
  };
  return kPairs[n - 1][k];
}

// The vapour rate of a pass in ft3/s and the liquid rate in gal/min from the mass flows (kg/s) and
// densities (kg/m3), as the Ballast and Flexitray correlations form them.
template <class R>
R vapour_cfs(const R& vmass, const R& rhov) {
  return vmass / rhov * 35.3147;
}
template <class R>
void liquid_gpm(const R& lmass, const R& rhol, R& gpm) {
  gpm = lmass / rhol * 264.18 * 60.0;
}
template <class R>
R liquid_gpm(const R& lmass, const R& rhol) {
  R gpm = numeric::unset_real<R>();
  liquid_gpm(lmass, rhol, gpm);
  return gpm;
}

// The liquid volume (m3) over the passes 0 .. n-1 (n = 1 .. 4) into volume: the sum from 0, in
// pass order, of area (m2) times 0.001 times height (mm), formed as one statement.
template <class R>
void pass_volume(std::size_t n, const PassArray<R>& area, const PassArray<R>& height, R& volume) {
  const PassArray<R>& a = area;
  const PassArray<R>& h = height;
  switch (n) {
    case 1:
      volume = 0.0 + a[0] * 0.001 * h[0];
      return;
    case 2:
      volume = 0.0 + a[0] * 0.001 * h[0] + a[1] * 0.001 * h[1];
      return;
    case 3:
      volume = 0.0 + a[0] * 0.001 * h[0] + a[1] * 0.001 * h[1] + a[2] * 0.001 * h[2];
      return;
    default:
      volume = 0.0 + a[0] * 0.001 * h[0] + a[1] * 0.001 * h[1] + a[2] * 0.001 * h[2] + a[3] * 0.001 * h[3];
  }
}

// Glitsch capacity factor CAF (ft/s) from the vapour density (lb/ft3), the tray spacing (in) and
// the system factor.
template <class R>
void GLCAF(const R& rhov, const R& ts, const R& sf, R& caf);

// The terms of GLCAF that the tray spacing ts (in) alone sets: the factor of the vapour density
// (lb/ft3) over 1000 and the term at zero vapour density.
template <class R>
void glitsch_caf_spacing_terms(const R& ts, R& slope, R& base) {
  slope = -688.266 / (ts * ts) - 16.0006 - 0.210573 * ts + 189.264 / ts;
  base = (0.00674028 * ts + 5.73775 - 31.794 / ts) / 10.0;
}

// GLCAF from its spacing terms (named reals or expressions, each read once), with the vapour
// density in lb/ft3 given as lb_per * rhov (1 for a density in lb/ft3, the factor from kg/m3 for
// one in kg/m3: the product is formed where it is read).
template <class R, class S, class B>
void glitsch_caf(const R& rhov, double lb_per, const R& ts, S&& slope, B&& base, const R& sf, R& caf) {
  using numeric::kmin;
  if (lb_per * numeric::value(rhov) < 0.17) {
    const R a = kmin(std::forward<S>(slope) * (lb_per * rhov) / 1000.0 + std::forward<B>(base),
                     numeric::pow(ts, 0.65) * numeric::pow(lb_per * rhov, 1.0 / 6.0) / 12.0);
    caf = sf * kmin(0.65 - 0.05 * (lb_per * rhov), a);
  } else {
    caf = sf * kmin(0.65 - 0.05 * (lb_per * rhov), std::forward<S>(slope) * (lb_per * rhov) / 1000.0 +
                                                       std::forward<B>(base));
  }
}

// Downcomer design velocity. irec = (tray type, kind used for tray types other than 3, 4, 5);
// rrec = (liquid density kg/m3, vapour density kg/m3, factor, tray spacing m);
// out = (design velocity m/s, residence time s). Kind 1 (Glitsch) has no residence time (RMISS);
// a kind outside 1 to 3 has no correlation and returns RMISS in both cells.
template <class R>
void DCDESVEL(const std::int64_t* irec, const R* rrec, R* out);

// The exponent of the opening correction of the valve dry pressure drop, from the load term
// T = a x^(c m) + b x^2 at the load x per valve, with m = x^p and x2 = x^2 formed by the caller:
// b x^2 ((-m - p m ln x) c + 2) / T. The fit's coefficients carry no derivative.
template <class R>
R valve_load_term_slope(double a, double b, double c, double p, const R& x, const R& m, const R& x2) {
  return b * x2 * ((-m - p * m * numeric::log(x)) * c + 2.0) / (a * numeric::pow(x, c * m) + b * x2);
}

// Dry pressure drop (mm of liquid) of a valve tray by valve type. weight is the passive factor of
// the static term, thick its active factor; the valve opening is leg - deck (m); nvalves the
// number of valves. Codes above 10 are reduced by 10.
template <class R>
void VLVDRYDP(std::int64_t code, const R& vmass, const R& rhov, const R& rhol, double weight, const R& thick,
              const R& leg, const R& deck, std::int64_t nvalves, R& dp);

// Start residual of the valve-tray diameter in the side-segment half-angle theta, with
// rrec = (vapour load ft3/s, liquid gpm per pass, downcomer area per pass ft2, CAF, fraction of
// flood). Zero when the column area equals the active area plus two downcomer areas.
template <class R>
R VLVDIARES(const R& theta, const R* rrec);

// Results of the valve-tray diameter sizing (SI units).
template <class R>
struct ValveDiameter {
  R weirl = 0.0;     // weir length, the chord of the side downcomer (m)
  R vdc = 0.0;       // design downcomer velocity times the design fraction of flood (m/s)
  double caf0 = 0.0; // CAF / system factor (ft/s)
  R caf = 0.0;       // Glitsch capacity factor (ft/s)
  R vload = 0.0;     // vapour load (m3/s)
  R fpath = 0.0;     // flow-path length (m)
  R adc = 0.0;       // downcomer area per pass (m2)
  R aact = 0.0;      // active area per pass (m2)
  R diam = 0.0;      // column diameter (m)
};

// The status of a valve-tray diameter sizing whose iteration ran out of steps.
constexpr std::int64_t kValveSizingOutOfSteps = -3;

// Column diameter, downcomer area and width, weir length, flow path and active area of a valve
// tray at one stage for a design fraction of flood, by the Glitsch capacity method. npass 1 to 4;
// dcmin the minimum downcomer area as a fraction of the column area. status: -1 when the vapour
// density exceeds 5.5 lb/ft3, -2 when in addition the liquid density is below 35 lb/ft3, -3 when
// an iteration ran out of steps (every output then holds the last iterate, in SI units); left as
// the caller set it otherwise. The mass flows are not read.
template <class R>
void VLVDIASZ(const R& lmass, const R& vmass, const R& qliq, const R& qvap, const R& rhol, const R& rhov, const R& sf,
              const R& ff, const R& tspace, std::int64_t npass, double dcmin, ValveDiameter<R>& out,
              std::int64_t& status);

}  // namespace kolm::trays
