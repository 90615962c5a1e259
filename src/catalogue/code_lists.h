// The fixed code lists of the catalogue: tray hardware, tray flooding methods, packing
// pressure-drop methods, packing-database revisions, pack types, vendors, materials, sizes and
// the correlation methods of packed columns.
//
// Row order matters: the index queries return rows in this order, name look-ups take the first
// row that matches and a look-up by code takes the first row with that code. One row per line,
// the code first; texts exactly as the catalogue carries them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kolm::catalogue {

// Holds constant tables that translate between the catalogue's integer codes and its texts, plus
// one compile-time check on text length. Two row shapes serve the tables, one with a description
// and one without. Codes are local to their list: 7 is KOCH among the vendors and STANDARD among
// the materials. Other tables point at these rows by code, by name or, for the tray flooding
// methods, by zero-based position, so a changed code, spelling or row order has to be followed
// there. texts_fit takes either row shape and measures its texts against the record field sizes.
struct CodeNameDescRow {
  // Not a position and not a unique key: kVendors carries 3 twice, and kTrayFloodingMethods starts
  // with code 6.
  std::int32_t code;
  // Points at a string literal in these tables, so it lives as long as the program and nobody
  // frees it. Must not be null, because texts_fit builds a string_view from it.
  const char* name;
  // May be an empty string, as in many kPackTypes rows, but not null, for the same reason as the
  // name.
  const char* description;
};

// Row shape for lists that have no descriptions, such as kMaterials and kSizes. Leaving the member
// out, instead of storing an empty text, is what lets texts_fit tell the two shapes apart at
// compile time.
struct CodeNameRow {
  // Also stored in the packing key and parameter rows, so renumbering a code here breaks the match
  // with them.
  std::int32_t code;
  // In kSizes, two rows with the same code can differ only here: 1114 is both "1-IN OR 25-MM" and
  // "1-IN".
  const char* name;
};

// Codes run 1 to 5 in row order. The descriptions in kValveTypes name the trays in words, not by
// these codes: "Glitsch Ballast" there is code 3 here, "Koch Flexitray" code 4 and "Nutter Float
// valve" code 5.
inline constexpr CodeNameDescRow kTrayTypes[] = {
    {1, "CAPS", "Bubble Cap tray"},
    {2, "SIEVE", "Sieve tray"},
    {3, "BALLAST", "Glitsch Ballast tray"},
    {4, "FLEXI", "Koch Flexitray"},
    {5, "FLOAT", "Nutter Float Valve tray"},
};

// Codes 2 and 3 do not exist.
inline constexpr CodeNameDescRow kTrayFloodingMethods[] = {
    {6, "Bulletin 960", "Koch Bulletin 960."},
    {7, "Bulletin 960-1", "Koch Bulletin 960-1."},
    {4, "Glitsch", "Glitsch method."},
    {8, "Glitsch6", "Glitsch method.  Bulletin 4900, edition 6."},
    {1, "Fair", "Fair method."},
    {9, "Kister & Haas", "Method of Kister & Haas."},
    {5, "User", "User-supplied method."},
    {10, "FAIR72", "Updated representation of Fair's flood curves."},
    {11, "SDO72", "Smith, Dresser, Ohlswager jet flood correlation."},
};

// Rows of kTrayFloodingMethods offered per tray type, in the order the queries return them.
inline constexpr int kRatingFloodRowsCapsSieveBallast[] = {2, 3, 4, 5, 7, 8};
// The numbers are zero-based row positions, not method codes. Row 2 is Glitsch (code 4), row 5 is
// Kister & Haas (code 9) and row 6 is User (code 5); read as a code, 5 would wrongly give User.
// Inserting or moving a row in kTrayFloodingMethods therefore means renumbering this list and the
// two beside it, and no compile-time check here catches a miss.
inline constexpr int kSizingFloodRowsCapsSieve[] = {2, 5, 6};
// Rows 0 and 1 are the two Koch bulletins, codes 6 and 7. Neither appears in the lists for the
// other tray types, which start at row 2.
inline constexpr int kFloodRowsFlexi[] = {0, 1};

