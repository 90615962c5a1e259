// Downcomer backup of sieve and bubble-cap trays: head loss under the apron, liquid gradient,
// pressure drop, weir and crest, and the downcomer velocity.
#include <cmath>
#include <cstdint>
#include <string>

#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_correlations.h"
#include "trays/tray_messages.h"
#include "trays/flooding_methods.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::log10;
using numeric::pow;
using numeric::square;
using numeric::value;

namespace {

void send_empty_lines(HistoryMessage& m, int n) {
  for (int i = 0; i < n; ++i) m.line();
}

}  // namespace

// ---- friction chart ---------------------------------------------------------------------------

template <class R>
R friction_chart_parameter(const R& hw_in) {
  // The chart's curves at 0.4, 0.7, 1.0 and 1.5 in weir height; linear between them, the lowest
  // curve below 0.4 in.
  constexpr double xs[4] = {0.4, 0.7, 1.0, 1.5};
  constexpr double ys[4] = {18.888888889, 29.0, 43.33333333, 70.0};
  // (a weir height without a value compares as the marker: the highest curve)
  const double h = numeric::compared(hw_in);
  if (!(h >= xs[0])) return R(ys[0]);
  if (h >= xs[3]) return R(ys[3]);
  int i = 0;
  while (!(h < xs[i + 1])) ++i;
  return ys[i] + (ys[i + 1] - ys[i]) * (hw_in - xs[i]) / (xs[i + 1] - xs[i]);
}

// ---- DBASVE -----------------------------------------------------------------------------------

namespace {

void backup_legend(HistoryMessage& m) {
  m.line().blanks(10).text("DCB    DC BACKUP (HETGHT OF LIQUID IN DOWNCOMER)");
  m.line().blanks(10).text("DPT    TOTAL VAPOR HEAD LOSS(PRESS DROP) PER TRAY");
  m.line().blanks(10).text("HDA    HEAD LOSS DUE TO LIQ. FLOW UNDER DC APRON   ");
}

void backup_results_heading(HistoryMessage& m) {
  send_empty_lines(m, 3);
  m.line().blanks(15).text("PRESSURE DROP CALCULATION RESULTS");
}

void backup_header_line(HistoryMessage& m) {
  m.line()
      .blanks(2)
      .text("DCB")
      .blanks(7)
      .text("DBF")
      .blanks(8)
      .text("VD")
      .blanks(7)
      .text("DPT")
      .blanks(7)
      .text("HDA")
      .blanks(7)
      .text("HHG")
      .blanks(7)
      .text(" HOW")
      .blanks(8)
      .text("HW");
}

// The values DCB, DBF, VD, DPT, HDA, HHG, HOW, HW on one line, the lengths converted by conv
// (DBF and VD as they are).
template <class Conv>
void backup_values(HistoryMessage& m, const double (&v)[8], Conv conv) {
  m.line();
  for (int i = 0; i < 8; ++i) m.fixed(i == 1 || i == 2 ? v[i] : conv(v[i]), 10, 4);
}

void dbasve_tables(const double (&v)[8], std::int64_t dobj) {
  HistoryMessage m6;
  backup_results_heading(m6);
  send_empty_lines(m6, 2);
  m6.send(dobj);

  HistoryMessage m7;
  m7.line().blanks(10).text(std::string(45, '*'));
  m7.line().blanks(16).text("( MM    LIQ.  OR  IN.   LIQ. )");
  send_empty_lines(m7, 2);
  backup_legend(m7);
  m7.send(dobj);

  HistoryMessage m8;
  m8.line();
  m8.line().blanks(10).text("HHG    LIQUID GRADIENT FOR TRAY            ");
  m8.line().blanks(10).text("HOW    HEIGHT OF LIQUID CREST OVERFLOW WEIR");
  m8.line().blanks(10).text("HW     HEIGHT OF WEIR  ## IN DBASVE  ");
  m8.line().blanks(10).text("VD     DC  VELOCITY                       GPM/SQFT");
  m8.line().blanks(10).text("DBF    DC BACKUP / TRAY SPACING                  %");
  m8.send(dobj);

  for (int unit = 0; unit < 2; ++unit) {
    HistoryMessage h;
    backup_results_heading(h);
    send_empty_lines(h, 2);
    h.send(dobj);
    HistoryMessage t;
    t.line().blanks(10).text(std::string(45, '*'));
    t.line().blanks(24).text(unit == 0 ? "( MM    LIQ. )" : "( IN.   LIQ. )");
    t.line();
    backup_header_line(t);
    t.line();
    backup_values(t, v, [unit](double x) { return unit == 0 ? x : x / 25.4; });
    t.send(dobj);
  }
}

}  // namespace

template <class R>
R friction_weir_term(const R& hw_in) {
  return 1538.8 * pow(hw_in, 1.1758) + 6.0322 * pow(hw_in, -3.3316);
}

