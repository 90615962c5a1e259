// Bubble-cap counts of a tray layout.
#include "trays/cap_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "channel/entry_intake.h"
#include "kolm/tray_geometry.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "trays/circle_geometry.h"
#include "platform/boundary.h"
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
// rows. A flow path too short for one row (shorter than a cap diameter less a row pitch) holds
// none: 0 rows, never fewer.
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
  if (mode == 4) nrows = std::max<std::int64_t>(saturating_add(to_int((l - dcap_mm) / rp), 1), 0);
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
  using kolm::numeric::Missing;
  // Every input comes through the entry's intake (channel/entry_intake.h): a value the class table
  // refuses (a length or count below 0 or not a number, a diameter or cap diameter of 0) is the
  // input missing, with one line naming it, and a refused cell in and out comes back as a missing
  // one does. A pass's missing cap count is counted, and its row count with it where that is
  // missing too (written back). The cap diameter, cap spacing, straight heights, bottom widths and
  // off-centre position are completed or read as missing; the diameter, top widths, clearances,
  // weir heights and spacing have no default: what is formed from a missing one has no value
  // (numeric/host_values.h takes every real in and hands the cells back). The layout and the row
  // counts are those of passes 1 to NPASS, the only cells taken in and handed back (the others are
  // the host's, neither read nor written); the cap counts given are read in every cell, each the
  // count handed back for its cell.
  kolm::channel::Intake<"KOLM_NUMBEROFCAPS"> in;
  const std::int64_t np = in.integer<"npass">(*npass);
  const int n = pass_cells(np);
  const auto cells = static_cast<std::size_t>(n);
  std::int64_t given[4], edge[4] = {};
  auto cap = in.in_out<"capd", 1>(capd), spacing = in.in_out<"capspc", 1>(capspc);
  auto straight = in.in_out<"dcstrh", 4>(dcstrh, cells);
  auto top = in.in_out<"dctopw", 4, Missing::formed>(dctopw, cells);
  auto bottom = in.in_out<"dcbotw", 4>(dcbotw, cells);
  auto clearance = in.in_out<"dcclr", 4, Missing::formed>(dcclr, cells);
  auto weir = in.in_out<"hweir", 4, Missing::formed>(hweir, cells);
  for (int k = 0; k < 4; ++k) {
    given[k] = in.integer<"ncapin">(ncapin[k]);
    if (k >= n) continue;
    nrows[k] = in.integer<"nrows">(nrows[k]);
    edge[k] = in.integer<"iedge">(iedge[k]);
  }
  const double diameter = in.real<"diam", Missing::formed>(*diam);
  const double spacing_mm = in.real<"tspace", Missing::formed>(*tspace);
  double xmm = in.real<"x">(*x);
  for (int k = 0; k < 4; ++k) ncaps[k] = given[k] >= IMISS ? 0 : given[k];
  const double dmm = diameter / 0.001;
  CAPDIADEF(diameter, *cap);
  *spacing = CAPSPCDEF(*spacing, *cap);

  // The layout in millimetres, with the off-centre position of three and four passes.
  std::array<double, 4> wt{}, wb{}, ha{}, clr{}, hw{}, fp{};
  std::array<std::int64_t, 4> edge_out{};
  double tsmm = 0.0;
  KOLM_DC_XYZ<double>(np, edge, edge_out.data(), top.data(), wt.data(), bottom.data(), wb.data(), straight.data(),
                      ha.data(), clearance.data(), clr.data(), weir.data(), hw.data(), spacing_mm, tsmm);
  if (np == 3 || np == 4) {
    const int c = static_cast<int>(np) - 1;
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
  // width the flow paths read (with three and four passes the cell after the off-centre width holds
  // the position).
  struct Lacking {
    std::string_view name;
    bool missing = false;
  } lacking;
  const auto look_at = [&lacking](std::string_view name, double taken, double host) {
    if (lacking.name.empty() && !std::isfinite(taken)) lacking = {name, host >= RMISS};
  };
  look_at("DIAM", diameter, *diam);
  const int widths = np == 3 || np == 4 ? static_cast<int>(np) - 1 : pass_cells(np);
  for (int k = 0; k < widths; ++k) look_at("DCTOPW", top[k], dctopw[k]);

  double offset = 0.0;
  bool without_value = false;
  for (int m = 0; m < n; ++m) {
    const std::int64_t mode = CAPLAYMODE(given[m], nrows[m]);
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
  in.write(without_value ? lacking.name : std::string_view{});
  if (without_value) {
    kolm::platform::write_entry_line("KOLM_NUMBEROFCAPS", "NCAPS WITHOUT A VALUE, " + std::string(lacking.name) +
                                                              (lacking.missing ? " MISSING" : " OUT OF RANGE"));
  }
}

}  // extern "C"
