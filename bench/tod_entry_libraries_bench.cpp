// Section entries of the shared library under test against another build of the library, side by
// side in one process: both are loaded with dlopen (RTLD_LOCAL, so neither library's names reach
// the other) and rate or size the same realistic sections, in alternating blocks of calls (the
// fastest block of each counting). The library under test is the build's libkolm.so (or the one
// the environment variable KOLM_BENCH_LIBRARY names); the other is the one that
// KOLM_REFERENCE_LIBRARY names, for example an older release:
//
//   KOLM_REFERENCE_LIBRARY=/path/to/old/libkolm.so ./build/release/kolm_bench
//     --benchmark_filter=EntryLibraries
//
// TodEntryLibraries/...: TOD_TRAYRT and G_TOD_TRAYRT (1 and 10 directions) on sections of 20
// stages of every detailed tray type. TrayEntryLibraries/...: QVKOLM_TRAYRT, QVKOLM_TRAYSZ and
// their twins (1, 10 and 100 directions) on sections of 100 stages of tray types 1 to 5.
//
// Without a reference the entries of the library under test are timed alone. Counters: new_us and
// ref_us (one call), ratio (new over reference).
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench_timing.h"
#include "kolm/engine.h"
#include "kolm/tod_rating.h"
#include "support/tod_rating_cells.h"
#include "support/tray_entry_cells.h"
#include "tod_section_cases.h"
#include "tray_section_cases.h"

using kolm::testing::TodRatingCells;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

namespace {

// One loaded library (handle null where it could not be loaded, or none was asked for).
struct Library {
  void* handle = nullptr;
  std::string error;

