// The load sweep of the operating diagram: the raw limit curves of one prepared tray.
//
// The sweep walks rays of constant flow parameter X = (L / V) sqrt(rhoV / rhoL) from the origin,
// X = i x step for points i = 1, 2, ..., and on each ray finds the loads of the flood, lower
// (weeping), system, pressure-drop, downcomer-backup, capacity-fit and entrainment limits. It
// stops at the first point where a limit crosses the lower limit (or turns back), or when X
// passes 4; a sweep that yields no point is repeated with the step grown by 1.05. What it hands
// on is one record: the raw curves (in the caller's arrays), the point count, the four stop
// indices, the bound, the turn-back mark and the flow-parameter table. The post-processing
// (end points, envelope, lines, units) works from that record alone.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "channel/engctl.h"
#include "detailed_tray/diagram_post.h"
#include "detailed_tray/limit_point.h"
#include "detailed_tray/tod_point_steps.h"
#include "detailed_tray/tod_record.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

inline constexpr std::size_t kDiagramArray = 1001;        // elements of a curve array
inline constexpr double kDiagramFirstStep = 0.002;
inline constexpr double kDiagramStepGrowth = 1.05;
inline constexpr double kDiagramBound = 4.0;              // largest flow parameter of a sweep

// The curves of the diagram, in the calculator's argument order.
enum DiagramCurveId : int {
  kFloodCurve = 0,
  kLowerCurve,
  kSystemCurve,
  kCapacityCurve,
  kEntrainmentCurve,
  kBackupCurve,
  kDropCurve,
  kEnvelopeCurve,
  kDiagramCurves
};

// The caller's curve arrays (1001 elements each): liquid and vapour loads of each curve.
template <class R>
struct DiagramCurves {
  std::array<R*, kDiagramCurves> liquid{};
  std::array<R*, kDiagramCurves> vapour{};
};

// How a repeated sweep finds its step: literally, sweep after sweep with the step grown by 1.05
// until one yields a point; or by the shortcut, which follows the first sweep's rays on its own
// grid up to X = 4 without storing, finds the first ray where a stop condition holds, and sweeps
// only with the first grown step whose 1000 points reach it (and the next, should that one not
// stop). Both give the same diagram unless a stop condition holds on an interval of X narrower
// than the first step.
enum class SweepRepeat { literal, shortcut };

// The raw sweep.
template <class R>
struct DiagramSweep {
  std::int64_t n = 0;                // points of the diagram; 0: no diagram was drawn
  std::int64_t flood_crossing = 0;   // point where the lower limit reached the flood limit
  std::int64_t backup_stop = 0;      // point where the backup limit met the lower limit or turned back
  std::int64_t drop_stop = 0;        // point where the pressure-drop limit met the lower limit or turned back
  std::int64_t system_crossing = 0;  // point where the system limit fell to the lower limit
  std::int64_t bound = 0;            // first point whose flow parameter passed 4
  bool backup_turned_back = false;   // the bubble-cap backup limit turned back
  bool capacity_fit = false;         // the capacity-fit curve was computed
  double step = kDiagramFirstStep;   // flow-parameter step of the sweep that gave the diagram
  std::vector<R> x;                  // flow parameter of point i at x[i - 1] (1001 elements)
  // Work of the sweep: sweeps run, root-find evaluations, and the points whose bracket held no
  // sign change (the finder's last iterate was taken) by curve.
  std::int64_t sweeps = 0;
  std::int64_t evaluations = 0;
  std::array<std::int64_t, kDiagramCurves> unbracketed{};
};

