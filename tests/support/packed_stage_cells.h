// The cells of one XV_PACKPAR2 call: a 1.5 m column of packing 504 (vendor 8, size 614), 6 m over
// stages 3 to 8, every catalogue cell missing.
#pragma once

#include <array>
#include <cstdint>

#include "kolm/packing_defaults.h"
#include "numeric/real.h"

namespace kolm::testing {

struct PackedStageCells {
  static constexpr double M = numeric::RMISS;
  static constexpr std::int64_t I = numeric::IMISS;
  std::int64_t type = 504, size = 614, material = 2, vendor = 8, first = 3, last = 8;
  double pf = M, d = 1.5, nominal = M, height = 6.0, hetp = M, area = M;
  std::array<double, 16> rec{};
  double voidf = M, sigc = M;
  std::int64_t option = I;
  double acol = -1;
  std::int64_t codes[4] = {I, I, I, I};
  double f1 = M, f2 = M;

  PackedStageCells() { rec.fill(M); }
  PackedStageCells& run() {
    XV_PACKPAR2(&type, &size, &material, &vendor, &first, &last, &pf, &d, &nominal, &height, &hetp, &area, rec.data(),
                &voidf, &sigc, &option, &acol, &codes[0], &codes[1], &codes[2], &codes[3], &f1, &f2);
    return *this;
  }
};

}  // namespace kolm::testing
