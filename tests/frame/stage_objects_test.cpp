/*
 * Checks that freshly built stage objects hold the missing markers, and that a copied rating tray
 * keeps its values and dynamic type. The field tables expand into one check or assignment per row,
 * so a row added to a table used here is covered too.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "kolm/stage_objects.h"
#include "frame/tables/stage_fields.h"
#include "numeric/real.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

// Needs a local named s; the trailing semicolon lets table rows expand back to back.
#define EXPECT_MISSING_DOUBLE(block, Field, ...) EXPECT_EQ(s.Field, RMISS) << #Field;

template <class Stage>
void expect_stage_missing(const Stage& s) {
  EXPECT_EQ(s.StageNumber, IMISS);
  KOLM_STAGE_DOUBLES(EXPECT_MISSING_DOUBLE)
}

TEST(StageObjects, NewObjectsHoldOnlyMissingMarkers) {
  {
    CQVTrayForSizing s;
    expect_stage_missing(s);
    KOLM_TRAY_SIZING_RESULTS(EXPECT_MISSING_DOUBLE)
    EXPECT_EQ(s.getStageDiameterRes(), RMISS);
  }
  {
    CQVTrayForRating s;
    expect_stage_missing(s);
    KOLM_TRAY_RATING_RESULTS(EXPECT_MISSING_DOUBLE)
  }
  {
    CQVPackSegmentForSizing s;
    expect_stage_missing(s);
    KOLM_PACK_SEGMENT_RESULTS(EXPECT_MISSING_DOUBLE)
    EXPECT_EQ(s.StageDiameterRes, RMISS);
  }
  {
    CQVPackSegmentForRating s;
    expect_stage_missing(s);
    KOLM_PACK_SEGMENT_RESULTS(EXPECT_MISSING_DOUBLE)
    EXPECT_EQ(s.CapacityRatioRes, RMISS);
  }
}

TEST(StageObjects, CopyOfARatingTrayHoldsAllFortySevenValuesAndItsClass) {
  CQVTrayForRating source;
  double v = 1.0;
  source.StageNumber = 7;
// v grows before each store, so fields get 2.0, 3.0, 4.0 and so on; a skipped or swapped member
// then shows as a mismatch.
#define SET_DISTINCT(block, Field, ...) source.Field = (v += 1.0);
  KOLM_STAGE_DOUBLES(SET_DISTINCT)
  KOLM_TRAY_RATING_RESULTS(SET_DISTINCT)
  CQVTray* copy = new CQVTrayForRating(source);
  const auto& c = *static_cast<CQVTrayForRating*>(copy);
  // Dereferencing the base pointer makes typeid report the dynamic class, not CQVTray.
  EXPECT_EQ(typeid(*copy), typeid(CQVTrayForRating));
  EXPECT_EQ(c.StageNumber, 7);
#define EXPECT_SAME(block, Field, ...) EXPECT_EQ(c.Field, source.Field) << #Field;
  KOLM_STAGE_DOUBLES(EXPECT_SAME)
  KOLM_TRAY_RATING_RESULTS(EXPECT_SAME)
  delete copy;  // through the virtual destructor
}

}  // namespace
