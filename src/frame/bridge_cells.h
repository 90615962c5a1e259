// What every bridge between a section's exchange arrays and an engine entry shares: the argument
// cells of an entry, made from its argument table, the control record of the object road, and
// the per-stage arguments pointed at the stage blocks of the real array.
//
// Every call works on fresh scalar cells: nothing of an earlier calculation (perhaps of another
// section) reaches the next one. The per-stage arguments are the stage blocks themselves, which
// the section hands over refilled on every call (its traffic written, every other cell missing),
// so a call allocates nothing and copies no stage array.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "channel/entry_arguments.h"
#include "frame/exchange_cells.h"
#include "kolm/engine.h"
#include "kolm/stage_objects.h"
#include "numeric/real.h"

namespace kolm::frame {

// Argument cells of an entry, one member per row of its argument table:
//   struct Cells { KOLM_TRAYRT_ARGS(KOLM_BRG_MEMBER) };
// and the call of the entry on them: QVKOLM_TRAYRT(KOLM_TRAYRT_ARGS(KOLM_BRG_PASS)).
#define KOLM_BRG_CELL_I_1 std::int64_t
#define KOLM_BRG_CELL_R_1 double
#define KOLM_BRG_CELL_R_N double*
#define KOLM_BRG_CELL_I_4 std::array<std::int64_t, 4>
#define KOLM_BRG_CELL_I_6 std::array<std::int64_t, 6>
#define KOLM_BRG_CELL_I_9 std::array<std::int64_t, 9>
#define KOLM_BRG_CELL_R_2 std::array<double, 2>
#define KOLM_BRG_CELL_R_4 std::array<double, 4>
#define KOLM_BRG_CELL_R_8 std::array<double, 8>
#define KOLM_BRG_CELL_C_1 KOLM_ENGCTL
#define KOLM_BRG_CELL_I_0 std::int64_t*
#define KOLM_BRG_CELL_R_0 double*
#define KOLM_BRG_CELL_W_0 ::kolm::frame::WorkCell
#define KOLM_BRG_MEMBER(sep, pos, name, kind, elements, dir, ...) KOLM_BRG_CELL_##kind##_##elements name{};
#define KOLM_BRG_PASS(sep, pos, name, kind, elements, dir, ...) KOLM_ARG_SEP_##sep ::kolm::frame::cell_ptr(c.name)

// An untyped work cell of an entry (16 bytes that the driver may use).
using WorkCell = std::array<std::uint64_t, 2>;

inline std::int64_t* cell_ptr(std::int64_t& x) { return &x; }
inline double* cell_ptr(double& x) { return &x; }
inline std::int64_t* cell_ptr(std::int64_t* p) { return p; }
inline double* cell_ptr(double* p) { return p; }
inline KOLM_ENGCTL* cell_ptr(KOLM_ENGCTL& e) { return &e; }
inline void* cell_ptr(WorkCell& w) { return w.data(); }
template <class T, std::size_t n>
T* cell_ptr(std::array<T, n>& a) {
  return a.data();
}

// Which engine family's user-routine words of the control record a bridge fills.
enum class UserRoutineWords { Tray, Packing };

// The control record of the object road: all words 0 but the call mode (handles given), the
// handles, iteration number and diagnostic level of the common head, and the user-routine words
// of the family.
void prepare_engctl(KOLM_ENGCTL& ctl, const exchange::Arrays& x, UserRoutineWords words);

// Completes the derived flows of one stage as the bridges hand it to the engine: mass flows
// of 1e-5 kg/s or less are raised to 1e-5 and all four derived values recomputed; with both
// mass flows given, each missing derived value is computed; otherwise nothing changes.
struct StageFlows {
  double rhoL, rhoV, mL, mV, QLIQ, QVAP, FP, QR;
};
inline void derive_stage_flows(StageFlows& f) {
  const bool recompute = f.mL <= 1e-5 || f.mV <= 1e-5;
  if (recompute) {
    // (a flow that is not a number is no flow to raise: it stays for the engine to refuse)
    f.mL = numeric::kmax(1e-5, f.mL);
    f.mV = numeric::kmax(1e-5, f.mV);
  } else if (!(f.mL < numeric::RMISS && f.mV < numeric::RMISS)) {
    return;
  }
  if (recompute || f.QLIQ >= numeric::RMISS) f.QLIQ = f.mL / f.rhoL;
  if (recompute || f.QVAP >= numeric::RMISS) f.QVAP = f.mV / f.rhoV;
  if (recompute || f.QR >= numeric::RMISS) f.QR = f.QVAP * numeric::sqrt(f.rhoV / (f.rhoL - f.rhoV));
  if (recompute || f.FP >= numeric::RMISS) f.FP = (f.mL / f.mV) * numeric::sqrt(f.rhoV / f.rhoL);
}

// Points the stage traffic arguments of an entry (its cells named after KOLM_STAGE_TRAFFIC) at the
// stage blocks of the real array, whose block k starts at block_base(k), and completes the
// derived flows there stage by stage. The engines only read these arguments.
template <class Cells, class BlockBase>
void take_stage_traffic(Cells& c, double* R, std::int64_t N, BlockBase block_base) {
#define KOLM_BRG_TAKE_TRAFFIC(Field, Argument, Check) c.Argument = R + block_base(::kolm::frame::block::Field);
  KOLM_STAGE_TRAFFIC(KOLM_BRG_TAKE_TRAFFIC)
#undef KOLM_BRG_TAKE_TRAFFIC
  for (std::int64_t s = 0; s < N; ++s) {
    StageFlows f{c.RHOL[s], c.RHOV[s], c.WL[s], c.WV[s], c.QLIQ[s], c.QVAP[s], c.FLOWPAR[s], c.QRV[s]};
    derive_stage_flows(f);
    c.WL[s] = f.mL;
    c.WV[s] = f.mV;
    c.QLIQ[s] = f.QLIQ;
    c.QVAP[s] = f.QVAP;
    c.FLOWPAR[s] = f.FP;
    c.QRV[s] = f.QR;
  }
}

// A per-stage result of an entry and the stage block it returns through.
template <class Cells>
struct StageOutput {
  double* Cells::*argument;
  int block;
};

// Points every per-stage result argument at its stage block. The blocks arrive missing (the
// section fills its arrays with the missing markers before it writes its inputs, and no input
// lies in a result block), so a stage the driver does not write comes back missing.
template <class Cells, std::size_t n, class BlockBase>
void point_stage_outputs(Cells& c, double* R, const StageOutput<Cells> (&outputs)[n], BlockBase block_base) {
  for (const auto& out : outputs) c.*out.argument = R + block_base(out.block);
}

}  // namespace kolm::frame
