/* Tray-section rating with the detailed tray model: TOD_TRAYRT (112 arguments) and its derivative
 * entry G_TOD_TRAYRT (225 arguments), declared written out in kolm/engine_entries.h.
 *
 * Every argument is passed by reference, in the order kolm/engine_entries.h declares them; an
 * array of one element per column stage holds column stage s at element s - 1, and a reserved
 * argument is neither read nor written. The words of the tray record (TODTRAYINT, TrayRealInput,
 * the tray output part that per-stage results cite as "output word k"), of TrayIntResult,
 * TrayRealResult and SectionSummaryRes, and the quantities of ResultIndex have named indices with
 * their units and meanings in kolm/tod_records.h, every one counted from 0.
 *
 * For every stage s = StartingStage .. EndingStage the section's tray description and the stage's
 * traffic fill one tray record of the detailed model (TODTRAYINT in place, a fresh real part from
 * TrayRealInput), the tray's layout is completed and the tray rated, and the per-stage, per-pass
 * and section results are formed. Pass p of stage s is reported at a section maximum as s, -s,
 * s + N, -(s + N) for passes 1 to 4 (N = NumberOfStagesInColumn). Pressure drops (in Pa: the
 * tray's head of clear liquid x 9.80665 x LiqMassDensity) and the liquid head StageLiqHeadRes (in
 * m of clear liquid) are divided by OverallSectionEfficiency. Fractions of flood and of the
 * backup are fractions, not percents; the backup fraction is of tray spacing plus weir height. A
 * tray value that the model cannot give (1e35 or more, or one it cannot form at the stage, such
 * as a residence time without liquid or StageRatioRes without vapour) stays 1e35 in every result
 * formed from it. No result nor derivative is infinite or not a number: a result whose value would
 * be (an overflow at inputs far beyond any column, such as an OverallSectionEfficiency of 1e-310
 * or a LiqMassDensity of 1e-310), or, in G_TOD_TRAYRT, whose derivative would be (StageRatioRes at
 * a VapMassFlowRate of 1e-160), is 1e35 with zero derivatives. At more than one direction
 * G_TOD_TRAYRT reads the floating-point flags of overflow, invalid operation and division by zero
 * to tell where a derivative can have come out so: it clears them inside the call, and the host
 * finds its own flags after it as it had them (kolm/platform.h). A percent of the system limit below
 * 0 (its fit taken outside its range, at large liquid loads or on a small column) is 1e35, enters
 * no maximum, and one history line names the stage (" DETAILED TRAY RATING: STAGE     7 RATED,
 * SYSTEM LIMIT FIT OUT OF RANGE"). A tray rated by passes
 * (layout mode 0 of TODTRAYINT word 27, tray type other than 10) with a pass count outside 1 to 4
 * (99999999 included: the rating completes none), or stages outside 1 .. N, rates no stage and
 * writes one history line. A pass count so refused on stages of the column leaves no result of
 * theirs that a stage rated by passes writes at any pass count as the host gave it: each per-stage
 * real result of StartingStage .. EndingStage is 1e35 with zero derivatives (pass 1's group,
 * StageDPAverageRes to WeirCrestRes; StageRatioRes, StageMissingRes and StageValueRes but in call
 * mode 1), and so is, with ResultSwitch 1 or more, each quantity of those stages in ResultArray,
 * as where a refused TrayType rates none; the groups of passes 2 to 4, written only for a tray of
 * that many passes, keep what the host's cells held. Stages outside the column write no stage's
 * cell. A StartingStage or EndingStage of 99999999 or above, which no array reaches whatever N,
 * rates no stage and writes no stage's cell either, with one history line (" DETAILED TRAY
 * RATING: NO STAGE RATED, EndingStage MISSING"). So do, with every result
 * 1e35 and one history line (" DETAILED TRAY RATING: NO STAGE RATED, TrayType OUT OF RANGE"), a
 * TrayType other than 1 to 5 and 10, a sieve tray's hole area (SieveHoleAreaActiveAreaRatio, or
 * TrayRealInput word 21 when that is missing) above the whole active area (a fraction above 1, a
 * percent above 100) or missing where the default layout does not complete the tray, and a given
 * off-centre downcomer at or beyond the wall of a given diameter on a 3- or 4-pass tray. A section
 * input or tray-record word refused for its value (the TraySpacing, a hole area or the Diameter of
 * a tray rated as given not above 0; the SystemFoamingFactor, a SkirtHeight, a weir height, a
 * deck, valve or cap dimension or density, TrayReal4, TrayReal24 or TrayReal42 below 0; a clearance
 * not above 0; any of them not a number, -inf as a value below 0) is no value, exactly as a missing
 * one: the call gives bit for bit what the input at 1e35 gives, with one history line
 * (" DETAILED TRAY RATING: SystemFoamingFactor OUT OF RANGE", or the missing word's stage line with
 * OUT OF RANGE). A downcomer top or bottom width below a ten-thousandth of the Diameter (0
 * included) is a width given, narrower than any downcomer: the tray is not rated (" DETAILED TRAY
 * RATING: STAGE     1 NOT RATED, TopWidthSide OUT OF RANGE"); one below 0 or not a number is
 * missing. Which
 * real inputs and record words have no meaning below 0 is in src/channel/input_classes.h and
 * src/detailed_tray/tod_record_classes.h. A real argument or TrayRealInput
 * word of 1e35 or above, +inf included, counts as missing, exactly as 1e35 does: the tray record
 * carries it as 1e35 (without derivative), the default layout completes it where it completes the
 * tray, and the tray calculation takes it as missing where nothing does: on a tray rated as given
 * (tray type 10, layout mode 1) a missing TrayReal4 is 1, and a missing word the tray reads that
 * has no default (TraySpacing, Diameter, weir height of pass 1, hole diameter, deck and valve
 * thicknesses, TrayReal24, TrayRealInput word 32, valve density and leg height, cap diameter and
 * density, words 54 to 58, 59, 60, 62 to 64) leaves every result formed from it 1e35 with zero derivatives, with one
 * history line (" DETAILED TRAY RATING: STAGE     1 RATED, DeckThickness MISSING"), the record
 * word named in mixed case (one refused for its value, which is taken as missing, has the same
 * line with OUT OF RANGE in place of MISSING; DeckUnderDowncomerFraction, whose stage line would
 * not fit the 80 characters of a history line, " DETAILED TRAY RATING:
 * DeckUnderDowncomerFraction OUT OF RANGE"); that line explains what is formed from the word at every stage, and a
 * stage that leaves another result 1e35 as well has a line of its own (" ... STAGE     2 RATED,
 * DryDrop WITHOUT A VALUE"). Where the default layout
 * completes the tray (layout mode 0, tray type other than 10), a missing Diameter, or one of 0 or
 * below (-inf included) or not a number, counts as not given and is sized at each stage. A history line names an argument by its name here
 * and a tray-record word by its index name in kolm/tod_records.h in mixed case (OffCentrePosition:
 * KOLM_TOD_REAL_OFF_CENTRE_POSITION, the word TrayReal42 gives; FloodMethod, LayoutMode). An
 * OverallSectionEfficiency of 0 or below, not a number, or 1e35 or above (either infinity included)
 * leaves only what it divides 1e35
 * (StageDPRes to StageDPDRes, StageDPAverageRes, StageDryDPRes, StageLiqHeadRes, SectionDPRes),
 * with one history line; a layout mode other than 0 and 1 forms no per-pass result, mean or
 * maximum, with one history line. Any other code of TODTRAYINT that the tray reads outside the rows
 * it is rated by leaves what is formed from it 1e35 (the results keep their values otherwise) and
 * has one history line for the call naming it by the index name of its word (" DETAILED TRAY
 * RATING: ValveCode OUT OF RANGE" for the valve code ValveType fills, as the operating diagram names
 * it): a ValveType of a Flexitray other than 1 to 14, and of a Ballast tray rated with the tray engine's
 * drop (word 32 at 1) other than 1 and 2, with that tray's ValveMaterial other than 1 to 9 (MISSING
 * for one of 99999999); a downcomer design-velocity correlation
 * (word 24) other than 1 to 3 on a tray other than a valve tray; on a deck of type 10 a sub-code
 * (word 29) other than 0 to 2 and a rating switch (word 30) other than 0 and 1; a number of
 * downcomers (word 28) other than 1 to 20 in layout mode 1. A code whose other values the tray
 * gives a meaning (a cap size or ValveMaterial of another tray rated as 1, a switch) writes none,
 * but a deck of type 10 whose rating switch (word 30, KOLM_TOD_INT_DECK_RATED) is 0: rated for
 * its drops and flood alone, it has no weir, downcomer or aeration step, its DCbackupRes,
 * DCBackupTraySpaceRatioRes, their maxima, AerationFactorRes, WeirCrestRes and MaxLiqLoadRes are
 * 1e35, and one history line for the call says so (" DETAILED TRAY RATING: WEIR, DOWNCOMER,
 * AERATION WITHOUT A VALUE, DeckRated 0").
 * No stage is refused for its traffic: a stage's
 * LiqMassFlowRate, VapMassFlowRate, LiqMassDensity, VapMassDensity, LiqViscosity or SurfaceTension
 * that is missing (1e35 or more), or refused for its value (below 0 or not a number; a density or
 * SurfaceTension also at 0), has no value in the calculation: the stage is rated without it, each
 * result formed from it is 1e35 (derivatives 0) and every other result is what the call gives with
 * it (a sieve stage without its LiqMassFlowRate keeps its dry drop). One history line per call
 * names a missing one at the first stage that lacks it (" DETAILED TRAY RATING: STAGE     2,
 * LiqMassFlowRate MISSING"), and a refused one at the first stage that refuses it with the same
 * line, OUT OF RANGE in place of MISSING (" DETAILED TRAY RATING: STAGE     2, LiqMassDensity OUT
 * OF RANGE"). A section maximum compares a stage value formed from it as
 * 1e35: that maximum and its stage are 1e35, and so is SectionDPRes where it adds such a stage's
 * drop. A stage rated without a flooding result (fraction of
 * flood 1e35) keeps its other results and its drop adds to SectionDPRes, but it enters no maximum
 * (one rated without a system factor aside, below); a history line says why: a vapour as dense as
 * its liquid or denser (" DETAILED TRAY RATING:
 * STAGE     7 RATED, VapMassDensity ABOVE LiqMassDensity"), the flooding fit taken outside its
 * range, such as a percent of flood below 0 (" ... STAGE     7 RATED, FLOOD FIT OUT OF RANGE"), a
 * SystemFoamingFactor of 1e35 or above on a tray the default layout does not complete (tray type
 * 10, or a layout mode other than 0; the completion takes a missing factor as 1): no flood, and so
 * no fraction of flood, fraction of the design downcomer velocity or capacity ratio, their
 * derivatives 0 (" ... STAGE     7 RATED, SystemFoamingFactor MISSING"); such a stage still enters
 * the maxima formed from neither (MaxLiqLoadRes, MaxDCVelocityRes, MaxDCBackupRes and
 * MaxDCBackupTraySpaceRatioRes, SectionSummaryRes[0] and [1], with their stages), while
 * MaxFloodingFactorRes with MaxFloodingStageRes, MaxDCVelDesignVelRatioRes and
 * SectionSummaryRes[2] are formed from the factor; or,
 * once for the call, a flooding method (TODTRAYINT word 3) without a routine for the tray type
 * (" DETAILED TRAY RATING: NO STAGE RATED FOR FLOOD, FloodMethod OUT OF RANGE"). A maximum that no
 * rated stage enters is 1e35, its location 99999999 (SectionSummaryRes likewise), but one that no
 * stage raises stays 0: MaxDCVelDesignVelRatioRes in the multiple-downcomer layout (layout mode
 * 1), SectionSummaryRes[2] with ResultSwitch below 1; the largest
 * fraction of the system limit (SectionSummaryRes[0] and [1]) is 0 at stage 0 where stages enter
 * the maxima but none gives a percent of the system limit (its fit out of range), and 1e35 with
 * a stage of 1e35 where none gives one and a stage's percent is formed from a word its tray is rated
 * without (the liquid-load percent of the system limit, the downcomer width, end clearance or pitch
 * of the multiple-downcomer layout, a rated deck's downcomer fraction); SectionDPRes,
 * the sum of every stage drop written, is 1e35 when none was;
 * EndingStage < StartingStage leaves them 0.
 *
 * ResultArray receives, when ResultSwitch is 1 or more, quantity k (0 to 37, KOLM_TODRT_RESULT_*)
 * of stage s at position ResultIndex[k] + s - 1 (counted from 1); ResultIndex must give positions
 * inside ResultArray for every stage of the section. A ResultIndex cell below 1, or of 99999999 or
 * above, is a position no array has: nothing is written through it, every other quantity is, and
 * one history line for the call names it where a quantity is held back (" DETAILED TRAY RATING:
 * ResultIndex OUT OF RANGE"; MISSING where every cell held back is 99999999 or above); a cell of a
 * quantity the call writes none of has no line. SectionSummaryRes[2] is 0 unless ResultSwitch
 * is 1 or more.
 *
 * CALLMODE rule (kolm/engine.h): with ENGCTL->CALLMODE 1 the entry creates the diagnostic object
 * and results list first, and StageRatioRes, StageMissingRes and StageValueRes (with their
 * derivative arrays) are neither read nor written.
 *
 * G_TOD_TRAYRT: g_p_ first, then the base arguments, each active one followed by its derivative
 * array and leading dimension (kolm/engine_entries.h writes the list out); at most
 * 100 directions. Sums, minima, maxima and their locations, the exchange array, the codes and the
 * highest-liquid-load records carry no derivatives, nor do WeirCrestRes, AerationFactorRes,
 * SystemLimitRes, StageOut106Res, StageMinAux1Res, StageMinAux2Res and SectionSummaryRes (they
 * have no derivative arrays). At a tie of a maximum or minimum of two quantities the derivative
 * is the mean of the two one-sided slopes (kolm/engine_derivatives.h). */
#ifndef KOLM_TOD_RATING_H
#define KOLM_TOD_RATING_H

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/kolm_api.h"
#include "kolm/tod_records.h"

/* TOD_TRAYRT and G_TOD_TRAYRT (225 arguments; ENGCTL at 185). */
#include "kolm/engine_entries.h"

#endif
