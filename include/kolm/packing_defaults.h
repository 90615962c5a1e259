// Packing method defaults and the corrugation geometry of structured packings: engine routines
// with every argument by reference. A real input of 1e35 or more (+inf included) is missing and
// gives what 1e35 gives, -0 what +0 gives; a missing value these routines complete takes its
// default, and a result formed from a missing input without a default (the column diameter, the
// flow-path weight, the multiple-downcomer and type-10 layout values) is 1e35, as is one without a
// value or beyond 1e30 in magnitude. Every cell in and out comes back as a number of at most 1e30
// in magnitude or exactly 1e35: one handed in beyond 1e30 in magnitude below the marker (5e32,
// -1e35) is refused with its line, as a value below 0 is (a word of the stage record the call reads
// among them). A word of the stage record the call neither reads nor writes is the host's: it comes
// back as given, bit for bit, and no line names it.
#pragma once

#include <stdint.h>

#include "kolm/kolm_api.h"

// Chooses the pressure-drop and flooding method codes of a packing from its pack type and vendor
// and the caller's requests. kind 1 sizes, any other value rates; a request of 99999999 or more
// is absent; option 1 selects the built-in structured-packing family model. The two flags come
// back as -1 (true) or 0. For pack type 900 and types above 910 the two method cells are not
// written.
KOLM_EXTERN_C KOLM_API void KOLM_PACKMETH(const int64_t* kind, const int64_t* packType, const int64_t* vendor,
                                          const int64_t* requestedDPMethod, const int64_t* requestedFloodingMethod,
                                          int64_t* dpMethod, int64_t* floodingMethod, int64_t* flagA, int64_t* flagB,
                                          const int64_t* option);

// Corrugation geometry of a structured packing. stagePar is the 16-element packed-stage record;
// elements 6, 7, 8 (base, side, crimp height, m) and 11 (angle, degrees) are completed where
// missing, and where not a number (refused with one line for KOLM_REFUSAL_UNIT, " XV_RTXVPP:
// STAGEPAR OUT OF RANGE"). status: 0 for a pack type with corrugation data, -1 otherwise. vendor
// and hetp are not read, nor are the other words of stagePar (elements 1 to 5, 9, 10 and 12 to
// 16): each comes back as the host gave it, bit for bit (not a number, infinite, -0 or beyond 1e30
// alike), and no line names it.
KOLM_EXTERN_C KOLM_API void XV_RTXVPP(const int64_t* packType, const int64_t* vendor, const int64_t* material,
                                      const int64_t* size, double* hetp, double* stagePar, int64_t* status);

/* Default fractional approach to maximum capacity of a packing: 1.0 for vendor 9 or pack types
 * 802, 903, 904, 905, else 0.62. */
KOLM_EXTERN_C KOLM_API void KOLM_FRACAPPTOMAXCAPDEF(const int64_t* iptype, const int64_t* ipvend, double* frac);

/* Default correlation codes of a packed segment: each of the four codes a, b, c, d that is
 * 99999999 is set from the pack type and vendor; for vendors 9 and 15 a code d below 100 is
 * replaced as well. */
KOLM_EXTERN_C KOLM_API void XV_PKCORRDEF(const int64_t* type, const int64_t* vendor, int64_t* a, int64_t* b,
                                         int64_t* c, int64_t* d);

/* Default correlation codes of a tray: each of the four codes that is 99999999 is set from the
 * tray type (types 1 to 5; other types get only the option code b). */
KOLM_EXTERN_C KOLM_API void XV_TRCORRDEF(const int64_t* type, int64_t* a, int64_t* b, int64_t* c, int64_t* d);

