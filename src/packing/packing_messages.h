// Result records of the packing engine: messages of three (or one) text lines filed in the
// results list, each line six blanks and the text, "%12d" in a text standing for the section
// number right-justified in 12 characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "channel/engctl.h"

namespace kolm::packing {

// A message as the tables hold it: number (the record's result code), index, class and up to four
// text lines.
struct PackingMessage {
  std::int64_t number;
  std::int64_t index;
  std::int64_t cls;
  int lines;
  std::array<std::string_view, 4> text;
};

// One record line: six blanks, then the text with "%12d" replaced by the section number (I12; one
// wider, in full, takes its room from the blanks).
std::string section_line(std::string_view text, std::int64_t nsect);

// Files the message under the routine name (8 characters, blank-padded) with the diagnostic
// level, IMISS, 0, 0, the message's class and the flag.
void file_message(std::int64_t resobj, std::string_view routine, const PackingMessage& m, std::int64_t level,
                  std::int64_t flag, std::int64_t nsect);

// The diagnostic level the diagnostic object reports (0 without one).
std::int64_t packing_diag_level(std::int64_t diagobj);

// The null-routine message of the user methods (one line, flag 1), with the index of the caller.
inline constexpr std::string_view kNullRoutineText = "INTERNAL ERROR: \"DOCALL\" called with NULL function pointer";
inline constexpr std::int64_t kNullRoutineNumber = 800000005;

// Files the null-routine message for the caller `routine` at the given index.
void file_null_routine(std::int64_t resobj, std::string_view routine, std::int64_t index, std::int64_t level);

// The Robbins validity warning, one history line.
inline constexpr std::string_view kRobbinsWarning = "THE ROBBINS CORRELATION NOT VALID ABOVE ~1.5 ATM.";

}  // namespace kolm::packing
