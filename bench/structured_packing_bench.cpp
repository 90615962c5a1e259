// Structured-packing correlations: the method-8 curves and the family model in rating and sizing,
// their twins against the base routines at 1, 10 and 100 directions.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "numeric/real.h"
#include "packing/segment_routines.h"
#include "packing/structured_packing.h"
#include "twin_cost.h"

namespace {

using twin_cost::input;
using twin_cost::set_value;

// One segment through the method-8 curves; Mode 2 rates (between the 100 and 1000 mbar curves), 1
// sizes.
template <std::int64_t Mode>
struct Curves {
  // The mode is fixed by the outer struct, so that Curves<2>::Case is a template of the number
  // type alone, the form template_twin takes.
  template <class R>
  struct Case {
    // Positional, in the order of SegmentStream's members. The second argument of input numbers
    // the inputs of this case from 0 to 9, each number used once; entries written R(1.0) are
    // constants outside that numbering.
    kolm::packing::SegmentStream<R> s{input<R>(50000.0, 0), R(1.0), input<R>(5.0, 1), input<R>(0.005, 2), R(1.0),
                                      input<R>(800.0, 3),   input<R>(3.0, 4), R(1.0), R(1.0), R(1.0),
                                      input<R>(0.1, 6),     R(1.0),           input<R>(1.0, 5)};
    kolm::packing::PackingData k = packing();
    kolm::packing::SegmentResult<R> r;
    R hseg = input<R>(3.0, 7);
    double d = 2.0;
    static kolm::packing::PackingData packing() {
      kolm::packing::PackingData p;
      p.type = 302;
      return p;
    }
    Case() {
      r.diameter = input<R>(2.0, 8);
      r.frac = input<R>(0.8, 9);
    }
    void operator()() {
      // A sawtooth: the first call takes 2.01, steps of 0.01 run up to about 2.5, then d drops to
      // 1.5, so successive calls differ in diameter.
      d = d < 2.5 ? d + 0.01 : 1.5;
      // The routine works on r itself, so both inputs are set again before each call and do not
      // depend on what the last call left there.
      set_value(r.diameter, d);
      set_value(r.frac, 0.8);
      kolm::packing::curves8_segment<R>(Mode, s, k, hseg, r);
      // Passing the address lets the whole result escape, so the compiler cannot drop the stores
      // into it.
      benchmark::DoNotOptimize(&r);
    }
  };
};

// One segment through the family model (504, 250Y metal): Mode 2 rates below 1 m (wall factor),
// 1 sizes through the wall-factor passes.
template <std::int64_t Mode>
struct Family {
  template <class R>
  struct Case {
    kolm::packing::SegmentStream<R> s{R(1e35),          input<R>(1.3, 3), input<R>(1.0, 2), R(1e35),
                                      R(1e35),          input<R>(800.0, 1), input<R>(3.0, 0), input<R>(3e-4, 6),
                                      input<R>(1e-5, 5), input<R>(0.02, 4), R(1e35),          R(1e35),
                                      input<R>(1.0, 7)};
    kolm::packing::PackingData k = packing();
    kolm::packing::SegmentResult<R> r;
    kolm::packing::FamilyLoads<R> loads;
    R hseg = input<R>(2.0, 10);
    double sheet = 1e35, d = 0.7;
    static kolm::packing::PackingData packing() {
      kolm::packing::PackingData k;
      k.type = 504;
      k.size = 614;
      k.material = 2;
      return k;
    }
    Case() {
      r.diameter = input<R>(0.7, 8);
      r.frac = input<R>(0.8, 9);
    }
    void operator()() {
      // The first call takes 0.702; past 0.9 the diameter wraps to 0.6. A new upper bound must
      // stay under 1 m, or the rating leaves the range with the wall factor.
      d = d < 0.9 ? d + 0.002 : 0.6;
      set_value(r.diameter, d);
      set_value(r.frac, 0.8);
      kolm::packing::family_model_segment<R>(Mode, s, k, sheet, hseg, r, loads);
      benchmark::DoNotOptimize(&r);
    }
  };
};

// The table kernel, rating with the wall factor.
template <class R>
struct Kernel {
  R rhov = input<R>(3.0, 0), rhol = input<R>(800.0, 1), wv = input<R>(3600.0, 2), wl = input<R>(4800.0, 3),
    sigma = input<R>(20.0, 4), visl = input<R>(0.3, 5), dseg = input<R>(0.7, 6), fop, lload, fr = input<R>(70.0, 7),
    drop;
  double fload = 0, loadpct = 0, d = 0.7;
  std::int64_t status = 0;
  void operator()() {
    d = d < 0.9 ? d + 0.002 : 0.6;
    set_value(dseg, d);
    // The record is filled from the members and its results are copied back below, so fr and the
    // loads of one call enter the next. Only dseg is not copied back, as it is set from d each
    // time.
    kolm::packing::TableKernelResult<R> r{dseg, fr, fop, fload, lload, loadpct, drop, status};
    kolm::packing::SPFAMTBK<R>({rhov, rhol, wv, wl, sigma, visl}, 2, 4, 0.1, r);
    fop = r.fop, fload = r.fload, lload = r.lload, fr = r.fr, loadpct = r.loadpct, drop = r.drop, status = r.status;
    benchmark::DoNotOptimize(drop);
  }
};

// Plain functions, because BENCHMARK registers under the name it is given: renaming one changes
// the reported name and what a filter matches.
void curves_rating(benchmark::State& s) { twin_cost::template_twin<Curves<2>::Case>(s); }
void curves_sizing(benchmark::State& s) { twin_cost::template_twin<Curves<1>::Case>(s); }
void family_rating(benchmark::State& s) { twin_cost::template_twin<Family<2>::Case>(s); }
void family_sizing(benchmark::State& s) { twin_cost::template_twin<Family<1>::Case>(s); }
void kernel_rating(benchmark::State& s) { twin_cost::template_twin<Kernel>(s); }

}  // namespace

BENCHMARK(curves_rating)->Apply(twin_cost::directions);
BENCHMARK(curves_sizing)->Apply(twin_cost::directions);
BENCHMARK(family_rating)->Apply(twin_cost::directions);
BENCHMARK(family_sizing)->Apply(twin_cost::directions);
BENCHMARK(kernel_rating)->Apply(twin_cost::directions);
