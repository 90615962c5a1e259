// Recording stand-in for the packed-section driver, until the packing engine provides it.
#include "frame/driver_stubs/recorder_impl.h"
#include "packing/packed_section_driver.h"

namespace kolm::packing {

void PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM)) {
  frame::driver_stubs::Recorder rec(frame::driver_stubs::Driver::PackedSection, 84, NSTG);
  KOLM_PACKSR_ARGS(KOLM_STUB_SEE)
  KOLM_PACKSR_ARGS(KOLM_STUB_WRITE)
  // The packing driver reports in two control-record words at its end.
  ENGCTL->DEFUSED = static_cast<std::int64_t>(rec.value(54, 5));
  ENGCTL->PKRESET = static_cast<std::int64_t>(rec.value(54, 6));
}

}  // namespace kolm::packing
