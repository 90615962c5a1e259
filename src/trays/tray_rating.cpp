// Tray rating: the driver over the stages of a section, the rating core of one tray and the user
// rating of one tray.
#include <array>
#include <cstdint>

#include "kolm/tray_rating.h"
#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "platform/user_routine.h"
#include "trays/circle_geometry.h"
#include "trays/sieve_cap_methods.h"
#include "trays/system_limit.h"
#include "trays/tray_defaults.h"
#include "trays/tray_drivers.h"
#include "trays/tray_messages.h"
#include "trays/tray_stage_results.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::IMISS;
using numeric::kmax;
using numeric::RMISS;
using numeric::value;

namespace {

// ---- codes the driver derives from the hardware ------------------------------------------------

// Valve class handed to the valve rating methods, by valve type 1 to 14 (V-1, V-4, A-14, A-16,
// T-14, T-16, A-18, T-18, K-8, BDP, BDH, S, AO, TO); flooding method 7 has a table of its own.
constexpr std::array<std::int64_t, 14> kValveClass = {1, 2, 1, 1, 2, 2, 3, 3, 4, 1, 2, 0, 0, 0};
// It differs from the general table at types 7 and 8 (1 and 2 instead of 3 and 3) and at types 12
// to 14, which have classes 13 to 15 here and 0 there.
constexpr std::array<std::int64_t, 14> kValveClassMethod7 = {1, 2, 1, 1, 2, 2, 1, 2, 4, 1, 2, 13, 14, 15};

// Zero stands for no class: a tray that is not type 3 to 5, or a valve type outside 1 to 14. The
// range test also keeps the index ivtype - 1 inside the 14 cells. Type 12, for example, gives 13
// by method 7 and 0 by the others.
std::int64_t valve_class(std::int64_t itray, std::int64_t ivtype, std::int64_t method) {
  if (itray < 3 || itray > 5 || ivtype < 1 || ivtype > 14) return 0;
  const auto& table = method == 7 ? kValveClassMethod7 : kValveClass;
  return table[static_cast<std::size_t>(ivtype - 1)];
}

// Valve-thickness code: the gauge within 1e-4 m, else the next thinner one above which it lies.
std::int64_t valve_thickness_code(double t) {
  constexpr std::array<double, 6> kGauge = {0.0009398, 0.00127, 0.001524, 0.0018796, 0.0026416, 0.0034036};
  // A match within the tolerance wins over the ordering below: 0.0010 is 0.00006 from the first
  // gauge and gives 1, although it lies above that gauge.
  for (std::size_t i = 0; i < kGauge.size(); ++i)
    if (numeric::abs(t - kGauge[i]) <= 1e-4) return static_cast<std::int64_t>(i) + 1;
  // Searched from the thick end, so the first hit is the thickest gauge that t exceeds, and the
  // code is one above that gauge's own. For 0.0014, which matches none, the hit is 0.00127 (code
  // 2) and the result is 3. A missing thickness exceeds them all and gives 6.
  for (std::size_t i = kGauge.size() - 1; i > 0; --i)
    if (t > kGauge[i - 1]) return static_cast<std::int64_t>(i) + 1;
  // Reached by a thickness more than 1e-4 below the thinnest gauge, such as 0.0005.
  return 0;
}

// Unlike the valve thickness, a deck between two gauges is not moved to a neighbour: whatever
// matches none of the three thicknesses, a missing one included, has code 1.
std::int64_t deck_code(double t) {
  if (numeric::abs(t - 0.00635) <= 1e-4) return 4;
  if (numeric::abs(t - 0.0034036) <= 1e-4) return 3;
  if (numeric::abs(t - 0.0026416) <= 1e-4) return 2;
  return 1;
}

// ---- rating methods by tray type ---------------------------------------------------------------

// The tray as the sieve and cap methods read it, from the pass geometry.
template <class R>
SieveCapTray<R> sieve_cap_tray(const RatedTray<R>& t, const StageLoad<R>& s, const PassGeometry<R>& g) {
  // The flows are those of each pass, and the weir lengths, areas and widths are results of
  // pass_geometry, so g must have been through it before this is called. The foam factor, spacing,
  // diameter and aeration multiplier come straight from the tray.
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

// Starting from the marker matters because take_sieve_cap_rating copies whole arrays without a
// test: a cell the method leaves alone, such as that of a pass the tray lacks, then reads as
// missing and not as an indeterminate number.
template <class R>
SieveCapRating<R> missing_sieve_cap_rating() {
  SieveCapRating<R> r;
  for (auto* a : {&r.flood, &r.dpt, &r.hd, &r.hl, &r.vd, &r.dcb, &r.dbf, &r.capratio}) a->fill(R(RMISS));
  r.vol_tray = RMISS;
  r.vol_dc = RMISS;
  r.froth = RMISS;
  return r;
}

// The downcomer flood and the weir loads are not among the copied results: TRAYRTCORE sets the
// weir loads before the method runs and forms the downcomer flood from cap_ratio after it.
template <class R>
void take_sieve_cap_rating(const SieveCapRating<R>& r, TrayRating<R>& out) {
  out.flood = r.flood;
  out.dp_total = r.dpt;
  out.dp_dry = r.hd;
  out.head = r.hl;
  out.dc_velocity = r.vd;
  out.backup = r.dcb;
  out.backup_pct = r.dbf;
  out.cap_ratio = r.capratio;
  out.vol_tray = r.vol_tray;
  out.vol_dc = r.vol_dc;
  out.froth = r.froth;
}

// The cap diameter and skirt height also go in as the codes that NOMCAPDIAM and
// KOLM_NORMINALSKIRTHEIGHT return. The deck is a local copy, so what CAPRT changes in it reaches
// the tray only through the two counts written back below.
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
  SieveCapRating<R> r = missing_sieve_cap_rating<R>();
  CAPRT(t.method, caps, sieve_cap_tray(t, s, g), r, ctl);
  t.ncaps = caps.ncaps;  // counts the layout completed serve the later stages
  t.nrows = caps.nrows;
  take_sieve_cap_rating(r, out);
}

// Nothing is written back into the tray here, unlike the cap and valve ratings; the deck handed to
// SIEVERT is a local copy.
template <class R>
void rate_sieve(RatedTray<R>& t, const StageLoad<R>& s, PassGeometry<R>& g, TrayRating<R>& out,
                channel::ENGCTL& ctl) {
  SieveDeck<R> deck;
  deck.thickness = t.deck;
  deck.ahaa = t.holear;
  deck.dhole = t.holed;
  SieveCapRating<R> r = missing_sieve_cap_rating<R>();
  SIEVERT(t.method, sieve_cap_tray(t, s, g), deck, r, ctl, t.section, s.stage);
  take_sieve_cap_rating(r, out);
}

// The units are mixed: the driver has put the lift in inches, and the deck, clearance and spacing
// in millimetres. The method works on this copy, so a change it makes to a field is lost unless
// rate_valves takes it back.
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

// The valve method is a template argument, not a parameter, so that each instantiation has the
// plain TrayRater signature and can stand in kRatingMethods beside the cap and sieve ratings.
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

// A new tray type needs its row here and also a look at the places that test the type by number:
// valve_class, stage_rating and the downcomer flood step of TRAYRTCORE.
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
  // A type of 9, for example, has no row and ends here. TRAYRTCORE tests the type itself for its
  // downcomer flood, not the method chosen here.
  return rate_caps<R>;
}

