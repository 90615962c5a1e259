// C interface of the packed sections: factories, and the QVKOLM_PSS_ and QVKOLM_PRS_ forwarders,
// most of them generated from the field tables.
#include "kolm/packing_sections.h"
#include "platform/boundary.h"

using kolm::frame::section::kCodeException;
using kolm::platform::at_boundary;
using kolm::platform::code_failure;
using kolm::platform::no_object;
using kolm::platform::refused;

// Accessors that go through the setter and getter of the class, so the range check applies to C
// callers too. The handle must point to a live section.
#define KOLM_PACK_DEF_CHECKED(F, Type, Field)                                                      \
  int QVKOLM_##F##_Set##Field(KOLM_PACK_HANDLE_##F* h, Type value) { return h->set##Field(value); } \
  Type QVKOLM_##F##_Get##Field(KOLM_PACK_HANDLE_##F* h) { return h->get##Field(); }
// For fields that C callers may read through the getter but not set.
#define KOLM_PACK_DEF_GET(F, Type, Field) \
  Type QVKOLM_##F##_Get##Field(KOLM_PACK_HANDLE_##F* h) { return h->get##Field(); }
// Reads the member directly and converts it to the type that the C interface declares for it.
#define KOLM_PACK_DEF_READ(F, Type, Field) \
  Type QVKOLM_##F##_Get##Field(KOLM_PACK_HANDLE_##F* h) { return static_cast<Type>(h->Field); }
// Kind is pasted into the macro name. KOLM_PACK_DEF(PSS, GET, double, X) becomes
// KOLM_PACK_DEF_GET(PSS, double, X), which defines QVKOLM_PSS_GetX.
#define KOLM_PACK_DEF(F, Kind, Type, Field) KOLM_PACK_DEF_##Kind(F, Type, Field)
// These four hand KOLM_PACK_DEF to the row macros as the callback, one for each kind of row in the
// field tables.
#define KOLM_PACK_DEF_CHECKED_ROW(...) KOLM_PACK_ROW_CHECKED(KOLM_PACK_DEF, __VA_ARGS__)
#define KOLM_PACK_DEF_GET_ROW(...) KOLM_PACK_ROW_GET(KOLM_PACK_DEF, __VA_ARGS__)
#define KOLM_PACK_DEF_READ_ROW(...) KOLM_PACK_ROW_READ(KOLM_PACK_DEF, __VA_ARGS__)
#define KOLM_PACK_DEF_PAIRED_ROW(...) KOLM_PACK_ROW_PAIRED(KOLM_PACK_DEF, __VA_ARGS__)

// Takes the common base CQVPackSegment, so it suits only fields that both kinds of segment share.
// No setter is generated.
#define KOLM_PACK_DEF_SEGMENT_FIELD(F, Field) \
  double QVKOLM_##F##_Get##Field(CQVPackSegment* s) { return s->Field; }
// The stage tables supply a block and a field but no family, so one adapter per family fixes the
// prefix and drops the block.
#define KOLM_PACK_DEF_SEGMENT_PSS(block, Field) KOLM_PACK_DEF_SEGMENT_FIELD(PSS, Field)
#define KOLM_PACK_DEF_SEGMENT_PRS(block, Field) KOLM_PACK_DEF_SEGMENT_FIELD(PRS, Field)

