// Nutter Float Valve trays: the per-pass correlations, rating of one tray (FLTRT) and sizing of one
// stage (FLTSZ, both declared with the tray method records).
//
// The per-pass routines work on vectors of one cell per pass (n passes, 1 to 4; cells beyond the
// fourth are never touched) in US units: densities lb/ft3, flows ft3/s or gal/min, areas ft2,
// lengths and heads in inches (tray spacing in ft where said), surface tension dyn/cm.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "trays/pass_geometry.h"
#include "trays/tray_method_records.h"

namespace kolm::trays {

// Downcomer residence time (s) by the density difference, limited to 4 .. 7.
template <class R>
void FLTCUBIC(const R& rhov, const R& rhol, R& t);

// Required downcomer area per pass (ft2) from the liquid flow (ft3/s) and tray spacing (ft); t out.
template <class R>
void FLTRATIO(const R& rhov, const R& rhol, const PassArray<R>& qliq, const R& sf, const PassArray<R>& ts_ft,
              PassArray<R>& areq, std::int64_t n, R& t);

// Capacity parameter from the surface tension (dyn/cm) and the densities.
template <class R>
void FLTPWF(const R& sigma, const R& rhov, const R& rhol, R& p);

// Tray-spacing correction of the capacity for the ratio a/b (surface tension over vapour density)
// and the tray spacing ts (in), by the Nutter fitting option of ctl (NUTTOPT).
template <class R>
void FLTSPCF(const R& a, const R& b, R& s, const R& ts, const channel::ENGCTL& ctl);

// Required active area per pass (ft2) from the vapour and liquid flows (ft3/s).
template <class R>
void FLTVLOAD(const PassArray<R>& qvap, const R& rhov, const R& rhol, const PassArray<R>& qliq, const R& sigma,
              const PassArray<R>& ts_in, PassArray<R>& areq, std::int64_t n, const R& sf, const channel::ENGCTL& ctl);

// Valve curtain area per pass (ft2) from the valve count per m2 and the active area (m2), the deck
// thickness (mm) and the lift (in); valve class 2 has the smaller curtain coefficient.
template <class R>
void FLTSPCT(const PassArray<R>& count, const PassArray<R>& active, double deck_mm, PassArray<R>& curtain,
             std::int64_t vclass, std::int64_t n, double lift);

// Dry pressure drop per pass (in of water), limited to 0.45 .. 3.5, times the multiplier.
template <class R>
void FLTCAPFIT(const PassArray<R>& qvap, const R& rhov, const PassArray<R>& curtain, PassArray<R>& dry,
               std::int64_t n, double mult);

// Clear-liquid head per pass (in of liquid) from the liquid rate (gal/min), weir length and height
// (in) and the capacity fraction; mean: the average of crest + weir height - lift (m).
template <class R>
void FLTCLRLQ(const PassArray<R>& gpm, const PassArray<R>& lw, const PassArray<R>& hw, const PassArray<R>& frac,
              PassArray<R>& head, const R& aermul, std::int64_t n, double lift, R& mean);

// Total pressure drop per pass (in of liquid): dry (in of water) over the liquid density (kg/m3)
// in g/cm3, plus the head.
template <class R>
void FLTVEC(const R& rhol, const PassArray<R>& dry, const PassArray<R>& head, PassArray<R>& total, std::int64_t n);

// Downcomer backup per pass (in of liquid) with its weir crest and head loss under the downcomer;
// coef: 623 for a sharp, 1038 for a radius downcomer edge. The tray spacing is not read.
template <class R>
void FLTHEAD(const PassArray<R>& gpm, const PassArray<R>& clearance, const PassArray<R>& lw, const R& rhol,
             const R& rhov, const PassArray<R>& total, const PassArray<R>& ts_in, const PassArray<R>& hw,
             PassArray<R>& backup, std::int64_t n, const PassArray<double>& coef, PassArray<R>& crest,
             PassArray<R>& hud, double lift);

}  // namespace kolm::trays
