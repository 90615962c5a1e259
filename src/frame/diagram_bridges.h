// Bridges between the diagram and chart objects and their calculators: the objects hand over
// their blocks by address, the bridges call the double calculators with typed views of them.
#pragma once

#include <cstdint>
#include <functional>

#include "channel/engctl.h"
#include "detailed_tray/diagram_calculators.h"

namespace kolm::frame {

// The control block a diagram or chart object keeps: 30 words of 8 bytes, cleared before every
// calculation, the engine control record in the first 28.
struct ControlBlock {
  channel::ENGCTL ctl;
  std::int64_t spare[30 - KOLM_ENGCTL_WORDS];
};
static_assert(sizeof(ControlBlock) == 30 * 8, "the control block is 30 words");

// The operating diagram: the object's 30 blocks in the calculator's order (integer and real
// inputs, result record, the sixteen curve arrays, the three lines as abscissae and ordinates,
// governing-limit codes, flags, operating point, point count, control block). Returns the
// calculator's flooding method.
std::int64_t toddiagram_c(std::int64_t* iin, double* rin, double* results, double* floodL, double* floodV,
                          double* lowerL, double* lowerV, double* systemL, double* systemV, double* capacityL,
                          double* capacityV, double* entrainL, double* entrainV, double* backupL, double* backupV,
                          double* dropL, double* dropV, double* envelopeL, double* envelopeV, double* minLiquidX,
                          double* minLiquidY, double* maxLiquidX, double* maxLiquidY, double* operatingX,
                          double* operatingY, std::int64_t* codes, std::int64_t* flags, double* operatingPoint,
                          std::int64_t* pointCount, ControlBlock* control);

// The packed-segment chart: the object's blocks and scalars; the counts go over as 64-bit values.
void prchart_c(std::int64_t* iin, double* rin, std::int64_t* status, double* results, double a, double b, int m,
               double* dpGrid, double c, double d, int n, double* liquidGrid, double* matrix, int tableSize,
               double* limitL, double* limitV, ControlBlock* control, std::int64_t* flags);

// A calculator run in place of the operating diagram, so that the object layer can be tested
// with scripted diagrams; an empty one restores the diagram calculator itself.
using DiagramCalculator = std::function<decltype(detailed_tray::TODDIAGRAM<double>)>;
void replace_diagram_calculator(DiagramCalculator calculator);

// A calculator run in place of the packed-segment chart, so that the object layer can be tested
// with scripted charts; an empty one restores the chart itself.
using ChartCalculator = std::function<decltype(detailed_tray::PRCHART<double>)>;
void replace_chart_calculator(ChartCalculator calculator);

}  // namespace kolm::frame
