/* Tray-section rating with the detailed tray model: TOD_TRAYRT (112 arguments) and its derivative
 * entry G_TOD_TRAYRT (225 arguments), declared written out in kolm/engine_entries.h.
 *
 * Every argument is passed by reference, in the order kolm/engine_entries.h declares them; an
 * array of one element per column stage holds column stage s at element s - 1, and a reserved
 * argument is neither read nor written.
 *
 * For every stage s = StartingStage .. EndingStage the section's tray description and the stage's
 * traffic fill one tray record of the detailed model (TODTRAYINT in place, a fresh real part from
 * TrayRealInput), the tray's layout is completed and the tray rated, and the per-stage, per-pass
 * and section results are formed. Pass p of stage s is reported at a section maximum as s, -s,
 * s + N, -(s + N) for passes 1 to 4 (N = NumberOfStagesInColumn). Pressure drops and heads are
 * divided by OverallSectionEfficiency. A tray value that the model cannot give (1e35 or more)
 * stays 1e35 in every result formed from it. A tray rated by passes (layout mode 0 of TODTRAYINT
 * word 27, tray type other than 10) with a pass count outside 1 to 4, or stages outside 1 .. N,
 * rates no stage and writes one history line. A stage whose LiqMassFlowRate or VapMassFlowRate is
 * negative, 1e35 or not finite, or whose LiqMassDensity, VapMassDensity, LiqViscosity or
 * SurfaceTension is not above zero, 1e35 or not finite, is not rated: its results are 1e35, it
 * enters no maximum or sum, and one history line names it (" DETAILED TRAY RATING: STAGE     7 NOT
 * RATED, VapMassDensity OUT OF RANGE"). With no stage rated that gives a flooding result the
 * maxima, their locations (99999999), SectionDPRes and SectionSummaryRes are 1e35, as SectionDPRes
 * is when no rated stage gave a drop;
 * EndingStage < StartingStage leaves them 0.
 *
 * ResultArray receives, when ResultSwitch is 1 or more, quantity k (0 to 37) of stage s at
 * position ResultIndex[k] + s - 1 (counted from 1); ResultIndex must give positions inside
 * ResultArray for every stage of the section.
 *
 * CALLMODE rule (kolm/engine.h): with ENGCTL->CALLMODE 1 the entry creates the diagnostic object
 * and results list first, and StageRatioRes, StageMissingRes and StageValueRes (with their
 * derivative arrays) are neither read nor written.
 *
 * G_TOD_TRAYRT: g_p_ first, then the base arguments, each active one followed by its derivative
 * array and leading dimension (kolm/engine_entries.h writes the list out); at most
 * 100 directions. Sums, minima, maxima and their locations, the exchange array, the codes and the
 * highest-liquid-load records carry no derivatives. */
#ifndef KOLM_TOD_RATING_H
#define KOLM_TOD_RATING_H

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/kolm_api.h"

/* TOD_TRAYRT and G_TOD_TRAYRT (225 arguments; ENGCTL at 185). */
#include "kolm/engine_entries.h"

#endif
