// History written by the tray routines: a diagnostic object with a history unit whose output is
// captured for the lifetime of the object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "channel/engctl.h"
#include "support/history_capture.h"
#include "kolm/messages.h"

namespace kolm::testing {

class TrayHistory {
 public:
  static constexpr std::int64_t kUnit = 6;

  // (the diagnostic object's level gates the Flexitray chart messages)
  explicit TrayHistory(std::int64_t level = 0) {
    const std::int64_t nh = kUnit;
    std::int64_t ierr = 0;
    CREATE_DIAGOBJECT_F(&nh, &level, &diagobj_, &ierr);
  }
  ~TrayHistory() {
    std::int64_t ierr = 0;
    DELETE_DIAGOBJECT_F(&diagobj_, &ierr);
  }
  TrayHistory(const TrayHistory&) = delete;
  TrayHistory& operator=(const TrayHistory&) = delete;

  // A control record that writes to this history, at a diagnostic level in force.
  channel::ENGCTL engctl(std::int64_t level = 4) const {
    channel::ENGCTL e{};
    e.DIAGOBJ = diagobj_;
    e.DIAGLVL = level;
    return e;
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& l : capture_.lines()) out.push_back(l.text);
    return out;
  }
  std::vector<std::int32_t> units() const {
    std::vector<std::int32_t> out;
    for (const auto& l : capture_.lines()) out.push_back(l.unit);
    return out;
  }
  void clear() { capture_.clear(); }
  // A text blank-padded to the 80 characters of a history line.
  static std::string padded(std::string s) {
    s.resize(80, ' ');
    return s;
  }

 private:
  HistoryCapture capture_;
  std::int64_t diagobj_ = 0;
};

}  // namespace kolm::testing