// How a stage is rated: tray types 3 to 5 by the core; the others by the core, except flooding
// method 5 (the host's user routine) and methods 6 and 7 (no rating).
enum class StageRating { Core, User, None };

// The tray type is tested first because methods 5 to 7 have these special meanings on the other
// trays alone: type 4 with method 7 goes to the core, while type 2 with method 7 is not rated and
// type 2 with method 5 goes to the user routine.
StageRating stage_rating(std::int64_t itray, std::int64_t method) {
  if (itray >= 3 && itray <= 5) return StageRating::Core;
  if (method == 5) return StageRating::User;
  if (method == 6 || method == 7) return StageRating::None;
  return StageRating::Core;
}

// ---- pass geometry inputs ------------------------------------------------------------------------

template <class R>
void fill_pass_geometry(const PassArray<R>& wtop, const PassArray<R>& wbot, const PassArray<double>& hstraight,
                        const PassArray<R>& hweir, const PassArray<R>& clearance, const R& diam, const R& acol,
                        const R& vap, const R& liq, const R& rhol, const R& tspace,
                        const PassArray<std::int64_t>& count, const R& count_default, const R& x,
                        PassGeometry<R>& g) {
  // These are the inputs of pass_geometry, which must run next: the weir lengths, areas and flows
  // per pass that the ratings read are its results. Lengths are in millimetres. The field x
  // carries the off-centre position in and, for three or four passes, back out.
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

// For the pass counts 1 to 4 that the driver lets through, this means three or four passes. Other
// counts also answer true, so the range must be checked elsewhere.
bool off_centre_layout(std::int64_t npass) { return npass != 1 && npass != 2; }

}  // namespace