/* Stage parameters of a tray (lengths m, areas m2): completes the missing weir heights (4 cells),
 * top and bottom downcomer widths (cells 1 to 3), off-centre downcomer position and cap diameter
 * with the tray defaults, and returns the column area, active area, downcomer area, flow-path
 * length, weir length and mean weir height for one to four passes, a multiple-downcomer tray
 * (downcomers >= 1) or a tray of type 10; g weighs the area-based flow path (set to 1 by the
 * multiple-downcomer and type-10 layouts); the four correlation codes and two factors (1.0, 0.8)
 * are defaulted where missing. Every real input but the two factors is a length, a fraction of an
 * area or the weight g, and the downcomer count a number of things, without meaning below 0 or as
 * not a number or -inf (a cap diameter at 0 neither); a factor has none as not a number or -inf.
 * Such a value is refused with one line for KOLM_REFUSAL_UNIT naming the argument (" XV_TRAYPAR2:
 * D OUT OF RANGE"; WEIR, TOP, BOTTOM, X, CAP, G, FACTOR1, FACTOR2, WEIR_LENGTH10, DOWNCOMERS,
 * DOWNCOMER_WIDTH, END_CLEARANCE, DOWNCOMER_PITCH, ACTIVE_FRACTION) and taken as the input missing
 * in every word and derivative handed back: a layout cell or factor takes its default (written
 * back), an off-centre position is balanced, a cell in and out the call does not read comes back
 * 1e35, and what is formed from an input without a default is 1e35. One downcomer across the tray
 * reads no pitch. A pass count outside 1 to 4 lays the tray out as four passes; below one pass the
 * defaults complete no bottom width and copy no weir height forward, and what is formed from a
 * cell so left missing is 1e35. The flow-path length of a pass count missing (99999999) or below 1
 * is 1e35, with one line for KOLM_REFUSAL_UNIT naming the count (" XV_TRAYPAR2: NPASS OUT OF
 * RANGE", " XV_TRAYPAR2: NPASS MISSING"). Downcomers of a multiple-downcomer tray that do not fit
 * across the column (a pitch of 0, more than the diameter holds) give no layout: the active and
 * downcomer areas, flow path and weir length are 1e35, with " XV_TRAYPAR2: NO LAYOUT, DOWNCOMERS
 * DO NOT FIT". Where the inputs a layout reads have values, the first result it leaves without a
 * value for a cause of its own (a column of diameter 0, a type-10 weir length of 0) is named by
 * one line, " XV_TRAYPAR2: FLOW_PATH WITHOUT A VALUE" (X, COLUMN_AREA, ACTIVE_AREA,
 * DOWNCOMER_AREA, WEIR_LENGTH, MEAN_WEIR_HEIGHT; BELOW ZERO for an area or length formed below 0);
 * each line after those of the inputs refused. For one to three passes the cells of the passes
 * beyond are the host's, neither read nor written (values and derivative columns), as it gave them
 * and named by no line: the weir heights beyond npass, the top widths beyond the tray's kinds
 * (cell 1 for one pass, 1 and 2 for two; three passes read the third, whose top width completes
 * the third bottom width), the bottom widths beyond npass; four passes and any other count read
 * every cell. unused is not read. */
KOLM_EXTERN_C KOLM_API void XV_TRAYPAR2(const int64_t* type, const int64_t* npass, const double* d, double* weir,
                                        double* top, double* bottom, double* x, double* cap, const double* unused,
                                        int64_t* code1, int64_t* option, int64_t* code2, int64_t* code3,
                                        double* column_area, double* active_area, double* downcomer_area,
                                        double* flow_path, double* g, double* weir_length, double* mean_weir_height,
                                        double* factor1, double* factor2, const double* weir_length10,
                                        const int64_t* downcomers, const double* downcomer_width,
                                        const double* end_clearance, const double* downcomer_pitch,
                                        const double* active_fraction);

/* Derivative twin of XV_TRAYPAR2 for g_p_ directions: derivative arrays behind d, weir (4
 * columns), top and bottom (3 columns each), x, and the five areas and lengths. Written back: the
 * derivatives of the five results and of every layout cell and x (those the defaults fill or place
 * follow the diameter or are constants, a given one keeps its own, one left missing has none). It
 * writes the lines XV_TRAYPAR2 writes, and where only the derivatives of a result come out
 * infinite or not a number (a seed handed not a number or infinite), that result is 1e35 with
 * zero derivatives and the first so is named (" XV_TRAYPAR2: FLOW_PATH DERIVATIVE NOT FINITE"). */
