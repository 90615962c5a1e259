// What a missing value means for each real input of the packed-section entry QVKOLM_PACKSR: one
// row per real input (in, or in and out) of its argument table (channel/entry_arguments.h). A
// value counts as missing when it is 1e35 or more; the driver takes every value above 1e35 (+inf
// included) as exactly 1e35 as it takes the inputs in, so that each rule below sees the marker,
// and -0 as +0 (numeric::host_real).
//
// KOLM_PACKSR_MISSING_<name> is one of
//   KOLM_MISSING_TAKEN(what): the marker has a meaning where the input is read (a default from the
//     catalogue or a correlation, "not given", a documented refusal), or only what is formed from
//     it is missing (each correlation that forms a quantity from it leaves that quantity missing,
//     and the driver names the stage and the input in one history line), said in `what`; the
//     calculation reads the value as the marker;
//   KOLM_MISSING_NO_SECTION: nothing stands in for it and every correlation reads it: no segment
//     is sized or rated (sizing's diameter 0, every other result 1e35), with one history line;
//   KOLM_MISSING_UNREAD(what): the calculation does not read it (it is written, or handed to the
//     host's routine as the host's own work array), said in `what`.
// A real input of the table without a row does not compile (the driver's intake names every row).
#pragma once

#define KOLM_MISSING_TAKEN(what) TAKEN
#define KOLM_MISSING_NO_SECTION NO_SECTION
#define KOLM_MISSING_UNREAD(what) UNREAD

#define KOLM_PACKSR_MISSING_PFAC KOLM_MISSING_TAKEN("filled from the catalogue; else each correlation's own rule for a missing packing factor")
#define KOLM_PACKSR_MISSING_HETPIN KOLM_MISSING_TAKEN("the packing's default height; else a correlation's own height, or the height is missing")
#define KOLM_PACKSR_MISSING_FOAM KOLM_MISSING_NO_SECTION
#define KOLM_PACKSR_MISSING_OVDES KOLM_MISSING_NO_SECTION
#define KOLM_PACKSR_MISSING_WL KOLM_MISSING_TAKEN("the stage is neither sized nor rated, with its line")
#define KOLM_PACKSR_MISSING_WV KOLM_MISSING_TAKEN("the stage is neither sized nor rated, with its line")
#define KOLM_PACKSR_MISSING_QLIQ KOLM_MISSING_TAKEN("the stage is neither sized nor rated, with its line")
#define KOLM_PACKSR_MISSING_QVAP KOLM_MISSING_TAKEN("the stage is neither sized nor rated, with its line")
#define KOLM_PACKSR_MISSING_RHOL KOLM_MISSING_TAKEN("the stage is neither sized nor rated, with its line")
#define KOLM_PACKSR_MISSING_RHOV KOLM_MISSING_TAKEN("the stage is neither sized nor rated, with its line")
#define KOLM_PACKSR_MISSING_VISL KOLM_MISSING_TAKEN("the stage is neither sized nor rated, with its line")
#define KOLM_PACKSR_MISSING_VISV KOLM_MISSING_TAKEN("what a correlation forms from it (the Stichlmair, Raschig, Bravo-Rocha-Fair, Montz and structured family drops, capacities and holdups, the outside component's results) is missing")
#define KOLM_PACKSR_MISSING_SIGMA KOLM_MISSING_TAKEN("the stage is neither sized nor rated, with its line")
#define KOLM_PACKSR_MISSING_FLOWPAR KOLM_MISSING_TAKEN("the correlations that read it give no value, with the stage's line")
#define KOLM_PACKSR_MISSING_QRV KOLM_MISSING_TAKEN("the capacity factor and a diameter sized from it are missing")
#define KOLM_PACKSR_MISSING_DIAM KOLM_MISSING_TAKEN("sized; in rating nothing is rated, with the stages' lines")
#define KOLM_PACKSR_MISSING_FRACMAX KOLM_MISSING_TAKEN("the design fraction 0.8")
#define KOLM_PACKSR_MISSING_CSFLOOD KOLM_MISSING_TAKEN("not given")
#define KOLM_PACKSR_MISSING_CSDES KOLM_MISSING_TAKEN("not given")
#define KOLM_PACKSR_MISSING_DPSECT KOLM_MISSING_TAKEN("not given")
#define KOLM_PACKSR_MISSING_DPPERH KOLM_MISSING_TAKEN("not given")
#define KOLM_PACKSR_MISSING_PRES KOLM_MISSING_TAKEN("read only against thresholds that pick a class or a branch (the vacuum packing factor, the IMTP packing factor, the Robbins gas term and warning, the method-8 curve, the Goodloe pressure correction): a missing pressure lies above each")
#define KOLM_PACKSR_MISSING_HPACK KOLM_MISSING_UNREAD("reset to 0 and summed")
#define KOLM_PACKSR_MISSING_AREA KOLM_MISSING_TAKEN("filled from the catalogue; else the Stichlmair model's messages and defaults")
#define KOLM_PACKSR_MISSING_VOIDF KOLM_MISSING_TAKEN("filled from the catalogue; else the Stichlmair model's messages and defaults")
#define KOLM_PACKSR_MISSING_CORRANG KOLM_MISSING_TAKEN("the corrugation table's angle")
#define KOLM_PACKSR_MISSING_CORRS KOLM_MISSING_TAKEN("the corrugation table's side")
#define KOLM_PACKSR_MISSING_CORRC KOLM_MISSING_TAKEN("the corrugation table's constant")
#define KOLM_PACKSR_MISSING_STC1 KOLM_MISSING_TAKEN("filled from the catalogue; else the Stichlmair model gives no value")
#define KOLM_PACKSR_MISSING_STC2 KOLM_MISSING_TAKEN("filled from the catalogue; else the Stichlmair model gives no value")
#define KOLM_PACKSR_MISSING_STC3 KOLM_MISSING_TAKEN("filled from the catalogue; else the Stichlmair model gives no value")
#define KOLM_PACKSR_MISSING_SHEET KOLM_MISSING_TAKEN("the structured-packing model's own thickness")
#define KOLM_PACKSR_MISSING_RUSR KOLM_MISSING_UNREAD("a work array of the user routine, handed over as it is")
#define KOLM_PACKSR_MISSING_WML KOLM_MISSING_TAKEN("read by the user routine only, handed over as it is")
#define KOLM_PACKSR_MISSING_WMV KOLM_MISSING_TAKEN("read by the user routine only, handed over as it is")
#define KOLM_PACKSR_MISSING_FLOODLIM KOLM_MISSING_UNREAD("not used")
#define KOLM_PACKSR_MISSING_DNOM KOLM_MISSING_TAKEN("filled from the catalogue; else the Raschig model's parameter failure")
#define KOLM_PACKSR_MISSING_BSCL KOLM_MISSING_TAKEN("filled from the catalogue; else the Raschig model's parameter failure")
#define KOLM_PACKSR_MISSING_BSCV KOLM_MISSING_TAKEN("filled from the catalogue; else the Raschig model's parameter failure")
#define KOLM_PACKSR_MISSING_WALLIS1 KOLM_MISSING_TAKEN("filled from the catalogue; else estimated by the Wallis model")
#define KOLM_PACKSR_MISSING_WALLIS2 KOLM_MISSING_TAKEN("filled from the catalogue; else estimated by the Wallis model")
#define KOLM_PACKSR_MISSING_WALLIS3 KOLM_MISSING_TAKEN("filled from the catalogue; else estimated by the Wallis model")
#define KOLM_PACKSR_MISSING_WALLIS4 KOLM_MISSING_TAKEN("filled from the catalogue; else estimated by the Wallis model")
#define KOLM_PACKSR_MISSING_WALLIS5 KOLM_MISSING_TAKEN("filled from the catalogue; else estimated by the Wallis model")
#define KOLM_PACKSR_MISSING_WALLIS6 KOLM_MISSING_TAKEN("filled from the catalogue; else estimated by the Wallis model")
#define KOLM_PACKSR_MISSING_WALLIS7 KOLM_MISSING_TAKEN("filled from the catalogue; else estimated by the Wallis model")
#define KOLM_PACKSR_MISSING_WALLIS8 KOLM_MISSING_TAKEN("filled from the catalogue; else estimated by the Wallis model")
#define KOLM_PACKSR_MISSING_WALLIS9 KOLM_MISSING_TAKEN("filled from the catalogue; else estimated by the Wallis model")

