// Cost of the packing correlations' twins (their Dual instantiations) against their base
// routines for 1, 10 and 100 directions, on an air-water-like segment; the iterative ones also at
// their worst cases (full bisections, long Newton iterations).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "packing/chart_correlations.h"
#include "packing/raschig.h"
#include "packing/segment_routines.h"
#include "packing/stichlmair.h"
#include "twin_cost.h"

namespace {

using namespace twin_cost;
namespace pk = kolm::packing;
constexpr double M = kolm::numeric::RMISS;

enum In { WL, WV, QL, QV, RL, RV, ML, MV, SG, H, D, FOAM, FP, FRAC, P, N };

// One segment's inputs, every real seeded with its own mix of the directions; the vapour mass
// flow moves a little from call to call.
template <class R>
struct Segment {
  R x[N];
  R h, hl;
  double step = 0.0, pfac = 100.0, wv0;
  explicit Segment(double wl = 5.0, double wv = 2.0, double dseg = 1.2, double frac = 0.8) : wv0(wv) {
    const double v[N] = {wl,  wv,   wl / 1000.0, wv / 1.2, 1000.0, 1.2, 1e-3, 1.8e-5,
                         0.07, 2.0, dseg,        1.0,      0.0,    frac, 101325.0};
    for (int i = 0; i < N; ++i) x[i] = input<R>(v[i], i);
    set_value(x[FP], wl / wv * std::sqrt(1.2 / 1000.0));
  }
  // A slightly different vapour load for the next call.
  void next_load() {
    step = step < 0.01 ? step + 0.0001 : 0.0;
    set_value(x[WV], wv0 * (1.0 + step));
  }
};

// Pack type 303 with its row's void fraction and corrugation geometry.
const pk::PackingData& brf_packing() {
  static const pk::PackingData k = [] {
    pk::PackingData p;
    p.type = 303;
    p.void_fraction = M;
    p.corrugation_angle = M;
    p.corrugation_side = M;
    p.corrugation_crimp = M;
    return p;
  }();
  return k;
}

// A ring of 200 m2/m3 and void fraction 0.94 with Stichlmair constants.
const pk::PackingData& stichlmair_packing() {
  static const pk::PackingData k = [] {
    pk::PackingData p;
    p.area = 200.0;
    p.void_fraction = 0.94;
    p.stichlmair = {33.0, 7.0, 1.0};
    return p;
  }();
  return k;
}

// Pack type 9 of size 114 for the IMTP chart.
const pk::PackingData& imtp_packing() {
  static const pk::PackingData k = [] {
    pk::PackingData p;
    p.type = 9;
    p.size = 114;
    return p;
  }();
  return k;
}

// The generalized correlations over the records: the stream built once from the inputs, the
// diameter, fraction and height cells in the result record.
template <class R>
struct GeneralizedRecords : Segment<R> {
  pk::SegmentStream<R> st;
  pk::SegmentResult<R> r;
  explicit GeneralizedRecords(double wl = 5.0, double wv = 2.0, double dseg = 1.2, double frac = 0.8)
      : Segment<R>(wl, wv, dseg, frac),
        st{this->x[P],  this->x[WL], this->x[WV], this->x[QL], this->x[QV], this->x[RL], this->x[RV],
           this->x[ML], this->x[MV], this->x[SG], this->x[FP], R(M),        this->x[FOAM]} {
    r.diameter = this->x[D];
    r.frac = this->x[FRAC];
  }
  // The next call's vapour load and fresh in/out cells (as Segment::next).
  void next() {
    this->next_load();
    set_value(st.wv, kolm::numeric::value(this->x[WV]));
    this->h = this->x[H];
    r.diameter = this->x[D];
    r.frac = this->x[FRAC];
  }
  void keep() {
    benchmark::DoNotOptimize(&r);
    benchmark::ClobberMemory();
  }
};

#define KOLM_RECORD_CASE_AT(NAME, WL, WV, DSEG, FRAC, CALL) \
  template <class R>                                        \
  struct NAME : GeneralizedRecords<R> {                     \
    NAME() : GeneralizedRecords<R>(WL, WV, DSEG, FRAC) {}   \
    void operator()() {                                     \
      auto& s = *this;                                      \
      s.next();                                             \
      CALL;                                                 \
      s.keep();                                             \
    }                                                       \
  };
#define KOLM_RECORD_CASE(NAME, WL, WV, CALL) KOLM_RECORD_CASE_AT(NAME, WL, WV, 1.2, 0.8, CALL)

KOLM_RECORD_CASE(Tsai, 5.0, 2.0, pk::tsai_drop<R>(s.st, s.pfac, s.h, s.r))
KOLM_RECORD_CASE(Method2, 5.0, 2.0, pk::method2_drop<R>(s.st, s.pfac, s.h, s.r))
KOLM_RECORD_CASE(EckertChart, 5.0, 2.0, pk::eckert_chart_drop<R>(s.st, s.pfac, s.h, s.r))
KOLM_RECORD_CASE(EckertLine, 5.0, 2.0, pk::eckert_flooding<R>(2, s.st, s.pfac, s.r))
KOLM_RECORD_CASE(BravoRochaFair, 5.0, 2.0, pk::bravo_rocha_fair_drop<R>(s.st, brf_packing(), s.h, s.r))
KOLM_RECORD_CASE(Gpdc85, 5.0, 2.0, pk::gpdc85_chart<R>(2, s.st, s.pfac, s.h, s.r, 0))
KOLM_RECORD_CASE(ShLevaEckert, 5.0, 2.0, pk::sherwood_leva_eckert_chart<R>(2, s.st, s.pfac, s.h, s.r, 0))
KOLM_RECORD_CASE(Robbins, 5.0, 2.0, pk::robbins_chart<R>(2, s.st, s.pfac, s.h, s.r))
// A liquid load term above 200 times the gas term: the start column with the pass limit of 50.
KOLM_RECORD_CASE(RobbinsHeavyLiquid, 400.0, 0.5, pk::robbins_chart<R>(2, s.st, s.pfac, s.h, s.r))
KOLM_RECORD_CASE(StichlmairFlood, 5.0, 2.0, pk::stichlmair_flooding<R>(1, s.st, stichlmair_packing(), s.r))
KOLM_RECORD_CASE(StichlmairDrop, 5.0, 2.0, pk::stichlmair_drop_holdup<R>(s.st, stichlmair_packing(), s.h, s.r, s.hl))
// The Raschig segment over the records, rating and sizing in the 1999 form.
template <class R>
struct RaschigRecords : GeneralizedRecords<R> {
  pk::PackingData k = pk::raschig_packing(23, 200.0, 0.95, 0.05, {3.0, 1.6, 0.8, 0.3, M}, 0.0, 0.0);
  void run(std::int64_t mode, bool billet1999) {
    this->next();
    pk::raschig_segment<R>(mode, this->st, k, this->h, this->r, billet1999);
    this->keep();
  }
};
template <class R>
struct Raschig : RaschigRecords<R> {
  void operator()() { this->run(2, false); }
};
template <class R>
struct RaschigSizing1999 : RaschigRecords<R> {
  void operator()() { this->run(1, true); }
};
KOLM_RECORD_CASE(Norton, 5.0, 2.0, pk::norton_drop<R>(s.st, s.pfac, s.h, s.r))
KOLM_RECORD_CASE(Imtp, 5.0, 2.0, pk::imtp_segment<R>(2, s.st, imtp_packing(), s.pfac, s.h, s.r))
KOLM_RECORD_CASE(CascadeMiniRing, 5.0, 2.0, pk::cmr_chart<R>(2, s.st, s.pfac, s.h, s.r))
// Above the highest curve: the search runs all 200 midpoints.
KOLM_RECORD_CASE_AT(CascadeMiniRingFlooded, 5.0, 2.0, 0.3, 0.8, pk::cmr_chart<R>(2, s.st, s.pfac, s.h, s.r))
KOLM_RECORD_CASE(GridRating, 5.0, 2.0, pk::grid_segment<R>(2, s.st, s.h, s.r))
// A design fraction no load meets: the sizing search runs all 100 midpoints.
KOLM_RECORD_CASE_AT(GridSizingUnmet, 5.0, 2.0, 1.2, 1e-9, pk::grid_segment<R>(1, s.st, s.h, s.r))
KOLM_RECORD_CASE(Goodloe, 5.0, 2.0, pk::goodloe_segment<R>(2, s.st, s.h, s.r))
#undef KOLM_RECORD_CASE
#undef KOLM_RECORD_CASE_AT


#define KOLM_BENCH(CASE, NAME) BENCHMARK_TEMPLATE(template_twin, CASE)->Apply(directions)->Name(NAME);
KOLM_BENCH(Tsai, "packing/tsai")
KOLM_BENCH(Method2, "packing/method2")
KOLM_BENCH(EckertChart, "packing/eckert_chart")
KOLM_BENCH(EckertLine, "packing/eckert_line")
KOLM_BENCH(BravoRochaFair, "packing/bravo_rocha_fair")
KOLM_BENCH(Gpdc85, "packing/gpdc85")
KOLM_BENCH(ShLevaEckert, "packing/sherwood_leva_eckert")
KOLM_BENCH(Robbins, "packing/robbins")
KOLM_BENCH(RobbinsHeavyLiquid, "packing/robbins_heavy_liquid")
KOLM_BENCH(StichlmairFlood, "packing/stichlmair_flood")
KOLM_BENCH(StichlmairDrop, "packing/stichlmair_drop")
KOLM_BENCH(Raschig, "packing/raschig")
KOLM_BENCH(RaschigSizing1999, "packing/raschig_sizing_1999")
KOLM_BENCH(Norton, "packing/norton")
KOLM_BENCH(Imtp, "packing/imtp")
KOLM_BENCH(CascadeMiniRing, "packing/cascade_mini_ring")
KOLM_BENCH(CascadeMiniRingFlooded, "packing/cascade_mini_ring_200_midpoints")
KOLM_BENCH(GridRating, "packing/grid_rating")
KOLM_BENCH(GridSizingUnmet, "packing/grid_sizing_100_midpoints")
KOLM_BENCH(Goodloe, "packing/goodloe")
#undef KOLM_BENCH

}  // namespace