// Codes 11 and 12 do not exist; "WALLIS" is accepted by the name look-up for code 19.
inline constexpr CodeNameDescRow kPackDPMethods[] = {
    {10, "ECKERT", "The Eckert Generalized Pressure Drop Correlation (GPDC)."},
    {13, "STICHLM", "The Stichlmair model for flooding, pressure drop and holdup."},
    {14, "USER", "User-supplied method for flooding and pressure drop."},
    {16, "GPDC-85", "The Generalized Pressure Drop Correlation (GPDC) based on the 1985 paper."},
    {17, "SLE", "The Sherwood-Leva-Eckert version of the Generalized Pressure Drop Correlation (GPDC)."},
    {18, "ROBBINS", "The Robbins Generalized Pressure Drop Correlation (GPDC)."},
    {19, "WALLIS-MORVO", "The Wallis/Morvo model for flooding and pressure drop."},
    {15, "RASCHIG", "The Raschig 2009 method for flooding, pressure drop and holdup."},
    {20, "BILLET-99", "The Billet-Schultes 1999 method for flooding, pressure drop and holdup."},
};

// Rows are grouped by the tray they belong to: two for Glitsch Ballast, ten for Koch Flexitray,
// two for Nutter Float. That is why codes 12 to 14 stand before 10 and 11, and why code minus one
// is no index: code 10 sits at position 12. The tray restriction exists only as description text;
// no field carries it, so code that must enforce it needs its own rule.
inline constexpr CodeNameDescRow kValveTypes[] = {
    {1, "V-1", "Valve type V-1, allowed for Tray Type=Glitsch Ballast only."},
    {2, "V-4", "Valve type V-4, allowed for Tray Type=Glitsch Ballast only."},
    {3, "A-14", "Valve type A-14, allowed for Tray Type=Koch Flexitray only."},
    {4, "A-16", "Valve type A-16, allowed for Tray Type=Koch Flexitray only."},
    {5, "T-14", "Valve type T-14, allowed for Tray Type=Koch Flexitray only."},
    {6, "T-16", "Valve type T-16, allowed for Tray Type=Koch Flexitray only."},
    {7, "A-18", "Valve type A-18, allowed for Tray Type=Koch Flexitray only."},
    {8, "T-18", "Valve type T-18, allowed for Tray Type=Koch Flexitray only."},
    {9, "K-8", "Valve type K-8, allowed for Tray Type=Koch Flexitray only."},
    {12, "S", "Valve type S, allowed for Tray Type=Koch Flexitray only."},
    {13, "AO", "Valve type AO, allowed for Tray Type=Koch Flexitray only."},
    {14, "TO", "Valve type TO, allowed for Tray Type=Koch Flexitray only."},
    {10, "BDP", "Valve type BDP, allowed for Tray Type=Nutter Float valve only."},
    {11, "BDH", "Valve type BDH, allowed for Tray Type=Nutter Float valve only."},
};

// Listed from thickest to thinnest while the codes fall from 6 to 1, so a higher code means
// thicker metal although the gauge number is lower. The codes differ from those of
// kDeckThicknesses for the same gauge: 10 GAUGE is 6 here and 3 there, 14 GAUGE is 4 here and 1
// there. A code must not be carried from one list to the other.
inline constexpr CodeNameDescRow kValveThicknesses[] = {
    {6, "10 GAUGE", "Corresponds to 0.134 in, or 3.40 mm"},
    {5, "12 GAUGE", "Corresponds to 0.104 in, or 2.64 mm."},
    {4, "14 GAUGE", "Corresponds to 0.074 in, or 1.88 mm."},
    {3, "16 GAUGE", "Corresponds to 0.060 in, or 1.52 mm."},
    {2, "18 GAUGE", "Corresponds to 0.050 in, or 1.27 mm."},
    {1, "20 GAUGE", "Corresponds to 0.037 in, or 0.94 mm."},
};

