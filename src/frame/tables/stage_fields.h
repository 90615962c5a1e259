// The stage field tables: the single source of the stage fields. The exported stage classes carry
// the members the header generator writes out from them, the exchange-array transfer walks them and
// the C getters are generated from them. Block numbers are the per-stage blocks of the exchange
// arrays. Internal to the library, its tests and the header generator, never installed.
#pragma once

// The fifteen stage doubles of CQVStage in field order; block k of the exchange arrays holds
// field k for every column stage. X(block, Field)
#define KOLM_STAGE_DOUBLES(X) \
  X(1, Pressure)              \
  X(2, StageDPRes)            \
  X(3, FlowParameter)         \
  X(4, QR)                    \
  X(5, LiqViscosity)          \
  X(6, LiqMW)                 \
  X(7, LiqMassDensity)        \
  X(8, LiqMassFlowRate)       \
  X(9, LiqVolFlowRate)        \
  X(10, VapViscosity)         \
  X(11, VapMW)                \
  X(12, VapMassDensity)       \
  X(13, VapMassFlowRate)      \
  X(14, VapVolFlowRate)       \
  X(15, SurfaceTension)

// The stage traffic a section receives through setHydraulic, in its argument order:
// X(Field, argument, check). Field is the CQVStage member (its exchange block is its place in
// KOLM_STAGE_DOUBLES); argument is the per-stage argument of the engine entries that carries it;
// check is its place in the required-input check of a calculation (1 first), or 0 for a quantity
// the bridges derive when it is missing. Section classes, the input check, the C forwarders and
// the bridges all take the list from here.
#define KOLM_STAGE_TRAFFIC(X)     \
  X(LiqMassFlowRate, WL, 1)       \
  X(VapMassFlowRate, WV, 3)       \
  X(LiqVolFlowRate, QLIQ, 0)      \
  X(VapVolFlowRate, QVAP, 0)      \
  X(LiqMassDensity, RHOL, 4)      \
  X(VapMassDensity, RHOV, 5)      \
  X(QR, QRV, 0)                   \
  X(LiqViscosity, VISL, 2)        \
  X(VapViscosity, VISV, 6)        \
  X(SurfaceTension, SIGMA, 7)     \
  X(FlowParameter, FLOWPAR, 0)    \
  X(Pressure, PRES, 8)            \
  X(LiqMW, WML, 9)                \
  X(VapMW, WMV, 10)

// setHydraulic(first, last, <one array per traffic row>): the parameter list and the argument list.
#define KOLM_STAGE_TRAFFIC_PARAM(Field, Argument, Check) , double* Field
#define KOLM_STAGE_TRAFFIC_NAME(Field, Argument, Check) , Field
#define KOLM_HYDRAULIC_PARAMS int first, int last KOLM_STAGE_TRAFFIC(KOLM_STAGE_TRAFFIC_PARAM)
#define KOLM_HYDRAULIC_ARGS first, last KOLM_STAGE_TRAFFIC(KOLM_STAGE_TRAFFIC_NAME)

// Results of a tray sizing stage, with the real-array block each is read from. X(block, Field)
#define KOLM_TRAY_SIZING_RESULTS(X) \
  X(16, SideDCAreaRes)              \
  X(17, ActiveAreaRes)              \
  X(18, TotalAreaRes)

// Results of a tray rating stage in field order, with the real-array block each is read from.
// Panels A to D are passes 1 to 4. Panel C's backup over tray spacing travels in block 0,
// which the rating layout otherwise leaves unused; block 28 carries panel C's backup.
// X(block, Field)
#define KOLM_TRAY_RATING_RESULTS(X)     \
  X(16, DCBackupTraySpaceRatioRes)      \
  X(17, DCbackupRes)                    \
  X(18, DCVelDesignVelRatioRes)         \
  X(19, DCVelocityRes)                  \
  X(20, FloodingFactorRes)              \
  X(21, StageDPBRes)                    \
  X(22, DCBackupTraySpaceRatioBRes)     \
  X(23, DCbackupBRes)                   \
  X(24, DCVelDesignVelRatioBRes)        \
  X(25, DCVelocityBRes)                 \
  X(26, FloodingFactorBRes)             \
  X(27, StageDPCRes)                    \
  X(0, DCBackupTraySpaceRatioCRes)      \
  X(28, DCbackupCRes)                   \
  X(29, DCVelDesignVelRatioCRes)        \
  X(30, DCVelocityCRes)                 \
  X(31, FloodingFactorCRes)             \
  X(32, StageDPDRes)                    \
  X(33, DCBackupTraySpaceRatioDRes)     \
  X(34, DCbackupDRes)                   \
  X(35, DCVelDesignVelRatioDRes)        \
  X(36, DCVelocityDRes)                 \
  X(37, FloodingFactorDRes)             \
  X(38, StageDPAverageRes)              \
  X(39, StageDryDPRes)                  \
  X(40, StageLiqHeadRes)                \
  X(41, VapFloodingActualFlowRatioRes)  \
  X(42, LiqFloodingActualFlowRatioRes)  \
  X(43, LiqVolumeOnTrayRes)             \
  X(44, LiqVolumeInDowncomerRes)        \
  X(45, FrothHeightOnTrayRes)

// Results of a packed segment, with the real-array block each is read from. X(block, Field)
#define KOLM_PACK_SEGMENT_RESULTS(X) \
  X(16, LiqVelocityRes)              \
  X(17, LiqHoldupRes)                \
  X(18, HETPRes)                     \
  X(19, StageFracCapacityRes)

