// Circle geometry instantiated with the reference types.
#include "sacado/sacado_real.h"

#include "trays/circle_geometry.h"

// Only the routines below are instantiated: the downcomer-width residual chooses between two
// expressions of different types, which Sacado's expressions do not allow.
#include "trays/circle_geometry.cpp"  // NOLINT

#define KOLM_CIRCLE(F)                                                                  \
  template F kolm::trays::KOLM_CALARE<F>(const F&, const F&, const F&);                 \
  template F kolm::trays::CHORDL<F>(const F&, const F&);                                \
  template F kolm::trays::CHORDL2<F>(const F&, const F&);
KOLM_FOR_SACADO_TYPES(KOLM_CIRCLE)
