// Cost of the valve-tray twins against their base routines: Ballast and Float Valve rating of a
// four-pass tray, Ballast, Glitsch and Float Valve sizing of a stage, at 1, 10 and 100 directions.
// Forward differences would cost p + 1 base calls.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "trays/tray_method_records.h"
#include "twin_cost.h"

namespace kn = kolm::numeric;
namespace kt = kolm::trays;
using kn::Dual;

namespace {

using namespace twin_cost;

// One four-pass tray: a realistic vapour and liquid load, every per-pass cell active.
template <class R>
struct RatingCase {
  kt::ValveTray<R> tray;
  kt::PassGeometry<R> geo;
  kt::TrayRating<R> out;
  kolm::channel::ENGCTL ctl{};
  double shift = 0.0;
  // Bound once in the constructor, so both rating routines share the same inputs and the same call
  // operator.
  void (*rate)(kt::ValveTray<R>&, kt::PassGeometry<R>&, kt::TrayRating<R>&, kolm::channel::ENGCTL&);

  explicit RatingCase(bool ballast) : rate(ballast ? &kt::BALRT<R> : &kt::FLTRT<R>) {
    ctl.NUTTOPT = 3;
    tray.npass = 4;
    tray.method = 4;
    tray.valve_class = 1;
    tray.thick_code = 3;
    tray.deck_code = 2;
    tray.material = 2;
    tray.rhov = input<R>(3.0, 0);
    tray.rhol = input<R>(750.0, 1);
    tray.foam = input<R>(0.9, 2);
    tray.tspace = input<R>(600.0, 3);
    tray.aermul = input<R>(1.0, 4);
    tray.sigma = input<R>(20.0, 5);
    tray.lift = 0.4;
    tray.deck = 3.0;
    for (std::size_t k = 0; k < 4; ++k) {
      // The factor runs 1.00, 1.05, 1.10, 1.15 over the passes: vapour rises from 4.0 to 4.6 while
      // the active area falls from 1.5 to about 1.30, so no two passes carry the same load.
      const double s = 1.0 + 0.05 * static_cast<double>(k);
      // Indices overlap between passes, and input() seeds by index modulo 11. Direction 0
      // therefore reaches rhov (index 0) and, at index 11, the weir length of pass 0, the flow
      // path of pass 1, the column share of pass 2 and the active area of pass 3.
      const int i = 6 + static_cast<int>(k);
      geo.vap_pass[k] = input<R>(4.0 * s, i);
      geo.liq_pass[k] = input<R>(8.0 * s, i + 1);
      geo.active[k] = input<R>(1.5 / s, i + 2);
      geo.col_share[k] = input<R>(2.2 / s, i + 3);
      geo.flow_path[k] = input<R>(900.0, i + 4);
      geo.weir_len[k] = input<R>(1300.0 * s, i + 5);
      geo.hweir_out[k] = input<R>(50.0, i + 6);
      geo.clear_area_pass[k] = input<R>(0.05 * s, i + 7);
      geo.dc_top_pass[k] = input<R>(0.25 * s, i + 8);
      geo.count_density[k] = input<R>(50.0, i + 9);
      tray.clearance[k] = input<R>(38.0, i + 10);
      tray.edge[k] = 1;
    }
  }
  void operator()() {
    shift = shift < 1.0 ? shift + 0.01 : 0.0;
    // Only the value is replaced, so the derivative seeds set in the constructor survive every
    // call.
    set_value(tray.rhov, 3.0 + shift);
    // The records are passed by mutable reference and not rebuilt between calls; whatever the
    // routine writes into them is still there at the next call.
    rate(tray, geo, out, ctl);
    benchmark::DoNotOptimize(&out);
    benchmark::ClobberMemory();
  }
};

template <class R>
struct BallastRating : RatingCase<R> {
  // template_twin builds its cases without arguments, so the choice of routine has to be fixed in
  // a default constructor.
  BallastRating() : RatingCase<R>(true) {}
};
template <class R>
struct FloatRating : RatingCase<R> {
  FloatRating() : RatingCase<R>(false) {}
};

// One stage of a two-pass tray.
template <class R>
struct SizingCase {
  kt::ValveSizing<R> in;
  kt::TraySizing<R> out;
  kolm::channel::ENGCTL ctl{};
  double shift = 0.0;
  void (*size)(const kt::ValveSizing<R>&, kt::TraySizing<R>&, kolm::channel::ENGCTL&);

  explicit SizingCase(decltype(size) routine) : size(routine) {
    ctl.NUTTOPT = 3;
    in.lmass = input<R>(10.0, 0);
    in.vmass = input<R>(5.0, 1);
    // Volume flows agree with mass over density at the starting values: 10 / 750 = 0.0133 and 5 /
    // 3 = 1.6667. Change them together.
    in.qliq = input<R>(0.0133, 2);
    in.qvap = input<R>(1.6667, 3);
    in.rhol = input<R>(750.0, 4);
    in.rhov = input<R>(3.0, 5);
    in.sigma = input<R>(0.02, 6);
    in.foam = input<R>(0.9, 7);
    in.ff = input<R>(0.8, 8);
    // Lengths here are a thousandth of the rating case's numbers (0.6 against 600), so values
    // cannot be copied across unscaled.
    in.tspace = input<R>(0.6, 9);
    in.clearance = input<R>(0.038, 10);
    in.hweir = input<R>(0.05, 11);
    // Index 12 wraps round to direction 1, which vmass also uses.
    in.dpdiv = input<R>(1.0, 12);
    in.npass = 2;
    in.dcmin = 0.1;
    in.dpflag = 1;
    in.valve_type = 1;
    in.material = 2;
    in.valve_thick = 0.0015;
    in.deck_thick = 0.0026416;
  }
  void operator()() {
    shift = shift < 1.0 ? shift + 0.01 : 0.0;
    set_value(in.rhov, 3.0 + shift);
    size(in, out, ctl);
    benchmark::DoNotOptimize(&out);
    benchmark::ClobberMemory();
  }
};

template <class R>
struct BallastSizing : SizingCase<R> {
  BallastSizing() : SizingCase<R>(&kt::BALSZ<R>) {}
};
template <class R>
struct GlitschSizing : SizingCase<R> {
  GlitschSizing() : SizingCase<R>(&kt::GLSZ<R>) {}
};
template <class R>
struct FloatSizing : SizingCase<R> {
  FloatSizing() : SizingCase<R>(&kt::FLTSZ<R>) {}
};

BENCHMARK_TEMPLATE(template_twin, BallastRating)->Apply(directions)->Name("BALRT_4pass");
BENCHMARK_TEMPLATE(template_twin, FloatRating)->Apply(directions)->Name("FLTRT_4pass");
BENCHMARK_TEMPLATE(template_twin, BallastSizing)->Apply(directions)->Name("BALSZ");
BENCHMARK_TEMPLATE(template_twin, GlitschSizing)->Apply(directions)->Name("GLSZ");
BENCHMARK_TEMPLATE(template_twin, FloatSizing)->Apply(directions)->Name("FLTSZ");

}  // namespace
