// The packed-section driver: sizes or rates the segments ISTART..IEND of a packed column
// section, iterates the diameter to a pressure-drop specification, and reports the worst codes
// through the message catalogue.
#pragma once

#include <cstdint>

#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "kolm/engine.h"
#include "numeric/real.h"

namespace kolm::packing {

namespace detail {
// Element i of a per-stage argument: the value, and for the twin the derivative column i.
inline double stage_element(double*, const double* x, const double*, std::int64_t, std::size_t i) { return x[i]; }
inline numeric::Dual stage_element(numeric::Dual*, const double* x, const double* g, std::int64_t ldg,
                                   std::size_t i) {
  numeric::Dual r(x[i], numeric::Dual::Unset{});
  const int n = numeric::active_directions();
  if (g == nullptr) {
    numeric::detail::fill_zero(r.d, n);
  } else {
    const double* col = g + static_cast<std::int64_t>(i) * ldg;
    for (int k = 0; k < n; ++k) r.d[k] = col[k];  // a column may end at n: no block copy
  }
  return r;
}
}  // namespace detail

// A per-stage input as the driver reads it: the caller's values and, for the twin, the
// derivative columns (column i, of stage i + 1, at i x ldg; null: no derivatives). Only the
// section's stages are read.
template <class R>
struct StageValues {
  const double* x = nullptr;
  const double* g = nullptr;
  std::int64_t ldg = 0;
  R operator[](std::size_t i) const { return detail::stage_element(static_cast<R*>(nullptr), x, g, ldg, i); }
  // The value of element i alone, its derivative column left unread.
  double value(std::size_t i) const { return x[i]; }
};

// A per-stage result: written stage by stage, values and (twin) derivative columns.
template <class R>
struct StageResults {
  double* x = nullptr;
  double* g = nullptr;
  std::int64_t ldg = 0;
  R operator[](std::size_t i) const { return StageValues<R>{x, g, ldg}[i]; }
  double value(std::size_t i) const { return x[i]; }
  void set(std::size_t i, const R& v) const {
    x[i] = numeric::value(v);
    if constexpr (numeric::is_dual<R>) {
      if (g != nullptr) {
        double* col = g + static_cast<std::int64_t>(i) * ldg;
        for (int k = 0; k < numeric::active_directions(); ++k) col[k] = v.d[k];
      }
    }
  }
};

// The cells of one driver call, named as the arguments of QVKOLM_PACKSR. Per-stage arrays hold
// NSTG elements (stage s at element s - 1). The quantities the derivative twin carries are R;
// the others are the caller's cells.
template <class R>
struct PackedSectionCells {
  std::int64_t NSECT, NSTG, NSTGSEC, ISTART, IEND, KIND, IDPMETH, IPTYPE, IPSIZE, IPMAT, IPVEND;
  double* PFAC;
  R HETPIN, FOAM, OVDES;
  StageValues<R> WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, FLOWPAR, QRV;
  R* DIAM;  // in-out
  R FRACMAX;
  double CSFLOOD, CSDES, DPSECT, DPPERH;
  StageResults<R> DSTAGE, DPSTAGE;
  StageValues<R> PRES;
  StageResults<R> FRCAP, HETP;
  double *HPACK, *FRCAPMX, *DPSEC, *CSMAX, *AREA, *VOIDF;
  double CORRANG, CORRS, CORRC;
  double *STC1, *STC2, *STC3, *HOLDMX;
  std::int64_t* STICHDB;
  StageResults<R> HOLD;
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
