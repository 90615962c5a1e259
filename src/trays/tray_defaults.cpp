// Tray-dimension defaults and the per-pass layout conversion.
#include "trays/tray_defaults.h"

#include <cmath>

#include "channel/entry_intake.h"
#include "kolm/messages.h"
#include "kolm/tray_geometry.h"
#include "numeric/host_values.h"
#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"
#include "trays/pass_geometry.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::IMISS;
using numeric::RMISS;

namespace {

// For passes 2 .. npass in increasing order, a missing cell takes the cell before it (the cells
// copied_cells counts).
template <class T, class M>
void copy_forward(T* a, std::int64_t npass, M missing) {
  const int n = copied_cells(npass);
  for (int k = 1; k < n; ++k) {
    if (a[k] == missing) a[k] = a[k - 1];
  }
}

// Default weir height of a bubble-cap tray chosen by cap diameter; a missing cap diameter (the
// marker) compares as a very large one. A cap diameter a section entry refused (below 0: taken in
// as no value) chooses none: nothing is formed from it.
double cap_tray_weir_height(double capd) {
  if (std::isnan(capd)) return capd;
  const double c = capd;
  if (c <= 0.0762 || numeric::abs(c - 0.0762) <= 0.001) return 0.06985;
  if (c <= 0.1016 || numeric::abs(c - 0.1016) <= 0.001) return 0.0762;
  return 0.08255;
}

}  // namespace

// The class is chosen by comparing the diameter: one without a value compares as the marker and
// takes the large caps.
template <class R>
void CAPDIADEF(const R& diam, double& capd) {
  if (capd == RMISS) capd = numeric::compared(diam) > 1.2192 ? 0.1016 : 0.0762;
}

template <class R>
void WEIRHTDEF(std::int64_t itray, std::int64_t npass, double capd, R* hweir) {
  if (hweir[0] == RMISS) hweir[0] = itray == 1 ? cap_tray_weir_height(capd) : 0.0508;
  copy_forward(hweir, npass, RMISS);
}

template <class R>
void KOLM_DC_CLEARANCE_DEF(std::int64_t npass, R* dcclr, const R& hw) {
  if (dcclr[0] == RMISS) dcclr[0] = hw >= 0.0254 ? R(hw - 0.0127) : R(0.5 * hw);
  copy_forward(dcclr, npass, RMISS);
}

template <class R>
void KOLM_TOPDCWIDTH_DEF(std::int64_t npass, R* dctopw, const R& diam) {
  // Fractions of the diameter by kind: side, then centre or off-centre, then off-centre.
  static constexpr double kOne[] = {0.1565};
  static constexpr double kTwo[] = {0.11, 0.094};
  static constexpr double kThree[] = {0.098, 0.085};
  static constexpr double kFour[] = {0.098, 0.08, 0.085};
  const double* frac = npass == 1 ? kOne : (npass == 2 ? kTwo : (npass == 3 ? kThree : kFour));
  const int cells = top_width_cells(npass);
  for (int k = 0; k < cells; ++k) {
    if (dctopw[k] == RMISS) dctopw[k] = frac[k] * diam;
  }
}

template <class R>
void KOLM_BOTTOMDCWIDTH_DEF(std::int64_t npass, R* dcbotw, const R* dctopw) {
  const int n = pass_cells(npass);
  for (int k = 0; k < n; ++k) {
    if (dcbotw[k] == RMISS) dcbotw[k] = dctopw[k];
  }
}

void PASSIDEF(std::int64_t itray, std::int64_t npass, std::int64_t* iedge) {
  if (iedge[0] == IMISS && itray == 5) iedge[0] = 1;
  copy_forward(iedge, npass, IMISS);
  if (npass == 3) iedge[2] = iedge[1];
  if (npass == 4) iedge[3] = iedge[2];
}

template <class R>
R CAPSPCDEF(const R& x, const R& ref) {
  return x != RMISS ? x : R(0.25 * ref);
}

template <class R>
void KOLM_TRAYDIMENSION_DEF(std::int64_t itray, std::int64_t npass, const R& diam, double& capd, R* hweir, R* dcclr,
                            R* dctopw, std::int64_t* iedge, std::int64_t* ncaps, std::int64_t* nrows,
                            std::int64_t* nvalv) {
  if (itray == 1) CAPDIADEF(diam, capd);
  WEIRHTDEF(itray, npass, capd, hweir);
  KOLM_DC_CLEARANCE_DEF(npass, dcclr, hweir[0]);
  KOLM_TOPDCWIDTH_DEF(npass, dctopw, diam);
  PASSIDEF(itray, npass, iedge);
  copy_forward(ncaps, npass, IMISS);
  copy_forward(nrows, npass, IMISS);
  copy_forward(nvalv, npass, IMISS);
}

