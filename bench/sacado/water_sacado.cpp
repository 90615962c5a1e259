// Water properties instantiated with the reference types.
#include "sacado/sacado_real.h"

#include "catalogue/water_properties.cpp"

// The definitions come in with the catalogue .cpp included above; these explicit instantiations
// emit the three property functions for one type F.
#define KOLM_WATER(F)                                                          \
  template F kolm::catalogue::water_mass_density<F>(const F&);                 \
  template F kolm::catalogue::water_viscosity<F>(const F&);                    \
  template F kolm::catalogue::water_surface_tension<F>(const F&);
KOLM_FOR_SACADO_TYPES(KOLM_WATER)