// A separate code set from kMaterials: 1 is carbon steel here but PLASTIC there, and 2 is
// stainless steel here but METAL there. Rows are not in code order either; LEAD, code 9, is fourth
// and MONEL, code 4, is sixth.
inline constexpr CodeNameDescRow kValveMaterials[] = {
    {1, "CS", "Carbon steel."},
    {2, "SS", "Stainless steel."},
    {3, "NI", "Nickel."},
    {9, "LEAD", "Lead."},
    {5, "TI", "Titanium."},
    {4, "MONEL", "Monel."},
    {6, "HASTELLOY", "Hastelloy."},
    {7, "ALUMINUM", "Aluminum."},
    {8, "COPPER", "Copper."},
};

// The name shows both units, the description only the inch value with its unit in angle brackets.
// The spelling is uneven, with a leading zero in "0.5 IN" but not in ".313 IN" and two blanks in
// "0.375  <IN>"; tidying it would change the catalogue's texts. The name of code 3 has 18
// characters, one below the longest that kNameField allows.
inline constexpr CodeNameDescRow kValveLifts[] = {
    {1, ".313 IN (7.95 MM)", "0.313 <IN>"},
    {2, ".375 IN (9.53 MM)", "0.375  <IN>"},
    {3, ".438 IN (11.13 MM)", "0.438 <IN>"},
    {4, "0.5 IN (12.7 MM)", "0.5 <IN>"},
};

// Thickest first, codes falling from 4 to 1, so the row at position i has code 4 - i. For example,
// position 1 is code 3, the 10 GAUGE deck of .134 in.
inline constexpr CodeNameDescRow kDeckThicknesses[] = {
    {4, "3 GAUGE", "Corresponds to .250 in, or 6.35 mm."},
    {3, "10 GAUGE", "Corresponds to .134 in, or 3.40 mm."},
    {2, "12 GAUGE", "Corresponds to .104 in, or 2.64 mm."},
    {1, "14 GAUGE", "Corresponds to .074 in, or 1.88 mm."},
};

// Here the code follows the size: height in inches is code times 0.5, so code 3 gives 1.5 in, or
// 38.1 mm. This is a property of these three rows only; kCapDiameters has no such rule.
inline constexpr CodeNameDescRow kSkirtHeights[] = {
    {1, "0.5 IN (12.7 MM)", "0.5 <IN>"},
    {2, "1.0 IN (25.4 MM)", "1.0 <IN>"},
    {3, "1.5 IN (38.1 MM)", "1.5 <IN>"},
};

// The code is easily mistaken for the diameter: code 3 is the 6 in cap, while the 3 in cap is code
// 1.
inline constexpr CodeNameDescRow kCapDiameters[] = {
    {1, "3 IN (76.2 MM)", "3 <IN>"},
    {2, "4 IN (101.6 MM)", "4 <IN>"},
    {3, "6 IN (152.4 MM)", "6 <IN>"},
};

// The names are in mixed case, unlike the upper-case names of most other lists, so a comparison
// that respects case has to use "Sharp" and "Radius" as written.
inline constexpr CodeNameDescRow kEdgeTypes[] = {
    {1, "Sharp", "Sharp downcomer edge."},
    {2, "Radius", "Radius downcomer edge."},
};

// Codes 1 and 3; there is no 2.
inline constexpr CodeNameDescRow kNutterFittings[] = {
    {1, "Morvo 90", "Morvo 1990."},
    {3, "Morvo 96", "Morvo 1996."},
};

// The code is the process-wide packing-database revision.
inline constexpr CodeNameDescRow kPackingDBs[] = {
    {0, "LATEST", "The latest packing database"},
    {1, "REV1", "The packing database in Zq REV1 w/o corrections or revisions"},
    {2, "REV2", "The packing database revised in Zq REV2"},
    {3, "REV3", "The packing database revised in Zq REV3"},
    {4, "REV4", "The packing database revised in Zq REV4"},
    {5, "REV5", "REV5 packing database"},
};