template <class R>
void DBASVE(std::int64_t method, const SieveBackupInput<R>& in, DowncomerBackup<R>& out,
            const channel::ENGCTL& engctl) {
  const R hw_in = in.hweir / 1000.0 * 39.3701;
  const R friction_weir = power_law_friction(method, hw_in) ? friction_weir_term(hw_in) : R(0.0);
  sieve_downcomer_backup(method,
                         SieveBackupRef<R>{in.vap, in.liq, in.rhov, in.rhol, in.visl, in.tspace, in.hweir, in.flow_path,
                                           in.mean_width, in.apron, in.active, in.dc_area, in.dpt, in.hlp, in.how},
                         R(0.001 * in.mean_width), friction_weir, DowncomerBackupRef<R>{out.dcb, out.dbf, out.vd}, engctl);
}

template <class R>
void sieve_downcomer_backup(std::int64_t method, const SieveBackupRef<R>& in, const R& mean_width_m,
                            const R& friction_weir, const DowncomerBackupRef<R>& out, const channel::ENGCTL& engctl) {
  const bool talk = diag_level(engctl) > 7;
  const std::int64_t dobj = diag_handle(engctl);

  const R qliq = in.liq / in.rhol;
  const R hda = 165.2 * square(qliq / in.apron);  // apron velocity squared

  const R ua = in.vap / in.rhov / in.active;
  std::int64_t trace = 0, hi = 0, lo = 0;
  R rfd(1.0);
  RFDFIT(sieve_flooding_group(method), trace, hi, lo, ua, in.rhov, rfd, engctl);

  // The weir height (in) chooses the friction law; the chart reads it with its derivative.
  const double hw_in = value(in.hweir) / 1000.0 * 39.3701;
  const R hf = in.hlp / rfd;
  const R& wm = mean_width_m;
  const R rh = wm * hf / (1000.0 * wm + 2.0 * hf);
  const R uf = 1000.0 * qliq / (wm * hf);
  const R re = rh * uf * in.rhol / in.visl;

  R ff = numeric::unset_real<R>();
  // The power law's factor RE^-1.0485 passes the largest double below RE of about 1e-294 (a liquid
  // flow of 1e-300 of a tray's), where uf ff uf is 0 times an infinity, and its slope below about
  // 1e-150. Below RE 1e-100 the gradient uf ff uf is formed as powers of the froth velocity instead,
  // uf^0.9515 (rh rhoL / visL)^-1.0485, which tends to 0 with the liquid; above, as written, bit for
  // bit. (An RE of 0, a tray without liquid, and one without a value keep the form as written.)
  const bool vanishing_re = power_law_friction(method, hw_in) && value(re) > 0.0 && value(re) < 1e-100;
  if (vanishing_re) [[unlikely]] {
    // (the factor as the trace shows it, which may overflow; nothing else reads it)
    if (talk) ff = std::pow(value(re), -1.0485) * value(friction_weir);
  } else if (power_law_friction(method, hw_in)) {
    ff = pow(re, -1.0485) * friction_weir;
  } else {
    if (talk) {
      HistoryMessage m;
      m.line();
      m.line()
          .blanks(2)
          .text("**&^^****DBASVE")
          .blanks(8)
          .text("RE")
          .blanks(8)
          .text("DF")
          .blanks(6)
          .text("FPWP")
          .blanks(6)
          .text("VISL")
          .blanks(7)
          .text("HLP");
      m.line();
      m.line().blanks(22);
      for (double v : {value(re), value(wm), value(in.mean_width), value(in.visl), value(in.hlp)}) m.fixed(v, 10, 4);
      m.send(dobj);
    }
    // (a Reynolds number without a value, formed from a missing input, compares as the marker:
    // the friction factor of the largest numbers, a chart value; the test written so that a NaN
    // takes it)
    if (!(re <= 100000.0)) {
      ff = 0.009999999776482582;
      if (talk) {
        HistoryMessage m;
        m.line().text("??? FIG. 18-19 WARNING6 ## IN DBASVE ");
        m.line().blanks(10).text("THE REYNOLDS MODULUS IS TOO LARGE  RE=").fixed(value(re), 10, 4);
        m.send(dobj);
      }
    } else if (re <= 1000.0) {
      ff = 0.5;
      if (talk) {
        HistoryMessage m;
        m.line().text("??? FIG.18-19  WARNING5 ## IN DBASVE ");
        m.line().blanks(10).text("THE REYNOLDS MODULUS IS TOO SMALL  RE=").fixed(value(re), 10, 4);
        m.send(dobj);
      }
    } else {
      const R y = friction_chart_parameter(R(in.hweir / 1000.0 * 39.3701));
      ff = pow(10.0, (log10(y) - log10(re / 1000.0)) * 1.065789474 - 2.0 + 0.3010299956639812);
      if (talk) {
        HistoryMessage m;
        m.line();
        m.line()
            .blanks(10)
            .text("***********HF")
            .blanks(8)
            .text("RH")
            .blanks(8)
            .text("UF")
            .blanks(8)
            .text("RE");
        m.line();
        m.line().text("   ## IN DBASVE ").blanks(4);
        for (double v : {value(hf), value(rh), value(uf), value(re)}) m.fixed(v, 10, 4);
        m.send(dobj);
      }
    }
  }

  const R hhg = vanishing_re ? R(pow(uf, 0.9515) * pow(R(rh * in.rhol / in.visl), -1.0485) * friction_weir *
                                 in.flow_path / (9.80665 * rh))
                             : R(uf * ff * uf * in.flow_path / (9.80665 * rh));
  if (talk) {
    HistoryMessage m;
    m.line();
    m.line().blanks(16).text("**&&UF").blanks(6).text("FF").blanks(6).text("FPLP").blanks(6).text("RH");
    m.line();
    m.line().text(" ## IN DBASVE ");
    for (double v : {value(uf), value(ff), value(in.flow_path), value(rh)}) m.fixed(v, 10, 4);
    m.send(dobj);
  }

  out.vd = qliq / in.dc_area / 0.00067909722;
  out.dcb = in.hweir + in.dpt + in.how + hda + hhg;
  out.dbf = 100.0 * out.dcb / (1000.0 * in.tspace);
  if (talk) {
    const double v[8] = {value(out.dcb), value(out.dbf), value(out.vd),  value(in.dpt),
                         value(hda),     value(hhg),     value(in.how), value(in.hweir)};
    dbasve_tables(v, dobj);
  }
}


