// The engine entry of the tray-section sizing with the detailed tray model: a call with a null
// pointer the entry needs refused, the call-mode rule, then the sizing with the arguments
// unchanged.
#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "channel/handles.h"
#include "channel/messages.h"
#include "detailed_tray/tod_section_sizing.h"
#include "kolm/results.h"
#include "kolm/tod_sizing.h"
#include "platform/boundary.h"

#define KOLM_TODSZ_ENTRY_CELL_I(p) p
#define KOLM_TODSZ_ENTRY_CELL_C(p) p
#define KOLM_TODSZ_ENTRY_CELL_W(p) p
#define KOLM_TODSZ_ENTRY_CELL_R(p) kolm::trays::RealCells<double>{const_cast<double*>(p)}
#define KOLM_TODSZ_ENTRY_FILL(sep, pos, name, kind, elements, dir, ...) a.name = KOLM_TODSZ_ENTRY_CELL_##kind(name);

extern "C" {

KOLM_API void TOD_TRAYSZ(KOLM_TODSZ_ARGS(KOLM_ARG_PARAM)) {
  if (kolm::platform::refuse_null(__func__, KOLM_FIRST_NULL_ARGUMENT(TODSZ))) return;
  kolm::channel::ENGCTL& ctl = *ENGCTL;
  kolm::platform::at_boundary(
      [&] {
        kolm::channel::create_entry_objects(ctl);
        kolm::detailed_tray::TodSizingArgs<double> a;
        KOLM_TODSZ_ARGS(KOLM_TODSZ_ENTRY_FILL)
        kolm::detailed_tray::TODSZCOPY<double>(a);
      },
      [&ctl]() noexcept {
        kolm::channel::file_unexpected_exception(kolm::channel::from_handle<CQVKOLMResults>(ctl.RESOBJ));
      });
}

}  // extern "C"
