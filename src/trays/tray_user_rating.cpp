// The user rating of one tray: the pass geometry of the tray and the host's user routine.
#include <array>
#include <cstdint>

#include "channel/entry_arguments.h"
#include "kolm/tray_rating.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "platform/boundary.h"
#include "platform/refused_inputs.h"
#include "platform/user_routine.h"
#include "trays/pass_geometry.h"
#include "trays/tray_drivers.h"
#include "platform/float_modes.h"

namespace kolm::trays {

using numeric::RMISS;

extern "C" KOLM_API void KOLM_TRAYXU(KOLM_TRAYXU_ARGS(KOLM_ARG_PARAM)) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (kolm::platform::refuse_null(__func__, KOLM_FIRST_NULL_ARGUMENT(TRAYXU))) return;
  // The user routine receives the counts of the control record (TRUSRNI, TRUSRNR); NIUSR and NRUSR
  // only bound the offsets into the user arrays.
  static_cast<void>(UNUSED55);
  static_cast<void>(UNUSED56);
  static_cast<void>(UNUSED57);
  try {
    for (int k = 0; k < 4; ++k) FLOOD[k] = DPUSR[k] = DCVELUSR[k] = DCBUSR[k] = BTSUSR[k] = WLUSR[k] = RMISS;

    // The reals of the geometry are taken in and every word written handed back through
    // numeric/host_values.h; the user routine receives the host's own cells. The words the call
    // hands back are formed from the layout alone: the diameter, the downcomer widths the pass
    // count reads and the off-centre position. The diameter and those widths have no default:
    // missing, or refused below 0 or not a number (platform/refused_inputs.h: " KOLM_TRAYXU:
    // DIAMMM OUT OF RANGE"), they have no value, and every word formed from one is missing. The
    // off-centre position of three and four passes, missing or refused, is balanced.
    using numeric::hand_back;
    using numeric::Missing;
    using numeric::take_in;
    platform::RefusedInputs refused("KOLM_TRAYXU");
    const std::int64_t npass = *NPASS;
    const int widths = downcomer_kinds(npass);
    const double diameter = refused.take<Missing::formed>(*DIAMMM, "DIAMMM");
    PassGeometry<double> g;
    PassArray<double> wtop{}, wbot{}, hstr{}, hw{}, clr{};
    for (int k = 0; k < 4; ++k) {
      wtop[k] = k < widths ? refused.take<Missing::formed>(WTOPMM[k], "WTOPMM") : take_in(WTOPMM[k]);
      wbot[k] = k < widths ? refused.take<Missing::formed>(WBOTMM[k], "WBOTMM") : take_in(WBOTMM[k]);
      hstr[k] = take_in(HSTRMM[k]);
      hw[k] = take_in(HWMM[k]);
      clr[k] = take_in(CLRMM[k]);
    }
    PassArray<std::int64_t> nvalv{};
    for (int k = 0; k < 4; ++k) nvalv[k] = NVALV[k];
    numeric::HostCells<1> offset(OFCWALL);
    if (off_centre_layout(npass)) *offset = refused(*offset, "OFCWALL");
    fill_pass_geometry<double>(wtop, wbot, hstr, hw, clr, diameter, take_in(*ACOL), take_in(*VAPMASS),
                               take_in(*LIQMASS), take_in(*RHOL), take_in(*TSPACE), nvalv, take_in(*VDENS), *offset, g);
    pass_geometry(npass, g);
    if (off_centre_layout(npass)) *offset = g.x;
    for (int k = 0; k < 4; ++k) {
      // (areas: below zero they were formed from a width no downcomer has)
      DCTOPA[k] = hand_back<numeric::Quantity::magnitude>(g.dc_top[k]);
      DCBOTA[k] = hand_back<numeric::Quantity::magnitude>(g.dc_bot[k]);
    }

    std::array<double, 60> geo;
    for (int k = 0; k < 4; ++k) {
      geo[k] = HWEIR[k];
      geo[4 + k] = g.weir_len[k] * 0.001;
      geo[8 + k] = DCTOPW[k];
      geo[12 + k] = DCBOTW[k];
      geo[16 + k] = g.dc_top[k];
      geo[20 + k] = g.dc_bot[k];
      geo[24 + k] = DCCLR[k];
      geo[28 + k] = DCSTRH[k];
      geo[32 + k] = g.flow_path[k] * 0.001;
      geo[36 + k] = g.mean_width[k] * 0.001;
      geo[40 + k] = g.active[k] * 0.001;
      geo[44 + k] = static_cast<double>(NCAPS[k]);
      geo[48 + k] = static_cast<double>(NROWS[k]);
    }
    geo[52] = *offset;
    geo[53] = *HOLED;
    geo[54] = *HOLEAR;
    geo[55] = *DECKT;
    geo[56] = *CAPD;
    geo[57] = *CAPSP;
    geo[58] = *SKIRT;
    geo[59] = *EFFOV;
    refused.write();

    // (the record the user routine reads; the weir lengths, downcomer areas, flow paths, mean
    // widths and active areas of the layout are lengths and areas, none below zero: a layout that
    // leaves one so, an off-centre downcomer at the wall, has none, as DCTOPA and DCBOTA have)
    for (std::size_t k = 0; k < geo.size(); ++k) {
      const bool layout = (k >= 4 && k < 8) || (k >= 16 && k < 24) || (k >= 32 && k < 44);
      TRAYXUGEO[k] = layout ? hand_back<numeric::Quantity::magnitude>(geo[k]) : hand_back(geo[k]);
    }

    // The return block belongs to this call: a tray without a user routine reports every result
    // missing, never what an earlier call's routine left.
    std::array<double, 20> ret;
    ret.fill(RMISS);
    double private_cell = 0.0;
    // The user arrays start at the control record's offsets (platform::user_array_from).
    std::int64_t iscratch = 0;
    double rscratch = 0.0;
    platform::UserRoutineArgs args = platform::zero_user_args();
    void* own[18] = {const_cast<std::int64_t*>(MODE), const_cast<std::int64_t*>(STAGE), const_cast<double*>(LIQMASS),
                     const_cast<double*>(VAPMASS), const_cast<double*>(LIQVOL), const_cast<double*>(VAPVOL),
                     const_cast<double*>(RHOL), const_cast<double*>(RHOV), const_cast<double*>(SIGMA),
                     const_cast<double*>(FLOWPAR), const_cast<double*>(QRV), const_cast<double*>(FOAM),
                     const_cast<std::int64_t*>(NPASS), const_cast<double*>(TSPACE), FLOOD, const_cast<double*>(DIAM),
                     PASSCELL, TRAYXUGEO};
    for (int i = 0; i < 18; ++i) args[static_cast<std::size_t>(i)] = own[i];
    args[18] = &ENGCTL->TRUSRNI;
    args[19] = platform::user_array_from(IUSR, *NIUSR, ENGCTL->TRUSRIOFF, &iscratch);
    args[20] = &ENGCTL->TRUSRNR;
    args[21] = platform::user_array_from(RUSR, *NRUSR, ENGCTL->TRUSRROFF, &rscratch);
    args[22] = &private_cell;
    args[23] = ret.data();
    void* tail[8] = {const_cast<double*>(PRES), const_cast<double*>(WML), const_cast<double*>(WMV),
                     const_cast<double*>(VISL), const_cast<double*>(VISV), const_cast<double*>(LLOADA),
                     const_cast<double*>(LLOAD), const_cast<std::int64_t*>(ITRAY)};
    for (int i = 0; i < 8; ++i) args[static_cast<std::size_t>(24 + i)] = tail[i];
    platform::call_user_routine(&ENGCTL->TRUSRFN, args);

    for (int k = 0; k < 4; ++k) {
      FLOOD[k] = hand_back(FLOOD[k]);
      DPUSR[k] = hand_back(ret[static_cast<std::size_t>(k)]);
      DCVELUSR[k] = hand_back(ret[static_cast<std::size_t>(4 + k)]);
      DCBUSR[k] = hand_back(ret[static_cast<std::size_t>(8 + k)]);
      BTSUSR[k] = hand_back(ret[static_cast<std::size_t>(12 + k)]);
      WLUSR[k] = hand_back(ret[static_cast<std::size_t>(16 + k)]);
    }
  } catch (...) {
  }
}

}  // namespace kolm::trays
