// The packing correlations and vendor models that the packed-segment kernels and the diameter
// iteration of the packed-section driver call, in the order of the method table.
//
// Every correlation is a template over the real type R (double, or numeric::Dual for the
// derivative twin) and takes what it needs of the segment records (packing/segment_records.h):
// the mode (2 rates: diameter given, fraction of capacity returned; any other value sizes, unless
// a routine says otherwise), the segment's stream, the packing's data (or the packing factor of
// the call), the segment height (exactly 1e35 may be replaced by the correlation's own default and
// written back) and the result record, whose cells a correlation has nothing to say about stay as
// they came. Catalogue data carry no derivative; codes are 64-bit integers.
//
// Each routine is explicitly instantiated for double and numeric::Dual in its own source file.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "packing/segment_records.h"

namespace kolm::packing {

// Whether a flow ratio (a flow parameter, a liquid-to-vapour ratio) is one a correlation read at
// its logarithm or a power of it can take: above 0 and given. Without liquid flow (a ratio of 0)
// such a correlation's capacity or drop has no finite value, and from a missing or not-a-number
// ratio nothing is formed: its results are then missing.
template <class R>
bool usable_ratio(const R& x) {
  return numeric::positive_given(numeric::value(x));
}

// The range code of a flow ratio of 0 or below: -1, the code of one below a chart's range, where
// the ratio lies without liquid flow; else 0 (also for a missing or not-a-number ratio). The value
// a correlation reads at the ratio's logarithm stays missing there, its range code still stands.
template <class R>
std::int64_t below_range_code(const R& x) {
  return numeric::value(x) <= 0.0 ? -1 : 0;
}

// Whether a flow parameter is given: below the missing marker (and so a number). A correlation
// defined at a flow parameter of 0 forms nothing from a missing one.
template <class R>
bool given_ratio(const R& x) {
  return numeric::value(x) < numeric::RMISS;
}

// Whether the liquid is denser than the vapour. A correlation that reads the density difference
// unfloored has no value for a vapour at or above the liquid density. A density without a value
// takes part as the marker (numeric::compared).
template <class R>
bool liquid_denser(const R& rhol, const R& rhov) {
  return numeric::compared(rhol) > numeric::compared(rhov);
}

// The generalized correlations take the segment's stream, the packing factor of the call (1e35:
// missing, then the results they would give are missing), the segment height (1e35: replaced by
// the correlation's default where it has one) and the result record: the diameter in it is
// given in rating and written in sizing, the fraction of capacity the other way round.

// Tsai pressure drop (pressure-drop method 1 and every code outside 1..22): result.dp and
// result.dp_code at result.diameter.
template <class R>
void tsai_drop(const SegmentStream<R>& stream, double pfac, R& height, SegmentResult<R>& result);

// Pressure-drop method 2: result.dp and result.dp_code at result.diameter.
template <class R>
void method2_drop(const SegmentStream<R>& stream, double pfac, R& height, SegmentResult<R>& result);

// Norton generalized pressure-drop correlation (method 3): result.dp and result.dp_code at
// result.diameter.
template <class R>
void norton_drop(const SegmentStream<R>& stream, double pfac, R& height, SegmentResult<R>& result);

// Cascade mini-ring correlation (method 4): sizes (result.diameter from the design fraction) or
// rates (result.frac and result.dp); both codes.
template <class R>
void cmr_chart(std::int64_t mode, const SegmentStream<R>& stream, double pfac, R& height, SegmentResult<R>& result);

// IMTP capacity and pressure drop (method 5) of the packing's type and size. pfac is in-out: a
// missing value is defaulted for the ISP rows.
template <class R>
void imtp_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing, double& pfac,
                  R& height, SegmentResult<R>& result);

// Glitsch Grid (method 6).
template <class R>
void grid_segment(std::int64_t mode, const SegmentStream<R>& stream, R& height, SegmentResult<R>& result);

// Goodloe (method 7).
template <class R>
void goodloe_segment(std::int64_t mode, const SegmentStream<R>& stream, R& height, SegmentResult<R>& result);

