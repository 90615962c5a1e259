// Default HETP tables: a vendor's own values (vendors 8 and 9), the cascade mini-ring sizes and
// the generic random-packing values; and the exported KOLM_HTPCAL.
#include "packing/default_hetp.h"

#include <array>
#include <iterator>

#include "channel/entry_intake.h"
#include "kolm/packing_engine.h"
#include "numeric/host_values.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::packing {
namespace {

struct VendorHetp {
  std::int64_t type;
  std::int64_t material;  // 0: any material
  std::int64_t size;      // 0: any size
  double hetp;
};

// Vendor 9.
// clang-format off
constexpr VendorHetp kVendor9[] = {
    {15, 1, 110, 0.43}, {15, 1, 114, 0.505}, {15, 1, 116, 0.54}, {15, 1, 119, 0.61}, {15, 1, 121, 0.845},
    {15, 2, 110, 0.44}, {15, 2, 114, 0.505}, {15, 2, 116, 0.585}, {15, 2, 117, 0.585}, {15, 2, 119, 0.62},
    {15, 2, 127, 0.845},
    {15, 3, 114, 0.665}, {15, 3, 116, 0.71}, {15, 3, 119, 0.765},
    {16, 2, 110, 0.495}, {16, 2, 114, 0.565}, {16, 2, 116, 0.71}, {16, 2, 119, 0.775},
    {16, 3, 110, 0.595}, {16, 3, 114, 0.7}, {16, 3, 116, 0.755}, {16, 3, 119, 0.79},
    {23, 1, 110, 0.46}, {23, 1, 114, 0.53}, {23, 1, 117, 0.55}, {23, 1, 119, 0.665}, {23, 1, 121, 0.865},
    {23, 1, 128, 1.105},
    {23, 2, 114, 0.505}, {23, 2, 117, 0.575}, {23, 2, 119, 0.63},
    {24, 0, 210, 0.505}, {24, 0, 215, 0.64},
    {25, 1, 215, 0.63},
    {25, 2, 206, 0.425}, {25, 2, 210, 0.475}, {25, 2, 215, 0.565}, {25, 2, 218, 0.8650000095367432},
    {26, 0, 114, 0.63}, {26, 0, 117, 0.71}, {26, 0, 119, 0.755},
    {27, 0, 114, 0.575}, {27, 0, 119, 0.73}, {27, 0, 120, 0.8},
    {37, 0, 210, 0.475}, {37, 0, 215, 0.565},
    {801, 0, 0, 0.45},
    {802, 0, 0, 0.415},
};
static_assert(std::size(kVendor9) == 48);

// Vendor 8, by index 1..21 (0: no value).
constexpr std::array<double, 22> kVendor8{{
    0.0, 1.18, 0.83, 0.5, 0.4, 0.37, 0.29, 0.31, 0.25, 0.2, 0.2, 0.125, 0.2, 0.53, 0.5,
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.5,
}};

// Cascade mini-ring, by size code 201..223.
constexpr std::array<double, 23> kCascadeRing{{
    0.2, 0.2, 0.2, 0.25, 0.25, 0.25, 0.32, 0.32, 0.32, 0.32, 0.4, 0.52, 0.52, 0.52, 0.52,
    0.74, 0.74, 0.74, 0.97, 0.97, 1.2, 1.2, 1.66,
}};

// Generic random packings, by index 1..28.
constexpr std::array<double, 28> kGeneric{{
    0.457, 0.457, 0.457, 0.457, 0.457, 0.457, 0.457, 0.457, 0.457, 0.457, 0.457, 0.457, 0.457, 0.457,
    0.535, 0.613, 0.66, 0.698, 0.889, 1.3665, 1.653, 1.844, 0.889, 1.3665, 0.457, 0.535, 1.653, 1.844,
}};
// clang-format on

// Index of a number size 200..223 in the generic table (0: none).
std::int64_t number_size_index(std::int64_t size) {
  switch (size) {
    case 210: return 14;
    case 215: return 19;
    case 218: return 21;
    case 220: return 22;
    default: return 0;
  }
}

bool vendor9(std::int64_t type, std::int64_t material, std::int64_t size, double& hetp) {
  for (const VendorHetp& row : kVendor9) {
    if (row.type == type && (row.material == 0 || row.material == material) && (row.size == 0 || row.size == size)) {
      hetp = row.hetp;
      return true;
    }
  }
  return false;
}

std::int64_t vendor8_index(std::int64_t type, std::int64_t material, std::int64_t size) {
  if (type != 504) return type - 500;
  switch (size) {
    case 605: return 16;
    case 606: return 15;
    case 619: return 13;
    case 624: return 17;
    case 628: return 14;
    default:
      if (size < 0) return 0;  // no row; keeps the differences below from overflowing
      return material == 1 ? size - 560 : size - 610;
  }
}

bool generic(std::int64_t type, std::int64_t size, std::int64_t& source, double& hetp) {
  if (type >= 100 || type == 9 || (type >= 19 && type <= 22)) return false;
  if (type == 2) {
    if (size < 201) return false;
    hetp = kCascadeRing[static_cast<std::size_t>((size < 223 ? size : 223) - 201)];
    source = kHetpCascadeRing;
    return true;
  }
  if (type == 18) {
    hetp = 0.535;
    source = kHetpGeneric;
    return true;
  }
  // Sizes up to 100 have no row (and size - 100 cannot overflow).
  const std::int64_t c = size <= 100 ? 0 : size < 200 ? size - 100 : number_size_index(size < 223 ? size : 223);
  if (c <= 0) return false;
  hetp = kGeneric[static_cast<std::size_t>((c < 28 ? c : 28) - 1)];
  source = kHetpGeneric;
  return true;
}

}  // namespace

bool default_hetp(std::int64_t type, std::int64_t vendor, std::int64_t material, std::int64_t size,
                  std::int64_t& source, double& hetp) {
  source = kHetpGivenOrVendor;
  if (vendor == 9) return vendor9(type, material, size, hetp);
  if (vendor == 8 && type >= 500 && type <= 599) {
    const std::int64_t c = vendor8_index(type, material, size);
    if (c >= 1 && c < static_cast<std::int64_t>(kVendor8.size()) && kVendor8[static_cast<std::size_t>(c)] > 0.0) {
      hetp = kVendor8[static_cast<std::size_t>(c)];
      return true;
    }
  }
  return generic(type, size, source, hetp);
}

}  // namespace kolm::packing

extern "C" KOLM_API void KOLM_HTPCAL(const int64_t* type, const int64_t* vendor, const int64_t* material,
                                     const int64_t* size, int64_t* source, double* hetp) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(type, vendor, material, size, source, hetp)) return;
  // A missing HETP receives the default (numeric/host_values.h takes it in and hands it back), and
  // so does one the intake refuses (below 0 or not a number: channel/entry_intake.h).
  kolm::channel::Intake<"KOLM_HTPCAL"> in;
  const double given = in.value<"hetp">(*hetp);
  kolm::numeric::HostCells<1> h(hetp, &given);
  kolm::packing::KOLM_HTPCAL(in.integer<"type">(*type), in.integer<"vendor">(*vendor),
                             in.integer<"material">(*material), in.integer<"size">(*size), *source, *h);
}
