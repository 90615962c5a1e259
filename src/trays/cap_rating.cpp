// Bubble-cap tray rating: the liquid gradient across the rows of caps, the pressure drop of one
// pass, and the tray over its passes.
#include <cstdint>
#include <string>

#include "numeric/real.h"
#include "numeric/zero_finders.h"
#include "numeric/instantiate.h"
#include "trays/cap_layout.h"
#include "trays/sieve_cap_flooding.h"
#include "trays/sieve_cap_methods.h"
#include "trays/sieve_cap_shared.h"
#include "trays/tray_correlations.h"
#include "trays/tray_defaults.h"
#include "trays/tray_messages.h"
#include "trays/flooding_methods.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::exp;
using numeric::expm1;
using numeric::IMISS;
using numeric::kmin;
using numeric::pow;
using numeric::sqrt;
using numeric::square;
using numeric::value;

namespace {

// Cap data by size class (3, 4 and 6 in caps), held as single-precision values.
struct CapSize {
  double r0;   // in; the slot term takes (25.4 r0)^0.8
  double r7;   // static slot seal, in
  double r8;   // area per cap, in2 (slot area)
  double r11;  // area per cap, in2 (riser area)
  double r14;  // annular area / riser area
};
constexpr CapSize kCapSizes[3] = {
    {1.0, 0.5, static_cast<double>(2.65f), 5.0, static_cast<double>(1.26f)},
    {1.25, 0.5, static_cast<double>(4.8f), static_cast<double>(8.12f), static_cast<double>(1.33f)},
    {1.5, 0.5, static_cast<double>(11.68f), static_cast<double>(14.64f), 1.25},
};

const CapSize& cap_size(std::int64_t icap) { return kCapSizes[icap == 2 ? 1 : icap == 3 ? 2 : 0]; }

// A skirt class that is missing (the skirt height was not a number) gives no height.
double skirt_height(std::int64_t iskirt) {
  if (iskirt == IMISS) return std::nan("");
  if (iskirt == 1) return 0.5;
  if (iskirt == 3) return 1.5;
  return 1.0;
}

// The flooding methods 5 to 7 have no aeration fit of their own: they take that of method 1.
std::int64_t aeration_group(std::int64_t method) {
  return user_or_bulletin_flooding(method) ? std::int64_t{KOLM_FLOOD_FAIR} : method;
}

// Liquid rates, skirt, spacing, the Cf and Z factors and the weir factor of one pass.
template <class R>
void fill_cap_slot_work(std::int64_t iskirt, double capsp, double capd, const CapPassRef<R>& in, CapSlotWork<R>& w) {
  const R gpm = 15850.22804 * (in.liq / in.rhol);
  const R lf = in.weir_len / 1000.0 / 0.3048;
  w.liq = in.liq;
  w.rhol = in.rhol;
  w.load = gpm / lf;
  w.q = gpm / pow(lf, 2.5);
  w.weir_ratio = in.weir_len / in.diam;
  w.hw_in = in.hweir / 25.4;
  w.skirt = skirt_height(iskirt);
  w.spc_ratio = capsp / 1000.0 / capd;
  // Cf = 1.4848 (1 - e1), e1 = exp(min(46, -0.076877 L^0.81617)), formed as -expm1 of the exponent:
  // below a load of about 2e-19 gpm/ft e1 rounds to 1, where Cf is 0.114 L^0.81617 and the term
  // L/Cf of the residual tends to 0.
  w.cf = -1.4848 * expm1(kmin(46.0, -0.076877 * pow(w.load, 0.81617)));
  const R e2 = exp(kmin(46.0, (26.922 - w.load) / -20.667));
  const R fs =
      sqrt(0.062428 * in.rhov) * (in.vap / in.rhov) / (0.7853981633974483 * square(in.diam / 1000.0)) / 0.3048;
  w.z = 1.0 + (1.0978 * fs - 1.2) / (1.0 + e2);
  std::int64_t status = 0;
  DISCHCO(std::int64_t{10}, in.rhol, w.weir_ratio, w.q, w.fw, status);
}

// A pass record by reference.
template <class R>
CapPassRef<R> cap_pass_ref(const CapPass<R>& in) {
  return {in.vap,      in.liq,       in.rhov,   in.rhol,   in.diam,       in.hweir,
          in.weir_len, in.mean_width, in.flow_path, in.active, in.aer_factor, in.dry_factor};
}

// The gradient per row (in) that zeroes CAPSLOTRES on [0, 1000] in. A residual that is not a
// number (formed from an input the call has no value for) has no zero: no gradient, the residual's
// own NaN, which carries what marks an input without a value. Nor has one that stays below 0 up
// to 1000 in (it rises with the gradient from -L/Cf at 0; a vapour term Z so large that it
// flattens it, at a vapour load some 1e10 times a tray's): no gradient either, never the end of the
// interval (*without_root: true).
template <class R>
R solve_cap_slot(const CapSlotWork<R>& w, CapSlotResult<R>& result, bool* without_root = nullptr) {
  return numeric::root_or_no_value(
      [&w, &result](const R& x) -> R {
        R res(0.0);
        CAPSLOTRES(x, res, w, result);
        return res;
      },
      0.0, R(1000.0), 1e-6, R(0.0), without_root);
}

void empty_lines(HistoryMessage& m, int n) {
  for (int i = 0; i < n; ++i) m.line();
}

void dpcap_opening(const CapPass<double>& in, std::int64_t icap, std::int64_t iskirt, std::int64_t mode,
                   std::int64_t ncaps, std::int64_t nrows, double offset, std::int64_t dobj) {
  HistoryMessage m1;
  empty_lines(m1, 2);
  m1.line().blanks(15).text("      ** ORIGINAL DATA **");
  m1.line().blanks(9).text(std::string(45, '*'));
  m1.line();
  m1.send(dobj);
  HistoryMessage m2;
  for (const char* t : {"RL     DENSITY OF LIQUID           KG/M3", "RV     DENSITY OF VAPOR            KG/M3",
                        "QL     FLOWRATE OF LIQUID         KG/SEC", "QV     FLOWRATE OF VAPOR          KG/SEC",
                        "HW     HEIGHT OF WEIR                 MM", "WLX    LENGTH OF WEIR                 MM"})
    m2.line().blanks(10).text(t);
  m2.send(dobj);
  HistoryMessage m3;
  for (const char* t : {"ICAP            NOMINAL SIZE OF STEEL CAP", "  1-  3 IN.,    2-  4 IN.,    3  -6 IN.. ",
                        "ISKIRT          SKIRT HEIGHT", "1- 0.5 IN.,  2- 1.0 IN.,  3  -1.5 IN..",
                        "MM               PARAMETER"})
    m3.line().blanks(10).text(t);
  m3.line().blanks(18).text("MM =1     INPUT NCAPS & NROWS");
  m3.send(dobj);
  HistoryMessage m4;
  for (const char* t : {"MM =2     INPUT NCAPS & CAPSPC", "MM =3     INPUT NCAPS ONLY", "MM =4     INPUT NOTHING"})
    m4.line().blanks(18).text(t);
  m4.line().blanks(10).text("NCAPS            CAPS NO. OF  PANEL");
  m4.line().blanks(10).text("NROWS            ROWS NO. OF CAPS");
  m4.send(dobj);
  HistoryMessage m5;
  empty_lines(m5, 2);
  m5.line()
      .blanks(6)
      .text("RL")
      .blanks(8)
      .text("RV")
      .blanks(8)
      .text("QL")
      .blanks(8)
      .text("QV")
      .blanks(8)
      .text("HW")
      .blanks(7)
      .text("WLX")
      .blanks(7)
      .text("FPL");
  m5.line().blanks(2);
  for (double v : {in.rhol, in.rhov, in.liq, in.vap, in.hweir, in.weir_len, in.flow_path}) m5.fixed(v, 10, 3);
  m5.send(dobj);
  HistoryMessage m6;
  m6.line();
  m6.line()
      .blanks(10)
      .text("ICAP")
      .blanks(4)
      .text("ISKIRT")
      .blanks(8)
      .text("MM")
      .blanks(5)
      .text("NCAPS")
      .blanks(5)
      .text("NROWS")
      .blanks(7)
      .text("WHY");
  m6.line().blanks(3);
  for (std::int64_t v : {icap, iskirt, mode, ncaps, nrows}) m6.integer(v, 10);
  m6.fixed(offset, 10, 3);
  m6.send(dobj);
}

void dpcap_heading(const char* title, std::int64_t dobj) {
  HistoryMessage m;
  empty_lines(m, 3);
  m.line().blanks(15).text(title);
  m.line();
  m.line().blanks(10).text(std::string(45, '*'));
  m.send(dobj);
}

// DPT, HLP, HL, HDS, HHG, HOW, HW, HD divided by div.
void dpcap_table(const char* unit, const double (&v)[8], double div, std::int64_t dobj) {
  HistoryMessage m;
  m.line().blanks(24).text(unit);
  m.line();
  m.line()
      .blanks(2)
      .text("DPT")
      .blanks(7)
      .text("HLP")
      .blanks(8)
      .text("HL")
      .blanks(7)
      .text("HDS")
      .blanks(7)
      .text("HHG")
      .blanks(7)
      .text(" HOW")
      .blanks(8)
      .text("HW")
      .blanks(8)
      .text("HD");
  m.line();
  m.line();
  for (double x : v) m.fixed(x / div, 10, 4);
  m.send(dobj);
}

void dpcap_results(const double (&v)[8], std::int64_t dobj) {
  dpcap_heading("PRESSURE DROP CALCULATION RESULTS", dobj);
  HistoryMessage m12;
  m12.line().blanks(16).text("( MM    LIQ.  OR  IN.   LIQ. ) IN SUB. DPCAP");
  empty_lines(m12, 2);
  for (const char* t : {"DPT    TOTAL VAPOR HEAD LOSS(PRESSUR DROP) PER TRAY", "HLP    HEIGHT OF CLEAR LIQUID ON TRAY ",
                        "HL     HEIGHT OF CLEAR LIQUID ON TRAY ", "HDS    DYNAMIC SLOT SEAL"})
    m12.line().blanks(10).text(t);
  m12.send(dobj);
  HistoryMessage m13;
  for (const char* t : {"HHG    LIQUID GRADIENT FOR TRAY            ", "HOW    HEIGHT OF LIQUID CREST OVERFLOW WEIR",
                        "HW     HEIGHT OF WEIR ", "HD     DRY PRESSUR DROPTH  "})
    m13.line().blanks(10).text(t);
  m13.send(dobj);
  dpcap_heading("%#PRESSURE DROP CALCULATION RESULTS", dobj);
  dpcap_table("( MM    LIQ. )", v, 1.0, dobj);
  dpcap_heading("PRESSURE DROP CALCULATION RESULTS", dobj);
  dpcap_table("( IN.   LIQ. )", v, 25.4, dobj);
}

}  // namespace

