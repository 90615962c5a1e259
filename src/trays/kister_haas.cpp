// Kister and Haas flooding of sieve trays, in rating and in sizing.
#include "trays/kister_haas.h"

#include <cmath>
#include <string_view>

#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "trays/tray_messages.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::exp;
using numeric::kmin;
using numeric::pow;
using numeric::sqrt;
using numeric::value;

namespace {

// The validity ranges of the correlation, in the order they are checked (bounds inclusive).
struct RangeCheck {
  std::int64_t code;
  double lo, hi;
  std::string_view text;  // empty: no message
};
constexpr RangeCheck kRanges[] = {
    {kKhVapourVelocity, 0.4572, 3.9624, "*** KISTER VGAS LIMITS VIOLATED."},
    {kKhLiquidLoad, 4.47095, 107.3028, "*** KISTER LLOAD LIMITS VIOLATED."},
    {kKhVapourDensity, 0.48055, 160.1845, "*** KISTER RHOV LIMITS VIOLATED."},
    {kKhLiquidDensity, 320.369, 1201.384, "*** KISTER RHOL LIMITS VIOLATED."},
    {kKhSurfaceTension, 5.0, 80.0, "*** KISTER SIGMA LIMITS VIOLATED."},
    {kKhTraySpacing, 355.6, 914.4, "*** KISTER TSPC LIMITS VIOLATED."},
    {kKhHoleArea, 0.06, 0.2, ""},
    {kKhLiquidViscosity, 0.00005, 0.002, "*** KISTER MUL LIMITS VIOLATED."},
};
constexpr int kRangeCount = static_cast<int>(sizeof kRanges / sizeof kRanges[0]);

void write_section_stage(HistoryMessage& m, std::int64_t nsect, std::int64_t nstage) {
  m.text("SECTION").integer(nsect, 3).blanks(3).text("STAGE").integer(nstage, 3).blanks(1);
}

// Checks values[i] against kRanges[first + i] in order; the first failure sets the status and
// writes its message. Returns the status (0 when every value lies in its range).
std::int64_t check_ranges(int first, const double* values, std::int64_t nsect, std::int64_t nstage,
                          const channel::ENGCTL& engctl) {
  for (int i = first; i < kRangeCount; ++i) {
    const RangeCheck& c = kRanges[i];
    // (a value without one, formed from a missing input, compares as the marker: out of range)
    const double v = numeric::compared(values[i - first]);
    if (!(v < c.lo || v > c.hi)) continue;
    if (!c.text.empty()) {
      HistoryMessage m;
      m.line();
      m.line();
      m.line().blanks(6).text(c.text);
      m.line().blanks(1);
      write_section_stage(m, nsect, nstage);
      m.text("***");
      m.send(diag_handle(engctl));
    }
    return c.code;
  }
  return 0;
}

// Surface tension (mN/m) entering the correlation: at most 25; the bound is a comparison, so a
// tension at or above 25 carries no derivative, and a tension without a value (formed from a
// missing input) leaves the bound without one.
template <class R>
R capped_tension(const R& sigma_mn) {
  return !(sigma_mn >= 25.0) ? sigma_mn : R(25.0);
}

}  // namespace

template <class R>
void KHFLOOD(const R& ql, const R& qv, const R& lw_mm, const R& rhol, const R& rhov, const R& sigma_mn,
             const R& visl, const R& /*unused8*/, const R& /*unused9*/, const R& sysf, R& floodpct, const R& ts_mm,
             const R& afrac, const R& anet, double dhole, R& capratio, R& csb, std::int64_t& aux,
             std::int64_t& status, std::int64_t nsect, std::int64_t nstage, const channel::ENGCTL& engctl) {
  aux = 0;
  const R vgas = qv / anet;
  const R load = 3600.0 * ql / (lw_mm / 1000.0);  // m3/h per m of weir
  const double values[] = {value(vgas), value(load), value(rhov), value(rhol), value(sigma_mn),
                           value(ts_mm), value(afrac), value(visl)};
  status = check_ranges(0, values, nsect, nstage, engctl);

  const double dh = 1000.0 * dhole;  // mm
  const R hct = 0.497 * pow(afrac, -0.791) * pow(dh, 0.833) /
                (1.0 + 0.013 * pow(load, -0.59) * pow(afrac, -1.79)) *
                pow(996.348 / rhol, R(0.5 * (1.0 - 0.000909449 * dh / afrac)));
  csb = 0.0277 * pow(dh * dh * capped_tension(sigma_mn) / rhol, 0.125) * pow(rhov / rhol, 0.1) * sqrt(ts_mm / hct) *
        sysf;
  const R c = vgas * sqrt(rhov / (rhol - rhov));
  // Without liquid the clear-liquid height is 0 and the capacity unbounded: the flood is 0, and
  // moves with c alone.
  floodpct = numeric::ratio(100.0 * c, csb);
  capratio = csb / c;
}

