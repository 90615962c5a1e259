// Per-pass packing of side, centre and off-centre downcomer values.
#include "trays/downcomer_arrays.h"

#include <limits>
#include <string>
#include <utility>

#include "channel/entry_intake.h"
#include "kolm/tray_geometry.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::trays {

using numeric::IMISS;
using numeric::RMISS;

void dc_pair_group(std::int64_t npass, double side, double& centre, double& off, double* out) {
  if (npass == 3 && off < RMISS) std::swap(centre, off);
  out[0] = side;
  out[1] = centre;
  out[2] = off;
}

void dc_spread_group(std::int64_t npass, double side, double& centre, double& off, double* out) {
  if (npass == 3) {
    // (an off-centre value without a value compares as the marker: a missing one)
    if (numeric::compared(off) != RMISS) {
      centre = off;
    } else {
      off = centre;
    }
  }
  out[0] = side;
  out[1] = centre;
  out[2] = off;
  out[3] = off;
}

void dc_pass_group(double v1, double v2, double v3, double v4, double* out) {
  out[0] = v1;
  out[1] = v2;
  out[2] = v3;
  out[3] = numeric::compared(v4) != RMISS ? v4 : v3;
}

void SETDCARR(std::int64_t npass, double& a1, double& a2, double& a3, double* a, double& b1, double& b2, double& b3,
              double* b, double& c1, double& c2, double& c3, double* c, double& d1, double& d2, double& d3, double* d,
              double e1, double e2, double e3, double e4, double* e) {
  dc_pair_group(npass, a1, a2, a3, a);
  dc_pair_group(npass, b1, b2, b3, b);
  dc_spread_group(npass, c1, c2, c3, c);
  dc_spread_group(npass, d1, d2, d3, d);
  dc_pass_group(e1, e2, e3, e4, e);
}

void PASSINIT(double* r1, double* r2, double* r3, double* r4, double* r5, std::int64_t* i1, std::int64_t* i2,
              std::int64_t* i3, std::int64_t* i4) {
  for (int k = 0; k < 4; ++k) {
    r1[k] = r2[k] = r3[k] = r4[k] = r5[k] = RMISS;
    i1[k] = 1;
    i2[k] = i3[k] = i4[k] = IMISS;
  }
}

void dc_group(std::int64_t npass, double* side, double* centre, double* off, const double* given, double* out,
              void (*group)(std::int64_t, double, double&, double&, double*)) {
  numeric::HostCells<1> s(side, &given[0]), c(centre, &given[1]), o(off, &given[2]);
  // (cell 4 of a pair group is the marker)
  numeric::HostCells<4> cells(out);
  cells[3] = RMISS;
  group(npass, *s, *c, *o, cells.data());
}

std::int64_t exchange_block_cell(std::int64_t nstages, std::int64_t k) {
  // Within these bounds the position is formed without overflow; beyond them it lies past any
  // array a host can hand over (a quarter of the address range in 8-byte cells).
  constexpr std::int64_t kReach = std::numeric_limits<std::int64_t>::max() / 4;
  if (nstages > kReach || nstages < -kReach || k > kReach || k < -kReach) return -1;
  const std::int64_t at = k + 2 * nstages - 3;
  return at < 0 ? -1 : at;
}

void copy_exchange_block(std::int64_t at, const std::int64_t* iexch, std::int64_t* out) {
  std::int64_t len = iexch[at];
  if (len < 0) len = 0;
  if (len > 4) len = 4;
  for (std::int64_t j = 0; j < len; ++j) out[j] = iexch[at + 1 + j];
}

}  // namespace kolm::trays

extern "C" {

KOLM_API void KOLM_SETDOWNCOMERARRAYS(
    const int64_t* nstages, const int64_t* npass, const void* /*unused3*/, const void* /*unused4*/, double* a_side,
    double* a_centre, double* a_off, double* a_out, const void* /*unused9*/, const void* /*unused10*/, double* b_side,
    double* b_centre, double* b_off, double* b_out, const void* /*unused15*/, double* c_side, double* c_centre,
    double* c_off, double* c_out, const void* /*unused20*/, double* d_side, double* d_centre, double* d_off,
    double* d_out, const double* e1, const double* e2, const double* e3, const double* e4, double* e_out,
    const int64_t* k1, int64_t* i1, const int64_t* k2, int64_t* i2, const int64_t* k3, int64_t* i3,
    const int64_t* k4, int64_t* i4, const void* /*unused38*/, const int64_t* iexch) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(nstages, npass, a_side, a_centre, a_off, a_out, b_side, b_centre, b_off, b_out, c_side, c_centre,
                         c_off, c_out, d_side, d_centre, d_off, d_out, e1, e2, e3, e4, e_out, k1, i1, k2, i2, k3, i3, k4,
                         i4, iexch))
    return;
  using namespace kolm::trays;
  // Every value comes through the entry's intake (channel/entry_intake.h): the values are only
  // moved, and one the class table refuses (not a number, -inf) is moved as the marker, a missing
  // one, with one line naming it.
  kolm::channel::Intake<"KOLM_SETDOWNCOMERARRAYS"> in;
  const std::int64_t stages = in.integer<"nstages">(*nstages), np = in.integer<"npass">(*npass);
  // Each index, with the stage count, must name a block within the exchange array: a call with
  // one that names none is refused before anything is written.
  const std::int64_t index[4] = {in.integer<"k1">(*k1), in.integer<"k2">(*k2), in.integer<"k3">(*k3),
                                 in.integer<"k4">(*k4)};
  std::int64_t at[4] = {};
  for (int q = 0; q < 4; ++q) {
    at[q] = exchange_block_cell(stages, index[q]);
    if (at[q] < 0) {
      kolm::platform::write_refusal_line(std::string(" KOLM_SETDOWNCOMERARRAYS: the block of k") +
                                         static_cast<char>('1' + q) + " lies outside iexch; nothing done");
      return;
    }
  }
  // Each value is taken in and every cell the call writes handed back (numeric/host_values.h).
  const double a[3] = {in.value<"a_side">(*a_side), in.value<"a_centre">(*a_centre), in.value<"a_off">(*a_off)};
  const double b[3] = {in.value<"b_side">(*b_side), in.value<"b_centre">(*b_centre), in.value<"b_off">(*b_off)};
  const double c[3] = {in.value<"c_side">(*c_side), in.value<"c_centre">(*c_centre), in.value<"c_off">(*c_off)};
  const double d[3] = {in.value<"d_side">(*d_side), in.value<"d_centre">(*d_centre), in.value<"d_off">(*d_off)};
  dc_group(np, a_side, a_centre, a_off, a, a_out, dc_pair_group);
  dc_group(np, b_side, b_centre, b_off, b, b_out, dc_pair_group);
  dc_group(np, c_side, c_centre, c_off, c, c_out, dc_spread_group);
  dc_group(np, d_side, d_centre, d_off, d, d_out, dc_spread_group);
  kolm::numeric::HostCells<4> e(e_out);
  dc_pass_group(in.real<"e1">(*e1), in.real<"e2">(*e2), in.real<"e3">(*e3), in.real<"e4">(*e4), e.data());
  for (int k = 0; k < 4; ++k) {
    i1[k] = 1;
    i2[k] = i3[k] = i4[k] = IMISS;
  }
  std::int64_t* const out[4] = {i1, i2, i3, i4};
  for (int q = 0; q < 4; ++q) copy_exchange_block(at[q], iexch, out[q]);
}

}  // extern "C"
