// The C interface of the sections written out: the calls of every family, the factories and the
// stage items. Each runs behind the boundary guard where it can meet an exception.
#include "kolm/packing_sections.h"
#include "kolm/tray_sections.h"
#include "frame/section_members.h"
#include "platform/boundary.h"

using kolm::frame::section::kCodeException;
using kolm::platform::at_boundary;
using kolm::platform::code_failure;
using kolm::platform::missing_in;
using kolm::platform::missing_value;
using kolm::platform::no_object;
using kolm::platform::refused;
using kolm::platform::with_objects;

// The calls every family has: F the family, H its section class. A null section answers with the
// family's failure and touches nothing; a null traffic array or result pointer the same, with
// the history line that names it.
#define KOLM_C_SECTION_CALLS(F, H)                                                                    \
  KOLM_API int QVKOLM_##F##_SetStages(H* h, int NumberOfStagesInColumn, int StartingStage,            \
                                      int EndingStage) {                                              \
    return with_objects([&] { return h->setStages(NumberOfStagesInColumn, StartingStage, EndingStage); }, \
                        code_failure(kCodeException), h);                                             \
  }                                                                                                   \
  KOLM_API bool QVKOLM_##F##_SetHydraulic(H* h, KOLM_HYDRAULIC_PARAMS) {                              \
    if (KOLM_REFUSED_ON(h KOLM_STAGE_TRAFFIC(KOLM_STAGE_TRAFFIC_NAME))) return false;                \
    return at_boundary([&] { return h->setHydraulic(KOLM_HYDRAULIC_ARGS) == 0; }, refused);           \
  }                                                                                                   \
  KOLM_API bool QVKOLM_##F##_Calculate(H* h, CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic) { \
    return with_objects([&] { return h->Calculate(results, diagnostic) == 0; }, refused, h);          \
  }

// The calls of the two packing families.
#define KOLM_C_PACK_CALLS(F, H)                                                                            \
  KOLM_API int QVKOLM_##F##_GetDPMethod(H* h) {                                                            \
    return with_objects([&] { return static_cast<int>(h->getDPMethod()); }, missing_value<int>, h);        \
  }                                                                                                        \
  KOLM_API int QVKOLM_##F##_SetDPMethod(H* h, PackDPMethodEnum m) {                                        \
    return with_objects([&] { return h->setDPMethod(m); }, code_failure(kCodeException), h);               \
  }                                                                                                        \
  KOLM_API double QVKOLM_##F##_GetSheetThickness(H* h) {                                                   \
    return with_objects([&] { return h->getSheetThickness(); }, missing_value<double>, h);                 \
  }                                                                                                        \
  KOLM_API int QVKOLM_##F##_SetSheetThickness(H* h, double value) {                                        \
    return with_objects([&] { return h->setSheetThickness(value); }, code_failure(kCodeException), h);     \
  }                                                                                                        \
  KOLM_API void QVKOLM_##F##_GetPacking(H* h, int* packType, int* vendor, int* material, int* size) {      \
    const auto missing = missing_in<int>(packType, vendor, material, size);                                \
    if (KOLM_REFUSED_ON(h, packType, vendor, material, size)) return missing();                            \
    at_boundary([&] { h->getPacking(packType, vendor, material, size); }, missing);                         \
  }                                                                                                        \
  KOLM_API bool QVKOLM_##F##_SetPacking(H* h, int packType, int vendor, int material, int size,            \
                                        CQVKOLMResult* error) {                                            \
    return with_objects([&] { return h->setPacking(packType, vendor, material, size, error); }, refused, h); \
  }                                                                                                        \
  KOLM_API void QVKOLM_##F##_GetStichlmairConst(H* h, double* c1, double* c2, double* c3) {                \
    const auto missing = missing_in<double>(c1, c2, c3);                                                   \
    if (KOLM_REFUSED_ON(h, c1, c2, c3)) return missing();                                                  \
    at_boundary([&] { h->getStichlmairConst(c1, c2, c3); }, missing);                                      \
  }                                                                                                        \
  KOLM_API int QVKOLM_##F##_SetStichlmairConst(H* h, double c1, double c2, double c3) {                    \
    return with_objects([&] { return h->setStichlmairConst(c1, c2, c3); }, code_failure(kCodeException), h); \
  }

