// Layout services of the detailed tray model: downcomer balance (TODDCBAL with its residual
// TODDCBRES), layout geometry (TODGEOM), valve and cap counts (TODVLVCAP), swept-back and
// picket-fence weirs (TODSWBPF) and weir lengths against downcomer widths (TODWLDCW).
#include <cmath>
#include <cstdint>
#include <string_view>

#include "detailed_tray/layout_iterations.h"
#include "detailed_tray/layout_screens.h"
#include "detailed_tray/tray_layout_records.h"
#include "numeric/instantiate.h"
#include "numeric/zero_finders.h"
#include "trays/circle_geometry.h"
#include "trays/valve_shared.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::at_or_above_marker;
using numeric::IMISS;
using numeric::RMISS;
using layout::bounded;
using numeric::compared;
using layout::kPi;

namespace {

// Lengths in m into KOLM_CALARE (mm); the area it returns is in m2.
template <class R>
R calare_m(const R& d, const R& h1, const R& h2) {
  return trays::KOLM_CALARE<R>(1000.0 * d, 1000.0 * h1, 1000.0 * h2);
}

// Column area between the chords at distances x1 < x2 from the centre on the same side.
template <class R>
R band(const R& d, const R& x1, const R& x2) {
  // The circle less the cap beyond x2, minus the circle less the cap beyond x1. For d = 2, x1 =
  // 0.2 and x2 = 0.7 the caps are 0.3 and 0.8 high, and their difference is the strip between the
  // chords.
  const R r = d / 2.0;
  return calare_m<R>(d, R(0.0), R(r - x2)) - calare_m<R>(d, R(0.0), R(r - x1));
}

// Chord of the column circle at distance y from the centre.
template <class R>
R chord_at(const R& r, const R& y) {
  return 2.0 * numeric::sqrt(r * r - y * y);
}

// The root of BRENTZ, where the residual, the bracket and the target have values; none (not a
// number) where one of them has none: a residual without a value has no root. Nor has a search
// whose bracket holds no width of that area (a target beyond the strip the bracket's end leaves):
// the width is none, never the end of the bracket, and *rootless tells so.
template <class R, class F>
R width_or_no_value(const F& f, const R& upper, double tol, const R& target, bool* rootless) {
  // Tested before the search, so a bracket or target without a value gives a width without one and
  // leaves *rootless untouched.
  if (std::isnan(numeric::value(upper)) || std::isnan(numeric::value(target))) return R(numeric::no_value_nan());
  return numeric::root_or_no_value(f, 0.0, upper, tol, target, rootless);
}

// Near-equal top and bottom widths of one downcomer become one width (the bottom just below).
template <class R>
void near_equal(R& top, R& bottom, bool side) {
  // The negated test also returns when the ratio is not a number, so widths without a value pass
  // through unchanged. Top 0.200 and bottom 0.1995 differ by 0.0025 of the top and are joined;
  // 0.200 and 0.198 differ by 0.01 and are not.
  if (!(numeric::abs(numeric::value(1.0 - bottom / top)) <= 0.005)) return;
  top = numeric::kmax(top, bottom);
  bottom = side ? R(bottom - 1e-9) : R(top - 1e-9);
}

}  // namespace

// Area that a trial width x gives for one layout code, as TODDCBAL's searches need it. A side
// segment counts whole, a centre or off-centre strip by half, because a strip serves two passes
// and the target is an area per pass. The strip codes also leave widths, position and chords in
// work; rec[0] is the diameter, rec[2] the centre width and rec[3] the off-centre position.
template <class R>
void TODDCBRES(const R& x, R& fx, std::int64_t layout, const R* rec, R* work) {
  using numeric::asin;
  using numeric::sqrt;
  for (int k = 0; k < 6; ++k) work[k] = 0.0;
  const R& d = rec[0];
  const R r = d / 2.0;
  switch (layout) {
    case 1: {
      // Half the angle the segment spans at the column centre: x = 0 gives 0, x = r gives pi/2.
      const R theta = numeric::acos((r - x) / r);
      fx = r * r * layout::segment_angle_area(theta);
      return;
    }
    case 2: {
      const R chord = sqrt(d * d - x * x);
      // Half the strip: for a small x both terms approach x * d, so fx approaches x * d / 2 where
      // the whole strip is x * d.
      fx = (x * chord + d * d * asin(x / d)) / 4.0;
      work[0] = x;
      work[1] = chord;
      return;
    }
    case 3:
    case 4: {
      const R& p = rec[3];
      // The strip's edges lie half a width either side of a position that stays fixed while x
      // varies, so a bottom width found here is centred on the same p as the top.
      const R y1 = p - x / 2.0;
      const R y2 = p + x / 2.0;
      const R s1 = sqrt(r * r - y1 * y1);
      const R s2 = sqrt(r * r - y2 * y2);
      fx = (r * r * (asin(y2 / r) - asin(y1 / r)) + y2 * s2 - y1 * s1) / 2.0;
      // The centre width plays no part in the area; it is only passed through to the record.
      if (layout == 4) work[0] = rec[2];
      work[2] = x;
      work[3] = p;
      work[4] = 2.0 * s2;
      work[5] = 2.0 * s1;
      return;
    }
    default:
      // An unknown code leaves fx as the caller set it, which is why the callers start it at zero.
      return;
  }
}

