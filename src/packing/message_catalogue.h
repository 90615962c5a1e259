// The packing engine's message catalogue: the worst flooding and pressure-drop codes of a packed
// section, with the methods that produced them, turned into at most two result records.
#pragma once

#include <array>
#include <cstdint>

#include "packing/packing_messages.h"

namespace kolm::packing {

// The messages of the flooding and the pressure-drop codes; each method's row names those of its
// codes (PackingMethod::flooding_messages, dp_messages).
extern const std::array<PackingMessage, 27> kFloodingMessages;
extern const std::array<PackingMessage, 34> kDPMessages;

// The catalogue message of a flooding (or pressure-drop) code under a method, as the method's row
// names it; null when the code is 0, beyond the row's list or without a message, and for a
// method without a row.
const PackingMessage* flooding_message(std::int64_t method, std::int64_t code);
const PackingMessage* dp_message(std::int64_t method, std::int64_t code);

// Files the flooding message, then the pressure-drop message, under "KOLMER  "; a failure message
// (7000000nn) turns a return flag of 0 into -2.
void KOLMER(std::int64_t diagobj, std::int64_t resobj, std::int64_t nsect, std::int64_t flcode, std::int64_t dpcode,
            std::int64_t flmethod, std::int64_t dpmethod, std::int64_t& retflag);

}  // namespace kolm::packing
