// The steps of the single-point tray calculation over one work record.
//
// TODPOINT runs the steps in order on a TodWork record that lives in its call; the operating-
// diagram calculator runs the same steps with its two differences (valve count and sieve holes,
// TodPointOptions::diagram). Each step is its own frame, never inlined into its caller, so that
// in the twin only the work record and the deepest step with its callees are live on the stack.
#pragma once

#include <cstdint>

#include "channel/engctl.h"
#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/valve_correlations.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

struct TodPointOptions {
  // The diagram calculator's set-up: the valve count and density are completed from each other
  // without writing back, and a given number of sieve holes sets the hole area.
  bool diagram = false;
};

// Downcomer runs of the layout.
inline constexpr int kSide = 0;
inline constexpr int kCentre = 1;
inline constexpr int kOffCentre = 2;

template <class R>
struct TodWork {
  // Codes.
  std::int64_t method_read = numeric::IMISS;  // integer word 3 as read
  std::int64_t method = numeric::IMISS;       // flooding method in force
  std::int64_t passes = numeric::IMISS;
  std::int64_t type = numeric::IMISS;
  std::int64_t valve_code = numeric::IMISS;
  std::int64_t cap_size = numeric::IMISS;
  std::int64_t dcv_kind = numeric::IMISS;     // downcomer design-velocity correlation
  std::int64_t flex_type = 0;                 // Flexitray valve type; -1: valve code off the table
  std::int64_t float_code = numeric::IMISS;
  std::int64_t layout_mode = numeric::IMISS;
  std::int64_t ndc = numeric::IMISS;          // downcomers of the multiple-downcomer layout
  std::int64_t sub_code = numeric::IMISS;     // tray type 10
  std::int64_t deck_rated = numeric::IMISS;   // tray type 10: rated with the correlations of its deck
  std::int64_t valves = numeric::IMISS;       // number of valves in force
  std::int64_t caps = numeric::IMISS;
  double metal_density = numeric::RMISS;
  double riser_area = numeric::RMISS;         // in2 per cap
  bool rate = true;                           // false: the record cannot be rated (outputs stay missing)
  bool geometry0 = false;                     // layout mode 0 geometry (trays other than type 10)

  static constexpr double M = numeric::RMISS;

  // Inputs.
  R ts = M, d = M, sf = M, lf = M;
  R hw[4] = {M, M, M, M};
  R clr[3] = {M, M, M}, wtop[3] = {M, M, M}, wbot[3] = {M, M, M};
  R hole_d = M, hole_pct = M, deck_t = M, wetmul = M, drymul = M;
  TodTraffic<R> t{M, M, M, M, M, M};  // vapour and liquid mass flows (after the load factor), properties
  R vdens = M, leg = M, vthick = M, capd = M, capdens = M, off_pos = M;
  R froth = M;

  // Derived properties.
  R sigma_mn = M, rhov_lb = M, rhol_lb = M, drho = M, flxfac = M, area = M;
  R ql = M, qv = M;  // liquid and vapour volumetric flows

  // Geometry.
  R dc_top[3] = {M, M, M}, dc_bot[3] = {M, M, M};   // downcomer areas by run
  R chord[3] = {M, M, M};               // weir chords: side, centre, off-centre inner
  R chord_out = M;              // off-centre outer chord
  R chord_side_bot = M;         // side chord at the bottom width
  R side_weir = M;              // side weir length: its chord, or the developed length of a modified weir
  R swept_area = M;             // area cut off behind a modified side weir
  R frac[4] = {M, M, M, M};                // open fractions: side, centre, off-centre inner, outer
  R total_weir = M, net = M, active = M, flow_path = M, hw_mean = M, clr_mean = M;
  R fpl[4] = {M, M, M, M};                 // flow-path lengths of the passes (2 to 4 passes)
  R open_area = M;              // tray type 10: hole area
  R gap = M;                    // caps: clear gap between neighbouring caps
  R deck_clear = M, wet_a = M, wet_b = M;  // tray type 10: clear-liquid height, wet-drop coefficient and exponent
  R dc_area_used = M, clear_area_used = M;  // multiple downcomers and tray type 10
  R row_area = M, row_perimeter = M, mid_area = M, mid_perimeter = M;  // multiple downcomers

