// Exported derivative entry of the packed-section calculation.
#include <cstdint>

#include "channel/entry_arguments.h"
#include "channel/messages.h"
#include "derivatives/derivative_entry_tables.h"
#include "derivatives/twin_guard.h"
#include "numeric/twin_entry.h"
#include "packing/packed_section.h"
#include "platform/boundary.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::TwinCall;

// A per-stage argument: its values and, with directions, its derivative columns (none when the
// derivative array or its leading dimension is null).
kolm::packing::StageValues<Dual> in(const TwinCall& call, const double* x, const double* g,
                                    const std::int64_t* ldg) {
  if (call.values_only() || g == nullptr || ldg == nullptr) return {x, nullptr, 0};
  return {x, g, *ldg};
}
kolm::packing::StageResults<Dual> out(const TwinCall& call, double* x, double* g, const std::int64_t* ldg) {
  if (call.values_only() || g == nullptr || ldg == nullptr) return {x, nullptr, 0};
  return {x, g, *ldg};
}

}  // namespace

extern "C" {

KOLM_API void G_QVKOLM_PACKSR(const int64_t* g_p_ KOLM_PACKSR_ARGS(KOLM_G_PACKSR_PARAM)) {
  if (KOLM_TWIN_TABLE_REFUSED(g_p_, PACKSR)) return;
  const TwinCall call(*g_p_);
  (void)WORK55;
  (void)FLOODLIM;
  (void)ldg_HETPIN, (void)ldg_FOAM, (void)ldg_OVDES, (void)ldg_DIAM, (void)ldg_FRACMAX;
  // No exception crosses into the host: a calculation that ends with one leaves its results as far
  // as it got.
  kolm::platform::at_boundary(
      [&] {
        // The call-mode rule of the engine entries.
        kolm::channel::create_entry_objects(*ENGCTL);
        // Values only: the base calculation computes the same values and writes no derivative
        // array.
        if (call.values_only()) return kolm::packing::PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_NAME));
        // Per-stage arguments are read and written in place, column by column, for the section's
        // stages only; scalars travel as Duals.
        Dual diam = call.load(*DIAM, g_DIAM);
        const kolm::packing::PackedSectionCells<Dual> c{
            *NSECT, *NSTG, *NSTGSEC, *ISTART, *IEND, *KIND, *IDPMETH, *IPTYPE, *IPSIZE, *IPMAT, *IPVEND, PFAC,
            call.load(*HETPIN, g_HETPIN), call.load(*FOAM, g_FOAM), call.load(*OVDES, g_OVDES),
            in(call, WL, g_WL, ldg_WL), in(call, WV, g_WV, ldg_WV), in(call, QLIQ, g_QLIQ, ldg_QLIQ),
            in(call, QVAP, g_QVAP, ldg_QVAP), in(call, RHOL, g_RHOL, ldg_RHOL), in(call, RHOV, g_RHOV, ldg_RHOV),
            in(call, VISL, g_VISL, ldg_VISL), in(call, VISV, g_VISV, ldg_VISV), in(call, SIGMA, g_SIGMA, ldg_SIGMA),
            in(call, FLOWPAR, g_FLOWPAR, ldg_FLOWPAR), in(call, QRV, g_QRV, ldg_QRV), &diam,
            call.load(*FRACMAX, g_FRACMAX), *CSFLOOD, *CSDES, *DPSECT, *DPPERH, out(call, DSTAGE, g_DSTAGE, ldg_DSTAGE),
            out(call, DPSTAGE, g_DPSTAGE, ldg_DPSTAGE), in(call, PRES, g_PRES, ldg_PRES),
            out(call, FRCAP, g_FRCAP, ldg_FRCAP), out(call, HETP, g_HETP, ldg_HETP), HPACK, FRCAPMX, DPSEC, CSMAX,
            AREA, VOIDF, *CORRANG, *CORRS, *CORRC, STC1, STC2, STC3, HOLDMX, STICHDB, out(call, HOLD, g_HOLD, ldg_HOLD),
            *IFLMETH, ENGCTL, ISTAT, *IMSGATE, PKSRRES, *SHEET, IUSR, *NIUSR, RUSR, *NRUSR, WML, WMV, RSEG, DNOM,
            *BSCL, *BSCV, VLMAX, VL,
            {WALLIS1, WALLIS2, WALLIS3, WALLIS4, WALLIS5, WALLIS6, WALLIS7, WALLIS8, WALLIS9}, PKOUTIDX, *IUWRT,
            *IPMOPT};
        kolm::packing::packed_section(c);
        call.store(diam, DIAM, g_DIAM);
      },
      [] {});
}

}  // extern "C"
