// A recording packed-section driver for the tests of the entry and the packing bridge: while a
// RecordingPackedSectionDriver exists, QVKOLM_PACKSR calls it in place of the packing engine's
// driver. It records what it received and writes distinct values into every output (the
// machinery of support/driver_stubs/recorder.h, Driver::PackedSection), and writes the control
// record words DEFUSED and PKRESET from elements 5 and 6 of argument 54.
#pragma once

#include "support/driver_stubs/recorder.h"

namespace kolm::testing {

class RecordingPackedSectionDriver {
 public:
  RecordingPackedSectionDriver();
  ~RecordingPackedSectionDriver();
  RecordingPackedSectionDriver(const RecordingPackedSectionDriver&) = delete;
  RecordingPackedSectionDriver& operator=(const RecordingPackedSectionDriver&) = delete;
};

}  // namespace kolm::testing
