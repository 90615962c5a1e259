// The exported tray layout services: the host's arrays copied into the typed records and its
// scalar reals taken in (host_words.h: 1e35 or more is the marker itself, -0 is +0), the inputs
// screened, an input refused for its value taken as the input missing, a missing input the layout
// gives no meaning read as no value, the worker run, the results copied back. Inputs a service
// cannot use, and results that are no layout, come back as every output missing; a length a
// service cannot give comes back missing, and so does what is formed from a missing input
// (layout_screens.h). The services with a control record clear its words 0 to 24
// first, so that their workers run with no diagnostic object and level 0.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "detailed_tray/host_words.h"
#include "detailed_tray/layout_screens.h"
#include "detailed_tray/tray_layout_records.h"
#include "numeric/host_values.h"
#include "kolm/tray_layout.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace {

using namespace kolm::detailed_tray;
using kolm::numeric::host_real;
using kolm::numeric::Missing;
using kolm::numeric::taken_as_given;

template <class Record, class Cell>
void record_to(const Record& r, Cell* cells) {
  std::memcpy(cells, &r, sizeof r);
}

void clear_control_words(KOLM_ENGCTL* engctl) { std::memset(engctl, 0, 25 * sizeof(std::int64_t)); }

}  // namespace

extern "C" {

KOLM_API void QVKOLM_TOD_DEFAULT(const int64_t* /*mode*/, const double* liquid_flow, const double* vapour_flow,
                                 const double* liquid_density, const double* vapour_density, const int64_t* in_int,
                                 const double* in_real, int64_t* out_int, double* out_real, KOLM_ENGCTL* engctl) {
  if (KOLM_NULL_ARGUMENT(liquid_flow, vapour_flow, liquid_density, vapour_density, in_int, in_real, out_int, out_real,
                         engctl))
    return;
  clear_control_words(engctl);
  TODDEFOUT_I oi;
  TODDEFOUT_R<double> orr;
  kolm::platform::at_boundary(
      [&] {
        double lmass = host_real(*liquid_flow), vmass = host_real(*vapour_flow);
        double rhol = host_real(*liquid_density), rhov = host_real(*vapour_density);
        const auto ii = host_record<TODDEFIN_I>(in_int);
        auto ir = host_record<TODDEFIN_R<double>>(in_real);
        refused_as_missing(lmass, vmass, rhol, rhov, ir);
        const bool usable = default_layout_usable(lmass, vmass, rhol, rhov, ii, ir);
        // Every layout value has a default; the traffic has none.
        bool formed = false;
        for (double* c : {&lmass, &vmass, &rhol, &rhov}) formed = as_formed(*c) || formed;
        if (usable) TODDEFLT<double>(lmass, vmass, rhol, rhov, ii, ir, oi, orr, *engctl);
        if (!usable || !default_layout_sound(orr, formed)) {
          mark_missing(oi);
          mark_missing(orr);
        }
        if (formed) formed_cells_missing(orr);
        drop_negative_lengths(orr);
        exact_markers(orr);
      },
      [&]() noexcept {
        mark_missing(oi);
        mark_missing(orr);
      });
  record_to(oi, out_int);
  record_to(orr, out_real);
}

KOLM_API void QVKOLM_TOD_DCBALANCE(const int64_t* in_int, const double* in_real, const void* /*unused*/,
                                   double* out_real, KOLM_ENGCTL* engctl) {
  if (KOLM_NULL_ARGUMENT(in_int, in_real, out_real, engctl)) return;
  clear_control_words(engctl);
  TODDCBOUT_R<double> out;
  kolm::platform::at_boundary(
      [&] {
        const auto ii = host_record<TODDCBIN_I>(in_int);
        auto ir = host_record<TODDCBIN_R<double>>(in_real);
        refused_as_missing(ir);
        const bool usable = balance_usable(ii, ir);
        // The design percent of flood has a default (exactly the marker: 80 %), kept aside; no
        // other value has.
        const double flood = ir.FloodPercent;
        ir.FloodPercent = 0.0;
        const bool formed = as_formed_record(ir);
        ir.FloodPercent = flood;
        run_screened(out, usable, formed, [&] { TODDCBAL<double>(ii, ir, out); });
      },
      [&]() noexcept { mark_missing(out); });
  record_to(out, out_real);
}

KOLM_API void QVKOLM_TOD_GEOMETRY(const int64_t* in_int, const double* in_real, const void* /*unused*/,
                                  double* out_real, KOLM_ENGCTL* engctl) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(in_int, in_real, out_real, engctl)) return;
  clear_control_words(engctl);
  const auto ii = host_record<TODGEOIN_I>(in_int);
  auto ir = host_record<TODGEOIN_R<double>>(in_real);
  refused_as_missing(ir);
  TODGEOOUT_R<double> out;
  const bool usable = geometry_usable(ii, ir);
  // No value of the geometry has a default.
  const bool formed = as_formed_record(ir);
  run_screened(out, usable, formed, [&] { TODGEOM<double>(ii, ir, out); });
  record_to(out, out_real);
}

