// The operating-diagram calculator: flood points, stops, set-up, curves by tray type, no
// carry-over between calls, and the twin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "detailed_tray/diagram_fixture.h"

namespace {

using kolm::testing::DiagramRun;
using kolm::testing::diagram_tray_of;
using kolm::testing::TodTray;
namespace ti = kolm::detailed_tray::tod_int;
namespace tr = kolm::detailed_tray::tod_real;

TEST(OperatingDiagramExplore, Types) {
  struct Case { int type; int method; };
  for (Case c : {Case{2, 1}, Case{2, 9}, Case{2, 11}, Case{1, 8}, Case{1, 1}, Case{3, 1}, Case{4, 1}, Case{5, 1}, Case{10, 1}}) {
    TodTray t = diagram_tray_of(c.type);
    t.in[ti::kFloodMethod] = c.method;
    DiagramRun<double> r(t);
    r.run();
    std::printf("type %d method %d -> %lld n=%lld flood0 %g %g lower0 %g drop0 %g backup0 %g sys0 %g | last %g %g\n", c.type, c.method,
                (long long)r.method, (long long)r.count, r.liquid(0)[0], r.vapour(0)[0], r.vapour(1)[0], r.vapour(6)[0],
                r.vapour(5)[0], r.vapour(2)[0], r.count > 0 && r.count <= 1000 ? r.liquid(0)[r.count - 1] : -1.0,
                r.count > 0 && r.count <= 1000 ? r.vapour(0)[r.count - 1] : -1.0);
  }
}

}  // namespace
