// The elementary operations of numeric/real.h for Sacado's forward-mode types, so that the
// engine's templates instantiate with them for the reference benchmark. Include before any
// engine source: the engine calls these as numeric::f(x), found where the template is defined.
//
// Sacado expressions keep references to their operands, so constants are taken by reference
// here and every function whose result must outlive its operands returns the Fad type itself.
// The derivative rules at special points (ties of kmax/kmin, sqrt at 0) are close enough to the
// engine's for timing; derivatives are not compared.
#pragma once

#include <Sacado.hpp>

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "numeric/real.h"

namespace kolm::numeric {

template <class T>
concept SacadoReal =
    Sacado::IsExpr<std::remove_cvref_t<T>>::value || Sacado::IsADType<std::remove_cvref_t<T>>::value;

// The Fad type of a Fad or of an expression over Fads.
template <class T>
using fad_of = typename Sacado::BaseExprType<std::remove_cvref_t<T>>::type;

}  // namespace kolm::numeric

namespace kolm_sacado_math {
// Sacado's own functions, found by argument-dependent lookup away from kolm::numeric.
using std::acos;
using std::asin;
using std::atan;
using std::cbrt;
using std::cos;
using std::exp;
using std::fabs;
using std::log;
using std::log10;
using std::pow;
using std::sin;
using std::sqrt;
using std::tan;
using std::tanh;
template <class T>
auto sqrt_(const T& x) { return sqrt(x); }
template <class T>
auto exp_(const T& x) { return exp(x); }
template <class T>
auto log_(const T& x) { return log(x); }
template <class T>
auto log10_(const T& x) { return log10(x); }
template <class T>
auto sin_(const T& x) { return sin(x); }
template <class T>
auto cos_(const T& x) { return cos(x); }
template <class T>
auto tan_(const T& x) { return tan(x); }
template <class T>
auto tanh_(const T& x) { return tanh(x); }
template <class T>
auto atan_(const T& x) { return atan(x); }
template <class T>
auto asin_(const T& x) { return asin(x); }
template <class T>
auto acos_(const T& x) { return acos(x); }
template <class T>
auto abs_(const T& x) { return fabs(x); }
template <class T, class U>
auto pow_(const T& x, const U& y) { return pow(x, y); }
}  // namespace kolm_sacado_math

namespace kolm::numeric {

template <SacadoReal T>
double value(const T& x) {
  return x.val();
}
template <SacadoReal T>
double peek_value(const T& x) {
  return x.val();
}

// Forwarding references make these a better match than Sacado's own overloads, which
// argument-dependent lookup also finds where the engine calls a function unqualified.
#define KOLM_SACADO_UNARY(name)                   \
  template <SacadoReal T>                         \
  auto name(T&& x) {                              \
    return kolm_sacado_math::name##_(x);          \
  }
KOLM_SACADO_UNARY(sqrt)
KOLM_SACADO_UNARY(exp)
KOLM_SACADO_UNARY(log)
KOLM_SACADO_UNARY(log10)
KOLM_SACADO_UNARY(sin)
KOLM_SACADO_UNARY(cos)
KOLM_SACADO_UNARY(tan)
KOLM_SACADO_UNARY(tanh)
KOLM_SACADO_UNARY(atan)
KOLM_SACADO_UNARY(asin)
KOLM_SACADO_UNARY(acos)
KOLM_SACADO_UNARY(abs)
#undef KOLM_SACADO_UNARY

template <SacadoReal T>
auto pow(T&& x, const double& c) {
  return kolm_sacado_math::pow_(x, c);
}
template <SacadoReal T, SacadoReal U>
auto pow(T&& x, U&& y) {
  return kolm_sacado_math::pow_(x, y);
}
template <SacadoReal U>
auto pow(const double& x, U&& y) {
  return kolm_sacado_math::pow_(x, y);
}
template <SacadoReal T>
fad_of<T> cbrt(const T& x) {
  const fad_of<T> f(x);
  return kolm_sacado_math::pow_(f, 1.0 / 3.0);
}

template <SacadoReal A, class B>
fad_of<A> sign(const A& a, const B& b) {
  const fad_of<A> f(a);
  const double bv = value(b);
  if (bv < 0.0) return f.val() < 0.0 ? fad_of<A>(f) : fad_of<A>(-f);
  return f.val() < 0.0 ? fad_of<A>(-f) : fad_of<A>(f);
}
template <SacadoReal B>
double sign(double a, const B& b) {
  return sign(a, value(b));
}

namespace detail {
// The operand beyond the other by `beyond` (a greater-than or a less-than), the second one's
// value with half of each derivative on a tie.
template <class F, class Beyond>
F extremum(const F& a, const F& b, Beyond beyond) {
  if (beyond(a.val(), b.val())) return a;
  if (beyond(b.val(), a.val())) return b;
  F r = 0.5 * a + 0.5 * b;
  r.val() = b.val();
  return r;
}
inline bool greater(double a, double b) { return a > b; }
inline bool less(double a, double b) { return a < b; }
}  // namespace detail

#define KOLM_SACADO_EXTREMUM(name, beyond)                                      \
  template <SacadoReal A, SacadoReal B>                                        \
  fad_of<A> name(const A& a, const B& b) {                                     \
    return detail::extremum(fad_of<A>(a), fad_of<A>(b), detail::beyond);       \
  }                                                                            \
  template <SacadoReal A>                                                      \
  fad_of<A> name(const A& a, double b) {                                       \
    return detail::extremum(fad_of<A>(a), fad_of<A>(b), detail::beyond);       \
  }                                                                            \
  template <SacadoReal B>                                                      \
  fad_of<B> name(double a, const B& b) {                                       \
    return detail::extremum(fad_of<B>(a), fad_of<B>(b), detail::beyond);       \
  }
KOLM_SACADO_EXTREMUM(kmax, greater)
KOLM_SACADO_EXTREMUM(kmin, less)
#undef KOLM_SACADO_EXTREMUM

template <SacadoReal T>
std::int64_t to_int(const T& x) {
  return to_int(value(x));
}
template <SacadoReal T>
std::int64_t to_nint(const T& x) {
  return to_nint(value(x));
}

}  // namespace kolm::numeric

// The reference types, p directions fixed at compile time.
namespace kolm::bench {
template <int P>
using SFad = Sacado::Fad::SFad<double, P>;
template <int P>
using CacheFad = Sacado::CacheFad::SFad<double, P>;
}  // namespace kolm::bench

// Explicit instantiations of a routine template for every reference type: X(type) per type.
#define KOLM_FOR_SACADO_TYPES(X)                                                                   \
  X(kolm::bench::SFad<1>) X(kolm::bench::SFad<10>) X(kolm::bench::SFad<100>) X(kolm::bench::CacheFad<1>) \
      X(kolm::bench::CacheFad<10>) X(kolm::bench::CacheFad<100>)
