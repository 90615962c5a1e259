// The state a test can leave behind in the process: the packing-database revision in force, the
// history output installed, the outside packing components registered, and the test binary's
// watch over lines too long for the history. A test that changes any of them holds a
// ProcessStateGuard (or PackingRevisionGuard, built on it), which puts them back when it ends;
// a HistoryCapture puts back the output it replaced. After every test the binary checks that all
// of them are as they were when it started, and fails the test that left one changed by name
// (process_state.cpp, the test binary's). The guards are header-only, for the benchmarks too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kolm/catalogue.h"
#include "kolm/platform.h"
#include "platform/history.h"
#include "platform/packing_component.h"

namespace kolm::testing {

struct ProcessState {
  std::int64_t revision = 0;                     // the packing-database revision in force
  KOLM_HistoryOutput output = nullptr;           // the history output installed (null: standard output)
  void* context = nullptr;                       // its context
  bool component = false;                        // whether an outside packing component is registered
  platform::LongLineWatch watch = nullptr;       // the watch over lines too long for the history
  friend bool operator==(const ProcessState&, const ProcessState&) = default;
};

// The state as it stands.
inline ProcessState process_state() {
  ProcessState s;
  const std::int64_t read = 2;
  KOLM_DBVER(&read, &s.revision);
  const platform::HistoryOutput h = platform::installed_history_output();
  s.output = h.output;
  s.context = h.context;
  s.component = platform::any_packing_component();
  s.watch = platform::long_line_watch();
  return s;
}

// Puts the state back: the revision, the output and the watch as given; an outside packing
// component registered since (under the client's ProgID or class identifier) is removed where none
// was registered in `state`.
inline void restore_process_state(const ProcessState& state) {
  const std::int64_t set = 1;
  std::int64_t revision = state.revision;
  KOLM_DBVER(&set, &revision);
  KOLM_SetHistoryOutput(state.output, state.context);
  if (!state.component)
    for (const char* name : {"HydraulicDLL.PackingHydraulic", "{2484B18F-F193-46D4-A1FF-530453ABF3F8}"})
      KOLM_RegisterPackingComponent(name, nullptr, nullptr);
  platform::watch_long_lines(state.watch);
}

// What differs between two states, in words ("packing-database revision 12345 in force, 0
// before, ...").
std::string state_difference(const ProcessState& now, const ProcessState& before);

// Puts back, when it ends, the state in force when it began.
class ProcessStateGuard {
 public:
  ProcessStateGuard() : saved_(process_state()) {}
  ProcessStateGuard(const ProcessStateGuard&) = delete;
  ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;
  ~ProcessStateGuard() { restore_process_state(saved_); }

  const ProcessState& saved() const { return saved_; }

 private:
  ProcessState saved_;
};

// Records the lines too long for the history composed during its life (each with the length it
// needs at its widest fields), in place of the binary's watch, which is back when it ends: a test
// that walks the line composers, or one that hands the channel a longer line on purpose.
class LongLineRecord {
 public:
  LongLineRecord();
  LongLineRecord(const LongLineRecord&) = delete;
  LongLineRecord& operator=(const LongLineRecord&) = delete;
  ~LongLineRecord();

  // The lines recorded, each once, "<length>: <line>".
  std::vector<std::string> lines() const;

 private:
  platform::LongLineWatch saved_;
};

}  // namespace kolm::testing
