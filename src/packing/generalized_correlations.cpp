// Generalized pressure-drop correlations of random packings (Tsai, method 2, Eckert chart and
// flooding line, GPDC-85, Sherwood-Leva-Eckert, Robbins) and the Bravo-Rocha-Fair pressure drop of
// structured packings. They work in US-customary units inside and return SI values.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "channel/entry_intake.h"
#include "kolm/packing_correlations.h"
#include "numeric/curves.h"
#include "numeric/host_values.h"
#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "numeric/zero_finders.h"
#include "packing/chart_units.h"
#include "packing/segment_routines.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::packing {

using numeric::abs;
using numeric::at_or_above_marker;
using numeric::Dual;
using numeric::exp;
using numeric::expm1;
using numeric::kmax;
using numeric::kmin;
using numeric::log;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;
using numeric::value;

namespace {

using namespace chart;





// ---- Tsai ----------------------------------------------------------------------------------
struct TsaiCurve {
  double p, a, b, e;  // pressure drop (in H2O/ft) and quadratic in ln(flow parameter)
};
constexpr TsaiCurve kTsai[6] = {
    {1.5, -3.9786, -0.9257, -0.1101}, {1.0, -4.1013, -0.9165, -0.1146}, {0.5, -4.4062, -0.9517, -0.1344},
    {0.25, -4.9941, -0.9024, -0.1194}, {0.1, -5.5109, -0.7497, -0.0993}, {0.05, -6.2955, -0.5812, -0.0777},
};

// ---- Eckert chart --------------------------------------------------------------------------
struct EckertCurve {
  double a[6];
  double lo, hi;
};
constexpr EckertCurve kEckert[8] = {
    {{-7.84082, -0.188921, -0.0852529, -0.0497023, -0.0124697, -0.000969842}, -4.60517, 1.09861},
    {{-7.04433, -0.378719, -0.100277, -0.0323602, -0.00733429, -0.000573725}, -4.60517, 1.09861},
    {{-6.292701, -0.6463264, -0.1286856, 0.008815125, 0.00780432, 0.0008781889}, -4.5321, 0.82601},
    {{-5.494992, -0.8106924, -0.1486723, 0.01287439, 0.008977957, 0.0009423348}, -4.5321, 1.462},
    {{-5.000374, -0.9761451, -0.1489729, 0.02077792, 0.008409292, 0.0006569588}, -4.5321, 1.6813},
    {{-4.379767, -1.027254, -0.1987706, 0.01403995, 0.00991708, 0.0009496784}, -4.5321, 1.9736},
    {{-4.117512, -1.031098, -0.1401885, 0.04197252, 0.01602462, 0.001441171}, -4.5321, 1.2646},
    {{-4.015443, -1.001691, -0.08259178, 0.05333766, 0.01502967, 0.001153913}, -4.5321, 0.57016},
};
// Natural logarithms of the curves' pressure drops 0.018 .. 1.5 in H2O/ft.
constexpr double kEckertLogDrop[8] = {-4.017384, -3.506558, -2.995732, -2.302585,
                                      -1.386294, -0.6931472, 0.0, 0.4054651};

double quintic(const double* a, double c) { return a[0] + c * (a[1] + c * (a[2] + c * (a[3] + c * (a[4] + c * a[5])))); }
double quintic_slope(const double* a, double c) {
  return a[1] + c * (2.0 * a[2] + c * (3.0 * a[3] + c * (4.0 * a[4] + c * 5.0 * a[5])));
}
template <class R>
R quintic(const double* a, const R& c) {
  return a[0] + c * (a[1] + c * (a[2] + c * (a[3] + c * (a[4] + c * a[5]))));
}

// The natural logarithm of the chart's drop (in H2O/ft) at c = ln(flow parameter) and the
// ordinate y; code := -1 or -2 where c lies below or above a curve's range (the last such curve
// telling), -3 or -4 where y lies below the 0.05 or above the 1.5 curve, else 0 as it came.
template <class R>
R eckert_log_drop(const R& c, const R& y, std::int64_t& code) {
  R curve[8];
  for (int k = 0; k < 8; ++k) {
    const EckertCurve& e = kEckert[k];
    if (c < e.lo) {
      code = -1;
      curve[k] = quintic(e.a, e.lo) + (c - e.lo) * quintic_slope(e.a, e.lo);
    } else if (c > e.hi) {
      code = -2;
      curve[k] = quintic(e.a, e.hi) + (c - e.hi) * quintic_slope(e.a, e.hi);
    } else {
      curve[k] = quintic(e.a, c);
    }
  }
  R lnp;
  numeric::fitted_curve_value<R>(8, kEckertLogDrop, curve, y, lnp, -11.51292547, 4.605170186);
  if (y < curve[2]) code = -3;
  if (y > curve[7]) code = -4;
  return lnp;
}

// ---- Bravo-Rocha-Fair table ----------------------------------------------------------------
struct BrfRow {
  double angle, side, c, voidf, height;
};
constexpr BrfRow kBrf[10] = {
    {1.047197551, 0.0089662, 3.38, 0.9, 0.16667},  {0.785398163, 0.0089662, 3.38, 0.91, 0.33333},
    {0.785398163, 0.0179578, 3.08, 0.93, 0.33333}, {0.785398163, 0.0359156, 4.5, 0.96, 0.33333},
    {0.785398163, 0.0718312, 7.26, 0.98, 0.33333}, {1.047197551, 0.0089662, 3.38, 0.9, 0.33333},
    {0.785398163, 0.0359156, 4.5, 0.0, 0.508},     {0.785398163, 0.0179578, 3.08, 0.0, 0.3302},
    {0.785398163, 0.013462, 3.87, 0.0, 0.254},     {0.785398163, 0.0089662, 3.38, 0.0, 0.2286},
};

// The table row of a pack type: codes 301-310 and 400-404; no row for any other code.
const BrfRow* brf_row(std::int64_t iptype) {
  std::int64_t row = 0;
  if (iptype < 400) {
    row = iptype - 300;
  } else if (iptype < 500) {
    row = iptype - 394;
  }
  return (row >= 1 && row <= 10) ? &kBrf[row - 1] : nullptr;
}

// ---- Robbins flooding load -------------------------------------------------------------------

// The Robbins flooding residual ln(I + 0.4 H I^4) - ln 1.75 at t, the logarithm of the liquid load
// at flooding r Fg (lb/(h ft2)), for the flow ratio r (log_r its logarithm): I = 7.4e-8 10^(2.7e-5
// r Fg) Fg^2 and H = (r Fg / 20000)^0.1 formed in logarithms, so that neither the power of ten nor
// Fg^2 leaves the doubles at any ratio. It has the sign of the iteration's residual K.
template <class R>
R robbins_flooding_residual(const R& t, const R& log_r) {
  const R log_i = std::log(7.4e-8) + 2.7e-5 * std::log(10.0) * exp(t) + 2.0 * (t - log_r);
  const R s = std::log(0.4) + 0.1 * (t - std::log(20000.0)) + 3.0 * log_i;  // ln(0.4 H I^3)
  const R log_sum = s > 0.0 ? R(log_i + s + log(1.0 + exp(-s))) : R(log_i + log(1.0 + exp(s)));
  return log_sum - std::log(1.75);
}

// The flooding gas load Fg at the flow ratio r where the Newton iteration ran out of passes, and
// start, the fitted start the iteration began from. A vapour flow that vanishes beside the liquid's
// takes the ratio beyond about 1e7, where the fitted start lies decades from the load (above about
// 3e8 it grows with the ratio, where the load falls) and steps of at most a halving cannot reach it:
// the start would stand for the load, a number no limit explains (a sized diameter of 1.6e-26 m at
// a vapour flow of 1e-14 of an ordinary one). The load is the root of the same residual, which rises
// with the load, found by Brent's method on the logarithm of the liquid load at flooding between
// e^-700 and 1e8 lb/(h ft2), where it lies below 0 and above 0 at any ratio of doubles; a ratio
// without value, or one at which the two ends do not bracket a root, keeps the start.
template <class R>
R robbins_flooding_load(const R& r, const R& start) {
  constexpr double kLow = -700.0, kHigh = 18.420680743952367;  // ln 1e8
  if (!(value(r) > 0.0 && value(r) < std::numeric_limits<double>::infinity())) return start;
  const R log_r = log(r);
  const auto residual = [&log_r](const R& t) -> R { return robbins_flooding_residual(t, log_r); };
  if (!(value(residual(R(kLow))) < 0.0 && value(residual(R(kHigh))) > 0.0)) return start;
  const R t = numeric::BRENTZ(residual, kLow, R(kHigh), 1e-13, 0.0);
  return exp(t - log_r);
}

// The rating height default of a capacity correlation; then, without what it reads given (the
// packing factor, and the flow parameter where it reads one), its results are missing (the
// diameter when sizing; the fraction and the pressure drop when rating).
template <class R>
bool missing_after_defaults(bool sizing, bool given, R& hseg, R& dseg, R& frac, R& dpseg) {
  if (!sizing) default_height(hseg, dseg);
  if (given) return false;
  if (sizing) {
    dseg = RMISS;
  } else {
    frac = RMISS;
    dpseg = RMISS;
  }
  return true;
}

}  // namespace