extern "C" {

// Each line expands to three exported calls, for example QVKOLM_TSS_SetStages,
// QVKOLM_TSS_SetHydraulic and QVKOLM_TSS_Calculate. SetStages hands the object's int code through,
// while SetHydraulic and Calculate reduce it to code == 0, so a nonzero code reaches the host as
// plain false. Around Calculate only h is tested for null; results and diagnostic go on as given.
// SetPacking, in the pack calls, passes on a bool and compares nothing with 0. Family token and
// class must pair as the KOLM_C_HANDLE_ names in frame/section_c_rows.h do, since the generated
// forwarders take the same handles.
KOLM_C_SECTION_CALLS(TSS, CQVTraySizingSection)
KOLM_C_SECTION_CALLS(TRS, CQVTrayRatingSection)
KOLM_C_SECTION_CALLS(PSS, CQVPackSizingSection)
KOLM_C_SECTION_CALLS(PRS, CQVPackRatingSection)
KOLM_C_PACK_CALLS(PSS, CQVPackSizingSection)
KOLM_C_PACK_CALLS(PRS, CQVPackRatingSection)

KOLM_API CQVTraySizingSection* QVKOLM_GetTraySizingSection(void) {
  // Allocation and constructor both run inside the lambda, so an exception from either ends in the
  // no_object answer instead of unwinding into a C caller. The host owns the section it gets and
  // gives it back through QVKOLM_FreeTraySizingSection.
  return at_boundary([] { return new CQVTraySizingSection(); }, no_object);
}
// Deleting null does nothing, so a null handle may be passed. A real handle is freed once, after
// its last use by any forwarder.
KOLM_API void QVKOLM_FreeTraySizingSection(CQVTraySizingSection* h) { delete h; }
KOLM_API CQVTrayRatingSection* QVKOLM_GetTrayRatingSection(void) {
  return at_boundary([] { return new CQVTrayRatingSection(); }, no_object);
}
// The parameter has the exact class the factory created, so delete runs the matching destructor
// without relying on a common base. A handle of one section kind must therefore not go to another
// kind's Free call.
KOLM_API void QVKOLM_FreeTrayRatingSection(CQVTrayRatingSection* h) { delete h; }
KOLM_API CQVPackSizingSection* QVKOLM_GetPackSizingSection(void) {
  // The section starts in whatever state its default constructor gives; the factory sets no stages
  // and no packing, which the host supplies through the PSS setters.
  return at_boundary([] { return new CQVPackSizingSection(); }, no_object);
}
KOLM_API void QVKOLM_FreePackSizingSection(CQVPackSizingSection* h) { delete h; }
KOLM_API CQVPackRatingSection* QVKOLM_GetPackRatingSection(void) {
  return at_boundary([] { return new CQVPackRatingSection(); }, no_object);
}
KOLM_API void QVKOLM_FreePackRatingSection(CQVPackRatingSection* h) { delete h; }

// The index goes to the section unchanged, so its base and its range are the section's matter. The
// stage pointer feeds the generated QVKOLM_TSS_TrayGet getters, which answer a null stage with the
// missing marker, so a null result may be passed straight on.
KOLM_API CQVTrayForSizing* QVKOLM_TSS_GetIthTrayForSizing(CQVTraySizingSection* h, int i) {
  return with_objects([&] { return h->getIthTrayForSizing(i); }, no_object, h);
}
// Rating stages are read by getters with the plain Get prefix, the one the section getters also
// have: QVKOLM_TRS_GetStageNumber takes this stage pointer, QVKOLM_TRS_GetTraySpacing the section
// handle.
KOLM_API CQVTrayForRating* QVKOLM_TRS_GetIthTrayForRating(CQVTrayRatingSection* h, int i) {
  return with_objects([&] { return h->getIthTrayForRating(i); }, no_object, h);
}
KOLM_API CQVPackSegmentForSizing* QVKOLM_PSS_GetIthPackForSizing(CQVPackSizingSection* h, int i) {
  return with_objects(
      [&]() -> CQVPackSegmentForSizing* {
        // The item is taken as CQVStage* first and converted to the segment class in a second
        // step. A static_cast from base to derived applies any address offset between the two,
        // which a direct cast from an untyped pointer would not.
        auto* stage = static_cast<CQVStage*>(h->Segments.getItem(i));
        // The downcast is not checked at run time, so it holds only while Segments of a sizing
        // section contains CQVPackSegmentForSizing objects. A null item stays null.
        return stage == nullptr ? nullptr : static_cast<CQVPackSegmentForSizing*>(stage);
      },
      no_object, h);
}
KOLM_API CQVPackSegmentForRating* QVKOLM_PRS_GetIthPackForRating(CQVPackRatingSection* h, int i) {
  return with_objects(
      [&]() -> CQVPackSegmentForRating* {
        // Same two steps as for sizing, but the Segments of a rating section must hold
        // CQVPackSegmentForRating objects. The generated PSS and PRS stage getters both take the
        // shared CQVPackSegment.
        auto* stage = static_cast<CQVStage*>(h->Segments.getItem(i));
        return stage == nullptr ? nullptr : static_cast<CQVPackSegmentForRating*>(stage);
      },
      no_object, h);
}

}  // extern "C"