// The tray as the sweep reads it, from the prepared work record and the inputs.
template <class R>
struct DiagramTray {
  std::int64_t type = 0;            // tray type code
  std::int64_t effective_type = 0;  // type 10 by its sub-code 0, 1, 2: 2, 3, 4; else the type (10: none)
  std::int64_t method = 0;          // flooding method in force
  std::int64_t ballast_method = 0;  // integer word 32
  std::int64_t colwell = 0;         // integer word 4, the lower-limit option
  std::int64_t skirt = 0;           // skirt code of a bubble-cap tray
  std::int64_t codes[3] = {0, 0, 0};  // valve thickness, deck thickness and valve material codes
  R rhol = 0.0, rhov = 0.0, s = 0.0, s_ratio = 0.0;  // s = sqrt(rhoV / dRho), s_ratio = sqrt(rhoV / rhoL)
  R lmin = 0.0, lmax = 0.0;         // minimum and maximum liquid loads (kg/s); no value without the weir load
  R drop_target = 0.0;              // pressure drop at the limit (mm of liquid)
  R system_factor = 0.0;            // real word 2; no value where missing
  R flood_target = 0.0;             // system factor x allowed percent of flood
  double backup_target = 0.0;       // allowed backup (percent); passive
  double entrainment_target = 0.0;  // allowed entrainment as a fraction; passive
  R allowed_flood = 0.0;            // real word 35 (percent); no value where missing
  R system_percentage = 0.0;        // real word 32: load percentage of the system limit
  // Whether the limits have their targets: a limit whose target is missing draws no curve (its
  // arrays stay missing), stops no sweep and governs no envelope point; an allowed percent of flood
  // of 0 or less puts no flood limit at any load (no diagram). A flood target without a value (a
  // missing system factor or allowed flood) gives every flood point, and so every point of the
  // diagram, none.
  bool flood_limit = true;        // allowed percent of flood not 0 or less (real word 35)
  bool drop_limit = true;         // allowed pressure drop (real word 26)
  bool backup_limit = true;       // allowed backup (real word 36)
  bool system_limit = true;       // system limit by SYSLIMNC: its load percentage (real word 32)
  bool entrainment_limit = true;  // allowed entrainment (real word 32)
};

// The sweep's reading of the prepared tray.
template <class R>
DiagramTray<R> diagram_tray(const std::int64_t* in, const TodView<R>& real, const TodWork<R>& w);

// The tray as the lower-limit point reads it, in the real type T (R, or double for a reading
// with values only): the valve code is the one of the deck's lift model.
template <class T, class R>
LimitPointTray<T> diagram_limit_tray(const TodWork<R>& w, std::int64_t effective_type) {
  const auto as = [](const R& x) -> T {
    if constexpr (std::is_same_v<T, double>) {
      return numeric::value(x);
    } else {
      return x;
    }
  };
  LimitPointTray<T> lp;
  lp.rhol = as(w.t.rhol);
  lp.rhov = as(w.t.rhov);
  lp.weir_height = as(w.hw_mean);
  lp.weir_length = as(w.total_weir);
  lp.active_area = as(w.active);
  lp.net_area = as(w.net);
  lp.spacing = as(w.ts);
  lp.hole_diameter = as(w.hole_d);
  lp.hole_percent = as(w.hole_pct);
  lp.valve_code = effective_type == kTodFlexitray
                      ? w.flex_type
                      : (effective_type == kTodFloatValve ? w.float_code : w.valve_code);
  lp.valves = w.valves;
  lp.leg_height = as(w.leg);
  lp.deck_thickness = as(w.deck_t);
  return lp;
}

// Whether the tray's flooding method and type give a flood point at all, so that a diagram can
// be drawn (an allowed percent of flood of 0 or less gives none).
template <class R>
bool diagram_has_flood_point(const DiagramTray<R>& tray);

// Sweeps the prepared tray into the curve arrays (elements 0 to 999 of each reset to 1e35 at the
// start of every sweep) and returns the raw record. The tray must have a flood point and a lower
// limit with a value (lower_limit_has_value).
template <class R>
DiagramSweep<R> diagram_sweep(const TodWork<R>& w, const DiagramTray<R>& tray, const DiagramCurves<R>& curves,
                              channel::ENGCTL& ctl, SweepRepeat repeat = SweepRepeat::shortcut);

#define KOLM_DIAGRAM_SWEEP_DECLARE(R)                                                                              \
  extern template DiagramTray<R> diagram_tray<R>(const std::int64_t*, const TodView<R>&, const TodWork<R>&);     \
  extern template bool diagram_has_flood_point<R>(const DiagramTray<R>&);                                        \
  extern template DiagramSweep<R> diagram_sweep<R>(const TodWork<R>&, const DiagramTray<R>&,                     \
                                                   const DiagramCurves<R>&, channel::ENGCTL&, SweepRepeat);
KOLM_DIAGRAM_SWEEP_DECLARE(double)
KOLM_DIAGRAM_SWEEP_DECLARE(numeric::Dual)
#undef KOLM_DIAGRAM_SWEEP_DECLARE

}  // namespace kolm::detailed_tray
