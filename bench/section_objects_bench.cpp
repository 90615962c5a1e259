// Section objects against the engine entries on the same section: the object road (stage traffic
// handed over with SetHydraulic, Calculate into a fresh results list) beside the direct road (one
// call of the entry with the host's arrays), at 10 to 5000 stages, for every section kind (tray
// rating and sizing, packed rating and sizing). A run where the two roads reach different section
// results is an error: the ratio then compares two calculations.
//
// Counters: "ratio", the object road's time over the direct road's (fastest of alternating
// blocks, thread processor time); "object_stage_ns" and "direct_stage_ns", the time per stage of
// each road (flat in the stage count when a road is linear in stages); "filed", the records the
// object's calculation filed (0 when it ran clean).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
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

// Both roads calculate the same section: a section result of the object's last calculation
// against the direct road's.
void check_same(benchmark::State& state, double object, double direct) {
  if (object != direct) state.SkipWithError("the object road calculated another section than the direct road");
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
  check_same(state, QVKOLM_TRS_GetDPRes(h), c.DPSEC[0]);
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
  check_same(state, QVKOLM_TSS_GetDiameterRes(h), c.DIAM[0]);
  QVKOLM_FreeTraySizingSection(h);
}

// The C forwarders of a packed-section kind.
#define KOLM_BENCH_PACKED_KIND(Kind, Section, P)                               \
  struct Kind {                                                                \
    static constexpr auto make = QVKOLM_Get##Section;                          \
    static constexpr auto release = QVKOLM_Free##Section;                      \
    static constexpr auto set_stages = QVKOLM_##P##_SetStages;                 \
    static constexpr auto set_packing = QVKOLM_##P##_SetPacking;               \
    static constexpr auto set_csflood = QVKOLM_##P##_SetCapacityFactorAtFlooding; \
    static constexpr auto set_height = QVKOLM_##P##_SetPackedHeightPerStage;   \
    static constexpr auto packing_factor = QVKOLM_##P##_GetPackingFactor;      \
    static constexpr auto area = QVKOLM_##P##_GetSpecificSurfaceArea;          \
    static constexpr auto void_fraction = QVKOLM_##P##_GetVoidFraction;        \
    static constexpr auto nominal = QVKOLM_##P##_GetNominalDiameter;           \
    static constexpr auto sheet = QVKOLM_##P##_GetSheetThickness;              \
    static constexpr auto hydraulic = QVKOLM_##P##_SetHydraulic;               \
    static constexpr auto calculate = QVKOLM_##P##_Calculate;                  \
  };
KOLM_BENCH_PACKED_KIND(PackedRating, PackRatingSection, PRS)
KOLM_BENCH_PACKED_KIND(PackedSizing, PackSizingSection, PSS)
#undef KOLM_BENCH_PACKED_KIND

// Metal Pall rings of 25 mm from a capacity factor at flooding, 0.5 m per stage, the methods left
// to the section; the direct road with the packing data the catalogue gave the section. `kind`
// completes the inputs of the kind on both roads and gives the diameter the direct road starts
// from; `result` the section result of the object and of the direct road.
template <class Kind, class Complete, class Result>
void packed_section(benchmark::State& state, int calculation, Complete kind, Result result) {
  const int n = static_cast<int>(state.range(0));
  kolm::bench::Section c(n, false);
  c.kind = calculation;
  c.idpmeth = kolm::numeric::IMISS;
  c.iptype = 15, c.ipvend = 9, c.ipmat = 2, c.ipsize = 1114;
  c.csflood = 0.05;
  c.ctl.PKUSRFN = 0;
  Traffic t(c);
  auto* h = Kind::make();
  Kind::set_stages(h, n, 1, n);
  Kind::set_packing(h, static_cast<int>(c.iptype), static_cast<int>(c.ipvend), static_cast<int>(c.ipmat),
                    static_cast<int>(c.ipsize), nullptr);
  Kind::set_csflood(h, c.csflood);
  Kind::set_height(h, c.hetpin);
  c.pfac = Kind::packing_factor(h);
  c.area = Kind::area(h);
  c.voidf = Kind::void_fraction(h);
  c.dnom = Kind::nominal(h);
  c.sheet = Kind::sheet(h);
  const double diameter = kind(h, c);
  auto object = [&] {
    t.give(h, Kind::hydraulic);
    return calculate(h, Kind::calculate);
  };
  auto direct = [&] {
    c.diam = diameter;
    c.base();
  };
  compare_roads(state, n, object, direct);
  const auto [of_object, of_direct] = result(h, c);
  check_same(state, of_object, of_direct);
  Kind::release(h);
}

// Rated at 1.4 m; the section pressure drop.
void packing_rating(benchmark::State& state) {
  packed_section<PackedRating>(
      state, 2,
      [](CQVPackRatingSection* h, kolm::bench::Section&) {
        QVKOLM_PRS_SetDiameter(h, 1.4);
        return 1.4;
      },
      [](CQVPackRatingSection* h, const kolm::bench::Section& c) {
        return std::pair{QVKOLM_PRS_GetDPRes(h), c.dpsec};
      });
}

// Sized for 80 % of the maximum capacity; the diameter.
void packing_sizing(benchmark::State& state) {
  packed_section<PackedSizing>(
      state, 1,
      [](CQVPackSizingSection* h, kolm::bench::Section& c) {
        c.fracmax = 0.8;
        QVKOLM_PSS_SetFracApproachToMaxCapacity(h, c.fracmax);
        return kolm::bench::M;
      },
      [](CQVPackSizingSection* h, const kolm::bench::Section& c) {
        return std::pair{QVKOLM_PSS_GetDiameterRes(h), c.diam};
      });
}

void stage_counts(benchmark::internal::Benchmark* b) {
  for (const int n : {10, 100, 1000, 5000}) b->Arg(n);
  b->ArgName("stages")->Unit(benchmark::kMicrosecond);
}

BENCHMARK(tray_rating)->Apply(stage_counts);
BENCHMARK(tray_sizing)->Apply(stage_counts);
BENCHMARK(packing_rating)->Apply(stage_counts);
BENCHMARK(packing_sizing)->Apply(stage_counts);

}  // namespace
