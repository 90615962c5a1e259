// The stage field tables: the single source of the stage fields. The exported stage classes carry
// the members the header generator writes out from them, the exchange-array transfer walks them and
// the C getters are generated from them. Block numbers are the per-stage blocks of the exchange
// arrays. Internal to the library, its tests and the header generator, never installed.
#pragma once

// The fifteen stage doubles of CQVStage in field order; block k of the exchange arrays holds
// field k for every column stage. X(block, Field, Unit, Meaning)
#define KOLM_STAGE_DOUBLES(X) \
  X(1, Pressure, "Pa", "stage pressure") \
  X(2, StageDPRes, "Pa", "stage pressure drop (result; on trays that of panel A, pass 1)") \
  X(3, FlowParameter, "", "flow parameter (L/V) sqrt(rhoV/rhoL); derived when missing") \
  X(4, QR, "m3/s", "vapour load Qv sqrt(rhoV/(rhoL - rhoV)); derived when missing") \
  X(5, LiqViscosity, "Pa s", "liquid viscosity") \
  X(6, LiqMW, "kg/kmol", "liquid molecular weight") \
  X(7, LiqMassDensity, "kg/m3", "liquid density") \
  X(8, LiqMassFlowRate, "kg/s", "liquid mass flow") \
  X(9, LiqVolFlowRate, "m3/s", "liquid volumetric flow; derived when missing") \
  X(10, VapViscosity, "Pa s", "vapour viscosity") \
  X(11, VapMW, "kg/kmol", "vapour molecular weight") \
  X(12, VapMassDensity, "kg/m3", "vapour density") \
  X(13, VapMassFlowRate, "kg/s", "vapour mass flow") \
  X(14, VapVolFlowRate, "m3/s", "vapour volumetric flow; derived when missing") \
  X(15, SurfaceTension, "N/m", "surface tension")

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

// Results of a tray sizing stage, with the real-array block each is read from. X(block, Field, Unit, Meaning)
#define KOLM_TRAY_SIZING_RESULTS(X) \
  X(16, SideDCAreaRes, "m2", "downcomer area per pass at this stage as the sizing method gives it (one pass: the side downcomer) (result)") \
  X(17, ActiveAreaRes, "m2", "active (bubbling) area per pass at this stage (result)") \
  X(18, TotalAreaRes, "m2", "column cross-section at this stage's diameter, the whole tray (result)")

