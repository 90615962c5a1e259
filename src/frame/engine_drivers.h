// The drivers behind the engine entries. Each takes the arguments of its entry unchanged (the
// tables of kolm/engine.h). Until the tray and packing engines provide them they are recording
// stand-ins (frame/driver_stubs/).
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
