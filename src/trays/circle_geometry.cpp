// Plane geometry of a tray in a circular column.
#include "trays/circle_geometry.h"

#include <cmath>
#include <limits>

#include "kolm/tray_geometry.h"
#include "numeric/host_values.h"
#include "numeric/zero_finders.h"
#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"
#include "channel/entry_intake.h"

namespace kolm::trays {

namespace {
// Keeps the compiler from turning a two-way choice into a branchless select (GCC and Clang; other
// compilers keep the plain branch).
inline void keep_branch() {
#if defined(__GNUC__)
  asm volatile("");
#endif
}
}  // namespace

using numeric::Dual;

namespace {

// Circle constant of the chord-area routine.
constexpr double kPiArea = 3.141592654;
// Half-circle constant of the weir-length bisection.
constexpr double kPiWeir = 3.14159265;

// Segment of height h cut off a circle of diameter d (mm2); chord: CHORDL(d, h) where the caller
// has formed it, else null (formed here). Beyond the centre line the angle turns by a half
// circle, in the statement that forms it.
template <class R>
R segment_area(const R& d, const R& h, const R* chord) {
  if (h == d / 2.0) return kPiArea * d * d / 8.0;
  const R formed = chord == nullptr ? CHORDL(d, h) : numeric::unset_real<R>();
  const R& c = chord == nullptr ? formed : *chord;
  const R theta = h > d / 2.0 ? R(numeric::atan(c / (d - 2.0 * h)) + kPiArea) : R(numeric::atan(c / (d - 2.0 * h)));
  return theta * 0.25 * d * d - 0.5 * c * (d / 2.0 - h);
}

// Whether the chord at height h cuts nothing off the circle of diameter d: at the wall (h = 0) of
// a circle of positive diameter whose square is finite the segment area is +0 with zero
// derivatives (of either sign), so an area that takes it off is the same without it.
template <class R>
bool no_segment(const R& d, const R& h) {
  const double dv = numeric::value(d);
  return numeric::value(h) == 0.0 && dv > 0.0 && dv * dv < std::numeric_limits<double>::infinity();
}

// Half the band between the chords at distances i and o (o > i) from the centre line of a circle
// of radius r: the off-centre downcomer area.
template <class R>
R half_band(const R& r, const R& o, const R& i) {
  using numeric::asin;
  using numeric::sqrt;
  return 0.5 * ((asin(o / r) - asin(i / r)) * r * r + o * sqrt(r * r - o * o) - i * sqrt(r * r - i * i));
}

}  // namespace

// A segment is formed only where its chord cuts something off, and once where both chords are the
// same.
template <class R>
void form_area_between_chords(R& out, const R& d, const R& h1, const R* chord1, const R& h2, const R* chord2) {
  const bool cut1 = !no_segment(d, h1);
  const bool cut2 = !no_segment(d, h2);
  if (cut1 && cut2) {
    const R s1 = segment_area(d, h1, chord1);
    if (&h1 == &h2) {
      out = (0.25 * kPiArea * d * d - s1 - s1) * 1e-6;
      return;
    }
    const R s2 = segment_area(d, h2, chord2);
    out = (0.25 * kPiArea * d * d - s1 - s2) * 1e-6;
  } else if (cut1 || cut2) {
    const R s = cut1 ? segment_area(d, h1, chord1) : segment_area(d, h2, chord2);
    out = (0.25 * kPiArea * d * d - s) * 1e-6;
  } else {
    out = 0.25 * kPiArea * d * d * 1e-6;
  }
}

template <class R>
R KOLM_CALARE(const R& d, const R& h1, const R& h2) {
  R area = numeric::unset_real<R>();
  form_area_between_chords(area, d, h1, static_cast<const R*>(nullptr), h2, static_cast<const R*>(nullptr));
  return area;
}

template <class R>
void form_chord(R& out, const R& d, const R& h) {
  out = 2.0 * numeric::sqrt(d * h - h * h);
}

template <class R>
R CHORDL(const R& d, const R& h) {
  R chord = numeric::unset_real<R>();
  form_chord(chord, d, h);
  return chord;
}

template <class R>
R CHORDL2(const R& d, const R& x) {
  return 2.0 * numeric::sqrt((d - x) * x);
}

namespace {

// What a downcomer segment evaluation forms: the area alone (the width search's trial widths),
// DCSEGRES's record alone (the width found), or both (DCSEGRES).
enum class Segment { area, record, area_and_record };

// Segment area of a downcomer of trial width w for the given layout (DCSEGRES's area); r is half
// the diameter geom[0]. With a record, out receives DCSEGRES's record; without one, out is not
// touched. Without the area the value returned is unset.
template <Segment S, class R>
R downcomer_segment(const R& w, std::int64_t layout, const R* geom, const R& r, R* out) {
  using numeric::sqrt;
  constexpr bool Record = S != Segment::area;
  constexpr bool Area = S != Segment::record;
  if constexpr (Record) {
    for (int k = 0; k < 6; ++k) out[k] = 0.0;
  }
  if constexpr (!Area) {
    if (layout == 1) return numeric::unset_real<R>();
  }
  const R& d = geom[0];
  switch (layout) {
    case 1: {
      const R theta = numeric::acos((r - w) / r);
      return r * r * (theta - numeric::sin(theta) * numeric::cos(theta));
    }
    case 2: {
      const R chord = sqrt(d * d - w * w);
      if constexpr (Record) {
        out[0] = w;
        out[1] = chord;
      }
      if constexpr (!Area) return numeric::unset_real<R>();
      return 0.25 * (w * chord + d * d * numeric::asin(w / d));
    }
    case 3:
    case 4: {
      // Distance from the column centre line to the middle of the off-centre downcomer.
      const R f = layout == 3 ? (d - 2.0 * w - 2.0 * geom[1]) / 3.0 * 0.5 + 0.5 * w
                              : 0.5 * geom[2] + 0.5 * w + (d - geom[2] - 2.0 * w - 2.0 * geom[1]) * 0.25;
      const R o = f + w / 2.0;
      const R i = f - w / 2.0;
      if constexpr (Record) {
        if (layout == 4) out[0] = geom[2];
        out[2] = w;
        out[3] = f;
        out[4] = 2.0 * sqrt(r * r - o * o);
        out[5] = 2.0 * sqrt(r * r - i * i);
      }
      if constexpr (!Area) return numeric::unset_real<R>();
      return half_band(r, o, i);
    }
    default:
      return 0.0;  // no segment: DCSEGRES leaves its area as it stands
  }
}

}  // namespace

template <class R>
void DCSEGRES(const R& w, R& area, std::int64_t layout, const R* geom, R* out) {
  if (layout < 1 || layout > 4) {
    for (int k = 0; k < 6; ++k) out[k] = 0.0;
    return;
  }
  const R r = geom[0] / 2.0;
  area = downcomer_segment<Segment::area_and_record>(w, layout, geom, r, out);
}

template <class R>
R WEIRLRES(const R& h, const R& r, const R& d, const R& area) {
  return (kPiWeir / 2.0 - numeric::asin(1.0 - h / r)) * r * r - (r - h) * numeric::sqrt((d - h) * h) - area;
}

template <class R>
void KOLM_WEIRL(const R& d, const R& area, R& weirl, std::int64_t& status) {
  // The residual only steers the bisection; the height carries the derivatives of the bracket
  // ends (0 and d/2), so the weir length moves with the diameter at a fixed height fraction.
  const double dv = numeric::value(d);
  const double a = numeric::value(area);
  const double rv = dv / 2.0;
  const double f0 = (kPiWeir / 2.0 - numeric::asin(1.0)) * rv * rv - a;
  if (std::isnan(f0)) [[unlikely]] {
    // A diameter or area without a value: the weir length formed from them has none, and no
    // search ran, which is no success.
    weirl = R(f0);
    status = -1;
    return;
  }
  R lo = 0.0;
  R hi = d / 2.0;
  // The chord at a midpoint steers the search by its value only; the weir length takes its
  // derivatives once, from the midpoint where the search ends.
  R h = numeric::unset_real<R>();  // written before each read
  double cv = 0.0;
  const auto weir_length = [&]() {
    if constexpr (numeric::is_dual<R>) {
      const R c = numeric::sqrt((d - h) * h);
      weirl = 2.0 * c;
    } else {
      weirl = 2.0 * cv;
    }
  };
  for (int it = 0; it < 200; ++it) {
    h = (lo + hi) / 2.0;
    const double hv = numeric::value(h);
    cv = numeric::sqrt((dv - hv) * hv);
    const double res = kPiWeir * rv * rv / 2.0 - a - rv * rv * numeric::asin(1.0 - hv / rv) - (rv - hv) * cv;
    if (numeric::abs(res) < 1e-5) {
      status = 0;
      weir_length();
      return;
    }
    // A branch, not a select: the next midpoint then waits on no asin of this step, and the
    // processor runs ahead along the predicted half.
    if (res * f0 < 0.0) {
      hi = h;
      keep_branch();
    } else {
      lo = h;
    }
  }
  status = -1;
  weir_length();
}

template <class R>
R dc_width_search(std::int64_t layout, const R* geom, const R& target, const R& upper, R* out) {
  const R r = geom[0] / 2.0;  // the same at every trial width
  // The trial widths form the segment area alone; the record is formed once, at the width found.
  const auto residual = [&](const R& w) -> R { return downcomer_segment<Segment::area>(w, layout, geom, r, out); };
  const R w = numeric::brentz_or_no_value(residual, 0.0, upper, 1e-8, target);
  downcomer_segment<Segment::record>(w, layout, geom, r, out);
  return w;
}

template <class R>
R dc_width_solve(std::int64_t layout, const R* geom, const R& target, const R& upper, R* out) {
  // The segment area grows with the width from 0 at w = 0: a bracket whose upper end falls short
  // of the target holds no root, and the search would end on a non-root. The bracket test reads
  // values only, so it runs on the values of the geometry.
  const int ng = layout == 4 ? 3 : (layout == 3 ? 2 : 1);
  double gv[3] = {0.0, 0.0, 0.0};
  for (int k = 0; k < ng; ++k) gv[k] = numeric::value(geom[k]);
  const double tv = numeric::value(target);
  const double rv = gv[0] / 2.0;
  const double f0 = downcomer_segment<Segment::area>(0.0, layout, gv, rv, static_cast<double*>(nullptr)) - tv;
  const double fu = downcomer_segment<Segment::area>(numeric::value(upper), layout, gv, rv, static_cast<double*>(nullptr)) - tv;
  const R hi = f0 * fu <= 0.0 ? upper : R(geom[0] / 2.0);
  return dc_width_search(layout, geom, target, hi, out);
}

std::array<double, 3> chord_area_inputs(double d, double h1, double h2) {
  channel::Intake<"KOLM_CALARE"> in;
  return {in.value<"d">(d), in.value<"h1">(h1), in.value<"h2">(h2)};
}

void name_chord_area_left_missing(const std::array<double, 3>& inputs, double formed) noexcept {
  const auto [d, h1, h2] = inputs;
  if (numeric::any_missing(d, h1, h2)) return;
  platform::name_result_left_missing("KOLM_CALARE", "AREA", formed,
                                     h1 > d ? "H1 ABOVE D" : (h2 > d ? "H2 ABOVE D" : ""));
}

KOLM_INSTANTIATE_ROUTINES(KOLM_CALARE, form_area_between_chords, CHORDL, form_chord, CHORDL2, DCSEGRES, dc_width_search, dc_width_solve, WEIRLRES, KOLM_WEIRL)

}  // namespace kolm::trays

