// The Montz structured-sheet packing model: flooding from a capacity line in the liquid and vapour
// capacity factors, pressure drop from the fits of the two sheet series, liquid holdup from the
// liquid load. montz_segment, the model for one packed segment, is declared with the other segment
// routines (segment_routines.h); its steps are declared here for the tests.
//
// Liquid load B in m3 of liquid per m2 of column and hour; pressure drops per metre in mbar/m;
// surface tension and viscosities of the pressure-drop step in mN/m and mPa s.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace kolm::packing {

// Geometry of a Montz size code: specific area (m2/m3), corrugation angle (degrees), sheet
// series. Size codes other than 655, 656 and 657 give area 0, angle 0 and series 0.
struct MontzGeometry {
  double area;
  double angle;
  std::int64_t series;
};
MontzGeometry montz_geometry(std::int64_t size_code);

// Whether x^p would exceed 1e35. The overflow guard holds for numbers only: for an x or p without a
// value (formed from a flow, density or diameter the call lacks) it is false, so that the power,
// and the drop formed from it, is without a value too, never the 0 of a guard that held.
bool MONTZCHK(double x, double p);

// Capacity K (m/s) of the flooding line at the flow ratio Z = sqrt(CV / CL); the first coefficient
// set for an angle other than 60 degrees, the second for exactly 60. PFAC: the capacity constant.
template <class R>
R MONTZFLD(const R& Z, double angle, double PFAC);

// The load factor of the pressure-drop fits: for size codes 655 and 656 0.7 above a liquid load
// of 40, 0.99 up to it; 1 for other sizes; 1 whenever the area is above 300.
double montz_load_factor(std::int64_t size_code, double area, double B);

// Series-1 (B1 sheets, areas 200 to below 400) and series-2 (A3 sheets, areas 480 to below 520)
// pressure drop per metre at the effective F-factor FEFF and liquid load B; code 0 computed,
// 1 the series does not fit, -1 or -2 a power would overflow.
template <class R>
void MONTZDPB(const R& FEFF, const R& B, double area, std::int64_t series, double CF, R& DP, std::int64_t& code);
template <class R>
void MONTZDPA(const R& FEFF, const R& B, double area, std::int64_t series, double CF, R& DP, std::int64_t& code);

// Pressure drop per metre with the surface-tension (mN/m) and viscosity (mPa s) factors.
template <class R>
void MONTZDP(const R& FEFF, const R& B, double area, std::int64_t size_code, std::int64_t series, const R& sigma,
             const R& muL, const R& muV, R& DP, std::int64_t& code);

// Liquid holdup in percent of the packed volume at specific area AREA and liquid load B.
template <class R>
R montz_holdup(double AREA, const R& B);

}  // namespace kolm::packing
