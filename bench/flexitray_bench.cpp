// Cost of the Flexitray twins against their base routines: rating of a four-pass tray (method 7 on
// a complete depth-chart table of invented curves, method 6 on its polynomial chart) and sizing of
// a stage by methods 6 and 7, at 1, 10 and 100 directions. Forward differences would cost p + 1
// base calls.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "trays/flexitray_charts.h"
#include "trays/tray_method_records.h"
#include "twin_cost.h"

namespace kn = kolm::numeric;
namespace kt = kolm::trays;
using kn::Dual;

namespace {

using namespace twin_cost;

// Depth-chart data with every curve present (logistic curves, one exponential row, one limit row).
struct DepthData {
  // The table is assigned from these four row sets, so they are filled first, and the object is
  // kept whole for as long as a tray points at its table.
  std::vector<kt::FlexFormARow> a;
  std::vector<kt::FlexFormBRow> b;
  std::vector<kt::FlexThresholdRow> th;
  std::vector<kt::FlexLimitRow> lim;
  kt::FlexDepthTable table;
  DepthData() {
    for (int r = 1; r <= 8; ++r) {
      // Row 3 alone gets a positive threshold; it is also the row that receives the exponential
      // curves below.
      const double vt = r == 3 ? 50.0 : -100.0;
      th.push_back({r, {vt, vt, vt}});
      // The last coefficient falls by 1 per r and rises by 0.2 per h: 8.2 at r 1, h 1 and 2.0 at r
      // 8, h 5.
      for (int h = 1; h <= 5; ++h) b.push_back({r, h, 1.0, 0.02, -1.0, 0.5, 9.0 - r + 0.2 * h});
    }
    for (int h = 1; h <= 3; ++h) a.push_back({3, h, -0.02, -1.0, -1.0, 6.5 + 0.2 * h});
    for (int d = 1; d <= 7; ++d)
      for (int f = 1; f <= 4; ++f) lim.push_back({d, f, -0.018, -0.06, 1.16, 3.24});
    // Assigned last, once every row is in place.
    table = {a, b, th, lim};
  }
};
// The function-local static is built on the first call and lives until the program ends, so the
// pointer a tray keeps to its table stays valid.
const DepthData& depth_data() {
  static const DepthData data;
  return data;
}

// One four-pass tray with every per-pass cell active.
template <class R>
struct RatingCase {
  kt::ValveTray<R> tray;
  kt::PassGeometry<R> geo;
  kt::TrayRating<R> out;
  kolm::channel::ENGCTL ctl{};
  double shift = 0.0;

  explicit RatingCase(std::int64_t method) {
    tray.npass = 4;
    tray.method = method;
    tray.valve_class = 1;
    // Set for both methods, since one constructor serves Rating6 and Rating7.
    tray.depth_table = &depth_data().table;
    tray.rhov = input<R>(3.0, 0);
    tray.rhol = input<R>(750.0, 1);
    tray.foam = input<R>(0.9, 2);
    tray.tspace = input<R>(600.0, 3);
    tray.aermul = input<R>(1.0, 4);
    for (std::size_t k = 0; k < 4; ++k) {
      // s runs 1.0, 1.05, 1.10, 1.15, so no two passes are alike. Liquid per weir length stays
      // equal because both scale with s, while vapour per active area grows with s squared.
      const double s = 1.0 + 0.05 * static_cast<double>(k);
      // Input numbers continue after the tray's 0 to 4 and overlap between passes: liq_pass[0] and
      // vap_pass[1] both take 6, and the highest is 15.
      const int i = 5 + static_cast<int>(k);
      geo.vap_pass[k] = input<R>(4.0 * s, i);
      geo.liq_pass[k] = input<R>(8.0 * s, i + 1);
      geo.active[k] = input<R>(1.5 / s, i + 2);
      geo.weir_len[k] = input<R>(1300.0 * s, i + 3);
      geo.hweir_out[k] = input<R>(50.0, i + 4);
      geo.clear_area_pass[k] = input<R>(0.05 * s, i + 5);
      geo.dc_top_pass[k] = input<R>(0.25 * s, i + 6);
      geo.count_density[k] = input<R>(120.0, i + 7);
    }
  }
  void operator()() {
    // The density climbs from 3.0 to about 4.0 in steps of 0.01 and then restarts, so successive
    // calls never see the same input.
    shift = shift < 1.0 ? shift + 0.01 : 0.0;
    set_value(tray.rhov, 3.0 + shift);
    kt::FLXRT(tray, geo, out, ctl);
    benchmark::DoNotOptimize(&out);
    benchmark::ClobberMemory();
  }
};
template <class R>
struct Rating6 : RatingCase<R> {
  // The method is fixed in a default constructor, which leaves R as the only parameter.
  Rating6() : RatingCase<R>(6) {}
};
template <class R>
struct Rating7 : RatingCase<R> {
  Rating7() : RatingCase<R>(7) {}
};

// One stage of a two-pass tray.
template <class R>
struct SizingCase {
  kt::ValveSizing<R> in;
  kt::TraySizing<R> out;
  kolm::channel::ENGCTL ctl{};
  double shift = 0.0;

  explicit SizingCase(std::int64_t method) {
    in.method = method;
    in.lmass = input<R>(10.0, 0);
    in.vmass = input<R>(8.0, 1);
    // The volume flows agree with the mass flows at the starting densities: 10 / 750 = 0.0133 and
    // 8 / 3 = 2.6667.
    in.qliq = input<R>(0.0133, 2);
    in.qvap = input<R>(2.6667, 3);
    in.rhol = input<R>(750.0, 4);
    in.rhov = input<R>(3.0, 5);
    in.foam = input<R>(0.9, 6);
    in.ff = input<R>(0.8, 7);
    in.tspace = input<R>(0.6, 8);
    in.npass = 2;
    in.dcmin = 0.1;
  }
  void operator()() {
    shift = shift < 1.0 ? shift + 0.01 : 0.0;
    set_value(in.rhov, 3.0 + shift);
    kt::FLXSZ(in, out, ctl);
    benchmark::DoNotOptimize(&out);
    benchmark::ClobberMemory();
  }
};
template <class R>
struct Sizing6 : SizingCase<R> {
  Sizing6() : SizingCase<R>(6) {}
};
template <class R>
struct Sizing7 : SizingCase<R> {
  Sizing7() : SizingCase<R>(7) {}
};

// template_twin is handed the template itself, not an instance, so it can choose the number type
// R.
BENCHMARK_TEMPLATE(template_twin, Rating7)->Apply(directions)->Name("FLXRT_4pass_method7");
BENCHMARK_TEMPLATE(template_twin, Rating6)->Apply(directions)->Name("FLXRT_4pass_method6");
BENCHMARK_TEMPLATE(template_twin, Sizing6)->Apply(directions)->Name("FLXSZ_method6");
BENCHMARK_TEMPLATE(template_twin, Sizing7)->Apply(directions)->Name("FLXSZ_method7");

}  // namespace