// Balances the downcomers so that each pass gets the same top area a_top and the same bottom area
// a_bot. These areas come first, from the design velocity or from the given widths; the side,
// centre and off-centre widths are then solved from them, bounded, and only then turned into the
// reported areas, weirs, path and velocity.
template <class R>
void TODDCBAL(const TODDCBIN_I& ii, const TODDCBIN_R<R>& ir, TODDCBOUT_R<R>& out, std::string_view* rootless) {
  using numeric::cos;
  using numeric::kmax;
  using numeric::kmin;
  using numeric::sin;
  using numeric::sqrt;
  // Comes before the pass and target checks, so an early return leaves every output missing.
  mark_missing(out);
  const std::int64_t n = ii.NumberOfPasses;
  const bool sizing = ii.SizingMode == 1;
  // Only a pass count of 1 to 4 has a layout, and only a target rule defines the areas.
  if (n < 1 || n > 4 || !(sizing || ii.SideWidthsGiven == 1 || ii.CenterWidthsGiven == 1)) return;
  const std::int64_t placement = ii.OffCenterPlacement == IMISS ? 1 : ii.OffCenterPlacement;
  const double np = static_cast<double>(n);
  const R& d = ir.Diameter;
  const R rad = d / 2.0;
  const R col_area = kPi * d * d / 4.0;
  // A missing percent of flood counts as 80 %; a given 75 becomes 0.75.
  const R ff = ir.FloodPercent == RMISS ? R(0.8) : R(ir.FloodPercent / 100.0);
  R st = ir.SideTopWidth, sb = ir.SideBottomWidth;
  R ct = ir.CenterTopWidth, cb = ir.CenterBottomWidth;
  R ot = ir.OffCenterTopWidth, ob = ir.OffCenterBottomWidth;
  R suggested = RMISS;
  R a_top = 0.0, a_bot = 0.0;
  // rec and work are shared by both residuals and all searches below: rec carries what a search
  // holds fixed, work what its last evaluation produced. The order of the searches and of the
  // writes to rec therefore matters.
  R rec[4] = {d, R(0.0), R(0.0), R(0.0)};
  R work[6];
  const auto segres = [&](std::int64_t code, const R& w) -> R {
    R a = 0.0;
    trays::DCSEGRES(w, a, code, rec, work);
    return a;
  };
  const auto balres = [&](std::int64_t code, const R& w) -> R {
    R a = 0.0;
    TODDCBRES(w, a, code, rec, work);
    return a;
  };
  // Upper end of every width search, narrower with more passes: for d = 2 it is 1.6 with one pass,
  // 0.8 with two and 0.4 with four.
  const R upper = d / (1.25 * np);
  // The width whose residual meets the target; the residual's record is left at the root. A width
  // whose search finds no root is none (not a number), and so is every cell formed from it, each
  // in its own formula: the record left at no root, the widths and position solved from that
  // record, the bounds of those widths, their areas and weirs, the flow path and the top velocity.
  // The other cells stand. `name` is the width's cell, told to the caller where it is the first
  // without a root.
  const auto solve = [&](const auto& residual, std::int64_t code, const R& target, std::string_view name) -> R {
    const auto f = [&](const R& w) -> R { return residual(code, w); };
    bool no_root = false;
    const R w = width_or_no_value(f, upper, 1e-9, target, &no_root);
    if (no_root && rootless != nullptr && rootless->empty()) [[unlikely]]
      *rootless = name;
    // Evaluated once more at the root because the last width the search tried need not be the one
    // it returned; work[3] is read as the off-centre position right after some of these searches.
    f(w);
    return w;
  };

  if (sizing) {
    // Sizing ignores any widths handed in; top and bottom widths come out equal.
    st = sb = ct = cb = ot = ob = 0.0;
    const std::int64_t dcv_rec[2] = {ii.TrayType, ii.DowncomerVelocityMethod};
    const R dcv_in[4] = {ir.LiquidDensity, ir.VapourDensity, ir.SystemFactor, ir.TraySpacing};
    R dcv_out[2] = {0.0, 0.0};
    trays::DCDESVEL(dcv_rec, dcv_in, dcv_out);
    // Volume flow per pass over the derated design velocity. A flow of 0.04 on two passes, with ff
    // 0.8 and a velocity of 0.1, needs 0.02 / 0.08 = 0.25 per pass.
    a_top = (ir.LiquidMassFlow / np / ir.LiquidDensity) / (ff * dcv_out[0]);
    const R f = np * a_top / col_area;
    // A minimum fraction without a value compares as the marker, so it wins over any f that has a
    // value, and the area formed from it has no value either.
    if (compared(ir.MinDowncomerAreaFraction) > compared(f)) {
      a_top = ir.MinDowncomerAreaFraction * col_area / np;
    } else if (compared(f) > 0.25) {
      // Must be taken before a_top is cut to the 25 % limit. A diameter of d * sqrt(4 f) would
      // bring the fraction to exactly 25 %, and the factor 1.2 adds a margin: f = 0.36 suggests
      // 1.2 * 1.2 * d = 1.44 d.
      suggested = 1.2 * d * sqrt(4.0 * np * a_top / col_area);
      a_top = 0.25 * col_area / np;
    }
    a_bot = a_top;
  } else if (ii.SideWidthsGiven == 1) {
    ct = cb = ot = ob = 0.0;
    a_top = segres(1, st);
    // An unchanged width reuses the top area, so straight downcomers get exactly equal targets.
    a_bot = compared(sb) != compared(st) ? segres(1, sb) : a_top;
  } else {
    st = sb = ot = ob = 0.0;
    a_top = segres(2, ct);
    a_bot = compared(cb) != compared(ct) ? segres(2, cb) : a_top;
  }

  // Side downcomer.
  st = solve(segres, 1, a_top, "SideTopWidth");
  sb = sizing ? st : solve(segres, 1, a_bot, "SideBottomWidth");

  // Centre and off-centre downcomers.
  R p = 0.0;
  // Side segment area in units of rad squared, the unit in which the placements below add up
  // areas. It uses the solved top width before any bound.
  const R s_side = layout::segment_angle_area(R(numeric::acos((rad - st) / rad)));
  const auto centre_widths = [&]() {
    ct = solve(segres, 2, a_top, "CenterTopWidth");
    cb = sizing ? ct : solve(segres, 2, a_bot, "CenterBottomWidth");
  };
  if (n == 2) {
    centre_widths();
  } else if (n == 3 && placement == 1) {
    // Set before the search, because every trial hands this record to the residual.
    rec[1] = st;
    ot = solve(segres, 3, a_top, "OffCenterTopWidth");
    p = work[3];
    if (!sizing) {
      rec[1] = sb;
      // Fixes the position found for the top, so the bottom search varies only the width around
      // it.
      rec[3] = p;
      ob = solve(balres, 3, a_bot, "OffCenterBottomWidth");
    } else {
      ob = ot;
    }
  } else if (n == 3 && placement == 0) {
    // Placement from areas instead of a search. y is the angle of the strip's inner edge and z
    // that of its outer edge, and the strip between them holds twice the side area. With s_side =
    // 0.1 the segments are 1.1472 and 0.9472, a strip of 0.2; beyond it lies 0.9472 - 0.1 = 0.8472
    // of outer panel, which is pi/3 - 2 s_side.
    const R y = layout::segment_angle<R>(R(s_side + kPi / 3.0), 1.25, 1.4, 1e-9);
    const R sy = layout::segment_angle_area(y);
    const R z = layout::segment_angle<R>(R(sy - 2.0 * s_side), 1.0, 1.25, 1e-9);
    ot = rad * (cos(z) - cos(y));
    p = rad * (cos(y) + cos(z)) / 2.0;
    if (sizing) {
      ob = ot;
    } else {
      rec[1] = sb;
      rec[3] = p;
      ob = solve(balres, 3, a_bot, "OffCenterBottomWidth");
      // Joined only after the bottom search, which needs the separate widths' areas; sizing has no
      // need of it, its widths being equal already.
      near_equal(st, sb, true);
      near_equal(ot, ob, false);
    }
  } else if (n == 4 && placement == 1) {
    centre_widths();
    rec[1] = st;
    rec[2] = ct;
    ot = solve(segres, 4, a_top, "OffCenterTopWidth");
    p = work[3];
    if (sizing) {
      ob = ot;
    } else {
      rec[1] = sb;
      rec[2] = cb;
      rec[3] = p;
      ob = solve(balres, 4, a_bot, "OffCenterBottomWidth");
    }
  } else if (n == 4 && placement == 0) {
    ct = solve(segres, 2, a_top, "CenterTopWidth");
    // ct / d is the half width over the radius, so phi marks the edge of the centre downcomer.
    const R phi = numeric::acos(ct / d);
    const R s_phi = layout::segment_angle_area(phi);
    // u is the inner and v the outer edge of the off-centre strip, placed so that the panels on
    // both sides of it are equal. With s_side = 0.1 and a centre half strip of 0.1, the segments
    // for phi, u and v are 1.4708, 0.8854 and 0.6854: the inner panel is 1.4708 - 0.8854 = 0.5854
    // and the outer 0.6854 - 0.1 = 0.5854.
    const R u = layout::segment_angle<R>(R(s_phi - kPi / 4.0 + 2.0 * s_side), 1.0, 1.0, 1e-9);
    const R su = layout::segment_angle_area(u);
    const R v = layout::segment_angle<R>(R(su - 2.0 * s_side), 0.75, 0.75, 1e-9);
    ot = rad * (cos(v) - cos(u));
    p = rad * (cos(u) + cos(v)) / 2.0;
    if (sizing) {
      cb = ct;
      ob = ot;
    } else {
      cb = solve(segres, 2, a_bot, "CenterBottomWidth");
      rec[1] = sb;
      rec[2] = cb;
      rec[3] = p;
      ob = solve(balres, 4, a_bot, "OffCenterBottomWidth");
      near_equal(st, sb, true);
      near_equal(ct, cb, false);
      near_equal(ot, ob, false);
    }
  }

  // Bounds; downcomers the pass count does not have hold nothing.
  const bool has_centre = n == 2 || n == 4, has_off = n >= 3;
  // For d = 2 a top width is at least 0.0501 and a bottom width at least 0.0026; a two-pass side
  // width is at most 0.3999. The results below use the bounded widths, so where a bound applies
  // the reported areas no longer match a_top and a_bot.
  const R lo = 0.025 * d + 0.0001;
  const R lo_b = kmin(0.0026, lo);
  const double side_up[4] = {0.3, 0.2, 0.15, 0.125};
  const double inner_up = n == 4 ? 0.25 : 0.4;
  const auto bound = bounded<R>;
  st = bound(st, lo, R(side_up[n - 1] * d - 0.0001));
  sb = bound(sb, lo_b, R(side_up[n - 1] * d - 0.0001));
  if (has_centre) {
    ct = bound(ct, lo, R(inner_up * d - 0.0001));
    cb = bound(cb, lo_b, R(inner_up * d - 0.0001));
  } else {
    ct = cb = 0.0;
  }
  if (has_off) {
    ot = bound(ot, lo, R(inner_up * d - 0.0001));
    ob = bound(ob, lo_b, R(inner_up * d - 0.0001));
  } else {
    ot = ob = 0.0;
    p = 0.0;
  }
  // Mean of the path lengths TODGEOM gives panel by panel. For two passes with d = 2, side widths
  // 0.2 and centre widths 0.3 it is (2 - 0.4 - 0.3) / 2 = 0.65.
  R path = d - st - sb;
  if (n == 2) path = (d - st - sb - (ct + cb) / 2.0) / 2.0;
  if (n == 3) path = (d - st - sb - ot - ob) / 3.0;
  if (n == 4) path = (d - st - sb - (ct + cb) / 2.0 - ot - ob) / 4.0;

  // Areas and weirs of the bounded widths.
  const R zero = 0.0;
  out.SideTopWidth = st;
  out.SideBottomWidth = sb;
  out.SideWeirLength = chord_at(rad, R(rad - st));
  out.SideTopArea = calare_m<R>(d, zero, R(d - st));
  out.SideBottomArea = calare_m<R>(d, zero, R(d - sb));
  out.CenterTopWidth = ct;
  out.CenterBottomWidth = cb;
  out.CenterWeirLength = has_centre ? chord_at(rad, R(ct / 2.0)) : zero;
  // The whole strip, cut by equal caps on both sides, not the half the searches worked with.
  out.CenterTopArea = has_centre ? calare_m<R>(d, R(rad - ct / 2.0), R(rad - ct / 2.0)) : zero;
  out.CenterBottomArea = has_centre ? calare_m<R>(d, R(rad - cb / 2.0), R(rad - cb / 2.0)) : zero;
  out.OffCenterTopWidth = ot;
  out.OffCenterBottomWidth = ob;
  out.OffCenterPosition = p;
  // The two caps are unequal because the strip sits off centre: rad = 1, p = 0.4 and ot = 0.2 cut
  // 0.5 and 1.3, leaving 0.2 of the diameter.
  out.OffCenterTopArea = has_off ? calare_m<R>(d, R(rad - p - ot / 2.0), R(rad + p - ot / 2.0)) : zero;
  out.OffCenterBottomArea = has_off ? calare_m<R>(d, R(rad - p - ob / 2.0), R(rad + p - ob / 2.0)) : zero;
  out.OffCenterOuterWeirLength = has_off ? chord_at(rad, R(p + ot / 2.0)) : zero;
  out.OffCenterInnerWeirLength = has_off ? chord_at(rad, R(p - ot / 2.0)) : zero;
  out.FlowPathLength = path;
  R top_area = out.SideTopArea;
  // Top area of an average tray. Trays with a centre downcomer alternate with trays without one,
  // so half of it counts beside one side segment: side 0.1 and centre 0.2 give 0.2, which the
  // whole liquid flow passes through.
  if (has_centre) top_area = top_area + out.CenterTopArea / 2.0;
  if (has_off) top_area = top_area + out.OffCenterTopArea;
  out.DowncomerTopVelocity = ir.LiquidMassFlow / ir.LiquidDensity / top_area;
  out.SuggestedDiameter = suggested;
}

