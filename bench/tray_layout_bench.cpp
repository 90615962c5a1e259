// Tray layout services: the default layout with the diameter sized by each routine of the
// capacity dispatch and with the layout given, the downcomer balance of a four-pass tray by both
// constructions, the swept-back weir through the leg iteration; and the cost of the default
// layout and weir twins against their base routines at 1, 10 and 100 directions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "detailed_tray/tray_layout_records.h"
#include "kolm/tray_layout.h"
#include "numeric/real.h"
#include "twin_cost.h"

namespace kn = kolm::numeric;
namespace dt = kolm::detailed_tray;
using kn::Dual;
using kn::IMISS;
using kn::RMISS;

namespace {

using namespace twin_cost;

// (tray type, flooding method) of each sizing routine; the last row gives diameter and passes.
struct DefaultRow {
  const char* name;
  std::int64_t tray, method;
};
constexpr DefaultRow kDefaultRows[] = {
    {"SIEVECAPSZ", 2, 1}, {"KHSIZE", 2, 9},  {"GLSZ", 2, 8},  {"VLVDIASZJ", 2, 5},
    {"BALSZ", 3, 8},      {"FLXSZ", 4, 7},   {"FLTSZ", 5, 8}, {"layout given", 2, 8},
};

void TodDefault(benchmark::State& state) {
  const DefaultRow& row = kDefaultRows[state.range(0)];
  std::vector<std::int64_t> in_i(19, IMISS), out_i(20);
  std::vector<double> in_r(25, RMISS), out_r(30);
  in_i[0] = row.tray;
  in_i[2] = row.method;
  if (state.range(0) == static_cast<std::int64_t>(std::size(kDefaultRows)) - 1) {
    in_i[1] = 2;
    in_r[0] = 2.0;
  }
  const std::int64_t mode = 1;
  const double l = 12.0, v = 9.0, rl = 720.0, rv = 3.2;
  KOLM_ENGCTL ctl{};
  for (auto _ : state) {
    QVKOLM_TOD_DEFAULT(&mode, &l, &v, &rl, &rv, in_i.data(), in_r.data(), out_i.data(), out_r.data(), &ctl);
    benchmark::DoNotOptimize(out_r.data());
  }
  state.SetLabel(row.name);
}
BENCHMARK(TodDefault)->DenseRange(0, static_cast<int>(std::size(kDefaultRows)) - 1)->Name("QVKOLM_TOD_DEFAULT");

void TodBalance(benchmark::State& state) {
  const std::int64_t in_i[7] = {4, 1, 0, 0, 1, 2, state.range(0)};
  const double in_r[16] = {3.0, 0.6096, 0.25, 0.24, 0, 0, 0, 0, 0, 10.0, RMISS, 700.0, 3.0, 1.0, 0.1, RMISS};
  double out[20];
  KOLM_ENGCTL ctl{};
  for (auto _ : state) {
    QVKOLM_TOD_DCBALANCE(in_i, in_r, nullptr, out, &ctl);
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(state.range(0) == 0 ? "equal areas" : "equal flow paths");
}
BENCHMARK(TodBalance)->Arg(0)->Arg(1)->Name("TODDCBAL_4pass");

void TodWeirLeg(benchmark::State& state) {
  const std::int64_t in_i[4] = {1, 1, 3, 1};
  const double in_r[16] = {3.0, 0.3, 0.3, 0.25, 0.7, 0.0012, 0.02, RMISS, RMISS, RMISS, 0.3, 1.0, 1.0, 1.0, 1.0, 1.0};
  double out[9];
  for (auto _ : state) {
    QVKOLM_TOD_SWBACK_PICKET(28.0, 8.0, 700.0, 3.0, in_i, in_r, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(TodWeirLeg)->Name("TODSWBPF_leg_iteration");

// The default layout of a given four-pass layout by equal flow paths (two zero searches), every
// real input active.
template <class R>
struct DefaultCase {
  dt::TODDEFIN_I ii{};
  dt::TODDEFIN_R<R> ir{};
  dt::TODDEFOUT_I oi{};
  dt::TODDEFOUT_R<R> out{};
  KOLM_ENGCTL ctl{};
  R l = input<R>(12.0, 0), rl = input<R>(720.0, 1), rv = input<R>(3.2, 2);
  DefaultCase() {
    dt::for_each_cell(ii, [](std::int64_t& c) { c = IMISS; });
    dt::for_each_cell(ir, [&](auto& c) { c = RMISS; });
    ii.NumberOfPasses = 4;
    ii.OffCenterPlacement = 1;
    ii.CountMode = 0;
    ir.Diameter = input<R>(3.0, 3);
    ir.TraySpacing = input<R>(0.6096, 4);
    ir.WeirHeight = input<R>(0.05, 5);
    ir.HoleDiameter = input<R>(0.0127, 6);
    ir.HoleAreaPercent = input<R>(10.0, 7);
    ir.DeckThickness = input<R>(0.003, 8);
    ir.SystemFactor = input<R>(1.0, 9);
    ir.Clearance = input<R>(0.038, 10);
    ir.MinDowncomerAreaFraction = input<R>(0.1, 11);
    ir.FloodPercent = input<R>(80.0, 12);
  }
  void operator()() {
    dt::TODDEFLT<R>(l, 9.0, rl, rv, ii, ir, oi, out, ctl);
    benchmark::DoNotOptimize(&out);
  }
};

// The swept-back weir by the leg iteration with picket fences, every real input active.
template <class R>
struct WeirCase {
  dt::TODSWBIN_I ii{1, 1, 3, 1};
  dt::TODSWBIN_R<R> ir{};
  dt::TODSWBOUT_R<R> out{};
  R l = input<R>(28.0, 0), rl = input<R>(700.0, 1);
  WeirCase() {
    const double cells[16] = {3.0, 0.3, 0.3, 0.25, 0.7, 0.0012, 0.02, RMISS, RMISS, RMISS, 0.3, 1.0, 1.0, 1.0, 1.0, 1.0};
    int i = 0;
    dt::for_each_cell(ir, [&](R& c) {
      c = input<R>(cells[i], i + 2);
      ++i;
    });
  }
  void operator()() {
    dt::TODSWBPF<R>(l, rl, ii, ir, out);
    benchmark::DoNotOptimize(&out);
  }
};

BENCHMARK_TEMPLATE(template_twin, DefaultCase)->Apply(directions)->Name("TODDEFLT_twin");
BENCHMARK_TEMPLATE(template_twin, WeirCase)->Apply(directions)->Name("TODSWBPF_twin");

}  // namespace
