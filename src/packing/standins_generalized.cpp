// Stand-ins for the generalized pressure-drop correlations, the Stichlmair model, the Raschig
// method and the Norton, cascade mini-ring, Glitsch grid and Goodloe correlations, until they are
// built: each writes the missing marker into its results and sets its codes to 0.
#include "packing/segment_routines.h"

namespace kolm::packing {

using numeric::RMISS;

// No input is read, and the unnamed writable reference keeps the caller's value. The code of 0
// does not tell a missing drop from a computed one, so a caller has to test DPSEG itself.
template <class R>
void TSAIDP(std::int64_t, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
            const R&, R&, const R&, const R&, const R&, double, R& DPSEG, std::int64_t& IDPCODE) {
  DPSEG = RMISS;
  IDPCODE = 0;
}

// Takes one constant reference fewer than TSAIDP ahead of the unnamed writable one, so the two
// argument lists are not interchangeable.
template <class R>
void PKDPM2(std::int64_t, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, R&,
            const R&, const R&, const R&, double, R& DPSEG, std::int64_t& IDPCODE) {
  DPSEG = RMISS;
  IDPCODE = 0;
}

// There is no mode here, and the first argument is a double; an integer passed in its place would
// be converted without an error.
template <class R>
void NORGPDC(double, const R&, const R&, const R&, const R&, const R&, const R&, const R&, R&, R& DPSEG,
             std::int64_t& IDPCODE) {
  DPSEG = RMISS;
  IDPCODE = 0;
}

// The mode decides which of DSEG and FRAC is a result. MODE 2 marks FRAC and keeps the given
// diameter; any other value, 1 or 0 alike, marks DSEG and keeps the given fraction.
template <class R>
void CMRGPDC(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
             const R&, const R&, R&, R& DSEG, const R&, const R&, R& FRAC, double, R& DPSEG, std::int64_t& IFLCODE,
             std::int64_t& IDPCODE) {
  // Only the unknown of the mode may be overwritten: the other cell is the caller's input and has
  // to survive the call.
  if (MODE == 2) {
    FRAC = RMISS;
  } else {
    DSEG = RMISS;
  }
  DPSEG = RMISS;
  IFLCODE = 0;
  IDPCODE = 0;
}

// DSEG and FRAC stand side by side here, whereas CMRGPDC has two constant references between them.
// The unnamed double reference is not written, so a missing value passed in it stays missing.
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

// The argument order is that of CMRGPDC without the double after FRAC.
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

// The signature equals that of GLGRID, so the compiler does not notice a call of one in place of
// the other.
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

// The mode is unnamed because the same results are written in rating and sizing: the drop and its
// code. The diameter and the fraction are not touched.
template <class R>
void BRFDP(std::int64_t, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
           const R&, R&, const R&, const R&, const R&, std::int64_t, double, double, double, double, R& DPSEG,
           std::int64_t& IDPCODE) {
  DPSEG = RMISS;
  IDPCODE = 0;
}

// Has the same signature as TSAIDP, so a mix-up of the two compiles without a message.
template <class R>
void ECKGPDC(std::int64_t, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
             const R&, R&, const R&, const R&, const R&, double, R& DPSEG, std::int64_t& IDPCODE) {
  DPSEG = RMISS;
  IDPCODE = 0;
}

// Covers flooding alone: there is no drop among the arguments, and IFLCODE is the single code.
template <class R>
void KOLM_ECKERT(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
                 const R&, const R&, R&, R& DSEG, const R&, const R&, R& FRAC, double, std::int64_t& IFLCODE) {
  if (MODE == 2) {
    FRAC = RMISS;
  } else {
    DSEG = RMISS;
  }
  IFLCODE = 0;
}

// Any mode other than 2 counts as sizing and marks DSEG.
template <class R>
void STFLOOD(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, R& DSEG,
             R& FRAC, double, double, double, double, double, const R&, std::int64_t& IFLCODE) {
  if (MODE == 2) {
    FRAC = RMISS;
  } else {
    DSEG = RMISS;
  }
  IFLCODE = 0;
}

// HOLD comes before DPSEG in the argument list; both are of type R&, so swapped arguments would
// compile.
template <class R>
void STDPHOLD(std::int64_t, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
              const R&, double, double, double, double, double, R&, const R&, R& HOLD, R& DPSEG,
              std::int64_t& IDPCODE) {
  HOLD = RMISS;
  DPSEG = RMISS;
  IDPCODE = 0;
}

// MODE is the second argument; the integer before it is ignored, and passing the mode there would
// leave the choice between FRAC and DSEG to the wrong value.
template <class R>
void KOLM_RASCHG(std::int64_t, std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
                 const R&, R&, R& DSEG, const R&, const R&, R& FRAC, double, double, double, double, double, double,
                 double, double, double, double, R& DPSEG, R& HLSEG, double& CRSEG, std::int64_t, std::int64_t& IFLCODE,
                 std::int64_t& IDPCODE) {
  if (MODE == 2) {
    FRAC = RMISS;
  } else {
    DSEG = RMISS;
  }
  DPSEG = RMISS;
  HLSEG = RMISS;
  // CRSEG is a plain double in both instantiations, so it carries no derivative even when R is
  // numeric::Dual.
  CRSEG = RMISS;
  IFLCODE = 0;
  IDPCODE = 0;
}

// FRAC precedes DSEG here, the reverse of CMRGPDC, and both are writable references of one type,
// so the order needs care at the call. One CODE serves the whole result, and the trailing integer
// is ignored.
template <class R>
void GPDC85PK(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
              const R&, R&, const R&, R& FRAC, const R&, R& DSEG, double, R& DPSEG, std::int64_t& CODE, std::int64_t) {
  if (MODE == 2) {
    FRAC = RMISS;
  } else {
    DSEG = RMISS;
  }
  DPSEG = RMISS;
  CODE = 0;
}

// Argument for argument the signature of GPDC85PK, so one call pattern fits both.
template <class R>
void SLEPK(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
           R&, const R&, R& FRAC, const R&, R& DSEG, double, R& DPSEG, std::int64_t& CODE, std::int64_t) {
  if (MODE == 2) {
    FRAC = RMISS;
  } else {
    DSEG = RMISS;
  }
  DPSEG = RMISS;
  CODE = 0;
}

// As GPDC85PK but without the trailing integer.
template <class R>
void ROBBINSPK(std::int64_t MODE, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
               const R&, R&, const R&, R& FRAC, const R&, R& DSEG, double, R& DPSEG, std::int64_t& CODE) {
  if (MODE == 2) {
    FRAC = RMISS;
  } else {
    DSEG = RMISS;
  }
  DPSEG = RMISS;
  CODE = 0;
}

// decltype supplies the function type, so the long parameter lists are not repeated. The template
// bodies are visible in this source file only: a routine left out of the list compiles here but
// fails to link where it is called.
#define KOLM_INSTANTIATE(R)                         \
  template decltype(TSAIDP<R>) TSAIDP<R>;           \
  template decltype(PKDPM2<R>) PKDPM2<R>;           \
  template decltype(NORGPDC<R>) NORGPDC<R>;         \
  template decltype(CMRGPDC<R>) CMRGPDC<R>;         \
  template decltype(IMTPPK<R>) IMTPPK<R>;           \
  template decltype(GLGRID<R>) GLGRID<R>;           \
  template decltype(GOODLOEPK<R>) GOODLOEPK<R>;     \
  template decltype(BRFDP<R>) BRFDP<R>;             \
  template decltype(ECKGPDC<R>) ECKGPDC<R>;         \
  template decltype(KOLM_ECKERT<R>) KOLM_ECKERT<R>; \
  template decltype(STFLOOD<R>) STFLOOD<R>;         \
  template decltype(STDPHOLD<R>) STDPHOLD<R>;       \
  template decltype(KOLM_RASCHG<R>) KOLM_RASCHG<R>; \
  template decltype(GPDC85PK<R>) GPDC85PK<R>;       \
  template decltype(SLEPK<R>) SLEPK<R>;             \
  template decltype(ROBBINSPK<R>) ROBBINSPK<R>;
// The macro's last line brings its own semicolon, so none follows here. An instantiation for a
// further real type needs its own line.
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(numeric::Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::packing