// Code 3 is carried by two rows: a look-up by code gives "GLITSCH"; the names tell them apart.
inline constexpr CodeNameDescRow kVendors[] = {
    {3, "GLITSCH", "Glitsch, a KOCH subsidiary"},
    {3, "MTL", "The Mass Transfer, Ltd. company"},
    {4, "NORTON", "The Norton company"},
    {6, "GENERIC", "No particular vendor"},
    {9, "RASCHIG", "The Raschig GMBH company"},
    {8, "SULZER", "The Sulzer company"},
    {7, "KOCH", "Koch-Glitsch, LP"},
    {10, "CEILCOTE", "Ceilcote Air Pollution Control"},
    {11, "QVF", "QVF Engineering GmbH"},
    {12, "KOCHKNIG", "Koch-Knight LLC"},
    {13, "VFF", "Vereinigte Fullkorper-Fabriken GmbH"},
    {14, "JAEGER", "Jaeger Products, Inc."},
    {15, "MONTZ", "Julius Montz GmbH"},
};

// Defaults of the parameter retrieval for a vendor or material not given.
inline constexpr std::int32_t kGenericVendor = 6;
// Has to stay equal to the code of the "STANDARD" row in kMaterials; nothing ties the two together
// at compile time. The value is also a stored key, not just a default: the parameter row {504, 7,
// 8, 614, ...} is MELLAPAK, STANDARD, SULZER, 250Y. Do not swap it with kGenericVendor, since 7 as
// a vendor is KOCH.
inline constexpr std::int32_t kStandardMaterial = 7;

// Codes 8 and 9 have no row, and CARBON (4) stands after METAL-32 (5) and METAL-16 (6), so a code
// cannot serve as an index. For example, code 4 is at position 5.
inline constexpr CodeNameRow kMaterials[] = {
    {1, "PLASTIC"},
    {2, "METAL"},
    {3, "CERAMIC"},
    {5, "METAL-32"},
    {6, "METAL-16"},
    {4, "CARBON"},
    {7, "STANDARD"},
    {10, "GLASS"},
};

// Codes below 100 are random packings, from 100 up structured packings. A description that the
// catalogue does not word stays empty.
inline constexpr CodeNameDescRow kPackTypes[] = {
    {2, "CMR", "Cascade mini-ring"},
    {1, "BERL", ""},
    {10, "INTX", ""},
    {15, "PALL", ""},
    {16, "RASCHIG", ""},
    {25, "SUPER-RING", ""},
    {802, "SUPER-PAK", ""},
    {7, "HYPAK", ""},
    {9, "IMTP", ""},
    {11, "SUPER-INTX", ""},
    {18, "SNOWFLAKE", ""},
    {3, "COIL", ""},
    {4, "DIXON", ""},
    {5, "HELI", ""},
    {6, "HELIX", ""},
    {8, "I-BALL", ""},
    {12, "LESCHIG", ""},
    {13, "MCMAHON", ""},
    {14, "MESH", ""},
    {17, "SIGMA", ""},
    {200, "GOODLOE", ""},
    {100, "GRID", "Glitsch Grid EF25A structured packing"},
    {511, "CY", ""},
    {512, "KERAPAK", ""},
    {504, "MELLAPAK", "Sulzer Mellapak structured packing"},
    {509, "BX", ""},
    {607, "ISP", ""},
    {19, "FLEXIRING", ""},
    {20, "HCKP", ""},
    {21, "FLEXIMAX", ""},
    {22, "FLEXISADDL", ""},
    {701, "FLEXIPAC", ""},
    {702, "FLEXERAMIC", ""},
    {703, "FLEXIGRID", ""},
    {23, "RALU-RING", ""},
    {24, "RALU-FLOW", ""},
    {801, "RALU-PAK", ""},
    {803, "CROSSFLGRD", ""},
    {26, "TORUSSADDL", ""},
    {27, "STORUSSDDL", ""},
    {28, "NUTTERRING", ""},
    {29, "I-RING", ""},
    {901, "BXPLUS", ""},
    {902, "MELLAPAKPL", ""},
    {903, "SHEET-PACK", "Sheet type structured packing"},
    {904, "WIRE-PACK", "Wire type structured packing"},
    {905, "GRID-PACK", "Grid type structured packing"},
    {906, "MELLACARBN", ""},
    {907, "MELLAGRID", ""},
    {30, "BETA-RING", ""},
    {31, "TELLERETTE", ""},
    {704, "GEMPAK", ""},
    {705, "FLEXIPACHC", ""},
    {201, "DURAPACK", "QVF Engineering GmbH structured packing from borosilicate glass"},
    {32, "FLEXSADLPD", ""},
    {33, "VSP", " VFF VSP random packing"},
    {34, "TRI-PACKS", ""},
    {35, "JAEGERRING", ""},
    {36, "INTALOX-A", ""},
    {804, "RASCHIGPAK", "Raschig Pak"},
    {908, "MONTZPAC", "Montz structured packing"},
    {37, "SUPERRINGPLUS", ""},
    {38, "NEXRING", ""},
    {909, "AYPLUSDC", ""},
    {910, "CYPLUS", ""},
};