// ---- rating core ---------------------------------------------------------------------------------

template <class R>
void TRAYRTCORE(RatedTray<R>& t, const StageLoad<R>& s, R& ofcwall, TrayRating<R>& out, channel::ENGCTL& ctl) {
  // The diameter is in millimetres here, so this area is too; it is not the acol of the driver,
  // which is formed from the diameter in the caller's unit.
  const R acol = KOLM_CALARE<R>(t.diam, R(0.0), R(0.0));
  PassGeometry<R> g;
  fill_pass_geometry(t.wtop, t.wbot, t.hstraight, t.hweir, t.clearance, t.diam, acol, s.vap, s.liq, s.rhol, t.tspace,
                     t.nvalv, t.vdens, ofcwall, g);
  pass_geometry(t.npass, g);
  // The driver holds ofcwall across its stage loop, so the next stage starts from the position
  // found here instead of the caller's. The widths written back to the tray below carry over in
  // the same way.
  if (off_centre_layout(t.npass)) ofcwall = g.x;
  t.wtop = g.wtop;  // the off-centre position lands in the width cell after the off-centre width
  t.wbot = g.wbot;
  // Cells beyond the tray's passes are left alone and keep the marker the driver filled in.
  for (int k = 0; k < pass_cells(t.npass); ++k) out.weir_load[k] = g.weir_load[k];

  // The method may also change the tray: the cap rating completes the cap and row counts, the
  // valve ratings the deck thickness.
  rating_method<R>(t.itray)(t, s, g, out, ctl);

  // Sieve and cap trays: the downcomer flood of pass k is 100 over its capacity ratio.
  if (t.itray == 1 || t.itray == 2) {
    // A ratio of 1.25 gives a flood of 80 percent. A missing ratio is skipped, since 100 over the
    // marker would look like a real, tiny flood; the cell then keeps the missing value it came
    // with.
    for (int k = 0; k < pass_cells(t.npass); ++k)
      if (out.cap_ratio[k] < RMISS) out.dc_flood[k] = 100.0 / out.cap_ratio[k];
  }
}

// ---- user rating of one tray ---------------------------------------------------------------------

