// The packing correlations, one row each: the pressure-drop (rating) code, the flooding (sizing)
// code that goes with it, the name, the routines over the segment records, what the kernels and
// the diameter iteration must know of it, the catalogue messages of the codes it reports and the
// pack types it is the default for. The segment kernels, the iteration of the packed-section
// driver, the message catalogue and the method defaults look rows up here; a correlation is its
// own file (taking the segment records) plus one row.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "packing/segment_records.h"

namespace kolm::packing {

// The codes a correlation reports run from -N to N (the sign is the side of the limit); the
// catalogue holds a message for some magnitudes. A message list names, by magnitude 1..N, the
// message's place in the pressure-drop (kDPMessages) or flooding (kFloodingMessages) list,
// 1-based, 0 for none.
inline constexpr int kDPCodes = 7;
inline constexpr int kFloodingCodes = 6;
using DPMessageList = std::array<std::int8_t, kDPCodes>;
using FloodingMessageList = std::array<std::int8_t, kFloodingCodes>;

// Pack types for which a correlation is the default: the types lo..hi of one vendor (or any),
// under the structured-packing option of the method defaults (1 chooses the system's own family
// model, anything else the outside vendor component) or under either. Where rules of several
// rows cover a pack type, the narrowest range wins, and of two equal ones the vendor's own.
inline constexpr std::int64_t kAnyVendor = -1;
inline constexpr std::int64_t kLowestType = std::numeric_limits<std::int64_t>::min();
enum class StructuredOption : std::uint8_t { either, builtin, outside };
struct PackTypeDefault {
  std::int64_t lo, hi;
  std::int64_t vendor = kAnyVendor;
  StructuredOption option = StructuredOption::either;
};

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
  // A caller may ask for this correlation in place of a pack type's default, by its pressure-drop
  // or its flooding code.
  bool requestable;
  // A pack type whose default methods are this correlation's keeps them whatever is asked.
  bool keeps_methods;
  bool own_rating;  // the system's own correlations rate by its pressure-drop code
  bool own_sizing;  // the system's own correlations size by its flooding code
  DPMessageList dp_messages;              // messages of the pressure-drop codes
  FloodingMessageList flooding_messages;  // messages of the flooding codes (alike on rows of one flooding code)
  std::span<const PackTypeDefault> default_for;  // pack types whose default methods are this row's
};

// Every row, in pressure-drop code order.
template <class R>
std::span<const PackingMethod<R>> packing_methods();

// The row of a pressure-drop method (null without one).
template <class R>
const PackingMethod<R>* find_rating_method(std::int64_t dp_code);

// The first row of a flooding method (null without one).
template <class R>
const PackingMethod<R>* find_sizing_method(std::int64_t flood_code);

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

// Vendors whose packings keep their default methods whatever is asked.
inline constexpr std::int64_t kVendorsKeepingMethods[]{8, 9, 15};

// Flooding codes that name no correlation; a host's cell holding one counts as sized by the
// system's own correlations, as the codes around them (the Eckert line, the CMR and IMTP charts) do.
inline constexpr std::int64_t kUnlistedOwnFloodingCodes[]{2, 3};

// Whether a caller's request of a pressure-drop method (or of a flooding method) is taken: the
// code of a requestable row, or one beyond the table's last code.
bool requestable_dp_method(std::int64_t dp_code);
bool requestable_flooding_method(std::int64_t flood_code);

// Whether a pack type with the pressure-drop method dp_code of a vendor keeps its methods.
bool keeps_methods(std::int64_t dp_code, std::int64_t vendor);

// Whether the system's own correlations rate by a pressure-drop method (size by a flooding
// method): the row's flag; false for a code without a row (flooding: but kUnlistedOwnFloodingCodes).
bool own_rating(std::int64_t dp_code);
bool own_sizing(std::int64_t flood_code);

// Whether a pressure-drop method (a flooding method) needs the Stichlmair data.
bool stichlmair_dp_method(std::int64_t dp_code);
bool stichlmair_flooding_method(std::int64_t flood_code);

// Whether a rule covers the pack type, vendor and structured-packing option (1: family model).
bool covers(const PackTypeDefault& rule, std::int64_t type, std::int64_t vendor, std::int64_t option);

// The row whose methods are the default for a pack type of a vendor under the structured-packing
// option (null: the pack type has no default).
const PackingMethod<double>* default_method(std::int64_t type, std::int64_t vendor, std::int64_t option);

}  // namespace kolm::packing