// Codes 1114, 1117, 1119, 1120 occur twice (long and short name), 230 to 233 twice under the same
// names; a look-up by code gives the first row. 9999 "STANDARD" matches any size in the
// parameter sets.
inline constexpr CodeNameRow kSizes[] = {
    {201, "NO-0A"},
    {204, "NO-0.5A"},
    {207, "NO-1A"},
    {210, "NO-1"},
    {212, "NO-2A"},
    {215, "NO-2"},
    {216, "NO-3A"},
    {202, "NO-0P"},
    {205, "NO-0.5P"},
    {208, "NO-1P"},
    {211, "NO-1.5P"},
    {213, "NO-2P"},
    {217, "NO-3P"},
    {219, "NO-4P"},
    {221, "NO-5P"},
    {203, "NO-0"},
    {206, "NO-0.5"},
    {209, "NO-1X"},
    {214, "NO-2X"},
    {218, "NO-3"},
    {222, "NO-5"},
    {223, "NO-7"},
    {1109, "0.5-IN OR 13-MM"},
    {1114, "1-IN OR 25-MM"},
    {1117, "1.5-IN OR 38-MM"},
    {1119, "2-IN OR 50-MM"},
    {1107, "0.25-IN OR 6-MM"},
    {1112, "0.75-IN OR 19-MM"},
    {1120, "3-IN OR 75-MM"},
    {1108, "0.375-IN OR 10-MM"},
    {1111, "0.625-IN OR 16-MM"},
    {1121, "3.5-IN OR 90-MM"},
    {110, "15-MM"},
    {114, "25-MM"},
    {116, "35-MM"},
    {118, "40-MM"},
    {119, "50-MM"},
    {121, "90-MM"},
    {117, "38-MM"},
    {127, "80-MM"},
    {1115, "1.25-IN OR 30-MM"},
    {1110, "0.6-IN OR 15-MM"},
    {1116, "1.375-IN OR 35-MM"},
    {1118, "1.6-IN OR 40-MM"},
    {234, "NO-0.1"},
    {224, "NO-0.3"},
    {225, "NO-0.7"},
    {226, "NO-1.5"},
    {227, "NO-0.6"},
    {228, "NO-1.75"},
    {229, "NO-2.5"},
    {235, "NO-1.2"},
    {230, "NO-2K"},
    {231, "NO-3K"},
    {232, "NO-2R"},
    {233, "NO-3R"},
    {402, "300"},
    {410, "250"},
    {301, "II"},
    {102, "2-MM"},
    {104, "3-MM"},
    {105, "4-MM"},
    {101, "1.5-MM"},
    {1113, "0.875-IN OR 20-MM"},
    {220, "NO-4"},
    {103, "2.5-MM"},
    {106, "5-MM"},
    {1122, "4-IN OR 100-MM"},
    {9999, "STANDARD"},
    {611, "125X"},
    {612, "125Y"},
    {638, "150Y"},
    {628, "170X"},
    {619, "170Y"},
    {640, "200X"},
    {645, "200Y"},
    {613, "250X"},
    {614, "250Y"},
    {629, "250HC"},
    {646, "350HC"},
    {630, "300X"},
    {632, "300Y"},
    {615, "350X"},
    {616, "350Y"},
    {617, "500X"},
    {618, "500Y"},
    {631, "750X"},
    {624, "750Y"},
    {701, "1T"},
    {702, "2T"},
    {703, "3T"},
    {704, "4T"},
    {705, "5T"},
    {115, "30-MM"},
    {123, "45-MM"},
    {124, "60-MM"},
    {401, "200"},
    {403, "400"},
    {404, "700"},
    {606, "2Y"},
    {710, "700Y"},
    {601, "1X"},
    {602, "1Y"},
    {620, "1.4X"},
    {603, "1.4Y"},
    {621, "1.6X"},
    {604, "1.6Y"},
    {605, "2X"},
    {622, "2.5X"},
    {607, "2.5Y"},
    {608, "3X"},
    {609, "3Y"},
    {623, "4X"},
    {610, "4Y"},
    {405, "28"},
    {406, "48"},
    {407, "88"},
    {501, "STYLE-2"},
    {502, "STYLE-3"},
    {128, "125-MM"},
    {627, "250YC"},
    {408, "25"},
    {409, "50"},
    {1114, "1-IN"},
    {1117, "1.5-IN"},
    {1119, "2-IN"},
    {1120, "3-IN"},
    {637, "250Y-HC"},
    {641, "P40Y"},
    {643, "P64X"},
    {642, "P64Y"},
    {644, "P90X"},
    {651, "40Y"},
    {648, "40AF"},
    {652, "64X"},
    {653, "64Y"},
    {654, "90X"},
    {655, "B1-250MN"},
    {656, "B1-350MN"},
    {657, "A3-500M"},
    {633, "202Y"},
    {634, "252Y"},
    {639, "352Y"},
    {635, "452Y"},
    {647, "602Y"},
    {636, "752Y"},
    {129, "NO.15"},
    {130, "NO.25"},
    {131, "NO.40"},
    {132, "NO.50"},
    {133, "NO.70"},
    {230, "NO-2K"},
    {231, "NO-3K"},
    {232, "NO-2R"},
    {233, "NO-3R"},
    {706, "1YHC"},
    {707, "2YHC"},
    {853, "2A"},
    {855, "3A"},
    {2111, "NO-15"},
    {2114, "NO-25"},
    {2117, "NO-40"},
    {2119, "NO-50"},
    {2120, "NO-70"},
};

