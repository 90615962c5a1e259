// Correlations shared by the valve-tray methods.
#include "trays/valve_shared.h"

#include "numeric/zero_finders.h"
#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "trays/circle_geometry.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::RMISS;

template <class R>
void GLCAF(const R& rhov, const R& ts, const R& sf, R& caf) {
  glitsch_caf(rhov, 1.0, ts, -688.266 / (ts * ts) - 16.0006 - 0.210573 * ts + 189.264 / ts,
              (0.00674028 * ts + 5.73775 - 31.794 / ts) / 10.0, sf, caf);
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
  const R drho = numeric::kmax(0.05 * rl, rl - rv);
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
    if (!(x < 5.0)) {  // a load that is not a number takes the term that carries it
      const R m = pow(x, c.p);
      const R x2 = x * x;
      const R slope = valve_load_term_slope(c.g, c.e, c.h, c.p, x, m, x2);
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

template <class R>
void VLVDIASZ(const R& /*lmass*/, const R& /*vmass*/, const R& qliq, const R& qvap, const R& rhol, const R& rhov,
              const R& sf, const R& ff, const R& tspace, std::int64_t npass, double dcmin, ValveDiameter<R>& out,
              std::int64_t& status) {
  using numeric::abs;
  using numeric::cos;
  using numeric::sin;
  using numeric::sqrt;
  constexpr double kQuarterPi = 0.7853981633974483;
  const double n = static_cast<double>(npass);
  const R ts = tspace / 0.0254;
  const R rl = rhol / 16.018463;
  const R rv = rhov / 16.018463;
  if (rv > 5.5) status = rl < 35.0 ? -2 : -1;

  const std::int64_t irec[2] = {3, 1};
  const R vrec[4] = {rhol, rhov, sf, tspace};
  R design[2];
  DCDESVEL(irec, vrec, design);
  out.vdc = design[0] / 6.3090196e-05 * 0.09290304 * ff;  // gpm/ft2 until the end
  GLCAF(rv, ts, sf, out.caf);
  out.caf0 = numeric::value(out.caf) / numeric::value(sf);

  const R q = qliq / 6.3090196e-05 / n;  // gpm per pass
  const R a1 = q / out.vdc;               // ft2 per pass
  R a1m = 0.09290304 * a1;
  out.vload = qvap / 0.028316846 * sqrt(rv / numeric::kmax(0.05 * rl, rl - rv));  // ft3/s until the end

  // Start: the one-pass half-angle of the side segment that balances the column area.
  const R rrec[5] = {out.vload, q, a1, out.caf, ff};
  R theta = numeric::brentz_or_no_value([&](const R& t) { return VLVDIARES(t, rrec); }, 0.0001, R(1.5707963267948966), 1e-8,
                            R(0.0));
  R d = 2.0 * sqrt(a1m / (theta - sin(theta) * cos(theta)));

  R w = 0.0;   // side downcomer width
  R ab = 0.0;  // active area, all passes
  bool converged = false;
  int diameter_steps = 0;
  int area_steps = 0;
  for (;;) {
    // Side-segment half-angle of area a1m at radius d/2, by Newton from the last angle.
    const R r = d / 2.0;
    bool newton_done = false;
    for (int k = 0;;) {
      const R sn = sin(theta);
      const R next = theta - (r * r * (theta - sn * cos(theta)) - a1m) / (2.0 * r * r * sn * sn);
      if (abs(next - theta) > 1e-8) {
        theta = next;
        if (++k > 200) break;
      } else {
        theta = (theta + next) / 2.0;
        newton_done = true;
        break;
      }
    }
    w = r * (1.0 - cos(theta));
    R wc = 0.0;
    R wo = 0.0;
    R out6[6];
    switch (npass) {
      case 2: {
        const R geom[3] = {d, R(0.0), R(0.0)};
        wc = dc_width_solve(2, geom, a1m, R(1.25 * w), out6);
        out.fpath = (d - wc - 2.0 * w) / 2.0;
        break;
      }
      case 3: {
        const R geom[3] = {d, w, R(0.0)};
        wo = dc_width_solve(3, geom, a1m, R(1.25 * w), out6);
        out.fpath = (d - 2.0 * (w + wo)) / 3.0;
        break;
      }
      case 4: {
        const R centre[3] = {d, R(0.0), R(0.0)};
        wc = dc_width_solve(2, centre, a1m, R(1.25 * w), out6);
        const R geom[3] = {d, w, wc};
        wo = dc_width_solve(4, geom, a1m, R(1.25 * w), out6);
        out.fpath = (d - wc - 2.0 * w - 2.0 * wo) / 4.0;
        break;
      }
      default:
        out.fpath = d - 2.0 * w;
        break;
    }
    ab = ((out.fpath / 0.0254) * n * q / 13000.0 + out.vload) / out.caf / ff * 0.09290304;
    if (!newton_done) break;
    const R dnew = sqrt((2.0 * n * a1m + ab) / kQuarterPi);
    if (abs(d - dnew) > 1e-8) {
      d = dnew;
      if (++diameter_steps > 200) break;
      continue;
    }
    d = (d + dnew) / 2.0;
    const R acol = kQuarterPi * d * d;
    // The downcomers are enlarged to the minimum share, a bound of their area: a share without a
    // value compares as the marker, and a column or downcomer area without one formed from a
    // missing input leaves the bound without one, which ends the iteration. One of no number of
    // its own (no liquid, a capacity factor beyond any column) ends it as it stands: the bound
    // makes no area of none, and a share without a value would stand in the diameter for the
    // stage's own lack of one (whichever of the two NaNs the arithmetic hands on, which need not
    // be the same in the routine and its twin).
    const double share = value_of(n * a1m / acol);
    if (std::isnan(share) && !numeric::formed_without_value(share)) {
      converged = true;
      break;
    }
    const double short_of = numeric::compared(dcmin) - share;
    if (short_of > 1e-8 || std::isnan(short_of)) {
      // Downcomers below the minimum share of the column: enlarge them, at most doubling. Downcomers
      // too small for the doublings left to bring them to that share (those of a vanishing liquid
      // flow: at 1e-100 of an ordinary one over 300 doublings short, where the last iterate would be
      // a column without its downcomers) take it at once, and the angle of their side segment is
      // sought afresh from a quarter turn (Newton's steps fall onto the root from above).
      const R least = dcmin * acol;
      const bool out_of_reach = numeric::plain_number(value_of(least)) &&
                                std::ldexp(value_of(n * a1m), 200 - area_steps) < value_of(least);
      const R total = out_of_reach ? least : numeric::kmin(2.0 * n * a1m, least);
      if (out_of_reach) theta = R(1.5707963267948966);
      a1m = total / n;
      d = sqrt((ab + total) / kQuarterPi);
      if (std::isnan(numeric::value(d))) [[unlikely]] {
        // (the active area of the enlarged column has none either)
        ab = d;
        converged = true;
        break;
      }
      if (++area_steps > 200) break;
      diameter_steps = 0;
      continue;
    }
    converged = true;
    break;
  }
  // Out of steps, the outputs hold the last iterate and the status says so.
  if (!converged) status = kValveSizingOutOfSteps;
  out.diam = d;
  out.weirl = sqrt(d * d - (d - 2.0 * w) * (d - 2.0 * w));
  out.adc = a1m;
  out.aact = ab / n;
  out.vdc = out.vdc * 0.0006790972;
  out.vload = out.vload * 0.028316846;
}

KOLM_INSTANTIATE_ROUTINES(GLCAF, DCDESVEL, VLVDRYDP, VLVDIARES, VLVDIASZ)

}  // namespace kolm::trays