// Rates a layout whose widths and position are already known: nothing is searched or bounded.
// Areas, velocities and weir loads per downcomer come first, then the panels that the pass count
// defines; cells of downcomers or panels the layout does not have stay missing from the opening
// mark_missing.
template <class R>
void TODGEOM(const TODGEOIN_I& ii, const TODGEOIN_R<R>& ir, TODGEOOUT_R<R>& out) {
  mark_missing(out);
  const std::int64_t n = ii.NumberOfPasses;
  if (n < 1 || n > 4) return;
  const double np = static_cast<double>(n);
  const R& d = ir.Diameter;
  const R rad = d / 2.0;
  const R& g = ir.SideTopWidth;
  const R& h = ir.SideBottomWidth;
  const R& a = ir.CenterTopWidth;
  const R& dd = ir.CenterBottomWidth;
  const R& b = ir.OffCenterTopWidth;
  const R& l = ir.OffCenterBottomWidth;
  const R& e = ir.OffCenterPosition;
  // Volume flow of one pass. A side downcomer takes one such share; a centre or off-centre one
  // takes two, one over each weir, hence the 2 * r in their velocities and the single r per weir
  // in their loads.
  const R r = ir.LiquidMassFlow / ir.LiquidDensity / np;
  const R zero = 0.0;
  const R col_area = calare_m<R>(d, zero, zero);
  const R seg_o = calare_m<R>(d, zero, R(d - g));
  const R seg_q = calare_m<R>(d, zero, R(d - h));
  const auto strip = [&](const R& w) -> R { return calare_m<R>(d, R(rad - w / 2.0), R(rad - w / 2.0)); };
  const auto off_strip = [&](const R& w) -> R { return calare_m<R>(d, R(rad - e - w / 2.0), R(rad + e - w / 2.0)); };
  const bool has_centre = n == 2 || n == 4, has_off = n >= 3;
  const bool inlet = ii.InletAreaActive != 0;

  // Weirs and their open fractions.
  const R ls = d * numeric::sin(R(numeric::acos((rad - g) / rad)));
  const R lc = chord_at(rad, R(a / 2.0));
  const R li = chord_at(rad, R(e - b / 2.0));
  const R lo = chord_at(rad, R(e + b / 2.0));
  R fs = 1.0, fc = 1.0, fi = 1.0, fo = 1.0;
  if (ii.PicketFence == 1) {
    if (n == 1) {
      // Blocks just enough weir to raise the load to the minimum: r = 0.002 on ls = 1 with a
      // minimum of 0.004 gives fs = 0.5 and a load of 0.004. A load already at the minimum keeps
      // the weir fully open.
      if (compared(numeric::value(r) / numeric::value(ls)) < compared(ir.MinWeirLoad)) fs = r / ir.MinWeirLoad / ls;
    } else {
      // Leaves each inner weir an open length equal to the side weir, so that all weirs carry the
      // same load r / ls.
      fc = ls / lc;
      fi = ls / li;
      fo = ls / lo;
    }
  }

  out.SideTopArea = seg_o;
  out.SideBottomArea = seg_q;
  out.SideDowncomerVelocity = r / seg_o;
  out.SideWeirLoad = r / (ls * fs);
  R dc = 0.0, ec = 0.0, bo = 0.0, co = 0.0;
  if (has_centre) {
    dc = strip(a);
    ec = strip(dd);
    out.CenterTopArea = dc;
    out.CenterBottomArea = ec;
    out.CenterDowncomerVelocity = 2.0 * r / dc;
    out.CenterWeirLoad = r / (lc * fc);
  }
  if (has_off) {
    bo = off_strip(b);
    co = off_strip(l);
    out.OffCenterTopArea = bo;
    out.OffCenterBottomArea = co;
    out.OffCenterDowncomerVelocity = 2.0 * r / bo;
    // Mean of the inner and outer weir loads, which differ when no fence evens out the two chord
    // lengths.
    out.OffCenterWeirLoad = (r / (li * fi) + r / (lo * fo)) / 2.0;
  }

  // Panels: flow paths, active areas and the downcomer fraction.
  switch (n) {
    // In each case the active areas over the column area and the downcomer fraction add up to 1.
    // An active inlet moves the bottom areas from the fraction to the panels, so a change to one
    // side of that sum needs the matching change to the other.
    case 1:
      out.FlowPathLength1 = d - g - h;
      out.ActiveArea1 = inlet ? R(col_area - seg_o) : R(col_area - seg_o - seg_q);
      out.DowncomerAreaFraction = inlet ? R(seg_o / col_area) : R((seg_o + seg_q) / col_area);
      break;
    case 2:
      // Each panel runs from the top edge of one downcomer to the bottom edge of the next: the
      // first between side top and centre bottom, the second between centre top and side bottom.
      out.FlowPathLength1 = rad - g - dd / 2.0;
      out.FlowPathLength2 = rad - h - a / 2.0;
      out.ActiveArea1 = band(d, R(dd / 2.0), R(rad - g));
      out.ActiveArea2 = band(d, R(a / 2.0), R(rad - h));
      if (inlet) {
        out.ActiveArea1 = out.ActiveArea1 + ec / 2.0;
        out.ActiveArea2 = out.ActiveArea2 + seg_q;
      }
      out.DowncomerAreaFraction = inlet ? R((seg_o + dc / 2.0) / col_area) : R((seg_o + seg_q + (dc + ec) / 2.0) / col_area);
      break;
    case 3:
      out.FlowPathLength1 = rad - g - e - l / 2.0;
      out.FlowPathLength2 = 2.0 * e - b / 2.0 - l / 2.0;
      out.FlowPathLength3 = rad - h - e - b / 2.0;
      out.ActiveArea1 = band(d, R(e + l / 2.0), R(rad - g));
      // This panel spans the column centre: it is what remains after the caps beyond e - b / 2 on
      // one side and e - l / 2 on the other.
      out.ActiveArea2 = calare_m<R>(d, R(rad - (e - b / 2.0)), R(rad - (e - l / 2.0)));
      out.ActiveArea3 = band(d, R(e + b / 2.0), R(rad - h));
      if (inlet) {
        out.ActiveArea1 = out.ActiveArea1 + co / 2.0;
        out.ActiveArea2 = out.ActiveArea2 + co / 2.0;
        out.ActiveArea3 = out.ActiveArea3 + seg_q;
      }
      out.DowncomerAreaFraction = inlet ? R((seg_o + bo) / col_area) : R((seg_o + seg_q + bo + co) / col_area);
      break;
    default:
      out.FlowPathLength1 = rad - g - e - l / 2.0;
      out.FlowPathLength2 = e - a / 2.0 - l / 2.0;
      out.FlowPathLength3 = rad - h - e - b / 2.0;
      out.FlowPathLength4 = e - dd / 2.0 - b / 2.0;
      out.ActiveArea1 = band(d, R(e + l / 2.0), R(rad - g));
      out.ActiveArea2 = band(d, R(a / 2.0), R(e - l / 2.0));
      out.ActiveArea3 = band(d, R(e + b / 2.0), R(rad - h));
      out.ActiveArea4 = band(d, R(dd / 2.0), R(e - b / 2.0));
      if (inlet) {
        out.ActiveArea1 = out.ActiveArea1 + co / 2.0;
        out.ActiveArea2 = out.ActiveArea2 + co / 2.0;
        out.ActiveArea3 = out.ActiveArea3 + seg_q;
        out.ActiveArea4 = out.ActiveArea4 + ec / 2.0;
      }
      out.DowncomerAreaFraction = inlet ? R((seg_o + dc / 2.0 + bo) / col_area)
                                        : R((seg_o + seg_q + (dc + ec) / 2.0 + bo + co) / col_area);
      break;
  }
}

