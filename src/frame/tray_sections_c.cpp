// Flat C interface of the tray sections: thin forwarders onto the section objects.
#include "kolm/tray_sections.h"
#include "platform/boundary.h"

#undef KOLM_TRAYC_SET_BODY
#undef KOLM_TRAYC_GET_BODY
#undef KOLM_TRAYC_PANEL_BODY
#undef KOLM_TRAYC_STAGE_BODY

// The handle is used without a null test, so h must be a live section. The setter's own code goes
// back to the caller unchanged.
#define KOLM_TRAYC_SET_BODY(Family, Type, Field)                                         \
  KOLM_API int QVKOLM_##Family##_Set##Field(KOLM_TRAYC_HANDLE_##Family* h, Type value) { \
    return h->set##Field(value);                                                         \
  }
// The cast brings the getter's value to the type declared in the C interface, which may differ
// from the member's type.
#define KOLM_TRAYC_GET_BODY(Family, Type, Field)                                \
  KOLM_API Type QVKOLM_##Family##_Get##Field(KOLM_TRAYC_HANDLE_##Family* h) { \
    return static_cast<Type>(h->get##Field());                                  \
  }
// Tied to the rating section, with no family argument. The element type is a parameter, so one
// body can serve int and double panel values. The setter always takes all four panels.
#define KOLM_TRAYC_PANEL_BODY(Type, Field)                                                     \
  KOLM_API int QVKOLM_TRS_Set##Field(CQVTrayRatingSection* h, Type a, Type b, Type c, Type d) { \
    return h->set##Field(a, b, c, d);                                                          \
  }                                                                                            \
  KOLM_API void QVKOLM_TRS_Get##Field(CQVTrayRatingSection* h, Type* a, Type* b, Type* c,      \
                                      Type* d) {                                               \
    h->get##Field(a, b, c, d);                                                                 \
  }
// Name is the whole function name, not pasted from parts. The stage pointer must still belong to a
// living section, because the section deletes its stages.
#define KOLM_TRAYC_STAGE_BODY(Name, StageType, Type, Field) \
  KOLM_API Type Name(StageType* stage) { return stage->Field; }

// The calls that are the same for both families, behind the boundary guard.
#define KOLM_TRAYC_SECTION_CALLS(Family, Section, Tray)                                        \
  KOLM_API int QVKOLM_##Family##_SetStages(Section* h, int NumberOfStagesInColumn,             \
                                           int StartingStage, int EndingStage) {               \
    return at_boundary([&] { return h->setStages(NumberOfStagesInColumn, StartingStage, EndingStage); }, \
                       code_failure(kCodeException));                                          \
  }                                                                                            \
  KOLM_API bool QVKOLM_##Family##_SetHydraulic(Section* h, KOLM_HYDRAULIC_PARAMS) {           \
    return at_boundary([&] { return h->setHydraulic(KOLM_HYDRAULIC_ARGS) == 0; }, refused);    \
  }                                                                                            \
  KOLM_API bool QVKOLM_##Family##_Calculate(Section* h, CQVKOLMResults* results,               \
                                            CQVKOLMDiagnostic* diagnostic) {                   \
    return at_boundary([&] { return h->Calculate(results, diagnostic) == 0; }, refused);       \
  }                                                                                            \
  KOLM_API CQV##Tray* QVKOLM_##Family##_GetIth##Tray(Section* h, int i) {                     \
    return h->getIth##Tray(i);                                                                 \
  }

using kolm::frame::section::kCodeException;
using kolm::platform::at_boundary;
using kolm::platform::code_failure;
using kolm::platform::no_object;
using kolm::platform::refused;

extern "C" {

KOLM_API CQVTraySizingSection* QVKOLM_GetTraySizingSection(void) {
  // Construction can throw, at the least when memory runs out, and an exception must not escape
  // into a C caller; no_object is the handler for that case.
  return at_boundary([] { return new CQVTraySizingSection(); }, no_object);
}
// Deletes the stage objects along with the section, so stage pointers fetched earlier die with it.
// A null handle does nothing, as delete ignores null.
KOLM_API void QVKOLM_FreeTraySizingSection(CQVTraySizingSection* h) { delete h; }
KOLM_API CQVTrayRatingSection* QVKOLM_GetTrayRatingSection(void) {
  // The default hole pitch is computed in this constructor, so that step runs inside the guard
  // too.
  return at_boundary([] { return new CQVTrayRatingSection(); }, no_object);
}
// Takes only handles from QVKOLM_GetTrayRatingSection, each of them once.
KOLM_API void QVKOLM_FreeTrayRatingSection(CQVTrayRatingSection* h) { delete h; }

// SetStages returns the section's code, while SetHydraulic and Calculate reduce theirs to true for
// 0 and false otherwise. Stages have to be set before hydraulics, since a range longer than the
// stage list is refused, and per-stage results are read through GetIth after Calculate.
KOLM_TRAYC_SECTION_CALLS(TSS, CQVTraySizingSection, TrayForSizing)
KOLM_TRAYC_SECTION_CALLS(TRS, CQVTrayRatingSection, TrayForRating)

KOLM_TRAY_C_SURFACE()

}  // extern "C"
