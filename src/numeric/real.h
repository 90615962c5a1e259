// Elementary operations of the engine's real types (double and Dual).
//
// Engine routines call these, never std::max/std::min/fmax/fmin on reals, so that one template
// gives both the base routine and its derivative twin. Each Dual form returns the value the
// double form returns and carries the derivative by the rules of the derivative convention:
// zero partials where a function has no derivative (sqrt at and below 0, x^c at 0, asin/acos
// outside |u| < 1), +1 for |x| at 0, half each on a kmax/kmin tie.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric/dual.h"

namespace kolm::numeric {

// Missing markers.
inline constexpr std::int64_t IMISS = 99999999;
inline constexpr double RMISS = 1e35;

// ---- double forms -------------------------------------------------------------------------
inline double sqrt(double x) { return std::sqrt(x); }
inline double pow(double x, double c) { return std::pow(x, c); }
inline double exp(double x) { return std::exp(x); }
inline double log(double x) { return std::log(x); }
inline double log10(double x) { return std::log10(x); }
inline double sin(double x) { return std::sin(x); }
inline double cos(double x) { return std::cos(x); }
inline double tan(double x) { return std::tan(x); }
inline double tanh(double x) { return std::tanh(x); }
inline double atan(double x) { return std::atan(x); }
inline double asin(double x) { return std::asin(x); }
inline double acos(double x) { return std::acos(x); }
inline double abs(double x) { return std::fabs(x); }
inline double cbrt(double x) { return std::cbrt(x); }
// |a| with the sign of b (negative only when b < 0).
inline double sign(double a, double b) { return b < 0.0 ? -std::fabs(a) : std::fabs(a); }
// a > b ? a : b; the second operand on a tie or NaN.
inline double kmax(double a, double b) { return a > b ? a : b; }
inline double kmin(double a, double b) { return a < b ? a : b; }

// ---- Dual forms ---------------------------------------------------------------------------
inline Dual sqrt(const Dual& x) {
  const double r = std::sqrt(x.v);
  return chain(r, x.v > 0.0 ? 0.5 / r : 0.0, x);
}
namespace detail {
// x^(c-1) from r = x^c without a second power where r allows it (x != 0).
inline double pow_less_one(double x, double c, double r) {
  return (r != 0.0 && std::isfinite(r)) ? r / x : std::pow(x, c - 1.0);
}
}  // namespace detail

// x^c: partial c*x^(c-1), zero at x = 0 whatever c.
inline Dual pow(const Dual& x, double c) {
  const double r = std::pow(x.v, c);
  return chain(r, x.v != 0.0 ? c * detail::pow_less_one(x.v, c, r) : 0.0, x);
}
// x^y with an active exponent: d/dx y*x^(y-1) (0 at x = 0), d/dy ln(x)*x^y for x > 0, else 0.
inline Dual pow(const Dual& x, const Dual& y) {
  const double r = std::pow(x.v, y.v);
  const double dx = x.v != 0.0 ? y.v * detail::pow_less_one(x.v, y.v, r) : 0.0;
  const double dy = x.v > 0.0 ? std::log(x.v) * r : 0.0;
  return chain2(r, dx, x, dy, y);
}
inline Dual pow(double x, const Dual& y) {
  const double r = std::pow(x, y.v);
  return chain(r, x > 0.0 ? std::log(x) * r : 0.0, y);
}
inline Dual exp(const Dual& x) {
  const double r = std::exp(x.v);
  return chain(r, r, x);
}
inline Dual log(const Dual& x) { return chain(std::log(x.v), 1.0 / x.v, x); }
inline Dual log10(const Dual& x) { return chain(std::log10(x.v), 1.0 / (x.v * 2.302585092994046), x); }
inline Dual sin(const Dual& x) { return chain(std::sin(x.v), std::cos(x.v), x); }
inline Dual cos(const Dual& x) { return chain(std::cos(x.v), -std::sin(x.v), x); }
inline Dual tan(const Dual& x) {
  const double c = std::cos(x.v);
  return chain(std::tan(x.v), 1.0 / (c * c), x);
}
inline Dual tanh(const Dual& x) {
  const double r = std::tanh(x.v);
  return chain(r, 1.0 - r * r, x);
}
inline Dual atan(const Dual& x) { return chain(std::atan(x.v), 1.0 / (1.0 + x.v * x.v), x); }
inline Dual asin(const Dual& x) {
  const double a = std::fabs(x.v) < 1.0 ? 1.0 / std::sqrt((1.0 - x.v) * (1.0 + x.v)) : 0.0;
  return chain(std::asin(x.v), a, x);
}
inline Dual acos(const Dual& x) {
  const double a = std::fabs(x.v) < 1.0 ? -1.0 / std::sqrt((1.0 - x.v) * (1.0 + x.v)) : 0.0;
  return chain(std::acos(x.v), a, x);
}
inline Dual abs(const Dual& x) { return chain(std::fabs(x.v), x.v >= 0.0 ? 1.0 : -1.0, x); }
inline Dual cbrt(const Dual& x) {
  const double r = std::cbrt(x.v);
  return chain(r, x.v != 0.0 ? r / (3.0 * x.v) : 0.0, x);
}
// Sign transfer; b carries no derivative.
inline Dual sign(const Dual& a, double b) {
  const double s = (a.v != 0.0 && b != 0.0) ? ((a.v > 0.0) == (b > 0.0) ? 1.0 : -1.0) : 0.0;
  return chain(sign(a.v, b), s, a);
}
inline Dual sign(const Dual& a, const Dual& b) { return sign(a, b.v); }
inline double sign(double a, const Dual& b) { return sign(a, b.v); }

inline Dual kmax(const Dual& a, const Dual& b) {
  if (a.v > b.v) return a;
  if (b.v > a.v) return b;
  return chain2(b.v, 0.5, a, 0.5, b);  // tie or NaN: half each
}
inline Dual kmin(const Dual& a, const Dual& b) {
  if (a.v < b.v) return a;
  if (b.v < a.v) return b;
  return chain2(b.v, 0.5, a, 0.5, b);
}
// A constant operand carries a zero derivative: the result is the constant itself, or half of
// the other operand's derivative on a tie.
inline Dual kmax(const Dual& a, double b) {
  if (a.v > b) return a;
  if (b > a.v) return Dual(b);
  return chain(b, 0.5, a);
}
inline Dual kmax(double a, const Dual& b) {
  if (a > b.v) return Dual(a);
  if (b.v > a) return b;
  return chain(b.v, 0.5, b);
}
inline Dual kmin(const Dual& a, double b) {
  if (a.v < b) return a;
  if (b < a.v) return Dual(b);
  return chain(b, 0.5, a);
}
inline Dual kmin(double a, const Dual& b) {
  if (a < b.v) return Dual(a);
  if (b.v < a) return b;
  return chain(b.v, 0.5, b);
}

// ---- conversions --------------------------------------------------------------------------
// Real to 64-bit integer by truncation toward zero, saturating at the integer range; NaN gives 0.
inline std::int64_t to_int(double x) {
  if (!(x == x)) return 0;
  if (x >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}
inline std::int64_t to_int(const Dual& x) { return to_int(x.v); }
// Nearest integer (halves away from zero), saturating like to_int.
inline std::int64_t to_nint(double x) { return to_int(std::round(x)); }
inline std::int64_t to_nint(const Dual& x) { return to_nint(x.v); }

}  // namespace kolm::numeric
