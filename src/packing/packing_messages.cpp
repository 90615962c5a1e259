// Composing and filing the packing engine's result records.
#include "packing/packing_messages.h"

#include <algorithm>

#include "channel/message_format.h"
#include "channel/messages.h"
#include "numeric/real.h"

namespace kolm::packing {

// Only the first %12d is replaced by the section number; a text without one is kept whole after
// the six blanks. A line two characters over the limit loses two of those blanks, and no more than
// six are ever cut, so message text is never trimmed here.
std::string section_line(std::string_view text, std::int64_t nsect) {
  std::string line(6, ' ');
  const std::size_t at = text.find("%12d");
  if (at == std::string_view::npos) {
    line += text;
  } else {
    line += text.substr(0, at);
    line += channel::int_field(nsect, 12);
    // The 4 skips the characters of the %12d marker itself.
    line += text.substr(at + 4);
  }
  // A section number wider than its twelve places takes its room from the six leading blanks.
  if (line.size() > static_cast<std::size_t>(channel::kLineLength)) [[unlikely]]
    line.erase(0, std::min<std::size_t>(6, line.size() - static_cast<std::size_t>(channel::kLineLength)));
  return line;
}

void file_message(std::int64_t resobj, std::string_view routine, const PackingMessage& m, std::int64_t level,
                  std::int64_t flag, std::int64_t nsect) {
  // The views point into these strings, so both arrays must stay alive and unchanged until irrchk
  // returns.
  std::array<std::string, 4> lines;
  std::array<std::string_view, 4> views;
  // Clamped to 0 to 4, the size of both arrays: a count of 7 files four lines, a negative one
  // none.
  const int n = m.lines < 0 ? 0 : (m.lines > 4 ? 4 : m.lines);
  for (int i = 0; i < n; ++i) {
    lines[static_cast<std::size_t>(i)] = section_line(m.text[static_cast<std::size_t>(i)], nsect);
    views[static_cast<std::size_t>(i)] = lines[static_cast<std::size_t>(i)];
  }
  const channel::EngineWords words{m.index, level, numeric::IMISS, 0, 0, m.cls, flag};
  channel::irrchk(resobj, routine, m.number, words,
                  std::span<const std::string_view>(views.data(), static_cast<std::size_t>(n)));
}

std::int64_t packing_diag_level(std::int64_t diagobj) { return channel::object_diag_level(diagobj); }

// The section number 0 passed on would show only if the text held a %12d marker.
void file_null_routine(std::int64_t resobj, std::string_view routine, std::int64_t index, std::int64_t level) {
  const PackingMessage m{kNullRoutineNumber, index, 2, 1, {kNullRoutineText, {}, {}, {}}};
  file_message(resobj, routine, m, level, 1, 0);
}

}  // namespace kolm::packing
