// Column section base: defaults, range-checked setters, stage range and the common part of
// the exchange-array layout.
#include "kolm/column_section.h"

#include <initializer_list>
#include <new>

#include "numeric/real.h"

namespace {
constexpr int kIntMissing = static_cast<int>(kolm::numeric::IMISS);
constexpr double kRealMissing = kolm::numeric::RMISS;
constexpr int kMaxStages = 9999;
}  // namespace

using namespace kolm::frame::section;

KOLM_USER_ROUTINE_CHECKED(KOLM_DEFINE_CHECKED)
KOLM_COLUMN_SECTION_CHECKED(KOLM_DEFINE_CHECKED)
KOLM_COLUMN_SECTION_READ_ONLY(KOLM_DEFINE_READ_ONLY)
KOLM_RATING_SECTION_CHECKED(KOLM_DEFINE_CHECKED)

CQVKOLMUserRoutine::CQVKOLMUserRoutine()
    : UserIntegers(nullptr),
      UserReals(nullptr),
      UserRoutine(0),
      NumberOfReals(1),
      NumberOfIntegers(1),
      IdxUserRoutine(kIntMissing),
      IdxNumberOfReals(kIntMissing),
      IdxNumberOfIntegers(kIntMissing) {}
CQVKOLMUserRoutine::~CQVKOLMUserRoutine() = default;

CQVColumnSectionBase::CQVColumnSectionBase()
    : DPRes(kRealMissing),
      DiameterRes(kRealMissing),
      IterationNumber(1),
      RealArray(nullptr),
      IntArray(nullptr),
      SectionNumber(1),
      CalculationKind(kIntMissing),
      OverDesignFactor(1.0),
      SystemFoamingFactor(1.0),
      NumberOfStagesInColumn(kIntMissing),
      NumberOfStagesInSection(kIntMissing),
      StartingStage(kIntMissing),
      EndingStage(kIntMissing),
      IntArraySize(0),
      RealArraySize(0),
      IdxResults(0),
      IdxDiagnostic(0),
      IdxDiagLevel(0),
      IdxCalculationKind(0),
      IdxIterationNumber(0),
      IdxSectionNumber(0),
      IdxStartingStage(0),
      IdxEndingStage(0),
      IdxNumberOfStagesInSection(0),
      IdxOverDesignFactor(0),
      IdxSystemFoamingFactor(0),
      IdxJetFloodingLimit(0),
      IdxDiameter(0),
      IdxDPRes(0),
      IdxDiameterRes(0),
      BlockBase{} {}
CQVColumnSectionBase::~CQVColumnSectionBase() = default;

CQVRatingSection::CQVRatingSection() : JetFloodingLimit(0.85), Diameter(kRealMissing) {}
CQVRatingSection::~CQVRatingSection() = default;

int CQVColumnSectionBase::CheckStage(int n) {
  return (n >= 1 && n <= kMaxStages) ? kCodeOk : kCodeOutOfRange;
}

int CQVColumnSectionBase::setStagesBase(int nColumn, int start, int end) {
  NumberOfStagesInColumn = kIntMissing;
  NumberOfStagesInSection = kIntMissing;
  StartingStage = kIntMissing;
  EndingStage = kIntMissing;
  for (int n : {nColumn, start, end}) {
    if (const int code = CheckStage(n); code != kCodeOk) return code;
  }
  if (start > nColumn || end > nColumn) return kCodeOutOfRange;
  if (end < start) return kCodeStageOrder;
  NumberOfStagesInColumn = nColumn;
  StartingStage = start;
  EndingStage = end;
  NumberOfStagesInSection = end - start + 1;
  return kCodeOk;
}

void CQVColumnSectionBase::setIdxColumnSectionBase() {
  IdxResults = 0;
  IdxDiagnostic = 1;
  IdxDiagLevel = 2;
  IdxCalculationKind = 3;
  IdxIterationNumber = 4;
  IdxUserRoutine = 5;
  IdxNumberOfReals = 6;
  IdxNumberOfIntegers = 7;
  IdxSectionNumber = 8;
  IdxStartingStage = 9;
  IdxEndingStage = 10;
  IdxNumberOfStagesInSection = 11;
  IdxOverDesignFactor = 0;
  IdxSystemFoamingFactor = 1;
  IdxJetFloodingLimit = 2;
  IdxDiameter = 3;
  IdxDPRes = 4;
  IdxDiameterRes = 5;
}

void CQVColumnSectionBase::setIdxStageBlocks(int first) {
  for (int k = 0; k < kCommonBlocks; ++k) BlockBase[k] = first + k * NumberOfStagesInColumn;
}

int CQVColumnSectionBase::ObtainArrays() {
  ReleaseArrays();
  IntArray = new (std::nothrow) std::int64_t[static_cast<std::size_t>(IntArraySize)];
  RealArray = new (std::nothrow) double[static_cast<std::size_t>(RealArraySize)];
  if (IntArray == nullptr || RealArray == nullptr) {
    ReleaseArrays();
    return kCodeNoMemory;
  }
  for (int i = 0; i < IntArraySize; ++i) IntArray[i] = kolm::numeric::IMISS;
  for (int i = 0; i < RealArraySize; ++i) RealArray[i] = kRealMissing;
  return kCodeOk;
}

void CQVColumnSectionBase::ReleaseArrays() {
  delete[] IntArray;
  delete[] RealArray;
  IntArray = nullptr;
  RealArray = nullptr;
}

int CQVColumnSectionBase::FromArrayColumnSectionBase() {
  DPRes = RealArray[IdxDPRes];
  DiameterRes = RealArray[IdxDiameterRes];
  return kCodeOk;
}
