// Default height equivalent to a theoretical plate (HETP) of a packing from its codes.
#pragma once

#include <cstdint>

#include "numeric/no_value.h"

namespace kolm::packing {

// Where a default HETP came from (the source cell of KOLM_HTPCAL).
inline constexpr std::int64_t kHetpGivenOrVendor = 0;  // given, a vendor's own table, or none found
inline constexpr std::int64_t kHetpGeneric = 1;        // the generic random-packing rule
inline constexpr std::int64_t kHetpCascadeRing = 2;    // the cascade mini-ring rule (pack type 2)

// The default of a packing: true and the value when a table has one; source as KOLM_HTPCAL
// reports it (0 when none is found).
bool default_hetp(std::int64_t type, std::int64_t vendor, std::int64_t material, std::int64_t size,
                  std::int64_t& source, double& hetp);

// KOLM_HTPCAL: source := 0; a given HETP is left as it is; a missing one (1e35 and above, or NaN)
// receives the default (a constant: no derivative) when a table has one and stays as it was
// otherwise.
template <class R>
void KOLM_HTPCAL(std::int64_t type, std::int64_t vendor, std::int64_t material, std::int64_t size,
                 std::int64_t& source, R& hetp) {
  source = kHetpGivenOrVendor;
  if (numeric::given(hetp)) return;
  double h = 0.0;
  if (default_hetp(type, vendor, material, size, source, h)) hetp = h;
}

}  // namespace kolm::packing
