// Exported derivative entry of the packed-section calculation.
#include <cstdint>
#include <vector>

#include "kolm/messages.h"
#include "kolm/packing_engine.h"
#include "numeric/twin_entry.h"
#include "packing/packed_section.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::TwinCall;
using kolm::numeric::derivative_column;

// The stages whose derivative columns the call reads and writes.
struct StageRange {
  // Both ends are inclusive, so the loops below run from first to last and not at all for an empty
  // range such as {1, 0}.
  std::int64_t first, last;  // 1-based column stages, first > last when empty
};

// A per-stage input: values of every stage, derivatives of the section's stages only.
std::vector<Dual> load_stages(const TwinCall& call, std::int64_t n, const StageRange& r, const double* x,
                              const double* g, const std::int64_t* ldg) {
  // The vector covers all n stages, not just the section, so that the calculation can index it by
  // column stage as it would the host's array. With n = 10 and a section of stages 4 to 6 it holds
  // 10 Duals, and elements 3, 4 and 5 are the ones given derivatives.
  std::vector<Dual> out;
  out.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) out.emplace_back(x[i]);
  // Replaces the plain values of the section's stages by ones with derivatives. Stages count from
  // 1 and the vector and columns from 0, hence s - 1. The range must lie within 1 to n, since
  // nothing here checks the index; the entry clamps it beforehand.
  for (std::int64_t s = r.first; s <= r.last; ++s) {
    out[static_cast<std::size_t>(s - 1)] = call.load(x[s - 1], derivative_column(g, ldg, s - 1));
  }
  return out;
}

// A per-stage result: the section's stages, values and derivative columns.
void store_stages(const TwinCall& call, const StageRange& r, const std::vector<Dual>& v, double* x, double* g,
                  const std::int64_t* ldg) {
  // Stages outside the range are not touched, neither value nor derivative column, so the host
  // keeps what it had for the other sections. As in load_stages, the range must already be clamped
  // to the vector's size.
  for (std::int64_t s = r.first; s <= r.last; ++s) {
    call.store_element(s - 1, v[static_cast<std::size_t>(s - 1)], x, g, ldg);
  }
}

}  // namespace

