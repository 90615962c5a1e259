// Tray section calculations: input checks, exchange-array layouts, transfer into and out of
// the arrays, and the calls of the tray bridges.
#include <cstdint>

#include "frame/column_section_stages.h"
#include "frame/exchange_cells.h"
#include "frame/tray_bridges.h"
#include "kolm/tray_sections.h"
#include "frame/section_members.h"
#include "numeric/real.h"
#include "trays/tray_types.h"

using namespace kolm::frame::section;
using kolm::frame::exchange::tray_rating_block;
using kolm::frame::exchange::tray_rating_weir_loading;
using kolm::frame::exchange::tray_sizing_block;
using kolm::numeric::IMISS;

namespace {

// IMISS narrowed once to int, so the int fields of a section can be compared with it and set to it
// without a cast at each use.
constexpr int kMissingInt = static_cast<int>(IMISS);

// The cell type C is deduced from the array element, so one template serves both arrays: an int or
// enum field is converted to the integer cell's type, a real field to double.
template <class T, class C>
void put_cell(C& cell, const T& value) {
  cell = static_cast<C>(value);
}
// The reverse cast, back to the field's own type; an integer result has to fit the narrower field.
template <class T, class C>
void get_cell(const C& cell, T& field) {
  field = static_cast<T>(cell);
}
// Takes the field of a table row that has no array cell. It lets such a row expand to a complete
// call like the others, with no effect.
template <class T>
void no_cell(const T&) {}

// Any code other than kCodeOk makes the caller's check chain stop, so the message added here is
// the one that gets filed.
CQVKOLMResult incompatible(const char* line) {
  CQVKOLMResult r;
  r.Code = kCodeIncompatible;
  r.AddMessage(line);
  return r;
}

const char kMethodIncompatible[] = "Flooding method is incompatible with tray type.";
const char kValveIncompatible[] = "Valve type is incompatible with tray type.";

// Whether a section's flooding method stands for the tray type: a listed one does; another fails
// the check, or is set missing where the tray type clears it.
bool accepted_method(const kolm::trays::AcceptedMethods& accepted, int& method) {
  // The list is consulted before clearing, so a listed method is never changed. A missing method
  // has no special case: unless it is listed itself, it passes only for a tray type that clears
  // others.
  if (kolm::trays::listed(accepted.methods, method)) return true;
  if (!accepted.other_cleared) return false;
  // Written through the reference into the section's own field, so the earlier choice is gone
  // after the calculation too.
  method = kMissingInt;
  return true;
}

// The hardware every tray rating reads and no default supplies: a missing one fails the check
// (the section is not rated at a diameter or spacing of 1e35).
CQVKOLMResult check_rating_hardware(const CQVTrayRatingSection& s) {
  // Row order decides which message appears: with both values missing, only the diameter is
  // reported, because the loop stops at the first hit.
  const struct {
    double value;
    const char* text;
  } required[] = {{s.Diameter, "Diameter has not been specified."},
                  {s.TraySpacing, "TraySpacing has not been specified."}};
  CQVKOLMResult r;
  for (const auto& input : required) {
    // The test is >= and not ==, so a value above the sentinel, such as 2e35, counts as missing as
    // well.
    if (input.value >= kolm::numeric::RMISS) {
      r.Code = kCodeMissingInput;
      r.AddMessage(input.text);
      break;
    }
  }
  return r;
}

// Number of per-stage blocks in each tray layout.
constexpr int kSizingBlocks = 19;
constexpr int kRatingBlocks = 46;

}  // namespace

// Exchange cells of the field tables: I(n) and R(n) name a cell of the integer and the real
// array; a row's cell expands to the opening of a put_cell/get_cell call that the field closes.
#define KOLM_PUT_I(n) put_cell(IntArray[n],
#define KOLM_PUT_R(n) put_cell(RealArray[n],
#define KOLM_PUT_NONE no_cell(
#define KOLM_GET_I(n) get_cell(IntArray[n],
#define KOLM_GET_R(n) get_cell(RealArray[n],
#define KOLM_GET_NONE no_cell(
// Pasting joins KOLM_PUT_ to the first token of Cell, so a row with cell R(7) becomes
// put_cell(RealArray[7], Field); and one with NONE becomes no_cell(Field);. The limits in the row
// are ignored here, since this expansion only copies.
#define KOLM_INPUT_CHECKED(Owner, Type, Field, Lo, Hi, Upper, Families, Cell, ...) \
  KOLM_PUT_##Cell Field);
#define KOLM_INPUT_ENUMERATED(Owner, EnumType, Field, Families, Cell, ...) KOLM_PUT_##Cell Field);
// Result rows use the GET forms, so the same cell notation moves data from the array into the
// field.
#define KOLM_OUTPUT_READ_ONLY(Owner, Type, Field, Families, Cell, ...) KOLM_GET_##Cell Field);

