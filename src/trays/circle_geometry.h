// Plane geometry of a tray in a circular column: areas between chords, chord lengths, downcomer
// segment areas and the weir length of a given segment.
//
// Lengths in millimetres and areas in square metres for KOLM_CALARE; CHORDL, CHORDL2, DCSEGRES,
// KOLM_WEIRL and WEIRLRES work in whatever consistent length unit the caller uses.
#pragma once

#include <array>
#include <cstdint>

#include "numeric/real.h"

namespace kolm::trays {

// Area (m2) of the column circle of diameter d (mm) left after cutting off the segment of height
// h1 at one wall and the segment of height h2 at the opposite wall. A(0, 0) is the column area.
template <class R>
R KOLM_CALARE(const R& d, const R& h1, const R& h2);

// out = KOLM_CALARE(d, h1, h2), formed in out, where the chord at h1 or h2 may have been formed
// already: chord1 = CHORDL(d, h1) and chord2 = CHORDL(d, h2), or null where the chord is not at
// hand. A chord at hand serves the segment at its height, which would form the same chord again.
template <class R>
void form_area_between_chords(R& out, const R& d, const R& h1, const R* chord1, const R& h2, const R* chord2);

// The host's column diameter and chord distances of KOLM_CALARE and its derivative entry, in that
// order, as the entries read them before taking them in: a value below 0 or not a number lies
// outside the circle and has no meaning; it is refused, with one line naming it for the refusal
// unit (" KOLM_CALARE: H1 OUT OF RANGE"), and read as the marker, the input missing, from which the
// area has no value.
std::array<double, 3> chord_area_inputs(double d, double h1, double h2);

// The line of an area between chords that KOLM_CALARE (or its derivative entry, by its value)
// hands back missing where the diameter and both distances (as chord_area_inputs took them) have
// values, `formed` the area the call formed: a chord beyond the circle (" KOLM_CALARE: AREA
// WITHOUT A VALUE, H1 ABOVE D") or chords that cross (" KOLM_CALARE: AREA BELOW ZERO").
void name_chord_area_left_missing(const std::array<double, 3>& inputs, double formed) noexcept;

// Chord length at distance h from the wall: 2 sqrt(d h - h h).
template <class R>
R CHORDL(const R& d, const R& h);
// out = CHORDL(d, h), formed in out.
template <class R>
void form_chord(R& out, const R& d, const R& h);

// Chord length at distance x from the wall: 2 sqrt((d - x) x).
template <class R>
R CHORDL2(const R& d, const R& x);

// Downcomer segment area of trial width w, the residual of the downcomer width solves.
// layout: 1 side downcomer (one pass), 2 centre downcomer (two passes), 3 off-centre downcomer
// (three passes), 4 off-centre downcomer (four passes). geom = (diameter, side width, centre
// width). out = (centre width, centre chord, off-centre width, off-centre position from the
// column centre line, chord at its outer edge, chord at its inner edge). For any other layout
// area is left as it stands and out is all zero. The area of layouts 2 to 4 is half the band.
template <class R>
void DCSEGRES(const R& w, R& area, std::int64_t layout, const R* geom, R* out);

// Width of the downcomer of the given layout whose segment area equals target, by a search over
// [0, upper] as given (no test that it holds a sign change); out receives DCSEGRES's record at
// the width found. The same width, record and derivatives as a search over DCSEGRES itself.
template <class R>
R dc_width_search(std::int64_t layout, const R* geom, const R& target, const R& upper, R* out);

// Width of the downcomer of the given layout whose segment area equals target. The search runs
// over [0, upper]; when that bracket holds no sign change it is widened to [0, D/2].
// out receives DCSEGRES's record at the root.
template <class R>
R dc_width_solve(std::int64_t layout, const R* geom, const R& target, const R& upper, R* out);

// Weir length (chord) of the segment of the given area, by bisection on the segment height over
// [0, d/2]. status 0 when the segment area is met within 1e-5, -1 after 200 midpoints (the
// length of the last midpoint is returned). The target area enters only the residual tests.
template <class R>
void KOLM_WEIRL(const R& d, const R& area, R& weirl, std::int64_t& status);

// Segment area of height h in a circle of radius r (diameter d) minus area.
template <class R>
R WEIRLRES(const R& h, const R& r, const R& d, const R& area);

}  // namespace kolm::trays
