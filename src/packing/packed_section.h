// The packed-section driver: sizes or rates the segments ISTART..IEND of a packed column
// section, iterates the diameter to a pressure-drop specification, and reports the worst codes
// through the message catalogue.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "kolm/engine.h"
#include "numeric/real.h"

namespace kolm::packing {

// The cells of one driver call, named as the arguments of QVKOLM_PACKSR. Per-stage arrays hold
// NSTG elements (stage s at element s - 1). The quantities the derivative twin carries are R;
// the others are the caller's cells.
template <class R>
struct PackedSectionCells {
  std::int64_t NSECT, NSTG, NSTGSEC, ISTART, IEND, KIND, IDPMETH, IPTYPE, IPSIZE, IPMAT, IPVEND;
  double* PFAC;
  R HETPIN, FOAM, OVDES;
  const R *WL, *WV, *QLIQ, *QVAP, *RHOL, *RHOV, *VISL, *VISV, *SIGMA, *FLOWPAR, *QRV;
  R* DIAM;  // in-out
  R FRACMAX;
  double CSFLOOD, CSDES, DPSECT, DPPERH;
  R *DSTAGE, *DPSTAGE;
  const R* PRES;
  R *FRCAP, *HETP;
  double *HPACK, *FRCAPMX, *DPSEC, *CSMAX, *AREA, *VOIDF;
  double CORRANG, CORRS, CORRC;
  double *STC1, *STC2, *STC3, *HOLDMX;
  std::int64_t* STICHDB;
  R* HOLD;
  std::int64_t IFLMETH;
  channel::ENGCTL* ENGCTL;
  std::int64_t* ISTAT;
  std::int64_t IMSGATE;
  std::int64_t* PKSRRES;
  double SHEET;
  std::int64_t* IUSR;
  std::int64_t NIUSR;
  double* RUSR;
  std::int64_t NRUSR;
  const double *WML, *WMV;
  double* RSEG;
  double* DNOM;
  double BSCL, BSCV;
  double* VLMAX;
  double* VL;
  double* WALLIS[9];
  const std::int64_t* PKOUTIDX;
  std::int64_t IUWRT, IPMOPT;
};

// The worst-code rule of a section: the first negative code stays, except that a parameter
// failure (below -100) replaces an ordinary one (-99 or above).
inline void keep_worst_code(std::int64_t code, std::int64_t& worst) {
  if (code < 0 && (worst == 0 || (code < -100 && worst >= -99))) worst = code;
}

// The driver over any real type (double: PACKSR; Dual: its derivative twin).
template <class R>
void packed_section(const PackedSectionCells<R>& c);

// The driver with the arguments of QVKOLM_PACKSR.
void PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM));

}  // namespace kolm::packing
