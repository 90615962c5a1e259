// The user rating of one tray: the pass geometry of the tray and the host's user routine.
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "channel/entry_arguments.h"
#include "channel/entry_intake.h"
#include "kolm/tray_rating.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "platform/boundary.h"
#include "platform/user_routine.h"
#include "trays/pass_geometry.h"
#include "trays/tray_drivers.h"
#include "platform/float_modes.h"

namespace kolm::trays {

using numeric::RMISS;

namespace {

using TrayUserIntake = channel::Intake<"KOLM_TRAYXU">;

// The host's cell of the input `Arg` that the user routine receives by reference: the host's own
// cell as it stands, or, where the class table refuses its value, `marker`, a cell of the call
// holding the marker (what the routine receives where the input is missing). *marker is the value
// either way.
template <channel::EntryName Arg>
void* handed_cell(TrayUserIntake& in, const double* cell, double& marker) {
  marker = in.value<Arg>(*cell);
  return marker == *cell ? const_cast<double*>(cell) : &marker;
}

// Whether a layout word of the record is no word the host reads as a length or area: below 0, or
// not a number of at most 1e30.
bool no_layout_word(double v) { return !(v >= 0.0 && v <= 1e30); }

// Names, for the refusal unit, the first layout word the call leaves missing where the diameter and
// the downcomer widths the pass count reads have values (a column of 0 mm, an off-centre downcomer
// at the wall): the off-centre position, a downcomer area, or a word of the record
// (" KOLM_TRAYXU: TRAYXUGEO WITHOUT A VALUE", BELOW ZERO). A layout formed from one of those inputs
// without a value is that input's (missing, or refused and named).
[[gnu::cold, gnu::noinline]] void name_layout_left_missing(const PassGeometry<double>& g, int widths,
                                                          bool off_centre, const std::array<double, 60>& geo) noexcept {
  bool lacking = std::isnan(g.diam);
  for (int k = 0; k < widths; ++k) lacking = lacking || std::isnan(g.wtop[k]) || std::isnan(g.wbot[k]);
  if (lacking) return;
  const auto name = [](std::string_view word, double v) { platform::name_result_left_missing("KOLM_TRAYXU", word, v); };
  if (off_centre && no_layout_word(geo[52])) return name("OFCWALL", geo[52]);
  for (int k = 0; k < 4; ++k)
    if (no_layout_word(g.dc_top[k])) return name("DCTOPA", g.dc_top[k]);
  for (int k = 0; k < 4; ++k)
    if (no_layout_word(g.dc_bot[k])) return name("DCBOTA", g.dc_bot[k]);
  for (std::size_t k = 4; k < 44; ++k)
    if (no_layout_word(geo[k]) && ((k < 8) || (k >= 16 && k < 24) || k >= 32)) return name("TRAYXUGEO", geo[k]);
}

}  // namespace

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

