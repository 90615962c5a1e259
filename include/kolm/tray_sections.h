// Tray sections: the settings both tray kinds share, the tray sizing section, the downcomer,
// valve and cap layouts, the tray rating section, and their flat C interface.
#pragma once

#include <cstdint>

#include "kolm/catalogue.h"
#include "kolm/column_section.h"
#include "kolm/kolm_api.h"
#include "kolm/results.h"
#include "kolm/section_accessors.h"
#include "kolm/stage_objects.h"

// Field tables (conventions in section_accessors.h). The last column is the exchange-array
// cell of the field in both tray layouts.
#define KOLM_TRAY_SECTION_CHECKED(X)                                                         \
  X(CQVTraySection, double, SieveHoleAreaActiveAreaRatio, 0.001, 1.0, CLOSED, TRAY, R(6))    \
  X(CQVTraySection, int, NumberOfPasses, 1, 4, CLOSED, TRAY, NONE)                           \
  X(CQVTraySection, double, TraySpacing, 0.0254, 3.048, CLOSED, TRAY, R(7))

#define KOLM_TRAY_SECTION_ENUMERATED(X)                                  \
  X(CQVTraySection, NutterFittingEnum, NutterFittingOption, TRAY, I(14)) \
  X(CQVTraySection, TrayTypeEnum, TrayType, TRAY, I(12))                 \
  X(CQVTraySection, TrayFloodingMethodEnum, FloodingMethod, TRAY, I(13))

#define KOLM_TRAY_SIZING_CHECKED(X)                                                            \
  X(CQVTraySizingSection, double, MinDowncomerArea, 1e-10, 1.0, CLOSED, TSS, R(8))             \
  X(CQVTraySizingSection, double, FracApproachToFlooding, 1e-10, 1.0, CLOSED, TSS, R(9))       \
  X(CQVTraySizingSection, double, CapSlotAreaActiveAreaRatio, 0.001, 1.0, CLOSED, TSS, R(10))  \
  X(CQVTraySizingSection, double, MinDiameter, 0.01, 30.48, CLOSED, TSS, R(11))

#define KOLM_TRAY_SIZING_READ_ONLY(X)                                       \
  X(CQVTraySizingSection, double, SideWeirLengthRes, TSS, R(12))            \
  X(CQVTraySizingSection, double, SideDCVelocityRes, TSS, R(13))            \
  X(CQVTraySizingSection, double, DCAreaColumnAreaRatioRes, TSS, R(14))     \
  X(CQVTraySizingSection, int, StageWithMaxDiameterRes, TSS, I(15))

#define KOLM_DOWNCOMER_CHECKED(X)                                                                 \
  X(CQVDowncomer, double, FADCBackup, 0.1, 1.0, CLOSED, TRS, R(17))                               \
  X(CQVDowncomer, double, ResidenceTime, 0.01, 100.0, CLOSED, TRS, NONE)                          \
  X(CQVDowncomer, double, OfcWallDistance, 0.2032, 15.24, CLOSED, TRS, R(18))                     \
  X(CQVDowncomer, double, StraightHeightAboveSlopeOffCenter, 0.0, 3.048, CLOSED, TRS, R(19))      \
  X(CQVDowncomer, double, StraightHeightAboveSlopeCenter, 0.0, 3.048, CLOSED, TRS, R(20))         \
  X(CQVDowncomer, double, StraightHeightAboveSlopeSide, 0.0, 3.048, CLOSED, TRS, R(21))           \
  X(CQVDowncomer, double, BottomWidthOffCenter, 0.0254, 30.48, CLOSED, TRS, R(22))                \
  X(CQVDowncomer, double, BottomWidthCenter, 0.0254, 30.48, CLOSED, TRS, R(23))                   \
  X(CQVDowncomer, double, BottomWidthSide, 0.0254, 30.48, CLOSED, TRS, R(24))                     \
  X(CQVDowncomer, double, TopWidthOffCenter, 0.0254, 30.48, CLOSED, TRS, R(25))                   \
  X(CQVDowncomer, double, TopWidthCenter, 0.0254, 30.48, CLOSED, TRS, R(26))                      \
  X(CQVDowncomer, double, TopWidthSide, 0.0254, 30.48, CLOSED, TRS, R(27))                        \
  X(CQVDowncomer, double, ClearanceOffCenter, 0.0001, 0.1524, CLOSED, TRS, R(28))                 \
  X(CQVDowncomer, double, ClearanceCenter, 0.0001, 0.1524, CLOSED, TRS, R(29))                    \
  X(CQVDowncomer, double, ClearanceSide, 0.0001, 0.1524, CLOSED, TRS, R(30))

