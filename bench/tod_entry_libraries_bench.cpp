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
// TodEntryLibraries/<entry>/<case>/<stages>[/<p>]: TOD_TRAYRT, TOD_TRAYSZ and G_TOD_TRAYRT (p 1
// and 10 directions) on sections of 5 and 20 stages of every detailed tray type.
// TrayEntryLibraries/<entry>/<case>/<stages>/<p>: QVKOLM_TRAYRT and QVKOLM_TRAYSZ (p 0) and their
// twins (p 1 and 10) on sections of 5 and 20 stages, and at 0, 1, 10 and 100 directions on
// sections of 100 stages, of tray types 1 to 5. A short section shows the fixed cost of a call.
//
// Without a reference the entries of the library under test are timed alone. Counters: new_us and
// ref_us (one call), ratio (new over reference); for a twin also new_per_base and ref_per_base
// (one twin call over one base call on the same section, each library's own, from the same
// alternating blocks).
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench_timing.h"
#include "kolm/engine.h"
#include "kolm/tod_rating.h"
#include "kolm/tod_sizing.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"
#include "tod_section_cases.h"
#include "tray_section_cases.h"

using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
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

// The stage counts of the short sections, and of the long sections of the tray entries.
constexpr std::int64_t kShortStages[] = {5, 20};
constexpr std::int64_t kTrayStages = 100;

// Every stage's cells of the named per-stage inputs seeded: each fifth derivative row 1.
template <class Cells>
void seed_stages(Cells& c, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    double* g = c.tw.at(name, c.stages);
    for (std::size_t i = 0; i < c.stages * static_cast<std::size_t>(c.tw.ldg); ++i) g[i] = (i % 5 == 0) ? 1.0 : 0.0;
  }
}

// One call of a library's TOD_TRAYRT (p 0) or G_TOD_TRAYRT with p directions, every stage's
// traffic seeded, on its own copy of the section (the tray records are arguments in and out:
// every call starts from the same ones).
struct TodRatingCall : TodRatingCells {
  decltype(&TOD_TRAYRT) base;
  decltype(&G_TOD_TRAYRT) twin;
  TodRatingCells given;
  std::int64_t p;
  TodRatingCall(const Library& lib, const TodRatingCells& cells, std::int64_t directions)
      : TodRatingCells(cells),
        base(lib.entry(&TOD_TRAYRT, "TOD_TRAYRT")),
        twin(lib.entry(&G_TOD_TRAYRT, "G_TOD_TRAYRT")),
        given(cells),
        p(directions) {
    tw.ldg = std::max<std::int64_t>(p, 1);
    if (p > 0) seed_stages(*this, {"LiqMassFlowRate", "VapMassFlowRate", "LiqMassDensity", "VapMassDensity"});
  }
  bool has() const { return base != nullptr && twin != nullptr; }
  void operator()() {
    TODTRAYINT = given.TODTRAYINT;
    TrayReal42[0] = given.TrayReal42[0];
    TrayRealResult[0] = 0.0;
    if (p == 0) {
      base(KOLM_TODRT_ARGS(KOLM_TEST_DATA));
    } else {
      tw.start_call();
      twin(&p KOLM_TODRT_ARGS(KOLM_TEST_GDATA_TOD));
      tw.replay();
    }
    benchmark::DoNotOptimize(StageDPRes.data());
  }
};

