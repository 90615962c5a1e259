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
 * A section input or tray-record word refused for its value (the tray spacing, a sieve hole area or
 * OverDesignFactor not above 0, a hardware word below 0, any of them not a number, -inf as a value
 * below 0) is no value, exactly as a missing one: it is completed where a missing one is (the
 * over-design factor 1, the design fraction 0.8 (also for one above 1.5), a diameter of 0 or below or not a number is
 * sized), else the trays are rated without it, with one history line (" DETAILED TRAY SIZING:
 * OverDesignFactor OUT OF RANGE"). A code of TODTRAYINT outside the rows the tray is rated by has
 * one history line for the call naming it, as TOD_TRAYRT writes it (" DETAILED TRAY SIZING:
 * LayoutMode OUT OF RANGE"; a tray type other than 1 to 5 and 10 sizes no stage, with that line
 * and " DETAILED TRAY SIZING: NO STAGE SIZED, NO STAGE WITH A FLOODING RESULT").
 * Nothing is sized, every result is 1e35 (DiameterRes included)
 * and one history line says why (" DETAILED TRAY SIZING: NO STAGE SIZED, OffCentrePosition OUT OF
 * RANGE") only for a sieve hole area above the whole active area (a fraction above
 * 1, a percent above 100) or missing on a tray rated as given, a DesignFloodFraction so small that
 * the diameter sized with it reaches 1e35 or overflows, a given off-centre downcomer at or beyond
 * the wall, or a layout no rating stands on (no active area, no flow path, a downcomer width below
 * a ten-thousandth of the diameter: " DETAILED TRAY SIZING: NO STAGE SIZED, TopWidthCentre OUT OF
 * RANGE"); the tray records then stay as they came in. With no stage of positive load (or EndingStage < StartingStage) SizingStageRes is
 * 0, DiameterRes 1e35 and nothing else is written; a given pass count (TODTRAYINT word 5,
 * KOLM_TOD_INT_PASSES) outside 1 to 4, or StartingStage below 1, sizes nothing, writes one history
 * line, SizingStageRes 0 and DiameterRes 1e35. A pass count so refused on stages from 1 on, below
 * 99999999, leaves no per-stage result of theirs as the host gave it: every per-stage real result
 * of StartingStage .. EndingStage is 1e35, and so is every quantity of those stages in ResultArray
 * that a stage is sized with at any pass count (all but quantities 21 and 22, which some pass
 * counts leave alone), as where a refused tray type sizes nothing (the other results keep the rule
 * above). A StartingStage or EndingStage of 99999999 or above is no stage of any array: nothing is
 * sized or read, with one history line (" DETAILED TRAY SIZING: NO STAGE SIZED, EndingStage
 * MISSING"), SizingStageRes 0 and DiameterRes 1e35. A deck of type 10 whose rating switch (TODTRAYINT word 30,
 * KOLM_TOD_INT_DECK_RATED) is 0 is sized and rated for its drops and flood alone: its weir crest
 * and loads, weir length, flow path, downcomer areas, velocities and backup and its aeration factor
 * are 1e35, with one history line for the call (" DETAILED TRAY SIZING: WEIR, DOWNCOMER, AERATION
 * WITHOUT A VALUE, DeckRated 0").
 *
 * ResultArray receives quantity k (0 to 25, KOLM_TODSZ_RESULT_*) of stage s at position
 * ResultIndex[k] + s - 1 (counted from 1); ResultIndex must give positions inside ResultArray for
 * every stage of the section. A ResultIndex cell below 1, or of 99999999 or above, is a position no
 * array has: nothing is written through it, every other quantity is, and one history line for the
 * call names it where a quantity is held back (" DETAILED TRAY SIZING: ResultIndex OUT OF RANGE";
 * MISSING where every cell held back is 99999999 or above). SectionMaximaRes: 0 downcomer top
 * velocity, 1 weir load, 2 downcomer velocity in percent of design, each over the stages and the
 * downcomers or passes present.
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
