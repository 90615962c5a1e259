// Cost of finishing a 1000-point operating diagram and of the diagram's design checks.
//
// post/<real>: the finishing of a hand-made 1000-point sieve-tray diagram (resampled entrainment
// and capacity-fit curves, end point, envelope, lines, operating line, host units); the raw curves
// are restored before every call, and counter post_us is one finishing without the restore
// (from alternating blocks of restore + finishing and restore alone).
// checks: the design checks with the diagram's lower-limit point and entrainment evaluation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "bench_timing.h"
#include "detailed_tray/diagram_post.h"
#include "detailed_tray/tod_point.h"

namespace {

namespace dt = kolm::detailed_tray;
using kolm::numeric::Dual;
using kolm::numeric::RMISS;

constexpr std::int64_t kPoints = dt::kDiagramMaxPoints;
constexpr std::size_t kCells = kPoints + 1;

// A sieve-tray diagram whose lower limit meets the flood limit at its last point.
template <class R>
struct Diagram {
  std::array<std::vector<R>, 16> raw, curve;
  std::array<std::vector<R>, 6> line;
  std::vector<std::int64_t> codes = std::vector<std::int64_t>(kCells, kolm::numeric::IMISS);
  std::vector<R> x = std::vector<R>(kPoints, R(0.0));
  std::array<R, 2> op{};
  std::int64_t count = 0;
  dt::DiagramPostInput<R> in;
  dt::DiagramBlocks<R> blocks;

  Diagram() {
    for (auto& c : raw) c.assign(kCells, R(RMISS));
    for (auto& l : line) l.assign(2, R(RMISS));
    for (std::int64_t i = 0; i < kPoints; ++i) {
      const double l = 0.02 * static_cast<double>(i + 1);  // flood liquid load, kg/s
      x[i] = 0.002 * static_cast<double>(i + 1);
      const double flood = 20.0 - 0.5 * l;
      const double lower = 2.0 + 0.4 * l + 0.01 * l * l;
      const double values[8][2] = {{l, flood},
                                   {l, lower},
                                   {l, flood + 2.0 + 0.1 * std::sin(l)},
                                   {0.9 * l, flood + 1.0 - 0.02 * l},
                                   {0.8 * l, flood - 0.5 + 0.05 * l},
                                   {l, flood + 1.5 - 0.1 * l},
                                   {l, flood + 3.0 - 0.2 * l},
                                   {RMISS, RMISS}};
      for (int c = 0; c < 8; ++c) raw[2 * c][i] = values[c][0], raw[2 * c + 1][i] = values[c][1];
    }
    curve = raw;
    dt::DiagramCurve<R>* c[] = {&blocks.flood,       &blocks.lower,  &blocks.system, &blocks.capacity,
                                &blocks.entrainment, &blocks.backup, &blocks.drop,   &blocks.envelope};
    for (int k = 0; k < 8; ++k) *c[k] = {curve[2 * k].data(), curve[2 * k + 1].data()};
    blocks.min_liquid = {line[0].data(), line[1].data()};
    blocks.max_liquid = {line[2].data(), line[3].data()};
    blocks.operating = {line[4].data(), line[5].data()};
    blocks.codes = codes.data();
    blocks.operating_point = op.data();
    blocks.point_count = &count;
    in.n = kPoints;
    in.flood_stop = kPoints;
    in.flow_parameter = x.data();
    in.tray_type = dt::kTodSieve;
    in.capacity_fit = true;
    in.min_liquid = 1.0, in.max_liquid = 15.0, in.liquid = 6.0, in.vapour = 10.0;
    in.rho_l = 800.0, in.rho_v = 4.0, in.capacity_factor = std::sqrt(4.0 / 796.0);
    in.column_area = 2.0, in.net_area = 1.7, in.active_area = 1.4;
    in.liquid_unit = 4, in.vapour_unit = 5;
  }
  void restore() {
    for (std::size_t k = 0; k < raw.size(); ++k) std::copy(raw[k].begin(), raw[k].end(), curve[k].begin());
  }
};

template <class R>
void post(benchmark::State& state) {
  // The twin carries one direction.
  if constexpr (kolm::numeric::is_dual<R>) kolm::numeric::set_active_directions(1);
  Diagram<R> d;
  auto restore = [&] { d.restore(); };
  auto run = [&] {
    d.restore();
    benchmark::DoNotOptimize(dt::diagram_post(d.in, d.blocks));
  };
  for (auto _ : state) run();
  const benchmark::IterationCount block = 50;
  const kolm::bench::BestTimes best = kolm::bench::best_times(run, restore, block);
  state.counters["post_us"] = 1e6 * (best.a - best.b) / static_cast<double>(block);
  if constexpr (kolm::numeric::is_dual<R>) kolm::numeric::set_active_directions(0);
}

void checks(benchmark::State& state) {
  kolm::channel::ENGCTL ctl{};
  dt::TodCheckValues v;
  v.tray_type = dt::kTodSieve, v.method = 9, v.passes = 2, v.layout_mode0 = true;
  v.diameter = 1.5, v.tray_spacing = 0.6, v.flood_percent = 70.0, v.allowed_flood = 80.0, v.liquid_mass = 6.0;
  dt::TodDiagramChecks d;
  d.diagram_drawn = true, d.largest_envelope_liquid = 20.0, d.vapour_mass = 10.0, d.limit_code = dt::kTodSieve;
  d.flow_parameter = 0.6 * std::sqrt(4.0 / 800.0);
  d.tray.rhol = 800.0, d.tray.rhov = 4.0, d.tray.weir_height = 0.05, d.tray.weir_length = 1.2;
  d.tray.active_area = 1.4, d.tray.net_area = 1.7, d.tray.spacing = 0.6, d.tray.hole_diameter = 0.0127;
  d.tray.hole_percent = 12.0, d.max_entrainment = 10.0, d.ctl = &ctl;
  std::vector<std::int64_t> flags(100);
  for (auto _ : state) {
    std::fill(flags.begin(), flags.end(), kolm::numeric::IMISS);
    dt::tod_design_checks(v, flags.data(), &d);
    benchmark::DoNotOptimize(flags.data());
  }
}

BENCHMARK(post<double>)->Name("post/double")->Unit(benchmark::kMicrosecond);
BENCHMARK(post<Dual>)->Name("post/dual")->Unit(benchmark::kMicrosecond);
BENCHMARK(checks)->Name("checks")->Unit(benchmark::kMicrosecond);

}  // namespace
