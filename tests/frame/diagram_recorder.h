// What the diagram and chart calculators receive, seen through the recorders of their stand-ins
// (src/detailed_tray/diagram_standins.cpp): a recorder runs after the stand-in's own writes with
// the calculator's arguments, and the diagram recorder's answer is the method returned.
#pragma once

#include <functional>

#include "detailed_tray/diagram_calculators.h"

namespace kolm::detailed_tray::standin {

using DiagramCall = decltype(TODDIAGRAM<double>);
using ChartCall = decltype(PRCHART<double>);

void record_diagram_calls(std::function<DiagramCall> recorder);
void record_chart_calls(std::function<ChartCall> recorder);

}  // namespace kolm::detailed_tray::standin
