// C_SB capacity parameter instantiated with the reference types.
#include "sacado/sacado_real.h"

#include "trays/sieve_cap_flooding.cpp"

#define KOLM_CSB(F)                                                                                         \
  template void kolm::trays::CSBPARM<F>(std::int64_t, const F&, const F&, const F&, const F&, const F&, const F&, \
                                        const F&, F&);
KOLM_FOR_SACADO_TYPES(KOLM_CSB)
