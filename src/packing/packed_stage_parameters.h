// Stage parameters of a packed segment for mass-transfer calculations and the default correlation
// codes of a packed segment.
#pragma once

#include <array>
#include <cstdint>

#include "packing/corrugation_geometry.h"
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

// Whether a packing's constants take the Raschig form (vendor 9, pack types 802 and 903 to 905;
// the codes as the Raschig defaults complete them): the retrieval fills its Raschig constants,
// elements 12 to 16 of the stage record, and none of its Stichlmair constants.
constexpr bool raschig_form(std::int64_t type, std::int64_t vendor) {
  return vendor == 9 || type == 802 || (type >= 903 && type <= 905);
}

// The words of the stage record a packed stage reads and writes back: the Stichlmair constants, CL
// and CV (elements 1 to 5) always, the corrugation words of a structured packing (pack type).
inline StageWords packed_stage_read_words(std::int64_t type) {
  return stage_words(0, 4) | (structured_pack_type(type) ? kCorrugationWords : 0);
}
// The words it writes (those it reads, and the Raschig constants it retrieves for a packing of the
// Raschig form, by its codes as completed). Elements 9 and 10, and the constants of a packing
// that has none, are the host's.
inline StageWords packed_stage_words(std::int64_t type, std::int64_t vendor) {
  return packed_stage_read_words(type) | (raschig_form(type, vendor) ? stage_words(11, 15) : 0);
}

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