template <class R>
void tsai_drop(const SegmentStream<R>& stream, double PFAC, R& HSEG, SegmentResult<R>& result) {
  const R &WL = stream.wl, &WV = stream.wv, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl;
  const R &FOAM = stream.foam, &DSEG = result.diameter;
  R& DPSEG = result.dp;
  std::int64_t& IDPCODE = result.dp_code;
  IDPCODE = 0;
  default_height(HSEG, DSEG);
  if (packing_factor_lacking(PFAC, result)) {
    DPSEG = RMISS;
    return;
  }
  const R mu = pow(1000.0 * VISL, 0.1);
  const R v = WV / kLbPerHour;
  const R rv = RHOV / kLbPerFt3;
  const R dr = RHOL / kLbPerFt3 - rv;
  const R xt = (WL / kLbPerHour) / v * sqrt(rv / dr);
  const R m = log(xt);
  const R dft = DSEG / kFoot;
  const R g = v / (0.7853982 * (dft * dft)) / 3600.0;
  const R t = log(0.3048 * (g * g) * mu * PFAC / (32.2 * rv * dr));

  // The six curves at ln(flow parameter), or their tangents from the nearer range end.
  R c[6];
  if (xt >= 0.02 && xt <= 7.0) {
    for (int k = 0; k < 6; ++k) c[k] = kTsai[k].a + kTsai[k].b * m + kTsai[k].e * (m * m);
  } else {
    // (a flow parameter without value lies outside the range on neither side: the curves and the
    // drop read at it have no value)
    IDPCODE = numeric::code_of(xt, xt < 0.02 ? -1 : -2);
    const double v0 = xt < 0.02 ? -3.912023005428146 : 1.9459101490553132;
    for (int k = 0; k < 6; ++k) {
      const double at = kTsai[k].a + kTsai[k].b * v0 + kTsai[k].e * (v0 * v0);
      c[k] = at + (kTsai[k].b + 2.0 * kTsai[k].e * v0) * (m - v0);
    }
  }
  // j: the last curve lying above t (0: t at or above the top curve).
  int j = 0;
  for (int k = 1; k <= 6; ++k)
    if (t < c[k - 1]) j = k;
  R p;
  if (j == 0) {
    p = 1.5 + 0.5 * (t - c[0]) / (c[0] - c[1]);
    IDPCODE = numeric::code_of(p, -2);  // (a position without value lies above no curve)
  } else if (j == 6) {
    p = 0.05 - 0.05 * (t - c[5]) / (c[5] - c[4]);
    IDPCODE = -1;
  } else {
    p = kTsai[j].p + (kTsai[j - 1].p - kTsai[j].p) * (t - c[j]) / (c[j - 1] - c[j]);
  }
  // Far below the lowest curve the extension turns negative: no drop is below zero.
  if (p < 0.0) p = 0.0;
  DPSEG = segment_drop(p, FOAM, HSEG);
}

