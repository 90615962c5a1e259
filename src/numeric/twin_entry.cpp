// Entry guard and argument adapters of the exported derivative entries.
#include "numeric/twin_entry.h"

#include <stdexcept>

namespace kolm::numeric {

// Thrown while the TwinCall constructor still initializes n_, before the active direction count is
// changed, so a refused call leaves the previous count in force.
void too_many_directions() { throw std::length_error("more than g_pmax directions"); }

void TwinCall::load(std::int64_t n, const double* x, const double* g_x, const std::int64_t* ldg, Dual* out) const {
  // With 0 directions the null column keeps *ldg from being read; otherwise, with *ldg = 5,
  // element 2 reads from g_x + 10.
  for (std::int64_t i = 0; i < n; ++i) out[i] = load(x[i], n_ > 0 ? derivative_column(g_x, ldg, i) : nullptr);
}

void TwinCall::store(std::int64_t n, const Dual* r, double* x, double* g_x, const std::int64_t* ldg) const {
  for (std::int64_t i = 0; i < n; ++i) store_element(i, r[i], x, g_x, ldg);
}

void TwinCall::store_element(std::int64_t i, const Dual& r, double* x, double* g_x, const std::int64_t* ldg) const {
  // The value x[i] is written even when a null column drops the derivatives.
  store(r, x + i, n_ > 0 ? derivative_column(g_x, ldg, i) : nullptr);
}

}  // namespace kolm::numeric
