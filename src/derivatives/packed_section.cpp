// Exported derivative entry of the packed-section calculation.
#include <cstdint>

#include "kolm/messages.h"
#include "kolm/packing_engine.h"
#include "numeric/twin_entry.h"
#include "packing/packed_section.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::TwinCall;

// A per-stage argument: its values and, with directions, its derivative columns.
kolm::packing::StageValues<Dual> in(const TwinCall& call, const double* x, const double* g,
                                    const std::int64_t* ldg) {
  // With no directions, or with a null derivative array, the view gets a null column pointer and a
  // leading dimension of 0. The test stands ahead of the read of *ldg, so ldg may be null in both
  // of these cases.
  if (call.values_only() || g == nullptr) return {x, nullptr, 0};
  // The view points into the host's arrays and copies nothing, so x and g must stay valid until
  // packed_section has returned. *ldg is the step from one stage's derivative column to the next:
  // with *ldg = 5, the column of stage 3 starts at g[10].
  return {x, g, *ldg};
}
// The same rule for a result, over writable arrays: what the calculation puts through the view
// lands in the host's memory at once, with no copy-back step afterwards.
kolm::packing::StageResults<Dual> out(const TwinCall& call, double* x, double* g, const std::int64_t* ldg) {
  if (call.values_only() || g == nullptr) return {x, nullptr, 0};
  return {x, g, *ldg};
}

}  // namespace

