// The activity columns of the three derivative engine entries and the derivative parameter lists
// generated from them and the base argument tables (channel/entry_arguments.h). Internal to the library, its
// tests and the header generator; the entries are declared written out in kolm/engine_entries.h.
//
// Activity columns: KOLM_<ENTRY>_ACT_<name> is KOLM_ACT_YES for an active argument whose
// derivative array the entry reads or writes, KOLM_ACT_UNREAD for an active input whose
// derivative array and leading dimension are accepted but never read (its derivatives enter no
// result); an argument without a line is passive (no derivative pair in the list).
#pragma once

#include <stdint.h>

#include "channel/entry_arguments.h"
#include "kolm/engine.h"
#include "kolm/kolm_api.h"
#include "kolm/tod_rating.h"

/* ---- activity columns ----------------------------------------------------------------------- */

#define KOLM_ACT_YES ~, Y
// U leaves the pair in the parameter list just as Y does, so changing a line between YES and
// UNREAD keeps the entry's signature. What changes is the cell: KOLM_G_CELL_R_U takes the value
// pointer alone and casts g_<name> and ldg_<name> to void.
#define KOLM_ACT_UNREAD ~, U

/* 55 active arguments of QVKOLM_TRAYRT. */
#define KOLM_TRAYRT_ACT_DIAM KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_TSPACE KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_HWEIR KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCCLR KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCTOPW KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCBOTW KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_VDENS KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_HOLEAR KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_OVDES KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_FOAM KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_EFFOV KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_WL KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_WV KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_QLIQ KOLM_ACT_UNREAD
#define KOLM_TRAYRT_ACT_QVAP KOLM_ACT_UNREAD
#define KOLM_TRAYRT_ACT_RHOL KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_RHOV KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_VISL KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_VISV KOLM_ACT_UNREAD
#define KOLM_TRAYRT_ACT_SIGMA KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_FLOWPAR KOLM_ACT_UNREAD
#define KOLM_TRAYRT_ACT_QRV KOLM_ACT_UNREAD
#define KOLM_TRAYRT_ACT_OFCWALL KOLM_ACT_YES
// The six names from FLOODA to DCVRA recur with the endings B, C and D, 24 arrays together. Each
// needs its own line because the lookup pastes the whole argument name; one left out turns that
// argument passive, with no message from the preprocessor.
#define KOLM_TRAYRT_ACT_FLOODA KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DPA KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCBACKA KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_BTSA KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCVELA KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCVRA KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_FLOODB KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DPB KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCBACKB KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_BTSB KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCVELB KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCVRB KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_FLOODC KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DPC KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCBACKC KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_BTSC KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCVELC KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCVRC KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_FLOODD KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DPD KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCBACKD KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_BTSD KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCVELD KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DCVRD KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DPAVG KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_DPDRY KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_HLIQ KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_PRES KOLM_ACT_UNREAD
#define KOLM_TRAYRT_ACT_AERMUL KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_VOLTRAY KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_VOLDC KOLM_ACT_YES
#define KOLM_TRAYRT_ACT_HFROTH KOLM_ACT_YES

/* 26 active arguments of QVKOLM_TRAYSZ. */
#define KOLM_TRAYSZ_ACT_TSPACE KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_FRACFL KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_FOAM KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_OVDES KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_HWEIR KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_DCCLR KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_CSLOTAR KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_HOLEAR KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_DPDIV KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_WL KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_WV KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_QLIQ KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_QVAP KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_RHOL KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_RHOV KOLM_ACT_YES
// Activity belongs to the entry, not to the quantity: VISL is read in the rating and unread here,
// while QLIQ, QVAP, FLOWPAR and QRV are the reverse.
#define KOLM_TRAYSZ_ACT_VISL KOLM_ACT_UNREAD
#define KOLM_TRAYSZ_ACT_VISV KOLM_ACT_UNREAD
#define KOLM_TRAYSZ_ACT_SIGMA KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_FLOWPAR KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_QRV KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_SDCVEL KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_ADCGOV KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_BKFRGOV KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_DPSTGSZ KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_DSTAGE KOLM_ACT_YES
#define KOLM_TRAYSZ_ACT_PRES KOLM_ACT_UNREAD

