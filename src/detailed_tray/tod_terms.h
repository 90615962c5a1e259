// Terms that several correlations of the detailed tray model form alike: the floored density
// difference, the vapour F-factor on an area and the downcomer backup from its head terms.
#pragma once

#include "detailed_tray/tod_correlations.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// Density difference floored at 5 % of the liquid density (kg/m3); half of each operand's
// derivative on the tie.
template <class R>
R tod_density_difference(const TodTraffic<R>& t) {
  return numeric::kmax(0.05 * t.rhol, t.rhol - t.rhov);
}

// F-factor of the vapour on an area: velocity in ft/s times the square root of the vapour
// density in lb/ft3.
template <class R>
R tod_f_factor(const TodTraffic<R>& t, const R& area) {
  return t.vap / t.rhov / area / 0.3048 * numeric::sqrt(0.062428 * t.rhov);
}

// Downcomer backup (mm of froth): the head loss under the downcomer 0.03 (g / (100 A))^2 in (g in
// gpm, A the clearance area in ft2), the tray's total drop and its liquid term (mm), over the
// froth density; and the backup in percent of tray spacing plus weir height.
template <class R>
void tod_backup(const TodTraffic<R>& t, const TodBackupIn<R>& in, const R& total, const R& liquid, TodBackup<R>& out) {
  const R q = t.liq / t.rhol * 15850.22804 / (100.0 * (in.weir_length * in.clearance / 0.3048 / 0.3048));
  out.backup = (0.03 * (q * q) * 25.4 + total + liquid) / in.froth;
  out.percent = out.backup / ((in.spacing + in.weir_height) * 1000.0) * 100.0;
}

}  // namespace kolm::detailed_tray
