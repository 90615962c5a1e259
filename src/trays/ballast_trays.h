// Glitsch Ballast valve trays: jet flood, downcomer velocity, pressure drop and backup of one pass
// or downcomer, rating of one tray and sizing of one stage; and the Glitsch capacity sizing of
// bubble-cap and sieve trays. GLJETFL, BALDP, BALRT, BALSZ and GLSZ are declared with the tray
// method records (tray_method_records.h).
//
// Rating routines work in SI with lengths in mm and heads in mm of liquid; the correlations are
// US-unit charts converted at their boundary.
#pragma once

#include <cstdint>

#include "trays/tray_method_records.h"

namespace kolm::trays {

// Downcomer velocity of one pass (gpm/ft2), its design limit (gpm/ft2), the downcomer flood (%)
// and 100/flood (no derivative). Liquid kg/s, densities kg/m3, downcomer area m2, spacing mm.
template <class R>
void BALDCV(const R& lmass, const R& rhov, const R& rhol, const R& sf, const R& adc, const R& ts, R& vel,
            R& vdesign, R& flood, double& ratio);

// Downcomer backup of one downcomer (mm of liquid), weir crest and head loss under the downcomer
// (mm) and the backup as % of the tray spacing. Weir length and height mm, clearance area m2,
// tray pressure drop mm of liquid, spacing mm.
template <class R>
void BALDCB(const R& lmass, const R& rhov, const R& rhol, const R& lw, const R& hw, const R& aud, const R& dptray,
            const R& ts, R& backup, R& crest, R& hud, R& pct);

// Deck thickness code (1-4) of a Ballast deck thickness in m.
std::int64_t ballast_deck_code(double deck_m);

}  // namespace kolm::trays