KOLM_API void QVKOLM_TOD_VALVESNCAPS(const int64_t* mode, int64_t* count, double* density, const double* diameter,
                                     const double* fraction) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(mode, count, density, diameter, fraction)) return;
  std::int64_t n = *count;
  double rho = *density, diam = *diameter, frac = *fraction;
  refused_as_missing(rho, Refused::below_zero);
  refused_as_missing(diam, Refused::not_above_zero);
  refused_as_missing(frac, Refused::below_zero);
  // (Where none is signed, missing or not a number, each is taken in as it stands.)
  const bool as_given = taken_as_given<Missing::formed>(rho, diam, frac);
  if (!as_given)
    for (double* c : {&rho, &diam, &frac}) *c = host_real(*c);
  const bool usable = counts_usable(*mode, n, rho, diam, frac);
  // None of them has a default: the count or density formed from a missing one is missing, and the
  // one the call does not form is handed back as it came.
  if (!as_given)
    for (double* c : {&rho, &diam, &frac}) as_formed(*c);
  if (usable) TODVLVCAP<double>(*mode, n, rho, diam, frac);
  if (std::isnan(rho)) rho = kolm::numeric::RMISS;
  // A count or density that came out of no active area is none.
  if (!usable || !(n >= 0 && n <= kolm::numeric::IMISS && rho >= 0.0 && rho <= kolm::numeric::RMISS)) {
    n = kolm::numeric::IMISS;
    rho = kolm::numeric::RMISS;
  }
  *count = n;
  *density = rho;
}

KOLM_API void QVKOLM_TOD_SWBACK_PICKET(double liquid_flow, double /*vapour_flow*/, double liquid_density,
                                       double /*vapour_density*/, const int64_t* in_int, const double* in_real,
                                       double* out_real) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(in_int, in_real, out_real)) return;
  double lmass = host_real(liquid_flow), rhol = host_real(liquid_density);
  const auto ii = host_record<TODSWBIN_I>(in_int);
  auto ir = host_record<TODSWBIN_R<double>>(in_real);
  refused_as_missing(lmass, rhol, ir);
  TODSWBOUT_R<double> out;
  const bool usable = weirs_usable(lmass, rhol, ii, ir);
  // The weir's own values (the sweep depth to the blocked fractions) have their meanings when
  // missing; the traffic, the diameter, the widths, the position and the weir loads have none.
  bool formed = false;
  for (double* c : {&lmass, &rhol, &ir.Diameter, &ir.SideWidth, &ir.CenterWidth, &ir.OffCenterWidth,
                    &ir.OffCenterPosition, &ir.MinWeirLoad, &ir.MaxWeirLoad})
    formed = as_formed(*c) || formed;
  run_screened(out, usable, formed, [&] { TODSWBPF<double>(lmass, rhol, ii, ir, out); });
  record_to(out, out_real);
}

KOLM_API void QVKOLM_TOD_WRLNGTHSNDCWIDTHS(double diameter, int64_t passes, double* side_width, double* centre_width,
                                           double* off_centre_width, double* side_weir, double* centre_weir,
                                           double* inner_weir, double* outer_weir, double* position) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(side_width, centre_width, off_centre_width, side_weir, centre_weir, inner_weir, outer_weir,
                         position))
    return;
  double* const cells[8] = {side_width,  centre_width, off_centre_width, side_weir,
                            centre_weir, inner_weir,   outer_weir,       position};
  double diam = diameter;
  WeirsAndWidths<double> w{*side_width, *centre_width, *off_centre_width, *side_weir,
                           *centre_weir, *inner_weir,  *outer_weir,       *position};
  refused_as_missing(diam, w);
  // (Where none is signed or beyond the marker, and the diameter not missing, each is taken in as it
  // stands.)
  const bool as_given = taken_as_given<Missing::formed>(diam) &&
                        taken_as_given<Missing::kept>(w.side_width, w.center_width, w.offcenter_width, w.side_weir,
                                                      w.center_weir, w.inner_weir, w.outer_weir, w.position);
  if (!as_given) {
    diam = host_real(diam);
    for (double* c : {&w.side_width, &w.center_width, &w.offcenter_width, &w.side_weir, &w.center_weir,
                      &w.inner_weir, &w.outer_weir, &w.position})
      *c = host_real(*c);
  }
  const bool usable = widths_usable(diam, passes, w);
  // The lengths and the position have their meanings when missing; the diameter has none.
  if (!as_given) as_formed(diam);
  if (usable) TODWLDCW<double>(diam, passes, w);
  const double results[8] = {w.side_width,  w.center_width, w.offcenter_width, w.side_weir,
                             w.center_weir, w.inner_weir,   w.outer_weir,      w.position};
  // A length that came out of no chord (below zero, not a number) is none; the others stand. A
  // call the service cannot serve gives none at all.
  for (int k = 0; k < 8; ++k) {
    const double x = results[k];
    *cells[k] = usable && x >= 0.0 && x <= kolm::numeric::RMISS ? x : kolm::numeric::RMISS;
  }
}

}  // extern "C"
