// The Montz structured-sheet packing model (pressure-drop method 21, flooding method 19).
#include "packing/montz_model.h"

#include <cmath>
#include <limits>

#include "channel/entry_intake.h"
#include "kolm/packing_models.h"
#include "packing/chart_units.h"
#include "packing/segment_routines.h"
#include "numeric/host_values.h"
#include "numeric/instantiate.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::packing {

using numeric::Dual;
using numeric::RMISS;
using numeric::value;

namespace {
using numeric::compared;
}  // namespace

MontzGeometry montz_geometry(std::int64_t size_code) {
  switch (size_code) {
    case 655: return {250.0, 41.0, 1};  // "B1-250MN"
    case 656: return {350.0, 41.0, 1};  // "B1-350MN"
    case 657: return {500.0, 60.0, 2};  // "A3-500M"
    default: return {0.0, 0.0, 0};
  }
}

bool MONTZCHK(double x, double p) {
  const double limit = 80.5904782547916 / std::log(x);  // ln 1e35 / ln x
  // (x = 1, or x or p without value: the limit or p is not a number, and neither test holds)
  return x < 1.0 ? p < limit : p > limit;
}

namespace {

// The flooding-line coefficients: set 1 for any corrugation angle but 60 degrees, set 2 for 60.
struct MontzFloodSet {
  double fp0, a, b, ma, mb, floor;
};
constexpr MontzFloodSet kFloodSet1 = {0.14, 0.4575, 0.2074, 0.88, 2.56, 0.08};
constexpr MontzFloodSet kFloodSet2 = {0.175, 0.5315, 0.196, 0.86, 3.23, 0.07};

}  // namespace

template <class R>
R MONTZFLD(const R& Z, double angle, double PFAC) {
  const MontzFloodSet& c = angle == 60.0 ? kFloodSet2 : kFloodSet1;
  const double s = std::sqrt(PFAC / c.fp0);
  const double a1 = c.a * s, b1 = c.b * s;
  const R K1 = c.ma * a1 / (c.ma + Z);
  if (compared(K1) >= c.floor) return K1;
  const R K2 = c.mb * b1 / (c.mb + Z);
  return K2;
}

double montz_load_factor(std::int64_t size_code, double area, double B) {
  double cf = 1.0;
  if (size_code == 655 || size_code == 656) cf = compared(B) > 40.0 ? 0.7 : 0.99;
  if (area > 300.0) cf = 1.0;
  return cf;
}

