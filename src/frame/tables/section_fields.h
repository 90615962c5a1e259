// The section field tables: internal to the library, its tests and the header generator, never
// installed. The exported classes carry the declarations the generator writes out from them.
//
// Row conventions.
//
// Every section quantity that the host reaches through accessors is one row of a field table
// (an X-macro list below). A row states the owning class, the C++ type, the field
// name, its accepted range and the C families that expose it:
//
//   checked field:   X(Owner, Type, Field, Lo, Hi, Upper, Families)   accepted Lo <= v <= Hi,
//                    or Lo <= v < Hi with Upper = OPEN; a NaN lies in no range and is refused
//   enumerated:      X(Owner, EnumType, Field, Families)              stored without a check
//   read only:       X(Owner, Type, Field, Families)                  getter only
//
// A row may end in an exchange-array cell, I(n) or R(n) of the integer or real array, or NONE
// when the field has no cell of its own; the section kinds copy their inputs into these cells
// and their results out of them from the same rows.
//
// The class declares set<Field>/get<Field> as the header generator writes them out from the row
// (scripts/generate_c_headers.cpp), the library defines them from the row,
// and the C interface generates <prefix>Set<Field>/<prefix>Get<Field> for each family the row
// names (TSS tray sizing, TRS tray rating, PSS packing sizing, PRS packing rating). The setters
// return 0, or 900000057 for a value outside the accepted range (the field keeps its value).
#pragma once

// ---- common to every section

#define KOLM_USER_ROUTINE_CHECKED(X)                                                  \
  X(CQVKOLMUserRoutine, int, NumberOfReals, 1, 2147483647, CLOSED, NONE)              \
  X(CQVKOLMUserRoutine, int, NumberOfIntegers, 1, 2147483647, CLOSED, NONE)

#define KOLM_COLUMN_SECTION_CHECKED(X)                                                \
  X(CQVColumnSectionBase, int, IterationNumber, 1, 2147483647, CLOSED, NONE)          \
  X(CQVColumnSectionBase, int, SectionNumber, 1, 999, CLOSED, ALL)                    \
  X(CQVColumnSectionBase, double, OverDesignFactor, 1e-10, 1e35, OPEN, ALL)           \
  X(CQVColumnSectionBase, double, SystemFoamingFactor, 1e-10, 2.0, CLOSED, ALL)

#define KOLM_COLUMN_SECTION_READ_ONLY(X)                          \
  X(CQVColumnSectionBase, int, NumberOfStagesInColumn, ALL)       \
  X(CQVColumnSectionBase, int, NumberOfStagesInSection, ALL)      \
  X(CQVColumnSectionBase, int, StartingStage, ALL)                \
  X(CQVColumnSectionBase, int, EndingStage, ALL)                  \
  X(CQVColumnSectionBase, double, DPRes, TRS_PACK)                \
  X(CQVColumnSectionBase, double, DiameterRes, ALL)

#define KOLM_RATING_SECTION_CHECKED(X)                                       \
  X(CQVRatingSection, double, JetFloodingLimit, 0.0, 1.0, CLOSED, RATING)    \
  X(CQVRatingSection, double, Diameter, 0.01, 100.0, CLOSED, RATING)

// ---- tray sections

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

// ---- packed sections

// A paired row states the partner that a stored value clears: X(Owner, Field, Partner, Families).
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

// Physical parameters of the packing with a range check.
#define KOLM_PACKING_CHECKED(X)                                                      \
  X(CQVPacking, double, NominalDiameter, 1e-10, 1e10, CLOSED, PACK)                  \
  X(CQVPacking, double, VoidFraction, 1e-10, 1.0, CLOSED, PACK)                      \
  X(CQVPacking, double, SpecificSurfaceArea, 1e-10, 1e35, OPEN, PACK)                \
  X(CQVPacking, double, PackingFactor, 1e-10, 1e38, CLOSED, PACK)

