// The engine control record as engine routines see it.
//
// Every engine routine receives the record by reference and hands it down unchanged. The words
// carry the names of kolm/engctl.h: ctl.DIAGOBJ and ctl.RESOBJ are the diagnostic and results
// handles for the message routines (channel/messages.h), ctl.DIAGLVL is the diagnostic level in
// force that gates the engine's traces (a trace "above 7" is written when diag_level(ctl) > 7),
// and the user-routine words are called through user_routine.h of the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kolm/engctl.h"

namespace kolm::channel {

using ENGCTL = ::KOLM_ENGCTL;

static_assert(sizeof(ENGCTL) == 8 * KOLM_ENGCTL_WORDS, "ENGCTL is 28 words of 8 bytes");
static_assert(offsetof(ENGCTL, NH) == 0 && offsetof(ENGCTL, PKUSRFN) == 56 && offsetof(ENGCTL, TRUSRFN) == 96 &&
                  offsetof(ENGCTL, CALLMODE) == 136 && offsetof(ENGCTL, DIAGOBJ) == 144 &&
                  offsetof(ENGCTL, RESOBJ) == 152 && offsetof(ENGCTL, DIAGLVL) == 176 &&
                  offsetof(ENGCTL, GPDCOPT) == 216,
              "ENGCTL word n lies at byte 8n");

// Call modes of the engine entries.
inline constexpr std::int64_t kCallModeCreate = 1;  // the entry creates its diagnostic and results objects
inline constexpr std::int64_t kCallModeGiven = 2;   // DIAGOBJ and RESOBJ are supplied by the caller

// The diagnostic level in force (word DIAGLVL).
inline std::int64_t diag_level(const ENGCTL& ctl) { return ctl.DIAGLVL; }

// The level the diagnostic object reports, 0 without an object (as QVKOLM_GETDIAGLEVEL_F).
std::int64_t object_diag_level(std::int64_t diagobj);

// The diagnostic level a calculation runs with: a level below IMISS stays; without a diagnostic
// object (handle 0) it is 4; otherwise the object's level, or 4 when the object cannot answer.
void GETDIAGLVL(std::int64_t& level, std::int64_t handle);

}  // namespace kolm::channel
