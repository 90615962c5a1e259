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
// Calculate returns 0 when the calculation ran and also when the input check failed: the check
// then files one level-0 record (900000061, such as "Diameter has not been specified." or
// "VapMassDensity for stage 7 is out of range.") in results and calculates nothing.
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
// kolm/tray_sections_c.h declares every forwarder, written out. Those generated from the field
// tables: a row with family TSS, TRS (or a family group holding them) yields
// QVKOLM_<family>_Set<Field> and QVKOLM_<family>_Get<Field> on the section handle of that family;
// the stage tables yield the per-stage getters. The getter of an enumerated setting returns the
// stored code as an int, whatever value the host stored. No forwarder lets an exception through:
// one that can meet one returns 900000059 (a code), false or null instead.
// (The header generator reads the tables alone, before the declarations exist.)
#ifndef KOLM_GENERATING_C_HEADERS
#include "kolm/tray_sections_c.h"
#endif
