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

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench_timing.h"
#include "entry_calls.h"
#include "tod_section_cases.h"
#include "tray_section_cases.h"

namespace {

using kolm::bench::Library;
using kolm::bench::load;
using kolm::bench::TodRatingCall;
using kolm::bench::TodSizingCall;
using kolm::bench::TrayRatingCall;
using kolm::bench::TraySizingCall;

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
// The most rounds of alternating blocks whose fastest block of each library counts.
constexpr benchmark::IterationCount kRounds = 1000;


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
  // Many short blocks rather than a few long ones, about as many calls in all as the timed loop
  // made: on a machine shared with other work a long block is seldom left alone, and the fastest
  // of many short ones is what the call costs.
  const benchmark::IterationCount rounds = std::clamp<benchmark::IterationCount>(state.iterations() / 2, 10, kRounds);
  const benchmark::IterationCount block = std::max<benchmark::IterationCount>(state.iterations() / rounds, 1);
  const auto us = [&](double seconds) { return 1e6 * seconds / static_cast<double>(block); };
  const auto best_blocks = [&](auto&... fn) {
    return kolm::bench::best_of_rounds(static_cast<int>(rounds), block, fn...);
  };
  if (reference().handle == nullptr) {
    const auto best = best_blocks(now, now_base);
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
    const auto best = best_blocks(now, old);
    state.counters["new_us"] = us(best[0]);
    state.counters["ref_us"] = us(best[1]);
    state.counters["ratio"] = best[0] / best[1];
    return;
  }
  const auto best = best_blocks(now, old, now_base, old_base);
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
