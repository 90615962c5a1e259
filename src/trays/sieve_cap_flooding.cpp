// Capacity parameter C_SB and flooding of sieve and bubble-cap trays.
#include "trays/sieve_cap_flooding.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "numeric/host_values.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "platform/boundary.h"
#include "channel/entry_intake.h"
#include "trays/tray_correlations.h"
#include "trays/flooding_methods.h"
#include "platform/float_modes.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::exp;
using numeric::floored;
using numeric::kmax;
using numeric::kmin;
using numeric::log;
using numeric::log10;
using numeric::pow;
using numeric::sqrt;
using numeric::value;

namespace {

// Capacity fits shared by CSBPARM and KOLM_CSBFLD: method 1, method 2, and the US-unit fit for
// every other code (m/s, uncorrected). TS is in m. (Inlined into the rating's CSBPARM, which every
// pass of a sieve and cap stage calls.)
template <class R, class T>
KOLM_INLINE R csb_fit(std::int64_t method, const R& fp, const T& ts) {
  if (method == 1) return (0.0192 - 0.00667 * log(fp)) * exp((1.466 - 0.434 * fp) * ts);
  if (method == 2) return 0.0153 + 0.0304 * ts + (0.0117 + 0.0744 * ts) * log10(1.0 / fp);
  const T tsft = ts / 0.3048;
  return 0.3048 * (0.26 - 0.029 * tsft) * tsft / sqrt(1.0 + 6.0 * (fp * fp) * pow(tsft, 0.7498));
}

// FAIR72 fit (m/s); flow parameters below the single-precision 0.01 are read as 0.01.
template <class R>
R fair72_fit(const R& fp, const R& ts) {
  const R f = fp < 0.009999999776482582 ? R(0.01) : fp;
  const R tsin = 39.37 * ts;
  const R c = log(f / 1.3165) / (-0.31952);
  const R cft = 0.024837 * exp(0.33586 * pow(f, -0.049623) * pow(tsin, 0.48029)) * pow(f, -0.63132) *
                exp(-0.0094263 * (c * c));
  return 0.3048 * cft;
}

// Hole-area factor min(5 Ah/Aa + 0.5, 1); the ratio taken second, so that a ratio that is not a
// number gives no factor (the same value and derivatives at every other ratio, a tie included).
template <class R>
R hole_factor(const R& ahaa) {
  return kmin(1.0, 5.0 * ahaa + 0.5);
}

}  // namespace

template <class R>
void CSBPARM(std::int64_t method, const R& /*rhol*/, const R& /*rhov*/, const R& sigma, const R& fp,
             const R& ahaa, const R& sysf, const R& ts, R& csb) {
  const R c = method == KOLM_FLOOD_FAIR72 ? fair72_fit(fp, ts) : csb_fit(method, fp, ts);
  csb = floored(c, 0.001) * pow(sigma / 0.02, 0.2) * sysf * hole_factor(ahaa);
}

CapacityInputs capacity_inputs(double sigma, double fp, double sysf, double ts, double ahaa) {
  channel::Intake<"KOLM_CSBFLD"> in;
  return {in.real<"sigma">(sigma), in.real<"fp">(fp), in.real<"sysf">(sysf), in.real<"ts">(ts), in.real<"ahaa">(ahaa)};
}

namespace {

// The line of a C_SB left missing where its inputs have values, for the refusal unit, with its
// cause where there is one: " KOLM_CSBFLD: CSB WITHOUT A VALUE, FP 0".
[[gnu::cold, gnu::noinline]] void name_capacity_left_missing(std::string_view cause) noexcept {
  platform::name_result_left_missing("KOLM_CSBFLD", "CSB", numeric::RMISS, cause);
}

}  // namespace