#define KOLM_DOWNCOMER_ENUMERATED(X)                           \
  X(CQVDowncomer, EdgeTypeEnum, EdgeTypeOffCenter, TRS, I(20)) \
  X(CQVDowncomer, EdgeTypeEnum, EdgeTypeCenter, TRS, I(19))    \
  X(CQVDowncomer, EdgeTypeEnum, EdgeTypeSide, TRS, I(18))

#define KOLM_DOWNCOMER_READ_ONLY(X)                                       \
  X(CQVDowncomer, double, MaxDCVelRatioVelocityRes, TRS, R(32))           \
  X(CQVDowncomer, char*, MaxDCVelRatioLocationRes, TRS, NONE)             \
  X(CQVDowncomer, int, MaxDCVelRatioStageRes, TRS, I(22))                 \
  X(CQVDowncomer, double, MaxDCVelDesignVelRatioRes, TRS, R(33))          \
  X(CQVDowncomer, double, MaxDCBTSRatioBackupRes, TRS, R(34))             \
  X(CQVDowncomer, char*, MaxDCBTSRatioLocationRes, TRS, NONE)             \
  X(CQVDowncomer, int, MaxDCBTSRatioStageRes, TRS, I(24))                 \
  X(CQVDowncomer, double, MaxDCBackupTraySpaceRatioRes, TRS, R(35))

#define KOLM_VALVE_LAYOUT_CHECKED(X) \
  X(CQVValveLayout, double, ValveDensity, 1.0, 500.0, CLOSED, TRS, R(36))

#define KOLM_VALVE_LAYOUT_ENUMERATED(X)                               \
  X(CQVValveLayout, ValveLiftEnum, ValveLift, TRS, I(30))             \
  X(CQVValveLayout, ValveMaterialEnum, ValveMaterial, TRS, I(29))     \
  X(CQVValveLayout, ValveThicknessEnum, ValveThickness, TRS, I(32))   \
  X(CQVValveLayout, ValveTypeEnum, ValveType, TRS, I(31))

#define KOLM_CAP_LAYOUT_CHECKED(X) \
  X(CQVCapLayout, double, CapSpacing, 0.00254, 0.1524, CLOSED, TRS, R(37))

#define KOLM_CAP_LAYOUT_ENUMERATED(X)                           \
  X(CQVCapLayout, SkirtHeightEnum, SkirtHeight, TRS, I(34))     \
  X(CQVCapLayout, CapDiameterEnum, CapDiameter, TRS, I(33))

#define KOLM_TRAY_RATING_CHECKED(X)                                                              \
  X(CQVTrayRatingSection, double, HolePitch, 1e-10, 30.48, CLOSED, TRS, NONE)                    \
  X(CQVTrayRatingSection, double, HoleDiameter, 0.000254, 0.0127, CLOSED, TRS, R(9))             \
  X(CQVTrayRatingSection, double, OverallSectionEfficiency, 1e-10, 1.0, CLOSED, TRS, R(10))      \
  X(CQVTrayRatingSection, double, AerationFactorMultiplier, 0.0, 1e38, CLOSED, TRS, R(11))

#define KOLM_TRAY_RATING_ENUMERATED(X) \
  X(CQVTrayRatingSection, DeckThicknessEnum, DeckThickness, TRS, I(16))

#define KOLM_TRAY_RATING_READ_ONLY(X)                                   \
  X(CQVTrayRatingSection, char*, MaxFloodingPanelRes, TRS, NONE)        \
  X(CQVTrayRatingSection, int, MaxFloodingStageRes, TRS, I(17))         \
  X(CQVTrayRatingSection, double, MaxFloodingFactorRes, TRS, R(16))

// Per-panel integer counts: X(Owner, Field, highest accepted count, first integer cell, what a
// complete store also does).
#define KOLM_VALVE_PANEL_COUNTS(X) \
  X(CQVValveLayout, NumberOfValves, 100000, 25, ValveDensity = kDefaultValveDensity)
#define KOLM_CAP_PANEL_COUNTS(X)                       \
  X(CQVCapLayout, NumberOfCaps, 100000, 35, (void)0)   \
  X(CQVCapLayout, NumberOfRows, 1000, 39, (void)0)
