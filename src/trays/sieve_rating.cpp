// Sieve tray rating: pressure drop of one pass, backup of one downcomer, and the tray over its
// passes.
#include <cstdint>

#include "numeric/no_value.h"
#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "trays/kister_haas.h"
#include "trays/sieve_cap_flooding.h"
#include "trays/sieve_cap_methods.h"
#include "trays/sieve_cap_shared.h"
#include "trays/tray_correlations.h"
#include "trays/tray_messages.h"
#include "trays/flooding_methods.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::exp;
using numeric::floored;
using numeric::kmax;
using numeric::pow;
using numeric::sqrt;
using numeric::square;
using numeric::value;

namespace {

// Only appends n empty lines to m; the caller still has to send the message.
void send_empty_lines(HistoryMessage& m, int n) {
  for (int i = 0; i < n; ++i) m.line();
}

// The clear-to-inch tables of DPSVE: TP, hd, hL, HLP, how, M (and beta' in mm).
void dpsve_result_tables(double tp, double hd, double hl, double hlp, double how, double hstl, double af,
                         std::int64_t diagobj) {
  HistoryMessage mm;
  send_empty_lines(mm, 2);
  mm.line()
      .blanks(1)
      .text("MM")
      .blanks(4)
      .text("DPT")
      .blanks(8)
      .text("HD")
      .blanks(8)
      .text("HL")
      .blanks(7)
      .text("HLP")
      .blanks(7)
      .text("HOW")
      .blanks(6)
      .text("HSTL")
      .blanks(6)
      .text("AF #IN DPSVE");
  mm.line();
  mm.line().blanks(6);
  // The values must stand in the order of the headings above, since only the column position ties
  // them together.
  for (double v : {tp, hd, hl, hlp, how, hstl, af}) mm.fixed(v, 10, 3);
  mm.send(diagobj);

  HistoryMessage in;
  send_empty_lines(in, 2);
  in.line()
      .blanks(1)
      .text("IN")
      .blanks(4)
      .text("DPT")
      .blanks(10)
      .text("HD")
      .blanks(9)
      .text("HL")
      .blanks(8)
      .text("HLP")
      .blanks(5)
      .text("HOW")
      .blanks(6)
      .text("HSTL  #IN DPSVE");
  in.line();
  in.line().blanks(7);
  // The heads arrive in mm and are divided by 25.4 for inches. The aeration factor af is a pure
  // ratio, so this table leaves it out.
  for (double v : {tp, hd, hl, hlp, how, hstl}) in.fixed(v / 25.4, 10, 3);
  in.send(diagobj);
}

// Writes a legend in three messages, then the values in two: the fluid, load and area figures
// first, the tray dimensions second. It takes plain doubles, so callers strip any derivatives
// first.
void dpsve_input_trace(double rl, double rv, double st, double ql, double qv, double ahaa, double aa, double dia,
                       double hw, double thik, double dh, double wlx, std::int64_t diagobj) {
  HistoryMessage m1;
  send_empty_lines(m1, 2);
  m1.line().blanks(15).text("      ** ORIGINAL DATA **");
  m1.line().blanks(9).text(std::string(45, '*'));
  m1.line();
  m1.line().blanks(10).text("RL     DENSITY OF LIQUID           KG/M3");
  m1.line().blanks(10).text("RV     DENSITY OF VAPOR            KG/M3");
  m1.send(diagobj);

  HistoryMessage m2;
  for (const char* t : {"STL    LIQUID SURFACE TENSION,      N/M", "QL     FLOWRATE OF LIQUID         KG/SEC",
                        "QV     FLOWRATE OF VAPOR          KG/SEC", "AHAA   HOLE AREA/ACTIVE AREA  ",
                        "AA     ACTIVE AREA  ", "DIA    DIAMETER OF TRAY               MM"})
    m2.line().blanks(10).text(t);
  m2.send(diagobj);

  HistoryMessage m3;
  for (const char* t : {"HW     HEIGHT OF WEIR                 MM", "THICK  TRAY THICKNESS                 MM",
                        "DH     DIAMETER OF HOLE               MM", "WLX    LENGTH OF WEIR                 MM"})
    m3.line().blanks(10).text(t);
  m3.send(diagobj);

  HistoryMessage m4;
  send_empty_lines(m4, 2);
  m4.line()
      .blanks(6)
      .text("RL")
      .blanks(8)
      .text("RV")
      .blanks(7)
      .text("STL")
      .blanks(8)
      .text("QL")
      .blanks(8)
      .text("QV")
      .blanks(8)
      .text("AHAA")
      .blanks(8)
      .text("AA");
  m4.line().blanks(6);
  for (double v : {rl, rv, st, ql, qv, ahaa, aa}) m4.fixed(v, 10, 3);
  m4.send(diagobj);

  HistoryMessage m5;
  m5.line();
  m5.line().blanks(10).text("DIA").blanks(8).text("HW").blanks(6).text("THIK").blanks(8).text("DH").blanks(7).text("WLX");
  m5.line().blanks(6);
  for (double v : {dia, hw, thik, dh, wlx}) m5.fixed(v, 10, 3);
  m5.send(diagobj);
}

// The weir-factor trace lines of DPSVE (E the liquid-load term, X the weir ratio).
void dpsve_weir_trace(double e, double x, double fw, std::int64_t diagobj) {
  HistoryMessage m;
  m.line();
  m.line().blanks(9).text("E=,").blanks(8).text("XX").blanks(8).text("FW");
  m.line();
  m.line().blanks(2).text("  #IN DPSVE").fixed(e, 10, 3).fixed(x, 10, 3).fixed(fw, 10, 3);
  m.send(diagobj);
}

}  // namespace

