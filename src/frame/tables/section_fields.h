// The section field tables: internal to the library, its tests and the header generator, never
// installed. The exported classes carry the declarations the generator writes out from them.
//
// Row conventions.
//
// Every section quantity that the host reaches through accessors is one row of a field table
// (an X-macro list below). A row states the owning class, the C++ type, the field name, its
// accepted range, the C families that expose it, its exchange-array cell, its unit and its
// meaning:
//
//   checked field:   X(Owner, Type, Field, Lo, Hi, Upper, Families, Cell, Unit, Meaning)
//                    accepted Lo <= v <= Hi, or Lo <= v < Hi with Upper = OPEN; a NaN lies in no
//                    range and is refused
//   enumerated:      X(Owner, EnumType, Field, Families, Cell, Unit, Meaning)   stored unchecked
//   read only:       X(Owner, Type, Field, Families, Cell, Unit, Meaning)       getter only
//
// Cell is I(n) or R(n), a cell of the integer or real exchange array, or NONE when the field has
// no cell of its own; the section kinds copy their inputs into these cells and their results out
// of them from the same rows. Unit is the SI unit the field holds ("" for a code, a count or a
// ratio); Meaning says what it is. The header generator writes both into the declarations.
//
// The class declares set<Field>/get<Field> as the header generator writes them out from the row
// (scripts/generate_c_headers.cpp), the library defines them from the row,
// and the C interface generates <prefix>Set<Field>/<prefix>Get<Field> for each family the row
// names (TSS tray sizing, TRS tray rating, PSS packing sizing, PRS packing rating). The setters
// return 0, or 900000057 for a value outside the accepted range (the field keeps its value); a
// real is checked as the host's real (1e35 or more as exactly 1e35, -0 as +0), and a getter hands
// back what the section member's readable() gives (frame/section_members.h).
#pragma once

// ---- common to every section

#define KOLM_USER_ROUTINE_CHECKED(X) \
  X(CQVKOLMUserRoutine, int, NumberOfReals, 1, 2147483647, CLOSED, NONE, NONE, "", "length of the host's user real work array") \
  X(CQVKOLMUserRoutine, int, NumberOfIntegers, 1, 2147483647, CLOSED, NONE, NONE, "", "length of the host's user integer work array")

#define KOLM_COLUMN_SECTION_CHECKED(X) \
  X(CQVColumnSectionBase, int, IterationNumber, 1, 2147483647, CLOSED, NONE, NONE, "", "the host's iteration counter; the packing engine files repeated messages by it") \
  X(CQVColumnSectionBase, int, SectionNumber, 1, 999, CLOSED, ALL, NONE, "", "number of the section in the column, quoted in messages") \
  X(CQVColumnSectionBase, double, OverDesignFactor, 1e-10, 1e35, OPEN, ALL, NONE, "", "over-design factor; the engines multiply the stage flows by it") \
  X(CQVColumnSectionBase, double, SystemFoamingFactor, 1e-10, 2.0, CLOSED, ALL, NONE, "", "system (foaming) factor of the capacity correlations")

#define KOLM_COLUMN_SECTION_READ_ONLY(X) \
  X(CQVColumnSectionBase, int, NumberOfStagesInColumn, ALL, NONE, "", "N, stages in the whole column") \
  X(CQVColumnSectionBase, int, NumberOfStagesInSection, ALL, NONE, "", "EndingStage - StartingStage + 1") \
  X(CQVColumnSectionBase, int, StartingStage, ALL, NONE, "", "first column stage of the section (1-based)") \
  X(CQVColumnSectionBase, int, EndingStage, ALL, NONE, "", "last column stage of the section") \
  X(CQVColumnSectionBase, double, DPRes, TRS_PACK, NONE, "Pa", "section pressure drop (result)") \
  X(CQVColumnSectionBase, double, DiameterRes, ALL, NONE, "m", "section diameter (result of sizing)")

