// Which inputs the exported tray layout services can use, and whether what a worker produced is a
// layout.
//
// An input refused for its value (below zero, not above zero where nothing passes at zero, not a
// number) is taken as the input missing first (refused_as_missing). A service whose inputs no
// geometry or correlation can use (a pass count outside 1 to 4, flows of zero where the diameter
// is sized, a system factor or hole diameter of zero, a count below zero, a design percent of flood
// above 150, an active area that is all gone) returns every output missing: reals RMISS, integers
// IMISS. So does a call whose results hold a value that is not a finite number or (for the
// services whose every result is a length, area, load or fraction) one below zero; the weir
// lengths and widths are screened cell by cell, and the default layout's lengths below zero
// become missing one by one. The screens read the inputs as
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

// How a service refuses a real input for its value, as the section entries refuse the word it
// stands for. A refused input is taken as the input missing, the marker (refused_as_missing), so
// that the service forms from it bit for bit what it forms from a missing one: its default where
// it has one, else no value and only what is formed from it missing. -inf is a value below 0.
enum class Refused : std::uint8_t {
  not_a_number,    // a value of 0 or below has its meaning (a diameter that is sized, a default)
  not_finite,      // not a number or -inf: any finite value is one (an allowed drop or percent)
  below_zero,      // below 0 or not a number: a length, a width, a density of parts, a load, a factor
  not_above_zero,  // 0 or below or not a number: a diameter, a spacing, a clearance, a fluid density
};
inline void refused_as_missing(double& c, Refused rule) {
  if (c > 0.0) [[likely]]
    return;
  const bool refused = std::isnan(c) || (rule == Refused::not_above_zero && c <= 0.0) ||
                       (rule == Refused::below_zero && c < 0.0) || (rule == Refused::not_finite && c == -HUGE_VAL);
  if (refused) c = numeric::RMISS;
}

// Each input of a service refused for its value taken as missing (refused_as_missing), by the rule
// of the word each stands for. The default layout: flows below 0, densities not above 0; the tray
// spacing, hole area, clearance and over-design factor not above 0; the weir height, hole
// diameter, deck thickness, system factor, wet multiplier, liquid percent of the system limit,
// weir loads, valve and cap densities, cap diameter and leg height below 0; the allowed drop,
// flood and backup and the least downcomer area fraction not finite; the diameter, design percent
// of flood, surface tension and least downcomer area (whose value of 0 or below has its meaning)
// not a number.
void refused_as_missing(double& lmass, double& vmass, double& rhol, double& rhov, TODDEFIN_R<double>& in_r);
// The downcomer balance: the diameter, tray spacing, densities and design percent of flood not
// above 0; the widths, position, liquid flow, system factor and least area fraction below 0.
void refused_as_missing(TODDCBIN_R<double>& in_r);
// The layout geometry: the diameter and liquid density not above 0; the widths, position, liquid
// flow and least weir load below 0.
void refused_as_missing(TODGEOIN_R<double>& in_r);
// The swept-back and picket-fence weirs: the diameter and liquid density not above 0; the liquid
// flow and every other cell below 0 (widths, position, weir loads, the weir's lengths and blocked
// fractions).
void refused_as_missing(double& lmass, double& rhol, TODSWBIN_R<double>& in_r);
// Weir lengths and downcomer widths: the diameter not above 0; every length and the position below 0.
void refused_as_missing(double& diam, WeirsAndWidths<double>& w);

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
