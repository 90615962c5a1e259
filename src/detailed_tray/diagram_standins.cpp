// Stand-ins for the operating-diagram calculator and the packed-segment chart, until the
// calculators themselves are built: they give the master objects something to run.
//
// The diagram stand-in fills the result record with 1e35 (word 86 with 99999999.0) and the
// design-check flags with 99999999, leaves the curves, lines, codes and point count alone and
// returns flooding method 3. The chart stand-in sets status word 0 to 0 and leaves everything else
// as the caller filled it. A test may install a recorder per calculator; it is called with the
// calculator's own arguments after the stand-in's writes, and the diagram recorder's answer is the
// method returned.
#include <algorithm>
#include <functional>
#include <utility>

#include "detailed_tray/diagram_calculators.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

namespace standin {

using DiagramCall = decltype(TODDIAGRAM<double>);
using ChartCall = decltype(PRCHART<double>);

void record_diagram_calls(std::function<DiagramCall> recorder);
void record_chart_calls(std::function<ChartCall> recorder);

namespace {
std::function<DiagramCall>& diagram_recorder() {
  static std::function<DiagramCall> recorder;
  return recorder;
}
std::function<ChartCall>& chart_recorder() {
  static std::function<ChartCall> recorder;
  return recorder;
}
}  // namespace

void record_diagram_calls(std::function<DiagramCall> recorder) { diagram_recorder() = std::move(recorder); }
void record_chart_calls(std::function<ChartCall> recorder) { chart_recorder() = std::move(recorder); }

}  // namespace standin

template <class R>
std::int64_t TODDIAGRAM(std::int64_t* iin, const R* rin, R* results, R* floodL, R* floodV, R* lowerL, R* lowerV,
                        R* systemL, R* systemV, R* capacityL, R* capacityV, R* entrainL, R* entrainV, R* backupL,
                        R* backupV, R* dropL, R* dropV, R* envelopeL, R* envelopeV, R* minLiquidX, R* minLiquidY,
                        R* maxLiquidX, R* maxLiquidY, R* operatingX, R* operatingY, std::int64_t* codes,
                        std::int64_t* flags, R* operatingPoint, std::int64_t& pointCount,
                        kolm::channel::ENGCTL& ctl) {
  std::fill_n(results, 125, R(numeric::RMISS));
  results[86] = R(99999999.0);
  std::fill_n(flags, 100, numeric::IMISS);
  std::int64_t method = 3;
  if (const auto& recorder = standin::diagram_recorder())
    method = recorder(iin, rin, results, floodL, floodV, lowerL, lowerV, systemL, systemV, capacityL, capacityV,
                      entrainL, entrainV, backupL, backupV, dropL, dropV, envelopeL, envelopeV, minLiquidX,
                      minLiquidY, maxLiquidX, maxLiquidY, operatingX, operatingY, codes, flags, operatingPoint,
                      pointCount, ctl);
  return method;
}

template <class R>
void PRCHART(const std::int64_t* iin, const R* rin, std::int64_t* status, R* results, const R& dpLo, const R& dpHi,
             std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n, R* lGrid, R* matrix,
             std::int64_t limitCount, R* limitL, R* limitV, kolm::channel::ENGCTL& ctl, std::int64_t* flags) {
  status[0] = 0;
  if (const auto& recorder = standin::chart_recorder())
    recorder(iin, rin, status, results, dpLo, dpHi, m, dpGrid, lLo, lHi, n, lGrid, matrix, limitCount, limitL, limitV,
             ctl, flags);
}

template std::int64_t TODDIAGRAM<double>(std::int64_t*, const double*, double*, double*, double*, double*, double*,
                                         double*, double*, double*, double*, double*, double*, double*, double*,
                                         double*, double*, double*, double*, double*, double*, double*, double*,
                                         double*, double*, std::int64_t*, std::int64_t*, double*, std::int64_t&,
                                         kolm::channel::ENGCTL&);
template void PRCHART<double>(const std::int64_t*, const double*, std::int64_t*, double*, const double&, const double&,
                              std::int64_t, double*, const double&, const double&, std::int64_t, double*, double*,
                              std::int64_t, double*, double*, kolm::channel::ENGCTL&, std::int64_t*);

}  // namespace kolm::detailed_tray
