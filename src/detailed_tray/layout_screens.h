// Which inputs the exported tray layout services can use, and whether what a worker produced is a
// layout.
//
// The services take every input in through their intakes first (layout_entries.cpp): a value its
// class refuses (a magnitude below zero, one without meaning at zero too at zero, a code that
// selects nothing, anything not a number or -inf) is already the input missing, -0 is +0, and a
// cell at or above the missing marker is the marker itself. A service whose inputs no geometry or
// correlation can then use (flows of zero where the diameter is sized, a system factor or hole
// diameter of zero, a design percent of flood above 150, a pass count outside 1 to 4, no active
// area left) returns every output missing: reals RMISS, integers IMISS. So does a call whose
// results hold a value that is not a finite number or (for the services whose every result is a
// length, area, load or fraction) one below zero; the weir lengths and widths are screened cell by
// cell, and the default layout's lengths below zero become missing one by one.
//
// A missing input is no such input: where the layout gives it no meaning (a flow, a density, a
// diameter, a width the call starts from), the worker reads it as no value (not a number), so that
// exactly the results formed from it are missing and every other result stands; a choice made by
// comparing it is the choice the marker makes (numeric::compared).
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "detailed_tray/tray_layout_records.h"
#include "numeric/no_value.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

// Every cell of a real record the missing marker or a finite value at least 0.
template <class Record>
bool lengths_sound(const Record& r) {
  bool sound = true;
  for_each_cell(
      r, [&sound](const double& c) { sound = sound && (c == numeric::RMISS || (c >= 0.0 && c < numeric::RMISS)); });
  return sound;
}

// A real input the service has no meaning for when missing, as its worker reads it: the marker is
// no value, the marked not-a-number the tray section entries carry (numeric/no_value.h), so that a
// correlation the services share with them forms from it what it forms there. Whether it was
// missing.
inline bool as_formed(double& c) {
  if (c != numeric::RMISS) [[likely]]
    return false;
  c = numeric::no_value_nan();
  return true;
}
// Every real cell of a record as_formed; whether any was missing.
template <class Record>
bool as_formed_record(Record& r) {
  bool formed = false;
  for_each_cell(r, [&formed](double& c) { formed = as_formed(c) || formed; });
  return formed;
}

// Each cell without a value (formed from a missing input) the marker.
template <class Record>
void formed_cells_missing(Record& r) {
  for_each_cell(r, [](auto& c) {
    if constexpr (!std::is_integral_v<std::remove_reference_t<decltype(c)>>) {
      if (std::isnan(c)) c = numeric::RMISS;
    }
  });
}

// A service whose every result is a length, area, load or fraction: out missing, the worker run
// when the inputs are usable, and out missing again unless what it wrote is lengths. With an
// input read as no value (formed), a result without a value is missing on its own.
template <class Record, class Worker>
void run_screened(Record& out, bool usable, bool formed, Worker&& worker) {
  mark_missing(out);
  if (usable) worker();
  if (formed) formed_cells_missing(out);
  if (!lengths_sound(out)) mark_missing(out);
}

// A pass count the services lay out: 1 to 4.
inline bool has_passes(std::int64_t n) { return n >= 1 && n <= 4; }

// The default layout, its inputs taken in: flows above zero (or missing) when the diameter or the
// pass count is to be sized (a diameter of 0 or less is sized, as a missing one); a hole diameter
// and system factor not zero; a design percent of flood at most 150 where given. (A vapour at or
// above the liquid density is laid out: every correlation beneath floors the density difference at
// 5 % of the liquid density.)
bool default_layout_usable(double lmass, double vmass, const TODDEFIN_I& in_i, const TODDEFIN_R<double>& in_r);
// A diameter above zero (a sized one of 0 or less is none: a least downcomer area fraction that
// leaves no active area can give it) and every real result finite (the markers are); with the
// traffic read as no value (formed), a result without a value (the diameter sized from it among
// them) is missing on its own.
bool default_layout_sound(const TODDEFOUT_R<double>& out_r, bool formed);

// Each length or area the default layout gives below zero (a downcomer width or clearance that
// the bounds of a column or spacing of a fraction of a millimetre leave negative) missing.
void drop_negative_lengths(TODDEFOUT_R<double>& out_r);
// Each result above the missing marker (a suggested diameter for a tray spacing or system factor
// of 1e-300) reads as missing: it is the marker itself.
void exact_markers(TODDEFOUT_R<double>& out_r);

// The downcomer balance, its inputs taken in: in sizing mode a system factor not zero. Pass counts
// outside 1 to 4 and calls without a target rule are the worker's own refusal.
bool balance_usable(const TODDCBIN_I& in_i, const TODDCBIN_R<double>& in_r);

// The swept-back and picket-fence weirs, their inputs taken in: 1 to 4 passes, and a maximum weir
// load not zero for a swept-back weir.
bool weirs_usable(const TODSWBIN_I& in_i, const TODSWBIN_R<double>& in_r);

}  // namespace kolm::detailed_tray
