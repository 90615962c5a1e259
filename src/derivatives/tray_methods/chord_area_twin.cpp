// Exported derivative entry of the area between two chords.
#include "kolm/tray_geometry.h"
#include "numeric/twin_entry.h"
#include "trays/circle_geometry.h"

extern "C" {

KOLM_API double G_KOLM_CALARE(const int64_t* g_p, const double* d, const double* g_d, const int64_t* /*ldg_d*/,
                              const double* h1, const double* g_h1, const int64_t* /*ldg_h1*/, const double* h2,
                              const double* g_h2, const int64_t* /*ldg_h2*/, double* g_f, const int64_t* /*ldg_f*/) {
  using kolm::numeric::Dual;
  const kolm::numeric::TwinCall call(*g_p);
  const Dual dd = call.load(*d, g_d);
  const Dual dh1 = call.load(*h1, g_h1);
  const Dual dh2 = call.load(*h2, g_h2);
  double area = 0.0;
  call.store(kolm::trays::KOLM_CALARE<Dual>(dd, dh1, dh2), &area, g_f);
  return area;
}

}  // extern "C"
