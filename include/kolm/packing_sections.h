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
#include "kolm/stage_objects.h"

class KOLM_API CQVPackSection : public CQVColumnSectionBase, public CQVPacking {
 public:
  CQVPackSection();
  CQVPackSection(const CQVPackSection&) = delete;
  CQVPackSection& operator=(const CQVPackSection&) = delete;
  ~CQVPackSection() override;

  PackDPMethodEnum getDPMethod();
  // Keeps the method only for a generic random packing named before the method; always 0.
  int setDPMethod(PackDPMethodEnum m);
  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVPackSection
  // Given capacity factor at flooding [m/s].
  int setCapacityFactorAtFlooding(double value);
  double getCapacityFactorAtFlooding();
  // Packed height per stage (HETP); storing it clears SectionPackedHeight [m].
  int setPackedHeightPerStage(double value);
  double getPackedHeightPerStage();
  // Packed height of the whole section; storing it clears PackedHeightPerStage [m].
  int setSectionPackedHeight(double value);
  double getSectionPackedHeight();
  // ---- end of generated declarations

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

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVPackSizingSection
  // Pressure-drop specification of the section; storing it clears DPperUnitHeight [Pa].
  int setSectionDP(double value);
  double getSectionDP();
  // Pressure-drop specification per unit packed height; storing it clears SectionDP [Pa/m].
  int setDPperUnitHeight(double value);
  double getDPperUnitHeight();
  // Design capacity factor; storing it clears FracApproachToMaxCapacity [m/s].
  int setDesignCapacityFactor(double value);
  double getDesignCapacityFactor();
  // Design fraction of the maximum capacity; storing it clears DesignCapacityFactor.
  int setFracApproachToMaxCapacity(double value);
  double getFracApproachToMaxCapacity();
  // ---- end of generated declarations
  int setStages(int NumberOfStagesInColumn, int StartingStage, int EndingStage);
  // ---- generated from the field tables (scripts/generate_c_headers.cpp): setHydraulic
  int setHydraulic(int first, int last, double* LiqMassFlowRate, double* VapMassFlowRate,
      double* LiqVolFlowRate, double* VapVolFlowRate, double* LiqMassDensity, double* VapMassDensity,
      double* QR, double* LiqViscosity, double* VapViscosity, double* SurfaceTension,
      double* FlowParameter, double* Pressure, double* LiqMW, double* VapMW);
  // ---- end of generated declarations
  // 0 when the calculation ran and also when the input check failed: the check then files one
  // level-0 record (900000061) in results and calculates nothing.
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
  // ---- generated from the field tables (scripts/generate_c_headers.cpp): setHydraulic
  int setHydraulic(int first, int last, double* LiqMassFlowRate, double* VapMassFlowRate,
      double* LiqVolFlowRate, double* VapVolFlowRate, double* LiqMassDensity, double* VapMassDensity,
      double* QR, double* LiqViscosity, double* VapViscosity, double* SurfaceTension,
      double* FlowParameter, double* Pressure, double* LiqMW, double* VapMW);
  // ---- end of generated declarations
  // 0 when the calculation ran and also when the input check failed: the check then files one
  // level-0 record (900000061) in results and calculates nothing.
  int Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic);

 private:
  int AddPacksegments();
  int DeletePackSegments();
};

// ---- C interface ------------------------------------------------------------------------------
// kolm/packing_sections_c.h declares every forwarder, written out: those generated from the field
// tables (each row yields the Set/Get pair, or the Get alone, of every packing family it names),
// the segment readers on a segment handle of either kind, and the calls written out for both
// families. Segment i of a section (0-based, for column stage StartingStage + i) is null outside
// the list and stays owned by the section until its next SetStages or its destruction; a null
// handle given to a free function is ignored.
#include "kolm/packing_sections_c.h"
