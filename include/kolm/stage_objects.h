// Stage objects of the column sections: one object per stage of a section, holding the
// stage's hydraulic traffic and the results a calculation writes back for it.
//
// The stage fields are written out from the library's stage tables (block k of the exchange
// arrays holds field k for every column stage); the C getters are generated from the same rows.
#pragma once

#include <cstdint>

#include "kolm/kolm_api.h"

// The common stage record.
class KOLM_API CQVStage {
 public:
  CQVStage();
  CQVStage(const CQVStage&) = default;
  CQVStage& operator=(const CQVStage&) = default;
  virtual ~CQVStage();

  int StageNumber;
  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVStage fields
  // Stage pressure [Pa].
  double Pressure;
  // Stage pressure drop (result; on trays that of panel A, pass 1) [Pa].
  double StageDPRes;
  // Flow parameter (L/V) sqrt(rhoV/rhoL); derived when missing.
  double FlowParameter;
  // Vapour load Qv sqrt(rhoV/(rhoL - rhoV)); derived when missing [m3/s].
  double QR;
  // Liquid viscosity [Pa s].
  double LiqViscosity;
  // Liquid molecular weight [kg/kmol].
  double LiqMW;
  // Liquid density [kg/m3].
  double LiqMassDensity;
  // Liquid mass flow [kg/s].
  double LiqMassFlowRate;
  // Liquid volumetric flow; derived when missing [m3/s].
  double LiqVolFlowRate;
  // Vapour viscosity [Pa s].
  double VapViscosity;
  // Vapour molecular weight [kg/kmol].
  double VapMW;
  // Vapour density [kg/m3].
  double VapMassDensity;
  // Vapour mass flow [kg/s].
  double VapMassFlowRate;
  // Vapour volumetric flow; derived when missing [m3/s].
  double VapVolFlowRate;
  // Surface tension [N/m].
  double SurfaceTension;
  // ---- end of generated declarations
};

// Mix-in of the stages of sizing sections.
class KOLM_API CQVSizingStage {
 public:
  CQVSizingStage();
  CQVSizingStage(const CQVSizingStage&) = default;
  CQVSizingStage& operator=(const CQVSizingStage&) = default;
  virtual ~CQVSizingStage();

  double getStageDiameterRes();

  double StageDiameterRes;
};

class KOLM_API CQVTray : public CQVStage {
 public:
  CQVTray();
  CQVTray(const CQVTray&) = default;
  CQVTray& operator=(const CQVTray&) = default;
  ~CQVTray() override;
};

class KOLM_API CQVTrayForSizing : public CQVTray, public CQVSizingStage {
 public:
  CQVTrayForSizing();
  CQVTrayForSizing(const CQVTrayForSizing&) = default;
  CQVTrayForSizing& operator=(const CQVTrayForSizing&) = default;
  ~CQVTrayForSizing() override;

  int getStageNumber();
  double getSideDCAreaRes();
  double getActiveAreaRes();
  double getTotalAreaRes();

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVTrayForSizing fields
  // Downcomer area per pass at this stage as the sizing method gives it (one pass: the side
  // downcomer) (result) [m2].
  double SideDCAreaRes;
  // Active (bubbling) area per pass at this stage (result) [m2].
  double ActiveAreaRes;
  // Column cross-section at this stage's diameter, the whole tray (result) [m2].
  double TotalAreaRes;
  // ---- end of generated declarations
};