template <class R>
bool KOLM_DC_XYZ(std::int64_t npass, const std::int64_t* iedge, std::int64_t* iedgeout, const R* dctopw, R* wtopmm,
                 const R* dcbotw, R* wbotmm, double* dcstrh, double* hamm, const R* dcclr, R* clrmm, const R* hweir,
                 R* hwmm, const R& tspace, R& tsmm) {
  tsmm = tspace / 0.001;
  const int n = pass_cells(npass);
  bool above = false;
  for (int k = 0; k < n; ++k) {
    hwmm[k] = hweir[k] / 0.001;
    wtopmm[k] = dctopw[k] / 0.001;
    clrmm[k] = dcclr[k] / 0.001;
    iedgeout[k] = iedge[k];
    bool sloped = false;
    if (dcbotw[k] < RMISS) {
      wbotmm[k] = dcbotw[k] / 0.001;
      sloped = widths_differ(numeric::value(wtopmm[k]), numeric::value(wbotmm[k]));
    }
    if (sloped) {
      if (dcstrh[k] == RMISS) dcstrh[k] = 0.0;
      hamm[k] = dcstrh[k] / 0.001;
    } else {
      // Vertical downcomer (bottom width missing or equal to the top): the bottom is the top. A
      // clearance above the tray spacing leaves it no straight height.
      wbotmm[k] = wtopmm[k];
      hamm[k] = numeric::value(tsmm - clrmm[k]);
      if (hamm[k] < 0.0) [[unlikely]] {
        hamm[k] = RMISS;
        above = true;
      }
    }
  }
  if (npass == 3) hamm[2] = hamm[1];
  if (npass == 4) hamm[3] = hamm[2];
  return above;
}

template <class R>
void FLOWPATHL(std::int64_t nlayout, const R& d, const R* wt, const R* wb, R* fp) {
  switch (nlayout) {
    case 1:
      fp[0] = d - wt[0] - wb[0];
      return;
    case 2:
      fp[0] = d / 2.0 - wt[0] - wb[1] / 2.0;
      fp[1] = d / 2.0 - wt[1] / 2.0 - wb[0];
      return;
    case 3:
      fp[0] = wb[2] - wt[0];
      fp[1] = d - wt[1] - wt[2] - wb[1] - wb[2];
      fp[2] = wt[2] - wb[0];
      return;
    case 4:
      fp[0] = wb[3] - wt[0];
      fp[1] = d / 2.0 - wt[1] / 2.0 - wb[3] - wb[2];
      fp[2] = wt[3] - wb[0];
      fp[3] = d / 2.0 - wt[3] - wt[2] - wb[1] / 2.0;
      return;
    default:
      return;
  }
}

template <class R>
double PASSDIST(std::int64_t k, std::int64_t npass, const R* wt, const R* wb, const R* fp, double previous) {
  using numeric::value;
  double last = previous;
  if (npass <= 2) {
    if (k == 1) last = value(wt[0]);
    if (k == 2) last = value(wb[0]);
  } else if (npass == 3) {
    if (k == 1) last = value(wt[0]);
    if (k == 2) last = value(wt[0] + wb[1] + fp[0]);
    if (k == 3) last = value(wb[0]);
  } else if (npass == 4) {
    if (k == 1) last = value(wt[0]);
    if (k == 2) last = value(wt[0] + wb[2] + fp[0]);
    if (k == 3) last = value(wb[0]);
    if (k == 4) last = value(wt[2] + wb[0] + fp[2]);
  }
  return last;
}

std::int64_t NOMCAPDIAM(double capd) {
  if (capd > 0.127) return 3;
  if (capd > 0.0889) return 2;
  return 1;
}

std::int64_t KOLM_NORMINALSKIRTHEIGHT(double skirt) {
  if (skirt > 0.03175) return 3;
  if (skirt > 0.01905) return 2;
  return 1;
}

std::int64_t CAPLAYMODE(std::int64_t n1, std::int64_t n2) {
  const bool m1 = n1 == IMISS;
  const bool m2 = n2 == IMISS;
  if (m1 && m2) return 4;
  if (m1) return 2;
  if (m2) return 3;
  return 1;
}

template <class R>
void KOLM_HOLEPITCHDEF(const R& holed, const R& holear, R& pitch) {
  pitch = 0.951 * holed / numeric::sqrt(holear);
}

KOLM_INSTANTIATE_ROUTINES(CAPDIADEF, WEIRHTDEF, KOLM_DC_CLEARANCE_DEF, KOLM_TOPDCWIDTH_DEF, KOLM_BOTTOMDCWIDTH_DEF,
                          CAPSPCDEF, KOLM_TRAYDIMENSION_DEF, KOLM_DC_XYZ, FLOWPATHL, PASSDIST, KOLM_HOLEPITCHDEF)

