/* Catalogue of packings and tray hardware: code records, enumerations, the packing parameter
 * record and the C interface of the catalogue queries and of the packing parameter retrieval.
 *
 * The records cross the C interface, so their layouts are fixed: no padding, texts are
 * NUL-terminated within their fields (at most 19 characters in a name, 99 in a description).
 * An empty record has code 99999999 (the integer missing marker) and empty texts. */
#ifndef KOLM_CATALOGUE_H
#define KOLM_CATALOGUE_H

#include <stdint.h>

#include "kolm/kolm_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A coded catalogue item: materials and sizes. 24 bytes. */
typedef struct CodeName_Type {
  int32_t code;
  char name[20];
} CodeName_Type;

/* A coded catalogue item with a description: every other list. 124 bytes. */
typedef struct CodeNameDesc_Type {
  int32_t code;
  char name[20];
  char description[100];
} CodeNameDesc_Type;

/* Packing parameters exchanged between the packing specification and the catalogue retrieval:
 * 27 doubles. Lengths in m, areas per volume in m2/m3, the packing factor in 1/m, the angle in
 * degrees; 1e35 marks a missing value. */
typedef struct PackingParam_Type {
  double NominalDiameter;
  double VoidFraction;
  double SpecificSurfaceArea;
  double PackingFactor;
  double C1;
  double C2;
  double C3;
  double CL;
  double CV;
  double RaschigConst1;
  double RaschigConst2;
  double RaschigConst3;
  double RaschigConst4;
  double RaschigConst5;
  double CorrugationAngle;
  double CorrugationBase;
  double CorrugationSide;
  double CrimpHeight;
  double WallisConst[9];
} PackingParam_Type;

/* Enumerations of the interface: each value is the code of its catalogue list; 99999999 stands
 * for a value not given. */
#define KOLM_CODE_MISSING 99999999

/* In C++ the enumerations are based on int, so that any int a host passes is a valid value. */
#ifdef __cplusplus
#define KOLM_ENUM_BASE : int
#else
#define KOLM_ENUM_BASE
#endif

typedef enum TrayTypeEnum KOLM_ENUM_BASE {
  KOLM_TRAY_CAPS = 1,
  KOLM_TRAY_SIEVE = 2,
  KOLM_TRAY_BALLAST = 3,
  KOLM_TRAY_FLEXI = 4,
  KOLM_TRAY_FLOAT = 5,
  KOLM_TRAY_TYPE_MISSING = KOLM_CODE_MISSING
} TrayTypeEnum;

typedef enum TrayFloodingMethodEnum KOLM_ENUM_BASE {
  KOLM_FLOOD_FAIR = 1,
  KOLM_FLOOD_GLITSCH = 4,
  KOLM_FLOOD_USER = 5,
  KOLM_FLOOD_BULLETIN_960 = 6,
  KOLM_FLOOD_BULLETIN_960_1 = 7,
  KOLM_FLOOD_GLITSCH6 = 8,
  KOLM_FLOOD_KISTER_HAAS = 9,
  KOLM_FLOOD_FAIR72 = 10,
  KOLM_FLOOD_SDO72 = 11,
  KOLM_FLOOD_MISSING = KOLM_CODE_MISSING
} TrayFloodingMethodEnum;

typedef enum PackDPMethodEnum KOLM_ENUM_BASE {
  KOLM_PACKDP_ECKERT = 10,
  KOLM_PACKDP_STICHLM = 13,
  KOLM_PACKDP_USER = 14,
  KOLM_PACKDP_RASCHIG = 15,
  KOLM_PACKDP_GPDC_85 = 16,
  KOLM_PACKDP_SLE = 17,
  KOLM_PACKDP_ROBBINS = 18,
  KOLM_PACKDP_WALLIS_MORVO = 19,
  KOLM_PACKDP_BILLET_99 = 20,
  KOLM_PACKDP_MISSING = KOLM_CODE_MISSING
} PackDPMethodEnum;