/* 22 active arguments of QVKOLM_PACKSR (G_QVKOLM_PACKSR in kolm/packing_engine.h). */
#define KOLM_PACKSR_ACT_HETPIN KOLM_ACT_YES
#define KOLM_PACKSR_ACT_FOAM KOLM_ACT_YES
#define KOLM_PACKSR_ACT_OVDES KOLM_ACT_YES
#define KOLM_PACKSR_ACT_WL KOLM_ACT_YES
#define KOLM_PACKSR_ACT_WV KOLM_ACT_YES
#define KOLM_PACKSR_ACT_QLIQ KOLM_ACT_YES
#define KOLM_PACKSR_ACT_QVAP KOLM_ACT_YES
#define KOLM_PACKSR_ACT_RHOL KOLM_ACT_YES
#define KOLM_PACKSR_ACT_RHOV KOLM_ACT_YES
#define KOLM_PACKSR_ACT_VISL KOLM_ACT_YES
#define KOLM_PACKSR_ACT_VISV KOLM_ACT_YES
#define KOLM_PACKSR_ACT_SIGMA KOLM_ACT_YES
#define KOLM_PACKSR_ACT_FLOWPAR KOLM_ACT_YES
#define KOLM_PACKSR_ACT_QRV KOLM_ACT_YES
#define KOLM_PACKSR_ACT_DIAM KOLM_ACT_YES
#define KOLM_PACKSR_ACT_FRACMAX KOLM_ACT_YES
#define KOLM_PACKSR_ACT_DSTAGE KOLM_ACT_YES
#define KOLM_PACKSR_ACT_DPSTAGE KOLM_ACT_YES
#define KOLM_PACKSR_ACT_PRES KOLM_ACT_YES
#define KOLM_PACKSR_ACT_FRCAP KOLM_ACT_YES
#define KOLM_PACKSR_ACT_HETP KOLM_ACT_YES
#define KOLM_PACKSR_ACT_HOLD KOLM_ACT_YES

/* The activity of an argument as a token: Y, U, or N (passive). */
#define KOLM_ACTIVITY(x) KOLM_ACTIVITY_(x, N, ~)
// Passing the list on as __VA_ARGS__ lets the comma inside an expanded KOLM_ACT_YES separate
// arguments. For WL in the rating the list is ~, Y, N, ~ and the pick is Y. A name without an
// activity line stays one unexpanded token, so the list is that token, N, ~ and the pick is N.
#define KOLM_ACTIVITY_(...) KOLM_ACTIVITY_PICK(__VA_ARGS__)
// The last ~ that KOLM_ACTIVITY adds gives the ellipsis an argument in the passive case too, where
// only the name and N stand before it; standards before C++20 require one.
#define KOLM_ACTIVITY_PICK(a, b, ...) b
// The extra step expands b before it is pasted: KOLM_ACTIVITY(...) becomes Y, then KOLM_CAT3_
// forms KOLM_G_PAIR_Y. Pasting at once would join the prefix to the word KOLM_ACTIVITY itself.
#define KOLM_CAT3(a, b, c) KOLM_CAT3_(a, b, c)
// The list macros leave c empty, which ## allows: the result is still one macro name, and the
// parentheses after the KOLM_CAT3 call become its argument list.
#define KOLM_CAT3_(a, b, c) a##b##c

/* ---- the derivative parameter lists, generated from the base tables ------------------------- */

