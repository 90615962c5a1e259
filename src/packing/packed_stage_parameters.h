// Stage parameters of a packed segment for mass-transfer calculations and the default correlation
// codes of a packed segment.
#pragma once

#include <cstdint>

#include "trays/circle_geometry.h"

namespace kolm::packing {

// Default correlation codes of a packed segment (type, vendor; codes in-out, IMISS = missing).
void pkcorrdef(std::int64_t type, std::int64_t vendor, std::int64_t& a, std::int64_t& b, std::int64_t& c,
               std::int64_t& d);

// Everything of a packed segment but the column area (values only; the catalogue retrieval fills
// the packing data, the default HETP and the correlation codes); true when the HETP was defaulted
// (from the packed height or the default table), false when the given one stands.
bool packed_stage(std::int64_t type, std::int64_t& size, std::int64_t& material, std::int64_t& vendor,
                  std::int64_t first, std::int64_t last, double& packing_factor, double& nominal, double height,
                  double& hetp, double& specific_area, double* rec, double& void_fraction, double& critical,
                  std::int64_t& option, std::int64_t* codes, double& factor1, double& factor2);

// Column area of diameter d: 1e6 x the circle area KOLM_CALARE gives (mm2 for a diameter in mm).
template <class R>
R column_area(const R& d) {
  const R zero(0.0);
  return 1e6 * trays::KOLM_CALARE(d, zero, zero);
}

}  // namespace kolm::packing