// ---- liquid gradient --------------------------------------------------------------------------

template <class R>
void CAPSLOTRES(const R& x, R& res, const CapSlotWork<R>& w, CapSlotResult<R>& result) {
  const R how = 0.47999998927116394 * w.fw * pow(w.load / 12.0, 2.0 / 3.0);
  result.how = how;
  result.cf = w.cf;
  result.z = w.z;
  result.fw = w.fw;
  res = w.spc_ratio / (1.0 + w.spc_ratio) * 25.8 * sqrt(x / w.z) *
            (1.6 * x / w.z + 3.0 * (0.5 * x + w.hw_in + 0.3 * w.skirt / w.spc_ratio + how)) -
        w.load / w.cf;
}

template <class R>
void CAPSLOT(std::int64_t iskirt, double capsp, double capd, const CapPass<R>& in, R& grad, CapSlotWork<R>& work,
             CapSlotResult<R>& result, const channel::ENGCTL& /*engctl*/) {
  fill_cap_slot_work(iskirt, capsp, capd, cap_pass_ref(in), work);
  grad = solve_cap_slot(work, result);
}

// ---- pressure drop of one pass ------------------------------------------------------------------

namespace {

// Pressure drop of one bubble-cap pass, as DPCAP; the results are formed in place. Returns whether
// the equation of the pass's liquid gradient has no root on its interval (no gradient).
template <class R>
bool cap_pass_drop(std::int64_t method, std::int64_t icap, std::int64_t iskirt, std::int64_t mode, std::int64_t& ncaps,
                   std::int64_t& nrows, double capsp, double capd, double offset, const CapPassRef<R>& in,
                   const CapDropRef<R>& out, const channel::ENGCTL& engctl) {
  const bool talk = diag_level(engctl) > 7;
  const std::int64_t dobj = diag_handle(engctl);
  if (talk) {
    const CapPass<double> v{value(in.vap),       value(in.liq),       value(in.rhov),     value(in.rhol),
                            value(in.diam),      value(in.hweir),     value(in.weir_len), value(in.mean_width),
                            value(in.flow_path), value(in.active),    value(in.aer_factor), in.dry_factor};
    dpcap_opening(v, icap, iskirt, mode, ncaps, nrows, offset, dobj);
  }

  // Cap layout (counts only): rows from the flow path and caps per row from the chord, never past
  // the start of the pass.
  const double d = value(in.diam);
  const double l = value(in.flow_path);
  if (mode == 2) {
    CAPROWS(2, d, l, capd, capsp, offset, nrows, ncaps);
  } else if (mode == 3) {
    std::int64_t counted = 0;
    CAPROWS(4, d, l, capd, capsp, offset, nrows, counted);
  } else if (mode != 1) {
    CAPROWS(4, d, l, capd, capsp, offset, nrows, ncaps);
  }
  // A count laid out with a cap pitch without a value (a cap spacing or diameter out of range) has
  // none: the counts it leaves are missing, and so is what is formed from them.
  if (mode != 1 && std::isnan(capsp + capd)) [[unlikely]] {
    if (mode != 3) ncaps = IMISS;
    if (mode != 2) nrows = IMISS;
  }
  // (a count left missing by a pitch without a value carries its NaN, numeric/no_value.h)
  const double no_count = std::isnan(capsp + capd) ? capsp + capd : std::nan("");
  const auto count = [no_count](std::int64_t c) { return c == IMISS ? no_count : static_cast<double>(c); };

  // Liquid gradient per row and weir crest.
  CapSlotWork<R> work;
  CapSlotResult<R> result;
  fill_cap_slot_work(iskirt, capsp, capd, in, work);
  bool without_root = false;
  const R root = solve_cap_slot(work, result, &without_root);
  R& how = out.how;
  how = 25.4 * result.how;
  R& hhg = out.hhg;
  hhg = count(nrows) * root * 25.4;

  // Dry cap drop.
  const CapSize& cs = cap_size(icap);
  const double r = cs.r14;
  const double k2 = r * (6.793902 * pow(r, 4.0) - 41.25968 * pow(r, 3.0) + 98.51235 * pow(r, 2.0) - 114.7328 * r +
                         64.07477) -
                    12.72853;
  const double caps = count(ncaps);
  const double a11 = cs.r11 * 0.00064516 * caps;
  const double a8 = cs.r8 * 0.00064516 * caps;
  const R qvap = in.vap / in.rhov;
  const R vr = qvap / a11;
  const R ua = 3.28084 * qvap / a8;
  out.slot_ratio = a8 / in.active;
  R& hd = out.hd;
  hd = (3.73 * pow(in.rhov / (in.rhol - in.rhov), 0.20000000298023224) *
                    pow(25.4 * cs.r0, 0.800000011920929) * pow(vr, 0.4000000059604645) +
                25.4 * k2 * square(ua) * in.rhov / in.rhol) *
               in.dry_factor;
  if (talk) {
    HistoryMessage m7;
    m7.line();
    m7.line().blanks(9).text("###########").text("US=").blanks(8).text("HOW").blanks(8).text("HD");
    m7.line();
    m7.line().blanks(16).fixed(value(vr), 10, 3).fixed(value(how), 10, 3).fixed(value(hd), 10, 3);
    m7.send(dobj);
    const double qq = 15850.320000000002 * (value(in.liq) / value(in.rhol)) / (0.00328084 * value(in.mean_width));
    const double hw2 = (value(in.hweir) + value(how)) * 0.0393701 + 0.5 * value(root);
    HistoryMessage m8;
    m8.line();
    m8.line()
        .blanks(2)
        .text(" QQ=")
        .fixed(qq, 10, 4)
        .text("HW2=")
        .fixed(hw2, 12, 4)
        .blanks(3)
        .text("WLF=")
        .fixed(value(in.mean_width), 12, 4);
    m8.send(dobj);
    HistoryMessage m9;
    m9.line();
    m9.line()
        .blanks(2)
        .text("$$$$ DPCAL  WLX")
        .fixed(value(in.weir_len), 10, 4)
        .text("DIA")
        .fixed(d, 12, 4)
        .blanks(3)
        .text("XX")
        .fixed(value(in.weir_len) / d, 12, 4);
    m9.send(dobj);
  }

  // Aeration.
  const R fga = 3.28084 * sqrt(0.062428 * in.rhov) * qvap / in.active;
  std::int64_t trace = 0, hi = 0, lo = 0;
  R af0(1.0);
  AERFITCP(aeration_group(method), trace, hi, lo, fga, af0, engctl);
  if (talk) {
    HistoryMessage m;
    m.line();
    m.line()
        .text("$$$$FGA=")
        .fixed(value(fga), 10, 4)
        .blanks(5)
        .text("AF=")
        .fixed(value(af0) * value(in.aer_factor), 10, 4)
        .blanks(3)
        .text("UA=")
        .fixed(value(qvap) / value(in.active), 10, 3)
        .blanks(3)
        .text("CV=")
        .fixed(value(result.z), 10, 3);
    m.send(dobj);
  }

  const R hds = 25.4 * cs.r7 + how + 0.5 * hhg;
  out.hlp = af0 * in.aer_factor * hds;
  out.dpt = hd + out.hlp;
  if (talk) {
    const double hl = value(in.hweir) + value(how) + 0.5 * value(hhg);
    const double v[8] = {value(out.dpt), value(out.hlp), hl,          value(hds),
                         value(hhg),     value(how),     value(in.hweir), value(hd)};
    dpcap_results(v, dobj);
  }
  return without_root;
}

}  // namespace

