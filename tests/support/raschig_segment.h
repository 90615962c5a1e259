// A Raschig-packed segment for the exported Raschig entries: constants of pack type 23 and the
// flows and properties of one segment (water against air).
#pragma once

#include <cstdint>
#include <vector>

namespace kolm::testing::raschig {

constexpr double kArea = 200.0, kVoid = 0.95, kCs = 3.0, kCfl = 1.6, kCh = 0.8, kCp = 0.3, kCfr = 1e35;
inline const double kDnom = 0.05, kCl = 1.0, kCv = 0.4;
inline const std::int64_t kType = 23;

// Inputs of KOLM_RASCHG in order: wl, wv, ql, qv, rhol, rhov, visl, visv, h, d, foam, fp, f.
inline const std::vector<double> kSegment{5.0, 2.0, 0.005, 1.6667, 1000.0, 1.2, 1e-3, 1.8e-5, 2.0, 1.2, 1.0, 0.0866, 0.8};

// Inputs of KOLM_RASCHFS: wl, wv, ql, qv, rhol, rhov, visl, visv, fp.
inline const std::vector<double> kPoints{5.0, 2.0, 0.005, 1.6667, 1000.0, 1.2, 1e-3, 1.8e-5, 0.0866};

}  // namespace kolm::testing::raschig
