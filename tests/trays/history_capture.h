// Captures the history lines that tray routines write: a diagnostic object with a history unit
// and the platform's history output installed for the lifetime of the capture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/engctl.h"
#include "kolm/messages.h"
#include "kolm/platform.h"

namespace kolm::testing {

class HistoryCapture {
 public:
  static constexpr std::int64_t kUnit = 6;

  HistoryCapture() {
    const std::int64_t nh = kUnit, level = 0;
    std::int64_t ierr = 0;
    CREATE_DIAGOBJECT_F(&nh, &level, &diagobj_, &ierr);
    KOLM_SetHistoryOutput(
        [](std::int32_t unit, const char* line, void* self) {
          auto* me = static_cast<HistoryCapture*>(self);
          me->units_.push_back(unit);
          me->lines_.emplace_back(line, 80);
        },
        this);
  }
  ~HistoryCapture() {
    KOLM_SetHistoryOutput(nullptr, nullptr);
    std::int64_t ierr = 0;
    DELETE_DIAGOBJECT_F(&diagobj_, &ierr);
  }
  HistoryCapture(const HistoryCapture&) = delete;
  HistoryCapture& operator=(const HistoryCapture&) = delete;

  // A control record that writes to this capture, at a diagnostic level in force.
  frame::ENGCTL engctl(std::int64_t level = 4) const {
    frame::ENGCTL e{};
    e.DIAGOBJ = diagobj_;
    e.DIAGLVL = level;
    return e;
  }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::int32_t>& units() const { return units_; }
  void clear() {
    lines_.clear();
    units_.clear();
  }
  // A text blank-padded to the 80 characters of a history line.
  static std::string padded(std::string s) {
    s.resize(80, ' ');
    return s;
  }

 private:
  std::int64_t diagobj_ = 0;
  std::vector<std::string> lines_;
  std::vector<std::int32_t> units_;
};

}  // namespace kolm::testing
