// Exported derivative entries of the tray engine: each loads its active arguments into Dual,
// calls the same templated routine as its base entry and writes back the value and derivatives,
// behind the boundary guard (an exception gives the missing marker as the result, as does a call
// the twin guard refuses). With no directions an entry is its base entry: the twin and its guard
// sit in a function of their own, kept out of line, so that a values-only call saves no
// registers and sets up no guard first.
#include "derivatives/entry_calls.h"
#include "derivatives/twin_guard.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "numeric/real.h"
#include "numeric/twin_entry.h"
#include "platform/boundary.h"
#include "trays/circle_geometry.h"
#include "trays/sieve_cap_flooding.h"

using kolm::numeric::Dual;
using kolm::derivatives::EntryTwinCall;

namespace {

[[gnu::noinline]] double chord_area_twin(std::int64_t p, const double* d, const double* g_d, const double* h1,
                                         const double* g_h1, const double* h2, const double* g_h2, double* g_f) {
  return kolm::platform::at_boundary(
      [&] {
        const EntryTwinCall call(p, "KOLM_CALARE");
        using kolm::numeric::Missing;
        const auto [dv, h1v, h2v] = kolm::trays::chord_area_inputs(*d, *h1, *h2);
        const Dual dd = call.take<Missing::formed>(dv, g_d);
        const Dual dh1 = call.take<Missing::formed>(h1v, g_h1);
        const Dual dh2 = call.take<Missing::formed>(h2v, g_h2);
        const Dual formed = kolm::trays::KOLM_CALARE<Dual>(dd, dh1, dh2);
        double area = 0.0;
        call.hand_back<kolm::numeric::Quantity::magnitude>(formed, &area, g_f, "AREA");
        // (a value without one is named as the base entry names it; a derivative by the call)
        if (area == kolm::numeric::RMISS && call.dropped().empty()) [[unlikely]]
          kolm::trays::name_chord_area_left_missing({dv, h1v, h2v}, kolm::numeric::value(formed));
        return area;
      },
      kolm::platform::missing_result);
}

[[gnu::noinline]] double capacity_twin(std::int64_t p, const std::int64_t* method, const double* sigma,
                                       const double* g_sigma, const double* fp, const double* g_fp, const double* sysf,
                                       const double* ts, const double* ahaa, double* g_f) {
  return kolm::platform::at_boundary(
      [&] {
        const EntryTwinCall call(p, "KOLM_CSBFLD");
        // The inputs as the base entry takes them in. The surface-tension factor applies only below
        // 0.02 N/m; above it the tension's derivative array is not read.
        const kolm::trays::CapacityInputs x = kolm::trays::capacity_inputs(*sigma, *fp, *sysf, *ts, *ahaa);
        const Dual s = x.sigma < 0.02 ? call.take(x.sigma, g_sigma) : Dual(x.sigma);
        const Dual r = kolm::trays::KOLM_CSBFLD<Dual>(*method, s, call.take(x.fp, g_fp), x.sysf, x.ts, x.ahaa);
        double v = 0.0;
        call.hand_back<kolm::numeric::Quantity::magnitude>(r, &v, g_f, "CSB");
        return v;
      },
      kolm::platform::missing_result);
}

}  // namespace

extern "C" {

// The area between two chords.
KOLM_API double G_KOLM_CALARE(const int64_t* g_p, const double* d, const double* g_d, const int64_t* /*ldg_d*/,
                              const double* h1, const double* g_h1, const int64_t* /*ldg_h1*/, const double* h2,
                              const double* g_h2, const int64_t* /*ldg_h2*/, double* g_f, const int64_t* /*ldg_f*/) {
  if (KOLM_TWIN_REFUSED(g_p, d, h1, h2)) return kolm::platform::missing_result();
  if (*g_p <= 0) return KOLM_CALARE(d, h1, h2);
  return chord_area_twin(*g_p, d, g_d, h1, g_h1, h2, g_h2, g_f);
}

// The C_SB capacity function.
KOLM_API double G_KOLM_CSBFLD(const int64_t* g_p_, const int64_t* method, const double* sigma, const double* g_sigma,
                              const int64_t* /*ldg_sigma*/, const double* fp, const double* g_fp,
                              const int64_t* /*ldg_fp*/, const double* sysf, const double* ts, const double* ahaa,
                              double* g_f, const int64_t* /*ldg_f*/) {
  if (KOLM_TWIN_REFUSED(g_p_, method, sigma, fp, sysf, ts, ahaa)) return kolm::platform::missing_result();
  const double f = *g_p_ <= 0 ? KOLM_CSBFLD(method, sigma, fp, sysf, ts, ahaa)
                               : capacity_twin(*g_p_, method, sigma, g_sigma, fp, g_fp, sysf, ts, ahaa, g_f);
  kolm::derivatives::no_tail_call();
  return f;
}

}  // extern "C"
