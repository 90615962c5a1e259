// Weir constriction factor, aeration and froth-density chart fits, capacity and diagram fits.
#include "trays/tray_correlations.h"

#include <cmath>
#include <string_view>

#include "numeric/real.h"
#include "numeric/zero_finders.h"
#include "numeric/instantiate.h"
#include "trays/tray_messages.h"
#include "trays/flooding_methods.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::exp;
using numeric::kmax;
using numeric::log;
using numeric::pow;
using numeric::sqrt;

// ---- weir constriction factor ------------------------------------------------------------

template <class R>
void DISCHRES(const R& fw, R& res, const R* rec) {
  const R& q = rec[0];
  const R& r = rec[1];
  const R t = (sqrt(1.0 - r * r / (fw * fw * fw)) - sqrt(1.0 - r * r)) / (r * fw);
  res = 485.0 * pow(t, 1.5) - q;
}

namespace {

// Fixed chart values of the weir factor: r in (rlo, rhi] (rlo included for the first box),
// q in the box's range.
struct WeirChartBox {
  double rlo, rhi;
  bool rlo_inclusive;
  double qlo, qhi;  // qhi = 0: no upper end
  bool qlo_inclusive;
  double fw;
};
constexpr WeirChartBox kWeirChart[] = {
    {0.5, 0.6, true, 17.5, 24.5, false, 1.245},
    {0.6, 0.7, false, 24.5, 31.5, true, 1.24},
    {0.7, 0.8, false, 45.0, 0.0, true, 1.23},
    {0.8, 0.9, false, 45.0, 68.5, true, 1.21},
    {0.9, 1.0, false, 68.5, 160.0, true, 1.18},
};

bool in_box(const WeirChartBox& b, double r, double q) {
  const bool rin = (b.rlo_inclusive ? r >= b.rlo : r > b.rlo) && r <= b.rhi;
  const bool qin = (b.qlo_inclusive ? q >= b.qlo : q > b.qlo) && (b.qhi == 0.0 || q < b.qhi);
  return rin && qin;
}

// True when the residual of the weir factor changes sign within the solver's tolerance of fw,
// that is when the solver ended on a root. The residual rises from -q at fw = 1 to one maximum and
// falls beyond it; when that maximum stays below zero there is no root and the solver ends near
// the maximum instead.
bool weir_root_found(double fw, double q, double r) {
  const double rec[2] = {q, r};
  const double w = 1e-6 + 4e-12 * std::fabs(fw);  // width of the solver's last bracket
  double f0 = 0.0, flo = 0.0, fhi = 0.0;
  DISCHRES(fw, f0, rec);
  if (f0 == 0.0) return true;
  DISCHRES(fw - w, flo, rec);
  DISCHRES(fw + w, fhi, rec);
  return (flo < 0.0) != (f0 < 0.0) || (fhi < 0.0) != (f0 < 0.0);
}

}  // namespace

template <class R>
void DISCHCO(std::int64_t method, const R& /*rhol*/, const R& r, const R& q, R& fw, std::int64_t& status) {
  if (updated_csb_flooding(method)) {
    const R rec[2] = {q, r};
    R root = numeric::brentz_or_no_value(
        [&rec](const R& x) {
          R fx(0.0);
          DISCHRES(x, fx, rec);
          return fx;
        },
        1.0, R(1.95), 1e-6, R(0.0));
    // The fit serves for a root at or beyond the upper end and where the equation has no root.
    if (root >= 1.95 || !weir_root_found(numeric::value(root), numeric::value(q), numeric::value(r))) {
      root = 1.0136 * pow(r, -0.023236) - 0.20554 * exp(0.12827 * r) * pow(q, 1.1366) +
             0.22349 * exp(0.044403 * (r * r)) * pow(q, 1.1368);
    }
    fw = root;
    status = 0;
    return;
  }
  for (const WeirChartBox& b : kWeirChart) {
    if (in_box(b, numeric::value(r), numeric::value(q))) {
      fw = b.fw;
      status = 10;
      return;
    }
  }
  fw = 1.0142418 - 0.0128323 * (r * r * r) - 0.0166214 * q * log(r);
}

