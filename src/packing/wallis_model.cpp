// The Wallis-type packing model "WALLIS-MORVO" (pressure-drop method 19, flooding method 17).
#include "packing/wallis_model.h"

#include <cmath>
#include <string_view>

#include "channel/messages.h"
#include "packing/segment_routines.h"
#include "numeric/instantiate.h"

namespace kolm::packing {

using numeric::Dual;
using numeric::kmax;
using numeric::kmin;
using numeric::RMISS;

namespace {

// Whether Wallis constant k (1-based) is missing: 1e35 or more, or at most 1e-5; constant 7 by its
// absolute value; constant 9 only when 1e35 or more.
bool wallis_missing(int k, double c) {
  if (k == 7) return std::fabs(c) >= 1e35 || std::fabs(c) <= 1e-5;
  if (k == 9) return c >= 1e35;
  return c >= 1e35 || c <= 1e-5;
}

// The estimate of constant k (1-based); dh < 1e35 when the hydraulic diameter is known.
double wallis_estimate(int k, double dh) {
  const bool known = dh < 1e35;
  switch (k) {
    case 1: return known ? 0.82022 * std::pow(dh, 0.2087) : 0.364631;
    case 2: return known ? 0.64027 * std::pow(dh, -0.081312) : 0.88077;
    case 3: return known ? 0.023956 * std::pow(dh, -0.24316) : 0.023956;
    case 4: return 2.04874;
    case 5: return 1.7667;
    case 6: return 1.34046;
    case 7: return -1.16957;
    case 8: return 0.2087;
    default: return -0.081312;
  }
}

}  // namespace

unsigned wallis_complete_constants(double* WALLIS, double AREA, double VOIDF) {
  const double dh = (AREA < 1e35 && VOIDF < 1e35) ? 4.0 * VOIDF / AREA : RMISS;
  unsigned replaced = 0;
  for (int k = 1; k <= kWallisConstants; ++k) {
    if (wallis_missing(k, WALLIS[k - 1])) {
      WALLIS[k - 1] = wallis_estimate(k, dh);
      replaced |= 1u << (k - 1);
    }
  }
  return replaced;
}

template <class R>
R wallis_exponent(const R& g, const double* WALLIS) {
  // Up to 1 the fraction itself; beyond 1 it grows a hundred times slower. (The bound of a fraction
  // without value has none.)
  const R gc = kmin(g, 0.01 * g + 0.99);
  const R theta = kmin(1.570796, WALLIS[4] * numeric::pow(gc, WALLIS[5]) + WALLIS[6]);
  return kmin(100.0, numeric::tan(theta) * WALLIS[3]);
}

template <class R>
void wallis_segment(std::int64_t MODE, const SegmentStream<R>& stream, const PackingData& packing, double* WALLIS,
                    R& HSEG, SegmentResult<R>& result, const channel::ENGCTL& ENGCTL) {
  const R &WL = stream.wl, &WV = stream.wv, &QLIQ = stream.qliq, &QVAP = stream.qvap, &RHOL = stream.rhol,
      &RHOV = stream.rhov, &SIGMA = stream.sigma, &FOAM = stream.foam;
  R &DSEG = result.diameter, &FRAC = result.frac, &DPSEG = result.dp;
  std::int64_t &IDPCODE = result.dp_code;
  const double AREA = packing.area, VOIDF = packing.void_fraction;
  using numeric::pow;
  using numeric::sqrt;
  constexpr double pi = 3.141592653589793;

  // 1. Constants: two history messages per estimated one, whatever the diagnostic level.
  const unsigned replaced = wallis_complete_constants(WALLIS, AREA, VOIDF);
  for (int k = 0; k < kWallisConstants; ++k) {
    if ((replaced & (1u << k)) == 0) continue;
    channel::msg_to_his(ENGCTL, {"", "", "      *** MORVO-WALLIS PARAMETERS MISSING."});
    constexpr std::string_view estimated = "           PARAMETERS ESTIMATED***";
    if constexpr (numeric::is_dual<R>) {
      channel::msg_to_his(ENGCTL, {estimated});
    } else {
      channel::msg_to_his(ENGCTL, {estimated, "", ""});
    }
    IDPCODE = -22;
  }

  // 2. Property terms.
  const R x = RHOL * 0.072 / 998.0 / SIGMA;
  const R C = WALLIS[0] * pow(x, (WALLIS[7] - 0.25) * 0.5);
  const R M = WALLIS[1] * pow(x, WALLIS[8] * 0.5);
  const R FP = (WL / WV) * sqrt(RHOV / RHOL);
  const R dr = kmax(0.05 * RHOL, RHOL - RHOV);  // (no bound of a difference without value)
  const R W = 1.0 + M * sqrt(FP);

  // 3. Diameter at the design fraction, or fraction at the given diameter.
  R f = FRAC;
  R D = DSEG;
  R CVs = 0.0;
  if (MODE == 1) {
    // (a fraction without value reaches no flooding: no code)
    if (numeric::value(FOAM) * numeric::value(f) >= 1.0) IDPCODE = -1;
    D = sqrt(4.0 * QVAP * sqrt(RHOV / dr) / pi / (FOAM * f)) * W / C;
    DSEG = D;
    CVs = sqrt(RHOV / dr) * 4.0 * QVAP / (pi * (D * D));
  } else {
    CVs = sqrt(RHOV / dr) * 4.0 * QVAP / (pi * (D * D));
    const R cap = C / W;
    f = CVs / (cap * cap) / FOAM;
    FRAC = f;
  }

  // 4. Fraction of flooding at the actual liquid load.
  const R CLs = 4.0 * QLIQ / (pi * (D * D)) * sqrt(RHOL / dr);
  const R Cl = C - M * sqrt(CLs);
  const R g = CVs / (Cl * Cl) / FOAM;
  if (numeric::value(g) >= 1.0 || numeric::value(f) >= 1.0) IDPCODE = -1;  // (as above)

  // 5. Pressure drop.
  const R t = wallis_exponent(g, WALLIS);
  if (HSEG == RMISS) HSEG = kmin(0.6096, D);
  DPSEG = numeric::exp(t) * WALLIS[2] * RHOL * 9.80665 * HSEG;
}

KOLM_INSTANTIATE_ROUTINES(wallis_exponent, wallis_segment)

}  // namespace kolm::packing
