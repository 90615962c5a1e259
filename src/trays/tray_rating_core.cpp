// The rating core of one tray: the pass geometry, then the rating method of the tray type.
#include <array>
#include <cstdint>

#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "trays/circle_geometry.h"
#include "trays/tray_defaults.h"
#include "trays/tray_drivers.h"
#include "trays/tray_types.h"

namespace kolm::trays {

using numeric::formed_without_value;
using numeric::RMISS;

template <class R>
void fill_pass_geometry(const PassArray<R>& wtop, const PassArray<R>& wbot, const PassArray<double>& hstraight,
                        const PassArray<R>& hweir, const PassArray<R>& clearance, const R& diam, const R& acol,
                        const R& vap, const R& liq, const R& rhol, const R& tspace,
                        const PassArray<std::int64_t>& count, const R& count_default, const R& x,
                        PassGeometry<R>& g) {
  g.wtop = wtop;
  g.wbot = wbot;
  g.hstraight = hstraight;
  g.hweir = hweir;
  g.clearance = clearance;
  g.diam = diam;
  g.col_area = acol;
  g.vap = vap;
  g.liq = liq;
  g.rhol = rhol;
  g.tspace = tspace;
  g.count = count;
  g.count_default = count_default;
  g.x = x;
}

// ---- rating core ---------------------------------------------------------------------------------

template <class R>
LayoutFault rated_layout(RatedTray<R>& t, const StageLoad<R>& s, R& ofcwall, StageGeometry<R>& geo) {
  if (geo.formed) return geo.fault;
  PassGeometry<R>& g = geo.g;
  const R acol = KOLM_CALARE<R>(t.diam, R(0.0), R(0.0));
  fill_pass_geometry(t.wtop, t.wbot, t.hstraight, t.hweir, t.clearance, t.diam, acol, s.vap, s.liq, s.rhol, t.tspace,
                     t.nvalv, t.vdens, ofcwall, g);
  pass_layout(t.npass, g);
  geo.formed = true;
  geo.fault = layout_fault(t, g, valve_tray_type(t.itray));
  // The off-centre position lands in the width cell after the off-centre width; the layout
  // changes no other width.
  if (off_centre_layout(t.npass)) {
    ofcwall = g.x;
    const std::size_t c = static_cast<std::size_t>(t.npass - 1);
    t.wtop[c] = g.wtop[c];
    t.wbot[c] = g.wbot[c];
  }
  return geo.fault;
}

template <class R>
void TRAYRTCORE(RatedTray<R>& t, const StageLoad<R>& s, R& ofcwall, StageGeometry<R>& geo, TrayRating<R>& out,
                channel::ENGCTL& ctl) {
  PassGeometry<R>& g = geo.g;
  if (!geo.formed) {
    if (rated_layout(t, s, ofcwall, geo).any()) return;
  } else {
    if (geo.fault.any()) [[unlikely]]
      return;
    g.vap = s.vap;
    g.liq = s.liq;
    g.rhol = s.rhol;
  }
  pass_traffic(t.npass, g);
  for (int k = 0; k < pass_cells(t.npass); ++k) out.weir_load[k] = g.weir_load[k];

  tray_rater<R>(t.itray)(t, s, geo, out, ctl);

  // Sieve and cap trays: the downcomer flood of pass k is 100 over its capacity ratio (none where
  // the ratio is not above 0: a flood fit taken beyond its range; none either where the ratio was
  // formed from an input without a value, which compares as the marker: its NaN).
  const TrayType<R>* type = tray_type<R>(t.itray);
  if (type != nullptr && type->dc_flood_from_capacity) {
    for (int k = 0; k < pass_cells(t.npass); ++k) {
      if (out.cap_ratio[k] > 0.0 && out.cap_ratio[k] < RMISS) out.dc_flood[k] = 100.0 / out.cap_ratio[k];
      else if (formed_without_value(out.cap_ratio[k])) [[unlikely]] out.dc_flood[k] = numeric::value(out.cap_ratio[k]);
    }
  }
}

KOLM_INSTANTIATE_ROUTINES(fill_pass_geometry, rated_layout, TRAYRTCORE)

}  // namespace kolm::trays
