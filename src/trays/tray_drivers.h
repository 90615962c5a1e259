// The tray section drivers behind the engine entries QVKOLM_TRAYRT and QVKOLM_TRAYSZ. Each takes
// the arguments of its entry unchanged (the argument tables of kolm/engine.h).
#pragma once

#include "kolm/engine.h"

namespace kolm::trays {
void TRAYRTDRV(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM));
void TRAYSZDRV(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM));
}  // namespace kolm::trays
