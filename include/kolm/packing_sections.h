// Packed sections: a stretch of a column filled with one packing, sized (CQVPackSizingSection)
// or rated (CQVPackRatingSection), with one packed-segment object per section stage, and the
// C interface of both families (QVKOLM_PSS_ and QVKOLM_PRS_).
#pragma once

#include <cstdint>

#include "kolm/catalogue.h"
#include "kolm/column_section.h"
#include "kolm/kolm_api.h"
#include "kolm/packing_specification.h"
#include "kolm/results.h"
#include "kolm/section_accessors.h"
#include "kolm/stage_objects.h"

// Field tables (conventions in section_accessors.h). A paired row states the partner that a
// stored value clears: X(Owner, Field, Partner, Families).
#define KOLM_PACK_SECTION_CHECKED(X) \
  X(CQVPackSection, double, CapacityFactorAtFlooding, 1e-10, 1e35, OPEN, PACK)

#define KOLM_PACK_SECTION_PAIRED(X)                                         \
  X(CQVPackSection, PackedHeightPerStage, SectionPackedHeight, PACK)        \
  X(CQVPackSection, SectionPackedHeight, PackedHeightPerStage, PACK)

#define KOLM_PACK_SIZING_PAIRED(X)                                                        \
  X(CQVPackSizingSection, SectionDP, DPperUnitHeight, PSS)                                \
  X(CQVPackSizingSection, DPperUnitHeight, SectionDP, PSS)                                \
  X(CQVPackSizingSection, DesignCapacityFactor, FracApproachToMaxCapacity, PSS)           \
  X(CQVPackSizingSection, FracApproachToMaxCapacity, DesignCapacityFactor, PSS)

// Results that the C interface reads directly: X(Owner, CType, Field, Families).
#define KOLM_PACK_SECTION_RESULTS(X)                          \
  X(CQVPackSection, int, DPMethodRes, PRS)                    \
  X(CQVPackSection, int, FloodingMethodRes, PACK)             \
  X(CQVPackSection, double, MaxLiquidVelocityRes, PACK)       \
  X(CQVPackSection, double, MaxLiquidHoldupRes, PACK)         \
  X(CQVPackSection, double, AvgDPperUnitHeightRes, PACK)      \
  X(CQVPackSection, double, MaxCapacityFactorRes, PACK)       \
  X(CQVPackSection, double, MaxFracCapacityRes, PACK)         \
  X(CQVPacking, double, VoidFractionRes, PACK)                \
  X(CQVPacking, double, SpecificSurfaceAreaRes, PACK)

#define KOLM_DECLARE_PAIRED(Owner, Field, Partner, Families) \
  int set##Field(double value);                              \
  double get##Field();

class KOLM_API CQVPackSection : public CQVColumnSectionBase, public CQVPacking {
 public:
  CQVPackSection();
  CQVPackSection(const CQVPackSection&) = delete;
  CQVPackSection& operator=(const CQVPackSection&) = delete;
  ~CQVPackSection() override;

  PackDPMethodEnum getDPMethod();
  // Keeps the method only for a generic random packing named before the method; always 0.
  int setDPMethod(PackDPMethodEnum m);
  KOLM_PACK_SECTION_CHECKED(KOLM_DECLARE_CHECKED)
  KOLM_PACK_SECTION_PAIRED(KOLM_DECLARE_PAIRED)