#define KOLM_G_DTYPE_in const double*
// Picked by pasting the table's dir word, so an active row must say in, out or io. The derivative
// array is const only for an input.
#define KOLM_G_DTYPE_out double*
#define KOLM_G_DTYPE_io double*
// Empty, but it must exist: N is pasted like Y and U, and without this definition the unexpanded
// KOLM_G_PAIR_N(name, dir) would be left in the parameter list.
#define KOLM_G_PAIR_N(name, dir)
#define KOLM_G_PAIR_Y(name, dir) , KOLM_G_DTYPE_##dir g_##name, const int64_t* ldg_##name
#define KOLM_G_PAIR_U(name, dir) , KOLM_G_DTYPE_##dir g_##name, const int64_t* ldg_##name
// Turns one table row into one parameter, or three if it is active. sep is ignored and the comma
// comes first, so the expansion must follow a parameter already written. The pair is double
// whatever kind says, so an activity line suits only a real argument.
#define KOLM_G_PACKSR_PARAM(sep, pos, name, kind, elements, dir, ...) \
  , KOLM_ARG_TYPE_##kind##_##dir name KOLM_CAT3(KOLM_G_PAIR_, KOLM_ACTIVITY(KOLM_PACKSR_ACT_##name), )(name, dir)
// The 55 activity lines supply 110 of the 212 arguments. Adding or removing one for an argument
// ahead of ENGCTL moves ENGCTL from 185 by two, and the declaration in kolm/engine_entries.h must
// then be generated again.
#define KOLM_G_TRAYRT_PARAM(sep, pos, name, kind, elements, dir, ...) \
  , KOLM_ARG_TYPE_##kind##_##dir name KOLM_CAT3(KOLM_G_PAIR_, KOLM_ACTIVITY(KOLM_TRAYRT_ACT_##name), )(name, dir)
// The pasted prefix alone selects the column. With the rating's prefix, VISL would come out as Y
// instead of U and FRACFL, which has no line there, would lose its pair.
#define KOLM_G_TRAYSZ_PARAM(sep, pos, name, kind, elements, dir, ...) \
  , KOLM_ARG_TYPE_##kind##_##dir name KOLM_CAT3(KOLM_G_PAIR_, KOLM_ACTIVITY(KOLM_TRAYSZ_ACT_##name), )(name, dir)
