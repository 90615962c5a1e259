// Captures the history output of the library for the lifetime of the object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kolm/platform.h"

namespace kolm::testing {

class HistoryCapture {
 public:
  struct Line {
    std::int32_t unit;
    std::string text;  // exactly the 80 characters handed over
  };

  HistoryCapture() { KOLM_SetHistoryOutput(&HistoryCapture::receive, this); }
  ~HistoryCapture() { KOLM_SetHistoryOutput(nullptr, nullptr); }
  HistoryCapture(const HistoryCapture&) = delete;
  HistoryCapture& operator=(const HistoryCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  static void receive(std::int32_t unit, const char* line, void* context) {
    static_cast<HistoryCapture*>(context)->lines_.push_back({unit, std::string(line, KOLM_HISTORY_LINE_LENGTH)});
  }
  std::vector<Line> lines_;
};

}  // namespace kolm::testing
