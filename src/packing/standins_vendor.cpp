// Stand-ins for the Koch-Glitsch packing model and the outside packing-vendor
// component client, until they are built: each writes the missing marker into its results and
// sets its codes to 0; the vendor component reports itself as not installed (status -1000).
#include "packing/segment_routines.h"

namespace kolm::packing {

using numeric::RMISS;

template <class R>
void KGPACK(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
            R&, R& DSEG, const R&, const R&, std::int64_t, R& FRAC, double, R& DPSEG, std::int64_t& IFLCODE,
            std::int64_t& IDPCODE, std::int64_t, std::int64_t) {
  if (MODE == 1) {
    DSEG = RMISS;
  } else {
    FRAC = RMISS;
  }
  DPSEG = RMISS;
  IFLCODE = 0;
  IDPCODE = 0;
}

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

#define KOLM_INSTANTIATE(R)                     \
  template decltype(KGPACK<R>) KGPACK<R>;
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(numeric::Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::packing
