// Recording stand-in for the tray sizing driver, until the tray engine provides it.
#include "frame/driver_stubs/recorder_impl.h"
#include "trays/tray_drivers.h"

namespace kolm::trays {

void TRAYSZDRV(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM)) {
  frame::driver_stubs::Recorder rec(frame::driver_stubs::Driver::TraySizing, 61, NSTG);
  KOLM_TRAYSZ_ARGS(KOLM_STUB_SEE)
  KOLM_TRAYSZ_ARGS(KOLM_STUB_WRITE)
}

}  // namespace kolm::trays
