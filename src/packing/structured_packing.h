// Structured-packing correlations: the method-8 curves (curves8_segment, declared with the other segment
// routines), the structured-packing family model (family_model_segment) and its table kernel
// SPFAMTBK.
//
// The family model works in its own units inside (kg/h, mN/m, mPa s, percent of capacity,
// mbar/m); family_model_segment converts at its boundary and never scales the caller's records.
#pragma once

#include <cstdint>

#include "packing/segment_records.h"
#include "packing/segment_routines.h"

namespace kolm::packing {

// One row of the family table: corrugation angle (degrees), area constant a (m2/m3), pressure-drop
// multiplier P1, the two flooding lines (S0, U0) and (S1, U1), sheet thickness V (mm) and the
// holdup fit q, r, s.
struct FamilyRow {
  double angle, a, P1, S0, S1, U0, U1, V, q, r, s;
};

// Derived friction constants of a structured row: channel size A (m), dry-friction multiplier B,
// friction constants C and D. `present` is false for the rows that have none (the random-packing
// rows 31 to 36 and 41, and row 39).
struct FamilyFriction {
  bool present;
  double A, B, C, D;
};

inline constexpr int kFamilyRows = 45;
extern const FamilyRow kFamilyTable[kFamilyRows];

// Family number of a packing (type, size, material); false when the packing maps to no family.
bool spfam_family(std::int64_t type, std::int64_t size, std::int64_t material, std::int64_t& family);

// Row of the family table and the random-packing flag of a family; false when the family has no
// model (its row lies outside 0 to 44, or it is family 21, whose table kernel rows are 1 to 13).
bool spfam_row(std::int64_t family, std::int64_t& row, bool& random);

// Derived friction constants of a row (0 to 44).
FamilyFriction spfam_friction(std::int64_t row);

// Default segment height of a family (m), or 1e35 when the family has none.
double spfam_default_height(std::int64_t family);

// Default sheet thickness of a family (m).
double spfam_default_sheet(std::int64_t family);

// Operating values of a segment in the family model's units (kg/m3, kg/h, mN/m, mPa s).
template <class R>
struct FamilyStream {
  R rhov, rhol, wv, wl, sigma, visv, visl;
};

// What the capacity step hands on to the pressure drop.
template <class R>
struct FamilyCapacity {
  R diameter;    // m: the given one in rating, the result in sizing
  R percent;     // percent of capacity
  R capacity;    // O: capacity F-factor with the wall factor
  R wall;        // W: wall factor as last computed
  R load;        // F-factor: the actual one in rating, the design one in sizing
  R liquid;      // liquid load, m3/(m2 h)
  R loading;     // T: loading term at the operating liquid load
  bool settled;  // false when the sizing passes did not settle
};

// Capacity step (SPFAMCAP) of row g: sizes (mode 1, from the given start diameter) or rates at
// the given diameter; percent is the design percentage of capacity in sizing.
template <class R>
FamilyCapacity<R> spfamcap(std::int64_t mode, std::int64_t g, bool random, const FamilyStream<R>& s,
                           const R& diameter, const R& percent);

// Pressure drop (mbar/m) and liquid holdup (SPFAMDP) of row g at the F-factor load; false for a
// structured row without friction constants (drop and holdup are then not written).
template <class R>
bool spfamdp(std::int64_t g, bool random, const FamilyStream<R>& s, const FamilyCapacity<R>& cap, const R& load,
             R& drop, R& holdup);

// Liquid holdup at the drop (mbar/m) from the holdup below loading h0.
template <class R>
R spfam_holdup(const R& h0, const R& drop);

// The loads the family model reports beside the segment result: the F-factor load (Pa^0.5) and
// the liquid load (m3/(m2 h)).
template <class R>
struct FamilyLoads {
  R vapour = numeric::RMISS;
  R liquid = numeric::RMISS;
};

// The family model for one segment (pressure-drop method 11, flooding method 10). Mode 1 sizes
// (result.diameter from the design fraction result.frac with the system factor, flood_code 1 when
// the sizing passes did not settle), 2 rates (result.frac from result.diameter, over the system
// factor), any other value rates without the system factor. Reads the densities, mass flows,
// surface tension, viscosities and system factor of the stream and the type, size and material
// of the packing. sheet and height: 1e35 = not given, the family's default is written back.
// Writes the drop over the height and the holdup (1e35 where the row has no friction constants),
// and the loads. A packing without a model: no diameter (0, flood_code 1) in sizing, else the
// fraction missing; the drop, holdup and loads missing. dp_code is not written.
template <class R>
void family_model_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing,
                          double& sheet, R& height, SegmentResult<R>& result, FamilyLoads<R>& loads);

// Table kernel of corrugated-sheet packings (13 rows): flooding F-factor from the flow parameter,
// the percentage of flooding FR at a given diameter (MODE 2 with the small-column wall factor,
// any other MODE but 1 without) or the diameter for a given FR (MODE 1), the liquid load, the
// loading point and the pressure drop (mbar/m). Flows in kg/h, SIGMA in mN/m, SHEET in mm; VISL
// is not read. The loading point (FLOAD, and LOADPCT as a percentage of flooding) carries no
// derivative. STATUS 1: the sizing passes did not settle (DSEG is the first diameter), or ROW
// lies outside 1 to 13 (nothing computed: DSEG 0 in sizing, the other results missing).
template <class R>
struct TableKernelFlows {
  R rhov, rhol;  // vapour and liquid densities, kg/m3
  R wv, wl;      // vapour and liquid mass flows, kg/h
  R sigma;       // surface tension, mN/m
  R visl;        // liquid viscosity (not read)
};

template <class R>
struct TableKernelResult {
  R dseg;          // diameter, m: given in rating, found in sizing
  R fr;            // percentage of flooding: given in sizing, found in rating
  R fop;           // operating F-factor
  double fload;    // F-factor at the loading point (value only)
  R lload;         // liquid load
  double loadpct;  // loading point as a percentage of flooding (value only)
  R drop;          // pressure drop, mbar/m
  std::int64_t status;
};

// SHEET is the sheet thickness in mm.
template <class R>
void SPFAMTBK(const TableKernelFlows<R>& flows, std::int64_t MODE, std::int64_t ROW, double SHEET,
              TableKernelResult<R>& result);

}  // namespace kolm::packing
