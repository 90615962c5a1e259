// Correlations shared by the sieve and bubble-cap routines and the detailed tray model: the weir
// constriction factor, the aeration and froth-density chart fits, a flooding capacity fit and the
// sieve operating-diagram limit fit.
#pragma once

#include <cstdint>

#include "channel/engctl.h"

namespace kolm::trays {

// Weir constriction factor Fw of the Francis weir formula from r = weir length / tray diameter
// and q = gpm / (weir length in ft)^2.5. Methods 10 and 11 solve DISCHRES (status 0); the other
// methods take a chart value (status 10) or the fit (status untouched). rhol is not read.
template <class R>
void DISCHCO(std::int64_t method, const R& rhol, const R& r, const R& q, R& fw, std::int64_t& status);

// Residual 485 t^1.5 - q of the weir factor at a trial fw; rec = {q, r}.
template <class R>
void DISCHRES(const R& fw, R& res, const R* rec);

// Aeration factor of the sieve-tray (AERFITSV) and bubble-cap (AERFITCP) liquid from the F-factor
// fga. trace := -1 when the diagnostic level exceeds 7, else 0. Codes hi and lo receive 10 when
// fga lies above or below the chart; they are never reset here. Methods 5, 6 and 7 leave af as
// it is.
template <class R>
void AERFITSV(std::int64_t method, std::int64_t& trace, std::int64_t& hi, std::int64_t& lo, const R& fga, R& af,
              const channel::ENGCTL& engctl);
template <class R>
void AERFITCP(std::int64_t method, std::int64_t& trace, std::int64_t& hi, std::int64_t& lo, const R& fga, R& af,
              const channel::ENGCTL& engctl);

// Relative froth density in the downcomer backup of sieve trays, from the active-area vapour
// velocity (m/s) and the vapour density (kg/m3); codes and trace flag as AERFITSV.
template <class R>
void RFDFIT(std::int64_t method, std::int64_t& trace, std::int64_t& hi, std::int64_t& lo, const R& uvap, const R& rhov,
            R& rfd, const channel::ENGCTL& engctl);

// Flooding capacity velocity (m/s) from the flow parameter, densities (kg/m3), tray spacing (m),
// times mult / divisor.
template <class R>
void CAPFIT(const R& fp, const R& rhol, const R& rhov, const R& ts, const R& mult, const R& divisor, R& vel);

// Sieve operating-diagram limit fit of two dimensionless parameters x and z.
template <class R>
void TODFITSV(const R& x, R& val, const R& z);

}  // namespace kolm::trays
