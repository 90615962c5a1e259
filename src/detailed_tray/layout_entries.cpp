// The exported tray layout services: the host's arrays copied into the typed records, the worker
// run, the results copied back. The services with a control record clear its words 0 to 24
// first, so that their workers run with no diagnostic object and level 0.
#include <cstdint>
#include <cstring>

#include "detailed_tray/tray_layout_records.h"
#include "kolm/tray_layout.h"
#include "platform/boundary.h"

namespace {

using namespace kolm::detailed_tray;

template <class Record, class Cell>
Record record_from(const Cell* cells) {
  Record r;
  std::memcpy(&r, cells, sizeof r);
  return r;
}
template <class Record, class Cell>
void record_to(const Record& r, Cell* cells) {
  std::memcpy(cells, &r, sizeof r);
}

void clear_control_words(KOLM_ENGCTL* engctl) { std::memset(engctl, 0, 25 * sizeof(std::int64_t)); }

// Every cell of a real output record missing: what a service reports when its worker fails.
void mark_missing(double* cells, int n) {
  for (int i = 0; i < n; ++i) cells[i] = kolm::numeric::RMISS;
}

}  // namespace

extern "C" {

KOLM_API void QVKOLM_TOD_DEFAULT(const int64_t* /*mode*/, const double* liquid_flow, const double* vapour_flow,
                                 const double* liquid_density, const double* vapour_density, const int64_t* in_int,
                                 const double* in_real, int64_t* out_int, double* out_real, KOLM_ENGCTL* engctl) {
  if (KOLM_NULL_ARGUMENT(liquid_flow, vapour_flow, liquid_density, vapour_density, in_int, in_real, out_int, out_real,
                         engctl))
    return;
  clear_control_words(engctl);
  kolm::platform::at_boundary(
      [&] {
        TODDEFOUT_I oi;
        TODDEFOUT_R<double> orr;
        TODDEFLT<double>(*liquid_flow, *vapour_flow, *liquid_density, *vapour_density, record_from<TODDEFIN_I>(in_int),
                         record_from<TODDEFIN_R<double>>(in_real), oi, orr, *engctl);
        record_to(oi, out_int);
        record_to(orr, out_real);
      },
      [&]() noexcept {
        for (int i = 0; i < 20; ++i) out_int[i] = kolm::numeric::IMISS;
        mark_missing(out_real, 30);
      });
}

KOLM_API void QVKOLM_TOD_DCBALANCE(const int64_t* in_int, const double* in_real, const void* /*unused*/,
                                   double* out_real, KOLM_ENGCTL* engctl) {
  if (KOLM_NULL_ARGUMENT(in_int, in_real, out_real, engctl)) return;
  clear_control_words(engctl);
  kolm::platform::at_boundary(
      [&] {
        TODDCBOUT_R<double> out;
        TODDCBAL<double>(record_from<TODDCBIN_I>(in_int), record_from<TODDCBIN_R<double>>(in_real), out);
        record_to(out, out_real);
      },
      [&]() noexcept { mark_missing(out_real, 20); });
}

KOLM_API void QVKOLM_TOD_GEOMETRY(const int64_t* in_int, const double* in_real, const void* /*unused*/,
                                  double* out_real, KOLM_ENGCTL* engctl) {
  if (KOLM_NULL_ARGUMENT(in_int, in_real, out_real, engctl)) return;
  clear_control_words(engctl);
  TODGEOOUT_R<double> out;
  TODGEOM<double>(record_from<TODGEOIN_I>(in_int), record_from<TODGEOIN_R<double>>(in_real), out);
  record_to(out, out_real);
}

KOLM_API void QVKOLM_TOD_VALVESNCAPS(const int64_t* mode, int64_t* count, double* density, const double* diameter,
                                     const double* fraction) {
  if (KOLM_NULL_ARGUMENT(mode, count, density, diameter, fraction)) return;
  std::int64_t n = *count;
  TODVLVCAP<double>(*mode, n, *density, *diameter, *fraction);
  *count = n;
}

KOLM_API void QVKOLM_TOD_SWBACK_PICKET(double liquid_flow, double /*vapour_flow*/, double liquid_density,
                                       double /*vapour_density*/, const int64_t* in_int, const double* in_real,
                                       double* out_real) {
  if (KOLM_NULL_ARGUMENT(in_int, in_real, out_real)) return;
  TODSWBOUT_R<double> out;
  TODSWBPF<double>(liquid_flow, liquid_density, record_from<TODSWBIN_I>(in_int), record_from<TODSWBIN_R<double>>(in_real),
                   out);
  record_to(out, out_real);
}

KOLM_API void QVKOLM_TOD_WRLNGTHSNDCWIDTHS(double diameter, int64_t passes, double* side_width, double* centre_width,
                                           double* off_centre_width, double* side_weir, double* centre_weir,
                                           double* inner_weir, double* outer_weir, double* position) {
  if (KOLM_NULL_ARGUMENT(side_width, centre_width, off_centre_width, side_weir, centre_weir, inner_weir, outer_weir,
                         position))
    return;
  WeirsAndWidths<double> w{*side_width, *centre_width, *off_centre_width, *side_weir,
                           *centre_weir, *inner_weir,   *outer_weir,       *position};
  TODWLDCW<double>(diameter, passes, w);
  *side_width = w.side_width;
  *centre_width = w.center_width;
  *off_centre_width = w.offcenter_width;
  *side_weir = w.side_weir;
  *centre_weir = w.center_weir;
  *inner_weir = w.inner_weir;
  *outer_weir = w.outer_weir;
  *position = w.position;
}

}  // extern "C"
