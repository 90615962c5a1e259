// C++ side of the engine message channel.
//
// Engine routines written in C++ compose their lines as strings and call these forms; they do
// what MSGTOHIS and QVKOLM_IRRCHK do with the same lines blank-padded to 80 characters (a longer
// line is cut at 80, more than 8 lines are cut at 8). The by-reference forms of kolm/messages.h
// serve callers that hold blank-padded buffers. The helpers below them implement the rules at the
// boundary between blank-padded fields and terminated strings.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "channel/engctl.h"
#include "kolm/messages.h"

class CQVKOLMResults;

namespace kolm::channel {

inline constexpr int kLineLength = KOLM_MSG_LINE;      // characters of a message line
inline constexpr int kMaxLines = KOLM_MSG_MAX_LINES;   // lines of a message
inline constexpr int kBufferLength = KOLM_MSG_BUFFER;  // characters of a message buffer

using MessageBuffer = std::array<char, kBufferLength>;

// The seven engine integers of a record, in the order the engine passes them: message index,
// level, three engine words, class, flag.
using EngineWords = std::array<std::int64_t, 7>;

// History output of the diagnostic object diagobj (nothing without one or with a unit <= 0).
void msg_to_his(std::int64_t diagobj, std::span<const std::string_view> lines);
void msg_to_his(std::int64_t diagobj, std::initializer_list<std::string_view> lines);
inline void msg_to_his(const ENGCTL& ctl, std::initializer_list<std::string_view> lines) {
  msg_to_his(ctl.DIAGOBJ, lines);
}

// Files one record in the results list resobj (nothing without one); returns the status of
// QVKOLM_IRRCHK_F.
std::int64_t irrchk(std::int64_t resobj, std::string_view name, std::int64_t code, const EngineWords& words,
                    std::span<const std::string_view> lines);
std::int64_t irrchk(std::int64_t resobj, std::string_view name, std::int64_t code, const EngineWords& words,
                    std::initializer_list<std::string_view> lines);

// Result code of a call that ended with an unexpected exception.
inline constexpr int kUnexpectedException = 900000059;

// Files the record of a calculation that ended with an unexpected exception (code 900000059,
// "The calculation ended with an unexpected exception.") in the results list; nothing without one.
void file_unexpected_exception(CQVKOLMResults* results) noexcept;

// ---- boundary rules -------------------------------------------------------------------------

// A line count taken as 0 .. 8.
std::int64_t clamp_line_count(std::int64_t n);

// The text of a blank-padded input field of the given length: no text (empty) when the length is
// at least 4 and the first four characters are NUL or the field is null; else up to the first NUL
// within the length; else the field without its trailing blanks.
std::string field_to_text(const char* field, std::int64_t length);

// Fills an output field: the text (as much as fits), then blanks to the end of the field.
void text_to_field(std::string_view text, char* field, std::int64_t length);

// Puts n lines of 80 characters into a message buffer; the rest of the buffer becomes blanks.
void lines_to_buffer(std::int64_t n, const char* lines, MessageBuffer& buffer);

// The call-mode rule of every engine entry, base and derivative: with CALLMODE 1 creates the
// diagnostic object (unit NH, level OBJLEVEL) and the results list and stores their handles (true);
// any other mode leaves the record as given (false).
bool create_entry_objects(ENGCTL& ctl);

}  // namespace kolm::channel
