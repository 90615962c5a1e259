// The single-point tray calculation: the driver over the steps, and the steps from the codes of
// the record to the tray geometry, the valve count and the caps.
#include "detailed_tray/tod_point.h"

#include <cmath>
#include <cstddef>

#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_point_steps.h"
#include "detailed_tray/tod_tray_work.h"
#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "trays/circle_geometry.h"
#include "trays/flexitray_trays.h"

namespace kolm::detailed_tray {

using numeric::acos;
using numeric::asin;
using numeric::Dual;
using numeric::IMISS;
using numeric::kmax;
using numeric::positive_given;
using numeric::RMISS;
using numeric::sin;
using numeric::sqrt;
using numeric::value;

namespace {

// Flexitray valve type by catalogue valve code 1 to 14.
constexpr std::int64_t kFlexType[14] = {1, 2, 1, 1, 2, 2, 1, 2, 4, 1, 2, 13, 14, 15};
// Valve metal density (kg/m3) by material code 1 CS, 2 SS, 3 NI, 4 MONEL, 5 TI, 6 HASTELLOY,
// 7 ALUMINUM, 8 COPPER, 9 LEAD.
constexpr double kMetalDensity[9] = {7849.0, 8009.23, 8858.2, 8810.15, 4533.22, 8970.33, 2691.1, 8970.33, 11341.0};
// Riser area per cap (in2) by cap size code 1 to 3.
constexpr double kRiserArea[3] = {2.65, 4.8, 11.68};

constexpr double kPi = 3.141592653589793;

// The number of valves or holes that x, a density or hole area times the active area, gives: its
// nearest integer, at least 1. One formed from a word without a value (an active area, hole
// diameter or density the tray lacks) is no number: the integer marker, never the bound.
std::int64_t counted(double x) {
  const std::int64_t n = numeric::to_nint(x);
  return std::isnan(x) ? IMISS : n > 1 ? n : 1;
}

// Side downcomer of width wd in a column of diameter d: its segment area and chord.
template <class R>
void side_segment(const R& d, const R& wd, R& area, R& chord) {
  const R r = d / 2.0;
  const R theta = acos((r - wd) / r);
  chord = 2.0 * r * sin(theta);
  area = (2.0 * theta - sin(2.0 * theta)) * d * d / 8.0;
}

// Centre downcomer of width wd: the strip between the chords at +-wd/2 from the centre.
template <class R>
R centre_strip(const R& d, const R& wd) {
  return (wd * sqrt(d * d - wd * wd) + d * d * asin(wd / d)) / 2.0;
}

// Off-centre downcomer of width wd whose centre line lies at s from the column centre.
template <class R>
R off_centre_strip(const R& d, const R& s, const R& wd) {
  const R r = d / 2.0;
  const R a = s - wd / 2.0;
  const R b = s + wd / 2.0;
  return (asin(b / r) - asin(a / r)) * r * r + b * sqrt(r * r - b * b) - a * sqrt(r * r - a * a);
}

}  // namespace

template <class R>
[[gnu::noinline]] void tod_codes(const std::int64_t* in, TodWork<R>& w) {
  w.method_read = in[tod_int::kFloodMethod];
  w.method = w.method_read;
  w.type = in[tod_int::kTrayType];
  w.layout_mode = in[tod_int::kLayoutMode];
  w.sub_code = in[tod_int::kDeckSubCode];
  w.deck_rated = in[tod_int::kDeckRated];
  w.passes = w.type == kTodOtherDeck ? 1 : in[tod_int::kPasses];
  w.valve_code = in[tod_int::kValveCode];
  if (w.type == kTodOtherDeck && w.sub_code > 0) w.valve_code = w.sub_code == 2 ? 12 : 1;
  w.cap_size = in[tod_int::kCapSize];
  if (w.cap_size < 1 || w.cap_size > 3) w.cap_size = 1;
  w.dcv_kind = in[tod_int::kDcVelocityCorrelation] >= IMISS ? 1 : in[tod_int::kDcVelocityCorrelation];
  if (w.type == kTodFlexitray) w.method = 7;
  if (w.type == kTodOtherDeck) w.method = w.deck_rated == 1 ? 8 : 10;
  w.flex_type = 0;
  if (w.type == kTodFlexitray || (w.type == kTodOtherDeck && w.sub_code >= 1)) {
    // A code off the type table leaves the tray without a Flexitray type (-1): nothing of its
    // flooding nor pressure drop can be rated.
    w.flex_type = w.valve_code >= 1 && w.valve_code <= 14 ? kFlexType[w.valve_code - 1] : -1;
  }
  w.float_code = w.valve_code == 10 ? 1 : 2;
  const std::int64_t metal = in[tod_int::kValveMaterial];
  w.metal_density = kMetalDensity[metal >= 1 && metal <= 9 ? metal - 1 : 0];
  w.riser_area = kRiserArea[w.cap_size - 1];

  // A pass count the pass loops cannot take, or a multiple-downcomer layout without a usable
  // number of downcomers, rates nothing.
  w.geometry0 = w.layout_mode == 0 && w.type != kTodOtherDeck;
  if (w.layout_mode == 1 && w.type != kTodOtherDeck) {
    w.ndc = in[tod_int::kDowncomerCount];
    if (w.ndc < 1 || w.ndc > 20) {
      w.rate = false;
    } else {
      w.passes = 2 * w.ndc;
    }
  } else if (w.passes < 1 || w.passes > 4) {
    w.rate = false;
  }
}

template <class R>
[[gnu::noinline]] void tod_inputs(const TodView<R>& real, TodWork<R>& w) {
  real.load(tod_real::kTraySpacing, w.ts);
  real.load(tod_real::kDiameter, w.d);
  real.load(tod_real::kSystemFactor, w.sf);
  real.load(tod_real::kLoadFactor, w.lf);
  for (int k = 0; k < 4; ++k) real.load(tod_real::kWeirHeight + k, w.hw[k]);
  for (int k = 0; k < 3; ++k) real.load(tod_real::kClearance + k, w.clr[k]);
  if (w.geometry0) {
    for (int k = 0; k < 3; ++k) {
      real.load(tod_real::kTopWidth + k, w.wtop[k]);
      w.wbot[k] = real.value(tod_real::kBottomWidth + k) >= RMISS ? w.wtop[k] : real.get(tod_real::kBottomWidth + k);
    }
    if (w.passes >= 3) real.load(tod_real::kOffCentrePosition, w.off_pos);
  }
  if (w.type == kTodSieve || w.type == kTodOtherDeck) {
    real.load(tod_real::kHoleDiameter, w.hole_d);
    real.load(tod_real::kHoleAreaPercent, w.hole_pct);
  }
  real.load(tod_real::kDeckThickness, w.deck_t);
  real.load(tod_real::kWetMultiplier, w.wetmul);
  // (a multiplier without value compares as the marker: missing, 1)
  const double drymul = numeric::compared(real.value(tod_real::kDryMultiplier));
  w.drymul = drymul >= RMISS || drymul <= 0.0 ? R(1.0) : real.get(tod_real::kDryMultiplier);
  real.load(tod_real::kLiquidDensity, w.t.rhol);
  real.load(tod_real::kVapourDensity, w.t.rhov);
  real.load(tod_real::kLiquidViscosity, w.t.visc);
  real.load(tod_real::kSurfaceTension, w.t.sigma);
  w.t.liq = real.get(tod_real::kLiquidMass) * w.lf;
  w.t.vap = real.get(tod_real::kVapourMass) * w.lf;
  if ((w.type >= kTodBallast && w.type <= kTodFloatValve) || w.type == kTodOtherDeck) {
    real.load(tod_real::kValveDensity, w.vdens);
    real.load(tod_real::kValveLegHeight, w.leg);
    real.load(tod_real::kValveThickness, w.vthick);
  }
  if (w.type == kTodOtherDeck) {
    real.load(tod_real::kDeckClearLiquid, w.deck_clear);
    const auto in_use = [&](std::size_t word) -> R {
      const double v = real.value(word);
      return v > 0.0 && v < RMISS ? real.get(word) : R(0.0);
    };
    w.wet_a = in_use(tod_real::kDeckWetCoefficient);
    w.wet_b = in_use(tod_real::kDeckWetExponent);
  }
  if (w.type == kTodCaps) {
    real.load(tod_real::kCapDiameter, w.capd);
    real.load(tod_real::kCapDensity, w.capdens);
  }
}

template <class R>
[[gnu::noinline]] void tod_properties(const TodView<R>& real, TodWork<R>& w) {
  // (a froth density without value compares as the marker: missing, from the densities)
  const double froth = numeric::compared(real.value(tod_real::kFrothDensity));
  if (froth >= RMISS || froth <= 0.0) {
    w.froth = TODFROTH(w.t);
  } else {
    w.froth = real.get(tod_real::kFrothDensity);
  }
  w.sigma_mn = 1000.0 * w.t.sigma;
  w.rhov_lb = 0.062428 * w.t.rhov;
  w.rhol_lb = 0.062428 * w.t.rhol;
  w.drho = kmax(0.05 * w.t.rhol, w.t.rhol - w.t.rhov);
  trays::FLXTAB(w.rhov_lb, R(w.ts / 0.0254), w.flxfac);
  w.area = kPi * w.d * w.d / 4.0;
  w.ql = w.t.liq / w.t.rhol;
  w.qv = w.t.vap / w.t.rhov;
}

// Open fraction of weir k of chord c on an n-pass tray with picket-fence setting v: a value below
// 1 is the blocked fraction, 1 stays, above 1 asks for the fraction that meets the minimum weir
// load. (A setting or load without value compares as the marker.)
template <class R>
R open_fraction(const TodView<R>& real, const TodWork<R>& w, int k, const R& c) {
  const double v = numeric::compared(real.value(tod_real::kPicketFence + k));
  if (v < 1.0) return 1.0 - real.get(tod_real::kPicketFence + k);
  if (!(v > 1.0)) return real.get(tod_real::kPicketFence + k);
  const R minload = real.get(tod_real::kMinWeirLoad);
  const R q = w.ql / static_cast<double>(w.passes);
  if (numeric::compared(minload) > numeric::compared(R(q / c))) return q / (minload * c);
  return 1.0;
}

template <class R>
[[gnu::noinline]] void tod_geometry_mode0(const std::int64_t* in, const TodView<R>& real, TodWork<R>& w) {
  const std::int64_t n = w.passes;
  const bool centre = n == 2 || n == 4;
  const bool off = n >= 3;
  side_segment(w.d, w.wtop[kSide], w.dc_top[kSide], w.chord[kSide]);
  side_segment(w.d, w.wbot[kSide], w.dc_bot[kSide], w.chord_side_bot);
  if (centre) {
    w.dc_top[kCentre] = centre_strip(w.d, w.wtop[kCentre]);
    w.dc_bot[kCentre] = centre_strip(w.d, w.wbot[kCentre]);
    w.chord[kCentre] = sqrt(w.d * w.d - w.wtop[kCentre] * w.wtop[kCentre]);
  }
  if (off) {
    w.dc_top[kOffCentre] = off_centre_strip(w.d, w.off_pos, w.wtop[kOffCentre]);
    w.dc_bot[kOffCentre] = off_centre_strip(w.d, w.off_pos, w.wbot[kOffCentre]);
    const R r = w.d / 2.0;
    const R a = w.off_pos - w.wtop[kOffCentre] / 2.0;
    const R b = w.off_pos + w.wtop[kOffCentre] / 2.0;
    w.chord[kOffCentre] = 2.0 * sqrt(r * r - a * a);
    w.chord_out = 2.0 * sqrt(r * r - b * b);
  }

  w.side_weir = w.chord[kSide];
  if (in[tod_int::kModifiedSideWeir] == 1) tod_modified_side_weir(in, real, w);

  // Open fractions of the weirs present: side, centre, off-centre inner and outer.
  const bool picket = in[tod_int::kPicketFence] == 1;
  const bool present[4] = {true, centre, off, off};
  const R* chords[4] = {&w.side_weir, &w.chord[kCentre], &w.chord[kOffCentre], &w.chord_out};
  w.total_weir = 0.0;
  for (int k = 0; k < 4; ++k) {
    if (!present[k]) continue;
    w.frac[k] = picket ? open_fraction(real, w, k, *chords[k]) : R(1.0);
    w.total_weir = w.total_weir + *chords[k] * w.frac[k];
  }

  // Downcomer areas of one tray, the mean over the two trays of a pass pair: 1 pass one side
  // downcomer; 2 passes two side or one centre; 3 passes one side and one off-centre; 4 passes
  // two side and one centre, or two off-centre.
  R top = w.dc_top[kSide];
  R bottom = w.dc_bot[kSide];
  if (n == 2) {
    top = (2.0 * w.dc_top[kSide] + w.dc_top[kCentre]) / 2.0;
    bottom = (2.0 * w.dc_bot[kSide] + w.dc_bot[kCentre]) / 2.0;
  } else if (n == 3) {
    top = w.dc_top[kSide] + w.dc_top[kOffCentre];
    bottom = w.dc_bot[kSide] + w.dc_bot[kOffCentre];
  } else if (n == 4) {
    top = (2.0 * w.dc_top[kSide] + w.dc_top[kCentre] + 2.0 * w.dc_top[kOffCentre]) / 2.0;
    bottom = (2.0 * w.dc_bot[kSide] + w.dc_bot[kCentre] + 2.0 * w.dc_bot[kOffCentre]) / 2.0;
  }
  w.net = w.area - (top + bottom) / 2.0;
  w.active = in[tod_int::kInletAreaActive] == 1 ? R(w.area - top) : R(w.area - top - bottom);
  if (in[tod_int::kModifiedSideWeir] == 1) {
    w.net = w.net - w.swept_area;
    w.active = w.active - w.swept_area;
  }

  // Flow-path lengths.
  const R* wt = w.wtop;
  const R* wb = w.wbot;
  if (n == 1) {
    w.flow_path = w.d - wt[kSide] - wb[kSide];
  } else if (n == 2) {
    w.fpl[0] = (w.d - wt[kCentre] - 2.0 * wb[kSide]) / 2.0;
    w.fpl[1] = (w.d - 2.0 * wt[kSide] - wb[kCentre]) / 2.0;
    w.flow_path = (w.fpl[0] + w.fpl[1]) / 2.0;
  } else if (n == 3) {
    w.flow_path = (w.d - wt[kSide] - wt[kOffCentre] - wb[kOffCentre] - wb[kSide]) / 3.0;
    for (int k = 0; k < 3; ++k) w.fpl[k] = w.flow_path;
  } else {
    w.fpl[0] = (w.d - 2.0 * wt[kSide] - wt[kCentre] - 2.0 * wb[kOffCentre]) / 4.0;
    w.fpl[1] = (w.d - 2.0 * wt[kOffCentre] - 2.0 * wb[kSide] - wb[kCentre]) / 4.0;
    w.fpl[2] = w.fpl[0];
    w.fpl[3] = w.fpl[1];
    w.flow_path = (w.fpl[0] + w.fpl[1]) / 2.0;
  }

  R hsum = 0.0;
  for (std::int64_t k = 0; k < n; ++k) hsum = hsum + w.hw[k];
  w.hw_mean = hsum / static_cast<double>(n);
  if (n == 1) {
    w.clr_mean = w.clr[kSide];
  } else if (n == 2) {
    w.clr_mean = (w.clr[kSide] + w.clr[kCentre]) / 2.0;
  } else if (n == 3) {
    w.clr_mean = (w.clr[kSide] + w.clr[kOffCentre]) / 2.0;
  } else {
    w.clr_mean = (w.clr[kSide] + w.clr[kCentre] + w.clr[kOffCentre]) / 3.0;
  }
}

// Modified side weir of sweep depth o: the straight side weir (chord F at the side width ws) is
// brought nearer the centre at its ends. Along the chord I at depth o beyond the straight weir it
// runs from the wall for the end width t, a leg of length u leads back to the straight chord at
// the end width r from its end, and the straight middle of length F - 2r joins the two legs. The
// area between the two chords outside the legs lies behind the weir. Shape 3 finds o from the
// given leg length by a relaxed fixed-point iteration on the depth; shape 2 takes the given o;
// any other shape is the plain form, the whole weir moved onto the chord at depth o.
template <class R>
[[gnu::noinline]] void tod_modified_side_weir(const std::int64_t* in, const TodView<R>& real, TodWork<R>& w) {
  const R rc = w.d / 2.0;
  const R& ws = w.wtop[kSide];
  const R& f = w.chord[kSide];
  // (a radius without value compares as the marker)
  const auto width = [&](std::size_t word, const R& fallback) -> R {
    const double v = numeric::compared(real.value(word));
    return v > 0.0 && v < numeric::compared(rc) ? real.get(word) : R(2.0 / 3.0 * fallback);
  };
  const R r = width(tod_real::kSideWeirWidth1, ws);
  const R t = width(tod_real::kSideWeirWidth2, r);
  const std::int64_t shape = in[tod_int::kSideWeirShape];
  R o = 0.0;
  if (shape == 3) {
    // Depth at which a leg of length u spans the depth and the lateral offset of its ends.
    const R u = real.get(tod_real::kSideWeirLength);
    R x = 0.0, previous = 0.0;
    double relax = 0.25;
    for (int k = 1; k <= 100; ++k) {
      const R y = rc - ws - x;
      const R lateral = sqrt(R(rc * rc - y * y)) - f / 2.0 + r - t;
      const R q = u * u - lateral * lateral;
      // (a depth sought from a leg or radius without value has none: no iterate stands in for it)
      if (numeric::formed_without_value(q)) [[unlikely]] {
        o = q;
        break;
      }
      if (q < 0.0) {
        if (k == 1 || k >= 100) break;
        x = (x + previous) / 2.0;
        relax = 0.75 * relax;
        continue;
      }
      if (k % 25 == 0) relax = 0.75 * relax;
      const R s = sqrt(q);
      previous = x;
      x = x + (s - x) * relax;
      if (numeric::abs(R(s - x)) <= 1e-8 * rc) {
        if (k > 1 && k < 100) o = x;
        break;
      }
    }
  } else {
    o = real.get(tod_real::kSideWeirSweep);
  }
  R seg_in = 0.0, chord_in = 0.0, seg_straight = 0.0, chord_straight = 0.0;
  side_segment(w.d, R(ws + o), seg_in, chord_in);
  side_segment(w.d, ws, seg_straight, chord_straight);
  const R between = seg_in - seg_straight;
  if (shape == 2 || shape == 3) {
    const R dx = (chord_in / 2.0 - t) - (f / 2.0 - r);
    const R leg = sqrt(R(o * o + dx * dx));
    w.side_weir = (f - 2.0 * r) + 2.0 * leg + 2.0 * t;
    w.swept_area = between - o * ((f - 2.0 * r) + (chord_in - 2.0 * t)) / 2.0;
  } else {
    w.side_weir = chord_in;
    w.swept_area = between;
  }
}

// Layouts without downcomer geometry (layout modes other than 0 and 1): the whole cross-section
// is active and the pass means are taken as for layout mode 0.
template <class R>
[[gnu::noinline]] void tod_geometry_plain(TodWork<R>& w) {
  w.net = w.area;
  w.active = w.area;
  R hsum = 0.0;
  for (std::int64_t k = 0; k < w.passes; ++k) hsum = hsum + w.hw[k];
  w.hw_mean = hsum / static_cast<double>(w.passes);
}

template <class R>
[[gnu::noinline]] void tod_geometry_multiple(const TodView<R>& real, TodWork<R>& w) {
  const std::int64_t n = w.ndc;
  const R wd = real.get(tod_real::kMultiDcWidth);
  const R end = real.get(tod_real::kMultiDcEndClearance);
  const R pitch = real.get(tod_real::kMultiDcPitch);
  R rows[10];
  const R first = (w.d - wd - static_cast<double>(n - 1) * pitch) / 2.0;
  for (std::int64_t k = 0; k < 10; ++k) {
    if (k < (n + 1) / 2) {
      const R h = first + static_cast<double>(k) * pitch;
      rows[k] = trays::CHORDL(w.d, h) - 2.0 * end;
    } else {
      rows[k] = 0.0;
    }
  }
  R weir = 0.0;
  R sum = 0.0;
  for (std::int64_t k = 0; k < n / 2; ++k) {
    weir = weir + 4.0 * (wd + rows[k]);
    sum = sum + 2.0 * wd * rows[k];
  }
  if (n % 2 == 1) {
    weir = weir + 2.0 * (wd + rows[n / 2]);
    sum = sum + wd * rows[n / 2];
  }
  w.total_weir = weir;
  w.dc_area_used = sum;
  w.clear_area_used = sum * real.get(tod_real::kMultiDcAreaFactor);
  w.net = w.area - sum;
  w.active = w.area - sum;
  w.flow_path = (w.d / static_cast<double>(n) - wd) / 2.0;
  w.hw_mean = w.hw[0];
  w.clr_mean = w.ts + w.hw[0] - real.get(tod_real::kMultiDcClearanceDrop);
  // The downcomer of row n/2 and the middle one; a single downcomer has no row n/2.
  if (n >= 2) {
    const R& c = rows[n / 2 - 1];
    w.row_area = wd * c;
    w.row_perimeter = 2.0 * (wd + c);
    const R& m = rows[(n + 1) / 2 - 1];
    w.mid_area = wd * m;
    w.mid_perimeter = 2.0 * (wd + m);
  }
}

template <class R>
[[gnu::noinline]] void tod_geometry_deck(const TodView<R>& real, TodWork<R>& w) {
  w.active = real.get(tod_real::kDeckActiveFraction) * w.area;
  w.open_area = w.hole_pct / 100.0 * w.active;
  if (w.deck_rated == 1) {
    w.net = (1.0 - real.get(tod_real::kDeckDowncomerFraction)) * w.area;
  } else {
    w.net = (1.0 - 0.0) * w.area;
  }
  if (w.deck_rated == 1) {
    w.total_weir = real.get(tod_real::kDeckWeirLength);
    w.flow_path = w.active / w.total_weir;
    w.hw_mean = w.hw[0];
    w.clr_mean = w.area * real.get(tod_real::kDeckUnderDowncomerFraction) / w.total_weir;
    w.dc_area_used = w.area * real.get(tod_real::kDeckDowncomerFraction);
    w.clear_area_used = w.area * real.get(tod_real::kDeckUnderDowncomerFraction);
    w.dc_top[kSide] = w.dc_area_used;
    w.dc_bot[kSide] = w.dc_area_used;
  }
}

template <class R>
[[gnu::noinline]] void tod_valves_caps(std::int64_t* in, const TodView<R>& real, const TodView<R>& out, TodWork<R>& w,
                                       const TodPointOptions& opt) {
  if (w.type >= kTodBallast && w.type <= kTodFloatValve) {
    std::int64_t& count = in[tod_int::kValveCount];
    if (opt.diagram) {
      // Completed from each other, neither written back.
      w.valves = count;
      // (a density without value compares as the marker: missing, taken from the count)
      const double density = numeric::compared(real.value(tod_real::kValveDensity));
      if (density >= RMISS && positive_given(count)) {
        w.vdens = static_cast<double>(count) / w.active;
      } else if (density < RMISS && count == IMISS) {
        w.valves = counted(value(w.vdens) * value(w.active));
      }
    } else {
      if (in[tod_int::kCountSwitch] == 1 && positive_given(count)) {
        w.vdens = static_cast<double>(count) / w.active;
        real.set(tod_real::kValveDensity, w.vdens);
      } else if (in[tod_int::kCountSwitch] == 0 && numeric::compared(real.value(tod_real::kValveDensity)) < RMISS) {
        // (an active area without value, formed from traffic a section stage lacks, gives no count)
        count = counted(value(w.vdens) * value(w.active));
      }
      w.valves = count;
    }
  } else if (w.type == kTodOtherDeck) {
    w.valves = in[tod_int::kValveCount];
  }
  // A valve tray left without a number of valves has no pressure drop nor backup.
  const bool valve_deck = w.type >= kTodBallast && w.type <= kTodFloatValve;
  const bool rated_valve_deck = w.type == kTodOtherDeck && w.sub_code >= 1 && w.sub_code <= 2;
  if ((valve_deck || rated_valve_deck) && !positive_given(w.valves)) w.drops_missing = true;

  if (w.type == kTodCaps) {
    const R diff = sqrt(0.6666666666666666 / w.capdens) - w.capd;
    w.gap = diff < 0.0 ? R(0.0) : diff;
    w.caps = in[tod_int::kCapCount];
    if (positive_given(w.caps)) {
      w.hole_pct = static_cast<double>(w.caps) * 6.4516e-4 * w.riser_area / w.active * 100.0;
    }
    w.hole_d = std::sqrt(0.00258064 * w.riser_area / kPi);
  }

  const std::int64_t given_holes = in[tod_int::kHoleCount];
  if (w.type == kTodSieve) {
    const R hole = kPi * w.hole_d * w.hole_d / 4.0;
    if (opt.diagram && given_holes >= 1 && given_holes <= IMISS - 1) {
      w.hole_pct = 100.0 * static_cast<double>(given_holes) * hole / w.active;
      out.set_value(tod_out::kHoleCount, static_cast<double>(given_holes));
    } else if (opt.diagram) {
      if (w.hole_pct > 0.0 && w.hole_pct < RMISS) {
        const double holes = value(R(w.active * w.hole_pct / 100.0 / hole));
        out.set_value(tod_out::kHoleCount, static_cast<double>(counted(holes)));
      } else {
        out.set_value(tod_out::kHoleCount, static_cast<double>(given_holes));
      }
    } else {
      const double holes = numeric::value(R(w.active * w.hole_pct / 100.0 / hole));
      if (holes > 0.0 && holes < static_cast<double>(IMISS)) {
        out.set_value(tod_out::kHoleCount, static_cast<double>(numeric::to_nint(holes)));
      }
    }
  } else if (opt.diagram) {
    out.set_value(tod_out::kHoleCount, static_cast<double>(given_holes));
  }
}

template <class R>
void tod_entry(const TodView<R>& out, std::int64_t* checks) {
  out.fill(kTodOutWords, RMISS);
  out.set_value(tod_out::kHoleCount, 99999999.0);
#pragma GCC unroll 8
  for (std::size_t k = 0; k < kTodCheckWords; ++k) checks[k] = IMISS;
}

template <class R>
void tod_prepare(std::int64_t* in, const TodView<R>& real, const TodView<R>& out, TodWork<R>& w,
                 const TodPointOptions& opt) {
  tod_codes(in, w);
  if (!w.rate) return;
  tod_inputs(real, w);
  tod_properties(real, w);
  if (w.type == kTodOtherDeck) {
    tod_geometry_deck(real, w);
  } else if (w.layout_mode == 0) {
    tod_geometry_mode0(in, real, w);
  } else if (w.layout_mode == 1) {
    tod_geometry_multiple(real, w);
  } else {
    tod_geometry_plain(w);
  }
  tod_valves_caps(in, real, out, w, opt);
}

template <class R>
void tod_operating_point(const std::int64_t* in, const TodView<R>& real, const TodView<R>& out, TodWork<R>& w,
                         channel::ENGCTL& engctl) {
  if (!w.rate) return;
  tod_flooding(w, engctl);
  tod_drops(in, w, engctl);
  tod_system_limit(in, real, w, engctl);
  tod_outputs(in, real, out, w);
  if (!(w.type == kTodOtherDeck && w.deck_rated == 0)) tod_aeration_crest(out, w);
  tod_downcomers(out, w);
  screen_unplain_words(out);
}

template <class R>
std::int64_t tod_point_steps(std::int64_t* in, const TodView<R>& real, const TodView<R>& out, std::int64_t* checks,
                             channel::ENGCTL& engctl, const TodPointOptions& opt) {
  tod_entry(out, checks);
  TodWork<R> w;
  tod_prepare(in, real, out, w, opt);
  tod_operating_point(in, real, out, w, engctl);
  if (w.rate) tod_checks(real, out, w, checks);
  if (w.method != w.method_read) in[tod_int::kFloodMethod] = w.method;
  return w.method;
}

template <class R>
std::int64_t TODPOINT(std::int64_t* in, const TodView<R>& real, const TodView<R>& out, std::int64_t* checks,
                      channel::ENGCTL& engctl) {
  return tod_point_steps(in, real, out, checks, engctl, TodPointOptions{});
}

#define KOLM_INSTANTIATE(R)                                                                                          \
  template void tod_codes<R>(const std::int64_t*, TodWork<R>&);                                                     \
  template void tod_inputs<R>(const TodView<R>&, TodWork<R>&);                                                    \
  template void tod_properties<R>(const TodView<R>&, TodWork<R>&);                                                  \
  template void tod_geometry_mode0<R>(const std::int64_t*, const TodView<R>&, TodWork<R>&);                         \
  template void tod_modified_side_weir<R>(const std::int64_t*, const TodView<R>&, TodWork<R>&);                     \
  template void tod_geometry_plain<R>(TodWork<R>&);                                                                 \
  template void tod_geometry_multiple<R>(const TodView<R>&, TodWork<R>&);                                           \
  template void tod_geometry_deck<R>(const TodView<R>&, TodWork<R>&);                                             \
  template void tod_valves_caps<R>(std::int64_t*, const TodView<R>&, const TodView<R>&, TodWork<R>&,                \
                                   const TodPointOptions&);                                                         \
  template void tod_entry<R>(const TodView<R>&, std::int64_t*);                                                     \
  template void tod_prepare<R>(std::int64_t*, const TodView<R>&, const TodView<R>&, TodWork<R>&,                    \
                               const TodPointOptions&);                                                             \
  template void tod_operating_point<R>(const std::int64_t*, const TodView<R>&, const TodView<R>&, TodWork<R>&,      \
                                       channel::ENGCTL&);                                                           \
  template std::int64_t tod_point_steps<R>(std::int64_t*, const TodView<R>&, const TodView<R>&, std::int64_t*,      \
                                           channel::ENGCTL&, const TodPointOptions&);                               \
  template std::int64_t TODPOINT<R>(std::int64_t*, const TodView<R>&, const TodView<R>&, std::int64_t*,             \
                                    channel::ENGCTL&);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(KOLM_INSTANTIATE)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
