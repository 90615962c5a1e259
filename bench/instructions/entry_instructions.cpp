// Counts the instructions of the section entries of a shared library, one
// realistic section of five stages per case, free of timing noise: run it under
// callgrind (scripts/count_instructions.sh does, for the library under test and
// a reference build side by side). Collection is on only inside the entries
// themselves (callgrind's --toggle-collect on their names), so that the
// harness's copies of the sections count nothing; after each case the counts
// are dumped under the case's name.
//
//   kolm_entry_instructions <libkolm.so> [substring of the case names]
//
// Cases: QVKOLM_TRAYRT and QVKOLM_TRAYSZ on tray types 1 to 5 and their twins
// at 1 and 10 directions; TOD_TRAYRT on every detailed tray type and
// G_TOD_TRAYRT at 1 and 10 directions; TOD_TRAYSZ on the sections of a given
// layout; QVKOLM_PACKSR sizing and rating and their twins; the small entries
// (small_entry_cases.h) on one ordinary call each.
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "entry_calls.h"
#include "packed_section_cells.h"
#include "small_entry_cases.h"
#include "tod_section_cases.h"
#include "tray_section_cases.h"

namespace {

namespace kb = kolm::bench;

constexpr std::size_t kStages = 5;
constexpr int kCalls = 20;  // calls counted per case, after two not counted

std::string filter;

template <class Call>
void count(const std::string &name, Call &call) {
  if (name.find(filter) == std::string::npos) return;
  call();
  call();
  CALLGRIND_ZERO_STATS;
  for (int i = 0; i < kCalls; ++i) call();
  CALLGRIND_DUMP_STATS_AT(name.c_str());
  std::printf("%s\n", name.c_str());
}

template <class Call, class Cells>
void count_entry(const kb::Library &lib, const std::string &name, const Cells &section, std::int64_t p) {
  Call call(lib, section, p);
  if (!call.has()) return;
  count(name + (p > 0 ? "/p" + std::to_string(p) : ""), call);
}

// The packed-section entries through the library's own names.
struct PackedCall {
  kb::Section s{static_cast<std::int64_t>(kStages)};
  std::int64_t p;
  PackedCall(const kb::Library &lib, bool rating, std::int64_t directions) : p(directions) {
    s.packsr = lib.entry(&QVKOLM_PACKSR, "QVKOLM_PACKSR");
    s.g_packsr = lib.entry(&G_QVKOLM_PACKSR, "G_QVKOLM_PACKSR");
    if (rating) {
      s.kind = 2;
      s.diam = 1.2;
    }
  }
  void operator()() {
    if (p == 0) {
      s.base();
    } else {
      s.twin(p);
    }
  }
};

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <libkolm.so> [case filter]\n", argv[0]);
    return 2;
  }
  if (argc > 2) filter = argv[2];
  const kb::Library lib = kb::load(argv[1]);
  if (lib.handle == nullptr) {
    std::fprintf(stderr, "%s\n", lib.error.c_str());
    return 1;
  }
  for (const kb::TraySectionCase &f : kb::kTraySectionCases) {
    for (const std::int64_t p : {0, 1, 10}) {
      count_entry<kb::TrayRatingCall>(lib, std::string(p > 0 ? "G_" : "") + "QVKOLM_TRAYRT/" + f.name,
                                      kb::tray_rating_section(f, kStages), p);
      count_entry<kb::TraySizingCall>(lib, std::string(p > 0 ? "G_" : "") + "QVKOLM_TRAYSZ/" + f.name,
                                      kb::tray_sizing_section(f, kStages), p);
    }
  }
  for (const kb::TodSectionCase &f : kb::kTodSectionCases) {
    for (const std::int64_t p : {0, 1, 10})
      count_entry<kb::TodRatingCall>(lib, std::string(p > 0 ? "G_" : "") + "TOD_TRAYRT/" + f.name,
                                     kb::tod_section(f, kStages), p);
    if (f.layout_given)
      count_entry<kb::TodSizingCall>(lib, std::string("TOD_TRAYSZ/") + f.name, kb::tod_sizing_section(f, kStages), 0);
  }
  for (const bool rating : {false, true}) {
    for (const std::int64_t p : {0, 1, 10}) {
      PackedCall call(lib, rating, p);
      count(std::string(p > 0 ? "G_" : "") + "QVKOLM_PACKSR/" + (rating ? "rating" : "sizing") +
                (p > 0 ? "/p" + std::to_string(p) : ""),
            call);
    }
  }
  kb::count_small_entries(lib, [](const std::string &name, auto &call) { count(name, call); });
  return 0;
}
