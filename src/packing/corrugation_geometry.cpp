// Corrugation geometry of structured packings by pack type, material and size.
#include "packing/corrugation_geometry.h"

#include "channel/entry_intake.h"
#include "kolm/packing_defaults.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::packing {
namespace {

using numeric::Dual;
using numeric::RMISS;

// Completes the missing corrugation base, side, crimp and angle of a packed-stage record from a
// constant table keyed by pack type, material and size. A call first decides from type and
// material alone whether data exist, which fixes the status, then takes the first row that fits
// and writes only into cells still holding the missing marker, so values the caller supplied win.
// The angle falls back to 45 last. Two C entries lead to the same routine: one works on a filtered
// copy of the host's record, the other directly on the caller's array. Mat is the material
// condition a row carries, tested by material_fits.
enum class Mat { Any, Plastic, NotPlastic, Metal };
// Wildcard for the size column of a row. It is compared with the row and not with the caller's
// size, so a caller passing -1 still matches only the wildcard rows.
inline constexpr std::int64_t kAnySize = -1;

// One table row: three keys, then the values to fill in. The side is stored, not computed; in row
// 504/605 it agrees with the hypotenuse of half the base and the crimp, sqrt(0.0135^2 + 0.0145^2)
// = 0.01981.
struct CorrugationRow {
  std::int64_t packType;
  Mat material;
  std::int64_t size;
  double base, side, crimp, angle;
};

// clang-format off
constexpr CorrugationRow kCorrugation[] = {
  {504, Mat::Any,        605,      0.027,     0.01981,   0.0145,    60},
  {504, Mat::Any,        606,      0.027,     0.01981,   0.0145,    45},
  {504, Mat::Any,        611,      0.048,     0.0355,    0.0254,    60},
  {504, Mat::Plastic,    612,      0.052,     0.0371,    0.0264,    45},
  {504, Mat::NotPlastic, 612,      0.048,     0.0355,    0.0254,    45},
  {504, Mat::Plastic,    613,      0.0258,    0.0178,    0.0123,    60},
  {504, Mat::NotPlastic, 613,      0.02175,   0.01594,   0.0115,    60},
  {504, Mat::Plastic,    614,      0.0259,    0.01849,   0.0132,    45},
  {504, Mat::NotPlastic, 614,      0.02175,   0.01594,   0.0115,    45},
  {504, Mat::Any,        615,      0.016,     0.01157,   0.0082,    60},
  {504, Mat::Any,        616,      0.016,     0.01157,   0.0082,    45},
  {504, Mat::Any,        617,      0.0102,    0.00841,   0.0065,    60},
  {504, Mat::Any,        618,      0.0102,    0.00841,   0.0065,    45},
  {504, Mat::Any,        619,      0.037,     0.0243,    0.0149,    45},
  {504, Mat::Any,        624,      0.0072,    0.00571,   0.00425,   45},
  {504, Mat::Any,        628,      0.037,     0.02375,   0.0149,    60},
  {504, Mat::Any,        631,      0.0072,    0.00571,   0.00425,   60},
  {504, Mat::Any,        652,      0.087,     0.0633,    0.046,     60},
  {504, Mat::Any,        653,      0.087,     0.0633,    0.046,     45},
  {509, Mat::Plastic,    kAnySize, 0.011,     0.00867,   0.0067,    60},
  {509, Mat::NotPlastic, kAnySize, 0.0107,    0.00883,   0.007,     60},
  {511, Mat::Any,        kAnySize, 0.0075,    0.00565,   0.00425,   45},
  {701, Mat::Metal,      601,      0.0127,    0.00898,   0.00635,   60},
  {701, Mat::Metal,      602,      0.0127,    0.00898,   0.00635,   45},
  {701, Mat::Metal,      603,      0.0164,    0.0116,    0.0082,    45},
  {701, Mat::Metal,      604,      0.01956,   0.013831,  0.00978,   45},
  {701, Mat::Metal,      605,      0.0254,    0.01796,   0.0127,    60},
  {701, Mat::Metal,      606,      0.0254,    0.01796,   0.0127,    45},
  {701, Mat::Metal,      607,      0.039,     0.027577,  0.0195,    45},
  {701, Mat::Metal,      608,      0.0508,    0.035921,  0.0254,    60},
  {701, Mat::Metal,      609,      0.0508,    0.035921,  0.0254,    45},
  {701, Mat::Metal,      610,      0.1016,    0.071842,  0.0508,    45},
  {701, Mat::Metal,      613,      0.024892,  0.0176,    0.012446,  60},
  {701, Mat::Metal,      614,      0.024892,  0.0176,    0.012446,  47.5},
  {701, Mat::Metal,      617,      0.01131,   0.008,     0.005657,  60},
  {701, Mat::Metal,      618,      0.01131,   0.008,     0.005657,  47.5},
  {701, Mat::Metal,      620,      0.0164,    0.0116,    0.0082,    60},
  {701, Mat::Metal,      621,      0.01956,   0.013831,  0.00978,   60},
  {701, Mat::Metal,      622,      0.039,     0.027577,  0.0195,    60},
  {701, Mat::Metal,      623,      0.1016,    0.071842,  0.0508,    60},
  {701, Mat::Metal,      710,      0.0085,    0.00601,   0.00425,   47.5},
  {705, Mat::Metal,      706,      0.0127,    0.00898,   0.00635,   45},
  {705, Mat::Metal,      707,      0.0254,    0.01796,   0.0127,    45},
  {607, Mat::Metal,      701,      0.0274846, 0.0155641, 0.0073069, 45},
  {607, Mat::Metal,      702,      0.038862,  0.022352,  0.010414,  45},
  {607, Mat::Metal,      703,      0.0501189, 0.02838,   0.0133244, 45},
  {607, Mat::Metal,      704,      0.0631127, 0.0357398, 0.0167788, 45},
  {607, Mat::Metal,      705,      0.0946691, 0.0536097, 0.0251682, 45},
  {903, Mat::Any,        613,      0.02175,   0.01594,   0.0115,    60},
  {903, Mat::Any,        614,      0.02175,   0.01594,   0.0115,    45},
  {903, Mat::Any,        616,      0.016,     0.01157,   0.0082,    45},
  {704, Mat::Any,        853,      0.02667,   0.018034,  0.012446,  45},
  {704, Mat::Any,        855,      0.01905,   0.013462,  0.009398,  45},
  {201, Mat::Any,        kAnySize, 0.0188562, 0.0133333, 0.0094281, 45},
  {702, Mat::Any,        405,      0.014443,  0.0102128, 0.0072215, 45},
  {702, Mat::Any,        406,      0.0277438, 0.01961788, 0.013872, 45},
  {702, Mat::Any,        407,      0.04714,   0.0333333, 0.02357,   45},
  {901, Mat::Any,        kAnySize, 0.0113,    0.0093,    0.0074,    60},
  {902, Mat::Any,        633,      0.029,     0.02309,   0.0175,    50},
  {902, Mat::Any,        634,      0.02175,   0.0159,    0.0115,    45},
  {902, Mat::Any,        635,      0.016,     0.01157,   0.0082,    45},
  {902, Mat::Any,        636,      0.0102,    0.00841,   0.0065,    40},
  {906, Mat::Any,        614,      0.0266,    0.01658,   0.0099,    45},
  {906, Mat::Any,        616,      0.02095,   0.01249,   0.0068,    45},
  {907, Mat::Any,        651,      0.14,      0.1019,    0.074,     45},
  {907, Mat::Any,        652,      0.087,     0.0633,    0.046,     60},
  {907, Mat::Any,        653,      0.087,     0.0633,    0.046,     45},
  {907, Mat::Any,        654,      0.068,     0.046,     0.031,     60},
};
// clang-format on

bool material_fits(Mat rule, std::int64_t material) {
  // Material 1 meets Plastic and 2 meets Metal. NotPlastic takes every code except 1, unknown
  // codes included, so a Plastic/NotPlastic pair of rows covers all materials without overlap.
  switch (rule) {
    case Mat::Any: return true;
    case Mat::Plastic: return material == 1;
    case Mat::NotPlastic: return material != 1;
    case Mat::Metal: return material == 2;
  }
  // Reached only if rule holds a value outside the enumerators; such a row then matches nothing.
  return false;
}

// Pack types with corrugation data: all materials, or metal only.
bool known(std::int64_t packType, std::int64_t material) {
  // The size plays no part here. A new pack type in the table also needs a case in this switch, or
  // rtxvpp never searches its rows.
  switch (packType) {
    case 201: case 504: case 509: case 511: case 702: case 704:
    case 901: case 902: case 903: case 906: case 907:
      return true;
    case 607: case 701: case 705:
      // These types have only Metal rows, so any other material is reported as having no data
      // instead of searching in vain.
      return material == 2;
    default:
      return false;
  }
}

template <class R>
void fill_missing(R& cell, double v) {
  // The comparison is false for a cell that is not a number, so such a cell is left as it is; a
  // value at or above the marker counts as missing.
  if (cell >= RMISS) cell = v;
}

}  // namespace