// Results of a tray rating stage in field order, with the real-array block each is read from.
// Panels A to D are passes 1 to 4. Panel C's backup over tray spacing travels in block 0,
// which the rating layout otherwise leaves unused; block 28 carries panel C's backup.
// X(block, Field, Unit, Meaning)
#define KOLM_TRAY_RATING_RESULTS(X) \
  X(16, DCBackupTraySpaceRatioRes, "", "panel A (pass 1): backup / tray spacing of the downcomer that drains pass 1 (one pass: the only downcomer; two passes: the centre downcomer; three and four passes: the side downcomer) (result)") \
  X(17, DCbackupRes, "m", "panel A (pass 1): downcomer backup of the downcomer that drains pass 1 (one pass: the only downcomer; two passes: the centre downcomer; three and four passes: the side downcomer) (result)") \
  X(18, DCVelDesignVelRatioRes, "", "panel A (pass 1): downcomer velocity / design downcomer velocity of the downcomer that drains pass 1 (one pass: the only downcomer; two passes: the centre downcomer; three and four passes: the side downcomer) (result)") \
  X(19, DCVelocityRes, "m/s", "panel A (pass 1): velocity of the clear liquid entering the downcomer over its top area of the downcomer that drains pass 1 (one pass: the only downcomer; two passes: the centre downcomer; three and four passes: the side downcomer) (result)") \
  X(20, FloodingFactorRes, "", "panel A (pass 1): flooding factor, a fraction (result)") \
  X(21, StageDPBRes, "Pa", "panel B (pass 2): stage pressure drop (result)") \
  X(22, DCBackupTraySpaceRatioBRes, "", "panel B (pass 2): backup / tray spacing of the downcomer that drains pass 2 (two passes: the side downcomers; three passes: half of the off-centre downcomer, averaged with panel C; four passes: half of the centre downcomer) (result)") \
  X(23, DCbackupBRes, "m", "panel B (pass 2): downcomer backup of the downcomer that drains pass 2 (two passes: the side downcomers; three passes: half of the off-centre downcomer, averaged with panel C; four passes: half of the centre downcomer) (result)") \
  X(24, DCVelDesignVelRatioBRes, "", "panel B (pass 2): downcomer velocity / design downcomer velocity of the downcomer that drains pass 2 (two passes: the side downcomers; three passes: half of the off-centre downcomer, averaged with panel C; four passes: half of the centre downcomer) (result)") \
  X(25, DCVelocityBRes, "m/s", "panel B (pass 2): velocity of the clear liquid entering the downcomer over its top area of the downcomer that drains pass 2 (two passes: the side downcomers; three passes: half of the off-centre downcomer, averaged with panel C; four passes: half of the centre downcomer) (result)") \
  X(26, FloodingFactorBRes, "", "panel B (pass 2): flooding factor, a fraction (result)") \
  X(27, StageDPCRes, "Pa", "panel C (pass 3): stage pressure drop (result)") \
  X(0, DCBackupTraySpaceRatioCRes, "", "panel C (pass 3): backup / tray spacing of the downcomer that drains pass 3 (three passes: the other half of the off-centre downcomer, averaged with panel B; four passes: half of the off-centre downcomer, averaged with panel D) (result)") \
  X(28, DCbackupCRes, "m", "panel C (pass 3): downcomer backup of the downcomer that drains pass 3 (three passes: the other half of the off-centre downcomer, averaged with panel B; four passes: half of the off-centre downcomer, averaged with panel D) (result)") \
  X(29, DCVelDesignVelRatioCRes, "", "panel C (pass 3): downcomer velocity / design downcomer velocity of the downcomer that drains pass 3 (three passes: the other half of the off-centre downcomer, averaged with panel B; four passes: half of the off-centre downcomer, averaged with panel D) (result)") \
  X(30, DCVelocityCRes, "m/s", "panel C (pass 3): velocity of the clear liquid entering the downcomer over its top area of the downcomer that drains pass 3 (three passes: the other half of the off-centre downcomer, averaged with panel B; four passes: half of the off-centre downcomer, averaged with panel D) (result)") \
  X(31, FloodingFactorCRes, "", "panel C (pass 3): flooding factor, a fraction (result)") \
  X(32, StageDPDRes, "Pa", "panel D (pass 4): stage pressure drop (result)") \
  X(33, DCBackupTraySpaceRatioDRes, "", "panel D (pass 4): backup / tray spacing of the downcomer that drains pass 4 (half of the off-centre downcomer, averaged with panel C) (result)") \
  X(34, DCbackupDRes, "m", "panel D (pass 4): downcomer backup of the downcomer that drains pass 4 (half of the off-centre downcomer, averaged with panel C) (result)") \
  X(35, DCVelDesignVelRatioDRes, "", "panel D (pass 4): downcomer velocity / design downcomer velocity of the downcomer that drains pass 4 (half of the off-centre downcomer, averaged with panel C) (result)") \
  X(36, DCVelocityDRes, "m/s", "panel D (pass 4): velocity of the clear liquid entering the downcomer over its top area of the downcomer that drains pass 4 (half of the off-centre downcomer, averaged with panel C) (result)") \
  X(37, FloodingFactorDRes, "", "panel D (pass 4): flooding factor, a fraction (result)") \
  X(38, StageDPAverageRes, "Pa", "stage pressure drop averaged over the passes (result)") \
  X(39, StageDryDPRes, "Pa", "dry tray pressure drop (result)") \
  X(40, StageLiqHeadRes, "m", "liquid head on the tray (result)") \
  X(41, VapFloodingActualFlowRatioRes, "", "vapour flow at flooding / actual vapour flow (result)") \
  X(42, LiqFloodingActualFlowRatioRes, "", "liquid flow at flooding / actual liquid flow (result)") \
  X(43, LiqVolumeOnTrayRes, "m3", "liquid volume on the tray (result)") \
  X(44, LiqVolumeInDowncomerRes, "m3", "liquid volume in the downcomers (result)") \
  X(45, FrothHeightOnTrayRes, "m", "froth height on the tray (result)")

// Results of a packed segment, with the real-array block each is read from. X(block, Field, Unit, Meaning)
#define KOLM_PACK_SEGMENT_RESULTS(X) \
  X(16, LiqVelocityRes, "m/s", "superficial liquid velocity in the segment (result)") \
  X(17, LiqHoldupRes, "m3", "liquid holdup volume of the segment: segment height x column area x holdup fraction (result)") \
  X(18, HETPRes, "m", "height equivalent to a theoretical plate (result)") \
  X(19, StageFracCapacityRes, "", "fraction of the maximum capacity (result)")