template <class R>
void method2_drop(const SegmentStream<R>& stream, double PFAC, R& HSEG, SegmentResult<R>& result) {
  const R &WV = stream.wv, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl;
  const R &FOAM = stream.foam, &FLOWPAR = stream.flowpar, &DSEG = result.diameter;
  R& DPSEG = result.dp;
  std::int64_t& IDPCODE = result.dp_code;
  IDPCODE = 0;
  default_height(HSEG, DSEG);
  if (packing_factor_lacking(PFAC, result) || !given_ratio(FLOWPAR)) {
    DPSEG = RMISS;
    return;
  }
  const R& x = FLOWPAR;
  const R h = x < 1.0 ? R(1.0) : R(numeric::tanh(4.2 / x));
  const R mu = pow(1000.0 * VISL, 0.12);
  const R l1 = 35.0 * x + 3.0;
  const R l2 = 14.0 * x + 6.0;
  const R t = 100.0 / (100.0 * l1 + l2) * h;
  const R dft = DSEG / kFoot;
  const R g = (WV / 0.45359237) / ((dft * dft) * 0.7853982);
  const R rv = RHOV / kLbPerFt3;
  const R y = (g * g) * (0.3048 * PFAC) * mu / (rv * (RHOL / kLbPerFt3 - rv) * 32.17);
  R p;
  if (t > y) {
    p = l2 * y / (h - y * l1);
    if (p < 0.0) p = 0.0;
  } else {
    p = 100.0 + log(y / t);
  }
  DPSEG = segment_drop(p, FOAM, HSEG);
}

