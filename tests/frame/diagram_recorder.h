// Scripted calculators for the diagram and chart objects: the signatures that the frame's
// calculator seams take (frame/diagram_bridges.h), and a scripted diagram that first writes what
// every diagram run writes (result record missing, word 86 99999999.0, flags missing) and then
// lets the script see the calculator's arguments; the script's answer is the method returned.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "detailed_tray/diagram_calculators.h"
#include "frame/diagram_bridges.h"
#include "numeric/real.h"

namespace kolm::detailed_tray::standin {

using DiagramCall = decltype(TODDIAGRAM<double>);
using ChartCall = decltype(PRCHART<double>);

inline void record_diagram_calls(std::function<DiagramCall> recorder) {
  if (!recorder) {
    kolm::frame::replace_diagram_calculator(nullptr);
    return;
  }
  kolm::frame::replace_diagram_calculator(
      [r = std::move(recorder)](std::int64_t* iin, const double* rin, double* results, double* fL, double* fV,
                                double* lL, double* lV, double* sL, double* sV, double* cL, double* cV, double* eL,
                                double* eV, double* bL, double* bV, double* dL, double* dV, double* envL,
                                double* envV, double* minX, double* minY, double* maxX, double* maxY, double* opX,
                                double* opY, std::int64_t* codes, std::int64_t* flags, double* op,
                                std::int64_t& count, kolm::channel::ENGCTL& ctl) {
        std::fill_n(results, 125, numeric::RMISS);
        results[86] = 99999999.0;
        std::fill_n(flags, 100, numeric::IMISS);
        return r(iin, rin, results, fL, fV, lL, lV, sL, sV, cL, cV, eL, eV, bL, bV, dL, dV, envL, envV, minX, minY,
                 maxX, maxY, opX, opY, codes, flags, op, count, ctl);
      });
}

}  // namespace kolm::detailed_tray::standin