/* A row of the argument table through its rule: KOLM_PACKSR_INPUT_<rule>(name) for a real input
 * (KOLM_PACKSR_INPUT_TAKEN, _NO_SECTION and _UNREAD are defined where the table is walked),
 * nothing for any other argument. Walk the table with KOLM_PACKSR_ARGS(KOLM_PACKSR_INPUT). */
#define KOLM_PACKSR_INPUT(sep, pos, name, kind, elements, dir, ...) KOLM_PACKSR_INPUT_##kind##_##dir(name)
#define KOLM_PACKSR_INPUT_R_in(name) KOLM_PACKSR_INPUT_BY(KOLM_PACKSR_MISSING_##name, name)
#define KOLM_PACKSR_INPUT_R_io(name) KOLM_PACKSR_INPUT_R_in(name)
#define KOLM_PACKSR_INPUT_R_out(name)
#define KOLM_PACKSR_INPUT_I_in(name)
#define KOLM_PACKSR_INPUT_I_out(name)
#define KOLM_PACKSR_INPUT_I_io(name)
#define KOLM_PACKSR_INPUT_I_none(name)
#define KOLM_PACKSR_INPUT_C_io(name)
#define KOLM_PACKSR_INPUT_W_none(name)
#define KOLM_PACKSR_INPUT_BY(rule, name) KOLM_PACKSR_INPUT_BY_(rule, name)
#define KOLM_PACKSR_INPUT_BY_(rule, name) KOLM_PACKSR_INPUT_##rule(name)