template <class R>
void eckert_chart_drop(const SegmentStream<R>& stream, double PFAC, R& HSEG, SegmentResult<R>& result) {
  const R &WV = stream.wv, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl;
  const R &FOAM = stream.foam, &FLOWPAR = stream.flowpar, &DSEG = result.diameter;
  R& DPSEG = result.dp;
  std::int64_t& IDPCODE = result.dp_code;
  IDPCODE = 0;
  default_height(HSEG, DSEG);
  // The chart is read at the logarithm of the flow parameter: none without liquid flow, which
  // lies below the curves' range as any flow parameter of 0 or below does.
  if (packing_factor_lacking(PFAC, result) || !usable_ratio(FLOWPAR)) {
    if (!at_or_above_marker(PFAC)) IDPCODE = below_range_code(FLOWPAR);
    DPSEG = RMISS;
    return;
  }
  const R mu = pow(1000.0 * VISL, 0.2);
  const R g = WV / (0.7853982 * (DSEG * DSEG));
  const R y = log(mu * PFAC * (g * g) * (1000.0 / RHOL) / (9.80665 * RHOV * RHOL));
  const R c = log(FLOWPAR);
  R lnp;
  if constexpr (numeric::is_dual<R>) {
    // The chart reads the stream through c and y alone: its partials along those two are formed
    // once, on two rows, and the directions meet them in one statement. A value held at a limit
    // of the chart carries no derivative.
    using Pair = numeric::BasicDual<2>;
    Pair c2(value(c), Pair::Unset{}), y2(value(y), Pair::Unset{});
    c2.d[0] = y2.d[1] = 1.0;
    c2.d[1] = y2.d[0] = 0.0;
    const Pair l = eckert_log_drop(c2, y2, IDPCODE);
    if (l.d[0] == 0.0 && l.d[1] == 0.0) {
      lnp = l.v;
    } else {
      lnp = numeric::chain2(l.v, l.d[0], c, l.d[1], y);
    }
  } else {
    lnp = eckert_log_drop(c, y, IDPCODE);
  }
  const R p = exp(lnp);
  DPSEG = kInH2OPerFt * p / FOAM * HSEG;
}

template <class R>
void eckert_flooding(std::int64_t MODE, const SegmentStream<R>& stream, double PFAC, SegmentResult<R>& result) {
  const R &WV = stream.wv, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl;
  const R &FOAM = stream.foam, &FLOWPAR = stream.flowpar;
  R &DSEG = result.diameter, &FRAC = result.frac;
  std::int64_t& IFLCODE = result.flood_code;
  // The code is the range of ln X the line is read in, whatever else is missing. A flow parameter
  // the line cannot be read at gives no capacity: one of 0 or below (no liquid flow) lies below
  // the range, one without a value on no side of it.
  const auto no_capacity = [&] {
    if (MODE == 2) {
      FRAC = RMISS;
    } else {
      DSEG = RMISS;
    }
  };
  if (!usable_ratio(FLOWPAR)) {
    IFLCODE = value(FLOWPAR) <= 0.0 ? -1 : 0;
    packing_factor_lacking(PFAC, result);
    return no_capacity();
  }
  const R c = log(FLOWPAR);
  R g;
  if (c >= -4.60517 && c <= 2.302585) {
    IFLCODE = 0;
    g = -3.897876 + c * (-1.082719 + c * (-0.08062004 + c * (0.007572277 + c * (-0.004894856 - 0.001011905 * c))));
  } else if (c < -4.60517) {
    IFLCODE = -1;
    g = -1.4667025951299983 - 0.2217775245677397 * (c + 4.60517);
  } else {
    IFLCODE = -2;
    g = -6.929016329129885 - 1.7147965061925587 * (c - 2.302585);
  }
  // Nothing without a packing factor.
  if (packing_factor_lacking(PFAC, result)) return no_capacity();
  const R gf = sqrt(exp(g) * RHOV * RHOL * 9.80665 / ((1000.0 / RHOL) * PFAC * pow(1000.0 * VISL, 0.2)));
  if (MODE == 2) {
    FRAC = WV / (0.7853982 * (DSEG * DSEG)) / gf / FOAM;
  } else {
    DSEG = sqrt(WV / (gf * FRAC * FOAM * 0.7853982));
  }
}

