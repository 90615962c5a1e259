// The packed section driver behind the engine entry QVKOLM_PACKSR. It takes the arguments of the
// entry unchanged (the argument table of channel/entry_arguments.h).
#pragma once

#include "channel/entry_arguments.h"
#include "kolm/engine.h"

namespace kolm::packing {
void PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM));
}  // namespace kolm::packing
