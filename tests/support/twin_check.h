// Checks shared by the tests of every templated engine routine and every exported twin.
//
// Template level (the routine written once over its real type R):
//
//   kolm::testing::expect_twin_matches(
//       [](const auto& in) {                      // in: std::vector<R>, R = double or Dual
//         using R = std::decay_t<decltype(in[0])>;
//         return std::vector<R>{my_routine<R>(in[0], in[1])};
//       },
//       {{1.0, 2.0}, {3.0, 0.5}});               // points: one row of inputs each
//
//   For every point: the Dual values equal the double values bit for bit (with no directions
//   and with one unit direction per input), an extra direction seeded with zeros gives exactly
//   zero derivatives, and each input's derivative matches the central difference of the double
//   routine. Passive arguments are captured by the lambda; several outputs are several elements
//   (an integer code may be returned as R(double(code)): it must then match too). Choose smooth
//   points: a branch that flips within a step of the point fails the difference (the message
//   says so when the difference itself changes with the step).
//
// Differences: the step along input i is rel_step * |x_i| (rel_step at x_i = 0), so small inputs
// get a step of their own size; the difference divides by the exactly representable distance of
// the two evaluation points. An automatic derivative ad passes against a difference fd when
//   |ad - fd| <= rtol * max(|ad|, |fd|) + atol * |y| / max(|x|, 1) + rounding noise,
// the noise being 64 machine epsilons of the largest |f| evaluated divided by the distance of the
// evaluation points (what a difference of rounded values cannot resolve). It is checked against
// the difference with the full step and against its extrapolation from the full and the half
// step (error of order step^4), and passes when it agrees with either: curvature of the routine
// does not make a correct derivative fail.
//
// Exported twin level (the extern "C" G_ entry against its base entry):
//
//   kolm::testing::expect_entry_twin_matches(
//       [](const std::vector<double>& x) { double y; F(&x[0], &y); return std::vector<double>{y}; },
//       [](std::int64_t p, const std::vector<double>& x, DerivArray& gin, DerivArray& gout) {
//         double y; G_F(&p, &x[0], gin.col(0), gin.ldg(), &y, gout.col(0), gout.ldg());
//         return std::vector<double>{y};
//       },
//       {{300.0}, {400.0}});
//
//   gin has one column per input (column i holds the seeds of input i), gout one per output; an
//   array argument spans consecutive columns (pass col(first) and ldg()). An in/out argument is
//   an input and an output: copy its seeds from gin into its gout columns (rows 0..p-1) before
//   the call and pass the gout columns to the twin. The check runs
//   g_p_ = 0 with null derivative pointers and with canary-filled arrays (untouched), one unit
//   direction per input with a leading dimension larger than g_p_ (derivatives against central
//   differences of the base entry, rows beyond g_p_ intact), g_p_ = 1 for each input alone (the
//   same bits as its direction among all), and g_p_ = 100 with scaled seeds.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "numeric/real.h"

namespace kolm::testing {

struct TwinTolerance {
  double rel_step = 1e-6;  // central-difference step relative to |x| (to 1 at x = 0)
  double rtol = 1e-6;      // relative tolerance of derivative against difference
  double atol = 1e-9;      // absolute tolerance, scaled by |y| / max(|x|, 1)
};

// Sets the Dual direction count for a scope and restores the previous one.
class ActiveDirections {
 public:
  explicit ActiveDirections(int n) : previous_(numeric::active_directions()) { numeric::set_active_directions(n); }
  ~ActiveDirections() { numeric::set_active_directions(previous_); }
  ActiveDirections(const ActiveDirections&) = delete;
  ActiveDirections& operator=(const ActiveDirections&) = delete;