  // The entry of that name with the type of `Entry`, or null where the library has none.
  template <class Entry>
  Entry entry(Entry, const char* name) const {
    return handle != nullptr ? reinterpret_cast<Entry>(dlsym(handle, name)) : nullptr;
  }
};

Library load(const char* path) {
  Library lib;
  lib.handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (lib.handle == nullptr) lib.error = dlerror();
  return lib;
}

const Library& under_test() {
  static const Library lib = [] {
    const char* path = std::getenv("KOLM_BENCH_LIBRARY");
    return load(path != nullptr ? path : KOLM_LIBRARY_FILE);
  }();
  return lib;
}

// The reference library, or none (handle null, error empty) when no path is given.
const Library& reference() {
  static const Library lib = [] {
    const char* path = std::getenv("KOLM_REFERENCE_LIBRARY");
    return path != nullptr && *path != '\0' ? load(path) : Library{};
  }();
  return lib;
}

// Sections of the detailed tray model of 20 stages as a host rates them.
constexpr std::size_t kTodStages = 20;
TodRatingCells tod_section(const kolm::bench::TodSectionCase& k) { return kolm::bench::tod_section(k, kTodStages); }

// Sections of the tray entries of 100 stages.
constexpr std::size_t kTrayStages = 100;

// Every stage's cells of the named per-stage inputs seeded: each fifth derivative row 1.
template <class Cells>
void seed_stages(Cells& c, std::initializer_list<const char*> names, std::size_t stages) {
  for (const char* name : names) {
    double* g = c.tw.at(name, stages);
    for (std::size_t i = 0; i < stages * static_cast<std::size_t>(c.tw.ldg); ++i) g[i] = (i % 5 == 0) ? 1.0 : 0.0;
  }
}

// One call of a library's TOD_TRAYRT on its own copy of the section (the tray records are
// arguments in and out: every call starts from the same ones).
struct TodRatingCall : TodRatingCells {
  decltype(&TOD_TRAYRT) entry;
  TodRatingCells given;
  TodRatingCall(const Library& lib, const TodRatingCells& cells)
      : TodRatingCells(cells), entry(lib.entry(&TOD_TRAYRT, "TOD_TRAYRT")), given(cells) {}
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
struct TodTwinCall : TodRatingCells {
  decltype(&G_TOD_TRAYRT) entry;
  TodRatingCells given;
  std::int64_t p;
  TodTwinCall(const Library& lib, const TodRatingCells& cells, std::int64_t directions)
      : TodRatingCells(cells), entry(lib.entry(&G_TOD_TRAYRT, "G_TOD_TRAYRT")), given(cells), p(directions) {
    tw.ldg = std::max<std::int64_t>(p, 1);
    seed_stages(*this, {"LiqMassFlowRate", "VapMassFlowRate", "LiqMassDensity", "VapMassDensity"}, kTodStages);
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

// One call of a library's tray entry on its own copy of the section: the base entry (p 0), or its
// twin with p directions, every stage's traffic seeded. Call gives back the arguments in and out
// as the section gave them (restore()) and calls the entries (base_call(), twin_call()).
template <class Cells, class Call>
struct TrayEntryCall : Cells {
  std::int64_t p;
  TrayEntryCall(const Cells& cells, std::int64_t directions, std::initializer_list<const char*> seeded)
      : Cells(cells), p(directions) {
    this->tw.ldg = std::max<std::int64_t>(p, 1);
    if (p > 0) seed_stages(*this, seeded, kTrayStages);
  }
  void operator()() {
    Call& call = static_cast<Call&>(*this);
    call.restore();
    if (p == 0) {
      call.base_call();
    } else {
      this->tw.start_call();
      call.twin_call();
      this->tw.replay();
    }
  }
};

// QVKOLM_TRAYRT and G_QVKOLM_TRAYRT; the layout completed in place is given back as the section
// gave it.
struct TrayRatingCall : TrayEntryCall<TrayRatingCells, TrayRatingCall> {
  decltype(&QVKOLM_TRAYRT) base;
  decltype(&G_QVKOLM_TRAYRT) twin;
  TrayRatingCells given;
  TrayRatingCall(const Library& lib, const TrayRatingCells& cells, std::int64_t directions)
      : TrayEntryCall(cells, directions, {"WL", "WV", "RHOL", "RHOV"}),
        base(lib.entry(&QVKOLM_TRAYRT, "QVKOLM_TRAYRT")),
        twin(lib.entry(&G_QVKOLM_TRAYRT, "G_QVKOLM_TRAYRT")),
        given(cells) {}
  void restore() {
    HWEIR = given.HWEIR;
    DCCLR = given.DCCLR;
    DCTOPW = given.DCTOPW;
    DCSTRH = given.DCSTRH;
    CAPD[0] = given.CAPD[0];
    OFCWALL[0] = given.OFCWALL[0];
  }
  void base_call() { base(KOLM_TRAYRT_ARGS(KOLM_TEST_DATA)); }
  void twin_call() { twin(&p KOLM_TRAYRT_ARGS(KOLM_TEST_GDATA_RT)); }
};

// QVKOLM_TRAYSZ and G_QVKOLM_TRAYSZ; the weir height given back.
struct TraySizingCall : TrayEntryCall<TraySizingCells, TraySizingCall> {
  decltype(&QVKOLM_TRAYSZ) base;
  decltype(&G_QVKOLM_TRAYSZ) twin;
  double hweir;
  TraySizingCall(const Library& lib, const TraySizingCells& cells, std::int64_t directions)
      : TrayEntryCall(cells, directions, {"WL", "WV", "QLIQ", "QVAP", "RHOL", "RHOV"}),
        base(lib.entry(&QVKOLM_TRAYSZ, "QVKOLM_TRAYSZ")),
        twin(lib.entry(&G_QVKOLM_TRAYSZ, "G_QVKOLM_TRAYSZ")),
        hweir(cells.HWEIR[0]) {}
  void restore() { HWEIR[0] = hweir; }
  void base_call() { base(KOLM_TRAYSZ_ARGS(KOLM_TEST_DATA)); }
  void twin_call() { twin(&p KOLM_TRAYSZ_ARGS(KOLM_TEST_GDATA_SZ)); }
};

// The library under test in the timed loop; with a reference, both in alternating blocks. `make`
// forms a call from a library; `has(call)` tells whether the library has its entry.
template <class Make, class Has>
void side_by_side(benchmark::State& state, Make make, Has has) {
  for (const Library* lib : {&under_test(), &reference()}) {
    if (!lib->error.empty()) {
      state.SkipWithError(lib->error.c_str());
      return;
    }
  }
  auto now = make(under_test());
  if (!has(now)) {
    state.SkipWithError("the library under test has not the entry");
    return;
  }
  for (auto _ : state) now();
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 10, 20);
  if (reference().handle == nullptr) {
    state.counters["new_us"] = 1e6 * kolm::bench::cpu_seconds(now, block) / static_cast<double>(block);
    return;
  }
  auto old = make(reference());
  if (!has(old)) {
    state.SkipWithError("the reference library has not the entry");
    return;
  }
  const kolm::bench::BestTimes best = kolm::bench::best_times(now, old, block);
  state.counters["new_us"] = 1e6 * best.a / static_cast<double>(block);
  state.counters["ref_us"] = 1e6 * best.b / static_cast<double>(block);
  state.counters["ratio"] = best.a / best.b;
}

// TrayEntryLibraries/<entry>/<case>/<p>: p 0 the base entry, 1, 10 and 100 its twin with that
// many directions.
template <class Call, class Section>
void register_tray_entry(const char* entry, const kolm::bench::TraySectionCase& f, Section section) {
  benchmark::RegisterBenchmark(("TrayEntryLibraries/" + std::string(entry) + "/" + f.name).c_str(),
                               [f, section](benchmark::State& state) {
                                 side_by_side(
                                     state,
                                     [&](const Library& lib) { return Call(lib, section(f, kTrayStages), state.range(0)); },
                                     [](const Call& c) { return c.base != nullptr && c.twin != nullptr; });
                               })
      ->Apply(kolm::bench::directions_from_zero)
      ->Unit(benchmark::kMicrosecond);
}

const bool registered = [] {
  for (const kolm::bench::TodSectionCase& f : kolm::bench::kTodSectionCases) {
    benchmark::RegisterBenchmark(("TodEntryLibraries/TOD_TRAYRT/" + std::string(f.name)).c_str(),
                                 [f](benchmark::State& state) {
                                   side_by_side(
                                       state, [&f](const Library& lib) { return TodRatingCall(lib, tod_section(f)); },
                                       [](const TodRatingCall& c) { return c.entry != nullptr; });
                                 })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("TodEntryLibraries/G_TOD_TRAYRT/" + std::string(f.name)).c_str(),
                                 [f](benchmark::State& state) {
                                   side_by_side(
                                       state,
                                       [&f, &state](const Library& lib) {
                                         return TodTwinCall(lib, tod_section(f), state.range(0));
                                       },
                                       [](const TodTwinCall& c) { return c.entry != nullptr; });
                                 })
        ->Arg(1)
        ->Arg(10)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const kolm::bench::TraySectionCase& f : kolm::bench::kTraySectionCases) {
    register_tray_entry<TrayRatingCall>("QVKOLM_TRAYRT", f, kolm::bench::tray_rating_section);
    register_tray_entry<TraySizingCall>("QVKOLM_TRAYSZ", f, kolm::bench::tray_sizing_section);
  }
  return true;
}();

}  // namespace
