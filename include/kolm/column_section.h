// What every column section has in common: the user-routine data, the section base (section
// and iteration number, factors, stage range, section results, exchange arrays of a running
// calculation) and the rating mix-in (diameter to rate, jet-flooding limit).
#pragma once

#include <cstdint>

#include "kolm/kolm_api.h"

class CQVKOLMDynArray;
class CQVKOLMResult;
class CQVKOLMResults;
class CQVKOLMDiagnostic;
class CQVStage;

// Data handed to a user-supplied rating or sizing routine.
class KOLM_API CQVKOLMUserRoutine {
 public:
  CQVKOLMUserRoutine();
  CQVKOLMUserRoutine(const CQVKOLMUserRoutine&) = default;
  CQVKOLMUserRoutine& operator=(const CQVKOLMUserRoutine&) = default;
  virtual ~CQVKOLMUserRoutine();

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVKOLMUserRoutine
  // Length of the host's user real work array.
  int setNumberOfReals(int value);
  int getNumberOfReals();
  // Length of the host's user integer work array.
  int setNumberOfIntegers(int value);
  int getNumberOfIntegers();
  // ---- end of generated declarations

  std::int64_t* UserIntegers;  // the host's user integer work array
  double* UserReals;           // the host's user real work array
  std::int64_t UserRoutine;    // user-routine cell; 0 on the object road
  int NumberOfReals;
  int NumberOfIntegers;
  // Exchange-array positions (integer array) of the three cells above.
  int IdxUserRoutine;
  int IdxNumberOfReals;
  int IdxNumberOfIntegers;
};

// Base of the four section kinds.
class KOLM_API CQVColumnSectionBase : public CQVKOLMUserRoutine {
 public:
  // The common per-stage blocks 0..15 of the real exchange array.
  static constexpr int kCommonBlocks = 16;

  CQVColumnSectionBase();
  CQVColumnSectionBase(const CQVColumnSectionBase&) = default;
  CQVColumnSectionBase& operator=(const CQVColumnSectionBase&) = default;
  ~CQVColumnSectionBase() override;

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVColumnSectionBase
  // The host's iteration counter; the packing engine files repeated messages by it.
  int setIterationNumber(int value);
  int getIterationNumber();
  // Number of the section in the column, quoted in messages.
  int setSectionNumber(int value);
  int getSectionNumber();
  // Over-design factor; the engines multiply the stage flows by it.
  int setOverDesignFactor(double value);
  double getOverDesignFactor();
  // System (foaming) factor of the capacity correlations.
  int setSystemFoamingFactor(double value);
  double getSystemFoamingFactor();
  // N, stages in the whole column.
  int getNumberOfStagesInColumn();
  // EndingStage - StartingStage + 1.
  int getNumberOfStagesInSection();
  // First column stage of the section (1-based).
  int getStartingStage();
  // Last column stage of the section.
  int getEndingStage();
  // Section pressure drop (result) [Pa].
  double getDPRes();
  // Section diameter (result of sizing) [m].
  double getDiameterRes();
  // ---- end of generated declarations

  double DPRes;        // section pressure drop (result), Pa
  double DiameterRes;  // section diameter (result of sizing), m
  int IterationNumber;
  double* RealArray;       // exchange arrays of the running calculation
  std::int64_t* IntArray;
  int SectionNumber;
  int CalculationKind;  // 1 sizing, 2 rating
  double OverDesignFactor;
  double SystemFoamingFactor;
  int NumberOfStagesInColumn;
  int NumberOfStagesInSection;
  int StartingStage;
  int EndingStage;

  // Exchange-array layout of the running calculation.
  int IntArraySize;
  int RealArraySize;
  int IdxResults;                  // I0
  int IdxDiagnostic;               // I1
  int IdxDiagLevel;                // I2
  int IdxCalculationKind;          // I3
  int IdxIterationNumber;          // I4
  int IdxSectionNumber;            // I8
  int IdxStartingStage;            // I9
  int IdxEndingStage;              // I10
  int IdxNumberOfStagesInSection;  // I11
  int IdxOverDesignFactor;         // R0
  int IdxSystemFoamingFactor;      // R1
  int IdxJetFloodingLimit;         // R2
  int IdxDiameter;                 // R3
  int IdxDPRes;                    // R4
  int IdxDiameterRes;              // R5
  int BlockBase[kCommonBlocks];    // first cell of per-stage block k

