// The packed-segment kernels: rating of one packed segment at a given diameter
// (rate_packed_segment, PackRT1 in the records it files, chosen by the pressure-drop method) and
// sizing of one segment at the design fraction of capacity (size_packed_segment, PackSZ1, chosen
// by the flooding method), with the flooding evaluation that rating adds to pressure-drop
// methods 1 to 3.
//
// The kernels take the segment records (packing/segment_records.h). Stream quantities are R; the
// molecular weights, the given capacity factors, the catalogue parameters and the passive results
// (capacity ratio, capacity factor, liquid velocity) are double. The kernels keep nothing between
// calls.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "packing/segment_records.h"

namespace kolm::packing {

// Where a segment stands in its section and what a kernel call carries over the section: the
// section, its first segment (which files the section's messages), the segment, the message gate
// (IMSGATE), the flags kept over the section (the Stichlmair data found missing, the Robbins
// low-pressure warning given), the control record and the host's user arrays.
struct SegmentContext {
  std::int64_t section;
  std::int64_t first_segment;
  std::int64_t segment;
  std::int64_t message_gate;
  std::int64_t& stichlmair_flag;
  std::int64_t& robbins_flag;
  const channel::ENGCTL& ctl;
  std::int64_t niusr;
  std::int64_t* iusr;
  std::int64_t nrusr;
  double* rusr;
};

// What the rating of a segment gives: the result record (the given diameter in it), the
// capacity factor and the liquid velocity at that diameter (values only), and whether the capacity
// factor was formed beyond any number (it is then missing).
template <class R>
struct SegmentRating {
  SegmentResult<R> result;
  double capacity_factor = numeric::RMISS;
  double liquid_velocity = numeric::RMISS;
  bool capacity_factor_beyond = false;
};

// Rating of one segment at the given diameter by the pressure-drop method dp_method (in-out:
// Nutter rings of size 228 turn it into the family model's), with the flooding evaluation of the
// methods that have none of their own unless csflood (a given flooding capacity factor) stands,
// and the static head when static_head is 1. Every result starts missing (codes 0); a
// correlation that has nothing to say leaves it so.
template <class R>
void rate_packed_segment(const SegmentStream<R>& stream, const PackingData& packing, R& height, const R& diameter,
                         double csflood, std::int64_t static_head, std::int64_t& dp_method, SegmentContext& ctx,
                         SegmentRating<R>& out);

// Sizing of one segment: out.diameter := the diameter at the design fraction of capacity fracmax
// (design_fraction). With csflood or csdes given, the diameter follows from the capacity factor
// alone; no correlation runs and the codes are not touched (nor by the user routine). Where a
// correlation runs, out holds its codes (0 unless it reports) and what else it gave.
template <class R>
void size_packed_segment(const SegmentStream<R>& stream, const PackingData& packing, R& height, const R& fracmax,
                         double csflood, double csdes, std::int64_t flood_method, SegmentContext& ctx,
                         SegmentResult<R>& out);

// Flooding evaluation of a rating: the fraction of capacity and the flooding code at
// result.diameter by the GPDC-85 chart when gpdcopt is nonzero (the drop and its code as they
// were), else by the Eckert flooding line.
template <class R>
void flooding_evaluation(const SegmentStream<R>& stream, double pfac, R& height, SegmentResult<R>& result,
                         std::int64_t gpdcopt);

// A sized diameter as a diameter: above 0 and a plain number, else missing (a result the model
// cannot give, numeric::plain_or_missing).
template <class R>
R diameter_or_missing(const R& d) {
  return numeric::value(d) > 0.0 ? numeric::plain_or_missing(d) : R(numeric::RMISS);
}

// The design fraction of capacity: FRACMAX in (0, 2], else 0.8 (a constant).
template <class R>
R design_fraction(const R& FRACMAX) {
  if (numeric::value(FRACMAX) > 0.0 && numeric::value(FRACMAX) <= 2.0) return FRACMAX;
  return R(0.8);
}

// The message gate: open when IMSGATE is 0, or 1 on iteration 1.
inline bool gate_open(std::int64_t imsgate, std::int64_t iterno) {
  return imsgate == 0 || (imsgate == 1 && iterno == 1);
}

}  // namespace kolm::packing