// Converts between a count and a density over the active area. Mode 1, or a missing count in
// another mode, forms the count from the density; otherwise the given count sets the density. For
// a diameter of 2 and a fraction of 0.2 the active area is 2.513, so 300 pieces give a density of
// about 119.4.
template <class R>
void TODVLVCAP(std::int64_t mode, std::int64_t& count, R& density, const R& diam, const R& frac) {
  const R active = kPi / 4.0 * diam * diam * (1.0 - frac);
  if (mode != 1 && count < IMISS) {
    density = static_cast<double>(count) / active;
  } else {
    // (none formed from a density or active area without a value)
    const double x = numeric::value(density * active);
    count = layout::count_or_none(x);
  }
}

// Completes weir lengths and widths in place, each from the other by the chord geometry. A weir
// length that is given and shorter than the diameter decides: the side or centre width is then
// recomputed from it even if one was given. Values that cannot be formed stay as they came.
template <class R>
void TODWLDCW(const R& diam, std::int64_t npass, WeirsAndWidths<R>& w) {
  using numeric::sqrt;
  using numeric::value;
  const R rad = diam / 2.0;
  // Inverse of chord_at: the distance from the centre at which a chord has this length. With rad =
  // 1 a length of 1.2 lies at 0.8.
  const auto half_chord_distance = [&](const R& len) -> R { return sqrt(rad * rad - (len / 2.0) * (len / 2.0)); };
  // (A diameter without a value compares as the marker: the chords it forms have none.)
  const double dc = compared(diam), rc = compared(rad);
  // Side downcomer.
  if (at_or_above_marker(w.side_weir) && rc > w.side_width) {
    w.side_weir = chord_at(rad, R(rad - w.side_width));
  } else if (w.side_weir < dc) {
    // The test against the diameter also keeps out a missing weir, whose marker is not below dc.
    w.side_width = rad - half_chord_distance(w.side_weir);
  }
  // Centre downcomer.
  if (npass == 2 || npass == 4) {
    if (at_or_above_marker(w.center_weir) && w.center_width < dc) {
      w.center_weir = chord_at(rad, R(w.center_width / 2.0));
    } else if (w.center_weir < dc) {
      w.center_width = 2.0 * half_chord_distance(w.center_weir);
    }
  }
  if (npass != 3 && npass != 4) return;
  // Off-centre downcomer: the first case whose values are missing and whose chords exist.
  R& ow = w.offcenter_width;
  R& l1 = w.inner_weir;
  R& l2 = w.outer_weir;
  R& p = w.position;
  const auto inner_from_width = [&]() {
    // The chord is formed only if its edge lies inside the column; otherwise the length stays
    // missing.
    if (compared(value(p) - value(ow) / 2.0) < rc) l1 = chord_at(rad, R(p - ow / 2.0));
  };
  const auto outer_from_width = [&]() {
    if (compared(value(p) + value(ow) / 2.0) < rc) l2 = chord_at(rad, R(p + ow / 2.0));
  };
  // Two of the four off-centre values fix the other two, and the six cases cover every pair that
  // can be missing. With one, three or four missing, or none, no case applies and nothing changes.
  if (at_or_above_marker(l1) && at_or_above_marker(l2) && ow < dc && p < dc) {
    inner_from_width();
    outer_from_width();
  } else if (at_or_above_marker(ow) && at_or_above_marker(l1) && l2 < dc && p < dc) {
    // With rad = 1, an outer weir of 1.2 lies at 0.8; a position of 0.7 then gives a width of 2 *
    // 0.1 = 0.2. A position at or beyond the weir leaves no width, and the inner weir stays
    // missing with it.
    ow = 2.0 * (half_chord_distance(l2) - p);
    if (compared(ow) <= 0.0) {
      ow = RMISS;
    } else {
      inner_from_width();
    }
  } else if (at_or_above_marker(ow) && at_or_above_marker(l2) && l1 < dc && p < dc) {
    ow = 2.0 * (p - half_chord_distance(l1));
    if (compared(ow) <= 0.0) {
      ow = RMISS;
    } else {
      outer_from_width();
    }
  } else if (at_or_above_marker(ow) && at_or_above_marker(p) && l1 < dc && l2 < dc) {
    const R t1 = half_chord_distance(l1);
    const R t2 = half_chord_distance(l2);
    // Weirs of 1.6 and 1.2 on rad = 1 lie at 0.6 and 0.8, so the position is 0.7 and the width
    // 0.2.
    p = (t1 + t2) / 2.0;
    ow = t2 - t1;
  } else if (at_or_above_marker(l2) && at_or_above_marker(p) && l1 < dc && ow < dc) {
    const R t1 = half_chord_distance(l1);
    p = t1 + ow / 2.0;
    if (compared(value(t1) + value(ow)) < rc) l2 = chord_at(rad, R(t1 + ow));
  } else if (at_or_above_marker(l1) && at_or_above_marker(p) && l2 < dc && ow < dc) {
    const R t2 = half_chord_distance(l2);
    p = t2 - ow / 2.0;
    // The inner edge must also lie on the same side of the centre as the outer one, hence the
    // lower limit of zero.
    if (compared(value(t2) - value(ow)) > 0.0 && compared(value(t2) - value(ow)) < rc) l1 = chord_at(rad, R(t2 - ow));
  }
}