// ---- aeration and froth-density chart fits -------------------------------------------------

namespace {

// One range warning: four lines, the last with the F-factor and the chart-end value.
struct ChartWarning {
  std::string_view line1, line2a, line2b, line3a, line3b, line4a, line4b;
};

// A chart fit against the F-factor: a fifth-degree polynomial on the chart, a fixed value at and
// above its upper end, a replacement below its lower end, and an exponential fit for the flooding
// methods 10 and 11.
struct ChartFit {
  const double* poly;     // c0 + c1 F + ... + c5 F^5
  double upper_value;     // for F >= 2.5
  double lower_end;       // below it the replacement low_a + low_b F
  double low_a, low_b;
  double expfit[5];       // e0 + e1 exp(e2 F) + e3 exp(e4 F)
  ChartWarning upper, lower;
};

// The aeration chart is the same for sieve trays and bubble caps; the fits of methods 10 and 11
// and the message texts differ.
constexpr double kAerationPoly[6] = {0.9934226, -0.9732817, 1.230813, -0.8676532, 0.3013964, -0.03995008};
constexpr double kFrothPoly[6] = {0.9228362, -1.649427, 1.887003, -1.199541, 0.3825742, -0.04736075};

constexpr ChartFit kAerationSieve = {
    kAerationPoly,
    0.567640225,
    0.25,
    1.0,
    -0.74156311,
    {0.54291, 0.1456, -0.6208, 0.31149, -3.8559},
    {"??? FIG. 18-15 WARNING3", " YOUR DATUM -- ", "VAPOR LOAD IS TOO LARGE,THE ",
     "FGA IS BEYOND THE  BOUNDS OF ABSCISSA ", "", "SO HLP IS UNSUITABLE  FGA= #IN DPSVE", "      AF="},
    {"??? FIG. 18-15 WARNING4", " YOUR DATUM -- ", "VAPOR LOAD IS TOO SMALL, THE ",
     "FGA IS BEYOND THE BOUNDS OF ABSCISSA ", "", "SO HLP IS UNSUITABLE  FGA= #IN DPSVE", "      AF="},
};

constexpr ChartFit kAerationCap = {
    kAerationPoly,
    0.567640225,
    0.25,
    1.0,
    -0.74156311,
    {0.46831, 0.21602, -0.19375, 0.31567, -1.8329},
    {"??? FIG. 18-15 WARNING3", " YOUR DATUM -- ", "VAPOR LOAD IS TOO LARGE, THE ", "FGA IS BEYOND THE",
     " BOUNDS OF ABSCISSA ,", "SO HLP IS UNSUITABLE.  FGA=", "     AF="},
    {"??? FIG. 18-15 WARNING4", " YOUR DATUM -- ", "VAPOR LOAD IS TOO SMALL, THE ",
     "FGA IS BEYOND THE  BOUNDS OF ABSCISSA ", "", "SO HLP IS UNSUITABLE  FGA=", "       AF="},
};

constexpr ChartFit kFrothDensity = {
    kFrothPoly,
    0.17399999499320984,
    0.37,
    0.6,
    0.0,
    {0.15584, 0.64652, -1.504, 0.19764000000000004, -10.948},
    {"??? FIG. 18-15 WARNING3 ## IN DBASVE ", " YOUR DATUM -- ", "VAPOR LOAD IS TOO LARGE,THE ",
     "FGA IS BEYOND THE BOUNDS OF ABSCISSA ", "", "SO HF IS UNSUITABLE  FGA=", "      RFD="},
    {"??? FIG. 18-15 WARNING4  ## IN DBASVE ", " YOUR DATUM -- ", "VAPOR LOAD IS TOO SMALL, THE ",
     "FGA IS BEYOND THE BOUNDS OF ABSCISSA ", "", "SO HF IS UNSUITABLE  FGA=", "      RFD="},
};

void write_chart_warning(const ChartWarning& w, double f, double v, const channel::ENGCTL& engctl) {
  HistoryMessage m;
  m.line().text(w.line1);
  m.line().blanks(10).text(w.line2a).text(w.line2b);
  m.line().blanks(10).text(w.line3a).text(w.line3b);
  m.line().blanks(10).text(w.line4a).fixed(f, 10, 4).text(w.line4b).fixed(v, 10, 4);
  m.send(diag_handle(engctl));
}

// The fit of one chart at F. Methods 5, 6 and 7 are not served (y is left as it is); 10 and 11
// take the exponential fit; every other code, unknown codes included, the polynomial with its
// range tests.
template <class R>
void chart_fit(const ChartFit& fit, std::int64_t method, std::int64_t& trace, std::int64_t& hi, std::int64_t& lo,
               const R& f, R& y, const channel::ENGCTL& engctl) {
  const bool talk = diag_level(engctl) > 7;
  trace = talk ? -1 : 0;
  if (user_or_bulletin_flooding(method)) return;
  if (updated_csb_flooding(method)) {
    const double* e = fit.expfit;
    y = e[1] * exp(e[2] * f) + e[0] + e[3] * exp(e[4] * f);
    return;
  }
  // (an F-factor without a value, formed from a missing input, compares as the marker: the chart's
  // fixed value beyond its upper end, the test written so that a NaN takes it)
  if (!(f < 2.5)) {
    y = fit.upper_value;
    hi = 10;
    if (talk) write_chart_warning(fit.upper, numeric::value(f), numeric::value(y), engctl);
  } else {
    const double* c = fit.poly;
    y = ((((c[5] * f + c[4]) * f + c[3]) * f + c[2]) * f + c[1]) * f + c[0];
  }
  if (f < fit.lower_end) {
    y = fit.low_a + fit.low_b * f;
    lo = 10;
    if (talk) write_chart_warning(fit.lower, numeric::value(f), numeric::value(y), engctl);
  }
}

}  // namespace