extern "C" {

// Wraps the host's pointers in one PackedSectionCells<Dual>, runs packed_section on it and hands
// the diameter back. The direction count is read first, because in, out and call.load all depend
// on it. Scalar inputs are dereferenced while the cells are built, whatever the direction count,
// so they must point at real values even in a values-only call. Arguments without a g_ partner
// carry no derivatives in either direction.
KOLM_API void G_QVKOLM_PACKSR(const int64_t* g_p_, const int64_t* NSECT, const int64_t* NSTG, const int64_t* NSTGSEC,
                              const int64_t* ISTART, const int64_t* IEND, const int64_t* KIND, const int64_t* IDPMETH,
                              const int64_t* IPTYPE, const int64_t* IPSIZE, const int64_t* IPMAT,
                              const int64_t* IPVEND, double* PFAC, const double* HETPIN, const double* g_HETPIN,
                              const int64_t* ldg_HETPIN, const double* FOAM, const double* g_FOAM,
                              const int64_t* ldg_FOAM, const double* OVDES, const double* g_OVDES,
                              const int64_t* ldg_OVDES, const double* WL, const double* g_WL, const int64_t* ldg_WL,
                              const double* WV, const double* g_WV, const int64_t* ldg_WV, const double* QLIQ,
                              const double* g_QLIQ, const int64_t* ldg_QLIQ, const double* QVAP, const double* g_QVAP,
                              const int64_t* ldg_QVAP, const double* RHOL, const double* g_RHOL,
                              const int64_t* ldg_RHOL, const double* RHOV, const double* g_RHOV,
                              const int64_t* ldg_RHOV, const double* VISL, const double* g_VISL,
                              const int64_t* ldg_VISL, const double* VISV, const double* g_VISV,
                              const int64_t* ldg_VISV, const double* SIGMA, const double* g_SIGMA,
                              const int64_t* ldg_SIGMA, const double* FLOWPAR, const double* g_FLOWPAR,
                              const int64_t* ldg_FLOWPAR, const double* QRV, const double* g_QRV,
                              const int64_t* ldg_QRV, double* DIAM, double* g_DIAM, const int64_t* ldg_DIAM,
                              const double* FRACMAX, const double* g_FRACMAX, const int64_t* ldg_FRACMAX,
                              const double* CSFLOOD, const double* CSDES, const double* DPSECT, const double* DPPERH,
                              double* DSTAGE, double* g_DSTAGE, const int64_t* ldg_DSTAGE, double* DPSTAGE,
                              double* g_DPSTAGE, const int64_t* ldg_DPSTAGE, const double* PRES, const double* g_PRES,
                              const int64_t* ldg_PRES, double* FRCAP, double* g_FRCAP, const int64_t* ldg_FRCAP,
                              double* HETP, double* g_HETP, const int64_t* ldg_HETP, double* HPACK, double* FRCAPMX,
                              double* DPSEC, double* CSMAX, double* AREA, double* VOIDF, const double* CORRANG,
                              const double* CORRS, const double* CORRC, double* STC1, double* STC2, double* STC3,
                              double* HOLDMX, int64_t* STICHDB, double* HOLD, double* g_HOLD, const int64_t* ldg_HOLD,
                              const int64_t* IFLMETH, KOLM_ENGCTL* ENGCTL, void* WORK55, int64_t* ISTAT,
                              const int64_t* IMSGATE, int64_t* PKSRRES, const double* SHEET, int64_t* IUSR,
                              const int64_t* NIUSR, double* RUSR, const int64_t* NRUSR, const double* WML,
                              const double* WMV, double* RSEG, const double* FLOODLIM, double* DNOM,
                              const double* BSCL, const double* BSCV, double* VLMAX, double* VL, double* WALLIS1,
                              double* WALLIS2, double* WALLIS3, double* WALLIS4, double* WALLIS5, double* WALLIS6,
                              double* WALLIS7, double* WALLIS8, double* WALLIS9, const int64_t* PKOUTIDX,
                              const int64_t* IUWRT, const int64_t* IPMOPT) {  const TwinCall call(*g_p_);
  (void)WORK55;
  (void)FLOODLIM;
  (void)ldg_HETPIN, (void)ldg_FOAM, (void)ldg_OVDES, (void)ldg_DIAM, (void)ldg_FRACMAX;
  // The call-mode rule of the engine entries.
  if (ENGCTL->CALLMODE == 1) {
    std::int64_t err = 0;
    // Both handles are cleared before the create calls receive their addresses, so an old handle
    // value is not carried into them. In other call modes the block is skipped and the handles the
    // host passed in ENGCTL stay in use.
    ENGCTL->DIAGOBJ = 0;
    ENGCTL->RESOBJ = 0;
    CREATE_DIAGOBJECT_F(&ENGCTL->NH, &ENGCTL->OBJLEVEL, &ENGCTL->DIAGOBJ, &err);
    CREATE_RESULTSOBJECT_F(&ENGCTL->RESOBJ, &err);
  }
  // Per-stage arguments are read and written in place, column by column, for the section's
  // stages only; scalars travel as Duals.
  Dual diam = call.load(*DIAM, g_DIAM);
  // The initializers are matched by position, and long runs of neighbours share one type (the in
  // views, the double pointers, the integers), so two swapped entries would still compile. Any
  // change to the order of members in PackedSectionCells has to be repeated here. The diameter
  // goes in by address because it is both an input and a result; HETPIN, FOAM, OVDES and FRACMAX
  // are inputs and go in as Dual values.
  const kolm::packing::PackedSectionCells<Dual> c{
      *NSECT, *NSTG, *NSTGSEC, *ISTART, *IEND, *KIND, *IDPMETH, *IPTYPE, *IPSIZE, *IPMAT, *IPVEND, PFAC,
      call.load(*HETPIN, g_HETPIN), call.load(*FOAM, g_FOAM), call.load(*OVDES, g_OVDES), in(call, WL, g_WL, ldg_WL),
      in(call, WV, g_WV, ldg_WV), in(call, QLIQ, g_QLIQ, ldg_QLIQ), in(call, QVAP, g_QVAP, ldg_QVAP),
      in(call, RHOL, g_RHOL, ldg_RHOL), in(call, RHOV, g_RHOV, ldg_RHOV), in(call, VISL, g_VISL, ldg_VISL),
      in(call, VISV, g_VISV, ldg_VISV), in(call, SIGMA, g_SIGMA, ldg_SIGMA), in(call, FLOWPAR, g_FLOWPAR, ldg_FLOWPAR),
      in(call, QRV, g_QRV, ldg_QRV), &diam, call.load(*FRACMAX, g_FRACMAX), *CSFLOOD, *CSDES, *DPSECT, *DPPERH,
      out(call, DSTAGE, g_DSTAGE, ldg_DSTAGE), out(call, DPSTAGE, g_DPSTAGE, ldg_DPSTAGE),
      in(call, PRES, g_PRES, ldg_PRES), out(call, FRCAP, g_FRCAP, ldg_FRCAP), out(call, HETP, g_HETP, ldg_HETP),
      HPACK, FRCAPMX, DPSEC, CSMAX, AREA, VOIDF, *CORRANG, *CORRS, *CORRC, STC1, STC2, STC3, HOLDMX, STICHDB,
      out(call, HOLD, g_HOLD, ldg_HOLD), *IFLMETH, ENGCTL, ISTAT, *IMSGATE, PKSRRES, *SHEET, IUSR, *NIUSR, RUSR,
      *NRUSR, WML, WMV, RSEG, DNOM, *BSCL, *BSCV, VLMAX, VL,
      {WALLIS1, WALLIS2, WALLIS3, WALLIS4, WALLIS5, WALLIS6, WALLIS7, WALLIS8, WALLIS9}, PKOUTIDX, *IUWRT, *IPMOPT};
  // The per-stage results reach the host's arrays during this call, through the views made by out,
  // so no loop over the stages follows it.
  kolm::packing::packed_section(c);
  // The diameter was worked on as a local Dual, so it has to be written back here, value and
  // derivatives together. If the calculation left it alone, the host gets back what call.load
  // read.
  call.store(diam, DIAM, g_DIAM);
}

}  // extern "C"
