// Tray sections: the settings both tray kinds share, the tray sizing section, the downcomer,
// valve and cap layouts, the tray rating section, and their flat C interface.
#pragma once

#include <cstdint>

#include "kolm/catalogue.h"
#include "kolm/column_section.h"
#include "kolm/kolm_api.h"
#include "kolm/results.h"
#include "kolm/stage_objects.h"

// Settings shared by tray sizing and tray rating.
class KOLM_API CQVTraySection : public CQVColumnSectionBase {
 public:
  CQVTraySection();
  CQVTraySection(const CQVTraySection&) = default;
  CQVTraySection& operator=(const CQVTraySection&) = default;
  ~CQVTraySection() override;

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVTraySection
  // Hole area / active area of sieve trays.
  int setSieveHoleAreaActiveAreaRatio(double value);
  double getSieveHoleAreaActiveAreaRatio();
  // Liquid passes per tray, 1 to 4.
  int setNumberOfPasses(int value);
  int getNumberOfPasses();
  // Tray spacing [m].
  int setTraySpacing(double value);
  double getTraySpacing();
  // Nutter fitting option code.
  int setNutterFittingOption(NutterFittingEnum value);
  int getNutterFittingOption();
  // Tray type code (1 bubble cap, 2 sieve, 3 Ballast, 4 Flexitray, 5 Float).
  int setTrayType(TrayTypeEnum value);
  int getTrayType();
  // Tray flooding method code; checked against the tray type by Calculate.
  int setFloodingMethod(TrayFloodingMethodEnum value);
  int getFloodingMethod();
  // ---- end of generated declarations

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

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVTraySizingSection
  // Minimum downcomer area, a dimensionless input of the sizing engine.
  int setMinDowncomerArea(double value);
  double getMinDowncomerArea();
  // Design fraction of flooding.
  int setFracApproachToFlooding(double value);
  double getFracApproachToFlooding();
  // Slot area / active area of bubble caps.
  int setCapSlotAreaActiveAreaRatio(double value);
  double getCapSlotAreaActiveAreaRatio();
  // Smallest diameter the sizing may give [m].
  int setMinDiameter(double value);
  double getMinDiameter();
  // Side weir length at the stage that needs the largest diameter (result) [m].
  double getSideWeirLengthRes();
  // Side downcomer velocity at the stage that needs the largest diameter (result) [m/s].
  double getSideDCVelocityRes();
  // Downcomer area / column area at the stage that needs the largest diameter (result).
  double getDCAreaColumnAreaRatioRes();
  // Column stage that requires the largest diameter (result).
  int getStageWithMaxDiameterRes();
  // ---- end of generated declarations