// ---- DPSVE ------------------------------------------------------------------------------------

namespace {

// (Weir length in ft)^2.5 from the weir length (mm).
template <class R>
R weir_power(const R& weir_len) {
  // 0.00328084 is feet per mm: a 1000 mm weir gives 3.28084 ft and a power of about 19.5.
  return pow(weir_len * 0.00328084, 2.5);
}

// Orifice coefficient of a deck of hole area / active area ahaa and thickness / hole diameter
// ratio for a flooding group: the fit of groups 10 and 11, else the chart. A ratio without a value
// (a deck thickness or hole diameter missing) gives no coefficient of the fit, which is formed from
// it (a max of it included); the chart's row is the one a missing ratio compares into (at least
// 1.2: its base value, a table value, stands).
template <class R>
R orifice_coefficient(std::int64_t group, double ratio, const R& ahaa) {
  if (group == 10 || group == 11) {
    const double rr = kmax(0.1, ratio);  // the ratio second: not a number stays so
    return 0.21084 + 0.71974 * ahaa - 16.446 * pow(rr, 6.1599) * exp(-6.5445 * pow(rr, 2.0386)) +
           0.58713 * pow(rr, 0.19238);
  }
  // Each row starts from its own base value and rises linearly with the ratio; below 0.1 the
  // starting 0.625 stands. A ratio of 0.5 falls in the row from 0.2: 0.6785 + 2.25 * 0.3 / 28 =
  // 0.7026.
  const double r = numeric::compared(ratio);
  double w = 0.625;
  if (r >= 1.2) {
    w = 0.85;
  } else if (r >= 1.0) {
    w = 0.8105 + 0.1 * 55.0 * (r - 1.0) / 28.5;
  } else if (r >= 0.8) {
    w = 0.7438 + 0.1 * 97.5 * (r - 0.8) / 28.5;
  } else if (r >= 0.6) {
    w = 0.714 + 0.1 * 50.0 * (r - 0.6) / 28.5;
  } else if (r >= 0.2) {
    w = 0.6785 + 0.1 * 22.5 * (r - 0.2) / 28.0;
  } else if (r >= 0.1) {
    w = 0.625 + 0.1 * 150.0 * (r - 0.1) / 28.0;
  }
  // The rows hold for a hole area fraction of 0.05; the slope here is about 0.714 per unit of
  // ahaa. At ahaa = 0.10 the 0.7026 above becomes about 0.738.
  return w + (ahaa - 0.05) * 710.0 * 0.28169 * 0.1 / 28.0;
}

// Pressure drop of one sieve pass, as DPSVE, with the pass's weir power and weir ratio and the
// deck's orifice coefficient given.
template <class R>
void sieve_pass_drop(std::int64_t method, const SievePassRef<R>& in, const R& weir_pow, const R& wratio, const R& cv,
                     const SieveDropRef<R>& out, const channel::ENGCTL& engctl) {
  // Every trace message of this routine hangs on this flag; the results do not depend on it.
  const bool talk = diag_level(engctl) > 7;
  const std::int64_t dobj = diag_handle(engctl);
  const std::int64_t group = sieve_flooding_group(method);
  if (talk) {
    dpsve_input_trace(value(in.rhol), value(in.rhov), value(in.sigma), value(in.liq), value(in.vap), value(in.ahaa),
                      value(in.active), value(in.diam), value(in.hweir), in.thickness, in.dhole, value(in.weir_len),
                      dobj);
  }
  // Weir constriction factor (qliq * 6 * 2641.72: gpm).
  const R qliq = in.liq / in.rhol;
  // The load is gpm over (ft of weir)^2.5. For 0.01 m3/s over a 1000 mm weir: 158.5 / 19.5, about
  // 8.1.
  const R qload = 6.0 * 2641.72 * qliq / weir_pow;
  R fw = numeric::unset_real<R>();
  // DISCHCO leaves status alone when it ends in its general formula, so it has to start at 0 for
  // the test for 10 below to mean anything.
  std::int64_t status = 0;
  DISCHCO(group, in.rhol, wratio, qload, fw, status);
  if (talk) {
    HistoryMessage m;
    m.line()
        .blanks(15)
        .text("QL")
        .blanks(6)
        .text("QL1")
        .blanks(7)
        .text("QL2")
        .blanks(7)
        .text("DIA")
        .blanks(8)
        .text("XX")
        .blanks(8)
        .text("E");
    m.line();
    m.line().text("   #IN DPSVE").blanks(2);
    for (double v : {value(in.liq), value(qliq), 6.0 * 2641.72 * value(qliq), value(in.diam), value(wratio), value(qload)})
      m.fixed(v, 10, 4);
    m.send(dobj);
    // Status 10 says that fw is a fixed value from a chart box. The rating goes on with that
    // value; only the trace tells of it.
    if (status == 10) {
      HistoryMessage w;
      w.line().text("????? WARNING  #IN DPSVE ");
      w.line().blanks(10).text("LIQUID LOAD EXCEEDS CORRELATION LIMIT");
      w.line().blanks(10).text(" FIG.14-7  ").text("E=,").blanks(8).text("XX").blanks(8).text("FW");
      w.line();
      w.line().blanks(18).fixed(value(qload), 10, 3).fixed(value(wratio), 10, 3).fixed(value(fw), 10, 3);
      w.send(dobj);
    }
    dpsve_weir_trace(value(qload), value(wratio), value(fw), dobj);
  }

  // Weir crest, per metre of weir.
  const R qweir = qliq / (0.001 * in.weir_len);
  // The results are written where they are formed and read back from there.
  R& how = out.how;
  // The crest comes out in mm from the flow in m3/s per metre of weir. With fw = 1 and qweir =
  // 0.01 it is 664 * 0.0464, about 30.8 mm.
  how = 664.0 * fw * pow(qweir, 2.0 / 3.0);

  // Residual head from surface tension (sigma * 1000: dyn/cm).
  const double ratio = in.thickness / in.dhole;
  // The formula works in dyn/cm, lb/ft3 and inches, hence the factors; the leading 25.4 brings the
  // head back to mm, and dhole is in metres. For sigma = 0.02 N/m, rhol = 800 kg/m3 and a 5 mm
  // hole: 20.32 / 9.83, about 2.07 mm.
  const R hstl = 25.4 * 0.04 * (in.sigma * 1000.0) / (0.062428 * in.rhol * 1000.0 * in.dhole / 25.4);
  if (talk) {
    HistoryMessage m;
    m.line();
    m.line()
        .blanks(9)
        .text(" #IN DPSVE HSTL=")
        .fixed(value(hstl), 10, 4)
        .blanks(3)
        .text("RATIO=")
        .fixed(ratio, 12, 4)
        .blanks(3)
        .text("HOW=")
        .fixed(value(how), 10, 4);
    m.send(dobj);
  }

  // Orifice coefficient: the chart's warnings.
  if (group != 10 && group != 11) {
    // Both chart warnings are trace only: cv was formed by the caller and is used unchanged below,
    // in or out of the chart's range.
    if (talk && numeric::compared(ratio) > 1.2) {
      HistoryMessage m;
      m.line().text("? FIG. 18-14 (1) FIG. 15-6  WARNING1  #IN DPSVE");
      m.line().blanks(10).text("THE RATIO (TRAY THICKNESS/HOLE DIAMETER)");
      m.line()
          .blanks(10)
          .text("IS  OUT OF BOUNDS, SO CV IS UNSUITABLE  RATIO=")
          .fixed(ratio, 10, 4)
          .text(" CV=")
          .fixed(value(cv), 10, 4);
      m.send(dobj);
    }
    if (talk && in.ahaa > 0.2) {
      HistoryMessage m;
      m.line().text("??? FIG.18-14 (1) FIG. 15-6 WARNING2 #IN DPSVE ");
      m.line().blanks(10).text("THE AHAA  (HOLE AREA/ ACTIVE AREA) ");
      m.line()
          .blanks(10)
          .text("IS OUT OF BOUNDS, SO CV IS UNSUITABLE   AH/AA=")
          .fixed(value(in.ahaa), 10, 4)
          .text(" CV=")
          .fixed(value(cv), 10, 4);
      m.send(dobj);
    }
  }

  // Dry drop through the holes.
  const R qvap = in.vap / in.rhov;
  R& hd = out.hd;  // uh: the hole velocity
  // The head in mm grows with the square of the hole velocity. With cv = 0.75, 10 m/s, rhov = 2,
  // rhol = 800 and dry_factor = 1: 90.3 * 100 * 0.0025, about 22.6 mm.
  hd = 50.8 / square(cv) * square(qvap / (in.ahaa * in.active)) * in.rhov / in.rhol * in.dry_factor;
  if (talk) {
    HistoryMessage m;
    send_empty_lines(m, 2);
    m.line().blanks(5).text("        UH=        K2=       CV=       QV=");
    m.line().blanks(3).text("  #IN DPSVE");
    for (double v : {value(qvap) / (value(in.ahaa) * value(in.active)), 50.8 / (value(cv) * value(cv)), value(cv),
                     value(in.vap)}) m.fixed(v, 10, 4);
    m.send(dobj);
  }

  // Froth density and clear liquid height, the liquid flow taken per metre of weir as in the crest.
  const R ua = qvap / in.active;
  // The exponential can underflow to zero at a high vapour velocity, and the next statement
  // divides by fie, hence the floor. With ua = 1 m/s, rhov = 2 and rhol = 802 the density term is
  // 0.05 and fie about 0.44.
  const R fie = floored(exp(-12.55 * pow(ua * sqrt(in.rhov / (in.rhol - in.rhov)), 0.91)), 1e-30);
  R& hl = out.hl;
  // The clear liquid head, in mm, does not enter the pressure drop: rate_sieve_tray uses it for
  // the liquid volume on the tray. With fie = 0.44, a 50 mm weir and qweir = 0.01 it is about 39.7
  // mm.
  hl = fie * (in.hweir + 15330.0 * (0.0327 + 0.0286 * exp(-0.1378 * in.hweir)) * pow(qweir / fie, 2.0 / 3.0));
  if (talk) {
    HistoryMessage m;
    m.line();
    m.line()
        .blanks(6)
        .text("FIE=")
        .fixed(value(fie), 18, 4)
        .blanks(10)
        .text("HL=")
        .fixed(value(hl), 18, 4)
        .blanks(3)
        .text("UA=")
        .fixed(value(ua), 12, 4);
    m.send(dobj);
  }

  // Aeration.
  const R fga = ua / 0.3048 * sqrt(0.062428 * in.rhov);
  std::int64_t trace = 0, hi = 0, lo = 0;
  // AERFITSV leaves its result as it is for the user and bulletin methods, so this 1.0 is then the
  // aeration factor, before aer_factor scales it.
  R af0(1.0);
  AERFITSV(group, trace, hi, lo, fga, af0, engctl);
  if (talk) {
    HistoryMessage m;
    m.line().text("*********%%%  #IN DPSVE  FGA=").fixed(value(fga), 10, 4).blanks(7).text("AF=").fixed(value(af0) * value(in.aer_factor), 10, 4);
    m.send(dobj);
  }

  R& hlp = out.hlp;
  // Needs the crest formed above. Weir height and crest are both in mm, and so is hlp, which the
  // downcomer backup takes up again later.
  hlp = af0 * in.aer_factor * (in.hweir + how);
  // The total is the residual, dry and aerated liquid heads, all in mm of liquid.
  out.dpt = hstl + hd + hlp;
  if (talk) {
    dpsve_result_tables(value(out.dpt), value(hd), value(hl), value(hlp), value(how), value(hstl),
                        value(af0) * value(in.aer_factor), dobj);
  }
}

}  // namespace

