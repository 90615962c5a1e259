// Stand-in for the operating-diagram calculator, until the calculator itself is built: it gives
// the diagram master objects something to run.
//
// It fills the result record with 1e35 (word 86 with 99999999.0) and the design-check flags with
// 99999999, leaves the curves, lines, codes and point count alone and returns flooding method 3.
// A test may install a recorder; it is called with the calculator's own arguments after the
// stand-in's writes, and its answer is the method returned.
#include <algorithm>
#include <functional>
#include <utility>

#include "detailed_tray/diagram_calculators.h"
#include "numeric/real.h"

namespace kolm::detailed_tray {

namespace standin {

using DiagramCall = decltype(TODDIAGRAM<double>);

void record_diagram_calls(std::function<DiagramCall> recorder);

namespace {
std::function<DiagramCall>& diagram_recorder() {
  static std::function<DiagramCall> recorder;
  return recorder;
}
}  // namespace

void record_diagram_calls(std::function<DiagramCall> recorder) { diagram_recorder() = std::move(recorder); }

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

template std::int64_t TODDIAGRAM<double>(std::int64_t*, const double*, double*, double*, double*, double*, double*,
                                         double*, double*, double*, double*, double*, double*, double*, double*,
                                         double*, double*, double*, double*, double*, double*, double*, double*,
                                         double*, double*, std::int64_t*, std::int64_t*, double*, std::int64_t&,
                                         kolm::channel::ENGCTL&);

}  // namespace kolm::detailed_tray
