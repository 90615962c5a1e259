// The history lines of calls refused at the boundary.
#include "platform/boundary.h"

#include <algorithm>
#include <string>

#include "kolm/platform.h"
#include "platform/history.h"

namespace kolm::platform {

namespace {

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // The result is a view into the caller's characters, so it must not outlive them. For " h1",
  // first is 1 and the last non-blank is 2, giving length 2.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// " <entry>: argument <name> is null", with the closing words only where the line holds them whole
// (a long entry and argument name leave them off rather than cut).
void refuse_named(const char* entry, std::string_view name) noexcept {
  try {
    std::string text = "argument ";
    text += name;
    text += " is null";
    // The 3 counts the leading blank and ": " that write_entry_line adds. With 80 characters, the
    // closing words fit while entry and name together take at most 46.
    constexpr std::string_view closing = "; nothing done";
    // (the line is " <entry>: <text>")
    if (std::string_view(entry).size() + 3 + text.size() + closing.size() <= KOLM_HISTORY_LINE_LENGTH) text += closing;
    write_entry_line(entry, text);
  } catch (...) {
  }
}

}  // namespace

void write_refusal_line(std::string_view text) noexcept {
  char line[KOLM_HISTORY_LINE_LENGTH];
  std::fill(line, line + KOLM_HISTORY_LINE_LENGTH, ' ');
  // copy stops at the shorter of text and line, so the blanks stay behind a short text. No
  // terminating null is written.
  text.copy(line, KOLM_HISTORY_LINE_LENGTH);
  try {
    write_history_line(KOLM_REFUSAL_UNIT, line);
  } catch (...) {
  }
}

void write_entry_line(std::string_view entry, std::string_view text) noexcept {
  try {
    std::string line = " ";
    line += entry;
    line += ": ";
    line += text;
    write_refusal_line(line);
  } catch (...) {
  }
}

bool refuse_null(const char* entry, const char* name) noexcept {
  if (name == nullptr) return false;
  refuse_named(entry, name);
  return true;
}

void refuse_out_of_range(const char* entry, std::string_view input) noexcept {
  try {
    write_entry_line(entry, std::string(input) + " OUT OF RANGE");
  } catch (...) {
  }
}

void name_result_left_missing(std::string_view entry, std::string_view result, double formed,
                              std::string_view cause) noexcept {
  try {
    std::string text(result);
    // A NaN compares false here and so reads as WITHOUT A VALUE.
    text += formed < 0.0 ? " BELOW ZERO" : " WITHOUT A VALUE";
    if (!cause.empty()) {
      text += ", ";
      text += cause;
    }
    write_entry_line(entry, text);
  } catch (...) {
  }
}

void refuse_listed(const char* entry, const char* names, std::size_t i) noexcept {
  std::string_view rest(names);
  // Each pass drops one name and its comma: "d, h1, h2" with i = 1 leaves " h1, h2", from which
  // "h1" is taken. An index past the end stops at the last name.
  for (; i > 0 && rest.find(',') != std::string_view::npos; --i) rest.remove_prefix(rest.find(',') + 1);
  refuse_named(entry, trimmed(rest.substr(0, rest.find(','))));
}

}  // namespace kolm::platform
