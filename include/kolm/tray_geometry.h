/* Exported tray geometry and tray-dimension defaults of the engine.
 *
 * Every argument is passed by reference. Lengths are metres except where noted: KOLM_CALARE and
 * G_KOLM_CALARE take millimetres and return square metres; KOLM_WEIRL and WEIRLRES work in any
 * consistent length unit. Per-pass arrays hold four cells (passes 1 to 4). Integers are 64-bit;
 * the missing markers are 99999999 (integers) and 1e35 (reals).
 *
 * A real input of 1e35 or more (+inf included) is missing and gives what 1e35 gives; -0 gives what
 * +0 gives. A dimension a default routine completes receives its default when missing; a result
 * formed from a missing input without a default (the column diameter, a weir height, a width, the
 * hole diameter or area) is 1e35, as is a result without a value (a quotient by 0, the root of a
 * negative number) or beyond 1e30 in magnitude. A result whose formula does not read the missing
 * input keeps its value, and a choice made by comparing a missing value (a class, a default chosen
 * by a threshold, a sloped or vertical downcomer) is the one 1e35 makes. Every cell in and out
 * comes back as a number of at most 1e30 in magnitude or exactly 1e35: one handed in beyond 1e30
 * in magnitude below the marker (5e32, -1e35) is no number a routine could hand back as it read
 * it, and is refused as a value below 0 is (below).
 *
 * Every real input of these routines (but the values KOLM_SETDOWNCOMERARRAYS only moves) is a
 * length, an area or a ratio of areas, and every count a number of things, without meaning below 0
 * or as not a number or -inf; a cap diameter, the hole-area ratio of the pitch and the column
 * diameter of the cap count have none at 0 either. Such a value is refused: the routine takes it
 * exactly as the input missing (a dimension it completes takes its default, written back as a
 * missing one's is; from one without a default nothing is formed; a cell in and out the routine
 * does not read comes back as a missing one, 1e35 or 99999999), and writes one history line for
 * unit KOLM_REFUSAL_UNIT (kolm/platform.h) naming it, " KOLM_CALARE: H1 OUT OF RANGE" (G_KOLM_CALARE
 * writes the same line). A value KOLM_SETDOWNCOMERARRAYS moves is refused where it is not a number
 * or -inf, and moved as the marker. */
#ifndef KOLM_TRAY_GEOMETRY_H
#define KOLM_TRAY_GEOMETRY_H

#include <stdint.h>

