// Chart correlations of random packings and grids (Norton, IMTP, cascade mini-ring, Glitsch Grid,
// Goodloe). The charts work in US units; inputs and results are SI.
#include "packing/chart_correlations.h"

#include <cmath>
#include <limits>

#include "numeric/no_value.h"
#include "packing/chart_units.h"
#include "packing/segment_routines.h"
#include "numeric/instantiate.h"

namespace kolm::packing {

using numeric::abs;
using numeric::at_or_above_marker;
using numeric::Dual;
using numeric::exp;
using numeric::kmax;
using numeric::kmin;
using numeric::log;
using numeric::log10;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;
using numeric::value;

namespace {

using namespace chart;

constexpr double kFt3 = 0.028316847;          // m3 per ft3
constexpr double kGpm = 6.3090196e-5;         // m3/s per US gpm



// A polynomial of degree n - 1 and its slope, by Horner's rule.
template <class R>
R polynomial(const double* a, int n, const R& x) {
  R p = a[n - 1];
  for (int i = n - 2; i >= 0; --i) p = a[i] + x * p;
  return p;
}
double polynomial_slope(const double* a, int n, double x) {
  double p = (n - 1) * a[n - 1];
  for (int i = n - 2; i >= 1; --i) p = i * a[i] + x * p;
  return p;
}
// The polynomial at x, or its tangent at the bound c when x is outside the fitted range.
template <class R>
R curve_or_tangent(const double* a, int n, const R& x, bool outside, double c) {
  if (!outside) return polynomial(a, n, x);
  return polynomial(a, n, c) + polynomial_slope(a, n, c) * (x - c);
}

// ---- Norton chart --------------------------------------------------------------------------
constexpr double kNorton[6][8] = {
    {-0.95205, -0.64599, -0.42265, -0.0518, 0.0513, 0.01299, -0.00331, -0.00099},
    {-0.75849, -0.76487, -0.39139, 0.03239, 0.06655, -0.00752, -0.0129, -0.00213},
    {-0.54868, -0.87964, -0.30116, 0.06802, -0.03443, -0.08785, -0.03301, -0.00371},
    {-0.40957, -0.92964, -0.35819, 0.03406, 0.08101, 0.02548, 0.00204, -0.00013},
    {-0.29032, -0.90261, -0.31326, -0.00316, 0.03743, 0.00957, -0.00026, -0.00021},
    {-0.23329, -0.88743, -0.30527, -0.03462, 0.00421, -0.00594, -0.00353, -0.00046},
};
// ln of the lower curve's pressure drop and ln of the ratio to the upper one, per curve pair.
constexpr double kNortonLnLow[5] = {-2.995732274, -2.302585093, -1.386294361, -0.693147181, 0.0};
constexpr double kNortonLnRatio[5] = {0.693147181, 0.916290732, 0.693147181, 0.693147181, 0.405465108};

// ---- IMTP family ---------------------------------------------------------------------------
struct ImtpCurve {
  double b[7];
  double umax, k;
};
constexpr double kImtp7[7] = {-1.508278, -0.238645, 0.01795312, 0.01312451, 0.003512829, 0.0004279607, 0.0};
constexpr ImtpCurve kImtp[10] = {
    {{-1.954581, -0.08079672, 0.1175488, 0.01867868, 0.0, 0.0, 0.0}, 0.15, 1.0},
    {{-2.203375, -0.6047224, -0.2101681, -0.1011627, -0.02937373, -0.004534011, -0.0003123707}, 0.8, 1.0},
    {{-1.988279, -0.5641006, -0.1789413, -0.06067201, -0.0103079, -0.0005605737, 0.0}, 0.8, 1.0},
    {{-1.8253, -0.5758766, -0.2019154, -0.06240973, -0.009464964, -0.0004553269, 0.0}, 0.8, 1.0},
    {{-1.615627, -0.4896572, -0.1458035, -0.04524616, -0.007268718, -0.000357271, 0.0}, 0.8, 1.0},
    {{-1.712097, -0.1158414, 0.06403875, 0.01072043, 0.0, 0.0, 0.0}, 0.15, 1.0},
    {{kImtp7[0], kImtp7[1], kImtp7[2], kImtp7[3], kImtp7[4], kImtp7[5], kImtp7[6]}, 0.5, 1.0},
    {{kImtp7[0], kImtp7[1], kImtp7[2], kImtp7[3], kImtp7[4], kImtp7[5], kImtp7[6]}, 0.1, 1.033},
    {{kImtp7[0], kImtp7[1], kImtp7[2], kImtp7[3], kImtp7[4], kImtp7[5], kImtp7[6]}, 0.1, 1.082},
    {{kImtp7[0], kImtp7[1], kImtp7[2], kImtp7[3], kImtp7[4], kImtp7[5], kImtp7[6]}, 0.1, 1.127},
};
// ISP sizes (index v = 1..6): packing factor (1/m) above and at or below 68947.573 Pa, HETP (m).
constexpr double kIspPfacHigh[6] = {91.8635, 65.6168, 49.2126, 44.2913, 41.0105, 72.1785};
constexpr double kIspPfacLow[6] = {77.0997, 50.853, 41.0105, 36.0892, 32.8084, 55.7743};
constexpr double kIspHetp[6] = {0.298704, 0.381, 0.4572, 0.59436, 0.762, 0.2032};
// IMTP HETP base (m) by curve index 1..5 for liquid viscosities above and at or below 0.4 cP.
constexpr double kImtpHetpHigh[5] = {0.296, 0.383, 0.452, 0.599, 0.827};
constexpr double kImtpHetpLow[5] = {0.272, 0.351, 0.412, 0.55, 0.758};

// Curve index s and ISP index v of an IMTP-family packing; s = 0 when the size has no curve.
struct ImtpState {
  std::int64_t s = 0, v = 0;
};
ImtpState imtp_state(std::int64_t type, std::int64_t size) {
  if (type == 29 && size >= 129 && size <= 133) {
    constexpr std::int64_t as_imtp[5] = {111, 114, 117, 119, 120};
    size = as_imtp[size - 129];
    type = 9;
  }
  if (type == 9 || type == 29) {
    constexpr std::int64_t sizes[5] = {111, 114, 117, 119, 120};
    for (std::int64_t k = 0; k < 5; ++k)
      if (size == sizes[k]) return {k + 1, 0};
    return {};
  }
  if (type == 607 && size >= 701 && size <= 706) return {size - 695, size - 700};
  return {};
}

}  // namespace

const double kCascadeMiniRingTable[16] = {
    1.466666,     -0.2861766,  -2.21876,     -5.674197,   // T0
    -0.2008507,   0.1954849,   0.2483902,    0.4156017,   // T1
    0.0296073,    -0.06150822, -0.003811728, 0.2238573,   // T2
    -0.005732555, 0.01194594,  -0.009307373, -0.08183169  // T3
};

template <class R>
void NORCURVE(const R& fp, R* y, std::int64_t& flag) {
  const R x = log10(fp);
  flag = 0;
  double c = 0.0;
  if (fp < 0.01) {
    flag = -1;
    c = -2.0;
  } else if (fp > 8.0) {
    flag = -2;
    c = 0.9030899869919435;
  }
  for (int j = 0; j < 6; ++j) y[j] = pow(10.0, curve_or_tangent(kNorton[j], 8, x, flag != 0, c));
}

template <class R>
void norton_drop(const SegmentStream<R>& stream, double PFAC, R& HSEG, SegmentResult<R>& result) {
  const R &WL = stream.wl, &WV = stream.wv, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl,
      &FOAM = stream.foam;
  const R &DSEG = result.diameter;
  R &DPSEG = result.dp;
  std::int64_t &IDPCODE = result.dp_code;
  IDPCODE = 0;
  default_height(HSEG, DSEG);
  if (packing_factor_lacking(PFAC, result)) {
    DPSEG = RMISS;
    return;
  }
  const R fp = (WL / WV) * sqrt(RHOV / RHOL);
  // The chart is read at the logarithm of the flow parameter: no drop without liquid flow, which
  // lies below the curves' range as any flow parameter of 0 or below does.
  if (!usable_ratio(fp)) {
    IDPCODE = below_range_code(fp);
    DPSEG = RMISS;
    return;
  }
  R yc[6];
  NORCURVE(fp, yc, IDPCODE);
  const R rl = RHOL / kLbPerFt3;
  const R rv = RHOV / kLbPerFt3;
  const R dft = DSEG / kFoot;
  const R g = (WV / kLbPerHour) / (0.7853982 * (dft * dft)) / 3600.0;
  const R y = g * g * pow(1000.0 * VISL, 0.1) * (PFAC / 3.2808) * pow(62.42796203 / rl, 0.1) / (rv * (rl - rv));
  // Log-log interpolation between the curves around y (pair k: curves k and k + 1).
  const auto between = [&](int k) { return log(y / yc[k]) / log(yc[k + 1] / yc[k]) * kNortonLnRatio[k]; };
  // (an ordinate formed from a flow or property without value takes part as the marker: the drop
  // formed from it has none, and it lies above no curve)
  const double yv = numeric::compared(y);
  R p;
  if (yv < yc[0]) {
    IDPCODE = -1;
    p = exp(kNortonLnLow[0] + between(0));
  } else if (yv == yc[0]) {
    p = 0.05;
  } else if (yv > yc[5]) {
    IDPCODE = numeric::code_of(y, -2);
    p = exp(kmin(46.0, R(kNortonLnLow[4] + between(4))));
  } else {
    int k = 0;
    while (k < 4 && yv > yc[k + 1]) ++k;
    p = exp(kNortonLnLow[k] + between(k));
  }
  DPSEG = p * kInH2OPerFt / FOAM * HSEG;
}

template <class R>
void IMTPHETP(std::int64_t s, const R& fp, const R& sigma, const R& mu, R& cf, std::int64_t& code) {
  const std::int64_t i = s == 11 ? 6 : s;
  if (i < 1 || i > 10) {
    code = 0;
    return;
  }
  const ImtpCurve& row = kImtp[i - 1];
  // The curve is read at the logarithm of the flow parameter: it has no value at one of 0 or
  // below (below its range, as without liquid flow) or at a missing one.
  const bool readable = usable_ratio(fp);
  std::int64_t range = 0;
  double c = 0.0;
  if (fp < 0.01) {
    range = -1;
    c = -4.605170185988091;
  } else if (readable && fp > row.umax) {
    range = -2;
    c = std::log(row.umax);
  }
  // The range tests in their order, the first that holds giving the code: the viscosity's, the
  // surface tension's, then the flow parameter's. A viscosity or surface tension without value
  // lies on no side of a limit: its tests do not hold, and the chain goes on to the next quantity
  // (the capacity formed from it has no value).
  const bool mu_has_value = !numeric::not_a_number(mu), sigma_has_value = !numeric::not_a_number(sigma);
  if (mu_has_value && mu < 0.04) {
    code = -5;
  } else if (mu_has_value && mu > 1.1) {
    code = -6;
  } else if (sigma_has_value && sigma < 5.0) {
    code = -3;
  } else if (sigma_has_value && sigma > 73.0) {
    code = -4;
  } else {
    code = range;
  }
  if (!readable) {
    cf = RMISS;
    return;
  }
  const R q = curve_or_tangent(row.b, 7, R(log(fp)), range != 0, c);
  cf = exp(q) * pow(sigma / 20.0, 0.16) * pow(kmax(0.07, mu) / 0.2, -0.11) * row.k;  // (no bound of a viscosity without value)
}

template <class R>
void imtp_segment(std::int64_t MODE, const SegmentStream<R>& stream, const PackingData& packing, double& PFAC,
                  R& HSEG, SegmentResult<R>& result) {
  const R &PRES = stream.pres, &QVAP = stream.qvap, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl,
      &SIGMA = stream.sigma, &FOAM = stream.foam, &FLOWPAR = stream.flowpar;
  R &DSEG = result.diameter, &FRAC = result.frac;
  std::int64_t &IFLCODE = result.flood_code, &IDPCODE = result.dp_code;
  const std::int64_t IPTYPE = packing.type, IPSIZE = packing.size;
  IFLCODE = 0;
  IDPCODE = 0;
  const bool rating = MODE == 2;
  const R sigma = 1000.0 * SIGMA;
  const R mu = 1000.0 * VISL;
  const ImtpState st = imtp_state(IPTYPE, IPSIZE);
  if (IPTYPE == 607 && PFAC == RMISS && st.v >= 1)  // (a pressure without value lies above the class's threshold)
    PFAC = numeric::compared(PRES) > 68947.573 ? kIspPfacHigh[st.v - 1] : kIspPfacLow[st.v - 1];
  if (st.s == 0) {
    // No capacity curve for this size: no diameter or fraction; the Norton drop all the same.
    result.no_result = "PACKING SIZE WITHOUT A CAPACITY CURVE";
    if (!rating) {
      DSEG = RMISS;
      return;
    }
    FRAC = RMISS;
    norton_drop(stream, PFAC, HSEG, result);
    return;
  }
  // Without a flow parameter the curve can be read at, the capacity is missing (its code says
  // where the flow parameter lies), and with it the diameter or the fraction.
  R cf = RMISS;
  IMTPHETP(st.s, FLOWPAR, sigma, mu, cf, IFLCODE);
  const bool capacity = value(cf) < RMISS;
  if (capacity) cf = 0.3048 * cf;
  const R ratio = sqrt(RHOV / kmax(0.05 * RHOL, RHOL - RHOV));  // (no bound of a difference without value)
  if (!rating) {
    DSEG = capacity ? R(sqrt(QVAP / (cf * FRAC * FOAM / ratio * 0.7853982))) : R(RMISS);
    return;
  }
  FRAC = capacity ? R(QVAP / (0.7853982 * (DSEG * DSEG)) * ratio / cf / FOAM) : R(RMISS);

  // HETP for a missing height (none for a height without value: a refused one is completed by no
  // default); outside the range of the viscous-liquid correlation a code of its own (-4/-5 surface
  // tension, -6/-7 viscosity) is reported unless the drop has one.
  std::int64_t hetp_code = 0;
  if (value(HSEG) >= RMISS) {
    if (st.s >= 6) {
      HSEG = kIspHetp[st.v - 1];
    } else {
      const R s27 = kmin(27.0, sigma);  // (no bound of a surface tension without value)
      if (numeric::compared(mu) <= 0.4) {
        HSEG = kImtpHetpLow[st.s - 1] * pow(s27 / 20.0, -0.16) * pow(1.78, mu);
      } else {
        HSEG = kImtpHetpHigh[st.s - 1] * pow(s27 / 20.0, -0.19) * pow(mu / 0.2, 0.21);
        if (s27 < 2.0) hetp_code = -4;
        if (s27 > 26.6) hetp_code = -5;
        if (mu < 0.06) hetp_code = -6;
        if (mu > 0.83) hetp_code = -7;
      }
    }
  }
  norton_drop(stream, PFAC, HSEG, result);
  if (IDPCODE == 0) IDPCODE = hetp_code;
}

template <class R>
void CMRCURVE(const double* table, const R& fp, double h, R& y, std::int64_t& flag) {
  const double lh = std::log(h);
  double c[4];
  for (int k = 0; k < 4; ++k) c[k] = -std::exp(table[k] + lh * (table[4 + k] + lh * (table[8 + k] + lh * table[12 + k])));
  const R l = log(fp);
  const bool below = fp < 0.02, above = fp > 4.0;
  if (below) flag = -1;
  if (above) flag = -2;
  y = exp(curve_or_tangent(c, 4, l, below || above, below ? -3.912023005428146 : 1.3862943611198906));
}

template <class R>
void cmr_chart(std::int64_t MODE, const SegmentStream<R>& stream, double PFAC, R& HSEG, SegmentResult<R>& result) {
  const R &WV = stream.wv, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl, &FOAM = stream.foam,
      &FLOWPAR = stream.flowpar;
  R &DSEG = result.diameter, &FRAC = result.frac, &DPSEG = result.dp;
  std::int64_t &IFLCODE = result.flood_code, &IDPCODE = result.dp_code;
  IFLCODE = 0;
  IDPCODE = 0;
  const bool rating = MODE == 2;
  if (rating) default_height(HSEG, DSEG);
  // The curves are read at the logarithm of the flow parameter: nothing without liquid flow, which
  // lies below the range of the flooding line and of the curves as any flow parameter of 0 or
  // below does.
  if (packing_factor_lacking(PFAC, result) || !usable_ratio(FLOWPAR)) {
    if (!at_or_above_marker(PFAC)) IFLCODE = below_range_code(FLOWPAR);
    if (rating) {
      if (!at_or_above_marker(PFAC)) IDPCODE = below_range_code(FLOWPAR);
      FRAC = RMISS;
      DPSEG = RMISS;
    } else {
      DSEG = RMISS;
    }
    return;
  }
  R yf;
  CMRCURVE(kCascadeMiniRingTable, FLOWPAR, 20.0, yf, IFLCODE);
  const R mu = pow(1000.0 * VISL, 0.1);
  const R gf = sqrt(yf * (RHOL - RHOV) / (0.3048 * PFAC * mu)) * sqrt(RHOV);
  if (!rating) {
    DSEG = sqrt(WV / (0.7853982 * FOAM * gf * FRAC));
    return;
  }
  const R g = WV / (0.7853982 * (DSEG * DSEG));
  FRAC = g / gf / FOAM;

  // Bisection on the curve parameter between constant ends: the result carries no derivative.
  const double y = 0.3048 * PFAC * value(mu) * value(g) * value(g) / (value(RHOV) * (value(RHOL) - value(RHOV)));
  const double fp = value(FLOWPAR);
  double lo = 0.2, hi = 20.0, h = 0.0;
  std::int64_t flag = 0;
  bool converged = false;
  // The ordinate meets a curve within 1e-7; an ordinate below that (a vapour flow that vanishes beside
  // the liquid's) would meet any curve below it as well, at the first midpoint, and meets one within
  // 1e-7 of itself.
  constexpr double kTolerance = 1.0000000116860974e-7;
  const double tolerance = y < kTolerance ? kTolerance * y : kTolerance;
  for (int n = 0; n < 200; ++n) {
    h = 0.5 * (lo + hi);
    double k;
    CMRCURVE(kCascadeMiniRingTable, fp, h, k, flag);
    if (std::fabs(y - k) < tolerance) {
      converged = true;
      break;
    }
    (k > y ? hi : lo) = h;
  }
  if (std::fabs(h - 0.2) <= 1e-4) {
    IDPCODE = -1;
  } else if (std::fabs(h - 20.0) <= 1e-4) {
    IDPCODE = -2;
  } else if (!converged) {
    IDPCODE = -103;
  } else {
    IDPCODE = flag;
  }
  // (the search ends at a bound where the ordinate has no value: the parameter it bounds has none,
  // and lies at no end of the chart)
  IDPCODE = numeric::code_of(y, IDPCODE);
  if (std::isnan(y)) h = y;
  DPSEG = 100.0 * h / (FOAM * FOAM) * HSEG;
}

namespace {
// The Goodloe height of a rating whose height is missing (exactly 1e35), from the liquid load and
// the liquid viscosity mu in cP; without liquid flow there is none.
template <class R>
void goodloe_height(const R& QLIQ, const R& mu, R& HSEG) {
  if (value(HSEG) != RMISS || !(value(QLIQ) > 0.0)) return;
  const R gph = QLIQ / 1.0515033e-6;
  const R n = mu < 0.3 ? R(0.52) : R(pow(mu, 0.55));
  HSEG = 0.3048 / ((2.56 / pow(gph, 0.27) + 1.0) * 1.23 / (n + 0.18));
}

// Fraction of flood of the Glitsch Grid at liquid load l (gpm/ft2) and capacity factor cv.
template <class R, class L>
R grid_fraction(const L& l, const R& cv) {
  const R ratio = cv / l;
  return cv / (0.56 * ratio / (ratio + 0.003357));
}
}  // namespace

template <class R>
void grid_segment(std::int64_t MODE, const SegmentStream<R>& stream, R& HSEG, SegmentResult<R>& result) {
  const R &QLIQ = stream.qliq, &QVAP = stream.qvap, &RHOL = stream.rhol, &RHOV = stream.rhov, &FOAM = stream.foam;
  R &DSEG = result.diameter, &FRAC = result.frac, &DPSEG = result.dp;
  std::int64_t &IFLCODE = result.flood_code, &IDPCODE = result.dp_code;
  IFLCODE = 0;
  IDPCODE = 0;
  const R rl = RHOL / kLbPerFt3;
  const R rv = RHOV / kLbPerFt3;
  const R c = rv / (rl - rv);
  const R gpm = QLIQ / kGpm;
  const R cfs = QVAP / kFt3;
  if (MODE != 2) {
    // Bisection on the liquid load between constant ends: the load carries no derivative.
    const double target = value(FOAM) * value(FRAC);
    const double root_c = std::sqrt(value(c));
    double lo = 0.01, hi = 163.8368, load = 0.0;
    bool converged = false;
    // Flows, densities or factors without value (missing inputs): the fraction and the target take
    // part as the marker, and the load the search ends at has no value.
    const bool none = std::isnan(value(cfs) + value(gpm) + root_c + target);
    const double aim = none ? numeric::compared(target) : target;
    for (int n = 0; n < 100; ++n) {
      load = 0.5 * (lo + hi);
      const double cv = value(cfs) / (value(gpm) / load) * root_c;
      const double f = none ? numeric::compared(grid_fraction(load, cv)) : grid_fraction(load, cv);
      if (std::fabs(f - aim) / aim <= 1e-6) {
        converged = true;
        break;
      }
      (f > aim ? hi : lo) = load;
    }
    // (a load without value has no limit it lies at or beyond, and tells no failure of the search)
    if (none) {
      IFLCODE = 0;
    } else if (converged) {
      IFLCODE = load > 70.0 ? -3 : 0;
    } else if (std::fabs(load - 0.01) <= 1e-5) {
      IFLCODE = -101;
    } else if (std::fabs(load - 163.8368) <= 1e-5) {
      IFLCODE = -102;
    }
    const R area = gpm / (none ? std::numeric_limits<double>::quiet_NaN() : load);
    DSEG = 0.3048 * sqrt(kmax(0.0, area) / 0.7853982);  // (a load without value sizes no diameter)
    return;
  }
  const R dft = DSEG / kFoot;
  const R area = 0.7853982 * (dft * dft);
  const R load = gpm / area;
  const R cv = sqrt(c) * cfs / area;
  // The capacity is read at the load held to the chart: a load without value compares as the
  // marker, beyond the chart, but the bound of a load without value has none (the fraction is
  // formed from it), nor does it lie beyond the chart's range (no code).
  const double lv = numeric::compared(load);
  R capacity_load = load;
  if (lv < 0.01) {
    IFLCODE = -4;
    capacity_load = 0.01;
  } else if (lv > 70.0) {
    IFLCODE = numeric::code_of(load, -5);
    if (lv > 163.8368) capacity_load = kmin(70.0, load);
  }
  FRAC = grid_fraction(capacity_load, cv) / FOAM;
  const R cv2 = cv * cv;
  const R d1 = 0.252 * pow(load, 0.872) * pow(cv2, 1.085) + 1.077 * cv2;
  const R d2 = 8.1 * cv2 - 1.437 * exp(-0.0622 * load) + 1.077 * cv2;
  if (value(HSEG) == RMISS) HSEG = 1.0;
  DPSEG = RHOL * kmax(d1, d2) / 1000.0 / FOAM * kInH2OPerFt * HSEG;
}

template <class R>
void goodloe_segment(std::int64_t MODE, const SegmentStream<R>& stream, R& HSEG, SegmentResult<R>& result) {
  const R &PRES = stream.pres, &WL = stream.wl, &WV = stream.wv, &QLIQ = stream.qliq, &QVAP = stream.qvap,
      &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl, &FOAM = stream.foam;
  R &DSEG = result.diameter, &FRAC = result.frac, &DPSEG = result.dp;
  std::int64_t &IFLCODE = result.flood_code, &IDPCODE = result.dp_code;
  IFLCODE = 0;
  IDPCODE = 0;
  const R r = WL / WV;
  // The capacity is read at the logarithm of the flow ratio and grows with the density
  // difference: nothing without liquid or vapour flow, or with a vapour at or above the liquid
  // density. A ratio of 0 (no liquid flow) lies below the ratio's range.
  if (!usable_ratio(r) || !liquid_denser(RHOL, RHOV)) {
    IFLCODE = below_range_code(r);
    if (MODE != 2) {
      DSEG = RMISS;
    } else {
      FRAC = RMISS;
      DPSEG = RMISS;
      goodloe_height(QLIQ, R(1000.0 * VISL), HSEG);
    }
    return;
  }
  const R u = log(r);
  R v;
  if (r < 0.1 || r > 100.0) {
    IFLCODE = r < 0.1 ? -1 : -2;
    const double x0 = r < 0.1 ? -2.302585 : 4.60517;
    v = 0.0270952 + (-0.0368865 * x0 - 0.207625) * x0 + (-0.073773 * x0 - 0.207625) * (u - x0);
  } else {
    v = 0.0270952 - 0.207625 * u - 0.0368865 * (u * u);
  }
  const R pmm = PRES * 0.007500617;
  R w = 1.0;
  if (pmm <= 760.0) {
    const R lp = log(pmm);
    if (pmm > 100.0) {
      w = 1.66095 - 0.0188881 * lp - 0.0120977 * (lp * lp);
    } else {
      w = 1.3174040181619864 - 0.130312030218 * (lp - 4.60517);
    }
  }
  const R mu = 1000.0 * VISL;
  const R m = mu < 0.15 ? R(0.53) : R(pow(mu, 0.33));
  const R rl = RHOL / kLbPerFt3;
  const R rv = RHOV / kLbPerFt3;
  const R uf = 0.0942 * pow((rl - rv) / rv, 0.57) * exp(v) * w / m;
  const R cfs = QVAP / kFt3;
  if (MODE != 2) {
    DSEG = 0.3048 * sqrt(cfs / (uf * FRAC * FOAM * 0.7853982));
    return;
  }
  const R dft = DSEG / kFoot;
  const R q = cfs / (0.7853982 * (dft * dft)) / uf;
  FRAC = q / FOAM;
  const R g = 100.0 * q;
  const R lg = log(g);
  R f;
  if (g < 10.0) {
    f = exp(2.031381074424 * (lg - 2.302585) - 3.6916262393487065);
    IDPCODE = -1;
  } else {
    f = exp(lg * (2.13653 - 0.0228328 * lg) - 8.490111);
  }
  goodloe_height(QLIQ, mu, HSEG);
  DPSEG = f * rl / 60.0 * 437.0494 * HSEG;
}

KOLM_INSTANTIATE_ROUTINES(NORCURVE, norton_drop, IMTPHETP, imtp_segment, CMRCURVE, cmr_chart, grid_segment,
                          goodloe_segment)

}  // namespace kolm::packing