template <class R>
void AERFITSV(std::int64_t method, std::int64_t& trace, std::int64_t& hi, std::int64_t& lo, const R& fga, R& af,
              const channel::ENGCTL& engctl) {
  chart_fit(kAerationSieve, method, trace, hi, lo, fga, af, engctl);
}

template <class R>
void AERFITCP(std::int64_t method, std::int64_t& trace, std::int64_t& hi, std::int64_t& lo, const R& fga, R& af,
              const channel::ENGCTL& engctl) {
  chart_fit(kAerationCap, method, trace, hi, lo, fga, af, engctl);
}

template <class R>
void RFDFIT(std::int64_t method, std::int64_t& trace, std::int64_t& hi, std::int64_t& lo, const R& uvap, const R& rhov,
            R& rfd, const channel::ENGCTL& engctl) {
  const R fga = uvap / 0.3048 * sqrt(0.062428 * rhov);
  chart_fit(kFrothDensity, method, trace, hi, lo, fga, rfd, engctl);
}

// ---- capacity and diagram fits -------------------------------------------------------------

template <class R>
void CAPFIT(const R& fp, const R& rhol, const R& rhov, const R& ts, const R& mult, const R& divisor, R& vel) {
  const R tsin = ts / 0.02539999969303608;
  const R c = 8.3086 * pow(tsin, 0.51382) * sqrt(rhol / 998.0) /
              (1.0 + exp(pow(tsin, -0.056476) * (log(fp) + 1.2232) / 1.1453)) / sqrt(0.062428 * rhov);
  vel = c * mult / divisor * sqrt(rhov / kmax(R(0.05 * rhol), rhol - rhov)) * 0.3048;
}

template <class R>
void TODFITSV(const R& x, R& val, const R& z) {
  val = 11.946 * pow(x, 3.8961) / pow(1.0 + (1.0051 - 0.80125 * x) * pow(z, 0.26231), R(5.8236 * exp(2.0125 * x))) *
        (1.0 - exp(-5.6415 * pow(z, 0.83233) - 18.716 * pow(x, 3.6675)));
}

KOLM_INSTANTIATE_ROUTINES(DISCHCO, DISCHRES, AERFITSV, AERFITCP, RFDFIT, CAPFIT, TODFITSV)

}  // namespace kolm::trays
