// Forward-mode dual numbers for the derivative twins of the engine routines.
//
// Every numerical routine is written once as a template over its real type R and instantiated
// for double (the base routine) and Dual (its derivative twin). A Dual carries a value and the
// derivatives along up to g_pmax directions; the number of directions in use is set once per
// exported twin entry (set_active_directions) and every operation loops over that many only.
// The value part is always computed exactly as the double routine computes it, so a twin's
// values equal its base's bit for bit.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kolm::numeric {

inline constexpr int g_pmax = 100;

namespace detail {
// Directions in use by the running twin call; 0 means values only.
inline int active_directions = 0;
}  // namespace detail

inline int active_directions() { return detail::active_directions; }
inline void set_active_directions(int n) { detail::active_directions = n < 0 ? 0 : (n > g_pmax ? g_pmax : n); }

// Loops over directions have no loop-carried dependence: a result is either a fresh object or
// exactly one of the operands, element k reading only element k.
#if defined(__GNUC__) && !defined(__clang__)
#define KOLM_DIRECTIONS_LOOP _Pragma("GCC ivdep")
#elif defined(__clang__)
#define KOLM_DIRECTIONS_LOOP _Pragma("clang loop vectorize(assume_safety)")
#else
#define KOLM_DIRECTIONS_LOOP
#endif

namespace detail {
// Derivative kernels over the first n directions. A single direction, the most common case,
// runs without loop set-up. The result of an arithmetic kernel may be one of the operands (each
// element is read before it is written).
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
inline void scaled(double* out, double a, const double* x, int n) {
  if (n == 1) {
    out[0] = a * x[0];
    return;
  }
  KOLM_DIRECTIONS_LOOP
  for (int k = 0; k < n; ++k) out[k] = a * x[k];
}
inline void linear(double* out, double a, const double* x, double b, const double* y, int n) {
  if (n == 1) {
    out[0] = a * x[0] + b * y[0];
    return;
  }
  KOLM_DIRECTIONS_LOOP
  for (int k = 0; k < n; ++k) out[k] = a * x[k] + b * y[k];
}
}  // namespace detail


class Dual {
 public:
  double v;          // value
  double d[g_pmax];  // derivatives; only the first active_directions() are meaningful

  // Tag of the constructor that leaves the derivative rows unset, for results whose rows are
  // all written next.
  struct Unset {};

  Dual() : v(0.0) { zero_derivatives(); }
  Dual(double value, Unset) : v(value) {}
  Dual(double value) : v(value) { zero_derivatives(); }  // NOLINT: a constant is a Dual with zero derivatives
  Dual(const Dual& o) : v(o.v) { copy_derivatives(o); }
  Dual& operator=(const Dual& o) {
    if (this != &o) {
      v = o.v;
      copy_derivatives(o);
    }
    return *this;
  }
  Dual& operator=(double value) {
    v = value;
    zero_derivatives();
    return *this;
  }

  // The derivative along direction k (0-based).
  double der(int k) const { return d[k]; }

  void zero_derivatives() { detail::fill_zero(d, active_directions()); }

  // this = a*x + b*y in the derivative part (values untouched); reads both operands before writing,
  // so either may alias *this.
  void set_linear(double a, const Dual& x, double b, const Dual& y) { detail::linear(d, a, x.d, b, y.d, active_directions()); }
  void set_scaled(double a, const Dual& x) { detail::scaled(d, a, x.d, active_directions()); }

  Dual& operator+=(const Dual& x) {
    set_linear(1.0, *this, 1.0, x);
    v = v + x.v;
    return *this;
  }
  Dual& operator-=(const Dual& x) {
    set_linear(1.0, *this, -1.0, x);
    v = v - x.v;
    return *this;
  }
  Dual& operator*=(const Dual& x) {
    const double a = v, b = x.v;
    set_linear(b, *this, a, x);
    v = a * b;
    return *this;
  }
  Dual& operator/=(const Dual& x) {
    const double a = v, b = x.v;
    const double q = a / b;
    const double inv = 1.0 / b;
    set_linear(inv, *this, -q * inv, x);
    v = q;
    return *this;
  }
  Dual& operator+=(double x) {
    v = v + x;
    return *this;
  }
  Dual& operator-=(double x) {
    v = v - x;
    return *this;
  }
  Dual& operator*=(double x) {
    set_scaled(x, *this);
    v = v * x;
    return *this;
  }
  Dual& operator/=(double x) {
    set_scaled(1.0 / x, *this);
    v = v / x;
    return *this;
  }

 private:
  void copy_derivatives(const Dual& o) { detail::copy(d, o.d, active_directions()); }
};

template <class T>
inline constexpr bool is_dual = std::is_same_v<std::remove_cvref_t<T>, Dual>;

// The value of a real, dropping any derivative. The only way from Dual to double.
inline double value(double x) { return x; }
inline double value(const Dual& x) { return x.v; }

// A result with value v whose derivative is a*dx (chain rule through one operand).

inline Dual chain(double v, double a, const Dual& x) {
  Dual r(v, Dual::Unset{});
  r.set_scaled(a, x);
  return r;
}
inline Dual chain2(double v, double a, const Dual& x, double b, const Dual& y) {
  Dual r(v, Dual::Unset{});
  r.set_linear(a, x, b, y);
  return r;
}

// Arithmetic.
inline Dual operator+(const Dual& a) { return a; }
inline Dual operator-(const Dual& a) { return chain(-a.v, -1.0, a); }
inline Dual operator+(const Dual& a, const Dual& b) { return chain2(a.v + b.v, 1.0, a, 1.0, b); }
inline Dual operator-(const Dual& a, const Dual& b) { return chain2(a.v - b.v, 1.0, a, -1.0, b); }
inline Dual operator*(const Dual& a, const Dual& b) { return chain2(a.v * b.v, b.v, a, a.v, b); }
inline Dual operator/(const Dual& a, const Dual& b) {
  const double q = a.v / b.v;
  const double inv = 1.0 / b.v;  // one division serves both partials
  return chain2(q, inv, a, -q * inv, b);
}
inline Dual operator+(const Dual& a, double b) { return chain(a.v + b, 1.0, a); }
inline Dual operator+(double a, const Dual& b) { return chain(a + b.v, 1.0, b); }
inline Dual operator-(const Dual& a, double b) { return chain(a.v - b, 1.0, a); }
inline Dual operator-(double a, const Dual& b) { return chain(a - b.v, -1.0, b); }
inline Dual operator*(const Dual& a, double b) { return chain(a.v * b, b, a); }
inline Dual operator*(double a, const Dual& b) { return chain(a * b.v, a, b); }
inline Dual operator/(const Dual& a, double b) { return chain(a.v / b, 1.0 / b, a); }
inline Dual operator/(double a, const Dual& b) {
  const double q = a / b.v;
  return chain(q, -q / b.v, b);
}

// Comparisons use values only.
#define KOLM_DUAL_COMPARE(op)                                                   \
  inline bool operator op(const Dual& a, const Dual& b) { return a.v op b.v; } \
  inline bool operator op(const Dual& a, double b) { return a.v op b; }        \
  inline bool operator op(double a, const Dual& b) { return a op b.v; }
KOLM_DUAL_COMPARE(<)
KOLM_DUAL_COMPARE(>)
KOLM_DUAL_COMPARE(<=)
KOLM_DUAL_COMPARE(>=)
KOLM_DUAL_COMPARE(==)
KOLM_DUAL_COMPARE(!=)
#undef KOLM_DUAL_COMPARE

}  // namespace kolm::numeric
