// The section entries of a shared library loaded with dlopen, and one call of
// each on its own copy of a section: what the side-by-side benchmarks
// (tod_entry_libraries_bench.cpp) time and the instruction counts
// (instructions/entry_instructions.cpp) count.
#pragma once

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "kolm/engine.h"
#include "kolm/tod_rating.h"
#include "kolm/tod_sizing.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"

namespace kolm::bench {

using testing::TodRatingCells;
using testing::TodSizingCells;
using testing::TrayRatingCells;
using testing::TraySizingCells;

// One loaded library (handle null where it could not be loaded, or none was
// asked for).
struct Library {
  void *handle = nullptr;
  std::string error;

  // The entry of that name with the type of `Entry`, or null where the library
  // has none.
  template <class Entry>
  Entry entry(Entry, const char *name) const {
    return handle != nullptr ? reinterpret_cast<Entry>(dlsym(handle, name)) : nullptr;
  }
};

inline Library load(const char *path) {
  Library lib;
  lib.handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (lib.handle == nullptr) lib.error = dlerror();
  return lib;
}

// Every stage's cells of the named per-stage inputs seeded: each fifth
// derivative row 1.
template <class Cells>
void seed_stages(Cells &c, std::initializer_list<const char *> names) {
  for (const char *name : names) {
    double *g = c.tw.at(name, c.stages);
    for (std::size_t i = 0; i < c.stages * static_cast<std::size_t>(c.tw.ldg); ++i) g[i] = (i % 5 == 0) ? 1.0 : 0.0;
  }
}

// One call of a library's TOD_TRAYRT (p 0) or G_TOD_TRAYRT with p directions,
// every stage's traffic seeded, on its own copy of the section (the tray
// records are arguments in and out: every call starts from the same ones).
struct TodRatingCall : TodRatingCells {
  decltype(&TOD_TRAYRT) base;
  decltype(&G_TOD_TRAYRT) twin;
  TodRatingCells given;
  std::int64_t p;
  TodRatingCall(const Library &lib, const TodRatingCells &cells, std::int64_t directions)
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

// One call of a library's TOD_TRAYSZ on its own copy of the section (the tray
// records are arguments in and out).
struct TodSizingCall : TodSizingCells {
  decltype(&TOD_TRAYSZ) base;
  TodSizingCells given;
  TodSizingCall(const Library &lib, const TodSizingCells &cells, std::int64_t)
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

// One call of a library's tray entry on its own copy of the section: the base
// entry (p 0), or its twin with p directions, every stage's traffic seeded.
// Call gives back the arguments in and out as the section gave them (restore())
// and calls the entries (base_call(), twin_call()).
template <class Cells, class Call>
struct TrayEntryCall : Cells {
  std::int64_t p;
  TrayEntryCall(const Cells &cells, std::int64_t directions, std::initializer_list<const char *> seeded)
      : Cells(cells), p(directions) {
    this->tw.ldg = std::max<std::int64_t>(p, 1);
    if (p > 0) seed_stages(*this, seeded);
  }
  void operator()() {
    Call &call = static_cast<Call &>(*this);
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

// QVKOLM_TRAYRT and G_QVKOLM_TRAYRT; the layout completed in place is given
// back as the section gave it.
struct TrayRatingCall : TrayEntryCall<TrayRatingCells, TrayRatingCall> {
  decltype(&QVKOLM_TRAYRT) base;
  decltype(&G_QVKOLM_TRAYRT) twin;
  TrayRatingCells given;
  TrayRatingCall(const Library &lib, const TrayRatingCells &cells, std::int64_t directions)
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
  TraySizingCall(const Library &lib, const TraySizingCells &cells, std::int64_t directions)
      : TrayEntryCall(cells, directions, {"WL", "WV", "QLIQ", "QVAP", "RHOL", "RHOV"}),
        base(lib.entry(&QVKOLM_TRAYSZ, "QVKOLM_TRAYSZ")),
        twin(lib.entry(&G_QVKOLM_TRAYSZ, "G_QVKOLM_TRAYSZ")),
        hweir(cells.HWEIR[0]) {}
  bool has() const { return base != nullptr && twin != nullptr; }
  void restore() { HWEIR[0] = hweir; }
  void base_call() { base(KOLM_TRAYSZ_ARGS(KOLM_TEST_DATA)); }
  void twin_call() { twin(&p KOLM_TRAYSZ_ARGS(KOLM_TEST_GDATA_SZ)); }
};

}  // namespace kolm::bench