#define KOLM_PANEL_COUNTS(X) KOLM_VALVE_PANEL_COUNTS(X) KOLM_CAP_PANEL_COUNTS(X)

#define KOLM_DECLARE_PANEL_COUNT(Owner, Field, Hi, Cell, AfterStore) \
  int set##Field(int a, int b, int c, int d);                        \
  void get##Field(int* a, int* b, int* c, int* d);

// Stage handling and calculation of a tray kind whose stage objects are CQV<Tray>:
// setStages replaces the stage objects (one per section stage), getIth<Tray> returns item i or
// null, setHydraulic copies the traffic of column stages first..last into the stage objects 0,
// 1, ... (900000057 and nothing copied when the range does not lie within the declared stages).
#define KOLM_DECLARE_TRAY_LIST(Tray)                \
  int setStages(int nColumn, int start, int end);   \
  CQV##Tray* getIth##Tray(int i);                   \
  int setHydraulic(KOLM_HYDRAULIC_PARAMS);     \
  int Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic);

// Settings shared by tray sizing and tray rating.
class KOLM_API CQVTraySection : public CQVColumnSectionBase {
 public:
  CQVTraySection();
  CQVTraySection(const CQVTraySection&) = default;
  CQVTraySection& operator=(const CQVTraySection&) = default;
  ~CQVTraySection() override;

  KOLM_TRAY_SECTION_CHECKED(KOLM_DECLARE_CHECKED)
  KOLM_TRAY_SECTION_ENUMERATED(KOLM_DECLARE_ENUMERATED)

  int NutterFittingOption;
  int TrayType;
  int FloodingMethod;
  double SieveHoleAreaActiveAreaRatio;
  int NumberOfPasses;
  double TraySpacing;

 protected:
  // Code 900000061 with "Tray type must be specified." when the tray type is missing.
  CQVKOLMResult TraySectionCheckInput();
  // Common head and stage blocks plus the tray cells I12-I14, R6, R7.
  int ToArrayTraySection(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic,
                         CQVKOLMDynArray& stages);
  // DPRes from R4.
  int FromArrayTraySection();
  // Common head positions (the tray cells have fixed positions, see the field tables).
  void setIdxTraySection();
};

class KOLM_API CQVTraySizingSection : public CQVTraySection {
 public:
  CQVTraySizingSection();
  // The section owns its stage objects: it is not copied.
  CQVTraySizingSection(const CQVTraySizingSection&) = delete;
  CQVTraySizingSection& operator=(const CQVTraySizingSection&) = delete;
  ~CQVTraySizingSection() override;

  KOLM_TRAY_SIZING_CHECKED(KOLM_DECLARE_CHECKED)
  KOLM_TRAY_SIZING_READ_ONLY(KOLM_DECLARE_READ_ONLY)

  KOLM_DECLARE_TRAY_LIST(TrayForSizing)

  CQVKOLMDynArray TrayList;
  double SideWeirLengthRes;
  double SideDCVelocityRes;
  double DCAreaColumnAreaRatioRes;
  std::int64_t StageWithMaxDiameterRes;
  double MinDowncomerArea;
  double FracApproachToFlooding;
  double CapSlotAreaActiveAreaRatio;
  double MinDiameter;
  // First cells of the result blocks 16-18.
  int ResultBlockBase[3];

 protected:
  CQVKOLMResult CheckFloodingMethod();
  // The whole tray sizing layout for the declared number of stages.
  void setIdxTraySizingSection();
  // The kind's own input cells, and its section and stage results.
  void ToArrayTraySizingSection();
  void FromArrayTraySizingSection();

 private:
  int AddTrays();
  int DeleteTrays();
};

// Downcomer geometry per location and the section's downcomer maxima.
class KOLM_API CQVDowncomer {
 public:
  KOLM_PLAIN_PART_MEMBERS(CQVDowncomer)

  KOLM_DOWNCOMER_CHECKED(KOLM_DECLARE_CHECKED)
  KOLM_DOWNCOMER_ENUMERATED(KOLM_DECLARE_ENUMERATED)
  KOLM_DOWNCOMER_READ_ONLY(KOLM_DECLARE_READ_ONLY)