  // Exchanged with the engine in and out (integer cells 23-25): the control words PKRESET,
  // DEFUSED and STICHFLAG (-999 lets the engine use default holdup constants).
  int ResetFlag;
  int DefaultsUsed;
  int StichlmairFlag;
  // Read back after a calculation (integer cells 14-16).
  std::int64_t FloodingErrorCode;
  std::int64_t DPErrorCode;
  std::int64_t DriverStatus;
  // The engine's message gate: 0 report always, 1 only on the first iteration, else never.
  signed char MessageGate;
  int DPMethodRes;
  std::int64_t FloodingMethodRes;
  double MaxLiquidVelocityRes;
  double MaxLiquidHoldupRes;
  double AvgDPperUnitHeightRes;
  double MaxCapacityFactorRes;
  double MaxFracCapacityRes;
  CQVKOLMDynArray Segments;  // CQVStage parts of the segment objects, item i for section stage i
  int DPMethod;
  double CapacityFactorAtFlooding;
  double SectionPackedHeight;
  double PackedHeightPerStage;

  // Block bases of the segment results (real cells).
  int ResultBlockBase[5];

 protected:
  void setIdxPackSection();
  // Writes the common head, the stage blocks and the packing cells. The packing is completed
  // from the catalogue first; when that fails its record goes to *failure and the code is
  // returned with the packing cells left missing.
  int ToArrayPackSection(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic, CQVKOLMResult* failure);
  int FromArrayPackSection();

  // The segment list of both kinds.
  int DeleteSegments();
  int CopyHydraulic(int first, int last, double* const* arrays);

  // The calculation of both kinds, with the cells of the kind at hand.
  int CalculatePack(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic);
  void ToArrayKind();
  void FromArrayKind();
};

class KOLM_API CQVPackSizingSection : public CQVPackSection {
 public:
  CQVPackSizingSection();
  CQVPackSizingSection(const CQVPackSizingSection&) = delete;
  CQVPackSizingSection& operator=(const CQVPackSizingSection&) = delete;
  ~CQVPackSizingSection() override;

  KOLM_PACK_SIZING_PAIRED(KOLM_DECLARE_PAIRED)
  int setStages(int NumberOfStagesInColumn, int StartingStage, int EndingStage);
  int setHydraulic(KOLM_HYDRAULIC_PARAMS);
  int Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic);

  double DPperUnitHeight;
  double SectionDP;
  double DesignCapacityFactor;
  double FracApproachToMaxCapacity;

 private:
  int AddPacksegments();
  int DeletePackSegments();
};

class KOLM_API CQVPackRatingSection : public CQVPackSection, public CQVRatingSection {
 public:
  CQVPackRatingSection();
  CQVPackRatingSection(const CQVPackRatingSection&) = delete;
  CQVPackRatingSection& operator=(const CQVPackRatingSection&) = delete;
  ~CQVPackRatingSection() override;

  int setStages(int NumberOfStagesInColumn, int StartingStage, int EndingStage);
  int setHydraulic(KOLM_HYDRAULIC_PARAMS);
  int Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic);

 private:
  int AddPacksegments();
  int DeletePackSegments();
};

// ---- C interface ------------------------------------------------------------------------------
// The forwarders are generated from the field tables: each row yields the Set/Get pair (or the
// Get alone) of every packing family it names. KOLM_PACK_C_ROWS(Gen) applies Gen(F, Kind, Type,
// Field) to every generated function pair, F being PSS or PRS, Kind CHECKED (setter and getter),
// GET (member getter) or READ (direct member read).
#define KOLM_PACK_HANDLE_PSS CQVPackSizingSection
#define KOLM_PACK_HANDLE_PRS CQVPackRatingSection

#define KOLM_PACK_ONLY_TSS(Gen, ...)
#define KOLM_PACK_ONLY_TRS(Gen, ...)
#define KOLM_PACK_ONLY_PSS(Gen, ...) Gen(PSS, __VA_ARGS__)
#define KOLM_PACK_ONLY_PRS(Gen, ...) Gen(PRS, __VA_ARGS__)
#define KOLM_PACK_FAMILY(F, Gen, ...) KOLM_PACK_ONLY_##F(Gen, __VA_ARGS__)
#define KOLM_PACK_EACH(Families, Gen, ...) KOLM_FAMILIES_##Families(KOLM_PACK_FAMILY, Gen, __VA_ARGS__)