typedef enum ValveTypeEnum KOLM_ENUM_BASE {
  KOLM_VALVE_V1 = 1,
  KOLM_VALVE_V4 = 2,
  KOLM_VALVE_A14 = 3,
  KOLM_VALVE_A16 = 4,
  KOLM_VALVE_T14 = 5,
  KOLM_VALVE_T16 = 6,
  KOLM_VALVE_A18 = 7,
  KOLM_VALVE_T18 = 8,
  KOLM_VALVE_K8 = 9,
  KOLM_VALVE_BDP = 10,
  KOLM_VALVE_BDH = 11,
  KOLM_VALVE_S = 12,
  KOLM_VALVE_AO = 13,
  KOLM_VALVE_TO = 14,
  KOLM_VALVE_TYPE_MISSING = KOLM_CODE_MISSING
} ValveTypeEnum;

typedef enum ValveThicknessEnum KOLM_ENUM_BASE {
  KOLM_VALVE_20_GAUGE = 1,
  KOLM_VALVE_18_GAUGE = 2,
  KOLM_VALVE_16_GAUGE = 3,
  KOLM_VALVE_14_GAUGE = 4,
  KOLM_VALVE_12_GAUGE = 5,
  KOLM_VALVE_10_GAUGE = 6,
  KOLM_VALVE_THICKNESS_MISSING = KOLM_CODE_MISSING
} ValveThicknessEnum;

typedef enum ValveMaterialEnum KOLM_ENUM_BASE {
  KOLM_VALVE_CS = 1,
  KOLM_VALVE_SS = 2,
  KOLM_VALVE_NI = 3,
  KOLM_VALVE_MONEL = 4,
  KOLM_VALVE_TI = 5,
  KOLM_VALVE_HASTELLOY = 6,
  KOLM_VALVE_ALUMINUM = 7,
  KOLM_VALVE_COPPER = 8,
  KOLM_VALVE_LEAD = 9,
  KOLM_VALVE_MATERIAL_MISSING = KOLM_CODE_MISSING
} ValveMaterialEnum;

typedef enum ValveLiftEnum KOLM_ENUM_BASE {
  KOLM_VALVE_LIFT_0313_IN = 1,
  KOLM_VALVE_LIFT_0375_IN = 2,
  KOLM_VALVE_LIFT_0438_IN = 3,
  KOLM_VALVE_LIFT_0500_IN = 4,
  KOLM_VALVE_LIFT_MISSING = KOLM_CODE_MISSING
} ValveLiftEnum;

typedef enum DeckThicknessEnum KOLM_ENUM_BASE {
  KOLM_DECK_14_GAUGE = 1,
  KOLM_DECK_12_GAUGE = 2,
  KOLM_DECK_10_GAUGE = 3,
  KOLM_DECK_3_GAUGE = 4,
  KOLM_DECK_THICKNESS_MISSING = KOLM_CODE_MISSING
} DeckThicknessEnum;

typedef enum SkirtHeightEnum KOLM_ENUM_BASE {
  KOLM_SKIRT_05_IN = 1,
  KOLM_SKIRT_10_IN = 2,
  KOLM_SKIRT_15_IN = 3,
  KOLM_SKIRT_HEIGHT_MISSING = KOLM_CODE_MISSING
} SkirtHeightEnum;

typedef enum CapDiameterEnum KOLM_ENUM_BASE {
  KOLM_CAP_3_IN = 1,
  KOLM_CAP_4_IN = 2,
  KOLM_CAP_6_IN = 3,
  KOLM_CAP_DIAMETER_MISSING = KOLM_CODE_MISSING
} CapDiameterEnum;

typedef enum EdgeTypeEnum KOLM_ENUM_BASE {
  KOLM_EDGE_SHARP = 1,
  KOLM_EDGE_RADIUS = 2,
  KOLM_EDGE_TYPE_MISSING = KOLM_CODE_MISSING
} EdgeTypeEnum;

typedef enum NutterFittingEnum KOLM_ENUM_BASE {
  KOLM_NUTTER_MORVO_90 = 1,
  KOLM_NUTTER_MORVO_96 = 3,
  KOLM_NUTTER_FITTING_MISSING = KOLM_CODE_MISSING
} NutterFittingEnum;

