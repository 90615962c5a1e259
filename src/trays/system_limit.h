// System-limit (ultimate capacity) vapour factor of a column at one stage.
#pragma once

#include "channel/engctl.h"

namespace kolm::trays {

// Vapour factor (m/s) at the system limit: min(C1 - 1.4 LL, 0.8 C1), with C1 from the density
// difference (floored at 5 % of the liquid density) and the surface tension in mN/m, and LL the
// liquid load QL over the column area (m/s). The mass flows, the vapour volumetric flow and
// ENGCTL are not read.
template <class R>
void SYSLIMIT(const R& liqmass, const R& vapmass, const R& qliq, const R& qvap, const R& rhol, const R& rhov,
              const R& sigma_mn, const R& diam, const channel::ENGCTL& engctl, R& vsl);

}  // namespace kolm::trays
