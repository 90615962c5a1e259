// The tray rating and sizing drivers behind the entries QVKOLM_TRAYRT and QVKOLM_TRAYSZ (and
// their derivative entries), the rating core of one tray, and the user rating of one tray.
//
// Each driver is written once over its real type: tray_rating_driver<double> and
// tray_sizing_driver<double> are the base drivers, their Dual instantiations the twins behind the
// derivative entries. They take the entry's arguments unchanged (trays/tray_entry_args.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "kolm/engine.h"
#include "trays/pass_geometry.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_entry_args.h"
#include "trays/tray_method_records.h"

namespace kolm::trays {

// The base drivers with the entries' pointer arguments.
void TRAYRTDRV(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM));
void TRAYSZDRV(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM));

template <class R>
void tray_rating_driver(const TrayRatingArgs<R>& a);
template <class R>
void tray_sizing_driver(const TraySizingArgs<R>& a);

// Whether stages first .. last lie in the column's stages 1 .. nstg (or are none, last < first,
// whatever the bounds), the last no further than an array of reals can index: a stage beyond
// these would reach past the stage arrays.
inline bool stages_in_column(std::int64_t first, std::int64_t last, std::int64_t nstg) {
  // No column has more stages than an array of reals can index: a stage beyond that would form
  // the address of its cell by overflow.
  constexpr std::int64_t kIndexableStages = PTRDIFF_MAX / static_cast<std::int64_t>(sizeof(double));
  return last < first || (first >= 1 && last <= nstg && last <= kIndexableStages);
}
// Whether a driver call may run its stages: 1 to 4 passes and its stages in the column
// (stages_in_column). Otherwise no stage may run (a pass count beyond these would reach past the
// per-pass cells). stages_in_range says so in one history line, at any level.
inline bool stage_range_valid(std::int64_t npass, std::int64_t first, std::int64_t last, std::int64_t nstg) {
  return npass >= 1 && npass <= 4 && stages_in_column(first, last, nstg);
}
// The history line of a call whose stages may not run, within the 80 characters of a line at any
// value of its fields: " TRAY RATING: NO STAGE RATED, PASSES   5 STAGES     2     4 OF     5", each
// number in its column or, wider, in full after a blank, one at the marker 99999999 or above
// MISSING; where the numbers leave the line no room, it names what refuses the call (" TRAY
// SIZING: NO STAGE SIZED, PASSES OUT OF RANGE, STAGES OUT OF RANGE").
void say_stages_refused(std::string_view no_stage, std::int64_t npass, std::int64_t first, std::int64_t last,
                        std::int64_t nstg, const channel::ENGCTL& ctl);
inline bool stages_in_range(std::string_view no_stage, std::int64_t npass, std::int64_t first, std::int64_t last,
                            std::int64_t nstg, const channel::ENGCTL& ctl) {
  if (stage_range_valid(npass, first, last, nstg)) [[likely]]
    return true;
  say_stages_refused(no_stage, npass, first, last, nstg, ctl);
  return false;
}

// One tray as the rating core rates it at every stage of a call: the layout in millimetres, the
// hardware and the codes the driver derived. Counts given as IMISS are completed by the cap
// layout and kept for the later stages; the off-centre position is kept in the driver.
template <class R>
struct RatedTray {
  std::int64_t itray = 0;
  std::int64_t npass = 1;
  std::int64_t method = 0;        // flooding method
  R diam = 0.0;                   // column diameter (mm)
  R tspace = 0.0;                 // tray spacing (mm)
  PassArray<R> wtop{};            // top downcomer widths by kind (mm)
  PassArray<R> wbot{};            // bottom downcomer widths by kind (mm)
  PassArray<double> hstraight{};  // straight heights (mm)
  PassArray<R> hweir{};           // weir heights per pass (mm)
  PassArray<R> clearance{};       // clearances (mm)
  PassArray<std::int64_t> edge{}; // edge types per pass
  double capd = 0.0;              // cap diameter (m)
  PassArray<std::int64_t> ncaps{};
  PassArray<std::int64_t> nrows{};
  double capsp = 0.0;             // cap spacing (m)
  double skirt = 0.0;             // skirt height (m)
  std::int64_t valve_class = 0;
  std::int64_t thick_code = 0;
  std::int64_t deck_code = 0;
  std::int64_t material = 0;
  R vdens = 0.0;                  // valves per m2 of active area
  PassArray<std::int64_t> nvalv{};
  double deck = 0.0;              // deck thickness (mm)
  double lift = 0.0;              // valve lift (in)
  R holear = 0.0;                 // hole area / active area
  double holed = 0.0;             // hole diameter (m)
  R aermul = 1.0;                 // factor on the aeration factor
  R foam = 1.0;                   // system factor
  std::int64_t level = 0;         // diagnostic level
  std::int64_t section = 0;
  LayoutFault narrow;             // a downcomer narrower than any on the column (narrow_downcomer)
};

