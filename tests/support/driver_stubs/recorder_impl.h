// Machinery of the recording driver stand-ins (see recorder.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <array>

#include "support/driver_stubs/recorder.h"
#include "kolm/engctl.h"

namespace kolm::testing::driver_stubs {

class Recorder {
 public:
  Recorder(Driver driver, int positions, const std::int64_t* stages);

  // First pass: what the driver received; the values only of what it reads (inputs and in-out
  // arguments), never of an output, whose cells the driver may not be given in full.
  void see(int position, const std::int64_t* cell, std::size_t elements, bool reads);
  void see(int position, const double* cell, std::size_t elements, bool reads);
  void see(int position, const KOLM_ENGCTL* ctl, std::size_t elements, bool reads);
  void see(int position, const void* cell, std::size_t elements, bool reads);

  // Second pass: distinct values into the outputs; inputs and untyped cells are never written.
  void write(int position, std::int64_t* cell, std::size_t elements);
  void write(int position, double* cell, std::size_t elements);
  template <class T>
  void write(int, const T*, std::size_t) {}
  void write(int, KOLM_ENGCTL*, std::size_t) {}
  void write(int, void*, std::size_t) {}

  // Positions whose outputs this call leaves unwritten.
  void skip(std::initializer_list<int> positions) {
    for (int p : positions) skipped_.at(static_cast<std::size_t>(p)) = true;
  }

  std::size_t stages() const { return stages_; }
  double value(int position, std::size_t element) const { return output_value(driver_, position, element); }

 private:
  ArgumentSeen& arg(int position);
  Driver driver_;
  std::size_t stages_;
  std::array<bool, 128> skipped_{};  // by position; the longest argument list has 101
};

}  // namespace kolm::testing::driver_stubs

#define KOLM_STUB_ELEMENTS_0 0
#define KOLM_STUB_ELEMENTS_1 1
#define KOLM_STUB_ELEMENTS_2 2
#define KOLM_STUB_ELEMENTS_4 4
#define KOLM_STUB_ELEMENTS_6 6
#define KOLM_STUB_ELEMENTS_8 8
#define KOLM_STUB_ELEMENTS_9 9
#define KOLM_STUB_ELEMENTS_N rec.stages()
#define KOLM_STUB_READS_in true
#define KOLM_STUB_READS_io true
#define KOLM_STUB_READS_out false
#define KOLM_STUB_READS_none false
#define KOLM_STUB_SEE(sep, pos, name, kind, elements, dir, ...) \
  rec.see(pos, name, KOLM_STUB_ELEMENTS_##elements, KOLM_STUB_READS_##dir);
#define KOLM_STUB_WRITE(sep, pos, name, kind, elements, dir, ...) rec.write(pos, name, KOLM_STUB_ELEMENTS_##elements);
