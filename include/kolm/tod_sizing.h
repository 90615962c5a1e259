/* Tray-section sizing with the detailed tray model: TOD_TRAYSZ (80 arguments), declared written out
 * in kolm/engine_entries.h.
 *
 * Every argument is passed by reference, in the order kolm/engine_entries.h declares them; an
 * array of one element per column stage holds column stage s at element s - 1, and a reserved
 * argument is neither read nor written. The words of the tray record (TODTRAYINT, TODTRAYREAL,
 * the tray output part that per-stage results cite as "output word k"), of TrayIntResult,
 * TrayRealResult, SizingLayoutRes and SectionMaximaRes, and the quantities of ResultIndex have
 * named indices with their units and meanings in kolm/tod_records.h, every one counted from 0.
 * DesignFloodFraction and SieveHoleAreaActiveAreaRatio are fractions (0.8, 0.1); the tray record
 * and the operating diagram hold the allowed flood and the hole area as percents (80, 10).
 *
 * The sizing stage g is the first stage of StartingStage .. EndingStage with the largest positive
 * LiqVolFlowRate x OverDesignFactor (missing: 1) (passing over a stage whose rating gives no flooding
 * result for a cause of its own, such as a vapour denser than its liquid; a flood formed from a
 * TODTRAYREAL word the tray is rated without, named in its history line, is missing and compares
 * as 1e35, and the stage may be g). The section's hardware and stage g's traffic fill the caller's tray record
 * (TODTRAYINT, TODTRAYREAL), whose missing layout values (the diameter when TODTRAYREAL word 1
 * (KOLM_TOD_REAL_DIAMETER) is 1e35 or above, 0 or below, either infinity included, the passes,
 * downcomers, a SystemFoamingFactor of 1e35 or above as 1, ...) are completed there, on every tray
 * type and layout mode,
 * with DesignFloodFraction as the design fraction of flood (1e35 or more, 0 or below: one default,
 * 0.8; the diameter grows as the fraction falls). Every stage is then
 * rated with that layout. When the diameter was to be sized and another stage turns out more
 * flooded than g, the calculation runs once more with that stage as the sizing stage, both tray
 * records first set back to the caller's values (TODTRAYREAL words 60 to 99 keep what the first
 * pass left). On return the records hold the completed layout. A real argument or TODTRAYREAL word
 * of 1e35 or above, +inf included, counts as missing, exactly as 1e35 does: the tray record carries
 * it as 1e35 and it is completed, or taken as missing, as 1e35 is.
 *
 * Pressure drops (in Pa: the tray's head of clear liquid x 9.80665 x LiqMassDensity) are divided
 * by OverallSectionEfficiency; one of 0 or below, not a number, or 1e35 or above (either infinity
 * included) leaves those drops and
 * SectionDPRes 1e35, with one history line, and everything else sized. W / P is the mean
 * downcomer area per pass (P the passes after the completion). A tray value that the model cannot
 * give (1e35 or more) stays 1e35 in every result formed from it and is left out of SectionDPRes,
 * the sum of every stage drop written, a stage without a flooding result included (1e35 when no
 * stage gives a drop). No result is infinite or not a number, the completed tray record included:
 * one that would be (an overflow at inputs far beyond any column, such as an
 * OverallSectionEfficiency of 1e-310) is 1e35. A percent of the
 * system limit below 0 (its fit taken outside its range) is 1e35, with one history line naming the
 * stage (" DETAILED TRAY SIZING: STAGE     7 RATED, SYSTEM LIMIT FIT OUT OF RANGE"). A history line
 * names an argument by its name here and a tray-record word by its index name in
 * kolm/tod_records.h in mixed case (TopWidthOffCentre: KOLM_TOD_REAL_TOP_WIDTH_OFF_CENTRE). No
 * stage is refused for its traffic: a stage's flow or property missing or refused for its value is
 * no value, as in the rating (kolm/tod_rating.h), with the same history lines under " DETAILED
 * TRAY SIZING". A stage whose percent of flood is formed from it compares it as 1e35, above every
 * other stage's, and the section is sized again at that stage (above): a diameter formed from the
 * missing input is 1e35, as is every result formed from that diameter and the stages' results
 * rated with it, with one more line (" DETAILED TRAY SIZING: DiameterRes WITHOUT A VALUE").
 * Nothing is sized, every result is 1e35 (DiameterRes included) and one history line says why
 * (" DETAILED TRAY SIZING: NO STAGE SIZED, DesignFloodFraction OUT OF RANGE") when the TraySpacing or a sieve tray's hole area is not above
 * 0 (-inf included) or not a number (a hole area also above the whole active area: a fraction
 * above 1, a percent above 100), the diameter is not a number, OverDesignFactor is 0 or below
 * (-inf included) or not a number, DesignFloodFraction is not a number, above 1.5 or so small that
 * the diameter sized with it reaches 1e35 or overflows, a hardware word the tray record carries is
 * below 0 or not a number, -inf included (WeirHeight, Clearance, SystemFoamingFactor,
 * DeckThickness, ValveThickness, TODTRAYREAL words 11 to 16; word 41, a distance from the column
 * centre, where 3 or 4 passes, given or sized, read it, and at any pass count when not a number or
 * -inf), the layout every stage is rated with has a length, thickness, density, load or factor
 * below 0 that the tray reads, or a downcomer width that leaves its downcomer no area (one whose
 * area, as the tray forms it, adds nothing to the column's: " DETAILED TRAY SIZING: NO STAGE
 * SIZED, TopWidthCentre OUT OF RANGE"), or a given off-centre downcomer lies at or beyond the
 * wall; the tray records then stay as
 * they came in. With no stage of positive load (or EndingStage < StartingStage) SizingStageRes is
 * 0, DiameterRes 1e35 and nothing else is written; a given pass count (TODTRAYINT word 5,
 * KOLM_TOD_INT_PASSES) outside 1 to 4, or StartingStage below 1, sizes nothing, writes one history
 * line, SizingStageRes 0 and DiameterRes 1e35.
 *
 * ResultArray receives quantity k (0 to 25, KOLM_TODSZ_RESULT_*) of stage s at position
 * ResultIndex[k] + s - 1 (counted from 1); ResultIndex must give positions inside ResultArray for
 * every stage of the section. SectionMaximaRes: 0 downcomer top velocity, 1 weir load, 2
 * downcomer velocity in percent of design, each over the stages and the downcomers or passes
 * present.
 *
 * CALLMODE rule (kolm/engine.h): with ENGCTL->CALLMODE 1 the entry creates the diagnostic object
 * and results list first. */
#ifndef KOLM_TOD_SIZING_H
#define KOLM_TOD_SIZING_H

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/kolm_api.h"
#include "kolm/tod_records.h"

/* TOD_TRAYSZ. */
#include "kolm/engine_entries.h"

#endif
