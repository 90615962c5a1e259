// Section objects against the engine entries on the same section: the object road (stage traffic
// handed over with SetHydraulic, Calculate into a fresh results list) beside the direct road (one
// call of the entry with the host's arrays), at 10 to 5000 stages.
//
// Counters: "ratio", the object road's time over the direct road's (fastest of alternating
// blocks, thread processor time); "object_stage_ns" and "direct_stage_ns", the time per stage of
// each road (flat in the stage count when a road is linear in stages); "filed", the records the
// object's calculation filed (0 when it ran clean).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench_timing.h"
#include "kolm/catalogue.h"
#include "kolm/packing_sections.h"
#include "kolm/results.h"
#include "kolm/tray_sections.h"
#include "packed_section_cells.h"
#include "support/tray_entry_cells.h"

namespace {

using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

// The stage traffic of the direct road's cells in setHydraulic order.
struct Traffic {
  std::vector<double> lm, vm, lv, vv, rl, rv, qr, ml, mv, sg, fp, p, mwl, mwv;
  template <class Cells>
  explicit Traffic(const Cells& c)
      : lm(c.WL), vm(c.WV), lv(c.QLIQ), vv(c.QVAP), rl(c.RHOL), rv(c.RHOV), qr(c.QRV), ml(c.VISL), mv(c.VISV),
        sg(c.SIGMA), fp(c.FLOWPAR), p(c.PRES), mwl(c.WML), mwv(c.WMV) {}
  explicit Traffic(const kolm::bench::Section& c)
      : lm(c.arr[0]), vm(c.arr[1]), lv(c.arr[2]), vv(c.arr[3]), rl(c.arr[4]), rv(c.arr[5]), qr(c.arr[10]),
        ml(c.arr[6]), mv(c.arr[7]), sg(c.arr[8]), fp(c.arr[9]), p(c.arr[13]), mwl(c.wml), mwv(c.wmv) {}
  template <class Section, class Set>
  void give(Section* h, Set set) {
    set(h, 1, static_cast<int>(lm.size()), lm.data(), vm.data(), lv.data(), vv.data(), rl.data(), rv.data(),
        qr.data(), ml.data(), mv.data(), sg.data(), fp.data(), p.data(), mwl.data(), mwv.data());
  }
};

// Runs the object road in the timed loop, then times it against the direct road.
template <class Object, class Direct>
void compare_roads(benchmark::State& state, int stages, Object& object, Direct& direct) {
  int filed = 0;
  for (auto _ : state) filed = object();
  if (filed != 0) state.SkipWithError("the section object filed a record");
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 10, 1);
  const kolm::bench::BestTimes best = kolm::bench::best_times(object, direct, block);
  const double calls = static_cast<double>(block) * stages;
  state.counters["ratio"] = best.a / best.b;
  state.counters["object_stage_ns"] = 1e9 * best.a / calls;
  state.counters["direct_stage_ns"] = 1e9 * best.b / calls;
  state.counters["filed"] = filed;
}

// Calculates a section into a fresh results list; the number of records filed.
template <class Section, class Calculate>
int calculate(Section* h, Calculate calc) {
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  calc(h, results, nullptr);
  const int filed = results->getCount();
  QVKOLM_FreeQVKOLMResults(results);
  return filed;
}