    // Every input comes through the entry's intake (channel/entry_intake.h): a value the class
    // table refuses is the input missing, with one line naming it (" KOLM_TRAYXU: DIAMMM OUT OF
    // RANGE"), in every word the call hands back and in what the user routine receives (the record
    // TRAYXUGEO, and a cell of the call's own holding the marker in place of a refused input it
    // receives by reference). The reals of the geometry are taken in and every word written handed
    // back through numeric/host_values.h. The words the call hands back are formed from the layout
    // alone: the diameter, the downcomer widths the pass count reads and the off-centre position.
    // The diameter and those widths have no default: without a value, every word formed from one
    // is missing. The off-centre position of three and four passes, missing, is balanced.
    using numeric::hand_back;
    using numeric::Missing;
    using numeric::take_in;
    TrayUserIntake in;
    const std::int64_t npass = in.integer<"NPASS">(*NPASS);
    // (the integers it hands on by reference, the mode, stage, tray type and the user arrays'
    // lengths, are codes and the stage number: every value stands; the user work arrays are the
    // routine's own words)
    static_assert(!channel::refuses(TrayUserIntake::row<"MODE">(), std::int64_t{-1}) &&
                  !channel::refuses(TrayUserIntake::row<"STAGE">(), std::int64_t{-1}) &&
                  !channel::refuses(TrayUserIntake::row<"ITRAY">(), std::int64_t{-1}) &&
                  !channel::refuses(TrayUserIntake::row<"NIUSR">(), std::int64_t{-1}) &&
                  !channel::refuses(TrayUserIntake::row<"NRUSR">(), std::int64_t{-1}));
    // The inputs the user routine receives by reference.
    double liqmass, vapmass, liqvol, vapvol, rhol, rhov, sigma, flowpar, qrv, foam, tspace, diam, pres, wml, wmv, visl,
        visv, lloada, lload;
    void* const liqmass_cell = handed_cell<"LIQMASS">(in, LIQMASS, liqmass);
    void* const vapmass_cell = handed_cell<"VAPMASS">(in, VAPMASS, vapmass);
    void* const liqvol_cell = handed_cell<"LIQVOL">(in, LIQVOL, liqvol);
    void* const vapvol_cell = handed_cell<"VAPVOL">(in, VAPVOL, vapvol);
    void* const rhol_cell = handed_cell<"RHOL">(in, RHOL, rhol);
    void* const rhov_cell = handed_cell<"RHOV">(in, RHOV, rhov);
    void* const sigma_cell = handed_cell<"SIGMA">(in, SIGMA, sigma);
    void* const flowpar_cell = handed_cell<"FLOWPAR">(in, FLOWPAR, flowpar);
    void* const qrv_cell = handed_cell<"QRV">(in, QRV, qrv);
    void* const foam_cell = handed_cell<"FOAM">(in, FOAM, foam);
    void* const tspace_cell = handed_cell<"TSPACE">(in, TSPACE, tspace);
    void* const diam_cell = handed_cell<"DIAM">(in, DIAM, diam);
    void* const pres_cell = handed_cell<"PRES">(in, PRES, pres);
    void* const wml_cell = handed_cell<"WML">(in, WML, wml);
    void* const wmv_cell = handed_cell<"WMV">(in, WMV, wmv);
    void* const visl_cell = handed_cell<"VISL">(in, VISL, visl);
    void* const visv_cell = handed_cell<"VISV">(in, VISV, visv);
    void* const lloada_cell = handed_cell<"LLOADA">(in, LLOADA, lloada);
    void* const lload_cell = handed_cell<"LLOAD">(in, LLOAD, lload);
    // (a cell in and out: a refused one is the marker in the host's cell)
    if (const double v = in.value<"PASSCELL">(*PASSCELL); !(v == *PASSCELL)) *PASSCELL = v;

    const int widths = downcomer_kinds(npass);
    const double diameter = in.real<"DIAMMM", Missing::formed>(*DIAMMM);
    PassGeometry<double> g;
    PassArray<double> wtop{}, wbot{}, hstr{}, hw{}, clr{};
    for (int k = 0; k < 4; ++k) {
      const double top = in.value<"WTOPMM">(WTOPMM[k]), bottom = in.value<"WBOTMM">(WBOTMM[k]);
      wtop[k] = k < widths ? take_in<Missing::formed>(top) : take_in(top);
      wbot[k] = k < widths ? take_in<Missing::formed>(bottom) : take_in(bottom);
      hstr[k] = in.real<"HSTRMM">(HSTRMM[k]);
      hw[k] = in.real<"HWMM">(HWMM[k]);
      clr[k] = in.real<"CLRMM">(CLRMM[k]);
    }
    PassArray<std::int64_t> nvalv{};
    for (int k = 0; k < 4; ++k) nvalv[k] = in.integer<"NVALV">(NVALV[k]);
    const double offset_given = in.value<"OFCWALL">(*OFCWALL);
    numeric::HostCells<1> offset(OFCWALL, &offset_given);
    fill_pass_geometry<double>(wtop, wbot, hstr, hw, clr, diameter, in.real<"ACOL">(*ACOL), take_in(vapmass),
                               take_in(liqmass), take_in(rhol), take_in(tspace), nvalv, in.real<"VDENS">(*VDENS),
                               *offset, g);
    pass_geometry(npass, g);
    if (off_centre_layout(npass)) *offset = g.x;
    for (int k = 0; k < 4; ++k) {
      // (areas: below zero they were formed from a width no downcomer has)
      DCTOPA[k] = hand_back<numeric::Quantity::magnitude>(g.dc_top[k]);
      DCBOTA[k] = hand_back<numeric::Quantity::magnitude>(g.dc_bot[k]);
    }