// Completes the shape of a swept-back side weir and then the blocked fractions of a picket fence.
// The sweep comes first because it lengthens the side weir, and the fence is worked out on that
// longer length. Fractions are held as open ones throughout and turned back by write.
template <class R>
void TODSWBPF(const R& lmass, const R& rhol, const TODSWBIN_I& ii, const TODSWBIN_R<R>& ir, TODSWBOUT_R<R>& out) {
  using numeric::kmax;
  using numeric::kmin;
  using numeric::sqrt;
  using numeric::value;
  const std::int64_t n = ii.NumberOfPasses;
  R o = ir.SweepDepth, r = ir.EndWidth, t = ir.SecondEndWidth, u = ir.LegLength, v = ir.MiddleLength;
  // The blocked fractions as open fractions; a value of 1 or more asks for derivation.
  const R* const blocked[4] = {&ir.SideBlockedFraction, &ir.CenterBlockedFraction, &ir.InnerBlockedFraction,
                               &ir.OuterBlockedFraction};
  R open[4];
  bool derive[4];
  for (int k = 0; k < 4; ++k) {
    derive[k] = value(*blocked[k]) >= 1.0;
    // A blocked 0.3 is held as open 0.7. One to be derived keeps its raw value, so a missing
    // fraction that nothing fills in later is still recognised and written as missing.
    open[k] = derive[k] ? *blocked[k] : R(1.0 - *blocked[k]);
  }
  const auto write = [&]() {
    out.SweepDepth = o;
    out.EndWidth = r;
    out.SecondEndWidth = t;
    out.LegLength = u;
    out.MiddleLength = v;
    R* const cells[4] = {&out.SideBlockedFraction, &out.CenterBlockedFraction, &out.InnerBlockedFraction,
                         &out.OuterBlockedFraction};
    for (int k = 0; k < 4; ++k) *cells[k] = at_or_above_marker(open[k]) ? open[k] : R(kmin(0.99, 1.0 - open[k]));
  };
  // Bypasses write, whose conversion would change the fractions: a given 1.5 would come back as
  // -0.5.
  if (n < 1 || n > 4) {
    // No weir of that many passes: the nine values come back as they were given.
    out.SweepDepth = o;
    out.EndWidth = r;
    out.SecondEndWidth = t;
    out.LegLength = u;
    out.MiddleLength = v;
    out.SideBlockedFraction = ir.SideBlockedFraction;
    out.CenterBlockedFraction = ir.CenterBlockedFraction;
    out.InnerBlockedFraction = ir.InnerBlockedFraction;
    out.OuterBlockedFraction = ir.OuterBlockedFraction;
    return;
  }
  const double np = static_cast<double>(n);
  const std::int64_t shape = (ii.WeirShape >= 1 && ii.WeirShape <= 3) ? ii.WeirShape : 1;
  const R& d = ir.Diameter;
  const R& ws = ir.SideWidth;
  const R rad = d / 2.0;
  const R hl = lmass / rhol;
  R weir = 2.0 * sqrt(rad * rad - (rad - ws) * (rad - ws));

  if (ii.SweptBack == 1) {
    if (shape == 3) {
      if (v > 0.0 && v < compared(weir)) {
        // The middle length splits the rest of the weir evenly between the ends: a weir of 1.2
        // with v = 0.8 leaves r = 0.2.
        r = (weir - v) / 2.0;
      } else {
        v = RMISS;
        r = RMISS;
      }
    } else if (shape == 2) {
      r = t = u = v = RMISS;
    } else {
      u = v = RMISS;
    }
    // The order matters, since a missing t is derived from r: a side width of 0.3 gives r = 0.2
    // and t = 0.133.
    if (compared(r) <= 0.0 || compared(r) >= RMISS) r = 2.0 * ws / 3.0;
    if (compared(t) <= 0.0 || compared(t) >= RMISS) t = 2.0 * r / 3.0;
    const R i0 = d - 2.0 * ws;
    R j = i0;
    if (n == 2) j = (i0 - ir.CenterWidth) / 2.0;
    // j is the flow path in front of the side weir, up to the next downcomer; the sweep may take
    // at most half of it, jh.
    if (n >= 3) j = rad - ws - ir.OffCenterPosition - ir.OffCenterWidth / 2.0;
    const R jh = j / 2.0;
    // Length of the weir chord when swept to the full depth jh, the longest the load rule can
    // obtain.
    const R k_chord = sqrt(d * d - (i0 - j) * (i0 - j));
    const R load_ratio = hl / np / weir / ir.MaxWeirLoad;
    const auto load_rule = [&]() -> R {
      if (compared(load_ratio) <= 1.0) return R(0.0);
      const R x = load_ratio * weir;
      // Depth at which the chord has grown to the length x that brings the load down to the
      // maximum. With d = 2, i0 = 1.6 and x = 1.6 it is (1.6 - 1.2) / 2 = 0.2. A longer x than
      // k_chord gets the full depth jh.
      if (compared(x) <= compared(k_chord)) return R((i0 - sqrt(d * d - x * x)) / 2.0);
      return jh;
    };
    // Depth at which a leg of length u spans the depth and the lateral offset of the weir end.
    const auto leg_depth = [&]() -> R {
      // Repeated substitution with damping: the lateral offset depends on the depth sought. A
      // result of 0 means no sweep, and is also the answer when the leg is too short at zero depth
      // or the steps run out.
      R depth = 0.0, previous = 0.0;
      double relax = 0.25;
      for (int step = 1; step <= 100; ++step) {
        const R lateral = sqrt(rad * rad - (rad - ws - depth) * (rad - ws - depth)) - weir / 2.0 + r - t;
        const R q = u * u - lateral * lateral;
        if (std::isnan(value(q))) return q;  // (no depth of a lateral offset without a value)
        if (q < 0.0) {
          if (step == 1 || step >= 100) return R(0.0);
          // The leg cannot span the offset at this depth, so the step is halved back towards the
          // last depth that worked and later steps are damped more.
          depth = (depth + previous) / 2.0;
          relax *= 0.75;
          continue;
        }
        if (step % 25 == 0) relax *= 0.75;
        const R root = sqrt(q);
        const bool settled = numeric::abs(value(root - depth)) <= 1e-8 * value(rad);
        previous = depth;
        depth = depth + (root - depth) * relax;
        if (settled) return (step == 1 || step >= 100) ? R(0.0) : depth;
      }
      return R(0.0);
    };
    if (shape == 3) {
      const R lm = (k_chord - weir) / 2.0 + r - t;
      // A leg length counts only if it is shorter than the leg at full depth, which spans jh and
      // lm; otherwise the load decides the depth.
      o = (u > 0.0 && u < compared(d) && compared(std::sqrt(value(jh) * value(jh) + value(lm) * value(lm))) > u) ? leg_depth() : load_rule();
    } else if (!(o > 0.0 && o < compared(jh))) {
      o = load_rule();
    }
    const R swept = sqrt(d * d - (i0 - 2.0 * o) * (i0 - 2.0 * o));
    if (compared(o) != 0.0) {
      // Uses the unswept weir length, so it must come before weir is replaced by the swept one.
      // Only values outside their range are filled in; given ones stay.
      if (v <= 0.0 || v >= compared(weir)) v = weir - 2.0 * r;
      if (u <= 0.0 || u >= compared(d)) u = sqrt(o * o + (r - t + (swept - weir) / 2.0) * (r - t + (swept - weir) / 2.0));
    } else {
      // Without a sweep the weir is straight: it has no end or middle lengths, and its leg is 0.
      r = t = v = RMISS;
      u = 0.0;
    }
    weir = swept;
  }

  const auto invalid = [&](int k) { return derive[k] || open[k] <= 0.0 || open[k] > 1.0; };
  const bool has_centre = n == 2 || n == 4, has_off = n >= 3;
  if (ii.PicketFence == 1) {
    if (n >= 2) {
      if (invalid(0)) open[0] = 1.0;
      // From here weir is the open length of the side weir, at least 1 % of it, and the other
      // fractions are matched to it. A weir of 1.2 open by half leaves 0.6; a centre chord of 1.6
      // then gets 0.6 / 1.6 = 0.375 open, written as 0.625 blocked.
      weir = weir * kmax(0.01, open[0]);
    } else if (invalid(0)) {
      // As in TODGEOM's single pass, the opening brings the load up to the minimum: hl = 0.003, a
      // minimum of 0.005 and a weir of 1.2 give 0.003 / 0.006 = 0.5.
      open[0] = compared(ir.MinWeirLoad) > compared(value(hl) / value(weir)) ? R(hl / (ir.MinWeirLoad * weir)) : R(1.0);
    }
    if (has_centre && invalid(1)) open[1] = weir / sqrt(d * d - ir.CenterWidth * ir.CenterWidth);
    if (has_off) {
      const R& c = ir.OffCenterPosition;
      const R& a = ir.OffCenterWidth;
      if (invalid(2)) open[2] = weir / (2.0 * sqrt(rad * rad - (c - a / 2.0) * (c - a / 2.0)));
      if (invalid(3)) open[3] = weir / (2.0 * sqrt(rad * rad - (c + a / 2.0) * (c + a / 2.0)));
    }
  } else {
    // Without a fence the weirs that exist are fully open, whatever fraction was given, and are
    // written as 0 blocked.
    open[0] = 1.0;
    if (has_centre) open[1] = 1.0;
    if (has_off) open[2] = open[3] = 1.0;
  }
  write();
}

