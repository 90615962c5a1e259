// The history output: where the engine's history lines go.
#pragma once

#include <cstdint>

namespace kolm::platform {

// Hands one line of exactly 80 characters to the installed history output (standard output when
// none is installed) for the given history unit (its low 32 bits are passed on).
void write_history_line(std::int64_t unit, const char* line);

}  // namespace kolm::platform
