/*
 * Forwards the diagram and chart calls either to a calculator installed at run time or, when none
 * is installed, to the double instantiation of the detailed tray engine. Each of the two calls has
 * its own process-wide slot, which its replace function sets and its bridge tests on every call.
 * Both routes get the same arguments in the same order, with the control record unwrapped from its
 * block, so callers need not know which one answers.
 */
#include "frame/diagram_bridges.h"

#include <utility>

#include "detailed_tray/diagram_calculators.h"

namespace kolm::frame {

namespace {
// The slot is a function-local static, built empty on first use, so it is ready even when a
// calculator is installed during static initialisation.
DiagramCalculator& diagram_replacement() {
  static DiagramCalculator calculator;
  return calculator;
}
}  // namespace

// Installing an empty calculator brings the built-in engine back. No lock guards the slot, so a
// swap must not overlap a running toddiagram_c, which calls through a reference to the slot and
// not a copy.
void replace_diagram_calculator(DiagramCalculator calculator) { diagram_replacement() = std::move(calculator); }

// Both routes dereference pointCount and control, so neither may be null; the return value is
// passed on unchanged.
std::int64_t toddiagram_c(std::int64_t* iin, double* rin, double* results, double* floodL, double* floodV,
                          double* lowerL, double* lowerV, double* systemL, double* systemV, double* capacityL,
                          double* capacityV, double* entrainL, double* entrainV, double* backupL, double* backupV,
                          double* dropL, double* dropV, double* envelopeL, double* envelopeV, double* minLiquidX,
                          double* minLiquidY, double* maxLiquidX, double* maxLiquidY, double* operatingX,
                          double* operatingY, std::int64_t* codes, std::int64_t* flags, double* operatingPoint,
                          std::int64_t* pointCount, ControlBlock* control) {
  if (const DiagramCalculator& replacement = diagram_replacement())
    return replacement(iin, rin, results, floodL, floodV, lowerL, lowerV, systemL, systemV, capacityL, capacityV,
                       entrainL, entrainV, backupL, backupV, dropL, dropV, envelopeL, envelopeV, minLiquidX,
                       minLiquidY, maxLiquidX, maxLiquidY, operatingX, operatingY, codes, flags, operatingPoint,
                       *pointCount, control->ctl);
  return detailed_tray::TODDIAGRAM<double>(iin, rin, results, floodL, floodV, lowerL, lowerV, systemL, systemV,
                                           capacityL, capacityV, entrainL, entrainV, backupL, backupV, dropL, dropV,
                                           envelopeL, envelopeV, minLiquidX, minLiquidY, maxLiquidX, maxLiquidY,
                                           operatingX, operatingY, codes, flags, operatingPoint, *pointCount,
                                           control->ctl);
}

namespace {
// Separate from the diagram slot: replacing one calculation leaves the other on its current route.
ChartCalculator& chart_replacement() {
  static ChartCalculator calculator;
  return calculator;
}
}  // namespace

void replace_chart_calculator(ChartCalculator calculator) { chart_replacement() = std::move(calculator); }

// The range ends arrive as copies, so the chart never writes into the object's scalars.
void prchart_c(std::int64_t* iin, double* rin, std::int64_t* status, double* results, double a, double b, int m,
               double* dpGrid, double c, double d, int n, double* liquidGrid, double* matrix, int tableSize,
               double* limitL, double* limitV, ControlBlock* control, std::int64_t* flags) {
  if (const ChartCalculator& replacement = chart_replacement()) {
    // The int counts are widened to 64 bits in braces, which would reject a narrowing conversion
    // at compile time.
    replacement(iin, rin, status, results, a, b, std::int64_t{m}, dpGrid, c, d, std::int64_t{n}, liquidGrid, matrix,
                std::int64_t{tableSize}, limitL, limitV, control->ctl, flags);
    // Without this return the built-in chart would run too and could overwrite the replacement's
    // results.
    return;
  }
  detailed_tray::PRCHART<double>(iin, rin, status, results, a, b, std::int64_t{m}, dpGrid, c, d, std::int64_t{n},
                                 liquidGrid, matrix, std::int64_t{tableSize}, limitL, limitV, control->ctl, flags);
}

}  // namespace kolm::frame