// The traffic of one stage as the core reads it (mass flows already times the over-design factor).
template <class R>
struct StageLoad {
  std::int64_t stage = 0;
  R vap = 0.0;       // vapour mass flow (kg/s)
  R liq = 0.0;       // liquid mass flow (kg/s)
  R rhov = 0.0;
  R rhol = 0.0;
  R visl = 0.0;      // liquid viscosity (Pa s)
  R sigma = 0.0;     // surface tension (mN/m)
};

// The pass geometry of a rating call: the layout is formed at the first stage the core rates and
// serves every later stage (the tray's hardware, and the off-centre position once placed, are the
// same on every stage of a call); each stage sets only its traffic.
template <class R>
struct StageGeometry {
  PassGeometry<R> g{typename PassGeometry<R>::Unwritten{}};
  bool formed = false;
  LayoutFault fault;  // what makes the layout one that cannot exist (impossible_layout), once formed
  SieveLayout<R> sieve;  // a sieve tray's layout terms, formed at the first stage its rating reads them
  // A valve tray as its rating method reads it: the hardware set at the first stage the method
  // rates, the stage's number, densities and surface tension at each stage.
  std::optional<ValveTray<R>> valve;
};

// Rates one tray: pass geometry, then the rating method of the tray type; for sieve and cap
// trays the downcomer flood of pass k is 100 / capacity ratio. out must be preset (missing).
// ofcwall (mm): the off-centre position of three and four passes, RMISS to balance it; out: the
// position used. geo: the call's pass geometry (formed here at the first stage, rated_layout). A
// layout that cannot exist is not rated: out stays as preset.
template <class R>
void TRAYRTCORE(RatedTray<R>& tray, const StageLoad<R>& s, R& ofcwall, StageGeometry<R>& geo, TrayRating<R>& out,
                channel::ENGCTL& ctl);

// The layout of the call's pass geometry, formed at the first stage that asks (the stage's
// traffic in it; the off-centre position placed into ofcwall and the tray's width cells), and what
// makes it one that cannot exist (layout_fault; nothing where it can).
template <class R>
LayoutFault rated_layout(RatedTray<R>& tray, const StageLoad<R>& s, R& ofcwall, StageGeometry<R>& geo);

// The inputs of a pass-geometry call from a tray's layout (mm) and the traffic of the stage.
template <class R>
void fill_pass_geometry(const PassArray<R>& wtop, const PassArray<R>& wbot, const PassArray<double>& hstraight,
                        const PassArray<R>& hweir, const PassArray<R>& clearance, const R& diam, const R& acol,
                        const R& vap, const R& liq, const R& rhol, const R& tspace,
                        const PassArray<std::int64_t>& count, const R& count_default, const R& x,
                        PassGeometry<R>& g);

// What makes a tray's layout, formed into g (of the tray's real type, or in values), one that
// cannot exist: a downcomer narrower than any on the column (told from the widths as the host gave
// them), else what impossible_layout finds (valve: a tray whose rating reads its valve counts).
template <class R, class G>
LayoutFault layout_fault(const RatedTray<R>& t, const PassGeometry<G>& g, bool valve) {
  return t.narrow.any() ? t.narrow : impossible_layout(t.npass, g, valve);
}

// Whether the layout of npass passes has an off-centre downcomer, whose position the pass
// geometry places.
inline bool off_centre_layout(std::int64_t npass) { return npass != 1 && npass != 2; }

}  // namespace kolm::trays