class KOLM_API CQVTrayForRating : public CQVTray {
 public:
  CQVTrayForRating();
  CQVTrayForRating(const CQVTrayForRating&) = default;
  CQVTrayForRating& operator=(const CQVTrayForRating&) = default;
  ~CQVTrayForRating() override;

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVTrayForRating fields
  // Panel A (pass 1): backup / tray spacing of the downcomer that drains pass 1 (one pass: the only
  // downcomer; two passes: the centre downcomer; three and four passes: the side downcomer)
  // (result).
  double DCBackupTraySpaceRatioRes;
  // Panel A (pass 1): downcomer backup of the downcomer that drains pass 1 (one pass: the only
  // downcomer; two passes: the centre downcomer; three and four passes: the side downcomer)
  // (result) [m].
  double DCbackupRes;
  // Panel A (pass 1): downcomer velocity / design downcomer velocity of the downcomer that drains
  // pass 1 (one pass: the only downcomer; two passes: the centre downcomer; three and four passes:
  // the side downcomer) (result).
  double DCVelDesignVelRatioRes;
  // Panel A (pass 1): velocity of the clear liquid entering the downcomer over its top area of the
  // downcomer that drains pass 1 (one pass: the only downcomer; two passes: the centre downcomer;
  // three and four passes: the side downcomer) (result) [m/s].
  double DCVelocityRes;
  // Panel A (pass 1): flooding factor, a fraction (result).
  double FloodingFactorRes;
  // Panel B (pass 2): stage pressure drop (result) [Pa].
  double StageDPBRes;
  // Panel B (pass 2): backup / tray spacing of the downcomer that drains pass 2 (two passes: the
  // side downcomers; three passes: half of the off-centre downcomer, averaged with panel C; four
  // passes: half of the centre downcomer) (result).
  double DCBackupTraySpaceRatioBRes;
  // Panel B (pass 2): downcomer backup of the downcomer that drains pass 2 (two passes: the side
  // downcomers; three passes: half of the off-centre downcomer, averaged with panel C; four passes:
  // half of the centre downcomer) (result) [m].
  double DCbackupBRes;
  // Panel B (pass 2): downcomer velocity / design downcomer velocity of the downcomer that drains
  // pass 2 (two passes: the side downcomers; three passes: half of the off-centre downcomer,
  // averaged with panel C; four passes: half of the centre downcomer) (result).
  double DCVelDesignVelRatioBRes;
  // Panel B (pass 2): velocity of the clear liquid entering the downcomer over its top area of the
  // downcomer that drains pass 2 (two passes: the side downcomers; three passes: half of the
  // off-centre downcomer, averaged with panel C; four passes: half of the centre downcomer)
  // (result) [m/s].
  double DCVelocityBRes;
  // Panel B (pass 2): flooding factor, a fraction (result).
  double FloodingFactorBRes;
  // Panel C (pass 3): stage pressure drop (result) [Pa].
  double StageDPCRes;
  // Panel C (pass 3): backup / tray spacing of the downcomer that drains pass 3 (three passes: the
  // other half of the off-centre downcomer, averaged with panel B; four passes: half of the
  // off-centre downcomer, averaged with panel D) (result).
  double DCBackupTraySpaceRatioCRes;
  // Panel C (pass 3): downcomer backup of the downcomer that drains pass 3 (three passes: the other
  // half of the off-centre downcomer, averaged with panel B; four passes: half of the off-centre
  // downcomer, averaged with panel D) (result) [m].
  double DCbackupCRes;
  // Panel C (pass 3): downcomer velocity / design downcomer velocity of the downcomer that drains
  // pass 3 (three passes: the other half of the off-centre downcomer, averaged with panel B; four
  // passes: half of the off-centre downcomer, averaged with panel D) (result).
  double DCVelDesignVelRatioCRes;
  // Panel C (pass 3): velocity of the clear liquid entering the downcomer over its top area of the
  // downcomer that drains pass 3 (three passes: the other half of the off-centre downcomer,
  // averaged with panel B; four passes: half of the off-centre downcomer, averaged with panel D)
  // (result) [m/s].
  double DCVelocityCRes;
  // Panel C (pass 3): flooding factor, a fraction (result).
  double FloodingFactorCRes;
  // Panel D (pass 4): stage pressure drop (result) [Pa].
  double StageDPDRes;
  // Panel D (pass 4): backup / tray spacing of the downcomer that drains pass 4 (half of the
  // off-centre downcomer, averaged with panel C) (result).
  double DCBackupTraySpaceRatioDRes;
  // Panel D (pass 4): downcomer backup of the downcomer that drains pass 4 (half of the off-centre
  // downcomer, averaged with panel C) (result) [m].
  double DCbackupDRes;
  // Panel D (pass 4): downcomer velocity / design downcomer velocity of the downcomer that drains
  // pass 4 (half of the off-centre downcomer, averaged with panel C) (result).
  double DCVelDesignVelRatioDRes;
  // Panel D (pass 4): velocity of the clear liquid entering the downcomer over its top area of the
  // downcomer that drains pass 4 (half of the off-centre downcomer, averaged with panel C) (result)
  // [m/s].
  double DCVelocityDRes;
  // Panel D (pass 4): flooding factor, a fraction (result).
  double FloodingFactorDRes;
  // Stage pressure drop averaged over the passes (result) [Pa].
  double StageDPAverageRes;
  // Dry tray pressure drop (result) [Pa].
  double StageDryDPRes;
  // Liquid head on the tray (result) [m].
  double StageLiqHeadRes;
  // Vapour flow at flooding / actual vapour flow (result).
  double VapFloodingActualFlowRatioRes;
  // Liquid flow at flooding / actual liquid flow (result).
  double LiqFloodingActualFlowRatioRes;
  // Liquid volume on the tray (result) [m3].
  double LiqVolumeOnTrayRes;
  // Liquid volume in the downcomers (result) [m3].
  double LiqVolumeInDowncomerRes;
  // Froth height on the tray (result) [m].
  double FrothHeightOnTrayRes;
  // ---- end of generated declarations
};

class KOLM_API CQVPackSegment : public CQVStage {
 public:
  CQVPackSegment();
  CQVPackSegment(const CQVPackSegment&) = default;
  CQVPackSegment& operator=(const CQVPackSegment&) = default;
  ~CQVPackSegment() override;

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVPackSegment fields
  // Superficial liquid velocity in the segment (result) [m/s].
  double LiqVelocityRes;
  // Liquid holdup volume of the segment: segment height x column area x holdup fraction (result)
  // [m3].
  double LiqHoldupRes;
  // Height equivalent to a theoretical plate (result) [m].
  double HETPRes;
  // Fraction of the maximum capacity (result).
  double StageFracCapacityRes;
  // ---- end of generated declarations
};

class KOLM_API CQVPackSegmentForSizing : public CQVPackSegment, public CQVSizingStage {
 public:
  CQVPackSegmentForSizing();
  CQVPackSegmentForSizing(const CQVPackSegmentForSizing&) = default;
  CQVPackSegmentForSizing& operator=(const CQVPackSegmentForSizing&) = default;
  ~CQVPackSegmentForSizing() override;
};

class KOLM_API CQVPackSegmentForRating : public CQVPackSegment {
 public:
  CQVPackSegmentForRating();
  CQVPackSegmentForRating(const CQVPackSegmentForRating&) = default;
  CQVPackSegmentForRating& operator=(const CQVPackSegmentForRating&) = default;
  ~CQVPackSegmentForRating() override;

  // Reciprocal of the fractional capacity as the packing rating delivers it (real-array
  // block 20); no accessor reads it.
  double CapacityRatioRes;
};
