// The packed-segment kernels (rating and sizing of one segment over the records) and the flooding
// evaluation.
#include "packing/segment_kernels.h"

#include <array>

#include "numeric/no_value.h"
#include "packing/packing_messages.h"
#include "packing/packing_methods.h"
#include "packing/segment_routines.h"
#include "packing/segment_shared.h"
#include "numeric/instantiate.h"

namespace kolm::packing {

using numeric::RMISS;
using numeric::value;

namespace {

constexpr std::int64_t kRate = 2;
constexpr std::int64_t kSize = 1;

// The Stichlmair check of the kernels: false (the Eckert route) when the rating flag is already
// set, or when the area or the void fraction is missing (the message for the section's first
// segment under an open gate, and the flag set); else true while the flag is 0.
bool stichlmair_check(bool rating, double area, double voidf, std::int64_t& istflag, std::int64_t iseg,
                      std::int64_t istart, std::int64_t imsgate, std::int64_t nsect, const channel::ENGCTL& ctl,
                      std::int64_t level) {
  if (rating && istflag == 1) return false;
  const MissingParameter missing = stichlmair_missing(area, voidf);
  if (missing != MissingParameter::None) {
    if (iseg == istart && gate_open(imsgate, ctl.ITERNO)) {
      file_message(ctl.RESOBJ, rating ? "PackRT1 " : "PackSZ1 ",
                   stichlmair_message(rating ? StichlmairText::Rate : StichlmairText::Size, missing), level, 0,
                   nsect);
    }
    istflag = 1;
    return false;
  }
  return istflag == 0;
}


// The diameter that carries the vapour load qrv at the capacity factor c: missing when the load
// is missing or negative, or the factor is not above zero (or missing).
template <class R, class C>
R shortcut_diameter(const R& qrv, const C& c) {
  if (!(value(qrv) >= 0.0 && value(qrv) < RMISS && numeric::positive_given(value(c)))) return RMISS;
  return numeric::sqrt(qrv / c / 0.78539816);
}

// Whether a value of the stream the host's routine is handed has none (missing, or not a number).
template <class R>
bool user_stream_lacks_value(const SegmentStream<R>& s) {
  return numeric::any_missing(s.wl, s.wv, s.qliq, s.qvap, s.rhol, s.rhov, s.visl, s.visv, s.sigma, s.flowpar, s.foam);
}

// The capacity ratio of a fractional capacity: its inverse where it is above 0 and a plain
// number, else missing.
double capacity_ratio(double frac) { return numeric::positive_given(frac) ? 1.0 / frac : RMISS; }

}  // namespace

template <class R>
void flooding_evaluation(const SegmentStream<R>& stream, double pfac, R& height, SegmentResult<R>& result,
                         std::int64_t gpdcopt) {
  if (gpdcopt != 0) {
    // The chart's pressure drop is not used here and its code is the flooding code: the drop and
    // its code stay as the rating left them.
    const R drop = result.dp;
    const std::int64_t dp_code = result.dp_code;
    gpdc85_chart(std::int64_t{2}, stream, pfac, height, result, gpdcopt);
    result.flood_code = result.dp_code;
    result.dp = drop;
    result.dp_code = dp_code;
  } else {
    eckert_flooding(std::int64_t{2}, stream, pfac, result);
  }
}


template <class R>
void rate_packed_segment(const SegmentStream<R>& stream, const PackingData& packing, R& height, const R& diameter,
                         double csflood, std::int64_t static_head, std::int64_t& dp_method, SegmentContext& ctx,
                         SegmentRating<R>& out) {
  const SegmentStream<R>& s = stream;
  const channel::ENGCTL& ENGCTL = ctx.ctl;
  // 1. Set-up.
  const std::int64_t level = packing_diag_level(ENGCTL.DIAGOBJ);

  // 2. Column area, loads, results missing until a correlation gives them; the correlations'
  // diameter cell is a copy (an input in rating).
  const R A = 0.7853981635 * (diameter * diameter);
  const double ffactor = value(s.qvap) / value(A) * numeric::sqrt(value(s.rhov));
  const bool load_given = value(s.qrv) < RMISS;  // nothing is formed from a missing vapour load
  out.capacity_factor = load_given ? value(s.qrv) / value(A) : RMISS;
  out.liquid_velocity = value(s.wl) / value(s.rhol) / value(A);
  SegmentResult<R>& r = out.result;
  r.dp = RMISS;
  r.holdup = RMISS;
  r.frac = RMISS;
  r.cap_ratio = RMISS;
  r.diameter = diameter;
  r.flood_code = 0;
  r.dp_code = 0;
  SegmentCall<R> call{kRate, stream, packing, height, r, packing.factor, packing.sheet, csflood, ENGCTL,
                      ctx.robbins_flag};

  // 3. Nutter rings of size 228 run the family model.
  if (runs_family_model(packing.type, packing.size)) dp_method = kFamilyModelDP;

  // 4. The method's rating; the Stichlmair method without its data rates by Eckert.
  const PackingMethod<R>& method = rating_method<R>(dp_method);
  if (method.user_routine) {
    UserRoutineCall u = user_routine_values(kRate, ctx.segment, stream, packing, height, diameter);
    u.ffactor = ffactor;
    u.frac = value(r.frac);
    u.dpseg = value(r.dp);
    u.hlseg = value(r.holdup);
    if (call_packing_user_routine(ENGCTL, u, ctx.niusr, ctx.iusr, ctx.nrusr, ctx.rusr)) {
      r.frac = u.frac;
      r.dp = u.dpseg;
      r.holdup = u.hlseg;
    } else {
      file_null_routine(ENGCTL.RESOBJ, "PackRT1 ", 103, level);
    }
    r.cap_ratio = capacity_ratio(value(r.frac));
    if (!(value(r.holdup) > 0.0 && value(r.holdup) < RMISS)) r.holdup = RMISS;
  } else if (method.stichlmair_data && !stichlmair_check(true, packing.area, packing.void_fraction,
                                                         ctx.stichlmair_flag, ctx.segment, ctx.first_segment,
                                                         ctx.message_gate, ctx.section, ENGCTL, level)) {
    eckert_method<R>().rating(call);
  } else {
    method.rating(call);
  }
  if (method.flooding_evaluation && csflood == RMISS) flooding_evaluation(s, call.pfac, height, r, ENGCTL.GPDCOPT);

  // 5. Static head on a pressure drop that exists, then the capacity from a given flooding
  // capacity factor.
  if (static_head == 1 && value(r.dp) < RMISS) {
    const R head = 9.80665 * s.rhov * height;
    r.dp = r.dp + head;
  }
  if (csflood < RMISS && !load_given) {
    r.frac = RMISS;
    r.cap_ratio = RMISS;
  } else if (csflood < RMISS) {
    const R ff = (s.qrv / A) / csflood / s.foam;
    r.frac = numeric::plain_or_missing(ff);
    r.cap_ratio = capacity_ratio(value(r.frac));
  } else if (r.cap_ratio == RMISS) {
    r.cap_ratio = capacity_ratio(value(r.frac));
  }

  // The capacity factor (and a fraction formed from it) a missing vapour load leaves missing, where
  // the correlation names no input of the segment's own traffic (the segment's line is the one
  // that names it; a packing datum is named for the section). A load formed from another input
  // without value (the over-design factor) is that input's to name.
  if (value(s.qrv) == RMISS && (r.lacking.empty() || packing_datum(r.lacking))) r.lacking = "QRV";

  // 6. What the correlation could not give is missing: no result is infinite, not a number or
  // made from the marker.
  numeric::keep_plain_or_missing(r.dp);
  numeric::keep_plain_or_missing(r.holdup);
  numeric::keep_plain_or_missing(r.frac);
  numeric::keep_plain_or_missing(r.cap_ratio);
  out.capacity_factor_beyond =
      numeric::neither_plain_nor_marker(out.capacity_factor) && !numeric::not_a_number(out.capacity_factor);
  numeric::keep_plain_or_missing(out.capacity_factor);
  numeric::keep_plain_or_missing(out.liquid_velocity);
}

namespace {

// The sizing of size_packed_segment before its diameter is screened.
template <class R>
void size_by_method(const SegmentStream<R>& stream, const PackingData& packing, R& height, const R& fracmax,
                    double csflood, double csdes, std::int64_t flood_method, SegmentContext& ctx,
                    SegmentResult<R>& out) {
  const SegmentStream<R>& s = stream;
  const channel::ENGCTL& ENGCTL = ctx.ctl;
  // 1. Set-up.
  const std::int64_t level = packing_diag_level(ENGCTL.DIAGOBJ);
  R fr = design_fraction(fracmax);

  // 2. Shortcut from a given capacity factor.
  if (csflood < RMISS || csdes < RMISS) {
    if (csdes == RMISS) {
      const R c = csflood * fr * s.foam;
      out.diameter = shortcut_diameter(s.qrv, c);
    } else {
      out.diameter = shortcut_diameter(s.qrv, csdes);
    }
    if (value(s.qrv) == RMISS) out.lacking = "QRV";  // (the diameter is formed from the load, as above)
    return;
  }

  // 3. The method's sizing; the Stichlmair method without its data sizes by the Eckert line.
  out.diameter = 0.0;
  const PackingMethod<R>& method = sizing_method<R>(flood_method);
  if (method.user_routine) {
    UserRoutineCall u = user_routine_values(kSize, ctx.segment, stream, packing, height, out.diameter);
    u.ffactor = RMISS;
    u.frac = value(fr);
    u.dpseg = RMISS;
    u.hlseg = RMISS;
    if (call_packing_user_routine(ENGCTL, u, ctx.niusr, ctx.iusr, ctx.nrusr, ctx.rusr)) {
      out.diameter = u.dseg;
      // A diameter the host's routine does not give (0 or below, missing, not a plain number) from
      // a stream whose every value it was handed is its own "none"; from a stream that lacks a value
      // it is formed from that value.
      if (!numeric::positive_given(value(out.diameter)) && !user_stream_lacks_value(s))
        out.no_result = "NO DIAMETER FROM THE USER ROUTINE";
    } else {
      file_null_routine(ENGCTL.RESOBJ, "PackSZ1 ", 101, level);
      out.no_result = "NO USER ROUTINE";
    }
    return;
  }
  out.dp = RMISS;
  out.holdup = RMISS;
  out.frac = fr;
  out.cap_ratio = RMISS;
  out.flood_code = 0;
  out.dp_code = 0;
  SegmentCall<R> call{kSize, stream, packing, height, out, packing.factor, packing.sheet, RMISS, ENGCTL,
                      ctx.robbins_flag};
  if (method.stichlmair_data && !stichlmair_check(false, packing.area, packing.void_fraction, ctx.stichlmair_flag,
                                                  ctx.segment, ctx.first_segment, ctx.message_gate, ctx.section,
                                                  ENGCTL, level)) {
    eckert_method<R>().sizing(call);
  } else {
    method.sizing(call);
  }
}

}  // namespace

template <class R>
void size_packed_segment(const SegmentStream<R>& stream, const PackingData& packing, R& height, const R& fracmax,
                         double csflood, double csdes, std::int64_t flood_method, SegmentContext& ctx,
                         SegmentResult<R>& out) {
  size_by_method(stream, packing, height, fracmax, csflood, csdes, flood_method, ctx, out);
  // A diameter of 0 or below, or one the correlation could not give, is no diameter.
  out.diameter = diameter_or_missing(out.diameter);
}

KOLM_INSTANTIATE_ROUTINES(rate_packed_segment, size_packed_segment, flooding_evaluation)

}  // namespace kolm::packing