#define KOLM_RATING_SECTION_CHECKED(X) \
  X(CQVRatingSection, double, JetFloodingLimit, 0.0, 1.0, CLOSED, RATING, NONE, "", "jet-flooding limit as a fraction; handed to the engines, whose drivers do not use it") \
  X(CQVRatingSection, double, Diameter, 0.01, 100.0, CLOSED, RATING, NONE, "m", "column diameter to rate")

// ---- tray sections

#define KOLM_TRAY_SECTION_CHECKED(X) \
  X(CQVTraySection, double, SieveHoleAreaActiveAreaRatio, 0.001, 1.0, CLOSED, TRAY, R(6), "", "hole area / active area of sieve trays") \
  X(CQVTraySection, int, NumberOfPasses, 1, 4, CLOSED, TRAY, NONE, "", "liquid passes per tray, 1 to 4") \
  X(CQVTraySection, double, TraySpacing, 0.0254, 3.048, CLOSED, TRAY, R(7), "m", "tray spacing")

#define KOLM_TRAY_SECTION_ENUMERATED(X) \
  X(CQVTraySection, NutterFittingEnum, NutterFittingOption, TRAY, I(14), "", "Nutter fitting option code") \
  X(CQVTraySection, TrayTypeEnum, TrayType, TRAY, I(12), "", "tray type code (1 bubble cap, 2 sieve, 3 Ballast, 4 Flexitray, 5 Float)") \
  X(CQVTraySection, TrayFloodingMethodEnum, FloodingMethod, TRAY, I(13), "", "tray flooding method code; checked against the tray type by Calculate")

#define KOLM_TRAY_SIZING_CHECKED(X) \
  X(CQVTraySizingSection, double, MinDowncomerArea, 1e-10, 1.0, CLOSED, TSS, R(8), "", "minimum downcomer area, a dimensionless input of the sizing engine") \
  X(CQVTraySizingSection, double, FracApproachToFlooding, 1e-10, 1.0, CLOSED, TSS, R(9), "", "design fraction of flooding") \
  X(CQVTraySizingSection, double, CapSlotAreaActiveAreaRatio, 0.001, 1.0, CLOSED, TSS, R(10), "", "slot area / active area of bubble caps") \
  X(CQVTraySizingSection, double, MinDiameter, 0.01, 30.48, CLOSED, TSS, R(11), "m", "smallest diameter the sizing may give")

#define KOLM_TRAY_SIZING_READ_ONLY(X) \
  X(CQVTraySizingSection, double, SideWeirLengthRes, TSS, R(12), "m", "side weir length at the stage that needs the largest diameter (result)") \
  X(CQVTraySizingSection, double, SideDCVelocityRes, TSS, R(13), "m/s", "side downcomer velocity at the stage that needs the largest diameter (result)") \
  X(CQVTraySizingSection, double, DCAreaColumnAreaRatioRes, TSS, R(14), "", "downcomer area / column area at the stage that needs the largest diameter (result)") \
  X(CQVTraySizingSection, int, StageWithMaxDiameterRes, TSS, I(15), "", "column stage that requires the largest diameter (result)")

