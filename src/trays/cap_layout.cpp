// Bubble-cap counts of a tray layout.
#include "trays/cap_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "kolm/tray_geometry.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "trays/circle_geometry.h"
#include "platform/boundary.h"
#include "platform/refused_inputs.h"
#include "trays/pass_geometry.h"
#include "trays/tray_defaults.h"
#include "platform/float_modes.h"

namespace kolm::trays {

using numeric::IMISS;
using numeric::RMISS;
using numeric::to_int;

namespace {

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t s = 0;
  if (!__builtin_add_overflow(a, b, &s)) return s;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Most rows of caps a flow path may span: far beyond any tray, and still a short loop.
constexpr double kMaxCapRows = 1e5;

// Rows r = 1 .. nrows lie at x_r = offset + l - (r - 1) rp from the wall (rp the row pitch); a
// row at or beyond the start of the pass holds trunc((chord - dcap) / p) caps. The rows only
// move toward the wall, so the count stops at the first row before the start (and when the
// count saturates). Geometry that is not finite, a pitch that is not positive, or a flow path
// longer than kMaxCapRows row pitches (either way) lays out nothing: no caps, and in mode 4 no
// rows.
void count_cap_rows(std::int64_t mode, double d, double l, double dcap_mm, double p, double offset,
                    std::int64_t& nrows, std::int64_t& ncaps) {
  const double rp = 0.8660254037844386 * p;
  ncaps = 0;
  const bool finite = std::isfinite(d) && std::isfinite(l) && std::isfinite(dcap_mm) && std::isfinite(offset);
  const double rowsInPath = l / rp;
  if (!finite || !(p > 0.0) || !(std::fabs(rowsInPath) <= kMaxCapRows)) {
    if (mode == 4) nrows = 0;
    return;
  }
  if (mode == 4) nrows = saturating_add(to_int((l - dcap_mm) / rp), 1);
  // With the path this short no more than rowsInPath + 1 rows lie within the pass; the bound
  // also holds where the row position no longer moves in floating point.
  const std::int64_t rows = std::min<std::int64_t>(nrows, static_cast<std::int64_t>(rowsInPath) + 2);
  for (std::int64_t r = 1; r <= rows; ++r) {
    const double x = offset + l - static_cast<double>(r - 1) * rp;
    if (!(x >= offset)) break;
    ncaps = saturating_add(ncaps, to_int((CHORDL2(d, x) - dcap_mm) / p));
    if (ncaps == std::numeric_limits<std::int64_t>::max()) break;
  }
}

}  // namespace

void CAPROWS(std::int64_t mode, double d, double l, double dcap, double spc, double offset, std::int64_t& nrows,
             std::int64_t& ncaps) {
  count_cap_rows(mode, d, l, 1000.0 * dcap, spc + 1000.0 * dcap, offset, nrows, ncaps);
}

}  // namespace kolm::trays

