// Exported derivative entries of the tray section rating and sizing: the call-mode rule of the
// base entries, then the drivers' Dual instantiations over the arguments and derivative arrays.
#include "channel/entry_arguments.h"
#include "channel/messages.h"
#include "derivatives/derivative_entry_cells.h"
#include "derivatives/derivative_entry_tables.h"
#include "numeric/twin_entry.h"
#include "trays/tray_drivers.h"

namespace {

using kolm::numeric::Dual;
using kolm::trays::RealCells;

#define KOLM_G_FILL_TRAYRT(sep, pos, name, kind, elements, dir, ...) \
  a.name = KOLM_CAT3(KOLM_G_CELL_##kind##_, KOLM_ACTIVITY(KOLM_TRAYRT_ACT_##name), )(name, elements)
#define KOLM_G_FILL_TRAYSZ(sep, pos, name, kind, elements, dir, ...) \
  a.name = KOLM_CAT3(KOLM_G_CELL_##kind##_, KOLM_ACTIVITY(KOLM_TRAYSZ_ACT_##name), )(name, elements)

}  // namespace

extern "C" {

KOLM_API void G_QVKOLM_TRAYRT(const int64_t* g_p_ KOLM_TRAYRT_ARGS(KOLM_G_TRAYRT_PARAM)) {
  const kolm::numeric::TwinCall call(*g_p_);  // above 100 directions the process ends here
  try {
    // In call mode 1 the driver writes no volumes nor froth heights (arguments 203 to 211).
    kolm::channel::create_entry_objects(*ENGCTL);
    // Values only: the base driver over the caller's cells computes the same values and writes
    // no derivative array.
    if (call.values_only()) {
      kolm::trays::TrayRatingArgs<double> a;
      KOLM_TRAYRT_ARGS(KOLM_BASE_FILL)
      return kolm::trays::tray_rating_driver<double>(a);
    }
    // One direction (a directional derivative) runs on the single-direction type.
    const auto rate = [&]<class R>() {
      kolm::trays::TrayRatingArgs<R> a;
      KOLM_TRAYRT_ARGS(KOLM_G_FILL_TRAYRT)
      kolm::trays::tray_rating_driver<R>(a);
    };
    call.with_derivative_type(rate);
  } catch (...) {
  }
}

KOLM_API void G_QVKOLM_TRAYSZ(const int64_t* g_p_ KOLM_TRAYSZ_ARGS(KOLM_G_TRAYSZ_PARAM)) {
  const kolm::numeric::TwinCall call(*g_p_);
  try {
    kolm::channel::create_entry_objects(*ENGCTL);
    if (call.values_only()) {
      kolm::trays::TraySizingArgs<double> a;
      KOLM_TRAYSZ_ARGS(KOLM_BASE_FILL)
      return kolm::trays::tray_sizing_driver<double>(a);
    }
    const auto size = [&]<class R>() {
      kolm::trays::TraySizingArgs<R> a;
      KOLM_TRAYSZ_ARGS(KOLM_G_FILL_TRAYSZ)
      kolm::trays::tray_sizing_driver<R>(a);
    };
    call.with_derivative_type(size);
  } catch (...) {
  }
}

}  // extern "C"
