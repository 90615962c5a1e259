// Finishing of the tray operating diagram after its load sweep: the resampled entrainment and
// capacity-fit curves, the end point at the crossing that stopped the sweep, the upper envelope
// with its governing limits, the minimum- and maximum-liquid lines, the operating line and the
// conversion of the loads into the units the host asked for.
//
// It works on the raw curves of the sweep only (written once over the real type: double for the
// base calculator, Dual for its twin), so it serves the diagram calculator and can be driven on
// hand-made curves.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace kolm::detailed_tray {

// At most this many diagram points; every curve array holds one element more (the marker).
inline constexpr std::int64_t kDiagramMaxPoints = 1000;

// Governing-limit codes of the upper envelope: X(Name, C_NAME, code, meaning), also written into
// kolm/tod_records.h for the host.
#define KOLM_DIAGRAM_LIMIT_CODES(X) \
  X(kEntrainment, ENTRAINMENT, 1, "the entrainment limit") \
  X(kFlood, FLOOD, 2, "the flood limit") \
  X(kBackup, BACKUP, 3, "the downcomer-backup limit") \
  X(kSystem, SYSTEM, 4, "the system limit") \
  X(kDrop, DROP, 5, "the pressure-drop limit")
namespace diagram_code {
#define KOLM_DIAGRAM_CODE_CONST(Name, C, code, ...) inline constexpr std::int64_t Name = (code);
KOLM_DIAGRAM_LIMIT_CODES(KOLM_DIAGRAM_CODE_CONST)
#undef KOLM_DIAGRAM_CODE_CONST
}  // namespace diagram_code

// One curve of the diagram: liquid loads and vapour loads, kDiagramMaxPoints + 1 elements each.
template <class R>
struct DiagramCurve {
  R* liquid = nullptr;
  R* vapour = nullptr;
};

// One line of the diagram: abscissae and ordinates of its two points, point 1 first.
template <class R>
struct DiagramLine {
  R* x = nullptr;
  R* y = nullptr;
};

// The diagram's output blocks. On entry the eight curves hold the sweep's raw points 0 to n-1
// (element n and beyond 1e35); on return they hold the finished diagram in the host's units.
template <class R>
struct DiagramBlocks {
  DiagramCurve<R> flood;
  DiagramCurve<R> lower;
  DiagramCurve<R> system;
  DiagramCurve<R> capacity;     // capacity fit: its own liquid loads on entry, resampled on return
  DiagramCurve<R> entrainment;  // its own liquid loads on entry, resampled on return
  DiagramCurve<R> backup;
  DiagramCurve<R> drop;
  DiagramCurve<R> envelope;     // written here
  DiagramLine<R> min_liquid;
  DiagramLine<R> max_liquid;
  DiagramLine<R> operating;
  std::int64_t* codes = nullptr;  // governing-limit codes, kDiagramMaxPoints + 1 cells
  R* operating_point = nullptr;   // written here: the operating (liquid, vapour) in host units
  std::int64_t* point_count = nullptr;  // written here: n
};

// What the sweep leaves and the prepared tray values the finishing reads. Loads are mass flows
// (kg/s); areas m2; densities kg/m3.
template <class R>
struct DiagramPostInput {
  std::int64_t n = 0;             // points of the sweep, 1 to kDiagramMaxPoints
  // Point indices (counted from 1; 0 when not reached) at which the sweep stopped.
  std::int64_t flood_stop = 0;    // lower limit crossed the flood limit
  std::int64_t backup_stop = 0;
  std::int64_t drop_stop = 0;
  std::int64_t system_stop = 0;   // system limit crossed the lower limit
  bool backup_turned_back = false;  // the bubble-cap backup curve turned back
  // Flow-parameter table of the sweep: X of point i at element i-1, kDiagramMaxPoints elements.
  // Its element n (the ray after the last point) is marked 1e35 when it exists.
  R* flow_parameter = nullptr;
  std::int64_t tray_type = 0;     // tray type code of the record (1 bubble cap, 2 sieve, ...)
  bool capacity_fit = false;      // the sweep computed the capacity-fit curve
  R min_liquid = numeric::RMISS;  // Lmin
  R max_liquid = numeric::RMISS;  // Lmax
  R liquid = 0.0;                 // operating liquid and vapour mass flows
  R vapour = 0.0;
  R rho_l = 0.0;
  R rho_v = 0.0;
  R capacity_factor = 0.0;        // s = sqrt(rhoV / max(rhoL - rhoV, 0.05 rhoL))
  R column_area = 0.0;
  R net_area = 0.0;
  R active_area = 0.0;
  std::int64_t liquid_unit = 0;   // integer word 6
  std::int64_t vapour_unit = 0;   // integer word 7
};

// Finishes the diagram into the blocks: point count, resampled curves, end point, envelope and
// codes, lines, operating line, units. Returns the largest liquid load of the upper envelope as a
// mass flow (the load the design checks compare the operating point with).
template <class R>
R diagram_post(const DiagramPostInput<R>& in, const DiagramBlocks<R>& out);

#define KOLM_DIAGRAM_POST_DECLARE(R) \
  extern template R diagram_post<R>(const DiagramPostInput<R>&, const DiagramBlocks<R>&);
KOLM_DIAGRAM_POST_DECLARE(double)
KOLM_DIAGRAM_POST_DECLARE(numeric::Dual)
#undef KOLM_DIAGRAM_POST_DECLARE

}  // namespace kolm::detailed_tray