#define KOLM_PACK_ROW_CHECKED(Gen, Owner, Type, Field, Lo, Hi, Upper, Families, ...) \
  KOLM_PACK_EACH(Families, Gen, CHECKED, Type, Field)
#define KOLM_PACK_ROW_GET(Gen, Owner, Type, Field, Families, ...) KOLM_PACK_EACH(Families, Gen, GET, Type, Field)
#define KOLM_PACK_ROW_READ(Gen, Owner, Type, Field, Families, ...) KOLM_PACK_EACH(Families, Gen, READ, Type, Field)
#define KOLM_PACK_ROW_PAIRED(Gen, Owner, Field, Partner, Families) \
  KOLM_PACK_EACH(Families, Gen, CHECKED, double, Field)

// Rows bound to a generator (X-macro tables take a one-argument macro).
#define KOLM_PACK_BIND(Row, Gen) KOLM_PACK_BIND_(Row, Gen)
#define KOLM_PACK_BIND_(Row, Gen) Row##_##Gen

#define KOLM_PACK_C_ROWS(Gen)                                   \
  KOLM_COLUMN_SECTION_CHECKED(Gen##_CHECKED_ROW)                \
  KOLM_COLUMN_SECTION_READ_ONLY(Gen##_GET_ROW)                  \
  KOLM_RATING_SECTION_CHECKED(Gen##_CHECKED_ROW)                \
  KOLM_PACKING_CHECKED(Gen##_CHECKED_ROW)                       \
  KOLM_PACK_SECTION_CHECKED(Gen##_CHECKED_ROW)                  \
  KOLM_PACK_SECTION_PAIRED(Gen##_PAIRED_ROW)                    \
  KOLM_PACK_SIZING_PAIRED(Gen##_PAIRED_ROW)                     \
  KOLM_PACK_SECTION_RESULTS(Gen##_READ_ROW)

// Declarations.
#define KOLM_PACK_DECL_CHECKED(F, Type, Field)                                              \
  KOLM_EXTERN_C KOLM_API int QVKOLM_##F##_Set##Field(KOLM_PACK_HANDLE_##F* h, Type value); \
  KOLM_EXTERN_C KOLM_API Type QVKOLM_##F##_Get##Field(KOLM_PACK_HANDLE_##F* h);
#define KOLM_PACK_DECL_GET(F, Type, Field) \
  KOLM_EXTERN_C KOLM_API Type QVKOLM_##F##_Get##Field(KOLM_PACK_HANDLE_##F* h);
#define KOLM_PACK_DECL_READ(F, Type, Field) KOLM_PACK_DECL_GET(F, Type, Field)
#define KOLM_PACK_DECL(F, Kind, Type, Field) KOLM_PACK_DECL_##Kind(F, Type, Field)
#define KOLM_PACK_DECL_CHECKED_ROW(...) KOLM_PACK_ROW_CHECKED(KOLM_PACK_DECL, __VA_ARGS__)
#define KOLM_PACK_DECL_GET_ROW(...) KOLM_PACK_ROW_GET(KOLM_PACK_DECL, __VA_ARGS__)
#define KOLM_PACK_DECL_READ_ROW(...) KOLM_PACK_ROW_READ(KOLM_PACK_DECL, __VA_ARGS__)
#define KOLM_PACK_DECL_PAIRED_ROW(...) KOLM_PACK_ROW_PAIRED(KOLM_PACK_DECL, __VA_ARGS__)

KOLM_PACK_C_ROWS(KOLM_PACK_DECL)

// Segment readers, on a segment handle of either kind: the stage record and the segment results.
#define KOLM_PACK_DECL_SEGMENT_FIELD(F, Field) KOLM_EXTERN_C KOLM_API double QVKOLM_##F##_Get##Field(CQVPackSegment* s);
#define KOLM_PACK_DECL_SEGMENT_PSS(block, Field) KOLM_PACK_DECL_SEGMENT_FIELD(PSS, Field)
#define KOLM_PACK_DECL_SEGMENT_PRS(block, Field) KOLM_PACK_DECL_SEGMENT_FIELD(PRS, Field)
KOLM_STAGE_DOUBLES(KOLM_PACK_DECL_SEGMENT_PSS)
KOLM_STAGE_DOUBLES(KOLM_PACK_DECL_SEGMENT_PRS)
KOLM_PACK_SEGMENT_RESULTS(KOLM_PACK_DECL_SEGMENT_PSS)
KOLM_PACK_SEGMENT_RESULTS(KOLM_PACK_DECL_SEGMENT_PRS)

// The forwarders written out, in both families: F is PSS or PRS, H its section class.
#define KOLM_PACK_DECL_FAMILY(F, H)                                                                                \
  KOLM_EXTERN_C KOLM_API int QVKOLM_##F##_SetStages(H* h, int NumberOfStagesInColumn, int StartingStage,         \
                                                    int EndingStage);                                            \
  KOLM_EXTERN_C KOLM_API bool QVKOLM_##F##_SetHydraulic(H* h, KOLM_HYDRAULIC_PARAMS);                           \
  KOLM_EXTERN_C KOLM_API bool QVKOLM_##F##_Calculate(H* h, CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic); \
  KOLM_EXTERN_C KOLM_API int QVKOLM_##F##_GetDPMethod(H* h);                                                      \
  KOLM_EXTERN_C KOLM_API int QVKOLM_##F##_SetDPMethod(H* h, PackDPMethodEnum m);                                  \
  KOLM_EXTERN_C KOLM_API double QVKOLM_##F##_GetSheetThickness(H* h);                                             \
  KOLM_EXTERN_C KOLM_API int QVKOLM_##F##_SetSheetThickness(H* h, double value);                                  \
  KOLM_EXTERN_C KOLM_API void QVKOLM_##F##_GetPacking(H* h, int* packType, int* vendor, int* material, int* size); \
  KOLM_EXTERN_C KOLM_API bool QVKOLM_##F##_SetPacking(H* h, int packType, int vendor, int material, int size,     \
                                                      CQVKOLMResult* error);                                     \
  KOLM_EXTERN_C KOLM_API void QVKOLM_##F##_GetStichlmairConst(H* h, double* c1, double* c2, double* c3);          \
  KOLM_EXTERN_C KOLM_API int QVKOLM_##F##_SetStichlmairConst(H* h, double c1, double c2, double c3);              \
  KOLM_EXTERN_C KOLM_API int QVKOLM_##F##_GetStageNumber(CQVPackSegment* s);

KOLM_PACK_DECL_FAMILY(PSS, CQVPackSizingSection)
KOLM_PACK_DECL_FAMILY(PRS, CQVPackRatingSection)

// Segment i of the section (0-based, for column stage StartingStage + i); null outside the list.
// The segment stays owned by the section until its next SetStages or its destruction.
KOLM_EXTERN_C KOLM_API CQVPackSegmentForSizing* QVKOLM_PSS_GetIthPackForSizing(CQVPackSizingSection* h, int i);
KOLM_EXTERN_C KOLM_API CQVPackSegmentForRating* QVKOLM_PRS_GetIthPackForRating(CQVPackRatingSection* h, int i);

// Factories and free functions; a null handle is ignored.
KOLM_EXTERN_C KOLM_API CQVPackSizingSection* QVKOLM_GetPackSizingSection();
KOLM_EXTERN_C KOLM_API CQVPackRatingSection* QVKOLM_GetPackRatingSection();
KOLM_EXTERN_C KOLM_API void QVKOLM_FreePackSizingSection(CQVPackSizingSection* h);
KOLM_EXTERN_C KOLM_API void QVKOLM_FreePackRatingSection(CQVPackRatingSection* h);
