// Stage parameters of trays for mass-transfer calculations: layout defaults, areas, flow path,
// weir length and the default correlation codes of a tray.
#pragma once

#include <cstdint>

#include "numeric/host_values.h"
#include "channel/entry_intake.h"
#include "trays/tray_defaults.h"

namespace kolm::trays {

// Default correlation codes of a tray (type; codes in-out, IMISS = missing).
void trcorrdef(std::int64_t type, std::int64_t& a, std::int64_t& b, std::int64_t& c, std::int64_t& d);


// The inputs of a multiple-downcomer tray and of a tray of type 10 (values only).
struct TrayLayoutExtras {
  double weir_length10;       // weir length of a type-10 tray (1e35 or more: the diameter)
  std::int64_t downcomers;    // N: 1 or more (and not IMISS) selects the multiple-downcomer layout
  double downcomer_width;     // w
  double end_clearance;       // e, taken off each end of each downcomer's chord
  double downcomer_pitch;     // p, centre to centre (read only where N is 2 or more)
  double active_fraction;     // active area of a type-10 tray as a fraction of the column area
};

// The real cells of XV_TRAYPAR2 and its downcomer count as its host hands them in, read once
// (copies), in the order of the arguments: the entry and its derivative entry take them in from
// here.
struct TrayStageHostCells {
  TrayStageHostCells(const double* d_cell, const double* weir_cells, const double* top_cells,
                     const double* bottom_cells, const double* x_cell, const double* cap_cell, const double* g_cell,
                     const double* factor1_cell, const double* factor2_cell, const double* weir_length10_cell,
                     const std::int64_t* downcomers_cell, const double* downcomer_width_cell,
                     const double* end_clearance_cell, const double* downcomer_pitch_cell,
                     const double* active_fraction_cell)
      : d(*d_cell),
        weir{weir_cells[0], weir_cells[1], weir_cells[2], weir_cells[3]},
        top{top_cells[0], top_cells[1], top_cells[2]},
        bottom{bottom_cells[0], bottom_cells[1], bottom_cells[2]},
        x(*x_cell),
        cap(*cap_cell),
        g(*g_cell),
        factor1(*factor1_cell),
        factor2(*factor2_cell),
        weir_length10(*weir_length10_cell),
        downcomers(*downcomers_cell),
        downcomer_width(*downcomer_width_cell),
        end_clearance(*end_clearance_cell),
        downcomer_pitch(*downcomer_pitch_cell),
        active_fraction(*active_fraction_cell) {}
  double d, weir[4], top[3], bottom[3], x, cap, g, factor1, factor2;
  double weir_length10;
  std::int64_t downcomers;
  double downcomer_width, end_clearance, downcomer_pitch, active_fraction;
};

// The entry's intake of XV_TRAYPAR2 (its derivative entry's too: it writes the entry's lines).
using TrayStageIntake = channel::Intake<"XV_TRAYPAR2">;

// The cells of the weir heights and of the top and bottom downcomer widths a tray stage reads or
// writes, by its pass count: those its defaults walk (trays/tray_defaults.h: the weir heights of
// the passes, the top widths by kind, and the bottom widths of the passes, each missing one taking
// the top width of its cell, which is read too), beyond which no layout reads. The others are the
// host's, neither taken in nor handed back. Below one pass the defaults walk no pass but the first
// weir height, while the cells the layout reads depend on the layout (the four passes' weir
// heights 1 to 3 and bottom widths 1 and 2, the multiple-downcomer and type-10 layouts' first weir
// height only): every cell is the call's there, as the host's count gives no passes to bound it.
struct StageLayoutCells {
  std::size_t weir, top, bottom;
};
inline StageLayoutCells stage_layout_cells(std::int64_t npass) {
  if (npass < 1) return {4, 3, 3};
  const auto passes = static_cast<std::size_t>(pass_cells(npass) < 3 ? pass_cells(npass) : 3);
  const auto kinds = static_cast<std::size_t>(top_width_cells(npass));
  return {static_cast<std::size_t>(defaulted_cells(npass)), kinds > passes ? kinds : passes, passes};
}

// Every input of a tray stage in `c` through the entry's intake (channel/entry_intake.h), of the
// weir heights and widths the cells `n` only: a value the class table refuses (a length, a fraction
// of an area, the weight g of the area-based flow path or the downcomer count below 0 or not a
// number, a cap diameter of 0; a factor not a number or -inf) becomes the marker, so that the call
// takes it exactly as the input missing (its default where it has one, else no value; a cell in
// and out comes back as a missing one does), and `in` names it in one line (" XV_TRAYPAR2: D OUT
// OF RANGE").
void take_tray_stage_cells(TrayStageIntake& in, TrayStageHostCells& c, const StageLayoutCells& n);

// Completes the correlation codes of a tray (taken in through `in`: IMISS is missing) and its two
// factors, as take_tray_stage_cells took them in (1.0 and 0.8 where exactly 1e35).
void tray_codes_and_factors(TrayStageIntake& in, std::int64_t type, std::int64_t* a, std::int64_t* b, std::int64_t* c,
                            std::int64_t* d, double& factor1, double& factor2);

// The extras of XV_TRAYPAR2 and its derivative entry taken in (numeric/host_values.h): the type-10
// weir length defaults to the diameter; the downcomer width, end clearance, pitch and active
// fraction have no default.
inline TrayLayoutExtras tray_layout_extras(const TrayStageHostCells& c) {
  using numeric::Missing;
  using numeric::take_in;
  return {take_in(c.weir_length10),
          c.downcomers,
          take_in<Missing::formed>(c.downcomer_width),
          take_in<Missing::formed>(c.end_clearance),
          take_in<Missing::formed>(c.downcomer_pitch),
          take_in<Missing::formed>(c.active_fraction)};
}

// The cells of XV_TRAYPAR2 that carry no derivative in its derivative entry, taken in from `c` and
// handed back to the host's cells: the cap diameter and the two factors (defaults), and the
// flow-path weight g (no default).
struct TrayStageValueCells {
  TrayStageValueCells(double* cap_cell, double* g_cell, double* factor1_cell, double* factor2_cell,
                      const TrayStageHostCells& c)
      : cap(cap_cell, &c.cap), g(g_cell, &c.g), factor1(factor1_cell, &c.factor1), factor2(factor2_cell, &c.factor2) {}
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

// The geometric results of a tray stage. laid_out: false where the downcomers of a
// multiple-downcomer tray do not fit across the column (no layout: its areas, flow path and weir
// length missing).
template <class R>
struct TrayStageGeometry {
  R column_area, active_area, downcomer_area, flow_path, weir_length;
  double mean_weir_height;
  bool laid_out = true;
};

// Completes the layout of a tray (weir heights: 4 cells; top and bottom downcomer widths: cells
// 1 to 3 only are read or written; off-centre position x; cap diameter) and computes its stage
// geometry. g: weight of the area-based flow-path length, set to 1 by the multiple-downcomer and
// type-10 layouts. A layout cell the defaults leave missing goes back without a value. Lengths
// in m, areas in m2.
template <class R>
TrayStageGeometry<R> tray_stage(std::int64_t type, std::int64_t npass, const R& d, R* weir, R* top, R* bottom, R& x,
                                double& cap, double& g, const TrayLayoutExtras& extras, TrayFilled& filled);

// Names, for the refusal unit, what leaves the results of a tray stage (tray_stage of the given
// type, pass count, diameter, extras and flow-path weight g; the off-centre position x, placed where
// filled.offset says so) missing where an ordinary call has them, one line each, after the lines of
// the inputs refused: a pass count below one pass, which shares the active area among none
// (" XV_TRAYPAR2: NPASS OUT OF RANGE", MISSING at 99999999: no flow path); downcomers of a
// multiple-downcomer tray that do not fit across the column (" XV_TRAYPAR2: NO LAYOUT, DOWNCOMERS DO
// NOT FIT"); and the first result that comes out without a value for a cause of its own (a column
// of diameter 0, a type-10 weir length of 0: " XV_TRAYPAR2: FLOW_PATH WITHOUT A VALUE", or BELOW
// ZERO). What is formed from an input without a value (missing, or refused and named) is that
// input's. The entry and its derivative entry call it with the results they formed.
template <class R>
void name_stage_results(std::int64_t type, std::int64_t npass, const R& d, const TrayLayoutExtras& extras, double g,
                        const R& x, const TrayFilled& filled, const TrayStageGeometry<R>& r) noexcept;

// The same, where the results need it: `handed`, the words the entry handed back of the column,
// active and downcomer areas, flow path, weir length and mean weir height. A common call (one to
// four passes, a layout, every result a number, a position placed a number) costs a sum of those
// words: each a number of at most 1e30 in magnitude or the marker, they sum below 1e34 unless one
// of them is the marker.
template <class R>
KOLM_INLINE void name_stage_results_left_missing(std::int64_t type, std::int64_t npass, const R& d,
                                                 const TrayLayoutExtras& extras, double g, const R& x,
                                                 const TrayFilled& filled, const TrayStageGeometry<R>& r,
                                                 const double (&handed)[6]) noexcept {
  const double sum = handed[0] + handed[1] + handed[2] + handed[3] + handed[4] + handed[5];
  if (npass >= 1 && npass != numeric::IMISS && r.laid_out && sum < 1e34 &&
      (!filled.offset || numeric::plain_number(numeric::value(x)))) [[likely]]
    return;
  name_stage_results(type, npass, d, extras, g, x, filled, r);
}

}  // namespace kolm::trays