// ---- DBACAP -----------------------------------------------------------------------------------

template <class R>
void DBACAP(const CapBackupInput<R>& in, DowncomerBackup<R>& out, const channel::ENGCTL& engctl) {
  cap_downcomer_backup(
      CapBackupRef<R>{in.liq, in.rhol, in.tspace, in.hweir, in.apron, in.dc_area, in.dpt, in.hhg, in.how},
      DowncomerBackupRef<R>{out.dcb, out.dbf, out.vd}, engctl);
}

template <class R>
void cap_downcomer_backup(const CapBackupRef<R>& in, const DowncomerBackupRef<R>& out, const channel::ENGCTL& engctl) {
  const bool talk = diag_level(engctl) > 7;
  const std::int64_t dobj = diag_handle(engctl);
  const R qliq = in.liq / in.rhol;
  const R hda = 165.2 * square(qliq / in.apron);  // apron velocity squared
  if (talk) {
    HistoryMessage m;
    send_empty_lines(m, 2);
    m.line().text("DBC&&&&&&&&&").blanks(8).text("QL1=").blanks(10).text("UB").blanks(9).text("HDA").blanks(7).text("DPT");
    m.line().blanks(15);
    for (double v : {value(qliq), value(qliq) / value(in.apron), value(hda), value(in.dpt)}) m.fixed(v, 12, 4);
    m.send(dobj);
  }
  out.dcb = in.hweir + in.dpt + in.hhg + in.how + hda;
  out.dbf = 100.0 * out.dcb / in.tspace;
  out.vd = qliq / in.dc_area / 0.00067909722;
  if (talk) {
    const double v[8] = {value(out.dcb), value(out.dbf), value(out.vd),  value(in.dpt),
                         value(hda),     value(in.hhg),  value(in.how), value(in.hweir)};
    const auto heading = [dobj]() {
      HistoryMessage m;
      backup_results_heading(m);
      m.line();
      m.line().blanks(10).text(std::string(45, '*'));
      m.send(dobj);
    };
    heading();
    HistoryMessage m3;
    m3.line().blanks(16).text("( MM    LIQ.  OR  IN.   LIQ. )  IN SUB. DBACAP");
    send_empty_lines(m3, 2);
    backup_legend(m3);
    m3.send(dobj);
    HistoryMessage m4;
    m4.line().blanks(10).text("HHG    LIQUID GRADIENT FOR TRAY            ");
    m4.line().blanks(10).text("HOW    HEIGHT OF LIQUID CREST OVERFLOW WEIR");
    m4.line().blanks(10).text("HW     HEIGHT OF WEIR                ");
    m4.line().blanks(10).text("VD     DC  VELOCITY                       GPM/SQFT");
    m4.line().blanks(10).text("DBF    DC BACKUP / TRAY SPACING                  %");
    m4.send(dobj);
    heading();
    HistoryMessage m6;
    m6.line().blanks(20).text("MM    LIQ.");
    m6.line();
    backup_header_line(m6);
    m6.line();
    backup_values(m6, v, [](double x) { return x; });
    m6.send(dobj);
    HistoryMessage m7;
    backup_results_heading(m7);
    m7.line();
    m7.send(dobj);
    HistoryMessage m8;
    m8.line().blanks(10).text(std::string(45, '*'));
    m8.line().blanks(20).text("IN.   LIQ. ");
    m8.line();
    backup_header_line(m8);
    m8.line();
    backup_values(m8, v, [](double x) { return x * 0.03937; });
    m8.send(dobj);
  }
}

KOLM_INSTANTIATE_ROUTINES(friction_chart_parameter, friction_weir_term, DBASVE, sieve_downcomer_backup, DBACAP, cap_downcomer_backup)

}  // namespace kolm::trays
