/* C interface of the packing specification: completing a packing parameter record from the
 * catalogue, the default pressure-drop method, the packing database revision, and the correlation
 * lists of a packing. Every function returns 0 or a result code (the list functions a count or a
 * position); no exception leaves them (900000059 when one is caught, 0 or -1 for the lists). */
#ifndef KOLM_PACKING_SPECIFICATION_C_H
#define KOLM_PACKING_SPECIFICATION_C_H

#include "kolm/catalogue.h"
#include "kolm/kolm_api.h"

/* The record's reals are read and handed back with each value of 1e35 or more as exactly 1e35
 * (missing) and -0 as +0. */
KOLM_EXTERN_C KOLM_API int QVKOLM_FillPackingParamsC(int emptyFirst, int resetCodes, PackingParam_Type* params,
                                                     CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                                     CodeName_Type* material, CodeName_Type* size);
KOLM_EXTERN_C KOLM_API int QVKOLM_GetPackingDPMethodC(int mode, CodeNameDesc_Type* packType,
                                                      CodeNameDesc_Type* vendor, CodeNameDesc_Type* requestedMethod,
                                                      CodeNameDesc_Type* methodOut, int* flag1, int* flag2,
                                                      int option);
/* Sets the process-wide packing database revision (KOLM_DBVER, kolm/catalogue.h) from the record's
 * name, which must equal the name of a revision exactly ("LATEST", "REV1" to "REV5"); the record's
 * code is not read. The record takes the revision's code and description, and 0 is returned. An
 * empty or unknown name sets the latest revision (0), leaves code 0 and an empty description in
 * the record and returns 500000002. A null record refuses the call (kolm/platform.h): 900000059,
 * the revision unchanged. */
KOLM_EXTERN_C KOLM_API int QVKOLM_SetPackingDB(CodeNameDesc_Type* revision);
/* Reads the revision in force into the record's code and fills its name and description; returns
 * 0, or 500000002 with an empty name and description for a revision outside 0 to 5. */
KOLM_EXTERN_C KOLM_API int QVKOLM_GetPackingDB(CodeNameDesc_Type* revision);

/* Correlation lists. listOut must hold CQVPacking::kCorrelationListSize (128) characters. */
KOLM_EXTERN_C KOLM_API int QVKOLM_getNumberOfCorrelationsForPacking(int* kind, char* key, char* listOut);
KOLM_EXTERN_C KOLM_API int QVKOLM_findIndexByMethod(char* list, char* name);

#endif