template <class R>
void bravo_rocha_fair_drop(const SegmentStream<R>& stream, const PackingData& packing, R& HSEG,
                           SegmentResult<R>& result) {
  const R &QLIQ = stream.qliq, &QVAP = stream.qvap, &RHOV = stream.rhov, &VISV = stream.visv, &FOAM = stream.foam;
  const R& DSEG = result.diameter;
  R& DPSEG = result.dp;
  std::int64_t& IDPCODE = result.dp_code;
  const std::int64_t IPTYPE = packing.type;
  const double VOIDF = packing.void_fraction, CORRANG = packing.corrugation_angle, CORRS = packing.corrugation_side,
               CORRC = packing.corrugation_crimp;
  const BrfRow* row = brf_row(IPTYPE);
  const auto from_row = [row](double given, double BrfRow::*field) {
    return (given == RMISS && row != nullptr) ? row->*field : given;
  };
  const double angle = CORRANG < RMISS ? CORRANG * 0.017453293 : from_row(CORRANG, &BrfRow::angle);
  const double side = from_row(CORRS, &BrfRow::side);
  const double c = from_row(CORRC, &BrfRow::c);
  const double eps = from_row(VOIDF, &BrfRow::voidf);
  if (angle == RMISS || side == RMISS || c == RMISS || eps == RMISS || eps < 1e-15) {
    DPSEG = 0.0;
    IDPCODE = -101;
    return;
  }
  IDPCODE = 0;
  const R a = 0.7853982 * (DSEG * DSEG);
  const R ue = QVAP / a / (eps * std::sin(angle));
  const R re = side * ue * RHOV / VISV;
  const R ul = QLIQ / a;
  const R held = 1.0 - c * sqrt(ul * ul / (9.80665 * side));
  if (!(value(held) > 0.0)) {  // a liquid load that fills the channels: beyond the correlation
    DPSEG = RMISS;
    return;
  }
  const R u = 1.0 / held;
  const R per_height = (92.7 / re + 0.171) * (RHOV * (ue * ue) / side) * pow(u, 5.0) / FOAM;
  if (value(HSEG) == RMISS) HSEG = row != nullptr ? R(row->height) : DSEG;
  DPSEG = per_height * HSEG;
  // The friction is read at the vapour's Reynolds number: no drop without its viscosity.
  if (vapour_viscosity_missing(stream)) {
    DPSEG = RMISS;
    result.lacking = kVapourViscosity;
  }
}