// Per-stage results: where block k of the section's first stage lies, and the block's value for
// section stage i into the stage object's field.
#define KOLM_STAGE_RESULT_BLOCK(block, Field, ...) const double* const from##Field = RealArray + StageCell(block_base(block), 0);
// Relies on the names tray and i in the expanding function, and on the from##Field pointer that
// KOLM_STAGE_RESULT_BLOCK declared there before the stage loop.
#define KOLM_STAGE_RESULT_FROM_ARRAY(block, Field, ...) tray->Field = from##Field[i];

// ---- tray section -----------------------------------------------------------------------------

CQVKOLMResult CQVTraySection::TraySectionCheckInput() {
  CQVKOLMResult r;
  // The constructor leaves TrayType missing, so a section whose type was never set stops here,
  // before any layout is worked out.
  if (TrayType == kMissingInt) {
    r.Code = kCodeMissingInput;
    r.AddMessage("Tray type must be specified.");
  }
  return r;
}

void CQVTraySection::setIdxTraySection() { setIdxColumnSectionBase(); }

// Needs both arrays in place. Calculate sets them to null at its start, so this runs only from the
// callback handed to RunExchange. The column section's inputs go in first, then those shared by
// the two tray kinds.
int CQVTraySection::ToArrayTraySection(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic,
                                       CQVKOLMDynArray& stages) {
  ToArrayColumnSectionBase(results, diagnostic, stages);
  KOLM_TRAY_SECTION_CHECKED(KOLM_INPUT_CHECKED)
  KOLM_TRAY_SECTION_ENUMERATED(KOLM_INPUT_ENUMERATED)
  return kCodeOk;
}

int CQVTraySection::FromArrayTraySection() {
  DPRes = RealArray[IdxDPRes];
  return kCodeOk;
}

// ---- tray sizing section ----------------------------------------------------------------------

CQVKOLMResult CQVTraySizingSection::CheckFloodingMethod() {
  // When the lookup gives no entry there is no list to check against, and the method passes
  // unchanged.
  const kolm::trays::TrayType<double>* type = kolm::trays::tray_type<double>(TrayType);
  if (type != nullptr && !accepted_method(type->sizing, FloodingMethod)) return incompatible(kMethodIncompatible);
  return CQVKOLMResult();
}

void CQVTraySizingSection::setIdxTraySizingSection() {
  setIdxTraySection();
  const int n = NumberOfStagesInColumn;
  IntArraySize = 16;
  // Blocks count from 0, so the position asked for block kSizingBlocks is one past the last block,
  // which is the array length. The length depends on the stages of the whole column, not just
  // those of the section.
  RealArraySize = tray_sizing_block(kSizingBlocks, n);
  setIdxStageBlocks(tray_sizing_block(0, n));
  // The first kCommonBlocks bases are kept by the column section; the rest go here, shifted down.
  // Block kCommonBlocks lands in ResultBlockBase[0] and block 18 in ResultBlockBase[18 -
  // kCommonBlocks].
  for (int k = kCommonBlocks; k < kSizingBlocks; ++k) ResultBlockBase[k - kCommonBlocks] = tray_sizing_block(k, n);
}

void CQVTraySizingSection::ToArrayTraySizingSection() {
  KOLM_TRAY_SIZING_CHECKED(KOLM_INPUT_CHECKED)
}

void CQVTraySizingSection::FromArrayTraySizingSection() {
  FromArrayTraySection();
  DiameterRes = RealArray[IdxDiameterRes];
  KOLM_TRAY_SIZING_READ_ONLY(KOLM_OUTPUT_READ_ONLY)
  auto block_base = [this](int k) {
    // Undoes the split made in the setIdx step, so the result tables can use one running block
    // number.
    return k < kCommonBlocks ? BlockBase[k] : ResultBlockBase[k - kCommonBlocks];
  };
  // Block 0 is a common block, so it is named here by hand and not by the results table. The
  // pointers are worked out once, before the loop, and already point at the section's first stage.
  KOLM_STAGE_RESULT_BLOCK(0, StageDiameterRes)
  KOLM_TRAY_SIZING_RESULTS(KOLM_STAGE_RESULT_BLOCK)
  for (int i = 0; i < NumberOfStagesInSection; ++i) {
    CQVTrayForSizing* tray = stage_item<CQVTrayForSizing>(TrayList, i);
    // A null item ends the copying; the stages after it keep whatever results they held.
    if (tray == nullptr) break;
    KOLM_STAGE_RESULT_FROM_ARRAY(0, StageDiameterRes)
    KOLM_TRAY_SIZING_RESULTS(KOLM_STAGE_RESULT_FROM_ARRAY)
  }
}

