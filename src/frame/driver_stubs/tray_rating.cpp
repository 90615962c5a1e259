// Recording stand-in for the tray rating driver, until the tray engine provides it.
#include "frame/driver_stubs/recorder_impl.h"
#include "trays/tray_drivers.h"

namespace kolm::trays {

void TRAYRTDRV(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM)) {
  frame::driver_stubs::Recorder rec(frame::driver_stubs::Driver::TrayRating, 101, NSTG);
  KOLM_TRAYRT_ARGS(KOLM_STUB_SEE)
  // The per-tray volumes and froth height are written only when CALLMODE is not 1.
  if (ENGCTL->CALLMODE == 1) rec.skip({98, 99, 100});
  KOLM_TRAYRT_ARGS(KOLM_STUB_WRITE)
}

}  // namespace kolm::trays
