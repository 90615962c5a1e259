// Packing of side, centre and off-centre downcomer values into the per-pass arrays of the tray
// engine, and the initialisation of those arrays.
#pragma once

#include <cstdint>

namespace kolm::trays {

// One side/centre/off-centre group. Three passes need the off-centre value in cell 2.
//  - pair groups (widths): out = (side, centre, off-centre); with three passes and a given
//    (below RMISS) off-centre value, centre and off-centre are first exchanged in the caller's
//    variables. Cell 4 is not written.
//  - spread groups: out = (side, centre, off-centre, off-centre); with three passes a given
//    off-centre value overwrites the centre variable and a missing one takes the centre value.
void dc_pair_group(std::int64_t npass, double side, double& centre, double& off, double* out);
void dc_spread_group(std::int64_t npass, double side, double& centre, double& off, double* out);
// One group of a host's cells through group (dc_pair_group or dc_spread_group): the three values
// taken in from `given` (the host's side, centre and off-centre cells as the entry's intake read
// them) and handed back to the host's cells, the four cells of out handed back (cell 4 the marker
// unless the group writes it).
void dc_group(std::int64_t npass, double* side, double* centre, double* off, const double* given, double* out,
              void (*group)(std::int64_t, double, double&, double&, double*));
// Four values by pass; a missing fourth repeats the third.
void dc_pass_group(double v1, double v2, double v3, double v4, double* out);

// The tray rating bridge's packing: groups A and B (pair), C and D (spread) and E (by pass).
void SETDCARR(std::int64_t npass, double& a1, double& a2, double& a3, double* a, double& b1, double& b2, double& b3,
              double* b, double& c1, double& c2, double& c3, double* c, double& d1, double& d2, double& d3, double* d,
              double e1, double e2, double e3, double e4, double* e);

// Five real arrays to RMISS; i1 to 1 and i2..i4 to IMISS, all four cells.
void PASSINIT(double* r1, double* r2, double* r3, double* r4, double* r5, std::int64_t* i1, std::int64_t* i2,
              std::int64_t* i3, std::int64_t* i4);

// The cell (from 0) of the block length of quantity index k in the integer exchange array of a
// column with nstages stages (k + 2N - 2 counted from 1), or -1 when that cell lies before the
// array, or so far beyond its start that no array of a host reaches it.
std::int64_t exchange_block_cell(std::int64_t nstages, std::int64_t k);

// Copy the per-pass block whose length stands at cell `at` (from exchange_block_cell, at least
// 0) of the integer exchange array; its cells follow the length. The block length is clamped to
// 0..4 so that the four cells of out are never overrun.
void copy_exchange_block(std::int64_t at, const std::int64_t* iexch, std::int64_t* out);

}  // namespace kolm::trays