template <class R>
void rtxvpp(std::int64_t packType, std::int64_t material, std::int64_t size, R* stagePar, std::int64_t& status) {
  // Status 0 does not promise a matching row: type 504 with size 620 gives 0, yet leaves missing
  // lengths missing and sets only the angle.
  status = known(packType, material) ? 0 : -1;
  if (status == 0) {
    for (const CorrugationRow& row : kCorrugation) {
      if (row.packType != packType || !material_fits(row.material, material)) continue;
      if (row.size != kAnySize && row.size != size) continue;
      // Each cell is decided on its own. For 701, material 2, size 614 with only an angle of 50
      // given, the lengths become 0.024892, 0.0176 and 0.012446, and the angle stays 50 rather
      // than 47.5.
      fill_missing(stagePar[kStageParBase], row.base);
      fill_missing(stagePar[kStageParSide], row.side);
      fill_missing(stagePar[kStageParCrimp], row.crimp);
      fill_missing(stagePar[kStageParAngle], row.angle);
      // The first fitting row ends the search, so a row for a specific size must stand before a
      // wildcard row of the same type and material.
      break;
    }
  }
  // Must follow the table search: filled earlier, 45 would no longer count as missing and would
  // block a row's 60. It also runs when the status is -1.
  fill_missing(stagePar[kStageParAngle], 45.0);
}

