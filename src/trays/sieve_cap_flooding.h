// Capacity parameter C_SB and flooding of sieve and bubble-cap trays.
//
// Every routine is a template over the real type R (double, or numeric::Dual for the derivative
// twin). Arguments follow the engine's argument lists; outputs are references.
#pragma once

#include "kolm/tray_flooding.h"

#include <cstdint>

#include "kolm/kolm_api.h"

namespace kolm::trays {

// Capacity parameter C_SB (m/s) of one tray by flooding method: 1 and 2 metric fits, 10 the FAIR72
// fit, any other code the US-unit fit; corrected by (sigma/0.02)^0.2 at every surface tension, the
// system factor and the hole-area factor min(5 Ah/Aa + 0.5, 1). The densities are not read.
template <class R>
void CSBPARM(std::int64_t method, const R& rhol, const R& rhov, const R& sigma, const R& fp,
             const R& ahaa, const R& sysf, const R& ts, R& csb);

// The exported form: methods 1, 2 and the US-unit fit for every other code (no FAIR72), the
// surface-tension factor only below 0.02 N/m. Only sigma and the flow parameter carry derivatives.
// The inputs as capacity_inputs takes them in. A C_SB it leaves missing where they have values is
// named in one line for the refusal unit: " KOLM_CSBFLD: CSB WITHOUT A VALUE", with the cause
// ", FP 0" for methods 1 and 2 at a flow parameter of 0 (a stage without liquid).
template <class R>
R KOLM_CSBFLD(std::int64_t method, const R& sigma, const R& fp, double sysf, double ts, double ahaa);

// The host's surface tension, flow parameter, system factor, tray spacing and hole-area ratio of
// KOLM_CSBFLD and its derivative entry, taken in through the entry's intake (channel/
// entry_intake.h): one the class table refuses (not a number, -inf, below 0; a surface tension of 0)
// is the marker, the input missing, with one line naming it (" KOLM_CSBFLD: TS OUT OF RANGE").
struct CapacityInputs {
  double sigma, fp, sysf, ts, ahaa;
};
CapacityInputs capacity_inputs(double sigma, double fp, double sysf, double ts, double ahaa);

// SDO72 capacity parameter (method 11); lengths in m. status receives DISCHCO's status.
template <class R>
void CSBSDO72(std::int64_t method, const R& liqmass, const R& rhol, const R& rhov, const R& hw,
              const R& lw, const R& diam, const R& fp, const R& sysf, const R& ts, R& csb,
              std::int64_t& status);

// Flooding percentage and capacity ratio C_SB/C of one pass. Weir height, weir length, liquid mass
// flow and diameter (mm) are read for method 11 (SDO72) only; every other method takes its C_SB
// from CSBPARM.
template <class R>
void CSBFLOOD(std::int64_t method, const R& qvap, const R& rhol, const R& rhov, const R& sigma,
              const R& fp, const R& sysf, R& floodpct, const R& ts, const R& ahaa, const R& anet,
              R& capratio, const R& hw_mm, const R& lw_mm, const R& liqmass, const R& diam_mm);

// A routine of no arguments that does nothing; nothing calls it.
void EMPTYSUB();

}  // namespace kolm::trays
