// History messages of the tray routines: lines of 80 characters composed piece by piece and
// handed to the history output of the diagnostic object in force.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "channel/engctl.h"
#include "channel/message_format.h"
#include "channel/messages.h"
#include "platform/history.h"

namespace kolm::trays {

using channel::diag_level;

// Diagnostic object whose history output receives the routines' messages.
inline std::int64_t diag_handle(const channel::ENGCTL& e) { return e.DIAGOBJ; }

// A message of up to eight 80-character lines; a piece that runs past column 80 is cut (and the
// line told to the long-line watch when it is sent, platform/history.h).
class HistoryMessage {
 public:
  // Starts a new line; the following pieces are appended to it.
  HistoryMessage& line() {
    if (count_ < channel::kMaxLines) {
      lines_[count_].assign(channel::kLineLength, ' ');
      wanted_[count_++] = 0;
    }
    col_ = 0;
    return *this;
  }
  HistoryMessage& text(std::string_view s) {
    if (count_ == 0) return *this;
    std::string& l = lines_[count_ - 1];
    wanted_[count_ - 1] += s.size();
    for (char c : s) {
      if (col_ >= channel::kLineLength) break;
      l[static_cast<std::size_t>(col_++)] = c;
    }
    return *this;
  }
  HistoryMessage& blanks(int n) {
    if (count_ > 0 && n > 0) wanted_[count_ - 1] += static_cast<std::size_t>(n);
    col_ += n;
    if (col_ > channel::kLineLength) col_ = channel::kLineLength;
    return *this;
  }
  HistoryMessage& fixed(double v, int w, int d) { return text(channel::fixed_field(v, w, d)); }  // Fw.d
  HistoryMessage& integer(std::int64_t v, int w) { return text(channel::int_field(v, w)); }    // Iw

  // Hands the lines to the history output of the diagnostic object diagobj.
  void send(std::int64_t diagobj) const {
    std::string_view v[channel::kMaxLines];
    for (int i = 0; i < count_; ++i) {
      if (wanted_[i] > static_cast<std::size_t>(channel::kLineLength)) [[unlikely]]
        platform::long_line(lines_[i], wanted_[i]);
      v[i] = lines_[i];
    }
    channel::msg_to_his(diagobj, std::span<const std::string_view>(v, static_cast<std::size_t>(count_)));
  }

 private:
  std::string lines_[channel::kMaxLines];
  std::size_t wanted_[channel::kMaxLines];  // the length each line's pieces ask for
  int count_ = 0;
  int col_ = 0;
};

}  // namespace kolm::trays
