// Fixtures of the tray layout tests: the default layout's records as the host hands them over
// (every cell missing until set), a recording stand-in for the sizing routines, and the stage
// traffic of a typical hydrocarbon column.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "detailed_tray/tray_layout_records.h"
#include "kolm/tray_layout.h"
#include "numeric/real.h"

namespace kolm::testing::layout {

using numeric::IMISS;
using numeric::RMISS;
namespace dt = detailed_tray;

// Stage traffic: liquid and vapour mass flows (kg/s), densities (kg/m3).
struct Traffic {
  double liquid = 10.0, vapour = 8.0, rhol = 700.0, rhov = 3.0;
};

// The default layout's records, every cell missing until a test sets it.
struct DefaultRecords {
  dt::TODDEFIN_I in_i{};
  dt::TODDEFIN_R<double> in_r{};
  dt::TODDEFOUT_I out_i{};
  dt::TODDEFOUT_R<double> out_r{};
  KOLM_ENGCTL ctl{};
  DefaultRecords() {
    dt::for_each_cell(in_i, [](std::int64_t& c) { c = IMISS; });
    dt::for_each_cell(in_r, [](double& c) { c = RMISS; });
  }
  // Through the exported service.
  void run(const Traffic& t = {}) {
    const std::int64_t mode = 1;
    QVKOLM_TOD_DEFAULT(&mode, &t.liquid, &t.vapour, &t.rhol, &t.rhov, reinterpret_cast<const std::int64_t*>(&in_i),
                       reinterpret_cast<const double*>(&in_r), reinterpret_cast<std::int64_t*>(&out_i),
                       reinterpret_cast<double*>(&out_r), &ctl);
  }
  // Through the worker, with the given sizing routines.
  void run_with(const dt::LayoutSizers& sizers, const Traffic& t = {}) {
    dt::TODDEFLT<double>(t.liquid, t.vapour, t.rhol, t.rhov, in_i, in_r, out_i, out_r, ctl, sizers);
  }
};

// The sizing calls of the last runs: the pass count of each capacity and valve sizing.
struct SizingLog {
  static inline std::vector<std::int64_t> capacity, valve;
  static void clear() {
    capacity.clear();
    valve.clear();
  }
  static void count_capacity(dt::TodCapacitySizing& s, channel::ENGCTL& ctl) {
    capacity.push_back(s.npass);
    dt::TODCAPDSP(s, ctl);
  }
  static void count_valve(const double& lm, const double& vm, const double& ql, const double& qv, const double& rl,
                          const double& rv, const double& sf, const double& ff, const double& ts, std::int64_t n,
                          double dcmin, trays::ValveDiameter<double>& out, std::int64_t& st) {
    valve.push_back(n);
    dt::VLVDIASZJ(lm, vm, ql, qv, rl, rv, sf, ff, ts, n, dcmin, out, st);
  }
  static dt::LayoutSizers sizers() {
    dt::LayoutSizers s;
    s.capacity = count_capacity;
    s.valve = count_valve;
    return s;
  }
};

}  // namespace kolm::testing::layout