extern "C" KOLM_API void KOLM_TRAYXU(KOLM_TRAYXU_ARGS(KOLM_ARG_PARAM)) {
  // The user routine receives the counts of the control record (TRUSRNI, TRUSRNR); NIUSR and NRUSR
  // only bound the offsets into the user arrays.
  static_cast<void>(UNUSED55);
  static_cast<void>(UNUSED56);
  static_cast<void>(UNUSED57);
  // The function has C linkage, so no exception may pass to its caller; the handler at the end
  // absorbs it. The results are set missing first, so a throw before the final copy leaves them
  // so, except for what the user routine has already put in FLOOD.
  try {
    for (int k = 0; k < 4; ++k) FLOOD[k] = DPUSR[k] = DCVELUSR[k] = DCBUSR[k] = BTSUSR[k] = WLUSR[k] = RMISS;

    // The geometry is formed from the millimetre arguments (WTOPMM, HWMM and the like). Their
    // counterparts HWEIR, DCTOPW, DCBOTW, DCCLR and DCSTRH bypass it and go to the user routine as
    // given.
    PassGeometry<double> g;
    PassArray<double> wtop{}, wbot{}, hstr{}, hw{}, clr{};
    for (int k = 0; k < 4; ++k) {
      wtop[k] = WTOPMM[k];
      wbot[k] = WBOTMM[k];
      hstr[k] = HSTRMM[k];
      hw[k] = HWMM[k];
      clr[k] = CLRMM[k];
    }
    PassArray<std::int64_t> nvalv{};
    for (int k = 0; k < 4; ++k) nvalv[k] = NVALV[k];
    fill_pass_geometry<double>(wtop, wbot, hstr, hw, clr, *DIAMMM, *ACOL, *VAPMASS, *LIQMASS, *RHOL, *TSPACE, nvalv,
                               *VDENS, *OFCWALL, g);
    pass_geometry(*NPASS, g);
    // This must come before the geometry block is filled, because geo[52] hands the updated
    // position to the user routine. The caller gets it back through the same cell.
    if (off_centre_layout(*NPASS)) *OFCWALL = g.x;
    for (int k = 0; k < 4; ++k) {
      DCTOPA[k] = g.dc_top[k];
      DCBOTA[k] = g.dc_bot[k];
    }

    // The block holds 60 values: thirteen groups of four, one cell per pass, then eight single
    // values from 52 on. Group b of pass k is at 4 * b + k, so the flow path (group 8) of the
    // third pass is at 34. The user routine reads by position, so the order is part of its
    // interface.
    double* geo = TRAYXUGEO;
    for (int k = 0; k < 4; ++k) {
      geo[k] = HWEIR[k];
      // The weir length comes from the geometry in millimetres and is handed over in metres: 1500
      // becomes 1.5. The flow path and mean width below are converted likewise.
      geo[4 + k] = g.weir_len[k] * 0.001;
      geo[8 + k] = DCTOPW[k];
      geo[12 + k] = DCBOTW[k];
      geo[16 + k] = g.dc_top[k];
      geo[20 + k] = g.dc_bot[k];
      geo[24 + k] = DCCLR[k];
      geo[28 + k] = DCSTRH[k];
      geo[32 + k] = g.flow_path[k] * 0.001;
      geo[36 + k] = g.mean_width[k] * 0.001;
      geo[40 + k] = g.active[k] * 0.001;
      // The counts are converted because the block is a single array of doubles.
      geo[44 + k] = static_cast<double>(NCAPS[k]);
      geo[48 + k] = static_cast<double>(NROWS[k]);
    }
    geo[52] = *OFCWALL;
    geo[53] = *HOLED;
    geo[54] = *HOLEAR;
    geo[55] = *DECKT;
    geo[56] = *CAPD;
    geo[57] = *CAPSP;
    geo[58] = *SKIRT;
    geo[59] = *EFFOV;

    // The return block belongs to this call: a tray without a user routine reports every result
    // missing, never what an earlier call's routine left.
    std::array<double, 20> ret;
    ret.fill(RMISS);
    double private_cell = 0.0;
    // The user arrays start at the control record's offsets (platform::user_array_from).
    std::int64_t iscratch = 0;
    // This cell and iscratch are handed to user_array_from by address; as locals of this block
    // they outlive the call of the user routine.
    double rscratch = 0.0;
    platform::UserRoutineArgs args = platform::zero_user_args();
    // The position in the list is the interface: these fill slots 0 to 17, the next six 18 to 23,
    // and the tail 24 to 31. The slots are plain void pointers, hence the casts. The routine gets
    // the caller's own cells, not copies, and FLOOD in slot 14 is a result it writes directly.
    void* own[18] = {const_cast<std::int64_t*>(MODE), const_cast<std::int64_t*>(STAGE), const_cast<double*>(LIQMASS),
                     const_cast<double*>(VAPMASS), const_cast<double*>(LIQVOL), const_cast<double*>(VAPVOL),
                     const_cast<double*>(RHOL), const_cast<double*>(RHOV), const_cast<double*>(SIGMA),
                     const_cast<double*>(FLOWPAR), const_cast<double*>(QRV), const_cast<double*>(FOAM),
                     const_cast<std::int64_t*>(NPASS), const_cast<double*>(TSPACE), FLOOD, const_cast<double*>(DIAM),
                     PASSCELL, TRAYXUGEO};
    for (int i = 0; i < 18; ++i) args[static_cast<std::size_t>(i)] = own[i];
    args[18] = &ENGCTL->TRUSRNI;
    args[19] = platform::user_array_from(IUSR, *NIUSR, ENGCTL->TRUSRIOFF, &iscratch);
    args[20] = &ENGCTL->TRUSRNR;
    args[21] = platform::user_array_from(RUSR, *NRUSR, ENGCTL->TRUSRROFF, &rscratch);
    args[22] = &private_cell;
    args[23] = ret.data();
    void* tail[8] = {const_cast<double*>(PRES), const_cast<double*>(WML), const_cast<double*>(WMV),
                     const_cast<double*>(VISL), const_cast<double*>(VISV), const_cast<double*>(LLOADA),
                     const_cast<double*>(LLOAD), const_cast<std::int64_t*>(ITRAY)};
    for (int i = 0; i < 8; ++i) args[static_cast<std::size_t>(24 + i)] = tail[i];
    platform::call_user_routine(&ENGCTL->TRUSRFN, args);

    // The return block is five groups of four: pressure drop, downcomer velocity, backup, backup
    // percent and weir load. The flood is not among them, as the routine writes it through its own
    // argument. A cell the routine did not set still holds the marker.
    for (int k = 0; k < 4; ++k) {
      DPUSR[k] = ret[static_cast<std::size_t>(k)];
      DCVELUSR[k] = ret[static_cast<std::size_t>(4 + k)];
      DCBUSR[k] = ret[static_cast<std::size_t>(8 + k)];
      BTSUSR[k] = ret[static_cast<std::size_t>(12 + k)];
      WLUSR[k] = ret[static_cast<std::size_t>(16 + k)];
    }
  } catch (...) {
  }
}