#define KOLM_G_NAME_N(name)
#define KOLM_G_NAME_Y(name) , g_##name, ldg_##name
// Unread pairs are passed on as well, since a list built with KOLM_G_PAIR_U has both places to
// fill.
#define KOLM_G_NAME_U(name) , g_##name, ldg_##name
// Gives the names for a call in the order KOLM_G_TRAYRT_PARAM declares them. The two match place
// for place only while both look up KOLM_TRAYRT_ACT_.
#define KOLM_G_TRAYRT_NAME(sep, pos, name, kind, elements, dir, ...) \
  , name KOLM_CAT3(KOLM_G_NAME_, KOLM_ACTIVITY(KOLM_TRAYRT_ACT_##name), )(name)
#define KOLM_G_TRAYSZ_NAME(sep, pos, name, kind, elements, dir, ...) \
  , name KOLM_CAT3(KOLM_G_NAME_, KOLM_ACTIVITY(KOLM_TRAYSZ_ACT_##name), )(name)

/* G_QVKOLM_TRAYRT (212 arguments; ENGCTL at 185) and G_QVKOLM_TRAYSZ (114 arguments; ENGCTL at 112)
 * are declared written out in kolm/engine_entries.h, generated from these tables. */

/* ---- TOD_TRAYRT (argument table in channel/entry_arguments.h) ------------------------------------- */

/* 56 active arguments of TOD_TRAYRT. The reserved reals 35, 36, 42, 43 and 85 take a derivative
 * pair that is never read. */
#define KOLM_TODRT_ACT_Diameter KOLM_ACT_YES
#define KOLM_TODRT_ACT_TraySpacing KOLM_ACT_YES
#define KOLM_TODRT_ACT_WeirHeight KOLM_ACT_YES
#define KOLM_TODRT_ACT_Clearance KOLM_ACT_YES
#define KOLM_TODRT_ACT_TopWidth KOLM_ACT_YES
#define KOLM_TODRT_ACT_BottomWidth KOLM_ACT_YES
#define KOLM_TODRT_ACT_ValveDensity KOLM_ACT_YES
#define KOLM_TODRT_ACT_SieveHoleAreaActiveAreaRatio KOLM_ACT_YES
#define KOLM_TODRT_ACT_TrayReal4 KOLM_ACT_YES
#define KOLM_TODRT_ACT_SystemFoamingFactor KOLM_ACT_YES
#define KOLM_TODRT_ACT_OverallSectionEfficiency KOLM_ACT_YES
#define KOLM_TODRT_ACT_LiqMassFlowRate KOLM_ACT_YES
#define KOLM_TODRT_ACT_VapMassFlowRate KOLM_ACT_YES
#define KOLM_TODRT_ACT_ReservedReal35 KOLM_ACT_UNREAD
#define KOLM_TODRT_ACT_ReservedReal36 KOLM_ACT_UNREAD
#define KOLM_TODRT_ACT_LiqMassDensity KOLM_ACT_YES
#define KOLM_TODRT_ACT_VapMassDensity KOLM_ACT_YES
#define KOLM_TODRT_ACT_LiqViscosity KOLM_ACT_YES
#define KOLM_TODRT_ACT_VapViscosity KOLM_ACT_YES
#define KOLM_TODRT_ACT_SurfaceTension KOLM_ACT_YES
#define KOLM_TODRT_ACT_ReservedReal42 KOLM_ACT_UNREAD
#define KOLM_TODRT_ACT_ReservedReal43 KOLM_ACT_UNREAD
#define KOLM_TODRT_ACT_TrayReal42 KOLM_ACT_YES
#define KOLM_TODRT_ACT_FloodingFactorRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageDPRes KOLM_ACT_YES
// Letter case counts, as the name is pasted the way the table spells it: DCbackupRes has a small
// b, DCBackupTraySpaceRatioRes a capital one. A line spelt differently from its table row is not
// found, and the argument becomes passive.
#define KOLM_TODRT_ACT_DCbackupRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCBackupTraySpaceRatioRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCVelocityRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCVelDesignVelRatioRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_FloodingFactorBRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageDPBRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCbackupBRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCBackupTraySpaceRatioBRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCVelocityBRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCVelDesignVelRatioBRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_FloodingFactorCRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageDPCRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCbackupCRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCBackupTraySpaceRatioCRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCVelocityCRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCVelDesignVelRatioCRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_FloodingFactorDRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageDPDRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCbackupDRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCBackupTraySpaceRatioDRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCVelocityDRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_DCVelDesignVelRatioDRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageDPAverageRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageDryDPRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageLiqHeadRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_ReservedArg85 KOLM_ACT_UNREAD
#define KOLM_TODRT_ACT_TrayReal24 KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageRatioRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageMissingRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_StageValueRes KOLM_ACT_YES
#define KOLM_TODRT_ACT_TrayReal66 KOLM_ACT_YES

// The 56 lines above give 112 derivative arguments, 10 of them for the five reserved reals, which
// hold their places so that later arguments keep their positions.
#define KOLM_G_TODRT_PARAM(sep, pos, name, kind, elements, dir, ...) \
  , KOLM_ARG_TYPE_##kind##_##dir name KOLM_CAT3(KOLM_G_PAIR_, KOLM_ACTIVITY(KOLM_TODRT_ACT_##name), )(name, dir)
// For LiqMassFlowRate this gives the name, g_LiqMassFlowRate and ldg_LiqMassFlowRate, each after a
// comma, so a call must write an argument before the expansion.
#define KOLM_G_TODRT_NAME(sep, pos, name, kind, elements, dir, ...) \
  , name KOLM_CAT3(KOLM_G_NAME_, KOLM_ACTIVITY(KOLM_TODRT_ACT_##name), )(name)
