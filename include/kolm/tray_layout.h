/* Tray layout services of the detailed tray model: default layout, downcomer balance, layout
 * geometry, valve and cap counts, swept-back and picket-fence weirs, weir lengths against
 * downcomer widths.
 *
 * Records are arrays of 8-byte cells (int64_t or double) addressed by position from 0, of these
 * sizes: default layout integer input 19, real input 25, integer output 20, real output 30;
 * downcomer balance integer input 7, real input 16, output 20; layout geometry integer input 3,
 * real input 13, output 21; weirs integer input 4, real input 16, output 9. Every cell is named
 * with its unit and meaning in kolm/layout_records.h (KOLM_TODDEFIN_I_TRAY_TYPE, ..., with the
 * sizes KOLM_TODDEFIN_I_SIZE, ...). A missing integer is 99999999 or more, a missing real 1e35 or
 * more. SI units: m, m2, kg/s, kg/m3, N/m, m3/s per m of weir. No service returns a status: the
 * results are in the records and cells.
 *
 * Every real a service takes (a record cell, a scalar argument, a cell it reads and writes back)
 * is taken in as 1e35 when it is 1e35 or more (+inf included) and as +0 when it is -0: 1e36,
 * 1e300 or +inf give bit for bit what 1e35 gives, -0 what +0 gives, and a cell handed back
 * missing holds exactly 1e35. A result that would come out above 1e35 (formed from a value of
 * 1e-300) is 1e35.
 *
 * A missing input that has no default (a flow, a density, the diameter, a width, a weir load) is
 * no input: the results formed from it are missing (1e35, 99999999), every other result keeps the
 * number it has with the input given, and a choice made by comparing it is the one 1e35 makes. A
 * cell read and written back that a service does not change comes back as given, but one beyond
 * 1e30 in magnitude below the marker (5e32, -1e35), refused (below).
 *
 * An input refused for its value is that input missing, bit for bit what 1e35 (99999999) gives,
 * and one history line for unit KOLM_REFUSAL_UNIT (kolm/platform.h) names the argument once per
 * call (" QVKOLM_TOD_DEFAULT: IN_REAL OUT OF RANGE" for a word of a record): a real that is not a
 * number or -inf; a length, width, position, flow, density, factor, weir load, fraction, percentage,
 * drop or number per area below 0 (-1e-300 among them); a diameter (but the default layout's),
 * tray spacing, hole area, clearance, over-design factor, cap diameter, density or the balance's
 * design percent of flood of 0; a count below 0; a pass count outside 1 to 4; a cell read and
 * written back (a width, weir length, position, the valve density) beyond 1e30 in magnitude below
 * the marker, which the service could not hand back as it read it. The default
 * layout's diameter, design percent of flood, surface tension and least downcomer area keep their
 * meanings at 0 or less (sized, 80 %, 0.02 N/m, none), and a cell no service reads refuses
 * nothing. Inputs a service then cannot use (flows of zero where the default layout sizes, a
 * system factor or hole diameter of zero, a design percent of flood above 150, a non-active
 * fraction of 1 or more, no pass count but for the default layout, which sizes one), and results
 * that come out of no chord or no active area, leave every output of that service missing (1e35,
 * 99999999): never a NaN, an infinity, a negative count or length, or a silent one-pass layout.
 * The weir lengths and widths are kept one by one: a length that comes out of no chord is missing,
 * the others stand. A result a service forms beyond 1e30 in magnitude (a downcomer velocity at a
 * liquid density of 1e-31) is missing, and so is a count beyond 99999999 (99999999); the others
 * stand, and a cell that repeats an input given beyond 1e30 (a tray spacing of 1e32 m) hands it
 * back as taken. A call that leaves a result missing for a cause of its own (beyond 1e30, below
 * zero, no chord, no layout; not a missing input, which writes no line) names the first in one
 * line for KOLM_REFUSAL_UNIT: " QVKOLM_TOD_GEOMETRY: SideDowncomerVelocity WITHOUT A VALUE",
 * " QVKOLM_TOD_DEFAULT: NO LAYOUT, FloodPercent ABOVE 150", " QVKOLM_TOD_VALVESNCAPS: NO ACTIVE
 * AREA". A downcomer balance without a target rule (none of SizingMode, SideWidthsGiven and
 * CenterWidthsGiven at 1) has no area to balance to: every output is missing, and the line names
 * the switches (" QVKOLM_TOD_DCBALANCE: SizingMode, SideWidthsGiven AND CenterWidthsGiven NOT 1").
 * A null pointer the service needs is refused with one history line and nothing written. */
