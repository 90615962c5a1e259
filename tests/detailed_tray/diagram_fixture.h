// The operating-diagram calculator over a TOD tray record: the blocks it fills, base and twin.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "detailed_tray/diagram_calculators.h"
#include "detailed_tray/tod_point_fixture.h"
#include "numeric/real.h"

namespace kolm::testing {

// The blocks of one diagram run in the real type R, preset as the diagram object presets them
// (curves and lines 1e35, codes 99999999, point count 1001).
template <class R>
struct DiagramRun {
  std::vector<std::int64_t> in;
  std::vector<R> real;
  std::vector<R> out = std::vector<R>(detailed_tray::kTodOutWords, R(-1.0));
  std::array<std::vector<R>, 16> curves;
  std::array<std::vector<R>, 6> lines;
  std::vector<std::int64_t> codes = std::vector<std::int64_t>(1001, numeric::IMISS);
  std::vector<std::int64_t> flags = std::vector<std::int64_t>(detailed_tray::kTodCheckWords, -1);
  std::vector<R> point = std::vector<R>(2, R(numeric::RMISS));
  std::int64_t count = 1001;
  channel::ENGCTL ctl{};
  std::int64_t method = 0;

  explicit DiagramRun(const TodTray& t) : in(t.in) {
    for (double x : t.real) real.push_back(R(x));
    for (auto& c : curves) c.assign(1001, R(numeric::RMISS));
    for (auto& l : lines) l.assign(2, R(numeric::RMISS));
  }

  // Curve k (0 flood, 1 lower, 2 system, 3 capacity fit, 4 entrainment, 5 backup, 6 pressure
  // drop, 7 envelope): liquid loads and vapour loads.
  const std::vector<R>& liquid(int k) const { return curves[2 * k]; }
  const std::vector<R>& vapour(int k) const { return curves[2 * k + 1]; }

  DiagramRun& run() {
    auto c = [this](int k) { return curves[k].data(); };
    auto l = [this](int k) { return lines[k].data(); };
    method = detailed_tray::TODDIAGRAM<R>(in.data(), real.data(), out.data(), c(0), c(1), c(2), c(3), c(4), c(5),
                                          c(6), c(7), c(8), c(9), c(10), c(11), c(12), c(13), c(14), c(15), l(0),
                                          l(1), l(2), l(3), l(4), l(5), codes.data(), flags.data(), point.data(),
                                          count, ctl);
    return *this;
  }
};

// The tray with the diagram switch on.
inline TodTray diagram_tray_of(std::int64_t type, std::int64_t passes = 1) {
  TodTray t = tray_of(type, passes);
  t.in[detailed_tray::tod_int::kDiagramSwitch] = 1;
  t.in[detailed_tray::tod_int::kLayoutOption] = 0;
  t.in[detailed_tray::tod_int::kLiquidLoadUnits] = 1;
  t.in[detailed_tray::tod_int::kVapourLoadUnits] = 1;
  return t;
}

}  // namespace kolm::testing
