// Exported derivative entry of the default HETP. With no directions it runs the base routine on
// the entry's own cells, as the base entry does; the twin sits in a function of its own, kept out
// of line and out of tail position, so that a values-only call neither shifts its arguments for a
// second entry nor loads the twin's stack arguments first.
#include "channel/entry_intake.h"
#include "derivatives/entry_calls.h"
#include "derivatives/twin_guard.h"
#include "kolm/packing_engine.h"
#include "numeric/no_value.h"
#include "numeric/twin_entry.h"
#include "packing/default_hetp.h"
#include "platform/float_modes.h"

namespace {

[[gnu::noinline]] void default_hetp_twin(std::int64_t p, const int64_t* type, const int64_t* vendor,
                                         const int64_t* material, const int64_t* size, int64_t* source, double* hetp,
                                         double* g_hetp) {
  using kolm::numeric::Dual;
  const kolm::derivatives::EntryTwinCall call(p, "KOLM_HTPCAL");
  // The HETP taken in as the base entry takes it: one its intake refuses is a missing one, with the
  // host's derivatives.
  kolm::channel::Intake<"KOLM_HTPCAL"> in;
  Dual h = call.take(in.value<"hetp">(*hetp), g_hetp);
  const bool missing = kolm::numeric::missing(h);
  kolm::packing::KOLM_HTPCAL<Dual>(in.integer<"type">(*type), in.integer<"vendor">(*vendor),
                                   in.integer<"material">(*material), in.integer<"size">(*size), *source, h);
  // The value goes back as the base entry hands it back; derivatives only with a default: a given
  // HETP and one that stays missing keep their derivative cells.
  if (missing && kolm::numeric::given(h)) {
    call.hand_back(h, hetp, g_hetp, "HETP");
  } else {
    *hetp = kolm::numeric::hand_back(kolm::numeric::value(h));
  }
}

}  // namespace

extern "C" {

KOLM_API void G_KOLM_HTPCAL(const int64_t* g_p_, const int64_t* type, const int64_t* vendor,
                            const int64_t* material, const int64_t* size, int64_t* source, double* hetp,
                            double* g_hetp, const int64_t* /*ldg_hetp*/) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_TWIN_REFUSED(g_p_, type, vendor, material, size, source, hetp)) return;
  if (*g_p_ <= 0) return KOLM_HTPCAL(type, vendor, material, size, source, hetp);
  default_hetp_twin(*g_p_, type, vendor, material, size, source, hetp, g_hetp);
  kolm::derivatives::no_tail_call();
}

}  // extern "C"