#define KOLM_DOWNCOMER_CHECKED(X) \
  X(CQVDowncomer, double, FADCBackup, 0.1, 1.0, CLOSED, TRS, R(17), "", "fraction of downcomer backup: the liquid flooding ratio is this fraction times the downcomer capacity ratio") \
  X(CQVDowncomer, double, ResidenceTime, 0.01, 100.0, CLOSED, TRS, NONE, "", "downcomer residence time") \
  X(CQVDowncomer, double, OfcWallDistance, 0.2032, 15.24, CLOSED, TRS, R(18), "m", "distance of the off-centre downcomer from the column wall (three and four passes; missing: the rating places it)") \
  X(CQVDowncomer, double, StraightHeightAboveSlopeOffCenter, 0.0, 3.048, CLOSED, TRS, R(19), "m", "straight height above the slope of the off-centre downcomer") \
  X(CQVDowncomer, double, StraightHeightAboveSlopeCenter, 0.0, 3.048, CLOSED, TRS, R(20), "m", "straight height above the slope of the centre downcomer") \
  X(CQVDowncomer, double, StraightHeightAboveSlopeSide, 0.0, 3.048, CLOSED, TRS, R(21), "m", "straight height above the slope of the side downcomer") \
  X(CQVDowncomer, double, BottomWidthOffCenter, 0.0254, 30.48, CLOSED, TRS, R(22), "m", "bottom width of the off-centre downcomer") \
  X(CQVDowncomer, double, BottomWidthCenter, 0.0254, 30.48, CLOSED, TRS, R(23), "m", "bottom width of the centre downcomer") \
  X(CQVDowncomer, double, BottomWidthSide, 0.0254, 30.48, CLOSED, TRS, R(24), "m", "bottom width of the side downcomer") \
  X(CQVDowncomer, double, TopWidthOffCenter, 0.0254, 30.48, CLOSED, TRS, R(25), "m", "top width of the off-centre downcomer") \
  X(CQVDowncomer, double, TopWidthCenter, 0.0254, 30.48, CLOSED, TRS, R(26), "m", "top width of the centre downcomer") \
  X(CQVDowncomer, double, TopWidthSide, 0.0254, 30.48, CLOSED, TRS, R(27), "m", "top width of the side downcomer") \
  X(CQVDowncomer, double, ClearanceOffCenter, 0.0001, 0.1524, CLOSED, TRS, R(28), "m", "clearance under the off-centre downcomer") \
  X(CQVDowncomer, double, ClearanceCenter, 0.0001, 0.1524, CLOSED, TRS, R(29), "m", "clearance under the centre downcomer") \
  X(CQVDowncomer, double, ClearanceSide, 0.0001, 0.1524, CLOSED, TRS, R(30), "m", "clearance under the side downcomer")

#define KOLM_DOWNCOMER_ENUMERATED(X) \
  X(CQVDowncomer, EdgeTypeEnum, EdgeTypeOffCenter, TRS, I(20), "", "edge type code of the off-centre downcomer (EdgeTypeEnum)") \
  X(CQVDowncomer, EdgeTypeEnum, EdgeTypeCenter, TRS, I(19), "", "edge type code of the centre downcomer (EdgeTypeEnum)") \
  X(CQVDowncomer, EdgeTypeEnum, EdgeTypeSide, TRS, I(18), "", "edge type code of the side downcomer (EdgeTypeEnum)")

#define KOLM_DOWNCOMER_READ_ONLY(X) \
  X(CQVDowncomer, double, MaxDCVelRatioVelocityRes, TRS, R(32), "m/s", "downcomer velocity (clear liquid entering the downcomer over its top area) where the velocity ratio is largest (result)") \
  X(CQVDowncomer, char*, MaxDCVelRatioLocationRes, TRS, NONE, "", "location text of that maximum; no calculation writes it (the stage field carries the location)") \
  X(CQVDowncomer, int, MaxDCVelRatioStageRes, TRS, I(22), "", "pass-coded stage of the largest downcomer velocity ratio: n for column stage n in pass 1, -n in pass 2, n + N in pass 3, -n - N in pass 4 (N stages in the column) (result)") \
  X(CQVDowncomer, double, MaxDCVelDesignVelRatioRes, TRS, R(33), "", "largest downcomer velocity / design downcomer velocity (result)") \
  X(CQVDowncomer, double, MaxDCBTSRatioBackupRes, TRS, R(34), "m", "downcomer backup where the backup / tray spacing ratio is largest (result)") \
  X(CQVDowncomer, char*, MaxDCBTSRatioLocationRes, TRS, NONE, "", "location text of that maximum; no calculation writes it (the stage field carries the location)") \
  X(CQVDowncomer, int, MaxDCBTSRatioStageRes, TRS, I(24), "", "pass-coded stage of the largest downcomer backup / tray spacing, coded as MaxDCVelRatioStageRes (result)") \
  X(CQVDowncomer, double, MaxDCBackupTraySpaceRatioRes, TRS, R(35), "", "largest downcomer backup / tray spacing (result)")

