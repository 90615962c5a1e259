// The template-level cases of the twin cost benchmarks: each case holds its inputs (seeded along
// the active directions) and calls one engine routine per call of operator(), moving one input a
// little each time. Instantiated for double (the base), Dual, and in the optional reference
// benchmark for other forward-mode types.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "bench_timing.h"
#include "catalogue/water_properties.h"
#include "numeric/curves.h"
#include "numeric/zero_finders.h"
#include "trays/circle_geometry.h"
#include "trays/pass_geometry.h"
#include "trays/sieve_cap_flooding.h"

namespace kolm::bench {

// Inputs of the template-level benchmarks: values, and Duals seeded with a different mix of the
// active directions for each input.
// A reference real type joins by declaring its own seed and set_value before including this file.
inline void seed(double&, int) {}
template <int C>
void seed(kolm::numeric::BasicDual<C>& x, int i) {
  for (int k = 0; k < kolm::numeric::directions_of<C>(); ++k) x.d[k] = (k % 9 == i % 9) ? 1.0 : 0.0;
}
template <class R>
R input(double v, int i) {
  R x = v;
  seed(x, i);
  return x;
}
inline void set_value(double& x, double v) { x = v; }
template <int C>
void set_value(kolm::numeric::BasicDual<C>& x, double v) {
  x.v = v;
}

// PCEVAL on a repaired eight-point fit; abscissae, coefficients and the point active.
template <class R>
struct PcevalCase {
  std::vector<R> x, c;
  R xe, y;
  double step = 0.0;
  PcevalCase() : c(28) {
    const double xs[] = {-2.0, -1.3, -0.7, 0.0, 0.4, 1.1, 1.5, 2.4};
    const double ys[] = {0.1, 0.35, 0.3, 0.9, 1.6, 1.55, 2.3, 2.2};
    for (int i = 0; i < 8; ++i) x.push_back(input<R>(xs[i], i));
    kolm::numeric::PCFITFIX(8, ys, x.data(), c.data(), 1);
    xe = input<R>(0.0, 8);
  }
  void operator()() {
    step = step < 4.0 ? step + 0.013 : 0.0;
    set_value(xe, -2.0 + step);
    kolm::numeric::PCEVAL(x.data(), c.data(), xe, y, 8, -10.0, 10.0);
    benchmark::DoNotOptimize(&y);
    benchmark::ClobberMemory();
  }
};

// BRENTZ on the smooth residual x^3 - k x, with k, the target and the upper end active.
template <class R>
struct BrentzCase {
  R k = input<R>(2.0, 0), target = input<R>(5.0, 1), x2 = input<R>(3.0, 2);
  double shift = 0.0;
  void operator()() {
    shift = shift < 1.0 ? shift + 0.01 : 0.0;
    set_value(k, 2.0 + shift);
    const R root = kolm::numeric::BRENTZ([&](const R& x) -> R { return x * x * x - k * x; }, 1.0, x2, 1e-10, target);
    benchmark::DoNotOptimize(&root);
  }
};

// CSBPARM by the first metric fit, every input active; the flow parameter moves.
template <class R>
struct CsbparmCase {
  R rhol = input<R>(780.0, 0), rhov = input<R>(3.1, 1), sigma = input<R>(0.018, 2), fp = input<R>(0.05, 3),
    ahaa = input<R>(0.1, 4), sysf = input<R>(0.9, 5), ts = input<R>(0.6, 6), csb = 0.0;
  double step = 0.0;
  void operator()() {
    step = step < 1.0 ? step + 0.003 : 0.0;
    set_value(fp, 0.05 + step);
    kolm::trays::CSBPARM(1, rhol, rhov, sigma, fp, ahaa, sysf, ts, csb);
    benchmark::DoNotOptimize(&csb);
    benchmark::ClobberMemory();
  }
};

// PASSGEO2 of a two-pass tray, every real input active; the diameter moves.
template <class R>
struct Passgeo2Case {
  kolm::trays::PassGeometry<R> g;
  double step = 0.0;
  Passgeo2Case() {
    const double d = 2400.0, top[2] = {0.11, 0.094};
    int i = 0;
    for (int k = 0; k < 4; ++k) {
      g.wtop[k] = input<R>(k < 2 ? top[k] * d : 0.0, i++);
      g.wbot[k] = input<R>(k < 2 ? 0.8 * top[k] * d : 0.0, i++);
      g.hstraight[k] = 250.0;
      g.hweir[k] = input<R>(50.0, i++);
      g.clearance[k] = input<R>(38.0, i++);
      g.count[k] = 120 + 10 * k;
    }
    g.diam = input<R>(d, i++);
    g.col_area = input<R>(kolm::trays::KOLM_CALARE(d, 0.0, 0.0), i++);
    g.vap = input<R>(12.0, i++);
    g.liq = input<R>(30.0, i++);
    g.rhol = input<R>(800.0, i++);
    g.tspace = input<R>(600.0, i++);
    g.count_default = input<R>(130.0, i++);
  }
  void operator()() {
    step = step < 100.0 ? step + 0.37 : 0.0;
    set_value(g.diam, 2400.0 + step);
    kolm::trays::PASSGEO2(g);
    benchmark::DoNotOptimize(&g);
    benchmark::ClobberMemory();
  }
};

// BRENTZ on a chord-area residual: the chord height h (mm) at which the area left between the
// chord and the far wall of a 3 m column (KOLM_CALARE(d, h, 0), m2) meets a target; the
// diameter, the target and the upper end active.
template <class R>
struct ChordBrentzCase {
  R d = input<R>(3000.0, 0), target = input<R>(5.0, 1), upper = input<R>(1500.0, 2), none = 0.0;
  double step = 0.0;
  void operator()() {
    step = step < 1.5 ? step + 0.01 : 0.0;
    set_value(target, 4.0 + step);
    const R h = kolm::numeric::BRENTZ([&](const R& x) -> R { return kolm::trays::KOLM_CALARE(d, x, none); }, 0.0, upper,
                                      1e-8, target);
    benchmark::DoNotOptimize(&h);
    benchmark::ClobberMemory();
  }
};

// Water properties at template level, the temperature active and moving.
template <class R, R (*Property)(const R&)>
struct WaterCase {
  R t = input<R>(290.0, 0);
  double step = 0.0;
  void operator()() {
    step = step < 310.0 ? step + 0.37 : 0.0;
    set_value(t, 290.0 + step);
    const R r = Property(t);
    benchmark::DoNotOptimize(&r);
    benchmark::ClobberMemory();
  }
};
template <class R>
struct DensityCase : WaterCase<R, kolm::catalogue::water_mass_density<R>> {};
template <class R>
struct ViscosityCase : WaterCase<R, kolm::catalogue::water_viscosity<R>> {};
template <class R>
struct SurfaceTensionCase : WaterCase<R, kolm::catalogue::water_surface_tension<R>> {};

// KOLM_WEIRL's bisection for the weir length of a side downcomer, diameter and area active;
// the diameter moves.
template <class R>
struct WeirlCase {
  R d = input<R>(2.4, 0), area = input<R>(0.3, 1), weirl = 0.0;
  double step = 0.0;
  void operator()() {
    step = step < 1.0 ? step + 0.003 : 0.0;
    set_value(d, 2.4 + step);
    std::int64_t status = 0;
    kolm::trays::KOLM_WEIRL(d, area, weirl, status);
    benchmark::DoNotOptimize(&weirl);
    benchmark::ClobberMemory();
  }
};

}  // namespace kolm::bench
