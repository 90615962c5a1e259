// The records a packed-segment correlation exchanges with the kernels and the diameter iteration:
// the segment's traffic, the packing's data, the results, and one call that holds them.
//
// Units are SI as the correlations take them (Pa, kg/s, m3/s, kg/m3, Pa s, N/m, m; the packing
// factor and the specific area per m, the void fraction and the fractions of capacity as
// fractions). Stream quantities are R; catalogue data of the packing carry no derivative.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "channel/engctl.h"
#include "numeric/real.h"

namespace kolm::packing {

// The traffic of one segment; flows already times the over-design factor.
template <class R>
struct SegmentStream {
  R pres;        // pressure
  R wl, wv;      // liquid and vapour mass flows
  R qliq, qvap;  // liquid and vapour volumetric flows
  R rhol, rhov;  // liquid and vapour densities
  R visl, visv;  // liquid and vapour viscosities
  R sigma;       // surface tension
  R flowpar;     // flow parameter
  R qrv;         // vapour load: over the column area, the capacity factor
  R foam;        // system (foaming) factor
  double wml = 0.0, wmv = 0.0;  // liquid and vapour molecular weights (values only)
};

// A quantity of a stream as an exported correlation entry hands it over: its cell and, in a
// derivative entry, its derivative array; a null cell is a quantity the entry does not read.
struct StreamCell {
  const double* x = nullptr;
  const double* g = nullptr;
};

// The stream of such an entry, each quantity taken in by take(x, g) (numeric/host_values.h), the
// marker for one it does not read.
template <class R, class Take>
KOLM_INLINE SegmentStream<R> entry_stream(Take take, StreamCell wl, StreamCell wv, StreamCell qliq, StreamCell qvap,
                              StreamCell rhol, StreamCell rhov, StreamCell visl, StreamCell visv, StreamCell sigma,
                              StreamCell flowpar, StreamCell foam) {
  const auto at = [&](StreamCell c) -> R { return c.x == nullptr ? R(numeric::RMISS) : take(c.x, c.g); };
  return {R(numeric::RMISS), at(wl),   at(wv),   at(qliq),    at(qvap),          at(rhol), at(rhov),
          at(visl),          at(visv), at(sigma), at(flowpar), R(numeric::RMISS), at(foam)};
}

// The values of a stream, for a routine that works on values only.
template <class R>
SegmentStream<double> stream_values(const SegmentStream<R>& s) {
  using numeric::value;
  return {value(s.pres),  value(s.wl),      value(s.wv),  value(s.qliq), value(s.qvap),
          value(s.rhol),  value(s.rhov),    value(s.visl), value(s.visv), value(s.sigma),
          value(s.flowpar), value(s.qrv),   value(s.foam), s.wml,         s.wmv};
}

// The packing of a segment as the catalogue retrieval and the caller give it.
struct PackingData {
  std::int64_t type = 0, material = 0, size = 0, vendor = 0;  // catalogue codes
  double factor = 0.0;         // packing factor
  double area = 0.0;           // specific area
  double void_fraction = 0.0;  // void fraction
  double nominal = 0.0;        // nominal size
  std::array<double, 5> raschig{};  // Raschig constants in the order the catalogue retrieval fills them
  double billet_liquid = 0.0, billet_vapour = 0.0;  // Billet-Schultes constants of liquid and vapour
  double corrugation_angle = 0.0, corrugation_side = 0.0, corrugation_crimp = 0.0;
  double sheet = 0.0;                  // sheet thickness (1e35: the correlation's default)
  std::array<double, 3> stichlmair{};  // Stichlmair constants C1 to C3
  std::array<double, 9> wallis{};      // Wallis model parameters
};

// What a correlation gives for a segment; cells it has nothing to say about stay as they came.
template <class R>
struct SegmentResult {
  R dp = numeric::RMISS;          // pressure drop of the segment
  R holdup = numeric::RMISS;      // liquid holdup
  R frac = numeric::RMISS;        // fraction of capacity: out in rating, the design fraction in sizing
  double cap_ratio = numeric::RMISS;  // capacity ratio (values only)
  R diameter = numeric::RMISS;    // column diameter: given in rating, out in sizing
  std::int64_t flood_code = 0, dp_code = 0;
  // The input whose missing value left a result the correlation forms from it missing ("VISV",
  // "PFAC"), empty when none did.
  std::string_view lacking{};
  // Why the correlation gives no result of its own for the packing, where it gives none whatever
  // the traffic (a family model without the packing, an item of its table without data, no outside
  // component for it, a size without a capacity curve, a packing without the model's constants, the
  // host's routine giving no diameter), as the section's line says it ("PACKING NOT IN THE FAMILY
  // MODEL"); empty where it gives its results. A sizing so left has no diameter of its own.
  std::string_view no_result{};
};

// Whether the vapour viscosity of a stream is missing (1e35 or more, or not a number): a
// correlation that forms a quantity from it leaves that quantity missing and names it in its
// result's `lacking`.
template <class R>
bool vapour_viscosity_missing(const SegmentStream<R>& s) {
  return !(numeric::value(s.visv) < numeric::RMISS);
}
inline constexpr std::string_view kVapourViscosity = "VISV";

// The packing's data a correlation may lack, as its `lacking` names them: the packing factor, the
// specific area, the void fraction and the Stichlmair constants. They are the section's, not a
// segment's: where one is missing, it is missing for every segment.
inline constexpr std::string_view kPackingFactor = "PFAC";
inline constexpr std::array<std::string_view, 5> kStichlmairData{"AREA", "VOIDF", "STC1", "STC2", "STC3"};
inline bool packing_datum(std::string_view input) {
  if (input == kPackingFactor) return true;
  for (const std::string_view d : kStichlmairData)
    if (input == d) return true;
  return false;
}

// One call of a correlation: mode (2 rates, 1 sizes), the records, the segment height (1e35 may
// be replaced by the correlation's own default), working copies of the packing factor and the
// sheet thickness that a correlation may default for this call, and what the control record and
// the caller hand on.
template <class R>
struct SegmentCall {
  std::int64_t mode;
  const SegmentStream<R>& stream;
  const PackingData& packing;
  R& height;
  SegmentResult<R>& result;
  double pfac;
  double sheet;
  double csflood;  // a given flooding capacity factor (1e35: none)
  const channel::ENGCTL& ctl;
  std::int64_t& robbins_flag;  // the low-pressure warning of the Robbins correlation was given
};

template <class R>
using SegmentRoutine = void (*)(SegmentCall<R>&);

}  // namespace kolm::packing
