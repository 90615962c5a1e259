// The operating-diagram calculator: one tray prepared as the single-point calculation prepares
// it (with the diagram's valve count and sieve holes), its load sweep when the diagram switch is
// on, then the operating point, the result record and the design-check flags.
//
// All working state lives in the call: the work record, the records' working copies and the
// sweep's tables (on the heap). Nothing of one tray's diagram reaches the next call.
#include <algorithm>
#include <array>
#include <vector>

#include "detailed_tray/diagram_calculators.h"
#include "detailed_tray/diagram_post.h"
#include "detailed_tray/diagram_sweep.h"
#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_point_steps.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::RMISS;
using numeric::sqrt;

namespace {

// The real inputs and the result record as the steps read and write them. The real inputs are
// a working copy (the diagram never writes them back), with a missing load factor taken as 1.
// For double the result record is the caller's block; for Dual both are value and derivative
// columns, the result's copied into the caller's Duals at the end.
template <class R>
class DiagramRecords;

template <>
class DiagramRecords<double> {
 public:
  DiagramRecords(const double* rin, double* results) : out_(results) {
    std::copy_n(rin, kTodRealWords, real_.begin());
    if (real_[tod_real::kLoadFactor] >= RMISS) real_[tod_real::kLoadFactor] = 1.0;
  }
  TodView<double> real() { return TodView<double>(real_.data()); }
  TodView<double> out() { return TodView<double>(out_); }
  void finish() {}

 private:
  std::array<double, kTodRealWords> real_{};
  double* out_;
};

template <>
class DiagramRecords<Dual> {
 public:
  DiagramRecords(const Dual* rin, Dual* results)
      : p_(numeric::active_directions()), ld_(p_ > 0 ? p_ : 1), real_x_(kTodRealWords), real_g_(kTodRealWords * ld_),
        out_x_(kTodOutWords), out_g_(kTodOutWords * ld_), results_(results) {
    for (std::size_t w = 0; w < kTodRealWords; ++w) {
      real_x_[w] = rin[w].v;
      for (int k = 0; k < p_; ++k) real_g_[w * ld_ + k] = rin[w].d[k];
    }
    if (real_x_[tod_real::kLoadFactor] >= RMISS) real().set_value(tod_real::kLoadFactor, 1.0);
  }
  TodView<Dual> real() { return TodView<Dual>(real_x_.data(), real_g_.data(), ld_); }
  TodView<Dual> out() { return TodView<Dual>(out_x_.data(), out_g_.data(), ld_); }
  void finish() {
    const TodView<Dual> o = out();
    for (std::size_t w = 0; w < kTodOutWords; ++w) results_[w] = o.get(w);
  }

 private:
  int p_;
  std::size_t ld_;
  std::vector<double> real_x_, real_g_, out_x_, out_g_;
  Dual* results_;
};

// The diagram finished from the raw sweep: point count, resampled curves, end point, envelope
// and codes, lines, operating line, units. Returns the largest envelope liquid load (mass flow).
template <class R>
R finish_diagram(DiagramSweep<R>& sweep, const DiagramTray<R>& tray, const TodWork<R>& w, const std::int64_t* iin,
                 const DiagramBlocks<R>& blocks) {
  DiagramPostInput<R> in;
  in.n = sweep.n;
  in.flood_stop = sweep.flood_crossing;
  in.backup_stop = sweep.backup_stop;
  in.drop_stop = sweep.drop_stop;
  in.system_stop = sweep.system_crossing;
  in.backup_turned_back = sweep.backup_turned_back;
  in.flow_parameter = sweep.x.data();
  in.tray_type = w.type;
  in.capacity_fit = sweep.capacity_fit;
  in.min_liquid = tray.lmin;
  in.max_liquid = tray.lmax;
  in.liquid = w.t.liq;
  in.vapour = w.t.vap;
  in.rho_l = tray.rhol;
  in.rho_v = tray.rhov;
  in.capacity_factor = tray.s;
  in.column_area = w.area;
  in.net_area = w.net;
  in.active_area = w.active;
  in.liquid_unit = iin[tod_int::kLiquidLoadUnits];
  in.vapour_unit = iin[tod_int::kVapourLoadUnits];
  return diagram_post(in, blocks);
}

}  // namespace