  double MaxDCVelRatioVelocityRes;
  char MaxDCVelRatioLocationRes[10];
  std::int64_t MaxDCVelRatioStageRes;
  double MaxDCVelDesignVelRatioRes;
  double MaxDCBTSRatioBackupRes;
  char MaxDCBTSRatioLocationRes[10];
  std::int64_t MaxDCBTSRatioStageRes;
  double MaxDCBackupTraySpaceRatioRes;
  double FADCBackup;
  double OfcWallDistance;
  double StraightHeightAboveSlopeOffCenter;
  double StraightHeightAboveSlopeCenter;
  double StraightHeightAboveSlopeSide;
  double BottomWidthOffCenter;
  double BottomWidthCenter;
  double BottomWidthSide;
  double TopWidthOffCenter;
  double TopWidthCenter;
  double TopWidthSide;
  double ClearanceOffCenter;
  double ClearanceCenter;
  double ClearanceSide;
  int EdgeTypeOffCenter;
  int EdgeTypeCenter;
  int EdgeTypeSide;
  double ResidenceTime;
};

// Valve-tray hardware.
class KOLM_API CQVValveLayout {
 public:
  KOLM_PLAIN_PART_MEMBERS(CQVValveLayout)

  KOLM_VALVE_LAYOUT_CHECKED(KOLM_DECLARE_CHECKED)
  KOLM_VALVE_LAYOUT_ENUMERATED(KOLM_DECLARE_ENUMERATED)
  // A complete store of the valve counts also restores the default density.
  KOLM_VALVE_PANEL_COUNTS(KOLM_DECLARE_PANEL_COUNT)

  static constexpr double kDefaultValveDensity = 139.92;

  int NumberOfValves[4];  // panels A-D
  double ValveDensity;    // valves per m2
  int ValveLift;
  int ValveMaterial;
  int ValveThickness;
  int ValveType;
};

// Bubble-cap layout.
class KOLM_API CQVCapLayout {
 public:
  KOLM_PLAIN_PART_MEMBERS(CQVCapLayout)

  KOLM_CAP_LAYOUT_CHECKED(KOLM_DECLARE_CHECKED)
  KOLM_CAP_LAYOUT_ENUMERATED(KOLM_DECLARE_ENUMERATED)
  KOLM_CAP_PANEL_COUNTS(KOLM_DECLARE_PANEL_COUNT)

  int NumberOfCaps[4];  // panels A-D
  int NumberOfRows[4];  // panels A-D
  double CapSpacing;
  int SkirtHeight;
  int CapDiameter;
};

class KOLM_API CQVTrayRatingSection : public CQVTraySection,
                                     public CQVRatingSection,
                                     public CQVDowncomer,
                                     public CQVValveLayout,
                                     public CQVCapLayout {
 public:
  // Hole diameter of a new section, m.
  static constexpr double kDefaultHoleDiameter = 0.0127;

  CQVTrayRatingSection();
  // The section owns its stage objects: it is not copied.
  CQVTrayRatingSection(const CQVTrayRatingSection&) = delete;
  CQVTrayRatingSection& operator=(const CQVTrayRatingSection&) = delete;
  ~CQVTrayRatingSection() override;

  KOLM_TRAY_RATING_CHECKED(KOLM_DECLARE_CHECKED)
  KOLM_TRAY_RATING_ENUMERATED(KOLM_DECLARE_ENUMERATED)
  KOLM_TRAY_RATING_READ_ONLY(KOLM_DECLARE_READ_ONLY)
  // Clears all four weir heights, then stores panel by panel: a missing value (1e35 or more,
  // or NaN) leaves the panel missing, 0.01..0.1524 m is stored, anything else ends the call
  // with 900000057.
  int setWeirHeight(double a, double b, double c, double d);
  void getWeirHeight(double* a, double* b, double* c, double* d);

  KOLM_DECLARE_TRAY_LIST(TrayForRating)

  char MaxFloodingPanelRes[10];
  std::int64_t MaxFloodingStageRes;
  double MaxFloodingFactorRes;
  double MaxWeirLoadingRes;
  std::int64_t MaxWeirLoadingStageRes;
  CQVKOLMDynArray TrayList;
  double HolePitch;
  double HoleDiameter;
  double OverallSectionEfficiency;
  double AerationFactorMultiplier;
  double WeirHeight[4];  // panels A-D
  int DeckThickness;
  // First cells of the result blocks 16-45 and the single weir-loading cell.
  int ResultBlockBase[30];
  int IdxMaxWeirLoadingRes;

 protected:
  CQVKOLMResult CheckValve();
  CQVKOLMResult CheckFloodingMethod();
  // The whole tray rating layout for the declared number of stages.
  void setIdxTrayRatingSection();
  // The kind's own input cells (per-pass cells for the passes in use only), and its section
  // and stage results.
  void ToArrayTrayRatingSection();
  void FromArrayTrayRatingSection();

 private:
  int AddTrays();
  int DeleteTrays();
};

