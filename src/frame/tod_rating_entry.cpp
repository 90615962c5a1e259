// The engine entry of the tray-section rating with the detailed tray model: a call with a null
// pointer the entry needs refused, the call-mode rule, then the driver with the arguments
// unchanged (in call mode 1 the driver itself leaves the stage ratio cells alone).
#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "channel/handles.h"
#include "channel/messages.h"
#include "detailed_tray/tod_section_rating.h"
#include "kolm/results.h"
#include "kolm/tod_rating.h"
#include "platform/boundary.h"

#define KOLM_TOD_ENTRY_CELL_I(p) p
#define KOLM_TOD_ENTRY_CELL_C(p) p
#define KOLM_TOD_ENTRY_CELL_W(p) p
#define KOLM_TOD_ENTRY_CELL_R(p) kolm::trays::RealCells<double>{const_cast<double*>(p)}
#define KOLM_TOD_ENTRY_FILL(sep, pos, name, kind, elements, dir, ...) a.name = KOLM_TOD_ENTRY_CELL_##kind(name);

extern "C" {

KOLM_API void TOD_TRAYRT(KOLM_TODRT_ARGS(KOLM_ARG_PARAM)) {
  if (kolm::platform::refuse_null(__func__, KOLM_FIRST_NULL_ARGUMENT(TODRT))) return;
  kolm::channel::ENGCTL& ctl = *ENGCTL;
  kolm::platform::at_boundary(
      [&] {
        kolm::channel::create_entry_objects(ctl);
        kolm::detailed_tray::TodRatingArgs<double> a;
        KOLM_TODRT_ARGS(KOLM_TOD_ENTRY_FILL)
        kolm::detailed_tray::TODRTDRV<double>(a);
      },
      [&ctl]() noexcept {
        kolm::channel::file_unexpected_exception(kolm::channel::from_handle<CQVKOLMResults>(ctl.RESOBJ));
      });
}

}  // extern "C"