template <class R>
void gpdc85_chart(std::int64_t MODE, const SegmentStream<R>& stream, double PFAC, R& HSEG, SegmentResult<R>& result,
                  std::int64_t GPDCOPT) {
  const R &QVAP = stream.qvap, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl;
  const R &FOAM = stream.foam, &FLOWPAR = stream.flowpar;
  R &FRAC = result.frac, &DSEG = result.diameter, &DPSEG = result.dp;
  std::int64_t& CODE = result.dp_code;
  CODE = 0;
  const bool sizing = MODE == 1;
  if (missing_after_defaults(sizing, !packing_factor_lacking(PFAC, result) && given_ratio(FLOWPAR), HSEG, DSEG,
                             FRAC, DPSEG)) return;
  const R& x = FLOWPAR;
  const R s = RHOL / 1000.0;
  const R pf = GPDCOPT != 0 ? R(1.5 * s) : R(1.5);
  const R pt = GPDCOPT != 0 ? R(3.0 * s) : R(3.0);
  const R nu = pow(1000.0 * VISL / s, 0.1);
  const R a = 2.5292 * pow(x, 0.34185);
  // 1 - exp(-1.0557 x^-0.95216) as -expm1: at a vanishing vapour flow (x above about 1e17) the
  // exponential rounds to 1, where the term is 1.0557 x^-0.95216 and the capacity stays above 0.
  const R e = -expm1(-1.0557 * pow(x, -0.95216));
  const double fft = 0.3048 * PFAC;
  const R cf = sqrt(7.8282 * pow(pf, 1.087) / pow(1.0 + a * pow(pf, 0.6046951490876724), 1.7976) * e / fft / nu) * FOAM;
  const R ratio = sqrt(RHOV / (RHOL - RHOV));
  if (sizing) {
    DSEG = sqrt(QVAP / 0.7853982 / (cf * FRAC) / 0.3048 * ratio);
    return;
  }
  const R cs = QVAP / 0.7853982 / (DSEG * DSEG) / 0.3048 * ratio;
  FRAC = cs / cf;
  CODE = FRAC >= 1.0 ? -1 : 0;
  const R yn = cs * cs * fft * nu / e;
  const R bt = 1.0 + a * pow(pt, 0.6046951490876724);
  const R yt = 7.8282 * pow(pt, 1.087) / pow(bt, 1.7976);
  R p;
  if (yn <= yt) {
    p = pow(yn, 0.9199632014719411) /
        pow(3.141533505861136 - 2.5292 * pow(yn, 0.5562972852692478) * pow(x, 0.34185), 1.6537258509659616);
  } else {
    p = pt + (yn - yt) / (1.087 * yt / pt / bt);
  }
  DPSEG = segment_drop(p, FOAM, HSEG);
}

template <class R>
void sherwood_leva_eckert_chart(std::int64_t MODE, const SegmentStream<R>& stream, double PFAC, R& HSEG,
                                SegmentResult<R>& result, std::int64_t GPDCOPT) {
  const R &WV = stream.wv, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl;
  const R &FOAM = stream.foam, &FLOWPAR = stream.flowpar;
  R &FRAC = result.frac, &DSEG = result.diameter, &DPSEG = result.dp;
  std::int64_t& CODE = result.dp_code;
  CODE = 0;
  const bool sizing = MODE == 1;
  if (missing_after_defaults(sizing, !packing_factor_lacking(PFAC, result) && given_ratio(FLOWPAR), HSEG, DSEG,
                             FRAC, DPSEG)) return;
  const R& x = FLOWPAR;
  const R s = RHOL / 1000.0;
  const R pf = GPDCOPT != 0 ? R(2.0 * s) : R(2.0);
  const R nu = pow(1000.0 * VISL / s, 0.1);
  const R dr = kmax(0.05 * RHOL, RHOL - RHOV);  // (no bound of a difference without value)
  const R b = pow(x, 0.69665);
  const R z = 0.0052937 * exp(-0.51819 * sqrt(x));
  const R k = PFAC * nu / 9.80665 / RHOV / dr;
  const R gf =
      sqrt((0.13443 * pow(pf, 0.76042) / pow(1.0 + 2.0952 * b * pow(pf, 0.43607065030393394), 1.7438) - z) / k) * FOAM;
  if (sizing) {
    DSEG = sqrt(WV / 0.7853982 / (FRAC * gf));
    return;
  }
  R g = WV / 0.7853982 / (DSEG * DSEG);
  FRAC = g / gf;
  if (FRAC >= 1.0) {
    CODE = -1;
    g = (0.01 * FRAC + 0.99) * gf;
  }
  const R y = g * g * k + z;
  R w = 2.0952 * pow(y, 0.5734602592040372) * b;
  if (w > 0.2847539214434893) {
    CODE = -1;
    w = 0.2847539214434893;
  }
  const R p = pow(y, 1.315062728492149) / pow(0.3163932460483215 - w, 2.2932063859446097);
  DPSEG = segment_drop(p, FOAM, HSEG);
}

