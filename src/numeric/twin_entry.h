// Entry guard and argument adapters of the exported derivative entries (G_ routines).
//
// An exported twin takes the direction count g_p_ first and, behind every active argument x,
// its derivative array g_x and leading dimension ldg_x. The direction index comes first: the
// derivatives of element i of an array argument are g_x(1..g_p_, i), column i starting i*ldg_x
// doubles after g_x (0-based i); a scalar's g_x holds g_p_ doubles and its ldg_x is not read.
// Rows g_p_ .. ldg_x-1 of a column are never read nor written.
//
// A typical adapter:
//
//   KOLM_EXTERN_C KOLM_API void G_F(const std::int64_t* g_p_, const double* x, const double* g_x,
//                                   const std::int64_t* ldg_x, double* y, double* g_y,
//                                   const std::int64_t* ldg_y) {
//     if (KOLM_TWIN_REFUSED(g_p_, x, y)) return;    // derivatives/twin_guard.h: g_p_ above 100,
//                                                   // a null x or y: one history line, nothing done
//     const numeric::TwinCall call(*g_p_);
//     const numeric::Dual xd = call.load(*x, g_x);  // g_x not read with 0 directions
//     call.store(f<numeric::Dual>(xd), y, g_y);     // g_y not written with 0 directions
//   }
//
// With g_p_ <= 0 the call computes values only: no derivative array nor leading dimension is
// read or written. A null derivative array (or the null leading dimension of an array argument)
// carries no derivatives: an input's are zero, an output's are not written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "numeric/dual.h"
#include "numeric/host_values.h"
#include "numeric/real.h"

