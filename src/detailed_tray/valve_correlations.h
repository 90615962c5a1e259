// Detailed tray model: valve-tray and generic-deck correlations.
//
// Pressure drops of the Glitsch Ballast, Koch Flexitray and Nutter float-valve trays (a dry drop
// plus the Colwell clear liquid over the valve opening), the valve lift and open-area model they
// share, the pressure drop of the generic deck (an orifice deck or a valve deck by sub-code), and
// the Flexitray and float-valve capacity. SI units in, customary units inside, pressure drops and
// heights out in millimetres of clear liquid.
//
// Every routine is written once over its real type R: the double instantiation is the base
// routine, the Dual one its derivative twin. Codes, counts and the valve metal density carry no
// derivative; every other real does.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "detailed_tray/tod_correlations.h"
#include "numeric/real.h"
#include "trays/flexitray_charts.h"

namespace kolm::detailed_tray {

// A valve deck of the Ballast, Flexitray or float-valve tray.
template <class R>
struct TodValveDeck {
  std::int64_t tray_type = 3;   // lift model of the deck: 3 Ballast, 4 Flexitray, 5 float valve
  std::int64_t valve_code = 1;  // Ballast type (2: V-4), Flexitray valve type, float-valve code (1 BDP, 2 BDH)
  std::int64_t nvalves = 1;     // number of valves on the tray
  double metal_density = 0.0;   // valve metal density (kg/m3), a table constant
  R thickness = 0.0;            // valve thickness (m)
  R leg = 0.0;                  // valve leg height (m); the full lift is leg - deck
  R deck = 0.0;                 // deck thickness (m)
  R weir_height = 0.0;          // outlet weir height (m)
  R weir_length = 0.0;          // outlet weir length (m)
  R active_area = 0.0;          // active (bubbling) area (m2)
  R net_area = 0.0;             // net area (m2)
  R upper = 0.0;                // upper end of the clear-liquid search (m), the tray spacing
  R wet_mult = 1.0;             // multiplier on the wet drop
  R dry_mult = 1.0;             // multiplier on the dry drop
};

// The deck of the generic tray: an orifice deck (sub-code 0), a valve deck (1: valve code 1 of the
// valve dry drop, 2: valve code 13) or a deck whose dry drop is given (any other sub-code).
template <class R>
struct TodGenericDeck {
  std::int64_t sub_code = 0;
  std::int64_t nvalves = 1;     // number of valves (sub-codes 1 and 2)
  double metal_density = 0.0;   // valve metal density (kg/m3), a table constant
  R thickness = 0.0;            // valve thickness (m)
  R leg = 0.0;                  // valve leg height (m)
  R deck = 0.0;                 // deck (plate) thickness (m)
  R active_area = 0.0;          // active area (m2)
  R open_area = 0.0;            // open (hole) area (m2)
  R hole_diameter = 0.0;        // hole diameter (m)
  R clear_liquid = 0.0;         // clear-liquid height (m)
  R re_diameter = 0.0;          // diameter of the liquid Reynolds number (m), the column diameter
  R coef_a = 0.0;               // wet-drop coefficient a; in use only strictly between 0 and RMISS
  R exp_b = 0.0;                // wet-drop exponent b; taken as 0 outside (0, RMISS)
  R dry_mult = 1.0;             // multiplier on the dry drop
};

// The record the Colwell clear-liquid residual (trays::COLWRES) reads, eight reals. Densities in
// kg/m3: the residual uses their ratio only.
template <class R>
struct TodValveResidual {
  enum Cell : int {
    kLiquidLoad = 0,  // liquid load (gpm per inch of weir)
    kNetArea,         // net area (m2), carried for other readers
    kActiveArea,      // active area (m2), carried for other readers
    kWeirHeight,      // weir height (m)
    kRhoL,            // liquid density
    kRhoV,            // vapour density
    kOpenPct,         // open area (percent of the active area)
    kOrifice,         // equivalent orifice diameter (m)
    kCells
  };
  R cells[kCells];
};

// Valve opening: equivalent orifice diameter (m), open area (percent of the reference area) and
// effective lift (in).
template <class R>
struct TodValveLift {
  R diameter = 0.0;
  R open_pct = 0.0;
  R lift_in = 0.0;
};

// Inputs of the Flexitray capacity beyond the stage traffic.
template <class R>
struct TodFlexCapacityIn {
  R system_factor = 1.0;
  R active_area = 0.0;    // m2
  R spacing_mm = 0.0;     // tray spacing (mm)
  R chart_factor = 0.0;   // capacity factor from the Flexitray chart (trays::FLXTAB)
  R weir_length_mm = 0.0; // mm
};

// Flexitray capacity results.
template <class R>
struct TodFlexCapacity {
  R gpm = 0.0;      // liquid flow (gal/min)
  R load = 0.0;     // liquid load (gal/min per ft of weir)
  R percent = 0.0;  // percent of flood
  R inverse = 0.0;  // inverse flood fraction
};

// Inputs of the float-valve capacity, in the chart units.
template <class R>
struct TodFloatFloodIn {
  R vapour = 0.0;         // vapour volumetric flow (ft3/s)
  R rhov = 0.0;           // lb/ft3
  R rhol = 0.0;           // lb/ft3
  R liquid = 0.0;         // liquid volumetric flow (ft3/s)
  R sigma = 0.0;          // surface tension (mN/m)
  R spacing_in = 0.0;     // tray spacing (in)
  R system_factor = 1.0;
};

// Effective lift, equivalent orifice diameter and open area of a valve deck at a vapour flow
// (kg/s) and density. tray_type 3, 4, 5 (any other: the general model with factor 1); code: the
// valve code of the deck; area: the reference area of the open-area percentage; full_lift (m).
template <class R>
void TODVLVLIFT(std::int64_t tray_type, std::int64_t code, std::int64_t nvalves, const R& vmass, const R& rhov,
                const R& area, const R& full_lift, TodValveLift<R>& out);

// The Colwell record of a valve deck from the liquid flow, the densities and the valve opening.
template <class R>
void fill_valve_residual(const TodTraffic<R>& t, const TodValveDeck<R>& deck, const TodValveLift<R>& lift,
                         TodValveResidual<R>& rec);

// Colwell clear-liquid height (m) over a valve deck: the zero of the Colwell residual between
// lower and upper, to 1e-6 m; none (not a number) where the residual has no root between them
// (*without_root, where given, then true), never an end of the interval.
template <class R>
R valve_clear_liquid(const TodValveResidual<R>& rec, const R& lower, const R& upper, bool* without_root = nullptr);

// Ballast tray pressure drop: dry (valve dry drop of type 14 for the V-4 valve, else type 1), wet
// (the Colwell clear liquid) and total, mm; clear: the clear-liquid height (mm).
template <class R>
void TODBALDP(const TodTraffic<R>& t, const TodValveDeck<R>& deck, TodDrops<R>& out);

// Flexitray pressure drop. The dry drop comes from chart 9 when the selector is 6 or the valve
// type is 4 (its range code goes to the CHARTCODE word of the report's control record, its
// warning to the history above level 5), else from the valve dry drop of the valve type.
template <class R>
void TODFLXDP(std::int64_t selector, const TodTraffic<R>& t, const TodValveDeck<R>& deck,
              const trays::ChartReport& rep, TodDrops<R>& out);

// Float-valve pressure drop for float-valve code 1 (BDP) or 2 (BDH); for any other code the dry,
// wet and total drops are RMISS.
template <class R>
void TODFLTDP(const TodTraffic<R>& t, const TodValveDeck<R>& deck, TodDrops<R>& out);

// Float-valve capacity: the active area needed at flood (ft2).
template <class R>
R TODFLTFLD(const TodFloatFloodIn<R>& in, const channel::ENGCTL& ctl);

// Flexitray capacity of valve type vtype (6 has its own formula).
template <class R>
void TODFLXCAP(std::int64_t vtype, const TodTraffic<R>& t, const TodFlexCapacityIn<R>& in, TodFlexCapacity<R>& out);

// Pressure drop of the generic deck (mm). For a sub-code other than 0, 1, 2 the dry drop is read
// from out.dry and kept. The wet drop is (min(a Re^b, 100) + 1) times the clear-liquid height, Re
// the liquid Reynolds number on the Reynolds diameter; where Re enters (a and b in use) and the
// liquid viscosity of the traffic is missing, wet and total are RMISS.
template <class R>
void TODDRYDP(const TodTraffic<R>& t, const TodGenericDeck<R>& deck, TodDrops<R>& out);

// Valve load term T = a x^(c x^p) + b x^2 at the load x per valve (ft3/min on an air basis), the
// function value; out: the exponent of the opening correction, b x^2 (2 - c x^p (1 + p ln x)) / T,
// formed as the valve dry pressure drop forms it. The coefficients carry no derivative; the twin
// (the Dual instantiation) is read for out alone, its function value being unused.
template <class R>
R VLVDPTERM(double a, double b, double c, double p, const R& x, R& out);

// Dry head of n valves: out[i] = 0.00054074 (x[i] sqrt(13.1 p) / y[i])^2 for i < n; nothing is
// written when n <= 0.
template <class R>
void DRYHEADV(const R* x, const R& p, const R* y, R* out, std::int64_t n);

// The surface-tension term of the float-valve flow parameter: out = 1.2235 (x / y)^0.38513, also
// the function value.
template <class R>
R FLTPWR(const R& x, const R& y, R& out);

}  // namespace kolm::detailed_tray