template <class R>
void robbins_chart(std::int64_t MODE, const SegmentStream<R>& stream, double PFAC, R& HSEG, SegmentResult<R>& result) {
  const R &PRES = stream.pres, &WL = stream.wl, &WV = stream.wv, &RHOL = stream.rhol, &RHOV = stream.rhov;
  const R &VISL = stream.visl, &FOAM = stream.foam;
  R &FRAC = result.frac, &DSEG = result.diameter, &DPSEG = result.dp;
  std::int64_t& CODE = result.dp_code;
  CODE = 0;
  const bool sizing = MODE == 1;
  if (missing_after_defaults(sizing, !packing_factor_lacking(PFAC, result), HSEG, DSEG, FRAC, DPSEG)) return;
  const bool pressurized = numeric::compared(PRES) > 101325.0;  // (a pressure without value lies above)
  const double fd = 0.3048 * PFAC;
  const double root = std::sqrt(fd / 20.0);
  const R rv = RHOV / 1000.0 * 62.4;
  R gt = WV * sqrt(0.075 / rv) * root;
  if (pressurized) gt = gt * pow(10.0, R(0.3 * rv));
  const R lt = WL * (1000.0 / RHOL) * pow(1000.0 * VISL, 0.1) * (PFAC >= 49.213 ? root : std::sqrt(20.0 / fd));
  const R r = lt / gt;

  // Flooding gas load: damped Newton iteration on the pressure drop of 1.75 in H2O/ft, from a
  // fitted start; without convergence within the pass limit, the root of the same residual sought
  // over the whole range of loads (robbins_flooding_load).
  struct Start {
    double exponent, e2, e1, e0;
    int limit;
  };
  // (a ratio formed from a flow or property without value picks the start as the marker, and no
  // start is formed from it)
  const double rc = numeric::compared(r);
  const Start st = rc <= 200.0 ? Start{0.519415, 0.00616094, -0.251616, 8.39454, 20}
                               : Start{0.0885922, 0.633248, -7.08483, 15.6383, 50};
  const R b = rc > 0.0 ? R(pow(r, st.exponent)) : R(0.0);
  const R c0 = exp((st.e2 * b + st.e1) * b + st.e0);
  R fg = c0;
  R c = c0;
  for (int pass = 1;; ++pass) {
    if (pass >= st.limit) {
      c = robbins_flooding_load(r, c0);
      break;
    }
    const R ge = pow(10.0, R(2.7e-5 * r * fg));
    const R h = pow(r * fg / 20000.0, 0.1);
    const R i = 7.4e-8 * ge * (fg * fg);
    const R i4 = pow(i, 4.0);
    const R k = 0.4 * h * i4 + i - 1.75;
    const R di = (fg * 4.600565015802104e-12 * r + 1.48e-7) * fg * ge;
    const R step = -k / (0.4 * i4 * (0.1 * h / fg) + di + 1.6 * h * di * pow(i, 3.0));
    fg = kmax(0.5 * fg, kmin(fg + step, 2.0 * fg));
    if (abs(value(step)) <= 1e-8 * value(fg) && abs(value(k)) <= 1.75e-8) {
      c = fg;
      break;
    }
  }
  R gfl = c / sqrt(0.075 / rv) / root * FOAM;
  if (pressurized) gfl = gfl / pow(10.0, R(0.3 * rv));
  if (sizing) {
    DSEG = sqrt(WV / (gfl * FRAC / 735.792 * 0.7853982));
    return;
  }
  const R a = 0.7853982 * (DSEG * DSEG);
  // Without vapour flow nothing loads the bed: the fraction is 0 whatever the flooding load at
  // an infinite flow ratio (which has no finite value).
  FRAC = value(WV) == 0.0 ? R(0.0) : R(WV / a * 735.792 / gfl);
  CODE = FRAC > 1.0 ? -1 : 0;
  const R gf = gt / a * 735.792;
  const R lf = lt / a * 735.792;
  R i = 7.4e-8 * pow(10.0, R(2.7e-5 * lf)) * (gf * gf);
  // (a section sized for a vapour flow that vanishes beside the liquid's carries a liquid load whose
  // power of ten passes the doubles beside a gas load whose square is below them: the term formed in
  // logarithms, as small as the gas load makes it)
  if (std::isnan(value(i)) && value(gf) > 0.0 && value(lf) < std::numeric_limits<double>::infinity()) [[unlikely]]
    i = exp(std::log(7.4e-8) + 2.7e-5 * std::log(10.0) * lf + 2.0 * log(gf));
  const R h = pow(lf / 20000.0, 0.1);
  const R p = i + 0.4 * h * pow(i, 4.0);
  DPSEG = segment_drop(p, FOAM, HSEG);
}

KOLM_INSTANTIATE_ROUTINES(tsai_drop, method2_drop, eckert_chart_drop, eckert_flooding, bravo_rocha_fair_drop,
                          gpdc85_chart, sherwood_leva_eckert_chart, robbins_chart)

}  // namespace kolm::packing