template <class R>
std::int64_t TODDIAGRAM(std::int64_t* iin, const R* rin, R* results, R* floodL, R* floodV, R* lowerL, R* lowerV,
                        R* systemL, R* systemV, R* capacityL, R* capacityV, R* entrainL, R* entrainV, R* backupL,
                        R* backupV, R* dropL, R* dropV, R* envelopeL, R* envelopeV, R* minLiquidX, R* minLiquidY,
                        R* maxLiquidX, R* maxLiquidY, R* operatingX, R* operatingY, std::int64_t* codes,
                        std::int64_t* flags, R* operatingPoint, std::int64_t& pointCount,
                        kolm::channel::ENGCTL& ctl) {
  DiagramRecords<R> records(rin, results);
  const TodView<R> real = records.real();
  const TodView<R> out = records.out();

  // Entry: result record and flags missing, the operating point at the loads of the inputs.
  tod_entry(out, flags);
  const R lf = real.get(tod_real::kLoadFactor);
  operatingPoint[0] = real.get(tod_real::kLiquidMass) * lf;
  operatingPoint[1] = real.get(tod_real::kVapourMass) * lf;

  // Set-up as the single-point calculation, with the diagram's valve count and sieve holes.
  TodWork<R> w;
  tod_prepare(iin, real, out, w, TodPointOptions{true});

  // The load sweep, on the prepared tray and before any operating-point hydraulics. A tray that
  // cannot be rated, or has no flood point, draws no diagram: the curves, lines, codes and point
  // count stay as the caller left them.
  TodDiagramChecks checks;
  if (w.rate) {
    const DiagramTray<R> tray = diagram_tray(iin, real, w);
    if (iin[tod_int::kDiagramSwitch] == 1 && diagram_has_flood_point(tray)) {
      DiagramCurves<R> curves;
      curves.liquid = {floodL, lowerL, systemL, capacityL, entrainL, backupL, dropL, envelopeL};
      curves.vapour = {floodV, lowerV, systemV, capacityV, entrainV, backupV, dropV, envelopeV};
      DiagramSweep<R> sweep = diagram_sweep(w, tray, curves, ctl);
      DiagramBlocks<R> blocks;
      DiagramCurve<R>* const named[kDiagramCurves] = {&blocks.flood,    &blocks.lower,       &blocks.system,
                                                      &blocks.capacity, &blocks.entrainment, &blocks.backup,
                                                      &blocks.drop,     &blocks.envelope};
      for (int k = 0; k < kDiagramCurves; ++k) *named[k] = {curves.liquid[k], curves.vapour[k]};
      blocks.min_liquid = {minLiquidX, minLiquidY};
      blocks.max_liquid = {maxLiquidX, maxLiquidY};
      blocks.operating = {operatingX, operatingY};
      blocks.codes = codes;
      blocks.operating_point = operatingPoint;
      blocks.point_count = &pointCount;
      checks.diagram_drawn = true;
      checks.largest_envelope_liquid = numeric::value(finish_diagram(sweep, tray, w, iin, blocks));
    }
    checks.vapour_mass = numeric::value(w.t.vap);
    checks.limit_code = tray.effective_type;
    checks.flow_parameter = numeric::value(R(sqrt(w.t.rhov / w.t.rhol) * w.t.liq / w.t.vap));
    checks.tray = diagram_limit_tray<double>(w, tray.effective_type);
    checks.colwell = tray.colwell;
    checks.max_entrainment = real.value(tod_real::kSystemLimitLoadPercent);
    checks.ctl = &ctl;
  }

  // The operating point: hydraulics, outputs and design checks as the single-point calculation,
  // with the diagram's own checks.
  tod_operating_point(iin, real, out, w, ctl);
  if (w.rate) tod_checks(real, out, w, flags, &checks);

  if (w.method != w.method_read) iin[tod_int::kFloodMethod] = w.method;
  records.finish();
  return w.method;
}

#define KOLM_INSTANTIATE(R)                                                                                          \
  template std::int64_t TODDIAGRAM<R>(std::int64_t*, const R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, \
                                      R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, std::int64_t*, std::int64_t*, R*,     \
                                      std::int64_t&, kolm::channel::ENGCTL&);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