bool stages_in_range(std::string_view no_stage, std::int64_t npass, std::int64_t first, std::int64_t last,
                     std::int64_t nstg, const channel::ENGCTL& ctl) {
  // An empty range (last below first) is accepted whatever its bounds: the loop then does nothing
  // and no message is due. With 10 stages, 3 to 12 is refused, while 5 to 4 passes.
  const bool stages_in_column = last < first || (first >= 1 && last <= nstg);
  if (npass >= 1 && npass <= 4 && stages_in_column) return true;
  HistoryMessage m;
  m.line().text(no_stage).text(", PASSES").integer(npass, 4).text(" STAGES").integer(first, 6).integer(last, 6);
  m.text(" OF").integer(nstg, 6);
  m.send(diag_handle(ctl));
  return false;
}

// ---- the driver ----------------------------------------------------------------------------------

namespace {

// The user rating of one stage: KOLM_TRAYXU with values; its results are constants to the twin.
template <class R>
void rate_by_user(const TrayRatingArgs<R>& a, const RatedTray<R>& t, std::int64_t k, const R& ml, const R& mg,
                  double fl, double fg, const R& rhol, const R& rhov, double acol, R& ofcwall, TrayRating<R>& out) {
  const std::size_t i = static_cast<std::size_t>(k - 1);
  const std::int64_t mode = 2;
  const double vml = value(ml), vmg = value(mg), vrhol = value(rhol), vrhov = value(rhov);
  const double sigma = a.SIGMA.value(static_cast<std::int64_t>(i));
  // The first load is per column area, the second is not: for a flow of 0.02, an area of 2 and a
  // vapour density of 4 they are 0.02 and 0.04.
  const double lload_a = fl / acol * numeric::sqrt(vrhov);
  const double lload = fl * numeric::sqrt(vrhov);
  const double diam = a.DIAM.value(), tspace = a.TSPACE.value();
  double passcell = 0.0;
  std::array<double, 60> geo{};
  std::array<double, 4> hweir{}, dctopw{}, dcbotw{}, dcclr{}, dcstrh{}, wtop{}, wbot{}, hwmm{}, clrmm{};
  // Two sets of dimensions go to KOLM_TRAYXU: the caller's arguments, which already hold the
  // defaults the driver wrote back, and the tray's millimetre values for the pass geometry.
  for (int p = 0; p < 4; ++p) {
    hweir[p] = a.HWEIR.value(p);
    dctopw[p] = a.DCTOPW.value(p);
    dcbotw[p] = a.DCBOTW.value(p);
    dcclr[p] = a.DCCLR.value(p);
    dcstrh[p] = a.DCSTRH.value(p);
    wtop[p] = value(t.wtop[p]);
    wbot[p] = value(t.wbot[p]);
    hwmm[p] = value(t.hweir[p]);
    clrmm[p] = value(t.clearance[p]);
  }
  std::array<double, 4> flood{}, dctopa{}, dcbota{}, dp{}, dcvel{}, dcb{}, bts{}, wl{};
  double ofc = value(ofcwall);
  const double diam_mm = value(t.diam), zero = 0.0, vdens = value(t.vdens);
  const double holed = a.HOLED.value(), holear = a.HOLEAR.value(), deckt = a.DECKT.value(), capd = a.CAPD.value(),
               capsp = a.CAPSP.value(), skirt = a.SKIRT.value(), effov = a.EFFOV.value();
  const double qrv = a.QRV.value(static_cast<std::int64_t>(i)), fp = a.FLOWPAR.value(static_cast<std::int64_t>(i));
  const double foam = a.FOAM.value();
  // The arguments are matched by position alone, and many share a type, so a swapped pair would
  // compile. The per-stage arrays are handed over from the cell of this stage on.
  KOLM_TRAYXU(&mode, &k, &vml, &vmg, &fl, &fg, &vrhol, &vrhov, &sigma, &fp, &qrv, &foam, a.NPASS, &tspace,
              flood.data(), &diam, &passcell, geo.data(), a.NIUSR, a.IUSR, a.NRUSR, a.RUSR.x, a.PRES.x + i, a.WML.x + i,
              a.WMV.x + i, a.VISL.x + i, a.VISV.x + i, &lload_a, &lload, a.ITRAY, hweir.data(), dctopw.data(),
              dcbotw.data(), dctopa.data(), dcbota.data(), dcclr.data(), dcstrh.data(), t.ncaps.data(), t.nrows.data(),
              &ofc, &holed, &holear, &deckt, &capd, &capsp, &skirt, &effov, wtop.data(), wbot.data(),
              t.hstraight.data(), hwmm.data(), clrmm.data(), &diam_mm, &acol, &zero, &zero, &zero, dp.data(),
              dcvel.data(), dcb.data(), bts.data(), wl.data(), t.nvalv.data(), &vdens, a.ENGCTL);
  // Assigned only on a change, because R(ofc) has no derivatives: an untouched position keeps
  // those it came with.
  if (ofc != value(ofcwall)) ofcwall = R(ofc);
  // The dry drop, liquid head, downcomer flood, volumes and froth height have no counterpart in
  // the user routine and stay missing.
  for (int p = 0; p < 4; ++p) {
    out.flood[p] = flood[p];
    out.dp_total[p] = dp[p];
    out.dc_velocity[p] = dcvel[p];
    out.backup[p] = dcb[p];
    out.backup_pct[p] = bts[p];
    out.weir_load[p] = wl[p];
  }
}

// The panel arguments of pass p: flooding, pressure drop, backup, backup/spacing, downcomer
// velocity, downcomer ratio.
template <class R>
std::array<std::array<const RealCells<R>*, 6>, 4> panels(const TrayRatingArgs<R>& a) {
  // The order within a row must be that of the panel cells stage_outputs forms, since the driver
  // copies cell q of pass p to entry q of row p. The pointers refer into the argument record,
  // which must outlive the table.
  return {{{&a.FLOODA, &a.DPA, &a.DCBACKA, &a.BTSA, &a.DCVELA, &a.DCVRA},
           {&a.FLOODB, &a.DPB, &a.DCBACKB, &a.BTSB, &a.DCVELB, &a.DCVRB},
           {&a.FLOODC, &a.DPC, &a.DCBACKC, &a.BTSC, &a.DCVELC, &a.DCVRC},
           {&a.FLOODD, &a.DPD, &a.DCBACKD, &a.BTSD, &a.DCVELD, &a.DCVRD}}};
}


}  // namespace