template <class R>
void KHSIZE(const R& /*unused1*/, const R& /*unused2*/, const R& ql, const R& qv, const R& rhol, const R& rhov,
            const R& sigma, double visl, const R& sysf, const R& capf, const R& ts, std::int64_t npass,
            double dcmin, R& lw, const R& afrac, R& adc, R& aact, R& diam, std::int64_t nsect, std::int64_t nstage,
            std::int64_t& status, std::int64_t& conv, const channel::ENGCTL& engctl) {
  conv = 0;
  const R sigma_mn = sigma * 1000.0;
  const R ts_mm = ts * 1000.0;
  const double values[] = {value(rhov), value(rhol), value(sigma_mn), value(ts_mm), value(afrac), visl};
  status = check_ranges(2, values, nsect, nstage, engctl);

  // The weir-length fit exists for one to four passes only.
  if (npass < 1 || npass > 4) {
    conv = -1;
    return;
  }
  const double passes = static_cast<double>(npass);

  // Downcomer design velocity (gpm/ft2, then m/s) and the downcomer area it needs.
  const R d = 62.428 * (rhol - rhov) / 1000.0;  // lb/ft3
  const R tsin = 1000.0 * ts / 25.4;
  const R vdc_us = kmin(R(250.0 * sysf), kmin(R(41.0 * sysf * sqrt(d)), R(7.5 * sysf * sqrt(tsin * d))));
  const R vdc = vdc_us / 7.4805195 / 60.0 * 0.3048;
  const R wdc = ql / vdc;

  // Allowable vapour velocity without the clear-liquid term.
  const R u0 = 0.0277 * sysf * capf * pow(capped_tension(sigma_mn) * 90.725625 / rhol, 0.125) *
               pow(rhov / rhol, 0.1) * sqrt((rhol - rhov) / rhov);

  R hct(25.4);
  R at(0.0), ad(0.0), weir(0.0);
  for (int evaluation = 1;; ++evaluation) {
    const R an = qv / (u0 * sqrt(1000.0 * ts / hct));
    at = wdc + an;
    // The downcomer area is the larger of the design velocity's and the minimum fraction's: an
    // area without a value (formed from a missing input) leaves the larger without one, and a
    // minimum fraction without a value compares as the marker.
    if (std::isnan(value(at))) [[unlikely]] {
      ad = at;
    } else if (numeric::compared(dcmin) > value(wdc) / value(at)) {
      ad = dcmin / (1.0 - dcmin) * an;
      at = an + ad;
    } else {
      ad = wdc;
    }
    diam = sqrt(4.0 * at / 3.141592653589793);
    const R x = ad / at / passes - 0.0101010101;
    weir = diam * (1.0 - 0.07549 * exp(-x / 0.0095286) - 0.56897 * exp(-x / 0.12304));
    const R hnew = 0.497 * 6.537241543821407 * pow(afrac, -0.791) /
                   (1.0 + 0.013 * pow(3600.0 * ql / passes / weir, -0.59) * pow(afrac, -1.79)) *
                   pow(996.348 / rhol, R(0.5 * (1.0 - 0.008662501724999999 / afrac)));
    if (numeric::abs(value(hnew) - value(hct)) / value(hct) <= 1e-5) break;
    if (std::isnan(value(hnew))) [[unlikely]] {
      // A height without a value (formed from a missing input): the diameter and the geometry
      // of the height it would converge to have none either.
      diam = hnew;
      lw = hnew;
      adc = hnew;
      aact = hnew;
      return;
    }
    if (evaluation == 250) {
      // Not converged: the geometry of the last evaluation stands with the diameter, so that
      // the widths and areas belong to the diameter returned.
      conv = -1;
      lw = weir;
      adc = ad / passes;
      aact = at - 2.0 * ad;
      HistoryMessage m;
      m.line();
      m.line();
      m.line().blanks(6).text("*** 250 ITERATIONS. ");
      write_section_stage(m, nsect, nstage);
      m.send(diag_handle(engctl));
      return;
    }
    hct = (hct + hnew) / 2.0;
  }
  lw = weir;
  adc = ad / passes;
  aact = at - 2.0 * ad;
  // The downcomer velocity exceeds the design velocity when the downcomer area falls short of the
  // area the design velocity needs; compared on the areas, so that a downcomer sized exactly at
  // the design velocity is not flagged by the rounding of ql / (ql / vdc).
  if (numeric::compared(value(ql) / passes / value(weir)) > 2.23547 || numeric::compared(ad) < numeric::compared(wdc)) {
    HistoryMessage m;
    m.line();
    m.line();
    m.line().blanks(6).text("***MORVO SUGGESTS ANOTHER TRAY PASS.***");
    m.send(diag_handle(engctl));
  }
}

KOLM_INSTANTIATE_ROUTINES(KHFLOOD, KHSIZE)

}  // namespace kolm::trays
