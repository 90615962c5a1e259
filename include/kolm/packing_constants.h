// Correlation constant sets of a packing: corrugation geometry, Stichlmair, Raschig and Wallis
// constants. Each set is a base class of the packing specification (CQVPacking).
//
// A constant that the catalogue supplied and the host did not give is stored as the hidden marker
// -1e35: the host sees it as hidden, the calculation receives the catalogue value.
#pragma once

#include "kolm/kolm_api.h"

class KOLM_API CCorrugation {
 public:
  CCorrugation();
  CCorrugation(const CCorrugation&) = default;
  CCorrugation& operator=(const CCorrugation&) = default;
  virtual ~CCorrugation();

  double CorrugationAngle;  // degrees
  double CorrugationBase;   // m
  double CorrugationSide;   // m
  double CrimpHeight;       // m

 protected:
  void getCorrugation(double* base, double* side, double* crimpHeight, double* angle);
  void setCorrugation(double base, double side, double crimpHeight, double angle);
  // Each length below the missing marker becomes hidden; the angle is kept.
  void HideCorrugation();
  void InitCorrugation();
};

class KOLM_API CStichlmairConst {
 public:
  CStichlmairConst();
  CStichlmairConst(const CStichlmairConst&) = default;
  CStichlmairConst& operator=(const CStichlmairConst&) = default;
  virtual ~CStichlmairConst();

  void getStichlmairConst(double* c1, double* c2, double* c3);
  // All three or none: any value outside [-1e8, 1e8] leaves the whole set missing.
  int setStichlmairConst(double c1, double c2, double c3);
  void InitStichlmairConst();

  double C1;
  double C2;
  double C3;
};

// The seven Raschig constants, declared in their record order (CL, CV, RaschigConst1..5). The
// accessors take them in the order RaschigConst1, RaschigConst2, CL, RaschigConst3,
// RaschigConst4, RaschigConst5, CV.
class KOLM_API CRaschigConst {
 public:
  CRaschigConst();
  CRaschigConst(const CRaschigConst&) = default;
  CRaschigConst& operator=(const CRaschigConst&) = default;
  virtual ~CRaschigConst();

  void getRaschigConst(double* r1, double* r2, double* cl, double* r3, double* r4, double* r5, double* cv);
  // Stored without a check, each value of 1e35 or more as exactly 1e35 and -0 as +0; the getters
  // read a value that is not finite as 1e35.
  void setRaschigConst(double r1, double r2, double cl, double r3, double r4, double r5, double cv);
  double getCL();
  double getCV();
  // Each constant below the missing marker becomes hidden.
  void HideRaschigConst();
  void InitRaschigConst();

  double CL;
  double CV;
  double RaschigConst1;
  double RaschigConst2;
  double RaschigConst3;
  double RaschigConst4;
  double RaschigConst5;
};

// The nine constants of the Wallis packing model, in the model's order.
class KOLM_API CWallisConst {
 public:
  CWallisConst();
  CWallisConst(const CWallisConst&) = default;
  CWallisConst& operator=(const CWallisConst&) = default;
  virtual ~CWallisConst();

  void getWallisConst(double* w1, double* w2, double* w3, double* w4, double* w5, double* w6, double* w7,
                      double* w8, double* w9);
  // All nine or none: any value outside [-1e8, 1e8] leaves the whole set missing.
  int setWallisConst(double w1, double w2, double w3, double w4, double w5, double w6, double w7, double w8,
                     double w9);
  void InitWallisConst();

  double WallisConst[9];
};