// ---- C interface ------------------------------------------------------------------------------
//
// Every forwarder below is generated from the field tables: a row with family TSS, TRS (or a
// family group holding them) yields QVKOLM_<family>_Set<Field> and QVKOLM_<family>_Get<Field>
// on the section handle of that family; the stage tables yield the per-stage getters. The getter
// of an enumerated setting returns the stored code as an int, whatever value the host stored.
// The body macros declare here and are redefined to define in the library.

#define KOLM_TRAYC_HANDLE_TSS CQVTraySizingSection
#define KOLM_TRAYC_HANDLE_TRS CQVTrayRatingSection
#define KOLM_TRAYC_TRAY_FAMILY_TSS(M, ...) M(TSS, __VA_ARGS__)
#define KOLM_TRAYC_TRAY_FAMILY_TRS(M, ...) M(TRS, __VA_ARGS__)
#define KOLM_TRAYC_TRAY_FAMILY_PSS(M, ...)
#define KOLM_TRAYC_TRAY_FAMILY_PRS(M, ...)
// Keeps the tray families of a row and drops the packing ones.
#define KOLM_TRAYC_ONLY(Family, M, ...) KOLM_TRAYC_TRAY_FAMILY_##Family(M, __VA_ARGS__)

#define KOLM_TRAYC_CHECKED(Owner, Type, Field, Lo, Hi, Upper, Families, ...)  \
  KOLM_FAMILIES_##Families(KOLM_TRAYC_ONLY, KOLM_TRAYC_SET_BODY, Type, Field) \
  KOLM_FAMILIES_##Families(KOLM_TRAYC_ONLY, KOLM_TRAYC_GET_BODY, Type, Field)
#define KOLM_TRAYC_ENUMERATED(Owner, EnumType, Field, Families, ...)              \
  KOLM_FAMILIES_##Families(KOLM_TRAYC_ONLY, KOLM_TRAYC_SET_BODY, EnumType, Field) \
  KOLM_FAMILIES_##Families(KOLM_TRAYC_ONLY, KOLM_TRAYC_GET_BODY, int, Field)
#define KOLM_TRAYC_READ_ONLY(Owner, Type, Field, Families, ...) \
  KOLM_FAMILIES_##Families(KOLM_TRAYC_ONLY, KOLM_TRAYC_GET_BODY, Type, Field)
#define KOLM_TRAYC_PANEL_COUNT(Owner, Field, Hi, Cell, AfterStore) \
  KOLM_TRAYC_PANEL_BODY(int, Field)