  // Hydraulics.
  R flood = M, capratio = M, dry = M, wet = M, total = M, backup = M, backup_pct = M, clear_liquid = M, gradient = M, cap_crest = M;
  R syslim_pct = M, aeration = M, crest = M;
  bool drops_missing = false;               // no pressure drop nor backup can be rated
};

// Whether the tray has a system factor (below the missing marker). Without one it has no flood:
// the percent of flood, its capacity ratio and the downcomer velocities in percent of the design
// velocity (which the factor scales) stay missing, and the checks on them silent; the factor
// enters nothing else.
template <class R>
bool tod_system_factor_given(const TodWork<R>& w) {
  return numeric::value(w.sf) < numeric::RMISS;
}

// The steps, in the order TODPOINT runs them.
template <class R>
void tod_codes(const std::int64_t* in, TodWork<R>& w);
template <class R>
void tod_inputs(const TodView<R>& real, TodWork<R>& w);
template <class R>
void tod_properties(const TodView<R>& real, TodWork<R>& w);
template <class R>
void tod_geometry_mode0(const std::int64_t* in, const TodView<R>& real, TodWork<R>& w);
template <class R>
void tod_modified_side_weir(const std::int64_t* in, const TodView<R>& real, TodWork<R>& w);
template <class R>
void tod_geometry_plain(TodWork<R>& w);
template <class R>
void tod_geometry_multiple(const TodView<R>& real, TodWork<R>& w);
template <class R>
void tod_geometry_deck(const TodView<R>& real, TodWork<R>& w);
template <class R>
void tod_valves_caps(std::int64_t* in, const TodView<R>& real, const TodView<R>& out, TodWork<R>& w,
                     const TodPointOptions& opt);
template <class R>
void tod_flooding(TodWork<R>& w, channel::ENGCTL& engctl);
template <class R>
void tod_drops(const std::int64_t* in, TodWork<R>& w, channel::ENGCTL& engctl);
template <class R>
void tod_system_limit(const std::int64_t* in, const TodView<R>& real, TodWork<R>& w, channel::ENGCTL& engctl);
template <class R>
void tod_outputs(const std::int64_t* in, const TodView<R>& real, const TodView<R>& out, TodWork<R>& w);
template <class R>
void tod_aeration_crest(const TodView<R>& out, TodWork<R>& w);
template <class R>
void tod_downcomers(const TodView<R>& out, TodWork<R>& w);
template <class R>
void tod_checks(const TodView<R>& real, const TodView<R>& out, const TodWork<R>& w, std::int64_t* checks,
                const TodDiagramChecks* diagram = nullptr);

// The records the correlations take, formed from the prepared tray: a valve deck with its lift
// model and valve code, the downcomer of the backup, the sieve, cap and generic decks.
template <class R>
TodValveDeck<R> tod_valve_deck(const TodWork<R>& w, std::int64_t lift_type, std::int64_t code);
template <class R>
TodBackupIn<R> tod_backup_in(const TodWork<R>& w);
template <class R>
TodSieveDeck<R> tod_sieve_deck(const TodWork<R>& w);
template <class R>
TodCapDeck<R> tod_cap_deck(std::int64_t skirt, const TodWork<R>& w);
template <class R>
TodGenericDeck<R> tod_generic_deck(const TodWork<R>& w);

// The groups of steps as the diagram calculator takes them: the entry values of the output part
// and the flags; the codes, inputs, geometry and counts (w.rate false: the record cannot be rated,
// nothing further runs); the hydraulics and outputs of the operating point. The design checks
// (tod_checks) and the write-back of the flooding method in force follow.
template <class R>
void tod_entry(const TodView<R>& out, std::int64_t* checks);
template <class R>
void tod_prepare(std::int64_t* in, const TodView<R>& real, const TodView<R>& out, TodWork<R>& w,
                 const TodPointOptions& opt);
template <class R>
void tod_operating_point(const std::int64_t* in, const TodView<R>& real, const TodView<R>& out, TodWork<R>& w,
                         channel::ENGCTL& engctl);

// All steps on one record; the diagram calculator's operating point passes its options.
template <class R>
std::int64_t tod_point_steps(std::int64_t* in, const TodView<R>& real, const TodView<R>& out, std::int64_t* checks,
                             channel::ENGCTL& engctl, const TodPointOptions& opt);

}  // namespace kolm::detailed_tray
