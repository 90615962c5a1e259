// Cost of the single-point tray calculation of the detailed tray model: the base routine per tray
// type at one and four passes and with multiple downcomers, and its twin against the base at 0,
// 1, 10 and 100 directions. Forward differences would cost p + 1 base calls.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_point_fixture.h"
#include "numeric/real.h"
#include "twin_cost.h"

namespace dt = kolm::detailed_tray;
namespace kn = kolm::numeric;
namespace ti = kolm::detailed_tray::tod_int;
using kn::Dual;

namespace {

struct TrayCase {
  const char* name;
  std::int64_t type, sw;  // sw: Ballast method switch (type 3), deck rated (type 10)
};
constexpr TrayCase kTrays[] = {
    {"caps", 1, 0},       {"sieve", 2, 0},        {"ballast", 3, 0}, {"ballast_engine", 3, 1},
    {"flexitray", 4, 0},  {"float_valve", 5, 0},  {"deck", 10, 0},   {"deck_rated", 10, 1},
};

kolm::testing::TodTray tray(const TrayCase& c, std::int64_t passes, std::int64_t layout) {
  kolm::testing::TodTray t = kolm::testing::tray_of(c.type, passes, layout);
  if (c.type == 3) t.in[ti::kBallastMethod] = c.sw;
  if (c.type == 10) t.in[ti::kDeckRated] = c.sw;
  return t;
}

// One base call on a tray record.
struct BaseCall {
  kolm::testing::TodTray t;
  void operator()() {
    t.rate();
    benchmark::DoNotOptimize(t.out.data());
  }
};

// One twin call on the same record, every real word seeded in every direction.
struct TwinCall {
  kolm::testing::TodTray t;
  std::vector<double> g_real, g_out;
  explicit TwinCall(kolm::testing::TodTray tray)
      : t(std::move(tray)), g_real(dt::kTodRealWords * kn::g_pmax), g_out(dt::kTodOutWords * kn::g_pmax) {
    for (std::size_t i = 0; i < g_real.size(); ++i) g_real[i] = (i % 7 == 0) ? 1.0 : 0.0;
  }
  void operator()() {
    const dt::TodView<Dual> r(t.real.data(), g_real.data(), kn::g_pmax);
    const dt::TodView<Dual> o(t.out.data(), g_out.data(), kn::g_pmax);
    dt::TODPOINT<Dual>(t.in.data(), r, o, t.checks.data(), t.ctl);
    benchmark::DoNotOptimize(g_out.data());
  }
};

void base_case(benchmark::State& state, TrayCase c, std::int64_t passes, std::int64_t layout) {
  BaseCall call{tray(c, passes, layout)};
  for (auto _ : state) call();
}

void twin_case(benchmark::State& state, TrayCase c) {
  BaseCall base{tray(c, 1, 0)};
  kn::set_active_directions(static_cast<int>(state.range(0)));
  TwinCall twin(tray(c, 1, 0));
  kolm::bench::compare(state, twin, base);
  kn::set_active_directions(0);
}

const bool registered = [] {
  for (const TrayCase& c : kTrays) {
    for (std::int64_t passes : {1, 4}) {
      benchmark::RegisterBenchmark(("TodPointBase/" + std::string(c.name) + "/passes_" + std::to_string(passes)).c_str(),
                                   base_case, c, passes, std::int64_t{0});
    }
    benchmark::RegisterBenchmark(("TodPointBase/" + std::string(c.name) + "/multiple_downcomers").c_str(), base_case, c,
                                 std::int64_t{1}, std::int64_t{1});
    benchmark::RegisterBenchmark(("TodPointTwin/" + std::string(c.name)).c_str(), twin_case, c)
        ->Arg(0)
        ->Arg(1)
        ->Arg(10)
        ->Arg(100);
  }
  return true;
}();

}  // namespace
