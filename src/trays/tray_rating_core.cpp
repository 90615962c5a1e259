// The rating core of one tray: the pass geometry, then the rating method of the tray type.
#include <array>
#include <cstdint>

#include "numeric/instantiate.h"
#include "numeric/real.h"
#include "trays/circle_geometry.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_defaults.h"
#include "trays/tray_drivers.h"

namespace kolm::trays {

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

namespace {

// ---- rating methods by tray type ---------------------------------------------------------------

// The tray as the sieve and cap methods read it, from the pass geometry.
template <class R>
SieveCapTray<R> sieve_cap_tray(const RatedTray<R>& t, const StageLoad<R>& s, const PassGeometry<R>& g) {
  SieveCapTray<R> c;
  c.npass = t.npass;
  c.liq = g.liq_pass;
  c.vap = g.vap_pass;
  c.rhol = s.rhol;
  c.rhov = s.rhov;
  c.sigma = s.sigma;
  c.visl = s.visl;
  c.sysf = t.foam;
  c.tspace = t.tspace;
  c.diam = t.diam;
  c.hweir = g.hweir_out;
  c.weir_len = g.weir_len;
  c.flow_path = g.flow_path;
  c.mean_width = g.mean_width;
  c.active = g.active;
  c.col_share = g.col_share;
  c.net = g.net;
  c.apron = g.clear_area;
  c.dc_area = g.dc_top;
  c.aer_factor = t.aermul;
  c.dry_factor = 1.0;
  return c;
}

template <class R>
void rate_caps(RatedTray<R>& t, const StageLoad<R>& s, PassGeometry<R>& g, TrayRating<R>& out,
               channel::ENGCTL& ctl) {
  CapDeck<R> caps;
  caps.icap = NOMCAPDIAM(t.capd);
  caps.iskirt = KOLM_NORMINALSKIRTHEIGHT(t.skirt);
  caps.ncaps = t.ncaps;
  caps.nrows = t.nrows;
  caps.spacing = t.capsp;
  caps.diameter = t.capd;
  for (std::size_t i = 0; i < caps.wtop.size(); ++i) {
    caps.wtop[i] = g.wtop[i];
    caps.wbot[i] = g.wbot[i];
  }
  CAPRT(t.method, caps, sieve_cap_tray(t, s, g), out, ctl);
  t.ncaps = caps.ncaps;  // counts the layout completed serve the later stages
  t.nrows = caps.nrows;
}

template <class R>
void rate_sieve(RatedTray<R>& t, const StageLoad<R>& s, PassGeometry<R>& g, TrayRating<R>& out,
                channel::ENGCTL& ctl) {
  SieveDeck<R> deck;
  deck.thickness = t.deck;
  deck.ahaa = t.holear;
  deck.dhole = t.holed;
  SIEVERT(t.method, sieve_cap_tray(t, s, g), deck, out, ctl, t.section, s.stage);
}

template <class R>
ValveTray<R> valve_tray(RatedTray<R>& t, const StageLoad<R>& s) {
  ValveTray<R> v;
  v.method = t.method;
  v.npass = t.npass;
  v.valve_class = t.valve_class;
  v.thick_code = t.thick_code;
  v.deck_code = t.deck_code;
  v.material = t.material;
  v.level = t.level;
  v.section = t.section;
  v.stage = s.stage;
  v.rhov = s.rhov;
  v.rhol = s.rhol;
  v.foam = t.foam;
  v.tspace = t.tspace;
  v.sigma = s.sigma;
  v.aermul = t.aermul;
  v.clearance = t.clearance;
  v.edge = t.edge;
  v.dry_mul = 1.0;
  v.lift = t.lift;
  v.deck = t.deck;
  return v;
}

template <class R, void (*Method)(ValveTray<R>&, PassGeometry<R>&, TrayRating<R>&, channel::ENGCTL&)>
void rate_valves(RatedTray<R>& t, const StageLoad<R>& s, PassGeometry<R>& g, TrayRating<R>& out,
                 channel::ENGCTL& ctl) {
  ValveTray<R> v = valve_tray(t, s);
  Method(v, g, out, ctl);
  t.deck = v.deck;  // a default deck thickness serves the later stages
}

// The rating method of each tray type; any other code rates as bubble caps.
template <class R>
using TrayRater = void (*)(RatedTray<R>&, const StageLoad<R>&, PassGeometry<R>&, TrayRating<R>&, channel::ENGCTL&);

template <class R>
struct RatingMethod {
  std::int64_t itray;
  const char* name;
  TrayRater<R> rate;
};

template <class R>
constexpr RatingMethod<R> kRatingMethods[] = {
    {1, "BUBBLE CAP", rate_caps<R>},
    {2, "SIEVE", rate_sieve<R>},
    {3, "BALLAST", rate_valves<R, BALRT<R>>},
    {4, "FLEXITRAY", rate_valves<R, FLXRT<R>>},
    {5, "FLOAT VALVE", rate_valves<R, FLTRT<R>>},
};

template <class R>
TrayRater<R> rating_method(std::int64_t itray) {
  for (const RatingMethod<R>& m : kRatingMethods<R>)
    if (m.itray == itray) return m.rate;
  return rate_caps<R>;
}

}  // namespace

// ---- rating core ---------------------------------------------------------------------------------

template <class R>
void TRAYRTCORE(RatedTray<R>& t, const StageLoad<R>& s, R& ofcwall, TrayRating<R>& out, channel::ENGCTL& ctl) {
  const R acol = KOLM_CALARE<R>(t.diam, R(0.0), R(0.0));
  PassGeometry<R> g;
  fill_pass_geometry(t.wtop, t.wbot, t.hstraight, t.hweir, t.clearance, t.diam, acol, s.vap, s.liq, s.rhol, t.tspace,
                     t.nvalv, t.vdens, ofcwall, g);
  pass_geometry(t.npass, g);
  if (off_centre_layout(t.npass)) ofcwall = g.x;
  t.wtop = g.wtop;  // the off-centre position lands in the width cell after the off-centre width
  t.wbot = g.wbot;
  for (int k = 0; k < pass_cells(t.npass); ++k) out.weir_load[k] = g.weir_load[k];

  rating_method<R>(t.itray)(t, s, g, out, ctl);

  // Sieve and cap trays: the downcomer flood of pass k is 100 over its capacity ratio.
  if (t.itray == 1 || t.itray == 2) {
    for (int k = 0; k < pass_cells(t.npass); ++k)
      if (out.cap_ratio[k] < RMISS) out.dc_flood[k] = 100.0 / out.cap_ratio[k];
  }
}

KOLM_INSTANTIATE_ROUTINES(fill_pass_geometry, TRAYRTCORE)

}  // namespace kolm::trays
