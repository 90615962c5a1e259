// Default pressure-drop and flooding methods of a packing.
#pragma once

#include <cstdint>

namespace kolm::packing {

struct PackMethodChoice {
  std::int64_t dpMethod;        // in: the caller's cell, out: the chosen pressure-drop method
  std::int64_t floodingMethod;  // in: the caller's cell, out: the chosen flooding method
  bool flagA;                   // a method that the system's own correlations rate
  bool flagB;                   // a Stichlmair method
};

// Chooses the methods; choice.dpMethod and choice.floodingMethod hold the caller's cells on entry
// and are left as they are for pack types that have no default.
void packmeth(std::int64_t kind, std::int64_t packType, std::int64_t vendor, std::int64_t requestedDPMethod,
              std::int64_t requestedFloodingMethod, std::int64_t option, PackMethodChoice& choice);

// Default fractional approach to maximum capacity of a packing.
void KOLM_FRACAPPTOMAXCAPDEF(std::int64_t iptype, std::int64_t ipvend, double& frac);

}  // namespace kolm::packing

// By-value front of KOLM_PACKMETH for the object layer: the flags arrive as 1 (true) or 0.
extern "C" void kolm_packmeth_c(std::int64_t kind, std::int64_t packType, std::int64_t vendor,
                                std::int64_t requestedDPMethod, std::int64_t requestedFloodingMethod,
                                std::int64_t* dpMethod, std::int64_t* floodingMethod, std::int64_t* flagA,
                                std::int64_t* flagB, std::int64_t option);
