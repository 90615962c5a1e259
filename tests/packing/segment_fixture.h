// One packed segment's inputs and a call of each kernel with them, for the tests.
#pragma once

#include <array>
#include <cstdint>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "packing/segment_kernels.h"

namespace kolm::testing {

// Marks a missing value in inputs and results alike; the tests compare against it exactly, so a
// kernel has to hand back this very number.
constexpr double kMiss = 1e35;

// A packing record with only its catalogue codes.
inline packing::PackingData packing_codes(std::int64_t type, std::int64_t material, std::int64_t size) {
  packing::PackingData k;
  k.type = type;
  k.material = material;
  k.size = size;
  return k;
}

// Inputs, flags and result cells sit in one object: a test changes single fields, calls rate() or
// size(), and reads the outcome from the same fields.
template <class R>
struct SegmentCase {
  // Stream of the segment.
  packing::SegmentStream<R> stream{101325.0, 2.0, 1.5, 0.0025, 1.2, 800.0, 1.25, 4e-4, 1.8e-5, 0.02,
                                   0.053,    0.047, 1.0, 80.0, 30.0};
  R hseg = 0.5, dseg = 1.2, fracmax = 0.8;
  double csflood = kMiss, csdes = kMiss;
  // Packing.
  packing::PackingData packing = case_packing();
  // Rating and sizing number their methods differently: the user routine is 14 in rating but 9 in
  // sizing.
  std::int64_t nsect = 3, istart = 1, iseg = 1, isthead = 0, method = 1;
  channel::ENGCTL ctl{};
  std::int64_t istflag = 0, imsgate = 0, irobflag = 0;
  std::array<std::int64_t, 4> iusr{11, 12, 13, 14};
  std::array<double, 4> rusr{21.0, 22.0, 23.0, 24.0};
  std::int64_t niusr = 4, nrusr = 4;

  // Rating results.
  R dpseg = -1.0, hlseg = -1.0, ffseg = -1.0;
  double crseg = -1.0, csseg = -1.0, vlseg = -1.0;
  // No test expects -77 from a kernel, so finding it after a call shows that the code was left
  // alone.
  std::int64_t iflcode = -77, idpcode = -77;

  // The user array offsets count from one, so 1 hands over the first element.
  SegmentCase() {
    ctl.ITERNO = 1;
    ctl.PKUSRIOFF = 1;
    ctl.PKUSRROFF = 1;
  }

  static packing::PackingData case_packing() {
    packing::PackingData k;
    k.type = 15;
    k.material = 2;
    k.size = 114;
    k.vendor = 6;
    k.factor = 170.0;
    k.area = 205.0;
    k.void_fraction = 0.95;
    k.nominal = 0.025;
    k.raschig = {0.6, 0.7, 0.8, 0.9, 1.0};
    k.billet_liquid = 1.2;
    k.billet_vapour = 0.4;
    k.corrugation_angle = 45.0;
    k.corrugation_side = 0.02;
    k.corrugation_crimp = 0.3;
    k.sheet = 1e-4;
    k.stichlmair = {1.0, 2.0, 3.0};
    k.wallis = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    return k;
  }

  // The kernels' changes to istflag and irobflag come back to this object, and the array pointers
  // lead into it, so the case must outlive the context.
  packing::SegmentContext context() {
    return {nsect, istart, iseg, imsgate, istflag, irobflag, ctl, niusr, iusr.data(), nrusr, rusr.data()};
  }

  // Rating at dseg: every result cell is written.
  void rate() {
    packing::SegmentContext ctx = context();
    packing::SegmentRating<R> out;
    // The method is in-out: the kernel may replace it, as it does with 22 for one ring size.
    packing::rate_packed_segment<R>(stream, packing, hseg, dseg, csflood, isthead, method, ctx, out);
    dpseg = out.result.dp;
    hlseg = out.result.holdup;
    ffseg = out.result.frac;
    crseg = out.result.cap_ratio;
    iflcode = out.result.flood_code;
    idpcode = out.result.dp_code;
    csseg = out.capacity_factor;
    vlseg = out.liquid_velocity;
  }
  // Sizing at fracmax: dseg and the codes are in-out cells.
  void size() {
    packing::SegmentContext ctx = context();
    packing::SegmentResult<R> out;
    // The current cells go in first, so whatever the kernel leaves unwritten comes back unchanged.
    out.diameter = dseg;
    out.flood_code = iflcode;
    out.dp_code = idpcode;
    packing::size_packed_segment<R>(stream, packing, hseg, fracmax, csflood, csdes, method, ctx, out);
    dseg = out.diameter;
    iflcode = out.flood_code;
    idpcode = out.dp_code;
  }
};

}  // namespace kolm::testing
