// Method-8 curves of structured packings: a flooding line over the flow parameter and fitted
// pressure-drop curves over the F-factor, the Sulzer BX curves for pack type 301 and the
// Mellapak 250Y curves for every other pack type.
#include <cmath>

#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "packing/segment_routines.h"

namespace kolm::packing {
namespace {

using numeric::Dual;
using numeric::RMISS;
using numeric::exp;
using numeric::kmax;
using numeric::kmin;
using numeric::log;
using numeric::log10;
using numeric::pow;
using numeric::sqrt;

// A cubic in the logarithm of its argument, fitted for lo <= argument <= hi.
struct LogCubic {
  double c0, c1, c2, c3, lo, hi;

  double at(double t) const { return ((c3 * t + c2) * t + c1) * t + c0; }
  double slope(double t) const { return (3.0 * c3 * t + 2.0 * c2) * t + c1; }

  // The curve at ln x = t; outside [lo, hi] its tangent at the violated bound. below/above tell
  // which bound was violated.
  template <class R>
  R eval(double x, const R& t, bool& below, bool& above) const {
    below = x < lo;
    above = x > hi;
    if (!below && !above) return ((c3 * t + c2) * t + c1) * t + c0;
    const double t0 = std::log(below ? lo : hi);
    return at(t0) + slope(t0) * (t - t0);
  }
};

// Pressure-drop curves: ln of the drop in mbar/m against ln of the F-factor (Pa^0.5).
constexpr LogCubic kB1{-0.9640881, 1.507975, 0.4481374, -0.05349093, 0.95, 3.0};  // BX, load <= 8 m3/(m2 h)
constexpr LogCubic kB2{-0.8439395, 1.399182, 0.819912, -0.1488742, 0.9, 3.0};     // BX, load > 8
constexpr LogCubic kM1{-1.009502, 1.584664, 0.001523846, 0.9880831, 0.7, 3.0};    // 250Y, 1000 mbar
constexpr LogCubic kM2{-1.242879, 1.434218, -0.1782492, 0.8763646, 0.7, 3.5};     // 250Y, 100 mbar
constexpr LogCubic kM3{-1.375158, 1.423341, 0.2680264, 0.1684761, 0.7, 4.4};      // 250Y, 50 mbar

// Flooding line: ln of the capacity F-factor against h = ln X, fitted for 0.01 <= X <= 1.
double flood_line(double h) { return ((-0.01154025 * h - 0.1015412) * h - 0.5362738) * h - 3.347525; }
double flood_slope(double h) { return (-0.03462075 * h - 0.2030824) * h - 0.5362738; }

}  // namespace

// Pack type 301 takes the Sulzer BX curves with capacity multiplier 0.8; every other pack type the
// Mellapak 250Y curves with multiplier 1. The choice depends on this call's pack type alone.
template <class R>
void curves8_segment(std::int64_t MODE, const SegmentStream<R>& stream, const PackingData& packing, R& HSEG,
                     SegmentResult<R>& result) {
  const R &PRES = stream.pres, &WV = stream.wv, &QLIQ = stream.qliq, &RHOL = stream.rhol, &RHOV = stream.rhov,
      &FOAM = stream.foam, &FLOWPAR = stream.flowpar;
  R &DSEG = result.diameter, &FRAC = result.frac, &DPSEG = result.dp;
  std::int64_t &IFLCODE = result.flood_code, &IDPCODE = result.dp_code;
  const std::int64_t IPTYPE = packing.type;
  const bool bx = IPTYPE == 301;
  const double multiplier = bx ? 0.8 : 1.0;

  const R h = log(FLOWPAR);
  R m;
  if (FLOWPAR >= 0.01 && FLOWPAR <= 1.0) {
    m = ((-0.01154025 * h - 0.1015412) * h - 0.5362738) * h - 3.347525;
    IFLCODE = 0;
  } else {
    const bool low = FLOWPAR < 0.01;
    const double o = low ? -4.60517 : 0.0;
    m = flood_line(o) + flood_slope(o) * (h - o);
    // (a flow parameter without value lies outside the line's range on neither side)
    IFLCODE = numeric::code_of(FLOWPAR, bx ? (low ? -1 : -2) : (low ? -3 : -4));
  }
  const R capacity = exp(m) * multiplier * sqrt(kmax(0.05 * RHOL, RHOL - RHOV));  // (no bound of a difference without value)
  // The flooding line is read at the logarithm of the flow parameter: without liquid flow (or a
  // flow parameter) there is no capacity, and so no diameter or fraction.
  const bool line = usable_ratio(FLOWPAR);

  if (MODE != 2) {
    IDPCODE = 0;
    DSEG = line ? R(sqrt(WV / (FOAM * capacity * sqrt(RHOV) * FRAC) / 0.7853982)) : R(RMISS);
    return;
  }

  const R area = 0.7853982 * DSEG * DSEG;
  const R u = WV / sqrt(RHOV) / area;
  FRAC = line ? R(u / capacity / FOAM) : R(RMISS);
  const R g = log(u);
  // (a load without value takes part as the marker, and lies outside the curves' range on neither
  // side: the drop read there is formed from it)
  const double uv = numeric::compared(u);
  bool below = false, above = false;
  R e;
  if (bx) {
    const double load = numeric::compared(numeric::value(QLIQ) / numeric::value(area) * 3600.0);
    e = (load <= 8.0 ? kB1 : kB2).eval(uv, g, below, above);
    IDPCODE = numeric::code_of(u, below ? -1 : (above ? -2 : 0));
  } else {
    bool b2 = false, a2 = false, b3 = false, a3 = false;
    const R e1 = kM1.eval(uv, g, below, above);
    const R e2 = kM2.eval(uv, g, b2, a2);
    const R e3 = kM3.eval(uv, g, b3, a3);
    const std::int64_t k = numeric::code_of(u, uv < 0.7 ? -3 : (uv > 3.0 ? -4 : 0));
    // The curves' pressure points are in mbar; a pressure without value takes part as the marker,
    // above every point.
    const R p = PRES / 100.0;
    const double pv = numeric::compared(p);
    if (pv >= 1000.0) {
      e = e1;
      IDPCODE = -6;
    } else if (pv > 100.0) {
      e = e2 + (log(p) - 4.605170186) * (e1 - e2) / 2.3025850930000002;
      IDPCODE = k;
    } else if (pv > 50.0) {
      e = e3 + (log(p) - 3.912023005) * (e2 - e3) / 0.6931471809999996;
      IDPCODE = k;
    } else {
      e = e3;
      IDPCODE = -5;
    }
  }
  if (HSEG == RMISS) HSEG = bx ? 0.16666999459266663 : 0.3333300054073334;
  DPSEG = 100.0 * exp(e) / FOAM * HSEG;
}

KOLM_INSTANTIATE_ROUTINES(curves8_segment)

}  // namespace kolm::packing