/* Refused queries. A query below that takes a record, text or answer pointer refuses a call in
 * which one of them is null: one history line for unit KOLM_REFUSAL_UNIT (kolm/platform.h) names
 * it, nothing is read or written, and the query returns 500000002 (the catalogue's code for an
 * item not given), whatever codes it otherwise returns. */

/* ---- Fixed lists: counts, rows by index (0 or 500000003) and rows by code (0 or 1) ---------- */
KOLM_API int QVKOLM_getNumberOfPackTypes(void);
KOLM_API int QVKOLM_getNumberOfTrayTypes(void);
KOLM_API int QVKOLM_getNumberOfValveTypes(void);
KOLM_API int QVKOLM_getNumberOfValveThicknesses(void);
KOLM_API int QVKOLM_getNumberOfValveMaterials(void);
KOLM_API int QVKOLM_getNumberOfValveLifts(void);
KOLM_API int QVKOLM_getNumberOfDeckThicknesses(void);
KOLM_API int QVKOLM_getNumberOfSkirtHeights(void);
KOLM_API int QVKOLM_getNumberOfCapDiameters(void);
KOLM_API int QVKOLM_getNumberOfEdgeTypes(void);
KOLM_API int QVKOLM_getNumberOfNutterFittings(void);
KOLM_API int QVKOLM_getNumberOfDPMethodForPacking(void);
KOLM_API int QVKOLM_getNumberOfPackingDBs(void);

