// TOD_TRAYRT and G_TOD_TRAYRT of the shared library under test against another build of the
// library, side by side in one process: both are loaded with dlopen (RTLD_LOCAL, so neither
// library's names reach the other) and rate the same realistic sections, in alternating blocks
// of calls (the fastest block of each counting). The library under test is the build's libkolm.so
// (or the one the environment variable KOLM_BENCH_LIBRARY names); the other is the one that
// KOLM_REFERENCE_LIBRARY names, for example an older release:
//
//   KOLM_REFERENCE_LIBRARY=/path/to/old/libkolm.so ./build/release/kolm_bench
//     --benchmark_filter=TodEntryLibraries
//
// Without it the entries of the library under test are timed alone. Counters: new_us and ref_us
// (one call), ratio (new over reference).
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench_timing.h"
#include "tod_section_cases.h"
#include "kolm/tod_rating.h"
#include "support/tod_rating_cells.h"

using kolm::testing::TodRatingCells;

namespace {

using RatingEntry = decltype(&TOD_TRAYRT);
using TwinEntry = decltype(&G_TOD_TRAYRT);

// The two entries of one loaded library (null where it could not be loaded).
struct Library {
  RatingEntry rating = nullptr;
  TwinEntry twin = nullptr;
  std::string error;
};

Library load(const char* path) {
  Library lib;
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    lib.error = dlerror();
    return lib;
  }
  lib.rating = reinterpret_cast<RatingEntry>(dlsym(handle, "TOD_TRAYRT"));
  lib.twin = reinterpret_cast<TwinEntry>(dlsym(handle, "G_TOD_TRAYRT"));
  if (lib.rating == nullptr || lib.twin == nullptr) lib.error = std::string(path) + ": no TOD_TRAYRT/G_TOD_TRAYRT";
  return lib;
}

const Library& under_test() {
  static const Library lib = [] {
    const char* path = std::getenv("KOLM_BENCH_LIBRARY");
    return load(path != nullptr ? path : KOLM_LIBRARY_FILE);
  }();
  return lib;
}

// The reference library, or none (rating null, error empty) when no path is given.
const Library& reference() {
  static const Library lib = [] {
    const char* path = std::getenv("KOLM_REFERENCE_LIBRARY");
    return path != nullptr && *path != '\0' ? load(path) : Library{};
  }();
  return lib;
}

// Sections of 20 stages as a host rates them.
constexpr std::size_t kStages = 20;
TodRatingCells section(const kolm::bench::TodSectionCase& k) { return kolm::bench::tod_section(k, kStages); }

// One call of a library's TOD_TRAYRT on its own copy of the section (the tray records are
// arguments in and out: every call starts from the same ones).
struct RatingCall : TodRatingCells {
  RatingEntry entry;
  TodRatingCells given;
  RatingCall(RatingEntry e, const TodRatingCells& cells) : TodRatingCells(cells), entry(e), given(cells) {}
  void operator()() {
    TODTRAYINT = given.TODTRAYINT;
    TrayReal42[0] = given.TrayReal42[0];
    TrayRealResult[0] = 0.0;
    entry(KOLM_TODRT_ARGS(KOLM_TEST_DATA));
    benchmark::DoNotOptimize(StageDPRes.data());
  }
};

// One call of a library's G_TOD_TRAYRT with p directions, every stage's traffic seeded.
// The derivative arrays are looked up by name at the first call and handed over as recorded
// after it.
struct TwinCall : TodRatingCells {
  TwinEntry entry;
  TodRatingCells given;
  std::int64_t p;
  TwinCall(TwinEntry e, const TodRatingCells& cells, std::int64_t directions)
      : TodRatingCells(cells), entry(e), given(cells), p(directions) {
    tw.ldg = std::max<std::int64_t>(p, 1);
    for (const char* name : {"LiqMassFlowRate", "VapMassFlowRate", "LiqMassDensity", "VapMassDensity"}) {
      double* g = tw.at(name, kStages);
      for (std::size_t i = 0; i < kStages * static_cast<std::size_t>(tw.ldg); ++i) g[i] = (i % 5 == 0) ? 1.0 : 0.0;
    }
  }
  void operator()() {
    TODTRAYINT = given.TODTRAYINT;
    TrayReal42[0] = given.TrayReal42[0];
    TrayRealResult[0] = 0.0;
    tw.start_call();
    entry(&p KOLM_TODRT_ARGS(KOLM_TEST_GDATA_TOD));
    tw.replay();
    benchmark::DoNotOptimize(StageDPRes.data());
  }
};

// The library under test in the timed loop; with a reference, both in alternating blocks.
template <class Call, class Make>
void side_by_side(benchmark::State& state, Make make) {
  if (!under_test().error.empty()) {
    state.SkipWithError(under_test().error.c_str());
    return;
  }
  if (!reference().error.empty()) {
    state.SkipWithError(reference().error.c_str());
    return;
  }
  Call now = make(under_test());
  for (auto _ : state) now();
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 10, 20);
  if (reference().rating == nullptr) {
    state.counters["new_us"] = 1e6 * kolm::bench::cpu_seconds(now, block) / static_cast<double>(block);
    return;
  }
  Call old = make(reference());
  const kolm::bench::BestTimes best = kolm::bench::best_times(now, old, block);
  state.counters["new_us"] = 1e6 * best.a / static_cast<double>(block);
  state.counters["ref_us"] = 1e6 * best.b / static_cast<double>(block);
  state.counters["ratio"] = best.a / best.b;
}

const bool registered = [] {
  for (const kolm::bench::TodSectionCase& f : kolm::bench::kTodSectionCases) {
    benchmark::RegisterBenchmark(("TodEntryLibraries/TOD_TRAYRT/" + std::string(f.name)).c_str(),
                                 [f](benchmark::State& state) {
                                   side_by_side<RatingCall>(state, [&f](const Library& lib) {
                                     return RatingCall(lib.rating, section(f));
                                   });
                                 })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("TodEntryLibraries/G_TOD_TRAYRT/" + std::string(f.name)).c_str(),
                                 [f](benchmark::State& state) {
                                   side_by_side<TwinCall>(state, [&f, &state](const Library& lib) {
                                     return TwinCall(lib.twin, section(f), state.range(0));
                                   });
                                 })
        ->Arg(1)
        ->Arg(10)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