void tray_rating(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TrayRatingCells c = TrayRatingCells::sieve_section(static_cast<std::size_t>(n));
  Traffic t(c);
  CQVTrayRatingSection* h = QVKOLM_GetTrayRatingSection();
  QVKOLM_TRS_SetTrayType(h, KOLM_TRAY_SIEVE);
  QVKOLM_TRS_SetFloodingMethod(h, KOLM_FLOOD_FAIR);
  QVKOLM_TRS_SetNumberOfPasses(h, 1);
  QVKOLM_TRS_SetTraySpacing(h, 0.6);
  QVKOLM_TRS_SetSieveHoleAreaActiveAreaRatio(h, 0.1);
  QVKOLM_TRS_SetHoleDiameter(h, 0.0127);
  QVKOLM_TRS_SetDeckThickness(h, KOLM_DECK_12_GAUGE);
  QVKOLM_TRS_SetDiameter(h, 1.8);
  QVKOLM_TRS_SetJetFloodingLimit(h, 0.8);
  QVKOLM_TRS_SetStages(h, n, 1, n);
  auto object = [&] {
    t.give(h, QVKOLM_TRS_SetHydraulic);
    return calculate(h, QVKOLM_TRS_Calculate);
  };
  auto direct = [&] { c.call(); };
  compare_roads(state, n, object, direct);
  QVKOLM_FreeTrayRatingSection(h);
}

void tray_sizing(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TraySizingCells c = TraySizingCells::sieve_section(static_cast<std::size_t>(n));
  Traffic t(c);
  CQVTraySizingSection* h = QVKOLM_GetTraySizingSection();
  QVKOLM_TSS_SetTrayType(h, KOLM_TRAY_SIEVE);
  QVKOLM_TSS_SetFloodingMethod(h, KOLM_FLOOD_FAIR);
  QVKOLM_TSS_SetNumberOfPasses(h, 1);
  QVKOLM_TSS_SetTraySpacing(h, 0.6);
  QVKOLM_TSS_SetSieveHoleAreaActiveAreaRatio(h, 0.1);
  QVKOLM_TSS_SetFracApproachToFlooding(h, 0.8);
  QVKOLM_TSS_SetMinDowncomerArea(h, 0.1);
  QVKOLM_TSS_SetStages(h, n, 1, n);
  auto object = [&] {
    t.give(h, QVKOLM_TSS_SetHydraulic);
    return calculate(h, QVKOLM_TSS_Calculate);
  };
  auto direct = [&] { c.call(); };
  compare_roads(state, n, object, direct);
  QVKOLM_FreeTraySizingSection(h);
}

// Metal Pall rings of 25 mm rated at 1.4 m from a capacity factor at flooding, 0.5 m per stage,
// the methods left to the section.
void packing_rating(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  kolm::bench::Section c(n, false);
  c.kind = 2;
  c.idpmeth = kolm::numeric::IMISS;
  c.iptype = 15, c.ipvend = 9, c.ipmat = 2, c.ipsize = 1114;
  c.csflood = 0.05;
  c.ctl.PKUSRFN = 0;
  Traffic t(c);
  CQVPackRatingSection* h = QVKOLM_GetPackRatingSection();
  QVKOLM_PRS_SetStages(h, n, 1, n);
  QVKOLM_PRS_SetPacking(h, static_cast<int>(c.iptype), static_cast<int>(c.ipvend), static_cast<int>(c.ipmat),
                        static_cast<int>(c.ipsize), nullptr);
  QVKOLM_PRS_SetCapacityFactorAtFlooding(h, c.csflood);
  QVKOLM_PRS_SetPackedHeightPerStage(h, c.hetpin);
  QVKOLM_PRS_SetDiameter(h, 1.4);
  auto object = [&] {
    t.give(h, QVKOLM_PRS_SetHydraulic);
    return calculate(h, QVKOLM_PRS_Calculate);
  };
  auto direct = [&] {
    c.diam = 1.4;
    c.base();
  };
  compare_roads(state, n, object, direct);
  QVKOLM_FreePackRatingSection(h);
}

void stage_counts(benchmark::internal::Benchmark* b) {
  for (const int n : {10, 100, 1000, 5000}) b->Arg(n);
  b->ArgName("stages")->Unit(benchmark::kMicrosecond);
}

BENCHMARK(tray_rating)->Apply(stage_counts);
BENCHMARK(tray_sizing)->Apply(stage_counts);
BENCHMARK(packing_rating)->Apply(stage_counts);

}  // namespace
