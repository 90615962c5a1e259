// Kister and Haas flooding of sieve trays (flooding method 9), in rating and in sizing.
#pragma once

#include <cstdint>

#include "channel/engctl.h"

namespace kolm::trays {

// Status codes of the validity-range checks (only the first failing check is reported; the
// calculation is completed in every case).
inline constexpr std::int64_t kKhVapourVelocity = -1;
inline constexpr std::int64_t kKhLiquidLoad = -2;
inline constexpr std::int64_t kKhVapourDensity = -3;
inline constexpr std::int64_t kKhLiquidDensity = -4;
inline constexpr std::int64_t kKhSurfaceTension = -5;
inline constexpr std::int64_t kKhTraySpacing = -6;
inline constexpr std::int64_t kKhHoleArea = -8;
inline constexpr std::int64_t kKhLiquidViscosity = -9;

// Rating: flooding percentage, capacity ratio C_SB/C and C_SB (m/s) of one pass.
// ql, qv (m3/s); lw_mm weir length (mm); densities kg/m3; sigma_mn (mN/m); visl (Pa s), only
// range-checked; sysf system factor; ts_mm tray spacing (mm); afrac hole area / active area;
// anet net area (m2); dhole hole diameter (m). aux := 0; status: 0 or the first failed check.
template <class R>
void KHFLOOD(const R& ql, const R& qv, const R& lw_mm, const R& rhol, const R& rhov, const R& sigma_mn,
             const R& visl, const R& unused8, const R& unused9, const R& sysf, R& floodpct, const R& ts_mm,
             const R& afrac, const R& anet, double dhole, R& capratio, R& csb, std::int64_t& aux,
             std::int64_t& status, std::int64_t nsect, std::int64_t nstage, const channel::ENGCTL& engctl);

// Sizing: column diameter, weir length of one pass, downcomer area per pass and active area
// (m, m2) for one stage, by a damped iteration on the clear-liquid height at the froth-to-spray
// transition (9.525 mm holes). sigma in N/m, ts in m. conv: 0, or -1 after 250 evaluations
// without convergence (the outputs then hold the last iterate), also -1 for a pass count outside
// 1 to 4 (outputs untouched).
template <class R>
void KHSIZE(const R& unused1, const R& unused2, const R& ql, const R& qv, const R& rhol, const R& rhov,
            const R& sigma, double visl, const R& sysf, const R& capf, const R& ts, std::int64_t npass,
            double dcmin, R& lw, const R& afrac, R& adc, R& aact, R& diam, std::int64_t nsect, std::int64_t nstage,
            std::int64_t& status, std::int64_t& conv, const channel::ENGCTL& engctl);

}  // namespace kolm::trays