// Correlation methods of packed columns; the code is the position in the list (1 up).
inline constexpr CodeNameDescRow kMassTransferMethods[] = {
    {1, "ONDA-68", "The Onda et al 1968 correlation for mass transfer."},
    {2, "BRAVO-FAIR82", "The Bravo and Fair 1982 correlation for mass transfer."},
    {3, "BILLET-93", "The Billet and Schultes 1993 correlation for mass transfer."},
    {4, "RASCHIG", "The Raschig 2009 correlation for mass transfer."},
    {5, "BILLET-99", "The Billet and Schultes 1999 correlation for mass transfer."},
    {6, "BRF-85", "The Bravo et al. 1985 correlation for mass transfer."},
    {7, "BRF-92", "The Bravo et al. 1992 correlation for mass transfer."},
    {8, "HANLEY-PA10", "The HanleyPall 2010 correlation for mass transfer."},
    {9, "HANLEY-IM10", "The HanleyIMTP 2010 correlation for mass transfer."},
    {10, "HANLEY-ST10", "The HanleyStruc 2010 correlation for mass transfer."},
    {11, "GENERALIZED", "Generalized correlation for mass transfer. See Help for details."},
    {12, "USER", "User-supplied method for mass transfer."},
};

// MOD-TSAI takes code 6, which pushes the later methods one above their codes in
// kMassTransferMethods: BRF-85 is 6 there and 7 here, USER is 12 there and 13 here. A method code
// therefore needs its list to have a meaning. The correlation-list tables avoid the problem by
// storing names, so one string can serve both kinds.
inline constexpr CodeNameDescRow kInterfacialAreaMethods[] = {
    {1, "ONDA-68", "The Onda et al 1968 correlation for interfacial area."},
    {2, "BRAVO-FAIR82", "The Bravo and Fair 1982 correlation for interfacial area."},
    {3, "BILLET-93", "The Billet and Schultes 1993 correlation for interfacial area."},
    {4, "RASCHIG", "The Raschig 2009 correlation for interfacial area."},
    {5, "BILLET-99", "The Billet and Schultes 1999 correlation for interfacial area."},
    {6, "MOD-TSAI", "Use modified Tsai equation for interfacial area"},
    {7, "BRF-85", "The Bravo et al. 1985 correlation for interfacial area."},
    {8, "BRF-92", "The Bravo et al. 1992 correlation for interfacial area."},
    {9, "HANLEY-PA10", "The HanleyPall 2010 correlation for interfacial area."},
    {10, "HANLEY-IM10", "The HanleyIMTP 2010 correlation for interfacial area."},
    {11, "HANLEY-ST10", "The HanleyStruc 2010 correlation for interfacial area."},
    {12, "GENERALIZED", "Generalized correlation for interfacial area. See Help for details."},
    {13, "USER", "User-supplied method for interfacial area."},
};