template <class R>
void DPCAP(std::int64_t method, std::int64_t icap, std::int64_t iskirt, std::int64_t mode, std::int64_t& ncaps,
           std::int64_t& nrows, double capsp, double capd, double offset, const CapPass<R>& in, CapDrop<R>& out,
           const channel::ENGCTL& engctl) {
  cap_pass_drop(method, icap, iskirt, mode, ncaps, nrows, capsp, capd, offset, cap_pass_ref(in),
                CapDropRef<R>{out.dpt, out.hd, out.hlp, out.hhg, out.how, out.slot_ratio}, engctl);
}

// ---- the tray ------------------------------------------------------------------------------------

template <class R>
void CAPRT(std::int64_t method, CapDeck<R>& caps, const SieveCapTray<R>& tray, const PassGeometry<R>& g,
           TrayRating<R>& out, const channel::ENGCTL& engctl) {
  rate_cap_tray(method,
                CapDeckRef<R>{caps.icap, caps.iskirt, caps.ncaps, caps.nrows, caps.spacing, caps.diameter,
                              caps.wtop.data(), caps.wbot.data()},
                SieveCapTrayRef<R>{tray.npass, tray.rhol, tray.rhov, tray.sigma, tray.visl, tray.sysf, tray.tspace,
                                   tray.diam, tray.aer_factor, tray.dry_factor},
                g, out, engctl);
}