    std::array<double, 60> geo;
    for (int k = 0; k < 4; ++k) {
      geo[k] = in.value<"HWEIR">(HWEIR[k]);
      geo[4 + k] = g.weir_len[k] * 0.001;
      geo[8 + k] = in.value<"DCTOPW">(DCTOPW[k]);
      geo[12 + k] = in.value<"DCBOTW">(DCBOTW[k]);
      geo[16 + k] = g.dc_top[k];
      geo[20 + k] = g.dc_bot[k];
      geo[24 + k] = in.value<"DCCLR">(DCCLR[k]);
      geo[28 + k] = in.value<"DCSTRH">(DCSTRH[k]);
      geo[32 + k] = g.flow_path[k] * 0.001;
      geo[36 + k] = g.mean_width[k] * 0.001;
      geo[40 + k] = g.active[k] * 0.001;
      geo[44 + k] = static_cast<double>(in.integer<"NCAPS">(NCAPS[k]));
      geo[48 + k] = static_cast<double>(in.integer<"NROWS">(NROWS[k]));
    }
    geo[52] = *offset;
    geo[53] = in.value<"HOLED">(*HOLED);
    geo[54] = in.value<"HOLEAR">(*HOLEAR);
    geo[55] = in.value<"DECKT">(*DECKT);
    geo[56] = in.value<"CAPD">(*CAPD);
    geo[57] = in.value<"CAPSP">(*CAPSP);
    geo[58] = in.value<"SKIRT">(*SKIRT);
    geo[59] = in.value<"EFFOV">(*EFFOV);
    in.write();

    // (the record the user routine reads; the weir lengths, downcomer areas, flow paths, mean
    // widths and active areas of the layout are lengths and areas, none below zero: a layout that
    // leaves one so, an off-centre downcomer at the wall, has none, as DCTOPA and DCBOTA have)
    bool unformed = off_centre_layout(npass) && no_layout_word(geo[52]);
    for (std::size_t k = 0; k < geo.size(); ++k) {
      const bool layout = (k >= 4 && k < 8) || (k >= 16 && k < 24) || (k >= 32 && k < 44);
      TRAYXUGEO[k] = layout ? hand_back<numeric::Quantity::magnitude>(geo[k]) : hand_back(geo[k]);
      unformed = unformed || (layout && no_layout_word(geo[k]));
    }
    if (unformed) [[unlikely]]
      name_layout_left_missing(g, widths, off_centre_layout(npass), geo);

    // The return block belongs to this call: a tray without a user routine reports every result
    // missing, never what an earlier call's routine left.
    std::array<double, 20> ret;
    ret.fill(RMISS);
    double private_cell = 0.0;
    // The user arrays start at the control record's offsets (platform::user_array_from).
    std::int64_t iscratch = 0;
    double rscratch = 0.0;
    platform::UserRoutineArgs args = platform::zero_user_args();
    void* own[18] = {const_cast<std::int64_t*>(MODE), const_cast<std::int64_t*>(STAGE), liqmass_cell,
                     vapmass_cell, liqvol_cell, vapvol_cell, rhol_cell, rhov_cell, sigma_cell, flowpar_cell,
                     qrv_cell, foam_cell, const_cast<std::int64_t*>(NPASS), tspace_cell, FLOOD, diam_cell,
                     PASSCELL, TRAYXUGEO};
    for (int i = 0; i < 18; ++i) args[static_cast<std::size_t>(i)] = own[i];
    args[18] = &ENGCTL->TRUSRNI;
    args[19] = platform::user_array_from(IUSR, *NIUSR, ENGCTL->TRUSRIOFF, &iscratch);
    args[20] = &ENGCTL->TRUSRNR;
    args[21] = platform::user_array_from(RUSR, *NRUSR, ENGCTL->TRUSRROFF, &rscratch);
    args[22] = &private_cell;
    args[23] = ret.data();
    void* tail[8] = {pres_cell, wml_cell, wmv_cell, visl_cell, visv_cell, lloada_cell, lload_cell,
                     const_cast<std::int64_t*>(ITRAY)};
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
