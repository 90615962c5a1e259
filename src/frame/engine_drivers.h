// The drivers behind the engine entries. Each takes the arguments of its entry unchanged (the
// tables of kolm/engine.h). The tray drivers are the tray engine's (trays/tray_drivers.h); the
// packed-section driver is a recording stand-in until the packing engine provides it
// (frame/driver_stubs/).
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "kolm/engine.h"
#include "packing/packed_section_driver.h"
#include "trays/tray_drivers.h"


namespace kolm::frame {

// The tray drivers the entries QVKOLM_TRAYRT and QVKOLM_TRAYSZ continue in. Internal hook: a test
// installs drivers of its own in their place to see what an entry hands on; nullptr restores the
// engine's driver.
using TrayRatingDriver = void (*)(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM));
using TraySizingDriver = void (*)(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM));
void install_tray_drivers(TrayRatingDriver rating, TraySizingDriver sizing);


}  // namespace kolm::frame
