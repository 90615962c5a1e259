// Cost of the tray-section rating with the detailed tray model: a 100-stage rating through
// TOD_TRAYRT against the 100 single-tray steps it makes (the rating step and the highest-liquid-
// load copy on the same records), per tray type and pass count, with the layout given and with
// every stage's layout completed and its diameter sized; and G_TOD_TRAYRT at 0 (values only), 1,
// 10 and 100 directions against TOD_TRAYRT, on a 100-stage section of two-pass sieve trays and on
// 5-stage sections of every tray type (TodSectionRatingTwin/5_stages/...). Counter "ratio": the
// first over the second, per call; forward differences would cost p + 1 base calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench_timing.h"
#include "tod_section_cases.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_section_rating.h"
#include "detailed_tray/tod_tray_step.h"
#include "numeric/real.h"
#include "support/tod_rating_cells.h"

namespace dt = kolm::detailed_tray;
using kolm::testing::TodRatingCells;

namespace {

constexpr std::size_t kStages = 100;

struct SectionCase {
  const char* name;
  std::int64_t type, passes;
};
constexpr SectionCase kCases[] = {
    {"sieve_1pass", dt::kTodSieve, 1},
    {"sieve_4pass", dt::kTodSieve, 4},
    {"ballast_2pass", dt::kTodBallast, 2},
    {"float_valve_1pass", dt::kTodFloatValve, 1},
};

TodRatingCells section(const SectionCase& k, bool layout_given) {
  TodRatingCells c = TodRatingCells::tray_section(k.type, k.passes, kStages, layout_given);
  if (!layout_given) c.Diameter[0] = kolm::numeric::RMISS;
  return c;
}

// The records the driver hands the step at every stage, captured once.
struct StageRecord {
  std::array<std::int64_t, dt::kTodIntWords> in;
  std::array<double, dt::kTodRealWords> real;
};
std::vector<StageRecord> g_captured;
std::int64_t capture(std::int64_t* ti, const dt::TodView<double>& tr, const dt::TodView<double>& out,
                     std::int64_t* flags, kolm::channel::ENGCTL& ctl) {
  StageRecord r{};
  std::copy(ti, ti + dt::kTodIntWords, r.in.begin());
  std::copy(tr.values(), tr.values() + dt::kTodRealWords, r.real.begin());
  g_captured.push_back(r);
  return dt::TODRATE1<double>(ti, tr, out, flags, ctl);
}

// The 100 single-tray steps on the captured records.
struct TraySteps {
  std::vector<StageRecord> stages;
  StageRecord work{};
  std::array<double, dt::kTodOutWords> out{};
  std::array<std::int64_t, dt::kTodCheckWords> flags{};
  std::array<std::int64_t, 6> codes{};
  std::array<double, 22> values{};
  kolm::channel::ENGCTL ctl{};
  void operator()() {
    values[0] = 0.0;
    for (const StageRecord& s : stages) {
      work = s;
      const dt::TodView<double> tr(work.real.data()), o(out.data());
      dt::TODRATE1<double>(work.in.data(), tr, o, flags.data(), ctl);
      dt::TODRESCPY<double>(work.in.data(), work.real.data(), codes.data(), values.data(), out.data());
    }
    benchmark::DoNotOptimize(values.data());
  }
};

struct SectionCall {
  TodRatingCells c;
  void operator()() {
    c.TrayRealResult[0] = 0.0;
    c.call();
    benchmark::DoNotOptimize(c.StageDPRes.data());
  }
};

void section_against_steps(benchmark::State& state, SectionCase k, bool layout_given) {
  SectionCall rating{section(k, layout_given)};
  TodRatingCells probe = section(k, layout_given);
  g_captured.clear();
  probe.drive(capture);
  TraySteps steps{g_captured};
  steps.ctl = probe.ctl();
  kolm::bench::compare(state, rating, steps);
}

// The twin entry with every stage input seeded in every direction.
struct TwinSection {
  TodRatingCells c;
  std::int64_t p;
  TwinSection(TodRatingCells cells, std::int64_t directions) : c(std::move(cells)), p(directions) {
    c.tw.ldg = std::max<std::int64_t>(p, 1);
    const std::size_t n = c.stages;
    for (const char* name : {"LiqMassFlowRate", "VapMassFlowRate", "LiqMassDensity", "VapMassDensity", "SurfaceTension"}) {
      double* g = c.tw.at(name, n);
      for (std::size_t i = 0; i < n * static_cast<std::size_t>(c.tw.ldg); ++i) g[i] = (i % 7 == 0) ? 1.0 : 0.0;
    }
    c.tw.start_call();
  }
  void operator()() {
    c.TrayRealResult[0] = 0.0;
    c.call_twin(p);
    benchmark::DoNotOptimize(c.StageDPRes.data());
  }
};

void twin_against_base(benchmark::State& state, const TodRatingCells& cells) {
  TwinSection twin(cells, state.range(0));
  twin();
  twin.c.tw.replay();
  SectionCall base{cells};
  kolm::bench::compare(state, twin, base);
}

constexpr std::size_t kShortStages = 5;

const bool registered = [] {
  for (const SectionCase& k : kCases)
    for (const bool given : {true, false})
      benchmark::RegisterBenchmark(
          ("TodSectionRating/" + std::string(k.name) + (given ? "/layout_given" : "/layout_completed")).c_str(),
          section_against_steps, k, given)
          ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("TodSectionRatingTwin/sieve_2pass", twin_against_base,
                               section(SectionCase{"", dt::kTodSieve, 2}, true))
      ->Apply(kolm::bench::directions_from_zero)
      ->Unit(benchmark::kMicrosecond);
  for (const kolm::bench::TodSectionCase& k : kolm::bench::kTodSectionCases)
    benchmark::RegisterBenchmark(("TodSectionRatingTwin/5_stages/" + std::string(k.name)).c_str(), twin_against_base,
                                 kolm::bench::tod_section(k, kShortStages))
        ->Apply(kolm::bench::directions_from_zero)
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
