// The packing of a packed section: catalogue identity, physical parameters and the correlation
// constant sets, completed from the catalogue when the host names a packing. Also reached without
// an object through the static members and the C functions below.
#pragma once

#include "kolm/catalogue.h"
#include "kolm/kolm_api.h"
#include "kolm/packing_constants.h"

class CQVKOLMResult;

class KOLM_API CQVPacking : public CCorrugation, public CStichlmairConst, public CRaschigConst, public CWallisConst {
 public:
  CQVPacking();
  CQVPacking(const CQVPacking&) = default;
  CQVPacking& operator=(const CQVPacking&) = default;
  ~CQVPacking() override;

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVPacking
  // Nominal packing size [m].
  int setNominalDiameter(double value);
  double getNominalDiameter();
  // Void fraction of the packing.
  int setVoidFraction(double value);
  double getVoidFraction();
  // Specific surface area of the packing [m2/m3].
  int setSpecificSurfaceArea(double value);
  double getSpecificSurfaceArea();
  // Packing factor [1/m].
  int setPackingFactor(double value);
  double getPackingFactor();
  // ---- end of generated declarations
  double getSheetThickness();
  // Clears the thickness first; none for MELLAPAK; finite and below 0.008 m (1e35 or more is
  // refused as 1e35 is, -0 stored as +0), with a warning above 0.002 m.
  int setSheetThickness(double x);

  void getPacking(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                  CodeName_Type* size);
  CQVKOLMResult setPacking(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                           CodeName_Type* size);
  void getPacking(int* packType, int* vendor, int* material, int* size);
  bool setPacking(int packType, int vendor, int material, int size, CQVKOLMResult* error);

  CQVKOLMResult FillPackingParams(int resetParams, int resetCodes);
  void InitializeParams();
  void InitializeCodes();
  void InitializeCodesAndParams();
  void Initialize();
  void HideData();

  static int FillPackingParamsC(int emptyFirst, int resetCodes, PackingParam_Type* params,
                                CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                CodeName_Type* size);
  static int GetPackingDPMethodC(int mode, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                 CodeNameDesc_Type* requestedMethod, CodeNameDesc_Type* methodOut, int64_t* flag1,
                                 int64_t* flag2, int option);
  static int SetPackingDB(CodeNameDesc_Type* revision);
  static int GetPackingDB(CodeNameDesc_Type* revision);

  // Correlation methods that apply to a packing named by the key "packType,vendor,material,size"
  // (a field may read "NULL"). kind 1 mass transfer, 2 interfacial area, 3 holdup. The list
  // buffer must hold kCorrelationListSize characters.
  static constexpr int kCorrelationListSize = 128;
  static int getNumberOfCorrelationsForPacking(int* kind, char* key, char* list);
  static int CreateCorrelationList(int* kind, char* key, char* list);
  static int findIndexByMethod(char* list, char* name);

  double VoidFractionRes;
  double SpecificSurfaceAreaRes;
  double NominalDiameter;
  double SheetThickness;
  double VoidFraction;
  double SpecificSurfaceArea;
  double PackingFactor;
  CodeName_Type PackSize;
  CodeName_Type Material;
  CodeNameDesc_Type Vendor;
  CodeNameDesc_Type PackType;

 protected:
  void ToPackingParamStruct(PackingParam_Type* params);
  void FromPackingParamStruct(PackingParam_Type params);
  void setIdxPacking();

 private:
  void getValues(double* nominalDiameter, double* voidFraction, double* specificSurfaceArea, double* packingFactor,
                 double* c1, double* c2, double* c3, double* r1, double* r2, double* cl, double* r3, double* r4,
                 double* r5, double* cv, double* base, double* side, double* crimpHeight, double* angle, double* w1,
                 double* w2, double* w3, double* w4, double* w5, double* w6, double* w7, double* w8, double* w9);
  void setValues(double nominalDiameter, double voidFraction, double specificSurfaceArea, double packingFactor,
                 double c1, double c2, double c3, double r1, double r2, double cl, double r3, double r4, double r5,
                 double cv, double base, double side, double crimpHeight, double angle, double w1, double w2,
                 double w3, double w4, double w5, double w6, double w7, double w8, double w9);
};

#include "kolm/packing_specification_c.h"