int CQVTraySizingSection::Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic) {
  // Drops the pointers of an earlier run, so that a failed check does not leave the section
  // pointing at old arrays.
  RealArray = nullptr;
  IntArray = nullptr;
  int filed = kCodeOk;
  // Files a failed check and keeps the code that filing returns, which becomes the return value of
  // Calculate.
  const auto fails = [&](const CQVKOLMResult& check) {
    if (check.Code == kCodeOk) return false;
    filed = FileCheckFailure(results, check);
    return true;
  };
  // The || chain stops at the first failure, so one failure is filed per call. The tray type is
  // checked before the flooding method because the latter looks up the type's accepted list.
  if (fails(CheckInputColumnSectionBase(TrayList)) || fails(TraySectionCheckInput()) || fails(CheckFloodingMethod()))
    return filed;

  // Sizes and offsets must be set before the exchange, since the callback reads and writes through
  // them.
  setIdxTraySizingSection();
  // The lambda captures nothing and gets the section back as its base class; the cast down holds
  // only while RunExchange passes on the section it was called for.
  return RunExchange(results, diagnostic,
                     [](CQVColumnSectionBase& base, CQVKOLMResults* r, CQVKOLMDiagnostic* d) {
                       auto& s = static_cast<CQVTraySizingSection&>(base);
                       s.ToArrayTraySection(r, d, s.TrayList);
                       s.ToArrayTraySizingSection();
                       // The engine returns nothing and works on the same two arrays, so inputs
                       // must be complete before this call and results are read straight after it.
                       kolm::frame::traysz_brg_c(s.IntArraySize, s.RealArraySize, s.IntArray,
                                                 s.RealArray, s.NumberOfStagesInColumn,
                                                 s.NumberOfPasses, s.UserIntegers,
                                                 s.NumberOfIntegers, s.UserReals, s.NumberOfReals);
                       s.FromArrayTraySizingSection();
                       return kCodeOk;
                     });
}

// ---- tray rating section ----------------------------------------------------------------------

CQVKOLMResult CQVTrayRatingSection::CheckValve() {
  const kolm::trays::TrayType<double>* type = kolm::trays::tray_type<double>(TrayType);
  if (type != nullptr) {
    if (type->valve_types.empty()) {
      ValveType = kMissingInt;
      return CQVKOLMResult();
    }
    // An unset valve takes the tray type's default before the list check, and the section keeps
    // that choice afterwards.
    if (ValveType == kMissingInt) ValveType = static_cast<int>(type->default_valve);
    if (!kolm::trays::listed(type->valve_types, ValveType)) return incompatible(kValveIncompatible);
  }
  // Comes after the valve is settled, because the flooding check reads ValveType.
  return CheckFloodingMethod();
}

CQVKOLMResult CQVTrayRatingSection::CheckFloodingMethod() {
  const kolm::trays::TrayType<double>* type = kolm::trays::tray_type<double>(TrayType);
  if (type == nullptr) return CQVKOLMResult();
  if (!accepted_method(type->rating, FloodingMethod)) return incompatible(kMethodIncompatible);
  // Runs after the acceptance test, so an incompatible method still fails. For a valve on this
  // list, an accepted method other than KOLM_FLOOD_BULLETIN_960_1 is set missing without an error.
  if (kolm::trays::listed(type->bulletin_960_1_valves, ValveType) && FloodingMethod != KOLM_FLOOD_BULLETIN_960_1)
    FloodingMethod = kMissingInt;
  return CQVKOLMResult();
}

void CQVTrayRatingSection::setIdxTrayRatingSection() {
  setIdxTraySection();
  const int n = NumberOfStagesInColumn;
  IntArraySize = 44;
  RealArraySize = tray_rating_block(kRatingBlocks, n);
  setIdxStageBlocks(tray_rating_block(0, n));
  // The same split as for sizing, with more blocks: the last one, 45, goes to ResultBlockBase[45 -
  // kCommonBlocks].
  for (int k = kCommonBlocks; k < kRatingBlocks; ++k) ResultBlockBase[k - kCommonBlocks] = tray_rating_block(k, n);
  // This cell's place moves with the number of stages in the column, so it is worked out per
  // layout and stored. The stage number that goes with it has a fixed integer cell.
  IdxMaxWeirLoadingRes = tray_rating_weir_loading(n).index;
}

