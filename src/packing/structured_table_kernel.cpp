// Table kernel of corrugated-sheet packings: capacity from two flooding lines, the wall factor of
// small columns, a log-log pressure-drop line below half of flooding and a cubic in octaves of
// the F-factor above it, and the loading point where the drop reaches 3 mbar/m.
#include <cmath>

#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "packing/structured_packing.h"

namespace kolm::packing {
namespace {

using numeric::Dual;
using numeric::kmin;
using numeric::log10;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;

struct KernelRow {
  double A0, A1, B0, B1, a, I;
};

// clang-format off
constexpr KernelRow kKernelTable[13] = {
  {0.486, 0.64,  0.85, 2.7,  67.5, -38.8},  // 1
  {0.425, 0.58,  0.85, 2.7,  67.5, -30.0},  // 2
  {0.43,  0.58,  0.85, 2.7,  125,  -31.9},  // 3
  {0.38,  0.51,  0.85, 2.7,  125,  -18.0},  // 4
  {0.4,   0.52,  0.85, 2.7,  175,  -21.2},  // 5
  {0.35,  0.475, 0.85, 2.7,  175,  -12.3},  // 6
  {0.38,  0.47,  1.04, 2.7,  250,  -14.9},  // 7
  {0.33,  0.426, 0.95, 2.7,  250,  -6.2},   // 8
  {0.386, 0.54,  1.04, 2.82, 250,  -15.5},  // 9
  {0.41,  0.54,  1.04, 2.82, 205,  -15.5},  // 10
  {0.318, 0.38,  1.04, 2.7,  350,  5.5},    // 11
  {0.35,  0.43,  1.1,  2.7,  210,  -1.7},   // 12
  {0.406, 0.543, 0.85, 2.7,  135,  -26.5},  // 13
};
// clang-format on

// Wall factor at diameter d relative to the one at 1 m.
template <class R>
R wall_ratio(double a, const R& d) {
  const double c = 2.0 / a;
  const R x = d / c;
  const double x1 = 1.0 / c;
  const R w = 1.0 - (1.0 - 2.0 / x) * 4.0 / x * 0.88;
  const double w1 = 1.0 - (1.0 - 2.0 / x1) * 4.0 / x1 * 0.88;
  return w / w1;
}

inline constexpr int kNewtonSteps = 100;

}  // namespace

template <class R>
void SPFAMTBK(const TableKernelFlows<R>& flows, std::int64_t MODE, std::int64_t ROW, double SHEET,
              TableKernelResult<R>& result) {
  const R &RHOV = flows.rhov, &RHOL = flows.rhol, &WV = flows.wv, &WL = flows.wl, &SIGMA = flows.sigma;
  R &DSEG = result.dseg, &FOP = result.fop, &LLOAD = result.lload, &FR = result.fr, &DROP = result.drop;
  double &FLOAD = result.fload, &LOADPCT = result.loadpct;
  std::int64_t& STATUS = result.status;
  if (ROW < 1 || ROW > 13) {
    STATUS = 1;
    if (MODE == 1) {
      DSEG = 0.0;
    } else {
      FR = RMISS;
    }
    FOP = RMISS;
    FLOAD = RMISS;
    LLOAD = RMISS;
    LOADPCT = RMISS;
    DROP = RMISS;
    return;
  }
  const KernelRow& t = kKernelTable[ROW - 1];

  R fs(1.0);
  if (SIGMA <= 5.0) {
    fs = 0.807 * pow(SIGMA, 0.133);
  } else if (numeric::compared(SIGMA) >= 27.0) {  // (a surface tension without value lies above)
    fs = 0.827 * pow(SIGMA, 0.056);
  }
  const R r = WL / WV;
  const R u = sqrt(sqrt(RHOL / RHOV) / r);
  const R phi1 = t.A0 * fs / (t.B0 + u) * u;
  const R phi2 = u * (fs * t.A1 / (t.B1 + u));
  const R& phi = phi2 > phi1 ? phi2 : phi1;  // the first line on a tie
  const double e = 1.0 - SHEET * t.a / 1000.0;
  const R fmax = sqrt(RHOL - RHOV) * phi * phi * e;
  const double k = ROW < 8 ? e / (1.0 - 0.2 * t.a / 1000.0) : 1.0;
  const R root_v = sqrt(RHOV);

  R wall(1.0);
  R percent = FR;
  R area;
  R fop;
  STATUS = 0;
  if (MODE != 1) {
    R flood = fmax;
    if (MODE == 2 && DSEG < 1.0) {
      wall = wall_ratio(t.a, DSEG);
      flood = fmax * wall;
    }
    percent = WV / (2827.4333886 * root_v * DSEG * DSEG) * 100.0 / flood;
    fop = flood * percent / 100.0;
    LLOAD = r * 4.0 * WV / (3.141592654 * RHOL * DSEG * DSEG);
    FR = percent;
  } else {
    const R fd = fmax * FR / 100.0;
    const R first_area = WV / (3600.0 * root_v * fd);
    const R d0 = sqrt(4.0 * first_area / 3.141592654);
    if (d0 >= 1.0) {
      DSEG = d0;
      fop = fd;
      area = first_area;
    } else {
      // Passes on the wall factor: the second trial is the mean of the first two diameters.
      R m = d0;
      for (int i = 0;;) {
        wall = wall_ratio(t.a, m);
        const R n = fmax * FR * wall / 100.0;
        const R o = WV / (3600.0 * root_v * n);
        const R p = sqrt(4.0 * o / 3.141592654);
        if (numeric::abs(numeric::value(p) - numeric::value(m)) / numeric::value(p) <= 1e-5) {
          DSEG = p;
          fop = n;
          area = o;
          break;
        }
        ++i;
        if (i > 30 || wall > 4.0) {
          DSEG = d0;
          fop = n;
          area = first_area;
          STATUS = 1;
          break;
        }
        m = i == 1 ? R((m + p) / 2.0) : p;
      }
    }
    LLOAD = r * WV / (RHOL * area);
  }
  FOP = fop;

  // Pressure drop: below half of flooding a log-log line, above it a cubic in octaves of the
  // F-factor through 12 mbar/m at flooding.
  const R fm = percent / 100.0 * fmax;
  const R half = 0.5 * fmax;
  const R kl = log10(half);
  const R lg = (67.5 * kl + t.I) / 37.5 - 2.5 * std::log10(k);
  const R n3 = 0.5523787536356578 - lg;
  if (half > fm) {
    DROP = pow(10.0, (67.5 * log10(fm) + t.I) / 37.5) / (k * std::sqrt(k) * k);
  } else {
    const R y = (log10(fm) - kl) / 0.3010299956639812;
    DROP = pow(10.0, kmin(5.0, (n3 * y * y + 0.5268024924119671) * y + lg));
  }

  // Loading point, where the drop reaches 3 mbar/m (values only).
  double load = std::pow(10.0, (37.5 * std::log10(k * (std::sqrt(k) * 3.0 * k)) - t.I) / 1.35 / 50.0);
  const double jv = numeric::value(half);
  if (jv < load) {
    const double c = numeric::value(n3), l = numeric::value(lg);
    double q = 0.0;
    bool settled = false;
    for (int step = 0; step < kNewtonSteps && !settled; ++step) {
      const double next = q - ((c * q * q + 0.5268024924119671) * q + (l - 0.47712125471966244)) /
                                  (3.0 * c * q * q + 0.5268024924119671);
      settled = std::fabs(next - q) <= 1e-5;
      q = next;
    }
    load = settled ? std::pow(10.0, 0.3010299956639812 * q + numeric::value(kl)) : RMISS;
  }
  const double w = numeric::value(wall);
  if (load == RMISS) {
    FLOAD = RMISS;
    LOADPCT = RMISS;
  } else {
    FLOAD = load * w;
    LOADPCT = load * w * 100.0 / (w * numeric::value(fmax));
  }
}

KOLM_INSTANTIATE_ROUTINES(SPFAMTBK)

}  // namespace kolm::packing
