// The arguments of the tray entries as the drivers see them, for R = double (the base entries)
// and R = numeric::Dual or Dual1 (the derivative entries): one typed member per row of the
// entry's argument table (channel/entry_arguments.h). A real argument is a RealCells<R>: the
// caller's cells and, in a derivative entry that carries directions, the derivative array and
// leading dimension of an active argument. Reading an element gives its value with its
// derivatives (none for a passive argument, one whose derivatives are never read, or a base
// call); writing one stores the value and, where the argument has a derivative array, the
// derivatives. Stage arrays are read element by element: a
// driver never copies a whole array into Duals. A write stores what it is given: the entry
// screens its results once, as its last step (trays/finite_results.h).
#pragma once

#include <cstdint>

#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "kolm/engine.h"
#include "numeric/real.h"
#include "numeric/twin_entry.h"

namespace kolm::trays {

// The derivative columns of a real argument: g, the columns (null: no derivatives), and ldg, the
// doubles from one column to the next (array arguments). A base call's arguments have none: g is
// null and takes no room, so that a base entry fills and passes one pointer per real argument.
template <class R, bool = numeric::is_dual<R>>
struct DerivativeColumns {
  double* g = nullptr;
  std::int64_t ldg = 0;
};
template <class R>
struct DerivativeColumns<R, false> {
  static constexpr double* g = nullptr;
  static constexpr std::int64_t ldg = 0;
};

template <class R>
struct RealCells : DerivativeColumns<R> {
  using DerivativeColumns<R>::g;
  using DerivativeColumns<R>::ldg;
  double* x = nullptr;

  RealCells() = default;
  // Cells without derivatives: a base call, or a passive argument of a derivative call.
  RealCells(double* cells) : x(cells) {}  // NOLINT: the cells alone make a passive argument
  // An argument of a derivative call with its derivative array g_x and leading dimension ldg_x.
  // Whether it carries derivatives is settled here, once: not where g_x is null (or, for an
  // array argument, ldg_x), the call is null or carries values only. ldg_x is read here for an
  // array argument only (a scalar's is never read).
  RealCells(double* cells, double* g_x, const std::int64_t* ldg_x, const numeric::TwinCall* call, bool array = true)
      : x(cells) {
    g = call != nullptr && !call->values_only() && (!array || ldg_x != nullptr) ? g_x : nullptr;
    ldg = g != nullptr && array ? *ldg_x : 0;
  }

  // Element i (0-based) with its derivatives, formed straight into the real that receives it.
  KOLM_INLINE R operator[](std::int64_t i) const {
    if constexpr (numeric::is_dual<R>) {
      if constexpr (!numeric::fixed_rows<R::capacity>) {
        return R(leaf(i));
      } else {
        R r(x[i], numeric::UnsetDerivatives{});
        load_derivatives(i, r);
        return r;
      }
    } else {
      return x[i];
    }
  }
  // out = element i with its derivatives, read straight into out.
  KOLM_INLINE void load(std::int64_t i, R& out) const {
    if constexpr (numeric::is_dual<R>) {
      out.v = x[i];
      load_derivatives(i, out);
    } else {
      out = x[i];
    }
  }
  R get() const { return (*this)[0]; }
  double value(std::int64_t i = 0) const { return x[i]; }
  // Element i as a leaf of one statement: a Dual carrying the call's count of directions reads
  // the value and the caller's column in place (no real formed first); other types element i.
  KOLM_INLINE auto leaf(std::int64_t i) const {
    if constexpr (numeric::is_dual<R>) {
      if constexpr (!numeric::fixed_rows<R::capacity>)
        return numeric::column_leaf<R::capacity>(x[i], g != nullptr ? g + i * ldg : numeric::detail::zero_rows);
      else
        return (*this)[i];
    } else {
      return x[i];
    }
  }

