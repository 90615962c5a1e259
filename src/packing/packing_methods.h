// The packing correlations, one row each: the pressure-drop (rating) code, the flooding (sizing)
// code that goes with it, the name, the routines over the segment records, and what the kernels
// and the diameter iteration must know of it. The kernels PackRT1 and PackSZ1, the iteration of
// the packed-section driver and the method defaults look rows up here; a correlation is its own
// file plus one row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "packing/segment_records.h"

namespace kolm::packing {

template <class R>
struct PackingMethod {
  std::int64_t dp_code;     // pressure-drop method (KOLM_PACKDP_* where the catalogue names it)
  std::int64_t flood_code;  // flooding method of the same correlation
  std::string_view name;    // the catalogue's name where it lists the method
  // Rating at a given diameter: pressure drop, and the flooding the correlation gives with it.
  SegmentRoutine<R> rating;
  // Pressure drop alone at a trial diameter, for the diameter iteration.
  SegmentRoutine<R> pressure_drop;
  // Sizing at the design fraction of capacity: the diameter.
  SegmentRoutine<R> sizing;
  bool flooding_evaluation;  // rating adds the flooding evaluation (GPDC-85 chart or Eckert line)
  bool stichlmair_data;      // needs the specific area and void fraction, else the Eckert route
  bool user_routine;         // the host's packing user routine: the caller runs it
};

// Every row, in pressure-drop code order.
template <class R>
std::span<const PackingMethod<R>> packing_methods();

// The row of a pressure-drop method; every code without a row rates by the Tsai correlation.
template <class R>
const PackingMethod<R>& rating_method(std::int64_t dp_code);

// The row whose sizing a flooding method runs (the first row of that flooding code); every code
// without a row sizes by the Eckert flooding line.
template <class R>
const PackingMethod<R>& sizing_method(std::int64_t flood_code);

// The row that rates and sizes when the Stichlmair data are missing: the Eckert correlations.
template <class R>
const PackingMethod<R>& eckert_method();

// The pressure-drop method of the structured-packing family model, which Nutter rings of size 228
// run whatever method was asked (runs_family_model).
inline constexpr std::int64_t kFamilyModelDP = 11;
inline bool runs_family_model(std::int64_t iptype, std::int64_t ipsize) { return iptype == 28 && ipsize == 228; }

// The flooding method that goes with a pressure-drop method of the table (false without a row).
bool paired_flooding_method(std::int64_t dp_code, std::int64_t& flood_code);

}  // namespace kolm::packing
