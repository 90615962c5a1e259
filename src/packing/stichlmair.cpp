// Stichlmair packed-bed model: flooding point, irrigated pressure drop and liquid holdup.
#include "packing/stichlmair.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "numeric/instantiate.h"

namespace kolm::packing {

using numeric::abs;
using numeric::cbrt;
using numeric::Dual;
using numeric::kmax;
using numeric::kmin;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;
using numeric::value;

namespace {

constexpr double kG = 9.80665;

// The first of the area, void fraction and constants C1 to C3 that is missing or has no value (the
// model has nothing to compute without it), empty when all are given.
std::string_view missing_parameter(const PackingData& packing) {
  const double given[] = {packing.area, packing.void_fraction, packing.stichlmair[0], packing.stichlmair[1],
                          packing.stichlmair[2]};
  for (std::size_t k = 0; k < kStichlmairData.size(); ++k)
    if (!(given[k] < RMISS)) return kStichlmairData[k];
  return {};
}

// The dry friction factor f0 and the exponent parameter c at the Reynolds number re.
template <class R>
void friction(const R& re, double c1, double c2, double c3, R& f0, R& c) {
  const R root = sqrt(re);
  f0 = kmax(1.0, c3 + c1 / re + c2 / root);  // (the bound of a factor without value has none)
  c = (-c1 / re - 0.5 * c2 / root) / f0;
}

// Irrigated-to-dry ratio B^((2 + c)/3) / (1 - ratio)^4.65 at the holdup ratio h / e.
template <class R>
R irrigated_ratio(double voidf, const R& p, const R& ratio) {
  const R b = (1.0 - voidf * (1.0 - ratio)) / (1.0 - voidf);
  return pow(b, p) / pow(1.0 - ratio, 4.65);
}

template <class R>
bool not_a_number(const R& x) {
  return std::isnan(value(x));
}

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

}  // namespace

template <class R>
void STFLRES(const SegmentStream<R>& stream, const PackingData& packing, double dp, double g, const R& e, const R& ug,
             R& res1, R& res2) {
  const R &qliq = stream.qliq, &qvap = stream.qvap, &rhol = stream.rhol, &rhov = stream.rhov, &visv = stream.visv;
  const double area = packing.area, voidf = packing.void_fraction, c1 = packing.stichlmair[0],
               c2 = packing.stichlmair[1], c3 = packing.stichlmair[2];
  const R ul = qliq / qvap * ug;
  const R re = dp * ug * rhov / visv;
  R f0, c;
  friction(re, c1, c2, c3, f0, c);
  const double e465 = std::pow(voidf, 4.65);
  const R e0 = 0.75 * f0 * (1.0 - voidf) / e465 * rhov * (ug * ug) / (dp * rhol * g);
  const R hl0 = 0.555 * cbrt(area * (ul * ul) / (g * e465));
  R hl = (1.0 + 20.0 * (e * e)) * hl0;
  if (hl > 0.5 * voidf) hl = 0.5 * voidf;
  const R q = 40.0 * hl0 * e;
  res1 = 1.0 / e - (c + 2.0) * q / 3.0 / (1.0 - voidf + hl) - q * 4.65 / (voidf - hl);
  res2 = e / e0 - irrigated_ratio(voidf, R((2.0 + c) / 3.0), R(hl / voidf));
}

template <class R>
void STDPRES(double voidf, const R& c, const R& e0, const R& hl0, const R& e, R& res, R& dres, std::int64_t& flag) {
  const R hl = (1.0 + 20.0 * (e * e)) * hl0;
  R ratio = hl / voidf;
  R f = 40.0 * e * hl0;
  flag = 0;
  if (ratio > 0.5) {
    ratio = 0.5;
    flag = 1;
    f = 0.0;
  }
  const R p = (2.0 + c) / 3.0;
  const R gh = irrigated_ratio(voidf, p, ratio);
  res = e / e0 - gh;
  dres = 1.0 / e0 - f * gh * (4.650000095367432 / (voidf - hl) + p / (1.0 - voidf + hl));
}

template <class R>
void stichlmair_flooding(std::int64_t MODE, const SegmentStream<R>& stream, const PackingData& packing,
                         SegmentResult<R>& result) {
  const R &WV = stream.wv, &QLIQ = stream.qliq, &QVAP = stream.qvap, &RHOV = stream.rhov, &FOAM = stream.foam;
  R &DSEG = result.diameter, &FRAC = result.frac;
  std::int64_t &IFLCODE = result.flood_code;
  const double AREA = packing.area, VOIDF = packing.void_fraction;
  IFLCODE = 0;
  if (MODE == 2) FRAC = 1.0;
  // The flooding point is sought at the ratio of the liquid to the vapour flow: without liquid
  // flow the bed has none (the holdup that floods it is the liquid's), without vapour flow the
  // ratio has no value.
  const std::string_view missing = missing_parameter(packing);
  const bool given = missing.empty();
  if (!given) result.lacking = missing;
  if (!given || numeric::compared(QLIQ) <= 0.0 || numeric::compared(QVAP) <= 0.0) {
    if (MODE == 1) {
      DSEG = RMISS;
      // Without liquid flow the sizing's search finds no flooding point from either start: the
      // code of a search that failed.
      if (given && value(QLIQ) <= 0.0) IFLCODE = 4;
    } else {
      FRAC = RMISS;
    }
    return;
  }
  // The flooding point is read at the vapour's Reynolds number: none without its viscosity.
  if (vapour_viscosity_missing(stream)) {
    if (MODE == 1) {
      DSEG = RMISS;
    } else {
      FRAC = RMISS;
    }
    result.lacking = kVapourViscosity;
    return;
  }
  const double dp = 6.0 * (1.0 - VOIDF) / AREA;
  const double e465 = std::pow(VOIDF, 4.65);
  R uf = 0.0;
  bool converged = false;
  for (const double u0 : {0.1, 0.5}) {
    // Start: E = 0.05 and the gas velocity u0, lowered when the start holdup exceeds 0.9 e.
    R e = 0.05;
    R ug = u0;
    const R us = QLIQ / QVAP * FRAC * u0;
    const R hs = 0.58275 * cbrt(AREA * (us * us) / (kG * e465));
    if (hs > 0.9 * VOIDF) ug = u0 * pow(0.9 * VOIDF / hs, 1.5);
    for (int k = 0;; ++k) {
      R r1, r2, r1e, r2e, r1u, r2u;
      const R he = 1e-5 * e;
      const R hu = 1e-5 * ug;
      STFLRES(stream, packing, dp, kG, e, ug, r1, r2);
      STFLRES(stream, packing, dp, kG, R(e + he), ug, r1e, r2e);
      STFLRES(stream, packing, dp, kG, e, R(ug + hu), r1u, r2u);
      const R j11 = (r1e - r1) / he;
      const R j21 = (r2e - r2) / he;
      const R j12 = (r1u - r1) / hu;
      const R j22 = (r2u - r2) / hu;
      const R det = j11 * j22 - j21 * j12;
      R de = (j12 * r2 - j22 * r1) / det;
      R du = (j21 * r1 - j11 * r2) / det;
      if (k <= 1) {
        de = 0.5 * de;
        du = 0.5 * du;
      }
      const R e1 = e + de;
      R u1 = ug + du;
      // A step that is not a number ends the attempt as not converged at its last iterate; where the
      // flows and densities the residuals read have no value, the flooding velocity has none.
      if (not_a_number(e1) || not_a_number(u1)) {
        uf = not_a_number(QLIQ) || not_a_number(QVAP) || not_a_number(stream.rhol) || not_a_number(RHOV) ? R(kNoValue) : ug;
        break;
      }
      if (!(abs(value(e1) - value(e)) / value(e) > 1e-6 || abs(value(u1) - value(ug)) / value(ug) > 1e-6)) {
        uf = u1;
        converged = true;
        break;
      }
      if (u1 < 0.0) u1 = 0.01;
      if (k + 1 > 100) {
        uf = u1;
        break;
      }
      e = e1;
      ug = u1;
    }
    if (converged) break;
  }
  // (a search on flows or densities without value has no flooding point to converge on: no code)
  if (!converged && !not_a_number(uf)) IFLCODE = kStichlmairFloodNotConverged;
  if (MODE == 1) {
    DSEG = sqrt(1.2732395447351628 * WV / (FRAC * FOAM * uf * RHOV));
  } else {
    FRAC = WV / (0.7853981633974483 * (DSEG * DSEG)) / FOAM / uf / RHOV;
  }
}

template <class R>
void stichlmair_drop_holdup(const SegmentStream<R>& stream, const PackingData& packing, R& HSEG,
                            SegmentResult<R>& result, R& HOLD) {
  const R &QLIQ = stream.qliq, &QVAP = stream.qvap, &RHOL = stream.rhol, &RHOV = stream.rhov, &VISV = stream.visv,
      &FOAM = stream.foam;
  const R &DSEG = result.diameter;
  R &DPSEG = result.dp;
  std::int64_t &IDPCODE = result.dp_code;
  const double AREA = packing.area, VOIDF = packing.void_fraction, C1 = packing.stichlmair[0],
               C2 = packing.stichlmair[1], C3 = packing.stichlmair[2];
  IDPCODE = 0;
  // The drop and the holdup of a vapour that flows follow from its Reynolds number: none without
  // its viscosity (without vapour flow the Reynolds number is 0 whatever the viscosity).
  const std::string_view missing = missing_parameter(packing);
  const bool given = missing.empty();
  const bool lacking = given && vapour_viscosity_missing(stream) && value(QVAP) != 0.0;
  if (!given || lacking) {
    HOLD = RMISS;
    DPSEG = RMISS;
    result.lacking = lacking ? kVapourViscosity : missing;
    return;
  }
  const R a = DSEG * DSEG / 1.27323955;
  const R ug = QVAP / a;
  const R ul = QLIQ / a;
  const double dp = 6.0 * (1.0 - VOIDF) / AREA;
  const R re = dp * ug * RHOV / VISV;
  const double e465 = std::pow(VOIDF, 4.65);
  const R hl0 = 0.555 * cbrt(ul * ul * AREA / (kG * e465));
  if (numeric::compared(re) < 1e-150) {
    // No vapour flow, or one so small that the friction's derivatives would overflow (the drop is
    // then below 1e-140 Pa): no friction to form, no drop, and the holdup is the liquid's own.
    HOLD = kmin(0.5 * VOIDF, hl0);  // (the bound of a holdup without value has none)
    DPSEG = 0.0;
    return;
  }
  R f0, c;
  friction(re, C1, C2, C3, f0, c);
  const R e0 = ug * ug * 0.75 * f0 * (1.0 - VOIDF) / e465 * RHOV / dp / RHOL / kG;

  // Newton iteration on the residual from the dry drop, steps limited to 0.1, iterates kept
  // within [E0, 0.3].
  R e = e0;
  R w = e0;
  double previous = 0.0;
  std::int64_t flag = 0;
  for (int i = 0;;) {
    R res, dres;
    STDPRES(VOIDF, c, e0, hl0, e, res, dres, flag);
    R s = -res / dres;
    if (abs(value(s)) > 0.1) s = numeric::sign(0.1, value(s));
    const R e1 = e + s;
    // A residual or step that is not a number ends the iteration at its last iterate; where the
    // terms it is formed from (the dry drop, the holdup below loading, the exponent) have no value,
    // the drop has none: no bound stands in for it.
    if (not_a_number(res) || not_a_number(e1)) {
      if (not_a_number(e0) || not_a_number(hl0) || not_a_number(c)) {
        w = kNoValue;
        break;
      }
      w = e;
      IDPCODE = kStichlmairDropAtBound;
      break;
    }
    if (abs(previous - value(res)) <= 1e-6) {
      w = e1;
      break;
    }
    ++i;
    if (e >= 0.3 && s > 0.0) {
      w = 0.3;
      IDPCODE = kStichlmairDropAtBound;
      break;
    }
    if (e <= e0 && s <= 0.0) {
      w = e0;
      IDPCODE = kStichlmairDropAtBound;
      break;
    }
    if (i > 30) {
      w = 0.15;
      IDPCODE = kStichlmairDropAtBound;
      break;
    }
    e = kmin(kmax(e0, e1), 0.3);
    previous = value(res);
  }
  HOLD = kmin(0.5 * VOIDF, (1.0 + 20.0 * (w * w)) * hl0);  // (the bound of a holdup without value has none)
  DPSEG = kG * RHOL * HSEG * w / FOAM;
  if (IDPCODE == 0 && flag == 1) IDPCODE = kStichlmairHoldupLimited;
}

KOLM_INSTANTIATE_ROUTINES(STFLRES, STDPRES, stichlmair_flooding, stichlmair_drop_holdup)

}  // namespace kolm::packing
