// Two-pass geometry instantiated with the reference types.
#include "sacado/sacado_real.h"

#include "trays/pass_geometry.cpp"

#define KOLM_PASSGEO(F) template void kolm::trays::PASSGEO2<F>(kolm::trays::PassGeometry<F>&);
KOLM_FOR_SACADO_TYPES(KOLM_PASSGEO)
