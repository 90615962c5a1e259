// The history output: where the engine's history lines go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kolm/platform.h"

namespace kolm::platform {

// Hands one line of exactly 80 characters to the installed history output (standard output when
// none is installed) for the given history unit (its low 32 bits are passed on).
void write_history_line(std::int64_t unit, const char* line);

// The output KOLM_SetHistoryOutput installed and its context (null: standard output).
struct HistoryOutput {
  KOLM_HistoryOutput output = nullptr;
  void* context = nullptr;
};
HistoryOutput installed_history_output() noexcept;

// ---- lines that would need cutting
//
// Every line template is written to fit the 80 characters of a history line with its widest
// fields; a composed line longer than that is cut at 80 on its way out. A watch, which only a
// test binary installs, is told of every such line where it is composed (the composed text, and
// the length it reaches with its numeric fields at their widest, a stage number at 99999999), so
// that a template that has grown too long fails the test that writes it. The library itself never
// installs one: without one a line is cut as before, at no cost on the way of a line that fits.

using LongLineWatch = void (*)(std::string_view line, std::size_t widest);

// Installs the watch (null: none) and answers the one it replaces; the watch installed.
LongLineWatch watch_long_lines(LongLineWatch watch) noexcept;
LongLineWatch long_line_watch() noexcept;

// Tells the watch, if one is installed, of a line whose length at its widest fields is widest.
[[gnu::cold, gnu::noinline]] void long_line(std::string_view line, std::size_t widest) noexcept;

// The widest stage number a line writes.
inline constexpr std::int64_t kWidestStage = 99999999;

// A composed line: tells the watch where it needs more than the 80 characters, at its widest
// fields where the template can be wider than the line at hand (widest, its length so).
inline void check_line_length(std::string_view line, std::size_t widest) noexcept {
  if (widest > KOLM_HISTORY_LINE_LENGTH) [[unlikely]]
    long_line(line, widest);
}
inline void check_line_length(std::string_view line) noexcept { check_line_length(line, line.size()); }

}  // namespace kolm::platform
