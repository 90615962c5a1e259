// Stand-ins for the structured-packing correlations (method-8 curves and the family model), until
// they are built: each writes the missing marker into its results and sets its codes to 0.
#include "packing/segment_routines.h"

namespace kolm::packing {

using numeric::RMISS;

template <class R>
void SULZPK(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
            const R&, R&, R& DSEG, const R&, const R&, R& FRAC, std::int64_t, R& DPSEG, std::int64_t& IFLCODE,
            std::int64_t& IDPCODE) {
  if (MODE == 2) {
    FRAC = RMISS;
  } else {
    DSEG = RMISS;
  }
  DPSEG = RMISS;
  IFLCODE = 0;
  IDPCODE = 0;
}

template <class R>
R SPFAMDRV(const R&, const R&, const R&, const R&, const R&, const R&, const R&, std::int64_t MODE, R& DSEG,
           std::int64_t, double&, R& VLOAD, double& AUX13, R& LLOAD, R& FRAC, double& AUX16, R& DPSEG, R&, R& HLSEG,
           const R&, std::int64_t& IFLCODE, std::int64_t, std::int64_t) {
  if (MODE == 1) {
    DSEG = RMISS;
  } else {
    FRAC = RMISS;
  }
  VLOAD = RMISS;
  AUX13 = RMISS;
  LLOAD = RMISS;
  AUX16 = RMISS;
  DPSEG = RMISS;
  HLSEG = RMISS;
  IFLCODE = 0;
  return FRAC;
}

#define KOLM_INSTANTIATE(R)               \
  template decltype(SULZPK<R>) SULZPK<R>; \
  template decltype(SPFAMDRV<R>) SPFAMDRV<R>;
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(numeric::Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::packing
