// Cost of the detailed-model section sizing over the per-tray calls it makes: 100 stages of
// sieve, Ballast and float-valve trays, the diameter sized, once sized at the stage with the most
// liquid (one pass) and once with a later stage flooding more (the repeat). The reference runs the
// library's completion once at each sizing stage and the rating step at every stage of each pass
// on the same records, nothing else. Counter ratio: sizing time over reference time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "detailed_tray/tod_section_sizing.h"
#include "detailed_tray/tod_tray_step.h"
#include "numeric/real.h"
#include "support/tod_sizing_cells.h"

namespace dt = kolm::detailed_tray;
namespace kn = kolm::numeric;
namespace tr = kolm::detailed_tray::tod_real;
using kolm::testing::TodSizingCells;

namespace {

constexpr std::size_t kStages = 100;

struct Sizing {
  TodSizingCells cells;
  std::vector<std::int64_t> in;
  std::vector<double> real;
  void operator()() {
    cells.TODTRAYINT = in;
    cells.TODTRAYREAL = real;
    cells.TrayRealResult[0] = 0.0;
    cells.copy();
    benchmark::DoNotOptimize(cells.StageDPRes.data());
  }
};

// The per-tray calls alone: per sizing stage, the caller's records, the completion there and the
// rating step at every stage.
struct Steps {
  const TodSizingCells* cells = nullptr;
  std::vector<std::int64_t> in0, in;
  std::vector<double> real0, real, out = std::vector<double>(dt::kTodOutWords);
  std::vector<std::int64_t> checks = std::vector<std::int64_t>(dt::kTodCheckWords);
  std::vector<std::int64_t> sizing_stages;
  kolm::channel::ENGCTL ctl{};

  void traffic(std::size_t i) {
    real[tr::kLiquidDensity] = cells->LiqMassDensity[i];
    real[tr::kVapourDensity] = cells->VapMassDensity[i];
    real[tr::kLiquidViscosity] = cells->LiqViscosity[i];
    real[tr::kCarried30] = cells->VapViscosity[i];
    real[tr::kSurfaceTension] = cells->SurfaceTension[i];
    real[tr::kLiquidMass] = cells->LiqMassFlowRate[i];
    real[tr::kVapourMass] = cells->VapMassFlowRate[i];
  }
  void operator()() {
    for (const std::int64_t g : sizing_stages) {
      in = in0;
      real = real0;
      traffic(static_cast<std::size_t>(g - 1));
      const dt::TodView<double> r(real.data()), o(out.data());
      dt::TODAPPDEF<double>(in.data(), r, ctl, cells->DesignFloodFraction[0]);
      for (std::size_t i = 0; i < cells->stages; ++i) {
        traffic(i);
        dt::TODRATE1<double>(in.data(), r, o, checks.data(), ctl);
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
};

void sizing_case(benchmark::State& state, std::int64_t type, bool repeat) {
  TodSizingCells c = TodSizingCells::tray_section(type, kn::IMISS, kStages);
  c.DesignFloodFraction[0] = 0.8;
  if (repeat) c.VapMassFlowRate[kStages - 1] *= 1.2;  // the last stage, not the most loaded, floods more
  Sizing sizing{c, c.TODTRAYINT, c.TODTRAYREAL};
  sizing();
  const std::int64_t g = sizing.cells.SizingStageRes[0];
  Steps steps;
  steps.cells = &sizing.cells;
  steps.in0 = c.TODTRAYINT;
  steps.real0 = c.TODTRAYREAL;
  steps.ctl = c.ctl();
  steps.sizing_stages = {8};  // the first stage of the largest liquid load
  if (repeat) steps.sizing_stages.push_back(g);
  if (g != (repeat ? static_cast<std::int64_t>(kStages) : 8)) {
    state.SkipWithError("the section does not size where the case expects");
    return;
  }
  kolm::bench::compare(state, sizing, steps);
}

const bool registered = [] {
  struct Case {
    const char* name;
    std::int64_t type;
  };
  for (const Case c : {Case{"sieve", dt::kTodSieve}, Case{"ballast", dt::kTodBallast},
                       Case{"float_valve", dt::kTodFloatValve}}) {
    const std::string name(c.name);
    benchmark::RegisterBenchmark(("TodSectionSizing/one_pass/" + name).c_str(), sizing_case, c.type, false);
    benchmark::RegisterBenchmark(("TodSectionSizing/repeat/" + name).c_str(), sizing_case, c.type, true);
  }
  return true;
}();

}  // namespace
