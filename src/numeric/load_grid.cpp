// Points along a capped straight line, in one or two even runs.
#include "numeric/load_grid.h"

namespace kolm::numeric {
namespace {

// points even steps from `from`, the k-th at from + k (to - from) / steps, the last exactly at to.
template <class R>
void even_run(const R& from, const R& to, std::int64_t first_step, std::int64_t points, std::int64_t steps, R* x) {
  if (points <= 0) return;
  for (std::int64_t k = 0; k < points; ++k) {
    const std::int64_t i = first_step + k;
    x[k] = i == steps ? to : R(from + (to - from) * (static_cast<double>(i) / static_cast<double>(steps)));
  }
}

}  // namespace

template <class R>
void LOADGRID(const R& lo, const R& mid, const R& hi, const R& a, const R& b, double c, std::int64_t count, R* x,
              R* y) {
  if (count <= 0) return;
  if (lo == mid && mid == hi) {
    for (std::int64_t k = 0; k < count; ++k) x[k] = y[k] = RMISS;
    return;
  }
  const R span = 1e-4 * (hi - lo);
  if (span >= mid - lo || span >= hi - mid) {
    if (count == 1) {
      x[0] = lo;
    } else {
      even_run(lo, hi, 0, count, count - 1, x);
    }
  } else {
    const std::int64_t first = (count + 1) / 2;
    if (first == 1) {
      x[0] = lo;
    } else {
      even_run(lo, mid, 0, first, first - 1, x);
    }
    even_run(mid, hi, 1, count - first, count - first, x + first);
  }
  for (std::int64_t k = 0; k < count; ++k) y[k] = kmin(a - b * x[k], c * a);
}

template void LOADGRID<double>(const double&, const double&, const double&, const double&, const double&, double,
                               std::int64_t, double*, double*);
template void LOADGRID<Dual>(const Dual&, const Dual&, const Dual&, const Dual&, const Dual&, double, std::int64_t,
                             Dual*, Dual*);

}  // namespace kolm::numeric