#define KOLM_TRAYC_TSS_STAGE(Block, Field) \
  KOLM_TRAYC_STAGE_BODY(QVKOLM_TSS_TrayGet##Field, CQVTrayForSizing, double, Field)
#define KOLM_TRAYC_TRS_STAGE(Block, Field) \
  KOLM_TRAYC_STAGE_BODY(QVKOLM_TRS_Get##Field, CQVTrayForRating, double, Field)

// The whole generated C surface of the tray families.
#define KOLM_TRAY_C_SURFACE()                                                        \
  KOLM_COLUMN_SECTION_CHECKED(KOLM_TRAYC_CHECKED)                                    \
  KOLM_COLUMN_SECTION_READ_ONLY(KOLM_TRAYC_READ_ONLY)                                \
  KOLM_RATING_SECTION_CHECKED(KOLM_TRAYC_CHECKED)                                    \
  KOLM_TRAY_SECTION_CHECKED(KOLM_TRAYC_CHECKED)                                      \
  KOLM_TRAY_SECTION_ENUMERATED(KOLM_TRAYC_ENUMERATED)                                \
  KOLM_TRAY_SIZING_CHECKED(KOLM_TRAYC_CHECKED)                                       \
  KOLM_TRAY_SIZING_READ_ONLY(KOLM_TRAYC_READ_ONLY)                                   \
  KOLM_DOWNCOMER_CHECKED(KOLM_TRAYC_CHECKED)                                         \
  KOLM_DOWNCOMER_ENUMERATED(KOLM_TRAYC_ENUMERATED)                                   \
  KOLM_DOWNCOMER_READ_ONLY(KOLM_TRAYC_READ_ONLY)                                     \
  KOLM_VALVE_LAYOUT_CHECKED(KOLM_TRAYC_CHECKED)                                      \
  KOLM_VALVE_LAYOUT_ENUMERATED(KOLM_TRAYC_ENUMERATED)                                \
  KOLM_CAP_LAYOUT_CHECKED(KOLM_TRAYC_CHECKED)                                        \
  KOLM_CAP_LAYOUT_ENUMERATED(KOLM_TRAYC_ENUMERATED)                                  \
  KOLM_TRAY_RATING_CHECKED(KOLM_TRAYC_CHECKED)                                       \
  KOLM_TRAY_RATING_ENUMERATED(KOLM_TRAYC_ENUMERATED)                                 \
  KOLM_TRAY_RATING_READ_ONLY(KOLM_TRAYC_READ_ONLY)                                   \
  KOLM_PANEL_COUNTS(KOLM_TRAYC_PANEL_COUNT)                                          \
  KOLM_TRAYC_PANEL_BODY(double, WeirHeight)                                          \
  KOLM_TRAY_SIZING_RESULTS(KOLM_TRAYC_TSS_STAGE)                                     \
  KOLM_TRAYC_TSS_STAGE(0, StageDiameterRes)                                          \
  KOLM_STAGE_DOUBLES(KOLM_TRAYC_TRS_STAGE)                                           \
  KOLM_TRAY_RATING_RESULTS(KOLM_TRAYC_TRS_STAGE)                                     \
  KOLM_TRAYC_STAGE_BODY(QVKOLM_TSS_TrayGetStageNumber, CQVTrayForSizing, int, StageNumber) \
  KOLM_TRAYC_STAGE_BODY(QVKOLM_TRS_GetStageNumber, CQVTrayForRating, int, StageNumber)

#define KOLM_TRAYC_SET_BODY(Family, Type, Field) \
  KOLM_API int QVKOLM_##Family##_Set##Field(KOLM_TRAYC_HANDLE_##Family* h, Type value);
#define KOLM_TRAYC_GET_BODY(Family, Type, Field) \
  KOLM_API Type QVKOLM_##Family##_Get##Field(KOLM_TRAYC_HANDLE_##Family* h);
#define KOLM_TRAYC_PANEL_BODY(Type, Field)                                                     \
  KOLM_API int QVKOLM_TRS_Set##Field(CQVTrayRatingSection* h, Type a, Type b, Type c, Type d); \
  KOLM_API void QVKOLM_TRS_Get##Field(CQVTrayRatingSection* h, Type* a, Type* b, Type* c, Type* d);
#define KOLM_TRAYC_STAGE_BODY(Name, StageType, Type, Field) KOLM_API Type Name(StageType* stage);

extern "C" {

KOLM_API CQVTraySizingSection* QVKOLM_GetTraySizingSection(void);
KOLM_API void QVKOLM_FreeTraySizingSection(CQVTraySizingSection* h);
KOLM_API CQVTrayRatingSection* QVKOLM_GetTrayRatingSection(void);
KOLM_API void QVKOLM_FreeTrayRatingSection(CQVTrayRatingSection* h);

KOLM_API int QVKOLM_TSS_SetStages(CQVTraySizingSection* h, int NumberOfStagesInColumn,
                                  int StartingStage, int EndingStage);
KOLM_API int QVKOLM_TRS_SetStages(CQVTrayRatingSection* h, int NumberOfStagesInColumn,
                                  int StartingStage, int EndingStage);
KOLM_API bool QVKOLM_TSS_SetHydraulic(CQVTraySizingSection* h, KOLM_HYDRAULIC_PARAMS);
KOLM_API bool QVKOLM_TRS_SetHydraulic(CQVTrayRatingSection* h, KOLM_HYDRAULIC_PARAMS);
KOLM_API bool QVKOLM_TSS_Calculate(CQVTraySizingSection* h, CQVKOLMResults* results,
                                   CQVKOLMDiagnostic* diagnostic);
KOLM_API bool QVKOLM_TRS_Calculate(CQVTrayRatingSection* h, CQVKOLMResults* results,
                                   CQVKOLMDiagnostic* diagnostic);
KOLM_API CQVTrayForSizing* QVKOLM_TSS_GetIthTrayForSizing(CQVTraySizingSection* h, int i);
KOLM_API CQVTrayForRating* QVKOLM_TRS_GetIthTrayForRating(CQVTrayRatingSection* h, int i);

KOLM_TRAY_C_SURFACE()

}  // extern "C"