namespace kolm::numeric {

// The number of directions an exported twin carries for the host's g_p_: 0 (values only) for
// g_p_ <= 0, g_p_ for 1..g_pmax. An exported twin refuses a larger count before it starts
// (derivatives/twin_guard.h); here one throws std::length_error, which a twin's boundary guard
// turns into its failure.
[[noreturn]] void too_many_directions();
inline int twin_directions(std::int64_t g_p) {
  if (g_p > g_pmax) too_many_directions();
  return g_p <= 0 ? 0 : static_cast<int>(g_p);
}

// The derivative column of element i of an array argument; null (no derivatives) when g or ldg
// is null.
inline double* derivative_column(double* g, const std::int64_t* ldg, std::int64_t i) {
  return g == nullptr || ldg == nullptr ? nullptr : g + i * *ldg;
}
inline const double* derivative_column(const double* g, const std::int64_t* ldg, std::int64_t i) {
  return g == nullptr || ldg == nullptr ? nullptr : g + i * *ldg;
}

// The derivative rows of one argument cell in the caller's array: exactly the call's first n
// rows of the column are read (load_rows) or written (store_rows), never the rows beyond, which
// may lie past the end of the caller's array. One direction, the common case, is a single move.
// A type of fixed capacity carries all its rows: those beyond n are loaded as zero.
template <int C>
inline void load_rows(BasicDual<C>& r, const double* col, int n) {
  if constexpr (fixed_rows<C>) {
    for (int k = 0; k < C; ++k) r.d[k] = k < n ? col[k] : 0.0;
  } else if (n == 1) {
    r.d[0] = col[0];
  } else {
    KOLM_DIRECTIONS_LOOP
    for (int k = 0; k < n; ++k) r.d[k] = col[k];
  }
}
template <int C>
inline void store_rows(const BasicDual<C>& r, double* col, int n) {
  if constexpr (fixed_rows<C>) {
    for (int k = 0; k < C && k < n; ++k) col[k] = r.d[k];
  } else if (n == 1) {
    col[0] = r.d[0];
  } else if (n > 1) {
    std::memcpy(col, r.d, static_cast<std::size_t>(n) * sizeof(double));
  }
}
template <int C>
inline void load_rows(BasicDual<C>& r, const double* col) {
  load_rows(r, col, active_directions());
}
template <int C>
inline void store_rows(const BasicDual<C>& r, double* col) {
  store_rows(r, col, active_directions());
}

namespace detail {
// The rows a statement reads were written under the same direction count (see detail::combine):
// the warning that a row may be read unset is off for this kernel too.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// out[k] = c[0]*x[0][k] + c[1]*x[1][k] + ... (summed left to right, as combine sums) for exactly
// the rows k < n of a caller's column. Four rows a step, each block read before it is written (out
// may be one of the x[j]), then two and one: no library call, no loop set-up past the first step.
template <std::size_t... J>
KOLM_INLINE void combine_rows(double* out, const double* c, const double* const* x, int n,
                              std::index_sequence<J...>) {
  const double cj[] = {c[J]...};
  const double* xj[] = {x[J]...};
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const double r0 = (... + (cj[J] * xj[J][k])), r1 = (... + (cj[J] * xj[J][k + 1])),
                 r2 = (... + (cj[J] * xj[J][k + 2])), r3 = (... + (cj[J] * xj[J][k + 3]));
    out[k] = r0;
    out[k + 1] = r1;
    out[k + 2] = r2;
    out[k + 3] = r3;
  }
  if (k + 2 <= n) {
    const double r0 = (... + (cj[J] * xj[J][k])), r1 = (... + (cj[J] * xj[J][k + 1]));
    out[k] = r0;
    out[k + 1] = r1;
    k += 2;
  }
  if (k < n) out[k] = (... + (cj[J] * xj[J][k]));
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}  // namespace detail

// A statement formed straight into an argument cell: the derivatives of e into exactly the first
// n rows of the caller's column (a type of fixed capacity: at most its own rows), each summed as
// a named real sums it, so that the column holds the rows the real would hold, without the real.
template <int N, int C>
KOLM_INLINE void store_rows(const Expr<N, C>& e, double* col, int n) {
  if constexpr (fixed_rows<C>) {
    if (n >= C) {
      detail::combine_rows(col, e.c, e.p, C, std::make_index_sequence<N>{});
      return;
    }
  }
  detail::combine_rows(col, e.c, e.p, n, std::make_index_sequence<N>{});
}
// A cell without derivative: exactly the first n rows of the caller's column set to zero (in
// blocks, as combine_rows writes them).
KOLM_INLINE void store_zero_rows(double* col, int n) {
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    col[k] = 0.0;
    col[k + 1] = 0.0;
    col[k + 2] = 0.0;
    col[k + 3] = 0.0;
  }
  if (k + 2 <= n) {
    col[k] = 0.0;
    col[k + 1] = 0.0;
    k += 2;
  }
  if (k < n) col[k] = 0.0;
}
// Exactly the first n rows of x into out (distinct columns), in blocks as store_zero_rows writes
// them: no library call, whose set-up would cost more than the few rows of a small count.
KOLM_INLINE void copy_rows(double* out, const double* x, int n) {
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const double r0 = x[k], r1 = x[k + 1], r2 = x[k + 2], r3 = x[k + 3];
    out[k] = r0;
    out[k + 1] = r1;
    out[k + 2] = r2;
    out[k + 3] = r3;
  }
  if (k + 2 <= n) {
    const double r0 = x[k], r1 = x[k + 1];
    out[k] = r0;
    out[k + 1] = r1;
    k += 2;
  }
  if (k < n) out[k] = x[k];
}
// An argument cell read by one statement: value v, derivative rows read straight from rows (the
// caller's column, exactly the rows the statement carries, or detail::zero_rows for none).
template <int C>
KOLM_INLINE Expr<1, C> column_leaf(double v, const double* rows) {
  Expr<1, C> e{typename Expr<1, C>::Raw{}};
  e.v = v;
  e.c[0] = 1.0;
  e.p[0] = rows;
  return e;
}

// One exported twin call: checks g_p_ and sets the active direction count of Dual for the
// duration of the call (the previous count is restored at the end, so an exported twin may also
// be called from inside another twin).
class TwinCall {
 public:
  explicit TwinCall(std::int64_t g_p)
      : n_(twin_directions(g_p)), previous_(active_directions()) {
    set_active_directions(n_);
  }
  ~TwinCall() { set_active_directions(previous_); }
  TwinCall(const TwinCall&) = delete;
  TwinCall& operator=(const TwinCall&) = delete;

