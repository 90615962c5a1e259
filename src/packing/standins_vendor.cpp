// Stand-in for the outside packing-vendor component client until it is built: it reports the
// component as not installed (status -1000) with its outputs missing.
#include "packing/segment_routines.h"

namespace kolm::packing {

using numeric::RMISS;

void CALLSULZERDLL_F(std::int64_t MODE, std::int64_t, std::int64_t, std::int64_t, double& DSEG, double, double, double,
                     double, double, double, double, double, double& FRAC, double& AUXRES1, double& AUXRES2,
                     double& DPSEG, double, double& HLSEG, std::int64_t& STATUS) {
  if (MODE == 1) {
    DSEG = RMISS;
  } else {
    FRAC = RMISS;
  }
  AUXRES1 = RMISS;
  AUXRES2 = RMISS;
  DPSEG = RMISS;
  HLSEG = RMISS;
  STATUS = -1000;
}


}  // namespace kolm::packing
