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
  double Pressure;
  double StageDPRes;
  double FlowParameter;
  double QR;
  double LiqViscosity;
  double LiqMW;
  double LiqMassDensity;
  double LiqMassFlowRate;
  double LiqVolFlowRate;
  double VapViscosity;
  double VapMW;
  double VapMassDensity;
  double VapMassFlowRate;
  double VapVolFlowRate;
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
  double SideDCAreaRes;
  double ActiveAreaRes;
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
  double DCBackupTraySpaceRatioRes;
  double DCbackupRes;
  double DCVelDesignVelRatioRes;
  double DCVelocityRes;
  double FloodingFactorRes;
  double StageDPBRes;
  double DCBackupTraySpaceRatioBRes;
  double DCbackupBRes;
  double DCVelDesignVelRatioBRes;
  double DCVelocityBRes;
  double FloodingFactorBRes;
  double StageDPCRes;
  double DCBackupTraySpaceRatioCRes;
  double DCbackupCRes;
  double DCVelDesignVelRatioCRes;
  double DCVelocityCRes;
  double FloodingFactorCRes;
  double StageDPDRes;
  double DCBackupTraySpaceRatioDRes;
  double DCbackupDRes;
  double DCVelDesignVelRatioDRes;
  double DCVelocityDRes;
  double FloodingFactorDRes;
  double StageDPAverageRes;
  double StageDryDPRes;
  double StageLiqHeadRes;
  double VapFloodingActualFlowRatioRes;
  double LiqFloodingActualFlowRatioRes;
  double LiqVolumeOnTrayRes;
  double LiqVolumeInDowncomerRes;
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
  double LiqVelocityRes;
  double LiqHoldupRes;
  double HETPRes;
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
