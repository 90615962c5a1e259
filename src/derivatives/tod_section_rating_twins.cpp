// Exported derivative entry of the tray-section rating with the detailed tray model: the guard of
// the twins, the call-mode rule of the base entry, then TODRTDRV over the arguments and
// derivative arrays: its base instantiation with values only, Dual1 with one direction, Dual with
// more.
#include "channel/entry_arguments.h"
#include "channel/messages.h"
#include "derivatives/derivative_entry_tables.h"
#include "detailed_tray/tod_section_rating.h"
#include "derivatives/derivative_entry_cells.h"
#include "derivatives/twin_guard.h"
#include "kolm/tod_rating.h"
#include "numeric/twin_entry.h"
#include "platform/float_modes.h"

namespace {

using kolm::numeric::Dual;
using kolm::trays::RealCells;

#define KOLM_G_FILL_TODRT(sep, pos, name, kind, elements, dir, ...) \
  a.name = KOLM_CAT3(KOLM_G_CELL_##kind##_, KOLM_ACTIVITY(KOLM_TODRT_ACT_##name), )(name, elements)

}  // namespace

extern "C" {

KOLM_API void G_TOD_TRAYRT(const int64_t* g_p_ KOLM_TODRT_ARGS(KOLM_G_TODRT_PARAM)) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_TWIN_TABLE_REFUSED(g_p_, TODRT)) return;
  const kolm::numeric::TwinCall call(*g_p_);
  try {
    // In call mode 1 the driver neither reads nor writes the stage ratio cells (203 to 211).
    kolm::channel::create_entry_objects(*ENGCTL);
    if (call.values_only()) {
      // The base driver over the caller's cells computes the same values and writes no
      // derivative array.
      kolm::detailed_tray::TodRatingArgs<double> a;
      KOLM_TODRT_ARGS(KOLM_BASE_FILL)
      kolm::detailed_tray::TODRTDRV<double>(a);
    } else if (call.single_direction()) {
      // One direction (a directional derivative) runs on the single-direction type.
      kolm::detailed_tray::TodRatingArgs<kolm::numeric::Dual1> a;
      KOLM_TODRT_ARGS(KOLM_G_FILL_TODRT)
      kolm::detailed_tray::TODRTDRV<kolm::numeric::Dual1>(a);
    } else {
      kolm::detailed_tray::TodRatingArgs<Dual> a;
      KOLM_TODRT_ARGS(KOLM_G_FILL_TODRT)
      kolm::detailed_tray::TODRTDRV<Dual>(a);
    }
  } catch (...) {
  }
}

}  // extern "C"