namespace {

// The line of a tray type outside 1 to 5 that leaves a default without a value, for the refusal
// unit, after the lines of the inputs refused.
[[gnu::cold, gnu::noinline]] void name_tray_type_outside_its_rows(channel::Intake<"KOLM_TRAYDIMENSION_DEF">& in,
                                                                  std::int64_t tray) {
  in.write();
  platform::write_entry_line("KOLM_TRAYDIMENSION_DEF", tray == IMISS ? "ITRAY MISSING" : "ITRAY OUT OF RANGE");
}

}  // namespace

}  // namespace kolm::trays

extern "C" {

using kolm::channel::Intake;
using kolm::numeric::HostCells;
using kolm::numeric::Missing;

// Every real and integer input comes through the entry's intake (channel/entry_intake.h), every
// real cell is handed back through numeric/host_values.h. The dimensions a routine completes see
// the marker (their defaults); the column diameter, the weir height of the clearance default, the
// widths, clearances, weir heights and spacing that the conversion to millimetres scales, and the
// hole diameter and hole-area ratio of the pitch have no default: what is formed from a missing one
// is missing. A value the class table refuses (a length, area ratio or count below 0 or not a
// number; a cap diameter or hole-area ratio of 0) is the input missing, with one line naming it
// (" KOLM_TRAYDIMENSION_DEF: CAPD OUT OF RANGE"): a dimension the routine completes takes its
// default, written back as a missing one's is, one it does not read comes back as the marker. Of
// the per-pass arrays, only the cells of the passes a routine walks are taken in and handed back
// (pass_cells and its neighbours, trays/tray_defaults.h, which the routines walk by): the cells
// beyond are the host's.

KOLM_API void KOLM_TRAYDIMENSION_DEF(const int64_t* itray, const int64_t* npass, const double* diam, double* capd,
                                     double* hweir, double* dcclr, double* dctopw, int64_t* iedge, int64_t* ncaps,
                                     int64_t* nrows, int64_t* nvalv) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(itray, npass, diam, capd, hweir, dcclr, dctopw, iedge, ncaps, nrows, nvalv)) return;
  // Only the cells of the passes the defaults walk are taken in and handed back: the others are
  // the host's, neither read nor written.
  Intake<"KOLM_TRAYDIMENSION_DEF"> in;
  const std::int64_t tray = in.integer<"itray">(*itray), np = in.integer<"npass">(*npass);
  const auto defaulted = static_cast<std::size_t>(kolm::trays::defaulted_cells(np));
  const auto copied = static_cast<std::size_t>(kolm::trays::copied_cells(np));
  const double diameter = in.real<"diam", Missing::formed>(*diam);
  auto cap = in.in_out<"capd", 1>(capd);
  auto weir = in.in_out<"hweir", 4>(hweir, defaulted), clearance = in.in_out<"dcclr", 4>(dcclr, defaulted);
  auto top = in.in_out<"dctopw", 4>(dctopw, static_cast<std::size_t>(kolm::trays::top_width_cells(np)));
  for (std::size_t k = 0; k < defaulted; ++k) iedge[k] = in.integer<"iedge">(iedge[k]);
  for (std::size_t k = 0; k < copied; ++k) {
    ncaps[k] = in.integer<"ncaps">(ncaps[k]);
    nrows[k] = in.integer<"nrows">(nrows[k]);
    nvalv[k] = in.integer<"nvalv">(nvalv[k]);
  }
  kolm::trays::KOLM_TRAYDIMENSION_DEF<double>(tray, np, diameter, *cap, weir.data(), clearance.data(), top.data(), iedge,
                                              ncaps, nrows, nvalv);
  // A tray type outside 1 to 5 takes the sieve tray's defaults: where it so leaves the edge type
  // without the value a Float Valve tray's default gives, the type is named as a code outside its
  // rows is (" KOLM_TRAYDIMENSION_DEF: ITRAY OUT OF RANGE", MISSING at 99999999).
  if (iedge[0] == kolm::numeric::IMISS && !(tray >= 1 && tray <= 5)) [[unlikely]]
    kolm::trays::name_tray_type_outside_its_rows(in, tray);
}

KOLM_API void KOLM_DC_CLEARANCE_DEF(const int64_t* npass, double* dcclr, const double* hw) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(npass, dcclr, hw)) return;
  Intake<"KOLM_DC_CLEARANCE_DEF"> in;
  const std::int64_t np = in.integer<"npass">(*npass);
  auto clearance = in.in_out<"dcclr", 4>(dcclr, static_cast<std::size_t>(kolm::trays::defaulted_cells(np)));
  kolm::trays::KOLM_DC_CLEARANCE_DEF<double>(np, clearance.data(), in.real<"hw", Missing::formed>(*hw));
}

