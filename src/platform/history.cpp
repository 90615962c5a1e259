// The history output: an installed host function, or standard output.
#include "platform/history.h"

#include <cstdio>

#include "kolm/platform.h"
#include "platform/host_call.h"

namespace kolm::platform {

namespace {

struct HistoryOutput {
  KOLM_HistoryOutput output = nullptr;
  void* context = nullptr;
};

HistoryOutput& installed() {
  static HistoryOutput current;
  return current;
}

}  // namespace

void write_history_line(std::int64_t unit, const char* line) {
  const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(unit)));
  const HistoryOutput& h = installed();
  if (h.output != nullptr) {
    call_host([&] { h.output(low, line, h.context); });
    return;
  }
  std::fwrite(line, 1, KOLM_HISTORY_LINE_LENGTH, stdout);
  std::fputc('\n', stdout);
}

}  // namespace kolm::platform

extern "C" KOLM_API void KOLM_SetHistoryOutput(KOLM_HistoryOutput output, void* context) {
  auto& h = kolm::platform::installed();
  h.output = output;
  h.context = output != nullptr ? context : nullptr;
}
