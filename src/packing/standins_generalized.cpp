// Stand-ins for the generalized pressure-drop correlations, the Stichlmair model, the Raschig
// method and the Norton, cascade mini-ring, Glitsch grid and Goodloe correlations, until they are
// built: each writes the missing marker into its results and sets its codes to 0.
#include "packing/segment_routines.h"

namespace kolm::packing {

using numeric::RMISS;

template <class R>
void NORGPDC(double, const R&, const R&, const R&, const R&, const R&, const R&, const R&, R&, R& DPSEG,
             std::int64_t& IDPCODE) {
  DPSEG = RMISS;
  IDPCODE = 0;
}

template <class R>
void CMRGPDC(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
             const R&, const R&, R&, R& DSEG, const R&, const R&, R& FRAC, double, R& DPSEG, std::int64_t& IFLCODE,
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
void IMTPPK(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
            const R&, R&, const R&, const R&, R& DSEG, R& FRAC, std::int64_t, std::int64_t, double&, R& DPSEG,
            std::int64_t& IFLCODE, std::int64_t& IDPCODE) {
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
void GLGRID(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
            const R&, R&, R& DSEG, const R&, const R&, R& FRAC, R& DPSEG, std::int64_t& IFLCODE,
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
void GOODLOEPK(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
               const R&, const R&, R&, R& DSEG, const R&, const R&, R& FRAC, R& DPSEG, std::int64_t& IFLCODE,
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

#define KOLM_INSTANTIATE(R)                         \
  template decltype(NORGPDC<R>) NORGPDC<R>;         \
  template decltype(CMRGPDC<R>) CMRGPDC<R>;         \
  template decltype(IMTPPK<R>) IMTPPK<R>;           \
  template decltype(GLGRID<R>) GLGRID<R>;           \
  template decltype(GOODLOEPK<R>) GOODLOEPK<R>;
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(numeric::Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::packing