KOLM_API int QVKOLM_getPackTypeByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getTrayTypeByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getValveTypeByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getValveThicknessByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getValveMaterialByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getValveLiftByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getDeckThicknessByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getSkirtHeightByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getCapDiameterByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getEdgeTypeByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getNutterFittingByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getPackDPMethodByIndex(int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getPackingDBByIndex(int i, CodeNameDesc_Type* out);

KOLM_API int QVKOLM_getPackTypeByCode(int code, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getTrayTypeByCode(int code, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getValveTypeByCode(int code, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getValveThicknessByCode(int code, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getValveMaterialByCode(int code, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getValveLiftByCode(int code, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getDeckThicknessByCode(int code, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getSkirtHeightByCode(int code, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getCapDiameterByCode(int code, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getPackDPMethodByCode(int code, CodeNameDesc_Type* out);

/* ---- Tray flooding methods offered for a tray type ------------------------------------------ */
KOLM_API int QVKOLM_getNumberOfTrayRatingFloodingMethod(TrayTypeEnum type);
KOLM_API int QVKOLM_getNumberOfTraySizingFloodingMethod(TrayTypeEnum type);
KOLM_API int QVKOLM_getTrayRatingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getTraySizingFloodingMethodByIndex(TrayTypeEnum type, int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getTrayRatingFloodingMethodByCode(int code, TrayTypeEnum* type, CodeNameDesc_Type* out);

/* ---- Vendors, materials and sizes of the catalogued packings --------------------------------- */
KOLM_API int QVKOLM_getNumberOfVendors(CodeNameDesc_Type* packType, int* count);
KOLM_API int QVKOLM_getVendorByIndex(CodeNameDesc_Type* packType, int i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getVendorByCode(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_getNumberOfMaterialsC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int* count);
KOLM_API int QVKOLM_getMaterialByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, int i,
                                        CodeName_Type* out);
KOLM_API int QVKOLM_getMaterialByCode(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                      CodeName_Type* out);
KOLM_API int QVKOLM_getNumberOfPackSizesC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                          CodeName_Type* material, int* count);
KOLM_API int QVKOLM_getPackSizeByIndexC(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                        CodeName_Type* material, int i, CodeName_Type* out);
KOLM_API int QVKOLM_getPackSizeByCode(int code, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                      CodeName_Type* material, CodeName_Type* out);

/* ---- Correlation methods picked out of a comma-separated list (0, or 1 when no such entry) --- */
KOLM_API int QVKOLM_findMtrMethodByIndex(const char* list, int* i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_findIntfMethodByIndex(const char* list, int* i, CodeNameDesc_Type* out);
KOLM_API int QVKOLM_findHoldupMethodByIndex(const char* list, int* i, CodeNameDesc_Type* out);

/* Random (1) or structured (0) packing, by pack-type name; 0 or 500000002. */
KOLM_API int QVKOLM_IsRandomPacking(const char* packTypeName, int* isRandom);

/* ---- Packing parameter retrieval, by reference ----------------------------------------------
 * KOLM_RETRPF completes a packing's missing parameters (1e35 or more) from the catalogue row of
 * the parameter set that the packing database revision in force selects (KOLM_DBVER). Arguments:
 * pack type, vendor, material, size codes (in); packing factor, specific surface area, void
 * fraction (each filled when missing); Stichlmair C1, C2, C3 (taken from the row as a set, only
 * when all three are missing); Stichlmair flag (set to 0 when C1 to C3 were taken from the row,
 * also where the row itself holds missing values for them, which then stay 1e35; not written
 * otherwise); nominal size (filled when missing); RaschigConst5, RaschigConst1 to RaschigConst4
 * (out: the row's values, missing ones included); CL, CV (filled when missing); the nine Wallis
 * constants (out, as the Raschig constants); status (0, -1 a value is still missing, -2 no
 * catalogue row: the Raschig and Wallis constants are then 1e35, the rest is left as given). A
 * specific area, void fraction or nominal size below 0, a packing factor that is neither above 0
 * nor a class from -6 to -1, any value not a number, and any value in and out beyond 1e30 in
 * magnitude below the marker (5e32, -1e35), is refused with one line for
 * KOLM_REFUSAL_UNIT naming the argument (" KOLM_RETRPF: SPECIFICAREA OUT OF RANGE") and taken as
 * the value missing: filled from the row as a missing one is. */
KOLM_API void KOLM_RETRPF(const int64_t* packType, const int64_t* vendor, const int64_t* material,
                          const int64_t* size, double* packingFactor, double* specificArea, double* voidFraction,
                          double* c1, double* c2, double* c3, int64_t* stichlmairFlag, double* nominalSize,
                          double* raschig5, double* raschig1, double* raschig2, double* raschig3,
                          double* raschig4, double* cl, double* cv, double* wallis, int64_t* status);

/* Replaces a packing-factor class (-6 to -1) by its value at the given pressure (Pa): above
 * 68947.573 Pa the first row, else the second. A missing pressure (1e35 or more) compares as 1e35
 * and takes the first row, and so does one below 0 or not a number, refused with one line for
 * KOLM_REFUSAL_UNIT (" KOLM_PACKFC_VAC: PRESSURE OUT OF RANGE"). Any other packing factor is
 * handed back as given (-0 as +0, 1e35 or more as 1e35; one that is not a number or lies beyond
 * 1e30 in magnitude, refused with its line, as 1e35). */
KOLM_API void KOLM_PACKFC_VAC(double* packingFactor, const double* pressure);

/* The process-wide packing database revision (0 the latest, 1 to 5 REV1 to REV5; 0 at load): mode 1
 * sets it from *value, any other mode reads it into *value. Any value is stored as given, without
 * a check. The retrieval (KOLM_RETRPF) reads the set of revision 4 or 5 for those revisions (and
 * the latest set for a packing that set lacks) and the latest set for every other value; the
 * default-code search (KOLM_GETDEFS) reads the set of revision 1, 2 or 3 for those revisions (and
 * revision 4's for a pack type that set lacks) and revision 4's for every other value. A revision
 * outside 0 to 5 thus selects the latest set in the retrieval and revision 4's in the default-code
 * search. QVKOLM_SetPackingDB and every packed-segment chart update (kolm/diagrams.h) set it too. */
KOLM_API void KOLM_DBVER(const int64_t* mode, int64_t* value);

/* Default vendor, material and size codes for a pack type and the codes already given: the code
 * on which every row of the revision's set (KOLM_DBVER) that fits the given codes agrees, else a
 * fixed default of the pack type for an output whose code was not given, else 99999999. */
KOLM_API void KOLM_GETDEFS(const int64_t* packType, const int64_t* vendor, const int64_t* material,
                           const int64_t* size, int64_t* vendorOut, int64_t* materialOut, int64_t* sizeOut);

#ifdef __cplusplus
}
#endif

#endif /* KOLM_CATALOGUE_H */
