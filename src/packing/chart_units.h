// Unit factors and shared rules of the packing correlations that work on US-unit charts.
#pragma once

#include "numeric/no_value.h"
#include "numeric/real.h"
#include "packing/segment_records.h"

namespace kolm::packing::chart {

inline constexpr double kLbPerHour = 0.00012599788;  // kg/s per lb/h
inline constexpr double kLbPerFt3 = 16.018463;       // kg/m3 per lb/ft3
inline constexpr double kFoot = 0.3048;              // m per ft
inline constexpr double kInH2OPerFt = 817.2208;      // Pa/m per inch of water per foot

// Whether the packing factor is missing: a correlation that reads it then gives nothing it forms
// from it and names it in its result's `lacking`.
template <class R>
bool packing_factor_lacking(double pfac, SegmentResult<R>& result) {
  if (!numeric::at_or_above_marker(pfac)) return false;
  result.lacking = kPackingFactor;
  return true;
}

// A segment height of exactly 1e35 becomes min(D, 0.6096 m): none at a diameter without value.
template <class R>
void default_height(R& hseg, const R& dseg) {
  if (numeric::value(hseg) == numeric::RMISS) hseg = numeric::kmin(0.6096, dseg);
}

// Pressure drop over the segment from a drop per height in inches of water per foot.
template <class R>
R segment_drop(const R& per_height, const R& foam, const R& hseg) {
  return per_height * kInH2OPerFt / foam * hseg;
}

}  // namespace kolm::packing::chart
