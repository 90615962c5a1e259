// Correlations shared by the valve-tray methods: the Glitsch capacity factor, the downcomer design
// velocity, the valve dry pressure drop and the valve-tray diameter sizing.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace kolm::trays {

// Glitsch capacity factor CAF (ft/s) from the vapour density (lb/ft3), the tray spacing (in) and
// the system factor.
template <class R>
void GLCAF(const R& rhov, const R& ts, const R& sf, R& caf);

// Downcomer design velocity. irec = (tray type, kind used for tray types other than 3, 4, 5);
// rrec = (liquid density kg/m3, vapour density kg/m3, factor, tray spacing m);
// out = (design velocity m/s, residence time s). Kind 1 (Glitsch) has no residence time (RMISS);
// a kind outside 1 to 3 has no correlation and returns RMISS in both cells.
template <class R>
void DCDESVEL(const std::int64_t* irec, const R* rrec, R* out);

// Dry pressure drop (mm of liquid) of a valve tray by valve type. weight is the passive factor of
// the static term, thick its active factor; the valve opening is leg - deck (m); nvalves the
// number of valves. Codes above 10 are reduced by 10.
template <class R>
void VLVDRYDP(std::int64_t code, const R& vmass, const R& rhov, const R& rhol, double weight, const R& thick,
              const R& leg, const R& deck, std::int64_t nvalves, R& dp);

// Start residual of the valve-tray diameter in the side-segment half-angle theta, with
// rrec = (vapour load ft3/s, liquid gpm per pass, downcomer area per pass ft2, CAF, fraction of
// flood). Zero when the column area equals the active area plus two downcomer areas.
template <class R>
R VLVDIARES(const R& theta, const R* rrec);

}  // namespace kolm::trays