 private:
  int previous_;
};

// Same bits, or both not a number.
inline bool same_value(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// Whether an automatic derivative agrees with a central difference (noise: what the difference
// cannot resolve, see above; 0 when not known).
inline bool derivative_close(double ad, double fd, double y, double x, const TwinTolerance& tol, double noise = 0.0) {
  if (!std::isfinite(ad) || !std::isfinite(fd)) return false;
  const double scale = std::fabs(y) / std::fmax(std::fabs(x), 1.0);
  return std::fabs(ad - fd) <= tol.rtol * std::fmax(std::fabs(ad), std::fabs(fd)) + tol.atol * scale + noise;
}

// Central differences of every output of f along input i at x, with the full and the half step.
struct CentralDifferences {
  std::vector<double> full, half;  // per output: differences with the full and the half step
  std::vector<double> noise;       // per output: rounding noise of the half-step difference
};
CentralDifferences central_differences(const std::function<std::vector<double>(const std::vector<double>&)>& f,
                                       const std::vector<double>& x, std::size_t i, const TwinTolerance& tol);

// Checks the automatic derivative ad of output j along input i against the differences; y is the
// output's value at x.
void expect_derivative_matches(double ad, const CentralDifferences& cd, std::size_t j, std::size_t i, double y, double x,
                               const TwinTolerance& tol);

inline std::string point_text(const std::vector<double>& x) {
  std::string s = "point (";
  for (std::size_t i = 0; i < x.size(); ++i) s += (i ? ", " : "") + std::to_string(x[i]);
  return s + ")";
}

template <class Fn>
void expect_twin_matches(Fn&& fn, const std::vector<std::vector<double>>& points, const TwinTolerance& tol = {}) {
  using numeric::Dual;
  for (const auto& x : points) {
    SCOPED_TRACE(point_text(x));
    const int nin = static_cast<int>(x.size());
    ASSERT_LT(nin, numeric::g_pmax);
    const std::vector<double> y = fn(x);
    const auto run_dual = [&](int p) {
      const ActiveDirections scope(p);
      std::vector<Dual> xd(x.begin(), x.end());
      for (int i = 0; i < nin; ++i)
        for (int k = 0; k < p; ++k) xd[i].d[k] = (k == i) ? 1.0 : 0.0;
      const std::vector<Dual> yd = fn(xd);
      EXPECT_EQ(yd.size(), y.size());
      for (std::size_t j = 0; j < y.size() && j < yd.size(); ++j)
        EXPECT_TRUE(same_value(yd[j].v, y[j])) << "output " << j << ": Dual " << yd[j].v << " double " << y[j]
                                               << " with " << p << " directions";
      return yd;
    };
    run_dual(0);
    const std::vector<Dual> yd = run_dual(nin + 1);  // the last direction is seeded with zeros
    if (yd.size() != y.size()) continue;
    for (std::size_t j = 0; j < y.size(); ++j) EXPECT_EQ(yd[j].d[nin], 0.0) << "output " << j << " moves along a zero direction";
    const auto base = [&fn](const std::vector<double>& in) { return std::vector<double>(fn(in)); };
    for (int i = 0; i < nin; ++i) {
      const CentralDifferences cd = central_differences(base, x, static_cast<std::size_t>(i), tol);
      for (std::size_t j = 0; j < y.size(); ++j) expect_derivative_matches(yd[j].d[i], cd, j, static_cast<std::size_t>(i), y[j], x[i], tol);
    }
  }
}

// A derivative array of an exported twin: ldg rows by a number of columns, column-major, every
// cell filled with a canary value until seeded or written. A null array (no storage) gives null
// pointers, as a host passes with g_p_ <= 0.
class DerivArray {
 public:
  static constexpr double canary = -7.77e77;
  DerivArray(std::int64_t ldg, std::int64_t columns) : ldg_(ldg), cells_(static_cast<std::size_t>(ldg * columns), canary) {}
  static DerivArray null() { return DerivArray(); }

  double* col(std::int64_t i) { return cells_.empty() ? nullptr : cells_.data() + i * ldg_; }
  const std::int64_t* ldg() const { return cells_.empty() ? nullptr : &ldg_; }
  double& at(std::int64_t row, std::int64_t column) { return cells_[static_cast<std::size_t>(column * ldg_ + row)]; }
  std::int64_t rows() const { return ldg_; }
  std::int64_t columns() const { return ldg_ == 0 ? 0 : static_cast<std::int64_t>(cells_.size()) / ldg_; }

  // Whether rows first..ldg-1 of every column still hold the canary.
  bool intact_from_row(std::int64_t first) const {
    for (std::int64_t c = 0; c < columns(); ++c)
      for (std::int64_t r = first; r < ldg_; ++r)
        if (!same_value(cells_[static_cast<std::size_t>(c * ldg_ + r)], canary)) return false;
    return true;
  }

 private:
  DerivArray() : ldg_(0) {}
  std::int64_t ldg_;
  std::vector<double> cells_;
};

using EntryBase = std::function<std::vector<double>(const std::vector<double>&)>;
using EntryTwin = std::function<std::vector<double>(std::int64_t, const std::vector<double>&, DerivArray&, DerivArray&)>;

void expect_entry_twin_matches(const EntryBase& base, const EntryTwin& twin, const std::vector<std::vector<double>>& points,
                               const TwinTolerance& tol = {});

// Runs fn in a child process with its standard output captured.
struct ChildResult {
  bool exited = false;  // ended through exit (not a signal)
  int status = -1;      // its exit status
  std::string output;   // what it wrote to standard output
};
ChildResult run_in_child(const std::function<void()>& fn);

// Whether fn runs to its end on a thread with a stack of `bytes`, in a child process (an overflow
// ends the child, not the test).
bool completes_on_stack(std::size_t bytes, const std::function<void()>& fn);

}  // namespace kolm::testing
