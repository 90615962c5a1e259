// Stage objects: construction with the missing markers.
#include "kolm/stage_objects.h"

#include "frame/section_members.h"
#include "frame/tables/stage_fields.h"
#include "numeric/real.h"

namespace {
// IMISS is cast to int because the integer stage fields are plain int.
constexpr int kIntMissing = static_cast<int>(kolm::numeric::IMISS);
constexpr double kRealMissing = kolm::numeric::RMISS;
using kolm::frame::section::readable;
}  // namespace

// Expands to an assignment, so it works only in a constructor body. The block and the trailing row
// arguments are dropped; a row added to a table is initialised with no edit here.
#define KOLM_MISSING_STAGE_DOUBLE(block, Field, ...) Field = kRealMissing;

// StageNumber is an int outside the table of doubles, so the initialiser list sets it.
CQVStage::CQVStage() : StageNumber(kIntMissing) { KOLM_STAGE_DOUBLES(KOLM_MISSING_STAGE_DOUBLE) }
CQVStage::~CQVStage() = default;

CQVSizingStage::CQVSizingStage() : StageDiameterRes(kRealMissing) {}
CQVSizingStage::~CQVSizingStage() = default;
// An infinite or NaN field reads as the missing marker, 2e35 as 1e35 and -0 as +0; the field
// itself keeps its value.
double CQVSizingStage::getStageDiameterRes() { return readable(StageDiameterRes); }

CQVTray::CQVTray() = default;
CQVTray::~CQVTray() = default;

// Base constructors have already run, so only the sizing results remain to be marked.
CQVTrayForSizing::CQVTrayForSizing() { KOLM_TRAY_SIZING_RESULTS(KOLM_MISSING_STAGE_DOUBLE) }
CQVTrayForSizing::~CQVTrayForSizing() = default;
int CQVTrayForSizing::getStageNumber() { return StageNumber; }
double CQVTrayForSizing::getSideDCAreaRes() { return readable(SideDCAreaRes); }
double CQVTrayForSizing::getActiveAreaRes() { return readable(ActiveAreaRes); }
double CQVTrayForSizing::getTotalAreaRes() { return readable(TotalAreaRes); }

CQVTrayForRating::CQVTrayForRating() { KOLM_TRAY_RATING_RESULTS(KOLM_MISSING_STAGE_DOUBLE) }
CQVTrayForRating::~CQVTrayForRating() = default;

CQVPackSegment::CQVPackSegment() { KOLM_PACK_SEGMENT_RESULTS(KOLM_MISSING_STAGE_DOUBLE) }
CQVPackSegment::~CQVPackSegment() = default;

CQVPackSegmentForSizing::CQVPackSegmentForSizing() = default;
CQVPackSegmentForSizing::~CQVPackSegmentForSizing() = default;

// CapacityRatioRes belongs to rating alone and is marked here, not through the shared segment
// table.
CQVPackSegmentForRating::CQVPackSegmentForRating() : CapacityRatioRes(kRealMissing) {}
CQVPackSegmentForRating::~CQVPackSegmentForRating() = default;
