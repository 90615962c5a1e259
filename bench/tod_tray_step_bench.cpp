// Cost of the per-tray step of the detailed tray model over the single-point calculation it runs:
// the rating step per tray type with pass-through stand-ins for the default layout and the weir
// geometry (the step's own copies), then with the library's own services; the completion alone
// against the single-point calculation (the step's own share); and the twin's step against the
// twin's single-point calculation at 1, 10 and 100 directions. Counter ratio: time over
// single-point time per call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_point_fixture.h"
#include "detailed_tray/tod_tray_step.h"
#include "numeric/real.h"

namespace dt = kolm::detailed_tray;
namespace kn = kolm::numeric;
using kn::Dual;

namespace {

// The default layout as a pass-through: each code and value to its output position, the rest
// missing.
template <class R>
void passing_default(const R&, double, const R&, const R&, const dt::TODDEFIN_I& i, const dt::TODDEFIN_R<R>& r,
                     dt::TODDEFOUT_I& oi, dt::TODDEFOUT_R<R>& o, kolm::channel::ENGCTL&, const dt::LayoutSizers&) {
  oi.TrayType = i.TrayType;
  oi.NumberOfPasses = i.NumberOfPasses;
  oi.FloodingMethod = i.FloodingMethod;
  oi.TrayWord4 = i.TrayWord4;
  oi.DowncomerVelocityMethod = i.DowncomerVelocityMethod;
  oi.BallastValveType = i.BallastValveType;
  oi.FlexitrayValveType = i.FlexitrayValveType;
  oi.FloatValveType = i.FloatValveType;
  oi.BubbleCapSizeCode = i.BubbleCapSizeCode;
  oi.SkirtHeightCode = i.SkirtHeightCode;
  oi.NumberOfValves = i.NumberOfValves;
  oi.NumberOfCaps = i.NumberOfCaps;
  oi.ValveThicknessCode = i.ValveThicknessCode;
  oi.ValveMaterialCode = i.ValveMaterialCode;
  oi.TrayWord17 = i.TrayWord17;
  oi.NumberOfHoles = i.NumberOfHoles;
  o.Diameter = r.Diameter;
  o.TraySpacing = r.TraySpacing;
  o.WeirHeight = r.WeirHeight;
  o.HoleDiameter = r.HoleDiameter;
  o.HoleAreaPercent = r.HoleAreaPercent;
  o.DeckThickness = r.DeckThickness;
  o.SystemFactor = r.SystemFactor;
  o.AerationFactorMultiplier = r.AerationFactorMultiplier;
  o.Clearance = r.Clearance;
  o.MinDowncomerAreaFraction = r.MinDowncomerAreaFraction;
  o.AllowedPressureDrop = r.AllowedPressureDrop;
  o.AllowedFloodPercent = r.AllowedFloodPercent;
  o.AllowedBackupPercent = r.AllowedBackupPercent;
  o.SystemLimitLiquidPercent = r.SystemLimitLiquidPercent;
  o.MaxWeirLoad = r.MaxWeirLoad;
  o.MinWeirLoad = r.MinWeirLoad;
  o.OverDesignFactor = r.OverDesignFactor;
  o.ValveDensity = r.ValveDensity;
  o.BubbleCapDensity = r.BubbleCapDensity;
  o.ValveLegHeight = r.ValveLegHeight;
  o.BubbleCapDiameter = r.BubbleCapDiameter;
  o.FloodPercent = r.FloodPercent;
}

// The weir geometry as a pass-through: its nine shape inputs returned unchanged.
template <class R>
void passing_weirs(const R&, const R&, const dt::TODSWBIN_I&, const dt::TODSWBIN_R<R>& in, dt::TODSWBOUT_R<R>& out) {
  out.SweepDepth = in.SweepDepth;
  out.EndWidth = in.EndWidth;
  out.SecondEndWidth = in.SecondEndWidth;
  out.LegLength = in.LegLength;
  out.MiddleLength = in.MiddleLength;
  out.SideBlockedFraction = in.SideBlockedFraction;
  out.CenterBlockedFraction = in.CenterBlockedFraction;
  out.InnerBlockedFraction = in.InnerBlockedFraction;
  out.OuterBlockedFraction = in.OuterBlockedFraction;
}

struct TrayCase {
  const char* name;
  std::int64_t type;
};
constexpr TrayCase kTrays[] = {{"caps", 1},        {"sieve", 2},        {"ballast", 3},
                               {"flexitray", 4},   {"float_valve", 5},  {"deck", 10}};

// One call on a tray record with its derivative columns (none for double).
template <class R>
struct Record {
  kolm::testing::TodTray t;
  std::vector<double> g_real, g_out;
  explicit Record(kolm::testing::TodTray tray) : t(std::move(tray)) {
    if constexpr (kn::is_dual<R>) {
      g_real.assign(dt::kTodRealWords * kn::g_pmax, 0.0);
      g_out.assign(dt::kTodOutWords * kn::g_pmax, 0.0);
      for (std::size_t i = 0; i < g_real.size(); ++i) g_real[i] = (i % 7 == 0) ? 1.0 : 0.0;
    }
  }
  dt::TodView<R> real() {
    if constexpr (kn::is_dual<R>) {
      return dt::TodView<R>(t.real.data(), g_real.data(), kn::g_pmax);
    } else {
      return dt::TodView<R>(t.real.data());
    }
  }
  dt::TodView<R> out() {
    if constexpr (kn::is_dual<R>) {
      return dt::TodView<R>(t.out.data(), g_out.data(), kn::g_pmax);
    } else {
      return dt::TodView<R>(t.out.data());
    }
  }
};

template <class R>
struct PointCall {
  Record<R> rec;
  void operator()() {
    dt::TODPOINT<R>(rec.t.in.data(), rec.real(), rec.out(), rec.t.checks.data(), rec.t.ctl);
    benchmark::DoNotOptimize(rec.t.out.data());
  }
};

template <class R>
struct StepCall {
  Record<R> rec;
  dt::TodLayoutCalls<R> calls;
  void operator()() {
    dt::tod_rate_tray<R>(rec.t.in.data(), rec.real(), rec.out(), rec.t.checks.data(), rec.t.ctl, calls);
    benchmark::DoNotOptimize(rec.t.out.data());
  }
};

// The completion alone, on the record as the step leaves it.
template <class R>
struct CompletionCall {
  Record<R> rec;
  dt::TodLayoutCalls<R> calls;
  void operator()() {
    dt::tod_complete_layout<R>(rec.t.in.data(), rec.real(), rec.t.ctl, kn::RMISS, calls);
    benchmark::DoNotOptimize(rec.t.real.data());
  }
};

template <class R>
void step_case(benchmark::State& state, TrayCase c, bool own_services) {
  const int p = kn::is_dual<R> ? static_cast<int>(state.range(0)) : 0;
  kn::set_active_directions(p);
  dt::TodLayoutCalls<R> calls;
  if (!own_services) calls = dt::TodLayoutCalls<R>{passing_default<R>, passing_weirs<R>};
  StepCall<R> step{Record<R>(kolm::testing::tray_of(c.type, 1)), calls};
  PointCall<R> point{Record<R>(kolm::testing::tray_of(c.type, 1))};
  step();  // the record as the step leaves it, for both
  point.rec.t = step.rec.t;
  kolm::bench::compare(state, step, point);
  kn::set_active_directions(0);
}

// The step's own cost: the completion alone against the single-point calculation (ratio).
void completion_case(benchmark::State& state, TrayCase c, bool own_services) {
  dt::TodLayoutCalls<double> calls;
  if (!own_services) calls = dt::TodLayoutCalls<double>{passing_default<double>, passing_weirs<double>};
  CompletionCall<double> completion{Record<double>(kolm::testing::tray_of(c.type, 1)), calls};
  completion();
  PointCall<double> point{Record<double>(completion.rec.t)};
  kolm::bench::compare(state, completion, point);
}

const bool registered = [] {
  for (const TrayCase& c : kTrays) {
    const std::string name(c.name);
    benchmark::RegisterBenchmark(("TodTrayStep/stand_ins/" + name).c_str(), step_case<double>, c, false);
    benchmark::RegisterBenchmark(("TodTrayStep/own_services/" + name).c_str(), step_case<double>, c, true);
    if (c.type != dt::kTodOtherDeck) {
      benchmark::RegisterBenchmark(("TodTrayCompletion/stand_ins/" + name).c_str(), completion_case, c, false);
      benchmark::RegisterBenchmark(("TodTrayCompletion/own_services/" + name).c_str(), completion_case, c, true);
    }
    benchmark::RegisterBenchmark(("TodTrayStepTwin/stand_ins/" + name).c_str(), step_case<Dual>, c, false)
        ->Apply(kolm::bench::directions);
  }
  return true;
}();

}  // namespace
