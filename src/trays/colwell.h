// Colwell clear-liquid height of a tray and its residuals.
#pragma once

namespace kolm::trays {

// Residual (in) of the Colwell clear-liquid equation at a trial clear-liquid height h (m), written
// in terms of a vapour velocity. rec: [0] liquid load (gpm per inch of weir), [1] vapour density,
// [2] liquid density (kg/m3), [3] bubbling area, [4] hole area (m2), [5] weir height (m).
// vapmass receives the vapour mass flow (kg/s) that belongs to h.
template <class R>
void COLWRES2(const R& h, R& res, const R* rec, R& vapmass);

// Residual (in) of the Colwell clear-liquid equation at a trial clear-liquid height h (m) from
// the work record that COLWELL fills (see there); phi receives the froth density.
template <class R>
void COLWRES(const R& h, R& res, const R* work, R& phi);

// Whether Colwell's vapour flow has a value at these densities (kg/m3): its velocity takes the
// square root of (rhoL - rhoV) / rhoV, which a vapour denser than its liquid makes negative.
inline bool colwell_vapour_has_value(double rhol, double rhov) { return !(rhov > rhol); }

// Colwell clear-liquid height of a tray and the vapour mass flow that belongs to it.
// liqload: gpm per inch of weir; extra: kept in the work record only; area (m2) scales the vapour
// result; hw weir height (m); hmax upper end of the search (m); densities kg/m3; dhole (m);
// openpct percent open area. work receives eight reals: liquid load, extra, area, weir height,
// liquid and vapour density x 0.062428, percent open area, hole diameter. out: [0] vapour mass
// flow (kg/s): 0 where the vapour is as dense as its liquid, RMISS (no derivative) where it is
// denser; [1] clear-liquid height (m). An input of the clear-liquid equation without value (not a
// number) leaves both without value.
template <class R>
void COLWELL(const R& liqload, const R& extra, const R& area, const R& hw, const R& hmax, const R& rhol,
             const R& rhov, const R& dhole, const R& openpct, R* work, R* out);

}  // namespace kolm::trays
