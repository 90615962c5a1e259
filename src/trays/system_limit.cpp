// System-limit (ultimate capacity) vapour factor.
#include "trays/system_limit.h"

#include "numeric/real.h"
#include "numeric/instantiate.h"

namespace kolm::trays {

using numeric::Dual;

template <class R>
void SYSLIMIT(const R& /*liqmass*/, const R& /*vapmass*/, const R& qliq, const R& /*qvap*/, const R& rhol,
              const R& rhov, const R& sigma_mn, const R& diam, const channel::ENGCTL& /*engctl*/, R& vsl) {
  using numeric::kmax;
  using numeric::kmin;
  using numeric::pow;
  using numeric::sqrt;
  // The floor keeps the divisor below positive when the two densities come close together.
  const R drho = kmax(R(0.05 * rhol), rhol - rhov);
  const R c1 = 0.445 * (1.0 - 1.0 / (1.0 + 1.4 * sqrt(drho / rhov))) * pow(sigma_mn / drho, 0.25);
  // Liquid volume flow over the full circular column area, as a velocity.
  const R load = 4.0 * qliq / 3.141592653589793 / (diam * diam);
  // The cap governs while 1.4 * load is under 0.2 * c1: for c1 = 0.1, up to a load of about 0.0143
  // m/s.
  vsl = kmin(R(0.8 * c1), c1 - 1.4 * load);
}

KOLM_INSTANTIATE_ROUTINES(SYSLIMIT)

}  // namespace kolm::trays
