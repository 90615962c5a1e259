// Recording tray drivers for the tests of the entries, bridges and exchange layouts: installed in
// place of the engine's drivers for the lifetime of a RecordingTrayDrivers object, they record
// what an entry hands on and write distinct values into every output (support/driver_stubs/
// recorder.h, drivers TrayRating and TraySizing), starting from a fresh record and output base 0.
#pragma once

namespace kolm::testing {

class RecordingTrayDrivers {
 public:
  RecordingTrayDrivers();
  ~RecordingTrayDrivers();
  RecordingTrayDrivers(const RecordingTrayDrivers&) = delete;
  RecordingTrayDrivers& operator=(const RecordingTrayDrivers&) = delete;
};

}  // namespace kolm::testing
