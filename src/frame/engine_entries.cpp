// The engine entries: the call-mode rule, then the driver with the arguments unchanged.
#include <cstdint>

#include "channel/engctl.h"
#include "frame/engine_drivers.h"
#include "kolm/engine.h"
#include "kolm/messages.h"

namespace kolm::frame {

using channel::ENGCTL;
using channel::kCallModeCreate;

// Call mode 1: the entry creates the diagnostic object (unit NH, level OBJLEVEL) and the results
// list the calculation reports to; a handle stays 0 when its object cannot be created, and the
// calculation then runs without it. Any other mode keeps the handles the caller supplied.
bool create_entry_objects(ENGCTL& ctl) {
  if (ctl.CALLMODE != kCallModeCreate) return false;
  static std::int64_t err = 0;  // nobody reads it: a missing object only silences the engine
  ctl.DIAGOBJ = 0;
  ctl.RESOBJ = 0;
  CREATE_DIAGOBJECT_F(&ctl.NH, &ctl.OBJLEVEL, &ctl.DIAGOBJ, &err);
  CREATE_RESULTSOBJECT_F(&ctl.RESOBJ, &err);
  return true;
}

namespace {

TrayRatingDriver g_rating_driver = nullptr;
TraySizingDriver g_sizing_driver = nullptr;

// Every entry runs behind this guard: no exception reaches the host.
template <class F>
void guarded(F&& body) {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace

void install_tray_drivers(TrayRatingDriver rating, TraySizingDriver sizing) {
  g_rating_driver = rating;
  g_sizing_driver = sizing;
}

}  // namespace kolm::frame

extern "C" {

KOLM_API void QVKOLM_PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM)) {
  kolm::frame::create_entry_objects(*ENGCTL);
  kolm::packing::PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_NAME));
}

KOLM_API void QVKOLM_TRAYRT(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM)) {
  if (kolm::frame::create_entry_objects(*ENGCTL)) {
    // The driver does not write the per-tray volumes and froth height in this mode; it receives
    // private cells so that the caller's arrays stay untouched.
    static double volume_on_tray = 0.0, volume_in_downcomer = 0.0, froth_height = 0.0;
    VOLTRAY = &volume_on_tray;
    VOLDC = &volume_in_downcomer;
    HFROTH = &froth_height;
  }
  const auto driver = kolm::frame::g_rating_driver ? kolm::frame::g_rating_driver : kolm::trays::TRAYRTDRV;
  kolm::frame::guarded([&] { driver(KOLM_TRAYRT_ARGS(KOLM_ARG_NAME)); });
}

KOLM_API void QVKOLM_TRAYSZ(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM)) {
  kolm::frame::create_entry_objects(*ENGCTL);
  const auto driver = kolm::frame::g_sizing_driver ? kolm::frame::g_sizing_driver : kolm::trays::TRAYSZDRV;
  kolm::frame::guarded([&] { driver(KOLM_TRAYSZ_ARGS(KOLM_ARG_NAME)); });
}

}  // extern "C"
