// Captures the history output of the library for the lifetime of the object; the output installed
// before it (another capture's, or standard output) is back in force when it ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kolm/platform.h"
#include "platform/history.h"

namespace kolm::testing {

// Installs a history output for its lifetime, and puts back the one it replaced when it ends.
class InstalledHistoryOutput {
 public:
  InstalledHistoryOutput(KOLM_HistoryOutput output, void* context) : before_(platform::installed_history_output()) {
    KOLM_SetHistoryOutput(output, context);
  }
  ~InstalledHistoryOutput() { KOLM_SetHistoryOutput(before_.output, before_.context); }
  InstalledHistoryOutput(const InstalledHistoryOutput&) = delete;
  InstalledHistoryOutput& operator=(const InstalledHistoryOutput&) = delete;

 private:
  platform::HistoryOutput before_;
};

class HistoryCapture {
 public:
  struct Line {
    std::int32_t unit;
    std::string text;  // exactly the 80 characters handed over
  };

  HistoryCapture() = default;
  HistoryCapture(const HistoryCapture&) = delete;
  HistoryCapture& operator=(const HistoryCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  static void receive(std::int32_t unit, const char* line, void* context) {
    static_cast<HistoryCapture*>(context)->lines_.push_back({unit, std::string(line, KOLM_HISTORY_LINE_LENGTH)});
  }
  std::vector<Line> lines_;
  const InstalledHistoryOutput installed_{&HistoryCapture::receive, this};  // (last: lines_ lives while it is)
};

}  // namespace kolm::testing
