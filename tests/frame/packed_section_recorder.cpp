// Recording stand-in for the packed-section driver behind QVKOLM_PACKSR.
#include "frame/packed_section_recorder.h"

#include "channel/entry_arguments.h"
#include "support/driver_stubs/recorder_impl.h"
#include "frame/engine_drivers.h"

namespace kolm::testing {

namespace {

void record_packsr(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM)) {
  driver_stubs::Recorder rec(driver_stubs::Driver::PackedSection, 84, NSTG);
  KOLM_PACKSR_ARGS(KOLM_STUB_SEE)
  KOLM_PACKSR_ARGS(KOLM_STUB_WRITE)
  // The packing driver reports in two control-record words at its end.
  ENGCTL->DEFUSED = static_cast<std::int64_t>(rec.value(54, 5));
  ENGCTL->PKRESET = static_cast<std::int64_t>(rec.value(54, 6));
}

}  // namespace

RecordingPackedSectionDriver::RecordingPackedSectionDriver() { frame::install_packed_section_driver(&record_packsr); }
RecordingPackedSectionDriver::~RecordingPackedSectionDriver() { frame::install_packed_section_driver(nullptr); }

}  // namespace kolm::testing
