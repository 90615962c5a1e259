// What the bridges share: the control record of the object road and the derived stage flows.
#include "frame/bridge_cells.h"

#include "channel/engctl.h"

namespace kolm::frame {

using numeric::RMISS;

void prepare_engctl(KOLM_ENGCTL& ctl, const exchange::Arrays& x, UserRoutineWords words) {
  ctl = KOLM_ENGCTL{};
  ctl.NH = 0;
  ctl.OBJLEVEL = 0;
  ctl.CALLMODE = channel::kCallModeGiven;
  ctl.DIAGOBJ = x[cell::Diagnostic];
  ctl.RESOBJ = x[cell::Results];
  ctl.ITERNO = x[cell::IterationNumber];
  ctl.DIAGLVL = x[cell::DiagLevel];
  channel::GETDIAGLVL(ctl.DIAGLVL, x[cell::Diagnostic]);
  if (words == UserRoutineWords::Tray) {
    ctl.TRUSRFN = x[cell::UserRoutine];
    ctl.TRUSRNI = x[cell::NumberOfIntegers];
    ctl.TRUSRNR = x[cell::NumberOfReals];
    ctl.TRUSRIOFF = 1;
    ctl.TRUSRROFF = 1;
  } else {
    ctl.PKUSRFN = x[cell::UserRoutine];
    ctl.PKUSRNI = x[cell::NumberOfIntegers];
    ctl.PKUSRNR = x[cell::NumberOfReals];
    ctl.PKUSRIOFF = 1;
    ctl.PKUSRROFF = 1;
  }
}

void derive_stage_flows(StageFlows& f) {
  const bool recompute = f.mL <= 1e-5 || f.mV <= 1e-5;
  if (recompute) {
    f.mL = numeric::kmax(f.mL, 1e-5);
    f.mV = numeric::kmax(f.mV, 1e-5);
  } else if (!(f.mL < RMISS && f.mV < RMISS)) {
    return;
  }
  if (recompute || f.QLIQ >= RMISS) f.QLIQ = f.mL / f.rhoL;
  if (recompute || f.QVAP >= RMISS) f.QVAP = f.mV / f.rhoV;
  if (recompute || f.QR >= RMISS) f.QR = f.QVAP * numeric::sqrt(f.rhoV / (f.rhoL - f.rhoV));
  if (recompute || f.FP >= RMISS) f.FP = (f.mL / f.mV) * numeric::sqrt(f.rhoV / f.rhoL);
}

}  // namespace kolm::frame