// The inputs come through the entries' intake (capacity_inputs): a refused one is the marker. A
// missing surface tension (1e35) is not below 0.02 N/m: its factor is 1. None of the other four
// inputs has a default: C_SB of a missing one is missing, where the fits would take the marker as
// a value (that input's line, where refused, explains it). Where they have values, C_SB is missing
// with a line naming it: the fits of methods 1 and 2 read the logarithm of the flow parameter and
// have no value at 0 (a stage without liquid), and a C_SB beyond 1e30, infinite or not a number
// (the second fit's 1/FP overflows below about 1e-308) is no value for the host. A derivative that
// is not finite (a flow parameter so small that the slope of its logarithm overflows) is left to
// the derivative entry, which hands C_SB back missing and names it.
template <class R>
R KOLM_CSBFLD(std::int64_t method, const R& sigma, const R& fp, double sysf, double ts, double ahaa) {
  const double f = value(fp);
  if (numeric::any_missing(f, sysf, ts, ahaa)) return R(numeric::RMISS);
  if ((method == 1 || method == 2) && !(f > 0.0)) [[unlikely]] {
    name_capacity_left_missing("FP 0");
    return R(numeric::RMISS);
  }
  const R c = csb_fit(method, fp, ts);
  const R fsig = value(sigma) < 0.02 ? pow(sigma / 0.02, 0.2) : R(1.0);
  // (the fit second: a fit without a value leaves C_SB without one, the floor not standing in)
  const R csb = kmax(R(0.001), c) * fsig * sysf * hole_factor(ahaa);
  if (!numeric::plain_number(value(csb))) [[unlikely]] {
    name_capacity_left_missing({});
    return R(numeric::RMISS);
  }
  return csb;
}

template <class R>
void CSBSDO72(std::int64_t method, const R& liqmass, const R& rhol, const R& /*rhov*/, const R& hw,
              const R& lw, const R& diam, const R& fp, const R& sysf, const R& ts, R& csb,
              std::int64_t& status) {
  const R q = liqmass / rhol * 15850.32306;  // gpm
  const R lwin = 39.37 * lw;
  const R lwft = lwin / 12.0;
  R fw(0.0);
  DISCHCO(method, rhol, R(lw / diam), R(q / pow(lwft, 2.5)), fw, status);
  const R how = 0.48 * fw * pow(q / lwin, 0.6666666666666666);  // weir crest, in
  const R s = 39.37 * ts - 39.37 * hw - how;                    // effective spacing, in
  const R f = fp < 0.019999999552965164 ? R(0.02) : fp;
  const R lam = log(f / (0.0063109 * pow(s, 0.58541))) / (3.7316 * pow(s, -0.070155));
  const R c = 0.018776 * pow(s, 0.23291) +
              (0.12365 + 0.00032439 * pow(s, 2.7995)) * exp(-0.076557 * s) * exp(-(lam * lam)) -
              0.0024265 / (pow(f, 0.94794) * s);
  csb = 0.3048 * c * sysf;
}

template <class R>
void CSBFLOOD(std::int64_t method, const R& qvap, const R& rhol, const R& rhov, const R& sigma,
              const R& fp, const R& sysf, R& floodpct, const R& ts, const R& ahaa, const R& anet,
              R& capratio, const R& hw_mm, const R& lw_mm, const R& liqmass, const R& diam_mm) {
  R csb = numeric::unset_real<R>();
  if (method == KOLM_FLOOD_SDO72) {
    std::int64_t status = 0;
    CSBSDO72(method, liqmass, rhol, rhov, R(hw_mm / 1000.0), R(lw_mm / 1000.0), R(diam_mm / 1000.0), fp, sysf,
             ts, csb, status);
  } else {
    // Every code but SDO72 takes its capacity parameter from CSBPARM (its US-unit fit for codes
    // without a fit of their own), never from an earlier pass or section.
    CSBPARM(method, rhol, rhov, sigma, fp, ahaa, sysf, ts, csb);
  }
  const R c = qvap / anet * sqrt(rhov / (rhol - rhov));
  // Without liquid the fits of methods 1 and 2 give an unbounded capacity (the logarithm of a flow
  // parameter of 0), without vapour the flow parameter is unbounded: the flood is 0 either way,
  // and moves with c alone.
  floodpct = numeric::ratio(100.0 * c, csb);
  capratio = csb / c;
}

void EMPTYSUB() {}

KOLM_INSTANTIATE_ROUTINES(CSBPARM, KOLM_CSBFLD, CSBSDO72, CSBFLOOD)

}  // namespace kolm::trays

double KOLM_CSBFLD(const std::int64_t* method, const double* sigma, const double* fp, const double* sysf,
                   const double* ts, const double* ahaa) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(method, sigma, fp, sysf, ts, ahaa)) return kolm::numeric::RMISS;
  // The routine reads every missing input itself.
  const kolm::trays::CapacityInputs x = kolm::trays::capacity_inputs(*sigma, *fp, *sysf, *ts, *ahaa);
  return kolm::numeric::hand_back<kolm::numeric::Quantity::magnitude>(
      kolm::trays::KOLM_CSBFLD<double>(*method, x.sigma, x.fp, x.sysf, x.ts, x.ahaa));
}
