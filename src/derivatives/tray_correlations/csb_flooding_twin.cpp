// Exported derivative twin of the C_SB capacity function: derivatives with respect to the surface
// tension and the flow parameter.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "kolm/kolm_api.h"
#include "numeric/real.h"
#include "trays/sieve_cap_flooding.h"

KOLM_EXTERN_C KOLM_API double G_KOLM_CSBFLD(const std::int64_t* g_p_, const std::int64_t* method, const double* sigma,
                                            const double* g_sigma, const std::int64_t* ldg_sigma, const double* fp,
                                            const double* g_fp, const std::int64_t* ldg_fp, const double* sysf,
                                            const double* ts, const double* ahaa, double* g_f,
                                            const std::int64_t* ldg_f);

double G_KOLM_CSBFLD(const std::int64_t* g_p_, const std::int64_t* method, const double* sigma, const double* g_sigma,
                     const std::int64_t* /*ldg_sigma*/, const double* fp, const double* g_fp,
                     const std::int64_t* /*ldg_fp*/, const double* sysf, const double* ts, const double* ahaa,
                     double* g_f, const std::int64_t* /*ldg_f*/) {
  using kolm::numeric::Dual;
  const std::int64_t p = *g_p_;
  if (p > kolm::numeric::g_pmax) {
    std::fputs(" Parameter g_p_ is greater than g_pmax_\n", stdout);
    std::fflush(stdout);
    std::exit(1);
  }
  if (p <= 0) {
    kolm::numeric::set_active_directions(0);
    return kolm::trays::KOLM_CSBFLD<double>(*method, *sigma, *fp, *sysf, *ts, *ahaa);
  }
  const int n = static_cast<int>(p);
  kolm::numeric::set_active_directions(n);
  Dual s(*sigma), f(*fp);
  // The surface-tension factor applies only below 0.02 N/m; above it the tension's derivative
  // array is not read.
  if (*sigma < 0.02) {
    for (int k = 0; k < n; ++k) s.d[k] = g_sigma[k];
  }
  for (int k = 0; k < n; ++k) f.d[k] = g_fp[k];
  const Dual r = kolm::trays::KOLM_CSBFLD<Dual>(*method, s, f, *sysf, *ts, *ahaa);
  for (int k = 0; k < n; ++k) g_f[k] = r.d[k];
  kolm::numeric::set_active_directions(0);
  return r.v;
}
