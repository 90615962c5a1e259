// Column section base: defaults, range-checked setters, stage range and the common part of
// the exchange-array layout.
#include "kolm/column_section.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <string>

#include "channel/messages.h"
#include "frame/column_section_stages.h"
#include "frame/exchange_cells.h"
#include "kolm/results.h"
#include "kolm/platform.h"
#include "platform/boundary.h"
#include "kolm/stage_objects.h"
#include "frame/section_members.h"

#include "numeric/real.h"

namespace {
constexpr int kIntMissing = static_cast<int>(kolm::numeric::IMISS);
constexpr double kRealMissing = kolm::numeric::RMISS;
constexpr int kMaxStages = 9999;

// What is wrong with a stage range (code 0 and no text when nothing is), in the order the
// setter checks it: each number within 1..9999, both stages within the column, the ending stage
// not before the starting stage.
struct StageRangeFault {
  int code;
  std::string text;
};
StageRangeFault stage_range_fault(int nColumn, int start, int end) {
  using kolm::frame::section::kCodeOk;
  using kolm::frame::section::kCodeOutOfRange;
  using kolm::frame::section::kCodeStageOrder;
  char line[CQVKOLMResult::kTextSize];
  const auto outside = [](int n) { return n < 1 || n > kMaxStages; };
  if (outside(nColumn)) {
    std::snprintf(line, sizeof line, "Number of stages in column %d is out of range.", nColumn);
  } else if (outside(start)) {
    std::snprintf(line, sizeof line, "Starting stage %d is out of range.", start);
  } else if (outside(end)) {
    std::snprintf(line, sizeof line, "Ending stage %d is out of range.", end);
  } else if (start > nColumn) {
    std::snprintf(line, sizeof line, "Starting stage %d lies beyond the %d stages in column.", start, nColumn);
  } else if (end > nColumn) {
    std::snprintf(line, sizeof line, "Ending stage %d lies beyond the %d stages in column.", end, nColumn);
  } else if (end < start) {
    std::snprintf(line, sizeof line, "Ending stage %d lies before starting stage %d.", end, start);
    return {kCodeStageOrder, line};
  } else {
    return {kCodeOk, {}};
  }
  return {kCodeOutOfRange, line};
}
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

void CQVColumnSectionBase::ClearStageCounts() {
  NumberOfStagesInColumn = kIntMissing;
  NumberOfStagesInSection = kIntMissing;
  StartingStage = kIntMissing;
  EndingStage = kIntMissing;
}

int CQVColumnSectionBase::setStagesBase(int nColumn, int start, int end) {
  ClearStageCounts();
  const StageRangeFault fault = stage_range_fault(nColumn, start, end);
  RefusedRange = {fault.code != kCodeOk, nColumn, start, end};
  if (fault.code != kCodeOk) return fault.code;
  NumberOfStagesInColumn = nColumn;
  StartingStage = start;
  EndingStage = end;
  NumberOfStagesInSection = end - start + 1;
  return kCodeOk;
}

void CQVColumnSectionBase::setIdxColumnSectionBase() {
#define KOLM_HEAD_POSITION(Name, Cell) Idx##Name = KOLM_CELL_##Cell.index;
  KOLM_COMMON_HEAD_CELLS(KOLM_HEAD_POSITION)
#undef KOLM_HEAD_POSITION
}

void CQVColumnSectionBase::setIdxStageBlocks(int first) {
  for (int k = 0; k < kCommonBlocks; ++k) BlockBase[k] = first + k * NumberOfStagesInColumn;
}

namespace {

// Makes `store` hold at least `size` cells (at least one), keeping it when it is large enough.
// False, with no storage left, when it cannot grow.
template <class T>
bool hold(T*& store, int& cells, int size) {
  if (store != nullptr && size <= cells) return true;
  delete[] store;
  cells = 0;
  store = new (std::nothrow) T[static_cast<std::size_t>(std::max(size, 1))];
  if (store == nullptr) return false;
  cells = std::max(size, 1);
  return true;
}

}  // namespace

int CQVColumnSectionBase::ObtainArrays() {
  ReleaseArrays();
  if (!hold(Storage.ints, Storage.int_cells, IntArraySize) || !hold(Storage.reals, Storage.real_cells, RealArraySize))
    return kCodeNoMemory;
  IntArray = Storage.ints;
  RealArray = Storage.reals;
  std::fill_n(IntArray, IntArraySize, kolm::numeric::IMISS);
  std::fill_n(RealArray, RealArraySize, kRealMissing);
  return kCodeOk;
}

void CQVColumnSectionBase::ReleaseArrays() {
  IntArray = nullptr;
  RealArray = nullptr;
}

int CQVColumnSectionBase::FromArrayColumnSectionBase() {
  DPRes = RealArray[IdxDPRes];
  DiameterRes = RealArray[IdxDiameterRes];
  return kCodeOk;
}

int CQVColumnSectionBase::CreateStages(CQVKOLMDynArray& stages, int (*create)(CQVKOLMDynArray&, int, int)) {
  int code = kCodeException;
  try {
    code = create(stages, NumberOfStagesInSection, StartingStage);
  } catch (...) {
  }
  if (code != kCodeOk) ClearStageCounts();
  return code;
}

int CQVColumnSectionBase::setStagesWith(int nColumn, int start, int end, CQVKOLMDynArray& stages,
                                        int (*create)(CQVKOLMDynArray&, int, int)) {
  try {
    if (const int code = setStagesBase(nColumn, start, end); code != kCodeOk) return code;
  } catch (...) {
    return kCodeException;
  }
  return CreateStages(stages, create);
}

namespace {

// The stage quantities a calculation needs, in the order they are checked: the traffic rows
// with a place in the check, put at that place.
struct RequiredInput {
  double CQVStage::*field;
  const char* name;
};
#define KOLM_REQUIRED_COUNT(Field, Argument, Check) +(Check > 0 ? 1 : 0)
constexpr int kRequiredCount = 0 KOLM_STAGE_TRAFFIC(KOLM_REQUIRED_COUNT);
#undef KOLM_REQUIRED_COUNT
constexpr std::array<RequiredInput, kRequiredCount> required_inputs() {
  std::array<RequiredInput, kRequiredCount> inputs{};
#define KOLM_REQUIRED_ROW(Field, Argument, Check) \
  if constexpr (Check > 0) inputs[Check - 1] = {&CQVStage::Field, #Field};
  KOLM_STAGE_TRAFFIC(KOLM_REQUIRED_ROW)
#undef KOLM_REQUIRED_ROW
  return inputs;
}
constexpr std::array<RequiredInput, kRequiredCount> kRequiredInputs = required_inputs();

// The stage quantities no correlation can use outside their range, whether required or derived
// when missing (a missing derived one is left to the bridges): a flow must be finite and not
// negative; a density, viscosity, surface tension, pressure or molecular weight finite and
// above zero.
enum class Range { Flow, Positive };
struct RangedInput {
  double CQVStage::*field;
  const char* name;
  Range range;
};
constexpr RangedInput kRangedInputs[] = {
    {&CQVStage::LiqMassFlowRate, "LiqMassFlowRate", Range::Flow},
    {&CQVStage::VapMassFlowRate, "VapMassFlowRate", Range::Flow},
    {&CQVStage::LiqVolFlowRate, "LiqVolFlowRate", Range::Flow},
    {&CQVStage::VapVolFlowRate, "VapVolFlowRate", Range::Flow},
    {&CQVStage::LiqMassDensity, "LiqMassDensity", Range::Positive},
    {&CQVStage::VapMassDensity, "VapMassDensity", Range::Positive},
    {&CQVStage::LiqViscosity, "LiqViscosity", Range::Positive},
    {&CQVStage::VapViscosity, "VapViscosity", Range::Positive},
    {&CQVStage::SurfaceTension, "SurfaceTension", Range::Positive},
    {&CQVStage::Pressure, "Pressure", Range::Positive},
    {&CQVStage::LiqMW, "LiqMW", Range::Positive},
    {&CQVStage::VapMW, "VapMW", Range::Positive},
};
// Whether a quantity is in its range. A missing one (1e35) passes: the required-input check or
// the bridges see to it; NaN fails both comparisons.
bool in_range(double x, Range range) { return range == Range::Flow ? x >= 0.0 : x > 0.0; }

// Whether a stage passes both checks, without a branch per quantity: the common case of a
// calculation, which then needs no search for the first failure.
bool stage_passes(const CQVStage& stage) {
  bool passes = true;
#pragma GCC unroll 16
  for (const RequiredInput& input : kRequiredInputs) passes &= !(stage.*input.field >= kRealMissing);
#pragma GCC unroll 16
  for (const RangedInput& input : kRangedInputs) passes &= in_range(stage.*input.field, input.range);
  return passes;
}

}  // namespace

CQVKOLMResult CQVColumnSectionBase::CheckInputColumnSectionBase(CQVKOLMDynArray& stages) {
  CQVKOLMResult result;
  result.Code = kCodeMissingInput;
  if (NumberOfStagesInColumn >= kolm::numeric::IMISS) {
    // A refused range says what was wrong with it; a range never given asks for one.
    if (RefusedRange.refused) {
      result.AddMessage(stage_range_fault(RefusedRange.column, RefusedRange.start, RefusedRange.end).text.c_str());
    } else {
      result.AddMessage("Number of stages in column must be specified.");
    }
    return result;
  }
  if (StartingStage >= kolm::numeric::IMISS) {
    result.AddMessage("Starting stage must be specified.");
    return result;
  }
  if (EndingStage >= kolm::numeric::IMISS) {
    result.AddMessage("Ending stage must be specified.");
    return result;
  }
  for (int i = 0; i < NumberOfStagesInSection; ++i) {
    const CQVStage* stage = kolm::frame::section::stage_at(stages, i);
    if (stage == nullptr) break;
    if (stage_passes(*stage)) continue;
    for (const RequiredInput& input : kRequiredInputs) {
      if (stage->*input.field >= kRealMissing) {
        char line[CQVKOLMResult::kTextSize];
        std::snprintf(line, sizeof line, "%s for stage %d has not been specified.", input.name,
                      StartingStage + i);
        result.AddMessage(line);
        return result;
      }
    }
    for (const RangedInput& input : kRangedInputs) {
      if (!in_range(stage->*input.field, input.range)) {
        char line[CQVKOLMResult::kTextSize];
        std::snprintf(line, sizeof line, "%s for stage %d is out of range.", input.name, StartingStage + i);
        result.AddMessage(line);
        return result;
      }
    }
  }
  result.Code = kCodeOk;
  return result;
}

int CQVColumnSectionBase::FileCheckFailure(CQVKOLMResults* results, const CQVKOLMResult& failed) {
  if (results != nullptr) return results->addError(failed);
  // With no list to file it in, the failure is not reported as success: the call answers the
  // check's code and one history line gives the record's first line.
  // (the words that say whose line it is in their short form where the line cannot hold the long
  // one, and left off where it cannot hold either: a record's line may fill its 80 characters)
  const std::string text = failed.NumberOfMessages > 0 ? std::string(failed.MessageText[0]) : std::string();
  std::string line = " Calculate, no results list: " + text;
  if (line.size() > KOLM_HISTORY_LINE_LENGTH) [[unlikely]]
    line = " Calculate: " + text;
  if (line.size() > KOLM_HISTORY_LINE_LENGTH) [[unlikely]]
    line = text;
  kolm::platform::write_refusal_line(line);
  return failed.Code != kCodeOk ? failed.Code : kCodeException;
}

int CQVColumnSectionBase::RunExchange(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic,
                                      int (*exchange)(CQVColumnSectionBase&, CQVKOLMResults*,
                                                      CQVKOLMDiagnostic*)) {
  if (const int code = ObtainArrays(); code != kCodeOk) return code;
  int code = kCodeOk;
  try {
    code = exchange(*this, results, diagnostic);
  } catch (...) {
    ReleaseArrays();
    kolm::channel::file_unexpected_exception(results);
    return kCodeException;
  }
  ReleaseArrays();
  return code;
}

int CQVColumnSectionBase::ToArrayColumnSectionBase(CQVKOLMResults* results,
                                                   CQVKOLMDiagnostic* diagnostic,
                                                   CQVKOLMDynArray& stages) {
  IntArray[IdxResults] = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(results));
  IntArray[IdxDiagnostic] = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(diagnostic));
  IntArray[IdxDiagLevel] = kolm::numeric::IMISS;
  IntArray[IdxCalculationKind] = CalculationKind;
  IntArray[IdxIterationNumber] = IterationNumber;
  IntArray[IdxUserRoutine] = UserRoutine;
  IntArray[IdxNumberOfReals] = NumberOfReals;
  IntArray[IdxNumberOfIntegers] = NumberOfIntegers;
  IntArray[IdxSectionNumber] = SectionNumber;
  IntArray[IdxStartingStage] = StartingStage;
  IntArray[IdxEndingStage] = EndingStage;
  IntArray[IdxNumberOfStagesInSection] = NumberOfStagesInSection;
  RealArray[IdxOverDesignFactor] = OverDesignFactor;
  RealArray[IdxSystemFoamingFactor] = SystemFoamingFactor;
  // The stage doubles but the stage pressure drop (a result) into their blocks, from the
  // section's first stage on.
#define KOLM_STAGE_INPUT_BLOCK(block, Field, ...) [[maybe_unused]] double* const to##Field = RealArray + StageCell(BlockBase[block], 0);
  KOLM_STAGE_DOUBLES(KOLM_STAGE_INPUT_BLOCK)
#undef KOLM_STAGE_INPUT_BLOCK
  for (int i = 0; i < NumberOfStagesInSection; ++i) {
    const CQVStage* stage = kolm::frame::section::stage_at(stages, i);
    if (stage == nullptr) break;
#define KOLM_STAGE_INPUT_TO_ARRAY(block, Field, ...) \
  if (block != 2) to##Field[i] = stage->Field;
    KOLM_STAGE_DOUBLES(KOLM_STAGE_INPUT_TO_ARRAY)
#undef KOLM_STAGE_INPUT_TO_ARRAY
  }
  return kCodeOk;
}