 private:
  // Storage of the exchange arrays, kept with the section between calculations so that a
  // repeated Calculate reuses it; it grows when a layout needs more cells. A copy of a section
  // starts with no storage of its own.
  class ExchangeStorage {
   public:
    ExchangeStorage() = default;
    ExchangeStorage(const ExchangeStorage&) {}
    ExchangeStorage& operator=(const ExchangeStorage&) { return *this; }
    ~ExchangeStorage() {
      delete[] ints;
      delete[] reals;
    }
    std::int64_t* ints = nullptr;
    double* reals = nullptr;
    int int_cells = 0;
    int real_cells = 0;
  };
  ExchangeStorage Storage;
  // The last stage range given, when it was refused, so that the input check can say what was
  // wrong with it.
  struct StageRange {
    bool refused = false;
    int column = 0, start = 0, end = 0;
  };
  StageRange RefusedRange;

 protected:
  // 0 when 1 <= n <= 9999, else 900000057.
  static int CheckStage(int n);
  // Declares the stage range; on failure the four stage counts are left missing.
  int setStagesBase(int nColumn, int start, int end);
  // Sets the four stage counts to IMISS.
  void ClearStageCounts();
  // `create` replaces the objects of `stages` by one per section stage. When it fails the list
  // is left empty and the four stage counts missing, so no count claims a stage that has no
  // object. Any exception gives 900000059.
  int CreateStages(CQVKOLMDynArray& stages, int (*create)(CQVKOLMDynArray& stages, int count, int first));
  // setStagesBase, then `create` replaces the objects of `stages` by one per section stage.
  // A failed range leaves the list as it was; when `create` fails the counts are left
  // missing as well. Any exception gives 900000059.
  int setStagesWith(int nColumn, int start, int end, CQVKOLMDynArray& stages,
                    int (*create)(CQVKOLMDynArray& stages, int count, int first));

  // Checks the stage counts and the ten required quantities of every stage of the list
  // (items are the CQVStage parts of the stage objects). Code 0 when all are present.
  CQVKOLMResult CheckInputColumnSectionBase(CQVKOLMDynArray& stages);

  // Positions of the common head (I0-I11, R0-R5).
  void setIdxColumnSectionBase();
  // Positions of the common per-stage blocks: block k starts at first + k N.
  void setIdxStageBlocks(int first);
  // Real-array cell of block base `base` for section stage i.
  int StageCell(int base, int i) const { return base + StartingStage + i - 1; }

  // Points both arrays at the section's storage with the sizes of the layout, filled with the
  // missing markers; the storage grows when it is too small. 900000001 (no arrays) when it
  // cannot grow.
  int ObtainArrays();
  // Ends the arrays of the running calculation; the storage stays with the section.
  void ReleaseArrays();
  // Files a failed check's record: 0 without a results list, else addError's code.
  static int FileCheckFailure(CQVKOLMResults* results, const CQVKOLMResult& failed);
  // Steps of a calculation after its checks passed and its layout was assigned: obtains the
  // arrays, runs `exchange` (inputs, engine, results) and releases them. 900000001 when the
  // arrays cannot be obtained; when `exchange` throws, a record 900000059 is filed (with a
  // results list) and 900000059 returned; else what `exchange` returned.
  int RunExchange(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic,
                  int (*exchange)(CQVColumnSectionBase& section, CQVKOLMResults* results,
                                  CQVKOLMDiagnostic* diagnostic));

  // Writes the common head and the stage input blocks 1, 3-15. Returns 0.
  int ToArrayColumnSectionBase(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic,
                               CQVKOLMDynArray& stages);
  // DPRes from R4 and DiameterRes from R5. Returns 0.
  int FromArrayColumnSectionBase();
};

// Mix-in of the two rating sections.
class KOLM_API CQVRatingSection {
 public:
  CQVRatingSection();
  CQVRatingSection(const CQVRatingSection&) = default;
  CQVRatingSection& operator=(const CQVRatingSection&) = default;
  virtual ~CQVRatingSection();

  // ---- generated from the field tables (scripts/generate_c_headers.cpp): CQVRatingSection
  // Jet-flooding limit as a fraction; handed to the engines, whose drivers do not use it.
  int setJetFloodingLimit(double value);
  double getJetFloodingLimit();
  // Column diameter to rate [m].
  int setDiameter(double value);
  double getDiameter();
  // ---- end of generated declarations

  double JetFloodingLimit;
  double Diameter;
};
