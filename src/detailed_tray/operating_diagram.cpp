// The operating-diagram calculator: one tray prepared as the single-point calculation prepares
// it (with the diagram's valve count and sieve holes), its load sweep when the diagram switch is
// on, then the operating point, the result record and the design-check flags.
//
// All working state lives in the call: the work record, the records' working copies and the
// sweep's tables (on the heap). Nothing of one tray's diagram reaches the next call.
#include <algorithm>
#include <vector>

#include "detailed_tray/diagram_calculators.h"
#include "detailed_tray/diagram_sweep.h"
#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_point_steps.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::RMISS;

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
  if (iin[tod_int::kDiagramSwitch] == 1 && w.rate) {
    const DiagramTray<R> tray = diagram_tray(iin, real, w);
    if (diagram_has_flood_point(tray)) {
      DiagramCurves<R> curves;
      curves.liquid = {floodL, lowerL, systemL, capacityL, entrainL, backupL, dropL, envelopeL};
      curves.vapour = {floodV, lowerV, systemV, capacityV, entrainV, backupV, dropV, envelopeV};
      const DiagramSweep<R> sweep = diagram_sweep(w, tray, curves, ctl);
      pointCount = sweep.n;
      // ---- POST-PROCESSING CALL POINT ----
      // The end points, the upper envelope with its governing-limit codes, the minimum- and
      // maximum-liquid lines, the operating line and the unit conversion of the curves, lines and
      // operating point are formed here from the raw sweep (sweep, curves, tray), into
      // envelopeL/V, codes, minLiquidX/Y, maxLiquidX/Y, operatingX/Y and operatingPoint. Until
      // they are built the envelope, codes and lines keep what the caller left.
      static_cast<void>(codes);
      static_cast<void>(minLiquidX);
      static_cast<void>(minLiquidY);
      static_cast<void>(maxLiquidX);
      static_cast<void>(maxLiquidY);
      static_cast<void>(operatingX);
      static_cast<void>(operatingY);
    }
  }

  // The operating point: hydraulics, outputs and design checks as the single-point calculation.
  tod_operating_point(iin, real, out, w, ctl);
  if (w.rate) tod_checks(real, out, w, flags);
  // ---- DIAGRAM DESIGN-CHECK CALL POINT ----
  // The diagram's own checks (flags 21, 36, 37: the lower-limit point and the entrainment at the
  // operating point) are set here once they are built.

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