  // Stage handling and calculation: setStages replaces the stage objects (one per section
  // stage), getIthTrayForSizing returns item i or null, setHydraulic copies the traffic of column
  // stages first..last (array element s - 1 for column stage s) into the stage objects 0, 1, ...
  // (900000057 and nothing copied when the range does not lie within the declared stages). A
  // refused stage range (900000057, or 900000058 for an ending stage before the starting stage)
  // leaves the stage counts missing; the next Calculate's check then says what was wrong with it.
  // Calculate returns 0 when the calculation ran and also when the input check failed: the check
  // then files one level-0 record (900000061, such as "Diameter has not been specified." or
  // "VapMassDensity for stage 7 is out of range.") in results and calculates nothing.
  int setStages(int nColumn, int start, int end);
  CQVTrayForSizing* getIthTrayForSizing(int i);
  // ---- generated from the field tables (scripts/generate_c_headers.cpp): setHydraulic
  int setHydraulic(int first, int last, double* LiqMassFlowRate, double* VapMassFlowRate,
      double* LiqVolFlowRate, double* VapVolFlowRate, double* LiqMassDensity, double* VapMassDensity,
      double* QR, double* LiqViscosity, double* VapViscosity, double* SurfaceTension,
      double* FlowParameter, double* Pressure, double* LiqMW, double* VapMW);
  // ---- end of generated declarations
  int Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic);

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
  CQVDowncomer();
  CQVDowncomer(const CQVDowncomer&) = default;
  CQVDowncomer& operator=(const CQVDowncomer&) = default;
  virtual ~CQVDowncomer();

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVDowncomer
  // Fraction of downcomer backup: the liquid flooding ratio is this fraction times the downcomer
  // capacity ratio.
  int setFADCBackup(double value);
  double getFADCBackup();
  // Downcomer residence time.
  int setResidenceTime(double value);
  double getResidenceTime();
  // Distance of the off-centre downcomer from the column wall (three and four passes; missing: the
  // rating places it) [m].
  int setOfcWallDistance(double value);
  double getOfcWallDistance();
  // Straight height above the slope of the off-centre downcomer [m].
  int setStraightHeightAboveSlopeOffCenter(double value);
  double getStraightHeightAboveSlopeOffCenter();
  // Straight height above the slope of the centre downcomer [m].
  int setStraightHeightAboveSlopeCenter(double value);
  double getStraightHeightAboveSlopeCenter();
  // Straight height above the slope of the side downcomer [m].
  int setStraightHeightAboveSlopeSide(double value);
  double getStraightHeightAboveSlopeSide();
  // Bottom width of the off-centre downcomer [m].
  int setBottomWidthOffCenter(double value);
  double getBottomWidthOffCenter();
  // Bottom width of the centre downcomer [m].
  int setBottomWidthCenter(double value);
  double getBottomWidthCenter();
  // Bottom width of the side downcomer [m].
  int setBottomWidthSide(double value);
  double getBottomWidthSide();
  // Top width of the off-centre downcomer [m].
  int setTopWidthOffCenter(double value);
  double getTopWidthOffCenter();
  // Top width of the centre downcomer [m].
  int setTopWidthCenter(double value);
  double getTopWidthCenter();
  // Top width of the side downcomer [m].
  int setTopWidthSide(double value);
  double getTopWidthSide();
  // Clearance under the off-centre downcomer [m].
  int setClearanceOffCenter(double value);
  double getClearanceOffCenter();
  // Clearance under the centre downcomer [m].
  int setClearanceCenter(double value);
  double getClearanceCenter();
  // Clearance under the side downcomer [m].
  int setClearanceSide(double value);
  double getClearanceSide();
  // Edge type code of the off-centre downcomer (EdgeTypeEnum).
  int setEdgeTypeOffCenter(EdgeTypeEnum value);
  int getEdgeTypeOffCenter();
  // Edge type code of the centre downcomer (EdgeTypeEnum).
  int setEdgeTypeCenter(EdgeTypeEnum value);
  int getEdgeTypeCenter();
  // Edge type code of the side downcomer (EdgeTypeEnum).
  int setEdgeTypeSide(EdgeTypeEnum value);
  int getEdgeTypeSide();
  // Downcomer velocity (clear liquid entering the downcomer over its top area) where the velocity
  // ratio is largest (result) [m/s].
  double getMaxDCVelRatioVelocityRes();
  // Location text of that maximum; no calculation writes it (the stage field carries the location).
  char* getMaxDCVelRatioLocationRes();
  // Pass-coded stage of the largest downcomer velocity ratio: n for column stage n in pass 1, -n in
  // pass 2, n + N in pass 3, -n - N in pass 4 (N stages in the column) (result).
  int getMaxDCVelRatioStageRes();
  // Largest downcomer velocity / design downcomer velocity (result).
  double getMaxDCVelDesignVelRatioRes();
  // Downcomer backup where the backup / tray spacing ratio is largest (result) [m].
  double getMaxDCBTSRatioBackupRes();
  // Location text of that maximum; no calculation writes it (the stage field carries the location).
  char* getMaxDCBTSRatioLocationRes();
  // Pass-coded stage of the largest downcomer backup / tray spacing, coded as MaxDCVelRatioStageRes
  // (result).
  int getMaxDCBTSRatioStageRes();
  // Largest downcomer backup / tray spacing (result).
  double getMaxDCBackupTraySpaceRatioRes();
  // ---- end of generated declarations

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
  CQVValveLayout();
  CQVValveLayout(const CQVValveLayout&) = default;
  CQVValveLayout& operator=(const CQVValveLayout&) = default;
  virtual ~CQVValveLayout();

  // A complete store of the valve counts also restores the default density.
  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVValveLayout
  // Valve density [valves per m2].
  int setValveDensity(double value);
  double getValveDensity();
  // Valve lift code (ValveLiftEnum).
  int setValveLift(ValveLiftEnum value);
  int getValveLift();
  // Valve material code (ValveMaterialEnum).
  int setValveMaterial(ValveMaterialEnum value);
  int getValveMaterial();
  // Valve thickness code (ValveThicknessEnum).
  int setValveThickness(ValveThicknessEnum value);
  int getValveThickness();
  // Valve type code (ValveTypeEnum); checked against the tray type by Calculate.
  int setValveType(ValveTypeEnum value);
  int getValveType();
  // Valves per panel, panels A to D for passes 1 to 4; a complete store restores the default valve
  // density.
  int setNumberOfValves(int a, int b, int c, int d);
  void getNumberOfValves(int* a, int* b, int* c, int* d);
  // ---- end of generated declarations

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
  CQVCapLayout();
  CQVCapLayout(const CQVCapLayout&) = default;
  CQVCapLayout& operator=(const CQVCapLayout&) = default;
  virtual ~CQVCapLayout();

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVCapLayout
  // Bubble-cap spacing [m].
  int setCapSpacing(double value);
  double getCapSpacing();
  // Cap skirt height code (SkirtHeightEnum).
  int setSkirtHeight(SkirtHeightEnum value);
  int getSkirtHeight();
  // Cap diameter code (CapDiameterEnum).
  int setCapDiameter(CapDiameterEnum value);
  int getCapDiameter();
  // Bubble caps per panel, panels A to D for passes 1 to 4.
  int setNumberOfCaps(int a, int b, int c, int d);
  void getNumberOfCaps(int* a, int* b, int* c, int* d);
  // Cap rows per panel, panels A to D for passes 1 to 4.
  int setNumberOfRows(int a, int b, int c, int d);
  void getNumberOfRows(int* a, int* b, int* c, int* d);
  // ---- end of generated declarations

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

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVTrayRatingSection
  // Sieve hole pitch [m].
  int setHolePitch(double value);
  double getHolePitch();
  // Sieve hole diameter [m].
  int setHoleDiameter(double value);
  double getHoleDiameter();
  // Overall tray efficiency of the section; the stage pressure drops are divided by it.
  int setOverallSectionEfficiency(double value);
  double getOverallSectionEfficiency();
  // Multiplier of the aeration factor.
  int setAerationFactorMultiplier(double value);
  double getAerationFactorMultiplier();
  // Deck thickness code (DeckThicknessEnum).
  int setDeckThickness(DeckThicknessEnum value);
  int getDeckThickness();
  // Location text of the flooding maximum; no calculation writes it (MaxFloodingStageRes carries
  // the location).
  char* getMaxFloodingPanelRes();
  // Pass-coded stage of the largest flooding factor: n for column stage n in pass 1, -n in pass 2,
  // n + N in pass 3, -n - N in pass 4 (N stages in the column) (result).
  int getMaxFloodingStageRes();
  // Largest flooding factor of the section, a fraction (result).
  double getMaxFloodingFactorRes();
  // ---- end of generated declarations

  // Clears all four weir heights, then stores panel by panel: a missing value (1e35 or more,
  // or NaN) leaves the panel missing, 0.01..0.1524 m is stored, anything else ends the call
  // with 900000057.
  int setWeirHeight(double a, double b, double c, double d);
  void getWeirHeight(double* a, double* b, double* c, double* d);

  // Stage handling and calculation: setStages replaces the stage objects (one per section
  // stage), getIthTrayForRating returns item i or null, setHydraulic copies the traffic of column
  // stages first..last (array element s - 1 for column stage s) into the stage objects 0, 1, ...
  // (900000057 and nothing copied when the range does not lie within the declared stages). A
  // refused stage range (900000057, or 900000058 for an ending stage before the starting stage)
  // leaves the stage counts missing; the next Calculate's check then says what was wrong with it.
  // Calculate returns 0 when the calculation ran and also when the input check failed: the check
  // then files one level-0 record (900000061, such as "Diameter has not been specified." or
  // "VapMassDensity for stage 7 is out of range.") in results and calculates nothing.
  int setStages(int nColumn, int start, int end);
  CQVTrayForRating* getIthTrayForRating(int i);
  // ---- generated from the field tables (scripts/generate_c_headers.cpp): setHydraulic
  int setHydraulic(int first, int last, double* LiqMassFlowRate, double* VapMassFlowRate,
      double* LiqVolFlowRate, double* VapVolFlowRate, double* LiqMassDensity, double* VapMassDensity,
      double* QR, double* LiqViscosity, double* VapViscosity, double* SurfaceTension,
      double* FlowParameter, double* Pressure, double* LiqMW, double* VapMW);
  // ---- end of generated declarations
  int Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic);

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
#include "kolm/tray_sections_c.h"
