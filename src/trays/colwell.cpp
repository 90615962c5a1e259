// Colwell clear-liquid height of a tray and its residuals.
#include "trays/colwell.h"

#include "numeric/real.h"
#include "numeric/zero_finders.h"
#include "numeric/instantiate.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::kmax;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;

namespace {

// Colwell weir discharge coefficient from the froth height over the weir m and the weir height a
// (in); a ratio m/a that is not a number takes the second branch.
template <class R>
R weir_coefficient(const R& m, const R& a) {
  const R ratio = m / a;
  if (ratio <= 8.135) return 0.08 * ratio + 0.61;
  return 1.06 * pow(1.0 + a / m, 1.5);
}

}  // namespace

template <class R>
void COLWRES2(const R& h, R& res, const R* rec, R& vapmass) {
  const R s = sqrt(rec[1] / kmax(R(0.05 * rec[2]), rec[2] - rec[1]));
  const R hi = h / 0.0254;
  const R u = 0.6665912177455863 * sqrt(hi / 0.373) / s * rec[4] / rec[3];  // ft/s
  const R phi = 1.0 / (12.6 * pow(0.37 * (u * u) * (s * s) / hi, 0.4) * pow(rec[3] / rec[4], 0.25) + 1.0);
  const R a = rec[5] / 0.0254;
  const R cd = weir_coefficient(R(hi / phi - a), a);
  res = phi * (a + 0.527 * pow(rec[0] / (cd * phi), 0.6666666666666666)) - hi;
  vapmass = u * 0.3048 * rec[1] * rec[3];
}

template <class R>
void COLWRES(const R& h, R& res, const R* work, R& phi) {
  const R d = h / 0.0254;
  const R e = 0.062428 * work[4];
  const R f = 0.062428 * work[5];
  const R de = kmax(R(0.05 * e), e - f);
  const R u = 0.5476 * sqrt(pow(d, 1.5) * 32.2 / 12.0 / sqrt(work[7] / 0.0254)) * sqrt(de / f) * work[6] / 100.0;
  const R fr = 0.37 * f * (u * u) / (d * de);
  phi = 1.0 / (12.6 * pow(fr, 0.4) * pow(work[6] / 100.0, -0.25) + 1.0);
  const R a = work[3] / 0.0254;
  const R cd = weir_coefficient(R(d / phi - a), a);
  res = 0.527 * phi * (a + pow(work[0] / (cd * phi), 0.6666666666666666)) - d;
}

template <class R>
void COLWELL(const R& liqload, const R& extra, const R& area, const R& hw, const R& hmax, const R& rhol,
             const R& rhov, const R& dhole, const R& openpct, R* work, R* out) {
  work[0] = liqload;
  work[1] = extra;
  work[2] = area;
  work[3] = hw;
  work[4] = rhol * 0.062428;
  work[5] = rhov * 0.062428;
  work[6] = openpct;
  work[7] = dhole;
  // A weir height, load, density or open area without value leaves the residual without one at
  // both ends: no clear-liquid height, and no vapour flow formed from it. Nor is there one where
  // the residual has no root between the weir height / 100 and the upper end (the search's end is
  // no height of the froth).
  const R h = numeric::root_or_no_value(
      [work](const R& x) {
        R res(0.0), phi(0.0);
        COLWRES(x, res, work, phi);
        return res;
      },
      R(hw / 100.0), hmax, 1e-6, R(0.0));
  out[1] = h;
  // The velocity takes the root of the density difference itself (the residual's floor does not
  // enter here): a vapour as dense as its liquid gives 0, a denser one no root and no vapour flow.
  if (!colwell_vapour_has_value(numeric::value(rhol), numeric::value(rhov))) {
    out[0] = R(RMISS);
    return;
  }
  const R hin = h / 0.0254;
  const R din = dhole / 0.0254;
  const R u = 0.5476 * sqrt(pow(hin, 1.5) * 32.2 / 12.0 / sqrt(din)) * sqrt((rhol - rhov) / rhov) * (openpct / 100.0);
  out[0] = u * 0.3048 * area * rhov;
}

KOLM_INSTANTIATE_ROUTINES(COLWRES2, COLWRES, COLWELL)

}  // namespace kolm::trays