extern "C" {

using kolm::numeric::hand_back;
using kolm::numeric::Missing;
using kolm::numeric::take_in;

// The inputs are taken in through the entry's intake (channel/entry_intake.h) and the results
// handed back through numeric/host_values.h; none of the lengths and areas has a default, so what
// is formed from a missing one is missing, and from a refused one (below 0 or not a number), which
// is the input missing with one line naming it.

KOLM_API double KOLM_CALARE(const double* d, const double* h1, const double* h2) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(d, h1, h2)) return kolm::numeric::RMISS;
  const std::array<double, 3> x = kolm::trays::chord_area_inputs(*d, *h1, *h2);
  const double formed = kolm::trays::KOLM_CALARE<double>(take_in<Missing::formed>(x[0]), take_in<Missing::formed>(x[1]),
                                                         take_in<Missing::formed>(x[2]));
  const double area = hand_back<kolm::numeric::Quantity::magnitude>(formed);
  if (area == kolm::numeric::RMISS) [[unlikely]]
    kolm::trays::name_chord_area_left_missing(x, formed);
  return area;
}

KOLM_API void KOLM_WEIRL(const double* d, const double* area, double* weirl, int64_t* status) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(d, area, weirl, status)) return;
  kolm::channel::Intake<"KOLM_WEIRL"> in;
  const double dv = in.real<"d", Missing::formed>(*d);
  const double a = in.real<"area", Missing::formed>(*area);
  // (without a diameter or an area the weir length has no value and no search runs: status -1)
  double w = 0.0;
  std::int64_t st = 0;
  kolm::trays::KOLM_WEIRL<double>(dv, a, w, st);
  *weirl = hand_back<kolm::numeric::Quantity::magnitude>(w);
  *status = st;
}

KOLM_API double WEIRLRES(const double* h, const double* r, const double* d, const double* area) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(h, r, d, area)) return kolm::numeric::RMISS;
  kolm::channel::Intake<"WEIRLRES"> in;
  const double hv = in.real<"h", Missing::formed>(*h), rv = in.real<"r", Missing::formed>(*r);
  const double dv = in.real<"d", Missing::formed>(*d), a = in.real<"area", Missing::formed>(*area);
  const double formed = kolm::trays::WEIRLRES<double>(hv, rv, dv, a);
  const double residual = hand_back(formed);
  // (a chord height beyond the diameter, a radius of 0: no residual where the inputs have values)
  if (residual == kolm::numeric::RMISS && !kolm::numeric::any_missing(hv, rv, dv, a)) [[unlikely]]
    kolm::platform::name_result_left_missing("WEIRLRES", "RESIDUAL", formed);
  return residual;
}

}  // extern "C"
