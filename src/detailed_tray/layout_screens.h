// Which inputs the exported tray layout services can use, and whether what a worker produced is a
// layout.
//
// A service whose inputs no geometry or correlation can use (a diameter, spacing or density that
// is not above zero where no meaning is given to it, a flow below zero, a given length below zero,
// a pass count outside 1 to 4, a value that is not a number, an active area that is all gone)
// returns every output missing: reals RMISS, integers IMISS. So does a call whose results hold a
// value that is not a finite number or (for the services whose every result is a length, area,
// load or fraction) one below zero; the weir lengths and widths are screened cell by cell, and the
// default layout's lengths below zero become missing one by one. The screens read the inputs as
// the services take them in (host_words.h): a cell at or above the missing marker (+inf among
// them) is the marker itself, and -0 is +0.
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
#include "numeric/real.h"
#include "trays/no_value.h"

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
// no value, the marked not-a-number the tray section entries carry (trays/no_value.h), so that a
// correlation the services share with them forms from it what it forms there. Whether it was
// missing.
inline bool as_formed(double& c) {
  if (c != numeric::RMISS) [[likely]]
    return false;
  c = trays::no_value();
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

// The default layout (missing cells already the markers, a length of the tray's own parts below
// zero taken out): flows missing or at least zero and, when the diameter or the pass count is to be
// sized, above zero (a diameter of 0 or less is sized, as a missing one); densities missing or
// above zero (a vapour at or above the liquid density too); no real cell that is not a number, nor -inf but where 0 or
// less has a meaning (diameter, design percent of flood, surface tension, least downcomer area); a
// tray spacing, hole diameter, hole area, system factor and over-design factor missing or above
// zero; a weir height missing or at least zero (the clearance and the sizing are formed from it);
// a design percent of flood at most 150 where given; counts of valves, caps and holes not below
// zero.
bool default_layout_usable(double lmass, double vmass, double rhol, double rhov, const TODDEFIN_I& in_i,
                           const TODDEFIN_R<double>& in_r);
// A diameter above zero (a sized one of 0 or less is none: a least downcomer area fraction that
// leaves no active area can give it) and every real result finite (the markers are); with the
// traffic read as no value (formed), a result without a value (the diameter sized from it among
// them) is missing on its own.
bool default_layout_sound(const TODDEFOUT_R<double>& out_r, bool formed);

// The lengths of the tray's own parts that no other output is formed from: the deck thickness
// (output 5, and the valve thickness of a Flexitray valve type 12, which is the deck's), the
// valve leg height (output 23) and the cap diameter (output 25). One below zero (-inf too) is
// taken out of the input, so that the layout is completed as with that length missing, and the
// outputs formed from it are missing afterwards.
struct OwnPartLengths {
  bool deck = false, leg = false, cap = false;
};
OwnPartLengths take_out_negative_part_lengths(TODDEFIN_R<double>& in_r);
void drop_part_length_outputs(const OwnPartLengths& taken_out, const TODDEFOUT_I& out_i,
                              TODDEFOUT_R<double>& out_r);
// Each length or area the default layout gives below zero (a downcomer width or clearance that
// the bounds of a column or spacing of a fraction of a millimetre leave negative) missing.
void drop_negative_lengths(TODDEFOUT_R<double>& out_r);
// Each result above the missing marker (a suggested diameter for a tray spacing or system factor
// of 1e-300) reads as missing: it is the marker itself.
void exact_markers(TODDEFOUT_R<double>& out_r);

// The downcomer balance, each value missing or usable: a diameter above zero; in sizing mode
// flows, densities (a vapour at or above the liquid density too), system factor, tray spacing,
// least area fraction and a given design percent of flood usable; otherwise the widths that set
// the targets at least zero, and the liquid flow at least zero and its density above zero. Pass
// counts outside 1 to 4 and calls without a target rule are the worker's own refusal.
bool balance_usable(const TODDCBIN_I& in_i, const TODDCBIN_R<double>& in_r);

// The layout geometry: 1 to 4 passes, and each value missing or usable: a diameter above zero,
// the widths and the position that the pass count has at least zero, the liquid flow at least zero
// and its density above zero, and with a one-pass picket fence a minimum weir load at least zero.
bool geometry_usable(const TODGEOIN_I& in_i, const TODGEOIN_R<double>& in_r);

// The swept-back and picket-fence weirs: 1 to 4 passes, no cell that is not a number, and each
// value missing or usable: a diameter above zero, a liquid flow at least zero and its density
// above zero, the widths and position the pass count has at least zero, the maximum weir load
// above zero for a swept-back weir and the minimum weir load at least zero for a one-pass picket
// fence.
bool weirs_usable(double lmass, double rhol, const TODSWBIN_I& in_i, const TODSWBIN_R<double>& in_r);

// Valves or caps, each value missing or usable: a diameter above zero and a non-active fraction
// from 0 to below 1 (some active area left); a given count (mode other than 1) at least zero, else
// a density at least zero.
bool counts_usable(std::int64_t mode, std::int64_t count, double density, double diam, double frac);

// Weir lengths and downcomer widths: 1 to 4 passes, a diameter missing or above zero, every length
// and the position missing or at least zero.
bool widths_usable(double diam, std::int64_t npass, const WeirsAndWidths<double>& w);

}  // namespace kolm::detailed_tray