template <class R>
void MONTZDPB(const R& FEFF, const R& B, double area, std::int64_t series, double CF, R& DP, std::int64_t& code) {
  using numeric::pow;
  DP = 0.0;
  if (series != 1) {
    code = 1;
    return;
  }
  code = 0;
  const R Y1 = 1.23 * std::pow(area / 1000.0, 0.956) * pow(FEFF, 1.89);
  if (area >= 200.0 && area < 301.0) {
    std::int64_t c = 0;
    R dp0 = 0.0;
    R Bx = B;
    if (area == 250.0) {
      // The exponents of the B1-250MN fit, up to a liquid load of 70 and above it; above 70 the
      // load counts as at least 80 (a load of exactly 80 keeps its own derivative).
      bool fit = true;
      R n = 0.0, m = 0.0;
      double coef = 0.0;
      if (compared(B) <= 70.0) {
        n = 1.89 + pow(FEFF, 2.5) * B / 1150.0;
        m = 1.5e-6 * pow(B, 2.7);
        coef = 0.24;
      } else if (compared(B) > 70.0) {
        if (B < 80.0) Bx = 80.0;  // (the least load: a load without value stays without)
        n = 1.89 + pow(FEFF, 6.0) * Bx / 1150.0;
        m = 1.5e-6 * pow(Bx, 2.55);
        coef = 0.22587;
      } else {
        fit = false;
      }
      if (fit) {
        if (MONTZCHK(value(FEFF), value(n))) {
          c = -1;
        } else if (MONTZCHK(value(Bx), value(m))) {
          c = -2;
        } else {
          dp0 = coef * pow(FEFF, n) * pow(Bx, m);
        }
      }
    }
    if (compared(Bx) < 5.0) {
      code = c;
      DP = dp0 * (1.8 - Bx / 13.0);
    } else {
      const R k = 0.0054 * Bx + 1.0 / Bx;
      if (MONTZCHK(value(Bx), value(k))) {
        code = -2;
        DP = dp0;
      } else {
        code = c;
        DP = dp0 * pow(Bx, k);
      }
    }
    if (compared(DP) > 3.0 && compared(Bx) > 23.0 && compared(Bx) < 60.0) DP = pow(DP, 1.2);
  } else if (area >= 301.0 && area < 400.0) {
    const double b = compared(B);
    if (b > 8.0) {
      const R e = 0.00555 * B;
      const R q = 1.0 / B;
      if (MONTZCHK(value(B), value(e)) && MONTZCHK(value(B), value(q))) {
        code = -2;
        DP = 0.0;
        return;
      }
      DP = 0.78 * CF * Y1 * pow(B, e) * pow(B, q);
      if (compared(DP) > 2.0 && b > 33.0) DP = pow(DP, 0.9);
      if (compared(DP) > 2.4 && b > 33.0) DP = pow(DP, 1.7);
      if (compared(DP) > 4.5 && b <= 33.0) DP = pow(DP, 1.2);
      if (compared(DP) < 2.0 && b > 33.0) DP = DP / pow(B, 0.09);
      if (compared(DP) > 3.5 && b > 15.0 && b <= 33.0) DP = pow(DP, 1.2);
      if (compared(DP) < 1.0 && b < 10.0) DP = pow(DP, 1.03);
      if (compared(DP) < 0.8 && b >= 25.0 && b <= 50.0) DP = pow(DP, 0.8);
    } else {
      DP = 0.85 * CF * Y1;
      if (b > 0.6 && (compared(DP) > 1.0 || compared(DP) < 1.0)) {
        const R r = compared(DP) > 1.0 ? pow(B, 0.08) : R(1.0 / pow(B, 0.08));
        if (MONTZCHK(value(DP), value(r))) {
          code = -2;
        } else {
          DP = pow(DP, r);
        }
      }
    }
  }
}

template <class R>
void MONTZDPA(const R& FEFF, const R& B, double area, std::int64_t series, double CF, R& DP, std::int64_t& code) {
  using numeric::pow;
  DP = 0.0;
  if (series != 2 || !(area >= 480.0 && area < 520.0)) {
    code = 1;
    return;
  }
  code = 0;
  const R Y2 = 0.52 * std::pow(area / 1000.0, 1.035) * pow(FEFF, 1.726);
  const double b = compared(B);
  if (b > 1.0) {
    const R e = 0.006 * B;
    if (MONTZCHK(value(B), value(e))) {
      code = -2;
      return;
    }
    if (b >= 74.0) {
      DP = pow(B, e) * CF / (B / 45.0) * Y2;
      if (compared(DP) < 1.0 && b > 76.0) {
        DP = pow(DP, 0.6);
      } else if (compared(DP) > 1.2) {
        DP = pow(DP, 1.1);
      }
    } else if (b > 30.0) {
      DP = pow(B, e) * CF / (B / 31.5) * Y2;
      if (compared(DP) > 1.2) DP = pow(DP, 1.1);
    } else if (b > 12.0) {
      DP = pow(B, e) * CF * 1.08 * Y2;
      if (compared(DP) > 2.3) DP = pow(DP, 1.1);
    } else {
      DP = pow(B, e) * CF * 1.08 * Y2;
      if (compared(DP) > 2.8 && b > 10.0) {
        DP = pow(DP, 1.18);
      } else if (compared(DP) > 4.5 && b > 1.5) {
        DP = pow(DP, 1.2);
      }
    }
  } else if (b <= 1.0) {
    DP = CF * Y2;
  }
}