#define KOLM_VALVE_LAYOUT_CHECKED(X) \
  X(CQVValveLayout, double, ValveDensity, 1.0, 500.0, CLOSED, TRS, R(36), "valves per m2", "valve density")

#define KOLM_VALVE_LAYOUT_ENUMERATED(X) \
  X(CQVValveLayout, ValveLiftEnum, ValveLift, TRS, I(30), "", "valve lift code (ValveLiftEnum)") \
  X(CQVValveLayout, ValveMaterialEnum, ValveMaterial, TRS, I(29), "", "valve material code (ValveMaterialEnum)") \
  X(CQVValveLayout, ValveThicknessEnum, ValveThickness, TRS, I(32), "", "valve thickness code (ValveThicknessEnum)") \
  X(CQVValveLayout, ValveTypeEnum, ValveType, TRS, I(31), "", "valve type code (ValveTypeEnum); checked against the tray type by Calculate")

#define KOLM_CAP_LAYOUT_CHECKED(X) \
  X(CQVCapLayout, double, CapSpacing, 0.00254, 0.1524, CLOSED, TRS, R(37), "m", "bubble-cap spacing")

#define KOLM_CAP_LAYOUT_ENUMERATED(X) \
  X(CQVCapLayout, SkirtHeightEnum, SkirtHeight, TRS, I(34), "", "cap skirt height code (SkirtHeightEnum)") \
  X(CQVCapLayout, CapDiameterEnum, CapDiameter, TRS, I(33), "", "cap diameter code (CapDiameterEnum)")

#define KOLM_TRAY_RATING_CHECKED(X) \
  X(CQVTrayRatingSection, double, HolePitch, 1e-10, 30.48, CLOSED, TRS, NONE, "m", "sieve hole pitch") \
  X(CQVTrayRatingSection, double, HoleDiameter, 0.000254, 0.0127, CLOSED, TRS, R(9), "m", "sieve hole diameter") \
  X(CQVTrayRatingSection, double, OverallSectionEfficiency, 1e-10, 1.0, CLOSED, TRS, R(10), "", "overall tray efficiency of the section; the stage pressure drops are divided by it") \
  X(CQVTrayRatingSection, double, AerationFactorMultiplier, 0.0, 1e38, CLOSED, TRS, R(11), "", "multiplier of the aeration factor")

#define KOLM_TRAY_RATING_ENUMERATED(X) \
  X(CQVTrayRatingSection, DeckThicknessEnum, DeckThickness, TRS, I(16), "", "deck thickness code (DeckThicknessEnum)")

#define KOLM_TRAY_RATING_READ_ONLY(X) \
  X(CQVTrayRatingSection, char*, MaxFloodingPanelRes, TRS, NONE, "", "location text of the flooding maximum; no calculation writes it (MaxFloodingStageRes carries the location)") \
  X(CQVTrayRatingSection, int, MaxFloodingStageRes, TRS, I(17), "", "pass-coded stage of the largest flooding factor: n for column stage n in pass 1, -n in pass 2, n + N in pass 3, -n - N in pass 4 (N stages in the column) (result)") \
  X(CQVTrayRatingSection, double, MaxFloodingFactorRes, TRS, R(16), "", "largest flooding factor of the section, a fraction (result)")

// Per-panel integer counts: X(Owner, Field, highest accepted count, first integer cell, what a
// complete store also does, Unit, Meaning).
#define KOLM_VALVE_PANEL_COUNTS(X) \
  X(CQVValveLayout, NumberOfValves, 100000, 25, ValveDensity = kDefaultValveDensity, "", "valves per panel, panels A to D for passes 1 to 4; a complete store restores the default valve density")
#define KOLM_CAP_PANEL_COUNTS(X) \
  X(CQVCapLayout, NumberOfCaps, 100000, 35, (void)0, "", "bubble caps per panel, panels A to D for passes 1 to 4") \
  X(CQVCapLayout, NumberOfRows, 1000, 39, (void)0, "", "cap rows per panel, panels A to D for passes 1 to 4")
