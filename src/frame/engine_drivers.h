// The drivers behind the engine entries. Each takes the arguments of its entry unchanged (the
// tables of kolm/engine.h). Until the tray engine provides its drivers they are recording
// stand-ins (frame/driver_stubs/); the packed-section driver is the packing engine's PACKSR.
#pragma once

#include <cstdint>

#include "kolm/engine.h"

namespace kolm::trays {
void TRAYRTDRV(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM));
void TRAYSZDRV(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM));
}  // namespace kolm::trays

namespace kolm::packing {
void PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM));
}  // namespace kolm::packing

namespace kolm::frame {

// The driver that QVKOLM_PACKSR calls: the packing engine's PACKSR unless another is installed
// (tests install a recording driver to see what the entry hands over); null restores PACKSR.
// Not thread-safe: install before any calculation starts.
using PackedSectionDriver = void (*)(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM));
void set_packed_section_driver(PackedSectionDriver driver);

}  // namespace kolm::frame