template <class R>
void MONTZDP(const R& FEFF, const R& B, double area, std::int64_t size_code, std::int64_t series, const R& sigma,
             const R& muL, const R& muV, R& DP, std::int64_t& code) {
  const double CF = montz_load_factor(size_code, area, value(B));
  R dp = 0.0;
  if (size_code == 655 || size_code == 656) {
    MONTZDPB(FEFF, B, area, series, CF, dp, code);
  } else {
    MONTZDPA(FEFF, B, area, series, CF, dp, code);
  }
  // Property factors; the limits are comparisons (a limited factor carries no derivative). A
  // surface tension without value picks its branch as the marker; the greatest factor of a
  // viscosity without value has none.
  const R f_sigma = compared(sigma) > 1.0 ? R(1.0 + 0.1 / sigma) : R(1.0);
  const R f_l = 1.0 + (muL / 1.02) / 300.0;
  const R f_muL = f_l > 1.5 ? R(1.5) : f_l;
  R f_muV = 1.0;
  if (muV != 0.0) {
    const R f_v = 3.96 * muV + 0.93;
    f_muV = f_v > 1.5 ? R(1.5) : f_v;
  }
  DP = dp * f_muL * f_sigma * f_muV;
}

template <class R>
R montz_holdup(double AREA, const R& B) {
  if (compared(B) <= 35.0) return 0.01655 * numeric::pow(B, 0.3636) * 0.4000000059604645 * AREA;
  return 0.0078 * numeric::pow(B, 0.5742) * 0.4000000059604645 * AREA;
}

namespace {

// One evaluation of the flooding step at diameter D.
template <class R>
struct MontzState {
  R B;       // liquid load, m3/(m2 h)
  R FEFF;    // effective F-factor
  R ff;      // fraction of flooding
  bool capacity_positive;
};

template <class R>
MontzState<R> montz_evaluate(const R& D, const MontzGeometry& g, const R& RHOV, const R& RHOL, const R& WV,
                             const R& WL, const R& FOAM, double PFAC) {
  using numeric::sqrt;
  const R A = 0.7853981635 * D * D;
  const R B = WL * 3600.0 / RHOL / A;
  const R CL = (B / 3600.0) * sqrt(RHOL / (RHOL - RHOV));
  const R F = WV / RHOV / A * sqrt(RHOV);
  const R CV = F / sqrt(RHOL - RHOV);
  const R Z = sqrt(CV / CL);
  // The effective F-factor: 31.6 CV when that exceeds F (a tie keeps F); the greater of two
  // factors one of which has no value has none.
  const R F316 = 31.6 * CV;
  const R FEFF = compared(F316) > compared(F) ? F316 : F;
  const R K = MONTZFLD(Z, g.angle, PFAC);
  if (compared(K) > 0.0) return {B, FEFF, CL / (K * K) / FOAM, true};
  return {B, FEFF, R(0.0), false};
}

}  // namespace

