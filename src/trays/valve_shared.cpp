// Correlations shared by the valve-tray methods.
#include "trays/valve_shared.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::RMISS;

template <class R>
void GLCAF(const R& rhov, const R& ts, const R& sf, R& caf) {
  using numeric::kmin;
  using numeric::pow;
  R a = (-688.266 / (ts * ts) - 16.0006 - 0.210573 * ts + 189.264 / ts) * rhov / 1000.0 +
        (0.00674028 * ts + 5.73775 - 31.794 / ts) / 10.0;
  if (rhov < 0.17) a = kmin(a, pow(ts, 0.65) * pow(rhov, 1.0 / 6.0) / 12.0);
  caf = sf * kmin(0.65 - 0.05 * rhov, a);
}

template <class R>
void DCDESVEL(const std::int64_t* irec, const R* rrec, R* out) {
  using numeric::kmin;
  using numeric::sqrt;
  std::int64_t kind = irec[1];
  if (irec[0] == 5) kind = 3;
  if (irec[0] == 4) kind = 2;
  if (irec[0] == 3) kind = 1;
  const R rl = 0.062428 * rrec[0];
  const R rv = 0.062428 * rrec[1];
  const R drho = numeric::kmax(rl - rv, 0.05 * rl);
  const R& f = rrec[2];
  const R& ts = rrec[3];
  R v = RMISS;
  R t = RMISS;
  switch (kind) {
    case 1:
      v = kmin(R(250.0), kmin(41.0 * sqrt(drho), 7.5 * sqrt(ts / 0.0254 * drho))) * f;
      break;
    case 2:
      t = 251.42 * numeric::exp(-0.23384 * drho) + 5.0546;
      v = f * ((ts / 0.3048) / t * 448.8 / 0.85);
      break;
    case 3:
      t = 102.26 * numeric::exp(-0.23872 * drho) + 4.0;
      v = f * (ts / 0.3048) / t * 448.8 * 0.8;
      break;
    default:
      // No correlation for this kind: both cells stay missing.
      out[0] = RMISS;
      out[1] = RMISS;
      return;
  }
  out[0] = v / 15850.22804 / 0.09290304;
  out[1] = t;
}

namespace {

// Fit constants of the valve dry pressure drop by valve group (group 3 has its own power law).
struct DryDropFit {
  double d, e, g, h, p;
};
constexpr DryDropFit kDryDropFits[] = {
    {0.07749203153833249, 0.0016874, 0.92386, 3619, -2.8024},    // group 1
    {0.07184532796510652, 0.0016176, 0.85654, 7057.2, -3.0425},  // group 2
    {0.0, 0.0, 0.0, 0.0, 0.0},                                   // group 3: power law below
    {0.06576497232008052, 0.00094246, 0.78405, 19971, -3.432},   // group 4
    {0.0476732091930884, 0.00065665, 0.56836, 2593.5, -2.7568},  // group 5
};

}  // namespace

template <class R>
void VLVDRYDP(std::int64_t code, const R& vmass, const R& rhov, const R& rhol, double weight, const R& thick,
              const R& leg, const R& deck, std::int64_t nvalves, R& dp) {
  using numeric::log;
  using numeric::pow;
  if (code > 10) code -= 10;
  const std::int64_t group = (code >= 2 && code <= 5) ? code : 1;
  // Load per valve, ft3/min on an air basis.
  const R x = vmass / rhov * 35.314667 * 60.0 / static_cast<double>(nvalves) *
              numeric::sqrt(0.062428 * rhov / 0.0735);
  R y;
  if (group == 3) {
    y = 0.0019706 * pow(x, 1.8928);
  } else {
    const DryDropFit& c = kDryDropFits[group - 1];
    y = c.d * weight * thick;
    if (x >= 5.0) {
      const R m = pow(x, c.p);
      const R x2 = x * x;
      const R slope = c.e * x2 * ((-m - c.p * m * log(x)) * c.h + 2.0) / (c.g * pow(x, c.h * m) + c.e * x2);
      y = y + c.e * pow(x, 2.0 - c.h * m) * pow(0.007729999999999999 / (leg - deck), slope);
    }
  }
  dp = y * 998.0 / rhol * 25.4;
}

template <class R>
R VLVDIARES(const R& theta, const R* rrec) {
  const R& vload = rrec[0];
  const R& q = rrec[1];
  const R& a1 = rrec[2];
  const R& caf = rrec[3];
  const R& ff = rrec[4];
  const R c = numeric::cos(theta);
  const R s = theta - numeric::sin(theta) * c;
  return 2.0 * a1 + ((q * 2.0 * 12.0 * numeric::sqrt(a1 / s) * c) / 13000.0 + vload) / caf / ff -
         3.141592653589793 * a1 / s;
}

#define KOLM_VALVE_SHARED(R)                                                                              \
  template void GLCAF<R>(const R&, const R&, const R&, R&);                                               \
  template void DCDESVEL<R>(const std::int64_t*, const R*, R*);                                           \
  template void VLVDRYDP<R>(std::int64_t, const R&, const R&, const R&, double, const R&, const R&, const R&, \
                            std::int64_t, R&);                                                            \
  template R VLVDIARES<R>(const R&, const R*);
KOLM_VALVE_SHARED(double)
KOLM_VALVE_SHARED(Dual)
#undef KOLM_VALVE_SHARED

}  // namespace kolm::trays