void CQVTrayRatingSection::ToArrayTrayRatingSection() {
  // These two go through stored indices, not through the field tables below.
  RealArray[IdxJetFloodingLimit] = JetFloodingLimit;
  RealArray[IdxDiameter] = Diameter;
  // The tables use bare field names, so the downcomer, valve and cap fields are reached as members
  // of this section.
  KOLM_DOWNCOMER_CHECKED(KOLM_INPUT_CHECKED)
  KOLM_DOWNCOMER_ENUMERATED(KOLM_INPUT_ENUMERATED)
  KOLM_VALVE_LAYOUT_CHECKED(KOLM_INPUT_CHECKED)
  KOLM_VALVE_LAYOUT_ENUMERATED(KOLM_INPUT_ENUMERATED)
  KOLM_CAP_LAYOUT_CHECKED(KOLM_INPUT_CHECKED)
  KOLM_CAP_LAYOUT_ENUMERATED(KOLM_INPUT_ENUMERATED)
  KOLM_TRAY_RATING_CHECKED(KOLM_INPUT_CHECKED)
  KOLM_TRAY_RATING_ENUMERATED(KOLM_INPUT_ENUMERATED)
  const int passes = NumberOfPasses;
  // The fields hold four panels, hence the second limit. With 2 passes, panels 0 and 1 are written
  // and the cells of panels 2 and 3 are left alone.
  for (int p = 0; p < passes && p < 4; ++p) {
// Panel p goes to the p-th cell after the row's first one. An unset panel within the passes is
// copied as the missing value.
#define KOLM_PANEL_COUNT_TO_ARRAY(Owner, Field, Hi, Cell, AfterStore, ...) IntArray[Cell + p] = Field[p];
    KOLM_PANEL_COUNTS(KOLM_PANEL_COUNT_TO_ARRAY)
#undef KOLM_PANEL_COUNT_TO_ARRAY
    RealArray[kolm::frame::cell::WeirHeight.index + p] = WeirHeight[p];
  }
}

void CQVTrayRatingSection::FromArrayTrayRatingSection() {
  FromArrayTraySection();
  KOLM_DOWNCOMER_READ_ONLY(KOLM_OUTPUT_READ_ONLY)
  KOLM_TRAY_RATING_READ_ONLY(KOLM_OUTPUT_READ_ONLY)
  MaxWeirLoadingStageRes = IntArray[kolm::frame::cell::MaxWeirLoadingStageRes.index];
  MaxWeirLoadingRes = RealArray[IdxMaxWeirLoadingRes];
  auto block_base = [this](int k) {
    return k < kCommonBlocks ? BlockBase[k] : ResultBlockBase[k - kCommonBlocks];
  };
  // Rating takes its own named field from common block 2, where sizing uses block 0.
  KOLM_STAGE_RESULT_BLOCK(2, StageDPRes)
  KOLM_TRAY_RATING_RESULTS(KOLM_STAGE_RESULT_BLOCK)
  for (int i = 0; i < NumberOfStagesInSection; ++i) {
    CQVTrayForRating* tray = stage_item<CQVTrayForRating>(TrayList, i);
    if (tray == nullptr) break;
    KOLM_STAGE_RESULT_FROM_ARRAY(2, StageDPRes)
    KOLM_TRAY_RATING_RESULTS(KOLM_STAGE_RESULT_FROM_ARRAY)
  }
}

int CQVTrayRatingSection::Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic) {
  RealArray = nullptr;
  IntArray = nullptr;
  int filed = kCodeOk;
  const auto fails = [&](const CQVKOLMResult& check) {
    if (check.Code == kCodeOk) return false;
    filed = FileCheckFailure(results, check);
    return true;
  };
  // CheckValve stands last because it can rewrite ValveType and FloodingMethod; a section refused
  // by an earlier check does not reach those changes.
  if (fails(CheckInputColumnSectionBase(TrayList)) || fails(TraySectionCheckInput()) ||
      fails(check_rating_hardware(*this)) || fails(CheckValve()))
    return filed;

  setIdxTrayRatingSection();
  return RunExchange(results, diagnostic,
                     [](CQVColumnSectionBase& base, CQVKOLMResults* r, CQVKOLMDiagnostic* d) {
                       auto& s = static_cast<CQVTrayRatingSection&>(base);
                       s.ToArrayTraySection(r, d, s.TrayList);
                       s.ToArrayTrayRatingSection();
                       // Same ten arguments as the sizing bridge, but the arrays must have the
                       // rating layout set by setIdxTrayRatingSection.
                       kolm::frame::trayrt_brg_c(s.IntArraySize, s.RealArraySize, s.IntArray,
                                                 s.RealArray, s.NumberOfStagesInColumn,
                                                 s.NumberOfPasses, s.UserIntegers,
                                                 s.NumberOfIntegers, s.UserReals, s.NumberOfReals);
                       s.FromArrayTrayRatingSection();
                       return kCodeOk;
                     });
}
