// The generated C surface of the four section families, in one dialect.
//
// KOLM_SECTION_C_ROWS(Gen) applies Gen(F, Kind, Type, Field, Unit, Meaning) once to every
// forwarder that a field or stage table yields, F being the family (TSS tray sizing, TRS tray
// rating, PSS packing sizing, PRS packing rating), Unit and Meaning the row's, and Kind one of
//   SETGET  QVKOLM_<F>_Set<Field>(handle, Type value) -> int and QVKOLM_<F>_Get<Field>(handle) -> Type
//   ENUM    the same with an enumeration Type; the getter returns the stored code as an int
//   GET     QVKOLM_<F>_Get<Field>(handle) -> Type through the member getter
//   READ    QVKOLM_<F>_Get<Field>(handle) -> Type reading the member itself
//   PANEL   QVKOLM_<F>_Set<Field>(handle, Type a, b, c, d) -> int and Get<Field>(handle, Type* a..d)
//   STAGE   a getter on a stage handle of the family (KOLM_C_STAGE_HANDLE_<F>), named
//           QVKOLM_<F>_<KOLM_C_STAGE_GET_<F>><Field>
// The library defines the forwarders from these rows (frame/section_c_interface.cpp) and the
// header generator (scripts/generate_c_headers.cpp) writes their declarations out from the same
// rows into the plain C headers kolm/tray_sections_c.h and kolm/packing_sections_c.h.
#pragma once

#include "frame/section_members.h"
#include "frame/tables/section_fields.h"
#include "frame/tables/stage_fields.h"

// Section and stage handles of each family.
#define KOLM_C_HANDLE_TSS CQVTraySizingSection
#define KOLM_C_HANDLE_TRS CQVTrayRatingSection
#define KOLM_C_HANDLE_PSS CQVPackSizingSection
#define KOLM_C_HANDLE_PRS CQVPackRatingSection
#define KOLM_C_STAGE_HANDLE_TSS CQVTrayForSizing
#define KOLM_C_STAGE_HANDLE_TRS CQVTrayForRating
#define KOLM_C_STAGE_HANDLE_PSS CQVPackSegment
#define KOLM_C_STAGE_HANDLE_PRS CQVPackSegment
#define KOLM_C_STAGE_GET_TSS TrayGet
#define KOLM_C_STAGE_GET_TRS Get
#define KOLM_C_STAGE_GET_PSS Get
#define KOLM_C_STAGE_GET_PRS Get

// The name of a stage getter: QVKOLM_<F>_<prefix><Field>.
#define KOLM_C_CAT(a, b, c) KOLM_C_CAT_(a, b, c)
#define KOLM_C_CAT_(a, b, c) a##b##c
#define KOLM_C_STAGE_NAME(F, Field) KOLM_C_CAT(QVKOLM_##F##_, KOLM_C_STAGE_GET_##F, Field)

// Row binders: a field table row into Gen(F, Kind, Type, Field, Unit, Meaning) calls, one per
// family the row names.
#define KOLM_C_ROW_CHECKED(Gen, Owner, Type, Field, Lo, Hi, Upper, Families, Cell, Unit, Meaning) \
  KOLM_FAMILIES_##Families(Gen, SETGET, Type, Field, Unit, Meaning)
#define KOLM_C_ROW_ENUMERATED(Gen, Owner, EnumType, Field, Families, Cell, Unit, Meaning) \
  KOLM_FAMILIES_##Families(Gen, ENUM, EnumType, Field, Unit, Meaning)
#define KOLM_C_ROW_GET(Gen, Owner, Type, Field, Families, Cell, Unit, Meaning) \
  KOLM_FAMILIES_##Families(Gen, GET, Type, Field, Unit, Meaning)
#define KOLM_C_ROW_READ(Gen, Owner, Type, Field, Families, Cell, Unit, Meaning) \
  KOLM_FAMILIES_##Families(Gen, READ, Type, Field, Unit, Meaning)
