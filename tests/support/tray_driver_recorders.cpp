// Recording stand-ins of the tray rating and sizing drivers (see tray_driver_recorders.h).
#include "support/tray_driver_recorders.h"

#include "channel/entry_arguments.h"
#include "support/driver_stubs/recorder_impl.h"
#include "frame/engine_drivers.h"

namespace kolm::testing {

namespace {

void record_tray_rating(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM)) {
  driver_stubs::Recorder rec(driver_stubs::Driver::TrayRating, 101, NSTG);
  KOLM_TRAYRT_ARGS(KOLM_STUB_SEE)
  // The per-tray volumes and froth height are written only when CALLMODE is not 1.
  if (ENGCTL->CALLMODE == 1) rec.skip({98, 99, 100});
  KOLM_TRAYRT_ARGS(KOLM_STUB_WRITE)
}

void record_tray_sizing(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM)) {
  driver_stubs::Recorder rec(driver_stubs::Driver::TraySizing, 61, NSTG);
  KOLM_TRAYSZ_ARGS(KOLM_STUB_SEE)
  KOLM_TRAYSZ_ARGS(KOLM_STUB_WRITE)
}

}  // namespace

RecordingTrayDrivers::RecordingTrayDrivers() {
  driver_stubs::reset(driver_stubs::Driver::TrayRating);
  driver_stubs::reset(driver_stubs::Driver::TraySizing);
  frame::install_tray_drivers(record_tray_rating, record_tray_sizing);
}

RecordingTrayDrivers::~RecordingTrayDrivers() { frame::install_tray_drivers(nullptr, nullptr); }

}  // namespace kolm::testing