namespace {

// The line of a capacity KOLM_ECKERT leaves missing for a cause of its own, for the refusal unit,
// after the lines of the inputs refused: the fraction of flood where the mode rates, else the
// diameter. The flooding line is read at the logarithm of the flow parameter: without liquid flow
// (a flow parameter of 0) it gives none (" KOLM_ECKERT: FRAC WITHOUT A VALUE, FLOWPAR 0"), whatever
// else the call has. Otherwise the capacity is formed from every input the entry reads: one without
// a value (missing, or refused with its line) is the capacity's cause, and where each has one the
// capacity is named alone (a density of 1e-300, a diameter of 0).
[[gnu::cold, gnu::noinline]] void name_capacity_left_missing(kolm::channel::Intake<"KOLM_ECKERT">& in, bool rating,
                                                             double flowpar, std::initializer_list<double> read) {
  in.write();
  const std::string_view result = rating ? "FRAC" : "DSEG";
  if (flowpar == 0.0) {
    kolm::platform::name_result_left_missing("KOLM_ECKERT", result, kolm::numeric::RMISS, "FLOWPAR 0");
    return;
  }
  for (const double x : read)
    if (kolm::numeric::missing(x)) return;
  kolm::platform::name_result_left_missing("KOLM_ECKERT", result, kolm::numeric::RMISS);
}

}  // namespace

void KOLM_ECKERT(const std::int64_t* mode, const double* pres, const double* wl, const double* wv, const double* qliq,
                 const double* qvap, const double* rhol, const double* rhov, const double* visl, const double* visv,
                 const double* sigma, double* /*hseg*/, double* dseg, const double* foam, const double* flowpar,
                 double* frac, const double* pfac, std::int64_t* iflcode) {
  const kolm::platform::LibraryFloatModes float_modes;
  // pres, wl, qliq, qvap, visv, sigma and hseg are not used: they may be null.
  if (KOLM_NULL_ARGUMENT(mode, wv, rhol, rhov, visl, dseg, foam, flowpar, frac, pfac, iflcode)) return;
  static_cast<void>(pres);
  static_cast<void>(wl);
  static_cast<void>(qliq);
  static_cast<void>(qvap);
  static_cast<void>(visv);
  static_cast<void>(sigma);
  // The flows and properties read, and the diameter given (rating) or design fraction (sizing),
  // have no default: the capacity formed from a missing one is missing, while the code, the range
  // of the flow parameter, stands (0 for a missing one). A missing packing factor is the routine's own
  // (numeric/host_values.h). Each is taken in through the entry's intake (channel/entry_intake.h): a
  // value it refuses is a missing one.
  using kolm::numeric::Missing;
  using kolm::numeric::take_in;
  constexpr Missing kFormed = Missing::formed;
  kolm::channel::Intake<"KOLM_ECKERT"> in;
  const std::int64_t m = in.integer<"mode">(*mode);
  const double taken[] = {in.value<"wv">(*wv), in.value<"rhol">(*rhol), in.value<"rhov">(*rhov),
                          in.value<"visl">(*visl), in.value<"flowpar">(*flowpar), in.value<"foam">(*foam)};
  const auto at = [](const double* x, const double*) { return take_in<kFormed>(*x); };
  const auto s = kolm::packing::entry_stream<double>(at, {}, {&taken[0]}, {}, {}, {&taken[1]}, {&taken[2]},
                                                     {&taken[3]}, {}, {}, {&taken[4]}, {&taken[5]});
  // (the diameter is read where the mode rates, the fraction where it sizes)
  const double given[] = {m == 2 ? in.value<"dseg">(*dseg) : *dseg, m == 2 ? *frac : in.value<"frac">(*frac)};
  kolm::numeric::HostCells<1, kFormed> d(dseg, &given[0]), f(frac, &given[1]);
  kolm::packing::SegmentResult<double> r;
  r.diameter = *d;
  r.frac = *f;
  r.flood_code = *iflcode;
  const double pf = in.real<"pfac">(*pfac);
  kolm::packing::eckert_flooding<double>(m, s, pf, r);
  *d = r.diameter;
  *f = r.frac;
  *iflcode = r.flood_code;
  if (!kolm::numeric::plain_number(m == 2 ? r.frac : r.diameter)) [[unlikely]]
    name_capacity_left_missing(in, m == 2, taken[4],
                               {taken[0], taken[1], taken[2], taken[3], taken[5], pf, given[m == 2 ? 0 : 1]});
}