KOLM_EXTERN_C KOLM_API void G_XV_TRAYPAR2(
    const int64_t* g_p_, const int64_t* type, const int64_t* npass, const double* d, const double* g_d,
    const int64_t* ldg_d, double* weir, double* g_weir, const int64_t* ldg_weir, double* top, double* g_top,
    const int64_t* ldg_top, double* bottom, double* g_bottom, const int64_t* ldg_bottom, double* x, double* g_x,
    const int64_t* ldg_x, double* cap, const double* unused, int64_t* code1, int64_t* option, int64_t* code2,
    int64_t* code3, double* column_area, double* g_column_area, const int64_t* ldg_column_area, double* active_area,
    double* g_active_area, const int64_t* ldg_active_area, double* downcomer_area, double* g_downcomer_area,
    const int64_t* ldg_downcomer_area, double* flow_path, double* g_flow_path, const int64_t* ldg_flow_path,
    double* g, double* weir_length, double* g_weir_length, const int64_t* ldg_weir_length, double* mean_weir_height,
    double* factor1, double* factor2, const double* weir_length10, const int64_t* downcomers,
    const double* downcomer_width, const double* end_clearance, const double* downcomer_pitch,
    const double* active_fraction);

/* Derivative twin of XV_RTXVPP: values only; hetp and its derivative array are not read and no
 * derivative is written. It reads and writes the words of stagePar that XV_RTXVPP does. */
KOLM_EXTERN_C KOLM_API void G_XV_RTXVPP(const int64_t* g_p_, const int64_t* packType, const int64_t* vendor,
                                        const int64_t* material, const int64_t* size, const double* hetp,
                                        const double* g_hetp, const int64_t* ldg_hetp, double* stagePar,
                                        int64_t* status);

/* Stage parameters of a packed segment: height per stage (HETP), catalogue parameters,
 * Stichlmair or Raschig constants, corrugation geometry (stagePar, 16 reals), critical
 * surface tension, column area, option code, correlation codes and two factors. The diameter,
 * the packed height (read where the HETP is completed), the nominal size, HETP, specific area,
 * void fraction and the two factors below 0, a critical surface tension of 0 or below, a packing
 * factor that is neither above 0 nor a class from -6 to -1, and any of them or a word of stagePar
 * the entry completes not a number, are refused with one line for KOLM_REFUSAL_UNIT naming the
 * argument (" XV_PACKPAR2: HEIGHT OUT OF RANGE") and taken as missing: completed by their
 * defaults, the column area of a refused diameter 1e35. Of stagePar the call reads and writes
 * elements 1 to 5 (C1 to C3, CL, CV) and, for a structured packing (pack type 100 and above), the
 * corrugation words 6, 7, 8 and 11, and writes elements 12 to 16 (the Raschig constants) for a
 * packing of the Raschig form (vendor 9, pack types 802, 903 to 905; the codes as completed). Its
 * other words (9 and 10 always) are the host's: as given, bit for bit, with no line. */
KOLM_EXTERN_C KOLM_API void XV_PACKPAR2(const int64_t* type, int64_t* size, int64_t* material, int64_t* vendor,
    const int64_t* firstStage, const int64_t* lastStage, double* packingFactor, const double* d,
    double* nominalSize, const double* height, double* hetp, double* specificArea, double* stagePar,
    double* voidFraction, double* criticalTension, int64_t* option, double* columnArea, int64_t* code1,
    int64_t* code2, int64_t* code3, int64_t* code4, double* factor1, double* factor2);

/* Derivative twin of XV_PACKPAR2: derivative arrays behind d, hetp and columnArea; a
 * defaulted HETP gets zero derivatives, a given one keeps its own. It writes the words XV_PACKPAR2
 * writes, with its lines, and where only the derivatives of the column area or of a defaulted
 * HETP come out infinite or not a number (a seed of d handed not a number or infinite), that
 * result is 1e35 with zero derivatives and named (" XV_PACKPAR2: COLUMNAREA DERIVATIVE NOT FINITE"). */
KOLM_EXTERN_C KOLM_API void G_XV_PACKPAR2(const int64_t* g_p_, const int64_t* type, int64_t* size,
    int64_t* material, int64_t* vendor, const int64_t* firstStage, const int64_t* lastStage,
    double* packingFactor, const double* d, const double* g_d, const int64_t* ldg_d, double* nominalSize,
    const double* height, double* hetp, double* g_hetp, const int64_t* ldg_hetp, double* specificArea,
    double* stagePar, double* voidFraction, double* criticalTension, int64_t* option, double* columnArea,
    double* g_columnArea, const int64_t* ldg_columnArea, int64_t* code1, int64_t* code2, int64_t* code3,
    int64_t* code4, double* factor1, double* factor2);
