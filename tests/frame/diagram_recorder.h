// What the diagram calculator receives, seen through the recorder of its stand-in
// (src/detailed_tray/diagram_standins.cpp): a recorder runs after the stand-in's own writes with
// the calculator's arguments, and its answer is the method returned. ChartCall is the chart's
// signature, which a scripted chart replaces through the frame's chart seam.
#pragma once

#include <functional>

#include "detailed_tray/diagram_calculators.h"

namespace kolm::detailed_tray::standin {

using DiagramCall = decltype(TODDIAGRAM<double>);
using ChartCall = decltype(PRCHART<double>);

void record_diagram_calls(std::function<DiagramCall> recorder);

}  // namespace kolm::detailed_tray::standin
