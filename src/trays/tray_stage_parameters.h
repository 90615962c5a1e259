// Stage parameters of trays for mass-transfer calculations: layout defaults, areas, flow path,
// weir length and the default correlation codes of a tray.
#pragma once

#include <cstdint>

#include "numeric/host_values.h"

namespace kolm::trays {

// Default correlation codes of a tray (type; codes in-out, IMISS = missing).
void trcorrdef(std::int64_t type, std::int64_t& a, std::int64_t& b, std::int64_t& c, std::int64_t& d);

// Completes the correlation codes of a tray and its two factors (1.0 and 0.8 where exactly 1e35).
void tray_codes_and_factors(std::int64_t type, std::int64_t& a, std::int64_t& b, std::int64_t& c, std::int64_t& d,
                            double& factor1, double& factor2);

// The inputs of a multiple-downcomer tray and of a tray of type 10 (values only).
struct TrayLayoutExtras {
  double weir_length10;       // weir length of a type-10 tray (1e35 or more: the diameter)
  std::int64_t downcomers;    // N: 1 or more (and not IMISS) selects the multiple-downcomer layout
  double downcomer_width;     // w
  double end_clearance;       // e, taken off each end of each downcomer's chord
  double downcomer_pitch;     // p, centre to centre
  double active_fraction;     // active area of a type-10 tray as a fraction of the column area
};

// The extras of XV_TRAYPAR2 and its derivative entry taken in (numeric/host_values.h): the type-10
// weir length defaults to the diameter; the downcomer width, end clearance, pitch and active
// fraction have no default.
inline TrayLayoutExtras tray_layout_extras(const double* weir_length10, const std::int64_t* downcomers,
                                           const double* downcomer_width, const double* end_clearance,
                                           const double* downcomer_pitch, const double* active_fraction) {
  using numeric::Missing;
  using numeric::take_in;
  return {take_in(*weir_length10),
          *downcomers,
          take_in<Missing::formed>(*downcomer_width),
          take_in<Missing::formed>(*end_clearance),
          take_in<Missing::formed>(*downcomer_pitch),
          take_in<Missing::formed>(*active_fraction)};
}

// The cells of XV_TRAYPAR2 that carry no derivative in its derivative entry, taken in and handed
// back: the cap diameter and the two factors (defaults), and the flow-path weight g (no default).
struct TrayStageValueCells {
  TrayStageValueCells(double* cap_cell, double* g_cell, double* factor1_cell, double* factor2_cell)
      : cap(cap_cell), g(g_cell), factor1(factor1_cell), factor2(factor2_cell) {}
  numeric::HostCells<1> cap;
  numeric::HostCells<1, numeric::Missing::formed> g;
  numeric::HostCells<1> factor1, factor2;
};

// Which layout cells the defaults filled (their derivatives are written back).
struct TrayFilled {
  bool weir[4] = {false, false, false, false};
  bool top[3] = {false, false, false};
  bool bottom[3] = {false, false, false};
  bool offset = false;  // the off-centre position was placed
};

// The geometric results of a tray stage.
template <class R>
struct TrayStageGeometry {
  R column_area, active_area, downcomer_area, flow_path, weir_length;
  double mean_weir_height;
};

// Completes the layout of a tray (weir heights: 4 cells; top and bottom downcomer widths: cells
// 1 to 3 only are read or written; off-centre position x; cap diameter) and computes its stage
// geometry. g: weight of the area-based flow-path length, set to 1 by the multiple-downcomer and
// type-10 layouts. Lengths in m, areas in m2.
template <class R>
TrayStageGeometry<R> tray_stage(std::int64_t type, std::int64_t npass, const R& d, R* weir, R* top, R* bottom, R& x,
                                double& cap, double& g, const TrayLayoutExtras& extras, TrayFilled& filled);

}  // namespace kolm::trays
