// The engine entries: the call-mode rule, then the driver with the arguments unchanged.
#include <cstdint>

#include "channel/engctl.h"
#include "frame/engine_drivers.h"
#include "kolm/engine.h"
#include "kolm/messages.h"

namespace kolm::frame {

using channel::ENGCTL;
using channel::kCallModeCreate;

namespace {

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

PackedSectionDriver installed_packed_section_driver = nullptr;

}  // namespace

void set_packed_section_driver(PackedSectionDriver driver) { installed_packed_section_driver = driver; }

}  // namespace kolm::frame

extern "C" {

KOLM_API void QVKOLM_PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM)) {
  kolm::frame::create_entry_objects(*ENGCTL);
  const kolm::frame::PackedSectionDriver driver = kolm::frame::installed_packed_section_driver != nullptr
                                                      ? kolm::frame::installed_packed_section_driver
                                                      : &kolm::packing::PACKSR;
  driver(KOLM_PACKSR_ARGS(KOLM_ARG_NAME));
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
  kolm::trays::TRAYRTDRV(KOLM_TRAYRT_ARGS(KOLM_ARG_NAME));
}

KOLM_API void QVKOLM_TRAYSZ(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM)) {
  kolm::frame::create_entry_objects(*ENGCTL);
  kolm::trays::TRAYSZDRV(KOLM_TRAYSZ_ARGS(KOLM_ARG_NAME));
}

}  // extern "C"