// One call of a library's TOD_TRAYSZ on its own copy of the section (the tray records are
// arguments in and out).
struct TodSizingCall : TodSizingCells {
  decltype(&TOD_TRAYSZ) base;
  TodSizingCells given;
  TodSizingCall(const Library& lib, const TodSizingCells& cells, std::int64_t)
      : TodSizingCells(cells), base(lib.entry(&TOD_TRAYSZ, "TOD_TRAYSZ")), given(cells) {}
  bool has() const { return base != nullptr; }
  void operator()() {
    TODTRAYINT = given.TODTRAYINT;
    TODTRAYREAL = given.TODTRAYREAL;
    TrayRealResult[0] = 0.0;
    base(KOLM_TODSZ_ARGS(KOLM_TEST_DATA));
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
    if (p > 0) seed_stages(*this, seeded);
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
  bool has() const { return base != nullptr && twin != nullptr; }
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
  bool has() const { return base != nullptr && twin != nullptr; }
  void restore() { HWEIR[0] = hweir; }
  void base_call() { base(KOLM_TRAYSZ_ARGS(KOLM_TEST_DATA)); }
  void twin_call() { twin(&p KOLM_TRAYSZ_ARGS(KOLM_TEST_GDATA_SZ)); }
};

// The call of `Call` on `section` at p directions (0: the base entry) in the timed loop of the
// library under test; with a reference, both libraries' calls in alternating blocks. A twin's
// base calls on the same section join the blocks.
template <class Call, class Cells>
void side_by_side(benchmark::State& state, const Cells& section, std::int64_t p) {
  for (const Library* lib : {&under_test(), &reference()}) {
    if (!lib->error.empty()) {
      state.SkipWithError(lib->error.c_str());
      return;
    }
  }
  Call now(under_test(), section, p), now_base(under_test(), section, 0);
  if (!now.has()) {
    state.SkipWithError("the library under test has not the entry");
    return;
  }
  for (auto _ : state) now();
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / 10, 20);
  const auto us = [&](double seconds) { return 1e6 * seconds / static_cast<double>(block); };
  if (reference().handle == nullptr) {
    const auto best = kolm::bench::best_blocks(block, now, now_base);
    state.counters["new_us"] = us(best[0]);
    if (p > 0) state.counters["new_per_base"] = best[0] / best[1];
    return;
  }
  Call old(reference(), section, p), old_base(reference(), section, 0);
  if (!old.has()) {
    state.SkipWithError("the reference library has not the entry");
    return;
  }
  if (p == 0) {
    const auto best = kolm::bench::best_blocks(block, now, old);
    state.counters["new_us"] = us(best[0]);
    state.counters["ref_us"] = us(best[1]);
    state.counters["ratio"] = best[0] / best[1];
    return;
  }
  const auto best = kolm::bench::best_blocks(block, now, old, now_base, old_base);
  state.counters["new_us"] = us(best[0]);
  state.counters["ref_us"] = us(best[1]);
  state.counters["ratio"] = best[0] / best[1];
  state.counters["new_per_base"] = best[0] / best[2];
  state.counters["ref_per_base"] = best[1] / best[3];
}

// <family>/<entry>/<case>, arguments stages and p, the section made by section(case, stages).
template <class Call, class Case, class Section>
benchmark::internal::Benchmark* register_entry(const char* entry, const Case& f, Section section) {
  return benchmark::RegisterBenchmark((std::string(entry) + "/" + f.name).c_str(),
                                      [f, section](benchmark::State& state) {
                                        const auto stages = static_cast<std::size_t>(state.range(0));
                                        side_by_side<Call>(state, section(f, stages), state.range(1));
                                      })
      ->ArgNames({"stages", "p"})
      ->Unit(benchmark::kMicrosecond);
}

const bool registered = [] {
  namespace kb = kolm::bench;
  for (const kb::TodSectionCase& f : kb::kTodSectionCases) {
    auto* base = register_entry<TodRatingCall>("TodEntryLibraries/TOD_TRAYRT", f, kb::tod_section);
    auto* twin = register_entry<TodRatingCall>("TodEntryLibraries/G_TOD_TRAYRT", f, kb::tod_section);
    for (const std::int64_t n : kShortStages) {
      base->Args({n, 0});
      twin->Args({n, 1})->Args({n, 10});
    }
    // The sizing completes the layout itself: it sizes the sections of a given layout.
    if (f.layout_given) {
      auto* sizing = register_entry<TodSizingCall>("TodEntryLibraries/TOD_TRAYSZ", f, kb::tod_sizing_section);
      for (const std::int64_t n : kShortStages) sizing->Args({n, 0});
    }
  }
  for (const kb::TraySectionCase& f : kb::kTraySectionCases) {
    for (auto* b : {register_entry<TrayRatingCall>("TrayEntryLibraries/QVKOLM_TRAYRT", f, kb::tray_rating_section),
                    register_entry<TraySizingCall>("TrayEntryLibraries/QVKOLM_TRAYSZ", f, kb::tray_sizing_section)}) {
      for (const std::int64_t n : kShortStages)
        for (const std::int64_t p : {0, 1, 10}) b->Args({n, p});
      for (const std::int64_t p : {0, 1, 10, 100}) b->Args({kTrayStages, p});
    }
  }
  return true;
}();

}  // namespace