// The template body is defined in this source file, so other translation units can link only to
// the instantiations made here.
KOLM_INSTANTIATE_ROUTINES(rtxvpp)

}  // namespace kolm::packing

extern "C" void XV_RTXVPP(const int64_t* packType, const int64_t* /*vendor*/, const int64_t* material,
                          const int64_t* size, double* /*hetp*/, double* stagePar, int64_t* status) {
  // A named object, so that it lives until the function returns; an unnamed temporary would be
  // destroyed at the end of this statement.
  const kolm::platform::LibraryFloatModes float_modes;
  // Comes before any dereference. The vendor and hetp pointers are not tested because nothing here
  // reads them.
  if (KOLM_NULL_ARGUMENT(packType, material, size, stagePar, status)) return;
  // The corrugation words, the only ones the call reads or writes, are taken in and handed back
  // word by word (StageRecord): completed where missing, and so is one the intake refuses (not a
  // number, or beyond 1e30: channel/entry_intake.h). The record's other words are the host's.
  using namespace kolm::packing;
  kolm::channel::Intake<"XV_RTXVPP"> in;
  StageRecord<"XV_RTXVPP"> record(in, stagePar, kCorrugationWords);
  std::int64_t st = 0;
  rtxvpp<double>(in.integer<"packType">(*packType), in.integer<"material">(*material), in.integer<"size">(*size),
                 record.data(), st);
  // Uses the same word set as the constructor. The copy holds the marker in every word not read,
  // so a wider set here would overwrite the host's other words with it.
  record.hand_back(kCorrugationWords);
  *status = st;
}

// Works in place on the caller's array, without intake or copy, so stagePar must reach at least
// element index 10 and status must be a valid pointer. Vendor and hetp have no effect on the
// result.
extern "C" void xv_rtxvpp_c(std::int64_t packType, std::int64_t vendor, std::int64_t material, std::int64_t size,
                            double* hetp, double* stagePar, std::int64_t* status) {
  static_cast<void>(vendor);
  static_cast<void>(hetp);
  kolm::packing::rtxvpp<double>(packType, material, size, stagePar, *status);
}