// Forwarders that take more than one value or need a guard. SetStages, SetHydraulic, Calculate and
// SetPacking run inside at_boundary, so an exception comes out as a failure value instead of
// crossing into C. SetHydraulic and Calculate reduce the member's code to a bool, true for 0;
// SetPacking reports its details through error.
#define KOLM_PACK_DEF_FAMILY(F, H)                                                                             \
  int QVKOLM_##F##_SetStages(H* h, int NumberOfStagesInColumn, int StartingStage, int EndingStage) {           \
    return at_boundary([&] { return h->setStages(NumberOfStagesInColumn, StartingStage, EndingStage); },       \
                       code_failure(kCodeException));                                                          \
  }                                                                                                            \
  bool QVKOLM_##F##_SetHydraulic(H* h, KOLM_HYDRAULIC_PARAMS) {                                               \
    return at_boundary([&] { return h->setHydraulic(KOLM_HYDRAULIC_ARGS) == 0; }, refused);                    \
  }                                                                                                            \
  bool QVKOLM_##F##_Calculate(H* h, CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic) {                  \
    return at_boundary([&] { return h->Calculate(results, diagnostic) == 0; }, refused);                       \
  }                                                                                                            \
  int QVKOLM_##F##_GetDPMethod(H* h) { return static_cast<int>(h->getDPMethod()); }                            \
  int QVKOLM_##F##_SetDPMethod(H* h, PackDPMethodEnum m) { return h->setDPMethod(m); }                         \
  double QVKOLM_##F##_GetSheetThickness(H* h) { return h->getSheetThickness(); }                               \
  int QVKOLM_##F##_SetSheetThickness(H* h, double value) { return h->setSheetThickness(value); }               \
  void QVKOLM_##F##_GetPacking(H* h, int* packType, int* vendor, int* material, int* size) {                   \
    h->getPacking(packType, vendor, material, size);                                                           \
  }                                                                                                            \
  bool QVKOLM_##F##_SetPacking(H* h, int packType, int vendor, int material, int size, CQVKOLMResult* error) { \
    return at_boundary([&] { return h->setPacking(packType, vendor, material, size, error); }, refused);       \
  }                                                                                                            \
  void QVKOLM_##F##_GetStichlmairConst(H* h, double* c1, double* c2, double* c3) {                             \
    h->getStichlmairConst(c1, c2, c3);                                                                         \
  }                                                                                                            \
  int QVKOLM_##F##_SetStichlmairConst(H* h, double c1, double c2, double c3) {                                 \
    return h->setStichlmairConst(c1, c2, c3);                                                                  \
  }                                                                                                            \
  int QVKOLM_##F##_GetStageNumber(CQVPackSegment* s) { return s->StageNumber; }

extern "C" {

// Expanded inside extern "C" so that the generated names have C linkage. The two stage tables are
// each expanded twice, giving the same fields a PSS and a PRS name.
KOLM_PACK_C_ROWS(KOLM_PACK_DEF)
KOLM_STAGE_DOUBLES(KOLM_PACK_DEF_SEGMENT_PSS)
KOLM_STAGE_DOUBLES(KOLM_PACK_DEF_SEGMENT_PRS)
KOLM_PACK_SEGMENT_RESULTS(KOLM_PACK_DEF_SEGMENT_PSS)
KOLM_PACK_SEGMENT_RESULTS(KOLM_PACK_DEF_SEGMENT_PRS)
KOLM_PACK_DEF_FAMILY(PSS, CQVPackSizingSection)
KOLM_PACK_DEF_FAMILY(PRS, CQVPackRatingSection)

CQVPackSegmentForSizing* QVKOLM_PSS_GetIthPackForSizing(CQVPackSizingSection* h, int i) {
  // The index goes to the list unchanged, and a null item comes back as null. The segment stays
  // the property of the section. The downcast holds because a sizing section fills its list with
  // sizing segments only.
  auto* stage = static_cast<CQVStage*>(h->Segments.getItem(i));
  return stage == nullptr ? nullptr : static_cast<CQVPackSegmentForSizing*>(stage);
}
CQVPackSegmentForRating* QVKOLM_PRS_GetIthPackForRating(CQVPackRatingSection* h, int i) {
  // Same rules as for sizing, with the segment type that the rating section creates.
  auto* stage = static_cast<CQVStage*>(h->Segments.getItem(i));
  return stage == nullptr ? nullptr : static_cast<CQVPackSegmentForRating*>(stage);
}

// The caller owns the new section and gives it back through QVKOLM_FreePackSizingSection. If
// construction throws, the caller receives what no_object yields.
CQVPackSizingSection* QVKOLM_GetPackSizingSection() {
  return at_boundary([] { return new CQVPackSizingSection(); }, no_object);
}
// Owned by the caller in the same way, and released with QVKOLM_FreePackRatingSection.
CQVPackRatingSection* QVKOLM_GetPackRatingSection() {
  return at_boundary([] { return new CQVPackRatingSection(); }, no_object);
}
// A null handle is accepted, since delete ignores it. The destructor also disposes of the
// segments, so pointers obtained from QVKOLM_PSS_GetIthPackForSizing must not be used afterwards.
void QVKOLM_FreePackSizingSection(CQVPackSizingSection* h) { delete h; }
void QVKOLM_FreePackRatingSection(CQVPackRatingSection* h) { delete h; }

}  // extern "C"