#include "kolm/kolm_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Area (m2) between the chord at h1 from one wall and the chord at h2 from the opposite wall. A
 * chord beyond the circle (h1 or h2 above d, as at d = 0) leaves the area without a value, and
 * chords that cross leave it below 0: 1e35, named, where d, h1 and h2 have values, by one line for
 * KOLM_REFUSAL_UNIT (" KOLM_CALARE: AREA WITHOUT A VALUE, H1 ABOVE D", " KOLM_CALARE: AREA BELOW
 * ZERO"). */
KOLM_API double KOLM_CALARE(const double* d, const double* h1, const double* h2);

/* The same area with its derivatives along g_p directions (at most 100): g_d, g_h1, g_h2 hold the
 * directional derivatives of the inputs, g_f receives those of the area. With g_p <= 0 only the
 * area is computed and g_f is not touched. It names an area left 1e35 as KOLM_CALARE does; where
 * only a derivative comes out infinite or not a number (a seed handed not a number or infinite),
 * the area is 1e35 with zero derivatives and the line " KOLM_CALARE: AREA DERIVATIVE NOT FINITE". */
KOLM_API double G_KOLM_CALARE(const int64_t* g_p, const double* d, const double* g_d, const int64_t* ldg_d,
                              const double* h1, const double* g_h1, const int64_t* ldg_h1, const double* h2,
                              const double* g_h2, const int64_t* ldg_h2, double* g_f, const int64_t* ldg_f);

/* Weir length of the segment of the given area; status 0 converged, -1 not converged. Without a
 * diameter or an area (missing or refused) the weir length is 1e35 and no search runs: status -1. */
KOLM_API void KOLM_WEIRL(const double* d, const double* area, double* weirl, int64_t* status);

/* Segment area of height h (radius r, diameter d) minus area. Where h, r, d and the area have
 * values but the residual has none (a radius of 0, a height beyond the diameter), it is 1e35 with
 * the line " WEIRLRES: RESIDUAL WITHOUT A VALUE" for KOLM_REFUSAL_UNIT. */
KOLM_API double WEIRLRES(const double* h, const double* r, const double* d, const double* area);

/* Bubble-cap counts of a tray layout (see the engine documentation for the fifteen arguments).
 * An off-centre position, cap diameter (0 included), cap spacing or bottom width refused (above) is
 * taken as missing: balanced, or its default, with its line; so is a pass's cap count or row count
 * below 0 (" KOLM_NUMBEROFCAPS: NROWS OUT OF RANGE"): the caps, and the rows, are counted as for a
 * missing one, and the count comes back as a missing one. The count of a pass formed from a value
 * the call has none for (a diameter or top width missing or refused, a diameter of 0 among them,
 * or not a finite number) is 99999999, and so is its row count where the call computes it (a row
 * count given stays), with one history line naming the input (" KOLM_NUMBEROFCAPS: NCAPS WITHOUT A
 * VALUE, DIAM MISSING"; "... DIAM OUT OF RANGE" for a refused one, which no other line names). A
 * pass whose cap pitch is not positive or whose flow path spans more than 100000 row pitches lays
 * out no caps (and no rows where the row count is computed); a flow path too short for one row
 * holds 0 rows. The layout (dcstrh, dctopw, dcbotw, dcclr, hweir, iedge) and the row counts are read
 * and written for passes 1 to npass only (four for a count above 4, none below 1): the cells of the
 * passes beyond are the host's, as it gave them, and no line names them. The cap counts given are
 * read in every cell, each handed to the count of its cell (0 where missing). */
KOLM_API void KOLM_NUMBEROFCAPS(const int64_t* npass, const double* diam, const int64_t* ncapin, int64_t* nrows,
                                double* dcstrh, double* dctopw, double* dcbotw, double* dcclr, double* hweir,
                                const double* tspace, double* capd, double* capspc, const double* x,
                                int64_t* ncaps, int64_t* iedge);

/* Tray-dimension defaults: missing cells (1e35 or more) receive their defaults. Without a column
 * diameter the cap diameter is 0.1016 m (the diameter compares above 1.2192 m) and the weir heights
 * and clearances follow from it; the top widths, fractions of the diameter, stay 1e35.
 * Each routine reads and writes only the cells of the passes it completes: the weir heights,
 * clearances and edge types of passes 1 to npass (cell 1 always: pass 1 is defaulted, the others
 * copied forward); the top widths by kind (cell 1 for one pass, 1 and 2 for two and three passes,
 * 1 to 3 for four and any other count); the bottom widths of passes 1 to npass; the cap, row and
 * valve counts of passes 1 to npass where there are two or more (copied forward; none for one pass).
 * A count above 4 is four passes, one below 1 none. The cells beyond are the host's, neither read
 * nor written, as it gave them, and no line names them. A tray type outside 1 to 5 takes the sieve
 * tray's defaults; where it so leaves the first edge type missing (a Float Valve tray's is 1), one
 * line for KOLM_REFUSAL_UNIT names it (" KOLM_TRAYDIMENSION_DEF: ITRAY OUT OF RANGE", MISSING for
 * 99999999). */
KOLM_API void KOLM_TRAYDIMENSION_DEF(const int64_t* itray, const int64_t* npass, const double* diam, double* capd,
                                     double* hweir, double* dcclr, double* dctopw, int64_t* iedge, int64_t* ncaps,
                                     int64_t* nrows, int64_t* nvalv);
KOLM_API void KOLM_DC_CLEARANCE_DEF(const int64_t* npass, double* dcclr, const double* hw);
KOLM_API void KOLM_TOPDCWIDTH_DEF(const int64_t* npass, double* dctopw, const double* diam);
KOLM_API void KOLM_BOTTOMDCWIDTH_DEF(const int64_t* npass, double* dcbotw, const double* dctopw);

/* Per-pass downcomer dimensions from metres to millimetres (outputs: the arguments ending in MM
 * or OUT; a missing straight height of a sloped downcomer is set to 0 in dcstrh). A given bottom
 * width that differs from the top width, a missing top width included, makes the downcomer sloped;
 * without a bottom width it is vertical, its straight height (hamm) the tray spacing less the
 * clearance: 1e35 where the clearance lies above the spacing, with one line for KOLM_REFUSAL_UNIT
 * (" KOLM_DC_XYZ: NO STRAIGHT HEIGHT, DCCLR ABOVE TSPACE"). Passes 1 to npass only (four for a
 * count above 4, none below 1): the cells of the passes beyond, in dcstrh and in every output, are
 * neither read nor written, the host's as it gave them. */
KOLM_API void KOLM_DC_XYZ(const int64_t* npass, const int64_t* iedge, int64_t* iedgeout, const double* dctopw,
                          double* wtopmm, const double* dcbotw, double* wbotmm, double* dcstrh, double* hamm,
                          const double* dcclr, double* clrmm, const double* hweir, double* hwmm, const double* tspace,
                          double* tsmm);

/* Skirt-height class: 3 above 0.03175 m, 2 above 0.01905 m, else 1; 3 for a skirt height missing
 * or refused. */
KOLM_API int64_t KOLM_NORMINALSKIRTHEIGHT(const double* skirt);

/* Packing of side, centre and off-centre downcomer values into per-pass arrays in one call. The
 * four integer arrays i1 to i4 are filled from the integer exchange array iexch through the
 * indexes k1 to k4: for index K and nstages stages N the block length stands in cell K + 2N - 2
 * of iexch (counted from 1) and at most four cells follow it. A call in which an index, with the
 * stage count, names a cell before the first of iexch (K + 2N - 2 below 1), or one beyond any
 * array (K or N beyond a quarter of the 64-bit range), is refused: one history line for unit
 * KOLM_REFUSAL_UNIT (kolm/platform.h), nothing written. */
KOLM_API void KOLM_SETDOWNCOMERARRAYS(
    const int64_t* nstages, const int64_t* npass, const void* unused3, const void* unused4, double* a_side,
    double* a_centre, double* a_off, double* a_out, const void* unused9, const void* unused10, double* b_side,
    double* b_centre, double* b_off, double* b_out, const void* unused15, double* c_side, double* c_centre,
    double* c_off, double* c_out, const void* unused20, double* d_side, double* d_centre, double* d_off,
    double* d_out, const double* e1, const double* e2, const double* e3, const double* e4, double* e_out,
    const int64_t* k1, int64_t* i1, const int64_t* k2, int64_t* i2, const int64_t* k3, int64_t* i3,
    const int64_t* k4, int64_t* i4, const void* unused38, const int64_t* iexch);

/* Default hole pitch: 0.951 x hole diameter / sqrt(hole area / active area); 1e35 for a ratio not
 * above 0 (refused, with its line), and for a pitch beyond 1e30 (a ratio of 1e-300), with the line
 * " KOLM_HOLEPITCHDEF: PITCH WITHOUT A VALUE" for KOLM_REFUSAL_UNIT. */
KOLM_API void KOLM_HOLEPITCHDEF(const double* holed, const double* holear, double* pitch);

#ifdef __cplusplus
}
#endif

#endif
