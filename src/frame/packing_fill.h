// Completion of a packing parameter record from the catalogue.
#pragma once

#include "kolm/catalogue.h"

class CQVKOLMResult;

// Identity checks, key table, parameter set of the revision in force and corrugation geometry;
// the outcome (code 0 or the failure) goes to *result. Packings that the catalogue completes
// from elsewhere are left untouched.
void FillPackingParameters(CQVKOLMResult* result, int resetCodes, PackingParam_Type* params,
                           CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                           CodeName_Type* size);
