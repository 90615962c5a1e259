// Flow-path lengths instantiated with the reference types.
#include "sacado/sacado_real.h"

#include "trays/tray_defaults.cpp"

#define KOLM_DEFAULTS(F) template void kolm::trays::FLOWPATHL<F>(std::int64_t, const F&, const F*, const F*, F*);
KOLM_FOR_SACADO_TYPES(KOLM_DEFAULTS)