  // Writes element i: the value and, where there is a derivative array, the derivatives.
  void set(std::int64_t i, const R& v) const { set(i, v, directions()); }
  void set(const R& v) const { set(0, v); }
  // Writes element i as the statement e, formed straight into the cell.
  template <int N, int C>
  void set(std::int64_t i, numeric::Expr<N, C>&& e) const {
    set(i, std::move(e), directions());
  }
  // Writes element i as v without derivative (a missing result).
  void set_constant(std::int64_t i, double v) const { set_constant(i, v, directions()); }

  // The same writes for a caller that writes many cells in one statement sequence: rows is the
  // call's direction count (directions()), read once by that caller; each returns the value
  // written.
  double set(std::int64_t i, const R& v, int rows) const {
    const double value = numeric::value(v);
    x[i] = value;
    if constexpr (numeric::is_dual<R>) {
      if (g != nullptr) numeric::store_rows(v, g + i * ldg, rows);
    }
    return value;
  }
  template <int N, int C>
  KOLM_INLINE double set(std::int64_t i, numeric::Expr<N, C>&& e, int rows) const {
    static_assert(C == R::capacity, "an expression of another derivative type");
    x[i] = e.v;
    if (g != nullptr) numeric::store_rows(e, g + i * ldg, rows);
    return e.v;
  }
  double set_constant(std::int64_t i, double v, int rows) const {
    x[i] = v;
    if constexpr (numeric::is_dual<R>) {
      if (g != nullptr) numeric::store_zero_rows(g + i * ldg, rows);
    }
    return v;
  }
  // The direction count the writes above take (none for a base call): the call's, which the
  // one-direction type runs with alone (its one row, known when compiling).
  static int directions() {
    if constexpr (numeric::is_dual<R>) {
      return numeric::directions_of<R::capacity>();
    } else {
      return 0;
    }
  }
  // Writes a value only (a passive result); the value written.
  double set_value(std::int64_t i, double v) const {
    x[i] = v;
    return v;
  }
  void set_value(double v) const { x[0] = v; }

 private:
  // The derivatives of element i into r: its column, or none.
  KOLM_INLINE void load_derivatives(std::int64_t i, R& r) const {
    if (g != nullptr)
      numeric::load_rows(r, g + i * ldg);
    else
      r.zero_derivatives();
  }
};

#define KOLM_CELL_TYPE_I_in const std::int64_t*
#define KOLM_CELL_TYPE_I_out std::int64_t*
#define KOLM_CELL_TYPE_I_io std::int64_t*
#define KOLM_CELL_TYPE_I_none std::int64_t*
#define KOLM_CELL_TYPE_R_in RealCells<R>
#define KOLM_CELL_TYPE_R_out RealCells<R>
#define KOLM_CELL_TYPE_R_io RealCells<R>
#define KOLM_CELL_TYPE_C_io channel::ENGCTL*
#define KOLM_CELL_TYPE_W_none void*
#define KOLM_CELL_MEMBER(sep, pos, name, kind, elements, dir, ...) KOLM_CELL_TYPE_##kind##_##dir name{};

// Arguments of QVKOLM_TRAYRT (101) and QVKOLM_TRAYSZ (61), by their table names.
template <class R>
struct TrayRatingArgs {
  KOLM_TRAYRT_ARGS(KOLM_CELL_MEMBER)
};
template <class R>
struct TraySizingArgs {
  KOLM_TRAYSZ_ARGS(KOLM_CELL_MEMBER)
};

#undef KOLM_CELL_MEMBER

// Filling the records from the base entries' pointers (every real without derivatives).
#define KOLM_BASE_CELL_I(p) p
#define KOLM_BASE_CELL_C(p) p
#define KOLM_BASE_CELL_W(p) p
#define KOLM_BASE_CELL_R(p) RealCells<double>{const_cast<double*>(p)}
#define KOLM_BASE_FILL(sep, pos, name, kind, elements, dir, ...) a.name = KOLM_BASE_CELL_##kind(name);

}  // namespace kolm::trays