// The order of the steps matters. The defaults come before the conversion to millimetres, which
// needs the completed dimensions, and the tray record is filled once and then shared by the
// stages, so what the rating of one stage completes in it is seen by the next.
template <class R>
void tray_rating_driver(const TrayRatingArgs<R>& a) {
  channel::ENGCTL& ctl = *a.ENGCTL;
  const std::int64_t nstg = *a.NSTG, first = *a.ISTART, last = *a.IEND;
  const std::int64_t itray = *a.ITRAY, npass = *a.NPASS, method = *a.IFLMETH;

  // 1. Level and maxima.
  RatedTray<R> t;
  t.itray = itray;
  t.npass = npass;
  t.method = method;
  t.level = channel::object_diag_level(ctl.DIAGOBJ);
  t.section = *a.NSECT;
  SectionMaxima mx;

  // 2. Dimension defaults, written into the caller's arguments.
  R diam = a.DIAM.get();
  double capd = a.CAPD.value();
  PassArray<R> hweir{}, dcclr{}, dctopw{}, dcbotw{};
  for (int p = 0; p < 4; ++p) {
    hweir[p] = a.HWEIR[p];
    dcclr[p] = a.DCCLR[p];
    dctopw[p] = a.DCTOPW[p];
    dcbotw[p] = a.DCBOTW[p];
  }
  KOLM_TRAYDIMENSION_DEF<R>(itray, npass, diam, capd, hweir.data(), dcclr.data(), dctopw.data(), a.IEDGE, a.NCAPS,
                            a.NROWS, a.NVALV);
  // The write-back also serves this call: rate_by_user reads the weir heights, clearances and
  // widths from the arguments again and must find the completed ones.
  a.CAPD.set_value(capd);
  for (int p = 0; p < 4; ++p) {
    a.HWEIR.set(p, hweir[p]);
    a.DCCLR.set(p, dcclr[p]);
    a.DCTOPW.set(p, dctopw[p]);
  }

  // 3. Millimetres, off-centre position, valve lift in inches.
  t.diam = diam / 0.001;
  R ofcwall = a.OFCWALL.get();
  // Scaling the marker would turn it into an ordinary number and the position would no longer read
  // as missing; step 7 makes the same test on the way back.
  if (value(ofcwall) != RMISS) ofcwall = ofcwall / 0.001;
  // A missing lift counts as none. A lift of 0.0127 m becomes 0.5 in.
  t.lift = a.VLIFT.value() >= RMISS ? 0.0 : a.VLIFT.value() / 0.0254;

  // 4. The layout in millimetres.
  std::array<double, 4> dcstrh{};
  std::array<std::int64_t, 4> edge{};
  for (int p = 0; p < 4; ++p) dcstrh[p] = a.DCSTRH.value(p);
  // Besides the widths, heights and clearances in millimetres, this sets the edge codes and the
  // spacing of the tray. The straight heights go in through a local copy, which is written back to
  // the arguments afterwards.
  KOLM_DC_XYZ<R>(npass, a.IEDGE, edge.data(), dctopw.data(), t.wtop.data(), dcbotw.data(), t.wbot.data(),
                 dcstrh.data(), t.hstraight.data(), dcclr.data(), t.clearance.data(), hweir.data(), t.hweir.data(),
                 a.TSPACE.get(), t.tspace);
  for (int p = 0; p < 4; ++p) a.DCSTRH.set_value(p, dcstrh[p]);
  t.edge = edge;

  // 5. Codes and the hardware.
  t.thick_code = valve_thickness_code(a.VALVET.value());
  t.deck_code = deck_code(a.DECKT.value());
  // A missing deck thickness stays missing in millimetres, so that the valve methods' default applies.
  t.deck = a.DECKT.value() == RMISS ? RMISS : a.DECKT.value() / 0.001;
  t.valve_class = valve_class(itray, *a.IVTYPE, method);
  t.material = *a.IVMAT;
  // Taken from the local capd, which has been through the defaults. The cap and hole dimensions
  // are not converted to millimetres, unlike the deck thickness.
  t.capd = capd;
  t.capsp = a.CAPSP.value();
  t.skirt = a.SKIRT.value();
  t.holed = a.HOLED.value();
  t.holear = a.HOLEAR.get();
  t.vdens = a.VDENS.get();
  t.aermul = a.AERMUL.get();
  t.foam = a.FOAM.get();
  // These are read after step 2 because the dimension defaults may have completed the caller's
  // counts in place.
  for (int p = 0; p < 4; ++p) {
    t.ncaps[p] = a.NCAPS[p];
    t.nrows[p] = a.NROWS[p];
    t.nvalv[p] = a.NVALV[p];
  }

  // A pass count outside 1 to 4 or stages outside the column would reach past the per-pass cells
  // or the stage arrays: no stage is rated.
  const bool rated = stages_in_range(" TRAY RATING: NO STAGE RATED", npass, first, last, nstg, ctl);

  // 6. The stages.
  const R ovdes = a.OVDES.get();
  const R effov = a.EFFOV.get();
  const R tspace = a.TSPACE.get();
  const auto panel = panels(a);
  const int n = pass_cells(npass);
  for (std::int64_t k = first; rated && k <= last; ++k) {
    const std::int64_t i = k - 1;
    // 6.1 Flows times the over-design factor; the volumetric flows as values.
    StageLoad<R> s;
    s.stage = k;
    // The mass flows keep their derivatives, while the volumetric flows below are plain numbers
    // that serve the system limit and the user routine.
    s.liq = a.WL[i] * ovdes;
    s.vap = a.WV[i] * ovdes;
    const double fl = a.QLIQ.value(i) * value(ovdes);
    const double fg = a.QVAP.value(i) * value(ovdes);
    s.rhol = a.RHOL[i];
    s.rhov = a.RHOV[i];
    s.visl = a.VISL[i];
    s.sigma = a.SIGMA[i] / 0.001;
    // The divisor is 4 over pi, so this is the circle's area: a diameter of 2 gives 4 / 1.27323955
    // = 3.1416.
    const double acol = value(diam) * value(diam) / 1.27323955;

    // 6.2 System limit: its ratio is a value only, so the limit is computed without derivatives.
    const double rl = value(s.rhol), rv = value(s.rhov);
    double vsl = 0.0;
    SYSLIMIT<double>(value(s.liq), value(s.vap), fl, fg, rl, rv, value(s.sigma), value(diam), ctl, vsl);
    // The floor of 5 percent of the liquid density keeps the root defined as the vapour nears the
    // liquid's density: at 800 and 780 the divisor is 40, not 20. With a vapour velocity of 1,
    // densities of 1000 and 10 and a limit of 0.2, the ratio is 0.1005 / 0.2, about 0.50.
    mx.system_limit(k, (fg / acol) * numeric::sqrt(rv / kmax(rl - rv, 0.05 * rl)) / vsl);

    // 6.3 Rating; every result not rated stays missing.
    TrayRating<R> r;
    // The record is new at each stage and marked before the switch, so a stage that is not rated
    // still passes through the steps below and writes missing results, not those of the stage
    // before.
    mark_rating_missing(r);
    r.weir_load.fill(RMISS);
    switch (stage_rating(itray, method)) {
      case StageRating::Core:
        TRAYRTCORE(t, s, ofcwall, r, ctl);
        break;
      case StageRating::User:
        rate_by_user(a, t, k, s.liq, s.vap, fl, fg, s.rhol, s.rhov, acol, ofcwall, r);
        break;
      case StageRating::None:
        break;
    }

    // 6.4 - 6.6 Pass combination, per-stage outputs, maxima.
    combine_passes(npass, r);
    StageOutputs<R> o = stage_outputs(npass, r, s.rhol, effov);
    // Only the panels of the tray's own passes are written; the arguments of the passes beyond
    // keep what the caller had in them.
    for (int p = 0; p < n; ++p)
      for (int q = 0; q < 6; ++q) panel[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)]->set(i, o.panel[p][q]);
    R dpavg = o.dp_mean;
    // The static head is that of the vapour over one tray spacing, with the spacing in the
    // caller's unit and not in millimetres: 0.6 m at 5 kg/m3 adds about 29.4 Pa. A missing drop is
    // left alone, as adding to the marker would disguise it. The section drop below takes the
    // value with the head included.
    if (ctl.STATHEAD != 0 && !missing(dpavg)) dpavg = dpavg + 9.80665 * tspace * s.rhov;
    a.DPAVG.set(i, dpavg);
    a.DPDRY.set(i, o.dry_mean);
    a.HLIQ.set(i, o.head_mean);
    mx.add_stage_drop(value(dpavg));
    a.VFLRAT.set_value(i, smallest_ratio(r.cap_ratio, n, 1.0));
    a.LFLRAT.set_value(i, smallest_ratio(r.dc_cap_ratio, n, a.FADCBK.value()));
    mx.stage(k, nstg, itray, npass, r, o);

    // 6.7 Volumes and froth height.
    if (ctl.CALLMODE != channel::kCallModeCreate) {
      // In create mode these three arguments are not touched.
      a.VOLTRAY.set(i, r.vol_tray);
      a.VOLDC.set(i, r.vol_dc);
      a.HFROTH.set(i, r.froth);
    }
  }

  // 7. Section results.
  for (int p = 0; p < 4; ++p) {
    // The cap rating may have completed these counts during the stages, so they go back to the
    // caller after the loop.
    a.NCAPS[p] = t.ncaps[p];
    a.NROWS[p] = t.nrows[p];
  }
  if (value(ofcwall) != RMISS) ofcwall = ofcwall * 0.001;
  a.OFCWALL.set(ofcwall);
  // The maxima are written after the loop because each stage has to enter them first. This runs
  // even where no stage was rated.
  mx.write(a, itray);
}

// The same argument list expands into the parameters and into the filling of the record, so the
// two cannot drift apart when an argument is added.
void TRAYRTDRV(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM)) {
  TrayRatingArgs<double> a;
  KOLM_TRAYRT_ARGS(KOLM_BASE_FILL)
  tray_rating_driver<double>(a);
}

KOLM_INSTANTIATE_ROUTINES(TRAYRTCORE, tray_rating_driver)

}  // namespace kolm::trays
