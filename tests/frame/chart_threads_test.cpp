// Packed-segment charts updated on two threads at once, each at its own packing-database revision.
// The thread-sanitizer build (preset tsan) runs this file's tests under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

#include "catalogue/packing_parameters.h"
#include "kolm/diagrams.h"
#include "support/catalogue_in_place.h"
#include "support/diagram_inputs.h"
#include "support/packing_revision.h"

namespace {

namespace kc = kolm::catalogue;
using kolm::testing::PallChartSegment;

// What the segment's chart gives: the status record, the result record and the chart matrix.
std::vector<double> chart_of(CPRMasterObj* master, const PallChartSegment& segment) {
  if (!segment.update(master, 0)) return {};
  std::int64_t *status = nullptr, *flags = nullptr, m = 0, n = 0, table = 0;
  double *results = nullptr, *dp = nullptr, *liquid = nullptr, *matrix = nullptr, *limitL = nullptr,
         *limitV = nullptr;
  if (!KOLM_GetTrayInfoForPRMasterObj(master, 0, &status, &results, &m, &dp, &n, &liquid, &matrix, &table, &limitL,
                                      &limitV, &flags))
    return {};
  std::vector<double> out(status, status + 20);
  out.insert(out.end(), results, results + 40);
  out.insert(out.end(), matrix, matrix + m * n);
  return out;
}

// Two segments at revisions 4 and 0, each charted by its own master on its own thread, again and
// again at the same time: every chart gives what it gives alone, and the revision the host set
// (5) is in force throughout and after.
TEST(ChartThreads, ChartsAtTheirOwnRevisionsOnTwoThreadsGiveWhatTheyGiveAlone) {
  // The segment's packing (25 mm metal Pall rings) as the latest revision catalogues it, and in
  // revision 4 with another specific area (a fixture value).
  const auto& catalogued = kc::compiled_packing_sets().latest;
  const auto pall = std::find_if(catalogued.begin(), catalogued.end(), [](const kc::PackDbRow& r) {
    return r.packType == 15 && r.material == 2 && r.vendor == 9 && r.size == 114;
  });
  ASSERT_NE(pall, catalogued.end());
  const kc::PackDbRow latest[] = {*pall};
  kc::PackDbRow rev4[] = {*pall};
  rev4[0].v[kc::kColArea] = 180.0;
  const kc::PackingSets sets{latest, {}, {}, {}, rev4, {}};
  const kc::CatalogueTables tables{{}, &sets};
  const kolm::testing::CatalogueTablesInPlace fixture(tables);
  const kolm::testing::PackingRevisionGuard host(5);

  PallChartSegment segments[2];
  segments[0].integers[14] = 4;
  segments[1].integers[14] = 0;
  std::vector<double> alone[2];
  for (int k = 0; k < 2; ++k) {
    CPRMasterObj* master = KOLM_CreatePRMasterObj();
    KOLM_CreateTrayFromPRMasterObj(master);
    alone[k] = chart_of(master, segments[k]);
    KOLM_DestroyPRMasterObj(master);
    ASSERT_FALSE(alone[k].empty());
    EXPECT_EQ(alone[k][0], 0.0);
  }
  ASSERT_NE(alone[0], alone[1]) << "the two revisions chart differently";

  constexpr int kRounds = 4;
  std::latch start(2);
  int differing[2] = {0, 0};
  const auto chart_again_and_again = [&](int k) {
    CPRMasterObj* master = KOLM_CreatePRMasterObj();
    KOLM_CreateTrayFromPRMasterObj(master);
    start.arrive_and_wait();
    for (int round = 0; round < kRounds; ++round) differing[k] += chart_of(master, segments[k]) != alone[k];
    KOLM_DestroyPRMasterObj(master);
  };
  std::thread first(chart_again_and_again, 0), second(chart_again_and_again, 1);
  first.join();
  second.join();
  EXPECT_EQ(differing[0], 0);
  EXPECT_EQ(differing[1], 0);
  const std::int64_t read = 2;
  std::int64_t revision = -1;
  KOLM_DBVER(&read, &revision);
  EXPECT_EQ(revision, 5);
}

}  // namespace