// The codes are again this list's own: BRF-92 is 2 here, 7 for mass transfer and 8 for interfacial
// area. The name list "STICHLMAIR89,BRF-92,BILLET-93,PERCENT-DATA,USER" thus stands for codes 1,
// 2, 3, 4 and 7. PERCENT-DATA is not a correlation but takes the holdup from a percentage the user
// gives.
inline constexpr CodeNameDescRow kHoldupMethods[] = {
    {1, "STICHLMAIR89", "The Stichlmair et al. 1989 correlation for liquid holdup."},
    {2, "BRF-92", "The Bravo et al. 1992 correlation for liquid holdup."},
    {3, "BILLET-93", "The Billet and Schultes 1993 correlation for liquid holdup."},
    {4, "PERCENT-DATA", "Holdup is calculated from a user-specified percent liquid or percent vapor."},
    {5, "RASCHIG", "The Raschig 2009 correlation for liquid holdup."},
    {6, "BILLET-99", "The Billet and Schultes 1999 correlation for liquid holdup."},
    {7, "USER", "User-supplied method for liquid holdup."},
};

// Texts must fit the record fields with their terminating NUL.
inline constexpr std::size_t kNameField = 20;
// Counts the NUL, so a description can have at most 99 characters. The method lists in
// CorrelationListRow state the same limit of 99.
inline constexpr std::size_t kDescriptionField = 100;

// Being constexpr, the check can run in a static_assert, so an overlong text stops the build
// instead of being cut or overrunning a field. An array argument does not let the compiler deduce
// Row through the span; name it, as in texts_fit<CodeNameDescRow>(kTrayTypes). Each text pointer
// must be non-null.
template <class Row>
constexpr bool texts_fit(std::span<const Row> rows) {
  // Stops at the first text that is too long; the result does not tell which row it was.
  for (const Row& r : rows) {
    // size() leaves out the NUL, hence >= and not >. A name of 19 characters takes 20 bytes and
    // passes; one of 20 would need 21 and fails.
    if (std::string_view(r.name).size() >= kNameField) return false;
    // CodeNameRow has no description, so an ordinary if would not compile for it. Because r
    // depends on the template parameter, the requires test simply turns false there and the branch
    // is dropped.
    if constexpr (requires { r.description; }) {
      // Same bound as for the name: 99 characters pass, 100 fail. An empty description has size 0
      // and passes.
      if (std::string_view(r.description).size() >= kDescriptionField) return false;
    }
  }
  // Also reached for an empty span. True speaks of lengths only, not of unique codes or row order.
  return true;
}

}  // namespace kolm::catalogue