// Rates a single pass without a layout: the weir power, weir ratio and orifice coefficient are
// worked out on each call, where the whole-tray rating takes them from a SieveLayout. Thickness
// and hole diameter must share a unit, as only their ratio sets the coefficient.
template <class R>
void DPSVE(std::int64_t method, const SievePass<R>& in, SieveDrop<R>& out, const channel::ENGCTL& engctl) {
  sieve_pass_drop(method,
                  SievePassRef<R>{in.vap, in.liq, in.rhov, in.rhol, in.sigma, in.ahaa, in.thickness, in.dhole, in.diam,
                                  in.hweir, in.weir_len, in.active, in.aer_factor, in.dry_factor},
                  R(weir_power(in.weir_len)), R(in.weir_len / in.diam),
                  orifice_coefficient(sieve_flooding_group(method), in.thickness / in.dhole, in.ahaa),
                  SieveDropRef<R>{out.dpt, out.hd, out.hl, out.hlp, out.how}, engctl);
}

// ---- SIEVERT ----------------------------------------------------------------------------------

template <class R>
void sieve_layout(std::int64_t method, std::int64_t npass, const R& diam, const PassGeometry<R>& g,
                  const SieveDeck<R>& deck, SieveLayout<R>& out) {
  // A pass count outside 1 to 4 leaves the per-pass entries alone; the orifice coefficient and the
  // formed flag are still set.
  const int n = npass >= 1 && npass <= 4 ? static_cast<int>(npass) : 0;
  for (int i = 0; i < n; ++i) {
    out.weir_power[i] = weir_power(g.weir_len[i]);
    out.weir_ratio[i] = g.weir_len[i] / diam;
    out.mean_width[i] = 0.001 * g.mean_width[i];
    // Weir height from mm to inches, for the friction test and term: 50 mm gives 1.97.
    const R hw_in = g.hweir_out[i] / 1000.0 * 39.3701;
    // Without power-law friction the entry keeps the value it had, yet it is still handed to the
    // backup routine.
    if (power_law_friction(method, hw_in)) out.friction_weir[i] = friction_weir_term(hw_in);
  }
  // The deck gives its thickness in mm and its hole diameter in metres, hence the division by
  // 1000: 2 mm over 0.005 m is a ratio of 0.4.
  out.orifice = orifice_coefficient(sieve_flooding_group(method), deck.thickness / 1000.0 / deck.dhole, deck.ahaa);
  out.formed = true;
}

