// Tray section, tray sizing section and tray rating section: defaults, setters, stage lists.
#include "kolm/tray_sections.h"

#include "frame/column_section_stages.h"
#include "kolm/tray_geometry.h"
#include "frame/section_members.h"
#include "numeric/real.h"

namespace {
constexpr int kIntMissing = static_cast<int>(kolm::numeric::IMISS);
constexpr double kRealMissing = kolm::numeric::RMISS;
}  // namespace

namespace kolm::frame::section {

// The values are not counted against the four slots, so a caller must pass at most four.
int store_panel_counts(int (&field)[4], std::initializer_list<int> values, int hi) {
  int panel = 0;
  for (const int n : values) {
    // Checked and stored one at a time: for {10, 12, 0, 8} panels 0 and 1 become 10 and 12, the 0
    // returns kCodeOutOfRange, and panels 2 and 3 keep their old counts.
    if (n < 1 || n > hi) return kCodeOutOfRange;
    field[panel++] = n;
  }
  return kCodeOk;
}

int delete_stages(CQVKOLMDynArray& list) {
  try {
    for (int i = 0; i < list.getCount(); ++i) delete stage_at(list, i);
    // With the count at 0 a second call finds nothing to delete, so DeleteTrays followed by the
    // destructor does not free a stage twice.
    list.Count = 0;
  } catch (...) {
    // The section destructors come through here, and an exception must not leave a destructor.
    return kCodeException;
  }
  return kCodeOk;
}

int copy_hydraulic(const CQVKOLMDynArray& list, int columnStages, int first, int last,
                   const HydraulicArrays& arrays) {
#define KOLM_TRAFFIC_MEMBER(Field, Argument, Check) &CQVStage::Field,
  // Built from the same KOLM_STAGE_TRAFFIC table that lists the arrays in setHydraulic, so entry q
  // of both belongs to the same quantity. Reordering the table moves the two together.
  static constexpr double CQVStage::*kFields[kHydraulicArrays] = {KOLM_STAGE_TRAFFIC(KOLM_TRAFFIC_MEMBER)};
#undef KOLM_TRAFFIC_MEMBER
  // An empty range succeeds before any other test, even when the column's stage count is still
  // missing.
  if (last < first) return kCodeOk;
  // All range tests come before the first write, so a refused call leaves the stages unchanged.
  if (columnStages >= kIntMissing || first < 1 || last > columnStages) return kCodeOutOfRange;
  const int n = last - first + 1;  // 1 <= first <= last: no overflow
  // A range shorter than the list is accepted and fills only its first n items.
  if (n > list.getCount()) return kCodeOutOfRange;
  for (int i = 0; i < n; ++i) {
    CQVStage* stage = stage_at(list, i);
#pragma GCC unroll 16
    // The arrays are indexed by column stage, the list from 0. With first = 3 and last = 5, n is 3
    // and items 0 to 2 take array entries 2 to 4.
    for (int q = 0; q < kHydraulicArrays; ++q) stage->*kFields[q] = numeric::host_real(arrays[q][first - 1 + i]);
  }
  return kCodeOk;
}

// By-value form of the hole-pitch default.
void kolm_holepitchdef_c(double holed, double holear, double* pitch) {
  // The by-value copies give the routine addresses to read from, so callers can pass constants.
  KOLM_HOLEPITCHDEF(&holed, &holear, pitch);
}

}  // namespace kolm::frame::section

using namespace kolm::frame::section;

