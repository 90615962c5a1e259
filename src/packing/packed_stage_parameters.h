// Stage parameters of a packed segment for mass-transfer calculations and the default correlation
// codes of a packed segment.
#pragma once

#include <array>
#include <cstdint>

#include "trays/circle_geometry.h"

namespace kolm::packing {

// Default correlation codes of a packed segment (type, vendor; codes in-out, IMISS = missing).
void pkcorrdef(std::int64_t type, std::int64_t vendor, std::int64_t& a, std::int64_t& b, std::int64_t& c,
               std::int64_t& d);

// Everything of a packed segment but the column area (values only; the catalogue retrieval fills
// the packing data, the default HETP and the correlation codes); true when the HETP was defaulted
// (from the packed height or the default table), false when the given one stands.
// The packed segment's cells: the retrieval and the defaults fill the in-out ones.
struct PackedStage {
  std::int64_t type;                      // pack type code
  std::int64_t size, material, vendor;    // catalogue codes, in-out (defaulted for Raschig packings)
  std::int64_t first, last;               // stage range of the segment
  double packing_factor, nominal;         // packing factor (1/m) and nominal size (m), in-out
  double height;                          // packed height, m
  double hetp;                            // height per stage, m, in-out
  double specific_area, void_fraction;    // specific area (1/m) and void fraction, in-out
  double critical;                        // critical surface tension, N/m, in-out
  std::int64_t option;                    // correlation option, in-out
  std::array<std::int64_t, 4> codes;      // correlation codes, in-out
  double factor1, factor2;                // correlation factors, in-out
};

// rec is the stage-parameter array the retrieval fills.
bool packed_stage(PackedStage& stage, double* rec);

// Whether the HETP was defaulted: the one after differs from the one given (NaN alike).
inline bool hetp_defaulted(double given, double after) {
  return !(after == given || (after != after && given != given));
}

// Column area of diameter d: 1e6 x the circle area KOLM_CALARE gives (mm2 for a diameter in mm).
template <class R>
R column_area(const R& d) {
  const R zero(0.0);
  return 1e6 * trays::KOLM_CALARE(d, zero, zero);
}

}  // namespace kolm::packing
