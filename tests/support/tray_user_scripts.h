// Scripted tray user routines for the driver tests: a rating routine (flooding method 5 of the
// rating driver, through KOLM_TRAYXU) and a sizing routine (method 5 of the sizing driver) that
// return what a script holds for each stage. Install one by storing its address in the TRUSRFN
// word of ENGCTL.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "numeric/real.h"

namespace kolm::testing {

// Rating: for stage s (1-based), pass or downcomer cell p, the flooding percentage, pressure drop
// (mm of liquid), downcomer velocity (gpm/ft2), backup (mm), backup over spacing (%) and weir
// load (gpm/ft). A cell left RMISS is not written by the routine.
struct RatingPassScript {
  double flood = numeric::RMISS, dp = numeric::RMISS, dcvel = numeric::RMISS, backup = numeric::RMISS,
         bts = numeric::RMISS, wl = numeric::RMISS;
};
struct RatingScript {
  std::vector<std::array<RatingPassScript, 4>> stage;
  int calls = 0;
  double liq_mass = 0.0, foam = 0.0, pres = 0.0;  // the liquid mass flow, system factor and pressure of the last call
};
extern RatingScript g_rating_script;
// A script of n stages with plain values in every cell: flooding 50 + s + 0.25 p, pressure drop
// 60 + p, velocity 100 + p, backup 200 + 10 p, backup ratio 30 + p, weir load 40 + p (s, p 0-based).
void plain_rating_script(std::size_t n);
std::int64_t scripted_rating_routine();

// Sizing: for stage s the diameter, weir length, downcomer velocity, downcomer area per pass and
// active area (m, m/s, m2); the routine also records its call mode and the three limits it got.
struct SizingStageScript {
  double d, lw, vdc, adc, aa;
};
struct SizingScript {
  std::vector<SizingStageScript> stage;
  int calls = 0;
  std::int64_t mode = 0;
  std::array<double, 3> limits{};
};
extern SizingScript g_sizing_script;
// n stages of diameter 2 + 0.1 s (s 0-based), weir 1.5, velocity 0.1, downcomer area 0.25, active 2.2.
void plain_sizing_script(std::size_t n);
std::int64_t scripted_sizing_routine();

}  // namespace kolm::testing
