// The packing engine's message catalogue: the worst flooding and pressure-drop codes of a packed
// section, with the methods that produced them, turned into at most two result records.
#pragma once

#include <array>
#include <cstdint>

#include "packing/packing_messages.h"

namespace kolm::packing {

inline constexpr int kFloodingMethods = 20;
inline constexpr int kFloodingCodes = 6;
inline constexpr int kDPMethods = 22;
inline constexpr int kDPCodes = 7;

// Message number (1-based, 0 none) by flooding method 1..20 and |code| 1..6.
extern const std::array<std::array<std::int8_t, kFloodingCodes>, kFloodingMethods> kFloodingCodeTable;
// Message number (1-based, 0 none) by pressure-drop method 1..22 and |code| 1..7.
extern const std::array<std::array<std::int8_t, kDPCodes>, kDPMethods> kDPCodeTable;
extern const std::array<PackingMessage, 27> kFloodingMessages;
extern const std::array<PackingMessage, 34> kDPMessages;

// The catalogue message of a flooding (or pressure-drop) code under a method; null when the
// code is 0, beyond the table or the pair has no message, and for a method outside the table.
const PackingMessage* flooding_message(std::int64_t method, std::int64_t code);
const PackingMessage* dp_message(std::int64_t method, std::int64_t code);

// Files the flooding message, then the pressure-drop message, under "KOLMER  "; a failure message
// (7000000nn) turns a return flag of 0 into -2.
void KOLMER(std::int64_t diagobj, std::int64_t resobj, std::int64_t nsect, std::int64_t flcode, std::int64_t dpcode,
            std::int64_t flmethod, std::int64_t dpmethod, std::int64_t& retflag);

}  // namespace kolm::packing
