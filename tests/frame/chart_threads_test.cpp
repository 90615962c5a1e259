// Packed-segment charts updated on two threads at once, each at its own packing-database revision,
// and a chart beside a packed section that reads the revision in force. The thread-sanitizer
// build (preset tsan) runs this file's tests under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

#include "catalogue/packing_parameters.h"
#include "kolm/diagrams.h"
#include "packing/packed_section_fixture.h"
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

// The segment's packing (25 mm metal Pall rings) as the latest revision catalogues it, and in
// revision 4 with another specific area (a fixture value).
struct PallInTwoRevisions {
  kc::PackDbRow latest[1], rev4[1];
  kc::PackingSets sets{};
  kc::CatalogueTables tables{};
  PallInTwoRevisions() {
    const auto& catalogued = kc::compiled_packing_sets().latest;
    const auto pall = std::find_if(catalogued.begin(), catalogued.end(), [](const kc::PackDbRow& r) {
      return r.packType == 15 && r.material == 2 && r.vendor == 9 && r.size == 114;
    });
    if (pall == catalogued.end()) return;
    latest[0] = rev4[0] = *pall;
    rev4[0].v[kc::kColArea] = 180.0;
    sets = {latest, {}, {}, {}, rev4, {}};
    tables = {{}, &sets};
  }
  bool found() const { return sets.rev4.size() == 1; }
};

// Runs f(0) and f(1) on two threads started together.
template <class F>
void on_two_threads(F f) {
  std::latch start(2);
  const auto run = [&](int k) {
    start.arrive_and_wait();
    f(k);
  };
  std::thread first(run, 0), second(run, 1);
  first.join();
  second.join();
}

// Two segments at revisions 4 and 0, each charted by its own master on its own thread, again and
// again at the same time: every chart reads its packing at its own revision and gives what it
// gives alone, whatever revision the other chart puts in force meanwhile; afterwards the revision
// of one of them is in force.
TEST(ChartThreads, ChartsAtTheirOwnRevisionsOnTwoThreadsGiveWhatTheyGiveAlone) {
  const PallInTwoRevisions pall;
  ASSERT_TRUE(pall.found());
  const kolm::testing::CatalogueTablesInPlace fixture(pall.tables);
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
  int differing[2] = {0, 0};
  on_two_threads([&](int k) {
    CPRMasterObj* master = KOLM_CreatePRMasterObj();
    KOLM_CreateTrayFromPRMasterObj(master);
    for (int round = 0; round < kRounds; ++round) differing[k] += chart_of(master, segments[k]) != alone[k];
    KOLM_DestroyPRMasterObj(master);
  });
  EXPECT_EQ(differing[0], 0);
  EXPECT_EQ(differing[1], 0);
  const std::int64_t read = 2;
  std::int64_t revision = -1;
  KOLM_DBVER(&read, &revision);
  EXPECT_TRUE(revision == 4 || revision == 0) << revision;
}

// A chart at revision 4 on one thread beside packed sections rated by the engine entry on
// another: the section reads the revision in force while the chart puts its own in force, and
// retrieves the packing's specific area of revision 4 every time.
TEST(ChartThreads, AChartBesideAPackedSection) {
  const PallInTwoRevisions pall;
  ASSERT_TRUE(pall.found());
  const kolm::testing::CatalogueTablesInPlace fixture(pall.tables);
  const kolm::testing::PackingRevisionGuard host(4);
  PallChartSegment segment;
  segment.integers[14] = 4;

  constexpr int kRounds = 4;
  int charted = 0;
  std::vector<double> areas;
  on_two_threads([&](int k) {
    for (int round = 0; round < kRounds; ++round) {
      if (k == 0) {
        CPRMasterObj* master = KOLM_CreatePRMasterObj();
        KOLM_CreateTrayFromPRMasterObj(master);
        charted += !chart_of(master, segment).empty();
        KOLM_DestroyPRMasterObj(master);
      } else {
        kolm::testing::PackedSectionCase section;
        section.ipvend = 9;
        section.area = 1e35;
        section.run();
        areas.push_back(section.area);
      }
    }
  });
  EXPECT_EQ(charted, kRounds);
  EXPECT_EQ(areas, std::vector<double>(kRounds, 180.0));
}

}  // namespace