  int directions() const { return n_; }
  bool values_only() const { return n_ == 0; }
  // Whether the call runs on the single-direction type Dual1 (one direction).
  bool single_direction() const { return n_ == 1; }

  // A scalar argument: its value with the derivatives g_x[0..g_p_-1] (zero when g_x is null),
  // in a derivative type of any capacity (rows beyond g_p_ zero).
  template <class D = Dual>
  D load(double x, const double* g_x) const {
    D r(x, UnsetDerivatives{});
    load_rows(r, g_x != nullptr ? g_x : detail::zero_rows, n_);
    return r;
  }
  // Writes a scalar result of any capacity: the value to *x, the derivatives to g_x[0..g_p_-1]
  // (none when g_x is null).
  template <int C>
  void store(const BasicDual<C>& r, double* x, double* g_x) const {
    *x = r.v;
    if (g_x != nullptr) store_rows(r, g_x, n_);
  }

  // A scalar input of a correlation, default or property entry, taken in as its base entry takes
  // it (numeric/host_values.h): the value through take_in, the derivatives g_x as they stand.
  template <Missing M = Missing::kept, class D = Dual>
  D take(double x, const double* g_x) const {
    return load<D>(take_in<M>(x), g_x);
  }
  // Hands a result of such an entry back as its base entry does: the value where it is a plain
  // number and every derivative is finite, each with +0 for -0; else the marker with zero
  // derivatives. None are written when g_x is null. A result whose value is a plain number left
  // missing for a derivative alone (a derivative seed the host handed without a value, not a
  // number or infinite, or one the routine formed beyond a double) is noted by `name`, as its
  // entry's line names it (dropped).
  template <Quantity Q = Quantity::any, int C>
  void hand_back(const BasicDual<C>& r, double* x, double* g_x, std::string_view name) const {
    const int rows = fixed_rows<C> && n_ > C ? C : n_;
    const bool value = plain_number(r.v) && !(Q == Quantity::magnitude && r.v < 0.0);
    bool plain = value;
    for (int k = 0; k < rows; ++k) plain = plain && std::isfinite(r.d[k]);
    if (!plain) {
      *x = RMISS;
      if (g_x != nullptr) store_zero_rows(g_x, n_);
      if (value && dropped_.empty()) [[unlikely]] dropped_ = name;
      return;
    }
    *x = r.v + 0.0;
    if (g_x == nullptr) return;
    for (int k = 0; k < rows; ++k) g_x[k] = r.d[k] + 0.0;
  }
  // The same for n elements of an array argument: element i to x[i] and column i of g_x.
  void take(std::int64_t n, const double* x, const double* g_x, const std::int64_t* ldg, Dual* out) const {
    for (std::int64_t i = 0; i < n; ++i) out[i] = take(x[i], n_ > 0 ? derivative_column(g_x, ldg, i) : nullptr);
  }
  void hand_back(std::int64_t n, const Dual* r, double* x, double* g_x, const std::int64_t* ldg,
                 std::string_view name) const {
    for (std::int64_t i = 0; i < n; ++i)
      hand_back(r[i], x + i, n_ > 0 ? derivative_column(g_x, ldg, i) : nullptr, name);
  }
  // The name of the first result handed back missing for a derivative alone (hand_back), empty
  // where none was.
  std::string_view dropped() const { return dropped_; }

  // An array argument of n elements: element i from x[i] and column i of g_x.
  void load(std::int64_t n, const double* x, const double* g_x, const std::int64_t* ldg, Dual* out) const;
  // Writes n array elements: r[i] to x[i] and column i of g_x.
  void store(std::int64_t n, const Dual* r, double* x, double* g_x, const std::int64_t* ldg) const;
  // Writes element i of an array argument only (for results the routine writes on some paths).
  void store_element(std::int64_t i, const Dual& r, double* x, double* g_x, const std::int64_t* ldg) const;

 private:
  int n_;
  int previous_;
  mutable std::string_view dropped_;
};

}  // namespace kolm::numeric