// Method-8 curves (flooding line and pressure-drop curves by the packing's type): mode 2 rates
// (result.frac, result.dp), any other value sizes (result.diameter); both codes.
template <class R>
void curves8_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing, R& height,
                     SegmentResult<R>& result);

// Bravo-Rocha-Fair pressure drop (method 9) at result.diameter, from the pack type's row or the
// given void fraction and corrugation geometry of the packing (result.dp_code -101 and a drop of
// 0 where one is missing).
template <class R>
void bravo_rocha_fair_drop(const SegmentStream<R>& stream, const PackingData& packing, R& height,
                           SegmentResult<R>& result);

// Eckert generalized pressure-drop chart (method 10): result.dp and result.dp_code at
// result.diameter.
template <class R>
void eckert_chart_drop(const SegmentStream<R>& stream, double pfac, R& height, SegmentResult<R>& result);

// Eckert flooding line: mode 2 rates (result.frac), any other value sizes (result.diameter from
// the design fraction result.frac); result.flood_code.
template <class R>
void eckert_flooding(std::int64_t mode, const SegmentStream<R>& stream, double pfac, SegmentResult<R>& result);

// The structured-packing family model for one segment: family_model_segment
// (packing/structured_packing.h).

// The Koch-Glitsch model for one segment: koch_glitsch_segment (packing/koch_glitsch.h).

// Stichlmair flooding with the packing's area, void fraction and constants: mode 1 sizes
// (result.diameter from the design fraction result.frac), 2 rates (result.frac); flood_code.
template <class R>
void stichlmair_flooding(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing,
                         SegmentResult<R>& result);

// Stichlmair pressure drop (result.dp and result.dp_code) at result.diameter, and the liquid
// holdup (fraction of volume) that goes with it.
template <class R>
void stichlmair_drop_holdup(const SegmentStream<R>& stream, const PackingData& packing, R& height,
                            SegmentResult<R>& result, R& holdup);

// The Raschig (Billet-Schultes) method for one segment: raschig_segment (packing/raschig.h).

// GPDC-85 chart (method 16; flooding in the evaluation of methods 1 to 3 when gpdcopt is
// nonzero). Mode 1 sizes, any other value rates: result.frac, result.dp and result.dp_code
// (-1 at or above flooding; in sizing set to 0).
template <class R>
void gpdc85_chart(std::int64_t mode, const SegmentStream<R>& stream, double pfac, R& height,
                  SegmentResult<R>& result, std::int64_t gpdcopt);

// Sherwood-Leva-Eckert (method 17), as the GPDC-85 chart.
template <class R>
void sherwood_leva_eckert_chart(std::int64_t mode, const SegmentStream<R>& stream, double pfac, R& height,
                                SegmentResult<R>& result, std::int64_t gpdcopt);

// Robbins (method 18), as the GPDC-85 chart.
template <class R>
void robbins_chart(std::int64_t mode, const SegmentStream<R>& stream, double pfac, R& height,
                   SegmentResult<R>& result);

// Wallis model (method 19) with the packing's area and void fraction. Mode 1 sizes
// (result.diameter from the design fraction result.frac), any other value rates (result.frac).
// constants: the nine model constants, in-out (missing ones are replaced by their estimates, with
// history messages through the control record's diagnostic handle). Writes the drop and
// result.dp_code.
template <class R>
void wallis_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing, double* constants,
                    R& height, SegmentResult<R>& result, const channel::ENGCTL& ctl);

// Montz model (method 21) of the packing's size code. Mode 1 sizes (result.diameter from the
// design fraction result.frac), any other value rates (result.frac). pfac carries the model's
// capacity constant. Writes the drop, holdup and both codes, and feff, the effective F-factor at
// the final diameter.
template <class R>
void montz_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing, double pfac,
                   R& height, SegmentResult<R>& result, R& feff);

// The outside packing-vendor component (method 22) with the packing's type, size and material,
// values only. Mode 1 sizes (result.diameter), any other value rates (result.frac); both give the
// drop and the holdup. status -1000: the component could not be created (results as they came).
void vendor_component_segment(std::int64_t mode, const SegmentStream<double>& stream, const PackingData& packing,
                              double height, SegmentResult<double>& result, std::int64_t& status);

}  // namespace kolm::packing