extern "C" {

// Works on copies: it loads the per-stage arguments into vectors of Duals, runs packed_section on
// their data, then stores the section's stages back. Until the stores at the end the host's
// per-stage arrays are unchanged, while arguments passed as raw pointers, such as PFAC, HPACK or
// RSEG, can be written during the calculation itself.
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
    // Cleared before the create calls get their addresses, so that no old handle value reaches
    // them; in other call modes the host's handles are kept.
    ENGCTL->DIAGOBJ = 0;
    ENGCTL->RESOBJ = 0;
    CREATE_DIAGOBJECT_F(&ENGCTL->NH, &ENGCTL->OBJLEVEL, &ENGCTL->DIAGOBJ, &err);
    CREATE_RESULTSOBJECT_F(&ENGCTL->RESOBJ, &err);
  }
  // A negative stage count is taken as 0. Without this, the cast to size_t in load_stages would
  // turn it into a huge size and reserve would throw.
  const std::int64_t n = *NSTG > 0 ? *NSTG : 0;
  // Clamps the section to stages that exist. With NSTG = 10, ISTART = 0 and IEND = 12 the range
  // becomes 1 to 10; ISTART = 8 and IEND = 5 stay as they are and give an empty range. With n = 0
  // the last stage is at most 0 and the first at least 1, so the range is empty as well.
  const StageRange r{*ISTART < 1 ? 1 : *ISTART, *IEND > n ? n : *IEND};
  // From here to pres, inputs get derivatives for the stages in r and bare values elsewhere, so a
  // result that used a stage outside the section would not carry that stage's derivatives.
  std::vector<Dual> wl = load_stages(call, n, r, WL, g_WL, ldg_WL);
  std::vector<Dual> wv = load_stages(call, n, r, WV, g_WV, ldg_WV);
  std::vector<Dual> qliq = load_stages(call, n, r, QLIQ, g_QLIQ, ldg_QLIQ);
  std::vector<Dual> qvap = load_stages(call, n, r, QVAP, g_QVAP, ldg_QVAP);
  std::vector<Dual> rhol = load_stages(call, n, r, RHOL, g_RHOL, ldg_RHOL);
  std::vector<Dual> rhov = load_stages(call, n, r, RHOV, g_RHOV, ldg_RHOV);
  std::vector<Dual> visl = load_stages(call, n, r, VISL, g_VISL, ldg_VISL);
  std::vector<Dual> visv = load_stages(call, n, r, VISV, g_VISV, ldg_VISV);
  std::vector<Dual> sigma = load_stages(call, n, r, SIGMA, g_SIGMA, ldg_SIGMA);
  std::vector<Dual> flowpar = load_stages(call, n, r, FLOWPAR, g_FLOWPAR, ldg_FLOWPAR);
  std::vector<Dual> qrv = load_stages(call, n, r, QRV, g_QRV, ldg_QRV);
  std::vector<Dual> pres = load_stages(call, n, r, PRES, g_PRES, ldg_PRES);
  // Results start from the caller's values, so that stages the driver does not write keep them.
  const StageRange none{1, 0};
  // The empty range keeps the derivative loop from running, so the two null pointers are never
  // used. Derivatives the host left in the result arrays therefore do not enter the calculation.
  std::vector<Dual> dstage = load_stages(call, n, none, DSTAGE, nullptr, nullptr);
  std::vector<Dual> dpstage = load_stages(call, n, none, DPSTAGE, nullptr, nullptr);
  std::vector<Dual> frcap = load_stages(call, n, none, FRCAP, nullptr, nullptr);
  std::vector<Dual> hetp = load_stages(call, n, none, HETP, nullptr, nullptr);
  std::vector<Dual> hold = load_stages(call, n, none, HOLD, nullptr, nullptr);
  // Unlike the per-stage results, the diameter is loaded with its derivatives, because it can
  // serve as an input too.
  Dual diam = call.load(*DIAM, g_DIAM);

  // The cells hold bare pointers into the vectors above, so none of these may be resized or
  // destroyed before packed_section returns. Initializers are matched by position, and the fifteen
  // or so Dual pointers could be swapped without a compile error.
  const kolm::packing::PackedSectionCells<Dual> c{
      *NSECT, *NSTG, *NSTGSEC, *ISTART, *IEND, *KIND, *IDPMETH, *IPTYPE, *IPSIZE, *IPMAT, *IPVEND, PFAC,
      call.load(*HETPIN, g_HETPIN), call.load(*FOAM, g_FOAM), call.load(*OVDES, g_OVDES), wl.data(), wv.data(),
      qliq.data(), qvap.data(), rhol.data(), rhov.data(), visl.data(), visv.data(), sigma.data(), flowpar.data(),
      qrv.data(), &diam, call.load(*FRACMAX, g_FRACMAX), *CSFLOOD, *CSDES, *DPSECT, *DPPERH, dstage.data(),
      dpstage.data(), pres.data(), frcap.data(), hetp.data(), HPACK, FRCAPMX, DPSEC, CSMAX, AREA, VOIDF, *CORRANG,
      *CORRS, *CORRC, STC1, STC2, STC3, HOLDMX, STICHDB, hold.data(), *IFLMETH, ENGCTL, ISTAT, *IMSGATE, PKSRRES,
      *SHEET, IUSR, *NIUSR, RUSR, *NRUSR, WML, WMV, RSEG, DNOM, *BSCL, *BSCV, VLMAX, VL,
      {WALLIS1, WALLIS2, WALLIS3, WALLIS4, WALLIS5, WALLIS6, WALLIS7, WALLIS8, WALLIS9}, PKOUTIDX, *IUWRT, *IPMOPT};
  kolm::packing::packed_section(c);

  call.store(diam, DIAM, g_DIAM);
  // For KIND 2 and -2 the host's DSTAGE and its derivative columns stay exactly as they were, even
  // if the calculation changed its copy. For other kinds the section's stages are stored like the
  // remaining results.
  if (*KIND != 2 && *KIND != -2) store_stages(call, r, dstage, DSTAGE, g_DSTAGE, ldg_DSTAGE);
  // These four are stored whatever the kind. A stage in r that the calculation did not set is
  // stored too, from the value loaded before the call, which is why the copies had to start from
  // the host's values.
  store_stages(call, r, dpstage, DPSTAGE, g_DPSTAGE, ldg_DPSTAGE);
  store_stages(call, r, frcap, FRCAP, g_FRCAP, ldg_FRCAP);
  store_stages(call, r, hetp, HETP, g_HETP, ldg_HETP);
  store_stages(call, r, hold, HOLD, g_HOLD, ldg_HOLD);
}

}  // extern "C"
