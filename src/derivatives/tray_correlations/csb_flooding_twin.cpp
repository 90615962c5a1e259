// Exported derivative twin of the C_SB capacity function.
#include "kolm/tray_flooding.h"

#include "numeric/real.h"
#include "numeric/twin_entry.h"
#include "trays/sieve_cap_flooding.h"

double G_KOLM_CSBFLD(const std::int64_t* g_p_, const std::int64_t* method, const double* sigma, const double* g_sigma,
                     const std::int64_t* /*ldg_sigma*/, const double* fp, const double* g_fp,
                     const std::int64_t* /*ldg_fp*/, const double* sysf, const double* ts, const double* ahaa,
                     double* g_f, const std::int64_t* /*ldg_f*/) {
  using kolm::numeric::Dual;
  const kolm::numeric::TwinCall call(*g_p_);
  // The surface-tension factor applies only below 0.02 N/m; above it the tension's derivative
  // array is not read.
  const Dual s = *sigma < 0.02 ? call.load(*sigma, g_sigma) : Dual(*sigma);
  const Dual r = kolm::trays::KOLM_CSBFLD<Dual>(*method, s, call.load(*fp, g_fp), *sysf, *ts, *ahaa);
  double v = 0.0;
  call.store(r, &v, g_f);
  return v;
}