// The template bodies are in this source file, so other sources can link only to the number types
// instantiated here; a further type needs its own lines.
template void TODDCBRES<double>(const double&, double&, std::int64_t, const double*, double*);
template void TODDCBAL<double>(const TODDCBIN_I&, const TODDCBIN_R<double>&, TODDCBOUT_R<double>&, std::string_view*);
template void TODGEOM<double>(const TODGEOIN_I&, const TODGEOIN_R<double>&, TODGEOOUT_R<double>&);
template void TODVLVCAP<double>(std::int64_t, std::int64_t&, double&, const double&, const double&);
template void TODWLDCW<double>(const double&, std::int64_t, WeirsAndWidths<double>&);
template void TODDCBRES<Dual>(const Dual&, Dual&, std::int64_t, const Dual*, Dual*);
template void TODDCBAL<Dual>(const TODDCBIN_I&, const TODDCBIN_R<Dual>&, TODDCBOUT_R<Dual>&, std::string_view*);
template void TODGEOM<Dual>(const TODGEOIN_I&, const TODGEOIN_R<Dual>&, TODGEOOUT_R<Dual>&);
template void TODVLVCAP<Dual>(std::int64_t, std::int64_t&, Dual&, const Dual&, const Dual&);
template void TODWLDCW<Dual>(const Dual&, std::int64_t, WeirsAndWidths<Dual>&);
KOLM_INSTANTIATE_ROUTINES(TODSWBPF)

}  // namespace kolm::detailed_tray
