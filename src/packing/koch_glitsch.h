// The Koch-Glitsch packing model: pressure drop and percentage of capacity of the vendor's random
// and structured packings from a 95-item constant table, in US units (lb/h, lb/ft3, ft, gpm/ft2,
// F-factor in (ft/s)(lb/ft3)^0.5, cP, dyn/cm, inches of water per foot), with its SI entry for one
// packed segment over the segment records.
#pragma once

#include <array>
#include <cstdint>

#include "numeric/real.h"
#include "packing/segment_records.h"

namespace kolm::packing {

// One item of the constant table: the ten columns as single-precision constants (the model
// computes with these values widened to double) and whether the row's data have been supplied.
// Columns (1-based as in the data sheets): 1 item number, 2 dry pressure-drop coefficient c2,
// 3 specific area (ft2/ft3), 4 void fraction c4, 5 and 6 holdup coefficient and exponent, 7 and 8
// slope and intercept constants of the flooding line, 9 random-packing flag, 10 highest liquid
// load of the item's data (gpm/ft2).
struct KgItem {
  float c[10];
  bool supplied;
  double col(int k) const { return static_cast<double>(c[k - 1]); }
  bool random() const { return c[8] != 0.0f; }
};
inline constexpr int kKgItems = 95;
extern const std::array<KgItem, kKgItems> KGTAB;

// The table row of item k (1..95); null outside.
const KgItem* kg_row(std::int64_t item);

// Item index of a packing: pack type, material index (8 metal, 9 plastic, 3 ceramic), reduced size
// code. 0: no item for this packing; -2: pack types 30 and 705, which the model does not cover.
std::int64_t kg_item(std::int64_t IPTYPE, std::int64_t MATIDX, std::int64_t IPSIZE);

// Default packed height of item k in m (0 for items without one).
double kg_default_height(std::int64_t item);

// Range status of an item's F-factor and liquid load: 41 above the item's data, 13 negative
// liquid load, 11 no vapour load, 0 otherwise.
std::int64_t KGCHECK(const KgItem& row, double F, double L);

// Flooding-line constants corrected for liquid viscosity (cP) and, for random packings, surface
// tension (dyn/cm).
template <class R>
void KGCORR(double c7, double c8, const R& mu, const R& sigma, bool random, R& C1, R& C2);

// Pressure drop per foot of packing (inH2O/ft); status as KGCHECK.
template <class R>
void KGDP(const KgItem& row, const R& F, const R& L, const R& rl, const R& rv, const R& sigma, const R& mu, R& dp,
          std::int64_t& status);

// Percentage of capacity at F-factor F and liquid load L: the larger of the item's line and the
// general line (flag 0 or 1); option 2 scales the vapour alone, any other option both phases.
// status 25 (percentage 0) when the liquid load lies beyond either line.
template <class R>
void KGCAP(const KgItem& row, const R& F, const R& L, const R& rl, const R& rv, const R& sigma, const R& mu,
           std::int64_t option, R& pct, std::int64_t& status, std::int64_t& flag);

// Diameter (ft) at a percentage of capacity for mass flows Wv, Wl (lb/h); the larger of the two
// lines' diameters (flag 0 or 1). Viscosity before surface tension.
template <class R>
void KGSIZE(const KgItem& row, const R& Wv, const R& Wl, const R& rl, const R& rv, const R& mu, const R& sigma,
            std::int64_t option, const R& pct, R& D, std::int64_t& flag);

// The material index of the model: the material code when above 2, else 10 - the code. A code
// far below any material keeps its value (it names no material either way), so that 10 - code
// cannot overflow.
inline std::int64_t kg_material_index(std::int64_t ipmat) {
  if (ipmat > 2) return ipmat;
  return ipmat < -1000000 ? ipmat : 10 - ipmat;
}

// Pack types that the Koch-Glitsch methods hand to the Wallis model.
inline bool kg_uses_wallis(std::int64_t iptype) {
  return iptype == 2 || iptype == 30 || iptype == 704 || iptype == 705;
}

// The model for one packed segment (pressure-drop method 12, flooding method 11). Mode 1 sizes
// (result.diameter from the design fraction result.frac times the system factor), 3 rates and
// gives result.frac, 2 rates without it. Reads the mass and volumetric flows, densities, liquid
// viscosity, surface tension and system factor of the stream, and the type, material and size of
// the packing. A missing height (exactly 1e35) of a known item is replaced by its default. A
// packing without an item, or whose row is not supplied, gives a missing drop (and fraction in
// mode 3; no diameter, 0, in sizing). The codes are not written.
template <class R>
void koch_glitsch_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing, R& height,
                          SegmentResult<R>& result);

}  // namespace kolm::packing
