// Forward-mode dual numbers for the derivative twins of the engine routines.
//
// Every numerical routine is written once as a template over its real type R and instantiated
// for double (the base routine) and Dual (its derivative twin). A Dual carries a value and the
// derivatives along up to g_pmax directions; the number of directions in use is set once per
// exported twin entry (set_active_directions, per thread) and derivative work covers that many only.
// The value part is always computed exactly as the double routine computes it (same operations
// in the same order), so a twin's values equal its base's bit for bit.
//
// The derivative type is written once over its capacity. Dual has room for g_pmax directions and
// carries the count in use, set per call. A type of smaller capacity carries all its rows at every
// statement, a count known at compile time: no count test, no loop set-up, and the rows of a
// statement in registers. Dual1 carries exactly one direction (the directional derivative, the
// most common call) in 16 bytes; a twin entry called with one direction may run its Dual1
// routine. Types of different capacity never meet in one expression (an expression keeps its
// leaves' capacity).
//
// Derivatives are carried per statement. Arithmetic on Duals does not make Duals: it makes an
// expression, Expr<N>, which holds the value (computed at once, as double computes it) and, for
// each of the N Dual operands (leaves) it involves, the partial derivative of the whole expression
// with respect to that leaf and a pointer to the leaf's derivative rows. Only when an expression
// becomes a named Dual (construction or assignment) are derivatives formed, in one loop over the
// active directions:
//
//     y.d[k] = c_1 * x_1.d[k] + c_2 * x_2.d[k] + ... + c_N * x_N.d[k]
//
// the partials c_j having been formed once, outside the loop. Element k of the result reads only
// element k of the leaves, so y = y * z reads the old y (read before write).
//
// Rules for code written over R (they keep expressions safe):
// - Bind reals to a named R (`const R y = a * b;`), never to `auto`. An expression refers to the
//   Duals it was made from; to make that safe, an expression can only be used as a temporary:
//   a named expression (`auto y = a * b;`) does not convert to R and cannot enter arithmetic,
//   so it fails to compile where it is used.
// - A function or lambda that returns a real declares its return type R (`-> R`), so that it
//   never hands out an expression that refers to its own locals. The zero finders check this.
// - A template that deduces R from its arguments gets named Duals (or R(expr)), since an
//   expression is not a Dual.
// - `cond ? e1 : e2` compiles for two expressions (the result has room for the leaves of both),
//   an expression and a constant, or an expression and a Dual (the result is a Dual).
// - Constants (doubles, integers) enter by value: their values are used at once.
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace kolm::numeric {

inline constexpr int g_pmax = 100;

// The direction count belongs to the thread that runs the twin call, so twin calls on different
// threads never see each other's count. It is read at every statement of a twin: the initial-exec
// model makes that read one load from the thread pointer.
#if defined(__GNUC__)
#define KOLM_FAST_TLS __attribute__((tls_model("initial-exec")))
#else
#define KOLM_FAST_TLS
#endif

namespace detail {
// Directions in use by the running twin call on this thread; 0 means values only.
inline constinit thread_local int active_directions KOLM_FAST_TLS = 0;
// Derivative rows of a quantity that carries none: the leaf that stands for a constant.
inline constexpr double zero_rows[g_pmax] = {};
}  // namespace detail

// KOLM_INLINE: a function whose body every caller takes in. KOLM_INLINE_LAMBDA, placed after a
// lambda's parameters: the same for a lambda (which takes no `inline`). An unoptimised build (the
// sanitizer builds) inlines nothing by force: there every local of a body taken in keeps a slot of
// its own in the caller's frame, and a walk that takes its lambdas in at each of its steps would
// make frames of hundreds of kilobytes.
#if defined(__GNUC__) && defined(__OPTIMIZE__)
#define KOLM_INLINE inline __attribute__((always_inline))
#define KOLM_INLINE_LAMBDA __attribute__((always_inline))
#else
#define KOLM_INLINE inline
#define KOLM_INLINE_LAMBDA
#endif

inline int active_directions() { return detail::active_directions; }
inline void set_active_directions(int n) { detail::active_directions = n < 0 ? 0 : (n > g_pmax ? g_pmax : n); }
// Whether derivatives are being carried (at least one active direction).
inline bool carrying_derivatives() { return detail::active_directions > 0; }

// Whether a derivative type of the given capacity carries all its rows at every statement.
template <int Capacity>
inline constexpr bool fixed_rows = Capacity < g_pmax;
// The rows a derivative type of the given capacity works on: all of them for a fixed type, the
// call's count otherwise.
template <int Capacity>
KOLM_INLINE int directions_of() {
  if constexpr (fixed_rows<Capacity>) {
    return Capacity;
  } else {
    return active_directions();
  }
}
// Whether the partials of a statement are needed: always for a fixed type (its twin runs only
// with directions), with at least one direction otherwise.
template <int Capacity>
KOLM_INLINE bool carrying() {
  if constexpr (fixed_rows<Capacity>) {
    return true;
  } else {
    return carrying_derivatives();
  }
}

// Tag of the constructor that leaves the derivative rows unset, for results whose rows are all
// written next.
struct UnsetDerivatives {};

// Loops over directions have no loop-carried dependence: a result is either a fresh object or
// one of the operands, element k reading only element k.
#if defined(__GNUC__) && !defined(__clang__)
#define KOLM_DIRECTIONS_LOOP _Pragma("GCC ivdep")
#elif defined(__clang__)
#define KOLM_DIRECTIONS_LOOP _Pragma("clang loop vectorize(assume_safety)")
#else
#define KOLM_DIRECTIONS_LOOP
#endif

namespace detail {
// Derivative kernels over the first n directions. A single direction, the most common case,
// runs without loop set-up.
//
// Fills and copies of up to 32 directions move whole blocks of rows of a size the compiler
// expands into a few vector moves (no library call, no string instruction); the rows beyond n
// that come along are not meaningful (see Dual::d), and every Dual holds all g_pmax rows, so a
// block never leaves the array. More directions go through the library, whose call then costs
// little against the rows moved.
inline void fill_zero(double* out, int n) {
  if (n == 1) {
    out[0] = 0.0;
  } else if (n < 1) {
    return;
  } else if (n <= 4) {
    std::memset(out, 0, 4 * sizeof(double));
  } else if (n <= 32) {
    for (int k = 0; k < n; k += 8) std::memset(out + k, 0, 8 * sizeof(double));
  } else {
    std::memset(out, 0, static_cast<std::size_t>(n) * sizeof(double));
  }
}
// out and x are distinct.
inline void copy(double* out, const double* x, int n) {
  if (n == 1) {
    out[0] = x[0];
  } else if (n < 1) {
    return;
  } else if (n <= 4) {
    std::memcpy(out, x, 4 * sizeof(double));
  } else if (n <= 8) {
    std::memcpy(out, x, 8 * sizeof(double));
  } else if (n <= 16) {
    std::memcpy(out, x, 16 * sizeof(double));
  } else if (n <= 32) {
    std::memcpy(out, x, 32 * sizeof(double));
  } else {
    std::memcpy(out, x, static_cast<std::size_t>(n) * sizeof(double));
  }
}

// The rows a statement reads were written by earlier statements under the same direction count,
// which the compiler cannot see (the count is read anew at each statement): its warning that a
// row may be read unset is off for this kernel.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// out[k] = c[0]*x[0][k] + c[1]*x[1][k] + ... (summed left to right) for k < n. out may be one of
// the x[j]: element k of every x[j] is read before out[k] is written.
template <std::size_t... J>
KOLM_INLINE void combine(double* out, const double* c, const double* const* x, int n, std::index_sequence<J...>) {
  const double cj[] = {c[J]...};
  const double* xj[] = {x[J]...};
  if (n == 1) {
    out[0] = (... + (cj[J] * xj[J][0]));
    return;
  }
  KOLM_DIRECTIONS_LOOP
  for (int k = 0; k < n; ++k) out[k] = (... + (cj[J] * xj[J][k]));
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace detail

template <int Capacity>
class BasicDual;
// Room for g_pmax directions, the count in use set per call (set_active_directions).
using Dual = BasicDual<g_pmax>;
// Exactly one direction.
using Dual1 = BasicDual<1>;

// An expression over N leaves of capacity C: its value and, per leaf, the partial of the
// expression with respect to that leaf and the leaf's derivative rows. Made by arithmetic and the
// elementary functions; used only as a temporary (see the rules above).
template <int N, int C>
struct Expr {
  static_assert(N >= 1);
  static constexpr int leaves = N;
  static constexpr int capacity = C;
  double v;
  double c[N];
  const double* p[N];

  struct Raw {};
  explicit Expr(Raw) {}
  // A constant (a branch of a conditional that holds a plain number): zero partials.
  Expr(double value) : v(value) {  // NOLINT: a constant is an expression with zero partials
    for (int j = 0; j < N; ++j) {
      c[j] = 0.0;
      p[j] = detail::zero_rows;
    }
  }
  // An expression with fewer leaves, padded with constant leaves (the other branch of a
  // conditional); never the other way round, so `cond ? e1 : e2` has one meaning.
  template <int M>
    requires(M < N)
  Expr(Expr<M, C>&& e) : v(e.v) {  // NOLINT: widening keeps every leaf
    for (int j = 0; j < M; ++j) {
      c[j] = e.c[j];
      p[j] = e.p[j];
    }
    for (int j = M; j < N; ++j) {
      c[j] = 0.0;
      p[j] = detail::zero_rows;
    }
  }
  Expr(Expr&&) = default;
  Expr(const Expr&) = default;
  Expr& operator=(const Expr&) = delete;
  Expr& operator=(Expr&&) = delete;
};

template <class T>
struct is_expr_type : std::false_type {};
template <int N, int C>
struct is_expr_type<Expr<N, C>> : std::true_type {};

template <int Capacity>
class BasicDual {
 public:
  static constexpr int capacity = Capacity;
  double v;             // value
  double d[Capacity];   // derivatives; only the first directions_of<Capacity>() are meaningful

  // Tag of the constructor that leaves the derivative rows unset, for results whose rows are
  // all written next.
  using Unset = UnsetDerivatives;

  BasicDual() : v(0.0) { zero_derivatives(); }
  BasicDual(double value, Unset) : v(value) {}
  BasicDual(double value) : v(value) { zero_derivatives(); }  // NOLINT: a constant carries zero derivatives
  BasicDual(const BasicDual& o) : v(o.v) { copy_derivatives(o); }
  // The statement's derivative loop: an expression becomes a named real.
  template <int N>
  BasicDual(Expr<N, Capacity>&& e) : v(e.v) {  // NOLINT: every expression converts to the real type
    assign_derivatives(e);
  }
  // A named expression (bound with auto) may refer to temporaries that are gone.
  template <int N>
  BasicDual(const Expr<N, Capacity>&) = delete;

  BasicDual& operator=(const BasicDual& o) {
    if (this != &o) {
      v = o.v;
      copy_derivatives(o);
    }
    return *this;
  }
  BasicDual& operator=(double value) {
    v = value;
    zero_derivatives();
    return *this;
  }
  template <int N>
  BasicDual& operator=(Expr<N, Capacity>&& e) {
    v = e.v;
    assign_derivatives(e);
    return *this;
  }
  template <int N>
  BasicDual& operator=(const Expr<N, Capacity>&) = delete;

  // The derivative along direction k (0-based).
  double der(int k) const { return d[k]; }

  void zero_derivatives() {
    if constexpr (fixed_rows<Capacity>) {
      for (int k = 0; k < Capacity; ++k) d[k] = 0.0;
    } else {
      detail::fill_zero(d, active_directions());
    }
  }

  // this = a*x + b*y in the derivative part (values untouched); reads both operands before writing,
  // so either may alias *this.
  void set_linear(double a, const BasicDual& x, double b, const BasicDual& y) {
    const double c[2] = {a, b};
    const double* rows[2] = {x.d, y.d};
    combine_into(c, rows, std::make_index_sequence<2>{});
  }
  void set_scaled(double a, const BasicDual& x) {
    const double* rows[1] = {x.d};
    combine_into(&a, rows, std::make_index_sequence<1>{});
  }

  // Compound assignments: x op= e is x = x op e (the old x read first).
  template <class E>
  BasicDual& operator+=(E&& e);
  template <class E>
  BasicDual& operator-=(E&& e);
  template <class E>
  BasicDual& operator*=(E&& e);
  template <class E>
  BasicDual& operator/=(E&& e);

 private:
  void copy_derivatives(const BasicDual& o) {
    if constexpr (fixed_rows<Capacity>) {
      KOLM_DIRECTIONS_LOOP
      for (int k = 0; k < Capacity; ++k) d[k] = o.d[k];
    } else {
      detail::copy(d, o.d, active_directions());
    }
  }
  template <std::size_t... J>
  KOLM_INLINE void combine_into(const double* c, const double* const* rows, std::index_sequence<J...> s) {
    if constexpr (fixed_rows<Capacity>) {
      const double cj[] = {c[J]...};
      const double* xj[] = {rows[J]...};
      KOLM_DIRECTIONS_LOOP
      for (int k = 0; k < Capacity; ++k) d[k] = (... + (cj[J] * xj[J][k]));
    } else {
      const int n = active_directions();
      if (n > 0) detail::combine(d, c, rows, n, s);
    }
  }
  template <int N>
  KOLM_INLINE void assign_derivatives(const Expr<N, Capacity>& e) {
    combine_into(e.c, e.p, std::make_index_sequence<N>{});
  }
};

template <class T>
struct is_dual_type : std::false_type {};
template <int C>
struct is_dual_type<BasicDual<C>> : std::true_type {};
template <class T>
inline constexpr bool is_dual = is_dual_type<std::remove_cvref_t<T>>::value;

// Operand kinds of the overloads below (A as deduced for a forwarding reference): a Dual (named
// or temporary), an expression temporary (never a named one), a plain number.
template <class A>
concept DualOperand = is_dual<A> || (is_expr_type<std::remove_cvref_t<A>>::value && !std::is_lvalue_reference_v<A>);
template <class A>
concept ScalarOperand = std::is_arithmetic_v<std::remove_cvref_t<A>>;

namespace detail {
// A Dual as an expression: one leaf with partial 1.
template <int C>
KOLM_INLINE Expr<1, C> leaf(const BasicDual<C>& x) {
  Expr<1, C> e{typename Expr<1, C>::Raw{}};
  e.v = x.v;
  e.c[0] = 1.0;
  e.p[0] = x.d;
  return e;
}
template <int N, int C>
KOLM_INLINE Expr<N, C> leaf(Expr<N, C>&& e) {
  return std::move(e);
}
// The number of leaves of an operand.
template <class A>
inline constexpr int leaves_of = decltype(leaf(std::declval<A>()))::leaves;

// Whether the partials of an expression's node are needed (see carrying).
template <int N, int C>
KOLM_INLINE bool carrying(const Expr<N, C>&) {
  return ::kolm::numeric::carrying<C>();
}

// The builders below write every partial and leaf with a constant index (pack expansions, no
// loops), so that the compiler keeps a whole statement's expressions in registers.
template <int N, int C, std::size_t... I>
KOLM_INLINE Expr<N, C> scaled_(double v, double s, const Expr<N, C>& e, std::index_sequence<I...>) {
  Expr<N, C> r{typename Expr<N, C>::Raw{}};
  r.v = v;
  ((r.c[I] = s * e.c[I], r.p[I] = e.p[I]), ...);
  return r;
}
// value v, partials s * e's partials.
template <int N, int C>
KOLM_INLINE Expr<N, C> scaled(double v, double s, const Expr<N, C>& e) {
  return scaled_(v, s, e, std::make_index_sequence<N>{});
}
template <int N, int C, std::size_t... I>
KOLM_INLINE Expr<N, C> revalued_(double v, const Expr<N, C>& e, std::index_sequence<I...>) {
  Expr<N, C> r{typename Expr<N, C>::Raw{}};
  r.v = v;
  ((r.c[I] = e.c[I], r.p[I] = e.p[I]), ...);
  return r;
}
// value v, partials e's partials unchanged (a sum with a constant).
template <int N, int C>
KOLM_INLINE Expr<N, C> revalued(double v, const Expr<N, C>& e) {
  return revalued_(v, e, std::make_index_sequence<N>{});
}
template <int N, int M, int C, std::size_t... I, std::size_t... J>
KOLM_INLINE Expr<N + M, C> joined_(double v, double sa, const Expr<N, C>& a, double sb, const Expr<M, C>& b,
                                   std::index_sequence<I...>, std::index_sequence<J...>) {
  Expr<N + M, C> r{typename Expr<N + M, C>::Raw{}};
  r.v = v;
  ((r.c[I] = sa * a.c[I], r.p[I] = a.p[I]), ...);
  ((r.c[N + J] = sb * b.c[J], r.p[N + J] = b.p[J]), ...);
  return r;
}
// value v, partials sa * a's and sb * b's.
template <int N, int M, int C>
KOLM_INLINE Expr<N + M, C> joined(double v, double sa, const Expr<N, C>& a, double sb, const Expr<M, C>& b) {
  return joined_(v, sa, a, sb, b, std::make_index_sequence<N>{}, std::make_index_sequence<M>{});
}
template <int N, int M, int C, std::size_t... I, std::size_t... J>
KOLM_INLINE Expr<N + M, C> summed_(double v, const Expr<N, C>& a, const Expr<M, C>& b, double sign,
                                   std::index_sequence<I...>, std::index_sequence<J...>) {
  Expr<N + M, C> r{typename Expr<N + M, C>::Raw{}};
  r.v = v;
  ((r.c[I] = a.c[I], r.p[I] = a.p[I]), ...);
  ((r.c[N + J] = sign * b.c[J], r.p[N + J] = b.p[J]), ...);
  return r;
}
// Sum and difference: the second operand's partials times +1 or -1 (exact).
template <int N, int M, int C>
KOLM_INLINE Expr<N + M, C> summed(double v, const Expr<N, C>& a, bool minus, const Expr<M, C>& b) {
  return summed_(v, a, b, minus ? -1.0 : 1.0, std::make_index_sequence<N>{}, std::make_index_sequence<M>{});
}
// value v carrying no derivative, with the room and capacity of e.
template <int N, int C>
KOLM_INLINE Expr<N, C> constant_like(const Expr<N, C>&, double v) {
  return Expr<N, C>(v);
}
// value v, the derivative of a alone (room for M more leaves, constant).
template <int N, int M, int C>
KOLM_INLINE Expr<N + M, C> first_of(double v, const Expr<N, C>& a) {
  return Expr<N + M, C>(revalued(v, a));
}
// value v, the derivative of b alone behind N constant leaves.
template <int N, int M, int C>
KOLM_INLINE Expr<N + M, C> second_of(double v, const Expr<M, C>& b) {
  Expr<N + M, C> r(v);
  for (int j = 0; j < M; ++j) {
    r.c[N + j] = b.c[j];
    r.p[N + j] = b.p[j];
  }
  return r;
}
}  // namespace detail

// A Dual with value v whose derivative is a*dx (+ b*dy): the chain rule through one (two)
// operands, for rules written out by hand.
template <int C>
inline BasicDual<C> chain(double v, double a, const BasicDual<C>& x) {
  BasicDual<C> r(v, UnsetDerivatives{});
  r.set_scaled(a, x);
  return r;
}
template <int C>
inline BasicDual<C> chain2(double v, double a, const BasicDual<C>& x, double b, const BasicDual<C>& y) {
  BasicDual<C> r(v, UnsetDerivatives{});
  r.set_linear(a, x, b, y);
  return r;
}

// The value of a real, dropping any derivative. The only way from Dual to double.
inline double value(double x) { return x; }
template <int C>
inline double value(const BasicDual<C>& x) {
  return x.v;
}
template <int N, int C>
inline double value(Expr<N, C>&& e) {
  return e.v;
}
template <int N, int C>
double value(const Expr<N, C>&) = delete;

// The value of a real, or of an expression that is still to be used whole (a bound that looks at
// its operand before it takes it): read in place, the derivatives left where they are.
template <class R>
inline double peek_value(const R& x) {
  if constexpr (is_expr_type<R>::value) {
    return x.v;
  } else {
    return value(x);
  }
}

// Arithmetic.
template <class A>
  requires DualOperand<A>
KOLM_INLINE auto operator+(A&& a) {
  return detail::leaf(std::forward<A>(a));
}
template <class A>
  requires DualOperand<A>
KOLM_INLINE auto operator-(A&& a) {
  const auto e = detail::leaf(std::forward<A>(a));
  return detail::scaled(-e.v, -1.0, e);
}

template <class A, class B>
  requires DualOperand<A> && DualOperand<B>
KOLM_INLINE auto operator+(A&& a, B&& b) {
  const auto ea = detail::leaf(std::forward<A>(a));
  const auto eb = detail::leaf(std::forward<B>(b));
  return detail::summed(ea.v + eb.v, ea, false, eb);
}
template <class A, class B>
  requires DualOperand<A> && DualOperand<B>
KOLM_INLINE auto operator-(A&& a, B&& b) {
  const auto ea = detail::leaf(std::forward<A>(a));
  const auto eb = detail::leaf(std::forward<B>(b));
  return detail::summed(ea.v - eb.v, ea, true, eb);
}
template <class A, class B>
  requires DualOperand<A> && DualOperand<B>
KOLM_INLINE auto operator*(A&& a, B&& b) {
  const auto ea = detail::leaf(std::forward<A>(a));
  const auto eb = detail::leaf(std::forward<B>(b));
  return detail::joined(ea.v * eb.v, eb.v, ea, ea.v, eb);
}
template <class A, class B>
  requires DualOperand<A> && DualOperand<B>
KOLM_INLINE auto operator/(A&& a, B&& b) {
  const auto ea = detail::leaf(std::forward<A>(a));
  const auto eb = detail::leaf(std::forward<B>(b));
  const double q = ea.v / eb.v;
  const double inv = 1.0 / eb.v;  // one division serves both partials
  return detail::joined(q, inv, ea, -q * inv, eb);
}

template <class A, class B>
  requires DualOperand<A> && ScalarOperand<B>
KOLM_INLINE auto operator+(A&& a, B b) {
  const auto ea = detail::leaf(std::forward<A>(a));
  return detail::revalued(ea.v + static_cast<double>(b), ea);
}
template <class A, class B>
  requires ScalarOperand<A> && DualOperand<B>
KOLM_INLINE auto operator+(A a, B&& b) {
  const auto eb = detail::leaf(std::forward<B>(b));
  return detail::revalued(static_cast<double>(a) + eb.v, eb);
}
template <class A, class B>
  requires DualOperand<A> && ScalarOperand<B>
KOLM_INLINE auto operator-(A&& a, B b) {
  const auto ea = detail::leaf(std::forward<A>(a));
  return detail::revalued(ea.v - static_cast<double>(b), ea);
}
template <class A, class B>
  requires ScalarOperand<A> && DualOperand<B>
KOLM_INLINE auto operator-(A a, B&& b) {
  const auto eb = detail::leaf(std::forward<B>(b));
  return detail::scaled(static_cast<double>(a) - eb.v, -1.0, eb);
}
template <class A, class B>
  requires DualOperand<A> && ScalarOperand<B>
KOLM_INLINE auto operator*(A&& a, B b) {
  const auto ea = detail::leaf(std::forward<A>(a));
  const double s = static_cast<double>(b);
  return detail::scaled(ea.v * s, s, ea);
}
template <class A, class B>
  requires ScalarOperand<A> && DualOperand<B>
KOLM_INLINE auto operator*(A a, B&& b) {
  const auto eb = detail::leaf(std::forward<B>(b));
  const double s = static_cast<double>(a);
  return detail::scaled(s * eb.v, s, eb);
}
template <class A, class B>
  requires DualOperand<A> && ScalarOperand<B>
KOLM_INLINE auto operator/(A&& a, B b) {
  const auto ea = detail::leaf(std::forward<A>(a));
  const double s = static_cast<double>(b);
  return detail::scaled(ea.v / s, 1.0 / s, ea);
}
template <class A, class B>
  requires ScalarOperand<A> && DualOperand<B>
KOLM_INLINE auto operator/(A a, B&& b) {
  const auto eb = detail::leaf(std::forward<B>(b));
  const double q = static_cast<double>(a) / eb.v;
  return detail::scaled(q, -q / eb.v, eb);
}

// Compound assignments. With a plain number a sum or difference leaves the derivative as it is.
template <int Cap>
template <class E>
BasicDual<Cap>& BasicDual<Cap>::operator+=(E&& e) {
  if constexpr (ScalarOperand<E>) {
    v = v + static_cast<double>(e);
  } else {
    static_assert(DualOperand<E>, "a named expression (bound with auto) cannot be added: bind it to R");
    *this = *this + std::forward<E>(e);
  }
  return *this;
}
template <int Cap>
template <class E>
BasicDual<Cap>& BasicDual<Cap>::operator-=(E&& e) {
  if constexpr (ScalarOperand<E>) {
    v = v - static_cast<double>(e);
  } else {
    static_assert(DualOperand<E>, "a named expression (bound with auto) cannot be subtracted: bind it to R");
    *this = *this - std::forward<E>(e);
  }
  return *this;
}
template <int Cap>
template <class E>
BasicDual<Cap>& BasicDual<Cap>::operator*=(E&& e) {
  static_assert(ScalarOperand<E> || DualOperand<E>, "a named expression (bound with auto) cannot multiply: bind it to R");
  *this = *this * std::forward<E>(e);
  return *this;
}
template <int Cap>
template <class E>
BasicDual<Cap>& BasicDual<Cap>::operator/=(E&& e) {
  static_assert(ScalarOperand<E> || DualOperand<E>, "a named expression (bound with auto) cannot divide: bind it to R");
  *this = *this / std::forward<E>(e);
  return *this;
}

// Comparisons use values only.
#define KOLM_DUAL_COMPARE(op)                                                         \
  template <class A, class B>                                                         \
    requires(DualOperand<A> && (DualOperand<B> || ScalarOperand<B>)) ||               \
            (ScalarOperand<A> && DualOperand<B>)                                      \
  KOLM_INLINE bool operator op(A&& a, B&& b) {                                        \
    return value(std::forward<A>(a)) op value(std::forward<B>(b));                    \
  }
KOLM_DUAL_COMPARE(<)
KOLM_DUAL_COMPARE(>)
KOLM_DUAL_COMPARE(<=)
KOLM_DUAL_COMPARE(>=)
KOLM_DUAL_COMPARE(==)
KOLM_DUAL_COMPARE(!=)
#undef KOLM_DUAL_COMPARE

}  // namespace kolm::numeric