#define KOLM_C_ROW_PAIRED(Gen, Owner, Field, Partner, Families, Unit, Meaning) \
  KOLM_FAMILIES_##Families(Gen, SETGET, double, Field, Unit, Meaning)
#define KOLM_C_ROW_PANEL(Gen, Owner, Field, Hi, Cell, AfterStore, Unit, Meaning) Gen(TRS, PANEL, int, Field, Unit, Meaning)
#define KOLM_C_ROW_STAGE(Gen, F, block, Field, Unit, Meaning) Gen(F, STAGE, double, Field, Unit, Meaning)

// Every generated forwarder. Gen names a generator G that provides the one-argument binders
// G_CHECKED, G_ENUMERATED, G_GET, G_READ, G_PAIRED, G_PANEL, G_TSS_STAGE, G_TRS_STAGE and
// G_PACK_STAGE (each a KOLM_C_ROW_* with G bound), as the X-macro tables take one macro name.
#define KOLM_SECTION_C_ROWS(G)                   \
  KOLM_COLUMN_SECTION_CHECKED(G##_CHECKED)       \
  KOLM_COLUMN_SECTION_READ_ONLY(G##_GET)         \
  KOLM_RATING_SECTION_CHECKED(G##_CHECKED)       \
  KOLM_TRAY_SECTION_CHECKED(G##_CHECKED)         \
  KOLM_TRAY_SECTION_ENUMERATED(G##_ENUMERATED)   \
  KOLM_TRAY_SIZING_CHECKED(G##_CHECKED)          \
  KOLM_TRAY_SIZING_READ_ONLY(G##_GET)            \
  KOLM_DOWNCOMER_CHECKED(G##_CHECKED)            \
  KOLM_DOWNCOMER_ENUMERATED(G##_ENUMERATED)      \
  KOLM_DOWNCOMER_READ_ONLY(G##_GET)              \
  KOLM_VALVE_LAYOUT_CHECKED(G##_CHECKED)         \
  KOLM_VALVE_LAYOUT_ENUMERATED(G##_ENUMERATED)   \
  KOLM_CAP_LAYOUT_CHECKED(G##_CHECKED)           \
  KOLM_CAP_LAYOUT_ENUMERATED(G##_ENUMERATED)     \
  KOLM_TRAY_RATING_CHECKED(G##_CHECKED)          \
  KOLM_TRAY_RATING_ENUMERATED(G##_ENUMERATED)    \
  KOLM_TRAY_RATING_READ_ONLY(G##_GET)            \
  KOLM_PANEL_COUNTS(G##_PANEL)                   \
  G(TRS, PANEL, double, WeirHeight, "m", "outlet weir height per panel, panels A to D for passes 1 to 4") \
  KOLM_TRAY_SIZING_RESULTS(G##_TSS_STAGE)        \
  G(TSS, STAGE, double, StageDiameterRes, "m", "diameter this stage alone requires (result)") \
  G(TSS, STAGE, int, StageNumber, "", "column stage number (1-based)") \
  KOLM_STAGE_DOUBLES(G##_TRS_STAGE)              \
  KOLM_TRAY_RATING_RESULTS(G##_TRS_STAGE)        \
  G(TRS, STAGE, int, StageNumber, "", "column stage number (1-based)") \
  KOLM_PACKING_CHECKED(G##_CHECKED)              \
  KOLM_PACK_SECTION_CHECKED(G##_CHECKED)         \
  KOLM_PACK_SECTION_PAIRED(G##_PAIRED)           \
  KOLM_PACK_SIZING_PAIRED(G##_PAIRED)            \
  KOLM_PACK_SECTION_RESULTS(G##_READ)            \
  KOLM_STAGE_DOUBLES(G##_PACK_STAGE)             \
  KOLM_PACK_SEGMENT_RESULTS(G##_PACK_STAGE)      \
  G(PSS, STAGE, int, StageNumber, "", "column stage number (1-based)") \
  G(PRS, STAGE, int, StageNumber, "", "column stage number (1-based)")
