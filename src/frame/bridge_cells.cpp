// What the bridges share: the control record of the object road.
#include "frame/bridge_cells.h"

#include "channel/engctl.h"

namespace kolm::frame {

void prepare_engctl(KOLM_ENGCTL& ctl, const exchange::Arrays& x, UserRoutineWords words) {
  // Assigning a fresh record clears both families' words, so the family not chosen below stays at
  // zero whatever the caller's record held before.
  ctl = KOLM_ENGCTL{};
  ctl.NH = 0;
  ctl.OBJLEVEL = 0;
  ctl.CALLMODE = channel::kCallModeGiven;
  ctl.DIAGOBJ = x[cell::Diagnostic];
  ctl.RESOBJ = x[cell::Results];
  ctl.ITERNO = x[cell::IterationNumber];
  ctl.DIAGLVL = x[cell::DiagLevel];
  // Must follow the copy of DIAGLVL above: a section's common transfer stores IMISS in that cell,
  // and this call receives the word together with the diagnostic handle.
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

}  // namespace kolm::frame
