// The drivers behind the engine entries. Each takes the arguments of its entry unchanged (the
// tables of channel/entry_arguments.h): the tray engine's drivers (trays/tray_drivers.h) and the packing
// engine's PACKSR (packing/packed_section_driver.h).
#pragma once

#include <cstdint>

#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "kolm/engine.h"
#include "packing/packed_section_driver.h"
#include "trays/tray_drivers.h"

namespace kolm::frame {

// Internal hooks: a test installs drivers of its own in place of the engine's to see what an
// entry hands on; nullptr restores the engine's driver. Not thread-safe: install before any
// calculation starts.
using TrayRatingDriver = void (*)(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM));
using TraySizingDriver = void (*)(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM));
void install_tray_drivers(TrayRatingDriver rating, TraySizingDriver sizing);

using PackedSectionDriver = void (*)(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM));
void install_packed_section_driver(PackedSectionDriver driver);

}  // namespace kolm::frame
