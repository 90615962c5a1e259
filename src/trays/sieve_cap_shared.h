// Pieces shared by the sieve and bubble-cap tray ratings: the Glitsch flooding of a pass, which
// pass feeds each downcomer, and the liquid volume held in the downcomers. Cells are 0-based:
// downcomer k, passes 0 to npass - 1.
#pragma once

#include <cstdint>

#include "trays/pass_geometry.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_method_records.h"

namespace kolm::trays {

// Flooding percentage and capacity ratio of pass i by the Glitsch jet flood (tray: a SieveCapTray
// or its reference record).
template <class R, class Tray>
void glitsch_flood(std::int64_t method, const Tray& tray, const PassGeometry<R>& g, int i,
                   TrayRating<R>& out) {
  R caf(0.0);
  GLJETFL(method, g.vap_pass[i], g.liq_pass[i], tray.rhov, tray.rhol, tray.sysf, g.active[i], g.col_share[i],
          g.flow_path[i], tray.tspace, caf, out.flood[i], out.cap_ratio[i]);
}

// The pass whose liquid, weir, crest and active area downcomer k receives.
inline int downcomer_partner(std::int64_t npass, int k) {
  constexpr int three[3] = {2, 1, 0};
  constexpr int four[4] = {2, 3, 0, 1};
  if (npass == 3) return three[k];
  if (npass == 4) return four[k];
  return k;
}

// The pass whose tray pressure drop enters the backup of downcomer k: with two passes each
// downcomer takes the other pass's.
inline int downcomer_drop_pass(std::int64_t npass, int k) { return npass == 2 ? 1 - k : k; }

// Liquid volume vol on the active areas (m3) from the liquid heads (mm) and active areas (m2) of
// passes 1 to npass (1 to 4), and the froth height (m) from their weir heights and crests (mm):
// each a sum over the passes in pass order, formed in one statement.
template <class R>
void tray_liquid(std::int64_t npass, const PassArray<R>& head, const PassArray<R>& active, const PassArray<R>& hweir,
                 const PassArray<R>& how, R& vol, R& froth) {
  const PassArray<R>& h = head;
  const PassArray<R>& a = active;
  const PassArray<R>& w = hweir;
  const PassArray<R>& c = how;
  switch (npass) {
    case 1:
      vol = 0.0 + h[0] * 0.001 * a[0];
      froth = 0.001 * (0.0 + (w[0] + c[0])) / 1.0;
      return;
    case 2:
      vol = 0.0 + h[0] * 0.001 * a[0] + h[1] * 0.001 * a[1];
      froth = 0.001 * (0.0 + (w[0] + c[0]) + (w[1] + c[1])) / 2.0;
      return;
    case 3:
      vol = 0.0 + h[0] * 0.001 * a[0] + h[1] * 0.001 * a[1] + h[2] * 0.001 * a[2];
      froth = 0.001 * (0.0 + (w[0] + c[0]) + (w[1] + c[1]) + (w[2] + c[2])) / 3.0;
      return;
    default:
      vol = 0.0 + h[0] * 0.001 * a[0] + h[1] * 0.001 * a[1] + h[2] * 0.001 * a[2] + h[3] * 0.001 * a[3];
      froth = 0.001 * (0.0 + (w[0] + c[0]) + (w[1] + c[1]) + (w[2] + c[2]) + (w[3] + c[3])) / 4.0;
  }
}

// Liquid volume vol in the downcomers (m3) from areas (m2) and backups (mm): downcomers 1 to
// npass for up to three passes; with four passes the off-centre downcomer 3 twice and downcomer 4
// not.
template <class R>
void downcomer_volume(std::int64_t npass, const PassArray<R>& area, const PassArray<R>& dcb, R& vol) {
  // One statement per pass count, the terms summed in downcomer order.
  switch (npass) {
    case 3: vol = 0.001 * (area[0] * dcb[0] + area[1] * dcb[1] + area[2] * dcb[2]); return;
    case 4: vol = 0.001 * (area[0] * dcb[0] + area[1] * dcb[1] + 2.0 * area[2] * dcb[2]); return;
    default:
      if (npass >= 2) {
        vol = 0.001 * (area[0] * dcb[0] + area[1] * dcb[1]);
      } else {
        vol = 0.001 * (area[0] * dcb[0]);
      }
  }
}

}  // namespace kolm::trays