template <class R>
void montz_segment(std::int64_t MODE, const SegmentStream<R>& stream, const PackingData& packing, double PFAC,
                   R& HSEG, SegmentResult<R>& result, R& FEFF) {
  const R &WL = stream.wl, &WV = stream.wv, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl,
      &VISV = stream.visv, &SIGMA = stream.sigma, &FOAM = stream.foam;
  R &DSEG = result.diameter, &FRAC = result.frac, &DPSEG = result.dp, &HLSEG = result.holdup;
  std::int64_t &IFLCODE = result.flood_code, &IDPCODE = result.dp_code;
  const std::int64_t IPSIZE = packing.size;
  // An unlisted size code computes with area 0, angle 0 and series 0 (the first coefficient set of
  // the flooding line, no pressure-drop fit, no holdup), never with a previous call's packing.
  const MontzGeometry g = montz_geometry(IPSIZE);
  // The packing factor is the flooding line's capacity constant P, which nothing else reads: where
  // it is missing, the line's branches are those the marker picks, and what is formed from the line
  // has no value (the result names it): in rating the fraction of flooding, in sizing the diameter
  // searched on it, and so every result evaluated there. The drop and the holdup of a rating read
  // the area, the F-factor and the liquid load only.
  const bool line_missing = chart::packing_factor_lacking(PFAC, result);
  if (line_missing && MODE == 1) {
    DSEG = RMISS;
    FRAC = RMISS;
    DPSEG = RMISS;
    HLSEG = RMISS;
    FEFF = RMISS;
    IFLCODE = 0;
    IDPCODE = 0;
    return;
  }
  bool at_limit = false;
  if (MODE == 1) {
    // The design fraction is a target and the sized diameter carries no derivative, so the search
    // runs on values; the results are then evaluated once at the diameter found.
    const double t = value(FRAC);
    const double rv = value(RHOV), rl = value(RHOL), wv = value(WV), wl = value(WL), foam = value(FOAM);
    double D = 1.0;
    double ff = montz_evaluate(D, g, rv, rl, wv, wl, foam, PFAC).ff;
    double lo = 1.0, m = 1.0;
    for (int i = 0;; ++i) {
      // Not above the tolerance (a ratio that is not a number included) ends the search.
      if (!(std::fabs(ff - t) / t > 0.001)) break;
      if (i >= 500) {
        at_limit = true;
        break;
      }
      if (ff > t) {
        const double D2 = 2.0 * D;
        if (D2 >= 30.48) {
          at_limit = true;
          break;
        }
        lo = D;
        D = D2;
      } else {
        if (lo == m) {
          lo = 0.0;
          m = 0.0;
        }
        const double D2 = (D + lo) / 2.0;
        if (D2 <= 0.01) {
          at_limit = true;
          break;
        }
        D = D2;
      }
      ff = montz_evaluate(D, g, rv, rl, wv, wl, foam, PFAC).ff;
    }
    // A fraction without value (formed from a flow, property or factor the call lacks) sizes no
    // diameter: the search's last diameter is a bound of it.
    DSEG = std::isnan(ff) ? std::numeric_limits<double>::quiet_NaN() : D;
  }
  const MontzState<R> s = montz_evaluate<R>(DSEG, g, RHOV, RHOL, WV, WL, FOAM, PFAC);
  FEFF = s.FEFF;
  FRAC = line_missing ? R(RMISS) : s.ff;
  // A search that ended at a limit with a positive capacity reports code 2. Without a positive
  // flooding capacity (no liquid flow, a vapour at or above the liquid density) there is no
  // fraction of flooding, and the search had nothing to size: no diameter either.
  IFLCODE = s.capacity_positive ? (at_limit ? 2 : 0) : 1;
  if (!s.capacity_positive) {
    FRAC = RMISS;
    if (MODE == 1) DSEG = RMISS;
  }

  R dp = 0.0;
  MONTZDP(s.FEFF, s.B, g.area, IPSIZE, g.series, R(SIGMA * 1000.0), R(VISL * 1000.0), R(VISV * 1000.0), dp, IDPCODE);
  DPSEG = 100.0 * HSEG * dp;
  // The drop carries the vapour viscosity's factor (bounded at 1.5): none without the viscosity.
  if (vapour_viscosity_missing(stream)) {
    DPSEG = RMISS;
    if (MODE != 1) result.lacking = kVapourViscosity;  // (sizing gives no drop)
  }
  // Holdup fraction; an unlisted size has no holdup fit.
  if (g.series == 0) {
    HLSEG = RMISS;
  } else if (compared(s.B) <= 35.0) {
    HLSEG = g.area * 0.4000000059604645 * 0.01655 * numeric::pow(s.B, 0.3636) / 100.0;
  } else {
    HLSEG = g.area * 0.4000000059604645 * 0.0078 * numeric::pow(s.B, 0.5742) / 100.0;
  }
}

KOLM_INSTANTIATE_ROUTINES(MONTZFLD, MONTZDPB, MONTZDPA, MONTZDP, montz_holdup, montz_segment)

}  // namespace kolm::packing

void MONTZ_HOLDUP(const double* AREA, const double* B, double* HOLD) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(AREA, B, HOLD)) return;
  // Neither the area nor the liquid load has a default (numeric/host_values.h): the holdup of a
  // missing one is missing, and so is that of one the intake refuses (below 0 or not a number:
  // channel/entry_intake.h).
  using kolm::numeric::Missing;
  kolm::channel::Intake<"MONTZ_HOLDUP"> in;
  *HOLD = kolm::numeric::hand_back<kolm::numeric::Quantity::magnitude>(kolm::packing::montz_holdup<double>(
      in.real<"AREA", Missing::formed>(*AREA), in.real<"B", Missing::formed>(*B)));
}
