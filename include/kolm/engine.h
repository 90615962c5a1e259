/* Engine entries and user-routine calls.
 *
 * The three entries take every argument by reference, in the order kolm/engine_entries.h declares
 * them, and continue in their drivers with the same arguments. An array argument of one element
 * per column stage holds column stage s at element s - 1 (NSTG elements).
 *
 * CALLMODE rule of every entry: with ENGCTL->CALLMODE 1 the entry first creates a diagnostic
 * object (history unit NH, level OBJLEVEL) and a results list and stores their handles in
 * DIAGOBJ and RESOBJ (a handle stays 0 when its object cannot be created); QVKOLM_TRAYRT in this
 * mode also hands its driver private cells in place of VOLTRAY, VOLDC and HFROTH, so the
 * caller's arrays 98 to 100 are left untouched. Any other CALLMODE uses the handles as given.
 *
 * Stage traffic. No entry refuses a stage for its traffic: a stage's flow (WL, WV, QLIQ, QVAP),
 * density (RHOL, RHOV), viscosity (VISL, VISV) or surface tension (SIGMA) that is missing (1e35 or
 * more) or refused for its value (below 0 or not a number; a density, VISL or SIGMA also at 0) has
 * no value in the calculation. The stage is rated (sized) without it: each result formed from it
 * is 1e35 (derivatives 0), every other result is what the call gives with it (a tray stage
 * without SIGMA keeps its dry drop). One history line per call names a missing one at the first
 * stage of the section that lacks it (" TRAY RATING: STAGE     3, SIGMA MISSING"; QVKOLM_PACKSR
 * one per run of stages, below), and a refused one has its line (" TRAY RATING: STAGE     2,
 * RHOV OUT OF RANGE"). A section maximum, or the sizing's governing stage, compares a stage value
 * formed from such an input as 1e35: the maximum is then 1e35 and names that stage, and a section
 * pressure drop that adds such a stage's drop is 1e35. Section results over no stage that gave
 * them a value (no stage rated, or no stage range the entry accepts): a maximum, a section
 * pressure drop and a location code are 1e35 (the integer code 99999999), not 0; an empty range
 * (IEND < ISTART) leaves them 0.
 *
 * QVKOLM_PACKSR sizes a section (KIND 1) over its segments: DIAM starts at 0 and is the largest
 * segment diameter, so it stays 0 when no segment gives one, and nothing is then rated (every
 * rating result 1e35). A segment gives no diameter, DSTAGE 0 (never below 0), when its
 * correlation has none (a DSTAGE formed from a missing or refused input is 1e35, below): the
 * outside vendor component with none registered, the user method without a routine, the
 * structured-packing family model for a
 * packing it has no family for (pack type 28 outside the sizes 210, 215, 218, 225, 226, 228 and
 * 229, for instance), the Koch-Glitsch model for a packing whose item row holds no data, and
 * traffic a correlation cannot use. The flooding code of the segment that sets DIAM (while no
 * segment has given a diameter, of the last segment) is the section's worst flooding code, so a
 * segment that gives no diameter reports as any other: the family model's code 1 (message
 * 700000033, ISTAT -2), the vendor component's -2 (700000062, ISTAT -2), the code of a flow
 * parameter of 0 or below. KIND -1 sizes the controlling segment only; DIAM and every DSTAGE are 0
 * when it gives no diameter. A rating (KIND 2 or -2) at a DIAM of 0 rates nothing: every rating
 * result is 1e35, with the line " PACKED SECTION: STAGE     3 NOT RATED, DIAM OUT OF RANGE" for
 * each segment. A rating at a missing DIAM (1e35 or more) rates at no diameter (" PACKED SECTION:
 * DIAM MISSING"), and so does one at a DIAM below 0 or not a number, refused (" PACKED SECTION:
 * DIAM OUT OF RANGE", DIAM handed back 1e35), and a sizing whose section diameter is formed from a
 * missing or refused input, DIAM and that segment's DSTAGE then 1e35 (" PACKED SECTION: DIAM
 * WITHOUT A VALUE", wherever the input's line names only its stages): HETP and HPACK stand, every
 * result formed from the diameter is 1e35. A correlation
 * gives, for a segment without liquid flow, without vapour flow, or with a vapour at or above the
 * liquid density, only what its formulas define there (for instance a dry pressure drop, or a
 * fraction of capacity of 0 without vapour); where they define nothing (a capacity read at the
 * logarithm of a flow parameter of 0, a density difference of 0 or below, a flow ratio without a
 * value, a flooding search with nothing to find) the diameter is 0 and the pressure drop, the
 * fractional capacity and the holdup are 1e35, as they are formed from a missing flow parameter. A
 * flow parameter of 0 or below lies below the range of every chart read at its logarithm: the
 * chart's value is missing there, its range code that of a flow parameter below the range all the
 * same (-1: the Eckert flooding line and pressure-drop chart, the Norton chart, the cascade
 * mini-ring flooding line and curves, the IMTP capacity unless its viscosity or surface-tension
 * code comes first, the Goodloe flow ratio; -1 or -3 the method-8 curves), with its catalogue
 * message. Without liquid flow the Stichlmair sizing reports its search as failed (code 4: message
 * 700000031, ISTAT -2), and at a flow parameter of 0 or below the Raschig model its flooding
 * iteration (-101 in both codes, reported as -1: 700000032, and 700000055 in rating, ISTAT -2; the
 * Billet-Schultes 1999 form gives the same codes, which have no message). Such a segment gets one
 * history line, " PACKED SECTION: STAGE     3 NOT SIZED, WV OUT OF RANGE" when its sizing gives no
 * diameter, else " ... RATED, ..." when its rating gives no pressure drop or no fractional capacity
 * (" ... NOT RATED, ..." when neither); the input named is OVDES when it is 0, QRV when the segment
 * is sized from a given capacity factor, else the first of WV, QVAP (0), RHOV (at or above RHOL),
 * WL, QLIQ (0) and FLOWPAR (not above 0) that explains it. A capacity ratio RSEG is the
 * inverse of a fractional capacity above 0, else 1e35. No result of QVKOLM_PACKSR is infinite or
 * beyond 1e30 in magnitude other than the marker 1e35. A real input of -0 gives what +0 gives. The
 * system factor FOAM and the over-design factor OVDES, missing, below 0 or not a number, have no
 * value in the calculation as a stage's traffic has none (" PACKED SECTION: FOAM MISSING"), and
 * so has a stage's flow parameter FLOWPAR: each segment is sized and rated without it; its line
 * names each run of stages that lacks it (" PACKED SECTION: STAGES     2 TO     4, WL MISSING").
 * The values the call refuses are its rows of the library's class table: a magnitude it reads
 * below 0, a density, viscosity or surface tension of 0 too, a packing factor not above 0 outside
 * the classes -6 to -1 (0, -50, -150), not a number or -inf of any input (the Stichlmair constants
 * among them). A refused value is the missing one: every result, derivative and record is what the
 * input at 1e35 gives (a default completes a refused segment height, specific area, void fraction
 * or packing factor as it completes a missing one, a refused capacity factor is not given), and an
 * argument in and out comes back as the missing one does (completed in place, or 1e35), so that no
 * height, holdup, velocity or diameter comes back below 0. Its lines are the missing one's, naming
 * it OUT OF RANGE in place of MISSING (" PACKED SECTION: STC1 OUT OF RANGE"); where none names the
 * input, one line names the refused value (" PACKED SECTION: HETPIN OUT OF RANGE", " PACKED
 * SECTION: STAGE     3, PRES OUT OF RANGE"). A range code, warning or failure status
 * that a correlation would give a quantity without a value (a drop above a chart's curves, a load
 * beyond its range, a search that fails to converge on it) is not given: the result it qualifies is
 * 1e35 and the input's line explains it; a code of a quantity that has its number stands. With
 * IUWRT > 0 the drop per height is written only for a drop above 0 that has a value. Every result
 * the call leaves 1e35 has a history line naming its stage, its run of stages, or none: a packing
 * input the catalogue and the defaults leave missing has one per call (" PACKED SECTION: STC1
 * MISSING"), and a segment no line names gets one naming the input of its traffic or its first
 * missing result (" PACKED SECTION: STAGE     3 NOT SIZED, DSTAGE WITHOUT A VALUE").
 *
 * QVKOLM_TRAYSZ. A stage the sizing gives no size is not sized: its DSTAGE, AACT, ADCS and DPSTGSZ
 * are 1e35 and one history line names the stage and the cause, e.g. " TRAY SIZING: STAGE     7 NOT
 * SIZED, FLOOD FIT OUT OF RANGE". So it is with a capacity factor of 0 or below (FLOOD FIT: a fit
 * taken far outside its range, as the Glitsch capacity factor of the Glitsch sizing of caps and
 * sieve trays and of the Ballast sizing, which turns negative above about 208 kg/m3 of vapour);
 * a correlation that has no value without liquid (QLIQ: the Glitsch, Ballast, Flexitray and Kister
 * and Haas sizing, and the fits of flooding methods 1 and 2 at a flow parameter of 0) or without
 * vapour (QVAP: Flexitray, SDO72); a vapour at least as dense as its liquid where the method has
 * no floor of the density difference (RHOV: SDO72, Kister and Haas); a diameter not above 0, not
 * finite or missing, no active area or a negative downcomer area (DSTAGE, AACT, ADCS, or the input
 * that explains it; a user routine's diameter gives DSTAGE). The sieve and cap sizing of methods 3,
 * 10 and 11 and the Float Valve sizing size a stage without liquid, its downcomer from the minimum
 * downcomer area fraction. A sized stage keeps its diameter; a result of it the sizing forms no
 * number for is 1e35 with the line "... SIZED, <cause> OUT OF RANGE": SDCVEL without a downcomer
 * area (DCAMIN 0 for the sieve and cap methods), BKFRGOV of the Ballast sizing drop with a vapour
 * at least as dense as its liquid, the downcomer layout (FPLGOV, TSZRES) of a weir longer than the
 * diameter. The Ballast sizing drop and backup are 1e35 where a valve type, material or the
 * hardware it reads (HWEIR, DCCLR, VALVET, DPDIV) is no number. A valve-tray diameter iteration of
 * the Glitsch or Ballast sizing that runs out of steps sizes the stage at its last iterate (when
 * that is above 0 and finite; else the stage is not sized; in G_QVKOLM_TRAYSZ without derivative):
 * its AACT and ADCS, the results of the governing stage formed from the areas and the weir (SWLEN,
 * SDCVEL, DCARAT, FPLGOV, ADCGOV, AACTGOV, TSZRES) and a Ballast sizing drop and backup are 1e35,
 * with the line " TRAY SIZING: STAGE     7 SIZED, DIAMETER ITERATION OUT OF STEPS".
 *
 * DIAM is the largest diameter of the stages sized and IDMXST the first stage that needs it. When
 * no stage is sized none governs: DIAM and IDMXST are 0, the results of the governing stage
 * (arguments 37 to 45, 47 and TSZRES) are not written (they keep what the caller's cells held), and
 * the line " TRAY SIZING: NO SECTION DIAMETER, NO STAGE SIZED" is written. So it is, with a line of
 * its own, when the pass count or the stage range is refused. A pass count outside 1 to 4, or
 * missing (99999999), sizes no stage of the section: each stage's DSTAGE, AACT, ADCS and DPSTGSZ is
 * 1e35 (derivatives 0), as a stage not sized has them; a stage range outside the column writes no
 * stage's cell. A tray spacing, design fraction of flood, system factor or over-design factor
 * missing or refused (not above 0 or not a number), and a minimum downcomer area fraction DCAMIN
 * missing or refused (below 0, or from 0.5 on: two downcomers of half the column leave no active
 * area), are no value in the sizing: every stage is sized without a diameter (DSTAGE, AACT and ADCS
 * 1e35, a drop that does not read the input kept), the first stage governs, DIAM and the results of
 * the governing stage formed from the diameter are 1e35, and one line names the input (" TRAY
 * SIZING: FOAM MISSING", " TRAY SIZING: DCAMIN OUT OF RANGE"). A stage the sizing gives no size of
 * its own is not sized whatever DCAMIN holds, in QVKOLM_TRAYSZ and G_QVKOLM_TRAYSZ alike, as with
 * DCAMIN given: one without liquid to the Glitsch and Ballast sizing or the fits of methods 1 and 2
 * at a flow parameter of 0, one whose capacity factor or active area the sizing forms at 0 or
 * below, one whose diameter has no number of its own (" TRAY SIZING: STAGE     1 NOT SIZED, QLIQ
 * OUT OF RANGE"). A diameter the sizing routine leaves missing is larger than any other:
 * the host's routine (method 5) not set, or leaving its diameter cell at 1e35 or above, and a
 * Flexitray sizing whose iteration finds no solution. Such a stage is not sized (its results 1e35,
 * with its line), the first of them governs, DIAM is 1e35 and IDMXST that stage, and the results of
 * it formed from the diameter (DCARAT, FPLGOV, TSZRES) are 1e35. DPSECSZ is the sum of the stage
 * drops written (0 for a method that forms no drop): a stage not sized adds nothing, nor does a
 * sized stage whose drop its equations leave without a value. It is 1e35 where stages were sized
 * and none of them has a drop, and where a stage drop is formed from a missing or refused input;
 * 0 when no stage is sized and when the pass count or the stage range is refused.
 *
 * QVKOLM_TRAYRT. The system-limit ratio of a stage whose liquid load leaves no system-limit
 * velocity above 0 (its fit taken beyond its range: a very high liquid load for the column, a
 * surface tension near 0, a vapour far denser than its liquid) is no ratio: the stage enters no
 * largest ratio, one history line names it (" TRAY RATING: STAGE     7 RATED, SYSTEM LIMIT OUT OF
 * RANGE"), and TRXRES is 0 and 0 when no stage gives a ratio (1e35 and 1e35 when no stage is
 * rated). A pass count outside 1 to 4, or missing (99999999), rates no stage of the section: at
 * each of its stages what a rating of any pass count writes there (panel A, DPAVG, DPDRY, HLIQ,
 * VFLRAT, LFLRAT and, but in call mode 1, VOLTRAY, VOLDC and HFROTH) is 1e35 (derivatives 0), as at
 * a stage not rated for its diameter; panels B to D, written only for a tray that has those passes,
 * keep what the caller's cells held. A stage range outside the column writes no stage's cell. The
 * section results are those of no stage rated, and one history line names the count and the
 * stages, a number that is the marker as MISSING (" TRAY RATING: NO STAGE RATED, PASSES   5
 * STAGES     2     4 OF     5"; where the numbers would not fit the line, what refuses the call
 * named: " ..., PASSES OUT OF RANGE, STAGES OUT OF RANGE"); QVKOLM_TRAYSZ writes the same line
 * (" TRAY SIZING: NO STAGE SIZED, PASSES MISSING STAGES     1     3 OF     3"). A result of
 * QVKOLM_TRAYRT or QVKOLM_TRAYSZ that comes out infinite or not a number at a finite input (the
 * pressure drops and heads divided by an efficiency of 1e-310) is 1e35. A code outside the rows
 * the tray is rated by that leaves a result 1e35 has one history line for the call naming it, in
 * place of the lines of the results it leaves without a value (" TRAY RATING: IVTYPE OUT OF
 * RANGE"; a Flexitray's dry drop chart without a curve for a valve type without a class has no
 * line of its own): an ITRAY other than 1 to 5 (rated as bubble caps, its dimensions defaulted as a
 * sieve tray's: no cap drop, nor the backups, downcomer ratio and volume formed from it; a
 * Flexitray bulletin's method then rates no stage, " TRAY RATING: STAGE     1 NOT RATED, ITRAY OUT
 * OF RANGE"), a Flexitray's IFLMETH other than 6 and 7 (the depth charts of Bulletin 960-1 and
 * the valve classes of the other methods), a valve type without a valve class of the tray's charts
 * or of the Ballast drop (classes 1 and 2), a Ballast tray's IVMAT other than 1 to 9 (the drop,
 * backups and downcomer volume); and of the Ballast sizing with its drop an IVTYPE other than 1 and
 * 2 or an IVMAT other than 1 to 9 (" TRAY SIZING: IVMAT OUT OF RANGE"). A result such a call leaves
 * 1e35 for a cause of its own keeps the line of that cause, as with a code of the rows (" TRAY
 * RATING: STAGE     1 RATED, FLOODA WITHOUT A VALUE" of a tray type 7 at a tray spacing of 1e-6 m).
 *
 * A real input of QVKOLM_TRAYRT or QVKOLM_TRAYSZ (and their derivative entries) of 1e35 or more,
 * +inf included, is missing. Where a routine completes it, its default applies: the tray
 * dimensions of QVKOLM_TRAYRT (HWEIR, DCCLR, DCTOPW, DCBOTW, DCSTRH, CAPD), the cap spacing
 * (a quarter of the cap diameter), the valve density (13 per ft2), the valve lift (0), the
 * off-centre position (balanced), a valve tray's deck thickness (the deck code of 14 gauge; the
 * Float Valve rating 3 mm), the weir height of the SDO72 sizing (0.0508 m). The diameter of
 * QVKOLM_TRAYRT, missing or not above 0, rates no stage (" TRAY RATING: STAGE     1 NOT RATED, DIAM
 * OUT OF RANGE" for each; a top width or cap diameter the defaults would form from it stays
 * missing); its tray spacing, the section inputs of QVKOLM_TRAYSZ above and the stage traffic are
 * no value, as described above. Every other input has no default:
 * each result formed from it is 1e35 (derivatives 0), every other result is what it is, and one
 * history line per call names it (" TRAY RATING: FOAM MISSING", " TRAY SIZING: STAGE     2, QRV
 * MISSING" for a per-stage input at the first stage of the section that misses it): OVDES, FOAM,
 * EFFOV, AERMUL (not read by the Flexitray rating), a sieve tray's HOLEAR, HOLED and DECKT, a
 * valve tray's VALVET and FADCBK and a bubble-cap tray's SKIRT in QVKOLM_TRAYRT; in QVKOLM_TRAYSZ
 * FLOWPAR and QRV and the area ratio (HOLEAR, CSLOTAR for caps) of the sieve and cap sizing, HOLEAR
 * of the Kister and Haas sizing, DMIN of the Flexitray sizing, and HWEIR, DCCLR, DECKT, VALVET and
 * DPDIV of the Ballast sizing drop. An input that no correlation of the call reads (one handed
 * only to the host's routine, FLOODLIM) is not looked at; the host's routine receives 1e35 for a
 * value formed from a missing input. A cell in and out that the call does not read (the weir
 * height of a sieve tray sized by method 1, the straight height of a vertical downcomer, the
 * off-centre position of fewer than three passes, the cap diameter of a sieve tray) holding a value
 * its class refuses (below 0, not a number, beyond 1e30 in magnitude below the marker) comes back
 * as the missing one, 1e35, with one line naming it (" TRAY RATING: DCSTRH OUT OF RANGE").
 *
 * No result is NaN: one a correlation cannot give a number for (a vapour denser than its liquid
 * in a flooding correlation) is 1e35. Nor is a result formed from a missing one: in
 * QVKOLM_PACKSR a segment's holdup volume HOLD is 1e35 when its holdup, its height or (for a
 * holdup the fractional capacity scales) its fractional capacity is missing, the packed height
 * HPACK is 1e35 when a segment's height is, and an optional result in RUSR formed from a
 * missing value is 1e35.
 *
 * No exception leaves an entry: a calculation that ends with one files a record with code
 * 900000059 ("The calculation ended with an unexpected exception.") in the results list RESOBJ,
 * when there is one, and the entry returns.
 */
#pragma once

#include <stdint.h>

#include "kolm/engctl.h"
#include "kolm/kolm_api.h"

/* QVKOLM_PACKSR (84 arguments; ENGCTL is argument 54), QVKOLM_TRAYRT (101; ENGCTL is 84),
 * QVKOLM_TRAYSZ (61; ENGCTL is 59), QVKOLM_CHECK_FPTR and QVKOLM_DOCALL. */
#include "kolm/engine_entries.h"