// Forms the layout afresh and rates with it. The layout depends on the method, diameter, geometry
// and deck but not on the flows, so a caller of rate_sieve_tray can keep one while only the loads
// change.
template <class R>
void SIEVERT(std::int64_t method, const SieveCapTray<R>& tray, const PassGeometry<R>& g, const SieveDeck<R>& deck,
             TrayRating<R>& out, const channel::ENGCTL& engctl, std::int64_t nsect, std::int64_t nstage) {
  SieveLayout<R> layout;
  sieve_layout(method, tray.npass, tray.diam, g, deck, layout);
  rate_sieve_tray(method,
                  SieveCapTrayRef<R>{tray.npass, tray.rhol, tray.rhov, tray.sigma, tray.visl, tray.sysf, tray.tspace,
                                     tray.diam, tray.aer_factor, tray.dry_factor},
                  g, layout, deck, out, engctl, nsect, nstage);
}

// Works in two sweeps, all passes first and then all downcomers, because a downcomer may need the
// drop, aerated head and crest of a pass with a higher index than its own.
template <class R>
void rate_sieve_tray(std::int64_t method, const SieveCapTrayRef<R>& tray, const PassGeometry<R>& g,
                     const SieveLayout<R>& layout, const SieveDeck<R>& deck, TrayRating<R>& out,
                     const channel::ENGCTL& engctl, std::int64_t nsect, std::int64_t nstage) {
  const std::int64_t np = tray.npass;
  // Nothing in out is written for a pass count outside 1 to 4.
  if (np < 1 || np > 4) return;
  const int n = static_cast<int>(np);
  // The converted sigma and ts serve CSBFLOOD, the pass drop and the backup; KHFLOOD and the
  // Glitsch flood take the tray's own mN/m and mm. Mixing the two sets is off by a factor of 1000.
  const R sigma = tray.sigma / 1000.0;  // N/m
  const R ts = tray.tspace / 1000.0;    // m
  const double thickness = deck.thickness / 1000.0;

  // The aerated liquid head and the weir crest of each pass, for the downcomers it feeds.
  PassArray<R> hlp = unset_pass_cells<R>(), how = unset_pass_cells<R>();
  for (int i = 0; i < n; ++i) {
    const R& vap = g.vap_pass[i];
    const R& liq = g.liq_pass[i];
    if (csb_flooding(method)) {
      const R qvap = vap / tray.rhov;
      // Flow parameter from mass flows: equal flows with rhov = 2 and rhol = 800 give 0.05.
      const R fp = liq / vap * sqrt(tray.rhov / tray.rhol);
      CSBFLOOD(method, qvap, tray.rhol, tray.rhov, sigma, fp, tray.sysf, out.flood[i], ts, deck.ahaa, g.net[i],
               out.cap_ratio[i], g.hweir_out[i], g.weir_len[i], liq, tray.diam);
    } else if (kister_haas_flooding(method)) {
      // csb, aux and status only receive KHFLOOD's extra outputs; the rating does not read them.
      R csb(0.0);
      std::int64_t aux = 0, status = 0;
      KHFLOOD(R(liq / tray.rhol), R(vap / tray.rhov), g.weir_len[i], tray.rhol, tray.rhov, tray.sigma, tray.visl,
              g.hweir_out[i], g.flow_path[i], tray.sysf, out.flood[i], tray.tspace, deck.ahaa, g.net[i],
              deck.dhole, out.cap_ratio[i], csb, aux, status, nsect, nstage, engctl);
    } else {
      glitsch_flood(method, tray, g, i, out);
    }

    // Fills the pass's drops and clear liquid head in out, and its hlp and how cells here, which
    // the volume sum and the downcomer sweep read.
    sieve_pass_drop(method,
                    SievePassRef<R>{vap, liq, tray.rhov, tray.rhol, sigma, deck.ahaa, thickness, deck.dhole, tray.diam,
                                    g.hweir_out[i], g.weir_len[i], g.active[i], tray.aer_factor, tray.dry_factor},
                    layout.weir_power[i], layout.weir_ratio[i], layout.orifice,
                    SieveDropRef<R>{out.dp_total[i], out.dp_dry[i], out.head[i], hlp[i], how[i]}, engctl);
  }
  tray_liquid(np, out.head, g.active, g.hweir_out, how, out.vol_tray, out.froth);

  for (int k = 0; k < n; ++k) {
    const int p = downcomer_partner(np, k);
    // Vapour, clear area and top area come from cell k, liquid, weir and heads from pass p. For
    // three passes and k = 0, p is 2 and the drop is that of pass 0; for two passes and k = 0, p
    // is 0 and the drop that of pass 1.
    sieve_downcomer_backup(method,
                           SieveBackupRef<R>{g.vap_pass[k], g.liq_pass[p], tray.rhov, tray.rhol, tray.visl, ts,
                                             g.hweir_out[p], g.flow_path[p], g.mean_width[p], g.clear_area[k],
                                             g.active[p], g.dc_top[k], out.dp_total[downcomer_drop_pass(np, k)],
                                             hlp[p], how[p]},
                           layout.mean_width[p], layout.friction_weir[p],
                           DowncomerBackupRef<R>{out.backup[k], out.backup_pct[k], out.dc_velocity[k]}, engctl);
  }
  // Has to follow the sweep, since it multiplies each top area by the backup just formed.
  downcomer_volume(np, g.dc_top, out.backup, out.vol_dc);
}

KOLM_INSTANTIATE_ROUTINES(DPSVE, sieve_layout, SIEVERT, rate_sieve_tray)

}  // namespace kolm::trays