KOLM_API void KOLM_TOPDCWIDTH_DEF(const int64_t* npass, double* dctopw, const double* diam) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(npass, dctopw, diam)) return;
  Intake<"KOLM_TOPDCWIDTH_DEF"> in;
  const std::int64_t np = in.integer<"npass">(*npass);
  auto top = in.in_out<"dctopw", 3>(dctopw, static_cast<std::size_t>(kolm::trays::top_width_cells(np)));
  kolm::trays::KOLM_TOPDCWIDTH_DEF<double>(np, top.data(), in.real<"diam", Missing::formed>(*diam));
}

KOLM_API void KOLM_BOTTOMDCWIDTH_DEF(const int64_t* npass, double* dcbotw, const double* dctopw) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(npass, dcbotw, dctopw)) return;
  Intake<"KOLM_BOTTOMDCWIDTH_DEF"> in;
  const std::int64_t np = in.integer<"npass">(*npass);
  const auto n = static_cast<std::size_t>(kolm::trays::pass_cells(np));
  auto bottom = in.in_out<"dcbotw", 4>(dcbotw, n);
  const std::array<double, 4> top = in.array<"dctopw", 4>(dctopw, n);
  kolm::trays::KOLM_BOTTOMDCWIDTH_DEF<double>(np, bottom.data(), top.data());
}

KOLM_API void KOLM_DC_XYZ(const int64_t* npass, const int64_t* iedge, int64_t* iedgeout, const double* dctopw,
                          double* wtopmm, const double* dcbotw, double* wbotmm, double* dcstrh, double* hamm,
                          const double* dcclr, double* clrmm, const double* hweir, double* hwmm, const double* tspace,
                          double* tsmm) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(npass, iedge, iedgeout, dctopw, wtopmm, dcbotw, wbotmm, dcstrh, hamm, dcclr, clrmm, hweir, hwmm,
                         tspace, tsmm))
    return;
  // The call converts passes 1 to NPASS only: the cells of the passes beyond, in and out or
  // results, are the host's, neither read nor written.
  Intake<"KOLM_DC_XYZ"> in;
  const std::int64_t np = in.integer<"npass">(*npass);
  const auto n = static_cast<std::size_t>(kolm::trays::pass_cells(np));
  const std::array<double, 4> top = in.array<"dctopw", 4, Missing::formed>(dctopw, n);
  const std::array<double, 4> bottom = in.array<"dcbotw", 4>(dcbotw, n);
  const std::array<double, 4> clearance = in.array<"dcclr", 4, Missing::formed>(dcclr, n);
  const std::array<double, 4> weir = in.array<"hweir", 4, Missing::formed>(hweir, n);
  auto straight = in.in_out<"dcstrh", 4>(dcstrh, n);
  std::int64_t edge[4] = {};
  for (std::size_t k = 0; k < n; ++k) edge[k] = in.integer<"iedge">(iedge[k]);
  const double spacing = in.real<"tspace", Missing::formed>(*tspace);
  HostCells<4> wtop(wtopmm, n), wbot(wbotmm, n), ha(hamm, n), clr(clrmm, n), hw(hwmm, n);
  HostCells<1> ts(tsmm);
  if (kolm::trays::KOLM_DC_XYZ<double>(np, edge, iedgeout, top.data(), wtop.data(), bottom.data(), wbot.data(),
                                       straight.data(), ha.data(), clearance.data(), clr.data(), weir.data(), hw.data(),
                                       spacing, *ts)) [[unlikely]]
    kolm::platform::write_entry_line("KOLM_DC_XYZ", kolm::trays::kNoStraightHeight);
}

KOLM_API int64_t KOLM_NORMINALSKIRTHEIGHT(const double* skirt) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(skirt)) return kolm::numeric::IMISS;
  // A missing skirt height lies above every class bound: class 3.
  Intake<"KOLM_NORMINALSKIRTHEIGHT"> in;
  return kolm::trays::KOLM_NORMINALSKIRTHEIGHT(in.real<"skirt">(*skirt));
}

KOLM_API void KOLM_HOLEPITCHDEF(const double* holed, const double* holear, double* pitch) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(holed, holear, pitch)) return;
  Intake<"KOLM_HOLEPITCHDEF"> in;
  const double d = in.real<"holed", Missing::formed>(*holed);
  const double ratio = in.real<"holear", Missing::formed>(*holear);
  double formed = 0.0;
  kolm::trays::KOLM_HOLEPITCHDEF<double>(d, ratio, formed);
  *pitch = kolm::numeric::hand_back<kolm::numeric::Quantity::magnitude>(formed);
  // (a hole-area ratio so small that the pitch passes 1e30: no pitch where the inputs have values)
  if (*pitch == kolm::numeric::RMISS && !kolm::numeric::any_missing(d, ratio)) [[unlikely]]
    kolm::platform::name_result_left_missing("KOLM_HOLEPITCHDEF", "PITCH", formed);
}

}  // extern "C"
