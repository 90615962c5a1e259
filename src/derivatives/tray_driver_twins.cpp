// Exported derivative entries of the tray section rating and sizing: the guard of the twins, the
// call-mode rule of the base entries, then the drivers' base (values only), Dual1 (one
// direction) or Dual instantiations over the arguments and derivative arrays.
#include "channel/entry_arguments.h"
#include "channel/messages.h"
#include "derivatives/derivative_entry_cells.h"
#include "derivatives/derivative_entry_tables.h"
#include "derivatives/twin_guard.h"
#include "numeric/twin_entry.h"
#include "trays/tray_drivers.h"
#include "platform/float_modes.h"

namespace {

using kolm::numeric::Dual;
using kolm::trays::RealCells;

#define KOLM_G_FILL_TRAYRT(sep, pos, name, kind, elements, dir, ...) \
  a.name = KOLM_CAT3(KOLM_G_CELL_##kind##_, KOLM_ACTIVITY(KOLM_TRAYRT_ACT_##name), )(name, elements)
#define KOLM_G_FILL_TRAYSZ(sep, pos, name, kind, elements, dir, ...) \
  a.name = KOLM_CAT3(KOLM_G_CELL_##kind##_, KOLM_ACTIVITY(KOLM_TRAYSZ_ACT_##name), )(name, elements)

// The record of real type R filled from the entry's arguments, and the driver over it. Written
// out in each branch rather than as a lambda over R: a lambda's capture of every argument would
// be formed ahead of the values-only branch and cost that call as much as its arguments.
#define KOLM_G_RUN(Args, ARGS, FILL, driver, R) \
  {                                             \
    kolm::trays::Args<R> a;                     \
    ARGS(FILL)                                  \
    kolm::trays::driver<R>(a);                  \
  }
// Values only: the base driver over the caller's cells computes the same values and writes no
// derivative array. One direction (a directional derivative) runs on the single-direction type.
#define KOLM_G_DISPATCH(Args, ARGS, FILL, driver)                   \
  if (call.values_only())                                           \
    KOLM_G_RUN(Args, ARGS, KOLM_BASE_FILL, driver, double)          \
  else if (call.single_direction())                                 \
    KOLM_G_RUN(Args, ARGS, FILL, driver, kolm::numeric::Dual1)      \
  else                                                              \
    KOLM_G_RUN(Args, ARGS, FILL, driver, Dual)

}  // namespace

extern "C" {

KOLM_API void G_QVKOLM_TRAYRT(const int64_t* g_p_ KOLM_TRAYRT_ARGS(KOLM_G_TRAYRT_PARAM)) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_TWIN_TABLE_REFUSED(g_p_, TRAYRT)) return;
  const kolm::numeric::TwinCall call(*g_p_);
  try {
    // In call mode 1 the driver writes no volumes nor froth heights (arguments 203 to 211).
    kolm::channel::create_entry_objects(*ENGCTL);
    KOLM_G_DISPATCH(TrayRatingArgs, KOLM_TRAYRT_ARGS, KOLM_G_FILL_TRAYRT, tray_rating_driver)
  } catch (...) {
  }
}

KOLM_API void G_QVKOLM_TRAYSZ(const int64_t* g_p_ KOLM_TRAYSZ_ARGS(KOLM_G_TRAYSZ_PARAM)) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_TWIN_TABLE_REFUSED(g_p_, TRAYSZ)) return;
  const kolm::numeric::TwinCall call(*g_p_);
  try {
    kolm::channel::create_entry_objects(*ENGCTL);
    KOLM_G_DISPATCH(TraySizingArgs, KOLM_TRAYSZ_ARGS, KOLM_G_FILL_TRAYSZ, tray_sizing_driver)
  } catch (...) {
  }
}

}  // extern "C"