// The stage list of both tray kinds. Tray is the stage class without its CQV prefix, which
// also names the item getter getIth<Tray>; the section deletes its stage objects when it ends.
#define KOLM_DEFINE_TRAY_LIST(Section, Tray)                                                     \
  Section::~Section() { DeleteTrays(); }                                                         \
  int Section::AddTrays() {                                                                      \
    return CreateStages(TrayList, add_stages<CQV##Tray>);                                        \
  }                                                                                              \
  int Section::DeleteTrays() { return delete_stages(TrayList); }                                 \
  int Section::setStages(int nColumn, int start, int end) {                                      \
    return setStagesWith(nColumn, start, end, TrayList, add_stages<CQV##Tray>);                  \
  }                                                                                              \
  CQV##Tray* Section::getIth##Tray(int i) { return stage_item<CQV##Tray>(TrayList, i); }         \
  int Section::setHydraulic(KOLM_HYDRAULIC_PARAMS) {                                            \
    return copy_hydraulic(TrayList, NumberOfStagesInColumn, first, last,                         \
                          {KOLM_STAGE_TRAFFIC(KOLM_TRAFFIC_ARRAY)});                             \
  }

KOLM_TRAY_SECTION_CHECKED(KOLM_DEFINE_CHECKED)
KOLM_TRAY_SECTION_ENUMERATED(KOLM_DEFINE_ENUMERATED)
KOLM_TRAY_SIZING_CHECKED(KOLM_DEFINE_CHECKED)
KOLM_TRAY_SIZING_READ_ONLY(KOLM_DEFINE_READ_ONLY)
KOLM_TRAY_RATING_CHECKED(KOLM_DEFINE_CHECKED)
KOLM_TRAY_RATING_ENUMERATED(KOLM_DEFINE_ENUMERATED)
KOLM_TRAY_RATING_READ_ONLY(KOLM_DEFINE_READ_ONLY)

CQVTraySection::CQVTraySection()
    : NutterFittingOption(1),
      TrayType(kIntMissing),
      FloodingMethod(kIntMissing),
      SieveHoleAreaActiveAreaRatio(0.12),
      NumberOfPasses(1),
      TraySpacing(0.6096) {}
CQVTraySection::~CQVTraySection() = default;

// ---- tray sizing section ----------------------------------------------------------------------

CQVTraySizingSection::CQVTraySizingSection()
    : SideWeirLengthRes(kRealMissing),
      SideDCVelocityRes(kRealMissing),
      DCAreaColumnAreaRatioRes(kRealMissing),
      StageWithMaxDiameterRes(kolm::numeric::IMISS),
      MinDowncomerArea(0.1),
      FracApproachToFlooding(0.8),
      CapSlotAreaActiveAreaRatio(0.12),
      MinDiameter(0.3048),
      ResultBlockBase{} {
  // Marks the section as sizing; the rating constructor stores 2.
  CalculationKind = 1;
}

// Pastes to the class CQVTrayForSizing and the getter getIthTrayForSizing. The section owns the
// stage objects, so a pointer from that getter is no longer valid after DeleteTrays or the end of
// the section.
KOLM_DEFINE_TRAY_LIST(CQVTraySizingSection, TrayForSizing)

// ---- tray rating section ----------------------------------------------------------------------

CQVTrayRatingSection::CQVTrayRatingSection()
    : MaxFloodingPanelRes{},
      MaxFloodingStageRes(kolm::numeric::IMISS),
      MaxFloodingFactorRes(kRealMissing),
      MaxWeirLoadingRes(kRealMissing),
      MaxWeirLoadingStageRes(kolm::numeric::IMISS),
      HolePitch(kRealMissing),
      HoleDiameter(kDefaultHoleDiameter),
      OverallSectionEfficiency(1.0),
      AerationFactorMultiplier(1.0),
      WeirHeight{kRealMissing, kRealMissing, kRealMissing, kRealMissing},
      DeckThickness(3),
      ResultBlockBase{},
      IdxMaxWeirLoadingRes(0) {
  CalculationKind = 2;
  // Must run in the body: it reads SieveHoleAreaActiveAreaRatio, which the base constructor has
  // set to 0.12 by now, and replaces the missing value that HolePitch was given. It uses the same
  // hole diameter constant as HoleDiameter, so the defaults agree.
  kolm_holepitchdef_c(kDefaultHoleDiameter, SieveHoleAreaActiveAreaRatio, &HolePitch);
}

KOLM_DEFINE_TRAY_LIST(CQVTrayRatingSection, TrayForRating)

int CQVTrayRatingSection::setWeirHeight(double a, double b, double c, double d) {
  // Clears all panels first, so no height from an earlier call survives. If the second height is
  // refused, panel 0 holds its new value and panels 2 and 3 are missing.
  for (double& h : WeirHeight) h = kRealMissing;
  int panel = 0;
  for (const double h : {a, b, c, d}) {
    const bool missing = !(h < kRealMissing);  // 1e35 or more, or NaN
    // Unlike the panel counts, a missing height is no error: the panel just stays missing, so a
    // tray with fewer panels can pass 1e35 for the rest.
    if (!missing && store_checked(WeirHeight[panel], h, 0.01, 0.1524, false) != kCodeOk) return kCodeOutOfRange;
    // Advances for missing heights too, so that (0.05, 1e35, 0.05, 1e35) fills panels 0 and 2.
    ++panel;
  }
  return kCodeOk;
}

void CQVTrayRatingSection::getWeirHeight(double* a, double* b, double* c, double* d) {
  read_panels(WeirHeight, a, b, c, d);
}
