// Downcomer, valve and cap layouts of the tray rating section.
#include "kolm/tray_sections.h"
#include "frame/column_section_stages.h"
#include "frame/section_members.h"

namespace {
constexpr int kIntMissing = static_cast<int>(kolm::numeric::IMISS);
// The start value of the real inputs and results that have no default; code elsewhere recognises
// it by comparing with RMISS.
constexpr double kRealMissing = kolm::numeric::RMISS;
// Downcomer edge type and valve lift of a new layout: the first code of each catalogue list
// (sharp edge, 0.313 in lift), so that a calculation never hands the engine an unset code.
constexpr int kDefaultEdgeType = 1;
constexpr int kDefaultValveLift = 1;
}  // namespace

using kolm::frame::section::store_panel_counts;

// Each table is expanded here to define its members and again in tray_exchange.cpp to copy them,
// so an edit to a row affects both the accessors and the array transfer.
KOLM_DOWNCOMER_CHECKED(KOLM_DEFINE_CHECKED)
KOLM_DOWNCOMER_ENUMERATED(KOLM_DEFINE_ENUMERATED)
KOLM_DOWNCOMER_READ_ONLY(KOLM_DEFINE_READ_ONLY)
KOLM_VALVE_LAYOUT_CHECKED(KOLM_DEFINE_CHECKED)
KOLM_VALVE_LAYOUT_ENUMERATED(KOLM_DEFINE_ENUMERATED)
KOLM_CAP_LAYOUT_CHECKED(KOLM_DEFINE_CHECKED)
KOLM_CAP_LAYOUT_ENUMERATED(KOLM_DEFINE_ENUMERATED)

CQVDowncomer::CQVDowncomer()
    : MaxDCVelRatioVelocityRes(kRealMissing),
      MaxDCVelRatioLocationRes{},
      MaxDCVelRatioStageRes(kolm::numeric::IMISS),
      MaxDCVelDesignVelRatioRes(kRealMissing),
      MaxDCBTSRatioBackupRes(kRealMissing),
      MaxDCBTSRatioLocationRes{},
      MaxDCBTSRatioStageRes(kolm::numeric::IMISS),
      MaxDCBackupTraySpaceRatioRes(kRealMissing),
      FADCBackup(0.5),
      OfcWallDistance(kRealMissing),
      StraightHeightAboveSlopeOffCenter(kRealMissing),
      StraightHeightAboveSlopeCenter(kRealMissing),
      StraightHeightAboveSlopeSide(kRealMissing),
      BottomWidthOffCenter(kRealMissing),
      BottomWidthCenter(kRealMissing),
      BottomWidthSide(kRealMissing),
      TopWidthOffCenter(kRealMissing),
      TopWidthCenter(kRealMissing),
      TopWidthSide(kRealMissing),
      ClearanceOffCenter(kRealMissing),
      ClearanceCenter(kRealMissing),
      ClearanceSide(kRealMissing),
      EdgeTypeOffCenter(kDefaultEdgeType),
      EdgeTypeCenter(kDefaultEdgeType),
      EdgeTypeSide(kDefaultEdgeType),
      ResidenceTime(4.0) {}
CQVDowncomer::~CQVDowncomer() = default;

// ValveType starts missing so that CheckValve can fill in the default of the tray type. ValveLift
// and ValveThickness hold catalogue codes, not lengths: the 3 is an entry that valve_thickness_of
// turns into metres.
CQVValveLayout::CQVValveLayout()
    : NumberOfValves{kIntMissing, kIntMissing, kIntMissing, kIntMissing},
      ValveDensity(CQVValveLayout::kDefaultValveDensity),
      ValveLift(kDefaultValveLift),
      ValveMaterial(1),
      ValveThickness(3),
      ValveType(kIntMissing) {}
CQVValveLayout::~CQVValveLayout() = default;

// SkirtHeight and CapDiameter are codes as well, read through skirt_height_of and cap_diameter_of.
// CapSpacing and the panel counts have no default and stay missing until set.
CQVCapLayout::CQVCapLayout()
    : NumberOfCaps{kIntMissing, kIntMissing, kIntMissing, kIntMissing},
      NumberOfRows{kIntMissing, kIntMissing, kIntMissing, kIntMissing},
      CapSpacing(kRealMissing),
      SkirtHeight(2),
      CapDiameter(1) {}
CQVCapLayout::~CQVCapLayout() = default;

// Panel counts store panel by panel up to the first rejected value.
#define KOLM_DEFINE_PANEL_COUNT(Owner, Field, Hi, Cell, AfterStore, ...)       \
  int Owner::set##Field(int a, int b, int c, int d) {                     \
    const int code = store_panel_counts(Field, {a, b, c, d}, Hi);         \
    if (code == 0) AfterStore;                                            \
    return code;                                                          \
  }                                                                       \
  void Owner::get##Field(int* a, int* b, int* c, int* d) {                \
    kolm::frame::section::read_panels(Field, a, b, c, d);                 \
  }
// AfterStore runs only when all four counts were accepted; after a rejection it is skipped, though
// earlier panels may have changed. A count below 1 is rejected, so a caller cannot pass 0 for a
// panel the tray does not have without getting the out-of-range code.
KOLM_PANEL_COUNTS(KOLM_DEFINE_PANEL_COUNT)