#define KOLM_PANEL_COUNTS(X) KOLM_VALVE_PANEL_COUNTS(X) KOLM_CAP_PANEL_COUNTS(X)

// ---- packed sections

// A paired row states the partner that a stored value clears:
// X(Owner, Field, Partner, Families, Unit, Meaning).
#define KOLM_PACK_SECTION_CHECKED(X) \
  X(CQVPackSection, double, CapacityFactorAtFlooding, 1e-10, 1e35, OPEN, PACK, NONE, "m/s", "given capacity factor at flooding")

#define KOLM_PACK_SECTION_PAIRED(X) \
  X(CQVPackSection, PackedHeightPerStage, SectionPackedHeight, PACK, "m", "packed height per stage (HETP); storing it clears SectionPackedHeight") \
  X(CQVPackSection, SectionPackedHeight, PackedHeightPerStage, PACK, "m", "packed height of the whole section; storing it clears PackedHeightPerStage")

#define KOLM_PACK_SIZING_PAIRED(X) \
  X(CQVPackSizingSection, SectionDP, DPperUnitHeight, PSS, "Pa", "pressure-drop specification of the section; storing it clears DPperUnitHeight") \
  X(CQVPackSizingSection, DPperUnitHeight, SectionDP, PSS, "Pa/m", "pressure-drop specification per unit packed height; storing it clears SectionDP") \
  X(CQVPackSizingSection, DesignCapacityFactor, FracApproachToMaxCapacity, PSS, "m/s", "design capacity factor; storing it clears FracApproachToMaxCapacity") \
  X(CQVPackSizingSection, FracApproachToMaxCapacity, DesignCapacityFactor, PSS, "", "design fraction of the maximum capacity; storing it clears DesignCapacityFactor")

// Results that the C interface reads directly: X(Owner, CType, Field, Families, NONE, Unit, Meaning).
#define KOLM_PACK_SECTION_RESULTS(X) \
  X(CQVPackSection, int, DPMethodRes, PRS, NONE, "", "pressure-drop method code the calculation used (result)") \
  X(CQVPackSection, int, FloodingMethodRes, PACK, NONE, "", "flooding method code the calculation used (result)") \
  X(CQVPackSection, double, MaxLiquidVelocityRes, PACK, NONE, "m/s", "largest superficial liquid velocity over the segments (result)") \
  X(CQVPackSection, double, MaxLiquidHoldupRes, PACK, NONE, "m3", "largest liquid holdup volume of a segment (result)") \
  X(CQVPackSection, double, AvgDPperUnitHeightRes, PACK, NONE, "Pa/m", "average pressure drop per unit packed height (result)") \
  X(CQVPackSection, double, MaxCapacityFactorRes, PACK, NONE, "m/s", "largest capacity factor, vapour load over column area (result)") \
  X(CQVPackSection, double, MaxFracCapacityRes, PACK, NONE, "", "largest fraction of the maximum capacity (fractional approach to flooding) (result)") \
  X(CQVPacking, double, VoidFractionRes, PACK, NONE, "", "void fraction the last calculation used (result)") \
  X(CQVPacking, double, SpecificSurfaceAreaRes, PACK, NONE, "m2/m3", "specific surface area the last calculation used (result)")

// Physical parameters of the packing with a range check.
#define KOLM_PACKING_CHECKED(X) \
  X(CQVPacking, double, NominalDiameter, 1e-10, 1e10, CLOSED, PACK, NONE, "m", "nominal packing size") \
  X(CQVPacking, double, VoidFraction, 1e-10, 1.0, CLOSED, PACK, NONE, "", "void fraction of the packing") \
  X(CQVPacking, double, SpecificSurfaceArea, 1e-10, 1e35, OPEN, PACK, NONE, "m2/m3", "specific surface area of the packing") \
  X(CQVPacking, double, PackingFactor, 1e-10, 1e38, CLOSED, PACK, NONE, "1/m", "packing factor")