extern "C" {

KOLM_API void KOLM_NUMBEROFCAPS(const int64_t* npass, const double* diam, const int64_t* ncapin, int64_t* nrows,
                                double* dcstrh, double* dctopw, double* dcbotw, double* dcclr, double* hweir,
                                const double* tspace, double* capd, double* capspc, const double* x, int64_t* ncaps,
                                int64_t* iedge) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(npass, diam, ncapin, nrows, dcstrh, dctopw, dcbotw, dcclr, hweir, tspace, capd, capspc, x, ncaps,
                         iedge))
    return;
  using namespace kolm::trays;
  using kolm::numeric::HostCells;
  using kolm::numeric::Missing;
  using kolm::numeric::take_in;
  const std::int64_t np = *npass;
  // The counts read the diameter, the top and bottom widths of the flow paths (with three and four
  // passes the cell after the off-centre width holds the position) and the off-centre position
  // where a pass's count is to be laid out (layout mode 2 or 4); the cap diameter and spacing are
  // completed and read at every call.
  const int widths = np == 3 || np == 4 ? static_cast<int>(np) - 1 : pass_cells(np);
  bool counted = false;
  for (int m = 0; m < pass_cells(np); ++m) {
    const std::int64_t mode = CAPLAYMODE(ncapin[m], nrows[m]);
    counted = counted || mode == 2 || mode == 4;
  }
  // The cap diameter, cap spacing, straight heights, bottom widths and off-centre position are
  // completed or read as missing; the diameter, top widths, clearances, weir heights and spacing
  // have no default: what is formed from a missing one has no value (numeric/host_values.h takes
  // every real in and hands the cells back). Each is a length without meaning below 0 or as not a
  // number: where the call reads it, such a value is refused and taken exactly as the input
  // missing (platform/refused_inputs.h), with one line naming it.
  kolm::platform::RefusedInputs refused("KOLM_NUMBEROFCAPS");
  HostCells<1> cap(capd), spacing(capspc);
  refused.cells<Missing::kept>(capd, cap.data(), 1, "CAPD");
  refused.cells<Missing::kept>(capspc, spacing.data(), 1, "CAPSPC");
  const bool diameter_read = counted || *cap == RMISS;
  const double diameter = diameter_read ? refused.take<Missing::formed>(*diam, "DIAM") : take_in<Missing::formed>(*diam);
  HostCells<4> straight(dcstrh), bottom(dcbotw);
  HostCells<4, Missing::formed> top(dctopw), clearance(dcclr), weir(hweir);
  if (counted) {
    refused.cells<Missing::formed>(dctopw, top.data(), static_cast<std::size_t>(widths), "DCTOPW");
    refused.cells<Missing::kept>(dcbotw, bottom.data(), static_cast<std::size_t>(widths), "DCBOTW");
  }
  for (int k = 0; k < 4; ++k) ncaps[k] = ncapin[k] >= IMISS ? 0 : ncapin[k];
  const double dmm = diameter / 0.001;
  CAPDIADEF(diameter, *cap);
  *spacing = CAPSPCDEF(*spacing, *cap);

  // The layout in millimetres, with the off-centre position of three and four passes.
  std::array<double, 4> wt{}, wb{}, ha{}, clr{}, hw{}, fp{};
  std::array<std::int64_t, 4> edge{};
  double tsmm = 0.0;
  KOLM_DC_XYZ<double>(np, iedge, edge.data(), top.data(), wt.data(), bottom.data(), wb.data(), straight.data(),
                      ha.data(), clearance.data(), clr.data(), weir.data(), hw.data(), take_in<Missing::formed>(*tspace),
                      tsmm);
  if (np == 3 || np == 4) {
    const int c = static_cast<int>(np) - 1;
    double xmm = counted ? refused(take_in(*x), "X") : take_in(*x);
    if (xmm == RMISS) {
      PASSBAL<double>(np, dmm, wt.data(), wb.data(), xmm);
    } else {
      xmm = xmm / 0.001;
    }
    wt[c] = xmm;
    wb[c] = xmm - (wb[c - 1] - wt[c - 1]) / 2.0;
  }
  FLOWPATHL<double>(np, dmm, wt.data(), wb.data(), fp.data());

  const double dcap_mm = *cap / 0.001;
  const double pitch = dcap_mm + *spacing / 0.001;
  // The first input the counts read that has no value (missing, or refused): the diameter or a top
  // width the flow paths read.
  struct Lacking {
    std::string_view name;
    bool missing = false;
  } lacking;
  const auto look_at = [&lacking](std::string_view name, double taken, double given) {
    if (lacking.name.empty() && !std::isfinite(taken)) lacking = {name, given >= RMISS};
  };
  look_at("DIAM", diameter, *diam);
  for (int k = 0; k < widths; ++k) look_at("DCTOPW", top[k], dctopw[k]);

  const int n = pass_cells(np);
  double offset = 0.0;
  bool without_value = false;
  for (int m = 0; m < n; ++m) {
    const std::int64_t mode = CAPLAYMODE(ncapin[m], nrows[m]);
    if (mode != 2 && mode != 4) continue;
    offset = PASSDIST<double>(m + 1, np, wt.data(), wb.data(), fp.data(), offset);
    if (!lacking.name.empty() &&
        !(std::isfinite(dmm) && std::isfinite(fp[m]) && std::isfinite(offset) && std::isfinite(pitch))) {
      // The pass's layout is formed from an input without a value: so are its counts (a row
      // count given stays as given).
      ncaps[m] = IMISS;
      if (mode == 4) nrows[m] = IMISS;
      without_value = true;
      continue;
    }
    count_cap_rows(mode, dmm, fp[m], dcap_mm, pitch, offset, nrows[m], ncaps[m]);
  }
  // (a refused input whose counts have no value is named once, by the counts' line)
  refused.write(without_value ? lacking.name : std::string_view{});
  if (without_value) {
    kolm::platform::write_entry_line("KOLM_NUMBEROFCAPS", "NCAPS WITHOUT A VALUE, " + std::string(lacking.name) +
                                                              (lacking.missing ? " MISSING" : " OUT OF RANGE"));
  }
}

}  // extern "C"
