// Diameter sizing of sieve and bubble-cap trays for the C_SB flooding methods.
#include <cmath>
#include <cstdint>

#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "trays/circle_geometry.h"
#include "trays/sieve_cap_flooding.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_messages.h"
#include "trays/flooding_methods.h"

namespace kolm::trays {

using numeric::abs;
using numeric::Dual;
using numeric::pow;
using numeric::sqrt;

namespace {

// Steps after which an SDO72 fixed-point iteration keeps its last iterate.
constexpr int kSdo72StepLimit = 200;

void note_step_limit(const char* what, const channel::ENGCTL& engctl) {
  HistoryMessage m;
  m.line().text(" SDO72 SIZING: ").text(what).text(" NOT CONVERGED IN 200 STEPS, LAST VALUE KEPT");
  m.send(diag_handle(engctl));
}

}  // namespace

template <class R>
void SIEVECAPSZ(std::int64_t method, const SieveCapSizingInput<R>& in, R& hweir, SieveCapSizing<R>& out,
                const channel::ENGCTL& engctl) {
  const double x = in.dcfrac;
  const double np = static_cast<double>(in.npass);
  R csb(0.0);
  CSBPARM(method, in.rhol, in.rhov, in.sigma, in.fp, in.ahaa, in.sysf, in.tspace, csb);
  // The fit's floor, 0.001, is a max of the fit, which is formed from the flow parameter: a flow
  // parameter without a value (missing) leaves C_SB none. (CSBPARM takes the floor where the fit
  // has no value at no flow, as the rating's capacity at a stage without vapour.)
  if (std::isnan(numeric::value(in.fp))) [[unlikely]]
    csb = in.fp;

  if (method == KOLM_FLOOD_SDO72) {
    // SDO72: the capacity depends on the weir crest, hence on the weir length and the diameter.
    const R liq = in.liq / np;
    R d = 1.12837917 * sqrt(pow(in.rhov / (in.rhol - in.rhov), 0.25) * in.qv / 3.141592654 / csb / in.fracfl);
    // (a weir height without a value compares as the marker: the default)
    if (numeric::compared(hweir) >= numeric::compared(in.tspace)) hweir = 0.0508;

    // Downcomer segment angle (values only: the fraction and the pass count carry no derivative).
    const double j = 6.283185308 * x / np;
    double theta = 0.9974949866040544 + j;
    double prev = 1.5;
    for (int step = 0; numeric::abs(theta - prev) > 1e-5; ++step) {
      if (step == kSdo72StepLimit) {
        note_step_limit("DOWNCOMER ANGLE", engctl);
        break;
      }
      prev = theta;
      theta = numeric::sin(theta) + j;
    }
    const double c = numeric::cos(theta / 2.0);

    for (int step = 1;; ++step) {
      const R half_chord = c * d / 2.0;
      out.weir_len = 2.0 * sqrt(0.25 * (d * d) - half_chord * half_chord);
      std::int64_t status = 0;
      CSBSDO72(method, liq, in.rhol, in.rhov, hweir, out.weir_len, d, in.fp, in.sysf, in.tspace, csb, status);
      const R dn = 1.12837917 * sqrt(in.qr / csb / in.fracfl / (1.0 - x));
      // A difference that is not a number ends the iteration as convergence does.
      if (!(abs(dn - d) > 1e-5)) break;
      d = dn;
      out.diam = dn;
      if (step == kSdo72StepLimit) {
        note_step_limit("DIAMETER", engctl);
        break;
      }
    }
  }

  // The column area: the area of the vapour load, of which the downcomers take the fraction x. An
  // area of 0, infinite or without a value of its own (no liquid to the fits of methods 1 and 2,
  // whose capacity is unbounded at a flow parameter of 0) is so whatever the fraction, which it is
  // not divided by: a fraction without a value would stand in for the stage's own lack of a size.
  const double own = numeric::value(in.qr) / numeric::value(csb) / numeric::value(in.fracfl);
  const double free_share = own == 0.0 || !std::isfinite(own) ? 1.0 : 1.0 - x;
  const R area = in.qr / csb / in.fracfl / free_share;
  out.csb = csb;
  out.diam = 1.12837917 * sqrt(area);
  out.adc = x * area / np;
  out.aa = area * (1.0 - 2.0 * x) / np;
  std::int64_t status = 0;
  KOLM_WEIRL(out.diam, out.adc, out.weir_len, status);
  out.dc_vel = in.ql / np / out.adc;
}

KOLM_INSTANTIATE_ROUTINES(SIEVECAPSZ)

}  // namespace kolm::trays