template <class R>
bool rate_cap_tray(std::int64_t method, const CapDeckRef<R>& caps, const SieveCapTrayRef<R>& tray,
                   const PassGeometry<R>& g, TrayRating<R>& out, const channel::ENGCTL& engctl) {
  const std::int64_t np = tray.npass;
  if (np < 1 || np > 4) return false;
  bool without_gradient = false;
  const int n = static_cast<int>(np);
  const R sigma = tray.sigma / 1000.0;  // N/m
  const R ts = tray.tspace / 1000.0;    // m
  const double capsp = CAPSPCDEF(caps.spacing, caps.diameter) / 0.001;
  bool kister_noted = false;

  // The liquid gradient and the weir crest of each pass, for the downcomers it feeds.
  PassArray<R> hhg = unset_pass_cells<R>(), how = unset_pass_cells<R>();
  double offset = 0.0;
  for (int i = 0; i < n; ++i) {
    const std::int64_t mode = CAPLAYMODE(caps.ncaps[i], caps.nrows[i]);
    offset = PASSDIST(i + 1, np, caps.wtop, caps.wbot, g.flow_path.data(), offset);
    const R& vap = g.vap_pass[i];
    const R& liq = g.liq_pass[i];
    const R qvap = vap / tray.rhov;
    const R fp = liq / vap * sqrt(tray.rhov / tray.rhol);

    R slot_ratio = numeric::unset_real<R>();
    without_gradient |=
        cap_pass_drop(method, caps.icap, caps.iskirt, mode, caps.ncaps[i], caps.nrows[i], capsp, caps.diameter, offset,
                  CapPassRef<R>{vap, liq, tray.rhov, tray.rhol, tray.diam, g.hweir_out[i], g.weir_len[i],
                                g.mean_width[i], g.flow_path[i], g.active[i], tray.aer_factor, tray.dry_factor},
                  CapDropRef<R>{out.dp_total[i], out.dp_dry[i], out.head[i], hhg[i], how[i], slot_ratio}, engctl);

    if (csb_flooding(method) || kister_haas_flooding(method)) {
      // Kister & Haas does not apply to caps: those passes are flooded by the C_SB fit.
      CSBFLOOD(method, qvap, tray.rhol, tray.rhov, sigma, fp, tray.sysf, out.flood[i], ts, slot_ratio,
               g.net[i], out.cap_ratio[i], g.hweir_out[i], g.weir_len[i], liq, tray.diam);
      if (kister_haas_flooding(method) && !kister_noted) {
        kister_noted = true;
        HistoryMessage m;
        m.line();
        m.line();
        m.line().blanks(6).text("KISTER METHOD NOT ALLOWED FOR BUBBLE CAPS.");
        m.send(diag_handle(engctl));
      }
    } else {
      glitsch_flood(method, tray, g, i, out);
    }
  }
  tray_liquid(np, out.head, g.active, g.hweir_out, how, out.vol_tray, out.froth);

  for (int k = 0; k < n; ++k) {
    const int p = downcomer_partner(np, k);
    cap_downcomer_backup(CapBackupRef<R>{g.liq_pass[p], tray.rhol, tray.tspace, g.hweir_out[p], g.clear_area[k],
                                         g.dc_top[k], out.dp_total[downcomer_drop_pass(np, k)], hhg[p], how[p]},
                         DowncomerBackupRef<R>{out.backup[k], out.backup_pct[k], out.dc_velocity[k]}, engctl);
  }
  downcomer_volume(np, g.dc_top, out.backup, out.vol_dc);
  return without_gradient;
}

KOLM_INSTANTIATE_ROUTINES(CAPSLOTRES, CAPSLOT, DPCAP, CAPRT, rate_cap_tray)

}  // namespace kolm::trays
