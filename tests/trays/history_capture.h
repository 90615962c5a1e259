// Captures the history lines that tray routines write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "trays/engine_link.h"

namespace kolm::testing {

class HistoryCapture {
 public:
  HistoryCapture() {
    self() = this;
    kolm::trays::history_sink() = [](std::int64_t handle, std::string_view line) {
      self()->handles_.push_back(handle);
      self()->lines_.emplace_back(line);
    };
  }
  ~HistoryCapture() {
    kolm::trays::history_sink() = nullptr;
    self() = nullptr;
  }
  HistoryCapture(const HistoryCapture&) = delete;
  HistoryCapture& operator=(const HistoryCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::int64_t>& handles() const { return handles_; }
  void clear() {
    lines_.clear();
    handles_.clear();
  }
  // A text blank-padded to the 80 characters of a history line.
  static std::string padded(std::string s) {
    s.resize(80, ' ');
    return s;
  }

 private:
  static HistoryCapture*& self() {
    static HistoryCapture* p = nullptr;
    return p;
  }
  std::vector<std::string> lines_;
  std::vector<std::int64_t> handles_;
};

}  // namespace kolm::testing
