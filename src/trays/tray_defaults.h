// Tray-dimension defaults, the conversion of a tray layout to the millimetre per-pass form of the
// pass geometry, flow paths and pass offsets, and the class codes of cap diameter and skirt height.
//
// Lengths in metres except where noted. Per-pass arrays hold four cells. A dimension is missing
// when it equals RMISS (reals) or IMISS (integers) exactly: a value above the marker is taken as
// given. Pass counts outside 1 to 4 never index past the fourth cell.
#pragma once

#include <cstdint>
#include <string_view>

#include "numeric/real.h"

namespace kolm::trays {

// Number of per-pass cells a routine walks for a pass count: npass clamped to 0..4.
inline int pass_cells(std::int64_t npass) { return npass < 0 ? 0 : (npass > 4 ? 4 : static_cast<int>(npass)); }

// The cells of a per-pass array that the defaults below read or write for a pass count, and so the
// only cells their entries take in and hand back (those beyond are the host's, as it gave them):
// - copied_cells: a copy-forward over passes 2 .. npass (the counts per pass), passes 1 to npass
//   for two passes or more, none for one;
// - defaulted_cells: a default of pass 1 then its copy-forward (weir heights, clearances, edge
//   types), cell 1 always;
// - top_width_cells: the top downcomer widths by kind, side (one pass), side and centre or
//   off-centre (two and three passes), side, centre and off-centre (four and any other count).
inline int copied_cells(std::int64_t npass) { return pass_cells(npass) < 2 ? 0 : pass_cells(npass); }
inline int defaulted_cells(std::int64_t npass) { return pass_cells(npass) < 1 ? 1 : pass_cells(npass); }
inline int top_width_cells(std::int64_t npass) { return npass == 1 ? 1 : (npass == 2 || npass == 3 ? 2 : 3); }

// Cap diameter default: 0.1016 m for a column wider than 1.2192 m, else 0.0762 m.
template <class R>
void CAPDIADEF(const R& diam, double& capd);

// Weir height default of pass 1 by tray type (cap trays by cap diameter), then copy-forward.
template <class R>
void WEIRHTDEF(std::int64_t itray, std::int64_t npass, double capd, R* hweir);

// Clearance default of pass 1 from the weir height hw, then copy-forward.
template <class R>
void KOLM_DC_CLEARANCE_DEF(std::int64_t npass, R* dcclr, const R& hw);

// Top downcomer widths by kind as fractions of the column diameter.
template <class R>
void KOLM_TOPDCWIDTH_DEF(std::int64_t npass, R* dctopw, const R& diam);

// Missing bottom widths take the top width of the same cell.
template <class R>
void KOLM_BOTTOMDCWIDTH_DEF(std::int64_t npass, R* dcbotw, const R* dctopw);

// Downcomer edge types: Float Valve trays default cell 1 to 1; copy-forward; three and four
// passes repeat the off-centre cell.
void PASSIDEF(std::int64_t itray, std::int64_t npass, std::int64_t* iedge);

// Cap spacing: x when given, else a quarter of ref.
template <class R>
R CAPSPCDEF(const R& x, const R& ref);

// Every tray-dimension default in one call (cap diameter, weir heights, clearances, top widths,
// edge types and the per-pass counts).
template <class R>
void KOLM_TRAYDIMENSION_DEF(std::int64_t itray, std::int64_t npass, const R& diam, double& capd, R* hweir, R* dcclr,
                            R* dctopw, std::int64_t* iedge, std::int64_t* ncaps, std::int64_t* nrows,
                            std::int64_t* nvalv);

// Whether a downcomer whose bottom width is given is sloped: its top and bottom widths in
// millimetres differ, a width without a value compared as the marker (a missing top width differs
// from a given bottom width).
inline bool widths_differ(double top_mm, double bottom_mm) {
  return numeric::compared(bottom_mm) != numeric::compared(top_mm);
}
// Whether a downcomer of the top and bottom widths (m) is sloped: its bottom width is given (below
// the marker) and differs from the top (widths_differ). Else it is vertical.
inline bool sloped_downcomer(double top, double bottom) {
  return bottom < numeric::RMISS && widths_differ(top / 0.001, bottom / 0.001);
}

// Conversion of the per-pass layout to millimetres. A missing bottom width (anything from RMISS
// up, or not a number) makes the downcomer vertical: its straight height is spacing minus
// clearance, none (RMISS) where the clearance lies above the spacing. A sloped downcomer takes
// its straight height from dcstrh, where a missing one is first set to 0 in the caller's array.
// Returns whether a vertical downcomer has no straight height (its line: kNoStraightHeight).
template <class R>
bool KOLM_DC_XYZ(std::int64_t npass, const std::int64_t* iedge, std::int64_t* iedgeout, const R* dctopw, R* wtopmm,
                 const R* dcbotw, R* wbotmm, double* dcstrh, double* hamm, const R* dcclr, R* clrmm, const R* hweir,
                 R* hwmm, const R& tspace, R& tsmm);

// What the line of a call says of a vertical downcomer without a straight height.
inline constexpr std::string_view kNoStraightHeight = "NO STRAIGHT HEIGHT, DCCLR ABOVE TSPACE";

// Flow-path length of every pass (mm) for layout 1 to 4; the last width cell of three and four
// passes holds the off-centre position (top) and its bottom counterpart. Other layouts write
// nothing.
template <class R>
void FLOWPATHL(std::int64_t nlayout, const R& d, const R* wt, const R* wb, R* fp);

// Distance from the wall to the start of the active area of pass k (values only). A pass without
// an offset returns `previous`: the caller's distance of the pass before (0 before the first), so
// no distance carries from one tray or section into another.
template <class R>
double PASSDIST(std::int64_t k, std::int64_t npass, const R* wt, const R* wb, const R* fp, double previous);

// Class codes: cap diameter 3 above 0.127 m, 2 above 0.0889 m, else 1 (also for a non-number);
// skirt height 3 above 0.03175 m, 2 above 0.01905 m, else 1.
std::int64_t NOMCAPDIAM(double capd);
std::int64_t KOLM_NORMINALSKIRTHEIGHT(double skirt);

// Cap layout input mode: 1 count and rows given, 2 count missing, 3 rows missing, 4 both missing.
std::int64_t CAPLAYMODE(std::int64_t n1, std::int64_t n2);

// Default hole pitch from the hole diameter and the hole-to-active area ratio.
template <class R>
void KOLM_HOLEPITCHDEF(const R& holed, const R& holear, R& pitch);

}  // namespace kolm::trays