#ifndef KOLM_TRAY_LAYOUT_H
#define KOLM_TRAY_LAYOUT_H

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/kolm_api.h"
#include "kolm/layout_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Default layout: missing values defaulted, diameter and passes sized when missing, downcomers,
 * counts and valve thickness derived. A diameter counts as given only above 0: one of 0 or less
 * (-inf too) is sized, at least 0.01 m, as a missing one is (flows above zero then needed). A
 * design percent of flood of 0 or less (-inf too) or missing (+inf too) is 80. A vapour at or
 * above the liquid density is laid out with the density difference floored at 5 % of the liquid
 * density. A width, position or clearance that the bounds of a very small column or tray spacing
 * leave below zero is missing, the rest of the layout stands. A deck thickness, valve leg height,
 * weir height below zero, or a cap diameter of 0 or less, is laid out as a missing one, with its
 * default; so is a count of valves, caps or holes below zero, counted, and a pass count outside 1
 * to 4, sized. A diameter that the sizing leaves at 0 or less (a least downcomer area fraction that leaves no
 * active area) is no layout: every output missing. Without a flow or density every default
 * stands; the diameter sized from the traffic, its widths, downcomer area and counts are missing,
 * and the weir load compared as 1e35 takes a pass count to be sized to the most (4, or fewer for a
 * given diameter). mode is not read. Words 0 to 24 of engctl are set to 0 first. */
KOLM_API void QVKOLM_TOD_DEFAULT(const int64_t* mode, const double* liquid_flow, const double* vapour_flow,
                                 const double* liquid_density, const double* vapour_density, const int64_t* in_int,
                                 const double* in_real, int64_t* out_int, double* out_real, KOLM_ENGCTL* engctl);

/* Downcomer widths that give every downcomer the same area per pass, with areas, weir lengths,
 * flow path and top velocity; sized from the design velocity also with a vapour at or above the
 * liquid density (the density difference floored at 5 % of the liquid density). A liquid flow
 * below zero or liquid density not above zero is a missing one: what is formed from it (the top
 * velocity; in sizing mode the widths too) is missing. A width whose search finds no root
 * within 0 to D / (1.25 n) is missing, and so is what is formed from it (its bound, area and
 * weirs, a width or position solved from it, the flow path, the top velocity); the rest stands,
 * and one line for the refusal unit names the width. The third record
 * is neither read nor written (may be null). Words 0 to 24 of engctl are set to 0 first. */
KOLM_API void QVKOLM_TOD_DCBALANCE(const int64_t* in_int, const double* in_real, const void* unused, double* out_real,
                                   KOLM_ENGCTL* engctl);

/* Downcomer and panel areas, downcomer velocities, weir loads and flow paths of a given 1- to
 * 4-pass layout. The third record is neither read nor written (may be null). Words 0 to 24 of
 * engctl are set to 0 first. */
KOLM_API void QVKOLM_TOD_GEOMETRY(const int64_t* in_int, const double* in_real, const void* unused, double* out_real,
                                  KOLM_ENGCTL* engctl);

/* Number of valves or caps from the density per m2 of active area (mode 1), or the density from
 * a given number (other modes); fraction: the non-active fraction of the column area. */
KOLM_API void QVKOLM_TOD_VALVESNCAPS(const int64_t* mode, int64_t* count, double* density, const double* diameter,
                                     const double* fraction);

/* Swept-back side weir and picket-fence blocked fractions. The vapour flow and density are not
 * read. */
KOLM_API void QVKOLM_TOD_SWBACK_PICKET(double liquid_flow, double vapour_flow, double liquid_density,
                                       double vapour_density, const int64_t* in_int, const double* in_real,
                                       double* out_real);

/* Weir lengths from downcomer widths, or widths from weir lengths; every length is in and out. A
 * length that comes out of no chord (below zero) is missing; the others are kept. */
KOLM_API void QVKOLM_TOD_WRLNGTHSNDCWIDTHS(double diameter, int64_t passes, double* side_width, double* centre_width,
                                           double* off_centre_width, double* side_weir, double* centre_weir,
                                           double* inner_weir, double* outer_weir, double* position);

#ifdef __cplusplus
}
#endif

#endif
