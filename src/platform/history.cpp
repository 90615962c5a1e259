// The history output: an installed host function, or standard output.
#include "platform/history.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "kolm/platform.h"
#include "platform/float_modes.h"
#include "platform/host_call.h"

namespace kolm::platform {

namespace {

HistoryOutput& installed() {
  static HistoryOutput current;
  return current;
}

std::atomic<LongLineWatch>& watch_installed() {
  static std::atomic<LongLineWatch> watch{nullptr};
  return watch;
}

}  // namespace

// The output runs in the library's default modes wherever the line comes from: in the middle of a
// calculation they are in force already (the guard costs a read of the control words); the line of
// a call refused before its entry's guard, or one a derivative entry refuses inside it, runs there
// too, so that every line the host receives finds the same modes.
//
// On standard output a line and its newline go out in one write to the stream, which takes the
// stream's lock for the whole of it: lines that several threads write at once come out whole, one
// after another, never run together.
void write_history_line(std::int64_t unit, const char* line) {
  const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(unit)));
  const HistoryOutput& h = installed();
  if (h.output != nullptr) {
    const LibraryFloatModes modes;
    call_host([&] { h.output(low, line, h.context); });
    return;
  }
  char record[KOLM_HISTORY_LINE_LENGTH + 1];
  std::memcpy(record, line, KOLM_HISTORY_LINE_LENGTH);
  record[KOLM_HISTORY_LINE_LENGTH] = '\n';
  std::fwrite(record, 1, sizeof record, stdout);
}

HistoryOutput installed_history_output() noexcept { return installed(); }

LongLineWatch watch_long_lines(LongLineWatch watch) noexcept {
  return watch_installed().exchange(watch, std::memory_order_acq_rel);
}

LongLineWatch long_line_watch() noexcept { return watch_installed().load(std::memory_order_acquire); }

void long_line(std::string_view line, std::size_t widest) noexcept {
  if (const LongLineWatch watch = long_line_watch(); watch != nullptr) watch(line, widest);
}

}  // namespace kolm::platform

extern "C" KOLM_API void KOLM_SetHistoryOutput(KOLM_HistoryOutput output, void* context) {
  auto& h = kolm::platform::installed();
  h.output = output;
  h.context = output != nullptr ? context : nullptr;
}
