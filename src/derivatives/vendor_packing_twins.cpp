// Exported derivative entries of the vendor packing models: each loads its active arguments into
// Dual, calls the same templated routine as its base entry and writes back the value and
// derivatives, behind the boundary guard (an exception leaves the result missing). With no
// directions an entry runs the base routine on its own cells, as the base entry does: the twin
// and its guard sit in a function of their own, kept out of line, so that a values-only call
// sets up no guard.
#include "channel/entry_intake.h"
#include "derivatives/twin_guard.h"
#include "kolm/packing_models.h"
#include "numeric/twin_entry.h"
#include "packing/montz_model.h"
#include "platform/boundary.h"

using kolm::numeric::Dual;
using kolm::derivatives::EntryTwinCall;

namespace {

// The area and the load taken in as the base entry takes them, inside the guard (in the library's
// modes, as every read of an input): one its intake refuses is a missing one (the load with the
// host's derivatives).
[[gnu::noinline]] void montz_holdup_twin(std::int64_t p, const double* AREA, const double* B, const double* g_B,
                                         double* HOLD, double* g_HOLD) {
  kolm::platform::at_boundary(
      [&] {
        kolm::channel::Intake<"MONTZ_HOLDUP"> in;
        const double area = in.real<"AREA", kolm::numeric::Missing::formed>(*AREA), load = in.value<"B">(*B);
        const EntryTwinCall call(p, "MONTZ_HOLDUP");
        using kolm::numeric::Missing;
        call.hand_back<kolm::numeric::Quantity::magnitude>(
            kolm::packing::montz_holdup<Dual>(area, call.take<Missing::formed>(load, g_B)), HOLD, g_HOLD, "HOLD");
      },
      [HOLD]() noexcept { *HOLD = kolm::platform::missing_result(); });
}

}  // namespace

extern "C" {

// The Montz holdup in percent: the liquid load active, the area passive.
KOLM_API void G_MONTZ_HOLDUP(const int64_t* g_p_, const double* AREA, const double* B, const double* g_B,
                             const int64_t* /*ldg_B*/, double* HOLD, double* g_HOLD, const int64_t* /*ldg_HOLD*/) {
  if (KOLM_TWIN_REFUSED(g_p_, AREA, B, HOLD)) return;
  if (*g_p_ <= 0) {
    MONTZ_HOLDUP(AREA, B, HOLD);
  } else {
    montz_holdup_twin(*g_p_, AREA, B, g_B, HOLD, g_HOLD);
  }
}

}  // extern "C"
