// Corrugation geometry of structured packings (crimp base, side, height and angle).
#pragma once

#include <cstdint>

namespace kolm::packing {

// Elements of the 16-real packed-stage record that carry the corrugation geometry (0-based).
inline constexpr int kStageParBase = 5;
inline constexpr int kStageParSide = 6;
inline constexpr int kStageParCrimp = 7;
inline constexpr int kStageParAngle = 10;
inline constexpr int kStageParSize = 16;
inline constexpr int kCorrugationWords[] = {kStageParBase, kStageParSide, kStageParCrimp, kStageParAngle};

// Whether a pack type is a structured packing's, whose stage record has corrugation words: the
// codes from 100 up (a missing type, 99999999, has none).
constexpr bool structured_pack_type(std::int64_t type) { return type >= 100 && type <= 99999998; }

// Completes the missing corrugation lengths and angle of stagePar from the corrugation table;
// status 0 for a pack type with corrugation data, -1 otherwise. The angle defaults to 45 degrees
// in every case. Table values are constants: they carry no derivative.
template <class R>
void rtxvpp(std::int64_t packType, std::int64_t material, std::int64_t size, R* stagePar, std::int64_t& status);

}  // namespace kolm::packing

// By-value front of XV_RTXVPP for the object layer: the four codes by value, the rest by reference.
extern "C" void xv_rtxvpp_c(std::int64_t packType, std::int64_t vendor, std::int64_t material, std::int64_t size,
                            double* hetp, double* stagePar, std::int64_t* status);
